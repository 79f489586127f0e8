// Workspace files carried into use: a file the reader accepts is recalculated as Open brings an
// older file up to date (every water it holds, with its products and metallurgies), and every
// text report is built from it for every water a report can show. Every result that counts as
// present afterwards (the waters', the profiles', the grid's, the blend's, the targets' and the
// mix's) is finite, and no report shows a number that is not.
#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "platform/testing.h"
#include "products/password_hash.h"
#include "scenarios/recalc_water.h"
#include "state/install_hooks.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/startup_defaults.h"
#include "textreports/report_buffer.h"
#include "textreports/report_builder.h"
#include "workspace/workspace_file.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t>& Initial() {
    static std::vector<std::uint8_t> bytes = EncodeWorkspace();
    return bytes;
}

bool Finite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

bool Finite(const ResultVector& results) {
    return Finite(results.slot, 80);
}

// The profile points in use.
constexpr int kPoints = 7;

void CheckProfile(const ProfileTableRecord& profile) {
    for (int p = 0; p < kPoints; ++p) {
        FUZZ_CHECK(Finite(profile.results[p]));
        FUZZ_CHECK(Finite(profile.waters[p], IonSlot::Count));
    }
    FUZZ_CHECK(Finite(profile.productOneDose, kPoints));
    FUZZ_CHECK(Finite(profile.productTwoDose, kPoints));
    FUZZ_CHECK(Finite(profile.metalOneRate, kPoints));
    FUZZ_CHECK(Finite(profile.metalTwoRate, kPoints));
}

void CheckStoredResults() {
    for (int w = 0; w < 3; ++w) {
        if (!StoredWaters[w].entered && !(w == WaterSlot::Source && SourceEntered))
            continue;
        FUZZ_CHECK(Finite(StoredWaters[w].results));
        FUZZ_CHECK(Finite(&StoredWaters[w].modelOutputs.productOneDose, 4));
    }
    if (ComputedFlags.phProfile == 1)
        CheckProfile(PhProfile);
    if (ComputedFlags.tempProfile == 1)
        CheckProfile(TempProfile);
    if (ComputedFlags.blendTable == 1)
        CheckProfile(BlendProfile);
    if (ComputedFlags.waterGrid == 1)
        for (const ResultVector& cell : SingleWaterGrid.results)
            FUZZ_CHECK(Finite(cell));
    const struct {
        std::int16_t flag;
        const TargetResultRecord* target;
    } targets[] = {{ComputedFlags.phTarget, &PhTargetResult},
                   {ComputedFlags.dicTarget, &DicTargetResult},
                   {ComputedFlags.indexTarget, &IndexTargetResult}};
    for (const auto& t : targets) {
        if (t.flag != 1)
            continue;
        FUZZ_CHECK(Finite(t.target->results));
        FUZZ_CHECK(Finite(t.target->water.values, IonSlot::Count));
    }
    if (MixResultPresent == 1) {
        FUZZ_CHECK(Finite(MixResult.results));
        FUZZ_CHECK(Finite(MixResult.water.values, IonSlot::Count));
    }
    for (int s = 0; s < MixSources; ++s)
        if (MixSourceStore.present[s] == 1)
            FUZZ_CHECK(Finite(MixSourceStore.results[s]));
}

// A report shows "nan" or "inf" only for a value that is not finite.
bool ShowsNoNonFinite(const std::string& text) {
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word == "nan" || word == "inf" || word == "infinity")
            return false;
        word.clear();
    }
    return true;
}

bool Entered(int water) {
    return StoredWaters[water].entered || (water == WaterSlot::Source && SourceEntered);
}

// Every report the program offers for what the workspace holds (a result whose flag is clear
// counts as absent, and no command reports it).
void BuildEveryReport() {
    auto build = [](int type) {
        if (BuildReport(type) == 0)
            FUZZ_CHECK(ShowsNoNonFinite(ReportBufferText()));
        FreeReportBuffer();
    };
    ReportBuffer.richText = 0;
    const struct {
        int water;
        bool present;
    } waters[] = {
        {ReportWaterKind::Source, Entered(WaterSlot::Source)},
        {ReportWaterKind::AtPhTarget, ComputedFlags.phTarget == 1},
        {ReportWaterKind::AtDicTarget, ComputedFlags.dicTarget == 1},
        {ReportWaterKind::AtIndexTarget, ComputedFlags.indexTarget == 1},
        {ReportWaterKind::WaterOne, Entered(WaterSlot::WaterOne)},
        {ReportWaterKind::WaterTwo, Entered(WaterSlot::WaterTwo)},
        {ReportWaterKind::MixedWater, MixResultPresent == 1},
    };
    for (const auto& w : waters) {
        if (!w.present)
            continue;
        ReportWater = static_cast<std::int16_t>(w.water);
        build(ReportType::Chemistry);
        build(ReportType::Indicators);
    }
    ReportWater = ReportWaterKind::Source;
    if (Entered(WaterSlot::Source))
        build(ReportType::AllResults);
    if (ComputedFlags.phProfile == 1) {
        build(ReportType::PhChemistry);
        build(ReportType::PhIndicators);
    }
    if (ComputedFlags.tempProfile == 1) {
        build(ReportType::TempChemistry);
        build(ReportType::TempIndicators);
    }
    if (Entered(WaterSlot::WaterOne) || Entered(WaterSlot::WaterTwo))
        build(ReportType::BlendResults);
    // The blend's and the mix pages' own report types (7, 8, 31 to 34) are refused by the
    // builder; their waters come in through BlendResults and MixResults.
    if (MixResultPresent == 1)
        build(ReportType::MixResults);
}

} // namespace

// Every input starts from the state that Initial() encodes, restored after each accepted input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!DecodeWorkspace(data, size, nullptr))
        return 0;
    for (int w : {WaterSlot::Source, WaterSlot::WaterOne, WaterSlot::WaterTwo})
        if (StoredWaters[w].entered || (w == WaterSlot::Source && SourceEntered))
            RecalcStoredWater(nullptr, w);
    CheckStoredResults();
    BuildEveryReport();
    FUZZ_CHECK(DecodeWorkspace(Initial().data(), Initial().size(), nullptr));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallHooks();
    // The warnings of the recalculation are answered as a person pressing Enter would.
    TestingAnswerEveryModalByDefault();
    // Reading hashes the plain passwords of older files; at full cost that would be most of the
    // run.
    UseLowestPasswordHashCostForFuzzing();
    ResetUnitSettings();
    ApplyStartupDefaults();
    FUZZ_CHECK(DecodeWorkspace(Initial().data(), Initial().size(), nullptr));
    return 0;
}
