// A fed water whose full pass shows another M alkalinity than its feed brings is held closely to
// the alkalinity its feed brings, so that the water shown is one smooth function of its pH: a soft
// water at pH 6 and 60 C (calcium 30, magnesium 10, sodium 30, chloride 50, sulfate 40, M
// alkalinity 45), "Default Curve", fed caustic soda at its own temperature from pH 10.60 to 11.70,
// where every pass is held so. Held only to the tolerance within which a water is its feed's (a
// part in 500), a pass that came within it by chance was left there, and one round left a water
// ten times farther off than its neighbours: the calcite saturation jumped by up to 0.056 (five
// steps of the two decimals a page shows) between pH 10.97 and 11.08, and at pH 11.43 it stood a
// step above the highest value of the waters around it, which a search could not find.
#include "target_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using HeldFeedAlkalinity = TargetFixture;

TEST_F(HeldFeedAlkalinity, AFedWaterIsHeldCloselyToTheAlkalinityItsFeedBrings) {
    Enter({6.0f, 45.0f, 30.0f, 10.0f, 30.0f, 0.0f, 50.0f, 40.0f, 0.0f, 60.0f}, 0, 2);
    struct Point {
        float ph, saturation;
    };
    std::vector<Point> points;
    for (int i = 1060; i <= 1170; ++i) {
        const float ph = 0.01f * static_cast<float>(i);
        SCOPED_TRACE(testing::Message() << "pH " << ph);
        const DosedBaseWater d = EvalAtTrialPh(ph);
        ASSERT_GT(AlkaliFeed, 0.0f);
        ASSERT_EQ(d.noWater, NoWater::None);
        // The M alkalinity the page shows is the one its feed brings, to a part in 20,000.
        EXPECT_NEAR(EngineResults[ResultSlot::MAlkalinity], d.alkalinity, 5e-5f * d.alkalinity);
        points.push_back({ph, EngineResults[ResultSlot::CalciteSat]});
    }
    // The calcite saturation bends smoothly: from the mean of its neighbours 0.01 pH away by no
    // more than a fifth of the step in which a page shows it (it bends by 0.0003 at most here).
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float bend =
            points[i].saturation - 0.5f * (points[i - 1].saturation + points[i + 1].saturation);
        EXPECT_LE(std::fabs(bend), 0.002f)
            << "pH " << points[i].ph << ": " << points[i - 1].saturation << ", "
            << points[i].saturation << ", " << points[i + 1].saturation;
    }
}

// Fed 100 to 150 g/L of caustic soda, the water the rounds hold overshoots the feed's alkalinity
// by a fifth to a half of what it lay off in each: the brine of 250 g/L of sodium at 25 C under
// the "Default Curve" from pH 11.80 to 12.04 (127,000 to 187,000 mg/L as CaCO3 of alkalinity; its
// speciation ends at its limit there, which the hold does not read). Four rounds left it 9 to
// 2,110 mg/L as CaCO3 off: up to pH 11.96 shown so, within the half percent a water may lie off
// its feed, and refused beyond. The rounds go on while they come nearer, and close in 5 to 10:
// every water is held as closely as one fed less, and is one.
TEST_F(HeldFeedAlkalinity, AWaterWhoseRoundsCloseSlowlyIsHeldAsClosely) {
    Enter({7.0f, 100.0f, 1000.0f, 0.0f, 250000.0f, 0.0f, 385000.0f, 2000.0f, 0.0f, 25.0f}, 0, 2);
    for (int i = 1180; i <= 1204; i += 2) {
        const float ph = 0.01f * static_cast<float>(i);
        SCOPED_TRACE(testing::Message() << "pH " << ph);
        const DosedBaseWater d = EvalAtTrialPh(ph);
        ASSERT_GT(AlkaliFeed, 100000.0f);
        ASSERT_LT(AlkaliFeed, 150000.0f);
        EXPECT_EQ(d.noWater, NoWater::None);
        EXPECT_EQ(d.feedHeldEnd, SearchEnd::Converged);
        EXPECT_NEAR(EngineResults[ResultSlot::MAlkalinity], d.alkalinity, 5e-5f * d.alkalinity);
    }
}

// A water whose rounds stop short is judged where they stop. Cut to four, the brine's at pH 11.96
// stops 707 mg/L as CaCO3 (0.43 %) off the 164,734 its feed brings, more than twice the
// speciation's tolerance (within which a pass shows the alkalinity it is given): the water shown
// is not the one its feed makes, and the pH target refuses it with the reason (the half percent a
// water may lie off its feed let it pass). At pH 11.90 four rounds leave it 189 off (0.13 %):
// within that tolerance, a water. With their rounds both close.
TEST_F(HeldFeedAlkalinity, AWaterWhoseRoundsDoNotCloseIsNotShown) {
    Enter({7.0f, 100.0f, 1000.0f, 0.0f, 250000.0f, 0.0f, 385000.0f, 2000.0f, 0.0f, 25.0f}, 0, 2);
    FedAlkalinityMostRounds = 4;
    const DosedBaseWater off = EvalAtTrialPh(11.96f);
    EXPECT_EQ(off.feedHeldEnd, SearchEnd::StepLimit);
    EXPECT_EQ(off.noWater, NoWater::NotItsFeedsWater);
    const float shown = off.shownAlkalinity;
    EXPECT_GT(std::fabs(shown - off.alkalinity), 2e-3f * off.alkalinity);
    EXPECT_LT(std::fabs(shown - off.alkalinity), 5e-3f * off.alkalinity);
    TestingAnswerMessageBoxes({IDOK});
    TargetSettings.TargetPh = 11.96f;
    ComputedFlags.phTarget = 0;
    EXPECT_EQ(CalcAtTargetPh(), -1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    char text[300];
    std::snprintf(
        text, sizeof text,
        "The pH target 11.96 cannot be reached: the water dosed to pH 11.96 would show an "
        "M alkalinity of %.0f mg/L as CaCO3 where its feed brings it to %.0f: its feed "
        "makes no water at that pH. No water is computed at it.",
        static_cast<double>(shown), static_cast<double>(off.alkalinity));
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, text);

    const DosedBaseWater near = EvalAtTrialPh(11.90f);
    EXPECT_EQ(near.feedHeldEnd, SearchEnd::Settled);
    EXPECT_EQ(near.noWater, NoWater::None);

    FedAlkalinityMostRounds = 16;
    for (const float ph : {11.96f, 11.90f}) {
        SCOPED_TRACE(ph);
        const DosedBaseWater held = EvalAtTrialPh(ph);
        EXPECT_EQ(held.feedHeldEnd, SearchEnd::Converged);
        EXPECT_EQ(held.noWater, NoWater::None);
    }
}

} // namespace
