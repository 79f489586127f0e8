// The ThermoDatabase: the constant tables of every reaction and species the engine names, the
// filler FillThermoDatabase and the entries that every run replaces.
#include "engine/thermo_database.h"

#include "engine/molar_masses.h"
#include "engine/start_values.h"

std::int16_t ThermoDatabaseFilled;
double ReactionEnthalpy[ReactionCount];
double ReactionLogK25[ReactionCount];
double SpeciesCharge[SpeciesCount];
double SpeciesWeight[SpeciesCount];
double SpeciesIonSize[SpeciesCount];

const StartValues kStartValues(RecordGroup::Engine, ThermoDatabaseFilled, ReactionEnthalpy,
                               ReactionLogK25, SpeciesCharge, SpeciesWeight, SpeciesIonSize);

namespace {

// The weight of a complex is the sum of its constituents, so that total dissolved solids counts it.

// Species not listed here are placeholders: charge 0, weight 0, ion size 0. Kept as the engine
// has always held them: species 16 (the container of analysis slot 19) carries iron's weight;
// species 48, 68 and 94 are charged +1; species 30 weighs 100.089; 92 and 93 weigh 0.
constexpr ListedSpecies kSpeciesRows[] = {
    {0, 2, CalciumGPerMol, 5},                                            // Ca2+
    {1, 2, MagnesiumGPerMol, 5.5},                                        // Mg2+
    {2, 1, SodiumGPerMol, 4},                                             // Na+
    {3, 1, PotassiumGPerMol, 3.5},                                        // K+
    {4, -1, ChlorideGPerMol, 3.5},                                        // Cl-
    {5, -2, SulfateGPerMol, 5},                                           // SO4 2-
    {6, -1, BicarbonateGPerMol, 5.4},                                     // HCO3-
    {7, 2, IronGPerMol, 6},                                               // Fe2+
    {8, 3, IronGPerMol, 9},                                               // Fe3+
    {9, 2, IronGPerMol + HydroxideGPerMol, 5},                            // FeOH++
    {10, 1, IronGPerMol + HydroxideGPerMol, 5},                           // FeOH+
    {11, -1, IronGPerMol + 3 * HydroxideGPerMol, 5},                      // Fe(OH)3-
    {12, 1, IronGPerMol + HydrogenGPerMol + PhosphateGPerMol, 5.4},       // FeHPO4+
    {13, 0, 2 * HydrogenGPerMol + SulfurGPerMol, 0},                      // H2S
    {14, 1, IronGPerMol + SulfateGPerMol, 5},                             // FeSO4+
    {15, 2, IronGPerMol + ChlorideGPerMol, 5},                            // FeCl++
    {16, 2, IronGPerMol, 0},                                              // fed by analysis slot 19
    {17, -2, CarbonateGPerMol, 5.4},                                      // CO3 2-
    {18, 1, MagnesiumGPerMol + HydroxideGPerMol, 6.5},                    // MgOH+
    {19, 1, MagnesiumGPerMol + FluorideGPerMol, 4.5},                     // MgF+
    {20, 0, MagnesiumGPerMol + CarbonateGPerMol, 0},                      // MgCO3
    {21, 1, MagnesiumGPerMol + BicarbonateGPerMol, 4},                    // MgHCO3+
    {22, 0, MagnesiumGPerMol + SulfateGPerMol, 0},                        // MgSO4
    {23, 0, SilicaGPerMol + 2 * OxygenGPerMol + 4 * HydrogenGPerMol, 0},  // H4SiO4
    {24, -1, SilicaGPerMol + 2 * OxygenGPerMol + 3 * HydrogenGPerMol, 4}, // H3SiO4-
    {25, -2, SilicaGPerMol + 2 * OxygenGPerMol + 2 * HydrogenGPerMol, 5.4}, // H2SiO4--
    {26, -1, HydroxideGPerMol, 3.5},                                        // OH-
    {27, 1, IronGPerMol + 2 * ChlorideGPerMol, 5},                          // FeCl2+
    {28, 1, CalciumGPerMol + HydroxideGPerMol, 6},                          // CaOH+
    {29, 1, CalciumGPerMol + BicarbonateGPerMol, 6},                        // CaHCO3+
    {30, 0, CalciumCarbonateGPerMol, 0}, // CaCO3 (its weight serves conversions to CaCO3 units)
    {31, 0, CalciumGPerMol + SulfateGPerMol, 0},                             // CaSO4
    {32, 0, IronGPerMol + 3 * ChlorideGPerMol, 0},                           // FeCl3
    {33, 0, IronGPerMol + SulfateGPerMol, 0},                                // FeSO4
    {34, 0, SilicaGPerMol, 0},                                               // silica
    {35, 0, BoronGPerMol + 3 * OxygenGPerMol + 3 * HydrogenGPerMol, 0},      // H3BO3
    {36, -1, BoronGPerMol + 3 * OxygenGPerMol + 2 * HydrogenGPerMol, 2.5},   // H2BO3-
    {37, 0, AmmoniumGPerMol - HydrogenGPerMol, 0},                           // NH3
    {38, 1, AmmoniumGPerMol, 2.5},                                           // NH4+
    {39, -1, MagnesiumGPerMol + PhosphateGPerMol, 5.4},                      // MgPO4-
    {40, 1, MagnesiumGPerMol + 2 * HydrogenGPerMol + PhosphateGPerMol, 5.4}, // MgH2PO4+
    {41, -1, SodiumGPerMol + CarbonateGPerMol, 5.4},                         // NaCO3-
    {42, 0, SodiumGPerMol + BicarbonateGPerMol, 0},                          // NaHCO3
    {43, -1, SodiumGPerMol + SulfateGPerMol, 5.4},                           // NaSO4-
    {44, -3, PhosphateGPerMol, 5},                                           // PO4 3-
    {45, -1, PotassiumGPerMol + SulfateGPerMol, 5.4},                        // KSO4-
    {46, -2, HydrogenGPerMol + PhosphateGPerMol, 5},                         // HPO4--
    {47, -1, 2 * HydrogenGPerMol + PhosphateGPerMol, 5.4},                   // H2PO4-
    {48, 1, 2 * SodiumGPerMol + CarbonateGPerMol, 0},                        // Na2CO3
    {49, -1, SodiumGPerMol + HydrogenGPerMol + PhosphateGPerMol, 5.4},       // NaHPO4-
    {50, 3, AluminiumGPerMol, 9},                                            // Al3+
    {51, 2, AluminiumGPerMol + HydroxideGPerMol, 5.4},                       // AlOH++
    {52, 1, AluminiumGPerMol + 2 * HydroxideGPerMol, 5.4},                   // Al(OH)2+
    {53, -1, AluminiumGPerMol + 4 * HydroxideGPerMol, 4.5},                  // Al(OH)4-
    {54, 2, AluminiumGPerMol + FluorideGPerMol, 5.4},                        // AlF++
    {55, 1, AluminiumGPerMol + 2 * FluorideGPerMol, 5.4},                    // AlF2+
    {56, 0, AluminiumGPerMol + 3 * FluorideGPerMol, 0},                      // AlF3
    {57, -1, AluminiumGPerMol + 4 * FluorideGPerMol, 4.5},                   // AlF4-
    {58, 1, AluminiumGPerMol + SulfateGPerMol, 4.5},                         // AlSO4+
    {59, -1, AluminiumGPerMol + 2 * SulfateGPerMol, 4.5},                    // Al(SO4)2-
    {60, -1, PotassiumGPerMol + HydrogenGPerMol + PhosphateGPerMol, 5.4},    // KHPO4-
    {61, -1, FluorideGPerMol, 3.5},                                          // F-
    {62, -1, HydrogenGPerMol + SulfateGPerMol, 4.5},                         // HSO4-
    {63, 1, HydrogenGPerMol, 9},                                             // H+
    {64, 1, IronGPerMol + 2 * HydrogenGPerMol + PhosphateGPerMol, 5.4},      // FeH2PO4+
    {65, 0, 0, 0},                                                           //
    {66, -1, HydrogenGPerMol + SulfurGPerMol, 3.5},                          // HS-
    {67, -2, SulfurGPerMol, 5},                                              // S--
    {68, 1, 2 * SodiumGPerMol + SulfateGPerMol, 5.4},                        // Na2SO4
    {69, 0, 0, 0},                                                           //
    {70, 0, 0, 0},                                                           //
    {71, 0, 0, 0},                                                           //
    {72, 0, MagnesiumGPerMol + HydrogenGPerMol + PhosphateGPerMol, 0},       // MgHPO4
    {73, 0, CalciumGPerMol + HydrogenGPerMol + PhosphateGPerMol, 0},         // CaHPO4
    {74, -1, CalciumGPerMol + PhosphateGPerMol, 5.4},                        // CaPO4-
    {75, 1, CalciumGPerMol + 2 * HydrogenGPerMol + PhosphateGPerMol, 5.4},   // CaH2PO4+
    {76, 1, IronGPerMol + 2 * HydroxideGPerMol, 5.4},                        // Fe(OH)2+
    {77, 0, IronGPerMol + 3 * HydroxideGPerMol, 0},                          // Fe(OH)3
    {78, -1, IronGPerMol + 4 * HydroxideGPerMol, 5.4},                       // Fe(OH)4-
    {79, 0, IronGPerMol + 2 * HydroxideGPerMol, 0},                          // Fe(OH)2
    {80, 1, 0, 6},                                                           //
    {83, 1, 0, 2.5},                                                         //
    {84, -1, NitrateGPerMol, 3},                                             // NO3-
    {85, 0, CarbonicAcidGPerMol, 0},                                         // H2CO3
    {86, 0, BoronGPerMol, 0},                                                // boron
    {87, 2, 0, 5.2},                                                         // Sr++
    {89, 2, 0, 5},                                                           //
    {91, -1, AmmoniumGPerMol + SulfateGPerMol, 5},                           // NH4SO4-
    {92, 0, 0, 0},                                                           // HCl
    {93, 0, 0, 0},                                                           // NaCl
    {94, 1, PotassiumGPerMol + ChlorideGPerMol, 0},                          // KCl
    {95, 0, 2 * HydrogenGPerMol + SulfateGPerMol, 0},                        // H2SO4
    {98, 2, IronGPerMol + 2 * HydrogenGPerMol + PhosphateGPerMol, 5.4},      // FeH2PO4++
    {99, 0, IronGPerMol + HydrogenGPerMol + PhosphateGPerMol, 0},            // FeHPO4
    {145, 2, ZincGPerMol, 6},                                                // Zn2+
    {146, 1, ZincGPerMol + ChlorideGPerMol, 4},                              // ZnCl+
    {147, 0, ZincGPerMol + 2 * ChlorideGPerMol, 0},                          // ZnCl2
    {148, -1, ZincGPerMol + 3 * ChlorideGPerMol, 4},                         // ZnCl3-
    {149, -2, ZincGPerMol + 4 * ChlorideGPerMol, 5},                         // ZnCl4--
    {150, 1, ZincGPerMol + FluorideGPerMol, 0},                              // ZnF+
    {151, 1, ZincGPerMol + HydroxideGPerMol, 0},                             // ZnOH+
    {152, 0, ZincGPerMol + 2 * HydroxideGPerMol, 0},                         // Zn(OH)2
    {153, -1, ZincGPerMol + 3 * HydroxideGPerMol, 0},                        // Zn(OH)3-
    {154, -2, ZincGPerMol + 4 * HydroxideGPerMol, 0},                        // Zn(OH)4--
    {155, 0, ZincGPerMol + HydroxideGPerMol + ChlorideGPerMol, 0},           // ZnOHCl
    {156, 0, ZincGPerMol + 2 * (HydrogenGPerMol + SulfurGPerMol), 0},        // Zn(HS)2
    {157, -1, ZincGPerMol + 3 * (HydrogenGPerMol + SulfurGPerMol), 0},       // Zn(HS)3-
    {158, 0, ZincGPerMol + SulfateGPerMol, 0},                               // ZnSO4
    {159, -2, ZincGPerMol + 2 * SulfateGPerMol, 0},                          // Zn(SO4)2--
    {272, 1, ZincGPerMol + BicarbonateGPerMol, 0},                           // ZnHCO3+
    {273, 0, ZincGPerMol + CarbonateGPerMol, 0},                             // ZnCO3
    {274, -2, ZincGPerMol + 2 * CarbonateGPerMol, 0},                        // Zn(CO3)2--
    {379, -4, 0, 0},                                                         //
    {380, -3, 0, 0},                                                         //
    {381, -2, 0, 0},                                                         //
    {382, -1, 0, 0},                                                         //
    {383, 0, 0, 0},                                                          //
    {384, -2, 0, 0},                                                         //
    {385, -1, 0, 0},                                                         //
    {386, -3, 0, 0},                                                         //
    {387, 0, 0, 0},                                                          //
    {388, -2, 0, 0},                                                         //
    {389, -1, 0, 0},                                                         //
    {390, -3, 0, 0},                                                         //
    {396, -2, 0, 0},                                                         //
    {397, -3, 0, 0},                                                         //
    {398, 0, 0, 0},                                                          //
};

// Reactions not listed here have log K 0 and enthalpy 0.
constexpr ListedReaction kReactionRows[] = {
    {0, -13.01, 9.7},     // Fe+++ (species 8)
    {1, -15.47, 20.11},   // FeOH++ (species 9)
    {2, -9.32, 13.22},    // FeOH+ (species 10)
    {3, -29.46, 32.99},   // Fe(OH)3- (species 11)
    {4, -8.89, 15.92},    // FeSO4+ (species 14)
    {5, -11.6, 18.15},    // FeCl++ (species 15)
    {6, -10.92, 0},       // FeCl2+ (species 27)
    {7, -11.93, 0},       // FeCl3 (species 32)
    {8, 2.2, 0.56},       // FeSO4 (species 33)
    {9, -11.74, -5.33},   // siderite
    {12, -8.37, -3.19},   // calcite
    {13, -9.93, 8.94},    // H3SiO4- (species 24)
    {14, -21.62, 29.71},  // H2SiO4-- (species 25)
    {15, 12.35, -3.53},   // PO4--- from HPO4--
    {16, 19.55, -4.52},   // H2PO4- from PO4---
    {17, -4.64, -3.77},   // anhydrite
    {18, -4.85, 0.261},   // gypsum
    {19, -11.2, 0.85},    // brucite
    {21, -8.31, -2.96},   // aragonite
    {22, 1.82, 4.67},     // MgF+ (species 19)
    {23, 2.31, 1.65},     // CaSO4 (species 31)
    {24, 2.6, 2.14},      // MgOH+ (species 18)
    {25, -9.24, 3.22},    // H2BO3- (species 36)
    {26, -9.25, 12.48},   // NH3 (species 37)
    {29, -16.66, 6.68},   // magnesium silicate
    {30, 1.2, 0},         // NaHPO4- (species 49)
    {32, 1.09, 0},        // KHPO4- (species 60)
    {33, 2.87, 3.3},      // MgHPO4 (species 72)
    {34, 2.74, 3.3},      // CaHPO4 (species 73)
    {35, -6.38, 1.98},    // carbonic acid K1
    {62, -9.05, 1.53},    // fluorite
    {68, -10.33, 3.55},   // carbonic acid K2
    {69, 1.27, 8.91},     // NaCO3- (species 41)
    {70, -0.25, 0},       // NaHCO3 (species 42)
    {71, 0.226, 2.23},    // NaSO4- (species 43)
    {72, 0.847, 3.08},    // KSO4- (species 45)
    {73, 3.4, 0.058},     // MgCO3 (species 20)
    {74, 0.928, 10.37},   // MgHCO3+ (species 21)
    {75, 2.24, 4.92},     // MgSO4 (species 22)
    {76, 1.4, 1.19},      // CaOH+ (species 28)
    {77, 1.26, 6.33},     // CaHCO3+ (species 29)
    {78, 3.2, 3.13},      // CaCO3 (species 30)
    {79, 0.672, 0},       // Na2CO3 (species 48)
    {80, 9, 1.99},        // AlOH++ (species 51)
    {81, 18.24, 0},       // Al(OH)2+ (species 52)
    {82, 33.94, -9.32},   // Al(OH)4- (species 53)
    {83, 7.01, 0},        // AlF++ (species 54)
    {84, 12.75, 20},      // AlF2+ (species 55)
    {85, 17.02, 2.5},     // AlF3 (species 56)
    {86, 19.72, 0},       // AlF4- (species 57)
    {87, 3.2, 2.29},      // AlSO4+ (species 58)
    {88, 5.1, 3.07},      // Al(SO4)2- (species 59)
    {89, 1.99, 4.91},     // HSO4- (species 62)
    {90, 40.64, -65.44},  // sulfate/sulfide redox couple
    {91, -6.99, 5.3},     // first step of hydrogen sulfide (HS-, species 66)
    {92, -12.92, 12.1},   // second step of hydrogen sulfide (S--, species 67)
    {95, -59.42, 17.23},  // hydroxyapatite
    {100, -3.02, 4.44},   // amorphous silica (H4SiO4, species 23)
    {102, -20.17, 0},     // Fe(OH)2+ (species 76)
    {103, -26.57, 0},     // Fe(OH)3 (species 77)
    {104, -34.89, 0},     // Fe(OH)4- (species 78)
    {105, -20.57, 28.57}, // Fe(OH)2 (species 79)
    {112, 4.89, 0},       // ferric hydroxide
    {120, 2.7, 0},        // FeH2PO4+ (species 64)
    {121, 6.46, 3.1},     // CaPO4- (species 74)
    {122, 1.41, 3.4},     // CaH2PO4+ (species 75)
    {123, 6.59, 3.1},     // MgPO4- (species 39)
    {124, 1.51, 3.4},     // MgH2PO4+ (species 40)
    {131, 1.11, 0},       // NH4SO4- (species 91)
    {132, -6.1, 18.63},   // HCl (species 92)
    {133, -1.6, 0},       // NaCl (species 93)
    {134, -1.59, 0},      // KCl (species 94)
    {135, -1, 0},         // H2SO4 (species 95)
    {136, -11.39, 0},     // oxygen/water redox couple
    {138, 3.6, 0},        // FeHPO4 (species 99)
    {139, -7.61, 0},      // FeHPO4+ (species 12)
    {146, -26.4, -2.03},  // strengite
    {148, 1.51, -2.64},   // Na2SO4 (species 68)
    {152, -14, 13.35},    // water (Kw)
    {156, -7.58, 0},      // FeH2PO4++ (species 98)
    {251, 0.43, 7.79},    // ZnCl+ (species 146)
    {252, 0.45, 8.5},     // ZnCl2 (species 147)
    {253, 0.5, 9.56},     // ZnCl3- (species 148)
    {254, 0.2, 10.96},    // ZnCl4-- (species 149)
    {255, 1.15, 2.22},    // ZnF+ (species 150)
    {256, -8.96, 13.4},   // ZnOH+ (species 151)
    {257, -16.9, 0},      // Zn(OH)2 (species 152)
    {258, -28.4, 0},      // Zn(OH)3- (species 153)
    {259, -41.2, 0},      // Zn(OH)4-- (species 154)
    {260, -7.48, 0},      // ZnOHCl (species 155)
    {261, 14.94, 0},      // Zn(HS)2 (species 156)
    {262, 16.1, 0},       // Zn(HS)3- (species 157)
    {263, 2.37, 1.36},    // ZnSO4 (species 158)
    {264, 3.28, 0},       // Zn(SO4)2-- (species 159)
    {268, -10, -4.36},    // zinc carbonate
    {282, 11.14, -21.86}, // zinc hydroxide
    {511, 2.1, 0},        // ZnHCO3+ (species 272)
    {512, 5.3, 0},        // ZnCO3 (species 273)
    {513, 9.63, 0},       // Zn(CO3)2-- (species 274)
};

} // namespace

