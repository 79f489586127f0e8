// Tests of the unit settings helpers, the UnitFactorTable, GetUnitFactor and every converter to
// canonical units, one table of cases per converter.
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Fresh settings for every test: program-start values and a filled factor table.
class Units : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        FillUnitFactorTable();
    }
    // The settings are globals, so a basis or choice left behind would reach tests outside this
    // fixture that run later in the same program.
    void TearDown() override { ResetUnitSettings(); }
};

// The factor table's reference values, rows by choice 1..5 and row 6 (epm basis), columns by
// UnitField 0..26. Row 6 of sulfate, zinc and manganese holds the equivalent weight
// (96.0616 / 2, 65.37 / 2, 27.5) where the reference sheet held a molar weight or 1.
const float kFactors[6][27] = {
    {0.4005f, 0.2429f, 0.4595f, 0.7815f, 0.372f,   0.3404f,    1,         0.1797f, 0.07202f,
     0.7085f, 0.9597f, 1,       1,       0.34051f, 1.2006f,    0.6325f,   0.3797f, 1.2389f,
     1,       1,       1,       1,       1,        0.8794292f, 0.803422f, 0.6325f, 0.7745164f},
    {4.005f,   2.429f, 0.3932f, 7.815f, 0.6992f, 1.2159f,  1,        0.5294f, 0.3105f,
     0.60661f, 9.597f, 1,       1,      1.0629f, 2.139f,   0.47f,    3.797f,  12.389f,
     1,        1,      1,       1,      1,       44.0098f, 0.65333f, 0.47f,   0.55f},
    {7.168f, 4.348f,  4.595f, 13.989f, 3.72f,   3.404f,  1,       1.797f,  0.7202f,
     7.085f, 17.179f, 1,      1,       3.2051f, 12.006f, 3.0665f, 6.7966f, 22.052f,
     1,      1,       1,      1,       1,       1,       6.5333f, 3.0665f, 5.5f},
    {1,       1, 8.225f, 1, 6.6588f, 6.093f,   1,         3.2166f, 1.2892f,
     12.682f, 1, 1,      1, 5.7371f, 21.4907f, 6.325f,    1,       1,
     1,       1, 1,      1, 1,       1,        11.72987f, 6.325f,  9.845f},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 11.322f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 11.322f, 1},
    {20.04f,  12.156f,  22.9898f, 39.102f, 18.6f,     17.03061f, 1,       8.9938f,  5.4055f,
     35.453f, 48.0308f, 1,        1,       17.03997f, 60.0848f,  31.7f,   18.9984f, 62.0049f,
     1,       1,        1,        1,       1,         1,         32.685f, 31.7f,    27.5f},
};

// Choice 0 has no row, so choice n sits at index n - 1: calcium in French degrees, choice 2, is
// UnitFactorTable[1][0] = 4.005. The comparison allows 4 units in the last place, not a free
// tolerance.
TEST_F(Units, FactorTableHoldsEveryReferenceValue) {
    for (int row = 0; row < 6; ++row)
        for (int field = 0; field < 27; ++field)
            EXPECT_FLOAT_EQ(UnitFactorTable[row][field], kFactors[row][field])
                << "row " << row + 1 << " field " << field;
}

TEST_F(Units, FieldTableGivesEachConcentrationAnEpmChoiceAtItsEnd) {
    for (int field = 0; field < UnitField::Used; ++field) {
        const UnitFieldInfo& info = UnitFieldTable[field];
        // A negative epmChoice marks a field without an epm entry. Where there is one it must be
        // the last, because ValidateUnitChoices turns a negative choice into the last entry and
        // sodium's -1 is expected to become epm.
        if (info.epmChoice >= 0) {
            EXPECT_EQ(info.epmChoice, info.largest) << "field " << field;
        }
        // A largest of 0 is legal and means a single entry, as for pH.
        EXPECT_GE(info.largest, 0);
    }
    // No lookup can pass row 6: no field has more than six choices besides 0, except the flow
    // rate, which is not a concentration.
    for (int field = 0; field < UnitField::Used; ++field) {
        if (field != UnitField::FlowRate) {
            EXPECT_LE(UnitFieldTable[field].largest, 7) << "field " << field;
        }
    }
}

// The choice is stored unchecked and then repaired; expected equals stored where the field must be
// left alone.
struct ValidateCase {
    const char* name;
    int field;
    std::int16_t stored;
    std::int16_t expected;
};

