// RecalcWater on the source water: the stored results against a direct preparation and full
// pass, other unit choices giving the same results, the imbalance balanced on the chosen ion by
// the preparation pass's amount, the ammonia correction, and the changed-only mode's guards.
#include "scenarios/recalc_water.h"

#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/ion_balance_rounds.h"
#include "engine/scenario_inputs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/multi_mix.h"
#include "scenarios/product_coupling.h"
#include "state/app_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "support/major_ions.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A cooling water, mg/L, alkalinity as CaCO3; sodium low enough that the anions exceed the
// cations by well over 5 %.
void TypicalWater(float* v) {
    FillTypicalCoolingWater(v);
}

class RecalcWaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        AnyProductSelected = AnyMetalSelected = 0;
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        SourceEntered = 0;
        AnalysisChanged = 0;
        ModelsCurrent = 0;
        ActiveWaterSlot = WaterSlot::Source;
        UnitSettings.balancing.anionBalanceIon = 1; // chloride
        UnitSettings.balancing.cationBalanceIon = 0;
    }

    // The user's input form: the values into the base and the stored water.
    void Enter(const AnalysisValues& v) {
        SetBaseWater(v);
        CopyAnalysisValues(StoredWaters[0].analysis.values, v);
    }
};

// The preparation pass of the water as entered: leaves the imbalance and its flags.
void PreparationPass(const AnalysisValues& v) {
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    CopyAnalysisValues(WorkingAnalysis.values, v);
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    WorkingAnalysis.values[IonSlot::RunBasis] = ConcentrationBasis;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = UnitSettings.balancing.cationBalanced =
        UnitSettings.balancing.anionBalanced = 0;
    UnitSettings.carbonConservationMode = 0;
    // The end is not read: the tests read the imbalance the pass leaves, of a water that settles
    // and of one that cannot (at pH 50).
    static_cast<void>(RunChemistryEngine());
}

// The water as the ion balance completes it, by hand: the preparation pass's balancing amount
// added to chloride or sodium, and the balanced water prepared again until its own preparation
// finds nothing to add. Leaves that last preparation pass in the engine's records.
void BalanceByHand(AnalysisValues& v) {
    PreparationPass(v);
    for (int round = 0; round < 8; ++round) {
        const float amount = EngineResults[ResultSlot::BalancingAmount];
        if (UnitSettings.balancing.anionBalanced)
            v[IonSlot::Chloride] += amount;
        else if (UnitSettings.balancing.cationBalanced)
            v[IonSlot::Sodium] += amount;
        else
            return;
        PreparationPass(v);
    }
}

// Both passes by hand on the water the balance completes, with the preparation pass's carbonic
// acid handed to the full pass.
ResultVector DirectRun(const AnalysisValues& entered) {
    float v[IonSlot::Count];
    CopyAnalysisValues(v, entered);
    BalanceByHand(v);
    float* w = WorkingAnalysis.values;
    SavedCarbonicAcid = CarbonicAcidMgL;
    w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = 3;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    EXPECT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    return EngineResults;
}

TEST_F(RecalcWaterTest, StoredResultsEqualADirectEngineRunAndTheWaterIsPresent) {
    float v[IonSlot::Count];
    TypicalWater(v);
    const ResultVector direct = DirectRun(v);
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(StoredWaters[0].results[i], direct[i]) << "slot " << i;
    EXPECT_EQ(StoredWaters[0].entered, 1);
    EXPECT_EQ(SourceEntered, 1);
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(CurrentResults[i], direct[i]) << "slot " << i;
}

TEST_F(RecalcWaterTest, ImbalanceOverFivePercentIsAddedToTheChosenIonInEveryCopy) {
    float v[IonSlot::Count];
    TypicalWater(v);
    // Balance on nitrate or on potassium, whichever side the pass reports; the pass gives the
    // amount in the balancing ion's own unit.
    UnitSettings.balancing.anionBalanceIon = 2;
    UnitSettings.balancing.cationBalanceIon = 1;
    PreparationPass(v);
    ASSERT_TRUE(UnitSettings.balancing.anionBalanced || UnitSettings.balancing.cationBalanced);
    const bool anion = UnitSettings.balancing.anionBalanced != 0;
    const float amount = EngineResults[ResultSlot::BalancingAmount];
    ASSERT_GT(std::fabs(amount), 0.05f * v[IonSlot::Sodium]);
    const int ion = anion ? IonSlot::Nitrate : IonSlot::Potassium;
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_FLOAT_EQ(BaseAnalysis[ion], amount);
    EXPECT_FLOAT_EQ(StoredWaters[0].analysis.values[ion], amount);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[ion], amount);
    // A second recalculation starts from the balanced water: nothing more to add.
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_NEAR(BaseAnalysis[ion], amount, 0.01f * std::fabs(amount));
}

