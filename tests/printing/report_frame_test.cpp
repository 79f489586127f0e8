// The print job and the report frame, printed into PDF files through the print test driver.
#include "engine/analysis.h"
#include "platform/file_dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/report_headers.h"
#include "state/startup_defaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ReportFrame : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-report-frame-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        std::strcpy(ReportHeaders.TitleLine, "PLANT LABORATORY");
        std::strcpy(ReportHeaders.HeaderLine1, "Cooling water survey");
        ReportHeaders.TitleFlag = 1;
        ReportHeaders.HeaderLinesFlag = 1;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Tower A");
        WorkingAnalysis.sampleNumber = 42;
        WorkingAnalysis.reportDate = 1260301; // 2026-03-01
        WorkingAnalysis.sampleDate = 1260228;
        WorkingAnalysis.sampleTime = 5;
    }
    void TearDown() override {
        TestingResetPrintDriver();
        TestingResetDialogDriver(); // the boxes a failed printout showed
        fs::remove(pdf_);
    }
    // One single-page report with the head and the identification block.
    void PrintOneReport() {
        HDC dc = BeginReport();
        if (!dc) {
            EndReport();
            return;
        }
        PrintHeaderBlock(dc);
        EndReportPage(dc);
        EndReport();
    }
    static bool PageHas(const std::vector<TestingPrintedText>& page, const std::string& text) {
        for (const TestingPrintedText& t : page)
            if (t.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string pdf_;
};

TEST(PrintDialogError, CancelReportsZeroAndBadRecordReportsStructSize) {
    TestingResetPrintDriver();
    PRINTDLGA bad{};
    bad.lStructSize = 12;
    EXPECT_FALSE(PrintDlgA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

    PRINTDLGA pd{};
    pd.lStructSize = 66;
    pd.Flags = PD_RETURNDC;
    TestingAnswerPrintDialog(false);
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u); // the earlier error does not linger
    TestingResetPrintDriver();
}

TEST_F(ReportFrame, SingleReportPrintsHeadAndIdentificationAndClosesTheJob) {
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintOneReport();
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_FALSE(TestingPrintJobOpen());
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "PLANT LABORATORY"));
    EXPECT_TRUE(PageHas(pages[0], "Cooling water survey"));
    EXPECT_TRUE(PageHas(pages[0], "Tower A"));
    EXPECT_TRUE(PageHas(pages[0], "03-01-2026")); // month-day-year, the default order
    EXPECT_TRUE(PageHas(pages[0], "0005"));
    EXPECT_TRUE(PageHas(pages[0], "Sample #:"));
}

TEST_F(ReportFrame, HeaderBlockPrintsTheHeaderPassedInAndLeavesTheWorkingHead) {
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    WaterHeader header{};
    std::strcpy(header.texts.line[0], "Well B");
    std::strcpy(header.texts.line[3], "Intake");
    header.sampleNumber = 77;
    header.reportDate = 0; // prints as today
    header.sampleDate = 1250704;
    header.sampleTime = 1130;
    TodayDate = 1261215;
    const WaterAnalysis before = WorkingAnalysis;
    HDC dc = BeginReport();
    ASSERT_NE(dc, nullptr);
    PrintHeaderBlock(dc, header);
    EndReportPage(dc);
    EndReport();
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "Well B"));
    EXPECT_TRUE(PageHas(pages[0], "Intake"));
    EXPECT_FALSE(PageHas(pages[0], "Tower A"));
    EXPECT_TRUE(PageHas(pages[0], "77"));
    EXPECT_FALSE(PageHas(pages[0], "42"));
    EXPECT_TRUE(PageHas(pages[0], "12-15-2026"));
    EXPECT_TRUE(PageHas(pages[0], "07-04-2025"));
    EXPECT_FALSE(PageHas(pages[0], "03-01-2026"));
    EXPECT_TRUE(PageHas(pages[0], "1130"));
}

TEST_F(ReportFrame, HeaderBlockOfTheWorkingAnalysisDatesItsZeroDatesToday) {
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    TodayDate = 1261215;
    WorkingAnalysis.reportDate = 0;
    PrintOneReport();
    const std::int32_t reportDate = WorkingAnalysis.reportDate; // packed: read by value
    const std::int32_t sampleDate = WorkingAnalysis.sampleDate;
    EXPECT_EQ(reportDate, 1261215);
    EXPECT_EQ(sampleDate, 1260228);
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "12-15-2026"));
}

