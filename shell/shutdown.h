// The two ways of ending the program: command 227 (QUIT) and closing the main window from its
// system menu or close box. Both first ask to save changed work; Cancel, or a save that fails,
// keeps the program running.
#pragma once

#include "platform/win.h"
#include "workspace/save_question.h"

// Command 227.
void QuitProgram(HWND window);
// WM_SYSCOMMAND with SC_CLOSE.
void CloseFromSystemMenu(HWND window);
