// Table cell number formatters: numbers to the fixed-width cell texts of every table, report and
// input form. The format is chosen by magnitude: small values get more decimals, tiny ones a
// "less than" mark, large ones a short mantissa-and-exponent form.
//
// Every formatter writes a NUL-terminated text into a caller's buffer of at least
// kFormatBufferSize bytes. A cell text never exceeds its cell width: a text that would be too
// wide first loses decimals, then takes the exponent form. A NaN or an infinity gives the fixed
// text kNotANumberText, and a value not computed (NotComputedResult, engine/results.h) the text
// kNotComputedText, each right-aligned in the cell.
#pragma once

#include <cstddef>

// Callers provide at least this many bytes for any formatter's text.
constexpr std::size_t kFormatBufferSize = 12;

// The text shown for a NaN or an infinity (right-aligned in a fixed-width cell).
constexpr const char* kNotANumberText = "***";
// The text shown for a value the engine did not compute (right-aligned in a fixed-width cell).
constexpr const char* kNotComputedText = "N/A";
// Whether a cell's value is the engine's mark of a value not computed, +-NotComputedResult
// (engine/results.h), exactly: a larger float is a number like any other.
bool NotComputedValue(float value);
// A value scaled for its cell (the lead solubility in ppb): the mark of a value not computed stays
// that mark rather than growing past the float range.
float ScaledCellValue(float value, float scale);

// Cell widths of the fixed-width formatters.
constexpr int kCellWidth7 = 7;
constexpr int kCellWidth5 = 5;
constexpr int kCellWidth6 = 6;

// The standard seven-character cell of every chemistry, indicator and profile table.
void FormatValue7(char* text, float value);
// The step between neighbouring texts of FormatValue7 near `value`: one unit of the last digit its
// text shows (0.01 from 1 to 1000, 1 from 1000 up to 10 million, the mantissa's last digit in the
// exponent form), 0.001 for the tiny values it shows only as below it; 0 for a text that is no
// number.
float CellStep7(float value);
// The five-character cell of the per-point dosage and corrosion-rate rows.
void FormatValue5(char* text, float value);
// A six-character cell.
void FormatValue6(char* text, float value);
// Left-aligned text without blanks for edit controls (at most 11 characters). The digit count is
// accepted for the callers' sake and does not change the text.
void FormatValueTrimmed(double value, int digits, char* text);
