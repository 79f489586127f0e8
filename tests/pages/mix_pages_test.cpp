// The four multi-mix pages through the window driver: three recalculated sources and their mix
// read back cell by cell against the store and the MixResult (weights, chemistry rows, the
// sources' own Mn and Zn slots, N/A rows, empty pH-control cells, the indicator rows one line above
// the blend page's), the page widths by the number of sources, the column copy of every column,
// the mixed water's own slots and lower block, painting that leaves shared state alone, the stale
// mix computed again by the mix, the close-all lists and the selection's window hook.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "pages/mix_page_commands.h"
#include "pages/mix_pages.h"
#include "pages/mix_source_fixture.h"
#include "pages/page_fixture.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "input/mix_input.h"
#include "pages/water_chemistry_page.h"
#include "input/dates.h"
#include "state/report_water.h"
#include "printing/report_frame.h"
#include "printing/print_job.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_select_product.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"

#include "support/model_class.h"
#include "support/sample_water.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using page_test::Cell;

std::string Fixed(const char* format, float v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    text[7] = '\0';
    return text;
}

std::string Value7(float v) {
    char text[kFormatBufferSize];
    FormatValue7(text, v);
    return text;
}

std::string SamplePath(const char* name) {
    return std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
}

int CopyCalls = 0;
float CopiedCalcium = 0;
int FakeCopy() {
    ++CopyCalls;
    CopiedCalcium = WorkingAnalysis.values[IonSlot::Calcium];
    return 0;
}

class MixPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        UnitSettings.choices[UnitField::Temperature] = 1;
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        std::memset(&MixModelMemory, 0, sizeof MixModelMemory);
        ResetMixSources();
        MixResultPresent = 0;
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        ActiveWaterSlot = WaterSlot::Source;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        BlendSettings.PhControlMode = 0;
        AlkalinityDisplayMode = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        SystemSpec.ResidenceTime = 0;
        MixDisplayResults = MixPrintResults = 0;
        for (PageHomePair& home : PageHome)
            home = {60, 20};
        CopyCalls = 0;
        MixColumnCopyAnalysis = FakeCopy;
    }
    void TearDown() override {
        MixColumnCopyAnalysis = nullptr;
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    void Enter(int s, float calcium, float weight) {
        page_test::EnterMixSource(s, calcium, weight);
    }
    void ThreeSourcesMixed() {
        Enter(0, 40.0f, 50.0f);
        Enter(1, 80.0f, 30.0f);
        Enter(2, 120.0f, 20.0f);
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
        AlkalinityDisplayMode = 0; // the mix shows its species; the pages start with P and M
        MixDate = 1160412;
        MixResult.water.reportDate = MixResult.water.sampleDate = 1160412;
        MixResult.water.sampleTime = 945;
        MixResult.water.sampleNumber = 0;
    }
    void SelectProduct() {
        ASSERT_TRUE(LoadProductFile(SamplePath("SCALECOR.PRD").c_str(), ProductOne).Ok());
        WorkingProduct = ProductOne;
        SlotFlags.productOne = 1;
        AnyProductSelected = 1;
    }
    HWND Open(HWND (*open)()) {
        HWND page = open();
        EXPECT_NE(page, nullptr);
        TestingPumpUntilIdle();
        return page;
    }
    // Line n of a chemistry page (its line step is the character height plus a twelfth plus both
    // leadings) in the driver's rows of character cells.
    int Line(HWND page, int n) {
        HDC dc = GetDC(page);
        HGDIOBJ old = SelectObject(dc, ScreenFont);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(page, dc);
        const int step =
            tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading;
        const int cell = tm.tmHeight + tm.tmExternalLeading;
        return (n * step + cell / 2) / cell;
    }
    int Columns(HWND page) {
        RECT r{};
        GetWindowRect(page, &r);
        return (r.right - r.left) / ReadCellMetrics(MainWindow).width;
    }

    HFONT font_ = nullptr;
};

// Every row label of the mix source chemistry page (20 cells before the first source's column)
// and of the mixed water's chemistry page (24 cells in each half) fits under every unit choice.
TEST_F(MixPagesTest, ChemistryLabelsFitTheirColumnsUnderEveryUnitChoice) {
    ThreeSourcesMixed();
    {
        SCOPED_TRACE("sources");
        page_test::ExpectLabelsFitUnderEveryUnitChoice(Open(OpenMixSourceChemistryPage), {{4, 24}});
    }
    {
        SCOPED_TRACE("mixed water");
        page_test::ExpectLabelsFitUnderEveryUnitChoice(Open(OpenMixedChemistryPage),
                                                       {{4, 28}, {44, 68}});
    }
}

TEST_F(MixPagesTest, SourceChemistryPageShowsEachSourceInItsColumn) {
    ThreeSourcesMixed();
    UnitSettings.choices[UnitField::Pyrophosphate] = 4;
    HWND page = Open(OpenMixSourceChemistryPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    auto at = [&](int n, int column, int width) {
        return Cell(lines, Line(page, n), column, width);
    };
    EXPECT_EQ(at(1, 3, 10), "Sample ID:");
    EXPECT_EQ(at(1, 34, 10), "04-12-2016");
    EXPECT_EQ(at(1, 56, 10), "04-12-2016");
    EXPECT_EQ(at(1, 72, 4), "0945");
    EXPECT_EQ(at(3, 24, 7), std::string(7, '_'));
    EXPECT_EQ(at(3, 41, 7), std::string(7, '_'));
    EXPECT_EQ(at(3, 31, 10), " WEIGHT % ");
    EXPECT_EQ(at(4, 2, 7), "CATIONS");
    EXPECT_EQ(at(25, 4, 20), "Pyrophospha.(Fr Deg)"); // cut short to fit before the values
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int c = 24 + 8 * k;
        const float* w = MixSourceStore.waters[k].values;
        EXPECT_EQ(at(4, c, 7), Fixed("%7.2f", MixSourceStore.weightPercent[k]));
        EXPECT_EQ(at(5, c, 7), Fixed("%7.2f", w[IonSlot::Calcium]));
        EXPECT_EQ(at(13, c, 7), Fixed("%7.2f", w[IonSlot::Manganese])); // the source's own slots
        EXPECT_EQ(at(14, c, 7), Fixed("%7.2f", w[IonSlot::Zinc]));
        EXPECT_EQ(at(17, c, 7), Fixed("%7.1f", w[IonSlot::Chloride]));
        EXPECT_EQ(at(19, c, 7), Fixed("%7.1f", MixSourceAcidity(k)));
        EXPECT_EQ(at(20, c, 7), Fixed("%7.1f", MixSourceStore.results[k][ResultSlot::MAlkalinity]));
        EXPECT_EQ(at(22, c, 7), Value7(w[IonSlot::Oxalate])); // FormatValue7's own cell
        EXPECT_EQ(at(31, c, 7), Fixed("%7.2f", w[IonSlot::Ph]));
        for (int n : {33, 34, 35})
            EXPECT_EQ(at(n, c, 7), "    N/A") << n;
        EXPECT_EQ(at(36, c, 7),
                  Fixed("%7.2f", MixSourceStore.results[k][ResultSlot::TotalDissolvedSolids]));
    }
    EXPECT_EQ(Cell(lines, Line(page, 5), 48, 7), ""); // no fourth column
    EXPECT_EQ(Columns(page), 82);
}

