// The multi-mix source input: the water form's identification and value rows on the left, the
// weight and the record navigator on the right, the buttons along the bottom.
#include "resources/dialog_mix_input.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "resources/dialog_water_form.h"

#include <array>

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

constexpr int kRowCount = static_cast<int>(std::size(kWaterFormRows));
constexpr int kFixedItems = 17 + 5 + 10 + 9;
constexpr int kItemCount = kFixedItems + 3 * kRowCount;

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
    add("BUTTON", "Sample Description", -1, 4, 18, 330, 32, kGroup);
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
    // The weight and the navigator.
    add("BUTTON", "Flows", -1, 340, 2, 70, 48, kGroup);
    add("STATIC", "Weight %", -1, 344, 14, 32, 10, kLabel);
    add("EDIT", "", kMixWeight, 376, 12, 30, 12, kEdit);
    add("STATIC", "Flow", -1, 344, 32, 32, 10, kLabel);
    add("EDIT", "", kMixFlow, 376, 30, 30, 12, kEdit);
    add("BUTTON", "Water #", -1, 340, 54, 70, 124, kGroup);
    add("STATIC", "1", kMixRecordNumber, 346, 66, 16, 10, kLabel);
    add("STATIC", "of", -1, 364, 66, 10, 10, kLabel);
    add("STATIC", "1", kMixRecordCount, 378, 66, 16, 10, kLabel);
    add("BUTTON", "ADD NEW", kMixAddNext, 346, 80, 60, 14, kButton);
    add("BUTTON", "PREVIOUS", kMixPrevious, 346, 98, 60, 14, kButton);
    add("BUTTON", "GO TO #", kMixGoTo, 346, 116, 36, 14, kButton);
    add("EDIT", "", kMixGoToNumber, 384, 117, 22, 12, kEdit);
    add("BUTTON", "Activate", kMixActivate, 346, 140, 60, 14, kButton | WS_DISABLED);
    add("BUTTON", "Deactivate", kMixDeactivate, 346, 158, 60, 14, kButton | WS_DISABLED);
    // The buttons.
    add("BUTTON", "Copy", kWformCopy, 4, 262, 34, 14, kButton);
    add("BUTTON", "OK", IDOK, 42, 262, 34, 14, kDefault);
    add("BUTTON", "MIX", kMixMix, 80, 262, 34, 14, kButton);
    add("BUTTON", "Change Units", kWformChangeUnits, 118, 262, 52, 14, kButton);
    add("BUTTON", "Recalculate", kWformRecalculate, 174, 262, 46, 14, kButton);
    add("BUTTON", "Display Result", kMixDisplayResult, 224, 262, 56, 14, kButton);
    // Print Result wide enough for its label to show whole in the small fonts.
    add("BUTTON", "Print Result", kMixPrintResult, 284, 263, 54, 12, kCheck);
    add("BUTTON", "Paste", kWformPaste, 340, 262, 34, 14, kButton);
    add("BUTTON", "Cancel", IDCANCEL, 378, 262, 34, 14, kButton);
    if (n != kItemCount)
        throw "the item count does not match the items added";
    return items;
}

constexpr std::array<DialogItemTemplate, kItemCount> kItems = MakeItems();
constexpr DWORD kFormStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DialogTemplate kSmall = {kDialogMixInputSmall,
                               "Multi Mix Water Chemistry Input",
                               7,
                               "Small Fonts",
                               0,
                               0,
                               413,
                               289,
                               kFormStyle,
                               kItems};
const DialogTemplate kMedium = {kDialogMixInputMedium,
                                "Multi Mix Water Chemistry Input",
                                8,
                                "Helv",
                                0,
                                0,
                                413,
                                289,
                                kFormStyle,
                                kItems};
const DialogTemplate kLarge = {kDialogMixInputLarge,
                               "Multi Mix Water Chemistry Input",
                               10,
                               "Helv",
                               0,
                               0,
                               413,
                               289,
                               kFormStyle,
                               kItems};

} // namespace

const DialogTemplate& MixInputSmallTemplate() {
    return kSmall;
}

const DialogTemplate& MixInputMediumTemplate() {
    return kMedium;
}

const DialogTemplate& MixInputLargeTemplate() {
    return kLarge;
}
