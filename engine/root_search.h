// The searches of the engine and the drivers: how a search ends (SearchEnd) and what it gives
// back (SearchResult), one list and one type for all of them; and the searches they share: a sign
// change bracketed from a start by growing steps or found on a grid, closed by regula falsi with
// the Illinois step or by bisection; the edge of where a function is at most 0, by regula falsi;
// the least of a function by golden sections; the last point where a condition holds, by
// bisection; a root by the secant from a fixed-point step; the scale at which a quantity holds
// an aim. A search that ends without its value says so;
// its caller decides from the end what it takes, and never takes the point a failed search tried
// last for a value unless its own procedure says so.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

enum class SearchEnd {
    Converged,    // the value meets the search's tolerance (also where its start already did, or
                  // the inputs give the value without a search)
    Settled,      // the search's own steps stopped short of its tolerance, and the value it gives
                  // lies within the looser bound the search names: its caller may take it
    NoRoot,       // what the search looks for lies nowhere it looked
    ClosestFound, // what it looks for lies nowhere it looked, and it gives the point that came
                  // closest to it, which its caller shows as that
    StepLimit,    // the search ran out of steps (iterations, evaluations, trials) first
    NotANumber,   // f was not a number where the search had to go on from: it stopped there
    NotSearched,  // the inputs give the search nothing to search (no carbonate constants yet, no
                  // calcium or alkalinity for a saturation pH)
    Refused,      // the target was refused with a box that says what the pH control would need
};

struct SearchResult {
    // The value found. Without one, what the search's procedure gives back: for a root search
    // the point tried nearest a root (by |f|); each search says which.
    double x;
    double fx;       // the search's mismatch at x (f(x) of a root search); NaN where it has none
    SearchEnd end;   //
    int evaluations; // of f, or the search's steps
};

