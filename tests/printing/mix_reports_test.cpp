// The printed reports of the multi-source mix: the sources' chemistry and deposition indicators
// seven to a page at their origins and columns, the mixed water's chemistry page, indicators and
// fixed chemistry page, a source's printout and the batch as one document.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "platform/testing_print.h"
#include "printing/chemistry_input_page.h"
#include "printing/mix_reports.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "scenarios/multi_mix.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"

#include "support/model_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Page = std::vector<TestingPrintedText>;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Cell7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    std::string cell = text;
    return Trimmed(cell.substr(0, 7));
}

// FormatValue7's cell cut after its seventh character, blanks kept, as the rows draw it.
std::string Cell7Whole(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return std::string(text).substr(0, 7);
}

const TestingPrintedText* Find(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

const TestingPrintedText* StartingWith(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.rfind(text, 0) == 0)
            return &t;
    return nullptr;
}

// The texts right of x on the line at y, left to right.
std::vector<std::string> LineRightOf(const Page& page, int y, int x) {
    std::vector<const TestingPrintedText*> found;
    for (const TestingPrintedText& t : page)
        if (t.y == y && t.x > x && !Trimmed(t.text).empty())
            found.push_back(&t);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (const TestingPrintedText* t : found)
        texts.push_back(Trimmed(t->text));
    return texts;
}

// True when a text of the line at y reads `text` (blanks around it aside).
bool OnLine(const Page& page, int y, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.y == y && Trimmed(t.text) == text)
            return true;
    return false;
}

// The width the report's normal font gives a text, measured as the report measures it.
int NormalWidth(const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ReportFontSet.normalOem);
    const int width = MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
    DeleteDC(dc);
    return width;
}

// The cells of the line at y right of x end at the columns 27, 35, 43 ... of the table's origin.
void ExpectCellsEndAtTheirColumns(const Page& page, int y, int x, int origin) {
    std::vector<const TestingPrintedText*> cells;
    for (const TestingPrintedText& t : page)
        if (t.y == y && t.x > x && !Trimmed(t.text).empty())
            cells.push_back(&t);
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->x < b->x; });
    const int cw = PageLayoutState.characterWidth;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int end = origin + (27 + 8 * static_cast<int>(i)) * cw;
        EXPECT_NEAR(cells[i]->x + NormalWidth(cells[i]->text), end, cw / 4) << "cell " << i;
    }
}

class MixReports : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-mix-reports-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        AnyProductSelected = 0;
        AnyMetalSelected = 0;
        SlotFlags = {};
        PhControlMode = 0;
        AlkalinityDisplayMode = 0;
        PrintJobMode = 0;
        PrintJobState.abort = 0;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Working text");
        WorkingAnalysis.sampleNumber = 3;
        WorkingAnalysis.reportDate = 1250101;
        MixResult = MixResultRecord{};
        for (int k = 0; k < 6; ++k)
            MixResult.water.values[k] = static_cast<float>(k);
        MixResult.water.values[IonSlot::Calcium] = 88.0f;
        MixResult.water.values[IonSlot::Temperature] = 31.0f;
        MixResult.results[35] = 444.0f; // T.D.S.
        MixResult.results[32] = 555.0f; // conductivity
        MixResult.results[0] = 2.5f;    // calcite saturation
        MixResult.outputs[0].value = 12.5f;
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        PrintJobMode = 0;
        PrintJobState.abort = 0;
    }

    // n sources: source k has calcium 100 + k, chloride 10 + k, weight 100 / n, a name, a
    // calcite saturation of k + 0.5 and carbonate alkalinity in its results.
    static void Sources(int n) {
        MixSourceStore = MixSourceStoreRecord{};
        MixSourceStore.lastSourceIndex = n - 1;
        for (int k = 0; k < n; ++k) {
            float* v = MixSourceStore.waters[k].values;
            v[IonSlot::Calcium] = 100.0f + k;
            v[IonSlot::Chloride] = 10.0f + k;
            v[IonSlot::Ph] = 7.0f + 0.1f * k;
            MixSourceStore.weightPercent[k] = 100.0f / n;
            std::snprintf(MixSourceStore.texts[k].line[0], 22, "Well %c", 'A' + k);
            ResultVector& r = MixSourceStore.results[k];
            r[0] = k + 0.5f;
            r[10] = 0.25f * k; // Langelier
            r[27] = 120.0f;    // bicarbonate
            r[6] = 40.0f + k;  // total calcium
            r[7] = 30.0f + k;  // free calcium
            r[21] = 3.0f * k;  // calcite excess
            MixSourceStore.productOneDose[k] = 1.0f + k;
        }
    }

    Page OnlyPage() {
        const auto pages = TestingPrintedPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? Page{} : pages[0];
    }

    std::string pdf_;
    UnitSettingsRecord savedUnits_;
    DisplayConfigRecord savedDisplay_;
};

