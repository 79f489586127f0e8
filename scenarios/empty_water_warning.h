// The empty-water box of the target drivers and their searches: below both, so that the driver
// (target_drivers.cpp) and the searches it calls (target_searches.cpp) show it without either
// calling back into the other.
#pragma once

// The empty-water box (once per driver run) when slots 1 to 63 of the working analysis add up to
// exactly 0.
void WarnWhenWaterEmpty();
// A driver run starts: the box is shown again at its first empty water.
void RearmEmptyWaterWarning();
