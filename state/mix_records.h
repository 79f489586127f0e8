// The multi-source mix: the store of up to twelve source waters with their per-source results
// and model outputs, the mixed result, and the mix model memory. Per-source arrays are kept one
// quantity at a time (12 values each), as the workspace file dumps them.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

#include <cstddef>
#include <cstdint>

constexpr int MixSources = 12;

// Naturally aligned records without padding between their members.

struct MixSourceStoreRecord {
    WaterAnalysis waters[MixSources];
    SampleTexts texts[MixSources];
    ResultVector results[MixSources];
    float residence[MixSources][5]; // residence time first
    float weightPercent[MixSources];
    float displayValue[MixSources];
    float displayValueSecond[MixSources];
    float conductivity[MixSources];
    // CarbonateSnapshot fields 1..18 (index 0..17) of each source.
    float snapshot[18][MixSources];
    // ConstantsBlock values 1 to 9 of each source: after the preparation pass, after the final.
    float snapshotTables[2][MixSources][9];
    std::int32_t modelsEvaluated[MixSources];
    std::int32_t present[MixSources];
    std::int32_t clearedByNew[MixSources];
    std::int32_t lastSourceIndex; // 0..11
    float productOneDose[MixSources];
    float productTwoDose[MixSources];
    float metalOneRate[MixSources];
    float metalTwoRate[MixSources];
    std::int32_t productOneStatus[MixSources];
    std::int32_t productTwoStatus[MixSources];
    std::int32_t metalOneStatus[MixSources];
    std::int32_t metalTwoStatus[MixSources];
};

// One model output pair of the mixed water: a status and a mark, a value and a second value.
struct MixModelOutput {
    std::int16_t status;
    std::int16_t mark;
    float value;
    float second;
};

struct MixResultRecord {
    WaterAnalysis water;
    ResultVector results;
    float acidFeed;
    float alkaliFeed;
    float acidity;
    float carbonicAcid;
    float zinc;
    MixModelOutput outputs[4]; // product one, product two, metal one, metal two
    SampleTexts texts;
};

struct MixModelMemoryRecord {
    std::int32_t modelsCurrent;
    char productName[80];
    std::int32_t orthophosphate;
};

static_assert(sizeof(MixModelOutput) == 12);
static_assert(offsetof(MixResultRecord, texts) == 268 + 320 + 20 + 48);
static_assert(sizeof(MixSourceStoreRecord) ==
              12 * (268 + 110 + 320 + 20) + 4 * 48 + 18 * 48 + 2 * 432 + 3 * 48 + 4 + 8 * 48);
static_assert(sizeof(MixModelMemoryRecord) == 88);

// Written by: state scenarios textreports printing input pages workspace shell
extern MixSourceStoreRecord MixSourceStore;
// Written by: scenarios textreports printing pages workspace shell
extern MixResultRecord MixResult;
// Written by: state scenarios workspace
extern MixModelMemoryRecord MixModelMemory;
// Written by: state scenarios input workspace
extern std::int32_t MixSourceIndex; // 0..11: the source being entered or shown
// Written by: input workspace shell
extern std::int32_t MixInputLoop; //
// Written by: state scenarios workspace shell
extern std::int32_t MixResultPresent; // 1 when MixResult holds a computed mix
// Written by: state workspace
extern std::int32_t MixCounters[2]; // two further ints of the mix driver
// Written by: workspace
extern std::int32_t MixWindowValue; // kept by the multi-mix window
// The date of the multi-mix (DateCode), stamped by the Mix command; the workspace keeps it.
// Written by: state pages workspace shell
extern std::int32_t MixDate;

// A source's acidity (mg/L as CaCO3) from the acidity (eq/L) its last recalculation kept.
float MixSourceAcidity(int source);
// A source's dissolved carbon dioxide (mg/L) as its last recalculation kept it.
float MixSourceDissolvedCo2(int source);
// The residence time (s) the mixed water's pages, copies and prints show: its first source's.
inline float MixedWaterResidenceTime() {
    return MixSourceStore.residence[0][0];
}

// New's values: no source present, weights 0, residence time 180, nothing evaluated.
void ResetMixSources();
