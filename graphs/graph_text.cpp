// Markup text, turned fonts and tick formats of the 2D bar graphs.
#include "graphs/graph_text.h"

#include "ui/graph_helpers.h"
#include "ui/markup_text.h"

#include <cstring>

// strlen is taken without a check, so text must be a terminated string and not null.
void DrawGraphText(HDC dc, int x, int y, const char* text) {
    DrawMarkupText(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

int GraphTextWidth(HDC dc, const char* text) {
    // Only the low 16 bits count as the width, so the result stays within 0 to 65535.
    return MeasureMarkupText(dc, text, static_cast<int>(std::strlen(text))) & 0xFFFF;
}

TurnedGraphFont::TurnedGraphFont(HDC dc_, int height, int quarterTurns, bool bold) : dc(dc_) {
    // The modulo mirrors the turn: 0 stays 0, 1 becomes 3 and 3 becomes 1.
    font = CreateGraphFont(1, 0, height, 0, (4 - quarterTurns) % 4, bold ? 1 : 0);
    old = SelectObject(dc, font);
    GetTextMetricsA(dc, &tm);
}

TurnedGraphFont::~TurnedGraphFont() {
    // The former font goes back first, because a font must not be deleted while a device context
    // still holds it.
    SelectObject(dc, old);
    DeleteObject(font);
}

const char* YTickFormat(double t) {
    // Exact zero is tested first so that it prints as 0 instead of 0.000; 12.5 takes one decimal,
    // and 1000 already takes %4g.
    return t == 0     ? "%4.0f"
           : t < 1    ? "%4.3f"
           : t < 10   ? "%4.2f"
           : t < 100  ? "%4.1f"
           : t < 1000 ? "%4.0f"
                      : "%4g";
}
