// CalcPhProfile and CalcTempProfile on the typical cooling water with a dosage product and a
// metallurgy: the seven points, each point against a direct dosing, two engine passes and the
// coupling, the change tests (an unchanged call computes nothing, a new residence time recomputes
// both), the warning boxes only from a call that computes, and the inputs left as found.
#include "scenarios/profiles.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "support/direct_grid_cell.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The profile code reads and writes global records, so this fixture puts them into one known state
// before each test. A test that changes a global needs no clean-up of its own, provided SetUp sets
// that global again.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before install, so boxes and queued answers of an earlier test are gone and
        // the box counts in the tests start from zero.
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        // A run declined with Yes is remembered outside the profile records. Without this call, a
        // later test with the same inputs could find its question suppressed.
        ForgetDeclinedProfileRuns();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        ActiveWaterSlot = WaterSlot::Source;
        // The three values are low, high and the evaluation point. The evaluation point is what
        // the other profile holds fixed: the temperature profile runs at pH 7.5, the pH profile at
        // 35 degrees.
        ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
        ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
        // Mode 0 feeds nothing, 1 controls with acid, 2 with alkali and 3 with both, as the tests
        // below use them.
        PhControlMode = 3;
        PhPredictionMethod = 0; // the default curve: no fitted relation needed
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        SystemSpec.ResidenceTime = 0;
        float v[IonSlot::Count];
        FillTypicalCoolingWater(v);
        // The same values go into the base water and into the first stored water, so the two agree
        // when a test begins.
        SetBaseWater(v);
        CopyAnalysisValues(StoredWaters[0].analysis.values, v);
    }
    void TearDown() override { TestingResetDialogDriver(); }

    void Recalculate() { RecalcWater(0, RecalcFull, nullptr); }
};

DirectGridCell Direct(float ph, float temperature) {
    return ComputeProfilePointDirectly(ph, temperature);
}

// Feeds, doses and results are compared with exact equality, not a tolerance, so a profile point
// has to come from the same float arithmetic as the direct calculation. The assertion on the
// result slots ends this helper at the first difference, which keeps one bad point from printing a
// line for each slot; the caller's loop still goes on to the next point.
void ExpectPoint(const ProfileTableRecord& t, int i, const DirectGridCell& d) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        ASSERT_EQ(t.results[i][s], d.results[s]) << "point " << i << " slot " << s;
    EXPECT_EQ(t.acidFeed[i], d.acidFeed) << "point " << i;
    EXPECT_EQ(t.alkaliFeed[i], d.alkaliFeed) << "point " << i;
    EXPECT_EQ(t.productOneDose[i], d.dose) << "point " << i;
    EXPECT_EQ(t.metalOneRate[i], d.rate) << "point " << i;
    EXPECT_EQ(t.bicarbonate[i], d.results[ResultSlot::BicarbonateAll]);
    // The dosed bicarbonate is held in three places that must agree: the table's own column, the M
    // alkalinity of the point's water and the result slot.
    EXPECT_EQ(t.waters[i][IonSlot::MAlkalinity], d.results[ResultSlot::BicarbonateAll]);
    EXPECT_EQ(t.waters[i][IonSlot::Calcium], d.water[IonSlot::Calcium]);
}

// The step is a sixth of the range: 6.5 to 9.5 gives 0.5, 10 to 70 gives 10, and 7.0 to 8.2 gives
// 0.2, which a float cannot hold exactly.
TEST(ProfilePoints, SevenStepsFromLowToHighWithTheLastExactlyHigh) {
    struct Case {
        float low, high;
        float expected[7];
    };
    const Case cases[] = {
        {6.5f, 9.5f, {6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f}},
        {10.0f, 70.0f, {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f}},
        {7.0f, 8.2f, {7.0f, 7.2f, 7.4f, 7.6f, 7.8f, 8.0f, 8.2f}},
    };
    for (const Case& c : cases) {
        float points[7];
        ProfilePoints7(c.low, c.high, points);
        // The first six points may carry rounding from the step, hence the tolerance. The last is
        // compared exactly below, because adding 0.2 six times to 7.0 need not land on the float
        // 8.2.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(points[k], c.expected[k], 1e-5f) << c.low << " point " << k;
        EXPECT_EQ(points[6], c.high); // set, not accumulated
    }
}

