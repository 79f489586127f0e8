// Only an entered water is computed. At the start, after New and after the form refused the water
// typed into it, the what-if commands of the source water (the targets, the profiles and their
// graphs, the 3D profile) refuse with the box "You must input a water analysis before performing
// calculations!": no page opens, no result is computed, nothing of a former workspace's water is
// shown. A refused entry leaves the water entered before it the one computed.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "resources/command_ids.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"

#include <cstring>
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

    HWND window_ = nullptr;
};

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

TEST_F(EnteredWaterTest, WithoutAnEnteredWaterEveryCommandRefusesAndComputesNothing) {
    enum class History { Start, AfterNew, AfterRefusedEntry };
    struct Case {
        const char* name;
        History history;
    };
    const Case histories[] = {
        {"at the start", History::Start},
        {"after New, the former workspace's water computed by every command", History::AfterNew},
        {"after the form refused the water typed at the start", History::AfterRefusedEntry},
    };
    for (const Case& h : histories) {
        SCOPED_TRACE(h.name);
        window_ = Restart();
        Settings();
        if (h.history == History::AfterNew) {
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
        } else if (h.history == History::AfterRefusedEntry) {
            ASSERT_NO_FATAL_FAILURE(TypeRefusedWater());
        }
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
