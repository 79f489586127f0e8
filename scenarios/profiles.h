// The pH and temperature profiles: the source water taken to seven pH values at the evaluation
// temperature (CalcPhProfile) or to seven temperatures at the evaluation pH (CalcTempProfile),
// each point dosed to its pH with the pH control's acid or alkali, run through both engine passes
// and coupled with the selected products and metallurgies, into PhProfile or TempProfile.
//
// Both are called lazily by every window that shows a profile: a call whose computed flag is set
// and whose product, metallurgy and residence time are those of the last run computes nothing.
// Every call leaves the working analysis equal to the base analysis, and the engine's saved
// carbonate state and the model copy of the base water as it found them.
#pragma once

#include "platform/win.h"

// owner: the window that owns the warning boxes. A run that computes first asks, for each pH of
// the pH profile's seven points or for the temperature profile's evaluation pH, whether to abort
// when carbon dioxide feeds a pH below 6.8 or sodium bicarbonate one above 8.3: Yes ends the run
// with the profile, its computed flag and the working state as they were, and false is returned;
// the same question with the same inputs is then not put again (see ForgetDeclinedProfileRuns).
// True when the profile is current afterwards. Without an entered source water (EnteredWater)
// nothing is computed or asked and false is returned.
bool CalcPhProfile(HWND owner);
bool CalcTempProfile(HWND owner);
// The questions that the user answered Yes are put again at the next run that computes: the main
// window's profile commands call it before they ask for a profile.
void ForgetDeclinedProfileRuns();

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
