// The main window with a recalculated source water: the menu comes alive for it, New through
// the command dispatch clears it again.
#include "main_window_fixture.h"
#include "support/sample_water.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/selection_records.h"
#include "textreports/report_water_view.h"
#include "ui/menu_state.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

bool Grayed(HMENU bar, UINT id) {
    return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}
bool Checked(HMENU bar, UINT id) {
    return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(MainWindowTest, RecalculatedSourceWaterEnablesItsItemsAndNewClearsThem) {
    WorkspaceFileCurrent = 0; // no workspace file read or written yet
    HWND window = Start();
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Checked(bar, 232));
    EXPECT_TRUE(Grayed(bar, 224));

    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 25.0f;
    ASSERT_NE(RecalcWaterAfterOpen, nullptr);
    RecalcWaterAfterOpen(window, WaterSlot::Source);

    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 1);
    EXPECT_GT(StoredWaters[WaterSlot::Source].results[ResultSlot::TotalDissolvedSolids], 0.0f);
    EXPECT_TRUE(Checked(bar, 232));
    EXPECT_FALSE(Grayed(bar, 224)); // Save As
    EXPECT_TRUE(Grayed(bar, 223));  // Save waits for a file
    EXPECT_FALSE(Grayed(bar, 255)); // 3D Profile

    WorkspaceModified = 0;
    SendMessageA(window, WM_COMMAND, 221, 0);
    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
    EXPECT_FALSE(Checked(bar, 232));
    EXPECT_TRUE(Grayed(bar, 224));
}

// The typical cooling water as the source, recalculated through the program's own hook.
void EnterSourceWater(HWND window) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    FillTypicalCoolingWater(v);
    UnitSettings.choices[UnitField::Temperature] = 0;
    v[IonSlot::Temperature] = 77.0f; // 25 C in deg F, the unit chosen
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}

// A product in slot one and a metallurgy in slot one, each named, as a committed choice leaves
// them.
void SelectProductAndMetal() {
    ResetProductRecordSet(1);
    ProductOne.record = WorkingProduct.record;
    SetFieldText(ProductOne.record.name, "SCALE GUARD");
    ProductOne.record.componentCount = 1;
    ProductOne.record.weightFraction[0] = 0.4f;
    MetalOne.record = ProductOne.record;
    SetFieldText(MetalOne.record.name, "ADMIRALTY");
    SlotFlags = {1, 0, 1, 0};
    AnyProductSelected = AnyMetalSelected = 1;
    ComputedFlags.blendGrid[1] = 1;
}

// The model rows the source pages and their copies show: none of them after New.
int ShownModelRows() {
    ReportWater = ReportWaterKind::Source;
    int shown = 0;
    for (int row = 0; row < 4; ++row)
        shown += ModelOutputRowOf(row).shown ? 1 : 0;
    return shown;
}

// Product one chosen, then New: nothing of the product or metallurgy stays selected, so a water
// entered now shows no product row, a file saved now holds no slot flag, and opening that file
// after another New turns neither the product nor the metallurgy back on.
TEST_F(MainWindowTest, NewStartsCleanAndAFileSavedAfterItBringsNoProductBack) {
    HWND window = Start();
    SelectProductAndMetal();
    EnterSourceWater(window);
    ASSERT_EQ(ShownModelRows(), 2); // the product and the metallurgy, before New

    WorkspaceModified = 0;
    SendMessageA(window, WM_COMMAND, kCmdNew, 0);
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(SlotFlags.metalOne, 0);
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_EQ(AnyMetalSelected, 0);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 0);
    EnterSourceWater(window);
    EXPECT_EQ(ShownModelRows(), 0);

    const std::string path = DataFile("AFTERNEW.SIM");
    TestingAnswerFileDialog(path);
    SendMessageA(window, WM_COMMAND, kCmdSaveAs, 0);
    const std::vector<char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 138983u);
    // Items 91 and 92 (any product, any metal), 322 (its repeat) and the slot flags 323 to 326.
    for (std::size_t at : {37056u, 37058u, 94768u, 94770u, 94772u, 94774u, 94776u})
        EXPECT_EQ(bytes[at] | bytes[at + 1], 0) << "offset " << at;
    for (int grid = 0; grid < 3; ++grid)
        EXPECT_EQ(bytes[39096 + 2 * grid], 0) << "blend grid " << grid;

    SelectProductAndMetal();
    WorkspaceModified = 0;
    SendMessageA(window, WM_COMMAND, kCmdNew, 0);
    TestingAnswerFileDialog(path);
    TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
    SendMessageA(window, WM_COMMAND, kCmdOpen, 0);
    ASSERT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
    EXPECT_EQ(SourceEntered, 1);
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_EQ(AnyMetalSelected, 0);
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(SlotFlags.metalOne, 0);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 0);
    EXPECT_EQ(ShownModelRows(), 0);
    WorkspaceModified = 0;
    SendMessageA(window, WM_COMMAND, kCmdNew, 0);
    WorkspaceFileCurrent = 0;
    WorkspacePath[0] = '\0';
}

