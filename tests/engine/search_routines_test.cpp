// The searches the target searches, the dosed water, the mixing and the indices share: the least of
// a function by golden sections, the last point where a condition holds, the edge of where a
// function is at most 0, the secant from a fixed-point step (and the one that takes the closest
// point), the secant to an aim through two points, the bracket halved until both ends have a value,
// the scaling until a quantity holds an aim, the scaling of a part until the whole holds one and
// the search made again at a lower aim until what it leaves lies within a bound. Each against
// functions with known answers: a minimum between two points, a flat stretch, a step, a function
// that is not a number at one end; each end the routine names checked.
#include "engine/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Function = std::function<double(double)>;

TEST(GoldenSectionMinimum, FindsTheLeastBetweenItsNeighbours) {
    struct Case {
        const char* name;
        Function f;
        double a, b, c;
        int evaluations; // at most
        SearchEnd end;
        double least;  // the point of the least value
        double within; // how near x comes to it
    };
    const Case cases[] = {
        {"a minimum between two points", [](double x) { return (x - 0.3) * (x - 0.3); }, 0, 0.25, 1,
         100, SearchEnd::Converged, 0.3, 1e-5},
        // Every point is as low: the start is the least, and nothing is tried.
        {"a flat stretch", [](double) { return 2.0; }, 0, 0.6, 1, 100, SearchEnd::Converged, 0.6,
         0},
        // Lower from 0.5 on: any point there is the least, the start one of them.
        {"a step", [](double x) { return x < 0.5 ? 1.0 : 0.0; }, 0, 0.6, 1, 100,
         SearchEnd::Converged, 0.6, 0},
        // No value below 0.2: that end bounds the interval as a greater value does.
        {"not a number at one end", [](double x) { return x < 0.2 ? kNaN : (x - 0.5) * (x - 0.5); },
         0, 0.4, 1, 100, SearchEnd::Converged, 0.5, 1e-5},
        {"too few evaluations", [](double x) { return (x - 0.3) * (x - 0.3); }, 0, 0.25, 1, 3,
         SearchEnd::StepLimit, 0.3, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto f = [&](double x) {
            ++asked;
            return c.f(x);
        };
        const SearchResult r =
            GoldenSectionMinimum(f, c.a, c.f(c.a), c.b, c.f(c.b), c.c, c.f(c.c),
                                 {.tolerance = 1e-12, .width = 1e-9, .evaluations = c.evaluations});
        EXPECT_EQ(r.end, c.end);
        EXPECT_NEAR(r.x, c.least, c.within);
        EXPECT_EQ(r.fx, c.f(r.x));
        EXPECT_EQ(r.evaluations, asked);
        EXPECT_LE(r.evaluations, c.evaluations);
    }
}

TEST(LastWhereHolds, HalvesTowardTheFirstPointWhereItFails) {
    struct Case {
        const char* name;
        std::function<bool(double)> holds;
        double in, out;
        double edge;
    };
    const Case cases[] = {
        {"below a bound", [](double x) { return x <= 0.3; }, 0, 1, 0.3},
        {"from above", [](double x) { return x >= 0.7; }, 1, 0, 0.7},
        // Where the condition holds again past where it first failed, the halvings keep to the
        // part between the ends they hold.
        {"holds again beyond", [](double x) { return x <= 0.3 || x > 0.9; }, 0, 0.8, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult r = LastWhereHolds(c.holds, c.in, c.out, 30);
        EXPECT_EQ(r.end, SearchEnd::Converged);
        EXPECT_TRUE(c.holds(r.x));
        EXPECT_NEAR(r.x, c.edge, 1e-8);
        EXPECT_NEAR(r.fx, std::fabs(c.out - c.in) / (1 << 30), 1e-15);
        EXPECT_EQ(r.evaluations, 30);
    }
}

TEST(EdgeByRegulaFalsi, ClosesOnTheEdgeFromTheSideAboveIt) {
    struct Case {
        const char* name;
        Function f;
        double out, in;
        int evaluations; // at most
        SearchEnd end;
        double edge;
    };
    const Case cases[] = {
        {"a straight line", [](double x) { return x - 0.3; }, 1, 0, 50, SearchEnd::Converged, 0.3},
        {"a curve", [](double x) { return x * x - 0.09; }, 1, 0, 50, SearchEnd::Converged, 0.3},
        // A step has no slope to follow: its edge is closed on by the halved ends.
        {"a step", [](double x) { return x < 0.3 ? -1.0 : 1.0; }, 1, 0, 200, SearchEnd::Converged,
         0.3},
        {"not a number where it steps",
         [](double x) { return x > 0.2 && x < 0.4 ? kNaN : x - 0.3; }, 1, 0, 50,
         SearchEnd::NotANumber, 0.0},
        {"no side above it", [](double x) { return x - 2.0; }, 1, 0, 50, SearchEnd::NoRoot, 0.0},
        {"too few evaluations", [](double x) { return x * x - 0.09; }, 1, 0, 2,
         SearchEnd::StepLimit, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edge is known once the two ends lie within 1e-7 of each other.
        const auto known = [](double out, double in) { return std::fabs(out - in) < 1e-7; };
        int asked = 0;
        const auto f = [&](double x) {
            ++asked;
            return c.f(x);
        };
        const SearchResult r = EdgeByRegulaFalsi(f, c.out, c.f(c.out), c.in, c.f(c.in), known,
                                                 {.width = 1e-12, .evaluations = c.evaluations});
        EXPECT_EQ(r.end, c.end);
        EXPECT_LE(asked, c.evaluations);
        if (c.end == SearchEnd::NoRoot || c.end == SearchEnd::NotANumber)
            continue;
        // x is the end at most 0.
        EXPECT_LE(c.f(r.x), 0.0);
        if (c.end == SearchEnd::Converged)
            EXPECT_NEAR(r.x, c.edge, 1e-7);
        else
            EXPECT_LT(r.x, c.edge);
    }
}

TEST(SecantFromFixedPointStep, ClosesOnTheRootOfWhatAPointGivesAgain) {
    struct Case {
        const char* name;
        Function r;
        double a0;
        int evaluations; // at most
        SearchEnd end;
        double root;
    };
    const Case cases[] = {
        // a + r(a) is the root itself: one step.
        {"what the step gives is the root", [](double a) { return 2.0 - a; }, 5, 6,
         SearchEnd::Converged, 2.0},
        // A fixed-point step halves the way; the secant closes on it.
        {"half the way each step", [](double a) { return 0.5 * (3.0 - a); }, 0, 6,
         SearchEnd::Converged, 3.0},
        {"a curve", [](double a) { return 10.0 - a * a; }, 3, 10, SearchEnd::Converged,
         std::sqrt(10.0)},
        {"not a number beyond the start", [](double a) { return a > 1.5 ? kNaN : 2.0 - a; }, 1, 6,
         SearchEnd::NotANumber, 2.0},
        {"too few evaluations", [](double a) { return 10.0 - a * a; }, 3, 1, SearchEnd::StepLimit,
         std::sqrt(10.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto r = [&](double a) {
            ++asked;
            return c.r(a);
        };
        const auto tolerance = [](double a) { return 1e-9 * (std::fabs(a) + 1.0); };
        const SearchResult found =
            SecantFromFixedPointStep(r, c.a0, c.r(c.a0), {.evaluations = c.evaluations}, tolerance);
        EXPECT_EQ(found.end, c.end);
        EXPECT_EQ(found.evaluations, asked);
        EXPECT_LE(asked, c.evaluations);
        if (c.end == SearchEnd::Converged) {
            EXPECT_NEAR(found.x, c.root, 1e-8);
            EXPECT_LE(std::fabs(found.fx), tolerance(found.x));
        } else if (c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(found.fx));
            EXPECT_TRUE(std::isnan(c.r(found.x)));
        } else {
            EXPECT_EQ(found.fx, c.r(found.x));
            EXPECT_GT(std::fabs(found.fx), tolerance(found.x));
        }
    }
}

TEST(SecantTakingClosest, TakesThePointThatCameClosest) {
    struct Case {
        const char* name;
        Function r;
        double a0;
        int evaluations; // at most, the first step's among them
        SearchEnd end;
        double x;      // the point taken (NaN: not checked)
        double within; // how near x comes to it
    };
    const Case cases[] = {
        // a + r(a) is the root itself: one step.
        {"what the step gives is the root", [](double a) { return 2.0 - a; }, 5, 13,
         SearchEnd::Converged, 2.0, 1e-12},
        {"a curve", [](double a) { return 10.0 - a * a; }, 3, 13, SearchEnd::Converged,
         std::sqrt(10.0), 1e-6},
        // r the same at two points: the steps stop, and the later point is taken (no closer).
        {"a flat stretch", [](double) { return 0.05; }, 1, 13, SearchEnd::Settled, 1.05, 1e-12},
        // |r| least at 2, never 0: the point that came nearest it is taken, within `settled`.
        {"a minimum that is no root", [](double a) { return 0.05 + (a - 2) * (a - 2); }, 1.5, 13,
         SearchEnd::Settled, kNaN, 0},
        // A step from 1 to -1 at 0.5: the secant hops across it; the closest point is as far
        // from 0 as any, too far to be taken as one.
        {"a step", [](double a) { return a < 0.5 ? 1.0 : -1.0; }, 0, 13, SearchEnd::StepLimit, kNaN,
         0},
        {"not a number beyond the start", [](double a) { return a > 1.5 ? kNaN : 2.0 - a; }, 1, 13,
         SearchEnd::NotANumber, 2.0, 0},
        {"too few evaluations", [](double a) { return 10.0 - a * a; }, 3, 2, SearchEnd::StepLimit,
         kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> asked;
        const auto r = [&](double a) {
            asked.push_back(a);
            return c.r(a);
        };
        const SearchLimits limits{.tolerance = 1e-9, .evaluations = c.evaluations, .settled = 0.1};
        const SearchResult found = SecantTakingClosest(r, c.a0, c.r(c.a0), limits);
        EXPECT_EQ(found.end, c.end);
        EXPECT_EQ(found.evaluations, static_cast<int>(asked.size()));
        // The point taken is evaluated once more beyond the cap where it was not the last.
        EXPECT_LE(found.evaluations, c.evaluations + 1);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(found.x, c.x, c.within);
        }
        if (c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(found.fx));
            continue;
        }
        // r was last asked at the point taken, and no point asked came nearer 0.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), found.x);
        EXPECT_EQ(found.fx, c.r(found.x));
        for (double a : asked)
            EXPECT_GE(std::fabs(c.r(a)), std::fabs(found.fx)) << a;
        if (c.end == SearchEnd::Converged)
            EXPECT_LE(std::fabs(found.fx), limits.tolerance);
        else if (c.end == SearchEnd::Settled)
            EXPECT_LE(std::fabs(found.fx), limits.settled);
        else
            EXPECT_GT(std::fabs(found.fx), limits.settled);
    }
}

TEST(SecantToAim, ReachesTheAimThroughTwoPoints) {
    struct Case {
        const char* name;
        Function f;
        double x0, x1;
        double low;
        int evaluations; // at most
        SearchEnd end;
        double x; // where f reaches the aim, 1
        double within;
    };
    const Case cases[] = {
        {"a straight line: one step", [](double x) { return 2.0 * x; }, 0, 2, -HUGE_VAL, 12,
         SearchEnd::Converged, 0.5, 1e-12},
        {"a curve", [](double x) { return x * x * x; }, 0, 2, -HUGE_VAL, 30, SearchEnd::Converged,
         1.0, 1e-6},
        // Equal values at two points: the next step is as long as the last, onto the slope.
        {"a flat stretch", [](double x) { return x < 3 ? 0.5 : x - 2.0; }, 0, 1, -HUGE_VAL, 12,
         SearchEnd::Converged, 3.0, 1e-12},
        // From 0 to 2 at 1: the aim lies in the step; the points close on it until the next is
        // the same float as the last.
        {"a step", [](double x) { return x < 1 ? 0.0 : 2.0; }, 0, 2, -HUGE_VAL, 200,
         SearchEnd::Settled, 1.0, 1e-6},
        // Steep below 0.5 and flat above: the secant of the flat part points below 0, and the
        // bound turns each such step half way to it.
        {"kept above its low bound",
         [](double x) { return x < 0.5 ? 10.0 * x : 5.0 + 0.1 * (x - 0.5); }, 1, 2, 0.0, 12,
         SearchEnd::Converged, 0.1, 1e-9},
        {"not a number at one end", [](double x) { return x > 1.5 ? kNaN : 2.0 * x; }, 0, 2,
         -HUGE_VAL, 12, SearchEnd::NotANumber, 2.0, 0},
        {"too few evaluations", [](double x) { return x * x * x; }, 0, 2, -HUGE_VAL, 2,
         SearchEnd::StepLimit, 1.0, 1.0},
    };
    const auto sameFloat = [](double next, double last) {
        return static_cast<float>(next) == static_cast<float>(last);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> asked;
        const auto f = [&](double x) {
            asked.push_back(x);
            return c.f(x);
        };
        const SearchLimits limits{.tolerance = 1e-9, .evaluations = c.evaluations, .low = c.low};
        const SearchResult r =
            SecantToAim(f, 1.0, c.x0, c.f(c.x0), c.x1, c.f(c.x1), limits, sameFloat);
        EXPECT_EQ(r.end, c.end);
        EXPECT_NEAR(r.x, c.x, c.within);
        EXPECT_EQ(r.evaluations, static_cast<int>(asked.size()));
        EXPECT_LE(r.evaluations, c.evaluations);
        for (double x : asked)
            EXPECT_GT(x, c.low);
        if (c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(r.fx));
            continue;
        }
        EXPECT_EQ(r.fx, c.f(r.x) - 1.0);
        if (c.end == SearchEnd::Converged)
            EXPECT_LE(std::fabs(r.fx), limits.tolerance);
        else
            EXPECT_GT(std::fabs(r.fx), limits.tolerance);
    }
}

TEST(BracketByHalving, HalvesUntilBothEndsHaveAValue) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Function f;
        SearchEnd end;
        double a, b; // the bracket it ends with
        int halvings;
    };
    // Each from a = 0 toward b = 4, where f is 1.
    const Case cases[] = {
        {"a value halfway", [](double x) { return x < 1 ? kInf : x - 3.0; }, SearchEnd::Converged,
         2.0, 4.0, 1},
        {"a value only near b", [](double x) { return x < 3.9 ? kInf : x - 3.95; },
         SearchEnd::Converged, 3.9375, 4.0, 6},
        {"a value at a already", [](double x) { return x - 3.0; }, SearchEnd::Converged, 0.0, 4.0,
         0},
        // f never takes the other sign: b closes on where the values begin, a never has one.
        {"a flat stretch of b's sign", [](double x) { return x < 1 ? kInf : 1.0; },
         SearchEnd::StepLimit, 1.0 - 1.0 / 16, 1.0, 6},
        {"not a number at a halving point",
         [](double x) { return x < 1     ? kInf
                               : x < 2.5 ? kNaN
                                         : x - 3.0; }, SearchEnd::NotANumber,
         2.0, 4.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto f = [&](double x) {
            ++asked;
            return c.f(x);
        };
        const Bracket from{0.0, c.f(0.0), 4.0, c.f(4.0), SearchEnd::Converged, 3};
        const Bracket r = BracketByHalving(f, from, SearchLimits{.halvings = 6});
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.a, c.a);
        EXPECT_EQ(r.b, c.b);
        EXPECT_EQ(asked, c.halvings);
        EXPECT_EQ(r.evaluations, 3 + c.halvings);
        EXPECT_EQ(r.fb, c.f(r.b));
        if (c.end == SearchEnd::Converged) {
            EXPECT_EQ(r.fa, c.f(r.a));
            EXPECT_NE(r.fa > 0, r.fb > 0);
        } else if (c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(r.fa));
        } else {
            EXPECT_TRUE(std::isinf(r.fa));
        }
    }
}

