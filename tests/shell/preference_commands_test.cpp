// PREFERENCES, 3D Graph Types (404) and CO3 Calc's (406) through the main window: the questions,
// the values they leave and the bytes of UNIT.CNF; a failed write is reported.
#include "main_window_fixture.h"

#include "engine/units.h"
#include "pages/result_page.h"
#include "resources/command_ids.h"
#include "state/data_directory.h"
#include "state/profile_records.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Reads the file afresh on each call, so a check sees the bytes as last written. When the file is
// absent the stream yields nothing and the vector is empty, which the tests take as the sign that
// no write happened.
std::vector<unsigned char> UnitsFile() {
    std::ifstream in(std::string(DataDirectory) + "/UNIT.CNF", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins two bytes with the low byte first: 03 00 gives 3. The shift binds tighter than the or, so
// only the second byte moves up. A file too short for the offset makes at() throw, which fails the
// test instead of reading past the end.
std::int16_t ShortAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

// The texts of the boxes shown since the last TestingResetDialogDriver, in the order they
// appeared, so one comparison checks wording, order and number together.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const TestingMessageBox& box : TestingMessageBoxesShown())
        texts.push_back(box.text);
    return texts;
}

class PreferenceCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        // Reset after Start, so that no box from the start of the program counts as one of the
        // test's own. With the file removed as well, finding it later proves that the command
        // wrote it.
        TestingResetDialogDriver();
        std::filesystem::remove(std::string(DataDirectory) + "/UNIT.CNF");
    }
    void TearDown() override {
        // UnitSettings is global and outlives the fixture; a style or mode left here would change
        // which question the next test is asked.
        UnitSettings.graph3DStyle = 0;
        UnitSettings.carbonConservationMode = 0;
        MainWindowTest::TearDown();
    }
    HWND window_ = nullptr;
};

TEST_F(PreferenceCommands, GraphTypeQuestionFollowsTheStyleAndYesWritesTheFile) {
    const std::string toContour =
        "3D plots will be in BAR GRAPH format. Switch to CONTOUR PLOTS(Y/N)?";
    const std::string toBars =
        "3D plots will be in CONTOUR PLOT format. Switch to BAR GRAPH PLOTS (Y/N)?";
    // The style before the command, the answer to its question, the style expected afterwards, and
    // the texts of the two boxes: the question and the outcome.
    struct Case {
        std::int16_t style;
        int answer;
        std::int16_t after;
        std::string question;
        std::string told;
    };
    // Styles 0 and 1 both count as bar graphs and go to 2 on Yes. From 2, Yes goes back to 0, not
    // to 1.
    const Case cases[] = {
        {0, IDYES, 2, toContour, "3D plots will now be CONTOUR PLOTS by default!"},
        {1, IDYES, 2, toContour, "3D plots will now be CONTOUR PLOTS by default!"},
        {2, IDYES, 0, toBars, "3D plots will now be BAR GRAPH PLOTS by default!"},
        {0, IDNO, 0, toContour, "No Change Made!!! BAR GRAPHS will still be the 3D plot default!"},
        {2, IDNO, 2, toBars, "No Change Made!!! CONTOUR GRAPHS will still be the 3D plot default!"},
    };
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: style 2 answered IDYES (6) is 26,
        // answered IDNO (7) is 27.
        SCOPED_TRACE(c.style * 10 + c.answer);
        // The file of an earlier Yes has to go, or the No cases would find it and fail their check
        // for an empty one.
        std::filesystem::remove(std::string(DataDirectory) + "/UNIT.CNF");
        TestingResetDialogDriver();
        UnitSettings.graph3DStyle = c.style;
        // The first answer is for the question, the second closes the box that tells the outcome.
        TestingAnswerMessageBoxes({c.answer, IDOK});
        SendMessageA(window_, WM_COMMAND, kCmd3DGraphTypes, 0);
        EXPECT_EQ(UnitSettings.graph3DStyle, c.after);
        // Must stop the case on a mismatch, because the next checks index the first box.
        ASSERT_EQ(Texts(), (std::vector<std::string>{c.question, c.told}));
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        // The low four bits of a message box type hold its set of buttons; the mask leaves out the
        // icon and default button flags.
        EXPECT_EQ(TestingMessageBoxesShown()[0].type & 0xF, MB_YESNO);
        const std::vector<unsigned char> file = UnitsFile();
        if (c.answer == IDYES) {
            // The exact size also guarantees that the offset read next lies inside the file.
            ASSERT_EQ(file.size(), 100u);
            EXPECT_EQ(ShortAt(file, 82), c.after);
        } else {
            EXPECT_TRUE(file.empty());
        }
    }
}

