// The dialogs' decimal reader: what it takes, where it stops, and the strict form that refuses
// empty and non-numeric boxes.
#include "ui/decimal_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <string>

namespace {

// Feeds literal texts to two readers of decimal numbers. The lenient one is judged by its value
// and by the end pointer it sets, the strict one by its verdict and by what it leaves in the
// output. Between them, a test changes the process-wide numeric locale and puts it back
// afterwards.
struct ReadCase {
    const char* name;
    const char* text;
    float value;
    int consumed; // characters taken as the number
};

TEST(DecimalText, ReadsTheLeadingNumberAndSaysWhereItStopped) {
    const ReadCase cases[] = {
        {"integer", "25", 25.0f, 2},
        {"point", "7.25", 7.25f, 4},
        {"trailing point", "25.", 25.0f, 3},
        {"leading point", ".5", 0.5f, 2},
        {"signed", "-2.5", -2.5f, 4},
        {"exponent", "5e-7", 5e-7f, 4},
        {"exponent without digits stays out", "3e", 3.0f, 1},
        {"stops at garbage", "7.1abc", 7.1f, 3},
        {"comma is no separator", "7,5", 7.0f, 1},
        {"empty", "", 0.0f, 0},
        {"no number", "abc", 0.0f, 0},
        {"sign alone", "-", 0.0f, 0},
        {"infinity is no number", "inf", 0.0f, 0},
        {"too large", "1e60", FLT_MAX, 4},
        {"too small", "1e-400", 0.0f, 6},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* end = nullptr;
        EXPECT_FLOAT_EQ(ReadDecimal(c.text, &end), c.value);
        // The distance tells apart results that share the value 0: "1e-400" underflows yet takes
        // all 6 characters, while "abc" takes none.
        EXPECT_EQ(end - c.text, c.consumed);
    }
}

TEST(DecimalText, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text this one
    // returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_FLOAT_EQ(ReadDecimal("7.5"), 7.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DecimalText, StrictFormTakesOnlyAWholeNumber) {
    struct StrictCase {
        const char* text;
        bool taken;
        float value;
    };
    const StrictCase cases[] = {
        {"6.5", true, 6.5f},  {"  6.5  ", true, 6.5f}, {"-2", true, -2.0f},
        {"0", true, 0.0f},    {"", false, 0.0f},       {"   ", false, 0.0f},
        {"abc", false, 0.0f}, {"6.5x", false, 0.0f},   {"6 5", false, 0.0f},
    };
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that no row expects: a refused text passes only if the output is left
        // untouched.
        float value = 123.0f;
        EXPECT_EQ(ReadDecimalStrict(c.text, &value), c.taken);
        EXPECT_FLOAT_EQ(value, c.taken ? c.value : 123.0f);
    }
}

} // namespace
