// What an engine run leaves for its callers: the live ResultVector with its slot numbers, the
// ConstantsBlock, the blend carbonate state and the side values beside them.
#pragma once

#include <cstdint>

// --- ResultVector: the result of one water, 80 floats ----------------------------------------

struct ResultVector {
    float slot[80];
    float& operator[](int i) { return slot[i]; }
    const float& operator[](int i) const { return slot[i]; }
};
static_assert(sizeof(ResultVector) == 320);

namespace ResultSlot {
constexpr int CalciteSat = 0;
constexpr int AragoniteSat = 1;
constexpr int SilicaSat = 2;
constexpr int TricalciumPhosphateSat = 3;
constexpr int AnhydriteSat = 4;
constexpr int GypsumSat = 5;
constexpr int TotalCalcium = 6;
constexpr int FreeCalcium = 7;
constexpr int CarbonateAll = 8; // CO3 with all its complexes, mg/L as CO3
constexpr int FreeCarbonate = 9;
constexpr int Langelier = 10;
constexpr int Ryznar = 11;
constexpr int BruciteSat = 12;
constexpr int BicarbonateAlkalinity = 13;
constexpr int CarbonateAlkalinity = 14;
constexpr int HydroxideAlkalinity = 15;
constexpr int TotalOrthophosphate = 16;
constexpr int FreePhosphate = 17;
constexpr int LarsonSkold = 18;
constexpr int SilicaExcess = 19;
constexpr int FluoriteSat = 20;
constexpr int CalciteExcess = 21;
constexpr int AragoniteExcess = 22;
constexpr int AnhydriteExcess = 23;
constexpr int GypsumExcess = 24;
constexpr int TricalciumPhosphateExcess = 25;
constexpr int FluoriteExcess = 26;
constexpr int BicarbonateAll = 27; // HCO3 with all its complexes, mg/L as HCO3
constexpr int MAlkalinity = 28;
constexpr int Carbonate = 29; // same value as slot 8
constexpr int PAlkalinity = 30;
constexpr int Puckorius = 31;       // full pass
constexpr int BalancingAmount = 31; // preparation pass
constexpr int Conductivity = 32;
constexpr int CationAnionRatio = 33;
constexpr int BufferCapacity = 34;
constexpr int TotalDissolvedSolids = 35;
constexpr int FerricHydroxideSat = 36;
constexpr int SideriteSat = 37;
constexpr int StrengiteSat = 38;
constexpr int HydroxyapatiteSat = 39;
constexpr int MagnesiumSilicateSat = 40;
constexpr int FerricHydroxideExcess = 41;
constexpr int SideriteExcess = 42;
constexpr int StrengiteExcess = 43;
constexpr int HydroxyapatiteExcess = 44;
constexpr int MagnesiumSilicateExcess = 45;
constexpr int BruciteExcess = 46;
constexpr int Ccpp = 47;
constexpr int Dic = 48; // mg/L as C
constexpr int LeadSolubility = 49;
constexpr int CopperSolubility = 50;
constexpr int ZincSolubility = 51;
constexpr int PyrophosphateSolubility = 52;
constexpr int OrthophosphateSolubility = 53;
constexpr int ZincPhosphateSat = 54;
constexpr int ZincPhosphateExcess = 55;
constexpr int ZincCarbonateSat = 56;
constexpr int ZincCarbonateExcess = 57;
constexpr int CalciumPyrophosphateSat = 58;
constexpr int CalciumPyrophosphateExcess = 59;
constexpr int ZincHydroxideSat = 60;
constexpr int ZincHydroxideExcess = 61;
constexpr int CalciumOxalateSat = 62;
constexpr int CalciumOxalateExcess = 63;
constexpr int ZincPyrophosphateSat = 64;
constexpr int ZincPyrophosphateExcess = 65;
// Written by stage 8 from the analytical totals; a preparation pass keeps 32 and 34 and
// replaces 33 with the ratio after speciation.
constexpr int EarlyTotalsRatio = 32;
constexpr int EarlyCationSum = 33;
constexpr int EarlyAnionSum = 34;
constexpr int Acidity = 69;      // mg/L as CaCO3
constexpr int CarbonicAcid = 70; // mg/L as H2CO3
constexpr int Count = 80;
} // namespace ResultSlot