TEST_F(MixPagesTest, OneSourceFillsOneColumnAndAMissingMixDateBecomesToday) {
    Enter(0, 40.0f, 100.0f);
    MixDate = 0;
    HWND page = Open(OpenMixSourceIndicatorPage);
    EXPECT_EQ(MixDate, CurrentDateCode());
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 3, 23, 9), " WEIGHT %");
    EXPECT_EQ(Cell(lines, 4, 24, 7), " 100.00");
    EXPECT_EQ(Cell(lines, 5, 24, 7), Fixed("%7.2f", MixSourceStore.results[0][0]));
    EXPECT_EQ(Cell(lines, 5, 32, 7), "");
}

TEST_F(MixPagesTest, SourcePagesShowNoBlendFeedsAndTheSourcesTreatments) {
    ThreeSourcesMixed();
    SelectProduct();
    for (int k = 0; k < 3; ++k) {
        MixSourceIndex = k;
        ActivateMixSource();
    }
    MixSourceStore.productOneStatus[1] = 2;
    BlendSettings.PhControlMode = 1;
    for (int k = 0; k < 7; ++k)
        BlendProfile.acidFeed[k] = 99.5f; // a blend's feeds never reach the sources' columns
    HWND page = Open(OpenMixSourceChemistryPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    auto at = [&](int n, int column, int width) {
        return Cell(lines, Line(page, n), column, width);
    };
    EXPECT_EQ(at(38, 2, 10), "pH CONTROL");
    EXPECT_EQ(at(40, 4, 13), "Sulfuric Acid");
    EXPECT_EQ(at(40, 24, 23).find_first_not_of(' '), std::string::npos); // empty cells
    EXPECT_EQ(at(41, 2, 6), "DOSAGE");
    char name[21];
    std::snprintf(name, sizeof name, "%.20s", ProductOne.record.name);
    EXPECT_EQ(at(42, 4, std::strlen(name)), name);
    EXPECT_EQ(at(42, 24, 7), Fixed("%7.2f", MixSourceStore.productOneDose[0]));
    char five[kFormatBufferSize];
    FormatValue5(five, MixSourceStore.productOneDose[1]);
    EXPECT_EQ(at(42, 32, std::strlen(five) + 2), std::string("[") + five + "]");
}

TEST_F(MixPagesTest, SourceIndicatorsStandOneLineAboveTheBlendRows) {
    ThreeSourcesMixed();
    MixSourceStore.results[1][27] = MixSourceStore.results[1][29] = 0.0f; // no carbonate
    HWND page = Open(OpenMixSourceIndicatorPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 4, 2, 16), "SATURATION LEVEL");
    EXPECT_EQ(Cell(lines, 63, 4, 17), "Strengite (FePO4)");
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ResultVector& r = MixSourceStore.results[k];
        const int c = 24 + 8 * k;
        EXPECT_EQ(Cell(lines, 4, c, 7), Fixed("%7.2f", MixSourceStore.weightPercent[k]));
        EXPECT_EQ(Cell(lines, 5, c, 7), Fixed("%7.2f", r[0]));
        EXPECT_EQ(Cell(lines, 63, c, 7), Fixed("%7.2f", r[43]));
        EXPECT_EQ(Cell(lines, 39, c, 7), Fixed("%7.1f", r[6])); // total calcium
        EXPECT_EQ(Cell(lines, 24, c, 7), k == 1 ? "    N/A" : Fixed("%7.1f", r[10]));
    }
}

// A source whose saturation pH could not be computed (Langelier -14, Ryznar and Puckorius 14, the
// engine's marks) shows N/A in those three rows, though it holds carbonate; the other sources show
// their indices.
TEST_F(MixPagesTest, SourceIndicatorsShowTheEnginesIndexMarksAsNotAvailable) {
    ThreeSourcesMixed();
    ResultVector& marked = MixSourceStore.results[2];
    marked[10] = IndexMark::Langelier;
    marked[11] = IndexMark::Ryznar;
    marked[31] = IndexMark::Puckorius;
    ASSERT_GT(marked[27] + marked[29], 1e-6f); // carbonate present
    HWND page = Open(OpenMixSourceIndicatorPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ResultVector& r = MixSourceStore.results[k];
        const int c = 24 + 8 * k;
        EXPECT_EQ(Cell(lines, 24, c, 7), k == 2 ? "    N/A" : Fixed("%7.1f", r[10]));
        EXPECT_EQ(Cell(lines, 25, c, 7), k == 2 ? "    N/A" : Fixed("%7.1f", r[11]));
        EXPECT_EQ(Cell(lines, 26, c, 7), k == 2 ? "    N/A" : Fixed("%7.1f", r[31]));
    }
}

// The sources' own rules beside an index's value: a Langelier at -14 or a Ryznar at 14 (either
// alone, no pair of marks) reads N/A, a Larson-Skold of a source without chloride and sulfate reads
// N/A, and so does the D.I.C. of a source without carbonate alkalinity; each source's other cells
// show their values.
TEST_F(MixPagesTest, SourceIndicatorsFollowTheSourcesRangeAndSaltRules) {
    ThreeSourcesMixed();
    for (int k = 0; k < 3; ++k)
        ASSERT_GT(MixSourceStore.waters[k].values[IonSlot::Chloride], 0.0f);
    MixSourceStore.results[0][10] = IndexMark::Langelier;
    MixSourceStore.results[1][11] = IndexMark::Ryznar;
    MixSourceStore.waters[2].values[IonSlot::Chloride] = 0.0f;
    MixSourceStore.waters[2].values[IonSlot::Sulfate] = 0.0f;
    struct Cellwise {
        int line;
        int slot;
        bool na[3]; // by source
    };
    const Cellwise rows[] = {
        {24, 10, {true, false, false}}, // Langelier
        {25, 11, {false, true, false}}, // Ryznar
        {27, 18, {false, false, true}}, // Larson-Skold
    };
    HWND page = Open(OpenMixSourceIndicatorPage);
    std::vector<std::string> lines = TestingWindowLines(page);
    for (const Cellwise& row : rows) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "line " << row.line << ", source " << k);
            EXPECT_EQ(Cell(lines, row.line, 24 + 8 * k, 7),
                      row.na[k] ? std::string("    N/A")
                                : Fixed("%7.1f", MixSourceStore.results[k][row.slot]));
        }
    }
    // The D.I.C. of a source without carbonate alkalinity.
    EXPECT_NE(Cell(lines, 31, 24 + 8 * 2, 7), "    N/A");
    MixSourceStore.results[2][27] = MixSourceStore.results[2][29] = 0.0f;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 31, 24 + 8 * 2, 7), "    N/A");
    EXPECT_NE(Cell(lines, 31, 24 + 8 * 1, 7), "    N/A");
}