TEST_F(RecalcWaterTest, OtherUnitChoicesGiveTheSameResults) {
    float v[IonSlot::Count];
    TypicalWater(v);
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    const ResultVector inMgL = StoredWaters[0].results;

    // Calcium and magnesium as CaCO3 (factors 0.4005 and 0.2429 of the unit table).
    UnitSettings.choices[UnitField::Calcium] = 1;
    UnitSettings.choices[UnitField::Magnesium] = 1;
    TypicalWater(v);
    v[IonSlot::Calcium] = 80.0f / 0.4005f;
    v[IonSlot::Magnesium] = 20.0f / 0.2429f;
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    for (int s : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Ryznar,
                  ResultSlot::TotalDissolvedSolids, ResultSlot::Conductivity, ResultSlot::Dic}) {
        EXPECT_NEAR(StoredWaters[0].results[s], inMgL[s], 1e-3 * std::fabs(inMgL[s]) + 1e-5)
            << "slot " << s;
    }
}

TEST_F(RecalcWaterTest, AmmoniaAsNitrogenIsSubtractedFromTheAlkalinityAsCaCO3) {
    float v[IonSlot::Count];
    TypicalWater(v);
    v[IonSlot::Ammonia] = 2.0f;
    UnitSettings.choices[UnitField::Ammonia] = 2;
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    // 50.0445 / 14.0067 mg/L as CaCO3 per mg/L as N.
    EXPECT_NEAR(BaseAnalysis[IonSlot::AlkalinityLessAmmonia],
                WorkingAnalysis.values[IonSlot::TotalAlkalinity] - 2.0f * 3.57290f, 1e-3);
}

TEST_F(RecalcWaterTest, ConservationModeOutOfRangeComesBackAsZero) {
    float v[IonSlot::Count];
    TypicalWater(v);
    Enter(v);
    UnitSettings.carbonConservationMode = 7;
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 0);
    UnitSettings.carbonConservationMode = 2;
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 2);
}

TEST_F(RecalcWaterTest, ChangedOnlyWithoutSourceDoesNothingAndWithoutChangeKeepsChemistry) {
    float v[IonSlot::Count];
    TypicalWater(v);
    Enter(v);
    for (std::int16_t slot : {0, 1, 2, 5}) {
        ActiveWaterSlot = slot;
        RecalcWater(0, RecalcChangedOnly, nullptr);
        EXPECT_EQ(ModelsCurrent, 0) << "slot " << slot;
        EXPECT_EQ(StoredWaters[0].entered, 0);
    }
    ActiveWaterSlot = 0;
    RecalcWater(0, RecalcFull, nullptr);
    const ResultVector full = StoredWaters[0].results;
    BaseAnalysis[IonSlot::Calcium] = 300.0f; // not flagged as a change
    RecalcWater(0, RecalcChangedOnly, nullptr);
    EXPECT_EQ(ModelsCurrent, 1);
    EXPECT_EQ(StoredWaters[0].results[ResultSlot::CalciteSat], full[ResultSlot::CalciteSat]);
    AnalysisChanged = 1;
    RecalcWater(0, RecalcChangedOnly, nullptr);
    EXPECT_GT(StoredWaters[0].results[ResultSlot::CalciteSat], full[ResultSlot::CalciteSat]);
}

