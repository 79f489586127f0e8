// The start-up configuration loader: the data directory, the units file, the screen fonts, the
// report headers, the display configuration, the start-up defaults and the screen's colours.
#pragma once

#include "platform/win.h"

// Runs once from CreateMainWindow, after the main window is shown. Returns 0.
int LoadConfiguration(HWND mainWindow);

// Whether a screen reporting numColours (GetDeviceCaps NUMCOLORS) counts as a colour screen for
// the display, current and export colour flags.
bool ScreenShowsColours(int numColours);
