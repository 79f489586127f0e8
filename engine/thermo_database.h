// The built-in thermodynamic database: per reaction the log K at 25 C and the enthalpy, per
// species the charge, formula weight and ion-size parameter, all known by number only.
#pragma once

#include <cstdint>
#include <span>

constexpr int ReactionCount = 685;
constexpr int SpeciesCount = 408;
// ThermoDatabaseFilled holds this once the arrays are filled.
constexpr std::int16_t ThermoDatabaseFilledMark = 99;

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

// Species numbers that the stages address directly.
namespace Species {
constexpr int Calcium = 0;
constexpr int Magnesium = 1;
constexpr int Sodium = 2;
constexpr int Potassium = 3;
constexpr int Chloride = 4;
constexpr int Sulfate = 5;
constexpr int Bicarbonate = 6;
constexpr int Ferrous = 7;
constexpr int Ferric = 8;
constexpr int SulfideContainer = 16; // fed by analysis slot 19
constexpr int Carbonate = 17;
constexpr int Hydroxide = 26;
constexpr int CalciumCarbonate = 30;
constexpr int Silica = 34;
constexpr int Ammonia = 37;
constexpr int Ammonium = 38;
constexpr int Phosphate = 44;
constexpr int Aluminium = 50;
constexpr int Fluoride = 61;
constexpr int Hydrogen = 63;
constexpr int Nitrate = 84;
constexpr int CarbonicAcid = 85;
constexpr int Boron = 86;
constexpr int Zinc = 145;
} // namespace Species

// Reaction numbers that the stages address directly (more are named where they are used).
namespace Reaction {
constexpr int CarbonicK1 = 35;
constexpr int CarbonicK2 = 68;
constexpr int Hydroxyapatite = 95;
constexpr int AmorphousSilica = 100;
constexpr int SodiumSulfatePair = 148;
constexpr int Water = 152;
} // namespace Reaction
