#include "resources/dialog_print_cancel.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "Cancel", 2, 44, 22, 32, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogTemplate kPrintCancel = {kDialogPrintCancel,
                                     "Push to Cancel Printing",
                                     8,
                                     "MS Sans Serif",
                                     40,
                                     40,
                                     120,
                                     40,
                                     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                     kItems};

} // namespace

const DialogTemplate& PrintCancelDialogTemplate() {
    return kPrintCancel;
}
