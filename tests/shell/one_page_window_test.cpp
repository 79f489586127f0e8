// The one-page summary through the main window: 4305 and 4306 open it at its size and title,
// its profile switch, print, metafile copy, close all and the cascade of Alt+Home; an open summary
// follows a new evaluation temperature stored by Select Parameters or a graph's Change Range.
#include "main_window_fixture.h"
#include "one_page_rows.h"
#include "water_at_59f.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/one_page_window.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/one_page_layout.h"
#include "printing/one_page_report.h"
#include "resources/command_ids.h"
#include "resources/dialog_change_range.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_what_if.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/data_directory.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "state/one_page_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "support/direct_grid_cell.h"
#include "textreports/report_copy_save.h"
#include "ui/cell_text.h"
#include "workspace/workspace_commands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

void EnterSourceWater(HWND window) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 25.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}

std::string Title(HWND window) {
    char text[128] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class OnePageWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }
    HWND OpenPh(HWND main) {
        EnterSourceWater(main);
        DisplayConfig.OnePageGraphKinds[0] = -1;
        SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
        TestingPumpUntilIdle();
        return TestingFindWindow("DisplayOTWaterOnePage");
    }
};

TEST_F(OnePageWindowTest, VersusPhOpensThePageAtItsSizeWithDefaultGraphs) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, OnePageWindow);
    EXPECT_EQ(ProfileKind, 2);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(Title(page).rfind("SYSTEM CHEMISTRY AT ", 0), 0u) << Title(page);
    RECT r{};
    GetWindowRect(page, &r);
    const SIZE want = OnePageWindowSizeFor(main);
    EXPECT_EQ(r.right - r.left, want.cx);
    EXPECT_EQ(r.bottom - r.top, want.cy);
    const std::int16_t defaults[6] = {49, 50, 0, 10, -1, -1};
    EXPECT_TRUE(std::equal(defaults, defaults + 6, DisplayConfig.OnePageGraphKinds));
    EXPECT_TRUE(TestingWindowShows(page, "SCALE AND CORROSION POTENTIAL"));
    EXPECT_TRUE(TestingWindowShows(page, "Sample pH"));

    // " Profile T" switches to the temperature profile and retitles the page.
    SendMessageA(page, WM_COMMAND, 251, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ProfileKind, 1);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    EXPECT_EQ(Title(page).rfind("SYSTEM CHEMISTRY AT pH ", 0), 0u) << Title(page);
    EXPECT_TRUE(TestingWindowShows(page, "Temp."));

    // 4306 recreates the page for the temperature profile.
    SendMessageA(main, WM_COMMAND, kCmdOnePageTemperature, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingFindWindows("DisplayOTWaterOnePage").size(), 1u);
}

// OnePageRebuild stands at 1 while 4305 computes its profile and is lowered whichever way the
// command ends.
TEST_F(OnePageWindowTest, RebuildFlagStandsWhileTheCommandRuns) {
    HWND main = Start();
    SourceEntered = 0;
    // Without a source water the summary says so (the profile computes no water nobody entered).
    int during = -1;
    TestingAnswerNextMessageBoxWith([&](const TestingMessageBox&) {
        during = OnePageRebuild;
        return IDOK;
    });
    SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
    EXPECT_EQ(during, 1);
    EXPECT_EQ(OnePageRebuild, 0);

    ASSERT_NE(OpenPh(main), nullptr);
    EXPECT_EQ(OnePageRebuild, 0);
    // Recreated over the open window.
    SendMessageA(main, WM_COMMAND, kCmdOnePageTemperature, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(OnePageRebuild, 0);
    EXPECT_EQ(TestingFindWindows("DisplayOTWaterOnePage").size(), 1u);
}

TEST_F(OnePageWindowTest, WithoutASourceWaterOnlySaysSo) {
    HWND main = Start();
    SourceEntered = 0;
    // The summary says so and opens nothing; no profile is computed of a water nobody entered.
    const std::size_t before = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
    const auto& shown = TestingMessageBoxesShown();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().caption, "WARNING");
    EXPECT_EQ(shown.back().text,
              "You must input a make-up water analysis before performing calculations!");
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(TestingFindWindow("DisplayOTWaterOnePage"), nullptr);
}

