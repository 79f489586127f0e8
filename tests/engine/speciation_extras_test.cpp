// The side steps of the speciation loop: dissolved oxygen and the redox potential, oxalic acid,
// and the pH of a blend grid cell.
#include "engine/speciation_extras.h"

#include "engine/carbonate_helpers.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using prep::Water;

TEST(SaturatedOxygen, ByTemperatureAndSalinity) {
    struct Case {
        double tempC, ionicStrength, oxygen, tolerance;
    };
    // 8.24 at 25 C is the worked value; above 30 C the line 7.6 - 0.1 (t - 30) - I 354.53 x
    // 0.0075, hand-computed; far above, the floor 0.001.
    const Case cases[] = {
        {25, 0.0, 8.24, 0.01},
        {40, 0.0, 6.6, 1e-12},
        {40, 0.1, 6.6 - 0.1 * 354.53 * 0.0075, 1e-12},
        {120, 0.0, 0.001, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SaturatedOxygenMgL(c.tempC + 273.16, c.tempC, c.ionicStrength), c.oxygen,
                    c.tolerance)
            << c.tempC;
    // Below 30 C salt lowers it by I x 354.53 x Q.
    EXPECT_LT(SaturatedOxygenMgL(298.16, 25, 0.1), SaturatedOxygenMgL(298.16, 25, 0.0));
}

// A water with hydrogen sulfide and sulfate takes its redox level from their couple; with either
// missing, from oxygen at saturation.
TEST(Redox, SulfideCoupleOrOxygen) {
    for (double sulfide : {0.0, 2.0}) {
        SCOPED_TRACE(sulfide);
        prep::ResetEngineGlobals();
        Water w;
        w.ph = 7.2;
        w.sulfate = 96;
        w.sodium = 46;
        w.mAlkalinity = 50;
        prep::LoadWater(w);
        WorkingAnalysis.values[IonSlot::HydrogenSulfide] = static_cast<float>(sulfide);
        WorkingAnalysis.values[IonSlot::Iron] = 0.3f;
        const auto ws = prep::RunThrough(10);
        const SpeciesRecord* s = ws->species;
        const double logAw = std::log10(ws->WaterActivity);
        const double pH = 7.2f; // as the analysis holds it
        double pe;
        if (sulfide > 0) {
            const double a16 =
                s[Species::SulfideContainer].molality * s[Species::SulfideContainer].gamma;
            pe = (40.64 - 10 * pH - 4 * logAw + std::log10(s[Species::SO4].activity) -
                  std::log10(a16)) /
                 8;
        } else {
            const double oxygen = SaturatedOxygenMgL(298.16, 25, ws->IonicStrength);
            pe = -(-11.39 + pH + 0.5 * logAw - 0.25 * std::log10(oxygen / 32000.0));
        }
        EXPECT_NEAR(std::log10(ws->ElectronActivity), -pe, 1e-9);
        // The ferric share of the iron follows E: K0 / E per unit of Fe++ activity.
        const double ferric = s[Species::Fe].activity * std::pow(10.0, -13.01) /
                              ws->ElectronActivity / s[Species::Fe3].gamma;
        EXPECT_NEAR(s[Species::Fe3].molality, ferric, ferric * 1e-9);
    }
}

// Oxalic acid: the three species share the total in the ratios of the conditional constants
// K1 = 0.056 g(H2C2O4) / (g(C2O4) g(H)) and K2 = 5.42e-5 g(C2O4) / (g(HC2O4) g(H)).
TEST(Oxalate, SpeciesShareTheTotal) {
    prep::ResetEngineGlobals();
    Water w;
    w.ph = 4.0;
    w.calcium = 40;
    w.mAlkalinity = 10;
    prep::LoadWater(w);
    WorkingAnalysis.values[IonSlot::Oxalate] = 88.0196f; // 1 mmol/L
    const auto ws = prep::RunThrough(10);
    const OxalateEntry* o = OxalateSpecies;
    const double total = o[0].molality + o[1].molality + o[2].molality;
    EXPECT_NEAR(total, OxalateTotal, OxalateTotal * 1e-6);
    EXPECT_NEAR(OxalateTotal, 1e-3 * ws->MolalFactor * 1000, 1e-12);
    EXPECT_FLOAT_EQ(o[0].gamma, static_cast<float>(ws->species[Species::H].gamma));
    EXPECT_FLOAT_EQ(o[1].gamma, static_cast<float>(ws->species[Species::HCO3].gamma));
    EXPECT_FLOAT_EQ(o[2].gamma, static_cast<float>(ws->species[Species::CO3].gamma));
    const double gH = ws->species[Species::H].gamma;
    const double k1 = 0.056 * o[0].gamma / (o[2].gamma * gH);
    const double k2 = 5.42e-5 * o[2].gamma / (o[1].gamma * gH);
    const double h = ws->species[Species::H].molality;
    EXPECT_NEAR(o[1].molality / o[0].molality, k1 / h, k1 / h * 1e-5);
    EXPECT_NEAR(o[2].molality / o[1].molality, k2 / h, k2 / h * 1e-5);
    EXPECT_FLOAT_EQ(o[2].activity, o[2].molality * o[2].gamma);
}

TEST(Oxalate, NoneGivesZeros) {
    prep::ResetEngineGlobals();
    for (OxalateEntry& e : OxalateSpecies)
        e.molality = e.activity = 1.0f;
    prep::LoadWater(Water{7.5, 100});
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    for (const OxalateEntry& e : OxalateSpecies) {
        EXPECT_EQ(e.molality, 0.0f);
        EXPECT_EQ(e.activity, 0.0f);
    }
}

// The water of the blend cells below: pH 7.8, M alkalinity 150.
Water BlendWater() {
    Water w;
    w.ph = 7.8;
    w.mAlkalinity = 150;
    w.calcium = 60;
    w.sodium = 40;
    w.chloride = 60;
    return w;
}

// A blend cell: the first engine call with BlendMixingRun set derives the pH from the stored
// blend carbonate state. Mixing a water with itself gives back (nearly) its own pH by the
// balance solver; with method 5 the default curve of the alkalinity stands.
TEST(BlendPh, CellPhFromTheStoredCarbonateState) {
    for (std::int16_t method : {std::int16_t{0}, std::int16_t{5}}) {
        SCOPED_TRACE(method);
        prep::ResetEngineGlobals();
        BlendPhMethodSource = &method;
        const Water w = BlendWater();
        prep::LoadWater(w);
        // The run fills ConstantsBlock and BlendCarbonateState.
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));

        const SearchResult own =
            SolvePhBalance(0, static_cast<float>(BlendCarbonateState.acidity / 50044.5),
                           static_cast<float>(BlendCarbonateState.alkalinity / 50044.5));
        ASSERT_EQ(own.end, SearchEnd::Converged);
        const double ownPh = own.x;

        prep::LoadWater(w);
        WorkingAnalysis.values[IonSlot::Ph] = -1.0f;
        UnitSettings.balancing.carbonateState = 0;
        BlendMixingRun = 1;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        BlendMixingRun = 0;
        const float ph = WorkingAnalysis.values[IonSlot::Ph];
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::DerivedPhMark], -1.0f);
        if (method == 0) {
            EXPECT_NEAR(ph, ownPh, 0.01);
            EXPECT_NEAR(ph, 7.8, 0.3);
        } else {
            EXPECT_NEAR(ph, 1.43 * std::log10(150.0) + 4.5, 1e-5);
        }
    }
}

