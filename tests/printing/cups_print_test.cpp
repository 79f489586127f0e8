// Printing to a real print system. The tests start a CUPS scheduler of their own (its
// configuration, spool and socket in a temporary folder, CUPS_SERVER pointing at it for this
// process) with three cups-pdf queues: "KeldorA4" in colour (the default), "KeldorMono" without
// colour and "KeldorLetter" on Letter paper. The one-page report is printed through the program's
// print job; the job's state comes from the scheduler and the page from the PDF the queue wrote.
// Also: a queue that refuses jobs, a stopped printer that keeps them, and a print system that is
// gone (at the print dialog, or only when the printout is handed over), which the program tells and
// answers with a PDF file.
//
// cups-pdf runs as root only and reads its settings from /etc/cups/cups-pdf-<instance>.conf, so
// these tests run as root (as CI does) and write one such file, named after the process, for the
// time they run.
#include "printing/one_page_report.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/one_page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/one_page_state.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "support/pdf_words.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWindowClass = "KeldorCupsPrintTest";

// The output of a command; with errors the error text too.
std::string Shell(const std::string& command, bool withErrors = true) {
    std::string out;
    if (FILE* pipe = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Waits for something the scheduler does on its own; false when it did not come about within a
// generous bound (a broken scheduler must not hang the test run).
template <typename Condition> bool WaitFor(Condition done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The scheduler, its queues and the folder cups-pdf writes into.
struct PrintSystem {
    fs::path root;
    fs::path socket;
    fs::path out;
    fs::path instanceConfig; // /etc/cups/cups-pdf-<instance>.conf
    pid_t scheduler = -1;
    std::string savedServer;
    bool hadServer = false;

    void SetUp() {
        // In /tmp itself, whatever TMPDIR says: the filters run as the scheduler's user "lp", who
        // must reach the folder through every folder above it, and the socket's path must stay
        // short. TearDown removes it.
        char pattern[] = "/tmp/keldor-cups-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // The filters run as the scheduler's user "lp" and must reach the spool.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
            fs::create_directories(root / sub);
        socket = root / "cups.sock";
        out = root / "out";
        const std::string r = root.string();
        WriteFile(root / "etc/cups-files.conf",
                  "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nTempDir " + r +
                      "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nErrorLog " +
                      r + "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                      "/log/page_log\nPrintcap " + r +
                      "/state/printcap\nUser lp\nGroup lp\nSystemGroup root\n");
        WriteFile(root / "etc/cupsd.conf",
                  "Listen " + socket.string() +
                      "\nBrowsing No\nDefaultAuthType None\nLogLevel info\nWebInterface No\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                      "</Policy>\n");
        const std::string instance = "keldor-test-" + std::to_string(::getpid());
        instanceConfig = fs::path("/etc/cups") / ("cups-pdf-" + instance + ".conf");
        WriteFile(instanceConfig, "Out " + out.string() + "\nAnonDirName " + out.string() +
                                      "\nSpool " + r + "/pdf-spool\nLog " + r + "/log\nGrp lp\n");
        ASSERT_TRUE(fs::exists(instanceConfig)) << "cannot write " << instanceConfig;
        // The monochrome queue: the cups-pdf description without colour.
        std::ifstream in("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        ASSERT_TRUE(in) << "printer-driver-cups-pdf is not installed";
        std::string ppd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t colour = ppd.find("*ColorDevice:");
        ASSERT_NE(colour, std::string::npos);
        ppd.replace(colour, ppd.find('\n', colour) - colour, "*ColorDevice: False");
        WriteFile(root / "mono.ppd", ppd);

        hadServer = std::getenv("CUPS_SERVER") != nullptr;
        savedServer = hadServer ? std::getenv("CUPS_SERVER") : "";
        ::setenv("CUPS_SERVER", socket.c_str(), 1);
        cupsSetServer(nullptr); // libcups reads CUPS_SERVER again
        ASSERT_TRUE(Start());
        // The queues render through pdftocairo, as Debian advises for cups-pdf: the PDF they
        // write keeps its text readable. (-E after -p enables the queue.)
        auto queue = [&](const std::string& name, const std::string& ppd) {
            return "/usr/sbin/lpadmin -p " + name + " -E -v cups-pdf:/" + instance + " -P " + ppd +
                   " -o pdftops-renderer-default=pdftocairo";
        };
        const std::string original = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        for (const std::string& add :
             {queue("KeldorA4", original), queue("KeldorMono", (root / "mono.ppd").string()),
              queue("KeldorLetter", original) + " -o PageSize=Letter",
              std::string("/usr/sbin/lpadmin -d KeldorA4")}) {
            const std::string said = Shell(add);
            ASSERT_TRUE(said.empty() || said.find("deprecated") != std::string::npos)
                << add << ": " << said;
        }
    }

    void TearDown() {
        Stop();
        std::error_code ec;
        fs::remove(instanceConfig, ec);
        fs::remove_all(root, ec);
        if (hadServer)
            ::setenv("CUPS_SERVER", savedServer.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    bool Answers() const {
        http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                    1000, nullptr);
        if (!http)
            return false;
        httpClose(http);
        return true;
    }

    bool Start() {
        if (scheduler > 0)
            return true;
        const std::string files = (root / "etc/cups-files.conf").string();
        const std::string config = (root / "etc/cupsd.conf").string();
        scheduler = ::fork();
        if (scheduler == 0) {
            // The scheduler ends with the test process, also when the test run is killed.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", config.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return scheduler > 0 && WaitFor([this] { return Answers(); });
    }

    void Stop() {
        if (scheduler <= 0)
            return;
        ::kill(scheduler, SIGTERM);
        int status = 0;
        ::waitpid(scheduler, &status, 0);
        scheduler = -1;
        std::error_code ec;
        fs::remove(socket, ec);
        cupsSetServer(nullptr); // forget the connection to the scheduler that is gone
    }

    void SetDefault(const char* queue) {
        const std::string said = Shell(std::string("/usr/sbin/lpadmin -d ") + queue);
        EXPECT_TRUE(said.empty()) << said;
    }

    // The jobs of a queue, finished ones included, newest first.
    std::vector<std::pair<int, ipp_jstate_t>> Jobs(const char* queue) const {
        cups_job_t* jobs = nullptr;
        int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
        std::vector<std::pair<int, ipp_jstate_t>> list;
        for (int i = 0; i < n; ++i)
            list.emplace_back(jobs[i].id, jobs[i].state);
        cupsFreeJobs(n, jobs);
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first > b.first; });
        return list;
    }

    // The PDF cups-pdf wrote for a job ("<title>-job_<id>.pdf").
    fs::path OutputOf(int job) const {
        const std::string label = "job_" + std::to_string(job) + ".pdf";
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(out, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= label.size() &&
                name.compare(name.size() - label.size(), label.size(), label) == 0)
                return entry.path();
        }
        return fs::path();
    }

    std::vector<fs::path> Outputs() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(out, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }
};

PrintSystem* System = nullptr;

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string AllText(const std::vector<PdfPage>& pages) {
    std::string text;
    for (const PdfPage& page : pages)
        for (const PdfWord& w : page.words)
            text += w.text + " ";
    return text;
}

struct Rgb {
    int width = 0, height = 0;
    std::string bytes;
};

Rgb RenderFirstPage(const fs::path& pdf) {
    Rgb page;
    const std::string ppm = Shell("pdftoppm -r 30 -f 1 -l 1 '" + pdf.string() + "'", false);
    int max = 0, consumed = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.width, &page.height, &max, &consumed) != 3)
        return Rgb{};
    page.bytes = ppm.substr(static_cast<std::size_t>(consumed) + 1);
    return page;
}

// The pixels whose red, green and blue differ by more than a rounding step.
int ColouredPixels(const Rgb& page) {
    int coloured = 0;
    for (std::size_t i = 0; i + 2 < page.bytes.size(); i += 3) {
        const int r = static_cast<unsigned char>(page.bytes[i]);
        const int g = static_cast<unsigned char>(page.bytes[i + 1]);
        const int b = static_cast<unsigned char>(page.bytes[i + 2]);
        if (std::abs(r - g) > 3 || std::abs(g - b) > 3 || std::abs(r - b) > 3)
            ++coloured;
    }
    return coloured;
}

class CupsPrint : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(::geteuid(), 0u)
            << "the print system tests start cupsd with the cups-pdf backend, which runs as root "
               "only: run them as root (CI does)";
        System = new PrintSystem;
        System->SetUp();
    }
    static void TearDownTestSuite() {
        if (System)
            System->TearDown();
        delete System;
        System = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(System, nullptr);
        ASSERT_TRUE(System->Start());
        System->SetDefault("KeldorA4");
        WNDCLASSA existing{};
        if (!GetClassInfoA(nullptr, kWindowClass, &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = PageProc;
            wc.lpszClassName = kWindowClass;
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        // Numbered PDF files go to the Documents folder of a home of the test's own.
        home_ = System->root / ("home-" + std::to_string(++homes_));
        fs::create_directories(home_);
        savedHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        const char* config = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = config != nullptr;
        savedConfig_ = config ? config : "";
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        TestingResetPrintDriver(); // no redirection: jobs go where the program sends them
        FreePrinterSettings();
        PrintJobState = {};
        window_ = CreateWindowExA(0, kWindowClass, "SYSTEM CHEMISTRY AT", WS_POPUP | WS_CAPTION, 0,
                                  0, 1200, 900, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        OnePageWindow = window_;
        MainWindow = window_;
        InitPrintDialogRecord(window_);
        SetUpWater();
    }

    void TearDown() override {
        TestingDestroyAllWindows();
        OnePageWindow = nullptr;
        MainWindow = nullptr;
        FreePrinterSettings();
        PrintJobState = {};
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        ::setenv("HOME", savedHome_.c_str(), 1);
        if (hadConfig_)
            ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    static void SetUpWater() {
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.alkalinityForm = 1;
        SetFixedOnePageColumns();
        SlotFlags = {};
        // The one-page report names and shows the source water.
        StoredWater& source = StoredWaters[WaterSlot::Source];
        std::memset(&source.texts, 0, sizeof source.texts);
        std::strcpy(source.texts.line[0], "COOLING TOWER 3");
        source.analysis.sampleNumber = 42;
        source.analysis.reportDate = 1160715;
        source.analysis.sampleDate = 1160715;
        source.analysis.sampleTime = 930;
        for (float& v : source.analysis.values)
            v = 250.0f;
        source.analysis.values[IonSlot::Ph] = 7.8f;
        source.analysis.values[IonSlot::Temperature] = 35.0f;
        ProfileKind = 2;
        std::memset(&PhProfile, 0, sizeof PhProfile);
        for (int k = 0; k < 7; ++k) {
            PhProfile.waters[k][IonSlot::Ph] = 6.5f + 0.5f * static_cast<float>(k);
            PhProfile.waters[k][IonSlot::Temperature] = 35.0f;
            PhProfile.results[k][10] = -1.25f + 0.25f * static_cast<float>(k);
        }
    }

    // PRINT on the one-page window: the print dialog answered with OK.
    void PrintOnePage(bool landscape = false) {
        TestingAnswerPrintDialog(true, landscape);
        PrintJobMode = 1;
        RenderTarget = 1;
        DrawOnePageReport(nullptr, 1);
        PrintJobMode = 0;
        EXPECT_FALSE(TestingPrintJobOpen());
    }

    // The newest job of a queue once it has finished, and the PDF the queue wrote for it.
    fs::path FinishedJob(const char* queue, int jobsBefore) {
        std::vector<std::pair<int, ipp_jstate_t>> jobs;
        EXPECT_TRUE(WaitFor([&] {
            jobs = System->Jobs(queue);
            return static_cast<int>(jobs.size()) > jobsBefore &&
                   jobs.front().second >= IPP_JSTATE_CANCELED;
        })) << "no finished job on "
            << queue;
        if (static_cast<int>(jobs.size()) <= jobsBefore)
            return fs::path();
        EXPECT_EQ(static_cast<int>(jobs.size()), jobsBefore + 1) << "one job per print";
        EXPECT_EQ(jobs.front().second, IPP_JSTATE_COMPLETED) << queue;
        fs::path pdf;
        EXPECT_TRUE(WaitFor([&] {
            pdf = System->OutputOf(jobs.front().first);
            return !pdf.empty();
        })) << "cups-pdf wrote nothing for job "
            << jobs.front().first;
        return pdf;
    }

    // Nothing was written as a file where the program runs or into the Documents folder.
    void ExpectNoPrintFiles() {
        std::error_code ec;
        EXPECT_FALSE(fs::exists("CUPS:", ec));
        EXPECT_FALSE(fs::exists(home_ / "Documents", ec) && !fs::is_empty(home_ / "Documents", ec));
    }

    static inline int homes_ = 0;
    HWND window_ = nullptr;
    fs::path home_;
    std::string savedHome_, savedConfig_;
    bool hadConfig_ = false;
};

TEST_F(CupsPrint, PageGoesToTheDefaultQueueAndComesOutAsPrinted) {
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    EXPECT_STREQ(entry, "KeldorA4,keldor,CUPS:");
    const int before = static_cast<int>(System->Jobs("KeldorA4").size());
    PrintOnePage();
    ASSERT_FALSE(TestingPrintDialogsShown().empty());
    EXPECT_EQ(TestingPrintDialogsShown().back().device, "KeldorA4");
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    const fs::path pdf = FinishedJob("KeldorA4", before);
    ASSERT_FALSE(pdf.empty());
    const std::vector<PdfPage> pages = ReadPdfWords(pdf.string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 595.0, 1.0); // A4 portrait
    EXPECT_NEAR(pages[0].height, 842.0, 1.0);
    const std::string text = AllText(pages);
    for (const char* want : {"SYSTEM", "IDENTIFICATION", "COOLING", "WATER", "CHEMISTRY", "SCALE",
                             "CORROSION", "POTENTIAL", "250.00"})
        EXPECT_NE(text.find(want), std::string::npos) << want;
    for (const PdfWord& w : pages[0].words) {
        EXPECT_GE(w.xMin, -0.5) << w.text;
        EXPECT_LE(w.xMax, pages[0].width + 0.5) << w.text;
    }
    EXPECT_GT(ColouredPixels(RenderFirstPage(pdf)), 100); // a colour queue prints in colour
    ExpectNoPrintFiles();
}

TEST_F(CupsPrint, MonochromeQueuePrintsInGray) {
    System->SetDefault("KeldorMono");
    HDC information = CreateDefaultPrinterIC();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(GetDeviceCaps(information, NUMCOLORS), 2);
    DeleteDC(information);
    const int before = static_cast<int>(System->Jobs("KeldorMono").size());
    PrintOnePage();
    EXPECT_EQ(TestingPrintDialogsShown().back().device, "KeldorMono");
    const fs::path pdf = FinishedJob("KeldorMono", before);
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(AllText(ReadPdfWords(pdf.string())).find("IDENTIFICATION"), std::string::npos);
    const Rgb page = RenderFirstPage(pdf);
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(ColouredPixels(page), 0);
    ExpectNoPrintFiles();
}

TEST_F(CupsPrint, LetterQueuePrintsOnLetterWithEveryWordOnThePage) {
    System->SetDefault("KeldorLetter");
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const int before = static_cast<int>(System->Jobs("KeldorLetter").size());
        FreePrinterSettings();
        PrintJobState = {};
        InitPrintDialogRecord(window_);
        PrintOnePage(landscape);
        const fs::path pdf = FinishedJob("KeldorLetter", before);
        ASSERT_FALSE(pdf.empty());
        const std::vector<PdfPage> pages = ReadPdfWords(pdf.string());
        ASSERT_EQ(pages.size(), 1u);
        // Letter, 612 x 792 points, whichever way the queue turned it.
        EXPECT_NEAR(std::min(pages[0].width, pages[0].height), 612.0, 1.0);
        EXPECT_NEAR(std::max(pages[0].width, pages[0].height), 792.0, 1.0);
        ASSERT_GT(pages[0].words.size(), 100u);
        for (const PdfWord& w : pages[0].words) {
            EXPECT_GE(w.xMin, -0.5) << w.text;
            EXPECT_LE(w.xMax, pages[0].width + 0.5) << w.text;
            EXPECT_GE(w.yMin, -0.5) << w.text;
            EXPECT_LE(w.yMax, pages[0].height + 0.5) << w.text;
        }
    }
    ExpectNoPrintFiles();
}

TEST_F(CupsPrint, QueueThatRefusesTheJobIsToldAndNothingIsWritten) {
    const std::string said = Shell("/usr/sbin/cupsreject -r 'closed for the test' KeldorA4");
    ASSERT_TRUE(said.empty()) << said;
    const int before = static_cast<int>(System->Jobs("KeldorA4").size());
    const std::size_t outputs = System->Outputs().size();
    TestingAnswerMessageBoxes({IDOK});
    PrintOnePage();
    Shell("/usr/sbin/cupsaccept KeldorA4");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_NE(box.text.find("\"KeldorA4\" did not accept the printout"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("not accepting jobs"), std::string::npos) << box.text;
    EXPECT_EQ(static_cast<int>(System->Jobs("KeldorA4").size()), before);
    EXPECT_EQ(System->Outputs().size(), outputs);
    ExpectNoPrintFiles();
}

// A stopped printer (cupsdisable) takes the job and keeps it: the message says so, with the job's
// number and the reason the printer was stopped; the job prints once the printer is started.
TEST_F(CupsPrint, StoppedPrinterKeepsTheJobAndSaysItWaits) {
    const std::string said = Shell("/usr/sbin/cupsdisable -r 'paper jam for the test' KeldorA4");
    ASSERT_TRUE(said.empty()) << said;
    const int before = static_cast<int>(System->Jobs("KeldorA4").size());
    TestingAnswerMessageBoxes({IDOK});
    PrintOnePage();
    const std::vector<std::pair<int, ipp_jstate_t>> waiting = System->Jobs("KeldorA4");
    Shell("/usr/sbin/cupsenable KeldorA4");
    ASSERT_EQ(static_cast<int>(waiting.size()), before + 1);
    EXPECT_LT(waiting.front().second, IPP_JSTATE_STOPPED) << "the job waits, not printed";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "WARNING");
    EXPECT_EQ(box.text,
              "The printer \"KeldorA4\" is stopped: the printout waits in its queue as job " +
                  std::to_string(waiting.front().first) +
                  " and prints when the printer is started again.\n"
                  "The print system says: paper jam for the test");
    // Started again, the printer prints the job that waited.
    const fs::path pdf = FinishedJob("KeldorA4", before);
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(AllText(ReadPdfWords(pdf.string())).find("IDENTIFICATION"), std::string::npos);
    ExpectNoPrintFiles();
}

// The spool file of a job cannot be made (the temporary folder is a file): the message names the
// printer, the folder and the system's reason, and nothing goes to the queue.
TEST_F(CupsPrint, SpoolFileThatCannotBeMadeIsToldWithTheFolderAndReason) {
    const fs::path notFolder = System->root / "not-a-folder";
    WriteFile(notFolder, "a file");
    const char* tmp = std::getenv("TMPDIR");
    const std::string savedTmp = tmp ? tmp : "";
    ::setenv("TMPDIR", notFolder.c_str(), 1);
    const int before = static_cast<int>(System->Jobs("KeldorA4").size());
    TestingAnswerMessageBoxes({IDOK});
    PrintOnePage();
    if (tmp)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.text, "The printout for the printer \"KeldorA4\" could not be made: its spool "
                        "file could not be created in the folder " +
                            notFolder.string() + ".\n" + std::strerror(ENOTDIR) + ".");
    EXPECT_EQ(static_cast<int>(System->Jobs("KeldorA4").size()), before);
    ExpectNoPrintFiles();
}

// Printer Setup saves the printer chosen: after a context was made from it (which takes the
// record's settings), the next Printer Setup opens on that printer with its settings, though the
// default printer has changed meanwhile.
TEST_F(CupsPrint, PrinterSetupOpensOnTheSavedQueue) {
    TestingAnswerPrintDialogOnPaper(DMPAPER_A5, true);
    ASSERT_EQ(PrintSetup(), 0);
    System->SetDefault("KeldorLetter");
    HDC dc = CreateSavedPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT));
    DeleteDC(dc);
    TestingAnswerPrintDialog(true);
    ASSERT_EQ(PrintSetup(), 0);
    const std::vector<TestingPrintDialog>& shown = TestingPrintDialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].device, "KeldorA4");
    EXPECT_TRUE(shown[1].setup);
    EXPECT_EQ(shown[1].device, "KeldorA4");
    EXPECT_EQ(shown[1].orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(shown[1].paper, DMPAPER_A5);
    ExpectNoPrintFiles();
}