// The two sides of the range are repaired differently. A choice above the largest falls back to 0
// (calcium 9 becomes 0), while a negative one becomes the last entry (flow rate -3 becomes 11).
// The alkalinity fields, the second date order and unassigned fields keep even values such as 9 or
// -5.
const ValidateCase kValidateCases[] = {
    {"calcium above its largest", UnitField::Calcium, 9, 0},
    {"sodium negative takes its epm entry", UnitField::Sodium, -1, 5},
    {"calcium in range", UnitField::Calcium, 3, 3},
    {"phosphate at its largest", UnitField::Orthophosphate, 6, 6},
    {"flow rate above its largest", UnitField::FlowRate, 12, 0},
    {"flow rate negative", UnitField::FlowRate, -3, 11},
    {"pH has one entry", UnitField::Ph, 1, 0},
    {"M alkalinity untouched", UnitField::MAlkalinity, 9, 9},
    {"P alkalinity untouched", UnitField::PAlkalinity, -2, -2},
    {"second date order untouched", UnitField::SecondDateOrder, 9, 9},
    {"unassigned field untouched", 39, -5, -5},
};

// There is no reset between cases: a case may leave its bad value in the settings, which does no
// harm because each pass checks just the field it has stored itself.
TEST_F(Units, ValidateUnitChoicesRepairsFieldsOfTheDialogs) {
    for (const ValidateCase& c : kValidateCases) {
        SCOPED_TRACE(c.name);
        UnitSettings.choices[c.field] = c.stored;
        ValidateUnitChoices();
        EXPECT_EQ(UnitSettings.choices[c.field], c.expected);
        // Choices given (a file's) are corrected alike, the unit settings' left as they are.
        std::int16_t given[UnitField::Count] = {};
        given[c.field] = c.stored;
        // The bad value is put back so that a call that wrongly worked on the settings would show:
        // calcium's 9 would turn into 0.
        UnitSettings.choices[c.field] = c.stored;
        ValidateUnitChoices(given);
        EXPECT_EQ(given[c.field], c.expected);
        EXPECT_EQ(UnitSettings.choices[c.field], c.stored);
    }
}

// The slot passed to GetUnitFactor and the field holding the choice are numbered separately, so a
// case names both. With field -1 the choices stay at their start values.
struct FactorCase {
    const char* name;
    std::int16_t basis;
    unsigned slot;
    int field; // -1: no choice to set
    std::int16_t choice;
    float expected;
};

// The epm choice reads row 6 whatever its own number: potassium's choice 4 gives 39.102, though
// row 4 holds 1 for it. Choice 0 gives 1 even on the epm basis. Slots without a conversion give 1
// too, among them M alkalinity, whose form 7 would lie beyond the six rows.
const FactorCase kGetUnitFactorCases[] = {
    {"chloride on the epm basis", BasisEpm, 2, UnitField::Chloride, 5, 35.453f},
    {"chloride choice 0 on the epm basis", BasisEpm, 2, UnitField::Chloride, 0, 1.0f},
    {"sulfate on the epm basis: equivalent weight", BasisEpm, 3, UnitField::Sulfate, 4, 48.0308f},
    {"potassium epm choice off the epm basis", BasisMgL, 17, UnitField::Potassium, 4, 39.102f},
    {"calcium as French degrees", BasisMgL, 7, UnitField::Calcium, 2, 4.005f},
    {"ammonia as N", BasisPpm, 10, UnitField::Ammonia, 2, 1.2159f},
    {"sulfide as S", BasisMgL, 19, UnitField::Sulfide, 2, 1.0629f},
    {"nitrate as CaCO3", BasisMgL, 20, UnitField::Nitrate, 1, 1.2389f},
    {"phosphate as epm off the basis", BasisMgL, 5, UnitField::Orthophosphate, 6, 31.7f},
    {"pH slot", BasisMgL, 0, -1, 0, 1.0f},
    {"total alkalinity slot", BasisEpm, 1, -1, 0, 1.0f},
    {"temperature slot", BasisMgL, 15, UnitField::Temperature, 1, 1.0f},
    {"pyrophosphate slot", BasisMgL, 16, UnitField::Pyrophosphate, 2, 1.0f},
    {"unused slot 21", BasisMgL, 21, -1, 0, 1.0f},
    {"M alkalinity with form 7", BasisMgL, 13, UnitField::MAlkalinity, 7, 1.0f},
    {"M alkalinity on the epm basis", BasisEpm, 13, UnitField::MAlkalinity, 7, 1.0f},
};

