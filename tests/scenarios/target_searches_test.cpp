// The D.I.C. and index searches: the side where they meet a target, how close, the
// feed they take, what they say of a target no feed reaches, the slot each index kind drives, and
// a target beyond pH 14.
#include "target_fixture.h"

#include "engine/water_bounds.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cmath>

namespace {

using TargetSearches = TargetFixture;

TEST_F(TargetSearches, LangelierTargetsAtAndBelowZeroAreMet) {
    for (float target : {0.0f, -0.5f}) {
        SCOPED_TRACE(target);
        TargetSettings.IndexTarget = target;
        TargetSettings.IndexKind = 0;
        ComputedFlags.indexTarget = 0;
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        EXPECT_LT(run.search.trials, 50);
        const float tolerance = 0.001f * std::max(std::fabs(target), 0.1f);
        EXPECT_LE(std::fabs(IndexTargetResult.results[ResultSlot::Langelier] - target),
                  tolerance + 1e-6f);
        EXPECT_LE(std::fabs(IndexTargetResult.results[ResultSlot::Langelier] - target), 5e-4f);
        EXPECT_LT(IndexTargetResult.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
        EXPECT_GT(TargetFeeds.acid[2], 0.0f);
    }
    // A target of 0: the first trial is at the base pH itself.
    TargetSettings.IndexTarget = 0.0f;
    ComputedFlags.indexTarget = 0;
    const SearchedTargetRun atZero = RunAtTargetIndex();
    ASSERT_FALSE(atZero.search.trialPh.empty());
    EXPECT_EQ(atZero.search.trialPh[0], BaseAnalysis[IonSlot::Ph]);
}

TEST_F(TargetSearches, EachIndexKindDrivesItsOwnSlot) {
    struct Case {
        const char* name;
        std::int16_t kind;
        float target;
        int slot;
        bool above; // the side of the base pH where it is met
    };
    // The water's own values at the evaluation temperature: Langelier 0.4 to 1, Ryznar about 6.5,
    // calcite saturation about 2.6.
    const Case cases[] = {
        {"Ryznar above the water's: below", 1, 7.0f, ResultSlot::Ryznar, false},
        {"calcite saturation below the water's: below", 2, 2.0f, ResultSlot::CalciteSat, false},
        {"calcite saturation above the water's: above", 2, 40.0f, ResultSlot::CalciteSat, true},
        {"an unknown kind searches as Langelier", 7, 0.3f, ResultSlot::Langelier, false},
        {"Langelier above the water's: above", 0, 1.2f, ResultSlot::Langelier, true},
        {"Ryznar below the water's: above", 1, 5.5f, ResultSlot::Ryznar, true},
        {"kind 3 searches as Langelier", 3, 1.1f, ResultSlot::Langelier, true},
        {"a negative kind searches as Langelier", -1, 1.1f, ResultSlot::Langelier, true},
    };
    EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
    ASSERT_GT(EngineResults[ResultSlot::CalciteSat], 2.0f);
    ASSERT_LT(EngineResults[ResultSlot::CalciteSat], 40.0f);
    ASSERT_GT(EngineResults[ResultSlot::Ryznar], 5.5f);
    ASSERT_LT(EngineResults[ResultSlot::Ryznar], 7.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetSettings.IndexKind = c.kind;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        EXPECT_EQ(run.search.trialPh[0], BaseAnalysis[IonSlot::Ph]);
        // Met on the side toward the target, by that side's chemical.
        const float ph = IndexTargetResult.water.values[IonSlot::Ph];
        EXPECT_EQ(ph > BaseAnalysis[IonSlot::Ph], c.above);
        EXPECT_EQ(TargetFeeds.alkali[2] > 0, c.above);
        EXPECT_EQ(TargetFeeds.acid[2] > 0, !c.above);
        EXPECT_NEAR(IndexTargetResult.results[c.slot], c.target,
                    0.001f * std::fabs(c.target) + 1e-6f);
    }
}

TEST_F(TargetSearches, ATargetNoWaterReachesIsShownAtTheClosestTrial) {
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = 40.0f;
    TestingAnswerMessageBoxes({IDOK});
    const SearchedTargetRun run = RunAtTargetIndex();
    ASSERT_EQ(run.result, 0);
    const TargetSearchRecord& r = run.search;
    EXPECT_EQ(r.end, SearchEnd::ClosestFound);
    EXPECT_FALSE(r.ShownAsItIs());
    EXPECT_LT(r.computedTrials, IndexSearchTrials);
    // It looked over the whole range, pH 1 to 14, before it gave up.
    EXPECT_EQ(*std::min_element(r.trialPh.begin(), r.trialPh.end()), 1.0f);
    EXPECT_EQ(*std::max_element(r.trialPh.begin(), r.trialPh.end()), 14.0f);
    // The index rises with the pH until the engine finds no saturation pH (the dosing's feed
    // grown beyond any water); the water shown is the trial with the highest index, fed by the
    // alkali.
    EXPECT_GT(r.foundPh, BaseAnalysis[IonSlot::Ph] + 2.0f);
    EXPECT_GT(TargetFeeds.alkali[2], 0.0f);
    EXPECT_LT(IndexTargetResult.results[ResultSlot::Langelier], 40.0f);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, ClosestFoundBox("Target Index", 40.0f, "", r.foundPh,
                                             IndexTargetResult.results[ResultSlot::Langelier]));
    EXPECT_EQ(IndexTargetResult.water.values[IonSlot::Ph], r.foundPh);
    EXPECT_EQ(ComputedFlags.indexTarget, 1);
    // The flag is set and nothing changed: a second call neither searches nor says it again.
    ProductsApplied = 1;
    IndexTargetResult.residenceTime = SystemSpec.ResidenceTime;
    EXPECT_EQ(RunAtTargetIndex().search.end, SearchEnd::NotSearched);
    EXPECT_FALSE(LastTargetRun.computed);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
}

TEST_F(TargetSearches, EvalAtTrialPhLeavesTheCarbonateStateAsItFoundIt) {
    const LastCarbonateRecord carbonate = LastCarbonate;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    EvalAtTrialPh(8.6f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 8.6f);
    EXPECT_GT(EngineResults[ResultSlot::Langelier], 0.0f);
    EXPECT_EQ(LastCarbonate.bicarbonate, carbonate.bicarbonate);
    EXPECT_EQ(LastCarbonate.carbonate, carbonate.carbonate);
    for (int i = ConstSlot::K1Cond; i <= ConstSlot::Alkalinity; ++i)
        EXPECT_EQ(ConstantsBlock[i], constants[i]) << "constant " << i;
    // The same trial again gives the same results.
    const ResultVector first = EngineResults;
    EvalAtTrialPh(8.6f);
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(EngineResults[i], first[i]) << "slot " << i;
}

// The record keeps how each closing between trials ended, each bracketed by trials the search
// made, those that stopped short among them: the golden sections on the Langelier index of a pH
// 9.5 water under caustic soda alone, which rises on to the edge where the caustic passes what a
// litre of water can take, and which run out of their 16 trials closing from the grid's trial
// toward it (the water is shown at the closest found, at the edge), and the edge of the tolerance
// of a soft water's D.I.C. under the acid alone, which meets a water whose D.I.C. does not count
// (the target is met all the same, within its tolerance). The Langelier index of a pH 5 water
// under the acid alone, which runs steeply on to the edge below which it has no value: that edge
// is closed on until the index beside it is known to a part of its shown step, and no closing
// stops short (the golden sections beside it ran out of their trials where the edge was closed
// to 0.25 / 2^10 pH alone).
TEST_F(TargetSearches, TheRecordKeepsHowEachClosingEnded) {
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method;
        std::int16_t control; // as Control() sets it
        bool dic;
        float target;
        SearchEnd end;
        bool stopsShort;
        TargetClosing::Kind shortKind; // the closing that stops short
        SearchEnd shortEnd;
    };
    const Case cases[] = {
        {"pH 9.5 water, Langelier",
         {9.5f, 210.0f, 80.0f, 20.0f, 100.0f, 0.0f, 100.0f, 80.0f, 0.0f, 60.0f},
         0,
         2,
         false,
         9.74f,
         SearchEnd::ClosestFound,
         true,
         TargetClosing::NearestValue,
         SearchEnd::StepLimit},
        {"soft water, D.I.C.",
         {6.0f, 6.0f, 8.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f},
         0,
         1,
         true,
         11.7556f,
         SearchEnd::Converged,
         true,
         TargetClosing::ToleranceEdge,
         SearchEnd::NotANumber},
        {"pH 5 water, Langelier",
         {5.0f, 8.0f, 12.0f, 3.0f, 8.0f, 1.0f, 12.0f, 15.0f, 8.0f, 12.0f},
         3,
         1,
         false,
         -5.2f,
         SearchEnd::ClosestFound,
         false,
         TargetClosing::NearestValue,
         SearchEnd::Converged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        if (c.end != SearchEnd::Converged)
            TestingAnswerMessageBoxes({IDOK}); // the closest found
        float v[IonSlot::Count];
        FillMajorIons(v, c.water);
        EnterAndRecalculate(v);
        PhPredictionMethod = c.method;
        ProfileRanges.Temperature.Evaluation = c.water.temperature;
        Control(c.control);
        if (c.dic) {
            TargetSettings.DicTarget = c.target;
            ComputedFlags.dicTarget = 0;
        } else {
            TargetSettings.IndexTarget = c.target;
            TargetSettings.IndexKind = 0;
            ComputedFlags.indexTarget = 0;
        }
        const SearchedTargetRun run = c.dic ? RunAtTargetDic() : RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        const TargetSearchRecord& r = run.search;
        EXPECT_EQ(r.end, c.end);
        const float shown = c.dic ? DicTargetResult.results[ResultSlot::Dic]
                                  : IndexTargetResult.results[ResultSlot::Langelier];
        if (c.end == SearchEnd::Converged) {
            EXPECT_LE(std::fabs(shown - c.target), 0.001f * c.target);
        }
        ASSERT_FALSE(r.closings.empty());
        int trials = 0;
        int stoppedShort = 0;
        for (const TargetClosing& closing : r.closings) {
            trials += closing.trials;
            if (closing.end == SearchEnd::Converged)
                continue;
            ++stoppedShort;
            EXPECT_EQ(closing.what, c.shortKind);
            EXPECT_EQ(closing.end, c.shortEnd);
            if (closing.end == SearchEnd::StepLimit) {
                // Its cap: the trials a closing of the nearest value may make, all within its
                // bracket, which holds the pH shown.
                EXPECT_EQ(closing.trials, 16);
                EXPECT_LE((r.foundPh - closing.from) * (r.foundPh - closing.to), 0.0f);
            }
        }
        if (c.stopsShort) {
            EXPECT_GE(stoppedShort, 1);
        } else {
            EXPECT_EQ(stoppedShort, 0);
        }
        EXPECT_LE(trials, r.trials);
    }
}

// A pH 8 water under caustic soda alone on the Default Curve at its own 12 C: its D.I.C. and
// calcite saturation rise ever more steeply with the pH (the D.I.C. by some 47,000 mg/L per pH
// near pH 12.2) up to the edge, just above pH 12.22, where the caustic passes 200 g/L and the
// water is none. A target above every water is shown at the closest found, right at that edge:
// the edge is closed on as an edge where the value ends, until the value beside it is known to a
// part of the step in which the page shows it, so that no water below it, as the one at pH 12.22,
// comes closer by a shown step (left to the golden sections between the grid's trials, which ran
// out of their trials 0.00005 pH short of it, the D.I.C. was 2.1 mg/L below that water's).
TEST_F(TargetSearches, AClosestFoundAtTheEdgeOfTheWatersIsClosedToAShownStep) {
    struct Case {
        const char* name;
        bool dic;
        float target;
        int slot;
    };
    const Case cases[] = {
        {"D.I.C.", true, 35966.0f, ResultSlot::Dic},
        {"calcite saturation", false, 425.8f, ResultSlot::CalciteSat},
    };
    const MajorIons ph8Water{8.0f, 160, 75, 18, 40, 4, 50, 60, 15, 12};
    Enter(ph8Water, 0, 2);
    // The water at pH 12.22: fed less than a litre of water can take.
    EvalAtTrialPh(12.22f);
    ASSERT_LE(AlkaliFeed, MostFeedMgL);
    const ResultVector below = EngineResults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        if (c.dic) {
            TargetSettings.DicTarget = c.target;
            ComputedFlags.dicTarget = 0;
        } else {
            TargetSettings.IndexTarget = c.target;
            TargetSettings.IndexKind = 2;
            ComputedFlags.indexTarget = 0;
        }
        const SearchedTargetRun run = c.dic ? RunAtTargetDic() : RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::ClosestFound);
        const float shown = (c.dic ? DicTargetResult : IndexTargetResult).results[c.slot];
        ASSERT_GT(below[c.slot], 0.0f);
        ASSERT_LT(below[c.slot], c.target);
        // The step the page shows it in: a D.I.C. in its seven-character cell, an index with two
        // decimals.
        const float step = c.dic ? CellStep7(shown) : 0.01f;
        EXPECT_GE(shown, below[c.slot] - step);
        EXPECT_LT(shown, c.target);
        bool edgeClosed = false;
        for (const TargetClosing& closing : run.search.closings)
            edgeClosed = edgeClosed || (closing.what == TargetClosing::ValueEdge &&
                                        closing.end == SearchEnd::Converged);
        EXPECT_TRUE(edgeClosed);
    }
}

