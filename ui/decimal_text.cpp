// ReadDecimal and ReadDecimalStrict.
#include "ui/decimal_text.h"

#include <cfloat>
#include <charconv>
#include <system_error>

namespace {

// Reads typed numbers in two passes: a hand scan finds how far the number reaches, then
// std::from_chars converts just that stretch. ReadDecimalStrict relies on the end pointer to tell
// a typed 0 from no number.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

float ReadDecimal(const char* text, const char** end) {
    const char* p = text;
    if (end)
        *end = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    // The scan starts past the sign because from_chars rejects a leading plus; the minus is
    // applied at the end.
    const char* start = p;
    int digits = 0;
    for (; IsDigit(*p); ++p)
        ++digits;
    if (*p == '.')
        for (++p; IsDigit(*p); ++p)
            ++digits;
    if (digits == 0)
        return 0.0f;
    bool negativeExponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        negativeExponent = *e == '-';
        if (*e == '+' || *e == '-')
            ++e;
        // An exponent counts only with a digit in it: "5e+" reads 5 and stops at the e.
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            p = e;
        }
    }
    if (end)
        *end = p;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(start, p, value);
    if (r.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : DBL_MAX;
    // The value is still unsigned here, so one bound covers both signs: -1e39 becomes -FLT_MAX.
    if (value > FLT_MAX)
        value = FLT_MAX;
    return static_cast<float>(negative ? -value : value);
}

bool ReadDecimalStrict(const char* text, float* value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* end = p;
    const float read = ReadDecimal(p, &end);
    if (end == p)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != 0)
        return false;
    *value = read;
    return true;
}
