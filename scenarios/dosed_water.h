// Dosing the base water to a pH: the water the pH control makes of the source water at a pH and
// temperature (DosedBaseWater, dosed_base_water.h), prepared for the engine's full pass, in the
// first units; the pH at which the control turns from acid to alkali; the dosed water judged by the
// one judgement of a water (JudgeWater, engine/water_bounds.h); the refusal of a water that cannot
// be (RefusedFeed, with the reason the drivers give, refused_points.h); the carbon a water fed an
// alkali without carbon holds at least. Every route that brings the base water to a pH (the pH
// target, the searched targets, the profiles, the 3D grid, the dosed blends and mixes) prepares it
// here. The top of the dosing's layers: it calls down into the waters the dosing starts from
// (starting_water.h) and the carbon an acid-fed water keeps (kept_carbon.h), and both of those into
// the steps all three share (dosing_passes.h: the base water made ready, dosed to a pH in the first
// units and prepared, or left as it is); none of them calls back up.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "engine/water_bounds.h"
#include "scenarios/dosed_base_water.h"
#include "scenarios/refused_points.h"
#include "scenarios/starting_water.h"

#include <cmath>

// The base water, from the carbonate state its recalculation left, at `temperature`, dosed to pH
// `ph` by DoseBaseWaterToPh (dosing_passes.h) and prepared there: the working analysis after the
// preparation pass at that pH, its M and P the bicarbonate and carbonate of the pass, ready for the
// full pass; AcidFeed and AlkaliFeed hold the feeds, LastDosing how the dosing went. The dosing
// starts from the base water's M alkalinity as its page shows it; a water fed an acid holds no more
// carbon than the water the control feeds nothing at that temperature, where its chemical turns
// from acid to alkali (at the water's own temperature, where the curve passes through its own pH,
// the water as its page shows it): where the relation's water would hold more, it is dosed again
// from the alkalinity its first preparation shows to hold it. As a feed goes to nothing, the fed
// water goes to the water fed nothing. The dosing and the preparation are computed in the first
// units (first_units.h), so that the same water typed in any units and alkalinity form is dosed to
// one water; the prepared water is given back in the user's units, its total alkalinity (slot 1)
// mg/L as CaCO3. A water left as it is stays in the user's units throughout.
DosedBaseWater PrepareBaseWaterAtPh(float ph, float temperature);
// The most rounds in which a fed water's shown M alkalinity is held to its feed's while each comes
// nearer (16); after four, a water whose rounds do not close is judged where they stop.
// Written by: (only the tests set it)
extern int FedAlkalinityMostRounds;
// Its two halves: the dosing, which tells the feeds (AcidFeed, AlkaliFeed) before any engine pass,
// then the preparation at `ph` of the water so dosed (which may set d.alkalinity to the water's
// whole alkalinity when nothing was fed) and its judgement.
DosedBaseWater DoseBaseWaterAtPh(float ph, float temperature);
void PrepareDosedBaseWater(DosedBaseWater& d, float ph);

// The pH at which the pH control turns from acid to alkali as it doses the base water at
// `temperature` (DoseBaseWaterAtPh): the pH the prediction curve puts the water at, from its whole
// alkalinity. Below it the control feeds acid, above it alkali; there it feeds nothing, and the
// fed waters on either side run on to the water it feeds nothing there. NaN for a water without
// carbonate, which follows no curve. LastDosing, AcidFeed and AlkaliFeed are as a dosing leaves
// them.
float DosingTurningPh(float temperature);

// PrepareBaseWaterAtPh, with a fed water that is none (DosedBaseWater::noWater: its feed past what
// a litre of water can take, or the water it makes no water) refused: the water is then prepared
// at `ph` without a feed, as when the pH control cannot move it there (AcidFeed and AlkaliFeed 0),
// and `refused` says so and keeps the feeds refused. A water the control fed nothing is the water
// without a feed already: it is given back as it is, its noWater for the caller to read (the pH
// target refuses it; a profile's point or a grid's cell shows its values as not computed where it
// holds more carbonic acid than any water, more alkalinity and other anions than its cations carry
// or solids that reach the litre, and shows it where only its M alkalinity lies below its
// hydroxide, as the engine computes such a water: ShownWaterIsNone).
DosedBaseWater PrepareBaseWaterWithinBound(float ph, float temperature, RefusedFeed* refused);

// The values of a shown water's analysis that no water holds (ShownWaterIsNone): the carbonate its
// preparation derives, its M and P alkalinity and its dissolved carbonic acid, set to
// NotComputedResult; its ions, pH and temperature stay.
void ClearCarbonateOfNoWater(float* water);

// The D.I.C. [mg/L as C] a water fed an alkali that brings no carbon holds at least above
// CarbonHeldAbovePh (engine/water_bounds.h), at `temperature`: that of the route's water at `ph`,
// the higher of the pH where the control turns and CarbonHeldAbovePh. Above CarbonHeldAbovePh that
// is the water fed nothing where the control turns (StartingDic's carbon itself, `shown` the water
// as BaseWaterAsShown gives it); at it, the water the control feeds to that pH, as its page shows
// it, kept under the base water's key (KeyOfBaseWater) with the water its dosing makes there. Every
// record it writes is put back.
float LeastDicOfAlkaliFedWater(const ShownWater& shown, float temperature, float ph);
// A bound above that D.I.C. [mg/L as C] found without an engine pass, from the alkalinity of the
// route's water at `ph` (the whole alkalinity of the water fed nothing where the control turns,
// the alkalinity the control feeds the water to at CarbonHeldAbovePh): the carbon that alkalinity
// carries at most at `ph`, all of it as bicarbonate with its carbonic acid beside it, and never
// below the water as its page shows it (`shown`, which stands for a starting water whose full pass
// did not settle). Infinite where the route's water at `ph` is fed an acid. A fed water that holds
// more is held to the route's carbon without that carbon being looked up (PrepareDosedBaseWater).
float LeastDicAtMost(const ShownWater& shown, float temperature, float ph);
