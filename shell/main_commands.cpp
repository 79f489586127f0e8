// The table of main command handlers.
#include "shell/main_commands.h"

#include "engine/units.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "input/alk_ph_dialog.h"
#include "input/constant_values.h"
#include "input/dates.h"
#include "input/mix_input.h"
#include "input/units_dialog.h"
#include "input/water_form.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/one_page_window.h"
#include "pages/profile_page_commands.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "printing/print_mode.h"
#include "products/product_selection.h"
#include "scenarios/graph_chooser.h"
#include "state/graph_settings.h"
#include "state/report_water.h"
#include "state/selection_records.h"

#include "resources/command_ids.h"
#include "resources/dialog_water_form.h"
#include "resources/dialog_what_if.h"
#include "resources/main_menu.h"
#include "resources/resource_ids.h"
#include "scenarios/blend.h"
#include "scenarios/mixing_zone_dialog.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/spec_dialogs.h"
#include "scenarios/target_drivers.h"
#include "scenarios/water_grid.h"
#include "scenarios/what_if_dialog.h"
#include "shell/about_box.h"
#include "shell/blend_graph_commands.h"
#include "shell/main_window.h"
#include "shell/preference_toggles.h"
#include "shell/printout_size.h"
#include "shell/report_commands.h"
#include "shell/selection_dialogs.h"
#include "shell/shutdown.h"
#include "shell/toolbar_options.h"
#include "shell/toolbars.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/menu_state.h"
#include "workspace/work_file_browser.h"
#include "workspace/workspace_commands.h"

#include <algorithm>
#include <cstring>

namespace {

void RunAbout(HWND window) {
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogAbout), window, About, 0);
}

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

// The form and the recalculation of water one, water two or a multi-mix source work in the records
// the source water's pages, profiles and targets compute from: they get the source water's back,
// and the source water becomes the active water again.
void GiveBackSourceState() {
    if (!SourceStateKept())
        return;
    RestoreSourceState();
    ActiveWaterSlot = WaterSlot::Source;
}

// The 3D graph window when it is the graph window that is open, else null.
HWND Open3DGraph() {
    if (!GraphWindowSlot.open || GraphWindowSlot.window == nullptr)
        return nullptr;
    char name[64] = "";
    GetClassNameA(GraphWindowSlot.window, name, sizeof name);
    return std::strcmp(name, "gxGraphWindow") == 0 ? GraphWindowSlot.window : nullptr;
}

