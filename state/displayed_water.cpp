// The DisplayedWater record.
#include "state/displayed_water.h"

DisplayedWaterRecord DisplayedWater = {nullptr, nullptr, 0.0f, 0.0f, 0.0f, 0.0f};
