// ActivateMixSource and CalcMultiMix on real sources: an activation recalculates the source as
// WaterSlot 5 and files its results with it; identical sources mix to that water at any weights,
// three sources at 30/30/30 mix in thirds, weights are taken relative to their sum, a sum of 0 is
// refused, an unchanged second call computes nothing while a new metallurgy or second product
// reruns the full mix, and the engine's saved state is left as found.
#include "scenarios/multi_mix.h"
#include "support/major_ions.h"
#include "support/sample_water.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/mixing.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/profiles.h"
#include "scenarios/target_drivers.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "state/install_hooks.h"
#include "state/program_records.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

void Water(float* v, float ph, float calcium, float chloride, float alkalinity, float temperature) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = alkalinity;
    v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = chloride;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = temperature;
}

int PreviewCalls = 0;
int PrintCalls = 0;

class MultiMix : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        // As though a window showed the mix: a run says its box as it computes.
        MixShownHook = [](MixBoxOf) { return true; };
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        std::memset(&MixModelMemory, 0, sizeof MixModelMemory);
        ResetMixSources();
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        ActiveWaterSlot = WaterSlot::Source;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        SystemSpec.ResidenceTime = 0;
        MixDisplayResults = MixPrintResults = 0;
        MixSourceHooks = {[] { ++PreviewCalls; }, [] { ++PrintCalls; }};
        PreviewCalls = PrintCalls = 0;
    }
    void TearDown() override {
        MixSourceHooks = {};
        TestingResetDialogDriver();
    }

    // Stores and activates source s.
    void Enter(int s, const AnalysisValues& v, float weight) {
        CopyAnalysisValues(MixSourceStore.waters[s].values, v);
        MixSourceStore.weightPercent[s] = weight;
        MixSourceStore.present[s] = 1;
        if (MixSourceStore.lastSourceIndex < s)
            MixSourceStore.lastSourceIndex = s;
        MixSourceIndex = s;
        ActivateMixSource();
    }
};

TEST_F(MultiMix, ActivationRecalculatesTheSourceAsSlotFiveAndLeavesTheActiveSlot) {
    float v[IonSlot::Count];
    Water(v, 7.6f, 90.0f, 200.0f, 140.0f, 30.0f);
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    Enter(3, v, 50.0f);
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::Source);
    // The working and base analysis hold the recalculated source; its results are filed with it.
    for (int slot : {IonSlot::Ph, IonSlot::Calcium, IonSlot::Chloride, IonSlot::Sulfate})
        EXPECT_FLOAT_EQ(BaseAnalysis[slot], MixSourceStore.waters[3].values[slot]) << slot;
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 90.0f);
    EXPECT_FLOAT_EQ(MixSourceStore.results[3][ResultSlot::CalciteSat],
                    EngineResults[ResultSlot::CalciteSat]);
    EXPECT_GT(MixSourceStore.results[3][ResultSlot::CalciteSat], 0.0f);
    EXPECT_GT(MixSourceStore.snapshot[9][3], 0.0f);   // Kw of the preparation pass
    EXPECT_GT(MixSourceStore.snapshot[0][3], 100.0f); // bicarbonate of 140 mg/L alkalinity
    EXPECT_FLOAT_EQ(MixSourceStore.productOneDose[3], RecalcModelOutputs.value[0]);
    EXPECT_FLOAT_EQ(MixSourceStore.metalOneRate[3], RecalcModelOutputs.value[2]);
    EXPECT_GT(MixSourceStore.productOneDose[3], 0.0f);
    EXPECT_EQ(PreviewCalls + PrintCalls, 0);
    // Nothing else of the store was touched.
    EXPECT_FLOAT_EQ(MixSourceStore.results[2][ResultSlot::CalciteSat], 0.0f);

    MixDisplayResults = 1;
    ActivateMixSource();
    EXPECT_EQ(PreviewCalls, 1);
    EXPECT_EQ(PrintCalls, 0);
    MixPrintResults = 1;
    MixDisplayResults = 0;
    ActivateMixSource();
    EXPECT_EQ(PreviewCalls, 1);
    EXPECT_EQ(PrintCalls, 1);
}

TEST_F(MultiMix, AnActivatedSourceIsPresent) {
    float v[IonSlot::Count];
    Water(v, 7.4f, 70.0f, 120.0f, 110.0f, 25.0f);
    CopyAnalysisValues(MixSourceStore.waters[4].values, v);
    MixSourceIndex = 4;
    ASSERT_EQ(MixSourceStore.present[4], 0);
    ActivateMixSource();
    EXPECT_EQ(MixSourceStore.present[4], 1);
    EXPECT_EQ(MixSourceStore.present[3], 0);
}

TEST_F(MultiMix, AnActivationBeyondTheStoreWorksOnTheTwelfthSource) {
    float v[IonSlot::Count];
    Water(v, 7.2f, 60.0f, 150.0f, 100.0f, 25.0f);
    CopyAnalysisValues(MixSourceStore.waters[11].values, v);
    MixSourceIndex = 40;
    ActivateMixSource();
    EXPECT_EQ(MixSourceIndex, 11);
    EXPECT_GT(MixSourceStore.results[11][ResultSlot::CalciteSat], -90.0f);
    EXPECT_FLOAT_EQ(MixSourceStore.results[11][ResultSlot::CalciteSat],
                    EngineResults[ResultSlot::CalciteSat]);
}