TEST_F(RecalcWaterTest, ProductChangeAddingZincTurnsChangedOnlyIntoAFullRecalculation) {
    float v[IonSlot::Count];
    TypicalWater(v);
    Enter(v);
    std::memset(&WorkingProduct.record, 0, sizeof WorkingProduct.record);
    RecalcWater(0, RecalcFull, nullptr);
    const ResultVector full = StoredWaters[0].results;
    SourceEntered = 1;
    AnyProductSelected = 1;
    BaseAnalysis[IonSlot::Calcium] = 300.0f; // shows whether the chemistry ran again

    // A new product without orthophosphate, polyphosphate or zinc: the models only.
    std::strcpy(WorkingProduct.record.name, "PLAIN");
    RecalcWater(0, RecalcChangedOnly, nullptr);
    EXPECT_EQ(AnalysisChanged, 0);
    EXPECT_EQ(StoredWaters[0].results[ResultSlot::CalciteSat], full[ResultSlot::CalciteSat]);

    // A product with a trace of zinc, 0.005 % (above the 1e-6 % the models add from, not above the
    // 0.01 % the coupling counts): the models only.
    std::strcpy(WorkingProduct.record.name, "TRACE");
    WorkingProduct.record.components[3].constants[8] = 0.005f;
    RecalcWater(0, RecalcChangedOnly, nullptr);
    EXPECT_EQ(AnalysisChanged, 0);
    EXPECT_EQ(StoredWaters[0].results[ResultSlot::CalciteSat], full[ResultSlot::CalciteSat]);

    // Another product with zinc above 0.01 in a component: the water itself changes.
    std::strcpy(WorkingProduct.record.name, "ZINC");
    WorkingProduct.record.components[3].constants[8] = 0.5f;
    RecalcWater(0, RecalcChangedOnly, nullptr);
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_GT(StoredWaters[0].results[ResultSlot::CalciteSat], full[ResultSlot::CalciteSat]);
    std::memset(&WorkingProduct.record, 0, sizeof WorkingProduct.record);
    AnyProductSelected = 0;
    AnalysisChanged = 0;
}

TEST_F(RecalcWaterTest, PreparationPassHydrogenAndHydroxideAreKeptForTheWaterRecalculatedLast) {
    float v[IonSlot::Count], balanced[IonSlot::Count];
    TypicalWater(v);
    CopyAnalysisValues(balanced, v);
    BalanceByHand(balanced); // the preparation of the water as balanced
    const float hydroxide = HydroxideMgL;
    const float hydrogen = HydrogenIonMgL;
    ASSERT_GT(hydroxide, 0.0f);
    ASSERT_GT(hydrogen, 0.0f);
    // Fields 4 (OH-) and 5 (H+) of the last-recalculated snapshot, whichever water it was.
    for (std::int16_t slot : {WaterSlot::WaterOne, WaterSlot::MixSource}) {
        std::memset(&LastRecalcSnapshot, 0, sizeof LastRecalcSnapshot);
        ActiveWaterSlot = slot;
        MixSourceIndex = 0;
        SetBaseWater(v);
        CopyAnalysisValues(StoredWaters[1].analysis.values, v);
        RecalcWater(0, RecalcFull, nullptr);
        EXPECT_EQ(LastRecalcSnapshot.field[3], hydroxide) << "slot " << slot;
        EXPECT_EQ(LastRecalcSnapshot.field[4], hydrogen) << "slot " << slot;
    }
    std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
}

// The changed-only mode reruns the models only when a choice, stale models or a changed model
// input asks for it; either way the slot keeps the current model outputs.
TEST_F(RecalcWaterTest, ChangedOnlyEvaluatesTheModelsOnlyWhenSomethingAsksForIt) {
    float v[IonSlot::Count];
    TypicalWater(v);
    Enter(v);
    std::memset(&ProductOne, 0, sizeof ProductOne);
    std::strcpy(ProductOne.record.name, "PLAIN");
    WorkingProduct = ProductOne;
    SlotFlags.productOne = 1;
    AnyProductSelected = 1;
    RecalcWater(0, RecalcFull, nullptr);
    const float time = SystemSpec.ResidenceTime;
    const float target = CorrosionTarget;

    struct Case {
        const char* what;
        int productSelected;
        int metalSelected;
        std::int16_t modelsCurrent;
        float timeShift;
        float targetShift;
        bool evaluated;
    };
    const Case cases[] = {
        {"nothing changed, product output on", 0, 0, 1, 0, 0, false},
        {"product chosen", 1, 0, 1, 0, 0, true},
        {"metallurgy chosen", 0, 1, 1, 0, 0, true},
        {"models stale", 0, 0, 0, 0, 0, true},
        {"residence time changed", 0, 0, 1, 60, 0, true},
        {"corrosion target changed", 0, 0, 1, 0, 1.5f, true},
    };
    for (const Case& c : cases) {
        ProductSelected = c.productSelected;
        MetalSelected = c.metalSelected;
        ModelsCurrent = c.modelsCurrent;
        SystemSpec.ResidenceTime = time + c.timeShift;
        ModelRunMemory.residenceTime = time;
        CorrosionTarget = target + c.targetShift;
        ModelRunCorrosionTarget = target;
        RecalcModelOutputs.value[0] = -7.0f; // no model gives a negative dose
        RecalcWater(0, RecalcChangedOnly, nullptr);
        EXPECT_EQ(RecalcModelOutputs.value[0] != -7.0f, c.evaluated) << c.what;
        EXPECT_EQ(ModelsCurrent, c.evaluated ? 1 : c.modelsCurrent) << c.what;
        EXPECT_EQ(SlotModelOutputs[0].productOneDose, RecalcModelOutputs.value[0]) << c.what;
        EXPECT_EQ(StoredWaters[0].modelOutputs.productOneDose, RecalcModelOutputs.value[0])
            << c.what;
    }
    SystemSpec.ResidenceTime = time;
    CorrosionTarget = target;
    ProductSelected = MetalSelected = 0;
    std::memset(&ProductOne, 0, sizeof ProductOne);
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    AnyProductSelected = 0;
}

