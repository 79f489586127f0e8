// The user's unit settings (UnitSettings, laid out as the 100-byte UNIT.CNF image), the
// UnitField table with each field's choices, ValidateUnitChoices, the UnitFactorTable and the
// per-ion converters to canonical units (mg/L of the quantity's own species).
#pragma once

#include <cstddef>
#include <cstdint>

// --- UnitField: the index 0..39 of a unit choice ---------------------------------------------

namespace UnitField {
constexpr int Calcium = 0;
constexpr int Magnesium = 1;
constexpr int Sodium = 2;
constexpr int Potassium = 3;
constexpr int Iron = 4;
constexpr int Ammonia = 5;
constexpr int Ph = 6;
constexpr int Aluminium = 7;
constexpr int Boron = 8;
constexpr int Chloride = 9;
constexpr int Sulfate = 10;
constexpr int MAlkalinity = 11; // mirrors UnitSettings.alkalinityForm
constexpr int PAlkalinity = 12; // mirrors UnitSettings.alkalinityForm
constexpr int Sulfide = 13;
constexpr int Silica = 14;
constexpr int Orthophosphate = 15;
constexpr int Fluoride = 16;
constexpr int Nitrate = 17;
constexpr int Temperature = 18;   // 0 F, 1 C, 2 K
constexpr int CorrosionRate = 19; // 0 mpy, 1 mm/yr
constexpr int DateOrder = 20;     // 0 M-D-Y, 1 D-M-Y, other Y-M-D
constexpr int FlowRate = 21;
constexpr int SystemVolume = 22;
constexpr int OxalateUnit = 23;
constexpr int Zinc = 24;
constexpr int Pyrophosphate = 25;
constexpr int Manganese = 26;
constexpr int SecondDateOrder = 27; // set by no dialog
constexpr int Count = 40;
constexpr int Used = 27; // fields 0..26 carry choices that dialogs set
} // namespace UnitField

// Per used field: the largest choice and the epm choice (-1 where the field has none).
struct UnitFieldInfo {
    std::int16_t largest;
    std::int16_t epmChoice;
};
extern const UnitFieldInfo UnitFieldTable[UnitField::Used];

// ConcentrationBasis values.
constexpr std::int16_t BasisPpm = 1;
constexpr std::int16_t BasisMgL = 2;
constexpr std::int16_t BasisEpm = 3;

// UnitSettings.alkalinityForm values.
namespace AlkForm {
constexpr std::int16_t AsCaCO3 = 1;
constexpr std::int16_t BicarbonateCarbonate = 2;
constexpr std::int16_t Corrected = 3;
constexpr std::int16_t MlN30Acid = 4;
constexpr std::int16_t Epm = 5;
constexpr std::int16_t FrenchDegrees = 6;
constexpr std::int16_t GermanDegrees = 7;
} // namespace AlkForm

// --- UnitSettings ----------------------------------------------------------------------------

// The block of five shorts that travels as one 10-byte unit (UNIT.CNF and workspace files).
struct BalancingBlock {
    std::int16_t cationBalanceIon; // 0 sodium, 1 potassium, -1 none
    std::int16_t anionBalanceIon;  // 0 sulfate, 1 chloride, 2 nitrate
    std::int16_t carbonateState;   // 0 preparation pass next, 1 full pass
    std::int16_t cationBalanced;   // 1 when the last preparation pass computed a cation addition
    std::int16_t anionBalanced;    // 1 when it computed an anion addition
};
static_assert(sizeof(BalancingBlock) == 10);

// The unit settings in the byte order of UNIT.CNF (100 bytes, little-endian, no header). The file
// also carries the acid and alkali choices of PhControl and the 3D graph style; they live here.
struct UnitSettingsRecord {
    std::int16_t choices[UnitField::Count]; // by UnitField; 0 is the field's first entry
    std::int16_t acidChoice;                // PhControl acid: -1 none, 0..3
    std::int16_t graph3DStyle;              // 0 or 1 bar graph, 2 contour plot
    BalancingBlock balancing;
    std::int16_t alkalinityForm;         // AlkForm 1..7
    std::int16_t alkaliChoice;           // PhControl alkali: -1 none, 0..5
    std::int16_t carbonConservationMode; // 0 or 2 keep total carbon, 1 or 3 keep alkalinity
};
static_assert(sizeof(UnitSettingsRecord) == 100);
static_assert(offsetof(UnitSettingsRecord, acidChoice) == 80);
static_assert(offsetof(UnitSettingsRecord, graph3DStyle) == 82);
static_assert(offsetof(UnitSettingsRecord, balancing) == 84);
static_assert(offsetof(UnitSettingsRecord, alkalinityForm) == 94);
static_assert(offsetof(UnitSettingsRecord, alkaliChoice) == 96);
static_assert(offsetof(UnitSettingsRecord, carbonConservationMode) == 98);

