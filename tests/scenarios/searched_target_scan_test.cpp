// The searched targets (D.I.C., Langelier, Ryznar, calcite saturation) against a scan of the pH
// targets by 0.01 from pH 1 to 14, for a table of waters under both prediction methods, every
// carbon conservation mode and the three pH controls, evaluated at the water's own temperature,
// 10 C below it and 25 C above it. What the scan holds the searches to: a met target lies within
// its tolerance, at no more feed than the least with which a water of the scan (or a water fed
// nothing) meets it; a target shown at the closest found comes meaningfully closer than the water
// as it is and the water the control feeds nothing at the pH where it turns (by more than a shown
// step and 1 % of the way), no water of the scan comes closer by more than a step, and none as
// close is fed less; a target shown as it is is one no water of the scan comes meaningfully
// closer to, and that the water shown does not meet. A water whose speciation does not settle is
// measured against nothing.
#include "target_fixture.h"

#include "engine/engine_snapshot.h"
#include "engine/speciation.h"
#include "platform/message_box.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

enum Kind { kDic, kLangelier, kRyznar, kCalcite, kKinds };
const char* const kKindNames[kKinds] = {"D.I.C.", "Langelier", "Ryznar", "calcite saturation"};
constexpr int kSlots[kKinds] = {ResultSlot::Dic, ResultSlot::Langelier, ResultSlot::Ryznar,
                                ResultSlot::CalciteSat};

// A feed the pages show as 0.00 mg/L is no feed; two feeds within a shown step are one.
constexpr float kLeastShownFeed = 0.005f;
constexpr float kFeedStep = 0.01f;

float Tolerance(float target) {
    return 0.001f * std::max(std::fabs(target), 0.1f);
}

// The step in which a page shows a value: a D.I.C. in its seven-character cell, an index with
// two decimals.
float Step(Kind k, float value) {
    return k == kDic ? CellStep7(value) : 0.01f;
}

// A searched target of a water: its kind and value.
struct Target {
    Kind kind;
    float value;
};

struct Water {
    const char* name;
    MajorIons ions;
    std::vector<Target> targets; // searched besides those drawn from the scan
};

// The waters (mg/L, M alkalinity as CaCO3, degrees C). The pH 6 water's D.I.C. 29.03 (the
// source's): evaluated 25 C above its own temperature under the acid alone it was shown at the
// closest found at pH 1.50 with 3,428 mg/L of acid, for no gain over the water fed nothing; 10 C
// below it, shown as it is where 6.63 mg/L of acid at pH 5.90 comes 13 % of the way closer. The
// pH 10.3 water's Langelier index -1, 25 C above: closest found at -0.73 where the index runs on
// to -0.79 and beyond at the edge below which it has no value. The pH 8 water's D.I.C. 19.41, 25 C
// above: met just outside the tolerance. The brine, whose speciation ends at its limit at almost
// every pH: its D.I.C. targets were shown at pH 7.87 with 245 mg/L of caustic soda and a D.I.C.
// of 48.88, farther from each than the water as it is (12.36).
const Water kWaters[] = {
    {"pH 6 water", {6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60}, {{kDic, 29.03f}}},
    {"pH 9.5 water", {9.5f, 210, 80, 20, 100, 0, 100, 80, 0, 60}, {}},
    {"soft pH 6 water", {6.0f, 45, 30, 10, 30, 0, 50, 40, 0, 60}, {}},
    {"pH 10.3 water", {10.3f, 120, 40, 5, 60, 3, 40, 50, 10, 12}, {{kLangelier, -1.0f}}},
    {"pH 8 water", {8.0f, 160, 75, 18, 40, 4, 50, 60, 15, 12}, {{kDic, 19.41f}}},
    {"brine",
     {7.0f, 100, 1000, 0, 250000, 0, 385000, 2000, 0, 25},
     {{kDic, 3.11f}, {kDic, 8.61f}, {kDic, 27.02f}}},
    {"pH 5 water", {5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12}, {}},
    {"soft water", {6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10}, {}},
};

using Setting = MethodSetting<Water>;

