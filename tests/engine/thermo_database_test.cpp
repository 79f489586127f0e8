// Tests of the ThermoDatabase: every listed row against the values of the reference tables, the
// table invariants (keys unique, counts), complex weights as sums of their constituents, the
// fill-once protocol and the per-run replacements.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Expected constants of one reaction. The tests compare them with exact equality, so each literal
// has to be the same decimal number the engine's table holds, not a rounded one.
struct ReactionCase {
    int number;
    double logK25;
    double enthalpy;
};
// One value shared by a list of species. The same type serves charges and ion sizes, hence the
// floating-point value even where the groups hold whole charges.
struct GroupCase {
    double value;
    std::vector<int> species;
};
// A full row for a species whose weight is stated directly. Charge and ion size repeat what the
// groups say for the same species, so the weight is what these rows add.
struct SpeciesCase {
    int number;
    int charge;
    double weight;
    double ionSize;
};

// Reference values transcribed from the engine's data sheet of reactions and species.
// Reactions: number, log K at 25 C, enthalpy [kcal/mol].
const ReactionCase kReactions[] = {
    {0, -13.01, 9.7},    {1, -15.47, 20.11},   {2, -9.32, 13.22},  {3, -29.46, 32.99},
    {4, -8.89, 15.92},   {5, -11.6, 18.15},    {6, -10.92, 0},     {7, -11.93, 0},
    {8, 2.2, 0.56},      {9, -11.74, -5.33},   {12, -8.37, -3.19}, {13, -9.93, 8.94},
    {14, -21.62, 29.71}, {15, 12.35, -3.53},   {16, 19.55, -4.52}, {17, -4.64, -3.77},
    {18, -4.85, 0.261},  {19, -11.2, 0.85},    {21, -8.31, -2.96}, {22, 1.82, 4.67},
    {23, 2.31, 1.65},    {24, 2.6, 2.14},      {25, -9.24, 3.22},  {26, -9.25, 12.48},
    {29, -16.66, 6.68},  {30, 1.2, 0},         {32, 1.09, 0},      {33, 2.87, 3.3},
    {34, 2.74, 3.3},     {35, -6.38, 1.98},    {62, -9.05, 1.53},  {68, -10.33, 3.55},
    {69, 1.27, 8.91},    {70, -0.25, 0},       {71, 0.226, 2.23},  {72, 0.847, 3.08},
    {73, 3.4, 0.058},    {74, 0.928, 10.37},   {75, 2.24, 4.92},   {76, 1.4, 1.19},
    {77, 1.26, 6.33},    {78, 3.2, 3.13},      {79, 0.672, 0},     {80, 9, 1.99},
    {81, 18.24, 0},      {82, 33.94, -9.32},   {83, 7.01, 0},      {84, 12.75, 20},
    {85, 17.02, 2.5},    {86, 19.72, 0},       {87, 3.2, 2.29},    {88, 5.1, 3.07},
    {89, 1.99, 4.91},    {90, 40.64, -65.44},  {91, -6.99, 5.3},   {92, -12.92, 12.1},
    {95, -59.42, 17.23}, {100, -3.02, 4.44},   {102, -20.17, 0},   {103, -26.57, 0},
    {104, -34.89, 0},    {105, -20.57, 28.57}, {112, 4.89, 0},     {120, 2.7, 0},
    {121, 6.46, 3.1},    {122, 1.41, 3.4},     {123, 6.59, 3.1},   {124, 1.51, 3.4},
    {131, 1.11, 0},      {132, -6.1, 18.63},   {133, -1.6, 0},     {134, -1.59, 0},
    {135, -1, 0},        {136, -11.39, 0},     {138, 3.6, 0},      {139, -7.61, 0},
    {146, -26.4, -2.03}, {148, 1.51, -2.64},   {152, -14, 13.35},  {156, -7.58, 0},
    {251, 0.43, 7.79},   {252, 0.45, 8.5},     {253, 0.5, 9.56},   {254, 0.2, 10.96},
    {255, 1.15, 2.22},   {256, -8.96, 13.4},   {257, -16.9, 0},    {258, -28.4, 0},
    {259, -41.2, 0},     {260, -7.48, 0},      {261, 14.94, 0},    {262, 16.1, 0},
    {263, 2.37, 1.36},   {264, 3.28, 0},       {268, -10, -4.36},  {282, 11.14, -21.86},
    {511, 2.1, 0},       {512, 5.3, 0},        {513, 9.63, 0},
};
// Species whose charge the tables give, grouped by charge.
const GroupCase kChargeGroups[] = {
    {-4, {379}},
    {-3, {44, 380, 386, 390, 397}},
    {-2, {5, 17, 25, 46, 67, 149, 154, 159, 274, 381, 384, 388, 396}},
    {-1, {4,  6,  11, 24, 26, 36, 39, 41, 43,  45,  47,  49,  53,  57, 59,
          60, 61, 62, 66, 74, 78, 84, 91, 148, 153, 157, 382, 385, 389}},
    {0, {13, 20, 22, 23, 30, 31, 32, 33, 34, 35,  37,  42,  56,  65,  69,  70,  71,  72,
         73, 77, 79, 85, 86, 92, 93, 95, 99, 147, 152, 155, 156, 158, 273, 383, 387, 398}},
    {1, {2,  3,  10, 12, 14, 18, 19, 21, 27, 28, 29,  38,  40,  48, 52,
         55, 58, 63, 64, 68, 75, 76, 80, 83, 94, 146, 150, 151, 272}},
    {2, {0, 1, 7, 9, 15, 16, 51, 54, 87, 89, 98, 145}},
    {3, {8, 50}},
};
// Species whose ion size the tables give, grouped by size [Angstrom].
const GroupCase kIonSizeGroups[] = {
    {0, {13,  16,  20,  22,  23,  30,  31,  32,  33,  34,  35,  37,  42,  48,  56,
         65,  69,  70,  71,  72,  73,  77,  79,  85,  86,  92,  93,  94,  95,  99,
         147, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 272, 273, 274, 379,
         380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390, 396, 397, 398}},
    {2.5, {36, 38, 83}},
    {3, {84}},
    {3.5, {3, 4, 26, 61, 66}},
    {4, {2, 21, 24, 146, 148}},
    {4.5, {19, 53, 57, 58, 59, 62}},
    {5, {0, 5, 9, 10, 11, 14, 15, 27, 44, 46, 67, 89, 91, 149}},
    {5.2, {87}},
    {5.4,
     {6, 12, 17, 25, 39, 40, 41, 43, 45, 47, 49, 51, 52, 54, 55, 60, 64, 68, 74, 75, 76, 78, 98}},
    {5.5, {1}},
    {6, {7, 28, 29, 80, 145}},
    {6.5, {18}},
    {9, {8, 50, 63}},
};
// Species listed with charge, weight and ion size.
const SpeciesCase kListedSpecies[] = {
    {0, 2, 40.08, 5},       // Ca2+
    {1, 2, 24.312, 5.5},    // Mg2+
    {2, 1, 22.9898, 4},     // Na+
    {3, 1, 39.102, 3.5},    // K+
    {4, -1, 35.453, 3.5},   // Cl-
    {5, -2, 96.0616, 5},    // SO4 2-
    {6, -1, 61.0173, 5.4},  // HCO3-
    {7, 2, 55.847, 6},      // Fe2+
    {8, 3, 55.847, 9},      // Fe3+
    {16, 2, 55.847, 0},     // fed by slot 19
    {17, -2, 60.0094, 5.4}, // CO3 2-
    {26, -1, 17.0074, 3.5}, // OH-
    {30, 0, 100.089, 0},    // CaCO3
    {34, 0, 60.0848, 0},    // silica
    {38, 1, 18.0386, 2.5},  // NH4+
    {44, -3, 94.9714, 5},   // PO4 3-
    {50, 3, 26.9815, 9},    // Al3+
    {61, -1, 18.9984, 3.5}, // F-
    {63, 1, 1.008, 9},      // H+
    {84, -1, 62.0049, 3},   // NO3-
    {85, 0, 62.0253, 0},    // H2CO3
    {86, 0, 10.811, 0},     // boron
    {145, 2, 65.37, 6},     // Zn2+
};