TEST_F(Units, GetUnitFactorByBasisAndChoice) {
    for (const FactorCase& c : kGetUnitFactorCases) {
        SCOPED_TRACE(c.name);
        // The reset must come before the basis and the choice are set, or it would wipe them. It
        // must also leave UnitFactorTable filled, since SetUp fills the table just once for all
        // the cases.
        ResetUnitSettings();
        ConcentrationBasis = c.basis;
        if (c.field >= 0)
            UnitSettings.choices[c.field] = c.choice;
        EXPECT_FLOAT_EQ(GetUnitFactor(c.slot), c.expected);
    }
}

// The field is not part of a case because a converter is tested against one field, passed to
// RunConverterCases.
struct ConvertCase {
    const char* name;
    std::int16_t basis;
    std::int16_t choice;
    float value;
    float expected; // single precision, as the converter computes
};

void RunConverterCases(float (*convert)(float), int field, const ConvertCase* cases,
                       std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ConvertCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case starts from a reset, so a basis or choice from the case before cannot decide
        // this result.
        ResetUnitSettings();
        ConcentrationBasis = c.basis;
        UnitSettings.choices[field] = c.choice;
        EXPECT_FLOAT_EQ(convert(c.value), c.expected);
    }
}

// N is deduced from the array, so a row added to a case table runs without a count to update. The
// call with four arguments picks the pointer overload above, so this does not call itself.
template <std::size_t N>
void RunConverterCases(float (*convert)(float), int field, const ConvertCase (&cases)[N]) {
    RunConverterCases(convert, field, cases, N);
}

// Expected values: the value times the factor of the converter's rule, in float.
const ConvertCase kCalciumCases[] = {
    {"epm basis, its own factor", BasisEpm, 1, 2.0f, 2.0f * 20.03f},
    {"as Ca", BasisMgL, 0, 55.0f, 55.0f},
    {"as CaCO3: fixed 0.4", BasisMgL, 1, 100.0f, 40.0f},
    {"as French degrees", BasisMgL, 2, 10.0f, 10.0f * 4.005f},
    {"as German degrees", BasisPpm, 3, 10.0f, 10.0f * 7.168f},
    {"as epm off the epm basis", BasisMgL, 4, 2.0f, 2.0f * 20.04f},
};
// Two factors differ from the table and must not be replaced by a lookup. Choice 1 uses 0.4, so
// 100 gives 40 and not 40.05; the epm basis uses 20.03 where the epm choice uses 20.04. The basis
// also wins over the choice: 2 with choice 1 gives 40.06.
TEST_F(Units, CalciumToMgL) {
    RunConverterCases(CalciumToMgL, UnitField::Calcium, kCalciumCases);
}

const ConvertCase kMagnesiumCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 12.156f},
    {"as Mg", BasisMgL, 0, 7.0f, 7.0f},
    {"as CaCO3", BasisMgL, 1, 100.0f, 100.0f * 0.2429f},
    {"as French degrees", BasisMgL, 2, 1.0f, 2.429f},
    {"as German degrees", BasisMgL, 3, 1.0f, 4.348f},
    {"as epm", BasisMgL, 4, 3.0f, 3.0f * 12.156f},
};
// The epm basis converts even at choice 0, where the value would otherwise pass unchanged.
TEST_F(Units, MagnesiumToMgL) {
    RunConverterCases(MagnesiumToMgL, UnitField::Magnesium, kMagnesiumCases);
}

const ConvertCase kIronCases[] = {
    {"epm basis", BasisEpm, 2, 1.0f, 18.6f},     {"as Fe", BasisMgL, 0, 0.3f, 0.3f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 0.372f},     {"as Fe2O3", BasisMgL, 2, 1.0f, 0.6992f},
    {"as French", BasisMgL, 3, 1.0f, 3.72f},     {"as German", BasisMgL, 4, 1.0f, 6.6588f},
    {"as epm", BasisMgL, 5, 2.0f, 2.0f * 18.6f},
};
// On the epm basis choice 2 is ignored: 1 gives 18.6, not 0.6992. Off that basis the epm choice is
// 5 but reads row 6, since row 5 holds 1 for iron.
TEST_F(Units, IronToMgL) {
    RunConverterCases(IronToMgL, UnitField::Iron, kIronCases);
}

const ConvertCase kChlorideCases[] = {
    {"epm basis, any choice", BasisEpm, 3, 2.0f, 70.906f},
    {"epm basis, choice 0", BasisEpm, 0, 2.0f, 70.906f},
    {"as Cl", BasisMgL, 0, 10.0f, 10.0f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 0.7085f},
    {"as NaCl", BasisMgL, 2, 1.0f, 0.60661f},
    {"as French", BasisMgL, 3, 1.0f, 7.085f},
    {"as German", BasisMgL, 4, 1.0f, 12.682f},
    {"as epm", BasisMgL, 5, 2.0f, 70.906f},
};
// At choice 0 on the epm basis this converter and GetUnitFactor part ways: 2 becomes 70.906 here,
// while GetUnitFactor answers 1 for the same settings.
TEST_F(Units, ChlorideToMgL) {
    RunConverterCases(ChlorideToMgL, UnitField::Chloride, kChlorideCases);
}

