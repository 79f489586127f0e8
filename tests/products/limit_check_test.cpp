// The limit check: the merge of the two products' tables by parameter code, the grades, the
// values by code, the graph-point road and the hook through which the dosage model folds the
// grade into a dose's status.
#include "product_fixtures.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/units.h"
#include "products/limit_check.h"
#include "products/product_limits.h"
#include "scenarios/product_coupling.h"
#include "state/input_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Every slot starts disabled with both bounds missing. Code 0 cannot stand for an empty slot,
// because it is a real code (calcite saturation in the tests below), so it is the enabled flag
// that says whether a slot counts.
ProductLimits EmptyTable() {
    ProductLimits t;
    for (int i = 0; i < LimitSlotCount; ++i) {
        t.minimum[i] = t.maximum[i] = t.reserved240[i] = t.reserved360[i] = MissingValue;
        t.code[i] = 0;
        t.enabled[i] = 0;
    }
    return t;
}

// Turns one slot on with its code and bounds; MissingValue on either side means no bound there.
// The slot number is used as an index unchecked, so it must stay below LimitSlotCount.
void SetSlot(ProductLimits& t, int slot, int code, float minimum, float maximum) {
    t.code[slot] = static_cast<std::int16_t>(code);
    t.enabled[slot] = 1;
    t.minimum[slot] = minimum;
    t.maximum[slot] = maximum;
}

// Stops at the first row that is not present, so the result is the full count only because a check
// packs its rows from index 0. The range test stands first so that a completely filled array is
// not read past its end.
int RowCount() {
    int n = 0;
    while (n < LimitSlotCount && LimitCheckRows[n].present)
        ++n;
    return n;
}

// The check reads much of its input from globals: the two product slots, the flags that say which
// products take part, the model input block and the unit settings. The fixture puts these into a
// known state before each test.
class LimitCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1; // C
        FillUnitFactorTable();
        SlotFlags = {};
        // A fresh working product also clears the option that turns the check off; one test sets
        // it to 2, and TearDown does not put it back.
        WorkingProduct = ProductSlot{};
        ProductOne.limits = EmptyTable();
        ProductTwo.limits = EmptyTable();
        std::memset(ModelInputBlock, 0, sizeof ModelInputBlock);
        // A water with carbonate alkalinity, whose indices hold values.
        ModelInputBlock[ResultSlot::BicarbonateAll] = 150.0f;
        CorrosionTarget = 0.0f;
        ConstantValueSet = {};
        LimitCheckSource = {};
    }
    // The hook is a global that the last test of the fixture installs. Were it left in place,
    // dosage calculations in later tests of the same process would have the limit grade folded
    // into their status.
    void TearDown() override {
        SlotFlags = {};
        ProductLimitCheck = nullptr;
        ResetUnitSettings();
    }

    // Product one alone takes part, with one row: code with minimum and maximum.
    int GradeOne(int code, float minimum, float maximum, float value) {
        ProductOne.limits = EmptyTable();
        SetSlot(ProductOne.limits, 0, code, minimum, maximum);
        SlotFlags.productOne = 1;
        // The code is used directly as an index into the block, which fits result codes such as 0.
        // A code such as 301, whose value comes from CorrosionTarget, is not fed this way.
        ModelInputBlock[code] = value;
        return CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f);
    }
};

