// Table cell number formatters: the band tables of FormatValue7, FormatValue5, FormatValue6 and
// FormatValueTrimmed, with the exponent forms they share.
#include "ui/formatters.h"

#include "engine/results.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

// Bounds of the "less than" texts: the single-precision constant nearest to 0.001, compared with
// the single-precision value.
constexpr float kTinyBound = 0.001f;

// Thresholds of FormatValueTrimmed: single-precision constants widened to double, so a value equal
// to such a constant (callers pass widened floats) falls in the next band up.
constexpr double kTrimZero = static_cast<double>(1e-12f);
constexpr double kTrim1e5 = static_cast<double>(1e-5f);
constexpr double kTrim1e4 = static_cast<double>(1e-4f);
constexpr double kTrim1e3 = static_cast<double>(0.001f);
constexpr double kTrim1e2 = static_cast<double>(0.01f);
constexpr double kTrim1e1 = static_cast<double>(0.1f);

// Copies at most a cell buffer's worth, always terminated.
void CopyText(char* text, const char* source) {
    const std::size_t length = std::min(std::strlen(source), kFormatBufferSize - 1);
    std::memcpy(text, source, length);
    text[length] = '\0';
}

void RightAlign(char* text, const char* source, int width) {
    std::snprintf(text, kFormatBufferSize, "%*s", width, source);
}

// The value with the most decimals (from `decimals` down to 0) whose text fits the cell,
// right-aligned in a field of `field` characters. Returns false when even the whole number is too
// wide.
bool FixedInWidth(char* text, double value, int field, int cell, int decimals) {
    for (int d = decimals; d >= 0; --d) {
        char buffer[64];
        int length = std::snprintf(buffer, sizeof buffer, "%*.*f", field, d, value);
        if (length <= cell) {
            CopyText(text, buffer);
            return true;
        }
    }
    return false;
}

// The power-of-ten split of v: e = floor(log10(|v|)); 10^e rounded to single precision; the
// mantissa v / 10^e in single precision.
void SplitExponent(double v, int* exponent, float* mantissa) {
    *exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    float power = static_cast<float>(std::pow(10.0, *exponent));
    *mantissa = static_cast<float>(v) / power;
}

// The mantissa with `decimals` decimals, followed by the exponent. A mantissa that rounds to 10
// moves one power up (9.99E+7 is "1.0E+8", not "10.0E+7").
int MantissaText(char* buffer, std::size_t size, float mantissa, int exponent, int decimals,
                 const char* mark) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, static_cast<double>(mantissa));
    const char* unsigned_digits = digits[0] == '-' ? digits + 1 : digits;
    if (std::strncmp(unsigned_digits, "10", 2) == 0) {
        mantissa /= 10.0f;
        ++exponent;
        std::snprintf(digits, sizeof digits, "%.*f", decimals, static_cast<double>(mantissa));
    }
    return std::snprintf(buffer, size, "%s%s%d", digits, mark, exponent);
}

// Exponent form of a cell: "m.mE+e", right-aligned in the width. A text too wide for the cell
// drops the "+", then the mantissa's decimal.
void ExponentInWidth(char* text, float value, int width) {
    int exponent = 0;
    float mantissa = 0.0f;
    SplitExponent(value, &exponent, &mantissa);
    struct Variant {
        int decimals;
        const char* mark;
    };
    const Variant kVariants[] = {{1, "E+"}, {1, "E"}, {0, "E+"}, {0, "E"}};
    char buffer[64] = "";
    for (const Variant& variant : kVariants) {
        int length =
            MantissaText(buffer, sizeof buffer, mantissa, exponent, variant.decimals, variant.mark);
        if (length <= width) {
            break;
        }
    }
    RightAlign(text, buffer, width);
}

// A fixed-point band, or the exponent form when even the whole number is too wide for the cell.
void FixedCell(char* text, float value, int width, int decimals) {
    if (!FixedInWidth(text, value, width, width, decimals)) {
        ExponentInWidth(text, value, width);
    }
}

