// One mixing for the two-water blend, its grids and the multi-source mix: a blend point is the
// multi-mix of its two waters at that ratio (with and without a pH-control dose), a cell of the
// percent-temperature grid is the blend point of its percent at its temperature, the mixed water
// follows an independent mixing calculation, a mix whose pH is not found is said by the
// alkalinity at the pH it is shown at, and the mixing leaves the records a recalculation set up
// as it found them.
#include "scenarios/mixing.h"

#include "mixing_fixture.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "platform/testing_dialogs.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "engine/ph_prediction.h"
#include "engine/units.h"
#include "state/target_feeds.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Analysis {
    float ca, mg, na, k, cl, so4, alkalinity, silica, ph, temperature; // mg/L, as CaCO3, F
};

void Fill(float* v, const Analysis& a) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Calcium] = a.ca;
    v[IonSlot::Magnesium] = a.mg;
    v[IonSlot::Sodium] = a.na;
    v[IonSlot::Potassium] = a.k;
    v[IonSlot::Chloride] = a.cl;
    v[IonSlot::Sulfate] = a.so4;
    v[IonSlot::MAlkalinity] = v[IonSlot::TotalAlkalinity] = a.alkalinity;
    v[IonSlot::Silica] = a.silica;
    v[IonSlot::Ph] = a.ph;
    v[IonSlot::Temperature] = a.temperature;
}

// Pairs of waters from 40 to 130 F, pH 6.5 to 9.0, alkalinity 20 to 400 mg/L as CaCO3, soft to
// hard. The first is a warm cooling water into a cold soft one.
struct Pair {
    const char* name;
    Analysis one, two;
};
const Pair kPairs[] = {
    {"cooling water and soft water",
     {96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 8.3f, 95},
     {10, 2, 40, 0, 20, 15, 60, 8, 7.6f, 60}},
    {"hot hard alkaline and cold very soft acid",
     {300, 80, 150, 10, 300, 600, 400, 50, 9.0f, 130},
     {8, 2, 10, 1, 12, 10, 20, 5, 6.5f, 40}},
    {"cold well water and hot gypsum water",
     {60, 15, 30, 3, 35, 40, 150, 20, 7.0f, 50},
     {150, 40, 120, 6, 150, 300, 120, 30, 8.6f, 110}},
    {"two waters near 70 F",
     {20, 5, 45, 2, 30, 25, 90, 15, 8.0f, 75},
     {110, 25, 60, 5, 90, 160, 220, 25, 7.3f, 68}},
};

class Mixing : public MixingFixture {
protected:
    // The pair as water one and water two, and as the first two multi-mix sources.
    static void Enter(const Pair& p) {
        float a[IonSlot::Count], b[IonSlot::Count];
        Fill(a, p.one);
        Fill(b, p.two);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, a);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, b);
        RecalcStoredWater(nullptr, WaterSlot::WaterOne);
        RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
        for (int s = 0; s < 2; ++s) {
            CopyAnalysisValues(MixSourceStore.waters[s].values, s == 0 ? a : b);
            MixSourceStore.present[s] = 1;
            MixSourceStore.lastSourceIndex = s;
            MixSourceIndex = s;
            ActivateMixSource();
        }
    }
    // The blend's point at `percent` of water one: its water, results and feeds.
    struct Point {
        float ph, acidFeed, alkaliFeed;
        ResultVector results;
    };
    static Point BlendAt(float percent) {
        BlendSettings.LowPercent = BlendSettings.HighPercent = percent;
        ComputedFlags.blendTable = 0;
        EXPECT_EQ(CalcBlend(nullptr), 0);
        return {BlendProfile.waters[3][IonSlot::Ph], BlendProfile.acidFeed[3],
                BlendProfile.alkaliFeed[3], BlendProfile.results[3]};
    }
    static Point MixAt(float percent) {
        MixSourceStore.weightPercent[0] = percent;
        MixSourceStore.weightPercent[1] = 100 - percent;
        MixResultPresent = 0;
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        return {MixResult.water.values[IonSlot::Ph], MixResult.acidFeed, MixResult.alkaliFeed,
                MixResult.results};
    }
};

// A blend point and the multi-mix of the same two waters at the same ratio are one water: the
// same pH, alkalinity, carbon, saturation, indices and, under pH control, the same feed.
TEST_F(Mixing, ABlendPointIsTheMultiMixOfItsTwoWaters) {
    // Each water dosed by its own pH-alkalinity relation, which reaches any target.
    PhPredictionMethod = 3;
    for (const Pair& p : kPairs) {
        Enter(p);
        for (const bool control : {false, true}) {
            BlendSettings.PhControlMode = PhControlMode = control ? 3 : 0;
            BlendSettings.PhTarget = TargetSettings.PhTarget = 7.5f;
            for (const float percent : {20.0f, 50.0f, 80.0f}) {
                SCOPED_TRACE(testing::Message() << p.name << " at " << percent << " % water one"
                                                << (control ? ", dosed to pH 7.5" : ""));
                const Point blend = BlendAt(percent);
                const Point mix = MixAt(percent);
                EXPECT_NEAR(blend.ph, mix.ph, 0.01f);
                EXPECT_NEAR(blend.acidFeed, mix.acidFeed, 0.005f);
                EXPECT_NEAR(blend.alkaliFeed, mix.alkaliFeed, 0.005f);
                if (control) {
                    EXPECT_GT(blend.acidFeed + blend.alkaliFeed, 0.1f);
                }
                // To the places the pages show them.
                const struct {
                    int slot;
                    float near;
                } shown[] = {{ResultSlot::MAlkalinity, 0.005f},
                             {ResultSlot::Dic, 0.005f},
                             {ResultSlot::CalciteSat, 0.0005f},
                             {ResultSlot::Langelier, 0.0005f},
                             {ResultSlot::Ccpp, 0.005f}};
                for (const auto& s : shown)
                    EXPECT_NEAR(blend.results[s.slot], mix.results[s.slot], s.near)
                        << "result " << s.slot;
            }
        }
    }
}