TEST_F(Profiles, EachPointEqualsADirectDosingTwoPassesAndTheCoupling) {
    // A fatal failure inside the helper would return from the helper alone. The wrapper ends the
    // test too, so the profiles are not compared without a product.
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    Recalculate();
    // Without a pH control nothing is fed: each point keeps the water's whole alkalinity.
    PhControlMode = 0;
    CalcPhProfile(nullptr);
    CalcTempProfile(nullptr);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("no pH control");
        // The pH and temperature for the direct calculation are read back from the stored waters
        // here. That the waters hold the right points is checked in the second half, against
        // ProfilePoints7.
        ExpectPoint(PhProfile, i, Direct(PhProfile.waters[i][IonSlot::Ph], 35.0f));
        ExpectPoint(TempProfile, i, Direct(7.5f, TempProfile.waters[i][IonSlot::Temperature]));
        EXPECT_EQ(PhProfile.acidFeed[i] + PhProfile.alkaliFeed[i], 0.0f);
    }
    PhControlMode = 3;
    // Clearing both flags forces a new computation, whatever the change test makes of the new
    // control mode.
    ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
    CalcPhProfile(nullptr);
    CalcTempProfile(nullptr);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    // The kind follows the last call: the temperature profile sets 1, the pH profile sets 2.
    EXPECT_EQ(ProfileKind, 1);
    float ph[7], t[7];
    ProfilePoints7(6.5f, 9.5f, ph);
    ProfilePoints7(10.0f, 70.0f, t);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(PhProfile.waters[i][IonSlot::Ph], ph[i]);
        EXPECT_EQ(PhProfile.waters[i][IonSlot::Temperature], 35.0f);
        EXPECT_EQ(TempProfile.waters[i][IonSlot::Ph], 7.5f);
        EXPECT_EQ(TempProfile.waters[i][IonSlot::Temperature], t[i]);
    }
    for (int i = 0; i < 7; ++i)
        ExpectPoint(PhProfile, i, Direct(ph[i], 35.0f));
    for (int i = 0; i < 7; ++i)
        ExpectPoint(TempProfile, i, Direct(7.5f, t[i]));
    // Acid below the water's own pH, alkali above it; the product and metal give values.
    EXPECT_GT(PhProfile.acidFeed[0], 0.0f);
    // With the range 6.5 to 9.5, index 0 is pH 6.5, index 3 is 8.0 and index 6 is 9.5.
    EXPECT_GT(PhProfile.alkaliFeed[6], 0.0f);
    EXPECT_GT(PhProfile.productOneDose[3], 0.0f);
    EXPECT_GT(PhProfile.metalOneRate[3], 0.0f);
    EXPECT_STREQ(PhProfileMemory.productName, ProductOne.record.name);
    EXPECT_STREQ(TempProfileMemory.metalName, MetalOne.record.name);
    EXPECT_EQ(PhProfileMemory.doseMark, 1);
    EXPECT_EQ(TempProfileMemory.rateMark, 1);
}

TEST_F(Profiles, InputsAreLeftAsFoundAndTheKindIsSetOnEveryCall) {
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    Recalculate();
    // The snapshot is taken after the recalculation and before the first profile, so it holds the
    // state that both profiles have to put back.
    const LastCarbonateRecord lc = LastCarbonate;
    float constants[13];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    // The first pass computes and must restore what it used. The second finds both tables current,
    // and still has to set the kind.
    for (int pass = 0; pass < 2; ++pass) {
        CalcTempProfile(nullptr);
        CalcPhProfile(nullptr);
        EXPECT_EQ(ProfileKind, 2);
        EXPECT_EQ(LastCarbonate.bicarbonate, lc.bicarbonate);
        EXPECT_EQ(LastCarbonate.carbonate, lc.carbonate);
        for (int k = 4; k < 13; ++k)
            EXPECT_EQ(ConstantsBlock[k], constants[k]) << k;
        for (int s = 0; s < IonSlot::Count; ++s) {
            // These three slots describe the run rather than the water, so they may differ from
            // the base water. The corrected carbonate mark is checked on its own below.
            if (s == IonSlot::RunBasis || s == IonSlot::RunCorrectedCarbonate ||
                s == IonSlot::RunAlkalinityForm)
                continue;
            EXPECT_EQ(WorkingAnalysis.values[s], BaseAnalysis[s]) << s;
        }
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate], 1.0f);
    }
}

