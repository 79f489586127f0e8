// Tests of the input conversion stages: the engine's unit factors, IsEquivalentUnit, species
// totals from every kind of unit, molalities and sums, first activity coefficients and the
// early outputs of a run.
#include "engine/input_conversion.h"

#include "engine/engine.h"
#include "engine/temperature_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The engine's unit factors as tabulated (rows choice 1..6, columns UnitField 0..18).
const double kEngineFactors[6][19] = {
    {0.4005, 0.2429, 0.4595, 0.7815, 0.372, 0.3404, 1, 0.1797, 0.07202, 0.7085, 0.9597, 1, 1,
     0.34051, 1.2006, 0.6325, 0.3797, 1.2389, 1}, // choice 1
    {4.005, 2.429, 0.3932, 7.815, 0.6992, 1.2159, 1, 0.5294, 0.3105, 0.60661, 9.597, 1, 1, 1.0629,
     2.139, 0.47, 3.797, 12.389, 1}, // choice 2
    {7.168, 4.348, 4.595, 13.989, 3.72, 3.404, 1, 1.797, 0.7202, 7.085, 17.179, 1, 1, 3.2051,
     12.006, 3.0665, 6.7966, 22.052, 1}, // choice 3
    {1, 1, 8.225, 1, 6.6588, 6.093, 1, 3.2166, 1.2892, 12.682, 1, 1, 1, 5.7371, 21.4907, 6.325, 1,
     1, 1},                                                         // choice 4
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 11.322, 1, 1, 1}, // choice 5
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},      // choice 6
};

// The conversion stages read and write state that lives outside the fixture (UnitSettings,
// WorkingAnalysis, TotalCyanide, EngineResults), so a value set by one test would carry into the
// next. SetUp puts all four back to a known start.
class InputConversion : public ::testing::Test {
protected:
    void SetUp() override {
        FillThermoDatabase();
        ThermoDatabaseFilled = ThermoDatabaseFilledMark;
        ResetUnitSettings();
        WorkingAnalysis = WaterAnalysis{};
        TotalCyanide = 0.0f;
        EngineResults = ResultVector{};
    }
    // TotalCyanide and EngineResults are not reset here; a test that sets TotalCyanide has to zero
    // it again itself if code outside this fixture is not to see it.
    void TearDown() override {
        ResetUnitSettings();
        WorkingAnalysis = WaterAnalysis{};
    }

    // Stages 2, 3 and the ammonia step on the current WorkingAnalysis.
    static void Convert(EngineWorkspace& ws) {
        // The order matters: the entered values must be in the workspace before they are
        // converted, and the ammonia step works on converted mg/L. For 1 mg/L as N, the conversion
        // gives 1.2159 mg/L NH3, which then becomes 1.2159 * 18.0386 / 17.0306 = 1.2879 mg/L NH4+.
        LoadEngineInputs(ws);
        ConvertInputUnits(ws);
        CarryAmmoniaAsAmmonium(ws);
    }
};

// Row 0 holds choice 1, because choice 0 means the value is taken as entered and needs no factor.
// The comparison is exact, so the engine's table has to hold these numbers in double precision;
// factors rounded to float would fail.
TEST_F(InputConversion, EngineUnitFactorsAsTabulated) {
    for (int row = 0; row < 6; ++row)
        for (int field = 0; field < 19; ++field)
            EXPECT_EQ(EngineUnitFactor[row][field], kEngineFactors[row][field])
                << "choice " << row + 1 << " field " << field;
}

TEST_F(InputConversion, IsEquivalentUnitKnowsEachFieldsEpmChoice) {
    // The epm choice of fields 0..17 (pH's "epm" is its only entry, 0).
    const int epmChoice[18] = {4, 4, 5, 4, 5, 5, 0, 5, 5, 5, 4, 7, 7, 5, 5, 6, 4, 4};
    for (unsigned field = 0; field < 18; ++field) {
        SCOPED_TRACE(field);
        UnitSettings.choices[field] = static_cast<std::int16_t>(epmChoice[field]);
        EXPECT_EQ(IsEquivalentUnit(field), 1);
        // The opposite case needs a choice that differs from the field's epm entry. That is 1
        // unless the epm entry is itself 1, when 2 is used. For pH, choice 0 must therefore answer
        // 1 and choice 1 must answer 0.
        UnitSettings.choices[field] = static_cast<std::int16_t>(epmChoice[field] == 1 ? 2 : 1);
        EXPECT_EQ(IsEquivalentUnit(field), 0);
    }
    // Fields above 17 must answer 0. Choice 0 alone does not explain it, since pH answers 1 for
    // that same choice.
    UnitSettings.choices[18] = 0;
    EXPECT_EQ(IsEquivalentUnit(18), 0);
    EXPECT_EQ(IsEquivalentUnit(25), 0);
}

