// No water that cannot be: a water dosed to a pH whose M alkalinity (the pH-alkalinity relation's)
// lies below what its hydroxide alone carries there, or which holds more carbonic acid than any
// water, or whose carbon an acid could not be made to keep, is refused by the pH target with the
// reason, opens no page and meets no searched target, by the limits the input form holds a typed
// water to. A target that no fed water comes closer to than the water itself, by the step in which
// the page shows the value, is shown as it is with nothing fed. The acid feed is continuous in
// pH where the dosed water begins or ends keeping its own carbon.
#include "target_fixture.h"

#include "engine/molar_masses.h"
#include "engine/typed_water.h"
#include "engine/water_bounds.h"
#include "scenarios/kept_carbon.h"
#include "scenarios/mixing.h"
#include "scenarios/profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The waters of the cases (mg/L, M alkalinity as CaCO3; temperature in C unless said).
// A hot water at pH 9.5 and 60 C: D.I.C. 31.47 mg/L.
constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
// A pH 8 water at 12 C: D.I.C. 38.97 mg/L.
constexpr MajorIons kPh8Water{8.0f, 160, 40, 10, 30, 3, 30, 40, 10, 12};
// A pH 6 water at 60 C.
constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
// A pH 10.3 water with silica at 12 C: D.I.C. 16.82 mg/L, M alkalinity 120.08.
constexpr MajorIons kPh103Water{10.3f, 120, 40, 5, 60, 3, 40, 50, 10, 12};
// A soft water at pH 7 and 50 F.
constexpr MajorIons kSoftWater{7.0f, 20, 10, 2, 15, 0, 10, 10, 8, 50};
// An acid water at pH 5 and 12 C, its carbon mostly carbonic acid.
constexpr MajorIons kPh5Water{5.0f, 6, 5, 1, 4, 1, 6, 8, 6, 12};

// "Default Curve" and "Translate Source pH".
constexpr std::int16_t kDefaultCurve = 0;
constexpr std::int16_t kTranslated = 3;

class DosedBounds : public TargetFixture {
protected:
    static float Own(int slot) { return StoredWaters[WaterSlot::Source].results[slot]; }

    // The pH target at ph: its result, and the box it showed (empty for none).
    struct AtPh {
        int result;
        std::string box;
    };
    static AtPh PhTargetAt(float ph, bool box) {
        TestingResetDialogDriver();
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        const int result = CalcAtTargetPh();
        const auto& shown = TestingMessageBoxesShown();
        return {result, shown.empty() ? std::string() : shown[0].text};
    }

    // The D.I.C. target searched as the command searches it; one box is answered.
    static SearchedTargetRun DicTarget(float target) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.DicTarget = target;
        ComputedFlags.dicTarget = 0;
        return RunAtTargetDic();
    }
};

// The number that follows `after` in a text.
double NumberAfter(const std::string& text, const std::string& after) {
    const std::size_t at = text.find(after);
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? NAN : std::atof(text.c_str() + at + after.size());
}

