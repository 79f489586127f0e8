// Which products and metallurgies are selected, and the limit table of the limit check.
#pragma once

#include "engine/product_record.h"
#include "state/output_flags.h"

#include <cstdint>

// 1 while the slot holds a selected record.
struct SlotFlagsRecord {
    std::int16_t metalOne;
    std::int16_t metalTwo;
    std::int16_t productOne;
    std::int16_t productTwo;
};
// Written by: products workspace
extern SlotFlagsRecord SlotFlags;

// The limits the product limit check compares a water with.
// Written by: workspace
extern ProductLimits LimitCheckLimits;
