// The date and time fields of the water form and the multi-mix input dialog.
#pragma once

#include "input/dates.h"
#include "platform/win.h"

// Shows the date in the date order.
void ShowDateField(HWND dialog, int id, DateCode code, int dateOrder);
// Parses the field in the date order (ParseDateText); kNotADate when its text is no valid date.
DateCode ReadDateField(HWND dialog, int id, int dateOrder);
// Shows the time as hh:mm (FormatTimeText).
void ShowTimeField(HWND dialog, int id, int time);
// The field's time (ParseTimeText): -1 when it holds no time from 00:00 to 23:59.
int ReadTimeField(HWND dialog, int id);
// The field's first four digits as a number (TimeTextDigits).
int ReadTimeFieldDigits(HWND dialog, int id);
