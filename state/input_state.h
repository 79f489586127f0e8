// State of the analysis input kept with the workspace: the pH-alkalinity curve flag, the
// constant values, the report analysis and the record whose fit coefficients are PhAlkRelation.
#pragma once

#include "engine/analysis.h"
#include "engine/engine_inputs.h"

#include <cstdint>

// 1 once a pH-alkalinity curve has been fitted.
// Written by: input workspace
extern std::int16_t AlkPhCurvePresent;

// The constant-values option: a summary short, ten flags and ten values.
struct ConstantValueSetRecord {
    std::int16_t summary;
    std::int16_t flags[10];
    float values[10];
};
// Written by: scenarios input workspace
extern ConstantValueSetRecord ConstantValueSet;

// The analysis the reports show (its 64 values are the ReportAnalysis).
// Written by: scenarios workspace
extern WaterAnalysis ReportWaterAnalysis;

// A record of the pH-alkalinity curve layout that carries the source-pH relation: its
// coefficients are PhAlkRelation, the rest is kept as read.
// Written by: workspace
extern AlkPhCurveRecord PhAlkRelationBlock;
