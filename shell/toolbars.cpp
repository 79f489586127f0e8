// Building and destroying the two toolbars from their button tables.
#include "shell/toolbars.h"

#include "engine/start_values.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "shell/main_commands.h"
#include "shell/main_window.h"
#include "state/display_config.h"

#include "platform/toolbar.h"

#include <cstring>
#include <string>
#include <iterator>

// clang-format off
const ToolbarButtonRow MainToolbarButtons[kMainToolbarEntries] = {
    {0, kCmdNew, false, "NEW"},                         // 0
    {1, kCmdOpen, false, "OPEN"},                       // 1
    {2, kCmdSave, true, "SAVE"},                        // 2
    {3, kCmdSaveAs, true, "SAVE AS"},                   // 3
    {4, kCmdPrinterSetup, false, "SETUP PRINTER "},     // 4
    {5, kCmdWhatsStored, false, "WHAT'S STORED"},       // 5
    {6, kCmdAbout, false, "ABOUT"},                     // 6
    {0, 0, false, nullptr},                             // 7 separator
    {8, kCmdProduct, false, "PRODUCT"},                 // 8
    {9, kCmdInputProduct, true, "INPUT PRODUCT"},       // 9
    {7, kCmdMetal, false, "METAL"},                     // 10
    {0, 0, false, nullptr},                             // 11 separator
    {10, kCmdSourceWater, false, "SOURCE"},             // 12
    {11, kCmdPhCurve, false, "pH CURVE"},               // 13
    {0, 0, false, nullptr},                             // 14 separator
    {22, kCmdExpandToolbar, false, "OT TOOLBAR"},       // 15
    {12, kCmdWhatIfParameters, true, "WHATIF"},         // 16
    {13, kCmdVaryTemperature, true, "VARY T"},          // 17
    {14, kCmdGraphTemperature, true, "GRAPH T"},        // 18
    {15, kCmdVaryPh, true, "VARY P"},                   // 19
    {16, kCmdGraphPh, true, "GRAPH P"},                 // 20
    {17, kCmd3DProfile, true, "3D GRAPH"},              // 21
    {0, 0, false, nullptr},                             // 22 separator
    {18, kCmdPhTarget, true, "pH TARGET"},              // 23
    {19, kCmdDicTarget, true, "D.I.C. TARGET"},         // 24
    {20, kCmdIndexTarget, true, "INDEX TARGET"},        // 25
    {21, kCmdTechnicalManual, false, "HELP"},           // 26
};

// Rows 0 to 14 repeat rows 12 to 26 of the main table with the same images and commands; only the
// label of row 3 differs. A command changed in one table has to be changed in the other, because
// DisableButtonsWithoutHandler walks the main table for both toolbars.
const ToolbarButtonRow WhatIfToolbarButtons[kWhatIfToolbarEntries] = {
    {10, kCmdSourceWater, false, "SOURCE"},             // 0
    {11, kCmdPhCurve, false, "pH CURVE"},               // 1
    {0, 0, false, nullptr},                             // 2 separator
    {22, kCmdExpandToolbar, false, "EXPAND"},           // 3
    {12, kCmdWhatIfParameters, true, "WHATIF"},         // 4
    {13, kCmdVaryTemperature, true, "VARY T"},          // 5
    {14, kCmdGraphTemperature, true, "GRAPH T"},        // 6
    {15, kCmdVaryPh, true, "VARY P"},                   // 7
    {16, kCmdGraphPh, true, "GRAPH P"},                 // 8
    {17, kCmd3DProfile, true, "3D GRAPH"},              // 9
    {0, 0, false, nullptr},                             // 10 separator
    {18, kCmdPhTarget, true, "pH TARGET"},              // 11
    {19, kCmdDicTarget, true, "D.I.C. TARGET"},         // 12
    {20, kCmdIndexTarget, true, "INDEX TARGET"},        // 13
    {21, kCmdTechnicalManual, false, "HELP"},           // 14
};
// clang-format on

