// The main window's 2D graph commands: " G&raph vs Temperature" (252) and " Gr&aph vs pH" (254)
// compute their profile and open the 2D graph window maximised (or show an open graph window
// again); "Choose &Graphs" (401, Alt+G) runs the chooser.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "pages/result_page.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_browse.h"
#include "resources/dialog_change_range.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_what_if.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/formatters.h"
#include "workspace/workspace_commands.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

void EnterSourceWater(HWND window) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 25.0f;
    PhPredictionMethod = 0;
    PhControlMode = 0;
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}

class GraphCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        GraphWindowSlot = {nullptr, 0};
        ComputedFlags = {};
    }
    void TearDown() override {
        GraphWindowSlot = {nullptr, 0};
        MainWindowTest::TearDown();
    }
};

TEST_F(GraphCommandsTest, GraphVersusTemperatureOpensTheWindowMaximised) {
    HWND window = Start();
    EnterSourceWater(window);
    SetGraphStartValues();
    SendMessageA(window, WM_COMMAND, kCmdGraphTemperature, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ProfileKind, 1);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    HWND graph = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(GraphWindowSlot.window, graph);
    EXPECT_TRUE(IsZoomed(graph));
    EXPECT_EQ(PointCount, 7);
    // The bars plot the temperature profile's calcite saturation.
    EXPECT_FLOAT_EQ(BarOutline[0][3].value, TempProfile.results[3][0]);
    EXPECT_GT(TempProfile.results[3][0], 0.0f);

    // 254 with the window open: the profile is computed, the open window shown again.
    SendMessageA(window, WM_COMMAND, kCmdGraphPh, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ProfileKind, 2);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(TestingFindWindows("gx2DGraphWindow").size(), 1u);
    SendMessageA(graph, WM_COMMAND, 227, 0);
    EXPECT_EQ(GraphWindowSlot.open, 0);
    // 254 computes the profile even when it is current.
    const float calcite = PhProfile.results[3][0];
    PhProfile.results[3][0] = -1.0f;
    ASSERT_EQ(ComputedFlags.phProfile, 1);
    SendMessageA(window, WM_COMMAND, kCmdGraphPh, 0);
    TestingPumpUntilIdle();
    EXPECT_FLOAT_EQ(PhProfile.results[3][0], calcite);
    SendMessageA(GraphWindowSlot.window, WM_COMMAND, 227, 0);
    SendMessageA(window, WM_COMMAND, kCmdGraphPh, 0);
    TestingPumpUntilIdle();
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisTitle], "pH");
}

TEST_F(GraphCommandsTest, AnOpenThreeDimensionalWindowIsShownInstead) {
    HWND window = Start();
    EnterSourceWater(window);
    HWND other = CreateWindowExA(0, "w_static", "3D", WS_POPUP, 0, 0, 50, 50, window, nullptr,
                                 nullptr, nullptr);
    GraphWindowSlot = {other, 1};
    SendMessageA(window, WM_COMMAND, kCmdGraphTemperature, 0);
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingFindWindows("gx2DGraphWindow").empty());
    EXPECT_TRUE(IsWindowVisible(other));
}

TEST_F(GraphCommandsTest, ChooseGraphsFromTheMenuAndAltG) {
    HWND window = Start();
    ChooserSelection = 0;
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 42);
        TestingClickButton(d, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdChooseGraphs, 0);
    EXPECT_EQ(GraphSlots[0], 31);
    EXPECT_EQ(GraphSlots[3], 11);
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 18);
        TestingClickButton(d, IDOK);
    });
    SendMessageA(window, WM_SYSKEYDOWN, 'G', 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(GraphSlots[0], 10);
    EXPECT_EQ(GraphSlots[1], -1);
}

TEST_F(GraphCommandsTest, TypedAltGRunsTheChooserAndOtherAltKeysOpenTheMainMenu) {
    HWND window = Start();
    ChooserSelection = 0;
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 18);
        TestingClickButton(d, IDOK);
    });
    TestingAltKey(window, 'G');
    EXPECT_EQ(GraphSlots[0], 10);
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    TestingAltKey(window, 'F');
    EXPECT_EQ(TestingOpenMenuPopup(), "&FILES");
    TestingCloseMenuPopups();
    TestingAltKey(window, 'R');
    EXPECT_EQ(TestingOpenMenuPopup(), "&REPORTS");
    TestingCloseMenuPopups();
}

