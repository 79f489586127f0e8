// The full pass of an engine run (stage 13): saturation levels and amounts to precipitate, the
// scaling and corrosion indices, the metal and phosphate solubilities, conductivity and the final
// stores of the ResultVector; with the solvers these stages use.
#pragma once

#include "engine/root_search.h"

struct EngineWorkspace;

// Values the full-pass stages hand to one another, in the EngineWorkspace (member fullPass):
// the stages' results in double precision, before their conversion to the ResultVector's floats.
// Everything else they read is what the speciation and alkalinity stages left in the workspace.
struct FullPassWork {
    // Carbonate alkalinity 2 CO3 + HCO3 of the carbonate input [eq/kg] (BeginFullPass)
    double carbonateAlkalinity;

    // --- Saturation levels and amounts to precipitate, by ResultVector slot ---
    double saturation[80]; // only the slots of the mineral table are used
    double excess[80];

    // --- Indices ---
    double saturationPh; // 0 when it cannot be computed
    double langelier;
    double ryznar;
    double puckorius;
    double larsonSkold;
    double bufferCapacity;
    double ccpp;
    double dic; // mg/L as C

    // --- Solubilities [mol/kg]; zinc already in mg/L ---
    double orthophosphateSolubility;
    double pyrophosphateSolubility;
    double leadSolubility;
    double copperSolubility;
    double zincSolubilityMgL;

    double conductivity;
};

// Stage 13 entry: the whole full pass on a workspace the speciation stages have filled.
void RunFullPass(EngineWorkspace& ws);

// The pieces of RunFullPass, in its order.
void BeginFullPass(EngineWorkspace& ws); // ConstantsBlock water activity, carbonate alkalinity
void ComputeSaturationLevels(EngineWorkspace& ws); // also the MineralSideBlock, slot 12
void ComputeIndices(EngineWorkspace& ws);          // also slot 31 and TotalAcidity
void ComputeSolubilities(EngineWorkspace& ws);     // also MineralSideBlock zinc saturation 5
void ComputeConductivity(EngineWorkspace& ws);
void StoreFullPassResults(EngineWorkspace& ws);

// Double to float for the results stored without ClampToFloat (Puckorius, calcium oxalate
// saturation, acidity): the plain conversion, so tiny values keep their digits; a value that would
// not be a finite float (not a number, beyond the float range) goes through ClampToFloat instead.
float PlainFloat(double x);

// --- Precipitation solvers ---------------------------------------------------------------------
// Each returns x * factor * weight [mg/L], x [mol/kg] solving prod (m_i - n_i x)^n_i = 10^logK:
// positive x precipitates, negative x is what the water could still dissolve. m_i are free
// molalities, logK the conditional solubility product in molality terms.
double PrecipitateOneToOne(double m1, double m2, double logK, double weight, double factor);
double PrecipitateTwoIon(double m1, double m2, double n1, double n2, double logK, double weight,
                         double factor);
double PrecipitateThreeIon(double m1, double m2, double m3, double n1, double n2, double n3,
                           double logK, double weight, double factor);

// The search behind PrecipitateTwoIon and PrecipitateThreeIon, for n = 2 or 3 ions: x [mol/kg]
// by halving steps (at most 100) until the ions left hold 10^logK within 1e-4 in its logarithm.
// Converged there, or where the answer needs no search (every ion absent, or two ions exactly at
// saturation); StepLimit when the steps ran out or shrank below 1e-30, x then the last one tried.
// fx is not formed (NaN).
SearchResult SearchPrecipitate(int n, const double* m, const double* nu, double logK);

// --- Index solvers ----------------------------------------------------------------------------
// Saturation pH of calcite by the carbonate alkalinity (at most 24 iterations of x = pHs(x) +
// G(x) / 2), x. Converged when its step or its change fell below the limit; Settled when the
// iterations ran out with the last estimate within 0.001 of a root of the equation it iterates.
// Where an estimate passed the pH without carbonate alkalinity, or the iterations ran out short
// of a root, the lower root of the saturation equation x = pHs(x) is bracketed over pH and
// closed: Converged there (fx the mismatch x - pHs); NoRoot where the equation has none (x the
// last estimate); StepLimit or NotANumber where the bracketing could not tell. NotSearched
// without calcium or carbonate alkalinity (Alk + OH - H not positive; x NaN). fx is otherwise
// not formed (NaN).
SearchResult CalcSaturationPh(double calciumTotal, double alkalinity, double mOH, double mH,
                              double gammaH, double gammaOH, double k2Cond, double kw,
                              double logKsCond);