// Waters from workspace files older than version 108: the total alkalinity is derived again
// from the M and P fields by the alkalinity form (factors of the input form); from version 108
// on it is taken as stored.
TEST_F(RecalcWaterTest, OldWorkspaceWatersDeriveTheTotalAlkalinityFromMAndP) {
    struct Case {
        std::int16_t version;
        std::int16_t form;
        float m;
        float p;
        float total;
    };
    const Case cases[] = {
        {107, 6, 5.0f, 0.0f, 50.0f},
        {108, 6, 5.0f, 0.0f, 150.0f},
        {107, 1, 120.0f, 0.0f, 120.0f},
        {107, 2, 100.0f, 10.0f, 0.82016903f * 100.0f + 3.3357828f * 10.0f},
        {107, 4, 3.0f, 0.0f, 3.0f * 500.05f / 30.0f}, // ml N/30 acid
        {107, 5, 3.0f, 0.0f, 3.0f * 50.0445f},        // epm
        {107, 7, 2.0f, 0.0f, 17.9f * 2.0f},
    };
    const std::int16_t version = LoadedVersion;
    for (const Case& c : cases) {
        float v[IonSlot::Count];
        TypicalWater(v);
        v[IonSlot::MAlkalinity] = c.m;
        v[IonSlot::PAlkalinity] = c.p;
        Enter(v);
        UnitSettings.alkalinityForm = c.form;
        LoadedVersion = c.version;
        RecalcWater(0, RecalcFull, nullptr);
        EXPECT_FLOAT_EQ(BaseAnalysis[IonSlot::TotalAlkalinity], c.total)
            << "version " << c.version << " form " << c.form;
    }
    LoadedVersion = version;
}

TEST_F(RecalcWaterTest, APhDerivedByThePreparationPassReachesTheStoredWater) {
    float v[IonSlot::Count];
    TypicalWater(v);
    v[IonSlot::Ph] = 0.0f;
    PreparationPass(v);
    const float derived = WorkingAnalysis.values[IonSlot::Ph];
    ASSERT_GT(derived, 0.0f);
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_EQ(StoredWaters[0].analysis.values[IonSlot::Ph], derived);
    // Slot 41 holds the pass's carbonic acid, not the engine's -1 mark.
    EXPECT_GE(StoredWaters[0].analysis.values[IonSlot::DissolvedCarbonicAcid], 0.0f);
}

TEST_F(RecalcWaterTest, BalancingIonChoicesOutsideTheListAddNothing) {
    float v[IonSlot::Count];
    TypicalWater(v);
    PreparationPass(v);
    ASSERT_TRUE(UnitSettings.balancing.anionBalanced || UnitSettings.balancing.cationBalanced);
    // An anion imbalance with an unknown anion does not fall back on the cation.
    UnitSettings.balancing.anionBalanceIon = 3;
    UnitSettings.balancing.cationBalanceIon = 2;
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    for (int ion : {IonSlot::Chloride, IonSlot::Sulfate, IonSlot::Nitrate, IonSlot::Sodium,
                    IonSlot::Potassium}) {
        EXPECT_EQ(BaseAnalysis[ion], v[ion]) << "slot " << ion;
        EXPECT_EQ(StoredWaters[0].analysis.values[ion], v[ion]) << "slot " << ion;
    }
}

