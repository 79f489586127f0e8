// State of the analysis input kept with the workspace.
#include "state/input_state.h"

std::int16_t AlkPhCurvePresent = 0;
ConstantValueSetRecord ConstantValueSet;
WaterAnalysis ReportWaterAnalysis;
AlkPhCurveRecord PhAlkRelationBlock;
