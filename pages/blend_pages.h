// The two blend pages: "MIXED WATER CHEMISTRY" (class DisplayCycledWater, CycledWaterWndProc) and
// "MIXED WATER DEPOSITION POTENTIAL INDICATORS" (class DisplayCycledValues, CycledValuesWndProc),
// 82 x 74 cells each, showing the seven points of the blend table in columns under their
// percentages of water one and water two. Painting computes nothing: the blend is recomputed by
// the commands that change it (range, product, metallurgy) and by the selection's refresh.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK CycledWaterWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CycledValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Open the page at its home pair (PageHome Chemistry or Indicators), shown without activation
// (chemistry) or normally (indicators); an open page is repainted instead. Null on failure.
HWND OpenBlendChemistryPage();
HWND OpenBlendIndicatorPage();

// Registers the two classes (names from strings 177 and 174, menu 13); 0 on failure.
int RegisterBlendPageClasses(HINSTANCE instance);

// The copy of the working analysis to the analysis clipboard that the column copy calls
// (CopyAnalysis, 0 when copied). Tests may replace it.
extern int (*BlendColumnCopyAnalysis)();
// The mixing-zone dialog that Change Range opens (owner). Tests may replace it.
extern void (*BlendRangeDialog)(HWND owner);