TEST(ModelVariableInputTest, CodesOutsideTheKnownRangesGiveZero) {
    CurrentResults[5] = 3.5f;
    BaseAnalysis[IonSlot::Iron] = 0.7f;
    EXPECT_EQ(ModelVariableInput(5), 3.5f);
    EXPECT_EQ(ModelVariableInput(111), 0.7f);
    // 91..99 name analysis slots 0..8 as the models' input block holds them.
    BaseAnalysis[IonSlot::Ph] = 7.25f;
    EXPECT_EQ(ModelVariableInput(91), 7.25f);
    for (int code : {-5, 80, 90, 164, 199, 250, 303, 400, 32000})
        EXPECT_EQ(ModelVariableInput(code), 0.0f) << code;
}

} // namespace

namespace {

// A water whose balance would need an infinite amount (a pH no form accepts, reached through a
// file): the ion keeps its entered value everywhere, and a message says so.
TEST_F(RecalcWaterTest, ImpossibleBalanceKeepsTheIonAsEntered) {
    TestingResetDialogDriver();
    float v[IonSlot::Count];
    TypicalWater(v);
    v[IonSlot::Ph] = 50.0f;
    PreparationPass(v);
    ASSERT_TRUE(UnitSettings.balancing.anionBalanced || UnitSettings.balancing.cationBalanced);
    const float amount = EngineResults[ResultSlot::BalancingAmount];
    const int ion = UnitSettings.balancing.anionBalanced ? IonSlot::Chloride : IonSlot::Sodium;
    ASSERT_FALSE(std::isfinite(v[ion] + amount) && v[ion] + amount >= 0.0f &&
                 std::fabs(amount) < 1e37f)
        << amount;
    TestingAnswerMessageBoxes({IDOK});
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_EQ(BaseAnalysis[ion], v[ion]);
    EXPECT_EQ(StoredWaters[0].analysis.values[ion], v[ion]);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("is kept as entered"), std::string::npos);
    TestingResetDialogDriver();
}

// A caustic water at pH 13.4: its hydroxide far outweighs its cations, and the sodium its first
// preparation finds falls short of the gap by more than five per cent; a second round completes it,
// and nothing is said. Where the rounds run out first (one round here), the water is the one the
// last round left, and a box says how far it still is from its balance.
TEST_F(RecalcWaterTest, BalanceRoundsThatRunOutAreSaid) {
    TestingResetDialogDriver();
    float v[IonSlot::Count];
    FillMajorIons(v, {13.4f, 0, 10, 2, 300, 0, 100, 50, 5, 25});
    UnitSettings.choices[UnitField::Temperature] = 1; // C
    Enter(v);
    const SearchResult met = RunRecalculationPasses(WaterSlot::Source, true).balance;
    EXPECT_EQ(met.end, SearchEnd::Converged);
    EXPECT_EQ(met.evaluations, 2);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    const float balanced = BaseAnalysis[IonSlot::Sodium];
    EXPECT_GT(balanced, 8000.0f);

    IonBalanceRounds = 1;
    Enter(v);
    TestingAnswerMessageBoxes({IDOK});
    const SearchResult out = RunRecalculationPasses(WaterSlot::Source, true).balance;
    EXPECT_EQ(out.end, SearchEnd::StepLimit);
    EXPECT_EQ(out.evaluations, 1);
    // Left at the first round's sodium, the one the second round starts from; still short of the
    // balanced water by the amount the second round adds.
    EXPECT_EQ(out.x, BaseAnalysis[IonSlot::Sodium]);
    EXPECT_EQ(out.x, StoredWaters[0].analysis.values[IonSlot::Sodium]);
    EXPECT_GT(out.fx, 0.05 * out.x);
    EXPECT_EQ(static_cast<float>(out.x) + static_cast<float>(out.fx), balanced);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& text = TestingMessageBoxesShown()[0].text;
    char figures[160];
    std::snprintf(figures, sizeof figures, "after 1 addition it would still need %g more sodium",
                  out.fx);
    EXPECT_NE(text.find("The ion balance of this water was not met"), std::string::npos) << text;
    EXPECT_NE(text.find(figures), std::string::npos) << text;
    std::snprintf(figures, sizeof figures, "The sodium is kept at %g", out.x);
    EXPECT_NE(text.find(figures), std::string::npos) << text;

    // The recalculation says so as it computes the water.
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    Enter(v);
    RecalcWater(0, RecalcFull, nullptr);
    EXPECT_EQ(BaseAnalysis[IonSlot::Sodium], static_cast<float>(out.x));
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
    TestingResetDialogDriver();
}

