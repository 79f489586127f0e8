// The PDF file of a print job: written whole through the replace routine, checked at the end of
// the job, and a failure at any step said in a message naming the file, with nothing left under
// the file's name or beside it.
#include "platform/printer.h"
#include "platform/print_file_p.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"

#include "support/write_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PrintFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("keldor-print-file-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        pdf_ = (dir_ / "job.pdf").string();
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        TestingClearFileFailures();
    }
    void TearDown() override {
        TestingClearFileFailures();
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string pdf_;
};

// A job of two pages with text and shapes into the file (a printer made for that output, as
// "Print to File" makes it); the results of StartDoc and EndDoc.
struct JobResult {
    int started = 0;
    int ended = 0;
};
JobResult PrintJob(const std::string& path, int pages = 2) {
    JobResult r;
    HDC dc = CreateDCA("keldor", "PDF file", path.c_str(), nullptr);
    EXPECT_NE(dc, nullptr);
    if (!dc)
        return r;
    DOCINFOA doc{static_cast<int>(sizeof(DOCINFOA)), " ", nullptr, nullptr, 0};
    r.started = StartDocA(dc, &doc);
    if (r.started > 0) {
        HFONT font =
            CreateFontA(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        for (int page = 0; page < pages; ++page) {
            StartPage(dc);
            HGDIOBJ old = SelectObject(dc, font);
            for (int line = 0; line < 40; ++line) {
                const std::string text = "Calcium hardness page " + std::to_string(page) +
                                         " line " + std::to_string(line);
                TextOutA(dc, 1200, 1200 + 250 * line, text.c_str(), static_cast<int>(text.size()));
            }
            Rectangle(dc, 600, 600, 3000, 900);
            Ellipse(dc, 600, 3000, 1800, 4200);
            SelectObject(dc, old);
            EndPage(dc);
        }
        DeleteObject(font);
        r.ended = EndDoc(dc);
    }
    DeleteDC(dc);
    return r;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

// The end of a whole PDF is recognised, and so is every file cut short of it.
TEST_F(PrintFileTest, APdfCutShortIsNotComplete) {
    ASSERT_GT(PrintJob(pdf_).ended, 0);
    const std::string whole = ReadAll(pdf_);
    ASSERT_GT(whole.size(), 2000u);
    EXPECT_TRUE(PdfFileComplete(pdf_));
    const std::string cut = (dir_ / "cut.pdf").string();
    for (std::size_t keep :
         {whole.size() - 2, whole.size() - 7, whole.size() - 40, whole.size() * 3 / 4,
          whole.size() / 2, std::size_t{16}, std::size_t{0}}) {
        SCOPED_TRACE(keep);
        write_failures::WriteAll(cut, whole.substr(0, keep));
        EXPECT_FALSE(PdfFileComplete(cut));
    }
    // A byte lost before the table moves it away from where the trailer says it is.
    write_failures::WriteAll(cut, whole.substr(0, 100) + whole.substr(101));
    EXPECT_FALSE(PdfFileComplete(cut));
    write_failures::WriteAll(cut, whole + "\n");
    EXPECT_TRUE(PdfFileComplete(cut));
    EXPECT_FALSE(PdfFileComplete((dir_ / "missing.pdf").string()));
}

// A failure at each step of the file's making: the create of the temporary file (StartDoc fails),
// the writing (the document cut short, as on a full disk), the sync and the rename (EndDoc fails),
// and a read-only folder. Each time: the message names the file, an older file of that name stays
// as it was, and nothing else is left in the folder.
TEST_F(PrintFileTest, AFailedPrintToFileLeavesNoFileAndSaysSo) {
    const std::string old = "an older printout";
    JobResult result;
    write_failures::Operations ops;
    ops.setUp = [&] {
        write_failures::WriteAll(pdf_, old);
        TestingResetDialogDriver();
    };
    ops.save = [&] {
        if (write_failures::Failing)
            TestingAnswerMessageBoxes({IDOK});
        result = PrintJob(pdf_);
    };
    ops.check = [&](const std::string& failure) {
        const bool atStart = failure.rfind("create", 0) == 0 || failure == "read-only folder";
        if (atStart) {
            EXPECT_LE(result.started, 0);
        } else {
            EXPECT_GT(result.started, 0);
            EXPECT_EQ(result.ended, SP_ERROR);
        }
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_EQ(ReadAll(pdf_), old);
        EXPECT_EQ(write_failures::Names(dir_.string()), std::set<std::string>{"job.pdf"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "PRINT ERROR");
        EXPECT_EQ(box.text.rfind("I'm sorry. The printout could not be written to the file " +
                                     pdf_ + ".\n",
                                 0),
                  0u)
            << box.text;
        if (failure.rfind("write", 0) == 0)
            EXPECT_NE(box.text.find("not written completely"), std::string::npos) << box.text;
        else if (failure.rfind("sync", 0) == 0)
            EXPECT_NE(box.text.find(std::strerror(EIO)), std::string::npos) << box.text;
        else
            EXPECT_NE(box.text.find(std::strerror(EACCES)), std::string::npos) << box.text;
    };
    EXPECT_EQ(write_failures::ForEachFailure(dir_.string(), ops), 5);
    // And the job that works replaces the older file.
    TestingResetDialogDriver();
    ASSERT_GT(PrintJob(pdf_).ended, 0);
    EXPECT_TRUE(PdfFileComplete(pdf_));
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// A real full disk: files may not grow beyond 8 KB while the job runs. The printer's engine can
// write only the start of the document; the end of the job notices it.
TEST_F(PrintFileTest, AFullDiskGivesAMessageAndNoFile) {
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TestingAnswerMessageBoxes({IDOK});
    const JobResult result = PrintJob(pdf_, 6);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_GT(result.started, 0);
    EXPECT_EQ(result.ended, SP_ERROR);
    EXPECT_TRUE(write_failures::Names(dir_.string()).empty());
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    // The message names the file and the system's own reason.
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "I'm sorry. The printout could not be written to the file " + pdf_ + ".\n" +
                  std::strerror(EFBIG) + ".");
    // With room again the same job is written whole.
    ASSERT_GT(PrintJob(pdf_, 6).ended, 0);
    EXPECT_GT(fs::file_size(pdf_), 8192u);
    EXPECT_TRUE(PdfFileComplete(pdf_));
}

// The document is made in a temporary file of its own: a link planted at its name leads nowhere, a
// user's "job.pdf.part" stays, and the printout keeps the permissions of the file it replaces.
TEST_F(PrintFileTest, ThePrintoutTouchesNoOtherFileAndKeepsThePermissions) {
    const std::string victim = (dir_ / "victim").string();
    write_failures::WriteAll(victim, "victim");
    fs::create_symlink(victim, dir_ / ".job.pdf.keldor-new");
    write_failures::WriteAll(pdf_ + ".part", "a user's file");
    write_failures::WriteAll(pdf_, "old");
    ::chmod(pdf_.c_str(), 0640);
    ASSERT_GT(PrintJob(pdf_).ended, 0);
    EXPECT_TRUE(PdfFileComplete(pdf_));
    EXPECT_EQ(Mode(pdf_), 0640u);
    EXPECT_EQ(ReadAll(victim), "victim");
    EXPECT_EQ(ReadAll(pdf_ + ".part"), "a user's file");
    EXPECT_TRUE(fs::is_symlink(dir_ / ".job.pdf.keldor-new"));
    EXPECT_EQ(write_failures::Names(dir_.string()),
              (std::set<std::string>{".job.pdf.keldor-new", "job.pdf", "job.pdf.part", "victim"}));
}
