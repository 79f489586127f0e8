// The product limit table: the fixed slot layout, BuildProductLimits (the table derived from the
// raw materials of a product that carries none) and ResetLimits.
#pragma once

#include "engine/minerals.h"
#include "engine/product_record.h"
#include "state/product_slots.h"

// Parameter codes of limit slots 0..22 as BuildProductLimits lays them out; slots 23..29 get none.
inline constexpr int FixedLimitCodeCount = 23;
inline constexpr std::int16_t FixedLimitCodes[FixedLimitCodeCount] = {
    SaturationSlotOf(Mineral::Calcite),
    SaturationSlotOf(Mineral::Gypsum),
    73, // ResultVector 73
    72, // ResultVector 72
    SaturationSlotOf(Mineral::Silica),
    SaturationSlotOf(Mineral::Fluorite),
    111, // Iron
    112, // aluminium
    SaturationSlotOf(Mineral::MagnesiumSilicate),
    10, // Langelier Index
    11, // Ryznar Index
    31, // Puckorius Index
    ExcessSlotOf(Mineral::Strengite),
    SaturationSlotOf(Mineral::TricalciumPhosphate),
    SaturationSlotOf(Mineral::Hydroxyapatite),
    SaturationSlotOf(Mineral::Anhydrite),
    ExcessSlotOf(Mineral::TricalciumPhosphate),
    SaturationSlotOf(Mineral::Siderite),
    SaturationSlotOf(Mineral::Strengite),
    SaturationSlotOf(Mineral::FerricHydroxide),
    SaturationSlotOf(Mineral::Aragonite),
    71, // ResultVector 71
    70, // ResultVector 70
};

// The slot of a code in the fixed layout, or -1 when the layout does not list it.
int FixedLimitSlot(int code);

// Rebuilds slot.limits from the slot's raw materials: the record's own raw materials 0..count-1,
// or its component models 0..count-1 when the count exceeds 7.
void BuildProductLimits(ProductSlot& slot);
// The same on the working product.
void BuildProductLimits();

// Resets the given table to the default code list (enabled flags untouched), then rebuilds the
// working product's table; returns 0.
int ResetLimits(int unused, ProductLimits* limits);
