// Indices without a value as a user meets them through the main window.
//
// A lime-softened water (pH 10.2, Ca 30, Mg 2, Na 130, K 2, Cl 80, SO4 30, M alk 50, SiO2 5,
// 77 F), typed without the ion balance, varied from pH 9 to 11.5 without pH control: its cations
// (369 mg/L as CaCO3: 30 / 20.04 + 2 / 12.156 + 130 / 22.99 + 2 / 39.10 meq/L) carry its chloride
// and sulfate (144: 80 / 35.453 + 30 / 48.03 meq/L) and the hydroxide of pH 11.5 at 77 F (about
// 170) beside them, so every point is a water. At pH 11.08 and 11.50 it
// keeps no carbonate alkalinity (bicarbonate and carbonate far below 1e-6 mg/L), the engine stores
// the marks of a saturation pH not computed (Langelier -14, Ryznar and Puckorius 14), its
// Larson-Skold divides by almost nothing (4.5e9) and its C.C.P.P. search ends at about -1.15.
// Those five indices read N/A at those two points on the pH profile page, its copy and its
// printout, and in the one-page summary on screen and on paper; the 2D graphs draw no bar for them
// and the one-page graph does not scale to -14; the 3D grid's data file leaves their cells empty,
// and the cells of no water (hotter, its hydroxide with its chloride and sulfate beyond its
// cations) too. The other points show
// their stored values.
//
// A water typed at pH 7.5 with M alkalinity 3.58 has carbonate alkalinity but no saturation pH:
// its deposition page shows Langelier, Ryznar and Puckorius as N/A, and its Larson-Skold and
// C.C.P.P. as values.
#include "main_window_fixture.h"
#include "one_page_rows.h"
#include "support/printed_page.h"
#include "support/scenario_session.h"

#include "engine/results.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "printing/one_page_layout.h"
#include "resources/command_ids.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/workspace_state.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario;

namespace fs = std::filesystem;

namespace {

// The points of the profile from pH 9 to 11.5 that keep no carbonate alkalinity.
constexpr int kWithoutValue[] = {5, 6};
// The index rows (Langelier, Ryznar, Puckorius, Larson-Skold, C.C.P.P.).
constexpr int kIndexSlots[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                               ResultSlot::LarsonSkold, ResultSlot::Ccpp};

bool WithoutValue(int point) {
    return std::find(std::begin(kWithoutValue), std::end(kWithoutValue), point) !=
           std::end(kWithoutValue);
}

std::string Fixed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    text[7] = '\0';
    return text;
}

using one_page::DrawnRow;
using one_page::Trimmed;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class IndicesWithoutValueTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        UseTypedUnits();
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        PhControlMode = 0;
        // Varied at the water's own temperature.
        ProfileRanges.Ph = {9.0f, 11.5f, 10.2f};
        ProfileRanges.Temperature = {70.0f, 130.0f, 77.0f};
        UnitSettings.balancing.anionBalanceIon = UnitSettings.balancing.cationBalanceIon = -1;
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

    // The lime-softened water typed in, and its pH profile computed by Vary pH.
    void LimeSoftenedWaterVersusPh() {
        EnterWater(window_, kCmdSourceWater,
                   Water("lime-softened", "Lime softened", "10.2", "30", "2", "130", "2", "80",
                         "30", "50", "5", "77"));
        Command(kCmdVaryPh);
        ASSERT_EQ(ComputedFlags.phProfile, 1);
        // The points as stored: the engine's marks stay, the others are values.
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "point " << k);
            const ResultVector& r = PhProfile.results[k];
            if (WithoutValue(k)) {
                ASSERT_LE(r[ResultSlot::BicarbonateAll], 1e-6f);
                ASSERT_LE(r[ResultSlot::Carbonate], 1e-6f);
                ASSERT_EQ(r[ResultSlot::Langelier], IndexMark::Langelier);
                ASSERT_EQ(r[ResultSlot::Ryznar], IndexMark::Ryznar);
                ASSERT_EQ(r[ResultSlot::Puckorius], IndexMark::Puckorius);
                ASSERT_GT(r[ResultSlot::LarsonSkold], 1e9f); // a ratio over almost nothing
                ASSERT_TRUE(ResultComputed(r[ResultSlot::Ccpp]));
            } else {
                ASSERT_GT(r[ResultSlot::BicarbonateAll] + r[ResultSlot::Carbonate], 1.0f);
                ASSERT_GT(r[ResultSlot::Langelier], 0.0f); // a scaling water
                ASSERT_LT(r[ResultSlot::LarsonSkold], 100.0f);
            }
        }
    }

    fs::path Scratch(const char* name) const { return fs::path(DataDirectory) / name; }

    HWND window_ = nullptr;
};

