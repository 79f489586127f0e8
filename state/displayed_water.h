// DisplayedWater: the water that the chemistry and indicator pages and their text reports show.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

struct DisplayedWaterRecord {
    WaterAnalysis* analysis;
    ResultVector* results;
    float productDose;   // product one, mg/L
    float corrosionRate; // metallurgy one, in the corrosion-rate unit of UnitField 19
    float productTwoDose = 0.0f;
    float metalTwoRate = 0.0f;
};

// Written by: textreports printing
extern DisplayedWaterRecord DisplayedWater;
