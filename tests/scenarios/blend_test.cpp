// CalcBlend on two recalculated waters: the seven points (held to 0..100, a reversed range
// stepping downward), a water blended with itself, the acidity as CaCO3, the pH-control warning,
// each sentence of a run's box said once, the currency check and what a run leaves behind.
#include "scenarios/blend.h"

#include "engine/carbonate_helpers.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs CalcBlend on two stored waters through the program's global records and checks what it
// writes back. The fixture puts those globals into a known state, and its helpers copy analyses
// into slots 1 and 2 and recalculate both, which has to happen before any blend. A test then sets
// the percent range and pH control in BlendSettings, calls CalcBlend and reads BlendProfile, the
// percent arrays, the flags and the recorded message boxes. Several tests plant an impossible
// number in the table, so that its survival or loss shows whether a call recomputed.
void Water(float* v, float ph, float alkalinity, float calcium, float temperature) {
    // The size is spelled out because v is a bare pointer, so the caller's array must hold
    // IonSlot::Count floats. Slots not assigned below stay zero.
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = alkalinity;
    v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = temperature;
}

// CalcBlend reads and writes globals that outlive a test, so a setting one test needs must be set
// in that test or reset here; otherwise the result would depend on which tests ran before it.
class Blend : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        // As though a window showed the blend: a run says its box as it computes.
        MixShownHook = [](MixBoxOf) { return true; };
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        std::memset(&WorkingMetal, 0, sizeof WorkingMetal);
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        // Comes after ResetUnitSettings so that the reset cannot replace these choices.
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        SystemSpec.ResidenceTime = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }

    // Slot 1 is water one, the water the blend percentages count, and slot 2 is water two.
    void SetWaters(const AnalysisValues& one, const AnalysisValues& two) {
        CopyAnalysisValues(StoredWaters[1].analysis.values, one);
        CopyAnalysisValues(StoredWaters[2].analysis.values, two);
        // Water two is recalculated last, so the engine constants a following blend starts from
        // are those left by water two's run.
        RecalcStoredWater(nullptr, 1);
        RecalcStoredWater(nullptr, 2);
    }
    // As typed, the two waters differ only in pH, alkalinity, calcium and temperature; the other
    // ions come out of Water alike.
    void TwoWaters() {
        float a[IonSlot::Count], b[IonSlot::Count];
        Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
        Water(b, 8.4f, 60.0f, 30.0f, 15.0f);
        SetWaters(a, b);
    }
};

TEST(BlendPoints, HeldToTheRangeAndSteppingTowardTheHighPercent) {
    struct Case {
        float low, high;
        float expected[7];
    };
    // The step is a sixth of the range as given, taken before anything is held, and the stepping
    // starts from the held low end. For -10..50 the step is 60 / 6 = 10 and the start is 0, so the
    // sixth point already reaches 50; the seventh is the high end itself, 50, and not 60. For
    // -30..150 the step is 30, so the fifth point, 120, is held to 100.
    const Case cases[] = {
        {0, 100, {0, 100.f / 6, 200.f / 6, 50, 400.f / 6, 500.f / 6, 100}},
        {40, 40, {40, 40, 40, 40, 40, 40, 40}},
        {80, 20, {80, 70, 60, 50, 40, 30, 20}},     // reversed: downward
        {-10, 50, {0, 10, 20, 30, 40, 50, 50}},     // the first held to 0
        {-30, 150, {0, 30, 60, 90, 100, 100, 100}}, // every point held to 0..100
        {100, -20, {100, 80, 60, 40, 20, 0, 0}},    // downward, held to 0
    };
    for (const Case& c : cases) {
        float p[7];
        BlendPoints7(c.low, c.high, p);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(p[k], c.expected[k], 1e-4f) << c.low << ".." << c.high << " point " << k;
    }
    float p[7];
    BlendPoints7(0, 100, p);
    EXPECT_EQ(p[6], 100.0f); // set, not accumulated
}

