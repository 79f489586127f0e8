// Printing: jobs into PDF files (checked with poppler's pdftotext), the text of printed pages,
// aborted jobs, printer capabilities and the print dialog's blocks.
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives print jobs from the printer context to the finished PDF, and checks return codes, the
// text recorded by the testing driver, and the file itself as poppler's command line tools read
// it. The fixture gives each test a folder of its own, sends the default printer's output to a
// file there, and resets the print and dialog drivers before and after. Tests of numbered files
// take that redirection off first. Answers to dialogs and message boxes are set before the call
// that shows them. Checks that need poppler come last, because skipping leaves the test at that
// point.
std::string Capture(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A pipe that cannot be opened gives the same empty text as a command without output, so
    // callers notice either by the text they miss.
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t n;
    // Appended by count and not as a C string, because the rendered page read through here is
    // binary and may hold zero bytes.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// A set, so comparisons do not depend on the order in which the folder is listed. The folder must
// exist, or the iterator throws.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.insert(e.path().filename().string());
    return out;
}

// The shell's status is zero only if both tools are found; their paths are thrown away.
bool HavePoppler() {
    return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null "
                       "2>&1") == 0;
}

// The default printer's context, as the program makes it from the profile entry.
HDC DefaultPrinterDC() {
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    std::string text = entry;
    // The entry reads device, driver, port. "PDF file,keldor,FILE:" gives a = 8 and b = 15.
    // Without any comma a + 1 wraps to 0, the second search fails as well, and the check below
    // returns null.
    std::size_t a = text.find(','), b = text.find(',', a + 1);
    if (a == std::string::npos || b == std::string::npos)
        return nullptr;
    // CreateDCA takes the driver before the device, the reverse of their order in the entry.
    return CreateDCA(text.substr(a + 1, b - a - 1).c_str(), text.substr(0, a).c_str(),
                     text.substr(b + 1).c_str(), nullptr);
}

class Print : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("keldor-print-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, since tests compare
        // the folder's whole content.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        pdf_ = (dir_ / "job.pdf").string();
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        // Jobs of the default printer's context end in this file. An empty path takes the
        // redirection off.
        TestingDirectPrintingTo(pdf_);
    }
    void TearDown() override {
        TestingResetPrintDriver();
        TestingResetDialogDriver(); // the boxes a printout said stay with its test
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string pdf_;
};

// The structure keeps only the pointer, so the name must outlive the job's start; the tests pass
// literals. With no output named here, the context's own output decides where the document goes.
DOCINFOA Doc(const char* name) {
    return DOCINFOA{static_cast<int>(sizeof(DOCINFOA)), name, nullptr, nullptr, 0};
}

