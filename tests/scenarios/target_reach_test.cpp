// The D.I.C. and index searches find a target wherever the pH target reaches it, between pH 1 and
// 14, also where the pH control feeds nothing near the water's own pH or the values turn: a soft
// well water under the "Default Curve", whose control feeds acid just above its own pH; a hard
// cooling water whose D.I.C. first rises and then falls below its own pH; a hot water whose index
// is not computed below pH 7.75. The water found is the pH target's water at the pH found, and its
// feed is not nothing; a target no water reaches is refused or said with a reason that holds.
#include "target_fixture.h"

#include "scenarios/profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Target { Dic, Langelier, Ryznar, Calcite };

struct Searched {
    int result;
    SearchEnd end;
    bool shownAsItIs;     // at the water's own pH, nothing fed
    float highestTrialPh; // of the search
    float ph, value, acid, alkali;
    std::vector<std::string> boxes;
};

class TargetReach : public TargetFixture {
protected:
    // The soft well water; "Default Curve", sulfuric acid and caustic soda.
    static void WellWater() { Enter(kSoftWellWater, 0, 3); }
    // The cooling water at 95 F: pH 8.3, M alkalinity 250; "Default Curve", sulfuric acid and
    // caustic soda.
    static void CoolingWater() {
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        Enter({8.3f, 250.0f, 200.0f, 60.0f, 150.0f, 10.0f, 250.0f, 300.0f, 40.0f, 95.0f}, 0, 3);
    }
    // The hot water at 60 C: pH 9.5, M alkalinity 200; "Translate Source pH", 98% sulfuric acid.
    static void HotWater() {
        Enter({9.5f, 200.0f, 25.0f, 6.0f, 120.0f, 5.0f, 45.0f, 40.0f, 15.0f, 60.0f}, 3, 1);
    }

    static int Slot(Target t) {
        switch (t) {
        case Target::Dic:
            return ResultSlot::Dic;
        case Target::Ryznar:
            return ResultSlot::Ryznar;
        case Target::Calcite:
            return ResultSlot::CalciteSat;
        default:
            return ResultSlot::Langelier;
        }
    }

    // The target searched as the what-if commands search it; `box`: one box is to be answered.
    static Searched Search(Target t, float target, bool box = false) {
        TestingResetDialogDriver();
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        const bool dic = t == Target::Dic;
        if (dic) {
            TargetSettings.DicTarget = target;
            ComputedFlags.dicTarget = 0;
        } else {
            TargetSettings.IndexTarget = target;
            TargetSettings.IndexKind = static_cast<std::int16_t>(t == Target::Ryznar    ? 1
                                                                 : t == Target::Calcite ? 2
                                                                                        : 0);
            ComputedFlags.indexTarget = 0;
        }
        Searched s{};
        const SearchedTargetRun run = dic ? RunAtTargetDic() : RunAtTargetIndex();
        s.result = run.result;
        const TargetResultRecord& r = dic ? DicTargetResult : IndexTargetResult;
        const int feed = dic ? 1 : 2;
        s.end = run.search.end;
        s.shownAsItIs = run.search.ShownAsItIs();
        s.highestTrialPh =
            run.search.trialPh.empty()
                ? 0.0f
                : *std::max_element(run.search.trialPh.begin(), run.search.trialPh.end());
        s.ph = r.water.values[IonSlot::Ph];
        s.value = r.results[Slot(t)];
        s.acid = TargetFeeds.acid[feed];
        s.alkali = TargetFeeds.alkali[feed];
        for (const auto& box : TestingMessageBoxesShown())
            s.boxes.push_back(box.text);
        return s;
    }

    // Met within the search's tolerance, by a fed water (the water's own pH aside), which is the
    // pH target's water at the pH found, value for value and feed for feed.
    static void ExpectMetAsThePhTargetThere(Target t, float target, const Searched& s) {
        ASSERT_EQ(s.result, 0);
        ASSERT_EQ(s.end, SearchEnd::Converged);
        EXPECT_TRUE(s.boxes.empty());
        EXPECT_LE(std::fabs(s.value - target), 0.001f * std::max(std::fabs(target), 0.1f));
        EXPECT_GT(s.acid + s.alkali, 0.0f) << "met with nothing fed at pH " << s.ph;
        ExpectThePhTargetAt(s.ph, s.acid, s.alkali,
                            t == Target::Dic ? DicTargetResult : IndexTargetResult);
    }

