// The print mode dialog: the choice in memory, Cancel, and ZEPO.CNF written only on a change.
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/print_job.h"
#include "printing/print_mode.h"
#include "resources/dialog_print_mode.h"
#include "state/data_directory.h"
#include "state/display_config.h"
#include "state/graph_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PrintModeDialog : public testing::Test {
protected:
    void SetUp() override {
        // The boxes and answers of a test that ran before count in no test here.
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        dir_ = fs::temp_directory_path() / ("keldor-print-mode-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::strcpy(saved_, DataDirectory);
        std::strcpy(DataDirectory, dir_.string().c_str());
        DisplayConfig.GraphPrintMode = 0;
    }
    void TearDown() override {
        std::strcpy(DataDirectory, saved_);
        TestingResetDialogDriver();
        fs::remove_all(dir_);
    }
    void Run(int button, int radio) {
        TestingScriptNextDialog(kDialogPrintMode, [=](HWND dialog) {
            if (radio)
                TestingClickButton(dialog, radio);
            TestingClickButton(dialog, button);
        });
        RunPrintModeDialog(nullptr, nullptr);
    }
    fs::path File() const { return dir_ / "ZEPO.CNF"; }
    fs::path dir_;
    char saved_[256] = {};
};

TEST_F(PrintModeDialog, CancelKeepsTheModeAndOkWithoutChangeWritesNothing) {
    Run(IDCANCEL, kPrintModeIndirect);
    EXPECT_EQ(DisplayConfig.GraphPrintMode, 0);
    Run(IDOK, 0);
    EXPECT_EQ(DisplayConfig.GraphPrintMode, 0);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrintModeDialog, ChangedModeIsWrittenWholeAndLaterBytesStay) {
    {
        std::ofstream out(File(), std::ios::binary);
        out << std::string(710, 'x');
    }
    Run(IDOK, kPrintModeIndirect);
    EXPECT_EQ(DisplayConfig.GraphPrintMode, 1);
    std::ifstream in(File(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 710u);
    std::int32_t mode = 0;
    std::memcpy(&mode, bytes.data() + 12, sizeof mode); // the print mode block at offset 12
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(bytes.substr(702), std::string(8, 'x'));
}

TEST_F(PrintModeDialog, FailedWriteIsToldAndTheChoiceStays) {
    std::strcpy(DataDirectory, (dir_ / "missing" / "deeper").string().c_str());
    TestingAnswerMessageBoxes({IDOK});
    Run(IDOK, kPrintModeIndirect);
    EXPECT_EQ(DisplayConfig.GraphPrintMode, 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
}

// After the dialog, OK or Cancel, the colour flags follow the default printer: the layer's
// printer counts more colours than a palette holds (-1), so both flags are set.
TEST_F(PrintModeDialog, TheDefaultPrintersColoursSetBothColourFlags) {
    HDC ic = CreateDefaultPrinterIC();
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(GetDeviceCaps(ic, NUMCOLORS), -1);
    DeleteDC(ic);
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        ColorOutputFlags.Print = 0;
        ColorOutputFlags.PrinterHasColours = 0;
        Run(button, 0);
        EXPECT_EQ(ColorOutputFlags.Print, 1);
        EXPECT_EQ(ColorOutputFlags.PrinterHasColours, 1);
    }
}

// A monochrome default printer (two colours) clears both colour flags, OK or Cancel.
TEST_F(PrintModeDialog, AMonochromeDefaultPrinterClearsBothColourFlags) {
    TestingMakePrintersMonochrome();
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        ColorOutputFlags.Print = 1;
        ColorOutputFlags.PrinterHasColours = 1;
        Run(button, 0);
        EXPECT_EQ(ColorOutputFlags.Print, 0);
        EXPECT_EQ(ColorOutputFlags.PrinterHasColours, 0);
    }
    TestingResetPrintDriver();
}

} // namespace
