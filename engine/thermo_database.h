// The built-in thermodynamic database: per reaction the log K at 25 C and the enthalpy, per
// species the charge, formula weight and ion-size parameter, all known by number only.
#pragma once

#include <cstdint>
#include <span>

constexpr int ReactionCount = 685;
constexpr int SpeciesCount = 408;
// ThermoDatabaseFilled holds this once the arrays are filled.
constexpr std::int16_t ThermoDatabaseFilledMark = 99;

// Written by: engine
extern std::int16_t ThermoDatabaseFilled;
extern double ReactionEnthalpy[ReactionCount]; // kcal/mol, for the van 't Hoff correction
extern double ReactionLogK25[ReactionCount];   // log10 K at 25 C (298.16 K)
extern double SpeciesCharge[SpeciesCount];     // whole numbers stored as doubles
extern double SpeciesWeight[SpeciesCount];     // g/mol
extern double SpeciesIonSize[SpeciesCount];    // Angstrom, extended Debye-Hueckel

// Stores every value of the five arrays; does not touch ThermoDatabaseFilled.
void FillThermoDatabase();
// Fills the database when ThermoDatabaseFilled is not 99, then sets it to 99.
void EnsureThermoDatabaseFilled();
// The entries that every run rewrites with fixed values before deriving its constants.
void ApplyPerRunDatabaseReplacements();

// The rows the tables list; every other entry is 0.
struct ListedSpecies {
    int number;
    int charge;
    double weight;  // g/mol
    double ionSize; // Angstrom
};
struct ListedReaction {
    int number;
    double logK25;   // log10 K at 25 C
    double enthalpy; // kcal/mol
};
std::span<const ListedSpecies> ListedSpeciesRows();
std::span<const ListedReaction> ListedReactionRows();

// Species numbers that the stages address directly, named by formula. Free ions and ligands
// carry no charge suffix (Fe is Fe2+, Fe3 is Fe3+, S2 is S2-); iron complexes, whose formulas
// repeat with different charges, end in p (+), pp (2+) or m (-) and are neutral without one.
namespace Species {
constexpr int Ca = 0, Mg = 1, Na = 2, K = 3, Cl = 4, SO4 = 5, HCO3 = 6, Fe = 7, Fe3 = 8;
constexpr int FeOHpp = 9, FeOHp = 10, FeOH3m = 11, FeHPO4p = 12, H2S = 13, FeSO4p = 14;
constexpr int FeClpp = 15;
constexpr int SulfideContainer = 16; // fed by analysis slot 19
constexpr int CO3 = 17, MgOH = 18, MgF = 19, MgCO3 = 20, MgHCO3 = 21, MgSO4 = 22;
constexpr int H4SiO4 = 23, H3SiO4 = 24, H2SiO4 = 25, OH = 26, FeCl2p = 27, CaOH = 28;
constexpr int CaHCO3 = 29;
constexpr int CaCO3 = 30; // its weight serves the conversions to CaCO3 units
constexpr int CaSO4 = 31, FeCl3 = 32, FeSO4 = 33;
constexpr int Silica = 34; // the silica total, a container
constexpr int H3BO3 = 35, H2BO3 = 36, NH3 = 37, NH4 = 38, MgPO4 = 39, MgH2PO4 = 40, NaCO3 = 41;
constexpr int NaHCO3 = 42, NaSO4 = 43, PO4 = 44, KSO4 = 45, HPO4 = 46, H2PO4 = 47, Na2CO3 = 48;
constexpr int NaHPO4 = 49, Al = 50, AlOH = 51, AlOH2 = 52, AlOH4 = 53, AlF = 54, AlF2 = 55;
constexpr int AlF3 = 56, AlF4 = 57, AlSO4 = 58, AlSO42 = 59, KHPO4 = 60, F = 61, HSO4 = 62;
constexpr int H = 63, FeH2PO4p = 64, HS = 66, S2 = 67, Na2SO4 = 68, MgHPO4 = 72, CaHPO4 = 73;
constexpr int CaPO4 = 74, CaH2PO4 = 75, FeOH2p = 76, FeOH3 = 77, FeOH4m = 78, FeOH2 = 79;
constexpr int NO3 = 84, H2CO3 = 85;
constexpr int Boron = 86; // the boron total, a container
constexpr int Sr = 87;
constexpr int NH4SO4 = 91, HCl = 92, NaCl = 93, KCl = 94, H2SO4 = 95, FeH2PO4pp = 98;
constexpr int FeHPO4 = 99, Zn = 145, ZnCl = 146, ZnCl2 = 147, ZnCl3 = 148, ZnCl4 = 149;
constexpr int ZnF = 150, ZnOH = 151, ZnOH2 = 152, ZnOH3 = 153, ZnOH4 = 154, ZnOHCl = 155;
constexpr int ZnHS2 = 156, ZnHS3 = 157, ZnSO4 = 158, ZnSO42 = 159;
constexpr int ZnHCO3 = 272, ZnCO3 = 273, ZnCO32 = 274;
// The pyrophosphate family, whose amounts live in side records: these entries give their
// activity coefficients. ZnP2O72 is the zinc complex with two pyrophosphates.
constexpr int P2O7 = 379, HP2O7 = 380, H2P2O7 = 381, H3P2O7 = 382, H4P2O7 = 383;
constexpr int CaP2O7 = 384, CaH2P2O7 = 385, CaOHP2O7 = 386, MgP2O7 = 388, MgHP2O7 = 389;
constexpr int MgOHP2O7 = 390, ZnP2O7 = 396, ZnOHP2O7 = 397, ZnP2O72 = 398;
} // namespace Species