    // Shown as it is, at the well water's own pH with nothing fed, and said in `text`.
    static void ExpectShownAsItIs(const Searched& s, const char* text, float ownPh = 6.0f) {
        EXPECT_EQ(s.result, 0);
        EXPECT_EQ(s.end, SearchEnd::NoRoot);
        EXPECT_TRUE(s.shownAsItIs);
        EXPECT_EQ(s.ph, ownPh);
        EXPECT_EQ(s.acid + s.alkali, 0.0f);
        ASSERT_EQ(s.boxes.size(), 1u);
        EXPECT_EQ(s.boxes[0], text);
    }

    // The pH target at ph, which the control feeds: its value of `slot` and its feed.
    static std::pair<float, float> AtPh(float ph, int slot) {
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        CalcAtTargetPh();
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        return {PhTargetResult.results[slot], TargetFeeds.acid[0] + TargetFeeds.alkali[0]};
    }
};

// Under the "Default Curve" the well water's control would feed acid from its own pH 6.0 up to
// pH 6.61 (or, with the alkali alone, nothing): the index targets lie above, where the caustic
// soda is fed. The pH target gives the references: Langelier -1.60 at pH 7.0, -0.76 at 7.5 and
// +0.055 at 8.0 with 200 mg/L of caustic soda; Ryznar 7.89 at 8.0 and 6.80 at 8.5.
TEST_F(TargetReach, TheWellWatersIndexTargetsAreMetWithTheCausticUnderTheDefaultCurve) {
    WellWater();
    Control(3);
    EXPECT_NEAR(AtPh(7.0f, ResultSlot::Langelier).first, -1.60f, 0.005f);
    EXPECT_NEAR(AtPh(7.5f, ResultSlot::Langelier).first, -0.76f, 0.005f);
    const auto at8 = AtPh(8.0f, ResultSlot::Langelier);
    EXPECT_NEAR(at8.first, 0.055f, 0.001f);
    EXPECT_NEAR(at8.second, 200.0f, 0.5f);
    EXPECT_NEAR(AtPh(8.0f, ResultSlot::Ryznar).first, 7.89f, 0.005f);
    EXPECT_NEAR(AtPh(8.5f, ResultSlot::Ryznar).first, 6.80f, 0.005f);

    struct Case {
        const char* name;
        Target target;
        float value;
        float low, high; // the pH found lies between
    };
    const Case cases[] = {
        {"Langelier 0", Target::Langelier, 0.0f, 7.5f, 8.0f},
        {"Langelier -1", Target::Langelier, -1.0f, 7.0f, 7.5f},
        {"Ryznar 7", Target::Ryznar, 7.0f, 8.0f, 8.5f},
        {"calcite saturation 7", Target::Calcite, 7.0f, 8.0f, 9.0f},
    };
    for (std::int16_t mode : {std::int16_t{2}, std::int16_t{3}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == 2 ? ", caustic alone" : ", both"));
            Control(mode);
            const Searched s = Search(c.target, c.value);
            ExpectMetAsThePhTargetThere(c.target, c.value, s);
            EXPECT_GT(s.ph, c.low);
            EXPECT_LT(s.ph, c.high);
            EXPECT_GT(s.alkali, 0.0f);
            EXPECT_EQ(s.acid, 0.0f);
        }
    }
}