// The pH profile page, its COPY and its PRINT: each index row shows the stored value at points 0
// to 4 and N/A at pH 11.08 and 11.50, at the point's column; so does the D.I.C., which has the
// page's rule of a point without carbonate alkalinity.
TEST_F(IndicesWithoutValueTest, ThePhProfilePageItsCopyAndPrintShowNotAvailable) {
    LimeSoftenedWaterVersusPh();
    ASSERT_FALSE(HasFatalFailure());
    HWND page = RoleWindow(PageRole::PhIndicators);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(CellAt(lines, 4, 24 + 8 * 5), "11.08");
    EXPECT_EQ(CellAt(lines, 4, 24 + 8 * 6), "11.50");
    const int indexLines[] = {24, 25, 26, 27, 28};
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "index " << i << ", point " << k);
            const float value = PhProfile.results[k][kIndexSlots[i]];
            EXPECT_EQ(CellAt(lines, indexLines[i], 24 + 8 * k),
                      WithoutValue(k) ? "N/A" : Trimmed(Fixed("%7.1f", value)));
        }
    }
    for (int k : kWithoutValue)
        EXPECT_EQ(CellAt(lines, 31, 24 + 8 * k), "N/A") << "D.I.C. of point " << k;

    // COPY: the same cells, at the columns of the report's points (the cell of point k ends
    // 29 + 8k columns right of its row's label).
    const std::vector<std::string> copied = [&] {
        std::vector<std::string> out;
        std::istringstream in(CopyText(page));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }();
    const char* labels[] = {"Langelier", "Ryznar", "Puckorius", "Larson-Skold", "C.C.P.P."};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(labels[i]);
        const auto row = std::find_if(copied.begin(), copied.end(), [&](const std::string& l) {
            return Trimmed(l).rfind(labels[i], 0) == 0;
        });
        ASSERT_NE(row, copied.end());
        const int labelColumn = static_cast<int>(row->find(labels[i]));
        for (int k = 0; k < 7; ++k) {
            const float value = PhProfile.results[k][kIndexSlots[i]];
            EXPECT_EQ(row->substr(labelColumn + 22 + 8 * k, 7),
                      WithoutValue(k) ? "    N/A" : Value7(value))
                << "point " << k;
        }
    }

    // PRINT: each index line holds its label and seven cells; a cell without a value reads N/A
    // and ends where the same point's calcite cell ends.
    PrintOf(page, PageCommand::CmdPrint, Scratch("profile.pdf").string());
    const auto pages = TestingPrintedPages();
    ASSERT_FALSE(pages.empty());
    // The pieces right of the first label that reads `label`, left to right.
    auto lineOf = [&](const std::string& label) {
        std::vector<TestingPrintedText> line;
        const auto at = std::find_if(pages[0].begin(), pages[0].end(),
                                     [&](const auto& t) { return Trimmed(t.text) == label; });
        if (at == pages[0].end())
            return line;
        for (const TestingPrintedText& u : pages[0])
            if (u.y == at->y && u.x > at->x)
                line.push_back(u);
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return line;
    };
    const std::vector<TestingPrintedText> calcite = lineOf("Calcite");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(labels[i]);
        std::vector<TestingPrintedText> line = lineOf(labels[i]);
        ASSERT_EQ(line.size(), 7u);
        for (int k = 0; k < 7; ++k) {
            const float value = PhProfile.results[k][kIndexSlots[i]];
            EXPECT_EQ(Trimmed(line[k].text), WithoutValue(k) ? "N/A" : Trimmed(Value7(value)))
                << "point " << k;
        }
        for (int k : kWithoutValue) {
            ASSERT_EQ(calcite.size(), 7u);
            EXPECT_EQ(line[k].x + printed::TextWidth(line[k].text),
                      calcite[k].x + printed::TextWidth(calcite[k].text))
                << "point " << k;
        }
    }
}

