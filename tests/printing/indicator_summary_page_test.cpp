// The printed indicator page: a known water's rows at their lines and columns, selected rows
// and blocks only, "    N/A" where an index has no carbonate alkalinity, and the working
// copies untouched.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "printing/indicator_summary_page.h"
#include "printing/page_layout.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "support/printed_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class IndicatorSummaryPage : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-indicator-page-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        savedReportWater_ = ReportWater;
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        for (auto& flag : DisplayConfig.IndicatorPrintFlags)
            flag = 1;
        for (auto& flag : DisplayConfig.ChemistryPrintFlags)
            flag = 1;
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        AnyProductSelected = 0;
        AnyMetalSelected = 0;
        SystemSpec.ResidenceTime = 30.0f;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Working text");
        WorkingAnalysis.sampleNumber = 3;
        StoredWater& one = StoredWaters[WaterSlot::WaterOne];
        one.analysis = WaterAnalysis{};
        one.analysis.sampleNumber = 77;
        one.analysis.reportDate = 1250704;
        one.analysis.sampleDate = 1250703;
        one.analysis.values[IonSlot::Temperature] = 25.0f;
        one.results = ResultVector{};
        one.results[0] = 1.5f;   // calcite saturation
        one.results[21] = 2.25f; // calcite momentary excess
        one.results[10] = 0.75f; // Langelier
        one.results[27] = 150.0f;
        one.results[6] = 40.0f; // calcium total
        one.results[7] = 30.0f; // calcium free
        one.results[48] = 12.5f;
        one.modelOutputs = ModelOutputs{4.5f, 0.0f, 1.25f, 0.0f};
        one.residenceTime = 7200.0f; // 2 hours
        std::memset(&one.texts, 0, sizeof one.texts);
        std::strcpy(one.texts.line[0], "Well one");
        // The rows are named from the slots; the working records name something else.
        std::memset(ProductOne.record.name, 0, sizeof ProductOne.record.name);
        std::strcpy(ProductOne.record.name, "Inhibitor X");
        std::memset(MetalOne.record.name, 0, sizeof MetalOne.record.name);
        std::strcpy(MetalOne.record.name, "Mild steel");
        std::memset(WorkingProduct.record.name, 0, sizeof WorkingProduct.record.name);
        std::strcpy(WorkingProduct.record.name, "Loaded last");
        std::memset(WorkingMetal.record.name, 0, sizeof WorkingMetal.record.name);
        std::strcpy(WorkingMetal.record.name, "Loaded last");
        SlotFlags = {};
        SlotFlags.productOne = 1;
        SlotFlags.metalOne = 1;
        ReportWater = ReportWaterKind::WaterOne;
        PrintJobMode = 1;
    }
    void TearDown() override {
        SlotFlags = {};
        TestingResetPrintDriver();
        fs::remove(pdf_);
        AnyProductSelected = 0;
        AnyMetalSelected = 0;
        // Later suites expect the units, selections and water they started with.
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        ReportWater = savedReportWater_;
    }
    void Select(std::initializer_list<int> entries) {
        for (int e : entries)
            DisplayConfig.IndicatorPrintFlags[e] = 0;
    }
    std::vector<TestingPrintedText> PrintOnePage() {
        TestingAnswerPrintDialog(true);
        PrintIndicatorSummary();
        auto pages = TestingPrintedPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? std::vector<TestingPrintedText>{} : pages[0];
    }
    std::string pdf_;
    decltype(UnitSettings) savedUnits_{};
    decltype(DisplayConfig) savedDisplay_{};
    decltype(ReportWater) savedReportWater_ = 0;
};

