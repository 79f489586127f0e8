// EnsureFileWritable: a file that cannot be had is reported with its path and the reason.
#include "shell/file_access.h"

#include "platform/testing_dialogs.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EnsureFileWritableTest, FailureNamesTheFileAndTheReasonWithoutAdministratorAdvice) {
    TestingInstallDialogDriver();
    TestingResetDialogDriver();
    // Queued before the call, since the message box needs its answer while the call is running.
    TestingAnswerMessageBoxes({IDOK});
    // The directory itself is absent, so creating the file fails as well as opening it, with the
    // reason expected below.
    const char* path = "/nonexistent-keldor-dir/UNIT.CNF";
    EXPECT_EQ(EnsureFileWritable(path, "The units file"), -1);
    const auto& shown = TestingMessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "ERROR");
    EXPECT_NE(shown[0].text.find("The units file can not be opened or created."),
              std::string::npos);
    EXPECT_NE(shown[0].text.find(path), std::string::npos);
    EXPECT_NE(shown[0].text.find("No such file or directory"), std::string::npos) << shown[0].text;
    // Leaving off the first letter matches the word with either a capital or a small a.
    EXPECT_EQ(shown[0].text.find("dministrat"), std::string::npos);
    TestingResetDialogDriver();
}

} // namespace
