// The shared root searches: regula falsi in a bracket and the search that steps from a start to
// a bracket. Each case records every point f is asked for, so that the tests see that no point
// was drawn from a value that is not a number, and that the value reported is f's at the point
// returned.
#include "engine/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// f, with a log of the points asked for.
struct Logged {
    std::function<double(double)> f;
    std::vector<double> asked;
    double operator()(double x) {
        asked.push_back(x);
        return f(x);
    }
};

// What every search must keep to, whatever its end: no point asked for is not a number; the point
// returned is a number, and its reported value is f's there (exactly: the value f gave).
void ExpectHonest(const Logged& f, const SearchResult& r) {
    for (double x : f.asked)
        EXPECT_FALSE(std::isnan(x)) << "a point drawn from a value that is not a number";
    ASSERT_FALSE(std::isnan(r.x));
    EXPECT_EQ(r.evaluations, static_cast<int>(f.asked.size()));
    const double fx = f.f(r.x);
    if (std::isnan(fx)) {
        EXPECT_TRUE(std::isnan(r.fx));
    } else {
        EXPECT_EQ(r.fx, fx) << "at x = " << r.x;
    }
}

TEST(RegulaFalsi, EndsAsItsBracketAndItsFunctionAllow) {
    const double cubeRootOf2 = std::cbrt(2.0);
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double lo, hi;
        SearchLimits limits;
        SearchEnd end;
        double x; // expected point (NaN: not checked)
        double within;
        int evaluations; // -1: not checked
    };
    const Case cases[] = {
        {"a straight line: one step",
         [](double x) { return x - 0.3; },
         0,
         1,
         {1e-12, 1e-9, 60},
         SearchEnd::Converged,
         0.3,
         1e-12,
         1},
        {"monotonic, curved",
         [](double x) { return x * x * x - 2; },
         0,
         2,
         {1e-10, 1e-12, 60},
         SearchEnd::Converged,
         cubeRootOf2,
         1e-9,
         -1},
        {"not monotonic: a sine over its root",
         [](double x) { return std::sin(x); },
         2,
         4,
         {1e-12, 1e-12, 60},
         SearchEnd::Converged,
         M_PI,
         1e-11,
         -1},
        {"not monotonic: a bump inside the bracket",
         [](double x) { return (x - 0.8) * (1 + 20 * std::exp(-100 * (x - 0.3) * (x - 0.3))); },
         0,
         1,
         {1e-10, 1e-12, 60},
         SearchEnd::Converged,
         0.8,
         1e-9,
         -1},
        {"the root at the lower end",
         [](double x) { return x; },
         0,
         1,
         {1e-9, 1e-9, 60},
         SearchEnd::Converged,
         0,
         0,
         0},
        {"the root at the upper end, within the tolerance",
         [](double x) { return x - 1 + 1e-10; },
         0,
         1,
         {1e-9, 1e-9, 60},
         SearchEnd::Converged,
         1,
         0,
         0},
        {"no bracket: one sign at both ends",
         [](double x) { return x * x + 1; },
         -1,
         2,
         {1e-9, 1e-9, 60},
         SearchEnd::NoRoot,
         -1,
         0,
         0},
        {"a NaN at an end",
         [](double x) { return x < 0.5 ? kNaN : x - 0.7; },
         0,
         1,
         {1e-9, 1e-9, 60},
         SearchEnd::NotANumber,
         1,
         0,
         0},
        {"a NaN region where the first step lands",
         [](double x) { return x > 0.05 && x < 0.95 ? kNaN : x - 0.1; },
         0,
         1,
         {1e-9, 1e-9, 60},
         SearchEnd::NotANumber,
         0,
         0,
         1},
        {"a NaN region met after a few steps",
         [](double x) { return x > 0.58 && x < 0.62 ? kNaN : std::exp(4 * x) - 10; },
         0,
         1,
         {1e-12, 1e-12, 60},
         SearchEnd::NotANumber,
         0.4588,
         1e-4,
         4},
        {"the step limit",
         [](double x) { return std::atan(50 * (x - 0.9)); },
         0,
         1,
         {1e-14, 1e-15, 3},
         SearchEnd::StepLimit,
         kNaN,
         0,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const double flo = c.f(c.lo), fhi = c.f(c.hi);
        const SearchResult r = RegulaFalsi(f, c.lo, flo, c.hi, fhi, c.limits);
        EXPECT_EQ(r.end, c.end);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(r.x, c.x, c.within);
        }
        if (c.evaluations >= 0) {
            EXPECT_EQ(r.evaluations, c.evaluations);
        }
        if (r.end == SearchEnd::Converged) {
            EXPECT_LE(std::fabs(r.fx), c.limits.tolerance);
        }
        ExpectHonest(f, r);
        if (r.end == SearchEnd::NotANumber && !f.asked.empty()) {
            // It stopped at the first trial that was not a number, and returned a point that is.
            EXPECT_TRUE(std::isnan(c.f(f.asked.back())));
            EXPECT_FALSE(std::isnan(r.fx));
        }
    }
}

