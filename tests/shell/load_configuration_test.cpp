// The configuration loader at start-up: the units file's warnings, the report headers and the
// screen's colours, read in the loader's order; start-up files that are links.
#include "shell/load_configuration.h"

#include "engine/units.h"
#include "input/units_file.h"
#include "main_window_fixture.h"
#include "state/graph_settings.h"
#include "state/report_headers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

TEST_F(MainWindowTest, OlderUnitsFileAndHeaderFileAreReadAtStartUp) {
    // 96 bytes: the older layout, acid choice 2 at byte 80; heads.cnf with a title and "@@".
    std::vector<char> units(96, 0);
    units[80] = 2;
    units[94] = 1; // AlkalinityForm
    WriteBytes(DataFile("UNIT.CNF"), units);
    std::vector<char> heads(243, 0);
    std::memcpy(heads.data() + 162, "MONTHLY REPORT", 14);
    heads.push_back('@');
    heads.push_back('@');
    WriteBytes(DataFile("heads.cnf"), heads);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              std::string(kUnitsFileCheckText) + "\n\n" + DataFile("UNIT.CNF") +
                  ":\nIt is 96 bytes long, not the 100 bytes of the current layout: it was read "
                  "as an older layout, and the values it does not hold keep their defaults.");
    EXPECT_EQ(UnitSettings.acidChoice, 2) << "the file's acid choice survives start-up";
    EXPECT_STREQ(ReportHeaders.TitleLine, "MONTHLY REPORT");
    EXPECT_EQ(ReportHeaders.HeaderStyle, 1);
    EXPECT_EQ(ReportHeaders.TitleFlag, 1);
    EXPECT_EQ(ReportHeaders.HeaderLinesFlag, 0);
    // A screen with more than 256 colours: colour everywhere; the printer always counts as colour.
    EXPECT_EQ(ColorOutputFlags.Display, 1);
    EXPECT_EQ(ColorOutputFlags.PrinterHasColours, 1);
    EXPECT_EQ(+DisplayConfig.ForceColourPrinting, 1);
}

TEST_F(MainWindowTest, DamagedUnitsFileGivesTheDefaultsWithOneMessageAndStaysAsItWas) {
    // 100 bytes of which calcium holds 5 (its largest choice is 4) and magnesium the epm entry.
    std::vector<char> units(100, 0);
    units[0] = 5;
    units[2] = 4;
    units[94] = 1;
    WriteBytes(DataFile("UNIT.CNF"), units);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              std::string(kUnitsFileCheckText) + "\n\n" + DataFile("UNIT.CNF") +
                  ":\nIt holds a value no dialog sets: unit choice 0 is 5, outside 0 to 4. None "
                  "of it was taken: every unit is its first choice.");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 0);
    EXPECT_EQ(UnitSettings.choices[UnitField::Magnesium], 0) << "nothing of the file is taken";
    EXPECT_EQ(ReadBytes(DataFile("UNIT.CNF")), units);
}

// A units file that cannot be used: one message with the file's own words, then the file and
// the reason; every unit is its first choice, and the file (or what the link names) stays as it
// was.
TEST_F(MainWindowTest, UnusableUnitsFilesAreNamedWithTheirReason) {
    const std::string path = DataFile("UNIT.CNF");
    const std::string check = std::string(kUnitsFileCheckText) + "\n\n" + path + ":\n";
    const std::string tooShort = " bytes long, too short for the 80 bytes of the unit choices: "
                                 "every unit is its first choice.";
    // 100 random bytes: the first unit choice (calcium, 0 to 4) is the first value refused.
    const std::vector<char> random = RandomBytes(100, 20261215);
    std::int16_t calcium = 0;
    std::memcpy(&calcium, random.data(), 2);
    ASSERT_TRUE(calcium < 0 || calcium > 4);
    const std::string folder = root_ + "/units-folder";
    struct Case {
        const char* name;
        bool folderLink;         // the name is a link to a folder
        std::vector<char> bytes; // else the file's bytes
        std::string text;
    };
    const Case cases[] = {
        {"no bytes", false, {}, check + "It is 0" + tooShort},
        {"40 bytes", false, std::vector<char>(40, 1), check + "It is 40" + tooShort},
        {"100 random bytes", false, random,
         check + "It holds a value no dialog sets: unit choice 0 is " + std::to_string(calcium) +
             ", outside 0 to 4. None of it was taken: every unit is its first choice."},
        {"a link to a folder",
         true,
         {},
         std::string(kUnitsFileMissingText) + "\n\n" + path +
             ":\nIt cannot be opened: " + std::strerror(EISDIR) + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (c.folderLink) {
            std::filesystem::create_directories(folder);
            std::filesystem::create_symlink(folder, path);
        } else {
            WriteBytes(path, c.bytes);
        }
        TestingAnswerMessageBoxes({IDOK});
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text, c.text);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        for (std::int16_t choice : UnitSettings.choices)
            EXPECT_EQ(choice, 0);
        EXPECT_EQ(UnitSettings.alkalinityForm, 1);
        if (c.folderLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_TRUE(std::filesystem::is_directory(path));
            EXPECT_TRUE(std::filesystem::is_empty(folder));
        } else {
            EXPECT_EQ(ReadBytes(path), c.bytes);
        }
        TestingDestroyAllWindows();
        DrainMessages();
        MainWindow = nullptr;
        TestingResetDialogDriver();
    }
}