TEST_F(LimitCheck, BothProductsMergeSmallerMinimumAndLargerLimit) {
    SetSlot(ProductOne.limits, 0, 0, MissingValue, 100.0f);
    SetSlot(ProductTwo.limits, 0, 0, MissingValue, 150.0f);
    SetSlot(ProductOne.limits, 10, 11, 6.0f, MissingValue);
    SetSlot(ProductTwo.limits, 10, 11, 5.5f, MissingValue);
    SetSlot(ProductTwo.limits, 4, 2, 0.5f, 1.2f); // only product two lists silica
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    // Against the merged limit of 150 the borderline zone starts at 0.9 x 150 = 135, so 120 is
    // within limits; against product one's 100 it would be out. A merge the wrong way round
    // therefore shows in the grade as well as in the row.
    ModelInputBlock[0] = 120.0f; // above one's limit, below the combined one
    ModelInputBlock[11] = 7.0f;
    ModelInputBlock[2] = 1.0f;
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOk);

    ASSERT_EQ(RowCount(), 3);
    const struct {
        int code;
        float minimum, limit, value;
        const char* caption;
    } rows[] = {{0, MissingValue, 150.0f, 120.0f, "Calcite x Sat."},
                {2, 0.5f, 1.2f, 1.0f, "Silica x Sat."},
                {11, 5.5f, MissingValue, 7.0f, "Ryznar Index"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k].caption);
        EXPECT_EQ(LimitCheckRows[k].minimum, rows[k].minimum);
        EXPECT_EQ(LimitCheckRows[k].limit, rows[k].limit);
        EXPECT_EQ(LimitCheckRows[k].value, rows[k].value);
        EXPECT_STREQ(LimitCheckRows[k].caption, rows[k].caption);
        EXPECT_EQ(LimitCheckRows[k].status, LimitOk);
    }
    EXPECT_EQ(+LimitCheckLimits.code[4], 2);
    EXPECT_EQ(LimitCheckLimits.reserved240[4], MissingValue);
}

TEST_F(LimitCheck, OnlyTheProductsThatTakePartCount) {
    SetSlot(ProductOne.limits, 0, 0, MissingValue, 1.0f);
    SetSlot(ProductTwo.limits, 1, 5, MissingValue, 2.0f);
    ModelInputBlock[0] = 50.0f; // far beyond product one's limit
    SlotFlags.productTwo = 1;
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOk);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_STREQ(LimitCheckRows[0].caption, "Gypsum x Sat.");
    EXPECT_EQ(LimitCheckLimits.enabled[0], 0);

    SlotFlags = {};
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOk);
    EXPECT_EQ(RowCount(), 0);
}

// The expected places follow from a walk through the slots in order, product one before product
// two. Slot 3 gives code 10 its place; slot 4 goes to product one's code 20, which sends product
// two's code 31 to the first free slot, 0; in slots 9 and 25 code 10 is already known and merges
// into slot 3, which leaves slot 9 to code 5.
TEST_F(LimitCheck, OneCodeInTwoSlotsMergesIntoOneRow) {
    // Product one lists the Langelier index twice, product two once in a third slot.
    SetSlot(ProductOne.limits, 9, 10, -1.0f, 2.5f);
    // Code 10 merges over three entries: the minimum is the smallest of -1.0, -0.5 and -2.0, and
    // the maximum the larger of 2.5 and 3.0, since product two gives none. The missing maximum
    // does not take the limit away.
    SetSlot(ProductOne.limits, 25, 10, -0.5f, 3.0f);
    SetSlot(ProductTwo.limits, 3, 10, -2.0f, MissingValue);
    SetSlot(ProductTwo.limits, 9, 5, MissingValue, 4.0f); // slot 9 stays free: its own slot
    SetSlot(ProductOne.limits, 4, 20, MissingValue, 1.0f);
    SetSlot(ProductTwo.limits, 4, 31, 6.0f, MissingValue); // slot 4 is taken: the first free one
    ProductTwo.limits.code[12] = 10;                       // disabled: takes no part
    // Were the disabled slot counted, code 10 would have a limit of 99 and the value 2.9 would be
    // graded LimitOk instead of LimitBorderline.
    ProductTwo.limits.maximum[12] = 99.0f;
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    ModelInputBlock[10] = 2.9f;
    // Code 31 has a minimum of 6.0, so it needs a value above it; left at 0 it would be out and
    // hide the borderline grade of code 10, because the check returns the worst grade of its rows.
    ModelInputBlock[31] = 7.0f;
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitBorderline);

    ASSERT_EQ(RowCount(), 4);
    const struct {
        int slot, code;
        float minimum, maximum;
    } combined[] = {{0, 31, 6.0f, MissingValue},
                    {3, 10, -2.0f, 3.0f},
                    {4, 20, MissingValue, 1.0f},
                    {9, 5, MissingValue, 4.0f}};
    for (int k = 0; k < 4; ++k) {
        const auto& c = combined[k];
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(+LimitCheckLimits.enabled[c.slot], 1);
        EXPECT_EQ(+LimitCheckLimits.code[c.slot], c.code);
        EXPECT_EQ(LimitCheckLimits.minimum[c.slot], c.minimum);
        EXPECT_EQ(LimitCheckLimits.maximum[c.slot], c.maximum);
        EXPECT_EQ(LimitCheckRows[k].minimum, c.minimum);
    }
    EXPECT_EQ(+LimitCheckLimits.enabled[25], 0);
    EXPECT_EQ(+LimitCheckLimits.enabled[12], 0);
    EXPECT_EQ(LimitCheckRows[1].status, LimitBorderline); // 2.9 from 0.9 x 3.0 on
}