// Reaction numbers that the stages address directly, named by what they give: a complex by its
// species name, a mineral by its name, and the constants of water, carbonic acid and the two
// redox couples.
namespace Reaction {
constexpr int Fe3 = 0, FeOHpp = 1, FeOHp = 2, FeOH3m = 3, FeSO4p = 4, FeClpp = 5, FeCl2p = 6;
constexpr int FeCl3 = 7, FeSO4 = 8, Siderite = 9, Calcite = 12, H3SiO4 = 13, H2SiO4 = 14;
constexpr int PO4 = 15;   // PO4 3- from HPO4 2-
constexpr int H2PO4 = 16; // H2PO4- from PO4 3-
constexpr int Anhydrite = 17, Gypsum = 18, Brucite = 19, Aragonite = 21, MgF = 22, CaSO4 = 23;
constexpr int MgOH = 24, H2BO3 = 25, NH3 = 26, MagnesiumSilicate = 29, NaHPO4 = 30, KHPO4 = 32;
constexpr int MgHPO4 = 33, CaHPO4 = 34, CarbonicK1 = 35, Fluorite = 62, CarbonicK2 = 68;
constexpr int NaCO3 = 69, NaHCO3 = 70, NaSO4 = 71, KSO4 = 72, MgCO3 = 73, MgHCO3 = 74;
constexpr int MgSO4 = 75, CaOH = 76, CaHCO3 = 77, CaCO3 = 78, Na2CO3 = 79, AlOH = 80;
constexpr int AlOH2 = 81, AlOH4 = 82, AlF = 83, AlF2 = 84, AlF3 = 85, AlF4 = 86, AlSO4 = 87;
constexpr int AlSO42 = 88, HSO4 = 89;
constexpr int SulfateSulfideRedox = 90;
constexpr int HS = 91; // first step of hydrogen sulfide
constexpr int S2 = 92; // second step
constexpr int Hydroxyapatite = 95, AmorphousSilica = 100, FeOH2p = 102, FeOH3 = 103;
constexpr int FeOH4m = 104, FeOH2 = 105, FerricHydroxide = 112, FeH2PO4p = 120, CaPO4 = 121;
constexpr int CaH2PO4 = 122, MgPO4 = 123, MgH2PO4 = 124, NH4SO4 = 131, HCl = 132, NaCl = 133;
constexpr int KCl = 134, H2SO4 = 135;
constexpr int OxygenWaterRedox = 136;
constexpr int FeHPO4 = 138, FeHPO4p = 139, Strengite = 146, Na2SO4 = 148;
constexpr int Water = 152; // Kw
constexpr int FeH2PO4pp = 156, ZnCl = 251, ZnCl2 = 252, ZnCl3 = 253, ZnCl4 = 254, ZnF = 255;
constexpr int ZnOH = 256, ZnOH2 = 257, ZnOH3 = 258, ZnOH4 = 259, ZnOHCl = 260, ZnHS2 = 261;
constexpr int ZnHS3 = 262, ZnSO4 = 263, ZnSO42 = 264, ZincCarbonate = 268;
constexpr int ZincHydroxide = 282, ZnHCO3 = 511, ZnCO3 = 512, ZnCO32 = 513;
} // namespace Reaction
