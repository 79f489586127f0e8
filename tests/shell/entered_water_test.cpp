// Only an entered water is computed or printed. At the start, after New and after the form refused
// the water typed into it, the what-if commands of the source water (the targets, the profiles and
// their graphs, the 3D profile) refuse with the box "You must input a water analysis before
// performing calculations!": no page opens, no result is computed, nothing of a former workspace's
// water is shown. The REPORTS commands refuse as Print Source does: no print dialog, nothing
// printed, no record changed. A refused entry leaves the water entered before it the one computed.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "platform/testing_print.h"
#include "resources/command_ids.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace scenario;

namespace {

constexpr char kNoWater[] = "You must input a water analysis before performing calculations!";

// A water the form refuses: pH 1 with an M alkalinity of 150 mg/L as CaCO3 would hold more carbon
// dioxide than any water can.
TypedWater RefusedWater() {
    return Water("refused water", "Impossible", "1", "80", "25", "60", "5", "90", "100", "150",
                 "15", "30");
}

// The bytes of every record a what-if command of the source water computes into.
std::vector<unsigned char> ComputedRecords() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const auto& record) {
        const auto* b = reinterpret_cast<const unsigned char*>(&record);
        bytes.insert(bytes.end(), b, b + sizeof record);
    };
    add(PhTargetResult);
    add(DicTargetResult);
    add(IndexTargetResult);
    add(TargetFeeds);
    add(ComputedFlags);
    add(PhProfile);
    add(TempProfile);
    add(SingleWaterGrid);
    return bytes;
}

// The pages each command opens when it computes.
struct WhatIf {
    const char* name;
    int command;
    std::vector<int> roles;
};
const WhatIf kCommands[] = {
    {"at pH Target", kCmdPhTarget, {PageRole::PhTargetChemistry, PageRole::PhTargetIndicators}},
    {"at D.I.C. Target",
     kCmdDicTarget,
     {PageRole::DicTargetChemistry, PageRole::DicTargetIndicators}},
    {"at the index target",
     kCmdIndexTarget,
     {PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators}},
    {"Vary pH", kCmdVaryPh, {PageRole::PhChemistry, PageRole::PhIndicators}},
    {"Vary Temperature", kCmdVaryTemperature, {PageRole::TempChemistry, PageRole::TempIndicators}},
    {"3D Profile", kCmd3DProfile, {}},
    {"Graph vs pH", kCmdGraphPh, {}},
    {"Graph vs Temperature", kCmdGraphTemperature, {}},
};

// How the session came to have no entered water.
enum class History { Start, AfterNew, AfterRefusedEntry, AfterNewThenRefusedEntry };

class EnteredWaterTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        Settings();
    }

    // The units of the typed waters, pH control by sulfuric acid and caustic soda, the Langelier
    // index graphed.
    static void Settings() {
        UseTypedUnits();
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        GraphChoice = {0, 1, {10, -1, -1, -1}};
        TakeGraphChoice();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // The refused water typed into the source form: OK (the form refuses it), then Cancel.
    void TypeRefusedWater() {
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(0, [](HWND form) {
            TypeWater(form, RefusedWater());
            TestingClickButton(form, IDOK);
            TestingClickButton(form, IDCANCEL);
        });
        Command(kCmdSourceWater);
        ASSERT_EQ(TestingMessageBoxesShown().back().caption, "INPUT ERROR");
    }

    // A program started afresh and taken through `history`. After New, the former workspace's
    // cooling water had every target and profile and its 3D profile computed: their records still
    // hold its results.
    void MakeHistory(History history) {
        window_ = Restart();
        Settings();
        if (history == History::AfterNew || history == History::AfterNewThenRefusedEntry) {
            // Ranges about the cooling water's own pH and temperature, and targets it reaches
            // without a word.
            ProfileRanges.Ph = {6.9f, 8.7f, 7.8f};
            ProfileRanges.Temperature = {15.0f, 45.0f, 30.0f};
            EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
            TargetSettings.TargetPh = 7.2f;
            TargetSettings.DicTarget =
                0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
            TargetSettings.IndexTarget = 0.0f;
            TargetSettings.IndexKind = 0;
            for (const WhatIf& c : kCommands)
                Command(c.command);
            ASSERT_EQ(ComputedFlags.phTarget + ComputedFlags.dicTarget + ComputedFlags.indexTarget +
                          ComputedFlags.phProfile + ComputedFlags.tempProfile +
                          ComputedFlags.waterGrid,
                      6);
            WorkspaceModified = 0; // nothing to save first
            Command(kCmdNew);
        }
        if (history == History::AfterRefusedEntry || history == History::AfterNewThenRefusedEntry) {
            ASSERT_NO_FATAL_FAILURE(TypeRefusedWater());
        }
    }

    HWND window_ = nullptr;
};

struct HistoryCase {
    const char* name;
    History history;
};
const HistoryCase kHistories[] = {
    {"at the start", History::Start},
    {"after New, the former workspace's water computed by every command", History::AfterNew},
    {"after the form refused the water typed at the start", History::AfterRefusedEntry},
    {"after New, then the form refused the water typed", History::AfterNewThenRefusedEntry},
};

