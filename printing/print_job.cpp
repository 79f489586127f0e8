/*
 * Handles a print job from the printer dialog to the end of the document, with PrintJobState as
 * the shared record of dialog, context, saved settings and abort flag. BeginPrintJob resets the
 * page position, shows the dialog and returns the context; ShowAbortDialog then installs the
 * cancel dialog and the abort procedure, and EndPrintJob finishes or aborts the document and
 * deletes the context. PrintSetup only chooses a printer and refreshes the colour flags. Setting
 * the abort flag is how cancelling reaches the rest of the printing code, including the font
 * creation.
 */
#include "printing/print_job.h"

#include "printing/page_layout.h"
#include "printing/print_resources.h"
#include "state/graph_settings.h"

#include <cstring>
#include <string>

namespace {

constexpr DWORD kRecordSize = 66;
constexpr std::size_t kDevModeSize = 156;

// The caller owns the returned block. A null or empty source, or a failed allocation, gives null;
// GHND zeroes the memory, so if a lock fails the copy is all zeros rather than random bytes.
HGLOBAL CopyBlock(HGLOBAL block, std::size_t size) {
    if (!block || size == 0)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GHND, size);
    if (!copy)
        return nullptr;
    const void* from = GlobalLock(block);
    void* to = GlobalLock(copy);
    if (from && to)
        std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(block);
    return copy;
}

// The driver's private data follows the public part, so both are counted: 1000 extra bytes make
// 1156. The result is capped at the real size of the block, so that CopyBlock cannot read past its
// end.
std::size_t DevModeSize(HGLOBAL block) {
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(block));
    if (!mode)
        return 0;
    std::size_t size = kDevModeSize + mode->dmDriverExtra;
    GlobalUnlock(block);
    std::size_t available = GlobalSize(block);
    return size < available ? size : available;
}

void FreeBlock(HGLOBAL& block) {
    if (block)
        GlobalFree(block);
    block = nullptr;
}

void FreeSavedCopies() {
    FreeBlock(PrintJobState.savedDevMode);
    FreeBlock(PrintJobState.savedDevNames);
}

// Replaces the saved copies by copies of the record's blocks. The record keeps its own blocks,
// so each block has exactly one owner.
void SaveRecordBlocks() {
    PRINTDLGA& pd = PrintJobState.dialog;
    // If the record has no block, the earlier saved copy is left in place rather than dropped.
    if (pd.hDevMode) {
        FreeBlock(PrintJobState.savedDevMode);
        PrintJobState.savedDevMode = CopyBlock(pd.hDevMode, DevModeSize(pd.hDevMode));
    }
    if (pd.hDevNames) {
        FreeBlock(PrintJobState.savedDevNames);
        PrintJobState.savedDevNames = CopyBlock(pd.hDevNames, GlobalSize(pd.hDevNames));
    }
}

// Zeroes the record for a first use; the blocks it held are freed, not lost.
void ResetRecord() {
    PRINTDLGA& pd = PrintJobState.dialog;
    FreeBlock(pd.hDevMode);
    FreeBlock(pd.hDevNames);
    // The context is carried across the clearing, so a reset does not lose an open one.
    HDC dc = pd.hDC;
    std::memset(&pd, 0, sizeof pd);
    pd.hDC = dc;
    // Marks the record as usable for both BeginPrintJob and PrintSetup, which then take their path
    // for later uses.
    PrintJobState.setUp = 1;
    pd.lStructSize = kRecordSize;
    pd.hwndOwner = nullptr;
    PrintJobState.savedFlags = 0;
}

// PrintDlg returns zero both when the user cancels and when it fails; only an extended error of 0
// means cancel. A real failure therefore goes on to the checks of hDevMode.
bool IsCancel(BOOL result) {
    return !result && CommDlgExtendedError() == 0;
}

bool HasColours(HDC dc) {
    int colours = GetDeviceCaps(dc, NUMCOLORS);
    return colours > 2 || colours == -1;
}

// The default printer of the profile as device, driver and port.
bool DefaultPrinterParts(std::string& device, std::string& driver, std::string& port) {
    // Splits an entry such as "Office Printer,winspool,Ne01:" into its three parts. The device
    // name runs to the first comma and may contain spaces, while driver and port end at a comma or
    // a space. An entry with any part missing counts as no default printer.
    char buffer[80] = {};
    GetProfileStringA("windows", "device", "", buffer, sizeof buffer);
    std::string entry(buffer);
    std::size_t comma = entry.find(',');
    if (comma == std::string::npos)
        return false;
    device = entry.substr(0, comma);
    // The position is passed by reference, so the second call continues where the first one
    // stopped.
    auto token = [&](std::size_t& at) {
        std::size_t begin = entry.find_first_not_of(", ", at);
        if (begin == std::string::npos)
            return std::string();
        std::size_t end = entry.find_first_of(", ", begin);
        at = end == std::string::npos ? entry.size() : end;
        return entry.substr(begin, at - begin);
    };
    std::size_t at = comma;
    driver = token(at);
    port = token(at);
    return !device.empty() && !driver.empty() && !port.empty();
}

} // namespace

