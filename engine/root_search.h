// The searches of the engine and the drivers: how a search ends (SearchEnd) and what it gives
// back (SearchResult), one list and one type for all of them; and the searches they share: a sign
// change bracketed from a start by growing steps or found on a grid, closed by regula falsi with
// the Illinois step or by bisection; the edge of where a function is at most 0, by regula falsi;
// the least of a function by golden sections; the last point where a condition holds, by
// bisection; a root by the secant from a fixed-point step, or from it keeping the closest point;
// the point at which a function reaches an aim, by the secant through two points; a bracket
// halved until both its ends have a value; the scale at which a quantity holds an aim, and the
// scale of a part of it at which the whole does; a search made again at a lower aim until what it
// leaves lies within a bound. A search that ends without its value says so; its caller decides
// from the end what it takes (the build fails where a call drops it), and never takes the point a
// failed search tried last for a value unless its own procedure says so.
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

// An end the caller must look at: a call that drops it fails to build (the build makes the warning
// an error), and one that takes nothing from it says why, casting it to void.
struct [[nodiscard]] SearchResult {
    // The value found. Without one, what the search's procedure gives back: for a root search
    // the point tried nearest a root (by |f|); each search says which.
    double x;
    double fx;     // the search's mismatch at x (f(x) of a root search); NaN where it has none
    SearchEnd end; //
    // The evaluations of f made (of a search made again, those of every search; a halving that
    // asks whether a condition holds counts as one).
    int evaluations;
};

// Whether the search gave a value its caller may take as one: met its tolerance, or settled
// within the bound it names.
constexpr bool SearchGaveValue(SearchEnd end) {
    return end == SearchEnd::Converged || end == SearchEnd::Settled;
}

// What a search keeps to, each with its default, each option with one meaning in every search that
// reads it: the tolerance its aim is met within, the width at which an interval is closed, its cap
// on the evaluations of f, the range low..high it searches in (never a bound on anything else),
// the looser bound within which a search that stops short of its tolerance still gives its value
// (Settled), the same two bounds as parts of the aim for a search whose mismatch is one, and the
// cap on the halvings of one interval by bisection. Each search says which it reads.
struct SearchLimits {
    double tolerance = 0;   // the aim is met where |f| is at most this (absolute, in f's unit)
    double width = 1e-7;    // an interval narrower than this is closed
    int evaluations = 60;   // evaluations of f at most
    double low = -HUGE_VAL; // the range searched in
    double high = HUGE_VAL; //
    double settled = 0;     // a value whose |f| is within this is given where the evaluations stop
                            // short (absolute, in f's unit)
    // The tolerance and the settled bound as parts of the aim: |f| / |aim| at most this.
    double relativeTolerance = 0;
    double relativeSettled = 0;
    int halvings = 60; // halvings of one interval by bisection at most
};

// Regula falsi with the Illinois step, one step at a time, over a bracket whose ends a and b lie
// on either side of a sign change (or of an edge): the next point is where the line through the
// two ends' values crosses 0; it takes the place of the end on its side, and an end that stays
// twice running has its value halved for the next step.
struct IllinoisBracket {
    // The ends, with the values the steps are drawn from: f's, or a part of it where the Illinois
    // step has halved it.
    double a, fa;
    double b, fb;
    int side = 0; // the end the last point took: -1 b, 1 a

    double Next() const { return (a * fb - b * fa) / (fb - fa); }
    // x (f(x) = fx) in b's place where `onB`, else in a's.
    void Take(double x, double fx, bool onB) {
        if (onB) {
            b = x;
            fb = fx;
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = x;
            fa = fx;
            if (side == 1)
                fb /= 2;
            side = 1;
        }
    }
};