TEST_F(MultiMix, IdenticalSourcesMixToThatWaterAtAnyWeights) {
    float v[IonSlot::Count];
    Water(v, 7.8f, 80.0f, 250.0f, 150.0f, 25.0f);
    const float weights[][3] = {{10, 50, 40}, {1, 1, 1}, {70, 0, 5}};
    for (const auto& w : weights) {
        SetUp();
        for (int s = 0; s < 3; ++s)
            Enter(s, v, w[s]);
        const ResultVector source = MixSourceStore.results[0];
        const float sourcePh = MixSourceStore.waters[0].values[IonSlot::Ph];
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        const float* m = MixResult.water.values;
        EXPECT_NEAR(m[IonSlot::Calcium], 80.0f, 1e-3f) << w[0];
        EXPECT_NEAR(m[IonSlot::Chloride], 250.0f, 1e-3f);
        EXPECT_NEAR(m[IonSlot::Sulfate], 120.0f, 1e-3f);
        EXPECT_NEAR(m[IonSlot::Temperature], 25.0f, 1e-4f);
        EXPECT_NEAR(m[IonSlot::Ph], sourcePh, 0.02f);
        EXPECT_NEAR(MixResult.results[ResultSlot::CalciteSat], source[ResultSlot::CalciteSat],
                    0.02f * std::fabs(source[ResultSlot::CalciteSat]) + 1e-3f);
        EXPECT_EQ(MixResultPresent, 1);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
}

TEST_F(MultiMix, ThreeSourcesAtThirtyPercentMixInThirds) {
    float a[IonSlot::Count], b[IonSlot::Count], c[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 7.5f, 60.0f, 200.0f, 120.0f, 25.0f);
    Water(c, 8.0f, 90.0f, 600.0f, 160.0f, 36.0f);
    Enter(0, a, 30.0f);
    Enter(1, b, 30.0f);
    Enter(2, c, 30.0f);
    const float hco3[3] = {MixSourceStore.snapshot[0][0], MixSourceStore.snapshot[0][1],
                           MixSourceStore.snapshot[0][2]};
    const float acid[3] = {MixSourceStore.snapshot[5][0], MixSourceStore.snapshot[5][1],
                           MixSourceStore.snapshot[5][2]};
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    const float* m = MixResult.water.values;
    EXPECT_NEAR(m[IonSlot::Calcium], 60.0f, 1e-3f);
    EXPECT_NEAR(m[IonSlot::Chloride], 300.0f, 1e-3f);
    EXPECT_NEAR(m[IonSlot::Temperature], 27.0f, 1e-4f);
    EXPECT_NEAR(MixResult.acidity, (acid[0] + acid[1] + acid[2]) / 3, 1e-6f);
    // The mixed water's pH lies between its sources'; the bicarbonate the engine leaves is near
    // the mean of theirs, and its M alkalinity (as CaCO3, as entered) is the mean of theirs.
    EXPECT_GT(m[IonSlot::Ph], 7.0f);
    EXPECT_LT(m[IonSlot::Ph], 8.0f);
    EXPECT_NEAR(m[IonSlot::Bicarbonate], (hco3[0] + hco3[1] + hco3[2]) / 3,
                0.05f * (hco3[0] + hco3[1] + hco3[2]) / 3);
    EXPECT_NEAR(m[IonSlot::MAlkalinity], (80.0f + 120.0f + 160.0f) / 3, 1e-3f);
    EXPECT_FLOAT_EQ(MixResult.acidFeed, 0.0f);
    EXPECT_FLOAT_EQ(MixResult.alkaliFeed, 0.0f);
    // The working analysis receives the mix's pH and temperature for the pages.
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Ph], m[IonSlot::Ph]);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Temperature], 27.0f);
}

// The mix is the weighted sum of its sources whatever their order: three different sources at
// three different weights, entered in two orders from the same engine constants, give the same
// mixed water, results, acidity and carbonic acid.
TEST_F(MultiMix, TheSourcesInAnyOrderMixToTheSameWater) {
    float a[IonSlot::Count], b[IonSlot::Count], c[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 7.5f, 60.0f, 200.0f, 120.0f, 25.0f);
    Water(c, 8.0f, 90.0f, 600.0f, 160.0f, 36.0f);
    b[IonSlot::Sodium] = 120.0f;
    c[IonSlot::Magnesium] = 5.0f;
    struct Entry {
        const AnalysisValues& water;
        float weight;
    };
    const Entry first[3] = {{a, 20.0f}, {b, 30.0f}, {c, 50.0f}};
    const Entry second[3] = {{c, 50.0f}, {a, 20.0f}, {b, 30.0f}};
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    auto mix = [&](const Entry* entries) {
        SetUp();
        for (int s = 0; s < 3; ++s)
            Enter(s, entries[s].water, entries[s].weight);
        std::memcpy(ConstantsBlock, constants, sizeof constants);
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        // Each source counts at its own weight (sodium as each recalculation balanced it).
        float sodium = 0;
        for (int s = 0; s < 3; ++s)
            sodium += entries[s].weight / 100 * MixSourceStore.waters[s].values[IonSlot::Sodium];
        EXPECT_NEAR(MixResult.water.values[IonSlot::Sodium], sodium, 1e-4f * sodium);
        return MixResult;
    };
    const MixResultRecord one = mix(first);
    const MixResultRecord two = mix(second);
    EXPECT_NEAR(one.water.values[IonSlot::Calcium], 0.2f * 30 + 0.3f * 60 + 0.5f * 90, 1e-3f);
    for (int s = 0; s < IonSlot::Count; ++s) {
        const float x = one.water.values[s], y = two.water.values[s];
        EXPECT_NEAR(x, y, 1e-4f * std::max(std::fabs(x), std::fabs(y)) + 1e-5f) << "slot " << s;
    }
    for (int s = 0; s < ResultSlot::Count; ++s) {
        const float x = one.results[s], y = two.results[s];
        EXPECT_NEAR(x, y, 1e-3f * std::max(std::fabs(x), std::fabs(y)) + 1e-5f) << "result " << s;
    }
    EXPECT_NEAR(one.acidity, two.acidity, 1e-4f * std::fabs(one.acidity));
    EXPECT_NEAR(one.carbonicAcid, two.carbonicAcid, 1e-3f * std::fabs(one.carbonicAcid));
}

