// The speciation loop: pure water, sodium chloride waters against the extended Debye-Hueckel
// form, the mass balances of a calcium bicarbonate water, a carbonate balance whose target is 0,
// high salinity, zinc and aluminium.
#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using prep::Water;

// log10 gamma = -A z^2 sqrt I / (1 + a B sqrt I) + b I, held at gamma >= 0.01.
double ExtendedDebyeHueckel(const EngineWorkspace& ws, double z, double a, double b) {
    const double sqrtI = std::sqrt(ws.IonicStrength);
    const double logGamma =
        -ws.DebyeA * z * z * sqrtI / (1 + a * ws.DebyeB * sqrtI) + b * ws.IonicStrength;
    return std::max(std::pow(10.0, logGamma), 0.01);
}

TEST(Speciation, PureWaterAt25C) {
    const auto ws = prep::PrepareWater(Water{});
    EXPECT_EQ(LastSpeciationLoop.iterations, 1);
    EXPECT_EQ(LastSpeciationLoop.finalRelativeChange, 0.0);
    EXPECT_EQ(ws->TempC, 25.0);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.0f);
    EXPECT_LT(ws->IonicStrength, 1e-6);
    EXPECT_NEAR(ws->WaterActivity, 1.0, 1e-6);
    // a(H+) = 1e-7 and a(OH-) = aw Kw 10^7 with Kw = 1e-14 at 25 C.
    EXPECT_NEAR(ws->species[Species::H].activity, 1e-7, 1e-16);
    EXPECT_NEAR(ws->species[Species::OH].activity, 1e-7, 1e-12);
    // Balanced: H+ and OH- alone, ratio 1, no addition.
    EXPECT_NEAR(EngineResults[ResultSlot::CationAnionRatio], 1.0f, 1e-4);
    EXPECT_EQ(UnitSettings.balancing.anionBalanced, 0);
    EXPECT_EQ(UnitSettings.balancing.cationBalanced, 0);
    for (int n : {Species::Ca, Species::Na, Species::Cl, Species::SO4, Species::HCO3, Species::CO3,
                  Species::H2CO3})
        EXPECT_EQ(ws->species[n].molality, 0.0) << n;
}

// Sodium chloride waters: the activity coefficients follow the extended Debye-Hueckel form of
// the ionic strength the last iteration used (Na+: a 4, b 0.075; Cl- takes K+'s: a 3.5, b
// 0.015), the NaCl pair is a(Na) a(Cl) K with log K -1.6 (no enthalpy), sodium's mass balance is
// exact and chloride's closes within the tolerance.
TEST(Speciation, SodiumChlorideWaters) {
    for (double sodium : {100.0, 1000.0, 20000.0}) {
        SCOPED_TRACE(sodium);
        Water w;
        w.sodium = sodium;
        w.chloride = sodium * 35.453 / 22.9898; // equimolar
        const auto ws = prep::PrepareWater(w);
        const SpeciesRecord* s = ws->species;
        EXPECT_LT(LastSpeciationLoop.iterations, MaxSpeciationIterations);
        EXPECT_LE(LastSpeciationLoop.finalRelativeChange, SpeciationTolerance);

        EXPECT_NEAR(s[Species::Na].gamma, ExtendedDebyeHueckel(*ws, 1, 4.0, 0.075), 1e-12);
        EXPECT_NEAR(s[Species::Cl].gamma, ExtendedDebyeHueckel(*ws, 1, 3.5, 0.015), 1e-12);
        EXPECT_NEAR(s[Species::K].gamma, s[Species::Cl].gamma, 0.0);
        EXPECT_NEAR(s[Species::OH].gamma, ExtendedDebyeHueckel(*ws, 1, 3.5, 0.0), 1e-12);
        EXPECT_EQ(s[Species::NaCl].gamma, 1.0); // neutral

        const double pair =
            s[Species::Na].activity * s[Species::Cl].activity * std::pow(10.0, -1.6);
        EXPECT_NEAR(s[Species::NaCl].molality, pair, pair * 1e-9);
        EXPECT_GT(s[Species::NaCl].molality, 0.0);

        const double naTotal = sodium * ws->MolalFactor / 22.9898;
        EXPECT_NEAR(s[Species::Na].molality + s[Species::NaCl].molality, naTotal, naTotal * 1e-12);
        EXPECT_NEAR(ws->ChlorideSum, ws->ChlorideTotal, SpeciationTolerance * ws->ChlorideTotal);
        // About the ionic strength of the salt.
        EXPECT_NEAR(ws->IonicStrength, naTotal, 0.05 * naTotal);
    }
}