const ConvertCase kSulfateCases[] = {
    {"epm basis: equivalent weight", BasisEpm, 4, 1.0f, 48.0308f},
    {"as SO4", BasisMgL, 0, 5.0f, 5.0f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 0.9597f},
    {"as French", BasisMgL, 2, 1.0f, 9.597f},
    {"as German", BasisMgL, 3, 1.0f, 17.179f},
    {"as epm", BasisMgL, 4, 2.0f, 2.0f * 48.0308f},
};
// Sulfate carries two charges, so one epm is half the molar weight: 96.0616 / 2 = 48.0308, and 2
// epm give 96.0616 mg/L.
TEST_F(Units, SulfateToMgL) {
    RunConverterCases(SulfateToMgL, UnitField::Sulfate, kSulfateCases);
}

const ConvertCase kSulfideCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 16.5f},
    {"as H2S", BasisMgL, 0, 4.0f, 4.0f},
    {"choice 1", BasisMgL, 1, 1.0f, 0.825f},
    {"choice 2", BasisMgL, 2, 1.0f, 1.125f},
    {"choice 3 unchanged", BasisMgL, 3, 2.0f, 2.0f},
    {"choice 4 unchanged", BasisMgL, 4, 2.0f, 2.0f},
    {"as epm", BasisMgL, 5, 2.0f, 33.0f},
};
// Sulfide has factors of its own here. Choice 2 gives 1.125, whereas GetUnitFactor for slot 19
// gives the table's 1.0629, and the epm factor is 16.5 against 17.03997 in row 6. Choices 3 and 4
// return the value as it is.
TEST_F(Units, ConvertAnalysisSlot19) {
    RunConverterCases(ConvertAnalysisSlot19, UnitField::Sulfide, kSulfideCases);
}

const ConvertCase kSilicaCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 60.0848f}, {"as SiO2", BasisMgL, 0, 20.0f, 20.0f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 1.2006f},   {"as Si", BasisMgL, 2, 1.0f, 2.139f},
    {"as French", BasisMgL, 3, 1.0f, 12.006f},  {"as German", BasisMgL, 4, 1.0f, 21.4907f},
    {"as epm", BasisMgL, 5, 1.0f, 60.0848f},
};
// Both routes to epm, the basis and choice 5, must agree on 60.0848.
TEST_F(Units, SilicaToMgL) {
    RunConverterCases(SilicaToMgL, UnitField::Silica, kSilicaCases);
}

const ConvertCase kPhosphateCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 31.7f},   {"as PO4", BasisMgL, 0, 3.0f, 3.0f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 0.6325f},  {"as P2O5", BasisMgL, 2, 1.0f, 0.47f},
    {"as P", BasisMgL, 3, 1.0f, 3.0665f},      {"as French", BasisMgL, 4, 1.0f, 6.325f},
    {"as German", BasisMgL, 5, 1.0f, 11.322f}, {"as epm", BasisMgL, 6, 2.0f, 63.4f},
};
// Phosphate has one choice more than iron or zinc, so German degrees use row 5 (11.322) and the
// epm choice is 6, the same number as its row.
TEST_F(Units, PhosphateToMgL) {
    RunConverterCases(PhosphateToMgL, UnitField::Orthophosphate, kPhosphateCases);
}

const ConvertCase kZincCases[] = {
    {"epm basis: equivalent weight", BasisEpm, 0, 1.0f, 32.685f},
    {"as Zn", BasisMgL, 0, 1.5f, 1.5f},
    {"as ZnO", BasisMgL, 1, 1.0f, 0.803422f},
    {"as CaCO3", BasisMgL, 2, 1.0f, 0.65333f},
    {"as French", BasisMgL, 3, 1.0f, 6.5333f},
    {"as German", BasisMgL, 4, 1.0f, 11.72987f},
    {"as epm", BasisMgL, 5, 2.0f, 65.37f},
};
// Zinc is divalent, so the epm factor is 65.37 / 2 = 32.685 and 2 epm give 65.37 mg/L.
TEST_F(Units, ZincToMgL) {
    RunConverterCases(ZincToMgL, UnitField::Zinc, kZincCases);
}