// A water the searches may show: its pH, feed and values, which of them are values (computed, the
// water one), and which count (values, and its speciation settled).
struct Shown {
    float ph = 0, feed = 0;
    bool acid = false; // fed an acid (else an alkali, or nothing)
    float value[kKinds] = {};
    bool isValue[kKinds] = {};
    bool counts[kKinds] = {};
};

// How a search ended, with the water it shows.
struct Answer {
    int result;
    SearchEnd end;
    bool shownAsItIs;
    Shown water;
    std::string box;
};

class SearchedTargetScan : public TargetFixture, public ::testing::WithParamInterface<Setting> {
protected:
    // The values of the water the last computation left in EngineResults, and whether they count:
    // `dosed` is that water as it was dosed.
    static Shown Read(float ph, float feed, const DosedBaseWater& dosed) {
        Shown s;
        s.ph = ph;
        s.feed = feed;
        // Settled within the loop's limit, or when run on past it.
        const bool settled =
            dosed.startSettled && LastSpeciationLoop.settled && LastSpeciationLoop.settledAt > 0;
        for (int k = 0; k < kKinds; ++k) {
            const float v = EngineResults[kSlots[k]];
            s.value[k] = v;
            s.isValue[k] = dosed.noWater == NoWater::None && std::isfinite(v) &&
                           ResultComputed(v) && SlotHoldsValue(EngineResults, kSlots[k]) &&
                           (k != kCalcite || v > 0.0f) && (k != kDic || v > 0.0f);
            s.counts[k] = settled && s.isValue[k];
        }
        return s;
    }

    // The pH target's water at `ph` (the trial the searches make there), fed as the control feeds
    // it, or without the control.
    static Shown At(float ph, bool withoutControl = false) {
        const std::int16_t control = PhControlMode;
        if (withoutControl)
            PhControlMode = 0;
        const DosedBaseWater d = EvalAtTrialPh(ph);
        Shown s = Read(ph, AcidFeed + AlkaliFeed, d);
        s.acid = AcidFeed > 0;
        PhControlMode = control;
        return s;
    }

    // Whether the control's dosing of the base water to `ph` feeds a feed that shows.
    static bool Fed(float ph) {
        const BorrowedEngineState kept(EnginePart::WorkingWater | EnginePart::LastCarbonate |
                                       EnginePart::Constants1To8);
        DoseBaseWaterAtPh(ph, ProfileRanges.Temperature.Evaluation);
        return AcidFeed + AlkaliFeed >= kLeastShownFeed;
    }

    // The target searched as the what-if command searches it, a box answered.
    static Answer Search(const Target& t) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        const bool dic = t.kind == kDic;
        if (dic) {
            TargetSettings.DicTarget = t.value;
            ComputedFlags.dicTarget = 0;
        } else {
            TargetSettings.IndexTarget = t.value;
            TargetSettings.IndexKind = static_cast<std::int16_t>(t.kind == kRyznar    ? 1
                                                                 : t.kind == kCalcite ? 2
                                                                                      : 0);
            ComputedFlags.indexTarget = 0;
        }
        const SearchedTargetRun run = dic ? RunAtTargetDic() : RunAtTargetIndex();
        Answer a{run.result, run.search.end, run.search.ShownAsItIs(), {}, {}};
        for (const auto& box : TestingMessageBoxesShown())
            a.box += box.text;
        if (TestingMessageBoxesShown().empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        if (a.result != 0)
            return a;
        const TargetResultRecord& r = dic ? DicTargetResult : IndexTargetResult;
        const int feed = dic ? 1 : 2;
        a.water.ph = r.water.values[IonSlot::Ph];
        a.water.feed = TargetFeeds.acid[feed] + TargetFeeds.alkali[feed];
        // The shown water again, to read whether its run settled.
        const std::int16_t control = PhControlMode;
        if (a.shownAsItIs)
            PhControlMode = 0;
        const DosedBaseWater d = EvalAtTrialPh(a.water.ph);
        PhControlMode = control;
        a.water = Read(a.water.ph, a.water.feed, d);
        for (int k = 0; k < kKinds; ++k)
            a.water.value[k] = r.results[kSlots[k]];
        return a;
    }

