// The toolbars in both layouts, with and without labels, at every icon size.
#include "shell/toolbars.h"

#include "main_window_fixture.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

#include <sstream>

namespace {

// Builds the real toolbars from chosen settings and questions them with toolbar messages, their
// drawn text and their tooltips. Build writes the display record and then calls both creation
// functions, which leave their results in MainToolbar and WhatIfToolbar; in the single layout the
// second stays null. The settings must be in the record before creation, because the functions
// take only the parent window. Tests that need no particular settings call Start alone.
int ButtonCount(HWND toolbar) {
    return static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
}

class ToolbarTest : public MainWindowTest {
protected:
    // Starts without toolbars, then builds them with the given settings.
    void Build(int layout, bool labels, int iconSize) {
        // Started here and not in a SetUp, so a test can choose to start without Build, or build
        // several times if it clears away the windows in between.
        Start();
        DestroyMainToolbar(nullptr);
        DestroyWhatIfToolbar(nullptr);
        DisplayConfig.ToolbarLayout = layout;
        DisplayConfig.ShowIconLabels = labels ? 1 : 0;
        DisplayConfig.ToolbarIconSize = iconSize;
        CreateMainToolbar(MainWindow);
        // Called in both layouts; the layout setting decides whether a toolbar results. The main
        // toolbar is made first, and in the two-toolbar layout the second lies directly under it.
        CreateWhatIfToolbar(MainWindow);
    }
};

TEST_F(ToolbarTest, SingleLayoutWithLabelsHasEveryButtonOnOneToolbar) {
    Build(1, true, 32);
    ASSERT_NE(MainToolbar, nullptr);
    EXPECT_EQ(WhatIfToolbar, nullptr);
    EXPECT_EQ(ButtonCount(MainToolbar), 27);
    // Visible at first: the file, printer, about, product, metal, source, curve, expand and help
    // buttons; SAVE, SAVE AS, INPUT PRODUCT and the what-if buttons stay hidden.
    const std::string text = TestingToolbarText(MainToolbar);
    for (const char* label : {"NEW", "OPEN", "SETUP PRINTER ", "WHAT'S STORED", "ABOUT", "PRODUCT",
                              "METAL", "SOURCE", "pH CURVE", "OT TOOLBAR", "HELP"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    for (const char* label : {"SAVE", "INPUT PRODUCT", "VARY T", "pH TARGET"}) {
        bool shown = false;
        // Compares only the beginning of each line, as rfind with position 0 can match nowhere
        // else. A plain search would also find a label in the middle of another button's line.
        for (const std::string& line : TextLines(text))
            shown = shown || line.rfind(label, 0) == 0;
        EXPECT_FALSE(shown) << label;
    }
    // The message answers nonzero for a hidden button, so this expects VARY T to exist on the
    // toolbar but be hidden, not left out.
    EXPECT_FALSE(SendMessageA(MainToolbar, TB_ISBUTTONHIDDEN, kCmdVaryTemperature, 0) == 0);
}

TEST_F(ToolbarTest, TwoToolbarLayoutPutsTheWhatIfToolbarBelowTheMainOne) {
    Build(3, true, 48);
    ASSERT_NE(MainToolbar, nullptr);
    ASSERT_NE(WhatIfToolbar, nullptr);
    EXPECT_EQ(ButtonCount(MainToolbar), 11);
    EXPECT_EQ(ButtonCount(WhatIfToolbar), 15);
    const std::string mainText = TestingToolbarText(MainToolbar);
    EXPECT_NE(mainText.find("METAL"), std::string::npos);
    // SOURCE has moved to the second toolbar, where it must be the first line.
    EXPECT_EQ(mainText.find("SOURCE"), std::string::npos);
    const std::vector<std::string> whatIf = TextLines(TestingToolbarText(WhatIfToolbar));
    ASSERT_FALSE(whatIf.empty());
    EXPECT_EQ(whatIf.front().rfind("SOURCE", 0), 0u);
    EXPECT_EQ(whatIf.back().rfind("HELP", 0), 0u) << "HELP comes last";
    EXPECT_NE(TestingToolbarText(WhatIfToolbar).find("EXPAND"), std::string::npos);

    RECT mainRect{}, whatIfRect{};
    GetWindowRect(MainToolbar, &mainRect);
    GetWindowRect(WhatIfToolbar, &whatIfRect);
    // Both rectangles are in screen coordinates, so equal values mean that the toolbars touch
    // without gap or overlap and share their left edge.
    EXPECT_EQ(whatIfRect.top, mainRect.bottom);
    EXPECT_EQ(whatIfRect.left, mainRect.left);
}

TEST_F(ToolbarTest, WithoutLabelsEveryButtonStillHasItsTooltip) {
    Build(3, false, 24);
    // Shows that the labels are really off; the tips below must therefore come from somewhere
    // other than the drawn text.
    EXPECT_EQ(TestingToolbarText(MainToolbar).find("NEW"), std::string::npos);
    EXPECT_EQ(TestingToolbarTip(MainToolbar, kCmdNew), "New - clear workspace");
    EXPECT_EQ(TestingToolbarTip(MainToolbar, kCmdMetal),
              "Choose Metallurgy for corrosion rate pprediction.");
    EXPECT_EQ(TestingToolbarTip(WhatIfToolbar, kCmdPhTarget), "Table at target pH");
    EXPECT_EQ(TestingToolbarTip(WhatIfToolbar, kCmdTechnicalManual), "Online help.");
}

TEST_F(ToolbarTest, EveryIconSizeUsesItsOwnStrips) {
    // The first number is the size put into the record, the second the size creation must settle
    // on, then the strip resources for enabled and disabled buttons. A configured 40 matches no
    // size, so it is built at 64 with strips 107 and 108.
    const struct {
        int configured, used, normal, disabled;
    } cases[] = {{64, 64, 107, 108}, {48, 48, 109, 110}, {32, 32, 111, 112},
                 {24, 24, 113, 114}, {40, 64, 107, 108}, {0, 64, 107, 108}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(ToolbarBitmapFor(c.used, false), c.normal);
        EXPECT_EQ(ToolbarBitmapFor(c.used, true), c.disabled);
        Build(3, true, c.configured);
        EXPECT_EQ(RecordedIconSize, c.used);
        // Creation also writes the size it used back into the record, so 40 or 0 does not survive
        // there.
        EXPECT_EQ(+DisplayConfig.ToolbarIconSize, c.used) << "an unknown size becomes 64";
        auto* images =
            reinterpret_cast<HIMAGELIST>(SendMessageA(MainToolbar, TB_GETIMAGELIST, 0, 0));
        ASSERT_NE(images, nullptr);
        // The strip is cut into the same 25 pictures at every size; a wrong picture width would
        // change the count.
        EXPECT_EQ(ImageList_GetImageCount(images), 25);
        // The next pass calls Start again, so this one has to leave nothing behind: the windows go
        // first, then the toolbar handles are cleared, and last the messages still queued are used
        // up.
        TestingDestroyAllWindows();
        DestroyMainToolbar(nullptr);
        DestroyWhatIfToolbar(nullptr);
        DrainMessages();
    }
}

TEST_F(ToolbarTest, ButtonsOfCommandsWithoutHandlersAreDisabled) {
    Start();
    EXPECT_NE(SendMessageA(MainToolbar, TB_ISBUTTONENABLED, kCmdAbout, 0), 0);
    EXPECT_NE(SendMessageA(MainToolbar, TB_ISBUTTONENABLED, kCmdPhCurve, 0), 0);
    EXPECT_EQ(SendMessageA(MainToolbar, TB_ISBUTTONENABLED, kCmd3DProfile, 0), 0);
}

// The icon size a creation recorded is a record of the toolbars' own: the reset between tests
// puts it back, whatever size the last toolbar was built at.
TEST_F(ToolbarTest, TheRecordedIconSizeIsPutBackByTheReset) {
    // Builds at 24 so that the record is known to differ from the 0 expected after the reset.
    Build(1, false, 24);
    ASSERT_EQ(RecordedIconSize, 24);
    ResetProgramRecords();
    EXPECT_EQ(RecordedIconSize, 0);
}

TEST_F(ToolbarTest, DestroyingTwiceDestroysNothingTheSecondTime) {
    Build(3, false, 32);
    DestroyMainToolbar(nullptr);
    DestroyWhatIfToolbar(nullptr);
    EXPECT_EQ(MainToolbar, nullptr);
    EXPECT_EQ(WhatIfToolbar, nullptr);
    // Both handles are null by now, so the second round must accept that and do nothing. The
    // search by window class then confirms that no toolbar window outlived its handle.
    DestroyMainToolbar(nullptr);
    DestroyWhatIfToolbar(nullptr);
    EXPECT_TRUE(TestingFindWindows("ToolbarWindow32").empty());
}

} // namespace