// The pH of two pairs blended at the blend's seven points, against an independent mixing
// calculation (PHREEQC 3 with wateq4f.dat, MIX of the two waters as the program balances them:
// alkalinity and carbon conserved, temperature averaged); the multi-mix of each pair at 50/50 is
// the blend's 50 % point. The first is the cooling water with a soft water; the second a CO2-rich
// soft groundwater at pH 6.5, whose carbon is mostly carbonic acid, with a softened water.
TEST_F(Mixing, TheMixedWatersPhFollowsAnIndependentMixingCalculation) {
    struct Row {
        Pair pair;
        float reference[7]; // pH at 0, 16.67, ... 100 % water one
        float near;
    };
    const Row rows[] = {
        {kPairs[0], {7.600f, 8.005f, 8.242f, 8.323f, 8.339f, 8.326f, 8.300f}, 0.02f},
        {{"CO2-rich soft groundwater and softened water",
          {20, 5, 10, 2, 20.7f, 15, 50, 0, 6.5f, 68},
          {10, 2, 60, 2, 32, 30, 90, 0, 8.8f, 68}},
         {8.800f, 7.726f, 7.245f, 6.986f, 6.798f, 6.641f, 6.500f},
         0.02f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pair.name);
        Enter(row.pair);
        BlendSettings.LowPercent = 0;
        BlendSettings.HighPercent = 100;
        ComputedFlags.blendTable = 0;
        ASSERT_EQ(CalcBlend(nullptr), 0);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(BlendProfile.waters[k][IonSlot::Ph], row.reference[k], row.near)
                << BlendPointPercents[k] << " % water one";
        const float blendHalf = BlendProfile.waters[3][IonSlot::Ph];
        const ResultVector blendHalfResults = BlendProfile.results[3];
        const Point mix = MixAt(50);
        EXPECT_NEAR(mix.ph, blendHalf, 0.005f);
        for (int slot : {ResultSlot::Dic, ResultSlot::CarbonicAcid, ResultSlot::MAlkalinity})
            EXPECT_NEAR(mix.results[slot], blendHalfResults[slot], 0.005f) << "result " << slot;
        // Carbon and alkalinity are kept: the mixed water carries its waters' at their weights.
        const ResultVector& one = StoredWaters[WaterSlot::WaterOne].results;
        const ResultVector& two = StoredWaters[WaterSlot::WaterTwo].results;
        for (int slot : {ResultSlot::Dic, ResultSlot::MAlkalinity})
            EXPECT_NEAR(MixResult.results[slot], 0.5f * (one[slot] + two[slot]), 2e-3f * one[slot])
                << "result " << slot;
    }
}

// A cell of the percent-temperature grid is the blend point of its percent brought to its
// temperature.
TEST_F(Mixing, APercentTemperatureCellIsTheBlendPointOfItsPercentAtItsTemperature) {
    Enter(kPairs[2]);
    BlendRanges.PercentWaterOne = {10.0f, 70.0f, 30.0f};
    BlendRanges.Temperature = {40.0f, 130.0f, 77.0f};
    GraphChoice = {0, 1, {10, 0, 0, 0}};
    ComputedFlags.blendGrid[1] = 0;
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
    for (int i : {0, 3, 6}) {
        for (int j : {0, 2, 6}) {
            const float percent = 10.0f + 10.0f * i;
            const float temperature = 40.0f + 15.0f * j;
            SCOPED_TRACE(testing::Message() << percent << " %, " << temperature << " F");
            const MixSource sources[2] = {
                {StoredWaters[1].analysis.values, &StoredWaters[1].results, percent / 100,
                 CarbonateSnapshots[1].field},
                {StoredWaters[2].analysis.values, &StoredWaters[2].results, (100 - percent) / 100,
                 CarbonateSnapshots[2].field}};
            MixRequest request;
            request.atTemperature = true;
            request.temperature = temperature;
            const MixOutcome point = MixWaters(sources, 2, request);
            const ResultVector results = EngineResults;
            const int cell = i * 7 + j;
            EXPECT_EQ(GridCellWaters[cell].values[IonSlot::Ph], point.ownPh);
            EXPECT_EQ(GridCellWaters[cell].values[IonSlot::Temperature], temperature);
            for (int slot : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Ccpp,
                             ResultSlot::Dic, ResultSlot::MAlkalinity})
                EXPECT_EQ(BlendGridResults[1][cell][slot], results[slot]) << "result " << slot;
        }
    }
}

