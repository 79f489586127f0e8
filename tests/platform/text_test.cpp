// Fonts and text: the face-name table, cell and character heights, metrics and extents, text
// placement by cell, and the test driver's reading of window text as lines of cells.
#include "platform/testing.h"
#include "platform/win.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A screen-compatible memory context with a font selected for the duration of a test.
class FontContext {
public:
    // Takes ownership of the font, which the destructor deletes. Callers can therefore pass the
    // result of Font() straight in and must not delete it themselves.
    explicit FontContext(HFONT font) : font_(font) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, 200, 60);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        oldFont_ = SelectObject(dc_, font_);
    }
    // The previous font and bitmap go back in before anything is deleted, because GDI objects must
    // not be deleted while a context still has them selected.
    ~FontContext() {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    TEXTMETRICA Metrics() const {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        return tm;
    }
    // Returns the width and height of the text in the context's logical units, so the result
    // follows the mapping mode set through dc().
    SIZE Extent(const char* text) const {
        SIZE s{};
        GetTextExtentPoint32A(dc_, text, static_cast<int>(std::strlen(text)), &s);
        return s;
    }
    std::string Face() const {
        char face[64];
        GetTextFaceA(dc_, sizeof face, face);
        return face;
    }

private:
    HFONT font_;
    HDC dc_;
    HBITMAP bitmap_;
    // What the context held before the constructor's selections, kept so that the destructor can
    // put it back.
    HGDIOBJ oldBitmap_, oldFont_;
};

// A positive height asks for the whole cell, a negative one for the character without internal
// leading. Width 0 leaves the width to follow from the height. The caller owns the font unless it
// is handed to a FontContext.
HFONT Font(int height, const char* face, BYTE pitchAndFamily = 0, BYTE charSet = ANSI_CHARSET) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, charSet, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

TEST(FontTable, FaceNamesMapToTheInstalledLiberationFamilies) {
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        const char* family;
    };
    // A known face outranks the pitch byte: "San Serif" stays proportional although FIXED_PITCH is
    // asked for. An unknown or empty face falls back on that byte, whose low two bits hold the
    // pitch: 0x25 & 3 and 0x05 & 3 are both 1, FIXED_PITCH.
    const Case cases[] = {
        {"Courier New", FIXED_PITCH, "Liberation Mono"},
        {"courier new", 0, "Liberation Mono"},
        {"Tahoma", 0, "Liberation Sans"},
        {"MS Sans Serif", 0, "Liberation Sans"},
        {"MS Shell Dlg", 0, "Liberation Sans"},
        {"San Serif", FIXED_PITCH, "Liberation Sans"},
        {"Arial", 0, "Liberation Sans"},
        {"Times New Roman", 0, "Liberation Serif"},
        // No face: the pitch and family byte decides (the pages' screen font uses 0x25 and 0x05).
        {"", 0x25, "Liberation Mono"},
        {"", 0x05, "Liberation Mono"},
        {"", FF_ROMAN | VARIABLE_PITCH, "Liberation Serif"},
        {"", 0, "Liberation Sans"},
        {"Some Unknown Face", FIXED_PITCH, "Liberation Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        FontContext f(Font(-13, c.face, c.pitchAndFamily));
        EXPECT_EQ(f.Face(), c.family);
    }
}

TEST(FontMetrics, FixedPitchAdvanceIsUniformAndEqualsTheAverageWidth) {
    // Both signs of height are tried, and odd sizes too, since an advance that isn't rounded to a
    // whole unit would show up over ten characters.
    for (int height : {12, 13, 16, 20, 24, 31, -13, -20}) {
        SCOPED_TRACE(height);
        FontContext f(Font(height, "Courier New", FIXED_PITCH | FF_MODERN));
        TEXTMETRICA tm = f.Metrics();
        EXPECT_GT(tm.tmAveCharWidth, 0);
        // The narrowest and widest letters must take the same ten cells; the mixed text below is
        // 23 characters long and must take 23.
        EXPECT_EQ(f.Extent("iiiiiiiiii").cx, 10 * tm.tmAveCharWidth);
        EXPECT_EQ(f.Extent("WWWWWWWWWW").cx, 10 * tm.tmAveCharWidth);
        EXPECT_EQ(f.Extent("Calcium hardness (mg/L)").cx, 23 * tm.tmAveCharWidth);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "clear bit: fixed pitch";
    }
}