// A calcium bicarbonate water: after convergence every iterated balance closes within the
// tolerance, calcium's exactly, and the cation/anion ratio follows the equivalents entered.
TEST(Speciation, CalciumBicarbonateWater) {
    struct Case {
        double calcium;    // mg/L
        double alkalinity; // mg/L as CaCO3
        double ratio;      // cation / anion equivalents, hand-computed from the entered values
    };
    // Hand-computed from the entered equivalents: 80.16 mg/L Ca = 4.00 meq, 100.2 mg/L = 5.00
    // meq; anions 200 mg/L as CaCO3 = 4.00 meq, 20 mg/L SO4 = 0.416 meq, 10 mg/L Cl = 0.282 meq.
    const Case cases[] = {{80.16, 200.0, 4.0 / 4.698}, {100.2, 200.0, 5.0 / 4.698}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calcium);
        Water w;
        w.ph = 7.6;
        w.calcium = c.calcium;
        w.mAlkalinity = c.alkalinity;
        w.sulfate = 20;
        w.chloride = 10;
        const auto ws = prep::PrepareWater(w);
        const SpeciesRecord* s = ws->species;
        EXPECT_GT(LastSpeciationLoop.iterations, 1);
        EXPECT_LT(LastSpeciationLoop.iterations, MaxSpeciationIterations);
        const double tol = SpeciationTolerance;
        EXPECT_NEAR(ws->CarbonateAlkalinitySum, ws->AnalyticalCarbonateAlkalinity,
                    tol * ws->AnalyticalCarbonateAlkalinity);
        EXPECT_NEAR(ws->SulfateSum, ws->SulfateTotal, tol * ws->SulfateTotal);
        EXPECT_NEAR(ws->ChlorideSum, ws->ChlorideTotal, tol * ws->ChlorideTotal);
        EXPECT_EQ(ws->FluorideSum, 0.0);
        EXPECT_EQ(ws->OrthophosphateSum, 0.0);
        const double calcium = s[Species::Ca].molality + s[Species::CaOH].molality +
                               s[Species::CaHCO3].molality + s[Species::CaCO3].molality +
                               s[Species::CaSO4].molality;
        EXPECT_NEAR(calcium, ws->CalciumTotal, ws->CalciumTotal * 1e-12);
        // The alkalinity entered, less the hydroxide, is what the carbonate species carry.
        EXPECT_NEAR(ws->AnalyticalCarbonateAlkalinity * 50.04 * ws->MgLFactor, c.alkalinity, 0.5);
        EXPECT_NEAR(EngineResults[ResultSlot::CationAnionRatio], c.ratio, 0.01);
    }
}

