// Alkalinity forms, dissolved solids, the ion balance and the end of the preparation pass; the
// preparation pass as a whole (at the water's own temperature, untouched later slots, every
// alkalinity form, extreme analyses) and RunEngineAndCopy.
#include "engine/alkalinity_balance.h"
#include "engine/temperature_constants.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using prep::Water;

// Sodium and chloride waters whose cations exceed their anions by a given factor; amounts
// hand-computed as gap x formula weight with the gap (1 - 1/1.06) meq, or the gap in meq/L.
TEST(IonBalance, AmountOfTheBalancingIon) {
    const double gap = 1.0 - 1.0 / 1.06; // meq/L of a 6 % cation excess
    struct Case {
        const char* name;
        double cationsOverAnions;
        std::int16_t anionIon, cationIon;
        std::int16_t unitChoice; // of the balancing ion's UnitField
        bool epmBasis;
        int anionFlag, cationFlag;
        double amount;
    };
    const Case cases[] = {
        {"4 % more cations", 1.04, 0, 0, 0, false, 0, 0, 0.0},
        {"6 %, sulfate", 1.06, 0, 0, 0, false, 1, 0, gap * 96.0616 / 2},
        {"6 %, chloride", 1.06, 1, 0, 0, false, 1, 0, gap * 35.453},
        {"6 %, nitrate", 1.06, 2, 0, 0, false, 1, 0, gap * 62.0049},
        {"6 %, sulfate in unit 1", 1.06, 0, 0, 1, false, 1, 0, gap * 96.0616 / 2 / 0.9597},
        {"6 %, epm analysis", 1.06, 0, 0, 0, true, 1, 0, gap},
        // Mended: sulfate in its own epm unit (choice 4) is reported in meq/L, not mg/L.
        {"6 %, sulfate in epm", 1.06, 0, 0, 4, false, 1, 0, gap},
        {"6 % more anions, no cation", 1 / 1.06, 0, -1, 0, false, 0, 0, 0.0},
        {"6 % more anions, sodium", 1 / 1.06, 0, 0, 0, false, 0, 1, gap * 22.9898},
        {"6 % more anions, potassium", 1 / 1.06, 0, 1, 0, false, 0, 1, gap * 39.102},
        {"6 % more anions, sodium in epm", 1 / 1.06, 0, 0, 5, false, 0, 1, gap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prep::ResetEngineGlobals();
        UnitSettings.balancing.anionBalanceIon = c.anionIon;
        UnitSettings.balancing.cationBalanceIon = c.cationIon;
        const bool anionsShort = c.cationsOverAnions > 1;
        const int field = anionsShort
                              ? (c.anionIon == 0   ? UnitField::Sulfate
                                 : c.anionIon == 1 ? UnitField::Chloride
                                                   : UnitField::Nitrate)
                              : (c.cationIon == 1 ? UnitField::Potassium : UnitField::Sodium);
        UnitSettings.choices[field] = c.unitChoice;
        // 1 meq/L of the larger side, 1/factor meq/L of the other.
        const double naMeq = anionsShort ? 1.0 : c.cationsOverAnions;
        const double clMeq = anionsShort ? 1.0 / c.cationsOverAnions : 1.0;
        // Sodium in its epm unit is entered in meq/L.
        const bool sodiumInEpm = field == UnitField::Sodium && c.unitChoice == 5;
        Water w;
        w.sodium = c.epmBasis || sodiumInEpm ? naMeq : naMeq * 22.9898;
        w.chloride = c.epmBasis ? clMeq : clMeq * 35.453;
        prep::LoadWater(w);
        if (c.epmBasis)
            WorkingAnalysis.values[IonSlot::RunBasis] = 3.0f;
        const auto ws = prep::RunThroughBalance();
        EXPECT_EQ(UnitSettings.balancing.anionBalanced, c.anionFlag);
        EXPECT_EQ(UnitSettings.balancing.cationBalanced, c.cationFlag);
        EXPECT_NEAR(EngineResults[ResultSlot::BalancingAmount], c.amount, 0.005 * c.amount + 1e-6);
        if (c.anionFlag + c.cationFlag > 0) {
            EXPECT_NEAR(std::fabs(ws->CationSum - ws->AnionSum) / ws->MolalFactor, gap, 1e-3 * gap);
        }
    }
}

// Every value a preparation pass stores, for the comparisons below.
std::vector<float> PreparationState() {
    std::vector<float> v;
    for (int slot : {26, 28, 29, 30, 31, 32, 33, 43})
        v.push_back(WorkingAnalysis.values[slot]);
    for (int slot = 4; slot < ConstSlot::Count; ++slot)
        v.push_back(ConstantsBlock[slot]);
    for (int slot : {8, 27, 28, 29, 30, 31, 33})
        v.push_back(EngineResults[slot]);
    v.push_back(CarbonicAcidMgL);
    v.push_back(BlendBalanceResidual);
    return v;
}

// The same water entered in each alkalinity form gives the same carbonate state. Form 3 keeps
// the other bases in its alkalinity (hydroxide here), hence the looser tolerance.
TEST(PreparationPass, EachAlkalinityFormGivesTheSameCarbonateState) {
    const double m = 150.0; // mg/L as CaCO3, P = 0
    const double bicarbonate = m * 61.0173 / 50.05;
    struct Case {
        int form;
        double mEntered, total;
        double tolerance;
    };
    const Case cases[] = {{1, m, m, 1e-5},       {2, bicarbonate, m, 1e-5}, {3, 0, m, 1e-3},
                          {4, 0, m, 1e-5},       {5, 0, m, 1e-5},           {6, m / 10, m, 1e-5},
                          {7, m / 17.9, m, 1e-5}};
    std::vector<float> reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        prep::ResetEngineGlobals();
        Water w;
        w.ph = 7.9;
        w.calcium = 48;
        w.magnesium = 12;
        w.sodium = 30;
        w.chloride = 40;
        prep::LoadWater(w);
        float* v = WorkingAnalysis.values;
        v[IonSlot::RunAlkalinityForm] = static_cast<float>(c.form);
        v[IonSlot::MAlkalinity] = static_cast<float>(c.mEntered);
        v[IonSlot::TotalAlkalinity] = static_cast<float>(c.total);
        // Form 3 reads the carbonate state of an earlier pass: the species and, for the total
        // carbonate it writes back, slots 31 and 33 of the first form's pass.
        v[IonSlot::Bicarbonate] = static_cast<float>(bicarbonate);
        if (c.form == 3) {
            v[IonSlot::AlkalinitySum] = reference[2];
            v[IonSlot::TotalCarbonate] = reference[3];
        }
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
        const std::vector<float> state = {v[IonSlot::Bicarbonate], v[IonSlot::Carbonate],
                                          v[IonSlot::AlkalinitySum], v[IonSlot::TotalCarbonate],
                                          v[IonSlot::CarbonDioxide]};
        if (reference.empty())
            reference = state;
        for (size_t i = 0; i < state.size(); ++i) {
            EXPECT_NEAR(state[i], reference[i], c.tolerance * reference[i]) << i;
        }
    }
}