// Mixes of two waters the program shows are found from pH 1.5 to 13.5, through the multi-mix and
// the blend, their pH within 0.1 of an independent mixing calculation, holding their waters' carbon
// and saying nothing. The references: PHREEQC 3's MIX of the two waters as the program shows them
// (wateq4f.dat; alkalinity and carbon conserved, temperature averaged) for the first two pairs, and
// for the others a speciation of our own (Davies activities, the carbonate, sulfate, silicate and
// water equilibria and the major ion pairs with the constants of phreeqc.dat), which gives
// PHREEQC's MIX of the first two pairs to 0.01. The first is a water typed at pH 13.5, which the
// input form balances to an M alkalinity of 24,323 mg/L as CaCO3, all of it hydroxide, with the
// same analysis at pH 7.8: the typed alkalinity of a caustic water carries its carbon in its last
// digits (and the search went to pH 13 only), so that no pH was found and the mix read N/A. The
// second is nine parts of a pH 2 water to one of the cooling water: at pH 2.06 its carbon is the
// remainder of its mineral acidity beside its hydrogen ions, a hundred-thousandth of it, which
// moved from none to 50 mg/L as C with one step of the float pH. Both now hold their carbon as
// carbonate species.
TEST_F(Mixing, AMixOfTwoRealWatersIsFound) {
    const Analysis caustic = {40, 10, 100, 0, 100, 50, 150, 10, 13.5f, 77};
    const Analysis neutral = {40, 10, 100, 0, 100, 50, 150, 10, 7.8f, 77};
    const Analysis acid = {80, 20, 60, 5, 120, 100, 0, 10, 2.0f, 77};
    const Analysis cooling = {96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 8.3f, 95};
    const Analysis strongAcid = {80, 20, 60, 5, 120, 100, 0, 10, 1.5f, 77};
    const Analysis soft = {10, 2, 40, 0, 20, 15, 60, 8, 7.6f, 60};
    const Analysis softened = {40, 2, 50, 4, 60, 80, 120, 10, 11.5f, 77};
    const Analysis hard = {240, 80, 60, 5, 250, 400, 300, 20, 7.6f, 68};
    const Analysis limed = {40, 10, 100, 0, 100, 50, 150, 10, 12.5f, 77};
    struct Row {
        const char* name;
        Analysis one, two;
        float percent; // of water one
        float ph;      // the reference
        float dic;     // PHREEQC's D.I.C., mg/L as C; 0 where only its pH is written
    };
    const Row rows[] = {
        {"the pH 13.5 water with itself at pH 7.8", caustic, neutral, 33.33f, 13.07f, 0},
        {"the pH 13.5 water with itself at pH 7.8", caustic, neutral, 50, 13.23f, 0},
        {"the pH 13.5 water with itself at pH 7.8", caustic, neutral, 83.33f, 13.43f, 0},
        {"the pH 2 water with the cooling water", acid, cooling, 90, 2.061f, 5.74f},
        {"the pH 1.5 water with a soft water", strongAcid, soft, 50, 1.756f, 0},
        {"the pH 1.5 water with a soft water", strongAcid, soft, 90, 1.538f, 0},
        {"a softened water with a hard water", softened, hard, 50, 9.755f, 0},
        {"a softened water with a hard water", softened, hard, 80, 11.132f, 0},
        {"caustic waters at pH 13.4 and 13.6",
         {10, 2, 300, 0, 100, 50, 0, 5, 13.4f, 77},
         {10, 2, 300, 0, 100, 50, 0, 5, 13.6f, 77},
         50,
         13.512f,
         0},
        {"a pH 12.5 water with the cooling water", limed, cooling, 50, 11.978f, 0},
        {"a pH 12.5 water with the cooling water", limed, cooling, 90, 12.416f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " at " << row.percent << " %");
        Enter({row.name, row.one, row.two});
        const ResultVector& one = StoredWaters[WaterSlot::WaterOne].results;
        const ResultVector& two = StoredWaters[WaterSlot::WaterTwo].results;
        const float x = row.percent / 100;
        const float dic = x * one[ResultSlot::Dic] + (1 - x) * two[ResultSlot::Dic];
        const std::size_t boxes = TestingMessageBoxesShown().size();
        const Point mix = MixAt(row.percent);
        const Point blend = BlendAt(row.percent);
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes);
        for (const Point& p : {mix, blend}) {
            EXPECT_NEAR(p.ph, row.ph, 0.1f);
            EXPECT_NEAR(p.results[ResultSlot::Dic], dic, 0.005f * dic + 1e-4f);
            if (row.dic > 0) {
                EXPECT_NEAR(p.results[ResultSlot::Dic], row.dic, 0.01f * row.dic);
            }
        }
        EXPECT_NEAR(mix.ph, blend.ph, 0.005f);
    }
}

// Waters at pH 0.5 and 0.6 mixed half and half: no pH from 1 to 14 holds their alkalinity (their
// mix lies near pH 0.55). The mixed water is none: every value reads N/A, its pH included, and
// under a pH control nothing is fed; the box says why.
const Pair kStrongAcids = {"two strong acids",
                           {80, 20, 60, 5, 120, 100, 0, 10, 0.5f, 77},
                           {80, 20, 60, 5, 120, 100, 0, 10, 0.6f, 77}};

TEST_F(Mixing, AMixWhosePhIsNotFoundReadsNotAvailableAndSaysWhy) {
    Enter(kStrongAcids);
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control ? "dosed to pH 7.5" : "no pH control");
        PhControlMode = control ? 3 : 0;
        TargetSettings.PhTarget = 7.5f;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        const Point mix = MixAt(50);
        EXPECT_EQ(mix.ph, NotComputedResult);
        EXPECT_EQ(mix.acidFeed, 0.0f);
        EXPECT_EQ(mix.alkaliFeed, 0.0f);
        for (int slot : {ResultSlot::Dic, ResultSlot::MAlkalinity, ResultSlot::Langelier})
            EXPECT_EQ(mix.results[slot], NotComputedResult) << "result " << slot;
        EXPECT_EQ(MixResult.water.values[IonSlot::Sulfate],
                  0.5f * (StoredWaters[WaterSlot::WaterOne].analysis.values[IonSlot::Sulfate] +
                          StoredWaters[WaterSlot::WaterTwo].analysis.values[IonSlot::Sulfate]));
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  std::string("The pH of the mixed water could not be found: no pH from 1 to 14 "
                              "holds the alkalinity of the waters mixed. Its values read N/A, its "
                              "pH included") +
                      (control ? ", and nothing is fed" : "") + ".\n");
    }
}

// A brine that leaves its litre no water once balanced (the sulfate its balance adds) is none, its
// results hold no value: mixed half and half with a cooling water it brings no alkalinity or carbon
// to mix (the search once typed the mark of a value not computed as an alkalinity, and said that
// the water mixed did not settle). The mixed water is none, its pH included, and nothing is fed.
// The 656 g/L brine, whose speciation does not settle, at 97 % with the cooling water: the water
// mixed does not settle where the search for its pH ended, and the box says so.
TEST_F(Mixing, AMixWithAWaterThatIsNoneOrDoesNotSettleSaysWhy) {
    const Pair brineAndCooling = {"a brine and a cooling water",
                                  {1000, 0, 300000, 0, 462000, 2000, 100, 0, 7.0f, 77},
                                  {96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 8.3f, 95}};
    Enter(brineAndCooling);
    ASSERT_EQ(StoredWaters[WaterSlot::WaterOne].results[ResultSlot::MAlkalinity],
              NotComputedResult);
    PhControlMode = 3;
    TargetSettings.PhTarget = 7.5f;
    TestingAnswerMessageBoxes({IDOK});
    const Point mix = MixAt(50);
    EXPECT_EQ(mix.ph, NotComputedResult);
    EXPECT_EQ(mix.acidFeed, 0.0f);
    EXPECT_EQ(mix.alkaliFeed, 0.0f);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "The pH of the mixed water could not be found: a water mixed into it is no water "
              "(its values read N/A), and brings no alkalinity or carbon to mix. Its values read "
              "N/A, its pH included, and nothing is fed.\n");

    const Pair unsettledAndCooling = {"the 656 g/L brine and a cooling water",
                                      {1000, 0, 270000, 0, 385000, 2000, 100, 0, 7.0f, 77},
                                      brineAndCooling.two};
    Enter(unsettledAndCooling);
    PhControlMode = 0;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    const Point unsettled = MixAt(97);
    EXPECT_EQ(unsettled.ph, NotComputedResult);
    EXPECT_EQ(unsettled.results[ResultSlot::Dic], NotComputedResult);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& text = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(text.rfind("The pH of the mixed water could not be found: the speciation of the "
                         "water mixed does not settle at pH ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(", where the search for it ended (it ends at its iteration limit, and run "
                        "on past it does not settle either). Its values read N/A, its pH "
                        "included.\n"),
              std::string::npos)
        << text;
}

