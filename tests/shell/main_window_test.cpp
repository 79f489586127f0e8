// The main window: background choice by screen shape, tool tips, QUIT and the close box.
#include "shell/main_window.h"

#include "main_window_fixture.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "shell/shutdown.h"
#include "state/install_hooks.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"
#include "workspace/save_question.h"

#include <filesystem>

namespace {

// Calls ChooseBackgroundBitmap directly, so no window or fixture is needed. The rows pin two
// steps: the ratio of width to height picks a group, then the width picks a picture inside it. At
// 1.6, a width of 1280 gives 355, 1440 gives 353 and 2560 gives 352. A portrait screen, 1080 /
// 1920 = 0.56, gets the same picture as the 1.25 screen.
TEST(BackgroundChoice, PictureFollowsTheScreenShapeThenItsWidth) {
    struct Case {
        int width, height, bitmap;
    };
    // Several rows sit exactly on a limit, so a comparison changed from "up to" to "below" shows:
    // at 1.333 a width of 1600 still gives 354 and 1680 still gives 353.
    const Case cases[] = {
        {1920, 1080, 352}, // 1.78
        {1366, 768, 353},  // 1.78, not wider than 1680
        {1280, 800, 355},  // 1.6, up to 1280
        {1440, 900, 353},  // 1.6
        {2560, 1600, 352}, // 1.6, wider than 1680
        {1280, 1024, 354}, // 1.25 exactly: the square rule
        {1024, 768, 357},  // 1.333
        {800, 600, 358},   // 1.333
        {640, 480, 359},   // 1.333
        {1600, 1200, 354}, // 1.333, up to 1600
        {1680, 1260, 353}, // 1.333, up to 1680
        {2048, 1536, 352}, // 1.333, wider
        {1080, 1920, 354}, // portrait
    };
    // The size is streamed into the message because every row fails on the same source line.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBackgroundBitmap(c.width, c.height), c.bitmap)
            << c.width << " x " << c.height;
}

// The queue is pumped before any pixel is read, since the picture is only there once the window
// has painted. The saved image is for looking at and is not checked.
TEST_F(MainWindowTest, PaintsTheBackgroundPicture) {
    HWND window = Start();
    TestingPumpUntilIdle();
    RECT client{};
    GetClientRect(window, &client);
    TestingSaveWindowImage(window, root_ + "/main.png");
    // Light sky at the top, darker water further down: the picture, not a plain fill.
    const COLORREF top = TestingWindowPixel(window, client.right / 2, 2);
    // The two samples share a column, and their red limits exclude each other (above 180 at the
    // top, below 120 at three quarters of the height), so no single colour can pass.
    const COLORREF low = TestingWindowPixel(window, client.right / 2, client.bottom * 3 / 4);
    EXPECT_GT(GetRValue(top), 180);
    EXPECT_GT(GetBValue(top), 200);
    EXPECT_LT(GetRValue(low), 120);
}

TEST_F(MainWindowTest, TooltipTextIsTheStringOfTheCommand) {
    HWND window = Start();
    // The structure starts zeroed, so a text pointer that is not null afterwards must have been
    // set by the window's WM_NOTIFY handling. The command id travels in hdr.idFrom.
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = kCmdPhCurve;
    SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Input user defined pH-Alkalinity curve.");
}

TEST_F(MainWindowTest, QuitWithUnchangedDataAsksNothing) {
    HWND window = Start();
    // Start already answered the units warning. Resetting the driver here means the boxes counted
    // below come from the quit alone.
    TestingResetDialogDriver();
    SendMessageA(window, WM_COMMAND, kCmdQuit, 0);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(MainToolbar, nullptr);
    // DrainMessages removes the quit message as it reports it, so it can be asked only once for
    // each quit.
    EXPECT_TRUE(DrainMessages()) << "the quit message is posted";
}

TEST_F(MainWindowTest, CloseWithChangedDataAsksAndCancelKeepsTheWindow) {
    HWND window = Start();
    TestingResetDialogDriver();
    WorkspaceModified = 1;
    TestingAnswerMessageBoxes({IDCANCEL});
    // SC_CLOSE is what the close box sends, so this takes the user's route rather than the QUIT
    // command's.
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "DATA HAS CHANGED!");
    EXPECT_NE(TestingMessageBoxesShown()[0].type & MB_YESNOCANCEL, 0u);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(DrainMessages());

    // Cancel left the window and the changed flag in place, so the same close asks again. No then
    // ends the program without a save.
    TestingAnswerMessageBoxes({IDNO});
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(DrainMessages());
}

TEST_F(MainWindowTest, SaveThatFailsStopsTheQuit) {
    HWND window = Start();
    TestingResetDialogDriver();
    WorkspaceModified = 1;
    // The program's own saver back afterwards (a later test quits with changed data).
    struct SaverGuard {
        // The hook is remembered when the guard is built and put back by its destructor, which
        // also runs when a failed ASSERT leaves the test early.
        bool (*kept)(HWND) = SaveWorkspaceForQuit;
        ~SaverGuard() { SaveWorkspaceForQuit = kept; }
    } guard;
    // A lambda without captures converts to the plain function pointer the hook needs, and it can
    // still reach a static. The count is set to 0 separately because a static keeps its value if
    // the test runs again in one process.
    static int saves = 0;
    saves = 0;
    SaveWorkspaceForQuit = [](HWND) {
        ++saves;
        return false;
    };
    // Yes answers the question about changed data, and OK answers the warning shown once the saver
    // returns false.
    TestingAnswerMessageBoxes({IDYES, IDOK});
    SendMessageA(window, WM_COMMAND, kCmdQuit, 0);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(IsWindow(window)) << "nothing is lost when the save fails";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].caption, "WARNING");

    SaveWorkspaceForQuit = [](HWND) {
        ++saves;
        return true;
    };
    TestingAnswerMessageBoxes({IDYES});
    SendMessageA(window, WM_COMMAND, kCmdQuit, 0);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(WorkspaceModified, 0);
}