// One entered value with its unit and basis, and the species total it must lead to. The input slot
// and the species index are separate numberings: calcium enters in slot 7 and comes out as species
// 0.
struct TotalCase {
    const char* name;
    int slot;
    float value;
    int field; // -1: none to set
    std::int16_t choice;
    // With 3 here a value counts as equivalents, so slot 19 with 1.0 gives 55.847 / 2 = 27.9235
    // mg/L, while with 2 the same slot passes its number through unchanged.
    float basis; // working slot 22
    int species;
    double total; // mg/L
};

// Expected totals worked by hand from the factors, weights and charges.
const TotalCase kTotalCases[] = {
    {"calcium as CaCO3", 7, 100.0f, 0, 1, 2, 0, 40.05},
    {"calcium as Ca", 7, 40.0f, 0, 0, 2, 0, 40.0},
    {"calcium epm on the epm basis", 7, 2.0f, 0, 4, 3, 0, 40.08},
    {"potassium epm off the epm basis", 17, 2.0f, 3, 4, 2, 3, 2.0 * 39.102},
    {"sulfate epm", 3, 1.0f, 10, 4, 2, 5, 96.0616 / 2.0},
    {"chloride as NaCl", 2, 10.0f, 9, 2, 2, 4, 6.0661},
    {"silica, neutral, epm basis: weight alone", 4, 1.0f, 14, 5, 3, 34, 60.0848},
    {"phosphate epm", 5, 3.0f, 15, 6, 2, 44, 94.9714},
    {"iron as Fe2O3", 11, 1.0f, 4, 2, 2, 7, 0.6992},
    {"slot 19 on the epm basis: species 16 by iron's weight", 19, 1.0f, -1, 0, 3, 16, 55.847 / 2.0},
    {"slot 19 as entered", 19, 1.5f, -1, 0, 2, 16, 1.5},
    {"nitrate as CaCO3", 20, 1.0f, 17, 1, 1, 84, 1.2389},
    {"ammonia as NH3 becomes NH4+", 10, 17.0306f, 5, 0, 2, 38, 18.0386},
    {"ammonia as N becomes NH4+", 10, 1.0f, 5, 2, 2, 38, 1.2159 * 18.0386 / 17.0306},
    {"ammonia epm: equivalents of NH4+", 10, 2.0f, 5, 5, 2, 38, 2.0 * 18.0386},
    {"ammonia on the epm basis", 10, 2.0f, 5, 5, 3, 38, 2.0 * 18.0386},
};

TEST_F(InputConversion, SpeciesTotalsFromEveryKindOfUnit) {
    for (const TotalCase& c : kTotalCases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not per row, so each row clears the choices and the
        // analysis itself. Otherwise an earlier row's slot or unit would still be in force.
        ResetUnitSettings();
        WorkingAnalysis = WaterAnalysis{};
        WorkingAnalysis.values[c.slot] = c.value;
        WorkingAnalysis.values[IonSlot::RunBasis] = c.basis;
        if (c.field >= 0)
            UnitSettings.choices[c.field] = c.choice;
        EngineWorkspace ws{};
        Convert(ws);
        // The inputs are floats and carry rounding of a few 1e-6 at this size, which the absolute
        // tolerance of 1e-4 covers.
        EXPECT_NEAR(ws.species[c.species].total, c.total, 1e-4);
    }
}

// Like TotalCase, but for the three inputs whose converted value is read from a field or variable
// of its own instead of the species table. Equivalents are halved for all three: 2 epm of zinc
// gives 2 * 65.37 / 2 = 65.37 mg/L.
struct OwnFieldCase {
    const char* name;
    int slot;
    int field;
    std::int16_t choice;
    float value;
    double expected;
};