// The root of f between lo and hi, where f changes sign (f(lo) = flo, f(hi) = fhi), by regula
// falsi with the Illinois step (IllinoisBracket; the value reported stays f's), within
// limits.tolerance, limits.width and limits.evaluations. An end within the tolerance is the root;
// two ends of one sign are no bracket (NoRoot). A trial whose f is not a number (NaN) ends the
// search (NotANumber): no next step can be drawn from it. Without a root, the end with the smaller
// |f|.
template <class F>
SearchResult RegulaFalsi(F&& f, double lo, double flo, double hi, double fhi,
                         const SearchLimits& limits) {
    // The ends' own values, for the report; the bracket's are the ones the steps are drawn from.
    double fLo = flo;
    double fHi = fhi;
    IllinoisBracket br{lo, flo, hi, fhi};
    auto nearer = [&](SearchEnd end, int evaluations) {
        const bool low = std::isnan(fHi) || (!std::isnan(fLo) && std::fabs(fLo) < std::fabs(fHi));
        return low ? SearchResult{br.a, fLo, end, evaluations}
                   : SearchResult{br.b, fHi, end, evaluations};
    };
    if (std::isnan(flo) || std::isnan(fhi))
        return nearer(SearchEnd::NotANumber, 0);
    if (std::fabs(flo) <= limits.tolerance)
        return {lo, flo, SearchEnd::Converged, 0};
    if (std::fabs(fhi) <= limits.tolerance)
        return {hi, fhi, SearchEnd::Converged, 0};
    if ((flo > 0) == (fhi > 0))
        return nearer(SearchEnd::NoRoot, 0);
    int evaluations = 0;
    for (int k = 0; k < limits.evaluations; ++k) {
        const double x = br.Next();
        const double fx = f(x);
        ++evaluations;
        if (std::isnan(fx))
            return nearer(SearchEnd::NotANumber, evaluations);
        if (std::fabs(fx) <= limits.tolerance || std::fabs(br.b - br.a) < limits.width)
            return {x, fx, SearchEnd::Converged, evaluations};
        const bool onHi = (fx > 0) == (br.fb > 0);
        br.Take(x, fx, onHi);
        (onHi ? fHi : fLo) = fx;
    }
    return nearer(SearchEnd::StepLimit, evaluations);
}

