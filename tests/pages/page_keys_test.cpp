// The page commands from the keyboard on every one-water page: each page opens as the program
// opens it (the chemistry page without activation, its indicator page after it), the desktop
// activates it, and then Alt+O opens the page's own "&OPTIONS" menu, whose C copies that page's
// report, and Alt alone and F10 open the same menu, not the main window's bar.
#include "pages/deposition_page.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "resources/resource_ids.h"
#include "resources/command_ids.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PageKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        // The main window has its own bar, whose "&FILES" a page's keys must not open.
        ASSERT_TRUE(SetMenu(MainWindow, LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuMain))));
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        TargetSettings.IndexKind = 1; // "... AT R.S.I. TARGET"
        ReportWater = 0;
    }
    void TearDown() override {
        TestingCloseMenuPopups();
        ReportWater = 0;
        page_test::CloseEverything(font_);
    }

    static std::string Clipboard() {
        TestingRepublishClipboardAsOtherProgram();
        return TestingClipboardMimeData("text/plain");
    }

    HFONT font_ = nullptr;
};

TEST_F(PageKeysTest, EveryOneWaterPageCopiesWithAltOThenCAndOpensItsOwnMenuWithAltAndF10) {
    struct Page {
        const char* name;
        bool chemistry;
        const char* reportTitle; // a line of the page's own report
    } pages[] = {
        {"water chemistry", true, "CHEMISTRY INPUT"},
        {"deposition indicators", false, "DEPOSITION POTENTIAL INDICATORS"},
    };
    for (int kind = 0; kind <= 5; ++kind) {
        for (const Page& p : pages) {
            SCOPED_TRACE(testing::Message() << p.name << " page of kind " << kind);
            ReportWater = static_cast<std::int16_t>(kind);
            HWND chemistry = OpenWaterChemistryPage();
            HWND indicators = OpenDepositionPage();
            ASSERT_NE(chemistry, nullptr);
            ASSERT_NE(indicators, nullptr);
            TestingPumpUntilIdle();
            HWND page = p.chemistry ? chemistry : indicators;

            // What the page's COPY command puts on the clipboard.
            TestingSetClipboardFromOtherProgram("text/plain", "before");
            SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
            TestingPumpUntilIdle();
            const std::string copy = Clipboard();
            ASSERT_NE(copy.find(p.reportTitle), std::string::npos) << copy.substr(0, 300);

            TestingActivateFromDesktop(page);
            EXPECT_EQ(GetFocus(), page);
            TestingSetClipboardFromOtherProgram("text/plain", "before");
            TestingDesktopAltKey(page, 'O');
            EXPECT_EQ(TestingOpenMenuPopup(), "&OPTIONS");
            TestingDesktopKey(page, 'C');
            EXPECT_EQ(TestingOpenMenuPopup(), "");
            EXPECT_EQ(Clipboard(), copy);

            TestingDesktopAltKey(page, VK_MENU);
            EXPECT_EQ(TestingOpenMenuPopup(), "&OPTIONS");
            EXPECT_EQ(TestingOpenMenuItem(), "&PRINT");
            TestingCloseMenuPopups();
            TestingDesktopKey(page, VK_F10);
            EXPECT_EQ(TestingOpenMenuPopup(), "&OPTIONS");
            TestingCloseMenuPopups();

            DestroyWindow(chemistry);
            DestroyWindow(indicators);
            TestingPumpUntilIdle();
        }
    }
    for (const TestingMessageBox& box : TestingMessageBoxesShown())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

} // namespace
