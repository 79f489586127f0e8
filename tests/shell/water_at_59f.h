// The session of a change of the evaluation temperature that the open windows must follow.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/win.h"
#include "state/output_flags.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "workspace/workspace_commands.h"

#include <cstring>

// Degrees Fahrenheit, a water at 77 F and pH 7.8 under acid and alkali control, no product; the
// pH profile from 6.6 to 8.4 at 59 F, the temperature profile from 50 to 130 F at pH 7.5.
inline void EnterWaterAt59F(HWND window) {
    UnitSettings.choices[UnitField::Temperature] = 0;
    ProfileRanges.Ph = {6.6f, 8.4f, 7.5f};
    ProfileRanges.Temperature = {50.0f, 130.0f, 59.0f};
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 77.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}
