// When an index cell reads "    N/A". Whether a result slot holds a value at all is decided in one
// place, SlotHoldsValue (engine/results.h): a mark the engine stores for a value it has none of,
// and the five simple indices of a water without carbonate alkalinity, are no values on any page.
// Beside it some pages have rules of their own: the indicator summary's Larson-Skold marks and the
// multi-mix sources' index range and salts below; the pH profile's Langelier range and the D.I.C.
// of a point without carbonate alkalinity (HoldsCarbonateAlkalinity) on the profile and column
// pages.
//
// A graph carries a point's or cell's value without its ResultVector: it takes the value through
// SlotValueOrNotComputed and asks GraphValueShown of it.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// Whether a graph shows the value of a point or cell: not a value not computed. A graph draws no
// bar, cell or contour patch for it and scales its axis by the other values; the grid data file
// leaves its field empty.
inline bool GraphValueShown(double value) {
    return ResultComputed(static_cast<float>(value));
}

// The index rows of the indicator summary, printed and copied alike; row: 0 Langelier, 1 Ryznar,
// 2 Puckorius, 3 Larson-Skold, 4 C.C.P.P., each of slot `slot`. An index shows where its slot holds
// a value; Larson-Skold and C.C.P.P. also want carbonate (slot 29) or a Larson-Skold other than
// its +-99.
inline bool IndicatorSummaryIndexShown(const ResultVector& r, int row, int slot) {
    if (!SlotHoldsValue(r, slot))
        return false;
    return row < 3 || r[ResultSlot::Carbonate] > IndexCarbonateFloor ||
           (r[ResultSlot::LarsonSkold] != -99.0f && r[ResultSlot::LarsonSkold] != 99.0f);
}

// The index cells of the multi-mix sources, on their page, printed and copied alike; row: 0
// Langelier, 1 Ryznar, 2 Puckorius, 3 Larson-Skold. An index shows where it holds a value and, for
// these pages, lies inside the range of the index: a Langelier at or below -14 and a Ryznar or
// Puckorius at or above 14 read N/A as well. Larson-Skold needs chloride or sulfate as well
// (`analysis` is the source's analysis values).
inline bool MixSourceIndexShown(const ResultVector& r, const float* analysis, int row) {
    static constexpr int kSlots[] = {ResultSlot::Langelier, ResultSlot::Ryznar,
                                     ResultSlot::Puckorius, ResultSlot::LarsonSkold};
    if (row < 0 || row > 3 || !SlotHoldsValue(r, kSlots[row]))
        return false;
    switch (row) {
    case 0:
        return r[ResultSlot::Langelier] > LangelierNotComputedMark;
    case 1:
        return r[ResultSlot::Ryznar] < RyznarNotComputedMark;
    case 2:
        return r[ResultSlot::Puckorius] < PuckoriusNotComputedMark;
    default:
        return analysis[IonSlot::Chloride] > 0.0f || analysis[IonSlot::Sulfate] > 0.0f;
    }
}
