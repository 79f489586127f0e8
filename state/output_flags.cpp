// The model output flags; both start at 0.
#include "state/output_flags.h"

#include "state/selection_records.h"

std::int16_t& DosageActive = AnyProductSelected;
std::int16_t& RateActive = AnyMetalSelected;