// Draws a page with a heading at (1200, 1200) and a line lower down, plus shapes.
void DrawPage(HDC dc, const char* heading, const char* lower) {
    // A negative height asks for the size of the characters without internal leading: 200 pixels
    // at 1200 per inch are 12 points.
    HFONT font = CreateFontA(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    // The heading is drawn before the lower line, and tests rely on that order when they pick
    // entry 0 or 1 of a recorded page.
    TextOutA(dc, 1200, 1200, heading, static_cast<int>(std::strlen(heading)));
    TextOutA(dc, 1200, 6000, lower, static_cast<int>(std::strlen(lower)));
    Rectangle(dc, 600, 600, 3000, 900);
    MoveToEx(dc, 600, 2000, nullptr);
    LineTo(dc, 6000, 2000);
    Ellipse(dc, 600, 3000, 1800, 4200);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

// Follows one job through its required order: StartDoc, then StartPage and EndPage for each page,
// then EndDoc. The file gets its real name only in that last step, so the folder is listed before
// and after it.
TEST_F(Print, TwoPageJobWritesTwoPagesWithTheTextWhereItWasDrawn) {
    HDC dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    EXPECT_TRUE(TestingPrintJobOpen());
    ASSERT_GT(StartPage(dc), 0);
    DrawPage(dc, "Calcium hardness first", "Lower line first");
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawPage(dc, "Second page heading", "Lower line second");
    ASSERT_GT(EndPage(dc), 0);
    // Until the document ends only a temporary file beside it exists.
    EXPECT_FALSE(fs::exists(pdf_));
    EXPECT_EQ(Names(dir_), std::set<std::string>{".job.pdf.keldor-new"});
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_FALSE(TestingPrintJobOpen());
    // Read while the context still exists; the offsets are needed at the end, after it has been
    // deleted.
    int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    int offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    DeleteDC(dc);
    ASSERT_TRUE(fs::exists(pdf_));
    EXPECT_EQ(Names(dir_), std::set<std::string>{"job.pdf"});

    // Indexed by page, then by text call. DrawPage makes two text calls, and its shapes add no
    // entries.
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][0].text, "Calcium hardness first");
    EXPECT_EQ(pages[0][0].x, 1200);
    EXPECT_EQ(pages[0][0].y, 1200);
    EXPECT_EQ(pages[1][1].text, "Lower line second");
    EXPECT_EQ(pages[1][1].y, 6000);

    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
    // The blanks are part of pdfinfo's column layout, so the string must match them exactly.
    EXPECT_NE(Capture("pdfinfo '" + pdf_ + "'").find("Pages:           2"), std::string::npos);
    // -f and -l limit the output to one page, and the final dash sends it to standard output,
    // where Capture reads it.
    std::string one = Capture("pdftotext -layout -f 1 -l 1 '" + pdf_ + "' -");
    std::string two = Capture("pdftotext -layout -f 2 -l 2 '" + pdf_ + "' -");
    ASSERT_NE(one.find("Calcium hardness first"), std::string::npos) << one;
    // In text laid out from top to bottom, the smaller position means the heading stands above the
    // lower line.
    EXPECT_LT(one.find("Calcium hardness first"), one.find("Lower line first"));
    EXPECT_EQ(one.find("Second page heading"), std::string::npos);
    EXPECT_NE(two.find("Second page heading"), std::string::npos) << two;
    EXPECT_NE(two.find("Lower line second"), std::string::npos);

    // Where: the word's box in points (72 per inch) from the sheet's corner. The heading was drawn
    // one inch (1200 device pixels) right of and below the printable area's corner.
    std::string boxes = Capture("pdftotext -bbox -f 1 -l 1 '" + pdf_ + "' -");
    std::size_t word = boxes.find(">Calcium<");
    ASSERT_NE(word, std::string::npos) << boxes;
    // Searches backwards from the word to the start of its own tag, which carries the box's
    // coordinates.
    std::size_t tag = boxes.rfind("<word", word);
    double xMin = 0, yMin = 0;
    ASSERT_EQ(std::sscanf(boxes.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2);
    // Text positions count from the printable area but the box counts from the sheet, hence the
    // added offset. One device pixel is 0.06 points, so the 1200 pixels alone make 72 points.
    EXPECT_NEAR(xMin, (offsetX + 1200) * 72.0 / 1200, 2.0);
    // The cell's top lies a little above the glyphs' box.
    EXPECT_NEAR(yMin, (offsetY + 1200) * 72.0 / 1200, 4.0);
}

TEST_F(Print, AbortedJobsLeaveNoFileAndNoOpenJob) {
    // By the abort procedure after the first page, by AbortDoc, and by deleting the context.
    static int calls;
    // The counter is static so that the lambda needs no capture and can become a plain function
    // pointer. It keeps its value when the test is repeated in one process, so it starts from zero
    // here.
    calls = 0;
    // The first call makes the counter 1, and 1 < 1 is false, so the job is cancelled at the end
    // of its first page.
    auto cancelAfterFirstPage = [](HDC, int) -> BOOL { return ++calls < 1; };
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        HDC dc = DefaultPrinterDC();
        ASSERT_NE(dc, nullptr);
        DOCINFOA doc = Doc("Printing Gorvex(R) Graph");
        ASSERT_GT(StartDocA(dc, &doc), 0);
        ASSERT_GT(StartPage(dc), 0);
        DrawPage(dc, "Cancelled", "Never printed");
        if (way == 0) {
            // The escape form of SetAbortProc. The unary plus turns the lambda into a function
            // pointer, which can then be cast to the parameter's type.
            ASSERT_GT(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(+cancelAfterFirstPage),
                             nullptr),
                      0);
            // EndPage calls the procedure and reports its refusal. From then on the job is gone,
            // so starting a page or ending the document is an error.
            EXPECT_EQ(EndPage(dc), SP_APPABORT);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(StartPage(dc), SP_ERROR);
            EXPECT_EQ(EndDoc(dc), SP_ERROR);
        } else if (way == 1) {
            ASSERT_GT(EndPage(dc), 0);
            EXPECT_GT(AbortDoc(dc), 0);
        }
        // For the third way this is the step that aborts: the document and even its page are still
        // open. For the other two it only frees the context.
        DeleteDC(dc);
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_TRUE(Names(dir_).empty());
    }
}

