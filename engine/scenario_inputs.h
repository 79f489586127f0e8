// Scenario settings and driver values that the pH routines and the models read: the pH control
// mode, the pH prediction method and the base water's carbonate species, with whether they make a
// carbonate system. The scenario dialogs and the calculation drivers write them
// (state/scenario_records.h includes this header).
#pragma once

#include <cstdint>

// pH control mode: 0 none, 1 acid only, 2 alkali only, 3 both. The acid and alkali choices are
// kept with the unit settings (UnitSettings.acidChoice, UnitSettings.alkaliChoice).
// Written by: engine state scenarios workspace
extern std::int16_t PhControlMode;

// 0 "Default Curve", 1 "User Curve", 2 "Caplan Curve", 3 "Translate Source pH"; 4 and 6 are
// further codes of the prediction curves. The engine reads it through PhPredictionCode()
// (engine/engine_inputs.h), which the scenario code points at this value.
// Written by: state scenarios workspace
extern std::int16_t PhPredictionMethod;

// Bicarbonate and carbonate [mg/L] saved for the base water after its preparation pass; a value
// above 1e-6 in either marks a water with a carbonate system (HasCarbonateSystem).
// Written by: engine scenarios
extern float SavedBicarbonate;
extern float SavedCarbonate;

// Whether the base water has a carbonate system: SavedBicarbonate or SavedCarbonate above 1e-6
// mg/L. The dosing follows its curves only for such a water; one without is dosed straight to the
// target by the alkalinity of its hydroxide.
bool HasCarbonateSystem();