TEST_F(OnePageWindowTest, PrintCopyAndCloseAll) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("keldor-one-page-" + std::to_string(getpid()) + ".pdf"))
                                .string();
    TestingDirectPrintingTo(pdf);
    TestingAnswerPrintDialog(true, true);
    SendMessageA(page, WM_COMMAND, 220, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(RenderTarget, 0);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    bool found = false, graph = false;
    for (const TestingPrintedText& t : pages[0]) {
        found = found || t.text == "SCALE AND CORROSION POTENTIAL";
        graph = graph || t.text == "Maximum Lead Solubility";
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(graph); // the report graph is on the printed page
    std::filesystem::remove(pdf);

    // COPY LANNDSCAPE leaves a picture on the clipboard.
    if (OpenClipboard(main)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SendMessageA(page, WM_COMMAND, 430, 0);
    TestingPumpUntilIdle();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    // Close all closes the source pages and the summary; the pH pages stay.
    SendMessageA(main, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(OpenPageRegistry[PageRole::PhChemistry].open, 1);
    SendMessageA(page, WM_COMMAND, 420, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingFindWindow("DisplayOTWaterOnePage"), nullptr);
    EXPECT_EQ(OpenPageRegistry[PageRole::SourceChemistry].open, 0);
    EXPECT_EQ(OpenPageRegistry[PageRole::PhChemistry].open, 1);
    EXPECT_EQ(OpenPageRegistry[PageRole::PhIndicators].open, 1);
}

TEST_F(OnePageWindowTest, AltHomeCascadesTheOpenPages) {
    HWND main = Start();
    EnterSourceWater(main);
    SendMessageA(main, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    for (int role : {PageRole::SourceChemistry, PageRole::SourceIndicators}) {
        DestroyWindow(OpenPageRegistry[role].window);
        OpenPageRegistry[role] = {0, nullptr};
    }
    SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
    TestingPumpUntilIdle();
    HWND page = TestingFindWindow("DisplayOTWaterOnePage");
    ASSERT_NE(page, nullptr);
    RECT before{};
    GetWindowRect(page, &before);
    SendMessageA(page, WM_SYSKEYDOWN, VK_HOME, 0);
    TestingPumpUntilIdle();
    HDC dc = GetDC(main);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    ReleaseDC(main, dc);
    const int c = tm.tmAveCharWidth, l = tm.tmHeight + tm.tmInternalLeading;
    RECT r{};
    GetWindowRect(OpenPageRegistry[PageRole::PhChemistry].window, &r);
    EXPECT_EQ(r.left, 5 * c);
    EXPECT_EQ(r.top, 5 * l);
    GetWindowRect(OpenPageRegistry[PageRole::PhIndicators].window, &r);
    EXPECT_EQ(r.left, 10 * c);
    EXPECT_EQ(r.top, 7 * l);
    RECT after{};
    GetWindowRect(page, &after);
    EXPECT_EQ(after.left, before.left); // the summary itself stays
}

// "GRAPH 3" puts the chosen kind into entry 0 of the report's graphs; the main window creates
// the page anew, and the 2D graph window's own choice is left as it was.
TEST_F(OnePageWindowTest, Graph3StoresEntryZeroAndTheWindowComesBack) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    const std::int16_t slots[4] = {1, 2, -1, -1};
    std::copy(slots, slots + 4, GraphSlots);
    const GraphChoiceRecord choice = GraphChoice;
    // Line 18 of the list is the Langelier index (kind 10).
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 18);
        TestingClickButton(d, IDOK);
    });
    SendMessageA(page, WM_COMMAND, PageCommand::CmdGraph3, 0);
    TestingPumpUntilIdle();
    const std::int16_t kinds[6] = {10, 50, 0, 10, -1, -1};
    EXPECT_TRUE(std::equal(kinds, kinds + 6, DisplayConfig.OnePageGraphKinds));
    EXPECT_TRUE(std::equal(slots, slots + 4, GraphSlots));
    EXPECT_EQ(GraphChoice.Kinds[0], choice.Kinds[0]);
    const std::vector<HWND> pages = TestingFindWindows("DisplayOTWaterOnePage");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], OnePageWindow);
    EXPECT_EQ(ProfileKind, 2);
    // The recreated page draws the new graph in the bottom-left cell.
    EXPECT_TRUE(TestingWindowShows(pages[0], "Langelier Saturation Index"));
    EXPECT_TRUE(TestingWindowShows(pages[0], "Maximum Copper Solubility"));
    EXPECT_FALSE(TestingWindowShows(pages[0], "Maximum Lead Solubility"));
}

