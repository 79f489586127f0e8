// The D.I.C. and index target searches: the pH to which the base water must be dosed so that its
// dissolved inorganic carbon (mg/L as C), or its Langelier index, Ryznar index or calcite
// saturation, meets the target. A step search from the base pH: steps of 0.5 that halve at every
// reversal, each trial one EvalAtTrialPh. Before searching, a target the pH control's chemicals
// cannot reach is refused with a box. The trial pH stays within 0 to 14; a search that ends
// short of its tolerance (at a bound or at its trial cap) takes the trial closest to the target
// and says so once.
#pragma once

#include <cstdint>
#include <vector>

// How a search ended.
enum class SearchEnd {
    Met,      // within the tolerance
    Bound,    // a trial at pH 0 or 14 still short of the target
    TrialCap, // 100 (D.I.C.) or 500 (index) trials
    Stalled,  // the step became too small to move the pH
    Refused,  // refused before searching
};

struct TargetSearchRecord {
    SearchEnd end;
    int trials;
    std::vector<float> trialPh; // in the order made
    float foundPh;              // the pH the results are computed at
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
void EvalAtTrialPh(float trialPh);

// The first part of a trial: the base water dosed to the trial pH and its preparation pass, with
// the carbonate state that pass leaves. The full pass that follows gives the trial's results.
void PrepareAtTrialPh(float trialPh);

// Each returns 0 with the found pH, or -1 after a refusal box. The working analysis and
// EngineResults hold the water at the found pH.
int SearchTargetDic(float* foundPh);
// indexKind: 0 Langelier (ResultVector slot 10), 1 Ryznar (11, falls as the pH rises), 2 calcite
// saturation (0); any other value searches as 0.
int SearchTargetIndex(int indexKind, float* foundPh);