const TestingPrintedText* Find(const std::vector<TestingPrintedText>& page,
                               const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

int Column(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

// The page's own line of a drawn text.
int LineOf(const TestingPrintedText& t) {
    return t.y / PageLayoutState.lineHeight;
}

// Right edge of a drawn value, in character columns (values end at their value column).
void ExpectEndsAt(const TestingPrintedText* t, int column) {
    ASSERT_TRUE(t);
    // The driver reports the left edge; a 7-character value starts within a few columns of its
    // end column, and never past it.
    EXPECT_LT(t->x, Column(column));
    EXPECT_GT(t->x, Column(column - 9));
}

TEST_F(IndicatorSummaryPage, KnownWaterPrintsItsRowsSideBySideAtTheirColumns) {
    Select({0, 13, 26, 30, 49});
    const WaterAnalysis before = WorkingAnalysis;
    const auto page = PrintOnePage();
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(Find(page, "WATER ONE"));
    EXPECT_TRUE(Find(page, "DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Find(page, "Well one"));
    EXPECT_FALSE(Find(page, "Working text"));

    const TestingPrintedText* sat = Find(page, "SATURATION LEVEL");
    const TestingPrintedText* exc = Find(page, "FREE ION MOMENTARY EXCESS");
    ASSERT_TRUE(sat && exc);
    EXPECT_EQ(sat->y, exc->y);
    EXPECT_NEAR(sat->x, Column(0), 2); // heading 2 columns left of label column 2
    EXPECT_NEAR(exc->x, Column(39), 2);

    // Calcite in both lists on the line after the headings: the saturation value ends at 35,
    // the excess value at 77.
    const TestingPrintedText* satValue = Find(page, "1.50");
    const TestingPrintedText* excValue = Find(page, "2.25");
    ASSERT_TRUE(satValue && excValue);
    EXPECT_EQ(LineOf(*satValue), LineOf(*sat) + 1);
    EXPECT_EQ(satValue->y, excValue->y);
    ExpectEndsAt(satValue, 35);
    ExpectEndsAt(excValue, 77);

    const TestingPrintedText* langelier = Find(page, "Langelier");
    const TestingPrintedText* bound = Find(page, "BOUND IONS");
    const TestingPrintedText* calcium = Find(page, "Calcium");
    ASSERT_TRUE(langelier && bound && calcium);
    EXPECT_NEAR(langelier->x, Column(2), 2);
    EXPECT_NEAR(calcium->x, Column(41), 2);
    EXPECT_EQ(langelier->y, calcium->y);
    ExpectEndsAt(Find(page, "0.75"), 35);
    ExpectEndsAt(Find(page, "40.00"), 67);
    ExpectEndsAt(Find(page, "30.00"), 77);

    // Chemical properties beside the operating conditions: temperature in degrees C, and the
    // water's own residence time (7200 s = 2 hours), not the working one.
    const TestingPrintedText* dic = Find(page, "D.I.C.");
    const TestingPrintedText* temperature = Find(page, "Temperature");
    const TestingPrintedText* time = Find(page, "Time(hrs.)");
    ASSERT_TRUE(dic && temperature && time);
    EXPECT_EQ(dic->y, temperature->y);
    EXPECT_EQ(LineOf(*time), LineOf(*temperature) + 1);
    ExpectEndsAt(Find(page, "12.50"), 35);
    ExpectEndsAt(Find(page, "25.00"), 77);
    EXPECT_TRUE(Find(page, "2.00"));

    // Rows not selected do not print.
    EXPECT_FALSE(Find(page, "Aragonite"));
    EXPECT_FALSE(Find(page, "Ryznar"));
    EXPECT_FALSE(Find(page, "Carbonate"));
    EXPECT_FALSE(Find(page, "Pb solubility"));
    EXPECT_FALSE(Find(page, "PREDICTED CORROSION RATE"));

    // Printing only reads the working copies.
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    EXPECT_STREQ(WorkingSampleTexts.line[0], "Working text");
    EXPECT_EQ(SystemSpec.ResidenceTime, 30.0f);
    EXPECT_FALSE(TestingPrintJobOpen());
}

TEST_F(IndicatorSummaryPage, IndexWithoutCarbonateAlkalinityPrintsNA) {
    // Slots 27 and 29 both 0: no simple index applies.
    StoredWaters[WaterSlot::WaterOne].results[27] = 0.0f;
    Select({26, 29});
    const auto page = PrintOnePage();
    const TestingPrintedText* langelier = Find(page, "Langelier");
    ASSERT_TRUE(langelier);
    int na = 0;
    for (const TestingPrintedText& t : page)
        if (t.text.find("N/A") != std::string::npos) {
            ++na;
            EXPECT_EQ(t.text.find_first_not_of(' '), 4u) << t.text; // "    N/A", 7 characters
        }
    EXPECT_EQ(na, 2);
    EXPECT_FALSE(Find(page, "0.75"));
    // Simple indices alone move to the middle: label column 21.
    EXPECT_NEAR(langelier->x, Column(21), 2);
}

// Beside carbonate alkalinity the summary has a rule of its own: a water with bicarbonate but no
// carbonate (slot 29) takes a Larson-Skold of +-99 as no index, and its C.C.P.P. with it.
TEST_F(IndicatorSummaryPage, TheLarsonSkoldMarksOfAWaterWithBicarbonateOnlyPrintNA) {
    ResultVector& r = StoredWaters[WaterSlot::WaterOne].results;
    r[47] = 12.5f; // C.C.P.P.
    Select({26, 29, 48});
    struct Case {
        const char* name;
        float carbonate;
        float larsonSkold;
        int na;
        const char* shown; // a value printed, or null
    };
    const Case cases[] = {
        {"99 with bicarbonate only", 0.0f, 99.0f, 2, nullptr},
        {"-99 with bicarbonate only", 0.0f, -99.0f, 2, nullptr},
        {"0.4 with bicarbonate only", 0.0f, 0.4f, 0, "0.400"},
        {"99 beside carbonate", 3.0f, 99.0f, 0, "99.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r[29] = c.carbonate;
        r[18] = c.larsonSkold;
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        const auto page = PrintOnePage();
        int na = 0;
        for (const TestingPrintedText& t : page)
            na += t.text.find("N/A") != std::string::npos;
        EXPECT_EQ(na, c.na);
        EXPECT_TRUE(Find(page, "0.75")) << "the Langelier prints";
        EXPECT_EQ(Find(page, "12.50") != nullptr, c.na == 0) << "the C.C.P.P.";
        if (c.shown) {
            EXPECT_TRUE(Find(page, c.shown));
        }
    }
}

// With a bound ion but no simple index the later blocks print: chemical properties, the
// operating conditions and the corrosion and treatment rows.
TEST_F(IndicatorSummaryPage, LaterBlocksPrintWithBoundIonsWithoutSimpleIndices) {
    Select({0, 30, 49});
    AnyProductSelected = 1;
    AnyMetalSelected = 1;
    DisplayConfig.ChemistryPrintFlags[19] = 0;
    DisplayConfig.ChemistryPrintFlags[20] = 0;
    const auto page = PrintOnePage();
    EXPECT_FALSE(Find(page, "SIMPLE INDICES"));
    EXPECT_TRUE(Find(page, "BOUND IONS"));
    EXPECT_TRUE(Find(page, "CHEMICAL PROPERTIES"));
    const TestingPrintedText* corrosion = Find(page, "PREDICTED CORROSION RATE");
    const TestingPrintedText* treatment = Find(page, "TREATMENT RECOMMENDATION");
    ASSERT_TRUE(corrosion && treatment);
    EXPECT_EQ(corrosion->y, treatment->y);
    // The printed water's own model outputs: metal one rate 1.25, product one dose 4.5.
    EXPECT_TRUE(Find(page, "Mild steel mpy"));
    EXPECT_TRUE(Find(page, "Inhibitor X mg/L"));
    EXPECT_TRUE(Find(page, "1.250"));
    EXPECT_TRUE(Find(page, "4.500"));
    // The page size of this report is the printable area.
    EXPECT_EQ(PageLayoutState.physicalWidth, PageLayoutState.printableWidth);
    EXPECT_EQ(PageLayoutState.physicalHeight, PageLayoutState.printableHeight);
}

// With one row in every list the time row still prints under the temperature.
TEST_F(IndicatorSummaryPage, TimeRowPrintsWhenOnlyOneRowIsSelected) {
    Select({0, 30, 49});
    const auto page = PrintOnePage();
    const TestingPrintedText* temperature = Find(page, "Temperature");
    const TestingPrintedText* time = Find(page, "Time(");
    ASSERT_TRUE(temperature && time);
    EXPECT_EQ(LineOf(*time), LineOf(*temperature) + 1);
}

// Entry 19 (the "Dosage" box) gates the treatment rows and entry 20 (the "Corrosion Rate" box) the
// corrosion rows; the one left prints alone at column 30.
TEST_F(IndicatorSummaryPage, ChemistryEntriesGateTreatmentAndCorrosion) {
    struct Case {
        int dosageEntry;
        int corrosionEntry;
        bool treatment;
        bool corrosion;
    };
    const Case cases[] = {{0, 1, true, false}, {1, 0, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dosageEntry << c.corrosionEntry);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        AnyProductSelected = 1;
        AnyMetalSelected = 1;
        DisplayConfig.ChemistryPrintFlags[19] = c.dosageEntry;
        DisplayConfig.ChemistryPrintFlags[20] = c.corrosionEntry;
        Select({30});
        const auto page = PrintOnePage();
        const TestingPrintedText* treatment = Find(page, "TREATMENT RECOMMENDATION");
        const TestingPrintedText* corrosion = Find(page, "PREDICTED CORROSION RATE");
        EXPECT_EQ(treatment != nullptr, c.treatment);
        EXPECT_EQ(corrosion != nullptr, c.corrosion);
        EXPECT_EQ(Find(page, "Inhibitor X") != nullptr, c.treatment);
        EXPECT_EQ(Find(page, "Mild steel") != nullptr, c.corrosion);
        const TestingPrintedText* heading = treatment ? treatment : corrosion;
        if (heading) {
            EXPECT_NEAR(heading->x, Column(28), 2); // label column 30, heading 2 left
        }
    }
}

// Every row of every section with all rows selected, on a water whose every result slot holds a
// value of its own: each label at its column on its line, in list order, and the value of its
// own slot ending at its value column. A row printed from any other slot, at another column or
// out of order fails here.
TEST_F(IndicatorSummaryPage, EveryRowPrintsItsOwnSlotAtItsColumnWithAllRowsSelected) {
    using namespace printed;
    for (auto& flag : DisplayConfig.IndicatorPrintFlags)
        flag = 0;
    DisplayConfig.ChemistryPrintFlags[19] = 0;
    DisplayConfig.ChemistryPrintFlags[20] = 0;
    StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    for (int s = 0; s < ResultSlot::Count; ++s)
        one.results[s] = 1.0f + 1.25f * static_cast<float>(s); // 1.00, 2.25, 3.50 ...
    one.analysis.values[IonSlot::Temperature] = 27.5f;
    one.residenceTime = 90.0f; // 1.5 minutes
    one.modelOutputs = ModelOutputs{4.5f, 5.75f, 1.25f, 2.625f};
    SetFieldText(ProductTwo.record.name, "Dispersant Y");
    SetFieldText(MetalTwo.record.name, "Admiralty");
    SlotFlags.productTwo = 1;
    SlotFlags.metalTwo = 1;
    AnyProductSelected = 1;
    AnyMetalSelected = 1;
    const auto page = PrintOnePage();
    ASSERT_FALSE(page.empty());
    const ResultVector& r = one.results;

    struct Row {
        const char* label;
        int slot;
    };
    // Checks one list: its heading at headingColumn, then each row on the next lines in order.
    auto expectList = [&](const char* what, const std::string& heading, int headingColumn,
                          std::initializer_list<Row> rows, int labelColumn, int valueColumn) {
        SCOPED_TRACE(what);
        const TestingPrintedText* head = TextAt(page, heading, headingColumn);
        ASSERT_TRUE(head) << heading;
        int line = LineOf(*head);
        for (const Row& row : rows) {
            ++line;
            SCOPED_TRACE(row.label);
            const TestingPrintedText* label = TextAt(page, BaselineRun(row.label), labelColumn);
            ASSERT_TRUE(label);
            EXPECT_EQ(LineOf(*label), line);
            const float value = row.slot == 49 ? r[49] * 1000.0f : r[row.slot];
            EXPECT_EQ(CellEndingAt(page, label->y, valueColumn), Cell7(value));
        }
    };
    expectList("saturation", "SATURATION LEVEL", 0,
               {{"Calcite (CaCO_3)", 0},
                {"Aragonite (CaCO_3)", 1},
                {"Anhydrite (CaSO_4)", 4},
                {"Gypsum (CaSO_4*2H_2O)", 5},
                {"Calcium phosphate", 3},
                {"Hydroxyapatite", 39},
                {"Fluorite (CaF_2)", 20},
                {"Silica (SiO_2)", 2},
                {"Brucite (Mg(OH)_2)", 12},
                {"Magnesium silicate", 40},
                {"Iron hydroxide (Fe(OH)_3)", 36},
                {"Siderite (FeCO_3)", 37},
                {"Strengite (FePO_4*2H_2O)", 38},
                {"Calcium oxalate (CaC_2O_4)", 62},
                {"Ca pyrophosphate (CaP_2O_7)", 58},
                {"Zinc phosphate (Zn_3(PO_4)_2)", 54}},
               2, 35);
    expectList("excess", std::string("FREE ION MOMENTARY EXCESS (ppm)") + std::string(42, ' '), 39,
               {{"Calcite (CaCO_3)", 21},
                {"Aragonite (CaCO_3)", 22},
                {"Anhydrite (CaSO_4)", 23},
                {"Gypsum (CaSO_4*2H_2O)", 24},
                {"Calcium phosphate", 25},
                {"Hydroxyapatite ", 44},
                {"Fluorite (CaF_2)", 26},
                {"Silica (SiO_2)", 19},
                {"Brucite (Mg(OH)_2)", 46},
                {"Magnesium silicate ", 45},
                {"Iron hydroxide (Fe(OH)_3)", 41},
                {"Siderite (FeCO_3)", 42},
                {"Strengite (FePO_4*2H_2O)", 43},
                {"Calcium oxalate (CaC_2O_4)", 63},
                {"Ca pyrophosphate (CaP_2O_7)", 59},
                {"Zinc phosphate (Zn_3(PO_4)_2)", 55}},
               41, 77);
    expectList("indices", "SIMPLE INDICES       ", 0,
               {{"Langelier ", 10},
                {"Ryznar ", 11},
                {"Puckorius ", 31},
                {"Larson-Skold Index ", 18},
                {"C.C.P.P. ", 47}},
               2, 35);
    expectList("properties", "CHEMICAL PROPERTIES", 0,
               {{"D.I.C. (mg/L C)", 48},
                {"Pb solubility(ug/L)", 49},
                {"Cu solubility(mg/L)", 50},
                {"Zn solubility(mg/L) ", 51},
                {"PPO_4 solubility(mg/L) ", 52},
                {"PO_4 solubility(mg/L) ", 53}},
               2, 35);

    // Bound ions: the total at 67 and the free amount at 77, under their captions.
    const TestingPrintedText* bound = TextAt(page, "BOUND IONS", 39);
    ASSERT_TRUE(bound);
    const struct {
        const char* label;
        int total;
        int free;
    } ions[] = {{"Calcium", 6, 7}, {"Carbonate", 8, 9}, {"Phosphate", 16, 17}};
    int line = LineOf(*bound);
    for (const auto& ion : ions) {
        SCOPED_TRACE(ion.label);
        const TestingPrintedText* label = TextAt(page, ion.label, 41);
        ASSERT_TRUE(label);
        EXPECT_EQ(LineOf(*label), ++line);
        EXPECT_EQ(CellEndingAt(page, label->y, 67), Cell7(r[ion.total]));
        EXPECT_EQ(CellEndingAt(page, label->y, 77), Cell7(r[ion.free]));
    }

    // Operating conditions beside the chemical properties: the water's temperature and its own
    // residence time, 90 s shown as 1.50 minutes.
    const TestingPrintedText* operating = TextAt(page, "OPERATING CONDITIONS", 39);
    const TestingPrintedText* properties = TextAt(page, "CHEMICAL PROPERTIES", 0);
    ASSERT_TRUE(operating && properties);
    EXPECT_EQ(operating->y, properties->y);
    const TestingPrintedText* temperature = TextAt(page,
                                                   "Temperature (\xF8"
                                                   "C) ",
                                                   41);
    const TestingPrintedText* time = TextAt(page, "Time(mins)", 41);
    ASSERT_TRUE(temperature && time);
    EXPECT_EQ(LineOf(*temperature), LineOf(*operating) + 1);
    EXPECT_EQ(LineOf(*time), LineOf(*operating) + 2);
    EXPECT_EQ(CellEndingAt(page, temperature->y, 77), Cell7(27.5f));
    EXPECT_EQ(CellEndingAt(page, time->y, 77), Cell7(1.5f));

    // Corrosion and treatment: every slot named beside its own value, metals at 2 / 35 and
    // products at 41 / 77.
    const TestingPrintedText* corrosion = TextAt(page, "PREDICTED CORROSION RATE", 0);
    const TestingPrintedText* treatment = TextAt(page, "TREATMENT RECOMMENDATION", 39);
    ASSERT_TRUE(corrosion && treatment);
    EXPECT_EQ(corrosion->y, treatment->y);
    const struct {
        const char* label;
        int labelColumn;
        int valueColumn;
        int line;
        const char* value;
    } outputs[] = {{"Mild steel mpy", 2, 35, 1, "  1.250"},
                   {"Inhibitor X mg/L", 41, 77, 1, "  4.500"},
                   {"Admiralty mpy", 2, 35, 2, "  2.625"},
                   {"Dispersant Y mg/L", 41, 77, 2, "  5.750"}};
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.label);
        const TestingPrintedText* label = TextAt(page, o.label, o.labelColumn);
        ASSERT_TRUE(label);
        EXPECT_EQ(LineOf(*label), LineOf(*corrosion) + o.line);
        EXPECT_EQ(CellEndingAt(page, label->y, o.valueColumn), o.value);
    }
}

// The page ends after its first block without a simple index and a bound ion, whatever the
// chemical-property entries and the products say; one index or one bound ion brings the later
// blocks back.
TEST_F(IndicatorSummaryPage, NoIndexAndNoBoundIonEndTheSection) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool later; // chemical properties, conditions and treatment printed
    };
    const Case kCases[] = {
        {"saturation, excess and properties only", {0, 13, 45, 46, 47, 49, 50, 51}, false},
        {"properties only", {49}, false},
        {"nothing at all", {}, false},
        {"one simple index", {26, 49}, true},
        {"one bound ion", {31, 49}, true},
        {"C.C.P.P. alone counts as an index", {48, 49}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        for (auto& flag : DisplayConfig.IndicatorPrintFlags)
            flag = 1;
        for (int e : c.selected)
            DisplayConfig.IndicatorPrintFlags[e] = 0;
        DisplayConfig.ChemistryPrintFlags[19] = 0;
        DisplayConfig.ChemistryPrintFlags[20] = 0;
        AnyProductSelected = 1;
        AnyMetalSelected = 1;
        const auto page = PrintOnePage();
        EXPECT_TRUE(Find(page, "DEPOSITION POTENTIAL INDICATORS")); // the titles stay
        EXPECT_EQ(Find(page, "OPERATING CONDITIONS") != nullptr, c.later);
        EXPECT_EQ(Find(page, "Temperature") != nullptr, c.later);
        EXPECT_EQ(Find(page, "TREATMENT RECOMMENDATION") != nullptr, c.later);
        EXPECT_EQ(Find(page, "Inhibitor X") != nullptr, c.later);
    }
}

} // namespace
