// Why a dosing to a pH target fed nothing: the chemical the target takes and what the pH control
// lacks for it, in the words the drivers' warnings use.
#pragma once

#include "engine/dosing.h"

#include <string>

// The reason of a dosing that fed nothing (`report`, as the dosing left LastDosing), against the
// pH control's mode and chemicals as they are now: on the no-feed path, for example "its
// alkalinity would have to fall from 150.96 to 147.52 mg/L as CaCO3 by the pH prediction curve,
// which takes an acid, and the pH control feeds none"; also a curve without an inverse at the
// target, and carbon dioxide on a water without carbonate. Empty for any other path.
std::string UnfedDoseReason(const DosingReport& report);