// The page's key moves: its home pair is where the main window created it, End is 40 lines of
// the report's font below it, and Up and Down wrap around the main window and move at once.
TEST_F(OnePageWindowTest, KeysMoveByTheReportFontAroundTheHomePair) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    RECT created{};
    GetWindowRect(page, &created);
    HDC dc = GetDC(page);
    HGDIOBJ old = SelectObject(dc, OnePageScreenFonts.body);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(page, dc);
    const int h = tm.tmHeight + tm.tmExternalLeading;
    ASSERT_GT(h, 0);
    RECT mainRect{};
    GetWindowRect(main, &mainRect);
    const auto top = [&] {
        RECT r{};
        GetWindowRect(page, &r);
        return r.top;
    };
    TestingKey(page, VK_END);
    EXPECT_EQ(top(), created.top + 40 * h);
    TestingKey(page, VK_HOME);
    EXPECT_EQ(top(), created.top);
    RECT r{};
    GetWindowRect(page, &r);
    EXPECT_EQ(r.left, created.left);
    TestingKey(page, VK_DOWN);
    EXPECT_EQ(top(), created.top + h);
    TestingKey(page, VK_UP);
    TestingKey(page, VK_UP);
    EXPECT_EQ(top(), created.top - h);
    // Down past the main window's bottom less a line: to 40 lines above its top, moved.
    SetWindowPos(page, HWND_TOP, created.left, mainRect.bottom - h, 0, 0, SWP_NOSIZE);
    TestingKey(page, VK_HOME);
    for (int y = created.top; y <= mainRect.bottom - h; y += h)
        TestingKey(page, VK_DOWN);
    EXPECT_EQ(top(), mainRect.top - 40 * h);
}

// " Profile pH" from the temperature profile retitles the page for the temperature it is at and
// makes the next focus compute the pH profile once.
TEST_F(OnePageWindowTest, ProfilePhRetitlesAndRecomputesAtTheNextFocus) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    UnitSettings.choices[UnitField::Temperature] = 0;
    SendMessageA(page, WM_COMMAND, 251, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(ProfileKind, 1);
    const float langelier = PhProfile.results[3][10];
    SendMessageA(page, WM_COMMAND, 253, 0);
    EXPECT_EQ(ProfileKind, 2);
    EXPECT_EQ(SavedProfileKind, 1);
    EXPECT_EQ(Title(page), OnePageTitle(2, DisplayConfig.OnePageSource == 0));
    EXPECT_EQ(Title(page).substr(Title(page).size() - 2), " F");
    // The next focus brings the pH profile up to date (the driver computes a stale profile) ...
    PhProfile.results[3][10] = 999.0f;
    ComputedFlags.phProfile = 0;
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_FLOAT_EQ(PhProfile.results[3][10], langelier);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_EQ(SavedProfileKind, 2);
    // ... once: the focus after it asks nothing.
    PhProfile.results[3][10] = 999.0f;
    ComputedFlags.phProfile = 0;
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_FLOAT_EQ(PhProfile.results[3][10], 999.0f);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    ComputedFlags.phProfile = 1;
    // " Profile pH" on the pH profile does nothing.
    SendMessageA(page, WM_COMMAND, 253, 0);
    EXPECT_EQ(SavedProfileKind, 2);
}

// COPY LANNDSCAPE: the picture on the clipboard has the window's size and shows what the page
// shows, graphs included, pixel for pixel.
TEST_F(OnePageWindowTest, CopiedPictureMatchesThePage) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    SendMessageA(page, WM_COMMAND, 430, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(TestingClipboardHasImage());
    RECT window{}, client{};
    GetWindowRect(page, &window);
    GetClientRect(page, &client);
    const int w = window.right - window.left, h = window.bottom - window.top;
    EXPECT_NE(TestingClipboardImagePixel(w - 1, h - 1), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(w, h - 1), 0xFFFFFFFFu);
    int compared = 0, same = 0, inked = 0;
    for (int y = 0; y < client.bottom; y += 3) {
        for (int x = 0; x < client.right; x += 3) {
            const COLORREF onPage = TestingWindowPixel(page, x, y);
            const COLORREF copied = TestingClipboardImagePixel(x, y);
            ++compared;
            same += onPage == copied ? 1 : 0;
            // The graphs' red bars and blue bars are there in both.
            if (onPage == RGB(191, 0, 0) || onPage == RGB(0, 0, 165))
                inked += copied == onPage ? 1 : 0;
        }
    }
    EXPECT_GT(same, compared * 99 / 100) << same << " of " << compared;
    EXPECT_GT(inked, 100);
}

