// CalcWaterGrid on the typical cooling water with a dosage product and a metallurgy: the axes, a
// cell against a direct dosing, preparation pass and coupling, the whole dosed water per cell,
// the progress percentages, the currency test with the names of the run, and the warning boxes
// that come only from a run that computes (Yes keeps the previous grid).
#include "scenarios/water_grid.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/progress_window.h"
#include "support/direct_grid_cell.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int ShowCalls = 0;

class WaterGrid : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(&SingleWaterGrid, 0, sizeof SingleWaterGrid);
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        ComputedFlags.waterGrid = 0;
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        ActiveWaterSlot = WaterSlot::Source;
        ProfileRanges.Ph = {6.5f, 9.1f, 7.5f};
        ProfileRanges.Temperature = {10.0f, 71.3f, 35.0f};
        PhControlMode = 3;
        PhPredictionMethod = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        FillTypicalCoolingWater(BaseAnalysis);
        CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
        ASSERT_NO_FATAL_FAILURE(SelectSampleProductAndMetal());
        RecalcWater(0, RecalcFull, nullptr);
        ShowCalls = 0;
        Show3DGraphHook = [] { ++ShowCalls; };
    }
    void TearDown() override {
        Show3DGraphHook = nullptr;
        TestingResetDialogDriver();
    }
};

TEST(WaterGridProgress, PercentAfterFirstMiddleAndLastCell) {
    EXPECT_EQ(GridProgressPercent(1), 2);
    EXPECT_EQ(GridProgressPercent(25), 51);
    EXPECT_EQ(GridProgressPercent(49), 100);
}

TEST_F(WaterGrid, CellsEqualADirectRunAndTheAxesEndAtTheRangeEnds) {
    const LastCarbonateRecord lc = LastCarbonate;
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_EQ(ShowCalls, 1);
    EXPECT_EQ(ComputedFlags.waterGrid, 1);
    const GraphGridRecord& g = SingleWaterGrid;
    EXPECT_EQ(+g.xAxis[0], 6.5f);
    EXPECT_EQ(+g.xAxis[6], 9.1f);
    EXPECT_EQ(+g.yAxis[0], 10.0f);
    EXPECT_EQ(+g.yAxis[6], 71.3f);
    EXPECT_FLOAT_EQ(+g.xAxis[3], 6.5f + 3 * (9.1f - 6.5f) / 6);
    // Inputs left as found.
    EXPECT_EQ(LastCarbonate.bicarbonate, lc.bicarbonate);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], BaseAnalysis[IonSlot::Calcium]);

    // Every cell: a cell computed at another cell's pH or temperature cannot pass.
    for (int cell = 0; cell < 49; ++cell) {
        const int i = cell / 7, j = cell % 7;
        SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
        const DirectGridCell d = ComputeGridCellDirectly(g.xAxis[i], g.yAxis[j]);
        for (int s = 0; s < ResultSlot::Count; ++s)
            ASSERT_EQ(+g.results[cell][s], d.results[s]) << i << "," << j << " slot " << s;
        EXPECT_EQ(+g.acidFeed[cell], d.acidFeed);
        EXPECT_EQ(+g.alkaliFeed[cell], d.alkaliFeed);
        EXPECT_EQ(+g.productOneDose[cell], d.dose);
        EXPECT_GT(d.dose, 0.0f);
        EXPECT_EQ(+g.metalOneRate[cell], d.rate);
        EXPECT_EQ(+g.metalOneRateSecond[cell], d.rate);
        EXPECT_EQ(+g.bicarbonate[cell], d.results[ResultSlot::BicarbonateAll]);
        EXPECT_EQ(+g.totalPhosphate[cell], d.results[16]);
        // The whole dosed water: pH, temperature, ions, run flags, carbonate as species.
        const float* water = GridCellWaters[cell].values;
        EXPECT_EQ(water[IonSlot::Ph], g.xAxis[i]);
        EXPECT_EQ(water[IonSlot::Temperature], g.yAxis[j]);
        EXPECT_EQ(water[IonSlot::Calcium], d.water[IonSlot::Calcium]);
        EXPECT_EQ(water[IonSlot::Sulfate], d.water[IonSlot::Sulfate]);
        EXPECT_EQ(water[IonSlot::RunBasis], d.water[IonSlot::RunBasis]);
        EXPECT_EQ(water[IonSlot::MAlkalinity], d.results[ResultSlot::BicarbonateAll]);
    }
    // Low pH needs acid, high pH alkali.
    EXPECT_GT(+g.acidFeed[0], 0.0f);
    EXPECT_GT(+g.alkaliFeed[48], 0.0f);
}

TEST_F(WaterGrid, ACurrentGridComputesNothingUntilTheProductChanges) {
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    SingleWaterGrid.results[10][0] = -123.0f; // a planted value a computation would overwrite
    ProgressPercent = 0;
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_EQ(+SingleWaterGrid.results[10][0], -123.0f);
    EXPECT_EQ(ProgressPercent, 0);
    EXPECT_EQ(ShowCalls, 2);

    std::strcpy(WorkingProduct.record.name, "OTHER");
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_NE(+SingleWaterGrid.results[10][0], -123.0f);
    EXPECT_STREQ(SingleWaterGrid.productName, "OTHER");

    SingleWaterGrid.results[10][0] = -123.0f;
    ComputedFlags.waterGrid = 0;
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_NE(+SingleWaterGrid.results[10][0], -123.0f);
}

TEST_F(WaterGrid, WarningsComeOnlyFromARunThatComputesAndYesKeepsThePreviousGrid) {
    ProfileRanges.Ph = {6.0f, 9.0f, 7.5f};
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    PhControlMode = 2; // alkali only: kind 90 warns, no CO2 box
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcWaterGrid(90, nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNoAcidControl);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(+SingleWaterGrid.acidFeed[0], 0.0f); // no acid dosed

    // Current grid: no CO2 box even with the acid control on.
    TestingResetDialogDriver();
    PhControlMode = 3;
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_TRUE(TestingMessageBoxesShown().empty());

    // A run that computes: 6.0 and 6.5 each ask; No goes on, Yes aborts and keeps the grid.
    ComputedFlags.waterGrid = 0;
    SingleWaterGrid.results[0][0] = -5.0f;
    TestingAnswerMessageBoxes({IDNO, IDYES});
    ShowCalls = 0;
    EXPECT_FALSE(CalcWaterGrid(0, nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, kCo2Warning);
    EXPECT_EQ(TestingMessageBoxesShown()[1].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(+SingleWaterGrid.results[0][0], -5.0f);
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
    EXPECT_EQ(ShowCalls, 0);

    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDNO, IDNO});
    EXPECT_TRUE(CalcWaterGrid(0, nullptr));
    EXPECT_NE(+SingleWaterGrid.results[0][0], -5.0f);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
}

} // namespace
