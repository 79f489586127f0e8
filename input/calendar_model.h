// The calendar picker without its windows: the month grid of the CALENDAR control (selection,
// selectable range, keys, clicks, cell layout in character cells, header texts) and the date
// arithmetic of the "CALENDAR INPUT" dialog (spin bars, opening date, OK). The window procedures
// draw what this model lays out and forward their input to it.
//
// Dates before 1900-01-01 cannot be selected: the earliest selectable date is never earlier.
#pragma once

#include "input/dates.h"
#include "platform/types.h"

#include <string>
#include <vector>

constexpr PackedDate kCalendarEarliest = PackDate(1, 1, 1900);
constexpr PackedDate kCalendarLatest = PackDate(12, 31, 2099);

// The keys the grid answers (the window maps its virtual keys to these).
enum class CalendarKey { Left, Right, Up, Down, PageUp, PageDown, CtrlPageUp, CtrlPageDown };

// What a change of the selected date asks of the window.
struct CalendarUpdate {
    bool changed = false;      // the date changed: repaint, and notify the parent when asked
    bool wholeControl = false; // the month or year changed: repaint the whole control
    int oldDay = 0;            // otherwise repaint only the cells of these two days
    int newDay = 0;
};

// What a mouse click asks of the window.
struct CalendarClick {
    bool handled = false;   // false: outside the grid, for the default procedure
    bool takeFocus = false; // the control takes the keyboard focus
    PackedDate target = 0;  // the date to select (the selection itself for a place that selects
                            // nothing); 0 while no date is selected
};

enum class CalendarCellState { Normal, Selected, OutOfRange };

// One day of the grid: its two-character text (" 7", "12") and where it goes, in logical units
// from the control's top-left corner.
struct CalendarCell {
    int day;
    int x;
    int y;
    char text[3];
    CalendarCellState state;
};

// The weekday line under the header.
constexpr const char* kCalendarWeekdayLine = "Su Mo Tu We Th Fr Sa";
// The grid starts this many units in from the control's top-left corner.
constexpr int kCalendarMargin = 3;

class CalendarModel {
public:
    // Selected date (0 = none yet), earliest and latest selectable dates.
    PackedDate Selected() const { return selected_; }
    PackedDate Earliest() const { return earliest_; }
    PackedDate Latest() const { return latest_; }
    // The earliest date never lies before 1900-01-01.
    void SetEarliest(PackedDate date);
    void SetLatest(PackedDate date) { latest_ = date; }

    // Clamps the date into the selectable range and selects it.
    CalendarUpdate SetDate(PackedDate date);
    // The date a key leads to from the selection (the selection itself when none is made).
    PackedDate KeyTarget(CalendarKey key) const;
    CalendarUpdate PressKey(CalendarKey key) {
        return selected_ == 0 ? CalendarUpdate{} : SetDate(KeyTarget(key));
    }

    // Layout in character cells of the grid font: average character width and line height.
    void SetMetrics(int charWidth, int lineHeight);
    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }

    // What a click at (x, y) in logical units of the control asks for; the selection stays.
    CalendarClick Click(int x, int y) const;

    // Header line: month field ("<-MAR->", 7 characters) at MonthFieldOrigin, year field
    // ("<-2024->", 8 characters) at YearFieldOrigin; the arrows show where the range goes on.
    std::string MonthFieldText() const;
    std::string YearFieldText() const;
    POINT MonthFieldOrigin() const { return {kCalendarMargin, kCalendarMargin}; }
    POINT YearFieldOrigin() const { return {12 * charWidth_ + kCalendarMargin, kCalendarMargin}; }
    POINT WeekdayLineOrigin() const { return {kCalendarMargin, lineHeight_ + kCalendarMargin}; }

    // The days of the selected month (empty when no date is selected).
    std::vector<CalendarCell> DayCells() const;
    // The rectangle of one day's cell in the selected month.
    RECT DayCellRect(int day) const;

private:
    PackedDate selected_ = 0;
    PackedDate earliest_ = kCalendarEarliest;
    PackedDate latest_ = kCalendarLatest;
    int charWidth_ = 8;
    int lineHeight_ = 16;
};

// --- The "CALENDAR INPUT" dialog's dates ------------------------------------------------------

// The date the picker opens on: a stored date that cannot be shown opens at 1980-01-01.
DateCode PickerOpeningDate(DateCode picked);

// A click on spin bar 0, 1 or 2 (left to right, beside the parts of the text in the date order;
// an order other than 0, 1 and 2 changes nothing): step +1 for the up arrow, -1 for the down
// arrow, 0 for other scroll codes. The result is rolled over into a real date: years wrap between
// 1900 and 2099, a month or day past its ends moves into the month or year beside it.
DateCode SpinPickerDate(DateCode current, int dateOrder, int bar, int step);

// The date that OK takes: the edit's text read as a typed date, or when it is none the last
// accepted text's date; kNotADate when neither is a date.
DateCode PickerDateOnOk(const char* editText, const char* lastAcceptedText, int dateOrder);