int RecordedIconSize = 0;

const StartValues kStartValues(RecordGroup::Program, RecordedIconSize);

namespace {

// Not reset: the toolbars' image lists and tooltip windows, made with the main window's
// toolbars and freed with them; a reset would lose them, not free them.
HIMAGELIST NormalImages = nullptr;
// Filled from the same bitmap as NormalImages, but a list of its own, so each handle is freed
// separately.
HIMAGELIST HotImages = nullptr;
HIMAGELIST DisabledImages = nullptr;
HWND MainTooltips = nullptr;
HWND WhatIfTooltips = nullptr;

// The command decides, not the image: image 0 is also the picture of the New button.
bool IsSeparator(const ToolbarButtonRow& row) {
    return row.command == 0;
}

// The configured icon size when it is one of the four, else 64 (written back).
int CheckedIconSize() {
    const int size = DisplayConfig.ToolbarIconSize;
    if (size == 64 || size == 48 || size == 32 || size == 24)
        return size;
    // Stored back so that CreateWhatIfToolbar, which asks again, gets the size the images were
    // made in. A configured 40 becomes 64 here.
    DisplayConfig.ToolbarIconSize = 64;
    return 64;
}

// Overwrites the three handles without freeing them, so DestroyMainToolbar has to run before a
// toolbar is built again. Both toolbars draw from these lists.
void CreateImageLists(int size) {
    // The button tables use images 0 to 22, so their 23 pictures fit the initial 29 without
    // growing. The lists have no mask, hence the null masks in the ImageList_Add calls.
    NormalImages = ImageList_Create(size, size, ILC_COLOR8 | ILC_PALETTE, 29, 16);
    HotImages = ImageList_Create(size, size, ILC_COLOR8 | ILC_PALETTE, 29, 16);
    DisabledImages = ImageList_Create(size, size, ILC_COLOR8 | ILC_PALETTE, 29, 16);
    HBITMAP normal = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(ToolbarBitmapFor(size, false)));
    HBITMAP disabled = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(ToolbarBitmapFor(size, true)));
    RecordedIconSize = size;
    // ImageList_Add cuts the strip into images by the list's width, so at size 32 a strip 736
    // pixels wide gives 23. It copies the pixels, which is why the bitmap can be deleted once both
    // lists have it. If the bitmap is missing, the lists stay empty and the toolbar is still
    // built.
    if (normal) {
        if (NormalImages)
            ImageList_Add(NormalImages, normal, nullptr);
        if (HotImages)
            ImageList_Add(HotImages, normal, nullptr);
        DeleteObject(normal);
    }
    if (disabled) {
        if (DisabledImages)
            ImageList_Add(DisabledImages, disabled, nullptr);
        DeleteObject(disabled);
    }
}

// CCS_NOPARENTALIGN stops the control from docking itself to the parent's edge, so the position
// given later by MoveWindow holds. The screen's width and the height passed in are only starting
// values; TB_AUTOSIZE settles the height.
HWND CreateToolbarWindow(HWND parent, int height) {
    return CreateWindowExA(WS_EX_TOOLWINDOW, TOOLBARCLASSNAMEA, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_NOPARENTALIGN, ScreenRect.left,
                           ScreenRect.top, ScreenRect.right - ScreenRect.left, height, parent,
                           nullptr, AppInstance, nullptr);
}

void GiveImageLists(HWND toolbar) {
    // A toolbar made with CreateWindowExA must learn the size of TBBUTTON before it is given any
    // buttons.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The toolbar only borrows the lists and does not free them with its window;
    // DestroyMainToolbar does that.
    SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(NormalImages));
    SendMessageA(toolbar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(HotImages));
    SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(DisabledImages));
}

