#include "resources/dialog_print_mode.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DWORD kText = WS_CHILD | WS_VISIBLE;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", 1, 3, 92, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", 2, 129, 92, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", "Print Directly to Printer", kPrintModeDirect, 14, 14, 158, 10, kRadio},
    {"STATIC", "(Select Direct Print for highest resolution graphs)", -1, 22, 25, 163, 8, kText},
    {"BUTTON", "Indirect Printing", kPrintModeIndirect, 14, 44, 158, 10, kRadio},
    {"STATIC",
     "(Use this option when Direct Printing of graphs results in errors such as incomplete "
     "filling of regions with color)",
     -1, 24, 55, 145, 28, kText},
};

const DialogTemplate kPrintMode = {kDialogPrintMode,
                                   "Choose Print Mode",
                                   8,
                                   "MS Sans Serif",
                                   40,
                                   40,
                                   185,
                                   108,
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   kItems};

} // namespace

const DialogTemplate& PrintModeDialogTemplate() {
    return kPrintMode;
}
