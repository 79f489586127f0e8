// The cooling-tower (CTSpec, template 26) and once-through (OTSpec, template 27) plant data
// dialogs: the SystemSpec, the tower's cycles and the identification lines, with the tower
// balance beside the schematic, and the print, copy, save and load buttons.
//
// Values are checked before anything is stored: a field that is no number, or a negative value
// where the balance needs 0 or more, is refused with the re-entry question; OK refuses a tower
// whose drift and leaks exceed what the cycles leave. OK, print, copy and save compute the tower
// balance again after reading; a residence time that changed clears the computed results that
// use it. Cancel puts back the plant data and the identification lines as they were at
// opening, and, after a load, every block the load replaced.
#pragma once

#include "platform/win.h"

#include <cstdint>

INT_PTR CALLBACK CTSpec(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OTSpec(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Open dialog 26 or 27 over owner; the result is the dialog's (1 for OK and Cancel alike).
INT_PTR ShowCTSpec(HWND owner);
INT_PTR ShowOTSpec(HWND owner);

// PRINT prints the system data (PrintSystemSpecs, kind 101 tower, 100 once-through) and COPY
// puts the plant data sheet on the clipboard (DrawSpecSheet, kind 1 tower, 0 once-through); both
// are set at start-up, and a null hook does nothing.
struct SpecOutputHookTable {
    void (*print)(std::int16_t kind);
    void (*copy)(std::int16_t kind);
};
// Written by: shell
extern SpecOutputHookTable SpecOutputHooks;
