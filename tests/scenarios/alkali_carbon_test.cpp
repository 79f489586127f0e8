// Caustic soda brings no carbon, and above pH 8.3 a water's carbon is bicarbonate and carbonate,
// none of which leaves for the air: a water the control feeds caustic soda above pH 8.3 holds no
// less D.I.C. than the route's water at the higher of the pH where the control turns and 8.3 (the
// water fed nothing there, or the water fed to pH 8.3), at the evaluation temperature. The
// relation's alkalinity nears the hydroxide of its pH on the way to where it falls below it, and
// the carbonate left beside it went to nothing: the waters where it would hold less read N/A, and
// no searched target is met or shown at the closest found on one. Below pH 8.3 the relation's
// water gives its carbon dioxide to the air, and stands as it is.
#include "target_fixture.h"

#include "engine/water_bounds.h"
#include "scenarios/dosed_water.h"
#include "scenarios/mixing.h"
#include "scenarios/profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kTranslated = 3;

// The waters (mg/L, M alkalinity as CaCO3, degrees C). The hot alkaline water (D.I.C. 31.48) met
// half its D.I.C. with 19,843 mg/L of caustic soda at pH 12.47, its calcite saturation 0.1 with
// 19,977, and, 10 C below its own temperature (where the water fed nothing holds 34.61), its own
// D.I.C. with 70,894 at pH 13.26; the pH 10.3 water, 10 C above, a D.I.C. of 8.41 with 19,374 at
// pH 13.60. The acid water's carbon is mostly carbonic acid: fed caustic soda up to about pH 6.3
// it holds less carbon than at its own pH, as the relation gives it (below pH 8.3 a water fed an
// alkali gives carbon dioxide to the air).
struct Water {
    const char* name;
    MajorIons ions;
};
const Water kWaters[] = {
    {"hot alkaline water", {9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60}},
    {"pH 10.3 water", {10.3f, 120, 40, 5, 60, 3, 40, 50, 10, 12}},
    {"acid water", {5.0f, 8, 12, 3, 8, 1, 12, 15, 8, 12}},
};

using Setting = MethodSetting<Water>;

// A water of the scan: its pH, whether the control fed it its alkali, how it was judged and the
// D.I.C. it shows.
struct Point {
    float ph;
    bool fed;
    NoWater noWater;
    float dic;
    float leastDic;
};

class AlkaliCarbonScans : public TargetFixture {
protected:
    static Point At(float ph) {
        const DosedBaseWater d = EvalAtTrialPh(ph);
        return {ph, AlkaliFeed > 0, d.noWater, EngineResults[ResultSlot::Dic], d.leastDic};
    }

    // The D.I.C. the pH target shows at `ph`, as its page does.
    static float PhTargetDic(float ph) {
        TestingResetDialogDriver();
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        EXPECT_EQ(CalcAtTargetPh(), 0) << "the pH target at " << ph;
        return PhTargetResult.results[ResultSlot::Dic];
    }

    // The D.I.C. the fed waters above pH 8.3 hold at least: that of the route's water at the
    // higher of the pH where the control turns and 8.3, as the pH target's page shows it (at the
    // water's own temperature, where the control turns at its own pH, the water as it is).
    static float LeastDic(float turning, const MajorIons& w) {
        if (turning > CarbonHeldAbovePh) {
            if (ProfileRanges.Temperature.Evaluation == w.temperature &&
                std::fabs(turning - w.ph) <= TurningPhTolerance)
                return StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
            return PhTargetDic(turning);
        }
        return PhTargetDic(CarbonHeldAbovePh);
    }

    // A searched target, a box answered: how it ended, and whether the water it shows was fed
    // caustic soda above pH 8.3, with that water's D.I.C.
    struct Answer {
        bool shown; // met or shown at the closest found
        float ph;
        bool fedAbove; // fed caustic soda above pH 8.3
        float dic;
    };
    static Answer Search(int kind, float target) {
        const SearchedTargetRun run = RunTarget(kind, target);
        const TargetResultRecord& r = kind < 0 ? DicTargetResult : IndexTargetResult;
        const int feed = kind < 0 ? 1 : 2;
        Answer a{run.result == 0 &&
                     (run.search.end == SearchEnd::Converged || run.search.ClosestShown()) &&
                     !run.search.metAsItIs,
                 r.water.values[IonSlot::Ph], false, r.results[ResultSlot::Dic]};
        a.fedAbove = a.shown && TargetFeeds.alkali[feed] > 0 && a.ph > CarbonHeldAbovePh;
        return a;
    }
};

