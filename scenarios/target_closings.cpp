// The closings of a searched target between two trials: the root and the edge of its tolerance
// toward the lesser feed, the nearest value where the target may be crossed twice, the edge where
// the control begins to feed or the value to be none, and the closest value where no trial meets
// the target; the parabola the tests before a closing look at.
#include "scenarios/target_closings.h"

#include "engine/root_search.h"
#include "engine/water_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the control begins to feed between two trials, found to 0.25 / 2^8 = 0.001 pH by dosing
// alone; where the value begins to be none, to 0.25 / 2^4 = 0.016 pH by computed trials.
constexpr int kOnsetHalvings = 8;
constexpr int kValueHalvings = 4;
// Where no trial meets the target, the edges where the value begins to be none are closed on
// further, to 0.25 / 2^10 = 0.0002 pH at least (CloseOnValueEdges).
constexpr int kValueEdgeHalvings = 10;
// The nearest a value comes to the target between two trials is closed on to this part of the
// step in which the page shows it (by golden sections of at most kClosings trials), and so is the
// last pH toward the lesser feed whose value is as close within one step, where no trial meets
// the target (by regula falsi).
constexpr float kClosingPart = 0.01f;
constexpr int kClosings = 16;
// Every closing between two trials (golden sections, regula falsi, the edge of the tolerance) ends
// where what is left of its bracket is narrower than this [pH].
constexpr double kClosingWidth = 1e-6;
// The limits of a closing: its tolerance (the part of a shown step to which a value is closed on,
// or 0 where the closing's own test ends it) and the trials it may make.
SearchLimits ClosingLimits(double tolerance, int trials) {
    return {.tolerance = tolerance, .width = kClosingWidth, .evaluations = trials};
}
// The edge of a target's tolerance toward the lesser feed is found to the step in which the pages
// show a feed: till the waters on either side of it, one that meets the target and one that does
// not, are fed within kFeedResolution [mg/L] of each other, by regula falsi of at most kEdgeSteps
// trials (a bound on a search that ends long before it, not a count at which it stops while the
// value still moves).
constexpr float kFeedResolution = 0.01f;
constexpr int kEdgeSteps = 40;

// From `out`, which counts and does not meet the target, toward `in`, which meets it or lies
// beyond it: a trial that meets the target, by regula falsi on the mismatch (which lands well
// inside the tolerance), then the edge of the tolerance on `out`'s side, by regula falsi, until
// the trial that meets nearest it and the last trial that does not meet are fed within
// kFeedResolution of each other. The line through two trials farther apart does not tell where
// the edge lies, for the value may bend between them: an acid-fed water keeps the unfed water's
// carbon along a plateau past whose end the value falls steeply, and the line through a plateau
// water and a water past the end puts the edge hundredths of a pH short of it, fed more. A trial
// inside that does not count ends it (where the control feeds nothing between its acid and its
// alkali, the values jump across: no water there has the target's value). Every trial made is
// kept (SearchTrials::Try): the one that meets with the least feed is the best.
void LeastFeedEdge(SearchTrials& trials, const Trial& out, const Trial& in) {
    const Searched& s = trials.Sought();
    const double side = out.value > s.target ? 1.0 : -1.0;
    // The mismatch on `out`'s side of the target, less `inset`.
    auto mismatch = [&](double inset) {
        return [&, inset](double x) {
            const Trial t = trials.Try(static_cast<float>(x));
            return t.counts ? side * (t.value - s.target) - inset : NAN;
        };
    };
    auto at = [&](const Trial& t, double inset) { return side * (t.value - s.target) - inset; };
    auto steps = [&] { return std::min(kEdgeSteps, trials.TrialsLeft()); };
    if (steps() <= 0)
        return;
    // Copies: every trial made is kept in trials.Made(), which grows.
    Trial met = in;
    if (!trials.Meets(in)) {
        trials.Closed(TargetClosing::Root, out.ph, in.ph,
                      EdgeByRegulaFalsi(
                          mismatch(0.0), out.ph, at(out, 0.0), in.ph, at(in, 0.0),
                          [&](double outPh, double inPh) {
                              return trials.Meets(*trials.MadeAt(static_cast<float>(outPh), out)) ||
                                     trials.Meets(*trials.MadeAt(static_cast<float>(inPh), in));
                          },
                          ClosingLimits(0.0, steps())));
        // The trial that met nearest `out` (the search ends on either side of the root).
        bool found = false;
        for (const Trial& t : trials.Made())
            if (trials.Meets(t) && (t.ph - out.ph) * (in.ph - t.ph) >= 0 &&
                (!found || std::fabs(t.ph - out.ph) < std::fabs(met.ph - out.ph))) {
                met = t;
                found = true;
            }
        if (!found)
            return;
    }
    // The last trial on `out`'s side that does not meet, nearest the one that meets.
    Trial beside = out;
    for (const Trial& t : trials.Made())
        if (t.counts && at(t, s.tolerance) > 0 && (t.ph - out.ph) * (met.ph - t.ph) > 0 &&
            std::fabs(met.ph - t.ph) < std::fabs(met.ph - beside.ph))
            beside = t;
    // Whether the trial that meets at `inPh` is fed within kFeedResolution of the edge: the
    // trial at `outPh`, which does not meet, is.
    auto known = [&](double outPh, double inPh) {
        const Trial& o = *trials.MadeAt(static_cast<float>(outPh), beside);
        const Trial& i = *trials.MadeAt(static_cast<float>(inPh), met);
        return trials.Meets(i) && at(o, s.tolerance) > 0 &&
               std::fabs(i.feed - o.feed) <= kFeedResolution;
    };
    if (steps() <= 0)
        return;
    trials.Closed(TargetClosing::ToleranceEdge, beside.ph, met.ph,
                  EdgeByRegulaFalsi(mismatch(s.tolerance), beside.ph, at(beside, s.tolerance),
                                    met.ph, at(met, s.tolerance), known,
                                    ClosingLimits(0.0, steps())));
}