// The portrait copy (447) puts the picture in a frame with the window's sides exchanged.
TEST_F(OnePageWindowTest, PortraitCopyExchangesTheFramesSides) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    RECT window{};
    GetWindowRect(page, &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    ASSERT_GT(w, h + 2); // a landscape window
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyPortrait, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(TestingClipboardHasImage());
    EXPECT_NE(TestingClipboardImagePixel(h - 2, w - 2), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(h + 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(0, w + 1), 0xFFFFFFFFu);
}

// Change Range (460): the shown profile is computed anew when the dialog made it stale, and
// only then; either way the page paints again.
TEST_F(OnePageWindowTest, ChangeRangeRecomputesTheShownProfileOnlyWhenTheDialogMadeItStale) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(ProfileKind, 2);
    void (*const installed)(HWND, int) = ProfileRangeDialog;
    static int opened = 0;
    opened = 0;
    // A dialog that changes nothing: the profile stays as it is.
    ProfileRangeDialog = [](HWND, int) { ++opened; };
    PhProfile.results[3][10] = 999.0f;
    SendMessageA(page, WM_COMMAND, PageCommand::CmdChangeRange, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PhProfile.results[3][10], 999.0f);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    // A dialog that stores a new pH range and clears the profile's flag.
    ProfileRangeDialog = [](HWND, int) {
        ++opened;
        ProfileRanges.Ph.Low = 6.0f;
        ProfileRanges.Ph.High = 9.0f;
        ComputedFlags.phProfile = 0;
    };
    SendMessageA(page, WM_COMMAND, PageCommand::CmdChangeRange, 0);
    TestingPumpUntilIdle();
    ProfileRangeDialog = installed;
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_NE(PhProfile.results[3][10], 999.0f);
    EXPECT_FLOAT_EQ(PhProfile.waters[0][IonSlot::Ph], 6.0f);
    EXPECT_FLOAT_EQ(PhProfile.waters[6][IonSlot::Ph], 9.0f);
    EXPECT_TRUE(TestingWindowShows(page, "SCALE AND CORROSION POTENTIAL"));
}

// COPY LANNDSCAPE while another program holds the clipboard: the user is told, and the
// clipboard keeps what it held.
TEST_F(OnePageWindowTest, CopyLandscapeIntoAHeldClipboardSaysSoAndLeavesItAlone) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_TRUE(OpenClipboard(nullptr));
    TestingAnswerMessageBoxes({IDOK});
    const std::size_t shown = TestingMessageBoxesShown().size();
    SendMessageA(page, WM_COMMAND, 430, 0);
    CloseClipboard();
    ASSERT_EQ(TestingMessageBoxesShown().size(), shown + 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().text, kClipboardBusyText);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "before");
}

void EnterWaterOne(HWND window) {
    StoredWater& water = StoredWaters[WaterSlot::WaterOne];
    float* v = water.analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.2f;
    v[IonSlot::TotalAlkalinity] = 120.0f;
    v[IonSlot::MAlkalinity] = 120.0f;
    v[IonSlot::Calcium] = 60.0f;
    v[IonSlot::Chloride] = 80.0f;
    v[IonSlot::Sodium] = 50.0f;
    v[IonSlot::Temperature] = 20.0f;
    RecalcWaterAfterOpen(window, WaterSlot::WaterOne);
}