class AlkaliCarbon : public AlkaliCarbonScans, public ::testing::WithParamInterface<Setting> {};

// Each evaluation temperature (the water's own, 10 C below and above) in a carbon conservation mode
// that keeps the carbon and one that keeps the alkalinity, the four taken in turn, caustic soda
// alone and with the acid: the waters fed by 0.05 pH from the pH where the control turns to 14, by
// 0.01 over the half pH before the first above 8.3 that reads N/A (or pH 14) and by 0.001 over the
// last 0.05 of it, where the relation's carbon runs out (within 0.01 pH of the hot water's pH
// 13.26, 10 C below its own temperature); the D.I.C. targets half that water's, nine tenths of it
// and the water's own where it lies below it; the Langelier index -1 and the calcite saturation
// 0.1.
TEST_P(AlkaliCarbon, NoWaterFedCausticSodaAbove83HoldsLessCarbonThanItIsFedFrom) {
    const Water& w = *GetParam().water;
    const std::int16_t method = GetParam().method;
    int lessBelow = 0; // waters fed below pH 8.3 that hold less than the water at the turning pH
    struct Evaluation {
        float dt;
        std::int16_t modes[2];
    };
    const Evaluation evaluations[] = {{0.0f, {0, 1}}, {-10.0f, {2, 3}}, {10.0f, {2, 1}}};
    for (const Evaluation& e : evaluations)
        for (const std::int16_t mode : e.modes) {
            const float evaluation = w.ions.temperature + e.dt;
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", at " << evaluation << " C");
            UnitSettings.carbonConservationMode = mode;
            Enter(w.ions, method, 3);
            ProfileRanges.Temperature.Evaluation = evaluation;
            EvalAtTrialPh(w.ions.ph - 0.5f);
            const float turning = LastDosing.relationPh;
            const float leastPh = std::max(turning, CarbonHeldAbovePh);
            const float least = LeastDic(turning, w.ions);
            const float atTurning = turning > CarbonHeldAbovePh ? least : At(turning).dic;
            SCOPED_TRACE(testing::Message()
                         << "turning at pH " << turning << ", least D.I.C. " << least);
            Control(2);

            // The scan: below 8.3 the relation's waters stand; above it none holds less.
            float edge = NAN;
            auto hold = [&](const Point& p) {
                if (!p.fed)
                    return;
                if (p.ph <= CarbonHeldAbovePh) {
                    EXPECT_NE(p.noWater, NoWater::CarbonLost) << "pH " << p.ph;
                    EXPECT_TRUE(std::isnan(p.leastDic)) << "pH " << p.ph;
                    if (p.noWater == NoWater::None && p.dic < atTurning)
                        ++lessBelow;
                    return;
                }
                if (p.noWater == NoWater::None) {
                    EXPECT_GE(p.dic, least * (1.0f - CarbonKeptPart))
                        << "pH " << p.ph << " fed caustic soda";
                } else if (std::isnan(edge) && p.ph > leastPh) {
                    edge = p.ph;
                }
            };
            auto scan = [&](float from, float step, int steps) {
                for (int i = 1; i <= steps && from + step * static_cast<float>(i) <= 14.0f; ++i)
                    hold(At(from + step * static_cast<float>(i)));
            };
            scan(turning, 0.05f, 200);
            const float seen = std::isnan(edge) ? 14.0f : edge;
            scan(seen - 0.5f, 0.01f, 50);
            scan(seen - 0.05f, 0.001f, 50);

            // The searches: no D.I.C. below that water met or shown at the closest found with
            // caustic soda above 8.3, and no index on a water that holds less carbon.
            for (const std::int16_t control : {std::int16_t{2}, std::int16_t{3}}) {
                Control(control);
                std::vector<float> dics = {0.5f * least, 0.9f * least};
                const float own = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
                if (own * 1.001f < least * (1.0f - CarbonKeptPart))
                    dics.push_back(own);
                for (const float target : dics) {
                    const Answer a = Search(-1, target);
                    EXPECT_FALSE(a.fedAbove) << "control " << control << ", D.I.C. " << target
                                             << " answered at pH " << a.ph << " with " << a.dic;
                }
                for (const auto& [kind, target] : {std::pair{0, -1.0f}, std::pair{2, 0.1f}}) {
                    const Answer a = Search(kind, target);
                    if (a.fedAbove) {
                        EXPECT_GE(a.dic, least * (1.0f - CarbonKeptPart))
                            << "control " << control << ", index " << kind << " " << target
                            << " answered at pH " << a.ph;
                    }
                }
            }
        }
    if (w.ions.ph < 6.0f) {
        EXPECT_GT(lessBelow, 0);
    }
}

