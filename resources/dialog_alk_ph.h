// The pH-alkalinity curve dialog's templates and control ids.
#pragma once

#include "platform/dialog_template.h"

// The same controls in four sizes, chosen by the main window's client height: 325 up to 800
// pixels, 326 up to 1000, 25 below 1200, 327 from 1200 on.
inline constexpr int kDialogAlkPh = 25;
inline constexpr int kDialogAlkPhSmall = 325;
inline constexpr int kDialogAlkPhMedium = 326;
inline constexpr int kDialogAlkPhLarge = 327;

inline constexpr int kAlkPhModel = 998;
inline constexpr int kAlkPhGraph = 999;
inline constexpr int kAlkPhHelp = 997;
// Row i (0..9): M alkalinity, actual pH, predicted pH (read-only, disabled).
inline constexpr int kAlkPhAlkalinity = 1450;
inline constexpr int kAlkPhActual = 1460;
inline constexpr int kAlkPhPredicted = 1470;

const DialogTemplate& AlkPhTemplate();
const DialogTemplate& AlkPhSmallTemplate();
const DialogTemplate& AlkPhMediumTemplate();
const DialogTemplate& AlkPhLargeTemplate();
