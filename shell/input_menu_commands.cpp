// The INPUT CHEMISTRY menu: the forms of the source water, water one and two and the multi-mix
// sources, and the pH curve.
#include "shell/menu_commands.h"

#include "engine/analysis.h"
#include "input/alk_ph_dialog.h"
#include "input/dates.h"
#include "input/mix_input.h"
#include "input/water_form.h"
#include "pages/mix_pages.h"
#include "pages/result_page.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "resources/command_ids.h"
#include "resources/dialog_water_form.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/recalc_records.h"
#include "state/report_water.h"
#include "ui/menu_state.h"
#include "ui/page_repaint.h"

#include <algorithm>

namespace {

// The form and the recalculation of water one, water two or a multi-mix source work in the records
// the source water's pages, profiles and targets compute from: they get the source water's back,
// and the source water becomes the active water again.
void GiveBackSourceState() {
    if (!SourceStateKept())
        return;
    RestoreSourceState();
    ActiveWaterSlot = WaterSlot::Source;
}

} // namespace

// INPUT CHEMISTRY, WaterAnalysis: the source water's form, then its recalculation and pages.
void RunSourceWater(HWND window) {
    const bool replaced = EnteredWater(WaterSlot::Source);
    AnalysisChanged = 0;
    InputFormMode = 1;
    ActiveWaterSlot = WaterSlot::Source;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    InvalidateRect(window, nullptr, TRUE);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    if (AnalysisChanged == 1) {
        ReportWater = ReportWaterKind::Source;
        RecalcWater(0, RecalcChangedOnly, window);
    } else {
        GiveBackSourceState(); // the form only showed the water
    }
    RefreshMenuState();
    if (EnteredWater(WaterSlot::Source) && MainMenu != nullptr)
        for (UINT id : {251u, 252u, 253u, 254u}) // the profiles check them again when they run
            CheckMenuItem(MainMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
    if (AnalysisChanged != -1 && EnteredWater(WaterSlot::Source)) {
        ReportWater = ReportWaterKind::Source;
        OpenOneWaterPages(window, true, true);
    }
    RefreshViewsOfChangedWater(window, WaterSlot::Source, replaced);
    RepaintMainWindow(window);
}

namespace {

// Water Analysis One and Two: the form in the size that fits the main window, a full
// recalculation of a changed water and its pages as the display configuration allows.
void RunWaterInput(HWND window, int slot) {
    AnalysisChanged = 0;
    InputFormMode = 1;
    ReportWater = static_cast<std::int16_t>(ReportWaterOfSlot(slot));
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
    if (AnalysisChanged != -1 && EnteredWater(slot)) {
        const int first = slot == WaterSlot::WaterOne ? 0 : 2;
        const bool chemistry = DisplayConfig.CoolingTowerWindowFlags[first] == 0;
        const bool indicators = DisplayConfig.CoolingTowerWindowFlags[first + 1] == 0;
        OpenOneWaterPages(window, chemistry, indicators);
    }
    RefreshViewsOfChangedWater(window, slot);
    RepaintMainWindow(window);
    ShowWindow(window, SW_SHOWMAXIMIZED);
}

} // namespace

void RunWaterOne(HWND window) {
    RunWaterInput(window, WaterSlot::WaterOne);
}

void RunWaterTwo(HWND window) {
    RunWaterInput(window, WaterSlot::WaterTwo);
}

namespace {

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

} // namespace

// Water Analysis of the multi-mix: the input dialog again and again until MIX or Cancel, each
// confirmed source recalculated; then the weights scaled to 100, after MIX the mix, and the
// sources' pages. ActiveWaterSlot is left as it was on every path.
void RunMixInput(HWND window) {
    const std::int16_t slot = ActiveWaterSlot;
    MixInputLoop = 1;
    MixDate = CurrentDateCode();
    std::int16_t result = 0;
    while (MixInputLoop == 1) {
        MixSourceKept = 0;
        result = OpenMixInputDialog();
        if (result > 0) {
            // A source MIX kept as computed is not computed again (see MixSourceKept).
            if (!(result == 2 && MixSourceKept)) {
                ActiveWaterSlot = WaterSlot::MixSource;
                RecalcWater(0, RecalcFull, window);
                ActiveWaterSlot = slot;
            }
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
        // The mixed water's pages left open from an earlier mix show the new one.
        RepaintOpenResultPages();
    }
    ActiveWaterSlot = slot;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RepaintMainWindow(window);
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
