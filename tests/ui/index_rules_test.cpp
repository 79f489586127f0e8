// When an index cell reads N/A: a profile point without carbonate alkalinity, a mix source's
// index by its sentinel and, for Larson-Skold, by the source's chloride and sulfate, and a
// C.C.P.P. that was not computed.
#include "ui/index_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(IndexRules, APointWithoutCarbonateAlkalinityShowsNoIndex) {
    struct Case {
        float bicarbonate;
        float carbonate;
        bool missing;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true},   {1e-6f, 1e-6f, true},  {2e-6f, 0.0f, false},
        {0.0f, 2e-6f, false}, {150.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[ResultSlot::Carbonate] = c.carbonate;
        EXPECT_EQ(IndexPointMissing(r), c.missing) << c.bicarbonate << " " << c.carbonate;
    }
}

// Only the C.C.P.P. can be a value not computed: any other slot shows what it holds, the same
// marks included.
TEST(IndexRules, ACcppNotComputedIsNotShown) {
    struct Case {
        int slot;
        float value;
        bool shown;
    };
    const Case cases[] = {
        {ResultSlot::Ccpp, 12.5f, true},
        {ResultSlot::Ccpp, -250.0f, true},
        {ResultSlot::Ccpp, 0.0f, true},
        {ResultSlot::Ccpp, 9.9e36f, true},
        {ResultSlot::Ccpp, NotComputedResult, false},
        {ResultSlot::Ccpp, -NotComputedResult, false},
        {ResultSlot::Dic, NotComputedResult, true},
        {ResultSlot::CalciteExcess, -NotComputedResult, true},
        {ResultSlot::Langelier, NotComputedResult, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " value " << c.value);
        ResultVector r{};
        r[c.slot] = c.value;
        EXPECT_EQ(SlotValueShown(r, c.slot), c.shown);
        EXPECT_EQ(SlotValueShown(c.slot, static_cast<double>(c.value)), c.shown);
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
}

} // namespace
