// The analytical units dialog "ANALYTICAL UNITS SELECTION": the unit of every analysis value and
// operating quantity, the concentration basis, the alkalinity form, the balancing ions and the
// company presets. It edits UnitSettings in place; OK writes UNIT.CNF, Cancel restores what the
// dialog opened with.
#pragma once

#include "platform/win.h"

// Runs the dialog over the owner in the template that fits the desktop's width. Result 0.
int OpenUnitsDialog(HWND owner);

// A temperature in unit `from` (0 F, 1 C, 2 K) in unit `to`.
float ConvertTemperature(float t, int from, int to);
// After a Yes to the temperature question: every stored temperature range in the new unit (the
// profiles', the 3D blend graphs', the cycled system's and the system specification's, with its
// evaporation per 10 degrees), every result computed over them made stale, and
// TemperaturesConverted set.
void ConvertStoredTemperatures(int from, int to);
// Set by ConvertStoredTemperatures; the main window's Input Units command clears it after it has
// opened the dialogs that follow such a change.
extern std::int16_t TemperaturesConverted;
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
