// Drawing: GDI pixel rules, raster operations, bit-block transfers, objects, device capabilities
// and mapping modes, checked on memory bitmaps and window images.
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws with GDI calls and compares the resulting pixels with what GDI's rules give. Canvas owns a
// memory context with a white bitmap; tests draw through its dc() and read the picture back pixel
// by pixel, as text rows or as one vector. Expected values are written out by hand or, for hatched
// polygons, combined from simpler drawings. Further tests check object lifetime, saved context
// state, screen capabilities and coordinate mapping. The last two use a real window under a screen
// context and the test driver's object counts.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory context with a white w x h bitmap selected.
class Canvas {
public:
    // The bitmap has to be selected before the fill, which paints whatever the context holds. The
    // white ground matters because Row and Column take anything that is not white as drawn.
    Canvas(int w, int h) : w_(w), h_(h) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, w, h);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, w, h};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The context's first bitmap goes back in before the deletions, so that bitmap_ is no longer
    // selected when it is deleted.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // GetPixel takes logical coordinates. A test that changes the mapping mode or origin must
    // return to MM_TEXT and origin 0 before it reads pixels here.
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // Row by row from the top, so pixel (x, y) is element y * w_ + x: on a canvas 40 wide, (20,
    // 10) is element 420.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                out.push_back(At(x, y));
        return out;
    }
    // The dark pixels of one row as a string of '#' and '.'.
    std::string Row(int y, int from, int to) const {
        // The range runs from the first column up to but not including the last. A pixel of any
        // colour except pure white counts as '#', not just a black one.
        std::string s;
        for (int x = from; x < to; ++x)
            s += At(x, y) == kWhite ? '.' : '#';
        return s;
    }
    std::string Column(int x, int from, int to) const {
        std::string s;
        for (int y = from; y < to; ++y)
            s += At(x, y) == kWhite ? '.' : '#';
        return s;
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// From x = 2 to 8 the line covers pixels 2 to 7, six in all. The closing MoveToEx is there for its
// last argument, which receives the position held before the move.
TEST(GdiPixels, LineToLeavesOutTheEndPixel) {
    Canvas c(20, 20);
    MoveToEx(c.dc(), 2, 5, nullptr);
    LineTo(c.dc(), 8, 5);
    EXPECT_EQ(c.Row(5, 0, 10), "..######..");
    MoveToEx(c.dc(), 12, 2, nullptr);
    LineTo(c.dc(), 12, 6);
    EXPECT_EQ(c.Column(12, 0, 8), "..####..");
    POINT p;
    MoveToEx(c.dc(), 0, 0, &p);
    EXPECT_EQ(p.x, 12); // LineTo moved the current position to its end
    EXPECT_EQ(p.y, 6);
}

// Rectangle(2, 2, 8, 6) covers columns 2 to 7 and rows 2 to 5. The white brush makes row 3 show
// the two side edges alone. For the ellipse in a 10 by 10 box, row and column 9 must be touched
// and row and column 10 must stay white.
TEST(GdiPixels, RectangleAndEllipseLeaveOutRightAndBottomEdges) {
    Canvas c(20, 20);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    Rectangle(c.dc(), 2, 2, 8, 6);
    EXPECT_EQ(c.Row(2, 0, 10), "..######..");
    EXPECT_EQ(c.Row(3, 0, 10), "..#....#..");
    EXPECT_EQ(c.Row(5, 0, 10), "..######..");
    EXPECT_EQ(c.Row(6, 0, 10), "..........");
    Canvas e(20, 20);
    SelectObject(e.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(e.dc(), 0, 0, 10, 10);
    EXPECT_EQ(e.Column(10, 0, 12), "............");
    EXPECT_EQ(e.Row(10, 0, 12), "............");
    EXPECT_NE(e.Column(9, 0, 12), "............");
    EXPECT_NE(e.Row(9, 0, 12), "............");
    EXPECT_EQ(e.At(5, 5), kBlack);
}

// RoundRect: the edges of Rectangle with the corners cut by the corner ellipse, the inside in
// the brush.
TEST(GdiPixels, RoundRectCutsItsCornersAndLeavesOutRightAndBottom) {
    Canvas c(30, 30);
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(c.dc(), grey);
    // The box covers pixels 2 to 21 on both axes. The 10 by 10 corner ellipse rounds each corner
    // with a radius of 5, which leaves (2, 2) outside the shape, while the edges are sampled at
    // their middles, well away from the curves.
    RoundRect(c.dc(), 2, 2, 22, 22, 10, 10);
    EXPECT_EQ(c.At(2, 2), kWhite);   // corner cut away
    EXPECT_EQ(c.At(12, 2), kBlack);  // top edge
    EXPECT_EQ(c.At(2, 12), kBlack);  // left edge
    EXPECT_EQ(c.At(12, 21), kBlack); // bottom edge, inside the rectangle
    EXPECT_EQ(c.At(12, 22), kWhite); // the bottom edge is left out
    EXPECT_EQ(c.At(22, 12), kWhite); // and so is the right one
    EXPECT_EQ(c.At(12, 12), RGB(128, 128, 128));
    SelectObject(c.dc(), old);
    DeleteObject(grey);
}

TEST(GdiPixels, NullPenRectangleFillsWholeRectangleWithBrush) {
    Canvas c(10, 10);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc(), 1, 1, 4, 3);
    EXPECT_EQ(c.Row(1, 0, 6), ".###..");
    EXPECT_EQ(c.Row(2, 0, 6), ".###..");
    EXPECT_EQ(c.Row(3, 0, 6), "......");
}

TEST(GdiPixels, FillAndFrameRectUseTheBrushAndIgnoreTheRasterOperation) {
    Canvas c(10, 10);
    SetROP2(c.dc(), R2_NOT);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // A RECT leaves out its right and bottom, so the frame lies on columns 1 to 5 and rows 1 to 4.
    // The inner rectangle, columns 2 to 4 and rows 2 to 3, is exactly the hole that the one-pixel
    // frame leaves.
    RECT r{1, 1, 6, 5};
    FrameRect(c.dc(), &r, black);
    EXPECT_EQ(c.Row(1, 0, 7), ".#####.");
    EXPECT_EQ(c.Row(2, 0, 7), ".#...#.");
    EXPECT_EQ(c.Row(4, 0, 7), ".#####.");
    RECT inner{2, 2, 5, 4};
    FillRect(c.dc(), &inner, black);
    EXPECT_EQ(c.Row(2, 0, 7), ".#####.");
}

TEST(GdiPixels, PolygonAndPolylineCoverTheirPoints) {
    Canvas c(20, 20);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // Polygon closes the figure by itself, from (2, 12) back to (2, 2). The slanted edge is the
    // line x + y = 14, so (4, 4) lies inside and (14, 14) outside.
    POINT tri[] = {{2, 2}, {12, 2}, {2, 12}};
    Polygon(c.dc(), tri, 3);
    EXPECT_EQ(c.At(4, 4), kBlack);
    EXPECT_EQ(c.At(14, 14), kWhite);
    Canvas l(20, 20);
    // Each segment leaves out its end, but the corner (6, 1) is drawn as the start of the second
    // segment. Only (6, 6), which starts nothing, stays white.
    POINT path[] = {{1, 1}, {6, 1}, {6, 6}};
    Polyline(l.dc(), path, 3);
    EXPECT_EQ(l.Row(1, 0, 8), ".######.");
    EXPECT_EQ(l.Column(6, 0, 8), ".#####.."); // the last point is left out
}

TEST(GdiPixels, DashedPenLeavesGapsAndHatchedBrushMixesColours) {
    Canvas c(40, 20);
    HPEN dash = CreatePen(PS_DASH, 1, kBlack);
    HGDIOBJ old = SelectObject(c.dc(), dash);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 2, nullptr);
    LineTo(c.dc(), 40, 2);
    // The lengths of dashes and gaps are left open; the row just has to contain both kinds of
    // pixel.
    std::string row = c.Row(2, 0, 40);
    EXPECT_NE(row.find('#'), std::string::npos);
    EXPECT_NE(row.find('.'), std::string::npos);
    SelectObject(c.dc(), old);
    DeleteObject(dash);

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlack);
    RECT r{0, 5, 16, 13};
    FillRect(c.dc(), &r, hatch);
    // The hatch must be neither empty nor solid: of the 128 pixels in the rectangle some, but not
    // all, have to be black.
    int dark = 0;
    for (int y = 5; y < 13; ++y)
        for (int x = 0; x < 16; ++x)
            dark += c.At(x, y) == kBlack;
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 16 * 8);
    DeleteObject(hatch);
}

