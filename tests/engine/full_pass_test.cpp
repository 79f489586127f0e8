// End-to-end tests of the full pass: a preparation pass and a full pass of RunChemistryEngine on
// waters entered in mg/L, checked against the invariants of the results.
#include "engine/full_pass.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test writes an analysis into the engine's globals, runs RunChemistryEngine twice and then
// reads EngineResults or ConstantsBlock. The table waters go through Compute, which insists that
// both runs give a value, while the extreme analyses fill the slots directly and check only what
// the runs leave behind. Results live in globals and last until the next run, so a test that
// compares two waters copies the earlier number into a local first. A row that stops at tempC gets
// 0 for the six further slots.
struct EnteredWater {
    const char* name;
    double ph, mAlkalinity, pAlkalinity, calcium, magnesium, sodium, potassium, chloride, sulfate,
        tempC;
    // Further analysis slots in mg/L.
    double phosphate = 0.0, fluoride = 0.0, silica = 0.0, iron = 0.0, zinc = 0.0,
           pyrophosphate = 0.0;
};

// Rows 0 and 1 are picked by index in later tests, as the cooling water and seawater, so their
// places matter. The rows with zeros drive the conditional checks on missing calcium, phosphate,
// zinc and alkalinity.
const EnteredWater kWaters[] = {
    {"cooling water", 8.0, 150.0, 0.0, 100.0, 30.0, 50.0, 0.0, 100.0, 100.0, 35.0},
    {"seawater", 8.1, 116.0, 0.0, 412.0, 1290.0, 10770.0, 399.0, 19350.0, 2710.0, 25.0},
    {"soft acid water", 6.3, 10.0, 0.0, 5.0, 1.0, 5.0, 0.0, 8.0, 5.0, 12.0},
    {"hard alkaline water", 9.2, 300.0, 60.0, 300.0, 60.0, 100.0, 5.0, 300.0, 400.0, 60.0},
    {"treated water", 7.6, 120.0, 0.0, 80.0, 20.0, 60.0, 3.0, 90.0, 80.0, 40.0,
     /*phosphate*/ 5.0, /*fluoride*/ 1.0, /*silica*/ 30.0, /*iron*/ 0.2, /*zinc*/ 2.0,
     /*pyrophosphate*/ 2.0},
    {"no calcium", 8.0, 150.0, 0.0, 0.0, 30.0, 100.0, 0.0, 100.0, 100.0, 25.0},
    {"no alkalinity", 7.0, 0.0, 0.0, 100.0, 30.0, 50.0, 0.0, 100.0, 100.0, 25.0},
    {"empty", 7.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 25.0},
};

// One water as the recalculation computes it: a preparation pass, then a full pass.
void Compute(const EnteredWater& e) {
    prep::ResetEngineGlobals();
    prep::Water w;
    w.ph = e.ph;
    w.mAlkalinity = e.mAlkalinity;
    w.pAlkalinity = e.pAlkalinity;
    w.calcium = e.calcium;
    w.magnesium = e.magnesium;
    w.sodium = e.sodium;
    w.potassium = e.potassium;
    w.chloride = e.chloride;
    w.sulfate = e.sulfate;
    w.temperatureC = e.tempC;
    prep::LoadWater(w);
    // These six slots are not among the fields set on w. They are written after LoadWater so that
    // nothing it stores can replace them.
    float* v = WorkingAnalysis.values;
    v[IonSlot::Orthophosphate] = static_cast<float>(e.phosphate);
    v[IonSlot::Fluoride] = static_cast<float>(e.fluoride);
    v[IonSlot::Silica] = static_cast<float>(e.silica);
    v[IonSlot::Iron] = static_cast<float>(e.iron);
    v[IonSlot::Zinc] = static_cast<float>(e.zinc);
    v[IonSlot::Pyrophosphate] = static_cast<float>(e.pyrophosphate);
    // State 0 makes the next run the preparation pass. That run must leave 1 behind, which is
    // checked before the second run, because the second run is meant to be the full pass.
    UnitSettings.balancing.carbonateState = 0;
    // A failed ASSERT returns from Compute only, not from the test that called it, and needs the
    // function to return void.
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    ASSERT_EQ(UnitSettings.balancing.carbonateState, 1);
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
}

TEST(FullPass, InvariantsOverATableOfWaters) {
    namespace S = ResultSlot;
    for (const EnteredWater& e : kWaters) {
        SCOPED_TRACE(e.name);
        Compute(e);
        const ResultVector& r = EngineResults;
        for (int slot = 0; slot <= 70; ++slot) {
            SCOPED_TRACE(slot);
            ASSERT_TRUE(std::isfinite(r[slot]));
        }
        EXPECT_EQ(r[S::CarbonateAll], r[S::Carbonate]);
        EXPECT_GE(r[S::TotalOrthophosphate], r[S::FreePhosphate]);
        // This holds for every row, including the treated water with 2 mg/L zinc and alkalinity
        // 120.
        EXPECT_EQ(r[S::ZincCarbonateSat], 0.0f);
        // Langelier pH - pHs and Ryznar 2 pHs - pH: their sum is pHs = pH - Langelier.
        const float ph = WorkingAnalysis.values[IonSlot::Ph];
        // Without a saturation pH the sum rule has no meaning, so the three indices built on it
        // must carry their marks together.
        if (r[S::Langelier] == IndexMark::Langelier) {
            EXPECT_EQ(r[S::Ryznar], IndexMark::Ryznar);
            EXPECT_EQ(r[S::Puckorius], IndexMark::Puckorius);
        } else {
            // For example, pH 8.0 with pHs 7.25 gives Langelier 0.75 and Ryznar 6.5, and both
            // sides are 7.25. The tolerance absorbs the rounding of indices stored as floats.
            EXPECT_NEAR(r[S::Langelier] + r[S::Ryznar], ph - r[S::Langelier], 1e-4);
        }
        if (e.calcium == 0.0) {
            for (int slot : {S::CalciteSat, S::AragoniteSat, S::TricalciumPhosphateSat,
                             S::AnhydriteSat, S::FluoriteSat, S::HydroxyapatiteSat})
                EXPECT_EQ(r[slot], 0.0f) << "slot " << slot;
            EXPECT_EQ(r[S::Langelier], IndexMark::Langelier);
        }
        if (e.phosphate == 0.0) {
            EXPECT_EQ(r[S::TricalciumPhosphateSat], 0.0f);
            EXPECT_EQ(r[S::ZincPhosphateSat], 0.0f);
        }
        if (e.zinc == 0.0) {
            EXPECT_EQ(r[S::ZincHydroxideSat], 0.0f);
            EXPECT_EQ(r[S::ZincPyrophosphateSat], 0.0f);
        }
        // The index divides by 2 CO3 + HCO3, which has nothing to hold when no alkalinity was
        // entered.
        if (e.mAlkalinity == 0.0) {
            EXPECT_EQ(r[S::LarsonSkold], IndexMark::LarsonSkold);
        }
    }
}

