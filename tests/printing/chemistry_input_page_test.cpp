// The printed chemistry input page: selected rows only, their columns, the water's own head, and
// the working analysis untouched.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/chemistry_input_page.h"
#include "printing/page_layout.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/input_state.h"
#include "state/report_headers.h"
#include "state/report_water.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture for tests that print a page, then read back the text pieces with their positions. The
// records it fills are globals that outlive a test, so SetUp gives water one and the working
// copies different contents each time: a piece on the page then shows which of the two it came
// from.
class ChemistryInputPage : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from writing
        // to one file.
        pdf_ = (fs::temp_directory_path() /
                ("keldor-chemistry-page-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        // Reset comes first because it also drops any redirection; the other way round, the output
        // would no longer go to pdf_.
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        // Only calcium and chloride print.
        for (int& flag : DisplayConfig.ChemistryPrintFlags)
            flag = 1;
        // A flag of 1 hides its row and 0 shows it. These indexes (0 calcium, 8 chloride) number
        // the printed rows and differ from the value slots filled below, where calcium is 7 and
        // chloride 2.
        DisplayConfig.ChemistryPrintFlags[0] = 0;
        DisplayConfig.ChemistryPrintFlags[8] = 0;
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        PhControlMode = 0;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        // A marker that must not turn up on a page printed for water one, whose own first line is
        // "Well one".
        std::strcpy(WorkingSampleTexts.line[0], "Working text");
        WorkingAnalysis.reportDate = 0;
        WorkingAnalysis.sampleNumber = 3;
        WaterAnalysis& one = StoredWaters[WaterSlot::WaterOne].analysis;
        one = WaterAnalysis{};
        one.sampleNumber = 77;
        // Dates are stored as (year - 1900) * 10000 + month * 100 + day: 1250704 splits into 125,
        // 07 and 04 and prints as 07-04-2025. The sample date is one day earlier, so the two can
        // be told apart.
        one.reportDate = 1250704;
        one.sampleDate = 1250703;
        // Hours times 100 plus minutes; the page pads it to four digits, "0830".
        one.sampleTime = 830;
        one.values[7] = 120.0f; // calcium
        one.values[2] = 35.0f;  // chloride
        SampleTexts& texts = StoredWaters[WaterSlot::WaterOne].texts;
        std::memset(&texts, 0, sizeof texts);
        std::strcpy(texts.line[0], "Well one");
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
    }
    std::string pdf_;
};

// Returns the first piece, in printing order, that contains the text anywhere, or null when none
// does, so the result also serves as a yes or no. The pointer refers into the page passed in and
// is valid only while that page exists unchanged.
const TestingPrintedText* Find(const std::vector<TestingPrintedText>& page,
                               const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

TEST_F(ChemistryInputPage, WaterOnePrintsItsOwnHeadAndOnlyTheSelectedRows) {
    // Copied before printing, so that the comparison at the end can detect a change to any field.
    const WaterAnalysis before = WorkingAnalysis;
    ReportWater = ReportWaterKind::WaterOne;
    PrintJobMode = 1;
    // The answer to the print dialog has to be in place before the print call that opens the
    // dialog.
    TestingAnswerPrintDialog(true);
    PrintChemistryInput();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_TRUE(Find(page, "WATER CHEMISTRY INPUT"));
    EXPECT_TRUE(Find(page, "WATER CHEMISTRY ONE INPUT"));
    EXPECT_TRUE(Find(page, "Well one"));
    EXPECT_FALSE(Find(page, "Working text"));
    EXPECT_TRUE(Find(page, "07-04-2025"));
    EXPECT_TRUE(Find(page, "0830"));
    EXPECT_TRUE(Find(page, "77"));
    const TestingPrintedText* calcium = Find(page, "Calcium");
    const TestingPrintedText* chloride = Find(page, "Chloride");
    // Stops the test here if either label is missing, because the next lines dereference both.
    ASSERT_TRUE(calcium && chloride);
    EXPECT_EQ(calcium->y, chloride->y); // side by side on one line
    EXPECT_LT(calcium->x, chloride->x);
    EXPECT_TRUE(Find(page, "CATIONS"));
    EXPECT_TRUE(Find(page, "ANIONS"));
    EXPECT_FALSE(Find(page, "Magnesium"));
    EXPECT_FALSE(Find(page, "Sulfate"));
    EXPECT_TRUE(Find(page, "PARAMETERS"));
    EXPECT_TRUE(Find(page, "COMMENTS"));
    // Printing only reads the working copies.
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    EXPECT_STREQ(WorkingSampleTexts.line[0], "Working text");
}

TEST_F(ChemistryInputPage, OnlyAnionsMoveToTheMiddleColumnsAndAcidRowFollowsTheMode) {
    // Hides calcium too, leaving chloride as the one ion row, so the page has anions but no
    // cations.
    DisplayConfig.ChemistryPrintFlags[0] = 1;
    PhControlMode = 1;
    // With PhControlMode at 1 the page has an acid row, and a choice of -1 prints there as "None
    // Selected".
    UnitSettings.acidChoice = -1;
    ReportWater = ReportWaterKind::Source;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryInput();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const TestingPrintedText* anions = Find(pages[0], "ANIONS");
    ASSERT_TRUE(anions);
    EXPECT_FALSE(Find(pages[0], "CATIONS"));
    EXPECT_TRUE(Find(pages[0], "None Selected"));
    // Column 21 of the page: left margin + 21 character widths (page units are device units).
    EXPECT_NEAR(anions->x, PageLayoutState.leftMargin + 21 * PageLayoutState.characterWidth, 2);
}

// The value printed on the line of a label: the first number right of it on the same line.
const TestingPrintedText* ValueBeside(const std::vector<TestingPrintedText>& page,
                                      const TestingPrintedText& label) {
    // Keeps the nearest candidate so far. A line can hold a cation and an anion: right of the
    // calcium label stand both 101.00 and 201.00, and the smaller x picks calcium's own value
    // whatever the printing order.
    const TestingPrintedText* value = nullptr;
    for (const TestingPrintedText& t : page) {
        // Values may be padded with blanks on the left, so the test looks at the first character
        // that is not blank. A blank piece has none and is skipped before it is indexed.
        const std::size_t first = t.text.find_first_not_of(' ');
        if (t.y != label.y || t.x <= label.x || first == std::string::npos)
            continue;
        // A number may also start with a minus sign or with "<". The cast is needed because
        // isdigit is undefined for negative char values.
        const char c = t.text[first];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '<'))
            continue;
        if (value == nullptr || t.x < value->x)
            value = &t;
    }
    return value;
}

