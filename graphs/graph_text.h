// The texts of the 2D bar graphs (the profile graph and the one-page report graph): markup text
// drawn and measured, a turned graph font held for a scope, and the format of a y tick value.
#pragma once

#include "platform/gdi.h"

// Draws markup text with its cell's top-left corner at (x, y).
void DrawGraphText(HDC dc, int x, int y, const char* text);
// The width of markup text.
int GraphTextWidth(HDC dc, const char* text);

// A bold or plain graph font (face 1) selected into dc while in scope, then deselected and
// deleted. The drawing area's y axis points up, so a turn that reads upward on the page is the
// device's opposite turn: the quarter turns are mirrored.
struct TurnedGraphFont {
    HDC dc;
    HFONT font;
    HGDIOBJ old;
    TEXTMETRICA tm{};
    TurnedGraphFont(HDC dc_, int height, int quarterTurns, bool bold);
    ~TurnedGraphFont();
    TurnedGraphFont(const TurnedGraphFont&) = delete;
    TurnedGraphFont& operator=(const TurnedGraphFont&) = delete;
    int Cell() const { return tm.tmHeight + tm.tmExternalLeading; }
};

// The printf format of a y tick value t on a plain (unscaled) axis: more decimals for smaller
// values.
const char* YTickFormat(double t);