// The platform's button records for `count` rows, with the label indices the toolbar returned.
void AddButtons(HWND toolbar, const ToolbarButtonRow* rows, int count) {
    // Sized for the longer table, so count must not exceed 27.
    TBBUTTON buttons[kMainToolbarEntries] = {};
    for (int i = 0; i < count; ++i) {
        const ToolbarButtonRow& row = rows[i];
        TBBUTTON& b = buttons[i];
        b.iBitmap = row.image;
        b.idCommand = row.command;
        // A hidden button gets TBSTATE_HIDDEN without TBSTATE_ENABLED, so it has to be enabled as
        // well as shown before it can be clicked.
        b.fsState = IsSeparator(row) ? 0 : (row.hidden ? TBSTATE_HIDDEN : TBSTATE_ENABLED);
        b.fsStyle = IsSeparator(row) ? BTNS_SEP : BTNS_BUTTON;
        b.dwData = 0;
        // No label, unless the string added below supplies an index.
        b.iString = -1;
        if (DisplayConfig.ShowIconLabels && !IsSeparator(row)) {
            // The toolbar takes a list of strings that ends with an empty one.
            const std::string list = std::string(row.label) + '\0';
            // The toolbar keeps its own string list and returns the new string's index. Separators
            // add none, so the index falls behind the row number: on the main toolbar row 6 gets
            // 6, row 7 is a separator and row 8 gets 7.
            b.iString =
                SendMessageA(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(list.c_str()));
        }
    }
    // Separators are sent too, so a button's position equals its row number; CreateTooltips relies
    // on this.
    SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(count),
                 reinterpret_cast<LPARAM>(buttons));
}

// A tool per button; the text is the string whose id is the command id.
HWND CreateTooltips(HWND toolbar, HWND owner, const ToolbarButtonRow* rows, int count) {
    // Call it after the buttons are added and sized, since each tool keeps the rectangle its
    // button has now. On failure the toolbar simply goes without tips; neither caller checks for
    // it.
    HWND tips = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, AppInstance, nullptr);
    if (!tips)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        // A separator gets no tool, but i still counts it because TB_GETITEMRECT takes the
        // button's position.
        if (IsSeparator(rows[i]))
            continue;
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        // The tooltip window then watches the toolbar's mouse messages itself, and the toolbar
        // need not relay them.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = toolbar;
        // Together with the toolbar's handle this identifies the tool, so commands must be unique
        // within a table.
        tool.uId = static_cast<UINT_PTR>(rows[i].command);
        SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&tool.rect));
        tool.hinst = AppInstance;
        // The cast is needed only because the structure's field is not const.
        tool.lpszText =
            const_cast<char*>(FindStringResource(static_cast<unsigned>(rows[i].command)));
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // One second when the pointer moves from one button to the next; the other delays keep their
    // defaults.
    SendMessageA(tips, TTM_SETDELAYTIME, TTDT_RESHOW, 1000);
    SendMessageA(toolbar, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips), 0);
    return tips;
}

// Measures the whole window, border included, so that the what-if toolbar can be placed directly
// below. The result is 0 if the rectangle cannot be read.
int ToolbarHeight(HWND toolbar) {
    RECT rect{};
    GetWindowRect(toolbar, &rect);
    return rect.bottom - rect.top;
}

int ToolbarWidth(HWND toolbar) {
    RECT rect{};
    GetWindowRect(toolbar, &rect);
    return rect.right - rect.left;
}

// Takes the handle by reference to clear it. The IsWindow test covers a window that has already
// gone with its parent or owner, as the tips do when their owner is destroyed.
void DestroyIfWindow(HWND& window) {
    if (window && IsWindow(window))
        DestroyWindow(window);
    window = nullptr;
}

void DestroyImageList(HIMAGELIST& list) {
    if (list)
        ImageList_Destroy(list);
    list = nullptr;
}

} // namespace

int ToolbarBitmapFor(int iconSize, bool disabled) {
    switch (iconSize) {
    case 48:
        return disabled ? kBitmapToolbar48Disabled : kBitmapToolbar48;
    case 32:
        return disabled ? kBitmapToolbar32Disabled : kBitmapToolbar32;
    case 24:
        return disabled ? kBitmapToolbar24Disabled : kBitmapToolbar24;
    default:
        return disabled ? kBitmapToolbar64Disabled : kBitmapToolbar64;
    }
}