TEST(ScaleUntilHeld, ScalesUntilTheQuantityHoldsTheAim) {
    struct Case {
        const char* name;
        Function held;
        int evaluations; // at most
        SearchEnd end;
        double scale; // at which it holds the aim, 1
    };
    const Case cases[] = {
        {"in proportion", [](double s) { return 2.0 * s; }, 4, SearchEnd::Converged, 0.5},
        {"nearly in proportion", [](double s) { return 2.0 * s + 0.01 * s * s; }, 6,
         SearchEnd::Converged, (std::sqrt(4.04) - 2.0) / 0.02},
        // Far from proportion, a few steps come near the aim only.
        {"settled short of it", [](double s) { return 2.0 * std::sqrt(s); }, 4, SearchEnd::Settled,
         0.25},
        {"far short of it", [](double s) { return 2.0 * std::sqrt(s); }, 2, SearchEnd::StepLimit,
         0.25},
        {"nothing to scale", [](double) { return 0.0; }, 4, SearchEnd::NoRoot, 0.0},
        {"not a number", [](double) { return kNaN; }, 4, SearchEnd::NotANumber, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto held = [&](double s) {
            ++asked;
            return c.held(s);
        };
        const SearchResult r = ScaleUntilHeld(
            held, 1.0, 1.0,
            {.evaluations = c.evaluations, .relativeTolerance = 1e-6, .relativeSettled = 0.1});
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.evaluations, asked);
        if (c.end == SearchEnd::NoRoot || c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(r.fx));
            continue;
        }
        EXPECT_NEAR(r.fx, c.held(r.x) - 1.0, 1e-12);
        if (c.end == SearchEnd::Converged)
            EXPECT_NEAR(r.x, c.scale, 1e-6);
        else if (c.end == SearchEnd::Settled)
            EXPECT_LE(std::fabs(r.fx), 0.1);
        else
            EXPECT_GT(std::fabs(r.fx), 0.1);
    }
}

