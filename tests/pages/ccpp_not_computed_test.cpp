// A C.C.P.P. that the engine did not compute (NotComputedResult in slot 47) on every result page
// that shows it: the page is read once with an ordinary value in the slot and once with the value
// not computed, and the two readings differ in one cell only, the C.C.P.P. cell of the water or
// point, which reads "    N/A" where the ordinary value stood.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/mix_source_fixture.h"
#include "pages/page_fixture.h"
#include "pages/profile_pages.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "scenarios/blend.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "textreports/report_fixture.h"

#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- The waters the pages show ----------------------------------------------------------------

void CommonSettings() {
    // These settings are globals that outlive a test, so a case that runs after another in the
    // same process must set them again or it would inherit the earlier choices.
    ResetUnitSettings();
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.balancing.anionBalanceIon = 1;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    SlotFlags = {};
    // With no product and no metal selected, PageWaterStale reports no stale water. A
    // recalculation during a paint could replace a result the test has written.
    AnyProductSelected = AnyMetalSelected = 0;
    AlkalinityDisplayMode = 0;
    PhPredictionMethod = 0;
    PhControlMode = 0;
    SystemSpec.ResidenceTime = 0;
    for (PageHomePair& home : PageHome)
        home = {60, 20};
}

// OpenDepositionPage takes its water from ReportWater, so the 0 that names the source water has to
// be set before the page opens. CommonSettings is not called here; the report fixture does the
// setup.
void SourceWater() {
    textreport_test::ComputeSourceWater();
    textreport_test::ResetReportRecords();
    ReportWater = 0;
}

void Profiles() {
    CommonSettings();
    ProfileRanges.Ph = {7.0f, 8.2f, 7.5f};
    ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
    FillTypicalCoolingWater(BaseAnalysis);
    CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
    // An ASSERT in a void helper leaves only that helper, so the flags below stay unset after a
    // failure and the test body has to check for it.
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_TRUE(CalcTempProfile(nullptr));
    ComputedFlags.phProfile = ComputedFlags.tempProfile = 1;
}

void BlendWater(float* v, float ph, float alkalinity, float calcium) {
    // The callers pass uninitialized arrays, so the slots not set below must be cleared. The size
    // is spelled out because v is a pointer and sizeof v would not give the array's size.
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Temperature] = 25.0f;
}

void Blend() {
    CommonSettings();
    float a[IonSlot::Count], b[IonSlot::Count];
    BlendWater(a, 7.8f, 150.0f, 80.0f);
    BlendWater(b, 8.3f, 50.0f, 30.0f);
    CopyAnalysisValues(StoredWaters[1].analysis.values, a);
    CopyAnalysisValues(StoredWaters[2].analysis.values, b);
    // Both waters are computed from their copied analyses before CalcBlend runs, so the blend
    // starts from current results.
    RecalcStoredWater(nullptr, 1);
    RecalcStoredWater(nullptr, 2);
    StoredWaters[1].entered = StoredWaters[2].entered = 1;
    CalcBlend(nullptr);
}

void MixSources() {
    CommonSettings();
    ResetMixSources();
    ActiveWaterSlot = WaterSlot::Source;
    page_test::EnterMixSource(0, 40.0f, 50.0f);
    page_test::EnterMixSource(1, 80.0f, 30.0f);
    page_test::EnterMixSource(2, 120.0f, 20.0f);
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    AlkalinityDisplayMode = 0;
}

// --- The pages --------------------------------------------------------------------------------

struct PageSite {
    const char* name;
    void (*prepare)();
    HWND (*open)();
    // Called only after prepare; the reference leads into the global results, so a write through
    // it changes what the next paint reads.
    float& (*ccpp)(); // the stored C.C.P.P. the page shows in the cell checked
    // Line and column count from 0, as indexes into the lines read from the window.
    int line;
    int column;
    const char* format; // the page's format of an ordinary C.C.P.P.
};

