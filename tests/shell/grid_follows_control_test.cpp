// An open 3D graph of the single-water grid follows Select Parameters as the profiles do. A water
// on the epm basis, pH control by sulfuric acid and caustic soda, the Langelier index over pH 6.5
// to 11.5 and 70 to 130 F; then acid only and the evaluation temperature 70 F. The open graph, its
// EXPORT DATA file and a 3D Profile opened again show the grid of the acid alone: at 70 F each cell
// is N/A (no bar, an empty field) exactly where the Vary pH page at 70 F shows N/A (at pH 10.67 and
// 11.5, where no water can be without a feed), and elsewhere the page's value.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "resources/command_ids.h"
#include "resources/dialog_what_if.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/index_rules.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// A cell of the grid at 70 F: empty for no value.
using Column = std::vector<std::string>;

// The Langelier index of the Vary pH page at its seven pH points, as shown ("N/A" or a number).
Column PageLangelier(HWND page) {
    const std::vector<std::string> lines = TestingWindowLines(page);
    const int line = LineOf(lines, "Langelier", 4);
    EXPECT_GE(line, 0);
    Column cells;
    if (line < 0)
        return cells;
    std::istringstream words(lines[line].substr(4 + std::string("Langelier Saturation").size()));
    for (std::string word; words >> word;)
        cells.push_back(word);
    return cells;
}

// The cells of grid column j (temperature point j) as the open graph draws them, by pH point:
// with neither axis reversed, drawn row 6 - i shows grid row i and drawn column 6 - j grid
// column j.
Column DrawnColumn(int j) {
    EXPECT_EQ(ReverseAxis1, 0);
    EXPECT_EQ(ReverseAxis2, 0);
    Column cells;
    for (int i = 0; i < 7; ++i) {
        const double v = CellValues[6 - i][6 - j];
        if (!GraphValueShown(v)) {
            cells.push_back("");
            continue;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%f", v);
        cells.push_back(text);
    }
    return cells;
}

// The cells of the exported file's column of temperature `t`, by pH point.
Column ExportedColumn(const std::string& file, float t) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '"')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');)
            fields.push_back(field);
        if (line.back() == ',')
            fields.push_back("");
        rows.push_back(fields);
    }
    EXPECT_EQ(rows.size(), 8u);
    Column cells;
    if (rows.size() != 8)
        return cells;
    int column = -1;
    for (int c = 0; c < static_cast<int>(rows[0].size()); ++c)
        if (std::fabs(std::strtod(rows[0][c].c_str(), nullptr) - t) < 1e-3)
            column = c;
    EXPECT_GE(column, 0);
    for (int i = 1; i <= 7 && column >= 0; ++i)
        cells.push_back(rows[i].size() > static_cast<std::size_t>(column) + 1 ? rows[i][column + 1]
                                                                              : "");
    return cells;
}

// The grid's cells against the page's: empty exactly where the page shows N/A, elsewhere the
// page's value to its one decimal.
void ExpectSameAsPage(const Column& grid, const Column& page) {
    ASSERT_EQ(grid.size(), 7u);
    ASSERT_EQ(page.size(), 7u);
    int notComputed = 0;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("pH point " + std::to_string(i) + ": grid \"" + grid[i] + "\", page \"" +
                     page[i] + "\"");
        EXPECT_EQ(grid[i].empty(), page[i] == "N/A");
        if (grid[i].empty() || page[i] == "N/A") {
            ++notComputed;
            continue;
        }
        EXPECT_NEAR(std::strtod(grid[i].c_str(), nullptr), std::strtod(page[i].c_str(), nullptr),
                    0.0501);
    }
    // The acid alone cannot raise the water to the top points.
    EXPECT_GE(notComputed, 2);
}

class GridFollowsControl : public MainWindowTest {
protected:
    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    HWND window_ = nullptr;
};

