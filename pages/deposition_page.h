// The deposition indicators page (class DisplayMUValues): saturation levels, simple indices,
// bound ions, momentary excesses, critical parameters, operating conditions and, when products or
// metallurgies are selected, their dosages and corrosion rates, for one water.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK DisWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the indicators page of the water ReportWater names; an open page of the same water is
// repainted where it stands. Returns the page (null when it could not be created).
HWND OpenDepositionPage();

// The residence time as the page shows it: the value in a unit chosen by its size and the unit
// word ("secs", "mins", "hrs." or "days").
float ResidenceTimeInUnit(float seconds, const char** unit);