// With the caustic alone the well water is fed nothing up to pH 6.61, where the curve's alkalinity
// passes the water's, and the first trial above it is at 6.75: an index the caustic gives between
// the two is met there. With the acid as well, the acid is fed up to pH 6.61.
TEST_F(TargetReach, ATargetIsMetWhereTheControlBeginsToFeed) {
    WellWater();
    for (float ph : {6.615f, 6.63f, 6.7f}) {
        for (std::int16_t mode : {std::int16_t{2}, std::int16_t{3}}) {
            Control(mode);
            SCOPED_TRACE(testing::Message() << "pH " << ph << ", control " << mode);
            const auto at = AtPh(ph, ResultSlot::Langelier);
            ASSERT_GT(at.second, 0.0f);
            const Searched s = Search(Target::Langelier, at.first);
            ExpectMetAsThePhTargetThere(Target::Langelier, at.first, s);
            EXPECT_NEAR(s.ph, ph, 0.005f);
        }
    }
}

// Of the pHs at which a target is met, the one fed least. The well water's acid takes its D.I.C.
// down from the 11.89 mg/L of the water it feeds nothing at 6.61, the pH the curve puts it at, to
// 9.9 near pH 6.1 and up again to 11.89, which it keeps from pH 5.45 down: D.I.C. 11.5 is met near
// pH 6.56 with 2.35 mg/L of acid and near 5.55 with 24.5 mg/L. The first is taken, with the acid
// alone and with both chemicals (the caustic soda's waters all hold more). (Held to the well
// water's own carbon, 26.60 mg/L, the acid met D.I.C. 20 near pH 4.95 with 27.9 mg/L.)
TEST_F(TargetReach, OfThePhsThatMeetATargetTheOneFedLeastIsTaken) {
    WellWater();
    const std::pair<float, float> further = AtPh(5.55f, ResultSlot::Dic);
    ASSERT_NEAR(further.first, 11.5f, 0.05f);
    for (const std::int16_t control : {std::int16_t{1}, std::int16_t{3}}) {
        SCOPED_TRACE(testing::Message() << "control " << control);
        Control(control);
        const Searched s = Search(Target::Dic, 11.5f);
        ExpectMetAsThePhTargetThere(Target::Dic, 11.5f, s);
        EXPECT_NEAR(s.ph, 6.56f, 0.01f);
        EXPECT_NEAR(s.acid, 2.35f, 0.05f);
        EXPECT_LT(s.acid, 0.2f * further.second);
        EXPECT_EQ(s.alkali, 0.0f);
    }
}

// The same searches in each carbon conservation mode of the user's choice: each is the pH
// target's water at the pH found (in both the feeds turn from acid to alkali at 6.61, the curve's
// pH for the water, although mode 0 predicts 7.37 from its total carbonate; the full passes keep
// the carbon or the alkalinity by the mode, so the waters differ).
TEST_F(TargetReach, ASearchedTargetIsThePhTargetAtItsPhInConservationModesZeroAndOne) {
    WellWater();
    for (std::int16_t conservation : {std::int16_t{0}, std::int16_t{1}}) {
        UnitSettings.carbonConservationMode = conservation;
        struct Case {
            Target target;
            float value;
            std::int16_t mode;
        };
        const Case cases[] = {
            {Target::Langelier, 0.0f, 2}, {Target::Langelier, -1.0f, 3}, {Target::Ryznar, 7.0f, 3},
            {Target::Dic, 20.0f, 2},      {Target::Dic, 20.0f, 3},       {Target::Dic, 60.0f, 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "conservation mode " << conservation << ", target "
                                            << c.value << ", control " << c.mode);
            Control(c.mode);
            const Searched s = Search(c.target, c.value);
            ExpectMetAsThePhTargetThere(c.target, c.value, s);
            EXPECT_EQ(UnitSettings.carbonConservationMode, conservation);
        }
    }
}

