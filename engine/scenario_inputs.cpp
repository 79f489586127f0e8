// Definitions of the scenario values the engine reads (engine/scenario_inputs.h), and the rule of
// a carbonate system.
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"

std::int16_t PhControlMode = 0;
std::int16_t PhPredictionMethod = 3;
float SavedBicarbonate;
float SavedCarbonate;
const StartValues kStartValues(RecordGroup::Engine, PhControlMode, PhPredictionMethod,
                               SavedBicarbonate, SavedCarbonate);

bool HasCarbonateSystem() {
    constexpr float kLeastSpeciesMgL = 1e-6f; // either species above it makes the system
    return SavedBicarbonate > kLeastSpeciesMgL || SavedCarbonate > kLeastSpeciesMgL;
}