TEST_F(MixPagesTest, TheSourcePagesFitTheirLastColumnAndEveryColumnCopiesItsSource) {
    struct Case {
        int sources;
        int width;
    };
    for (const Case c : {Case{1, 82}, Case{8, 88}, Case{9, 96}, Case{12, 126}}) {
        SCOPED_TRACE(c.sources);
        MixSourceStore.lastSourceIndex = c.sources - 1;
        EXPECT_EQ(MixSourcePageWidth(), c.width);
    }
    for (int k = 0; k < 9; ++k) {
        float v[IonSlot::Count];
        FillCoolingWater(v, 7.5f, 10.0f * (k + 1), 100.0f, 100.0f);
        CopyAnalysisValues(MixSourceStore.waters[k].values, v);
        MixSourceStore.weightPercent[k] = 12.5f;
    }
    // Twelve sources: the last column starts at column 112 of a page 126 columns wide.
    MixSourceStore.lastSourceIndex = 11;
    MixSourceStore.weightPercent[11] = 3.25f;
    HWND twelve = Open(OpenMixSourceChemistryPage);
    EXPECT_EQ(Columns(twelve), 126);
    const std::vector<std::string> wide = TestingWindowLines(twelve);
    EXPECT_EQ(Cell(wide, Line(twelve, 4), 112, 7), "   3.25");
    EXPECT_EQ(Cell(wide, Line(twelve, 3), 24 + 4 * 12 - 5, 10), " WEIGHT % ");
    SendMessageA(twelve, WM_COMMAND, PageCommand::CmdClose, 0);

    MixSourceStore.lastSourceIndex = 8;
    HWND page = Open(OpenMixSourceIndicatorPage);
    EXPECT_EQ(Columns(page), 96);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 4, 88, 7), "  12.50"); // the ninth column is shown whole

    CopyAnalysisValues(WorkingAnalysis.values, MixSourceStore.waters[0].values);
    WorkingAnalysis.values[IonSlot::Calcium] = 7.0f;
    const CellMetrics cell = ReadCellMetrics(page);
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(page, (25 + 8 * 8) * cell.width + 2, 10 * cell.height, true);
    TestingPumpUntilIdle();
    EXPECT_EQ(CopyCalls, 1);
    EXPECT_FLOAT_EQ(CopiedCalcium, 90.0f);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text, "Mix Water 12.50 Analysis Copied");
    EXPECT_EQ(TestingMessageBoxesShown().back().caption,
              "Analysis copied to the Windows clipboard");
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 7.0f); // given back

    // Column 24 (the first character of source 0's cell) and the head line copy nothing.
    TestingClick(page, 24 * cell.width + 2, 10 * cell.height, true);
    TestingClick(page, 30 * cell.width, 1 * cell.height, true);
    TestingPumpUntilIdle();
    EXPECT_EQ(CopyCalls, 1);
}

TEST_F(MixPagesTest, MixedChemistryShowsTheMixResultAndWritesNothingShared) {
    ThreeSourcesMixed();
    std::strcpy(MixResult.texts.line[4], "Blend of wells");
    std::memset(WorkingAnalysis.values, 0, sizeof WorkingAnalysis.values);
    WorkingAnalysis.values[IonSlot::Calcium] = 5.0f;
    WorkingAnalysis.sampleNumber = 77;
    ActiveWaterSlot = WaterSlot::WaterTwo;
    UnitSettings.alkalinityForm = 2;
    HWND page = Open(OpenMixedChemistryPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    const float* w = MixResult.water.values;
    EXPECT_EQ(Cell(lines, 1, 38, 10), "04-12-2016");
    EXPECT_EQ(Cell(lines, 5, 4, 14), "Calcium(as Ca)");
    EXPECT_EQ(Cell(lines, 5, 28, 7), Value7(w[IonSlot::Calcium]));
    EXPECT_EQ(Cell(lines, 14, 28, 7), Value7(w[IonSlot::Manganese]));
    EXPECT_EQ(Cell(lines, 15, 28, 7), Value7(w[IonSlot::Zinc]));
    EXPECT_EQ(Cell(lines, 9, 28, 7), "    N/A"); // lithium
    EXPECT_EQ(Cell(lines, 5, 68, 7), Value7(w[IonSlot::Chloride]));
    EXPECT_EQ(Cell(lines, 7, 68, 7), "    N/A"); // bromine
    EXPECT_EQ(Cell(lines, 8, 44, 17), "Dissolved CO2(as ");
    EXPECT_EQ(Cell(lines, 8, 68, 7), Value7(w[IonSlot::DissolvedCarbonicAcid]));
    EXPECT_EQ(Cell(lines, 9, 44, 18), "Bicarbonate(as HCO");
    EXPECT_EQ(Cell(lines, 9, 68, 7), Value7(w[IonSlot::MAlkalinity]));
    EXPECT_EQ(Cell(lines, 22, 28, 7), Value7(w[IonSlot::Ph]));
    EXPECT_EQ(Cell(lines, 25, 4, 13), "Density(g/mL)");
    EXPECT_EQ(Cell(lines, 26, 28, 7), Value7(MixResult.results[ResultSlot::TotalDissolvedSolids]));
    EXPECT_EQ(Cell(lines, 27, 28, 7), Value7(MixResult.results[32]));
    EXPECT_EQ(Cell(lines, 22, 44, 14), "Blend of wells");
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 5.0f);
    EXPECT_EQ(WorkingAnalysis.sampleNumber, 77);
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterTwo);
}