TEST_F(MultiMix, WeightsAreTakenRelativeToTheirSum) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 8.0f, 90.0f, 300.0f, 160.0f, 30.0f);
    Enter(0, a, 1.0f);
    Enter(1, b, 3.0f);
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Calcium], 75.0f, 1e-3f);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Chloride], 250.0f, 1e-3f);
}

TEST_F(MultiMix, ASumOfZeroIsRefusedAndChangesNothing) {
    float a[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Enter(0, a, 0.0f);
    Enter(1, a, 0.0f);
    MixResult.water.values[IonSlot::Calcium] = 12.5f;
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(CalcMultiMix(nullptr), 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kMixWeightsZero);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(MixResultPresent, 0);
    EXPECT_FLOAT_EQ(MixResult.water.values[IonSlot::Calcium], 12.5f);
}

TEST_F(MultiMix, AnAbortedPhControlWarningChangesNothing) {
    float a[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Enter(0, a, 50.0f);
    Enter(1, a, 50.0f);
    PhControlMode = 3;
    TargetSettings.PhTarget = 6.5f;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    TestingAnswerMessageBoxes({IDYES});
    EXPECT_EQ(CalcMultiMix(nullptr), 6);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kCo2Warning);
    EXPECT_EQ(MixResultPresent, 0);
    EXPECT_FLOAT_EQ(MixResult.water.values[IonSlot::Calcium], 0.0f);
}

TEST_F(MultiMix, PhControlDosesTheMixToTheTarget) {
    float a[IonSlot::Count];
    Water(a, 7.8f, 80.0f, 250.0f, 150.0f, 25.0f);
    Enter(0, a, 50.0f);
    Enter(1, a, 50.0f);
    PhControlMode = 3;
    TargetSettings.PhTarget = 7.0f;
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_NEAR(MixResult.water.values[IonSlot::Ph], 7.0f, 0.02f);
    EXPECT_GT(MixResult.acidFeed, 0.0f);
    EXPECT_FLOAT_EQ(MixResult.alkaliFeed, 0.0f);
}

TEST_F(MultiMix, AnUnchangedCallComputesNothingAndAMetallurgyOrSecondProductChangeRemixes) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 8.0f, 90.0f, 300.0f, 160.0f, 30.0f);
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    Enter(0, a, 50.0f);
    Enter(1, b, 50.0f);
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    const float dose = MixResult.outputs[0].value;
    const float rate = MixResult.outputs[2].value;
    EXPECT_GT(dose, 0.0f);
    EXPECT_GT(rate, 0.0f);
    EXPECT_EQ(MixModelMemory.modelsCurrent, 1);

    // A planted value survives a call that has nothing to compute.
    MixResult.water.values[IonSlot::Chloride] = -5.0f;
    CalcMultiMix(nullptr);
    EXPECT_FLOAT_EQ(MixResult.water.values[IonSlot::Chloride], -5.0f);

    // Another metallurgy: the whole mix again.
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), MetalOne).Ok());
    WorkingMetal = MetalOne;
    CalcMultiMix(nullptr);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Chloride], 200.0f, 1e-3f);
    EXPECT_NE(MixResult.outputs[2].value, rate);

    // A second product: again.
    MixResult.water.values[IonSlot::Chloride] = -5.0f;
    ProductTwo = ProductOne;
    SlotFlags.productTwo = 1;
    ASSERT_NE(SelectionHooks.calcMultiMix, nullptr); // the selection's rerun of the mix
    SelectionHooks.calcMultiMix(1, nullptr);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Chloride], 200.0f, 1e-3f);
}

TEST_F(MultiMix, AProductChangeWithoutOrthophosphateReevaluatesOnlyProductOne) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 8.0f, 90.0f, 300.0f, 160.0f, 30.0f);
    ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("DISPERSE.PRD").c_str(), ProductOne).Ok());
    WorkingProduct = ProductOne;
    Enter(0, a, 50.0f);
    Enter(1, b, 50.0f);
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    ASSERT_EQ(MixModelMemory.orthophosphate, 0) << "the sample product carries orthophosphate";
    const MixResultRecord before = MixResult;
    // The same product under another name counts as a change of product.
    std::strcpy(WorkingProduct.record.name, "RENAMED");
    MixResult.outputs[0].value = -1.0f;
    CalcMultiMix(nullptr);
    EXPECT_NEAR(MixResult.outputs[0].value, before.outputs[0].value,
                0.02f * before.outputs[0].value);
    EXPECT_EQ(std::memcmp(&MixResult.water, &before.water, sizeof before.water), 0);
    EXPECT_STREQ(MixModelMemory.productName, "RENAMED");
}