TEST_F(Print, AbortProcedureRunsAfterEveryPage) {
    static int calls;
    calls = 0;
    HDC dc = DefaultPrinterDC();
    // Installed before the document starts, and it must still be in force for its pages. The count
    // is above zero after each call, so the job continues.
    ASSERT_GT(SetAbortProc(dc, [](HDC, int) -> BOOL { return ++calls > 0; }), 0);
    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        ASSERT_GT(EndPage(dc), 0);
    }
    // Three empty pages give three calls. Checked before EndDoc, so the number stands for the
    // pages alone.
    EXPECT_EQ(calls, 3);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(TestingPrintedPages().size(), 3u);
    DeleteDC(dc);
}

TEST_F(Print, PrinterCapabilitiesDescribeThePageAt1200Dpi) {
    HDC dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1200);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 1200);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // At 1200 per inch Letter is 8.5 * 1200 = 10200 by 11 * 1200 = 13200. A4 is about 9921 by
    // 14031, and the tolerance of 5 also admits the size rounded to points, which is off by 4 and
    // 2.
    int width = GetDeviceCaps(dc, PHYSICALWIDTH), height = GetDeviceCaps(dc, PHYSICALHEIGHT);
    // Letter is 8.5 x 11 in, A4 210 x 297 mm.
    bool letter = width == 10200 && height == 13200;
    // (A4 as whole points, 595 x 842, gives 9917 x 14033.)
    bool a4 = std::abs(width - 9921) <= 5 && std::abs(height - 14031) <= 5;
    EXPECT_TRUE(letter || a4) << width << " x " << height;
    int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    EXPECT_GT(offsetX, 0);
    // Margins are equal on opposite sides, so the printable width is the sheet less twice the
    // offset.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), width - 2 * offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), height - 2 * GetDeviceCaps(dc, PHYSICALOFFSETY));
    // The width in whole millimetres comes from the printable pixels: 9600 of them would be 203.2
    // mm, reported as 203.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE),
              static_cast<int>(std::lround(GetDeviceCaps(dc, HORZRES) * 25.4 / 1200)));
    // A colour printer: more colours than a palette holds; printed directly.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_GE(GetDeviceCaps(dc, DRIVERVERSION), 778);
    // Text metrics on the printer are in its pixels.
    HFONT font = CreateFontA(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // The cell is the requested 200 pixels plus internal leading, so it is somewhat taller than
    // the characters.
    EXPECT_GT(tm.tmHeight, 200);
    EXPECT_LT(tm.tmHeight, 260);
    SelectObject(dc, old);
    DeleteObject(font);
    // An information context has the same capabilities and prints nothing.
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    std::string text = entry;
    // Both commas are known to be there, because DefaultPrinterDC made a context from the same
    // entry.
    std::size_t a = text.find(','), b = text.find(',', a + 1);
    HDC ic = CreateICA(text.substr(a + 1, b - a - 1).c_str(), text.substr(0, a).c_str(),
                       text.substr(b + 1).c_str(), nullptr);
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), GetDeviceCaps(dc, HORZRES));
    DOCINFOA doc = Doc(" ");
    // An information context answers questions about the device but cannot start a document.
    EXPECT_EQ(StartDocA(ic, &doc), SP_ERROR);
    DeleteDC(ic);
    DeleteDC(dc);
    EXPECT_EQ(CreateDCA("keldor", "No such printer", "CUPS:", nullptr), nullptr);
}

