// The parabola the searched targets' closings look at before they close between three trials
// (VertexThrough): its vertex and its value there, kept to a range, against parabolas solved by
// hand (a x^2 + b x + c through the three points, vertex at -b / 2a).
#include "scenarios/target_closings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(VertexThrough, FindsWhereTheParabolaThroughThreePointsTurns) {
    struct Case {
        const char* name;
        double x[3], y[3];
        double lo, hi;
        bool found;
        double vertex, value;
    };
    const Case cases[] = {
        // x^2 - 2x + 1.
        {"evenly spaced, turning at the middle",
         {0, 1, 2},
         {1, 0, 1},
         -HUGE_VAL,
         HUGE_VAL,
         true,
         1.0,
         0.0},
        // 4/3 x^2 - 6 x + 23/3: vertex 9/4, value 11/12.
        {"unevenly spaced", {1, 2, 4}, {3, 1, 5}, -HUGE_VAL, HUGE_VAL, true, 2.25, 11.0 / 12},
        // -x^2 / 4 + 5/4 x: vertex 5/2, value 25/16, beyond the last point.
        {"turning beyond the points",
         {0, 1, 2},
         {0, 1, 1.5},
         -HUGE_VAL,
         HUGE_VAL,
         true,
         2.5,
         1.5625},
        // The same kept to 0 .. 2: the value at 2, the last point's.
        {"kept to the points", {0, 1, 2}, {0, 1, 1.5}, 0, 2, true, 2.0, 1.5},
        // A pH and an index as the closings see them: 2.8 x^2 - 43.5 x + 169.05 (to the digits
        // of the points): vertex 7 + 43/56, value 0.0991.
        {"three trials a quarter apart",
         {7.5, 7.75, 8.0},
         {0.3, 0.1, 0.25},
         -HUGE_VAL,
         HUGE_VAL,
         true,
         7.767857142857143,
         0.09910714285714287},
        {"on one line", {0, 1, 2}, {0, 1, 2}, -HUGE_VAL, HUGE_VAL, false, NAN, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParabolaVertex v =
            VertexThrough(c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.lo, c.hi);
        EXPECT_EQ(v.found, c.found);
        if (!c.found)
            continue;
        EXPECT_NEAR(v.x, c.vertex, 1e-12);
        EXPECT_NEAR(v.value, c.value, 1e-12);
    }
}

} // namespace
