// The main window's 2D graph commands: " G&raph vs Temperature" (252) and " Gr&aph vs pH" (254)
// compute their profile and open the 2D graph window maximised (or show an open graph window
// again); "Choose &Graphs" (401, Alt+G) runs the chooser.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_chooser.h"
#include "platform/testing.h"
#include "resources/command_ids.h"
#include "resources/dialog_choose_graphs.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "workspace/workspace_commands.h"

#include <cstring>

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
    EXPECT_STREQ(XAxisTitle, "pH");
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

} // namespace