int Column(int origin, int column) {
    return origin + column * PageLayoutState.characterWidth;
}

int OriginOf(int count) {
    return std::max(PageLayoutState.leftMargin, 4 * (7 - count) * PageLayoutState.characterWidth);
}

// The sources' chemistry for 1, 7, 8 and 12 sources: one page per seven sources, each page's
// table moved right by four characters per missing column, every source's weight and calcium at
// its own column.
TEST_F(MixReports, ChemistryOfTheSourcesSevenToAPage) {
    struct Case {
        int sources;
        std::vector<int> columns; // per page
    };
    const Case cases[] = {{1, {1}}, {7, {7}}, {8, {7, 1}}, {12, {7, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sources);
        Sources(c.sources);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        PrintMixChemistry();
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), c.columns.size());
        int first = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            const int n = c.columns[p];
            const int origin = OriginOf(n);
            EXPECT_TRUE(Find(page, "CHEMISTRY OF WATER SOURCES MIXED"));
            const TestingPrintedText* weight = Find(page, "% BY WEIGHT");
            ASSERT_TRUE(weight);
            EXPECT_NEAR(weight->x, Column(origin, 4 * n + 14), 2);
            const TestingPrintedText* calcium = StartingWith(page, "Calcium(as Ca)");
            ASSERT_TRUE(calcium);
            EXPECT_NEAR(calcium->x, Column(origin, 1), 2);
            const std::vector<std::string> cells = LineRightOf(page, calcium->y, calcium->x);
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(cells[i], Cell7(100.0f + first + i)) << "column " << i;
            const TestingPrintedText* cations = StartingWith(page, "CATIONS");
            ASSERT_TRUE(cations);
            const std::vector<std::string> weights = LineRightOf(page, cations->y, cations->x);
            ASSERT_EQ(weights.size(), static_cast<std::size_t>(n));
            char expected[16];
            std::snprintf(expected, sizeof expected, "%.2f", 100.0 / c.sources);
            EXPECT_EQ(weights[0], expected);
            ExpectCellsEndAtTheirColumns(page, calcium->y, calcium->x, origin);
            // The mix's head names every source, two to a line.
            EXPECT_TRUE(Find(page, "Well A"));
            EXPECT_TRUE(Find(page, std::string("Well ") + static_cast<char>('A' + c.sources - 1)));
            first += n;
        }
    }
}

// Rows the analysis does not hold are not printed; the feed rows name their chemical with empty
// cells; product one's dose comes from each source's stored outputs, bracketed when flagged.
TEST_F(MixReports, ChemistryRowsFeedsAndStoredDoses) {
    Sources(2);
    MixSourceStore.productOneStatus[1] = 1;
    MixSourceStore.productOneDose[1] = 2.5f;
    SlotFlags.productOne = 1;
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    SetModelClass(ProductOne.record, 0);
    PhControlMode = 1;
    UnitSettings.acidChoice = 0;
    DisplayConfig.ChemistryPrintFlags[16] = 1; // nitrate hidden
    // Acidity from the acidity each recalculation kept (eq/L, shown as CaCO3: x 50044.5).
    MixSourceStore.snapshot[5][0] = 0.001f;
    MixSourceStore.snapshot[5][1] = 0.002f;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixChemistry();
    const Page page = OnlyPage();
    const TestingPrintedText* acidity = StartingWith(page, "Acidity");
    ASSERT_TRUE(acidity);
    EXPECT_EQ(LineRightOf(page, acidity->y, acidity->x),
              (std::vector<std::string>{"50.0", "100.1"}));
    for (const char* absent :
         {"Barium", "Strontium", "Lithium", "Lead", "Bromine", "Pressure", "Density", "Nitrate"})
        EXPECT_FALSE(Find(page, absent)) << absent;
    const TestingPrintedText* acid = StartingWith(page, "Sulfuric Acid");
    ASSERT_TRUE(acid);
    EXPECT_TRUE(LineRightOf(page, acid->y, acid->x).empty());
    EXPECT_FALSE(Find(page, "Lime"));
    const TestingPrintedText* heading = Find(page, "DOSAGE (mg/l)");
    ASSERT_TRUE(heading);
    const TestingPrintedText* product = StartingWith(page, "Inhibitor X");
    ASSERT_TRUE(product);
    const std::vector<std::string> doses = LineRightOf(page, product->y, product->x);
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[0], Cell7(1.0f));
    EXPECT_EQ(doses[1], "[  2.5]");
    // The dosage heading follows the acid row directly.
    EXPECT_EQ(heading->y - acid->y, PageLayoutState.lineHeight);
    ProductOne.record = ProductRecord{};
    SlotFlags = {};
}

