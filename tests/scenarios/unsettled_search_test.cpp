// A searched target measures nothing from an engine run whose speciation does not settle (it ends
// at its loop's limit, and run on past it does not settle either): a trial from such a run meets no
// target and is shown for none, and where the water itself (or the water the control feeds nothing)
// does not settle, no fed water can be shown to come closer than it: its targets are shown as it
// is, and the box says why.
#include "target_fixture.h"

#include "engine/speciation.h"
#include "platform/message_box.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

// A brine of 656 g/L (mg/L, 25 C) whose speciation does not settle at any pH it is typed at: its
// page shows the values of the loop's last iteration, D.I.C. 12.11 mg/L.
constexpr MajorIons kBrine{7.0f, 100, 1000, 0, 270000, 0, 385000, 2000, 0, 25};
// The brine of 635 g/L settles at its own pH (slowly: at the 53rd iteration) and so do its waters
// fed caustic soda up to pH 11.44; fed more (pH 11.46 to 12.04), their speciation ends at its limit
// and swings between states when run on.
constexpr MajorIons kBrine635{7.0f, 100, 1000, 0, 250000, 0, 385000, 2000, 0, 25};

// Whether the speciation of the last engine run did not settle: it ended at its limit, and run on
// past it did not settle either.
bool DidNotSettle() {
    return LastSpeciationLoop.iterations >= MaxSpeciationIterations &&
           LastSpeciationLoop.finalRelativeChange > SpeciationTolerance &&
           LastSpeciationLoop.settledAt == 0;
}

class UnsettledSearch : public TargetFixture {
protected:
    struct Outcome {
        SearchEnd end;
        bool shownAsItIs;
        float ph, dic, feed;
        std::vector<std::string> boxes;
    };
    static Outcome DicTarget(float target) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.DicTarget = target;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        EXPECT_EQ(run.result, 0);
        Outcome o{run.search.end,
                  run.search.ShownAsItIs(),
                  DicTargetResult.water.values[IonSlot::Ph],
                  DicTargetResult.results[ResultSlot::Dic],
                  TargetFeeds.acid[1] + TargetFeeds.alkali[1],
                  {}};
        for (const auto& box : TestingMessageBoxesShown())
            o.boxes.push_back(box.text);
        if (o.boxes.empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return o;
    }
};

// The brine's D.I.C. targets 3.11, 8.61 and 27.02, under both chemicals: the water as it is and the
// water fed nothing, whose runs do not settle, count for nothing, so that no trial that settles has
// anything to beat. They are shown as it is, nothing fed, and the box says that the water does not
// settle.
TEST_F(UnsettledSearch, AWaterThatDoesNotSettleIsShownAsItIsAndSaidSo) {
    for (const std::int16_t method : {kDefaultCurve, kTranslated})
        for (const float target : {3.11f, 8.61f, 27.02f}) {
            SCOPED_TRACE(testing::Message() << "method " << method << ", D.I.C. " << target);
            Enter(kBrine, method, 3);
            const float asItIs = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
            ASSERT_NEAR(asItIs, 12.11f, 0.005f);
            const Outcome o = DicTarget(target);
            EXPECT_EQ(o.end, SearchEnd::NoRoot);
            EXPECT_TRUE(o.shownAsItIs);
            EXPECT_EQ(o.ph, kBrine.ph);
            EXPECT_EQ(o.feed, 0.0f);
            EXPECT_EQ(o.dic, asItIs);
            char text[600];
            std::snprintf(
                text, sizeof text,
                "The Target D.I.C. %.2f mg/L cannot be reached with the selected pH "
                "control: the speciation of the source water at pH 7.00 does not settle "
                "(it ends at its iteration limit), so no water can be shown to come "
                "closer to it than the source water. Nothing is fed, and the source water "
                "is shown at its own pH, 7.00, where it is %.2f mg/L.",
                static_cast<double>(target), static_cast<double>(asItIs));
            ASSERT_EQ(o.boxes.size(), 1u);
            EXPECT_EQ(o.boxes[0], text);
        }
}

// A water dosed from the brine as its page shows it, whose own run settles: its D.I.C. as the
// target. The water it was dosed from did not settle,
// and a water measured from it counts for nothing: the target is not met there, and the brine is
// shown as it is, the box saying why.
TEST_F(UnsettledSearch, AWaterDosedFromOneThatDoesNotSettleMeetsNothing) {
    Enter(kBrine, kTranslated, 3);
    float target = 0, at = 0;
    for (int k = 0; k <= 300 && target == 0; ++k) {
        at = 7.05f + 0.01f * static_cast<float>(k);
        const DosedBaseWater d = EvalAtTrialPh(at);
        if (!DidNotSettle() && AcidFeed + AlkaliFeed > 0.005f && d.noWater == NoWater::None)
            target = EngineResults[ResultSlot::Dic];
    }
    ASSERT_GT(target, 0.0f) << "no water dosed from the brine settles";
    SCOPED_TRACE(testing::Message() << "the water at pH " << at << " holds " << target);
    const Outcome o = DicTarget(target);
    EXPECT_EQ(o.end, SearchEnd::NoRoot);
    EXPECT_TRUE(o.shownAsItIs);
    EXPECT_EQ(o.feed, 0.0f);
    ASSERT_EQ(o.boxes.size(), 1u);
    EXPECT_NE(o.boxes[0].find("does not settle"), std::string::npos) << o.boxes[0];
}

// The 635 g/L brine fed caustic soda: the D.I.C. of a water whose run does not settle (pH 11.50,
// some 63 g/L of caustic soda) as the target. No water that settles has it (the D.I.C. rises with
// the pH, and the waters from pH 11.46 to 12.04 do not settle): the target is not met, and the
// water shown, the closest found, is one whose run settled (taken as met, the trial at pH 11.50
// would be shown with the values of the loop's last iteration).
TEST_F(UnsettledSearch, ATrialWhoseRunDoesNotSettleMeetsNothing) {
    for (const std::int16_t control : {std::int16_t{2}, std::int16_t{3}}) {
        SCOPED_TRACE(testing::Message() << "control " << control);
        Enter(kBrine635, kDefaultCurve, control);
        EvalAtTrialPh(11.50f);
        ASSERT_TRUE(DidNotSettle());
        const float target = EngineResults[ResultSlot::Dic];
        EvalAtTrialPh(kBrine635.ph);
        ASSERT_FALSE(DidNotSettle());
        const Outcome o = DicTarget(target);
        EXPECT_EQ(o.end, SearchEnd::ClosestFound);
        EXPECT_GT(std::fabs(o.dic - target), 0.001f * target);
        EvalAtTrialPh(o.ph);
        EXPECT_FALSE(DidNotSettle()) << "shown at pH " << o.ph << " with " << o.dic;
        EXPECT_EQ(EngineResults[ResultSlot::Dic], o.dic);
    }
}

} // namespace
