// Tests of the "CALENDAR INPUT" picker through the desktop layer: what it opens on, typing, spin
// bars, grid clicks and keys, OK, Enter, CANCEL, Esc and the close box, and refused dates.
#include "input/date_picker.h"

#include "engine/units.h"
#include "input/calendar_control.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "resources/dialog_calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// True while the class "CALENDAR" was registered by these tests, which unregister it again so
// that the program's own class registration finds the name free in a later test.
bool CalendarClassRegisteredHere = false;

// Registers the class only when the lookup finds none, and sets the flag only after registration
// succeeded, so TearDown unregisters just what was registered here. A failed ASSERT leaves this
// function alone; SetUp goes on to its next step.
void RegisterCalendarOnce() {
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kCalendarClass, &existing)) {
        ASSERT_NE(RegisterCalendarClass(nullptr), 0);
        CalendarClassRegisteredHere = true;
    }
}

// Reads at most 63 characters; a longer text comes back cut, and an empty edit gives an empty
// string.
std::string EditText(HWND dialog) {
    char text[64] = "";
    GetDlgItemTextA(dialog, kCalendarDateEdit, text, sizeof text);
    return text;
}

// Asks the grid itself by message instead of deriving the date from the edit, so a test can tell
// whether the two controls agree.
PackedDate GridDate(HWND dialog) {
    return static_cast<PackedDate>(
        SendDlgItemMessageA(dialog, kCalendarGrid, kCalendarGetDate, 0, 0));
}

// The date order is global state that decides both the edit's text and which field each spin bar
// changes. SetUp therefore saves it and sets order 0, month-day-year, which the expected texts
// rely on, and TearDown puts it back.
class DatePickerTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterCalendarOnce();
        RegisterDialogTemplate(CalendarDialogTemplate());
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        savedOrder_ = UnitSettings.choices[UnitField::SecondDateOrder];
        UnitSettings.choices[UnitField::SecondDateOrder] = 0;
    }
    void TearDown() override {
        UnitSettings.choices[UnitField::SecondDateOrder] = savedOrder_;
        TestingResetDialogDriver();
        TestingDestroyAllWindows();
        // Windows refuses to unregister a class while a window of it exists, so this must come
        // after the windows are destroyed.
        if (CalendarClassRegisteredHere) {
            UnregisterClassA(kCalendarClass, nullptr);
            CalendarClassRegisteredHere = false;
        }
    }

    std::int16_t savedOrder_ = 0;
};

TEST_F(DatePickerTest, OpensOnTheDateAndOkOrEnterTakeIt) {
    std::string shown;
    PackedDate grid = 0;
    std::vector<std::string> gridLines;
    // The script has to be in place before PickDate opens the dialog. It runs while PickDate is
    // still busy, so what it captured by reference is filled in by the time PickDate returns.
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        shown = EditText(dialog);
        grid = GridDate(dialog);
        // Windows delivers WM_PAINT only once no other messages wait, so the queue is drained
        // before the grid's lines are read.
        TestingPumpUntilIdle();
        gridLines = TestingWindowLines(GetDlgItem(dialog, kCalendarGrid));
        TestingClickButton(dialog, kCalendarOk);
    });
    // A DateCode is (year - 1900) * 10000 + month * 100 + day: 124 * 10000 + 315 is March 15,
    // 2024. The grid's PackedDate is a different encoding, hence PackDate below.
    EXPECT_EQ(PickDate(1240315), 1240315);
    EXPECT_EQ(shown, "03-15-2024");
    EXPECT_EQ(grid, PackDate(3, 15, 2024));
    // The whole month fits in the dialog's grid: March 2024 takes six lines of weeks.
    ASSERT_EQ(gridLines.size(), 8u);
    EXPECT_EQ(gridLines[0], "<-MAR->     <-2024->");
    EXPECT_EQ(gridLines[1], "Su Mo Tu We Th Fr Sa");
    // March 1, 2024 is a Friday, so the first week holds only the 1st and 2nd. Four full weeks
    // reach the 30th, which leaves the 31st alone on the eighth line, after two heading lines and
    // five other weeks.
    EXPECT_EQ(gridLines[7], "31");

    // A typed date is rewritten when the edit is left; Enter takes it.
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        TestingTypeText(dialog, kCalendarDateEdit, "1/5/2024");
        shown = EditText(dialog);
        grid = GridDate(dialog);
        TestingPressEnter(dialog);
    });
    EXPECT_EQ(PickDate(1240315), 1240105);
    EXPECT_EQ(shown, "01-05-2024");
    EXPECT_EQ(grid, PackDate(1, 5, 2024));

    // Enter while the typed text is still in the edit reads it as a date too.
    TestingScriptNextDialog(kDialogCalendar, [](HWND dialog) {
        // Focus and text are set directly so that the edit still has the focus, with its text not
        // yet rewritten, when Enter arrives.
        SetFocus(GetDlgItem(dialog, kCalendarDateEdit));
        SetDlgItemTextA(dialog, kCalendarDateEdit, "2/3/2024");
        TestingPressEnter(dialog);
    });
    EXPECT_EQ(PickDate(1240315), 1240203);
}