// The sources' deposition indicators: two pages per group, values at their columns, "    N/A"
// without carbonate alkalinity and for an index at its mark, blank Larson-Skold without chloride
// or sulfate.
TEST_F(MixReports, DepositionPagesPerGroupWithTheirRules) {
    Sources(12);
    MixSourceStore.results[3][27] = 0.0f;                      // no carbonate alkalinity
    MixSourceStore.results[4][10] = IndexMark::Langelier;      // a Langelier at its mark, alone
    MixSourceStore.results[5][11] = IndexMark::Ryznar;         // a Ryznar at its mark, alone
    MixSourceStore.waters[6].values[IonSlot::Chloride] = 0.0f; // no chloride or sulfate
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixDeposition();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(Find(pages[0], "DEPOSITION INDICATORS OF SOURCE WATERS MIXED"));
    EXPECT_TRUE(Find(pages[1], "DEPOSITION INDICATORS OF WATERS MIXED"));
    EXPECT_FALSE(Find(pages[1], "SOURCE WATERS"));
    const TestingPrintedText* calcite = StartingWith(pages[0], "Calcite ");
    ASSERT_TRUE(calcite);
    std::vector<std::string> cells = LineRightOf(pages[0], calcite->y, calcite->x);
    ASSERT_EQ(cells.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cells[i], Cell7(i + 0.5f));
    // The cells printed right of a row's label on the first page.
    auto row = [&](const char* label) {
        const TestingPrintedText* t = StartingWith(pages[0], label);
        EXPECT_TRUE(t) << label;
        return t ? LineRightOf(pages[0], t->y, t->x) : std::vector<std::string>{};
    };
    EXPECT_EQ(row("Langelier"),
              (std::vector<std::string>{Cell7(0.0f), Cell7(0.25f), Cell7(0.5f), "N/A", "N/A",
                                        Cell7(1.25f), Cell7(1.5f)}));
    const std::string zero = Cell7(0.0f);
    EXPECT_EQ(row("Ryznar"),
              (std::vector<std::string>{zero, zero, zero, "N/A", zero, "N/A", zero}));
    // Larson-Skold: sources 3 (no carbonate alkalinity) and 6 (no chloride or sulfate) blank.
    EXPECT_EQ(row("Larson-Skold"), std::vector<std::string>(5, zero));
    // The second group: sources 8 to 12 from the origin of five columns.
    const TestingPrintedText* second = StartingWith(pages[2], "Calcite ");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->x, Column(OriginOf(5), 1), 2);
    ExpectCellsEndAtTheirColumns(pages[2], second->y, second->x, OriginOf(5));
    cells = LineRightOf(pages[2], second->y, second->x);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], Cell7(7.5f));
    // Page B: total and free calcium of each source.
    const TestingPrintedText* total = StartingWith(pages[1], "Total");
    ASSERT_TRUE(total);
    cells = LineRightOf(pages[1], total->y, total->x);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[6], Cell7(46.0f));

    // Tables 1 and 2 deselected: only the B pages.
    for (int f = 0; f <= 12; ++f)
        DisplayConfig.IndicatorPrintFlags[f] = 1;
    for (int f = 26; f <= 29; ++f)
        DisplayConfig.IndicatorPrintFlags[f] = 1;
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(true);
    PrintJobMode = 1;
    PrintMixDeposition();
    pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Find(pages[0], "TOTAL VS FREE IONS"));
}

// "SATURATION LEVEL" off: "SIMPLE INDICES" stands on the percent line; every row off: no page,
// yet the batch's job is closed.
TEST_F(MixReports, DepositionHeadingsAndAnEmptyReportClosingTheJob) {
    Sources(1);
    for (int f = 0; f <= 12; ++f)
        DisplayConfig.IndicatorPrintFlags[f] = 1;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixDeposition();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    const TestingPrintedText* indices = StartingWith(pages[0], "SIMPLE INDICES");
    const TestingPrintedText* weight = Find(pages[0], "100.00");
    ASSERT_TRUE(indices && weight);
    EXPECT_EQ(indices->y, weight->y);

    for (int& flag : DisplayConfig.IndicatorPrintFlags)
        flag = 1;
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(true);
    PrintJobMode = 0;
    PrintMixIndicators(); // opens the batch's job
    ASSERT_TRUE(TestingPrintJobOpen());
    PrintJobMode = 2;
    PrintMixDeposition();
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(TestingPrintedPages().size(), 1u);
}