// Every D.I.C. the cooling water's pH profile shows from pH 7 to 9 is met, each the pH target's
// water where it is met. Along the curve its D.I.C. first rises below the water's own pH 8.3 (the
// pH 8.0 point is fed caustic soda) and then falls; the pH 7.0 point holds 15.69 mg/L with
// 194.12 mg/L of acid (the M alkalinity it takes away, the silicate's share with it).
TEST_F(TargetReach, EveryDicOfTheCoolingWatersProfileIsMet) {
    CoolingWater();
    ProfileRanges.Ph.Low = 7.0f;
    ProfileRanges.Ph.High = 9.0f;
    ComputedFlags.phProfile = 0;
    ASSERT_TRUE(CalcPhProfile(nullptr));
    EXPECT_NEAR(PhProfile.results[0][ResultSlot::Dic], 15.69f, 0.01f);
    EXPECT_NEAR(PhProfile.acidFeed[0], 194.12f, 0.01f);
    EXPECT_GT(PhProfile.alkaliFeed[3], 0.0f); // pH 8.0
    constexpr int kPoints = 7;
    float dic[kPoints];
    for (int i = 0; i < kPoints; ++i)
        dic[i] = PhProfile.results[i][ResultSlot::Dic];
    for (int i = 0; i < kPoints; ++i) {
        SCOPED_TRACE(testing::Message() << "the profile's pH " << PhProfile.waters[i][IonSlot::Ph]
                                        << ", D.I.C. " << dic[i]);
        const Searched s = Search(Target::Dic, dic[i]);
        ExpectMetAsThePhTargetThere(Target::Dic, dic[i], s);
    }
}

// The hot water's index is continuous from pH 7.75 up; below, its saturation pH is not computed.
// Langelier 0 with the acid is met near pH 8.25, where the pH target gives -0.005 with 173.4 mg/L
// of acid (the M alkalinity it takes away, the silicate's share with it).
TEST_F(TargetReach, TheHotWatersLangelierZeroIsMetWithTheAcidNearPh825) {
    HotWater();
    const auto at = AtPh(8.25f, ResultSlot::Langelier);
    EXPECT_NEAR(at.first, -0.005f, 0.001f);
    EXPECT_NEAR(at.second, 173.4f, 0.5f);
    const Searched s = Search(Target::Langelier, 0.0f);
    ExpectMetAsThePhTargetThere(Target::Langelier, 0.0f, s);
    EXPECT_NEAR(s.ph, 8.25f, 0.01f);
    EXPECT_NEAR(s.acid, 173.4f, 1.0f);
    EXPECT_EQ(s.alkali, 0.0f);
}

// A hot water whose saturation pH the iteration misses: from its first estimate, pH 9.63, it steps
// past pH 9.02, where the hydroxide at 65 C takes up all the alkalinity, while the saturation
// equation has its lower root at 8.3581. Its Langelier index is 9 - 8.3581 = 0.64, Ryznar and
// Puckorius hold values too, and a Langelier target a little below it is met with the acid alone
// (at pH 8.95 with 0.8 mg/L), where the water used to be shown as it is, "its index is not
// computed".
TEST_F(TargetReach, TheLangelierOfAWaterWhoseSaturationPhTheIterationMissesIsMetWithTheAcid) {
    Enter({9.0f, 8.0f, 60.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 65.0f}, 3, 1);
    const ResultVector own = EngineResults;
    for (int slot : {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius})
        EXPECT_TRUE(SlotHoldsValue(own, slot)) << slot;
    EXPECT_NEAR(own[ResultSlot::Langelier], 9.0f - 8.3581f, 1e-3f);
    EXPECT_NEAR(own[ResultSlot::Ryznar], 2.0f * 8.3581f - 9.0f, 2e-3f);
    const Searched s = Search(Target::Langelier, 0.5f);
    ExpectMetAsThePhTargetThere(Target::Langelier, 0.5f, s);
    EXPECT_GT(s.acid, 0.0f);
    EXPECT_EQ(s.alkali, 0.0f);
    EXPECT_LT(s.ph, 9.0f);
}

