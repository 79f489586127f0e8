// Every calculation driver gives back what it borrows of the engine's state. On a session whose
// waters are all computed (the source water last, as the input form leaves it), typed in mg/L and
// again on the epm basis, each driver (the profiles, the single-water grid, the blend, the three
// blend grids, the multi-source mix, the pH target, the searched targets, the recalculations) runs
// twice from that state, and every record of the engine, with the engine's state kept in the
// program's records, is compared byte for byte before and after: a value the driver borrows
// (ConstantsBlock values, LastCarbonate, the carbonate block ...) must be back, an input of the
// engine must be untouched unless the driver's description says it writes it, and only the
// engine's outputs of its last run (results, side values, the reports of its searches and models)
// may be left as the driver's last run left them. The mixing drivers run again in a session
// without a source water (whose state would be given back over theirs), and the searched targets
// on a water without carbonate (whose search starts by writing LastCarbonate).
#include "engine/start_values.h"

#include "engine/dosage_model.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/thermo_database.h"
#include "engine/units.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "support/engine_input_records.h"
#include "support/sample_water.h"
#include "typed_units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// The units by their name in the tests' output.
static void PrintTo(const Units& units, std::ostream* os) {
    *os << units.name;
}

namespace {

// A run of bytes of a named record.
struct Span {
    const void* at;
    std::size_t size;
    const char* name;

