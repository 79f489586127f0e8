// EngineWorkspace: the working set of one RunChemistryEngine call. Created (zeroed) by the call,
// handed by reference to every stage, discarded at the end. All numbers are doubles.
#pragma once

#include "engine/thermo_database.h"

// One species of the ThermoDatabase during a run.
struct SpeciesRecord {
    double total;    // mg/L of the species
    double molality; // mol/kg of water
    double gamma;    // activity coefficient
    double activity; // molality x gamma
};

// A value kept outside the SpeciesRecords (pyrophosphate family, total zinc): total, molality,
// activity coefficient, activity, spare.
struct SideRecord {
    double total;
    double molality;
    double gamma;
    double activity;
    double spare;
};

// Analysis slots 0..20 as doubles.
constexpr int InputValueCount = 21;

struct EngineWorkspace {
    // --- Loading and conversion (input conversion stage) ---
    SpeciesRecord species[SpeciesCount];
    double InputValue[InputValueCount];
    double WorkingPh;
    // "H" of the speciation formulas: 10^pH, the reciprocal of the H+ activity, not [H+].
    double TenToThePh;
    double ZincMgL;          // slot 34 in mg/L as Zn after conversion
    double PyrophosphateMgL; // slot 16 in mg/L as PO4 after conversion
    double PyrophosphateMolality;
    // Carbonate state stored by an earlier preparation pass (working slots 29..33).
    double StoredBicarbonateMgL;
    double StoredCarbonateMgL;
    double StoredAlkalinity;
    double StoredIonicStrength;
    double StoredTotalCarbonate;
    bool preparationPass; // CarbonateState below 1 when the call started

    // --- Temperature and solution terms ---
    double TempK;
    double TempC;
    double TempF;
    double MolalFactor; // mg/L to molality: molality = mg/L x MolalFactor / weight
    double MgLFactor;   // 1 / MolalFactor
    double VantHoffFactor;
    double Density;
    double SqrtDensity;
    double DielectricConstant;
    double DebyeA;
    double DebyeB;
    double KwT;
    double KwAt312; // reaction 152 at 312.16 K, for the extrapolation of reaction 25
    double KwAt313; // and at 313.16 K
    double IonicStrength;
    double SqrtIonicStrength;
    double MolalSum;
    double WaterActivity;
    double LogWaterActivity;
    double CationSum; // equivalents, mol/kg
    double AnionSum;

    // --- Equilibrium constants at the run temperature ---
    double ReactionLogK[ReactionCount];
    double ReactionK[ReactionCount];

    // --- Conditional constants and carbonate quantities (carbonate input, speciation) ---
    double K1Cond;
    double K2Cond;
    double KwCond;
    double BicarbonateTotal;
    double CarbonateTotal;
    double ConservedCarbonate;
    double Co2HenryPk;

    // Members of the later stages (speciation loop side records, its sums and counters, the
    // redox and blend-step values, the mineral, index and solubility work values) are added
    // here by those stages, each under a comment naming its stage.
};