TEST_F(LimitCheck, FixedLayoutTablesMergeSlotBySlot) {
    // Two products built from their raw materials share the fixed layout: every combined slot is
    // the same slot of both tables.
    ProductSlot one{}, two{};
    one.record = MakeRecord("ONE");
    two.record = MakeRecord("TWO");
    // Product two is the stricter one on the calcite limit (80 against 150) and on the Langelier
    // maximum (2.0 against 3.0), while its minimum of -1.5 is the one that survives. The merged
    // slot 9 thus combines bounds from both products.
    two.record.components[0].targetLimit = 80.0f;
    two.record.components[1].ranges[0] = {-1.5f, 2.0f};
    two.record.components[1].terms[0] = {10, -1};
    BuildProductLimits(one);
    BuildProductLimits(two);
    ProductOne.limits = one.limits;
    ProductTwo.limits = two.limits;
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f);
    for (int s = 0; s < LimitSlotCount; ++s) {
        SCOPED_TRACE(s);
        const bool enabled = one.limits.enabled[s] || two.limits.enabled[s];
        ASSERT_EQ(LimitCheckLimits.enabled[s] != 0, enabled);
        if (!enabled)
            continue;
        EXPECT_EQ(+LimitCheckLimits.code[s], +one.limits.code[s]);
        // fmax can serve as the merge here because MissingValue is -99: a missing maximum loses
        // against a larger real one, and two missing ones stay missing.
        EXPECT_EQ(LimitCheckLimits.maximum[s],
                  std::fmax(one.limits.maximum[s], two.limits.maximum[s]));
    }
    EXPECT_EQ(LimitCheckLimits.maximum[0], 150.0f);
    EXPECT_EQ(LimitCheckLimits.minimum[9], -1.5f);
    EXPECT_EQ(LimitCheckLimits.maximum[9], 3.0f);
}

TEST_F(LimitCheck, Grades) {
    constexpr float N = MissingValue;
    // Grades are 0 within limits, 1 borderline and 2 out. A value at the limit is already out, one
    // at the minimum is not. For a positive limit the borderline zone starts at 0.9 x limit: 90
    // for 100. For a limit of -1.0 that product would be -0.9, above the limit itself, so the zone
    // lies a tenth below it: -1.05 is borderline, -1.2 is not.
    const struct {
        const char* name;
        float minimum, limit, value;
        int grade;
    } cases[] = {
        {"calcite 95 of 100", N, 100.0f, 95.0f, 1},
        {"exactly 0.9 x limit", N, 100.0f, 0.9f * 100.0f, 1},
        {"just below 0.9 x limit", N, 100.0f, 89.99f, 0},
        {"limit only, at the limit", N, 100.0f, 100.0f, 2},
        {"limit only, above", N, 100.0f, 101.0f, 2},
        {"both, at the limit", 1.0f, 100.0f, 100.0f, 2},
        {"both, above", 1.0f, 100.0f, 101.0f, 2},
        {"Ryznar 5.0 below minimum", 6.0f, 8.0f, 5.0f, 2},
        {"Ryznar 6.5", 6.0f, 8.0f, 6.5f, 0},
        {"Ryznar 7.3", 6.0f, 8.0f, 7.3f, 1},
        {"Ryznar 8.0", 6.0f, 8.0f, 8.0f, 2},
        {"minimum only 5.9", 6.0f, N, 5.9f, 2},
        {"minimum only 6.0", 6.0f, N, 6.0f, 1},
        {"minimum only 6.5", 6.0f, N, 6.5f, 1},
        {"minimum only 6.7", 6.0f, N, 6.7f, 0},
        {"negative limit, well below", N, -1.0f, -1.2f, 0},
        {"negative limit, within a tenth", N, -1.0f, -1.05f, 1},
        {"negative limit, -0.95 is above it", N, -1.0f, -0.95f, 2},
        {"negative limit, -0.9", N, -1.0f, -0.9f, 2},
        {"minimum 0, value 0", 0.0f, N, 0.0f, 0},
        {"minimum 0, negative", 0.0f, N, -0.1f, 2},
        {"neither", N, N, 1e6f, 0},
    };
    // With a minimum alone there is a borderline zone above it: 6.5 over a minimum of 6.0 is
    // borderline and 6.7 is not. With both bounds given, 6.5 is within limits, so that lower zone
    // does not apply. Each case goes through the bare grading function and through the full check,
    // which must agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GradeLimitValue(c.value, c.minimum, c.limit), c.grade);
        EXPECT_EQ(GradeOne(0, c.minimum, c.limit, c.value), c.grade);
        EXPECT_EQ(LimitCheckRows[0].status, c.grade);
    }
}