// The one-page summary of the pH profile on screen and printed: the rows at pH 11.08 and 11.50
// read N/A under its index columns (Langelier, Larson-Skold, C.C.P.P.) and show every other
// column's value, as the row at pH 9 shows all of them. Its Langelier graph, alone on the page,
// takes its scale from the values it shows: no tick goes down toward the -14 of the marks.
TEST_F(IndicesWithoutValueTest, TheOnePageSummaryOnScreenAndPrinted) {
    LimeSoftenedWaterVersusPh();
    ASSERT_FALSE(HasFatalFailure());
    const std::int16_t kinds[6] = {ResultSlot::Langelier, -1, -1, -1, -1, -1};
    std::copy(kinds, kinds + 6, DisplayConfig.OnePageGraphKinds);
    Command(kCmdOnePagePh);
    HWND page = TestingFindWindow("DisplayOTWaterOnePage");
    ASSERT_NE(page, nullptr);
    // The row of point k as the page formats it: the axis, then the columns' values, N/A for an
    // index at a point without a value.
    auto expectedRow = [](int k) {
        std::vector<std::string> words{Trimmed(Value7(PhProfile.waters[k][IonSlot::Ph]))};
        for (const auto& pair : OnePageColumns.series)
            for (int s : pair) {
                if (s < 0 || s >= ResultSlot::Count)
                    continue;
                const bool index = std::find(std::begin(kIndexSlots), std::end(kIndexSlots), s) !=
                                   std::end(kIndexSlots);
                const float value = PhProfile.results[k][s] * (s == 49 ? 1000.0f : 1.0f);
                words.push_back(index && WithoutValue(k) ? "N/A" : Trimmed(Value7(value)));
            }
        return words;
    };
    int indexColumns = 0;
    for (const auto& pair : OnePageColumns.series)
        for (int s : pair)
            indexColumns += std::count(std::begin(kIndexSlots), std::end(kIndexSlots), s);
    ASSERT_EQ(indexColumns, 3); // Langelier, Larson-Skold, C.C.P.P.
    for (int k : {0, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "point " << k);
        std::vector<std::string> want = expectedRow(k);
        const std::vector<std::string> drawn = DrawnRow(page, want[0]);
        ASSERT_GE(drawn.size(), 8u); // the axis and the first columns, the index ones among them
        want.resize(drawn.size());
        EXPECT_EQ(drawn, want);
    }
    // The graph's ticks, drawn below its title.
    const std::vector<TestingDrawnText> texts = TestingWindowTexts(page);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const TestingDrawnText& t) {
        return t.text == "Langelier Saturation Index";
    });
    ASSERT_NE(title, texts.end());
    std::vector<double> ticks;
    for (const TestingDrawnText& t : texts) {
        if (t.angle != 0 || t.top < title->bottom)
            continue;
        char* end = nullptr;
        const std::string text = Trimmed(t.text);
        const double v = std::strtod(text.c_str(), &end);
        if (!text.empty() && *end == '\0')
            ticks.push_back(v);
    }
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_GT(*std::min_element(ticks.begin(), ticks.end()), -1.0);

    // Printed: the same rows on paper.
    PrintOf(page, PageCommand::CmdPrint, Scratch("summary.pdf").string());
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    for (int k : {0, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "printed point " << k);
        const std::vector<std::string> want = expectedRow(k);
        // The line of the axis cell that holds the most pieces: the table's row.
        std::vector<std::string> best;
        for (const TestingPrintedText& axis : pages[0]) {
            if (Trimmed(axis.text) != want[0])
                continue;
            std::vector<std::pair<int, std::string>> row;
            for (const TestingPrintedText& t : pages[0])
                if (t.y == axis.y && !Trimmed(t.text).empty())
                    row.push_back({t.x, Trimmed(t.text)});
            std::sort(row.begin(), row.end());
            std::vector<std::string> words;
            for (const auto& [x, text] : row)
                words.push_back(text);
            if (words.size() > best.size())
                best = words;
        }
        EXPECT_EQ(best, want);
    }
}

