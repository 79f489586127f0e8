// The 3D graph window over computed blend grids: the percent x temperature read-out, the
// right-click copy of a blend cell's water, Page Up and Down through a group painting the blend
// results, and the recompute of the shown blend grid through the selection hook.
#include "graphs/graph_3d_window.h"

#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "input/analysis_clipboard.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "resources/graph_3d_menu.h"
#include "resources/register_resources.h"
#include "scenarios/blend_grid.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/formatters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void Water(float* v, float ph, float alkalinity, float calcium) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Chloride] = 120.0f;
    v[IonSlot::Silica] = 20.0f;
    v[IonSlot::Sodium] = 50.0f;
    v[IonSlot::Temperature] = 25.0f;
}

class Graph3DBlendWindow : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            RegisterResources();
            RegisterGraph3DMenu();
            WNDCLASSA main{};
            main.lpfnWndProc = MainProc;
            main.lpszClassName = "Graph3DBlendTestMain";
            return RegisterClassA(&main) != 0;
        }();
        // The 3D window class, for this test only: the other 3D window tests register it once.
        WNDCLASSA graph{};
        if (GetClassInfoA(nullptr, "gxGraphWindow", &graph) == FALSE) {
            graph = WNDCLASSA{};
            graph.style = CS_DBLCLKS;
            graph.lpfnWndProc = GraphWndProc;
            graph.lpszClassName = "gxGraphWindow";
            graph.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            graph.lpszMenuName = MAKEINTRESOURCEA(kMenuGraph3D);
            ownGraphClass_ = RegisterClassA(&graph) != 0;
            ASSERT_TRUE(ownGraphClass_);
        }
        ASSERT_TRUE(registered);
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        MainWindow = CreateWindowExA(0, "Graph3DBlendTestMain", "MAIN", WS_POPUP | WS_VISIBLE, 0, 0,
                                     800, 600, nullptr, nullptr, nullptr, nullptr);
        AnalysisClipboardFormat = RegisterClipboardFormatA("hvIntermediate");
        GraphWindowSlot = {nullptr, 0};
        ResetUnitSettings();
        FillUnitFactorTable();
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.graph3DStyle = 0;
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        PhControlMode = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        ComputedFlags = {};
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        TreatedColorCoding = 0;
        ShowLabels = 0;
        WhiteBackground = 1;
        OrientationDone = 1;
        ReverseAxis1 = ReverseAxis2 = 1;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);

        float a[IonSlot::Count], b[IonSlot::Count];
        Water(a, 7.9f, 160.0f, 90.0f);
        Water(b, 8.3f, 50.0f, 30.0f);
        CopyAnalysisValues(StoredWaters[1].analysis.values, a);
        CopyAnalysisValues(StoredWaters[2].analysis.values, b);
        RecalcStoredWater(nullptr, 1);
        RecalcStoredWater(nullptr, 2);
        BlendRanges.PercentWaterOne = {0.0f, 60.0f, 30.0f};
        BlendRanges.Temperature = {10.0f, 70.0f, 25.0f};
        GraphChoice = {0, 4, {10, 11, 0, 2}}; // Langelier, Ryznar, calcite, silica
        for (int k = 0; k < 4; ++k)
            GraphSlots[k] = GraphChoice.Kinds[k];
        GridFamily = 1;
        BlendGridKind = 1;
        CalcBlendGrid(3, MainWindow);
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        if (ownGraphClass_)
            UnregisterClassA("gxGraphWindow", nullptr);
        MainWindow = nullptr;
        GraphWindowSlot = {nullptr, 0};
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = {};
        GridFamily = 0;
        BlendGridKind = -1;
    }
    bool ownGraphClass_ = false;
    HWND Open() {
        Show3DGraph();
        TestingPumpUntilIdle();
        return GraphWindowSlot.window;
    }
    static LPARAM CellPoint(HWND window, int r, int c) {
        RECT client{};
        GetClientRect(window, &client);
        double x = 0, y = 0;
        for (int m = 0; m < 4; ++m) {
            x += CellOutlineX[r][c][m];
            y += CellOutlineY[r][c][m];
        }
        const int px = static_cast<int>((x / 4 + 320.5) * client.right / 640.0);
        const int py = static_cast<int>((y / 4 + 240.5) * client.bottom / 480.0);
        return MAKELPARAM(px, py);
    }
};

