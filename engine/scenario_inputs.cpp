// Definitions of the scenario values the engine reads (engine/scenario_inputs.h).
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"

std::int16_t PhControlMode = 0;
std::int16_t PhPredictionMethod = 3;
float SavedBicarbonate;
float SavedCarbonate;
const StartValues kStartValues(RecordGroup::Engine, PhControlMode, PhPredictionMethod,
                               SavedBicarbonate, SavedCarbonate);