// The negative bands of the six-character cell pad to five characters.
void FixedCell6Narrow(char* text, float value, int decimals) {
    if (!FixedInWidth(text, value, kCellWidth5, kCellWidth6, decimals)) {
        ExponentInWidth(text, value, kCellWidth6);
    }
}

bool NotFinite(double value) {
    return std::isnan(value) || std::isinf(value);
}

} // namespace

bool NotComputedValue(float value) {
    return value == NotComputedResult || value == -NotComputedResult;
}

float ScaledCellValue(float value, float scale) {
    return NotComputedValue(value) ? value : value * scale;
}

void FormatValue7(char* text, float v) {
    const double a = std::fabs(static_cast<double>(v));
    if (NotFinite(v)) {
        RightAlign(text, kNotANumberText, kCellWidth7);
    } else if (NotComputedValue(v)) {
        RightAlign(text, kNotComputedText, kCellWidth7);
    } else if (v == 0.0f) {
        CopyText(text, "   0.00");
    } else if (v > 0.0f && v < kTinyBound) {
        CopyText(text, "< 0.001");
    } else if (v < 0.0f && v > -kTinyBound) {
        CopyText(text, ">-0.001");
    } else if (a < 0.01) {
        FixedCell(text, v, kCellWidth7, 5);
    } else if (a < 0.1) {
        FixedCell(text, v, kCellWidth7, 4);
    } else if (a < 1.0) {
        FixedCell(text, v, kCellWidth7, 3);
    } else if (a < 1000.0) {
        FixedCell(text, v, kCellWidth7, 2);
    } else if (v >= 1000.0f && v < 10000000.0f) {
        FixedCell(text, v, kCellWidth7, 0);
    } else {
        ExponentInWidth(text, v, kCellWidth7);
    }
}

float CellStep7(float v) {
    if (NotFinite(v) || NotComputedValue(v))
        return 0.0f;
    if (v != 0.0f && std::fabs(v) < kTinyBound)
        return kTinyBound;
    // One unit of the last digit the text shows, times its power of ten.
    char text[kFormatBufferSize];
    FormatValue7(text, v);
    const char* exponent = std::strchr(text, 'E');
    const char* point = std::strchr(text, '.');
    int decimals = 0;
    if (point != nullptr)
        for (const char* c = point + 1; *c != '\0' && *c != 'E'; ++c)
            ++decimals;
    double step = std::pow(10.0, -decimals);
    if (exponent != nullptr)
        step *= std::pow(10.0, std::atoi(exponent + 1));
    return static_cast<float>(step);
}

void FormatValue5(char* text, float v) {
    const double d = v;
    const double a = std::fabs(d);
    if (NotFinite(v)) {
        RightAlign(text, kNotANumberText, kCellWidth5);
    } else if (NotComputedValue(v)) {
        RightAlign(text, kNotComputedText, kCellWidth5);
    } else if (v == 0.0f) {
        CopyText(text, " 0.00");
    } else if (v > 0.0f && v < kTinyBound) {
        CopyText(text, "<.001");
    } else if (v < 0.0f && v > -kTinyBound) {
        CopyText(text, "-0.00");
    } else if (d > 0.0 && d < 1.0) {
        FixedCell(text, v, kCellWidth5, 3);
    } else if (d < 0.0 && d > -1.0) {
        FixedCell(text, v, kCellWidth5, 2);
    } else if (d >= 1.0 && d < 10.0) {
        FixedCell(text, v, kCellWidth5, 2);
    } else if (d <= -1.0 && d > -10.0) {
        FixedCell(text, v, kCellWidth5, 1);
    } else if (d >= 10.0 && d < 1000.0) {
        FixedCell(text, v, kCellWidth5, 1);
    } else if (d <= -10.0 && d > -1000.0) {
        FixedCell(text, v, kCellWidth5, 0);
    } else if (a >= 1000.0 && a < 10000.0) {
        FixedCell(text, v, kCellWidth5, 0);
    } else {
        ExponentInWidth(text, v, kCellWidth5);
    }
}

