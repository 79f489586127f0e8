// The software canvas: shapes sampled at pixel centres, and a 5 x 7 block font.
#include "resources/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Paints shapes and text into an array of pixels in memory. Shape coordinates are fractions of the
// current frame, a square that the caller places; they are turned into pixels first, and a pixel
// is then painted when its centre lies inside the shape. Painting ends in one bounds-checked
// write, which clips shapes at the canvas edge. Text looks up each character in the font table and
// paints its set bits as small rectangles.
struct Glyph {
    char c;
    std::uint8_t rows[7]; // bit 4 is the leftmost column
};

// Classic 5 x 7 dot-matrix shapes.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// The search is case-sensitive, and a character without a shape gives null, which the caller must
// test for.
const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kFont)
        if (g.c == c)
            return &g;
    return nullptr;
}

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    // The position of the nearest point along the segment; a segment of no length uses its start,
    // so a line of no length becomes a dot.
    double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0;
    // Limiting t to the segment gives lines their round ends. For (0,0) to (10,0) and the point
    // (13,4), t falls from 1.3 to 1 and the distance is 5.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Until SetFrame is called, the frame is the largest square that fits at the top left corner.
PixelCanvas::PixelCanvas(int width, int height, Rgb fill)
    : width_(width), height_(height), size_(std::min(width, height)),
      pixels_(static_cast<std::size_t>(width) * height, fill) {}

// The frame stays in force for all later shapes and does not clip: coordinates beyond 1 still
// paint if they land on the canvas.
void PixelCanvas::SetFrame(int left, int top, int size) {
    left_ = left;
    top_ = top;
    size_ = size;
}

void PixelCanvas::Plot(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void PixelCanvas::FillRow(int y, Rgb colour) {
    if (y < 0 || y >= height_)
        return;
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row, row + width_, colour);
}

// Edges are rounded to whole pixels and the right and bottom ones are left out, so rectangles that
// share an edge neither overlap nor leave a gap. One that rounds to no width or height paints
// nothing.
void PixelCanvas::FillRect(double x0, double y0, double x1, double y1, Rgb colour) {
    const int ix0 = static_cast<int>(std::lround(Px(x0))),
              ix1 = static_cast<int>(std::lround(Px(x1)));
    const int iy0 = static_cast<int>(std::lround(Py(y0))),
              iy1 = static_cast<int>(std::lround(Py(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x)
            Plot(x, y, colour);
}

void PixelCanvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
    const double pcx = Px(cx), pcy = Py(cy), prx = rx * size_, pry = ry * size_;
    // Both radii are divisors below, so an ellipse without area is dropped here.
    if (prx <= 0 || pry <= 0)
        return;
    // The conversion to int cuts towards zero, so the box is widened by a pixel on each side; the
    // test inside decides what is painted.
    for (int y = static_cast<int>(pcy - pry) - 1; y <= static_cast<int>(pcy + pry) + 1; ++y)
        for (int x = static_cast<int>(pcx - prx) - 1; x <= static_cast<int>(pcx + prx) + 1; ++x) {
            const double dx = (x + 0.5 - pcx) / prx, dy = (y + 0.5 - pcy) / pry;
            if (dx * dx + dy * dy <= 1.0)
                Plot(x, y, colour);
        }
}

void PixelCanvas::Line(double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
    const double ax = Px(x0), ay = Py(y0), bx = Px(x1), by = Py(y1);
    // At least one pixel wide, so thin lines stay visible on the smallest images.
    const double half = std::max(thickness * size_, 1.0) / 2.0;
    const int left = static_cast<int>(std::min(ax, bx) - half) - 1;
    const int right = static_cast<int>(std::max(ax, bx) + half) + 1;
    const int top = static_cast<int>(std::min(ay, by) - half) - 1;
    const int bottom = static_cast<int>(std::max(ay, by) + half) + 1;
    // Every pixel of the bounding box is measured, so a long diagonal costs far more than a level
    // line of the same length.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (SegmentDistance(x + 0.5, y + 0.5, ax, ay, bx, by) <= half)
                Plot(x, y, colour);
}

void PixelCanvas::FillPolygon(const std::vector<double>& xy, Rgb colour) {
    // Points are x, y pairs; an odd last value is ignored.
    const std::size_t n = xy.size() / 2;
    if (n < 3)
        return;
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (std::size_t i = 0; i < n; ++i) {
        minX = std::min(minX, Px(xy[2 * i]));
        maxX = std::max(maxX, Px(xy[2 * i]));
        minY = std::min(minY, Py(xy[2 * i + 1]));
        maxY = std::max(maxY, Py(xy[2 * i + 1]));
    }
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
        for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            // j trails i and starts at the last point, which closes the outline without repeating
            // the first point.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = Px(xy[2 * i]), yi = Py(xy[2 * i + 1]);
                const double xj = Px(xy[2 * j]), yj = Py(xy[2 * j + 1]);
                // An edge counts only if its ends lie on different sides of the pixel's row. That
                // skips level edges, which would divide by zero, and counts a corner shared by two
                // edges consistently. An odd number of crossings means inside.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            if (inside)
                Plot(x, y, colour);
        }
}

double PixelCanvas::TextWidth(double height, const char* text) {
    const double cell = height / 7.0;
    const std::size_t n = std::strlen(text);
    // Each character takes five cells and a gap of one, and the last gap is dropped. Six
    // characters at height 0.07 give 35 cells of 0.01, or 0.35; without the test an empty text
    // would be one cell less than nothing.
    return n == 0 ? 0.0 : (6.0 * n - 1.0) * cell;
}

void PixelCanvas::Text(double x, double y, double height, const char* text, Rgb colour) {
    const double cell = height / 7.0;
    for (std::size_t i = 0; text[i]; ++i) {
        const Glyph* g = FindGlyph(text[i]);
        // An unknown character still uses up its place, because the position comes from i, and so
        // the output agrees with TextWidth.
        if (!g)
            continue;
        const double gx = x + 6.0 * cell * static_cast<double>(i);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (0x10 >> col))
                    FillRect(gx + col * cell, y + row * cell, gx + (col + 1) * cell,
                             y + (row + 1) * cell, colour);
    }
}

void PixelCanvas::Grayscale(double lighten, Rgb keep) {
    for (Rgb& p : pixels_) {
        // Only an exact match is kept; a colour one step away is turned gray.
        if (p.r == keep.r && p.g == keep.g && p.b == keep.b)
            continue;
        const double gray = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
        // The share of the remaining distance to white is added: gray 100 with lighten 0.4 becomes
        // 162. A lighten outside 0..1 could leave the range of a byte.
        const auto v = static_cast<std::uint8_t>(std::lround(gray + (255.0 - gray) * lighten));
        p = {v, v, v};
    }
}

// The position is in pixels of dest, not frame units, and whatever falls outside dest is dropped
// by its Plot.
void PixelCanvas::CopyTo(PixelCanvas& dest, int x, int y) const {
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i)
            dest.Plot(x + i, y + j, At(i, j));
}
