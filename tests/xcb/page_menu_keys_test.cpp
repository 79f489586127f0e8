// The page menu from real keys on a real desktop (with a window manager and without): on the
// source water's chemistry page, Alt+O opens the page's "&OPTIONS" menu and does not close the
// page (O is also the letter of CL&OSE inside it), and C in the open menu copies the page.
#include "../shell/main_window_fixture.h"

#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/page_registry.h"
#include "support/real_desktop.h"
#include "support/scenario_session.h"
#include "xcb/desktop_steps.h"

#include <algorithm>
#include <string>

namespace {

using desktop::ClickAt;
using desktop::WaitFor;

// What another program pastes, without the line ends' carriage returns (as CopyText gives it).
std::string Pasted() {
    TestingRepublishClipboardAsOtherProgram();
    std::string text = TestingClipboardMimeData("text/plain");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

using PageMenuKeysTest = MainWindowTest;

TEST_F(PageMenuKeysTest, AltOThenCCopiesThePageAndLeavesItOpen) {
    Start();
    scenario::UseTypedUnits();
    scenario::EnterWater(MainWindow, kCmdSourceWater, scenario::TableOfWaters()[1]);
    HWND page = scenario::RoleWindow(PageRole::SourceChemistry);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitFor([page] { return TestingDesktopShows(page); }))
        << "the desktop never showed the page";
    TestingSyncWithDesktop();
    // What the page's own COPY command puts on the clipboard.
    const std::string copy = scenario::CopyText(page);
    ASSERT_NE(copy.find("CHEMISTRY INPUT"), std::string::npos) << copy.substr(0, 300);

    ClickAt(page, 40, 40);
    ASSERT_TRUE(WaitFor([page] { return TestingDesktopActiveWindow() == page; }))
        << "the click did not make the page active";
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_TRUE(Xdotool({"key", "alt+o"}));
    ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup() == "&OPTIONS"; }))
        << "Alt+O opened \"" << TestingOpenMenuPopup() << "\"; the page is "
        << (IsWindow(page) ? "open" : "closed");
    EXPECT_TRUE(IsWindow(page));
    EXPECT_EQ(Pasted(), "before");

    ASSERT_TRUE(Xdotool({"key", "c"}));
    ASSERT_TRUE(WaitFor([] { return TestingOpenMenuPopup().empty(); }))
        << "C left \"" << TestingOpenMenuPopup() << "\" open";
    ASSERT_TRUE(WaitFor([&copy] { return Pasted() == copy; })) << "C did not copy the page";
    EXPECT_TRUE(IsWindow(page));
    EXPECT_EQ(scenario::RoleWindow(PageRole::SourceChemistry), page);
}

} // namespace