// The hot water taken up by caustic soda along its translated relation: its D.I.C. rises from
// 31.48 to about 490 mg/L at pH 12 and falls as the relation's alkalinity nears the hydroxide of
// the pH (the water shows the relation's alkalinity, the carbonate what it leaves beside the
// hydroxide); at pH 12.5 the relation's 26,311 mg/L as CaCO3 lies below the 26,891 of the
// hydroxide, and the water is refused as the form would refuse it typed. Caustic soda brings no
// carbon, and above pH 8.3 none leaves the water: short of that limit, from about pH 12.465, the
// relation's water would hold less than the 31.48 mg/L it is fed from (13.54 mg/L at pH 12.47;
// half its D.I.C. was met just below, shown at pH 12.47 with 19,843 mg/L of caustic soda and a
// D.I.C. of 15.76), and is refused too. Half its D.I.C. is not met: the water is shown as it is,
// the caustic taking it no closer (the D.I.C. of every water it feeds is higher).
TEST_F(DosedBounds, TheHotWatersHalfDicIsNotMetWithCausticSoda) {
    Enter(kHotWater, kTranslated, 2);
    const float own = Own(ResultSlot::Dic);
    ASSERT_NEAR(own, 31.48f, 0.005f);

    // Below the limit the dosed water is one; above it, none: as its values typed into the form
    // show it (the relation's alkalinity at the pH, the sodium the caustic brought).
    for (const float ph : {12.4f, 12.5f}) {
        SCOPED_TRACE(ph);
        const bool below = ph > 12.45f;
        RestoreSourceBase();
        const DosedBaseWater d = PrepareBaseWaterAtPh(ph, kHotWater.temperature);
        EXPECT_EQ(d.noWater, below ? NoWater::AlkalinityBelowHydroxide : NoWater::None);
        const double relation = 210.0 * std::pow(10.0, (ph - 9.5) / 1.43);
        EXPECT_NEAR(d.alkalinity, relation, 1e-4 * relation);
        float typed[IonSlot::Count];
        FillMajorIons(typed, kHotWater);
        typed[IonSlot::Ph] = ph;
        typed[IonSlot::Sodium] = WorkingAnalysis.values[IonSlot::Sodium];
        typed[IonSlot::TotalAlkalinity] = typed[IonSlot::MAlkalinity] = d.alkalinity;
        const TypedWaterReading r = ReadTypedWater(typed);
        EXPECT_EQ(AlkalinityBelowHydroxide(r, AlkForm::AsCaCO3), below) << r.hydroxideCaCO3;
        EXPECT_NEAR(d.hydroxide, r.hydroxideCaCO3, 0.01f * r.hydroxideCaCO3);

        const AtPh at = PhTargetAt(ph, below);
        EXPECT_EQ(at.result, below ? -1 : 0);
        if (!below) {
            EXPECT_TRUE(at.box.empty()) << at.box;
            // The relation's alkalinity shown, the carbonate what it leaves beside the hydroxide:
            // at pH 12.4 1,502 mg/L as CaCO3, nearly all carbonate, 15.0 mmol/L of carbon (180
            // mg/L as C; the silicate and the bicarbonate take a little of it).
            const ResultVector& shown = PhTargetResult.results;
            EXPECT_NEAR(shown[ResultSlot::MAlkalinity], relation, 2e-3 * relation);
            const double carbonate =
                shown[ResultSlot::MAlkalinity] - shown[ResultSlot::HydroxideAlkalinity];
            EXPECT_NEAR(carbonate, 1502.0, 15.0);
            const double carbon = carbonate / CalciumCarbonateGPerMolAlkalinity * 12.011;
            EXPECT_NEAR(shown[ResultSlot::Dic], carbon, 0.03 * carbon);
            continue;
        }
        const std::string head =
            "The pH target 12.50 cannot be reached: the water dosed to pH 12.50 would have an M "
            "alkalinity of ";
        EXPECT_EQ(at.box.rfind(head, 0), 0u) << at.box;
        const double m = NumberAfter(at.box, head);
        const double hydroxide = NumberAfter(at.box, "CaCO3, less than the ");
        EXPECT_NEAR(m, relation, 1.0);
        EXPECT_NEAR(hydroxide, r.hydroxideCaCO3, 0.01 * r.hydroxideCaCO3);
        EXPECT_GT(hydroxide, m + 1.0);
        EXPECT_NE(at.box.find(" mg/L as CaCO3 its hydroxide alone carries there: no water is so. "
                              "No water is computed at it."),
                  std::string::npos)
            << at.box;
    }

    // At pH 12.47 the water would hold less than half the carbon of the one it is fed from.
    RestoreSourceBase();
    const DosedBaseWater lost = PrepareBaseWaterAtPh(12.47f, kHotWater.temperature);
    EXPECT_EQ(lost.noWater, NoWater::CarbonLost);
    EXPECT_NEAR(lost.dic, 13.54f, 0.01f);
    EXPECT_NEAR(lost.leastDic, own, 1e-4f * own);
    EXPECT_NEAR(lost.leastDicPh, 9.5f, TurningPhTolerance);
    const AtPh at = PhTargetAt(12.47f, true);
    EXPECT_EQ(at.result, -1);
    char text[400];
    std::snprintf(text, sizeof text,
                  "The pH target 12.47 cannot be reached: the water dosed to pH 12.47 would hold a "
                  "D.I.C. of %.2f mg/L as C, less than the %.2f mg/L it holds at pH %.2f: Caustic "
                  "Soda brings no carbon, and above pH 8.3 none of a water's carbon leaves it. No "
                  "water is computed at it.",
                  static_cast<double>(lost.dic), static_cast<double>(own),
                  static_cast<double>(lost.leastDicPh));
    EXPECT_EQ(at.box, text);

    const SearchedTargetRun half = DicTarget(0.5f * own);
    EXPECT_EQ(half.result, 0);
    EXPECT_EQ(half.search.end, SearchEnd::NoRoot);
    EXPECT_TRUE(half.search.ShownAsItIs());
    // It tried the waters up to pH 14, those past the limit among them.
    EXPECT_EQ(*std::max_element(half.search.trialPh.begin(), half.search.trialPh.end()), 14.0f);
    EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], 9.5f);
    EXPECT_EQ(DicTargetResult.results[ResultSlot::Dic], own);
    EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "The Target D.I.C. 15.74 mg/L cannot be reached with the selected pH control (below "
              "pH 9.50, the pH the pH prediction curve predicts for the source water, it would "
              "need an acid, which it does not feed; above pH 9.50 its alkali takes the water no "
              "meaningfully closer to it). Nothing is fed, and the source water is shown at its "
              "own pH, 9.50, where it is 31.48 mg/L.");
}

