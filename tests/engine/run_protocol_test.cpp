// Tests of the engine's two conversion helpers and of the run protocol's first stages.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <limits>

namespace {

struct ClampCase {
    const char* name;
    double x;
    float expected;
};

// Cases from the helper's definition: 0 stays 0, magnitudes held within [1e-37, 1e37].
const ClampCase kClampCases[] = {
    {"zero", 0.0, 0.0f},
    {"tiny positive", 1e-40, 1e-37f},
    {"tiny negative", -1e-40, -1e-37f},
    {"huge negative", -1e40, -1e37f},
    {"above the limit", 5e37, 1e37f},
    {"small but kept", 1.5e-36, 1.5e-36f},
    {"ordinary", 123.456, 123.456f},
    {"ordinary negative", -0.25, -0.25f},
    {"infinity", std::numeric_limits<double>::infinity(), 1e37f},
    {"negative infinity", -std::numeric_limits<double>::infinity(), -1e37f},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 1e37f},
};

TEST(ClampToFloat, HoldsMagnitudesWithinFloatRange) {
    for (const ClampCase& c : kClampCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampToFloat(c.x), c.expected);
    }
}

struct RoundCase {
    double x;
    int expected;
};

// Thresholds at the halves, away from zero, limited to -10..10.
const RoundCase kRoundCases[] = {
    {0.0, 0},  {0.49, 0}, {0.5, 1},   {-0.5, -1},    {1.49, 1}, {1.5, 2},   {2.5, 3}, {-2.5, -3},
    {9.49, 9}, {9.5, 10}, {42.0, 10}, {-100.0, -10}, {3.0, 3},  {-0.49, 0}, {7.2, 7}, {-9.5, -10},
};

TEST(RoundSmallInt, RoundsHalvesAwayFromZeroWithinTen) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundSmallInt(c.x), c.expected);
    }
}

TEST(RoundSmallInt, NotANumberGivesZero) {
    EXPECT_EQ(RoundSmallInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(RunChemistryEngine, PreparationPassLeavesTheFullPassSlotsAlone) {
    // Slots 0..7, 9..26 and 35 onward belong to the full pass; a preparation pass keeps them.
    for (int i = 0; i < ResultSlot::Count; ++i)
        EngineResults[i] = 1000.0f + static_cast<float>(i);
    ResetUnitSettings();
    WorkingAnalysis = WaterAnalysis{};
    WorkingAnalysis.values[IonSlot::Ph] = 7.5f;
    WorkingAnalysis.values[IonSlot::Calcium] = 40.0f;
    WorkingAnalysis.values[IonSlot::Sulfate] = 96.0f;
    UnitSettings.balancing.carbonateState = 0;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    for (int i = 0; i < ResultSlot::Count; ++i) {
        if (i == 8 || (i >= 27 && i <= 34))
            continue;
        EXPECT_EQ(EngineResults[i], 1000.0f + static_cast<float>(i)) << "slot " << i;
    }
    EXPECT_EQ(EngineResults[ResultSlot::BalancingAmount], 0.0f);
    EngineResults = ResultVector{};
    WorkingAnalysis = WaterAnalysis{};
}

// Found by fuzzing: finite but far-out analyses drove the indices (slot 31) and the water
// constant to infinities; what the engine leaves is held finite (at 1e37 at most).
TEST(RunChemistryEngine, ExtremeFiniteWatersLeaveFiniteResults) {
    struct Extreme {
        const char* name;
        std::initializer_list<std::pair<int, float>> values;
        int temperatureUnit;
        std::int16_t cationBalanceIon;
    };
    const Extreme cases[] = {
        {"ammonia -2.4e38, boron, sulfide and nitrate 8.5e37",
         {{IonSlot::Ammonia, -2.3793181e38f},
          {IonSlot::Boron, 8.4570174e37f},
          {IonSlot::HydrogenSulfide, 8.4570174e37f},
          {IonSlot::Nitrate, 8.4570174e37f}},
         0,
         -1},
        {"temperature just below 0 K", {{IonSlot::Temperature, -1.1920929e-7f}}, 2, 0},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE(c.name);
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(c.temperatureUnit);
        UnitSettings.balancing.cationBalanceIon = c.cationBalanceIon;
        ConcentrationBasis = BasisMgL;
        UnitSettings.carbonConservationMode = 0;
        FillUnitFactorTable();
        WorkingAnalysis = WaterAnalysis{};
        float* v = WorkingAnalysis.values;
        for (const auto& [slot, value] : c.values)
            v[slot] = value;
        v[IonSlot::RunBasis] = 2.0f;
        v[IonSlot::RunAlkalinityForm] = 1.0f;
        UnitSettings.balancing.carbonateState = 0;
        for (const char* pass : {"preparation pass", "full pass"}) {
            SCOPED_TRACE(pass);
            // The end is not read: a far-out water need not settle, and what each pass leaves is
            // finite whatever its end.
            static_cast<void>(RunChemistryEngine());
            for (int i = 0; i < ResultSlot::Count; ++i)
                EXPECT_TRUE(std::isfinite(EngineResults[i])) << "result " << i;
            for (int i = 0; i < ConstSlot::Count; ++i)
                EXPECT_TRUE(std::isfinite(ConstantsBlock[i])) << "constant " << i;
            for (int i = 0; i < IonSlot::Count; ++i)
                EXPECT_TRUE(std::isfinite(v[i])) << "analysis " << i;
        }
    }
    ResetUnitSettings();
    EngineResults = ResultVector{};
    WorkingAnalysis = WaterAnalysis{};
    UnitSettings.balancing.carbonateState = 0;
}

} // namespace
