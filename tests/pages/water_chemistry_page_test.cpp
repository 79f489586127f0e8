// Tests of the result page skeleton and the water chemistry page through the window driver: the
// source water of the text report fixture (computed by the engine) on a page opened as the main
// window opens it.
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/testing.h"
#include "products/product_selection.h"
#include "resources/register_resources.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"
#include "textreports/report_fixture.h"
#include "ui/formatters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ResultPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        PageHome[PageHomeId::Chemistry] = {100, 50};
    }
    void TearDown() override { page_test::CloseEverything(font_); }

    HWND OpenSource() {
        ReportWater = 0;
        HWND page = OpenWaterChemistryPage();
        TestingPumpUntilIdle();
        return page;
    }

    static std::string Value7(float v) {
        char text[kFormatBufferSize];
        FormatValue7(text, v);
        return text;
    }

    HFONT font_ = nullptr;
};

TEST_F(ResultPageTest, SourcePageShowsIdentificationValuesAndTdsInTheirCells) {
    UnitSettings.choices[UnitField::DateOrder] = 0;
    HWND page = OpenSource();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(OpenPageRegistry[PageRole::SourceChemistry].window, page);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(page_test::Cell(lines, 1, 4, 10), "Sample ID:");
    EXPECT_EQ(page_test::Cell(lines, 1, 14, 5), "   17");
    EXPECT_EQ(page_test::Cell(lines, 1, 35, 10), "02-04-2000"); // month, day, year
    EXPECT_EQ(page_test::Cell(lines, 1, 57, 10), "02-01-2000");
    EXPECT_EQ(page_test::Cell(lines, 1, 71, 4), "0930");
    EXPECT_EQ(page_test::Cell(lines, 4, 2, 7), "CATIONS");
    EXPECT_EQ(page_test::Cell(lines, 4, 42, 6), "ANIONS");
    // No dosage product: the source page shows the source water's stored values and results.
    const StoredWater& source = StoredWaters[WaterSlot::Source];
    EXPECT_EQ(page_test::Cell(lines, 5, 4, 14), "Calcium(as Ca)");
    EXPECT_EQ(page_test::Cell(lines, 5, 28, 7), Value7(source.analysis.values[IonSlot::Calcium]));
    EXPECT_EQ(page_test::Cell(lines, 7, 28, 7), Value7(source.analysis.values[IonSlot::Sodium]));
    EXPECT_EQ(page_test::Cell(lines, 5, 44, 15), "Chloride(as Cl)");
    EXPECT_EQ(page_test::Cell(lines, 5, 68, 7), Value7(source.analysis.values[IonSlot::Chloride]));
    EXPECT_EQ(page_test::Cell(lines, 17, 2, 10), "PARAMETERS");
    EXPECT_EQ(page_test::Cell(lines, 18, 28, 7), Value7(source.analysis.values[IonSlot::Ph]));
    EXPECT_EQ(page_test::Cell(lines, 19, 28, 7), Value7(35.0f));
    EXPECT_EQ(page_test::Cell(lines, 20, 4, 17), "Calculated T.D.S.");
    EXPECT_EQ(page_test::Cell(lines, 20, 28, 7),
              Value7(source.results[ResultSlot::TotalDissolvedSolids]));
    EXPECT_EQ(page_test::Cell(lines, 17, 42, 8), "COMMENTS");
    EXPECT_EQ(page_test::Cell(lines, 18, 44, 13), "Weekly sample");
    // The source page never shows pH-control rows.
    EXPECT_EQ(page_test::Cell(lines, 21, 4, 4), "");
}

