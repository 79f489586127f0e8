// The table of main command handlers.
#include "shell/main_commands.h"

#include "input/water_form.h"
#include "pages/water_chemistry_page.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/toolbar.h"

#include "resources/command_ids.h"
#include "resources/dialog_water_form.h"
#include "resources/main_menu.h"
#include "resources/resource_ids.h"
#include "scenarios/recalc_water.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/menu_state.h"
#include "shell/shutdown.h"
#include "shell/toolbars.h"
#include "shell/work_file_browser.h"
#include "shell/workspace_commands.h"

namespace {

void RunAbout(HWND window) {
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogAbout), window, About, 0);
}

// INPUT CHEMISTRY, WaterAnalysis: the source water's form, then its recalculation and pages.
void RunSourceWater(HWND window) {
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    if (AnalysisChanged > 0) {
        RecalcWater(0, RecalcChangedOnly, window);
        if (StoredWaters[WaterSlot::Source].entered)
            OpenWaterPages();
    }
}

void RunQuit(HWND window) {
    QuitProgram(window);
}

struct CommandHandler {
    int command;
    void (*run)(HWND window);
};

// One row per command that the program handles.
constexpr CommandHandler kHandlers[] = {
    {kCmdNew, RunNewCommand},
    {kCmdOpen, RunOpenCommand},
    {kCmdSave, RunSaveCommand},
    {kCmdSaveAs, RunSaveAsCommand},
    {kCmdWhatsStored, RunWhatsStoredCommand},
    {kCmdSourceWater, RunSourceWater}, // INPUT CHEMISTRY, WaterAnalysis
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

namespace {
// Commands whose handler is not built stay grayed whatever the menu state would allow.
const bool kGrayAfterRefresh = (MenuStateAfterRefresh = GrayCommandsWithoutHandler, true);
// An older workspace's waters are recalculated when it is read.
const bool kRecalcAfterOpen = (RecalcWaterAfterOpen = RecalcStoredWater, true);
} // namespace
