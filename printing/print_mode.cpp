/*
 * Runs the dialog that sets GraphPrintMode, then reads the default printer's colours again. The
 * radio buttons write straight into DisplayConfig, so the value found at opening is kept in
 * modeAtOpen: Cancel puts it back, and OK writes the record only when the choice differs from it.
 * The dialog is modal, so the printer is read after it closes, whichever button closed it.
 */
#include "printing/print_mode.h"

#include "engine/start_values.h"
#include "printing/print_job.h"
#include "resources/dialog_print_mode.h"
#include "state/display_config.h"
#include "state/graph_settings.h"

namespace {

std::int32_t modeAtOpen = 0;

const StartValues kStartValues(RecordGroup::Program, modeAtOpen);

} // namespace

INT_PTR CALLBACK PrintMode(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        modeAtOpen = DisplayConfig.GraphPrintMode;
        CheckRadioButton(dialog, kPrintModeDirect, kPrintModeIndirect,
                         modeAtOpen == 0 ? kPrintModeDirect : kPrintModeIndirect);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kPrintModeDirect:
            DisplayConfig.GraphPrintMode = 0;
            return FALSE;
        case kPrintModeIndirect:
            DisplayConfig.GraphPrintMode = 1;
            return FALSE;
        case IDCANCEL:
            DisplayConfig.GraphPrintMode = modeAtOpen;
            EndDialog(dialog, 1);
            return TRUE;
        case IDOK:
            // The whole record is written; a failure is told, the choice stays for this run.
            if (DisplayConfig.GraphPrintMode != modeAtOpen && !WriteDisplayConfig())
                MessageBoxA(dialog, "The print mode could not be saved in ZEPO.CNF.", "WARNING",
                            MB_OK | MB_ICONINFORMATION);
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void RunPrintModeDialog(HWND window, HINSTANCE instance) {
    // The template is registered on the first run only and must be there before DialogBoxParamA
    // asks for it.
    static bool registered = false;
    if (!registered) {
        RegisterDialogTemplate(PrintModeDialogTemplate());
        registered = true;
    }
    DialogBoxParamA(instance, MAKEINTRESOURCEA(kDialogPrintMode), window, PrintMode, 0);
    HDC ic = CreateDefaultPrinterIC();
    // NUMCOLORS is -1 for a device of more than 8 bits per pixel, so -1 counts as colour. A count
    // of 2, or no context at all, gives flag 0.
    int colours = ic ? GetDeviceCaps(ic, NUMCOLORS) : 0;
    std::int16_t flag = ic && (colours > 2 || colours == -1) ? 1 : 0;
    ColorOutputFlags.Print = flag;
    ColorOutputFlags.PrinterHasColours = flag;
    if (ic)
        DeleteDC(ic);
    if (window)
        InvalidateRect(window, nullptr, TRUE);
}