// Waters whose carbonate-alkalinity target is 0: the typed alkalinity is less than the hydroxide
// their pH gives (or, at pH 3, mineral acidity beyond the hydrogen ions). The damping halves the
// carbonate each iteration; the balance closes on an absolute floor of 1e-12 mol/kg, the loop
// ends once the other balances stand within float noise of their totals, and reports that it
// converged. The values are those the loop gave when it ran all 40 iterations (recorded then),
// within float noise; the carbonate left was nothing to show then and is nothing to show now. The
// C.C.P.P. was recorded again when it came to be shown per litre (its value per kilogram of water
// times the litre's water in kg: 0.99995 to 0.99973 of it in these waters).
TEST(Speciation, AZeroCarbonateTargetClosesOnItsFloorWithTheValuesOfFortyIterations) {
    struct Case {
        const char* name;
        Water w;
        float pyrophosphate, orthophosphate, silica;
        int iterations; // at most
        // Recorded after 40 iterations, by ResultVector slot: total and free calcium, Langelier,
        // Ryznar, hydroxide alkalinity, calcite excess, M and P alkalinity, conductivity, dissolved
        // solids, C.C.P.P., calcium pyrophosphate saturation, acidity.
        float recorded[13];
    };
    static constexpr int kSlots[13] = {6, 7, 10, 11, 15, 21, 28, 30, 32, 35, 47, 58, 69};
    // clang-format off
    const Case cases[] = {
        {"pH 11.5, M alk 1, Na 50", {11.5, 1, 0, 0, 0, 50, 0, 0, 0, 25}, 0, 0, 0, 27,
         {0, 0, -14, 14, 167.732727f, -8.19783878f, 167.732727f, 167.732727f, 751.743286f,
          107.002991f, -8.47350883f, 0, -167.73204f}},
        {"pH 11, M alk 20, a cooling water's ions", {11.0, 20, 0, 40, 10, 50, 0, 70, 50, 25}, 0, 0,
         0, 32,
         {40, 37.4222412f, 3.0331943f, 4.93361139f, 54.4166069f, -0.863002837f, 54.4166069f,
          54.4166069f, 637.652344f, 240.416916f, -0.921368897f, 0, -54.4163933f}},
        {"pH 10.5, 80 C, M alk 20", {10.5, 20, 0, 10, 2, 30, 0, 20, 20, 80}, 0, 0, 0, 31,
         {10, 7.70736504f, 3.48973227f, 3.52053547f, 586.578186f, -1.92805564f, 586.578186f,
          586.578186f, 2352.91211f, 283.396942f, -1.79348969f, 0, -586.575806f}},
        {"pH 3, mineral acidity 100", {3.0, -100, 0, 20, 5, 20, 0, 30, 200, 25}, 0, 0, 0, 23,
         {20, 16.6935406f, -14, 14, 5.43116016e-07f, -1.84314144f, -60.8166618f, -53.8175621f,
          770.541077f, 276.22406f, -105.457596f, 0, 53.8173485f}},
        // Pyrophosphate, phosphate and silica: the pyrophosphate balance reaches float noise only
        // at the 40th iteration, so the loop runs them all, as it did.
        {"pH 7, M alk 1, pyrophosphate, phosphate and silica",
         {7.0, 1, 0, 20, 5, 30, 0, 30, 30, 25}, 5, 15, 40, 40,
         {20, 17.8639698f, -14, 14, 0.00531834224f, -1.48812294f, 3.08720803f, 2.74440699e-05f,
          233.689713f, 192.528015f, -5.77826262f, 0.574360371f, -2.74439572e-05f}},
    };
    // clang-format on
    auto load = [](const Case& c) {
        prep::ResetEngineGlobals();
        prep::LoadWater(c.w);
        WorkingAnalysis.values[IonSlot::Pyrophosphate] = c.pyrophosphate;
        WorkingAnalysis.values[IonSlot::Orthophosphate] = c.orthophosphate;
        WorkingAnalysis.values[IonSlot::Silica] = c.silica;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c);
        const auto ws = prep::RunThrough(10);
        EXPECT_EQ(ws->AnalyticalCarbonateAlkalinity, 0.0);
        EXPECT_GT(ws->CarbonateAlkalinitySum, 0.0);
        EXPECT_LE(ws->CarbonateAlkalinitySum, 1e-12);
        EXPECT_LE(LastSpeciationLoop.iterations, c.iterations);
        EXPECT_LE(LastSpeciationLoop.finalRelativeChange, 0x1p-24);
        for (auto [computed, total] : {std::pair{ws->SulfateSum, ws->SulfateTotal},
                                       {ws->ChlorideSum, ws->ChlorideTotal},
                                       {ws->OrthophosphateSum, ws->OrthophosphateTotal},
                                       {ws->PyrophosphateSum, ws->PyrophosphateTotal}})
            EXPECT_LE(std::fabs(computed - total), 0x1p-24 * total);

        // The recalculation's two passes, and the run ends normally.
        load(c);
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
        EXPECT_TRUE(std::isfinite(WorkingAnalysis.values[IonSlot::Bicarbonate]));
        EXPECT_LE(LastSpeciationLoop.iterations, c.iterations);
        for (int k = 0; k < 13; ++k) {
            const float now = EngineResults[kSlots[k]];
            EXPECT_NEAR(now, c.recorded[k], 1e-6f * std::fabs(c.recorded[k]))
                << "slot " << kSlots[k];
        }
        // The carbonate left: D.I.C. and carbonate alkalinity below 1e-5 mg/L.
        for (int slot :
             {ResultSlot::Dic, ResultSlot::BicarbonateAlkalinity, ResultSlot::CarbonateAlkalinity})
            EXPECT_LT(std::fabs(EngineResults[slot]), 1e-5f) << "slot " << slot;
    }
}

