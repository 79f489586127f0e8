// A searched target met with a product selected is met by the water its page shows: the model
// cycles feed the product's orthophosphate and zinc back into the water at the pH found, which
// moves its value off the trial's (a calcite saturation by tens of times the target's tolerance, an
// index or a D.I.C. by a little more than it). The water shown is the pH target's at the pH found,
// with the same feed and the product fed back, at the edge of the tolerance toward the lesser feed.
#include "target_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

class TargetWithProduct : public TargetFixture {
protected:
    // The silica dispersant with a polyphosphate in its phosphonate, 40 % as PO4.
    static void SelectDispersantWithPolyphosphate() {
        SelectSampleProduct("DISPERSE.PRD");
        for (int i = 0; i < ProductOne.record.componentCount; ++i) {
            ProductOne.models[i].record.constants[7] = 40.0f;
            ProductOne.record.components[i].constants[7] = 40.0f;
        }
        WorkingProduct = ProductOne;
    }

    // The D.I.C. (`dic`) or Langelier target searched with the water as it is, `itself`, and the
    // water fed nothing where the control turns, `unfed` (where there is one), as their pages show
    // them: met with nothing fed where either meets it, a met answer within the tolerance, a
    // closest found nearer than both.
    static void ExpectJudgedAsShown(bool dic, float target, float itself, bool hasUnfed,
                                    float unfed) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        SearchedTargetRun run;
        if (dic) {
            TargetSettings.DicTarget = target;
            ComputedFlags.dicTarget = 0;
            run = RunAtTargetDic();
        } else {
            TargetSettings.IndexTarget = target;
            TargetSettings.IndexKind = 0;
            ComputedFlags.indexTarget = 0;
            run = RunAtTargetIndex();
        }
        if (TestingMessageBoxesShown().empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        ASSERT_EQ(run.result, 0);
        const TargetResultRecord& t = dic ? DicTargetResult : IndexTargetResult;
        const int index = dic ? 1 : 2;
        const float feed = TargetFeeds.acid[index] + TargetFeeds.alkali[index];
        const float off =
            std::fabs(t.results[dic ? ResultSlot::Dic : ResultSlot::Langelier] - target);
        const float tolerance = 0.001f * std::max(std::fabs(target), 0.1f);
        // The searches hold a water fed nothing to a hundredth inside the tolerance.
        const bool itselfMeets = std::fabs(itself - target) <= 0.99f * tolerance;
        const bool unfedMeets = hasUnfed && std::fabs(unfed - target) <= 0.99f * tolerance;
        if (itselfMeets || unfedMeets) {
            EXPECT_EQ(run.search.end, SearchEnd::Converged);
            EXPECT_LT(feed, 0.005f) << "met with " << feed << " mg/L at pH " << run.search.foundPh
                                    << ", as it is " << itself << ", fed nothing " << unfed;
        }
        if (run.search.end == SearchEnd::Converged) {
            EXPECT_LE(off, tolerance) << "met with " << feed << " mg/L at pH " << run.search.foundPh
                                      << ", off by " << off;
        } else if (run.search.ClosestShown()) {
            EXPECT_LT(off, std::fabs(itself - target)) << "as it is " << itself;
            if (hasUnfed) {
                EXPECT_LT(off, std::fabs(unfed - target)) << "fed nothing " << unfed;
            }
        }
    }
};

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

// With a product selected, the waters fed nothing that a searched target is measured against (the
// water as it is, and the water the control feeds nothing where it turns from acid to alkali, at
// the evaluation temperature) are judged as their pages show them, the product's species fed
// back: a target either meets as shown is met with nothing fed, every met answer lies within the
// tolerance as its page shows it, and a closest found comes nearer than either as shown. The
// targets lie at and around what each shows (its value, within the tolerance on either side, and
// just beyond it), for two products (the scale and corrosion inhibitor: orthophosphate and zinc;
// the silica dispersant given a polyphosphate), five waters, both prediction methods ("Translate
// Source pH" in carbon conservation mode 1), the evaluation at the water's own temperature, 25 C
// above and 10 C below it, sulfuric acid and caustic soda. Under the "Default Curve": the hot water
// 25 C above its own, as it is, holds a D.I.C. of 18.130 and shows 18.117 with the product fed
// back; its target 18.10 was met with 141 mg/L of acid at pH 7.13, and 18.14 "with nothing fed"
// where its page showed 18.117. The pH 6 water 10 C below its own, as it is, shows a Langelier
// index of -1.891 (-1.887 without the product); that target was met with 24.6 mg/L of acid.
TEST_F(TargetWithProduct, AWaterFedNothingIsJudgedAsItsPageShowsIt) {
    constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
    constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
    constexpr MajorIons kPh10Water{10.3f, 120, 40, 5, 60, 3, 40, 50, 10, 12};
    const MajorIons* const waters[] = {&kHotWater, &kPh6Water, &kPh10Water, &kColdWater,
                                       &kCoolingWater};
    const int slots[] = {ResultSlot::Dic, ResultSlot::Langelier};
    // A water fed nothing as the pH target's page shows it (fed less than the 0.00 mg/L shown).
    struct FedNothing {
        bool is = false;
        float value[2] = {};
    };
    auto pageAt = [&](float ph) {
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        FedNothing page;
        page.is = CalcAtTargetPh() == 0 && TargetFeeds.acid[0] + TargetFeeds.alkali[0] < 0.005f;
        for (int k = 0; k < 2; ++k)
            page.value[k] = PhTargetResult.results[slots[k]];
        return page;
    };
    for (int product = 0; product < 2; ++product)
        for (const MajorIons* w : waters)
            for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}})
                for (const float evaluation : {w->temperature, w->temperature + 25.0f,
                                               std::max(1.0f, w->temperature - 10.0f)}) {
                    Enter(*w, method, 3);
                    // A water left as it is runs in its recalculation's mode, whatever the
                    // what-if calculations are set to.
                    UnitSettings.carbonConservationMode = method == 0 ? 0 : 1;
                    if (product == 0)
                        SelectSampleProduct("SCALECOR.PRD");
                    else
                        SelectDispersantWithPolyphosphate();
                    ProfileRanges.Temperature.Evaluation = evaluation;
                    // The water as it is, and the water fed nothing where the control turns (at
                    // the water's own temperature, where that is its own pH, the water as it is).
                    FedNothing references[2];
                    PhControlMode = 0;
                    references[0] = pageAt(w->ph);
                    PhControlMode = 3;
                    EvalAtTrialPh(w->ph - 0.5f);
                    const float turning = LastDosing.relationPh;
                    if (evaluation != w->temperature ||
                        std::fabs(turning - w->ph) > TurningPhTolerance)
                        references[1] = pageAt(turning);
                    for (int k = 0; k < 2; ++k)
                        for (const FedNothing& reference : references)
                            for (const float part : {0.0f, -0.8f, 0.8f, -1.5f, 1.5f}) {
                                if (!reference.is)
                                    continue;
                                const float value = reference.value[k];
                                const float target =
                                    value + part * 0.001f * std::max(std::fabs(value), 0.1f);
                                SCOPED_TRACE(testing::Message()
                                             << (product == 0 ? "SCALECOR" : "dispersant")
                                             << ", water at pH " << w->ph << ", method " << method
                                             << ", at " << evaluation << " C, "
                                             << (k == 0 ? "D.I.C. " : "Langelier ") << target);
                                ExpectJudgedAsShown(k == 0, target, references[0].value[k],
                                                    references[1].is, references[1].value[k]);
                            }
                }
}

} // namespace
