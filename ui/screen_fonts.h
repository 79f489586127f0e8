// The screen fonts of the result pages, made when the main window is created and again when it
// is restored.
#pragma once

#include "platform/win.h"

// The fixed-pitch font of every result page and its ownership: -1 not yet created, 0 the stock
// OEM fixed font stands in, 1 created here and to be deleted.
extern HFONT ScreenFont;
extern int ScreenFontOwned;
// The bold font of the one-page report on screen.
extern HFONT BoldScreenFont;

// Creates ScreenFont of the given height the way the main window's creation does (no face name,
// pitch-and-family 0x25, retried with 0x05 when the font comes out taller than asked).
void CreateCreationScreenFont(HDC dc, int height);
// Creates ScreenFont anew for a chosen number of lines per screen (no face name, FF_SWISS |
// FIXED_PITCH, made again in draft quality with FIXED_PITCH only when it comes out taller than
// asked), measured in the given context.
void CreateSizedScreenFont(HDC dc, int height);
// Creates ScreenFont for a restored window ("courier new", 0x01, the same retry).
void CreateRestoredScreenFont(HDC dc, int height);
// Deletes ScreenFont when it was created here.
void DeleteScreenFont();
// At the end: selects the saved font back into the main window's context and deletes the fonts
// created here.
void ReleaseScreenFonts(HWND window);

// The stock OEM fixed font, and the font that the main window's context had before ours.
extern HFONT StockFont;
extern HFONT SavedFont;
