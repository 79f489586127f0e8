// COPY on every page of the two-water blend and of the multi-source mix puts that page's own text
// on the clipboard: its title and, row by row, the values the page shows (read back through the
// window driver and compared with the pasted text, each to the precision of the coarser of the
// two cells). PRINT on the sources' indicators page prints the sources' values.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "pages/blend_pages.h"
#include "pages/mix_page_commands.h"
#include "pages/mix_pages.h"
#include "pages/mix_source_fixture.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "scenarios/blend.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/print_records.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"

#include "support/sample_water.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The result is never empty: an empty text gives one empty line, and a text that ends in a newline
// gives an empty last line. "a\nb\n" becomes "a", "b" and "". Blank lines are kept as elements,
// and the '\n' itself is in none of them.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(
            text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        // The piece after the last newline has already been pushed by now, so the closing line
        // isn't lost when the text has no final newline.
        if (end == std::string::npos)
            return lines;
        from = end + 1;
    }
}

// The nth line (from 1) that holds the label; -1 when there are fewer.
int NthLineWith(const std::vector<std::string>& lines, const std::string& label, int nth) {
    // The count goes down only on lines that hold the label, because && skips --nth on the others,
    // and a line holding the label twice still counts once. The match is a case-sensitive
    // substring anywhere in the line, so a short label such as "pH" stops at the first line
    // containing those letters.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(label) != std::string::npos && --nth == 0)
            return i;
    return -1;
}

// A seven-character cell read as a number: N/A, "< 0.001" and ">-0.001" (0 within 0.001), a
// fixed or exponent number. Its tolerance is half a unit of its last decimal.
struct CellValue {
    // When both flags stay false the cell was blank or held text that isn't a number; the tests
    // treat that as a failure, not as a zero.
    bool notAvailable = false;
    bool number = false;
    double value = 0.0;
    double tolerance = 0.0;
};

// Takes its argument by value because it trims it in place. The outcome is one of three: not
// available, a number with its tolerance, or neither flag set.
CellValue ReadCell(std::string text) {
    CellValue c;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return c;
    // Trims both ends: for "  7.80 " the first kept character is at 2 and the last at 5, so four
    // characters remain. The blank check above guarantees that both searches find something.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text == "N/A") {
        c.notAvailable = true;
        return c;
    }
    // The value stays 0, so a cell showing a limit agrees with a partner cell within 0.001 of
    // zero, plus that partner's own tolerance.
    if (text[0] == '<' || text[0] == '>') {
        c.number = true;
        c.tolerance = 0.001;
        return c;
    }
    char* end = nullptr;
    // strtod stops at the first character that can't belong to a number and leaves end there. If
    // end never moved, nothing was read and the cell counts as unreadable.
    c.value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return c;
    c.number = true;
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find_first_of("eE");
    int decimals = 0;
    // Counts the digits between the point and the exponent, or the end of the text. "7.80" has its
    // point at 1 and a size of 4, giving 2 decimals, a unit of 0.01 and a tolerance of 0.005;
    // "250" has no point, so its tolerance is 0.5.
    if (point != std::string::npos)
        decimals =
            static_cast<int>((exponent == std::string::npos ? text.size() : exponent) - point - 1);
    double unit = std::pow(10.0, -decimals);
    // The exponent scales the last digit's unit too. "1.25e-05" has 2 decimals, so the unit is
    // 0.01 times 1e-5, or 1e-7, and the tolerance 5e-8. Without this step the tolerance would be
    // 0.005 and would accept nearly any small number.
    if (exponent != std::string::npos)
        unit *= std::pow(10.0, std::atoi(text.c_str() + exponent + 1));
    c.tolerance = 0.5 * unit;
    return c;
}

// One row of a page and where its copy holds it: the nth line holding the label, its first value
// cell's column (the next columns 8 cells apart).
struct Row {
    // Labels are matched as substrings, so one may stop partway through a name, as "Sulfate(as SO"
    // does. The page and its copy spell and space many labels differently, hence a separate label,
    // occurrence and column for each.
    const char* pageLabel;
    int pageNth;
    int pageColumn;
    const char* copyLabel;
    int copyNth;
    int copyColumn;
};

