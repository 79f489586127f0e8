// The model output flags: whether a treatment product with dosage output or a metallurgy with
// corrosion-rate output is selected. They are the workspace's "any product selected" and "any
// metal selected" shorts, so a workspace read, New and a choice all set the one flag.
#pragma once

#include <cstdint>

// Nonzero while a treatment product with dosage output is selected.
// Written by: products graphs workspace
extern std::int16_t AnyProductSelected;
// Nonzero while a metallurgy with corrosion-rate output is selected.
// Written by: products workspace
extern std::int16_t AnyMetalSelected;