TEST_F(MixPagesTest, MixedIndicatorsShowEachSlotAndTheMixedWatersTreatment) {
    ThreeSourcesMixed();
    SelectProduct();
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    MixResult.outputs[0].status = 1;
    MixSourceStore.residence[0][0] = 61.0f;
    const float temperature = MixResult.water.values[IonSlot::Temperature];
    HWND page = Open(OpenMixedIndicatorPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    const ResultVector& r = MixResult.results;
    const struct {
        int line, column, slot;
    } cells[] = {{4, 34, 0},   {6, 34, 4},   {8, 34, 3},   {9, 34, 39},  {16, 34, 38},
                 {19, 34, 10}, {22, 34, 18}, {12, 67, 21}, {18, 67, 25}, {26, 67, 43}};
    for (const auto& c : cells)
        EXPECT_EQ(Cell(lines, c.line, c.column, 7), Fixed("%7.2f", r[c.slot])) << c.line;
    EXPECT_EQ(Cell(lines, 4, 57, 7), Fixed("%7.1f", r[6]));
    EXPECT_EQ(Cell(lines, 4, 67, 7), Fixed("%7.1f", r[7]));
    EXPECT_EQ(Cell(lines, 8, 57, 7), "    N/A"); // sulfate
    EXPECT_EQ(Cell(lines, 16, 44, 7), "Barite:");
    EXPECT_EQ(Cell(lines, 16, 67, 7), "    N/A");
    EXPECT_EQ(Cell(lines, 17, 67, 7), "    N/A");
    // The lower block: product one's heading, name, unit and bracketed dose; the conditions.
    EXPECT_EQ(Cell(lines, 29, 3, 38), "       TREATMENT RECOMMENDATION       ");
    // The brackets as chars: "[" + a string trips GCC 12's false -Wrestrict (GCC bug 105651).
    EXPECT_EQ(Cell(lines, 30, 34, 9), '[' + Fixed("%7.3f", MixResult.outputs[0].value) + ']');
    EXPECT_EQ(Cell(lines, 29, 44, 30), "     OPERATING CONDITIONS");
    EXPECT_EQ(Cell(lines, 30, 67, 7), Fixed("%7.1f", temperature));
    EXPECT_EQ(Cell(lines, 31, 67, 7), "   1.02");
    EXPECT_EQ(Cell(lines, 31, 49, 4), "mins");
    EXPECT_EQ(AnyProductSelected, 1);
}

// Each product's heading and unit follow its model class, not the model number of its first raw
// material: the sample KELTREAT 520 (a dosage product) runs model 2 in its first raw material.
TEST_F(MixPagesTest, MixedIndicatorsHeadEachProductByItsModelClass) {
    ThreeSourcesMixed();
    ASSERT_TRUE(LoadProductFile(SamplePath("DISPERSE.PRD").c_str(), ProductOne).Ok());
    ASSERT_EQ(+ProductOne.record.components[0].modelKind, 2);
    ASSERT_EQ(ModelClassOf(ProductOne.record), 0);
    ProductTwo = ProductOne;
    SetFieldText(ProductTwo.record.name, "RATE MODEL");
    SetModelClass(ProductTwo.record, 2);
    WorkingProduct = ProductOne;
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    AnyProductSelected = 1;
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    MixResult.outputs[0].value = 12.5f;
    MixResult.outputs[1].value = 3.25f;
    MixResult.outputs[0].status = MixResult.outputs[1].status = 0;
    HWND page = Open(OpenMixedIndicatorPage);
    for (const char* rateUnit : {"mpy", "mm/yr"}) {
        SCOPED_TRACE(rateUnit);
        UnitSettings.choices[UnitField::CorrosionRate] = std::strcmp(rateUnit, "mpy") == 0 ? 0 : 1;
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        EXPECT_EQ(Cell(lines, 29, 3, 38), "       TREATMENT RECOMMENDATION       ");
        EXPECT_EQ(Cell(lines, 30, 3, 17), "KELTREAT 520 mg/l");
        EXPECT_EQ(Cell(lines, 30, 34, 7), " 12.500");
        EXPECT_EQ(Cell(lines, 31, 3, 38), "       CORROSION RATE PREDICTION      ");
        const std::string named = std::string("RATE MODEL ") + rateUnit;
        EXPECT_EQ(Cell(lines, 32, 3, static_cast<int>(named.size())), named);
        EXPECT_EQ(Cell(lines, 32, 34, 7), "  3.250");
    }
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
}

TEST_F(MixPagesTest, SimpleIndicesFollowTheCarbonateAndSaltRules) {
    ThreeSourcesMixed();
    MixResult.water.values[IonSlot::Chloride] = MixResult.water.values[IonSlot::Sulfate] = 0.0f;
    HWND page = Open(OpenMixedIndicatorPage);
    std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 19, 34, 7), Fixed("%7.2f", MixResult.results[10]));
    EXPECT_EQ(Cell(lines, 22, 34, 7), "    N/A"); // Larson-Skold without chloride and sulfate
    MixResult.results[27] = MixResult.results[29] = 0.0f;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    lines = TestingWindowLines(page);
    for (int n = 19; n <= 22; ++n)
        EXPECT_EQ(Cell(lines, n, 34, 7), "    N/A") << n;
    // Without a product the conditions move left and end at column 57.
    EXPECT_EQ(Cell(lines, 29, 22, 30), "        OPERATING CONDITIONS");
    EXPECT_EQ(Cell(lines, 31, 27, 4), "mins"); // the residence time of a new store: 180 s
    EXPECT_EQ(Cell(lines, 31, 50, 7), "   3.00");
}

// Three sources whose every value is their own, written to the store as a recalculation leaves
// it: analysis slot s of source k holds s + (k + 1) / 8, result slot s holds 100 + s + (k + 1) / 8
// (apart in every format the pages use), with carbonate alkalinity for the simple indices.
void DistinctSources() {
    MixSourceStore.lastSourceIndex = 2;
    for (int k = 0; k < 3; ++k) {
        const float own = 0.125f * static_cast<float>(k + 1);
        for (int s = 0; s < IonSlot::Count; ++s)
            MixSourceStore.waters[k].values[s] = static_cast<float>(s) + own;
        for (int s = 0; s < ResultSlot::Count; ++s)
            MixSourceStore.results[k][s] = 100.0f + static_cast<float>(s) + own;
        MixSourceStore.weightPercent[k] = 10.0f * static_cast<float>(k + 1);
        MixSourceStore.present[k] = 1;
    }
    MixDate = 1160412;
}