TEST(FontMetrics, PositiveHeightIsTheCellAndNegativeTheCharacter) {
    for (int h : {12, 15, 18, 24, 30}) {
        SCOPED_TRACE(h);
        FontContext cell(Font(h, "Courier New"));
        TEXTMETRICA tm = cell.Metrics();
        // The cell may fall up to 2 units short of the request but never exceed it: a request for
        // 18 accepts 16, 17 or 18.
        EXPECT_LE(tm.tmHeight, h);
        EXPECT_GE(tm.tmHeight, h - 2);
        FontContext character(Font(-h, "Courier New"));
        TEXTMETRICA tc = character.Metrics();
        // The cell holds the character height plus the internal leading.
        EXPECT_GT(tc.tmHeight, h);
        // Unlike the cell height, the character height must be met exactly.
        EXPECT_EQ(tc.tmHeight - tc.tmInternalLeading, h);
    }
    // Measured in the layer's design notes: Liberation Mono at -13 is 8 x 15 (ascent 11).
    FontContext m(Font(-13, "Courier New"));
    EXPECT_EQ(m.Metrics().tmAveCharWidth, 8);
    EXPECT_EQ(m.Metrics().tmHeight, 15);
    EXPECT_EQ(m.Metrics().tmAscent, 11);
}

TEST(FontMetrics, MetricsAndExtentsAgree) {
    for (const char* face : {"Tahoma", "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(face);
        FontContext f(Font(-16, face));
        TEXTMETRICA tm = f.Metrics();
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(f.Extent("Hg").cy, tm.tmHeight);
        EXPECT_EQ(f.Extent("").cx, 0);
        // Doubling the text doubles the width, so no rounding remainder or kerning appears where
        // the two halves meet.
        EXPECT_EQ(f.Extent("abcabc").cx, f.Extent("abc").cx * 2);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        // In the proportional faces four i's must be narrower than four W's. In Courier New they
        // are equally wide, so 1 is added there and the comparison becomes w < w + 1.
        EXPECT_LT(f.Extent("iiii").cx, f.Extent("WWWW").cx + (face[0] == 'C' ? 1 : 0));
    }
}

TEST(FontMetrics, BoldWeightAndMappingModeScaleTheFont) {
    HFONT bold = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    FontContext b(bold);
    EXPECT_EQ(b.Metrics().tmWeight, FW_BOLD);
    FontContext scaled(Font(-20, "Courier New"));
    SIZE at1 = scaled.Extent("MMMM");
    // The mode comes first because Windows ignores the extent calls in the fixed mapping modes. A
    // window extent of 2 over a viewport extent of 1 makes two logical units per pixel.
    SetMapMode(scaled.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(scaled.dc(), 2, 2, nullptr);
    SetViewportExtEx(scaled.dc(), 1, 1, nullptr);
    // Half-size device pixels: the 20-unit font is 10 pixels tall, reported back in units.
    SIZE at2 = scaled.Extent("MMMM");
    // One device pixel is now two units, so the tolerances allow for rounding of one pixel in
    // height and two in width.
    EXPECT_NEAR(at2.cy, at1.cy, 2);
    EXPECT_NEAR(at2.cx, at1.cx, 4);
}

// --- Text placement
// -------------------------------------------------------------------------------

// Dark pixels of a memory canvas after drawing.
std::vector<bool> Ink(const std::function<void(HDC)>& draw) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 120, 40);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT all{0, 0, 120, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = Font(16, "Courier New");
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Set before the callback runs, so that a callback can switch to an opaque background.
    SetBkMode(dc, TRANSPARENT);
    draw(dc);
    std::vector<bool> ink;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ink.push_back(GetPixel(dc, x, y) != RGB(255, 255, 255));
    // Font and bitmap are deselected before they are deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(bm);
    DeleteDC(dc);
    return ink;
}

TEST(TextPlacement, AlignmentFlagsMoveTheSameCell) {
    TEXTMETRICA tm;
    SIZE extent;
    // Called just for a context with the canvas font; the callback fills tm and extent, and the
    // pixels are ignored.
    Ink([&](HDC dc) {
        GetTextMetricsA(dc, &tm);
        GetTextExtentPoint32A(dc, "Keldor", 6, &extent);
    });
    std::vector<bool> topLeft = Ink([](HDC dc) { TextOutA(dc, 10, 5, "Keldor", 6); });
    // Without this check, a call that drew nothing would give blank canvases that match each other
    // in every comparison below.
    EXPECT_NE(std::find(topLeft.begin(), topLeft.end(), true), topLeft.end());
    // Nothing above the cell's top or left of its left edge.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 120; ++x)
            EXPECT_FALSE(topLeft[static_cast<size_t>(y * 120 + x)]) << x << "," << y;
    // The reference point is now on the baseline, so adding the ascent to y puts the cell's top
    // back at 5.
    EXPECT_EQ(Ink([&](HDC dc) {
                  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
                  TextOutA(dc, 10, 5 + tm.tmAscent, "Keldor", 6);
              }),
              topLeft);
    // The reference point is now the bottom right corner, so the text's width and height are added
    // to reach the same cell.
    EXPECT_EQ(Ink([&](HDC dc) {
                  SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
                  TextOutA(dc, 10 + extent.cx, 5 + tm.tmHeight, "Keldor", 6);
              }),
              topLeft);
    // With TA_UPDATECP the coordinates passed to TextOutA are ignored: drawing starts at the
    // current position and moves it on. "dor" must therefore continue exactly where "Kel" ended.
    EXPECT_EQ(Ink([&](HDC dc) {
                  SetTextAlign(dc, TA_UPDATECP);
                  MoveToEx(dc, 10, 5, nullptr);
                  TextOutA(dc, 0, 0, "Kel", 3);
                  TextOutA(dc, 0, 0, "dor", 3);
              }),
              topLeft);
}

TEST(TextPlacement, OpaqueBackgroundFillsExactlyTheCell) {
    // Spaces have no strokes, so the black pixels can only come from the background fill.
    std::vector<bool> ink = Ink([](HDC dc) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(0, 0, 0));
        TextOutA(dc, 8, 4, "  ", 2);
    });
    TEXTMETRICA tm;
    Ink([&](HDC dc) { GetTextMetricsA(dc, &tm); });
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // The right and bottom edges are exclusive: two cells starting at 8 cover columns 8 to
            // 7 + 2 * width.
            bool inside = x >= 8 && x < 8 + 2 * tm.tmAveCharWidth && y >= 4 && y < 4 + tm.tmHeight;
            // An assertion stops at the first wrong pixel, where an expectation could report
            // thousands.
            ASSERT_EQ(ink[static_cast<size_t>(y * 120 + x)], inside) << x << "," << y;
        }
}

