// The drawing helpers every graph painter shares: one-call GDI wrappers, the graph font factory,
// the axis scale (a rounded range in steps of 1, 2 or 5 times a power of ten), axis tick labels
// with K, M and B suffixes or a separate power-of-ten text, the decade of a number and the gamma
// table of the printer palettes. None keeps state between calls.
#pragma once

#include "platform/gdi.h"

#include <cstdint>

// --- One-call wrappers ------------------------------------------------------------------------

// The extent of the first count characters: width in the low 16 bits, height in the high 16.
std::uint32_t MeasureText(HDC dc, const char* text, int count);
void MovePenTo(HDC dc, int x, int y);
BOOL SetViewportExtent(HDC dc, int x, int y);
BOOL SetViewportOrigin(HDC dc, int x, int y);
BOOL SetWindowExtent(HDC dc, int x, int y);
BOOL SetWindowOrigin(HDC dc, int x, int y);

// --- Fonts ------------------------------------------------------------------------------------

// Face 0 "Times New Roman", 1 "Arial", 2 "MS Sans Serif" (OEM); fixed pitch (except face 2)
// gives "Courier new". Each quarter turn rotates the text 90 degrees counter-clockwise. Null for
// another face index. The caller deletes the font.
HFONT CreateGraphFont(int face, int fixedPitch, int height, int width, int quarterTurns, int bold);

// --- Axis scale -------------------------------------------------------------------------------

// The steps 1, 2, 5 (and 10, read as the entry after 5).
extern const double NiceSteps[4];

// floor(log10 |x|) as a short; 0 for x = 0.
std::int16_t DecadeExponent(double x);
// base to the power exponent; 0 when base is below 1e-16.
double PowerOfTen(double base, double exponent);
// x to the integer power n (n limited to -16..16) by repeated squaring.
double PowInt(double x, std::int16_t n);
// The power of ten at or below |x| (corrected when log10 lands just below a whole number); the
// step index becomes 0.
double FloorPowerOfTen(double x, std::int16_t* stepIndex, double* power);
// The next step of the table: index + 1, wrapping to 0 with the power times 10.
double NextNiceStep(const double* table, std::int16_t count, std::int16_t* index, double* power);
// The step indices of the rounded range: low / step down, high / step up. The indices are 64
// bits wide: nearly constant data far from zero (500 to 500.001) needs indices near 50000.
void RoundAxisRange(double low, double high, double step, std::int64_t* lowIndex,
                    std::int64_t* highIndex);
// A rounded range containing a..b (either order) and its division count.
void ChooseAxisScale(double a, double b, std::int16_t wanted, double* low, double* high,
                     std::int16_t* count);
// A range whose steps are too fine to label: the ends rounded outward to two digits below the
// step's decade, then a range with two divisions chosen anew.
void RefineAxisScale(double* low, double* high, std::int16_t* count);

// The tick label of value; mode 1 takes the decade from the value, mode 0 from the range. Some
// decades write a power-of-ten text into exponent (the caller empties it first).
void FormatAxisLabel(double value, double low, double high, double step, unsigned char mode,
                     char* text, char* exponent);

// The smallest and largest of values[0..count-1]; both start as values[0].
void FindFloatRange(const float* values, int count, float* minimum, float* maximum);
// The smallest and largest of the values[0..count-1] that a graph shows (GraphValueShown): a value
// not computed takes no part in the axis scale. Both 0 when the graph shows none of them.
void ShownValueRange(const double* values, int count, double* minimum, double* maximum);

// table[i] = (int)(pow(i / 255, gamma) x 255 + 0.5). Returns 0.
int FillGammaTable(unsigned char* table, double gamma);
