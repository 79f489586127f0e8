// Line buffers: the blank-filled text lines from which the printed and text reports are built.
#pragma once

#include "platform/types.h"

// Writes count blanks from the start of the buffer and a NUL after them; a count of zero or less
// writes only the NUL. The buffer holds at least count + 1 bytes.
void FillBlanks(char* buffer, SHORT count);
