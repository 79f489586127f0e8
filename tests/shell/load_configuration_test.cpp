// The configuration loader at start-up: the units file's warnings, the report headers and the
// screen's colours, read in the loader's order.
#include "shell/load_configuration.h"

#include "engine/units.h"
#include "input/units_file.h"
#include "main_window_fixture.h"
#include "state/graph_settings.h"
#include "state/report_headers.h"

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
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kUnitsFileCheckText);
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
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kUnitsFileCheckText);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 0);
    EXPECT_EQ(UnitSettings.choices[UnitField::Magnesium], 0) << "nothing of the file is taken";
    EXPECT_EQ(ReadBytes(DataFile("UNIT.CNF")), units);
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
