// The first stages of an engine run: the analysis loaded into the EngineWorkspace, converted from
// the user's units into species totals (mg/L) and molalities, and the first activity
// coefficients with the early outputs. Also IsEquivalentUnit, EngineUnitFactor and SplitCyanide.
#pragma once

#include "engine/workspace.h"

// The engine's own unit factors: EngineUnitFactor[c - 1][f] turns choice c (1..6) of field f
// (0..18) into mg/L of the ion. Choice 0 is never multiplied.
constexpr int EngineUnitFieldCount = 19;
extern const double EngineUnitFactor[6][EngineUnitFieldCount];

// 1 when UnitSettings holds the epm choice of field (0..17), else 0.
int IsEquivalentUnit(unsigned field);

// The free cyanide ion CN- (mol) written to *out from TotalCyanide, the pH and temperature of
// the working analysis and the OH- activity coefficient; nothing when TotalCyanide <= 0.
void SplitCyanide(double* out, double gammaOH);

// The factor k that turns the value v of analysis slot `slot`, in the current unit settings and
// on the epm basis or not, into k v in the first unit of its field on the mg/L basis: the value in
// which the stages below read the same amount. 1 for a slot they read in no unit (pH, temperature,
// the M and P alkalinity, whose AlkalinityForm says how they are read, and the derived slots).
double FirstUnitFactor(int slot, bool epmBasis);

// Stage 1-2: analysis slots into InputValue, stored carbonate state read. The species records
// must arrive zeroed (RunChemistryEngine zeroes the workspace).
void LoadEngineInputs(EngineWorkspace& ws);
// Stage 3: slots 2..20 into species totals; zinc, pyrophosphate and oxalate by their fields.
void ConvertInputUnits(EngineWorkspace& ws);
// Ammonia carried as NH4+ (mg/L of NH3 times 18.0386 / 17.0306; an epm value stays as converted).
void CarryAmmoniaAsAmmonium(EngineWorkspace& ws);
// Stage 6: MolalFactor, molalities, ionic strength and the equivalent sums of the totals.
void ComputeMolalities(EngineWorkspace& ws);
// Stage 8: first activity coefficients, H+ and OH- in the sums, ResultVector slots 31..34.
void ComputeFirstActivities(EngineWorkspace& ws);
