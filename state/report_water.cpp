// The report selectors.
#include "state/report_water.h"

std::int16_t ReportWater = 0;
std::int16_t OperatingRangeFlag = 0;