TEST_F(LimitCheck, ValuesByCode) {
    // Typical analysis values in the default units (mg/L); chloride and iron through their
    // converters, pH as stored, code 115 the kelvin over 1.987.
    ModelInputBlock[ModelInputAnalysisBase + IonSlot::Chloride] = 200.0f;
    ModelInputBlock[ModelInputAnalysisBase + IonSlot::Ph] = 7.8f;
    ModelInputBlock[ModelInputAnalysisBase + IonSlot::Iron] = 0.4f;
    ModelInputBlock[40] = 2.5f;
    InhibitorDosageShown = 12.0f;
    CorrosionTarget = 0.5f;
    // The code decides where the value comes from: 40 from the input block, 100, 102 and 111 from
    // the analysis, 115 from the temperature argument, 200 from the last argument, 301 and 302
    // from CorrosionTarget and 401 from InhibitorDosageShown. For 115 the arithmetic is (25 +
    // 273.16) / 1.987, about 150.06.
    const struct {
        int code;
        float value;
        bool known;
    } cases[] = {
        {40, 2.5f, true},
        {100, 7.8f, true},
        {102, ChlorideToMgL(200.0f), true},
        {111, IronToMgL(0.4f), true},
        {115, static_cast<float>(25.0f + 273.16f) / 1.987f, true},
        {200, 3600.0f, true},
        {301, 0.5f, true},
        {302, 0.5f, true},
        {401, 12.0f, true},
        {85, 0.0f, false},
        {150, 0.0f, false},
        {250, 0.0f, false},
        {-3, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ProductOne.limits = EmptyTable();
        SetSlot(ProductOne.limits, 0, c.code, MissingValue, 0.001f); // everything known is out
        SlotFlags.productOne = 1;
        const int worst = CheckProductLimits(nullptr, 25.0f, nullptr, 3600.0f);
        EXPECT_FLOAT_EQ(LimitCheckRows[0].value, c.value);
        // An unknown code still gets a row, with the value 0. The valueKnown flag tells it from a
        // true 0, so a reader of the rows has to look at that flag before the value.
        EXPECT_EQ(LimitCheckRows[0].valueKnown != 0, c.known);
        EXPECT_EQ(worst, c.known ? LimitOut : LimitOk);
    }
}

// A result slot that holds no value (SlotHoldsValue: a C.C.P.P. not computed, the indices of a
// saturation pH not computed, the indices of a water without carbonate alkalinity) is not graded
// against its limit: its row shows no value (N/A) and is within limits, on the check and on the
// graph-point road; a value is graded as any value. Each limit is one that the value would exceed.
// The older one-code form sees the value alone: it leaves out a value not computed.
TEST_F(LimitCheck, AResultWithoutAValueIsNotGraded) {
    struct Case {
        const char* name;
        int code;
        float value;
        float limit;
        bool pair;      // Langelier -14 and Ryznar 14: a saturation pH not computed
        bool carbonate; // bicarbonate 150 mg/L, else none
        bool known;
    };
    const float n = NotComputedResult;
    const int ccpp = ResultSlot::Ccpp;
    // The limits are set so that grading a mark as a number would show: Langelier's -14 lies above
    // a limit of -20 and would be out. Calcite saturation without carbonate alkalinity remains a
    // known value, since the missing alkalinity takes away the indices, not this result.
    const Case cases[] = {
        {"C.C.P.P. above the limit", ccpp, 25.0f, 20.0f, false, true, true},
        {"C.C.P.P. below the limit", ccpp, 5.0f, 20.0f, false, true, true},
        {"C.C.P.P. not computed", ccpp, n, 20.0f, false, true, false},
        {"C.C.P.P. not computed, negative", ccpp, -n, 20.0f, false, true, false},
        {"Langelier", ResultSlot::Langelier, 0.8f, 0.5f, false, true, true},
        {"Langelier of a saturation pH not computed", ResultSlot::Langelier, IndexMark::Langelier,
         -20.0f, true, true, false},
        {"Ryznar of a saturation pH not computed", ResultSlot::Ryznar, IndexMark::Ryznar, 10.0f,
         true, true, false},
        {"Puckorius 14", ResultSlot::Puckorius, IndexMark::Puckorius, 10.0f, false, true, false},
        {"Larson-Skold", ResultSlot::LarsonSkold, 2.5f, 2.0f, false, true, true},
        {"Larson-Skold without carbonate alkalinity", ResultSlot::LarsonSkold, 2.7e11f, 2.0f, false,
         false, false},
        {"calcite saturation without carbonate alkalinity", ResultSlot::CalciteSat, 3.0f, 2.0f,
         false, false, true},
    };
    SlotFlags.productOne = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductOne.limits = EmptyTable();
        SetSlot(ProductOne.limits, 0, c.code, MissingValue, c.limit);
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.carbonate ? 150.0f : 0.0f;
        r[ResultSlot::Langelier] = c.pair ? IndexMark::Langelier : 0.8f;
        r[ResultSlot::Ryznar] = c.pair ? IndexMark::Ryznar : 6.2f;
        // Written after the default Langelier and Ryznar values, so that a case about one of those
        // codes keeps its own value; in the other order the default could overwrite it.
        r[c.code] = c.value;
        std::memcpy(ModelInputBlock, r.slot, sizeof r.slot);
        const int grade = c.known && c.value >= c.limit ? LimitOut : LimitOk;
        EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), grade);
        EXPECT_EQ(LimitCheckRows[0].valueKnown != 0, c.known);
        EXPECT_EQ(LimitCheckRows[0].status, grade);
        if (c.code == ccpp) {
            EXPECT_EQ(CheckProductLimitsOld(c.code, c.value), grade);
        }
        // A click on a profile graph's bar checks that point.
        PhProfile.results[3] = r;
        // Source kind 2 with index 3 names point 3 of the pH profile. LoadLimitCheckInputs fetches
        // that point and runs the check itself, so its outcome is read from the rows.
        LimitCheckSource = {2, 3};
        LoadLimitCheckInputs();
        EXPECT_EQ(LimitCheckRows[0].valueKnown != 0, c.known);
        EXPECT_EQ(LimitCheckRows[0].status, grade);
    }
    PhProfile = {};
}