// Without convergence the point returned is the end of the last bracket with the smaller |f|, and
// its value is f's, not the halved value the Illinois step drew from.
TEST(RegulaFalsi, AtItsStepLimitReportsTheTrueValueOfTheNearerEnd) {
    auto f = [](double x) { return std::atan(50 * (x - 0.9)); };
    for (int refinements = 2; refinements <= 8; ++refinements) {
        SCOPED_TRACE(refinements);
        Logged logged{f, {}};
        const SearchResult r = RegulaFalsi(
            logged, 0, f(0), 1, f(1),
            SearchLimits{.tolerance = 1e-15, .width = 1e-16, .evaluations = refinements});
        ASSERT_EQ(r.end, SearchEnd::StepLimit);
        ExpectHonest(logged, r);
        // Every point asked for, and the two ends, lie no nearer the root by |f| than the one
        // returned, among those that still bound it.
        double lo = 0, hi = 1;
        for (double x : logged.asked)
            (f(x) < 0 ? lo : hi) = x;
        EXPECT_TRUE(r.x == lo || r.x == hi);
        EXPECT_EQ(std::fabs(r.fx), std::min(std::fabs(f(lo)), std::fabs(f(hi))));
    }
}

TEST(RootFromStart, StepsToABracketTurningOnceThenClosesIt) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double x0, step, low, high;
        SearchEnd end;
        double x; // NaN: not checked
        int evaluations;
    };
    const Case cases[] = {
        {"monotonic, ahead of the start", [](double x) { return x - 3.3; }, 0, 1, -10, 10,
         SearchEnd::Converged, 3.3, -1},
        {"monotonic, behind the start: turns", [](double x) { return x + 2.5; }, 0, 1, -10, 10,
         SearchEnd::Converged, -2.5, -1},
        {"not monotonic, a root ahead", [](double x) { return std::cos(x) - 0.5; }, 0, 0.5, 0, 3,
         SearchEnd::Converged, M_PI / 3, -1},
        {"the root at the start", [](double x) { return x - 2; }, 2, 1, -10, 10,
         SearchEnd::Converged, 2, 1},
        {"the root at the bound", [](double x) { return x - 10; }, 7, 1, -10, 10,
         SearchEnd::Converged, 10, 4},
        {"no root: |f| grows both ways", [](double x) { return x * x + 1; }, 0, 1, -10, 10,
         SearchEnd::NoRoot, 0, 3},
        {"no root within the range", [](double x) { return x - 20; }, 0, 4, -10, 10,
         SearchEnd::NoRoot, 10, 4},
        {"not a number at the start", [](double x) { return x < 1 ? kNaN : x - 3; }, 0, 1, -10, 10,
         SearchEnd::NotANumber, 0, 1},
        {"a NaN region on the way: ends at the last value",
         [](double x) { return x > 2.5 && x < 4 ? kNaN : x - 5; }, 0, 1, -10, 10,
         SearchEnd::NotANumber, 2, 4},
        {"a NaN inside the bracket it closes",
         [](double x) { return x > 0.5 && x < 1.5 ? kNaN : x - 1.2; }, 0, 2, -10, 10,
         SearchEnd::NotANumber, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const SearchResult r = RootFromStart(
            f, c.x0, c.step, SearchLimits{.tolerance = 1e-10, .low = c.low, .high = c.high});
        EXPECT_EQ(r.end, c.end);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(r.x, c.x, 1e-8);
        }
        if (c.evaluations >= 0) {
            EXPECT_EQ(r.evaluations, c.evaluations);
        }
        if (r.end == SearchEnd::Converged) {
            EXPECT_LE(std::fabs(r.fx), 1e-10);
        }
        ExpectHonest(f, r);
    }
}