// The trials made between pH `from` and `to` that count, in their order from `from` (and
// `start`, a trial at `from` not kept among them, as the water the control feeds nothing where
// it turns): the first two neighbours across which the value reaches the target are settled
// (SettleBetween).
void SettleFirstCrossing(SearchTrials& trials, float from, float to, const Trial* start = nullptr) {
    const Searched& s = trials.Sought();
    std::vector<Trial> between;
    if (start != nullptr && start->counts)
        between.push_back(*start);
    for (const Trial& t : trials.Made())
        if (t.counts && (t.ph - from) * (t.ph - to) <= 0 && (start == nullptr || t.ph != start->ph))
            between.push_back(t);
    const float dir = to > from ? 1.0f : -1.0f;
    std::sort(between.begin(), between.end(),
              [dir](const Trial& x, const Trial& y) { return (x.ph - y.ph) * dir < 0; });
    for (std::size_t i = 1; i < between.size(); ++i)
        if (trials.Meets(between[i]) || SignChange(between[i - 1], between[i], s.target)) {
            SettleBetween(trials, between[i - 1], between[i]);
            return;
        }
}

// Whether closing on the nearest value between `a` and `b`, about `g` between them (the
// nearest trial), may find one that gains on the references (SearchTrials::Gains) or meets the
// target: not where a value as far again below g as the parabola through the three comes, or as g
// lies below the nearer of its neighbours, would not. Where `a` or `b` has no value, it may.
bool MayGainBetween(const SearchTrials& trials, const Trial& a, const Trial& g, const Trial& b) {
    const Searched& s = trials.Sought();
    if (!a.counts || !b.counts || trials.Gains(g))
        return true;
    // Where the parabola through the three turns, between `a` and `b`.
    const ParabolaVertex vertex = VertexThrough(a.ph, a.value, g.ph, g.value, b.ph, b.value,
                                                std::min(a.ph, b.ph), std::max(a.ph, b.ph));
    if (!vertex.found)
        return true;
    const double at = vertex.value;
    const double side = g.value > s.target ? 1.0 : -1.0;
    const double reach = side * (at - s.target);
    if (!(reach > 0))
        return true; // it may cross the target
    // At most as far again below g as the parabola comes, or as g lies below the nearer of
    // its neighbours, whichever is more.
    const double dg = trials.Distance(g);
    const double below =
        std::max(2.0 * (dg - reach), std::min(trials.Distance(a), trials.Distance(b)) - dg);
    Trial likely = g;
    likely.value = static_cast<float>(s.target + side * std::max(0.0, dg - std::max(0.0, below)));
    return trials.Gains(likely);
}

