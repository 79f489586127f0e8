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

} // namespace
