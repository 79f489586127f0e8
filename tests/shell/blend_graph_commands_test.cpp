// The blend graph commands of the main window: the 3D blend grids (357, 361, 362) need both
// waters and a graph, compute their grid and open the 3D graph window; 2D Graph vs % (264)
// blends and opens the 2D graph over the blend's seven percentages; a product loaded into slot
// one or two computes the blend grid last requested again.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "graphs/graph_2d_painter.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_select_product.h"
#include "scenarios/blend_grid.h"
#include "scenarios/recalc_water.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the blend graph commands through the main window and checks the global records they
// leave: the requested grid family and kind, the computed flags, the grid results and the open
// graph windows. The fixture starts each test with empty waters, one chosen graph and no grid
// requested; a test that needs a blend then calls TwoWaters after Start. The last test also loads
// a product file, and relies on the grid request that an earlier command left behind.
constexpr const char* kBothWaters =
    "You must input a Water One and a Water Two analysis before performing calculations!";

// The waters differ in pH, alkalinity and calcium, so the blend changes with the percentage;
// chloride and temperature are the same in both. Slots count from 1.
void TwoWaters() {
    for (int w = 1; w <= 2; ++w) {
        float* v = StoredWaters[w].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = w == 1 ? 7.8f : 8.3f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = w == 1 ? 150.0f : 50.0f;
        v[IonSlot::Calcium] = w == 1 ? 90.0f : 30.0f;
        v[IonSlot::Chloride] = 100.0f;
        v[IonSlot::Temperature] = 25.0f;
        RecalcStoredWater(nullptr, w);
        StoredWaters[w].entered = 1;
    }
}

class BlendGraphCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        GraphWindowSlot = {nullptr, 0};
        ComputedFlags = {};
        PhControlMode = 0;
        // The graph choice follows this call, so no start value can replace it.
        SetGraphStartValues();
        GraphChoice = {0, 1, {0, -1, -1, -1}};
        GraphSlots[0] = 0;
        GridFamily = 0;
        // Matches none of the kinds 0 to 2, so a command that fails to record its kind is noticed.
        BlendGridKind = -1;
    }
    // These records are global and would carry waters and products into the next test run in the
    // same process.
    void TearDown() override {
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        std::memset(&ProductOne, 0, sizeof ProductOne);
        std::memset(&ProductTwo, 0, sizeof ProductTwo);
        SlotFlags = {};
        AnyProductSelected = 0;
        ProductSelected = 0;
        ComputedFlags = ComputedFlagsRecord{};
        GraphWindowSlot = {nullptr, 0};
        MainWindowTest::TearDown();
    }
};

TEST_F(BlendGraphCommands, EachGridCommandNeedsBothWaters) {
    HWND window = Start();
    // Counts over the whole list of boxes shown and matches the full text, so other boxes, such as
    // the one at start-up, do not disturb the count.
    auto warnings = [] {
        int n = 0;
        for (const TestingMessageBox& b : TestingMessageBoxesShown())
            n += b.text == kBothWaters ? 1 : 0;
        return n;
    };
    int expected = 0;
    for (int command : {kCmdBlend3DTemperaturePh, kCmdBlend3DTemperaturePercent,
                        kCmdBlend3DPhPercent, kCmdBlend2DGraph}) {
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, command, 0);
        TestingPumpUntilIdle();
        // The count must rise by exactly one per command, from 1 to 4.
        EXPECT_EQ(warnings(), ++expected) << command;
    }
    EXPECT_EQ(GridFamily, 2); // set before the check (362)
    // The 2D command runs last and leaves the family and kind of the pH by percent command
    // standing.
    EXPECT_EQ(BlendGridKind, 2);
    EXPECT_EQ(ComputedFlags.blendGrid[2], 0);
    EXPECT_EQ(ComputedFlags.blendTable, 0);
    EXPECT_TRUE(TestingFindWindows("gxGraphWindow").empty());
}