// Where the pH search closes but the water at that pH carries the waters' carbon only roughly,
// its alkalinity is set again to carry it there; a run of that search that leaves its litre no
// water gives it nothing to go on from. Five parts of the pH 2 acid water to one of the cooling
// water: a search that went on from such runs typed a mineral acidity of 78,000 mg/L as CaCO3 and
// showed the mix without its carbon (a D.I.C. of 1e-6 mg/L). The water the pH search closed on
// carries the waters' D.I.C. at their weights.
TEST_F(Mixing, AMixKeepsItsCarbonWhereTheSearchForItMeetsNoWater) {
    const Pair acidAndCooling = {"acid water and cooling water",
                                 {80, 20, 60, 5, 120, 100, 0, 10, 2.0f, 77},
                                 {96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 8.3f, 95}};
    Enter(acidAndCooling);
    const float acid = 500.0f / 6.0f;
    const double dic =
        acid / 100 * StoredWaters[WaterSlot::WaterOne].results[ResultSlot::Dic] +
        (100 - acid) / 100 * StoredWaters[WaterSlot::WaterTwo].results[ResultSlot::Dic];
    ASSERT_GT(dic, 9.0);
    const Point mix = MixAt(acid);
    EXPECT_NEAR(mix.ph, 2.109f, 0.001f);
    EXPECT_NEAR(mix.results[ResultSlot::Dic], dic, 0.01 * dic);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// Every way the pH search ends without a pH is said by what the water mixed is where it ended (a
// water that no pH of the range holds, one that does not settle, one that finds no water in its
// litre) or by a water mixed that is none, and nothing is fed from it; a search that met its
// tolerance or settled as near as a typed value comes says nothing.
TEST(MixOutcomeText, SaysEverySearchEndWithoutAPh) {
    const std::string head = "The pH of the mixed water could not be found: ";
    const std::string tail = " Its values read N/A, its pH included, and nothing is fed.\n";
    const std::string notFound = head +
                                 "no pH from 1 to 14 holds the alkalinity of the waters "
                                 "mixed." +
                                 tail;
    RefusedFeed noWater;
    noWater.beyondAnyWater = true;
    noWater.why = NoWater::DissolvedBeyond;
    noWater.ph = 7.28f;
    const struct {
        SearchEnd end;
        SearchEnd run;
        int noneSource;
        std::string said;
    } cases[] = {
        {SearchEnd::Converged, SearchEnd::Converged, -1, ""},
        {SearchEnd::Settled, SearchEnd::Converged, -1, ""},
        {SearchEnd::NoRoot, SearchEnd::Converged, -1, notFound},
        {SearchEnd::StepLimit, SearchEnd::Converged, -1, notFound},
        {SearchEnd::NotANumber, SearchEnd::StepLimit, -1,
         head +
             "the speciation of the water mixed does not settle at pH 13.00, where the search "
             "for it ended (it ends at its iteration limit, and run on past it does not settle "
             "either)." +
             tail},
        {SearchEnd::NotANumber, SearchEnd::NoRoot, -1,
         head + RefusedFeedReason(noWater) + "." + tail},
        {SearchEnd::NotSearched, SearchEnd::Converged, 1,
         head +
             "a water mixed into it is no water (its values read N/A), and brings no "
             "alkalinity or carbon to mix." +
             tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.end) << ", run " << static_cast<int>(c.run));
        MixOutcome outcome{};
        outcome.phEnd = c.end;
        outcome.unfoundRun = c.run;
        outcome.noneSource = c.noneSource;
        outcome.ownPh = 13.0f;
        outcome.dose = !c.said.empty() ? MixDose::NotFound : MixDose::None;
        if (c.run == SearchEnd::NoRoot)
            outcome.none = noWater;
        EXPECT_EQ(MixOutcomeText(outcome, "the mixed water", 12.5f), c.said);
    }
}

// The records a recalculation sets up for the drivers, as bytes.
std::vector<unsigned char> RecalculationRecords() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const void* data, std::size_t size) {
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size);
    };
    add(&UnitSettings, sizeof UnitSettings);
    add(BaseAnalysis, sizeof BaseAnalysis);
    add(BaseWaterCopy, sizeof BaseWaterCopy);
    add(&LastCarbonate, sizeof LastCarbonate);
    add(ConstantsBlock, sizeof ConstantsBlock);
    add(&BlendCarbonateState, sizeof BlendCarbonateState);
    for (const float* v : {&SavedBicarbonate, &SavedCarbonate, &SavedCarbonicAcid, &CarbonicAcidMgL,
                           &LastCarbonicAcid, &PhAlkRelation[0]})
        add(v, sizeof *v);
    return bytes;
}