std::vector<int> recalculatedSlots;

TEST_F(MainWindowTest, OlderWorkspaceRecalculatesEveryWaterItHolds) {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 1;
    StoredWaters[WaterSlot::WaterTwo].entered = 1;
    const auto kept = RecalcWaterAfterOpen;
    recalculatedSlots.clear();
    RecalcWaterAfterOpen = [](HWND, int slot) { recalculatedSlots.push_back(slot); };
    // The browser brings every older version up to date, as Open does.
    for (std::int16_t version : {std::int16_t{210}, std::int16_t{150}, std::int16_t{228}}) {
        recalculatedSlots.clear();
        LoadedVersion = version;
        TestingAnswerMessageBoxes({IDOK}); // the update notice
        UpdateAfterBrowse(nullptr);
        EXPECT_EQ(recalculatedSlots, (std::vector<int>{WaterSlot::Source, WaterSlot::WaterTwo}))
            << version;
        EXPECT_EQ(LoadedVersion, kWorkspaceVersion);
    }
    // A current workspace is left as read.
    recalculatedSlots.clear();
    UpdateAfterBrowse(nullptr);
    EXPECT_TRUE(recalculatedSlots.empty());
    RecalcWaterAfterOpen = kept;
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
}

// The data-changed flag is cleared only by a workspace that was really saved or read: answering
// Yes and then cancelling the file dialog stops New, a Save whose file cannot be written keeps
// the flag, a successful Save As clears it.
TEST_F(MainWindowTest, ChangedDataSurvivesEverySaveThatDidNotHappen) {
    HWND window = Start();
    SourceEntered = 1;
    WorkspaceModified = 1;
    TestingAnswerMessageBoxes({IDYES}); // "DATA HAS CHANGED!": save first
    TestingCancelFileDialog();
    TestingAnswerMessageBoxes({IDOK}); // the workspace was not saved
    SendMessageA(window, WM_COMMAND, kCmdNew, 0);
    EXPECT_EQ(SourceEntered, 1) << "New was stopped";
    EXPECT_EQ(WorkspaceModified, 1);

    // A Save into a file that vanished with its folder fails and says so.
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("gone/WORK.SIM").c_str());
    WorkspaceFileCurrent = 1;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdSave, 0);
    EXPECT_EQ(WorkspaceModified, 1);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text, "Error encountered saving the file " +
                                                          DataFile("gone/WORK.SIM") + ":\n" +
                                                          std::strerror(ENOENT) + ".");

    TestingAnswerFileDialog(DataFile("WORK.SIM"));
    SendMessageA(window, WM_COMMAND, kCmdSaveAs, 0);
    EXPECT_EQ(WorkspaceModified, 0);
    EXPECT_TRUE(std::filesystem::exists(DataFile("WORK.SIM")));
    SourceEntered = 0;
}

} // namespace
