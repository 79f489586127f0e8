// The graph helpers: axis scales, tick labels, decades, the font factory and the gamma table.
#include "ui/graph_helpers.h"

#include "engine/results.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the arithmetic and the resources behind a graph: the ends and step count of an axis, the
// range of its data, the label texts, the fonts and the gamma table. Most functions answer through
// output pointers, so the tests set those variables first and read them after the call. The axis
// tests go from plain ranges to ones where binary rounding or large step indices matter, and then
// take the small helpers one by one.
TEST(ChooseAxisScale, RoundsToOneTwoFiveSteps) {
    struct Case {
        const char* name;
        double a, b;
        int wanted;
        double low, high;
        int count;
    };
    // The count is the number of steps, and the wanted number is a target, not a limit: 1.3 to 7.9
    // with 5 wanted gives 1 to 8 in 7 steps. Equal ends are spread by half their size, 3 becoming
    // 1.5 to 4.5, or by 1 at zero, so the axis never has zero length.
    const Case cases[] = {
        {"step 2", 0, 10, 5, 0, 10, 5},
        {"step 20", 12, 97, 5, 0, 100, 5},
        {"step 0.5 across zero", -1.2, 0.8, 5, -1.5, 1, 5},
        {"step 1", 1.3, 7.9, 5, 1, 8, 7},
        {"ends swapped", 5, 1, 5, 1, 5, 4},
        {"wanted raised to 2", 0, 1, 1, 0, 1, 2},
        {"equal at 0", 0, 0, 5, -1, 1, 2},
        {"equal positive", 3, 3, 5, 1.5, 4.5, 2},
        {"equal negative", -2, -2, 5, -3, -1, 2},
        {"narrow near 0", 0.01, 0.02, 5, 0, 0.02, 4},
        {"ends cut to 1e16", -1e20, 1e20, 2, -1e16, 1e16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double low = 0, high = 0;
        std::int16_t count = 0;
        ChooseAxisScale(c.a, c.b, static_cast<std::int16_t>(c.wanted), &low, &high, &count);
        // The tolerance grows with the value: 1e-9 near zero, but 1e7 at an end of 1e16.
        EXPECT_NEAR(low, c.low, 1e-9 * (1 + std::abs(c.low)));
        EXPECT_NEAR(high, c.high, 1e-9 * (1 + std::abs(c.high)));
        EXPECT_EQ(count, c.count);
    }
    // (0.3, 0.32): the low end is widened to 0.3 - 0.05, which in binary lies just below 0.25,
    // so the range starts one step of 0.01 lower.
    double low = 0, high = 0;
    std::int16_t count = 0;
    ChooseAxisScale(0.3, 0.32, 5, &low, &high, &count);
    EXPECT_NEAR(low, 0.24, 1e-12);
    EXPECT_NEAR(high, 0.32, 1e-12);
    EXPECT_EQ(count, 8);
}

// Nearly constant data far from zero: the step indices (near 50000 for 500 in steps of 0.01) do
// not fit in 16 bits; the axis still holds the data in a few steps of 0.01.
TEST(ChooseAxisScale, NearlyConstantDataFarFromZeroKeepsTheData) {
    // In steps of 0.01 the third pair has indices near 32750, just under the signed 16-bit limit
    // of 32767, while 1e5 has them near ten million.
    const double cases[][2] = {
        {500, 500.001}, {-4000.001, -4000}, {327.5, 327.52}, {1e5, 1e5 + 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        double low = 0, high = 0;
        std::int16_t count = 0;
        ChooseAxisScale(c[0], c[1], 5, &low, &high, &count);
        EXPECT_LE(low, c[0]);
        EXPECT_GE(high, c[1]);
        // Holding the data is not enough: each end must lie within 0.1 of it, so an axis such as 0
        // to 1000 fails.
        EXPECT_GT(low, c[0] - 0.1);
        EXPECT_LT(high, c[1] + 0.1);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 8);
    }
}

TEST(FindFloatRange, ExtremesOfTheFirstCountValues) {
    // The 99 stands past the count of 4, so reading one value too many would show in the high end.
    const float values[] = {3.0f, -1.5f, 7.25f, 2.0f, 99.0f};
    float low = 0, high = 0;
    FindFloatRange(values, 4, &low, &high);
    EXPECT_EQ(low, -1.5f);
    EXPECT_EQ(high, 7.25f);
    FindFloatRange(values, 1, &low, &high);
    EXPECT_EQ(low, 3.0f);
    EXPECT_EQ(high, 3.0f);
}

// The range of the values a graph shows: a value not computed (NotComputedResult, which a point or
// cell that holds no value carries) takes no part; the largest values below it take theirs.
TEST(ShownValueRange, LeavesOutTheValuesNotComputed) {
    const double n = NotComputedResult;
    const double large = 9.9e36;
    struct Case {
        const char* name;
        double values[4];
        double low, high;
    };
    const Case cases[] = {
        {"all computed", {3.0, -1.5, 7.25, 2.0}, -1.5, 7.25},
        {"the first not computed", {n, -1.5, 7.25, 2.0}, -1.5, 7.25},
        {"the extremes not computed", {3.0, -n, n, 2.0}, 2.0, 3.0},
        {"none computed", {n, -n, n, n}, 0.0, 0.0},
        {"values just inside the float range", {3.0, -large, large, 2.0}, -large, large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither 99 is an expected result, so both outputs must be written, even when no value is
        // computed and the range is 0 to 0.
        double low = 99, high = 99;
        ShownValueRange(c.values, 4, &low, &high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

TEST(ChooseAxisScale, PowersAndStepsHelpers) {
    // Starts away from 0 so that the reset by FloorPowerOfTen is visible.
    std::int16_t index = 5;
    double power = 0;
    EXPECT_EQ(FloorPowerOfTen(1000, &index, &power), 1000.0);
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(FloorPowerOfTen(0.08, &index, &power), 0.01, 1e-15);
    power = 1;
    index = 0;
    EXPECT_EQ(NextNiceStep(NiceSteps, 3, &index, &power), 2.0);
    EXPECT_EQ(NextNiceStep(NiceSteps, 3, &index, &power), 5.0);
    // After the last of the three steps the index wraps to 0 and the power grows tenfold, so the
    // series 1, 2, 5 goes on with 10.
    EXPECT_EQ(NextNiceStep(NiceSteps, 3, &index, &power), 10.0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(power, 10.0);
    std::int64_t l = 0, h = 0;
    // The results are step indices, not axis values: 10 in steps of 2 is index 5.
    RoundAxisRange(0, 10, 2, &l, &h);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(PowInt(10, 3), 1000.0);
    EXPECT_EQ(PowInt(2, -2), 0.25);
    EXPECT_EQ(PowerOfTen(1e-17, 2), 0.0);
    EXPECT_EQ(DecadeExponent(0), 0);
    // The sign is ignored and the logarithm is rounded down: for 0.004 it is about -2.4, giving -3
    // where cutting off the fraction would give -2.
    EXPECT_EQ(DecadeExponent(-0.004), -3);
    EXPECT_EQ(DecadeExponent(999), 2);
}

TEST(FormatAxisLabel, TextAndExponentByDecade) {
    struct Case {
        double value, low, high, step;
        int mode;
        const char* text;
        const char* exponent;
    };
    // The step decides the decimals: 3e9 is "3.0B" with steps of 1e9 but "3.00B" with steps of
    // 1e8. Decades without a letter put their exponent in the second text. The mode 1 rows pass
    // zeros for range and step, so their label rests on the value alone.
    const Case cases[] = {
        {2.5, 0, 10, 2, 0, "2.5", ""},
        {25000, 0, 50000, 10000, 0, "25.0K", ""},
        {150000, 0, 500000, 100000, 0, "150K", ""},
        {2.5e6, 0, 5e6, 1e6, 0, "2.50M", ""},
        {3e9, 0, 5e9, 1e9, 0, "3.0B", ""},
        {3e9, 0, 5e9, 1e8, 0, "3.00B", ""},
        {0.004, 0, 0.005, 0.001, 0, "4.00", "E-03"},
        {2e-6, 0, 5e-6, 1e-6, 0, "2.00", "E-06"},
        {3e-12, 0, 5e-12, 1e-12, 0, "3.00", "E-12"},
        {5e13, 0, 5e13, 1e13, 0, "5.00", "E+13"},
        {-0.5, -1, 0.5, 0.5, 0, "-0.50", ""},
        {7.5e-5, 0, 0, 0, 1, "7.50", "E-05"},
        {42, 0, 0, 0, 1, "42.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The "x" makes a call that writes no label fail.
        char text[32] = "x", exponent[8] = "";
        FormatAxisLabel(c.value, c.low, c.high, c.step, static_cast<unsigned char>(c.mode), text,
                        exponent);
        EXPECT_STREQ(text, c.text);
        EXPECT_STREQ(exponent, c.exponent);
    }
}

TEST(CreateGraphFont, FacesAndTurns) {
    struct Case {
        int face, fixed, turns;
        const char* name;
        int charset;
    };
    // The face number alone does not choose the font: face 0 is Courier new with fixed set and
    // Times New Roman without.
    const Case cases[] = {{2, 1, 0, "MS Sans Serif", OEM_CHARSET},
                          {0, 1, 0, "Courier new", ANSI_CHARSET},
                          {0, 0, 1, "Times New Roman", ANSI_CHARSET},
                          {1, 0, 3, "Arial", ANSI_CHARSET}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HFONT font = CreateGraphFont(c.face, c.fixed, 20, 0, c.turns, 1);
        ASSERT_NE(font, nullptr);
        LOGFONTA lf{};
        // GetObjectA returns the attributes the font was created with, not those of the font GDI
        // picks for drawing, so the face names hold even where a font is not installed.
        GetObjectA(font, sizeof lf, &lf);
        EXPECT_STREQ(lf.lfFaceName, c.name);
        EXPECT_EQ(lf.lfCharSet, c.charset);
        // Escapement counts tenths of a degree, so one quarter turn is 900.
        EXPECT_EQ(lf.lfEscapement, c.turns * 900);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfHeight, 20);
        // The caller owns the font handle and must release it.
        DeleteObject(font);
    }
    EXPECT_EQ(CreateGraphFont(3, 0, 20, 0, 0, 0), nullptr);
}

TEST(FillGammaTable, KnownEntries) {
    unsigned char table[256];
    EXPECT_EQ(FillGammaTable(table, 0.33), 0);
    // The entries match 255 * (i / 255)^0.33 rounded to the nearest integer: for 64, 0.251^0.33 is
    // about 0.634, which gives 161.6 and so 162. The ends 0 and 255 map to themselves.
    const int expected[][2] = {{0, 0},     {24, 117},  {64, 162}, {96, 185},
                               {128, 203}, {178, 226}, {255, 255}};
    for (const auto& e : expected)
        EXPECT_EQ(table[e[0]], e[1]) << e[0];
}

} // namespace
