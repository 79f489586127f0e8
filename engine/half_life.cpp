// The residence time of a cooling system from evaporation, drift, leaks and blowdown.
#include "engine/half_life.h"

#include "engine/units.h"

float HalfLifeResidenceTime(const HalfLifeInputs& spec, float cycles) {
    const float r = spec.recirculationRate;
    // Evaporation E = (hot - cold) x (evaporation % per 10 degrees) / 10 x R / 100
    const float evaporation = (spec.hotTemperature - spec.coldTemperature) *
                              spec.evaporationPer10Degrees / 10.0f * r / 100.0f;
    // Drift D = drift % x R / 100
    const float drift = spec.driftPercent * r / 100.0f;
    const float leaks = spec.leaks;
    float halfLife = 0.0f;
    if (cycles > 1.0f) {
        // Blowdown B = cycles / (cycles - 1) x E - E - D - L
        const float blowdown = cycles / (cycles - 1.0f) * evaporation - evaporation - drift - leaks;
        const float losses = blowdown + drift + leaks;
        halfLife = losses > 0.0f ? 0.693f * spec.holdingCapacity / losses : 0.0f;
    } else {
        // Once through: no 0.693 factor.
        const float losses = evaporation + drift + leaks;
        halfLife = losses > 0.0f ? spec.holdingCapacity / losses : 0.0f;
    }
    if (UnitSettings.choices[UnitField::Temperature] == 0)
        halfLife /= 60.0f;
    return 7200.0f * halfLife;
}
