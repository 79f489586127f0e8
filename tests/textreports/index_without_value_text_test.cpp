// An index that holds no value in every copied report that shows it: each report is written once
// with ordinary results and once with a result that leaves indices without a value, and the two
// texts differ in the cells of those indices only, each of which reads "    N/A" at the ordinary
// value's columns; the rich text reads as the plain. The cases: a C.C.P.P. not computed
// (NotComputedResult in slot 47), a saturation pH not computed (Langelier -14 and Ryznar 14:
// Langelier, Ryznar and Puckorius), a Puckorius of 14, and a water without carbonate alkalinity
// (the five simple indices).
#include "report_fixture.h"
#include "support/results_without_value.h"

#include "state/mix_records.h"
#include "ui/cell_text.h"

#include <algorithm>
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
    ResultVector& (*results)(); // the stored results of the water or point checked
    int column;                 // where its cells start (a point k of a profile at 24 + 8 k)
};

const TextSite kSites[] = {
    {"IndicatorSummary", ReportType::Indicators, SourceWaterOnly,
     []() -> ResultVector& { return StoredWaters[WaterSlot::Source].results; }, 30},
    {"PhProfile", ReportType::PhIndicators, PhProfileTable,
     []() -> ResultVector& { return PhProfile.results[3]; }, 24 + 8 * 3},
    {"TemperatureProfile", ReportType::TempIndicators, TemperatureProfileTable,
     []() -> ResultVector& { return TempProfile.results[0]; }, 24},
    {"BlendIndicators", ReportType::BlendIndicatorsPage, BlendTable,
     []() -> ResultVector& { return BlendProfile.results[6]; }, 24 + 8 * 6},
    {"MixSourceIndicators", ReportType::MixSourcesIndicatorsPage, ThreeMixSources,
     []() -> ResultVector& { return MixSourceStore.results[1]; }, 24 + 8 * 1},
    {"MixedWaterIndicators", ReportType::MixedIndicatorsPage, MixedWater,
     []() -> ResultVector& { return MixResult.results; }, 30},
};

using without_value::kIndexSlots;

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

class IndexWithoutValueTextTest : public ReportTest,
                                  public ::testing::WithParamInterface<TextSite> {
protected:
    void TearDown() override {
        MixResultPresent = 0;
        ComputedFlags.blendTable = 0;
        ReportTest::TearDown();
    }
    // The report's plain text with `change` written into the checked results (none: the ordinary
    // ones, with an ordinary C.C.P.P. and a Puckorius inside the sources' range); its rich text
    // goes to *rich.
    std::string Written(void (*change)(ResultVector&), std::string* rich) {
        const TextSite& site = GetParam();
        site.fill();
        if (change == nullptr) {
            site.results()[ResultSlot::Ccpp] = 12.5f;
            site.results()[ResultSlot::Puckorius] = 6.5f;
            ordinary_ = site.results();
        } else {
            site.results() = ordinary_;
            change(site.results());
        }
        *rich = Build(site.type, true);
        return Build(site.type);
    }

    ResultVector ordinary_{};
};

TEST_P(IndexWithoutValueTextTest, TheCellsReadNotAvailableAndNothingElseChanges) {
    const TextSite& site = GetParam();
    std::string rich;
    const std::vector<std::string> before = Lines(Written(nullptr, &rich));
    const ResultVector ordinary = ordinary_;
    for (const without_value::Case& c : without_value::kCases) {
        SCOPED_TRACE(c.name);
        // The cells expected to change, by the text they had.
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i)
            if (c.slots[i])
                expected.push_back(Value7(ordinary[kIndexSlots[i]]));
        const std::string plain = Written(c.apply, &rich);
        const std::vector<std::string> after = Lines(plain);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t n = 0; n < before.size(); ++n) {
            if (after[n] == before[n])
                continue;
            ASSERT_EQ(after[n].size(), before[n].size()) << after[n];
            ASSERT_GE(after[n].size(), static_cast<std::size_t>(site.column + 7)) << after[n];
            const std::string was = before[n].substr(site.column, 7);
            const auto found = std::find(expected.begin(), expected.end(), was);
            EXPECT_NE(found, expected.end()) << "'" << was << "' changed: " << after[n];
            if (found != expected.end())
                expected.erase(found);
            EXPECT_EQ(after[n].substr(site.column, 7), "    N/A") << after[n];
            EXPECT_EQ(after[n].substr(0, site.column), before[n].substr(0, site.column));
            EXPECT_EQ(after[n].substr(site.column + 7), before[n].substr(site.column + 7));
        }
        EXPECT_TRUE(expected.empty()) << expected.size() << " cells did not change";
        // The rich text copy carries the same lines.
        const std::string swapped = SwapRichEnds(rich);
        ASSERT_GE(swapped.size(), plain.size());
        EXPECT_EQ(swapped.substr(swapped.size() - plain.size()), plain);
    }
}

// The sources' copy follows their page's own rules beside an index's value: a Langelier at -14
// or a Ryznar at 14 (either alone, no pair of marks) and the Larson-Skold of a source without
// chloride and sulfate read N/A; the other sources' cells show their values.
TEST_F(ReportTest, TheSourcesCopyFollowsTheirRangeAndSaltRules) {
    ThreeMixSources();
    for (int k = 0; k < 3; ++k) {
        MixSourceStore.results[k][ResultSlot::Puckorius] = 6.5f;
        MixSourceStore.results[k][ResultSlot::Ccpp] = 12.5f;
    }
    ASSERT_GT(MixSourceStore.waters[2].values[IonSlot::Chloride], 0.0f);
    MixSourceStore.results[0][ResultSlot::Langelier] = IndexMark::Langelier;
    MixSourceStore.results[1][ResultSlot::Ryznar] = IndexMark::Ryznar;
    MixSourceStore.waters[2].values[IonSlot::Chloride] = 0.0f;
    MixSourceStore.waters[2].values[IonSlot::Sulfate] = 0.0f;
    const std::vector<std::string> lines = Lines(Build(ReportType::MixSourcesIndicatorsPage));
    struct Row {
        const char* label;
        int slot;
        bool na[3]; // by source
    };
    const Row rows[] = {
        {"  Langelier  ", ResultSlot::Langelier, {true, false, false}},
        {"  Ryznar  ", ResultSlot::Ryznar, {false, true, false}},
        {"  Larson-Skold  ", ResultSlot::LarsonSkold, {false, false, true}},
        {"  C.C.P.P.  ", ResultSlot::Ccpp, {false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(row.label, 0) == 0;
        });
        ASSERT_NE(line, lines.end());
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            ASSERT_GE(line->size(), static_cast<std::size_t>(24 + 8 * k + 7));
            EXPECT_EQ(line->substr(24 + 8 * k, 7),
                      row.na[k] ? std::string("    N/A")
                                : Value7(MixSourceStore.results[k][row.slot]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, IndexWithoutValueTextTest, ::testing::ValuesIn(kSites),
                         [](const ::testing::TestParamInfo<TextSite>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace textreport_test
