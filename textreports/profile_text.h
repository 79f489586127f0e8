// The profile sections of the text reports: the water chemistry (WriteChemistryProfile) and the
// deposition potential indicators (WriteIndicatorProfile) at the seven points of the temperature
// (kind 0), pH (kind 1) or blend (kind 2) profile, as fixed-pitch text 80 columns wide, one column
// per point.
#pragma once

#include "engine/results.h"

#include <cstdint>

// waters: the seven point waters of the kind's table (64 floats each); the other per-point values
// come from that table.
void WriteChemistryProfile(std::int16_t kind, const float* waters);
// results: the seven ResultVectors of the kind's table.
void WriteIndicatorProfile(std::int16_t kind, const ResultVector* results);

// The multi-mix sources side by side, as their two pages show them: "CHEMISTRY OF WATER SOURCES
// MIXED" and "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS", one column per source of the
// store under its weight percent, headed by the sources' identification; a section for each seven
// sources.
void WriteMixSourceChemistry();
void WriteMixSourceIndicators();
