#include "state/install_hooks.h"

#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "graphs/graph_window_common.h"
#include "graphs/report_graph.h"
#include "input/alk_ph_dialog.h"
#include "input/analysis_clipboard.h"
#include "input/mix_input.h"
#include "input/regression.h"
#include "pages/mix_pages.h"
#include "pages/one_page_window.h"
#include "pages/profile_page_commands.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "printing/mix_reports.h"
#include "printing/one_page_report.h"
#include "printing/spec_page.h"
#include "printing/spec_sheet.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/range_dialogs.h"
#include "scenarios/recalc_water.h"
#include "scenarios/spec_dialogs.h"
#include "scenarios/target_drivers.h"
#include "scenarios/what_if_dialog.h"
#include "shell/main_commands.h"
#include "shell/window_classes.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "ui/menu_state.h"
#include "workspace/save_question.h"
#include "workspace/workspace_commands.h"

#include <cstdint>

namespace {

// The windows a product or metallurgy choice repaints that the page registry does not hold.
HWND OpenSelectionWindow(SelectionWindow which) {
    switch (which) {
    case SelectionWindow::OnePageSummary:
        return OpenOnePageSummary();
    case SelectionWindow::Graph2D:
        return Open2DGraph();
    case SelectionWindow::MixedWaterChemistry:
        return OpenMixedWaterPage(true);
    case SelectionWindow::MixedWaterIndicators:
        return OpenMixedWaterPage(false);
    case SelectionWindow::Graph3D:
        return Open3DGraph();
    }
    return nullptr;
}

// Whether a window shows the profile of the kind (1 temperature, 2 pH): its chemistry or
// indicators page, the one-page summary of it, or the 2D graph, which draws the profile ProfileKind
// names.
bool ProfileShown(int kind) {
    const bool ph = kind == 2;
    return PageOfRole(ph ? PageRole::PhChemistry : PageRole::TempChemistry) != nullptr ||
           PageOfRole(ph ? PageRole::PhIndicators : PageRole::TempIndicators) != nullptr ||
           OnePageSummaryProfile() == kind || (Open2DGraph() != nullptr && ProfileKind == kind);
}

// Whether a window shows the results of a blend, mix or grid box: the blend's chemistry or
// indicators page, or the 2D graph when it draws the blend; the mixed water's chemistry or
// indicators page; the 3D graph when it draws the blend grid of the box's kind. The dialogs that
// edit what these results are computed from (the mixing-zone dialog, Select Parameters, the
// multi-mix input) show none of their values, and the multi-mix sources' pages show the sources.
bool MixResultShown(MixBoxOf which) {
    switch (which) {
    case MixBoxOf::Blend:
        return PageOfRole(PageRole::BlendChemistry) != nullptr ||
               PageOfRole(PageRole::BlendIndicators) != nullptr ||
               (Open2DGraph() != nullptr && ProfileKind == 3);
    case MixBoxOf::MultiMix:
        return PageOfRole(PageRole::MixedChemistry) != nullptr ||
               PageOfRole(PageRole::MixedIndicators) != nullptr;
    case MixBoxOf::BlendGridPhTemperature:
    case MixBoxOf::BlendGridPercentTemperature:
    case MixBoxOf::BlendGridPhPercent:
        return Open3DGraph() != nullptr && GridFamily != 0 && BlendGridKind >= 0 &&
               BlendGridKind <= 2 && BlendGridBoxOf(BlendGridKind) == which;
    }
    return false;
}

} // namespace

void InstallHooks() {
    // The shell's start-up steps, which WinMain runs.
    ShellStart = {RegisterWindowClasses, CreateMainWindow};
    // Commands whose handler is not built stay grayed whatever the menu state would allow.
    MenuStateAfterRefresh = GrayCommandsWithoutHandler;

    // A committed product or metallurgy choice reruns the calculations whose results it changes
    // and repaints the windows that show them.
    SelectionHooks.recalcWaters = RecalcEnteredWaters;
    SelectionHooks.calcTempProfile = CalcTempProfile;
    SelectionHooks.calcPhProfile = CalcPhProfile;
    SelectionHooks.calcBlend = [](int, HWND owner, TEXTMETRICA) { CalcBlend(owner); };
    SelectionHooks.calcBlendGrid = [](int kind, HWND owner) {
        CalcBlendGrid(static_cast<std::int16_t>(kind), owner);
    };
    SelectionHooks.calcAtTargetPh = [] { CalcAtTargetPh(); };
    SelectionHooks.calcAtTargetDic = [] { CalcAtTargetDic(); };
    SelectionHooks.calcAtTargetIndex = [] { CalcAtTargetIndex(); };
    SelectionHooks.calcMultiMix = [](int, HWND owner) { CalcMultiMix(owner); };
    SelectionHooks.openWindow = OpenSelectionWindow;
    SelectionHooks.graphProductChosen = Mark3DGraphProductChosen;
    SelectionHooks.graphMetalChosen = Mark3DGraphMetalChosen;

    // A profile's box is said only over a window that shows the profile.
    ProfileShownHook = ProfileShown;
    // So is a blend's, a mix's or a blend grid's over a window that shows it.
    MixShownHook = MixResultShown;
    // The calculations open and paint the graph windows; the Change Range dialogs preview them.
    Show3DGraphHook = Show3DGraph;
    RangePreviewHooks = {Render2DGraphBitmap, Render3DGraphBitmap};
    // The plant dialogs' PRINT and COPY.
    SpecOutputHooks = {PrintSystemSpecs, DrawSpecSheet};
    // The multi-mix input and the source activation show their previews on the pages and print
    // a source through the mix reports.
    MixPreviewHooks = {ShowMixPreviewPages, DestroyMixPreviewPages};
    MixSourceHooks = {ShowMixPreviewPages, PrintMixSource};
    // The one-page report draws its profile graph with the graphs' bar panel.
    OnePageGraphHook = [](HDC dc, HWND window, int x1, int y1, int x2, int y2) {
        Draw2DReportGraph(dc, window, x1, y1, x2, y2);
    };
    // The graph windows copy a point's water to the analysis clipboard.
    GraphCopyAnalysis = CopyAnalysis;
    // The regression reports a failed allocation through this message.
    RegressionMemoryError = ShowMemoryError;
    // The profile pages' Change Range opens the what-if dialog.
    ProfileRangeDialog = [](HWND owner, int templateNumber) { ShowTemper(owner, templateNumber); };
    // An older workspace's waters are recalculated when it is read.
    RecalcWaterAfterOpen = RecalcStoredWater;
    // Quitting with changed data saves the workspace when the user says so.
    SaveWorkspaceForQuit = SaveForQuit;
}
