// Tests of the product and metallurgy choice lists over a copy of the sample INHIB folder.
#include "products/product_listing.h"

#include "products/product_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test its own writable copy of the sample folder, so a test may add, damage or lock
// files without touching the source data. The counts in the tests rest on what that folder holds:
// three files that list as products and three as metals. A sample file added there changes the
// expected sizes below.
class ProductSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder.
        folder_ = fs::temp_directory_path() /
                  ("keldor-inhib-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was killed may have left a folder of this name. It
        // has to go first, because copy_file throws when the target already exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The iterator does not descend and copy_file takes regular files only, so a subfolder in
        // the sample data would make SetUp throw.
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), folder_ / file.path().filename());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Keeps the order of the entries, so a position found in the names can be used as an index
    // into the entries.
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
        // The name column is padded to 25 characters, which puts the tab at index 25 and the
        // description at 26. With at most 25 characters of description the whole text is at most
        // 25 + 1 + 25 = 51 long.
        EXPECT_EQ(entry.text.find('\t'), 25u) << entry.text;
        EXPECT_LE(entry.text.size(), 51u);
    }
    // Each neighbour must come strictly before the next, so two entries that compare as equal
    // would fail here as well.
    for (std::size_t i = 1; i < products.size(); ++i)
        EXPECT_TRUE(CompareFileEntries(products[i - 1], products[i]));
    const auto metals = FileNames(ListSelectionFiles(folder_.string(), SelectMetals));
    ASSERT_EQ(metals.size(), 3u);
    EXPECT_NE(std::find(metals.begin(), metals.end(), "NORATE.MET"), metals.end());
}

