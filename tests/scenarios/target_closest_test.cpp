// The water shown for a searched target no water of the pH control meets: the closest value,
// closed on between the trials of the search's grid, at the least feed that gives a value as close
// within one shown step; and that only where it comes closer than the water as it is by more than
// the step and by at least 1 % of the way, else the water as it is, said so. An acid brings no
// carbon: an acid-fed water's D.I.C. is never above the water's own, in any carbon conservation
// mode.
#include "target_fixture.h"

#include "platform/message_box.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The waters of the cases (mg/L, M alkalinity as CaCO3, degrees C).
// A hot water at pH 9.5: D.I.C. 31.48 mg/L.
constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
// An acid water at pH 5, its carbon mostly carbonic acid: D.I.C. 57.75 mg/L.
constexpr MajorIons kPh5Water{5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12};
// A pH 6 water at 60 C: D.I.C. 29.03 mg/L.
constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
// A soft water (calcium and alkalinity alone, sulfate from the ion balance): D.I.C. 5.62 mg/L.
constexpr MajorIons kSoftWater{6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10};

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

class ClosestFound : public TargetFixture {
protected:
    struct Outcome {
        int result;
        SearchEnd end;
        bool shownAsItIs;
        float ph, dic, acid, alkali;
        std::vector<std::string> boxes;
    };
    // The D.I.C. target searched as the what-if command searches it; `box`: one box is answered.
    static Outcome DicTarget(float target, bool box = true) {
        TestingResetDialogDriver();
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        TargetSettings.DicTarget = target;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        Outcome o{run.result,
                  run.search.end,
                  run.search.ShownAsItIs(),
                  DicTargetResult.water.values[IonSlot::Ph],
                  DicTargetResult.results[ResultSlot::Dic],
                  TargetFeeds.acid[1],
                  TargetFeeds.alkali[1],
                  {}};
        for (const auto& box : TestingMessageBoxesShown())
            o.boxes.push_back(box.text);
        TestingResetDialogDriver();
        return o;
    }
    // The pH target at ph: whether it computed a water without a box (a box says the target
    // cannot be reached, or refuses a water that cannot be), its D.I.C. and its feeds together.
    struct AtPh {
        bool computed;
        float dic, feed;
    };
    static AtPh PhTarget(float ph) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        const bool computed = CalcAtTargetPh() == 0;
        const bool said = !TestingMessageBoxesShown().empty();
        if (!said)
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return {computed && !said, PhTargetResult.results[ResultSlot::Dic],
                TargetFeeds.acid[0] + TargetFeeds.alkali[0]};
    }
};

