// Stages 5 and 9 of an engine run: the carbonate species from the alkalinity as entered or from
// the stored carbonate state, the conserved carbonate quantity, the CO2 Henry line, the pH of a
// water entered without one, and the hand-over values of the speciation loop.
#pragma once

#include "engine/workspace.h"

// Stage 5: totals of bicarbonate (species 6), carbonate (17) and, when the carbonate is given as
// species, carbonic acid (85).
void SetCarbonateInput(EngineWorkspace& ws);

// Stage 9: ConservedCarbonate, the carbonate targets, Co2HenryPk, a derived pH when working slot
// 0 is 0 or less, and the starting values of the speciation loop.
void PrepareSpeciation(EngineWorkspace& ws);

// The first and second conditional constants of carbonic acid and the conditional Kw from the
// activity coefficients and water activity as they stand.
void SetConditionalConstants(EngineWorkspace& ws);

// pK of the CO2 Henry constant at tempC, by the four straight lines of the engine.
double Co2HenryPkAt(double tempC);

// pH = c1 x + c0 + c2 / x + c3 log10 y of the total alkalinity x (y = 50.05 x on the epm basis);
// 7.0 when x is not positive.
double PhFromAlkalinityCurve(const float coefficients[4], double x);

// 1.43 log10 y + 4.5 of the total alkalinity x (y = 50.05 x on the epm basis); 7.0 when x is not
// positive.
double PhFromDefaultCurve(double x);

// pH of a water whose acidity is nil: -log10(gammaH x 0.5 (-Al + sqrt(Al^2 + 4 Kw / gammaH))),
// alkalinity Al [mol/kg]; 7.0 when the argument of the logarithm is not positive.
double PhFromAlkalinityAndKw(double alkalinity, double kw, double gammaH);
