// Line buffers: FillBlanks.
#include "ui/line_buffers.h"

#include <cstring>

void FillBlanks(char* buffer, SHORT count) {
    // memset takes an unsigned size, so a negative count would become a huge one.
    const int blanks = count > 0 ? count : 0;
    std::memset(buffer, ' ', static_cast<std::size_t>(blanks));
    buffer[blanks] = '\0';
}
