// Product and metallurgy selection state.
#include "state/selection_records.h"

#include "engine/start_values.h"

std::int16_t AnyProductSelected = 0;
std::int16_t AnyMetalSelected = 0;
// Zeroed as a static object, so all four slots start out unselected.
SlotFlagsRecord SlotFlags;
ProductLimits LimitCheckLimits;
const StartValues kStartValues(RecordGroup::Program, AnyProductSelected, AnyMetalSelected,
                               SlotFlags, LimitCheckLimits);