// Zinc in mg/L as Zn, pyrophosphate in mg/L as PO4, oxalate in mmol/L.
const OwnFieldCase kOwnFieldCases[] = {
    {"zinc as CaCO3", 34, 24, 2, 1.0f, 0.65344},
    {"zinc as ZnO", 34, 24, 1, 81.37f, 65.37},
    {"zinc epm", 34, 24, 5, 2.0f, 65.37},
    {"zinc as Zn", 34, 24, 0, 3.0f, 3.0},
    {"pyrophosphate as P2O5", 16, 25, 2, 141.0548f, 94.9714},
    {"pyrophosphate as P", 16, 25, 3, 15.994f, 94.9714},
    {"pyrophosphate epm", 16, 25, 6, 2.0f, 94.9714},
    {"pyrophosphate as PO4", 16, 25, 0, 5.0f, 5.0},
    {"oxalate as C2O4", 27, 23, 0, 88.0196f, 1.0},
    {"oxalate as CaCO3", 27, 23, 1, 100.04f, 1.0},
    {"oxalate epm", 27, 23, 2, 2.0f, 1.0},
};

TEST_F(InputConversion, ZincPyrophosphateAndOxalateByTheirOwnFields) {
    for (const OwnFieldCase& c : kOwnFieldCases) {
        SCOPED_TRACE(c.name);
        ResetUnitSettings();
        WorkingAnalysis = WaterAnalysis{};
        WorkingAnalysis.values[c.slot] = c.value;
        UnitSettings.choices[c.field] = c.choice;
        EngineWorkspace ws{};
        Convert(ws);
        // OxalateTotal is not part of the workspace, and it has to be read before
        // ComputeMolalities, which turns it from mmol/L into a molality.
        const double got = c.slot == 34   ? ws.ZincMgL
                           : c.slot == 16 ? ws.PyrophosphateMgL
                                          : OxalateTotal;
        EXPECT_NEAR(got, c.expected, 1e-4);
    }
}

// With nothing dissolved the factor 1 / (1 - s * 1e-6) / 1000 reduces to 0.001, and the sums must
// be exactly zero, not merely small.
TEST_F(InputConversion, EmptyAnalysisGivesTheBareMolalFactor) {
    EngineWorkspace ws{};
    Convert(ws);
    ComputeMolalities(ws);
    EXPECT_DOUBLE_EQ(ws.MolalFactor, 0.001);
    EXPECT_DOUBLE_EQ(ws.MgLFactor, 1000.0);
    EXPECT_EQ(ws.IonicStrength, 0.0);
    EXPECT_EQ(ws.MolalSum, 0.0);
}

TEST_F(InputConversion, MolalitiesAndSumsOfASaltWater) {
    // 100 mg/L Ca, 200 mg/L Cl, 50 mg/L Fe (left out of the equivalent sums), 1 mg/L Zn,
    // 2 mg/L pyrophosphate as PO4, 88.0196 mg/L oxalate (1 mmol/L).
    float* v = WorkingAnalysis.values;
    v[IonSlot::Calcium] = 100.0f;
    v[IonSlot::Chloride] = 200.0f;
    v[IonSlot::Iron] = 50.0f;
    v[IonSlot::Zinc] = 1.0f;
    v[IonSlot::Pyrophosphate] = 2.0f;
    v[IonSlot::Oxalate] = 88.0196f;
    EngineWorkspace ws{};
    Convert(ws);
    ComputeMolalities(ws);

    const double s = 100.0 + 200.0 + 50.0 + 1.0 + 2.0 + static_cast<double>(88.0196f);
    // Takes mg/L to moles per kg of water once divided by the weight, allowing for the mass of the
    // solids. Here s is about 441.02, so mf is about 0.00100044 and calcium comes to about
    // 0.002496.
    const double mf = 1.0 / (1.0 - s * 1e-6) / 1000.0;
    const double ca = 100.0 * mf / 40.08;
    const double cl = 200.0 * mf / 35.453;
    const double fe = 50.0 * mf / 55.847;
    const double zn = 1.0 * mf / 65.37;
    const double pyro = 2.0 * mf / 94.9714;
    // The input is the float nearest 88.0196, so the expected value starts from that same float to
    // stay within the tight tolerance.
    const double ox = static_cast<double>(88.0196f) / 88.0196 * mf;
    EXPECT_NEAR(ws.MolalFactor, mf, 1e-15);
    EXPECT_NEAR(ws.species[Species::Ca].molality, ca, 1e-15);
    EXPECT_NEAR(ws.species[Species::Cl].molality, cl, 1e-15);
    EXPECT_NEAR(ws.species[Species::Zn].molality, zn, 1e-15);
    EXPECT_NEAR(OxalateTotal, ox, 1e-12);
    EXPECT_NEAR(ws.CationSum, 2 * ca + 2 * zn, 1e-12);
    EXPECT_NEAR(ws.AnionSum, cl + 2 * pyro + 2 * ox, 1e-12);
    // The sums cover different sets. Iron is missing from CationSum but counts here and in the
    // ionic strength, while zinc and pyrophosphate count in the equivalents and the ionic strength
    // but not here.
    EXPECT_NEAR(ws.MolalSum, ca + cl + fe + ox, 1e-12);
    // Each term is half of molality times charge squared, so a doubly charged ion contributes 0.5
    // * 4 = 2 times its molality.
    EXPECT_NEAR(ws.IonicStrength, 0.5 * (4 * ca + cl + 4 * fe) + 2 * zn + 2 * pyro + 2 * ox, 1e-12);
}