// A result whose search found no root is not a number the program shows: the engine stores it
// as ClampToFloat stores a value that is not a number, and every page, printout, copy, graph and
// model reads that value as not computed ("    N/A" in a table cell, no bar or cell in a graph).
constexpr float NotComputedResult = 1e37f;
inline bool ResultComputed(float value) {
    return value < NotComputedResult && value > -NotComputedResult;
}
// The results of a water that cannot be: no slot holds a value.
inline ResultVector NotComputedResults() {
    ResultVector r;
    for (float& v : r.slot)
        v = NotComputedResult;
    return r;
}
// The C.C.P.P. of a water: computed only where its calcite search found the pH of equilibrium.
inline bool CcppComputed(const ResultVector& r) {
    return ResultComputed(r[ResultSlot::Ccpp]);
}

// --- Whether a stored result slot holds a value ----------------------------------------------
//
// Where the engine has no value for an index it stores a mark in the slot, and the stored marks
// stay what they are (workspace files hold them). No page, printout, copy, grid data file, graph,
// limit check or model takes a mark, or an index of a water without carbonate alkalinity, as a
// value; each asks SlotHoldsValue and shows the slot its own way ("    N/A", an empty field, no
// bar). What is not a value:
// - the C.C.P.P. whose calcite search found no root: NotComputedResult;
// - Langelier and Ryznar of a saturation pH not computed: the pair of their marks (their sum is
//   the saturation pH, 0 for the pair);
// - Puckorius at its mark: no saturation pH, calcium or carbonate to build it on;
// - the five simple indices (Langelier, Ryznar, Puckorius, Larson-Skold, C.C.P.P.) of a water whose
//   bicarbonate (slot 27, mg/L as HCO3) and carbonate (slot 29, mg/L as CO3) are both at most
//   1e-6: an index needs carbonate alkalinity. A Larson-Skold there divides by almost nothing
//   (1e11 at pH 11.5) or is its mark.
// Every other slot holds what is stored.

// The marks the engine stores for an index it has no value for: the one list the engine writes
// them from and every reader compares with.
namespace IndexMark {
// Langelier and Ryznar of a saturation pH not computed (pHs 0).
constexpr float Langelier = -14.0f;
constexpr float Ryznar = 14.0f;
// Puckorius without a saturation pH, calcium or carbonate.
constexpr float Puckorius = 14.0f;
// Larson-Skold of a water without bicarbonate and carbonate (the indicator summary reads its
// negative as one too).
constexpr float LarsonSkold = 99.0f;
} // namespace IndexMark

constexpr float IndexCarbonateFloor = 1e-6f; // mg/L, of slots 27 and 29

inline bool HoldsCarbonateAlkalinity(const float* results) {
    return results[ResultSlot::BicarbonateAll] > IndexCarbonateFloor ||
           results[ResultSlot::Carbonate] > IndexCarbonateFloor;
}
inline bool SaturationPhComputed(const float* results) {
    return !(results[ResultSlot::Langelier] == IndexMark::Langelier &&
             results[ResultSlot::Ryznar] == IndexMark::Ryznar);
}

// `results` is a ResultVector's 80 floats (or a block that starts with them).
inline bool SlotHoldsValue(const float* results, int slot) {
    switch (slot) {
    case ResultSlot::Langelier:
    case ResultSlot::Ryznar:
        return HoldsCarbonateAlkalinity(results) && SaturationPhComputed(results) &&
               ResultComputed(results[slot]);
    case ResultSlot::Puckorius:
        return HoldsCarbonateAlkalinity(results) && SaturationPhComputed(results) &&
               results[slot] != IndexMark::Puckorius && ResultComputed(results[slot]);
    case ResultSlot::LarsonSkold:
    case ResultSlot::Ccpp:
        return HoldsCarbonateAlkalinity(results) && ResultComputed(results[slot]);
    default:
        return true;
    }
}
inline bool SlotHoldsValue(const ResultVector& r, int slot) {
    return SlotHoldsValue(r.slot, slot);
}
// The slot's value, or NotComputedResult where it holds none: for readers that carry values
// without their ResultVector (graph points and grid cells) and ask ResultComputed of them.
inline float SlotValueOrNotComputed(const ResultVector& r, int slot) {
    return SlotHoldsValue(r, slot) ? r[slot] : NotComputedResult;
}

