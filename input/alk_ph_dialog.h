// The pH-alkalinity curve dialog "Input pH-Alkalinity Relationship": up to ten measured pairs of
// M alkalinity and pH, fitted by least squares into pH = c0 + c3 log10(A) (one pair: slope 1.43)
// and kept in AlkPhCurve, which the "User Curve" pH prediction evaluates.
#pragma once

#include "platform/win.h"

#include <string>

// Runs the dialog over the owner in the template that fits the main window's client height.
void OpenAlkPhDialog(HWND owner);
// The dialog procedure.
INT_PTR AlkpH(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Fits the pairs already stored, without reading or showing anything; marks the workspace
// modified. No command of the program calls it.
void FitAlkPhCurve();

// A number as the curve's boxes show it: rounded to `digits` significant digits, fixed notation
// from 0.1 up to below 10^digits, exponent notation otherwise; trailing zeros dropped, the point
// kept ("0.", "150.", "7.513").
std::string FormatCurveNumber(double value, int digits);

inline constexpr const char* kAlkPhNoPairText =
    "I'm sorry, you must enter at least 2 pH-alkalinity pairs! Please input the additional points "
    "from actual or extrapolated data. Press ESCAPE to exit. Any other key to resume.";
inline constexpr const char* kAlkPhOneAlkalinityText =
    "I'm sorry, every pH-alkalinity pair has the same alkalinity! A curve needs at least two "
    "different alkalinities. The curve was not changed.";

// The message of a failed allocation in the regression (RegressionMemoryError).
void ShowMemoryError();
