// Tests of the profile string (INI file) calls.
#include "platform/kernel.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Drives the profile calls against a real INI file: entries are written, read back, listed and
// deleted. SetUp points KELDOR_DRIVE at a scratch folder, so the drive-less path in kIni lands
// below root_, and gtest builds a new fixture for each test, so entries don't carry over. Most
// checks read back through Get, while the listing and truncation tests pass their own buffers. The
// last test needs no file and looks values up in a string instead.
class ProfileTest : public testing::Test {
protected:
    void SetUp() override {
        drive_.Set(root_);
        // The folder has to exist first, since a write into a missing directory fails, as
        // MissingDirectoryFailsTheWrite expects.
        fs::create_directories(root_ + "/Halvane");
    }
    std::string Get(const char* section, const char* key, const char* def = "none") {
        char buf[256];
        DWORD n = GetPrivateProfileStringA(section, key, def, buf, sizeof buf, kIni);
        // The returned count excludes the NUL, so it is the length of the value.
        return std::string(buf, n);
    }
    static constexpr const char* kIni = "\\Halvane\\halvnk.ini";
    // Order matters: root_ is initialised from folder_, and members are destroyed in reverse, so
    // drive_ goes before the folder.
    const ScratchFolder folder_{"keldor-profile-"};
    const std::string root_ = folder_.String();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
};

TEST_F(ProfileTest, RoundTripIgnoringCase) {
    EXPECT_EQ(Get("Keldor", "DataDir"), "none");
    EXPECT_TRUE(WritePrivateProfileStringA("Keldor", "DataDir", "C:\\ZEPO", kIni));
    EXPECT_TRUE(WritePrivateProfileStringA("Keldor", "Count", "42", kIni));
    EXPECT_TRUE(WritePrivateProfileStringA("Other", "DataDir", "elsewhere", kIni));
    EXPECT_EQ(Get("keldor", "DATADIR"), "C:\\ZEPO");
    EXPECT_EQ(Get("Other", "datadir"), "elsewhere");
    EXPECT_EQ(GetPrivateProfileIntA("Keldor", "Count", 7, kIni), 42u);
    EXPECT_EQ(GetPrivateProfileIntA("Keldor", "Missing", 7, kIni), 7u);

    // Rewriting a key replaces its value in place.
    EXPECT_TRUE(WritePrivateProfileStringA("KELDOR", "datadir", "D:\\WORK", kIni));
    EXPECT_EQ(Get("Keldor", "DataDir"), "D:\\WORK");
}

TEST_F(ProfileTest, ReadsAHandWrittenFile) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the first read.
    std::ofstream(root_ + "/Halvane/halvnk.ini")
        << "; comment\n[Paths]\n  Data = /home/x \r\n\n[Empty]\n";
    // Blanks around key and value are dropped, and so is the carriage return.
    EXPECT_EQ(Get("Paths", "Data"), "/home/x");
    EXPECT_EQ(Get("Empty", "Data", "dflt"), "dflt");
}

TEST_F(ProfileTest, DeletesAndLists) {
    WritePrivateProfileStringA("A", "k1", "1", kIni);
    WritePrivateProfileStringA("A", "k2", "2", kIni);
    WritePrivateProfileStringA("B", "k", "3", kIni);
    char buf[64];
    // A null key lists the section's keys, each ended by a NUL: "k1" and "k2" take 3 + 3 = 6
    // bytes.
    DWORD n = GetPrivateProfileStringA("A", nullptr, "", buf, sizeof buf, kIni);
    EXPECT_EQ(std::string(buf, n), std::string("k1\0k2\0", 6));
    n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, kIni);
    EXPECT_EQ(std::string(buf, n), std::string("A\0B\0", 4));

    // A null value deletes one key; a null key, as below, deletes the whole section.
    EXPECT_TRUE(WritePrivateProfileStringA("A", "k1", nullptr, kIni));
    EXPECT_EQ(Get("A", "k1"), "none");
    EXPECT_EQ(Get("A", "k2"), "2");
    EXPECT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, kIni));
    EXPECT_EQ(Get("B", "k"), "none");
}

TEST_F(ProfileTest, ValueIsTruncatedToTheBuffer) {
    WritePrivateProfileStringA("A", "long", "abcdefghij", kIni);
    char buf[5];
    DWORD n = GetPrivateProfileStringA("A", "long", "", buf, sizeof buf, kIni);
    // Five bytes hold four characters and the NUL, which isn't counted.
    EXPECT_EQ(n, 4u);
    EXPECT_STREQ(buf, "abcd");
}

TEST_F(ProfileTest, MissingDirectoryFailsTheWrite) {
    EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "v", "\\no such dir\\x.ini"));
}

TEST(ProfileText, ValuesAreFoundInTextAsInAFile) {
    const std::string text = "; comment\r\n[Other]\r\nKey=no\r\n[keldor DEMO]\r\n gxparms = /a/b "
                             "\r\nGXPARMS=/c/d\r\n[Keldor Demo]\nProductFileKey=" +
                             std::string(300, 'F') + "\n";
    // Section and key ignore case; the last entry of the last section of the name holds.
    EXPECT_EQ(ProfileStringFromText(text, "Keldor DEMO", "ProductFileKey", "def"),
              std::string(300, 'F'));
    // The earlier section sets gxparms twice, but the later one of the same name lacks it, so the
    // default comes back.
    EXPECT_EQ(ProfileStringFromText(text, "Keldor DEMO", "gxparms", "def"), "def");
    EXPECT_EQ(ProfileStringFromText(text, "OTHER", "key", "def"), "no");
    EXPECT_EQ(ProfileStringFromText(text, "Missing", "key", "def"), "def");
    EXPECT_EQ(ProfileStringFromText("", "Other", "Key", nullptr), "");
}

} // namespace
