// The graphs' menus from real keys on a real desktop (with a window manager and without): the
// 2D graph opened through WHAT-IF > Graph vs pH with the keys a user types, Alt+H opens its
// "C&HOOSE GRAPH" menu every time (H is also the graph's own key of the hatch switch, which it
// still turns), Escape then closes the menu alone, and Escape again the graph. Each try opens the
// graph afresh, as the first key on a new window is the one that went astray. Alt+N opens
// "&NEW TREATMENT" and Alt+M "NEW &METALLURGY" on the 2D and the 3D graph, whose items choose slot
// one or two: each slot's choice opens for its own slot.
#include "../shell/main_window_fixture.h"

#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_select_product.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/page_registry.h"
#include "state/selection_flags.h"
#include "support/real_desktop.h"
#include "support/scenario_session.h"
#include "xcb/desktop_steps.h"

#include <cstdint>
#include <string>

namespace {

using desktop::WaitFor;

class GraphMenuKeysTest : public MainWindowTest {
protected:
    // The main window with a water entered, its pages closed so that the main window takes the
    // keys.
    void StartWithWater() {
        Start();
        scenario::UseWhatIfSettings();
        scenario::EnterWater(MainWindow, kCmdSourceWater, scenario::TableOfWaters()[1]);
        for (int role : {PageRole::SourceChemistry, PageRole::SourceIndicators})
            if (HWND page = scenario::RoleWindow(role))
                SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
        ASSERT_TRUE(WaitFor([] {
            return TestingDesktopShows(MainWindow) && TestingDesktopActiveWindow() == MainWindow;
        })) << "the main window never became active";
    }
    // WHAT-IF > Graph vs pH ("a") or 3D Profile ("3") from the keys; the graph it shows
    // (`find` gives the open one).
    static HWND OpenGraphByKeys(const char* item = "a", HWND (*find)() = Open2DGraph) {
        EXPECT_TRUE(Xdotool({"key", "alt+w"}));
        EXPECT_TRUE(WaitFor([] { return TestingOpenMenuPopup() == "&WHAT-IF"; }))
            << "Alt+W opened \"" << TestingOpenMenuPopup() << "\"";
        EXPECT_TRUE(Xdotool({"key", item}));
        EXPECT_TRUE(WaitFor([find] {
            HWND graph = find();
            return graph != nullptr && TestingDesktopShows(graph);
        })) << "WHAT-IF, "
            << item << " showed no graph";
        return find();
    }
};

TEST_F(GraphMenuKeysTest, AltHOpensChooseGraphOnEveryFreshlyOpened2DGraph) {
    StartWithWater();

    // A failure in five tries of six passes all eight at a chance of one in 1.7 million.
    constexpr int kTries = 8;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt));
        HWND graph = OpenGraphByKeys();
        ASSERT_NE(graph, nullptr);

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

// Alt+N and Alt+M open the graph's "&NEW TREATMENT" and "NEW &METALLURGY" menus; their items
// then open the choice of slot one or two (the dialog is cancelled: no choice changes). On the 2D
// graph O and T choose the slot, on the 3D graph H and T.
TEST_F(GraphMenuKeysTest, AltNAndAltMReachSlotOneAndSlotTwo) {
    CopySampleProducts(); // the choices list them
    StartWithWater();
    struct Graph {
        const char* item; // of WHAT-IF
        HWND (*find)();
        const char* one; // the item of slot one in its menus
    };
    for (const Graph& g : {Graph{"a", Open2DGraph, "o"}, Graph{"3", Open3DGraph, "h"}}) {
        SCOPED_TRACE(std::string("WHAT-IF, ") + g.item);
        HWND graph = OpenGraphByKeys(g.item, g.find);
        ASSERT_NE(graph, nullptr);
        struct Key {
            const char* alt;
            const char* menu;
            const char* item;
            int dialog;
            const std::int16_t* one;
            const std::int16_t* two;
            bool slotOne;
        };
        const Key keys[] = {
            {"alt+n", "&NEW TREATMENT", g.one, kDialogSelectProduct, &ProductOneTarget,
             &ProductTwoTarget, true},
            {"alt+n", "&NEW TREATMENT", "t", kDialogSelectProduct, &ProductOneTarget,
             &ProductTwoTarget, false},
            {"alt+m", "NEW &METALLURGY", g.one, kDialogSelectMetal, &MetalOneTarget,
             &MetalTwoTarget, true},
            {"alt+m", "NEW &METALLURGY", "t", kDialogSelectMetal, &MetalOneTarget, &MetalTwoTarget,
             false},
        };
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(k.alt) + ", " + k.item);
            bool opened = false;
            std::int16_t one = -1, two = -1;
            TestingScriptNextDialog(k.dialog, [&](HWND dialog) {
                opened = true;
                one = *k.one;
                two = *k.two;
                TestingClickButton(dialog, IDCANCEL);
            });
            ASSERT_TRUE(WaitFor([graph] { return TestingDesktopActiveWindow() == graph; }))
                << "the graph is not active";
            ASSERT_TRUE(Xdotool({"key", k.alt}));
            ASSERT_TRUE(WaitFor([&] { return !TestingOpenMenuPopup().empty() || opened; }));
            ASSERT_FALSE(opened) << k.alt << " opened the choice of a slot at once";
            EXPECT_EQ(TestingOpenMenuPopup(), k.menu);
            ASSERT_TRUE(Xdotool({"key", k.item}));
            ASSERT_TRUE(WaitFor([&] { return opened; })) << k.item << " opened no choice";
            EXPECT_EQ(one, k.slotOne ? 1 : 0);
            EXPECT_EQ(two, k.slotOne ? 0 : 1);
            ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup().empty(); }));
            TestingResetDialogDriver();
        }
        ASSERT_TRUE(IsWindow(graph));
        // Escape closes the graph, and the main window takes the keys again.
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(WaitFor([graph] { return !IsWindow(graph); })) << "Escape left the graph";
        ASSERT_TRUE(WaitFor([] { return TestingDesktopActiveWindow() == MainWindow; }));
    }
}

} // namespace