// The points a growing-step bracket tries: 0.5, then each step 1.5 times the last, from the start
// toward the sign change, and where it stops.
TEST(BracketByGrowingSteps, StepsGrowUntilTheSignChangesOrTheRangeEnds) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double start, direction;
        int steps;
        SearchEnd end;
        std::vector<double> asked; // past the start
        double a, b;               // the bracket it ends with
    };
    const Case cases[] = {
        // From 1: 1.5, 2.25, 3.375, 5.0625 (steps 0.5, 0.75, 1.125, 1.6875).
        {"a rising f, the root ahead",
         [](double x) { return x - 4; },
         1,
         1,
         40,
         SearchEnd::Converged,
         {1.5, 2.25, 3.375, 5.0625},
         3.375,
         5.0625},
        {"a falling f, the root below",
         [](double x) { return 2 - x; },
         6,
         -1,
         40,
         SearchEnd::Converged,
         {5.5, 4.75, 3.625, 1.9375},
         3.625,
         1.9375},
        {"within the tolerance at a step",
         [](double x) { return x - 2.25; },
         1,
         1,
         40,
         SearchEnd::Converged,
         {1.5, 2.25},
         1.5,
         2.25},
        {"within the tolerance at the start",
         [](double x) { return x - 1; },
         1,
         1,
         40,
         SearchEnd::Converged,
         {},
         1,
         1},
        // 7.59375 + 3.796875 passes the range's end, 10, which is tried once: no sign change.
        {"the range ends first",
         [](double x) { return x - 20; },
         1,
         1,
         40,
         SearchEnd::NoRoot,
         {1.5, 2.25, 3.375, 5.0625, 7.59375, 10},
         10,
         10},
        {"the steps run out first",
         [](double x) { return x - 3.9; },
         1,
         1,
         2,
         SearchEnd::StepLimit,
         {1.5, 2.25},
         2.25,
         2.25},
        // -1 below 2, not a number on [2, 3), +1 from 3: the step to 2.25 meets the stretch, where
        // f has no sign; the sign change beyond it is no root's.
        {"a stretch without a number on the way",
         [](double x) { return x < 2   ? -1.0
                               : x < 3 ? kNaN
                                       : 1.0; },
         1,
         1,
         40,
         SearchEnd::NotANumber,
         {1.5, 2.25},
         1.5,
         2.25},
        {"a stretch without a number on the way down",
         [](double x) { return x < 2   ? 1.0
                               : x < 5 ? kNaN
                                       : -1.0; },
         6,
         -1,
         40,
         SearchEnd::NotANumber,
         {5.5, 4.75},
         5.5,
         4.75},
        {"a start that is not a number",
         [](double x) { return x < 2 ? kNaN : x - 3; },
         1,
         1,
         40,
         SearchEnd::NotANumber,
         {},
         1,
         1},
    };
    const double tolerance = 1e-12;
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const GrowingSteps steps{c.direction, 0.5, 1.5};
        const SearchLimits limits{
            .tolerance = tolerance, .evaluations = c.steps, .low = 0, .high = 10};
        const Bracket r = BracketByGrowingSteps(f, c.start, c.f(c.start), steps, limits);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(f.asked, c.asked);
        EXPECT_EQ(r.evaluations, static_cast<int>(c.asked.size()));
        EXPECT_EQ(r.a, c.a);
        EXPECT_TRUE(same(r.fa, c.f(r.a))) << r.fa;
        if (r.end == SearchEnd::Converged) {
            EXPECT_EQ(r.b, c.b);
            EXPECT_EQ(r.fb, c.f(r.b));
            EXPECT_TRUE((r.fa > 0) != (r.fb > 0) || std::fabs(r.fb) <= tolerance);
        }
        if (r.end == SearchEnd::NotANumber) {
            // It ends at the point where f is none, with the last that is one (or the start).
            EXPECT_EQ(r.b, c.b);
            EXPECT_TRUE(std::isnan(r.fb));
            EXPECT_EQ(std::isnan(r.fa), f.asked.empty());
        }
    }
}