TEST_F(MainWindowTest, DamagedDisplayConfigurationIsNamedOnceAndReplacedByDefaults) {
    std::vector<char> units(100, 0);
    units[94] = 1; // AlkalinityForm
    WriteBytes(DataFile("UNIT.CNF"), units);
    // 702 bytes whose chemistry print flags hold 7: no row would print.
    std::vector<char> zepo(702, 0);
    for (std::size_t at = 264; at < 408; at += 4)
        zepo[at] = 7;
    WriteBytes(DataFile("ZEPO.CNF"), zepo);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string path = data_ + "/ZEPO.CNF";
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "I'm sorry, the display configuration file " + path +
                  " is damaged. The default display settings are in effect and have been saved "
                  "in it.");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    for (std::int32_t flag : DisplayConfig.ChemistryPrintFlags)
        EXPECT_EQ(flag, 0);
    const std::vector<char> saved = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(saved.size(), 702u);
    EXPECT_EQ(saved[264], 0);
    // The next start finds a sound file and says nothing.
    TestingDestroyAllWindows();
    DrainMessages();
    MainWindow = nullptr;
    TestingResetDialogDriver();
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOWNORMAL), 1);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// The screen's colour rule is the one every colour test of the program uses: more than two
// colours, or -1 for more than a palette holds. A 16-colour screen is a colour screen.
TEST(ScreenShowsColours, MoreThanTwoColoursOrUnlimitedIsColour) {
    const struct {
        int numColours;
        bool colour;
    } cases[] = {{-1, true}, {0, false}, {1, false}, {2, false},
                 {3, true},  {16, true}, {256, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ScreenShowsColours(c.numColours), c.colour) << c.numColours;
}

} // namespace

namespace {

namespace fs = std::filesystem;

// The start-up files as links to files outside the data directory: the start reads through a
// link but never creates or changes the file it names (content and permissions). A link the start
// must write (a missing or short display configuration, a settings file without the directory)
// is replaced by a regular file of its own.
class StartUpLinksTest : public MainWindowTest {
protected:
    struct Linked {
        std::string link;   // the start-up file's name
        std::string target; // the file the link names, outside the data directory
    };

    void SetUp() override {
        MainWindowTest::SetUp();
        outside_ = root_ + "/outside";
        fs::create_directories(outside_);
        fs::create_directories(root_ + "/Halvane");
    }

    // The same start again, as a new run of the program would make it.
    void StopWindows() {
        DestroyMainToolbar(nullptr);
        DestroyWhatIfToolbar(nullptr);
        TestingDestroyAllWindows();
        DrainMessages();
        MainWindow = nullptr;
        TestingResetDialogDriver();
    }

    Linked Link(const std::string& link, const char* targetName) {
        const Linked linked{link, outside_ + "/" + targetName};
        fs::remove(link);
        fs::create_symlink(linked.target, link);
        return linked;
    }

    Linked LinkToFile(const std::string& link, const char* targetName,
                      const std::vector<char>& bytes, fs::perms mode) {
        const Linked linked = Link(link, targetName);
        WriteBytes(linked.target, bytes);
        fs::permissions(linked.target, mode);
        return linked;
    }