TEST_F(MultiMix, EngineStateIsLeftAsFound) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.0f, 30.0f, 100.0f, 80.0f, 20.0f);
    Water(b, 8.0f, 90.0f, 300.0f, 160.0f, 30.0f);
    Enter(0, a, 50.0f);
    Enter(1, b, 50.0f);
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    const LastCarbonateRecord last = LastCarbonate;
    CalcMultiMix(nullptr);
    for (int k = ConstSlot::K1Cond; k < ConstSlot::Alkalinity + 1; ++k)
        EXPECT_EQ(ConstantsBlock[k], constants[k]) << k;
    EXPECT_EQ(LastCarbonate.bicarbonate, last.bicarbonate);
    EXPECT_EQ(LastCarbonate.carbonate, last.carbonate);
}

TEST_F(MultiMix, TwelveSourcesAreAllMixed) {
    float v[IonSlot::Count];
    for (int s = 0; s < MixSources; ++s) {
        Water(v, 7.5f, 10.0f * (s + 1), 100.0f, 120.0f, 25.0f);
        Enter(s, v, 100.0f / 12);
    }
    EXPECT_EQ(MixSourceCount(), 12);
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Calcium], 65.0f, 1e-3f);
    MixSourceStore.lastSourceIndex = 99; // an out-of-range index counts as the twelfth
    EXPECT_EQ(MixSourceCount(), 12);
}

TEST(MixWeights, NormalisationScalesToOneHundredOutsideTheTolerance) {
    struct Case {
        int last;
        float in[3];
        float out[3];
    };
    const Case cases[] = {
        {2, {30, 30, 30}, {100.0f / 3, 100.0f / 3, 100.0f / 3}},
        {1, {60, 40, 7}, {60, 40, 7}},
        {1, {0, 0, 7}, {0, 0, 7}},
        {1, {10, 30, 7}, {25, 75, 7}},
        {0, {50, 9, 9}, {100, 9, 9}},
    };
    for (const Case& c : cases) {
        MixSourceStore.lastSourceIndex = c.last;
        for (int s = 0; s < 3; ++s)
            MixSourceStore.weightPercent[s] = c.in[s];
        NormaliseMixWeights();
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(MixSourceStore.weightPercent[s], c.out[s], 1e-4f) << c.in[0] << " " << s;
    }
}

} // namespace

