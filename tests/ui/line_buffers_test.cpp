// Tests of FillBlanks.
#include "ui/line_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Prefills a buffer with 'x' so that both the blanks up to the NUL and the untouched byte after it
// can be checked once FillBlanks has run; zero and negative counts must leave an empty string.
TEST(FillBlanks, WritesBlanksAndNul) {
    struct Case {
        const char* name;
        SHORT count;
        std::size_t blanks;
    };
    const Case kCases[] = {
        {"five", 5, 5}, {"report line", 79, 79}, {"zero", 0, 0}, {"negative", -3, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        char buffer[100];
        std::memset(buffer, 'x', sizeof buffer);
        FillBlanks(buffer, c.count);
        EXPECT_EQ(std::string(buffer), std::string(c.blanks, ' '));
        EXPECT_EQ(buffer[c.blanks + 1], 'x'); // nothing written after the NUL
    }
}

} // namespace
