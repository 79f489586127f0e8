// COPY and COPY ALL on the one-water pages put the page's report on the clipboard as text.
#include "pages/deposition_page.h"
#include "engine/results.h"
#include "engine/analysis.h"
#include "ui/formatters.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "textreports/report_copy_save.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What another program pastes from a report: Windows-1252 turned into UTF-8 (the reports use
// only ASCII and the Latin-1 range, the degree sign, where the two agree) with Linux line ends.
std::string AsPasted(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class PageCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        TestingInstallDialogDriver();
        // The boxes counted are this test's own, not those an earlier test left recorded.
        TestingResetDialogDriver();
        ReportWater = 0;
    }
    void TearDown() override {
        page_test::CloseEverything(font_);
        TestingResetDialogDriver();
    }

    // Sends the command to the page and returns what another program would paste.
    std::string CopyFrom(HWND page, int command) {
        TestingSetClipboardFromOtherProgram("text/plain", "before");
        SendMessageA(page, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
        TestingRepublishClipboardAsOtherProgram();
        return TestingClipboardMimeData("text/plain");
    }

    HFONT font_ = nullptr;
};

TEST_F(PageCopyTest, CopyAndCopyAllPutTheReportsOfBothPagesOnTheClipboard) {
    struct Case {
        const char* name;
        HWND (*open)();
        int command;
        int reportType;
    } cases[] = {
        {"chemistry COPY", OpenWaterChemistryPage, PageCommand::CmdCopy, 1},
        {"chemistry COPY ALL", OpenWaterChemistryPage, PageCommand::CmdCopyAll, 10},
        {"indicators COPY", OpenDepositionPage, PageCommand::CmdCopy, 2},
        {"indicators COPY ALL", OpenDepositionPage, PageCommand::CmdCopyAll, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND page = c.open();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        std::string pasted = CopyFrom(page, c.command);
        std::string expected = AsPasted(textreport_test::Build(c.reportType));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(pasted, expected);
        DestroyWindow(page);
    }
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// The line of a pasted report that holds the label; empty when none does.
std::string LineWith(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::string();
    const std::size_t start = text.rfind('\n', at);
    const std::size_t end = text.find('\n', at);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, (end == std::string::npos ? text.size() : end) - from);
}

std::string Cell7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return text;
}

// The copies carry the source water's own stored values, each on its own row: the analysis
// values on the chemistry copy, the results on the indicators copy, as the pages show them.
TEST_F(PageCopyTest, CopiesCarryTheStoredValuesOfTheWater) {
    const StoredWater& source = StoredWaters[WaterSlot::Source];
    HWND chemistry = OpenWaterChemistryPage();
    ASSERT_NE(chemistry, nullptr);
    TestingPumpUntilIdle();
    const std::string chemistryCopy = CopyFrom(chemistry, PageCommand::CmdCopy);
    struct Row {
        const char* label;
        float value;
    };
    const Row chemistryRows[] = {
        {"Calcium (as Ca)", source.analysis.values[IonSlot::Calcium]},
        {"Sulfate (as SO4)", source.analysis.values[IonSlot::Sulfate]},
        {"Zinc (as Zn)", source.analysis.values[IonSlot::Zinc]},
        {"Calculated T.D.S.", source.results[ResultSlot::TotalDissolvedSolids]},
        {"Calculated Cond.", source.results[32]},
    };
    for (const Row& r : chemistryRows) {
        const std::string line = LineWith(chemistryCopy, r.label);
        ASSERT_FALSE(line.empty()) << r.label;
        // The value follows its label on the same line (cations and parameters end before column
        // 37, anions before 78).
        const std::size_t label = line.find(r.label);
        const std::size_t value = line.find(Cell7(r.value), label);
        EXPECT_NE(value, std::string::npos) << r.label << ": " << line;
        EXPECT_TRUE(value + 7 == 37 || value + 7 == 78) << r.label << ": " << line;
    }
    const std::vector<std::string> chemistryPage = TestingWindowLines(chemistry);
    EXPECT_EQ(page_test::Cell(chemistryPage, 5, 28, 7),
              Cell7(source.analysis.values[IonSlot::Calcium]));

    HWND indicators = OpenDepositionPage();
    ASSERT_NE(indicators, nullptr);
    TestingPumpUntilIdle();
    const std::string indicatorCopy = CopyFrom(indicators, PageCommand::CmdCopy);
    const Row indicatorRows[] = {
        {"Calcite (CaCO3)", source.results[0]},
        {"Langelier ", source.results[10]},
        {"Ryznar ", source.results[11]},
        {"D.I.C. (mg/L C)", source.results[48]},
    };
    for (const Row& r : indicatorRows) {
        const std::string line = LineWith(indicatorCopy, r.label);
        const std::size_t label = line.find(r.label);
        ASSERT_NE(label, std::string::npos) << r.label;
        EXPECT_EQ(line.substr(30, 7), Cell7(r.value)) << r.label << ": " << line;
    }
    // The page shows the same Langelier index with two decimals.
    char langelier[16];
    std::snprintf(langelier, sizeof langelier, "%7.2f", static_cast<double>(source.results[10]));
    EXPECT_EQ(page_test::Cell(TestingWindowLines(indicators), 23, 34, 7), langelier);
}

