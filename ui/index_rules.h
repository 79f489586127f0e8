// When the index cells of the indicator profile tables read "    N/A": an index needs carbonate
// alkalinity, so a point whose bicarbonate (slot 27) and carbonate (slot 29) are both at most 1e-6
// shows none of its five indices. At any other point every index prints its stored value, the
// Larson-Skold index's 99 for a water without carbonate alkalinity included.
//
// Beside these, a value the engine did not compute is shown nowhere (SlotValueShown).
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// Whether the value of ResultVector slot `slot` is one to show. The C.C.P.P. (slot 47) is not
// where its calcite search found no root (CcppComputed): its cell reads "    N/A" on every page,
// printout and copy, a graph draws no bar or cell for it and scales its axis by the other values,
// the grid data file leaves its field empty, and a limit check or a model takes it as a value it
// has no source for. Every other slot shows what is stored; the index rules below still apply.
// A graph kind below 80 is the slot it plots, so the graphs ask with their kind and value.
inline bool SlotValueShown(int slot, double value) {
    return slot != ResultSlot::Ccpp || ResultComputed(static_cast<float>(value));
}
inline bool SlotValueShown(const ResultVector& r, int slot) {
    return slot != ResultSlot::Ccpp || CcppComputed(r);
}

inline bool IndexPointMissing(const ResultVector& r) {
    const float tiny = 1e-6f;
    return r[ResultSlot::BicarbonateAll] <= tiny && r[ResultSlot::Carbonate] <= tiny;
}

// The index cells of the multi-mix sources, on their page, printed and copied alike; row: 0
// Langelier, 1 Ryznar, 2 Puckorius, 3 Larson-Skold. An index needs carbonate alkalinity and a value
// inside its range (Langelier -14, Ryznar and Puckorius 14 are the engine's marks of a saturation
// pH it could not compute); Larson-Skold needs chloride or sulfate as well (`analysis` is the
// source's analysis values).
inline bool MixSourceIndexShown(const ResultVector& r, const float* analysis, int row) {
    const bool carbonate =
        r[ResultSlot::BicarbonateAll] > 1e-6f || r[ResultSlot::Carbonate] > 1e-6f;
    if (!carbonate)
        return false;
    switch (row) {
    case 0:
        return r[ResultSlot::Langelier] > -14.0f;
    case 1:
        return r[ResultSlot::Ryznar] < 14.0f;
    case 2:
        return r[ResultSlot::Puckorius] < 14.0f;
    default:
        return analysis[IonSlot::Chloride] > 0.0f || analysis[IonSlot::Sulfate] > 0.0f;
    }
}
