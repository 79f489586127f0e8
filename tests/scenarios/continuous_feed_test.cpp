// One curve from no feed: as a feed goes to nothing, the water it makes goes to the water the pH
// control feeds nothing at the same evaluation temperature, on both sides of the pH where the
// control turns from acid to alkali, in both prediction methods, every carbon conservation mode and
// every control. An acid brings no carbon to the water it starts from, which at another temperature
// than the water's own (or on the "Default Curve", at the pH the curve puts the water at) is not
// the water as its page shows it. A pH target at the water's own pH feeds at most what one 0.01
// step feeds, at any evaluation temperature, and is never refused for the last digits of an
// alkalinity.
#include "target_fixture.h"

#include "platform/message_box.h"
#include "scenarios/profiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The waters (mg/L, M alkalinity as CaCO3, degrees C), acid to alkaline.
struct Water {
    const char* name;
    MajorIons ions;
};
const Water kWaters[] = {
    {"pH 5 water", {5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12}},
    {"soft water", {6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10}},
    {"pH 6 water", {6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60}},
    {"cooling water", {8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 30}},
    {"pH 8.5 water", {8.5f, 400, 30, 8, 200, 6, 100, 80, 30, 60}},
    {"hot water", {9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60}},
};

void PrintTo(const Water& w, std::ostream* os) {
    *os << w.name;
}

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

// What the pH target gives at a pH: the feed (caustic soda counted positive, acid negative), the
// D.I.C., and whether it said the target cannot be reached.
struct Point {
    float ph;
    float feed;
    float dic;
    bool said;
};

class ContinuousFeed : public TargetFixture, public ::testing::WithParamInterface<Water> {
protected:
    static Point PhTarget(float ph) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        EXPECT_EQ(CalcAtTargetPh(), 0) << "pH " << ph;
        const bool said = !TestingMessageBoxesShown().empty();
        if (!said)
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return {ph, TargetFeeds.alkali[0] - TargetFeeds.acid[0],
                PhTargetResult.results[ResultSlot::Dic], said};
    }

    // The pH targets from 0.1 above to 0.4 below the water's own pH, by 0.01, and one more at
    // each end, so that every step between them has a step beside it on either side.
    static std::vector<Point> Scan(float ownPh) {
        std::vector<Point> points;
        for (int k = 11; k >= -41; --k)
            points.push_back(PhTarget(ownPh + 0.01f * static_cast<float>(k)));
        return points;
    }
};

// A step between neighbouring points that jumps: more than twice the larger step beside it, and
// more than a step the pages show (0.01 mg/L), below which a step is the last digits of a value
// that barely moves (a kept carbon along its flat stretch).
void ExpectNoJump(const std::vector<Point>& points, float Point::*value, const char* what,
                  std::size_t skipAt) {
    for (std::size_t i = 2; i + 1 < points.size(); ++i) {
        if (i == skipAt || i == skipAt + 1)
            continue;
        const float step = std::fabs(points[i].*value - points[i - 1].*value);
        const float beside = std::max(std::fabs(points[i - 1].*value - points[i - 2].*value),
                                      std::fabs(points[i + 1].*value - points[i].*value));
        EXPECT_FALSE(step > 2.0f * beside && step > 0.01f)
            << what << " jumps by " << step << " from pH " << points[i - 1].ph << " ("
            << points[i - 1].*value << ") to " << points[i].ph << " (" << points[i].*value
            << "), where the steps beside it are at most " << beside;
    }
}