// Mixing a water with itself must change nothing, so the stored results of water one serve as the
// expected values and no reference numbers are needed.
TEST_F(Blend, AWaterBlendedWithItselfGivesItsOwnChemistryAtEveryRatio) {
    float a[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    SetWaters(a, a);
    const ResultVector own = StoredWaters[1].results;
    const float ownPh = StoredWaters[1].analysis.values[IonSlot::Ph];
    EXPECT_EQ(CalcBlend(nullptr), 0);
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_EQ(ProfileKind, 3);
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(BlendPagePercents[k], 100.0f * k / 6, 1e-4f);
        EXPECT_EQ(BlendPointPercents[k], BlendPagePercents[k]);
        const float* row = BlendProfile.waters[k];
        // The blend's pH may differ a little from the recalculated water's, hence 0.02 here, while
        // the seven identical mixtures must agree with one another far more closely.
        EXPECT_NEAR(row[IonSlot::Ph], ownPh, 0.02f) << k;
        EXPECT_NEAR(row[IonSlot::Ph], BlendProfile.waters[0][IonSlot::Ph], 1e-4f) << k;
        EXPECT_NEAR(row[IonSlot::Calcium], 80.0f, 1e-3f);
        EXPECT_NEAR(row[IonSlot::Temperature], 25.0f, 1e-4f);
        // The tolerance has a relative and a fixed part: a value of 2 may be off by 0.06, and an
        // index near zero, where 2 % would be almost nothing, still has 0.02.
        for (int s : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Ryznar,
                      ResultSlot::FreeCalcium})
            EXPECT_NEAR(BlendProfile.results[k][s], own[s], 0.02f * std::fabs(own[s]) + 0.02f)
                << "point " << k << " slot " << s;
        EXPECT_EQ(BlendProfile.acidFeed[k], 0.0f);
        EXPECT_EQ(BlendProfile.alkaliFeed[k], 0.0f);
    }
    // The working analysis holds the last blend for the pages.
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], MixedWater.values[IonSlot::Ph]);
    EXPECT_EQ(MixedWater.values[IonSlot::Ph], BlendProfile.waters[6][IonSlot::Ph]);
}

TEST_F(Blend, EachPointMixesTheWatersAndItsAcidityIsTheMixedAcidityAsCaCO3) {
    TwoWaters();
    // A fatal assertion inside a helper only leaves the helper; this wrapper ends the test as
    // well, so the dose checks never run without a product.
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    BlendSettings.LowPercent = 20;
    BlendSettings.HighPercent = 80;
    // These four pointers look into the live records and are read after the run, so the checks
    // compare against the records as they stand then.
    const float* c1 = CarbonateSnapshots[1].field;
    const float* c2 = CarbonateSnapshots[2].field;
    const float* s1 = StoredWaters[1].analysis.values;
    const float* s2 = StoredWaters[2].analysis.values;
    CalcBlend(nullptr);
    // The run writes the step back to the settings: (80 - 20) / 6 = 10.
    EXPECT_FLOAT_EQ(BlendSettings.StepPercent, 10.0f);
    for (int k = 0; k < 7; ++k) {
        const float p = 20.0f + 10.0f * k;
        ASSERT_NEAR(BlendPagePercents[k], p, 1e-4f);
        // The percentage is the share of water one. At the first point, 20 %, the weights are 0.2
        // and 0.8, and the temperature is 0.2 * 25 + 0.8 * 15 = 17.
        const float w1 = BlendPagePercents[k] / 100, w2 = (100 - BlendPagePercents[k]) / 100;
        EXPECT_NEAR(BlendProfile.acidity[k], (w1 * c1[5] + w2 * c2[5]) * 50044.5f,
                    1e-4f * std::fabs(c1[5] * 50044.5f) + 1e-6f);
        EXPECT_NEAR(BlendProfile.waters[k][IonSlot::Temperature], w1 * 25.0f + w2 * 15.0f, 1e-4f);
        // Sodium is taken from the stored waters and not from the typed 40, because recalculating
        // a water may adjust the ion that balances its charges.
        EXPECT_NEAR(BlendProfile.waters[k][IonSlot::Sodium],
                    w1 * s1[IonSlot::Sodium] + w2 * s2[IonSlot::Sodium], 1e-3f);
        // The pH lies between the two waters'.
        EXPECT_GT(BlendProfile.waters[k][IonSlot::Ph], std::min(s1[0], s2[0]) - 0.05f);
        EXPECT_LT(BlendProfile.waters[k][IonSlot::Ph], std::max(s1[0], s2[0]) + 0.05f);
        EXPECT_GT(BlendProfile.productOneDose[k], 0.0f) << k;
        EXPECT_GT(BlendProfile.metalOneRate[k], 0.0f) << k;
        // Coupled: slot 14 holds the carbonate with its complexes.
        EXPECT_EQ(BlendProfile.waters[k][IonSlot::PAlkalinity],
                  BlendProfile.results[k][ResultSlot::CarbonateAll]);
    }
    // The run keeps the names of the product and metal its table was computed with.
    EXPECT_STREQ(BlendModelMemory.productName, ProductOne.record.name);
    EXPECT_STREQ(BlendModelMemory.metalName, MetalOne.record.name);
    EXPECT_EQ(BlendModelMemory.productNameKept, 1);
    EXPECT_EQ(BlendModelMemory.metalNameKept, 1);
}

