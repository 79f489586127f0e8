// Markup text: texts in which `_` makes the next character a subscript and `^` a superscript, as
// every chemical formula is stored ("CaCO_3", "M^3/min"). A doubled mark is one literal mark
// ("H__2O" is "H_2O"); a mark that ends the text is a literal mark too. Only the one character
// after a single mark is raised or lowered, even when it is the other mark ("_^" lowers a `^`).
//
// ParseMarkupText splits a text into runs that are drawn one after another, each in the context's
// font (baseline runs) or in the smaller script font (single script characters). Texts of any
// length are parsed. DrawMarkupText and MeasureMarkupText draw and measure them on a device
// context: a superscript a quarter of the character height up, a subscript a quarter down, in a
// script font two thirds as high as the context's font.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

struct TEXTMETRICA;

enum class MarkupShift { Baseline, Superscript, Subscript };

struct MarkupRun {
    std::string text;
    MarkupShift shift;
};

// The runs of a NUL-terminated text, in drawing order; no run is empty. A text without marks
// gives one run (none when the text is empty or null).
std::vector<MarkupRun> ParseMarkupText(const char* text);

// The number of characters a markup text shows: a mark and the character it raises or lowers
// count as one, as does a doubled mark. No character of it takes more than one cell of a
// fixed-pitch font (a script character takes less).
int MarkupTextLength(const char* text);

// A row label, the name followed by its basis text (such as "Pyrophosphate" and "(as PO_4)"),
// that fits in `cells` character cells before the value column: the two as they are when they fit;
// else the basis without its "as " ("(PO_4)"); else, when even that is too long, the name cut short
// and ended with a full stop before it ("Pyrophosph.(Ger Deg)"). The basis is never cut, so the
// label always ends with its closing parenthesis.
std::string FitRowLabel(const std::string& name, const std::string& basis, int cells);

// Vertical offset of a run from the text's y for a font of character height h: a quarter of h up
// for a superscript, down for a subscript (integer division).
int MarkupShiftOffset(MarkupShift shift, int charHeight);

// Height of the script font for a font of character height h: 2 x (h / 3), the division first
// (16 gives 10, 13 gives 8).
int ScriptFontHeight(int charHeight);

// Draws the text with its top-left at (x, y) in the context's current font, text colour,
// background mode and alignment. The count is not used: the whole NUL-terminated text is drawn.
// The context is left as it was found; a text without marks is one text output.
void DrawMarkupText(HDC dc, int x, int y, const char* text, int count);
// The width of the text as DrawMarkupText draws it, in logical units (0 for an empty text).
int MeasureMarkupText(HDC dc, const char* text, int count);
// Sets the context's text colour (it stays set) and draws the text at the character cell (row,
// column) of the given metrics: x = column x average width, y = row x (height + external
// leading). Returns 1.
int DrawColoredText(HDC dc, TEXTMETRICA metrics, const char* text, COLORREF color, SHORT row,
                    SHORT column);

// Returns when the time has passed on the system tick count, doing nothing meanwhile: a negative
// time returns at once, one above 10 seconds waits 10. The end is the tick count plus the time in
// whole milliseconds, reached by an unsigned comparison. Nothing in the program calls it.
void DelaySeconds(double seconds);
