// Tests of the CALENDAR control through the desktop layer: what the grid shows, its keys and
// clicks and the notices they send, and the range it clamps to.
#include "input/calendar_control.h"

#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kParentClass = "CalendarTestParent";
constexpr int kGridId = 77;

// The WM_COMMAND notices the parent received: (control id, code).
std::vector<std::pair<int, int>> Notices;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        Notices.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// True while the class "CALENDAR" was registered by these tests, which unregister it again so
// that the program's own class registration finds the name free in a later test.
bool CalendarClassRegisteredHere = false;

void RegisterClassesOnce() {
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kCalendarClass, &existing)) {
        ASSERT_NE(RegisterCalendarClass(nullptr), 0);
        CalendarClassRegisteredHere = true;
    }
    if (!GetClassInfoA(nullptr, kParentClass, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kParentClass;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
}

// The lines a window shows, trailing blanks trimmed, blank lines kept.
std::vector<std::string> Lines(HWND window) {
    return TestingWindowLines(window);
}

// The day grid of a month as the control writes it: two characters a day, one blank between,
// starting in the column of the 1st's weekday; one string per week.
std::vector<std::string> MonthGrid(int firstWeekday, int days) {
    std::vector<std::string> weeks;
    for (int k = firstWeekday; k < firstWeekday + days; ++k) {
        if (weeks.empty() || k % 7 == 0) {
            weeks.emplace_back(20, ' ');
        }
        const int day = k - firstWeekday + 1;
        std::string& week = weeks.back();
        week[3 * (k % 7)] = day < 10 ? ' ' : static_cast<char>('0' + day / 10);
        week[3 * (k % 7) + 1] = static_cast<char>('0' + day % 10);
    }
    for (std::string& week : weeks) {
        week.erase(week.find_last_not_of(' ') + 1);
    }
    return weeks;
}

// A calendar control 290 x 227 pixels in a parent window that records notices.
class CalendarControlTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterClassesOnce();
        Notices.clear();
        parent_ = CreateWindowExA(0, kParentClass, "PARENT", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  400, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        grid_ =
            CreateWindowExA(0, kCalendarClass, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                            290, 227, parent_, reinterpret_cast<HMENU>(kGridId), nullptr, nullptr);
        ASSERT_NE(grid_, nullptr);
        state_ = reinterpret_cast<CalendarState*>(GetWindowLongPtrA(grid_, GWLP_USERDATA));
        ASSERT_NE(state_, nullptr);
        TestingPumpUntilIdle();
        Notices.clear();
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        if (CalendarClassRegisteredHere) {
            UnregisterClassA(kCalendarClass, nullptr);
            CalendarClassRegisteredHere = false;
        }
    }

    PackedDate Selected() const {
        return static_cast<PackedDate>(SendMessageA(grid_, kCalendarGetDate, 0, 0));
    }
    void Select(PackedDate date) {
        SendMessageA(grid_, kCalendarSetDate, 0, static_cast<LPARAM>(date));
        TestingPumpUntilIdle();
        Notices.clear();
    }
    // The middle of a day's cell, for clicks.
    POINT CellCentre(int day) const {
        const RECT cell = state_->model.DayCellRect(day);
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    // The background of a day's cell, just inside its top-left corner.
    COLORREF CellBackground(int day) const {
        const RECT cell = state_->model.DayCellRect(day);
        return TestingWindowPixel(grid_, cell.left + 1, cell.top + 1);
    }

    HWND parent_ = nullptr;
    HWND grid_ = nullptr;
    CalendarState* state_ = nullptr;
};

TEST_F(CalendarControlTest, ShowsTheHeaderWeekdaysAndTheMonthGrid) {
    EXPECT_EQ(Selected(), 0u);
    Select(PackDate(3, 15, 2024));
    EXPECT_TRUE(Notices.empty()) << "a date set by the parent is not reported back";

    const std::vector<std::string> lines = Lines(grid_);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "<-MAR->     <-2024->");
    EXPECT_EQ(lines[1], "Su Mo Tu We Th Fr Sa");
    // March 2024 starts on a Friday (hand-checked on a printed calendar).
    const std::vector<std::string> weeks = MonthGrid(5, 31);
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        EXPECT_EQ(lines[2 + i], weeks[i]) << "week " << i;
    }
    EXPECT_EQ(CellBackground(15), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(CellBackground(14), GetSysColor(COLOR_WINDOW));
}