TEST_F(ResultPageTest, LabelsFollowTheUnitChoices) {
    struct Case {
        int field, choice;
        const char* basis;
    } cases[] = {
        {2, 2, "(as NaCl)"},
        {9, 2, "(as NaCl)"},
        {16, 2, "(Fr Deg)"},
        {16, 3, "(Ger Deg)"},
        {26, 3,
         "(\xB0"
         "Fr)"},
        {26, 5, " (epm)"},
        {18, 1, "(^oC)"},
        {16, 7, ""},
        {0, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(IonBasisText(c.field, c.choice), c.basis) << c.field << " " << c.choice;

    UnitSettings.choices[UnitField::DateOrder] = 2;
    UnitSettings.choices[2] = 2;
    UnitSettings.alkalinityForm = 3;
    WorkingAnalysis.sampleTime = 5;
    HWND page = OpenSource();
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(page_test::Cell(lines, 1, 35, 10), "2000-02-04");
    EXPECT_EQ(page_test::Cell(lines, 1, 71, 4), "0005");
    EXPECT_EQ(page_test::Cell(lines, 7, 4, 15), "Sodium(as NaCl)");
    EXPECT_EQ(page_test::Cell(lines, 7, 44, 11), "Bicarbonate");
    EXPECT_EQ(page_test::Cell(lines, 8, 44, 9), "Carbonate");
}

// Every label of the page fits the 24 cells before its value column, on the cation and on the
// anion side, under every unit choice.
TEST_F(ResultPageTest, LabelsFitTheirColumnsUnderEveryUnitChoice) {
    page_test::ExpectLabelsFitUnderEveryUnitChoice(OpenSource(), {{4, 28}, {44, 68}});
}

TEST_F(ResultPageTest, WaterOnePageShowsBothPhControlRowsWithZeroFeed) {
    StoredWaters[WaterSlot::WaterOne].analysis = WorkingAnalysis;
    StoredWaters[WaterSlot::WaterOne].results = CurrentResults;
    PhControlMode = 3;
    UnitSettings.acidChoice = 0;
    UnitSettings.alkaliChoice = 9;
    ReportWater = 4;
    HWND page = OpenWaterChemistryPage();
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(page_test::Cell(lines, 21, 4, 17), "98% Sulfuric Acid");
    EXPECT_EQ(page_test::Cell(lines, 21, 28, 7), Value7(0.0f));
    EXPECT_EQ(page_test::Cell(lines, 22, 4, 13), "None Selected");
}

// A target page shows the acid and alkali fed to reach its own target, on the lines after the
// T.D.S. line in the order acid, alkali; the alkali moves up when only alkali is fed.
TEST_F(ResultPageTest, TargetPagesShowTheirOwnAcidAndAlkaliFeeds) {
    TargetFeeds.acid[0] = 1.5f;
    TargetFeeds.acid[1] = 2.5f;
    TargetFeeds.acid[2] = 3.5f;
    TargetFeeds.alkali[0] = 0.25f;
    TargetFeeds.alkali[1] = 0.5f;
    TargetFeeds.alkali[2] = 0.75f;
    UnitSettings.acidChoice = 1;
    UnitSettings.alkaliChoice = 3;
    struct Case {
        int kind;
        std::int16_t mode;
        int acidLine; // 0: no acid row
        float acid;
        int alkaliLine; // 0: no alkali row
        float alkali;
    } cases[] = {
        {1, 3, 21, 1.5f, 22, 0.25f}, {2, 3, 21, 2.5f, 22, 0.5f}, {3, 3, 21, 3.5f, 22, 0.75f},
        {2, 1, 21, 2.5f, 0, 0.0f},   {3, 2, 0, 0.0f, 21, 0.75f},
    };
    for (const Case& c : cases) {
        PhControlMode = c.mode;
        ReportWater = static_cast<std::int16_t>(c.kind);
        HWND page = OpenWaterChemistryPage();
        TestingPumpUntilIdle();
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> lines = TestingWindowLines(page);
        if (c.acidLine != 0) {
            EXPECT_EQ(page_test::Cell(lines, c.acidLine, 4, 21), "35% Hydrochloric Acid") << c.kind;
            EXPECT_EQ(page_test::Cell(lines, c.acidLine, 28, 7), Value7(c.acid)) << c.kind;
        }
        if (c.alkaliLine != 0) {
            EXPECT_EQ(page_test::Cell(lines, c.alkaliLine, 4, 12), "Caustic Soda") << c.kind;
            EXPECT_EQ(page_test::Cell(lines, c.alkaliLine, 28, 7), Value7(c.alkali)) << c.kind;
        }
        EXPECT_EQ(page_test::Cell(lines, 23, 4, 20), "") << c.kind;
        SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
    }
}

// With a dosage product on, the source page shows the treated values that the source water's
// last recalculation kept. Pages recalculate their own water before they paint, whatever water
// ReportWater named last: water one's recalculation must leave those values alone, and the source
// page's own recalculation must renew them.
TEST_F(ResultPageTest, PageRecalculationsKeepTheSourceWatersTreatedValues) {
    ASSERT_NE(PageRecalcWater, nullptr);
    StoredWater& source = StoredWaters[WaterSlot::Source];
    StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    source.analysis = WorkingAnalysis;
    CopyAnalysisValues(source.analysis.values, BaseWaterCopy);
    source.entered = 1;
    // The base analysis holds the water whose input form closed last; a page recalculates its
    // own water from the water's stored values all the same.
    float savedBase[IonSlot::Count];
    CopyAnalysisValues(savedBase, BaseAnalysis);
    one.analysis = source.analysis;
    one.analysis.values[IonSlot::Calcium] = 2.0f * source.analysis.values[IonSlot::Calcium];
    one.entered = 1;
    AnyProductSelected = 1; // no product loaded: the models add nothing to the water
    ModelsCurrent = 1;
    ProductSelected = 0;
    const float treatedCalcium = ReportWaterAnalysis.values[IonSlot::Calcium];

    // Water one's page repaints while ReportWater names the source water (as a COPY on a source
    // page leaves it) and the base analysis holds water one (as its input form leaves it).
    SetBaseWater(one.analysis.values);
    ReportWater = 4;
    HWND waterOnePage = OpenWaterChemistryPage();
    TestingPumpUntilIdle();
    ReportWater = 0;
    InvalidateRect(waterOnePage, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(page_test::Cell(TestingWindowLines(waterOnePage), 5, 28, 7),
              Value7(one.analysis.values[IonSlot::Calcium]));
    EXPECT_EQ(ReportWater, 0);
    EXPECT_EQ(ReportWaterAnalysis.values[IonSlot::Calcium], treatedCalcium);

    // The source page stays open beside a pH target page; then a product change makes the source
    // water stale.
    SetBaseWater(BaseWaterCopy);
    HWND sourcePage = OpenSource();
    ASSERT_EQ(page_test::Cell(TestingWindowLines(sourcePage), 5, 28, 7), Value7(treatedCalcium));
    ReportWater = 1;
    OpenWaterChemistryPage();
    TestingPumpUntilIdle();
    source.analysis.values[IonSlot::Calcium] = 3.0f * treatedCalcium;
    ModelsCurrent = 0;
    InvalidateRect(sourcePage, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(ReportWater, 1);
    EXPECT_EQ(page_test::Cell(TestingWindowLines(sourcePage), 5, 28, 7),
              Value7(3.0f * treatedCalcium));

    AnyProductSelected = 0;
    source.entered = 0;
    one.entered = 0;
    SetBaseWater(savedBase);
}

// A page whose size changes paints its whole client area again, not only the uncovered strip.
TEST_F(ResultPageTest, ResizedPageRepaintsEveryCell) {
    HWND page = OpenSource();
    ASSERT_EQ(page_test::Cell(TestingWindowLines(page), 7, 4, 13), "Sodium(as Na)");
    UnitSettings.choices[2] = 2;
    RECT r{};
    GetWindowRect(page, &r);
    SetWindowPos(page, nullptr, 0, 0, r.right - r.left + 40, r.bottom - r.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    TestingPumpUntilIdle();
    EXPECT_EQ(page_test::Cell(TestingWindowLines(page), 7, 4, 15), "Sodium(as NaCl)");
    UnitSettings.choices[2] = 0;
}

// The chemistry page acts only on the commands of its own menu: the ids of the other class menus
// neither change the alkalinity display nor close or print anything.
TEST_F(ResultPageTest, CommandsOfOtherMenusDoNothing) {
    HWND page = OpenSource();
    AlkalinityDisplayMode = 0;
    for (int id : {PageCommand::CmdAlkAsHco3Co3, PageCommand::CmdCopyRtf,
                   PageCommand::CmdSaveAllRtf, 460, 481, 999}) {
        EXPECT_EQ(SendMessageA(page, WM_COMMAND, id, 0), 0) << id;
        TestingPumpUntilIdle();
        EXPECT_EQ(AlkalinityDisplayMode, 0) << id;
        EXPECT_TRUE(IsWindow(page)) << id;
        EXPECT_TRUE(IsWindowEnabled(page)) << id;
    }
}

// A target page identifies the water its target was computed with, whatever the working
// analysis holds by now; the comment line stays the working analysis's.
TEST_F(ResultPageTest, TargetPagesShowTheHeadOfTheirTargetWater) {
    UnitSettings.choices[UnitField::DateOrder] = 2;
    struct Case {
        int kind;
        TargetResultRecord* target;
        std::int16_t number;
        std::int32_t reportDate, sampleDate;
        std::int16_t time;
        const char *number5, *report, *sampled, *hhmm;
    } cases[] = {
        {1, &PhTargetResult, 41, 1160201, 1160131, 1205, "   41", "2016-02-01", "2016-01-31",
         "1205"},
        {2, &DicTargetResult, 42, 990315, 990314, 45, "   42", "1999-03-15", "1999-03-14", "0045"},
        {3, &IndexTargetResult, 43, 1201231, 1201230, 2359, "   43", "2020-12-31", "2020-12-30",
         "2359"},
    };
    for (const Case& c : cases) {
        *c.target = {};
        c.target->water.sampleNumber = c.number;
        c.target->water.reportDate = c.reportDate;
        c.target->water.sampleDate = c.sampleDate;
        c.target->water.sampleTime = c.time;
        ReportWater = static_cast<std::int16_t>(c.kind);
        HWND page = OpenWaterChemistryPage();
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        EXPECT_EQ(page_test::Cell(lines, 1, 14, 5), c.number5) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 35, 10), c.report) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 57, 10), c.sampled) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 71, 4), c.hhmm) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 18, 44, 13), "Weekly sample") << c.kind;
        *c.target = {};
    }
}