    static fs::perms Mode(const std::string& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

    std::string SettingsFile() const { return root_ + "/Halvane/halvnk.ini"; }

    std::string outside_;
};

TEST_F(StartUpLinksTest, LinksToMissingFilesCreateNothingWhereTheyPoint) {
    const Linked links[] = {
        Link(DataFile("ZEPO.CNF"), "zepo"),
        Link(DataFile("UNIT.CNF"), "unit"),
        Link(DataFile("heads.cnf"), "heads"),
        Link(SettingsFile(), "halvnk"),
    };
    Start(); // no units file: the one warning
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
    for (const Linked& linked : links) {
        SCOPED_TRACE(linked.link);
        EXPECT_FALSE(fs::exists(linked.target));
    }
    // The files the start writes are its own now, in their folders; what it only reads stays a
    // link.
    EXPECT_FALSE(fs::is_symlink(DataFile("ZEPO.CNF")));
    EXPECT_EQ(ReadBytes(DataFile("ZEPO.CNF")).size(), 702u);
    EXPECT_FALSE(fs::is_symlink(SettingsFile()));
    const std::vector<char> settings = ReadBytes(SettingsFile());
    EXPECT_NE(std::string(settings.begin(), settings.end()).find("gxparms=" + data_),
              std::string::npos);
    EXPECT_TRUE(fs::is_symlink(DataFile("UNIT.CNF")));
    EXPECT_TRUE(fs::is_symlink(DataFile("heads.cnf")));
    EXPECT_TRUE(fs::is_empty(outside_));
}

TEST_F(StartUpLinksTest, LinksToFilesAreReadAndTheFilesKeepTheirBytesAndPermissions) {
    // A first start makes a sound display configuration to link to.
    Start();
    const std::vector<char> zepo = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(zepo.size(), 702u);
    StopWindows();

    std::vector<char> units(100, 0);
    units[0] = 1;  // calcium in its second unit
    units[94] = 1; // AlkalinityForm
    std::vector<char> heads(243, 0);
    std::memcpy(heads.data() + 162, "LINKED TITLE", 12);
    const std::string settings = "[Keldor DEMO]\r\ngxparms=" + data_ + "\r\n\r\n";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const struct {
        Linked linked;
        fs::perms mode;
        std::vector<char> bytes;
        bool staysLink;
    } cases[] = {
        // Read-only: no start gives it write permission.
        {LinkToFile(DataFile("ZEPO.CNF"), "zepo", zepo, readOnly), readOnly, zepo, true},
        {LinkToFile(DataFile("UNIT.CNF"), "unit", units, readOnly), readOnly, units, true},
        {LinkToFile(DataFile("heads.cnf"), "heads", heads, ownerOnly), ownerOnly, heads, true},
        {LinkToFile(SettingsFile(), "halvnk", {settings.begin(), settings.end()}, readOnly),
         readOnly,
         {settings.begin(), settings.end()},
         true},
    };
    Start(false);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 1) << "read through the link";
    EXPECT_STREQ(ReportHeaders.TitleLine, "LINKED TITLE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linked.link);
        EXPECT_EQ(ReadBytes(c.linked.target), c.bytes);
        EXPECT_EQ(Mode(c.linked.target), c.mode);
        EXPECT_EQ(fs::is_symlink(c.linked.link), c.staysLink);
    }
    StopWindows();

    // A short display configuration behind a link, which the start completes: the completed file
    // takes the link's place and the short file stays as it was.
    const std::vector<char> shortFile(zepo.begin(), zepo.begin() + 666);
    const Linked linked = LinkToFile(DataFile("ZEPO.CNF"), "zepo-short", shortFile, ownerOnly);
    Start(false);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(ReadBytes(linked.target), shortFile);
    EXPECT_EQ(Mode(linked.target), ownerOnly);
    EXPECT_FALSE(fs::is_symlink(DataFile("ZEPO.CNF")));
    const std::vector<char> completed = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_GT(completed.size(), shortFile.size());
    EXPECT_TRUE(std::equal(shortFile.begin(), shortFile.end(), completed.begin()));
}

// A display configuration behind a link that the start must write (a short read-only file, or a
// folder, which counts as no file): a file of the program's own takes the link's place, with the
// permissions of any new file, and what the link names stays as it was.
TEST_F(StartUpLinksTest, DisplayConfigurationLinksTheStartMustWriteAreReplacedByItsOwnFile) {
    Start();
    const std::vector<char> zepo = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(zepo.size(), 702u);
    StopWindows();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const fs::perms newFileMode = static_cast<fs::perms>(0666 & ~mask);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;

    const std::vector<char> shortFile(zepo.begin(), zepo.begin() + 666);
    const Linked linked = LinkToFile(DataFile("ZEPO.CNF"), "zepo-read-only", shortFile, readOnly);
    Start();
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u); // the units file's alone
    EXPECT_EQ(ReadBytes(linked.target), shortFile);
    EXPECT_EQ(Mode(linked.target), readOnly);
    ASSERT_FALSE(fs::is_symlink(DataFile("ZEPO.CNF")));
    EXPECT_EQ(Mode(DataFile("ZEPO.CNF")), newFileMode);
    const std::vector<char> completed = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(completed.size(), 698u); // the missing blocks but the last appended
    EXPECT_TRUE(std::equal(shortFile.begin(), shortFile.end(), completed.begin()));
    StopWindows();

    const std::string folder = outside_ + "/zepo-folder";
    fs::create_directories(folder);
    Link(DataFile("ZEPO.CNF"), "zepo-folder");
    DisplayConfig.LinesPerScreen = 30.0;
    Start();
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    ASSERT_FALSE(fs::is_symlink(DataFile("ZEPO.CNF")));
    EXPECT_EQ(Mode(DataFile("ZEPO.CNF")), newFileMode);
    const std::vector<char> created = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(created.size(), 702u);
    DisplayConfigRecord record{};
    std::memcpy(&record, created.data(), sizeof record);
    EXPECT_EQ(+record.LinesPerScreen, 30.0); // written from the values in memory, as a new file
    EXPECT_EQ(+record.ToolbarIconSize, 32);
    EXPECT_EQ(+record.OnePageGraphKinds[0], 49);
    EXPECT_EQ(+DisplayConfig.LinesPerScreen, 30.0);
}

} // namespace
