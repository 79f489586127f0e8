// The month-grid control of window class "CALENDAR": a header with the month and the year (arrows
// where the selectable range goes on), the weekday line and the days of the selected month. It
// draws a CalendarModel and forwards keys and clicks to it; a change made by the user is reported
// to the parent.
//
// Keys: Left and Right a day, Up and Down a week, Page Up and Page Down to a 1st of a month,
// Ctrl+Page Up and Ctrl+Page Down to a January 1. Clicks on a day select it; clicks on the
// header's arrows act as the page keys.
#pragma once

#include "input/calendar_model.h"
#include "platform/win.h"

inline constexpr const char* kCalendarClass = "CALENDAR";

// Messages a parent sends the control.
inline constexpr UINT kCalendarGetDate = WM_USER;         // returns the selected PackedDate
inline constexpr UINT kCalendarSetDate = WM_USER + 1;     // lParam: a PackedDate, no notice
inline constexpr UINT kCalendarSetEarliest = WM_USER + 2; // lParam: a PackedDate
inline constexpr UINT kCalendarSetLatest = WM_USER + 3;   // lParam: a PackedDate

// Notification codes in the high word of the WM_COMMAND wParam sent to the parent (the low word
// is the control id, lParam the control's window).
inline constexpr WORD kCalendarDateChanged = 0x300;
inline constexpr WORD kCalendarLostFocus = 0x200;

// What WM_GETDLGCODE answers: the control wants the arrow keys.
inline constexpr LRESULT kCalendarWantsArrows = 0x0001; // DLGC_WANTARROWS

// The control's state, created with the window and freed with it.
struct CalendarState {
    CalendarModel model;
    HFONT font = nullptr;
    int height = 0; // creation size
    int width = 0;
    bool disabled = false;
    bool focused = false;
    bool controlDown = false; // the Ctrl key is held
};

// Registers class "CALENDAR" (CalendarProc, arrow cursor, no background brush: the control
// paints all of itself); returns the class atom, 0 when it cannot be registered.
ATOM RegisterCalendarClass(HINSTANCE instance);

LRESULT CalendarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Selects the date, clamped into the selectable range, and repaints what changed; with notify
// the parent is told (only when the date changed).
void SetCalendarDate(HWND window, CalendarState* state, PackedDate date, bool notify);
