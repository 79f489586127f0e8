// The closings of a searched target between the trials of its walk (target_searches.cpp): the
// ways in which the search closes in on a pH between two trials, each kept in the search's record
// with its end (TargetClosing). A root, where the value reaches the target between two trials
// (SettleBetween), and of it the edge of the tolerance toward the lesser feed; the nearest the
// value comes between a trial and its neighbours, where it may cross the target twice between them
// (MayDipTo, DipBetween); the edge where the control begins to feed, or the value to be none
// (EdgeBetween); and where no trial meets the target, the closest value (CloseOnClosest). The two
// tests that look at the parabola through three trials before a closing share one routine for its
// vertex (VertexThrough). Every closing tries through SearchTrials (target_trials.h).
#pragma once

#include "scenarios/target_trials.h"

#include <cmath>

// The vertex of the parabola through (x0, y0), (x1, y1) and (x2, y2), where it turns, kept to
// lo .. hi, and its value there (Lagrange's form through the three). Not found where the three
// lie on one line.
struct ParabolaVertex {
    bool found;
    double x;
    double value;
};
ParabolaVertex VertexThrough(double x0, double y0, double x1, double y1, double x2, double y2,
                             double lo = -HUGE_VAL, double hi = HUGE_VAL);

// Between two trials that count, `near` the nearer the turning pH: where `far` meets the target
// or the target lies between them, the edge of the tolerance nearest `near`, where the least feed
// meets it.
void SettleBetween(SearchTrials& trials, const Trial& near, const Trial& far);

// Whether between `x` and `z` the value may reach the target where `y`, between them, comes
// nearer it than both: it comes nearer by more than the step in which the page shows it, and the
// parabola through the three comes at least half the way from `y` to the target (a value that
// drifts by its last digits along a flat stretch, as the kept carbon of an acid-fed water, is not
// looked into).
bool MayDipTo(const SearchTrials& trials, const Trial& x, const Trial& y, const Trial& z);
// `a` comes nearer the target than its neighbours `before` (the nearer the turning pH) and `b`:
// the nearest the value comes between them, by golden sections, and where it reaches the target
// there, the crossing nearest `before`.
void DipBetween(SearchTrials& trials, const Trial& before, const Trial& a, const Trial& b);

// From `in`, which counts, toward `out`, which does not: the trial that counts nearest to where
// `out`'s kind begins. Where the control feeds nothing at `out`, the dosing alone tells where it
// begins to feed, and only that pH is computed; where `out`'s value is none, each halving is
// computed.
Trial EdgeBetween(SearchTrials& trials, const Trial& in, const Trial& out);

// Where no trial met the target: first up to the edges where the value begins to be none, and
// between the turning pH and the grid's first trials. Where the one closest to it is not the
// water's own: between the trials beside it in pH (the grid's neighbours), the closest value is
// closed on by golden sections (where the values cross the target there, the root nearest the
// turning pH is closed, and the search has met it); then, where that gains on the references,
// from the trial of the least feed as close within one shown step, toward the trial beside it fed
// less, the pH where the value is no longer as close, by regula falsi (by halvings where that
// trial does not count). Kept as any other trial: SearchTrials::Closest() ranks them.
void CloseOnClosest(SearchTrials& trials);
