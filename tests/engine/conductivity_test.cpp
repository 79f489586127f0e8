// Tests of the conductivity and of the final stores of the full pass.
#include "engine/full_pass.h"

#include "full_pass_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using fixture::MakeWater;
using fixture::Water;

// t = (lambda - (A lambda z^2 + |z| B) sqrt I) 1000 m for one entry of the conductance table.
double Term(const EngineWorkspace& ws, int species, double lambda) {
    const double z = SpeciesCharge[species];
    return (lambda -
            (ws.DebyeA * lambda * z * z + std::fabs(z) * ws.DebyeB) * ws.SqrtIonicStrength) *
           1000.0 * ws.species[species].molality;
}

TEST(Conductivity, SodiumChlorideWaterIsTheSumOfItsIonsTerms) {
    Water w;
    w.ph = 7.0;
    w.sodiumMgL = 100.0;
    w.chlorideMgL = 154.0;
    const auto ws = MakeWater(w);
    ComputeConductivity(*ws);
    // Limiting conductances: Na+ 50.08, Cl- 75.9, H+ 349.65, OH- 198.0.
    const double expected = Term(*ws, Species::Na, 50.08) + Term(*ws, Species::Cl, 75.9) +
                            Term(*ws, Species::H, 349.65) + Term(*ws, Species::OH, 198.0);
    // With so tight a relative bound even the small H+ and OH- terms at pH 7 must be in the sum:
    // H+ alone gives about 350 x 1e-7 x 1000 = 0.035.
    EXPECT_NEAR(ws->fullPass.conductivity, expected, 1e-12 * expected);
    // Keeps the match above from holding between two tiny sums: 4.35 x (50.08 + 75.9) is about 548
    // before the ionic strength reduction.
    EXPECT_GT(expected, 400.0); // about 4.35 mmol/kg of each ion
}

TEST(Conductivity, NegativeTermsAddNothing) {
    // At sqrt I = 1 the divalent calcium term is negative while the monovalent ones stay
    // positive: calcium then adds nothing.
    Water w;
    w.sodiumMgL = 100.0;
    w.chlorideMgL = 154.0;
    w.calciumMgL = 100.0;
    auto ws = MakeWater(w);
    // Set after MakeWater, so the molalities stay those of the water and only the reduction of
    // each term grows.
    ws->SqrtIonicStrength = 1.0;
    // Without a negative calcium term the comparison below would say nothing about the cutoff, so
    // the test stops here.
    ASSERT_LT(Term(*ws, Species::Ca, 118.9), 0.0);
    ComputeConductivity(*ws);
    const double withCalcium = ws->fullPass.conductivity;
    ws->species[Species::Ca].molality = 0.0;
    ComputeConductivity(*ws);
    EXPECT_GT(withCalcium, 0.0);
    // Exact equality holds only if calcium added exactly zero; a negative term let into the sum
    // would make the first value smaller.
    EXPECT_EQ(withCalcium, ws->fullPass.conductivity);
}

TEST(Conductivity, FreePyrophosphateCounts) {
    Water w;
    w.ph = 7.0;
    const auto pure = MakeWater(w);
    ComputeConductivity(*pure);
    // The same water is reused, so pyrophosphate is the only input that differs between the two
    // workspaces.
    w.pyrophosphateMolal = 1e-4;
    const auto ws = MakeWater(w);
    ComputeConductivity(*ws);
    const double z = 4.0, lambda = 386.0;
    const double term =
        (lambda - (ws->DebyeA * lambda * z * z + z * ws->DebyeB) * ws->SqrtIonicStrength) * 1000.0 *
        1e-4;
    // The term is 38.6 before the ionic strength reduction; the factor 0.9 leaves a tenth of it
    // for shifts in the other terms.
    EXPECT_GT(ws->fullPass.conductivity, pure->fullPass.conductivity + 0.9 * term);
}

// --- Final stores ---------------------------------------------------------------------------

Water StoreWater() {
    Water w = fixture::CoolingWater();
    w.phosphateMolal = 2e-5;
    w.zincMgL = 0.5;
    w.pyrophosphateMolal = 1e-6;
    w.oxalateMolal = 1e-6;
    return w;
}

// The constants are set before the workspace is built and the pass runs. The results land in the
// global EngineResults, so a later call overwrites them; the returned workspace lets a test
// recompute what was stored.
std::unique_ptr<EngineWorkspace> FullPassOf(const Water& w) {
    fixture::SetPreparationConstants(w);
    auto ws = MakeWater(w);
    RunFullPass(*ws);
    return ws;
}

TEST(FullPassStores, CarbonateSlotsHoldOneValue) {
    for (double ph : {6.0, 7.3, 8.0, 9.7}) {
        SCOPED_TRACE(ph);
        Water w = StoreWater();
        w.ph = ph;
        const auto ws = FullPassOf(w);
        EXPECT_EQ(EngineResults[ResultSlot::CarbonateAll], EngineResults[ResultSlot::Carbonate]);
        EXPECT_FLOAT_EQ(EngineResults[ResultSlot::Carbonate],
                        static_cast<float>(ws->CarbonateTotal * 60.0094 * 1000.0));
    }
}