TEST(TextPlacement, DrawTextCalcRectMeasuresAndWordBreakWraps) {
    Ink([](HDC dc) {
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        // DT_CALCRECT draws nothing and sizes the rectangle instead, so it can start empty. The
        // ampersand only marks the mnemonic, which leaves 5 cells.
        RECT r{0, 0, 0, 0};
        int h = DrawTextA(dc, "&Hello", -1, &r, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(h, tm.tmHeight);
        EXPECT_EQ(r.right, 5 * tm.tmAveCharWidth) << "the mnemonic mark takes no cell";
        // "one two" fills the 7 cells exactly and stays on one line, so only "three" wraps: two
        // lines, 7 cells wide.
        RECT wrap{0, 0, 7 * tm.tmAveCharWidth, 0};
        h = DrawTextA(dc, "one two three", -1, &wrap, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_EQ(h, 2 * tm.tmHeight);
        EXPECT_EQ(wrap.right, 7 * tm.tmAveCharWidth);
    });
}

// --- Reading window text back as cells
// ----------------------------------------------------------------

HFONT pageFont = nullptr;

// Paints a small page: labels at cells, one value drawn twice (the second overwrites), one
// string through DrawTextA centred in a line.
LRESULT PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Everything but painting takes the default handling, including the background erase with the
    // class brush that the erase and repaint tests count on.
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it the window would go on asking for
    // WM_PAINT and pumping until idle could not finish.
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ old = SelectObject(dc, pageFont);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // A row is the cell height plus external leading, so text drawn at row n is meant to come back
    // as lines[n].
    int w = tm.tmAveCharWidth, h = tm.tmHeight + tm.tmExternalLeading;
    TextOutA(dc, 2 * w, 1 * h, "pH", 2);
    // Both values are six characters wide and start in the same cell, so the second covers the
    // first completely.
    TextOutA(dc, 10 * w, 1 * h, "  0.00", 6);
    TextOutA(dc, 10 * w, 1 * h, "  7.25", 6);
    TextOutA(dc, 2 * w, 3 * h, "Calcium", 7);
    // The line is 20 cells wide and "CENTRE" takes 6, which leaves (20 - 6) / 2 = 7 blank cells in
    // front of it.
    RECT line{0, 5 * h, 20 * w, 6 * h};
    DrawTextA(dc, "CENTRE", -1, &line, DT_CENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(window, &ps);
    return 0;
}

class WindowTextTest : public testing::Test {
protected:
    // Runs once for the suite. The font must exist before the first window paints, because both
    // window procedures select pageFont.
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PageProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "TextPage";
        RegisterClassA(&wc);
        pageFont = Font(18, "Courier New", FIXED_PITCH);
    }
    static void TearDownTestSuite() { DeleteObject(pageFont); }
    // Windows go after every test, even one stopped by an assertion, and so before the suite
    // deletes the font they paint with.
    void TearDown() override { TestingDestroyAllWindows(); }
};

TEST_F(WindowTextTest, CellsComeBackAsLinesAndLaterTextOverwrites) {
    HWND w = CreateWindowExA(0, "TextPage", "Page", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400,
                             300, nullptr, nullptr, nullptr, nullptr);
    // UpdateWindow sends WM_PAINT at once, so the text can be read without running a message loop.
    UpdateWindow(w);
    std::vector<std::string> lines = TestingWindowLines(w);
    // The checks below index up to lines[5], so a shorter result has to stop the test here.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    // "pH" ends at column 4 and the value starts at column 10 with two blanks of its own, which
    // makes eight blanks between them.
    EXPECT_EQ(lines[1], "  pH        7.25");
    EXPECT_EQ(lines[3], "  Calcium");
    EXPECT_EQ(lines[5], "       CENTRE");
    EXPECT_TRUE(TestingWindowShows(w, "7.25"));
    // The value drawn first must not survive in the text that is read back.
    EXPECT_FALSE(TestingWindowShows(w, "0.00"));
}

TEST_F(WindowTextTest, ErasedTextIsGoneAndRepaintedTextIsBack) {
    HWND w = CreateWindowExA(0, "TextPage", "Page", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400,
                             300, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(w);
    HDC dc = GetDC(w);
    RECT all;
    GetClientRect(w, &all);
    // Filling through a window context doesn't run PageProc, so the fill alone has to remove the
    // text that was read before.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, dc);
    EXPECT_TRUE(TestingWindowLines(w).empty());
    // Invalidating only marks the window; the repaint happens while messages are pumped on the
    // next line.
    InvalidateRect(w, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingWindowShows(w, "Calcium"));
    const ScratchFolder scratch(NamedAfterTest("keldor-text-"));
    std::string png = (scratch / "text_page.png").string();
    EXPECT_TRUE(TestingSaveWindowImage(w, png));
}

// Labels turned upward and downward, as graph axes write them, beside a plain one.
LRESULT TurnedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Angles are in tenths of a degree, counter-clockwise: 900 is 90 degrees and reads upward,
    // 2700 is 270 degrees and reads downward.
    HFONT up = CreateFontA(16, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    HFONT down = CreateFontA(16, 0, 2700, 2700, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, up);
    TextOutA(dc, 40, 200, "40.0", 4);
    SelectObject(dc, down);
    TextOutA(dc, 80, 100, "100", 3);
    SelectObject(dc, pageFont);
    TextOutA(dc, 150, 20, "Title", 5);
    // The turned fonts can be deleted only once neither is selected.
    SelectObject(dc, old);
    DeleteObject(up);
    DeleteObject(down);
    EndPaint(window, &ps);
    return 0;
}

TEST_F(WindowTextTest, TurnedTextIsReadApartFromTheLinesAndGoesWhenPaintedOver) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TurnedProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TurnedPage";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "TurnedPage", "Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                             nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(w);
    // Turned texts come back in the order they were drawn, upward before downward.
    EXPECT_EQ(TestingWindowTurnedTexts(w), (std::vector<std::string>{"40.0", "100"}));
    EXPECT_TRUE(TestingWindowShows(w, "Title"));
    // Turned text is kept out of the lines that TestingWindowShows searches; only the level title
    // is found there.
    EXPECT_FALSE(TestingWindowShows(w, "40.0"));
    // Painted over: gone; painted again: back once, not twice.
    HDC dc = GetDC(w);
    RECT all;
    GetClientRect(w, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, dc);
    EXPECT_TRUE(TestingWindowTurnedTexts(w).empty());
    InvalidateRect(w, nullptr, TRUE);
    TestingPumpUntilIdle();
    // This second repaint doesn't erase first, so the same texts are drawn over themselves. They
    // must replace the earlier entries, not add to them.
    InvalidateRect(w, nullptr, FALSE);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingWindowTurnedTexts(w), (std::vector<std::string>{"40.0", "100"}));
}

