// Profile points and grid cells that no water can be, on both sides, as a user meets them through
// the main window:
// - carbonic acid: the pH 8 water of M alkalinity 160 (Ca 40, Mg 10, Na 30, K 3, Cl 30, SO4 40,
//   SiO2 10, 12 C) varied without pH control from pH 1 to 8. At pH 1, 2.17 and 3.33, with its
//   alkalinity kept, it would hold more carbonic acid than any water holds.
// - hydroxide: a cooling water (pH 8.3, Ca 200, Mg 60, Na 150, K 10, Cl 250, SO4 300, M alk 250,
//   SiO2 40, 30 C) under sulfuric acid and caustic soda, evaluated at 110 C and varied from pH 10
//   to 14. From pH 12 the caustic soda is refused, and without it the water would hold far more
//   hydroxide (141,554 mg/L as CaCO3 at pH 12, its M alkalinity) beside its chloride and sulfate
//   than its cations carry (1,086).
// - charge: a sea water (pH 8.1, Ca 412, Mg 1290, Na 10770, K 399, Cl 19350, SO4 2710, M alk 116,
//   SiO2 2, 25 C) under the same chemicals at its own temperature, varied from pH 10 to 14. From
//   pH 13.33 the caustic soda is refused, and without it the water would hold an M alkalinity (its
//   hydroxide's, 17,013 mg/L as CaCO3 at pH 13.33) beside its chloride and sulfate (30,138) that
//   its cations (30,295) carry no more: they carry those alone.
// Vary pH says so in one box, and the pH profile's pages, their COPY and their PRINT read N/A there
// for every computed value (its ions stay as typed), while the other points show their values; the
// 2D graph draws no bar at those points, and the 3D grid over 5 to 65 C (90 to 130 C) draws no
// cell for those of no water and its data file leaves their fields empty.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/results.h"
#include "graphs/graph_2d_painter.h"
#include "resources/command_ids.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "ui/cell_text.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario;

namespace fs = std::filesystem;

namespace {

// A side of no water: the water typed, how it is varied, and where no water can be.
struct Side {
    const char* name;
    TypedWater water;
    std::int16_t control; // both chemicals (3) or none (0)
    ProfileRange ph, temperature;
    int firstNoWater, noWaterPoints; // the points of no water, from the first
    const char* boxHead;             // the box of Vary pH begins so
    const char* boxTail;             // and says so of the shown points
    int gridCells;                   // of no water
    int firstWholeRow, wholeRows;    // the grid's rows (pHs) of no water at every temperature
};
void PrintTo(const Side& side, std::ostream* out) {
    *out << side.name;
}

const Side kSides[] = {
    {"carbonic acid",
     Water("pH 8 water", "Well 8", "8", "40", "10", "30", "3", "30", "40", "160", "10", "12"),
     0,
     {1.0f, 8.0f, 8.0f},
     {5.0f, 65.0f, 12.0f},
     0,
     3,
     "The pH of 3 point(s) of the pH profile cannot be reached (the first: pH 1.00 at 12.00 "
     "degrees): the water at pH 1.00 without a feed would hold ",
     "no water can be at the point's pH without a feed either: its values read N/A.",
     21,
     0,
     3},
    {"hydroxide",
     Water("cooling water", "Tower 4", "8.3", "200", "60", "150", "10", "250", "300", "250", "40",
           "30"),
     3,
     {10.0f, 14.0f, 8.3f},
     {90.0f, 130.0f, 110.0f},
     3,
     4,
     "The pH of 4 point(s) of the pH profile cannot be reached (the first: pH 12.00 at 110.00 "
     "degrees): the water dosed to pH 12.00 would have an M alkalinity of ",
     "no water can be at the point's pH without a feed either: its values read N/A. The first of "
     "those: pH 12.00 at 110.00 degrees, where the water at pH 12.00 without a feed would have an "
     "M alkalinity of ",
     30,
     4,
     3},
    {"charge",
     Water("sea water", "Open sea", "8.1", "412", "1290", "10770", "399", "19350", "2710", "116",
           "2", "25"),
     3,
     {10.0f, 14.0f, 8.1f},
     {15.0f, 45.0f, 25.0f},
     5,
     2,
     "The pH of 2 point(s) of the pH profile cannot be reached (the first: pH 13.33 at 25.00 "
     "degrees): it would take ",
     "no water can be at the point's pH without a feed either: its values read N/A. The first of "
     "those: pH 13.33 at 25.00 degrees, where the water at pH 13.33 without a feed would have an "
     "M alkalinity of ",
     14,
     5,
     2},
};

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class NoWaterPointsPages : public MainWindowTest, public testing::WithParamInterface<Side> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        UseTypedUnits();
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        const Side& side = GetParam();
        PhControlMode = side.control;
        PhPredictionMethod = 3; // Translate Source pH
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ProfileRanges.Ph = side.ph;
        ProfileRanges.Temperature = side.temperature;
        EnterWater(window_, kCmdSourceWater, side.water);
        TestingAnswerMessageBoxes({IDOK});
        Command(kCmdVaryPh);
        ASSERT_EQ(ComputedFlags.phProfile, 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u); // the start's units warning, then this
        box_ = TestingMessageBoxesShown()[1].text;
        for (int k = 0; k < 7; ++k)
            ASSERT_EQ(PhProfile.results[k][ResultSlot::TotalDissolvedSolids] == NotComputedResult,
                      NoWaterPoint(k))
                << "point " << k;
    }
    static bool NoWaterPoint(int k) {
        const Side& side = GetParam();
        return k >= side.firstNoWater && k < side.firstNoWater + side.noWaterPoints;
    }
    void TearDown() override {
        GraphWindowSlot = {nullptr, 0};
        SetGraphStartValues();
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = ComputedFlagsRecord{};
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }
    fs::path Scratch(const char* name) const { return fs::path(DataDirectory) / name; }

    HWND window_ = nullptr;
    std::string box_;
};