namespace {

// The three unlike sources of a reported mix (deg F, alkalinity as CaCO3): a cooling water, a
// soft water and a well water at 50, 30 and 20 %.
struct TypedSource {
    float ph, calcium, magnesium, sodium, potassium, chloride, sulfate, alkalinity, silica,
        temperature, weight;
};
constexpr TypedSource kUnlikeSources[3] = {
    {8.3f, 96.2f, 29.2f, 200.0f, 0.0f, 250.0f, 300.0f, 250.0f, 60.0f, 95.0f, 50.0f},
    {7.6f, 10.0f, 2.0f, 40.0f, 0.0f, 20.0f, 15.0f, 60.0f, 8.0f, 60.0f, 30.0f},
    {7.2f, 60.0f, 15.0f, 30.0f, 5.0f, 40.0f, 50.0f, 180.0f, 25.0f, 70.0f, 20.0f},
};
constexpr float kWeightedAlkalinity = 0.5f * 250 + 0.3f * 60 + 0.2f * 180; // 179

std::string Fixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The three unlike sources as the multi-mix hands them to the mixing, at their weights, with the
// carbonate of their preparation passes.
struct UnlikeSourcesAsMixed {
    MixSource sources[3];
    float prepared[3][2];
    UnlikeSourcesAsMixed() {
        for (int s = 0; s < 3; ++s) {
            prepared[s][0] = MixSourceStore.snapshot[SnapshotField::Bicarbonate][s];
            prepared[s][1] = MixSourceStore.snapshot[SnapshotField::Carbonate][s];
            sources[s] = {MixSourceStore.waters[s].values, &MixSourceStore.results[s],
                          kUnlikeSources[s].weight / 100, prepared[s]};
        }
    }
    UnlikeSourcesAsMixed(const UnlikeSourcesAsMixed&) = delete;
    UnlikeSourcesAsMixed& operator=(const UnlikeSourcesAsMixed&) = delete;
};

class UnlikeSourcesMix : public MultiMix {
protected:
    void EnterUnlikeSources() {
        for (int s = 0; s < 3; ++s) {
            const TypedSource& t = kUnlikeSources[s];
            float v[IonSlot::Count] = {};
            v[IonSlot::Ph] = t.ph;
            v[IonSlot::Calcium] = t.calcium;
            v[IonSlot::Magnesium] = t.magnesium;
            v[IonSlot::Sodium] = t.sodium;
            v[IonSlot::Potassium] = t.potassium;
            v[IonSlot::Chloride] = t.chloride;
            v[IonSlot::Sulfate] = t.sulfate;
            v[IonSlot::MAlkalinity] = v[IonSlot::TotalAlkalinity] = t.alkalinity;
            v[IonSlot::Silica] = t.silica;
            v[IonSlot::Temperature] = t.temperature;
            Enter(s, v, t.weight);
        }
    }
    static float WeightedSourceResult(int slot) {
        float sum = 0;
        for (int s = 0; s < 3; ++s)
            sum += kUnlikeSources[s].weight / 100 * MixSourceStore.results[s][slot];
        return sum;
    }
    // Carbonate alkalinity, mg/L as CaCO3, of a bicarbonate and a carbonate (mg/L).
    static float CarbonateAlkalinity(float hco3, float co3) {
        return static_cast<float>((hco3 / 61017.3 + co3 / 30004.7) * 50044.5);
    }
    // The alkalinity the mixing keeps (the M alkalinity and what the other acid-base pairs add,
    // as a proton balance counts them) of the sources at their weights mixed as the multi-mix
    // mixes them, which is the multi-mix's water.
    static float MixedAlkalinity() {
        const UnlikeSourcesAsMixed mixed;
        MixWaters(mixed.sources, 3, MixRequest{});
        EXPECT_EQ(EngineResults[ResultSlot::MAlkalinity],
                  MixResult.results[ResultSlot::MAlkalinity]);
        return EngineAlkalinity();
    }
    static float EngineAlkalinity() { return EngineResults[ResultSlot::MAlkalinity]; }
    // The sources' own, each computed alone as the mixing computes it, at their weights.
    static float WeightedSourceAlkalinity() {
        float sum = 0;
        for (int s = 0; s < 3; ++s) {
            const float prepared[2] = {MixSourceStore.snapshot[SnapshotField::Bicarbonate][s],
                                       MixSourceStore.snapshot[SnapshotField::Carbonate][s]};
            const MixSource alone{MixSourceStore.waters[s].values, &MixSourceStore.results[s], 1,
                                  prepared};
            MixWaters(&alone, 1, MixRequest{});
            EXPECT_EQ(EngineResults[ResultSlot::MAlkalinity],
                      MixSourceStore.results[s][ResultSlot::MAlkalinity]);
            sum += kUnlikeSources[s].weight / 100 * EngineAlkalinity();
        }
        return sum;
    }
};

// Mixing keeps the alkalinity of the sources (their M alkalinity and what their other acid-base
// pairs add, as a proton balance counts them) and their dissolved inorganic carbon; the mixed water
// shows its alkalinity as a typed water does (M as CaCO3), and none of it depends on what ran
// before: a start, New (its carbon-conservation mode and its pH control, here switched off), the
// carbonate state of another water just recalculated, a workspace saved and read into a fresh
// start.
TEST_F(UnlikeSourcesMix, ThreeUnlikeSourcesMixToTheirWeightedAlkalinityAndCarbonWhateverRanBefore) {
    struct Mixed {
        float ph, mAlkalinity, pAlkalinity, totalAlkalinity, engineAlkalinity, sourceAlkalinity,
            dic, weightedDic;
        ResultVector results;
    };
    auto mixNow = [&]() {
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        const float* m = MixResult.water.values;
        return Mixed{m[IonSlot::Ph],
                     m[IonSlot::MAlkalinity],
                     m[IonSlot::PAlkalinity],
                     m[IonSlot::TotalAlkalinity],
                     MixedAlkalinity(),
                     WeightedSourceAlkalinity(),
                     MixResult.results[ResultSlot::Dic],
                     WeightedSourceResult(ResultSlot::Dic),
                     MixResult.results};
    };
    std::vector<std::pair<const char*, Mixed>> runs;

    EnterUnlikeSources();
    runs.emplace_back("start", mixNow());

    // New: carbon conservation by alkalinity, acid pH control to 7.6 (switched off: no dose).
    SetUp();
    NewWorkspace();
    PhControlMode = 0;
    EnterUnlikeSources();
    runs.emplace_back("after New", mixNow());

    // Another water's carbonate state in the engine when the mix runs.
    SetUp();
    EnterUnlikeSources();
    float other[IonSlot::Count];
    Water(other, 6.4f, 300.0f, 900.0f, 20.0f, 140.0f);
    for (StoredWater& stored : StoredWaters)
        CopyAnalysisValues(stored.analysis.values, other);
    SetBaseWater(other);
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
    ASSERT_GT(StoredWaters[WaterSlot::Source].results[ResultSlot::Dic], 1.0f);
    runs.emplace_back("after another water", mixNow());

    // Saved and read into a fresh start: the mix is computed again from the file.
    const std::vector<std::uint8_t> saved = EncodeWorkspace();
    ResetProgramRecords();
    InstallHooks();
    SetUp();
    std::string reason;
    ASSERT_TRUE(DecodeWorkspace(saved.data(), saved.size(), nullptr, &reason)) << reason;
    MixResultPresent = 0;
    runs.emplace_back("after Open", mixNow());

    const Mixed& first = runs.front().second;
    for (const auto& [when, mixed] : runs) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(mixed.mAlkalinity, kWeightedAlkalinity, 0.005f);
        EXPECT_NEAR(mixed.totalAlkalinity, kWeightedAlkalinity, 0.005f);
        // The mixed water carries the sources' alkalinity at their weights.
        EXPECT_NEAR(mixed.engineAlkalinity, mixed.sourceAlkalinity, 1e-3f * mixed.sourceAlkalinity);
        EXPECT_NEAR(mixed.sourceAlkalinity, first.sourceAlkalinity, 1e-4f * first.sourceAlkalinity);
        EXPECT_NEAR(mixed.dic, mixed.weightedDic, 1e-4f * mixed.weightedDic);
        EXPECT_NEAR(mixed.weightedDic, first.weightedDic, 1e-4f * first.weightedDic);
        // Below pH 8.3 the P alkalinity is the carbonate's half of a small carbonate alkalinity.
        EXPECT_GT(mixed.ph, 7.2f);
        EXPECT_LT(mixed.ph, 8.3f);
        EXPECT_LT(mixed.pAlkalinity, 5.0f);
        EXPECT_NEAR(mixed.ph, first.ph, 0.002f);
        for (int slot : {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Ccpp,
                         ResultSlot::CalciteSat, ResultSlot::TotalDissolvedSolids})
            EXPECT_NEAR(mixed.results[slot], first.results[slot],
                        2e-3f * std::fabs(first.results[slot]) + 2e-3f)
                << "result " << slot;
    }
}