// The mixed water's indicators: without dosages the operating conditions stand alone at value
// column 56; with a dosage product the treatment row shows the mixed water's own dose.
TEST_F(MixReports, MixedIndicatorsByDosage) {
    Sources(3);
    const DisplayedWaterRecord before = DisplayedWater;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixIndicators();
    Page page = OnlyPage();
    EXPECT_TRUE(Find(page, "MIXED WATER DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_FALSE(Find(page, "TREATMENT RECOMMENDATION"));
    const TestingPrintedText* conditions = Find(page, "OPERATING CONDITIONS");
    ASSERT_TRUE(conditions);
    EXPECT_NEAR(conditions->x, Column(PageLayoutState.leftMargin, 28), 2);
    const TestingPrintedText* temperature = StartingWith(page, "Temperature");
    ASSERT_TRUE(temperature);
    EXPECT_NEAR(temperature->x, Column(PageLayoutState.leftMargin, 21), 2);
    EXPECT_EQ(LineRightOf(page, temperature->y, temperature->x),
              std::vector<std::string>{Cell7(31.0f)});
    const TestingPrintedText* calcite = StartingWith(page, "Calcite");
    ASSERT_TRUE(calcite);
    EXPECT_TRUE(OnLine(page, calcite->y, Cell7(2.5f)));

    AnyProductSelected = 1;
    SlotFlags.productOne = 1;
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(true);
    PrintMixIndicators();
    page = OnlyPage();
    EXPECT_TRUE(Find(page, "TREATMENT RECOMMENDATION"));
    const TestingPrintedText* product = StartingWith(page, "Inhibitor X");
    ASSERT_TRUE(product);
    const std::vector<std::string> cells = LineRightOf(page, product->y, product->x);
    ASSERT_FALSE(cells.empty());
    EXPECT_FLOAT_EQ(std::stof(cells.front()), 12.5f); // the dose cell of the row printer
    EXPECT_EQ(DisplayedWater.analysis, before.analysis);
    EXPECT_EQ(DisplayedWater.productDose, before.productDose);
    AnyProductSelected = 0;
    SlotFlags = {};
    ProductOne.record = ProductRecord{};
}

// The treatment row prints beside the conditions while dosages are on and entry 20 is 0, or entry
// 19 is 0 with a dosage model first in the working product; else the conditions stand alone, at
// value column 51 with dosages on and 56 without.
TEST_F(MixReports, TreatmentBlockByTheChemistryEntriesAndTheModel) {
    Sources(3);
    struct Case {
        const char* name;
        int dosage;
        int entry19;
        int entry20;
        int modelClass;
        bool treatment;
        int valueColumn; // where the temperature value ends
    };
    const Case kCases[] = {
        {"no dosage", 0, 0, 0, 1, false, 56},
        {"both entries 0", 1, 0, 0, 1, true, 77},
        {"entry 20 at 0 with a corrosion model", 1, 1, 0, 2, true, 77},
        {"entry 19 at 0 with a dosage model", 1, 0, 1, 0, true, 77},
        {"entry 19 at 0 with a corrosion model", 1, 0, 1, 2, false, 51},
        {"both entries set", 1, 1, 1, 1, false, 51},
    };
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    std::strcpy(ProductOne.record.name, "Inhibitor X");
    const ProductRecord savedWorking = WorkingProduct.record;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AnyProductSelected = static_cast<std::int16_t>(c.dosage);
        SlotFlags.productOne = static_cast<std::int16_t>(c.dosage);
        DisplayConfig.ChemistryPrintFlags[19] = c.entry19;
        DisplayConfig.ChemistryPrintFlags[20] = c.entry20;
        SetModelClass(WorkingProduct.record, c.modelClass);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        PrintMixIndicators();
        const Page page = OnlyPage();
        EXPECT_EQ(Find(page, "TREATMENT RECOMMENDATION") != nullptr, c.treatment);
        EXPECT_EQ(StartingWith(page, "Inhibitor X") != nullptr, c.treatment);
        const TestingPrintedText* temperature = StartingWith(page, "Temperature");
        ASSERT_TRUE(temperature);
        const int origin = PageLayoutState.leftMargin;
        for (const TestingPrintedText& t : page) {
            if (t.y != temperature->y || t.x <= temperature->x || Trimmed(t.text) != "31.00")
                continue;
            EXPECT_LT(t.x, Column(origin, c.valueColumn));
            EXPECT_GT(t.x, Column(origin, c.valueColumn - 8));
        }
        EXPECT_TRUE(OnLine(page, temperature->y, "31.00"));
    }
    AnyProductSelected = 0;
    SlotFlags = {};
    ProductOne.record = ProductRecord{};
    WorkingProduct.record = savedWorking;
}

// Kind 4 heads the mixed water's page with the sources, two to a line, and today's date; the
// working head stays as it was.
TEST_F(MixReports, MixedChemistryPageHeadNamesTheSources) {
    Sources(3);
    const std::int32_t today = TodayDate;
    TodayDate = 1260315;
    const WaterAnalysis before = WorkingAnalysis;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryPage(4, &MixResult.results, &MixResult.water, &MixSourceStore.texts[0]);
    const Page page = OnlyPage();
    EXPECT_TRUE(Find(page, "MIXED WATER CHEMISTRY"));
    const TestingPrintedText* one = StartingWith(page, "1)");
    const TestingPrintedText* two = StartingWith(page, "2)");
    const TestingPrintedText* three = StartingWith(page, "3)");
    ASSERT_TRUE(one && two && three);
    const int left = PageLayoutState.leftMargin;
    EXPECT_EQ(one->y, two->y);
    EXPECT_EQ(three->y, one->y + PageLayoutState.lineHeight);
    EXPECT_NEAR(one->x, Column(left, 14), 2);
    EXPECT_NEAR(two->x, Column(left, 42), 2);
    EXPECT_NEAR(three->x, Column(left, 14), 2);
    const TestingPrintedText* name = StartingWith(page, "Well B");
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->x, Column(left, 46), 2);
    EXPECT_TRUE(Find(page, "03-15-2026"));
    EXPECT_FALSE(Find(page, "Working text"));
    const TestingPrintedText* calcium = StartingWith(page, "  Calcium");
    ASSERT_TRUE(calcium);
    EXPECT_EQ(LineRightOf(page, calcium->y, calcium->x).front(), Cell7(88.0f));
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    TodayDate = today;
}

