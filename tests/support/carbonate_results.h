// Results of waters with carbonate alkalinity, for tests of what pages and graphs show of their
// indices: an index of a water without it holds no value (SlotHoldsValue).
#pragma once

#include "engine/results.h"

#include <span>

// Bicarbonate 150 mg/L as HCO3 at every water of `results`.
inline void GiveCarbonateAlkalinity(std::span<ResultVector> results) {
    for (ResultVector& r : results)
        r[ResultSlot::BicarbonateAll] = 150.0f;
}