TEST_F(LimitCheck, CorrosionRowsInMillimetresAndTemperatureInFahrenheit) {
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    CorrosionTarget = 0.5f;
    SetSlot(ProductOne.limits, 0, 301, MissingValue, MissingValue);
    SetSlot(ProductOne.limits, 1, 115, MissingValue, MissingValue);
    SlotFlags.productOne = 1;
    // 77 F is (77 - 32) / 1.8 = 25 C, so the row must show the same 298.16 / 1.987 that
    // ValuesByCode gets from 25 C.
    UnitSettings.choices[UnitField::Temperature] = 0;
    CheckProductLimits(nullptr, 77.0f, nullptr, 0.0f);
    EXPECT_NEAR(LimitCheckRows[0].value, 19.685f, 1e-3f);          // 0.5 / 0.0254
    EXPECT_NEAR(LimitCheckRows[1].value, 298.16f / 1.987f, 1e-3f); // about 150
    EXPECT_STREQ(LimitCheckRows[1].caption, "Temperature");
}

TEST_F(LimitCheck, EachCheckGradesItsOwnRowsOnly) {
    for (int s = 0; s < 12; ++s)
        SetSlot(ProductOne.limits, s, s, MissingValue, 1.0f);
    SlotFlags.productOne = 1;
    // Code 11 is the Ryznar index, which counts as a value only in a water with carbonate
    // alkalinity. The 150 from SetUp is what gets this row graded.
    ModelInputBlock[11] = 5.0f; // the twelfth row is out
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOut);
    EXPECT_EQ(RowCount(), 12);
    for (int s = 5; s < 12; ++s)
        ProductOne.limits.enabled[s] = 0;
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOk);
    EXPECT_EQ(RowCount(), 5);
    EXPECT_EQ(LimitCheckRows[11].status, 0);
}