// A retreat that takes the values that are not a number steps back from them as from any other
// point it may not go to: -1 below 2, none on [2, 2.4), +1 from 2.4, from 1 upward.
TEST(BracketByGrowingSteps, ARetreatFromValuesThatAreNotANumberStepsBackFromThem) {
    auto g = [](double x) { return x < 2 ? -1.0 : x < 2.4 ? kNaN : 1.0; };
    Logged f{g, {}};
    const GrowingSteps steps{1, 0.5, 1.5};
    const SearchLimits limits{.tolerance = 1e-12, .evaluations = 40, .low = 0, .high = 10};
    const Bracket r = BracketByGrowingSteps(f, 1.0, g(1.0), steps, limits,
                                            [](double fb) { return std::isnan(fb); });
    // 1.5, then 2.25 (step 0.75): none, halved to 0.375 (1.875), then 0.5625 from there: 2.4375.
    const std::vector<double> asked = {1.5, 2.25, 1.875, 2.4375};
    EXPECT_EQ(f.asked, asked);
    ASSERT_EQ(r.end, SearchEnd::Converged);
    EXPECT_EQ(r.a, 1.875);
    EXPECT_EQ(r.b, 2.4375);
    EXPECT_EQ(r.fb, 1.0);
}

// A point the search may not step to is tried again from the same start with half the step, and
// the steps grow again from there: a falling f whose values below 1.6 are infinite.
TEST(BracketByGrowingSteps, APointToRetreatFromHalvesTheStep) {
    auto g = [](double x) { return x < 1.6 ? std::numeric_limits<double>::infinity() : 1.7 - x; };
    Logged f{g, {}};
    const GrowingSteps steps{-1, 0.5, 1.5};
    const SearchLimits limits{.tolerance = 1e-12, .evaluations = 40, .low = 1, .high = 14};
    const Bracket r = BracketByGrowingSteps(f, 3.0, g(3.0), steps, limits,
                                            [](double fb) { return std::isinf(fb); });
    ASSERT_EQ(r.end, SearchEnd::Converged);
    // 2.5, 1.75 (steps 0.5, 0.75), then 1.125 down from 1.75 gives the range's end 1: infinite,
    // the step halved to 0.5625 and 0.28125 (1.1875, 1.46875: infinite), then 0.140625 gives
    // 1.609375, past the root 1.7.
    const std::vector<double> asked = {2.5, 1.75, 1.0, 1.1875, 1.46875, 1.609375};
    EXPECT_EQ(f.asked, asked);
    EXPECT_EQ(r.a, 1.75);
    EXPECT_EQ(r.b, 1.609375);
    EXPECT_GT(r.fb, 0.0);
}

