// The multi-mix source input's templates and control ids: the water form's fields with the
// weight and the record navigator.
#pragma once

#include "platform/dialog_template.h"

// By the desktop width: up to 640 pixels, up to 800 pixels, wider.
inline constexpr int kDialogMixInputSmall = 61;
inline constexpr int kDialogMixInputMedium = 62;
inline constexpr int kDialogMixInputLarge = 63;

inline constexpr int kMixWeight = 599;
inline constexpr int kMixFlow = 1251;
inline constexpr int kMixRecordNumber = 1565;
inline constexpr int kMixRecordCount = 1570;
inline constexpr int kMixAddNext = 1566;
inline constexpr int kMixPrevious = 1567;
inline constexpr int kMixGoTo = 1568;
inline constexpr int kMixGoToNumber = 1569;
inline constexpr int kMixActivate = 1571;
inline constexpr int kMixDeactivate = 1572;
inline constexpr int kMixMix = 1573;
inline constexpr int kMixDisplayResult = 1066;
inline constexpr int kMixPrintResult = 1691;
inline constexpr int kMixManganeseCaption = 1268;
inline constexpr int kMixCorrosionTarget = 1032;

const DialogTemplate& MixInputSmallTemplate();
const DialogTemplate& MixInputMediumTemplate();
const DialogTemplate& MixInputLargeTemplate();