// A full engine call on a sodium chloride water at pH 7; the first activity coefficients, the
// sums and the early outputs are worked out here from the Debye-Hueckel formula.
TEST_F(InputConversion, FirstActivitiesAndEarlyOutputsOfARun) {
    // At 25 C, T is 298.16 and the temperature term of Kw vanishes; 60 C makes that term count.
    for (double tempC : {25.0, 60.0}) {
        SCOPED_TRACE(tempC);
        WorkingAnalysis = WaterAnalysis{};
        float* v = WorkingAnalysis.values;
        v[IonSlot::Ph] = 7.0f;
        v[IonSlot::Sodium] = 22.9898f;
        v[IonSlot::Chloride] = 35.453f;
        v[IonSlot::Temperature] = static_cast<float>(tempC);
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.balancing.carbonateState = 1; // a full pass runs at the water's temperature

        EngineWorkspace ws{};
        ws.preparationPass = false;
        // The stages build on each other: the activity coefficients need the ionic strength from
        // the molalities and the Debye-Hueckel parameters for the run's temperature.
        Convert(ws);
        SetRunTemperature(ws);
        ComputeMolalities(ws);
        ComputeTemperatureConstants(ws);
        ComputeFirstActivities(ws);

        const double T = tempC + 273.16;
        const double s = static_cast<double>(22.9898f) + static_cast<double>(35.453f);
        const double mf = 1.0 / (1.0 - s * 1e-6) / 1000.0;
        const double m = static_cast<double>(22.9898f) * mf / 22.9898;
        const double I = 0.5 * (m + static_cast<double>(35.453f) * mf / 35.453);
        const WaterProperties p = ComputeWaterProperties(T, tempC);
        // z is the charge and a the ion size. At zero ionic strength the exponent is 0 and the
        // coefficient is 1.
        const auto gamma = [&](double z, double a) {
            return std::pow(10.0,
                            -p.debyeA * z * z * std::sqrt(I) / (1 + p.debyeB * a * std::sqrt(I)));
        };
        EXPECT_NEAR(ws.species[Species::H].gamma, gamma(1, 9), 1e-12);      // H+
        EXPECT_NEAR(ws.species[Species::OH].gamma, gamma(1, 3.5), 1e-12);   // OH-
        EXPECT_NEAR(ws.species[Species::HCO3].gamma, gamma(1, 5.4), 1e-12); // HCO3-
        EXPECT_NEAR(ws.species[Species::CO3].gamma, gamma(2, 5.4), 1e-12);  // CO3--
        const double xH2co3 =
            (170.01 / T - 0.8798 + 0.0013935 * T) * I + (28.81 / T - 0.2108 + 3.641e-4 * T) * I * I;
        EXPECT_NEAR(ws.species[Species::H2CO3].gamma, std::pow(10.0, xH2co3), 1e-12);
        const double x87 =
            -4 * p.debyeA * std::sqrt(I) / (1 + 5.26 * p.debyeB * std::sqrt(I)) + 0.121 * I;
        EXPECT_NEAR(ws.species[87].gamma, std::pow(10.0, x87), 1e-12);
        EXPECT_NEAR(ws.species[Species::H2SO4].gamma, std::pow(10.0, -0.5 * I), 1e-12);
        EXPECT_NEAR(ws.WaterActivity, 1 - 0.017 * 2 * m, 1e-12);

        // Van 't Hoff correction from log K = -14 at 298.16 K, with the gas constant in kcal. At
        // 60 C the correction is about +1.028, giving a log K of about -12.972.
        const double kw =
            std::pow(10.0, -14.0 - 13.35 * (298.16 - T) / (298.16 * T * 0.00198719 * 2.302585093));
        // pH fixes the activity of H+, so its concentration is 1e-7 divided by the coefficient.
        // OH- likewise starts from the activity Kw / 1e-7.
        const double cations = m + 1e-7 / gamma(1, 9);
        const double anions = m + kw / 1e-7 / gamma(1, 3.5);
        EXPECT_FLOAT_EQ(EngineResults[33], static_cast<float>(cations));
        EXPECT_FLOAT_EQ(EngineResults[34], static_cast<float>(anions));
        EXPECT_FLOAT_EQ(EngineResults[32], static_cast<float>(cations / anions));
        EXPECT_EQ(EngineResults[31], 0.0f);
    }
}

