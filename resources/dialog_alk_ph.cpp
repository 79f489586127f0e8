// The pH-alkalinity curve dialog: ten rows of M alkalinity, actual pH and predicted pH in two
// columns of five, and the buttons below.
#include "resources/dialog_alk_ph.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Without WS_TABSTOP the Tab key passes over the predicted pH boxes, so it moves only between the
// two boxes the user fills in.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_DISABLED | ES_LEFT | ES_READONLY;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kCentred = WS_CHILD | WS_VISIBLE | SS_CENTER;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Three headings for each of two columns, four controls for each of ten rows, and five buttons
// make 51. Change this together with the add calls below: too small a count stops the compile-time
// build of the tables, too large a one leaves blank items at the end.
constexpr int kItemCount = 6 + 10 * 4 + 5;
constexpr const char* kRowNumbers[10] = {"1)", "2)", "3)", "4)", "5)",
                                         "6)", "7)", "8)", "9)", "10)"};

// The layout of template 25 (310 x 129), scaled by num / 100 for the other sizes.
constexpr std::array<DialogItemTemplate, kItemCount> MakeItems(int num) {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    // Integer division cuts fractions off: at 125 a width of 44 becomes 55, but a height of 13
    // becomes 16, not 16.25.
    auto s = [num](int v) { return static_cast<short>(v * num / 100); };
    // Each call takes the next slot through n, so the order of the calls is the order of the
    // controls and therefore the tab order.
    auto add = [&](const char* cls, const char* text, int id, int x, int y, int cx, int cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, s(x), s(y), s(cx), s(cy), style};
    };
    for (int column = 0; column < 2; ++column) {
        const int x = 6 + column * 152;
        add("STATIC", "M Alkalinity", -1, x + 16, 6, 44, 9, kCentred);
        add("STATIC", "Actual pH", -1, x + 62, 6, 40, 9, kCentred);
        add("STATIC", "Predicted pH", -1, x + 104, 6, 44, 9, kCentred);
    }
    // Tab order: row by row, the two editable boxes of each row.
    for (int row = 0; row < 10; ++row) {
        // Rows 0 to 4 fill the left column and 5 to 9 the right one. Row 7 gives x = 6 + 152 = 158
        // and y = 18 + 2 * 16 = 50.
        const int x = 6 + (row / 5) * 152;
        const int y = 18 + (row % 5) * 16;
        add("STATIC", kRowNumbers[row], -1, x, y + 2, 14, 9, kLabel);
        // The three id bases lie 10 apart, so an eleventh row would run into the next group: 1450
        // + 10 is already the first actual pH box.
        add("EDIT", "", kAlkPhAlkalinity + row, x + 16, y, 44, 13, kEdit);
        add("EDIT", "", kAlkPhActual + row, x + 62, y, 40, 13, kEdit);
        add("EDIT", "", kAlkPhPredicted + row, x + 104, y, 44, 13, kShown);
    }
    add("BUTTON", "OK", IDOK, 14, 108, 50, 14, kDefault);
    add("BUTTON", "Cancel", IDCANCEL, 72, 108, 50, 14, kButton);
    add("BUTTON", "Model", kAlkPhModel, 130, 108, 50, 14, kButton);
    add("BUTTON", "Graph", kAlkPhGraph, 188, 108, 50, 14, kButton);
    add("BUTTON", "Help", kAlkPhHelp, 246, 108, 50, 14, kButton);
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kItems = MakeItems(100);
constexpr std::array<DialogItemTemplate, kItemCount> kLargeItems = MakeItems(125);
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kCaption = "Input pH-Alkalinity Relationship";

const DialogTemplate kAlkPh = {kDialogAlkPh, kCaption, 8,      "MS Sans Serif", 0, 0,
                               310,          129,      kStyle, kItems};
// Small and medium reuse the unscaled items and differ in font. Dialog units follow the font, so
// the same coordinates give another size in pixels.
const DialogTemplate kAlkPhSmall = {
    kDialogAlkPhSmall, kCaption, 7, "Small Fonts", 0, 0, 310, 129, kStyle, kItems};
const DialogTemplate kAlkPhMedium = {
    kDialogAlkPhMedium, kCaption, 8, "Helv", 0, 0, 310, 129, kStyle, kItems};
// The frame is 310 x 129 times 1.25, rounded up to 388 x 162, while the items inside are rounded
// down.
const DialogTemplate kAlkPhLarge = {
    kDialogAlkPhLarge, kCaption, 10, "MS Sans Serif", 0, 0, 388, 162, kStyle, kLargeItems};

} // namespace

const DialogTemplate& AlkPhTemplate() {
    return kAlkPh;
}
const DialogTemplate& AlkPhSmallTemplate() {
    return kAlkPhSmall;
}
const DialogTemplate& AlkPhMediumTemplate() {
    return kAlkPhMedium;
}
const DialogTemplate& AlkPhLargeTemplate() {
    return kAlkPhLarge;
}
