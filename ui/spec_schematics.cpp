// The tower and once-through schematics, figure by figure, and their bitmaps. In the comments
// [f w] is f x w computed in double precision and truncated toward zero.
#include "ui/spec_schematics.h"

#include "platform/dib.h"
#include "platform/gdi.h"
#include "platform/resources.h"

#include <cstdint>
#include <vector>

namespace {

// [f v]
int Part(double f, int v) {
    // The cast drops the fraction, so negative products move toward zero as well: Part(0.3, 327)
    // is 98.1 and gives 98.
    return static_cast<int>(f * v);
}

// Selects a new pen and brush for the next figures and deletes those it replaces.
class Tools {
public:
    // Nothing is selected yet; the context's own pen and brush are picked up by the first Use().
    explicit Tools(HDC dc) : dc_(dc) {}
    // The context's own objects go back in first, because GDI objects must not be deleted while
    // they are still selected.
    ~Tools() {
        if (oldPen_)
            SelectObject(dc_, oldPen_);
        if (oldBrush_)
            SelectObject(dc_, oldBrush_);
        Release();
    }
    // Takes ownership of both handles. The new pair is selected before Release() runs, so the pair
    // being deleted is no longer in use by the context.
    void Use(HPEN pen, HBRUSH brush) {
        HGDIOBJ previousPen = SelectObject(dc_, pen);
        HGDIOBJ previousBrush = SelectObject(dc_, brush);
        // Only the first call sees the context's original objects; later calls get back a pair
        // made for an earlier figure, which must not be restored at the end.
        if (!oldPen_) {
            oldPen_ = previousPen;
            oldBrush_ = previousBrush;
        }
        Release();
        pen_ = pen;
        brush_ = brush;
    }

private:
    // Clears the handles too, so that a second call deletes nothing.
    void Release() {
        if (pen_)
            DeleteObject(pen_);
        if (brush_)
            DeleteObject(brush_);
        pen_ = nullptr;
        brush_ = nullptr;
    }
    HDC dc_;
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Draws one open polyline. The list needs at least one point, since the first is read without a
// test.
void Line(HDC dc, std::initializer_list<POINT> points) {
    auto it = points.begin();
    MoveToEx(dc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        LineTo(dc, it->x, it->y);
}

// The geometry both schematics share.
struct Frame {
    // The initializers build on each other in this order: hr needs h, p1 needs hr and xc needs w.
    // Keep the declaration order, because members are initialized by it.
    int x0, y0, x1, y1, w, h, hr, p1, xc;
    // For the tower bitmap (0, 0, 439, 327): w = 439, h = 327, hr = 98, the pen width p1 = 4 + 1 =
    // 5, and xc = (878 - 87) / 2 = 395, the middle of the basin. The added 1 keeps the pen visible
    // in tiny rectangles.
    Frame(int left, int top, int right, int bottom)
        : x0(left), y0(top), x1(right), y1(bottom), w(right - left), h(bottom - top),
          hr(Part(0.3, h)), p1(Part(0.05, hr) + 1), xc((x1 + x1 - Part(0.2, w)) / 2) {}
    int X(double f) const { return x0 + Part(f, w); }
    // Measured inward from the right edge, so a larger fraction lies further left.
    int FromRight(double f) const { return x1 - Part(f, w); }
    int Y(double f) const { return y0 + Part(f, h); }
    int FromBottom(double f) const { return y1 - Part(f, h); }
};

// The basin: a hatched rectangle with elliptic corners at the right.
void DrawBasin(HDC dc, Tools& tools, const Frame& f) {
    // The basin takes the right fifth of the width and runs from 0.2 to 0.8 of the height. The
    // pipes meet it at xc, halfway across.
    tools.Use(CreatePen(PS_SOLID, f.p1, kBlack), CreateHatchBrush(HS_DIAGCROSS, kGrey));
    RoundRect(dc, f.FromRight(0.2), f.Y(0.2), f.x1, f.FromBottom(0.2), Part(0.3, f.w), f.hr);
}

// A pump: a grey ellipse on a dark base line.
void DrawPump(HDC dc, Tools& tools, const Frame& f, double left, double right) {
    // Both arguments are distances from the right edge, so left must be the larger. With 0.35 and
    // 0.2 at w = 439 the ellipse runs from 286 to 352.
    tools.Use(CreatePen(PS_SOLID, f.p1, kBlack), CreateSolidBrush(kGrey));
    Ellipse(dc, f.FromRight(left), f.FromBottom(0.12), f.FromRight(right), f.y1);
    // The base line's pen is thicker than the outline, 8 against 5 at hr = 98. Raising the line by
    // p1 + 1 keeps its lower half inside the rectangle.
    tools.Use(CreatePen(PS_SOLID, Part(0.075, f.hr) + 1, RGB(24, 24, 24)), CreateSolidBrush(kGrey));
    Line(dc, {{f.FromRight(left), f.y1 - f.p1 - 1}, {f.FromRight(right), f.y1 - f.p1 - 1}});
}

} // namespace

// Figures are painted in sequence and the filled ones cover what lies beneath, so their order is
// part of the picture. All coordinates are fractions of the rectangle, which lets one routine
// serve printer and bitmap.
void DrawTowerSchematic(HDC dc, int left, int top, int right, int bottom) {
    const Frame f(left, top, right, bottom);
    Tools tools(dc);
    DrawBasin(dc, tools, f); // 1
    // Replaces the basin's hatch brush; otherwise the fan stack's ellipse and the cold well would
    // be filled with hatching.
    tools.Use(CreatePen(PS_SOLID, f.p1, kBlack), CreateSolidBrush(RGB(255, 255, 255)));
    // 2: the return line up from the basin and over to the tower top.
    Line(dc, {{f.xc, f.Y(0.2)},
              {f.xc, f.y0 + Part(0.05, f.hr)},
              {f.X(0.48), f.Y(0.05)},
              {f.X(0.48), f.Y(0.24)}});
    // 3, 4: the fan stack.
    Ellipse(dc, f.X(0.15), f.y0, f.X(0.45), f.Y(0.06));
    // Raising the start by the pen width brings the stack's sides close to the widest points of
    // the ellipse: at h = 327 they start at 16 - 5 = 11, and the ellipse's middle is near 9.
    Line(dc, {{f.X(0.15), f.Y(0.05) - f.p1}, {f.X(0.2), f.Y(0.2)}});
    Line(dc, {{f.X(0.45), f.Y(0.05) - f.p1}, {f.X(0.4), f.Y(0.2)}});
    // 5: the tower shell.
    Line(dc, {{f.x0, f.Y(0.2)}, {f.X(0.2), f.FromBottom(0.2)}});
    // Together with the line before, this narrows the shell from 0 to 0.6 of the width at the top
    // to 0.2 to 0.45 at the bottom.
    Line(dc, {{f.x0, f.Y(0.2)}, {f.X(0.6), f.Y(0.2)}, {f.X(0.45), f.FromBottom(0.2)}});
    // 6: the cold well.
    Line(dc, {{f.x0, f.FromBottom(0.2)}, {f.X(0.15), f.FromBottom(0.35)}});
    // The white fill covers the lower ends of the shell lines, so this must follow them.
    Rectangle(dc, f.x0, f.FromBottom(0.35), f.X(0.6), f.FromBottom(0.2));
    // 7, 8: the line from the cold well to the basin, the legs.
    Line(dc, {{f.X(0.55), f.FromBottom(0.2)},
              {f.X(0.55), f.y1},
              {f.xc, f.y1},
              {f.xc, f.FromBottom(0.2)}});
    Line(dc, {{f.X(0.45), f.y1}, {f.X(0.45), f.FromBottom(0.2)}});
    Line(dc, {{f.X(0.15), f.y1}, {f.X(0.15), f.FromBottom(0.2)}});
    DrawPump(dc, tools, f, 0.35, 0.2); // 9, 10
    // 11: the fan blades.
    tools.Use(CreatePen(PS_SOLID, 1, kBlack), CreateSolidBrush(kGrey));
    // The two blades touch at 0.3, the centre line of the stack.
    Ellipse(dc, f.X(0.2), f.Y(0.12), f.X(0.3), f.Y(0.155));
    Ellipse(dc, f.X(0.3), f.Y(0.12), f.X(0.4), f.Y(0.155));
}

void DrawOnceThroughSchematic(HDC dc, int left, int top, int right, int bottom) {
    const Frame f(left, top, right, bottom);
    Tools tools(dc);
    DrawBasin(dc, tools, f); // 1
    // 2, 3: the outlet line over the top and the inlet line along the bottom (brush as in 1).
    Line(dc, {{f.xc, f.Y(0.2)}, {f.xc, f.y0}, {f.X(0.2), f.y0}, {f.X(0.2), f.Y(0.2)}});
    Line(dc, {{f.x0, f.FromBottom(0.2)}, {f.x0, f.y1}, {f.xc, f.y1}, {f.xc, f.FromBottom(0.2)}});
    // The pump sits further left than in the tower drawing, still on the bottom line that leads to
    // xc.
    DrawPump(dc, tools, f, 0.55, 0.35); // 4, 5
}

namespace {

// A schematic drawn white-backed into a bitmap, as the pixels of an image resource.
RgbPixels SchematicPixels(int width, int height, void (*draw)(HDC, int, int, int, int)) {
    // Stays empty unless the pixels are read back completely; this is also what a failure returns.
    RgbPixels pixels;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    if (!memory || !bitmap) {
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        return pixels;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    // The figures draw on their right and bottom edges, so the last pixel's coordinates are
    // passed, not the size.
    draw(memory, 0, 0, width - 1, height - 1);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so the size is exact: 440 x 328 x 4 = 577280 bytes.
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
    // The return value is the number of rows copied; fewer than height counts as failure.
    if (GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bgra.data(), &info,
                  DIB_RGB_COLORS) == height) {
        pixels.width = width;
        pixels.height = height;
        pixels.bytes.resize(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
            // The DIB stores blue, green, red and an unused byte; the result wants red first and
            // drops the fourth.
            pixels.bytes[3 * i] = bgra[4 * i + 2];
            pixels.bytes[3 * i + 1] = bgra[4 * i + 1];
            pixels.bytes[3 * i + 2] = bgra[4 * i];
        }
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

} // namespace

void RegisterSpecSchematics() {
    static bool registered = false;
    // StretchSchematic() calls this before each load, so repeated calls must cost nothing.
    if (registered)
        return;
    registered = true;
    RegisterImageMaker(MAKEINTRESOURCEA(kBitmapTowerSchematic), [] {
        return SchematicPixels(kTowerSchematicWidth, kTowerSchematicHeight, DrawTowerSchematic);
    });
    RegisterImageMaker(MAKEINTRESOURCEA(kBitmapOnceThroughSchematic), [] {
        return SchematicPixels(kOnceThroughSchematicWidth, kOnceThroughSchematicHeight,
                               DrawOnceThroughSchematic);
    });
}

bool StretchSchematic(HDC dc, int bitmapId, int x, int y, int width, int height) {
    RegisterSpecSchematics();
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(bitmapId));
    if (!bitmap)
        return false;
    // The source size is read from the bitmap, since the two schematics differ in size.
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // HALFTONE averages source pixels, which keeps thin lines from vanishing when the picture
    // shrinks. The mode stays set in dc afterwards.
    SetStretchBltMode(dc, HALFTONE);
    const BOOL ok =
        StretchBlt(dc, x, y, width, height, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap must leave the memory context before it can be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return ok != FALSE;
}
