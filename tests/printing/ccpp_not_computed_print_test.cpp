// A C.C.P.P. that the engine did not compute (NotComputedResult in slot 47) on every printout that
// shows it: each report is printed once with an ordinary value in the slot and once with the value
// not computed, and the two printouts differ in one piece only, the C.C.P.P. cell of the water or
// point, which reads "    N/A" on the same line and at the same place as the ordinary value.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "printing/blend_report.h"
#include "printing/indicator_summary_page.h"
#include "printing/mix_reports.h"
#include "printing/one_page_layout.h"
#include "printing/one_page_report.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/one_page_state.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/printed_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Page = std::vector<TestingPrintedText>;

// Result s of point k holds s + k / 2: every index has its carbonate alkalinity, and no two cells
// of a row are alike.
void Fill(ResultVector& r, int k) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        r[s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
}

void FillTable(ProfileTableRecord& t, int axisSlot, float axis0, float axisStep) {
    std::memset(&t, 0, sizeof t);
    for (int k = 0; k < 7; ++k) {
        Fill(t.results[k], k);
        t.waters[k][IonSlot::Temperature] = 35.0f;
        t.waters[k][IonSlot::Ph] = 7.5f;
        t.waters[k][axisSlot] = axis0 + axisStep * static_cast<float>(k);
    }
}

// --- The printouts: the records each one prints, and the printout ----------------------------

void FillWaterOne() {
    StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    one.analysis.values[IonSlot::Temperature] = 25.0f;
    Fill(one.results, 0);
    ReportWater = ReportWaterKind::WaterOne;
}

void FillPhProfile() {
    FillTable(PhProfile, IonSlot::Ph, 7.0f, 0.2f);
}

void PrintPhProfile() {
    PrintIndicatorProfile(1, PhProfile.results);
}

void FillBlend() {
    FillTable(BlendProfile, IonSlot::Ph, 7.5f, 0.0f);
    for (int k = 0; k < 7; ++k)
        BlendPointPercents[k] = static_cast<float>(100.0 * k / 6);
    OperatingRangeFlag = 0;
}

void FillMixed() {
    MixResult = MixResultRecord{};
    MixResult.water.values[IonSlot::Temperature] = 31.0f;
    Fill(MixResult.results, 0);
}

void FillMixSources() {
    MixSourceStore = MixSourceStoreRecord{};
    MixSourceStore.lastSourceIndex = 2;
    for (int k = 0; k < 3; ++k) {
        MixSourceStore.present[k] = 1;
        MixSourceStore.weightPercent[k] = 100.0f / 3;
        MixSourceStore.waters[k].values[IonSlot::Temperature] = 30.0f;
        Fill(MixSourceStore.results[k], k);
    }
    MixSourceIndex = 1;
}

void PrintMixSourceOnShow() {
    PrintJobMode = 0;
    PrintMixSource();
}

void FillOnePage() {
    SetFixedOnePageColumns();
    ProfileKind = 2;
    FillTable(PhProfile, IonSlot::Ph, 6.5f, 0.5f);
    WorkingAnalysis.values[IonSlot::Ph] = 7.8f;
    WorkingAnalysis.values[IonSlot::Temperature] = 35.0f;
}

void PrintOnePage() {
    RenderTarget = 1;
    DrawOnePageReport(nullptr, 1);
    PrintJobMode = 0;
}

struct PrintSite {
    const char* name;
    void (*fill)();
    void (*print)();
    float& (*ccpp)();     // the stored C.C.P.P. of the cell checked
    bool centred = false; // the cell is centred in its column rather than right-aligned
};

const PrintSite kSites[] = {
    {"IndicatorSummary", FillWaterOne, PrintIndicatorSummary,
     []() -> float& { return StoredWaters[WaterSlot::WaterOne].results[ResultSlot::Ccpp]; }},
    {"PhProfileReport", FillPhProfile, PrintPhProfile,
     []() -> float& { return PhProfile.results[3][ResultSlot::Ccpp]; }},
    {"BlendReport", FillBlend, PrintBlendReport,
     []() -> float& { return BlendProfile.results[6][ResultSlot::Ccpp]; }},
    {"MixedWaterIndicators", FillMixed, PrintMixIndicators,
     []() -> float& { return MixResult.results[ResultSlot::Ccpp]; }},
    {"MixSourcePrintout", FillMixSources, PrintMixSourceOnShow,
     []() -> float& { return MixSourceStore.results[1][ResultSlot::Ccpp]; }},
    {"OnePageReport", FillOnePage, PrintOnePage,
     []() -> float& { return PhProfile.results[4][ResultSlot::Ccpp]; }, true},
};

// A failure names its site.
void PrintTo(const PrintSite& site, std::ostream* out) {
    *out << site.name;
}

class CcppNotComputedPrintTest : public ::testing::TestWithParam<PrintSite> {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-ccpp-print-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.alkalinityForm = 1;
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        PhControlMode = 0;
        AlkalinityDisplayMode = 0;
        SystemSpec.ResidenceTime = 30.0f;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Cooling tower");
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
        PrintJobMode = 0;
        PrintJobState.abort = 0;
    }

    // The printout with the cell's C.C.P.P. set to `ccpp`.
    std::vector<Page> Printed(float ccpp) {
        const PrintSite& site = GetParam();
        site.fill();
        site.ccpp() = ccpp;
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        site.print();
        return TestingPrintedPages();
    }

    std::string pdf_;
};

TEST_P(CcppNotComputedPrintTest, TheCellPrintsNotAvailableAndNothingElseChanges) {
    const PrintSite& site = GetParam();
    const float ordinary = 12.5f;
    const std::vector<Page> before = Printed(ordinary);
    ASSERT_FALSE(before.empty());
    const std::vector<Page> after = Printed(NotComputedResult);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t p = 0; p < before.size(); ++p) {
        ASSERT_EQ(after[p].size(), before[p].size()) << "page " << p;
        for (std::size_t i = 0; i < before[p].size(); ++i) {
            const TestingPrintedText& was = before[p][i];
            const TestingPrintedText& now = after[p][i];
            if (now.text == was.text && now.x == was.x && now.y == was.y)
                continue;
            ++changed;
            SCOPED_TRACE(site.name);
            EXPECT_EQ(printed::Trimmed(was.text), printed::Trimmed(printed::Cell7(ordinary)));
            EXPECT_EQ(now.text, "    N/A");
            EXPECT_EQ(now.y, was.y);
            if (site.centred) { // in the table's own font: within half a character of the value
                EXPECT_LE(std::abs(now.x - was.x), PageLayoutState.characterWidth / 2);
            } else { // right-aligned in the normal font: the same right edge
                EXPECT_EQ(now.x + printed::TextWidth(now.text),
                          was.x + printed::TextWidth(was.text));
            }
        }
    }
    EXPECT_EQ(changed, 1);
}

INSTANTIATE_TEST_SUITE_P(Sites, CcppNotComputedPrintTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<PrintSite>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
