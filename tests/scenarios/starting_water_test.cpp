// The waters a dosing starts from, kept under the one key of the records their passes read: the
// base water as its page shows it and the carbon of the water the pH control feeds nothing where it
// turns, and the carbon a water fed an alkali without carbon holds at least. Asked again for the
// same records, each gives what it gave without an engine run; a changed unit, water, temperature
// or (for the starting water and that carbon) carbon mode runs it again; a starting water whose
// full pass did not settle gives the answer it gave first.
#include "target_fixture.h"

#include "engine/engine_snapshot.h"
#include "engine/speciation.h"
#include "scenarios/dosed_water.h"
#include "scenarios/starting_water.h"
#include "scenarios/target_drivers.h"

#include <cstring>
#include <functional>

namespace {

// Every engine run writes the report of its speciation loop: a count the loop cannot leave marks
// that none ran since.
void MarkNoRun() {
    LastSpeciationLoop.iterations = -1;
}
bool EngineRan() {
    return LastSpeciationLoop.iterations != -1;
}

bool Same(const ShownWater& a, const ShownWater& b) {
    return std::memcmp(&a.wholeAlkalinity, &b.wholeAlkalinity, sizeof a.wholeAlkalinity) == 0 &&
           std::memcmp(&a.dic, &b.dic, sizeof a.dic) == 0 && a.settled == b.settled &&
           std::memcmp(&a.cations, &b.cations, sizeof a.cations) == 0 &&
           std::memcmp(&a.anions, &b.anions, sizeof a.anions) == 0;
}
void ExpectSame(const StartingWater& a, const StartingWater& b) {
    EXPECT_EQ(a.dic, b.dic);
    EXPECT_EQ(a.exact, b.exact);
    EXPECT_EQ(a.settled, b.settled);
}

// A change of the records the passes read, made for one case and put back after it.
struct Change {
    const char* name;
    std::function<void()> make;
    bool shownAgain;    // the base water as shown is computed again
    bool startingAgain; // the starting water is computed again
};
const Change kChanges[] = {
    {"nothing", [] {}, false, false},
    {"the calcium's unit", [] { UnitSettings.choices[UnitField::Calcium] = 1; }, true, true},
    // The base water as shown holds the mode of its recalculation; the dosing reads the mode set.
    {"the carbon mode", [] { UnitSettings.carbonConservationMode = 2; }, false, true},
    {"the water's temperature", [] { BaseAnalysis[IonSlot::Temperature] += 10.0f; }, true, true},
    {"the water", [] { BaseAnalysis[IonSlot::Calcium] += 10.0f; }, true, true},
};

class StartingWaters : public TargetFixture {
protected:
    // The soft well water at 12 C, its control by 98% sulfuric acid and caustic soda, dosed at 35 C
    // (where the curve puts the water fed nothing at another pH than its own).
    void SetUp() override {
        TargetFixture::SetUp();
        Enter(kSoftWellWater, 0, 3);
    }
    static constexpr float kAt = 35.0f;
};

TEST_F(StartingWaters, TheBaseWaterAsShownIsComputedOnceForItsRecords) {
    const ShownWater first = BaseWaterAsShown();
    ASSERT_TRUE(first.settled);
    ASSERT_GT(first.dic, 20.0f);
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        {
            const BorrowedEngineState kept(EnginePart::BaseAnalysis | EnginePart::Units);
            c.make();
            MarkNoRun();
            const ShownWater changed = BaseWaterAsShown();
            EXPECT_EQ(EngineRan(), c.shownAgain);
            if (!c.shownAgain) {
                EXPECT_TRUE(Same(changed, first));
            }
            // Asked again for the changed records: as it gave, with no run.
            MarkNoRun();
            EXPECT_TRUE(Same(BaseWaterAsShown(), changed));
            EXPECT_FALSE(EngineRan());
        }
        // The records put back: the first water again.
        EXPECT_TRUE(Same(BaseWaterAsShown(), first));
    }
    // The water's added calcium is counted among its cations (mg/L as CaCO3).
    const BorrowedEngineState kept(EnginePart::BaseAnalysis);
    BaseAnalysis[IonSlot::Calcium] += 10.0f;
    EXPECT_NEAR(BaseWaterAsShown().cations - first.cations, 10.0f * 50.04f / 20.04f, 0.1f);
}

TEST_F(StartingWaters, TheStartingWaterIsComputedOnceForItsRecordsAndTemperature) {
    const ShownWater shown = BaseWaterAsShown();
    const float turning = DosingTurningPh(kAt);
    ASSERT_TRUE(std::isfinite(turning));
    ASSERT_GT(std::fabs(turning - BaseAnalysis[IonSlot::Ph]), 0.05f);
    MarkNoRun();
    const StartingWater bound = StartingDic(shown, kAt, turning, false);
    EXPECT_TRUE(EngineRan());
    ASSERT_FALSE(bound.exact);
    ASSERT_TRUE(bound.settled);
    // The carbon itself: its full pass is looked at once.
    MarkNoRun();
    const StartingWater exact = StartingDic(shown, kAt, turning, true);
    EXPECT_TRUE(EngineRan());
    ASSERT_TRUE(exact.exact);
    ASSERT_TRUE(exact.settled);
    EXPECT_LT(bound.dic, exact.dic);
    EXPECT_GT(bound.dic, 0.98f * exact.dic);
    // Its full pass settled: asked for the bound or the carbon, the carbon is given.
    for (const bool asked : {false, true}) {
        MarkNoRun();
        ExpectSame(StartingDic(shown, kAt, turning, asked), exact);
        EXPECT_FALSE(EngineRan());
    }

    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        {
            const BorrowedEngineState kept(EnginePart::BaseAnalysis | EnginePart::Units);
            c.make();
            MarkNoRun();
            const StartingWater changed = StartingDic(shown, kAt, turning, true);
            EXPECT_EQ(EngineRan(), c.startingAgain);
            if (!c.startingAgain) {
                ExpectSame(changed, exact);
            }
            MarkNoRun();
            ExpectSame(StartingDic(shown, kAt, turning, true), changed);
            EXPECT_FALSE(EngineRan());
        }
        MarkNoRun();
        ExpectSame(StartingDic(shown, kAt, turning, true), exact);
        EXPECT_FALSE(EngineRan()) << "the first records are kept beside the changed ones";
    }
    // Another temperature is another starting water.
    MarkNoRun();
    const StartingWater warmer =
        StartingDic(shown, kAt + 10.0f, DosingTurningPh(kAt + 10.0f), true);
    EXPECT_TRUE(EngineRan());
    EXPECT_NE(warmer.dic, exact.dic);
}

