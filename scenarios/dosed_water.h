// Dosing the base water to a pH: the water the pH control makes of the source water at a pH and
// temperature (DosedBaseWater), prepared for the engine's full pass, in the first units; the pH at
// which the control turns from acid to alkali; the dosed water judged by the one judgement of a
// water (JudgeWater, engine/water_bounds.h); the refusal of a water that cannot be (RefusedFeed,
// with the reason the drivers give, refused_points.h); the base water left as it is. Every route
// that brings the base water to a pH (the pH target, the searched targets, the profiles, the 3D
// grid, the dosed blends and mixes) prepares it here. The waters the dosing starts from are kept
// in starting_water.h, the carbon an acid-fed water keeps is found in kept_carbon.h, and the
// passes they share are in dosing_passes.h.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "engine/water_bounds.h"
#include "scenarios/refused_points.h"

#include <cmath>

// The base water in the working analysis dosed to a pH by DoseToTargetPh, at the temperature the
// caller has set in the working analysis. At the base water's own pH and temperature nothing is
// fed and its carbonate stays: that point is the base water itself, whatever pH the pH prediction
// would give it. True at that point.
bool DoseBaseWaterToPh(float targetPh, float* phOut, float* alkalinityOut);

// The base water, from the carbonate state its recalculation left, at `temperature`, dosed to pH
// `ph` by DoseBaseWaterToPh and prepared there: the working analysis after the preparation pass at
// that pH, its M and P the bicarbonate and carbonate of the pass, ready for the full pass;
// AcidFeed and AlkaliFeed hold the feeds, LastDosing how the dosing went. The dosing starts from
// the base water's M alkalinity as its page shows it; a water fed an acid holds no more carbon
// than the water the control feeds nothing at that temperature, where its chemical turns from
// acid to alkali (at the water's own temperature, where the curve passes through its own pH, the
// water as its page shows it): where the relation's water would hold more, it is dosed again from
// the alkalinity its first preparation shows to hold it. As a feed goes to nothing, the fed water
// goes to the water fed nothing.
// The dosing and the preparation are computed in the first units (first_units.h), so that the
// same water typed in any units and alkalinity form is dosed to one water; the prepared water is
// given back in the user's units, its total alkalinity (slot 1) mg/L as CaCO3. A water left as it
// is stays in the user's units throughout.
// A dosed water is judged once prepared (noWater, by JudgeWater of water_bounds.h, which the input
// form holds a typed water to): a fed water that cannot be is shown by no route, nor counted by a
// search; what each route shows in its place is told at PrepareBaseWaterWithinBound. Its
// speciation's end is not judged: the bound of its feed stands for it. Fed or not, its M
// alkalinity and its other anions are held to its cations, its own and its feed's
// (AnionsBeyondCations); fed nothing, its dissolved solids to its litre (SolidsBeyond). A fed
// water is shown as the water its feed makes: its M alkalinity, as the full pass shows it, the
// alkalinity the dosing reached (the feed is its change times the chemical's factor). Fed an alkali
// that brings no carbon above CarbonHeldAbovePh, it holds no less carbon than the water the same
// route makes at the higher of the pH where the control turns and that pH (CarbonLostBelow): where
// the relation's water would hold less, it is none (NoWater::CarbonLost).
struct DosedBaseWater {
    float reachedPh;         // the pH the dosing reached (its phOut)
    float alkalinity;        // the alkalinity it returned, mg/L as CaCO3
    bool asItIs;             // the base water's own pH and temperature: left as it is, not dosed
    float temperature;       // the temperature it was dosed at
    DosingEntryRecord entry; // what the dosing started from (the water as its page shows it)
    // Dosed on the acid's side of the pH where the control turns (`turning`): entry.dic is the
    // carbon of the water fed nothing there, or, where `startingBelow`, a bound below it that the
    // preparation looks at. shownDic: the D.I.C. of the water as its page shows it.
    bool startingBelow = false;
    float turning = 0;
    float shownDic = 0;
    // Whether the waters it was dosed from (the water as its page shows it, the water fed nothing
    // where the control turns) came from engine runs that settled. A page shows a water dosed from
    // one whose speciation ended at its limit, as it shows that water itself; a search measures
    // nothing from it.
    bool startSettled = true;
    float constants[ConstSlot::Count]; // the ConstantsBlock the dosing read (the base water's)
    // How the acid-fed water was made to keep its carbon: NotSearched where it is the relation's
    // water (or was not fed an acid), else how the search for its feed ended; a water whose end
    // gave no value is none (NoWater::CarbonNotKept).
    SearchEnd carbonKeptEnd = SearchEnd::NotSearched;
    // How the rounds that hold the M alkalinity its full pass shows to the alkalinity its feed
    // brings ended (HoldShownAlkalinityToFeed); NotSearched where none were made. A water whose
    // rounds gave no value is not the water its feed makes (NoWater::NotItsFeedsWater).
    SearchEnd feedHeldEnd = SearchEnd::NotSearched;
    // Fed an alkali that brings no carbon above CarbonHeldAbovePh: the pH of the route's water
    // whose carbon it holds at least (the higher of the pH where the control turns and
    // CarbonHeldAbovePh) and that water's D.I.C. (mg/L as C, LeastDicOfAlkaliFedWater), found at
    // its preparation; both NaN where it is not held to one. dic: its own D.I.C. as its judgement
    // read it (its full pass's where that was looked at, else its preparation's carbon).
    float leastDicPh = NAN;
    float leastDic = NAN;
    float dic = 0;
    NoWater noWater = NoWater::None; // always None for a water left as it is
    float hydroxide = 0;    // its hydroxide less its hydrogen ions, mg/L as CaCO3 (the pass's)
    float carbonicAcid = 0; // its carbonic acid, mg/L as H2CO3 (the pass's)
    // The cations that carry its anions, mg/L as CaCO3 as equivalents: its own (the pass's), at
    // least the source's and the feed's (each equivalent of alkalinity an alkali adds brings one
    // of its cation), and what the source's analysis leaves out beside its own anions (`leftOut`,
    // which the judgement holds beside its tolerance: AnionsBeyondCations).
    float cations = 0;
    float leftOut = 0;
    float anions = 0; // its other anions, mg/L as CaCO3 (the pass's: chloride, sulfate, ...)
    float shownAlkalinity = 0; // the M alkalinity the pass shows, mg/L as CaCO3
    // Its dissolved matter, mg/L: the full pass's Calculated T.D.S. where that pass was looked at,
    // else what the preparation converted.
    float dissolvedSolids = 0;
    float dosed[IonSlot::Count]; // the working analysis the dosing left, in the first units
    // The cations and other anions of the water as it is (entry), mg/L as CaCO3 as equivalents.
    float sourceCations = 0;
    float sourceAnions = 0;
};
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
// What a refusal of `dosed` (at `ph`, fed or not, the feeds AcidFeed and AlkaliFeed as its dosing
// left them) says.
RefusedFeed RefusedFeedOf(const DosedBaseWater& dosed, float ph, bool fed);

// Whether the water a profile's point or a grid's cell shows, as PrepareBaseWaterWithinBound gives
// it back, is no water even without a feed: it holds more carbonic acid than any water holds (the
// input form refuses such a water typed), more alkalinity and other anions than its cations carry,
// or dissolved
// solids that weigh as much as its litre. Its values are then shown as not computed. A water below
// its hydroxide whose cations carry that hydroxide is one: the engine computes it with the
// alkalinity of its hydroxide, as the form takes it typed, with a warning.
bool ShownWaterIsNone(const DosedBaseWater& shown);
// The values of a shown water's analysis that no water holds (ShownWaterIsNone): the carbonate its
// preparation derives, its M and P alkalinity and its dissolved carbonic acid, set to
// NotComputedResult; its ions, pH and temperature stay.
void ClearCarbonateOfNoWater(float* water);

// The base water left as it is, ready for the full pass its recalculation made: the working
// analysis from the base water with the carbonate species of its preparation (LastCarbonate) as
// corrected carbonate, the preparation counted as done.
void PrepareBaseWaterAsItIs();
