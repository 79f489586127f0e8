// PRINT and PRINT ALL WINDOWS on the one-water pages: the page's report as its own job, the batch
// in one document, and a cancelled print dialog that leaves the page usable.
#include "engine/units.h"
#include "pages/deposition_page.h"
#include "ui/formatters.h"
#include "engine/analysis.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/input_state.h"
#include "state/water_steps.h"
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

#include <cctype>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The match is a substring inside one printed run, so a phrase the report prints in two pieces is
// not found. An empty text matches a page that holds at least one run.
bool PageHasText(const std::vector<TestingPrintedText>& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Each test gets a main window, a computed source water and a print driver that writes to a PDF,
// so a page command can run its whole print path without a printer. What a test changes in
// UnitSettings, or in flags such as AnyProductSelected, is not put back by TearDown itself.
class PagePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        // The process id in the name keeps test processes that run at the same time from writing
        // to, or removing, each other's PDF.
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

    // SendMessageA returns only after the page has handled the command; the pump then works off
    // what the command left in the queue, so the checks that follow see the finished state.
    void Send(HWND page, int command) {
        SendMessageA(page, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    HFONT font_ = nullptr;
    std::string pdf_;
};

// The number printed right of a label on its line.
std::string PrintedValueOf(const std::vector<TestingPrintedText>& page, const char* label) {
    // Only the first run that holds the label counts: its line either yields a value or the result
    // is empty, and later matches are not tried.
    for (const TestingPrintedText& t : page) {
        if (t.text.find(label) == std::string::npos)
            continue;
        // Of the runs at the same height and further right, the nearest one that looks like a
        // number wins. With a label at x 100 and numbers at 300 and 500, the one at 300 is
        // returned, with its leading blanks.
        const TestingPrintedText* value = nullptr;
        for (const TestingPrintedText& v : page) {
            // A run of blanks only gives npos, which has to be ruled out before the index below.
            // The cast is needed because isdigit is undefined for negative values, which a
            // character such as the degree sign can have.
            const std::size_t first = v.text.find_first_not_of(' ');
            if (v.y == t.y && v.x > t.x && first != std::string::npos &&
                (std::isdigit(static_cast<unsigned char>(v.text[first])) || v.text[first] == '-') &&
                (value == nullptr || v.x < value->x))
                value = &v;
        }
        return value ? value->text : std::string();
    }
    return std::string();
}

// Expected values go through FormatValue7 so that they compare as text, padding and rounding
// included, with the run that PrintedValueOf returns.
std::string Cell7Of(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return text;
}

TEST_F(PagePrintTest, PrintPrintsThePagesOwnReportAsOneJob) {
    const StoredWater& source = StoredWaters[WaterSlot::Source];
    // The two cases mirror each other: the heading one report must show is the one the other must
    // not, so printing the wrong page's report fails both checks.
    struct Case {
        const char* name;
        HWND (*open)();
        const char* title;
        const char* notExpected;
        const char* label; // a row whose value is checked
        float value;
    } cases[] = {
        {"chemistry", OpenWaterChemistryPage, "CATIONS", "SATURATION LEVEL", "  Calcium",
         source.analysis.values[IonSlot::Calcium]},
        {"indicators", OpenDepositionPage, "SATURATION LEVEL", "CATIONS", "Langelier",
         source.results[10]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND page = c.open();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        // The answer has to be set before the command is sent, because Send does not return until
        // the command has been handled.
        TestingAnswerPrintDialog(true);
        Send(page, PageCommand::CmdPrint);
        auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(PageHasText(pages[0], c.title));
        EXPECT_FALSE(PageHasText(pages[0], c.notExpected));
        EXPECT_EQ(PrintedValueOf(pages[0], c.label), Cell7Of(c.value));
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_TRUE(IsWindowEnabled(page));
        EXPECT_EQ(PrintJobMode, 0);
        DestroyWindow(page);
    }
}

TEST_F(PagePrintTest, PrintAllPrintsChemistryThenIndicatorsInOneDocument) {
    // Only the indicators page is open, yet the chemistry report is expected first: the batch does
    // not depend on which pages are on screen.
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrintAll);
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(PageHasText(pages[0], "CATIONS"));
    EXPECT_TRUE(PageHasText(pages[1], "SATURATION LEVEL"));
    // One dialog serves both reports; a second would mean that each report started a job of its
    // own.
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
    // An abort flag left set by the cancelled dialog could carry over into the next job, which the
    // second half of this test prints from the same page.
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
    // The three fields get different values, so a caption that read field 6 would show the basis
    // of choice 1 instead of 2 or 4.
    UnitSettings.choices[6] = 1;
    UnitSettings.choices[UnitField::Aluminium] = 2;
    UnitSettings.choices[UnitField::Boron] = 4;
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    // Fourteen cells end right after "Al"; the full "Al2O3" is checked in the copy below.
    EXPECT_EQ(page_test::Cell(lines, 12, 4, 14), "Aluminum(as Al");
    EXPECT_EQ(page_test::Cell(lines, 14, 4, 14), "Boron(Ger Deg)");

    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrint);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHasText(pages[0], "Aluminum (as Al"));
    EXPECT_FALSE(PageHasText(pages[0], "Aluminum (as CaCO"));
    // The printout holds the degree sign as the single Windows code page byte B0, while the copy
    // further down is UTF-8 and holds it as C2 B0.
    EXPECT_TRUE(PageHasText(pages[0], "Boron (\xB0"
                                      "Ger)"));

    Send(page, PageCommand::CmdCopy);
    const std::string copied = TestingClipboardMimeData("text/plain");
    EXPECT_NE(copied.find("Aluminum (as Al2O3)"), std::string::npos);
    EXPECT_NE(copied.find("Boron (\xC2\xB0"
                          "Ger)"),
              std::string::npos);
    // The unit choices are global and outlive the page, so they go back to 0 here for the tests
    // that follow.
    UnitSettings.choices[6] = 0;
    UnitSettings.choices[UnitField::Aluminium] = 0;
    UnitSettings.choices[UnitField::Boron] = 0;
}

