// EngineWorkspace: the working set of one RunChemistryEngine call. Created by the call, zeroed
// except the reaction log K and K arrays (stage 7 writes every entry before any stage reads
// them), handed by reference to every stage, discarded at the end. All numbers are doubles.
#pragma once

#include "engine/full_pass.h"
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
    double MolalFactor;  // mg/L to molality: molality = mg/L x MolalFactor / weight
    double MgLFactor;    // 1 / MolalFactor
    double DissolvedMgL; // the sum of the totals MolalFactor is formed from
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
    // The conversion's cations of the water's ions, before the hydrogen ions of its pH join
    // CationSum, equivalents, mol/kg.
    double IonCationSum;
    // The conversion's anions that no titration of the M alkalinity counts, equivalents, mol/kg:
    // chloride, sulfate, nitrate, fluoride, the first equivalent of orthophosphate (H2PO4-, from
    // which the M alkalinity counts the rest) and pyrophosphate. Carbonate, the hydroxide and the
    // other bases are in the M alkalinity.
    double OtherAnionSum;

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

    // --- Carbonate input and pH derivation (stages 5 and 9) ---
    // mg/L as HCO3: the bicarbonate that M - 2 P gives before it is held at 0. A water whose
    // alkalinity is mineral acidity (a mix with an acid water) has a negative one.
    double SignedBicarbonateMgL;
    double BicarbonateInMgL;     // HCO3in: the bicarbonate of working slot 29 as loaded
    double CarbonateInMgL;       // CO3in: the carbonate of working slot 30 as loaded
    double CarbonicAcidEstimate; // Hc: H2CO3 figure, mol/kg (0 when none is known)
    double AlkalinityTarget;     // mol/kg: working slot 31, or 2 CO3 + HCO3 of the input
    double TotalCarbonTarget;    // mol/kg: working slot 33, or CO3 + HCO3 of the input
    double HydrogenFactor;       // H = 10^pH, the factor the speciation multiplies by
    // mol/kg: the total-carbon target as the input sets it, without H2CO3: the carbon that
    // HCO3- and CO3-- (with their complexes) carry when the corrected-carbonate flag is 1.
    double CarbonateSpeciesCarbon;
    // mol/kg: 2 CO3 + HCO3 of the alkalinity as typed, negative for mineral acidity.
    double TypedCarbonateAlkalinity;

    // --- Speciation loop (stage 10) ---
    // Component totals [mol/kg], fixed before the first iteration.
    double CalciumTotal;
    double MagnesiumTotal;
    double SodiumTotal;
    double PotassiumTotal;
    double AluminiumTotal;
    double IronTotal; // ferrous and ferric together
    double ZincTotal;
    double SulfateTotal;
    double ChlorideTotal;
    double FluorideTotal;
    double OrthophosphateTotal;
    double PyrophosphateTotal;
    double SilicaTotal;
    double BoronTotal;
    double AmmoniaTotal;    // as NH4+
    double CarbonateDriver; // D: the amount the carbonate distribution spreads
    // Side records: free P2O7 (molality = the iterated free pyrophosphate), the total zinc
    // (molality = the zinc total, activity used by the solubilities), the protonated
    // pyrophosphates HP2O7, H2P2O7, H3P2O7, H4P2O7 (activities only), the calcium complexes
    // CaP2O7, CaH2P2O7, CaOHP2O7, Ca2P2O7 and the magnesium complexes MgP2O7, MgHP2O7, MgOHP2O7.
    SideRecord FreePyrophosphate;
    SideRecord TotalZinc;
    SideRecord ProtonatedPyrophosphate[4];
    SideRecord CalciumPyrophosphate[4];
    SideRecord MagnesiumPyrophosphate[3];
    int LoopIteration;
    double ElectronActivity; // E = 10^-pe of the redox step, read by the iron block
    // Component sums of the last iteration [mol/kg]; CarbonateTotal and BicarbonateTotal above
    // are Ccar and Cbic.
    double CarbonateAlkalinitySum;        // Calk, carbonate alkalinity by species
    double AnalyticalCarbonateAlkalinity; // Aanal, the conserved carbonate less other bases
    double SulfateSum;
    double FluorideSum;
    double OrthophosphateSum;
    double ChlorideSum;
    double PyrophosphateSum;
    double HydroxideTotal;    // Chyd: OH- + Al(OH)4-
    double TotalCarbon;       // Ctot: Ccar + Cbic + H2CO3
    double SpeciesAlkalinity; // Calk2: 2 Ccar + Cbic
    // Blend pH step.
    double Co2Figure; // P, kept from one iteration to the next
    double BlendTrialPh;

    // --- Alkalinity forms, dissolved solids and ion balance (stage 11) ---
    double CarbonateAlkalinityCaCO3;   // mg/L as CaCO3
    double BicarbonateAlkalinityCaCO3; // mg/L as CaCO3
    double HydroxideAlkalinityCaCO3;   // mg/L as CaCO3
    double HydrogenTermCaCO3;          // mg/L as CaCO3
    double OtherBasesCaCO3;            // the bases beside carbonate and hydroxide, less bisulfate
    double MAlkalinityCaCO3;
    double PAlkalinityCaCO3;
    double AnionMgL;
    double NeutralMgL;
    double CationMgL;
    double DissolvedSolidsMgL; // anion + neutral + cation mg/L

    FullPassWork fullPass; // stage 13: saturation, indices, solubilities, conductivity

    // Members of the later stages (the mineral, index and solubility work values) are added
    // here by those stages, each under a comment naming its stage.
};
