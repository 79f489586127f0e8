// The graph drawing helpers: GDI wrappers, fonts, axis scales, tick labels and the gamma table.
#include "ui/graph_helpers.h"

#include "ui/index_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

// Supports graph drawing with thin GDI wrappers, font creation, axis arithmetic, value ranges and
// a gamma table. ChooseAxisScale orders and widens the two ends, takes a starting power from
// FloorPowerOfTen, walks the 1-2-5 table through NextNiceStep and lets RoundAxisRange turn the
// ends into whole numbers of steps. RefineAxisScale sends a finished scale through it again with
// two intervals wanted. The functions share no changing state: table index and power travel in the
// caller's variables.
const double NiceSteps[4] = {1.0, 2.0, 5.0, 10.0};

std::uint32_t MeasureText(HDC dc, const char* text, int count) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, count, &size);
    // Height goes in the high 16 bits and width in the low 16, each cut to 16 bits.
    return (static_cast<std::uint32_t>(size.cy & 0xFFFF) << 16) |
           static_cast<std::uint32_t>(size.cx & 0xFFFF);
}

// The null drops the previous position, here and in the four wrappers below.
void MovePenTo(HDC dc, int x, int y) {
    MoveToEx(dc, x, y, nullptr);
}

BOOL SetViewportExtent(HDC dc, int x, int y) {
    return SetViewportExtEx(dc, x, y, nullptr);
}

BOOL SetViewportOrigin(HDC dc, int x, int y) {
    return SetViewportOrgEx(dc, x, y, nullptr);
}

BOOL SetWindowExtent(HDC dc, int x, int y) {
    return SetWindowExtEx(dc, x, y, nullptr);
}

BOOL SetWindowOrigin(HDC dc, int x, int y) {
    return SetWindowOrgEx(dc, x, y, nullptr);
}

HFONT CreateGraphFont(int face, int fixedPitch, int height, int width, int quarterTurns, int bold) {
    const char* name = nullptr;
    BYTE charset = ANSI_CHARSET;
    BYTE pitch = 0;
    // Fixed pitch overrides the face, even an unknown one, except for face 2. Without it an
    // unknown face gives a null font.
    if (fixedPitch != 0 && face != 2) {
        name = "Courier new";
        pitch = 1;
    } else if (face == 0) {
        name = "Times New Roman";
    } else if (face == 1) {
        name = "Arial";
        pitch = 0x20;
    } else if (face == 2) {
        name = "MS Sans Serif";
        charset = OEM_CHARSET;
        pitch = 0x21;
    } else {
        return nullptr;
    }
    // GDI counts angles in tenths of a degree, so one quarter turn is 900.
    const int angle = quarterTurns * 900;
    return CreateFontA(height, width, angle, angle, bold != 0 ? 700 : 400, 0, 0, 0, charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, 2, pitch, name);
}

std::int16_t DecadeExponent(double x) {
    // The logarithm of 0 is minus infinity, which has no integer value. Otherwise 250 gives 2 and
    // 0.05 gives -2.
    if (x == 0.0)
        return 0;
    return static_cast<std::int16_t>(std::floor(std::log10(std::fabs(x))));
}

double PowerOfTen(double base, double exponent) {
    if (base < 1e-16)
        return 0.0;
    return std::pow(base, exponent);
}

double PowInt(double x, std::int16_t n) {
    if (n > 16)
        n = 16;
    if (n < -16)
        n = -16;
    if (n < 0) {
        x = 1.0 / x;
        n = static_cast<std::int16_t>(-n);
    }
    double result = 1.0;
    // Squares x once per binary digit of n and multiplies in the digits that are set: n = 5
    // (binary 101) takes x, skips x^2 and takes x^4.
    while (n != 0) {
        if (n & 1)
            result *= x;
        n = static_cast<std::int16_t>(n >> 1);
        if (n != 0)
            x *= x;
    }
    return result;
}