// The opener is a plain function pointer, so the pages' own open functions and the two preview
// helpers below fit the same table.
struct PageCase {
    const char* name;
    HWND (*open)();
    const char* title;     // the page's title
    const char* copyTitle; // the title of its text
    int columns;           // value columns: 7 blend points, the sources, or 1
    std::vector<Row> rows;
};

// The waters, mix records, settings and flags used here are globals that outlive a test, so each
// test starts by resetting them and then builds one calculated blend and one calculated mix of
// three sources for the pages to show.
class BlendMixCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        std::memset(&MixModelMemory, 0, sizeof MixModelMemory);
        ResetMixSources();
        MixResultPresent = 0;
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        BlendSettings.PhControlMode = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        SystemSpec.ResidenceTime = 0;
        MixDisplayResults = MixPrintResults = 0;
        for (PageHomePair& home : PageHome)
            home = {60, 20};

        // The blend of two waters.
        float a[IonSlot::Count], b[IonSlot::Count];
        // The two waters differ in every argument, so the values change from one blend point to
        // the next. With equal waters a copy that shifted or swapped columns could still match.
        FillCoolingWater(a, 7.8f, 80.0f, 250.0f, 150.0f);
        FillCoolingWater(b, 8.3f, 30.0f, 90.0f, 50.0f);
        CopyAnalysisValues(StoredWaters[1].analysis.values, a);
        CopyAnalysisValues(StoredWaters[2].analysis.values, b);
        ActiveWaterSlot = WaterSlot::WaterOne;
        RecalcStoredWater(nullptr, 1);
        RecalcStoredWater(nullptr, 2);
        StoredWaters[1].entered = StoredWaters[2].entered = 1;
        ActiveWaterSlot = WaterSlot::Source;
        CalcBlend(nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no page is checked
        // against a blend that wasn't calculated; TearDown still runs.
        ASSERT_EQ(ComputedFlags.blendTable, 1);

        // The mix of three sources.
        EnterSource(0, 40.0f, 50.0f);
        // Source numbers passed here start at 0, while the pages' text counts from "Source 1". The
        // three calcium values differ, which lets a column be told from its neighbours, and the
        // weights 50, 30 and 20 add up to 100.
        EnterSource(1, 80.0f, 30.0f);
        EnterSource(2, 120.0f, 20.0f);
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        MixDate = 1160412;
        MixResult.water.reportDate = MixResult.water.sampleDate = 1160412;
        MixResult.water.sampleTime = 945;
    }
    // The pointer and the test drivers are global, so they are put back here to keep one test's
    // setup from reaching the next. The windows are closed last, together with the font that SetUp
    // received.
    void TearDown() override {
        MixColumnCopyAnalysis = nullptr;
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    void EnterSource(int s, float calcium, float weight) {
        page_test::EnterMixSource(s, calcium, weight);
    }

    // What another program pastes after the page's COPY.
    std::string CopyOf(HWND page) {
        // Puts a known marker on the clipboard first. If COPY leaves the clipboard alone, the
        // marker comes back, and the caller can tell that from a real copy.
        TestingSetClipboardFromOtherProgram("text/plain", "held before");
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
        TestingPumpUntilIdle();
        TestingRepublishClipboardAsOtherProgram();
        return TestingClipboardMimeData("text/plain");
    }

    HFONT font_ = nullptr;
};

// Rows common to the blend and source chemistry pages. The copy's values start at column 23, one
// to the left of the page's 24.
const std::vector<Row> kColumnChemistryRows = {
    {"Calcium(as Ca)", 1, 24, "Calcium (as Ca)", 1, 23},
    {"Magnesium(as Mg)", 1, 24, "Magnesium (as Mg)", 1, 23},
    {"Sodium(as Na)", 1, 24, "Sodium (as Na)", 1, 23},
    {"Chloride(as Cl)", 1, 24, "Chloride (as Cl)", 1, 23},
    {"Sulfate(as SO", 1, 24, "Sulfate (as SO4)", 1, 23},
    {"Silica(as SiO", 1, 24, "Silica(as SiO2)", 1, 23},
    {"pH", 1, 24, "pH", 1, 23},
    {"Temperature", 1, 24, "Temperature", 1, 23},
    {"Calculated T.D.S.", 1, 24, "Calculated TDS", 1, 23},
};

