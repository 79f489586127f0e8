// Tests of the table cell number formatters: the band tables, the exponent renormalisation,
// non-finite values and the cell widths.
#include "ui/formatters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Turns numbers into cell text through four small wrappers and compares the whole string, padding
// included. Tables of single values pin each band of magnitude and sign, then sweeps check what
// must hold for every text: its width, and a mantissa below 10 in exponent form. The step test
// ties CellStep7 to the seven-character text by moving a value and looking for a changed cell. No
// state is shared, so the tests can run in any order.
struct CellCase {
    const char* name;
    float value;
    const char* text;
};

std::string Cell7(float v) {
    char text[kFormatBufferSize];
    FormatValue7(text, v);
    // Building the returned string copies the characters before the local buffer goes, and lets
    // the tests compare contents and take sizes.
    return text;
}

std::string Cell5(float v) {
    char text[kFormatBufferSize];
    FormatValue5(text, v);
    return text;
}

std::string Cell6(float v) {
    char text[kFormatBufferSize];
    FormatValue6(text, v);
    return text;
}

std::string Trimmed(double v) {
    char text[kFormatBufferSize];
    // The value comes first and the buffer last, the reverse of the fixed-width formatters. The 5
    // is the same for every row, so the expected texts are tied to it.
    FormatValueTrimmed(v, 5, text);
    return text;
}

// Expected texts come from the band table of the seven-character cell; rows that lose a decimal,
// fit the cell or renormalise check that no text is wider than its cell and no mantissa is 10.
TEST(FormatValue7, BandTable) {
    // Several rows are chosen by length. At two decimals -999.999 would read "-1000.00", eight
    // characters, so it drops to "-1000.0"; "-3.2E+15" is also eight, so the plus goes. 99990000
    // has the mantissa 9.999, which rounds to 10.0 and so becomes 1.0 with the exponent raised to
    // 8.
    const CellCase kCases[] = {
        {"zero", 0.0f, "   0.00"},
        {"negative zero", -0.0f, "   0.00"},
        {"tiny positive", 0.0005f, "< 0.001"},
        {"tiny negative", -0.0005f, ">-0.001"},
        {"single-precision 0.001 is not tiny", 0.001f, "0.00100"},
        {"five decimals", 0.005f, "0.00500"},
        {"negative five decimals loses one", -0.005f, "-0.0050"},
        {"four decimals", 0.05f, " 0.0500"},
        {"three decimals", -0.5f, " -0.500"},
        {"two decimals", 7.25f, "   7.25"},
        {"rounds up within its band", 9.999f, "  10.00"},
        {"hundreds", 123.456f, " 123.46"},
        {"rounds to 1000", 999.999f, "1000.00"},
        {"negative rounding to -1000 loses a decimal", -999.999f, "-1000.0"},
        {"whole number", 1234.56f, "   1235"},
        {"negative thousands take exponent", -1234.56f, "-1.2E+3"},
        {"largest whole number", 9999999.0f, "9999999"},
        {"ten million", 10000000.0f, " 1.0E+7"},
        {"exponent", 12345678.0f, " 1.2E+7"},
        {"mantissa rounding to 10 renormalises", 99990000.0f, " 1.0E+8"},
        {"two-digit exponent fits the cell", 3.2e15f, "3.2E+15"},
        {"negative two-digit exponent fits the cell", -3.2e15f, "-3.2E15"},
        {"largest float", std::numeric_limits<float>::max(), "3.4E+38"},
    };
    for (const CellCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cell7(c.value), c.text);
    }
}