TEST(FullPassStores, TotalPhosphateIsNeverBelowFreePhosphate) {
    auto ws = MakeWater(StoreWater());
    // Forces a total a thousand times below the free phosphate. The stores are called directly,
    // since a full pass could compute the total anew.
    ws->OrthophosphateTotal = 1e-3 * ws->species[Species::PO4].molality;
    StoreFullPassResults(*ws);
    // Rules out the case where the two slots agree only because both are zero.
    EXPECT_GT(EngineResults[ResultSlot::FreePhosphate], 0.0f);
    EXPECT_EQ(EngineResults[ResultSlot::TotalOrthophosphate],
              EngineResults[ResultSlot::FreePhosphate]);
}

TEST(FullPassStores, ClampedExceptTheSlotsCopiedAsTheyAre) {
    auto ws = MakeWater(StoreWater());
    ws->fullPass.saturation[ResultSlot::CalciteSat] = 1e40;  // calcite: through ClampToFloat
    ws->fullPass.excess[ResultSlot::CalciteExcess] = -1e-45; // calcite excess: through ClampToFloat
    MineralSideBlock.calciumOxalateSat = 1e-40f;             // copied unchanged (a denormal float)
    MineralSideBlock.calciumOxalateExcess = -2e-39f;
    // Planted before the stores run; finding it unchanged afterwards shows that they leave this
    // slot alone.
    EngineResults[ResultSlot::CationAnionRatio] = 1e-40f; // not a full-pass store
    StoreFullPassResults(*ws);
    EXPECT_EQ(EngineResults[ResultSlot::CalciteSat], 1e37f);
    // The clamp also works at the small end: -1e-45 is raised in magnitude to -1e-37 and keeps its
    // sign.
    EXPECT_EQ(EngineResults[ResultSlot::CalciteExcess], -1e-37f);
    EXPECT_EQ(EngineResults[ResultSlot::CalciumOxalateSat], 1e-40f);
    EXPECT_EQ(EngineResults[ResultSlot::CalciumOxalateExcess], -2e-39f);
    EXPECT_EQ(EngineResults[ResultSlot::CationAnionRatio], 1e-40f);
}

TEST(PlainFloat, KeepsTinyValuesAndHoldsTheRestWithinTheFloatRange) {
    EXPECT_EQ(PlainFloat(-3.5), -3.5f);
    EXPECT_EQ(PlainFloat(1e-40), 1e-40f); // no lower clamp
    EXPECT_EQ(PlainFloat(1e40), 1e37f);
    EXPECT_EQ(PlainFloat(-1e300), -1e37f);
    // NaN compares false with everything, so a limit written as a plain "greater than" test would
    // let it through.
    EXPECT_EQ(PlainFloat(std::nan("")), 1e37f);
}

TEST(FullPassStores, LarsonSkoldSentinelStoredExactly) {
    Water w = StoreWater();
    // Zero alkalinity leaves the four indices without a value, and their marks must pass through
    // the stores without any rounding.
    w.alkalinity = 0.0;
    FullPassOf(w);
    EXPECT_EQ(EngineResults[ResultSlot::LarsonSkold], IndexMark::LarsonSkold);
    EXPECT_EQ(EngineResults[ResultSlot::Langelier], IndexMark::Langelier);
    EXPECT_EQ(EngineResults[ResultSlot::Ryznar], IndexMark::Ryznar);
    EXPECT_EQ(EngineResults[ResultSlot::Puckorius], IndexMark::Puckorius);
}

TEST(FullPassStores, AcidityAndCarbonicAcidThroughSinglePrecisionFactors) {
    const auto ws = FullPassOf(StoreWater());
    const double mH2co3 = ws->species[Species::H2CO3].molality;
    const float a =
        ClampToFloat(2.0 * mH2co3 + ws->BicarbonateTotal + ws->species[Species::H].molality -
                     ws->species[Species::OH].molality);
    const float g = 0.001f; // 1 / fm in single precision
    // About 50044.5. Both factors are rounded to float before they are multiplied; a product
    // formed in double and rounded once could differ in the last bit and fail the exact
    // comparisons.
    const float f = ClampToFloat(0.5 * 100.089 / g);
    EXPECT_EQ(EngineResults[ResultSlot::Acidity], f * a);
    EXPECT_EQ(TotalAcidity, f * a);
    EXPECT_EQ(EngineResults[ResultSlot::CarbonicAcid], ClampToFloat(62.0253 * mH2co3 / g));
    EXPECT_EQ(CarbonicAcidMgL, EngineResults[ResultSlot::CarbonicAcid]);
}

TEST(FullPassStores, EveryWrittenSlotIsFinite) {
    const Water waters[] = {StoreWater(), Water{}, fixture::CoolingWater()};
    for (const Water& w : waters) {
        // Clears what earlier passes left, so a bad value belongs to the water under test; a slot
        // the pass does not write stays 0 and passes.
        std::memset(&EngineResults, 0, sizeof EngineResults);
        FullPassOf(w);
        for (int slot = 0; slot <= 70; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_TRUE(std::isfinite(EngineResults[slot]));
            EXPECT_LE(std::fabs(EngineResults[slot]), 1e37f);
        }
    }
}

TEST(FullPassStores, WaterActivityRewrittenAtTheStart) {
    const auto ws = FullPassOf(StoreWater());
    // The block holds a float and the workspace value is narrowed to match, so the comparison is
    // made in single precision.
    EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::WaterActivity],
                    static_cast<float>(ws->WaterActivity));
}

} // namespace