TEST_F(Graph3DBlendWindow, PagesThroughAGroupPaintingTheBlendResults) {
    ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Graph3DIndex, 2);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcite Saturation Level");
    // Both axes in grid order: drawn (r, c) is grid cell (r, c).
    for (int cell : {0, 24, 48})
        EXPECT_NEAR(CellValues[cell / 7][cell % 7], BlendGridResults[1][cell][0],
                    1e-5 * std::fabs(BlendGridResults[1][cell][0]))
            << cell;
    TestingKey(window, VK_NEXT);
    TestingPumpUntilIdle();
    EXPECT_EQ(Graph3DIndex, 3);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Silica Saturation Level");
    EXPECT_NEAR(CellValues[3][2], BlendGridResults[1][23][2],
                1e-5 * std::fabs(BlendGridResults[1][23][2]));
    TestingKey(window, VK_PRIOR);
    TestingKey(window, VK_PRIOR);
    TestingPumpUntilIdle();
    EXPECT_EQ(Graph3DIndex, 1);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Ryznar Stability Index");
    EXPECT_NEAR(CellValues[6][6], BlendGridResults[1][48][11],
                1e-5 * std::fabs(BlendGridResults[1][48][11]));
    // The first axis is the percent of water one, the second the temperature.
    EXPECT_FLOAT_EQ(GridAxis1Values[6], 60.0f);
    EXPECT_FLOAT_EQ(GridAxis2Values[0], 10.0f);
}

TEST_F(Graph3DBlendWindow, ReadOutAndCopyOfABlendCell) {
    // Lower toward the front, so that no top face hides behind another; the cell waters stay the
    // computed blends.
    for (int cell = 0; cell < 49; ++cell)
        BlendGridResults[1][cell][0] = 0.1f * (48 - cell);
    GraphChoice = {0, 1, {0, -1, -1, -1}};
    GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    TestingResetDialogDriver();
    const int i = 4, j = 4, cell = i * 7 + j; // 40 % of water one at 50 degrees
    TestingAnswerMessageBoxes({IDOK, IDOK});
    EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, 0, CellPoint(window, i, j)), 1);
    char value[32];
    FormatValueTrimmed(0.1f * (48 - cell), 5, value);
    const std::string readout = " at 40 % and 50 \xB0"
                                "C.";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              std::string("YOU CLICKED ON THE VALUE ") + value + readout);

    const float calcium = WorkingAnalysis.values[IonSlot::Calcium];
    EXPECT_EQ(SendMessageA(window, WM_RBUTTONDOWN, 0, CellPoint(window, i, j)), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text,
              std::string("YOU COPIED THE WATER ANALYSIS ") + readout);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], calcium); // restored
    // The copied water is the blend of the cell: 40 % of water one, 60 % of water two.
    EXPECT_NEAR(ClipAnalysisBuffer.values[IonSlot::Calcium], 0.4f * 90.0f + 0.6f * 30.0f, 1e-3f);
    EXPECT_NEAR(ClipAnalysisBuffer.values[IonSlot::Temperature], 50.0f, 1e-4f);
    EXPECT_NEAR(ClipAnalysisBuffer.values[IonSlot::Ph], GridCellWaters[cell].values[IonSlot::Ph],
                1e-5f);
    EXPECT_EQ(std::string(ClipAnalysisBuffer.texts[4]),
              (std::string("WATER ANALYSIS ") + readout).substr(0, 21));
}

