// The scenario records that steer the what-if calculations: profile ranges, pH control and
// prediction, targets, blend settings and ranges, cycled-system ranges and the
// SystemSpec record. All are globals that live for the whole run; the start-up loader gives them
// their first values (SetScenarioStartValues).
#pragma once

#include "engine/scenario_inputs.h"
#include "engine/tower_balance.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// {low, high, evaluation}: a profile runs over 7 points from low to high.
struct ProfileRange {
    float Low;
    float High;
    float Evaluation;
};
static_assert(sizeof(ProfileRange) == 12);

// The pH and the temperature range, in this order (the workspace dumps both as 6 floats).
struct ProfileRangeSet {
    ProfileRange Ph;
    ProfileRange Temperature; // in the temperature unit of UnitField 18
};
static_assert(sizeof(ProfileRangeSet) == 24);

// The two-water blend; saved whole by the workspace file.
struct BlendSettingsRecord {
    float LowPercent;
    float HighPercent;
    float StepPercent; // (high - low) / 6
    float PhTarget;
    std::int16_t PhControlMode;
    std::int16_t BlendPhPredictionMethod;
};
static_assert(sizeof(BlendSettingsRecord) == 20);
static_assert(offsetof(BlendSettingsRecord, PhControlMode) == 16);

// The 3D blend graphs' ranges; in memory only.
struct BlendRangesRecord {
    ProfileRange Ph;              // low, high, evaluation pH
    ProfileRange Temperature;     // minimum, maximum, evaluation temperature
    ProfileRange PercentWaterOne; // low %, high %, typical %
};

// The cycles of concentration of the cycled-system profile.
struct CycleRangeRecord {
    float Start;
    float Final;
    float Step;
};
static_assert(sizeof(CycleRangeRecord) == 12);

// The cycled-system graph's ranges; the last value is the cycles of the cooling tower.
struct CycledRangesRecord {
    ProfileRange Ph;
    ProfileRange Temperature;
    ProfileRange ConcentrationRatio;
};
static_assert(sizeof(CycledRangesRecord) == 36);

// SystemSpec: the cooling-tower or once-through system data, in the user's units.
struct SystemSpecRecord {
    float ColdTemperature;
    float HotTemperature;
    float ThirdTemperature;
    float HoldingCapacity;
    float RecirculationRate;
    float DriftPercent;
    float Leaks;
    float ResidenceTime;
    float EvaporationPercentPer10Degrees;
};
static_assert(sizeof(SystemSpecRecord) == 36);

#pragma pack(pop)

struct TargetSettingsRecord {
    float PhTarget;  // what pH control aims at
    float TargetPh;  // the pH of the target-pH calculation
    float DicTarget; // mg/L as C
    float IndexTarget;
    std::int16_t IndexKind; // 0 Langelier, 1 Ryznar, 2 calcite saturation
};

// Written by: state scenarios input workspace
extern ProfileRangeSet ProfileRanges;
// PhControlMode and PhPredictionMethod: engine/scenario_inputs.h.

// The names the pages and reports give the acid choice (0..3) and the alkali choice (0..5) of the
// pH control; "None Selected" for any other value.
const char* AcidFeedName(int choice);
const char* AlkaliFeedName(int choice);
// Written by: state scenarios workspace
extern TargetSettingsRecord TargetSettings;
extern BlendSettingsRecord BlendSettings;
// Written by: state scenarios input
extern BlendRangesRecord BlendRanges;
// The time value of the dose models for blended and mixed waters.
// Written by: state
extern float BlendModelTime;
// Written by: state scenarios workspace
extern CycleRangeRecord CycleRange;
// Written by: state scenarios input workspace
extern CycledRangesRecord CycledRanges;
// Written by: state scenarios printing input pages workspace
extern SystemSpecRecord SystemSpec;
// The blend points' percentages of water one: the blend profile table's and the copy the blend
// pages read.
// Written by: state scenarios workspace
extern float BlendPointPercents[10];
extern float BlendPagePercents[10];

// The start-up values of every record above; temperatures and the SystemSpec record by the
// temperature unit (0 F, 1 C, 2 K; another value takes the C values).
void SetScenarioStartValues(int temperatureUnit);

// Written by CalcTowerBalance; read by the cooling-tower dialog and the plant data sheet.
// Written by: scenarios
extern TowerBalanceRecord TowerBalance;
