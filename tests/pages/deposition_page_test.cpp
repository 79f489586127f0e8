// Tests of the deposition indicators page through the window driver: the fixture's source water
// computed by the engine, read back cell by cell and compared with its stored results.
#include "engine/dosage_model.h"
#include "engine/engine_inputs.h"
#include "pages/deposition_page.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "resources/register_resources.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "textreports/report_fixture.h"
#include "ui/formatters.h"
#include "ui/screen_fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class DepositionPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        StoredWaters[WaterSlot::Source].residenceTime = 61.0f;
        // The source water's stored head is the one the form stored with the working analysis.
        StoredWater& source = StoredWaters[WaterSlot::Source];
        source.analysis.sampleNumber = WorkingAnalysis.sampleNumber;
        source.analysis.reportDate = WorkingAnalysis.reportDate;
        source.analysis.sampleDate = WorkingAnalysis.sampleDate;
        source.analysis.sampleTime = WorkingAnalysis.sampleTime;
        StoredWaters[WaterSlot::Source].modelOutputs = {1.5f, 2.5f, 0.125f, 0.25f};
        SlotFlags = {};
        PageHome[PageHomeId::Indicators] = {140, 80};
    }
    void TearDown() override {
        SlotFlags = {};
        page_test::CloseEverything(font_);
    }

    std::vector<std::string> OpenSourceLines() {
        ReportWater = 0;
        HWND page = OpenDepositionPage();
        EXPECT_NE(page, nullptr);
        TestingPumpUntilIdle();
        return TestingWindowLines(page);
    }

    static std::string Fixed(const char* format, float v) {
        char text[64];
        std::snprintf(text, sizeof text, format, static_cast<double>(v));
        text[7] = '\0';
        return text;
    }

    HFONT font_ = nullptr;
};

TEST_F(DepositionPageTest, SaturationLevelsIndicesAndExcessesEqualTheStoredResults) {
    const std::vector<std::string> lines = OpenSourceLines();
    const ResultVector& r = CurrentResults;
    EXPECT_EQ(page_test::Cell(lines, 1, 3, 10), "Sample ID:");
    EXPECT_EQ(page_test::Cell(lines, 4, 3, 8), "Calcite:");
    // Every label stays whole: the longest is followed by its formula, not run into by it.
    EXPECT_EQ(page_test::Cell(lines, 10, 3, 23), "Calcium pyrophosphate:C");
    // Saturation levels at column 34 in "%7.2f": calcite, anhydrite, silica, strengite.
    const struct { int line, slot; } saturation[] = {{4, 0}, {7, 4}, {14, 2}, {20, 38}};
    for (const auto& row : saturation)
        EXPECT_EQ(page_test::Cell(lines, row.line, 34, 7), Fixed("%7.2f", r[row.slot])) << row.line;
    // The water has carbonate, so every simple index shows its value.
    const int indexSlots[] = {10, 11, 31, 18, 47};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page_test::Cell(lines, 23 + i, 34, 7), Fixed("%7.2f", r[indexSlots[i]])) << i;
    char value7[kFormatBufferSize];
    FormatValue7(value7, r[48]);
    EXPECT_EQ(page_test::Cell(lines, 30, 34, 7), value7);
    FormatValue7(value7, 1000.0f * r[49]);
    EXPECT_EQ(page_test::Cell(lines, 31, 34, 7), value7);
    EXPECT_EQ(page_test::Cell(lines, 4, 60, 7), Fixed("%7.1f", r[6]));
    EXPECT_EQ(page_test::Cell(lines, 4, 70, 7), Fixed("%7.1f", r[7]));
    EXPECT_EQ(page_test::Cell(lines, 11, 70, 7), Fixed("%7.2f", r[21]));
    EXPECT_EQ(page_test::Cell(lines, 27, 70, 7), Fixed("%7.2f", r[43]));
    // Operating conditions right-aligned to column 76; 61 s shows in minutes.
    EXPECT_EQ(page_test::Cell(lines, 30, 70, 7), "   35.0");
    EXPECT_EQ(page_test::Cell(lines, 31, 44, 11), "Time(mins):");
    EXPECT_EQ(page_test::Cell(lines, 31, 72, 5), " 1.02");
    // No product and no metallurgy: no corrosion or treatment block.
    for (int line = 37; line < 48 && line < static_cast<int>(lines.size()); ++line)
        EXPECT_EQ(lines[line].find_first_not_of(' '), std::string::npos)
            << line << ": " << lines[line];
}

