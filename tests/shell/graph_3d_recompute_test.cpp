// The 3D graph window's product and metallurgy commands on the single-water grid: a new product
// (284) or metallurgy (483) chosen in the window takes the orientation anew and recomputes the
// shown grid with the new model (441 recomputes it too), a cell's dose and rate equal to a direct
// dosing and coupling at that cell, and the drawn cells show them; a cancelled choice recomputes
// nothing.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_select_product.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "workspace/workspace_commands.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/direct_grid_cell.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class Graph3DRecompute : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        main_ = Start();
        CopySampleProducts();
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.8f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
        v[IonSlot::Calcium] = 80.0f;
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Chloride] = 250.0f;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Silica] = 15.0f;
        v[IonSlot::Sodium] = 40.0f;
        v[IonSlot::Temperature] = 25.0f;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        RecalcWaterAfterOpen(main_, WaterSlot::Source);
        ASSERT_TRUE(Choose(main_, kCmdProductOne, kDialogSelectProduct, "SCALECOR.PRD", true));
        ASSERT_TRUE(Choose(main_, kCmdMetalOne, kDialogSelectMetal, "MILDSTL.MET", true));
        GridFamily = 0;
        BlendGridKind = -1;
        ComputedFlags.waterGrid = 0;
        GraphChoice = {0, 1, {89, -1, -1, -1}};
        GraphSlots[0] = 89;
        SendMessageA(main_, WM_COMMAND, kCmd3DProfile, 0);
        TestingPumpUntilIdle();
        graph_ = TestingFindWindow("gxGraphWindow");
        ASSERT_NE(graph_, nullptr);
        ASSERT_GT(+SingleWaterGrid.productOneDose[kCell], 0.0f);
        ASSERT_GT(+SingleWaterGrid.metalOneRate[kCell], 0.0f);
    }
    void TearDown() override {
        GraphWindowSlot = {nullptr, 0};
        // No product or metallurgy stays chosen for the tests that follow.
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        ProductSelected = MetalSelected = 0;
        GridDirty = MetalGridDirty = 0;
        SetGraphStartValues();
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = ComputedFlagsRecord{};
        MainWindowTest::TearDown();
    }

    // Runs a choice command on window with the dialog answered by fileName (OK or Cancel).
    static bool Choose(HWND window, int command, int dialog, const char* fileName, bool ok) {
        const auto entries = ListSelectionFiles((fs::path(DataDirectory) / "INHIB").string(),
                                                dialog == kDialogSelectMetal ? 2 : 1);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        if (index < 0)
            return false;
        if (ok)
            TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(dialog, [index, ok](HWND d) {
            TestingSelectItem(d, kSelectProductList, index);
            TestingClickButton(d, ok ? IDOK : IDCANCEL);
        });
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
        return true;
    }

    // The cell (i, j) against a direct computation, and the drawn cell that shows it.
    void ExpectCellAsComputed(int i, int j, bool dose) {
        const int cell = i * 7 + j;
        const DirectGridCell d =
            ComputeGridCellDirectly(SingleWaterGrid.xAxis[i], SingleWaterGrid.yAxis[j]);
        const float value =
            dose ? SingleWaterGrid.productOneDose[cell] : SingleWaterGrid.metalOneRateSecond[cell];
        EXPECT_EQ(value, dose ? d.dose : d.rate) << i << "," << j;
        const int r = ReverseAxis1 ? i : 6 - i;
        const int c = ReverseAxis2 ? j : 6 - j;
        EXPECT_EQ(CellValues[r][c], static_cast<double>(value)) << i << "," << j;
    }

    // The orientation a fresh start takes on the grid as it now is.
    static std::pair<int, int> FreshOrientation(int kind) {
        const std::int16_t done = OrientationDone;
        OrientationDone = 0;
        std::int16_t row = -1, column = -1;
        double range[2];
        GetGridRange(range, static_cast<std::int16_t>(kind), 0, &row, &column);
        OrientationDone = done;
        return {row, column};
    }

    static constexpr int kCell = 2 * 7 + 5;
    HWND main_ = nullptr;
    HWND graph_ = nullptr;
};