// Whether the search gave a value its caller may take as one: met its tolerance, or settled
// within the bound it names.
constexpr bool SearchGaveValue(SearchEnd end) {
    return end == SearchEnd::Converged || end == SearchEnd::Settled;
}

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
SearchResult RegulaFalsi(F&& f, double lo, double flo, double hi, double fhi,
                         const RootLimits& limits) {
    // The ends' own values, for the report; flo and fhi are the ones the steps are drawn from.
    double fLo = flo;
    double fHi = fhi;
    auto nearer = [&](SearchEnd end, int evaluations) {
        const bool low = std::isnan(fHi) || (!std::isnan(fLo) && std::fabs(fLo) < std::fabs(fHi));
        return low ? SearchResult{lo, fLo, end, evaluations}
                   : SearchResult{hi, fHi, end, evaluations};
    };
    if (std::isnan(flo) || std::isnan(fhi))
        return nearer(SearchEnd::NotANumber, 0);
    if (std::fabs(flo) <= limits.tolerance)
        return {lo, flo, SearchEnd::Converged, 0};
    if (std::fabs(fhi) <= limits.tolerance)
        return {hi, fhi, SearchEnd::Converged, 0};
    if ((flo > 0) == (fhi > 0))
        return nearer(SearchEnd::NoRoot, 0);
    int side = 0;
    int evaluations = 0;
    for (int k = 0; k < limits.refinements; ++k) {
        const double x = (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = f(x);
        ++evaluations;
        if (std::isnan(fx))
            return nearer(SearchEnd::NotANumber, evaluations);
        if (std::fabs(fx) <= limits.tolerance || std::fabs(hi - lo) < limits.width)
            return {x, fx, SearchEnd::Converged, evaluations};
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
    return nearer(SearchEnd::StepLimit, evaluations);
}

// The least of f between a and c from b (f(b) = fb no greater than f(a) and f(c)), by golden
// sections: each step tries the golden point of the wider of the two intervals beside the least
// point found, which moves there where f is less. A value of f that is not a number (or infinite)
// is no candidate: that point bounds the interval as a greater value does. Converged once both
// points beside the least lie within `part` of it in f (what is left of the interval cannot hold a
// value much less) or the interval narrows to `width`; StepLimit after `steps` evaluations. x is
// the least point, fx its value.
template <class F>
SearchResult GoldenSectionMinimum(F&& f, double a, double fa, double b, double fb, double c,
                                  double fc, double part, double width, int steps) {
    constexpr double kGolden = 0.3819660112501051; // (3 - sqrt 5) / 2
    auto above = [&](double fx) { return std::isfinite(fx) ? fx : HUGE_VAL; };
    fa = above(fa);
    fc = above(fc);
    int evaluations = 0;
    while (!(fa - fb <= part && fc - fb <= part) && c - a > width) {
        if (evaluations >= steps)
            return {b, fb, SearchEnd::StepLimit, evaluations};
        const bool up = c - b > b - a;
        const double x = up ? b + kGolden * (c - b) : b - kGolden * (b - a);
        if (x == a || x == b || x == c)
            break;
        const double fx = above(f(x));
        ++evaluations;
        if (fx < fb) {
            (up ? a : c) = b;
            (up ? fa : fc) = fb;
            b = x;
            fb = fx;
        } else {
            (up ? c : a) = x;
            (up ? fc : fa) = fx;
        }
    }
    return {b, fb, SearchEnd::Converged, evaluations};
}

// The last point from `in` toward `out` where `holds` is true (it holds at `in`, not at `out`),
// by `halvings` bisections: x the last point where it held, fx its distance from the first
// where it did not. Converged after the halvings (or where the two meet in the double's steps).
template <class Holds>
SearchResult LastWhereHolds(Holds&& holds, double in, double out, int halvings) {
    int evaluations = 0;
    for (int i = 0; i < halvings; ++i) {
        const double mid = 0.5 * (in + out);
        if (mid == in || mid == out)
            break;
        (holds(mid) ? in : out) = mid;
        ++evaluations;
    }
    return {in, std::fabs(out - in), SearchEnd::Converged, evaluations};
}

// The edge of where f is at most 0 (f(in) = fIn <= 0) nearest `out` (f(out) = fOut > 0), by
// regula falsi with the Illinois step, each step keeping one end on either side of the edge: it
// ends Converged once `known(out, in)` holds for the two ends (the caller's measure of how near
// the edge is known: the side where f is at most 0 may stretch far beyond it, where f is no
// longer small, so that |f| alone does not tell) or they narrow to `width`; StepLimit after
// `steps` evaluations; NotANumber where f is not a number at a step. x is the end where f is at
// most 0, fx its f.
template <class F, class Known>
SearchResult EdgeByRegulaFalsi(F&& f, double out, double fOut, double in, double fIn, Known&& known,
                               double width, int steps) {
    if (!(fOut > 0) || !(fIn <= 0))
        return {in, fIn, SearchEnd::NoRoot, 0};
    double slopeOut = fOut;
    double slopeIn = fIn;
    int side = 0;
    for (int evaluations = 0;; ++evaluations) {
        if (known(out, in) || std::fabs(in - out) < width)
            return {in, fIn, SearchEnd::Converged, evaluations};
        if (evaluations >= steps)
            return {in, fIn, SearchEnd::StepLimit, evaluations};
        const double x = (out * slopeIn - in * slopeOut) / (slopeIn - slopeOut);
        if (x == out || x == in)
            return {in, fIn, SearchEnd::Converged, evaluations};
        const double fx = f(x);
        if (std::isnan(fx))
            return {in, fIn, SearchEnd::NotANumber, evaluations + 1};
        if (fx <= 0) {
            in = x;
            fIn = slopeIn = fx;
            if (side == -1)
                slopeOut /= 2;
            side = -1;
        } else {
            out = x;
            fOut = slopeOut = fx;
            if (side == 1)
                slopeIn /= 2;
            side = 1;
        }
    }
}

// The root of r from a0 (r(a0) = r0 known), for an r whose root the step a + r(a) approaches (as
// a quantity found again from what it gave): that step first, then secant steps through the last
// two points (the step a + r(a) where their r are equal). Converged at the first point whose |r|
// is at most tolerance(a); StepLimit after `steps` evaluations; NotANumber where r is not a number
// at a step (x that step's point). Otherwise x the last point evaluated and fx its r.
template <class R, class Tolerance>
SearchResult SecantFromFixedPointStep(R&& r, double a0, double r0, Tolerance&& tolerance,
                                      int steps) {
    double a1 = a0 + r0;
    for (int evaluations = 0;; ++evaluations) {
        if (!(std::fabs(r0) > tolerance(a0)))
            return {a0, r0, SearchEnd::Converged, evaluations};
        if (evaluations >= steps)
            return {a0, r0, SearchEnd::StepLimit, evaluations};
        const double r1 = r(a1);
        if (std::isnan(r1))
            return {a1, r1, SearchEnd::NotANumber, evaluations + 1};
        const double next = r1 != r0 ? a1 - r1 * (a1 - a0) / (r1 - r0) : a1 + r1;
        a0 = a1;
        r0 = r1;
        a1 = next;
    }
}

// The scale s at which held(s), which grows nearly in proportion to s (a sum of parts scaled
// together, as a water's carbonate species), holds `aim` (> 0): from s0, each step scales s by
// aim / held(s). Converged where held is within `tolerance` of aim (as a part of it); after
// `steps` evaluations Settled within `settled`, StepLimit beyond; NoRoot where held is not
// positive (nothing to scale). x the last scale tried, fx the part held(x) lies off aim.
template <class Held>
SearchResult ScaleUntilHeld(Held&& held, double s0, double aim, double tolerance, double settled,
                            int steps) {
    double s = s0;
    double mismatch = NAN;
    for (int evaluations = 1; evaluations <= steps; ++evaluations) {
        const double h = held(s);
        if (!(h > 0))
            return {s, NAN, SearchEnd::NoRoot, evaluations};
        mismatch = (h - aim) / aim;
        if (std::fabs(mismatch) <= tolerance)
            return {s, mismatch, SearchEnd::Converged, evaluations};
        if (evaluations < steps)
            s *= aim / h;
    }
    const SearchEnd end =
        std::fabs(mismatch) <= settled ? SearchEnd::Settled : SearchEnd::StepLimit;
    return {s, mismatch, end, steps};
}

// The root of a monotonic f within low..high from x0: stepping on in the direction in which |f|
// falls (turning once) until f changes sign, then regula falsi. Without a root, the point nearest
// one. A value of f that is not a number ends the search where it was met (NotANumber), at the
// last point whose f was one (x0 itself when f(x0) is not a number).
template <class F>
SearchResult RootFromStart(F&& f, double x0, double step, double low, double high,
                           const RootLimits& limits, int steps = 200) {
    double a = std::clamp(x0, low, high);
    double fa = f(a);
    int evaluations = 1;
    if (std::isnan(fa))
        return {a, fa, SearchEnd::NotANumber, evaluations};
    if (std::fabs(fa) <= limits.tolerance)
        return {a, fa, SearchEnd::Converged, evaluations};
    bool turned = false;
    for (int i = 0; i < steps; ++i) {
        const double b = std::clamp(a + step, low, high);
        if (b == a)
            return {a, fa, SearchEnd::NoRoot, evaluations};
        const double fb = f(b);
        ++evaluations;
        if (std::isnan(fb))
            return {a, fa, SearchEnd::NotANumber, evaluations};
        if (std::fabs(fb) <= limits.tolerance)
            return {b, fb, SearchEnd::Converged, evaluations};
        if ((fb > 0) != (fa > 0)) {
            SearchResult r = RegulaFalsi(f, a, fa, b, fb, limits);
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
            return {a, fa, SearchEnd::NoRoot, evaluations};
        }
    }
    return {a, fa, SearchEnd::StepLimit, evaluations};
}

// Growing steps from a start toward a sign change: in `direction` (+1 up, -1 down), the first
// step `first`, each next one `growth` times the last, kept to low..high, f evaluated at most
// `steps` times past the start.
struct GrowingSteps {
    double direction;
    double first;
    double growth;
    double low, high;
    int steps;
};

// A sign change of f bracketed from a start: a the last point on the start's side (f(a) = fa),
// b the point tried after it (f(b) = fb).
struct Bracket {
    double a, fa;
    double b, fb;
    // Converged: f changes sign between a and b, or is within the tolerance at b (at the start:
    // b = a); NoRoot: the range ended first; StepLimit: the steps ran out first; NotANumber: f
    // was not a number at b (at the start: b = a), so no sign can be told there. Without a
    // bracket a is the point tried nearest a root.
    SearchEnd end;
    int evaluations; // past the start
};

// A point the steps may not go to: never.
struct NeverRetreat {
    bool operator()(double) const { return false; }
};

// From a (f(a) = fa) by growing steps while f keeps the sign it has at a, until f changes sign
// or comes within the tolerance. A point where retreat(f) holds is no point of the bracket: the
// step is halved and tried again from a (the try counts among the steps). A value that is not a
// number has no sign: where f gives one (and retreat does not take it) the steps end there
// (NotANumber), at a start that is not a number before any step.
template <class F, class Retreat = NeverRetreat>
Bracket BracketByGrowingSteps(F&& f, double a, double fa, const GrowingSteps& s, double tolerance,
                              Retreat&& retreat = {}) {
    Bracket r{a, fa, a, fa, SearchEnd::Converged, 0};
    if (std::isnan(fa)) {
        r.end = SearchEnd::NotANumber;
        return r;
    }
    if (std::fabs(fa) <= tolerance)
        return r;
    double step = s.first;
    while (r.evaluations < s.steps) {
        const double b = std::clamp(r.a + s.direction * step, s.low, s.high);
        if (b == r.a) {
            r.end = SearchEnd::NoRoot;
            return r;
        }
        r.b = b;
        r.fb = f(b);
        ++r.evaluations;
        if (retreat(r.fb)) {
            step /= 2;
            continue;
        }
        if (std::isnan(r.fb)) {
            r.end = SearchEnd::NotANumber;
            return r;
        }
        if ((r.fb > 0) != (r.fa > 0) || std::fabs(r.fb) <= tolerance)
            return r;
        r.a = r.b;
        r.fa = r.fb;
        step *= s.growth;
    }
    r.end = SearchEnd::StepLimit;
    return r;
}

// The root of f nearest `near` among the sign changes of f on the grid low + i step, i = 0 ..
// cells: each closed by `bisections` halvings, a grid point where f is 0 a root itself. A cell
// where f is not finite at an end is passed over. A value that is not a number has no sign: a
// cell whose halving meets one is closed on no root (f may change sign across the stretch where
// it is none, or on either side of it). Converged with the root found nearest `near` (fx f
// there); NotANumber where a cell given up so lies nearer `near` than any root found, or f is not
// a number at that root; NoRoot where f changes sign nowhere else on the grid. Without a root x
// is `near` and fx NaN.
template <class F>
SearchResult NearestRootOnGrid(F&& f, double low, double step, int cells, int bisections,
                               double near) {
    bool found = false;
    double best = 0.0;
    // The nearest distance from `near` to a cell given up, and whether there was one.
    bool gaveUp = false;
    double gaveUpAt = 0.0;
    double x0 = low;
    double f0 = f(x0);
    int evaluations = 1;
    for (int i = 1; i <= cells; ++i) {
        const double x1 = low + i * step;
        const double f1 = f(x1);
        ++evaluations;
        if (std::isfinite(f0) && std::isfinite(f1) && (f0 == 0.0 || (f0 < 0.0) != (f1 < 0.0))) {
            double lo = x0;
            double hi = x1;
            double fLo = f0;
            bool closed = true;
            if (f0 != 0.0) {
                for (int n = 0; n < bisections; ++n) {
                    const double mid = 0.5 * (lo + hi);
                    const double fMid = f(mid);
                    ++evaluations;
                    if (std::isnan(fMid)) {
                        closed = false;
                        break;
                    }
                    if ((fMid < 0.0) == (fLo < 0.0)) {
                        lo = mid;
                        fLo = fMid;
                    } else {
                        hi = mid;
                    }
                }
            } else {
                hi = lo;
            }
            if (closed) {
                const double root = 0.5 * (lo + hi);
                if (!found || std::fabs(root - near) < std::fabs(best - near))
                    best = root;
                found = true;
            } else {
                const double away = near < x0 ? x0 - near : near > x1 ? near - x1 : 0.0;
                if (!gaveUp || away < gaveUpAt)
                    gaveUpAt = away;
                gaveUp = true;
            }
        }
        x0 = x1;
        f0 = f1;
    }
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (gaveUp && (!found || gaveUpAt < std::fabs(best - near)))
        return {near, kNaN, SearchEnd::NotANumber, evaluations};
    if (!found)
        return {near, kNaN, SearchEnd::NoRoot, evaluations};
    const double fBest = f(best);
    if (std::isnan(fBest))
        return {near, kNaN, SearchEnd::NotANumber, evaluations + 1};
    return {best, fBest, SearchEnd::Converged, evaluations + 1};
}