// Between the pH where the control turns and the grid's first trial on each side, the kind of
// water the control makes may change (the relation's water giving way to the carbon an acid
// keeps), and the value come closer than at either: where both count, the middle is tried,
// and where it comes nearer the target than both and may gain on the references, the nearest
// the value comes between them is closed on by golden sections, a crossing of the target
// there settled (DipBetween).
void CloseBesideTurning(SearchTrials& trials) {
    if (!trials.Unfed().counts)
        return;
    Trial origin = trials.Unfed(); // at the turning pH, as the sides start (Finder::Run)
    origin.ph = trials.StartPh();
    for (const float dir : {-1.0f, 1.0f}) {
        const float firstPh =
            std::clamp(trials.StartPh() + dir * TrialGridStep, LowestTrialPh, HighestTrialPh);
        const Trial* first = nullptr;
        for (const Trial& t : trials.Made())
            if (t.ph == firstPh)
                first = &t;
        if (first == nullptr || !first->counts || trials.TrialsLeft() <= 0)
            continue;
        const Trial grid = *first;
        const Trial middle = trials.Try(std::clamp(trials.StartPh() + dir * 0.5f * TrialGridStep,
                                                   LowestTrialPh, HighestTrialPh));
        if (!middle.counts ||
            !(trials.Distance(middle) < std::min(trials.Distance(origin), trials.Distance(grid))) ||
            !MayGainBetween(trials, origin, middle, grid))
            continue;
        DipBetween(trials, origin, middle, grid);
        if (trials.Best() != nullptr)
            return;
    }
}

// Whether the value ends beside `t`, a trial that does not count: it was computed and its value
// is none, or the control fed it past what a litre of water can take (one chemical at a time: its
// feed is the trial's). Not where the control feeds nothing: the unfed water's value runs on there.
bool ValueEndsAt(const Trial& t) {
    return t.fed || FeedBeyondAnyWater(t.feed, 0.0f);
}

// From `in`, which counts, toward `out`, beside which the value ends: halvings, each computed, to
// the grid's step / 2^kValueEdgeHalvings at least, and on until the value beside the edge is known
// to kClosingPart of the step in which the page shows it, where it runs steeply on to the edge: the
// slope between the two trials that count nearest the edge, across what is left of the bracket,
// changes it by no more. A halving that falls on an end in a float's step (the pH a trial is made
// at) ends it too. x the last pH that counts, fx the bracket left; StepLimit where the trials ran
// out first.
SearchResult CloseValueEdge(SearchTrials& trials, const Trial& in, const Trial& out) {
    const Searched& s = trials.Sought();
    constexpr double kEdgeWidth = TrialGridStep / (1 << kValueEdgeHalvings);
    // The trial that counts beside `in`, away from the edge, from which the slope is first drawn.
    const Trial* before = nullptr;
    for (const Trial& t : trials.Made())
        if (t.counts && (in.ph - t.ph) * (out.ph - in.ph) > 0 &&
            (before == nullptr || std::fabs(in.ph - t.ph) < std::fabs(in.ph - before->ph)))
            before = &t;
    bool sloped = before != nullptr;
    Trial last = in, previous = sloped ? *before : in;
    auto known = [&](double width) {
        if (width > kEdgeWidth)
            return false;
        if (!sloped)
            return true;
        const double slope =
            std::fabs(last.value - previous.value) / std::fabs(last.ph - previous.ph);
        return slope * width <= kClosingPart * ShownStep(s.slot, last.value);
    };
    double inPh = in.ph, outPh = out.ph;
    int evaluations = 0;
    while (!known(std::fabs(outPh - inPh))) {
        const double mid = 0.5 * (inPh + outPh);
        const float ph = static_cast<float>(mid);
        if (ph == static_cast<float>(inPh) || ph == static_cast<float>(outPh))
            break;
        if (trials.TrialsLeft() <= 0)
            return {inPh, std::fabs(outPh - inPh), SearchEnd::StepLimit, evaluations};
        const Trial t = trials.Try(ph);
        ++evaluations;
        if (t.counts) {
            previous = last;
            last = t;
            sloped = true;
            inPh = mid;
        } else {
            outPh = mid;
        }
    }
    return {inPh, std::fabs(outPh - inPh), SearchEnd::Converged, evaluations};
}

