// The steps that the handlers of several menus share: the main window's repaint, the pages of one
// water, the views of a changed water and the multi-mix pages' cascade.
#include "shell/menu_commands.h"

#include "engine/analysis.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "pages/deposition_page.h"
#include "pages/one_page_window.h"
#include "pages/profile_page_commands.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "resources/command_ids.h"
#include "scenarios/blend.h"
#include "scenarios/profiles.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "ui/page_repaint.h"

void RepaintMainWindow(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Places the chemistry page 8 cells right of and 5 lines below the screen's corner and the
// indicators page as far again from it, then opens the pages of the water ReportWater names.
// The indicators page is left out when `indicators` is false. False when a page could not be
// created.
bool OpenOneWaterPages(HWND window, bool chemistry, bool indicators) {
    const CellMetrics cell = ReadCellMetrics(window);
    PageHome[PageHomeId::Chemistry] = {8 * cell.width, 5 * cell.height};
    PageHome[PageHomeId::Indicators] = {16 * cell.width, 10 * cell.height};
    if (chemistry && OpenWaterChemistryPage() == nullptr)
        return false;
    if (indicators && OpenDepositionPage() == nullptr)
        return false;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    return true;
}

namespace {

// The pages, the one-page summary and the 2D graph that show a profile (1 temperature, 2 pH) are
// computed anew or closed. `graphKind` is the profile the 2D graph shows: the ProfileKind from
// before the refresh, which every profile run sets.
void RefreshProfileViews(HWND window, int kind, int graphKind) {
    const bool ph = kind == 2;
    const int chemistry = ph ? PageRole::PhChemistry : PageRole::TempChemistry;
    const int indicators = ph ? PageRole::PhIndicators : PageRole::TempIndicators;
    HWND onePage = OnePageSummaryProfile() == kind ? OpenOnePageSummary() : nullptr;
    HWND graph = graphKind == kind ? Open2DGraph() : nullptr;
    const bool shown = PageOfRole(chemistry) != nullptr || PageOfRole(indicators) != nullptr ||
                       onePage != nullptr || graph != nullptr;
    std::int16_t& computed = ph ? ComputedFlags.phProfile : ComputedFlags.tempProfile;
    if (!shown || computed == 1)
        return;
    if (EnteredWater(WaterSlot::Source) && (ph ? CalcPhProfile(window) : CalcTempProfile(window)))
        computed = 1;
    if (computed == 1) {
        RepaintPage(graph, TRUE, true);
        return;
    }
    // The user ended the run at a pH-control question: nothing shows the old profile.
    CloseResultPageRoles({chemistry, indicators});
    if (onePage != nullptr && IsWindow(onePage))
        SendMessageA(onePage, WM_COMMAND, PageCommand::CmdClose, 0);
    if (graph != nullptr && IsWindow(graph))
        SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
}

// The open 3D graph after its grid was computed anew: painted now, since its paint draws the grid
// as it stands and nothing else asks it to; closed when the grid could not be computed.
void RepaintOrCloseGrid(HWND grid, bool computed) {
    if (!IsWindow(grid))
        return;
    if (computed)
        RepaintPage(grid, TRUE, true);
    else
        SendMessageA(grid, WM_COMMAND, PageCommand::CmdClose, 0);
}

} // namespace

// A water changed through its form while windows computed from it stay open. The form clears
// the computed flags of what depends on the water, but a target page, the one-page summary and
// the graphs do not compute at their paint: they went on showing the old water's results under
// the new water's head, and the profile pages, which do, computed the profiles in the order they
// happened to paint, leaving the one-page summary on the other profile. Each open view is
// computed for the new water now; a view whose result cannot be computed is closed. The one-page
// summary keeps the profile it shows; the 2D graph draws the one ProfileKind names, which every
// profile run sets: it is put back afterwards, or computing the other profile's pages would
// switch the graph to it.
// `replaced` is false when the form entered the first water of a workspace: target pages still
// open then were left from a workspace that is gone (New and Open close them; this guards any
// left), with targets chosen for its water, and are closed rather than computed (a D.I.C. target
// refused for the new water would put up a box nobody asked for).
void RefreshViewsOfChangedWater(HWND window, int slot, bool replaced) {
    HWND grid = Open3DGraph();
    if (slot == WaterSlot::Source) {
        const std::int16_t shown = ProfileKind;
        const int last = shown == 1 ? 1 : 2;
        RefreshProfileViews(window, 3 - last, shown);
        RefreshProfileViews(window, last, shown);
        ProfileKind = shown;
        RecomputeOpenTargetPages(replaced);
        if (grid != nullptr && GridFamily == 0 && ComputedFlags.waterGrid == 0) {
            if (EnteredWater(WaterSlot::Source))
                RecomputeShownGrid(grid);
            RepaintOrCloseGrid(grid, ComputedFlags.waterGrid == 1);
        }
    } else {
        const bool blendShown = PageOfRole(PageRole::BlendChemistry) != nullptr ||
                                PageOfRole(PageRole::BlendIndicators) != nullptr ||
                                (ProfileKind == 3 && Open2DGraph() != nullptr);
        if (blendShown && ComputedFlags.blendTable == 0) {
            if (EnteredWater(WaterSlot::WaterOne) && EnteredWater(WaterSlot::WaterTwo))
                CalcBlend(window);
            if (ComputedFlags.blendTable != 1) {
                CloseResultPageRoles({PageRole::BlendChemistry, PageRole::BlendIndicators});
                if (HWND graph = ProfileKind == 3 ? Open2DGraph() : nullptr)
                    SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
            }
            RepaintBlendPages();
            RepaintPage(Open2DGraph(), TRUE, true);
        }
        const int kind = BlendGridKind < 0 || BlendGridKind > 2 ? 0 : BlendGridKind;
        if (grid != nullptr && GridFamily != 0 && ComputedFlags.blendGrid[kind] == 0) {
            RecomputeShownGrid(grid);
            RepaintOrCloseGrid(grid, ComputedFlags.blendGrid[kind] == 1);
        }
    }
    RepaintOpenResultPages();
    if (HWND onePage = OpenOnePageSummary()) {
        InvalidateRect(onePage, nullptr, FALSE);
        UpdateWindow(onePage);
    }
}

// Opens a multi-mix page with the mixed water active while it is created, at (x, y) when it is
// not open yet. False when it could not be created.
bool OpenMixPage(HWND (*open)(), int role, int home, int x, int y) {
    if (!OpenPageRegistry[role].open)
        PageHome[home] = {x, y};
    const std::int16_t slot = ActiveWaterSlot;
    ActiveWaterSlot = WaterSlot::Mixed;
    HWND page = open();
    ActiveWaterSlot = slot;
    return page != nullptr;
}

// One cascade step: 4 cells right and 3 lines down, never above the screen's top.
void NextCascade(const CellMetrics& cell, int& x, int& y) {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    x += 4 * cell.width;
    y += 3 * cell.height;
    if (y < screen.top)
        y = screen.top + 1;
}

// The mixed water's head: no sample number, the mix's date, the time of the mix when it has none.
void StampMix() {
    WaterAnalysis& mix = MixResult.water;
    mix.sampleNumber = 0;
    mix.reportDate = mix.sampleDate = MixDate;
    if (mix.sampleTime == 0) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        mix.sampleTime = static_cast<std::int16_t>(now.wHour * 100 + now.wMinute);
    }
}
