// The pH-alkalinity graph: anchors, the y axis, clipping of the curve, the window with its
// print, copy and export, Escape, and the help window.
#include "../shell/main_window_fixture.h"

#include "engine/engine_inputs.h"
#include "input/alk_graph.h"
#include "input/alk_ph_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "resources/dialog_alk_ph.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "support/write_failures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <set>

namespace {

// The anchors depend on the alkalinity passed in. For 8 and 2500 the first anchor is 0.005 times
// the value (8 x 0.005 = 0.04, 2500 x 0.005 = 12.5), and for 2500 the last is 1.1 times it, 2750.
// For 250 and 1200 the expected ends are round numbers just past the value, 300 and 1500, so the
// curve has room beyond the last point.
TEST(AlkGraphCurve, AnchorsByTheLastAlkalinity) {
    float anchors[12];
    AlkGraphAnchors(250.0f, anchors);
    EXPECT_EQ(anchors[0], 1.0f);
    EXPECT_EQ(anchors[11], 300.0f);
    AlkGraphAnchors(2500.0f, anchors);
    EXPECT_FLOAT_EQ(anchors[0], 12.5f);
    EXPECT_FLOAT_EQ(anchors[11], 2750.0f);
    AlkGraphAnchors(8.0f, anchors);
    EXPECT_FLOAT_EQ(anchors[0], 0.04f);
    AlkGraphAnchors(1200.0f, anchors);
    EXPECT_EQ(anchors[7], 500.0f);
    EXPECT_EQ(anchors[11], 1500.0f);
}

// Twelve anchors bound eleven intervals, and four samples in each plus the closing anchor make 11
// x 4 + 1 = 45, the size of both arrays. Sample 4k therefore falls on anchor k: sample 4 on anchor
// 1, sample 24 on anchor 6 and sample 44 on anchor 11.
TEST(AlkGraphCurve, SamplesFourPerIntervalEndingAtTheLastAnchor) {
    // With the rest of the record zero, pH is coefficient 0 plus coefficient 3 times log10 of the
    // alkalinity. At alkalinity 1 the logarithm is 0 and the intercept 5.34 remains; at 100 it is
    // 2, which gives 5.34 + 2.86 = 8.20.
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    AlkPhCurve.coefficients[0] = 5.34f;
    AlkPhCurve.coefficients[3] = 1.43f;
    float anchors[12], a[45], ph[45];
    AlkGraphAnchors(250.0f, anchors);
    AlkGraphSamples(anchors, a, ph);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_FLOAT_EQ(a[1], 2.0f); // (5 - 1) / 4 past 1
    EXPECT_EQ(a[4], 5.0f);
    EXPECT_EQ(a[44], 300.0f);
    EXPECT_NEAR(ph[0], 5.34f, 1e-6f);
    EXPECT_NEAR(ph[24], 5.34 + 1.43 * 2.0, 1e-5); // anchor 6 is 100
}

// A flat curve has no range to scale by, so the axis takes 4 pH units on each side: 8 - 4 = 4 and
// 8 + 4 = 12, in 2 divisions of 4. A curve from 7.0 to 9.2 keeps its low end and rounds the high
// end up to 9.5, in 5 divisions of 0.5.
TEST(AlkGraphCurve, FlatPhGivesFourToTwelve) {
    double low = 0, high = 0;
    std::int16_t divisions = 0;
    AlkGraphYAxis(8.0, 8.0, &low, &high, &divisions);
    EXPECT_EQ(low, 4.0);
    EXPECT_EQ(high, 12.0);
    EXPECT_EQ(divisions, 2);
    AlkGraphYAxis(7.0, 9.2, &low, &high, &divisions);
    EXPECT_NEAR(low, 7.0, 1e-12);
    EXPECT_NEAR(high, 9.5, 1e-12);
    EXPECT_EQ(divisions, 5);
}

// Both pH limits and the alkalinity limit count as inside, so a sample lying exactly on a limit is
// drawn. When no sample reaches the minimum, the first index is -1, which a caller must test
// before using it as an array index.
TEST(AlkGraphCurve, CurveStartsAboveTheMinimumAndStopsAboveTheMaximum) {
    float a[45], ph[45];
    // Alkalinity runs from 1 to 45 and pH from 5.0 to 9.4 in steps of 0.1, so sample 10 is exactly
    // at 6.0 and sample 30 at 8.0. Changing either formula moves the expected indexes below.
    for (int e = 0; e < 45; ++e) {
        a[e] = static_cast<float>(e + 1);
        ph[e] = 5.0f + 0.1f * e;
    }
    int first = 0, last = 0;
    AlkGraphCurveSpan(a, ph, 100.0, 6.0, 8.0, &first, &last);
    EXPECT_EQ(first, 10); // ph 6.0
    EXPECT_EQ(last, 30);  // ph 8.0; 8.1 is above the axis
    AlkGraphCurveSpan(a, ph, 20.0, 6.0, 8.0, &first, &last);
    EXPECT_EQ(last, 19); // alkalinity 20; 21 lies beyond the x maximum
    AlkGraphCurveSpan(a, ph, 100.0, 20.0, 30.0, &first, &last);
    EXPECT_EQ(first, -1);
}

// Sets up the main window and a ready curve in the global record, so the window tests need neither
// the curve dialog nor a fit. Tests change that record directly and then repaint or send a
// command.
class AlkGraphTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        TestingResetPrintDriver();
        std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
        AlkPhCurve.validPairs = 4;
        // Each row here is alkalinity then pH, but a stored pair begins with pH, so the loop swaps
        // them and repeats the pH as the third member. The last alkalinity, 250, is deliberately
        // below the largest, 300.
        const float pairs[4][2] = {{10, 7.0f}, {100, 8.0f}, {300, 8.4f}, {250, 8.3f}};
        for (int i = 0; i < 4; ++i)
            AlkPhCurve.pairs[i] = {pairs[i][1], pairs[i][0], pairs[i][1]};
        // These coefficients are set by hand and not fitted to the pairs: at alkalinity 100 they
        // give 5.6 + 1.2 x 2 = 8.0, but at 10 they give 6.8 where the pair holds 7.0.
        AlkPhCurve.coefficients[0] = 5.6f;
        AlkPhCurve.coefficients[3] = 1.2f;
        AlkPhCurvePresent = 1;
    }
    void TearDown() override {
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
        // The slot is a global and outlives the fixture. It is cleared after the base teardown, so
        // no stale window handle or open flag reaches the next test.
        GraphWindowSlot = {nullptr, 0};
    }
    // Creates the graph over a fresh main window and pumps messages so that it has been painted
    // before a test looks at it. The window found by class must be the one recorded in the slot.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    HWND OpenGraph() {
        HWND main = Start();
        EXPECT_EQ(CreateAlkGraphWindow(main), 1);
        TestingPumpUntilIdle();
        HWND graph = TestingFindWindow(kAlkGraphClass);
        EXPECT_EQ(graph, GraphWindowSlot.window);
        return graph;
    }
    // Builds a path under the test's own root folder. An empty name gives that folder itself,
    // which the export test uses to list everything in it.
    std::string Scratch(const char* name) const { return root_ + "/" + name; }
};

