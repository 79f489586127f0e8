// Template 45, "Choose Print Mode": direct or indirect printing of graphs.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogPrintMode = 45;
inline constexpr int kPrintModeDirect = 1990;
inline constexpr int kPrintModeIndirect = 1991;

const DialogTemplate& PrintModeDialogTemplate();
