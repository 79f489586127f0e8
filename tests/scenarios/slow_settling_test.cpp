// A water whose speciation ends at its loop's limit and settles when run on past it is a water: its
// pages show the values of the limit, no box says it does not settle, and every search counts it.
// Lime softening is where most such waters are: fed lime from about pH 10 on, the loop of most
// waters ends at its 40th iteration 0.1 to 0.4 % off and settles by the 80th. Only a run that does
// not settle when run on is said, and counts for nothing.
#include "target_fixture.h"

#include "engine/speciation.h"
#include "platform/message_box.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Water {
    const char* name;
    MajorIons ions;
};
// Waters softened with lime (mg/L, M alkalinity as CaCO3, degrees C). The first two are those whose
// lime targets were refused: the pH 8.5 water fed lime to pH 10.60 holds 8,424.98 mg/L of lime and
// a D.I.C. of 1,399.72; that D.I.C. as a target was "could not be reached" at pH 10.50 (1,191.63).
const Water kWaters[] = {
    {"pH 8.5 water at 60 C", {8.5f, 400, 30, 8, 200, 6, 100, 80, 30, 60}},
    {"pH 7.8 water at 40 C", {7.8f, 120, 60, 15, 50, 4, 60, 80, 25, 40}},
    {"pH 8 water at 12 C", {8.0f, 160, 75, 18, 40, 4, 50, 60, 15, 12}},
    {"cooling water", {8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 30}},
    {"hard water", {7.6f, 300, 240, 80, 60, 5, 250, 400, 20, 20}},
    {"saline water", {7.8f, 180, 400, 500, 6000, 150, 10000, 1500, 10, 25}},
};
using Setting = MethodSetting<Water>;

// The pH targets the searched targets are taken from (pH 10 to 11.5), and the scan's step.
constexpr float kTargetPhs[] = {10.2f, 10.6f, 11.0f, 11.4f};
constexpr float kScanStep = 0.01f;

bool SaysItDoesNotSettle(const std::vector<std::string>& boxes) {
    for (const std::string& box : boxes)
        if (box.find("does not settle") != std::string::npos)
            return true;
    return false;
}

class SlowSettling : public TargetFixture {
protected:
    // Lime alone, "Translate Source pH" or "Default Curve", the carbon conservation mode given, at
    // the water's own temperature.
    static void EnterLimeFed(const MajorIons& w, std::int16_t method, std::int16_t mode) {
        UnitSettings.carbonConservationMode = mode;
        Enter(w, method, 2);
        UnitSettings.alkaliChoice = AlkaliKind::Lime;
    }

    struct PhTarget {
        float lime;
        float values[3]; // D.I.C., Langelier, calcite saturation
        bool atLimit;    // its full pass ended at the loop's limit (and settled run on)
        std::vector<std::string> boxes;
    };
    static PhTarget AtPh(float ph) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        EXPECT_EQ(CalcAtTargetPh(), 0);
        const bool atLimit = LastSpeciationLoop.iterations >= MaxSpeciationIterations &&
                             LastSpeciationLoop.finalRelativeChange > SpeciationTolerance;
        PhTarget t{TargetFeeds.alkali[0],
                   {PhTargetResult.results[ResultSlot::Dic],
                    PhTargetResult.results[ResultSlot::Langelier],
                    PhTargetResult.results[ResultSlot::CalciteSat]},
                   atLimit,
                   {}};
        for (const auto& box : TestingMessageBoxesShown())
            t.boxes.push_back(box.text);
        if (t.boxes.empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return t;
    }

    struct Answer {
        SearchEnd end;
        bool shownAsItIs;
        float ph, lime;
        std::vector<std::string> boxes;
    };
    // kind -1 the D.I.C., 0 the Langelier index, 2 the calcite saturation.
    static Answer Search(int kind, float target) {
        std::vector<std::string> boxes;
        const SearchedTargetRun run = RunTarget(kind, target, &boxes);
        EXPECT_EQ(run.result, 0);
        const TargetResultRecord& r = kind < 0 ? DicTargetResult : IndexTargetResult;
        return {run.search.end, run.search.ShownAsItIs(), r.water.values[IonSlot::Ph],
                TargetFeeds.alkali[kind < 0 ? 1 : 2], boxes};
    }
};

class SlowSettlingTargets : public SlowSettling, public ::testing::WithParamInterface<Setting> {};

