// Template 46, "Select Printout Size": the lines of a result page per screen.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogPrintoutSize = 46;
inline constexpr int kPrintoutSizeEdit = 1574;
inline constexpr int kPrintoutSizeScroll = 1575;

const DialogTemplate& PrintoutSizeDialogTemplate();