// Every value row of the sources' chemistry page: the row's label at column 4 and in each source's
// column the value of the row's own slot of that source, in the row's format.
TEST_F(MixPagesTest, SourceChemistryEveryRowShowsItsOwnSlotOfEachSource) {
    DistinctSources();
    HWND page = Open(OpenMixSourceChemistryPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    struct Row {
        int line;
        const char* name;
        bool result; // a result slot (else an analysis slot)
        int slot;
        const char* format; // nullptr: FormatValue7, not cut
    };
    const Row rows[] = {
        {5, "Calcium", false, 7, "%7.2f"},       {6, "Magnesium", false, 8, "%7.2f"},
        {7, "Sodium", false, 9, "%7.2f"},        {8, "Potassium", false, 17, "%7.2f"},
        {9, "Iron", false, 11, "%7.2f"},         {10, "Ammonia", false, 10, "%7.2f"},
        {11, "Aluminum", false, 12, "%7.2f"},    {12, "Boron", false, 18, "%7.2f"},
        {13, "Manganese", false, 35, "%7.2f"},   {14, "Zinc", false, 34, "%7.2f"},
        {17, "Chloride", false, 2, "%7.1f"},     {18, "Sulfate", false, 3, "%7.1f"},
        {22, "Oxalic acid", false, 27, nullptr}, {23, "Silica", false, 4, "%7.1f"},
        {24, "Phosphate", false, 5, "%7.1f"},    {25, "Pyrophosphate", false, 16, "%7.1f"},
        {26, "H2S ", false, 19, "%7.1f"},        {27, "Fluoride", false, 6, "%7.2f"},
        {28, "Nitrate", false, 20, "%7.2f"},     {31, "pH", false, 0, "%7.2f"},
        {32, "Temperature", false, 15, "%7.2f"}, {36, "Calculated T.D.S.", true, 35, "%7.2f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int line = Line(page, row.line);
        EXPECT_EQ(Cell(lines, line, 4, static_cast<int>(std::strlen(row.name))), row.name);
        for (int k = 0; k < 3; ++k) {
            const float v = row.result ? MixSourceStore.results[k][row.slot]
                                       : MixSourceStore.waters[k].values[row.slot];
            const std::string expected = row.format ? Fixed(row.format, v) : Value7(v);
            EXPECT_EQ(Cell(lines, line, 24 + 8 * k, static_cast<int>(expected.size())), expected)
                << "source " << k;
        }
    }
}

// Every row of the sources' indicators page: the row's label at column 4 and in each source's
// column the value of the row's own result slot of that source, in the row's format.
TEST_F(MixPagesTest, SourceIndicatorsEveryRowShowsItsOwnSlotOfEachSource) {
    DistinctSources();
    // Ryznar and Puckorius below 14, the engine's mark of a saturation pH it could not compute
    // (which shows N/A), each source still its own.
    for (int k = 0; k < 3; ++k) {
        MixSourceStore.results[k][11] = 6.0f + 0.125f * static_cast<float>(k + 1);
        MixSourceStore.results[k][31] = 7.0f + 0.125f * static_cast<float>(k + 1);
    }
    HWND page = Open(OpenMixSourceIndicatorPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    struct Row {
        int line;
        const char* label; // its text before any subscript
        int slot;
        const char* format; // nullptr: FormatValue7 cut to 7
        float scale;
    };
    const Row rows[] = {
        {5, "Calcite (CaCO", 0, "%7.2f", 1},
        {6, "Aragonite (CaCO", 1, "%7.2f", 1},
        {7, "Calcium oxalate", 62, "%7.2f", 1},
        {8, "Anhydrite (CaSO", 4, "%7.2f", 1},
        {9, "Gypsum (CaSO", 5, "%7.2f", 1},
        {10, "Tricalcium phosphate", 3, "%7.2f", 1},
        {11, "Hydroxylapatite", 39, "%7.2f", 1},
        {12, "Ca polyphosphate", 58, "%7.2f", 1},
        {13, "Zinc phosphate", 54, "%7.2f", 1},
        {14, "Zinc pyrophosphate", 64, "%7.2f", 1},
        {15, "Fluorite (CaF", 20, "%7.2f", 1},
        {16, "Silica (SiO", 2, "%7.2f", 1},
        {17, "Brucite (Mg(OH)", 12, "%7.2f", 1},
        {18, "Magnesium silicate", 40, "%7.2f", 1},
        {19, "Ferric hydroxide", 36, "%7.2f", 1},
        {20, "Siderite (FeCO", 37, "%7.2f", 1},
        {21, "Strengite (FePO4)", 38, "%7.2f", 1},
        {24, "Langelier Saturation", 10, "%7.1f", 1},
        {25, "Ryznar Stability", 11, "%7.1f", 1},
        {26, "Puckorius(Practical)", 31, "%7.1f", 1},
        {27, "Larson-Skold", 18, "%7.1f", 1},
        {28, "CCPP", 47, "%7.1f", 1},
        {31, "D.I.C. (mg C/L)", 48, nullptr, 1},
        {32, "Cu Solubility(ppm)", 50, nullptr, 1},
        {33, "Pb Solubility(ppb)", 49, nullptr, 1000},
        {34, "Zn Solubility(ppm)", 51, "%7.1f", 1},
        {35, "PPO4 Solubility(ppm)", 52, "%7.1f", 1},
        {36, "PO4 Solubility(ppm)", 53, "%7.1f", 1},
        {39, "Total Calcium", 6, "%7.1f", 1},
        {40, "Free Calcium", 7, "%7.1f", 1},
        {41, "Total Carbonate", 8, "%7.1f", 1},
        {42, "Free Carbonate", 9, "%7.1f", 1},
        {43, "Total Phosphate", 16, "%7.1f", 1},
        {44, "Free Phosphate", 17, "%7.1f", 1},
        {47, "Calcite (CaCO", 21, "%7.2f", 1},
        {48, "Aragonite (CaCO", 22, "%7.2f", 1},
        {49, "Calcium oxalate", 63, "%7.2f", 1},
        {50, "Anhydrite (CaSO", 23, "%7.2f", 1},
        {51, "Gypsum (CaSO", 24, "%7.2f", 1},
        {52, "Tricalcium phosphate", 25, "%7.2f", 1},
        {53, "Hydroxylapatite", 44, "%7.2f", 1},
        {54, "Ca polyphosphate", 59, "%7.2f", 1},
        {55, "Zinc phosphate", 55, "%7.2f", 1},
        {56, "Zinc pyrophosphate", 65, "%7.2f", 1},
        {57, "Fluorite (CaF", 26, "%7.2f", 1},
        {58, "Silica (SiO", 19, "%7.2f", 1},
        {59, "Brucite (Mg(OH)", 46, "%7.2f", 1},
        {60, "Magnesium silicate", 45, "%7.2f", 1},
        {61, "Ferric hydroxide", 41, "%7.2f", 1},
        {62, "Siderite (FeCO", 42, "%7.2f", 1},
        {63, "Strengite (FePO4)", 43, "%7.2f", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(Cell(lines, row.line, 4, static_cast<int>(std::strlen(row.label))), row.label);
        for (int k = 0; k < 3; ++k) {
            const float v = row.scale * MixSourceStore.results[k][row.slot];
            const std::string expected = row.format ? Fixed(row.format, v) : Value7(v).substr(0, 7);
            EXPECT_EQ(Cell(lines, row.line, 24 + 8 * k, 7), expected) << "source " << k;
        }
    }
}

// Both products and both metallurgies selected: each name row on its line with each source's
// own dose or rate of that slot (no warnings: plain "%7.2f" cells), one heading per kind.
TEST_F(MixPagesTest, SourceChemistryTreatmentRowsShowEachSlotsOwnValues) {
    DistinctSources();
    const struct {
        ProductSlot* slot;
        const char* name;
        int kind;
        float* values;
    } slots[] = {
        {&ProductOne, "DOSE ONE", 1, MixSourceStore.productOneDose},
        {&ProductTwo, "DOSE TWO", 1, MixSourceStore.productTwoDose},
        {&MetalOne, "METAL ONE", 2, MixSourceStore.metalOneRate},
        {&MetalTwo, "METAL TWO", 2, MixSourceStore.metalTwoRate},
    };
    const ProductSlot saved[] = {ProductOne, ProductTwo, MetalOne, MetalTwo};
    for (int n = 0; n < 4; ++n) {
        *slots[n].slot = ProductSlot{};
        SetFieldText(slots[n].slot->record.name, slots[n].name);
        SetModelClass(slots[n].slot->record, slots[n].kind);
        for (int k = 0; k < 3; ++k)
            slots[n].values[k] = 10.0f * static_cast<float>(n + 1) + 0.25f * static_cast<float>(k);
    }
    SlotFlags.productOne = SlotFlags.productTwo = SlotFlags.metalOne = SlotFlags.metalTwo = 1;
    HWND page = Open(OpenMixSourceChemistryPage);
    const std::vector<std::string> lines = TestingWindowLines(page);
    auto at = [&](int n, int column, int width) {
        return Cell(lines, Line(page, n), column, width);
    };
    // No pH control: the blocks begin on line 38; a blank line before the metallurgies.
    EXPECT_EQ(at(38, 2, 6), "DOSAGE");
    EXPECT_EQ(at(42, 2, 25), "CORROSION RATE PREDICTION");
    const int nameLines[] = {39, 40, 43, 44};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(slots[n].name);
        EXPECT_EQ(at(nameLines[n], 4, static_cast<int>(std::strlen(slots[n].name))), slots[n].name);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(at(nameLines[n], 24 + 8 * k, 7), Fixed("%7.2f", slots[n].values[k]))
                << "source " << k;
    }
    ProductOne = saved[0];
    ProductTwo = saved[1];
    MetalOne = saved[2];
    MetalTwo = saved[3];
}

TEST_F(MixPagesTest, AStaleMixIsComputedAgainByTheMixBeforeThePageShowsIt) {
    ThreeSourcesMixed();
    SelectProduct();
    MixResultPresent = 1;
    MixModelMemory.modelsCurrent = 0;
    MixResult.outputs[0].value = -1.0f;
    WorkingAnalysis.values[IonSlot::Calcium] = 3.0f;
    HWND page = Open(OpenMixedChemistryPage);
    EXPECT_EQ(MixModelMemory.modelsCurrent, 1);
    EXPECT_GT(MixResult.outputs[0].value, 0.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 3.0f);
    EXPECT_TRUE(TestingWindowShows(page, "CATIONS"));
}

TEST_F(MixPagesTest, CloseAllOfTheMixedPagesLeavesTheTargetPagesAndTheHookFindsThem) {
    ThreeSourcesMixed();
    HWND chemistry = Open(OpenMixedChemistryPage);
    HWND indicators = Open(OpenMixedIndicatorPage);
    HWND sources = Open(OpenMixSourceChemistryPage);
    ASSERT_NE(SelectionHooks.openWindow, nullptr);
    EXPECT_EQ(SelectionHooks.openWindow(SelectionWindow::MixedWaterChemistry), chemistry);
    EXPECT_EQ(SelectionHooks.openWindow(SelectionWindow::MixedWaterIndicators), indicators);
    HWND target = CreateWindowA("DisplayMUWater", "target", WS_POPUP, 0, 0, 10, 10, MainWindow,
                                nullptr, nullptr, nullptr);
    OpenPageRegistry[PageRole::PhTargetChemistry] = {1, target};
    SendMessageA(indicators, WM_COMMAND, PageCommand::CmdCloseAllPages, 0);
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(chemistry));
    EXPECT_FALSE(IsWindow(sources));
    EXPECT_EQ(OpenPageRegistry[PageRole::MixedIndicators].open, 0);
    EXPECT_EQ(SelectionHooks.openWindow(SelectionWindow::MixedWaterChemistry), nullptr);
    EXPECT_TRUE(IsWindow(target));
    // The source pages' list closes the target pages too.
    sources = Open(OpenMixSourceIndicatorPage);
    SendMessageA(sources, WM_COMMAND, PageCommand::CmdCloseAllPages, 0);
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(target));
    EXPECT_FALSE(IsWindow(sources));
}

bool Printed(const std::vector<TestingPrintedText>& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return true;
    return false;
}

// PRINT prints each page's own report as a document of its own; PRINT ALL WINDOWS the mix batch
// as one document; the page is enabled again and the job state reset either way.
TEST_F(MixPagesTest, PrintGivesThePagesOwnReportAndPrintAllTheBatch) {
    ThreeSourcesMixed();
    TestingResetPrintDriver();
    const ScratchFolder scratch(NamedAfterTest("keldor-mix-pages-"));
    TestingDirectPrintingTo((scratch / "mix_pages_print.pdf").string());
    struct Case {
        HWND (*open)();
        const char* title;
    };
    const Case cases[] = {{OpenMixSourceChemistryPage, "CHEMISTRY OF WATER SOURCES MIXED"},
                          {OpenMixedIndicatorPage, "MIXED WATER DEPOSITION POTENTIAL INDICATORS"},
                          {OpenMixedChemistryPage, "MIXED WATER CHEMISTRY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        HWND page = Open(c.open);
        TestingAnswerPrintDialog(true);
        SendMessageA(page, WM_COMMAND, PageCommand::CmdPrint, 0);
        const auto pages = TestingPrintedPages();
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(Printed(pages[0], c.title));
        EXPECT_TRUE(IsWindowEnabled(page));
        EXPECT_EQ(PrintJobMode, 0);
    }
    HWND page = OpenPageRegistry[PageRole::MixSourceChemistry].window;
    TestingAnswerPrintDialog(true);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(Printed(pages[0], "MIXED WATER CHEMISTRY"));
    EXPECT_TRUE(Printed(pages[2], "CHEMISTRY OF WATER SOURCES MIXED"));
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_EQ(PrintJobState.abort, 0);
    TestingResetPrintDriver();
}

// The mix source indicators page outputs the source water's profiles: PRINT the indicators versus
// temperature, PRINT ALL the source water's batch with the current profiles, COPY type 6, COPY ALL
// type 10. Gaining the focus makes the temperature profile current first. Before a source water
// is entered there is nothing to output and nothing is computed.
class MixSourceIndicatorsOutput : public MixPagesTest {
protected:
    void SetUp() override {
        MixPagesTest::SetUp();
        // The selection dialogs list the sample products and metallurgies.
        std::snprintf(savedDirectory_, sizeof savedDirectory_, "%s", DataDirectory);
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s/data", KELDOR_TEST_SOURCE_DIR);
    }
    void EnterSourceWater() {
        float v[IonSlot::Count];
        FillCoolingWater(v, 7.8f, 64.0f, 100.0f, 150.0f);
        CopyAnalysisValues(StoredWaters[0].analysis.values, v);
        RecalcStoredWater(nullptr, 0);
        SourceEntered = 1;
        StoredWaters[0].entered = 1;
        ReportWater = 0;
    }
    void TearDown() override {
        SourceEntered = 0;
        StoredWaters[0].entered = 0;
        ComputedFlags.tempProfile = ComputedFlags.phProfile = 0;
        GraphSlots[0] = 0;
        TestingResetPrintDriver();
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", savedDirectory_);
        MixPagesTest::TearDown();
    }
    char savedDirectory_[256] = "";
};

// Without a source water its profiles are not computed, PRINT ALL prints nothing and COPY ALL
// says why it copies nothing; PRINT and COPY still give the sources the page shows.
TEST_F(MixSourceIndicatorsOutput, WithoutASourceWaterNothingOfItIsComputedPrintedOrCopied) {
    ThreeSourcesMixed();
    SourceEntered = 0;
    StoredWaters[0].entered = 0;
    ComputedFlags.tempProfile = 0;
    HWND page = Open(OpenMixSourceIndicatorPage);
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    TestingResetPrintDriver();
    const ScratchFolder scratch(NamedAfterTest("keldor-mix-pages-"));
    TestingDirectPrintingTo((scratch / "mix_source_indicators.pdf").string());
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
    EXPECT_TRUE(TestingPrintDialogsShown().empty()); // no job was even begun
    TestingSetClipboardFromOtherProgram("text/plain", "held before");
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "held before");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNoSourceWaterToCopyText);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    EXPECT_EQ(TestingMessageBoxesShown()[0].owner, page);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    EXPECT_NE(TestingClipboardMimeData("text/plain")
                  .find("DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS"),
              std::string::npos);
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    EXPECT_TRUE(IsWindowEnabled(page));
}

