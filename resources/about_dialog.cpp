// The About box: the logo is painted by the dialog procedure above the version and date texts.
#include "resources/about_dialog.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "resources/resource_ids.h"

namespace {

// The texts carry no tab stop, so OK is the only control the keyboard can reach.
constexpr DWORD kText = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Texts and button start at y 221 or lower in a box 240 high, which leaves the upper part free for
// the painted logo. Texts use id -1 because nothing looks them up; id 1 is IDOK.
constexpr DialogItemTemplate kItems[] = {
    {"w_static", "Version 7.00N", -1, 49, 222, 80, 12, kText},
    {"w_static_rt", "7 Oct 2013", -1, 174, 222, 76, 12, kText},
    {"BUTTON", "OK", 1, 135, 221, 33, 14, kDefaultButton},
};

// The \xAE escape must stay last in the caption, since a hex digit after it would be read as part
// of the escape.
const DialogTemplate kAbout = {kDialogAbout,
                               "About Keldor\xAE",
                               10,
                               "MS Sans Serif",
                               40,
                               40,
                               300,
                               240,
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               kItems};

} // namespace

const DialogTemplate& AboutDialogTemplate() {
    return kAbout;
}
