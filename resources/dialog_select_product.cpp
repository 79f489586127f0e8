// The product and metallurgy selection dialogs.
#include "resources/dialog_select_product.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DWORD kList =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Without DS_CENTER the origin counts, so both dialogs open at the 40, 40 given in their
// templates.
constexpr DWORD kFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Shared by both dialogs: a control added or moved here changes in both, and the same list id
// serves whichever is open.
constexpr DialogItemTemplate kItems[] = {
    {"LISTBOX", "", kSelectProductList, 8, 8, 220, 100, kList},
    {"BUTTON", "OK", 1, 60, 114, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 126, 114, 50, 14, kButton},
};

// Differs from the metallurgy template just in number and caption, so the size must be kept equal
// while both use kItems.
const DialogTemplate kProduct = {
    kDialogSelectProduct, "SELECT PRODUCT", 8, "MS Sans Serif", 40, 40, 236, 134, kFrame, kItems};
const DialogTemplate kMetal = {
    kDialogSelectMetal, "SELECT METALLURGY", 8, "MS Sans Serif", 40, 40, 236, 134, kFrame, kItems};

} // namespace

const DialogTemplate& SelectProductTemplate() {
    return kProduct;
}
const DialogTemplate& SelectMetalTemplate() {
    return kMetal;
}