// How the loop ends, as the engine run acts on it: Converged once every balance it tests closes
// (also at its 40th iteration); where a balance stands outside its tolerance at the 40th, the run
// goes on with the values of that iteration, and the loop, run on, tells whether it settles at
// all: Settled where it does (a brine of 635 g/L, its balances 0.4 % off at the 40th, within
// the tolerance from the 53rd and closing by a factor of 0.89 an iteration), StepLimit where it
// does not (a brine of 765 g/L: its chloride 95 % off); NoRoot where the dissolved matter leaves
// the litre no water (the run keeps no values). x the ionic strength of the last iteration, fx
// its largest deviation, evaluations its iterations; the loop's report says where it settled.
TEST(Speciation, TheLoopSaysHowItEnded) {
    struct Case {
        const char* name;
        Water w;
        float pyrophosphate, orthophosphate, silica;
        SearchEnd end;
        int iterations; // 0: fewer than 40
        int settledAt;  // where the run on settled; -1: the loop's own last iteration
    };
    // clang-format off
    const Case cases[] = {
        {"a calcium bicarbonate water", {7.6, 200, 0, 80.16, 0, 0, 0, 10, 20, 25}, 0, 0, 0,
         SearchEnd::Converged, 0, -1},
        {"pyrophosphate, phosphate and silica, closing at the 40th",
         {7.0, 1, 0, 20, 5, 30, 0, 30, 30, 25}, 5, 15, 40, SearchEnd::Converged, 40, -1},
        {"a brine of 635 g/L", {7.0, 100, 0, 1000, 0, 250000, 0, 385000, 2000, 25}, 0, 0, 0,
         SearchEnd::Settled, 40, 53},
        {"a brine of 765 g/L", {7.0, 100, 0, 1000, 0, 300000, 0, 462000, 2000, 25}, 0, 0, 0,
         SearchEnd::StepLimit, 40, 0},
        {"a brine of 1,000,000 mg/L", {7.0, 0, 0, 0, 0, 393387, 0, 606613, 0, 25}, 0, 0, 0,
         SearchEnd::NoRoot, 0, -1},
    };
    // clang-format on
    auto load = [](const Case& c) {
        prep::ResetEngineGlobals();
        prep::LoadWater(c.w);
        WorkingAnalysis.values[IonSlot::Pyrophosphate] = c.pyrophosphate;
        WorkingAnalysis.values[IonSlot::Orthophosphate] = c.orthophosphate;
        WorkingAnalysis.values[IonSlot::Silica] = c.silica;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c);
        const auto ws = prep::RunThrough(9);
        const SearchResult loop = RunSpeciationLoop(*ws);
        EXPECT_EQ(loop.end, c.end);
        if (c.iterations > 0) {
            EXPECT_EQ(loop.evaluations, c.iterations);
        } else {
            EXPECT_LT(loop.evaluations, MaxSpeciationIterations);
        }
        EXPECT_EQ(loop.evaluations, ws->LoopIteration);
        // The ionic strength of a litre without water is not a number.
        EXPECT_TRUE(loop.x == ws->IonicStrength ||
                    (std::isnan(loop.x) && std::isnan(ws->IonicStrength)))
            << loop.x;
        EXPECT_EQ(std::isnan(loop.x), c.end == SearchEnd::NoRoot);
        EXPECT_EQ(loop.fx, LastSpeciationLoop.finalRelativeChange);
        if (c.end == SearchEnd::Converged) {
            EXPECT_LE(loop.fx, SpeciationTolerance);
        } else if (c.end == SearchEnd::StepLimit) {
            EXPECT_GT(loop.fx, 0.5);
        } else if (c.end == SearchEnd::Settled) {
            EXPECT_GT(loop.fx, SpeciationTolerance);
        }
        if (c.end != SearchEnd::NoRoot) {
            EXPECT_EQ(LastSpeciationLoop.settledAt,
                      c.settledAt < 0 ? loop.evaluations : c.settledAt);
            // What the run on wrote beside the working set is put back: the report is the
            // limit's, and so is the water activity of its last iteration.
            EXPECT_EQ(LastSpeciationLoop.iterations, loop.evaluations);
            EXPECT_EQ(ConstantsBlock[ConstSlot::WaterActivity], ClampToFloat(ws->WaterActivity));
        }

        // The engine run gives the loop's end back, and keeps values for a water only.
        load(c);
        const SearchResult run = RunChemistryEngine();
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.evaluations, loop.evaluations);
        EXPECT_EQ(EngineResults[ResultSlot::MAlkalinity] == NotComputedResult,
                  c.end == SearchEnd::NoRoot);
    }
}