// The fixed mixed water chemistry page: every row, values at columns 33 and 78.
TEST_F(MixReports, MixedWaterChemistryFixedPage) {
    Sources(2);
    DisplayConfig.ChemistryPrintFlags[0] = 1; // not consulted
    MixResult.water.values[IonSlot::Chloride] = 77.0f;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixedWaterChemistry();
    const Page page = OnlyPage();
    const int left = PageLayoutState.leftMargin;
    const int cw = PageLayoutState.characterWidth;
    struct Row {
        const char* label;
        float value;
        int column;
    };
    const Row rows[] = {{"  Calcium (as Ca)", 88.0f, 33},
                        {"  Chloride (as Cl)", 77.0f, 78},
                        {"  Calculated T.D.S.", 444.0f, 33},
                        {"  Molar Conductivity", 555.0f, 33}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const TestingPrintedText* label = StartingWith(page, r.label);
        ASSERT_TRUE(label);
        const std::vector<std::string> cells = LineRightOf(page, label->y, label->x);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), Cell7(r.value));
        for (const TestingPrintedText& t : page)
            if (t.y == label->y && Trimmed(t.text) == cells.front() && t.x > label->x) {
                EXPECT_LT(t.x, Column(left, r.column));
                EXPECT_GE(t.x, Column(left, r.column) - 8 * cw);
            }
    }
    const TestingPrintedText* calcium = StartingWith(page, "  Calcium");
    const TestingPrintedText* chloride = StartingWith(page, "  Chloride");
    EXPECT_EQ(calcium->y, chloride->y);
    EXPECT_FALSE(Find(page, "Barium"));
}