// Targets no chemical of the control takes the water meaningfully closer to, than the water as it
// is and than the water the control feeds nothing at the pH the curve puts it at, to which its fed
// waters run on as their feed goes to nothing. The pH 6 water evaluated at 110 F under the acid
// alone, its D.I.C. targets 10 and 20: every acid-fed water was held to the source water's own
// carbon at 60 C, 29.03 mg/L, and the first 0.01 pH of acid fell to it from the 31.07 the water
// holds at 110 F fed nothing: "closest found" at pH 5.75 with 17.16 mg/L of acid (mode 1), a change
// the acid does not make. The hot water's caustic soda alone, D.I.C. 47.22 (mode 0): "closest
// found" at pH 7.82 with 0.00015 mg/L of caustic soda, the curve's water fed nothing. The pH 5
// water, its acid keeping its carbon to a part in a thousand, was shown at pH 4.75 with 4.07 mg/L
// of acid for 57.75 -> 57.69 (0.2 % of the way to 28.87). The soft water at 10 C, evaluated at
// 30 C, was shown at pH 5.50 with 3.21 mg/L of acid for D.I.C. 5.61, where the water as it is at
// 30 C holds 4.62: the water itself was compared as the control feeds it caustic soda to hold its
// pH there (8.59). The pH 6 water evaluated 25 C above its own temperature under the acid alone,
// its D.I.C. target 29.03 (the source's), in carbon conservation modes 1 and 3: shown at the
// closest found at pH 1.50 with 3,428 mg/L of acid for a D.I.C. of 26.35, which the water fed
// nothing at pH 6.00 there already holds (26.353): the search measured the acid's waters against
// the water held at its own pH (26.324), as it does at the water's own temperature, and the flat
// acid side's last digits gained 1 % on it. Each is shown as it is, nothing fed, and the box says
// why; no pH target of the control comes closer than both waters by 1 % of the way.
TEST_F(ClosestFound, AWaterNoChemicalTakesMeaningfullyCloserIsShownAsItIs) {
    struct Case {
        const char* name;
        MajorIons water;
        float evaluation; // C
        std::int16_t method, conservation, control;
        float target;
        float asItIs; // its D.I.C. at the evaluation temperature
        const char* why;
    };
    constexpr float k110F = (110.0f - 32.0f) / 1.8f;
    const char* const ph6Why =
        "below pH 6.00, the pH the pH prediction curve predicts for the source water, its acid "
        "takes the water no meaningfully closer to it, an acid bringing no carbon: it keeps the "
        "unfed water's where the curve would give it more; above pH 6.00 it would need an alkali, "
        "which it does not feed";
    const Case cases[] = {
        {"pH 6 water at 110 F, mode 0, 10", kPh6Water, k110F, kTranslated, 0, 1, 10.0f, 31.02f,
         ph6Why},
        {"pH 6 water at 110 F, mode 1, 10", kPh6Water, k110F, kTranslated, 1, 1, 10.0f, 31.07f,
         ph6Why},
        {"pH 6 water at 110 F, mode 1, 20", kPh6Water, k110F, kTranslated, 1, 1, 20.0f, 31.07f,
         ph6Why},
        {"hot water, Default Curve, caustic soda alone, mode 0", kHotWater, 60, kDefaultCurve, 0, 2,
         47.22f, 31.48f,
         "below pH 7.82, the pH the pH prediction curve predicts for the source water, it would "
         "need an acid, which it does not feed; above pH 7.82 its alkali takes the water no "
         "meaningfully closer to it"},
        {"pH 5 water, Translate Source pH, mode 0", kPh5Water, 12, kTranslated, 0, 1, 28.87f,
         57.75f,
         "below pH 5.00, the pH the pH prediction curve predicts for the source water, its acid "
         "takes the water no meaningfully closer to it, an acid bringing no carbon: it keeps the "
         "unfed water's where the curve would give it more; above pH 5.00 it would need an alkali, "
         "which it does not feed"},
        {"pH 6 water 25 C above, mode 1, 29.03", kPh6Water, 85, kTranslated, 1, 1, 29.03f, 26.32f,
         ph6Why},
        {"pH 6 water 25 C above, mode 3, 29.03", kPh6Water, 85, kTranslated, 3, 1, 29.03f, 26.32f,
         ph6Why},
        {"soft water at 30 C, Default Curve, both chemicals", kSoftWater, 30, kDefaultCurve, 0, 3,
         3.0f, 4.62f,
         "below pH 5.61, the pH the pH prediction curve predicts for the source water, its acid "
         "takes the water no meaningfully closer to it, an acid bringing no carbon: it keeps the "
         "unfed water's where the curve would give it more; above pH 5.61 its alkali takes the "
         "water no meaningfully closer to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings.carbonConservationMode = c.conservation;
        Enter(c.water, c.method, c.control);
        ProfileRanges.Temperature.Evaluation = c.evaluation;
        const float unfed = UnfedAtTurning(ResultSlot::Dic);
        const Outcome o = DicTarget(c.target);
        EXPECT_EQ(o.result, 0);
        EXPECT_EQ(o.end, SearchEnd::NoRoot);
        EXPECT_TRUE(o.shownAsItIs);
        EXPECT_EQ(o.ph, c.water.ph);
        EXPECT_EQ(o.acid + o.alkali, 0.0f);
        EXPECT_NEAR(o.dic, c.asItIs, 0.005f);
        char text[800];
        std::snprintf(text, sizeof text,
                      "The Target D.I.C. %.2f mg/L cannot be reached with the selected pH control "
                      "(%s). Nothing is fed, and the source water is shown at its own pH, %.2f, "
                      "where it is %.2f mg/L.",
                      static_cast<double>(c.target), c.why, static_cast<double>(c.water.ph),
                      static_cast<double>(o.dic));
        ASSERT_EQ(o.boxes.size(), 1u);
        EXPECT_EQ(o.boxes[0], text);

        // The pH targets the control feeds, from pH 2 to 12: none comes 1 % of the way closer
        // than both the water as it is and the water fed nothing.
        const float shortfall = std::min(std::fabs(o.dic - c.target), std::fabs(unfed - c.target));
        for (float ph = 2.0f; ph <= 12.0f; ph += 0.05f) {
            const AtPh at = PhTarget(ph);
            if (!at.computed || at.feed == 0.0f)
                continue;
            EXPECT_LT(shortfall - std::fabs(at.dic - c.target), 0.01f * shortfall)
                << "pH " << ph << ": D.I.C. " << at.dic << " with " << at.feed << " mg/L";
        }
    }
}

// The pH 6 water under "Translate Source pH", its D.I.C. target 14.51 below every water's: the
// acid takes its D.I.C. from 29.03 down to about 28.73 near pH 5.87 (in carbon conservation mode
// 0), up again on either side. It was shown at pH 5.75, a trial of the search's grid, with 14.85
// mg/L of acid for 28.96, where the pH target gives 28.74 at 5.85 with 9.60 mg/L. It is shown at
// a D.I.C. within one shown step of the closest the pH target gives between pH 5.5 and 6.0 (a scan
// by 0.005), with no more acid than the least the scan takes for one as close, with the acid alone
// and with both chemicals, in carbon conservation modes 0 and 1; and the water shown is the pH
// target's at the pH found.
TEST_F(ClosestFound, TheClosestIsClosedOnAtTheLeastFeed) {
    constexpr float kTarget = 14.51f;
    constexpr float kShownStep = 0.01f;
    for (const std::int16_t conservation : {std::int16_t{0}, std::int16_t{1}}) {
        UnitSettings.carbonConservationMode = conservation;
        Enter(kPh6Water, kTranslated, 1);
        float best = INFINITY;
        std::vector<AtPh> scan;
        for (int k = 0; k <= 100; ++k) {
            scan.push_back(PhTarget(5.5f + 0.005f * static_cast<float>(k)));
            ASSERT_TRUE(scan.back().computed);
            best = std::min(best, std::fabs(scan.back().dic - kTarget));
        }
        float least = INFINITY;
        for (const AtPh& at : scan)
            if (std::fabs(at.dic - kTarget) <= best + kShownStep)
                least = std::min(least, at.feed);
        for (const std::int16_t control : {std::int16_t{1}, std::int16_t{3}}) {
            SCOPED_TRACE(testing::Message()
                         << "conservation mode " << conservation << ", control " << control);
            Control(control);
            const Outcome o = DicTarget(kTarget);
            EXPECT_EQ(o.result, 0);
            EXPECT_EQ(o.end, SearchEnd::ClosestFound);
            EXPECT_FALSE(o.shownAsItIs);
            EXPECT_LE(std::fabs(o.dic - kTarget), best + kShownStep);
            EXPECT_LE(o.acid, least);
            EXPECT_GT(o.acid, 0.0f);
            EXPECT_EQ(o.alkali, 0.0f);
            ASSERT_EQ(o.boxes.size(), 1u);
            EXPECT_EQ(o.boxes[0], ClosestFoundBox("Target D.I.C.", kTarget, " mg/L", o.ph, o.dic));
            ExpectThePhTargetAt(o.ph, o.acid, o.alkali, DicTargetResult);
        }
    }
}

// The pH 6 water evaluated 10 C below its own temperature (50 C), "Translate Source pH", its
// D.I.C. target 29.03: the acid takes the D.I.C. from 30.18 (the water as it is, and fed nothing
// where the control turns, pH 5.999) down to 30.03 near pH 5.90 with 6.63 mg/L, 13 % of the way,
// and up again to 30.19 by the first trial of the search's grid at pH 5.749. Nothing looked between
// the two: it was shown as it is, the box saying the acid took it no meaningfully closer. It is
// shown at the closest found, within a shown step of the closest a scan of the pH target by 0.005
// gives, with no more acid than the least the scan takes for a value as close, under the acid
// alone and both chemicals, in carbon conservation modes 0 and 1.
TEST_F(ClosestFound, TheClosingLooksBetweenThePhWhereTheControlTurnsAndTheGrid) {
    constexpr float kTarget = 29.03f;
    constexpr float kShownStep = 0.01f;
    for (const std::int16_t conservation : {std::int16_t{0}, std::int16_t{1}})
        for (const std::int16_t control : {std::int16_t{1}, std::int16_t{3}}) {
            SCOPED_TRACE(testing::Message()
                         << "conservation mode " << conservation << ", control " << control);
            UnitSettings.carbonConservationMode = conservation;
            Enter(kPh6Water, kTranslated, control);
            ProfileRanges.Temperature.Evaluation = 50.0f;
            std::vector<AtPh> scan;
            float best = INFINITY;
            for (int k = 0; k <= 60; ++k) {
                const AtPh at = PhTarget(5.70f + 0.005f * static_cast<float>(k));
                if (!at.computed || at.feed < 0.005f)
                    continue;
                scan.push_back(at);
                best = std::min(best, std::fabs(at.dic - kTarget));
            }
            ASSERT_LT(best, 1.1f); // 30.13 at most, against 30.18 as it is
            float least = INFINITY;
            for (const AtPh& at : scan)
                if (std::fabs(at.dic - kTarget) <= best + kShownStep)
                    least = std::min(least, at.feed);
            const Outcome o = DicTarget(kTarget);
            EXPECT_EQ(o.result, 0);
            EXPECT_EQ(o.end, SearchEnd::ClosestFound);
            EXPECT_LE(std::fabs(o.dic - kTarget), best + kShownStep);
            EXPECT_LE(o.acid, least + 0.01f);
            EXPECT_GT(o.acid, 0.0f);
            EXPECT_EQ(o.alkali, 0.0f);
            ASSERT_EQ(o.boxes.size(), 1u);
            EXPECT_EQ(o.boxes[0], ClosestFoundBox("Target D.I.C.", kTarget, " mg/L", o.ph, o.dic));
            ExpectThePhTargetAt(o.ph, o.acid, o.alkali, DicTargetResult);
        }
}

// A target the pH 6 water's D.I.C. crosses between two trials of the search's grid: 28.80, which
// the acid's waters pass near pH 5.81 and again near 5.93, while the grid's trials at pH 5.75 and
// 6.00 hold 28.96 and 29.03. It was shown at pH 5.75, the closest found; it is met, at the
// crossing fed the lesser acid, at the edge of its tolerance nearest the water's own pH (5.94),
// and the water is the pH target's there.
TEST_F(ClosestFound, ATargetCrossedBetweenTheGridsTrialsIsMetAtTheLesserFeed) {
    Enter(kPh6Water, kTranslated, 1);
    const AtPh nearer = PhTarget(5.93f), further = PhTarget(5.81f);
    ASSERT_LT(std::fabs(nearer.dic - 28.80f), 0.02f);
    ASSERT_LT(std::fabs(further.dic - 28.80f), 0.02f);
    const Outcome o = DicTarget(28.80f, false);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.end, SearchEnd::Converged);
    EXPECT_TRUE(o.boxes.empty());
    EXPECT_NEAR(o.dic, 28.80f, 0.001f * 28.80f);
    EXPECT_GT(o.ph, 5.93f);
    EXPECT_LT(o.ph, 5.95f);
    EXPECT_LT(o.acid, nearer.feed);
    ExpectThePhTargetAt(o.ph, o.acid, o.alkali, DicTargetResult);
}