// Very high salinity: aw is held at 0.2, every charged species' gamma at 0.01 or more, neutral
// species at 1.
TEST(Speciation, HighSalinityHoldsTheWaterActivity) {
    Water w;
    w.sodium = 300000;
    w.chloride = 462000;
    w.calcium = 1000;
    w.sulfate = 2000;
    w.mAlkalinity = 100;
    const auto ws = prep::PrepareWater(w);
    EXPECT_EQ(ws->WaterActivity, 0.2);
    EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::WaterActivity], 0.2f);
    for (int n = 0; n < SpeciesCount; ++n) {
        if (SpeciesCharge[n] != 0) {
            EXPECT_GE(ws->species[n].gamma, 0.01) << n;
        } else if (n >= Species::HCO3) {
            EXPECT_EQ(ws->species[n].gamma, 1.0) << n;
        }
    }
}

// Zinc complexes lower free Zn++ but take nothing from the chloride and sulfate balances.
TEST(Speciation, ZincComplexesStayOutOfTheLigandBalances) {
    Water w;
    w.ph = 8.0;
    w.chloride = 500;
    w.sulfate = 300;
    w.sodium = 400;
    w.mAlkalinity = 100;
    prep::ResetEngineGlobals();
    prep::LoadWater(w);
    WorkingAnalysis.values[IonSlot::Zinc] = 500.0f;
    const auto ws = prep::RunThrough(10);
    const SpeciesRecord* s = ws->species;
    const double zincTotal = 500.0 * ws->MolalFactor / 65.37;
    EXPECT_DOUBLE_EQ(ws->ZincTotal, zincTotal);
    double zinc = s[Species::Zn].molality;
    for (int n : {Species::ZnCl, Species::ZnCl2, Species::ZnCl3, Species::ZnCl4, Species::ZnF,
                  Species::ZnOH, Species::ZnOH2, Species::ZnOH3, Species::ZnOH4, Species::ZnOHCl,
                  Species::ZnHS2, Species::ZnHS3, Species::ZnSO4, Species::ZnSO42, Species::ZnHCO3,
                  Species::ZnCO3, Species::ZnCO32})
        zinc += s[n].molality;
    EXPECT_NEAR(zinc, zincTotal, zincTotal * 1e-12);
    EXPECT_LT(s[Species::Zn].molality, 0.9 * zincTotal);
    EXPECT_GT(s[Species::ZnCl].molality + s[Species::ZnSO4].molality, 0.0);
    // The ligand sums leave the zinc complexes out and close on their totals, so the chloride
    // held by zinc comes on top of the chloride total.
    const double zincChloride = s[Species::ZnCl].molality + 2 * s[Species::ZnCl2].molality +
                                3 * s[Species::ZnCl3].molality + 4 * s[Species::ZnCl4].molality +
                                s[Species::ZnOHCl].molality;
    EXPECT_GT(zincChloride, 3 * SpeciationTolerance * ws->ChlorideTotal);
    EXPECT_NEAR(ws->ChlorideSum, ws->ChlorideTotal, SpeciationTolerance * ws->ChlorideTotal);
    EXPECT_NEAR(ws->SulfateSum, ws->SulfateTotal, SpeciationTolerance * ws->SulfateTotal);
    // The total-zinc record carries the zinc total with its own activity coefficient.
    EXPECT_DOUBLE_EQ(ws->TotalZinc.molality, zincTotal);
    const double sqrtI = ws->SqrtIonicStrength;
    EXPECT_DOUBLE_EQ(ws->TotalZinc.gamma,
                     std::pow(10.0, -4 * ws->DebyeA * sqrtI / (1 + 6 * ws->DebyeB * sqrtI)));
}

