// The constant values dialog "Select Constant Recirculating Water Concentrations": whether the
// what-if scenarios hold the orthophosphate (and silica, which no calculation reads) of the
// evaluated water at a fixed value, kept in ConstantValueSet.
#pragma once

#include "platform/win.h"

// Runs template 24 over the window. No control of the program opens it (the input form keeps
// Set Constant disabled); the record takes effect when a workspace or plant set-up file
// restores it.
void OpenConstantValuesDialog(HWND window);
// The dialog procedure.
INT_PTR ConstantValues(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The command whose text explains the option; the dialog's Help button shows it too.
inline constexpr int kCmdConstantValuesHelp = 32651;
inline constexpr const char* kConstantValuesHelpText =
    "Placing a check in the box activates the constant value function for the respective compound "
    "(phosphate or silica). When checked, the constant value entered will be maintained for "
    "WHATIF SCENARIOS, regardless of makeup water concentration.";
