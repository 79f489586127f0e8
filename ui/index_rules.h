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
