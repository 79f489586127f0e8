// Start-up: the main window on a first start, configuration files created, failures reported.
#include "shell/window_classes.h"

#include "main_window_fixture.h"
#include "platform/menus.h"
#include "resources/string_table.h"

namespace {

// Runs start-up through the fixture's Start() and inspects what it leaves behind: message boxes,
// configuration files, registered classes, toolbars and the menu. One test writes its own
// configuration file before starting. The two failure tests call the shell functions directly,
// with an answer queued for the message box, and expect a return of 0 and one box under the
// start-up failure caption.
TEST_F(MainWindowTest, FirstStartCreatesTheConfigurationAndAMaximisedWindow) {
    HWND window = Start();
    ASSERT_NE(window, nullptr);
    const auto& boxes = TestingMessageBoxesShown();
    // Stops the test here if no box was shown, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    EXPECT_EQ(boxes[0].text, "No Input Units configuration file was found. Please setup input "
                             "units. Default units are in effect!");

    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "Keldor");
    EXPECT_TRUE(IsZoomed(window)) << "maximised whatever the show command";

    EXPECT_EQ(ReadBytes(DataFile("ZEPO.CNF")).size(), 702u);
    EXPECT_EQ(std::string(DataDirectory), data_);
    char stored[512] = "";
    // The default is empty, so a missing section or key leaves stored empty and the comparison
    // with data_ fails.
    GetPrivateProfileStringA("Keldor DEMO", "gxparms", "", stored, sizeof stored,
                             "\\Halvane\\halvnk.ini");
    EXPECT_EQ(std::string(stored), data_);

    EXPECT_NE(MainToolbar, nullptr) << "toolbars are shown by default";
    EXPECT_EQ(WhatIfToolbar, nullptr) << "the default layout is one toolbar";
    EXPECT_NE(ScreenFont, nullptr);
    EXPECT_EQ(ScreenFontOwned, 1);
}

// The classes as registered: style, cursor and background of the progress window and the pages.
TEST_F(MainWindowTest, ClassesCarryTheirStyleAndCursor) {
    Start();
    struct Case {
        const char* name;
        UINT style;
        LPCSTR cursor;
    };
    const Case cases[] = {
        {"ProgressBar", CS_HREDRAW | CS_VREDRAW, IDC_WAIT},
        {"GorvexClass", CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
        {"DisplayMUValues", CS_DBLCLKS, IDC_ARROW},
        {"DisplayMUWater", CS_DBLCLKS, IDC_ARROW},
    };
    for (const Case& c : cases) {
        WNDCLASSA wc{};
        // A failed lookup would leave wc zeroed, so the test ends before comparing its fields.
        ASSERT_TRUE(GetClassInfoA(AppInstance, c.name, &wc)) << c.name;
        EXPECT_EQ(wc.style, c.style) << c.name;
        // System cursors are shared, so loading the same id again gives the same handle and
        // handles can be compared directly.
        EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, c.cursor)) << c.name;
    }
    // If both ids gave one handle, the table above could not tell a wait cursor from an arrow.
    EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(MainWindowTest, StartWithoutToolbarsCreatesNone) {
    // A configuration file whose ShowToolbars block is 0.
    std::vector<char> f(702, 0);
    const double lines = 50.0;
    std::memcpy(f.data() + 16, &lines, sizeof lines);
    const std::int32_t size = 32, layout = 1;
    // Offsets 666 and 678 are not multiples of 4, so the values are copied bytewise rather than
    // stored through a cast pointer.
    std::memcpy(f.data() + 666, &size, 4);
    std::memcpy(f.data() + 678, &layout, 4);
    // The file has to be in place before Start(), since a first start shows toolbars by default.
    WriteBytes(DataFile("ZEPO.CNF"), f);
    Start();
    EXPECT_EQ(MainToolbar, nullptr);
    EXPECT_TRUE(TestingFindWindows("ToolbarWindow32").empty());
}

TEST_F(MainWindowTest, MenuHoldsEveryCommandAndGraysThoseNotYetHandled) {
    HWND window = Start();
    const std::string menu = TestingMenuText(window);
    for (const char* item :
         {"&QUIT", " &WaterAnalysis", " 3D Temperature-%", "Print at I&ndex Target",
          " Select Metallurgy T&wo", "Toolbar Optons ", "&Ordering"})
        EXPECT_NE(menu.find(item), std::string::npos) << item;
    HMENU bar = GetMenu(window);
    // GetMenuState returns all bits set for an unknown id, so expecting zero here also proves that
    // the item exists.
    EXPECT_EQ(GetMenuState(bar, 227, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND) & MF_GRAYED, 0u);
    for (UINT id : {404u, 499u})
        EXPECT_EQ(GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    for (UINT id : {255u, 345u, 4305u})
        EXPECT_NE(GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
}

TEST_F(MainWindowTest, SecondRegistrationFailsWithAMessage) {
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(RegisterWindowClasses(nullptr), 0);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kStartupFailureCaption);
    EXPECT_NE(boxes[0].text.find("GorvexClass"), std::string::npos);
}

TEST_F(MainWindowTest, MissingTitleStringEndsStartUpWithAMessage) {
    static const StringResource emptyTitle[] = {{171, ""}};
    RegisterStrings(emptyTitle);
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 0);
    // The normal table goes back before the assertions, because a failing ASSERT returns at once
    // and would leave later tests with the empty title.
    RegisterStrings(StringTable());
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, kStartupFailureCaption);
}

} // namespace