// Written by: engine state scenarios graphs input workspace shell
extern UnitSettingsRecord UnitSettings;
// 1 ppm, 2 mg/L, 3 epm; not in UNIT.CNF (the workspace file carries it).
// Written by: engine input scenarios workspace
extern std::int16_t ConcentrationBasis;

// Program-start values: every choice 0, alkalinityForm 1, both balancing ions 0, basis mg/L.
void ResetUnitSettings();

// The analysis slot (IonSlot) that the balancing amount of the last preparation pass goes to: the
// balancing anion where the pass computed an anion addition, else the balancing cation where it
// computed a cation addition; -1 when it computed none or the ion is none.
int BalancingIonSlot();

// For fields 0..26 except 11 and 12: a choice above the largest becomes 0, a negative choice the
// largest. Other fields and members are left as they are. The first form corrects the unit
// settings' own choices, the second the choices given (a file's, before they are taken).
void ValidateUnitChoices();
void ValidateUnitChoices(std::int16_t (&choices)[UnitField::Count]);

// --- UnitFactorTable -------------------------------------------------------------------------

// Row r - 1 holds the factor of choice r (1..5) of each field; row index 5 (row 6) the
// equivalent weight used on the epm basis. Value in the chosen unit x factor = mg/L.
// Written by: engine
extern float UnitFactorTable[6][UnitField::Used];
void FillUnitFactorTable();
// The factor of an analysis slot's current unit (1.0 for slots without a unit field).
float GetUnitFactor(unsigned ionSlot);

// --- Converters: one float in the user's unit to mg/L of the quantity's own species -----------

float CalciumToMgL(float value);
float MagnesiumToMgL(float value);
float IronToMgL(float value);
float ChlorideToMgL(float value);
float SulfateToMgL(float value);
float ConvertAnalysisSlot19(float value); // hydrogen sulfide
float SilicaToMgL(float value);
float PhosphateToMgL(float value);
float ConvertAnalysisSlot35(float value); // manganese, through its own unit field
float ConvertAnalysisSlot36(float value);
float ZincToMgL(float value);
float PyrophosphateToMgL(float value);
float ManganeseToMgL(float value);
// A value in the unit of the AlkalinityForm (carbonic acid) to mg/L; ignores the basis.
float AcidityToMgL(float value);

// The total alkalinity [mg/L as CaCO3] of the M and P values typed in an AlkalinityForm: as
// CaCO3, from the bicarbonate and carbonate (forms 2 and 3), ml N/30 acid x 500.05 / 30, epm x
// 50.0445, French degrees x 10, German degrees x 17.9. False for a form outside 1..7 (*total is
// not written).
bool EnteredTotalAlkalinity(int form, float m, float p, float* total);

// --- Water temperatures ----------------------------------------------------------------------

// The water temperatures the engine's temperature functions are written for [deg C]: liquid water
// from its freezing point up to 150 deg C, where the anhydrite solubility function and the CO2
// Henry's-law line end their fitted range (beyond it the density and dielectric formulas and the
// extrapolated constants give no sound water).
constexpr double kLowestWaterTempC = 0.0;
constexpr double kHighestWaterTempC = 150.0;

// That range in the temperature unit (UnitField 18: 0 deg F, 1 deg C, 2 K, kelvin being deg C +
// 273.16 as the engine converts). False, with low and high untouched, for another unit.
bool WaterTemperatureRange(int unit, double* low, double* high);
// An alkalinity [mg/L as CaCO3] in the unit an AlkalinityForm other than 2 and 3 enters it (the
// inverse of EnteredTotalAlkalinity); as CaCO3 for any other form.
float AlkalinityInForm(int form, float asCaCO3);
// The M and P alkalinity typed in an AlkalinityForm (m, p; `total` the total alkalinity the form
// derives from them) as the M and P as CaCO3 of form 1 from which the engine reads the same
// bicarbonate and carbonate: the corrected form read as its species, the ml N/30 acid and epm
// forms by their total alone (they enter no carbonate), the French degrees' carbonate by the 10.1
// the engine divides it by. False for a form outside 1..7 (*m1 and *p1 are not written).
bool AlkalinityInFirstForm(int form, double m, double p, double total, double* m1, double* p1);
// The inverse: the M and P as CaCO3 of form 1 in `form`. The ml N/30 acid and epm forms read their
// whole alkalinity as bicarbonate: M takes m1, and P the carbonate's share, which they show and do
// not read. False for a form outside 1..7.
bool AlkalinityFromFirstForm(int form, double m1, double p1, double* m, double* p);
