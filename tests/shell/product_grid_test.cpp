// MODELS, Select Product One: a product loaded into the slot computes the single-water 3D grid
// again when that grid was computed; a cancelled choice computes nothing.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_select_product.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "workspace/workspace_commands.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Checks through the main window's command whether choosing a product computes the single-water
// grid again, reading the answer from the SingleWaterGrid record. SetUp stores a water,
// recalculates it and computes the grid without a product, so an empty product name is the
// starting point. ChooseProductOne then scripts the dialog and sends the command. These records
// are globals, so TearDown clears the waters and the computed flags for the next test.
class ProductGrid : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        TestingResetDialogDriver();
        CopySampleProducts();
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.8f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
        v[IonSlot::Calcium] = 80.0f;
        v[IonSlot::Chloride] = 100.0f;
        v[IonSlot::Sodium] = 60.0f;
        v[IonSlot::Temperature] = 25.0f;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        RecalcWaterAfterOpen(window_, WaterSlot::Source);
        GridFamily = 0;
        BlendGridKind = -1;
        ComputedFlags.waterGrid = 0;
        ASSERT_TRUE(CalcWaterGrid(0, window_));
        ASSERT_EQ(SingleWaterGrid.productName[0], '\0');
    }
    void TearDown() override {
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = ComputedFlagsRecord{};
        MainWindowTest::TearDown();
    }
    void ChooseProductOne(const char* fileName, bool ok) {
        const auto entries =
            ListSelectionFiles((std::filesystem::path(DataDirectory) / "INHIB").string(), 1);
        // The dialog is driven by list position, so the file name is first looked up in the
        // folder's listing; -1 means it is not there and stops the helper.
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        if (ok)
            TestingAnswerMessageBoxes({IDOK});
        // The script must stand ready before the command is sent: SendMessageA returns after the
        // handler has run, dialog included.
        TestingScriptNextDialog(kDialogSelectProduct, [index, ok](HWND dialog) {
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, ok ? IDOK : IDCANCEL);
        });
        SendMessageA(window_, WM_COMMAND, kCmdProductOne, 0);
        TestingPumpUntilIdle();
    }
    HWND window_ = nullptr;
};

TEST_F(ProductGrid, ALoadedProductComputesTheGridAgainACancelledOneDoesNot) {
    // Cancelling comes first, while the name is still empty; after a load it could no longer show
    // that nothing was computed.
    ChooseProductOne("SCALECOR.PRD", false);
    EXPECT_EQ(SingleWaterGrid.productName[0], '\0');
    ChooseProductOne("SCALECOR.PRD", true);
    EXPECT_EQ(ComputedFlags.waterGrid, 1);
    EXPECT_NE(std::string(SingleWaterGrid.productName), "");
    EXPECT_GT(SingleWaterGrid.productOneDose[24], 0.0f);
}

} // namespace