// A hatched polygon paints the hatch's lines exactly on the pattern pixels that lie inside its
// solid fill (its background colour on the others when the background is opaque) and its outline
// over both; the expected picture is put together from a solid fill of the polygon, a hatch over
// the whole canvas and the outline alone. Short fills and tall ones (which the layer draws in
// bands), a quadrilateral and a self-crossing bow tie (odd-even rule), and a clip.
TEST(GdiPixels, HatchedPolygonIsItsSolidFillMaskedByThePatternUnderItsOutline) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    // Large enough for all corner points, whose greatest coordinates are 160 across and 295 down.
    constexpr int w = 170, h = 300;
    // The opaque flag chooses the background mode of the hatched drawing. An all-zero clip has
    // right equal to left, which the loop reads as no clipping.
    struct Case {
        const char* name;
        std::vector<POINT> points;
        bool opaque;
        int penWidth;
        RECT clip; // empty: no clip
    };
    // The short shape spans rows 5 to 60, the tall ones nearly the whole height. The bow tie's two
    // long diagonals cross near (85, 146), which leaves a left and a right triangle filled and the
    // areas above and below the crossing empty.
    const std::vector<Case> cases = {
        {"short", {{15, 5}, {150, 20}, {140, 60}, {25, 50}}, false, 3, {}},
        {"tall", {{15, 5}, {150, 60}, {140, 295}, {25, 240}}, false, 3, {}},
        {"tall opaque", {{15, 5}, {150, 60}, {140, 295}, {25, 240}}, true, 1, {}},
        {"tall bow tie", {{10, 3}, {160, 290}, {160, 3}, {10, 290}}, false, 3, {}},
        {"tall clipped", {{15, 5}, {150, 60}, {140, 295}, {25, 240}}, false, 3, {40, 30, 120, 250}},
    };
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, kBlack);
    // A map of the hatch lines, made once for all cases: black means line, white means gap. It can
    // serve as a mask for any polygon because the hatch is aligned to the canvas origin and not to
    // the shape being filled.
    Canvas pattern(w, h);
    SetBkMode(pattern.dc(), TRANSPARENT);
    RECT all{0, 0, w, h};
    FillRect(pattern.dc(), &all, hatch);
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.points.size());
        HPEN pen = CreatePen(PS_SOLID, c.penWidth, kRed);
        // NULL_PEN keeps the outline out of this canvas, so black marks just the pixels of the
        // polygon's fill.
        Canvas solid(w, h);
        SelectObject(solid.dc(), GetStockObject(NULL_PEN));
        SelectObject(solid.dc(), GetStockObject(BLACK_BRUSH));
        Polygon(solid.dc(), c.points.data(), n);
        // The counterpart of the solid canvas: NULL_BRUSH leaves the inside alone, so red marks
        // just what the pen covers, at its full width.
        Canvas outline(w, h);
        SelectObject(outline.dc(), pen);
        SelectObject(outline.dc(), GetStockObject(NULL_BRUSH));
        Polygon(outline.dc(), c.points.data(), n);

        Canvas drawn(w, h);
        SetBkMode(drawn.dc(), c.opaque ? OPAQUE : TRANSPARENT);
        // Yellow is set in the transparent cases too, so gaps painted there by mistake would
        // differ from the white canvas.
        SetBkColor(drawn.dc(), kYellow);
        const bool clipped = c.clip.right > c.clip.left;
        if (clipped)
            IntersectClipRect(drawn.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        HGDIOBJ oldPen = SelectObject(drawn.dc(), pen);
        HGDIOBJ oldBrush = SelectObject(drawn.dc(), hatch);
        Polygon(drawn.dc(), c.points.data(), n);
        // The hatch is used again in the next round and the pen is deleted in this one, so neither
        // may stay selected in this canvas.
        SelectObject(drawn.dc(), oldPen);
        SelectObject(drawn.dc(), oldBrush);

        int wrong = 0, lines = 0, inside = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The same half-open bounds as IntersectClipRect: the right column and bottom row
                // of the clip are already outside.
                const bool inClip = !clipped || (x >= c.clip.left && x < c.clip.right &&
                                                 y >= c.clip.top && y < c.clip.bottom);
                COLORREF expected = kWhite;
                // The order of the choices is the order of painting: the outline wins over the
                // fill, and within the fill a hatch line wins over the background. Outside the
                // clip everything stays white.
                if (inClip && outline.At(x, y) == kRed)
                    expected = kRed;
                else if (inClip && solid.At(x, y) == kBlack)
                    expected = pattern.At(x, y) == kBlack ? kBlack : c.opaque ? kYellow : kWhite;
                inside += expected != kWhite;
                lines += expected == kBlack;
                // Every mismatch is counted, but only the first three of a case are reported one
                // by one, so a shifted pattern does not flood the log with thousands of lines.
                if (drawn.At(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << c.name << " at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        // Guards against a comparison that succeeds because no hatch was drawn at all. With 3200
        // coloured pixels expected, more than 200 of them must be hatch lines.
        EXPECT_GT(lines, inside / 16) << c.name; // the pattern crosses the polygon
        // The pen is still selected in the outline canvas; a stock pen takes its place so that the
        // deletion below can free it.
        SelectObject(outline.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    DeleteObject(hatch);
}

// Inverted outlines, as the pages draw their drag band: once changes the image, twice restores it.
TEST(GdiRaster, InvertedBandDrawnTwiceLeavesTheImageUnchanged) {
    struct Case {
        const char* name;
        int rop;
        COLORREF pen;
    };
    // Each operation is its own inverse. With R2_XORPEN and a red value of 200, 255 becomes 55 and
    // then 255 again; with R2_NOTXORPEN and 10, 255 becomes 10 and then 255 again. R2_NOT does not
    // use the pen's colour.
    const Case cases[] = {{"R2_NOT", R2_NOT, kBlack},
                          {"R2_XORPEN", R2_XORPEN, RGB(200, 30, 90)},
                          {"R2_NOTXORPEN", R2_NOTXORPEN, RGB(10, 120, 250)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(40, 30);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // A red half, a white half and some text give the picture more than one colour, so the
        // restoring is not tried on plain white alone.
        RECT half{0, 0, 20, 30};
        FillRect(c.dc(), &half, red);
        TextOutA(c.dc(), 2, 2, "Ab", 2);
        std::vector<COLORREF> before = c.Pixels();
        HPEN pen = CreatePen(PS_SOLID, 1, k.pen);
        HGDIOBJ oldPen = SelectObject(c.dc(), pen);
        // With a filling brush, Rectangle would apply the raster operation to the inside as well,
        // and the check of (20, 10) would fail.
        SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
        SetROP2(c.dc(), k.rop);
        Rectangle(c.dc(), 5, 5, 35, 25);
        EXPECT_NE(c.Pixels(), before) << "the band is visible";
        EXPECT_EQ(c.At(20, 10), before[10 * 40 + 20]) << "inside the band is untouched";
        Rectangle(c.dc(), 5, 5, 35, 25);
        EXPECT_EQ(c.Pixels(), before);
        SelectObject(c.dc(), oldPen);
        DeleteObject(pen);
        DeleteObject(red);
    }
}

// Each channel v becomes 255 - v: (10, 20, 30) turns into (245, 235, 225), and the untouched white
// beside it into black. The line ends before x = 3, so both tested pixels are on it.
TEST(GdiRaster, NotInvertsEveryColourChannel) {
    Canvas c(4, 4);
    SetPixel(c.dc(), 1, 1, RGB(10, 20, 30));
    SetROP2(c.dc(), R2_NOT);
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 3, 1);
    EXPECT_EQ(c.At(1, 1), RGB(245, 235, 225));
    EXPECT_EQ(c.At(0, 1), kBlack);
}

TEST(GdiRaster, BitBltCopiesAndSrcInvertTwiceRestores) {
    Canvas src(8, 8);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{0, 0, 4, 8};
    FillRect(src.dc(), &r, blue);
    Canvas dst(16, 16);
    // The 8 by 8 source lands on columns 4 to 11. Its blue half takes 4 to 7, so column 8 shows
    // the source's white half and column 3 was never written.
    BitBlt(dst.dc(), 4, 4, 8, 8, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(8, 4), kWhite);
    EXPECT_EQ(dst.At(3, 4), kWhite);
    std::vector<COLORREF> before = dst.Pixels();
    // SRCINVERT combines source and target by exclusive or, so the same transfer a second time
    // cancels the first. The offset (2, 2) makes it overlap the edge of the earlier copy, where
    // blue and white meet.
    BitBlt(dst.dc(), 2, 2, 8, 8, src.dc(), 0, 0, SRCINVERT);
    EXPECT_NE(dst.Pixels(), before);
    BitBlt(dst.dc(), 2, 2, 8, 8, src.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(dst.Pixels(), before);
    Canvas big(32, 32);
    // Each source pixel becomes a 2 by 2 block, so blue columns 0 to 3 fill 0 to 7. Column 16 is
    // the first one beyond the target rectangle.
    StretchBlt(big.dc(), 0, 0, 16, 16, src.dc(), 0, 0, 8, 8, SRCCOPY);
    EXPECT_EQ(big.At(7, 15), RGB(0, 0, 255));
    EXPECT_EQ(big.At(8, 0), kWhite);
    EXPECT_EQ(big.At(16, 0), kWhite);
    DeleteObject(blue);
}

// A part of an image copied from an offset, into another image and within one image (where the
// copy reads what was there before it wrote).
TEST(GdiRaster, BitBltCopiesAPartFromAnOffset) {
    // Each pixel carries its own position, x in red and y in green, so a copy from the wrong place
    // shows up. The largest value, 40 * 5 = 200, still fits a channel.
    Canvas src(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(src.dc(), x, y, RGB(40 * x, 40 * y, 7));
    Canvas dst(8, 8);
    // Source (2, 3) goes to target (1, 2), so the source position is one more than the target's on
    // both axes: target (1, 2) must hold RGB(80, 120, 7).
    BitBlt(dst.dc(), 1, 2, 3, 2, src.dc(), 2, 3, SRCCOPY);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(dst.At(x, y), inside ? RGB(40 * (x + 1), 40 * (y + 1), 7) : kWhite)
                << x << "," << y;
        }
    // Source and target overlap, shifted by one column. A copy that read pixels it had just
    // written would spread the first colour, RGB(0, 0, 7), along the row; instead x = 3 must hold
    // the old pixel 2, RGB(80, 0, 7).
    BitBlt(src.dc(), 1, 0, 5, 1, src.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(src.At(x, 0), RGB(40 * (x - 1), 0, 7)) << x;
}

TEST(GdiObjects, SelectObjectReturnsThePreviousAndDeleteWaitsForDeselection) {
    Canvas c(10, 10);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), red);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(red));
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 5, 0);
    EXPECT_EQ(c.At(1, 0), RGB(255, 0, 0)) << "a selected pen keeps drawing";
    EXPECT_EQ(SelectObject(c.dc(), old), red);
    // With size 0 and no buffer GetObjectA returns the size it would need, which makes it a test
    // for existence: 0 means the handle no longer names an object.
    EXPECT_EQ(GetObjectA(red, 0, nullptr), 0) << "deleted once deselected";
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(GetObjectA(GetStockObject(WHITE_BRUSH), 0, nullptr), 0) << "stock objects stay";
    BITMAP bm;
    ASSERT_EQ(GetObjectA(c.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmHeight, 10);
}

// The first save gives level 1, and RestoreDC with -1 goes back to the most recent save and
// removes it. The second RestoreDC fails because no saved state is left.
TEST(GdiObjects, SaveDcAndRestoreDcBringBackAttributesAndObjects) {
    Canvas c(10, 10);
    SetTextColor(c.dc(), RGB(1, 2, 3));
    int level = SaveDC(c.dc());
    EXPECT_EQ(level, 1);
    SetTextColor(c.dc(), RGB(9, 9, 9));
    SelectObject(c.dc(), GetStockObject(WHITE_PEN));
    SetMapMode(c.dc(), MM_LOMETRIC);
    EXPECT_TRUE(RestoreDC(c.dc(), -1));
    EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetMapMode(c.dc()), MM_TEXT);
    EXPECT_FALSE(RestoreDC(c.dc(), -1));
}

// The depth is checked as bits times planes because a device may divide it either way. NUMCOLORS
// is -1 for devices of more than 8 bits per pixel. As an example for the size, a screen 1920
// pixels wide gives 508 mm; the tolerance of 1 allows for rounding to whole millimetres.
TEST(GdiDevice, ScreenCapabilities) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 32);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT);
    // 25.4 mm per inch at 96 pixels per inch.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZSIZE), GetSystemMetrics(SM_CXSCREEN) * 25.4 / 96, 1);
    ReleaseDC(nullptr, dc);
}