TEST_F(DepositionPageTest, IndicesShowNotAvailableWithoutCarbonate) {
    StoredWaters[WaterSlot::Source].results[27] = 0.0f;
    StoredWaters[WaterSlot::Source].results[29] = 1e-7f;
    const std::vector<std::string> lines = OpenSourceLines();
    for (int line = 23; line <= 27; ++line)
        EXPECT_EQ(page_test::Cell(lines, line, 34, 7), "    N/A") << line;
    EXPECT_EQ(page_test::Cell(lines, 4, 34, 7), Fixed("%7.2f", CurrentResults[0]));
}

TEST_F(DepositionPageTest, SelectedProductsAndMetalsGetTheirRowsInTheLayoutOfTheirCount) {
    std::strcpy(MetalTwo.record.name, "ADMIRALTY BRASS");
    std::strcpy(ProductOne.record.name, "TREAT 100");
    std::strcpy(ProductTwo.record.name, "TREAT 200");
    SlotFlags.metalTwo = 1;
    std::vector<std::string> lines = OpenSourceLines();
    EXPECT_EQ(page_test::Cell(lines, 37, 26, 32), "       CORROSION RATE PREDICTION");
    EXPECT_EQ(page_test::Cell(lines, 38, 26, 21), "ADMIRALTY BRASS (mpy)");
    EXPECT_EQ(page_test::Cell(lines, 38, 54, 7), "  0.250");

    SlotFlags = {};
    SlotFlags.productTwo = 1;
    lines = OpenSourceLines();
    EXPECT_EQ(page_test::Cell(lines, 37, 23, 31), "       TREATMENT RECOMMENDATION");
    EXPECT_EQ(page_test::Cell(lines, 38, 26, 16), "TREAT 200 (mg/L)");
    EXPECT_EQ(page_test::Cell(lines, 38, 51, 7), "  2.500");

    SlotFlags = {1, 1, 1, 1};
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    lines = OpenSourceLines();
    EXPECT_EQ(page_test::Cell(lines, 38, 34, 7), "  0.125");
    EXPECT_EQ(page_test::Cell(lines, 39, 3, 23), "ADMIRALTY BRASS (mm/yr)");
    EXPECT_EQ(page_test::Cell(lines, 38, 44, 16), "TREAT 100 (mg/L)");
    EXPECT_EQ(page_test::Cell(lines, 38, 69, 7), "  1.500");
    EXPECT_EQ(page_test::Cell(lines, 39, 69, 7), "  2.500");

    // A target page shows the target's own dosage and leaves out the second slots' rows.
    PhTargetResult.dose = 4.75f;
    std::strcpy(MetalOne.record.name, "CARBON STEEL");
    ReportWater = 1;
    HWND target = OpenDepositionPage();
    ASSERT_NE(target, nullptr);
    TestingPumpUntilIdle();
    lines = TestingWindowLines(target);
    EXPECT_EQ(page_test::Cell(lines, 38, 44, 16), "TREAT 100 (mg/L)");
    EXPECT_EQ(page_test::Cell(lines, 38, 69, 7), "  4.750");
    EXPECT_EQ(page_test::Cell(lines, 38, 3, 20), "CARBON STEEL (mm/yr)");
    EXPECT_EQ(page_test::Cell(lines, 39, 0, 80).find_first_not_of(' '), std::string::npos);
}

// A dosage or corrosion rate whose model gave no finite number (the failed status) shows "N/A",
// not the 0 it is stored as.
TEST_F(DepositionPageTest, AFailedModelShowsNotAvailable) {
    std::strcpy(MetalOne.record.name, "CARBON STEEL");
    std::strcpy(ProductOne.record.name, "TREAT 100");
    SlotFlags = {1, 0, 1, 0};
    StoredWaters[WaterSlot::Source].modelOutputs = {0.0f, 0.0f, 0.0f, 0.0f};
    ModelStatusesRecord& kept = SlotModelStatuses[WaterSlot::Source];
    const ModelStatusesRecord before = kept;
    for (std::int16_t status : {ModelStatus::Failed, ModelStatus::Ok}) {
        SCOPED_TRACE(status);
        kept = {{status, 0, status, 0}, {0.0f, 0.0f, 0.0f, 0.0f}};
        const std::vector<std::string> lines = OpenSourceLines();
        const std::string shown = status == ModelStatus::Failed ? "    N/A" : "  0.000";
        EXPECT_EQ(page_test::Cell(lines, 38, 3, 20), "CARBON STEEL (mpy)  ");
        EXPECT_EQ(page_test::Cell(lines, 38, 34, 7), shown);
        EXPECT_EQ(page_test::Cell(lines, 38, 44, 16), "TREAT 100 (mg/L)");
        EXPECT_EQ(page_test::Cell(lines, 38, 69, 7), shown);
    }
    kept = before;
}