TEST_F(AlkGraphTest, WindowShowsTitlesAndLabelsAndEscapeClosesIt) {
    HWND graph = OpenGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(GraphWindowSlot.open, 1);
    EXPECT_TRUE(TestingWindowShows(graph, "pH - Alkalinity Profile"));
    EXPECT_TRUE(TestingWindowShows(graph, "Total Alkalinity"));
    EXPECT_TRUE(TestingWindowShows(graph, "8.00")); // a y label
    EXPECT_EQ(TestingWindowPixel(graph, 2, 2), RGB(0, 60, 60));
    // A second request shows the same window.
    EXPECT_EQ(CreateAlkGraphWindow(MainWindow), 1);
    // The second request reported success, so the window count is what shows that the existing
    // window was reused.
    EXPECT_EQ(TestingFindWindows(kAlkGraphClass).size(), 1u);
    // The main window is put into its normal size first. Otherwise the IsZoomed check at the end
    // could pass without Escape having maximized it.
    ShowWindow(MainWindow, SW_SHOWNORMAL);
    TestingKey(graph, VK_ESCAPE);
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingFindWindows(kAlkGraphClass).empty());
    EXPECT_EQ(GraphWindowSlot.open, 0);
    EXPECT_TRUE(IsZoomed(MainWindow));
}

TEST_F(AlkGraphTest, NoValidPairPaintsFrameAndTitlesOnly) {
    HWND graph = OpenGraph();
    AlkPhCurve.validPairs = 0;
    // Changing the global record repaints nothing by itself. The window must be invalidated so
    // that it draws again and reads the new pair count.
    InvalidateRect(graph, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingWindowShows(graph, "pH - Alkalinity Profile"));
    EXPECT_FALSE(TestingWindowShows(graph, "8.00"));
    // Without a pair the dialog's Graph opens nothing.
    SendMessageA(graph, WM_COMMAND, 227, 0);
    // Command 227 has just closed the first window. With no valid pair this call must leave none
    // open, so the empty list below checks both the closing and the refusal.
    ShowAlkGraph(MainWindow);
    EXPECT_TRUE(TestingFindWindows(kAlkGraphClass).empty());
}