    // One setting of a water: the scan of the pH targets with both chemicals, which holds the
    // waters each control makes (below the pH where it turns the acid's, above it the alkali's:
    // a control without the other chemical feeds nothing there), and under each control the
    // targets drawn from its waters and the water's own, each searched and held to the scan.
    static void Check(const Water& w, std::int16_t method, std::int16_t mode, float evaluation) {
        UnitSettings.carbonConservationMode = mode;
        Enter(w.ions, method, 3);
        ProfileRanges.Temperature.Evaluation = evaluation;
        // The water as it is (at its own pH, nothing fed) and the water the control feeds nothing
        // at the pH where it turns, at the evaluation temperature: at the water's own
        // temperature, where that pH is its own to the digit shown, the water as it is.
        const Shown itself = At(w.ions.ph, true);
        EvalAtTrialPh(w.ions.ph - 0.5f);
        const float turning = LastDosing.relationPh;
        const Shown unfed =
            evaluation == w.ions.temperature && std::fabs(turning - w.ions.ph) <= TurningPhTolerance
                ? itself
                : At(turning);
        // The pH targets the control feeds (a pH where its dosing feeds nothing is not computed).
        std::vector<Shown> both;
        for (int i = 100; i <= 1400; ++i) {
            const float ph = 0.01f * static_cast<float>(i);
            if (!Fed(ph))
                continue;
            const Shown s = At(ph);
            if (s.feed >= kLeastShownFeed)
                both.push_back(s);
        }
        for (const std::int16_t control : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
            Control(control);
            std::vector<Shown> scan;
            for (const Shown& s : both)
                if (control == 3 || s.acid == (control == 1))
                    scan.push_back(s);
            for (int k = 0; k < kKinds; ++k) {
                const Kind kind = static_cast<Kind>(k);
                std::vector<float> values;
                for (const Shown& s : scan)
                    if (s.counts[k])
                        values.push_back(s.value[k]);
                std::vector<float> targets;
                for (const Shown* fedNothing : {&unfed, &itself})
                    if (fedNothing->counts[k]) {
                        const float v = fedNothing->value[k];
                        targets.push_back(v + 0.7f * Tolerance(v));
                    }
                if (!values.empty()) {
                    std::sort(values.begin(), values.end());
                    const float low = values.front(), high = values.back();
                    const float span = std::max(high - low, 1.0f);
                    // Inside the span of the scan, and beyond it on each side.
                    for (const float part : {0.1f, 0.5f})
                        targets.push_back(
                            values[static_cast<std::size_t>(part * (values.size() - 1))]);
                    // A D.I.C. and a saturation level are not negative.
                    targets.push_back(kind == kDic || kind == kCalcite ? 0.5f * low
                                                                       : low - 0.2f * span);
                    targets.push_back(high + 0.2f * span);
                }
                for (const Target& t : w.targets)
                    if (t.kind == kind)
                        targets.push_back(t.value);
                for (const float target : targets) {
                    SCOPED_TRACE(testing::Message()
                                 << w.name << ", method " << method << ", mode " << mode
                                 << ", control " << control << ", at " << evaluation << " C, "
                                 << kKindNames[k] << " " << target);
                    HoldToTheScan({kind, target}, Search({kind, target}), scan, itself, unfed);
                }
            }
        }
    }

    // Whether the scan's value of kind `k` at scan[i] bends by more than `bend` from the mean of
    // its neighbours 0.01 pH away.
    static bool BendsAt(const std::vector<Shown>& scan, std::size_t i, int k, float bend) {
        if (i == 0 || i + 1 >= scan.size())
            return false;
        const Shown& a = scan[i - 1];
        const Shown& b = scan[i];
        const Shown& c = scan[i + 1];
        if (!a.counts[k] || !b.counts[k] || !c.counts[k] || std::fabs(c.ph - a.ph - 0.02f) > 1e-4f)
            return false;
        return std::fabs(b.value[k] - 0.5f * (a.value[k] + c.value[k])) > bend;
    }

    // Whether the scan's value of kind `k` bends by more than `bend` at a pH within 0.05 of `ph`:
    // it jitters there.
    static bool Jitters(const std::vector<Shown>& scan, int k, float ph, float bend) {
        for (std::size_t i = 1; i + 1 < scan.size(); ++i)
            if (std::fabs(scan[i].ph - ph) <= 0.05f && BendsAt(scan, i, k, bend))
                return true;
        return false;
    }