// A brine of 635 g/L at 50 C under sulfuric acid and caustic soda: its acid-fed waters keep the
// carbon of the water fed nothing, on a plateau of the D.I.C. that ends near pH 3.566, past which
// the D.I.C. falls steeply (by some 45 mg/L per pH); the feed falls as the pH rises. A target on
// the plateau is met at the least feed where the plateau ends, not where the line through a
// plateau water and a water past the end puts the edge of the tolerance (pH 3.545 with 99.62
// mg/L, and pH 3.495 with 101.12 mg/L, where the water at pH 3.56 meets it with less): each case
// under its prediction method and carbon conservation mode, the target a plateau water's D.I.C.
TEST_F(TargetSearches, AToleranceEdgeAtTheEndOfAPlateauIsNotTakenFromTheLineAcrossIt) {
    struct Case {
        const char* name;
        std::int16_t method, mode;
        float target;
    };
    const Case cases[] = {
        {"Default Curve, mode 2", 0, 2, 11.861413f},
        {"Translate Source pH, mode 3", 3, 3, 12.059453f},
    };
    const MajorIons brine{7.0f, 100, 1000, 0, 250000, 0, 385000, 2000, 0, 25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings.carbonConservationMode = c.mode;
        Enter(brine, c.method, 3);
        ProfileRanges.Temperature.Evaluation = 50.0f;
        const float tolerance = 0.001f * c.target;
        // The water at pH 3.56, on the plateau, meets the target.
        EvalAtTrialPh(3.56f);
        ASSERT_LE(std::fabs(EngineResults[ResultSlot::Dic] - c.target), tolerance);
        const float plateauFeed = AcidFeed;
        ASSERT_GT(plateauFeed, 0.0f);
        TestingResetDialogDriver();
        TargetSettings.DicTarget = c.target;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        EXPECT_LE(std::fabs(DicTargetResult.results[ResultSlot::Dic] - c.target), tolerance);
        EXPECT_EQ(TargetFeeds.alkali[1], 0.0f);
        EXPECT_LE(TargetFeeds.acid[1], plateauFeed + 0.01f);
    }
}

} // namespace

