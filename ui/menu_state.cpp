/*
 * Brings the main menu and the toolbars into line with the program's state: the waters entered,
 * the results computed and the workspace file. RefreshMenuState reads those shared flags and sets
 * the items by command id, then refreshes the toolbars and last calls the hook. Several items are
 * set more than once on the way, and the last call for an item wins, so the order of the steps
 * matters. ToolbarLayout decides whether the what-if buttons sit on the main toolbar or on one of
 * their own.
 */
#include "ui/menu_state.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "platform/win.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"

#include <initializer_list>
#include <utility>

// Nonzero lets RefreshMenuState retitle item 259 after the kind of index target.
std::int16_t IndexMenuRename = 0;
// Set to 1 when RefreshSingleToolbar first finds a source water, so ShowWhatIfButtons is not
// called from there again while it stays set.
int WhatIfExpanded = 0;

const StartValues kStartValues(RecordGroup::Program, IndexMenuRename, WhatIfExpanded);

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
void (*MenuStateAfterRefresh)() = nullptr;

namespace {

// The buttons that appear and vanish together with the source water. RefreshMenuState enables the
// same commands by a list of its own, so a new command belongs in both.
constexpr UINT kWhatIfGroup[] = {kCmdVaryTemperature, kCmdGraphTemperature, kCmdVaryPh,
                                 kCmdGraphPh,         kCmd3DProfile,        kCmdIndexTarget,
                                 kCmdPhTarget,        kCmdDicTarget};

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

// ModifyMenuA replaces the item's state along with its text: without MF_GRAYED in flags it comes
// out enabled, without MF_CHECKED unchecked. Enable and Check calls for the same item must
// therefore come after this one.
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
    // A null bar is skipped, so callers need not test whether the toolbar exists.
    if (!bar)
        return;
    // TB_HIDEBUTTON with 0 shows the button; with 1 it hides it.
    if (SendMessageA(bar, TB_ISBUTTONHIDDEN, id, 0))
        SendMessageA(bar, TB_HIDEBUTTON, id, 0);
    if (!SendMessageA(bar, TB_ISBUTTONENABLED, id, 0))
        SendMessageA(bar, TB_ENABLEBUTTON, id, 1);
}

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