// The box of Vary pH, the chemistry and indicators pages of the profile, their COPY and their
// PRINT: N/A at the points no water can be, the stored value at the others.
TEST_P(NoWaterPointsPages, TheProfilePagesTheirCopyAndPrintReadNotAvailable) {
    const Side& side = GetParam();
    EXPECT_EQ(box_.rfind(side.boxHead, 0), 0u) << box_;
    EXPECT_NE(box_.find(side.boxTail), std::string::npos) << box_;

    struct Row {
        int role;
        int line;          // on the page
        const char* label; // in the COPY and the PRINT
        int slot;          // the value, a ResultSlot; -1 calcium, which stays as typed
    };
    const Row rows[] = {
        {PageRole::PhChemistry, 5, "Calcium", -1},
        {PageRole::PhChemistry, 20, "\"M\" Alkalinity", ResultSlot::MAlkalinity},
        {PageRole::PhChemistry, 33, "Calculated TDS", ResultSlot::TotalDissolvedSolids},
        {PageRole::PhIndicators, 5, "Calcite", ResultSlot::CalciteSat},
        {PageRole::PhIndicators, 31, "D.I.C.", ResultSlot::Dic},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        HWND page = RoleWindow(row.role);
        ASSERT_NE(page, nullptr);
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        const std::vector<std::string> copied = TextLines(CopyText(page));
        const auto copiedRow = std::find_if(copied.begin(), copied.end(), [&](const auto& l) {
            return Trimmed(l).rfind(row.label, 0) == 0;
        });
        ASSERT_NE(copiedRow, copied.end()) << CopyText(page);
        const std::vector<double> copiedNumbers = NumbersIn(*copiedRow);
        const std::vector<std::string> printed =
            TextLines(PrintOf(page, PageCommand::CmdPrint, Scratch("profile.pdf").string()));
        const auto printedRow = std::find_if(printed.begin(), printed.end(), [&](const auto& l) {
            return Trimmed(l).rfind(row.label, 0) == 0;
        });
        ASSERT_NE(printedRow, printed.end()) << Joined(printed);
        const std::size_t notAvailable = [&](const std::string& l) {
            std::size_t n = 0;
            for (std::size_t at = l.find("N/A"); at != std::string::npos;
                 at = l.find("N/A", at + 1))
                ++n;
            return n;
        }(*copiedRow);
        const bool none = row.slot >= 0;
        const int noWater = none ? side.noWaterPoints : 0;
        EXPECT_EQ(notAvailable, static_cast<std::size_t>(noWater)) << *copiedRow;
        EXPECT_EQ(std::count(printedRow->begin(), printedRow->end(), '/'), noWater) << *printedRow;
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "point " << k);
            const std::string cell = CellAt(lines, row.line, 24 + 8 * k);
            if (none && NoWaterPoint(k)) {
                EXPECT_EQ(cell, "N/A");
                continue;
            }
            const float value = row.slot < 0 ? PhProfile.waters[k][IonSlot::Calcium]
                                             : PhProfile.results[k][row.slot];
            EXPECT_NE(cell, "N/A");
            EXPECT_NEAR(std::atof(cell.c_str()), value, 0.01 + 1e-3 * value) << cell;
        }
    }
}