TEST(GdiMapping, LogicalToDeviceInEachMode) {
    Canvas c(10, 10);
    HDC dc = c.dc();
    // One logical point and the device point it must map to; the test then takes the result back
    // through DPtoLP.
    struct Case {
        const char* name;
        int mode;
        POINT logical;
        POINT device;
    };
    // 96 device pixels per inch: 254 tenths of a millimetre, 100 hundredths of an inch and 1440
    // twips are each one inch; y grows upwards in these modes.
    const Case cases[] = {{"text", MM_TEXT, {7, 9}, {7, 9}},
                          {"lometric", MM_LOMETRIC, {254, -254}, {96, 96}},
                          {"loenglish", MM_LOENGLISH, {100, -50}, {96, 48}},
                          {"twips", MM_TWIPS, {1440, 720}, {96, -48}},
                          {"himetric", MM_HIMETRIC, {2540, -2540}, {96, 96}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetMapMode(dc, k.mode);
        POINT p = k.logical;
        LPtoDP(dc, &p, 1);
        EXPECT_EQ(p.x, k.device.x);
        EXPECT_EQ(p.y, k.device.y);
        // The way back is exact only because each sample falls on a whole device pixel, such as
        // 720 twips on 48. A point between pixels would be rounded and might not return to itself.
        DPtoLP(dc, &p, 1);
        EXPECT_EQ(p.x, k.logical.x);
        EXPECT_EQ(p.y, k.logical.y);
    }
}

TEST(GdiMapping, AnisotropicAndIsotropicExtentsAndOrigins) {
    Canvas c(100, 100);
    HDC dc = c.dc();
    // The scalable mode has to be set before the extents, which are ignored in the fixed modes.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 100, -50, nullptr);
    SetViewportOrgEx(dc, 0, 50, nullptr);
    POINT p{500, 400};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 50); // 500 * 100 / 1000
    EXPECT_EQ(p.y, 30); // 400 * -50 / 1000 + 50
    // Drawing follows the mapping: a logical rectangle lands on its device pixels.
    RECT r{0, 1000, 200, 800}; // device x 0..20, y 0..10
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // At reads through the same context, so the mapping has to go before the pixels are checked.
    // Setting MM_TEXT does not reset the viewport origin, which still holds y = 50 and needs its
    // own call.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    EXPECT_EQ(c.At(19, 9), kBlack);
    EXPECT_EQ(c.At(20, 9), kWhite);
    EXPECT_EQ(c.At(19, 10), kWhite);

    // The requested scales are 50 / 100 across and 200 / 100 down. Isotropic mode keeps the
    // smaller, 0.5, for both axes and cuts the viewport height from 200 to 50. The window extent
    // is set first because the viewport is fitted to it.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 50, 200, nullptr);
    SIZE vp;
    GetViewportExtEx(dc, &vp);
    EXPECT_EQ(vp.cx, 50);
    EXPECT_EQ(vp.cy, 50) << "isotropic keeps one unit equal on both axes";
    SetMapMode(dc, MM_TEXT);
    SetWindowExtEx(dc, 7, 7, nullptr); // ignored outside the scalable modes
    SIZE we;
    GetWindowExtEx(dc, &we);
    EXPECT_EQ(we.cx, 1);
}

} // namespace