TEST_F(MixSourceIndicatorsOutput, FocusMakesTheTemperatureProfileCurrentForPrintAllAndCopyAll) {
    ThreeSourcesMixed();
    EnterSourceWater();
    ComputedFlags.tempProfile = 0;
    ComputedFlags.phProfile = 0;
    TempProfile.results[0][0] = -1.0f;
    HWND page = Open(OpenMixSourceIndicatorPage);
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    EXPECT_NE(TempProfile.results[0][0], -1.0f);
    EXPECT_TRUE(IsWindow(page));

    TestingResetPrintDriver();
    const ScratchFolder scratch(NamedAfterTest("keldor-mix-pages-"));
    TestingDirectPrintingTo((scratch / "mix_source_indicators.pdf").string());
    TestingAnswerPrintDialog(true);
    // PRINT: the sources the page shows, not the profile.
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrint, 0);
    auto pages = TestingPrintedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(Printed(pages[0], "VERSUS TEMPERATURE"));
    EXPECT_TRUE(Printed(pages[0], "SOURCE WATERS"));
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_EQ(PrintJobMode, 0);

    // PRINT ALL: the source water's chemistry input and indicators, then the temperature profile's
    // chemistry and indicators; the pH profile is not current and is left out.
    TestingResetPrintDriver();
    TestingDirectPrintingTo((scratch / "mix_source_indicators.pdf").string());
    TestingAnswerPrintDialog(true);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
    pages = TestingPrintedPages();
    ASSERT_GE(pages.size(), 4u);
    EXPECT_TRUE(Printed(pages[0], "CHEMISTRY"));
    EXPECT_TRUE(Printed(pages[1], "RAW WATER"));
    bool versusPh = false, versusTemperature = false;
    for (const auto& p : pages) {
        versusPh = versusPh || Printed(p, "VERSUS pH");
        versusTemperature = versusTemperature || Printed(p, "VERSUS TEMPERATURE");
    }
    EXPECT_FALSE(versusPh);
    EXPECT_TRUE(versusTemperature);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_TRUE(IsWindowEnabled(page));

    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    const std::string copied = TestingClipboardMimeData("text/plain");
    EXPECT_EQ(copied.find("DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"), std::string::npos);
    EXPECT_NE(copied.find("DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS"), std::string::npos);
    EXPECT_EQ(copied.find("RAW WATER"), std::string::npos);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
    const std::string all = TestingClipboardMimeData("text/plain");
    EXPECT_NE(all.find("RAW WATER DEPOSITION POTENTIAL INDICATORS"), std::string::npos);
    EXPECT_NE(all.find("DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"), std::string::npos);
}