// The hot alkaline water's pH profile from 12.44 to 12.50, caustic soda alone: fed to pH 12.44,
// 12.45 and 12.46 it holds more than its own 31.48 mg/L; from 12.47, where the relation's water
// would hold 13.54 (and on to 12.50, where its alkalinity falls below its hydroxide), the feed is
// refused and, without one, no water can be at the point's pH (its hydroxide far beyond what its
// cations carry): its values read N/A. The box names the first with the carbon its water would
// lose. The hot water mixed alone and dosed to pH 12.47
// is shown at its own pH with the same reason.
using AlkaliCarbonPoints = TargetFixture;

TEST_F(AlkaliCarbonPoints, APointThatWouldLoseCarbonIsRefusedAndNamed) {
    const MajorIons& hot = kWaters[0].ions;
    Enter(hot, kTranslated, 2);
    const float own = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    ASSERT_NEAR(own, 31.48f, 0.005f);
    RestoreSourceBase();
    const DosedBaseWater lost = PrepareBaseWaterAtPh(12.47f, hot.temperature);
    ASSERT_EQ(lost.noWater, NoWater::CarbonLost);
    char reason[300];
    std::snprintf(reason, sizeof reason,
                  "the water dosed to pH 12.47 would hold a D.I.C. of %.2f mg/L as C, less than "
                  "the %.2f mg/L it holds at pH 9.50: Caustic Soda brings no carbon, and above pH "
                  "8.3 none of a water's carbon leaves it",
                  static_cast<double>(lost.dic), static_cast<double>(own));

    ProfileRanges.Ph = {12.44f, 12.50f, 12.47f};
    ComputedFlags.phProfile = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string said = std::string("The pH of 4 point(s) of the pH profile cannot be "
                                         "reached (the first: pH 12.47 at 60.00 degrees): ") +
                             reason +
                             ". Nothing is fed there, and no water can be at the point's pH "
                             "without a feed either: its values read N/A. The first of those: "
                             "pH 12.47 at 60.00 degrees, where the water at pH 12.47 without a "
                             "feed would have an M alkalinity of ";
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(box.rfind(said, 0), 0u) << box;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const bool fed = i < 3;
        EXPECT_NEAR(PhProfile.waters[i][IonSlot::Ph], 12.44f + 0.01f * static_cast<float>(i),
                    1e-5f);
        EXPECT_EQ(PhProfile.alkaliFeed[i] > 0.0f, fed);
        if (fed) {
            EXPECT_GE(PhProfile.results[i][ResultSlot::Dic], own * (1.0f - CarbonKeptPart));
        } else {
            EXPECT_EQ(PhProfile.results[i][ResultSlot::Dic], NotComputedResult);
        }
    }

    const MixSource source[1] = {{StoredWaters[WaterSlot::Source].analysis.values,
                                  &StoredWaters[WaterSlot::Source].results, 1.0f,
                                  CarbonateSnapshots[WaterSlot::Source].field}};
    MixRequest request;
    request.dose = true;
    request.target = 12.47f;
    const MixOutcome mixed = MixWaters(source, 1, request);
    EXPECT_EQ(mixed.dose, MixDose::Unreachable);
    EXPECT_EQ(mixed.refused.why, NoWater::CarbonLost);
    EXPECT_EQ(mixed.alkaliFeed, 0.0f);
    EXPECT_EQ(MixOutcomeText(mixed, "the mixed water", 12.47f),
              std::string("The pH target 12.47 cannot be reached for the mixed water: ") + reason +
                  ". Nothing is fed, and the mixed water is shown at its own pH, 9.50.\n");
}

