// Menus from resource tables: the class menu of a window as its menu bar, enabling, checking and
// retitling by command id, and every chosen item reaching the window as WM_COMMAND.
#include "platform/menu_resource.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks menus end to end: a window class names a resource menu, creating a window loads it as the
// bar, and tests then read it back through the menu calls and a text dump. Set-up registers the
// table and makes the main window before each test, in that order. Chosen items reach the window
// procedure, which records them in two globals that set-up clears. In the table, the first field
// is the depth: a row belongs to the nearest popup above it that is one level shallower, so "Deep
// &item" at 2 sits under "&More" at 1.
constexpr MenuItemTemplate kMainMenu[] = {
    {0, "&FILES", 0, MF_POPUP},
    {1, "&New", 221, 0},
    {1, "&Save File", 223, MF_GRAYED},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&QUIT", 227, 0},
    {0, "&WHAT-IF", 0, MF_POPUP},
    {1, "TEMPERATURE IMPACT", 65535, MF_GRAYED},
    {1, " Vary &Temperature", 251, 0},
    {1, "BLEND TWO", 65535, MF_GRAYED},
    {1, " &Mix", 355, 0},
    {1, "&More", 0, MF_POPUP},
    {2, "Deep &item", 400, MF_CHECKED},
    {0, "&HELP", 497, 0},
};
constexpr MenuTemplate kMenu = {9301, kMainMenu};

// Holds the whole wParam, so comparing with plain ids such as 221 also shows that its high word is
// zero, as it is for menu commands.
std::vector<WPARAM> commands;
HWND commandWindow = nullptr;

// A plain function with no access to the fixture, which is why its results go to globals.
LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        commands.push_back(wParam);
        commandWindow = window;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class MenuTest : public testing::Test {
protected:
    // The template must be registered before the window is created, because the class gives only
    // its number. A fatal failure here makes the test framework skip the test body but still run
    // TearDown.
    void SetUp() override {
        RegisterMenuTemplate(kMenu);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "MenuTestMain";
        wc.lpszMenuName = MAKEINTRESOURCEA(kMenu.number);
        // Runs again for each test with the same contents, so the tests do not depend on whether a
        // repeated registration is accepted.
        RegisterClassA(&wc);
        commands.clear();
        commandWindow = nullptr;
        TestingResetDialogDriver();
        window_ = CreateWindowExA(0, "MenuTestMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        menu_ = GetMenu(window_);
        ASSERT_NE(menu_, nullptr);
    }
    void TearDown() override {
        TestingResetDialogDriver();
        TestingDestroyAllWindows();
    }
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
};

TEST_F(MenuTest, ClassMenuBecomesTheMenuBarAsTheTableSays) {
    // In the dump each level indents by two spaces and a separator is "-". " Vary &Temperature"
    // shows three spaces because its own text starts with one.
    EXPECT_EQ(TestingMenuText(window_), "&FILES\n"
                                        "  &New\n"
                                        "  &Save File (grayed)\n"
                                        "  -\n"
                                        "  &QUIT\n"
                                        "&WHAT-IF\n"
                                        "  TEMPERATURE IMPACT (grayed)\n"
                                        "   Vary &Temperature\n"
                                        "  BLEND TWO (grayed)\n"
                                        "   &Mix\n"
                                        "  &More\n"
                                        "    [x] Deep &item\n"
                                        "&HELP\n");
    // Counts only the bar's own items, not those inside popups. The count of 4 for "&FILES"
    // includes its separator and its grayed item.
    EXPECT_EQ(GetMenuItemCount(menu_), 3);
    HMENU files = GetSubMenu(menu_, 0);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(GetMenuItemCount(files), 4);
    EXPECT_EQ(GetMenuItemID(files, 0), 221u);
    EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1)); // a popup
    EXPECT_EQ(GetSubMenu(menu_, 2), nullptr);
    // Lookup by command searches down from the bar: 223 is inside the first popup.
    EXPECT_EQ(GetMenuState(menu_, 223, MF_BYCOMMAND), MF_GRAYED);
    // The menu bar takes its height from the client area.
    RECT window, client;
    GetWindowRect(window_, &window);
    GetClientRect(window_, &client);
    // The + 1 turns "less than" into "at most": with a window 400 high and a menu height of 20,
    // the client area may be 380 but not 381.
    EXPECT_LT(client.bottom, window.bottom - window.top - GetSystemMetrics(SM_CYMENU) + 1);
}

TEST_F(MenuTest, ChosenItemsSendTheirIdsAndGrayedOnesCannotBeChosen) {
    EXPECT_TRUE(TestingChooseMenuItem(window_, 221));
    EXPECT_TRUE(TestingChooseMenuItem(window_, 400)); // two popups deep
    EXPECT_TRUE(TestingChooseMenuItem(window_, 497)); // a command on the bar itself
    EXPECT_FALSE(TestingChooseMenuItem(window_, 223));
    // Two rows share this id and both are grayed, so neither can answer for it.
    EXPECT_FALSE(TestingChooseMenuItem(window_, 65535));
    EXPECT_EQ(commands, (std::vector<WPARAM>{221, 400, 497}));
    EXPECT_EQ(commandWindow, window_);
}

