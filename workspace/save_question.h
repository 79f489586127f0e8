// The question asked before changed work would be lost (New, Open, the work-file browser, QUIT
// and closing the main window).
#pragma once

#include "platform/win.h"

// Saves the workspace for the save question (Save As, then write); true when it was saved.
// The workspace commands install it; while none is installed a Yes answer cannot save, and the
// program stays open.
extern bool (*SaveWorkspaceForQuit)(HWND owner);

inline constexpr const char* kDataChangedCaption = "DATA HAS CHANGED!";
inline constexpr const char* kDataChangedText =
    "Data has been modified since you last saved to file! Did you wish to save your "
    "Workspace(Y/N)";

// The save question when WorkspaceModified is set. True when ending may go on: nothing changed,
// No, or Yes with a successful save.
bool AskToSaveChangedWork(HWND owner);
