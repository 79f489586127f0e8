// PrintDlgA over Qt's print dialog: the printer and settings of the program's DEVNAMES and
// DEVMODE blocks (or the default printer) go into a QPrinter that the dialog edits; the result
// comes back as blocks and, when asked, a printer context.
#include "platform/printer_p.h"

#include "platform/codec_p.h"
#include "platform/common_dialog_error_p.h"
#include "platform/kernel.h"
#include "platform/modal_hooks_p.h"
#include "platform/window_bridge_p.h"

#include <QPrintDialog>

#include <cstring>

namespace {

constexpr DWORD kDocumentedSize = 66;
constexpr DWORD kMemoryFailure = 0x0009; // CDERR_MEMALLOCFAILURE
// DEVNAMES blocks are made this large, so that a later dialog can refill them in place.
constexpr std::size_t kNamesBlockSize = 1024;

std::string NameAt(const BYTE* block, std::size_t size, WORD offset) {
    if (offset >= size)
        return std::string();
    const char* start = reinterpret_cast<const char*>(block) + offset;
    return std::string(start, strnlen(start, size - offset));
}

// The names of a DEVNAMES block; false for an unreadable block.
bool ReadNames(HGLOBAL block, PrinterNames& names) {
    std::size_t size = GlobalSize(block);
    auto* data = static_cast<const BYTE*>(GlobalLock(block));
    if (!data || size < sizeof(DEVNAMES)) {
        GlobalUnlock(block);
        return false;
    }
    DEVNAMES header;
    std::memcpy(&header, data, sizeof header);
    names.driver = NameAt(data, size, header.wDriverOffset);
    names.device = NameAt(data, size, header.wDeviceOffset);
    names.output = NameAt(data, size, header.wOutputOffset);
    GlobalUnlock(block);
    return !names.device.empty();
}

bool ReadMode(HGLOBAL block, DEVMODEA& mode) {
    if (GlobalSize(block) < sizeof(DEVMODEA))
        return false;
    std::memcpy(&mode, GlobalLock(block), sizeof mode);
    GlobalUnlock(block);
    return true;
}

// Writes bytes into the block when it is large enough, else into a new block (freeing the old).
HGLOBAL StoreBlock(HGLOBAL block, const std::string& bytes, std::size_t minimumSize) {
    if (!block || GlobalSize(block) < bytes.size()) {
        if (block)
            GlobalFree(block);
        block = GlobalAlloc(GHND, std::max(bytes.size(), minimumSize));
        if (!block)
            return nullptr;
    }
    auto* data = static_cast<char*>(GlobalLock(block));
    std::memset(data, 0, GlobalSize(block));
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string NamesBytes(const PrinterNames& names, bool isDefault) {
    std::string bytes(sizeof(DEVNAMES), '\0');
    DEVNAMES header{};
    auto append = [&](const std::string& name) {
        WORD offset = static_cast<WORD>(bytes.size());
        // Names longer than the block allows are cut.
        std::size_t room = kNamesBlockSize / 3 - 1;
        bytes += name.substr(0, room);
        bytes += '\0';
        return offset;
    };
    header.wDriverOffset = append(names.driver);
    header.wDeviceOffset = append(names.device);
    header.wOutputOffset = append(names.output);
    header.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

bool SameDevice(const PrinterNames& a, const PrinterNames& b) {
    return QString::fromStdString(a.device).compare(QString::fromStdString(b.device),
                                                    Qt::CaseInsensitive) == 0;
}

// The dialog a person answers; false on Cancel.
bool ShowQtDialog(HWND owner, QPrinter& printer, bool setup) {
    QPrintDialog dialog(&printer, WidgetForOwner(owner));
    dialog.setWindowTitle(setup ? "Print Setup" : "Print");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return RunModalWidget(dialog) == QDialog::Accepted;
}

} // namespace

BOOL PrintDlgA(LPPRINTDLGA pd) {
    SetCommDlgExtendedError(0);
    if (!pd || (pd->lStructSize != kDocumentedSize && pd->lStructSize != sizeof(PRINTDLGA))) {
        SetCommDlgExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
    PrinterNames defaults;
    bool haveDefault = DefaultPrinterNames(defaults);

    // The printer and settings to start from: the record's blocks, else the default printer.
    PrinterNames names = defaults;
    DEVMODEA mode{};
    bool haveMode = pd->hDevMode && ReadMode(pd->hDevMode, mode);
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames || !haveDefault) {
            SetCommDlgExtendedError(haveDefault ? PDERR_RETDEFFAILURE : PDERR_NODEFAULTPRN);
            return FALSE;
        }
        haveMode = false;
    } else if (pd->hDevNames) {
        PrinterNames saved;
        if (ReadNames(pd->hDevNames, saved))
            names = saved;
    }
    std::unique_ptr<QPrinter> printer = MakePrinter(names, haveMode ? &mode : nullptr);
    if (!printer) {
        // The saved printer is gone: start from the default one.
        names = defaults;
        printer = MakePrinter(names, nullptr);
    }
    if (!printer) {
        SetCommDlgExtendedError(haveDefault ? PDERR_PRINTERNOTFOUND : PDERR_NODEFAULTPRN);
        return FALSE;
    }

    bool fileChosen = false; // a PDF file chosen in the dialog
    if (!(pd->Flags & PD_RETURNDEFAULT)) {
        // A PDF printer proposes the next numbered file, which "FILE:" names in the blocks.
        std::string proposed;
        if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
            proposed = NextPrintFilePath();
            printer->setOutputFileName(QString::fromLocal8Bit(proposed.c_str()));
        }
        const DEVMODEA opening = DevModeOf(*printer);
        PrintDialogRequest request{setup,
                                   pd->Flags,
                                   names.device,
                                   pd->hwndOwner,
                                   opening.dmOrientation,
                                   opening.dmPaperSize};
        std::optional<PrintDialogAnswer> answer = RunPrintDialogHook(request);
        if (answer) {
            if (!answer->accept)
                return FALSE;
            if (answer->paper) {
                // A paper chosen comes with its orientation, whatever the printer had.
                DEVMODEA paper{};
                paper.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
                paper.dmPaperSize = answer->paper;
                paper.dmOrientation = answer->landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
                ApplyDevMode(*printer, paper);
            }
            if (answer->landscape)
                printer->setPageOrientation(QPageLayout::Landscape);
            if (answer->grayScale)
                printer->setColorMode(QPrinter::GrayScale);
        } else if (ModalWindowsUnattended()) {
            ReportUnansweredModal(setup ? "the print setup dialog" : "the print dialog");
            return FALSE;
        } else if (!ShowQtDialog(pd->hwndOwner, *printer, setup)) {
            return FALSE;
        }
        names = NamesOf(*printer);
        fileChosen = !setup && names.device == kPdfDeviceName;
        if (!proposed.empty() && names.output == proposed)
            names.output = kNewFileOutput;
    }

