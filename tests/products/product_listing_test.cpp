// Tests of the product and metallurgy choice lists over a copy of the sample INHIB folder.
#include "products/product_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProductSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("keldor-inhib-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), folder_ / file.path().filename());
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::vector<std::string> FileNames(const std::vector<FileListEntry>& entries) {
        std::vector<std::string> names;
        for (const FileListEntry& entry : entries)
            names.push_back(entry.fileName);
        return names;
    }

    fs::path folder_;
};

TEST_F(ProductSelectionTest, ListsTheSampleProductsAndMetalsSortedByText) {
    const auto products = ListSelectionFiles(folder_.string(), SelectProducts);
    ASSERT_EQ(products.size(), 3u);
    for (const FileListEntry& entry : products) {
        EXPECT_EQ(entry.text.find('\t'), 25u) << entry.text;
        EXPECT_LE(entry.text.size(), 51u);
    }
    for (std::size_t i = 1; i < products.size(); ++i)
        EXPECT_TRUE(CompareFileEntries(products[i - 1], products[i]));
    const auto metals = FileNames(ListSelectionFiles(folder_.string(), SelectMetals));
    ASSERT_EQ(metals.size(), 3u);
    EXPECT_NE(std::find(metals.begin(), metals.end(), "NORATE.MET"), metals.end());
}

TEST_F(ProductSelectionTest, UnreadableFilesAreSkippedAndTheRestListed) {
    // A file too short for any record comes first in directory order as often as not; either way
    // it takes no entry and the listing goes on.
    std::ofstream(folder_ / "AAAA.PRD") << "xx";
    fs::permissions(folder_ / "DISPERSE.PRD",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto names = FileNames(ListSelectionFiles(folder_.string(), SelectProducts));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::find(names.begin(), names.end(), "AAAA.PRD"), names.end());
    // Listing changes no attribute: the read-only file stays read-only.
    EXPECT_EQ(fs::status(folder_ / "DISPERSE.PRD").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST_F(ProductSelectionTest, MissingOrEmptyFolderGivesNoEntries) {
    EXPECT_TRUE(ListSelectionFiles((folder_ / "missing").string(), SelectProducts).empty());
    fs::create_directories(folder_ / "empty");
    EXPECT_TRUE(ListSelectionFiles((folder_ / "empty").string(), SelectMetals).empty());
}

TEST(CompareFileEntriesTest, ComparesTextsThenFileNamesWithoutCase) {
    EXPECT_TRUE(CompareFileEntries({"abc", "Z.PRD"}, {"ABD", "A.PRD"}));
    EXPECT_FALSE(CompareFileEntries({"ABD", "A.PRD"}, {"abc", "Z.PRD"}));
    EXPECT_TRUE(CompareFileEntries({"same", "a.prd"}, {"SAME", "B.PRD"}));
    EXPECT_FALSE(CompareFileEntries({"same", "b.prd"}, {"SAME", "B.PRD"}));
}

} // namespace
