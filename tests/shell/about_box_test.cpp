// The About box and the static-text windows.
#include "shell/about_box.h"

#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "resources/command_ids.h"

namespace {

// These tests cover the logo arithmetic of the About box, the box itself as the main window opens
// it, and the static-text window class. The dialog test queues a callback before it sends the
// command; the callback makes its checks while the dialog is up and then closes it, so the command
// can finish.
TEST(AboutLogo, PlacementFollowsTheClientWidth) {
    // 450 / 3.2 = 140.6 -> 140 wide; 450 x 900 / 750 = 540, / 3.2 = 168.75 -> 168 high;
    // (450 - 140) / 2 = 155; 1.2 % of 300 = 3.6 -> 3.
    const LogoPlacement p = PlaceAboutLogo({0, 0, 450, 300}, 750, 900);
    EXPECT_EQ(p.width, 140);
    EXPECT_EQ(p.height, 168);
    EXPECT_EQ(p.x, 155);
    EXPECT_EQ(p.y, 3);
}

TEST_F(MainWindowTest, AboutBoxShowsVersionDateAndLogoAndClosesWithEsc) {
    HWND window = Start();
    TestingResetDialogDriver();
    // Set inside the callback, so a dialog that never opens fails the test instead of skipping its
    // checks.
    bool sawDialog = false;
    TestingScriptNextDialog(20, [&](HWND dialog) {
        sawDialog = true;
        char caption[64] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "About Keldor\xAE");
        EXPECT_NE(GetDlgItem(dialog, IDOK), nullptr);
        // Lets pending paints run first, as the text and pixel checks below read what was drawn.
        TestingPumpUntilIdle();
        EXPECT_TRUE(TestingWindowShows(TestingFindWindow("w_static"), "Version 7.00N"));
        EXPECT_TRUE(TestingWindowShows(TestingFindWindow("w_static_rt"), "7 Oct 2013"));
        RECT client{};
        GetClientRect(dialog, &client);
        const LogoPlacement p = PlaceAboutLogo(client, 750, 900);
        HWND panel = TestingFindWindow("AboutLogo");
        ASSERT_NE(panel, nullptr);
        // The drop in the logo's middle is blue; the corner stays white.
        const COLORREF middle = TestingWindowPixel(panel, p.x + p.width / 2, p.y + p.height / 2);
        // White has equal channels and fails here: 255 is not above 255 + 60.
        EXPECT_GT(GetBValue(middle), GetRValue(middle) + 60);
        EXPECT_EQ(TestingWindowPixel(panel, client.right - 2, 1), RGB(255, 255, 255));
        TestingPressEscape(dialog);
    });
    SendMessageA(window, WM_COMMAND, kCmdAbout, 0);
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{20});
}

TEST_F(MainWindowTest, StaticTextKeepsNoFontAndWrapsItsText) {
    HWND parent = Start();
    // At 80 pixels the text is too wide for one line, so its last word shows only if it wraps.
    HWND right = CreateWindowExA(0, "w_static_rt", "low temperature range", WS_CHILD | WS_VISIBLE,
                                 0, 0, 80, 60, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(GetWindowFontHandle(right), nullptr);
    UpdateWindow(right);
    EXPECT_TRUE(TestingWindowShows(right, "range"));
}

} // namespace