// Calcite and Gypsum each stand in two rows of these pages, so the last two entries ask for the
// second occurrence. Here the page and the copy both start their values at column 24.
const std::vector<Row> kColumnIndicatorRows = {
    {"Calcite (CaCO", 1, 24, "Calcite", 1, 24},
    {"Gypsum", 1, 24, "Gypsum", 1, 24},
    {"Silica (SiO", 1, 24, "Silica", 1, 24},
    {"Langelier Saturation", 1, 24, "Langelier", 1, 24},
    {"Ryznar Stability", 1, 24, "Ryznar", 1, 24},
    {"Puckorius(Practical)", 1, 24, "Puckorius", 1, 24},
    {"Larson-Skold", 1, 24, "Larson-Skold", 1, 24},
    {"CCPP", 1, 24, "C.C.P.P.", 1, 24},
    {"D.I.C. (mg C/L)", 1, 24, "D.I.C.(mg/L C)", 1, 24},
    {"Cu Solubility(ppm)", 1, 24, "Cu Solubility(mg/L)", 1, 24},
    {"Pb Solubility(ppb)", 1, 24, "Pb Solubility(ug/L)", 1, 24},
    {"Total Calcium", 1, 24, "Ca   Total", 1, 24},
    {"Free Calcium", 1, 24, "Free", 1, 24},
    {"Calcite (CaCO", 2, 24, "Calcite", 2, 24},
    {"Gypsum", 2, 24, "Gypsum", 2, 24},
};

// Works on its own copy of the rows, so the shared table stays unchanged for the other pages. The
// additions go at the end, which keeps the table's first row at index 0, where the check for extra
// columns looks for it.
std::vector<Row> With(std::vector<Row> rows, std::initializer_list<Row> more) {
    rows.insert(rows.end(), more);
    return rows;
}

// One call shows the preview pages, so this helper and the next differ only in the registry entry
// they return. The entry is read after pending messages have run; a null window is caught by the
// test's own assertion.
HWND OpenPreviewChemistry() {
    ShowMixPreviewPages();
    TestingPumpUntilIdle();
    return OpenPageRegistry[PageRole::MixPreviewChemistry].window;
}

HWND OpenPreviewIndicators() {
    ShowMixPreviewPages();
    TestingPumpUntilIdle();
    return OpenPageRegistry[PageRole::MixPreviewIndicators].window;
}