// Near within a relative tolerance, for values that two orders of float arithmetic reach.
::testing::AssertionResult Near(float a, float b, float relative) {
    // Scaled by the larger of the two, so the order of the arguments does not matter. The fixed
    // 1e-5 lets slots that are zero or almost zero in both blends pass.
    const float tolerance = relative * std::max(std::fabs(a), std::fabs(b)) + 1e-5f;
    // Written as "within" and not as "beyond" so that a NaN on either side, which makes this
    // comparison false, ends as a failure.
    if (std::fabs(a - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Water one with water two at p % is water two with water one at 100 - p %, in every water value,
// every result, the feeds, the acidity and the product's dose and the metal's rate. A blend takes
// the constants it does not mix from the engine run before it, so each blend is run at one
// percentage (all seven points alike) from the same engine constants in both orders.
TEST_F(Blend, SwappingTheWatersGivesTheBlendAtTheOtherPercent) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    Water(b, 8.4f, 60.0f, 30.0f, 15.0f);
    // Water gives both waters the same value in these five slots, and equal values blend to the
    // same number at any percentage. Distinct ones make the slots count in the comparison.
    b[IonSlot::Chloride] = 90.0f;
    b[IonSlot::Sulfate] = 45.0f;
    b[IonSlot::Magnesium] = 8.0f;
    b[IonSlot::Sodium] = 110.0f;
    b[IonSlot::Silica] = 35.0f;
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    SetWaters(a, b);
    float constants[ConstSlot::Count];
    // Taken after both waters have been recalculated, so it holds constants from a real engine
    // run.
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    auto blendAt = [&](const AnalysisValues& one, const AnalysisValues& two, float percent) {
        SetWaters(one, two);
        // Has to follow SetWaters, whose recalculations run the engine and would replace the
        // restored constants with those of whichever water came last.
        std::memcpy(ConstantsBlock, constants, sizeof constants);
        BlendSettings.LowPercent = BlendSettings.HighPercent = percent;
        // A product is selected here, so without clearing the flag a call with unchanged inputs
        // could return the previous table.
        ComputedFlags.blendTable = 0;
        EXPECT_EQ(CalcBlend(nullptr), 0);
        // The lambda returns a copy of the record, so the first blend survives the second run,
        // which overwrites BlendProfile.
        return BlendProfile;
    };
    // Water one's sodium share is compared at two percentages. From the typed 40 and 110 mg/L the
    // blend holds 92.5 at 25 % and 68 at 60 %, before any balancing by the recalculation.
    float sodium[2] = {};
    for (float p : {0.0f, 25.0f, 60.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << p << " % of water one");
        const ProfileTableRecord first = blendAt(a, b, p);
        const ProfileTableRecord second = blendAt(b, a, 100.0f - p);
        if (p == 25.0f)
            sodium[0] = first.waters[0][IonSlot::Sodium];
        if (p == 60.0f)
            sodium[1] = first.waters[0][IonSlot::Sodium];
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "point " << k);
            // The percent array is a global and holds the points of the latest run, the swapped
            // one.
            EXPECT_EQ(BlendPagePercents[k], 100.0f - p);
            for (int s = 0; s < IonSlot::Count; ++s)
                EXPECT_TRUE(Near(second.waters[k][s], first.waters[k][s], 2e-4f))
                    << "water slot " << s;
            for (int s = 0; s < ResultSlot::Count; ++s)
                EXPECT_TRUE(Near(second.results[k][s], first.results[k][s], 2e-3f))
                    << "result slot " << s;
            EXPECT_TRUE(Near(second.acidity[k], first.acidity[k], 2e-4f));
            EXPECT_TRUE(Near(second.carbonicAcid[k], first.carbonicAcid[k], 2e-3f));
            EXPECT_TRUE(Near(second.productOneDose[k], first.productOneDose[k], 2e-3f));
            EXPECT_TRUE(Near(second.metalOneRate[k], first.metalOneRate[k], 2e-3f));
            EXPECT_EQ(second.acidFeed[k], first.acidFeed[k]);
            EXPECT_EQ(second.alkaliFeed[k], first.alkaliFeed[k]);
        }
    }
    // The waters differ, so a blend mixed with the weights the wrong way round cannot pass.
    EXPECT_GT(std::fabs(sodium[0] - sodium[1]), 10.0f);
}

