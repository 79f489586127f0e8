// The four multi-mix pages through the window driver: three recalculated sources and their mix
// read back cell by cell against the store and the MixResult (weights, chemistry rows, the
// sources' own Mn and Zn slots, N/A rows, empty pH-control cells, the indicator rows one line above
// the blend page's), the page widths by the number of sources, the column copy of every column,
// the mixed water's own slots and lower block, painting that leaves shared state alone, the stale
// mix computed again by the mix, the close-all lists and the selection's window hook.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "pages/mix_pages.h"
#include "pages/page_fixture.h"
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
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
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

void Water(float* v, float ph, float calcium, float chloride, float alkalinity) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = chloride;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = 25.0f;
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
        DosageActive = RateActive = 0;
        AnionBalanceIon = 1;
        CationBalanceIon = 0;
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
        DosageActive = RateActive = 0;
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    void Enter(int s, float calcium, float weight) {
        float v[IonSlot::Count];
        Water(v, 7.2f + 0.2f * static_cast<float>(s % 5), calcium, 100.0f + 50.0f * s,
              80.0f + 20.0f * static_cast<float>(s % 4));
        v[IonSlot::Manganese] = 0.5f + s;
        v[IonSlot::Zinc] = 0.25f * static_cast<float>(s + 1);
        v[IonSlot::Oxalate] = 0.0125f * static_cast<float>(s + 1);
        std::memcpy(MixSourceStore.waters[s].values, v, sizeof v);
        MixSourceStore.weightPercent[s] = weight;
        MixSourceStore.present[s] = 1;
        if (MixSourceStore.lastSourceIndex < s)
            MixSourceStore.lastSourceIndex = s;
        MixSourceIndex = s;
        ActivateMixSource();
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
        DosageActive = 1;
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
    EXPECT_EQ(at(25, 4, 20), "Pyrophosphate(Fr Deg");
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
        Water(v, 7.5f, 10.0f * (k + 1), 100.0f, 100.0f);
        std::memcpy(MixSourceStore.waters[k].values, v, sizeof v);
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

    std::memcpy(WorkingAnalysis.values, MixSourceStore.waters[0].values,
                sizeof WorkingAnalysis.values);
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
    EXPECT_EQ(Cell(lines, 8, 68, 7), Value7(w[IonSlot::DerivedPhMark]));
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
    EXPECT_EQ(Cell(lines, 30, 34, 9), "[" + Fixed("%7.3f", MixResult.outputs[0].value) + "]");
    EXPECT_EQ(Cell(lines, 29, 44, 30), "     OPERATING CONDITIONS");
    EXPECT_EQ(Cell(lines, 30, 67, 7), Fixed("%7.1f", temperature));
    EXPECT_EQ(Cell(lines, 31, 67, 7), "   1.02");
    EXPECT_EQ(Cell(lines, 31, 49, 4), "mins");
    EXPECT_EQ(DosageActive, 1);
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
    TestingDirectPrintingTo(::testing::TempDir() + "mix_pages_print.pdf");
    struct Case {
        HWND (*open)();
        const char* title;
    };
    const Case cases[] = {{OpenMixSourceChemistryPage, "CHEMISTRY OF WATER SOURCES MIXED"},
                          {OpenMixSourceIndicatorPage, "DEPOSITION INDICATORS OF SOURCE WATERS"},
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

// The previews show the source on show in roles of their own: an open SOURCE WATER ANALYSIS page
// keeps its role, its title and what it shows.
TEST_F(MixPagesTest, PreviewsShowTheSourceOnShowAndLeaveTheSourcePagesAlone) {
    ASSERT_EQ(MixPreviewHooks.show, ShowMixPreviewPages);
    ASSERT_EQ(MixPreviewHooks.destroy, DestroyMixPreviewPages);
    ASSERT_EQ(MixSourceHooks.showPreview, ShowMixPreviewPages);
    float v[IonSlot::Count];
    Water(v, 7.8f, 64.0f, 100.0f, 150.0f);
    std::memcpy(StoredWaters[0].analysis.values, v, sizeof v);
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

// COPY puts each page's own section on the clipboard; COPY ALL of any page the mixed water.
TEST_F(MixPagesTest, CopyGivesThePagesOwnSectionAndCopyAllTheMixedWater) {
    ThreeSourcesMixed();
    struct Case {
        HWND (*open)();
        const char* title;
    };
    const Case cases[] = {
        {OpenMixSourceChemistryPage, "CHEMISTRY OF WATER SOURCES MIXED"},
        {OpenMixSourceIndicatorPage, "DEPOSITION INDICATORS OF SOURCE WATERS MIXED"},
        {OpenMixedIndicatorPage, "MIXED WATER DEPOSITION POTENTIAL INDICATORS"},
        {OpenMixedChemistryPage, "MIXED WATER CHEMISTRY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        HWND page = Open(c.open);
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
        EXPECT_NE(TestingClipboardMimeData("text/plain").find(c.title), std::string::npos);
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
        const std::string all = TestingClipboardMimeData("text/plain");
        EXPECT_NE(all.find("MIXED WATER CHEMISTRY"), std::string::npos);
        EXPECT_NE(all.find("MIXED WATER DEPOSITION POTENTIAL INDICATORS"), std::string::npos);
    }
}

} // namespace