TEST_F(MenuTest, EnableCheckAndRetitleById) {
    // Previous states come back; an unknown id gives -1.
    EXPECT_EQ(EnableMenuItem(menu_, 223, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu_, 251, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu_, 9999, MF_BYCOMMAND | MF_GRAYED), -1);
    // 251 was grayed just above. Checking it leaves that alone, so the dump below shows both
    // marks.
    EXPECT_EQ(CheckMenuItem(menu_, 251, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu_, 400, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu_, 9999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    // " &Mix" becomes the checked " &Display Mix" with the same id, as the menu refresh does.
    EXPECT_TRUE(
        ModifyMenuA(menu_, 355, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 355, " &Display Mix"));
    // Grays a whole popup by position.
    EnableMenuItem(menu_, 0, MF_BYPOSITION | MF_GRAYED);
    DrawMenuBar(window_);
    // Graying the popup marks its own row only; the items under "&FILES" keep their states.
    EXPECT_EQ(TestingMenuText(window_), "&FILES (grayed)\n"
                                        "  &New\n"
                                        "  &Save File\n"
                                        "  -\n"
                                        "  &QUIT\n"
                                        "&WHAT-IF\n"
                                        "  TEMPERATURE IMPACT (grayed)\n"
                                        "  [x]  Vary &Temperature (grayed)\n"
                                        "  BLEND TWO (grayed)\n"
                                        "  [x]  &Display Mix\n"
                                        "  &More\n"
                                        "    Deep &item\n"
                                        "&HELP\n");
    // The new flags replace the old ones entirely, and MF_STRING is zero, so only the check
    // remains.
    EXPECT_EQ(GetMenuState(menu_, 355, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_TRUE(TestingChooseMenuItem(window_, 355));
    EXPECT_FALSE(TestingChooseMenuItem(window_, 251));
    EXPECT_EQ(commands, std::vector<WPARAM>{355});
}

TEST_F(MenuTest, PopupWindowClassMenuIsItsOwnMenuBar) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "MenuTestPage";
    wc.lpszMenuName = MAKEINTRESOURCEA(kMenu.number);
    RegisterClassA(&wc);
    HWND page = CreateWindowExA(0, "MenuTestPage", "PAGE", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10,
                                10, 300, 200, window_, nullptr, nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    HMENU pageMenu = GetMenu(page);
    ASSERT_NE(pageMenu, nullptr);
    EXPECT_NE(pageMenu, menu_); // each window loads its own copy
    // MF_BYCOMMAND is zero, so leaving it out still selects by id.
    CheckMenuItem(pageMenu, 221, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu_, 221, MF_BYCOMMAND), MF_UNCHECKED);
    EXPECT_TRUE(TestingChooseMenuItem(page, 227));
    // The command goes to the window whose bar was used, not to its owner.
    EXPECT_EQ(commandWindow, page);
}

// A window's menu bar, and its popups, go with the window; a menu taken off the window first stays
// the program's.
TEST_F(MenuTest, AWindowsMenuIsDestroyedWithIt) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "MenuTestPage";
    wc.lpszMenuName = MAKEINTRESOURCEA(kMenu.number);
    RegisterClassA(&wc);
    auto page = [&] {
        return CreateWindowExA(0, "MenuTestPage", "PAGE", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10,
                               10, 300, 200, window_, nullptr, nullptr, nullptr);
    };
    HWND first = page();
    // Both handles are taken while the window exists, and the count of 4 proves the popup alive,
    // so -1 afterwards can only come from the destruction.
    const HMENU bar = GetMenu(first);
    const HMENU popup = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(popup), 4);
    EXPECT_TRUE(DestroyWindow(first));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_FALSE(DestroyMenu(bar));

    HWND second = page();
    const HMENU kept = GetMenu(second);
    // Detaching hands the menu back to the caller, which must then destroy it itself.
    EXPECT_TRUE(SetMenu(second, nullptr));
    EXPECT_TRUE(DestroyWindow(second));
    EXPECT_EQ(GetMenuItemCount(kept), 3);
    EXPECT_TRUE(DestroyMenu(kept));
    EXPECT_EQ(GetMenuItemCount(menu_), 3); // the main window's, untouched
}

TEST_F(MenuTest, SetMenuAndDestroyMenu) {
    HMENU own = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 11, "About &Keldor");
    // For a popup the id argument carries its handle, and from here the parent menu owns it.
    AppendMenuA(own, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&HELP");
    EXPECT_TRUE(SetMenu(window_, own));
    EXPECT_EQ(GetMenu(window_), own);
    EXPECT_EQ(TestingMenuText(window_), "&HELP\n  About &Keldor\n");
    EXPECT_TRUE(TestingChooseMenuItem(window_, 11));
    EXPECT_EQ(commands, std::vector<WPARAM>{11});
    // SetMenu does not destroy the bar it replaces. After this line menu_ is a dead handle and
    // must not be used.
    EXPECT_TRUE(DestroyMenu(menu_)); // the old bar, no longer shown
    // Taken off first, so that the window does not hold a destroyed menu.
    EXPECT_TRUE(SetMenu(window_, nullptr));
    EXPECT_EQ(GetMenu(window_), nullptr);
    EXPECT_TRUE(DestroyMenu(own));
    EXPECT_FALSE(DestroyMenu(own));
    EXPECT_EQ(GetMenuItemCount(popup), -1); // destroyed with its parent
    // No template is registered under this number, so loading gives null.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(9399)), nullptr);
}

} // namespace
