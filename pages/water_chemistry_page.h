// The water chemistry page (class DisplayMUWater): the analysis of one water as a fixed-pitch
// table of identification, cations, anions, parameters, pH control feeds and comment.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK MUWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Opens (or reopens) the chemistry page of the water ReportWater names, under its title and in
// its registry role, at the chemistry home pair. Returns the page.
HWND OpenWaterChemistryPage();
// Opens the pages of the water ReportWater names after a recalculation.
void OpenWaterPages();

// The cell texts of the page, for the paint and for tests: the label of a row with its basis.
const char* IonBasisText(int unitField, int choice);