// With graph slot 0 on product one's dosage and no dosage product, gaining the focus warns,
// resets the slot and closes the page.
TEST_F(MixSourceIndicatorsOutput, NoDosageGraphClosesThePageOnFocus) {
    ThreeSourcesMixed();
    HWND page = Open(OpenMixSourceIndicatorPage);
    GraphSlots[0] = 89;
    AnyProductSelected = 0;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "I'm sorry - No Product is selected.  No dosage profile can be displayed.");
    EXPECT_EQ(TestingMessageBoxesShown()[0].owner, nullptr);
    EXPECT_EQ(GraphSlots[0], 0);
    EXPECT_EQ(GraphChoice.Count, 0);
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(OpenPageRegistry[PageRole::MixSourceIndicators].open, 0);
}

// The ids that menu 12 does not offer. The source chemistry page: a product or metallurgy for a
// slot through the selection dialogs, and the alkalinity display.
TEST_F(MixSourceIndicatorsOutput, SourceChemistryAnswersTheSlotChoicesAndTheAlkalinityDisplay) {
    ThreeSourcesMixed();
    HWND page = Open(OpenMixSourceChemistryPage);
    const std::pair<int, int> choices[] = {{PageCommand::CmdNewProductOne, kDialogSelectProduct},
                                           {kCmdProductTwo, kDialogSelectProduct},
                                           {PageCommand::CmdNewMetalOne, kDialogSelectMetal},
                                           {kCmdMetalTwo, kDialogSelectMetal}};
    for (const auto& [command, dialog] : choices) {
        SCOPED_TRACE(command);
        TestingScriptNextDialog(dialog, [](HWND d) { TestingClickButton(d, IDCANCEL); });
        SendMessageA(page, WM_COMMAND, command, 0);
        ASSERT_FALSE(TestingDialogsOpened().empty());
        EXPECT_EQ(TestingDialogsOpened().back(), dialog);
        EXPECT_EQ(ProductOneTarget + ProductTwoTarget + MetalOneTarget + MetalTwoTarget, 0);
    }
    SendMessageA(page, WM_COMMAND, PageCommand::CmdAlkAsHco3Co3, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(AlkalinityDisplayMode, 1);
    EXPECT_TRUE(TestingWindowShows(page, "Bicarbonate"));
    SendMessageA(page, WM_COMMAND, PageCommand::CmdAlkAsPM, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(AlkalinityDisplayMode, 0);
    EXPECT_TRUE(TestingWindowShows(page, "\"M\" Alkalinity"));
}

// The source indicators page: Change Range opens the what-if dialog on the main window and
// computes the current profiles again; the slotless metallurgy choice resets a corrosion-rate
// graph without closing the page; the rich-text copy holds the indicators versus temperature.
TEST_F(MixSourceIndicatorsOutput, SourceIndicatorsAnswerRangeChoiceAndRichText) {
    ThreeSourcesMixed();
    EnterSourceWater();
    HWND page = Open(OpenMixSourceIndicatorPage);
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    ASSERT_EQ(ComputedFlags.tempProfile, 1);

    static HWND rangeOwner = nullptr;
    static int rangeTemplate = 0;
    void (*saved)(HWND, int) = ProfileRangeDialog;
    ProfileRangeDialog = [](HWND owner, int templateNumber) {
        rangeOwner = owner;
        rangeTemplate = templateNumber;
    };
    TempProfile.results[0][0] = -1.0f;
    SendMessageA(page, WM_COMMAND, PageCommand::CmdChangeRange, 0);
    ProfileRangeDialog = saved;
    EXPECT_EQ(rangeOwner, MainWindow);
    EXPECT_EQ(rangeTemplate, 69);
    EXPECT_NE(TempProfile.results[0][0], -1.0f);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);

    GraphSlots[0] = 94;
    AnyMetalSelected = 0;
    TestingScriptNextDialog(kDialogSelectMetal, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPickMetal, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(
        TestingMessageBoxesShown()[0].text,
        "I'm sorry - No Metallurgy is selected.  No Corrosion Rate profile can be displayed.");
    EXPECT_EQ(GraphSlots[0], 0);
    EXPECT_EQ(GraphChoice.Count, 1);
    EXPECT_TRUE(IsWindow(page));

    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyRtf, 0);
    const std::string rtf = TestingClipboardMimeData("text/rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"), std::string::npos);
}

// The previews show the source on show in roles of their own: an open SOURCE WATER ANALYSIS page
// keeps its role, its title and what it shows.
TEST_F(MixPagesTest, PreviewsShowTheSourceOnShowAndLeaveTheSourcePagesAlone) {
    ASSERT_EQ(MixPreviewHooks.show, ShowMixPreviewPages);
    ASSERT_EQ(MixPreviewHooks.destroy, DestroyMixPreviewPages);
    ASSERT_EQ(MixSourceHooks.showPreview, ShowMixPreviewPages);
    float v[IonSlot::Count];
    FillCoolingWater(v, 7.8f, 64.0f, 100.0f, 150.0f);
    CopyAnalysisValues(StoredWaters[0].analysis.values, v);
    RecalcStoredWater(nullptr, 0);
    SourceEntered = 1;
    StoredWaters[0].entered = 1;
    ReportWater = 0;
    HWND source = OpenWaterChemistryPage();
    TestingPumpUntilIdle();
    const std::vector<std::string> before = TestingWindowLines(source);

    Enter(0, 40.0f, 60.0f);
    Enter(1, 88.0f, 40.0f);
    MixDisplayResults = 1;
    MixSourceIndex = 1;
    ActivateMixSource(); // previews through the activation's hook
    TestingPumpUntilIdle();
    HWND chemistry = OpenPageRegistry[PageRole::MixPreviewChemistry].window;
    HWND indicators = OpenPageRegistry[PageRole::MixPreviewIndicators].window;
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    char title[80];
    GetWindowTextA(chemistry, title, sizeof title);
    EXPECT_STREQ(title, "WATER ANALYSIS FOR MIXING");
    GetWindowTextA(indicators, title, sizeof title);
    EXPECT_STREQ(title, "DEPOSITION POTENTIAL INDICATORS OF WATER SOURCE FOR MIXING");
    EXPECT_EQ(Cell(TestingWindowLines(chemistry), 5, 28, 7), Value7(88.0f));
    const std::vector<std::string> indicatorLines = TestingWindowLines(indicators);
    EXPECT_EQ(Cell(indicatorLines, 4, 34, 7), Fixed("%7.2f", MixSourceStore.results[1][0]));

    EXPECT_EQ(OpenPageRegistry[PageRole::SourceChemistry].window, source);
    GetWindowTextA(source, title, sizeof title);
    EXPECT_STREQ(title, "SOURCE WATER ANALYSIS");
    InvalidateRect(source, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingWindowLines(source), before);

    MixPreviewHooks.destroy();
    EXPECT_FALSE(IsWindow(chemistry));
    EXPECT_FALSE(IsWindow(indicators));
    EXPECT_TRUE(IsWindow(source));
    SourceEntered = 0;
    StoredWaters[0].entered = 0;
}

