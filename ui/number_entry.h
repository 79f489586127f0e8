// Numbers typed into dialog fields: one reading that does not depend on the process locale, and
// the check of a field against its allowed range with a message that names the field.
#pragma once

#include "platform/win.h"

#include <string>

enum class NumberTextStatus {
    Number,     // a decimal number, value set
    Empty,      // nothing but blanks; value 0
    NotANumber, // anything else: letters, a comma, "inf", "nan", hexadecimal, a trailing "e"
    TooLarge,   // a decimal number beyond the float range
};

struct NumberText {
    NumberTextStatus status;
    double value; // 0 unless status is Number
};

// Reads a whole text as a decimal number: blanks around it, an optional sign, digits with an
// optional decimal point, an optional exponent. Nothing else may follow. A number too small for a
// float reads as 0.
NumberText ReadNumberText(const char* text);

// A decimal number: an optional sign, digits with an optional point, an optional exponent;
// reading stops at the first character that cannot continue it, and text that does not start
// with one reads 0 (so do "inf", "nan" and hexadecimal forms). A number beyond the float range
// reads as the largest float of its sign, one too small for a float as 0. When end is given it
// receives where the reading stopped: text itself when no number was found.
float ReadDecimal(const char* text, const char** end = nullptr);

// The whole text as one number, as ReadNumberText takes it: false (and value untouched) for an
// empty text, a text that is no number, a number followed by other characters and a number beyond
// the float range.
bool ReadDecimalStrict(const char* text, float* value);

// The range a field accepts, both ends included. A required field refuses an empty text.
struct NumberRange {
    double low;
    double high;
    bool required = false;
};
inline constexpr NumberRange kNonNegative = {0.0, 3.4028234663852886e38};
inline constexpr NumberRange kAnyFinite = {-3.4028234663852886e38, 3.4028234663852886e38};

// The caption of the message boxes of a refused value.
inline constexpr const char* kNumberFieldErrorCaption = "INPUT ERROR";

// Reads control id of the dialog as a number within range; an empty field reads as emptyValue
// unless the range says the field is required.
// On a refused text it shows a message naming the field (fieldName), gives the field the focus
// with its text selected and returns false, leaving *value as it was.
bool ReadNumberField(HWND dialog, int id, const char* fieldName, NumberRange range,
                     float emptyValue, float* value);

// The message ReadNumberField shows for a text refused in a field ("" when the text is accepted).
// Kept apart from the dialog so that the wording is testable and shared.
void NumberFieldMessage(const char* fieldName, const char* text, NumberRange range, char* message,
                        int size);

// A value already stored (read from a file) checked against the range of the field that takes it:
// empty when the field would take it typed, else one sentence naming the field and the value
// ("Temperature 500 lies outside 0 to 150.", "Weight % -50 lies below 0.", "pH nan is not a
// number."). The range's ends are compared as floats, as the value is stored.
std::string StoredValueRefusal(const char* fieldName, float value, NumberRange range);