// The pH targets no water reaches: the hot water taken to pH 13 by caustic soda would have the
// relation's 58,855 mg/L as CaCO3 of alkalinity beside more hydroxide; the pH 8 water at pH 1
// under the caustic alone is fed nothing, and left at pH 1 with its alkalinity it would hold 1.8e9
// mg/L of carbonic acid (a D.I.C. of 3.4e8 mg/L as C; the form refuses more than 2 mol/L of carbon
// dioxide, 124,051 mg/L as H2CO3). Each is refused with its reason, and the target computed before
// (at the water's own pH) stays as it was: its record, its feeds and its flag.
TEST_F(DosedBounds, ThePhTargetsAt13And1AreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        MajorIons water;
        float target;
    };
    const Case cases[] = {{"hot water to pH 13", kHotWater, 13.0f},
                          {"pH 8 water to pH 1", kPh8Water, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.water, kTranslated, 2);
        ASSERT_EQ(PhTargetAt(c.water.ph, false).result, 0);
        const TargetResultRecord before = PhTargetResult;
        const TargetFeedsRecord feedsBefore = TargetFeeds;
        RestoreSourceBase();
        const DosedBaseWater d = PrepareBaseWaterAtPh(c.target, c.water.temperature);
        const bool fed = AcidFeed + AlkaliFeed > 0;

        const AtPh at = PhTargetAt(c.target, true);
        EXPECT_EQ(at.result, -1);
        EXPECT_EQ(ComputedFlags.phTarget, 0);
        EXPECT_EQ(std::memcmp(&PhTargetResult, &before, sizeof before), 0);
        EXPECT_EQ(std::memcmp(&TargetFeeds, &feedsBefore, sizeof feedsBefore), 0);
        char text[500];
        if (c.target > c.water.ph) {
            ASSERT_TRUE(fed);
            ASSERT_EQ(d.noWater, NoWater::AlkalinityBelowHydroxide);
            const double relation = 210.0 * std::pow(10.0, 3.5 / 1.43);
            EXPECT_NEAR(d.alkalinity, relation, 1e-4 * relation);
            std::snprintf(
                text, sizeof text,
                "The pH target 13.00 cannot be reached: the water dosed to pH 13.00 would "
                "have an M alkalinity of %.0f mg/L as CaCO3, less than the %.0f mg/L as "
                "CaCO3 its hydroxide alone carries there: no water is so. No water is "
                "computed at it.",
                static_cast<double>(d.alkalinity), static_cast<double>(d.hydroxide));
            EXPECT_EQ(at.box, text);
            continue;
        }
        ASSERT_FALSE(fed);
        ASSERT_EQ(d.noWater, NoWater::CarbonBeyond);
        std::snprintf(text, sizeof text,
                      "The pH target 1.00 cannot be reached from pH %.2f, the pH predicted for the "
                      "source water, with the selected pH control, and the water at pH 1.00 "
                      "without a feed would hold %.0f mg/L of carbonic acid, more than any water "
                      "holds (2 mol/L of carbon dioxide, 124051 mg/L as H2CO3). No water is "
                      "computed at it.",
                      static_cast<double>(d.reachedPh), static_cast<double>(d.carbonicAcid));
        EXPECT_EQ(at.box, text);
        // The pH profile's point at pH 1 is that water (the control feeds nothing there): no water,
        // it holds no value, and the profile's box names the same carbonic acid.
        ProfileRanges.Ph = {1.0f, 7.0f, 4.0f};
        ComputedFlags.phProfile = 0;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        ASSERT_TRUE(CalcPhProfile(nullptr));
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        std::snprintf(text, sizeof text,
                      "the water at pH 1.00 without a feed would hold %.0f mg/L of carbonic acid",
                      static_cast<double>(d.carbonicAcid));
        EXPECT_NE(TestingMessageBoxesShown()[0].text.find(text), std::string::npos)
            << TestingMessageBoxesShown()[0].text;
        const ResultVector& point = PhProfile.results[0];
        EXPECT_EQ(PhProfile.alkaliFeed[0], 0.0f);
        EXPECT_EQ(point[ResultSlot::CarbonicAcid], NotComputedResult);
        EXPECT_EQ(point[ResultSlot::Dic], NotComputedResult);
        EXPECT_GT(d.carbonicAcid, MostCarbonDioxideMolL * CarbonicAcidMgPerMol);
    }
}

