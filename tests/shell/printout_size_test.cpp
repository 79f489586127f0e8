// PREFERENCES, Output Size on Screen (408): the printout size dialog's wrapping arrows, typed
// values, Cancel and OK (ZEPO.CNF and the ScreenFont), and the open pages laid out again.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "pages/result_page.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "resources/command_ids.h"
#include "resources/dialog_printout_size.h"
#include "shell/printout_size.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "ui/screen_fonts.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string EditText(HWND dialog) {
    // Zeroed first, so a failed read gives an empty string and not stray characters.
    char text[64] = {};
    GetDlgItemTextA(dialog, kPrintoutSizeEdit, text, sizeof text);
    return text;
}

int ScrollAt(HWND dialog) {
    // SB_CTL because the bar is a control of its own; the other flags would ask for a bar built
    // into a window's frame.
    return GetScrollPos(GetDlgItem(dialog, kPrintoutSizeScroll), SB_CTL);
}

class PrintoutSize : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        TestingResetDialogDriver();
    }
    void TearDown() override {
        // Set by the layout test below; cleared here so that it is reset even when an assertion
        // ends that test early.
        SourceEntered = 0;
        MainWindowTest::TearDown();
    }
    HWND window_ = nullptr;
};

TEST_F(PrintoutSize, ArrowsWrapAndTypedValuesAreClampedOrTakenAsTyped) {
    // 55 is the top of the range 25 to 55, so the first step to the right already wraps.
    DisplayConfig.LinesPerScreen = 55.0;
    const std::vector<char> before = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(before.size(), 702u);
    // The script is queued before the dialog opens and runs while OpenPrintoutSizeDialog is still
    // waiting. The checks after that call see the state left by the closing button.
    TestingScriptNextDialog(kDialogPrintoutSize, [](HWND dialog) {
        EXPECT_EQ(EditText(dialog), "55");
        EXPECT_EQ(ScrollAt(dialog), 55);
        // Right from 55 wraps to 25, left from 25 wraps back to 55, and the next left is a plain
        // step to 54. The setting follows at once, before OK.
        TestingScroll(dialog, kPrintoutSizeScroll, SB_LINERIGHT);
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 25.0);
        EXPECT_EQ(EditText(dialog), "25");
        EXPECT_EQ(ScrollAt(dialog), 25);
        TestingScroll(dialog, kPrintoutSizeScroll, SB_LINELEFT);
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 55.0);
        EXPECT_EQ(EditText(dialog), "55");
        TestingScroll(dialog, kPrintoutSizeScroll, SB_LINELEFT);
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 54.0);
        TestingScroll(dialog, kPrintoutSizeScroll, SB_THUMBPOSITION, 40);
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 40.0);
        EXPECT_EQ(EditText(dialog), "40");

        // Typed values do not wrap: 70 comes down to 55 and 10 goes up to 25, and the edit box is
        // rewritten to match.
        TestingTypeText(dialog, kPrintoutSizeEdit, "70");
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 55.0);
        EXPECT_EQ(EditText(dialog), "55");
        TestingTypeText(dialog, kPrintoutSizeEdit, "10");
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 25.0);
        EXPECT_EQ(EditText(dialog), "25");
        EXPECT_EQ(ScrollAt(dialog), 25);
        // A fraction inside the range is kept as typed. The scroll bar does not follow it and
        // stays at the 25 of the entry before.
        TestingTypeText(dialog, kPrintoutSizeEdit, "30.5");
        EXPECT_EQ(DisplayConfig.LinesPerScreen, 30.5);
        EXPECT_EQ(EditText(dialog), "30.5");
        EXPECT_EQ(ScrollAt(dialog), 25);
        TestingClickButton(dialog, IDCANCEL);
    });
    // Kept to show that Cancel makes no new font. Cancel must also undo the live changes, taking
    // the setting from 30.5 back to 55.
    const HFONT font = ScreenFont;
    EXPECT_EQ(OpenPrintoutSizeDialog(window_), 0);
    EXPECT_EQ(DisplayConfig.LinesPerScreen, 55.0);
    EXPECT_EQ(ReadBytes(DataFile("ZEPO.CNF")), before);
    EXPECT_EQ(ScreenFont, font);
}

