// The seven-character report cells: cut, formatted, and the dose and rate cell by model status.
#include "ui/cell_text.h"

#include "engine/dosage_model.h"

#include <gtest/gtest.h>

namespace {

TEST(CellText, CellsAreCutToSevenCharacters) {
    EXPECT_EQ(Cut7("abcdefghij"), "abcdefg");
    EXPECT_EQ(Cut7("abc"), "abc");
    // Two decimals give the eight characters 12345.68, and the cut drops the last one without
    // rounding again.
    EXPECT_EQ(Fixed7("%7.2f", 12345.678f), "12345.6");
    // 3.25 is exact in binary, so this is a true tie and goes to the even digit.
    EXPECT_EQ(Fixed7("%7.1f", 3.25f), "    3.2");
    EXPECT_EQ(Value7(0.0f), "   0.00");
    EXPECT_EQ(Value7(12.345f), "  12.35");
}

// Ok prints plainly and Failed ignores the value. The others put five characters in brackets, with
// fewer decimals as the value grows; 123456 loses its last digit to keep the closing bracket.
TEST(CellText, ModelStatusCellByStatusAndMagnitude) {
    struct Case {
        float value;
        int status;
        const char* cell;
    };
    const Case cases[] = {
        {12.345f, ModelStatus::Ok, "  12.35"},
        {0.05f, ModelStatus::Borderline, "[0.050]"},
        {0.5f, ModelStatus::BeyondLimit, "[ 0.50]"},
        {5.0f, ModelStatus::NegativeOrPhosphateRisk, "[  5.0]"},
        {123.4f, ModelStatus::RateLimit, "[  123]"},
        {123456.0f, ModelStatus::Borderline, "[12345]"},
        {7.5f, ModelStatus::Failed, "    N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelStatusCell(c.value, c.status), c.cell) << c.value << " status " << c.status;
}

} // namespace