    bool Holds(const void* p) const {
        const auto* b = static_cast<const unsigned char*>(at);
        const auto* q = static_cast<const unsigned char*>(p);
        return q >= b && q < b + size;
    }
};
template <class Record> Span Whole(const Record& record, const char* name) {
    return {&record, sizeof record, name};
}
Span ConstantSlots(int first, int count) {
    return {&ConstantsBlock[first], sizeof(float) * static_cast<std::size_t>(count),
            "ConstantsBlock"};
}

// The engine's inputs: what the engine reads and no run of it writes. (The working analysis, which
// the engine reads and writes, is checked by what each driver leaves in it.)
std::vector<Span> EngineInputs() {
    std::vector<Span> spans;
    for (const EngineInputRecord& r : EngineInputRecords())
        spans.push_back({r.at, r.size, r.name});
    return spans;
}

// The engine's state that the program's records keep: the carbonate state of the last
// recalculation, what it keeps of its water and of the stored waters, the product feedback, the
// last model run, the multi-mix sources.
std::vector<Span> KeptEngineState() {
    return {
        Whole(LastCarbonate, "LastCarbonate"),
        Whole(LastCarbonicAcid, "LastCarbonicAcid"),
        Whole(LastRecalcSnapshot, "LastRecalcSnapshot"),
        Whole(CarbonateSnapshots, "CarbonateSnapshots"),
        Whole(CurrentResults, "CurrentResults"),
        Whole(RecalcModelOutputs, "RecalcModelOutputs"),
        Whole(CurrentModelOutputs, "CurrentModelOutputs"),
        Whole(SlotModelOutputs, "SlotModelOutputs"),
        Whole(SlotModelStatuses, "SlotModelStatuses"),
        Whole(OrthophosphateStepDone, "OrthophosphateStepDone"),
        Whole(ModelRunMemory, "ModelRunMemory"),
        Whole(MixSourceStore, "MixSourceStore"),
    };
}

// The named outputs of the engine that a driver may borrow.
std::vector<Span> EngineOutputs() {
    return {
        Whole(ConstantsBlock, "ConstantsBlock"),
        Whole(BlendCarbonateState, "BlendCarbonateState"),
        Whole(BlendBalanceResidual, "BlendBalanceResidual"),
        Whole(CarbonicAcidMgL, "CarbonicAcidMgL"),
        Whole(WorkingAnalysis, "WorkingAnalysis"),
        Whole(EngineResults, "EngineResults"),
    };
}

// What a driver leaves in the working analysis.
enum class Leaves {
    BaseWater,        // the base water with the run flags of a water whose carbonate is known
    BaseWaterSpecies, // the same, its slots 29 and 30 the LastCarbonate species
    LastBlend,        // the last blend's alkalinity, pH and temperature for the pages
    LastMix,          // the same of the mixed water of the multi-source mix
    AsFound,          // the working analysis as the driver found it
};

struct Driver {
    const char* name;
    void (*run)();
    std::vector<Span> borrowed; // outputs of the engine it must give back
    std::vector<Span> writes;   // inputs and kept state its description says it writes
    Leaves leaves;
    bool changesNothing = false; // not even an output of the engine
};

// Every driver borrows the base water and its model copy: a driver sets the base analysis's run
// basis for its trials and gives each point's water to the models as the model copy. Both are
// inputs of the models-only rerun of the source water (its model variables read the base analysis
// by slot), so that a driver leaving them changed would have a product dose computed from another
// water than the source water.
const Span kBaseWater = Whole(BaseAnalysis, "BaseAnalysis");
const Span kModelWater = Whole(BaseWaterCopy, "BaseWaterCopy");

// ConstantsBlock values 1 to 8 and 1 to 9 (ConstSlot 4 to 11 and 4 to 12) with LastCarbonate, and
// the base water.
std::vector<Span> Borrows1To8(std::vector<Span> more = {}) {
    more.push_back(ConstantSlots(ConstSlot::K1Cond, 8));
    more.push_back(Whole(LastCarbonate, "LastCarbonate"));
    more.push_back(kBaseWater);
    more.push_back(kModelWater);
    return more;
}
std::vector<Span> Borrows1To9() {
    return {ConstantSlots(ConstSlot::K1Cond, 9), Whole(LastCarbonate, "LastCarbonate"), kBaseWater,
            kModelWater};
}
// The product feedback flags keep what the last driver left (the models-only rerun reads them).
const Span kFeedback = Whole(OrthophosphateStepDone, "OrthophosphateStepDone");
const Span kModelRun = Whole(ModelRunMemory, "ModelRunMemory");

// The drivers of the source water: the profiles, the single-water grid and the targets.
std::vector<Driver> SourceDrivers() {
    return {
        {"pH profile",
         [] { CalcPhProfile(nullptr); },
         Borrows1To9(),
         {kFeedback},
         Leaves::BaseWater},
        {"temperature profile",
         [] { CalcTempProfile(nullptr); },
         Borrows1To9(),
         {kFeedback},
         Leaves::BaseWater},
        {"single-water grid",
         [] { CalcWaterGrid(0, nullptr); },
         Borrows1To9(),
         {kFeedback},
         Leaves::BaseWater},
        {"pH target",
         [] { CalcAtTargetPh(); },
         Borrows1To8(),
         {kFeedback},
         Leaves::BaseWaterSpecies},
        {"D.I.C. target",
         [] { CalcAtTargetDic(); },
         Borrows1To8(),
         {kFeedback},
         Leaves::BaseWaterSpecies},
        {"index target",
         [] { CalcAtTargetIndex(); },
         Borrows1To8(),
         {kFeedback},
         Leaves::BaseWaterSpecies},
    };
}

// The drivers that mix water one and two, or the multi-mix sources. With a source water kept, the
// multi-source mix gives the source water's state back whole, and the working analysis with it.
std::vector<Driver> MixingDrivers(bool sourceKept) {
    const std::vector<Span> carbonateBlock = {Whole(BlendCarbonateState, "BlendCarbonateState"),
                                              Whole(BlendBalanceResidual, "BlendBalanceResidual")};
    return {
        {"blend", [] { CalcBlend(nullptr); }, Borrows1To8(), {kFeedback}, Leaves::LastBlend},
        {"blend grid pH-temperature",
         [] { CalcBlendGrid(0, nullptr); },
         Borrows1To8(carbonateBlock),
         {kModelRun, kFeedback},
         Leaves::BaseWater},
        {"blend grid percent-temperature",
         [] { CalcBlendGrid(3, nullptr); },
         Borrows1To8({Whole(CarbonicAcidMgL, "CarbonicAcidMgL")}),
         {kModelRun, kFeedback},
         Leaves::BaseWater},
        {"blend grid pH-percent",
         [] { CalcBlendGrid(4, nullptr); },
         Borrows1To8(carbonateBlock),
         {kModelRun, kFeedback},
         Leaves::BaseWater},
        {"multi-source mix",
         [] { CalcMultiMix(nullptr); },
         Borrows1To8(),
         {kFeedback},
         sourceKept ? Leaves::AsFound : Leaves::LastMix},
    };
}

// What the recalculation keeps of the source water and gives back after computing another water:
// the recalculation's carbonate state, constants and side values, the working analysis, the
// results and the model outputs.
std::vector<Span> SourceState() {
    std::vector<Span> spans = {Whole(ConstantsBlock, "ConstantsBlock"),
                               Whole(LastCarbonate, "LastCarbonate"),
                               Whole(LastCarbonicAcid, "LastCarbonicAcid"),
                               Whole(LastRecalcSnapshot, "LastRecalcSnapshot"),
                               Whole(CarbonicAcidMgL, "CarbonicAcidMgL"),
                               Whole(BlendCarbonateState, "BlendCarbonateState"),
                               Whole(BlendBalanceResidual, "BlendBalanceResidual"),
                               Whole(TotalAcidity, "TotalAcidity"),
                               Whole(HydrogenIonMgL, "HydrogenIonMgL"),
                               Whole(HydroxideMgL, "HydroxideMgL"),
                               Whole(PreparationAlkalinity, "PreparationAlkalinity"),
                               Whole(PreparationAcidity, "PreparationAcidity"),
                               Whole(PreparationCo2Figure, "PreparationCo2Figure"),
                               kBaseWater,
                               kModelWater,
                               Whole(WorkingAnalysis, "WorkingAnalysis"),
                               Whole(EngineResults, "EngineResults"),
                               Whole(CurrentResults, "CurrentResults"),
                               Whole(RecalcModelOutputs, "RecalcModelOutputs"),
                               Whole(CurrentModelOutputs, "CurrentModelOutputs")};
    return spans;
}

std::vector<Driver> Recalculations() {
    return {
        {"recalculation of water one",
         [] { RecalcStoredWater(nullptr, WaterSlot::WaterOne); },
         SourceState(),
         {Whole(StoredWaters[WaterSlot::WaterOne], "StoredWaters[1]"),
          Whole(CarbonateSnapshots[WaterSlot::WaterOne], "CarbonateSnapshots[1]"),
          Whole(SlotModelOutputs[WaterSlot::WaterOne], "SlotModelOutputs[1]"),
          Whole(SlotModelStatuses[WaterSlot::WaterOne], "SlotModelStatuses[1]")},
         Leaves::AsFound},
        // The source water computed again is the same water: nothing moves.
        {"recalculation of the source water",
         [] { RecalcStoredWater(nullptr, WaterSlot::Source); },
         {},
         {},
         Leaves::AsFound,
         true},
    };
}

// The bytes of every record compared: the engine's, and its state kept in the program's.
struct Bytes {
    const void* at;
    bool engine; // a record of the engine
    std::vector<unsigned char> bytes;
};
std::vector<Bytes> EngineState() {
    std::vector<Bytes> all;
    auto add = [&all](const void* at, std::size_t size, bool engine) {
        const auto* b = static_cast<const unsigned char*>(at);
        all.push_back({at, engine, std::vector<unsigned char>(b, b + size)});
    };
    for (const KeptRecord& r : RecordsKeptByteForByte(RecordGroup::Engine))
        add(r.record, r.size, true);
    for (const Span& s : KeptEngineState())
        add(s.at, s.size, false);
    return all;
}

const Span* Find(const std::vector<Span>& spans, const void* p) {
    for (const Span& s : spans)
        if (s.Holds(p))
            return &s;
    return nullptr;
}

std::string NameOf(const void* p, std::size_t size, const Driver& d) {
    for (const std::vector<Span>& list :
         {EngineInputs(), KeptEngineState(), EngineOutputs(), d.borrowed, d.writes})
        if (const Span* s = Find(list, p))
            return std::string(s->name) + " byte " +
                   std::to_string(static_cast<const unsigned char*>(p) -
                                  static_cast<const unsigned char*>(s->at));
    char text[80];
    std::snprintf(text, sizeof text, "a record of %zu bytes at %p", size, p);
    return text;
}

// What the driver changed that it may not leave changed: one line per record.
std::vector<std::string> Unexpected(const Driver& d, const std::vector<Bytes>& before) {
    const std::vector<Span> inputs = EngineInputs();
    std::vector<std::string> found;
    for (const Bytes& r : before) {
        const auto* now = static_cast<const unsigned char*>(r.at);
        for (std::size_t i = 0; i < r.bytes.size(); ++i) {
            if (now[i] == r.bytes[i])
                continue;
            const unsigned char* p = now + i;
            if (Find(d.borrowed, p) != nullptr) {
                found.push_back(NameOf(p, r.bytes.size(), d) + ": borrowed, not put back");
                break;
            }
            if (Find(d.writes, p) != nullptr)
                continue;
            const bool output = r.engine && Find(inputs, p) == nullptr;
            if (output && !d.changesNothing)
                continue;
            found.push_back(NameOf(p, r.bytes.size(), d) + ": changed");
            break;
        }
    }
    return found;
}

void ExpectWorkingAnalysis(Leaves leaves, const WaterAnalysis& before) {
    const float* w = WorkingAnalysis.values;
    if (leaves == Leaves::AsFound) {
        EXPECT_EQ(std::memcmp(&WorkingAnalysis, &before, sizeof before), 0);
        return;
    }
    EXPECT_EQ(w[IonSlot::RunBasis], ConcentrationBasis);
    EXPECT_EQ(w[IonSlot::RunCorrectedCarbonate], 1.0f);
    EXPECT_EQ(w[IonSlot::RunAlkalinityForm], UnitSettings.alkalinityForm);
    if (leaves == Leaves::LastBlend || leaves == Leaves::LastMix) {
        const float* mixed =
            leaves == Leaves::LastBlend ? MixedWater.values : MixResult.water.values;
        for (int s : {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::TotalAlkalinity,
                      IonSlot::Ph, IonSlot::Temperature})
            EXPECT_EQ(w[s], mixed[s]) << "slot " << s;
        return;
    }
    for (int s = 0; s < IonSlot::Count; ++s) {
        if (s >= IonSlot::RunBasis && s <= IonSlot::RunAlkalinityForm)
            continue;
        if (leaves == Leaves::BaseWaterSpecies && s == IonSlot::Bicarbonate)
            EXPECT_EQ(w[s], LastCarbonate.bicarbonate);
        else if (leaves == Leaves::BaseWaterSpecies && s == IonSlot::Carbonate)
            EXPECT_EQ(w[s], LastCarbonate.carbonate);
        else
            EXPECT_EQ(w[s], BaseAnalysis[s]) << "slot " << s;
    }
}

// Each driver runs `calls` times, from the state `rebase` leaves: what it changed that it may not
// leave changed fails the test, one line per record.
void ExpectEachGivesBack(const std::vector<Driver>& drivers, void (*rebase)(), int calls = 2) {
    for (const Driver& d : drivers) {
        for (int call = 1; call <= calls; ++call) {
            SCOPED_TRACE(std::string(d.name) + ", call " + std::to_string(call));
            rebase();
            const std::vector<Bytes> before = EngineState();
            const WaterAnalysis working = WorkingAnalysis;
            d.run();
            for (const std::string& line : Unexpected(d, before))
                ADD_FAILURE() << line;
            ExpectWorkingAnalysis(d.leaves, working);
        }
    }
}

// Waters in mg/L of each ion, alkalinity as CaCO3, pH and temperature (F): water one, water two
// and the multi-mix sources beside the alkaline source water of typed_units.h, and a water without
// carbonate (no alkalinity, pH 7.8).
constexpr WaterInMgL kWaterOne = {80, 20, 50, 5, 60, 80, 150, 7.9f, 77};
constexpr WaterInMgL kSofterWater = {30, 8, 20, 2, 25, 30, 80, 7.6f, 59};
constexpr WaterInMgL kMixSources[] = {
    {90, 20, 60, 5, 120, 80, 140, 7.6f, 86},
    {40, 10, 25, 3, 30, 40, 60, 8.2f, 68},
    {120, 30, 80, 6, 200, 150, 220, 7.1f, 77},
};
constexpr WaterInMgL kWithoutCarbonate = {80, 20, 40, 0, 250, 120, 0, 7.8f, 77};

class DriverState : public ::testing::TestWithParam<Units> {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        Show3DGraphHook = nullptr;
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(0);
        SetUnits(GetParam());
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        UnitSettings.carbonConservationMode = 1; // the user's: the drivers give it back
        PhControlMode = 3;
        PhPredictionMethod = 0;
        // Profile points at the source water's own pH and temperature (8.2, 68 F) among others:
        // those leave the water as it is, in its recalculation's carbon conservation mode.
        ProfileRanges.Ph = {6.4f, 10.0f, 8.2f};
        ProfileRanges.Temperature = {50.0f, 158.0f, 68.0f};
        TargetSettings.PhTarget = 7.5f;
        TargetSettings.TargetPh = 7.0f;
        TargetSettings.DicTarget = 40.0f;
        TargetSettings.IndexTarget = 0.5f;
        TargetSettings.IndexKind = 0;
        BlendSettings.PhControlMode = 3;
        BlendSettings.PhTarget = 7.6f;
        BlendRanges.Ph = {7.0f, 8.2f, 7.6f};
        BlendRanges.Temperature = {68.0f, 176.0f, 77.0f};
        BlendRanges.PercentWaterOne = {0.0f, 60.0f, 30.0f};
        GraphChoice = {0, 1, {89, -1, -1, -1}}; // product one's dose
        SystemSpec.ResidenceTime = 0;

        ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
    }
    void TearDown() override { TestingResetDialogDriver(); }

