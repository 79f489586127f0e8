// The report selectors.
#include "state/report_water.h"

#include "engine/analysis.h"
#include "engine/start_values.h"

std::int16_t ReportWater = ReportWaterKind::Source;
std::int16_t OperatingRangeFlag = 0;
const StartValues kStartValues(RecordGroup::Program, ReportWater, OperatingRangeFlag);

// Exact inverse of WaterSlotOfReportWater for the five slots concerned. Every other slot falls to
// the source.
int ReportWaterOfSlot(int waterSlot) {
    switch (waterSlot) {
    case WaterSlot::WaterOne:
        return ReportWaterKind::WaterOne;
    case WaterSlot::WaterTwo:
        return ReportWaterKind::WaterTwo;
    case WaterSlot::Mixed:
        return ReportWaterKind::MixedWater;
    case WaterSlot::MixSource:
        return ReportWaterKind::MixSource;
    default:
        return ReportWaterKind::Source;
    }
}

// The three target kinds take the default, because they have no slot of their own. The way back
// therefore loses them: AtPhTarget gives the source slot, and that slot gives kind Source, not
// AtPhTarget.
int WaterSlotOfReportWater(int kind) {
    switch (kind) {
    case ReportWaterKind::WaterOne:
        return WaterSlot::WaterOne;
    case ReportWaterKind::WaterTwo:
        return WaterSlot::WaterTwo;
    case ReportWaterKind::MixedWater:
        return WaterSlot::Mixed;
    case ReportWaterKind::MixSource:
        return WaterSlot::MixSource;
    default:
        return WaterSlot::Source;
    }
}