// With a dosage product the source water shows its treated values (the product's phosphate
// included) and its alkalinity as entered, not the bicarbonate and carbonate the recalculation
// leaves in those slots; the page, its printout and its copy agree.
TEST_F(PagePrintTest, TreatedSourceWaterShowsTheAlkalinityAsEnteredEverywhere) {
    StoredWater& source = StoredWaters[WaterSlot::Source];
    source.analysis.values[IonSlot::MAlkalinity] = 250.0f;
    source.analysis.values[IonSlot::PAlkalinity] = 0.0f;
    source.analysis.values[IonSlot::Orthophosphate] = 0.0f;
    // The copy comes before the three assignments below, so the treated water differs from the
    // source in just those slots.
    CopyAnalysisValues(ReportWaterAnalysis.values, source.analysis.values);
    ReportWaterAnalysis.values[IonSlot::MAlkalinity] = 280.30f;  // bicarbonate as HCO3
    ReportWaterAnalysis.values[IonSlot::PAlkalinity] = 11.21f;   // carbonate as CO3
    ReportWaterAnalysis.values[IonSlot::Orthophosphate] = 9.61f; // the product's phosphate
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    AnyProductSelected = 1;
    ModelsCurrent = 1; // the models ran: nothing recalculates before the outputs
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    // M and P alkalinity come from the source water (250 and 0, not 280.30 and 11.21), but
    // phosphate comes from the treated water (9.61, not the 0 entered). A page that took all three
    // from one record would fail here.
    EXPECT_EQ(page_test::Cell(lines, 7, 68, 7), " 250.00");
    EXPECT_EQ(page_test::Cell(lines, 8, 68, 7), "   0.00");
    EXPECT_EQ(page_test::Cell(lines, 11, 68, 7), "   9.61");

    TestingAnswerPrintDialog(true);
    Send(page, PageCommand::CmdPrint);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHasText(pages[0], "250.00"));
    EXPECT_FALSE(PageHasText(pages[0], "280.30"));
    EXPECT_FALSE(PageHasText(pages[0], "11.21"));
    EXPECT_TRUE(PageHasText(pages[0], "9.61"));

    Send(page, PageCommand::CmdCopy);
    const std::string copied = TestingClipboardMimeData("text/plain");
    EXPECT_NE(copied.find("\"M\" Alkalinity (as CaCO3)     250.00"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\"P\" Alkalinity (as CaCO3)       0.00"), std::string::npos);
    EXPECT_NE(copied.find("Phosphate (as PO4)              9.61"), std::string::npos);
    AnyProductSelected = 0;
}

} // namespace
