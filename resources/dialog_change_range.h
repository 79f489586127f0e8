// The "Change Range" dialogs: a reduced picture of the graph with an edit box at each end of the
// axis whose range changes. Templates 80 to 88 belong to the graph windows' members, 89 and 90 to
// the cycled-system members; all share one set of control ids.
#pragma once

#include "platform/dialog_template.h"

#include <span>

inline constexpr int kDialogRangeTempPh = 80;          // 3D single-water grid
inline constexpr int kDialogRangeTempPhAtPercent = 82; // 3D blend grid, pH x temperature
inline constexpr int kDialogRangeTempPercent = 83;     // 3D blend grid, % x temperature
inline constexpr int kDialogRangePhPercent = 84;       // 3D blend grid, pH x %
inline constexpr int kDialogRangePercent = 85;         // 2D blend over % of water one
inline constexpr int kDialogRangePhAtTemp = 87;        // 2D pH profile
inline constexpr int kDialogRangeTempAtPh = 88;        // 2D temperature profile
inline constexpr int kDialogRangePhAtRatio = 89;       // cycled system, pH at a ratio
inline constexpr int kDialogRangeTempAtRatio = 90;     // cycled system, temperature at a ratio

namespace RangeId {
constexpr int HighTemperature = 801;
constexpr int LowTemperature = 802;
constexpr int LowPh = 803;
constexpr int HighPh = 804;
constexpr int LowPercent = 805;  // template 85 (the cycled members: cycles start)
constexpr int HighPercent = 806; // template 85 (the cycled members: cycles final)
constexpr int CycleStep = 807;
constexpr int AtValue = 808;     // typical %, or the evaluation concentration ratio
constexpr int LowOfPair = 809;   // low %, cycles start or concentration ratio low
constexpr int HighOfPair = 810;  // high %, cycles final or concentration ratio high
constexpr int UnitCaption = 811; // "Deg F"
constexpr int EvaluationTemperature = 812;
constexpr int EvaluationPh = 813;
constexpr int AtTemperature = 1185; // the cycled members' evaluation temperature
constexpr int Label1 = 1801;
constexpr int Label2 = 1802;
constexpr int Label3 = 1803;
constexpr int Label4 = 1804;
constexpr int Label5 = 1805;
constexpr int Label6 = 1806;
} // namespace RangeId

// Every Change Range template, in template-number order.
std::span<const DialogTemplate* const> ChangeRangeTemplates();
// Null for a number that is not one of them.
const DialogTemplate* FindChangeRangeTemplate(int number);