// The step between neighbouring texts is one unit of the last digit the text shows.
TEST(CellStep7, IsOneUnitOfTheLastDigitShown) {
    // The step follows the text after rounding, not the band of the raw value: -999.999 shows as
    // "-1000.0", so its step is 0.1 and not 0.01. NaN has no digits and gets 0.
    const struct {
        float value;
        float step;
    } kCases[] = {
        {0.0f, 0.01f},     {0.0005f, 0.001f}, {-0.0005f, 0.001f},  {0.005f, 1e-5f},
        {-0.005f, 1e-4f},  {0.05f, 1e-4f},    {-0.5f, 1e-3f},      {7.25f, 0.01f},
        {-999.999f, 0.1f}, {1234.56f, 1.0f},  {-1234.56f, 100.0f}, {12345678.0f, 1e6f},
        {3.2e15f, 1e14f},  {NAN, 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        const float step = CellStep7(c.value);
        EXPECT_FLOAT_EQ(step, c.step);
        // A step moves the text, where the text shows digits finer than the tiny bound.
        if (std::isfinite(c.value) && std::fabs(c.value) >= 0.001f) {
            // A move of more than one unit cannot round to the same digits, whereas a move of
            // exactly one could fall short in float arithmetic. For 1234.56 the step is 1, and
            // 1236.06 shows 1236 instead of 1235. NaN is kept out because its text would not
            // change.
            EXPECT_NE(Cell7(c.value), Cell7(c.value + 1.5f * step));
        }
    }
}

// The bounds 0.01 and 0.1 are compared in double precision: 0.01f lies just below 0.01 and stays
// in the five-decimal band, 0.1f lies just above 0.1 and takes three decimals.
TEST(FormatValue7, DecimalBoundsCompareInDouble) {
    EXPECT_EQ(Cell7(0.01f), "0.01000");
    EXPECT_EQ(Cell7(0.1f), "  0.100");
    // One is exact in binary, so this pins the bound itself to the two-decimal band; the band
    // below would give "  1.000".
    EXPECT_EQ(Cell7(1.0f), "   1.00");
}

TEST(FormatValue5, BandTable) {
    // With five characters the sign costs more. A tiny negative shows "-0.00" because ">-.001"
    // needs six, and -9999.9 would round to the six characters of "-10000", so it takes the
    // exponent form. 999.99 gives up its decimal because "1000.0" is too wide.
    const CellCase kCases[] = {
        {"zero", 0.0f, " 0.00"},
        {"tiny positive", 0.0005f, "<.001"},
        {"tiny negative", -0.0005f, "-0.00"},
        {"positive below one", 0.05f, "0.050"},
        {"negative below one", -0.05f, "-0.05"},
        {"positive units", 7.3f, " 7.30"},
        {"negative units", -7.3f, " -7.3"},
        {"positive tens", 123.456f, "123.5"},
        {"negative tens", -123.4f, " -123"},
        {"rounds to -1000", -999.99f, "-1000"},
        {"positive rounding to 1000 loses its decimal", 999.99f, " 1000"},
        {"positive thousands", 1234.56f, " 1235"},
        {"negative thousands", -1234.56f, "-1235"},
        {"negative rounding to -10000 takes exponent", -9999.9f, "-1E+4"},
        {"exponent fits five characters", 12345.0f, "1.2E4"},
        {"mantissa rounding to 10 renormalises", 9999999.0f, "1.0E7"},
        {"negative exponent fits", -12345.0f, "-1E+4"},
        {"two-digit exponent", 3.2e15f, "3E+15"},
        {"negative two-digit exponent", -3.2e15f, "-3E15"},
    };
    for (const CellCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cell5(c.value), c.text);
    }
}

TEST(FormatValue6, BandTable) {
    // -7.25 is exact in binary and so a true tie at one decimal; the expected " -7.2" pins
    // rounding to the even digit. The exponent starts before the width forces it: "100000" and
    // "-2500" would both fit.
    const CellCase kCases[] = {
        {"zero fits six", 0.0f, "  0.00"},
        {"tiny positive", 0.0005f, "< .001"},
        {"tiny negative", -0.0005f, ">-.001"},
        {"five-decimal band fits six", 0.005f, "0.0050"},
        {"negative five-decimal band fits six", -0.005f, "-0.005"},
        {"positive hundredths", 0.05f, "0.0500"},
        {"positive tenths", 0.5f, " 0.500"},
        {"positive units", 7.25f, "  7.25"},
        {"positive thousands", 12345.0f, " 12345"},
        {"negative hundredths", -0.05f, "-0.050"},
        {"negative tenths", -0.5f, "-0.50"},
        {"negative units", -7.25f, " -7.2"},
        {"hundred thousand takes exponent", 100000.0f, "1.0E+5"},
        {"negative thousands take exponent", -2500.0f, "-2.5E3"},
    };
    for (const CellCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cell6(c.value), c.text);
    }
}