// A Langelier index target of 0 met from below leaves an index a hair under 0: the page shows it
// with two decimals, "-0.00", and its copy in the report cell, ">-0.001", each as its layout has
// it; a value just above 0 reads "0.00" and "< 0.001".
TEST_F(PageCopyTest, TheIndexTargetPageAndItsCopyShowATinyIndexInTheirOwnFormats) {
    struct Case {
        float index;
        const char* page;
        const char* copy;
    } cases[] = {
        {-0.0003f, "  -0.00", ">-0.001"},
        {0.0004f, "   0.00", "< 0.001"},
        {-0.0123f, "  -0.01", "-0.0123"},
    };
    const StoredWater& source = StoredWaters[WaterSlot::Source];
    TargetSettings.IndexKind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        IndexTargetResult = {};
        IndexTargetResult.water = source.analysis;
        IndexTargetResult.results = source.results;
        IndexTargetResult.results[10] = c.index;
        ReportWater = 3;
        HWND page = OpenDepositionPage();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        EXPECT_EQ(page_test::Cell(TestingWindowLines(page), 23, 34, 7), c.page);
        const std::string line = LineWith(CopyFrom(page, PageCommand::CmdCopy), "Langelier ");
        ASSERT_GE(line.size(), 37u);
        EXPECT_EQ(line.substr(30, 7), c.copy) << line;
        DestroyWindow(page);
        TestingPumpUntilIdle();
    }
    ReportWater = 0;
}

TEST_F(PageCopyTest, ThePageMenuOffersItsCommandsAndCopyWorksFromIt) {
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingMenuText(page), "&OPTIONS\n  &PRINT\n  P&RINT ALL WINDOWS\n  &COPY\n"
                                     "  COPY &ALL\n  C&LOSE ALL PAGES\n  CL&OSE\n");
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_TRUE(TestingChooseMenuItem(page, PageCommand::CmdCopy));
    TestingPumpUntilIdle();
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), AsPasted(textreport_test::Build(1)));
}

// The page commands sit in the "&OPTIONS" popup. Alt with the letter of one of its items does
// nothing while the popup is closed: Alt+C copies nothing and Alt+O (also the letter of CL&OSE)
// opens the popup instead of closing the page. In the open popup C copies the page, and O closes
// it.
TEST_F(PageCopyTest, AltOOpensThePageCommandsAndTheirLettersChooseThem) {
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    for (const int letter : {'C', 'P', 'L', 'A', 'R'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(letter)));
        TestingSetClipboardFromOtherProgram("text/plain", "before");
        TestingAltKey(page, letter);
        EXPECT_EQ(TestingOpenMenuPopup(), "");
        EXPECT_TRUE(TestingPrintDialogsShown().empty());
        TestingRepublishClipboardAsOtherProgram();
        EXPECT_EQ(TestingClipboardMimeData("text/plain"), "before");
        ASSERT_TRUE(IsWindow(page));
    }
    TestingAltKey(page, 'O');
    ASSERT_TRUE(IsWindow(page));
    EXPECT_EQ(TestingOpenMenuPopup(), "&OPTIONS");
    EXPECT_EQ(TestingOpenMenuItem(), "&PRINT");
    TestingDesktopKey(page, 'C');
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), AsPasted(textreport_test::Build(1)));
    ASSERT_TRUE(IsWindow(page));
    TestingAltKey(page, 'O');
    TestingDesktopKey(page, 'O');
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(page));
}

// A clipboard that another program holds open: the copy says so and the clipboard keeps what
// it had.
TEST_F(PageCopyTest, CopyIntoABusyClipboardTellsTheUser) {
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_TRUE(OpenClipboard(nullptr));
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    CloseClipboard();
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kClipboardBusyText);
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "before");
}

} // namespace
