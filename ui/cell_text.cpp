// Cut7, Value7, Fixed7 and ModelStatusCell.
#include "ui/cell_text.h"

#include "engine/dosage_model.h"
#include "ui/formatters.h"

#include <cstdio>

// Builds report cells as strings of at most seven characters around the FormatValue7 text. Fixed7
// falls back on it for values not computed and ModelStatusCell for status 0, so those cells look
// the same in either kind of column.
std::string Cut7(std::string text) {
    if (text.size() > 7)
        text.resize(7);
    return text;
}

std::string Value7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return Cut7(text);
}

std::string Fixed7(const char* format, float value) {
    if (NotComputedValue(value))
        return Value7(value);
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return Cut7(text);
}

std::string ModelStatusCell(float value, int status) {
    if (!ModelOutputComputed(value, status)) // the model gave no number
        return "    N/A";
    if (status == 0)
        return Value7(value);
    // Each format fills at least five characters, so the brackets bring the cell to seven: 0.04
    // gives "[0.040]", 3.14 gives "[  3.1]".
    const char* format = value < 0.1f    ? "%5.3f"
                         : value < 1.0f  ? "%5.2f"
                         : value < 10.0f ? "%5.1f"
                                         : "%5.0f";
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    text[5] = '\0';
    return std::string("[") + text + "]";
}