TEST(FormatValueTrimmed, BandTable) {
    // Below 0.01 a negative value gives up one decimal for its sign, so both signs have equal
    // length: "0.005000" and "-0.00500". The value is a double because 99999999 as a float would
    // already be 100000000, and the mantissa would have nothing to round up.
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // Callers pass single-precision values widened to double, as here.
    const Case kCases[] = {
        {"zero", 0.0, "0.00"},
        {"below 1e-12", double{5e-13f}, "0.00"},
        {"scientific", double{2.5e-6f}, "2.500e-06"},
        {"positive 1e-5 band", double{5e-5f}, "0.000050000"},
        {"negative 1e-5 band", double{-5e-5f}, "-0.00005000"},
        {"positive 1e-4 band", double{0.0005f}, "0.00050000"},
        {"negative 1e-4 band", double{-0.0005f}, "-0.0005000"},
        {"positive 0.001 band", double{0.005f}, "0.005000"},
        {"negative 0.001 band", double{-0.005f}, "-0.00500"},
        {"hundredths", double{0.05f}, "0.0500"},
        {"tenths", double{-0.5f}, "-0.500"},
        {"units", double{7.25f}, "7.25"},
        {"thousands", double{1234.56f}, "1235"},
        {"negative thousands", -2500.0, "-2500"},
        {"negative just above -1e6", -999999.0, "-999999"},
        {"negative millions", -2000000.0, "-2.00E+6"},
        {"positive ten millions", 12345678.0, "1.23E+7"},
        {"large", 2.5e10, "2.50E+10"},
        {"equal to 0.1f falls in the next band up", double{0.1f}, "0.100"},
        {"mantissa rounding to 10 renormalises", 99999999.0, "1.00E+8"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Trimmed(c.value), c.text);
    }
}

TEST(Formatters, NonFiniteValuesGiveFixedText) {
    // Both infinities and NaN share one text, so the sign of an infinity is not shown; only the
    // padding differs between the formatters.
    const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (float v : kValues) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Cell7(v), "    ***");
        EXPECT_EQ(Cell5(v), "  ***");
        EXPECT_EQ(Cell6(v), "   ***");
        EXPECT_EQ(Trimmed(v), "***");
    }
}

// Walks values of both signs across every magnitude a float holds: no cell text is wider than
// its cell and the trimmed text stays within its 11 characters and holds no blank.
TEST(Formatters, NoTextExceedsItsWidth) {
    // The lowest exponent reaches the subnormal floats: 1e-45 becomes the smallest one, about
    // 1.4e-45, and not zero.
    for (int exponent = -45; exponent <= 38; ++exponent) {
        // The mantissas crowd the points where rounding adds a digit: 9.4999 and 9.5 for no
        // decimals, 9.949 and 9.95 for one, and the last two for finer texts.
        for (double m : {1.0, 1.5, 4.999, 5.0, 9.4999, 9.5, 9.949, 9.95, 9.9999, 9.99999}) {
            for (double sign : {1.0, -1.0}) {
                const float v = static_cast<float>(sign * m * std::pow(10.0, exponent));
                // At exponent 38 only 1.0 and 1.5 stay below the largest float, about 3.4e38; the
                // other mantissas become infinite and are skipped.
                if (std::isinf(v)) {
                    continue;
                }
                SCOPED_TRACE(v);
                EXPECT_LE(Cell7(v).size(), 7u);
                EXPECT_LE(Cell5(v).size(), 5u);
                EXPECT_LE(Cell6(v).size(), 6u);
                const std::string trimmed = Trimmed(v);
                EXPECT_LE(trimmed.size(), 11u);
                EXPECT_EQ(trimmed.find(' '), std::string::npos);
                // An empty text would pass the two checks before it.
                EXPECT_FALSE(trimmed.empty());
            }
        }
    }
}

// The exponent forms never show a mantissa of 10 or more.
TEST(Formatters, ExponentMantissaBelowTen) {
    // Each value rounds up to a mantissa of 10 in at least one cell: 9.96e7 does so at one
    // decimal, though at two it stays 9.96.
    for (float v : {9.96e7f, 9.999e12f, -9.97e3f, 9.9999e5f}) {
        SCOPED_TRACE(v);
        for (const std::string& text : {Cell7(v), Cell5(v), Cell6(v), Trimmed(v)}) {
            const std::size_t e = text.find('E');
            // Not every formatter uses an exponent for every value; -9970, for one, fits five
            // characters as it is.
            if (e == std::string::npos) {
                continue;
            }
            // Cutting at the E keeps stod from applying the exponent. It skips leading blanks, so
            // " 1.0E+8" gives 1, and fabs lets one pair of bounds serve both signs.
            const double mantissa = std::fabs(std::stod(text.substr(0, e)));
            EXPECT_GE(mantissa, 1.0) << text;
            EXPECT_LT(mantissa, 10.0) << text;
        }
    }
}

} // namespace