// Refills the global tables before each test. This matters because an engine run replaces the log
// K of reactions 95, 100 and 148, and the tests below expect the values as filled. The class lives
// in the unnamed namespace, whose names stay visible to the end of the translation unit, so the
// tests after its closing brace use the same fixture.
class ThermoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { FillThermoDatabase(); }
};

TEST_F(ThermoDatabaseTest, EveryListedReactionHoldsItsConstants) {
    // Reads the tables right after the fill and before any engine run. Reaction 95 must therefore
    // show -59.42; once a run has been made it holds -52.76.
    for (const ReactionCase& c : kReactions) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ReactionLogK25[c.number], c.logK25);
        EXPECT_EQ(ReactionEnthalpy[c.number], c.enthalpy);
    }
}

TEST_F(ThermoDatabaseTest, UnlistedReactionsAreZero) {
    // Collects the reference numbers so the loop can walk the whole range 0 to 684 and check the
    // complement. With the test above this leaves no reaction unchecked: a listed one holds its
    // constants, any other holds 0 for both.
    std::set<int> listed;
    for (const ReactionCase& c : kReactions)
        listed.insert(c.number);
    for (int r = 0; r < ReactionCount; ++r) {
        if (listed.count(r))
            continue;
        SCOPED_TRACE(r);
        EXPECT_EQ(ReactionLogK25[r], 0.0);
        EXPECT_EQ(ReactionEnthalpy[r], 0.0);
    }
}