TEST_F(ProductSelectionTest, ShortFilesAreListedAsDamagedAndTheRestListed) {
    // A file too short for any record comes first in directory order as often as not; either way
    // it is listed as damaged and the listing goes on.
    std::ofstream(folder_ / "AAAA.PRD") << "xx";
    // With no options given, permissions() replaces the whole mode, so the owner's write bit is
    // really gone before the listing runs.
    fs::permissions(folder_ / "DISPERSE.PRD",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto entries = ListSelectionFiles(folder_.string(), SelectProducts);
    const auto names = FileNames(entries);
    // Three sample products plus AAAA.PRD; the read-only file must be among them.
    EXPECT_EQ(names.size(), 4u);
    const auto shortFile = std::find(names.begin(), names.end(), "AAAA.PRD");
    ASSERT_NE(shortFile, names.end());
    // Names and entries run in the same order, so the distance from the start of the names is the
    // index of the entry.
    EXPECT_TRUE(entries[static_cast<std::size_t>(shortFile - names.begin())].damaged);
    // Listing changes no attribute: the read-only file stays read-only.
    EXPECT_EQ(fs::status(folder_ / "DISPERSE.PRD").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

// Damaged files (random bytes, a file cut short, a record whose name holds control characters)
// are listed by their file names marked as damaged, never by the bytes where a name would be; the
// sound files keep their names and descriptions.
TEST_F(ProductSelectionTest, DamagedFilesAreListedByFileNameMarkedDamaged) {
    std::vector<char> sample;
    {
        std::ifstream in(folder_ / "SCALECOR.PRD", std::ios::binary);
        sample.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Guards the copy of the first 100 bytes below, and makes sure that CUT100.PRD is really
    // shorter than its source.
    ASSERT_GT(sample.size(), 100u);
    // A fixed seed gives the same "random" file in every run, so a failure can be repeated.
    std::mt19937 bytes(51);
    std::vector<char> random(3965);
    for (char& b : random)
        b = static_cast<char>(bytes() & 0xFF);
    // CONTROL.PRD starts as a sound record and goes through the normal writer, so the control
    // characters in the name are all that this test spoils. The G behind \x02 is no hex digit and
    // so ends the escape; a letter from A to F there would be swallowed by it.
    ProductSlot control{};
    ASSERT_TRUE(LoadProductFile((folder_ / "SCALECOR.PRD").string().c_str(), control).Ok());
    SetFieldText(control.record.name, "SCALE\x01\x02GUARD");
    ASSERT_TRUE(WriteProductFile((folder_ / "CONTROL.PRD").string().c_str(), control,
                                 ProductFileLayout::Plain)
                    .Ok());
    const struct {
        const char* name;
        std::vector<char> bytes; // empty: already written
    } damaged[] = {
        {"RANDOM.PRD", random},
        {"CUT100.PRD", {sample.begin(), sample.begin() + 100}},
        {"CONTROL.PRD", {}},
    };
    // CONTROL.PRD is on disk already, and opening it here would truncate it to nothing, hence the
    // skip for empty bytes.
    for (const auto& d : damaged)
        if (!d.bytes.empty())
            std::ofstream(folder_ / d.name, std::ios::binary)
                .write(d.bytes.data(), static_cast<std::streamsize>(d.bytes.size()));

    const auto entries = ListSelectionFiles(folder_.string(), SelectProducts);
    ASSERT_EQ(entries.size(), 3u + std::size(damaged));
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&](const FileListEntry& e) { return e.fileName == d.name; });
        ASSERT_NE(found, entries.end());
        EXPECT_TRUE(found->damaged);
        // Builds the expected text from the file name alone: "RANDOM.PRD" has 10 characters and
        // gets 15 blanks to fill the 25 of the name column, then come the tab and the mark.
        std::string text = d.name;
        text.resize(25, ' ');
        EXPECT_EQ(found->text, text + "\t** DAMAGED FILE **");
    }
    for (const FileListEntry& entry : entries) {
        if (entry.damaged)
            continue;
        SCOPED_TRACE(entry.fileName);
        // The two bounds refuse bytes from 0x80 up whether char is signed (negative, below 0x20)
        // or unsigned (above 0x7E).
        for (char c : entry.text)
            EXPECT_TRUE(c == '\t' || (c >= 0x20 && c < 0x7F));
        // Index 26 is the first character behind the tab. substr throws if the text is shorter
        // than that, so a sound entry without its tab column fails too.
        EXPECT_NE(entry.text.substr(26), "** DAMAGED FILE **");
    }
}

// Files the list used to leave out without a word are listed as damaged: one longer than any
// layout (200 MB of zeros), random bytes behind the scrambling marker, and a sound header with
// random raw materials behind it. A sound scrambled record stored under another file's name
// belongs to that file and stays out.
TEST_F(ProductSelectionTest, FilesOnceLeftOutAreListedAsDamaged) {
    { std::ofstream zero(folder_ / "ZERO.PRD", std::ios::binary); }
    // Extends the empty file with zeros to 209715200 bytes, the length quoted in the message
    // checked below. File systems with sparse files need hardly any disk space for it.
    fs::resize_file(folder_ / "ZERO.PRD", 200u * 1024 * 1024);
    std::vector<char> copper;
    {
        std::ifstream in(folder_ / "COPPER.MET", std::ios::binary);
        copper.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The copy of the first 223 bytes below needs a source at least that long.
    ASSERT_GE(copper.size(), 3965u);
    std::mt19937 bytes(20261215);
    std::vector<char> header(copper.begin(), copper.begin() + 223);
    while (header.size() < 3965)
        header.push_back(static_cast<char>(bytes() & 0xFF));
    // The marker is stored low byte first: 9999 is 0x270F, so the file starts with 0x0F, then
    // 0x27.
    std::vector<char> scrambled = {static_cast<char>(9999 & 0xFF), static_cast<char>(9999 >> 8)};
    while (scrambled.size() < 2 + 3965)
        scrambled.push_back(static_cast<char>(bytes() & 0xFF));
    for (const auto& [name, content] :
         {std::pair{"HEADER.MET", header}, std::pair{"SCRAMBLE.MET", scrambled}})
        std::ofstream(folder_ / name, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    // The record names ABC.MET as its file but is stored as XYZ.MET, and that mismatch alone is
    // what keeps it off the list.
    ProductSlot other{};
    ASSERT_TRUE(LoadProductFile((folder_ / "COPPER.MET").string().c_str(), other).Ok());
    SetFieldText(other.record.fileName, "ABC.MET");
    ASSERT_TRUE(WriteProductFile((folder_ / "XYZ.MET").string().c_str(), other,
                                 ProductFileLayout::Scrambled)
                    .Ok());

    const auto products = ListSelectionFiles(folder_.string(), SelectProducts);
    const auto metals = ListSelectionFiles(folder_.string(), SelectMetals);
    // Three samples and ZERO.PRD make 4 products; three samples, HEADER.MET and SCRAMBLE.MET make
    // 5 metals. XYZ.MET is in neither count.
    EXPECT_EQ(products.size(), 4u);
    EXPECT_EQ(metals.size(), 5u);
    for (const char* name : {"ZERO.PRD", "HEADER.MET", "SCRAMBLE.MET"}) {
        SCOPED_TRACE(name);
        const auto& list = std::string(name).ends_with(".PRD") ? products : metals;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const FileListEntry& e) { return e.fileName == name; });
        ASSERT_NE(found, list.end());
        EXPECT_TRUE(found->damaged);
        std::string text = name;
        text.resize(25, ' ');
        EXPECT_EQ(found->text, text + "\t** DAMAGED FILE **");
    }
    const auto names = FileNames(metals);
    EXPECT_EQ(std::find(names.begin(), names.end(), "XYZ.MET"), names.end());

    // The reasons the refusals give.
    ProductRecord record{};
    const ProductFileResult zero =
        JudgeProductListFile((folder_ / "ZERO.PRD").string().c_str(), record);
    EXPECT_EQ(ProductFileErrorText("ZERO.PRD", zero),
              "ZERO.PRD is not a valid product file! It is 209715200 bytes long; no layout of "
              "these files is longer than " +
                  std::to_string(MaxProductFileBytes) + " bytes.");
    // Being refused is not enough: the status must also differ from Dropped, since this file has
    // to show up in the list as damaged.
    const ProductFileResult named =
        JudgeProductListFile((folder_ / "SCRAMBLE.MET").string().c_str(), record);
    EXPECT_FALSE(named.Ok());
    EXPECT_NE(named.status, ProductFileStatus::Dropped);
}

// A folder that does not exist gives the same empty list as one without files, so callers need no
// check of their own.
TEST_F(ProductSelectionTest, MissingOrEmptyFolderGivesNoEntries) {
    EXPECT_TRUE(ListSelectionFiles((folder_ / "missing").string(), SelectProducts).empty());
    fs::create_directories(folder_ / "empty");
    EXPECT_TRUE(ListSelectionFiles((folder_ / "empty").string(), SelectMetals).empty());
}

// The file names in the first two checks point the other way, which shows that the text decides
// first. Comparing bytes would put "abc" behind "ABD", since 'a' is 97 and 'A' is 65. Only when
// the texts are equal apart from case do the file names count, and a full tie is false, as a
// strict ordering for sorting requires.
TEST(CompareFileEntriesTest, ComparesTextsThenFileNamesWithoutCase) {
    EXPECT_TRUE(CompareFileEntries({"abc", "Z.PRD"}, {"ABD", "A.PRD"}));
    EXPECT_FALSE(CompareFileEntries({"ABD", "A.PRD"}, {"abc", "Z.PRD"}));
    EXPECT_TRUE(CompareFileEntries({"same", "a.prd"}, {"SAME", "B.PRD"}));
    EXPECT_FALSE(CompareFileEntries({"same", "b.prd"}, {"SAME", "B.PRD"}));
}

} // namespace
