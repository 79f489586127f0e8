// Typed numbers: the whole text must be one decimal number within the float range, read the same
// whatever the process locale; the refusal messages name the field.
#include "ui/number_entry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

namespace {

// Checks the reading of typed numbers and the refusals built on it. ReadNumberText sorts a whole
// text into number, empty, not a number or too large; NumberFieldMessage adds a range and words
// the refusal, and StoredValueRefusal does the same for a float already held. ReadDecimal takes
// only the leading number and reports where it stopped, while ReadDecimalStrict accepts nothing
// but a whole number. The locale belongs to the whole process, so the tests that change it set it
// back at their end.
TEST(NumberEntryTest, ReadsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        NumberTextStatus status;
        double value;
    };
    // The limit is the largest float, about 3.4028e38: 3.4e38 is accepted and 3.5e38 is too large.
    // At the small end nothing is refused; 1e-40 simply reads as 0.
    const Case cases[] = {
        {"12.5", NumberTextStatus::Number, 12.5},
        {"  -3e2  ", NumberTextStatus::Number, -300.0},
        {"+4", NumberTextStatus::Number, 4.0},
        {".5", NumberTextStatus::Number, 0.5},
        {"7.", NumberTextStatus::Number, 7.0},
        {"2.5E-1", NumberTextStatus::Number, 0.25},
        {"1e-999", NumberTextStatus::Number, 0.0},
        {"1e-40", NumberTextStatus::Number, 0.0}, // below the smallest normal float
        {"3.4e38", NumberTextStatus::Number, 3.4e38},
        {"", NumberTextStatus::Empty, 0.0},
        {"   ", NumberTextStatus::Empty, 0.0},
        {"abc", NumberTextStatus::NotANumber, 0.0},
        {"12.5abc", NumberTextStatus::NotANumber, 0.0},
        {"12,5", NumberTextStatus::NotANumber, 0.0},
        {"1 2", NumberTextStatus::NotANumber, 0.0},
        {"0x10", NumberTextStatus::NotANumber, 0.0},
        {"nan", NumberTextStatus::NotANumber, 0.0},
        {"-inf", NumberTextStatus::NotANumber, 0.0},
        {"1e", NumberTextStatus::NotANumber, 0.0},
        {"1e+", NumberTextStatus::NotANumber, 0.0},
        {"-", NumberTextStatus::NotANumber, 0.0},
        {".", NumberTextStatus::NotANumber, 0.0},
        {"--1", NumberTextStatus::NotANumber, 0.0},
        {"3.5e38", NumberTextStatus::TooLarge, 0.0},
        {"1e300", NumberTextStatus::TooLarge, 0.0},
        {"-1e999", NumberTextStatus::TooLarge, 0.0},
    };
    // German writes a decimal comma. A reader that followed the locale would stop at the point in
    // "12.5" and could accept "12,5".
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale); // a locale that is not installed leaves "C"
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const NumberText n = ReadNumberText(c.text);
            EXPECT_EQ(n.status, c.status);
            // A refused text must also give the value 0, not the part read before the fault:
            // "12.5abc" yields 0, not 12.5.
            EXPECT_DOUBLE_EQ(n.value, c.value);
        }
    }
    std::setlocale(LC_ALL, "C");
}