namespace {

// A soft CO2-rich water at pH 6 and 12 C (D.I.C. about 26.6 mg/L as C), pH control by 98%
// sulfuric acid and caustic soda, prediction by the water's translated relation; the targets at
// its own temperature.
class SoftWaterTargets : public TargetFixture {
protected:
    void SetUp() override {
        TargetFixture::SetUp();
        float v[IonSlot::Count];
        FillMajorIons(v, kSoftWellWater);
        EnterAndRecalculate(v);
        TranslatedPhRelation(PhAlkRelation, 6.0f, BaseAnalysis[IonSlot::TotalAlkalinity]);
        PhPredictionMethod = 3;
        ProfileRanges.Temperature.Evaluation = 12.0f;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ownDic_ = OwnValue(ResultSlot::Dic);
    }
    void TearDown() override {
        PhPredictionMethod = 0;
        TargetFixture::TearDown();
    }
    static float OwnValue(int slot) {
        EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
        return EngineResults[slot];
    }
    // The D.I.C. target under a control: the search's end, the pH and feed found, the box.
    struct Outcome {
        int result;
        SearchEnd end;
        bool shownAsItIs;
        float ph, dic, acid, alkali;
        std::vector<std::string> boxes;
    };
    static Outcome DicTarget(float target, std::int16_t mode, bool box = false) {
        TestingResetDialogDriver();
        PhControlMode = mode;
        TargetSettings.DicTarget = target;
        ComputedFlags.dicTarget = 0;
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        Outcome o{};
        const SearchedTargetRun run = RunAtTargetDic();
        o.result = run.result;
        o.end = run.search.end;
        o.shownAsItIs = run.search.ShownAsItIs();
        o.ph = DicTargetResult.water.values[IonSlot::Ph];
        o.dic = DicTargetResult.results[ResultSlot::Dic];
        o.acid = TargetFeeds.acid[1];
        o.alkali = TargetFeeds.alkali[1];
        for (const auto& box : TestingMessageBoxesShown())
            o.boxes.push_back(box.text);
        for (float ph : run.search.trialPh)
            EXPECT_GE(ph, 1.0f) << "a trial at a pH read as no pH";
        return o;
    }
    float ownDic_ = 0;
};

// Targets from 8 to 40 mg/L under each control. An acid brings no carbon, and below pH 6 the
// water keeps its own: the acid takes the water neither above its D.I.C. nor, closed to the air
// where the pH-alkalinity relation would give it carbon, below it. A target above the water's is
// met by the caustic alone, on the pH 6.25 to 6.9 side, and under the acid alone the box says
// why, side by side, and shows the water as it is. No target below the water's is met. The acid's
// water holds its own carbon, to a part in a thousand; the caustic's dips to 26.51 mg/L near pH
// 6.07, between the pH where the control turns and the first trial of the search's grid, 0.08
// below the water's. Neither is a gain on a target 13 mg/L or more below it (not 1 % of the way):
// the water is shown as it is. The caustic's dip is on the targets 20 and 26 (1.2 % and 14 % of
// the way): shown there, at the least caustic as close within a shown step (it was shown as it
// is when the search did not look between that pH and the grid).
TEST_F(SoftWaterTargets, TheDicTargetIsMetByTheAlkaliAloneOrSaidUnreachable) {
    ASSERT_NEAR(ownDic_, 26.6f, 0.5f);
    const float own = BaseAnalysis[IonSlot::Ph];
    for (float target : {8.0f, 13.3f, 20.0f, 26.0f}) {
        SCOPED_TRACE(target);
        for (const std::int16_t mode : {1, 2, 3}) {
            SCOPED_TRACE(mode);
            const Outcome o = DicTarget(target, mode, true);
            EXPECT_EQ(o.result, 0);
            EXPECT_NE(o.end, SearchEnd::Converged);
            EXPECT_LE(o.dic, ownDic_);
            ASSERT_EQ(o.boxes.size(), 1u);
            if (mode != 1 && target > 15.0f) {
                EXPECT_EQ(o.end, SearchEnd::ClosestFound);
                EXPECT_NEAR(o.ph, 6.05f, 0.01f);
                EXPECT_NEAR(o.dic, 26.52f, 0.01f);
                EXPECT_NEAR(o.alkali, 1.99f, 0.05f);
                EXPECT_EQ(o.acid, 0.0f);
                EXPECT_EQ(o.boxes[0],
                          ClosestFoundBox("Target D.I.C.", target, " mg/L", o.ph, o.dic));
                continue;
            }
            EXPECT_GE(o.dic, 0.998f * ownDic_);
            EXPECT_EQ(o.alkali, 0.0f);
            if (target < 25.0f) {
                EXPECT_TRUE(o.shownAsItIs);
                EXPECT_EQ(o.ph, own);
                EXPECT_EQ(o.acid, 0.0f);
            }
            if (mode == 2) {
                EXPECT_EQ(o.end, SearchEnd::NoRoot);
                char expected[600];
                std::snprintf(expected, sizeof expected,
                              "The Target D.I.C. %.2f mg/L cannot be reached with the selected pH "
                              "control (below pH 6.00, the pH the pH prediction curve predicts for "
                              "the source water, it would need an acid, which it does not feed; "
                              "above pH 6.00 its alkali takes the water no meaningfully closer to "
                              "it). Nothing is fed, and the source water is shown at its own pH, "
                              "6.00, where it is %.2f mg/L.",
                              static_cast<double>(target), static_cast<double>(ownDic_));
                EXPECT_EQ(o.boxes[0], expected);
            }
        }
    }
    for (float target : {27.0f, 30.0f, 40.0f}) {
        SCOPED_TRACE(target);
        const Outcome acid = DicTarget(target, 1, true);
        const Outcome alkali = DicTarget(target, 2);
        const Outcome both = DicTarget(target, 3);
        EXPECT_EQ(acid.end, SearchEnd::NoRoot);
        EXPECT_TRUE(acid.shownAsItIs);
        EXPECT_EQ(acid.ph, own);
        EXPECT_EQ(acid.acid, 0.0f);
        EXPECT_NEAR(acid.dic, ownDic_, 1e-4f * ownDic_);
        ASSERT_EQ(acid.boxes.size(), 1u);
        char expected[600];
        std::snprintf(expected, sizeof expected,
                      "The Target D.I.C. %.2f mg/L cannot be reached with the selected pH control "
                      "(below pH 6.00, the pH the pH prediction curve predicts for the source "
                      "water, its acid takes the water no meaningfully closer to it, an acid "
                      "bringing no carbon: it keeps the unfed water's where the curve would give "
                      "it more; above pH 6.00 it would need an alkali, which it does not feed). "
                      "Nothing is fed, and the source water is shown at its own pH, 6.00, where "
                      "it is %.2f mg/L.",
                      static_cast<double>(target), static_cast<double>(ownDic_));
        EXPECT_EQ(acid.boxes[0], expected);
        for (const Outcome* o : {&alkali, &both}) {
            EXPECT_EQ(o->end, SearchEnd::Converged);
            EXPECT_NEAR(o->dic, target, 0.005f * target);
            EXPECT_TRUE(o->boxes.empty());
            EXPECT_GT(o->ph, own);
            EXPECT_GT(o->alkali, 0.0f);
            EXPECT_EQ(o->acid, 0.0f);
        }
        EXPECT_EQ(both.ph, alkali.ph);
        EXPECT_EQ(both.alkali, alkali.alkali);
    }
}

// An index target the control cannot feed toward is not met by the water at the target's pH with
// nothing fed: the box says which chemical it would need, and the water is shown as it is. An
// index that is the engine's mark of a saturation pH not computed (Langelier -14, Ryznar 14) is
// never met; the same value computed is.
TEST_F(SoftWaterTargets, AnIndexTargetIsMetOnlyByAWaterFedToIt) {
    const float own = BaseAnalysis[IonSlot::Ph];
    const float ownLangelier = OwnValue(ResultSlot::Langelier);
    ASSERT_LT(ownLangelier, -1.0f);
    struct Case {
        const char* name;
        std::int16_t mode, kind;
        float target;
        const char* why;
    };
    const Case cases[] = {
        {"Langelier 0, acid only", 1, 0, 0.0f,
         "above pH 6.00 it would need an alkali, which it does not feed"},
        {"Langelier 1, acid only", 1, 0, 1.0f,
         "above pH 6.00 it would need an alkali, which it does not feed"},
        {"Ryznar 8, acid only", 1, 1, 8.0f,
         "above pH 6.00 it would need an alkali, which it does not feed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        PhControlMode = c.mode;
        TargetSettings.IndexKind = c.kind;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
        EXPECT_TRUE(run.search.ShownAsItIs());
        EXPECT_EQ(IndexTargetResult.water.values[IonSlot::Ph], own);
        EXPECT_EQ(TargetFeeds.acid[2] + TargetFeeds.alkali[2], 0.0f);
        const auto& boxes = TestingMessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].text.rfind("The Target Index ", 0), 0u) << boxes[0].text;
    }
    // Below the water's index with the alkali only: refused, as ever, for want of an acid.
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    PhControlMode = 2;
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = ownLangelier - 0.5f;
    ComputedFlags.indexTarget = 0;
    const SearchedTargetRun refused = RunAtTargetIndex();
    EXPECT_EQ(refused.result, -1);
    EXPECT_EQ(refused.search.end, SearchEnd::Refused);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(
                  "I'm sorry.  Alkalinity reduction is required to achieve your Target Index", 0),
              0u);
    // With the acid the water keeps its carbon, and below about pH 5.2, where its alkalinity
    // turns to mineral acidity, the engine finds no saturation pH and marks the Langelier index
    // -14 and the Ryznar index 14, which are no values. Langelier -14 is met by no water (the
    // computed indices stay above -5): the closest computed one is shown. Ryznar 14 is met where
    // it is computed, near pH 5.32 (14.10 at pH 5.3, 13.63 at 5.4).
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    PhControlMode = 1;
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = -14.0f;
    ComputedFlags.indexTarget = 0;
    const SearchedTargetRun closest = RunAtTargetIndex();
    ASSERT_EQ(closest.result, 0);
    EXPECT_EQ(closest.search.end, SearchEnd::ClosestFound);
    EXPECT_FALSE(closest.search.ShownAsItIs());
    EXPECT_GT(IndexTargetResult.results[ResultSlot::Langelier], -5.0f);
    EXPECT_LT(IndexTargetResult.results[ResultSlot::Langelier], -4.4f);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);

    TestingResetDialogDriver();
    TargetSettings.IndexKind = 1;
    TargetSettings.IndexTarget = 14.0f;
    ComputedFlags.indexTarget = 0;
    const SearchedTargetRun met = RunAtTargetIndex();
    ASSERT_EQ(met.result, 0);
    EXPECT_EQ(met.search.end, SearchEnd::Converged);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_NEAR(IndexTargetResult.results[ResultSlot::Ryznar], 14.0f, 0.014f);
    EXPECT_GT(IndexTargetResult.results[ResultSlot::Langelier], -5.0f); // computed there
    EXPECT_NEAR(IndexTargetResult.water.values[IonSlot::Ph], 5.32f, 0.02f);
    EXPECT_GT(TargetFeeds.acid[2], 0.0f);
}

