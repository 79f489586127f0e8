// Tests of the residence time of a cooling system: the cycled and once-through branches, the
// guard against zero losses and the degrees-F division.
#include "engine/half_life.h"

#include "engine/units.h"

#include <gtest/gtest.h>

namespace {

struct HalfLifeCase {
    const char* name;
    HalfLifeInputs spec;
    float cycles;
    std::int16_t temperatureUnit;
    float expected;
};

// Hand-computed: cold 80, hot 100, V 10000, R 1000, drift 0.1 %, leaks 1, evaporation 1 % per 10
// degrees: E = 20 x 1 / 10 x 1000 / 100 = 20, D = 1.
// Cycles 5: B = 5/4 x 20 - 20 - 1 - 1 = 3; h = 0.693 x 10000 / (3 + 1 + 1) = 1386.
// Once through: h = 10000 / (20 + 1 + 1) = 454.545...
const HalfLifeInputs kTower = {80.0f, 100.0f, 10000.0f, 1000.0f, 0.1f, 1.0f, 1.0f};
const HalfLifeInputs kNoLosses = {80.0f, 80.0f, 10000.0f, 1000.0f, 0.0f, 0.0f, 1.0f};

const HalfLifeCase kCases[] = {
    {"cycled, degrees C", kTower, 5.0f, 1, 7200.0f * 1386.0f},
    {"cycled, degrees F: divided by 60", kTower, 5.0f, 0, 7200.0f * 1386.0f / 60.0f},
    {"once through at cycles 1: no 0.693", kTower, 1.0f, 1, 7200.0f * 10000.0f / 22.0f},
    {"no losses, once through", kNoLosses, 1.0f, 1, 0.0f},
    {"no losses, cycled", kNoLosses, 3.0f, 2, 0.0f},
};

TEST(HalfLifeResidenceTime, ByBranchAndTemperatureUnit) {
    for (const HalfLifeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = c.temperatureUnit;
        EXPECT_NEAR(HalfLifeResidenceTime(c.spec, c.cycles), c.expected,
                    1e-5f * (1.0f + c.expected));
    }
    ResetUnitSettings();
}

} // namespace
