// Templates 26 (cooling-tower data) and 27 (once-through data), laid out
// around the control ids their dialog procedures address and the picture areas of the schematics.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogTowerSpec = 26;
inline constexpr int kDialogOnceThroughSpec = 27;

namespace SpecId {
// The four identification lines.
inline constexpr int Line1 = 1950;
inline constexpr int Line2 = 1951;
inline constexpr int Line3 = 1952;
inline constexpr int Line4 = 1953;
// Inputs.
inline constexpr int Evaporation = 1663;
inline constexpr int Leaks = 1664;
inline constexpr int Drift = 1665;
inline constexpr int Cycles = 1666;
inline constexpr int Capacity = 1667;
inline constexpr int Recirculation = 1668;
inline constexpr int ColdTemperature = 1669;
inline constexpr int HotTemperature = 1670;
// The half life of the tower (an output); the residence time of the once-through system (an input).
inline constexpr int HalfLife = 1672;
inline constexpr int ResidenceTime = 1672;
// Outputs of the tower balance.
inline constexpr int Makeup = 1680;
inline constexpr int EvaporationFlow = 1681;
inline constexpr int DriftFlow = 1682;
inline constexpr int LeaksFlow = 1683;
inline constexpr int Blowdown = 1684;
// Labels the procedures set.
inline constexpr int CapacityCaption = 1671;
inline constexpr int RecirculationCaption = 1673;
inline constexpr int FlowUnit1 = 1674; // 1674..1678: beside the five flow outputs
inline constexpr int FlowUnit5 = 1678;
inline constexpr int ColdUnit = 1679;
inline constexpr int EvaporationUnit = 1687;
inline constexpr int LeaksCaption = 1688;
inline constexpr int HotUnit = 1689;
// Buttons.
inline constexpr int Ok = 1660;
inline constexpr int Recalculate = 1661;
inline constexpr int Cancel = 1662;
inline constexpr int Print = 1691;
inline constexpr int Copy = 1692;
inline constexpr int Save = 1985;
inline constexpr int Load = 1986;
} // namespace SpecId

// The picture areas in dialog units.
inline constexpr int kTowerPictureX = 110, kTowerPictureY = 26;
inline constexpr int kTowerPictureWidth = 220, kTowerPictureHeight = 164;
inline constexpr int kOnceThroughPictureX = 12, kOnceThroughPictureY = 19;
inline constexpr int kOnceThroughPictureWidth = 147, kOnceThroughPictureHeight = 182;

const DialogTemplate& TowerSpecTemplate();
const DialogTemplate& OnceThroughSpecTemplate();