namespace {

// Leaves every message to the default handling, which erases the window with the class brush; that
// gives the white ground the band is checked against.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The pages' drag band: an inverted outline on a "DISPLAY" context, in screen pixels, shows on
// the windows under it and goes when drawn a second time.
TEST(GdiScreen, DisplayBandReachesWindowsInScreenPixelsAndUndoesItself) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Registration fails for a class name that already exists in the process, so another test that
    // registers a window class needs a different name.
    wc.lpszClassName = "BandTarget";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "BandTarget", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
    // Has the window painted now, so that the first band inverts finished white pixels.
    UpdateWindow(w);
    // The band is drawn in screen pixels but TestingWindowPixel reads in the window's own. The
    // client origin in screen coordinates links the two: band corner origin + 10 is window pixel
    // 10.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    // Each call opens and deletes its own screen context, so the second band can only cancel the
    // first through the pixels on the screen. The outline runs from (10, 10) to (59, 39), as right
    // and bottom are left out, and NULL_BRUSH keeps (30, 20) white.
    auto band = [&] {
        HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        SetROP2(dc, R2_NOT);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, origin.x + 10, origin.y + 10, origin.x + 60, origin.y + 40);
        DeleteDC(dc);
    };
    band();
    EXPECT_EQ(TestingWindowPixel(w, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(TestingWindowPixel(w, 59, 39), RGB(0, 0, 0));
    EXPECT_EQ(TestingWindowPixel(w, 30, 20), RGB(255, 255, 255));
    band();
    EXPECT_EQ(TestingWindowPixel(w, 10, 10), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(w, 59, 39), RGB(255, 255, 255));
    DestroyWindow(w);
}

} // namespace