// The method is to plant an impossible value in a finished table: it survives a call that computes
// nothing and is overwritten by one that computes.
TEST_F(Profiles, AnUnchangedCallComputesNothingAndANewResidenceTimeRecomputesBoth) {
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    Recalculate();
    CalcPhProfile(nullptr);
    CalcTempProfile(nullptr);
    // Planted values stay while nothing changed.
    PhProfile.results[2][0] = -123.0f;
    TempProfile.results[2][0] = -456.0f;
    CalcPhProfile(nullptr);
    CalcTempProfile(nullptr);
    EXPECT_EQ(PhProfile.results[2][0], -123.0f);
    EXPECT_EQ(TempProfile.results[2][0], -456.0f);
    // A cleared flag recomputes.
    ComputedFlags.phProfile = 0;
    CalcPhProfile(nullptr);
    EXPECT_NE(PhProfile.results[2][0], -123.0f);
    // Each profile has its own flag, so clearing the pH flag leaves the temperature table, with
    // its planted value, untouched.
    EXPECT_EQ(TempProfile.results[2][0], -456.0f);
    // The models' time moved: both profiles compute again.
    PhProfile.results[2][0] = -123.0f;
    // SetUp left the time at 0, so this is a change for both profiles. The temperature table still
    // carries its -456 from above and needs no new planting.
    SystemSpec.ResidenceTime = 3600.0f;
    CalcPhProfile(nullptr);
    CalcTempProfile(nullptr);
    EXPECT_NE(PhProfile.results[2][0], -123.0f);
    EXPECT_NE(TempProfile.results[2][0], -456.0f);
    EXPECT_EQ(PhProfileRun.residenceTime, 3600.0f);
    // ... and only once.
    PhProfile.results[2][0] = -123.0f;
    CalcPhProfile(nullptr);
    EXPECT_EQ(PhProfile.results[2][0], -123.0f);
    // Another product is a change.
    SetFieldText(WorkingProduct.record.name, "OTHER PRODUCT");
    // Just the name in WorkingProduct was changed; no flag was cleared and ProductOne was not
    // touched.
    CalcPhProfile(nullptr);
    EXPECT_NE(PhProfile.results[2][0], -123.0f);
}

