// The data directory from the settings file: first start, a stored directory, and values that
// must not be used.
#include "state/data_directory.h"

#include "platform/kernel.h"
#include "support/scratch_drive.h"
#include "support/write_failures.h"

#include <set>

#include <unistd.h>

namespace {

// Checks how LoadDataDirectory() settles DataDirectory from the settings file, and how
// DataDirectoryFromSettings() judges the same text without a file. The fixture moves the process
// into work_, so a fall back to the current directory can be told apart from data_, which the
// tests store as a valid value. A typical test writes a setting, loads it, then compares the
// returned source, the DataDirectory global and what Stored() reads back. The last test repeats
// the load while the file operations behind the store fail.
class DataDirectoryTest : public ScratchDrive {
protected:
    void SetUp() override {
        // The base set-up comes first because root_ is used below.
        ScratchDrive::SetUp();
        char cwd[512];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        savedCwd_ = cwd;
        work_ = root_ + "/work";
        std::filesystem::create_directories(work_);
        ASSERT_EQ(::chdir(work_.c_str()), 0);
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is restored before the base
        // class tears down the scratch drive that contains work_.
        ASSERT_EQ(::chdir(savedCwd_.c_str()), 0);
        ScratchDrive::TearDown();
    }
    std::string Stored() const {
        char value[1024];
        // The default "(none)" tells a missing key from one stored with an empty value.
        GetPrivateProfileStringA(kSettingsSection, kSettingsKey, "(none)", value, sizeof value,
                                 kSettingsFile);
        return value;
    }
    std::string savedCwd_;
    std::string work_;
};

TEST_F(DataDirectoryTest, FirstStartStoresTheCurrentDirectory) {
    EXPECT_EQ(LoadDataDirectory(), DataDirectorySource::FirstStart);
    EXPECT_EQ(std::string(DataDirectory), work_);
    EXPECT_EQ(Stored(), work_);
    EXPECT_TRUE(std::filesystem::exists(root_ + "/Halvane/halvnk.ini"));
}

TEST_F(DataDirectoryTest, StoredDirectoryIsUsedFromAnyWorkingDirectory) {
    std::filesystem::create_directories(root_ + "/Halvane");
    // data_ differs from the current directory, so a correct result can only come from the
    // setting; the added slash must be trimmed on loading.
    ASSERT_TRUE(WritePrivateProfileStringA(kSettingsSection, kSettingsKey, (data_ + "/").c_str(),
                                           kSettingsFile));
    EXPECT_EQ(LoadDataDirectory(), DataDirectorySource::Stored);
    EXPECT_EQ(std::string(DataDirectory), data_) << "without a trailing separator";
}

TEST_F(DataDirectoryTest, UnusableStoredValuesFallBackToTheCurrentDirectory) {
    std::filesystem::create_directories(root_ + "/Halvane");
    std::ofstream(root_ + "/plain-file") << "x";
    struct Case {
        const char* name;
        std::string value;
        DataDirectorySource expected;
    };
    // FAIL is matched as a prefix, so "FAILED" also counts as a first start instead of a rejected
    // path. The over-long value has kMaxDataDirectory + 11 characters: the slash and the letters.
    const Case cases[] = {
        {"FAIL marker", "FAIL", DataDirectorySource::FirstStart},
        {"FAIL with more text", "FAILED", DataDirectorySource::FirstStart},
        {"missing directory", root_ + "/nowhere", DataDirectorySource::Rejected},
        {"a file, not a directory", root_ + "/plain-file", DataDirectorySource::Rejected},
        {"over-long path", "/" + std::string(kMaxDataDirectory + 10, 'a'),
         DataDirectorySource::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the work_ stored by the previous case, so each case starts from its own bad
        // value.
        ASSERT_TRUE(WritePrivateProfileStringA(kSettingsSection, kSettingsKey, c.value.c_str(),
                                               kSettingsFile));
        EXPECT_EQ(LoadDataDirectory(), c.expected);
        EXPECT_EQ(std::string(DataDirectory), work_);
        EXPECT_EQ(Stored(), work_) << "the current directory replaces the bad value";
    }
}

// The settings file's text alone: a value holding a NUL is refused whole (its first part could
// name some other directory), and a refused value leaves DataDirectory alone.
TEST_F(DataDirectoryTest, SettingsTextIsReadWithoutAFile) {
    std::snprintf(DataDirectory, sizeof DataDirectory, "kept");
    const std::string section = std::string("[") + kSettingsSection + "]\r\n" + kSettingsKey + "=";
    // The part before the NUL is a usable directory, so a reader that stopped at the NUL would
    // return Stored instead of Rejected.
    EXPECT_EQ(DataDirectoryFromSettings(section + data_ + std::string(1, '\0') + "x\r\n"),
              DataDirectorySource::Rejected);
    EXPECT_EQ(DataDirectoryFromSettings(""), DataDirectorySource::FirstStart);
    // Covers both calls above: neither the refused value nor the empty text touched the global.
    EXPECT_EQ(std::string(DataDirectory), "kept");
    // A trailing backslash is dropped just as a forward slash is.
    EXPECT_EQ(DataDirectoryFromSettings(section + data_ + "\\\r\n"), DataDirectorySource::Stored);
    EXPECT_EQ(std::string(DataDirectory), data_);
    EXPECT_FALSE(std::filesystem::exists(root_ + "/Halvane"));
}

// Storing the current directory failing at each create, write and rename of the settings file:
// the old file (with the product-file key beside the refused value) byte for byte, no temporary
// file, and the run goes on with the current directory.
TEST_F(DataDirectoryTest, AFailedStoreKeepsTheOldSettingsFile) {
    const std::string folder = root_ + "/Halvane";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/halvnk.ini";
    const std::string old = std::string("[") + kSettingsSection + "]\r\n" + kSettingsKey + "=" +
                            root_ + "/nowhere\r\nProductFileKey=0011223344556677\r\n";
    // Starts as a value the check does not accept, so a load that never ran cannot pass.
    DataDirectorySource source = DataDirectorySource::Stored;
    write_failures::Operations ops;
    // Each round starts from the old file and an empty global, so finding work_ afterwards proves
    // that this round's load set it.
    ops.setUp = [&] {
        write_failures::WriteAll(file, old);
        DataDirectory[0] = '\0';
    };
    ops.save = [&] { source = LoadDataDirectory(); };
    ops.check = [&](const std::string&) {
        EXPECT_EQ(source, DataDirectorySource::Rejected);
        EXPECT_EQ(write_failures::ReadAll(file), old);
        // Comparing the whole listing makes a leftover temporary file fail as an extra name.
        EXPECT_EQ(write_failures::Names(folder), std::set<std::string>{"halvnk.ini"});
        EXPECT_EQ(std::string(DataDirectory), work_);
    };
    // Pins the number of failure points, so a change in the store's sequence of file operations
    // shows up here.
    EXPECT_EQ(write_failures::ForEachFailure(folder, ops), 5);
}

} // namespace