// The mixing, dosed or not, gives back the records a recalculation left: a recalculation after a
// blend or a mix gives what it gives after a recalculation without one, to the bit.
TEST_F(Mixing, LeavesTheRecordsARecalculationSetUpAsItFoundThem) {
    Enter(kPairs[0]);
    float source[IonSlot::Count];
    Fill(source, {80, 15, 40, 0, 60, 80, 150, 10, 7.8f, 77});
    CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, source);
    PhPredictionMethod = 3;
    PhAlkRelation[0] = 7.8f - 1.43f * std::log10(150.0f);
    PhAlkRelation[3] = 1.43f;
    BlendSettings.PhControlMode = PhControlMode = 3;
    BlendSettings.PhTarget = TargetSettings.PhTarget = 7.5f;
    UnitSettings.carbonConservationMode = 1; // the user's, as New sets it
    // A recalculation right after another: what the source water's gives by itself.
    RecalcStoredWater(nullptr, WaterSlot::Source);
    RecalcStoredWater(nullptr, WaterSlot::Source);
    const ResultVector alone = StoredWaters[WaterSlot::Source].results;
    for (const bool blend : {true, false}) {
        SCOPED_TRACE(blend ? "blend" : "multi-mix");
        RecalcStoredWater(nullptr, WaterSlot::Source);
        const std::vector<unsigned char> before = RecalculationRecords();
        // The blend and the mix leave the working analysis holding the mixed water for the
        // pages; the records the recalculation set up stay.
        const Point point = blend ? BlendAt(50) : MixAt(50);
        EXPECT_GT(point.acidFeed + point.alkaliFeed, 0.0f);
        EXPECT_TRUE(RecalculationRecords() == before);
        RecalcStoredWater(nullptr, WaterSlot::Source);
        EXPECT_EQ(std::memcmp(&StoredWaters[WaterSlot::Source].results, &alone, sizeof alone), 0);
    }
}

// A water with mineral acidity (pH 2, no alkalinity) mixed with the cooling water at any share:
// the mixed water's pH is found, against an independent mixing calculation (PHREEQC 3 with
// wateq4f.dat, MIX of the two waters as the recalculation balances them, temperature averaged),
// and a pH control doses it from that pH. The acid water's acidity lies in its hydrogen ions and
// its bisulfate: the sulfate the recalculation gives it to balance its hydrogen ions makes half
// of it bisulfate, which the mixing counts in the alkalinity it keeps.
TEST_F(Mixing, AMixWithAnAcidWaterFindsItsPhAtAnyShare) {
    const Pair acidAndCooling = {"acid water and cooling water",
                                 {80, 20, 60, 5, 120, 100, 0, 10, 2.0f, 77},
                                 {96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 8.3f, 95}};
    Enter(acidAndCooling);
    // The recalculation balanced the acid water with sulfate and the cooling water with sodium
    // (the acid water twice: at pH 2 a part of the sulfate added is bisulfate, which carries
    // one charge, so that the first amount left its cations 18 % above its anions).
    ASSERT_NEAR(StoredWaters[WaterSlot::WaterOne].analysis.values[IonSlot::Sulfate], 918.87f, 0.1f);
    ASSERT_NEAR(StoredWaters[WaterSlot::WaterTwo].analysis.values[IonSlot::Sodium], 255.08f, 0.01f);
    struct Share {
        float percent;   // of the acid water
        float reference; // pH of the mix
    };
    const Share shares[] = {{10, 6.639f}, {30, 3.260f}, {50, 2.485f}};
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    for (const Share& share : shares) {
        SCOPED_TRACE(testing::Message() << share.percent << " % acid water");
        PhControlMode = 0;
        PhPredictionMethod = 0;
        const std::size_t boxes = TestingMessageBoxesShown().size();
        const Point own = MixAt(share.percent);
        EXPECT_NEAR(own.ph, share.reference, 0.1f);
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes); // found: nothing to say
        // The mixed water holds the alkalinity of its waters, the acid water's mineral acidity
        // taking its share away: beyond a tenth of the acid water it holds none.
        const float held = MixResult.water.values[IonSlot::MAlkalinity];
        EXPECT_NEAR(held, own.results[ResultSlot::MAlkalinity], 0.005f * std::fabs(held) + 0.05f);
        EXPECT_EQ(held > 0, share.percent == 10);
        // Dosed by the pH control to 7.5, with a feed of the size of the waters' acidity: by
        // the default curve, which predicts the pH from the alkalinity, and by the mixed water's
        // relation translated from the pH it has, which an alkali raises to the target. A mixed
        // water that holds no alkalinity has no relation to translate: that is said, as the input
        // form says it of such a water.
        for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}}) {
            SCOPED_TRACE(method == 0 ? "default curve" : "translated relation");
            PhPredictionMethod = method;
            PhControlMode = 3;
            TargetSettings.PhTarget = 7.5f;
            const bool untranslated = method == 3 && held <= 0;
            if (untranslated)
                TestingAnswerMessageBoxes({IDOK});
            const std::size_t before = TestingMessageBoxesShown().size();
            const Point dosed = MixAt(share.percent);
            EXPECT_EQ(dosed.ph, 7.5f);
            EXPECT_GT(dosed.acidFeed + dosed.alkaliFeed, 1.0f);
            if (method == 3) {
                EXPECT_EQ(dosed.acidFeed, 0.0f);
            }
            if (untranslated) {
                ASSERT_EQ(TestingMessageBoxesShown().size(), before + 1);
                EXPECT_EQ(TestingMessageBoxesShown().back().text.rfind(
                              "The pH-alkalinity relation of the mixed water cannot be "
                              "translated from its pH: it holds no alkalinity",
                              0),
                          0u);
            } else {
                EXPECT_LT(dosed.acidFeed + dosed.alkaliFeed, 1000.0f);
                EXPECT_EQ(TestingMessageBoxesShown().size(), before);
            }
        }
        PhPredictionMethod = 0;
    }
    // The blend of the two, dosed the same way: feeds of the size of the waters' acidity.
    BlendSettings.PhControlMode = PhControlMode = 3;
    BlendSettings.PhTarget = 7.5f;
    BlendSettings.LowPercent = 0;
    BlendSettings.HighPercent = 100;
    ComputedFlags.blendTable = 0;
    ASSERT_EQ(CalcBlend(nullptr), 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_LT(BlendProfile.alkaliFeed[k] + BlendProfile.acidFeed[k], 1000.0f)
            << BlendPointPercents[k] << " % acid water";
    }
}

// Waters without carbon mix by their hydrogen and hydroxide ions: a pH 5.0 water at 20 % with a
// pH 9.0 water at 80 % is pH 8.78 at 25 C; at 60 C the ion product of water at 60 C sets it
// (8.89; an independent mixing calculation gives 8.778 and 8.891).
TEST_F(Mixing, WatersWithoutCarbonMixByTheIonProductOfTheirTemperature) {
    struct Case {
        float fahrenheit;
        float reference;
    };
    for (const Case& c : {Case{77, 8.778f}, Case{140, 8.891f}}) {
        SCOPED_TRACE(testing::Message() << c.fahrenheit << " F");
        const Pair pair = {"without carbon",
                           {0, 0, 10, 0, 15.42f, 0, 0, 0, 5.0f, c.fahrenheit},
                           {0, 0, 10, 0, 15.42f, 0, 0, 0, 9.0f, c.fahrenheit}};
        Enter(pair);
        EXPECT_NEAR(MixAt(20).ph, c.reference, 0.01f);
    }
}

