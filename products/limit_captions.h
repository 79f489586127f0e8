// GetLimitCaption: the short caption of a model variable code that the limit check's rows show.
#pragma once

#include <cstdint>

// Room for the longest caption ("Zinc pyrophosphate x Sat.", 25 characters) and its zero, so that
// every caption is held whole.
inline constexpr int LimitCaptionBytes = 26;

// Copies the caption of code, with its terminating zero, into caption; "NOT LISTED" for a code the
// table does not list. Subscript marks "_" are kept as plain characters; the excess captions end
// in the character 0x19.
void GetLimitCaption(std::int16_t code, char (&caption)[LimitCaptionBytes]);

// The table behind it, for tests: the caption of code, or null when the table does not list it.
const char* FindLimitCaption(int code);
