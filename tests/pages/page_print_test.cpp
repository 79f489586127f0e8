// PRINT and PRINT ALL WINDOWS on the one-water pages: the page's report as its own job, the batch
// in one document, and a cancelled print dialog that leaves the page usable.
#include "engine/units.h"
#include "pages/deposition_page.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool PageHasText(const std::vector<TestingPrintedText>& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return true;
    return false;
}

class PagePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        pdf_ = (fs::temp_directory_path() /
                ("keldor-page-print-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        ReportWater = 0;
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
        page_test::CloseEverything(font_);
    }

    void Send(HWND page, int command) {
        SendMessageA(page, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    HFONT font_ = nullptr;
    std::string pdf_;
};

TEST_F(PagePrintTest, PrintPrintsThePagesOwnReportAsOneJob) {
    struct Case {
        const char* name;
        HWND (*open)();
        const char* title;
        const char* notExpected;
    } cases[] = {
        {"chemistry", OpenWaterChemistryPage, "CATIONS", "SATURATION LEVEL"},
        {"indicators", OpenDepositionPage, "SATURATION LEVEL", "CATIONS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND page = c.open();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        TestingAnswerPrintDialog(true);
        Send(page, PageCommand::CmdPrint);
        auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(PageHasText(pages[0], c.title));
        EXPECT_FALSE(PageHasText(pages[0], c.notExpected));
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_TRUE(IsWindowEnabled(page));
        EXPECT_EQ(PrintJobMode, 0);
        DestroyWindow(page);
    }
}

TEST_F(PagePrintTest, PrintAllPrintsChemistryThenIndicatorsInOneDocument) {
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrintAll);
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(PageHasText(pages[0], "CATIONS"));
    EXPECT_TRUE(PageHasText(pages[1], "SATURATION LEVEL"));
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_TRUE(IsWindowEnabled(page));
}

TEST_F(PagePrintTest, CancelledPrintLeavesThePageUsableAndTheNextPrintWorks) {
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    TestingAnswerPrintDialog(false);
    Send(page, PageCommand::CmdPrintAll);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u); // the batch stopped at the first report

    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrint);
    EXPECT_EQ(TestingPrintedPages().size(), 1u);
    EXPECT_FALSE(TestingPrintJobOpen());
}

// Aluminium and boron take their captions from the fields the water form uses (7 and 8) on the
// page, in the printout and in the copy alike; field 6 (pH) plays no part.
TEST_F(PagePrintTest, AluminiumAndBoronCaptionsAgreeOnPagePrintAndCopy) {
    UnitSettings.choices[6] = 1;
    UnitSettings.choices[UnitField::Aluminium] = 2;
    UnitSettings.choices[UnitField::Boron] = 4;
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(page_test::Cell(lines, 12, 4, 14), "Aluminum(as Al");
    EXPECT_EQ(page_test::Cell(lines, 14, 4, 14), "Boron(Ger Deg)");

    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrint);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHasText(pages[0], "Aluminum (as Al"));
    EXPECT_FALSE(PageHasText(pages[0], "Aluminum (as CaCO"));
    EXPECT_TRUE(PageHasText(pages[0], "Boron (\xB0"
                                      "Ger)"));

    Send(page, PageCommand::CmdCopy);
    const std::string copied = TestingClipboardMimeData("text/plain");
    EXPECT_NE(copied.find("Aluminum (as Al2O3)"), std::string::npos);
    EXPECT_NE(copied.find("Boron (\xC2\xB0"
                          "Ger)"),
              std::string::npos);
    UnitSettings.choices[6] = 0;
    UnitSettings.choices[UnitField::Aluminium] = 0;
    UnitSettings.choices[UnitField::Boron] = 0;
}

} // namespace