INSTANTIATE_TEST_SUITE_P(Waters, AlkaliCarbon, ::testing::ValuesIn(UnderBothMethods(kWaters)),
                         MethodSettingName<Water>);

// The alkalis that bring no carbon.
struct Alkali {
    const char* name;
    int kind;
};
const Alkali kAlkalis[] = {
    {"caustic soda", AlkaliKind::CausticSoda},
    {"caustic potash", AlkaliKind::CausticPotash},
    {"lime", AlkaliKind::Lime},
};

class AlkaliCarbonLine : public AlkaliCarbonScans,
                         public ::testing::WithParamInterface<MethodSetting<Alkali>> {};

// Caustic soda, caustic potash and lime each bring no carbon, and each is held to the rule: the hot
// alkaline water fed one alone, at its own temperature and 10 C above, across the line where its
// carbon would fall. A scan by 0.1 pH up from the higher of the pH where the control turns and 8.3
// finds the first fed water that is none; 0.01 pH steps from 0.3 below it to 0.1 above it cross
// the line. No water fed above 8.3 holds less D.I.C. than the route's water at the higher of the
// two pHs (within CarbonKeptPart); the waters that would are none for that reason
// (NoWater::CarbonLost), their full pass holding less. Under "Translate Source pH" the steps find
// some: the relation's alkalinity nears the hydroxide of its pH just below where it falls below it
// (the scan meets the line at 12.50 at 60 C and at 11.80 at 70 C), and the carbon left beside it
// falls in the last 0.01 to 0.04 pH. (Left out of the alkalis without carbon, caustic potash fed
// the water to pH 11.77 at 70 C and showed it with a D.I.C. of 15.47 for the 27.31 it is fed from.)
// Under "Default Curve" the control turns below 8.3 and the relation's alkalinity rises steeply
// enough that the carbon holds up to that pH.
TEST_P(AlkaliCarbonLine, AWaterFedAnyAlkaliWithoutCarbonHoldsTheCarbonItIsFedFrom) {
    const MajorIons& hot = kWaters[0].ions;
    for (const float dt : {0.0f, 10.0f}) {
        const float evaluation = hot.temperature + dt;
        SCOPED_TRACE(testing::Message() << "at " << evaluation << " C");
        Enter(hot, GetParam().method, 2);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(GetParam().water->kind);
        ProfileRanges.Temperature.Evaluation = evaluation;
        EvalAtTrialPh(hot.ph - 0.5f);
        const float turning = LastDosing.relationPh;
        const float leastPh = std::max(turning, CarbonHeldAbovePh);
        const float least = LeastDic(turning, hot);
        SCOPED_TRACE(testing::Message() << "held to " << least << " at pH " << leastPh);
        int lost = 0;
        auto hold = [&](float ph) {
            const Point p = At(ph);
            if (!p.fed || !(p.ph > leastPh))
                return p;
            if (p.noWater == NoWater::None) {
                EXPECT_GE(p.dic, least * (1.0f - CarbonKeptPart)) << "pH " << p.ph;
            } else if (p.noWater == NoWater::CarbonLost) {
                ++lost;
                EXPECT_LT(p.dic, least * (1.0f - CarbonKeptPart)) << "pH " << p.ph;
            }
            return p;
        };
        float line = NAN;
        for (int i = 1; std::isnan(line) && leastPh + 0.1f * static_cast<float>(i) <= 14.0f; ++i) {
            const Point p = hold(leastPh + 0.1f * static_cast<float>(i));
            if (p.fed && p.noWater != NoWater::None)
                line = p.ph;
        }
        ASSERT_FALSE(std::isnan(line)) << "every water fed up to pH 14 is one";
        lost = 0;
        for (int i = -30; i <= 10; ++i)
            hold(line + 0.01f * static_cast<float>(i));
        if (GetParam().method == kTranslated) {
            EXPECT_GT(lost, 0) << "no step across the line at pH " << line << " lost carbon";
        }
    }
}

// The carbon of the route's water is looked up only for a fed water that may hold less
// (LeastDicAtMost bounds it from above without an engine pass): the bound never lies below it, for
// each water of the table under both curves, in every carbon conservation mode, fed each alkali,
// from 2 C to 90 C. Its tightest: under "Default Curve", which turns every water of the table below
// 8.3 and brings each to 454 mg/L as CaCO3 there, at 2 C, where the water fed to 8.3 carries nearly
// all of it as bicarbonate (109.70 mg/L as C fed caustic potash, the bound 114.98: 4.8 % above).
using AlkaliCarbonLookUp = AlkaliCarbonScans;

