// Dialog template 40, "CALENDAR INPUT": the date picker with its edit field, three spin bars and
// the month grid.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogCalendar = 40;

// Control ids of the dialog.
inline constexpr int kCalendarDateEdit = 1940;
inline constexpr int kCalendarSpinFirst = 1941; // spin bars left to right: 1941, 1942, 1943
inline constexpr int kCalendarSpinLast = 1943;
inline constexpr int kCalendarGrid = 1944;
inline constexpr int kCalendarOk = 1945;
inline constexpr int kCalendarCancel = 1946;

const DialogTemplate& CalendarDialogTemplate();
