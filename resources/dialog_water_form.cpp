// The water chemistry input form: identification at the top, the values in two columns of
// label, edit and unit caption, the buttons along the bottom.
#include "resources/dialog_water_form.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

constexpr int kRowCount = static_cast<int>(std::size(kWaterFormRows));
constexpr int kFixedItems = 24;
constexpr int kItemCount = kFixedItems + 3 * kRowCount;

// Label ids of the rows: the alkalinity rows use 1016 and 1017, the others have none.
constexpr int RowLabelId(int row) {
    return kWaterFormRows[row].edit == 1023   ? kWformAlkLabelM
           : kWaterFormRows[row].edit == 1024 ? kWformAlkLabelP
                                              : -1;
}

constexpr std::array<DialogItemTemplate, kItemCount> MakeItems() {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, short x, short y, short cx, short cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    add("STATIC", "Sample Date", -1, 6, 6, 44, 10, kLabel);
    add("EDIT", "", kWformSampleDate, 50, 4, 48, 12, kEdit);
    add("BUTTON", "", kWformSampleCalendar, 100, 4, 10, 12, kButton);
    add("STATIC", "Time", -1, 116, 6, 20, 10, kLabel);
    add("EDIT", "", kWformTime, 136, 4, 28, 12, kEdit);
    add("STATIC", "ID#", -1, 170, 6, 16, 10, kLabel);
    add("EDIT", "", kWformIdNumber, 186, 4, 34, 12, kEdit);
    add("STATIC", "Report Date", -1, 226, 6, 48, 10, kLabel);
    add("EDIT", "", kWformReportDate, 276, 4, 48, 12, kEdit);
    add("BUTTON", "", kWformReportCalendar, 326, 4, 10, 12, kButton);
    add("BUTTON", "Sample Description", -1, 4, 18, 330, 32, WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
    add("EDIT", "", kWformDescription1, 8, 26, 160, 11, kEdit);
    add("EDIT", "", kWformDescription2, 8, 38, 160, 11, kEdit);
    add("EDIT", "", kWformDescription3, 170, 26, 160, 11, kEdit);
    add("EDIT", "", kWformDescription4, 170, 38, 160, 11, kEdit);
    add("STATIC", "Comments", -1, 6, 54, 40, 10, kLabel);
    add("EDIT", "", kWformComments, 52, 52, 280, 12, kEdit);
    for (int row = 0; row < kRowCount; ++row) {
        const short x = static_cast<short>(row % 2 == 0 ? 6 : 172);
        const short y = static_cast<short>(68 + (row / 2) * 14);
        add("STATIC", kWaterFormRows[row].label, RowLabelId(row), x, static_cast<short>(y + 2), 62,
            10, kLabel);
        add("EDIT", "", kWaterFormRows[row].edit, static_cast<short>(x + 64), y, 40, 12, kEdit);
        add("STATIC", "", kWaterFormRows[row].caption == 0 ? -1 : kWaterFormRows[row].caption,
            static_cast<short>(x + 106), static_cast<short>(y + 2), 56, 10, kLabel);
    }
    add("BUTTON", "Copy", kWformCopy, 6, 258, 40, 14, kButton);
    add("BUTTON", "OK", IDOK, 52, 258, 40, 14, kDefault);
    add("BUTTON", "Change Units", kWformChangeUnits, 98, 258, 52, 14, kButton);
    add("BUTTON", "Set Constant", kWformSetConstant, 156, 258, 52, 14, kButton);
    add("BUTTON", "Recalculate", kWformRecalculate, 214, 258, 46, 14, kButton);
    add("BUTTON", "Cancel", IDCANCEL, 266, 258, 30, 14, kButton);
    add("BUTTON", "Paste", kWformPaste, 300, 258, 32, 14, kButton);
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kItems = MakeItems();

// The controls of the 403 x 296 variant: every rectangle stretched from 338 x 276.
constexpr std::array<DialogItemTemplate, kItemCount> Stretched() {
    std::array<DialogItemTemplate, kItemCount> items = kItems;
    for (DialogItemTemplate& item : items) {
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
