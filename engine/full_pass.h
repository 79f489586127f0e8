// The full pass of an engine run (stage 13): saturation levels and amounts to precipitate, the
// scaling and corrosion indices, the metal and phosphate solubilities, conductivity and the final
// stores of the ResultVector; with the solvers these stages use.
#pragma once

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

// --- Index solvers ----------------------------------------------------------------------------
// How a saturation pH search ended.
enum class SaturationPhEnd {
    Converged,      // its step, or its change, fell below the limit
    Undefined,      // no calcium, no carbonate alkalinity, or none left at the estimated pHs
    Settled,        // 24 iterations, the last estimate within 0.001 of the saturation pH: given
    IterationLimit, // 24 iterations, the last estimate not that close: no saturation pH either
};
struct SaturationPhResult {
    bool defined; // false: pHs 0, Langelier -14, Ryznar 14
    double ryznar;
    double langelier;
    double saturationPh;
    SaturationPhEnd end;
    int iterations;
};
// Saturation pH of calcite by the carbonate alkalinity (at most 24 iterations). A search that
// runs out of iterations gives its last estimate where that lies within 0.001 of a root of the
// equation it iterates, and otherwise no saturation pH: the indices built on it then read as not
// computed.
SaturationPhResult CalcSaturationPh(double calciumTotal, double alkalinity, double mOH, double mH,
                                    double gammaH, double gammaOH, double ph, double k2Cond,
                                    double kw, double logKsCond);
// The last full pass's saturation pH search; written by ComputeIndices, read by tests only.
// Written by: engine
extern SaturationPhResult LastSaturationPh;

// Calcium carbonate precipitation potential [mg/L as CaCO3] written to *ccpp; returns 0 when the
// pH search found the pH at which the water, after losing (or gaining) calcium carbonate with its
// 2 Ca - Alk and its acidity held, is at calcite equilibrium, and -1 when it did not, the
// potential then not a number. The root is bracketed from startPh between pH 1 and 14 and closed
// by regula falsi.
struct CcppConstants {
    double k1;     // conditional K1 of carbonic acid
    double k2;     // conditional K2
    double kw;     // Kw
    double gammaH; // activity coefficient of H+
};
int SolvePhFromCarbonateAlk(const CcppConstants& constants, double ksCond, double calciumTotal,
                            double alkalinity, double acidity, double startPh, double* ccpp);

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

// How the last C.C.P.P. search ended; written by every SolvePhFromCarbonateAlk, read by tests
// only.
enum class CcppSearchEnd {
    NoConstants, // no K1, K2 or gamma(H) to evaluate the balance with
    Converged,   // the balance within its relative tolerance of 2 Ca - Alk
    NoRoot,      // the balance does not reach 2 Ca - Alk between pH 1 and 14
    StepLimit,   // the search ran out of steps
};
struct CcppSearchReport {
    CcppSearchEnd end;
    int iterations;      // balance evaluations; 0 when the search did not run
    double lastPh;       // the root; without one, the pH tried nearest it
    double lastMismatch; // |balance - (2 Ca - Alk)| there [eq/kg]
};
// Written by: engine
extern CcppSearchReport LastCcppSearch;

// pH of the carbonate charge balance at temperature tempC by a sign-change search from startPh
// (b, c, d: K1, K2, Kw; e total carbonate; f excess strong base; g gamma(H+)). At 25 C, and when
// the search does not turn within its step limit (no root found), the start pH is given back.
double StepCarbonateBalancePh(double startPh, double b, double c, double d, double e, double f,
                              double g, double unused, double tempC);

// How the last StepCarbonateBalancePh ended; written by every call, read by tests only.
enum class BalancePhStepEnd {
    At25C,     // nothing to move: the start pH
    Converged, // the step fell below 1e-4 next to a sign change of the balance
    StepLimit, // more than 100 steps: no root found, the start pH given back
};
struct BalancePhStepReport {
    BalancePhStepEnd end;
    int steps;
};
// Written by: engine
extern BalancePhStepReport LastBalancePhStep;
