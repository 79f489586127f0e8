// The pH prediction curves of a cycled or changed water: the curve value for an alkalinity
// (CycledWaterPh), the prediction for the water in the working analysis, and the inverse, the
// alkalinity at which a curve reaches a pH. The curve is chosen by PhPredictionCode().
#pragma once

#include <cstdint>

// The curve value of the current prediction code at the given total alkalinity (as CaCO3, in
// the analysis's units). Returns -1 and leaves *phOut when the alkalinity is 0 or less; else 0,
// with *phOut set (code 4: from the carbonate ratio of the working analysis; code 6: the
// working-water prediction; other codes without a curve leave *phOut as it was).
std::int16_t CycledWaterPh(float* phOut, float alkalinity);

// The pH of the water in the working analysis from its total alkalinity (slot 1) or total
// carbonate (slot 33), by the code and the CarbonConservationMode; a curve whose quantity is not
// positive gives pK1 of the last preparation pass, or the base water's pH before any pass.
// Returns false for a code without a prediction (*phOut untouched).
bool PredictWorkingWaterPh(float* phOut);
// The same prediction by the code's alkalinity curve in every CarbonConservationMode, as the
// alkalinity modes make it: the pH the curve whose inverse gives a feed (AlkalinityAtPh) puts the
// water at. Code 4 and the codes without a prediction are as above.
bool PredictWorkingWaterPhByAlkalinity(float* phOut);

// The alkalinity [mg/L as CaCO3] at which the code's alkalinity curve gives the pH. The user
// curve and the source relation are solved with all four terms. Returns false (no value) for a
// code without a curve, a logarithmic coefficient of 0, or a curve that never reaches the pH.
bool AlkalinityAtPh(float ph, float* alkalinityOut);

// The "Translate Source pH" relation of a water: pH = s0 + 1.43 log10 A of its total alkalinity A,
// s0 from its own pH and A (the pH itself when A is not positive). False when A is not positive:
// the water has no carbonate equilibrium to translate.
bool TranslatedPhRelation(float (&relation)[4], float ph, float totalAlkalinity);
