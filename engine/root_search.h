// The root searches that the engine and the drivers share: a sign change of a function found by
// stepping from a start value, closed by regula falsi with the Illinois step, and a report of how
// the search ended. A search that ends without its root says so; its caller does not take the
// last point tried for a root.
#pragma once

#include <algorithm>
#include <cmath>

enum class RootEnd {
    Converged,  // |f| within the tolerance, or the bracket narrower than its width limit
    NoRoot,     // f changes sign nowhere the search looked
    StepLimit,  // the search ran out of steps before it converged
    NotANumber, // f was not a number where the search had to go on from: it stopped there
};

struct RootResult {
    double x;        // the root; without one, the point tried nearest a root (by |f|)
    double fx;       // f(x), as f gave it
    RootEnd end;     //
    int evaluations; // of f
};

struct RootLimits {
    double tolerance = 0; // |f| at most this is a root
    double width = 1e-7;  // a bracket narrower than this is closed
    int refinements = 60; // regula falsi steps at most
};

// The root of f between lo and hi, where f changes sign (f(lo) = flo, f(hi) = fhi), by regula
// falsi with the Illinois step: an end that stays twice running has its value halved for the
// next step (the value reported stays f's). An end within the tolerance is the root; two ends of
// one sign are no bracket (NoRoot). A trial whose f is not a number (NaN) ends the search
// (NotANumber): no next step can be drawn from it. Without a root, the end with the smaller |f|.
template <class F>
RootResult RegulaFalsi(F&& f, double lo, double flo, double hi, double fhi,
                       const RootLimits& limits) {
    // The ends' own values, for the report; flo and fhi are the ones the steps are drawn from.
    double fLo = flo;
    double fHi = fhi;
    auto nearer = [&](RootEnd end, int evaluations) {
        const bool low = std::isnan(fHi) || (!std::isnan(fLo) && std::fabs(fLo) < std::fabs(fHi));
        return low ? RootResult{lo, fLo, end, evaluations} : RootResult{hi, fHi, end, evaluations};
    };
    if (std::isnan(flo) || std::isnan(fhi))
        return nearer(RootEnd::NotANumber, 0);
    if (std::fabs(flo) <= limits.tolerance)
        return {lo, flo, RootEnd::Converged, 0};
    if (std::fabs(fhi) <= limits.tolerance)
        return {hi, fhi, RootEnd::Converged, 0};
    if ((flo > 0) == (fhi > 0))
        return nearer(RootEnd::NoRoot, 0);
    int side = 0;
    int evaluations = 0;
    for (int k = 0; k < limits.refinements; ++k) {
        const double x = (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = f(x);
        ++evaluations;
        if (std::isnan(fx))
            return nearer(RootEnd::NotANumber, evaluations);
        if (std::fabs(fx) <= limits.tolerance || std::fabs(hi - lo) < limits.width)
            return {x, fx, RootEnd::Converged, evaluations};
        if ((fx > 0) == (fhi > 0)) {
            hi = x;
            fhi = fHi = fx;
            if (side == -1)
                flo /= 2;
            side = -1;
        } else {
            lo = x;
            flo = fLo = fx;
            if (side == 1)
                fhi /= 2;
            side = 1;
        }
    }
    return nearer(RootEnd::StepLimit, evaluations);
}

// The root of a monotonic f within low..high from x0: stepping on in the direction in which |f|
// falls (turning once) until f changes sign, then regula falsi. Without a root, the point nearest
// one. A value of f that is not a number ends the search where it was met (NotANumber), at the
// last point whose f was one (x0 itself when f(x0) is not a number).
template <class F>
RootResult RootFromStart(F&& f, double x0, double step, double low, double high,
                         const RootLimits& limits, int steps = 200) {
    double a = std::clamp(x0, low, high);
    double fa = f(a);
    int evaluations = 1;
    if (std::isnan(fa))
        return {a, fa, RootEnd::NotANumber, evaluations};
    if (std::fabs(fa) <= limits.tolerance)
        return {a, fa, RootEnd::Converged, evaluations};
    bool turned = false;
    for (int i = 0; i < steps; ++i) {
        const double b = std::clamp(a + step, low, high);
        if (b == a)
            return {a, fa, RootEnd::NoRoot, evaluations};
        const double fb = f(b);
        ++evaluations;
        if (std::isnan(fb))
            return {a, fa, RootEnd::NotANumber, evaluations};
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
