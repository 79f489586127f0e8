// The seven-character value cells of the printed and copied column reports, as strings.
#pragma once

#include <string>

// The text cut to its first seven characters.
std::string Cut7(std::string text);
// The FormatValue7 cell of the value (never wider than seven characters).
std::string Value7(float value);
// The value in a printf format, cut to its first seven characters; "    N/A" for a value not
// computed (NotComputedResult), as the FormatValue7 cell shows it.
std::string Fixed7(const char* format, float value);
// A dosage or corrosion-rate cell by the point's model status: "    N/A" for a failed model, the
// Value7 cell for status 0, else the value in five characters (three, two, one or no decimals by
// magnitude) in brackets.
std::string ModelStatusCell(float value, int status);
