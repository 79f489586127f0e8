// COPY and COPY ALL on the one-water pages put the page's report on the clipboard as text.
#include "pages/deposition_page.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "textreports/report_commands.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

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
        ReportWater = 0;
    }
    void TearDown() override { page_test::CloseEverything(font_); }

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

TEST_F(PageCopyTest, ThePageMenuOffersItsCommandsAndCopyWorksFromIt) {
    HWND page = OpenWaterChemistryPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingMenuText(page), "&PRINT\nP&RINT ALL WINDOWS\n&COPY\nCOPY &ALL\n"
                                     "C&LOSE ALL PAGES\nCL&OSE\n");
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_TRUE(TestingChooseMenuItem(page, PageCommand::CmdCopy));
    TestingPumpUntilIdle();
    TestingRepublishClipboardAsOtherProgram();
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), AsPasted(textreport_test::Build(1)));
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
