// The 2D graph's menu from real keys on a real desktop (with a window manager and without): the
// graph opened through WHAT-IF > Graph vs pH with the keys a user types, Alt+H opens its
// "C&HOOSE GRAPH" menu every time (H is also the graph's own key of the hatch switch, which it
// still turns), Escape then closes the menu alone, and Escape again the graph. Each try opens the
// graph afresh, as the first key on a new window is the one that went astray.
#include "../shell/main_window_fixture.h"

#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_window.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/page_registry.h"
#include "support/real_desktop.h"
#include "support/scenario_session.h"
#include "xcb/desktop_steps.h"

#include <string>

namespace {

using desktop::WaitFor;

using GraphMenuKeysTest = MainWindowTest;

TEST_F(GraphMenuKeysTest, AltHOpensChooseGraphOnEveryFreshlyOpened2DGraph) {
    Start();
    scenario::UseWhatIfSettings();
    scenario::EnterWater(MainWindow, kCmdSourceWater, scenario::TableOfWaters()[1]);
    // The water's pages close, so that the keys of the main window go to its menu bar.
    for (int role : {PageRole::SourceChemistry, PageRole::SourceIndicators})
        if (HWND page = scenario::RoleWindow(role))
            SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(WaitFor([] {
        return TestingDesktopShows(MainWindow) && TestingDesktopActiveWindow() == MainWindow;
    })) << "the main window never became active";

    // A failure in five tries of six passes all eight at a chance of one in 1.7 million.
    constexpr int kTries = 8;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt));
        ASSERT_TRUE(Xdotool({"key", "alt+w"}));
        ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup() == "&WHAT-IF"; }))
            << "Alt+W opened \"" << TestingOpenMenuPopup() << "\"";
        ASSERT_TRUE(Xdotool({"key", "a"}));
        ASSERT_TRUE(WaitFor([] {
            HWND graph = Open2DGraph();
            return graph != nullptr && TestingDesktopShows(graph);
        })) << "Graph vs pH showed no graph";
        HWND graph = Open2DGraph();

        const int hatch = HatchPatterns;
        ASSERT_TRUE(Xdotool({"key", "alt+h"}));
        ASSERT_TRUE(WaitFor([] { return !TestingOpenMenuPopup().empty(); }))
            << "Alt+H opened no menu; the hatch switch "
            << (HatchPatterns != hatch ? "turned" : "stayed");
        EXPECT_EQ(TestingOpenMenuPopup(), "C&HOOSE GRAPH");
        // The key reached the graph itself, not only its menu bar.
        EXPECT_EQ(HatchPatterns, 1 - hatch);

        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup().empty(); }))
            << "Escape left \"" << TestingOpenMenuPopup() << "\" open";
        TestingSyncWithDesktop();
        ASSERT_TRUE(IsWindow(graph)) << "the Escape that closed the menu closed the graph";
        ASSERT_EQ(Open2DGraph(), graph);

        // Escape on the graph closes it, and the main window takes the keys again.
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(WaitFor([graph] { return !IsWindow(graph); }))
            << "Escape did not close the graph";
        ASSERT_TRUE(WaitFor([] { return TestingDesktopActiveWindow() == MainWindow; }))
            << "the main window did not become active after the graph closed";
    }
}

} // namespace
