// Help: WinHelpA opens the help window at the page that stands for the named help file.
#include "platform/help.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The pages come from the source tree, so the tests open the same files that are kept there.
const fs::path kSource = KELDOR_TEST_SOURCE_DIR;

// A drive whose data directory holds the help pages as a new data directory does.
class Help : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "ZEPO" / "help");
        // copy_file without options throws when the source is missing or the target exists, so a
        // page absent from the source tree stops the test here.
        for (const char* page : {"kdhelp.html", "kdhelp2.html", "kdorder.html"})
            fs::copy_file(kSource / "resources" / "help" / page, root_ / "ZEPO" / "help" / page);
        drive_.Set(root_.string());
        TestingResetDialogDriver();
    }
    void TearDown() override {
        // The window outlives the call that opened it. Closing it and pumping until idle keeps one
        // test's page from showing up in the next.
        WinHelpA(nullptr, nullptr, HELP_QUIT, 0);
        TestingPumpUntilIdle();
        TestingResetDialogDriver();
    }
    // The order matters: root_ is initialised from folder_, and members are destroyed in reverse,
    // so drive_ and root_ go before the folder.
    const ScratchFolder folder_{"keldor-help-test-"};
    const fs::path root_ = folder_.Path();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
};

} // namespace

TEST_F(Help, OpensTheNamedHelpFilesPageAtItsContents) {
    struct Case {
        const char* file;
        const char* page;
        const char* title;
    } cases[] = {{"\\ZEPO\\kdhelp.hlp", "kdhelp.html", "Program Usage"},
                 {"\\ZEPO\\kdhelp2.hlp", "kdhelp2.html", "Technical Manual"},
                 {"\\zepo\\KDORDER.HLP", "kdorder.html", "Ordering"}};
    // No HELP_QUIT comes between the cases, so the second and third calls must change the page
    // while help is already open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(WinHelpA(nullptr, c.file, HELP_CONTENTS, 0));
        EXPECT_EQ(fs::path(TestingHelpWindowPage()), root_ / "ZEPO" / "help" / c.page);
        EXPECT_NE(TestingHelpWindowTitle().find(c.title), std::string::npos)
            << TestingHelpWindowTitle();
        // A position of 0 means the text begins with the prefix; finding it further on would fail.
        EXPECT_EQ(TestingHelpWindowText().find("Keldor: "), 0u) << TestingHelpWindowText();
        EXPECT_NE(TestingHelpWindowText().find("Contents"), std::string::npos);
    }
    EXPECT_TRUE(WinHelpA(nullptr, nullptr, HELP_QUIT, 0));
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingHelpWindowPage(), "");
}

TEST_F(Help, APageBesideTheHelpFileServesWhenTheHelpFolderHasNone) {
    fs::rename(root_ / "ZEPO" / "help" / "kdorder.html", root_ / "ZEPO" / "kdorder.html");
    ASSERT_TRUE(WinHelpA(nullptr, "\\ZEPO\\kdorder.hlp", HELP_FINDER, 0));
    EXPECT_EQ(fs::path(TestingHelpWindowPage()), root_ / "ZEPO" / "kdorder.html");
}

TEST_F(Help, AMissingHelpFileIsReported) {
    // The answer is queued first because the message box comes up inside the WinHelpA call.
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_FALSE(WinHelpA(nullptr, "\\ZEPO\\kdmissing.hlp", HELP_CONTENTS, 0));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("kdmissing.hlp"), std::string::npos);
    EXPECT_EQ(TestingHelpWindowPage(), "");
}