TEST_F(PreferenceCommands, AnUnknownGraphStyleAsksNothing) {
    // 3 is outside the styles 0 to 2 that have a question. No answers are queued, since no box is
    // expected.
    UnitSettings.graph3DStyle = 3;
    SendMessageA(window_, WM_COMMAND, kCmd3DGraphTypes, 0);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(UnitSettings.graph3DStyle, 3);
    EXPECT_TRUE(UnitsFile().empty());
}

TEST_F(PreferenceCommands, CarbonYesTwiceGivesThreeThenTwoInTheLastTwoBytes) {
    // The walk is 0 to 3 to 2: mode 0 asks the total carbon question and Yes stores 3; mode 3 asks
    // the alkalinity question and Yes stores 2.
    UnitSettings.carbonConservationMode = 0;
    TestingAnswerMessageBoxes({IDYES, IDOK});
    SendMessageA(window_, WM_COMMAND, kCmdCarbonateCalcs, 0);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 3);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{
                  "Total Carbon Will Be Conserved in Calculations. Switch to Alkalinity(Y/N)?",
                  "Alkalinity will now be conserved in Calculations!"}));
    ASSERT_EQ(UnitsFile().size(), 100u);
    EXPECT_EQ(ShortAt(UnitsFile(), 98), 3);

    // Drops the first two boxes, so that the second comparison holds only the texts of the second
    // command.
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDYES, IDOK});
    SendMessageA(window_, WM_COMMAND, kCmdCarbonateCalcs, 0);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 2);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{
                  "Alkalinity Will Be Conserved in Calculations. Switch to Total Carbon(Y/N)?",
                  "Total Carbon will now be conserved in Calculations!"}));
    EXPECT_EQ(ShortAt(UnitsFile(), 98), 2);
}

TEST_F(PreferenceCommands, CarbonNoOnADamagedModeWritesZeroAndClearsTheComputedFlags) {
    ComputedFlagsRecord set{};
    // Four flags the command must clear, then two it must leave set. Without the second group, a
    // command that wiped the whole record would pass as well.
    set.phProfile = set.tempProfile = set.waterGrid = set.blendCycled2D = 1;
    set.phTarget = set.blendGrid[0] = 1;
    ComputedFlags = set;
    // 7 is none of the modes 0 to 3. No then stores 0 instead of keeping 7, writes the file and
    // clears flags, unlike a No on a valid mode.
    UnitSettings.carbonConservationMode = 7;
    TestingAnswerMessageBoxes({IDNO, IDOK});
    SendMessageA(window_, WM_COMMAND, kCmdCarbonateCalcs, 0);
    EXPECT_EQ(Texts().back(), "No Change made!!! Carbon will still be conserved in Calculations!");
    EXPECT_EQ(UnitSettings.carbonConservationMode, 0);
    ASSERT_EQ(UnitsFile().size(), 100u);
    EXPECT_EQ(ShortAt(UnitsFile(), 98), 0);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
    EXPECT_EQ(ComputedFlags.blendCycled2D, 0);
    // Only those four.
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 1);
    ComputedFlags = ComputedFlagsRecord{};
}