TEST_F(ThermoDatabaseTest, EveryGroupedChargeAndIonSizeHolds) {
    // Every member of a group is compared with the group's one value: species 44 must read charge
    // -3 from the first table and ion size 5 from the second. The number goes into the message
    // since the group alone would not tell which member failed.
    for (const GroupCase& g : kChargeGroups)
        for (int s : g.species)
            EXPECT_EQ(SpeciesCharge[s], g.value) << "species " << s;
    for (const GroupCase& g : kIonSizeGroups)
        for (int s : g.species)
            EXPECT_EQ(SpeciesIonSize[s], g.value) << "species " << s;
}

TEST_F(ThermoDatabaseTest, EveryListedSpeciesHoldsItsRow) {
    for (const SpeciesCase& c : kListedSpecies) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(SpeciesCharge[c.number], c.charge);
        EXPECT_EQ(SpeciesWeight[c.number], c.weight);
        EXPECT_EQ(SpeciesIonSize[c.number], c.ionSize);
    }
}

// Checks the source rows themselves, not the arrays indexed by number. In an array a repeated key
// can no longer be seen, because one slot holds one value; here insert reports it by returning
// false in second.
TEST_F(ThermoDatabaseTest, SourceTablesHaveUniqueKeysInRange) {
    std::set<int> species;
    for (const ListedSpecies& row : ListedSpeciesRows()) {
        EXPECT_TRUE(row.number >= 0 && row.number < SpeciesCount) << row.number;
        EXPECT_TRUE(species.insert(row.number).second) << "species twice: " << row.number;
        EXPECT_TRUE(row.charge >= -6 && row.charge <= 9) << row.number;
        EXPECT_GE(row.weight, 0.0) << row.number;
    }
    std::set<int> reactions;
    for (const ListedReaction& row : ListedReactionRows()) {
        EXPECT_TRUE(row.number >= 0 && row.number < ReactionCount) << row.number;
        EXPECT_TRUE(reactions.insert(row.number).second) << "reaction twice: " << row.number;
    }
    // Counts: the source lists exactly the reference rows, no more.
    EXPECT_EQ(reactions.size(), std::size(kReactions));
    // A species counts as known when at least one of the three reference tables names it. The
    // tables overlap, and the set drops the repeats, so the overlap does not disturb the
    // comparison.
    std::set<int> referenced;
    for (const GroupCase& g : kChargeGroups)
        referenced.insert(g.species.begin(), g.species.end());
    for (const GroupCase& g : kIonSizeGroups)
        referenced.insert(g.species.begin(), g.species.end());
    for (const SpeciesCase& c : kListedSpecies)
        referenced.insert(c.number);
    // Comparing whole sets works both ways: a source row without a reference fails, and so does a
    // reference without a source row.
    EXPECT_EQ(species, referenced);
    // The sizes are one more than the highest valid numbers, 684 and 407, because counting begins
    // at 0. Fixed literals make a resize visible even where the loops above would simply follow
    // the new constants.
    EXPECT_EQ(ReactionCount, 685);
    EXPECT_EQ(SpeciesCount, 408);
}

// Taking the array by reference lets N be deduced and the range loop see the whole array. The set
// is local to one call, so a species may stand in a charge group and in a size group, but not in
// two groups of the same table.
template <std::size_t N> void ExpectEachSpeciesOnce(const GroupCase (&groups)[N]) {
    std::set<int> seen;
    for (const GroupCase& g : groups)
        for (int s : g.species)
            EXPECT_TRUE(seen.insert(s).second) << "species in two groups: " << s;
}

// A check of the reference tables alone; no database value is read. A species in two groups of
// different value would make the value test fail whatever the database held, and this test names
// the cause.
TEST_F(ThermoDatabaseTest, ReferenceGroupsNameEachSpeciesOnce) {
    ExpectEachSpeciesOnce(kChargeGroups);
    ExpectEachSpeciesOnce(kIonSizeGroups);
}