TEST_F(LimitCheck, FourthOptionTwoTurnsTheCheckOff) {
    SetSlot(ProductOne.limits, 0, 0, MissingValue, 1.0f);
    SlotFlags.productOne = 1;
    ModelInputBlock[0] = 5.0f;
    ASSERT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOut);
    WorkingProduct.record.components[0].options[3] = 2;
    // The value is changed so that a check that did run would grade row 0 LimitOk. The row still
    // showing LimitOut proves that the check returned before touching the rows.
    ModelInputBlock[0] = 0.0f;
    EXPECT_EQ(CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f), LimitOk);
    EXPECT_EQ(LimitCheckRows[0].status, LimitOut); // the previous rows stay
    EXPECT_EQ(CheckProductLimitsOld(0, 5.0), LimitOk);
}

TEST_F(LimitCheck, LongCaptionsAreHeldWhole) {
    SetSlot(ProductOne.limits, 0, 40, MissingValue, MissingValue);
    SetSlot(ProductOne.limits, 1, 64, MissingValue, MissingValue);
    SetSlot(ProductOne.limits, 2, 72, MissingValue, MissingValue);
    SetSlot(ProductOne.limits, 3, 43, MissingValue, MissingValue);
    SlotFlags.productOne = 1;
    CheckProductLimits(nullptr, 25.0f, nullptr, 0.0f);
    EXPECT_STREQ(LimitCheckRows[0].caption, "Magnesium silicate x Sat.");
    EXPECT_STREQ(LimitCheckRows[1].caption, "Zinc pyrophosphate x Sat.");
    EXPECT_STREQ(LimitCheckRows[2].caption, "NOT LISTED");
    EXPECT_STREQ(LimitCheckRows[3].caption, "FePO_4*2H_2O \x19");
}

TEST(LimitCaptions, TableHasOneCaptionPerCodeAndEveryOneFits) {
    std::set<std::string> seen;
    int listed = 0;
    for (int code = -10; code < 500; ++code) {
        const char* caption = FindLimitCaption(code);
        if (caption == nullptr)
            continue;
        ++listed;
        EXPECT_LT(std::strlen(caption), static_cast<std::size_t>(LimitCaptionBytes)) << code;
        char field[LimitCaptionBytes];
        GetLimitCaption(static_cast<std::int16_t>(code), field);
        EXPECT_STREQ(field, caption);
    }
    EXPECT_EQ(listed, 66);
    // Two pairs of codes share a caption. They are the same pairs that the product file loader
    // maps onto each other, 8 to 29 and 9 to 27, so a term reads the same before and after
    // loading.
    EXPECT_STREQ(FindLimitCaption(8), FindLimitCaption(29));
    EXPECT_STREQ(FindLimitCaption(9), FindLimitCaption(27));
}

TEST_F(LimitCheck, OldFormGradesOneCode) {
    SetSlot(ProductOne.limits, 0, 10, -1.0f, 2.0f);
    SetSlot(ProductOne.limits, 1, 102, MissingValue, 500.0f);
    SlotFlags.productOne = 1;
    EXPECT_EQ(CheckProductLimitsOld(10, 1.9), LimitBorderline);
    EXPECT_EQ(CheckProductLimitsOld(10, -2.0), LimitOut);
    EXPECT_EQ(CheckProductLimitsOld(102, 600.0), LimitOut);
    EXPECT_EQ(CheckProductLimitsOld(11, 100.0), LimitOk); // not listed
    EXPECT_EQ(RowCount(), 0);                             // rows cleared, not filled
}

