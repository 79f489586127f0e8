// The root searches that the engine and the drivers share: a sign change of a function found by
// stepping from a start value, closed by regula falsi with the Illinois step, and a report of how
// the search ended. A search that ends without its root says so; its caller does not take the
// last point tried for a root.
#pragma once

#include <algorithm>
#include <cmath>

enum class RootEnd {
    Converged, // |f| within the tolerance, or the bracket narrower than its width limit
    NoRoot,    // f changes sign nowhere the search looked
    StepLimit, // the search ran out of steps before it converged
};

struct RootResult {
    double x;        // the root; without one, the point tried nearest a root
    double fx;       // f(x)
    RootEnd end;     //
    int evaluations; // of f
};

struct RootLimits {
    double tolerance = 0; // |f| at most this is a root
    double width = 1e-7;  // a bracket narrower than this is closed
    int refinements = 60; // regula falsi steps at most
};

// The root of f between lo and hi, where f changes sign (f(lo) = flo, f(hi) = fhi), by regula
// falsi with the Illinois step: an end that stays twice running has its value halved. Without
// convergence within the refinements, the end nearer the root.
template <class F>
RootResult RegulaFalsi(F&& f, double lo, double flo, double hi, double fhi,
                       const RootLimits& limits) {
    int side = 0;
    int evaluations = 0;
    for (int k = 0; k < limits.refinements; ++k) {
        const double x = (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = f(x);
        ++evaluations;
        if (std::fabs(fx) <= limits.tolerance || std::fabs(hi - lo) < limits.width)
            return {x, fx, RootEnd::Converged, evaluations};
        if ((fx > 0) == (fhi > 0)) {
            hi = x;
            fhi = fx;
            if (side == -1)
                flo /= 2;
            side = -1;
        } else {
            lo = x;
            flo = fx;
            if (side == 1)
                fhi /= 2;
            side = 1;
        }
    }
    return std::fabs(flo) < std::fabs(fhi) ? RootResult{lo, flo, RootEnd::StepLimit, evaluations}
                                           : RootResult{hi, fhi, RootEnd::StepLimit, evaluations};
}

// The root of a monotonic f within low..high from x0: stepping on in the direction in which |f|
// falls (turning once) until f changes sign, then regula falsi. Without a root, the point nearest
// one.
template <class F>
RootResult RootFromStart(F&& f, double x0, double step, double low, double high,
                         const RootLimits& limits, int steps = 200) {
    double a = std::clamp(x0, low, high);
    double fa = f(a);
    int evaluations = 1;
    if (std::fabs(fa) <= limits.tolerance)
        return {a, fa, RootEnd::Converged, evaluations};
    bool turned = false;
    for (int i = 0; i < steps; ++i) {
        const double b = std::clamp(a + step, low, high);
        if (b == a)
            return {a, fa, RootEnd::NoRoot, evaluations};
        const double fb = f(b);
        ++evaluations;
        if (std::fabs(fb) <= limits.tolerance)
            return {b, fb, RootEnd::Converged, evaluations};
        if ((fb > 0) != (fa > 0)) {
            RootResult r = RegulaFalsi(f, a, fa, b, fb, limits);
            r.evaluations += evaluations;
            return r;
        }
        if (std::fabs(fb) < std::fabs(fa)) {
            a = b;
            fa = fb;
        } else if (!turned) {
            step = -step;
            turned = true;
        } else {
            return {a, fa, RootEnd::NoRoot, evaluations};
        }
    }
    return {a, fa, RootEnd::StepLimit, evaluations};
}
