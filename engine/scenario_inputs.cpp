// Definitions of the scenario values the engine reads (engine/scenario_inputs.h).
#include "engine/scenario_inputs.h"

std::int16_t PhControlMode = 0;
std::int16_t PhPredictionMethod = 3;
float SavedBicarbonate;
float SavedCarbonate;
