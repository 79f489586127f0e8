/*
 * Defines the state that the recalculation of a water shares with other code, all of it zero at
 * start, and names it in one StartValues list for the Program group. A second table ties two of
 * these records to the parts of the engine's state they cover.
 */
#include "state/recalc_records.h"

#include "engine/engine_snapshot.h"
#include "engine/start_values.h"

std::int16_t ActiveWaterSlot = 0;
std::int16_t ModelsCurrent = 0;
float ModelRunCorrosionTarget = 0;
RecalcModelOutputsRecord RecalcModelOutputs = {};
ModelOutputs SlotModelOutputs[6] = {};
ModelStatusesRecord SlotModelStatuses[6] = {};
// No initialiser is needed for zero here: objects with static storage are zeroed before any code
// runs.
std::int16_t ProductsApplied;
float ModelTimeCopy;
std::int16_t OrthophosphateStepDone[2];
std::int16_t SelectionResetFlags[2];
const StartValues kStartValues(RecordGroup::Program, ActiveWaterSlot, ModelsCurrent,
                               ModelRunCorrosionTarget, RecalcModelOutputs, SlotModelOutputs,
                               SlotModelStatuses, ProductsApplied, ModelTimeCopy,
                               OrthophosphateStepDone, SelectionResetFlags);
// The records of this file that parts of the engine's state cover.
const EnginePartRecords kEngineParts{
    {EnginePart::ModelOutputs, &RecalcModelOutputs},
    {EnginePart::OrthophosphateSteps, &OrthophosphateStepDone},
};