TEST_F(ReportFrame, BatchIsOneDocumentOfThreePages) {
    TestingAnswerPrintDialog(true);
    for (int mode : {0, 0, 2}) {
        PrintJobMode = mode;
        PrintOneReport();
        ASSERT_EQ(PrintJobState.abort, 0);
    }
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(TestingPrintedPages().size(), 3u);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
}

TEST_F(ReportFrame, CancelledDialogLeavesNoJobAndTheNextPrintWorks) {
    PrintJobMode = 1;
    TestingAnswerPrintDialog(false);
    PrintOneReport();
    EXPECT_EQ(PrintJobState.abort, 1);
    EXPECT_EQ(PrintJobState.jobOpen, 0);
    EXPECT_FALSE(TestingPrintJobOpen());
    PrintJobState.abort = 0;

    TestingAnswerPrintDialog(true);
    PrintOneReport();
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_EQ(TestingPrintedPages().size(), 1u);
}

TEST(DateFormat, FollowsTheDateOrderAndPadsTimes) {
    EXPECT_EQ(FormatReportDate(1260301, 0), "03-01-2026");
    EXPECT_EQ(FormatReportDate(1260301, 1), "01-03-2026");
    EXPECT_EQ(FormatReportDate(1260301, 2), "2026-03-01");
    EXPECT_EQ(FormatSampleTime(1230), "1230");
    EXPECT_EQ(FormatSampleTime(45), "0045");
}

} // namespace

