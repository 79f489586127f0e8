// The index target's refusals for every index kind: no calcium alkali for a water without calcium,
// no carbon alkali for a water without carbonate (both before any trial), and no acid when no
// water the alkali feeds reaches the chosen index, which lies below them all. The acid question is
// decided on the chosen index and the way it moves with the pH: each target below lies where
// another index would answer the other way. A refusal leaves the target's record (what its pages
// show) as it was.
#include "target_fixture.h"

#include "state/app_state.h"

#include <algorithm>
#include <cstring>

namespace {

using TargetIndexRefusals = TargetFixture;

const char* const kNoCalcium =
    "I'm sorry.  Calcium addition is required to achieve your Target Index, and no Ca alkali "
    "source has been selected.  You must select Lime for pH control in the SELECT PARAMETERS "
    "module.";
const char* const kNoCarbon =
    "I'm sorry.  Carbon addition is required to achieve your Target Index, and no CO3 or HCO3 "
    "alkali source has been selected.  You must select NaHCO3, Na2CO3 or Lime for pH control in "
    "the SELECT PARAMETERS module.";
const char* const kNoAcid =
    "I'm sorry.  Alkalinity reduction is required to achieve your Target Index, and no acid has "
    "been selected.  You must select an acid for pH control in the SELECT PARAMETERS module.";

enum class Water { Cooling, WithoutCalcium, WithoutCarbonate };

struct Case {
    const char* name;
    Water water;
    int alkali;        // pH control by this alkali only (mode 2)
    std::int16_t kind; // TargetSettings.IndexKind
    float target;
    const char* refusal; // nullptr: searched and met
};

// The cooling water at the 35 C evaluation temperature and its own pH 7.8: Langelier 0.51,
// Ryznar 6.79, calcite saturation 2.65. Above the water's index a rising index (Langelier,
// calcite saturation, any other kind) needs a higher pH, the Ryznar index a lower one.
const Case kCases[] = {
    // Without calcium and without lime every kind is refused, even a target it would reach by
    // raising the pH; soda ash brings carbon but no calcium.
    {"Langelier, no calcium", Water::WithoutCalcium, AlkaliKind::SodaAsh, 0, 1.2f, kNoCalcium},
    {"Ryznar, no calcium", Water::WithoutCalcium, AlkaliKind::SodaAsh, 1, 6.0f, kNoCalcium},
    {"calcite, no calcium", Water::WithoutCalcium, AlkaliKind::SodaAsh, 2, 8.0f, kNoCalcium},
    {"kind 7, no calcium", Water::WithoutCalcium, AlkaliKind::SodaAsh, 7, 1.2f, kNoCalcium},
    // Without carbonate, caustic soda brings no carbon: refused for every kind.
    {"Langelier, no carbon", Water::WithoutCarbonate, AlkaliKind::CausticSoda, 0, 1.2f, kNoCarbon},
    {"Ryznar, no carbon", Water::WithoutCarbonate, AlkaliKind::CausticSoda, 1, 6.0f, kNoCarbon},
    {"calcite, no carbon", Water::WithoutCarbonate, AlkaliKind::CausticSoda, 2, 8.0f, kNoCarbon},
    {"kind 7, no carbon", Water::WithoutCarbonate, AlkaliKind::CausticSoda, 7, 1.2f, kNoCarbon},
    // No acid. Langelier 0.3: below the water's 0.51, so a lower pH; as a Ryznar target it would
    // call for a higher pH (0.3 < 6.79).
    {"Langelier below", Water::Cooling, AlkaliKind::Lime, 0, 0.3f, kNoAcid},
    // Langelier 1.2 is reached by lime; as a calcite saturation it lies below the water's 2.65.
    {"Langelier above", Water::Cooling, AlkaliKind::Lime, 0, 1.2f, nullptr},
    // Ryznar 7.0 above the water's 6.79 needs a lower pH; as a Langelier or calcite target (both
    // below 7.0) it would be reached by raising the pH.
    {"Ryznar above", Water::Cooling, AlkaliKind::Lime, 1, 7.0f, kNoAcid},
    // Ryznar 6.0 below the water's is reached by lime; read as a rising index it would be refused.
    {"Ryznar below", Water::Cooling, AlkaliKind::Lime, 1, 6.0f, nullptr},
    // Calcite saturation 2.0 below the water's 2.65 needs a lower pH; as a Langelier target (above
    // 0.51) or a Ryznar one (below 6.79) it would call for a higher pH.
    {"calcite below", Water::Cooling, AlkaliKind::Lime, 2, 2.0f, kNoAcid},
    // Calcite saturation 8.0 is reached by lime; as a Ryznar target (above 6.79) it needs acid.
    {"calcite above", Water::Cooling, AlkaliKind::Lime, 2, 8.0f, nullptr},
    // Any other kind is a Langelier target.
    {"kind 7 below", Water::Cooling, AlkaliKind::Lime, 7, 0.3f, kNoAcid},
    {"kind -1 below", Water::Cooling, AlkaliKind::Lime, -1, 0.3f, kNoAcid},
    {"kind 7 above", Water::Cooling, AlkaliKind::Lime, 7, 1.2f, nullptr},
};

TEST_F(TargetIndexRefusals, EachRefusalForEveryIndexKindIsDecidedOnTheChosenIndex) {
    // The water's own indices, between which the targets above were chosen.
    EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
    ASSERT_NEAR(EngineResults[ResultSlot::Langelier], 0.51f, 0.05f);
    ASSERT_NEAR(EngineResults[ResultSlot::Ryznar], 6.79f, 0.05f);
    ASSERT_NEAR(EngineResults[ResultSlot::CalciteSat], 2.65f, 0.05f);

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        float v[IonSlot::Count];
        CoolingWater(v);
        if (c.water == Water::WithoutCalcium)
            v[IonSlot::Calcium] = 0.0f;
        if (c.water == Water::WithoutCarbonate)
            v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 0.0f;
        ClearProfileRecords();
        ProfileRanges.Temperature.Evaluation = 35.0f;
        UnitSettings.carbonConservationMode = 0;
        EnterAndRecalculate(v);
        PhControlMode = 2;
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.IndexKind = c.kind;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        if (c.refusal != nullptr)
            TestingAnswerMessageBoxes({IDOK});

        // What a refusal must leave as it found it: the record the target's pages show.
        const TargetResultRecord before = IndexTargetResult;
        const SearchedTargetRun run = RunAtTargetIndex();
        const int result = run.result;
        const TargetSearchRecord& search = run.search;
        const auto& boxes = TestingMessageBoxesShown();
        if (c.refusal != nullptr) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(search.end, SearchEnd::Refused);
            if (c.refusal == kNoAcid) {
                // Refused once the alkali's waters, up to pH 14, came no closer.
                ASSERT_FALSE(search.trialPh.empty());
                EXPECT_EQ(*std::max_element(search.trialPh.begin(), search.trialPh.end()), 14.0f);
            } else {
                EXPECT_EQ(search.trials, 0);
            }
            EXPECT_EQ(std::memcmp(&IndexTargetResult, &before, sizeof before), 0)
                << "the refused target's record changed";
            EXPECT_EQ(boxes.size(), 1u);
            if (!boxes.empty()) {
                EXPECT_EQ(boxes[0].text, c.refusal);
                EXPECT_EQ(boxes[0].caption, "WARNING");
                EXPECT_EQ(boxes[0].owner, MainWindow);
            }
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(search.end, SearchEnd::Converged);
            EXPECT_GT(search.trials, 0);
            const int slot = c.kind == 1   ? ResultSlot::Ryznar
                             : c.kind == 2 ? ResultSlot::CalciteSat
                                           : ResultSlot::Langelier;
            EXPECT_NEAR(IndexTargetResult.results[slot], c.target, 0.001f * c.target);
        }
        TestingResetDialogDriver(); // here, so that an answer left unused fails this case
    }
}

} // namespace