TEST_F(Blend, ARunLeavesTheCarbonateConstantsAsItFoundThem) {
    TwoWaters();
    // Copied after the waters are recalculated, because that also writes these records; what is
    // compared below is the effect of the blend alone.
    const LastCarbonateRecord lc = LastCarbonate;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    CalcBlend(nullptr);
    EXPECT_EQ(LastCarbonate.bicarbonate, lc.bicarbonate);
    EXPECT_EQ(LastCarbonate.carbonate, lc.carbonate);
    // The loop includes Alkalinity and relies on the slots from K1Cond up to it being consecutive.
    for (int k = ConstSlot::K1Cond; k <= ConstSlot::Alkalinity; ++k)
        EXPECT_EQ(ConstantsBlock[k], constants[k]) << k;
}

TEST_F(Blend, TheCo2WarningAnsweredYesAbortsWithTableAndFlagUntouched) {
    TwoWaters();
    BlendSettings.PhControlMode = 3;
    BlendSettings.PhTarget = 6.5f;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    ComputedFlags.blendTable = 0;
    // A marker no pH could equal: it is still there afterwards only if the aborted run left the
    // table alone.
    BlendProfile.results[3][0] = -77.0f;
    ProfileKind = 1;
    // The answer is queued before the call because the box is answered while CalcBlend is still
    // running.
    TestingAnswerMessageBoxes({IDYES});
    // The aborted run returns the answer to its box, IDYES, which is 6 in Windows; a completed run
    // returns 0.
    EXPECT_EQ(CalcBlend(nullptr), 6);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kCo2Warning);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(ComputedFlags.blendTable, 0);
    EXPECT_EQ(BlendProfile.results[3][0], -77.0f);
    // Unlike the table and its flag, the profile kind has changed from 1 even though the run was
    // aborted.
    EXPECT_EQ(ProfileKind, 3);
    // No goes on and doses every point to the target.
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    PhControlMode = 3;
    EXPECT_EQ(CalcBlend(nullptr), 0);
    for (int k = 0; k < 7; ++k) {
        // Compared exactly, because under pH control the row holds the target itself and 6.5 has
        // an exact float form.
        EXPECT_EQ(BlendProfile.waters[k][IonSlot::Ph], 6.5f);
        EXPECT_GT(BlendProfile.acidFeed[k], 0.0f);
    }
}

TEST_F(Blend, AnUnchangedCallComputesNothingWhateverTheResidenceTime) {
    TwoWaters();
    // Reuse of the table needs a selected product; without one each call recomputes, as a later
    // test shows.
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    SystemSpec.ResidenceTime = 3600.0f;
    CalcBlend(nullptr);
    BlendProfile.results[2][0] = -123.0f;
    // Wiped so that the next call has to put the last blend back into the working analysis even
    // though it computes nothing.
    WorkingAnalysis.values[IonSlot::Ph] = 0;
    CalcBlend(nullptr);
    EXPECT_EQ(BlendProfile.results[2][0], -123.0f);
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], MixedWater.values[IonSlot::Ph]);
    // A new residence time, a cleared flag or another product recompute.
    SystemSpec.ResidenceTime = 60.0f;
    CalcBlend(nullptr);
    EXPECT_NE(BlendProfile.results[2][0], -123.0f);
    // The recompute has overwritten the marker, so it is planted again before each further trigger
    // is tried alone.
    BlendProfile.results[2][0] = -123.0f;
    ComputedFlags.blendTable = 0;
    CalcBlend(nullptr);
    EXPECT_NE(BlendProfile.results[2][0], -123.0f);
    BlendProfile.results[2][0] = -123.0f;
    // Only the name changes, which shows that the name is enough for the run to see another
    // product.
    std::strcpy(WorkingProduct.record.name, "OTHER");
    CalcBlend(nullptr);
    EXPECT_NE(BlendProfile.results[2][0], -123.0f);
}