// What a recalculation of the source water leaves for the pages, the workspace and the drivers
// that start from it, as bytes.
std::vector<unsigned char> RecalculationRecords() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    add(&StoredWaters[0].analysis, sizeof StoredWaters[0].analysis);
    add(&StoredWaters[0].results, sizeof StoredWaters[0].results);
    add(&StoredWaters[0].modelOutputs, sizeof StoredWaters[0].modelOutputs);
    add(&CarbonateSnapshots[0], sizeof CarbonateSnapshots[0]);
    add(WorkingAnalysis.values, sizeof WorkingAnalysis.values);
    add(BaseAnalysis, sizeof BaseAnalysis);
    add(BaseWaterCopy, sizeof BaseWaterCopy);
    add(&CurrentResults, sizeof CurrentResults);
    add(&EngineResults, sizeof EngineResults);
    add(ConstantsBlock, sizeof ConstantsBlock);
    add(&RecalcModelOutputs, sizeof RecalcModelOutputs);
    add(&CurrentModelOutputs, sizeof CurrentModelOutputs);
    add(&CouplingOutputs, sizeof CouplingOutputs);
    add(&SlotModelOutputs[0], sizeof SlotModelOutputs[0]);
    add(&SlotModelStatuses[0], sizeof SlotModelStatuses[0]);
    add(&SavedMineralBlock, sizeof SavedMineralBlock);
    for (const float* f : {&CarriedCalciumOxalateSat, &CarriedCalciumOxalateExcess, &ModelTimeCopy,
                           &LastCorrosionRateCopy})
        add(f, sizeof *f);
    return bytes;
}

// Recalculate with the products and metallurgies of the sample files, for waters with and without
// a pH, out of balance, and carrying zinc and pyrophosphate, each recalculated twice (the second
// time from its balanced values) and then the next water, as the user does: every record the same
// whether the coupling takes a run that repeats the run before it or runs the engine again.
TEST_F(RecalcWaterTest, RecalculateWithProductsEqualsRecalculateRunningEveryPass) {
    ProductSlot samples[4];
    MetalSlot metals[3];
    const char* productFiles[] = {"SCALECOR.PRD", "DISPERSE.PRD", "NODOSE.PRD"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LoadProductFile(SampleProductPath(productFiles[i]).c_str(), samples[i]).Ok());
    const char* metalFiles[] = {"MILDSTL.MET", "COPPER.MET", "NORATE.MET"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LoadProductFile(SampleProductPath(metalFiles[i]).c_str(), metals[i]).Ok());
    // Product one, product two, metal one, metal two (index into the samples, -1 none).
    struct Selection {
        int productOne, productTwo, metalOne, metalTwo;
    };
    const Selection selections[] = {{-1, -1, -1, -1}, {0, -1, -1, -1}, {-1, -1, 0, -1},
                                    {0, -1, 0, -1},   {0, 1, 0, 1},    {1, 0, 1, 0},
                                    {-1, 1, -1, 1},   {2, -1, 2, -1},  {2, 0, 2, 0}};
    float waters[4][IonSlot::Count];
    for (float* v : waters)
        TypicalWater(v);
    waters[1][IonSlot::Ph] = 0.0f;
    waters[2][IonSlot::Chloride] = 900.0f;
    waters[3][IonSlot::Calcium] = 300.0f;
    waters[3][IonSlot::TotalAlkalinity] = waters[3][IonSlot::MAlkalinity] = 400.0f;
    waters[3][IonSlot::Zinc] = 1.0f;
    waters[3][IonSlot::Pyrophosphate] = 0.5f;
    waters[3][IonSlot::Ph] = 8.4f;
    SystemSpec.ResidenceTime = 86400.0f;
    UnitSettings.choices[UnitField::Temperature] = 1;

    auto recalculateAll = [&](bool skip) {
        CouplingSkipsRepeatedRuns = skip;
        std::vector<std::vector<unsigned char>> records;
        for (const AnalysisValues& v : waters) {
            Enter(v);
            for (int again = 0; again < 2; ++again) {
                RecalcWater(0, RecalcFull, nullptr);
                records.push_back(RecalculationRecords());
            }
        }
        CouplingSkipsRepeatedRuns = true;
        return records;
    };
    for (std::size_t s = 0; s < std::size(selections); ++s) {
        const Selection& sel = selections[s];
        SCOPED_TRACE(testing::Message() << "selection " << s);
        ProductOne = sel.productOne >= 0 ? samples[sel.productOne] : ProductSlot{};
        ProductTwo = sel.productTwo >= 0 ? samples[sel.productTwo] : ProductSlot{};
        MetalOne = sel.metalOne >= 0 ? metals[sel.metalOne] : MetalSlot{};
        MetalTwo = sel.metalTwo >= 0 ? metals[sel.metalTwo] : MetalSlot{};
        SlotFlags.productOne = sel.productOne >= 0;
        SlotFlags.productTwo = sel.productTwo >= 0;
        SlotFlags.metalOne = sel.metalOne >= 0;
        SlotFlags.metalTwo = sel.metalTwo >= 0;
        AnyProductSelected = SlotFlags.productOne || SlotFlags.productTwo;
        AnyMetalSelected = SlotFlags.metalOne || SlotFlags.metalTwo;
        for (std::int16_t control : {0, 3}) {
            PhControlMode = control;
            WorkingProduct = ProductOne;
            WorkingMetal = MetalOne;
            const auto plain = recalculateAll(false);
            WorkingProduct = ProductOne;
            WorkingMetal = MetalOne;
            const auto taken = recalculateAll(true);
            ASSERT_EQ(plain.size(), taken.size());
            for (std::size_t k = 0; k < plain.size(); ++k) {
                EXPECT_TRUE(plain[k] == taken[k]) << "pH control " << control << ", recalculation "
                                                  << k << " (water " << k / 2 << ")";
            }
            if (s == 3) { // the scale and corrosion inhibitor with mild steel: both models speak
                EXPECT_GT(RecalcModelOutputs.value[0], 0.0f);
                EXPECT_GT(RecalcModelOutputs.value[2], 0.0f);
            }
        }
    }
    SlotFlags = {};
    ProductOne = ProductTwo = ProductSlot{};
    MetalOne = MetalTwo = MetalSlot{};
    AnyProductSelected = AnyMetalSelected = 0;
    PhControlMode = 0;
}

} // namespace

