// The model output flags; both start at 0.
#include "products/output_flags.h"

std::int16_t DosageActive = 0;
std::int16_t RateActive = 0;