// The 2D graph of the pH profile draws no bar where the point is no water, and one at every
// other point; the 3D grid draws no cell where no water can be (the rows of pH 1, 2.17 and 3.33;
// from pH 10.67 at 130 C to every cell from pH 12.67) and its data file leaves those fields empty,
// a number in every other.
TEST_P(NoWaterPointsPages, TheGraphsDrawNothingAndTheGridFileHoldsNothingThere) {
    const Side& side = GetParam();
    GraphChoice = {0, 2, {ResultSlot::CalciteSat, ResultSlot::Dic, -1, -1}};
    GraphSlots[0] = ResultSlot::CalciteSat;
    GraphSlots[1] = ResultSlot::Dic;
    GraphSlots[2] = GraphSlots[3] = -1;
    // The graph computes the profile afresh, and says so again.
    TestingAnswerMessageBoxes({IDOK});
    Command(kCmdGraphPh);
    HWND graph = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph, nullptr);
    InvalidateRect(graph, nullptr, TRUE);
    TestingPumpUntilIdle();
    for (int slot = 0; slot < 2; ++slot) {
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "graph " << slot << ", point " << k);
            const BarOutlineRecord& b = BarOutline[slot][k];
            if (NoWaterPoint(k)) {
                EXPECT_EQ(b.right, b.left);
                EXPECT_EQ(b.top, b.base);
            } else {
                EXPECT_GT(b.right, b.left);
            }
        }
    }
    SendMessageA(graph, WM_COMMAND, 227, 0);
    TestingPumpUntilIdle();

    GridFamily = 0;
    BlendGridKind = -1;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK}); // the grid's own box of its cells no water can be
    Command(kCmd3DProfile);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string cells =
        "The pH of " + std::to_string(side.gridCells) + " cell(s) of the grid";
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(cells, 0), 0u)
        << TestingMessageBoxesShown()[0].text;
    HWND grid = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(grid, nullptr);
    // The cells of no water, as the grid holds them; the rows of the profile's points of no water
    // among them, whole.
    bool none[7][7];
    int noWater = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            none[i][j] =
                SingleWaterGrid.results[i * 7 + j][ResultSlot::CalciteSat] == NotComputedResult;
            noWater += none[i][j] ? 1 : 0;
            if (i >= side.firstWholeRow && i < side.firstWholeRow + side.wholeRows) {
                EXPECT_TRUE(none[i][j]) << "row " << i << ", column " << j;
            }
        }
    EXPECT_EQ(noWater, side.gridCells);
    // The open graph's cells: grid row i drawn in row i (an axis reversed) or 6 - i, grid column j
    // in column j or 6 - j.
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(
                GraphValueShown(CellValues[ReverseAxis1 ? i : 6 - i][ReverseAxis2 ? j : 6 - j]),
                !none[i][j])
                << "row " << i << ", column " << j;
    const fs::path file = Scratch("calcite.dat");
    TestingAnswerFileDialog(file.string());
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(grid, WM_COMMAND, 440, 0);
    TestingPumpUntilIdle();
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> rows;
    for (const std::string& line : TextLines(text))
        if (!line.empty() && line[0] != '"')
            rows.push_back(line);
    ASSERT_EQ(rows.size(), 8u) << text; // the second axis, then one row per pH
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(rows[1 + i]);
        std::vector<std::string> fields;
        std::istringstream cells(rows[1 + i] + ",");
        for (std::string field; std::getline(cells, field, ',');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 8u);
        for (int u = 0; u < 7; ++u)
            EXPECT_EQ(fields[1 + u].empty(), none[i][ReverseAxis2 ? u : 6 - u]) << "field " << u;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, NoWaterPointsPages, testing::ValuesIn(kSides),
                         [](const testing::TestParamInfo<Side>& info) {
                             const std::string name = info.param.name;
                             return name == "carbonic acid" ? "CarbonicAcid"
                                    : name == "hydroxide"   ? "Hydroxide"
                                                            : "Charge";
                         });

} // namespace
