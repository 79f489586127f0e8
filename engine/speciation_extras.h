// The three side steps of every speciation iteration (engine/speciation_extras.cpp): the pH
// re-derivation of a blend grid cell, the redox potential of the iron block and the speciation
// of oxalic acid.
#pragma once

#include "engine/workspace.h"

// Step 10, only while BlendMixingRun is set: may replace the pH, H, the free HCO3- and the H2CO3
// estimate.
void BlendPhStep(EngineWorkspace& ws);

// Step 7: E = 10^-pe from the sulfate/sulfide couple, or from oxygen at saturation.
void RedoxStep(EngineWorkspace& ws);

// Dissolved oxygen at saturation [mg/L] at tempK (tempC) and ionic strength I; at least 0.001.
double SaturatedOxygenMgL(double tempK, double tempC, double ionicStrength);

// Step 5 part: the activity coefficients of H2C2O4, HC2O4- and C2O4 2- from those of H+, HCO3-
// and CO3 2-.
void SetOxalateGammas(const EngineWorkspace& ws);

// Step 12: H2C2O4, HC2O4- and C2O4 2- from the oxalate total with the fixed constants 0.056 and
// 5.42e-5.
void SpeciateOxalate(const EngineWorkspace& ws);