// The pH-target feed and D.I.C. in 0.01 steps across the water's own pH, at its own temperature,
// 1, 5 and 10 C below it (not under 1 C) and 25 C above it, in both methods, every carbon
// conservation mode and the three controls: no jump, but beside the water's own pH under the
// "Default Curve" at its own temperature, where the water is left as it is (the curve does not pass
// through it). Under "Translate Source pH" the own pH's feed is at most one step's. (The hot water
// evaluated at 55 C was fed 9.35 mg/L of acid at its own pH 9.50, where 9.51 took 2.50 mg/L of
// caustic soda; the pH 6 water at 50 C, fed nothing at its own pH, took 2.43 mg/L of acid at 5.99
// and 0.63 more each further step; the pH 8.5 water under the "Default Curve" took 4.31 mg/L of
// caustic soda at pH 8.23 and 16.64 mg/L of acid at 8.22.)
TEST_P(ContinuousFeed, ThePhTargetsFeedHasNoJumpAcrossTheWatersOwnPh) {
    const Water& w = GetParam();
    const float own = w.ions.temperature;
    const float temperatures[] = {own, std::max(1.0f, own - 1.0f), std::max(1.0f, own - 5.0f),
                                  std::max(1.0f, own - 10.0f), own + 25.0f};
    const std::size_t ownIndex = 11; // the water's own pH among the points
    for (const std::int16_t method : {kDefaultCurve, kTranslated})
        for (std::int16_t conservation = 0; conservation < 4; ++conservation)
            for (const std::int16_t control : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
                UnitSettings.carbonConservationMode = conservation;
                Enter(w.ions, method, control);
                for (const float t : temperatures) {
                    SCOPED_TRACE(testing::Message()
                                 << w.name << " at " << t << " C, method " << method << ", mode "
                                 << conservation << ", control " << control);
                    ProfileRanges.Temperature.Evaluation = t;
                    const std::vector<Point> points = Scan(w.ions.ph);
                    ASSERT_EQ(points[ownIndex].ph, w.ions.ph);
                    // Left as it is, the water at its own pH under the "Default Curve" at its
                    // own temperature is not on the curve.
                    const std::size_t skip =
                        method == kDefaultCurve && t == own ? ownIndex : points.size();
                    ExpectNoJump(points, &Point::feed, "the feed", skip);
                    ExpectNoJump(points, &Point::dic, "the D.I.C.", skip);
                    if (method != kTranslated)
                        continue;
                    const float atOwn = std::fabs(points[ownIndex].feed);
                    const float step = std::max(std::fabs(points[ownIndex - 1].feed),
                                                std::fabs(points[ownIndex + 1].feed));
                    EXPECT_LE(atOwn, std::max(step, 0.01f));
                    EXPECT_FALSE(points[ownIndex].said) << "the own pH refused";
                }
            }
}

// WHAT-IF > Vary Temperature at the water's own pH under "Translate Source pH", from 30 C below
// (not under 1 C) to 30 C above the water's own temperature, in each carbon conservation mode and
// control: every point is fed at most what the relation gives for the water's own pH (under 1
// mg/L), all by the same chemical, or none. (The hot water was fed 4.03 mg/L of acid at 58 C,
// 17.13 at 50 C and 38.52 at 30 C; the pH 6 water 0.047 mg/L of caustic soda at every point.)
TEST_P(ContinuousFeed, AProfileOfTemperatureAtTheWatersOwnPhFeedsOneChemicalAndLittle) {
    const Water& w = GetParam();
    const float own = w.ions.temperature;
    const float low = std::max(1.0f, own - 30.0f);
    for (std::int16_t conservation = 0; conservation < 4; ++conservation)
        for (const std::int16_t control : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
            SCOPED_TRACE(testing::Message()
                         << w.name << ", mode " << conservation << ", control " << control);
            UnitSettings.carbonConservationMode = conservation;
            Enter(w.ions, kTranslated, control);
            ProfileRanges.Ph.Evaluation = w.ions.ph;
            std::vector<float> feeds;
            // The whole span, and the degrees beside the water's own temperature.
            const float ranges[][2] = {{low, own + 30.0f}, {own - 3.0f, own + 3.0f}};
            for (const auto& range : ranges) {
                ProfileRanges.Temperature = {std::max(1.0f, range[0]), range[1], own};
                ComputedFlags.tempProfile = 0;
                // No box: none of its points is refused.
                ASSERT_TRUE(CalcTempProfile(nullptr));
                for (int i = 0; i < 7; ++i) {
                    const float feed = TempProfile.alkaliFeed[i] - TempProfile.acidFeed[i];
                    EXPECT_LT(std::fabs(feed), 1.0f)
                        << "at " << TempProfile.waters[i][IonSlot::Temperature] << " C";
                    if (TempProfile.waters[i][IonSlot::Temperature] != own)
                        feeds.push_back(feed);
                }
            }
            const bool acid =
                std::any_of(feeds.begin(), feeds.end(), [](float f) { return f < 0; });
            const bool alkali =
                std::any_of(feeds.begin(), feeds.end(), [](float f) { return f > 0; });
            EXPECT_FALSE(acid && alkali) << "the points take both paths";
        }
}

INSTANTIATE_TEST_SUITE_P(Waters, ContinuousFeed, ::testing::ValuesIn(kWaters),
                         [](const ::testing::TestParamInfo<Water>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
