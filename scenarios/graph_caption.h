// The captions of the one-page summary's graphs as the what-if dialog shows them beside its graph
// buttons.
#pragma once

#include <cstdint>

// A caption buffer: at most 79 characters and the terminating zero.
inline constexpr int kGraphCaptionSize = 80;

// Builds the caption of a GraphKind: the kind's base text (a mineral with its formula, an index,
// a solubility, a treatment's name with its model text), then " (x SAT)" for saturation levels
// or " (mg/L)" for momentary excesses. Kind -1 (an empty slot) gives an empty caption. Kind 94
// also sets the graphs' corrosion-rate unit text. The caption never exceeds 79 characters,
// whatever the product and metallurgy names hold.
void GetGraphCaption(std::int16_t kind, char* caption);
