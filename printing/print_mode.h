// The "&Print Mode" command: dialog 45 chooses how graphs print; a changed choice is saved in
// ZEPO.CNF on OK.
#pragma once

#include "platform/win.h"

INT_PTR CALLBACK PrintMode(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog, then reads the default printer's colours again and repaints `window`.
void RunPrintModeDialog(HWND window, HINSTANCE instance);
