// The parameter forms: the product's names at the top, a row per limit slot (caption, minimum,
// maximum and, in the full form, the enabled box), the buttons at the bottom. The narrow variants
// put the rows in two columns.
#include "resources/dialog_product_params.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Read-only and without WS_TABSTOP: the product's names can be selected and copied but not typed
// over, and Tab passes them by.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_READONLY;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// BS_CHECKBOX, not BS_AUTOCHECKBOX: a click only notifies the dialog, which has to set or clear
// the mark itself.
constexpr DWORD kBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr short kColumnWidth = 230;

// Names, the headings of each column, the rows, the buttons.
template <int Rows, bool Boxes, int RowsPerColumn>
constexpr int
    ItemCount = 6 + 4 * ((Rows + RowsPerColumn - 1) / RowsPerColumn) + Rows*(Boxes ? 4 : 3) + 5;

// RowsPerColumn: all rows in one column (wide) or in two columns (narrow).
template <int Rows, bool Boxes, int RowsPerColumn>
constexpr std::array<DialogItemTemplate, ItemCount<Rows, Boxes, RowsPerColumn>> MakeItems() {
    std::array<DialogItemTemplate, ItemCount<Rows, Boxes, RowsPerColumn>> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, int x, int y, int cx, int cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls,
                                        text,
                                        id,
                                        static_cast<short>(x),
                                        static_cast<short>(y),
                                        static_cast<short>(cx),
                                        static_cast<short>(cy),
                                        style};
    };
    add("STATIC", "Product", -1, 8, 8, 34, 10, kLabel);
    add("EDIT", "", kParamName, 44, 6, 90, 12, kShown);
    add("STATIC", "Description", -1, 140, 8, 46, 10, kLabel);
    add("EDIT", "", kParamDescription, 188, 6, 100, 12, kShown);
    add("STATIC", "File", -1, 294, 8, 20, 10, kLabel);
    add("EDIT", "", kParamFileName, 316, 6, 100, 12, kShown);
    // Rounds up, so that a partly filled last column still gets its headings: 21 rows at 11 per
    // column give 31 / 11 = 2. ItemCount uses the same formula and the two must agree.
    const int columns = (Rows + RowsPerColumn - 1) / RowsPerColumn;
    for (int c = 0; c < columns; ++c) {
        const int x = 8 + c * kColumnWidth;
        add("STATIC", "Parameter", -1, x, 24, 100, 10, kLabel);
        add("STATIC", "Minimum", -1, x + 104, 24, 50, 10, kLabel);
        add("STATIC", "Maximum", -1, x + 158, 24, 50, 10, kLabel);
        // Without boxes the fourth heading is still added, only empty, because ItemCount reckons
        // four headings per column in both forms.
        add("STATIC", Boxes ? "On" : "", -1, x + 212, 24, 14, 10, kLabel);
    }
    for (int row = 0; row < Rows; ++row) {
        // Rows fill one column downwards before the next begins. At 11 per column, row 12 lands in
        // column 1, place 1: x = 8 + 230 = 238, y = 36 + 14 = 50.
        const int x = 8 + (row / RowsPerColumn) * kColumnWidth;
        const int y = 36 + (row % RowsPerColumn) * 14;
        add("STATIC", "", ParamRowCaption(row), x, y + 2, 100, 10, kLabel);
        // The ids must come from the table because they follow no formula: the minimum of row 8 is
        // 4297, that of row 9 is 4309.
        add("EDIT", "", kParamRowIds[row].minimum, x + 104, y, 50, 12, kEdit);
        add("EDIT", "", kParamRowIds[row].maximum, x + 158, y, 50, 12, kEdit);
        if (Boxes)
            add("BUTTON", "", kParamRowIds[row].box, x + 214, y + 1, 10, 10, kBox);
    }
    const int buttons = 36 + RowsPerColumn * 14 + 8;
    add("BUTTON", "OPEN", kParamOpen, 8, buttons, 50, 14, kButton);
    add("BUTTON", "DELETE", kParamDelete, 62, buttons, 50, 14, kButton);
    add("BUTTON", "FROM RAW MATERIALS", kParamRebuild, 116, buttons, 90, 14, kButton);
    // 1 and 2 are IDOK and IDCANCEL, which the dialog manager also sends for Enter and Esc.
    add("BUTTON", "OK", 1, 300, buttons, 50, 14, kDefault);
    add("BUTTON", "Cancel", 2, 356, buttons, 50, 14, kButton);
    // The tables below are constexpr, so reaching this throw stops the build instead of failing at
    // run time. It catches an item dropped above without a change to ItemCount, which would leave
    // blank entries at the end.
    if (n != ItemCount<Rows, Boxes, RowsPerColumn>)
        throw "the item count does not match the items";
    return items;
}

// The 30 units hold the gap of 8 above the buttons, their height of 14 and a margin of 8. 11 rows
// give 36 + 154 + 30 = 220.
constexpr short Height(int rowsPerColumn) {
    return static_cast<short>(36 + rowsPerColumn * 14 + 30);
}

constexpr auto kFull = MakeItems<kParamRows, true, kParamRows>();
constexpr auto kFullNarrow = MakeItems<kParamRows, true, 11>();
constexpr auto kShort = MakeItems<kParamShortRows, false, kParamShortRows>();
constexpr auto kShortNarrow = MakeItems<kParamShortRows, false, 5>();

// Height must get the same rows per column as the entry's item table, since the buttons are placed
// by that number. Two columns need the width of 470: the boxes of the second end at 238 + 214 + 10
// = 462.
const DialogTemplate kTemplates[] = {
    {kDialogParams, "PRODUCT PARAMETERS", 8, "MS Sans Serif", 0, 0, 424, Height(kParamRows), kFrame,
     kFull},
    {kDialogParamsNarrow, "PRODUCT PARAMETERS", 8, "MS Sans Serif", 0, 0, 470, Height(11), kFrame,
     kFullNarrow},
    {kDialogParamsShort, "PRODUCT PARAMETERS", 8, "MS Sans Serif", 0, 0, 424,
     Height(kParamShortRows), kFrame, kShort},
    {kDialogParamsShortNarrow, "PRODUCT PARAMETERS", 8, "MS Sans Serif", 0, 0, 470, Height(5),
     kFrame, kShortNarrow},
};

} // namespace

// The pointer leads into the static table, so it stays valid while the program runs and the caller
// must not free it.
const DialogTemplate* ProductParamsTemplate(int number) {
    for (const DialogTemplate& t : kTemplates)
        if (t.number == number)
            return &t;
    return nullptr;
}