TEST_F(Print, DeviceModeTurnsThePage) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    // dmFields names the members that count; a value set without its flag would not be asked for.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COLOR;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmPaperSize = DMPAPER_LETTER;
    mode.dmColor = DMCOLOR_MONOCHROME;
    HDC dc = CreateDCA("keldor", "PDF file", "FILE:", &mode);
    ASSERT_NE(dc, nullptr);
    // Letter on its side: 11 inches give 13200 pixels across and 8.5 inches give 10200 down.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 13200);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 10200);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2);
    DeleteDC(dc);
}

TEST_F(Print, GrayScaleChosenInThePrintDialogGivesAPrinterOfTwoColours) {
    for (const bool gray : {false, true}) {
        PRINTDLGA pd{};
        pd.lStructSize = 66;
        pd.Flags = PD_RETURNDC;
        // The arguments are whether the dialog is accepted, landscape, and gray scale.
        TestingAnswerPrintDialog(true, false, gray);
        ASSERT_TRUE(PrintDlgA(&pd));
        ASSERT_NE(pd.hDC, nullptr);
        EXPECT_EQ(GetDeviceCaps(pd.hDC, NUMCOLORS), gray ? 2 : -1);
        auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
        EXPECT_EQ(mode->dmColor, gray ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR);
        GlobalUnlock(pd.hDevMode);
        DeleteDC(pd.hDC);
        // The dialog allocated both blocks, as none were passed in, and the caller has to free
        // them along with the context.
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
    }
}

// Monochrome printers: a printer made with its own settings has two colours, one made with a mode
// asking for colour keeps its colours; a reset brings colour printers back.
TEST_F(Print, MonochromePrintersHaveTwoColoursUntilReset) {
    TestingMakePrintersMonochrome();
    HDC dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2);
    DeleteDC(dc);
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    // Only colour is requested; that alone must outweigh the monochrome setting of the printers.
    mode.dmFields = DM_COLOR;
    mode.dmColor = DMCOLOR_COLOR;
    dc = CreateDCA("keldor", "PDF file", "FILE:", &mode);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    DeleteDC(dc);
    TestingResetPrintDriver();
    dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    DeleteDC(dc);
}

