// The FILES menu's own commands: New, Open, What's Stored and QUIT.
#include "shell/menu_commands.h"

#include "shell/shutdown.h"
#include "ui/page_repaint.h"
#include "workspace/work_file_browser.h"
#include "workspace/workspace_commands.h"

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

void RunQuit(HWND window) {
    QuitProgram(window);
}