// Clears the record without freeing what it holds, so it belongs before any dialog has stored
// blocks or a context there.
void InitPrintDialogRecord(HWND owner) {
    PRINTDLGA& pd = PrintJobState.dialog;
    std::memset(&pd, 0, sizeof pd);
    pd.lStructSize = kRecordSize;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    pd.nCopies = 1;
}

// Returns null with the abort flag set when the user cancels or no settings or context can be had.
// The caller ends a successful job with EndPrintJob, which deletes the context.
HDC BeginPrintJob() {
    PrintJobStateRecord& s = PrintJobState;
    PRINTDLGA& pd = s.dialog;
    s.abort = 0;
    PageLayoutState.yPosition = 0;
    PageLayoutState.lineCount = 0;

    bool firstUse = !s.setUp;
    if (!firstUse) {
        // The flags are widened only for this one call and put back on either outcome.
        s.savedFlags = pd.Flags;
        pd.Flags |= PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
        BOOL ok = PrintDlgA(&pd);
        if (IsCancel(ok)) {
            pd.Flags = s.savedFlags;
            s.abort = 1;
            return nullptr;
        }
        if (pd.hDevMode) {
            pd.Flags = s.savedFlags;
        } else {
            // Without a device mode the remembered settings are of no use, so the saved copies are
            // dropped and the dialog is shown again from a cleared record.
            FreeSavedCopies();
            firstUse = true;
        }
    }
    if (firstUse) {
        ResetRecord();
        pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
        BOOL ok = PrintDlgA(&pd);
        if (IsCancel(ok)) {
            pd.Flags = s.savedFlags;
            s.abort = 1;
            return nullptr;
        }
        SaveRecordBlocks();
        // ResetRecord has set savedFlags to 0, so the record ends up without flags after a first
        // use.
        pd.Flags = s.savedFlags;
    }
    if (!pd.hDevMode) {
        s.abort = 1;
        return nullptr;
    }
    if (!pd.hDC) {
        // The dialog can deliver settings without a context; one is then made from them, which
        // uses up the record's blocks.
        pd.hDC = CreateSavedPrinterDC();
        if (!pd.hDC) {
            s.abort = 1;
            return nullptr;
        }
    }
    HDC dc = pd.hDC;
    ReadPageGeometry(dc);
    PageLayoutStateRecord& page = PageLayoutState;
    page.textWidth = page.printableWidth;
    page.columns = 80;
    int ninety = static_cast<int>(0.9 * page.physicalWidth);
    if (page.printableWidth > 0 && page.printableWidth < ninety) {
        // If the printable area is narrower than 90 percent of the sheet, the column count grows
        // in proportion: a sheet of 5000 and a printable width of 4000 give 4500 / 4000 * 80 = 90
        // columns. These are first values, which creating a font set replaces.
        page.columns = static_cast<int>(0.9 * page.physicalWidth / page.printableWidth * 80.0);
        page.textWidth = MeasureRule(dc, page.columns, 0);
    }
    page.characterWidth = page.textWidth / 80;
    return dc;
}

void EndPrintJob(HWND window) {
    PrintJobStateRecord& s = PrintJobState;
    HDC dc = s.dialog.hDC;
    if (dc) {
        // The document has to be closed or aborted while the context still exists; DeleteDC comes
        // last.
        if (s.abort)
            AbortDoc(dc);
        else
            EndDoc(dc);
    }
    // The cancel dialog's Cancel already enabled the window and closed the dialog; on a normal end
    // (and on an abort that did not come from it) both happen here.
    if (window)
        EnableWindow(window, TRUE);
    // The owner is enabled before the dialog goes, because Windows would otherwise activate some
    // other window when the dialog disappears.
    if (s.abortDialog && IsWindow(s.abortDialog))
        DestroyWindow(s.abortDialog);
    s.abortDialog = nullptr;
    if (dc)
        DeleteDC(dc);
    s.dialog.hDC = nullptr;
    s.jobOpen = 0;
}

// Belongs after BeginPrintJob, whose context it needs, and before the document is started, as
// SetAbortProc requires. It clears the abort flag, so a failed BeginPrintJob has to be noticed
// first.
void ShowAbortDialog(HWND owner, HINSTANCE instance) {
    RegisterPrintResources();
    PrintJobState.abort = 0;
    PrintJobState.abortDialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(kDialogPrintCancel),
                                                   owner, AbortPrintDlgProc, 0);
    if (PrintJobState.dialog.hDC)
        SetAbortProc(PrintJobState.dialog.hDC, PrintAbortProc);
}