// The soft water of pH 5 at 12 C (Ca 12, M alk 8): its saturation equation's lower root is 9.9619
// (an independent scan put the roots near 9.93 and 10.35), so it holds a Langelier index of -4.96
// and a Ryznar index; its Puckorius index stays not computed, its carbonate ion below 1e-9 mol/kg.
// Its acid waters saturate only down to pH 4.98; below, each holds too little alkalinity to
// saturate at any pH (at pH 4.9, 1.84 mg/L of acid leave 6.13 mg/L of M alkalinity). An acid-only
// Langelier target below its own is not refused for an index not computed: its index falls to
// -5.13 where the acid waters still saturate, and that is shown as the closest found (between the
// search's trials at 5.00 and 4.75 it was not looked for: the water was shown as it is).
TEST_F(TargetReach, ASoftWatersAcidOnlyLangelierBelowItsOwnIsShownWhereItsWatersStillSaturate) {
    Enter({5.0f, 8.0f, 12.0f, 3.0f, 8.0f, 1.0f, 12.0f, 15.0f, 8.0f, 12.0f}, 3, 1);
    const ResultVector own = EngineResults;
    EXPECT_TRUE(SlotHoldsValue(own, ResultSlot::Langelier));
    EXPECT_TRUE(SlotHoldsValue(own, ResultSlot::Ryznar));
    EXPECT_FALSE(SlotHoldsValue(own, ResultSlot::Puckorius));
    EXPECT_NEAR(own[ResultSlot::Langelier], 5.0f - 9.9619f, 1e-3f);
    EXPECT_NEAR(own[ResultSlot::Ryznar], 2.0f * 9.9619f - 5.0f, 2e-3f);
    const Searched s = Search(Target::Langelier, -5.2f, true);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.end, SearchEnd::ClosestFound);
    EXPECT_FALSE(s.shownAsItIs);
    EXPECT_NEAR(s.ph, 4.98f, 0.005f);
    EXPECT_NEAR(s.value, -5.13f, 0.01f);
    EXPECT_GT(s.acid, 0.0f);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0], ClosestFoundBox("Target Index", -5.2f, "", s.ph, s.value));
    // Just below, the index is not computed.
    TargetSettings.TargetPh = s.ph - 0.01f;
    ComputedFlags.phTarget = 0;
    CalcAtTargetPh();
    EXPECT_FALSE(SlotHoldsValue(PhTargetResult.results, ResultSlot::Langelier));
}

// A water at pH 10.3 and 12 C evaluated at 37 C, "Translate Source pH", its Langelier target -1:
// the acid's waters run down from +0.03 at pH 8.80 to -0.79 at 8.46 and on, ever more steeply, to
// -0.81 at 8.459, below which the index is not computed. It was shown at the closest found at
// -0.73 (pH 8.49, 113.66 mg/L), the closing stopping a sixtieth of a pH short of that edge. It is
// shown within a shown step of the edge's value, at least as close as the pH target gives at 8.46,
// under the acid alone and both chemicals.
TEST_F(TargetReach, TheClosestIsClosedOnUpToTheEdgeWhereTheIndexHasNoValue) {
    for (const std::int16_t control : {std::int16_t{1}, std::int16_t{3}}) {
        SCOPED_TRACE(testing::Message() << "control " << control);
        TestingResetDialogDriver();
        Enter({10.3f, 120.0f, 40.0f, 5.0f, 60.0f, 3.0f, 40.0f, 50.0f, 10.0f, 12.0f}, 3, control);
        ProfileRanges.Temperature.Evaluation = 37.0f;
        const float at846 = AtPh(8.46f, ResultSlot::Langelier).first;
        ASSERT_LT(at846, -0.78f);
        TargetSettings.TargetPh = 8.45f;
        ComputedFlags.phTarget = 0;
        CalcAtTargetPh();
        ASSERT_FALSE(SlotHoldsValue(PhTargetResult.results, ResultSlot::Langelier));
        const Searched s = Search(Target::Langelier, -1.0f, true);
        EXPECT_EQ(s.result, 0);
        EXPECT_EQ(s.end, SearchEnd::ClosestFound);
        EXPECT_LE(s.value, at846);
        EXPECT_GT(s.ph, 8.45f);
        EXPECT_LT(s.ph, 8.46f);
        EXPECT_GT(s.acid, 0.0f);
        ASSERT_EQ(s.boxes.size(), 1u);
        EXPECT_EQ(s.boxes[0], ClosestFoundBox("Target Index", -1.0f, "", s.ph, s.value));
    }
}

