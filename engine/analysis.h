// The water analysis record: WaterAnalysis with its IonSlot table, the sample texts, the three
// entered waters (StoredWater) and the working copies that the input form, the drivers and the
// engine share.
#pragma once

#include "engine/results.h"

#include <cstddef>
#include <cstdint>

// --- IonSlot: the index 0..63 of an analysis value -------------------------------------------

namespace IonSlot {
constexpr int Ph = 0;
constexpr int TotalAlkalinity = 1; // as CaCO3, derived from slots 13 and 14
constexpr int Chloride = 2;
constexpr int Sulfate = 3;
constexpr int Silica = 4;
constexpr int Orthophosphate = 5;
constexpr int Fluoride = 6;
constexpr int Calcium = 7;
constexpr int Magnesium = 8;
constexpr int Sodium = 9;
constexpr int Ammonia = 10;
constexpr int Iron = 11;
constexpr int Aluminium = 12;
constexpr int MAlkalinity = 13; // bicarbonate with AlkalinityForm 2 or 3
constexpr int PAlkalinity = 14; // carbonate with AlkalinityForm 2 or 3
constexpr int Temperature = 15;
constexpr int Pyrophosphate = 16; // as PO4
constexpr int Potassium = 17;
constexpr int Boron = 18;
constexpr int HydrogenSulfide = 19;
constexpr int Nitrate = 20;
constexpr int RunBasis = 22;              // run flag: ConcentrationBasis as a float (3 = epm)
constexpr int RunCorrectedCarbonate = 23; // run flag: 1 = carbonate given as species
constexpr int RunAlkalinityForm = 24;     // run flag: AlkalinityForm 1..7 as a float
constexpr int AlkalinityLessAmmonia = 26; // conserved carbonate quantity, mg/L as CaCO3
constexpr int Oxalate = 27;               // as C2O4
constexpr int CarbonDioxide = 28;         // as H2CO3, mg/L
constexpr int Bicarbonate = 29;           // mg/L as HCO3
constexpr int Carbonate = 30;             // mg/L as CO3
constexpr int AlkalinitySum = 31;         // 2 carbonate + bicarbonate, eq
constexpr int IonicStrength = 32;
constexpr int TotalCarbonate = 33; // mol/L
constexpr int Zinc = 34;
constexpr int Manganese = 35;
// Slot 41 has two roles. The engine writes -1 into it when it derives a missing pH (the mark the
// mix input form reads back); the recalculation after its preparation pass, the what-if drivers
// after their runs and the mixes write the water's carbonic acid over it, in mg/L as H2CO3,
// printed as "Dissolved CO2".
constexpr int DerivedPhMark = 41;
constexpr int DissolvedCarbonicAcid = 41;
constexpr int CarbonicAcid = 43; // as H2CO3, mg/L
constexpr int HydrogenIon = 45;  // mg/L
constexpr int HydroxideIon = 46; // mg/L
constexpr int Count = 64;

// The slots a preparation pass derives from the water's carbonate (26, 28 to 33 and 43): a run that
// computed no water holds NotComputedResult there (engine/results.h).
inline constexpr int DerivedCarbonate[] = {
    AlkalinityLessAmmonia, CarbonDioxide, Bicarbonate,    Carbonate,
    AlkalinitySum,         IonicStrength, TotalCarbonate, CarbonicAcid};
} // namespace IonSlot

// A pH or a temperature [degrees] within this of a water's own is the water's own: a point or a
// target there is that water, computed as it is. Closer than any two points a range or target
// dialog can name apart, and than the float steps of a profile's points. A pH within half the
// step in which the pages show it of the one at which the control turns is another rule
// (TurningPhTolerance, engine/dosing.h).
constexpr float SameConditionTolerance = 5e-5f;

// --- WaterAnalysis: one analysis, 268 bytes, little-endian, dumped raw into workspace files ---