HWND CreateMainToolbar(HWND parent) {
    const int size = CheckedIconSize();
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    // Registers the toolbar and tooltip classes, so it must come before the first
    // CreateToolbarWindow. CreateWhatIfToolbar does not repeat it.
    InitCommonControlsEx(&icc);
    CreateImageLists(size);

    MainToolbar = CreateToolbarWindow(parent, CW_USEDEFAULT);
    if (!MainToolbar)
        return nullptr;
    GiveImageLists(MainToolbar);
    const int count =
        DisplayConfig.ToolbarLayout == 1 ? kMainToolbarEntries : kShortMainToolbarEntries;
    SendMessageA(MainToolbar, TB_AUTOSIZE, 0, 0);
    AddButtons(MainToolbar, MainToolbarButtons, count);
    // Sized again now that the buttons and labels are in, as they determine the height that
    // MoveWindow reads next.
    SendMessageA(MainToolbar, TB_AUTOSIZE, 0, 0);
    MoveWindow(MainToolbar, 0, 0, ToolbarWidth(MainToolbar), ToolbarHeight(MainToolbar), TRUE);
    MainTooltips = CreateTooltips(MainToolbar, MainToolbar, MainToolbarButtons, count);
    return MainToolbar;
}

// Call it after CreateMainToolbar, which makes the image lists and sets the height and width used
// here.
HWND CreateWhatIfToolbar(HWND parent) {
    if (DisplayConfig.ToolbarLayout == 1)
        return nullptr;
    const int size = CheckedIconSize();
    // Twice the icon size is a first guess, 96 pixels for 48-pixel icons, until TB_AUTOSIZE
    // corrects it.
    WhatIfToolbar = CreateToolbarWindow(parent, 2 * size);
    if (!WhatIfToolbar)
        return nullptr;
    GiveImageLists(WhatIfToolbar);
    AddButtons(WhatIfToolbar, WhatIfToolbarButtons, kWhatIfToolbarEntries);
    SendMessageA(WhatIfToolbar, TB_AUTOSIZE, 0, 0);
    // With a main toolbar 70 pixels high this one starts at y 70 and takes the same width. Without
    // one it starts at 0 and keeps its own width.
    const int below = MainToolbar ? ToolbarHeight(MainToolbar) : 0;
    const int width = MainToolbar ? ToolbarWidth(MainToolbar) : ToolbarWidth(WhatIfToolbar);
    MoveWindow(WhatIfToolbar, 0, below, width, ToolbarHeight(WhatIfToolbar), TRUE);
    WhatIfTooltips =
        CreateTooltips(WhatIfToolbar, parent, WhatIfToolbarButtons, kWhatIfToolbarEntries);
    return WhatIfToolbar;
}

// Also frees the image lists that the what-if toolbar draws from, so the two toolbars have to be
// destroyed and rebuilt together.
void DestroyMainToolbar(HWND /*unused*/) {
    DestroyImageList(NormalImages);
    DestroyImageList(DisabledImages);
    DestroyImageList(HotImages);
    DestroyIfWindow(MainTooltips);
    DestroyIfWindow(MainToolbar);
}

// Does not look at the layout, so it also removes a toolbar made before the layout changed to 1.
void DestroyWhatIfToolbar(HWND /*unused*/) {
    DestroyIfWindow(WhatIfTooltips);
    DestroyIfWindow(WhatIfToolbar);
}

void DisableButtonsWithoutHandler() {
    for (HWND toolbar : {MainToolbar, WhatIfToolbar}) {
        if (!toolbar)
            continue;
        // The main table contains every command of the what-if table, so one loop serves both
        // toolbars. A toolbar ignores a command it has no button for.
        for (const ToolbarButtonRow& row : MainToolbarButtons)
            if (!IsSeparator(row) && !HasCommandHandler(row.command))
                SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(row.command), FALSE);
    }
}
