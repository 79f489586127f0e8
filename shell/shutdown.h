// The two ways of ending the program: command 227 (QUIT) and closing the main window from its
// system menu or close box. Both first ask to save changed work; Cancel, or a save that fails,
// keeps the program running.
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

// Command 227.
void QuitProgram(HWND window);
// WM_SYSCOMMAND with SC_CLOSE.
void CloseFromSystemMenu(HWND window);
