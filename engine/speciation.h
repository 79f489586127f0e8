// Stage 10 of an engine run: the speciation loop, which distributes every analysed component
// over its free ion and its complexes by damped successive substitution (at most 40 iterations,
// relative tolerance 0.001, damping 0.5). Also the species numbers the loop addresses and a
// record of how the last loop ended.
#pragma once

#include "engine/workspace.h"

// Species numbers of the ThermoDatabase that the loop forms or reads.
namespace Sp {
constexpr int Ca = 0, Mg = 1, Na = 2, K = 3, Cl = 4, SO4 = 5, HCO3 = 6, Fe = 7, Fe3 = 8;
constexpr int FeOH2 = 9, FeOH = 10, FeOH3m = 11, FeHPO4p = 12, H2S = 13, FeSO4p = 14;
constexpr int FeCl2p = 15, SulfideContainer = 16, CO3 = 17, MgOH = 18, MgF = 19, MgCO3 = 20;
constexpr int MgHCO3 = 21, MgSO4 = 22, H4SiO4 = 23, H3SiO4 = 24, H2SiO4 = 25, OH = 26;
constexpr int FeCl2 = 27, CaOH = 28, CaHCO3 = 29, CaCO3 = 30, CaSO4 = 31, FeCl3 = 32;
constexpr int FeSO4 = 33, Silica = 34, H3BO3 = 35, H2BO3 = 36, NH3 = 37, NH4 = 38;
constexpr int MgPO4 = 39, MgH2PO4 = 40, NaCO3 = 41, NaHCO3 = 42, NaSO4 = 43, PO4 = 44;
constexpr int KSO4 = 45, HPO4 = 46, H2PO4 = 47, Na2CO3 = 48, NaHPO4 = 49, Al = 50, AlOH = 51;
constexpr int AlOH2 = 52, AlOH4 = 53, AlF = 54, AlF2 = 55, AlF3 = 56, AlF4 = 57, AlSO4 = 58;
constexpr int AlSO42 = 59, KHPO4 = 60, F = 61, HSO4 = 62, H = 63, FeH2PO4p = 64, HS = 66;
constexpr int S2 = 67, Na2SO4 = 68, MgHPO4 = 72, CaHPO4 = 73, CaPO4 = 74, CaH2PO4 = 75;
constexpr int FeOH2p = 76, FeOH3 = 77, FeOH4 = 78, FeOH2n = 79, NO3 = 84, H2CO3 = 85;
constexpr int Boron = 86, NH4SO4 = 91, HCl = 92, NaCl = 93, KCl = 94, H2SO4 = 95;
constexpr int FeH2PO4pp = 98, FeHPO4 = 99, Zn = 145, ZnCl = 146, ZnCl2 = 147, ZnCl3 = 148;
constexpr int ZnCl4 = 149, ZnF = 150, ZnOH = 151, ZnOH2 = 152, ZnOH3 = 153, ZnOH4 = 154;
constexpr int ZnOHCl = 155, ZnHS2 = 156, ZnHS3 = 157, ZnSO4 = 158, ZnSO42 = 159;
constexpr int ZnHCO3 = 272, ZnCO3 = 273, ZnCO32 = 274;
// Activity coefficients of the pyrophosphate family: P2O7 4-, HP2O7 .. H4P2O7, the calcium
// complexes CaP2O7, CaH2P2O7, CaOHP2O7 and the magnesium complexes MgP2O7, MgHP2O7, MgOHP2O7.
constexpr int P2O7 = 379, HP2O7 = 380, CaP2O7 = 384, CaH2P2O7 = 385, CaOHP2O7 = 386;
constexpr int MgP2O7 = 388, MgHP2O7 = 389, MgOHP2O7 = 390;
} // namespace Sp

constexpr int MaxSpeciationIterations = 40;
constexpr double SpeciationTolerance = 0.001; // relative
constexpr double SpeciationDamping = 0.5;

// How the last speciation loop ended; written by every loop, read by tests only.
struct SpeciationLoopReport {
    int iterations;
    // The largest |computed - analytical| / analytical of the balances tested in the last
    // iteration; 1 for a computed sum whose analytical total is 0; 0 when all balances close
    // exactly.
    double finalRelativeChange;
};
extern SpeciationLoopReport LastSpeciationLoop;

// Stage 10: the loop, with its blend pH, redox and oxalate steps.
void RunSpeciationLoop(EngineWorkspace& ws);

// Step 14 of an iteration: the metal blocks in the order magnesium, calcium, sodium, potassium,
// aluminium, iron, zinc (engine/speciation_metals.cpp).
void RunMetalBlocks(EngineWorkspace& ws);
