// The engine's records put back to their start-up values: the kept bytes of each group, and
// the pH prediction methods read through sources that a scenario pointed elsewhere; the engine's
// records borrowed whole.
#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SampleRecord {
    int count;
    float values[3];
    char name[8];
};

SampleRecord EngineSample = {1, {2.0f, 3.0f, 4.0f}, "engine"};
SampleRecord ProgramSample = {5, {6.0f, 7.0f, 8.0f}, "program"};
const StartValues kEngineSample(RecordGroup::Engine, EngineSample);
const StartValues kProgramSample(RecordGroup::Program, ProgramSample);

void Scribble(SampleRecord& record) {
    record.count = -1;
    record.values[1] = 99.0f;
    std::strcpy(record.name, "changed");
}

void ExpectSample(const SampleRecord& record, int count, float middle, const char* name) {
    EXPECT_EQ(record.count, count);
    EXPECT_EQ(record.values[1], middle);
    EXPECT_STREQ(record.name, name);
}

TEST(StartValues, EachGroupComesBackByItselfAsItWasKept) {
    Scribble(EngineSample);
    Scribble(ProgramSample);
    ResetEngineRecords();
    ExpectSample(EngineSample, 1, 3.0f, "engine");
    ExpectSample(ProgramSample, -1, 99.0f, "changed");
    RestoreStartValues(RecordGroup::Program);
    ExpectSample(ProgramSample, 5, 7.0f, "program");
    ExpectSample(EngineSample, 1, 3.0f, "engine");
}

// Records that are not copied byte for byte: a string, a container, an array of strings and an
// owning pointer that starts empty, kept after their construction.
std::string TextSample = "start text";
std::vector<int> ListSample = {1, 2, 3};
std::string NamesSample[2] = {"first", "second"};
std::unique_ptr<SampleRecord> OwnedSample;
SampleRecord PlainBeside = {9, {1.0f, 2.0f, 3.0f}, "plain"};
const StartValues kCopiedSamples(RecordGroup::Program, TextSample, ListSample, NamesSample,
                                 OwnedSample, PlainBeside);

TEST(StartValues, RecordsThatAreNotTriviallyCopyableComeBackByAssignment) {
    TextSample = "a text much longer than the one it started with, on the heap";
    ListSample.assign(100, 7);
    NamesSample[1] = "changed";
    OwnedSample = std::make_unique<SampleRecord>(SampleRecord{3, {}, "owned"});
    Scribble(PlainBeside);

    ResetEngineRecords();
    EXPECT_EQ(NamesSample[1], "changed") << "the program's group waits for its own reset";
    EXPECT_NE(OwnedSample, nullptr);

    RestoreStartValues(RecordGroup::Program);
    EXPECT_EQ(TextSample, "start text");
    EXPECT_EQ(ListSample, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(NamesSample[0], "first");
    EXPECT_EQ(NamesSample[1], "second");
    EXPECT_EQ(OwnedSample, nullptr);
    ExpectSample(PlainBeside, 9, 2.0f, "plain");

    // Kept once: a second change comes back to the start too, not to the first change.
    TextSample.clear();
    RestoreStartValues(RecordGroup::Program);
    EXPECT_EQ(TextSample, "start text");
}

// The engine's records borrowed whole (EnginePart::EngineRecords) stand as they stood when the
// borrow began, not as they started: every record of the engine comes back whatever was written
// inside the borrow, the program's records and those put back by assignment keep what was written.
TEST(StartValues, TheEngineRecordsBorrowedComeBackAsTheBorrowFoundThem) {
    Scribble(EngineSample);
    EngineSample.count = 17;
    WorkingAnalysis.values[IonSlot::Ph] = 6.5f;
    {
        const BorrowedEngineState held(EnginePart::EngineRecords);
        ResetEngineRecords();
        EngineSample.values[1] = -4.0f;
        WorkingAnalysis.values[IonSlot::Ph] = 9.0f;
        EngineResults[ResultSlot::Dic] = 12.0f;
        ProgramSample.count = 44;
        TextSample = "written inside the hold";
    }
    ExpectSample(EngineSample, 17, 99.0f, "changed");
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 6.5f);
    EXPECT_EQ(EngineResults[ResultSlot::Dic], 0.0f);
    EXPECT_EQ(ProgramSample.count, 44);
    EXPECT_EQ(TextSample, "written inside the hold");
    RestoreStartValues(RecordGroup::Program);
}

// A scenario that pointed the engine at its methods leaves no method behind: after the reset a
// water without a pH is translated from the source pH (method 3) and the blend uses method 0.
TEST(StartValues, ResetEngineRecordsForgetsTheScenarioMethodsAndTheAnalysis) {
    static std::int16_t scenarioMethod = 0;
    static std::int16_t blendMethod = 4;
    PhPredictionMethodSource = &scenarioMethod;
    BlendPhMethodSource = &blendMethod;
    PhPredictionMethod = 1;
    PhControlMode = 2;
    UnitSettings.alkalinityForm = 3;
    ConcentrationBasis = 0;
    WorkingAnalysis.values[IonSlot::Ph] = 8.2f;
    StoredWaters[2].residenceTime = 12.0f;
    EngineResults[3] = 1.5f;
    ASSERT_EQ(PhPredictionCode(), 0);
    ASSERT_EQ(BlendPhMethod(), 4);

    ResetEngineRecords();
    EXPECT_EQ(PhPredictionMethodSource, nullptr);
    EXPECT_EQ(BlendPhMethodSource, nullptr);
    EXPECT_EQ(PhPredictionCode(), 3);
    EXPECT_EQ(BlendPhMethod(), 0);
    EXPECT_EQ(PhPredictionMethod, 3);
    EXPECT_EQ(PhControlMode, 0);
    EXPECT_EQ(UnitSettings.alkalinityForm, AlkForm::AsCaCO3);
    EXPECT_EQ(ConcentrationBasis, BasisMgL);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 0.0f);
    EXPECT_EQ(StoredWaters[2].residenceTime, 0.0f);
    EXPECT_EQ(EngineResults[3], 0.0f);
}

// The test main resets the engine's records before every test: whichever of the two runs
// second finds what the other left put back.
void ExpectStartThenChange() {
    EXPECT_EQ(PhPredictionMethodSource, nullptr);
    EXPECT_EQ(PhPredictionCode(), 3);
    EXPECT_EQ(PhPredictionMethod, 3);
    EXPECT_EQ(UnitSettings.alkalinityForm, AlkForm::AsCaCO3);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 0.0f);
    ExpectSample(EngineSample, 1, 3.0f, "engine");
    static std::int16_t method = 1;
    PhPredictionMethodSource = &method;
    PhPredictionMethod = 0;
    UnitSettings.alkalinityForm = 2;
    WorkingAnalysis.values[IonSlot::Ph] = 7.1f;
    Scribble(EngineSample);
}

TEST(EveryEngineTest, StartsFromTheStartValuesOne) {
    ExpectStartThenChange();
}

TEST(EveryEngineTest, StartsFromTheStartValuesTwo) {
    ExpectStartThenChange();
}

} // namespace