    // Whether a water between two neighbouring waters of the scan whose values lie on either side
    // of the target meets it, by halving toward the crossing while the waters count.
    static bool MetBetween(const Target& t, Shown a, Shown b) {
        const int k = t.kind;
        for (int halving = 0; halving < 30; ++halving) {
            const float ph = 0.5f * (a.ph + b.ph);
            if (ph == a.ph || ph == b.ph)
                return false;
            const Shown m = At(ph);
            if (!m.counts[k])
                return false;
            if (std::fabs(m.value[k] - t.value) <= 0.99f * Tolerance(t.value))
                return true;
            ((m.value[k] > t.value) == (a.value[k] > t.value) ? a : b) = m;
        }
        return false;
    }

    static void HoldToTheScan(const Target& t, const Answer& a, const std::vector<Shown>& scan,
                              const Shown& itself, const Shown& unfed) {
        const int k = t.kind;
        const float tolerance = Tolerance(t.value);
        auto off = [&](const Shown& s) { return std::fabs(s.value[k] - t.value); };
        auto meets = [&](const Shown& s) { return s.counts[k] && off(s) <= tolerance; };
        const Shown* references[] = {&itself, &unfed};
        if (a.result != 0) {
            // Refused: no water fed nothing meets the target.
            for (const Shown* r : references)
                EXPECT_FALSE(meets(*r))
                    << "refused, where the water at pH " << r->ph << " is " << r->value[k];
            return;
        }
        const Shown& w = a.water;
        if (a.end == SearchEnd::Converged) {
            // Within the tolerance, by a water whose speciation settled, at the least feed with
            // which the scan or a water fed nothing meets the target a hundredth inside its
            // tolerance, where the searches take its edge (where the value crosses the whole
            // tolerance between two neighbouring pHs of the scan, the greater feed of the two: the
            // crossing is fed no more, where a water between them meets the target; where the
            // value jumps across it, none does). Where the engine's value jitters about the answer
            // (an unconverged loop's values, which jump by more than a quarter of a shown step from
            // one pH to the next), a water of the scan whose value jumps off the line through its
            // neighbours holds the search to nothing, nor does a crossing beside it: such a water
            // meets the target on the stretch its jump opens, which no search looks into.
            EXPECT_TRUE(w.counts[k]) << "met at pH " << w.ph << " by a water that does not count";
            EXPECT_LE(off(w), tolerance) << "met at pH " << w.ph << " with " << w.value[k];
            auto inside = [&](const Shown& s) {
                return s.counts[k] && off(s) <= 0.99f * tolerance;
            };
            const float bend = 0.25f * Step(t.kind, w.value[k]);
            const bool jitters = Jitters(scan, k, w.ph, bend);
            float least = INFINITY;
            for (const Shown* r : references)
                if (inside(*r))
                    least = 0.0f;
            auto jumps = [&](std::size_t i) { return jitters && BendsAt(scan, i, k, bend); };
            for (std::size_t i = 0; i < scan.size(); ++i) {
                if (inside(scan[i]) && !jumps(i))
                    least = std::min(least, scan[i].feed);
                if (i > 0 && !jumps(i) && !jumps(i - 1) && scan[i].counts[k] &&
                    scan[i - 1].counts[k] &&
                    std::fabs(scan[i].ph - scan[i - 1].ph - 0.01f) < 1e-4f &&
                    (scan[i].value[k] > t.value) != (scan[i - 1].value[k] > t.value) &&
                    std::max(scan[i].feed, scan[i - 1].feed) < least &&
                    MetBetween(t, scan[i - 1], scan[i]))
                    least = std::min(least, std::max(scan[i].feed, scan[i - 1].feed));
            }
            if (std::isfinite(least)) {
                EXPECT_LE(w.feed, least + kFeedStep)
                    << "met at pH " << w.ph << " with " << w.feed << " mg/L";
            }
            return;
        }
        if (a.shownAsItIs) {
            // Shown as it is: the water shown, and the water fed nothing, do not meet the target,
            // and no water of the scan comes closer than both by more than a step and 1 % of the
            // way (where both are measured: a water whose speciation does not settle is measured
            // against nothing, and the box says so).
            EXPECT_EQ(w.feed, 0.0f);
            for (const Shown* r : references)
                EXPECT_FALSE(meets(*r)) << "shown as it is, where the water at pH " << r->ph
                                        << " meets the target with " << r->value[k];
            if (a.box.find("does not settle") != std::string::npos)
                return;
            for (const Shown& s : scan) {
                if (!s.counts[k])
                    continue;
                bool gains = true;
                for (const Shown* r : references) {
                    if (!r->counts[k])
                        continue;
                    const float shortfall = off(*r);
                    const float gain = shortfall - off(s);
                    gains = gains && gain > Step(t.kind, r->value[k]) + 1e-4f &&
                            gain >= 0.01f * shortfall * 1.001f;
                }
                EXPECT_FALSE(gains) << "shown as it is, where pH " << s.ph << " gives "
                                    << s.value[k] << " with " << s.feed << " mg/L";
            }
            return;
        }
        // At the closest found: fed, meaningfully closer than each water fed nothing, never
        // farther than the water as it is as its page shows it (settled or not), no water of the
        // scan closer by more than a step, none as close fed less.
        ASSERT_TRUE(a.end == SearchEnd::ClosestFound || a.end == SearchEnd::StepLimit);
        EXPECT_TRUE(w.counts[k]) << "shown at pH " << w.ph << ", a water that does not count";
        EXPECT_GE(w.feed, kLeastShownFeed);
        if (itself.isValue[k]) {
            EXPECT_LT(off(w), off(itself)) << "the water as it is holds " << itself.value[k];
        }
        for (const Shown* r : references) {
            if (!r->counts[k])
                continue;
            const float shortfall = off(*r);
            EXPECT_GT(shortfall - off(w), Step(t.kind, r->value[k]))
                << "against the water at pH " << r->ph << ": " << r->value[k];
            EXPECT_GE(shortfall - off(w), 0.01f * shortfall)
                << "against the water at pH " << r->ph << ": " << r->value[k];
        }
        // The search closes on a value to a hundredth of the step it is shown in: a value is
        // closer than another only by more than a twentieth of it. Where the engine's value
        // jitters about the answer (the water fed tens of grams per litre of caustic soda), no
        // least feed among the values as close is told apart.
        const float slack = 0.05f * Step(t.kind, w.value[k]);
        const bool jitters = Jitters(scan, k, w.ph, 0.25f * Step(t.kind, w.value[k]));
        for (const Shown& s : scan) {
            if (!s.counts[k])
                continue;
            EXPECT_GE(off(s), off(w) - Step(t.kind, w.value[k]) - slack)
                << "pH " << s.ph << " gives " << s.value[k] << ", the answer at pH " << w.ph << " "
                << w.value[k];
            if (!jitters && off(s) <= off(w) - slack) {
                EXPECT_GE(s.feed, w.feed - kFeedStep)
                    << "pH " << s.ph << " gives " << s.value[k] << " with " << s.feed
                    << " mg/L, the answer at pH " << w.ph << " " << w.value[k] << " with " << w.feed
                    << " mg/L";
            }
        }
    }
};

// Each evaluation temperature under the setting's prediction method, with the three controls, and
// the carbon conservation modes taken in turn (modes 2 and 3 differ from 0 and 1 only in a blend's
// mixing; under "Translate Source pH" 25 C above, mode 3, which keeps the alkalinity).
TEST_P(SearchedTargetScan, EveryAnswerHoldsAgainstTheScan) {
    const Water& w = *GetParam().water;
    const std::int16_t method = GetParam().method;
    const float temperatures[] = {w.ions.temperature, std::max(1.0f, w.ions.temperature - 10.0f),
                                  w.ions.temperature + 25.0f};
    const std::int16_t modes[] = {method == kDefaultCurve ? std::int16_t{0} : std::int16_t{2},
                                  method == kDefaultCurve ? std::int16_t{1} : std::int16_t{0},
                                  method == kDefaultCurve ? std::int16_t{2} : std::int16_t{3}};
    for (int i = 0; i < 3; ++i)
        Check(w, method, modes[i], temperatures[i]);
}

INSTANTIATE_TEST_SUITE_P(Waters, SearchedTargetScan, ::testing::ValuesIn(UnderBothMethods(kWaters)),
                         MethodSettingName<Water>);

} // namespace
