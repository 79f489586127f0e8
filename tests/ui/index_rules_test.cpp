// When an index cell reads N/A beside SlotHoldsValue: a graph value not computed, the indicator
// summary's Larson-Skold marks, a mix source's index by its range and, for Larson-Skold, by the
// source's chloride and sulfate.
#include "ui/index_rules.h"

#include <gtest/gtest.h>

namespace {

// A graph's point or cell carries NotComputedResult where its slot holds no value: that value is
// not shown; every other value is, the largest floats below it included.
TEST(IndexRules, AGraphValueNotComputedIsNotShown) {
    struct Case {
        double value;
        bool shown;
    };
    const Case cases[] = {
        {12.5, true},
        {-250.0, true},
        {0.0, true},
        {9.9e36, true},
        {-9.9e36, true},
        {NotComputedResult, false},
        {-NotComputedResult, false},
        {1000.0 * NotComputedResult, false}, // the lead graph's x 1000 of a value not computed
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphValueShown(c.value), c.shown) << c.value;
}

// The indicator summary's index rows, printed and copied alike: an index where its slot holds a
// value; Larson-Skold and C.C.P.P. also want carbonate or a Larson-Skold other than +-99.
TEST(IndexRules, IndicatorSummaryIndexByItsSlotAndTheLarsonSkoldMarks) {
    struct Case {
        const char* what;
        int row;
        float bicarbonate, carbonate;
        float langelier, ryznar, larsonSkold;
        bool shown;
    };
    const int slots[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                         ResultSlot::LarsonSkold, ResultSlot::Ccpp};
    const Case cases[] = {
        {"Langelier", 0, 150.0f, 3.0f, 0.8f, 6.2f, 0.4f, true},
        {"Langelier of a saturation pH not computed", 0, 150.0f, 3.0f, -14.0f, 14.0f, 0.4f, false},
        {"Ryznar of a saturation pH not computed", 1, 150.0f, 3.0f, -14.0f, 14.0f, 0.4f, false},
        {"Puckorius of a saturation pH not computed", 2, 150.0f, 3.0f, -14.0f, 14.0f, 0.4f, false},
        {"Langelier without carbonate alkalinity", 0, 0.0f, 0.0f, 0.8f, 6.2f, 0.4f, false},
        {"Larson-Skold", 3, 150.0f, 3.0f, 0.8f, 6.2f, 0.4f, true},
        {"Larson-Skold 99 with bicarbonate only", 3, 150.0f, 0.0f, 0.8f, 6.2f, 99.0f, false},
        {"Larson-Skold -99 with bicarbonate only", 3, 150.0f, 0.0f, 0.8f, 6.2f, -99.0f, false},
        {"Larson-Skold 99 with carbonate", 3, 150.0f, 3.0f, 0.8f, 6.2f, 99.0f, true},
        {"C.C.P.P. beside a Larson-Skold 99, bicarbonate only", 4, 150.0f, 0.0f, 0.8f, 6.2f, 99.0f,
         false},
        {"C.C.P.P. beside a saturation pH not computed", 4, 150.0f, 3.0f, -14.0f, 14.0f, 0.4f,
         true},
        {"Larson-Skold 2.7e11 without carbonate alkalinity", 3, 1e-6f, 1e-6f, 0.8f, 6.2f, 2.7e11f,
         false},
    };
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[ResultSlot::Carbonate] = c.carbonate;
        r[ResultSlot::Langelier] = c.langelier;
        r[ResultSlot::Ryznar] = c.ryznar;
        r[ResultSlot::Puckorius] = 6.5f;
        r[ResultSlot::LarsonSkold] = c.larsonSkold;
        r[ResultSlot::Ccpp] = 12.5f;
        EXPECT_EQ(IndicatorSummaryIndexShown(r, c.row, slots[c.row]), c.shown) << c.what;
    }
}

TEST(IndexRules, MixSourceIndexBySentinelCarbonateAndSalts) {
    struct Case {
        const char* what;
        int row;
        float bicarbonate;
        float index; // written into the row's own slot
        float chloride;
        float sulfate;
        bool shown;
    };
    const Case cases[] = {
        {"Langelier", 0, 150.0f, 0.8f, 0.0f, 0.0f, true},
        {"Langelier at its sentinel", 0, 150.0f, -14.0f, 0.0f, 0.0f, false},
        {"Langelier just above it", 0, 150.0f, -13.9f, 0.0f, 0.0f, true},
        {"Ryznar", 1, 150.0f, 6.2f, 0.0f, 0.0f, true},
        {"Ryznar at its sentinel", 1, 150.0f, 14.0f, 0.0f, 0.0f, false},
        {"Puckorius", 2, 150.0f, 6.5f, 0.0f, 0.0f, true},
        {"Puckorius at its sentinel", 2, 150.0f, 14.0f, 0.0f, 0.0f, false},
        {"Langelier without carbonate alkalinity", 0, 0.0f, 0.8f, 0.0f, 0.0f, false},
        {"Larson-Skold with chloride", 3, 150.0f, 0.4f, 40.0f, 0.0f, true},
        {"Larson-Skold with sulfate", 3, 150.0f, 0.4f, 0.0f, 60.0f, true},
        {"Larson-Skold with neither", 3, 150.0f, 0.4f, 0.0f, 0.0f, false},
        {"Larson-Skold without carbonate alkalinity", 3, 0.0f, 0.4f, 40.0f, 60.0f, false},
    };
    const int slots[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                         ResultSlot::LarsonSkold};
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[slots[c.row]] = c.index;
        // Every other analysis value is present, so only the two salts decide.
        float analysis[IonSlot::Count];
        for (float& v : analysis)
            v = 25.0f;
        analysis[IonSlot::Chloride] = c.chloride;
        analysis[IonSlot::Sulfate] = c.sulfate;
        EXPECT_EQ(MixSourceIndexShown(r, analysis, c.row), c.shown) << c.what;
    }
    // Beside a saturation pH not computed (the pair -14 and 14) the Puckorius holds no value
    // either, whatever it holds; Larson-Skold does not stand on the saturation pH.
    ResultVector r{};
    r[ResultSlot::BicarbonateAll] = 150.0f;
    r[ResultSlot::Langelier] = -14.0f;
    r[ResultSlot::Ryznar] = 14.0f;
    r[ResultSlot::Puckorius] = 3.0f;
    r[ResultSlot::LarsonSkold] = 0.4f;
    float analysis[IonSlot::Count] = {};
    analysis[IonSlot::Chloride] = 40.0f;
    EXPECT_FALSE(MixSourceIndexShown(r, analysis, 2));
    EXPECT_TRUE(MixSourceIndexShown(r, analysis, 3));
}

} // namespace
