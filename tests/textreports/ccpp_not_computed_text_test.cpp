// A C.C.P.P. that the engine did not compute (NotComputedResult in slot 47) in every copied report
// that shows it: each report is written once with an ordinary value in the slot and once with the
// value not computed, and the two texts differ in one cell only, the C.C.P.P. cell of the water or
// point, which reads "    N/A" at the ordinary value's columns; the rich text reads as the plain.
#include "report_fixture.h"

#include "state/mix_records.h"
#include "ui/cell_text.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace textreport_test {
namespace {

// Result s of point k holds s + k / 2: every index has its carbonate alkalinity.
void Fill(ResultVector& r, int k) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        r[s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
}

void FillTable(ProfileTableRecord& t, int axisSlot, float axis0, float axisStep) {
    t = ProfileTableRecord{};
    for (int k = 0; k < 7; ++k) {
        Fill(t.results[k], k);
        t.waters[k][IonSlot::Temperature] = 35.0f;
        t.waters[k][IonSlot::Ph] = 7.5f;
        t.waters[k][axisSlot] = axis0 + axisStep * static_cast<float>(k);
    }
}

// --- The reports ------------------------------------------------------------------------------

void SourceWaterOnly() {}

void PhProfileTable() {
    FillTable(PhProfile, IonSlot::Ph, 7.0f, 0.2f);
}

void TemperatureProfileTable() {
    FillTable(TempProfile, IonSlot::Temperature, 10.0f, 10.0f);
}

void BlendTable() {
    FillTable(BlendProfile, IonSlot::Ph, 7.5f, 0.0f);
    for (int k = 0; k < 7; ++k)
        BlendPointPercents[k] = 100.0f - 15.0f * static_cast<float>(k);
    ComputedFlags.blendTable = 1;
}

void ThreeMixSources() {
    MixSourceStore = MixSourceStoreRecord{};
    MixSourceStore.lastSourceIndex = 2;
    for (int k = 0; k < 3; ++k) {
        MixSourceStore.present[k] = 1;
        MixSourceStore.weightPercent[k] = 100.0f / 3;
        MixSourceStore.waters[k] = StoredWaters[WaterSlot::Source].analysis;
        Fill(MixSourceStore.results[k], k);
    }
}

void MixedWater() {
    MixResult = MixResultRecord{};
    MixResult.water = StoredWaters[WaterSlot::Source].analysis;
    MixResult.results = StoredWaters[WaterSlot::Source].results;
    MixResultPresent = 1;
}

struct TextSite {
    const char* name;
    int type;
    void (*fill)();
    float& (*ccpp)(); // the stored C.C.P.P. of the cell checked
    int column;       // where the cell starts (a point k of a profile at 24 + 8 k)
};

const TextSite kSites[] = {
    {"IndicatorSummary", ReportType::Indicators, SourceWaterOnly,
     []() -> float& { return StoredWaters[WaterSlot::Source].results[ResultSlot::Ccpp]; }, 30},
    {"PhProfile", ReportType::PhIndicators, PhProfileTable,
     []() -> float& { return PhProfile.results[3][ResultSlot::Ccpp]; }, 24 + 8 * 3},
    {"TemperatureProfile", ReportType::TempIndicators, TemperatureProfileTable,
     []() -> float& { return TempProfile.results[0][ResultSlot::Ccpp]; }, 24},
    {"BlendIndicators", ReportType::BlendIndicatorsPage, BlendTable,
     []() -> float& { return BlendProfile.results[6][ResultSlot::Ccpp]; }, 24 + 8 * 6},
    {"MixSourceIndicators", ReportType::MixSourcesIndicatorsPage, ThreeMixSources,
     []() -> float& { return MixSourceStore.results[1][ResultSlot::Ccpp]; }, 24 + 8 * 1},
    {"MixedWaterIndicators", ReportType::MixedIndicatorsPage, MixedWater,
     []() -> float& { return MixResult.results[ResultSlot::Ccpp]; }, 30},
};

// A failure names its site.
void PrintTo(const TextSite& site, std::ostream* out) {
    *out << site.name;
}

// The swap of rich text's line and page ends for the plain ones.
std::string SwapRichEnds(std::string text) {
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\\par ", "\r\n"}, {"\\page ", "\r\f"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

class CcppNotComputedTextTest : public ReportTest, public ::testing::WithParamInterface<TextSite> {
protected:
    void TearDown() override {
        MixResultPresent = 0;
        ComputedFlags.blendTable = 0;
        ReportTest::TearDown();
    }
    // The report's plain text with the cell's C.C.P.P. set to `ccpp`; its rich text goes to *rich.
    std::string Written(float ccpp, std::string* rich) {
        const TextSite& site = GetParam();
        site.fill();
        site.ccpp() = ccpp;
        *rich = Build(site.type, true);
        return Build(site.type);
    }
};

TEST_P(CcppNotComputedTextTest, TheCellReadsNotAvailableAndNothingElseChanges) {
    const TextSite& site = GetParam();
    const float ordinary = 12.5f;
    std::string rich;
    const std::vector<std::string> before = Lines(Written(ordinary, &rich));
    const std::string plain = Written(NotComputedResult, &rich);
    const std::vector<std::string> after = Lines(plain);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t n = 0; n < before.size(); ++n) {
        if (after[n] == before[n])
            continue;
        ++changed;
        ASSERT_EQ(after[n].size(), before[n].size()) << after[n];
        ASSERT_GE(after[n].size(), static_cast<std::size_t>(site.column + 7)) << after[n];
        EXPECT_EQ(before[n].substr(site.column, 7), Value7(ordinary)) << before[n];
        EXPECT_EQ(after[n].substr(site.column, 7), "    N/A") << after[n];
        EXPECT_EQ(after[n].substr(0, site.column), before[n].substr(0, site.column));
        EXPECT_EQ(after[n].substr(site.column + 7), before[n].substr(site.column + 7));
    }
    EXPECT_EQ(changed, 1);
    // The rich text copy carries the same lines.
    const std::string swapped = SwapRichEnds(rich);
    ASSERT_GE(swapped.size(), plain.size());
    EXPECT_EQ(swapped.substr(swapped.size() - plain.size()), plain);
}

INSTANTIATE_TEST_SUITE_P(Sites, CcppNotComputedTextTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<TextSite>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace textreport_test
