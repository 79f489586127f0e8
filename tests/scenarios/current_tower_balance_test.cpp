// CalcTowerBalance over a table of towers: the worked example of the cooling-tower dialog, the
// once-through branch at cycles 1, the volume and flow units that convert for the half life,
// a negative blowdown, and a tower without losses.
#include "scenarios/current_tower_balance.h"

#include "engine/units.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TowerCase {
    const char* name;
    int flowUnit;
    int volumeUnit;
    // cold, hot, capacity, recirculation, drift %, leaks, evaporation %, cycles
    TowerData tower;
    float evaporation, drift, makeup, blowdown, halfLifeHours;
};

// The worked example: 70 and 90 F, 100000 gal, 10000 gpm, drift 0.005 %, leaks 5 gpm,
// evaporation 1 % per 10 F: E = 20 x 1 / 10 x 10000 / 100 = 200, D = 0.5; cycles 3: M = 300,
// B = 300 - 200 - 0.5 - 5 = 94.5, half life 0.693 x 100000 / 100 / 60 = 11.55 h.
constexpr TowerData kExample = {70, 90, 100000, 10000, 0.005f, 5, 1.0f, 3};
// Only leaks flow (no recirculation): the half life is volume / leaks in gpm / 60.
constexpr TowerData LeaksOnly(float capacity, float leaks) {
    return {70, 90, capacity, 0, 0.005f, leaks, 1.0f, 1};
}

const TowerCase kCases[] = {
    {"worked example", 0, 0, kExample, 200, 0.5f, 300, 94.5f, 11.55f},
    {"cycles 1: all makeup, no 0.693",
     0,
     0,
     {70, 90, 100000, 10000, 0.005f, 5, 1.0f, 1},
     200,
     0.5f,
     205.5f,
     0,
     100000.0f / 205.5f / 60.0f},
    {"litres per minute: 3.786 L/min is 1 gpm", 3, 0, LeaksOnly(6000, 3.786f), 0, 0, 3.786f, 0,
     100.0f},
    {"gallons per hour: 60 gph is 1 gpm", 1, 0, LeaksOnly(6000, 60), 0, 0, 60, 0, 100.0f},
    {"cubic metres: 1 m3 is 264.13 gal", 0, 2, LeaksOnly(1, 1), 0, 0, 1, 0,
     1.0f / 0.003786f / 60.0f},
    {"imperial gallons and imperial gph", 10, 3, LeaksOnly(1000, 60), 0, 0, 60, 0, 1000.0f / 60.0f},
    {"drift and leaks above what the cycles leave: negative blowdown still counts",
     0,
     0,
     {70, 90, 100000, 10000, 0.005f, 150, 1.0f, 3},
     200,
     0.5f,
     300,
     -50.5f,
     0.693f * 100000 / 100 / 60},
    {"cycled without losses",
     0,
     0,
     {80, 80, 1000, 10000, 0, 0, 1.0f, 3},
     0,
     0,
     0,
     0,
     6930.0f * 1000},
    {"once through without flow", 0, 0, {80, 80, 1000, 0, 0, 0, 1.0f, 1}, 0, 0, 0, 0, 0},
};

void Near(float actual, float expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-6f * (1.0f + std::fabs(expected))) << what;
}

TEST(CalcTowerBalance, TableOfTowers) {
    for (const TowerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetUnitSettings();
        UnitSettings.choices[UnitField::FlowRate] = static_cast<std::int16_t>(c.flowUnit);
        UnitSettings.choices[UnitField::SystemVolume] = static_cast<std::int16_t>(c.volumeUnit);
        const TowerData& t = c.tower;
        SystemSpec = {t.coldTemperature,   t.hotTemperature, 140,     t.holdingCapacity,
                      t.recirculationRate, t.driftPercent,   t.leaks, -1,
                      t.evaporationPercent};
        CycledRanges.ConcentrationRatio = {1, 5, t.cycles};
        CalcTowerBalance();
        Near(TowerBalance.temperatureDifference, t.hotTemperature - t.coldTemperature, "dT");
        Near(TowerBalance.evaporation, c.evaporation, "evaporation");
        Near(TowerBalance.drift, c.drift, "drift");
        Near(TowerBalance.leaks, t.leaks, "leaks");
        Near(TowerBalance.makeup, c.makeup, "makeup");
        Near(TowerBalance.blowdown, c.blowdown, "blowdown");
        EXPECT_NEAR(TowerBalance.halfLife, c.halfLifeHours, 1e-5f * (1.0f + c.halfLifeHours));
        EXPECT_NEAR(SystemSpec.ResidenceTime, 7200.0f * c.halfLifeHours,
                    1e-5f * (1.0f + 7200.0f * c.halfLifeHours));
    }
}

TEST(CalcTowerBalance, WorkedExampleResidenceTime) {
    ResetUnitSettings();
    const TowerData& t = kExample;
    SystemSpec = {t.coldTemperature,   t.hotTemperature, 140,     t.holdingCapacity,
                  t.recirculationRate, t.driftPercent,   t.leaks, 86400,
                  t.evaporationPercent};
    CycledRanges.ConcentrationRatio.Evaluation = 3.0f;
    CalcTowerBalance();
    EXPECT_NEAR(SystemSpec.ResidenceTime, 83160.0f, 0.05f);
    // The third temperature and the tower data are left alone.
    EXPECT_EQ(SystemSpec.ThirdTemperature, 140.0f);
    EXPECT_EQ(SystemSpec.Leaks, 5.0f);
}

// A capacity whose half life overflows single precision leaves a residence time of 0, never
// infinity, for the models that divide by it.
TEST(CalcTowerBalance, ResidenceTimeStaysFinite) {
    ResetUnitSettings();
    SystemSpec = {80, 80, 140, 3e38f, 10000, 0, 0, 86400, 1.0f};
    CycledRanges.ConcentrationRatio.Evaluation = 3.0f;
    CalcTowerBalance();
    EXPECT_EQ(SystemSpec.ResidenceTime, 0.0f);
}

// Every flow and volume unit against its factor; an unknown choice is taken as gpm or gallons.
TEST(CalcTowerBalance, UnitConversionsByChoice) {
    const float gpm[] = {1.0f,          1 / 60.0f,      1 / 1440.0f,
                         1 / 3.786f,    1 / 227.16f,    1 / 5451.84f,
                         1000 / 3.786f, 1000 / 227.16f, 1000 / 5451.84f,
                         1.200949f,     1.200949f / 60, 1.200949f / 1440,
                         1.0f};
    ResetUnitSettings();
    for (int unit = 0; unit < 13; ++unit) {
        SCOPED_TRACE(unit);
        UnitSettings.choices[UnitField::FlowRate] = static_cast<std::int16_t>(unit);
        EXPECT_NEAR(FlowToGpm(100.0f), 100.0f * gpm[unit], 1e-5f * 100.0f * gpm[unit]);
    }
    const float gallons[] = {1.0f, 1 / 3.786f, 1 / 0.003786f, 1.200949f, 1.0f};
    for (int unit = 0; unit < 5; ++unit) {
        SCOPED_TRACE(unit);
        UnitSettings.choices[UnitField::SystemVolume] = static_cast<std::int16_t>(unit);
        EXPECT_NEAR(VolumeToGallons(10.0f), 10.0f * gallons[unit], 1e-5f * 10.0f * gallons[unit]);
    }
}

} // namespace
