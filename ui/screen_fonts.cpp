// The fixed-pitch screen font of the result pages: made to fit the number of lines per screen,
// made again without a face name when it comes out taller than asked.
#include "ui/screen_fonts.h"

#include "platform/gdi.h"

// Not reset: the result pages' screen fonts, made and deleted as the screen's line count
// changes and selected into the pages' windows; a reset would lose the fonts, not delete them.
HFONT ScreenFont = nullptr;
int ScreenFontOwned = -1;
HFONT BoldScreenFont = nullptr;
HFONT StockFont = nullptr;
HFONT SavedFont = nullptr;

namespace {

// Creates ScreenFont; falls back to the stock font when creation fails.
void MakeScreenFont(int height, const char* face, BYTE pitchAndFamily,
                    BYTE quality = DEFAULT_QUALITY) {
    ScreenFont = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, quality, pitchAndFamily, face);
    ScreenFontOwned = ScreenFont ? 1 : 0;
    if (!ScreenFont)
        ScreenFont = StockFont;
}

// Selects ScreenFont; when the font is taller than asked, makes it again without a face name
// and pitch-and-family 0x05.
void SelectScreenFontOrRetry(HDC dc, int height) {
    SelectObject(dc, ScreenFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (tm.tmHeight + tm.tmInternalLeading > height) {
        SelectObject(dc, SavedFont);
        DeleteScreenFont();
        MakeScreenFont(height, nullptr, 0x05);
        SelectObject(dc, ScreenFont);
        GetTextMetricsA(dc, &tm);
    }
}

} // namespace

void CreateCreationScreenFont(HDC dc, int height) {
    MakeScreenFont(height, nullptr, 0x25);
    SelectScreenFontOrRetry(dc, height);
}

void CreateSizedScreenFont(HDC dc, int height) {
    DeleteScreenFont();
    MakeScreenFont(height, nullptr, FF_SWISS | FIXED_PITCH);
    SelectObject(dc, ScreenFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (tm.tmHeight + tm.tmInternalLeading > height) {
        SelectObject(dc, SavedFont ? SavedFont : StockFont);
        DeleteScreenFont();
        MakeScreenFont(height, nullptr, FIXED_PITCH, DRAFT_QUALITY);
    }
}

void CreateRestoredScreenFont(HDC dc, int height) {
    MakeScreenFont(height, "courier new", 0x01);
    SelectScreenFontOrRetry(dc, height);
}

void DeleteScreenFont() {
    if (ScreenFontOwned == 1 && ScreenFont)
        DeleteObject(ScreenFont);
    ScreenFont = nullptr;
    ScreenFontOwned = -1;
}

void ReleaseScreenFonts(HWND window) {
    HDC dc = GetDC(window);
    if (SavedFont)
        SelectObject(dc, SavedFont);
    ReleaseDC(window, dc);
    DeleteScreenFont();
    if (BoldScreenFont)
        DeleteObject(BoldScreenFont);
    BoldScreenFont = nullptr;
}
