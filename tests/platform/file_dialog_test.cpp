// Open and save file dialogs answered through the test driver: filters, initial directory
// through the drive root, default extension, the existence and overwrite checks, and the
// outputs the program reads.
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the ANSI open and save dialog calls against a scratch folder that plays the drive root, and
// checks what they write back. A test fills an OPENFILENAMEA, queues the user's answers with the
// test driver and only then makes the call, which returns once the dialog has been answered.
// Afterwards it reads the record, the fixture's buffers and the driver's log of dialogs and
// message boxes. That log grows over several calls within one test, so the driver is reset before
// and after each one. The working directory belongs to the whole process and is saved and restored
// around each test.
class FileDialogTest : public testing::Test {
protected:
    // The old working directory has to be read before the move into root_, or TearDown would have
    // nowhere to return to.
    void SetUp() override {
        TestingResetDialogDriver();
        drive_.Set(root_);
        fs::create_directories(root_ + "/ZEPO/INHIB");
        saved_ = fs::current_path();
        fs::current_path(root_);
    }
    // A dialog without OFN_NOCHANGEDIR may have moved the process into the scratch tree. Going
    // back here happens before the members, folder_ among them, are destroyed.
    void TearDown() override {
        TestingResetDialogDriver();
        fs::current_path(saved_);
    }
    // The record points into file_ and title_, so it is usable only while the fixture lives, and
    // two records made in one test share both buffers. Neither buffer is cleared here: a name left
    // by an earlier call becomes the initial file of the next.
    OPENFILENAMEA Record(const char* filter, DWORD flags) {
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = filter;
        ofn.lpstrFile = file_;
        ofn.nMaxFile = sizeof file_;
        ofn.lpstrFileTitle = title_;
        ofn.nMaxFileTitle = sizeof title_;
        ofn.Flags = flags;
        return ofn;
    }

    // Must stay ahead of root_, whose initialiser reads it; members are initialised in the order
    // of declaration.
    const ScratchFolder folder_{"keldor-filedlg-"};
    const std::string root_ = folder_.String();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
    fs::path saved_;
    char file_[260] = {};
    char title_[64] = {};
};

// The workspace filter as the main window builds it from "Work files (*.sim)|*.sim||".
constexpr char kWorkFilter[] = "Work files (*.sim)\0*.sim\0\0";

// The answer has neither directory nor extension. The first comes from lpstrInitialDir, with \ZEPO
// resolved below the drive root, the second from lpstrDefExt. No plant7.sim exists yet, so
// OFN_OVERWRITEPROMPT has nothing to ask.
TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndReportsWhereNameAndExtensionStart) {
    OPENFILENAMEA ofn = Record(kWorkFilter, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    ofn.lpstrInitialDir = "\\ZEPO";
    ofn.lpstrDefExt = "sim";
    ofn.lpstrTitle = "Save Work File";
    TestingAnswerFileDialog("plant7");
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    const std::string expected = root_ + "/ZEPO/plant7.sim";
    EXPECT_EQ(std::string(file_), expected);
    // Both offsets count characters from the start of lpstrFile, so adding one to the buffer gives
    // the tail of the path. Here the extension starts 7 characters after the name, past "plant7.".
    EXPECT_EQ(std::string(file_ + ofn.nFileOffset), "plant7.sim");
    EXPECT_EQ(std::string(file_ + ofn.nFileExtension), "sim");
    EXPECT_STREQ(title_, "plant7.sim");

    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    const TestingFileDialog& asked = TestingFileDialogsShown()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "Save Work File");
    EXPECT_EQ(asked.initialDirectory, root_ + "/ZEPO");
    EXPECT_EQ(asked.defaultExtension, "sim");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].first, "Work files (*.sim)");
    EXPECT_EQ(asked.filters[0].second, "*.sim");
    // Unless OFN_NOCHANGEDIR, the chosen directory becomes the current one.
    EXPECT_EQ(fs::current_path(), fs::path(root_ + "/ZEPO"));
}

// The default extension is for names without one: the result must not become report.txt.sim,
// although .txt matches neither the filter nor lpstrDefExt.
TEST_F(FileDialogTest, NameWithItsOwnExtensionKeepsIt) {
    OPENFILENAMEA ofn = Record(kWorkFilter, OFN_NOCHANGEDIR);
    ofn.lpstrDefExt = "sim";
    TestingAnswerFileDialog(root_ + "/ZEPO/report.txt");
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(file_), root_ + "/ZEPO/report.txt");
    EXPECT_EQ(fs::current_path(), fs::path(root_));
}

