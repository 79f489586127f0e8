// Every program record put back to its start-up value: the records of state/, the subsystems'
// own, the engine's, and the hooks that start with a function of their own; the hooks that the
// program's start installs stay set.
#include "state/program_records.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "pages/result_page.h"
#include "platform/kernel.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/one_page_state.h"
#include "state/report_text_buffer.h"
#include "state/scenario_records.h"
#include "state/working_backup.h"
#include "workspace/save_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

void ExpectStartValues() {
    EXPECT_EQ(PhPredictionMethodSource, nullptr);
    EXPECT_EQ(BlendPhMethodSource, nullptr);
    EXPECT_EQ(PhPredictionCode(), 3);
    EXPECT_EQ(BlendPhMethod(), 0);
    EXPECT_EQ(BlendSettings.BlendPhPredictionMethod, 0);
    EXPECT_EQ(BlendModelTime, 180.0f);
    EXPECT_STREQ(CorrosionRateUnitText, "mpy");
    const std::int16_t slots[4] = {0, -1, -1, -1};
    EXPECT_TRUE(std::equal(slots, slots + 4, GraphSlots));
    EXPECT_EQ(OnePageOrientation, 2);
    EXPECT_EQ(LoadedVersion, kWorkspaceVersion);
    EXPECT_EQ(CurrentDrive, 2);
    const std::int16_t kinds[6] = {49, 50, 0, 10, -1, -1};
    EXPECT_TRUE(std::equal(kinds, kinds + 6, DisplayConfig.OnePageGraphKinds));
    EXPECT_EQ(SourceEntered, 0);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 0.0f);
    EXPECT_FALSE(WorkingBackupHeld());
    EXPECT_EQ(ReportBuffer.block, nullptr);
    EXPECT_NE(PageRecalcWater, nullptr);
    EXPECT_NE(SaveWorkspaceForQuit, nullptr);
}

// What tests and runs leave behind: a scenario's methods, changed settings, a held backup, a
// report buffer's block, hooks replaced.
void ChangeRecords() {
    SetScenarioStartValues(1);
    PhPredictionMethod = 1;
    BlendSettings.BlendPhPredictionMethod = 4;
    BlendModelTime = 30.0f;
    std::strcpy(CorrosionRateUnitText, "mm/y");
    GraphSlots[2] = 7;
    OnePageOrientation = 1;
    LoadedVersion = 100;
    CurrentDrive = 4;
    DisplayConfig.OnePageGraphKinds[1] = 3;
    SourceEntered = 1;
    WorkingAnalysis.values[IonSlot::Ph] = 8.1f;
    SaveWorkingAnalysis();
    ReportBuffer.block = GlobalAlloc(GMEM_MOVEABLE, 64);
    ReportBuffer.size = 64;
    PageRecalcWater = nullptr;
}

TEST(ProgramRecords, ResetPutsEveryKindOfRecordBackAndKeepsTheInstalledHooks) {
    ChangeRecords();
    SaveWorkspaceForQuit = [](HWND) { return true; };
    const auto installed = SaveWorkspaceForQuit;
    ASSERT_EQ(PhPredictionCode(), 1);
    ASSERT_EQ(BlendPhMethod(), 4);

    ResetProgramRecords();
    ExpectStartValues();
    EXPECT_EQ(SaveWorkspaceForQuit, installed) << "InstallHooks sets these, not the reset";
}

// The test main resets the records and installs the hooks before every test: whichever of the
// two runs second finds what the other left put back.
void ExpectStartThenChange() {
    ExpectStartValues();
    ChangeRecords();
    SaveWorkspaceForQuit = nullptr;
}

TEST(EveryProgramTest, StartsFromTheStartValuesOne) {
    ExpectStartThenChange();
}

TEST(EveryProgramTest, StartsFromTheStartValuesTwo) {
    ExpectStartThenChange();
}

} // namespace