// A searched target and the pH target at the pH it found are one water, value for value and
// feed for feed, in the carbon conservation mode of the user's choice.
TEST_F(SoftWaterTargets, ASearchedTargetIsThePhTargetAtItsPhInEveryMode) {
    for (std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE(mode);
        UnitSettings.carbonConservationMode = mode;
        const Outcome o = DicTarget(30.0f, 3);
        ASSERT_EQ(o.end, SearchEnd::Converged);
        EXPECT_NEAR(o.dic, 30.0f, 0.0011f * 30.0f); // the water shown is the one that met it
        EXPECT_EQ(UnitSettings.carbonConservationMode, mode);
        ExpectThePhTargetAt(o.ph, o.acid, o.alkali, DicTargetResult);
    }
    // The modes give other waters at that pH: the test above compares like with like.
    UnitSettings.carbonConservationMode = 0;
    const Outcome zero = DicTarget(30.0f, 3);
    UnitSettings.carbonConservationMode = 1;
    TargetSettings.TargetPh = zero.ph;
    ComputedFlags.phTarget = 0;
    ASSERT_EQ(CalcAtTargetPh(), 0);
    EXPECT_NE(PhTargetResult.results[ResultSlot::MAlkalinity],
              DicTargetResult.results[ResultSlot::MAlkalinity]);
}

