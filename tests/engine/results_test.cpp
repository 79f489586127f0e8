// Whether a stored result slot holds a value (SlotHoldsValue): the marks the engine stores for a
// value it has none of, and the simple indices of a water without carbonate alkalinity, hold none;
// everything else holds what is stored.
#include "engine/results.h"

#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A water with carbonate alkalinity and every index computed.
ResultVector Computed() {
    ResultVector r = WithIndexValues();
    r[ResultSlot::CalciteSat] = 4.0f;
    return r;
}

constexpr int kIndices[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                            ResultSlot::LarsonSkold, ResultSlot::Ccpp};

// The marks are what stored workspaces hold for an index without a value: wherever they are
// written from, they keep these values. A saturation pH not computed is 0, the sum of its pair.
TEST(IndexMark, KeepsTheValuesStoredFilesHold) {
    EXPECT_EQ(IndexMark::Langelier, -14.0f);
    EXPECT_EQ(IndexMark::Ryznar, 14.0f);
    EXPECT_EQ(IndexMark::Puckorius, 14.0f);
    EXPECT_EQ(IndexMark::LarsonSkold, 99.0f);
    EXPECT_EQ(IndexMark::Langelier + IndexMark::Ryznar, 0.0f);
}

TEST(HoldsCarbonateAlkalinity, APointWithBicarbonateOrCarbonateAbove1e6) {
    struct Case {
        float bicarbonate;
        float carbonate;
        bool holds;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false}, {1e-6f, 1e-6f, false}, {2e-6f, 0.0f, true},
        {0.0f, 2e-6f, true}, {150.0f, 3.0f, true},
    };
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[ResultSlot::Carbonate] = c.carbonate;
        EXPECT_EQ(HoldsCarbonateAlkalinity(r.slot), c.holds) << c.bicarbonate << " " << c.carbonate;
    }
}

