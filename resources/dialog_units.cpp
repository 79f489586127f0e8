// The analytical units dialog: three columns of unit rows (label, caption, arrows), the company
// presets, the concentration basis and the balancing ions below them.
#include "resources/dialog_units.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

// Builds the control list of the units dialog during compilation and offers it in three templates
// that differ in id and font. MakeItems turns each entry of kUnitsDialogRows into a label, a
// caption and a scroll bar, then appends the fixed boxes and buttons. All three templates take the
// same kItems, so moving a control moves it in every font.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kArrows = WS_CHILD | WS_VISIBLE | SBS_VERT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// WS_GROUP starts a radio set that runs to the next control with this style. Without it on Sodium,
// choosing a cation would clear the concentration basis.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP;

constexpr int kRowCount = static_cast<int>(std::size(kUnitsDialogRows));
static_assert(kRowCount == 28);
// The last start is also the end of the right column, so a row added to the table has to be
// counted here too.
static_assert(kUnitsColumnStarts[3] == kRowCount);
constexpr int kFixedItems = 21;
// 21 fixed items plus three for each of 28 rows make 105. kFixedItems has to match the add calls
// after the row loop: one item too many stops compilation, one too few leaves a blank entry at the
// end.
constexpr int kItemCount = kFixedItems + 3 * kRowCount;

constexpr std::array<DialogItemTemplate, kItemCount> MakeItems() {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, short x, short y, short cx, short cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    for (int row = 0; row < kRowCount; ++row) {
        const int column = row < kUnitsColumnStarts[1] ? 0 : row < kUnitsColumnStarts[2] ? 1 : 2;
        const short x = static_cast<short>(6 + column * 132);
        // Rows count from the top of their own column. Zinc, row 12, is fourth in the middle
        // column, so x is 138 and y is 8 + 3 * 18 = 62. A tenth row ends at 186, just above the
        // boxes at 192.
        const short y = static_cast<short>(8 + (row - kUnitsColumnStarts[column]) * 18);
        const UnitsDialogRow& r = kUnitsDialogRows[row];
        add("STATIC", r.label, r.labelId, x, static_cast<short>(y + 3), 54, 10, kLabel);
        // Captions are set at opening; the cyanide row's stays as the template has it.
        add("STATIC", r.field < 0 ? "(as CN)" : "", r.caption, static_cast<short>(x + 56),
            static_cast<short>(y + 3), 58, 10, kLabel);
        add("SCROLLBAR", "", r.scrollBar, static_cast<short>(x + 116), y, 9, 16, kArrows);
    }
    add("BUTTON", "COMPANY UNITS", -1, 6, 192, 92, 98, kGroup);
    // Paired with names by index; the ids are not consecutive, so reorder both arrays together.
    const int presets[6] = {1262, 1264, 1259, 1265, 1260, 1263};
    const char* names[6] = {"TREVALE", "DUNMORE", "Velmarsh", "QUINTREX", "VESPRA", "BARRIK"};
    for (int i = 0; i < 6; ++i)
        add("BUTTON", names[i], presets[i], 14, static_cast<short>(204 + i * 14), 76, 12, kButton);
    add("BUTTON", "REPORTED AS", 1819, 106, 192, 70, 58, kGroup);
    add("BUTTON", "ppm", kUnitsPpm, 114, 204, 50, 12, kFirstRadio);
    add("BUTTON", "mg/L", kUnitsMgL, 114, 218, 50, 12, kRadio);
    add("BUTTON", "epm", kUnitsEpm, 114, 232, 50, 12, kRadio);
    add("BUTTON", "BALANCING IONS", 1822, 184, 192, 150, 98, kGroup);
    add("BUTTON", "CATIONS", 1821, 190, 204, 66, 52, kGroup);
    add("BUTTON", "Sodium", kUnitsSodium, 196, 216, 54, 12, kFirstRadio);
    add("BUTTON", "Potassium", kUnitsPotassium, 196, 232, 54, 12, kRadio);
    add("BUTTON", "ANIONS", 1820, 262, 204, 66, 66, kGroup);
    add("BUTTON", "Chloride", kUnitsChloride, 268, 216, 54, 12, kFirstRadio);
    add("BUTTON", "Sulfate", kUnitsSulfate, 268, 232, 54, 12, kRadio);
    add("BUTTON", "Nitrate", kUnitsNitrate, 268, 248, 54, 12, kRadio);
    add("BUTTON", "OK", IDOK, 346, 206, 50, 16, kDefault);
    add("BUTTON", "Cancel", IDCANCEL, 346, 230, 50, 16, kButton);
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kItems = MakeItems();
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kCaption = "ANALYTICAL UNITS SELECTION";

const DialogTemplate kUnits = {kDialogUnits, kCaption, 8,      "Sans Serif", 0, 0,
                               403,          296,      kStyle, kItems};
const DialogTemplate kUnitsSmall = {
    kDialogUnitsSmall, kCaption, 7, "Small Fonts", 0, 0, 403, 296, kStyle, kItems};
const DialogTemplate kUnitsMedium = {
    kDialogUnitsMedium, kCaption, 8, "Helv", 0, 0, 403, 296, kStyle, kItems};

} // namespace

const DialogTemplate& UnitsDialogTemplate() {
    return kUnits;
}

const DialogTemplate& UnitsDialogSmallTemplate() {
    return kUnitsSmall;
}

const DialogTemplate& UnitsDialogMediumTemplate() {
    return kUnitsMedium;
}
