// A small software canvas for the program's own pictures (toolbar images, backgrounds, the About
// logo): 24-bit pixels, filled shapes and a 5 x 7 block font, all in coordinates of a unit square
// so that one drawing serves every size.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
};

class PixelCanvas {
public:
    PixelCanvas(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<Rgb>& Pixels() const { return pixels_; }
    // One pixel; outside the canvas nothing happens.
    void Plot(int x, int y, Rgb colour);
    // Every pixel of row y; a row outside the canvas is left alone.
    void FillRow(int y, Rgb colour);

    // The drawing area: shapes below use coordinates 0..1 across this square of the canvas.
    void SetFrame(int left, int top, int size);

    void FillRect(double x0, double y0, double x1, double y1, Rgb colour);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
    // A line of the given thickness (in frame units) with round ends.
    void Line(double x0, double y0, double x1, double y1, double thickness, Rgb colour);
    // A filled convex or concave polygon (even-odd rule).
    void FillPolygon(const std::vector<double>& xy, Rgb colour);
    // Upper-case letters, digits and . % ? - in a 5 x 7 block font; height in frame units.
    void Text(double x, double y, double height, const char* text, Rgb colour);
    // Width of Text's output in frame units.
    static double TextWidth(double height, const char* text);

    // Every pixel but those of colour `keep` to its gray value, lightened towards white by
    // `lighten` (0..1).
    void Grayscale(double lighten, Rgb keep);
    // Copies this canvas into dest at (x, y).
    void CopyTo(PixelCanvas& dest, int x, int y) const;

private:
    double Px(double u) const { return left_ + u * size_; }
    double Py(double v) const { return top_ + v * size_; }

    int width_;
    int height_;
    int left_ = 0;
    int top_ = 0;
    int size_;
    std::vector<Rgb> pixels_;
};