// Fixed-point cells are cut to their first 7 characters; the temperature is shown whole and ends
// in column 76; the lead solubility is shown in ppb.
TEST_F(DepositionPageTest, LongValuesAreCutExceptTheOperatingConditions) {
    StoredWater& source = StoredWaters[WaterSlot::Source];
    source.results[0] = 123456.7f;   // calcite saturation, "%7.2f" gives "123456.70"
    source.results[21] = -98765.4f;  // calcite excess, "-98765.40"
    source.results[6] = 12345678.9f; // total calcium, "%7.1f" gives "12345679.0"
    source.results[49] = 0.05f;      // lead, mg/L
    source.analysis.values[IonSlot::Temperature] = 1234567.0f;
    const std::vector<std::string> lines = OpenSourceLines();
    const struct {
        int line, column, width;
        const char* text;
    } cells[] = {
        {4, 34, 8, "123456. "}, {11, 70, 7, "-98765."},     {4, 60, 8, "1234567 "},
        {31, 34, 7, "  50.00"}, {30, 67, 10, " 1234567.0"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(page_test::Cell(lines, c.line, c.column, c.width), c.text)
            << c.line << ":" << c.column;
    // Nothing right of column 76 on the excess and temperature lines.
    for (int line : {11, 30})
        EXPECT_EQ(page_test::Cell(lines, line, 77, 3).find_first_not_of(' '), std::string::npos)
            << line;
}

// Line 1 shows the head of the analysis record of the page's own water: the source water's stored
// head (which creation puts at the head of the working analysis, for the target drivers too), the
// target water's own head, water one's stored head.
TEST_F(DepositionPageTest, HeadLineIsThatOfThePagesWater) {
    auto setHead = [](WaterAnalysis& a, std::int16_t number, std::int32_t report,
                      std::int32_t sampled, std::int16_t time) {
        a.sampleNumber = number;
        a.reportDate = report;
        a.sampleDate = sampled;
        a.sampleTime = time;
    };
    setHead(StoredWaters[WaterSlot::Source].analysis, 42, 1011231, 1011230, 1545);
    setHead(StoredWaters[WaterSlot::WaterOne].analysis, 7, 990305, 990301, 45);
    StoredWaters[WaterSlot::WaterOne].results = CurrentResults;
    setHead(PhTargetResult.water, 301, 1050607, 1050606, 1200);
    // Another water's head left in the working analysis, as water one's form leaves it.
    setHead(WorkingAnalysis, 99, 1200101, 1200101, 1111);
    UnitSettings.choices[UnitField::DateOrder] = 1; // day-month-year
    const struct Case {
        int kind;
        const char *number, *report, *sampled, *time;
    } cases[] = {
        {0, "   42", "31-12-2001", "30-12-2001", "1545"},
        {1, "  301", "07-06-2005", "06-06-2005", "1200"},
        {4, "    7", "05-03-1999", "01-03-1999", "0045"},
    };
    for (const Case& c : cases) {
        ReportWater = static_cast<std::int16_t>(c.kind);
        HWND page = OpenDepositionPage();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        EXPECT_EQ(page_test::Cell(lines, 1, 13, 5), c.number) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 34, 10), c.report) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 56, 10), c.sampled) << c.kind;
        EXPECT_EQ(page_test::Cell(lines, 1, 70, 4), c.time) << c.kind;
        // The working analysis now carries the head of the page's stored water.
        const int expected = c.kind == 4 ? 7 : 42;
        EXPECT_EQ(WorkingAnalysis.sampleNumber, expected) << c.kind;
    }
    UnitSettings.choices[UnitField::DateOrder] = 0;
}