TEST_F(BlendMixCopyTest, CopyPutsEachPagesOwnTitleAndValuesOnTheClipboard) {
    // The one-column pages set values side by side, so their rows give separate columns for the
    // left and right halves, such as 28 and 68 on the page against 30 and 71 in the copy. On the
    // mixed water indicators page the second "Calcite:" line, at column 67, pairs with the first
    // calcite line of the copy at column 71, since the copy holds both values on one line.
    const std::vector<PageCase> pages = {
        {"blend chemistry", OpenBlendChemistryPage, "MIXED WATER CHEMISTRY",
         "MIXED WATER CHEMISTRY AT VARIOUS RATIOS", 7,
         With(kColumnChemistryRows, {{"Dissolved CO", 1, 24, "Dissolved CO2", 1, 23},
                                     {"Bicarbonate", 1, 24, "Bicarbonate", 1, 23},
                                     {"Carbonate", 1, 24, "Carbonate", 1, 23}})},
        {"blend indicators", OpenBlendIndicatorPage, "MIXED WATER DEPOSITION POTENTIAL INDICATORS",
         "DEPOSITION POTENTIAL INDICATORS AT VARIOUS RATIOS", 7, kColumnIndicatorRows},
        {"mix source chemistry", OpenMixSourceChemistryPage, "CHEMISTRY OF WATER SOURCES MIXED",
         "CHEMISTRY OF WATER SOURCES MIXED", 3,
         With(kColumnChemistryRows, {{"CATIONS", 1, 24, "CATIONS", 1, 23},
                                     {"Dissolved CO", 1, 24, "Dissolved CO2", 1, 23},
                                     {"Bicarbonate", 1, 24, "Bicarbonate", 1, 23},
                                     {"Manganese(as Mn)", 1, 24, "Manganese (as Mn)", 1, 23},
                                     {"Zinc(as Zn)", 1, 24, "Zinc (as Zn)", 1, 23},
                                     {"Oxalic acid", 1, 24, "Oxalate(as C2O4)", 1, 23}})},
        {"mix source indicators", OpenMixSourceIndicatorPage,
         "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS",
         "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS", 3,
         With(kColumnIndicatorRows, {{"SATURATION LEVEL", 1, 24, "SATURATION LEVEL", 1, 24}})},
        {"mixed water indicators",
         OpenMixedIndicatorPage,
         "MIXED WATER DEPOSITION POTENTIAL INDICATORS",
         "MIXED WATER DEPOSITION POTENTIAL INDICATORS",
         1,
         {{"Calcite:", 1, 34, "Calcite (CaCO3)", 1, 30},
          {"Aragonite:", 1, 34, "Aragonite (CaCO3)", 1, 30},
          {"Langelier: ", 1, 34, "Langelier", 1, 30},
          {"Ryznar: ", 1, 34, "Ryznar", 1, 30},
          {"Calcite:", 2, 67, "Calcite (CaCO3)", 1, 71}}},
        {"mixed water chemistry",
         OpenMixedChemistryPage,
         "MIXED WATER CHEMISTRY",
         "MIXED WATER CHEMISTRY",
         1,
         {{"Calcium(as Ca)", 1, 28, "Calcium (as Ca)", 1, 30},
          {"Magnesium(as Mg)", 1, 28, "Magnesium (as Mg)", 1, 30},
          {"Chloride(as Cl)", 1, 68, "Chloride (as Cl)", 1, 71},
          {"Sulfate(as SO", 1, 68, "Sulfate (as SO4)", 1, 71},
          {"pH", 1, 28, "pH", 1, 30},
          {"Calculated T.D.S.", 1, 28, "Calculated T.D.S.", 1, 30},
          {"Molar Conductivity", 1, 28, "Calculated Cond.", 1, 30}}},
        {"preview chemistry",
         OpenPreviewChemistry,
         "WATER ANALYSIS FOR MIXING",
         "CHEMISTRY",
         1,
         {{"Calcium(as Ca)", 1, 28, "Calcium (as Ca)", 1, 30},
          {"Chloride(as Cl)", 1, 68, "Chloride (as Cl)", 1, 71}}},
        {"preview indicators",
         OpenPreviewIndicators,
         "DEPOSITION POTENTIAL INDICATORS OF WATER SOURCE FOR MIXING",
         "DEPOSITION POTENTIAL INDICATORS",
         1,
         {{"Langelier", 1, 34, "Langelier", 1, 30}}},
    };
    for (const PageCase& c : pages) {
        SCOPED_TRACE(c.name);
        HWND page = c.open();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        char title[96] = "";
        GetWindowTextA(page, title, sizeof title);
        EXPECT_STREQ(title, c.title);
        // The page's lines are read before COPY is sent, so the copy is compared with what stood
        // on the page beforehand.
        const std::vector<std::string> shown = TestingWindowLines(page);
        const std::string copy = CopyOf(page);
        // An ASSERT leaves the whole test, not just this page, so the pages later in the table go
        // unchecked after such a failure.
        ASSERT_NE(copy, "held before");
        const std::vector<std::string> copied = SplitLines(copy);
        EXPECT_NE(copy.find(c.copyTitle), std::string::npos) << copy.substr(0, 400);
        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.pageLabel);
            const int pageLine = NthLineWith(shown, r.pageLabel, r.pageNth);
            const int copyLine = NthLineWith(copied, r.copyLabel, r.copyNth);
            ASSERT_GE(pageLine, 0) << testing::PrintToString(shown);
            ASSERT_GE(copyLine, 0) << copy;
            // Columns are 8 characters apart with 7-character cells: a three-source page is read
            // at 24, 32 and 40, and the seventh blend point at 72.
            for (int k = 0; k < c.columns; ++k) {
                const std::string onPage =
                    page_test::Cell(shown, pageLine, r.pageColumn + 8 * k, 7);
                // substr throws when its start lies past the end of the string, so a line that is
                // too short yields an empty cell instead. That reads as neither number nor N/A and
                // fails the checks below with the trace text.
                const std::string inCopy =
                    copied[copyLine].size() > static_cast<std::size_t>(r.copyColumn + 8 * k)
                        ? copied[copyLine].substr(r.copyColumn + 8 * k, 7)
                        : std::string();
                const CellValue p = ReadCell(onPage);
                const CellValue q = ReadCell(inCopy);
                SCOPED_TRACE(testing::Message()
                             << "column " << k << ": page \"" << onPage << "\", copy \"" << inCopy
                             << "\" in \"" << copied[copyLine] << "\"");
                // Requires something readable on the page first; otherwise a wrong column in the
                // table would compare two blanks and pass.
                ASSERT_TRUE(p.number || p.notAvailable);
                EXPECT_EQ(q.notAvailable, p.notAvailable);
                if (p.number) {
                    ASSERT_TRUE(q.number);
                    // Both cells may be rounded from the same value, each off by up to half its
                    // last digit, so the tolerances add up: 7.80 against 7.8 allows 0.005 + 0.05.
                    // The relative term covers floating-point error in large values.
                    EXPECT_NEAR(q.value, p.value,
                                p.tolerance + q.tolerance + 1e-6 * std::fabs(p.value));
                }
            }
        }
        // No column beyond the page's own: the copy shows what the page shows.
        if (c.columns > 1 && c.columns < 7) {
            // Only the source pages get here: the blend pages use all seven columns, and
            // one-column pages may have another value further right. With three sources the text
            // from column 23 + 24 = 47 onward must be blank; a line that ends earlier passes as
            // well.
            const int line = NthLineWith(copied, c.rows[0].copyLabel, c.rows[0].copyNth);
            const std::string beyond =
                copied[line].size() > static_cast<std::size_t>(c.rows[0].copyColumn + 8 * c.columns)
                    ? copied[line].substr(c.rows[0].copyColumn + 8 * c.columns)
                    : std::string();
            EXPECT_EQ(beyond.find_first_not_of(' '), std::string::npos) << copied[line];
        }
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
}

