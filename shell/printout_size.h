// PREFERENCES, Output Size on Screen: the printout size dialog (template 46), which sets the
// lines of a result page per screen and makes the ScreenFont anew, and the command that lays the
// open result pages out again with that font.
#pragma once

#include "platform/win.h"

// Runs dialog 46 over the owner. Result 0.
int OpenPrintoutSizeDialog(HWND owner);
INT_PTR CALLBACK PrintoutSizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Command 408: the dialog, then every open source, profile and target page made again at its
// place in the cascade and in its size.
void RunOutputSize(HWND window);

inline constexpr const char* kDisplayConfigWriteFailedText =
    "The display configuration file ZEPO.CNF could not be written. Your display settings are in "
    "effect for this session only.";
