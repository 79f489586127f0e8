// The multi-source mix records.
#include "state/mix_records.h"

#include "engine/molar_masses.h"
#include "engine/start_values.h"

#include "state/profile_records.h"

#include <cstring>

MixSourceStoreRecord MixSourceStore;
MixResultRecord MixResult;
MixModelMemoryRecord MixModelMemory;
std::int32_t MixSourceIndex = 0;
std::int32_t MixInputLoop = 0;
std::int32_t MixResultPresent = 0;
std::int32_t MixCounters[2];
std::int32_t MixWindowValue = 0;
std::int32_t MixDate = 0;
const StartValues kStartValues(RecordGroup::Program, MixSourceStore, MixResult, MixModelMemory,
                               MixSourceIndex, MixInputLoop, MixResultPresent, MixCounters,
                               MixWindowValue, MixDate);

namespace {

// Brings a source number into 0 to 11, so -3 reads source 0 and 12 reads source 11. The getters
// below therefore give the nearest source's figure for a bad number, not an error.
int HeldSource(int source) {
    return source < 0 ? 0 : source >= MixSources ? MixSources - 1 : source;
}

} // namespace

float MixSourceAcidity(int source) {
    return MixSourceStore.snapshot[SnapshotField::Acidity][HeldSource(source)] * AlkalinityMgPerEqF;
}

float MixSourceDissolvedCo2(int source) {
    return MixSourceStore.snapshot[SnapshotField::CarbonicAcid][HeldSource(source)];
}

// Marks every source absent but leaves the waters, texts and result vectors in the store as they
// were.
void ResetMixSources() {
    for (int s = 0; s < MixSources; ++s) {
        MixSourceStore.present[s] = 0;
        MixSourceStore.weightPercent[s] = 0.0f;
        // MixedWaterResidenceTime reads the first source's entry, so it returns 180 after a reset.
        MixSourceStore.residence[s][0] = 180.0f;
        for (int k = 1; k < 5; ++k)
            MixSourceStore.residence[s][k] = 0.0f;
        MixSourceStore.modelsEvaluated[s] = 0;
        MixSourceStore.productOneStatus[s] = 0;
        MixSourceStore.clearedByNew[s] = 0;
    }
    MixSourceIndex = 0;
    MixSourceStore.lastSourceIndex = 0;
    // Only the flag is lowered; MixResult keeps its old contents, so readers must check the flag
    // first.
    MixResultPresent = 0;
    MixModelMemory.modelsCurrent = 0;
    MixCounters[0] = 0;
    MixDate = 0;
}
