// The DisplayedWater record.
#include "state/displayed_water.h"

#include "engine/start_values.h"

// Both pointers start null, so nothing may be read through them until they are set.
DisplayedWaterRecord DisplayedWater = {nullptr, nullptr, 0.0f, 0.0f, 0.0f, 0.0f};
const StartValues kStartValues(RecordGroup::Program, DisplayedWater);
