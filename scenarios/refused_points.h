// The points of a run (a profile's points, a grid's cells) that the pH control cannot bring to
// their pH, or that no water can be: RefusedPoints counts them as a run computes them, and
// RefusedPointsText is the one box the run says of them after its points.
#pragma once

#include "scenarios/dosed_water.h"

#include <string>

// The points of a run (a profile's points, a grid's cells) whose feed was refused or that no water
// can be even without a feed: how many, how many of them are no water (shown as N/A), and the
// first with its pH and temperature; and the first of no water, with why it is none, where that is
// not the first point's reason already (the first point's feed was refused, or it is a water).
struct RefusedPoints {
    int count = 0;
    int noWater = 0;
    float ph = 0, temperature = 0;
    RefusedFeed first;
    float noWaterPh = 0, noWaterTemperature = 0;
    RefusedFeed firstNoWater; // beyondAnyWater false: the first reason stands for it
    // Counts a point prepared at ph and temperature as PrepareBaseWaterWithinBound gave it back
    // (`shown`, its feed `refused` or not) when its feed was refused or the water shown is none
    // (ShownWaterIsNone; RefusedFeedOf the unfed water then says why, where no feed was refused).
    // True where the water shown is none.
    bool Note(const RefusedFeed& refused, const DosedBaseWater& shown, float atPh,
              float atTemperature);
};
// The one box a run says after its points, naming them by `points` ("point(s) of the pH
// profile") and one of them by `point` ("point"), and the first of no water where its reason is
// not the first point's; empty when none was refused.
std::string RefusedPointsText(const RefusedPoints& r, const char* points, const char* point);