TEST_F(Print, PrintDialogFillsTheBlocksAndReturnsTheContext) {
    PRINTDLGA pd{};
    pd.lStructSize = 66;
    // With the first flag the number of copies is carried in the device mode, and nCopies comes
    // back as 1.
    pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
    TestingAnswerPrintDialog(true, true);
    ASSERT_TRUE(PrintDlgA(&pd));
    ASSERT_EQ(TestingPrintDialogsShown().size(), 1u);
    EXPECT_FALSE(TestingPrintDialogsShown()[0].setup);
    ASSERT_NE(pd.hDC, nullptr);
    ASSERT_NE(pd.hDevMode, nullptr);
    ASSERT_NE(pd.hDevNames, nullptr);
    EXPECT_EQ(pd.nCopies, 1);
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(mode->dmSize, 156);
    EXPECT_EQ(mode->dmDriverExtra, 0);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(pd.hDevMode);
    // The returned context already has the landscape page, so it is wider than it is high.
    EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), GetDeviceCaps(pd.hDC, VERTRES));

    // The names: the default printer's (the default "device" profile entry up to its comma).
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    auto* names = static_cast<const char*>(GlobalLock(pd.hDevNames));
    DEVNAMES header;
    // The block starts with the header, and the strings follow at offsets counted from the block's
    // start. The header is copied out because the block is read as plain characters.
    std::memcpy(&header, names, sizeof header);
    EXPECT_EQ(std::string(names + header.wDeviceOffset),
              std::string(entry).substr(0, std::string(entry).find(',')));
    EXPECT_EQ(header.wDefault, DN_DEFAULTPRN);
    GlobalUnlock(pd.hDevNames);

    // The context prints into the job.
    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(pd.hDC, &doc), 0);
    ASSERT_GT(StartPage(pd.hDC), 0);
    EndPage(pd.hDC);
    EndDoc(pd.hDC);
    DeleteDC(pd.hDC);
    EXPECT_TRUE(fs::exists(pdf_));

    // The setup dialog opens on the blocks given and refills them in place.
    HGLOBAL oldMode = pd.hDevMode, oldNames = pd.hDevNames;
    // Cleared so that a context found here afterwards can only come from the next call.
    pd.hDC = nullptr;
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
    // Landscape is not requested this time, so finding it below shows that the dialog took it from
    // the block.
    TestingAnswerPrintDialog(true);
    ASSERT_TRUE(PrintDlgA(&pd));
    // Shown dialogs accumulate, so entry 1 is the second one.
    EXPECT_TRUE(TestingPrintDialogsShown()[1].setup);
    EXPECT_EQ(pd.hDevMode, oldMode);
    EXPECT_EQ(pd.hDevNames, oldNames);
    mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE); // kept from the block
    GlobalUnlock(pd.hDevMode);
    DeleteDC(pd.hDC);

    // Cancel: FALSE, no context, the blocks untouched.
    pd.hDC = nullptr;
    TestingAnswerPrintDialog(false);
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_EQ(pd.hDevMode, oldMode);
    // Cancelling leaves the blocks with the caller. They are still the handles saved above, so
    // each is freed once.
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(Print, PrintDialogFallsBackToTheDefaultPrinterAndReturnsDefaultsWithoutAsking) {
    // A saved printer that no longer exists.
    std::string bytes(8, '\0');
    // The nulls are appended as single characters, because a literal with a null inside would be
    // cut there.
    bytes += std::string("keldor") + '\0' + "Vanished printer" + '\0' + "CUPS:" + '\0';
    // Offsets of driver, device and port: the header takes 8 bytes, "keldor" and its null 7 more,
    // which gives 15, and "Vanished printer" and its null 17 more, which gives 32.
    DEVNAMES header{8, 15, 32, 0};
    std::memcpy(bytes.data(), &header, sizeof header);
    HGLOBAL names = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(names), bytes.data(), bytes.size());
    GlobalUnlock(names);
    PRINTDLGA pd{};
    pd.lStructSize = 66;
    pd.hDevNames = names;
    pd.Flags = PD_RETURNDC;
    TestingAnswerPrintDialog(true);
    ASSERT_TRUE(PrintDlgA(&pd));
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    std::string defaultDevice = std::string(entry).substr(0, std::string(entry).find(','));
    // The dialog must already open on the default printer, not merely return it.
    EXPECT_EQ(TestingPrintDialogsShown()[0].device, defaultDevice);
    auto* data = static_cast<const char*>(GlobalLock(pd.hDevNames));
    std::memcpy(&header, data, sizeof header);
    EXPECT_EQ(std::string(data + header.wDeviceOffset), defaultDevice);
    GlobalUnlock(pd.hDevNames);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PRINTDLGA defaults{};
    defaults.lStructSize = 66;
    // Defaults can be asked for only with both block handles null, which the zeroed structure
    // provides. No context is requested, so hDC stays null.
    defaults.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&defaults));
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u); // no second dialog
    EXPECT_NE(defaults.hDevMode, nullptr);
    EXPECT_EQ(defaults.hDC, nullptr);
    GlobalFree(defaults.hDevMode);
    GlobalFree(defaults.hDevNames);

    PRINTDLGA wrong{};
    // A structure of the wrong size is rejected.
    wrong.lStructSize = 12;
    EXPECT_FALSE(PrintDlgA(&wrong));
}