// M and P alkalinity, slots 8 and 29, and the write-back of a form-1 water.
TEST(PreparationPass, AlkalinityFormsAndWriteBack) {
    Water w;
    w.ph = 8.0;
    w.mAlkalinity = 150;
    w.calcium = 50;
    w.sodium = 60;
    w.chloride = 50;
    const auto ws = prep::PrepareWater(w);
    EndPreparationPass(*ws);
    const float* v = WorkingAnalysis.values;
    const ResultVector& r = EngineResults;
    // M alkalinity gives back the entered 150 mg/L as CaCO3 within the loop's tolerance.
    EXPECT_NEAR(r[ResultSlot::MAlkalinity], 150.0f, 0.3);
    EXPECT_EQ(r[ResultSlot::CarbonateAll], r[ResultSlot::Carbonate]);
    EXPECT_NEAR(r[ResultSlot::MAlkalinity] - r[ResultSlot::PAlkalinity],
                ws->BicarbonateAlkalinityCaCO3 + 0.5 * ws->CarbonateAlkalinityCaCO3, 1e-4);
    // 2 CO3 + HCO3 of the species, and the total carbonate with H2CO3.
    EXPECT_FLOAT_EQ(v[IonSlot::AlkalinitySum],
                    static_cast<float>(2 * ws->CarbonateTotal + ws->BicarbonateTotal));
    EXPECT_FLOAT_EQ(v[IonSlot::TotalCarbonate],
                    static_cast<float>(ws->CarbonateTotal + ws->BicarbonateTotal +
                                       ws->species[Species::H2CO3].molality));
    // Slot 26: the carbonate alkalinity of the analytical totals, about the entered 150.
    EXPECT_NEAR(v[IonSlot::AlkalinityLessAmmonia], 150.0f, 0.5);
    EXPECT_EQ(v[IonSlot::CarbonicAcid], v[IonSlot::CarbonDioxide]);
    EXPECT_EQ(CarbonicAcidMgL, v[IonSlot::CarbonicAcid]);
    EXPECT_EQ(v[IonSlot::IonicStrength], static_cast<float>(ws->IonicStrength));
    // The blend state in mg/L as CaCO3 and the constants of the pass.
    EXPECT_NEAR(BlendCarbonateState.alkalinity, 150.0f, 0.5);
    EXPECT_NEAR(BlendCarbonateState.bicarbonate, v[IonSlot::Bicarbonate], 1e-3);
    EXPECT_NEAR(BlendCarbonateState.logK1, -6.35, 0.05);
    EXPECT_EQ(ConstantsBlock[ConstSlot::KwPrep], 1e-14f);
    EXPECT_EQ(PreparationAlkalinity, ConstantsBlock[ConstSlot::Alkalinity]);
    EXPECT_NEAR(HydrogenIonMgL, 1e-8 / ws->species[Species::H].gamma * 1.008 / ws->MolalFactor,
                1e-11);
    EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
}

