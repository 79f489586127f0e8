// Template 37: OK, Cancel and the list box of parameters (laid out like CHOOSE GRAPHS).
#include "resources/dialog_parameter_list.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 7, 123, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 125, 123, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"LISTBOX", "", kParameterListBox, 4, 13, 172, 107,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT},
};

const DialogTemplate kParameterList = {kDialogParameterList,
                                       "SELECT PARAMETER",
                                       8,
                                       "Sans Serif",
                                       40,
                                       40,
                                       180,
                                       139,
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       kItems};

} // namespace

const DialogTemplate& ParameterListTemplate() {
    return kParameterList;
}
