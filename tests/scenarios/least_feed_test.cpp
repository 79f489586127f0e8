// A searched target is met, or shown at the closest value, at the least feed that meets it (or
// comes as close), to within what a scan of the pH targets by 0.01 finds; and a chemical is shown
// as the "closest found" only for a change it makes: closer than the water as it is and than the
// water the control feeds nothing, by more than a shown step and 1 % of the way, with a feed that
// shows.
#include "target_fixture.h"

#include "engine/engine_snapshot.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr MajorIons kSoftWater{6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10};
constexpr MajorIons kPh5Water{5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12};
constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
constexpr MajorIons kCoolingWater{8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 30};

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

enum class Kind { Dic, Langelier, Ryznar, Calcite };

int SlotOf(Kind k) {
    switch (k) {
    case Kind::Dic:
        return ResultSlot::Dic;
    case Kind::Ryznar:
        return ResultSlot::Ryznar;
    case Kind::Calcite:
        return ResultSlot::CalciteSat;
    default:
        return ResultSlot::Langelier;
    }
}

// The step in which a page shows a value (a D.I.C. from 1 to 1000 mg/L and an index: 0.01).
constexpr float kShownStep = 0.01f;
// A feed the pages show as 0.00 mg/L is no feed.
constexpr float kLeastShownFeed = 0.005f;

struct Answer {
    SearchEnd end;
    bool shownAsItIs;
    float ph, value, feed;
};

class LeastFeed : public TargetFixture {
protected:
    // The target searched as the what-if command searches it; a box, where one comes, answered.
    static Answer Search(Kind k, float target) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        const bool dic = k == Kind::Dic;
        if (dic) {
            TargetSettings.DicTarget = target;
            ComputedFlags.dicTarget = 0;
        } else {
            TargetSettings.IndexTarget = target;
            TargetSettings.IndexKind = static_cast<std::int16_t>(k == Kind::Ryznar    ? 1
                                                                 : k == Kind::Calcite ? 2
                                                                                      : 0);
            ComputedFlags.indexTarget = 0;
        }
        const SearchedTargetRun run = dic ? RunAtTargetDic() : RunAtTargetIndex();
        EXPECT_EQ(run.result, 0);
        if (TestingMessageBoxesShown().empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        const TargetResultRecord& r = dic ? DicTargetResult : IndexTargetResult;
        const int feed = dic ? 1 : 2;
        return {run.search.end, run.search.ShownAsItIs(), r.water.values[IonSlot::Ph],
                r.results[SlotOf(k)], TargetFeeds.acid[feed] + TargetFeeds.alkali[feed]};
    }

    // The water the pH target computes at each pH from `low` to `high` by 0.01 (the trial the
    // searches make there): its value and its feed, where the control fed it a feed that shows
    // and the water is one.
    struct Scanned {
        float ph, value, feed;
    };
    static std::vector<Scanned> Scan(Kind k, float low, float high) {
        std::vector<Scanned> scan;
        for (float ph = std::max(1.0f, low); ph <= std::min(14.0f, high); ph += 0.01f) {
            const DosedBaseWater d = EvalAtTrialPh(ph);
            const float feed = AcidFeed + AlkaliFeed;
            const float value = EngineResults[SlotOf(k)];
            if (d.noWater != NoWater::None || feed < kLeastShownFeed || !std::isfinite(value) ||
                !ResultComputed(value))
                continue;
            scan.push_back({ph, value, feed});
        }
        return scan;
    }
};