// The time row shows the models' time value. Creating a page makes it its water's residence time
// (and that of the last model run, so the time alone starts no rerun); a later change of the
// system data shows at the next paint.
TEST_F(DepositionPageTest, TimeRowShowsTheModelsTimeValueSetAtCreation) {
    StoredWaters[WaterSlot::WaterOne].residenceTime = 3600.0f;
    StoredWaters[WaterSlot::WaterOne].results = CurrentResults;
    SystemSpec.ResidenceTime = 7200.0f;
    ModelRunMemory.residenceTime = 7200.0f;
    std::vector<std::string> lines = OpenSourceLines();
    EXPECT_EQ(SystemSpec.ResidenceTime, 61.0f);
    EXPECT_EQ(ModelRunMemory.residenceTime, 61.0f);
    EXPECT_EQ(page_test::Cell(lines, 31, 44, 11), "Time(mins):");
    EXPECT_EQ(page_test::Cell(lines, 31, 70, 7), "   1.02");

    HWND page = OpenPageRegistry[PageRole::SourceIndicators].window;
    SystemSpec.ResidenceTime = 7294401.0f;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    lines = TestingWindowLines(page);
    // 7294401 / 86400 in single precision, right-aligned to end in column 76.
    EXPECT_EQ(page_test::Cell(lines, 31, 44, 11), "Time(days):");
    EXPECT_EQ(page_test::Cell(lines, 31, 70, 7), "  84.43");

    ReportWater = 4;
    page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    EXPECT_EQ(SystemSpec.ResidenceTime, 3600.0f);
    lines = TestingWindowLines(page);
    EXPECT_EQ(page_test::Cell(lines, 31, 44, 11), "Time(mins):");
    EXPECT_EQ(page_test::Cell(lines, 31, 70, 7), "  60.00");
}

// The page's menu holds print, copy and close commands only; ids of other pages' menus, such as
// the alkalinity display, do nothing here.
TEST_F(DepositionPageTest, CommandsOfOtherPagesMenusDoNothing) {
    ReportWater = 0;
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const struct {
        int id;
        std::int16_t mode;
    } cases[] = {{PageCommand::CmdAlkAsHco3Co3, 0}, {PageCommand::CmdAlkAsPM, 1}};
    for (const auto& c : cases) {
        AlkalinityDisplayMode = c.mode;
        SendMessageA(page, WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(AlkalinityDisplayMode, c.mode) << c.id;
    }
    AlkalinityDisplayMode = 0;
    EXPECT_TRUE(IsWindow(page));
}

// WM_SIZE repaints the whole page, also what was drawn over it since the last paint.
TEST_F(DepositionPageTest, SizeMessageRepaintsTheWholePage) {
    ReportWater = 0;
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    HDC dc = GetDC(page);
    HGDIOBJ old = SelectObject(dc, ScreenFont);
    TextOutA(dc, 0, 0, "SCRIBBLE", 8);
    SelectObject(dc, old);
    ReleaseDC(page, dc);
    ASSERT_TRUE(TestingWindowShows(page, "SCRIBBLE"));
    SendMessageA(page, WM_SIZE, SIZE_RESTORED, 0);
    TestingPumpUntilIdle();
    EXPECT_FALSE(TestingWindowShows(page, "SCRIBBLE"));
    EXPECT_TRUE(TestingWindowShows(page, "Sample ID:"));
}

TEST_F(DepositionPageTest, ResidenceTimeUnitsFollowItsSize) {
    struct Case {
        float seconds;
        const char* unit;
        float value;
    } cases[] = {
        {60.0f, "secs", 60.0f},
        {61.0f, "mins", 61.0f / 60.0f},
        {3600.0f, "mins", 60.0f},
        {7294400.0f, "hrs.", 7294400.0f / 3600.0f},
        {7294401.0f, "days", 7294401.0f / 86400.0f},
    };
    for (const Case& c : cases) {
        const char* unit = nullptr;
        EXPECT_FLOAT_EQ(ResidenceTimeInUnit(c.seconds, &unit), c.value) << c.seconds;
        EXPECT_STREQ(unit, c.unit) << c.seconds;
    }
}

} // namespace