// A menu opened by its letter shows its first item selected: Alt+I then Return opens the water
// form (the first enabled item of INPUT CHEMISTRY, past its grayed heading).
TEST_F(GraphCommandsTest, TypedAltIThenReturnOpensTheWaterForm) {
    HWND window = Start();
    TestingAltKey(window, 'I');
    EXPECT_EQ(TestingOpenMenuPopup(), "&INPUT CHEMISTRY");
    EXPECT_EQ(TestingOpenMenuItem(), " &WaterAnalysis");
    TestingScriptNextDialog(0, [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    TestingDesktopKey(window, VK_RETURN);
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingDialogsOpened().size(), 1u);
    EXPECT_EQ(TestingDialogsOpened()[0], 68); // the water chemistry input form
    // In FILES each letter marks one item and chooses it: W chooses "&What's Stored" at once,
    // while S stays "&Save File"'s.
    EnableMenuItem(GetMenu(window), kCmdSave, MF_BYCOMMAND | MF_ENABLED);
    TestingAltKey(window, 'F');
    EXPECT_EQ(TestingOpenMenuPopup(), "&FILES");
    EXPECT_EQ(TestingOpenMenuItem(), "&New");
    TestingScriptNextDialog(0, [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    TestingDesktopKey(window, 'W');
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingDialogsOpened().size(), 2u);
    EXPECT_EQ(TestingDialogsOpened()[1], kDialogBrowseWorkFiles);
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

TEST_F(GraphCommandsTest, ThreeDProfileComputesTheGridOnceAndOpensTheWindow) {
    HWND window = Start();
    EnterSourceWater(window);
    SetGraphStartValues();
    GraphChoice = {0, 4, {3, 4, 0, 2}};
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = GraphChoice.Kinds[i];
    SendMessageA(window, WM_COMMAND, kCmd3DProfile, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(GridFamily, 0);
    EXPECT_EQ(BlendGridKind, -1);
    EXPECT_EQ(ComputedFlags.waterGrid, 1);
    HWND graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(GraphWindowSlot.window, graph);
    EXPECT_EQ(Graph3DIndex, 2); // a group opens on its third graph
    EXPECT_GT(SingleWaterGrid.results[24][0], 0.0f);
    EXPECT_EQ(GetMenuState(GetMenu(window), kCmd3DProfile, MF_BYCOMMAND) & MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));

    // Nothing changed: the grid is current and computed no more.
    SingleWaterGrid.results[24][0] = -7.0f;
    SendMessageA(window, WM_COMMAND, kCmd3DProfile, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(SingleWaterGrid.results[24][0], -7.0f);
    EXPECT_EQ(TestingFindWindows("gxGraphWindow").size(), 1u);
}

TEST_F(GraphCommandsTest, ThreeDProfileWithoutAChoiceAsksForOne) {
    HWND window = Start();
    EnterSourceWater(window);
    SetGraphStartValues();
    GraphChoice.Count = -1;
    GraphSlots[0] = -1;
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    SendMessageA(window, WM_COMMAND, kCmd3DProfile, 0);
    TestingPumpUntilIdle();
    ASSERT_GE(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text,
              "I'm sorry, No parameter has been selected for graphing. Please select a "
              "parameter!");
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
    EXPECT_EQ(GraphWindowSlot.open, 0);
}

} // namespace

namespace {

// After CHANGE RANGE on the 2D graph, the open pH profile pages show the recomputed table at
// once, without being covered and uncovered first: their drawn lines carry the new pH points.
TEST_F(GraphCommandsTest, ChangeRangeOnTheGraphRepaintsTheOpenProfilePages) {
    HWND window = Start();
    EnterSourceWater(window);
    SetGraphStartValues();
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    SendMessageA(window, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    HWND chemistry = OpenPageRegistry[PageRole::PhChemistry].window;
    HWND indicators = OpenPageRegistry[PageRole::PhIndicators].window;
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    auto shows = [](HWND page, const char* text) { return TestingWindowShows(page, text); };
    EXPECT_TRUE(shows(chemistry, "9.50"));
    EXPECT_FALSE(shows(chemistry, "8.20"));

    SendMessageA(window, WM_COMMAND, kCmdGraphPh, 0);
    TestingPumpUntilIdle();
    HWND graph = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph, nullptr);
    TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND d) {
        TestingTypeText(d, RangeId::LowPh, "7");
        TestingTypeText(d, RangeId::HighPh, "8.2");
        TestingClickButton(d, IDOK);
    });
    SendMessageA(graph, WM_COMMAND, 460, 0);
    TestingPumpUntilIdle();
    EXPECT_NEAR(PhProfile.waters[6][IonSlot::Ph], 8.2f, 1e-4);
    // Read as drawn, without asking the pages to paint.
    for (HWND page : {chemistry, indicators}) {
        SCOPED_TRACE(page == chemistry ? "chemistry" : "indicators");
        EXPECT_TRUE(shows(page, "8.20"));
        EXPECT_FALSE(shows(page, "9.50"));
    }
    SendMessageA(graph, WM_COMMAND, 227, 0);
}

// The lines of a page as drawn, with its title.
std::string PageLines(HWND page) {
    char title[128] = "";
    GetWindowTextA(page, title, sizeof title);
    std::string text = title;
    for (const std::string& line : TestingWindowLines(page))
        text += "\n" + line;
    return text;
}

// The number a target page shows in the value column (28) of the row whose label (column 4)
// begins with `label`; empty without such a row.
std::string PageValue(HWND page, const std::string& label) {
    for (const std::string& line : TestingWindowLines(page))
        if (line.size() >= 35 && line.compare(4, label.size(), label) == 0)
            return line.substr(28, 7);
    return "";
}

std::string Shown(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return text;
}

// The targets' waters are dosed at the evaluation temperature. CHANGE RANGE of the pH profile's
// 2D graph stores a new one (110 to 68 deg F) as Select Parameters does: the open pH and index
// target pages show their targets computed again at 68 F, drawn as after the same change by
// Select Parameters, and the D.I.C. target, whose pages are closed, is stale.
TEST_F(GraphCommandsTest, ChangeRangeOfTheEvaluationTemperatureComputesTheOpenTargetsAgain) {
    struct Target {
        const char* name;
        int command, chemistry, indicators;
    };
    const Target targets[] = {
        {"pH target", kCmdPhTarget, PageRole::PhTargetChemistry, PageRole::PhTargetIndicators},
        {"index target", kCmdIndexTarget, PageRole::IndexTargetChemistry,
         PageRole::IndexTargetIndicators},
    };
    // A cooling water at 77 F, pH 7.8, the targets' pages open at an evaluation temperature of
    // 110 F; acid control with sulfuric acid.
    const auto session = [&] {
        HWND window = MainWindow;
        UnitSettings.choices[UnitField::Temperature] = 0;
        ProfileRanges.Ph = {6.5f, 9.0f, 7.5f};
        ProfileRanges.Temperature = {70.0f, 130.0f, 110.0f};
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.8f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
        v[IonSlot::Chloride] = 250.0f;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Calcium] = 80.0f;
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Sodium] = 40.0f;
        v[IonSlot::Temperature] = 77.0f;
        // The pH-alkalinity relation the water form gives a typed water, from which the dosing
        // predicts the pH it doses from.
        PhAlkRelation[0] = 7.8f - 1.43f * std::log10(150.0f);
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        PhPredictionMethod = 3;
        PhControlMode = 1;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = -1;
        RecalcWaterAfterOpen(window, WaterSlot::Source);
        TargetSettings.TargetPh = TargetSettings.PhTarget = 7.0f;
        TargetSettings.IndexTarget = 0.2f; // a Langelier index the acid reaches
        TargetSettings.IndexKind = 0;
        TargetSettings.DicTarget = 20.0f;
        ComputedFlags.dicTarget = 1;
        for (const Target& t : targets) {
            SendMessageA(window, WM_COMMAND, t.command, 0);
            TestingPumpUntilIdle();
            ASSERT_NE(OpenPageRegistry[t.chemistry].window, nullptr) << t.name;
            ASSERT_EQ(PageValue(OpenPageRegistry[t.chemistry].window, "Temperature"), Shown(110.0f))
                << t.name;
        }
    };

    // The same change through Select Parameters.
    Start();
    ASSERT_NO_FATAL_FAILURE(session());
    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "68");
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(MainWindow, WM_COMMAND, kCmdWhatIfParameters, 0);
    TestingPumpUntilIdle();
    std::map<int, std::string> bySelectParameters;
    for (const Target& t : targets)
        for (int role : {t.chemistry, t.indicators})
            bySelectParameters[role] = PageLines(OpenPageRegistry[role].window);

    Restart();
    ASSERT_NO_FATAL_FAILURE(session());
    SetGraphStartValues();
    SendMessageA(MainWindow, WM_COMMAND, kCmdGraphPh, 0);
    TestingPumpUntilIdle();
    HWND graph = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph, nullptr);
    LastTargetRun = {};
    TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND d) {
        TestingTypeText(d, RangeId::EvaluationTemperature, "68");
        TestingClickButton(d, IDOK);
    });
    SendMessageA(graph, WM_COMMAND, PageCommand::CmdChangeRange, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 68.0f);
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_EQ(ComputedFlags.indexTarget, 1);
    EXPECT_EQ(ComputedFlags.dicTarget, 0) << "computed again when next shown";
    EXPECT_EQ(PhTargetResult.water.values[IonSlot::Temperature], 68.0f);
    EXPECT_EQ(IndexTargetResult.water.values[IonSlot::Temperature], 68.0f);
    // Read as drawn, without asking the pages to paint.
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(PageValue(OpenPageRegistry[t.chemistry].window, "Temperature"), Shown(68.0f));
        for (int role : {t.chemistry, t.indicators})
            EXPECT_EQ(PageLines(OpenPageRegistry[role].window), bySelectParameters[role]);
    }
    SendMessageA(graph, WM_COMMAND, 227, 0);
}

} // namespace
