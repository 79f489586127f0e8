// The PREFERENCES menu: toolbar options (and the toolbar's EXPAND), input units, graphs, print
// mode, the toggles, the constant values and the display and print options.
#include "shell/menu_commands.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/constant_values.h"
#include "input/units_dialog.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/toolbar.h"
#include "printing/print_mode.h"
#include "resources/command_ids.h"
#include "resources/dialog_water_form.h"
#include "resources/dialog_what_if.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/recalc_water.h"
#include "scenarios/spec_dialogs.h"
#include "scenarios/what_if_dialog.h"
#include "shell/preference_toggles.h"
#include "shell/selection_dialogs.h"
#include "shell/toolbar_options.h"
#include "state/app_state.h"
#include "state/recalc_records.h"
#include "state/report_water.h"
#include "ui/menu_state.h"
#include "ui/page_repaint.h"

// PREFERENCES, Toolbar Options.
void RunToolbarOptions(HWND window) {
    OpenToolbarOptions(window);
    RefreshToolbarState();
    RepaintMainWindow(window);
}

// OT TOOLBAR / EXPAND: shows or hides the what-if buttons; they stay while a source water exists.
void RunExpandToolbar(HWND window) {
    if (WhatIfExpanded) {
        if (!EnteredWater(WaterSlot::Source)) {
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

namespace {

// After a Yes to the units dialog's temperature question, the dialogs that the new unit concerns,
// each modal on the main window: the what-if scenarios (their temperature ranges), the source
// water's form when a source water exists (its temperature), then the once-through system data.
void RunTemperatureUnitFollowUps(HWND window) {
    ShowTemper(window, kDialogWhatIf);
    if (EnteredWater(WaterSlot::Source)) {
        AnalysisChanged = 0;
        InputFormMode = 1;
        ActiveWaterSlot = WaterSlot::Source;
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        const int form =
            desktop.right - desktop.left <= 640 ? kDialogWaterFormSmall : kDialogWaterForm;
        DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(form), window, Wform, 0);
        if (AnalysisChanged == 1) {
            ReportWater = ReportWaterKind::Source;
            RecalcWater(0, RecalcChangedOnly, window);
        }
        RefreshViewsOfChangedWater(window, WaterSlot::Source);
        RefreshMenuState();
    }
    ShowOTSpec(window);
}

} // namespace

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