// A water without carbonate is searched from the pH the prediction curve gives for the alkalinity
// that carries the target's carbon, as if the alkali had brought it (sodium bicarbonate): a D.I.C.
// its dosing reaches is met there; one it does not is shown at the closest trial, which the
// control fed, and said; without an alkali that brings carbon it is refused. The base water's
// carbonate is given back each time.
TEST_F(TargetSearches, AWaterWithoutCarbonateIsSearchedFromTheAlkalinityItsAlkaliBrings) {
    float v[IonSlot::Count];
    CoolingWater(v);
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 0.0f;
    EnterAndRecalculate(v);
    ASSERT_LT(LastCarbonate.bicarbonate, 1e-5f);
    PhControlMode = 3;
    UnitSettings.alkaliChoice = AlkaliKind::SodiumBicarbonate;
    const float alkalinity = 50.1f * 3.0f / 12.01115f;
    float startPh = BaseAnalysis[IonSlot::Ph];
    ASSERT_EQ(CycledWaterPh(&startPh, alkalinity), 0);
    TargetSettings.DicTarget = 3.0f;
    const SearchedTargetRun met = RunAtTargetDic();
    ASSERT_EQ(met.result, 0);
    EXPECT_EQ(met.search.trialPh[0], startPh);
    EXPECT_EQ(met.search.end, SearchEnd::Converged);
    EXPECT_NEAR(DicTargetResult.results[ResultSlot::Dic], 3.0f, 0.003f);
    EXPECT_GT(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
    EXPECT_LT(LastCarbonate.bicarbonate, 1e-5f);

    TargetSettings.DicTarget = 20.0f;
    ComputedFlags.dicTarget = 0;
    TestingAnswerMessageBoxes({IDOK});
    const SearchedTargetRun closest = RunAtTargetDic();
    ASSERT_EQ(closest.result, 0);
    EXPECT_EQ(closest.search.end, SearchEnd::ClosestFound);
    EXPECT_FALSE(closest.search.ShownAsItIs());
    EXPECT_GT(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              ClosestFoundBox("Target D.I.C.", 20.0f, " mg/L",
                              DicTargetResult.water.values[IonSlot::Ph],
                              DicTargetResult.results[ResultSlot::Dic]));
    EXPECT_LT(LastCarbonate.bicarbonate, 1e-5f);

    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    ComputedFlags.dicTarget = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    const SearchedTargetRun refused = RunAtTargetDic();
    EXPECT_EQ(refused.result, -1);
    EXPECT_EQ(refused.search.end, SearchEnd::Refused);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(
                  "I'm sorry.  Carbon addition is required to achieve your Target D.I.C.", 0),
              0u);
}

