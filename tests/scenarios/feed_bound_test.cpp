// No feed beyond what a litre of water can take: every route that doses a water to a pH refuses a
// feed past MostFeedMgL and shows the water without a feed, as a direct computation with the pH
// control off gives it, and says so once; the dosing's own feed tells the searches whether a trial
// counts (LastFeedBeyondAnyWater).
#include "target_fixture.h"

#include "engine/water_bounds.h"
#include "scenarios/mixing.h"
#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "support/direct_grid_cell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class FeedBound : public TargetFixture {
protected:
    void SetUp() override {
        TargetFixture::SetUp();
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        PhPredictionMethod = 3; // "Translate Source pH"
    }
};

// A water typed at pH 0.5: calcium 80, magnesium 25, sodium 60, potassium 5, chloride 90, sulfate
// 100, M alkalinity 150 (as CaCO3), silica 15 mg/L, 30 C. The form refuses it; a water that came
// in before that still reaches the drivers.
void Ph05Water(float* v) {
    FillMajorIons(v, {0.5f, 150, 80, 25, 60, 5, 90, 100, 15, 30});
}

// The feed the dosing itself finds for the source water at ph and temperature: what a driver would
// show without the bound.
struct DosingFeed {
    bool beyond;
    float acid, alkali;
};
DosingFeed FeedOfTheDosing(float ph, float temperature) {
    RestoreSourceBase();
    PrepareBaseWaterAtPh(ph, temperature);
    return {LastFeedBeyondAnyWater(), AcidFeed, AlkaliFeed};
}

std::string Reason(float feed, const char* chemical) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "it would take %.0f mg/L of %s, more than a litre of water can take (200000 mg/L)",
        static_cast<double>(feed), chemical);
    return text;
}

// The cooling water of the fixture with 5,000 mg/L more sodium typed without an anion beside it,
// the ion balance off: its cations carry 10,900 mg/L as CaCO3 more than its anions, enough for the
// hydroxide of pH 13 at 25 C (7,268 mg/L as CaCO3), but not at 40 C and above.
void SodiumRichCoolingWater(float* v) {
    UnitSettings.balancing.anionBalanceIon = UnitSettings.balancing.cationBalanceIon = -1;
    CoolingWater(v);
    v[IonSlot::Sodium] += 5000.0f;
}

// Whether no water can be the water computed directly without a feed: its M alkalinity and other
// anions more than 2 % past its cations, the two more than a part in a hundred from that bound.
bool AnionsBeyondItsCations(const DirectGridCell& unfed) {
    const double excess = ChargeExcess(unfed.results[ResultSlot::MAlkalinity], unfed.water);
    EXPECT_GT(std::fabs(excess - 0.02), 0.01);
    return excess > 0.02;
}

void ExpectSameResults(const ResultVector& got, const ResultVector& want) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        ASSERT_EQ(got[s], want[s]) << "slot " << s;
}

