// Alt keys in a window with a menu bar: the window procedure gets WM_SYSKEYDOWN and WM_SYSCHAR
// first; the menu bar's mnemonic follows only when WM_SYSCHAR reaches the default procedure.
#include "platform/menu_resource.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr MenuItemTemplate kGraphMenu[] = {
    {0, "&OUTPUT", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", 460, 0},
    {0, "&LOCKED", 0, MF_POPUP | MF_GRAYED},
    {1, " Nothing", 470, 0},
    {0, "&HELP", 497, 0},
};
constexpr MenuTemplate kMenu = {9311, kGraphMenu};

// A bar for the keyboard inside popups: a popup whose first items cannot be chosen, a letter two
// items share, and a popup whose title carries no letter of its own.
constexpr MenuItemTemplate kKeyboardMenu[] = {
    {0, "&FILES", 0, MF_POPUP},
    {1, "HEADING", 65535, MF_GRAYED},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&Save File", 302, 0},
    {1, "&New", 303, 0},
    {1, "&Sort", 305, MF_GRAYED},
    {1, "What's &Stored", 304, 0},
    {0, "OPTIONS", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "&DISPLAY AS P and M", 418, 0},
    {1, "&DRAW", 419, 0},
    {1, "&ZOOM", 421, MF_GRAYED},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", 460, 0},
};
constexpr MenuTemplate kKeyboard = {9312, kKeyboardMenu};

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;

// Records keys and commands; keeps the Alt keys in ownKeys to itself (acting on WM_SYSKEYDOWN, then
// the default procedure, and swallowing their WM_SYSCHAR), as a window with keys of its own does.
std::string ownKeys;

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        if (wParam != VK_MENU) // the Alt key itself
            seen.push_back({message, wParam, lParam});
        break;
    case WM_COMMAND:
        seen.push_back({message, wParam, lParam});
        break;
    case WM_SYSCHAR:
        seen.push_back({message, wParam, lParam});
        if (ownKeys.find(static_cast<char>(std::toupper(static_cast<int>(wParam)))) !=
            std::string::npos)
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class AltKeyTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterMenuTemplate(kMenu);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "AltKeyTestWindow";
        wc.lpszMenuName = MAKEINTRESOURCEA(kMenu.number);
        RegisterClassA(&wc);
        seen.clear();
        ownKeys.clear();
        window_ = CreateWindowExA(0, "AltKeyTestWindow", "Graph", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        TestingCloseMenuPopups();
        TestingDestroyAllWindows();
    }
    std::vector<WPARAM> Commands() const {
        std::vector<WPARAM> ids;
        for (const Seen& s : seen)
            if (s.message == WM_COMMAND)
                ids.push_back(LOWORD(s.wParam));
        return ids;
    }
    HWND window_ = nullptr;
};

TEST_F(AltKeyTest, WindowGetsTheSystemKeyAndItsCharacterBeforeAnyMenu) {
    // A char: assigning the one-letter literal trips GCC 12's false -Wrestrict (GCC bug 105329).
    ownKeys = 'C';
    TestingAltKey(window_, 'C');
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>('C'));
    EXPECT_NE(seen[0].lParam & (1 << 29), 0); // the Alt context bit
    EXPECT_EQ(seen[1].message, WM_SYSCHAR);
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>('c'));
    EXPECT_NE(seen[1].lParam & (1 << 29), 0);
    // The window kept the key: "&CHANGE RANGE" did not open.
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

TEST_F(AltKeyTest, KeysLeftToTheDefaultProcedureChooseTheMenuBarsMnemonic) {
    ownKeys = 'C';
    // A popup on the bar opens; the window saw the key first.
    TestingAltKey(window_, 'O');
    EXPECT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>('O'));
    TestingCloseMenuPopups();
    // A command on the bar itself is chosen.
    TestingAltKey(window_, 'H');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{497}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    // A grayed popup and a letter no item has do nothing.
    TestingAltKey(window_, 'L');
    TestingAltKey(window_, 'Q');
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{497}));
    // Without the window keeping it, Alt+C opens "&CHANGE RANGE".
    ownKeys.clear();
    TestingAltKey(window_, 'C');
    EXPECT_EQ(TestingOpenMenuPopup(), "&CHANGE RANGE");
}

TEST_F(AltKeyTest, ChildWindowsKeysChooseTheTopLevelWindowsMenu) {
    HWND child = CreateWindowExA(0, "AltKeyTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100,
                                 window_, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    TestingAltKey(child, 'H');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{497}));
}

