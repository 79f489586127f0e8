// The analytical units dialog "ANALYTICAL UNITS SELECTION": the unit of every analysis value and
// operating quantity, the concentration basis, the alkalinity form, the balancing ions and the
// company presets. It edits UnitSettings in place; OK writes UNIT.CNF, Cancel restores what the
// dialog opened with.
#pragma once

#include "platform/win.h"

// Runs the dialog over the owner in the template that fits the desktop's width. Result 0.
int OpenUnitsDialog(HWND owner);
// The dialog procedure.
INT_PTR Units(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The UnitField of a row's scroll bar or caption (and of a few further ids); -1 for none.
int UnitFieldOfControl(int controlId);
// One step of a field's choice (direction > 0 the next entry, else the previous), wrapping at
// both ends; the alkalinity rows step AlkalinityForm through 1..7.
void StepUnitChoice(int field, int direction);
// The caption of one field from its choice (fields 11 and 12: both alkalinity captions).
void ShowUnitLabel(HWND dialog, int field);
// The captions of the epm basis.
void ShowEpmCaptions(HWND dialog);
void RefreshUnitLabels(HWND dialog);
// Every concentration field standing at its epm entry goes back to its first entry.
void ResetEpmChoices();

inline constexpr const char* kUnitsEpmText =
    "Analytical values are currently reported in EPM. Please switch to MG/L or PPM prior to "
    "attempting this selection.";
inline constexpr const char* kUnitsChangedText = "WARNING: UNITS HAVE BEEN CHANGED! PLEASE CHECK "
                                                 "YOUR INPUT WATER ANALYSIS & RECALCULATE IF "
                                                 "NECESSARY!";
inline constexpr const char* kUnitsTemperatureText =
    "WARNING: You have changed temperature units.  Did you wish to update the minimum, maximum, "
    "and typical temperatures for profiles?";
inline constexpr const char* kUnitsTemperatureCaption = "WARNING!";
