// Locale-free reading of typed numbers (the whole text, or the number it starts with) and the
// range check of dialog fields.
#include "ui/number_entry.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>
#include <cstdio>
#include <cstring>

namespace {

// Compares plain ASCII, so the answer does not depend on the locale, and a negative char is simply
// no digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// The scan settles what counts as a number and from_chars converts only the span it accepted, so
// "inf", "nan" and hexadecimal forms are refused here and never reach the conversion. Each early
// return gives the value 0.
NumberText ReadNumberText(const char* text) {
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    if (*p == 0)
        return {NumberTextStatus::Empty, 0.0};
    const char* start = p;
    const bool sign = *p == '+' || *p == '-';
    if (sign)
        ++p;
    // Digits before and after the point share one count, so "5." and ".5" pass while "." or a lone
    // sign is refused.
    int digits = 0;
    for (; IsDigit(*p); ++p)
        ++digits;
    if (*p == '.')
        for (++p; IsDigit(*p); ++p)
            ++digits;
    if (digits == 0)
        return {NumberTextStatus::NotANumber, 0.0};
    // An exponent without digits refuses the whole text, unlike in ReadDecimal, which stops in
    // front of the "e".
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!IsDigit(*p))
            return {NumberTextStatus::NotANumber, 0.0};
        while (IsDigit(*p))
            ++p;
    }
    // The number ends here, before the trailing blanks, which are skipped only to check that
    // nothing else follows.
    const char* end = p;
    while (IsBlank(*p))
        ++p;
    if (*p != 0)
        return {NumberTextStatus::NotANumber, 0.0};
    // from_chars takes no leading '+'.
    const char* first = *start == '+' ? start + 1 : start;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(first, end, value);
    // from_chars reports overflow and underflow with the same code and leaves value unchanged, so
    // the sign of the exponent tells them apart: "1e-400" reads as 0, "1e400" is too large.
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range either way: a huge exponent is too large, a tiny one reads as 0.
        const char* e = std::strpbrk(first, "eE");
        if (e != nullptr && e[1] == '-')
            return {NumberTextStatus::Number, 0.0};
        return {NumberTextStatus::TooLarge, 0.0};
    }
    // A double holds far more than a float: "1e39" converts without error but exceeds FLT_MAX,
    // about 3.4e38, and must be refused before callers cast it.
    if (r.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return {NumberTextStatus::TooLarge, 0.0};
    // Values below the smallest normal float become 0, so "1e-40" reads as 0, and "-1e-40" loses
    // its sign as well.
    if (std::fabs(value) < FLT_MIN)
        value = 0.0;
    return {NumberTextStatus::Number, value};
}