// The pages, the one-page summary and the 2D graph that show a profile (1 temperature, 2 pH) are
// computed anew or closed.
void RefreshProfileViews(HWND window, int kind) {
    const bool ph = kind == 2;
    const int chemistry = ph ? PageRole::PhChemistry : PageRole::TempChemistry;
    const int indicators = ph ? PageRole::PhIndicators : PageRole::TempIndicators;
    HWND onePage = ProfileKind == kind ? OpenOnePageSummary() : nullptr;
    HWND graph = ProfileKind == kind ? Open2DGraph() : nullptr;
    const bool shown = PageOfRole(chemistry) != nullptr || PageOfRole(indicators) != nullptr ||
                       onePage != nullptr || graph != nullptr;
    std::int16_t& computed = ph ? ComputedFlags.phProfile : ComputedFlags.tempProfile;
    if (!shown || computed == 1)
        return;
    if (SourceEntered && (ph ? CalcPhProfile(window) : CalcTempProfile(window)))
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

// A water changed through its form while windows computed from it stay open. The form clears
// the computed flags of what depends on the water, but a target page, the one-page summary and
// the graphs do not compute at their paint: they went on showing the old water's results under
// the new water's head, and the profile pages, which do, computed the profiles in the order they
// happened to paint, leaving the one-page summary on the other profile. Each open view is
// computed for the new water now (the profile that ProfileKind names last, so that it keeps
// naming it); a view whose result cannot be computed is closed. `replaced` is false when the form
// entered the first water of a workspace: target pages still open then were left from a workspace
// that is gone (New and Open close them; this guards any left), with targets chosen for its water, and are closed rather
// than computed (a D.I.C. target refused for the new water would put up a box nobody asked for).
void RefreshViewsOfChangedWater(HWND window, int slot, bool replaced = true) {
    HWND grid = Open3DGraph();
    if (slot == WaterSlot::Source) {
        const int last = ProfileKind == 1 ? 1 : 2;
        RefreshProfileViews(window, 3 - last);
        RefreshProfileViews(window, last);
        RecomputeOpenTargetPages(replaced);
        if (grid != nullptr && GridFamily == 0 && ComputedFlags.waterGrid == 0) {
            if (SourceEntered)
                RecomputeShownGrid(grid);
            if (ComputedFlags.waterGrid != 1 && IsWindow(grid))
                SendMessageA(grid, WM_COMMAND, PageCommand::CmdClose, 0);
        }
    } else {
        const bool blendShown = PageOfRole(PageRole::BlendChemistry) != nullptr ||
                                PageOfRole(PageRole::BlendIndicators) != nullptr ||
                                (ProfileKind == 3 && Open2DGraph() != nullptr);
        if (blendShown && ComputedFlags.blendTable == 0) {
            if (StoredWaters[WaterSlot::WaterOne].entered &&
                StoredWaters[WaterSlot::WaterTwo].entered)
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
            if (ComputedFlags.blendGrid[kind] != 1 && IsWindow(grid))
                SendMessageA(grid, WM_COMMAND, PageCommand::CmdClose, 0);
        }
    }
    RepaintOpenResultPages();
    if (HWND onePage = OpenOnePageSummary()) {
        InvalidateRect(onePage, nullptr, FALSE);
        UpdateWindow(onePage);
    }
}

// INPUT CHEMISTRY, WaterAnalysis: the source water's form, then its recalculation and pages.
void RunSourceWater(HWND window) {
    const bool replaced = SourceEntered != 0;
    AnalysisChanged = 0;
    InputFormMode = 1;
    ActiveWaterSlot = WaterSlot::Source;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    InvalidateRect(window, nullptr, TRUE);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    if (AnalysisChanged == 1) {
        ReportWater = 0;
        RecalcWater(0, RecalcChangedOnly, window);
    } else {
        GiveBackSourceState(); // the form only showed the water
    }
    RefreshMenuState();
    if (SourceEntered && MainMenu != nullptr)
        for (UINT id : {251u, 252u, 253u, 254u}) // the profiles check them again when they run
            CheckMenuItem(MainMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
    if (AnalysisChanged != -1 && SourceEntered) {
        ReportWater = 0;
        OpenOneWaterPages(window, true, true);
    }
    RefreshViewsOfChangedWater(window, WaterSlot::Source, replaced);
    RepaintMainWindow(window);
}

// Water Analysis One and Two: the form in the size that fits the main window, a full
// recalculation of a changed water and its pages as the display configuration allows.
void RunWaterInput(HWND window, int slot) {
    AnalysisChanged = 0;
    InputFormMode = 1;
    ReportWater = static_cast<std::int16_t>(slot == WaterSlot::WaterOne ? 4 : 5);
    ActiveWaterSlot = static_cast<std::int16_t>(slot);
    RECT client{};
    GetClientRect(window, &client);
    const int form = ChooseTemplateByHeight(client.bottom - client.top, kDialogWaterFormSmall,
                                            kDialogWaterFormMedium, kDialogWaterForm);
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(form), window, Wform, 0);
    if (AnalysisChanged == 1)
        RecalcWater(0, RecalcFull, window);
    GiveBackSourceState();
    RefreshMenuState();
    if (AnalysisChanged != -1 && StoredWaters[slot].entered) {
        const int first = slot == WaterSlot::WaterOne ? 0 : 2;
        const bool chemistry = DisplayConfig.CoolingTowerWindowFlags[first] == 0;
        const bool indicators = DisplayConfig.CoolingTowerWindowFlags[first + 1] == 0;
        OpenOneWaterPages(window, chemistry, indicators);
    }
    RefreshViewsOfChangedWater(window, slot);
    RepaintMainWindow(window);
    ShowWindow(window, SW_SHOWMAXIMIZED);
}

void RunWaterOne(HWND window) {
    RunWaterInput(window, WaterSlot::WaterOne);
}

void RunWaterTwo(HWND window) {
    RunWaterInput(window, WaterSlot::WaterTwo);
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

// The sources' chemistry and indicators pages after the input, as the display configuration
// allows (entries 4 and 5).
void OpenMixSourcePages(HWND window) {
    const CellMetrics cell = ReadCellMetrics(window);
    int x = 4 * cell.width;
    int y = 3 * cell.height;
    auto shown = [](int entry) { return DisplayConfig.CoolingTowerWindowFlags[entry]; };
    if (shown(4) == 0 && !OpenMixPage(OpenMixSourceChemistryPage, PageRole::MixSourceChemistry,
                                      PageHomeId::MixSourceChemistry, x, y))
        return;
    if (shown(5) != 0)
        return;
    NextCascade(cell, x, y);
    OpenMixPage(OpenMixSourceIndicatorPage, PageRole::MixSourceIndicators,
                PageHomeId::MixSourceIndicators, x, y);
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

// Water Analysis of the multi-mix: the input dialog again and again until MIX or Cancel, each
// confirmed source recalculated; then the weights scaled to 100, after MIX the mix, and the
// sources' pages. ActiveWaterSlot is left as it was on every path.
void RunMixInput(HWND window) {
    const std::int16_t slot = ActiveWaterSlot;
    MixInputLoop = 1;
    MixDate = CurrentDateCode();
    std::int16_t result = 0;
    while (MixInputLoop == 1) {
        result = OpenMixInputDialog();
        if (result > 0) {
            ActiveWaterSlot = WaterSlot::MixSource;
            RecalcWater(0, RecalcFull, window);
            ActiveWaterSlot = slot;
            MixSourceStore.present[std::clamp<std::int32_t>(MixSourceIndex, 0, MixSources - 1)] = 1;
            MixResultPresent = 0;
        }
    }
    GiveBackSourceState();
    if (result != -1) {
        NormaliseMixWeights();
        if (result == 2) {
            if (CalcMultiMix(window) == 1)
                StampMix();
            if (MixSourceCount() > 1)
                MixResultPresent = MixSourceCount() - 1;
        }
        if (MixSourceCount() > 1)
            RefreshMenuState();
        if (MixSourceStore.present[0] == 1)
            OpenMixSourcePages(window);
    }
    ActiveWaterSlot = slot;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

constexpr const char* kMixTwoSources =
    "I'm sorry.  You must enter at least two (2) water analyses to Multi-Mix!";

// WHAT-IF, Mix: the mix of the sources by their weights, then its four pages as the display
// configuration allows (entries 8 to 11), each a cascade step after the one before.
void RunMix(HWND window) {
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

// WHAT-IF, at pH Target, at D.I.C. Target and at the index target: the target's calculation,
// then, when it is computed, its chemistry page 8 cells right of and 5 lines below the screen's
// corner and its indicators page as far again from it. A refused D.I.C. target opens nothing; an
// index kind without a title opens no page.
void RunTarget(HWND window, int kind) {
    RepaintMainWindow(window);
    const int result = kind == 1   ? CalcAtTargetPh()
                       : kind == 2 ? CalcAtTargetDic()
                                   : CalcAtTargetIndex();
    if (kind == 2 && result < 0) {
        ReportWater = 1;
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

void RunPhTarget(HWND window) {
    RunTarget(window, 1);
}

void RunDicTarget(HWND window) {
    RunTarget(window, 2);
}

void RunIndexTarget(HWND window) {
    RunTarget(window, 3);
}

// Toolbar PRODUCT and METAL: a choice that fills no slot (the working record only).
void RunProduct(HWND window) {
    ChooseProduct(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

void RunMetal(HWND window) {
    ChooseMetal(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

// MODELS, Select Product One / Two: the choice for that slot.
// A product loaded into a slot computes the 3D grid last requested again when that grid has
// been computed: the single-water grid or a blend grid.
void RunProductSlot(std::int16_t& target, const int& changed, HWND window) {
    const bool gridComputed = ComputedFlags.waterGrid == 1;
    const bool blendGridComputed = BlendGridLastRequestedComputed();
    target = 1;
    ChooseProduct(window);
    target = 0;
    if (changed == 1 && gridComputed && GridFamily == 0 && BlendGridKind == -1 &&
        StoredWaters[WaterSlot::Source].entered) {
        ComputedFlags.waterGrid = 0;
        CalcWaterGrid(0, window);
    }
    if (changed == 1 && blendGridComputed)
        RecomputeBlendGridLastRequested(window);
}

void RunProductOne(HWND window) {
    RunProductSlot(ProductOneTarget, ProductOneChanged, window);
}

void RunProductTwo(HWND window) {
    RunProductSlot(ProductTwoTarget, ProductTwoChanged, window);
}

// MODELS, Select Metallurgy One / Two: the choice for that slot. Metallurgy one without rates,
// or any metallurgy taken for slot two, leaves the profiles no metallurgy change to redo.
void RunMetalSlot(std::int16_t& target, HWND window) {
    target = 1;
    const int selected = ChooseMetal(window);
    target = 0;
    const bool settled = &target == &MetalOneTarget ? !SlotFlags.metalOne : selected != 0;
    if (settled) {
        PhMetalChanged = 0;
        TempMetalChanged = 0;
        RefreshMenuState();
    }
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void RunMetalOne(HWND window) {
    RunMetalSlot(MetalOneTarget, window);
}

void RunMetalTwo(HWND window) {
    RunMetalSlot(MetalTwoTarget, window);
}

// WHAT-IF, Select Parameters: the scenario dialog over the main window, then the refresh.
void RunWhatIfParameters(HWND window) {
    ShowTemper(window, kDialogWhatIf);
    RefreshMenuState();
    RepaintMainWindow(window);
}

// PREFERENCES, Toolbar Options.
void RunToolbarOptions(HWND window) {
    OpenToolbarOptions(window);
    RefreshToolbarState();
    RepaintMainWindow(window);
}

// OT TOOLBAR / EXPAND: shows or hides the what-if buttons; they stay while a source water exists.
void RunExpandToolbar(HWND window) {
    if (WhatIfExpanded) {
        if (!StoredWaters[WaterSlot::Source].entered) {
            HideWhatIfButtons();
            WhatIfExpanded = 0;
            if (MainToolbar != nullptr)
                SendMessageA(MainToolbar, TB_CHANGEBITMAP, kCmdExpandToolbar, 22);
        }
    } else {
        ShowWhatIfButtons();
        WhatIfExpanded = 1;
        if (MainToolbar != nullptr)
            SendMessageA(MainToolbar, TB_CHANGEBITMAP, kCmdExpandToolbar, 23);
    }
    RefreshToolbarState();
    RepaintMainWindow(window);
}

// New, Open and What's Stored change every stored water: the open pages show them as stored now.
void RunNew(HWND window) {
    RunNewCommand(window);
    RepaintOpenResultPages();
}

void RunOpen(HWND window) {
    RunOpenCommand(window);
    RepaintOpenResultPages();
}

void RunWhatsStored(HWND window) {
    RunWhatsStoredCommand(window);
    RepaintOpenResultPages();
}

// INPUT CHEMISTRY, Input pH Curve: the curve dialog; the item is checked while a curve exists.
void RunPhCurve(HWND window) {
    OpenAlkPhDialog(window);
    if (MainMenu != nullptr)
        CheckMenuItem(MainMenu, kCmdPhCurve,
                      MF_BYCOMMAND | (AlkPhCurvePresent != 0 ? MF_CHECKED : MF_UNCHECKED));
    RefreshMenuState();
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

// After a Yes to the units dialog's temperature question, the dialogs that the new unit concerns,
// each modal on the main window: the what-if scenarios (their temperature ranges), the source
// water's form when a source water exists (its temperature), then the once-through system data.
void RunTemperatureUnitFollowUps(HWND window) {
    ShowTemper(window, kDialogWhatIf);
    if (SourceEntered) {
        AnalysisChanged = 0;
        InputFormMode = 1;
        ActiveWaterSlot = WaterSlot::Source;
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        const int form =
            desktop.right - desktop.left <= 640 ? kDialogWaterFormSmall : kDialogWaterForm;
        DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(form), window, Wform, 0);
        if (AnalysisChanged == 1) {
            ReportWater = 0;
            RecalcWater(0, RecalcChangedOnly, window);
        }
        RefreshViewsOfChangedWater(window, WaterSlot::Source);
        RefreshMenuState();
    }
    ShowOTSpec(window);
}

// PREFERENCES, Input Units: the units dialog; the working analysis carries the basis and the
// alkalinity form as run flags. A temperature unit changed with its ranges converted opens the
// dialogs that follow such a change.
void RunInputUnits(HWND window) {
    TemperaturesConverted = 0;
    OpenUnitsDialog(window);
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    WorkingAnalysis.values[IonSlot::RunBasis] = ConcentrationBasis;
    if (TemperaturesConverted) {
        TemperaturesConverted = 0;
        RepaintMainWindow(window);
        RunTemperatureUnitFollowUps(window);
        RepaintOpenResultPages();
    }
    RepaintMainWindow(window);
}

void RunQuit(HWND window) {
    QuitProgram(window);
}

// " Vary &Temperature" and " Vary &pH": the profile, then the source water's pages and the
// profile's chemistry and indicators pages, each 4 cells right of and 3 lines below the one
// before, the profile pages kept on the screen.
void RunProfilePages(HWND window, bool ph) {
    if (!SourceEntered) {
        MessageBoxA(window, "You must input a water analysis before performing calculations!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        return;
    }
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
    ReportWater = 0;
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

// " G&raph vs Temperature" and " Gr&aph vs pH": the profile computed anew, then its 2D graph
// window.
void RunProfileGraph(HWND window, bool ph) {
    // Always computed anew: the drivers skip a profile whose computed flag is set. A run ended at
    // a pH-control question leaves the flag clear.
    ForgetDeclinedProfileRuns();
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
    RefreshMenuState();
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
}

void RunTemperatureGraph(HWND window) {
    RunProfileGraph(window, false);
}

void RunPhGraph(HWND window) {
    RunProfileGraph(window, true);
}

// " 3D &Profile": the single-water grid of each chosen graph (computed once while nothing
// changes), shown in the 3D graph window.
void Run3DProfile(HWND window) {
    if (!SourceEntered) {
        MessageBoxA(window, "You must input a water analysis before performing calculations!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        return;
    }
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

// PREFERENCES, Choose Graphs (also Alt+G).
void RunChooseGraphs(HWND window) {
    ChooseGraphs(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

// PREFERENCES, Print Mode: dialog 45, then the default printer's colours.
void RunPrintMode(HWND window) {
    RunPrintModeDialog(window, AppInstance);
}

// PREFERENCES, 3D Graph Types and CO3 Calc's.
void Run3DGraphTypes(HWND window) {
    Toggle3DGraphType();
    RepaintMainWindow(window);
}

void RunCarbonateCalcs(HWND window) {
    ToggleCarbonConservation();
    RepaintMainWindow(window);
}

// The constant values dialog (no menu item).
void RunConstantValues(HWND window) {
    OpenConstantValuesDialog(window);
    RepaintMainWindow(window);
}

// DISPLAY/PRINT OPTIONS: the once-through windows, chemistry items and indicators to print; 554
// has nothing to do.
void RunOnceThroughWindows(HWND window) {
    OpenOnceThroughWindowsDialog(window);
    RepaintMainWindow(window);
}

void RunNullDisplayOption(HWND window) {
    NullDisplayOptionHandler(window);
    RepaintMainWindow(window);
}

void RunChooseIons(HWND window) {
    OpenIonsToPrintDialog(window);
    RepaintMainWindow(window);
}

void RunChooseScales(HWND window) {
    OpenIndicatorsToPrintDialog(window);
    RepaintMainWindow(window);
}

// WHAT-IF, Blend: the blend of water one and water two, then its chemistry and indicator pages
// as the display configuration allows (entries 6 and 7), the second one cascade step further.
void RunBlend(HWND window) {
    if (!StoredWaters[WaterSlot::WaterOne].entered || !StoredWaters[WaterSlot::WaterTwo].entered) {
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

// WHAT-IF, Select Blending Parameters: the mixing-zone dialog.
void RunBlendParameters(HWND window) {
    OpenMixingZoneDialog(window);
    RefreshMenuState();
    RepaintMainWindow(window);
}

struct CommandHandler {
    int command;
    void (*run)(HWND window);
};

// One row per command that the program handles.
constexpr CommandHandler kHandlers[] = {
    {kCmdNew, RunNew},
    {kCmdOpen, RunOpen},
    {kCmdSave, RunSaveCommand},
    {kCmdSaveAs, RunSaveAsCommand},
    {kCmdWhatsStored, RunWhatsStored},
    {kCmdSourceWater, RunSourceWater},           // INPUT CHEMISTRY, WaterAnalysis
    {kCmdWaterOne, RunWaterOne},                 // Water Analysis One
    {kCmdWaterTwo, RunWaterTwo},                 // Water Analysis Two
    {kCmdMixInput, RunMixInput},                 // MULTI-MIX, Water Analysis
    {kCmdPhTarget, RunPhTarget},                 // WHAT-IF, at pH Target
    {kCmdDicTarget, RunDicTarget},               // WHAT-IF, at D.I.C. Target
    {kCmdIndexTarget, RunIndexTarget},           // WHAT-IF, at the index target
    {kCmdProduct, RunProduct},                   // toolbar PRODUCT
    {kCmdMetal, RunMetal},                       // toolbar METAL
    {kCmdProductOne, RunProductOne},             // MODELS, Select Product One
    {kCmdProductTwo, RunProductTwo},             // MODELS, Select Product Two
    {kCmdMetalOne, RunMetalOne},                 // MODELS, Select Metallurgy One
    {kCmdMetalTwo, RunMetalTwo},                 // MODELS, Select Metallurgy Two
    {kCmdWhatIfParameters, RunWhatIfParameters}, // WHAT-IF, Select Parameters
    {kCmdToolbarOptions, RunToolbarOptions},     // PREFERENCES, Toolbar Options
    {kCmdInputUnits, RunInputUnits},             // PREFERENCES, Input Units
    {kCmdPhCurve, RunPhCurve},                   // INPUT CHEMISTRY, Input pH Curve
    {kCmdExpandToolbar, RunExpandToolbar},       // OT TOOLBAR / EXPAND
    // WHAT-IF, Vary Temperature and Vary pH
    {kCmdVaryTemperature, RunVaryTemperature},
    {kCmdVaryPh, RunVaryPh},
    {kCmdOnePagePh, RunOnePagePh},                   // WHAT-IF, versus pH (one-page summary)
    {kCmdOnePageTemperature, RunOnePageTemperature}, // WHAT-IF, versus Temperature (one-page)
    {kCmdGraphTemperature, RunTemperatureGraph},     // WHAT-IF, Graph vs Temperature
    {kCmd3DProfile, Run3DProfile},                   // WHAT-IF, 3D Profile
    {kCmdGraphPh, RunPhGraph},                       // WHAT-IF, Graph vs pH
    {kCmdChooseGraphs, RunChooseGraphs},             // PREFERENCES, Choose Graphs
    {kCmdBlend, RunBlend},                           // WHAT-IF, Blend
    {kCmdBlendParameters, RunBlendParameters},       // WHAT-IF, Select Blending Parameters
    {kCmdMix, RunMix},                               // WHAT-IF, Mix
    {kCmdPrinterSetup, RunPrinterSetup},             // FILES, Printer Setup
    // WHAT-IF, 2D Graph vs %, 3D Temperature-pH, 3D Temperature-% and 3D pH-%
    {kCmdBlend2DGraph, RunBlend2DGraph},
    {kCmdBlend3DTemperaturePh, RunBlend3DTemperaturePh},
    {kCmdBlend3DTemperaturePercent, RunBlend3DTemperaturePercent},
    {kCmdBlend3DPhPercent, RunBlend3DPhPercent},
    // REPORTS
    {kCmdPrintSource, RunPrintSource},
    {kCmdPrintTemperatureImpact, RunPrintTemperatureImpact},
    {kCmdPrintPhImpact, RunPrintPhImpact},
    {kCmdPrintAtPhTarget, RunPrintAtPhTarget},
    {kCmdPrintAtDicTarget, RunPrintAtDicTarget},
    {kCmdPrintAtIndexTarget, RunPrintAtIndexTarget},
    // PREFERENCES
    {kCmdPrintMode, RunPrintMode},
    {kCmd3DGraphTypes, Run3DGraphTypes},
    {kCmdCarbonateCalcs, RunCarbonateCalcs},
    {kCmdConstantValues, RunConstantValues},
    {kCmdOutputSize, RunOutputSize},
    {kCmdOutputWindows, RunOnceThroughWindows},
    {kCmdNullDisplayOption, RunNullDisplayOption},
    {kCmdChooseIons, RunChooseIons},
    {kCmdChooseScales, RunChooseScales},
    // HELP
    {kCmdTechnicalManual, RunTechnicalManual},
    {kCmdProgramUsage, RunProgramUsage},
    {kCmdOrdering, RunOrdering},
    {kCmdAbout, RunAbout}, // About &Keldor
    {kCmdQuit, RunQuit},   // &QUIT
};

const CommandHandler* FindHandler(int command) {
    for (const CommandHandler& h : kHandlers)
        if (h.command == command)
            return &h;
    return nullptr;
}

} // namespace

bool HasCommandHandler(int command) {
    return FindHandler(command) != nullptr;
}

bool DispatchMainCommand(HWND window, int command) {
    const CommandHandler* handler = FindHandler(command);
    if (!handler)
        return false;
    handler->run(window);
    if (command != kCmdQuit)
        RefreshMenuState();
    return true;
}

void GrayCommandsWithoutHandler() {
    if (MainMenu) {
        for (const MenuItemTemplate& item : MainMenuItems()) {
            if (item.id == 0 || static_cast<int>(item.id) == kCmdGroupHeading)
                continue;
            if (!HasCommandHandler(static_cast<int>(item.id)))
                EnableMenuItem(MainMenu, item.id, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    DisableButtonsWithoutHandler();
}
