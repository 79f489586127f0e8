// Windows with an owner stay in front of it on a real desktop, with a window manager (openbox) and
// without: the source water's two pages over the main window after a click on the main window's
// menu bar or a message box over it, at the places the program gave them, and a dialog opened from
// a page over that page. The desktop's own records are read back: the window manager's stacking
// list (or the X server's order without one) and WM_TRANSIENT_FOR.
#include "../shell/main_window_fixture.h"

#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_select_product.h"
#include "state/app_state.h"
#include "state/page_registry.h"
#include "support/real_desktop.h"
#include "support/scenario_session.h"
#include "xcb/desktop_steps.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using desktop::ClickAt;
using desktop::WaitFor;

// Where a window stands in the desktop's stacking order (0 at the bottom); -1 when not listed.
int StackingPlace(const std::vector<unsigned long>& order, HWND window) {
    const auto at = std::find(order.begin(), order.end(), TestingDesktopWindowId(window));
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// Waits until the desktop shows the windows (a window manager has managed them: its stacking list
// holds them), then handles what the desktop sent meanwhile, such as where it placed them.
void AwaitShown(const std::vector<HWND>& windows) {
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(windows.begin(), windows.end(),
                           [](HWND w) { return TestingDesktopShows(w); });
    })) << "the desktop never showed the windows";
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<unsigned long> order = DesktopStackingOrder();
        return std::all_of(windows.begin(), windows.end(),
                           [&](HWND w) { return StackingPlace(order, w) >= 0; });
    })) << "the desktop never listed the windows";
    TestingSyncWithDesktop();
}

class OwnedWindowsTest : public MainWindowTest {
protected:
    // The program started as it starts, then the source water entered through its form: its two
    // pages open over the maximised main window.
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        scenario::UseTypedUnits();
        scenario::EnterWater(MainWindow, kCmdSourceWater, scenario::TableOfWaters()[1]);
        chemistry_ = scenario::RoleWindow(PageRole::SourceChemistry);
        indicators_ = scenario::RoleWindow(PageRole::SourceIndicators);
        ASSERT_NE(chemistry_, nullptr);
        ASSERT_NE(indicators_, nullptr);
        AwaitShown({MainWindow, chemistry_, indicators_});
    }

    // Both pages above the main window in the desktop's stacking order.
    void ExpectPagesAboveTheMainWindow() {
        const std::vector<unsigned long> order = DesktopStackingOrder();
        const int main = StackingPlace(order, MainWindow);
        ASSERT_GE(main, 0);
        EXPECT_GT(StackingPlace(order, chemistry_), main);
        EXPECT_GT(StackingPlace(order, indicators_), main);
    }

    HWND chemistry_ = nullptr;
    HWND indicators_ = nullptr;
};

TEST_F(OwnedWindowsTest, TheSourcePagesStayAboveTheMainWindowWhateverRaisesIt) {
    // The desktop knows the pages' owner.
    const unsigned long main = TestingDesktopWindowId(MainWindow);
    EXPECT_EQ(DesktopTransientFor(TestingDesktopWindowId(chemistry_)), main);
    EXPECT_EQ(DesktopTransientFor(TestingDesktopWindowId(indicators_)), main);
    ExpectPagesAboveTheMainWindow();

    {
        SCOPED_TRACE("a click on FILES in the main window's menu bar, then Escape");
        // FILES is the menu bar's first title, above the left end of the client area.
        ClickAt(MainWindow, 12, -GetSystemMetrics(SM_CYMENU) / 2);
        ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup() == "&FILES"; }))
            << "the click opened no FILES menu";
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup().empty(); }));
        TestingSyncWithDesktop();
        ExpectPagesAboveTheMainWindow();
    }
    {
        SCOPED_TRACE("a message box over the main window, answered with Return");
        TestingWhenRealModalActive([] { Xdotool({"key", "Return"}); });
        MessageBoxA(MainWindow, "The water has been recalculated.", "WARNING",
                    MB_OK | MB_ICONINFORMATION);
        TestingSyncWithDesktop();
        ExpectPagesAboveTheMainWindow();
    }
}

// The pages open where the program places them, the longer one running past the bottom of the
// screen as the program's arrow keys may move it: a window manager must not move them.
TEST_F(OwnedWindowsTest, TheSourcePagesOpenWhereTheProgramPlacesThem) {
    const struct {
        const char* name;
        HWND page;
        int home;
    } kPages[] = {{"chemistry", chemistry_, PageHomeId::Chemistry},
                  {"indicators", indicators_, PageHomeId::Indicators}};
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    bool pastTheBottom = false;
    for (const auto& p : kPages) {
        SCOPED_TRACE(p.name);
        RECT placed{};
        GetWindowRect(p.page, &placed);
        EXPECT_EQ(placed.left, PageHome[p.home].x);
        EXPECT_EQ(placed.top, PageHome[p.home].y);
        pastTheBottom = pastTheBottom || placed.bottom > screen.bottom;
        // The desktop shows the client area where the program's records say it is.
        POINT client{0, 0};
        ClientToScreen(p.page, &client);
        int x = 0, y = 0;
        ASSERT_TRUE(TestingScreenPoint(p.page, 0, 0, &x, &y));
        EXPECT_EQ(x, client.x);
        EXPECT_EQ(y, client.y);
    }
    EXPECT_TRUE(pastTheBottom) << "no page runs past the screen: the test shows nothing";
}

// A dialog opened from a page (NEW TREATMENT on the pH profile page) is the desktop's transient
// window of that page, and shows above it.
TEST_F(OwnedWindowsTest, ADialogOpenedFromAPageStaysAboveThatPage) {
    CopySampleProducts();
    SendMessageA(MainWindow, WM_COMMAND, kCmdVaryPh, 0);
    HWND page = scenario::RoleWindow(PageRole::PhChemistry);
    ASSERT_NE(page, nullptr);
    AwaitShown({page});
    unsigned long transientFor = 0;
    int pagePlace = -1, dialogPlace = -1;
    TestingScriptNextDialog(kDialogSelectProduct, [&](HWND dialog) {
        AwaitShown({dialog});
        transientFor = DesktopTransientFor(TestingDesktopWindowId(dialog));
        const std::vector<unsigned long> order = DesktopStackingOrder();
        pagePlace = StackingPlace(order, page);
        dialogPlace = StackingPlace(order, dialog);
        TestingClickButton(dialog, IDCANCEL);
    });
    SendMessageA(page, WM_COMMAND, PageCommand::CmdNewProductOne, 0);
    ASSERT_FALSE(TestingDialogsOpened().empty());
    EXPECT_EQ(TestingDialogsOpened().back(), kDialogSelectProduct);
    EXPECT_EQ(transientFor, TestingDesktopWindowId(page));
    EXPECT_GE(pagePlace, 0);
    EXPECT_GT(dialogPlace, pagePlace);
}

} // namespace