TEST_F(ThermoDatabaseTest, QuirksStandAsWritten) {
    EXPECT_EQ(SpeciesWeight[16], 55.847); // iron's weight on the slot-19 container
    // Na2CO3, Na2SO4 and KCl are neutral by formula, yet the database holds charge 1 for them.
    // Changing one of them to 0 alters the data the engine works from and has to show here.
    EXPECT_EQ(SpeciesCharge[48], 1.0);    // Na2CO3
    EXPECT_EQ(SpeciesCharge[68], 1.0);    // Na2SO4
    EXPECT_EQ(SpeciesCharge[94], 1.0);    // KCl
    EXPECT_EQ(SpeciesWeight[30], 100.089);
    EXPECT_EQ(SpeciesWeight[17], 60.0094);
    EXPECT_EQ(SpeciesWeight[85], 62.0253);
    EXPECT_EQ(SpeciesCharge[44], -3.0);
    // Weight 0 is the expected content here and does not mean that the species is unknown: 92 and
    // 93 are HCl and NaCl, which have names and charges. Others, such as 324 and 404, stand in
    // none of the reference tables.
    for (int s : {70, 92, 93, 324, 337, 338, 358, 364, 378, 387, 391, 395, 399, 404})
        EXPECT_EQ(SpeciesWeight[s], 0.0) << "placeholder " << s;
}

// A species with its formula weight worked out independently of the engine. The formula only
// labels a failure and is not parsed, so the weight beside it must already be the finished sum.
struct WeightCase {
    int species;
    const char* formula;
    double weight;
};

// Formula weights of complexes summed by hand from Ca 40.08, Mg 24.312, Na 22.9898, K 39.102,
// Cl 35.453, SO4 96.0616, HCO3 61.0173, CO3 60.0094, OH 17.0074, PO4 94.9714, Fe 55.847,
// Al 26.9815, F 18.9984, Zn 65.37, H 1.008, O 15.9994, SiO2 60.0848, B 10.811, NH4 18.0386.
const WeightCase kComplexWeights[] = {
    {31, "CaSO4", 136.1416},     {29, "CaHCO3+", 101.0973},  {20, "MgCO3", 84.3214},
    {48, "Na2CO3", 105.989},     {53, "Al(OH)4-", 95.0111},  {57, "AlF4-", 102.9751},
    {59, "Al(SO4)2-", 219.1047}, {75, "CaH2PO4+", 137.0674}, {23, "H4SiO4", 96.1156},
    {35, "H3BO3", 61.8332},      {37, "NH3", 17.0306},       {47, "H2PO4-", 96.9874},
    {98, "FeH2PO4++", 152.8344}, {155, "ZnOHCl", 117.8304},  {274, "Zn(CO3)2--", 185.3888},
    {13, "H2S", 34.0800},        {157, "Zn(HS)3-", 164.586},
};

TEST_F(ThermoDatabaseTest, ComplexWeightsAreSumsOfTheirConstituents) {
    for (const WeightCase& c : kComplexWeights) {
        SCOPED_TRACE(c.formula);
        // Zn(CO3)2-- is 65.37 + 2 * 60.0094 = 185.3888, and H4SiO4 is silica plus two waters,
        // 60.0848 + 2 * 18.0154 = 96.1156. NH3 is NH4 less one H, 18.0386 - 1.008 = 17.0306. The
        // tolerance of 1e-4 is one unit in the last digit of these sums.
        EXPECT_NEAR(SpeciesWeight[c.species], c.weight, 1e-4);
    }
}

// Uses no fixture, because the first engine run has to do the fill that SetUp would otherwise have
// done. Clearing the mark makes that run fill the database, whatever earlier tests left in it.
TEST(ThermoDatabaseRun, FirstRunFillsOnceAndEveryRunReplacesThreeEntries) {
    ThermoDatabaseFilled = 0;
    WorkingAnalysis = WaterAnalysis{};
    UnitSettings.balancing.carbonateState = 0;
    // An assertion, not an expectation, since the table entries below say nothing about the
    // protocol when the run has not ended with a value.
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_EQ(ThermoDatabaseFilled, 99);
    // The three log K values tell a run from a bare fill, which leaves -59.42, -3.02 and 1.51 in
    // these rows. The enthalpies are the same in both cases, so a run must leave them at the
    // filled numbers.
    EXPECT_EQ(ReactionLogK25[95], -52.76);
    EXPECT_EQ(ReactionEnthalpy[95], 17.23);
    EXPECT_EQ(ReactionLogK25[100], -2.71);
    EXPECT_EQ(ReactionEnthalpy[100], 4.44);
    EXPECT_EQ(ReactionLogK25[148], -1.512);
    EXPECT_EQ(ReactionEnthalpy[148], -2.64);

    // A second run finds the database filled and does not fill it again.
    SpeciesWeight[400] = 123.0;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_EQ(SpeciesWeight[400], 123.0);
    // The run replaced three reactions in tables that are global to the test program, so they are
    // filled again before other tests read them.
    FillThermoDatabase();
}

} // namespace