// An empty analysis (every slot 0, so pH 0, at 25 C): the H+ of pH 0 (1 mol) stands against the
// OH- of Kw (1e-14 at 25 C), so the early cation/anion ratio a preparation pass leaves in slot
// 32 is 1e14, with both activity coefficients 1 to 1e-5 (I = 0).
TEST_F(InputConversion, EmptyAnalysisAtPhZeroGivesTheRatioOfHydrogenToHydroxide) {
    WorkingAnalysis.values[IonSlot::Temperature] = 25.0f;
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.balancing.carbonateState = 0;
    // An assertion, because the result slots below mean nothing if the run ended without a value.
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_NEAR(EngineResults[ResultSlot::EarlyTotalsRatio], 1e14, 1e14 * 1e-4);
    EXPECT_NEAR(EngineResults[ResultSlot::EarlyCationSum], 1.0, 1e-4);
    // The expected value is tiny, so the tolerance is scaled to it; the 1e-4 used for the cation
    // sum would accept zero here.
    EXPECT_NEAR(EngineResults[ResultSlot::EarlyAnionSum], 1e-14, 1e-18);
}

TEST_F(InputConversion, BothPassesRunAtTheWatersTemperature) {
    WorkingAnalysis.values[IonSlot::Ph] = 7.0f;
    WorkingAnalysis.values[IonSlot::Temperature] = 60.0f;
    UnitSettings.choices[UnitField::Temperature] = 1;
    const auto kwAt = [](double T) {
        return static_cast<float>(
            std::pow(10.0, -14.0 - 13.35 * (298.16 - T) / (298.16 * T * 0.00198719 * 2.302585093)));
    };
    UnitSettings.balancing.carbonateState = 0;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_FLOAT_EQ(ConstantsBlock[0], kwAt(333.16));
    WorkingAnalysis.values[IonSlot::Temperature] = 25.0f;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_FLOAT_EQ(ConstantsBlock[0], kwAt(298.16));
    WorkingAnalysis.values[IonSlot::Temperature] = 60.0f;
    // Returning to 60 C after a run at 25 C shows that Kw follows the current temperature and is
    // not kept from an earlier run.
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_FLOAT_EQ(ConstantsBlock[0], kwAt(333.16));
}

TEST_F(InputConversion, RunClearsTheBalancedFlags) {
    WorkingAnalysis.values[IonSlot::Temperature] = 77.0f; // pure water at pH 7 is balanced there
    // Both flags start at 1, so finding 0 afterwards can only come from the run itself.
    UnitSettings.balancing.cationBalanced = 1;
    UnitSettings.balancing.anionBalanced = 1;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_EQ(UnitSettings.balancing.cationBalanced, 0);
    EXPECT_EQ(UnitSettings.balancing.anionBalanced, 0);
}

TEST_F(InputConversion, SplitCyanideByPhAndTemperature) {
    // A concentration cannot be negative, so -1 still standing after the call proves that the
    // output was left untouched.
    double out = -1.0;
    SplitCyanide(&out, 1.0);
    EXPECT_EQ(out, -1.0); // no cyanide: nothing written

    TotalCyanide = 26.01785f; // 1 mmol
    WorkingAnalysis.values[IonSlot::Ph] = 9.0f;
    WorkingAnalysis.values[IonSlot::Temperature] = 77.0f; // F: 25 C
    UnitSettings.choices[UnitField::Temperature] = 0;
    SplitCyanide(&out, 0.9);
    // Ka = 10^-(2261.4075 / T + 1.6421746); r = Ka / gammaOH; CN = r C / h / (r / h + 1)
    const double ka = std::pow(10.0, -(2261.4075 / 298.16 + 1.6421746));
    const double r = ka / 0.9;
    const double c = static_cast<double>(26.01785f) / 26017.85;
    const double h = std::pow(10.0, -9.0);
    // Here r is about 6.59e-10 against h = 1e-9, so r / h is about 0.659 and 0.659 / 1.659, or
    // some 39.7 percent, of the 0.001 mol is free CN-.
    EXPECT_NEAR(out, r * c / h / (r / h + 1), 1e-15);
    TotalCyanide = 0.0f;
}

} // namespace