// The D.I.C., Langelier and calcite saturation targets taken from the lime-fed pH target's own
// values, in carbon conservation modes 0 and 1: each is met, within the scan's step of the pH
// target's pH and feed, with no box; and no page of the pH targets says that its water does not
// settle, though some of their runs end at the loop's limit (every water's, from pH 10.6 on).
TEST_P(SlowSettlingTargets, LimeTargetsTakenFromThePhTargetAreMet) {
    const Water& w = *GetParam().water;
    int atLimit = 0;
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const float ph : kTargetPhs) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", pH target " << ph);
            EnterLimeFed(w.ions, GetParam().method, mode);
            const PhTarget below = AtPh(ph - kScanStep);
            const PhTarget above = AtPh(ph + kScanStep);
            const PhTarget at = AtPh(ph);
            ASSERT_GT(at.lime, 0.0f);
            EXPECT_FALSE(SaysItDoesNotSettle(at.boxes));
            atLimit += at.atLimit ? 1 : 0;
            const int kinds[] = {-1, 0, 2};
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(testing::Message() << "kind " << kinds[k] << ", " << at.values[k]);
                const Answer a = Search(kinds[k], at.values[k]);
                EXPECT_EQ(a.end, SearchEnd::Converged);
                EXPECT_FALSE(a.shownAsItIs);
                EXPECT_TRUE(a.boxes.empty()) << a.boxes.front();
                EXPECT_NEAR(a.ph, ph, kScanStep);
                EXPECT_GE(a.lime, below.lime);
                EXPECT_LE(a.lime, above.lime);
            }
        }
    EXPECT_GT(atLimit, 0) << "no pH target of " << w.name << " ends at the loop's limit";
}

INSTANTIATE_TEST_SUITE_P(Waters, SlowSettlingTargets,
                         ::testing::ValuesIn(UnderBothMethods(kWaters)), MethodSettingName<Water>);

// The pH profile of the pH 7.8 water softened with lime from pH 8 to 12 at 68 F (20 C): its points
// from pH 10.5 on end at the loop's limit and settle run on; no box says they do not settle, and
// each shows the values of the pH target at its pH.
TEST_F(SlowSettling, ALimeProfileOfAnOrdinaryWaterSaysNothingOfSettling) {
    EnterLimeFed(kWaters[1].ions, 3, 0);
    ProfileRanges.Temperature.Evaluation = 20.0f;
    ProfileRanges.Ph = {8.0f, 12.0f, 10.0f};
    ComputedFlags.phProfile = 0;
    TestingResetDialogDriver();
    ASSERT_TRUE(CalcPhProfile(nullptr));
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(ProfileBoxText(2), "");
    for (int i = 0; i < 7; ++i) {
        const float ph = PhProfile.waters[i][IonSlot::Ph];
        SCOPED_TRACE(testing::Message() << "pH " << ph);
        const float lime = PhProfile.alkaliFeed[i];
        const float dic = PhProfile.results[i][ResultSlot::Dic];
        const PhTarget t = AtPh(ph);
        EXPECT_EQ(lime, t.lime);
        EXPECT_EQ(dic, t.values[0]);
    }
}

// The brine of 635 g/L (pH 7, 25 C) ends at its loop's limit 0.4 % off and settles run on, at the
// 53rd iteration: it is a water, shown with the values of the limit (D.I.C. 12.36 mg/L; settled,
// 12.48). Fed caustic soda to pH 11.50 its run swings between two states when run on: the pH target
// there says it does not settle, and so does its profile over the points that do not (from pH
// 11.45).
TEST_F(SlowSettling, TheBrineSettlesWhereItsFedWatersDoNot) {
    constexpr MajorIons kBrine635{7.0f, 100, 1000, 0, 250000, 0, 385000, 2000, 0, 25};
    Enter(kBrine635, 0, 2);
    EXPECT_NEAR(StoredWaters[WaterSlot::Source].results[ResultSlot::Dic], 12.3589f, 5e-4f);
    const PhTarget fed = AtPh(11.50f);
    ASSERT_EQ(fed.boxes.size(), 1u);
    char said[300];
    std::snprintf(said, sizeof said,
                  "The speciation of the water at the pH target 11.50 does not settle (it ends "
                  "at its iteration limit): its values and the feed that brings it there (%.2f "
                  "mg/L of Caustic Soda) are those of its last iteration, not of a water found.",
                  static_cast<double>(fed.lime));
    EXPECT_EQ(fed.boxes[0], said);
    const PhTarget settles = AtPh(11.40f);
    EXPECT_TRUE(settles.boxes.empty()) << settles.boxes.front();
    // Fed to pH 11.90, its run passes near a state it cannot hold: its change falls to 0.00082 at
    // the 65th iteration, within the loop's tolerance, then grows to 0.34 and stays there.
    EXPECT_TRUE(SaysItDoesNotSettle(AtPh(11.90f).boxes));

    ProfileRanges.Ph = {11.40f, 11.70f, 11.50f};
    ComputedFlags.phProfile = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    TestingResetDialogDriver();
    EXPECT_EQ(ProfileBoxText(2).rfind("The speciation of 6 point(s) of the pH profile does not "
                                      "settle (the first: pH 11.45 at 25.00 degrees)",
                                      0),
              0u)
        << ProfileBoxText(2);
}

} // namespace