TEST_F(Print, WithoutRedirectionJobsGoToNumberedFilesInTheDocumentsFolder) {
    TestingDirectPrintingTo("");
    // A home of the test's own until the test ends, however it ends.
    const SavedEnvironment home("HOME"), config("XDG_CONFIG_HOME");
    home.Set(dir_.string());
    config.Set((dir_ / "config").string());
    // "FILE:" asks for a new numbered file; a port ("CUPS:", "LPT1:") is no file name either.
    const char* outputs[] = {"FILE:", "CUPS:", "LPT1:"};
    // n selects the output and is also the number expected in the file's name, since each job
    // leaves its file behind and the next one takes the following number.
    for (int n = 1; n <= 3; ++n) {
        HDC dc = CreateDCA("keldor", "PDF file", outputs[n - 1], nullptr);
        ASSERT_NE(dc, nullptr);
        DOCINFOA doc = Doc(" ");
        ASSERT_GT(StartDocA(dc, &doc), 0);
        ASSERT_GT(StartPage(dc), 0);
        EndPage(dc);
        // Forgets the box of the previous round, so that the count of one below belongs to this
        // job. The answer must be in place before EndDoc, which shows the message.
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        EndDoc(dc);
        DeleteDC(dc);
        const fs::path file = dir_ / "Documents" / ("keldor-print-" + std::to_string(n) + ".pdf");
        EXPECT_TRUE(fs::exists(file)) << n;
        EXPECT_FALSE(fs::exists(outputs[n - 1])) << n;
        // Nobody chose that file: the message says where the printout went.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u) << n;
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        EXPECT_NE(
            TestingMessageBoxesShown()[0].text.find("saved as the PDF file\n" + file.string()),
            std::string::npos)
            << TestingMessageBoxesShown()[0].text;
    }
    // A file the program names is written without a word.
    TestingResetDialogDriver();
    const std::string named = (dir_ / "named.pdf").string();
    HDC dc = CreateDCA("keldor", "PDF file", named.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    EXPECT_TRUE(fs::exists(named));
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// A PDF file chosen in the print dialog: the message says where the printout was saved and
// nothing about printers, under a caption that confirms it. Without the dialog the numbered
// file's message still says why there was no printout on paper, as a warning.
TEST_F(Print, AFileChosenInThePrintDialogIsNamedAlone) {
    TestingDirectPrintingTo("");
    // A home of the test's own until the test ends, however it ends.
    const SavedEnvironment home("HOME"), config("XDG_CONFIG_HOME");
    home.Set(dir_.string());
    config.Set((dir_ / "config").string());
    char entry[256];
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    // The messages below depend on there being no printer, so any other entry stops the test here.
    ASSERT_STREQ(entry, "PDF file,keldor,FILE:"); // no printer known

    const fs::path first = dir_ / "Documents" / "keldor-print-1.pdf";
    PRINTDLGA pd{};
    pd.lStructSize = 66;
    pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
    TestingAnswerPrintDialog(true);
    ASSERT_TRUE(PrintDlgA(&pd));
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_EQ(TestingPrintDialogsShown().back().device, "PDF file");
    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(pd.hDC, &doc), 0);
    ASSERT_GT(StartPage(pd.hDC), 0);
    EndPage(pd.hDC);
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_GT(EndDoc(pd.hDC), 0);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    EXPECT_TRUE(fs::exists(first));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "The printout was saved as the PDF file\n" + first.string());
    // Nothing went wrong: the box confirms, as the program confirms a loaded product.
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "PRINTOUT SAVED");

    // Starts the count of message boxes again for the second job.
    TestingResetDialogDriver();
    // Same device and port as before, but not made by the dialog, and that alone changes the text
    // and the caption.
    HDC dc = CreateDCA("keldor", "PDF file", "FILE:", nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(StartDocA(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    EndPage(dc);
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // Number 2, because the first job's file is still in the folder.
    const fs::path second = dir_ / "Documents" / "keldor-print-2.pdf";
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "No printer could be reached: the print system is not running or knows no "
              "printer.\n\nThe printout was saved as the PDF file\n" +
                  second.string());
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
}

// The page rendered by poppler at 50 dots per inch (24 device pixels a dot), as RGB pixels.
struct Rendered {
    int width = 0, height = 0;
    std::string rgb;
    // Three bytes a pixel, rows without padding. On a page 425 wide, (100, 75) starts at (75 * 425
    // + 100) * 3 = 95925. There is no range check, so the point must lie on the page.
    COLORREF At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return RGB(static_cast<BYTE>(rgb[i]), static_cast<BYTE>(rgb[i + 1]),
                   static_cast<BYTE>(rgb[i + 2]));
    }
};