// Every row of the page with a value of its own: each value stands beside its label, ends at
// its column (35 for cations and parameters, 75 for anions) and is the value of its own slot.
TEST_F(ChemistryInputPage, EveryValuePrintsBesideItsLabelAtItsColumn) {
    for (int& flag : DisplayConfig.ChemistryPrintFlags)
        flag = 0;
    WaterAnalysis& one = StoredWaters[WaterSlot::WaterOne].analysis;
    struct Row {
        const char* label;
        int slot; // -1 cyanide, -2 T.D.S., -3 conductivity
        float value;
        const char* shown;
        int column;
    };
    // The values differ from row to row, so a value taken from the wrong slot cannot pass. Labels
    // may stop early, as in "(as NH", since they are matched by their beginning only.
    const Row rows[] = {
        {"  Calcium (as Ca)", IonSlot::Calcium, 101.0f, "101.00", 35},
        {"  Magnesium (as Mg)", IonSlot::Magnesium, 102.0f, "102.00", 35},
        {"  Sodium (as Na)", IonSlot::Sodium, 103.0f, "103.00", 35},
        {"  Potassium (as K)", IonSlot::Potassium, 104.0f, "104.00", 35},
        {"  Ammonia (as NH", IonSlot::Ammonia, 105.0f, "105.00", 35},
        {"  Iron (as Fe)", IonSlot::Iron, 106.0f, "106.00", 35},
        {"  Manganese (as Mn)", IonSlot::Manganese, 107.0f, "107.00", 35},
        {"  Aluminum (as Al)", IonSlot::Aluminium, 108.0f, "108.00", 35},
        {"  Zinc (as Zn)", IonSlot::Zinc, 109.0f, "109.00", 35},
        {"  Boron (as B)", IonSlot::Boron, 110.0f, "110.00", 35},
        {"  Chloride (as Cl)", IonSlot::Chloride, 201.0f, "201.00", 75},
        {"  Sulfate (as SO", IonSlot::Sulfate, 202.0f, "202.00", 75},
        {"  \"M\" Alkalinity (as CaCO", IonSlot::MAlkalinity, 203.0f, "203.00", 75},
        {"  \"P\" Alkalinity (as CaCO", IonSlot::PAlkalinity, 24.5f, "24.50", 75},
        {"  Oxalic acid (as C", IonSlot::Oxalate, 205.0f, "205.00", 75},
        {"  Cyanide (as HCN)", -1, 0.25f, "0.250", 75},
        {"  Phosphate (as PO", IonSlot::Orthophosphate, 207.0f, "207.00", 75},
        {"  Pyrophosphate (as PO", IonSlot::Pyrophosphate, 208.0f, "208.00", 75},
        {"  Silica (as SiO", IonSlot::Silica, 209.0f, "209.00", 75},
        {"  Nitrate (as NO", IonSlot::Nitrate, 210.0f, "210.00", 75},
        {"  Fluoride (as F)", IonSlot::Fluoride, 211.0f, "211.00", 75},
        {"  pH", IonSlot::Ph, 7.5f, "7.50", 35},
        {"  Temperature", IonSlot::Temperature, 77.0f, "77.00", 35},
        {"  Calculated T.D.S.", -2, 512.5f, "512.50", 35},
        {"  Calculated Cond.", -3, 777.25f, "777.25", 35},
    };
    ResultVector& results = StoredWaters[WaterSlot::WaterOne].results;
    results = ResultVector{};
    // Cyanide is a global of its own rather than a slot of the water, and the fixture does not
    // reset it, so the test saves it.
    const float cyanide = TotalCyanide;
    for (const Row& r : rows) {
        // Slots from 0 up index the analysis. Of the negative codes, -1 goes to the cyanide
        // global, -2 to result 35 and -3 to result 32.
        if (r.slot >= 0)
            one.values[r.slot] = r.value;
        else if (r.slot == -1)
            TotalCyanide = r.value;
        else
            results[r.slot == -2 ? 35 : 32] = r.value;
    }
    // The expected alkalinity labels contain "(as CaCO", which depends on this form.
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    ReportWater = ReportWaterKind::WaterOne;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryInput();
    // Restored before the first assertion, since a failed ASSERT leaves the test at once and would
    // carry the changed value into later tests.
    TotalCyanide = cyanide;
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    const int cw = PageLayoutState.characterWidth;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const TestingPrintedText* label = nullptr;
        for (const TestingPrintedText& t : page)
            if (t.text.rfind(r.label, 0) == 0)
                label = &t;
        ASSERT_NE(label, nullptr);
        // Labels start 2 cells right of the margin in the left half and 40 in the right half; the
        // tolerance of 2 units absorbs rounding.
        EXPECT_NEAR(label->x, PageLayoutState.leftMargin + (r.column == 35 ? 2 : 40) * cw, 2);
        const TestingPrintedText* value = ValueBeside(page, *label);
        ASSERT_NE(value, nullptr);
        const std::size_t first = value->text.find_first_not_of(' ');
        EXPECT_EQ(value->text.substr(first), r.shown);
        // Right-aligned at its column: it starts within the seven cells before it.
        const int end = PageLayoutState.leftMargin + r.column * cw;
        // For column 35 the piece must start at least 27 and less than 35 cells right of the
        // margin.
        EXPECT_LT(value->x, end);
        EXPECT_GE(value->x, end - 8 * cw);
    }
}

