// The carbonate-system routines that the engine, the dosing and the blend and mix drivers share:
// the pH balance solver and its adapter, the pH from a carbonate ratio, the carbon shift between
// two pHs and the speciation of a total carbonate at a pH. They read K1, K2, Kw and the H+ and
// OH- activity coefficients from the ConstantsBlock of the last preparation pass and work in
// place on the working analysis.
#pragma once

#include "engine/molar_masses.h"

#include <vector>

// The pH at which acidity a and alkalinity b [eq/L] balance the carbonate system, by a stepping
// search (at most PhBalanceMaxIterations steps), and where that does not converge, the root of a
// sign change of the balance from pH 0 to 14 nearest its start. Where the balance has no root
// there, no pH is found: the pH is 7, as a derivation without inputs gives. With mode > 0, a and b
// are formed from the working analysis instead. Writes *phOut; returns 0.
constexpr int PhBalanceMaxIterations = 2000;
int SolvePhBalance(int mode, float a, float b, float* phOut);

// How the last SolvePhBalance ended; written by every call, read by tests only.
enum class PhBalanceEnd {
    Neutral,        // no acidity and no alkalinity: the pH of the H+ figure, or 7
    NoConstants,    // no preparation pass has left K1 and K2: 7
    Converged,      // the residual and the step within their tolerances
    StepExhausted,  // the step fell below its smallest size (a root of the balance taken)
    IterationLimit, // PhBalanceMaxIterations steps (a root of the balance taken)
    NoRoot,         // not converged, and the balance changes sign nowhere from pH 0 to 14: 7
};
struct PhBalanceReport {
    PhBalanceEnd end;
    int iterations;        // steps of the search; 0 when it did not run
    float lastResidual;    // the balance residual at the last trial pH [eq/L]
    bool nearestRootTaken; // not converged: the root of a sign change replaced the last trial pH
};
// Written by: engine
extern PhBalanceReport LastPhBalanceSolve;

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
// ConstantsBlock); neither is the incoming *ph. Returns 0.
int CallSolvePhBalance(double acidity, double alkalinity, double unused1, double unused2,
                       double unused3, double unused4, double unused5, double unused6, double* ph);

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

// The alkalinity *xOut at which CycledWaterPh reaches the target pH, searched from x0 with the
// curve's pH ph at x0 (engine/cycled_ph_search.cpp). Returns 0 when found, -1 when the curve
// never reaches the target or 1000 evaluations did not; *xOut is then 0, no alkalinity found.
int SearchCycledPhTarget(float ph, float target, float x0, float* xOut);

// How the last SearchCycledPhTarget ended; written by every call, read by tests only.
enum class CycledPhSearchEnd {
    AtStart,         // the start pH is the target's
    Found,           // a pH within 0.001 of the target
    NeverReached,    // even the smallest alkalinity lies above the target
    EvaluationLimit, // 1000 curve evaluations without reaching it
};
struct CycledPhSearchReport {
    CycledPhSearchEnd end;
    int evaluations;
    float lastPh; // the curve's pH at the last alkalinity tried
};
// Written by: engine
extern CycledPhSearchReport LastCycledPhSearch;

// Compares a pH with 7; no effect. Returns 0.
int TestAgainstSeven(float unused1, float unused2, float unused3, float ph);
