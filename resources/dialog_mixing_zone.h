// The mixing-zone dialog's two templates (the same controls and layout) and control ids.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogMixingZoneSmall = 377; // desktops up to 1000 pixels wide
inline constexpr int kDialogMixingZone = 71;

namespace MixingZoneId {
constexpr int LowPercent = 1186;
constexpr int HighPercent = 1187;
constexpr int TypicalPercent = 1188;
constexpr int MethodTheoretical = 1195;
constexpr int MethodUserDefined = 1178;
constexpr int MethodOddoTomson = 1196;
constexpr int MethodLawrenceCaldwell = 1179;
constexpr int MethodExtrapolated = 1197;
constexpr int MethodDefault = 1177;
constexpr int MinimumTemperature = 1181;
constexpr int MaximumTemperature = 1182;
constexpr int LowPh = 1183;
constexpr int HighPh = 1184;
} // namespace MixingZoneId

const DialogTemplate& MixingZoneSmallTemplate();
const DialogTemplate& MixingZoneTemplate();