// An empty message means that the text is accepted. The third member of the range makes an entry
// compulsory; without it an empty text passes, as the second case shows.
TEST(NumberEntryTest, MessagesNameTheFieldAndTheRule) {
    struct Case {
        const char* text;
        NumberRange range;
        std::string message;
    };
    // The wording follows the range. Two real ends give "from 0 to 14"; a high end of
    // kNonNegative.high counts as open, so only the low end is named, and a low end of 0 then
    // becomes "cannot be negative".
    const Case cases[] = {
        {"7.5", {0.0, 14.0}, ""},
        {"", {0.0, 14.0}, ""},
        {"14", {0.0, 14.0}, ""},
        {"14.01", {0.0, 14.0}, "pH must be a number from 0 to 14."},
        {"-1", kNonNegative, "pH cannot be negative. Please enter 0 or a positive number."},
        {"-500", {-459.67, kNonNegative.high}, "pH must be at least -459.67."},
        {"x1", kAnyFinite, "pH: \"x1\" is not a number. Please enter a number such as 12.5."},
        {"9e99", kAnyFinite, "pH: 9e99 is too large. Please enter a smaller number."},
        {"  ", {0.0, 14.0, true}, "pH cannot be empty. Please enter a number from 0 to 14."},
        {"", {32.0, 302.0, true}, "pH cannot be empty. Please enter a number from 32 to 302."},
        {"",
         {0.0, kNonNegative.high, true},
         "pH cannot be empty. Please enter 0 or a positive number."},
        {"",
         {-5.0, kNonNegative.high, true},
         "pH cannot be empty. Please enter a number of at least -5."},
        {"7", {0.0, 14.0, true}, ""},
        {"15", {0.0, 14.0, true}, "pH must be a number from 0 to 14."},
    };
    for (const Case& c : cases) {
        // The buffer is not initialized, so the accepted cases also prove that an empty string is
        // written rather than the buffer left alone.
        char message[256];
        NumberFieldMessage("pH", c.text, c.range, message, sizeof message);
        EXPECT_EQ(message, c.message) << c.text;
    }
}

// A stored value is refused where the field would refuse it typed; the ends of the range are
// taken, a value past them or no number is named with the field.
TEST(NumberEntryTest, StoredValuesAreRefusedAsTheirFieldRefusesThem) {
    struct Case {
        const char* name;
        float value;
        NumberRange range;
        std::string refusal;
    };
    // A closed range is quoted with both ends, an open one only with its low end. Infinity and NaN
    // are refused as no number, even by kAnyFinite.
    const Case cases[] = {
        {"inside", 7.5f, {0.0, 14.0}, ""},
        {"low end", 0.0f, {0.0, 14.0}, ""},
        {"high end", 14.0f, {0.0, 14.0}, ""},
        {"above a closed range", 14.5f, {0.0, 14.0}, "pH 14.5 lies outside 0 to 14."},
        {"below a closed range", -50.0f, {0.0, 14.0}, "pH -50 lies outside 0 to 14."},
        {"largest float from 0 up", FLT_MAX, kNonNegative, ""},
        {"negative from 0 up", -50.0f, kNonNegative, "pH -50 lies below 0."},
        {"below an open range", 31.0f, {32.0, kNonNegative.high}, "pH 31 lies below 32."},
        {"infinite", HUGE_VALF, kNonNegative, "pH inf is not a number."},
        {"not a number", std::nanf(""), kAnyFinite, "pH nan is not a number."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredValueRefusal("pH", c.value, c.range), c.refusal) << c.name;
}

// One text for ReadDecimal with the value expected and the number of characters it must take; 0
// characters means that no number was found.
struct ReadCase {
    const char* name;
    const char* text;
    float value;
    int consumed; // characters taken as the number
};

TEST(DecimalText, ReadsTheLeadingNumberAndSaysWhereItStopped) {
    // Unlike ReadNumberText, this reader does not refuse a number that is too large: "1e60"
    // becomes FLT_MAX and all 4 characters are taken.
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
        // The stop position tells a real zero from no number: "abc" also gives 0, but with nothing
        // consumed.
        EXPECT_EQ(end - c.text, c.consumed);
    }
}

TEST(DecimalText, IgnoresTheProcessLocale) {
    // A null locale only asks for the current name. The name is copied because a later setlocale
    // call may overwrite the string returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale changes nothing, so the skip needs no restore.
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
    // Blanks around the number are allowed, blanks within it are not. "1e60" and "3e" are refused
    // here, though ReadDecimal takes a value from both.
    const StrictCase cases[] = {
        {"6.5", true, 6.5f},  {"  6.5  ", true, 6.5f}, {"-2", true, -2.0f},  {"0", true, 0.0f},
        {"", false, 0.0f},    {"   ", false, 0.0f},    {"abc", false, 0.0f}, {"6.5x", false, 0.0f},
        {"6 5", false, 0.0f}, {"1e60", false, 0.0f},   {"3e", false, 0.0f},
    };
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The 123 is a marker: after a refusal it must still be there, which shows that the output
        // is written only on success.
        float value = 123.0f;
        EXPECT_EQ(ReadDecimalStrict(c.text, &value), c.taken);
        EXPECT_FLOAT_EQ(value, c.taken ? c.value : 123.0f);
    }
}

} // namespace
