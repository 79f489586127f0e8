// The four pages of the multi-source mix on the ResultPage skeleton (menu 12):
// - "CHEMISTRY OF WATER SOURCES MIXED" (class DisplayMixedWater, MixedWaterWndProc) and
//   "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS" (class DisplayMixedValues,
//   MixedValuesWndProc): a column per source water under its weight percent;
// - "MIXED WATER DEPOSITION POTENTIAL INDICATORS" (class DisplayMixedValuesOut,
//   MixedValuesOutWndProc) and "MIXED WATER CHEMISTRY" (class DisplayMixedWaterOut,
//   MixedWaterOutWndProc): the mixed water of MixResult.
// Painting reads the source store and the mix result and writes nothing shared; a mixed-water page
// that finds the mix stale (a dosage product whose models have not run on it) has CalcMultiMix
// compute it again first.
// And the two previews of the multi-mix input: the chemistry and indicators of the source on show,
// in registry roles of their own.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK MixedWaterWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MixedValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MixedWaterOutWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MixedValuesOutWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The width in cells of the source pages: 82, or 82 + 11 for each source index beyond 7, and
// always wide enough for the last source's column.
int MixSourcePageWidth();

// Open a page at its PageHome pair (the MixSourceChemistry ... MixedChemistry ids); an open page
// takes the width the sources need and is shown and updated again. The source chemistry page is
// shown without activation. Null when the page could not be created.
HWND OpenMixSourceChemistryPage();
HWND OpenMixSourceIndicatorPage();
HWND OpenMixedIndicatorPage();
HWND OpenMixedChemistryPage();

// The previews of the source on show (the working water that the activation computed), 80 x 42
// cells at 8 and 5 cells and at 16 and 10 cells from the screen's corner: "WATER ANALYSIS FOR
// MIXING" and "DEPOSITION POTENTIAL INDICATORS OF WATER SOURCE FOR MIXING". Open previews are
// repainted. Destroy closes them.
void ShowMixPreviewPages();
void DestroyMixPreviewPages();
// The open mixed-water chemistry (or indicator) page, or null: a product or metallurgy choice
// repaints it.
HWND OpenMixedWaterPage(bool chemistry);

// Registers the four classes (names from strings 187 to 190, menu 12); 0 on failure.
int RegisterMixPageClasses(HINSTANCE instance);

// The copy of the working analysis to the analysis clipboard that the source pages' column copy
// calls (CopyAnalysis, 0 when copied). Tests may replace it.
extern int (*MixColumnCopyAnalysis)();