// The carbon a water fed caustic soda above pH 8.3 holds at least: the soft well water turns at a
// pH below 8.3 at 35 C, so it is the D.I.C. of the water the control feeds to pH 8.3 there, as the
// pH target's page shows it. Asked again for the same records it is given without an engine run;
// a changed unit, carbon mode, water or temperature computes it again; above 8.3 it is the
// starting water's carbon.
TEST_F(StartingWaters, TheLeastCarbonOfAnAlkaliFedWaterIsComputedOnceForItsRecords) {
    const ShownWater shown = BaseWaterAsShown();
    ProfileRanges.Temperature.Evaluation = kAt;
    TargetSettings.TargetPh = CarbonHeldAbovePh;
    ComputedFlags.phTarget = 0;
    ASSERT_EQ(CalcAtTargetPh(), 0);
    ASSERT_GT(TargetFeeds.alkali[0], 0.0f);
    const float atTarget = PhTargetResult.results[ResultSlot::Dic];
    ASSERT_LT(DosingTurningPh(kAt), CarbonHeldAbovePh);
    MarkNoRun();
    const float least = LeastDicOfAlkaliFedWater(shown, kAt, CarbonHeldAbovePh);
    EXPECT_TRUE(EngineRan());
    EXPECT_NEAR(least, atTarget, 1e-5f * atTarget);
    MarkNoRun();
    EXPECT_EQ(LeastDicOfAlkaliFedWater(shown, kAt, CarbonHeldAbovePh), least);
    EXPECT_FALSE(EngineRan());

    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        {
            const BorrowedEngineState kept(EnginePart::BaseAnalysis | EnginePart::Units);
            c.make();
            MarkNoRun();
            const float changed = LeastDicOfAlkaliFedWater(shown, kAt, CarbonHeldAbovePh);
            EXPECT_EQ(EngineRan(), c.startingAgain);
            MarkNoRun();
            EXPECT_EQ(LeastDicOfAlkaliFedWater(shown, kAt, CarbonHeldAbovePh), changed);
            EXPECT_FALSE(EngineRan());
        }
        BaseWaterAsShown(); // which its dosing starts from, kept for the last records alone
        MarkNoRun();
        EXPECT_EQ(LeastDicOfAlkaliFedWater(shown, kAt, CarbonHeldAbovePh), least);
        EXPECT_FALSE(EngineRan()) << "the first records are kept beside the changed ones";
    }
    MarkNoRun();
    EXPECT_NE(LeastDicOfAlkaliFedWater(shown, kAt + 10.0f, CarbonHeldAbovePh), least);
    EXPECT_TRUE(EngineRan());
    // Above 8.3, the water fed nothing where the control turns.
    EXPECT_EQ(LeastDicOfAlkaliFedWater(shown, kAt, 9.0f), StartingDic(shown, kAt, 9.0f, true).dic);
}

// A brine whose water fed nothing at 50 C settles in its preparation, which gives the bound, but
// not in its full pass, not even run on past its loop's limit: the carbon itself is then the water
// as its page shows it. Asked for the bound after the carbon was looked at, it gives the bound it
// gave first, so that a dosed water takes the same branch whether it was asked first or again.
TEST_F(StartingWaters, AStartingWaterWhoseFullPassDidNotSettleGivesTheBoundItGaveFirst) {
    constexpr MajorIons kBrine{7.0f, 60000, 1000, 0, 270000, 0, 415800, 2000, 0, 25};
    Enter(kBrine, 3, 3);
    constexpr float kHot = 50.0f;
    const ShownWater shown = BaseWaterAsShown();
    ASSERT_TRUE(shown.settled);
    const float turning = DosingTurningPh(kHot);
    const StartingWater bound = StartingDic(shown, kHot, turning, false);
    ASSERT_FALSE(bound.exact);
    ASSERT_TRUE(bound.settled);
    const StartingWater exact = StartingDic(shown, kHot, turning, true);
    EXPECT_TRUE(exact.exact);
    EXPECT_FALSE(exact.settled);
    EXPECT_EQ(exact.dic, shown.dic);
    EXPECT_NE(exact.dic, bound.dic);
    MarkNoRun();
    ExpectSame(StartingDic(shown, kHot, turning, false), bound);
    ExpectSame(StartingDic(shown, kHot, turning, true), exact);
    EXPECT_FALSE(EngineRan());
}

} // namespace