    static void Type(float* v, const WaterInMgL& w) { FillTyped(v, w, GetParam(), nullptr); }

    // Water one, water two and three multi-mix sources, each recalculated (the last mix source
    // the water computed last).
    static void EnterWatersToMix() {
        float v[IonSlot::Count];
        Type(v, kWaterOne);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, v);
        Type(v, kSofterWater);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, v);
        RecalcStoredWater(nullptr, WaterSlot::WaterOne);
        RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
        for (int s = 0; s < 3; ++s) {
            Type(v, kMixSources[s]);
            CopyAnalysisValues(MixSourceStore.waters[s].values, v);
            MixSourceStore.weightPercent[s] = 100.0f / 3;
            MixSourceStore.present[s] = 1;
            MixSourceStore.lastSourceIndex = s;
            MixSourceIndex = s;
            ActivateMixSource();
        }
    }
    static void EnterSourceWater(const WaterInMgL& w) {
        float v[IonSlot::Count];
        Type(v, w);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, v);
        StoredWaters[WaterSlot::Source].entered = 1;
        SourceEntered = 1;
    }
    // The source water computed last, as the input form leaves it. A recalculation runs its
    // passes in carbon conservation mode 0 and gives the user's back.
    static void ComputeSourceWater() {
        ActiveWaterSlot = WaterSlot::Source;
        RecalcStoredWater(nullptr, WaterSlot::Source);
        EXPECT_EQ(UnitSettings.carbonConservationMode, 1);
    }
    // The last multi-mix source computed last, as the multi-mix input leaves it.
    static void ComputeLastMixSource() {
        MixSourceIndex = 2;
        ActivateMixSource();
        EXPECT_EQ(UnitSettings.carbonConservationMode, 1);
    }
};

