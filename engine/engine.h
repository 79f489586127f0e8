// The chemistry engine's public face: RunChemistryEngine, the two conversion helpers every stage
// uses, and (through the headers below) every record the engine reads and writes.
//
// Records: WorkingAnalysis and the stored waters (engine/analysis.h); UnitSettings with
// CarbonateState, the balancing flags, AlkalinityForm and ConcentrationBasis, the
// UnitFactorTable and the converters (engine/units.h); EngineResults (the live ResultVector),
// ConstantsBlock, BlendCarbonateState and the side values (engine/results.h); the
// ThermoDatabase (engine/thermo_database.h); the driver and input records the engine reads
// (BlendMixingRun, SavedCarbonicAcid, AlkPhCurve, BaseWaterCopy and the two prediction methods,
// engine/engine_inputs.h). The per-call EngineWorkspace is in
// engine/workspace.h; run_protocol.cpp creates it and hands it to the stages in this order:
//
//   1-2  LoadEngineInputs                    engine/input_conversion.cpp
//   3    ConvertInputUnits                   engine/input_conversion.cpp
//   4    SetRunTemperature                   engine/temperature_constants.cpp
//   5    SetCarbonateInput                   engine/carbonate_input.cpp
//        CarryAmmoniaAsAmmonium              engine/input_conversion.cpp
//   6    ComputeMolalities                   engine/input_conversion.cpp
//   7    ComputeTemperatureConstants         engine/temperature_constants.cpp
//   8    ComputeFirstActivities              engine/input_conversion.cpp
//   9    PrepareSpeciation                   engine/carbonate_input.cpp
//   10   RunSpeciationLoop                   engine/speciation.cpp, speciation_metals.cpp,
//                                            speciation_extras.cpp (blend pH, redox, oxalate)
//   11   FormAlkalinityAndBalance            engine/alkalinity_balance.cpp
//   12   EndPreparationPass                  engine/alkalinity_balance.cpp (preparation only)
//   13   RunFullPass                         engine/full_pass.cpp: saturation.cpp, indices.cpp,
//                                            solubility.cpp, conductivity.cpp (full pass only)
#pragma once

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "engine/thermo_database.h"
#include "engine/units.h"

#include <cstddef>
#include <cstdint>

// Computes the water in WorkingAnalysis: a preparation pass when CarbonateState is 0, else a
// full pass; reads and writes the global records above. Returns how its speciation loop ended
// (RunSpeciationLoop): a run whose loop found no water (NoRoot) has stored what a pass of no water
// stores, its values not computed; at the loop's limit the run went on with the values of its last
// iteration, a water where the loop settles when run on (Settled), none where it does not
// (StepLimit).
SearchResult RunChemistryEngine();

// Double to float for every stored result: 0 stays 0; magnitudes are held between 1e-37 and
// 1e37 (NotComputedResult, which every reader takes as not computed) with the sign of x; NaN gives
// +NotComputedResult.
float ClampToFloat(double x);

// Replaces each value that is not finite by ClampToFloat's (+-1e37); finite values stay.
void KeepFinite(float* values, std::size_t count);

// The nearest whole number in -10..10 by magnitude thresholds (halves round away from zero);
// the engine reads the run flags of the working analysis through it. NaN gives 0.
std::int16_t RoundSmallInt(double x);