// PRINT ALL of the mix windows is one document: the mixed water's chemistry and indicators, the
// sources' chemistry (two pages for eight sources) and their deposition (four pages).
TEST_F(MixReports, BatchIsOneDocument) {
    Sources(8);
    TestingAnswerPrintDialog(true);
    EXPECT_TRUE(PrintMixReportBatch());
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_TRUE(Find(pages[0], "MIXED WATER CHEMISTRY"));
    EXPECT_TRUE(Find(pages[1], "MIXED WATER DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Find(pages[2], "CHEMISTRY OF WATER SOURCES MIXED"));
    EXPECT_TRUE(Find(pages[3], "CHEMISTRY OF WATER SOURCES MIXED"));
    EXPECT_TRUE(Find(pages[4], "DEPOSITION INDICATORS OF SOURCE WATERS MIXED"));
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(PrintJobMode, 0);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);

    // A cancelled dialog stops the batch at once.
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(false);
    EXPECT_FALSE(PrintMixReportBatch());
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
    EXPECT_FALSE(TestingPrintJobOpen());
}

// A source's printout: its chemistry page and its indicators in one job of their own; inside an
// open job both pages join it and leave it open.
TEST_F(MixReports, SourcePrintoutJoinsAnOpenJobAndNeverDropsIt) {
    Sources(4);
    MixSourceIndex = 2;
    ReportWater = 0;
    ASSERT_NE(MixSourceHooks.printSource, nullptr);
    TestingAnswerPrintDialog(true);
    MixSourceHooks.printSource();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Find(pages[0], "SOURCE WATER CHEMISTRY FOR MIXING"));
    EXPECT_TRUE(Find(pages[0], "Well C"));
    EXPECT_TRUE(Find(pages[1], "SOURCE WATER FOR MIXING"));
    const TestingPrintedText* calcite = StartingWith(pages[1], "Calcite");
    ASSERT_TRUE(calcite);
    EXPECT_TRUE(OnLine(pages[1], calcite->y, Cell7(2.5f)));
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(ReportWater, 0);
    EXPECT_EQ(PrintJobMode, 0);

    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(true);
    PrintJobMode = 0;
    PrintMixIndicators(); // a batch's open job
    ASSERT_TRUE(TestingPrintJobOpen());
    MixSourceHooks.printSource();
    EXPECT_TRUE(TestingPrintJobOpen());
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
    PrintJobMode = 2;
    PrintMixDeposition();
    pages = TestingPrintedPages();
    EXPECT_EQ(pages.size(), 5u);
}

// n sources whose every value is its own: analysis slot s of source k holds s + (k + 1) / 100,
// result slot s holds 100 + s + (k + 1) / 100, except the indices, kept inside the ranges in
// which the deposition report prints them.
void DistinctSources(int n) {
    MixSourceStore = MixSourceStoreRecord{};
    MixSourceStore.lastSourceIndex = n - 1;
    for (int k = 0; k < n; ++k) {
        const float own = 0.01f * static_cast<float>(k + 1);
        for (int s = 0; s < IonSlot::Count; ++s)
            MixSourceStore.waters[k].values[s] = static_cast<float>(s) + own;
        for (int s = 0; s < ResultSlot::Count; ++s)
            MixSourceStore.results[k][s] = 100.0f + static_cast<float>(s) + own;
        MixSourceStore.results[k][10] = 1.0f + own; // Langelier
        MixSourceStore.results[k][11] = 6.0f + own; // Ryznar
        MixSourceStore.results[k][31] = 7.0f + own; // Puckorius
        MixSourceStore.results[k][18] = 2.0f + own; // Larson-Skold
        MixSourceStore.weightPercent[k] = 100.0f / static_cast<float>(n);
        std::snprintf(MixSourceStore.texts[k].line[0], 22, "Well %c", 'A' + k);
    }
}

// The label at column 1 of the table whose text begins with `start`.
const TestingPrintedText* RowLabel(const Page& page, int origin, const std::string& start) {
    for (const TestingPrintedText& t : page)
        if (t.text.rfind(start, 0) == 0 && std::abs(t.x - Column(origin, 1)) <= 2)
            return &t;
    return nullptr;
}

// The cell of the line at y that ends at column `column` of the table, or "<none>".
std::string CellAt(const Page& page, int y, int origin, int column) {
    for (const TestingPrintedText& t : page)
        if (t.y == y && !Trimmed(t.text).empty() &&
            std::abs(t.x + NormalWidth(t.text) - Column(origin, column)) <=
                PageLayoutState.characterWidth / 4)
            return t.text;
    return "<none>";
}