TEST_F(BlendGraphCommands, EachGridCommandComputesItsLayoutAndOpensThe3DWindow) {
    HWND window = Start();
    TwoWaters();
    struct Case {
        int command, family, kind;
    };
    for (const Case& c :
         {Case{kCmdBlend3DTemperaturePh, 1, 0}, Case{kCmdBlend3DTemperaturePercent, 1, 1},
          Case{kCmdBlend3DPhPercent, 2, 2}}) {
        SCOPED_TRACE(c.command);
        SendMessageA(window, WM_COMMAND, c.command, 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(GridFamily, c.family);
        EXPECT_EQ(BlendGridKind, c.kind);
        // Computing one grid must also clear the flags of the others: after the second command
        // only flag 1 is set, though the first command had set flag 0.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ComputedFlags.blendGrid[k], k == c.kind ? 1 : 0);
        // Still one window after the third command, so graph windows do not pile up.
        EXPECT_EQ(TestingFindWindows("gxGraphWindow").size(), 1u);
        EXPECT_EQ(GetMenuState(GetMenu(window), c.command, MF_BYCOMMAND) & MF_CHECKED,
                  static_cast<UINT>(MF_CHECKED));
        // The calcite saturation of the shown grid's middle cell.
        const ResultVector& r = BlendGridResults[c.kind == 1 ? 1 : 0][24];
        // Cell 24 is 3 x 7 + 3, the centre of a 7 by 7 grid. Kind 1 is read from the second block
        // of results, kinds 0 and 2 from the first.
        EXPECT_GT(r[ResultSlot::CalciteSat], 0.0f);
    }
    // The percent axis of the pH x % grid: 0..100 % of water one by the start-up range.
    EXPECT_EQ(SingleWaterGrid.yAxis[0], BlendRanges.PercentWaterOne.Low);
    // Seven points make the axis, so index 6 is its upper end. The axis belongs to the last grid
    // computed, here pH by percent.
    EXPECT_EQ(SingleWaterGrid.yAxis[6], BlendRanges.PercentWaterOne.High);
}

TEST_F(BlendGraphCommands, WithoutAGraphTheCommandAsksForOneAndShowsNothingWhenNoneIsChosen) {
    HWND window = Start();
    TwoWaters();
    GraphChoice.Count = -1;
    GraphSlots[0] = -1;
    // One answer for each of the two boxes expected below.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    SendMessageA(window, WM_COMMAND, kCmdBlend3DTemperaturePercent, 0);
    TestingPumpUntilIdle();
    std::vector<std::string> texts;
    for (const TestingMessageBox& b : TestingMessageBoxesShown())
        if (b.text.rfind("No Input Units", 0) != 0) // the start-up box
            texts.push_back(b.text);
    const std::vector<std::string> expected = {
        "I'm sorry, No parameter has been selected for graphing. Please select a parameter!",
        kNoGraphSelected};
    // Comparing the whole list checks the order of the boxes and that no further one appeared.
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 0);
    EXPECT_TRUE(TestingFindWindows("gxGraphWindow").empty());
}

TEST_F(BlendGraphCommands, TwoDGraphVersusPercentBlendsAndGraphsTheBlendsOwnPoints) {
    HWND window = Start();
    TwoWaters();
    BlendSettings.LowPercent = 20;
    BlendSettings.HighPercent = 80;
    SendMessageA(window, WM_COMMAND, kCmdBlend2DGraph, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ProfileKind, 3);
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    ASSERT_EQ(TestingFindWindows("gx2DGraphWindow").size(), 1u);
    // The range 20 to 80 is cut into six steps of (80 - 20) / 6 = 10, giving 20, 30 and so on up
    // to 80.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(ProfileXValues[k], 20.0 + 10.0 * k, 1e-4) << k;
}

// Product One (284) and Product Two (285): a product loaded into either slot computes the blend
// grid last requested again, dosing with the product last loaded; a cancelled choice computes
// nothing.
TEST_F(BlendGraphCommands, ALoadedProductComputesTheBlendGridLastRequestedAgain) {
    HWND window = Start();
    TwoWaters();
    const std::filesystem::path inhib = std::filesystem::path(DataDirectory) / "INHIB";
    std::filesystem::create_directories(inhib);
    // The selection list is read from this folder, so the file must be in place before the dialog
    // opens. Overwriting lets the test run again on a folder that already holds it.
    std::filesystem::copy_file(
        std::filesystem::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB" / "SCALECOR.PRD",
        inhib / "SCALECOR.PRD", std::filesystem::copy_options::overwrite_existing);
    const auto entries = ListSelectionFiles(inhib.string(), 1);
    ASSERT_FALSE(entries.empty());
    for (int command : {kCmdProductOne, kCmdProductTwo}) {
        SCOPED_TRACE(command);
        // Clears what the previous pass loaded; otherwise the product from the first command would
        // already dose the grid of the second.
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        std::memset(&ProductOne, 0, sizeof ProductOne);
        std::memset(&ProductTwo, 0, sizeof ProductTwo);
        SlotFlags = {};
        ComputedFlags = ComputedFlagsRecord{};
        SendMessageA(window, WM_COMMAND, kCmdBlend3DPhPercent, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(ComputedFlags.blendGrid[2], 1);
        // The baseline without a product, against which the dose after loading is compared.
        EXPECT_EQ(SingleWaterGrid.productOneDose[10], 0.0f);
        auto choose = [&](bool ok) {
            TestingResetDialogDriver();
            TestingInstallDialogDriver();
            // Only an accepted choice is followed by a confirming box, so a cancelled one gets no
            // answer queued.
            if (ok)
                TestingAnswerMessageBoxes({IDOK});
            TestingScriptNextDialog(kDialogSelectProduct, [ok](HWND dialog) {
                TestingSelectItem(dialog, kSelectProductList, 0);
                TestingClickButton(dialog, ok ? IDOK : IDCANCEL);
            });
            SendMessageA(window, WM_COMMAND, command, 0);
            TestingPumpUntilIdle();
        };
        // A marker planted in one result cell: if it survives, the grid was not computed again; if
        // it is gone, the grid was.
        BlendGridResults[0][10][0] = -9.0f;
        choose(false); // cancelled: nothing
        EXPECT_EQ(BlendGridResults[0][10][0], -9.0f);
        choose(true);
        EXPECT_NE(BlendGridResults[0][10][0], -9.0f);
        EXPECT_EQ(ComputedFlags.blendGrid[2], 1);
        // Checked for both commands, so a product loaded into slot two must show up in this same
        // dose array.
        EXPECT_GT(SingleWaterGrid.productOneDose[10], 0.0f);
    }
}

} // namespace