// Eight sources or more take a second section for the sources after the seventh, as the printout
// groups them; every source stands in one column.
TEST_F(BlendMixCopyTest, TheSourcesCopyTakesASectionForEachSevenSources) {
    // Adds six sources to the three from SetUp, nine in all, which makes one section of seven and
    // one of two. Their calcium runs from 70 to 120, and the eighth source's 110 is shared with no
    // other, so the cell checked below can't match a neighbour by chance.
    for (int s = 3; s < 9; ++s)
        EnterSource(s, 40.0f + 10.0f * s, 5.0f);
    for (HWND (*open)() : {OpenMixSourceChemistryPage, OpenMixSourceIndicatorPage}) {
        HWND page = open();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        char title[96] = "";
        GetWindowTextA(page, title, sizeof title);
        SCOPED_TRACE(title);
        const std::string copy = CopyOf(page);
        std::size_t sections = 0;
        // Each section repeats the page title, so counting the title in the copy counts the
        // sections.
        for (std::size_t at = copy.find(title); at != std::string::npos;
             at = copy.find(title, at + 1))
            ++sections;
        EXPECT_GE(sections, 2u);
        for (int s = 0; s < 9; ++s) {
            char source[16];
            std::snprintf(source, sizeof source, "Source %d", s + 1);
            EXPECT_NE(copy.find(source), std::string::npos) << source;
        }
        // The first letter tells the two pages apart: 'C' for the chemistry title, 'D' for the
        // deposition indicators title.
        const char* label = title[0] == 'C' ? "Calcium (as Ca)" : "Calcite";
        const std::vector<std::string> lines = SplitLines(copy);
        // Finds the row in the second section. The chemistry page has one calcium line per
        // section, so it is the 2nd; the indicators page has two calcite lines per section, so the
        // 3rd is the first one of the second section.
        const int second = NthLineWith(lines, label, title[0] == 'C' ? 2 : 3);
        ASSERT_GE(second, 0);
        char cell[16];
        // Index 7 is the eighth source, which takes the first value column of the second section.
        FormatValue7(cell, title[0] == 'C' ? MixSourceStore.waters[7].values[IonSlot::Calcium]
                                           : MixSourceStore.results[7][0]);
        // Compares the characters exactly, padding included, because the expected cell is made
        // here with FormatValue7 from the stored value rather than read back from the page.
        EXPECT_EQ(lines[second].substr(title[0] == 'C' ? 23 : 24, 7), cell) << lines[second];
    }
}