void FormatValue6(char* text, float v) {
    const double d = v;
    const double a = std::fabs(d);
    if (NotFinite(v)) {
        RightAlign(text, kNotANumberText, kCellWidth6);
    } else if (NotComputedValue(v)) {
        RightAlign(text, kNotComputedText, kCellWidth6);
    } else if (v == 0.0f) {
        CopyText(text, "  0.00");
    } else if (v > 0.0f && v < kTinyBound) {
        CopyText(text, "< .001");
    } else if (v < 0.0f && v > -kTinyBound) {
        CopyText(text, ">-.001");
    } else if (a < 0.01) {
        FixedCell(text, v, kCellWidth6, 5);
    } else if (d > 0.0 && d < 0.1) {
        FixedCell(text, v, kCellWidth6, 4);
    } else if (d > 0.0 && d < 1.0) {
        FixedCell(text, v, kCellWidth6, 3);
    } else if (d > 0.0 && d < 1000.0) {
        FixedCell(text, v, kCellWidth6, 2);
    } else if (v >= 1000.0f && v < 100000.0f) {
        FixedCell(text, v, kCellWidth6, 0);
    } else if (d < 0.0 && d > -0.1) {
        FixedCell6Narrow(text, v, 3);
    } else if (d < 0.0 && d > -1.0) {
        FixedCell6Narrow(text, v, 2);
    } else if (d < 0.0 && d > -1000.0) {
        FixedCell6Narrow(text, v, 1);
    } else {
        // 100,000 and above, -1000 and below.
        ExponentInWidth(text, v, kCellWidth6);
    }
}

void FormatValueTrimmed(double x, int /*digits*/, char* text) {
    const double a = std::fabs(x);
    char buffer[64];
    if (NotFinite(x)) {
        CopyText(text, kNotANumberText);
        return;
    }
    if (x == 0.0 || a < kTrimZero) {
        std::snprintf(buffer, sizeof buffer, "0.00");
    } else if (a < kTrim1e5) {
        std::snprintf(buffer, sizeof buffer, "%-9.3e", x);
    } else if (a < kTrim1e4) {
        std::snprintf(buffer, sizeof buffer, x > 0.0 ? "%-9.9f" : "%-9.8f", x);
    } else if (a < kTrim1e3) {
        std::snprintf(buffer, sizeof buffer, x > 0.0 ? "%-9.8f" : "%-9.7f", x);
    } else if (a < kTrim1e2) {
        std::snprintf(buffer, sizeof buffer, x > 0.0 ? "%-9.6f" : "%-9.5f", x);
    } else if (a < kTrim1e1) {
        std::snprintf(buffer, sizeof buffer, "%-9.4f", x);
    } else if (a < 1.0) {
        std::snprintf(buffer, sizeof buffer, "%-9.3f", x);
    } else if (a < 1000.0) {
        std::snprintf(buffer, sizeof buffer, "%-9.2f", x);
    } else if ((x >= 1000.0 && x < 10000000.0) || (x <= -1000.0 && x > -1000000.0)) {
        std::snprintf(buffer, sizeof buffer, "%-9.0f", x);
    } else {
        // Trimmed-exponent form: the mantissa rounded to single precision, two decimals.
        int exponent = static_cast<int>(std::floor(std::log10(a)));
        float power = static_cast<float>(std::pow(10.0, exponent));
        float mantissa = static_cast<float>(x / static_cast<double>(power));
        MantissaText(buffer, sizeof buffer, mantissa, exponent, 2, "E+");
    }
    // Cut at the first blank: removes the padding of the left-justified conversions.
    buffer[std::strcspn(buffer, " ")] = '\0';
    CopyText(text, buffer);
}