TEST_F(AlkGraphTest, PrintsDirectlyWithTheTitlesOnThePage) {
    HWND graph = OpenGraph();
    // Mode 0 draws the graph on the page as text and lines, while mode 1 prints it as a picture.
    // The title can therefore be found among the printed texts in mode 0 and must be missing in
    // mode 1, although both write one page.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "direct" : "as an image");
        DisplayConfig.GraphPrintMode = mode;
        const std::string pdf = Scratch(mode == 0 ? "direct.pdf" : "image.pdf");
        TestingDirectPrintingTo(pdf);
        // The answer is queued before the command is sent, because the print dialog is modal and
        // SendMessageA does not return until it has been answered.
        TestingAnswerPrintDialog(true);
        SendMessageA(graph, WM_COMMAND, 220, 0);
        TestingPumpUntilIdle();
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::string> texts;
        for (const TestingPrintedText& t : pages[0])
            texts.push_back(t.text);
        const bool hasTitle = std::find(texts.begin(), texts.end(), kAlkGraphTitle) != texts.end();
        EXPECT_EQ(hasTitle, mode == 0); // the image route prints pixels, not text
        if (mode == 0) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), kAlkGraphXTitle), texts.end());
        }
        // Printing redirects the drawing and disables the window while it runs. Both must be
        // undone, or the next paint would not go to the screen and the graph would ignore input.
        EXPECT_EQ(RenderTarget, 0);
        EXPECT_TRUE(IsWindowEnabled(graph));
    }
    // The print mode is a global setting, so it is put back for the tests that follow.
    DisplayConfig.GraphPrintMode = 0;
}

