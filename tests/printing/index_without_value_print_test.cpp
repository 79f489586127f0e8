// An index that holds no value on every printout that shows it: each report is printed once with
// ordinary results and once with a result that leaves indices without a value, and the two
// printouts differ in the cells of those indices only, each of which reads "    N/A" on the same
// line and at the same place as the ordinary value: a C.C.P.P. not computed (NotComputedResult in
// slot 47), a saturation pH not computed (Langelier -14 and Ryznar 14: Langelier, Ryznar and
// Puckorius), a Puckorius of 14, and a water without carbonate alkalinity (the five simple
// indices).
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
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        MixSourceStore.waters[k].values[IonSlot::Chloride] = 20.0f; // Larson-Skold shows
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

using without_value::kIndexSlots;

struct PrintSite {
    const char* name;
    void (*fill)();
    void (*print)();
    ResultVector& (*results)(); // the stored results of the water or point checked
    bool prints[5];             // which of kIndexSlots the printout has a cell of
    bool centred = false;       // the cells are centred in their columns rather than right-aligned
    bool blankLarsonSkold = false; // a Larson-Skold without a value prints nothing, not N/A
};

const PrintSite kSites[] = {
    {"IndicatorSummary",
     FillWaterOne,
     PrintIndicatorSummary,
     []() -> ResultVector& { return StoredWaters[WaterSlot::WaterOne].results; },
     {true, true, true, true, true}},
    {"PhProfileReport",
     FillPhProfile,
     PrintPhProfile,
     []() -> ResultVector& { return PhProfile.results[3]; },
     {true, true, true, true, true}},
    {"BlendReport",
     FillBlend,
     PrintBlendReport,
     []() -> ResultVector& { return BlendProfile.results[6]; },
     {true, true, true, true, true}},
    {"MixedWaterIndicators",
     FillMixed,
     PrintMixIndicators,
     []() -> ResultVector& { return MixResult.results; },
     {true, true, true, true, true}},
    {"MixSourcePrintout",
     FillMixSources,
     PrintMixSourceOnShow,
     []() -> ResultVector& { return MixSourceStore.results[1]; },
     {true, true, true, true, true}},
    {"MixDepositionReport",
     FillMixSources,
     PrintMixDeposition,
     []() -> ResultVector& { return MixSourceStore.results[1]; },
     {true, true, true, true, false},
     false,
     true},
    {"OnePageReport",
     FillOnePage,
     PrintOnePage,
     []() -> ResultVector& { return PhProfile.results[4]; },
     {true, false, false, true, true},
     true},
};

// A failure names its site.
void PrintTo(const PrintSite& site, std::ostream* out) {
    *out << site.name;
}

class IndexWithoutValuePrintTest : public ::testing::TestWithParam<PrintSite> {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-index-print-" + std::to_string(::getpid()) + ".pdf"))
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

    // The printout with `change` written into the checked results (none: the ordinary ones).
    std::vector<Page> Printed(void (*change)(ResultVector&)) {
        const PrintSite& site = GetParam();
        site.fill();
        site.results()[ResultSlot::Puckorius] = 6.5f; // inside every page's range of the index
        if (change != nullptr)
            change(site.results());
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        site.print();
        return TestingPrintedPages();
    }

    std::string pdf_;
};

// Results s of point k hold s + k / 2: every index has its carbonate alkalinity and no two cells
// of the checked water are alike, so each changed piece names the index it was.
TEST_P(IndexWithoutValuePrintTest, TheCellsPrintNotAvailableAndNothingElseChanges) {
    const PrintSite& site = GetParam();
    const std::vector<Page> before = Printed(nullptr);
    ASSERT_FALSE(before.empty());
    const ResultVector ordinary = site.results();
    for (const without_value::Case& c : without_value::kCases) {
        SCOPED_TRACE(c.name);
        // The cells expected to change, by the text they had; a blank Larson-Skold leaves no piece.
        std::vector<std::string> expected, vanishing;
        for (int i = 0; i < 5; ++i) {
            if (!c.slots[i] || !site.prints[i])
                continue;
            const std::string was = printed::Trimmed(printed::Cell7(ordinary[kIndexSlots[i]]));
            (i == 3 && site.blankLarsonSkold ? vanishing : expected).push_back(was);
        }
        const std::vector<Page> after = Printed(c.apply);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t p = 0; p < before.size(); ++p) {
            std::size_t j = 0;
            for (const TestingPrintedText& was : before[p]) {
                const TestingPrintedText* now = j < after[p].size() ? &after[p][j] : nullptr;
                if (now && now->text == was.text && now->x == was.x && now->y == was.y) {
                    ++j;
                    continue;
                }
                const std::string text = printed::Trimmed(was.text);
                if (const auto gone = std::find(vanishing.begin(), vanishing.end(), text);
                    gone != vanishing.end() &&
                    (!now || now->y != was.y || now->x >= was.x + printed::TextWidth(was.text))) {
                    vanishing.erase(gone); // printed blank: the piece is gone
                    continue;
                }
                const auto found = std::find(expected.begin(), expected.end(), text);
                EXPECT_NE(found, expected.end()) << "'" << was.text << "' changed";
                if (found != expected.end())
                    expected.erase(found);
                ASSERT_NE(now, nullptr) << "'" << was.text << "' is gone";
                ++j;
                EXPECT_EQ(now->text, "    N/A");
                EXPECT_EQ(now->y, was.y);
                if (site.centred) { // in the table's own font: within half a character of the value
                    EXPECT_LE(std::abs(now->x - was.x), PageLayoutState.characterWidth / 2);
                } else { // right-aligned in the normal font: the same right edge
                    EXPECT_EQ(now->x + printed::TextWidth(now->text),
                              was.x + printed::TextWidth(was.text));
                }
            }
            EXPECT_EQ(j, after[p].size()) << "page " << p << " has pieces of its own";
        }
        EXPECT_TRUE(expected.empty()) << expected.size() << " cells did not change";
        EXPECT_TRUE(vanishing.empty()) << vanishing.size() << " cells did not go blank";
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, IndexWithoutValuePrintTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<PrintSite>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
