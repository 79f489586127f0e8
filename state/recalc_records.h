// What the recalculation of a water shares with the input, the pages, the product selection
// and the workspace: the water being worked on, whether the models are current, the model
// results with their statuses, and the marks of the product coupling that a choice clears.
#pragma once

#include "engine/analysis.h"

#include <cstdint>

// The water RecalcWater works on (WaterSlot value 0..8).
// Written by: scenarios input pages shell
extern std::int16_t ActiveWaterSlot;
// 1 while the dosage and corrosion models of the current product and metallurgy choice are
// current; the product and metallurgy choices clear it.
// Written by: products scenarios
extern std::int16_t ModelsCurrent;
// The corrosion target the last model run used.
// Written by: scenarios input
extern float ModelRunCorrosionTarget;

// The four model results of the water last recalculated with their statuses.
struct RecalcModelOutputsRecord {
    float value[4]; // dose one, dose two, rate one, rate two
    std::int16_t status[4];
};
// Written by: state scenarios
extern RecalcModelOutputsRecord RecalcModelOutputs;
// The model results kept per WaterSlot 0..5 (0..2 are also kept in the stored waters).
// Written by: scenarios
extern ModelOutputs SlotModelOutputs[6];
// Their statuses, in the order of RecalcModelOutputsRecord, with the values they were given
// with (a status speaks only of that value): a dosage's status carries the worst grade of the
// limit check.
struct ModelStatusesRecord {
    std::int16_t status[4];
    float value[4];
};
// Written by: scenarios
extern ModelStatusesRecord SlotModelStatuses[6];

// 1 once product one's steps have written into the working analysis.
// Written by: products scenarios workspace
extern std::int16_t ProductsApplied;
// The residence time the models last used (ModelVariable 200 of the target values).
// Written by: scenarios
extern float ModelTimeCopy;

// Per product: its orthophosphate has been written in this call; the product selection clears
// both.
// Written by: state products scenarios
extern std::int16_t OrthophosphateStepDone[2];
// Two flags shared with the product selection; every call clears them at its end.
// Written by: products scenarios
extern std::int16_t SelectionResetFlags[2];