// The 2D graph of the pH profile: the Langelier, Ryznar, Larson-Skold and C.C.P.P. graphs draw no
// bar (an empty outline, which no click reads out) at pH 11.08 and 11.50, and a bar at every other
// point.
TEST_F(IndicesWithoutValueTest, The2DGraphDrawsNoBarWithoutAValue) {
    LimeSoftenedWaterVersusPh();
    ASSERT_FALSE(HasFatalFailure());
    const std::int16_t kinds[4] = {ResultSlot::Langelier, ResultSlot::Ryznar,
                                   ResultSlot::LarsonSkold, ResultSlot::Ccpp};
    GraphChoice = {0, 4, {kinds[0], kinds[1], kinds[2], kinds[3]}};
    std::copy(kinds, kinds + 4, GraphSlots);
    Command(kCmdGraphPh);
    HWND graph = TestingFindWindow("gx2DGraphWindow");
    ASSERT_NE(graph, nullptr);
    InvalidateRect(graph, nullptr, TRUE);
    TestingPumpUntilIdle();
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_EQ(GraphSlots[slot], kinds[slot]);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "kind " << kinds[slot] << ", point " << k);
            const BarOutlineRecord& b = BarOutline[slot][k];
            if (WithoutValue(k)) {
                EXPECT_EQ(b.left, 0);
                EXPECT_EQ(b.right, 0);
                EXPECT_EQ(b.top, 0);
                EXPECT_EQ(b.base, 0);
            } else {
                EXPECT_GT(b.right, b.left);
            }
        }
    }
}

