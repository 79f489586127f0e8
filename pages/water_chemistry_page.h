// The water chemistry page (class DisplayMUWater): the analysis of one water as a fixed-pitch
// table of identification, cations, anions, parameters, pH control feeds and comment.
#pragma once

#include "platform/win.h"

LRESULT CALLBACK MUWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the chemistry page of the water ReportWater names, under its title and in its registry
// role, at the chemistry home pair; an open page of the same water is repainted where it stands.
// Returns the page (null when it could not be created).
HWND OpenWaterChemistryPage();

// The cell texts of the page, for the paint and for tests: the label of a row with its basis.
const char* IonBasisText(int unitField, int choice);
