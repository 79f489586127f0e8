// The one-page summary through the main window: 4305 and 4306 open it at its size and title,
// its profile switch, print, metafile copy, close all and the cascade of Alt+Home.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/one_page_window.h"
#include "pages/result_page.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/one_page_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "workspace/workspace_commands.h"

#include <cstring>
#include <filesystem>
#include <string>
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
        SendMessageA(main, WM_COMMAND, 4305, 0);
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
    SendMessageA(main, WM_COMMAND, 4306, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingFindWindows("DisplayOTWaterOnePage").size(), 1u);
}

TEST_F(OnePageWindowTest, WithoutASourceWaterOnlySaysSo) {
    HWND main = Start();
    SourceEntered = 0;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(main, WM_COMMAND, 4305, 0);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "You must input a make-up water analysis before performing calculations!");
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
    bool found = false;
    for (const TestingPrintedText& t : pages[0])
        found = found || t.text == "SCALE AND CORROSION POTENTIAL";
    EXPECT_TRUE(found);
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
    SendMessageA(main, WM_COMMAND, 4305, 0);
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

} // namespace