// Returns a page of width 0 if the tool gave no readable image, so callers check the width before
// reading pixels.
Rendered RenderFirstPage(const std::string& pdf) {
    Rendered page;
    std::string ppm = Capture("pdftoppm -r 50 -f 1 -l 1 '" + pdf + "'");
    int max = 0, consumed = 0;
    // %n stores how many characters the header took and is not counted in the result, so a full
    // match gives 3.
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &page.width, &page.height, &max, &consumed) != 3)
        return Rendered{};
    // Exactly one whitespace byte separates the header from the pixels, hence the + 1.
    page.rgb = ppm.substr(static_cast<std::size_t>(consumed) + 1);
    // Too few bytes for the stated size would make At read past the end.
    if (page.rgb.size() < static_cast<std::size_t>(page.width * page.height * 3))
        return Rendered{};
    return page;
}

TEST_F(Print, DrawingCallsReachThePageWhereTheyDraw) {
    HDC dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    // A blue bitmap to copy onto the page, as the report logo is.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP logo = CreateCompatibleBitmap(dc, 40, 20);
    HGDIOBJ oldBitmap = SelectObject(memory, logo);
    RECT all{0, 0, 40, 20};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(memory, &all, blue);

    DOCINFOA doc = Doc(" ");
    ASSERT_GT(StartDocA(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT box{1200, 1200, 3600, 2400};
    EXPECT_TRUE(FillRect(dc, &box, red));
    // Enlarges the 40 x 20 bitmap 60 times each way, onto x 4800 to 7200 and y 1200 to 2400.
    EXPECT_TRUE(StretchBlt(dc, 4800, 1200, 2400, 1200, memory, 0, 0, 40, 20, SRCCOPY));
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    // Both Polygon and PatBlt fill with the selected brush, so one selection serves the two calls.
    HGDIOBJ oldBrush = SelectObject(dc, green);
    POINT triangle[3] = {{1200, 4800}, {3600, 4800}, {2400, 3000}};
    EXPECT_TRUE(Polygon(dc, triangle, 3));
    EXPECT_TRUE(PatBlt(dc, 4800, 3600, 1200, 1200, PATCOPY));
    SelectObject(dc, oldBrush);
    HFONT font = CreateFontA(-200, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT textBox{1200, 6000, 9000, 7200};
    // A length of -1 means the text ends at its null; the result is the text's height, so zero
    // would be a failure.
    EXPECT_GT(DrawTextA(dc, "Drawn with DrawTextA", -1, &textBox, DT_LEFT | DT_SINGLELINE), 0);
    SelectObject(dc, oldFont);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // The bitmap has to leave the memory context before it can be deleted.
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(logo), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(red),
          static_cast<HGDIOBJ>(green), static_cast<HGDIOBJ>(font)})
        DeleteObject(o);

    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_NE(Capture("pdftotext -f 1 -l 1 '" + pdf_ + "' -").find("Drawn with DrawTextA"),
              std::string::npos);
    Rendered page = RenderFirstPage(pdf_);
    ASSERT_GT(page.width, 0);
    // The rendering covers the whole sheet while drawing starts at the printable corner, so the
    // offset is added before dividing by 1200 / 50 = 24.
    auto at = [&](int deviceX, int deviceY) {
        return page.At((offsetX + deviceX) / 24, (offsetY + deviceY) / 24);
    };
    // Each probe lies well inside its shape, where no edge smoothing alters the colour: (2400,
    // 1800) is the centre of the red box.
    EXPECT_EQ(at(2400, 1800), RGB(255, 0, 0));     // FillRect
    EXPECT_EQ(at(6000, 1800), RGB(0, 0, 255));     // StretchBlt
    EXPECT_EQ(at(2400, 4400), RGB(0, 160, 0));     // Polygon with the selected brush
    EXPECT_EQ(at(5400, 4200), RGB(0, 160, 0));     // PatBlt with the selected brush
    EXPECT_EQ(at(8000, 1800), RGB(255, 255, 255)); // nothing drawn there
    EXPECT_EQ(at(600, 600), RGB(255, 255, 255));
}