// The soft water at 10 C evaluated at 30 C under the caustic soda alone: to hold its own pH 6.00
// at 30 C the control feeds it 4.16 mg/L of caustic soda, and that water holds 8.59 mg/L of
// D.I.C., the water as it is (nothing fed) 4.62. D.I.C. 8.00, which no water of the caustic's
// meets, was shown as it is, at 4.62, with a box that named 8.59 for it and said the caustic took
// it no closer. The fed water is the closest found, and the pages show it: the pH target's water
// at pH 6.00.
TEST_F(ClosestFound, TheWaterTheControlFeedsAtItsOwnPhIsShownWhereItIsTheClosest) {
    Enter(kSoftWater, kDefaultCurve, 2);
    ProfileRanges.Temperature.Evaluation = 30.0f;
    const Outcome o = DicTarget(8.0f);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.end, SearchEnd::ClosestFound);
    EXPECT_FALSE(o.shownAsItIs);
    EXPECT_EQ(o.ph, kSoftWater.ph);
    EXPECT_NEAR(o.alkali, 4.16f, 0.005f);
    EXPECT_EQ(o.acid, 0.0f);
    EXPECT_NEAR(o.dic, 8.59f, 0.005f);
    ASSERT_EQ(o.boxes.size(), 1u);
    EXPECT_EQ(o.boxes[0], "The Target D.I.C. 8.00 mg/L could not be reached with the selected pH "
                          "control. The results are shown at pH 6.00, the closest found, where it "
                          "is 8.59 mg/L.");
    ExpectThePhTargetAt(o.ph, o.acid, o.alkali, DicTargetResult);
}

