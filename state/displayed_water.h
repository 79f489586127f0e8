// DisplayedWater: the water that the chemistry and indicator pages and their text reports show.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

struct DisplayedWaterRecord {
    WaterAnalysis* analysis;
    ResultVector* results;
    float productDose;   // mg/L
    float corrosionRate; // in the corrosion-rate unit of UnitField 19
};

extern DisplayedWaterRecord DisplayedWater;
