// Tests of the progress window's arithmetic: clamped percent, bar fill, texts, placement and
// seconds to go.
#include "ui/progress_math.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressMath, PercentClampedAndBarFill) {
    struct Case {
        const char* name;
        int percent;
        int shown;
        int fillRight; // of a 300-unit-wide window
    };
    const Case kCases[] = {
        {"empty bar", 0, 0, 0},
        {"half", 50, 50, 150},
        {"full", 100, 100, 300},
        {"above 100 fills the bar", 150, 100, 300},
        {"negative shows an empty bar", -20, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampProgressPercent(c.percent), c.shown);
        EXPECT_EQ(LayoutProgress(300, 100, 12, c.percent).fillRight, c.fillRight);
    }
}

TEST(ProgressMath, Layout) {
    // Hand-computed: bar height 100 - 3 x 12 = 64, text lines one and two lines below it.
    const ProgressLayout layout = LayoutProgress(300, 100, 12, 10);
    EXPECT_EQ(layout.barHeight, 64);
    EXPECT_EQ(layout.percentTop, 76);
    EXPECT_EQ(layout.secondsTop, 88);
    EXPECT_EQ(CenteredTextLeft(300, 101), 100);

    // A 1200 x 900 main window with 12-unit lines: at (200, 300), 800 wide, 100 + 60 high.
    const RECT rect = ProgressWindowRect(1200, 900, 12);
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 300);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 160);

    const RECT stale = StaleTextRect(100, 80, 76, 12, 16);
    EXPECT_EQ(stale.left, 84);
    EXPECT_EQ(stale.right, 196);
    EXPECT_EQ(stale.top, 76);
    EXPECT_EQ(stale.bottom, 88);
}

TEST(ProgressMath, Texts) {
    EXPECT_EQ(ProgressPercentText(100), " 100 Percent Complete");
    EXPECT_EQ(ProgressPercentText(5), "  5 Percent Complete");
    EXPECT_EQ(ProgressSecondsText(7), " 7 Seconds To Go");
    EXPECT_EQ(ProgressSecondsText(125), " 125 Seconds To Go"); // the width 2 is a minimum
}

TEST(ProgressMath, SecondsToGo) {
    struct Case {
        const char* name;
        long elapsed;
        long done;
        long total;
        int seconds;
    };
    // Hand-computed from elapsed x total / done - elapsed, truncated.
    const Case kCases[] = {
        {"quarter done", 10, 25, 100, 30},
        {"profile units, first half point", 7, 350, 4900, 91},
        {"first grid cell", 1, 2, 100, 49},
        {"truncated", 10, 3, 100, 323},
        {"all done", 40, 100, 100, 0},
        {"nothing done yet", 5, 0, 100, 0},
        {"more than all done", 40, 120, 100, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SecondsToGo(c.elapsed, c.done, c.total), c.seconds);
    }
}

} // namespace
