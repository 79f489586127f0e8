// " Vary &pH" (253) and " Vary &Temperature" (251) through the main window: the profile computed,
// the source pages and the two profile pages opened in steps of 4 cells and 3 lines, the check
// marks, the refusal without a source water; and the main road of the profiles: a water, 253,
// 251, save, New, open, the same values.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/screen_fonts.h"
#include "workspace/workspace_commands.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the two profile commands by WM_COMMAND and reads the outcome from the menu bar, the page
// registry and the global profile tables. A test first stores a source water with
// EnterSourceWater, or clears the entered flags to provoke the refusal, then sends its commands
// and pumps messages until the windows have settled. There is no fixture of this file's own, so
// the tests that store a water clear it again at their end.
bool Checked(HMENU bar, UINT id) {
    return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Fills the stored record directly instead of typing into the form. The recalculation comes last
// because it has to see the values, the pH settings and the chosen chemicals together.
void EnterSourceWater(HWND window) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 77.0f; // deg F
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}

// GetWindowRect gives screen coordinates, so the corner compares directly with offsets counted
// from the screen's corner.
POINT TopLeft(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top};
}

TEST_F(MainWindowTest, VaryPhOpensTheSourceAndPhPagesAndChecksItsItems) {
    HWND window = Start();
    HMENU bar = GetMenu(window);
    EnterSourceWater(window);
    SendMessageA(window, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(ProfileKind, 2);
    EXPECT_TRUE(Checked(bar, 253));
    EXPECT_TRUE(Checked(bar, 254));
    EXPECT_FALSE(Checked(bar, 251));
    const int roles[] = {PageRole::SourceChemistry, PageRole::SourceIndicators,
                         PageRole::PhChemistry, PageRole::PhIndicators};
    for (int role : roles)
        ASSERT_EQ(OpenPageRegistry[role].open, 1) << role;
    const CellMetrics cell = ReadCellMetrics(window);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    // 4 cells and 3 lines from the corner, then the same again for each page; the profile pages
    // stay on the screen.
    for (int i = 0; i < 4; ++i) {
        const POINT p = TopLeft(OpenPageRegistry[roles[i]].window);
        // The loop index counts pages in the order of `roles`: the first stands 4 cells from the
        // left edge, the fourth 16.
        EXPECT_EQ(p.x, 4 * (i + 1) * cell.width) << i;
        int y = 3 * (i + 1) * cell.height;
        const int lines = i == 2 ? 45 : 64;
        // A profile page that would run past the bottom is moved up until its lines fit. With
        // cells 16 high on a screen of 768, the third page starts at 144 and needs 720, which ends
        // at 864, so its top becomes 48.
        if (i >= 2 && y + lines * cell.height > screen.bottom)
            y = screen.bottom - lines * cell.height;
        if (i == 3 && y < screen.top)
            y = screen.top + 1;
        if (i < 3) {
            EXPECT_EQ(p.y, y) << i;
        }
    }
    EXPECT_TRUE(TestingWindowShows(OpenPageRegistry[PageRole::PhChemistry].window, " pH "));

    SendMessageA(window, WM_COMMAND, kCmdVaryTemperature, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    EXPECT_TRUE(Checked(bar, 251));
    EXPECT_TRUE(Checked(bar, 252));
    EXPECT_EQ(OpenPageRegistry[PageRole::TempChemistry].open, 1);
    EXPECT_EQ(OpenPageRegistry[PageRole::TempIndicators].open, 1);
    // The waters are globals that outlive the window, so they are emptied for the tests that
    // follow.
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
}

TEST_F(MainWindowTest, VaryTemperatureWithoutASourceWaterOnlySaysSo) {
    HWND window = Start();
    SourceEntered = 0;
    StoredWaters[WaterSlot::Source].entered = 0;
    // The answer is queued before the command, since the box comes up while SendMessageA is still
    // running.
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdVaryTemperature, 0);
    // back() on an empty list is undefined, so a missing box has to end the test here.
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "You must input a water analysis before performing calculations!");
    EXPECT_EQ(OpenPageRegistry[PageRole::TempChemistry].open, 0);
}

TEST_F(MainWindowTest, ProfilesSurviveSaveNewAndOpen) {
    HWND window = Start();
    EnterSourceWater(window);
    SendMessageA(window, WM_COMMAND, kCmdVaryPh, 0);
    SendMessageA(window, WM_COMMAND, kCmdVaryTemperature, 0);
    TestingPumpUntilIdle();
    // Copies, not references: the global tables are wiped below and filled again from the file.
    const ProfileTableRecord ph = PhProfile;
    const ProfileTableRecord temperature = TempProfile;
    // Proves that the table holds something at its last point; two tables of zeros would also
    // compare equal after a failed restore.
    ASSERT_GT(ph.alkaliFeed[6], 0.0f);

    TestingAnswerFileDialog(DataFile("PROFILES.SIM"));
    SendMessageA(window, WM_COMMAND, kCmdSaveAs, 0);
    ASSERT_TRUE(std::filesystem::exists(DataFile("PROFILES.SIM")));
    SendMessageA(window, WM_COMMAND, kCmdNew, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    // With the pages closed and both tables zeroed, the values compared below cannot be leftovers
    // in memory.
    CloseAllResultPages();
    std::memset(&PhProfile, 0, sizeof PhProfile);
    std::memset(&TempProfile, 0, sizeof TempProfile);

    TestingAnswerFileDialog(DataFile("PROFILES.SIM"));
    TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
    SendMessageA(window, WM_COMMAND, kCmdOpen, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    // The seven points are compared exactly, without a tolerance, so a value rounded on its way
    // through the file fails.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(PhProfile.waters[i][IonSlot::Ph], ph.waters[i][IonSlot::Ph]) << i;
        EXPECT_EQ(PhProfile.acidFeed[i], ph.acidFeed[i]) << i;
        EXPECT_EQ(PhProfile.alkaliFeed[i], ph.alkaliFeed[i]) << i;
        EXPECT_EQ(TempProfile.waters[i][IonSlot::Temperature],
                  temperature.waters[i][IonSlot::Temperature])
            << i;
        for (int s : {0, 10, 11, 28, 35})
            EXPECT_EQ(PhProfile.results[i][s], ph.results[i][s]) << i << " slot " << s;
    }
    // The pages opened again show the same table.
    SendMessageA(window, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(PhProfile.results[i][0], ph.results[i][0]) << i;
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
}

} // namespace