// A pH control without the chemical a target needs feeds nothing and says so: a water at pH 4.0
// without alkalinity, mixed alone and dosed to pH 7.5 under acid-only control or with no alkali
// chosen, is shown at its own pH without a feed; so is the same water taken down to pH 3.5 by
// carbon dioxide, which brings no acidity to a water without carbonate.
TEST_F(Mixing, AControlWithoutTheChemicalTheTargetNeedsFeedsNothing) {
    const Analysis acid = {40, 10, 30, 2, 60, 80, 0, 10, 4.0f, 77};
    Enter(Pair{"pH 4 water", acid, acid});
    struct Control {
        const char* name;
        std::int16_t mode;
        int acid, alkali;
        float target;
        const char* text;
    };
    // Its alkalinity, the mineral acidity its page shows at pH 4, would have to rise to that of
    // its water alone at pH 7.5.
    const Control controls[] = {
        {"acid only", 1, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 7.5f,
         "The pH target 7.50 cannot be reached for the mixed water with the selected pH "
         "control: its alkalinity would have to rise from -5.83 to 0.02 mg/L as CaCO3, which "
         "takes an alkali, and the pH control feeds none. Nothing is fed, and the mixed water is "
         "shown at its own pH, 4.00.\n"},
        {"both, no alkali chosen", 3, AcidKind::Sulfuric, AlkaliKind::None, 7.5f,
         "The pH target 7.50 cannot be reached for the mixed water with the selected pH "
         "control: its alkalinity would have to rise from -5.83 to 0.02 mg/L as CaCO3, which "
         "takes an alkali, and the pH control feeds none. Nothing is fed, and the mixed water is "
         "shown at its own pH, 4.00.\n"},
        {"carbon dioxide down", 1, AcidKind::CarbonDioxide, AlkaliKind::None, 3.5f,
         "The pH target 3.50 cannot be reached for the mixed water with the selected pH "
         "control: carbon dioxide does not lower the pH of a water without carbonate. Nothing is "
         "fed, and the mixed water is shown at its own pH, 4.00.\n"},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        PhControlMode = c.mode;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.PhTarget = c.target;
        const std::size_t boxes = TestingMessageBoxesShown().size();
        // Carbon dioxide below pH 6.8 is first warned of: the mix goes on.
        const bool warned = c.acid == AcidKind::CarbonDioxide;
        if (warned)
            TestingAnswerMessageBoxes({IDNO, IDOK});
        else
            TestingAnswerMessageBoxes({IDOK});
        const Point mix = MixAt(100);
        EXPECT_EQ(mix.acidFeed, 0.0f);
        EXPECT_EQ(mix.alkaliFeed, 0.0f);
        EXPECT_NEAR(mix.ph, 4.0f, 1e-4f);
        ASSERT_EQ(TestingMessageBoxesShown().size(), boxes + (warned ? 2 : 1));
        EXPECT_EQ(TestingMessageBoxesShown().back().text, c.text);
    }
}

} // namespace
namespace {

// The values the water form takes of a mixed water shown on its page: every analysis value a
// user types (the run and derived slots are the program's own).
void TypedFromPage(const float* page, float* v) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    for (int slot = 0; slot <= IonSlot::Nitrate; ++slot)
        v[slot] = page[slot];
    for (int slot : {IonSlot::Oxalate, IonSlot::Zinc, IonSlot::Manganese})
        v[slot] = page[slot];
    EnteredTotalAlkalinity(UnitSettings.alkalinityForm, v[IonSlot::MAlkalinity],
                           v[IonSlot::PAlkalinity], &v[IonSlot::TotalAlkalinity]);
}

// The page's water typed into the source water form and recalculated.
ResultVector Retyped(const float* page) {
    float v[IonSlot::Count];
    TypedFromPage(page, v);
    CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, v);
    RecalcStoredWater(nullptr, WaterSlot::Source);
    return StoredWaters[WaterSlot::Source].results;
}

// An acid water at pH 2.5 with a pH 8.2 water of 200 mg/L alkalinity: the mixed water shows the
// alkalinity it holds, the acid water's mineral acidity taking its share away (at 10 % 160.3 mg/L
// in an independent mixing calculation), and its page's water typed back in is that water: the
// same pH, D.I.C. within 1 %.
TEST_F(Mixing, TheMixedWaterShowsTheAlkalinityItHoldsAndTypedBackInIsThatWater) {
    const Pair acidAndAlkaline = {"acid water and alkaline water",
                                  {20, 8, 10, 2, 20, 300, 0, 10, 2.5f, 68},
                                  {60, 15, 40, 4, 40, 50, 200, 15, 8.2f, 68}};
    Enter(acidAndAlkaline);
    for (const float percent : {10.0f, 30.0f, 50.0f}) {
        SCOPED_TRACE(testing::Message() << percent << " % acid water");
        const Point mix = MixAt(percent);
        float page[IonSlot::Count];
        CopyAnalysisValues(page, MixResult.water.values);
        const float m = page[IonSlot::MAlkalinity];
        EXPECT_NEAR(m, mix.results[ResultSlot::MAlkalinity], 0.005f * std::fabs(m) + 0.05f);
        if (percent == 10.0f) {
            EXPECT_NEAR(m, 160.3f, 0.5f);
        }
        const ResultVector typed = Retyped(page);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph], mix.ph);
        EXPECT_NEAR(typed[ResultSlot::Dic], mix.results[ResultSlot::Dic],
                    0.01f * mix.results[ResultSlot::Dic]);
        EXPECT_NEAR(typed[ResultSlot::MAlkalinity], m, 0.005f * std::fabs(m) + 0.05f);
    }
}

