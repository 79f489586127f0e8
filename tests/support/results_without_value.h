// Results of waters for the tests of what pages, printouts, copies, graphs, limit checks and models
// make of an index that holds no value (SlotHoldsValue): a water with carbonate alkalinity, and
// the changes that leave some of its indices without a value.
#pragma once

#include "engine/results.h"

#include <span>

// Bicarbonate 150 mg/L as HCO3 at every water of `results`: their indices hold values.
inline void GiveCarbonateAlkalinity(std::span<ResultVector> results) {
    for (ResultVector& r : results)
        r[ResultSlot::BicarbonateAll] = 150.0f;
}

// A water with carbonate alkalinity whose five simple indices and D.I.C. hold values.
inline ResultVector WithIndexValues() {
    ResultVector r{};
    r[ResultSlot::BicarbonateAll] = 150.0f;
    r[ResultSlot::Carbonate] = 3.0f;
    r[ResultSlot::Langelier] = 0.8f;
    r[ResultSlot::Ryznar] = 6.2f;
    r[ResultSlot::Puckorius] = 6.5f;
    r[ResultSlot::LarsonSkold] = 0.4f;
    r[ResultSlot::Ccpp] = 12.5f;
    r[ResultSlot::Dic] = 30.0f;
    return r;
}

namespace without_value {

// The five simple indices, in the order of the pages' rows.
inline constexpr int kIndexSlots[5] = {ResultSlot::Langelier, ResultSlot::Ryznar,
                                       ResultSlot::Puckorius, ResultSlot::LarsonSkold,
                                       ResultSlot::Ccpp};

inline void CcppNotComputed(ResultVector& r) {
    r[ResultSlot::Ccpp] = NotComputedResult;
}
inline void CcppNotComputedNegative(ResultVector& r) {
    r[ResultSlot::Ccpp] = -NotComputedResult;
}
// The engine's pair for a saturation pH it could not compute.
inline void SaturationPhNotComputed(ResultVector& r) {
    r[ResultSlot::Langelier] = IndexMark::Langelier;
    r[ResultSlot::Ryznar] = IndexMark::Ryznar;
}
inline void PuckoriusMark(ResultVector& r) {
    r[ResultSlot::Puckorius] = IndexMark::Puckorius;
}
// Bicarbonate and carbonate at the 1e-6 mg/L that still counts as none, and the Larson-Skold such a
// water gets (a lime-softened water at pH 11.5).
inline void NoCarbonateAlkalinity(ResultVector& r) {
    r[ResultSlot::BicarbonateAll] = 1e-6f;
    r[ResultSlot::Carbonate] = 1e-6f;
    r[ResultSlot::LarsonSkold] = 2.7e11f;
}

// A change and the indices (by kIndexSlots) it leaves without a value; `noCarbonate` when it takes
// the water's carbonate alkalinity away (which the D.I.C. rows of some pages follow too).
struct Case {
    const char* name;
    void (*apply)(ResultVector&);
    bool slots[5];
    bool noCarbonate;
};

inline constexpr Case kCases[] = {
    {"C.C.P.P. not computed", CcppNotComputed, {false, false, false, false, true}, false},
    {"C.C.P.P. not computed, negative",
     CcppNotComputedNegative,
     {false, false, false, false, true},
     false},
    {"saturation pH not computed",
     SaturationPhNotComputed,
     {true, true, true, false, false},
     false},
    {"Puckorius 14", PuckoriusMark, {false, false, true, false, false}, false},
    {"no carbonate alkalinity", NoCarbonateAlkalinity, {true, true, true, true, true}, true},
};

// A graph of one index and a change that leaves that index without a value.
struct GraphCase {
    const char* name;
    int kind;
    void (*apply)(ResultVector&);
};

inline constexpr GraphCase kGraphCases[] = {
    {"C.C.P.P. not computed", ResultSlot::Ccpp, CcppNotComputed},
    {"Langelier of a saturation pH not computed", ResultSlot::Langelier, SaturationPhNotComputed},
    {"Larson-Skold without carbonate alkalinity", ResultSlot::LarsonSkold, NoCarbonateAlkalinity},
};

} // namespace without_value
