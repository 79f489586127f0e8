// The pH and temperature profiles: the source water taken to seven pH values at the evaluation
// temperature (CalcPhProfile) or to seven temperatures at the evaluation pH (CalcTempProfile),
// each point dosed to its pH with the pH control's acid or alkali, run through both engine passes
// and coupled with the selected products and metallurgies, into PhProfile or TempProfile.
//
// Both are called lazily by every window that shows a profile: a call whose computed flag is set
// and whose product, metallurgy and residence time are those of the last run computes nothing.
// Every call leaves the working analysis equal to the base analysis and the engine's saved
// carbonate state as it found it.
#pragma once

#include "platform/win.h"

// owner: the window that owns the warning boxes.
void CalcPhProfile(HWND owner);
void CalcTempProfile(HWND owner);

// The table of a ProfileKind (1 temperature, 2 pH, 3 blend); null for any other value.
struct ProfileTableRecord;
ProfileTableRecord* ProfileTableOfKind(int profileKind);

// The seven points from low to high: point k = point k-1 + (high - low) / 6, the last set to high.
void ProfilePoints7(float low, float high, float* points);

// The driver's messages.
inline constexpr const char* kCo2Warning =
    "WARNING: CO2 is not recommended for pH control to a pH below 6.8!  Erroneous results may "
    "occur! Abort?(Y/N)";
inline constexpr const char* kBicarbonateWarning =
    "WARNING: NaHCO3 is not recommended for pH control to a pH above 8.3!   Erroneous results "
    "may occur! Abort?(Y/N)";
inline constexpr const char* kNoMakeUpWater =
    "You must input a make-up water analysis before performing calculations!";
