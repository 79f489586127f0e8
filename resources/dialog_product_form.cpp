// The product form: name, description, file name and password at the top, the seven raw-material
// rows with their buttons and percentages, the totals, and the buttons along the bottom.
#include "resources/dialog_product_form.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

#include <array>

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_READONLY;
constexpr DWORD kPassword = kEdit | ES_PASSWORD;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kRight = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Name, description, file name and password with their labels; the group and its two headings;
// seven rows of three; the totals and CALC %; four buttons; OK and Cancel.
constexpr int kItemCount = 8 + 3 + 7 * 3 + 5 + 4 + 2;

constexpr std::array<DialogItemTemplate, kItemCount> MakeItems() {
    std::array<DialogItemTemplate, kItemCount> items{};
    int n = 0;
    auto add = [&](const char* cls, const char* text, int id, short x, short y, short cx, short cy,
                   DWORD style) {
        items[n++] = DialogItemTemplate{cls, text, id, x, y, cx, cy, style};
    };
    add("STATIC", "Product name", -1, 8, 10, 60, 10, kLabel);
    add("EDIT", "", kFormName, 70, 8, 96, 12, kEdit);
    add("STATIC", "Description", -1, 176, 10, 50, 10, kLabel);
    add("EDIT", "", kFormDescription, 228, 8, 104, 12, kEdit);
    add("STATIC", "File name", -1, 8, 26, 60, 10, kLabel);
    add("EDIT", "", kFormFileName, 70, 24, 96, 12, kEdit);
    add("STATIC", "Password", -1, 176, 26, 50, 10, kLabel);
    add("EDIT", "", kFormPassword, 228, 24, 104, 12, kPassword);
    add("BUTTON", "Raw materials", -1, 4, 42, 332, 136, WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
    add("STATIC", "Raw material (chosen from the *.INH files)", -1, 42, 54, 190, 10, kLabel);
    add("STATIC", "Percent", -1, 246, 54, 50, 10, kLabel);
    for (int row = 1; row <= 7; ++row) {
        const short y = static_cast<short>(66 + (row - 1) * 15);
        add("BUTTON", "...", FormRowChoose(row), 12, y, 24, 12, kButton);
        add("EDIT", "", FormRowName(row), 42, y, 196, 12, kShown);
        add("EDIT", "", FormRowPercent(row), 246, y, 50, 12, kEdit);
    }
    add("STATIC", "Active %", -1, 176, 184, 40, 10, kLabel);
    add("STATIC", "", kFormActive, 216, 184, 40, 10, kRight);
    add("STATIC", "Water %", -1, 176, 196, 40, 10, kLabel);
    add("STATIC", "", kFormWater, 216, 196, 40, 10, kRight);
    add("BUTTON", "CALC %", kFormCalc, 270, 186, 62, 14, kButton);
    add("BUTTON", "OPEN", kFormOpen, 8, 214, 44, 14, kButton);
    add("BUTTON", "DELETE", kFormDelete, 56, 214, 44, 14, kButton);
    add("BUTTON", "ENCRYPT ON", kFormEncrypt, 104, 214, 60, 14, kButton);
    add("BUTTON", "HELP", kFormHelp, 168, 214, 44, 14, kButton);
    add("BUTTON", "OK", 1, 230, 214, 48, 14, kDefault);
    add("BUTTON", "Cancel", 2, 284, 214, 48, 14, kButton);
    if (n != kItemCount)
        throw "the item count does not match the items";
    return items;
}

constexpr auto kItems = MakeItems();

constexpr DialogItemTemplate kPasswordItems[] = {
    {"STATIC", "Enter the product's password:", -1, 8, 8, 160, 10, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {"EDIT", "", kFormPassword, 8, 22, 160, 12, kPassword},
    {"BUTTON", "OK", 1, 30, 42, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 96, 42, 50, 14, kButton},
};

const DialogTemplate kTemplates[] = {
    {kDialogProductFormSmall, "PRODUCT FORMULATION", 8, "MS Sans Serif", 0, 0, 340, 236, kFrame,
     kItems},
    {kDialogProductForm, "PRODUCT FORMULATION", 8, "MS Sans Serif", 0, 0, 340, 236, kFrame, kItems},
    {kDialogProductFormLarge, "PRODUCT FORMULATION", 8, "MS Sans Serif", 0, 0, 340, 236, kFrame,
     kItems},
    {kDialogProductPassword, "PASSWORD", 8, "MS Sans Serif", 0, 0, 176, 64, kFrame, kPasswordItems},
};

} // namespace

const DialogTemplate* ProductFormTemplate(int number) {
    for (const DialogTemplate& t : kTemplates)
        if (t.number == number)
            return &t;
    return nullptr;
}