TEST_F(MainWindowTest, CopiedAnalysisQuestionComesOnlyAfterACopy) {
    HWND window = Start();
    TestingResetDialogDriver();
    // Only a non-null address is needed here. The pointer is global and is set back to null at the
    // end, or later quits would ask this question too.
    static int block = 0;
    LastCopiedAnalysisBlock = &block;
    TestingAnswerMessageBoxes({IDYES});
    SendMessageA(window, WM_COMMAND, kCmdQuit, 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "DELETE CLIPBOARD ANALYSIS?");
    LastCopiedAnalysisBlock = nullptr;
}

// Open replaces the workspace in memory: changed work is offered for saving first. Cancel keeps
// the work and opens nothing; No opens the file; Yes saves the work under a new name, then opens.
TEST_F(MainWindowTest, OpenOffersChangedWorkForSavingFirst) {
    InstallHooks(); // the saver behind Yes
    HWND window = Start();
    // What earlier tests left is not saved here, and what the files bring in is not left behind.
    struct FreshWorkspace {
        // Clear runs before and after the test body. The flag is zeroed first so that New raises
        // no question, and the destructor runs before TearDown closes the window the command is
        // sent to.
        HWND window;
        explicit FreshWorkspace(HWND w) : window(w) { Clear(); }
        ~FreshWorkspace() { Clear(); }
        void Clear() const {
            WorkspaceModified = 0;
            SendMessageA(window, WM_COMMAND, kCmdNew, 0);
            WorkspacePath[0] = '\0';
            WorkspaceFileCurrent = 0;
        }
    } fresh(window);
    const std::string stored = DataFile("STORED.SIM");
    const std::string rescued = DataFile("RESCUED.SIM");
    // The target pH marks which workspace is in memory: 6.25 is the stored one and 8.75 the
    // changed one. Both are exact in binary, so they can be compared with EXPECT_EQ after the trip
    // through a file.
    TargetSettings.TargetPh = 6.25f;
    TestingAnswerFileDialog(stored);
    SendMessageA(window, WM_COMMAND, kCmdSaveAs, 0);
    ASSERT_TRUE(std::filesystem::exists(stored));
    auto changeTheWork = [] {
        TargetSettings.TargetPh = 8.75f;
        WorkspaceModified = 1;
    };
    // Answers are queued before the command is sent, because the boxes and dialogs open while
    // SendMessageA is still running. The reset makes entry 0 the first box of this Open.
    auto openStored = [&](std::initializer_list<int> answers, std::vector<std::string> files) {
        TestingResetDialogDriver();
        for (const std::string& file : files)
            TestingAnswerFileDialog(file);
        TestingAnswerMessageBoxes(answers);
        SendMessageA(window, WM_COMMAND, kCmdOpen, 0);
        TestingPumpUntilIdle();
        EXPECT_FALSE(TestingMessageBoxesShown().empty());
        // EXPECT does not leave the function, so this return keeps the lines below from indexing
        // an empty list.
        if (TestingMessageBoxesShown().empty())
            return;
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, kDataChangedCaption);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text, kDataChangedText);
    };

    changeTheWork();
    openStored({IDCANCEL}, {});
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_TRUE(TestingFileDialogsShown().empty()) << "no file is chosen";
    EXPECT_EQ(TargetSettings.TargetPh, 8.75f);
    EXPECT_EQ(WorkspaceModified, 1);

    openStored({IDNO, IDOK}, {stored}); // IDOK: "FILE SUCCESSFULLY RESTORED!"
    EXPECT_EQ(TargetSettings.TargetPh, 6.25f);
    EXPECT_EQ(WorkspaceModified, 0);

    changeTheWork();
    // The file names are used in order: the first answers the Save As behind Yes, the second the
    // Open. Swapping them would write the changed work over the stored file.
    openStored({IDYES, IDOK}, {rescued, stored}); // Save As of the changed work, then Open
    ASSERT_EQ(TestingFileDialogsShown().size(), 2u);
    EXPECT_TRUE(TestingFileDialogsShown()[0].save);
    EXPECT_FALSE(TestingFileDialogsShown()[1].save);
    EXPECT_EQ(TargetSettings.TargetPh, 6.25f);
    EXPECT_EQ(WorkspaceModified, 0);
    // The rescued file holds the changed work.
    TestingResetDialogDriver();
    // The last Open left the changed flag at 0, so no question comes first and one OK for the
    // closing message is enough.
    TestingAnswerFileDialog(rescued);
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdOpen, 0);
    EXPECT_EQ(TargetSettings.TargetPh, 8.75f);
}

} // namespace
