// Template 21, "CHOOSE GRAPHS": the list of graph kinds with OK and Cancel.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogChooseGraphs = 21;
inline constexpr int kChooseGraphsList = 1300;

const DialogTemplate& ChooseGraphsTemplate();