// The numbers that follow `head` on a line that begins with it.
std::vector<double> NumbersAfter(const std::string& line, const std::string& head) {
    std::istringstream numbers(line.substr(head.size()));
    std::vector<double> row;
    for (double v; numbers >> v;)
        row.push_back(v);
    return row;
}

// Each section of a copied text: the numbers of its row beginning with `weightRow`, and those of
// the first row after it that begins with `firstRow`.
struct CopiedSection {
    std::vector<double> weights;
    std::vector<double> values;
};
std::vector<CopiedSection> CopiedSections(const std::string& text, const std::string& weightRow,
                                          const std::string& firstRow) {
    std::vector<CopiedSection> sections;
    std::istringstream in(text);
    bool expecting = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(weightRow, 0) == 0) {
            sections.push_back({NumbersAfter(line, weightRow), {}});
            expecting = true;
        } else if (expecting && line.rfind(firstRow, 0) == 0) {
            sections.back().values = NumbersAfter(line, firstRow);
            expecting = false;
        }
    }
    return sections;
}

// With nine sources the copies of both source pages hold two sections, sources 1 to 7 and 8 and
// 9, each under its own weight row and its own sources' names: the second section's weights are
// those of sources 8 and 9, not a repeat of the first two, and so are its values.
TEST_F(MixPagesTest, CopiesOfNineSourcesWeighEachSectionByItsOwnSources) {
    for (int k = 0; k < 9; ++k)
        Enter(k, 40.0f + 10.0f * static_cast<float>(k), 1.25f * static_cast<float>(k + 1));
    struct Page {
        HWND (*open)();
        const char* weightRow; // the row the weights stand on
        const char* firstRow;  // the first row of values, and the result or ion it shows
        bool result;
        int slot;
    };
    const Page pages[] = {
        {OpenMixSourceChemistryPage, "CATIONS", "  Calcium (as Ca)", false, IonSlot::Calcium},
        {OpenMixSourceIndicatorPage, "SATURATION LEVEL", "  Calcite", true, ResultSlot::CalciteSat},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.weightRow);
        HWND page = Open(p.open);
        TestingSetClipboardFromOtherProgram("text/plain", "before");
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
        TestingPumpUntilIdle();
        const std::string copied = TestingClipboardMimeData("text/plain");
        const std::vector<CopiedSection> sections = CopiedSections(copied, p.weightRow, p.firstRow);
        ASSERT_EQ(sections.size(), 2u) << copied;
        ASSERT_EQ(sections[0].weights.size(), 7u);
        ASSERT_EQ(sections[1].weights.size(), 2u);
        for (int section = 0; section < 2; ++section) {
            const CopiedSection& c = sections[static_cast<std::size_t>(section)];
            ASSERT_EQ(c.values.size(), c.weights.size());
            for (std::size_t i = 0; i < c.weights.size(); ++i) {
                const int source = 7 * section + static_cast<int>(i);
                SCOPED_TRACE(testing::Message() << "source " << source + 1);
                EXPECT_DOUBLE_EQ(c.weights[i], MixSourceStore.weightPercent[source]);
                const float value = p.result ? MixSourceStore.results[source][p.slot]
                                             : MixSourceStore.waters[source].values[p.slot];
                EXPECT_NEAR(c.values[i], value, 0.005 * value);
            }
        }
        // Each section names its own sources.
        EXPECT_NE(copied.find("Source 9 "), std::string::npos);
        EXPECT_LT(copied.find("Source 7 "), copied.find("Source 8 "));
        SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
    }
}

// COPY of the mix source chemistry and the two mixed water pages copies the page under its own
// title, and only that page; COPY ALL of these three holds the mixed water.
TEST_F(MixPagesTest, CopyHoldsThePageAndCopyAllHoldsTheMixedWater) {
    ThreeSourcesMixed();
    for (HWND (*open)() :
         {OpenMixSourceChemistryPage, OpenMixedIndicatorPage, OpenMixedChemistryPage}) {
        HWND page = Open(open);
        char title[80] = "";
        GetWindowTextA(page, title, sizeof title);
        SCOPED_TRACE(title);
        TestingSetClipboardFromOtherProgram("text/plain", "held before");
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
        const std::string copied = TestingClipboardMimeData("text/plain");
        EXPECT_NE(copied.find(title), std::string::npos);
        for (const char* other : {"CHEMISTRY OF WATER SOURCES MIXED", "MIXED WATER CHEMISTRY",
                                  "MIXED WATER DEPOSITION POTENTIAL INDICATORS"}) {
            if (std::string(other) != title) {
                EXPECT_EQ(copied.find(other), std::string::npos) << other;
            }
        }
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
        const std::string all = TestingClipboardMimeData("text/plain");
        EXPECT_NE(all.find("MIXED WATER CHEMISTRY"), std::string::npos);
        EXPECT_NE(all.find("MIXED WATER DEPOSITION POTENTIAL INDICATORS"), std::string::npos);
    }
}

} // namespace

namespace {

// On the epm basis every ion row of the two chemistry pages of the mix carries the epm label, as
// the degree-of-hardness choices carry theirs: Calcium and Magnesium no longer stand bare, and
// aluminium and boron follow their own unit fields.
TEST_F(MixPagesTest, OnTheEpmBasisEveryIonRowSaysEpm) {
    ThreeSourcesMixed();
    for (int field = 0; field <= 17; ++field) {
        const int epm = UnitFieldTable[field].epmChoice;
        UnitSettings.choices[field] = static_cast<std::int16_t>(epm < 0 ? 0 : epm);
    }
    const char* const ions[] = {"Calcium", "Magnesium", "Sodium", "Potassium", "Iron",
                                "Ammonia", "Aluminum",  "Boron",  "Chloride",  "Sulfate",
                                "Silica",  "Phosphate", "H2S ",   "Fluoride",  "Nitrate"};
    for (HWND (*open)() : {OpenMixSourceChemistryPage, OpenMixedChemistryPage}) {
        HWND page = Open(open);
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        char title[80] = "";
        GetWindowTextA(page, title, sizeof title);
        SCOPED_TRACE(title);
        const std::vector<std::string> lines = TestingWindowLines(page);
        for (const char* ion : ions) {
            SCOPED_TRACE(ion);
            bool found = false;
            for (const std::string& line : lines) {
                std::size_t at = line.find(ion);
                // The row's label, not a heading or another row that holds the word.
                while (at != std::string::npos && at != 4 && at != 44)
                    at = line.find(ion, at + 1);
                if (at == std::string::npos)
                    continue;
                found = true;
                EXPECT_EQ(line.substr(at + std::strlen(ion), 8), "(as epm)") << line;
            }
            EXPECT_TRUE(found);
        }
        // A degree-of-hardness choice keeps its own label.
        UnitSettings.choices[UnitField::Calcium] = 2;
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        bool fr = false;
        for (const std::string& line : TestingWindowLines(page))
            fr = fr || (line.find("Calcium(") == 4 && line.find("Fr)") != std::string::npos);
        EXPECT_TRUE(fr);
        UnitSettings.choices[UnitField::Calcium] = 4;
    }
}

} // namespace
