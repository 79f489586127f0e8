// Tests of DelaySeconds on a tick count that the test driver sets: how far it waits is read from
// how many times it read the count, so the test takes no time.
#include "ui/markup_text.h"

#include "platform/testing.h"

#include <gtest/gtest.h>

namespace {

class DelaySecondsTest : public testing::Test {
protected:
    void TearDown() override { TestingRealTickCount(); }
};

TEST_F(DelaySecondsTest, ReadsTheTickCountUntilTheEnd) {
    struct Case {
        const char* name;
        double seconds;
        DWORD start;
        DWORD step;
        int reads; // the start, then one reading per step until the end is reached
    };
    const Case kCases[] = {
        {"negative returns at once", -1.0, 1000, 100, 0},
        {"zero reads the start and the end", 0.0, 1000, 100, 2},
        {"two and a half seconds", 2.5, 1000, 100, 1 + 25},
        {"25 seconds are cut to 10", 25.0, 1000, 100, 1 + 100},
        {"10 seconds exactly", 10.0, 1000, 100, 1 + 100},
        {"a fraction of a millisecond is dropped", 0.0019, 1000, 1, 1 + 1},
        {"an end past the wrap of the count returns at the first reading", 1.0, 0xFFFFFF00u, 100,
         2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestingFakeTickCount(c.start, c.step);
        DelaySeconds(c.seconds);
        EXPECT_EQ(TestingTickCountReads(), c.reads);
    }
}

} // namespace
