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
void ExpectHonest(const Logged& f, const RootResult& r) {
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
        RootLimits limits;
        RootEnd end;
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
         RootEnd::Converged,
         0.3,
         1e-12,
         1},
        {"monotonic, curved",
         [](double x) { return x * x * x - 2; },
         0,
         2,
         {1e-10, 1e-12, 60},
         RootEnd::Converged,
         cubeRootOf2,
         1e-9,
         -1},
        {"not monotonic: a sine over its root",
         [](double x) { return std::sin(x); },
         2,
         4,
         {1e-12, 1e-12, 60},
         RootEnd::Converged,
         M_PI,
         1e-11,
         -1},
        {"not monotonic: a bump inside the bracket",
         [](double x) { return (x - 0.8) * (1 + 20 * std::exp(-100 * (x - 0.3) * (x - 0.3))); },
         0,
         1,
         {1e-10, 1e-12, 60},
         RootEnd::Converged,
         0.8,
         1e-9,
         -1},
        {"the root at the lower end",
         [](double x) { return x; },
         0,
         1,
         {1e-9, 1e-9, 60},
         RootEnd::Converged,
         0,
         0,
         0},
        {"the root at the upper end, within the tolerance",
         [](double x) { return x - 1 + 1e-10; },
         0,
         1,
         {1e-9, 1e-9, 60},
         RootEnd::Converged,
         1,
         0,
         0},
        {"no bracket: one sign at both ends",
         [](double x) { return x * x + 1; },
         -1,
         2,
         {1e-9, 1e-9, 60},
         RootEnd::NoRoot,
         -1,
         0,
         0},
        {"a NaN at an end",
         [](double x) { return x < 0.5 ? kNaN : x - 0.7; },
         0,
         1,
         {1e-9, 1e-9, 60},
         RootEnd::NotANumber,
         1,
         0,
         0},
        {"a NaN region where the first step lands",
         [](double x) { return x > 0.05 && x < 0.95 ? kNaN : x - 0.1; },
         0,
         1,
         {1e-9, 1e-9, 60},
         RootEnd::NotANumber,
         0,
         0,
         1},
        {"a NaN region met after a few steps",
         [](double x) { return x > 0.58 && x < 0.62 ? kNaN : std::exp(4 * x) - 10; },
         0,
         1,
         {1e-12, 1e-12, 60},
         RootEnd::NotANumber,
         0.4588,
         1e-4,
         4},
        {"the step limit",
         [](double x) { return std::atan(50 * (x - 0.9)); },
         0,
         1,
         {1e-14, 1e-15, 3},
         RootEnd::StepLimit,
         kNaN,
         0,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const double flo = c.f(c.lo), fhi = c.f(c.hi);
        const RootResult r = RegulaFalsi(f, c.lo, flo, c.hi, fhi, c.limits);
        EXPECT_EQ(r.end, c.end);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(r.x, c.x, c.within);
        }
        if (c.evaluations >= 0) {
            EXPECT_EQ(r.evaluations, c.evaluations);
        }
        if (r.end == RootEnd::Converged) {
            EXPECT_LE(std::fabs(r.fx), c.limits.tolerance);
        }
        ExpectHonest(f, r);
        if (r.end == RootEnd::NotANumber && !f.asked.empty()) {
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
        const RootResult r =
            RegulaFalsi(logged, 0, f(0), 1, f(1), RootLimits{1e-15, 1e-16, refinements});
        ASSERT_EQ(r.end, RootEnd::StepLimit);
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
        RootEnd end;
        double x; // NaN: not checked
        int evaluations;
    };
    const Case cases[] = {
        {"monotonic, ahead of the start", [](double x) { return x - 3.3; }, 0, 1, -10, 10,
         RootEnd::Converged, 3.3, -1},
        {"monotonic, behind the start: turns", [](double x) { return x + 2.5; }, 0, 1, -10, 10,
         RootEnd::Converged, -2.5, -1},
        {"not monotonic, a root ahead", [](double x) { return std::cos(x) - 0.5; }, 0, 0.5, 0, 3,
         RootEnd::Converged, M_PI / 3, -1},
        {"the root at the start", [](double x) { return x - 2; }, 2, 1, -10, 10, RootEnd::Converged,
         2, 1},
        {"the root at the bound", [](double x) { return x - 10; }, 7, 1, -10, 10,
         RootEnd::Converged, 10, 4},
        {"no root: |f| grows both ways", [](double x) { return x * x + 1; }, 0, 1, -10, 10,
         RootEnd::NoRoot, 0, 3},
        {"no root within the range", [](double x) { return x - 20; }, 0, 4, -10, 10,
         RootEnd::NoRoot, 10, 4},
        {"not a number at the start", [](double x) { return x < 1 ? kNaN : x - 3; }, 0, 1, -10, 10,
         RootEnd::NotANumber, 0, 1},
        {"a NaN region on the way: ends at the last value",
         [](double x) { return x > 2.5 && x < 4 ? kNaN : x - 5; }, 0, 1, -10, 10,
         RootEnd::NotANumber, 2, 4},
        {"a NaN inside the bracket it closes",
         [](double x) { return x > 0.5 && x < 1.5 ? kNaN : x - 1.2; }, 0, 2, -10, 10,
         RootEnd::NotANumber, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged f{c.f, {}};
        const RootResult r = RootFromStart(f, c.x0, c.step, c.low, c.high, RootLimits{1e-10});
        EXPECT_EQ(r.end, c.end);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(r.x, c.x, 1e-8);
        }
        if (c.evaluations >= 0) {
            EXPECT_EQ(r.evaluations, c.evaluations);
        }
        if (r.end == RootEnd::Converged) {
            EXPECT_LE(std::fabs(r.fx), 1e-10);
        }
        ExpectHonest(f, r);
    }
}

} // namespace
