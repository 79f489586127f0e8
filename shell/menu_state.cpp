/*
 * Brings the main menu's grayed, checked and retitled items and the toolbars' buttons in line with
 * the waters, profiles, grids and mixes held now, and runs the Toolbar Options dialog.
 * RefreshMenuState reads the shared records and flags afresh, sets the menu in passes where a
 * later one may override an earlier one, then calls RefreshToolbarState, which picks the single or
 * multiple layout. The dialog edits DisplayConfig, which that choice reads, and has the toolbars
 * made again when a preference differs. Hooks set during static initialisation give the workspace
 * code both refreshes.
 */
#include "shell/menu_state.h"

#include "engine/analysis.h"
#include "input/input_state.h"
#include "platform/win.h"
#include "scenarios/mix_records.h"
#include "scenarios/profile_records.h"
#include "scenarios/scenario_records.h"
#include "shell/display_config.h"
#include "shell/main_window.h"
#include "shell/toolbars.h"
#include "shell/workspace_file.h"
#include "shell/workspace_state.h"

#include <initializer_list>
#include <utility>

// Nonzero makes each menu refresh retitle item 259 after the index kind in TargetSettings.
std::int16_t IndexMenuRename = 0;
// 1 once the what-if buttons were opened out; RefreshSingleToolbar sets it when a source water
// exists, RunExpandToolbar switches it.
int WhatIfExpanded = 0;
// Optional hook, null by default; it runs last in RefreshMenuState, so it can override what the
// refresh set.
void (*MenuStateAfterRefresh)() = nullptr;