// The text commands of the page: COPY ALL and the rich-text copies take the blend's reports,
// with the page's own message when the clipboard is held elsewhere; the saves start at their
// own file names.
TEST_F(OnePageWindowTest, TextCommandsCopyAndSaveTheBlendReports) {
    HWND main = Start();
    HWND page = OpenPh(main);
    ASSERT_NE(page, nullptr);
    EnterWaterOne(main);
    ASSERT_EQ(StoredWaters[WaterSlot::WaterOne].entered, 1);

    SendMessageA(page, WM_COMMAND, 438, 0);
    TestingRepublishClipboardAsOtherProgram();
    const std::string text = TestingClipboardMimeData("text/plain");
    EXPECT_NE(text.find("Calcium"), std::string::npos) << text.substr(0, 400);

    struct Busy {
        int command;
        const char* message;
    };
    for (const Busy& b :
         {Busy{438, "Windows clipboard not available. Contact Tech Support ref. pt op 102."},
          Busy{444, "Windows clipboard not available. Contact Tech Support ref. pt op 104."}}) {
        SCOPED_TRACE(b.command);
        TestingSetClipboardFromOtherProgram("text/plain", "before");
        ASSERT_TRUE(OpenClipboard(nullptr));
        TestingAnswerMessageBoxes({IDOK});
        const std::size_t shown = TestingMessageBoxesShown().size();
        SendMessageA(page, WM_COMMAND, b.command, 0);
        CloseClipboard();
        ASSERT_EQ(TestingMessageBoxesShown().size(), shown + 1);
        EXPECT_EQ(TestingMessageBoxesShown().back().text, b.message);
        TestingRepublishClipboardAsOtherProgram();
        EXPECT_EQ(TestingClipboardMimeData("text/plain"), "before");
    }

    // 443 asks for report type 7, which the builder refuses: the clipboard keeps what it held.
    TestingSetClipboardFromOtherProgram("text/plain", "kept");
    const std::size_t boxes = TestingMessageBoxesShown().size();
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyRtf, 0);
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "kept");
    EXPECT_EQ(TestingClipboardMimeData("text/rtf"), "");
    EXPECT_EQ(TestingMessageBoxesShown().size(), boxes);

    const std::string file = (std::filesystem::path(DataDirectory) / "all.rtf").string();
    TestingAnswerFileDialog(file);
    SendMessageA(page, WM_COMMAND, 446, 0);
    TestingCancelFileDialog();
    SendMessageA(page, WM_COMMAND, 445, 0);
    const auto& dialogs = TestingFileDialogsShown();
    ASSERT_GE(dialogs.size(), 2u);
    // 446 starts at "*.rtf" in the current directory, 445 at "*.RTF" in the data directory.
    EXPECT_EQ(dialogs[dialogs.size() - 2].defaultExtension, "rtf");
    EXPECT_TRUE(std::filesystem::equivalent(dialogs[dialogs.size() - 2].initialDirectory, "."));
    EXPECT_TRUE(std::filesystem::equivalent(dialogs.back().initialDirectory, DataDirectory))
        << dialogs.back().initialDirectory;
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(saved.find("Calcium"), std::string::npos);
}

using one_page::DrawnRow;
using one_page::Trimmed;

// The same row from a direct computation of the point: the axis cell and the results of the
// table's columns, formatted as the page formats them, as many as the page drew.
std::vector<std::string> ComputedRow(const std::string& axis, const DirectGridCell& point,
                                     std::size_t drawn) {
    std::vector<std::string> words{axis};
    for (int k = 0; k < 7; ++k)
        for (int s : OnePageColumns.series[k])
            if (s >= 0 && s < ResultSlot::Count)
                words.push_back(Trimmed(Value7(point.results[s] * (s == 49 ? 1000.0f : 1.0f))));
    words.resize(std::min(words.size(), drawn));
    return words;
}

// The title and the lines as drawn.
std::string PageText(HWND page) {
    std::string text = Title(page);
    for (const std::string& line : TestingWindowLines(page))
        text += "\n" + line;
    return text;
}

// The labels of the graphs drawn beside their pH axes.
int DrawnLabels(HWND page, const std::string& label) {
    int count = 0;
    for (const std::string& text : TestingWindowTurnedTexts(page))
        count += text == label ? 1 : 0;
    return count;
}

