// When an index cell of the indicator tables reads "    N/A": the index needs carbonate
// alkalinity, and the Larson-Skold index and the C.C.P.P. also read as missing when the
// Larson-Skold index holds the engine's sentinel for a water without bicarbonate.
#pragma once

#include "engine/results.h"

// row: 0 Langelier, 1 Ryznar, 2 Puckorius, 3 Larson-Skold, 4 C.C.P.P.
inline bool IndexCellMissing(const ResultVector& r, int row) {
    const float tiny = 1e-6f;
    if (row < 3)
        return r[27] <= tiny && r[29] <= tiny;
    return r[29] <= tiny && (r[18] == -99.0f || r[18] == 99.0f || r[27] <= tiny);
}

// The index cells of the multi-mix sources, on their page, printed and copied alike; row: 0
// Langelier, 1 Ryznar, 2 Puckorius, 3 Larson-Skold. An index needs carbonate alkalinity and a value
// inside its range (Langelier -14, Ryznar and Puckorius 14 are the engine's marks of a saturation
// pH it could not compute); Larson-Skold needs chloride or sulfate as well (`analysis` is the
// source's analysis values).
inline bool MixSourceIndexShown(const ResultVector& r, const float* analysis, int row) {
    const bool carbonate = r[27] > 1e-6f || r[29] > 1e-6f;
    if (!carbonate)
        return false;
    switch (row) {
    case 0:
        return r[10] > -14.0f;
    case 1:
        return r[11] < 14.0f;
    case 2:
        return r[31] < 14.0f;
    default:
        return analysis[2] > 0.0f || analysis[3] > 0.0f;
    }
}