// Acid alone cannot raise the blend to pH 10: every point says so, naming its percent and the pH
// its row shows. Seven points of one percent say one sentence, and the box says it once; points
// of different percents each keep their own, in the order of the points.
TEST_F(Blend, TheBoxSaysEachSentenceOfItsPointsOnce) {
    TwoWaters();
    BlendSettings.PhControlMode = PhControlMode = 1;
    BlendSettings.PhTarget = 10.0f;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    struct Case {
        const char* name;
        float low, high;
        int sentences;
    };
    // From 1 to 4 percent the step is 0.5, giving 1.00, 1.50 and so on to 4.00. These stay
    // distinct at the two decimals the sentence prints, so seven sentences remain.
    const Case cases[] = {
        {"seven points of one percent", 1.0f, 1.0f, 1},
        {"seven points from 1 to 4 percent", 1.0f, 4.0f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendSettings.LowPercent = c.low;
        BlendSettings.HighPercent = c.high;
        ComputedFlags.blendTable = 0;
        // Shown boxes accumulate over both cases, so each case counts from where the last one
        // ended.
        const std::size_t before = TestingMessageBoxesShown().size();
        TestingAnswerMessageBoxes({IDOK});
        ASSERT_EQ(CalcBlend(nullptr), 0);
        ASSERT_EQ(TestingMessageBoxesShown().size(), before + 1);
        const std::string text = TestingMessageBoxesShown().back().text;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            // Has to stop the test: npos + 1 wraps round to 0, and the loop would start over at
            // the first line without end.
            ASSERT_NE(end, std::string::npos) << "each sentence ends its line: " << text;
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        // Fatal because the loop below indexes lines by the expected count.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.sentences)) << text;
        for (int k = 0; k < c.sentences; ++k) {
            // The sentence is checked by its start, a phrase inside it and its end, because the
            // alkalinity figures between them are computed and not predicted here.
            char point[120];
            std::snprintf(point, sizeof point,
                          "the blend at %.2f %% Water One is shown at its own pH, %.2f.",
                          static_cast<double>(BlendPointPercents[k]),
                          static_cast<double>(BlendProfile.waters[k][IonSlot::Ph]));
            char head[200];
            std::snprintf(
                head, sizeof head,
                "The pH target 10.00 cannot be reached for the blend at %.2f %% Water One "
                "with the selected pH control: its alkalinity would have to rise from ",
                static_cast<double>(BlendPointPercents[k]));
            EXPECT_EQ(lines[k].substr(0, std::strlen(head)), head) << lines[k];
            EXPECT_NE(lines[k].find(", which takes an alkali, and the pH control feeds none."),
                      std::string::npos)
                << lines[k];
            // Guards the unsigned subtraction below, which would wrap to a huge position on a line
            // shorter than the expected ending.
            ASSERT_GT(lines[k].size(), std::strlen(point)) << lines[k];
            EXPECT_EQ(lines[k].substr(lines[k].size() - std::strlen(point)), point);
        }
    }
}

// SetUp leaves no product or metal selected, so this test selects none and the planted marker must
// be gone after the second call, although no input has changed.
TEST_F(Blend, WithoutAProductEveryCallRecomputes) {
    TwoWaters();
    CalcBlend(nullptr);
    BlendProfile.results[2][0] = -123.0f;
    CalcBlend(nullptr);
    EXPECT_NE(BlendProfile.results[2][0], -123.0f);
    // Uncoupled: slot 14 holds the carbonate.
    EXPECT_EQ(BlendProfile.waters[2][IonSlot::PAlkalinity],
              BlendProfile.results[2][ResultSlot::Carbonate]);
}

TEST_F(Blend, WorkspaceValuesThatCannotDriveABlendAreMadeSafe) {
    TwoWaters();
    // Each setting fails in its own way: a low end that is not a number, an infinite high end and
    // a control mode outside the known ones.
    BlendSettings.LowPercent = std::numeric_limits<float>::quiet_NaN();
    BlendSettings.HighPercent = std::numeric_limits<float>::infinity();
    BlendSettings.PhControlMode = 9;
    BlendSettings.PhTarget = 5.0f;
    CalcBlend(nullptr);
    // The corrected values are written back to the settings and not just used for the run: 0 for
    // the low end, 100 for the high end and mode 0 for the control.
    EXPECT_EQ(BlendSettings.LowPercent, 0.0f);
    EXPECT_EQ(BlendSettings.HighPercent, 100.0f);
    EXPECT_EQ(BlendSettings.PhControlMode, 0);
    EXPECT_EQ(BlendPagePercents[6], 100.0f);
    // With the mode back at 0 the pH target of 5 has no effect, so no acid is fed.
    EXPECT_EQ(BlendProfile.acidFeed[0], 0.0f);
    EXPECT_TRUE(std::isfinite(BlendProfile.waters[3][IonSlot::Ph]));
}

} // namespace