// Its bounds are parts of the aim, whatever the aim, and its only ones: held 2000 sqrt(s) toward
// 1000 from s = 1 lies off it by 1, 0.414, 0.189 and 0.0905 of it at the four evaluations (each
// scale the last times 1000 / held). Absolute bounds of the same size, or far looser, change
// nothing.
TEST(ScaleUntilHeld, ReadsItsBoundsAsPartsOfTheAim) {
    struct Case {
        const char* name;
        SearchLimits limits;
        SearchEnd end;
    };
    const Case cases[] = {
        {"settled within a tenth of the aim",
         {.evaluations = 4, .relativeTolerance = 1e-6, .relativeSettled = 0.1},
         SearchEnd::Settled},
        {"not within a hundredth, however loose the absolute bounds",
         {.tolerance = 1e6,
          .evaluations = 4,
          .settled = 1e6,
          .relativeTolerance = 1e-6,
          .relativeSettled = 0.01},
         SearchEnd::StepLimit},
    };
    const auto held = [](double s) { return 2000.0 * std::sqrt(s); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult r = ScaleUntilHeld(held, 1.0, 1000.0, c.limits);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.evaluations, 4);
        EXPECT_NEAR(r.fx, (held(r.x) - 1000.0) / 1000.0, 1e-12);
        EXPECT_NEAR(r.fx, 0.0905, 1e-4);
    }
}

