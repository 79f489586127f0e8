// The date picker: the modal dialog "CALENDAR INPUT" in which the user types a date, spins its
// parts or picks a day in the month grid. Dates are shown and read in the second date order
// (UnitSettings field SecondDateOrder). Dates before 1900-01-01 or after 2099-12-31 cannot be
// picked.
//
// The dialog closes with OK or Enter (the shown date is taken) and with CANCEL, Esc or its close
// box (the date it opened with is kept).
#pragma once

#include "input/dates.h"
#include "platform/win.h"

// The date that PickDate hands to the dialog and takes back from it.
extern DateCode PickedDate;

// Runs the dialog with the main window as owner, opened on the code (a stored date that cannot be
// shown opens at 1980-01-01), and returns the picked date; the code unchanged when the user
// cancelled or the dialog cannot be shown.
DateCode PickDate(DateCode code);

INT_PTR CalProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
