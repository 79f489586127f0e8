// The data directory from the settings file: first start, a stored directory, and values that
// must not be used.
#include "state/data_directory.h"

#include "platform/kernel.h"
#include "support/scratch_drive.h"

#include <unistd.h>

namespace {

class DataDirectoryTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        char cwd[512];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        savedCwd_ = cwd;
        work_ = root_ + "/work";
        std::filesystem::create_directories(work_);
        ASSERT_EQ(::chdir(work_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(savedCwd_.c_str()), 0);
        ScratchDrive::TearDown();
    }
    std::string Stored() const {
        char value[1024];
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
        ASSERT_TRUE(WritePrivateProfileStringA(kSettingsSection, kSettingsKey, c.value.c_str(),
                                               kSettingsFile));
        EXPECT_EQ(LoadDataDirectory(), c.expected);
        EXPECT_EQ(std::string(DataDirectory), work_);
        EXPECT_EQ(Stored(), work_) << "the current directory replaces the bad value";
    }
}

} // namespace
