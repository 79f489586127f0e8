// The model class of a product or metallurgy for the tests of how its output is shown.
#pragma once

#include "engine/product_record.h"

#include <cstdint>

// Gives the record's first raw material the model class `modelClass` (below 2 a dosage, 2 a
// corrosion rate) and a model kind that reads the other way (2 for a dosage class, 0 otherwise),
// as the sample KELTREAT 520 holds a dosage class over a first raw material of model 2: whatever
// takes its heading or unit from the model kind shows the wrong one.
inline void SetModelClass(ProductRecord& record, int modelClass) {
    record.components[0].options[3] = static_cast<std::int16_t>(modelClass);
    record.components[0].modelKind = static_cast<std::int16_t>(modelClass < 2 ? 2 : 0);
}