// Aluminium without fluoride forms no fluoride complex; with fluoride it takes fluoride into
// its balance.
TEST(Speciation, AluminiumAndFluoride) {
    for (double fluoride : {0.0, 2.0}) {
        SCOPED_TRACE(fluoride);
        prep::ResetEngineGlobals();
        Water w;
        w.ph = 6.5;
        w.mAlkalinity = 50;
        w.sodium = 50;
        prep::LoadWater(w);
        WorkingAnalysis.values[IonSlot::Aluminium] = 0.5f;
        WorkingAnalysis.values[IonSlot::Fluoride] = static_cast<float>(fluoride);
        const auto ws = prep::RunThrough(10);
        const SpeciesRecord* s = ws->species;
        const double complexed = s[Species::AlF].molality + s[Species::AlF2].molality +
                                 s[Species::AlF3].molality + s[Species::AlF4].molality;
        if (fluoride == 0) {
            EXPECT_EQ(complexed, 0.0);
        } else {
            EXPECT_GT(complexed, 0.0);
            EXPECT_NEAR(ws->FluorideSum, ws->FluorideTotal,
                        SpeciationTolerance * ws->FluorideTotal);
        }
        double aluminium = s[Species::Al].molality + complexed + s[Species::AlOH].molality +
                           s[Species::AlOH2].molality + s[Species::AlOH4].molality +
                           s[Species::AlSO4].molality + s[Species::AlSO42].molality;
        EXPECT_NEAR(aluminium, ws->AluminiumTotal, ws->AluminiumTotal * 1e-12);
    }
}

// With conservation mode 1 or 3 the driver spreads over HCO3- and CO3-- only; the species
// alkalinity then closes on the alkalinity target of a corrected-carbonate water. With mode 0 the
// carbonate species close on the carbon of the entered HCO3- and CO3--, and H2CO3 comes on top.
TEST(Speciation, CorrectedCarbonateClosesOnItsTarget) {
    for (std::int16_t mode : {std::int16_t{0}, std::int16_t{3}}) {
        SCOPED_TRACE(mode);
        prep::ResetEngineGlobals();
        UnitSettings.carbonConservationMode = mode;
        Water w;
        w.ph = 8.2;
        w.calcium = 60;
        prep::LoadWater(w);
        WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = 1.0f;
        WorkingAnalysis.values[IonSlot::Bicarbonate] = 180.0f;
        WorkingAnalysis.values[IonSlot::Carbonate] = 3.0f;
        const auto ws = prep::RunThrough(10);
        EXPECT_LT(LastSpeciationLoop.iterations, MaxSpeciationIterations);
        if (mode == 3) {
            EXPECT_NEAR(ws->SpeciesAlkalinity, ws->AlkalinityTarget,
                        SpeciationTolerance * ws->AlkalinityTarget);
        } else {
            const double entered =
                (180.0 / SpeciesWeight[Species::HCO3] + 3.0 / SpeciesWeight[Species::CO3]) *
                ws->MolalFactor;
            EXPECT_NEAR(ws->CarbonateSpeciesCarbon, entered, 1e-9 * entered);
            EXPECT_NEAR(ws->BicarbonateTotal + ws->CarbonateTotal, entered,
                        SpeciationTolerance * entered);
        }
        EXPECT_GT(ws->species[Species::H2CO3].molality, 0.0);
    }
}