TEST_F(FileDialogTest, SeveralFiltersAndAPatternWithADirectory) {
    constexpr char kImages[] =
        "BMP files (*.bmp)\0*.bmp\0PCX files (*.pcx)\0*.pcx\0TIF files (*.tif)\0*.tif\0\0";
    OPENFILENAMEA ofn = Record(kImages, 0);
    // Filter numbers in the record count from 1, so 2 opens on PCX and the answer's 3 means TIF,
    // which is element 2 of the zero-based filters vector.
    ofn.nFilterIndex = 2;
    TestingAnswerFileDialog("graph", 3);
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(ofn.nFilterIndex, 3u); // the filter the user ended with
    const TestingFileDialog& asked = TestingFileDialogsShown().at(0);
    ASSERT_EQ(asked.filters.size(), 3u);
    EXPECT_EQ(asked.filters[2].second, "*.tif");
    EXPECT_EQ(asked.filterIndex, 2);

    // " Inhibitor files (*.inh)|\ZEPO\INHIB\*.inh||": the pattern's directory is where it opens.
    constexpr char kInhibitors[] = " Inhibitor files (*.inh)\0\\ZEPO\\INHIB\\*.inh\0\0";
    // OFN_FILEMUSTEXIST checks the disk, so the file has to be there before the dialog is
    // answered.
    std::ofstream(root_ + "/ZEPO/INHIB/A1.INH") << "x";
    file_[0] = '\0'; // no initial file, whose directory would come first
    OPENFILENAMEA open = Record(kInhibitors, OFN_FILEMUSTEXIST);
    TestingAnswerFileDialog("A1.INH");
    ASSERT_TRUE(GetOpenFileNameA(&open));
    EXPECT_EQ(TestingFileDialogsShown().at(1).initialDirectory, root_ + "/ZEPO/INHIB");
    EXPECT_EQ(std::string(file_), root_ + "/ZEPO/INHIB/A1.INH");
}

// The typed "old" becomes old.sim first, and the overwrite check is made on that completed name.
// IDNO leads to a second dialog inside the same GetSaveFileNameA call, which then takes "new".
TEST_F(FileDialogTest, OverwriteIsAskedAndNoGoesBackToTheDialog) {
    std::ofstream(root_ + "/ZEPO/old.sim") << "x";
    OPENFILENAMEA ofn = Record(kWorkFilter, OFN_OVERWRITEPROMPT);
    ofn.lpstrInitialDir = "\\ZEPO";
    ofn.lpstrDefExt = "sim";
    TestingAnswerFileDialog("old");
    TestingAnswerMessageBoxes({IDNO});
    TestingAnswerFileDialog("new");
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(file_), root_ + "/ZEPO/new.sim");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("old.sim already exists"), std::string::npos);
    EXPECT_EQ(TestingFileDialogsShown().size(), 2u);
    EXPECT_EQ(TestingFileDialogsShown()[1].initialName, "old.sim"); // the dialog comes back
}

// One call goes through three dialogs: each refused name costs one message box, and the third name
// ends it. The folder nodir is never created, so the second refusal complains of the path and not
// of the file.
TEST_F(FileDialogTest, OpenOfAMissingFileIsRefusedUntilAnExistingOneIsChosen) {
    std::ofstream(root_ + "/ZEPO/there.sim") << "x";
    OPENFILENAMEA ofn = Record(kWorkFilter, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    ofn.lpstrInitialDir = "\\ZEPO";
    TestingAnswerFileDialog("missing.sim");
    TestingAnswerMessageBoxes({IDOK});
    TestingAnswerFileDialog("nodir/x.sim");
    TestingAnswerMessageBoxes({IDOK});
    TestingAnswerFileDialog("there.sim");
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file_), root_ + "/ZEPO/there.sim");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("File not found"), std::string::npos);
    EXPECT_NE(TestingMessageBoxesShown()[1].text.find("Path does not exist"), std::string::npos);
}

// FALSE alone does not tell a cancel from a failure; CommDlgExtendedError does, being 0 after a
// cancel.
TEST_F(FileDialogTest, CancelAndTooSmallABufferReturnFalse) {
    OPENFILENAMEA ofn = Record(kWorkFilter, 0);
    TestingCancelFileDialog();
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    // The bare name takes 15 characters and a terminator, so it cannot fit in 8 bytes even without
    // its directory.
    char small[8] = {};
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    TestingAnswerFileDialog("a-long-name.sim");
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

} // namespace

namespace {

// Qt's own file dialog, typed into as a person would.
TEST_F(FileDialogTest, RealDialogReturnsTheTypedNameWithTheDefaultExtension) {
    char file[260] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kWorkFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = "\\ZEPO";
    ofn.lpstrDefExt = "sim";
    ofn.lpstrTitle = "Save Work File";
    // 0x0D is the Enter key. The typing is arranged beforehand because the modal call below does
    // not return until the dialog closes.
    TestingPressKeyInRealModal(0x0D, "typed");
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(file), root_ + "/ZEPO/typed.sim");
    EXPECT_EQ(TestingLastRealModalTitle(), "Save Work File");
}

// An open dialog that does not ask for an existing file takes a new name in the real dialog too.
TEST_F(FileDialogTest, RealOpenDialogTakesANewNameWhenTheFileNeedNotExist) {
    // The buffer starts with a pattern instead of a file name; the typed name has to replace it
    // completely.
    char file[260] = "*.DAT";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "DATA files (*.dat)\0*.dat\0\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = "\\ZEPO";
    ofn.lpstrTitle = "Select DAT File";
    TestingPressKeyInRealModal(0x0D, "new.dat");
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file), root_ + "/ZEPO/new.dat");
    // With Flags at zero no existence check applies, so new.dat is accepted at once although it is
    // not on disk.
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    EXPECT_EQ(TestingFileDialogsShown()[0].flags, 0u);
}

} // namespace
