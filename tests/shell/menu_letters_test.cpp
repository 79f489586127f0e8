// The menus as the program rewrites them while it runs: the main menu's blend item and index
// target item, and the graph windows' switches, whose texts follow their state. In every state,
// no "&" letter marks two items of the menu bar or of one popup, no item of a popup lacks the
// letter its neighbours have, and every popup of the bar has a letter of its own.
#include "main_window_fixture.h"
#include "support/menu_letters.h"
#include "water_at_59f.h"

#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/menu_state.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MenuLettersTest : public MainWindowTest {
protected:
    void Command(HWND window, int command) {
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    static void ExpectNoClash(HWND window) {
        const std::string text = TestingMenuText(window);
        const std::vector<menu_letters::Item> items = menu_letters::ItemsOfMenuText(text);
        ASSERT_GT(items.size(), 3u) << text;
        // The texts as the program wrote them, with their letters.
        const auto lettered = std::count_if(items.begin(), items.end(), [](const auto& item) {
            return menu_letters::Letter(item.text) != 0;
        });
        ASSERT_GT(lettered, 3) << text;
        EXPECT_EQ(menu_letters::Clashes(items), std::vector<std::string>{}) << text;
        EXPECT_EQ(menu_letters::Unmarked(items), std::vector<std::string>{}) << text;
        EXPECT_EQ(menu_letters::UntitledPopups(items), std::vector<std::string>{}) << text;
    }
};

// The main menu after the refresh: the blend item reads " Mix" or " Display Mix" by the blend
// table's flag, and the index target item follows the index kind once renamed.
TEST_F(MenuLettersTest, TheMainMenuInEveryStateOfItsRenamedItems) {
    HWND window = Start();
    for (std::int16_t blend : {0, 1}) {
        for (int kind = -1; kind <= 2; ++kind) {
            SCOPED_TRACE("blend table " + std::to_string(blend) + ", index kind " +
                         std::to_string(kind));
            ComputedFlags.blendTable = blend;
            IndexMenuRename = kind >= 0 ? 1 : 0;
            TargetSettings.IndexKind = static_cast<std::int16_t>(kind < 0 ? 0 : kind);
            RefreshMenuState();
            ExpectNoClash(window);
        }
    }
}

// The 3D graph's switches in all their combinations (labels, treated colouring, bars or contours,
// background, export and print colour), and the 2D graph's (treated colouring, hatching).
TEST_F(MenuLettersTest, TheGraphWindowsInEveryStateOfTheirSwitches) {
    HWND window = Start();
    EnterWaterAt59F(window);
    GraphChoice = {0, 1, {10, -1, -1, -1}};
    TakeGraphChoice();
    Command(window, kCmd3DProfile);
    HWND graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    for (int state = 0; state < 64; ++state) {
        SCOPED_TRACE("3D graph switches " + std::to_string(state));
        ShowLabels = state & 1;
        TreatedColorCoding = (state >> 1) & 1;
        UnitSettings.graph3DStyle = (state >> 2) & 1 ? 2 : 0;
        WhiteBackground = (state >> 3) & 1;
        ColorOutputFlags.Export = (state >> 4) & 1;
        ColorOutputFlags.Print = (state >> 5) & 1;
        InvalidateRect(graph, nullptr, TRUE);
        UpdateWindow(graph); // the paint writes the switches' texts
        ExpectNoClash(graph);
    }
    SendMessageA(graph, WM_COMMAND, 227, 0);
    TestingPumpUntilIdle();

    Command(window, kCmdGraphPh);
    HWND graph2D = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph2D, nullptr);
    for (int state = 0; state < 4; ++state) {
        SCOPED_TRACE("2D graph switches " + std::to_string(state));
        TreatedColorCoding = state & 1;
        HatchPatterns = (state >> 1) & 1;
        SendMessageA(graph2D, WM_SETFOCUS, 0, 0);
        InvalidateRect(graph2D, nullptr, TRUE);
        UpdateWindow(graph2D);
        ExpectNoClash(graph2D);
    }
}

} // namespace
