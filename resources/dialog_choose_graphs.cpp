// Template 21: OK, Cancel and the list box of graph kinds.
#include "resources/dialog_choose_graphs.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 7, 123, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 125, 123, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"LISTBOX", "", kChooseGraphsList, 4, 13, 172, 107,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT},
};

const DialogTemplate kChooseGraphs = {kDialogChooseGraphs,
                                      "CHOOSE GRAPHS",
                                      8,
                                      "Sans Serif",
                                      40,
                                      40,
                                      180,
                                      139,
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      kItems};

} // namespace

const DialogTemplate& ChooseGraphsTemplate() {
    return kChooseGraphs;
}
