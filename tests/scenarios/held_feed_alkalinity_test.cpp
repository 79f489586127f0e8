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

} // namespace
