// The 3D graph's painter, shared by its sources: the frame, axes and labels
// (graph_3d_painter.cpp), the bars (graph_3d_bars.cpp) and the contour patches
// (graph_3d_contours.cpp). Not for use outside them.
#pragma once

#include "platform/gdi.h"
#include "platform/win.h"
#include "ui/markup_text.h"

#include <cstdint>
#include <cstring>

namespace graph3d {

// The projection of the grid: base position (p, q) in 0..1 and a value onto the logical space.
struct Geometry {
    int L;
    int Hb;
    double low, high;
    double cosA2, sinA2, cosA1, sinA1, cosV, sinV;

    POINT At(double p, double q, double v) const {
        const double t = (v - low) / (high - low);
        const double x = p * L * cosA2 + q * L * cosA1 + t * Hb * cosV;
        const double y = p * L * sinA2 + q * L * sinA1 + t * Hb * sinV - 23;
        return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
};

// Fraction of drawn index u along an axis; equal ends give equal steps.
double Fraction(const float* axis, int u);

class Painter {
public:
    Painter(HDC dc, HWND window) : dc_(dc), window_(window) {}
    void Run();

private:
    HFONT Font(double size, int quarterTurns, int face = 1);
    int LineHeight();
    void Text(int x, int y, const char* text) {
        DrawMarkupText(dc_, x, y, text, static_cast<int>(std::strlen(text)));
    }
    int Width(const char* text) {
        return MeasureMarkupText(dc_, text, static_cast<int>(std::strlen(text)));
    }
    void Poly(const POINT* points, int count, HBRUSH brush, HPEN pen) {
        SelectObject(dc_, brush);
        SelectObject(dc_, pen);
        Polygon(dc_, points, count);
    }
    void Line(POINT a, POINT b, HPEN pen);
    void DrawValueAxis(int kind);
    void DrawCells(int kind);
    // One cell as a bar (graph_3d_bars.cpp) or as a contour patch (graph_3d_contours.cpp): drawn
    // at (p, q) of the base, its top face or patch left in top.
    void DrawBar(int kind, int d, int u, double p, double q, const int (&status)[7][7],
                 POINT (&top)[5]);
    void DrawContourPatch(int kind, int d, int u, double p, double q, const int (&status)[7][7],
                          POINT (&top)[5]);
    void DrawBase();
    void DrawZeroLine();
    void DrawLabels(int kind);

    HDC dc_;
    HWND window_;
    int areaW_ = 0, areaH_ = 0, offsetX_ = 0, offsetY_ = 0;
    double S_ = 0;
    bool white_ = true;
    int style_ = 0;
    double c_ = 0;
    double rangeMax_ = 0;
    std::int16_t divisions_ = 2;
    double step_ = 0;
    Geometry g_{};
    HBRUSH brush_[16] = {};
    HPEN pen_[16] = {};
    HBRUSH hatch_ = nullptr;
    HPEN nullPen_ = nullptr; // the stock null pen: a fill without an outline
    HFONT font_ = nullptr;
    POINT B_{}, R_{}, L_{}, F_{}, BT_{}, RT_{}, LT_{};
};

} // namespace graph3d