TEST_F(PreferenceCommands, CarbonNoOnAValidModeChangesNothing) {
    ComputedFlags.phProfile = 1;
    // Mode 1 belongs to the alkalinity side, as 3 does. It must stay 1 and not be turned into 3,
    // with the flag kept and no file written.
    UnitSettings.carbonConservationMode = 1;
    TestingAnswerMessageBoxes({IDNO, IDOK});
    SendMessageA(window_, WM_COMMAND, kCmdCarbonateCalcs, 0);
    EXPECT_EQ(Texts().back(),
              "No Change made!!! Alkalinity will still be conserved in Calculations!");
    EXPECT_EQ(UnitSettings.carbonConservationMode, 1);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_TRUE(UnitsFile().empty());
    ComputedFlags = ComputedFlagsRecord{};
}

// Paints per window. It is global because a window procedure is a plain function with no place for
// test data; a window that was never painted reads as 0.
std::map<HWND, int> Paints;

LRESULT CALLBACK PaintCounter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // BeginPaint validates the window's update region. Without this pair Windows would go on
        // sending WM_PAINT and the count would mean nothing.
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        ++Paints[window];
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A changed carbon mode repaints the open pages that show its results; a page of the list that
// is closed, and a page off the list, are left alone, as is everything after a No.
TEST_F(PreferenceCommands, CarbonChangeRepaintsOnlyTheOpenPagesOfItsList) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintCounter;
    wc.lpszClassName = "KeldorPaintCounter";
    RegisterClassA(&wc);
    auto make = [] {
        return CreateWindowExA(0, "KeldorPaintCounter", "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    };
    HWND open = make(), closed = make(), offList = make();
    // The windows are created visible, so their first paints are drained here, before counting
    // starts.
    TestingPumpUntilIdle();
    OpenPageRegistry[PageRole::PhChemistry] = {1, open};
    // The handle is live but the open flag is 0, so a repaint that looked only at the handle would
    // be caught.
    OpenPageRegistry[PageRole::TempChemistry] = {0, closed};
    OpenPageRegistry[PageRole::PhIndicators] = {1, offList};
    struct Case {
        std::int16_t mode;
        int answer;
        int paints;
    };
    // A No, then a Yes in each direction: 0 goes to 3 and 3 goes to 2, and both changes must
    // repaint.
    for (const Case& c : {Case{1, IDNO, 0}, Case{0, IDYES, 1}, Case{3, IDYES, 1}}) {
        SCOPED_TRACE(c.mode);
        TestingResetDialogDriver();
        Paints.clear();
        UnitSettings.carbonConservationMode = c.mode;
        TestingAnswerMessageBoxes({c.answer, IDOK});
        SendMessageA(window_, WM_COMMAND, kCmdCarbonateCalcs, 0);
        TestingPumpUntilIdle();
        // Only whether the page was painted is compared, since Windows may join several
        // invalidations into one WM_PAINT.
        EXPECT_EQ(Paints[open] > 0 ? 1 : 0, c.paints);
        EXPECT_EQ(Paints[closed], 0);
        EXPECT_EQ(Paints[offList], 0);
    }
    // The entries point at the test's own windows, so they are emptied before the fixture's
    // teardown and later tests can meet them.
    for (int role : {PageRole::PhChemistry, PageRole::TempChemistry, PageRole::PhIndicators})
        OpenPageRegistry[role] = {0, nullptr};
    ComputedFlags = ComputedFlagsRecord{};
}

TEST_F(PreferenceCommands, AFailedWriteIsReportedAndTheChoiceHoldsForTheRun) {
    // A directory where the file belongs: it can be neither opened nor created.
    std::filesystem::create_directory(std::string(DataDirectory) + "/UNIT.CNF");
    UnitSettings.graph3DStyle = 0;
    // The third answer is for the error box that follows the outcome box.
    TestingAnswerMessageBoxes({IDYES, IDOK, IDOK});
    SendMessageA(window_, WM_COMMAND, kCmd3DGraphTypes, 0);
    EXPECT_EQ(UnitSettings.graph3DStyle, 2);
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Texts()[2], "Error: Cannot open units file to update - call tech support");
    // Takes the empty directory away again, so that the name is free for a real file.
    std::filesystem::remove(std::string(DataDirectory) + "/UNIT.CNF");
}

} // namespace
