// The model output flags; both start at 0.
#include "products/output_flags.h"

#include "products/selection_records.h"

std::int16_t& DosageActive = AnyProductSelected;
std::int16_t& RateActive = AnyMetalSelected;
