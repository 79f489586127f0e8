// The report selectors.
#include "state/report_water.h"

#include "engine/start_values.h"

std::int16_t ReportWater = 0;
std::int16_t OperatingRangeFlag = 0;
const StartValues kStartValues(RecordGroup::Program, ReportWater, OperatingRangeFlag);