// H2CO3 is what K1 gives from a(H+) and the final HCO3- activity, in the preparation pass and in
// a full pass on the carbon of the preparation's carbonate species, however many iterations the
// water needs: at pH 6 most of the carbon is H2CO3, and the HCO3- of the driver's first spread is
// a third of the final one.
TEST(Speciation, CarbonicAcidFollowsTheFinalBicarbonate) {
    Water w;
    w.ph = 6.0;
    w.mAlkalinity = 200;
    w.calcium = 200;
    w.sulfate = 400;
    const auto check = [](const EngineWorkspace& ws) {
        const SpeciesRecord* s = ws.species;
        const double equilibrium =
            s[Species::HCO3].activity /
            (ws.ReactionK[Reaction::CarbonicK1] * ws.HydrogenFactor * s[Species::H2CO3].gamma);
        EXPECT_NEAR(s[Species::H2CO3].molality, equilibrium, 1e-12 * equilibrium);
        // At pH 6 H2CO3 holds more carbon than HCO3- and its complexes.
        EXPECT_GT(s[Species::H2CO3].molality, ws.BicarbonateTotal);
    };
    const auto preparation = prep::PrepareWater(w);
    ASSERT_GT(LastSpeciationLoop.iterations, 2);
    check(*preparation);
    // The full pass keeps the preparation's HCO3- and CO3-- carbon and adds H2CO3 to it.
    const double speciesCarbon = preparation->BicarbonateTotal + preparation->CarbonateTotal;
    EndPreparationPass(*preparation);
    WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = 1.0f;
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = static_cast<float>(AlkForm::Corrected);
    const auto full = prep::RunThrough(10);
    check(*full);
    EXPECT_NEAR(full->BicarbonateTotal + full->CarbonateTotal, speciesCarbon,
                2 * SpeciationTolerance * speciesCarbon);
    EXPECT_NEAR(full->TotalCarbonTarget,
                full->CarbonateSpeciesCarbon + full->species[Species::H2CO3].molality,
                1e-12 * full->TotalCarbonTarget);
}

// The sulfide container (species 16) carries the sulfide total and enters neither the ionic
// strength nor the dissolved solids; the sulfide species it feeds do.
TEST(Speciation, SulfideContainerStaysOutOfTheSums) {
    prep::ResetEngineGlobals();
    prep::LoadWater(Water{6.0});
    WorkingAnalysis.values[IonSlot::HydrogenSulfide] = 34.0f;
    const auto ws = prep::RunThroughBalance();
    const SpeciesRecord* s = ws->species;
    const double total = s[Species::SulfideContainer].molality;
    EXPECT_NEAR(s[Species::H2S].molality + s[Species::HS].molality + s[Species::S2].molality, total,
                total * 1e-12);
    const double sulfideMgL = (s[Species::H2S].molality * SpeciesWeight[Species::H2S] +
                               s[Species::HS].molality * SpeciesWeight[Species::HS] +
                               s[Species::S2].molality * SpeciesWeight[Species::S2]) *
                              ws->MgLFactor;
    EXPECT_NEAR(ws->DissolvedSolidsMgL, sulfideMgL, 0.01);
    EXPECT_LT(ws->IonicStrength, 1e-3 * total);
}

} // namespace
