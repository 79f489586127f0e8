// The water balance of a cooling tower: evaporation, drift, leaks, makeup, blowdown and the half
// life of the system, from the tower data in the user's flow and volume units. Single precision,
// term by term as the balance is written; VolumeToGallons and FlowToGpm read the volume and flow
// unit choices (UnitField 22 and 21) of UnitSettings.
#pragma once

// The balance as CalcTowerBalance stores it: flows in the user's flow unit, the half life in
// hours.
struct TowerBalanceRecord {
    float temperatureDifference; // hot - cold, in the temperature unit
    float evaporation;
    float drift;
    float leaks; // a copy of the system data's leaks
    float makeup;
    float blowdown;
    float halfLife; // hours
};

// The tower data the balance reads, in the user's units.
struct TowerData {
    float coldTemperature;
    float hotTemperature;
    float holdingCapacity;    // volume unit
    float recirculationRate;  // flow unit
    float driftPercent;       // % of the recirculation rate
    float leaks;              // flow unit
    float evaporationPercent; // % of the recirculation rate per 10 degrees
    float cycles;             // cycles of concentration
};

// A holding capacity in US gallons: 0 gallons, 1 litres, 2 cubic metres, 3 imperial gallons;
// any other choice is taken as gallons.
float VolumeToGallons(float value);
// A flow in US gallons per minute, by flow unit 0..11 (gpm, gph, gpd, L/min, L/hr, L/day,
// m3/min, m3/hr, m3/day, imperial gpm, gph, gpd); any other choice is taken as gpm.
float FlowToGpm(float value);

// The balance of the tower. Cycles above 1: makeup C / (C - 1) x evaporation, blowdown what is
// left after evaporation, drift and leaks, half life 0.693 x volume / losses in gpm / 60 (6930 x
// volume without losses). Cycles of 1 or less: all water is makeup, no blowdown, half life
// volume / makeup in gpm / 60 (0 without makeup).
TowerBalanceRecord BalanceTower(const TowerData& tower);
