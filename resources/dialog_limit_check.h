// Dialog templates 4277, 4281 and 4283 of the limit check: the caption line with the product
// names, and up to 10, 20 or 30 rows of parameter, value, minimum, limit and status.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogLimitCheck10 = 4277;
inline constexpr int kDialogLimitCheck20 = 4281;
inline constexpr int kDialogLimitCheck30 = 4283;

inline constexpr int kLimitCaptionLine = 4240;
// Row k (0..29) of each column.
inline constexpr int kLimitRowCaption = 4110;
inline constexpr int kLimitRowValue = 4140;
inline constexpr int kLimitRowMinimum = 4170;
inline constexpr int kLimitRowLimit = 4243;
inline constexpr int kLimitRowStatus = 4210;

// The template of a dialog number above; null for any other number.
const DialogTemplate* LimitCheckTemplate(int number);