// Where the values that count end beside a trial whose value is none (an index whose saturation
// pH is not computed, a water that cannot be, or fed past what a litre of water can take), the
// value may come closest right at that edge (it may run steeply on to it): each such edge between
// two neighbouring trials is closed on (CloseValueEdge), and where the value reaches the target up
// to it, the root is settled.
void CloseOnValueEdges(SearchTrials& trials) {
    std::vector<Trial> sorted(trials.Made());
    std::sort(sorted.begin(), sorted.end(),
              [](const Trial& x, const Trial& y) { return x.ph < y.ph; });
    for (std::size_t i = 1; i < sorted.size() && trials.Best() == nullptr; ++i) {
        const Trial& x = sorted[i - 1];
        const Trial& y = sorted[i];
        if (x.counts == y.counts)
            continue;
        const Trial& in = x.counts ? x : y;
        const Trial& out = x.counts ? y : x;
        if (!ValueEndsAt(out))
            continue;
        if (trials.TrialsLeft() <= 0)
            return;
        const SearchResult closed = CloseValueEdge(trials, in, out);
        if (closed.evaluations == 0)
            continue;
        trials.Closed(TargetClosing::ValueEdge, in.ph, out.ph, closed);
        SettleFirstCrossing(trials, in.ph, out.ph);
    }
}

} // namespace

ParabolaVertex VertexThrough(double x0, double y0, double x1, double y1, double x2, double y2,
                             double lo, double hi) {
    const double denominator = (x1 - x0) * (y1 - y2) - (x1 - x2) * (y1 - y0);
    if (denominator == 0)
        return {false, NAN, NAN};
    const double x = std::clamp(
        x1 - 0.5 * ((x1 - x0) * (x1 - x0) * (y1 - y2) - (x1 - x2) * (x1 - x2) * (y1 - y0)) /
                 denominator,
        lo, hi);
    const double value = y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) +
                         y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) +
                         y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
    return {true, x, value};
}

void SettleBetween(SearchTrials& trials, const Trial& near, const Trial& far) {
    const Searched& s = trials.Sought();
    if (!near.counts || !far.counts || trials.Meets(near))
        return;
    if (trials.Meets(far) || SignChange(near, far, s.target))
        LeastFeedEdge(trials, near, far);
}

bool MayDipTo(const SearchTrials& trials, const Trial& x, const Trial& y, const Trial& z) {
    const Searched& s = trials.Sought();
    const double dy = trials.Distance(y);
    if (!(std::min(trials.Distance(x), trials.Distance(z)) - dy > ShownStep(s.slot, y.value)))
        return false;
    const ParabolaVertex vertex = VertexThrough(x.ph, x.value, y.ph, y.value, z.ph, z.value);
    if (!vertex.found)
        return false;
    const double at = vertex.value;
    const double side = y.value > s.target ? 1.0 : -1.0;
    return side * (at - s.target) <= 0.5 * dy;
}

void DipBetween(SearchTrials& trials, const Trial& before, const Trial& a, const Trial& b) {
    const Searched& s = trials.Sought();
    const int left = std::min(kClosings, trials.TrialsLeft());
    if (left <= 0)
        return;
    const bool up = b.ph > before.ph;
    const Trial& low = up ? before : b;
    const Trial& high = up ? b : before;
    const float part = kClosingPart * ShownStep(s.slot, a.value);
    trials.Closed(TargetClosing::NearestValue, before.ph, b.ph,
                  GoldenSectionMinimum(
                      [&](double x) { return trials.Off(trials.Try(static_cast<float>(x))); },
                      low.ph, trials.Distance(low), a.ph, trials.Distance(a), high.ph,
                      trials.Distance(high), ClosingLimits(part, left)));
    SettleFirstCrossing(trials, before.ph, b.ph, &before);
}

