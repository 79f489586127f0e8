// The single-water 3D grid: CalcWaterGrid takes the source water to each of the 7 x 7 pH and
// temperature points of ProfileRanges, doses it to the pH with the pH control, runs both engine
// passes and couples the products and metallurgies, and stores each cell's results, feeds, doses,
// rates and dosed water in SingleWaterGrid and GridCellWaters; then the 3D graph is shown.
//
// A call whose grid is current (ComputedFlags.waterGrid 1) and whose working product and
// metallurgy are those of its last run computes nothing. Every call leaves the working analysis
// equal to the base analysis, and the engine's saved carbonate state and the model copy of the
// base water as it found them.
#pragma once

#include "platform/win.h"

#include <cstdint>

// kind: the graph about to be shown (its acid or alkali feed warnings); owner: the window that
// owns the boxes. Returns false when the user aborted at a pH-control warning: the previous grid
// is kept and no graph is shown; so too, without a box, when no source water was entered
// (EnteredWater).
bool CalcWaterGrid(std::int16_t kind, HWND owner);

// Percent done after cell n (1..49).
int GridProgressPercent(int n);

inline constexpr const char* kNoAcidControl =
    "I'm sorry, No Acid pH control is selected.  Activate  pH control in the SELECT PARAMETERS "
    "module and try again!";
inline constexpr const char* kNoAlkaliControl =
    "I'm sorry, No Alkali pH control is selected.  Activate  pH control in the SELECT PARAMETERS "
    "module and try again!";