// D.I.C. targets an acid cannot reach: 1.5 times the water's own, which an acid, bringing no
// carbon, cannot raise. Fed, a water keeps its carbon, drifting in its last digits (the hot water's
// 31.472 against its own 31.468), and was shown at the trial that drifted furthest up: the hot
// water at pH 4.25 with 213 mg/L of acid, the pH 6 water at pH 4.0 with 51 mg/L. No fed water comes
// closer to the target than the water itself by the step in which the page shows a D.I.C. (0.01
// mg/L): it is shown as it is, nothing fed, in carbon conservation modes 1 and 3. Under the
// "Default Curve" the pH 10.3 water fed nothing at the pH the curve puts it at (7.47) holds more
// carbon than the water itself, the curve's: its acid-fed waters run on from it, and meet the
// target below that pH, holding no more carbon than that water.
TEST_F(DosedBounds, ADicTargetAboveTheWatersIsNotMetWithAcid) {
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method;
    };
    const Case cases[] = {{"hot water", kHotWater, kTranslated},
                          {"pH 6 water", kPh6Water, kTranslated},
                          {"pH 10.3 water", kPh103Water, kDefaultCurve}};
    for (const std::int16_t conservation : {std::int16_t{1}, std::int16_t{3}})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << conservation);
            UnitSettings.carbonConservationMode = conservation;
            Enter(c.water, c.method, 1);
            const float own = Own(ResultSlot::Dic);
            if (c.method == kDefaultCurve) {
                const float unfed = UnfedAtTurning(ResultSlot::Dic);
                const SearchedTargetRun run = DicTarget(1.5f * own);
                ASSERT_GT(unfed, 1.5f * own);
                EXPECT_EQ(run.result, 0);
                EXPECT_EQ(run.search.end, SearchEnd::Converged);
                EXPECT_NEAR(DicTargetResult.results[ResultSlot::Dic], 1.5f * own,
                            0.001f * 1.5f * own);
                EXPECT_LT(DicTargetResult.water.values[IonSlot::Ph], LastDosing.relationPh);
                EXPECT_GT(TargetFeeds.acid[1], 0.0f);
                MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
                TestingResetDialogDriver();
                continue;
            }
            const SearchedTargetRun run = DicTarget(1.5f * own);
            EXPECT_EQ(run.result, 0);
            EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
            EXPECT_TRUE(run.search.ShownAsItIs());
            EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], c.water.ph);
            EXPECT_EQ(DicTargetResult.results[ResultSlot::Dic], own);
            EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            const std::string& box = TestingMessageBoxesShown()[0].text;
            EXPECT_NE(box.find(", the pH the pH prediction curve predicts for the source water, "
                               "its acid takes the water no meaningfully closer to it, an acid "
                               "bringing no carbon: it keeps the unfed water's where the curve "
                               "would give it more; above pH "),
                      std::string::npos)
                << box;
            char tail[120];
            std::snprintf(tail, sizeof tail, "shown at its own pH, %.2f, where it is %.2f mg/L.",
                          static_cast<double>(c.water.ph), static_cast<double>(own));
            EXPECT_NE(box.find(tail), std::string::npos) << box;
        }
}