// On the multi-column pages, column n starts at 24 + 8 * n and its cell is 7 wide. Profile point 3
// therefore fills columns 48 to 54, mix source 1 fills 32 to 38 and blend point 6 fills 72 to 78.
// The index into results and the factor in the column must change together.
const PageSite kSites[] = {
    {"DepositionPage", SourceWater, OpenDepositionPage,
     []() -> float& { return StoredWaters[WaterSlot::Source].results[ResultSlot::Ccpp]; }, 27, 34,
     "%7.2f"},
    {"PhProfileIndicators", Profiles, [] { return OpenProfileIndicatorPage(true); },
     []() -> float& { return PhProfile.results[3][ResultSlot::Ccpp]; }, 28, 24 + 8 * 3, "%7.1f"},
    {"TemperatureProfileIndicators", Profiles, [] { return OpenProfileIndicatorPage(false); },
     []() -> float& { return TempProfile.results[0][ResultSlot::Ccpp]; }, 28, 24, "%7.1f"},
    {"BlendIndicators", Blend, OpenBlendIndicatorPage,
     []() -> float& { return BlendProfile.results[6][ResultSlot::Ccpp]; }, 29, 24 + 8 * 6, "%7.1f"},
    {"MixSourceIndicators", MixSources, OpenMixSourceIndicatorPage,
     []() -> float& { return MixSourceStore.results[1][ResultSlot::Ccpp]; }, 28, 24 + 8 * 1,
     "%7.1f"},
};

// A failure names its site.
void PrintTo(const PageSite& site, std::ostream* out) {
    *out << site.name;
}

// Keeps the first 7 characters, as the page's cells do: 12.5 in "%7.2f" gives "  12.50", while
// 123456.7 gives "123456.". The formats pad to at least 7, so the cut never lies beyond the
// printed text.
std::string Fixed(const char* format, float v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    text[7] = '\0';
    return text;
}

class CcppNotComputedPageTest : public ::testing::TestWithParam<PageSite> {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
    }
    void TearDown() override {
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    // Erases and repaints the whole page, then pumps messages so that the paint has happened
    // before the lines are read. Without the pump the text of the previous paint could be
    // returned.
    static std::vector<std::string> Repainted(HWND page) {
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        return TestingWindowLines(page);
    }

    // Created by OpenMainWindow and handed back to CloseEverything in TearDown.
    HFONT font_ = nullptr;
};

TEST_P(CcppNotComputedPageTest, TheCellReadsNotAvailableAndNothingElseChanges) {
    const PageSite& site = GetParam();
    site.prepare();
    ASSERT_FALSE(HasFatalFailure());
    const float ordinary = 12.5f;
    // Written after prepare, whose calculations would overwrite it, and before the page opens.
    site.ccpp() = ordinary;
    HWND page = site.open();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const std::vector<std::string> before = Repainted(page);
    // Proves that line and column point at the C.C.P.P. cell before the value is changed.
    ASSERT_EQ(page_test::Cell(before, site.line, site.column, 7), Fixed(site.format, ordinary));

    site.ccpp() = NotComputedResult;
    const std::vector<std::string> after = Repainted(page);
    EXPECT_EQ(page_test::Cell(after, site.line, site.column, 7), "    N/A");
    // A fatal check, because the loop indexes both readings with the same n.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t n = 0; n < before.size(); ++n) {
        if (static_cast<int>(n) != site.line) {
            EXPECT_EQ(after[n], before[n]) << "line " << n;
            continue;
        }
        // The line of the cell: everything outside the cell as it was.
        ASSERT_EQ(after[n].size(), before[n].size());
        for (std::size_t c = 0; c < before[n].size(); ++c) {
            // The cell is the half-open range from column to column + 7, so 34 to 40 on the
            // deposition page; characters outside it are compared one by one.
            if (static_cast<int>(c) < site.column || static_cast<int>(c) >= site.column + 7) {
                EXPECT_EQ(after[n][c], before[n][c]) << "line " << n << " column " << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, CcppNotComputedPageTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<PageSite>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs the names to be unique, which also binds new entries in
                             // kSites.
                             return std::string(info.param.name);
                         });

} // namespace