Trial EdgeBetween(SearchTrials& trials, const Trial& in, const Trial& out) {
    Trial last = in;
    const bool byDosing = !out.fed;
    const SearchResult found = LastWhereHolds(
        [&](double x) {
            if (byDosing)
                return trials.Feeds(static_cast<float>(x));
            const Trial t = trials.Try(static_cast<float>(x));
            if (t.counts)
                last = t;
            return t.counts;
        },
        in.ph, out.ph, byDosing ? kOnsetHalvings : kValueHalvings);
    trials.Closed(byDosing ? TargetClosing::FeedOnset : TargetClosing::ValueEdge, in.ph, out.ph,
                  found);
    const float inPh = static_cast<float>(found.x);
    return byDosing && inPh != in.ph ? trials.Try(inPh) : last;
}

void CloseOnClosest(SearchTrials& trials) {
    const Searched& s = trials.Sought();
    CloseOnValueEdges(trials);
    if (trials.Best() == nullptr)
        CloseBesideTurning(trials);
    if (trials.Best() != nullptr)
        return;
    const Trial* nearest = trials.Nearest();
    if (nearest == nullptr || nearest->ph == trials.Own().ph)
        return;
    const Trial g = *nearest;
    Trial a, b;
    if (!trials.Beside(g.ph, -1.0f, &a) || !trials.Beside(g.ph, 1.0f, &b) ||
        !MayGainBetween(trials, a, g, b))
        return;
    const float part = kClosingPart * ShownStep(s.slot, g.value);
    const int left = std::min(kClosings, trials.TrialsLeft());
    if (left > 0 && trials.Best() == nullptr) {
        trials.Closed(TargetClosing::NearestValue, a.ph, b.ph,
                      GoldenSectionMinimum(
                          [&](double x) { return trials.Off(trials.Try(static_cast<float>(x))); },
                          a.ph, trials.Off(a), g.ph, trials.Distance(g), b.ph, trials.Off(b),
                          ClosingLimits(part, left)));
        // The values cross the target between the grid's trials: the root nearest the
        // turning pH.
        SettleFirstCrossing(trials, a.ph, b.ph);
    }
    const Trial* least = trials.Best() != nullptr ? nullptr : trials.Closest();
    if (least == nullptr)
        return;
    // The feed falls toward the pH where the control turns from acid to alkali.
    Trial out;
    if (!trials.Beside(least->ph, least->ph < trials.StartPh() ? 1.0f : -1.0f, &out))
        return;
    const Trial in = *least;
    const float edge =
        trials.Distance(*trials.Nearest()) + ShownStep(s.slot, trials.Nearest()->value);
    // Found a little inside the edge, so that the trial that meets it lies within.
    const double aim = static_cast<double>(edge) - 2.0 * part;
    const int steps = std::min(kEdgeSteps, trials.TrialsLeft());
    if (steps <= 0 || (out.counts && !(trials.Distance(out) > aim)))
        return;
    if (out.counts) {
        auto beyond = [&](double x) {
            const Trial t = trials.Try(static_cast<float>(x));
            return t.counts ? static_cast<double>(trials.Distance(t)) - aim : NAN;
        };
        trials.Closed(TargetClosing::LeastFeedAsClose, in.ph, out.ph,
                      RegulaFalsi(beyond, in.ph, trials.Distance(in) - aim, out.ph,
                                  trials.Distance(out) - aim, ClosingLimits(part, steps)));
        return;
    }
    // Where the trial beside it does not count (the control feeds nothing there, or its value
    // is none), by halvings.
    trials.Closed(TargetClosing::LeastFeedAsClose, in.ph, out.ph,
                  LastWhereHolds(
                      [&](double x) {
                          const Trial t = trials.Try(static_cast<float>(x));
                          return t.counts && trials.Distance(t) <= aim;
                      },
                      in.ph, out.ph, steps));
}