// The multi-mix of water one and two at `percent` of water one, without a dose, by the mixing
// itself: its outcome.
MixOutcome MixedAlone(float percent) {
    const MixSource sources[2] = {
        {StoredWaters[WaterSlot::WaterOne].analysis.values,
         &StoredWaters[WaterSlot::WaterOne].results, percent / 100.0f,
         CarbonateSnapshots[WaterSlot::WaterOne].field},
        {StoredWaters[WaterSlot::WaterTwo].analysis.values,
         &StoredWaters[WaterSlot::WaterTwo].results, (100.0f - percent) / 100.0f,
         CarbonateSnapshots[WaterSlot::WaterTwo].field},
    };
    return MixWaters(sources, 2, MixRequest{});
}

// A mix dosed by the pH control is the pH target of its water typed in, feed for feed and value
// for value: an acid water at pH 2 with a caustic water at pH 12.5 (no carbon), and the acid water
// at pH 2.5 with the pH 8.2 water, each dosed to pH 7.5 by 98% sulfuric acid and caustic soda
// under the default curve and under the mixed water's translated relation, keeping the carbon
// and keeping the alkalinity.
TEST_F(Mixing, ADosedMixIsThePhTargetOfItsWaterTypedIn) {
    struct Case {
        Pair pair;
        float percent;
    };
    const Case cases[] = {
        {{"acid water and caustic water",
          {80, 20, 60, 5, 120, 100, 0, 10, 2.0f, 77},
          {80, 20, 60, 5, 120, 100, 500, 10, 12.5f, 77}},
         70},
        {{"acid water and alkaline water",
          {20, 8, 10, 2, 20, 300, 0, 10, 2.5f, 68},
          {60, 15, 40, 4, 40, 50, 200, 15, 8.2f, 68}},
         10},
    };
    for (const Case& c : cases) {
        for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
            for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}}) {
                SCOPED_TRACE(testing::Message()
                             << c.pair.name << ", conservation mode " << mode
                             << (method == 0 ? ", default curve" : ", translated"));
                UnitSettings.carbonConservationMode = mode;
                Enter(c.pair);
                PhPredictionMethod = method;
                PhControlMode = 0;
                const MixOutcome own = MixedAlone(c.percent);
                const float mixedM = EngineResults[ResultSlot::MAlkalinity];
                PhControlMode = 3;
                TargetSettings.PhTarget = 7.5f;
                const Point dosed = MixAt(c.percent);
                EXPECT_EQ(dosed.ph, 7.5f);
                EXPECT_GT(dosed.acidFeed + dosed.alkaliFeed, 1.0f);
                EXPECT_LT(dosed.acidFeed + dosed.alkaliFeed, 1000.0f);

                // The mixed water as typed in: with carbon, the page's water; without, typed with
                // no alkalinity of its own, as the mixing types it (a water's hydroxide typed as M
                // alkalinity would bring it a trace of carbon, which the dosing reads as a
                // carbonate system).
                float typed[IonSlot::Count];
                TypedFromPage(own.typed, typed);
                CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, typed);
                RecalcStoredWater(nullptr, WaterSlot::Source);
                TranslatedPhRelation(PhAlkRelation, typed[IonSlot::Ph],
                                     typed[IonSlot::TotalAlkalinity]);
                ProfileRanges.Temperature.Evaluation = typed[IonSlot::Temperature];
                TargetSettings.TargetPh = 7.5f;
                ComputedFlags.phTarget = 0;
                ASSERT_EQ(CalcAtTargetPh(), 0);
                // Each is fed the alkalinity its page shows taken away (the acid) or added (the
                // caustic soda, 0.7993 mg/L per mg/L as CaCO3). Typed in, the water is balanced by
                // its recalculation, and its M alkalinity, the hydroxide of the pH 11.1 water,
                // stands a few tenths of a percent from the mixed water's.
                const float typedM =
                    StoredWaters[WaterSlot::Source].results[ResultSlot::MAlkalinity];
                constexpr float kCaustic = 0.7992886f;
                EXPECT_NEAR(TargetFeeds.acid[0] - TargetFeeds.alkali[0] / kCaustic,
                            dosed.acidFeed - dosed.alkaliFeed / kCaustic + (typedM - mixedM),
                            1e-3f * (dosed.acidFeed + dosed.alkaliFeed) + 1e-3f);
                EXPECT_EQ(TargetFeeds.acid[0] > 0, dosed.acidFeed > 0);
                EXPECT_EQ(TargetFeeds.alkali[0] > 0, dosed.alkaliFeed > 0);
                // (Not the dissolved solids: typed in, the water is balanced by its recalculation,
                // where the mixed water keeps the balance of its waters.)
                for (int slot : {ResultSlot::MAlkalinity, ResultSlot::Dic, ResultSlot::CalciteSat,
                                 ResultSlot::Langelier})
                    EXPECT_NEAR(PhTargetResult.results[slot], dosed.results[slot],
                                1e-3f * std::fabs(dosed.results[slot]) + 1e-3f)
                        << "result " << slot;
            }
        PhPredictionMethod = 0;
    }
}

} // namespace
namespace {

// An acid water at pH 2.5 blended with a water at pH 9.8 whose alkalinity is typed with a P
// alkalinity (200 and 60 mg/L as CaCO3): the blend's pH against an independent mixing calculation
// (PHREEQC 3 with wateq4f.dat, MIX of the waters as the recalculation balances them).
TEST_F(Mixing, AnAcidWaterBlendedWithAWaterTypedWithPAlkalinity) {
    const Pair pair = {"acid water and a water with P alkalinity",
                       {20, 8, 10, 2, 20, 300, 0, 10, 2.5f, 68},
                       {10, 2, 120, 4, 40, 50, 200, 15, 9.8f, 68}};
    float a[IonSlot::Count], b[IonSlot::Count];
    Fill(a, pair.one);
    Fill(b, pair.two);
    b[IonSlot::PAlkalinity] = 60;
    CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, a);
    CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, b);
    RecalcStoredWater(nullptr, WaterSlot::WaterOne);
    RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
    ASSERT_NEAR(StoredWaters[WaterSlot::WaterOne].analysis.values[IonSlot::Sodium], 27.05f, 0.01f);
    struct Share {
        float percent, ph, alkalinity, dic; // the reference's
    };
    for (const Share& share :
         {Share{10, 9.466f, 160.26f, 32.13f}, Share{30, 6.877f, 80.62f, 24.99f}}) {
        SCOPED_TRACE(share.percent);
        const Point blend = BlendAt(share.percent);
        EXPECT_NEAR(blend.ph, share.ph, 0.05f);
        EXPECT_NEAR(blend.results[ResultSlot::MAlkalinity], share.alkalinity,
                    0.01f * share.alkalinity);
        EXPECT_NEAR(blend.results[ResultSlot::Dic], share.dic, 0.01f * share.dic);
    }
}