// The names the stages address species and reactions by, against the numbers of the reference
// tables. A species' charge is its formula's, except where the database holds another (noted);
// so a name standing for a neighbouring number shows as a wrong charge as well.
struct NamedSpeciesCase {
    // The value of the engine's name, beside the number written out again from the reference table
    // in the next field. Both are needed: comparing the name only with itself could never fail.
    int constant;
    int number;
    int charge;
    const char* formula;
};
// The charge is a second witness only where neighbours differ: Fe standing for 8 would read 3
// instead of 2, while CaOH and CaHCO3, 28 and 29, both carry 1 and are told apart by the number.
// Gaps such as 65 and 69 to 71 are species this table does not name.
const NamedSpeciesCase kNamedSpecies[] = {
    {Species::Ca, 0, 2, "Ca++"},
    {Species::Mg, 1, 2, "Mg++"},
    {Species::Na, 2, 1, "Na+"},
    {Species::K, 3, 1, "K+"},
    {Species::Cl, 4, -1, "Cl-"},
    {Species::SO4, 5, -2, "SO4--"},
    {Species::HCO3, 6, -1, "HCO3-"},
    {Species::Fe, 7, 2, "Fe++"},
    {Species::Fe3, 8, 3, "Fe+++"},
    {Species::FeOHpp, 9, 2, "FeOH++"},
    {Species::FeOHp, 10, 1, "FeOH+"},
    {Species::FeOH3m, 11, -1, "Fe(OH)3-"},
    {Species::FeHPO4p, 12, 1, "FeHPO4+"},
    {Species::H2S, 13, 0, "H2S"},
    {Species::FeSO4p, 14, 1, "FeSO4+"},
    {Species::FeClpp, 15, 2, "FeCl++"},
    {Species::SulfideContainer, 16, 2, "sulfide total (database charge)"},
    {Species::CO3, 17, -2, "CO3--"},
    {Species::MgOH, 18, 1, "MgOH+"},
    {Species::MgF, 19, 1, "MgF+"},
    {Species::MgCO3, 20, 0, "MgCO3"},
    {Species::MgHCO3, 21, 1, "MgHCO3+"},
    {Species::MgSO4, 22, 0, "MgSO4"},
    {Species::H4SiO4, 23, 0, "H4SiO4"},
    {Species::H3SiO4, 24, -1, "H3SiO4-"},
    {Species::H2SiO4, 25, -2, "H2SiO4--"},
    {Species::OH, 26, -1, "OH-"},
    {Species::FeCl2p, 27, 1, "FeCl2+"},
    {Species::CaOH, 28, 1, "CaOH+"},
    {Species::CaHCO3, 29, 1, "CaHCO3+"},
    {Species::CaCO3, 30, 0, "CaCO3"},
    {Species::CaSO4, 31, 0, "CaSO4"},
    {Species::FeCl3, 32, 0, "FeCl3"},
    {Species::FeSO4, 33, 0, "FeSO4"},
    {Species::Silica, 34, 0, "silica total"},
    {Species::H3BO3, 35, 0, "H3BO3"},
    {Species::H2BO3, 36, -1, "H2BO3-"},
    {Species::NH3, 37, 0, "NH3"},
    {Species::NH4, 38, 1, "NH4+"},
    {Species::MgPO4, 39, -1, "MgPO4-"},
    {Species::MgH2PO4, 40, 1, "MgH2PO4+"},
    {Species::NaCO3, 41, -1, "NaCO3-"},
    {Species::NaHCO3, 42, 0, "NaHCO3"},
    {Species::NaSO4, 43, -1, "NaSO4-"},
    {Species::PO4, 44, -3, "PO4---"},
    {Species::KSO4, 45, -1, "KSO4-"},
    {Species::HPO4, 46, -2, "HPO4--"},
    {Species::H2PO4, 47, -1, "H2PO4-"},
    {Species::Na2CO3, 48, 1, "Na2CO3 (database charge)"},
    {Species::NaHPO4, 49, -1, "NaHPO4-"},
    {Species::Al, 50, 3, "Al+++"},
    {Species::AlOH, 51, 2, "AlOH++"},
    {Species::AlOH2, 52, 1, "Al(OH)2+"},
    {Species::AlOH4, 53, -1, "Al(OH)4-"},
    {Species::AlF, 54, 2, "AlF++"},
    {Species::AlF2, 55, 1, "AlF2+"},
    {Species::AlF3, 56, 0, "AlF3"},
    {Species::AlF4, 57, -1, "AlF4-"},
    {Species::AlSO4, 58, 1, "AlSO4+"},
    {Species::AlSO42, 59, -1, "Al(SO4)2-"},
    {Species::KHPO4, 60, -1, "KHPO4-"},
    {Species::F, 61, -1, "F-"},
    {Species::HSO4, 62, -1, "HSO4-"},
    {Species::H, 63, 1, "H+"},
    {Species::FeH2PO4p, 64, 1, "FeH2PO4+"},
    {Species::HS, 66, -1, "HS-"},
    {Species::S2, 67, -2, "S--"},
    {Species::Na2SO4, 68, 1, "Na2SO4 (database charge)"},
    {Species::MgHPO4, 72, 0, "MgHPO4"},
    {Species::CaHPO4, 73, 0, "CaHPO4"},
    {Species::CaPO4, 74, -1, "CaPO4-"},
    {Species::CaH2PO4, 75, 1, "CaH2PO4+"},
    {Species::FeOH2p, 76, 1, "Fe(OH)2+"},
    {Species::FeOH3, 77, 0, "Fe(OH)3"},
    {Species::FeOH4m, 78, -1, "Fe(OH)4-"},
    {Species::FeOH2, 79, 0, "Fe(OH)2"},
    {Species::NO3, 84, -1, "NO3-"},
    {Species::H2CO3, 85, 0, "H2CO3"},
    {Species::Boron, 86, 0, "boron total"},
    {Species::Sr, 87, 2, "Sr++"},
    {Species::NH4SO4, 91, -1, "NH4SO4-"},
    {Species::HCl, 92, 0, "HCl"},
    {Species::NaCl, 93, 0, "NaCl"},
    {Species::KCl, 94, 1, "KCl (database charge)"},
    {Species::H2SO4, 95, 0, "H2SO4"},
    {Species::FeH2PO4pp, 98, 2, "FeH2PO4++"},
    {Species::FeHPO4, 99, 0, "FeHPO4"},
    {Species::Zn, 145, 2, "Zn++"},
    {Species::ZnCl, 146, 1, "ZnCl+"},
    {Species::ZnCl2, 147, 0, "ZnCl2"},
    {Species::ZnCl3, 148, -1, "ZnCl3-"},
    {Species::ZnCl4, 149, -2, "ZnCl4--"},
    {Species::ZnF, 150, 1, "ZnF+"},
    {Species::ZnOH, 151, 1, "ZnOH+"},
    {Species::ZnOH2, 152, 0, "Zn(OH)2"},
    {Species::ZnOH3, 153, -1, "Zn(OH)3-"},
    {Species::ZnOH4, 154, -2, "Zn(OH)4--"},
    {Species::ZnOHCl, 155, 0, "ZnOHCl"},
    {Species::ZnHS2, 156, 0, "Zn(HS)2"},
    {Species::ZnHS3, 157, -1, "Zn(HS)3-"},
    {Species::ZnSO4, 158, 0, "ZnSO4"},
    {Species::ZnSO42, 159, -2, "Zn(SO4)2--"},
    {Species::ZnHCO3, 272, 1, "ZnHCO3+"},
    {Species::ZnCO3, 273, 0, "ZnCO3"},
    {Species::ZnCO32, 274, -2, "Zn(CO3)2--"},
    {Species::P2O7, 379, -4, "P2O7----"},
    {Species::HP2O7, 380, -3, "HP2O7---"},
    {Species::H2P2O7, 381, -2, "H2P2O7--"},
    {Species::H3P2O7, 382, -1, "H3P2O7-"},
    {Species::H4P2O7, 383, 0, "H4P2O7"},
    {Species::CaP2O7, 384, -2, "CaP2O7--"},
    {Species::CaH2P2O7, 385, -1, "CaH2P2O7 (database charge)"},
    {Species::CaOHP2O7, 386, -3, "CaOHP2O7---"},
    {Species::MgP2O7, 388, -2, "MgP2O7--"},
    {Species::MgHP2O7, 389, -1, "MgHP2O7-"},
    {Species::MgOHP2O7, 390, -3, "MgOHP2O7---"},
    {Species::ZnP2O7, 396, -2, "ZnP2O7--"},
    {Species::ZnOHP2O7, 397, -3, "ZnOHP2O7---"},
    {Species::ZnP2O72, 398, 0, "Zn(P2O7)2 (database charge)"},
};