// An open one-page summary of the pH profile follows a new evaluation temperature (59 to 86 F),
// whichever dialog stores it: Select Parameters (with the pH profile's pages open, which compute
// the profile first, and without them; and its Cancel after an OK that stored the values and
// kept the dialog open at a feed question) and the Change Range of the 2D graph of the pH profile.
// Its title, the labels of its graphs and its table show the profile at 86 F: the row at pH 7.2
// equals that point computed directly at 86 F, as a summary opened afresh shows it.
TEST_F(OnePageWindowTest, AnOpenSummaryFollowsANewEvaluationTemperature) {
    enum class Dialog { SelectParameters, SelectParametersKeptOpen, GraphChangeRange };
    struct Case {
        const char* name;
        Dialog dialog;
        bool phPages;
    };
    const Case cases[] = {
        {"Select Parameters, pH profile pages open", Dialog::SelectParameters, true},
        {"Select Parameters, the summary alone", Dialog::SelectParameters, false},
        {"Select Parameters' Cancel after its OK stored the values",
         Dialog::SelectParametersKeptOpen, false},
        {"Change Range of the pH graph", Dialog::GraphChangeRange, false},
    };
    HWND main = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWaterAt59F(main);
        ComputedFlags.phProfile = 0;
        if (c.phPages)
            SendMessageA(main, WM_COMMAND, kCmdVaryPh, 0);
        DisplayConfig.OnePageGraphKinds[0] = -1; // calcite, Langelier, lead, copper: two pH axes
        SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
        TestingPumpUntilIdle();
        HWND page = TestingFindWindow("DisplayOTWaterOnePage");
        ASSERT_NE(page, nullptr);
        HWND graph = nullptr;
        if (c.dialog == Dialog::GraphChangeRange) {
            SetGraphStartValues();
            SendMessageA(main, WM_COMMAND, kCmdGraphPh, 0);
            TestingPumpUntilIdle();
            graph = TestingFindWindow("gx2DGraphWindow");
            ASSERT_NE(graph, nullptr);
        }
        float points[7];
        ProfilePoints7(6.6f, 8.4f, points);
        ASSERT_EQ(Value7(points[2]), "   7.20");
        ASSERT_EQ(Title(page), "SYSTEM CHEMISTRY AT  59.0 F");
        ASSERT_EQ(DrawnLabels(page, "at    59.0 \xB0"
                                    "F"),
                  2);
        const std::vector<std::string> at59 = DrawnRow(page, "7.20");
        // The point, the calcite pair, the Langelier and Larson-Skold indices and the CCPP at
        // least.
        ASSERT_GE(at59.size(), 6u);
        ASSERT_EQ(at59,
                  ComputedRow("7.20", ComputeProfilePointDirectly(points[2], 59.0f), at59.size()));

        if (c.dialog == Dialog::SelectParameters) {
            TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
                TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
                TestingClickButton(dialog, IDOK);
            });
            SendMessageA(main, WM_COMMAND, kCmdWhatIfParameters, 0);
        } else if (c.dialog == Dialog::SelectParametersKeptOpen) {
            // OK with carbon dioxide to pH 6.5 stores the values and asks; Yes keeps the dialog
            // open, and Cancel leaves the stored values in effect. The profile then asks about
            // its point below pH 6.8 dosed by carbon dioxide, and goes on.
            TestingAnswerMessageBoxes({IDYES, IDNO});
            TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
                TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
                TestingClickButton(dialog, WhatIfId::AcidCarbonDioxide);
                TestingTypeText(dialog, WhatIfId::PhTarget, "6.5");
                TestingClickButton(dialog, IDOK);
                TestingClickButton(dialog, IDCANCEL);
            });
            const std::size_t before = TestingMessageBoxesShown().size();
            SendMessageA(main, WM_COMMAND, kCmdWhatIfParameters, 0);
            ASSERT_EQ(UnitSettings.acidChoice, AcidKind::CarbonDioxide);
            EXPECT_EQ(TestingMessageBoxesShown().size(), before + 2);
            EXPECT_EQ(TestingMessageBoxesShown().back().text, kCo2Warning);
        } else {
            TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND dialog) {
                TestingTypeText(dialog, RangeId::EvaluationTemperature, "86");
                TestingClickButton(dialog, IDOK);
            });
            SendMessageA(graph, WM_COMMAND, PageCommand::CmdChangeRange, 0);
        }
        TestingPumpUntilIdle();
        ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 86.0f);

        // Read as drawn, without asking the summary to paint.
        EXPECT_EQ(Title(page), "SYSTEM CHEMISTRY AT  86.0 F");
        EXPECT_EQ(DrawnLabels(page, "at    86.0 \xB0"
                                    "F"),
                  2);
        EXPECT_EQ(DrawnLabels(page, "at    59.0 \xB0"
                                    "F"),
                  0);
        const std::vector<std::string> at86 = DrawnRow(page, "7.20");
        EXPECT_EQ(at86,
                  ComputedRow("7.20", ComputeProfilePointDirectly(points[2], 86.0f), at59.size()));
        EXPECT_NE(at86, at59);
        // A summary opened afresh draws the same page.
        const std::string shown = PageText(page);
        if (graph != nullptr)
            SendMessageA(graph, WM_COMMAND, 227, 0);
        SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
        TestingPumpUntilIdle();
        HWND afresh = TestingFindWindow("DisplayOTWaterOnePage");
        ASSERT_NE(afresh, nullptr);
        EXPECT_EQ(PageText(afresh), shown);
        main = Restart();
    }
}

