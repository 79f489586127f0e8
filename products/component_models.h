// The component models of a product as the editor and the save build them: raw materials in use
// gathered, sorted by target code and name, and written back into the first rows.
#pragma once

#include "state/product_slots.h"

// The sort order of raw materials: ascending target code, then name, then second name, each
// compared byte for byte. Returns negative, 0 or positive.
int CompareComponentModels(const ComponentModel& a, const ComponentModel& b);

// With a component count of 1 or more: gathers the raw materials whose target code is not negative
// and whose weight fraction lies strictly between 0.00001 and 1.01, sorts them, resets the seven
// raw materials (file-name text componentFileText) and writes the sorted ones back into rows
// 1, 2, ... with their fractions, factors and shares; their file names and the texts at 319, 339
// and 359 keep the reset values. The component count and the component models follow the rows.
void BuildComponentModels(ProductSlot& slot, const char* componentFileText = "NEW PRODUCT");
