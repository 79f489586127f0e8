// The water chemistry input form: identification at the top, the values in two columns of
// label, edit and unit caption, the buttons along the bottom.
#include "resources/dialog_water_form.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

// Assembles the water form's controls at compile time and wraps them in three templates.
// AddWaterFormAnalysisItems supplies the identification block and value rows through the add
// callback, and MakeItems appends the seven buttons. The normal and small templates use this list
// as it is, while the medium one uses a copy enlarged by Stretched.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

constexpr int kItemCount = kWaterFormAnalysisItems + 7;

constexpr std::array<DialogItemTemplate, kItemCount> MakeItems() {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, short x, short y, short cx, short cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    // The lambda holds n by reference, so the buttons below continue right after the analysis
    // items. The 26 rows end at y 248, ten units above the buttons.
    AddWaterFormAnalysisItems(add);
    add("BUTTON", "Copy", kWformCopy, 6, 258, 40, 14, kButton);
    add("BUTTON", "OK", IDOK, 52, 258, 40, 14, kDefault);
    add("BUTTON", "Change Units", kWformChangeUnits, 98, 258, 52, 14, kButton);
    add("BUTTON", "Set Constant", kWformSetConstant, 156, 258, 52, 14, kButton);
    add("BUTTON", "Recalculate", kWformRecalculate, 214, 258, 46, 14, kButton);
    add("BUTTON", "Cancel", IDCANCEL, 266, 258, 30, 14, kButton);
    add("BUTTON", "Paste", kWformPaste, 300, 258, 32, 14, kButton);
    // Reaching this throw during constant evaluation stops compilation, which catches a button
    // added or removed without changing the 7 in kItemCount.
    if (n != kItemCount)
        throw "the item count does not match the items added";
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kItems = MakeItems();

// The controls of the 403 x 296 variant: every rectangle stretched from 338 x 276.
constexpr std::array<DialogItemTemplate, kItemCount> Stretched() {
    std::array<DialogItemTemplate, kItemCount> items = kItems;
    for (DialogItemTemplate& item : items) {
        // Multiplying first matters, since 403 / 338 alone is 1 in integers. An x of 172 becomes
        // 69316 / 338 = 205, the fraction dropped. The product can exceed a short, but it is
        // computed as int.
        item.x = static_cast<short>(item.x * 403 / 338);
        item.cx = static_cast<short>(item.cx * 403 / 338);
        item.y = static_cast<short>(item.y * 296 / 276);
        item.cy = static_cast<short>(item.cy * 296 / 276);
    }
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kMediumItems = Stretched();
constexpr DWORD kFormStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DialogTemplate kWaterForm = {kDialogWaterForm,
                                   "Water Chemistry Input",
                                   12,
                                   "MS Sans Serif",
                                   0,
                                   0,
                                   338,
                                   276,
                                   kFormStyle,
                                   kItems};
const DialogTemplate kWaterFormSmall = {
    kDialogWaterFormSmall, "Water Chemistry Input", 7, "Small Fonts", 0, 0, 338, 276, kFormStyle,
    kItems};
// The 403 x 296 size has to agree with the ratios in Stretched.
const DialogTemplate kWaterFormMedium = {
    kDialogWaterFormMedium, "Water Chemistry Input", 10, "Helv", 0, 0, 403, 296, kFormStyle,
    kMediumItems};

} // namespace

const DialogTemplate& WaterFormTemplate() {
    return kWaterForm;
}

const DialogTemplate& WaterFormSmallTemplate() {
    return kWaterFormSmall;
}

const DialogTemplate& WaterFormMediumTemplate() {
    return kWaterFormMedium;
}