// The water at pH 0.5 dosed up or down is no water. Dosed to pH 7.5 by caustic soda it would take
// millions of mg/L of it (9,413,312) beside dissolved solids of -0.035; dosed to pH 1 by the acid
// it keeps its own carbon, more carbonic acid than any water holds (the form refuses the water
// itself for it). Each target says why it cannot be reached, computes no water and leaves its
// record as it was; without a pH control the water at pH 7.5 is computed.
TEST_F(FeedBound, ThePh05WaterDosedUpOrDownIsRefused) {
    float v[IonSlot::Count];
    Ph05Water(v);
    EnterAndRecalculate(v);
    ProfileRanges.Temperature.Evaluation = 30.0f;
    const DosingFeed up = FeedOfTheDosing(7.5f, 30.0f);
    ASSERT_TRUE(up.beyond);
    EXPECT_GT(up.alkali, 9.0e6f);
    const DosingFeed down = FeedOfTheDosing(1.0f, 30.0f);
    ASSERT_FALSE(down.beyond);
    ASSERT_GT(down.acid, 0.0f);
    // The target as it stood before: the water at its own pH.
    TargetSettings.TargetPh = 0.5f;
    ASSERT_EQ(CalcAtTargetPh(), 0);
    const TargetResultRecord before = PhTargetResult;
    const TargetFeedsRecord feedsBefore = TargetFeeds;

    struct Case {
        float target;
        std::string text; // the box's beginning
    };
    const Case cases[] = {
        {7.5f, "The pH target 7.50 cannot be reached: " + Reason(up.alkali, "Caustic Soda") +
                   ". No water is computed at it."},
        {1.0f, "The pH target 1.00 cannot be reached: the water dosed to pH 1.00 would hold "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TestingResetDialogDriver();
        TargetSettings.TargetPh = c.target;
        ComputedFlags.phTarget = 0;
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(CalcAtTargetPh(), -1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "WARNING");
        EXPECT_EQ(box.text.rfind(c.text, 0), 0u) << box.text;
        EXPECT_EQ(ComputedFlags.phTarget, 0);
        EXPECT_EQ(std::memcmp(&PhTargetResult, &before, sizeof before), 0);
        EXPECT_EQ(std::memcmp(&TargetFeeds, &feedsBefore, sizeof feedsBefore), 0);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
    }
    // The carbonic acid it names is past the bound: a reading of the number in the box.
    const std::string& text = TestingMessageBoxesShown()[0].text;
    const double carbonicAcid = std::atof(text.c_str() + cases[1].text.size());
    EXPECT_GT(carbonicAcid, MostCarbonDioxideMolL * 62025.3);

    TestingResetDialogDriver();
    PhControlMode = 0;
    TargetSettings.TargetPh = 7.5f;
    ComputedFlags.phTarget = 0;
    EXPECT_EQ(CalcAtTargetPh(), 0);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(PhTargetResult.water.values[IonSlot::Ph], 7.5f);
    EXPECT_EQ(TargetFeeds.alkali[0], 0.0f);
}

// The searches ask the dosing of each trial: the feed it found stays in AcidFeed and AlkaliFeed
// until a route refuses it, which then prepares the water without a feed.
TEST_F(FeedBound, TheDosingsFeedSaysWhetherATrialCounts) {
    const DosingFeed at12 = FeedOfTheDosing(12.0f, 35.0f);
    EXPECT_FALSE(at12.beyond);
    EXPECT_GT(at12.alkali, 0.0f);
    const DosingFeed at13 = FeedOfTheDosing(13.0f, 35.0f);
    EXPECT_TRUE(at13.beyond);
    EXPECT_GT(at13.alkali, MostFeedMgL);

    RestoreSourceBase();
    RefusedFeed refused;
    PrepareBaseWaterWithinBound(13.0f, 35.0f, &refused);
    EXPECT_TRUE(refused.beyondAnyWater);
    EXPECT_EQ(refused.alkaliFeed, at13.alkali);
    EXPECT_EQ(refused.acidFeed, 0.0f);
    EXPECT_EQ(AlkaliFeed, 0.0f);
    EXPECT_FALSE(LastFeedBeyondAnyWater());
    EXPECT_EQ(PhControlMode, 3);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 13.0f);

    RestoreSourceBase();
    PrepareBaseWaterWithinBound(12.0f, 35.0f, &refused);
    EXPECT_FALSE(refused.beyondAnyWater);
    EXPECT_EQ(AlkaliFeed, at12.alkali);
}