// x must not be 0, since its logarithm is cast to an integer; ChooseAxisScale handles equal ends
// before calling.
double FloorPowerOfTen(double x, std::int16_t* stepIndex, double* power) {
    int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    if (e > 16)
        e = 16;
    if (e < -16)
        e = -16;
    double p = PowInt(10.0, static_cast<std::int16_t>(e));
    // Catches a logarithm that came out just below a whole number, which would leave the power ten
    // times too small.
    if (x >= 10.0 * p)
        p *= 10.0;
    *stepIndex = 0;
    *power = p;
    return p;
}

// After the last entry the walk wraps to the first and raises the power: 1, 2, 5, then 10, 20, 50.
double NextNiceStep(const double* table, std::int16_t count, std::int16_t* index, double* power) {
    ++*index;
    if (*index >= count) {
        *index = 0;
        *power *= 10.0;
    }
    return table[*index] * *power;
}

void RoundAxisRange(double low, double high, double step, std::int64_t* lowIndex,
                    std::int64_t* highIndex) {
    // The ends are within 1e16 and the step at least 1e-16 times their span over the wanted
    // count, so the quotients fit in 64 bits.
    std::int64_t l = static_cast<std::int64_t>(std::floor(low / step));
    if (low >= static_cast<double>(l + 1) * step)
        ++l;
    std::int64_t h = static_cast<std::int64_t>(std::ceil(high / step));
    if (static_cast<double>(h - 1) * step >= high)
        --h;
    *lowIndex = l;
    *highIndex = h;
}

void ChooseAxisScale(double a, double b, std::int16_t wanted, double* low, double* high,
                     std::int16_t* count) {
    constexpr double kLimit = 1e16;
    // Keeps the step indices within 64 bits. fmin also drops a NaN, so a NaN end becomes 1e16.
    a = std::fmax(-kLimit, std::fmin(kLimit, a));
    b = std::fmax(-kLimit, std::fmin(kLimit, b));
    if (a > b) {
        const double t = a;
        a = b;
        b = t;
    }
    // A very narrow span is widened downward: 2.00 to 2.01 starts at 1.95. A small positive low
    // end goes to 0 instead, so the axis does not turn negative.
    if (b - a < 0.05 && b != a)
        a = (a > 0.0 && a < 0.05) ? 0.0 : a - 0.05;
    // Equal ends would give a step of 0, so the value is put mid-axis with half its size on each
    // side: 4 gives 2 to 6.
    if (a == b) {
        *count = 2;
        if (a == 0.0) {
            *low = -1.0;
            *high = 1.0;
        } else if (a > 0.0) {
            *low = 0.5 * a;
            *high = 1.5 * a;
        } else {
            *low = 1.5 * a;
            *high = 0.5 * a;
        }
        return;
    }
    if (wanted < 2)
        wanted = 2;
    const double raw = (b - a) / wanted;
    std::int16_t index = 0;
    double power = 0.0;
    // With ends 3 and 97 and 5 wanted, raw is 18.8 and the power 10. It exceeds 14.1 but not 31.6,
    // so the step is 20 and the axis runs 0 to 100 in 5 intervals. Passing 3 as the count keeps
    // index + 1 inside the table; the entry 10 serves only as the upper neighbour of 5.
    double step = FloorPowerOfTen(raw, &index, &power);
    // Switch points sqrt(2), sqrt(10), sqrt(50) times the power: the nearest 1-2-5 step on a
    // logarithmic scale.
    while (raw > std::sqrt(NiceSteps[index] * NiceSteps[index + 1]) * power)
        step = NextNiceStep(NiceSteps, 3, &index, &power);
    std::int64_t l = 0, h = 0;
    RoundAxisRange(a, b, step, &l, &h);
    *low = static_cast<double>(l) * step;
    *high = static_cast<double>(h) * step;
    *count = static_cast<std::int16_t>(h - l);
}