// The cells of the percent-temperature grid at 0 and 100 % are one water alone, brought to the
// cell's temperature: it keeps its carbon and alkalinity, its pH follows the temperature, and at
// its own temperature it is the water itself.
TEST_F(Mixing, APercentTemperatureCellOfOneWaterAloneIsItAtTheCellsTemperature) {
    Enter(kPairs[0]); // the cooling water at 95 F, the soft water at 60 F
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    BlendRanges.Temperature = {50.0f, 140.0f, 95.0f};
    GraphChoice = {0, 1, {10, 0, 0, 0}};
    ComputedFlags.blendGrid[1] = 0;
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
    for (const int i : {0, 6}) { // 0 % and 100 % of water one
        const int water = i == 0 ? WaterSlot::WaterTwo : WaterSlot::WaterOne;
        const ResultVector& own = StoredWaters[water].results;
        const float ownTemperature = StoredWaters[water].analysis.values[IonSlot::Temperature];
        for (int j = 0; j < 7; ++j) {
            const float temperature = 50.0f + 15.0f * j;
            SCOPED_TRACE(testing::Message() << i * 100 / 6 << " %, " << temperature << " F");
            const int cell = i * 7 + j;
            const ResultVector& r = BlendGridResults[1][cell];
            EXPECT_EQ(GridCellWaters[cell].values[IonSlot::Temperature], temperature);
            EXPECT_NEAR(r[ResultSlot::Dic], own[ResultSlot::Dic], 0.002f * own[ResultSlot::Dic]);
            EXPECT_NEAR(r[ResultSlot::MAlkalinity], own[ResultSlot::MAlkalinity],
                        0.002f * own[ResultSlot::MAlkalinity]);
            const float ph = GridCellWaters[cell].values[IonSlot::Ph];
            const float ownPh = StoredWaters[water].analysis.values[IonSlot::Ph];
            if (temperature == ownTemperature) {
                EXPECT_NEAR(ph, ownPh, 1e-3f);
                EXPECT_NEAR(r[ResultSlot::CalciteSat], own[ResultSlot::CalciteSat],
                            1e-3f * own[ResultSlot::CalciteSat]);
            } else if (std::fabs(temperature - ownTemperature) >= 15.0f) {
                // Heated, a water's pH falls; cooled, it rises.
                EXPECT_EQ(ph<ownPh, temperature> ownTemperature) << ph << " against " << ownPh;
                EXPECT_GT(std::fabs(ph - ownPh), 0.02f);
            }
        }
    }
}

} // namespace

namespace {

// A caustic water typed with an M alkalinity below its hydroxide (pH 12.4, M 550 as CaCO3, sodium
// 300 and chloride 100 mg/L, 77 F), which the water form takes after its warning, is computed with
// the alkalinity of its hydroxide and no carbonate; mixed half and half with a cooling water of M
// 150 (pH 7.8), by the multi-mix and by the blend, the mixed water holds half of each water's
// alkalinity and half the cooling water's carbon. Its trace of carbon (some 1e-9 mg/L) is no
// carbon: taken for carbon, the caustic water would bring the 550 typed instead and the mix would
// hold 350.
TEST_F(Mixing, ACausticWaterTypedBelowItsHydroxideMixesWithTheAlkalinityItHolds) {
    const Pair pair = {"caustic water and cooling water",
                       {0, 0, 300, 0, 100, 0, 550, 0, 12.4f, 77},
                       {80, 25, 60, 5, 90, 100, 150, 0, 7.8f, 77}};
    Enter(pair);
    const ResultVector& caustic = StoredWaters[WaterSlot::WaterOne].results;
    const ResultVector& cooling = StoredWaters[WaterSlot::WaterTwo].results;
    ASSERT_LT(caustic[ResultSlot::Dic], 1e-6f);
    ASSERT_GT(caustic[ResultSlot::Dic], 0.0f); // a trace, not none
    ASSERT_NEAR(cooling[ResultSlot::MAlkalinity], 150.0f, 0.5f);

    // The caustic water's alkalinity by hand: its hydroxide at pH 12.4 and 25 C (pKw 13.995),
    // a(OH-) = 10^(12.4 - 13.995), with the Davies coefficient at the ionic strength of its sodium
    // (balanced to its chloride and hydroxide), chloride and hydroxide, about 0.032: gamma 0.846,
    // m(OH-) 0.0300 mol/kg, 1503 mg/L as CaCO3.
    const double activity = std::pow(10.0, 12.4 - 13.995);
    const double chloride = 100.0 / 35453.0;
    double hydroxide = activity; // molal, refined with gamma
    for (int i = 0; i < 10; ++i) {
        const double ionicStrength = 0.5 * (chloride + hydroxide + (chloride + hydroxide));
        const double root = std::sqrt(ionicStrength);
        const double gamma = std::pow(10.0, -0.5085 * (root / (1 + root) - 0.3 * ionicStrength));
        hydroxide = activity / gamma;
    }
    const double causticAlkalinity = hydroxide * 50044.5;
    EXPECT_NEAR(caustic[ResultSlot::MAlkalinity], causticAlkalinity, 0.01 * causticAlkalinity);
    const double mixed = 0.5 * causticAlkalinity + 0.5 * 150.0;

    for (const Point& p : {MixAt(50), BlendAt(50)}) {
        EXPECT_NEAR(p.results[ResultSlot::MAlkalinity], mixed, 0.015 * mixed);
        EXPECT_NEAR(p.results[ResultSlot::Dic], 0.5f * cooling[ResultSlot::Dic],
                    0.005f * cooling[ResultSlot::Dic]);
    }
    // The mixed water as the multi-mix shows it: its total alkalinity is the mixed one.
    MixAt(50);
    EXPECT_NEAR(MixResult.water.values[IonSlot::TotalAlkalinity], mixed, 0.015 * mixed);
}

} // namespace
