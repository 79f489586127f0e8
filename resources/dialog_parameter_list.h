// Template 37: the parameter list of PickParameter, with OK and Cancel. No command opens it.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogParameterList = 37;
inline constexpr int kParameterListBox = 1306;

const DialogTemplate& ParameterListTemplate();