const ConvertCase kPyrophosphateCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 94.9714f}, {"as PO4", BasisMgL, 0, 2.0f, 2.0f},
    {"as CaCO3", BasisMgL, 1, 1.0f, 0.6325f},   {"as P2O5", BasisMgL, 2, 1.0f, 0.47f},
    {"as P", BasisMgL, 3, 1.0f, 3.0665f},       {"as French", BasisMgL, 4, 1.0f, 6.325f},
    {"as German", BasisMgL, 5, 1.0f, 11.322f},  {"as epm", BasisMgL, 6, 1.0f, 31.7f},
};
// The two routes to epm differ here: 1 gives 94.9714 on the epm basis but 31.7 by choice 6.
// GetUnitFactor is no substitute either, as it gives 1 for slot 16 at choice 2, where this
// converter applies 0.47.
TEST_F(Units, PyrophosphateToMgL) {
    RunConverterCases(PyrophosphateToMgL, UnitField::Pyrophosphate, kPyrophosphateCases);
}

const ConvertCase kManganeseCases[] = {
    {"epm basis", BasisEpm, 0, 1.0f, 27.5f},   {"as Mn", BasisMgL, 0, 0.05f, 0.05f},
    {"as MnO", BasisMgL, 1, 1.0f, 0.7745164f}, {"as CaCO3", BasisMgL, 2, 1.0f, 0.55f},
    {"as French", BasisMgL, 3, 1.0f, 5.5f},    {"as German", BasisMgL, 4, 1.0f, 9.845f},
    {"as epm", BasisMgL, 5, 2.0f, 55.0f},
};
TEST_F(Units, ManganeseToMgL) {
    RunConverterCases(ManganeseToMgL, UnitField::Manganese, kManganeseCases);
}

TEST_F(Units, ConvertAnalysisSlot35IsManganeseByItsOwnField) {
    RunConverterCases(ConvertAnalysisSlot35, UnitField::Manganese, kManganeseCases);
    // The corrosion-rate unit has no say.
    ResetUnitSettings();
    // Manganese is back at its start value, so 2 must come back unchanged; taking choice 1 from
    // the corrosion rate would give 2 * 0.7745164 = 1.549.
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    EXPECT_FLOAT_EQ(ConvertAnalysisSlot35(2.0f), 2.0f);
}

// The first check relies on the start basis not being epm. The date order is set to 1 to show that
// this choice is not taken for a unit; on the epm basis 2 becomes 137.4.
TEST_F(Units, ConvertAnalysisSlot36OnlyByTheEpmBasis) {
    UnitSettings.choices[UnitField::DateOrder] = 1;
    EXPECT_FLOAT_EQ(ConvertAnalysisSlot36(2.0f), 2.0f);
    ConcentrationBasis = BasisEpm;
    EXPECT_FLOAT_EQ(ConvertAnalysisSlot36(2.0f), 2.0f * 68.7f);
}

// Acidity goes by UnitSettings.alkalinityForm and not by an entry in choices, so RunConverterCases
// does not fit and these cases have a type of their own.
struct AcidityCase {
    std::int16_t form;
    float value;
    float expected;
};

// Multiplication before division, in float; degrees German by 107.4895 / 5.005 (21.48).
const AcidityCase kAcidityCases[] = {
    {1, 10.0f, 10.0f * 60.05f / 50.05f},
    {2, 10.0f, 10.0f},
    {3, 10.0f, 10.0f},
    {4, 10.0f, 10.0f},
    {5, 10.0f, 10.0f},
    {6, 10.0f, 119.98002f},
    {7, 10.0f, 10.0f * 107.4895f / 5.005f},
    {0, 10.0f, 10.0f},
    {8, 10.0f, 10.0f},
};

// Forms 1, 6 and 7 convert, and the others, including 0 and 8 outside the range, return the value
// unchanged. Form 1 gives 600.5 / 50.05 = 11.998 for 10; form 6 gives ten times that, 119.98.
// Running the same cases on both bases shows that epm changes nothing.
TEST_F(Units, AcidityToMgLByAlkalinityFormIgnoringBasis) {
    for (std::int16_t basis : {BasisMgL, BasisEpm}) {
        for (const AcidityCase& c : kAcidityCases) {
            SCOPED_TRACE(c.form);
            ConcentrationBasis = basis;
            UnitSettings.alkalinityForm = c.form;
            EXPECT_FLOAT_EQ(AcidityToMgL(c.value), c.expected);
        }
    }
    UnitSettings.alkalinityForm = 7;
    // The table's expected value repeats the formula, so this compares with a plain number:
    // 1074.895 / 5.005 is about 214.764.
    EXPECT_NEAR(AcidityToMgL(10.0f), 214.76f, 0.01f);
}

} // namespace