// Under "Use Source Chemistry Input pH and Temperature" a switch of profile titles the summary by
// the base water of the profiles, the water last typed in: after another water the summary closed
// and opened again names the new water's pH and temperature, never the first water's, nor the
// last profile point's (the temperature profile ends at 130 F, at the evaluation pH 7.8). Opened,
// it names the evaluation value, as under the other option, which names it at every switch too.
TEST_F(OnePageWindowTest, AReopenedSummaryAfterAnotherWaterNamesTheNewWater) {
    struct Case {
        const char* name;
        std::int32_t option;
        // The titles after a switch to the temperature profile and back, for each water.
        const char* first[2];
        const char* second[2];
    };
    const Case cases[] = {
        {"source chemistry input",
         0,
         {"SYSTEM CHEMISTRY AT pH   7.9", "SYSTEM CHEMISTRY AT  77.0 F"},
         {"SYSTEM CHEMISTRY AT pH   7.2", "SYSTEM CHEMISTRY AT  95.0 F"}},
        {"evaluation values",
         1,
         {"SYSTEM CHEMISTRY AT pH   7.8", "SYSTEM CHEMISTRY AT 110.0 F"},
         {"SYSTEM CHEMISTRY AT pH   7.8", "SYSTEM CHEMISTRY AT 110.0 F"}},
    };
    HWND main = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayConfig.OnePageSource = c.option;
        UnitSettings.choices[UnitField::Temperature] = 0;
        ProfileRanges.Ph = {7.0f, 8.6f, 7.8f};
        ProfileRanges.Temperature = {70.0f, 130.0f, 110.0f};
        for (int water = 0; water < 2; ++water) {
            SCOPED_TRACE(water == 0 ? "first water" : "second water");
            float* v = StoredWaters[WaterSlot::Source].analysis.values;
            std::memset(v, 0, sizeof(float) * IonSlot::Count);
            v[IonSlot::Ph] = water == 0 ? 7.9f : 7.2f;
            v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = water == 0 ? 150.0f : 80.0f;
            v[IonSlot::Calcium] = water == 0 ? 80.0f : 40.0f;
            v[IonSlot::Chloride] = 100.0f;
            v[IonSlot::Sodium] = 60.0f;
            v[IonSlot::Temperature] = water == 0 ? 77.0f : 95.0f;
            PhPredictionMethod = 3;
            PhControlMode = 0;
            RecalcWaterAfterOpen(main, WaterSlot::Source);
            SendMessageA(main, WM_COMMAND, kCmdOnePagePh, 0);
            TestingPumpUntilIdle();
            HWND page = TestingFindWindow("DisplayOTWaterOnePage");
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(Title(page), "SYSTEM CHEMISTRY AT 110.0 F") << "opened";
            const char* const* titles = water == 0 ? c.first : c.second;
            SendMessageA(page, WM_COMMAND, 251, 0);
            TestingPumpUntilIdle();
            EXPECT_EQ(Title(page), titles[0]) << "temperature profile";
            SendMessageA(page, WM_COMMAND, 253, 0);
            TestingPumpUntilIdle();
            EXPECT_EQ(Title(page), titles[1]) << "pH profile";
            // A paint keeps the title it names.
            InvalidateRect(page, nullptr, FALSE);
            TestingPumpUntilIdle();
            EXPECT_EQ(Title(page), titles[1]) << "painted";
            SendMessageA(page, WM_COMMAND, 227, 0);
            TestingPumpUntilIdle();
            ASSERT_EQ(TestingFindWindow("DisplayOTWaterOnePage"), nullptr);
        }
        main = Restart();
    }
}

} // namespace