// A table of searched targets against a scan of the pH targets by 0.01 between the water's own
// pH, the pH where the control turns from acid to alkali and the answer (half a pH unit beyond):
// met within the tolerance, no pH of the scan meets it with a feed less by more than a shown step
// (0.01 mg/L); not met, no pH of the scan comes as close with less. Among them: the soft water's
// D.I.C. 11.41, which the caustic soda meets near pH 5.68 with 0.53 mg/L, and the search met at
// pH 6.50 with 15.22 mg/L (it rises steeply between the grid's trials at 5.50 and 5.75); the pH 6
// water's D.I.C. 28.80, which its acid's waters cross twice between two trials of the grid (near
// pH 5.94 and 5.81), met at the crossing fed less; the pH 5 water's 57.66, within the tolerance
// along the stretch where its acid keeps its carbon, met where that stretch begins; and a D.I.C.
// no water reaches, shown at the closest.
TEST_F(LeastFeed, EveryAnswerIsAtTheLeastFeedAScanOfThePhTargetsFinds) {
    struct Case {
        const char* name;
        MajorIons water;
        float evaluation; // C
        std::int16_t method, control;
        Kind kind;
        float target;
        bool met;
    };
    const Case cases[] = {
        {"soft water, D.I.C. 11.41", kSoftWater, 10, kDefaultCurve, 3, Kind::Dic, 11.41f, true},
        {"pH 6 water, D.I.C. 28.80", kPh6Water, 60, kTranslated, 1, Kind::Dic, 28.80f, true},
        {"pH 5 water, D.I.C. 57.66", kPh5Water, 12, kTranslated, 1, Kind::Dic, 57.66f, true},
        {"pH 6 water, D.I.C. 14.51", kPh6Water, 60, kTranslated, 1, Kind::Dic, 14.51f, false},
        {"hot water, Langelier 0", kHotWater, 60, kTranslated, 1, Kind::Langelier, 0.0f, true},
        {"hot water at 45 C, Langelier 1", kHotWater, 45, kTranslated, 3, Kind::Langelier, 1.0f,
         true},
        {"cooling water, Ryznar 6", kCoolingWater, 30, kDefaultCurve, 3, Kind::Ryznar, 6.0f, true},
        {"cooling water, calcite saturation 20", kCoolingWater, 30, kDefaultCurve, 3, Kind::Calcite,
         20.0f, true},
        {"pH 6 water at 50 C, Ryznar 9", kPh6Water, 50, kTranslated, 3, Kind::Ryznar, 9.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings.carbonConservationMode = 0;
        Enter(c.water, c.method, c.control);
        ProfileRanges.Temperature.Evaluation = c.evaluation;
        const Answer a = Search(c.kind, c.target);
        const float tolerance = 0.001f * std::max(std::fabs(c.target), 0.1f);
        ASSERT_EQ(a.end == SearchEnd::Converged, c.met);
        ASSERT_FALSE(a.shownAsItIs);
        EXPECT_GE(a.feed, kLeastShownFeed);
        EvalAtTrialPh(c.water.ph + 0.5f);
        const float turning = LastDosing.relationPh;
        const float low = std::min({c.water.ph, turning, a.ph}) - 0.5f;
        const float high = std::max({c.water.ph, turning, a.ph}) + 0.5f;
        const float distance = std::fabs(a.value - c.target);
        const std::vector<Scanned> scan = Scan(c.kind, low, high);
        if (!c.met) {
            // None comes closer by more than a shown step; none as close is fed less.
            for (const Scanned& s : scan) {
                const float off = std::fabs(s.value - c.target);
                EXPECT_GE(off, distance - kShownStep) << "pH " << s.ph << " gives " << s.value;
                if (off <= distance) {
                    EXPECT_GE(s.feed, a.feed - 0.01f)
                        << "pH " << s.ph << " gives " << s.value << " with " << s.feed
                        << " mg/L, the answer at pH " << a.ph << " " << a.value << " with "
                        << a.feed << " mg/L";
                }
            }
            continue;
        }
        EXPECT_LE(distance, tolerance);
        // The least feed at which the scan meets the target: a pH within the tolerance, or, where
        // the value crosses the whole tolerance between two neighbouring pHs, the greater feed of
        // the two (the crossing is fed no more).
        float least = INFINITY;
        for (std::size_t i = 0; i < scan.size(); ++i) {
            if (std::fabs(scan[i].value - c.target) <= tolerance)
                least = std::min(least, scan[i].feed);
            if (i > 0 && std::fabs(scan[i].ph - scan[i - 1].ph - 0.01f) < 1e-4f &&
                (scan[i].value > c.target) != (scan[i - 1].value > c.target))
                least = std::min(least, std::max(scan[i].feed, scan[i - 1].feed));
        }
        ASSERT_TRUE(std::isfinite(least)) << "the scan never meets the target";
        EXPECT_LE(a.feed, least + 0.01f) << "met at pH " << a.ph << " with " << a.feed << " mg/L";
    }
}

// D.I.C. targets from a quarter of the water's own to twice it, for waters acid to alkaline under
// both methods and each control: a target shown at a closest found is shown with a feed that shows
// (not 0.00 mg/L), closer than the water as it is and than the water the control feeds nothing at
// the pH the curve puts it at by more than a shown step and 1 % of the way. (Under the "Default
// Curve", 52 of 112 closest found fed an amount that showed as 0.00 mg/L: the curve's water fed
// nothing, met by a trial beside it.)
TEST_F(LeastFeed, AClosestFoundIsFedAndCloserThanTheWatersFedNothing) {
    const MajorIons waters[] = {kPh5Water, kSoftWater, kPh6Water, kHotWater};
    int closest = 0;
    for (const MajorIons& w : waters)
        for (const std::int16_t method : {kDefaultCurve, kTranslated})
            for (const std::int16_t control : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
                UnitSettings.carbonConservationMode = 0;
                Enter(w, method, control);
                const float itself = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
                const float unfed = UnfedAtTurning(ResultSlot::Dic);
                for (const float part : {0.25f, 0.5f, 0.8f, 1.2f, 1.6f, 2.0f}) {
                    const float target = part * itself;
                    SCOPED_TRACE(testing::Message()
                                 << "pH " << w.ph << " water, method " << method << ", control "
                                 << control << ", D.I.C. " << target);
                    const Answer a = Search(Kind::Dic, target);
                    if (a.end == SearchEnd::Converged || a.shownAsItIs)
                        continue;
                    ++closest;
                    EXPECT_GE(a.feed, kLeastShownFeed);
                    const float off = std::fabs(a.value - target);
                    for (const float reference : {itself, unfed}) {
                        const float shortfall = std::fabs(reference - target);
                        EXPECT_GT(shortfall - off, kShownStep) << "against " << reference;
                        EXPECT_GE(shortfall - off, 0.01f * shortfall) << "against " << reference;
                    }
                }
            }
    EXPECT_GT(closest, 0);
}

// A target the water fed nothing meets, at an evaluation temperature off the water's own, in the
// form's units (mg/L, F). The alkaline water (pH 9.5, 140 F) evaluated at 55 F under both
// chemicals: fed nothing where the control turns (pH 9.50) it holds a D.I.C. of 39.59, as it is
// (at its own pH without the control) 39.60. Its target 39.60 was met with 221.42 mg/L of acid at
// pH 3.74, where its acid keeps the carbon a shade lower; at 110 F the target 34.26 with 255.86
// mg/L; under the "Default Curve" the water as it is, 39.60, was met with 52.9 mg/L of acid. The
// pH 6 water (140 F) at 55 F: 38.90 was met with 0.047 mg/L of caustic soda (38.93, holding pH
// 6.00), where the water as it is holds 38.88; in carbon conservation mode 1, 38.95 was said out of
// reach in a box that named the water's 38.94. Each is met with nothing fed, within its
// tolerance, by the water fed nothing or the water as it is, whichever is closer; and no box.
TEST_F(LeastFeed, ATargetTheWaterFedNothingMeetsIsMetWithNothingFed) {
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    FillUnitFactorTable();
    constexpr MajorIons kAlkaline{9.5f, 210, 80, 20, 100, 0, 100, 80, 0, 140};
    constexpr MajorIons kPh6{6.0f, 45, 30, 10, 30, 0, 50, 40, 0, 140};
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method, conservation;
        float evaluation; // F
        float target;
    };
    const Case cases[] = {
        {"alkaline water at 55 F, 39.60", kAlkaline, kTranslated, 0, 55, 39.60f},
        {"alkaline water at 55 F, 39.59", kAlkaline, kTranslated, 0, 55, 39.59f},
        {"alkaline water at 55 F, 39.61", kAlkaline, kTranslated, 0, 55, 39.61f},
        {"alkaline water at 110 F, 34.26", kAlkaline, kTranslated, 0, 110, 34.26f},
        {"alkaline water at 110 F, 34.25", kAlkaline, kTranslated, 0, 110, 34.25f},
        {"alkaline water, Default Curve, at 55 F, 39.60", kAlkaline, kDefaultCurve, 0, 55, 39.60f},
        {"alkaline water, Default Curve, at 110 F, 34.26", kAlkaline, kDefaultCurve, 0, 110,
         34.26f},
        {"pH 6 water at 55 F, 38.90", kPh6, kTranslated, 0, 55, 38.90f},
        {"pH 6 water at 55 F, 38.95", kPh6, kTranslated, 0, 55, 38.95f},
        {"pH 6 water at 55 F, mode 1, 38.95", kPh6, kTranslated, 1, 55, 38.95f},
        {"pH 6 water at 55 F, mode 1, 38.97", kPh6, kTranslated, 1, 55, 38.97f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings.carbonConservationMode = c.conservation;
        Enter(c.water, c.method, 3);
        ProfileRanges.Temperature.Evaluation = c.evaluation;
        // The water fed nothing where the control turns, and the water as it is.
        const float unfed = UnfedAtTurning(ResultSlot::Dic);
        PhControlMode = 0;
        TargetSettings.TargetPh = c.water.ph;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        const float itself = PhTargetResult.results[ResultSlot::Dic];
        PhControlMode = 3;
        const float tolerance = 0.001f * c.target;
        const float closer =
            std::fabs(itself - c.target) <= std::fabs(unfed - c.target) ? itself : unfed;
        ASSERT_LE(std::fabs(closer - c.target), tolerance);
        TestingResetDialogDriver();
        TargetSettings.DicTarget = c.target;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
        EXPECT_EQ(DicTargetResult.results[ResultSlot::Dic], closer);
        EXPECT_LE(std::fabs(DicTargetResult.results[ResultSlot::Dic] - c.target), tolerance);
        EXPECT_EQ(run.search.ShownAsItIs(), closer == itself && closer != unfed);
    }
}

// A chemical is not sold against a water fed nothing that cannot be. The water typed in mg/L and
// F (pH 9.3, 120 F, Ca 40, Mg 10, Na 300, Cl 150, SO4 150, M alkalinity 300, silica 150), both
// chemicals, "Translate Source pH", evaluated at 230 F: fed nothing there (at its own pH, where the
// control turns) its M alkalinity and other anions pass its cations, and no water is so. Its
// D.I.C. targets 60 and 30 were shown at the closest found, pH 8.92 with 23.38 mg/L of acid, for a
// D.I.C. of 0.00, as the water fed nothing shows. Each is shown as it is, nothing fed, and the box
// says that no chemical takes the water closer.
TEST_F(LeastFeed, NoClosestFoundIsSoldAgainstAWaterFedNothingThatCannotBe) {
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    FillUnitFactorTable();
    Enter({9.3f, 300, 40, 10, 300, 0, 150, 150, 150, 120}, kTranslated, 3);
    ProfileRanges.Temperature.Evaluation = 230.0f;
    {
        const WithoutPhControl unfed;
        ASSERT_NE(EvalAtTrialPh(9.3f).noWater, NoWater::None);
    }
    for (const float target : {60.0f, 30.0f}) {
        SCOPED_TRACE(testing::Message() << "D.I.C. " << target);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.DicTarget = target;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
        EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
        EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], 9.3f);
        const std::vector<TestingMessageBox> boxes = TestingMessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        char head[96];
        std::snprintf(head, sizeof head,
                      "The Target D.I.C. %.2f mg/L cannot be reached with the selected pH control",
                      static_cast<double>(target));
        EXPECT_EQ(boxes[0].text.rfind(head, 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("its acid takes the water no meaningfully closer to it"),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("Nothing is fed, and the source water is shown at its own "
                                     "pH, 9.30"),
                  std::string::npos)
            << boxes[0].text;
        TestingResetDialogDriver();
    }
}

} // namespace
