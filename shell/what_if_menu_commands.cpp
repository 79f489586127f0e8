// The WHAT-IF menu: the multi-mix, the targets, the scenario parameters, the profiles and their
// one-page summaries and graphs, the 3D profile and the blend.
#include "shell/menu_commands.h"

#include "engine/analysis.h"
#include "graphs/graph_2d_window.h"
#include "input/dates.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/one_page_window.h"
#include "pages/profile_page_commands.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/menus.h"
#include "resources/command_ids.h"
#include "resources/dialog_what_if.h"
#include "scenarios/blend.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/mixing_zone_dialog.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/target_drivers.h"
#include "scenarios/water_grid.h"
#include "scenarios/what_if_dialog.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/menu_state.h"

#include <algorithm>

namespace {

constexpr const char* kMixTwoSources =
    "I'm sorry.  You must enter at least two (2) water analyses to Multi-Mix!";

// The refusal of the source water's what-if commands when no source water was entered (none at
// the start, none after New, none when the form refused the one typed): true after the box.
bool RefusedWithoutSourceWater(HWND window) {
    if (EnteredWater(WaterSlot::Source))
        return false;
    MessageBoxA(window, "You must input a water analysis before performing calculations!",
                "WARNING", MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace

namespace {

// The mix and its pages.
void MixAndOpenPages(HWND window);

} // namespace

// WHAT-IF, Mix: the mix of the sources by their weights, then its four pages as the display
// configuration allows (entries 8 to 11), each a cascade step after the one before; the mix's box
// is said once, over the mixed water's pages.
void RunMix(HWND window) {
    {
        const MixBoxHold hold;
        MixAndOpenPages(window);
    }
    if (PageOfRole(PageRole::MixedChemistry) != nullptr ||
        PageOfRole(PageRole::MixedIndicators) != nullptr)
        SayMixBox(window, MixBoxOf::MultiMix);
}

namespace {

void MixAndOpenPages(HWND window) {
    MixDate = CurrentDateCode();
    if (MixSourceStore.lastSourceIndex < 1) {
        MessageBoxA(window, kMixTwoSources, "WARNING", MB_OK | MB_ICONINFORMATION);
        RepaintMainWindow(window);
        return;
    }
    NormaliseMixWeights();
    if (CalcMultiMix(window) != 1) { // refused or stopped at a warning: no mix to show
        RefreshMenuState();
        RepaintMainWindow(window);
        return;
    }
    MixResultPresent = MixSourceCount() - 1;
    StampMix();
    RefreshMenuState();
    const CellMetrics cell = ReadCellMetrics(window);
    int x = 3 * cell.width;
    int y = 3 * cell.height;
    auto shown = [](int entry) { return DisplayConfig.CoolingTowerWindowFlags[entry]; };
    struct Page {
        int entry;
        HWND (*open)();
        int role, home;
    };
    const Page pages[] = {
        {8, OpenMixSourceChemistryPage, PageRole::MixSourceChemistry,
         PageHomeId::MixSourceChemistry},
        {9, OpenMixSourceIndicatorPage, PageRole::MixSourceIndicators,
         PageHomeId::MixSourceIndicators},
        {11, OpenMixedIndicatorPage, PageRole::MixedIndicators, PageHomeId::MixedIndicators},
    };
    for (const Page& p : pages) {
        if (shown(p.entry) != 0)
            continue;
        if (p.entry != 8)
            NextCascade(cell, x, y);
        if (!OpenMixPage(p.open, p.role, p.home, x, y)) {
            RepaintMainWindow(window);
            return;
        }
    }
    if (shown(11) == 0)
        NextCascade(cell, x, y);
    if (shown(10) != 0) {
        RepaintMainWindow(window);
        return;
    }
    if (!OpenMixPage(OpenMixedChemistryPage, PageRole::MixedChemistry, PageHomeId::MixedChemistry,
                     x, y)) {
        RepaintMainWindow(window);
        return;
    }
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

} // namespace

namespace {

// WHAT-IF, at pH Target, at D.I.C. Target and at the index target: the target's calculation,
// then, when it is computed, its chemistry page 8 cells right of and 5 lines below the screen's
// corner and its indicators page as far again from it. A refused target opens nothing (its box
// said why; the pages of a target computed before stay as they were); an index kind without a
// title opens no page.
void RunTarget(HWND window, int kind) {
    if (RefusedWithoutSourceWater(window))
        return;
    RepaintMainWindow(window);
    const int result = kind == 1   ? CalcAtTargetPh()
                       : kind == 2 ? CalcAtTargetDic()
                                   : CalcAtTargetIndex();
    if (result < 0) {
        if (kind == 2)
            ReportWater = ReportWaterKind::AtPhTarget;
        RefreshMenuState();
        return;
    }
    const std::int16_t computed = kind == 1   ? ComputedFlags.phTarget
                                  : kind == 2 ? ComputedFlags.dicTarget
                                              : ComputedFlags.indexTarget;
    const bool titled =
        kind != 3 || (TargetSettings.IndexKind >= 0 && TargetSettings.IndexKind <= 2);
    if (computed == 1 && titled) {
        ReportWater = static_cast<std::int16_t>(kind);
        OpenOneWaterPages(window, true, true);
    }
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RefreshMenuState();
    RepaintMainWindow(window);
}

} // namespace

void RunPhTarget(HWND window) {
    RunTarget(window, 1);
}

void RunDicTarget(HWND window) {
    RunTarget(window, 2);
}

void RunIndexTarget(HWND window) {
    RunTarget(window, 3);
}

// WHAT-IF, Select Parameters: the scenario dialog over the main window, then the refresh.
void RunWhatIfParameters(HWND window) {
    ShowTemper(window, kDialogWhatIf);
    RefreshMenuState();
    RepaintMainWindow(window);
}

namespace {

// The profile, the source water's pages and the profile's chemistry and indicators pages.
void OpenProfilePages(HWND window, bool ph);

// " Vary &Temperature" and " Vary &pH": the profile and its pages; the profile's box (its points
// not computed as asked) is said once, over its pages.
void RunProfilePages(HWND window, bool ph) {
    if (RefusedWithoutSourceWater(window))
        return;
    {
        const ProfileBoxHold hold;
        OpenProfilePages(window, ph);
    }
    if (PageOfRole(ph ? PageRole::PhIndicators : PageRole::TempIndicators) != nullptr)
        SayProfileBox(window, ph ? 2 : 1);
    SayPendingProfileBoxes(window);
}

// Each page 4 cells right of and 3 lines below the one before, the profile pages kept on the
// screen.
void OpenProfilePages(HWND window, bool ph) {
    ForgetDeclinedProfileRuns();
    if (ph) {
        if (CalcPhProfile(window))
            ComputedFlags.phProfile = 1;
    } else {
        if (CalcTempProfile(window))
            ComputedFlags.tempProfile = 1;
    }
    if (MainMenu != nullptr) {
        const UINT first = ph ? kCmdVaryPh : kCmdVaryTemperature;
        CheckMenuItem(MainMenu, first, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(MainMenu, first + 1, MF_BYCOMMAND | MF_CHECKED); // its graph
    }
    const CellMetrics cell = ReadCellMetrics(window);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    int x = 4 * cell.width;
    int y = 3 * cell.height;
    PageHome[PageHomeId::Chemistry] = {x, y};
    PageHome[PageHomeId::Indicators] = {x + 4 * cell.width, y + 3 * cell.height};
    ReportWater = ReportWaterKind::Source;
    if (OpenWaterChemistryPage() == nullptr || OpenDepositionPage() == nullptr)
        return;
    x += 8 * cell.width;
    y += 6 * cell.height;
    if (y + 45 * cell.height > screen.bottom)
        y = screen.bottom - 45 * cell.height;
    PageHome[ph ? PageHomeId::PhChemistry : PageHomeId::TempChemistry] = {x, y};
    if (OpenProfileChemistryPage(ph) == nullptr)
        return;
    x += 4 * cell.width;
    y += 3 * cell.height;
    if (y + 64 * cell.height > screen.bottom)
        y = screen.bottom - 64 * cell.height;
    if (y < screen.top)
        y = screen.top + 1;
    PageHome[ph ? PageHomeId::PhIndicators : PageHomeId::TempIndicators] = {x, y};
    if (ph)
        RefreshMenuState();
    if (OpenProfileIndicatorPage(ph) == nullptr)
        return;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    RefreshMenuState();
    if (MainMenu != nullptr)
        CheckMenuItem(MainMenu, 255,
                      MF_BYCOMMAND | (ComputedFlags.waterGrid ? MF_CHECKED : MF_UNCHECKED));
    RepaintMainWindow(window);
}

} // namespace

void RunVaryTemperature(HWND window) {
    RunProfilePages(window, false);
}

// " versus pH " and " versus Temperature": the one-page summary of that profile.
void RunOnePagePh(HWND window) {
    RunOnePageSummary(window, 2);
}

void RunOnePageTemperature(HWND window) {
    RunOnePageSummary(window, 1);
}

void RunVaryPh(HWND window) {
    RunProfilePages(window, true);
}

namespace {

// " G&raph vs Temperature" and " Gr&aph vs pH": the profile computed anew, then its 2D graph
// window.
void RunProfileGraph(HWND window, bool ph) {
    // No graph of a water nobody entered (or of the former workspace's profile after New).
    if (RefusedWithoutSourceWater(window))
        return;
    // Always computed anew: the drivers skip a profile whose computed flag is set. A run ended at
    // a pH-control question leaves the flag clear. The profile's box is said once, over the graph.
    ForgetDeclinedProfileRuns();
    {
        const ProfileBoxHold hold;
        if (ph) {
            ComputedFlags.phProfile = 0;
            if (CalcPhProfile(window))
                ComputedFlags.phProfile = 1;
            ProfileKind = 2;
        } else {
            ComputedFlags.tempProfile = 0;
            if (CalcTempProfile(window))
                ComputedFlags.tempProfile = 1;
            ProfileKind = 1;
        }
        Show2DGraph();
    }
    if (HWND graph = Open2DGraph())
        SayProfileBox(graph, ph ? 2 : 1);
    SayPendingProfileBoxes(window);
    RefreshMenuState();
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

} // namespace

void RunTemperatureGraph(HWND window) {
    RunProfileGraph(window, false);
}

void RunPhGraph(HWND window) {
    RunProfileGraph(window, true);
}

// " 3D &Profile": the single-water grid of each chosen graph (computed once while nothing
// changes), shown in the 3D graph window.
void Run3DProfile(HWND window) {
    if (RefusedWithoutSourceWater(window))
        return;
    GridFamily = 0;
    BlendGridKind = -1;
    if (GraphChoice.Count < 1 || GraphSlots[0] < 0) {
        MessageBoxA(window,
                    "I'm sorry, No parameter has been selected for graphing. Please select a "
                    "parameter!",
                    "WARNING", MB_OK);
        ChooseGraphs(window);
        const int count = GraphChoice.Count < 0 ? 0 : std::min<int>(GraphChoice.Count, 4);
        for (int i = 0; i < 4; ++i)
            GraphSlots[i] = i < count ? GraphChoice.Kinds[i] : static_cast<std::int16_t>(-1);
    }
    const int count = GraphChoice.Count < 0 ? 0 : std::min<int>(GraphChoice.Count, 4);
    for (int n = 0; n < count; ++n) {
        const std::int16_t kind = GraphChoice.Kinds[n];
        std::int16_t argument = kind;
        if (kind <= 49) {
            argument = -1;
            for (int e = 0; e < 49 && argument < 0; ++e)
                if (GraphChoiceCodes[e] == kind)
                    argument = static_cast<std::int16_t>(e);
            if (argument < 0)
                continue; // no entry, no grid
        }
        if (!CalcWaterGrid(argument, window))
            break; // aborted at a pH-control warning: the previous grid stays
    }
    RefreshMenuState();
    if (MainMenu != nullptr)
        CheckMenuItem(MainMenu, kCmd3DProfile,
                      MF_BYCOMMAND | (ComputedFlags.waterGrid ? MF_CHECKED : MF_UNCHECKED));
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

namespace {

// The blend and its pages.
void BlendAndOpenPages(HWND window);

} // namespace

// WHAT-IF, Blend: the blend of water one and water two, then its chemistry and indicator pages
// as the display configuration allows (entries 6 and 7), the second one cascade step further; the
// blend's box is said once, over its pages.
void RunBlend(HWND window) {
    {
        const MixBoxHold hold;
        BlendAndOpenPages(window);
    }
    if (PageOfRole(PageRole::BlendChemistry) != nullptr ||
        PageOfRole(PageRole::BlendIndicators) != nullptr)
        SayMixBox(window, MixBoxOf::Blend);
}

namespace {

void BlendAndOpenPages(HWND window) {
    if (!EnteredWater(WaterSlot::WaterOne) || !EnteredWater(WaterSlot::WaterTwo)) {
        MessageBoxA(window,
                    "You must input a Water One and a Water Two analysis before performing "
                    "calculations!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        RepaintMainWindow(window);
        return;
    }
    CalcBlend(window);
    RefreshMenuState();
    if (ComputedFlags.blendTable == 1) {
        const CellMetrics cell = ReadCellMetrics(window);
        RECT screen{};
        GetWindowRect(GetDesktopWindow(), &screen);
        int x = 4 * cell.width;
        int y = 3 * cell.height;
        if (y + 48 * cell.height > screen.bottom)
            y = screen.bottom - 48 * cell.height;
        if (DisplayConfig.CoolingTowerWindowFlags[6] == 0) {
            PageHome[PageHomeId::Chemistry] = {x, y};
            if (OpenBlendChemistryPage() == nullptr) {
                RepaintMainWindow(window);
                return;
            }
            x += 4 * cell.width;
            y += 3 * cell.height;
            if (y + 58 * cell.height > screen.bottom)
                y = screen.bottom - 58 * cell.height;
            if (y < screen.top)
                y = screen.top + 1;
        }
        if (DisplayConfig.CoolingTowerWindowFlags[7] != 0) {
            RepaintMainWindow(window);
            return;
        }
        PageHome[PageHomeId::Indicators] = {x, y};
        OpenBlendIndicatorPage();
    }
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

} // namespace

// WHAT-IF, Select Blending Parameters: the mixing-zone dialog.
void RunBlendParameters(HWND window) {
    OpenMixingZoneDialog(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}