TEST_F(AlkGraphTest, ExportWritesEightBitImagesAndRefusesOtherTypes) {
    HWND graph = OpenGraph();
    struct Case {
        const char* typed;
        const char* written; // null: nothing may be written
    };
    const Case cases[] = {
        {"graph.tif", "graph.tif"}, {"graph.BMP", "graph.BMP"}, {"noext", "noext.bmp"},
        {"graph.pcx", "graph.pcx"}, {"graph.jpg", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The driver keeps what it has shown. Clearing it for each name makes the last file dialog
        // and the count of message boxes belong to this case alone.
        TestingResetDialogDriver();
        TestingAnswerFileDialog(Scratch(c.typed));
        // A refused type brings up one message box, which needs an answer waiting. For the
        // accepted types no answer is queued, because no box is expected.
        if (c.written == nullptr)
            TestingAnswerMessageBoxes({IDOK});
        SendMessageA(graph, WM_COMMAND, 439, 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(TestingFileDialogsShown().back().title, "SAVE IMAGE");
        EXPECT_EQ(TestingFileDialogsShown().back().flags,
                  OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
        if (c.written == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(Scratch(c.typed)));
            // A name beginning with a dot would be a temporary file left behind. The folder is
            // searched after a refusal as well as after a success, since neither may leave one.
            for (const auto& entry : std::filesystem::directory_iterator(Scratch("")))
                EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            EXPECT_EQ(TestingMessageBoxesShown()[0].text, kAlkExportTypeText);
            continue;
        }
        const std::string path = Scratch(c.written);
        ASSERT_TRUE(std::filesystem::exists(path));
        for (const auto& entry : std::filesystem::directory_iterator(Scratch("")))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        // The PCX file is not read back as an image. It is only required to be longer than 128
        // bytes, the length of a PCX header, so that a header without pixels does not pass.
        if (std::string(c.written).find(".pcx") == std::string::npos) {
            const TestingImage image = TestingReadImageFile(path);
            EXPECT_EQ(image.depth, 8);
            RECT client{};
            GetClientRect(graph, &client);
            // The client rectangle starts at 0, so its right edge equals its width. The image is
            // one pixel wider than the client area: a client 600 wide gives an image of 601.
            EXPECT_EQ(image.width, client.right + 1);
        } else {
            EXPECT_GT(std::filesystem::file_size(path), 128u);
        }
        // The export paints through the same code as the screen, switched by these globals.
        // Leaving either set would make later paints draw for an image.
        EXPECT_EQ(ImagePaint, 0);
        EXPECT_EQ(RenderTarget, 0);
    }
}

// EXPORT IMAGE failing at each create, write and rename: the older file byte for byte, no
// temporary file, the export's message, and the window's drawing state back to the screen.
TEST_F(AlkGraphTest, FailedExportsKeepTheOlderFileWhole) {
    HWND graph = OpenGraph();
    const std::string folder = Scratch("exports");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/graph.bmp";
    write_failures::Operations ops;
    // Runs before each attempt, so each failure meets the same older file and an empty list of
    // message boxes.
    ops.setUp = [&] {
        write_failures::WriteAll(path, "older image");
        TestingResetDialogDriver();
    };
    ops.save = [&] {
        TestingAnswerFileDialog(path);
        // Saving over an existing file first asks whether to replace it. An attempt that fails
        // then shows an error as well, so it needs a second answer, while one that succeeds needs
        // just the first.
        if (write_failures::Failing)
            TestingAnswerMessageBoxes({IDYES, IDOK}); // replace it; the error
        else
            TestingAnswerMessageBoxes({IDYES});
        SendMessageA(graph, WM_COMMAND, 439, 0);
        TestingPumpUntilIdle();
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_EQ(write_failures::ReadAll(path), "older image");
        EXPECT_EQ(write_failures::Names(folder), std::set<std::string>{"graph.bmp"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        // The message depends on how far the save got. If the first create fails or the folder is
        // read-only, no file was opened and the "Cannot open" text is expected; a later failure
        // gives the text about saving. Comparing rfind at position 0 tests whether the name starts
        // with "create 1".
        const bool opened = failure.rfind("create 1", 0) != 0 && failure != "read-only folder";
        EXPECT_EQ(TestingMessageBoxesShown()[1].text,
                  opened ? "I'm sorry. An error occurred while saving the image. File not saved!"
                         : "Error: Cannot open alk_image file");
        EXPECT_EQ(ImagePaint, 0);
        EXPECT_EQ(RenderTarget, 0);
    };
    // The number of failures is fixed at 6 so that a run which tried fewer cannot pass unnoticed.
    // Adding or removing a file operation in the export changes this count.
    EXPECT_EQ(write_failures::ForEachFailure(folder, ops), 6);
}

TEST_F(AlkGraphTest, CopyPutsAnImageOnTheClipboard) {
    HWND graph = OpenGraph();
    // Text from another program is placed first, so an image found afterwards can have come only
    // from this copy and not from an earlier test.
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    SendMessageA(graph, WM_COMMAND, 430, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(TestingClipboardHasImage());
    // Black on white for an image: the outer border is no longer teal.
    EXPECT_EQ(TestingClipboardImagePixel(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(ImagePaint, 0);
}

// OUTPUT's items by their letters: Alt+O, then C copies the graph and the menu closes; Alt+O,
// then O closes the window.
TEST_F(AlkGraphTest, TypedAltOThenALetterChoosesThatOutputItem) {
    HWND graph = OpenGraph();
    ASSERT_NE(graph, nullptr);
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_FALSE(TestingClipboardHasImage());
    TestingAltKey(graph, 'O');
    ASSERT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    // The letter is sent as a desktop key, not straight to the graph, because the open menu has to
    // receive it.
    TestingDesktopKey(graph, 'C');
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(TestingOpenMenuPopup(), "");

    TestingAltKey(graph, 'O');
    // The same letter has two meanings here: with Alt it opens the OUTPUT menu, and typed alone
    // while the menu is open it chooses the item that closes the window.
    TestingDesktopKey(graph, 'O');
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    EXPECT_TRUE(TestingFindWindows(kAlkGraphClass).empty());
}

TEST_F(AlkGraphTest, HelpShowsItsLinesAndAnyKeyClosesIt) {
    HWND main = Start();
    bool shown = false;
    // The script is queued before the dialog is opened, because OpenAlkPhDialog does not return
    // until the script has closed it. The result is carried out in a captured flag, which stays
    // false if the script never got that far.
    TestingScriptNextDialog(0, [&](HWND dialog) {
        TestingClickButton(dialog, kAlkPhHelp);
        TestingPumpUntilIdle();
        HWND help = TestingFindWindow(kAlkHelpClass);
        ASSERT_NE(help, nullptr);
        char title[64] = {};
        GetWindowTextA(help, title, sizeof title);
        EXPECT_STREQ(title, "ALkalinity - pH Curve Help Screen");
        shown = TestingWindowShows(help, "PRESS ANY KEY OR MOUSE DOUBLE CLICK");
        // The letter A has no special meaning to the help window; it stands for any key.
        TestingKey(help, 'A');
        TestingPumpUntilIdle();
        EXPECT_EQ(TestingFindWindow(kAlkHelpClass), nullptr);
        // The dialog must be closed inside the script, or the call that opened it would never
        // return.
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenAlkPhDialog(main);
    EXPECT_TRUE(shown);
}

} // namespace