// GDI calls this during printing, and returning FALSE ends the job. It pumps waiting messages
// without blocking, so that a click on Cancel is handled while pages are produced.
BOOL PrintAbortProc(HDC, int) {
    PrintJobStateRecord& s = PrintJobState;
    if (!s.abortDialog)
        return TRUE;
    MSG msg;
    // Testing the flag first stops the loop as soon as a dispatched message has cancelled the job.
    while (!s.abort && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!s.abortDialog || !IsDialogMessageA(s.abortDialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return s.abort ? FALSE : TRUE;
}

INT_PTR CALLBACK AbortPrintDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    // Any command counts as cancel. The parent is looked up and enabled while the dialog still
    // exists, and the handle is cleared so that PrintAbortProc and EndPrintJob leave the destroyed
    // window alone.
    case WM_COMMAND:
        PrintJobState.abort = 1;
        EnableWindow(GetParent(dialog), TRUE);
        DestroyWindow(dialog);
        PrintJobState.abortDialog = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

// Unlike AbortPrintDlgProc, this one only sets the flag on a command; closing the dialog and
// enabling its owner are left to others.
INT_PTR CALLBACK AbortPrintDlgProc2(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return TRUE;
    case WM_COMMAND:
        PrintJobState.abort = 1;
        return 1;
    default:
        return FALSE;
    }
}

// Consumes the record's blocks: once the context has been made both are freed, and later uses
// depend on the saved copies or a new dialog. Without device names it falls back to the default
// printer and frees nothing.
HDC CreateSavedPrinterDC() {
    PRINTDLGA& pd = PrintJobState.dialog;
    if (!pd.hDevNames)
        return CreateDefaultPrinterDC();
    std::string driver, device, output;
    if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames))) {
        const char* base = reinterpret_cast<const char*>(names);
        // The offsets count characters from the start of the structure, which are bytes in the
        // ANSI form. The names are copied into strings, so the block can be unlocked before they
        // are used.
        driver = base + names->wDriverOffset;
        device = base + names->wDeviceOffset;
        output = base + names->wOutputOffset;
        GlobalUnlock(pd.hDevNames);
    }
    const void* mode = pd.hDevMode ? GlobalLock(pd.hDevMode) : nullptr;
    HDC dc = CreateDCA(driver.c_str(), device.c_str(), output.c_str(), mode);
    if (mode)
        GlobalUnlock(pd.hDevMode);
    FreeBlock(pd.hDevNames);
    FreeBlock(pd.hDevMode);
    return dc;
}

// An information context can be queried but not drawn on, which is enough for device capabilities.
// The caller deletes it.
HDC CreateDefaultPrinterIC() {
    std::string device, driver, port;
    if (!DefaultPrinterParts(device, driver, port))
        return nullptr;
    return CreateICA(driver.c_str(), device.c_str(), port.c_str(), nullptr);
}

HDC CreateDefaultPrinterDC() {
    std::string device, driver, port;
    HDC dc = nullptr;
    if (DefaultPrinterParts(device, driver, port))
        dc = CreateDCA(driver.c_str(), device.c_str(), port.c_str(), nullptr);
    // Also records whether the printer has colours; a context that could not be made counts as
    // none.
    ColorOutputFlags.PrinterHasColours = dc && HasColours(dc) ? 1 : 0;
    return dc;
}

int PrintSetup() {
    PrintJobStateRecord& s = PrintJobState;
    PRINTDLGA& pd = s.dialog;
    // The dialog's result is not tested here; whether a device mode came back decides further
    // down.
    auto firstUse = [&] {
        ResetRecord();
        pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
        PrintDlgA(&pd);
        SaveRecordBlocks();
    };
    if (!s.setUp) {
        firstUse();
    } else {
        // The dialog opens on the printer chosen last: the record gets copies of the saved blocks.
        if (!pd.hDevMode && s.savedDevMode)
            pd.hDevMode = CopyBlock(s.savedDevMode, GlobalSize(s.savedDevMode));
        if (!pd.hDevNames && s.savedDevNames)
            pd.hDevNames = CopyBlock(s.savedDevNames, GlobalSize(s.savedDevNames));
        // Saved so that the setup flag does not stay in the record, where it would make
        // BeginPrintJob open the setup dialog instead of the print dialog.
        s.savedFlags = pd.Flags;
        pd.Flags |= PD_PRINTSETUP | PD_RETURNDC;
        PrintDlgA(&pd);
        if (!pd.hDevMode) {
            FreeSavedCopies();
            firstUse();
        }
    }
    pd.Flags = s.savedFlags;
    // The setup dialog's context is not used for printing.
    if (pd.hDC && !s.jobOpen) {
        // While a job is open the context belongs to it and must survive, hence the test of
        // jobOpen.
        DeleteDC(pd.hDC);
        pd.hDC = nullptr;
    }
    if (!pd.hDevMode) {
        s.abort = 1;
        return -1;
    }
    // The colour flags describe the default printer of the profile; without one, both become 0.
    HDC ic = CreateDefaultPrinterIC();
    std::int16_t colours = ic && HasColours(ic) ? 1 : 0;
    ColorOutputFlags.Print = colours;
    ColorOutputFlags.PrinterHasColours = colours;
    if (ic)
        DeleteDC(ic);
    return 0;
}

// The record and the saved copies own separate blocks, so both pairs are freed. The printer
// context is not touched; EndPrintJob deletes that.
void FreePrinterSettings() {
    FreeBlock(PrintJobState.dialog.hDevMode);
    FreeBlock(PrintJobState.dialog.hDevNames);
    FreeSavedCopies();
}