TEST_F(Profiles, WarningBoxesComeOnlyFromACallThatComputes) {
    Recalculate();
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    UnitSettings.alkaliChoice = AlkaliKind::SodiumBicarbonate;
    // The step is 0.5, so 7.0, 7.5 and 8.0 lie between the limits of 6.8 and 8.3 and raise no
    // question. The evaluation pH of 8.5 is for the temperature profile at the end.
    ProfileRanges.Ph = {6.0f, 9.0f, 8.5f};
    // Points 6.0 and 6.5 below 6.8; 8.5 and 9.0 above 8.3: four boxes, each answered No.
    TestingAnswerMessageBoxes({IDNO, IDNO, IDNO, IDNO});
    EXPECT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 4u);
    // Questions come in point order from low to high, so the first is about carbon dioxide and the
    // last about bicarbonate.
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kCo2Warning);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(TestingMessageBoxesShown()[0].type, UINT(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(TestingMessageBoxesShown()[3].text, kBicarbonateWarning);
    // Current and unchanged: no box at all.
    EXPECT_TRUE(CalcPhProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 4u);
    // The temperature profile checks the evaluation pH once.
    TestingAnswerMessageBoxes({IDNO});
    // The list of shown boxes keeps growing through the test, so this one question is the fifth,
    // at index 4.
    EXPECT_TRUE(CalcTempProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 5u);
    EXPECT_EQ(TestingMessageBoxesShown()[4].text, kBicarbonateWarning);
}

// How many questions a profile run puts, by range and pH control, each answered No.
TEST_F(Profiles, QuestionsPerPointAndPerCall) {
    Recalculate();
    struct Case {
        const char* name;
        // True runs the pH profile over the range; false runs the temperature profile, where the
        // evaluation pH decides whether a question comes.
        bool ph;
        ProfileRange phRange;
        int mode;
        int acid;
        int alkali;
        std::size_t boxes;
    };
    // In the first row the points are 6.5, 7.0 and up, so one lies below 6.8; starting at 6.0 adds
    // a second.
    const Case kCases[] = {
        {"6.5 to 9.5, acid CO2: 6.5 only",
         true,
         {6.5f, 9.5f, 7.5f},
         1,
         AcidKind::CarbonDioxide,
         AlkaliKind::CausticSoda,
         1},
        {"6.0 to 9.0, acid CO2: 6.0 and 6.5",
         true,
         {6.0f, 9.0f, 7.5f},
         1,
         AcidKind::CarbonDioxide,
         AlkaliKind::CausticSoda,
         2},
        {"CO2 without acid control: none",
         true,
         {6.0f, 9.0f, 7.5f},
         2,
         AcidKind::CarbonDioxide,
         AlkaliKind::CausticSoda,
         0},
        {"sulfuric acid: none",
         true,
         {6.0f, 9.0f, 7.5f},
         3,
         AcidKind::Sulfuric,
         AlkaliKind::CausticSoda,
         0},
        {"temperature at pH 8.5, alkali NaHCO3: one",
         false,
         {6.0f, 9.0f, 8.5f},
         2,
         AcidKind::CarbonDioxide,
         AlkaliKind::SodiumBicarbonate,
         1},
        {"temperature at pH 6.5, both, CO2: one",
         false,
         {6.0f, 9.0f, 6.5f},
         3,
         AcidKind::CarbonDioxide,
         AlkaliKind::SodiumBicarbonate,
         1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        // Without clearing the records, a row could find its table current and put no question for
        // that reason alone.
        ClearProfileRecords();
        ProfileRanges.Ph = c.phRange;
        PhControlMode = static_cast<std::int16_t>(c.mode);
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        // Each call adds one answer to the queue, so a row gets exactly as many answers as the
        // boxes it expects.
        for (std::size_t i = 0; i < c.boxes; ++i)
            TestingAnswerMessageBoxes({IDNO});
        EXPECT_TRUE(c.ph ? CalcPhProfile(nullptr) : CalcTempProfile(nullptr));
        EXPECT_EQ(TestingMessageBoxesShown().size(), c.boxes);
        EXPECT_EQ(c.ph ? ComputedFlags.phProfile : ComputedFlags.tempProfile, 1);
    }
}

// Yes to a question ends the run: the table, its flag and the working state stay as they were,
// and the same question is not put again until its inputs change or the main window asks anew.
TEST_F(Profiles, YesEndsTheRunAndLeavesTheFormerProfile) {
    Recalculate();
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    ProfileRanges.Ph = {6.0f, 9.0f, 7.5f};
    // The planted value stands for a former profile, and the cleared flag makes the next call want
    // to compute.
    PhProfile.results[3][0] = -123.0f;
    ComputedFlags.phProfile = 0;
    ProfileKind = 1;
    const LastCarbonateRecord lc = LastCarbonate;
    float working[IonSlot::Count];
    CopyAnalysisValues(working, WorkingAnalysis.values);

    // The first box answered No, the second Yes.
    TestingAnswerMessageBoxes({IDNO, IDYES});
    EXPECT_FALSE(CalcPhProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(PhProfile.results[3][0], -123.0f);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(ProfileKind, 2); // set before anything else
    EXPECT_EQ(LastCarbonate.bicarbonate, lc.bicarbonate);
    EXPECT_EQ(std::memcmp(working, WorkingAnalysis.values, sizeof working), 0);

    // The pages call again at every paint: nothing is asked or computed.
    EXPECT_FALSE(CalcPhProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(PhProfile.results[3][0], -123.0f);

    // Another range asks again; No to both computes.
    ProfileRanges.Ph = {6.2f, 9.0f, 7.5f};
    // From 6.2 to 9.0 the step is about 0.467, giving 6.2, 6.67 and 7.13: again two points below
    // 6.8, which brings the total to four boxes.
    TestingAnswerMessageBoxes({IDNO, IDNO});
    EXPECT_TRUE(CalcPhProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 4u);
    EXPECT_NE(PhProfile.results[3][0], -123.0f);
    EXPECT_EQ(ComputedFlags.phProfile, 1);

    // The temperature profile: Yes leaves ProfileKind as it was; after ForgetDeclinedProfileRuns
    // the question comes again.
    ProfileRanges.Ph = {6.0f, 9.0f, 6.5f};
    // Preset to the pH kind to show the difference: a declined temperature run does not change the
    // kind, while the pH profile above had set it before asking.
    ProfileKind = 2;
    TempProfile.results[0][0] = -7.0f;
    TestingAnswerMessageBoxes({IDYES});
    EXPECT_FALSE(CalcTempProfile(nullptr));
    EXPECT_EQ(ProfileKind, 2);
    EXPECT_EQ(TempProfile.results[0][0], -7.0f);
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    EXPECT_FALSE(CalcTempProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 5u);
    ForgetDeclinedProfileRuns();
    TestingAnswerMessageBoxes({IDNO});
    EXPECT_TRUE(CalcTempProfile(nullptr));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 6u);
    EXPECT_EQ(ProfileKind, 1);
    EXPECT_NE(TempProfile.results[0][0], -7.0f);
}

TEST_F(Profiles, AnEmptySourceWaterIsReportedAndStillComputed) {
    SourceEntered = 1; // an entered water (a profile computes no other), emptied
    std::memset(BaseAnalysis, 0, sizeof BaseAnalysis);
    // This box is a notice answered with OK, not a question, so the run goes on. Sulfuric acid and
    // caustic soda from SetUp add no warnings, which leaves exactly one box.
    TestingAnswerMessageBoxes({IDOK});
    CalcPhProfile(nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNoMakeUpWater);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    // The water is all zeros, so this pH can come only from the profile setting its own point,
    // here the top of the range.
    EXPECT_EQ(PhProfile.waters[6][IonSlot::Ph], 9.5f);
}

TEST_F(Profiles, AnOrthophosphateProductIsMarked) {
    // Any content above 1e-6 %, the models' own rule: a trace of 0.005 % too, which the coupling's
    // rule (above 0.01 %) would not count. The sample product's own orthophosphate taken out of
    // the selection, which the recalculation works from.
    struct Case {
        float percent;
        std::int16_t mark;
    };
    for (const Case c : {Case{5.0f, 1}, Case{0.005f, 1}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.percent);
        ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
        // Each component is zeroed first, so the one value set below decides the mark.
        for (ComponentRecord& r : ProductOne.record.components)
            r.constants[11] = 0.0f;
        ProductOne.record.components[2].constants[11] = c.percent;
        WorkingProduct = ProductOne;
        Recalculate();
        // Preset to 0, so a mark of 1 must come from this run and not from the round before.
        OrthophosphateProductMark = 0;
        CalcTempProfile(nullptr);
        EXPECT_EQ(OrthophosphateProductMark, c.mark);
    }
}

// The function returns a pointer to the table itself, and null for a kind outside the range, so a
// caller must test the result before using it.
TEST(ProfileTables, AKindOutsideOneToThreeSelectsNoTable) {
    EXPECT_EQ(ProfileTableOfKind(1), &TempProfile);
    EXPECT_EQ(ProfileTableOfKind(2), &PhProfile);
    EXPECT_EQ(ProfileTableOfKind(3), &BlendProfile);
    for (int kind : {-1, 0, 4, 100})
        EXPECT_EQ(ProfileTableOfKind(kind), nullptr) << kind;
}

TEST(WorkingBackup, RestoreBringsBackValuesTextsAndResultsButNotTheHead) {
    // The two arrays get different values, i and 100 + i, so a restore that swapped them or filled
    // both from one source would fail.
    for (int i = 0; i < IonSlot::Count; ++i) {
        WorkingAnalysis.values[i] = static_cast<float>(i);
        BaseAnalysis[i] = static_cast<float>(100 + i);
    }
    std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
    std::strcpy(WorkingSampleTexts.line[4], "Comment");
    EngineResults[7] = 7.5f;
    WorkingAnalysis.sampleNumber = 1;
    SaveWorkingAnalysis();
    for (int i = 0; i < IonSlot::Count; ++i)
        WorkingAnalysis.values[i] = BaseAnalysis[i] = -1.0f;
    // The new text is longer than "Comment", so the restore has to bring back the terminator as
    // well; copying seven letters alone would leave the tail of this text behind.
    std::strcpy(WorkingSampleTexts.line[4], "Analysis at pH 7.50");
    EngineResults[7] = 0;
    WorkingAnalysis.sampleNumber = 2;
    RestoreWorkingAnalysis();
    for (int i = 0; i < IonSlot::Count; ++i) {
        EXPECT_EQ(WorkingAnalysis.values[i], static_cast<float>(i));
        EXPECT_EQ(BaseAnalysis[i], static_cast<float>(100 + i));
    }
    EXPECT_STREQ(WorkingSampleTexts.line[4], "Comment");
    EXPECT_EQ(EngineResults[7], 7.5f);
    // The sample number belongs to the head, which the backup leaves alone: the 2 set after saving
    // stays, and the 1 from before does not return.
    EXPECT_EQ(WorkingAnalysis.sampleNumber, 2);
}

} // namespace