// The least of f between a and c from b (f(b) = fb no greater than f(a) and f(c)), by golden
// sections: each step tries the golden point of the wider of the two intervals beside the least
// point found, which moves there where f is less. A value of f that is not a number (or infinite)
// is no candidate: that point bounds the interval as a greater value does. Converged once both
// points beside the least lie within limits.tolerance of it in f (what is left of the interval
// cannot hold a value much less) or the interval narrows to limits.width; StepLimit after
// limits.evaluations evaluations. x is the least point, fx its value.
template <class F>
SearchResult GoldenSectionMinimum(F&& f, double a, double fa, double b, double fb, double c,
                                  double fc, const SearchLimits& limits) {
    const double tolerance = limits.tolerance;
    const double width = limits.width;
    const int cap = limits.evaluations;
    constexpr double kGolden = 0.3819660112501051; // (3 - sqrt 5) / 2
    auto above = [&](double fx) { return std::isfinite(fx) ? fx : HUGE_VAL; };
    fa = above(fa);
    fc = above(fc);
    int evaluations = 0;
    while (!(fa - fb <= tolerance && fc - fb <= tolerance) && c - a > width) {
        if (evaluations >= cap)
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
// longer small, so that |f| alone does not tell) or they narrow to limits.width; StepLimit after
// limits.evaluations evaluations; NotANumber where f is not a number at a step. x is the end where
// f is at most 0, fx its f. limits.tolerance is not read.
template <class F, class Known>
SearchResult EdgeByRegulaFalsi(F&& f, double out, double fOut, double in, double fIn, Known&& known,
                               const SearchLimits& limits) {
    const double width = limits.width;
    const int cap = limits.evaluations;
    if (!(fOut > 0) || !(fIn <= 0))
        return {in, fIn, SearchEnd::NoRoot, 0};
    // a the end above the edge, b the end at most 0 (fIn its own value).
    IllinoisBracket br{out, fOut, in, fIn};
    for (int evaluations = 0;; ++evaluations) {
        if (known(br.a, br.b) || std::fabs(br.b - br.a) < width)
            return {br.b, fIn, SearchEnd::Converged, evaluations};
        if (evaluations >= cap)
            return {br.b, fIn, SearchEnd::StepLimit, evaluations};
        const double x = br.Next();
        if (x == br.a || x == br.b)
            return {br.b, fIn, SearchEnd::Converged, evaluations};
        const double fx = f(x);
        if (std::isnan(fx))
            return {br.b, fIn, SearchEnd::NotANumber, evaluations + 1};
        br.Take(x, fx, fx <= 0);
        if (fx <= 0)
            fIn = fx;
    }
}

// The root of r from a0 (r(a0) = r0 known), for an r whose root the step a + r(a) approaches (as
// a quantity found again from what it gave): that step first, then secant steps through the last
// two points (the step a + r(a) where their r are equal). Converged at the first point whose |r|
// is at most tolerance(a) (the tolerance of a point, which grows with it; limits.tolerance is not
// read); StepLimit after limits.evaluations evaluations; NotANumber where r is not a number at a
// step (x that step's point). Otherwise x the last point evaluated and fx its r.
template <class R, class Tolerance>
SearchResult SecantFromFixedPointStep(R&& r, double a0, double r0, const SearchLimits& limits,
                                      Tolerance&& tolerance) {
    double a1 = a0 + r0;
    for (int evaluations = 0;; ++evaluations) {
        if (!(std::fabs(r0) > tolerance(a0)))
            return {a0, r0, SearchEnd::Converged, evaluations};
        if (evaluations >= limits.evaluations)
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

// The root of r from a0 (r(a0) = r0 known) by the steps of SecantFromFixedPointStep (the step
// a0 + r0 first, then secant steps through the last two points), for an r whose value holds only
// to the noise of what gives it: the steps stop where two points give the same r, and the point
// whose |r| came nearest 0 is the one taken, r evaluated there once more where it was not the
// last (so that what r leaves behind is that point's). Converged where its |r| is within
// limits.tolerance; after limits.evaluations evaluations of r (the first step's among them, which
// is made whatever the cap; the evaluation again of the point taken beyond them), or where the
// steps stop, Settled within limits.settled, StepLimit beyond; NotANumber where r is not a number
// at a step (x that step's point). x the point taken, fx its r as the steps found it.
template <class R>
SearchResult SecantTakingClosest(R&& r, double a0, double r0, const SearchLimits& limits) {
    if (std::isnan(r0))
        return {a0, r0, SearchEnd::NotANumber, 0};
    if (std::fabs(r0) <= limits.tolerance)
        return {a0, r0, SearchEnd::Converged, 0};
    double a1 = a0 + r0;
    double r1 = r(a1);
    int evaluations = 1;
    if (std::isnan(r1))
        return {a1, r1, SearchEnd::NotANumber, evaluations};
    double best = std::fabs(r0) < std::fabs(r1) ? a0 : a1;
    double bestR = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
    while (evaluations < limits.evaluations) {
        if (std::fabs(r1) <= limits.tolerance || r1 == r0)
            break;
        const double a2 = a1 - r1 * (a1 - a0) / (r1 - r0);
        a0 = a1;
        r0 = r1;
        a1 = a2;
        r1 = r(a1);
        ++evaluations;
        if (std::isnan(r1))
            return {a1, r1, SearchEnd::NotANumber, evaluations};
        if (std::fabs(r1) < std::fabs(bestR)) {
            best = a1;
            bestR = r1;
        }
    }
    if (best != a1) {
        const double again = r(best);
        ++evaluations;
        if (std::isnan(again))
            return {best, again, SearchEnd::NotANumber, evaluations};
    }
    const SearchEnd end = std::fabs(bestR) <= limits.tolerance ? SearchEnd::Converged
                          : std::fabs(bestR) <= limits.settled ? SearchEnd::Settled
                                                               : SearchEnd::StepLimit;
    return {best, bestR, end, evaluations};
}

// The point x at which f(x) reaches `aim`, by the secant through the last two points from (x0,
// f0) and (x1, f1), both known (x0 may be a point f is known at without an evaluation); where their
// values are equal, the next step is as long as the last. A step that would leave limits.low ..
// limits.high goes half way to the bound it passes instead. Converged at the first point whose
// value lies within limits.tolerance of aim; Settled where the next point is the same as the last
// by `same(next, last)` (the points as f reads them: it can come no nearer); StepLimit after
// limits.evaluations evaluations (Converged where the last is within the tolerance); NotANumber
// where f is not a number at the last point. x the last point, fx its value less aim.
template <class F, class Same>
SearchResult SecantToAim(F&& f, double aim, double x0, double f0, double x1, double f1,
                         const SearchLimits& limits, Same&& same) {
    int evaluations = 0;
    for (int k = 0; k < limits.evaluations; ++k) {
        const double off = std::fabs(f1 - aim);
        if (std::isnan(off))
            return {x1, f1 - aim, SearchEnd::NotANumber, evaluations};
        if (off <= limits.tolerance)
            return {x1, f1 - aim, SearchEnd::Converged, evaluations};
        double next = f1 != f0 ? x1 + (aim - f1) * (x1 - x0) / (f1 - f0) : x1 + (x1 - x0);
        if (std::isfinite(limits.low) && !(next > limits.low))
            next = limits.low + 0.5 * (x1 - limits.low);
        else if (std::isfinite(limits.high) && !(next < limits.high))
            next = limits.high - 0.5 * (limits.high - x1);
        if (same(next, x1))
            return {x1, f1 - aim, SearchEnd::Settled, evaluations};
        x0 = x1;
        f0 = f1;
        x1 = next;
        f1 = f(x1);
        ++evaluations;
    }
    const double off = std::fabs(f1 - aim);
    const SearchEnd end = std::isnan(off)           ? SearchEnd::NotANumber
                          : off <= limits.tolerance ? SearchEnd::Converged
                                                    : SearchEnd::StepLimit;
    return {x1, f1 - aim, end, evaluations};
}

// The scale s at which held(s), which grows nearly in proportion to s (a sum of parts scaled
// together, as a water's carbonate species), holds `aim` (> 0): from s0, each step scales s by
// aim / held(s). Its mismatch is the part of aim by which held lies off it, so that it reads the
// bounds that are parts of the aim: Converged where that part is within limits.relativeTolerance;
// after limits.evaluations evaluations Settled within limits.relativeSettled, StepLimit beyond;
// NotANumber where held is not a number, NoRoot where it is not positive (nothing to scale). x the
// last scale tried, fx the part held(x) lies off aim.
template <class Held>
SearchResult ScaleUntilHeld(Held&& held, double s0, double aim, const SearchLimits& limits) {
    const double tolerance = limits.relativeTolerance;
    const double settled = limits.relativeSettled;
    const int cap = limits.evaluations;
    double s = s0;
    double mismatch = NAN;
    for (int evaluations = 1; evaluations <= cap; ++evaluations) {
        const double h = held(s);
        if (std::isnan(h))
            return {s, NAN, SearchEnd::NotANumber, evaluations};
        if (!(h > 0))
            return {s, NAN, SearchEnd::NoRoot, evaluations};
        mismatch = (h - aim) / aim;
        if (std::fabs(mismatch) <= tolerance)
            return {s, mismatch, SearchEnd::Converged, evaluations};
        if (evaluations < cap)
            s *= aim / h;
    }
    const SearchEnd end =
        std::fabs(mismatch) <= settled ? SearchEnd::Settled : SearchEnd::StepLimit;
    return {s, mismatch, end, cap};
}

// A quantity and the part of it a search scales, as one look at them shows (ScalePartUntilHeld):
// the rest of the whole is not scaled, but may move a little as the part does.
struct PartOfWhole {
    double whole;
    double part;
};

// How long rounds that close slowly go on beyond a first count: only while each comes within
// `factor` of how far the last lay off.
struct WhileNearer {
    int after = 0;
    double factor = 1;
};

// The scale of the part of a quantity at which the whole holds `aim`, where the rest of the whole
// is not scaled (as a water's carbonate alkalinity within its M alkalinity, beside its hydroxide):
// from the look `first`, each round scales the part by (part - off) / part, off the whole less the
// aim, so that the part alone makes up what the whole lies off; rescale(factor) scales it and gives
// the look after. Converged where |off| is within limits.tolerance. After `nearer.after` rounds it
// goes on only while each round comes within nearer.factor of the last's |off|, and after
// limits.evaluations rounds it stops: then Settled within limits.settled, StepLimit beyond.
// NotANumber where the whole is not a finite number; where the part is not positive, or would have
// to go to nothing or below (the aim lies at or below the rest of the whole), Settled within
// limits.settled, NoRoot beyond. x the product of the factors applied, fx the last off,
// evaluations the rounds made (the looks after the first). limits.width and the range are not
// read.
template <class Rescale>
SearchResult ScalePartUntilHeld(Rescale&& rescale, PartOfWhole first, double aim,
                                const SearchLimits& limits, const WhileNearer& nearer) {
    PartOfWhole look = first;
    double scaled = 1.0;
    double before = INFINITY;
    for (int round = 0;; ++round) {
        if (!std::isfinite(look.whole))
            return {scaled, NAN, SearchEnd::NotANumber, round};
        const double off = look.whole - aim;
        if (!(std::fabs(off) > limits.tolerance))
            return {scaled, off, SearchEnd::Converged, round};
        const bool settled = std::fabs(off) <= limits.settled;
        const bool closing = std::fabs(off) <= nearer.factor * before;
        if (round >= limits.evaluations || (round >= nearer.after && !closing))
            return {scaled, off, settled ? SearchEnd::Settled : SearchEnd::StepLimit, round};
        before = std::fabs(off);
        const double factor = (look.part - off) / look.part;
        if (!(look.part > 0 && factor > 0 && std::isfinite(factor)))
            return {scaled, off, settled ? SearchEnd::Settled : SearchEnd::NoRoot, round};
        look = rescale(factor);
        scaled *= factor;
    }
}

// A search made again at a lower aim until the quantity it leaves lies at most at `bound` (as a
// feed found for an aimed carbon, whose water a later pass shows holding more): `found` is the
// result of search(aim), made already. While the last search gave a value and quantity() (what it
// left) lies above the bound, the aim is scaled by toward / quantity() (`toward` below the bound,
// so that the quantity is aimed under it) and search(aim) made again, `rounds` times at most. A
// quantity that is not a number is not above the bound: nothing shows it to be. The last search's
// result: as it ended where it gave no value; StepLimit where its quantity still lies above the
// bound after the rounds; evaluations those of every search.
template <class Search, class Quantity>
SearchResult AimAgainUntilAtMost(Search&& search, double aim, SearchResult found,
                                 Quantity&& quantity, double toward, double bound, int rounds) {
    for (int round = 0; round < rounds && SearchGaveValue(found.end); ++round) {
        const double q = quantity();
        if (!(q > bound))
            return found;
        aim *= toward / q;
        const int before = found.evaluations;
        found = search(aim);
        found.evaluations += before;
    }
    if (SearchGaveValue(found.end) && quantity() > bound)
        found.end = SearchEnd::StepLimit;
    return found;
}

// The root of a monotonic f within limits.low .. limits.high from x0: stepping on by `step` in
// the direction in which |f| falls (turning once, `strides` steps at most, each one evaluation)
// until f changes sign, then regula falsi within limits.tolerance, limits.width and
// limits.evaluations (the evaluations of the regula falsi: the strides have their own cap).
// Without a root, the point nearest one. A value of f that is not a number ends the search where
// it was met (NotANumber), at the last point whose f was one (x0 itself when f(x0) is not a
// number).
template <class F>
SearchResult RootFromStart(F&& f, double x0, double step, const SearchLimits& limits,
                           int strides = 200) {
    const double low = limits.low;
    const double high = limits.high;
    double a = std::clamp(x0, low, high);
    double fa = f(a);
    int evaluations = 1;
    if (std::isnan(fa))
        return {a, fa, SearchEnd::NotANumber, evaluations};
    if (std::fabs(fa) <= limits.tolerance)
        return {a, fa, SearchEnd::Converged, evaluations};
    bool turned = false;
    for (int i = 0; i < strides; ++i) {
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
// step `first`, each next one `growth` times the last.
struct GrowingSteps {
    double direction;
    double first;
    double growth;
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

// From a (f(a) = fa) by growing steps kept to limits.low .. limits.high while f keeps the sign it
// has at a, until f changes sign or comes within limits.tolerance, f evaluated at most
// limits.evaluations times past the start. A point where retreat(f) holds is no point of the
// bracket: the step is halved and tried again from a (the try counts among the steps). A value that
// is not a number has no sign: where f gives one (and retreat does not take it) the steps end there
// (NotANumber), at a start that is not a number before any step.
template <class F, class Retreat = NeverRetreat>
Bracket BracketByGrowingSteps(F&& f, double a, double fa, const GrowingSteps& s,
                              const SearchLimits& limits, Retreat&& retreat = {}) {
    const double tolerance = limits.tolerance;
    Bracket r{a, fa, a, fa, SearchEnd::Converged, 0};
    if (std::isnan(fa)) {
        r.end = SearchEnd::NotANumber;
        return r;
    }
    if (std::fabs(fa) <= tolerance)
        return r;
    double step = s.first;
    while (r.evaluations < limits.evaluations) {
        const double b = std::clamp(r.a + s.direction * step, limits.low, limits.high);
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

// A bracket of a sign change of f (Converged) whose end a lies where f has no finite value (an
// infinite f: beyond where f is defined), narrowed by halvings until a has one: a halving point
// where f is finite and of b's sign takes b's place, any other a's. Converged once f(a) is finite
// (at once where it already is); StepLimit where it is not after limits.halvings halvings (each
// one evaluation); NotANumber where f is not a number at a halving point (a that point).
// evaluations counts the halvings on top of the bracket's own.
template <class F> Bracket BracketByHalving(F&& f, Bracket br, const SearchLimits& limits) {
    for (int k = 0; std::isinf(br.fa) && k < limits.halvings; ++k) {
        const double mid = 0.5 * (br.a + br.b);
        const double fm = f(mid);
        ++br.evaluations;
        if (std::isnan(fm)) {
            br.a = mid;
            br.fa = fm;
            br.end = SearchEnd::NotANumber;
            return br;
        }
        if (!std::isinf(fm) && (fm > 0.0) == (br.fb > 0.0)) {
            br.b = mid;
            br.fb = fm;
        } else {
            br.a = mid;
            br.fa = fm;
        }
    }
    br.end = std::isinf(br.fa) ? SearchEnd::StepLimit : SearchEnd::Converged;
    return br;
}

// The root of f nearest `near` among the sign changes of f on the grid limits.low + i step, from
// i = 0 up to the first point at or past limits.high: each closed by limits.halvings halvings, a
// grid point where f is 0 a root itself. A cell where f is not finite at an end is passed over. A
// value that is not a number has no sign: a cell whose halving meets one is closed on no root (f
// may change sign across the stretch where it is none, or on either side of it). Converged with the
// root found nearest `near` (fx f there); NotANumber where a cell given up so lies nearer `near`
// than any root found, or f is not a number at that root; NoRoot where f changes sign nowhere
// else on the grid; NotSearched without a grid (a range not finite, a step not positive). Without
// a root x is `near` and fx NaN.
template <class F>
SearchResult NearestRootOnGrid(F&& f, double step, double near, const SearchLimits& limits) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double low = limits.low;
    const int bisections = limits.halvings;
    if (!std::isfinite(low) || !std::isfinite(limits.high) || !(step > 0))
        return {near, kNaN, SearchEnd::NotSearched, 0};
    int cells = 0;
    while (low + cells * step < limits.high)
        ++cells;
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
    if (gaveUp && (!found || gaveUpAt < std::fabs(best - near)))
        return {near, kNaN, SearchEnd::NotANumber, evaluations};
    if (!found)
        return {near, kNaN, SearchEnd::NoRoot, evaluations};
    const double fBest = f(best);
    if (std::isnan(fBest))
        return {near, kNaN, SearchEnd::NotANumber, evaluations + 1};
    return {best, fBest, SearchEnd::Converged, evaluations + 1};
}
