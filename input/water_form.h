// The water chemistry input form: the identification and the 27 values of the source water,
// water one or water two (ActiveWaterSlot 0..2), in the user's units.
#pragma once

#include "platform/win.h"

#include <cstddef>
#include <string>

// The dialog procedure. The dialog always ends with 1; AnalysisChanged tells what happened (1
// stored and changed or forced, 0 nothing changed, -1 cancelled).
INT_PTR Wform(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The unit captions of the value rows, the alkalinity labels and captions by the AlkalinityForm
// and the corrosion-target caption, from the unit settings (also for the multi-mix input).
void SetWaterFormCaptions(HWND dialog);

// Whether the values of an analysis (64 floats by IonSlot) are, in every value field of the form,
// what the form takes in the current units: finite and within the field's range.
bool WaterFormValuesInRange(const float* values);
// The first value of an analysis the form would not take, worded for a message: the field's label,
// the value and what is wrong ("Temperature 500 lies outside 0 to 100."), or the refusal of the
// water as a whole (TypedWaterRefusal); empty when the form takes every value. With computedPh a
// pH of kComputedPh is taken too, as the multi-mix input takes it.
std::string WaterFormValueRefusal(const float* values, bool computedPh = false);
// The value checks alone, without the look at the water as a whole: what a workspace file is held
// to, so that a file an older version saved with such a water still opens.
std::string WaterFormRangeRefusal(const float* values, bool computedPh = false);
// What the engine makes of the values of a water as a whole (each value within its field's range),
// judged by JudgeWater (engine/water_bounds.h): values whose solids outweigh their litre, and a pH
// and an alkalinity that imply more carbon dioxide than any water holds, are refused with one
// sentence naming them ("pH 0.5 and M Alkalinity 150 (as CaCO3) at 30 degrees C imply ...");
// empty when the water can be as typed.
std::string TypedWaterRefusal(const float* values);
// The form's warning of a water whose M alkalinity lies below the hydroxide alone that its pH
// gives at its temperature (the water is computed with the alkalinity of its bases instead), its
// figures those of the water as its recalculation computes it, ion balance included; and of a
// water whose speciation, so computed, does not settle (its pages show the values of the loop's
// last iteration), in a paragraph of its own. Empty when there is neither.
std::string TypedWaterWarning(const float* values);
// The same for one value of the form's field edit (any value row, the residence time included).
std::string WaterFormFieldRefusal(int edit, float value);

// The pH that asks the engine to compute the pH, which the multi-mix input takes typed.
inline constexpr float kComputedPh = -1.0f;

// Checks the value fields of the form (also the multi-mix input's, which has the same fields), top
// to bottom: false, after a message naming the field and with the cursor in it, at the first text
// that is no number, no finite float, outside the field's range or empty where a value is
// required; then the water as a whole (TypedWaterRefusal), false after its message with the cursor
// in the pH. With computedPh a pH of kComputedPh is taken too.
bool CheckWaterFormValueFields(HWND dialog, bool computedPh = false);

// The ID# field (also the multi-mix input's): 0 for an empty field, -1 for anything but a number
// from 0 to 32767, which the form refuses with kWformBadIdText.
int ReadIdNumberField(HWND dialog);

// The residence time as its field shows it, in both input forms: seconds with two decimals
// ("600.00", "3600.00"), whatever their size.
void FormatResidenceTimeField(double seconds, char* text, std::size_t size);

// The message-box texts of the form's validation of the time and the ID#.
inline constexpr const char* kWformErrorCaption = "INPUT ERROR";
inline constexpr const char* kWformBadTimeText =
    "Invalid time. Please enter a time from 00:00 to 23:59.";
inline constexpr const char* kWformBadIdText =
    "Invalid ID#. Please enter a number from 0 to 32767.";
