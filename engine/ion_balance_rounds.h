// The rounds of the ion balance that complete a water before its full pass, as its recalculation
// runs them (and the reading of a typed water as the recalculation computes it): the balancing ion
// takes the amount each preparation pass finds, and the water is prepared again as it now is, until
// the amount leaves the ion as it is, cannot be added, or the rounds run out; and how they ended.
#pragma once

#include "engine/results.h"
#include "engine/root_search.h"
#include "engine/units.h"

#include <cmath>
#include <limits>

// The rounds at most (8): each adds once and prepares once. Adding an ion pairs some of the others,
// so that the first amount may fall a little short of the gap; a water balances in a round or two.
// Written by: (only the tests set it)
extern int IonBalanceRounds;

// The rounds on `water` (the 64 values the last preparation pass read, whose balancing amount and
// flags it left): add(ion, balanced) writes the ion's balanced value wherever the water is kept
// (into `water` too), prepare() runs the preparation pass of the water as it now is. Ends:
// Converged where the last preparation finds nothing to add (within five per cent, or an amount
// that leaves the ion's float as it is); NotSearched where it finds a gap but no ion is chosen to
// take it; NoRoot where the ion cannot take the amount (it would need a negative ion, or an amount
// the engine holds at its limit or that is not a number): the ion stays as it was; StepLimit where
// the rounds ran out with an amount still to add, the water that of the last round. x the ion's
// value in `water` as the rounds leave it (NaN without an ion), fx the amount the last preparation
// found and the rounds did not add (0 without an ion), evaluations the preparations run.
template <class Add, class Prepare>
SearchResult RunIonBalanceRounds(const float* water, Add&& add, Prepare&& prepare) {
    for (int round = 0;; ++round) {
        const int ion = BalancingIonSlot();
        if (ion < 0) {
            const bool gap = UnitSettings.balancing.anionBalanced != 0 ||
                             UnitSettings.balancing.cationBalanced != 0;
            return {std::numeric_limits<double>::quiet_NaN(), 0.0,
                    gap ? SearchEnd::NotSearched : SearchEnd::Converged, round};
        }
        const float amount = EngineResults[ResultSlot::BalancingAmount];
        const float balanced = water[ion] + amount;
        const bool cannot =
            !std::isfinite(balanced) || balanced < 0.0f || std::fabs(amount) >= NotComputedResult;
        const bool same = !cannot && balanced == water[ion];
        if (same)
            return {water[ion], amount, SearchEnd::Converged, round};
        if (round >= IonBalanceRounds)
            return {water[ion], amount, SearchEnd::StepLimit, round};
        if (cannot)
            return {water[ion], amount, SearchEnd::NoRoot, round};
        add(ion, balanced);
        prepare();
    }
}