namespace {

// The head of a water as the form stores it: report date, sample date and sample time.
struct Head {
    std::int32_t reportDate;
    std::int32_t sampleDate;
    std::int16_t sampleTime;
};
Head HeadOf(const WaterAnalysis& w) {
    return {w.reportDate, w.sampleDate, w.sampleTime};
}
bool operator==(const Head& a, const Head& b) {
    return a.reportDate == b.reportDate && a.sampleDate == b.sampleDate &&
           a.sampleTime == b.sampleTime;
}
std::ostream& operator<<(std::ostream& out, const Head& h) {
    return out << h.reportDate << " " << h.sampleDate << " " << h.sampleTime;
}

// A target met keeps the head of the water it was computed for (its pages show it). A later water
// with another report date, sample date and time whose target is refused leaves that record whole,
// its head too: the pages go on showing the target computed before under its own head, not under
// the new water's dates.
TEST_F(TargetIndexRefusals, ARefusalKeepsTheHeadOfTheTargetComputedBefore) {
    const Head first{1240315, 1240314, 930};
    const Head second{1250601, 1250531, 1415};
    // The source water entered with a head, as the form leaves its working and stored records.
    auto enterWithHead = [](const AnalysisValues& v, const Head& head) {
        StoredWaters[WaterSlot::Source].analysis.reportDate = head.reportDate;
        StoredWaters[WaterSlot::Source].analysis.sampleDate = head.sampleDate;
        StoredWaters[WaterSlot::Source].analysis.sampleTime = head.sampleTime;
        EnterAndRecalculate(v);
        WorkingAnalysis.reportDate = head.reportDate;
        WorkingAnalysis.sampleDate = head.sampleDate;
        WorkingAnalysis.sampleTime = head.sampleTime;
    };
    struct Target {
        const char* name;
        TargetResultRecord* record;
        SearchedTargetRun (*run)();
        void (*met)();                // settings of a target the cooling water meets
        void (*refused)();            // and of one the refused water cannot reach
        bool refusedWithoutCarbonate; // the refused water is the cooling water without alkalinity
    };
    const Target targets[] = {
        {"index target", &IndexTargetResult, RunAtTargetIndex,
         [] {
             PhControlMode = 2; // lime only: Langelier 1.2 above the water's 0.51
             UnitSettings.alkaliChoice = AlkaliKind::Lime;
             TargetSettings.IndexKind = 0;
             TargetSettings.IndexTarget = 1.2f;
         },
         [] { TargetSettings.IndexTarget = 0.3f; }, // below it: no acid to reach it
         false},
        {"D.I.C. target", &DicTargetResult, RunAtTargetDic,
         [] {
             PhControlMode = 1; // acid only: a D.I.C. below the water's
             TargetSettings.DicTarget = 30.0f;
         },
         [] {
             PhControlMode = 2; // caustic soda brings no carbon to a water without any
             UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
         },
         true},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        float v[IonSlot::Count];
        CoolingWater(v);
        enterWithHead(v, first);
        t.met();
        ASSERT_EQ(t.run().result, 0);
        ASSERT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(HeadOf(t.record->water), first);

        if (t.refusedWithoutCarbonate)
            v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 0.0f;
        enterWithHead(v, second);
        t.refused();
        const TargetResultRecord before = *t.record;
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(t.run().result, -1);
        EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(HeadOf(t.record->water), first);
        EXPECT_EQ(std::memcmp(t.record, &before, sizeof before), 0)
            << "the refused target's record changed";
        TestingResetDialogDriver();
    }
}

} // namespace