// Total dissolved solids of a salt water: the ions' weights, complexes counted as their parts,
// except the NaCl pair, which the database gives no weight.
TEST(PreparationPass, DissolvedSolidsOfASaltWater) {
    Water w;
    w.sodium = 1000;
    w.chloride = 1542;
    w.calcium = 100;
    w.sulfate = 240;
    const auto ws = prep::PrepareWater(w);
    const double pairMgL = ws->species[Species::NaCl].molality * (22.9898 + 35.453) * ws->MgLFactor;
    EXPECT_GT(pairMgL, 1.0);
    EXPECT_NEAR(ws->DissolvedSolidsMgL, 1000 + 1542 + 100 + 240 - pairMgL, 0.2);
    EXPECT_GT(ws->NeutralMgL, 0.0); // CaSO4 and NaCl pairs
}

// A water entered at 60 C is prepared at 25 C: the same state as at 25 C, and the later result
// slots keep what they held. The full pass that follows runs at 60 C.
// A preparation pass reads the water at its own temperature (the Kw of the run is that of its
// temperature, and the carbonate it writes back differs with it) and leaves the slots it does not
// write as they were.
TEST(PreparationPass, RunsAtTheWatersTemperatureAndLeavesTheLaterSlots) {
    std::vector<float> states[2];
    const double temperatures[2] = {25.0, 60.0};
    for (int i = 0; i < 2; ++i) {
        prep::ResetEngineGlobals();
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EngineResults[slot] = 123.0f;
        Water w;
        w.ph = 7.6;
        w.mAlkalinity = 180;
        w.calcium = 70;
        w.sulfate = 50;
        w.sodium = 40;
        w.temperatureC = temperatures[i];
        prep::LoadWater(w);
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        states[i] = PreparationState();
        const float kw =
            static_cast<float>(KFromLogK(VantHoffLogK(Reaction::Water, temperatures[i] + 273.16)));
        EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::Kw], kw);
        EXPECT_FLOAT_EQ(ConstantsBlock[ConstSlot::KwPrep], kw);
        for (int slot = 0; slot < ResultSlot::Count; ++slot) {
            const bool written = slot == 8 || (slot >= 27 && slot <= 34);
            if (!written) {
                EXPECT_EQ(EngineResults[slot], 123.0f) << slot;
            }
        }
    }
    EXPECT_NE(states[0], states[1]);
}

