// The carbonate-system routines that the engine, the dosing and the blend and mix drivers share:
// the pH balance solver and its adapter, the pH from a carbonate ratio, the carbon shift between
// two pHs and the speciation of a total carbonate at a pH. They read K1, K2, Kw and the H+ and
// OH- activity coefficients from the ConstantsBlock of the last preparation pass and work in
// place on the working analysis.
#pragma once

#include "engine/molar_masses.h"
#include "engine/root_search.h"

#include <vector>

// The pH at which acidity a and alkalinity b [eq/L] balance the carbonate system, x, by a
// stepping search (at most PhBalanceMaxIterations steps); fx the balance residual [eq/L] at x
// (without a root, at the trial before x).
// - Converged: the residual and the step within their tolerances; also a water without acidity
//   and alkalinity, whose pH is that of its H+ figure, or 7 without one (no search).
// - Settled: the steps ran out, or shrank to nothing, short of the tolerance (the search can
//   settle in a shallow minimum of |R| away from the root, a water with mineral acidity): x is
//   the root of a sign change of the balance from pH 0 to 14 nearest the search's start.
// - NoRoot: not converged, and the balance changes sign nowhere from pH 0 to 14; x the last
//   trial pH, no pH of the water.
// - NotSearched: no preparation pass has left K1 and K2 (x NaN).
// With mode > 0, a and b are formed from the working analysis instead.
constexpr int PhBalanceMaxIterations = 2000;
SearchResult SolvePhBalance(int mode, float a, float b);

// The pH a derivation takes where the balance gives none (SearchGaveValue false): neutral, the pH
// the balance gives a water with neither acidity nor alkalinity.
constexpr double NeutralPh = 7.0;

// One step of the search: the trial pH it moved to (after the clamp into 0..14) and the step that
// follows. When PhBalanceTrials is set, SolvePhBalance appends every step to it; tests only, the
// program leaves it null.
struct PhBalanceTrial {
    float ph;
    float step;
};
// Written by: (only the tests set it)
extern std::vector<PhBalanceTrial>* PhBalanceTrials;

// SolvePhBalance in mode 0 on doubles. The six constants are not used (the solver reads the
// ConstantsBlock).
SearchResult CallSolvePhBalance(double acidity, double alkalinity, double unused1, double unused2,
                                double unused3, double unused4, double unused5, double unused6);

// The pH from the carbonate species [mg/L]: by K2 when carbonate / 2 exceeds bicarbonate (in
// moles), else by K1; 0 without bicarbonate.
void PhFromCarbonateRatio(float carbonicAcid, float bicarbonate, float carbonate, float* phOut);

// The carbon dioxide [mg/L] that moves a water of the given alkalinity [mg/L as CaCO3] from pH2
// to pH1; slot 31 of the working analysis grows by the carbon shift. Returns 0.
int CalcCo2ForPhShift(float* co2Out, float ph1, float alkalinity, float ph2);

// The acid or base [mg/L as CaCO3] between pH2 and pH1; *alkalinity is lowered by it and slot 31
// by the carbon shift. Returns 0.
int CalcAcidBaseEquivalents(float* out, float ph1, float* alkalinity, float ph2);

// Spreads the total carbonate of the three species [mg/L] over them at the given pH; writes the
// outputs and working slots 0, 43, 29 and 30. The mode has no effect. Returns 0.
int CalcCarbonateSpecies(int mode, float ph, float carbonate, float bicarbonate, float carbonicAcid,
                         float* carbonateOut, float* bicarbonateOut, float* carbonicAcidOut);

// --- Alkalinity from carbonate species (engine/alkalinity_species.cpp) ----------------------

// The pH of a water whose pH is not given: from its mineral acidity (slot 1 < 0), from its
// alkalinity by the scenario's prediction code, or from its carbonic acid alone. Writes *phOut
// (leaves it for a code without a curve).
void EstimateMissingPh(float* phOut);

// Sets the carbonate species [mg/L] into slots 29/13 and 30/14 and rewrites the total carbonate
// (33), the carbon sum (31), the total alkalinity (1) and M and P (13, 14) in the AlkalinityForm.
// Returns 0.
int ExpressAlkalinity(float carbonate, float bicarbonate);

// As ExpressAlkalinity with the carbonic acid (slot 43), then re-speciates the total carbonate
// at the pH of slot 0 (or an estimated one). Returns 0.
int SetCarbonateFromSpecies(float carbonate, float bicarbonate, float carbonicAcid);

// The alkalinity change [mg/L as CaCO3] of re-speciating the species at the given pH: the
// bicarbonate given less the bicarbonate after, as CaCO3. Slot 0 is restored. Returns 0.
int CalcAlkalinityChange(int unused, float ph, float carbonate, float bicarbonate,
                         float carbonicAcid, float unused1, float unused2, float unused3,
                         float* out);

// The alkalinity curve of pH prediction code 0, 1, 2, 3 or 6 at total alkalinity x (> 0; the
// logarithm takes 50.05 x on the epm basis); false for a code without one.
bool AlkalinityCurvePh(int code, double x, float* phOut);

// The alkalinity x at which CycledWaterPh reaches the target pH, searched from x0 with the
// curve's pH ph at x0 by steps that halve and turn where the pH crosses the target
// (engine/cycled_ph_search.cpp); fx the curve's pH at x less the target. Converged within 0.001
// pH (at once, x = x0, when ph is); NoRoot when even the smallest alkalinity gives a pH above the
// target (x 0); StepLimit after 1000 curve evaluations, x the last alkalinity tried.
SearchResult SearchCycledPhTarget(float ph, float target, float x0);

// Compares a pH with 7; no effect. Returns 0.
int TestAgainstSeven(float unused1, float unused2, float unused3, float ph);