TEST_F(DatePickerTest, CancelEscAndTheCloseBoxKeepTheOpeningDate) {
    const struct {
        const char* name;
        void (*close)(HWND);
    } kCloses[] = {
        {"CANCEL", [](HWND dialog) { TestingClickButton(dialog, kCalendarCancel); }},
        {"Esc", [](HWND dialog) { TestingPressEscape(dialog); }},
        {"close box", [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& c : kCloses) {
        SCOPED_TRACE(c.name);
        TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
            // Change the date every way first.
            TestingTypeText(dialog, kCalendarDateEdit, "07-04-2030");
            TestingScroll(dialog, kCalendarSpinFirst, SB_LINEUP);
            TestingKey(GetDlgItem(dialog, kCalendarGrid), VK_RIGHT);
            // In month-day-year order the first bar is the month, so 07-04 becomes 08-04, and the
            // right arrow in the grid then adds a day. This proves the date really changed before
            // the dialog is closed.
            EXPECT_EQ(EditText(dialog), "08-05-2030");
            c.close(dialog);
        });
        EXPECT_EQ(PickDate(1240315), 1240315);
    }
}

TEST_F(DatePickerTest, GridClicksAndKeysRewriteTheEdit) {
    std::string shown;
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        HWND grid = GetDlgItem(dialog, kCalendarGrid);
        auto* state = reinterpret_cast<CalendarState*>(GetWindowLongPtrA(grid, GWLP_USERDATA));
        // A failed ASSERT in here ends only the script, not the test body around it.
        ASSERT_NE(state, nullptr);
        const RECT cell = state->model.DayCellRect(22);
        TestingClick(grid, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        // The click changes PickedDate at once, before OK is pressed.
        EXPECT_EQ(PickedDate, 1240322);
        // Down moves one week: 22 + 7 gives the 29th.
        TestingKey(grid, VK_DOWN);
        shown = EditText(dialog);
        TestingClickButton(dialog, kCalendarOk);
    });
    EXPECT_EQ(PickDate(1240315), 1240329);
    EXPECT_EQ(shown, "03-29-2024");
}

