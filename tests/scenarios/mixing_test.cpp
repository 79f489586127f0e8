// One mixing for the two-water blend, its grids and the multi-source mix: a blend point is the
// multi-mix of its two waters at that ratio (with and without a pH-control dose), a cell of the
// percent-temperature grid is the blend point of its percent at its temperature, the mixed water
// follows an independent mixing calculation, a mix whose pH is not found is said by the
// alkalinity at the pH it is shown at, and the mixing leaves the records a recalculation set up
// as it found them.
#include "scenarios/mixing.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "platform/testing_dialogs.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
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

class Mixing : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        std::memset(&MixModelMemory, 0, sizeof MixModelMemory);
        ResetMixSources();
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 0;  // sulfate
        UnitSettings.balancing.cationBalanceIon = 0; // sodium
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        SystemSpec.ResidenceTime = 0;
        MixDisplayResults = MixPrintResults = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }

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

// The pH of the cooling water blended with the soft water at the blend's seven points, against
// an independent mixing calculation (PHREEQC 3 with wateq4f.dat, MIX of the two waters as the
// program balances them: alkalinity and carbon conserved, temperature averaged); the multi-mix of
// the two at 50/50 is the same water.
TEST_F(Mixing, TheMixedWatersPhFollowsAnIndependentMixingCalculation) {
    Enter(kPairs[0]);
    BlendSettings.LowPercent = 0;
    BlendSettings.HighPercent = 100;
    ComputedFlags.blendTable = 0;
    ASSERT_EQ(CalcBlend(nullptr), 0);
    const float reference[7] = {7.600f, 8.005f, 8.242f, 8.323f, 8.339f, 8.326f, 8.300f};
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(BlendProfile.waters[k][IonSlot::Ph], reference[k], 0.03f)
            << BlendPointPercents[k] << " % water one";
    EXPECT_NEAR(MixAt(50).ph, 8.323f, 0.03f);
    // Carbon and alkalinity are kept: the mixed water carries its waters' at their weights.
    const ResultVector& one = StoredWaters[WaterSlot::WaterOne].results;
    const ResultVector& two = StoredWaters[WaterSlot::WaterTwo].results;
    for (int slot : {ResultSlot::Dic, ResultSlot::MAlkalinity})
        EXPECT_NEAR(MixResult.results[slot], 0.5f * (one[slot] + two[slot]), 2e-3f * one[slot])
            << "result " << slot;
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
                {StoredWaters[1].analysis.values, &StoredWaters[1].results, percent / 100},
                {StoredWaters[2].analysis.values, &StoredWaters[2].results, (100 - percent) / 100}};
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

// A lime-softened water at pH 12.75 mixed alone (100 % of it, 0 % of the well water): no pH from
// 1 to 13 holds the waters' alkalinity, and the mix is shown at the pH nearest found.
const Pair kSoftenedAndWell = {"lime-softened water and well water",
                               {80, 20, 40, 0, 250, 120, 50, 15, 12.75f, 77},
                               {30, 20, 40, 0, 250, 120, 60, 15, 8.4f, 59}};

// The search's failure is said by the alkalinity it could not hold, at the pH the mixed water is
// shown at.
TEST_F(Mixing, AMixWhosePhIsNotFoundSaysSoByTheAlkalinity) {
    Enter(kSoftenedAndWell);
    TestingAnswerMessageBoxes({IDOK});
    const Point mix = MixAt(100);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string text = TestingMessageBoxesShown()[0].text;
    char expected[300];
    std::snprintf(expected, sizeof expected,
                  "The pH of the mixed water could not be found: no pH from 1 to 13 holds the "
                  "alkalinity of the waters mixed. It is shown at pH %.2f, the nearest found.\n",
                  static_cast<double>(mix.ph));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
}

// Fed to a target from the pH nearest found, the mixed water is shown at the target: the box names
// the pH the mixed water's page shows.
TEST_F(Mixing, AFedMixWhosePhIsNotFoundNamesThePhItIsShownAt) {
    Enter(kSoftenedAndWell);
    PhControlMode = 3;
    TargetSettings.PhTarget = 12.5f;
    TestingAnswerMessageBoxes({IDOK});
    const Point mix = MixAt(100);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string text = TestingMessageBoxesShown()[0].text;
    const std::string head = "The pH of the mixed water could not be found: no pH from 1 to 13 "
                             "holds the alkalinity of the waters mixed. It is dosed from pH ";
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    char shown[120];
    std::snprintf(shown, sizeof shown,
                  ", the nearest found, and shown at pH %.2f, the pH target.\n",
                  static_cast<double>(mix.ph));
    ASSERT_GT(text.size(), std::strlen(shown));
    EXPECT_EQ(text.substr(text.size() - std::strlen(shown)), shown) << text;
    EXPECT_EQ(mix.ph, 12.5f);
    EXPECT_GT(mix.acidFeed + mix.alkaliFeed, 0.0f);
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

} // namespace