TEST_P(DriverState, EachDriverGivesBackWhatItBorrows) {
    EnterSourceWater(kAlkalineWater);
    EnterWatersToMix();
    ExpectEachGivesBack(SourceDrivers(), ComputeSourceWater);
    ExpectEachGivesBack(MixingDrivers(true), ComputeSourceWater);
    ExpectEachGivesBack(Recalculations(), ComputeSourceWater);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// The drivers one after another from one computation of the source water, as a session runs them,
// twice over: after each, every engine input is as that computation left it. (Each driver alone is
// compared above with the state it found; here a driver also finds what the others left.)
TEST_P(DriverState, TheEngineInputsStayTheSourceWatersThroughTheDriversInTurn) {
    EnterSourceWater(kAlkalineWater);
    EnterWatersToMix();
    ComputeSourceWater();
    const EngineInputBytes computed = EngineInputsNow();
    std::vector<Driver> drivers = SourceDrivers();
    for (const Driver& d : MixingDrivers(true))
        drivers.push_back(d);
    for (int round = 1; round <= 2; ++round) {
        for (const Driver& d : drivers) {
            SCOPED_TRACE(std::string(d.name) + ", round " + std::to_string(round));
            d.run();
            EXPECT_EQ(ChangedEngineInputs(computed), "");
        }
    }
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// The searched targets under each control and carbon conservation mode, with targets that make
// them borrow the pH control, its acid and the mode: a water shown as it is (fed nothing, left as
// it is in its recalculation's mode), an index target below every water of an alkali alone, for
// which the search asks whether an acid would meet it. Each gives back the control's mode, acid
// and alkali and the carbon conservation mode, and every other engine input.
TEST_P(DriverState, TheSearchesGiveBackThePhControlItsChemicalsAndTheCarbonMode) {
    EnterSourceWater(kAlkalineWater);
    struct Control {
        std::int16_t mode, acid, alkali;
    };
    const Control controls[] = {{1, AcidKind::Hydrochloric, AlkaliKind::None},
                                {2, AcidKind::None, AlkaliKind::Lime},
                                {3, AcidKind::Nitric, AlkaliKind::CausticSoda}};
    for (const Control& c : controls)
        for (const std::int16_t conservation :
             {std::int16_t{0}, std::int16_t{1}, std::int16_t{3}}) {
            SCOPED_TRACE(testing::Message() << "control " << c.mode << ", mode " << conservation);
            PhControlMode = c.mode;
            UnitSettings.acidChoice = c.acid;
            UnitSettings.alkaliChoice = c.alkali;
            UnitSettings.carbonConservationMode = conservation;
            ActiveWaterSlot = WaterSlot::Source;
            RecalcStoredWater(nullptr, WaterSlot::Source);
            const EngineInputBytes computed = EngineInputsNow();
            auto run = [&](const char* what, int (*driver)()) {
                SCOPED_TRACE(what);
                TestingResetDialogDriver();
                TestingAnswerMessageBoxes({IDOK});
                driver();
                if (TestingMessageBoxesShown().empty())
                    MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
                TestingResetDialogDriver();
                EXPECT_EQ(PhControlMode, c.mode);
                EXPECT_EQ(UnitSettings.acidChoice, c.acid);
                EXPECT_EQ(UnitSettings.carbonConservationMode, conservation);
                EXPECT_EQ(ChangedEngineInputs(computed), "");
            };
            for (const float index : {-3.0f, 0.5f, 9.0f}) {
                TargetSettings.IndexTarget = index;
                ComputedFlags.indexTarget = 0;
                run("index target", CalcAtTargetIndex);
            }
            for (const float dic : {5.0f, 200.0f}) {
                TargetSettings.DicTarget = dic;
                ComputedFlags.dicTarget = 0;
                run("D.I.C. target", CalcAtTargetDic);
            }
        }
}

TEST_P(DriverState, TheMixingDriversGiveBackWhatTheyBorrowWithoutASourceWater) {
    EnterWatersToMix();
    ExpectEachGivesBack(MixingDrivers(false), ComputeLastMixSource);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_P(DriverState, TheSearchedTargetsOfAWaterWithoutCarbonateGiveBackWhatTheyBorrow) {
    // Sodium bicarbonate brings the carbon the targets ask for: the index is met, the D.I.C.
    // search says it took the closest trial.
    UnitSettings.alkaliChoice = AlkaliKind::SodiumBicarbonate;
    TargetSettings.DicTarget = 3.0f;
    EnterSourceWater(kWithoutCarbonate);
    ComputeSourceWater();
    ASSERT_LT(LastCarbonate.bicarbonate, 1e-5f);
    std::vector<Driver> drivers = SourceDrivers();
    drivers.erase(drivers.begin(), drivers.begin() + 4);
    ASSERT_STREQ(drivers[0].name, "D.I.C. target");
    drivers[0].run = [] {
        TestingAnswerMessageBoxes({IDOK});
        CalcAtTargetDic();
    };
    drivers[1].run = [] { CalcAtTargetIndex(); };
    ExpectEachGivesBack(drivers, ComputeSourceWater, 1);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
}

std::string UnitsName(const testing::TestParamInfo<Units>& info) {
    return info.param.basis == BasisEpm ? "EpmBasis" : "MgL";
}

// mg/L with the alkalinity as CaCO3 (the first units, in which the mixing computes as it is), and
// the epm basis as the units dialog sets it (which the mixing and the dosing convert).
INSTANTIATE_TEST_SUITE_P(Units, DriverState, testing::Values(kReferenceUnits, kOtherUnits[9]),
                         UnitsName);

} // namespace