TEST_F(CalendarControlTest, KeysMoveTheSelectionAndNotifyTheParent) {
    struct Case {
        const char* name;
        int key;
        PackedDate from;
        PackedDate to;
    };
    const Case kCases[] = {
        {"Left", VK_LEFT, PackDate(3, 1, 2024), PackDate(2, 29, 2024)},
        {"Right", VK_RIGHT, PackDate(2, 28, 2023), PackDate(3, 1, 2023)},
        {"Up", VK_UP, PackDate(3, 15, 2024), PackDate(3, 8, 2024)},
        {"Down", VK_DOWN, PackDate(12, 28, 2024), PackDate(1, 4, 2025)},
        {"Page Up", VK_PRIOR, PackDate(3, 15, 2024), PackDate(3, 1, 2024)},
        {"Page Up on a 1st", VK_PRIOR, PackDate(3, 1, 2024), PackDate(2, 1, 2024)},
        {"Page Down", VK_NEXT, PackDate(12, 15, 2024), PackDate(1, 1, 2025)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Select(c.from);
        TestingKey(grid_, c.key);
        TestingPumpUntilIdle();
        EXPECT_EQ(Selected(), c.to);
        ASSERT_EQ(Notices.size(), 1u);
        EXPECT_EQ(Notices[0], std::make_pair(kGridId, int{kCalendarDateChanged}));
    }

    // The new day is shown selected, the old one no longer.
    Select(PackDate(3, 15, 2024));
    TestingKey(grid_, VK_RIGHT);
    TestingPumpUntilIdle();
    EXPECT_EQ(CellBackground(16), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(CellBackground(15), GetSysColor(COLOR_WINDOW));

    // Other keys change nothing and say nothing.
    Notices.clear();
    TestingKey(grid_, 'A');
    TestingPumpUntilIdle();
    EXPECT_EQ(Selected(), PackDate(3, 16, 2024));
    EXPECT_TRUE(Notices.empty());
}

TEST_F(CalendarControlTest, ControlPageKeysGoToJanuaryFirst) {
    struct Case {
        int key;
        PackedDate from;
        PackedDate to;
    };
    const Case kCases[] = {
        {VK_PRIOR, PackDate(3, 15, 2024), PackDate(1, 1, 2024)},
        {VK_PRIOR, PackDate(1, 1, 2024), PackDate(1, 1, 2023)},
        {VK_NEXT, PackDate(3, 15, 2024), PackDate(1, 1, 2025)},
    };
    for (const Case& c : kCases) {
        Select(c.from);
        SendMessageA(grid_, WM_KEYDOWN, VK_CONTROL, 1);
        TestingKey(grid_, c.key);
        SendMessageA(grid_, WM_KEYUP, VK_CONTROL, 1);
        EXPECT_EQ(Selected(), c.to);
    }
    // Released, Page Up is a plain Page Up again.
    Select(PackDate(3, 15, 2024));
    TestingKey(grid_, VK_PRIOR);
    EXPECT_EQ(Selected(), PackDate(3, 1, 2024));
}

TEST_F(CalendarControlTest, ClicksSelectDaysAndActOnTheHeaderArrows) {
    Select(PackDate(3, 15, 2024));
    const POINT day20 = CellCentre(20);
    TestingClick(grid_, day20.x, day20.y);
    TestingPumpUntilIdle();
    EXPECT_EQ(Selected(), PackDate(3, 20, 2024));
    EXPECT_EQ(GetFocus(), grid_);
    ASSERT_FALSE(Notices.empty());
    EXPECT_EQ(Notices[0], std::make_pair(kGridId, int{kCalendarDateChanged}));
    EXPECT_EQ(CellBackground(20), GetSysColor(COLOR_HIGHLIGHT));

    const int cw = state_->model.CharWidth();
    const int lh = state_->model.LineHeight();
    struct Case {
        const char* name;
        int column; // character column of the header line
        PackedDate to;
    };
    const Case kCases[] = {
        {"month back", 0, PackDate(3, 1, 2024)},        {"month on", 6, PackDate(4, 1, 2024)},
        {"year back", 12, PackDate(1, 1, 2024)},        {"year on", 19, PackDate(1, 1, 2025)},
        {"the month's name", 3, PackDate(3, 20, 2024)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Select(PackDate(3, 20, 2024));
        TestingClick(grid_, 3 + c.column * cw + cw / 2, 3 + lh / 2);
        EXPECT_EQ(Selected(), c.to);
    }

    // The weekday line and the blank cells before the 1st select nothing.
    Select(PackDate(3, 20, 2024));
    TestingClick(grid_, 3 + cw, 3 + lh + lh / 2);
    TestingClick(grid_, 3 + cw, 3 + 2 * lh + lh / 2); // Sunday before March 1
    EXPECT_EQ(Selected(), PackDate(3, 20, 2024));
    EXPECT_TRUE(Notices.empty());
}

TEST_F(CalendarControlTest, DatesBefore1900CannotBeSelected) {
    SendMessageA(grid_, kCalendarSetEarliest, 0, static_cast<LPARAM>(PackDate(1, 1, 1800)));
    Select(PackDate(6, 10, 1850));
    EXPECT_EQ(Selected(), PackDate(1, 1, 1900));
    EXPECT_EQ(Lines(grid_)[0], "  JAN->       1900->");
    // At the earliest day, keys and the header arrows lead nowhere earlier and say nothing.
    for (int key : {VK_LEFT, VK_UP, VK_PRIOR}) {
        TestingKey(grid_, key);
    }
    TestingClick(grid_, 3 + state_->model.CharWidth() / 2, 3 + state_->model.LineHeight() / 2);
    EXPECT_EQ(Selected(), PackDate(1, 1, 1900));
    for (const auto& notice : Notices) {
        EXPECT_NE(notice.second, int{kCalendarDateChanged});
    }
    // The latest selectable day holds as well.
    Select(PackDate(12, 31, 2099));
    TestingKey(grid_, VK_RIGHT);
    EXPECT_EQ(Selected(), PackDate(12, 31, 2099));
}

TEST_F(CalendarControlTest, LosingTheFocusIsReported) {
    Select(PackDate(3, 15, 2024));
    SetFocus(grid_);
    TestingPumpUntilIdle();
    Notices.clear();
    SetFocus(parent_);
    TestingPumpUntilIdle();
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0], std::make_pair(kGridId, int{kCalendarLostFocus}));
}

} // namespace