    DEVMODEA chosen = DevModeOf(*printer);
    if (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        pd->nCopies = 1;
    } else {
        pd->nCopies = static_cast<WORD>(chosen.dmCopies);
        if (chosen.dmCollate)
            pd->Flags |= PD_COLLATE;
        chosen.dmCopies = 1;
    }
    std::string modeBytes(reinterpret_cast<const char*>(&chosen), sizeof chosen);
    pd->hDevMode = StoreBlock(pd->hDevMode, modeBytes, sizeof chosen);
    pd->hDevNames =
        StoreBlock(pd->hDevNames, NamesBytes(names, SameDevice(names, defaults)), kNamesBlockSize);
    if (!pd->hDevMode || !pd->hDevNames) {
        SetCommDlgExtendedError(kMemoryFailure);
        return FALSE;
    }
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        bool informationOnly = !(pd->Flags & PD_RETURNDC);
        pd->hDC = CreatePrinterContext(MakePrinter(names, &chosen), names, informationOnly);
        if (!pd->hDC) {
            SetCommDlgExtendedError(PDERR_CREATEICFAILURE);
            return FALSE;
        }
        if (PrinterPaintTarget* target = FindPrinterTarget(pd->hDC); target && fileChosen)
            target->MarkFileChosen();
    }
    return TRUE;
}