// A target no water of the control reaches is refused, or shown as it is, with a reason that
// holds: given the chemical it names, the control meets the target with it, on the side of the
// pH it names.
TEST_F(TargetReach, ATargetNoWaterReachesIsRefusedWithAReasonThatHolds) {
    WellWater();
    // Langelier -3.5 lies below the water's own -2.88 and below every water the caustic soda
    // feeds (from -2.47 up): refused for want of an acid, once the caustic's waters were tried
    // up to pH 14.
    Control(2);
    const Searched alone = Search(Target::Langelier, -3.5f, true);
    EXPECT_EQ(alone.result, -1);
    EXPECT_EQ(alone.end, SearchEnd::Refused);
    ASSERT_EQ(alone.boxes.size(), 1u);
    EXPECT_EQ(alone.boxes[0],
              "I'm sorry.  Alkalinity reduction is required to achieve your Target Index, and no "
              "acid has been selected.  You must select an acid for pH control in the SELECT "
              "PARAMETERS module.");
    EXPECT_EQ(ComputedFlags.indexTarget, 0);
    EXPECT_EQ(alone.highestTrialPh, 14.0f);
    Control(3);
    const Searched withAcid = Search(Target::Langelier, -3.5f);
    ExpectMetAsThePhTargetThere(Target::Langelier, -3.5f, withAcid);
    EXPECT_GT(withAcid.acid, 0.0f);
    EXPECT_LT(withAcid.ph, 6.0f);

    // With the translated curve the control's pH for the water is its own, 6.00. Langelier 1 with
    // the acid alone: every acid water lies further from it than the water itself, above 6.00 an
    // alkali would be needed; with the caustic soda it is met there.
    TranslatedPhRelation(PhAlkRelation, 6.0f, BaseAnalysis[IonSlot::TotalAlkalinity]);
    PhPredictionMethod = 3;
    Control(1);
    ExpectShownAsItIs(
        Search(Target::Langelier, 1.0f, true),
        "The Target Index 1.00 cannot be reached with the selected pH control (below pH 6.00, "
        "the pH the pH prediction curve predicts for the source water, its acid takes the water "
        "no meaningfully closer to it; above pH 6.00 it would need an alkali, which it does not "
        "feed). Nothing is fed, and the source water is shown at its own pH, 6.00, where it is "
        "-2.88.");
    Control(3);
    const Searched both = Search(Target::Langelier, 1.0f);
    ExpectMetAsThePhTargetThere(Target::Langelier, 1.0f, both);
    EXPECT_GT(both.ph, 6.0f);
    EXPECT_GT(both.alkali, 0.0f);
}

// A trial to which the control feeds nothing is the water at the pH the control keeps, not at the
// trial's pH: it meets no target. With the caustic alone the well water is fed nothing from pH 1
// up to 6.61, where the curve's alkalinity passes the water's; the value such a water has at pH
// 6.25, taken as the target, is not met there. Its Langelier index no fed water comes closer to
// than the water itself; its D.I.C. the caustic soda meets above pH 6.61.
TEST_F(TargetReach, NoTargetIsMetByAWaterFedNothing) {
    WellWater();
    Control(2);
    for (Target t : {Target::Langelier, Target::Dic}) {
        SCOPED_TRACE(t == Target::Dic ? "D.I.C." : "Langelier");
        EvalAtTrialPh(6.25f);
        ASSERT_EQ(AcidFeed + AlkaliFeed, 0.0f);
        const float unfed = EngineResults[Slot(t)];
        const Searched s = Search(t, unfed, t == Target::Langelier);
        if (t == Target::Dic) {
            ExpectMetAsThePhTargetThere(t, unfed, s);
            EXPECT_GT(s.ph, 6.61f);
            continue;
        }
        ExpectShownAsItIs(
            s, "The Target Index -2.63 cannot be reached with the selected pH control (below "
               "pH 6.61, the pH the pH prediction curve predicts for the source water, it would "
               "need an acid, which it does not feed; above pH 6.61 its alkali takes the water "
               "no meaningfully closer to it). Nothing is fed, and the source water is shown at "
               "its own pH, 6.00, where it is -2.88.");
    }
}

} // namespace
