// The scenario records and their start-up values.
#include "state/scenario_records.h"

#include "engine/start_values.h"

#include "engine/engine_inputs.h"

ProfileRangeSet ProfileRanges = {};
TargetSettingsRecord TargetSettings = {};
BlendSettingsRecord BlendSettings = {};
BlendRangesRecord BlendRanges = {};
float BlendModelTime = 180.0f;
CycleRangeRecord CycleRange = {};
CycledRangesRecord CycledRanges = {};
SystemSpecRecord SystemSpec = {};
float BlendPointPercents[10] = {};
float BlendPagePercents[10] = {};
const StartValues kStartValues(RecordGroup::Program, ProfileRanges, TargetSettings, BlendSettings,
                               BlendRanges, BlendModelTime, CycleRange, CycledRanges, SystemSpec,
                               BlendPointPercents, BlendPagePercents);

namespace {

// Start-up values that depend on the temperature unit, one column per unit (F, C, K).
struct ByTemperatureUnit {
    ProfileRange blendTemperature;
    ProfileRange profileTemperature;
    ProfileRange cycledTemperature;
    SystemSpecRecord systemSpec;
};

// The row index is the temperature unit, so the order F, C, K must stay. Each range reads low,
// high, evaluation. The last figure of a row is evaporation per 10 degrees: 10 C degrees span 18 F
// degrees, hence 1.8 beside 1.0.
const ByTemperatureUnit kByUnit[3] = {
    // Fahrenheit
    {{70, 130, 110},
     {70, 130, 110},
     {70, 130, 122},
     {70, 90, 140, 100000, 10000, 0.005f, 5.0f, 86400, 1.0f}},
    // Celsius
    {{21, 54, 43},
     {21, 54, 43},
     {21, 54, 50},
     {20, 30, 35, 1000, 10000, 0.005f, 0.01f, 86400, 1.8f}},
    // Kelvin
    {{294, 327, 320},
     {294, 327, 320},
     {294, 327, 323},
     {293, 303, 308, 1000, 10000, 0.005f, 0.01f, 86400, 1.8f}},
};

} // namespace

// Overwrites whatever the records hold, so values loaded or entered earlier are lost.
// ApplyStartupDefaults brings the unit into range before it calls this.
void SetScenarioStartValues(int temperatureUnit) {
    const ByTemperatureUnit& t =
        kByUnit[(temperatureUnit >= 0 && temperatureUnit <= 2) ? temperatureUnit : 1];
    // From 1 to 4 in steps of 0.5, which makes 7 values.
    CycleRange = {1.0f, 4.0f, 0.5f};
    TargetSettings = {7.0f, 7.0f, 20.0f, 0.2f, 0};
    PhControlMode = 0;
    PhPredictionMethod = 3;
    // Both pointers hold an address, not a value, so a later change of the setting shows through
    // them at once. The blend has its own setting.
    PhPredictionMethodSource = &PhPredictionMethod;
    BlendPhMethodSource = &BlendSettings.BlendPhPredictionMethod;

    BlendRanges.Ph = {6.0f, 9.0f, 7.0f};
    BlendRanges.Temperature = t.blendTemperature;
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    BlendSettings.LowPercent = 0.0f;
    BlendSettings.HighPercent = 100.0f;
    // Six steps span seven points: 100 / 6 is about 16.667.
    BlendSettings.StepPercent = (100.0f - 0.0f) / 6;
    BlendSettings.PhTarget = 0.0f;
    BlendSettings.PhControlMode = 0;
    BlendModelTime = 180.0f;

    CycledRanges.Ph = {7.6f, 9.2f, 7.8f};
    CycledRanges.Temperature = t.cycledTemperature;
    CycledRanges.ConcentrationRatio = {2.5f, 3.5f, 3.0f};

    ProfileRanges.Ph = {7.0f, 8.6f, 7.8f};
    ProfileRanges.Temperature = t.profileTemperature;
    SystemSpec = t.systemSpec;

    // Each point 16.66666 above the one before, in single precision as the tables are kept.
    BlendPointPercents[0] = 0.0f;
    // A running sum: point 3 is about 50 and point 6 about 99.99996, just short of 100. Points 7
    // to 9 go on past 100, to about 150.
    for (int i = 1; i < 10; ++i)
        BlendPointPercents[i] = BlendPointPercents[i - 1] + 16.66666f;
    // Copied rather than summed again, so both tables start out identical.
    for (int i = 0; i < 10; ++i)
        BlendPagePercents[i] = BlendPointPercents[i];
}

const char* AcidFeedName(int choice) {
    static const char* const kNames[] = {"98% Sulfuric Acid", "35% Hydrochloric Acid",
                                         "Carbon Dioxide", "53% Nitric Acid"};
    // The bound must match the number of names above. The text returned is a literal that the
    // caller must neither change nor free.
    return choice >= 0 && choice < 4 ? kNames[choice] : "None Selected";
}

const char* AlkaliFeedName(int choice) {
    static const char* const kNames[] = {"Lime",         "Soda Ash",       "Sodium Bicarbonate",
                                         "Caustic Soda", "Caustic Potash", "Limestone"};
    return choice >= 0 && choice < 6 ? kNames[choice] : "None Selected";
}

TowerBalanceRecord TowerBalance = {};
// Needs a name of its own, since kStartValues is already taken in this file.
const StartValues kTowerBalanceStartValue(RecordGroup::Program, TowerBalance);