#pragma pack(push, 1)
struct alignas(4) WaterAnalysis {
    std::int16_t sampleNumber;    // the "ID#"; 0 when none was typed
    std::int32_t reportDate;      // DateCode: (year - 1900) x 10000 + month x 100 + day
    std::int32_t sampleDate;      // DateCode; 0 = none entered
    std::int16_t sampleTime;      // hours x 100 + minutes (930 = 09:30)
    float values[IonSlot::Count]; // by IonSlot, each in the unit of its UnitField
};
#pragma pack(pop)
static_assert(sizeof(WaterAnalysis) == 268);
static_assert(offsetof(WaterAnalysis, reportDate) == 2);
static_assert(offsetof(WaterAnalysis, sampleDate) == 6);
static_assert(offsetof(WaterAnalysis, sampleTime) == 10);
static_assert(offsetof(WaterAnalysis, values) == 12);

// The older layout of workspace files up to version 223: the same head and slots 0 to 41.
constexpr std::size_t LegacyWaterAnalysisBytes = 180;
constexpr int LegacyWaterAnalysisSlots = 42;

// Five 22-byte zero-terminated texts beside an analysis: four description lines, then comments.
struct SampleTexts {
    char line[5][22];
};
static_assert(sizeof(SampleTexts) == 110);

// The four model results kept per water: doses of products one and two, corrosion rates of
// metals one and two.
struct ModelOutputs {
    float productOneDose;
    float productTwoDose;
    float metalOneRate;
    float metalTwoRate;
};
static_assert(sizeof(ModelOutputs) == 16);

// One of the three entered waters (WaterSlot 0 source, 1 water one, 2 water two).
struct StoredWater {
    SampleTexts texts;
    WaterAnalysis analysis;
    ResultVector results; // from the last recalculation
    ModelOutputs modelOutputs;
    std::int16_t entered; // 1 once confirmed or recalculated in the input form
    float residenceTime;
};

// WaterSlot values for ActiveWaterSlot.
namespace WaterSlot {
constexpr int Source = 0;
constexpr int WaterOne = 1;
constexpr int WaterTwo = 2;
constexpr int Mixed = 4;
constexpr int MixSource = 5;
} // namespace WaterSlot

// --- The global records ----------------------------------------------------------------------

// The one analysis that RunChemistryEngine reads and writes back, with its texts.
// Written by: engine state products scenarios textreports printing graphs input pages workspace
// shell
extern WaterAnalysis WorkingAnalysis;
// Written by: engine state scenarios textreports printing graphs input pages workspace
extern SampleTexts WorkingSampleTexts;
// The 64 values of the water last entered or activated, in the user's units.
// Written by: engine state scenarios graphs input pages workspace
extern float BaseAnalysis[IonSlot::Count];
// The source water, water one and water two, indexed by WaterSlot 0..2.
// Written by: state scenarios textreports input workspace
extern StoredWater StoredWaters[3];
// Separate "entered" short of the source water (water one and two use their own record's).
// Written by: scenarios input workspace
extern std::int16_t SourceEntered;

// Whether stored water `slot` (WaterSlot 0..2) was entered: confirmed or recalculated in its form
// since the start or New, or read with a workspace. The one question every calculation of a stored
// water asks first: a water that was not entered (none at the start, the former workspace's after
// New, a typed water the form refused) is never computed or shown.
bool EnteredWater(int slot);

// Corrosion-rate target typed on the input form (mpy, or mm/year when UnitField 19 is 1).
// Written by: scenarios input workspace
extern float CorrosionTarget;
// Total cyanide, mg/L as HCN.
// Written by: input
extern float TotalCyanide;
// pH = c0 + c1 A + c2 / A + c3 log10 A of the total alkalinity A ("Translate Source pH").
// Written by: engine input workspace scenarios
extern float PhAlkRelation[4];

// 1 values changed, -1 cancelled, 2 mix asked, 0 otherwise.
// Written by: scenarios input workspace shell
extern std::int16_t AnalysisChanged;
// 1 while an input form is opened by the main window, the units dialog or the mix opener.
// Written by: input workspace shell
extern std::int16_t InputFormMode;