// Without a main menu only the menu part is skipped; the toolbars and the hook still get their
// turn. Returns 0.
int RefreshMenuState() {
    if (MainMenu) {
        const bool mixSource0 = MixSourceStore.present[0] == 1;
        const bool anyWater = SourceEntered != 0 || WaterOnePresent() || WaterTwoPresent() ||
                              MixResultPresent != 0 || mixSource0;
        Enable({223, 224}, anyWater);
        // Item 223 follows WorkspaceFileCurrent alone from here on, whatever waters are entered;
        // 224 is decided again further down.
        if (WorkspaceFileCurrent)
            Enable({223, 224}, true);
        else
            Enable(223, false);
        Check(344, MixSourceStore.present[0] != 0);
        // The mix needs two sources, as the command does; with one it is grayed.
        Enable(345, MixSourceStore.lastSourceIndex >= 1);
        if (MixSourceStore.lastSourceIndex < 1)
            Check(345, false);
        Check(345, MixResultPresent > 0);
        Check(333, WaterOnePresent());
        Check(334, WaterTwoPresent());

        const bool both = WaterOnePresent() && WaterTwoPresent();
        if (ComputedFlags.blendTable) {
            Enable(264, true);
            Check(264, true);
            Retitle(355, " D&isplay Mix", MF_CHECKED);
        } else {
            Retitle(355, " M&ix", MF_UNCHECKED);
            Check(264, false);
            Enable(264, false);
        }
        // Sets the enabled state of all five items anew, so in the end it depends only on both
        // waters being entered. The title of 355 and the check mark of 264 carry over from the
        // blend table step.
        if (both) {
            Enable({355, 357, 361, 362, 264}, true);
        } else {
            Check(355, false);
            Enable({355, 357, 361, 362, 264}, false);
        }
        // The first grid flag set wins, so at most one of the three items is checked: flags 0, 1,
        // 1 give grid 1 and check 361 only. With a water absent the loop does not run, and -1
        // clears all three.
        int grid = -1;
        for (int k = 0; k < 3 && both; ++k)
            if (ComputedFlags.blendGrid[k]) {
                grid = k;
                break;
            }
        Check(357, grid == 0);
        Check(361, grid == 1);
        Check(362, grid == 2);

        // While the summary flag is set, marks are only added; both are cleared once it is zero.
        if (OnePageSummaryFlag) {
            if (ComputedFlags.phProfile)
                Check(kCmdOnePagePh, true);
            if (ComputedFlags.tempProfile)
                Check(kCmdOnePageTemperature, true);
        } else {
            Check(kCmdOnePagePh, false);
            Check(kCmdOnePageTemperature, false);
        }
        if (IndexMenuRename) {
            static const char* const kIndexTitles[] = {" at &Langelier Index Target",
                                                       " at R&yznar Index Target",
                                                       " at &Calcite Saturation Target"};
            const int kind = TargetSettings.IndexKind;
            // A kind outside 0 to 2 would read past the titles, so the item then keeps its text.
            // The new title arrives grayed and unchecked; the check mark is set again below.
            if (kind >= 0 && kind <= 2)
                Retitle(259, kIndexTitles[kind], MF_GRAYED);
        }
        Enable(224, SourcePresent() || WaterOnePresent() || WaterTwoPresent() ||
                        MixResultPresent != 0 || mixSource0);

        Check(235, AlkPhCurvePresent != 0);
        const bool source = SourcePresent();
        Check(232, source);
        Enable({kCmdVaryTemperature, kCmdGraphTemperature, kCmdVaryPh, kCmdGraphPh, kCmd3DProfile,
                kCmdPrintSource, kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget, kCmdOnePagePh,
                kCmdOnePageTemperature},
               source);

        const bool temp = ComputedFlags.tempProfile != 0;
        // Item 271 serves both profiles, so neither else branch grays it: doing so for a pH
        // profile not computed would undo what the temperature profile had just enabled.
        if (temp)
            Enable({271, 273}, true);
        else
            Enable(273, false);
        Check(kCmdVaryTemperature, temp);
        Check(kCmdGraphTemperature, temp);
        const bool ph = ComputedFlags.phProfile != 0;
        if (ph)
            Enable({271, 274}, true);
        else
            Enable(274, false);
        Check(kCmdVaryPh, ph);
        Check(kCmdGraphPh, ph);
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
    // The hook runs last and so finds the menu and the toolbars already refreshed.
    if (MenuStateAfterRefresh)
        MenuStateAfterRefresh();
    return 0;
}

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
        // These three are only shown here; without a source water they stay as they are.
        for (int id : {232, 242, 256})
            ShowButton(MainToolbar, id);
        if (!WhatIfExpanded) {
            ShowWhatIfButtons();
            WhatIfExpanded = 1;
        }
        // Sent directly rather than through ShowButton, hence its own test for a null toolbar.
        if (MainToolbar)
            SendMessageA(MainToolbar, TB_CHANGEBITMAP, 559, 24);
    }
    ShowOrHide(MainToolbar, 224, source);
    ShowButton(MainToolbar, 280);
    ShowButton(MainToolbar, 281);
    ShowOrHideGroup(MainToolbar, source);
    return 0;
}

// The what-if group goes to its own toolbar here. Button 224 needs the source water, whereas menu
// item 224 is enabled by any stored water or mix result.
int RefreshMultiToolbars() {
    ShowOrHide(MainToolbar, 224, SourcePresent());
    ShowOrHide(MainToolbar, 223, WorkspaceFileCurrent != 0);
    ShowButton(MainToolbar, 280);
    ShowOrHideGroup(WhatIfToolbar, SourcePresent());
    return 0;
}

// Shows 232 and 256 unconditionally, but the group only with a source water; without one the group
// is hidden.
int ShowWhatIfButtons() {
    ShowButton(MainToolbar, 232);
    ShowButton(MainToolbar, 256);
    ShowOrHideGroup(MainToolbar, SourcePresent());
    return 0;
}

// Leaves 232 and WhatIfExpanded alone. The next RefreshSingleToolbar with a source water shows the
// hidden buttons again.
int HideWhatIfButtons() {
    HideButton(MainToolbar, 256);
    for (UINT id : kWhatIfGroup)
        HideButton(MainToolbar, static_cast<int>(id));
    return 0;
}