TEST_F(DatePickerTest, SpinBarsRollTheDateOver) {
    struct Case {
        const char* name;
        int order;
        DateCode from;
        int bar; // 0..2, left to right
        int code;
        const char* shown;
        DateCode result;
    };
    // A day the new month lacks becomes the 1st of the following month, without carrying the
    // surplus: January 31 one month up would be February 31, and in 2024 it gives March 1, not
    // March 2.
    const Case kCases[] = {
        {"February 31 rolls into March", 0, 1240131, 0, SB_LINEUP, "03-01-2024", 1240301},
        {"day down from the 1st", 0, 1240301, 1, SB_LINEDOWN, "02-29-2024", 1240229},
        {"day-month-year: the first bar is the day", 1, 1240315, 0, SB_LINEUP, "16-03-2024",
         1240316},
        {"year-month-day: the first bar is the year", 2, 1240315, 0, SB_LINEDOWN, "2023-03-15",
         1230315},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UnitSettings.choices[UnitField::SecondDateOrder] = static_cast<std::int16_t>(c.order);
        std::string shown;
        TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
            // The bar is chosen by position, and the date order set above decides which field that
            // position changes.
            TestingScroll(dialog, kCalendarSpinFirst + c.bar, c.code);
            shown = EditText(dialog);
            TestingClickButton(dialog, kCalendarOk);
        });
        EXPECT_EQ(PickDate(c.from), c.result);
        EXPECT_EQ(shown, c.shown);
    }

    // Down from 1900 goes to 2099, never before 1900.
    UnitSettings.choices[UnitField::SecondDateOrder] = 0;
    std::string shown;
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        TestingScroll(dialog, kCalendarSpinLast, SB_LINEDOWN);
        shown = EditText(dialog);
        TestingClickButton(dialog, kCalendarOk);
    });
    // Code 615 has zero for its years, so it is June 15, 1900; the result is 199 * 10000 + 615.
    EXPECT_EQ(PickDate(615), 1990615);
    EXPECT_EQ(shown, "06-15-2099");
}

TEST_F(DatePickerTest, DatesBefore1900AndNonDatesAreRefused) {
    std::string afterTyping;
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        TestingTypeText(dialog, kCalendarDateEdit, "12-31-1899");
        afterTyping = EditText(dialog);
        TestingTypeText(dialog, kCalendarDateEdit, "hello");
        EXPECT_EQ(EditText(dialog), "03-15-2024");
        // In the grid the earliest day holds.
        HWND grid = GetDlgItem(dialog, kCalendarGrid);
        // The message bypasses the edit's parsing, so this checks the grid's own lower limit: 1899
        // is raised to January 1, 1900, and the left arrow cannot go below it.
        SendMessageA(grid, kCalendarSetDate, 0, static_cast<LPARAM>(PackDate(1, 1, 1899)));
        EXPECT_EQ(GridDate(dialog), PackDate(1, 1, 1900));
        TestingKey(grid, VK_LEFT);
        EXPECT_EQ(GridDate(dialog), PackDate(1, 1, 1900));
        TestingClickButton(dialog, kCalendarCancel);
    });
    EXPECT_EQ(PickDate(1240315), 1240315);
    EXPECT_EQ(afterTyping, "03-15-2024");

    // A refused text still in the edit at Enter: the last accepted date is taken.
    TestingScriptNextDialog(kDialogCalendar, [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, kCalendarDateEdit));
        SetDlgItemTextA(dialog, kCalendarDateEdit, "01-01-1850");
        TestingPressEnter(dialog);
    });
    EXPECT_EQ(PickDate(1240315), 1240315);
}

TEST_F(DatePickerTest, AStoredDateThatCannotBeShownOpensAt1980) {
    std::string shown;
    TestingScriptNextDialog(kDialogCalendar, [&](HWND dialog) {
        shown = EditText(dialog);
        TestingPressEscape(dialog);
    });
    // 10180 splits into year 1, month 1, day 80, which no month has. The repaired date is only
    // what the dialog shows; cancelling returns the stored code as it was, while OK below returns
    // 80 * 10000 + 101.
    EXPECT_EQ(PickDate(10180), 10180); // cancelled: unchanged
    EXPECT_EQ(shown, "01-01-1980");

    TestingScriptNextDialog(kDialogCalendar,
                            [](HWND dialog) { TestingClickButton(dialog, kCalendarOk); });
    EXPECT_EQ(PickDate(10180), 800101);
}

} // namespace