TEST_F(PrintoutSize, OpeningClampsAStoredValue) {
    DisplayConfig.LinesPerScreen = 80.0;
    TestingScriptNextDialog(kDialogPrintoutSize, [](HWND dialog) {
        EXPECT_EQ(EditText(dialog), "55");
        // Moves to 54 before Cancel, so the final 55 shows that Cancel restores the clamped value,
        // neither the last step nor the stored 80.
        TestingScroll(dialog, kPrintoutSizeScroll, SB_LINELEFT);
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenPrintoutSizeDialog(window_);
    EXPECT_EQ(DisplayConfig.LinesPerScreen, 55.0);
}

TEST_F(PrintoutSize, OkWritesTheWholeRecordAndMakesTheFontForTheChosenLines) {
    DisplayConfig.LinesPerScreen = 40.0;
    // With no old file in place, the full 702 bytes must come from this write, not from a patch of
    // one field.
    std::filesystem::remove(DataFile("ZEPO.CNF"));
    TestingScriptNextDialog(kDialogPrintoutSize, [](HWND dialog) {
        TestingScroll(dialog, kPrintoutSizeScroll, SB_THUMBPOSITION, 55);
        TestingClickButton(dialog, IDOK);
    });
    OpenPrintoutSizeDialog(window_);
    const std::vector<char> file = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(file.size(), 702u);
    double stored = 0;
    // The setting lies as a double at byte 16. Copying it out avoids reading a double through a
    // char pointer that may not be aligned.
    std::memcpy(&stored, file.data() + 16, sizeof stored);
    EXPECT_EQ(stored, 55.0);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    LOGFONTA font{};
    ASSERT_GT(GetObjectA(ScreenFont, sizeof font, &font), 0);
    // A positive lfHeight asks for a cell height, so the division gives the chosen lines per
    // screen. It is a whole-number division: a screen 1080 high gives 19.
    EXPECT_EQ(font.lfHeight, (screen.bottom - screen.top) / 55);
    EXPECT_EQ(ScreenFontOwned, 1);
    EXPECT_EQ(ScreenRect.bottom - ScreenRect.top, screen.bottom - screen.top);
}

TEST_F(PrintoutSize, AFailedWriteIsReportedAndTheValueHoldsForTheRun) {
    std::filesystem::remove(DataFile("ZEPO.CNF"));
    std::filesystem::create_directory(DataFile("ZEPO.CNF"));
    DisplayConfig.LinesPerScreen = 40.0;
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogPrintoutSize, [](HWND dialog) {
        // One step from 40 gives 41, well clear of the wrap, so the value checked below can only
        // come from this step.
        TestingScroll(dialog, kPrintoutSizeScroll, SB_LINERIGHT);
        TestingClickButton(dialog, IDOK);
    });
    OpenPrintoutSizeDialog(window_);
    EXPECT_EQ(DisplayConfig.LinesPerScreen, 41.0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kDisplayConfigWriteFailedText);
}

TEST_F(PrintoutSize, OutputSizeLaysOutOnlyTheOpenPagesAtTheirCascadePlaces) {
    SourceEntered = 1;
    ComputedFlags.phProfile = 1;
    // A starting place unlike the expected one, so a page left where it was would fail the check
    // of its left edge.
    PageHome[PageHomeId::PhIndicators] = {3, 3};
    HWND old = CreateResultPage("DisplaypHValues", "DEPOSITION POTENTIAL INDICATORS VERSUS pH", 0,
                                PageRole::PhIndicators, PageHomeId::PhIndicators, 54, 82, 64);
    ASSERT_NE(old, nullptr);
    TestingScriptNextDialog(kDialogPrintoutSize, [](HWND dialog) {
        TestingScroll(dialog, kPrintoutSizeScroll, SB_THUMBPOSITION, 50);
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window_, WM_COMMAND, kCmdOutputSize, 0);
    // Lets posted work finish before the registry and the windows are read.
    TestingPumpUntilIdle();
    for (int role = 0; role < PageRole::Count; ++role)
        EXPECT_EQ(OpenPageRegistry[role].open, role == PageRole::PhIndicators ? 1 : 0) << role;
    HWND page = OpenPageRegistry[PageRole::PhIndicators].window;
    ASSERT_NE(page, nullptr);
    // The page is made anew, not moved: the old handle is dead and the registry holds another
    // window.
    EXPECT_FALSE(IsWindow(old));
    char title[128] = {};
    GetWindowTextA(page, title, sizeof title);
    EXPECT_STREQ(title, "DEPOSITION POTENTIAL INDICATORS VERSUS pH");
    // The cell of the font made at OK: 4 cells and 3 lines on from the source indicators' place
    // (16 cells, 10 lines), pulled up to keep 58 lines on the screen.
    const CellMetrics cell = ReadCellMetrics(window_);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    // 13 is the 10 lines plus 3, as 20 below is the 16 cells plus 4. With a screen 1080 high and a
    // cell of 21, y starts at 273; 58 lines need 1218, so it is pulled up to -138, and the last
    // step puts it at 1.
    int y = 13 * cell.height;
    if (y + 58 * cell.height > screen.bottom)
        y = screen.bottom - 58 * cell.height;
    if (y < screen.top)
        y = screen.top + 1;
    RECT r{};
    GetWindowRect(page, &r);
    EXPECT_EQ(r.left, 20 * cell.width);
    EXPECT_EQ(r.top, y);
    // 82 is the width in cells that was given to CreateResultPage, now measured in the new font.
    EXPECT_EQ(r.right - r.left, 82 * cell.width);
    ComputedFlags = ComputedFlagsRecord{};
}

} // namespace