// A whole of a part p and a rest that moves with it, rest + (1 + moves) p, held to 100 with a
// tolerance of 1e-3, going on past four rounds while each comes within 0.7 of the last: each round
// scales p by (p - off) / p, which leaves the whole off by -moves times what it lay off, so that
// from 20 off the n-th round lies 20 (-moves)^n off.
TEST(ScalePartUntilHeld, ScalesThePartUntilTheWholeHoldsTheAim) {
    struct Case {
        const char* name;
        double rest, moves, part; // at the first look
        int most;                 // rounds at most (limits.evaluations)
        double settled;
        SearchEnd end;
        int rounds;
        double off; // the last look's whole less the aim
    };
    const Case cases[] = {
        {"the rest fixed: one round", 70, 0, 50, 16, 10, SearchEnd::Converged, 1, 0},
        {"held at the first look", 50.0005, 0, 50, 16, 10, SearchEnd::Converged, 0, 5e-4},
        // Halved in each round, it goes on past the first four and closes in the fifteenth.
        {"closing by half", 45, 0.5, 50, 16, 10, SearchEnd::Converged, 15, -20.0 / 32768},
        {"closing by half, the most rounds made", 45, 0.5, 50, 8, 0.1, SearchEnd::Settled, 8,
         20.0 / 256},
        {"closing by half, the most rounds made, off beyond the settled bound", 45, 0.5, 50, 8,
         0.01, SearchEnd::StepLimit, 8, 20.0 / 256},
        // By 0.8 a round: the first four are made, and no more.
        {"closing slowly", 30, 0.8, 50, 16, 10, SearchEnd::Settled, 4, 20 * 0.4096},
        {"closing slowly, off beyond the settled bound", 30, 0.8, 50, 16, 1, SearchEnd::StepLimit,
         4, 20 * 0.4096},
        // The part would have to go to nothing or below.
        {"the aim below the rest", 110, 0, 50, 16, 10, SearchEnd::NoRoot, 0, 60},
        {"the aim at the rest, within the settled bound", 100, 0, 2, 16, 10, SearchEnd::Settled, 0,
         2},
        {"nothing to scale", 120, 0, 0, 16, 10, SearchEnd::NoRoot, 0, 20},
        {"the whole not a number", kNaN, 0, 50, 16, 10, SearchEnd::NotANumber, 0, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double part = c.part;
        int asked = 0;
        const auto look = [&] { return PartOfWhole{c.rest + (1 + c.moves) * part, part}; };
        const auto rescale = [&](double factor) {
            ++asked;
            part *= factor;
            return look();
        };
        const SearchResult r =
            ScalePartUntilHeld(rescale, look(), 100.0,
                               {.tolerance = 1e-3, .evaluations = c.most, .settled = c.settled},
                               {.after = 4, .factor = 0.7});
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.evaluations, c.rounds);
        EXPECT_EQ(asked, c.rounds);
        EXPECT_NEAR(r.x * c.part, part, 1e-12); // the product of the factors applied
        if (c.end == SearchEnd::NotANumber) {
            EXPECT_TRUE(std::isnan(r.fx));
            continue;
        }
        EXPECT_NEAR(r.fx, c.off, 1e-9);
        EXPECT_DOUBLE_EQ(r.fx, look().whole - 100.0);
    }
}

