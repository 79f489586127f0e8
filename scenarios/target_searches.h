// The D.I.C. and index target searches: the pH to which the base water must be dosed so that its
// dissolved inorganic carbon (mg/L as C), or its Langelier index, Ryznar index or calcite
// saturation, meets the target. Each trial is the base water dosed to a pH by the pH control, as
// the pH target doses it (EvalAtTrialPh). A target that the water fed nothing meets (the water the
// control feeds nothing where it turns from acid to alkali, or the water as it is, each at the
// evaluation temperature) is met with nothing fed. Otherwise the search tries the whole range, pH
// 1 to 14, in even steps on each side of the pH at which the control turns, looks between each two
// neighbouring trials for the target nearest that pH (a sign change of the mismatch closed by
// regula falsi; a value that comes nearer the target at a trial than at both its neighbours closed
// on by golden sections, for a target crossed twice between them), and takes of each root found
// the edge of the tolerance nearest that pH, a hundredth inside it: the met target with the least
// feed. Only a trial to which the control fed its chemical (a feed the pages show, not 0.00 mg/L;
// or the water left as it is) counts, only a water that can be (DosedBaseWater::noWater), and only
// one whose engine runs settled (and the runs of the waters it was dosed from); an index that is
// the mark of a saturation pH not computed is no value: the search looks past them, as it looks
// past a turn of the values. A target that no trial meets is shown at the closest value, closed on
// between the trials beside the closest one, between the turning pH and the first trials of the
// grid (where the kind of water the control makes may change) and up to the edges where the value
// begins to be none, a trial being closer than another only by more than the step in which the
// page shows the value, and of those equally close the one fed least; but only where it comes
// closer than the water as it is and than the water the control feeds nothing (to which the fed
// waters run on as their feed goes to nothing) by more than that step and by at least 1 % of the
// way, a gain an engineer would feed a chemical for, and only where both settled and are waters
// (no gain is measured against a water that cannot be). Otherwise the water is shown as it is, at
// its own pH without a feed. Either is said once.
// With a product selected whose orthophosphate, polyphosphate or zinc the model cycles feed back,
// the two waters fed nothing are judged as their pages show them, the product's species fed back
// (FedBackValue, once each a search): a target either so meets is met with nothing fed, and the
// driver holds the water it shows at the closest found to them as shown (GainsAsShown).
// Where each step lives: the walk over the range and what the search ends with in
// target_searches.cpp; one trial and the trials a search has made in target_trials.h; the closings
// between trials (the root and the edge of its tolerance, the nearest value, the edges where the
// control begins to feed or the value to be none, the closest value) in target_closings.h; the
// search's record in target_search_record.h.
#pragma once

#include "scenarios/dosed_water.h"
#include "scenarios/target_search_record.h"

#include <string>

// What the driver says of a target shown at the closest found, `reached` the value its result
// holds there: "The Target D.I.C. 14.51 mg/L could not be reached with the selected pH control.
// The results are shown at pH 5.89, the closest found, where it is 28.74 mg/L."
std::string ClosestFoundText(const TargetSearchRecord& r, float reached);

// Whether a water shown with `value` comes meaningfully closer to the target than each water fed
// nothing of the search as its page shows it (by more than the step in which the page shows the
// value and by at least 1 % of the way), none of them being one against which nothing is measured.
bool GainsAsShown(const TargetSearchRecord& r, float value);
// The record turned to the water shown as it is, at its own pH with nothing fed (NoRoot), with the
// box that says why.
void ShowAsItIs(TargetSearchRecord& r);

// The trial caps.
constexpr int DicSearchTrials = 100;
constexpr int IndexSearchTrials = 500;

// The base water dosed to the trial pH and computed (preparation and full pass): afterwards the
// working analysis holds it and EngineResults its full-pass results; LastCarbonate and the
// ConstantsBlock values K1 to the alkalinity are as before the call.
DosedBaseWater EvalAtTrialPh(float trialPh);

// The first part of a trial: the base water dosed to the trial pH and its preparation pass, with
// the carbonate state that pass leaves. The full pass that follows gives the trial's results.
DosedBaseWater PrepareAtTrialPh(float trialPh);

// Each returns how it went, with the pH the results are to be shown at (foundPh), or Refused
// after a refusal box; the caller prepares the water there again (PrepareAtTrialPh).
// `fedBack` judges the waters fed nothing as their pages show them.
TargetSearchRecord SearchTargetDic(const FedBackValue& fedBack = {});
// indexKind: 0 Langelier (ResultVector slot 10), 1 Ryznar (11, falls as the pH rises), 2 calcite
// saturation (0); any other value searches as 0.
TargetSearchRecord SearchTargetIndex(int indexKind, const FedBackValue& fedBack = {});
