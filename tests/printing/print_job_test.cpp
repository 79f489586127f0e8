// The cancel dialog procedures of the print job, called directly on dialog 28; the shared
// print-dialog record across the first and later dialogs, and the printer settings saved for the
// next Printer Setup.
#include "printing/print_job.h"

#include "platform/dialogs.h"
#include "platform/testing.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/print_resources.h"
#include "resources/dialog_print_cancel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class CancelDialog : public testing::Test {
protected:
    void SetUp() override {
        RegisterPrintResources();
        PrintJobState.abort = 0;
    }
    void TearDown() override {
        if (dialog_ && IsWindow(dialog_))
            DestroyWindow(dialog_);
        PrintJobState.abort = 0;
    }
    HWND dialog_ = nullptr;
};

// The second procedure takes the focus to Cancel when it opens, and a command only raises the
// abort flag: the dialog stays open, unlike with the procedure the print job installs.
TEST_F(CancelDialog, SecondProcedureFocusesCancelAndOnlySetsTheAbortFlag) {
    dialog_ = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kDialogPrintCancel), nullptr,
                                 AbortPrintDlgProc2, 0);
    ASSERT_NE(dialog_, nullptr);
    HWND cancel = GetDlgItem(dialog_, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    SetFocus(dialog_);
    ASSERT_NE(GetFocus(), cancel);
    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_INITDIALOG, 0, 0), TRUE);
    EXPECT_EQ(GetFocus(), cancel);

    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_PAINT, 0, 0), FALSE);
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_EQ(AbortPrintDlgProc2(dialog_, WM_COMMAND, IDCANCEL, 0), 1);
    EXPECT_EQ(PrintJobState.abort, 1);
    EXPECT_TRUE(IsWindow(dialog_));
}

constexpr const char* kOwnerClass = "KeldorPrintRecordTest";

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The record as the program's start leaves it, with a main window as its owner; every job writes
// into a file of the test's own.
class PrintRecord : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (std::filesystem::temp_directory_path() /
                ("keldor-print-record-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        FreePrinterSettings();
        PrintJobState = {};
        WNDCLASSA existing{};
        if (!GetClassInfoA(nullptr, kOwnerClass, &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.lpszClassName = kOwnerClass;
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        owner_ = CreateWindowExA(0, kOwnerClass, "MAIN", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        InitPrintDialogRecord(owner_);
    }
    void TearDown() override {
        if (PrintJobState.dialog.hDC)
            DeleteDC(PrintJobState.dialog.hDC);
        FreePrinterSettings();
        PrintJobState = {};
        if (owner_ && IsWindow(owner_))
            DestroyWindow(owner_);
        TestingResetPrintDriver();
        std::filesystem::remove(pdf_);
    }
    // A print command's dialog answered with OK; the job's context is not used.
    void Print() {
        TestingAnswerPrintDialog(true);
        HDC dc = BeginPrintJob();
        EXPECT_NE(dc, nullptr);
        EXPECT_EQ(PrintJobState.abort, 0);
        if (dc)
            DeleteDC(dc);
        PrintJobState.dialog.hDC = nullptr;
    }
    void SetupDialog() {
        TestingAnswerPrintDialog(true);
        EXPECT_EQ(PrintSetup(), 0);
    }
    std::string pdf_;
    HWND owner_ = nullptr;
};

// Whichever comes first, a print or the Printer Setup: the record starts with the main window as
// owner and the page-number and selection flags, and that first dialog and every later one run
// without owner and with only the flags of their kind; the record keeps none of them between.
TEST_F(PrintRecord, AfterTheFirstDialogTheRecordHasNoOwnerAndNoPageFlags) {
    constexpr DWORD kPrint = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
    constexpr DWORD kSetup = PD_PRINTSETUP | PD_RETURNDC;
    for (bool setupFirst : {false, true}) {
        SCOPED_TRACE(setupFirst ? "Printer Setup first" : "print first");
        FreePrinterSettings();
        PrintJobState = {};
        InitPrintDialogRecord(owner_);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        EXPECT_EQ(PrintJobState.dialog.hwndOwner, owner_);
        EXPECT_EQ(PrintJobState.dialog.Flags, PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION);
        EXPECT_EQ(PrintJobState.dialog.lStructSize, 66u);
        EXPECT_EQ(PrintJobState.dialog.nCopies, 1);
        EXPECT_EQ(PrintJobState.setUp, 0);

        if (setupFirst)
            SetupDialog();
        else
            Print();
        EXPECT_EQ(PrintJobState.setUp, 1);
        EXPECT_EQ(PrintJobState.dialog.hwndOwner, nullptr);
        EXPECT_EQ(PrintJobState.dialog.Flags & (PD_NOPAGENUMS | PD_NOSELECTION), 0u);
        Print();
        SetupDialog();
        Print();
        EXPECT_EQ(PrintJobState.dialog.hwndOwner, nullptr);
        EXPECT_EQ(PrintJobState.dialog.Flags & (PD_NOPAGENUMS | PD_NOSELECTION), 0u);

        const std::vector<TestingPrintDialog>& shown = TestingPrintDialogsShown();
        ASSERT_EQ(shown.size(), 4u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            const bool setup = i == 2 || (i == 0 && setupFirst);
            EXPECT_EQ(shown[i].setup, setup);
            EXPECT_EQ(shown[i].flags, setup ? kSetup : kPrint);
            EXPECT_EQ(shown[i].owner, nullptr);
        }
    }
}

// The printer and settings chosen in Printer Setup are saved: a context made from them (as the
// graph windows print) takes the record's blocks, and the next Printer Setup opens on the saved
// printer and settings again, while a print dialog then starts from the printer's defaults.
TEST_F(PrintRecord, PrinterSetupOpensOnTheSavedPrinterAndSettings) {
    TestingAnswerPrintDialogOnPaper(DMPAPER_A5, true);
    ASSERT_EQ(PrintSetup(), 0);
    ASSERT_NE(PrintJobState.savedDevMode, nullptr);
    ASSERT_NE(PrintJobState.savedDevNames, nullptr);

    HDC dc = CreateSavedPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(PrintJobState.dialog.hDevMode, nullptr);
    EXPECT_EQ(PrintJobState.dialog.hDevNames, nullptr);
    EXPECT_GT(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)); // landscape
    DeleteDC(dc);

    SetupDialog();
    SetupDialog(); // the record kept the blocks of the last setup
    dc = CreateSavedPrinterDC();
    ASSERT_NE(dc, nullptr);
    DeleteDC(dc);
    Print(); // the record has no blocks now: the printer's defaults

    const std::vector<TestingPrintDialog>& shown = TestingPrintDialogsShown();
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shown[i].setup);
        EXPECT_EQ(shown[i].device, "PDF file");
        EXPECT_EQ(shown[i].orientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(shown[i].paper, DMPAPER_A5);
    }
    EXPECT_FALSE(shown[3].setup);
    EXPECT_EQ(shown[3].orientation, DMORIENT_PORTRAIT);
    EXPECT_NE(shown[3].paper, DMPAPER_A5);
    // The record's blocks are its own, not the saved copies it was handed.
    EXPECT_NE(PrintJobState.dialog.hDevMode, PrintJobState.savedDevMode);
    EXPECT_NE(PrintJobState.dialog.hDevNames, PrintJobState.savedDevNames);
}

} // namespace