// Calls PrintChemistryPage directly: the water comes from the pointers and the title from the
// kind, so ReportWater is not set here.
TEST_F(ChemistryInputPage, TheBlendChemistryPageShowsTheWaterPassedInWithoutComments) {
    const WaterAnalysis before = WorkingAnalysis;
    const StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    DisplayConfig.ChemistryPrintFlags[29] = 0; // zinc
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryPage(1, &one.results, &one.analysis, &one.texts);
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_TRUE(Find(page, "WATER ONE CHEMISTRY INPUT"));
    EXPECT_TRUE(Find(page, "Well one"));
    EXPECT_FALSE(Find(page, "Working text"));
    EXPECT_TRUE(Find(page, "07-04-2025"));
    EXPECT_TRUE(Find(page, "0830"));
    EXPECT_FALSE(Find(page, "COMMENTS"));
    const TestingPrintedText* calcium = Find(page, "Calcium");
    const TestingPrintedText* zinc = Find(page, "Zinc");
    const TestingPrintedText* chloride = Find(page, "Chloride");
    ASSERT_TRUE(calcium && zinc && chloride);
    EXPECT_EQ(calcium->y, chloride->y);
    // Zinc shares the cation column with calcium and comes on a lower line.
    EXPECT_GT(zinc->y, calcium->y);
    EXPECT_FALSE(Find(page, "Magnesium"));
    const TestingPrintedText* parameters = Find(page, "PARAMETERS");
    const TestingPrintedText* ph = Find(page, "pH");
    ASSERT_TRUE(parameters && ph);
    EXPECT_GT(ph->y, parameters->y);
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    EXPECT_STREQ(WorkingSampleTexts.line[0], "Working text");

    // Every ion row hidden: no ion headings; kind 2 is water two's title.
    for (int& flag : DisplayConfig.ChemistryPrintFlags)
        flag = 1;
    // Discards the first printout, so the page count below covers the second alone. The
    // redirection goes with it and must be set again.
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf_);
    TestingAnswerPrintDialog(true);
    // The same water one records go in with kind 2, which shows that the title follows the kind
    // and not the data.
    PrintChemistryPage(2, &one.results, &one.analysis, &one.texts);
    // Replaces the pages that `page` and the pointers found above refer to; from here on only
    // pages[0] may be used.
    pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Find(pages[0], "WATER TWO CHEMISTRY INPUT"));
    EXPECT_FALSE(Find(pages[0], "CATIONS"));
    EXPECT_FALSE(Find(pages[0], "ANIONS"));
    // The parameters heading stays even with every print flag set to hide.
    EXPECT_TRUE(Find(pages[0], "PARAMETERS"));
}

} // namespace
