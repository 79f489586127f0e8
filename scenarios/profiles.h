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

#include <string>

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

// The box of a run that computes a profile: the points it could not compute as asked
// (RefusedPointsText: a feed refused, a water that cannot be) and those shown with the values of a
// speciation that did not settle (it ended at its iteration limit: values of no water found).
// It is kept with the profile's table and said only over a window that shows the profile (its
// pages, the one-page summary of it, the 2D graph of it: ProfileShownHook): by the command that
// opens one (SayProfileBox), and by a run that computes the profile while one is open. A run
// says nothing while a modal window takes the keys (ModalWindowUp) or a ProfileBoxHold lives: its
// box waits for SayPendingProfileBoxes, which every run calls first, and which says it where a
// window still shows the profile. `profileKind`: 1 temperature, 2 pH.
// The box kept for the profile's table as it stands; empty when its run computed every point as
// asked, or when the table is not one this session computed (read from a workspace).
std::string ProfileBoxText(int profileKind);
// Says the kept box of a current profile, over the window the caller has just opened to show it.
void SayProfileBox(HWND owner, int profileKind);
// Says the boxes held back where a window still shows their profile (nothing while a modal window
// is up or a hold lives); a box held back over no window is dropped, and said when one opens.
void SayPendingProfileBoxes(HWND owner);
// While one lives, a run keeps its box for the caller: a command that computes a profile and then
// opens the window that shows it says the box once, over that window.
class ProfileBoxHold {
public:
    ProfileBoxHold();
    ~ProfileBoxHold();
    ProfileBoxHold(const ProfileBoxHold&) = delete;
    ProfileBoxHold& operator=(const ProfileBoxHold&) = delete;
};
// Whether a window shows the profile of `profileKind` now; set at start-up (InstallHooks). Null:
// none does.
// Written by: shell
extern bool (*ProfileShownHook)(int profileKind);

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