// Each acid lowers the Langelier index and each alkali raises it to the target with its own
// chemical: the feed on its side only, and the ion that chemical brings (sulfate, chloride,
// nitrate, calcium, sodium or potassium; none for carbon dioxide and limestone) grown in the
// treated water while the others stay as they were.
TEST_F(TargetSearches, EachAcidAndAlkaliReachesTheIndexWithItsOwnChemical) {
    struct Case {
        const char* name;
        int mode;
        int acid, alkali;
        float target;
        int ion; // the analysis slot that grows; -1: none
    };
    const Case cases[] = {
        {"98% sulfuric acid", 1, AcidKind::Sulfuric, -1, 0.3f, IonSlot::Sulfate},
        {"35% hydrochloric acid", 1, AcidKind::Hydrochloric, -1, 0.3f, IonSlot::Chloride},
        {"carbon dioxide", 1, AcidKind::CarbonDioxide, -1, 0.3f, -1},
        {"53% nitric acid", 1, AcidKind::Nitric, -1, 0.3f, IonSlot::Nitrate},
        {"lime", 2, -1, AlkaliKind::Lime, 1.1f, IonSlot::Calcium},
        {"soda ash", 2, -1, AlkaliKind::SodaAsh, 1.1f, IonSlot::Sodium},
        {"sodium bicarbonate", 2, -1, AlkaliKind::SodiumBicarbonate, 1.1f, IonSlot::Sodium},
        {"caustic soda", 2, -1, AlkaliKind::CausticSoda, 1.1f, IonSlot::Sodium},
        {"caustic potash", 2, -1, AlkaliKind::CausticPotash, 1.1f, IonSlot::Potassium},
        {"limestone (its dose adds no ion)", 2, -1, AlkaliKind::Limestone, 1.1f, -1},
    };
    // The water's own index at the evaluation temperature lies between the two targets.
    EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
    ASSERT_GT(EngineResults[ResultSlot::Langelier], 0.4f);
    ASSERT_LT(EngineResults[ResultSlot::Langelier], 1.0f);
    const int ions[] = {IonSlot::Sulfate, IonSlot::Chloride, IonSlot::Nitrate,
                        IonSlot::Calcium, IonSlot::Sodium,   IonSlot::Potassium};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        PhControlMode = static_cast<std::int16_t>(c.mode);
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        const TargetResultRecord& r = IndexTargetResult;
        EXPECT_NEAR(r.results[ResultSlot::Langelier], c.target, 0.001f * c.target + 1e-6f);
        if (c.mode == 1) {
            EXPECT_LT(r.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
            EXPECT_GT(TargetFeeds.acid[2], 0.0f);
            EXPECT_EQ(TargetFeeds.alkali[2], 0.0f);
        } else {
            EXPECT_GT(r.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
            EXPECT_GT(TargetFeeds.alkali[2], 0.0f);
            EXPECT_EQ(TargetFeeds.acid[2], 0.0f);
        }
        for (int ion : ions) {
            const float before = BaseAnalysis[ion], after = r.water.values[ion];
            if (ion == c.ion)
                EXPECT_GT(after, before + 0.5f) << "slot " << ion;
            else
                EXPECT_NEAR(after, before, 1e-3f * before + 1e-4f) << "slot " << ion;
        }
    }
}

} // namespace