// The places of drawn texts: a plain text covers its cell right and down from its point, an
// upward one the column of its height right of its point and up from it, a downward one the
// column left of its point and down from it.
TEST_F(WindowTextTest, DrawnTextsAreReadWithTheirPlaces) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TurnedProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // A class name of its own, because registering a name a second time fails and the test above
    // already uses TurnedPage.
    wc.lpszClassName = "TurnedPlaces";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "TurnedPlaces", "Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                             nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(w);
    const std::vector<TestingDrawnText> texts = TestingWindowTexts(w);
    // The references below index three entries in TurnedProc's drawing order: upward, downward,
    // title.
    ASSERT_EQ(texts.size(), 3u);
    const TestingDrawnText& up = texts[0];
    const TestingDrawnText& down = texts[1];
    const TestingDrawnText& title = texts[2];
    EXPECT_EQ(up.text, "40.0");
    EXPECT_EQ(up.angle, 90.0);
    // The upward text is drawn at (40, 200), and that point is its bottom left corner: it rises
    // from y = 200 and its column spreads right from x = 40.
    EXPECT_NEAR(up.left, 40, 1);
    EXPECT_NEAR(up.bottom, 200, 1);
    EXPECT_NEAR(up.right - up.left, 16, 4); // the font's height across
    EXPECT_GT(up.bottom - up.top, 16);      // the text's width along
    EXPECT_EQ(down.text, "100");
    EXPECT_EQ(down.angle, 270.0);
    // The downward text is drawn at (80, 100), and that point is its top right corner, so its
    // column lies left of x = 80.
    EXPECT_NEAR(down.right, 80, 1);
    EXPECT_NEAR(down.top, 100, 1);
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.angle, 0.0);
    EXPECT_NEAR(title.left, 150, 1);
    EXPECT_NEAR(title.top, 20, 1);
    // Level text of five letters is wider than it is high; swapped sides would fail here.
    EXPECT_GT(title.right - title.left, title.bottom - title.top);
    DestroyWindow(w);
}

} // namespace
