// The model output flags: whether a treatment product with dosage output or a metallurgy with
// corrosion-rate output is selected.
#pragma once

#include <cstdint>

// Nonzero while a treatment product with dosage output is selected.
extern std::int16_t DosageActive;
// Nonzero while a metallurgy with corrosion-rate output is selected.
extern std::int16_t RateActive;