// Empty and extreme analyses run to the end of both passes with finite stored values.
TEST(PreparationPass, ExtremeAnalysesStayFinite) {
    struct Case {
        const char* name;
        float every;    // every analysis slot
        bool keepFlags; // slots 22..24 as a plain mg/L, form 1 analysis
    };
    const Case cases[] = {{"empty", 0.0f, false},
                          {"zeros, mg/L", 0.0f, true},
                          {"every value 1e6", 1e6f, false},
                          {"1e6 with flags", 1e6f, true},
                          {"negative values", -100.0f, false},
                          {"negative with flags", -5.0f, true},
                          {"small values", 1e-30f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prep::ResetEngineGlobals();
        UnitSettings.choices[UnitField::Temperature] = 1;
        for (float& v : WorkingAnalysis.values)
            v = c.every;
        if (c.keepFlags) {
            WorkingAnalysis.values[IonSlot::RunBasis] = 2.0f;
            WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = 0.0f;
            WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = 1.0f;
        }
        // The ends are not read: an extreme analysis need not settle, and both passes run to their
        // end and leave finite values whatever their ends.
        static_cast<void>(RunChemistryEngine());
        EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
        static_cast<void>(RunChemistryEngine());
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_TRUE(std::isfinite(EngineResults[slot])) << "result " << slot;
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_TRUE(std::isfinite(WorkingAnalysis.values[slot])) << "analysis " << slot;
        for (int slot = 0; slot < ConstSlot::Count; ++slot)
            EXPECT_TRUE(std::isfinite(ConstantsBlock[slot])) << "constant " << slot;
        const float side[] = {BlendCarbonateState.alkalinity,
                              BlendCarbonateState.acidity,
                              BlendCarbonateState.carbonate,
                              BlendCarbonateState.bicarbonate,
                              BlendCarbonateState.carbonicAcid,
                              BlendCarbonateState.logK1,
                              BlendBalanceResidual,
                              CarbonicAcidMgL,
                              HydrogenIonMgL,
                              HydroxideMgL,
                              PreparationCo2Figure,
                              OxalateSpecies[2].molality};
        for (float value : side)
            EXPECT_TRUE(std::isfinite(value));
    }
}

// The zinc and pyrophosphate arguments go into the analysis before the run.
TEST(RunEngineAndCopy, ArgumentsTakeEffect) {
    double sat[6], excess[6], ppSat[6], ppExcess[6];
    double zincSolubility[2];
    for (int i = 0; i < 2; ++i) {
        prep::ResetEngineGlobals();
        Water w;
        w.ph = 8.2;
        w.mAlkalinity = 150;
        w.calcium = 80;
        prep::LoadWater(w);
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end)); // preparation pass
        EngineCopyDone = 0;
        RunEngineAndCopy(i == 0 ? 0.5 : 5.0, 2.0, 0.0, sat, excess, ppSat, ppExcess);
        EXPECT_EQ(EngineCopyDone, 1);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Zinc], i == 0 ? 0.5f : 5.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Pyrophosphate], 2.0f);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(sat[k], MineralSideBlock.zincSat[k]);
            EXPECT_EQ(excess[k], MineralSideBlock.zincExcess[k]);
            EXPECT_EQ(ppSat[k], MineralSideBlock.calciumPyrophosphateSat[k]);
            EXPECT_EQ(ppExcess[k], MineralSideBlock.calciumPyrophosphateExcess[k]);
        }
        zincSolubility[i] = sat[0]; // zinc hydroxide saturation
    }
    EXPECT_GT(zincSolubility[1], zincSolubility[0]);
}

} // namespace