// Langelier (pH - pHs) and Ryznar (2 pHs - pH) of a water at pH ph from its saturation pH
// search. A search that gave no saturation pH (SearchGaveValue) gives the marks of one not
// computed: pHs 0, Langelier -14, Ryznar 14, whatever estimate it tried last.
struct SaturationIndices {
    bool defined;
    double saturationPh;
    double langelier;
    double ryznar;
};
SaturationIndices SaturationIndicesOf(const SearchResult& saturationPh, double ph);

// The pH at which the water, after losing (or gaining) calcium carbonate with its 2 Ca - Alk and
// its acidity held, is at calcite equilibrium: bracketed from startPh between pH 1 and 14 by
// growing steps and closed by regula falsi; x the pH, fx the balance's mismatch with 2 Ca - Alk
// there [eq/kg]. Converged within 0.001 of 2 Ca - Alk; NoRoot where the balance does not reach it
// between pH 1 and 14; StepLimit when the steps ran out; NotSearched without K1, K2 or gamma(H)
// (or a start pH that is not a number). Without a root x is the pH tried nearest one.
struct CcppConstants {
    double k1;     // conditional K1 of carbonic acid
    double k2;     // conditional K2
    double kw;     // Kw
    double gammaH; // activity coefficient of H+
};
SearchResult SolvePhFromCarbonateAlk(const CcppConstants& constants, double ksCond,
                                     double calciumTotal, double alkalinity, double acidity,
                                     double startPh);
// Calcium carbonate precipitation potential [mg per kg of the water's water, as CaCO3] of a water
// of the given alkalinity and acidity [eq/kg] at calcite equilibrium at pH `equilibriumPh`: the
// alkalinity it loses to get there, (Alk - Alk_eq) x 50000. The full pass shows it per litre (the
// litre's water in kg, MgLFactor / 1000, times it). Its alkalinity and acidity add up to twice the
// water's carbon, and at equilibrium to twice what carbon is left: it never passes the calcium
// carbonate the water's carbon can give, nor its calcium.
double CcppAtEquilibriumPh(const CcppConstants& constants, double alkalinity, double acidity,
                           double equilibriumPh);

// What the full pass hands the C.C.P.P. search: the water as its speciation left it.
// - The conditional constants of the full pass (the water's temperature and ionic strength).
// - The alkalinity of the water's own species, 2 CO3 + HCO3 (with their complexes) + OH - H.
// - The free-ion conditional calcite product Ks', balanced against total calcium.
// Over waters from pH 6 to 10.5 and 10 to 80 C the potential so found lies nearest an
// independent closed-system calculation; it is not 0 exactly where the engine's calcite level is
// 1 (the database's calcite constant lies a little off that calculation's).
struct CcppInputs {
    CcppConstants constants;
    double ksCond;     // Ks' = 10^(log K - log gamma(Ca) - log gamma(CO3))
    double alkalinity; // eq/kg, of the water's species
    double acidity;    // eq/kg (TotalAcidity)
    double ph;         // the water's pH, where the search starts
};
CcppInputs CcppInputsOf(const EngineWorkspace& ws, double acidity);

// pH of the carbonate charge balance at temperature tempC by a sign-change search from startPh
// (b, c, d: K1, K2, Kw; e total carbonate; f excess strong base; g gamma(H+)); x the pH.
// Converged when the step fell below 1e-4 next to a sign change of the balance; NotSearched at
// 25 C and StepLimit after 100 steps without a turn, x then the start pH, which the procedure
// gives back. fx is not formed (NaN).
SearchResult StepCarbonateBalancePh(double startPh, double b, double c, double d, double e,
                                    double f, double g, double unused, double tempC);