// Every row of the sources' chemistry with every item printed, for both alkalinity forms and a
// second page: the rows in their order, and in each source's column the value of the row's own
// slot of that source.
TEST_F(MixReports, ChemistryEveryRowPrintsItsOwnSlotOfEachSource) {
    DistinctSources(8);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        AlkalinityDisplayMode = static_cast<short>(mode);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        PrintMixChemistry();
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 2u);
        const bool species = mode == 1;
        struct Row {
            const char* start; // the label's first characters
            bool result;       // a result slot (else an analysis slot)
            int slot;
            const char* format; // nullptr: FormatValue7
        };
        const Row rows[] = {
            {"Calcium(", false, 7, nullptr},
            {"Magnesium(", false, 8, nullptr},
            {"Sodium(", false, 9, nullptr},
            {"Potassium(", false, 17, nullptr},
            {"Iron(", false, 11, nullptr},
            {"Ammonia(", false, 10, nullptr},
            {"Aluminum(", false, 12, nullptr},
            {"Boron(", false, 18, nullptr},
            {"Manganese (", false, 35, nullptr},
            {"Zinc (", false, 34, nullptr},
            {"Chloride(", false, 2, nullptr},
            {"Sulfate(", false, 3, nullptr},
            {species ? "Bicarbonate" : "\"M\" Alkalinity", !species, species ? 13 : 28, "%7.1f"},
            {species ? "Carbonate" : "\"P\" Alkalinity", !species, species ? 14 : 30, "%7.1f"},
            {"Silica(", false, 4, nullptr},
            {"Phosphate(", false, 5, nullptr},
            {"H2S(", false, 19, nullptr},
            {"Fluoride(", false, 6, nullptr},
            {"Nitrate(", false, 20, nullptr},
            {"pH", false, 0, nullptr},
            {"Temperature", false, 15, nullptr},
            {"Calculated TDS", true, 35, nullptr},
        };
        int first = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p);
            const Page& page = pages[p];
            const int n = p == 0 ? 7 : 1;
            const int origin = OriginOf(n);
            int previous = -1;
            for (const Row& row : rows) {
                SCOPED_TRACE(row.start);
                const TestingPrintedText* label = RowLabel(page, origin, row.start);
                ASSERT_TRUE(label);
                EXPECT_GT(label->y, previous);
                previous = label->y;
                for (int i = 0; i < n; ++i) {
                    const int k = first + i;
                    const float value = row.result ? MixSourceStore.results[k][row.slot]
                                                   : MixSourceStore.waters[k].values[row.slot];
                    char text[64];
                    if (row.format)
                        std::snprintf(text, sizeof text, row.format, static_cast<double>(value));
                    else
                        FormatValue7(text, value);
                    EXPECT_EQ(CellAt(page, label->y, origin, 27 + 8 * i),
                              std::string(text).substr(0, 7))
                        << "source " << k;
                }
            }
            first += n;
        }
    }
    AlkalinityDisplayMode = 0;
}

// Every row of both deposition pages with every row selected, for a group of seven sources and
// one of one: in each source's column the value of the row's own result slot of that source.
TEST_F(MixReports, DepositionEveryRowPrintsItsOwnSlotOfEachSource) {
    DistinctSources(8);
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixDeposition();
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 4u);
    const std::pair<const char*, int> pageA[] = {{"Calcite ", 0},           {"Aragonite ", 1},
                                                 {"Anhydrite ", 4},         {"Gypsum ", 5},
                                                 {"Calcium phosphate ", 3}, {"Hydroxyapatite ", 39},
                                                 {"Fluorite ", 20},         {"Silica ", 2},
                                                 {"Brucite ", 12},          {"Mag. silicate ", 40},
                                                 {"Ferric hydroxide ", 36}, {"Siderite ", 37},
                                                 {"Strengite ", 38},        {"Langelier  ", 10},
                                                 {"Ryznar  ", 11},          {"Puckorius  ", 31},
                                                 {"Larson-Skold  ", 18}};
    const std::pair<const char*, int> pageB[] = {{"Ca", 6},
                                                 {"CO3", 8},
                                                 {"PO4", 16},
                                                 {"Calcite", 21},
                                                 {"Aragonite", 22},
                                                 {"Anhydrite", 23},
                                                 {"Gypsum", 24},
                                                 {"Calcium phosphate", 25},
                                                 {"Hydroxyapatite", 44},
                                                 {"Fluorite", 26},
                                                 {"Silica", 19},
                                                 {"Brucite", 46},
                                                 {"Mag. silicate", 45},
                                                 {"Ferric hydroxide", 41},
                                                 {"Siderite", 42},
                                                 {"Strengite", 43}};
    int first = 0;
    for (int g = 0; g < 2; ++g) {
        const int n = g == 0 ? 7 : 1;
        const int origin = OriginOf(n);
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(testing::Message() << "group " << g << " page " << (half ? "B" : "A"));
            const Page& page = pages[2 * g + half];
            int previous = -1;
            auto check = [&](const char* text, int slot, int y) {
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(CellAt(page, y, origin, 27 + 8 * i),
                              Cell7Whole(MixSourceStore.results[first + i][slot]))
                        << text << ", source " << first + i;
            };
            const auto* rows = half ? pageB : pageA;
            const std::size_t count = half ? std::size(pageB) : std::size(pageA);
            for (std::size_t r = 0; r < count; ++r) {
                const auto& [text, slot] = rows[r];
                const TestingPrintedText* label = nullptr;
                for (const TestingPrintedText& t : page)
                    if (t.text == text && std::abs(t.x - Column(origin, 1)) <= 2 &&
                        t.y > previous) {
                        label = &t;
                        break;
                    }
                ASSERT_TRUE(label) << text;
                previous = label->y;
                check(text, slot, label->y);
                if (half == 1 && r < 3) { // the free amount on the line below its total
                    EXPECT_EQ(Trimmed(CellAt(page, label->y, origin, 12)), "Total") << text;
                    const int below = label->y + PageLayoutState.lineHeight;
                    EXPECT_EQ(Trimmed(CellAt(page, below, origin, 12)), "Free") << text;
                    check(text, slot + 1, below);
                    previous = below;
                }
            }
        }
        first += n;
    }
}

