// The D.I.C. and index target searches: the pH to which the base water must be dosed so that its
// dissolved inorganic carbon (mg/L as C), or its Langelier index, Ryznar index or calcite
// saturation, meets the target. Each trial is the base water dosed to a pH by the pH control, as
// the pH target doses it (EvalAtTrialPh). The search tries the whole range, pH 1 to 14, in even
// steps from the water's own pH on each side, and closes each sign change of the target's
// mismatch between two neighbouring trials by regula falsi; of the pHs found, the one with the
// smaller feed is taken. Only a trial to which the control fed its chemical (or the water left as
// it is) counts, and an index that is the mark of a saturation pH not computed is no value: the
// search looks past them, as it looks past a turn of the values. A target that no trial meets is
// shown at the trial closest to it, or, where no fed water comes closer than the water itself, at
// the water's own pH without a feed; either is said once.
#pragma once

#include "scenarios/recalc_water.h"

#include <cstdint>
#include <string>
#include <vector>

// How a search ended.
enum class SearchEnd {
    Met,         // within the tolerance
    Closest,     // no trial met it: the trial closest to it is shown
    Unreachable, // no fed water comes closer than the water itself: shown as it is, nothing fed
    TrialCap,    // 100 (D.I.C.) or 500 (index) trials computed: the closest one is shown
    Refused,     // refused with a box that says what the control would need; nothing shown
};

struct TargetSearchRecord {
    SearchEnd end;
    int trials;                 // every trial, also those only dosed
    int computedTrials;         // those computed by the engine, which the caps count
    std::vector<float> trialPh; // in the order made
    float foundPh;              // the pH the results are computed at
    std::string said;           // what the driver says once the result is computed, or empty
};
// The outcome of the last search.
// Written by: scenarios
extern TargetSearchRecord LastTargetSearch;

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

// Each returns 0 with the pH the results are to be shown at, or -1 after a refusal box; the
// caller prepares the water there again (PrepareAtTrialPh). LastTargetSearch tells how it ended.
int SearchTargetDic(float* foundPh);
// indexKind: 0 Langelier (ResultVector slot 10), 1 Ryznar (11, falls as the pH rises), 2 calcite
// saturation (0); any other value searches as 0.
int SearchTargetIndex(int indexKind, float* foundPh);