// Each blend grid of two different waters, under each reversal of its axes: every drawn cell
// shows the result of its own grid cell, and an off-diagonal cell reads out and copies the water
// of that cell, whose temperature and share of water one are those of its two axis values. A
// cell taking the other axis (its transposed cell) fails here.
TEST_F(Graph3DBlendWindow, EveryCellOfEachBlendGridIsItsOwnUnderEachReversal) {
    BlendRanges.Ph = {7.0f, 8.2f, 7.6f};
    GraphChoice = {0, 1, {0, -1, -1, -1}}; // calcite saturation
    GraphSlots[0] = 0;
    GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
    const std::int16_t requests[] = {0, 3, 4};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(testing::Message() << "blend grid " << kind);
        BlendGridKind = kind;
        CalcBlendGrid(requests[kind], MainWindow);
        ASSERT_EQ(ComputedFlags.blendGrid[kind], 1);
        ResultVector* results = BlendGridResults[kind == 1 ? 1 : 0];
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        for (int reversal = 0; reversal < 4; ++reversal) {
            SCOPED_TRACE(testing::Message() << "reversal " << reversal);
            ReverseAxis1 = reversal & 1;
            ReverseAxis2 = (reversal >> 1) & 1;
            InvalidateRect(window, nullptr, TRUE);
            TestingPumpUntilIdle();
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    const int i = ReverseAxis1 ? r : 6 - r;
                    const int j = ReverseAxis2 ? c : 6 - c;
                    const float expected = results[i * 7 + j][0];
                    EXPECT_NEAR(CellValues[r][c], expected, 1e-5 * std::fabs(expected))
                        << "drawn cell " << r << ", " << c;
                }
        }
        // Both axes in grid order: drawn cell (1, 5) is grid cell (1, 5). The bars lower toward
        // the front, so that no top face hides another (the cell waters stay the blends).
        ReverseAxis1 = ReverseAxis2 = 1;
        ResultVector* shown = BlendGridResults[kind == 1 ? 1 : 0];
        for (int cell = 0; cell < 49; ++cell)
            shown[cell][0] = 0.1f * static_cast<float>(48 - cell);
        InvalidateRect(window, nullptr, TRUE);
        TestingPumpUntilIdle();
        const int i = 1, j = 5;
        const float a1 = GridAxis1Values[i], a2 = GridAxis2Values[j];
        ASSERT_NE(a1, GridAxis1Values[j]);
        char readout[80];
        if (kind == 1)
            std::snprintf(readout, sizeof readout,
                          " at %-.0f %% and %-.0f \xB0"
                          "C.",
                          a1, a2);
        else if (kind == 2)
            std::snprintf(readout, sizeof readout, " at pH %-.2f and %-.0f %%.", a1, a2);
        else
            std::snprintf(readout, sizeof readout,
                          " at pH %-.2f and %-.0f \xB0"
                          "C.",
                          a1, a2);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK, IDOK});
        EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, 0, CellPoint(window, i, j)), 1);
        EXPECT_EQ(SendMessageA(window, WM_RBUTTONDOWN, 0, CellPoint(window, i, j)), 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        char value[32];
        FormatValueTrimmed(results[i * 7 + j][0], 5, value);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  std::string("YOU CLICKED ON THE VALUE ") + value + readout);
        EXPECT_EQ(TestingMessageBoxesShown()[1].text,
                  std::string("YOU COPIED THE WATER ANALYSIS ") + readout);
        // The copied water: water one's share and the temperature of the cell's axes.
        const float share = kind == 1 ? a1 : kind == 2 ? a2 : 30.0f;
        const float temperature = kind == 2 ? 25.0f : a2;
        EXPECT_NEAR(ClipAnalysisBuffer.values[IonSlot::Calcium],
                    share / 100.0f * 90.0f + (1.0f - share / 100.0f) * 30.0f, 1e-3f);
        EXPECT_NEAR(ClipAnalysisBuffer.values[IonSlot::Temperature], temperature, 1e-4f);
        DestroyWindow(window);
        GraphWindowSlot = {nullptr, 0};
    }
}

TEST_F(Graph3DBlendWindow, RecomputingTheShownGridRunsTheBlendDriver) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    BlendGridResults[1][10][0] = -9.0f;
    RecomputeShownGrid(window);
    EXPECT_NE(BlendGridResults[1][10][0], -9.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    // The pH x % grid, asked by its own request.
    GridFamily = 2;
    BlendGridKind = 2;
    EXPECT_EQ(BlendGridDriverKind(), 4);
    RecomputeShownGrid(window);
    EXPECT_EQ(BlendGridKind, 2);
    EXPECT_EQ(ComputedFlags.blendGrid[2], 1);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 0);
}

} // namespace
