#include "resources/dialog_printout_size.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", 1, 10, 69, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", 2, 129, 69, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"EDIT", "", kPrintoutSizeEdit, 77, 7, 40, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_CENTER},
    {"SCROLLBAR", "", kPrintoutSizeScroll, 77, 21, 40, 11, WS_CHILD | WS_VISIBLE | SBS_HORZ},
    {"STATIC",
     "This dialog determines how many lines of an output will fit on the visible display "
     "screen.  55 lines per screen will show the entire output pages on the screen.",
     // 28 units high: the three lines of this text need them in the dialog font.
     -1, 5, 39, 179, 28, WS_CHILD | WS_VISIBLE | SS_CENTER},
};

const DialogTemplate kPrintoutSize = {kDialogPrintoutSize,
                                      "Select Printout Size",
                                      8,
                                      "MS Sans Serif",
                                      0,
                                      0,
                                      187,
                                      95,
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      kItems};

} // namespace

const DialogTemplate& PrintoutSizeDialogTemplate() {
    return kPrintoutSize;
}