// The soft water under the "Default Curve", with the acid and the caustic soda: every pH target
// from pH 5 down keeps the D.I.C. of the water the control feeds nothing at the pH the curve puts
// it at (10.70 mg/L, the curve's carbon; its own is 6.14), and D.I.C. 4 was shown at the far end
// of that stretch, pH 3.25 with 52.54 mg/L of acid (an M alkalinity of -32.57 beside copper
// soluble to 417,394 mg/L). No water the control feeds comes closer: it is shown as it is, nothing
// fed.
TEST_F(DosedBounds, TheSoftWatersDicFourIsShownAsItIs) {
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    Enter(kSoftWater, kDefaultCurve, 3);
    const float own = Own(ResultSlot::Dic);
    ASSERT_NEAR(own, 6.14f, 0.005f);
    const float unfed = UnfedAtTurning(ResultSlot::Dic);
    ASSERT_NEAR(unfed, 10.70f, 0.005f);
    for (const float ph : {5.0f, 4.0f, 3.25f}) {
        SCOPED_TRACE(ph);
        ASSERT_EQ(PhTargetAt(ph, false).result, 0);
        EXPECT_GT(TargetFeeds.acid[0], 0.0f);
        EXPECT_NEAR(PhTargetResult.results[ResultSlot::Dic], unfed, 0.002f * unfed);
        EXPECT_LE(PhTargetResult.results[ResultSlot::Dic], unfed);
    }
    const SearchedTargetRun run = DicTarget(4.0f);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
    EXPECT_TRUE(run.search.ShownAsItIs());
    EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], 7.0f);
    EXPECT_EQ(DicTargetResult.results[ResultSlot::Dic], own);
    EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(
                  "The Target D.I.C. 4.00 mg/L cannot be reached with the selected pH control", 0),
              0u);
}

// The pH 10.3 water taken down by 98% sulfuric acid along its translated relation (through pH
// 10.3 and 120 mg/L as CaCO3). Just below its own pH the relation's water holds less carbon than
// the water (the silicate and the carbonate's complexes carry a share of its alkalinity): the feed
// is the relation's, the M alkalinity the page shows (120.13) less the relation's at the pH. The
// dosing's estimate, which leaves them out, kept the water's carbon down to pH 10.20 and fed 5.1
// mg/L there, 19.6 at 10.19. Near pH 4.7 the relation's water begins to hold more carbon than the
// water, which from there keeps its own. Fine scans across both: no feed jumps (a step of 0.01 pH
// moves it by less than 2 mg/L), each the relation's where the water does not keep its carbon, and
// the M alkalinity it takes away where it does.
TEST_F(DosedBounds, TheAcidFeedIsContinuousWhereTheWaterBeginsToKeepItsCarbon) {
    Enter(kPh103Water, kTranslated, 1);
    const float own = Own(ResultSlot::Dic);
    const float ownM = Own(ResultSlot::MAlkalinity);
    ASSERT_NEAR(ownM, 120.13f, 0.005f);
    const double s0 = PhAlkRelation[0];
    ASSERT_NEAR(s0, 10.3 - 1.43 * std::log10(120.0), 1e-5);
    struct Window {
        float from;
        int steps;
    };
    for (const Window w : {Window{10.25f, 15}, Window{4.80f, 25}}) {
        SCOPED_TRACE(w.from);
        int relation = 0, kept = 0;
        float last = NAN;
        for (int k = 0; k <= w.steps; ++k) {
            const float ph = w.from - 0.01f * static_cast<float>(k);
            SCOPED_TRACE(ph);
            RestoreSourceBase();
            const SearchEnd keptEnd =
                PrepareBaseWaterAtPh(ph, kPh103Water.temperature).carbonKeptEnd;
            ASSERT_EQ(PhTargetAt(ph, false).result, 0);
            const float feed = TargetFeeds.acid[0];
            const float dic = PhTargetResult.results[ResultSlot::Dic];
            EXPECT_LE(dic, own);
            if (keptEnd == SearchEnd::NotSearched) {
                ++relation;
                EXPECT_NEAR(feed, ownM - std::pow(10.0, (ph - s0) / 1.43), 0.01);
            } else {
                ++kept;
                EXPECT_EQ(keptEnd, SearchEnd::Converged);
                EXPECT_NEAR(dic, own, 0.002f * own);
                const float m = PhTargetResult.results[ResultSlot::MAlkalinity];
                EXPECT_NEAR(feed, ownM - m, 0.005f * (ownM - m));
            }
            if (k > 0) {
                EXPECT_LT(std::fabs(feed - last), 2.0f);
            }
            last = feed;
        }
        EXPECT_GT(relation, 0);
        EXPECT_EQ(kept > 0, w.from < 5.0f);
    }
}