// The 3D graph of the water over pH and temperature and its EXPORT DATA: the cells whose water
// keeps no carbonate alkalinity, or whose Langelier is the mark of a saturation pH not computed,
// are empty fields of the Langelier file and of the C.C.P.P. file, and so are the cells of no water
// (from 110 F at pH 11.08 and from 90 F at 11.50 its hydroxide with its chloride and sulfate
// passes its cations: the grid says so in one box); every other field is the stored value.
TEST_F(IndicesWithoutValueTest, TheGridDataFileLeavesCellsWithoutAValueEmpty) {
    LimeSoftenedWaterVersusPh();
    ASSERT_FALSE(HasFatalFailure());
    GridFamily = 0;
    BlendGridKind = -1;
    ComputedFlags.waterGrid = 0;
    GraphChoice = {0, 2, {ResultSlot::Langelier, ResultSlot::Ccpp, -1, -1}};
    GraphSlots[0] = ResultSlot::Langelier;
    TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
        EXPECT_NE(box.text.find("more than its cations carry (369 mg/L as CaCO3)"),
                  std::string::npos)
            << box.text;
        return IDOK;
    });
    Command(kCmd3DProfile);
    HWND graph = TestingFindWindow("gxGraphWindow");
    ASSERT_NE(graph, nullptr);
    for (int kind : {ResultSlot::Langelier, ResultSlot::Ccpp}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        if (kind == ResultSlot::Ccpp) {
            SendMessageA(graph, WM_KEYDOWN, VK_NEXT, 0);
            TestingPumpUntilIdle();
        }
        const fs::path file = Scratch(kind == ResultSlot::Ccpp ? "ccpp.dat" : "langelier.dat");
        TestingAnswerFileDialog(file.string());
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(graph, WM_COMMAND, 440, 0);
        TestingPumpUntilIdle();
        // The seven rows of numbers that end the file: a first-axis value and seven cells.
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(ReadFile(file));
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '"')
                continue;
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string field; std::getline(cells, field, ',');)
                fields.push_back(field);
            if (line.back() == ',')
                fields.push_back("");
            rows.push_back(fields);
        }
        ASSERT_EQ(rows.size(), 8u); // the second axis, then one row per first-axis value
        int empty = 0, values = 0;
        for (int i = 0; i < 7; ++i) {
            const std::vector<std::string>& row = rows[1 + i];
            ASSERT_EQ(row.size(), 8u) << "row " << i;
            for (int u = 0; u < 7; ++u) {
                const int cell = i * 7 + (ReverseAxis2 ? u : 6 - u);
                const ResultVector& r = SingleWaterGrid.results[cell];
                const bool carbonate =
                    r[ResultSlot::BicarbonateAll] > 1e-6f || r[ResultSlot::Carbonate] > 1e-6f;
                const bool marks = r[ResultSlot::Langelier] == IndexMark::Langelier &&
                                   r[ResultSlot::Ryznar] == IndexMark::Ryznar;
                const bool shown =
                    carbonate && ResultComputed(r[kind]) && (kind == ResultSlot::Ccpp || !marks);
                char text[64];
                std::snprintf(text, sizeof text, "%f", static_cast<double>(r[kind]));
                EXPECT_EQ(row[1 + u], shown ? std::string(text) : std::string())
                    << "row " << i << ", field " << u;
                ++(shown ? values : empty);
            }
        }
        // Both kinds of cell are there: the high pH rows have none with a value.
        EXPECT_GE(empty, 7);
        EXPECT_GE(values, 7);
    }
}

// The water typed at pH 7.5 with M alkalinity 3.58 has carbonate alkalinity but no saturation pH
// (the engine stores Langelier -14, Ryznar 14 and Puckorius 14): its deposition page reads N/A for
// those three and shows its Larson-Skold and C.C.P.P.
TEST_F(IndicesWithoutValueTest, TheDepositionPageOfAWaterWithoutSaturationPh) {
    EnterWater(window_, kCmdSourceWater,
               Water("low alkalinity", "Low alkalinity", "7.5", "43.5", "10.8", "90.35", "3.6",
                     "71", "239.83", "3.58", "8.5", "77"));
    const ResultVector& r = StoredWaters[WaterSlot::Source].results;
    ASSERT_GT(r[ResultSlot::BicarbonateAll], 1.0f);
    ASSERT_EQ(r[ResultSlot::Langelier], IndexMark::Langelier);
    ASSERT_EQ(r[ResultSlot::Ryznar], IndexMark::Ryznar);
    ASSERT_EQ(r[ResultSlot::Puckorius], IndexMark::Puckorius);
    HWND page = RoleWindow(PageRole::SourceIndicators);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(CellAt(lines, 23, 34), "N/A");
    EXPECT_EQ(CellAt(lines, 24, 34), "N/A");
    EXPECT_EQ(CellAt(lines, 25, 34), "N/A");
    EXPECT_EQ(CellAt(lines, 26, 34), Trimmed(Fixed("%7.2f", r[ResultSlot::LarsonSkold])));
    EXPECT_EQ(CellAt(lines, 27, 34), Trimmed(Fixed("%7.2f", r[ResultSlot::Ccpp])));
    EXPECT_NE(CellAt(lines, 27, 34), "N/A");
}

} // namespace