namespace {

int RecalcCalls = 0;
int RecalcSlot = -1;
HWND OtherPage = nullptr;

// A recalculation that lets the other page paint in the middle, as a message box would.
void RecalcThatPaintsAnotherPage(int slot) {
    ++RecalcCalls;
    RecalcSlot = slot;
    if (OtherPage != nullptr) {
        InvalidateRect(OtherPage, nullptr, TRUE);
        UpdateWindow(OtherPage);
    }
}

TEST_F(DepositionPageTest, PaintRecalculatesThePagesOwnWaterWithoutReentry) {
    StoredWaters[WaterSlot::WaterOne].entered = 1;
    StoredWaters[WaterSlot::WaterOne].results = CurrentResults;
    const auto installed = PageRecalcWater;
    PageRecalcWater = RecalcThatPaintsAnotherPage;
    AnyMetalSelected = 1;
    ReportWater = 0;
    OtherPage = OpenDepositionPage(); // the source page
    TestingPumpUntilIdle();
    RecalcCalls = 0;
    ReportWater = 4;
    HWND waterOne = OpenDepositionPage();
    TestingPumpUntilIdle();
    // Water one's page recalculates water one; the source page painted during that run starts
    // no recalculation of its own.
    EXPECT_GE(RecalcCalls, 1);
    EXPECT_EQ(RecalcSlot, WaterSlot::WaterOne);
    const int callsBefore = RecalcCalls;
    OtherPage = nullptr;
    InvalidateRect(waterOne, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(RecalcCalls, callsBefore + 1);
    EXPECT_TRUE(TestingWindowShows(waterOne, "Sample ID:"));

    AnyMetalSelected = 0;
    InvalidateRect(waterOne, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(RecalcCalls, callsBefore + 1); // nothing selected: nothing is stale
    PageRecalcWater = installed;
    StoredWaters[WaterSlot::WaterOne].entered = 0;
}

// The waters recalculated after a choice: water one and water two when entered, then the source
// water, each with ReportWater naming it (the source water's treated values are kept by its own
// run only), ReportWater given back afterwards; a page painted during a run starts none of its own.
std::vector<std::pair<int, int>> RecalculatedAs; // (water slot, ReportWater) of each run

void RecordRecalcAndPaintAnotherPage(int slot) {
    RecalculatedAs.push_back({slot, ReportWater});
    if (OtherPage != nullptr) {
        InvalidateRect(OtherPage, nullptr, TRUE);
        UpdateWindow(OtherPage);
    }
}

TEST_F(DepositionPageTest, EnteredWatersRecalculatedAfterAChoiceEachAsItsPageDoes) {
    const auto installed = PageRecalcWater;
    AnyMetalSelected = 1; // every water's page recalculates its water at each paint
    ReportWater = 0;
    OtherPage = OpenDepositionPage(); // the source page
    TestingPumpUntilIdle();
    PageRecalcWater = RecordRecalcAndPaintAnotherPage;
    struct Case {
        const char* what;
        std::int16_t one, two;
        std::vector<std::pair<int, int>> runs;
    };
    const Case cases[] = {
        {"the source water alone", 0, 0, {{WaterSlot::Source, 0}}},
        {"water one beside it", 1, 0, {{WaterSlot::WaterOne, 4}, {WaterSlot::Source, 0}}},
        {"both waters",
         1,
         1,
         {{WaterSlot::WaterOne, 4}, {WaterSlot::WaterTwo, 5}, {WaterSlot::Source, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredWaters[WaterSlot::WaterOne].entered = c.one;
        StoredWaters[WaterSlot::WaterTwo].entered = c.two;
        RecalculatedAs.clear();
        ReportWater = 2; // a target's report water, left as it was
        RecalcEnteredWaters();
        EXPECT_EQ(RecalculatedAs, c.runs);
        EXPECT_EQ(ReportWater, 2);
    }
    OtherPage = nullptr;
    PageRecalcWater = installed;
    StoredWaters[WaterSlot::WaterOne].entered = StoredWaters[WaterSlot::WaterTwo].entered = 0;
}

// Which waters a paint recalculates: the source water until its models ran after a product
// change, every water while a metallurgy gives rates, waters one and two while anything is on.
TEST(PageWaterStaleTest, FollowsTheSelectionAndTheModelsRunFlag) {
    struct Case {
        int slot;
        std::int16_t dosage, rate, modelsCurrent;
        bool stale;
    };
    const Case cases[] = {
        {WaterSlot::Source, 0, 0, 0, false},   {WaterSlot::Source, 1, 0, 0, true},
        {WaterSlot::Source, 1, 0, 1, false},   {WaterSlot::Source, 0, 1, 1, true},
        {WaterSlot::WaterOne, 1, 0, 1, true},  {WaterSlot::WaterTwo, 0, 1, 1, true},
        {WaterSlot::WaterTwo, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        AnyProductSelected = c.dosage;
        AnyMetalSelected = c.rate;
        ModelsCurrent = c.modelsCurrent;
        EXPECT_EQ(PageWaterStale(c.slot), c.stale)
            << "slot " << c.slot << " dosage " << c.dosage << " rate " << c.rate << " models "
            << c.modelsCurrent;
    }
    AnyProductSelected = 0;
    AnyMetalSelected = 0;
}

} // namespace