// A mix dosed to the pH-control target takes the feed that WHAT-IF > at pH Target gives the same
// water typed in as the source water, at the same temperature and target, by the one dosing rule,
// and becomes the water it gives; with the source water's pH-alkalinity relation translated, each
// takes its own water's. A target the control cannot reach in its direction leaves the mix at its
// own pH with no feed, and a message says so.
TEST_F(UnlikeSourcesMix, AMixDosedToTheTargetTakesTheFeedThePhTargetGivesTheSameWaterTypedIn) {
    struct Case {
        const char* name;
        std::int16_t mode;
        float target;
        int acid, alkali;
        std::int16_t method; // PhPredictionMethod: 0 the default curve, 3 translate the source pH
        bool dosed;
    };
    const Case cases[] = {
        {"sulfuric acid to 7.6", 1, 7.6f, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 0, true},
        {"hydrochloric acid to 7.2", 3, 7.2f, AcidKind::Hydrochloric, AlkaliKind::CausticSoda, 3,
         true},
        {"caustic soda to 8.6", 2, 8.6f, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 3, true},
        {"lime to 8.4", 3, 8.4f, AcidKind::Sulfuric, AlkaliKind::Lime, 0, true},
        {"acid only, target above the mix", 1, 8.6f, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 3,
         false},
        {"alkali only, target below the mix", 2, 7.2f, AcidKind::Sulfuric, AlkaliKind::CausticSoda,
         3, false},
    };
    EnterUnlikeSources();
    PhControlMode = 0;
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    const MixResultRecord own = MixResult;
    const float ownPh = own.water.values[IonSlot::Ph];
    ASSERT_GT(ownPh, 7.6f);
    ASSERT_LT(ownPh, 8.4f);
    // The mixed water as the mixing types it in.
    const UnlikeSourcesAsMixed mixed;
    float typed[IonSlot::Count];
    CopyAnalysisValues(typed, MixWaters(mixed.sources, 3, MixRequest{}).typed);
    ASSERT_EQ(typed[IonSlot::Ph], ownPh);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhControlMode = c.mode;
        TargetSettings.PhTarget = c.target;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        PhPredictionMethod = c.method;
        MixResultPresent = 0;
        const std::size_t boxes = TestingMessageBoxesShown().size();
        if (!c.dosed)
            TestingAnswerMessageBoxes({IDOK});
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        const MixResultRecord mixed = MixResult;
        if (!c.dosed) {
            ASSERT_EQ(TestingMessageBoxesShown().size(), boxes + 1);
            // The reason names the chemical the target takes, and the pH the water is shown at
            // is its own.
            const std::string& text = TestingMessageBoxesShown().back().text;
            EXPECT_NE(text.find(c.target > ownPh ? ", which takes an alkali, and the pH control "
                                                   "feeds none."
                                                 : ", which takes an acid, and the pH control "
                                                   "feeds none."),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("the mixed water is shown at its own pH, " + Fixed2(ownPh)),
                      std::string::npos)
                << text;
            EXPECT_EQ(mixed.acidFeed, 0.0f);
            EXPECT_EQ(mixed.alkaliFeed, 0.0f);
            EXPECT_EQ(mixed.water.values[IonSlot::Ph], ownPh);
            EXPECT_EQ(std::memcmp(&mixed.results, &own.results, sizeof own.results), 0);
            continue;
        }
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes);
        EXPECT_EQ(mixed.water.values[IonSlot::Ph], c.target);
        EXPECT_GT(mixed.acidFeed + mixed.alkaliFeed, 1.0f);

        // The same water typed in as the source water (the input form takes its pH-alkalinity
        // relation), and its pH target at the mix's temperature.
        ActiveWaterSlot = WaterSlot::Source;
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, typed);
        SetBaseWater(typed);
        RecalcWater(0, RecalcFull, nullptr);
        PhAlkRelation[0] = typed[IonSlot::Ph] - 1.43f * std::log10(typed[IonSlot::TotalAlkalinity]);
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        ProfileRanges.Temperature.Evaluation = typed[IonSlot::Temperature];
        TargetSettings.TargetPh = c.target;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(mixed.acidFeed, TargetFeeds.acid[0]);
        EXPECT_EQ(mixed.alkaliFeed, TargetFeeds.alkali[0]);
        for (int slot : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Ccpp,
                         ResultSlot::Dic, ResultSlot::MAlkalinity})
            EXPECT_EQ(mixed.results[slot], PhTargetResult.results[slot]) << "result " << slot;
        for (int slot : {IonSlot::Sulfate, IonSlot::Chloride, IonSlot::Calcium, IonSlot::Sodium})
            EXPECT_EQ(mixed.water.values[slot], PhTargetResult.water.values[slot])
                << "slot " << slot;
    }
}

} // namespace

