// The constant values dialog's template and control ids.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogConstantValues = 24;

inline constexpr int kConstantPhosphateCheck = 1244;
inline constexpr int kConstantPhosphateValue = 1247;
inline constexpr int kConstantPhosphateUnit = 1249;
inline constexpr int kConstantSilicaCheck = 1027;
inline constexpr int kConstantSilicaValue = 1248;
inline constexpr int kConstantSilicaUnit = 1250;
inline constexpr int kConstantHelp = 997;

const DialogTemplate& ConstantValuesTemplate();