TEST_F(AlkaliCarbonLookUp, TheMostTheRoutesWaterCanHoldIsNeverBelowItsCarbon) {
    for (const Water& w : kWaters)
        for (const std::int16_t method : {std::int16_t{0}, kTranslated})
            for (const std::int16_t mode : {0, 1, 2, 3})
                for (const Alkali& alkali : kAlkalis)
                    for (const float t : {2.0f, w.ions.temperature - 10.0f, w.ions.temperature,
                                          w.ions.temperature + 10.0f, 90.0f}) {
                        SCOPED_TRACE(testing::Message()
                                     << w.name << ", method " << method << ", mode " << mode << ", "
                                     << alkali.name << ", at " << t << " C");
                        UnitSettings.carbonConservationMode = mode;
                        Enter(w.ions, method, 2);
                        UnitSettings.alkaliChoice = static_cast<std::int16_t>(alkali.kind);
                        ProfileRanges.Temperature.Evaluation = t;
                        const float ph = std::max(DosingTurningPh(t), CarbonHeldAbovePh);
                        const ShownWater shown = BaseWaterAsShown();
                        const float least = LeastDicOfAlkaliFedWater(shown, t, ph);
                        EXPECT_GE(LeastDicAtMost(shown, t, ph), least) << "at pH " << ph;
                    }
}

// Fed just above the pH where the control turns, a water holds the carbon of the route's water
// there to a few parts in ten thousand, its preparation's a little below it and its full pass's at
// or above it: each is judged by that carbon, looked up, and by its full pass, and is a water. Fed
// a pH above it, where it holds far more, it is judged without it. The hot alkaline water under
// "Translate Source pH" in carbon conservation mode 1, 10 C below its own temperature, where the
// control turns at pH 9.50 and the water fed nothing there holds 34.59 mg/L as C.
TEST_F(AlkaliCarbonLookUp, AWaterNearTheCarbonItIsFedFromIsJudgedByIt) {
    const MajorIons& hot = kWaters[0].ions;
    UnitSettings.carbonConservationMode = 1;
    Enter(hot, kTranslated, 2);
    ProfileRanges.Temperature.Evaluation = hot.temperature - 10.0f;
    EvalAtTrialPh(hot.ph - 0.5f);
    const float turning = LastDosing.relationPh;
    ASSERT_GT(turning, CarbonHeldAbovePh);
    const float least = LeastDic(turning, hot);
    ASSERT_NEAR(least, 34.59f, 0.005f);
    int preparedBelow = 0;
    for (const float above : {1e-4f, 2e-4f, 3e-4f, 5e-4f, 1e-3f, 2e-3f, 5e-3f}) {
        SCOPED_TRACE(testing::Message() << "fed " << above << " pH above where it turns");
        const DosedBaseWater d = EvalAtTrialPh(turning + above);
        ASSERT_GT(AlkaliFeed, 0.0f);
        EXPECT_NEAR(d.leastDic, least, 1e-5f * least);
        EXPECT_EQ(d.noWater, NoWater::None);
        EXPECT_GE(EngineResults[ResultSlot::Dic], least * (1.0f - CarbonKeptPart));
        if (d.preparedDic < d.leastDic * (1.0f - CarbonKeptPart))
            ++preparedBelow;
    }
    EXPECT_GT(preparedBelow, 0) << "no water's preparation held less than the route's carbon";

    const DosedBaseWater far = EvalAtTrialPh(turning + 1.0f);
    ASSERT_GT(AlkaliFeed, 0.0f);
    EXPECT_GT(EngineResults[ResultSlot::Dic], 2.0f * least);
    EXPECT_EQ(far.noWater, NoWater::None);
    EXPECT_TRUE(std::isnan(far.leastDic)) << far.leastDic;
}

INSTANTIATE_TEST_SUITE_P(Alkalis, AlkaliCarbonLine, ::testing::ValuesIn(UnderBothMethods(kAlkalis)),
                         MethodSettingName<Alkali>);

} // namespace