// An acid brings no carbon: every pH target the acid feeds, from the water's own pH down to pH 2
// (by 0.05, and by 0.01 across the pH the curve predicts), holds no more D.I.C. than the water the
// control feeds nothing (at the pH the curve puts it at; under "Translate Source pH" the water
// itself), in every carbon conservation mode. In modes 1 and 3 the full pass keeps the alkalinity
// of the species its preparation found, and closes on it only within the speciation's tolerance:
// the hot water under the "Default Curve" kept its carbon at pH 7.75 with 31.4899 mg/L, above its
// own 31.4806, when the acid held it to the water's own.
TEST_F(ClosestFound, AnAcidNeverRaisesTheDic) {
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method;
    };
    const Case cases[] = {
        {"hot water, Default Curve", kHotWater, kDefaultCurve},
        {"pH 5 water, Translate Source pH", kPh5Water, kTranslated},
        {"pH 6 water, Translate Source pH", kPh6Water, kTranslated},
        {"soft water, Default Curve", kSoftWater, kDefaultCurve},
    };
    for (const Case& c : cases) {
        for (std::int16_t conservation = 0; conservation < 4; ++conservation) {
            SCOPED_TRACE(testing::Message() << c.name << ", conservation mode " << conservation);
            UnitSettings.carbonConservationMode = conservation;
            Enter(c.water, c.method, 1);
            const float unfed = UnfedAtTurning(ResultSlot::Dic);
            if (c.method == kTranslated) {
                EXPECT_EQ(unfed, StoredWaters[WaterSlot::Source].results[ResultSlot::Dic]);
            }
            std::vector<float> phs;
            for (float ph = c.water.ph - 0.05f; ph >= 2.0f; ph -= 0.05f)
                phs.push_back(ph);
            PhTarget(phs[0]);
            const float turning = LastDosing.relationPh;
            for (float ph = turning - 0.2f; ph < std::min(turning + 0.05f, c.water.ph); ph += 0.01f)
                phs.push_back(ph);
            int fed = 0;
            for (const float ph : phs) {
                const AtPh at = PhTarget(ph);
                if (!at.computed || at.feed == 0.0f)
                    continue;
                ++fed;
                EXPECT_LE(at.dic, unfed) << "pH " << ph << " with " << at.feed << " mg/L of acid";
            }
            EXPECT_GT(fed, 20);
        }
    }
}

