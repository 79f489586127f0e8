// The report selectors: ReportWater, which water a water report shows (the result windows set it
// before they print or copy; the report sections read it), and OperatingRangeFlag, which form of
// the printed blend report prints.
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

// Written by: textreports printing pages shell
extern std::int16_t ReportWater;

// The report water of a water slot (WaterSlot: the source, water one, water two, the mixed water,
// the mix source); any other slot gives the source.
int ReportWaterOfSlot(int waterSlot);
// The water slot a report water is: the targets are computed from the source water and give it.
int WaterSlotOfReportWater(int kind);

// The form of the printed blend report: 0 the mixed-water form, nonzero the operating-range form.
// 0 at start; the blend pages clear it before PRINT ALL prints the report. Not in the workspace.
// Written by: pages
extern std::int16_t OperatingRangeFlag;