TEST_F(CupsPrint, WithThePrintSystemGoneTheDialogsPdfFileIsNamedInAMessage) {
    System->Stop();
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    EXPECT_STREQ(entry, "PDF file,keldor,FILE:");
    TestingAnswerMessageBoxes({IDOK});
    PrintOnePage();
    ASSERT_TRUE(System->Start());
    EXPECT_EQ(TestingPrintDialogsShown().back().device, "PDF file");
    const fs::path file = home_ / "Documents" / "keldor-print-1.pdf";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    // The PDF file was what the dialog offered and the person took: the message says where the
    // printout went, and no more, and confirms it.
    EXPECT_EQ(box.caption, "PRINTOUT SAVED");
    EXPECT_EQ(box.text, "The printout was saved as the PDF file\n" + file.string());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(AllText(ReadPdfWords(file.string())).find("IDENTIFICATION"), std::string::npos);
}

// The printer was chosen while the print system ran; it is gone when the printout is handed over:
// the printout is kept as a PDF file, and the message names it.
TEST_F(CupsPrint, PrintSystemGoneBeforeTheHandOverKeepsThePrintoutAsANamedFile) {
    PRINTDLGA pd{};
    pd.lStructSize = 66;
    pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    TestingAnswerPrintDialog(true);
    ASSERT_TRUE(PrintDlgA(&pd));
    ASSERT_NE(pd.hDC, nullptr);
    DOCINFOA doc{static_cast<int>(sizeof(DOCINFOA)), " ", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(pd.hDC, &doc), 0);
    ASSERT_GT(StartPage(pd.hDC), 0);
    const char* line = "Calcium hardness handed over";
    TextOutA(pd.hDC, 1200, 1200, line, static_cast<int>(std::strlen(line)));
    EndPage(pd.hDC);
    System->Stop();
    TestingAnswerMessageBoxes({IDOK});
    EndDoc(pd.hDC);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    ASSERT_TRUE(System->Start());
    const fs::path file = home_ / "Documents" / "keldor-print-1.pdf";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "WARNING"); // not the file the person chose: no printout on paper
    EXPECT_NE(box.text.find("\"KeldorA4\""), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(file.string()), std::string::npos) << box.text;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(AllText(ReadPdfWords(file.string())).find("hardness"), std::string::npos);
}

} // namespace
