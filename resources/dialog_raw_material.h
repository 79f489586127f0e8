// Raw-material dialogs: the list of *.INH files (template 32), the raw-material editor (41) and the
// model pickers for a mineral (34), a dependent variable (35) and a transform (36).
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogRawMaterialList = 32;
inline constexpr int kDialogRawMaterialEditor = 41;
inline constexpr int kDialogMineralPicker = 34;
inline constexpr int kDialogVariablePicker = 35;
inline constexpr int kDialogTransformPicker = 36;

inline constexpr int kRawMaterialList = 1302;
inline constexpr int kMineralList = 1303;
inline constexpr int kTransformList = 1304;
inline constexpr int kVariableList = 1305;

// Editor fields.
inline constexpr int kRawName = 1510;
inline constexpr int kRawSecondName = 1511;
inline constexpr int kRawFileName = 1512;
inline constexpr int kRawMultiplier = 1514;
inline constexpr int kRawConstant9 = 1515;
inline constexpr int kRawConstant10 = 1516;
inline constexpr int kRawConstant5 = 1517; // 1517..1520: constants 5..8
inline constexpr int kRawConstant11 = 1521;
inline constexpr int kRawConstant12 = 1522;
inline constexpr int kRawOpen = 1523;

// The template of a number above; null for any other number.
const DialogTemplate* RawMaterialTemplate(int number);