// The feed of an acid water that keeps its carbon is found by a secant of KeptCarbonFeedRounds
// rounds. Cut to none, the pH 5 water taken to pH 2 is left at its first round, its feed off the
// alkalinity its kept carbon leaves: no water the program shows. The pH target refuses it with the
// reason, the pH profile refuses the feed of its points as it refuses a feed past the bound, and a
// D.I.C. search does not count such trials. With its rounds the secant settles, and the same water
// is the pH target's.
TEST_F(DosedBounds, AWaterWhoseCarbonWasNotKeptIsNotShown) {
    Enter(kPh5Water, kTranslated, 1);
    KeptCarbonFeedRounds = 0;
    RestoreSourceBase();
    const DosedBaseWater d = PrepareBaseWaterAtPh(2.0f, kPh5Water.temperature);
    EXPECT_EQ(d.carbonKeptEnd, SearchEnd::StepLimit);
    EXPECT_EQ(d.noWater, NoWater::CarbonNotKept);
    const char* reason = "the water dosed to pH 2.00 could not be made to keep its own carbon (the "
                         "acid feed that leaves it its carbon did not settle)";
    const AtPh at = PhTargetAt(2.0f, true);
    EXPECT_EQ(at.result, -1);
    EXPECT_EQ(at.box, std::string("The pH target 2.00 cannot be reached: ") + reason +
                          ". No water is computed at it.");

    ProfileRanges.Ph = {2.0f, 5.0f, 5.0f};
    ComputedFlags.phProfile = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(box.rfind("The pH of 6 point(s) of the pH profile cannot be reached (the first: pH "
                        "2.00 at 12.00 degrees): " +
                            std::string(reason) + ". Nothing is fed there",
                        0),
              0u)
        << box;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PhProfile.acidFeed[i], 0.0f) << i;

    const SearchedTargetRun search = DicTarget(0.5f * Own(ResultSlot::Dic));
    EXPECT_NE(search.search.end, SearchEnd::Converged);
    EXPECT_EQ(TargetFeeds.acid[1], 0.0f);

    KeptCarbonFeedRounds = 6;
    RestoreSourceBase();
    EXPECT_EQ(PrepareBaseWaterAtPh(2.0f, kPh5Water.temperature).carbonKeptEnd,
              SearchEnd::Converged);
    ASSERT_EQ(PhTargetAt(2.0f, false).result, 0);
    EXPECT_GT(TargetFeeds.acid[0], 0.0f);
    EXPECT_LE(PhTargetResult.results[ResultSlot::Dic], Own(ResultSlot::Dic));
}

