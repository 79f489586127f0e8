// Tests of the named molar masses, equivalent weights and unit factors: each pinned to the value
// the program has always computed with, and each that is a sum or a quotient checked against it
// to the precision it is written with.
#include "engine/molar_masses.h"

#include "engine/input_conversion.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Atomic weights the formula weights are summed from.
constexpr double H = 1.00797;
constexpr double C = 12.01115;
// The sums need the hydrogen weight of 1.00797 and not the program's 1.008. Ammonium shows it:
// 14.0067 + 4 x 1.00797 = 18.03858, which is 2e-5 from the written 18.0386, while 1.008 would give
// 18.0387, 1e-4 away and outside the four-place tolerance.
constexpr double N = 14.0067;
constexpr double O = 15.9994;
constexpr double S = 32.064;
constexpr double P = 30.9738;
constexpr double Si = 28.086;
// Half a unit in the fourth place, with room for the rounding of a sum that ends in 5.
constexpr double kFourPlaces = 5.001e-5;

// One constant beside the literal it must equal; the name appears in the failure message. Both
// numbers are double, so a constant turned into a float would show: 40.08f widened to double is
// not 40.08.
struct Pinned {
    const char* name;
    double value;
    double expected;
};

TEST(MolarMasses, EachFormulaWeightHoldsItsValue) {
    // Compared exactly, so even a change in the last written digit fails. Several rows describe
    // the same substance with different figures on purpose of the check: calcium carbonate appears
    // as 100.089 and 100.0894 g/mol, and as 50.0445 and 50.05 g/eq. Replacing one by another
    // changes what is calculated from it, and fails here.
    const Pinned cases[] = {
        {"Ca", CalciumGPerMol, 40.08},
        {"Mg", MagnesiumGPerMol, 24.312},
        {"Na", SodiumGPerMol, 22.9898},
        {"K", PotassiumGPerMol, 39.102},
        {"Fe", IronGPerMol, 55.847},
        {"Al", AluminiumGPerMol, 26.9815},
        {"Zn", ZincGPerMol, 65.37},
        {"Cu", CopperGPerMol, 63.546},
        {"Pb", LeadGPerMol, 207.19},
        {"B", BoronGPerMol, 10.811},
        {"H", HydrogenGPerMol, 1.008},
        {"O", OxygenGPerMol, 15.9994},
        {"Cl", ChlorideGPerMol, 35.453},
        {"F", FluorideGPerMol, 18.9984},
        {"SO4", SulfateGPerMol, 96.0616},
        {"NO3", NitrateGPerMol, 62.0049},
        {"PO4", PhosphateGPerMol, 94.9714},
        {"SiO2", SilicaGPerMol, 60.0848},
        {"OH", HydroxideGPerMol, 17.0074},
        {"NH4", AmmoniumGPerMol, 18.0386},
        {"NH3", AmmoniaGPerMol, 17.03061},
        {"HCO3", BicarbonateGPerMol, 61.0173},
        {"CO3", CarbonateGPerMol, 60.0094},
        {"H2CO3", CarbonicAcidGPerMol, 62.0253},
        {"HCl", HydrochloricAcidGPerMol, 36.461},
        {"C2O4", OxalateGPerMol, 88.0196},
        {"CaCO3", CalciumCarbonateGPerMol, 100.089},
        {"CaCO3 of the alkalinity forms", CalciumCarbonateGPerMolAlkalinity, 100.0894},
        {"ZnO", ZincOxideGPerMol, 81.37},
        {"HCO3 mg/mol", BicarbonateMgPerMol, 61017.3},
        {"CO3 mg/mol", CarbonateMgPerMol, 60009.4},
        {"CO3 mg/eq", CarbonateMgPerEq, 30004.7},
        {"H2CO3 mg/mol", CarbonicAcidMgPerMol, 62025.3},
        {"H2CO3 mg/eq", CarbonicAcidMgPerEq, 31017.7},
        {"H+ mg/mol", HydrogenIonMgPerMol, 1008.0},
        {"OH- mg/mol", HydroxideMgPerMol, 17007.4},
        {"CN- mg/mol", CyanideMgPerMol, 26017.85},
        {"alkalinity mg/eq", AlkalinityMgPerEq, 50044.5},
        {"alkalinity of the species routines", AlkalinitySpeciesMgPerEq, 50044.7},
        {"CaCO3 g/eq", CalciumCarbonateGPerEq, 50.0445},
        {"CaCO3 g/eq rounded", CalciumCarbonateGPerEqRounded, 50.05},
    };
    for (const Pinned& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

// A formula weight against the sum of its atoms, to the places it is written with.
TEST(MolarMasses, FormulaWeightsAreTheSumsOfTheirAtoms) {
    const struct {
        const char* name;
        double weight;
        double sum;
        // Set for each row by the decimals its constant is written with. Carbonate is the tight
        // case at four places: 12.01115 + 3 x 15.9994 = 60.00935 against 60.0094, exactly half a
        // unit off, which is why the tolerance lies slightly above 5e-5. The D.I.C. row allows 12
        // because 1000 x 12.01115 is 11.15 above 12000. The HCl row is held to 1e-9, so its sum
        // has to use the program's own hydrogen weight; with 1.00797 it would miss by 3e-5.
        double tolerance;
    } cases[] = {
        {"SO4", SulfateGPerMol, S + 4 * O, kFourPlaces},
        {"NO3", NitrateGPerMol, N + 3 * O, kFourPlaces},
        {"PO4", PhosphateGPerMol, P + 4 * O, kFourPlaces},
        {"SiO2", SilicaGPerMol, Si + 2 * O, kFourPlaces},
        {"OH", HydroxideGPerMol, O + H, kFourPlaces},
        {"NH4", AmmoniumGPerMol, N + 4 * H, kFourPlaces},
        {"NH3", AmmoniaGPerMol, N + 3 * H, 5e-6},
        {"HCO3", BicarbonateGPerMol, H + C + 3 * O, kFourPlaces},
        {"CO3", CarbonateGPerMol, C + 3 * O, kFourPlaces},
        {"H2CO3", CarbonicAcidGPerMol, 2 * H + C + 3 * O, kFourPlaces},
        {"HCl", HydrochloricAcidGPerMol, HydrogenGPerMol + ChlorideGPerMol, 1e-9},
        {"CaCO3", CalciumCarbonateGPerMol, CalciumGPerMol + C + 3 * O, 5e-4},
        {"CaCO3 of the alkalinity forms", CalciumCarbonateGPerMolAlkalinity,
         CalciumGPerMol + C + 3 * O, 1e-4},
        {"ZnO", ZincOxideGPerMol, ZincGPerMol + O, 5e-3},
        {"S", SulfurGPerMol, S, 1e-9},
        {"C", CarbonGPerMolF, C, 1e-6},
        {"CN- mg/mol", CyanideMgPerMol, 1000 * (C + N), 5e-3},
        {"C mg/mol", CarbonMgPerMolF, 1000 * C, 1e-3},
        {"C mg/mol of the D.I.C., 12.0 g/mol", DicCarbonMgPerMol, 1000 * C, 12},
        // The mineral weights of the precipitation excess.
        {"CaCO3 of the excess", MineralGPerMol::CalciumCarbonate, CalciumGPerMol + C + 3 * O, 5e-4},
        {"Ca3(PO4)2", MineralGPerMol::TricalciumPhosphate, 3 * CalciumGPerMol + 2 * (P + 4 * O),
         5e-4},
        {"CaSO4", MineralGPerMol::Anhydrite, CalciumGPerMol + S + 4 * O, 5e-3},
        {"Mg(OH)2", MineralGPerMol::Brucite, MagnesiumGPerMol + 2 * (O + H), 5e-6},
        {"Fe(OH)3", MineralGPerMol::FerricHydroxide, IronGPerMol + 3 * (O + H), 5e-6},
        {"FeCO3", MineralGPerMol::Siderite, IronGPerMol + C + 3 * O, 5e-4},
        {"FePO4", MineralGPerMol::Strengite, IronGPerMol + P + 4 * O, kFourPlaces},
        {"MgSiO3", MineralGPerMol::MagnesiumSilicate, MagnesiumGPerMol + Si + 3 * O, kFourPlaces},
    };
    // A row outside its tolerance is reported by name and the loop goes on, so one run shows every
    // weight that disagrees.
    for (const auto& c : cases)
        EXPECT_NEAR(c.weight, c.sum, c.tolerance) << c.name;
}

// mg/mol and mg/eq forms against 1000 x the g/mol weight, and the equivalent weights against
// the weight over the charge.
TEST(MolarMasses, MilligramFormsAndEquivalentsFollowTheWeights) {
    // The milligram form is a literal of its own. The 1e-9 leaves room only for binary rounding of
    // the product, so editing one of the two forms without the other fails.
    EXPECT_NEAR(BicarbonateMgPerMol, 1000 * BicarbonateGPerMol, 1e-9);
    EXPECT_NEAR(CarbonateMgPerMol, 1000 * CarbonateGPerMol, 1e-9);
    EXPECT_NEAR(CarbonateMgPerEq, CarbonateMgPerMol / 2, 0.05);
    EXPECT_NEAR(CarbonicAcidMgPerMol, 1000 * CarbonicAcidGPerMol, 1e-9);
    EXPECT_NEAR(HydrogenIonMgPerMol, 1000 * HydrogenGPerMol, 1e-9);
    EXPECT_NEAR(HydroxideMgPerMol, 1000 * HydroxideGPerMol, 1e-9);
    // Ties the equivalent weight to the 100.089 figure: half of it is 50.0445. The alkalinity
    // figure of 50044.5 mg/eq is then held to 1000 times that.
    EXPECT_NEAR(CalciumCarbonateGPerEq, CalciumCarbonateGPerMol / 2, 1e-9);
    EXPECT_NEAR(AlkalinityMgPerEq, 1000 * CalciumCarbonateGPerEq, 1e-9);
    // The species routines use 50044.7 and the other alkalinity figure is 50044.5. The gap of 0.2
    // fits within 0.25, so the two stay close without being forced equal.
    EXPECT_NEAR(AlkalinitySpeciesMgPerEq, AlkalinityMgPerEq, 0.25);
    // 50.05 lies 0.0055 above 50.0445, so the rounded form passes at 0.01.
    EXPECT_NEAR(CalciumCarbonateGPerEqRounded, CalciumCarbonateGPerEq, 0.01);
    EXPECT_NEAR(CalciumCarbonateGPerMolRounded, CalciumCarbonateGPerMol, 0.05);

    // Ions counted with two charges: half the molar weight, so calcium gives 40.08 / 2 = 20.04.
    // The quotient needs no rounding, hence the narrow tolerance.
    EXPECT_NEAR(CalciumGPerEq, CalciumGPerMol / 2, 1e-9);
    EXPECT_NEAR(MagnesiumGPerEq, MagnesiumGPerMol / 2, 1e-9);
    EXPECT_NEAR(SulfateGPerEq, SulfateGPerMol / 2, 1e-9);
    EXPECT_NEAR(ZincGPerEq, ZincGPerMol / 2, 1e-9);
    EXPECT_NEAR(OxalateGPerEq, OxalateGPerMol / 2, 1e-9);
    EXPECT_NEAR(BoronGPerEq, BoronGPerMol / 2, 1e-9);
    // A third of 26.9815 is 8.99383 and does not end, so the tolerance is half a unit in the
    // fourth place instead of 1e-9.
    EXPECT_NEAR(AluminiumGPerEq, AluminiumGPerMol / 3, 5e-5);
    // The weight is that of hydrogen sulfide with both its hydrogens, over two: (2 x 1.00797 +
    // 32.064) / 2 = 17.03997.
    EXPECT_NEAR(SulfideGPerEq, (2 * H + S) / 2, 5e-6);
    // Iron is counted with three charges. A tolerance of 0.05 admits an equivalent rounded to one
    // decimal: 55.847 / 3 = 18.6157 may stand as 18.6, and phosphate's 94.9714 / 3 = 31.6571 as
    // 31.7.
    EXPECT_NEAR(IronGPerEq, IronGPerMol / 3, 0.05);
    EXPECT_NEAR(PhosphateGPerEq, PhosphateGPerMol / 3, 0.05);
    // Manganese is checked against a literal molar weight: 54.938 / 2 = 27.469, for which 27.5 is
    // within the tolerance.
    EXPECT_NEAR(ManganeseGPerEq, 54.938 / 2, 0.05);
}

// The two precisions of carbonate stay apart by the 0.1 mg/mol the drivers print with.
TEST(MolarMasses, CarbonateKeepsBothItsPrecisions) {
    // Both are compared as floats and exactly, so neither can be replaced by the other.
    EXPECT_EQ(CarbonateMgPerMolF, 60009.4f);
    EXPECT_EQ(CarbonateMgPerMolRecalcF, 60009.3f);
    // Floats of this size are spaced 1/256, about 0.004, apart. The difference is therefore not
    // exactly 0.1, and the tolerance of 0.01 covers that spacing.
    EXPECT_NEAR(CarbonateMgPerMolF - CarbonateMgPerMolRecalcF, 0.1, 0.01);
}

// Every float form is the float of its double form, bit for bit.
TEST(MolarMasses, FloatFormsAreTheFloatsOfTheDoubleForms) {
    // Pairs each float constant with the double it must come from. Nitrogen is paired with the
    // atomic weight defined above, 14.0067.
    const struct {
        const char* name;
        float single;
        double twin;
    } cases[] = {
        {"Cl", ChlorideGPerMolF, ChlorideGPerMol},
        {"SO4", SulfateGPerMolF, SulfateGPerMol},
        {"SiO2", SilicaGPerMolF, SilicaGPerMol},
        {"PO4", PhosphateGPerMolF, PhosphateGPerMol},
        {"Zn", ZincGPerMolF, ZincGPerMol},
        {"ZnO", ZincOxideGPerMolF, ZincOxideGPerMol},
        {"HCO3", BicarbonateGPerMolF, BicarbonateGPerMol},
        {"CO3", CarbonateGPerMolF, CarbonateGPerMol},
        {"H2CO3", CarbonicAcidGPerMolF, CarbonicAcidGPerMol},
        {"NH3", AmmoniaGPerMolF, AmmoniaGPerMol},
        {"N", NitrogenGPerMolF, N},
        {"HCO3 mg/mol", BicarbonateMgPerMolF, BicarbonateMgPerMol},
        {"CO3 mg/mol", CarbonateMgPerMolF, CarbonateMgPerMol},
        {"CO3 mg/eq", CarbonateMgPerEqF, CarbonateMgPerEq},
        {"H2CO3 mg/mol", CarbonicAcidMgPerMolF, CarbonicAcidMgPerMol},
        {"alkalinity mg/eq", AlkalinityMgPerEqF, AlkalinityMgPerEq},
        {"CaCO3 g/eq", CalciumCarbonateGPerEqF, CalciumCarbonateGPerEq},
        {"CaCO3 g/eq rounded", CalciumCarbonateGPerEqRoundedF, CalciumCarbonateGPerEqRounded},
        {"Ca g/eq", CalciumGPerEqF, CalciumGPerEq},
        {"Mg g/eq", MagnesiumGPerEqF, MagnesiumGPerEq},
        {"Fe g/eq", IronGPerEqF, IronGPerEq},
        {"SO4 g/eq", SulfateGPerEqF, SulfateGPerEq},
        {"PO4 g/eq", PhosphateGPerEqF, PhosphateGPerEq},
        {"Mn g/eq", ManganeseGPerEqF, ManganeseGPerEq},
        {"German degree", GermanDegreeCaCO3F, GermanDegreeCaCO3},
        {"French degree", FrenchDegreeCaCO3F, FrenchDegreeCaCO3},
        {"French degree as dosed", FrenchDegreeCaCO3DoseF, FrenchDegreeCaCO3Dose},
        {"French degree meq", FrenchDegreeMeqF, FrenchDegreeMeq},
        {"CaCO3 entry", CalciumCarbonateEntryDivisorF, CalciumCarbonateEntryDivisor},
        {"French degree entry", FrenchDegreeEntryDivisorF, FrenchDegreeEntryDivisor},
        {"German degree entry", GermanDegreeEntryDivisorF, GermanDegreeEntryDivisor},
        {"HCO3 per CaCO3", BicarbonatePerCalciumCarbonateRoundedF,
         BicarbonatePerCalciumCarbonateRounded},
    };
    // Equality after narrowing, with no tolerance. If one form is edited alone, float and double
    // calculations would start from different figures, and the row of that constant fails.
    for (const auto& c : cases)
        EXPECT_EQ(c.single, static_cast<float>(c.twin)) << c.name;
}

// Factors that are quotients or products, each to the places it is written with.
TEST(MolarMasses, FactorsAreTheirQuotientsToTheirPrintedPlaces) {
    // The equivalent weight most of the "as CaCO3" rows divide by; calcium, for example, gives
    // 20.04 / 50.04 = 0.40048. It is not the 50.0445 used in the bicarbonate and ammonia product
    // rows, and manganese divides by 50.0.
    const double caco3 = 50.04;
    const struct {
        const char* name;
        double factor;
        // Each quotient keeps the figures its factor was formed from, rounded ones included.
        // Caustic soda is 23.0 / 50 = 0.46; with the program's sodium weight of 22.9898 it would
        // be 0.459796, about 2e-4 away where 1e-7 is allowed.
        double quotient;
        // Follows the decimals of the factor. A float factor is widened to double here, so its
        // tolerance has to stay above float rounding, which is about 1.5e-8 near 0.46; the 1e-12
        // and 1e-9 rows would be too strict for one.
        double tolerance;
    } cases[] = {
        {"Ca as CaCO3", CalciumPerCaCO3, CalciumGPerEq / caco3, 1e-4},
        {"Mg as CaCO3", MagnesiumPerCaCO3, MagnesiumGPerEq / caco3, 1e-4},
        {"Na as CaCO3", SodiumPerCaCO3, SodiumGPerMol / caco3, 1e-4},
        {"K as CaCO3", PotassiumPerCaCO3, PotassiumGPerMol / caco3, 1e-4},
        {"Fe as CaCO3", IronPerCaCO3, IronGPerEq / caco3, 1e-3},
        {"NH3 as CaCO3", AmmoniaPerCaCO3, AmmoniaGPerMol / caco3, 1e-4},
        {"Al as CaCO3", AluminiumPerCaCO3, AluminiumGPerEq / caco3, 1e-4},
        {"Cl as CaCO3", ChloridePerCaCO3, ChlorideGPerMol / caco3, 1e-4},
        {"F as CaCO3", FluoridePerCaCO3, FluorideGPerMol / caco3, 1e-4},
        {"Mn as CaCO3", ManganesePerCaCO3, ManganeseGPerEq / 50.0, 1e-9},
        {"Ca per German degree", CalciumPerGermanDegree, 17.9 * CalciumGPerMol / 100.09, 1e-3},
        {"NH3 per N", AmmoniaPerN, AmmoniaGPerMol / N, 1e-4},
        {"SiO2 per Si", SilicaPerSi, SilicaGPerMol / Si, 1e-3},
        {"H2S per S", SulfidePerS, (2 * H + S) / S, 1e-4},
        {"HCO3 per CaCO3", BicarbonatePerCalciumCarbonate, BicarbonateGPerMol / 50.0445, 1e-3},
        {"HCO3 per CaCO3, two places", BicarbonatePerCalciumCarbonateRounded,
         BicarbonateGPerMol / 50.0445, 1e-2},
        {"CaCO3 per HCO3", CalciumCarbonatePerBicarbonateF, 50.0445 / BicarbonateGPerMol, 1e-7},
        {"CaCO3 per CO3 as P", CalciumCarbonatePerCarbonateF, 2 * 100.089 / CarbonateGPerMol, 1e-5},
        {"German degree", GermanDegreeCaCO3, 10 * 100.09 / 56.08, 0.1},
        {"French degree meq", FrenchDegreeMeq, CalciumCarbonateGPerEqRounded / 10, 1e-9},
        {"French degree as dosed", FrenchDegreeCaCO3Dose, FrenchDegreeCaCO3, 0.1 + 1e-9},
        {"ml N/30 acid", MlN30AcidPerMlF, MlN30AcidCaCO3F / 15.0, 1e-5},
        {"ammonia German product", CalciumCarbonateGermanDegreeProductF, 50.0445 * 17.9, 1e-3},
        {"ammonia French product", CalciumCarbonateFrenchDegreeProductF, 50.0445 * 10.1, 1e-3},
        {"acidity German degree", AcidityGermanDegreeF, 60.05 / 10 * 17.9, 1e-4},
        {"HCl dose", HydrochloricAcidPerCalciumCarbonateDose, HydrochloricAcidGPerMol / 100, 1e-12},
        {"NaCl per CaCO3", SodiumChloridePerCalciumCarbonate,
         (SodiumGPerMol + ChlorideGPerMol) / caco3, 1e-2},
        {"lime as CaO", CalciumOxidePerCalciumCarbonate, CalciumOxideGPerMolDose / 100, 1e-12},
        {"lime per epm", CalciumOxideCalciumEqDose, CalciumOxideGPerMolDose * 20, 1e-12},
        {"soda ash", SodiumPerSodaAshF, 2 * 23.0 / 106, 1e-7},
        {"caustic soda", SodiumPerCausticSodaF, 23.0 / 50, 1e-7},
        {"phosphate as CaCO3", PhosphateAdditionPerCaCO3F, 1 / PhosphatePerCaCO3, 1e-2},
        {"phosphate as P2O5", PhosphateAdditionPerP2O5F, 95.0 / 31, 1e-6},
        {"phosphate as P", PhosphateAdditionPerPF, 95.0 / 71, 1e-6},
        {"phosphate French", PhosphateAdditionPerFrenchDegreeF, 10 * 1.58, 1e-5},
        {"phosphate German", PhosphateAdditionPerGermanDegreeF, 17.8 * 1.58, 1e-5},
        {"oxalate per CaCO3", OxalatePerCaCO3, OxalateGPerMol / CalciumCarbonateGPerMol, 1e-4},
        {"Zn per ZnO", ZincPerZnO, ZincGPerMol / ZincOxideGPerMol, 1e-4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.factor, c.quotient, c.tolerance) << c.name;
    // The float one below 0.46 of sodium bicarbonate.
    EXPECT_EQ(SodiumPerSodiumBicarbonateF, std::nextafter(0.46f, 0.0f));
}

// The French and German degree factors of each field: 10 and 17.9 times its CaCO3 factor.
TEST(MolarMasses, DegreeFactorsAreTenAndSeventeenPointNineTimesTheCaCO3Factor) {
    const struct {
        const char* name;
        // The degree factors are compared with this constant as it is written, not with a fresh
        // quotient, so a change to it must be carried into both degree columns.
        double caco3;
        double french;
        double german;
    } cases[] = {
        {"Mg", MagnesiumPerCaCO3, MagnesiumPerFrenchDegree, MagnesiumPerGermanDegree},
        {"Na", SodiumPerCaCO3, SodiumPerFrenchDegree, SodiumPerGermanDegree},
        {"K", PotassiumPerCaCO3, PotassiumPerFrenchDegree, PotassiumPerGermanDegree},
        {"Fe", IronPerCaCO3, IronPerFrenchDegree, IronPerGermanDegree},
        {"NH3", AmmoniaPerCaCO3, AmmoniaPerFrenchDegree, AmmoniaPerGermanDegree},
        {"Al", AluminiumPerCaCO3, AluminiumPerFrenchDegree, AluminiumPerGermanDegree},
        {"B", BoronPerCaCO3, BoronPerFrenchDegree, BoronPerGermanDegree},
        {"Cl", ChloridePerCaCO3, ChloridePerFrenchDegree, ChloridePerGermanDegree},
        {"SO4", SulfatePerCaCO3, SulfatePerFrenchDegree, SulfatePerGermanDegree},
        {"SiO2", SilicaPerCaCO3, SilicaPerFrenchDegree, SilicaPerGermanDegree},
        {"PO4", PhosphatePerCaCO3, PhosphatePerFrenchDegree, PhosphatePerGermanDegree},
        {"F", FluoridePerCaCO3, FluoridePerFrenchDegree, FluoridePerGermanDegree},
        {"Mn", ManganesePerCaCO3, ManganesePerFrenchDegree, ManganesePerGermanDegree},
    };
    for (const auto& c : cases) {
        // Multiplying by ten only moves the decimal point, so the French factor must match to
        // 1e-9. The German product may be rounded to three decimals, hence 5e-4. A CaCO3 factor of
        // 0.55, for example, calls for 5.5 and 9.845.
        EXPECT_NEAR(c.french, 10 * c.caco3, 1e-9) << c.name;
        EXPECT_NEAR(c.german, 17.9 * c.caco3, 5e-4) << c.name;
    }
    // Calcium, nitrate and zinc are checked for the French degree alone here. Calcium's German
    // factor is covered by the quotient test above, against 17.9 x 40.08 / 100.09 = 7.1679.
    EXPECT_NEAR(CalciumPerFrenchDegree, 10 * CalciumPerCaCO3, 1e-9);
    EXPECT_NEAR(NitratePerFrenchDegree, 10 * NitratePerCaCO3, 1e-9);
    EXPECT_NEAR(ZincPerFrenchDegree, 10 * ZincPerCaCO3, 1e-9);
}

// The float unit table holds, choice for choice, the float of the engine's double table.
TEST(MolarMasses, FloatUnitTableIsTheFloatOfTheEngineTable) {
    // The float table is filled at run time, so this call has to come before the comparison;
    // without it the result would depend on what ran earlier.
    FillUnitFactorTable();
    // Rows count from 0 and unit choices from 1, so row 0 holds choice 1 and row 4 holds choice 5.
    // Entries are compared exactly: each float must be the nearest one to its double.
    for (int row = 0; row < 5; ++row)
        for (int field = 0; field < EngineUnitFieldCount; ++field)
            EXPECT_EQ(UnitFactorTable[row][field], static_cast<float>(EngineUnitFactor[row][field]))
                << "choice " << row + 1 << " field " << field;
}

} // namespace
