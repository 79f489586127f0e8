// The table of main command handlers.
#include "shell/main_commands.h"

#include "platform/menus.h"
#include "resources/command_ids.h"
#include "resources/main_menu.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/profiles.h"
#include "shell/blend_graph_commands.h"
#include "shell/menu_commands.h"
#include "shell/printout_size.h"
#include "shell/report_commands.h"
#include "shell/toolbars.h"
#include "state/app_state.h"
#include "ui/menu_state.h"
#include "workspace/workspace_commands.h"

namespace {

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
    if (command != kCmdQuit) {
        RefreshMenuState();
        // A profile, blend, mix or grid computed anew for a window that shows it while a dialog
        // of the command took the keys (a page painting behind the water form, the mixing-zone
        // dialog's OK) says its box now that it is gone.
        SayPendingProfileBoxes(window);
        SayPendingMixBoxes(window);
    }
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