// The profiles and the mix refuse a fed water that cannot be as they refuse a feed past what a
// litre of water can take: the hot water fed caustic soda to pH 12.5 and beyond (the relation's
// alkalinity below the hydroxide there) is a pH profile's point taken at its pH without a feed,
// said once with the reason. Without a feed no water can be there either: its M alkalinity, its
// hydroxide's (24,922 mg/L as CaCO3 at pH 12.5), is far beyond what its cations carry (355:
// calcium 25, magnesium 6, sodium 120, potassium 5 mg/L) beside its chloride and sulfate, and those
// points read N/A, the box naming the first. The hot
// water mixed alone and dosed to pH 12.5 is shown at its own pH without a feed, said with the same
// reason.
TEST_F(DosedBounds, AProfileAndAMixRefuseAFedWaterPastItsHydroxide) {
    Enter(kHotWater, kTranslated, 2);
    RestoreSourceBase();
    const DosedBaseWater d = PrepareBaseWaterAtPh(12.5f, kHotWater.temperature);
    ASSERT_EQ(d.noWater, NoWater::AlkalinityBelowHydroxide);
    char reason[300];
    std::snprintf(reason, sizeof reason,
                  "the water dosed to pH 12.50 would have an M alkalinity of %.0f mg/L as CaCO3, "
                  "less than the %.0f mg/L as CaCO3 its hydroxide alone carries there: no water is "
                  "so",
                  static_cast<double>(d.alkalinity), static_cast<double>(d.hydroxide));

    // Points 10.5 to 13.5: those from 12.5 on are refused (at pH 13.5 the caustic soda would still
    // be 105,000 mg/L, within what a litre of water takes).
    ProfileRanges.Ph = {10.5f, 13.5f, 12.0f};
    ComputedFlags.phProfile = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string said =
        std::string("The pH of 3 point(s) of the pH profile cannot be reached (the first: pH "
                    "12.50 at 60.00 degrees): ") +
        reason +
        ". Nothing is fed there, and no water can be at the point's pH without a feed either: its "
        "values read N/A. The first of those: pH 12.50 at 60.00 degrees, where the water at pH "
        "12.50 without a feed would have an M alkalinity of ";
    const std::string& box = TestingMessageBoxesShown()[0].text;
    ASSERT_EQ(box.rfind(said, 0), 0u) << box;
    // As the form reads the hot water typed at pH 12.5 (its ions as typed).
    float typed[IonSlot::Count];
    FillMajorIons(typed, kHotWater);
    typed[IonSlot::Ph] = 12.5f;
    const float m = ReadTypedWater(typed).mAlkalinityCaCO3;
    EXPECT_NEAR(std::atof(box.c_str() + said.size()), m, 0.01f * m) << box;
    // Its chloride and sulfate, the sulfate the ion balance added among them.
    const std::string beside = " mg/L as CaCO3 beside ";
    const std::size_t anions = box.find(beside, said.size());
    ASSERT_NE(anions, std::string::npos) << box;
    EXPECT_NEAR(std::atof(box.c_str() + anions + beside.size()), OtherAnionsAsCaCO3(BaseAnalysis),
                1.0)
        << box;
    char cations[160];
    std::snprintf(cations, sizeof cations,
                  " mg/L as CaCO3 of chloride, sulfate and its other anions, more than its cations "
                  "carry (%.0f mg/L as CaCO3): no water is so.",
                  CationsAsCaCO3(typed));
    EXPECT_EQ(box.substr(box.find(" mg/L as CaCO3 of chloride", anions)), cations) << box;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PhProfile.alkaliFeed[i] > 0.0f, i < 4);
        EXPECT_EQ(PhProfile.waters[i][IonSlot::Ph], 10.5f + 0.5f * static_cast<float>(i));
        EXPECT_EQ(PhProfile.results[i][ResultSlot::HydroxideAlkalinity] == NotComputedResult,
                  i >= 4);
    }

    const MixSource source[1] = {{StoredWaters[WaterSlot::Source].analysis.values,
                                  &StoredWaters[WaterSlot::Source].results, 1.0f,
                                  CarbonateSnapshots[WaterSlot::Source].field}};
    MixRequest request;
    request.dose = true;
    request.target = 12.5f;
    const MixOutcome mixed = MixWaters(source, 1, request);
    EXPECT_EQ(mixed.dose, MixDose::Unreachable);
    EXPECT_EQ(mixed.refused.why, NoWater::AlkalinityBelowHydroxide);
    EXPECT_EQ(mixed.alkaliFeed, 0.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 9.5f);
    EXPECT_EQ(MixOutcomeText(mixed, "the mixed water", 12.5f),
              std::string("The pH target 12.50 cannot be reached for the mixed water: ") + reason +
                  ". Nothing is fed, and the mixed water is shown at its own pH, 9.50.\n");
}

} // namespace
