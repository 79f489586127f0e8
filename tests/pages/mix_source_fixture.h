// A multi-mix source entered and activated as the mix input leaves it: a cooling water whose pH,
// alkalinity and trace metals follow its store index, so that every source reads differently.
#pragma once

#include "scenarios/multi_mix.h"
#include "state/mix_records.h"
#include "state/water_steps.h"

#include "support/sample_water.h"

namespace page_test {

inline void EnterMixSource(int s, float calcium, float weight) {
    float v[IonSlot::Count];
    FillCoolingWater(v, 7.2f + 0.2f * static_cast<float>(s % 5), calcium, 100.0f + 50.0f * s,
                     80.0f + 20.0f * static_cast<float>(s % 4));
    v[IonSlot::Manganese] = 0.5f + s;
    v[IonSlot::Zinc] = 0.25f * static_cast<float>(s + 1);
    v[IonSlot::Oxalate] = 0.0125f * static_cast<float>(s + 1);
    CopyAnalysisValues(MixSourceStore.waters[s].values, v);
    MixSourceStore.weightPercent[s] = weight;
    MixSourceStore.present[s] = 1;
    if (MixSourceStore.lastSourceIndex < s)
        MixSourceStore.lastSourceIndex = s;
    MixSourceIndex = s;
    ActivateMixSource();
}

} // namespace page_test
