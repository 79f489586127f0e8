// The ReportWater selector.
#include "printing/report_water.h"

std::int16_t ReportWater = 0;
