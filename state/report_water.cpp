// The ReportWater selector.
#include "state/report_water.h"

std::int16_t ReportWater = 0;