namespace {

int FontHeight(HFONT font) {
    LOGFONTA info{};
    GetObjectA(font, sizeof info, &info);
    return info.lfHeight;
}

// The report fonts come from the page height: 75 lines, the title 1 / 0.65 of the body.
TEST_F(ReportFrame, FontsAndLineHeightFollowThePageHeight) {
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    HDC dc = BeginReport();
    ASSERT_NE(dc, nullptr);
    int h = PageLayoutState.printableHeight / 75;
    int widest = PageLayoutState.printableWidth / 80;
    TEXTMETRICA tm{};
    SelectObject(dc, ReportFontSet.body);
    GetTextMetricsA(dc, &tm);
    if (tm.tmAveCharWidth > widest) // the body font was narrowed to fit 80 columns
        h = FontHeight(ReportFontSet.body);
    EXPECT_EQ(FontHeight(ReportFontSet.body), h);
    EXPECT_EQ(FontHeight(ReportFontSet.normalAnsi), h);
    EXPECT_EQ(FontHeight(ReportFontSet.title), static_cast<int>(h / 0.65));
    EXPECT_EQ(PageLayoutState.textWidth, MeasureRule(dc, 80, 0));
    EXPECT_EQ(PageLayoutState.characterWidth, PageLayoutState.textWidth / 80);
    EXPECT_GE(PageLayoutState.leftMargin, PageLayoutState.physicalOffsetX);
    EXPECT_EQ(PageLayoutState.columns, 80);
    EndReportPage(dc);
    EndReport();
    EXPECT_FALSE(TestingPrintJobOpen());
}

// The single-water reports take the printable area as their physical page size; the others keep
// the physical page.
TEST_F(ReportFrame, PrintableAreaBecomesThePageSizeWhenAsked) {
    for (ReportPageSize size : {ReportPageSize::Physical, ReportPageSize::Printable}) {
        PrintJobMode = 1;
        TestingAnswerPrintDialog(true);
        HDC dc = BeginReport(size);
        ASSERT_NE(dc, nullptr);
        const int horzres = GetDeviceCaps(dc, HORZRES);
        const int vertres = GetDeviceCaps(dc, VERTRES);
        const int physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
        const int physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
        ASSERT_NE(horzres, physicalWidth); // a page with margins tells the two apart
        const bool printable = size == ReportPageSize::Printable;
        EXPECT_EQ(PageLayoutState.physicalWidth, printable ? horzres : physicalWidth);
        EXPECT_EQ(PageLayoutState.physicalHeight, printable ? vertres : physicalHeight);
        EndReportPage(dc);
        EndReport();
    }
}

// heads.cnf with the marker: header line 1 on the title's line, nothing at the foot.
TEST_F(ReportFrame, MarkerPutsHeaderLinesUnderTheTitle) {
    ReportHeaders.HeaderStyle = 1;
    ReportHeaders.HeaderLinesFlag = 0;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintOneReport();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    int titleY = -1, headerY = -2;
    for (const TestingPrintedText& t : pages[0]) {
        if (t.text.find("PLANT LABORATORY") != std::string::npos)
            titleY = t.y;
        if (t.text.find("Cooling water survey") != std::string::npos)
            headerY = t.y;
    }
    EXPECT_EQ(titleY, headerY);
}

// A PDF file that cannot be written is told once, naming the file and the system's reason: a
// failure at the start of the job (its folder is a file) and one at its end (a file size limit
// that the document outgrows, as a full disk cuts it). No vaguer message follows, and nothing is
// left under the file's name.
TEST_F(ReportFrame, AFailedPdfFileIsToldOnceWithTheFileAndTheSystemsReason) {
    const fs::path dir =
        fs::temp_directory_path() / ("keldor-report-frame-failing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "a file, not a folder";
    struct Case {
        const char* name;
        std::string path;
        bool sizeLimit;
        int error;
    };
    const Case cases[] = {
        {"folder is a file", (dir / "plain" / "report.pdf").string(), false, ENOTDIR},
        {"file size limit", (dir / "report.pdf").string(), true, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TestingDirectPrintingTo(c.path);
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.sizeLimit) {
            struct rlimit small = saved;
            small.rlim_cur = 4096;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        PrintJobMode = 1;
        TestingAnswerPrintDialog(true);
        PrintOneReport();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
        PrintJobMode = 0;
        PrintJobState.abort = 0;
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_EQ(PrintJobState.jobOpen, 0);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "PRINT ERROR");
        EXPECT_EQ(box.text, "I'm sorry. The printout could not be written to the file " + c.path +
                                ".\n" + std::strerror(c.error) + ".");
        EXPECT_FALSE(fs::exists(c.path));
    }
    // With the file writable the same report prints.
    TestingResetDialogDriver();
    TestingDirectPrintingTo(pdf_);
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintOneReport();
    PrintJobMode = 0;
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingPrintedPages().size(), 1u);
    EXPECT_TRUE(fs::exists(pdf_));
    fs::remove_all(dir);
}

// A PDF file on a disk with no space left at all, and on one with a few kilobytes left: both are
// told once, naming the file and the system's reason, and nothing stays under the file's name. A
// small file system of its own is mounted for it, which takes root (as CI runs).
TEST_F(ReportFrame, APdfFileOnAFullDiskIsToldWithTheFileAndTheReason) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small full file system takes root";
    const fs::path dir =
        fs::temp_directory_path() / ("keldor-report-frame-full-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
        const int error = errno;
        fs::remove_all(dir);
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(error);
    }
    const std::string path = (dir / "report.pdf").string();
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}}) {
        SCOPED_TRACE(freeBytes);
        // Fill the file system, then give back what is to stay free.
        const fs::path fill = dir / "fill";
        {
            std::ofstream out(fill, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
                out.flush();
        }
        const std::uintmax_t filled = fs::file_size(fill);
        fs::resize_file(fill, filled > freeBytes ? filled - freeBytes : 0);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TestingDirectPrintingTo(path);
        TestingAnswerPrintDialog(true);
        // A batch of three reports in one document, which stops at the first failure.
        for (int mode : {0, 0, 2}) {
            PrintJobMode = mode;
            PrintOneReport();
            if (PrintJobState.abort)
                break;
        }
        PrintJobMode = 0;
        PrintJobState.abort = 0;
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_EQ(PrintJobState.jobOpen, 0);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "PRINT ERROR");
        EXPECT_EQ(box.text, "I'm sorry. The printout could not be written to the file " + path +
                                ".\n" + std::strerror(ENOSPC) + ".");
        EXPECT_FALSE(fs::exists(path));
        fs::remove(fill);
    }
    ::umount2(dir.c_str(), MNT_DETACH);
    fs::remove_all(dir);
}

} // namespace