TEST_F(EnteredWaterTest, WithoutAnEnteredWaterEveryCommandRefusesAndComputesNothing) {
    for (const HistoryCase& h : kHistories) {
        SCOPED_TRACE(h.name);
        ASSERT_NO_FATAL_FAILURE(MakeHistory(h.history));
        for (const WhatIf& c : kCommands) {
            SCOPED_TRACE(c.name);
            const std::vector<unsigned char> before = ComputedRecords();
            const std::size_t boxes = TestingMessageBoxesShown().size();
            TestingAnswerMessageBoxes({IDOK});
            Command(c.command);
            const auto& shown = TestingMessageBoxesShown();
            ASSERT_EQ(shown.size(), boxes + 1);
            EXPECT_EQ(shown.back().caption, "WARNING");
            EXPECT_EQ(shown.back().text, kNoWater);
            for (int role : c.roles)
                EXPECT_EQ(RoleWindow(role), nullptr) << "role " << role;
            EXPECT_EQ(TestingFindWindow("gxGraphWindow"), nullptr);
            EXPECT_EQ(TestingFindWindow("gx2DGraphWindow"), nullptr);
            EXPECT_TRUE(ComputedRecords() == before) << "a result was computed";
            EXPECT_EQ(ComputedFlags.phTarget + ComputedFlags.dicTarget + ComputedFlags.indexTarget +
                          ComputedFlags.phProfile + ComputedFlags.tempProfile +
                          ComputedFlags.waterGrid,
                      0);
        }
    }
}

// The bytes of every record the program keeps byte for byte, the engine's and the others'.
std::vector<unsigned char> EveryRecord() {
    std::vector<unsigned char> bytes;
    for (RecordGroup group : {RecordGroup::Engine, RecordGroup::Program})
        for (const KeptRecord& r : RecordsKeptByteForByte(group)) {
            const auto* b = static_cast<const unsigned char*>(r.record);
            bytes.insert(bytes.end(), b, b + r.size);
        }
    return bytes;
}

// The REPORTS commands print the source water or a water computed from it. Without an entered
// water each says so as Print Source does, opens no print dialog, prints nothing and changes no
// record: before, the three target reports printed two pages of zeros at the start and of the
// former workspace's target waters after New, and the two impact reports did nothing without a
// word.
TEST_F(EnteredWaterTest, WithoutAnEnteredWaterEveryReportSaysSoAndPrintsNothing) {
    const std::pair<const char*, int> reports[] = {
        {"Print Source H2O", kCmdPrintSource},
        {"Print Temperature Impact", kCmdPrintTemperatureImpact},
        {"Print pH Impact", kCmdPrintPhImpact},
        {"Print at pH Target", kCmdPrintAtPhTarget},
        {"Print at D.I.C. Target", kCmdPrintAtDicTarget},
        {"Print at Index Target", kCmdPrintAtIndexTarget},
    };
    const std::string pdf = (std::filesystem::path(data_) / "report.pdf").string();
    for (const HistoryCase& h : kHistories) {
        SCOPED_TRACE(h.name);
        ASSERT_NO_FATAL_FAILURE(MakeHistory(h.history));
        for (const auto& [name, command] : reports) {
            SCOPED_TRACE(name);
            // A print dialog answered OK would print into the file.
            TestingResetPrintDriver();
            TestingDirectPrintingTo(pdf);
            TestingAnswerPrintDialog(true);
            const std::vector<unsigned char> before = EveryRecord();
            const std::size_t boxes = TestingMessageBoxesShown().size();
            TestingAnswerMessageBoxes({IDOK});
            Command(command);
            const auto& shown = TestingMessageBoxesShown();
            EXPECT_EQ(shown.size(), boxes + 1) << "no box said why nothing was printed";
            if (shown.size() == boxes + 1) {
                EXPECT_EQ(shown.back().caption, "WARNING");
                EXPECT_EQ(shown.back().text,
                          "You must run the SOURCE ANALYSIS module before printing the results. "
                          "Run the SOURCE ANALYSIS module and try again.");
                EXPECT_EQ(shown.back().type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
            }
            EXPECT_TRUE(TestingPrintDialogsShown().empty());
            EXPECT_FALSE(std::filesystem::exists(pdf)) << "a report was printed";
            EXPECT_FALSE(TestingPrintJobOpen());
            EXPECT_TRUE(IsWindowEnabled(window_));
            EXPECT_TRUE(EveryRecord() == before) << "a record changed";
            TestingResetPrintDriver();
            TestingResetDialogDriver(); // an answer a box did not take fails here
            std::filesystem::remove(pdf);
        }
    }
}

// A water the form refused is never the water computed: after a cooling water was entered, the
// refused entry leaves it the source water, and the pH target treats it (its calcium and its
// calculated dissolved solids on the target's chemistry page, not the refused water's).
TEST_F(EnteredWaterTest, ARefusedEntryLeavesTheWaterEnteredBeforeIt) {
    const TypedWater& cooling = TableOfWaters()[1];
    EnterWater(window_, kCmdSourceWater, cooling);
    ASSERT_NO_FATAL_FAILURE(TypeRefusedWater());
    TargetSettings.TargetPh = 7.2f;
    Command(kCmdPhTarget);
    HWND chemistry = RoleWindow(PageRole::PhTargetChemistry);
    ASSERT_NE(chemistry, nullptr);
    EXPECT_FLOAT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph], 7.8f);
    const std::vector<std::string> lines = TestingWindowLines(chemistry);
    const int calcium = LineOf(lines, "Calcium", 4);
    ASSERT_GE(calcium, 0);
    EXPECT_EQ(CellAt(lines, calcium, 28), "80.00"); // as typed, not the refused water's
    const int pH = LineOf(lines, "pH", 4);
    ASSERT_GE(pH, 0);
    EXPECT_EQ(CellAt(lines, pH, 28), "7.20");
    EXPECT_FLOAT_EQ(PhTargetResult.water.values[IonSlot::Calcium], 80.0f);
    EXPECT_FLOAT_EQ(PhTargetResult.water.values[IonSlot::Ph], 7.2f);
}

} // namespace