TEST_F(ResultPageTest, ArrowHomeAndEndKeysStepAndWrapThePage) {
    HWND page = OpenSource();
    const CellMetrics cell = ReadCellMetrics(page);
    ASSERT_GT(cell.width, 0);
    ASSERT_GT(cell.height, 0);
    RECT r{};
    auto position = [&] {
        GetWindowRect(page, &r);
        return std::pair<int, int>(r.left, r.top);
    };
    const auto home = position();
    EXPECT_EQ(home, std::make_pair(100, 50));

    TestingKey(page, VK_RIGHT);
    TestingKey(page, VK_DOWN);
    TestingPumpUntilIdle();
    EXPECT_EQ(position(), std::make_pair(100 + cell.width, 50 + cell.height));
    TestingKey(page, VK_LEFT);
    TestingKey(page, VK_LEFT);
    TestingKey(page, VK_UP);
    TestingPumpUntilIdle();
    EXPECT_EQ(position(), std::make_pair(100 - cell.width, 50));

    TestingKey(page, VK_END);
    TestingPumpUntilIdle();
    EXPECT_EQ(position(), std::make_pair(100, 50 + 32 * cell.height));
    TestingKey(page, VK_HOME);
    TestingPumpUntilIdle();
    EXPECT_EQ(position(), home);

    // Up until the page would pass 32 lines above the main window: that press only wraps the
    // stored position to the bottom, the next one moves there.
    ResultPageState& state = ResultPageStateOf(page);
    state.drag.pageY = -32 * cell.height;
    TestingKey(page, VK_UP);
    TestingPumpUntilIdle();
    EXPECT_EQ(position(), home);
    EXPECT_EQ(state.drag.pageY, 600 - cell.height);
    TestingKey(page, VK_UP);
    TestingPumpUntilIdle();
    EXPECT_EQ(position().second, 600 - 2 * cell.height);
}