namespace {

// A mix read back from its workspace into a fresh start mixes to the same water, to the bit: the
// mix reads only what the workspace file carries (the sources' analyses, results and carbonate,
// the weights and the settings), not what the session's last recalculation left in the engine.
// Mixed twice in one session it is the same again. With and without a pH-control dose.
TEST_F(UnlikeSourcesMix, AMixReadBackFromItsWorkspaceMixesToTheSameWater) {
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE(mode == 0 ? "no pH control" : "acid to 7.6");
        SetUp();
        EnterUnlikeSources();
        PhControlMode = mode;
        TargetSettings.PhTarget = 7.6f;
        for (StoredWater& stored : StoredWaters)
            stored.analysis.values[IonSlot::Temperature] = 77.0f; // empty waters a file takes
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        const MixResultRecord before = MixResult;
        EXPECT_EQ(mode != 0, before.acidFeed > 0.0f);

        // Again in the same session, as a full mix.
        MixResultPresent = 0;
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        EXPECT_EQ(std::memcmp(&MixResult.water, &before.water, sizeof before.water), 0);
        EXPECT_EQ(std::memcmp(&MixResult.results, &before.results, sizeof before.results), 0);

        const std::vector<std::uint8_t> saved = EncodeWorkspace();
        ResetProgramRecords();
        InstallHooks();
        SetUp();
        std::string reason;
        ASSERT_TRUE(DecodeWorkspace(saved.data(), saved.size(), nullptr, &reason)) << reason;
        // WHAT-IF > Mix after Open: the file's mix is present, the session's memory of it is not.
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        EXPECT_EQ(std::memcmp(&MixResult.water, &before.water, sizeof before.water), 0);
        EXPECT_EQ(std::memcmp(&MixResult.results, &before.results, sizeof before.results), 0);
        EXPECT_EQ(MixResult.acidFeed, before.acidFeed);
        // MIX of the input: the source on show is activated again first.
        MixSourceIndex = 2;
        ActivateMixSource();
        MixResultPresent = 0;
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_EQ(MixResult.water.values[slot], before.water.values[slot]) << "slot " << slot;
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_EQ(MixResult.results[slot], before.results[slot]) << "result " << slot;
        EXPECT_EQ(MixResult.acidFeed, before.acidFeed);
    }
}

} // namespace
namespace {

// A water typed into the multi-mix input and mixed alone is the water typed in the form: the same
// results, to the bit, and its page shows the alkalinity as it was typed (a cooling water at its
// 25 C and a hot one at 60 C, whose carbonate shows a P alkalinity the form's water was not typed
// with).
TEST_F(MultiMix, AWaterMixedAloneIsTheWaterTypedInTheForm) {
    float cooling[IonSlot::Count], hot[IonSlot::Count] = {};
    FillTypicalCoolingWater(cooling);
    hot[IonSlot::Ph] = 8.5f;
    hot[IonSlot::TotalAlkalinity] = hot[IonSlot::MAlkalinity] = 400;
    hot[IonSlot::Calcium] = 40;
    hot[IonSlot::Magnesium] = 10;
    hot[IonSlot::Sodium] = 250;
    hot[IonSlot::Potassium] = 10;
    hot[IonSlot::Chloride] = 120;
    hot[IonSlot::Sulfate] = 80;
    hot[IonSlot::Silica] = 25;
    hot[IonSlot::Temperature] = 140;
    for (const float* v : {cooling, hot}) {
        SCOPED_TRACE(v[IonSlot::Temperature]);
        SetUp();
        float typed[IonSlot::Count];
        std::memcpy(typed, v, sizeof typed);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, typed);
        RecalcStoredWater(nullptr, WaterSlot::Source);
        const ResultVector form = StoredWaters[WaterSlot::Source].results;
        Enter(0, typed, 100.0f);
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        EXPECT_EQ(std::memcmp(&MixResult.results, &form, sizeof form), 0);
        ASSERT_GT(form[ResultSlot::Carbonate], 0.5f); // carbonate a P could be read from
        for (int slot : {IonSlot::Ph, IonSlot::MAlkalinity, IonSlot::PAlkalinity,
                         IonSlot::TotalAlkalinity, IonSlot::Calcium, IonSlot::Sodium})
            EXPECT_EQ(MixResult.water.values[slot],
                      StoredWaters[WaterSlot::Source].analysis.values[slot])
                << slot;
    }
}

} // namespace
namespace {

// A water mixed alone and dosed to a pH is the water the pH target doses there: the cooling water
// at 95 F short of sulfate, typed into the multi-mix input as entered (its activation balances
// it) or complete, takes the feed the pH target takes for the water entered in the form, and
// becomes the water it gives, by "Default Curve" and by "Translate Source pH", to pH 7 (98%
// sulfuric acid) and pH 8 (caustic soda). (The form's water, prepared short of its sulfate, took
// 193.26 mg/L of acid to pH 7 where the same water typed complete took 194.12.)
TEST_F(MultiMix, AWaterMixedAloneIsDosedAsThePhTargetDosesIt) {
    struct Case {
        std::int16_t method; // PhPredictionMethod
        float ph;
    };
    const Case cases[] = {{0, 7.0f}, {0, 8.0f}, {3, 7.0f}, {3, 8.0f}};
    float entered[IonSlot::Count];
    FillMajorIons(entered, kSulfateShortCoolingWater);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", pH " << c.ph);
        SetUp();
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        UnitSettings.balancing.anionBalanceIon = 0;       // sulfate
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        PhPredictionMethod = c.method;