TEST_F(LimitCheck, GraphPointLoadsTheProfilePoint) {
    SetSlot(ProductOne.limits, 0, 0, MissingValue, 100.0f);
    SetSlot(ProductOne.limits, 1, 140, MissingValue, 1.0f); // analysis slot 40
    SetSlot(ProductOne.limits, 2, 105, MissingValue, 10.0f);
    SlotFlags.productOne = 1;
    PhProfile.results[3][0] = 95.0f;
    PhProfile.waters[3][40] = 7.0f;
    BlendProfile.results[2][0] = 20.0f;
    BlendProfile.waters[2][40] = 7.0f; // beyond a blend point's 36 values
    BlendProfile.waters[2][IonSlot::Orthophosphate] = 3.0f;

    LimitCheckSource = {2, 3};
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[0].value, 95.0f);
    EXPECT_EQ(LimitCheckRows[0].status, LimitBorderline);
    EXPECT_EQ(LimitCheckRows[1].status, LimitOut);

    // Kind 3 names the blend profile. Row 1 must now read 0: neither the 7.0 placed beyond the
    // blend point's own values nor the 7.0 left from the pH point may get through.
    LimitCheckSource = {3, 2};
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[0].value, 20.0f);
    EXPECT_EQ(LimitCheckRows[1].value, 0.0f);
    EXPECT_EQ(LimitCheckRows[2].value, 3.0f);

    // A constant orthophosphate replaces the point's.
    ConstantValueSet.summary = 1;
    ConstantValueSet.flags[0] = 1;
    ConstantValueSet.values[0] = 12.0f;
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[2].value, 12.0f);
    EXPECT_EQ(LimitCheckRows[2].status, LimitOut);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Orthophosphate], 12.0f);

    // Kind 4 loads nothing; an index outside the table neither; no product: no check at all.
    ConstantValueSet = {};
    // In the three cases from here on nothing is loaded, so the rows keep the blend point's 20.0.
    // In the last case source {2, 3} is good and would give 95.0; only the missing product stops
    // it.
    LimitCheckSource = {4, 0};
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[0].value, 20.0f);
    LimitCheckSource = {2, 99};
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[0].value, 20.0f);
    SlotFlags = {};
    LimitCheckSource = {2, 3};
    LoadLimitCheckInputs();
    EXPECT_EQ(LimitCheckRows[0].value, 20.0f);
    PhProfile = {};
    BlendProfile = {};
}

TEST_F(LimitCheck, DosageStatusCarriesTheGradeOnceInstalled) {
    // The sample scale and corrosion inhibitor's own table allows at most 3 mg/L of iron; the
    // water carries 5 mg/L and a calcite saturation well within the product's model.
    auto slot = std::make_unique<ProductSlot>();
    ASSERT_TRUE(
        LoadProductFile((std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/SCALECOR.PRD").c_str(),
                        *slot)
            .Ok());
    // The product goes into both places: the check takes its limit table from ProductOne, while
    // the dosage call is given the record and models of WorkingProduct.
    ProductOne = *slot;
    WorkingProduct = *slot;
    SlotFlags.productOne = 1;
    ModelInputBlock[0] = 20.0f;
    ModelInputBlock[ModelInputAnalysisBase + IonSlot::Ph] = 7.8f;
    ModelInputBlock[ModelInputAnalysisBase + IonSlot::Iron] = 5.0f;
    float vector[WaterVector::Count] = {7.8f, 1.0f, 20.0f};
    float targets[MaxComponentModels] = {};
    for (int j = 0; j < MaxComponentModels; ++j)
        targets[j] = 20.0f;
    float dose = 0.0f;
    // Without the hook the dosage model returns 0 although the iron is out. The same call after
    // the installation returns 2, so the difference is the limit grade alone.
    ProductLimitCheck = nullptr;
    EXPECT_EQ(CalcProductDosage(WorkingProduct.record, WorkingProduct.models, vector, 25.0f,
                                targets, 3600.0f, &dose),
              0);
    InstallProductLimitCheck();
    EXPECT_EQ(CalcProductDosage(WorkingProduct.record, WorkingProduct.models, vector, 25.0f,
                                targets, 3600.0f, &dose),
              2);
    bool ironOut = false;
    for (const LimitCheckRow& row : LimitCheckRows)
        if (row.present && std::strcmp(row.caption, "Iron") == 0)
            ironOut = row.status == LimitOut && row.value == 5.0f && row.limit == 3.0f;
    EXPECT_TRUE(ironOut);
}

} // namespace