namespace {

// The waters a route to a recalculation stores: the source water typed in the form, water one
// and water two, and a multi-mix source.
enum class Route { SourceForm, WaterOne, WaterTwo, MixSource };

struct Recalculated {
    ResultVector results;
    float water[IonSlot::Count];
    float snapshot[18]; // the carbonate snapshot the blend or the mix reads
};

// Water `v` entered by `route` and recalculated: what its stored record and snapshot hold.
Recalculated RecalculateBy(Route route, const AnalysisValues& v) {
    Recalculated r{};
    if (route == Route::MixSource) {
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
        MixDisplayResults = MixPrintResults = 0;
        CopyAnalysisValues(MixSourceStore.waters[0].values, v);
        MixSourceStore.weightPercent[0] = 100;
        MixSourceIndex = 0;
        ActivateMixSource();
        r.results = MixSourceStore.results[0];
        CopyAnalysisValues(r.water, MixSourceStore.waters[0].values);
        for (int i = 0; i < 18; ++i)
            r.snapshot[i] = MixSourceStore.snapshot[i][0];
        return r;
    }
    const int slot = route == Route::SourceForm ? WaterSlot::Source
                     : route == Route::WaterOne ? WaterSlot::WaterOne
                                                : WaterSlot::WaterTwo;
    CopyAnalysisValues(StoredWaters[slot].analysis.values, v);
    if (route == Route::SourceForm) {
        ActiveWaterSlot = WaterSlot::Source;
        SetBaseWater(v); // the form's OK
        RecalcWater(0, RecalcFull, nullptr);
    } else {
        RecalcStoredWater(nullptr, slot);
    }
    r.results = StoredWaters[slot].results;
    CopyAnalysisValues(r.water, StoredWaters[slot].analysis.values);
    std::memcpy(r.snapshot, CarbonateSnapshots[slot].field, sizeof r.snapshot);
    return r;
}

// A water the ion balance completes is the same water typed complete in the form, whichever way
// it is entered: every result, its derived carbonate and the snapshot the blend and the mix read
// within float noise, and its cations and anions within the balance's 5 % of each other. The
// cooling water at 95 F short of sulfate, the typical cooling water short of sodium, and an acid
// water at pH 2 short of sulfate (a part of the sulfate added there is bisulfate, which carries
// one charge: balanced once, its cations stood 18 % above its anions, and each recalculation
// added more). The balanced water's carbonate is that of the water as it is, as the chemistry
// has it: the M alkalinity of its results is the one typed (within the speciation's tolerance),
// and the bicarbonate and carbonate its preparation keeps are split as its full pass at the same
// pH and temperature splits them (prepared short of 163 mg/L of sulfate, the cooling water held
// 260.80 mg/L of HCO3 and 20.69 of CO3 with an M alkalinity of 249.27; typed complete, 262.76 and
// 19.72 with 250.12).
TEST_F(RecalcWaterTest, AWaterTheBalanceCompletesIsTheWaterTypedComplete) {
    struct Case {
        const char* name;
        MajorIons water;
        int ion;
        std::int16_t anionIon, cationIon;
        std::int16_t temperatureUnit;
    };
    const Case cases[] = {
        {"cooling water at 95 F short of sulfate", kSulfateShortCoolingWater, IonSlot::Sulfate, 0,
         0, 0},
        {"typical cooling water short of sodium",
         {7.8f, 150.0f, 80.0f, 20.0f, 40.0f, 0.0f, 250.0f, 120.0f, 15.0f, 25.0f},
         IonSlot::Sodium,
         1,
         0,
         1},
        {"acid water at pH 2 short of sulfate",
         {2.0f, 0.0f, 80.0f, 20.0f, 60.0f, 5.0f, 120.0f, 100.0f, 10.0f, 77.0f},
         IonSlot::Sulfate,
         0,
         0,
         0},
    };
    const Route routes[] = {Route::SourceForm, Route::WaterOne, Route::WaterTwo, Route::MixSource};
    const char* routeNames[] = {"source form", "water one", "water two", "multi-mix source"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float entered[IonSlot::Count];
        FillMajorIons(entered, c.water);
        auto start = [&] {
            SetUp();
            UnitSettings.choices[UnitField::Temperature] = c.temperatureUnit;
            UnitSettings.balancing.anionBalanceIon = c.anionIon;
            UnitSettings.balancing.cationBalanceIon = c.cationIon;
        };
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(routeNames[r]);
            start();
            const Recalculated balanced = RecalculateBy(routes[r], entered);
            const float added = balanced.water[c.ion] - entered[c.ion];
            ASSERT_GT(added, 0.1f * entered[c.ion]) << "the balance completes the water";

            // The same water typed complete, by the same route and in the form.
            float complete[IonSlot::Count];
            CopyAnalysisValues(complete, entered);
            complete[c.ion] = balanced.water[c.ion];
            Recalculated typed[2];
            for (int k = 0; k < 2; ++k) {
                start();
                typed[k] = RecalculateBy(k == 0 ? routes[r] : Route::SourceForm, complete);
                EXPECT_EQ(typed[k].water[c.ion], complete[c.ion]) << "nothing to add " << k;
            }
            for (int slot = 0; slot < ResultSlot::Count; ++slot) {
                EXPECT_FLOAT_EQ(balanced.results[slot], typed[0].results[slot])
                    << "result " << slot;
                EXPECT_FLOAT_EQ(balanced.results[slot], typed[1].results[slot])
                    << "result " << slot << " in the form";
            }
            for (int slot : {IonSlot::Ph, IonSlot::Bicarbonate, IonSlot::Carbonate,
                             IonSlot::DissolvedCarbonicAcid})
                EXPECT_FLOAT_EQ(balanced.water[slot], typed[0].water[slot]) << "water " << slot;
            for (int i = 0; i < 18; ++i)
                EXPECT_FLOAT_EQ(balanced.snapshot[i], typed[0].snapshot[i]) << "snapshot " << i;

            // The chemistry of the water as it is.
            const ResultVector& res = balanced.results;
            EXPECT_LE(res[ResultSlot::CationAnionRatio], 1.05f);
            EXPECT_GE(res[ResultSlot::CationAnionRatio], 1.0f / 1.05f);
            if (entered[IonSlot::MAlkalinity] > 0) {
                EXPECT_NEAR(res[ResultSlot::MAlkalinity], entered[IonSlot::MAlkalinity],
                            1e-3f * entered[IonSlot::MAlkalinity]);
                const double kept = balanced.water[IonSlot::Carbonate] /
                                    static_cast<double>(balanced.water[IonSlot::Bicarbonate]);
                const double speciated = res[ResultSlot::Carbonate] /
                                         static_cast<double>(res[ResultSlot::BicarbonateAll]);
                EXPECT_NEAR(kept, speciated, 1e-3 * speciated) << "CO3/HCO3";
            }
        }
    }
}
} // namespace