// The pH profile from 7 to 13 of the sodium-rich water: only pH 13 takes more caustic soda than a
// litre of water can; that point is the water at pH 13 without a feed (its spare cations carry its
// hydroxide), the others are fed, and one box says so.
TEST_F(FeedBound, AProfilePointPastTheBoundIsTheWaterAtItsPhWithoutAFeed) {
    float v[IonSlot::Count];
    SodiumRichCoolingWater(v);
    EnterAndRecalculate(v);
    ProfileRanges.Ph = {7.0f, 13.0f, 7.8f};
    ProfileRanges.Temperature.Evaluation = 25.0f;
    const DosingFeed at13 = FeedOfTheDosing(13.0f, 25.0f);
    ASSERT_TRUE(at13.beyond);
    ASSERT_FALSE(FeedOfTheDosing(12.0f, 25.0f).beyond);
    PhControlMode = 0;
    const DirectGridCell unfed = ComputeProfilePointDirectly(13.0f, 25.0f);
    PhControlMode = 3;
    ASSERT_FALSE(AnionsBeyondItsCations(unfed));

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "The pH of 1 point(s) of the pH profile cannot be reached (the first: pH 13.00 at "
              "25.00 degrees): " +
                  Reason(at13.alkali, "Caustic Soda") +
                  ". Nothing is fed there, and the source water is shown at the point's pH "
                  "without a feed.");
    EXPECT_EQ(PhProfile.alkaliFeed[6], 0.0f);
    EXPECT_EQ(PhProfile.waters[6][IonSlot::Ph], 13.0f);
    ExpectSameResults(PhProfile.results[6], unfed.results);
    for (int i = 2; i < 6; ++i) {
        EXPECT_GT(PhProfile.alkaliFeed[i], 0.0f) << i;
        EXPECT_LE(PhProfile.alkaliFeed[i], MostFeedMgL) << i;
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_GT(PhProfile.results[i][ResultSlot::TotalDissolvedSolids], 0.0f) << i;
}

// The single-water grid of the sodium-rich water over pH 7 to 13 and 20 to 80 degrees: each cell
// whose dosing passes the bound is fed nothing: the water at its pH without a feed where its
// cations carry its M alkalinity (its hydroxide's) and other anions, else no water, its values not
// computed; the others keep their feed. One box counts them, and names the first of no water with
// its M alkalinity, other anions and cations.
TEST_F(FeedBound, GridCellsPastTheBoundAreTheWaterAtTheirPhWithoutAFeed) {
    float v[IonSlot::Count];
    SodiumRichCoolingWater(v);
    EnterAndRecalculate(v);
    ProfileRanges.Ph = {7.0f, 13.0f, 7.8f};
    ProfileRanges.Temperature = {20.0f, 80.0f, 25.0f};
    float ph[7], temperature[7];
    ProfilePoints7(7.0f, 13.0f, ph);
    ProfilePoints7(20.0f, 80.0f, temperature);
    DosingFeed dosing[49];
    DirectGridCell unfed[49];
    bool none[49] = {};
    int beyond = 0, first = -1, noWater = 0, firstNone = -1;
    for (int cell = 0; cell < 49; ++cell) {
        dosing[cell] = FeedOfTheDosing(ph[cell / 7], temperature[cell % 7]);
        if (!dosing[cell].beyond)
            continue;
        if (beyond++ == 0)
            first = cell;
        PhControlMode = 0;
        unfed[cell] = ComputeGridCellDirectly(ph[cell / 7], temperature[cell % 7]);
        PhControlMode = 3;
        none[cell] = AnionsBeyondItsCations(unfed[cell]);
        if (none[cell] && noWater++ == 0)
            firstNone = cell;
    }
    ASSERT_GE(beyond, 7);
    ASSERT_LT(beyond, 49);
    ASSERT_GT(noWater, 0);
    ASSERT_LT(noWater, beyond);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    char head[120];
    std::snprintf(head, sizeof head,
                  "The pH of %d cell(s) of the grid cannot be reached (the first: pH %.2f at %.2f "
                  "degrees): ",
                  beyond, static_cast<double>(ph[first / 7]),
                  static_cast<double>(temperature[first % 7]));
    char tail[400];
    std::snprintf(tail, sizeof tail,
                  ". Nothing is fed there, and the source water is shown at the cell's pH without "
                  "a feed, except at %d of them, where no water can be without a feed either and "
                  "the values read N/A. The first of those: pH %.2f at %.2f degrees, where the "
                  "water at pH %.2f without a feed would have an M alkalinity of ",
                  noWater, static_cast<double>(ph[firstNone / 7]),
                  static_cast<double>(temperature[firstNone % 7]),
                  static_cast<double>(ph[firstNone / 7]));
    const std::string& box = TestingMessageBoxesShown()[0].text;
    const std::string said = head + Reason(dosing[first].alkali, "Caustic Soda") + tail;
    ASSERT_EQ(box.rfind(said, 0), 0u) << box;
    const float m = unfed[firstNone].results[ResultSlot::MAlkalinity];
    EXPECT_NEAR(std::atof(box.c_str() + said.size()), m, 0.01 * m) << box;
    const std::string beside = " mg/L as CaCO3 beside ";
    const std::size_t anions = box.find(beside, said.size());
    ASSERT_NE(anions, std::string::npos) << box;
    EXPECT_NEAR(std::atof(box.c_str() + anions + beside.size()),
                OtherAnionsAsCaCO3(unfed[firstNone].water), 1.0)
        << box;
    char cations[160];
    std::snprintf(cations, sizeof cations,
                  " mg/L as CaCO3 of chloride, sulfate and its other anions, more than its cations "
                  "carry (%.0f mg/L as CaCO3): no water is so.",
                  CationsAsCaCO3(unfed[firstNone].water));
    EXPECT_EQ(box.substr(box.find(" mg/L as CaCO3 of chloride", anions)), cations) << box;
    for (int cell = 0; cell < 49; ++cell) {
        SCOPED_TRACE(cell);
        const GraphGridRecord& g = SingleWaterGrid;
        if (!dosing[cell].beyond) {
            EXPECT_EQ(+g.alkaliFeed[cell], dosing[cell].alkali);
            continue;
        }
        EXPECT_EQ(+g.alkaliFeed[cell], 0.0f);
        EXPECT_EQ(+g.acidFeed[cell], 0.0f);
        if (none[cell]) {
            for (int s = 0; s < ResultSlot::Count; ++s)
                ASSERT_EQ(g.results[cell][s], NotComputedResult) << "slot " << s;
            continue;
        }
        ExpectSameResults(g.results[cell], unfed[cell].results);
        EXPECT_GT(g.results[cell][ResultSlot::TotalDissolvedSolids], 0.0f);
    }
}

