// The cooling-tower balance and the volume and flow conversions it uses.
#include "engine/tower_balance.h"

#include "engine/units.h"

namespace {

// US gallons per imperial gallon.
constexpr float kImperialGallon = 1.200949f;
// Litres per US gallon, as the conversions have it.
constexpr float kLitresPerGallon = 3.786f;

} // namespace

float VolumeToGallons(float value) {
    switch (UnitSettings.choices[UnitField::SystemVolume]) {
    case 1: // litres
        return value / kLitresPerGallon;
    case 2: // cubic metres
        return value / 0.003786f;
    case 3: // imperial gallons
        return kImperialGallon * value;
    default: // gallons
        return value;
    }
}

float FlowToGpm(float value) {
    switch (UnitSettings.choices[UnitField::FlowRate]) {
    case 1: // gph
        return value / 60.0f;
    case 2: // gpd
        return value / 1440.0f;
    case 3: // L/min
        return value / kLitresPerGallon;
    case 4: // L/hr
        return value / 227.16f;
    case 5: // L/day
        return value / 5451.84f;
    case 6: // m3/min
        return 1000.0f * value / kLitresPerGallon;
    case 7: // m3/hr
        return 1000.0f * value / 227.16f;
    case 8: // m3/day
        return 1000.0f * value / 5451.84f;
    case 9: // imperial gpm
        return kImperialGallon * value;
    case 10: // imperial gph
        return kImperialGallon * value / 60.0f;
    case 11: // imperial gpd
        return kImperialGallon * value / 1440.0f;
    default: // gpm
        return value;
    }
}

TowerBalanceRecord BalanceTower(const TowerData& t) {
    TowerBalanceRecord b{};
    const float r = t.recirculationRate;
    // dT = hot - cold
    b.temperatureDifference = t.hotTemperature - t.coldTemperature;
    // E = dT x evaporation % / 10 x R / 100
    b.evaporation = b.temperatureDifference * t.evaporationPercent / 10.0f * r / 100.0f;
    // D = drift % x R / 100
    b.drift = t.driftPercent * r / 100.0f;
    const float volume = VolumeToGallons(t.holdingCapacity);
    b.leaks = t.leaks;
    const float c = t.cycles;
    if (c > 1.0f) {
        // M = C / (C - 1) x E; B = M - E - D - L
        b.makeup = c / (c - 1.0f) * b.evaporation;
        b.blowdown = b.makeup - b.evaporation - b.drift - b.leaks;
        if (b.blowdown + b.drift + b.leaks > 0.0f)
            b.halfLife = 0.693f * volume /
                         (FlowToGpm(b.blowdown) + FlowToGpm(b.drift) + FlowToGpm(b.leaks)) / 60.0f;
        else
            b.halfLife = 6930.0f * volume;
    } else {
        // Once through: M = E + D + L, no blowdown, no factor 0.693.
        b.makeup = b.evaporation + b.drift + b.leaks;
        b.blowdown = 0.0f;
        b.halfLife = b.makeup > 0.0f ? volume / FlowToGpm(b.makeup) / 60.0f : 0.0f;
    }
    return b;
}