// Leading blanks are not skipped, so " 5" reads as 0 with end at text. The sign is taken off first
// and applied in the return, which leaves from_chars an unsigned span.
float ReadDecimal(const char* text, const char** end) {
    const char* p = text;
    // Set before anything is read, so that the return for missing digits already reports that no
    // number was found.
    if (end)
        *end = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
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
        // A separate pointer looks ahead, and p moves only when a digit follows. "12e+" therefore
        // reads as 12 with end at the "e".
        const char* e = p + 1;
        negativeExponent = *e == '-';
        if (*e == '+' || *e == '-')
            ++e;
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
    // value is still 0 after a range error and has to be chosen here: "1e400" becomes DBL_MAX,
    // which the next test cuts to FLT_MAX.
    if (r.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : DBL_MAX;
    // value carries no sign yet, so one comparison limits both directions: "-1e39" returns
    // -FLT_MAX.
    if (value > FLT_MAX)
        value = FLT_MAX;
    return static_cast<float>(negative ? -value : value);
}

// The cast cannot overflow, because ReadNumberText gives the status Number only to values within
// the float range.
bool ReadDecimalStrict(const char* text, float* value) {
    const NumberText n = ReadNumberText(text);
    if (n.status != NumberTextStatus::Number)
        return false;
    *value = static_cast<float>(n.value);
    return true;
}

// An empty message means the text is accepted, so size must be at least 1 for the terminator
// written first.
void NumberFieldMessage(const char* fieldName, const char* text, NumberRange range, char* message,
                        int size) {
    const NumberText n = ReadNumberText(text);
    message[0] = 0;
    switch (n.status) {
    case NumberTextStatus::Empty:
        if (!range.required)
            return;
        // A high end of FLT_MAX counts as no upper limit and is not shown: 0 to FLT_MAX asks for 0
        // or a positive number, 2 to FLT_MAX for at least 2, and 0 to 150 names both ends.
        if (range.low == 0.0 && range.high >= FLT_MAX)
            std::snprintf(message, static_cast<std::size_t>(size),
                          "%s cannot be empty. Please enter 0 or a positive number.", fieldName);
        else if (range.high >= FLT_MAX)
            std::snprintf(message, static_cast<std::size_t>(size),
                          "%s cannot be empty. Please enter a number of at least %g.", fieldName,
                          range.low);
        else
            std::snprintf(message, static_cast<std::size_t>(size),
                          "%s cannot be empty. Please enter a number from %g to %g.", fieldName,
                          range.low, range.high);
        return;
    case NumberTextStatus::NotANumber:
        std::snprintf(message, static_cast<std::size_t>(size),
                      "%s: \"%.40s\" is not a number. Please enter a number such as 12.5.",
                      fieldName, text);
        return;
    case NumberTextStatus::TooLarge:
        std::snprintf(message, static_cast<std::size_t>(size),
                      "%s: %.40s is too large. Please enter a smaller number.", fieldName, text);
        return;
    case NumberTextStatus::Number:
        break;
    }
    if (n.value >= range.low && n.value <= range.high)
        return;
    // Without an upper limit only the low end can have failed, since larger numbers already left
    // as TooLarge; with low at 0 the value must be negative.
    if (range.low == 0.0 && range.high >= FLT_MAX)
        std::snprintf(message, static_cast<std::size_t>(size),
                      "%s cannot be negative. Please enter 0 or a positive number.", fieldName);
    else if (range.high >= FLT_MAX)
        std::snprintf(message, static_cast<std::size_t>(size), "%s must be at least %g.", fieldName,
                      range.low);
    else
        std::snprintf(message, static_cast<std::size_t>(size), "%s must be a number from %g to %g.",
                      fieldName, range.low, range.high);
}

bool ReadNumberField(HWND dialog, int id, const char* fieldName, NumberRange range,
                     float emptyValue, float* value) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    char message[256];
    NumberFieldMessage(fieldName, text, range, message, sizeof message);
    // The message is also the verdict, so what the user reads and what is refused cannot differ.
    if (message[0] != 0) {
        MessageBoxA(dialog, message, kNumberFieldErrorCaption, MB_OK | MB_ICONEXCLAMATION);
        HWND field = GetDlgItem(dialog, id);
        SetFocus(field);
        // Selects the whole text, so that typing replaces the refused entry.
        SendMessageA(field, EM_SETSEL, 0, -1);
        return false;
    }
    // Only a number in range or a permitted empty text gets this far.
    const NumberText n = ReadNumberText(text);
    *value = n.status == NumberTextStatus::Empty ? emptyValue : static_cast<float>(n.value);
    return true;
}

std::string StoredValueRefusal(const char* fieldName, float value, NumberRange range) {
    // The ends are rounded to float like the value. A limit of 0.1 held as a double is slightly
    // below 0.1f, so a stored 0.1f would otherwise be refused at its own limit.
    if (std::isfinite(value) && value >= static_cast<float>(range.low) &&
        value <= static_cast<float>(range.high))
        return {};
    auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    const std::string named = std::string(fieldName) + " " + number(value);
    if (!std::isfinite(value))
        return named + " is not a number.";
    if (range.high >= FLT_MAX)
        return named + " lies below " + number(range.low) + ".";
    return named + " lies outside " + number(range.low) + " to " + number(range.high) + ".";
}
