// The limit check dialog in three sizes: one table of 10, 20 or 30 rows under a caption line wide
// enough for two product names with their descriptions.
#include "resources/dialog_limit_check.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kRight = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr short kWidth = 420;
constexpr short kTop = 42; // first row
constexpr short kRowHeight = 11;

// Columns: x and width in dialog units.
constexpr short kCaptionX = 8, kCaptionW = 120;
constexpr short kValueX = 132, kValueW = 56;
constexpr short kMinimumX = 192, kMinimumW = 56;
constexpr short kLimitX = 252, kLimitW = 64;
constexpr short kStatusX = 328, kStatusW = 84;

template <int Rows> constexpr int ItemCount = 1 + 5 + 5 * Rows + 2;

template <int Rows> constexpr std::array<DialogItemTemplate, ItemCount<Rows>> MakeItems() {
    std::array<DialogItemTemplate, ItemCount<Rows>> items{};
    int n = 0;
    auto add = [&](const char* text, int id, short x, short y, short cx, short cy, DWORD style,
                   const char* cls = "STATIC") {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    // Two lines, so that two long product names with their descriptions always fit.
    add("", kLimitCaptionLine, 8, 6, kWidth - 16, 20, kLabel);
    add("Parameter", -1, kCaptionX, 30, kCaptionW, 10, kLabel);
    add("Value", -1, kValueX, 30, kValueW, 10, kRight);
    add("Minimum", -1, kMinimumX, 30, kMinimumW, 10, kRight);
    add("Limit", -1, kLimitX, 30, kLimitW, 10, kRight);
    add("Status", -1, kStatusX, 30, kStatusW, 10, kLabel);
    for (int k = 0; k < Rows; ++k) {
        const short y = static_cast<short>(kTop + k * kRowHeight);
        add("", kLimitRowCaption + k, kCaptionX, y, kCaptionW, 10, kLabel);
        add("", kLimitRowValue + k, kValueX, y, kValueW, 10, kRight);
        add("", kLimitRowMinimum + k, kMinimumX, y, kMinimumW, 10, kRight);
        add("", kLimitRowLimit + k, kLimitX, y, kLimitW, 10, kRight);
        add("", kLimitRowStatus + k, kStatusX, y, kStatusW, 10, kLabel);
    }
    const short buttons = static_cast<short>(kTop + Rows * kRowHeight + 8);
    add("OK", 1, kWidth / 2 - 58, buttons, 50, 14, kDefault, "BUTTON");
    add("Cancel", 2, kWidth / 2 + 8, buttons, 50, 14, kButton, "BUTTON");
    return items;
}

constexpr short DialogHeight(int rows) {
    return static_cast<short>(kTop + rows * kRowHeight + 30);
}

constexpr auto kItems10 = MakeItems<10>();
constexpr auto kItems20 = MakeItems<20>();
constexpr auto kItems30 = MakeItems<30>();

const DialogTemplate kTemplates[] = {
    {kDialogLimitCheck10, "PRODUCT LIMITS", 8, "MS Sans Serif", 0, 0, kWidth, DialogHeight(10),
     kFrame, kItems10},
    {kDialogLimitCheck20, "PRODUCT LIMITS", 8, "MS Sans Serif", 0, 0, kWidth, DialogHeight(20),
     kFrame, kItems20},
    {kDialogLimitCheck30, "PRODUCT LIMITS", 8, "MS Sans Serif", 0, 0, kWidth, DialogHeight(30),
     kFrame, kItems30},
};

} // namespace

const DialogTemplate* LimitCheckTemplate(int number) {
    for (const DialogTemplate& t : kTemplates)
        if (t.number == number)
            return &t;
    return nullptr;
}