TEST_F(ResultPageTest, DragMovesThePageByTheMouseDistanceOnRelease) {
    HWND page = OpenSource();
    TestingDrag(page, 10, 10, 40, 25);
    TestingPumpUntilIdle();
    RECT r{};
    GetWindowRect(page, &r);
    EXPECT_EQ(r.left, 100 + 30);
    EXPECT_EQ(r.top, 50 + 15);
    EXPECT_EQ(ResultPageStateOf(page).drag.bandDrawn, 0); // no outline left on screen
    // Home returns from wherever the drag left it.
    TestingKey(page, VK_HOME);
    TestingPumpUntilIdle();
    GetWindowRect(page, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
}

TEST_F(ResultPageTest, CloseAllDestroysOpenPagesAndClearsTheirRoles) {
    HWND source = OpenSource();
    ReportWater = 1;
    HWND target = OpenWaterChemistryPage();
    TestingPumpUntilIdle();
    ASSERT_TRUE(IsWindow(source));
    ASSERT_TRUE(IsWindow(target));
    EXPECT_EQ(OpenPageRegistry[PageRole::PhTargetChemistry].open, 1);
    SendMessageA(source, WM_COMMAND, PageCommand::CmdCloseAllPages, 0);
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(source));
    EXPECT_FALSE(IsWindow(target));
    EXPECT_EQ(OpenPageRegistry[PageRole::SourceChemistry].open, 0);
    EXPECT_EQ(OpenPageRegistry[PageRole::PhTargetChemistry].open, 0);
    EXPECT_TRUE(IsWindow(MainWindow));
}

} // namespace