// A water whose stored carbonate state no pH balances (an acidity that no pH from 0 to 14 holds
// beside its alkalinity) is taken as neutral, pH 7, where its pH is derived: by the derivation of
// a missing pH (the balance method, 3) and by the blend cell's step in every iteration. Not the
// last pH the balance search tried, which lies near 14.
TEST(BlendPh, NoBalancedPhGivesNeutral) {
    struct Case {
        const char* name;
        std::int16_t method;
        std::int16_t blendRun;
    };
    const Case cases[] = {
        {"a missing pH by the balance method", 3, 0},
        {"a blend cell", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prep::ResetEngineGlobals();
        BlendPhMethodSource = &c.method;
        const Water w = BlendWater();
        prep::LoadWater(w);
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end)); // fills ConstantsBlock
        BlendCarbonateState.acidity = -4.0e5f;
        BlendCarbonateState.alkalinity = 5.0e5f;
        const SearchResult balance =
            SolvePhBalance(0, static_cast<float>(BlendCarbonateState.acidity / 50044.5),
                           static_cast<float>(BlendCarbonateState.alkalinity / 50044.5));
        ASSERT_EQ(balance.end, SearchEnd::NoRoot);
        ASSERT_GT(balance.x, 13.0); // what taking the search's last trial would give

        prep::LoadWater(w);
        WorkingAnalysis.values[IonSlot::Ph] = -1.0f;
        UnitSettings.balancing.carbonateState = 0;
        BlendMixingRun = c.blendRun;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        BlendMixingRun = 0;
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::DerivedPhMark], -1.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.0f);
        BlendPhMethodSource = nullptr;
    }
}

} // namespace
