// Every program record put back to its start-up value: the records of state/, the subsystems'
// own, the engine's, and the hooks that start with a function of their own; the hooks that the
// program's start installs stay set.
#include "state/program_records.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/thermo_database.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "input/mix_input.h"
#include "input/units_dialog.h"
#include "pages/one_page_window.h"
#include "pages/result_page.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "products/product_form.h"
#include "products/product_listing.h"
#include "products/product_selection.h"
#include "products/raw_material_selection.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/one_page_state.h"
#include "state/report_text_buffer.h"
#include "state/scenario_records.h"
#include "state/working_backup.h"
#include "state/workspace_state.h"
#include "ui/menu_state.h"
#include "workspace/save_question.h"
#include "workspace/workspace_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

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

// The records of the subsystems' own files, one or more from each folder: each changed as a run
// leaves it, then checked against its start-up value after the reset.
struct SubsystemRecordCase {
    const char* name;
    void (*change)();
    bool (*atStart)();
};

const SubsystemRecordCase kSubsystemRecords[] = {
    {"engine: the thermodynamic database filled",
     [] {
         EnsureThermoDatabaseFilled();
         ReactionLogK25[3] = 12.5;
     },
     [] { return ThermoDatabaseFilled == 0 && ReactionLogK25[3] == 0.0; }},
    {"graphs: the 3D painter's index, background, title and value axis",
     [] {
         Graph3DIndex = 5;
         WhiteBackground = 0;
         std::strcpy(ProfileTitle, "LEFT BEHIND");
         ValueAxisHigh = 40.0;
         CellValues[6][6] = 3.0;
     },
     [] {
         return Graph3DIndex == 0 && WhiteBackground == 1 && ProfileTitle[0] == '\0' &&
                ValueAxisHigh == 1.0 && CellValues[6][6] == 0.0;
     }},
    {"graphs: the 2D painter's point count and the colour coding's axis",
     [] {
         PointCount = 6;
         ReverseAxis1 = 0;
     },
     [] { return PointCount == 1 && ReverseAxis1 == 1; }},
    {"scenarios: the product coupling's outputs and names",
     [] {
         LastCorrosionRateCopy = 2.5f;
         CarriedCalciumOxalateSat = 1.5f;
         std::strcpy(CoupledProductOneName, "CORR SHIELD");
         CouplingSkipsRepeatedRuns = false;
     },
     [] {
         return LastCorrosionRateCopy == 0.0f && CarriedCalciumOxalateSat == 0.0f &&
                CoupledProductOneName[0] == '\0' && CouplingSkipsRepeatedRuns;
     }},
    {"scenarios: the graph chooser's selection", [] { ChooserSelection = 4; },
     [] { return ChooserSelection == 0; }},
    {"input: the mix input's entry marks and the units dialog's conversion",
     [] {
         MixSourceEntered = 1;
         NewMixSource = 3;
         TemperaturesConverted = 1;
     },
     [] { return MixSourceEntered == 0 && NewMixSource == 0 && TemperaturesConverted == 0; }},
    {"pages: the one-page window's profile kind", [] { SavedProfileKind = 2; },
     [] { return SavedProfileKind == 0; }},
    {"products: the selection mode, the open product and the raw material list",
     [] {
         SelectionMode = 2;
         ProductOpened = 1;
         RawMaterialListIndex = 7;
     },
     [] {
         return SelectionMode == SelectProducts && ProductOpened == 0 && RawMaterialListIndex == 0;
     }},
    {"ui: the menu state's marks",
     [] {
         IndexMenuRename = 1;
         WhatIfExpanded = 1;
     },
     [] { return IndexMenuRename == 0 && WhatIfExpanded == 0; }},
};

TEST(ProgramRecords, ResetPutsBackTheSubsystemsOwnRecords) {
    for (const SubsystemRecordCase& c : kSubsystemRecords) {
        c.change();
        EXPECT_FALSE(c.atStart()) << c.name << ": the change shows";
    }
    ResetProgramRecords();
    for (const SubsystemRecordCase& c : kSubsystemRecords)
        EXPECT_TRUE(c.atStart()) << c.name;
}

// The source water's kept state (what a recalculation of the source water restores) is the
// recalculation's own record: after the reset the same source water has none kept.
TEST(ProgramRecords, ResetForgetsTheKeptSourceState) {
    auto enterSource = [] {
        StoredWaters[WaterSlot::Source].entered = 1;
        StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph] = 7.4f;
        StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium] = 120.0f;
    };
    enterSource();
    KeepSourceState();
    ASSERT_TRUE(SourceStateKept());

    ResetProgramRecords();
    enterSource();
    EXPECT_FALSE(SourceStateKept());
}

// The new file that Save As allowed writing to create is a string, put back by assignment: after
// the reset, a write to that path must find the file, as any write but Save As's first.
TEST(ProgramRecords, ResetForgetsTheNewWorkspaceFileAllowed) {
    const ScratchFolder folder("keldor-reset-");
    ASSERT_FALSE(folder.Path().empty());
    struct Case {
        bool reset;
        int written;
        bool created;
    };
    for (const Case c : {Case{false, 0, true}, Case{true, 1, false}}) {
        const std::string path = folder.String() + (c.reset ? "/refused.SIM" : "/allowed.SIM");
        std::filesystem::remove(path);
        AllowWorkspaceFileCreation(path.c_str());
        if (c.reset)
            ResetProgramRecords();
        std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
        if (c.reset)
            TestingAnswerMessageBoxes({IDOK}); // the failure to save
        EXPECT_EQ(WriteWorkspace(nullptr), c.written) << path;
        EXPECT_EQ(std::filesystem::exists(path), c.created) << path;
        std::filesystem::remove(path);
    }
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
