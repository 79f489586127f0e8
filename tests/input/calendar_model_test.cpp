// Tests of the calendar picker's model: keys, clicks, clamping to the selectable range, the grid
// layout and header texts, and the picker dialog's spin bars, opening date and OK.
#include "input/calendar_model.h"

#include <gtest/gtest.h>

namespace {

// Checks the calendar model's date arithmetic, hit testing and layout, and the picker dialog's
// date helpers, without creating a window. Model tests that need a date start from ModelAt, whose
// 8-unit characters and 16-unit lines let expected positions be worked out by hand. A key or a set
// date changes the selection and returns what to repaint, while a click only reports a target
// date. A PackedDate of 0 stands for no selection. The picker tests use DateCode, (year - 1900) *
// 10000 + month * 100 + day, so 1240315 is March 15, 2024.
CalendarModel ModelAt(PackedDate date) {
    CalendarModel model;
    model.SetMetrics(8, 16);
    model.SetDate(date);
    return model;
}

TEST(CalendarModel, Keys) {
    struct Case {
        const char* name;
        PackedDate from;
        CalendarKey key;
        PackedDate to;
    };
    // Page Up goes to the 1st of the month, or of the month before if the 1st is already selected;
    // Page Down goes to the 1st of the next month. The Ctrl forms do the same with January 1.
    // Ctrl+Page Down from June 1, 2099 would reach January 1, 2100, so it stops at December 31,
    // 2099.
    const Case kCases[] = {
        {"left into a leap day", PackDate(3, 1, 2024), CalendarKey::Left, PackDate(2, 29, 2024)},
        {"right out of a leap day", PackDate(2, 29, 2024), CalendarKey::Right,
         PackDate(3, 1, 2024)},
        {"up a week", PackDate(3, 5, 2024), CalendarKey::Up, PackDate(2, 27, 2024)},
        {"down a week", PackDate(2, 27, 2024), CalendarKey::Down, PackDate(3, 5, 2024)},
        {"down a week over the year's end", PackDate(12, 28, 2023), CalendarKey::Down,
         PackDate(1, 4, 2024)},
        {"page up to the 1st", PackDate(3, 15, 2024), CalendarKey::PageUp, PackDate(3, 1, 2024)},
        {"page up from the 1st", PackDate(3, 1, 2024), CalendarKey::PageUp, PackDate(2, 1, 2024)},
        {"page up from January 1", PackDate(1, 1, 2024), CalendarKey::PageUp,
         PackDate(12, 1, 2023)},
        {"page down", PackDate(3, 15, 2024), CalendarKey::PageDown, PackDate(4, 1, 2024)},
        {"page down from December", PackDate(12, 15, 2024), CalendarKey::PageDown,
         PackDate(1, 1, 2025)},
        {"ctrl page up to January 1", PackDate(3, 15, 2024), CalendarKey::CtrlPageUp,
         PackDate(1, 1, 2024)},
        {"ctrl page up from January 1", PackDate(1, 1, 2024), CalendarKey::CtrlPageUp,
         PackDate(1, 1, 2023)},
        {"ctrl page down", PackDate(3, 15, 2024), CalendarKey::CtrlPageDown, PackDate(1, 1, 2025)},
        {"clamped to the earliest date", PackDate(1, 1, 1900), CalendarKey::Left,
         PackDate(1, 1, 1900)},
        {"clamped to the latest date", PackDate(6, 1, 2099), CalendarKey::CtrlPageDown,
         PackDate(12, 31, 2099)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CalendarModel model = ModelAt(c.from);
        const CalendarUpdate update = model.PressKey(c.key);
        EXPECT_EQ(model.Selected(), c.to);
        // A key clamped back onto its starting date reports no change, as Left on January 1, 1900
        // does. A clamped move that still gets somewhere reports one.
        EXPECT_EQ(update.changed, c.from != c.to);
    }
}

// The steps share one model and depend on their order, since each update describes the move from
// the date the step before left selected.
TEST(CalendarModel, UpdateNamesWhatToRepaint) {
    CalendarModel model = ModelAt(PackDate(3, 15, 2024));
    CalendarUpdate update = model.PressKey(CalendarKey::Right);
    EXPECT_TRUE(update.changed);
    // Both dates lie in March 2024, so header and grid stay and only the cells of the two days
    // need repainting.
    EXPECT_FALSE(update.wholeControl);
    EXPECT_EQ(update.oldDay, 15);
    EXPECT_EQ(update.newDay, 16);

    // This goes from March 16 to April 1, 2024; another month moves the day cells and changes the
    // header.
    update = model.PressKey(CalendarKey::PageDown);
    EXPECT_TRUE(update.changed);
    EXPECT_TRUE(update.wholeControl);

    // The same month of another year is another month.
    update = model.SetDate(PackDate(4, 1, 2025));
    // Month and day are the same as before, so a comparison that left out the year would miss this
    // change.
    EXPECT_TRUE(update.wholeControl);

    update = model.SetDate(PackDate(4, 1, 2025));
    EXPECT_FALSE(update.changed);
}

// Dates before 1900-01-01 cannot be picked, whatever earliest date the parent asks for.
TEST(CalendarModel, NothingBefore1900) {
    CalendarModel model;
    EXPECT_EQ(model.Earliest(), PackDate(1, 1, 1900));
    EXPECT_EQ(model.Latest(), PackDate(12, 31, 2099));
    model.SetEarliest(PackDate(1, 1, 1800));
    EXPECT_EQ(model.Earliest(), PackDate(1, 1, 1900));
    model.SetDate(PackDate(6, 15, 1850));
    EXPECT_EQ(model.Selected(), PackDate(1, 1, 1900));
    // A limit inside 1900 to 2099 is taken as given and is itself selectable. Dates beyond it are
    // moved to it, not refused: March 1 becomes March 10 and, below, April 1 becomes March 20.
    model.SetEarliest(PackDate(3, 10, 2024));
    model.SetDate(PackDate(3, 1, 2024));
    EXPECT_EQ(model.Selected(), PackDate(3, 10, 2024));
    model.SetLatest(PackDate(3, 20, 2024));
    model.SetDate(PackDate(4, 1, 2024));
    EXPECT_EQ(model.Selected(), PackDate(3, 20, 2024));
}

TEST(CalendarModel, NoSelectionIgnoresKeysAndClicks) {
    CalendarModel model;
    model.SetMetrics(8, 16);
    // A key has no date to move from, and it does not pick a starting date either.
    EXPECT_FALSE(model.PressKey(CalendarKey::Right).changed);
    const CalendarClick click = model.Click(50, 50);
    // The point lies inside the control's area, so the click counts as handled even though the
    // target 0 names no date to select.
    EXPECT_TRUE(click.handled);
    EXPECT_EQ(click.target, 0u);
    EXPECT_EQ(model.Selected(), 0u);
    EXPECT_TRUE(model.DayCells().empty());
}

// Cell rectangles hand-computed for March 2024 (the 1st is a Friday, weekday 5) with 8-unit
// characters and 16-unit lines: cell k = 5 + day - 1, left = 24 (k mod 7) + 3, top = 16 (k / 7 +
// 2) + 3.
TEST(CalendarModel, DayCellLayout) {
    const CalendarModel model = ModelAt(PackDate(3, 15, 2024));
    const RECT first = model.DayCellRect(1);
    EXPECT_EQ(first.left, 123);
    // A cell is two characters wide, 123 + 16 = 139; the third character of the 24-unit column is
    // the gap before the next day.
    EXPECT_EQ(first.right, 139);
    EXPECT_EQ(first.top, 35);
    EXPECT_EQ(first.bottom, 51);
    const RECT last = model.DayCellRect(31); // k = 35: first column of the sixth week line
    EXPECT_EQ(last.left, 3);
    EXPECT_EQ(last.top, 115);

    const std::vector<CalendarCell> cells = model.DayCells();
    ASSERT_EQ(cells.size(), 31u);
    // Cells come in day order, so index 6 is day 7. One-digit days get a leading blank to fill the
    // two characters.
    EXPECT_STREQ(cells[6].text, " 7");
    EXPECT_STREQ(cells[11].text, "12");
    for (const CalendarCell& cell : cells) {
        SCOPED_TRACE(cell.day);
        // Text positions and cell rectangles come from two methods that have to agree for every
        // day, or a number would be drawn away from the cell that stands for it.
        const RECT rect = model.DayCellRect(cell.day);
        EXPECT_EQ(cell.x, rect.left);
        EXPECT_EQ(cell.y, rect.top);
        EXPECT_EQ(cell.state,
                  cell.day == 15 ? CalendarCellState::Selected : CalendarCellState::Normal);
    }
}

TEST(CalendarModel, DaysOutsideTheRangeAreMarked) {
    CalendarModel model = ModelAt(PackDate(3, 15, 2024));
    model.SetEarliest(PackDate(3, 10, 2024));
    for (const CalendarCell& cell : model.DayCells()) {
        SCOPED_TRACE(cell.day);
        // The earliest date is itself in range, so day 10 is not marked. The other branch only
        // rules out OutOfRange because the selected day 15 has a state of its own.
        if (cell.day < 10) {
            EXPECT_EQ(cell.state, CalendarCellState::OutOfRange);
        } else {
            EXPECT_NE(cell.state, CalendarCellState::OutOfRange);
        }
    }
}

// A click in the middle of each day's cell asks for that day and for the focus.
TEST(CalendarModel, ClickingADaySelectsIt) {
    // The months differ in length and in the column of the 1st: March 2024 starts on a Friday,
    // February 1900 on a Thursday with 28 days, as 1900 is no leap year, and September 2030 on a
    // Sunday, with no blank cells in front.
    for (PackedDate month : {PackDate(3, 15, 2024), PackDate(2, 10, 1900), PackDate(9, 1, 2030)}) {
        CalendarModel model = ModelAt(month);
        for (int day = 1; day <= DaysInMonth(month); ++day) {
            SCOPED_TRACE(day);
            const RECT rect = model.DayCellRect(day);
            const CalendarClick click =
                model.Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            EXPECT_TRUE(click.handled);
            EXPECT_TRUE(click.takeFocus);
            EXPECT_EQ(click.target, PackDate(GetPackedMonth(month), day, GetPackedYear(month)));
            // Because Click leaves the selection alone, one model can serve for every day of the
            // month.
            EXPECT_EQ(model.Selected(), month) << "a click only says what it selects";
        }
    }
}

TEST(CalendarModel, ClicksOnHeaderAndElsewhere) {
    struct Case {
        const char* name;
        int x;
        int y;
        bool handled;
        PackedDate to;
    };
    // 8-unit characters, 16-unit lines, origin 3 units in; header line 0 at y 3..18.
    const Case kCases[] = {
        {"month field left arrow: page up", 3 + 4, 10, true, PackDate(3, 1, 2024)},
        {"month field right arrow: page down", 3 + 5 * 8 + 4, 10, true, PackDate(4, 1, 2024)},
        {"year field left arrow: ctrl page up", 3 + 12 * 8 + 4, 10, true, PackDate(1, 1, 2024)},
        {"year field right arrow: ctrl page down", 3 + 18 * 8 + 4, 10, true, PackDate(1, 1, 2025)},
        {"month name: nothing", 3 + 3 * 8 + 4, 10, true, PackDate(3, 15, 2024)},
        {"weekday line: nothing", 50, 3 + 16 + 4, true, PackDate(3, 15, 2024)},
        {"blank cell before the 1st: nothing", 3 + 4, 3 + 2 * 16 + 4, true, PackDate(3, 15, 2024)},
        {"right of the grid: default", 3 + 20 * 8 + 1, 50, false, PackDate(3, 15, 2024)},
        {"below the grid: default", 50, 3 + 8 * 16 + 1, false, PackDate(3, 15, 2024)},
        {"above the grid: default", 50, 2, false, PackDate(3, 15, 2024)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CalendarModel model = ModelAt(PackDate(3, 15, 2024));
        const CalendarClick click = model.Click(c.x, c.y);
        EXPECT_EQ(click.handled, c.handled);
        EXPECT_EQ(click.takeFocus, c.handled);
        // A handled click on a spot without a function returns the selected date as its target, so
        // applying it changes nothing. For an unhandled click the target is not looked at; the
        // selection is checked to be unchanged instead.
        EXPECT_EQ(click.handled ? click.target : model.Selected(), c.to);
    }
}

TEST(CalendarModel, HeaderArrowsShowWhereTheRangeGoesOn) {
    struct Case {
        const char* name;
        PackedDate date;
        const char* month;
        const char* year;
    };
    // Two blanks replace a missing arrow, which keeps the field's width. The arrows go by month
    // and year, not by day: on January 15, 1900 both left arrows are gone although January 1 is
    // still selectable.
    const Case kCases[] = {
        {"inside the range", PackDate(3, 15, 2024), "<-MAR->", "<-2024->"},
        {"first month", PackDate(1, 15, 1900), "  JAN->", "  1900->"},
        {"first year, later month", PackDate(2, 1, 1900), "<-FEB->", "  1900->"},
        {"last month", PackDate(12, 1, 2099), "<-DEC  ", "<-2099  "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CalendarModel model = ModelAt(c.date);
        EXPECT_EQ(model.MonthFieldText(), c.month);
        EXPECT_EQ(model.YearFieldText(), c.year);
    }
    const CalendarModel model = ModelAt(PackDate(3, 15, 2024));
    // The year field starts in character column 12, five columns after the end of the
    // seven-character month field.
    EXPECT_EQ(model.YearFieldOrigin().x, 12 * 8 + 3);
    EXPECT_EQ(model.WeekdayLineOrigin().y, 16 + 3);
}

TEST(PickerDialog, SpinBars) {
    struct Case {
        const char* name;
        DateCode from;
        int order;
        int bar;
        int step;
        DateCode to;
    };
    // The order says which part each bar turns: 0 is month, day, year; 1 begins with day, month; 2
    // begins with the year and ends with the day. A day the month lacks becomes the 1st of the
    // next month, with no remainder carried: February 31, 2024 gives March 1, not March 2. Year
    // steps wrap between 1900 and 2099 and keep month and day, whereas a month or day step past
    // one end lands on the outermost day of the other, so December 15, 2099 goes to January 1,
    // 1900.
    const Case kCases[] = {
        {"month up rolls February 31 over", 1240131, 0, 0, +1, 1240301},
        {"day down into a leap day", 1240301, 0, 1, -1, 1240229},
        {"day down into February 1900 (not leap)", 301, 0, 1, -1, 228},
        {"day down into February 2000 (leap)", 1000301, 0, 1, -1, 1000229},
        {"day up past the leap day", 1240229, 0, 1, +1, 1240301},
        {"year down from 1900 wraps to 2099", 615, 0, 2, -1, 1990615},
        {"year up from 2099 wraps to 1900", 1990615, 0, 2, +1, 615},
        {"year up from a leap day", 1240229, 0, 2, +1, 1250301},
        {"month down from January 1900 wraps", 115, 0, 0, -1, 1991231},
        {"month up from December 2099 wraps", 1991215, 0, 0, +1, 101},
        {"day down from January 1, 1900 wraps", 101, 0, 1, -1, 1991231},
        {"day up from December 31, 2099 wraps", 1991231, 0, 1, +1, 101},
        {"day-first order: first bar is the day", 1240315, 1, 0, +1, 1240316},
        {"day-first order: second bar is the month", 1240315, 1, 1, +1, 1240415},
        {"year-first order: first bar is the year", 1240315, 2, 0, +1, 1250315},
        {"year-first order: third bar is the day", 1240315, 2, 2, -1, 1240314},
        {"other order changes nothing", 1240315, 5, 0, +1, 1240315},
        {"other scroll codes change nothing", 1240315, 0, 0, 0, 1240315},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpinPickerDate(c.from, c.order, c.bar, c.step), c.to);
    }
}

TEST(PickerDialog, OpeningDate) {
    EXPECT_EQ(PickerOpeningDate(1240315), 1240315);
    // DateCode 10180 is month 1, day 80: the picker opens at 01-01-1980.
    EXPECT_EQ(PickerOpeningDate(10180), 800101);
    // The fallback is a fixed date; the year that 10180 holds, 1901, is not kept.
    EXPECT_EQ(DateCodeText(PickerOpeningDate(10180), 0), "01-01-1980");
    // Code 0 has month 0 and day 0, which is no date either.
    EXPECT_EQ(PickerOpeningDate(0), 800101);
}

TEST(PickerDialog, OkReadsTheEditOrTheLastAcceptedText) {
    EXPECT_EQ(PickerDateOnOk("01-05-2024", "03-15-2024", 0), 1240105);
    // Typed and not yet normalised (Enter pressed in the edit).
    EXPECT_EQ(PickerDateOnOk("1/5/2024", "03-15-2024", 0), 1240105);
    // Text that cannot be read as a date gives way to the second text, the last one accepted.
    EXPECT_EQ(PickerDateOnOk("not a date", "03-15-2024", 0), 1240315);
    // The order also decides how typed text is read: under order 1 the first number is the day.
    EXPECT_EQ(PickerDateOnOk("15-03-2024", "01-01-2000", 1), 1240315);
    // 1900 had no February 29 and the fallback text is no date either, so the result is kNotADate.
    EXPECT_EQ(PickerDateOnOk("02-29-1900", "x", 0), kNotADate);
    EXPECT_EQ(PickerDateOnOk(nullptr, nullptr, 0), kNotADate);
}

} // namespace
