// An index that holds no value on every result page that shows it: the page is read once with the
// water's ordinary results and once with a result that leaves an index without a value, and the two
// readings differ in the cells of those indices only, which read "    N/A" where the values stood:
// a C.C.P.P. not computed (NotComputedResult in slot 47), a saturation pH not computed (Langelier
// -14 and Ryznar 14: Langelier, Ryznar and Puckorius), a Puckorius of 14, and a water without
// carbonate alkalinity (all five simple indices, and on the pages whose D.I.C. row has the rule,
// the D.I.C.).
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

#include "support/results_without_value.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- The waters the pages show ----------------------------------------------------------------

void CommonSettings() {
    ResetUnitSettings();
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.balancing.anionBalanceIon = 1;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    AlkalinityDisplayMode = 0;
    PhPredictionMethod = 0;
    PhControlMode = 0;
    SystemSpec.ResidenceTime = 0;
    for (PageHomePair& home : PageHome)
        home = {60, 20};
}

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
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_TRUE(CalcTempProfile(nullptr));
    ComputedFlags.phProfile = ComputedFlags.tempProfile = 1;
}

void BlendWater(float* v, float ph, float alkalinity, float calcium) {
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

void MixedWater() {
    MixSources();
    MixResultPresent = 1;
}

// --- The pages --------------------------------------------------------------------------------

using without_value::kIndexSlots;

struct PageSite {
    const char* name;
    void (*prepare)();
    HWND (*open)();
    ResultVector& (*results)(); // the stored results of the water or point checked
    int indexLines[5];          // the lines of its index cells, by kIndexSlots (-1: none)
    int dicLine; // the line of its D.I.C. when that row has the carbonate rule, or -1
    int column;
    const char* format; // the page's format of an ordinary index
};

const PageSite kSites[] = {
    {"DepositionPage",
     SourceWater,
     OpenDepositionPage,
     []() -> ResultVector& { return StoredWaters[WaterSlot::Source].results; },
     {23, 24, 25, 26, 27},
     -1,
     34,
     "%7.2f"},
    {"PhProfileIndicators",
     Profiles,
     [] { return OpenProfileIndicatorPage(true); },
     []() -> ResultVector& { return PhProfile.results[3]; },
     {24, 25, 26, 27, 28},
     31,
     24 + 8 * 3,
     "%7.1f"},
    {"TemperatureProfileIndicators",
     Profiles,
     [] { return OpenProfileIndicatorPage(false); },
     []() -> ResultVector& { return TempProfile.results[0]; },
     {24, 25, 26, 27, 28},
     31,
     24,
     "%7.1f"},
    {"BlendIndicators",
     Blend,
     OpenBlendIndicatorPage,
     []() -> ResultVector& { return BlendProfile.results[6]; },
     {25, 26, 27, 28, 29},
     32,
     24 + 8 * 6,
     "%7.1f"},
    {"MixSourceIndicators",
     MixSources,
     OpenMixSourceIndicatorPage,
     []() -> ResultVector& { return MixSourceStore.results[1]; },
     {24, 25, 26, 27, 28},
     31,
     24 + 8 * 1,
     "%7.1f"},
    {"MixedWaterIndicators",
     MixedWater,
     OpenMixedIndicatorPage,
     []() -> ResultVector& { return MixResult.results; },
     {19, 20, 21, 22, -1},
     -1,
     34,
     "%7.2f"},
};

// A failure names its site.
void PrintTo(const PageSite& site, std::ostream* out) {
    *out << site.name;
}

std::string Fixed(const char* format, float v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    text[7] = '\0';
    return text;
}

class IndexWithoutValuePageTest : public ::testing::TestWithParam<PageSite> {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
    }
    void TearDown() override {
        MixResultPresent = 0;
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    static std::vector<std::string> Repainted(HWND page) {
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        return TestingWindowLines(page);
    }

    HFONT font_ = nullptr;
};

// The ordinary results show every index (an ordinary C.C.P.P. of 12.5 and Puckorius of 6.5 in
// place of what the water has, so that each case changes its cells); with the case written into
// them, the cells of the case read N/A and nothing else on the page changes.
TEST_P(IndexWithoutValuePageTest, TheCellsReadNotAvailableAndNothingElseChanges) {
    const PageSite& site = GetParam();
    site.prepare();
    ASSERT_FALSE(HasFatalFailure());
    site.results()[ResultSlot::Ccpp] = 12.5f;
    site.results()[ResultSlot::Puckorius] = 6.5f;
    const ResultVector ordinary = site.results();
    HWND page = site.open();
    ASSERT_NE(page, nullptr);
    TestingPumpUntilIdle();
    const std::vector<std::string> before = Repainted(page);
    for (int i = 0; i < 5; ++i) {
        if (site.indexLines[i] >= 0) {
            ASSERT_EQ(page_test::Cell(before, site.indexLines[i], site.column, 7),
                      Fixed(site.format, ordinary[kIndexSlots[i]]))
                << "index " << i;
        }
    }
    for (const without_value::Case& c : without_value::kCases) {
        SCOPED_TRACE(c.name);
        site.results() = ordinary;
        c.apply(site.results());
        const std::vector<std::string> after = Repainted(page);
        std::vector<int> lines;
        for (int i = 0; i < 5; ++i)
            if (c.slots[i] && site.indexLines[i] >= 0)
                lines.push_back(site.indexLines[i]);
        if (c.noCarbonate && site.dicLine >= 0)
            lines.push_back(site.dicLine);
        for (int line : lines)
            EXPECT_EQ(page_test::Cell(after, line, site.column, 7), "    N/A") << "line " << line;
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t n = 0; n < before.size(); ++n) {
            if (std::find(lines.begin(), lines.end(), static_cast<int>(n)) == lines.end()) {
                EXPECT_EQ(after[n], before[n]) << "line " << n;
                continue;
            }
            // The line of a cell: everything outside the cell as it was.
            ASSERT_EQ(after[n].size(), before[n].size());
            for (std::size_t col = 0; col < before[n].size(); ++col) {
                const bool inCell =
                    static_cast<int>(col) >= site.column && static_cast<int>(col) < site.column + 7;
                if (!inCell) {
                    EXPECT_EQ(after[n][col], before[n][col]) << "line " << n << " column " << col;
                }
            }
        }
    }
    site.results() = ordinary;
}

INSTANTIATE_TEST_SUITE_P(Sites, IndexWithoutValuePageTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<PageSite>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
