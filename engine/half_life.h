// The residence time of a cooling system from its SystemSpec data (the computation behind
// CalcHalfLife, which reads the SystemSpec record of the scenario settings).
#pragma once

// The SystemSpec values the residence time uses, in the user's units.
struct HalfLifeInputs {
    float coldTemperature;
    float hotTemperature;
    float holdingCapacity;   // V
    float recirculationRate; // R
    float driftPercent;
    float leaks;                   // L
    float evaporationPer10Degrees; // evaporation % per 10 degrees
};

// 7200 x the half-life h of the system at the given cycles of concentration; 0 when the losses
// are not positive. h is divided by 60 while the temperature unit (UnitField 18) is F.
float HalfLifeResidenceTime(const HalfLifeInputs& spec, float cycles);
