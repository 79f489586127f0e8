// ReportWater: which water a water report shows. The result windows set it before they print or
// copy; the report sections read it.
#pragma once

#include <cstdint>

namespace ReportWaterKind {
constexpr int Source = 0;      // the source (raw) water
constexpr int AtPhTarget = 1;  // the water at the pH target
constexpr int AtDicTarget = 2; // the water at the D.I.C. target
constexpr int AtIndexTarget = 3;
constexpr int WaterOne = 4;
constexpr int WaterTwo = 5;
constexpr int MixedWater = 7; // the multi-mix result water
constexpr int MixSource = 8;  // the multi-mix source at MixSourceIndex
} // namespace ReportWaterKind

extern std::int16_t ReportWater;