// Where an acid begins to keep the carbon (above that pH the relation's water holds less carbon
// than the water the control feeds nothing at the pH the curve puts it at; below it, more), the
// relation's water just above it holds a hair less carbon by its preparation, and its full pass, in
// the modes that keep the alkalinity, would put it above (as it put the hot water's relation water
// at pH 7.5035 above the water's own 31.4806 mg/L with 31.4858, when the acid held it to that):
// there the water keeps the carbon too. The pH is found for each water, method, carbon
// conservation mode and evaluation temperature (own, 10 C below, 25 C above: it moves from pH 4.47
// to 4.65 for the hot water alone, past any fixed stretch), by halvings between the pHs, 0.05
// apart, at which the acid-fed water changes from the one to the other, and a fine scan across
// it: no water above the D.I.C. of the water fed nothing.
TEST_F(ClosestFound, AnAcidNeverRaisesTheDicWhereTheWaterBeginsToKeepItsCarbon) {
    struct Case {
        const char* name;
        MajorIons water;
    };
    const Case cases[] = {{"hot water", kHotWater},
                          {"pH 5 water", kPh5Water},
                          {"pH 6 water", kPh6Water},
                          {"soft water", kSoftWater}};
    int crossings = 0;
    for (const Case& c : cases)
        for (const std::int16_t method : {kDefaultCurve, kTranslated})
            for (std::int16_t conservation = 0; conservation < 4; ++conservation)
                for (const float evaluation : {c.water.temperature, c.water.temperature - 10.0f,
                                               c.water.temperature + 25.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << c.name << ", method " << method << ", conservation mode "
                                 << conservation << ", at " << evaluation << " C");
                    UnitSettings.carbonConservationMode = conservation;
                    Enter(c.water, method, 1);
                    ProfileRanges.Temperature.Evaluation = evaluation;
                    const float unfed = UnfedAtTurning(ResultSlot::Dic);
                    PhTarget(c.water.ph - 0.5f);
                    const float turning = LastDosing.relationPh;
                    // Whether the water the acid doses to ph keeps its carbon.
                    auto keeps = [&](float ph) {
                        RestoreSourceBase();
                        return PrepareBaseWaterAtPh(ph, evaluation).carbonKeptEnd !=
                               SearchEnd::NotSearched;
                    };
                    float above = std::min(turning, c.water.ph) - 0.01f;
                    bool keptAbove = keeps(above);
                    for (float below = above - 0.05f; below >= 2.0f; below -= 0.05f) {
                        const bool keptBelow = keeps(below);
                        if (keptBelow != keptAbove) {
                            float hi = above, lo = below;
                            while (hi - lo > 1e-4f) {
                                const float mid = 0.5f * (hi + lo);
                                (keeps(mid) == keptAbove ? hi : lo) = mid;
                            }
                            ++crossings;
                            for (int k = -20; k <= 20; ++k) {
                                const float ph = hi + 0.0005f * static_cast<float>(k);
                                const AtPh at = PhTarget(ph);
                                if (!at.computed || at.feed == 0.0f)
                                    continue;
                                EXPECT_LE(at.dic, unfed)
                                    << "pH " << ph << " with " << at.feed
                                    << " mg/L of acid, the water "
                                    << "beginning to keep its carbon at pH " << hi;
                            }
                        }
                        above = below;
                        keptAbove = keptBelow;
                    }
                }
    EXPECT_GE(crossings, 40);
}

} // namespace
