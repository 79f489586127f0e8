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

constexpr int kItemCount = kWaterFormAnalysisItems + 5 + 10 + 9;

constexpr std::array<DialogItemTemplate, kItemCount> MakeItems() {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, short x, short y, short cx, short cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    AddWaterFormAnalysisItems(add);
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