// Every row of the mixed water's indicators with every row selected: each row at its columns
// with the value of its own slot of the mixed water.
TEST_F(MixReports, MixedIndicatorsEveryRowPrintsItsOwnSlot) {
    Sources(2);
    for (int s = 0; s < ResultSlot::Count; ++s)
        MixResult.results[s] = 1.0f + 1.25f * static_cast<float>(s);
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintMixIndicators();
    const Page page = OnlyPage();
    const int left = PageLayoutState.leftMargin;
    struct Row {
        const char* start;
        int labelColumn;
        int valueColumn;
        int slot;
    };
    const Row rows[] = {
        {"Calcite (CaCO", 2, 35, 0},
        {"Aragonite (CaCO", 2, 35, 1},
        {"Anhydrite (CaSO", 2, 35, 4},
        {"Gypsum (CaSO", 2, 35, 5},
        {"Calcium phosphate", 2, 35, 3},
        {"Hydroxyapatite", 2, 35, 39},
        {"Fluorite (CaF", 2, 35, 20},
        {"Silica (SiO", 2, 35, 2},
        {"Brucite (Mg(OH)", 2, 35, 12},
        {"Magnesium silicate", 2, 35, 40},
        {"Iron hydroxide (Fe(OH)", 2, 35, 36},
        {"Siderite (FeCO", 2, 35, 37},
        {"Strengite (FePO", 2, 35, 38},
        {"Calcium oxalate (CaC", 2, 35, 62},
        {"Ca pyrophosphate (CaP", 2, 35, 58},
        {"Zinc phosphate (Zn", 2, 35, 54},
        {"Calcite (CaCO", 41, 77, 21},
        {"Aragonite (CaCO", 41, 77, 22},
        {"Anhydrite (CaSO", 41, 77, 23},
        {"Gypsum (CaSO", 41, 77, 24},
        {"Calcium phosphate", 41, 77, 25},
        {"Hydroxyapatite ", 41, 77, 44},
        {"Fluorite (CaF", 41, 77, 26},
        {"Silica (SiO", 41, 77, 19},
        {"Brucite (Mg(OH)", 41, 77, 46},
        {"Magnesium silicate ", 41, 77, 45},
        {"Iron hydroxide (Fe(OH)", 41, 77, 41},
        {"Siderite (FeCO", 41, 77, 42},
        {"Strengite (FePO", 41, 77, 43},
        {"Calcium oxalate (CaC", 41, 77, 63},
        {"Ca pyrophosphate (CaP", 41, 77, 59},
        {"Zinc phosphate (Zn", 41, 77, 55},
        {"Langelier ", 2, 35, 10},
        {"Ryznar ", 2, 35, 11},
        {"Puckorius ", 2, 35, 31},
        {"Larson-Skold Index ", 2, 35, 18},
        {"C.C.P.P. ", 2, 35, 47},
        {"Calcium", 41, 67, 6},
        {"Carbonate", 41, 67, 8},
        {"Phosphate", 41, 67, 16},
        {"Calcium", 41, 77, 7},
        {"Carbonate", 41, 77, 9},
        {"Phosphate", 41, 77, 17},
    };
    const int cw = PageLayoutState.characterWidth;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.start << " at " << row.labelColumn);
        const TestingPrintedText* label = nullptr;
        for (const TestingPrintedText& t : page)
            if (t.text == row.start && std::abs(t.x - Column(left, row.labelColumn)) <= 2)
                label = &t;
        ASSERT_TRUE(label);
        std::string found = "<none>";
        for (const TestingPrintedText& t : page)
            if (t.y == label->y && !Trimmed(t.text).empty() &&
                std::abs(t.x + NormalWidth(t.text) - Column(left, row.valueColumn)) <= cw / 4)
                found = t.text;
        EXPECT_EQ(found, Cell7Whole(MixResult.results[row.slot]));
    }
}

} // namespace
