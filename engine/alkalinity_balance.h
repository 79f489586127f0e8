// Stages 11 and 12 of an engine run: the alkalinity forms, the charge and solids sums, the
// cation/anion ratio and, in a preparation pass, the ion balance and the end of the pass (the
// carbonate state written back, the ConstantsBlock, the blend carbonate state and the side
// values). Also RunEngineAndCopy.
#pragma once

#include "engine/workspace.h"

// Stage 11: alkalinity components, charge and solids sums, ResultVector slot 33, and in a
// preparation pass the balancing amount (slot 31) with AnionBalanced / CationBalanced.
void FormAlkalinityAndBalance(EngineWorkspace& ws);

// Stage 12: the end of a preparation pass; sets CarbonateState to 1.
void EndPreparationPass(EngineWorkspace& ws);

// Set by RunEngineAndCopy when it has copied its results; nothing else reads it.
// Written by: engine
extern int EngineCopyDone;

// Puts zinc and pyrophosphate (in the units of working slots 34 and 16) into the working
// analysis, runs the engine and copies elements 0..5 of the zinc saturation and excess and the
// calcium pyrophosphate saturation and excess arrays of the MineralSideBlock.
void RunEngineAndCopy(double zinc, double pyrophosphate, double unused, double* zincSat,
                      double* zincExcess, double* pyrophosphateSat, double* pyrophosphateExcess);