        // The water entered in the form (its relation as the form derives it), and its pH target.
        ActiveWaterSlot = WaterSlot::Source;
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, entered);
        SetBaseWater(entered);
        PhAlkRelation[0] =
            entered[IonSlot::Ph] - 1.43f * std::log10(entered[IonSlot::TotalAlkalinity]);
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        RecalcWater(0, RecalcFull, nullptr);
        const float balancedSulfate =
            StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Sulfate];
        ASSERT_NEAR(balancedSulfate, 463.13f, 0.01f);
        ProfileRanges.Temperature.Evaluation = entered[IonSlot::Temperature];
        TargetSettings.TargetPh = c.ph;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        const float acid = TargetFeeds.acid[0], alkali = TargetFeeds.alkali[0];
        ASSERT_GT(acid + alkali, 1.0f); // fed
        const TargetResultRecord target = PhTargetResult;

        for (const bool complete : {false, true}) {
            SCOPED_TRACE(complete ? "typed complete" : "typed as entered");
            float typed[IonSlot::Count];
            CopyAnalysisValues(typed, entered);
            if (complete)
                typed[IonSlot::Sulfate] = balancedSulfate;
            Enter(0, typed, 100.0f);
            EXPECT_EQ(MixSourceStore.waters[0].values[IonSlot::Sulfate], balancedSulfate);
            TargetSettings.PhTarget = c.ph;
            MixResultPresent = 0;
            ASSERT_EQ(CalcMultiMix(nullptr), 1);
            EXPECT_NEAR(MixResult.acidFeed, acid, 1e-3f * acid);
            EXPECT_NEAR(MixResult.alkaliFeed, alkali, 1e-3f * alkali);
            EXPECT_EQ(MixResult.water.values[IonSlot::Ph], c.ph);
            for (int slot :
                 {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Dic,
                  ResultSlot::MAlkalinity, ResultSlot::BicarbonateAll, ResultSlot::Carbonate})
                EXPECT_NEAR(MixResult.results[slot], target.results[slot],
                            1e-4f * std::fabs(target.results[slot]))
                    << "result " << slot;
        }
    }
}

} // namespace
namespace {

// A water of pH 13.5 (or 14) and 30 C (calcium 80, magnesium 25, sodium 60, potassium 5, chloride
// 90, sulfate 100, M alkalinity 150, silica 15), computed with the alkalinity of its hydroxide as
// typed (36,793 mg/L as CaCO3 at pH 13.5), mixed half and half with the same analysis at pH 7.8,
// in every carbon mode: its pH is found above 13 (once no pH from 1 to 13 held the waters'
// alkalinity, and the water the search left at pH 10.13 found no water in its litre: the mix read
// N/A), within 0.1 of an independent mixing calculation of the two waters as the activation shows
// them (Davies activities, the carbonate, sulfate, silicate and water equilibria and the major ion
// pairs with the constants of phreeqc.dat; proton balance and carbon conserved): 13.21 and 13.73.
// A pH control to 7.5 doses it there with an acid, saying nothing; no value is the mark of one not
// computed.
TEST_F(MultiMix, ACausticMixIsFoundAndDosed) {
    constexpr MajorIons kWater{7.8f, 150, 80, 25, 60, 5, 90, 100, 15, 30};
    for (const float ph : {13.5f, 14.0f})
        for (std::int16_t mode = 0; mode <= 3; ++mode) {
            SCOPED_TRACE(testing::Message() << "pH " << ph << ", carbon mode " << mode);
            SetUp();
            UnitSettings.choices[UnitField::Temperature] = 1; // C
            float caustic[IonSlot::Count], water[IonSlot::Count];
            MajorIons high = kWater;
            high.ph = ph;
            FillMajorIons(caustic, high);
            FillMajorIons(water, kWater);
            Enter(0, caustic, 50.0f);
            Enter(1, water, 50.0f);
            ASSERT_GT(MixSourceStore.results[0][ResultSlot::MAlkalinity], 30000.0f);
            UnitSettings.carbonConservationMode = mode;
            PhControlMode = 0;
            ASSERT_EQ(CalcMultiMix(nullptr), 1);
            EXPECT_TRUE(TestingMessageBoxesShown().empty());
            const float own = MixResult.water.values[IonSlot::Ph];
            EXPECT_GT(own, 13.0f);
            EXPECT_LT(own, ph);
            EXPECT_NEAR(own, ph == 13.5f ? 13.21f : 13.73f, 0.1f);
            PhControlMode = 3;
            TargetSettings.PhTarget = 7.5f;
            MixResultPresent = 0;
            ASSERT_EQ(CalcMultiMix(nullptr), 1);
            EXPECT_TRUE(TestingMessageBoxesShown().empty());
            const float* w = MixResult.water.values;
            EXPECT_EQ(w[IonSlot::Ph], 7.5f);
            EXPECT_GT(MixResult.acidFeed, 0.0f);
            EXPECT_EQ(MixResult.alkaliFeed, 0.0f);
            for (int slot = 0; slot < IonSlot::Count; ++slot)
                EXPECT_LT(std::fabs(w[slot]), 1e30f) << "slot " << slot;
            for (int slot : {ResultSlot::Dic, ResultSlot::MAlkalinity, ResultSlot::Langelier,
                             ResultSlot::CalciteSat})
                EXPECT_TRUE(ResultComputed(MixResult.results[slot])) << "result " << slot;
            TestingResetDialogDriver();
        }
}

} // namespace