// The engine's live ResultVector: every run writes here, callers copy what they keep.
// Written by: engine state scenarios graphs input pages workspace
extern ResultVector EngineResults;

// --- ConstantsBlock: 13 floats of the last run -----------------------------------------------

namespace ConstSlot {
constexpr int Kw = 0;            // both passes
constexpr int WaterActivity = 1; // both passes
// 2 and 3 are not written by the engine (the recalculation driver uses 2).
constexpr int K1Cond = 4; // slots 4..12: preparation pass only
constexpr int K2Cond = 5;
constexpr int KwPrep = 6;
constexpr int GammaH = 7;
constexpr int GammaOH = 8;
constexpr int WaterActivityPrep = 9;
constexpr int AcidityFigure = 10;
constexpr int Alkalinity = 11;
constexpr int TotalCarbonate = 12;
constexpr int Count = 13;
} // namespace ConstSlot

// Written by: engine workspace
extern float ConstantsBlock[ConstSlot::Count];

// --- Blend carbonate state, written by every preparation pass --------------------------------

struct BlendCarbonateRecord {
    float logK1;
    float logK2;
    float alkalinity; // mg/L as CaCO3
    float acidity;    // mg/L as CaCO3
    float hydrogen;   // H+ molality
    float hydroxide;  // OH- molality
    float carbonate;  // mg/L
    float bicarbonate;
    float carbonicAcid;
};
static_assert(sizeof(BlendCarbonateRecord) == 36);
// Written by: engine
extern BlendCarbonateRecord BlendCarbonateState;
extern float BlendBalanceResidual;

// --- Side values for the drivers --------------------------------------------------------------

// Written by: engine scenarios input
extern float CarbonicAcidMgL; // H2CO3 mg/L of the run (also ResultVector slot 70)
// Written by: engine
extern float TotalAcidity;          // the acidity of slot 69
extern float HydrogenIonMgL;        // H+ mg/L
extern float HydroxideMgL;          // OH- mg/L
extern float PreparationAlkalinity; // molal equivalents (ConstantsBlock 11)
extern float PreparationAcidity;    // molal equivalents (ConstantsBlock 10 before replacement)
extern float PreparationCo2Figure;

// The entries of the MineralSideRecord arrays that the engine writes.
namespace MineralSideEntry {
constexpr int CalciumPyrophosphate = 0; // Ca2P2O7, of the calcium pyrophosphate arrays
constexpr int ZincHydroxide = 0;        // of the zinc arrays
constexpr int ZincCarbonate = 1;
constexpr int ZincPhosphate = 3;
constexpr int ZincPyrophosphate = 4;
constexpr int ZincSolubility = 5; // zincSat only: the zinc solubility, mg/L
} // namespace MineralSideEntry

// Zinc, calcium pyrophosphate and calcium oxalate minerals of the full pass.
struct MineralSideRecord {
    double calciumPyrophosphateExcess[6]; // amount to precipitate, mg/L
    double calciumPyrophosphateSat[6];    // saturation level
    double zincExcess[6];
    double zincSat[6];
    float calciumOxalateExcess;
    float calciumOxalateSat;
};
// Written by: engine
extern MineralSideRecord MineralSideBlock;

// Oxalic acid species: H2C2O4, HC2O4-, C2O4-- (molality, activity coefficient, activity, two
// spare entries each); cleared at the start of every run.
struct OxalateEntry {
    float molality;
    float gamma;
    float activity;
    float spare[2];
};
// Written by: engine
extern OxalateEntry OxalateSpecies[3];
// The oxalate total of the run: mmol/L after conversion, molal after the molality stage.
// Written by: engine
extern double OxalateTotal;