TEST(FullPass, ExtremeAnalysesGiveFiniteResults) {
    // Every analysis slot 1..20 (with zinc, pyrophosphate and oxalate) at one value, at several
    // pH values: the stored results stay finite floats within +-1e37.
    for (float fill : {1e6f, 3e4f, 1e-30f, -5.0f, 0.0f}) {
        for (float ph : {0.0f, 1.0f, 7.0f, 14.0f, 20.0f}) {
            SCOPED_TRACE(testing::Message() << "fill " << fill << " pH " << ph);
            prep::ResetEngineGlobals();
            float* v = WorkingAnalysis.values;
            for (int slot = IonSlot::TotalAlkalinity; slot <= IonSlot::Nitrate; ++slot)
                v[slot] = fill;
            v[IonSlot::Zinc] = fill;
            v[IonSlot::Oxalate] = fill;
            // pH and temperature are set after the fill loop, so they stand whichever slots that
            // loop covers.
            v[IonSlot::Ph] = ph;
            v[IonSlot::Temperature] = 25.0f;
            v[IonSlot::RunAlkalinityForm] = static_cast<float>(AlkForm::AsCaCO3);
            // The ends are not read: an extreme analysis need not settle, and what its passes
            // leave is finite whatever their ends.
            static_cast<void>(RunChemistryEngine());
            static_cast<void>(RunChemistryEngine());
            for (int slot = 0; slot <= 70; ++slot) {
                SCOPED_TRACE(slot);
                ASSERT_TRUE(std::isfinite(EngineResults[slot]));
                // The largest float is about 3.4e38, so this bound is tighter than the finiteness
                // check above it.
                ASSERT_LE(std::fabs(EngineResults[slot]), 1e37f);
            }
        }
    }
}

TEST(FullPass, ScalingWaterCalciteRisesWithPhAndTemperature) {
    EnteredWater e = kWaters[0];
    // Starting from 0 makes the first step also require a saturation above zero.
    float previous = 0.0f;
    for (double ph : {7.0, 7.5, 8.0, 8.5, 9.0}) {
        SCOPED_TRACE(ph);
        e.ph = ph;
        Compute(e);
        EXPECT_GT(EngineResults[ResultSlot::CalciteSat], previous);
        previous = EngineResults[ResultSlot::CalciteSat];
    }
    // Going back to the table row restores pH 8.0 after the sweep ended at 9.0, so only
    // temperature varies. Without resetting previous, the 5 C result would have to beat the one at
    // pH 9.
    e = kWaters[0];
    previous = 0.0f;
    for (double t : {5.0, 20.0, 35.0, 50.0, 70.0}) {
        SCOPED_TRACE(t);
        e.tempC = t;
        Compute(e);
        EXPECT_GT(EngineResults[ResultSlot::CalciteSat], previous);
        previous = EngineResults[ResultSlot::CalciteSat];
    }
}

TEST(FullPass, AWaterAt60CIsComputedAt60CInBothPasses) {
    EnteredWater e = kWaters[0];
    e.tempC = 60.0;
    Compute(e);
    // Kw of the run (ConstantsBlock 0) and of the preparation pass are those of 333.16 K.
    const float kw60 = static_cast<float>(KFromLogK(VantHoffLogK(Reaction::Water, 333.16)));
    EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::Kw], kw60);
    EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::KwPrep], kw60);
    const float calcite60 = EngineResults[ResultSlot::CalciteSat];
    e.tempC = 25.0;
    Compute(e);
    // A run that ignored the entered temperature would give the same calcite level twice, a ratio
    // of 1, and fail here.
    EXPECT_GT(calcite60, 1.5f * EngineResults[ResultSlot::CalciteSat]);
}

TEST(FullPass, SeawaterIsSupersaturatedWithCalciteAndUndersaturatedWithGypsum) {
    Compute(kWaters[1]);
    const ResultVector& r = EngineResults;
    // A level of 1 is saturation. The wide band tests the order of magnitude, and the positive
    // Langelier index and C.C.P.P. below must agree with it in direction.
    EXPECT_GT(r[ResultSlot::CalciteSat], 1.5f);
    EXPECT_LT(r[ResultSlot::CalciteSat], 15.0f);
    EXPECT_LT(r[ResultSlot::GypsumSat], 1.0f);
    EXPECT_GT(r[ResultSlot::Langelier], 0.0f);
    EXPECT_GT(r[ResultSlot::Ccpp], 0.0f);
}

} // namespace