TEST_F(Graph3DRecompute, ProductOneChosenInTheWindowRecomputesTheDosesAndTheOrientation) {
    const float oldDose = SingleWaterGrid.productOneDose[kCell];
    // A planted orientation that only a fresh start replaces.
    ReverseAxis1 = ReverseAxis2 = 7;
    GridDirty = 0;
    ASSERT_TRUE(Choose(graph_, kCmdProductOne, kDialogSelectProduct, "DISPERSE.PRD", true));
    ASSERT_TRUE(IsWindow(graph_));
    EXPECT_EQ(GridDirty, 1); // raised by the choice; 284 leaves it
    EXPECT_STRNE(ProductOne.record.name, "KELTREAT 310");
    EXPECT_STREQ(SingleWaterGrid.productName, ProductOne.record.name);
    EXPECT_STREQ(WorkingProduct.record.name, ProductOne.record.name);
    EXPECT_NE(+SingleWaterGrid.productOneDose[kCell], oldDose);
    const auto [row, column] = FreshOrientation(89);
    EXPECT_EQ(ReverseAxis1, row);
    EXPECT_EQ(ReverseAxis2, column);
    ExpectCellAsComputed(2, 5, true);
    ExpectCellAsComputed(0, 0, true);
    ExpectCellAsComputed(6, 6, true);
}

TEST_F(Graph3DRecompute, AnyProductChosenInTheWindowRecomputesAndClearsTheStaleFlag) {
    // Alt+N's choice has no slot: the grid is computed anew (the planted value goes), still
    // coupled with the slot products, and the stale flag is cleared.
    SingleWaterGrid.productOneDose[kCell] = -5.0f;
    GridDirty = 0;
    ASSERT_TRUE(Choose(graph_, 441, kDialogSelectProduct, "DISPERSE.PRD", true));
    ASSERT_TRUE(IsWindow(graph_));
    EXPECT_EQ(GridDirty, 0);
    EXPECT_GT(+SingleWaterGrid.productOneDose[kCell], 0.0f);
    ExpectCellAsComputed(2, 5, true);
    ExpectCellAsComputed(6, 0, true);
}

TEST_F(Graph3DRecompute, MetallurgyOneChosenInTheWindowRecomputesTheRates) {
    GraphChoice = {0, 1, {94, -1, -1, -1}};
    GraphSlots[0] = 94;
    Graph3DIndex = 0;
    const float oldRate = SingleWaterGrid.metalOneRate[kCell];
    ReverseAxis1 = ReverseAxis2 = 7;
    ASSERT_TRUE(Choose(graph_, 483, kDialogSelectMetal, "COPPER.MET", true));
    ASSERT_TRUE(IsWindow(graph_));
    EXPECT_EQ(MetalGridDirty, 0);
    EXPECT_STREQ(SingleWaterGrid.metalName, MetalOne.record.name);
    EXPECT_NE(+SingleWaterGrid.metalOneRate[kCell], oldRate);
    const auto [row, column] = FreshOrientation(94);
    EXPECT_EQ(ReverseAxis1, row);
    EXPECT_EQ(ReverseAxis2, column);
    ExpectCellAsComputed(2, 5, false);
    ExpectCellAsComputed(0, 6, false);
}

TEST_F(Graph3DRecompute, ACancelledChoiceRecomputesNothing) {
    SingleWaterGrid.productOneDose[kCell] = -5.0f; // a computation would overwrite it
    SingleWaterGrid.metalOneRate[kCell] = -5.0f;
    ASSERT_TRUE(Choose(graph_, kCmdProductOne, kDialogSelectProduct, "DISPERSE.PRD", false));
    ASSERT_TRUE(Choose(graph_, 483, kDialogSelectMetal, "COPPER.MET", false));
    EXPECT_EQ(+SingleWaterGrid.productOneDose[kCell], -5.0f);
    EXPECT_EQ(+SingleWaterGrid.metalOneRate[kCell], -5.0f);
    EXPECT_TRUE(IsWindow(graph_));
}

} // namespace
