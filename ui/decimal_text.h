// Decimal numbers typed into dialog boxes, read the same way everywhere and without regard to the
// process locale (a point is always the decimal separator).
#pragma once

// A decimal number: an optional sign, digits with an optional point, an optional exponent;
// reading stops at the first character that cannot continue it, and text that does not start
// with one reads 0 (so do "inf", "nan" and hexadecimal forms). A number beyond the float range
// reads as the largest float of its sign, one too small for a float as 0. When end is given it
// receives where the reading stopped: text itself when no number was found.
float ReadDecimal(const char* text, const char** end = nullptr);

// The whole text as one number: blanks around it are allowed, nothing else. False (and value
// untouched) for an empty text, a text that is no number and a number followed by other
// characters.
bool ReadDecimalStrict(const char* text, float* value);