// Reads the three values and then overwrites them; count must not be 0 on entry.
void RefineAxisScale(double* low, double* high, std::int16_t* count) {
    const int e = std::abs(DecadeExponent((*high - *low) / *count)) - 2;
    const double p = std::pow(10.0, e);
    const double roundedLow = std::floor(p * *low) / p;
    const double roundedHigh = std::ceil(p * *high) / p;
    ChooseAxisScale(roundedLow, roundedHigh, 2, low, high, count);
}

void FormatAxisLabel(double value, double low, double high, double step, unsigned char mode,
                     char* text, char* exponent) {
    int d, p, s;
    if (mode == 1) {
        d = p = s = DecadeExponent(value);
    } else {
        // Outside mode 1 the larger end sets the unit, so labels along one axis share the same
        // suffix or exponent.
        d = s = std::fabs(high) >= std::fabs(low) ? DecadeExponent(high) : DecadeExponent(low);
        p = DecadeExponent(step) - 1;
    }
    // Text buffers hold at least 32 characters, exponent buffers 8.
    constexpr std::size_t kText = 32, kExponent = 8;
    if (d == 0) {
        std::snprintf(text, kText, "%*.*f", 1, 2, value);
    } else if (d == 1) {
        std::snprintf(text, kText, "%*.*f", 1, 1, value);
    } else if (d == 2 || d == 3) {
        std::snprintf(text, kText, "%*.*f", 1, 0, value);
    } else if (d == 4) {
        std::snprintf(text, kText, "%*.*fK", 1, 1, value / 1000.0);
    } else if (d == 5) {
        std::snprintf(text, kText, "%*.*fK", 1, 0, value / 1000.0);
    } else if (d >= 6 && d <= 8) {
        std::snprintf(text, kText, "%*.*fM", 1, 2, value / 1e6);
    } else if (d >= 9 && d <= 11) {
        // Decimals follow the step: 5e8 gives p = 7 and two decimals, 2e9 gives one, 5e10 none.
        int decimals = p < 9 ? 9 - p : 0;
        if (decimals > 2)
            decimals = 2;
        std::snprintf(text, kText, "%*.*fB", 1, decimals, value / 1e9);
    } else {
        // Only this branch writes the exponent buffer, so in the others it keeps what the caller
        // put there. In mode 1, 0.025 gives "2.50" and "E-02".
        std::snprintf(text, kText, "%*.*f", 1, 2, value * PowerOfTen(10.0, -s));
        if (d >= 12)
            std::snprintf(exponent, kExponent, "E+%d", d);
        else if (d <= -10)
            std::snprintf(exponent, kExponent, "E-%d", -d);
        else
            std::snprintf(exponent, kExponent, "E-0%d", -d);
    }
}

// Needs at least one value, as the first is read before the loop.
void FindFloatRange(const float* values, int count, float* minimum, float* maximum) {
    *minimum = *maximum = values[0];
    for (int i = 0; i < count; ++i) {
        if (values[i] < *minimum)
            *minimum = values[i];
        if (values[i] > *maximum)
            *maximum = values[i];
    }
}

void ShownValueRange(const double* values, int count, double* minimum, double* maximum) {
    bool any = false;
    *minimum = *maximum = 0.0;
    for (int i = 0; i < count; ++i) {
        if (!GraphValueShown(values[i]))
            continue;
        *minimum = any ? std::min(*minimum, values[i]) : values[i];
        *maximum = any ? std::max(*maximum, values[i]) : values[i];
        // Until a shown value is found the range stays 0 to 0; the first one replaces both ends,
        // so that 0 never widens the range.
        any = true;
    }
}

// The table needs 256 entries. Adding 0.5 before the cast rounds to nearest: entry 128 with gamma
// 2 is 64.25 and gives 64.
int FillGammaTable(unsigned char* table, double gamma) {
    for (int i = 0; i < 256; ++i)
        table[i] =
            static_cast<unsigned char>(static_cast<int>(std::pow(i / 255.0, gamma) * 255.0 + 0.5));
    return 0;
}