TEST_F(ThermoDatabaseTest, SpeciesNamesStandForTheirNumbers) {
    std::set<int> numbers;
    for (const NamedSpeciesCase& c : kNamedSpecies) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(c.constant, c.number);
        // Indexed by the name's value, not by the number beside it, so the lookup goes the same
        // way as in code that uses the name.
        EXPECT_EQ(SpeciesCharge[c.constant], c.charge);
        EXPECT_TRUE(numbers.insert(c.constant).second) << "two names for one species";
    }
}

// Reaction names against the numbers and the filled log K at 25 C of the reference table, so
// that a name standing for a neighbouring reaction shows as a wrong constant as well.
struct NamedReactionCase {
    int constant;
    int number;
    // Log K separates neighbours that a charge might not: reactions 25 and 26 differ only by 0.01,
    // -9.24 against -9.25, and exact equality still tells them apart.
    double logK25;
    const char* gives;
};
// The rows marked as filled, 95, 100 and 148, carry the values from the fill and not the ones a
// run puts in: hydroxyapatite is -59.42 here and -52.76 after a run. The table therefore holds
// only for a database that no run has touched since it was filled.
const NamedReactionCase kNamedReactions[] = {
    {Reaction::Fe3, 0, -13.01, "Fe+++"},
    {Reaction::FeOHpp, 1, -15.47, "FeOH++"},
    {Reaction::FeOHp, 2, -9.32, "FeOH+"},
    {Reaction::FeOH3m, 3, -29.46, "Fe(OH)3-"},
    {Reaction::FeSO4p, 4, -8.89, "FeSO4+"},
    {Reaction::FeClpp, 5, -11.6, "FeCl++"},
    {Reaction::FeCl2p, 6, -10.92, "FeCl2+"},
    {Reaction::FeCl3, 7, -11.93, "FeCl3"},
    {Reaction::FeSO4, 8, 2.2, "FeSO4"},
    {Reaction::Siderite, 9, -11.74, "siderite"},
    {Reaction::Calcite, 12, -8.37, "calcite"},
    {Reaction::H3SiO4, 13, -9.93, "H3SiO4-"},
    {Reaction::H2SiO4, 14, -21.62, "H2SiO4--"},
    {Reaction::PO4, 15, 12.35, "PO4--- from HPO4--"},
    {Reaction::H2PO4, 16, 19.55, "H2PO4- from PO4---"},
    {Reaction::Anhydrite, 17, -4.64, "anhydrite"},
    {Reaction::Gypsum, 18, -4.85, "gypsum"},
    {Reaction::Brucite, 19, -11.2, "brucite"},
    {Reaction::Aragonite, 21, -8.31, "aragonite"},
    {Reaction::MgF, 22, 1.82, "MgF+"},
    {Reaction::CaSO4, 23, 2.31, "CaSO4"},
    {Reaction::MgOH, 24, 2.6, "MgOH+"},
    {Reaction::H2BO3, 25, -9.24, "H2BO3-"},
    {Reaction::NH3, 26, -9.25, "NH3"},
    {Reaction::MagnesiumSilicate, 29, -16.66, "magnesium silicate"},
    {Reaction::NaHPO4, 30, 1.2, "NaHPO4-"},
    {Reaction::KHPO4, 32, 1.09, "KHPO4-"},
    {Reaction::MgHPO4, 33, 2.87, "MgHPO4"},
    {Reaction::CaHPO4, 34, 2.74, "CaHPO4"},
    {Reaction::CarbonicK1, 35, -6.38, "carbonic acid K1"},
    {Reaction::Fluorite, 62, -9.05, "fluorite"},
    {Reaction::CarbonicK2, 68, -10.33, "carbonic acid K2"},
    {Reaction::NaCO3, 69, 1.27, "NaCO3-"},
    {Reaction::NaHCO3, 70, -0.25, "NaHCO3"},
    {Reaction::NaSO4, 71, 0.226, "NaSO4-"},
    {Reaction::KSO4, 72, 0.847, "KSO4-"},
    {Reaction::MgCO3, 73, 3.4, "MgCO3"},
    {Reaction::MgHCO3, 74, 0.928, "MgHCO3+"},
    {Reaction::MgSO4, 75, 2.24, "MgSO4"},
    {Reaction::CaOH, 76, 1.4, "CaOH+"},
    {Reaction::CaHCO3, 77, 1.26, "CaHCO3+"},
    {Reaction::CaCO3, 78, 3.2, "CaCO3"},
    {Reaction::Na2CO3, 79, 0.672, "Na2CO3"},
    {Reaction::AlOH, 80, 9, "AlOH++"},
    {Reaction::AlOH2, 81, 18.24, "Al(OH)2+"},
    {Reaction::AlOH4, 82, 33.94, "Al(OH)4-"},
    {Reaction::AlF, 83, 7.01, "AlF++"},
    {Reaction::AlF2, 84, 12.75, "AlF2+"},
    {Reaction::AlF3, 85, 17.02, "AlF3"},
    {Reaction::AlF4, 86, 19.72, "AlF4-"},
    {Reaction::AlSO4, 87, 3.2, "AlSO4+"},
    {Reaction::AlSO42, 88, 5.1, "Al(SO4)2-"},
    {Reaction::HSO4, 89, 1.99, "HSO4-"},
    {Reaction::SulfateSulfideRedox, 90, 40.64, "sulfate/sulfide couple"},
    {Reaction::HS, 91, -6.99, "HS-"},
    {Reaction::S2, 92, -12.92, "S--"},
    {Reaction::Hydroxyapatite, 95, -59.42, "hydroxyapatite (as filled)"},
    {Reaction::AmorphousSilica, 100, -3.02, "amorphous silica (as filled)"},
    {Reaction::FeOH2p, 102, -20.17, "Fe(OH)2+"},
    {Reaction::FeOH3, 103, -26.57, "Fe(OH)3"},
    {Reaction::FeOH4m, 104, -34.89, "Fe(OH)4-"},
    {Reaction::FeOH2, 105, -20.57, "Fe(OH)2"},
    {Reaction::FerricHydroxide, 112, 4.89, "ferric hydroxide"},
    {Reaction::FeH2PO4p, 120, 2.7, "FeH2PO4+"},
    {Reaction::CaPO4, 121, 6.46, "CaPO4-"},
    {Reaction::CaH2PO4, 122, 1.41, "CaH2PO4+"},
    {Reaction::MgPO4, 123, 6.59, "MgPO4-"},
    {Reaction::MgH2PO4, 124, 1.51, "MgH2PO4+"},
    {Reaction::NH4SO4, 131, 1.11, "NH4SO4-"},
    {Reaction::HCl, 132, -6.1, "HCl"},
    {Reaction::NaCl, 133, -1.6, "NaCl"},
    {Reaction::KCl, 134, -1.59, "KCl"},
    {Reaction::H2SO4, 135, -1, "H2SO4"},
    {Reaction::OxygenWaterRedox, 136, -11.39, "oxygen/water couple"},
    {Reaction::FeHPO4, 138, 3.6, "FeHPO4"},
    {Reaction::FeHPO4p, 139, -7.61, "FeHPO4+"},
    {Reaction::Strengite, 146, -26.4, "strengite"},
    {Reaction::Na2SO4, 148, 1.51, "Na2SO4 (as filled)"},
    {Reaction::Water, 152, -14, "water"},
    {Reaction::FeH2PO4pp, 156, -7.58, "FeH2PO4++"},
    {Reaction::ZnCl, 251, 0.43, "ZnCl+"},
    {Reaction::ZnCl2, 252, 0.45, "ZnCl2"},
    {Reaction::ZnCl3, 253, 0.5, "ZnCl3-"},
    {Reaction::ZnCl4, 254, 0.2, "ZnCl4--"},
    {Reaction::ZnF, 255, 1.15, "ZnF+"},
    {Reaction::ZnOH, 256, -8.96, "ZnOH+"},
    {Reaction::ZnOH2, 257, -16.9, "Zn(OH)2"},
    {Reaction::ZnOH3, 258, -28.4, "Zn(OH)3-"},
    {Reaction::ZnOH4, 259, -41.2, "Zn(OH)4--"},
    {Reaction::ZnOHCl, 260, -7.48, "ZnOHCl"},
    {Reaction::ZnHS2, 261, 14.94, "Zn(HS)2"},
    {Reaction::ZnHS3, 262, 16.1, "Zn(HS)3-"},
    {Reaction::ZnSO4, 263, 2.37, "ZnSO4"},
    {Reaction::ZnSO42, 264, 3.28, "Zn(SO4)2--"},
    {Reaction::ZincCarbonate, 268, -10, "zinc carbonate"},
    {Reaction::ZincHydroxide, 282, 11.14, "zinc hydroxide"},
    {Reaction::ZnHCO3, 511, 2.1, "ZnHCO3+"},
    {Reaction::ZnCO3, 512, 5.3, "ZnCO3"},
    {Reaction::ZnCO32, 513, 9.63, "Zn(CO3)2--"},
};

TEST_F(ThermoDatabaseTest, ReactionNamesStandForTheirNumbers) {
    std::set<int> numbers;
    for (const NamedReactionCase& c : kNamedReactions) {
        SCOPED_TRACE(c.gives);
        EXPECT_EQ(c.constant, c.number);
        // SetUp has just refilled the table, so the result does not depend on whether a test with
        // an engine run came first. A name moved from 25 to 26 would fail on the number and on log
        // K.
        EXPECT_EQ(ReactionLogK25[c.constant], c.logK25);
        EXPECT_TRUE(numbers.insert(c.constant).second) << "two names for one reaction";
    }
}
