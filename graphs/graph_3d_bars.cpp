// The 3D graph's bars: a box per grid cell from the base to its value, its faces in the cell's
// colour and its top hatched.
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_3d_painter_p.h"

namespace graph3d {

void Painter::DrawBar(int kind, int d, int u, double p, double q, const int (&status)[7][7],
                      POINT (&top)[5]) {
    const double v = CellValues[d][u];
    const int k = Cell3DColour(kind, v, status[d][u], false);
    const double c = c_;
    const POINT f0 = g_.At(p, q + c, g_.low), f1 = g_.At(p + c, q + c, g_.low);
    const POINT f2 = g_.At(p + c, q, g_.low);
    top[0] = g_.At(p, q, v);
    top[1] = g_.At(p + c, q, v);
    top[2] = g_.At(p + c, q + c, v);
    top[3] = g_.At(p, q + c, v);
    top[4] = top[0];
    const POINT left[4] = {f0, f1, top[2], top[3]};
    Poly(left, 4, brush_[k], pen_[0]);
    const POINT right[4] = {f1, f2, top[1], top[2]};
    Poly(right, 4, brush_[k + 8], pen_[0]);
    // The top in its light colour under the hatch, outlined once: the same pixels as a hatch on
    // an opaque background of that colour over an outlined fill, with one outline fewer.
    Poly(top, 4, brush_[k + 8], nullPen_);
    Poly(top, 4, hatch_, pen_[0]);
}

} // namespace graph3d
