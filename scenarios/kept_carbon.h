// The carbon an acid-fed water keeps: an acid brings no carbon, so that a water the pH control
// feeds an acid holds no more than the water it starts from. Where the water the dosing's relation
// gives would hold more, the water is prepared again holding that carbon and its feed found by the
// secant (KeepCarbonOfAcidFedWater), and where its full pass still holds more, the carbon is aimed
// lower again for a few rounds (AimAgainUntilAtMost). Below the dosed water (dosed_water.h), which
// calls it: it calls only the steps the dosing shares (dosing_passes.h).
#pragma once

#include "engine/root_search.h"
#include "scenarios/dosed_base_water.h"

// The rounds of the secant that finds the feed of an acid-fed water keeping its carbon (6).
// Written by: (only the tests set it)
extern int KeptCarbonFeedRounds;

// The base water dosed again to `ph` as the dosed water `d` was (at its temperature, with the
// constants it was dosed by and its dosing's entry), from the alkalinity `a` [mg/L as CaCO3] given
// to the dosing as kept (the one that keeps an acid-fed water's carbon, or the one a water without
// carbonate is fed to); the pH and the alkalinity the dosing reached are written to `d`, and the
// water dosed is left in the working analysis, not yet prepared.
void DoseAgainFromAlkalinity(DosedBaseWater& d, float ph, double a);

// The dosed water `d`, dosed to `ph` and prepared there (in the first units), made to keep the
// carbon of the water it starts from (d.entry.dic) where it was fed an acid: where the water the
// relation gives at the pH would hold more carbon than the water came with, the water is prepared
// again holding its own carbon, and the feed is the alkalinity that carbon leaves taken away.
// Returns how the feed search ended: NotSearched where the water is the relation's (or no acid was
// fed), the end of the preparation's own search where it could not hold the carbon, StepLimit where
// its full pass still holds more carbon than the water had after the rounds.
SearchResult KeepCarbonOfAcidFedWater(DosedBaseWater& d, float ph);
