// The date picker's dialog: the date text with a spin bar beside each of its three parts, the
// month grid below, and OK and CANCEL (neither is the default button).
#include "resources/dialog_calendar.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kSpin = WS_CHILD | WS_VISIBLE | SBS_VERT;
constexpr DWORD kGrid = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

constexpr DialogItemTemplate kItems[] = {
    {"EDIT", "", kCalendarDateEdit, 8, 8, 64, 14, kEdit},
    {"SCROLLBAR", "", kCalendarSpinFirst, 76, 8, 9, 14, kSpin},
    {"SCROLLBAR", "", kCalendarSpinFirst + 1, 88, 8, 9, 14, kSpin},
    {"SCROLLBAR", "", kCalendarSpinLast, 100, 8, 9, 14, kSpin},
    {"CALENDAR", "", kCalendarGrid, 8, 26, 193, 140, kGrid},
    {"BUTTON", "OK", kCalendarOk, 40, 169, 50, 14, kButton},
    {"BUTTON", "CANCEL", kCalendarCancel, 119, 169, 50, 14, kButton},
};

const DialogTemplate kCalendar = {kDialogCalendar,
                                  "CALENDAR INPUT",
                                  8,
                                  "MS Sans Serif",
                                  0,
                                  0,
                                  209,
                                  185,
                                  DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  kItems};

} // namespace

const DialogTemplate& CalendarDialogTemplate() {
    return kCalendar;
}