namespace {

// The live object counts of the test driver follow creation and deletion; a font deleted while
// selected stays alive until it is put out of the context.
TEST(GdiObjects, LiveCountsFollowCreationAndDeletion) {
    // Other objects may be alive when the test starts, so every check compares with this starting
    // count. The fonts and bitmaps fields go down again when an object dies, while fontsMade and
    // bitmapsMade keep their value.
    const TestingGdiCounts before = TestingLiveGdiObjects();
    HFONT font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Tahoma");
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(TestingLiveGdiObjects().bitmapsMade, before.bitmapsMade + 1);
    EXPECT_EQ(TestingLiveGdiObjects().fontsMade, before.fontsMade + 1);
    EXPECT_EQ(TestingLiveGdiObjects().fonts, before.fonts + 1);
    EXPECT_EQ(TestingLiveGdiObjects().bitmaps, before.bitmaps + 1);
    HGDIOBJ old = SelectObject(dc, font);
    // The context still uses the font, so the live count stays up after this call and drops at the
    // SelectObject that puts the old font back.
    DeleteObject(font);
    EXPECT_EQ(TestingLiveGdiObjects().fonts, before.fonts + 1);
    SelectObject(dc, old);
    EXPECT_EQ(TestingLiveGdiObjects().fonts, before.fonts);
    // Never selected into a context, so the bitmap goes at once and the count falls without a
    // further step.
    DeleteObject(bitmap);
    EXPECT_EQ(TestingLiveGdiObjects().bitmaps, before.bitmaps);
    EXPECT_EQ(TestingLiveGdiObjects().bitmapsMade, before.bitmapsMade + 1);
    EXPECT_EQ(TestingLiveGdiObjects().fontsMade, before.fontsMade + 1); // made, though deleted
    DeleteDC(dc);
}

} // namespace