std::span<const ListedSpecies> ListedSpeciesRows() {
    return kSpeciesRows;
}
std::span<const ListedReaction> ListedReactionRows() {
    return kReactionRows;
}

void FillThermoDatabase() {
    for (int s = 0; s < SpeciesCount; ++s) {
        SpeciesCharge[s] = 0.0;
        SpeciesWeight[s] = 0.0;
        SpeciesIonSize[s] = 0.0;
    }
    for (const ListedSpecies& row : kSpeciesRows) {
        SpeciesCharge[row.number] = row.charge;
        SpeciesWeight[row.number] = row.weight;
        SpeciesIonSize[row.number] = row.ionSize;
    }
    for (int r = 0; r < ReactionCount; ++r) {
        ReactionEnthalpy[r] = 0.0;
        ReactionLogK25[r] = 0.0;
    }
    for (const ListedReaction& row : kReactionRows) {
        ReactionEnthalpy[row.number] = row.enthalpy;
        ReactionLogK25[row.number] = row.logK25;
    }
}

void EnsureThermoDatabaseFilled() {
    if (ThermoDatabaseFilled == ThermoDatabaseFilledMark)
        return;
    FillThermoDatabase();
    ThermoDatabaseFilled = ThermoDatabaseFilledMark;
}

// Hydroxyapatite, amorphous silica and the Na2SO4 pair take these constants in every run.
void ApplyPerRunDatabaseReplacements() {
    ReactionLogK25[Reaction::Hydroxyapatite] = -52.76;
    ReactionEnthalpy[Reaction::Hydroxyapatite] = 17.23;
    ReactionLogK25[Reaction::AmorphousSilica] = -2.71;
    ReactionLogK25[Reaction::Na2SO4] = -1.512;
}