TEST(SlotHoldsValue, MarksAndIndicesWithoutCarbonateHoldNone) {
    const float n = NotComputedResult;
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, float>> stored; // written over Computed()
        int slot;
        bool holds;
    };
    const Case cases[] = {
        // Computed indices, also far from the usual range.
        {"Langelier", {}, ResultSlot::Langelier, true},
        {"Ryznar", {}, ResultSlot::Ryznar, true},
        {"Puckorius", {}, ResultSlot::Puckorius, true},
        {"Larson-Skold", {}, ResultSlot::LarsonSkold, true},
        {"C.C.P.P.", {}, ResultSlot::Ccpp, true},
        {"Langelier -15", {{ResultSlot::Langelier, -15.0f}}, ResultSlot::Langelier, true},
        {"Ryznar 16", {{ResultSlot::Ryznar, 16.0f}}, ResultSlot::Ryznar, true},
        {"Puckorius 15.5", {{ResultSlot::Puckorius, 15.5f}}, ResultSlot::Puckorius, true},
        {"C.C.P.P. 9.9e36", {{ResultSlot::Ccpp, 9.9e36f}}, ResultSlot::Ccpp, true},
        {"carbonate alone",
         {{ResultSlot::BicarbonateAll, 0.0f}, {ResultSlot::Carbonate, 2e-6f}},
         ResultSlot::Langelier,
         true},
        {"bicarbonate alone",
         {{ResultSlot::BicarbonateAll, 2e-6f}, {ResultSlot::Carbonate, 0.0f}},
         ResultSlot::LarsonSkold,
         true},
        // The pair of a saturation pH not computed.
        {"Langelier of the pair",
         {{ResultSlot::Langelier, IndexMark::Langelier}, {ResultSlot::Ryznar, IndexMark::Ryznar}},
         ResultSlot::Langelier,
         false},
        {"Ryznar of the pair",
         {{ResultSlot::Langelier, IndexMark::Langelier}, {ResultSlot::Ryznar, IndexMark::Ryznar}},
         ResultSlot::Ryznar,
         false},
        {"Puckorius beside the pair",
         {{ResultSlot::Langelier, IndexMark::Langelier},
          {ResultSlot::Ryznar, IndexMark::Ryznar},
          {ResultSlot::Puckorius, 3.0f}},
         ResultSlot::Puckorius,
         false},
        {"Larson-Skold beside the pair",
         {{ResultSlot::Langelier, IndexMark::Langelier}, {ResultSlot::Ryznar, IndexMark::Ryznar}},
         ResultSlot::LarsonSkold,
         true},
        {"C.C.P.P. beside the pair",
         {{ResultSlot::Langelier, IndexMark::Langelier}, {ResultSlot::Ryznar, IndexMark::Ryznar}},
         ResultSlot::Ccpp,
         true},
        // Half a pair is no mark: Langelier + Ryznar is a saturation pH of 0 only for the pair.
        {"Langelier -14 beside a Ryznar",
         {{ResultSlot::Langelier, IndexMark::Langelier}},
         ResultSlot::Langelier,
         true},
        {"Ryznar 14 beside a Langelier",
         {{ResultSlot::Ryznar, IndexMark::Ryznar}},
         ResultSlot::Ryznar,
         true},
        // Puckorius 14: no saturation pH, calcium or carbonate to build it on.
        {"Puckorius 14",
         {{ResultSlot::Puckorius, IndexMark::Puckorius}},
         ResultSlot::Puckorius,
         false},
        {"Puckorius 13.99", {{ResultSlot::Puckorius, 13.99f}}, ResultSlot::Puckorius, true},
        // Values not computed.
        {"C.C.P.P. not computed", {{ResultSlot::Ccpp, n}}, ResultSlot::Ccpp, false},
        {"C.C.P.P. not computed, negative", {{ResultSlot::Ccpp, -n}}, ResultSlot::Ccpp, false},
        {"Langelier not a number", {{ResultSlot::Langelier, n}}, ResultSlot::Langelier, false},
        {"Larson-Skold not a number",
         {{ResultSlot::LarsonSkold, n}},
         ResultSlot::LarsonSkold,
         false},
        // Slots without a rule hold what is stored, NotComputedResult included.
        {"D.I.C.", {{ResultSlot::Dic, n}}, ResultSlot::Dic, true},
        {"calcite momentary excess",
         {{ResultSlot::CalciteExcess, -n}},
         ResultSlot::CalciteExcess,
         true},
        {"calcite saturation without carbonate",
         {{ResultSlot::BicarbonateAll, 0.0f}, {ResultSlot::Carbonate, 0.0f}},
         ResultSlot::CalciteSat,
         true},
        {"D.I.C. without carbonate",
         {{ResultSlot::BicarbonateAll, 0.0f}, {ResultSlot::Carbonate, 0.0f}},
         ResultSlot::Dic,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultVector r = Computed();
        for (const auto& [slot, value] : c.stored)
            r[slot] = value;
        EXPECT_EQ(SlotHoldsValue(r, c.slot), c.holds);
        EXPECT_EQ(SlotHoldsValue(r.slot, c.slot), c.holds);
        EXPECT_EQ(SlotValueOrNotComputed(r, c.slot), c.holds ? r[c.slot] : n);
    }
}

// A water whose bicarbonate and carbonate are both at most 1e-6 mg/L has none of the five simple
// indices, whatever they hold: the Larson-Skold 2.7e11 of a lime-softened water at pH 11.5, its
// mark 99, computed-looking Langelier and Ryznar.
TEST(SlotHoldsValue, AWaterWithoutCarbonateAlkalinityHasNoIndex) {
    const std::pair<float, float> withoutCarbonate[] = {
        {0.0f, 0.0f}, {1e-6f, 1e-6f}, {1e-6f, 0.0f}, {0.0f, 1e-6f}, {-5.0f, 0.0f}};
    for (const auto& [bicarbonate, carbonate] : withoutCarbonate) {
        for (float larsonSkold : {2.7e11f, IndexMark::LarsonSkold, 0.4f}) {
            SCOPED_TRACE(testing::Message() << "bicarbonate " << bicarbonate << " carbonate "
                                            << carbonate << " Larson-Skold " << larsonSkold);
            ResultVector r = Computed();
            r[ResultSlot::BicarbonateAll] = bicarbonate;
            r[ResultSlot::Carbonate] = carbonate;
            r[ResultSlot::LarsonSkold] = larsonSkold;
            for (int slot : kIndices)
                EXPECT_FALSE(SlotHoldsValue(r, slot)) << "slot " << slot;
            EXPECT_TRUE(SlotHoldsValue(r, ResultSlot::Dic));
            EXPECT_TRUE(SlotHoldsValue(r, ResultSlot::CalciteSat));
        }
    }
}

} // namespace