TEST_F(GridFollowsControl, TheOpenGraphItsExportAndAGraphOpenedAgainShowTheNewControl) {
    window_ = Start();
    // The epm basis as the units dialog sets it, degrees Fahrenheit.
    ConcentrationBasis = BasisEpm;
    UnitSettings.alkalinityForm = AlkForm::Epm;
    for (int f : {UnitField::Calcium, UnitField::Magnesium, UnitField::Sodium, UnitField::Potassium,
                  UnitField::Chloride, UnitField::Sulfate})
        UnitSettings.choices[f] = UnitFieldTable[f].epmChoice;
    UnitSettings.choices[UnitField::Temperature] = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    PhPredictionMethod = 3; // Translate Source pH
    ProfileRanges.Ph = {6.5f, 11.5f, 7.5f};
    ProfileRanges.Temperature = {70.0f, 130.0f, 110.0f};
    EnterWater(
        window_, kCmdSourceWater,
        Water("soft water", "Soft well", "7.5", "5", "1", "3", "0.5", "5", "5", "3.5", "5", "59"));
    GraphChoice = {0, 1, {10, -1, -1, -1}};
    TakeGraphChoice();
    Command(kCmd3DProfile);
    HWND graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    // Caustic soda raises the water to every point.
    for (const std::string& cell : DrawnColumn(0))
        ASSERT_FALSE(cell.empty());

    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingClickButton(dialog, WhatIfId::AlkaliNone);
        TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "70");
        TestingClickButton(dialog, IDOK);
    });
    // The grid computed again for the acid alone: at pH 10.67 and 11.5, and at 9.83 from 110 F, no
    // water can be without a feed, and it says so: its M alkalinity there (the hydroxide's and the
    // silicate's of its 5 mmol/L of silica, beyond the 175 mg/L as CaCO3 of its own alkalinity)
    // with its chloride and sulfate (500) passes its cations (676, the ion balance's among them).
    TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
        EXPECT_EQ(
            box.text.rfind("The pH of 17 cell(s) of the grid cannot be reached (the first: pH "
                           "9.83 at 110.00 degrees): the water at pH 9.83 without a feed "
                           "would have an M alkalinity of ",
                           0),
            0u)
            << box.text;
        EXPECT_NE(box.text.find("more than its cations carry (676 mg/L as CaCO3)"),
                  std::string::npos)
            << box.text;
        return IDOK;
    });
    Command(kCmdWhatIfParameters);
    ASSERT_EQ(PhControlMode, 1);
    ASSERT_EQ(TestingFindWindow("gxGraphWindow"), graph);
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
    const Column openGraph = DrawnColumn(0);
    const std::string file = DataFile("GRID.DAT");
    TestingAnswerMessageBoxes({IDOK}); // "EXPORT SUCCESSFUL"
    TestingAnswerFileDialog(file);
    SendMessageA(graph, WM_COMMAND, 440, 0);
    TestingPumpUntilIdle();
    const Column exported = ExportedColumn(file, 70.0f);
    Command(kCmd3DProfile);
    graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
    const Column openedAgain = DrawnColumn(0);

    // The page at 70 F: pH 10.67 and 11.5 read N/A, and it says so.
    TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
        EXPECT_EQ(box.text.rfind("The pH of 2 point(s) of the pH profile cannot be reached (the "
                                 "first: pH 10.67 at 70.00 degrees): ",
                                 0),
                  0u)
            << box.text;
        return IDOK;
    });
    Command(kCmdVaryPh);
    HWND page = RoleWindow(PageRole::PhIndicators);
    ASSERT_NE(page, nullptr);
    const Column langelier = PageLangelier(page);
    {
        SCOPED_TRACE("the open graph");
        ExpectSameAsPage(openGraph, langelier);
    }
    {
        SCOPED_TRACE("its EXPORT DATA file");
        ExpectSameAsPage(exported, langelier);
    }
    {
        SCOPED_TRACE("a 3D Profile opened again");
        ExpectSameAsPage(openedAgain, langelier);
    }
}

} // namespace

namespace {

// Every cell of the open 3D graph as drawn.
std::vector<double> DrawnCells() {
    std::vector<double> cells;
    for (const auto& row : CellValues)
        for (double v : row)
            cells.push_back(v);
    return cells;
}

// The same for a blend grid dosed by the blend's own pH control: after Select Parameters changes
// the acid from sulfuric to hydrochloric, the open graph of the pH x % grid draws what the graph
// opened afresh draws, no longer the grid of the sulfuric acid.
TEST_F(GridFollowsControl, AnOpenBlendGridFollowsTheBlendsPhControl) {
    window_ = Start();
    UseTypedUnits();
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    BlendSettings.PhControlMode = 3;
    BlendSettings.PhTarget = 6.9f; // the acid brings every blend down to it
    EnterWater(window_, kCmdWaterOne, TableOfWaters()[1]);
    EnterWater(window_, kCmdWaterTwo, SecondWater());
    GraphChoice = {0, 1, {10, -1, -1, -1}};
    TakeGraphChoice();
    Command(kCmdBlend3DPhPercent);
    HWND graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(ComputedFlags.blendGrid[2], 1);
    const std::vector<double> sulfuric = DrawnCells();

    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingClickButton(dialog, WhatIfId::AcidHydrochloric);
        TestingClickButton(dialog, IDOK);
    });
    Command(kCmdWhatIfParameters);
    ASSERT_EQ(UnitSettings.acidChoice, AcidKind::Hydrochloric);
    ASSERT_EQ(TestingFindWindow("gxGraphWindow"), graph);
    EXPECT_EQ(ComputedFlags.blendGrid[2], 1) << "the open graph's grid is computed again";
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
    const std::vector<double> open = DrawnCells();

    SendMessageA(graph, WM_COMMAND, 227, 0); // CLOSE
    TestingPumpUntilIdle();
    ComputedFlags.blendGrid[2] = 0;
    Command(kCmdBlend3DPhPercent);
    graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
    const std::vector<double> afresh = DrawnCells();
    EXPECT_NE(afresh, sulfuric);
    EXPECT_EQ(open, afresh);
}

} // namespace