namespace {

// These ids serve both as menu items and as toolbar buttons, so the same number is grayed in the
// menu and hidden on a bar.
constexpr UINT kWhatIfGroup[] = {251, 252, 253, 254, 255, 259, 257, 258};

void Enable(UINT id, bool on) {
    EnableMenuItem(MainMenu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void Enable(std::initializer_list<UINT> ids, bool on) {
    for (UINT id : ids)
        Enable(id, on);
}

void Check(UINT id, bool on) {
    CheckMenuItem(MainMenu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// ModifyMenuA replaces the item's state along with its text: a check or gray not passed in flags
// is lost. Callers therefore retitle first and set the state afterwards. The id goes in twice, to
// find the item and to keep its command.
void Retitle(UINT id, const char* text, UINT flags) {
    ModifyMenuA(MainMenu, id, MF_BYCOMMAND | MF_STRING | flags, id, text);
}

bool SourcePresent() {
    return StoredWaters[WaterSlot::Source].entered != 0;
}
bool WaterOnePresent() {
    return StoredWaters[WaterSlot::WaterOne].entered != 0;
}
bool WaterTwoPresent() {
    return StoredWaters[WaterSlot::WaterTwo].entered != 0;
}

// Unhides and enables a button, asking each state first.
void ShowButton(HWND bar, int id) {
    // A null bar is skipped, so callers need not ask whether that toolbar exists.
    if (!bar)
        return;
    // TB_HIDEBUTTON takes 0 to show and 1 to hide. Asking first spares a button already in the
    // right state a needless change.
    if (SendMessageA(bar, TB_ISBUTTONHIDDEN, id, 0))
        SendMessageA(bar, TB_HIDEBUTTON, id, 0);
    if (!SendMessageA(bar, TB_ISBUTTONENABLED, id, 0))
        SendMessageA(bar, TB_ENABLEBUTTON, id, 1);
}

// The reverse of ShowButton: the hidden button is disabled too, so ShowButton has to undo both
// states.
void HideButton(HWND bar, int id) {
    if (!bar)
        return;
    if (!SendMessageA(bar, TB_ISBUTTONHIDDEN, id, 0))
        SendMessageA(bar, TB_HIDEBUTTON, id, 1);
    if (SendMessageA(bar, TB_ISBUTTONENABLED, id, 0))
        SendMessageA(bar, TB_ENABLEBUTTON, id, 0);
}

void ShowOrHide(HWND bar, int id, bool show) {
    if (show)
        ShowButton(bar, id);
    else
        HideButton(bar, id);
}

void ShowOrHideGroup(HWND bar, bool show) {
    for (UINT id : kWhatIfGroup)
        ShowOrHide(bar, static_cast<int>(id), show);
}

} // namespace

// Works without a menu as well: the toolbars and the hook are still served. Call it after changing
// any record or flag it reads, since nothing here watches them.
int RefreshMenuState() {
    if (MainMenu) {
        const bool mixSource0 = MixSourceStore.present[0] == 1;
        const bool anyWater = SourceEntered != 0 || WaterOnePresent() || WaterTwoPresent() ||
                              MixResultPresent != 0 || mixSource0;
        Enable({223, 224}, anyWater);
        if (WorkspaceFileCurrent)
            Enable({223, 224}, true);
        else
            Enable(223, false);
        Check(344, MixSourceStore.present[0] != 0);
        // The mix needs three sources; with fewer it is grayed.
        Enable(345, MixSourceStore.lastSourceIndex > 1);
        // The index counts from 0, so three sources give 2 and enable the item, while two give 1
        // and gray it.
        if (MixSourceStore.lastSourceIndex <= 1)
            Check(345, false);
        Check(345, MixResultPresent > 0);
        Check(333, WaterOnePresent());
        Check(334, WaterTwoPresent());

        const bool both = WaterOnePresent() && WaterTwoPresent();
        if (ComputedFlags.blendTable) {
            Enable(264, true);
            Check(264, true);
            Retitle(355, " &Display Mix", MF_CHECKED);
        } else {
            Retitle(355, " &Mix", MF_UNCHECKED);
            Check(264, false);
            Enable(264, false);
        }
        // Runs after the retitling above, which resets the state of 355; the enabled state set
        // here is the one that stays for all five items.
        if (both) {
            Enable({355, 357, 361, 362, 264}, true);
        } else {
            Check(355, false);
            Enable({355, 357, 361, 362, 264}, false);
        }
        // The first computed grid wins, so at most one of the three items is checked: flags 0, 1,
        // 1 give grid 1 and check only 361. Without both waters the loop never runs, and -1 clears
        // all three.
        int grid = -1;
        for (int k = 0; k < 3 && both; ++k)
            if (ComputedFlags.blendGrid[k]) {
                grid = k;
                break;
            }
        Check(357, grid == 0);
        Check(361, grid == 1);
        Check(362, grid == 2);

        if (OnePageSummaryFlag) {
            if (ComputedFlags.phProfile)
                Check(4305, true);
            if (ComputedFlags.tempProfile)
                Check(4306, true);
        } else {
            Check(4305, false);
            Check(4306, false);
        }
        if (IndexMenuRename) {
            static const char* const kIndexTitles[] = {" &at Langelier Index Target",
                                                       " &at Ryznar Index Target",
                                                       " &at Calcite Saturation Target"};
            // A kind of 1 gives the Ryznar title; a kind outside 0 to 2 keeps the present one. The
            // gray passed here is provisional: the source water decides it further down, and the
            // check of 259 is set again after that.
            const int kind = TargetSettings.IndexKind;
            if (kind >= 0 && kind <= 2)
                Retitle(259, kIndexTitles[kind], MF_GRAYED);
        }
        // Overrides what the first pass did to 224: any one stored water, mix result or first mix
        // source is enough, whether or not a workspace file is current.
        Enable(224, SourcePresent() || WaterOnePresent() || WaterTwoPresent() ||
                        MixResultPresent != 0 || mixSource0);

        Check(235, AlkPhCurvePresent != 0);
        const bool source = SourcePresent();
        Check(232, source);
        // The source water sets the base state, then the profiles refine it: 271 stays enabled if
        // either profile is computed, even without a source, so this line must come before those
        // tests.
        Enable({251, 252, 253, 254, 255, 271, 257, 258, 259, 4305, 4306}, source);

        const bool temp = ComputedFlags.tempProfile != 0;
        if (temp)
            Enable({271, 273}, true);
        else
            Enable(273, false);
        Check(251, temp);
        Check(252, temp);
        const bool ph = ComputedFlags.phProfile != 0;
        if (ph)
            Enable({271, 274}, true);
        else
            Enable(274, false);
        Check(253, ph);
        Check(254, ph);
        Enable(275, ComputedFlags.phTarget != 0);
        Check(257, ComputedFlags.phTarget != 0);
        Enable(277, ComputedFlags.dicTarget != 0);
        Check(258, ComputedFlags.dicTarget != 0);
        Enable(278, ComputedFlags.indexTarget != 0);
        Check(259, ComputedFlags.indexTarget != 0);
        Check(235, AlkPhCurvePresent != 0);
        Check(255, ComputedFlags.waterGrid != 0);
    }
    RefreshToolbarState();
    if (MenuStateAfterRefresh)
        MenuStateAfterRefresh();
    return 0;
}

// Layout 1 is the single toolbar; any other value, such as the 3 the options dialog stores, means
// several.
void RefreshToolbarState() {
    if (DisplayConfig.ToolbarLayout == 1)
        RefreshSingleToolbar();
    else
        RefreshMultiToolbars();
}

int RefreshSingleToolbar() {
    ShowOrHide(MainToolbar, 223, WorkspaceFileCurrent != 0);
    const bool source = SourcePresent();
    if (source) {
        for (int id : {232, 242, 256})
            ShowButton(MainToolbar, id);
        // A source water opens the group out once and records it, so a collapsed state does not
        // outlast the next refresh.
        if (!WhatIfExpanded) {
            ShowWhatIfButtons();
            WhatIfExpanded = 1;
        }
        if (MainToolbar)
            SendMessageA(MainToolbar, TB_CHANGEBITMAP, 559, 24);
    }
    ShowOrHide(MainToolbar, 224, source);
    ShowButton(MainToolbar, 280);
    ShowButton(MainToolbar, 281);
    // Without a source the group is hidden here whatever WhatIfExpanded says.
    ShowOrHideGroup(MainToolbar, source);
    return 0;
}

// In this layout the what-if group sits on its own toolbar, and the main one keeps only the
// general buttons.
int RefreshMultiToolbars() {
    ShowOrHide(MainToolbar, 224, SourcePresent());
    ShowOrHide(MainToolbar, 223, WorkspaceFileCurrent != 0);
    ShowButton(MainToolbar, 280);
    ShowOrHideGroup(WhatIfToolbar, SourcePresent());
    return 0;
}

// Leaves WhatIfExpanded to the caller. The group itself still depends on the source water: without
// one, this call hides it.
int ShowWhatIfButtons() {
    ShowButton(MainToolbar, 232);
    ShowButton(MainToolbar, 256);
    ShowOrHideGroup(MainToolbar, SourcePresent());
    return 0;
}

// Hides without asking for a source water; RunExpandToolbar makes that test first. Button 232 is
// left as it is.
int HideWhatIfButtons() {
    HideButton(MainToolbar, 256);
    for (UINT id : kWhatIfGroup)
        HideButton(MainToolbar, static_cast<int>(id));
    return 0;
}

namespace {

constexpr DWORD kGroupBox = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kCheckBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// Item order matters: WS_GROUP on the first box starts the radio group and the second box ends it,
// so the automatic radio buttons clear only one another. The width of 188 is the second box's
// right edge, 96 + 85 = 181, plus a margin of 7.
constexpr DialogItemTemplate kToolbarOptionsItems[] = {
    {"BUTTON", "Icon Size", -1, 7, 7, 82, 62, kGroupBox},
    {"BUTTON", "Large Icons", kToolbarLargeIcons, 14, 19, 70, 10, kRadio},
    {"BUTTON", "Medium Icons", kToolbarMediumIcons, 14, 31, 70, 10, kRadio},
    {"BUTTON", "Small Icons", kToolbarSmallIcons, 14, 43, 70, 10, kRadio},
    {"BUTTON", "Tiny Icons", kToolbarTinyIcons, 14, 55, 70, 10, kRadio},
    {"BUTTON", "Other Options", -1, 96, 7, 85, 62, kGroupBox},
    {"BUTTON", "Show Icon Labels", kToolbarShowLabels, 103, 19, 74, 10, kCheckBox},
    {"BUTTON", "Show Toolbars", kToolbarShow, 103, 31, 74, 10, kCheckBox},
    {"BUTTON", "Single Toolbar", kToolbarSingle, 103, 43, 74, 10, kCheckBox},
    {"BUTTON", "OK", IDOK, 38, 75, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 100, 75, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate kToolbarOptions = {kDialogToolbarOptions,
                                        "Toolbar Options",
                                        8,
                                        "MS Sans Serif",
                                        40,
                                        40,
                                        188,
                                        95,
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        kToolbarOptionsItems};

// The four toolbar preferences as the dialog found them.
struct ToolbarPreferences {
    // 64, 48, 32 or 24; 0 to 3 from older files; or -1 when no size was checked.
    std::int32_t iconSize;
    std::int32_t showToolbars;
    std::int32_t showLabels;
    std::int32_t layout;
    bool operator==(const ToolbarPreferences&) const = default;
};
// Filled when the dialog opens; Cancel restores from it and the closing step compares against it.
ToolbarPreferences PreferencesAtOpen{};

// The values must follow the struct's field order: all four fields have one type, so a swapped
// pair would still compile.
ToolbarPreferences CurrentPreferences() {
    return {DisplayConfig.ToolbarIconSize, DisplayConfig.ShowToolbars, DisplayConfig.ShowIconLabels,
            DisplayConfig.ToolbarLayout};
}

void OpenToolbarOptionsDialog(HWND dialog) {
    PreferencesAtOpen = CurrentPreferences();
    // Older files keep the sizes as 0 to 3.
    const std::int32_t size = DisplayConfig.ToolbarIconSize;
    CheckDlgButton(dialog, kToolbarLargeIcons, size == 64 || size == 0);
    CheckDlgButton(dialog, kToolbarMediumIcons, size == 48 || size == 1);
    CheckDlgButton(dialog, kToolbarSmallIcons, size == 32 || size == 2);
    CheckDlgButton(dialog, kToolbarTinyIcons, size == 24 || size == 3);
    CheckDlgButton(dialog, kToolbarSingle, DisplayConfig.ToolbarLayout == 1);
    CheckDlgButton(dialog, kToolbarShow, DisplayConfig.ShowToolbars != 0);
    CheckDlgButton(dialog, kToolbarShowLabels, DisplayConfig.ShowIconLabels != 0);
}

void ReadToolbarOptions(HWND dialog) {
    std::int32_t size = -1; // none checked: the toolbar code takes it as the large size
    const std::pair<int, std::int32_t> sizes[] = {{kToolbarLargeIcons, 64},
                                                  {kToolbarMediumIcons, 48},
                                                  {kToolbarSmallIcons, 32},
                                                  {kToolbarTinyIcons, 24}};
    for (const auto& [id, pixels] : sizes)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
            size = pixels;
            break;
        }
    DisplayConfig.ToolbarIconSize = size;
    DisplayConfig.ShowIconLabels = IsDlgButtonChecked(dialog, kToolbarShowLabels) == BST_CHECKED;
    DisplayConfig.ShowToolbars = IsDlgButtonChecked(dialog, kToolbarShow) == BST_CHECKED;
    // Stored as 1 or 3, not as a plain yes or no, because RefreshToolbarState tests for 1.
    DisplayConfig.ToolbarLayout = IsDlgButtonChecked(dialog, kToolbarSingle) == BST_CHECKED ? 1 : 3;
}

// The preferences changed: the toolbars are made again, or left away when they are not shown.
void RebuildToolbars() {
    // The old bars go first, so none is left beside its replacement. The new buttons get their
    // state from RefreshToolbarState, which RunToolbarOptions calls once the dialog has closed.
    if (MainToolbar)
        DestroyMainToolbar(nullptr);
    if (WhatIfToolbar)
        DestroyWhatIfToolbar(nullptr);
    if (DisplayConfig.ShowToolbars) {
        CreateMainToolbar(MainWindow);
        CreateWhatIfToolbar(MainWindow);
    }
}

} // namespace

INT_PTR CALLBACK ToolbarOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OpenToolbarOptionsDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ReadToolbarOptions(dialog);
            // Written whole even without a change; the choice stays for this run either way.
            if (!WriteDisplayConfig())
                MessageBoxA(dialog,
                            "The toolbar options could not be saved in ZEPO.CNF. They are in "
                            "effect for this session only.",
                            "WARNING", MB_OK | MB_ICONINFORMATION);
            break;
        case IDCANCEL:
            // After this the comparison below finds no difference, so Cancel leaves the toolbars
            // standing.
            DisplayConfig.ToolbarIconSize = PreferencesAtOpen.iconSize;
            DisplayConfig.ShowToolbars = PreferencesAtOpen.showToolbars;
            DisplayConfig.ShowIconLabels = PreferencesAtOpen.showLabels;
            DisplayConfig.ToolbarLayout = PreferencesAtOpen.layout;
            break;
        default:
            return FALSE;
        }
        // Compares stored values, not what the user sees: a size of 0 shows as Large and is read
        // back as 64, so a plain OK rebuilds the toolbars.
        if (!(CurrentPreferences() == PreferencesAtOpen))
            RebuildToolbars();
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

int OpenToolbarOptions(HWND owner) {
    static bool registered = false;
    // The template must be registered before DialogBoxParamA asks for it by id; the flag keeps
    // later openings from registering it again.
    if (!registered) {
        RegisterDialogTemplate(kToolbarOptions);
        registered = true;
    }
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogToolbarOptions), owner, ToolbarOptionsProc,
                    0);
    return 0;
}

namespace {
// The constant exists for its initialiser: the comma expression assigns both hooks during static
// initialisation and yields true. The lambda drops the int that RefreshMenuState returns.
const bool kHooksInstalled = (
    WorkspaceRefreshMenuState = [] { RefreshMenuState(); },
    WorkspaceRefreshToolbarState = RefreshToolbarState, true);
}
