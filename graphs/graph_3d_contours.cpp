// The 3D graph's contour surface: a hatched patch between the values of four neighbouring grid
// points, in the colour of the smallest of them.
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_3d_painter_p.h"

#include <algorithm>

namespace graph3d {

void Painter::DrawContourPatch(int kind, int d, int u, double p, double q,
                               const int (&status)[7][7], POINT (&top)[5]) {
    const double p1 = Fraction(GridAxis2Values, u + 1);
    const double q1 = Fraction(GridAxis1Values, d + 1);
    const double v[4] = {CellValues[d][u], CellValues[d][u + 1], CellValues[d + 1][u + 1],
                         CellValues[d + 1][u]};
    const int s =
        std::min({status[d][u], status[d][u + 1], status[d + 1][u + 1], status[d + 1][u]});
    const int k = Cell3DColour(kind, *std::min_element(v, v + 4), s, true);
    top[0] = g_.At(p, q, v[0]);
    top[1] = g_.At(p1, q, v[1]);
    top[2] = g_.At(p1, q1, v[2]);
    top[3] = g_.At(p, q1, v[3]);
    top[4] = top[0];
    // Filled, hatched and outlined once: the hatch only adds black, so an outline drawn before
    // it as well would give the same pixels.
    Poly(top, 4, brush_[k], nullPen_);
    Poly(top, 4, hatch_, pen_[0]);
}

} // namespace graph3d
