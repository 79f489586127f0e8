// The C.C.P.P. of one water by its two roads: a point of the two-water blend, and the same water
// typed in as a source water (its blended analysis with the blend's pH and M alkalinity) and
// recalculated. Over blends near calcite saturation on both sides, at several temperatures and
// alkalinities, both give one C.C.P.P., and its sign is the side of saturation.
#include "scenarios/blend.h"

#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/testing_dialogs.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Analysis {
    float ca, mg, na, ph, cl, so4, alkalinity, silica, temperature; // mg/L, as CaCO3, F
};

void Fill(float* v, const Analysis& a) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = a.ph;
    v[IonSlot::TotalAlkalinity] = a.alkalinity;
    v[IonSlot::MAlkalinity] = a.alkalinity;
    v[IonSlot::Chloride] = a.cl;
    v[IonSlot::Sulfate] = a.so4;
    v[IonSlot::Silica] = a.silica;
    v[IonSlot::Calcium] = a.ca;
    v[IonSlot::Magnesium] = a.mg;
    v[IonSlot::Sodium] = a.na;
    v[IonSlot::Temperature] = a.temperature;
}

class CcppRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 0; // sulfate
        UnitSettings.balancing.cationBalanceIon = 0; // sodium
        SystemSpec.ResidenceTime = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }

    struct Point {
        ResultVector blend;
        ResultVector typed;
    };
    // The blend of one and two at `percent` of water one, and its water typed in as a source.
    Point At(const Analysis& one, const Analysis& two, float percent) {
        float a[IonSlot::Count], b[IonSlot::Count];
        Fill(a, one);
        Fill(b, two);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, a);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, b);
        RecalcStoredWater(nullptr, WaterSlot::WaterOne);
        RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
        BlendSettings.LowPercent = BlendSettings.HighPercent = percent;
        ComputedFlags.blendTable = 0;
        EXPECT_EQ(CalcBlend(nullptr), 0);
        Point p{};
        p.blend = BlendProfile.results[0];
        const float* row = BlendProfile.waters[0];
        const Analysis typed{row[IonSlot::Calcium],  row[IonSlot::Magnesium],
                             row[IonSlot::Sodium],   row[IonSlot::Ph],
                             row[IonSlot::Chloride], row[IonSlot::Sulfate],
                             row[IonSlot::TotalAlkalinity], row[IonSlot::Silica],
                             row[IonSlot::Temperature]};
        float c[IonSlot::Count];
        Fill(c, typed);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, c);
        RecalcStoredWater(nullptr, WaterSlot::Source);
        p.typed = StoredWaters[WaterSlot::Source].results;
        return p;
    }
};

TEST_F(CcppRoutes, ABlendPointAndTheSameWaterTypedInGiveOneCcppOnTheSideOfSaturation) {
    struct Case {
        Analysis one, two;
        float percents[4];
    };
    const Case cases[] = {
        // A warm cooling water into a cold soft water.
        {{96.2f, 29.2f, 200, 8.3f, 250, 300, 250, 60, 95},
         {10, 2, 40, 7.6f, 20, 15, 60, 8, 60},
         {20, 25, 33, 40}},
        // Hotter and less alkaline.
        {{120, 30, 150, 8.1f, 200, 250, 150, 40, 130},
         {15, 4, 30, 7.4f, 25, 20, 40, 6, 50},
         {30, 40, 50, 60}},
        // Highly alkaline, cold.
        {{60, 15, 250, 8.6f, 150, 100, 400, 30, 70},
         {8, 2, 20, 7.2f, 15, 10, 30, 5, 45},
         {20, 30, 40, 50}},
    };
    int below = 0, above = 0; // blends below and above calcite saturation
    for (const Case& c : cases) {
        for (float percent : c.percents) {
            const Point p = At(c.one, c.two, percent);
            SCOPED_TRACE(testing::Message() << c.one.temperature << " F with "
                                            << c.two.temperature << " F at " << percent << " %");
            const float blend = p.blend[ResultSlot::Ccpp];
            const float typed = p.typed[ResultSlot::Ccpp];
            // Each on its own side of calcite saturation (the two roads make the carbonate of the
            // water in their own ways: its saturation levels differ by up to 3 %).
            EXPECT_EQ(blend > 0.0f, p.blend[ResultSlot::CalciteSat] > 1.0f) << blend;
            EXPECT_EQ(typed > 0.0f, p.typed[ResultSlot::CalciteSat] > 1.0f) << typed;
            EXPECT_NEAR(blend, typed, 0.2f + 0.05f * std::max(std::fabs(blend), std::fabs(typed)));
            (p.blend[ResultSlot::CalciteSat] > 1.0f ? above : below) += 1;
        }
    }
    EXPECT_GE(below, 5);
    EXPECT_GE(above, 5);
}

} // namespace
