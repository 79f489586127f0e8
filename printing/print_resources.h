// The resources printing uses: the cancel dialog and the two report logos (363 for printers with
// two colours or fewer, 369 for colour printers), registered once on first use.
#pragma once

#include "resources/dialog_print_cancel.h"

inline constexpr int kBitmapMonoLogo = 363;   // 148 x 162
inline constexpr int kBitmapColourLogo = 369; // 950 x 950

void RegisterPrintResources();
