// DosedBaseWater: the base water dosed to a pH and prepared there, as the dosing
// (DoseBaseWaterAtPh, dosed_water.h) and its preparation and judgement (PrepareDosedBaseWater) fill
// it in. In a header of its own so that the files below the dosed water (the carbon an acid-fed
// water keeps, kept_carbon.h; the refused waters, refused_points.h) read it without reaching up.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine_snapshot.h"
#include "engine/root_search.h"
#include "engine/water_bounds.h"

#include <cmath>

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
    // The ConstantsBlock the dosing read (the base water's, EnginePart::AllConstants), put back
    // where the water is dosed again (DoseAgainFromAlkalinity).
    EngineSnapshot constants;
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
    // CarbonHeldAbovePh), the most that water's D.I.C. can be (mg/L as C, LeastDicAtMost, found at
    // its preparation without an engine pass) and that D.I.C. itself (LeastDicOfAlkaliFedWater),
    // looked up only where its own carbon comes near the most: NaN where it holds more, and all
    // three NaN where it is not held to one. dic: its own D.I.C. as its judgement read it (its full
    // pass's where that was looked at, else its preparation's carbon).
    float leastDicPh = NAN;
    float leastDicAtMost = NAN;
    float leastDic = NAN;
    float dic = 0;
    // Its preparation's carbon (mg/L as C), whether its full pass was looked at (then `dic` is the
    // full pass's), and the facts it was judged by (JudgeWater), judged again with the route's
    // water's D.I.C. where that is looked up after.
    float preparedDic = 0;
    bool fullPassLooked = false;
    WaterFacts facts;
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