// Alt pressed and released alone, and F10, open the window's menu bar from the keyboard: its first
// popup, on its first item, so that Return chooses it.
TEST_F(AltKeyTest, AltAloneAndF10OpenTheMenuBar) {
    struct Case {
        const char* name;
        void (*press)(HWND);
    } cases[] = {
        {"Alt alone", [](HWND w) { TestingAltKey(w, VK_MENU); }},
        {"F10", [](HWND w) { TestingKey(w, VK_F10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.press(window_);
        EXPECT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
        EXPECT_EQ(TestingOpenMenuItem(), "&PRINT");
        TestingDesktopKey(window_, VK_RETURN);
        EXPECT_EQ(Commands(), (std::vector<WPARAM>{220}));
        EXPECT_EQ(TestingOpenMenuPopup(), "");
    }
    // Alt with a letter is a mnemonic, not Alt alone: the bar's command is chosen, no popup opens
    // when Alt is let go.
    seen.clear();
    TestingAltKey(window_, 'H');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{497}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

// A window owned by another (a result page before the main window) opens its own bar, not its
// owner's; the same page shown without activation and later activated by the desktop takes the
// keys, though nothing of the program gave it the focus.
TEST_F(AltKeyTest, AnOwnedWindowOpensItsOwnBarAndTakesTheKeysWhenTheDesktopActivatesIt) {
    RegisterMenuTemplate(kKeyboard);
    ASSERT_TRUE(SetMenu(window_, LoadMenuA(nullptr, MAKEINTRESOURCEA(kKeyboard.number))));
    HWND first = CreateWindowExA(0, "AltKeyTestWindow", "First page", WS_POPUP | WS_CAPTION, 50,
                                 50, 300, 200, window_, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, "AltKeyTestWindow", "Second page", WS_POPUP | WS_CAPTION, 80,
                                  80, 300, 200, window_, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ShowWindow(first, SW_SHOWNOACTIVATE);
    ShowWindow(second, SW_SHOW);
    TestingPumpUntilIdle();
    ASSERT_EQ(GetFocus(), second);

    TestingActivateFromDesktop(first);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(GetActiveWindow(), first);
    seen.clear();
    TestingDesktopAltKey(first, VK_MENU);
    EXPECT_EQ(TestingOpenMenuPopup(), "&OUTPUT"); // the page's bar, not the owner's "&FILES"
    TestingCloseMenuPopups();
    TestingDesktopKey(first, VK_F10);
    EXPECT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    TestingCloseMenuPopups();
    TestingDesktopAltKey(first, 'H');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{497}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, WM_SYSKEYDOWN);
}

class PopupKeyTest : public AltKeyTest {
protected:
    void SetUp() override {
        AltKeyTest::SetUp();
        RegisterMenuTemplate(kKeyboard);
        ASSERT_TRUE(SetMenu(window_, LoadMenuA(nullptr, MAKEINTRESOURCEA(kKeyboard.number))));
        TestingPumpUntilIdle();
    }
};

TEST_F(PopupKeyTest, AltLetterSelectsTheFirstItemThatCanBeChosenAndReturnChoosesIt) {
    // Return comes the way the desktop delivers keys, right after the Alt key.
    TestingAltKey(window_, 'F');
    EXPECT_EQ(TestingOpenMenuPopup(), "&FILES");
    EXPECT_EQ(TestingOpenMenuItem(), "&Save File"); // past the grayed heading and the separator
    TestingDesktopKey(window_, VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{302}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    // The arrow keys start from that item.
    TestingAltKey(window_, 'F');
    TestingDesktopKey(window_, VK_DOWN);
    EXPECT_EQ(TestingOpenMenuItem(), "&New");
    TestingDesktopKey(window_, VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{302, 303}));
    // A popup opened by its title's letter on another bar does the same.
    TestingAltKey(window_, 'C');
    EXPECT_EQ(TestingOpenMenuItem(), " Change Range");
    TestingDesktopKey(window_, VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{302, 303, 460}));
}

// Two items that can be chosen share S (a grayed third is passed over): S moves between them.
TEST_F(PopupKeyTest, ALetterTwoItemsShareMovesBetweenThemAndChoosesNothing) {
    TestingAltKey(window_, 'F');
    TestingDesktopKey(window_, 'S');
    EXPECT_EQ(TestingOpenMenuItem(), "What's &Stored");
    TestingDesktopKey(window_, 'S');
    EXPECT_EQ(TestingOpenMenuItem(), "&Save File");
    TestingDesktopKey(window_, 'S');
    EXPECT_EQ(TestingOpenMenuItem(), "What's &Stored");
    EXPECT_TRUE(Commands().empty());
    TestingDesktopKey(window_, VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{304}));
    // A letter of one item chooses it at once.
    TestingAltKey(window_, 'F');
    TestingDesktopKey(window_, 'N');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{304, 303}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

// Alt with a letter that only items of closed popups carry (P and D of the popup whose title has
// no letter, N and S of "&FILES") chooses nothing and opens nothing, though the window still gets
// the key and its character first; the letter opens a popup only through its title. Once the
// title's letter has opened the popup, the item's letter chooses the item, with Alt still held or
// not.
TEST_F(PopupKeyTest, AltWithTheLetterOfAClosedPopupsItemChoosesNothing) {
    for (const char letter : {'P', 'D', 'N', 'S'}) {
        SCOPED_TRACE(std::string(1, letter));
        seen.clear();
        TestingAltKey(window_, letter);
        EXPECT_EQ(TestingOpenMenuPopup(), "");
        EXPECT_TRUE(Commands().empty());
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].message, WM_SYSKEYDOWN);
        EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(letter));
        EXPECT_EQ(seen[1].message, WM_SYSCHAR);
        EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(std::tolower(letter)));
    }
    seen.clear();
    TestingAltKey(window_, 'F');
    EXPECT_EQ(TestingOpenMenuPopup(), "&FILES");
    TestingDesktopKey(window_, 'N');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{303}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    TestingAltKey(window_, 'F');
    TestingDesktopAltKey(window_, 'N');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{303, 303}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    // The title's letter wins over an item's of another popup that shares it.
    TestingAltKey(window_, 'C');
    EXPECT_EQ(TestingOpenMenuPopup(), "&CHANGE RANGE");
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{303, 303}));
}

// A popup whose title has no letter is reached from the keyboard as the bar is: Alt alone (or F10)
// opens the bar on its first popup, the arrow keys move to it, and then its items' letters choose.
TEST_F(PopupKeyTest, APopupWithoutATitleLetterIsReachedThroughTheBar) {
    TestingAltKey(window_, VK_MENU);
    EXPECT_EQ(TestingOpenMenuPopup(), "&FILES");
    TestingDesktopKey(window_, VK_RIGHT);
    EXPECT_EQ(TestingOpenMenuPopup(), "OPTIONS");
    TestingDesktopKey(window_, 'P');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{220}));
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

} // namespace
