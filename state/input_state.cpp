// State of the analysis input kept with the workspace.
#include "state/input_state.h"

#include "engine/start_values.h"

std::int16_t AlkPhCurvePresent = 0;
ConstantValueSetRecord ConstantValueSet;
WaterAnalysis ReportWaterAnalysis;
AlkPhCurveRecord PhAlkRelationBlock;
const StartValues kStartValues(RecordGroup::Program, AlkPhCurvePresent, ConstantValueSet,
                               ReportWaterAnalysis, PhAlkRelationBlock);