// Every sign change on the grid is found and closed; the root nearest the point asked for is the
// one given, with f's value there; a cell with a value that is not finite is passed over.
TEST(NearestRootOnGrid, GivesTheRootNearestThePointAskedFor) {
    auto cubic = [](double x) { return (x - 1.03) * (x - 4.71) * (x - 8.35); };
    auto stretch = [](double x) { return x < 0.6 ? -1.0 : x < 0.7 ? kNaN : 1.0; };
    // The stretch, then +1 up to 2 and beyond it a parabola with the roots 4.71 and 8.35.
    auto parabolaBeyondStretch = [](double x) {
        return x < 0.6 ? -1.0 : x < 0.7 ? kNaN : x < 2 ? 1.0 : (x - 4.71) * (x - 8.35);
    };
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double near;
        SearchEnd end;
        double x;
    };
    const Case cases[] = {
        {"three roots, near the first", cubic, 0.0, SearchEnd::Converged, 1.03},
        {"three roots, near the second", cubic, 5.5, SearchEnd::Converged, 4.71},
        {"three roots, near the third", cubic, 14.0, SearchEnd::Converged, 8.35},
        {"a root on a grid point", [](double x) { return x - 2.5; }, 9.0, SearchEnd::Converged,
         2.5},
        {"no sign change", [](double x) { return x * x + 1; }, 3.0, SearchEnd::NoRoot, 3.0},
        {"the only sign change across an infinite value",
         [](double x) {
             return x < 6 ? -1.0 : x < 6.5 ? std::numeric_limits<double>::infinity() : 1.0;
         },
         3.0, SearchEnd::NoRoot, 3.0},
        // Between the grid points 0.5 and 1 f goes from -1 to +1 across a stretch without a
        // number, [0.6, 0.7): the halving meets it and gives the cell up.
        {"the only sign change across a stretch without a number", stretch, 3.0,
         SearchEnd::NotANumber, 3.0},
        {"a root beyond a cell given up, nearer than it", parabolaBeyondStretch, 5.5,
         SearchEnd::Converged, 4.71},
        {"a cell given up nearer than the root", parabolaBeyondStretch, 0.0, SearchEnd::NotANumber,
         0.0},
        {"a cell given up, the point asked for inside it", parabolaBeyondStretch, 0.8,
         SearchEnd::NotANumber, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const SearchResult r = NearestRootOnGrid(
            f, 0.5, c.near, SearchLimits{.low = 0.0, .high = 10.0, .halvings = 60});
        EXPECT_EQ(r.end, c.end);
        EXPECT_NEAR(r.x, c.x, 1e-12);
        EXPECT_EQ(r.evaluations, static_cast<int>(f.asked.size()));
        if (r.end == SearchEnd::Converged) {
            EXPECT_EQ(r.fx, c.f(r.x));
            EXPECT_FALSE(std::isnan(r.fx));
        } else {
            EXPECT_TRUE(std::isnan(r.fx));
        }
        // No halving went on from a value that is not a number.
        for (std::size_t i = 1; i < f.asked.size(); ++i)
            if (std::isnan(c.f(f.asked[i - 1])) && std::fabs(f.asked[i] - f.asked[i - 1]) < 0.25)
                ADD_FAILURE() << "a halving after the value at " << f.asked[i - 1];
    }
}

// A caller takes a value from a search that met its tolerance or settled within its bound, and
// from no other end.
TEST(SearchGaveValue, OnlyAMetOrSettledSearch) {
    EXPECT_TRUE(SearchGaveValue(SearchEnd::Converged));
    EXPECT_TRUE(SearchGaveValue(SearchEnd::Settled));
    for (SearchEnd end : {SearchEnd::NoRoot, SearchEnd::StepLimit, SearchEnd::NotANumber,
                          SearchEnd::NotSearched, SearchEnd::Refused})
        EXPECT_FALSE(SearchGaveValue(end)) << static_cast<int>(end);
}

} // namespace