// PRINT on the sources' indicators page prints the sources' indicators it shows, not a profile of
// the source water.
TEST_F(BlendMixCopyTest, PrintOnTheSourceIndicatorsPagePrintsTheSources) {
    HWND page = OpenMixSourceIndicatorPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    // Cleared after the page is open and before the job is set up, so the pages read back come
    // from this PRINT alone.
    TestingResetPrintDriver();
    const ScratchFolder scratch(NamedAfterTest("keldor-blend-mix-"));
    TestingDirectPrintingTo((scratch / "source_indicators.pdf").string());
    // The answer has to be in place beforehand: SendMessageA returns only after the command has
    // been handled, leaving no chance to answer a dialog in between.
    TestingAnswerPrintDialog(true);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrint, 0);
    const auto printed = TestingPrintedPages();
    ASSERT_FALSE(printed.empty());
    std::string all;
    // The newline after each piece keeps a search from matching across two separately printed
    // texts.
    for (const auto& p : printed)
        for (const TestingPrintedText& t : p)
            all += t.text + "\n";
    EXPECT_NE(all.find("DEPOSITION INDICATORS OF SOURCE WATERS MIXED"), std::string::npos);
    EXPECT_EQ(all.find("VERSUS TEMPERATURE"), std::string::npos);
    // The calcite row holds each source's calcite saturation, left to right.
    const std::vector<TestingPrintedText>& first = printed[0];
    // Takes the height of the first text that starts with "Calcite"; rfind with position 0 is a
    // starts-with test. It stays -1 when no such text was printed, which the assertion below
    // catches.
    int rowY = -1;
    for (const TestingPrintedText& t : first)
        if (t.text.rfind("Calcite", 0) == 0) {
            rowY = t.y;
            break;
        }
    ASSERT_GE(rowY, 0);
    std::vector<TestingPrintedText> cells;
    // A printed row is the set of texts sharing one exact y. The label and blank pieces are left
    // out, so only the value cells remain.
    for (const TestingPrintedText& t : first)
        if (t.y == rowY && t.text.rfind("Calcite", 0) != 0 &&
            t.text.find_first_not_of(' ') != std::string::npos)
            cells.push_back(t);
    // The texts needn't have been drawn from left to right, so they are ordered by x before cell s
    // is matched with source s.
    std::sort(cells.begin(), cells.end(),
              [](const TestingPrintedText& a, const TestingPrintedText& b) { return a.x < b.x; });
    ASSERT_EQ(cells.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        char cell[16];
        FormatValue7(cell, MixSourceStore.results[s][0]);
        // Leading spaces are dropped on both sides, so padding doesn't matter, but the digits must
        // match exactly.
        const std::string value =
            std::string(cell).substr(std::string(cell).find_first_not_of(' '));
        const std::string got = cells[s].text.substr(cells[s].text.find_first_not_of(' '));
        EXPECT_EQ(got, value) << "source " << s;
    }
    // After the job the page must accept input again and the global print state must be back at 0
    // with no job open, or later drawing and printing would start from a leftover mode.
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_EQ(PrintJobMode, 0);
    EXPECT_EQ(RenderTarget, 0);
    EXPECT_FALSE(TestingPrintJobOpen());
}

} // namespace
