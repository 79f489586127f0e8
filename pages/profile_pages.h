// The four profile pages: "WATER CHEMISTRY VERSUS pH" and "... TEMPERATURE" (classes
// DisplaypHWater and DisplayTempWater, 82 x 55 cells) and "DEPOSITION POTENTIAL INDICATORS VERSUS
// pH" and "... TEMPERATURE" (DisplaypHValues and DisplayTempValues, 82 x 64), each showing the
// seven points of its profile table in columns, recomputing a stale profile before it paints,
// prints or copies, and copying a column's water to the analysis clipboard on a right click.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK pHProfileWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TempProfileWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK pHProfileValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TempProfileValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the chemistry (or indicators) page of the pH (ph true) or temperature profile at its home
// pair; an open page is repainted without erasing instead. Null when it could not be created.
HWND OpenProfileChemistryPage(bool ph);
HWND OpenProfileIndicatorPage(bool ph);

// Registers the four profile page classes; 0 on failure.
int RegisterProfilePageClasses(HINSTANCE instance);

// The copy of the working analysis to the analysis clipboard (CopyAnalysis, 0 when copied) that
// the column copy calls between SaveWorkingAnalysis and RestoreWorkingAnalysis; the confirmation
// shows only after a successful copy. Tests may replace it.
extern int (*ProfileColumnCopyAnalysis)();
// The what-if dialog that CHANGE RANGE opens (owner, template 69 or 70); set by InstallHooks.
// Tests may replace it.
extern void (*ProfileRangeDialog)(HWND owner, int templateNumber);