// A search at an aim whose value is the aim itself, leaving a quantity q(aim) to be held at most at
// 1 by aiming at `toward`: each round scales the aim by toward / q. The search fails (NotANumber)
// below `fails`.
TEST(AimAgainUntilAtMost, AimsLowerUntilTheQuantityLiesWithinTheBound) {
    struct Case {
        const char* name;
        Function q;
        double aim;      // the first search's
        SearchEnd first; // how the first search ended
        double toward;
        int rounds; // at most
        double fails;
        SearchEnd end;
        int searches; // made again
        double x;     // the aim of the last search
    };
    const Case cases[] = {
        {"within the bound at once", [](double a) { return a; }, 0.5, SearchEnd::Converged, 0.9, 3,
         0.0, SearchEnd::Converged, 0, 0.5},
        // A drift in proportion: one round aims it at `toward` exactly.
        {"a drift in proportion", [](double a) { return 1.0004 * a; }, 0.9999, SearchEnd::Converged,
         0.9999, 3, 0.0, SearchEnd::Converged, 1, 0.9999 / 1.0004},
        // Each round takes the square root of the aim: from 4, the seventh comes within the bound.
        // The search's own end is kept (Settled).
        {"far from proportion, within the rounds", [](double a) { return std::sqrt(a); }, 4.0,
         SearchEnd::Settled, 0.99, 10, 0.0, SearchEnd::Settled, 7,
         std::pow(0.99, 2.0 - std::pow(0.5, 6)) * std::pow(4.0, std::pow(0.5, 7))},
        {"far from proportion, too few rounds", [](double a) { return std::sqrt(a); }, 4.0,
         SearchEnd::Converged, 0.99, 3, 0.0, SearchEnd::StepLimit, 3,
         std::pow(0.99, 2.0 - std::pow(0.5, 2)) * std::pow(4.0, std::pow(0.5, 3))},
        {"the search made again fails", [](double a) { return 2.0 * a; }, 1.0, SearchEnd::Converged,
         0.5, 3, 0.3, SearchEnd::NotANumber, 1, 0.25},
        {"a quantity that is not a number", [](double) { return kNaN; }, 1.0, SearchEnd::Converged,
         0.5, 3, 0.0, SearchEnd::Converged, 0, 1.0},
        {"the first search gave no value", [](double a) { return 2.0 * a; }, 1.0,
         SearchEnd::StepLimit, 0.5, 3, 0.0, SearchEnd::StepLimit, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int searches = 0;
        double last = c.aim;
        const auto search = [&](double aim) {
            ++searches;
            last = aim;
            return SearchResult{aim, 0.0, aim < c.fails ? SearchEnd::NotANumber : c.first, 1};
        };
        const auto quantity = [&] { return c.q(last); };
        const SearchResult r = AimAgainUntilAtMost(
            search, c.aim, SearchResult{c.aim, 0.0, c.first, 1}, quantity, c.toward, 1.0, c.rounds);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(searches, c.searches);
        EXPECT_EQ(r.evaluations, 1 + c.searches);
        EXPECT_NEAR(r.x, c.x, 1e-12);
        if (SearchGaveValue(r.end) && !std::isnan(c.q(r.x))) {
            EXPECT_LE(c.q(r.x), 1.0);
        } else if (r.end == SearchEnd::StepLimit && c.first != SearchEnd::StepLimit) {
            EXPECT_GT(c.q(r.x), 1.0);
        }
    }
}

} // namespace
