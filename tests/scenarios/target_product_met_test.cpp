// A searched target met with a product selected is met by the water its page shows: the model
// cycles feed the product's orthophosphate and zinc back into the water at the pH found, which
// moves its value off the trial's (a calcite saturation by tens of times the target's tolerance, an
// index or a D.I.C. by a little more than it). The water shown is the pH target's at the pH found,
// with the same feed and the product fed back, at the edge of the tolerance toward the lesser feed.
#include "target_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

using TargetWithProduct = TargetFixture;

// The water of pH 8.0 at 12 C that a D.I.C. target met just outside its tolerance, and a cooling
// water at pH 7.8 and 25 C.
constexpr MajorIons kColdWater{8.0f, 160.0f, 75.0f, 18.0f, 40.0f, 4.0f, 50.0f, 60.0f, 15.0f, 12.0f};
constexpr MajorIons kCoolingWater{7.8f, 150.0f, 80.0f,  20.0f, 40.0f,
                                  0.0f, 250.0f, 120.0f, 15.0f, 25.0f};

struct Case {
    const MajorIons* water;
    float above;  // the evaluation temperature above the water's own [C]
    int kind;     // -1 the D.I.C. target, else the index kind (0 Langelier, 1 Ryznar, 2 calcite)
    float target; //
};

TEST_F(TargetWithProduct, AMetTargetIsMetInTheWaterShownWithTheProductFedBack) {
    const Case cases[] = {
        {&kColdWater, 25.0f, -1, 9.34f},  {&kColdWater, 25.0f, 0, -0.80f},
        {&kColdWater, 25.0f, 1, 2.58f},   {&kColdWater, 25.0f, 2, 29.36f},
        {&kColdWater, 25.0f, 2, 237.49f}, {&kCoolingWater, 0.0f, -1, 342.36f},
        {&kCoolingWater, 0.0f, 0, 1.69f}, {&kCoolingWater, 10.0f, 2, 8.79f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "water at pH " << c.water->ph << ", " << c.above
                                        << " C above, kind " << c.kind << ", target " << c.target);
        Enter(*c.water, 0, 3);
        ProfileRanges.Temperature.Evaluation = c.water->temperature + c.above;
        SelectSampleProduct("SCALECOR.PRD");
        const bool dic = c.kind < 0;
        const int slot = dic           ? ResultSlot::Dic
                         : c.kind == 0 ? ResultSlot::Langelier
                         : c.kind == 1 ? ResultSlot::Ryznar
                                       : ResultSlot::CalciteSat;
        SearchedTargetRun run;
        if (dic) {
            TargetSettings.DicTarget = c.target;
            ComputedFlags.dicTarget = 0;
            run = RunAtTargetDic();
        } else {
            TargetSettings.IndexTarget = c.target;
            TargetSettings.IndexKind = static_cast<std::int16_t>(c.kind);
            ComputedFlags.indexTarget = 0;
            run = RunAtTargetIndex();
        }
        ASSERT_EQ(run.search.end, SearchEnd::Converged);
        const TargetResultRecord& t = dic ? DicTargetResult : IndexTargetResult;
        const float tolerance = 0.001f * std::max(std::fabs(c.target), 0.1f);
        const float shown = t.results[slot];
        EXPECT_LE(std::fabs(shown - c.target), tolerance) << "shown " << shown;
        // The product's species are in the water shown.
        EXPECT_GT(t.water.values[IonSlot::Zinc], 0.0f);
        const int feedIndex = dic ? 1 : 2;
        const float feed = TargetFeeds.acid[feedIndex] + TargetFeeds.alkali[feedIndex];
        ASSERT_GT(feed, 0.0f);
        // It is the pH target's water at the pH found, value for value.
        const TargetResultRecord shownWater = t;
        ExpectThePhTargetAt(run.search.foundPh, TargetFeeds.acid[feedIndex],
                            TargetFeeds.alkali[feedIndex], shownWater);
        // It lies at the edge of the tolerance toward the lesser feed: a water fed less, its value
        // a third of the tolerance farther that way (by the slope over 0.002 pH on either side),
        // lies farther from the target.
        auto waterAt = [&](float ph, float* fed) {
            TargetSettings.TargetPh = ph;
            ComputedFlags.phTarget = 0;
            EXPECT_EQ(CalcAtTargetPh(), 0);
            *fed = TargetFeeds.acid[0] + TargetFeeds.alkali[0];
            return PhTargetResult.results[slot];
        };
        float below = 0, above = 0;
        const float low = waterAt(run.search.foundPh - 0.002f, &below);
        const float high = waterAt(run.search.foundPh + 0.002f, &above);
        const float slope = (high - low) / 0.004f;
        ASSERT_GT(std::fabs(slope), 0.0f);
        const float toLesser = below < above ? -1.0f : 1.0f;
        float lesserFeed = 0;
        const float lesser = waterAt(
            run.search.foundPh + toLesser * tolerance / (3.0f * std::fabs(slope)), &lesserFeed);
        EXPECT_LT(lesserFeed, feed);
        EXPECT_GT(std::fabs(lesser - c.target), std::fabs(shown - c.target))
            << "fed less: " << lesser;
    }
}

} // namespace