// A mixed water dosed past the bound is shown at its own pH without a feed, as the same mix
// without a dose, and the mix says why.
TEST_F(FeedBound, AMixedWaterDosedPastTheBoundIsShownAtItsOwnPh) {
    const MixSource source[1] = {{StoredWaters[WaterSlot::Source].analysis.values,
                                  &StoredWaters[WaterSlot::Source].results, 1.0f,
                                  CarbonateSnapshots[WaterSlot::Source].field}};
    const MixOutcome plain = MixWaters(source, 1, MixRequest{});
    const ResultVector plainResults = EngineResults;
    const DosingFeed at13 = FeedOfTheDosing(13.0f, 25.0f);
    ASSERT_TRUE(at13.beyond);

    MixRequest request;
    request.dose = true;
    request.target = 13.0f;
    const MixOutcome dosed = MixWaters(source, 1, request);
    EXPECT_EQ(dosed.dose, MixDose::Unreachable);
    EXPECT_TRUE(dosed.refused.beyondAnyWater);
    EXPECT_EQ(dosed.refused.alkaliFeed, at13.alkali);
    EXPECT_EQ(dosed.alkaliFeed, 0.0f);
    EXPECT_EQ(dosed.acidFeed, 0.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], plain.ownPh);
    ExpectSameResults(EngineResults, plainResults);
    char tail[120];
    std::snprintf(tail, sizeof tail,
                  ". Nothing is fed, and the mixed water is shown at its own pH, %.2f.\n",
                  static_cast<double>(plain.ownPh));
    EXPECT_EQ(MixOutcomeText(dosed, "the mixed water", 13.0f),
              "The pH target 13.00 cannot be reached for the mixed water: " +
                  Reason(at13.alkali, "Caustic Soda") + tail);
}

} // namespace
