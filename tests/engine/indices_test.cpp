// Tests of the scaling and corrosion indices: saturation pH with Langelier and Ryznar, Puckorius,
// Larson-Skold, buffer capacity, C.C.P.P., D.I.C. and the carbonate balance pH step.
#include "engine/full_pass.h"

#include "full_pass_fixture.h"
#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using fixture::MakeWater;
using fixture::Water;

std::unique_ptr<EngineWorkspace> IndicesOf(const Water& w) {
    fixture::SetPreparationConstants(w);
    auto ws = MakeWater(w);
    BeginFullPass(*ws);
    ComputeIndices(*ws);
    return ws;
}

// --- Saturation pH ---------------------------------------------------------------------------

TEST(CalcSaturationPh, SentinelsWhereItCannotBeComputed) {
    struct Case {
        const char* name;
        double ca, alk, mOH, mH;
    };
    const Case cases[] = {
        {"no calcium", 0.0, 2e-3, 1e-6, 1e-8},
        {"alkalinity exactly 1e-9", 1e-3, 1e-9, 0.0, 0.0},
        {"no alkalinity", 1e-3, 0.0, 1e-6, 1e-8},
        {"acid: Alk + OH - H not positive", 1e-3, 1e-5, 1e-10, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult s =
            CalcSaturationPh(c.ca, c.alk, c.mOH, c.mH, 0.9, 0.9, 4e-11, 1e-14, -8.0);
        EXPECT_EQ(s.end, SearchEnd::NotSearched);
        EXPECT_EQ(s.evaluations, 0);
        const SaturationIndices r = SaturationIndicesOf(s, 7.5);
        EXPECT_FALSE(r.defined);
        EXPECT_EQ(r.saturationPh, 0.0);
        EXPECT_EQ(r.langelier, IndexMark::Langelier);
        EXPECT_EQ(r.ryznar, IndexMark::Ryznar);
        EXPECT_EQ(r.langelier + r.ryznar, r.saturationPh); // the failure pair sums to pHs 0
    }
}

// The indices take the saturation pH of a search that met its tolerance or settled within 0.001
// of it, and the marks of one not computed from every other end, whatever estimate it carries.
TEST(SaturationIndicesOf, TakeTheSaturationPhOfAMetOrSettledSearchOnly) {
    struct Case {
        SearchEnd end;
        bool defined;
    };
    const Case cases[] = {
        {SearchEnd::Converged, true},   {SearchEnd::Settled, true},
        {SearchEnd::StepLimit, false},  {SearchEnd::NoRoot, false},
        {SearchEnd::NotANumber, false}, {SearchEnd::NotSearched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        const SaturationIndices r = SaturationIndicesOf({7.25, std::nan(""), c.end, 24}, 8.0);
        EXPECT_EQ(r.defined, c.defined);
        EXPECT_EQ(r.saturationPh, c.defined ? 7.25 : 0.0);
        EXPECT_EQ(r.langelier, c.defined ? 8.0 - 7.25 : IndexMark::Langelier);
        EXPECT_EQ(r.ryznar, c.defined ? 2 * 7.25 - 8.0 : IndexMark::Ryznar);
    }
}

// The inputs of a saturation pH search, as the full pass hands them over.
struct SaturationInputs {
    double calcium, alkalinity, mOH, mH, gammaH, gammaOH, ph, k2, kw, logKs;
};

SearchResult Search(const SaturationInputs& in) {
    return CalcSaturationPh(in.calcium, in.alkalinity, in.mOH, in.mH, in.gammaH, in.gammaOH, in.k2,
                            in.kw, in.logKs);
}

// The equation the search iterates, worked here from its terms: from the estimate x the next is
// pHs + G / 2, with H = 10^-x / gamma(H), D = Alk + OH - H(water) - Kw 10^x / gamma(OH) + H,
// pHs = A - log D + log(2 K2'/H + 1), G = log(2 K2'/H + 1) - log(K2'/H + 1) and A = -log K2' +
// log Ks' - log Ca - log gamma(H). Not a number where D is not positive.
double NextEstimate(const SaturationInputs& in, double x) {
    const double h = std::pow(10.0, -x) / in.gammaH;
    const double d = in.alkalinity + in.mOH - in.mH - in.kw * std::pow(10.0, x) / in.gammaOH + h;
    if (!(d > 0.0))
        return std::nan("");
    const double a = -std::log10(in.k2) + in.logKs - std::log10(in.calcium) - std::log10(in.gammaH);
    const double r = in.k2 / h;
    return a - std::log10(d) + 1.5 * std::log10(2.0 * r + 1.0) - 0.5 * std::log10(r + 1.0);
}

// The equation's mismatch at x: x - (pHs + G / 2), 0 at a root.
double Excess(const SaturationInputs& in, double x) {
    return x - NextEstimate(in, x);
}

// The first estimate.
double FirstEstimate(const SaturationInputs& in) {
    return -std::log10(in.k2) + in.logKs - std::log10(in.calcium) - std::log10(in.alkalinity) -
           std::log10(in.gammaH);
}

// The first estimate and 24 steps from it.
double TwentyFourthEstimate(const SaturationInputs& in) {
    double x = FirstEstimate(in);
    for (int i = 0; i < 24; ++i)
        x = NextEstimate(in, x);
    return x;
}

// How the iteration alone ends from its first estimate: it passes the pH where no carbonate
// alkalinity is left (the next estimate is not a number), or it is still moving after 24 steps.
enum class Iterated { Settles, PassesTheEdge, RunsOut };
Iterated IterationAlone(const SaturationInputs& in) {
    double x = FirstEstimate(in);
    for (int i = 0; i < 24; ++i) {
        const double next = NextEstimate(in, x);
        if (std::isnan(next))
            return Iterated::PassesTheEdge;
        if (std::fabs(next - x) < 1e-6)
            return Iterated::Settles;
        x = next;
    }
    return Iterated::RunsOut;
}

// The saturation pH the chemistry gives, worked here from its terms: pHs(x) = A - log D +
// log(2 K2'/H + 1), the pH at which the water holding its carbonate alkalinity D at x is saturated
// with calcite. Not a number where D is not positive.
double SaturationPhAt(const SaturationInputs& in, double x) {
    const double h = std::pow(10.0, -x) / in.gammaH;
    const double d = in.alkalinity + in.mOH - in.mH - in.kw * std::pow(10.0, x) / in.gammaOH + h;
    if (!(d > 0.0))
        return std::nan("");
    const double a = -std::log10(in.k2) + in.logKs - std::log10(in.calcium) - std::log10(in.gammaH);
    return a - std::log10(d) + std::log10(2.0 * in.k2 / h + 1.0);
}

// The equation x = pHs(x) mismatch: x - pHs(x).
double Mismatch(const SaturationInputs& in, double x) {
    return x - SaturationPhAt(in, x);
}

// Every root of f from pH 2 to 14: each sign change on a grid of 0.001, closed by bisection.
template <class F> std::vector<double> RootsOf(F f) {
    std::vector<double> roots;
    double a = 2.0;
    double fa = f(a);
    for (int i = 1; i <= 12000; ++i) {
        const double b = 2.0 + 0.001 * i;
        const double fb = f(b);
        if (std::isfinite(fa) && std::isfinite(fb) && (fa > 0.0) != (fb > 0.0)) {
            double lo = a, hi = b;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                ((f(mid) > 0.0) == (fa > 0.0) ? lo : hi) = mid;
            }
            roots.push_back(0.5 * (lo + hi));
        }
        a = b;
        fa = fb;
    }
    return roots;
}

// The converged solutions of the iteration, x = NextEstimate(x).
std::vector<double> ConvergedSaturationPhs(const SaturationInputs& in) {
    return RootsOf([&](double x) { return Excess(in, x); });
}

// The roots of the saturation equation, x = pHs(x).
std::vector<double> SaturationRoots(const SaturationInputs& in) {
    return RootsOf([&](double x) { return Mismatch(in, x); });
}

// How far the estimate lies from the nearest converged solution (infinity without one).
double DistanceToConverged(const SaturationInputs& in, double estimate) {
    double nearest = std::numeric_limits<double>::infinity();
    for (double root : ConvergedSaturationPhs(in))
        nearest = std::min(nearest, std::fabs(root - estimate));
    return nearest;
}

// A sign change of f across x +- width.
template <class F> bool SignChangeWithin(F f, double x, double width) {
    const double below = f(x - width);
    const double above = f(x + width);
    return (below <= 0.0 && above >= 0.0) || (below >= 0.0 && above <= 0.0);
}

// A converged solution of the iteration within `width` of x.
bool RootWithin(const SaturationInputs& in, double x, double width) {
    return SignChangeWithin([&](double v) { return Excess(in, v); }, x, width);
}

// A root of the saturation equation within `width` of x: calcite saturated there.
bool SaturatedWithin(const SaturationInputs& in, double x, double width) {
    return SignChangeWithin([&](double v) { return Mismatch(in, v); }, x, width);
}

// A search that runs out of its 24 iterations gives its last estimate where that lies within
// 0.001 of the converged saturation pH (the indices show two decimals). Where it does not, the
// estimates were creeping toward a root farther off or toward none, and the search closes on the
// lower root of the saturation equation itself. The inputs are those the full pass hands over.
TEST(CalcSaturationPh, AtItsIterationLimitGivesTheSettledEstimateOrClosesOnTheRoot) {
    enum class Gives { LastEstimate, Root };
    struct Case {
        const char* name;
        SaturationInputs in;
        Gives gives;
        const char* langelier; // as shown, with two decimals
    };
    const Case cases[] = {
        // A recalculated water: Ca 10, M alkalinity 20 at pH 8.9 and 80 C (sulfate balancing).
        {"Ca 10, M alk 20, pH 8.9, 80 C",
         {2.4950635442025294e-4, 1.2530424341954715e-4, 2.749446754841248e-4, 1.3019129874794878e-9,
          0.96698207153602322, 0.96536095977402825, 8.8999996185302734, 1.1263465256506412e-10,
          3.3414918864511638e-13, -8.6136554374655585},
         Gives::LastEstimate,
         "0.35"},
        // A hot water (pH 9.5, 60 C, Ca 25, Mg 6, Na 120, K 5, Cl 45, SO4 40, M alk 200, SiO2 15)
        // dosed with sulfuric acid to the pH of a Langelier target search's trial. Below pH 7.7265
        // its saturation pH vanishes (the hydroxide at 60 C takes up the alkalinity); just above,
        // the estimates creep toward it slowly.
        {"hot water at pH 7.739",
         {6.2405503933546836e-4, 2.2043423008010559e-4, 6.52868897248015e-6, 2.0055938547274827e-8,
          0.90940464085518036, 0.89555956191999897, 7.7389998435974121, 1.1763436253064635e-10,
          1.0665896132476825e-13, -8.2521940594894918},
         Gives::LastEstimate,
         "-1.09"},
        // The estimates end 0.008 short of a root of the iterated equation (8.906); the saturation
        // equation's roots are 8.8277 and 9.0197, the lower next to the estimate settled on at
        // pH 7.739 above.
        {"hot water at pH 7.727: 0.008 short",
         {6.2405502195286367e-4, 2.1632553323169503e-4, 6.3508240775444891e-6,
          2.0617982532685925e-8, 0.90939816379349903, 0.89555095606011803, 7.7269997596740723,
          1.1763824261300703e-10, 1.0665896132476825e-13, -8.2521640772230302},
         Gives::Root,
         "-1.10"},
        // The iterated equation has no root here; the saturation equation has 8.8348 and 9.0126.
        {"hot water at pH 7.725: the iterated equation has none",
         {6.2405501905864571e-4, 2.1564821573864283e-4, 6.3216568334122979e-6,
          2.0713168183225574e-8, 0.90939709775971145, 0.89554953963797823, 7.7249999046325684,
          1.1763888123960456e-10, 1.0665896132476825e-13, -8.2521591424985576},
         Gives::Root,
         "-1.11"},
        // A water of Ca 8.7e-4 and Alk 2.7e-4 mol/kg whose estimates creep from 8.97 toward the
        // iterated equation's lower root, 9.267, and end 0.002 short of it; the saturation
        // equation's roots are 9.2177 and 9.3842.
        {"Ca 8.7e-4, Alk 2.7e-4: 0.002 short",
         {8.703630570290286e-4, 2.673990488841071e-4, 1e-7, 1e-8, 0.9, 0.9, 8.0,
          3.3045846296262e-11, 5.5844306956979306e-14, -8.192281806393234},
         Gives::Root,
         "-1.22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult s = Search(c.in);
        const double last = TwentyFourthEstimate(c.in);
        const double off = DistanceToConverged(c.in, last);
        ASSERT_EQ(IterationAlone(c.in), Iterated::RunsOut);
        const SaturationIndices r = SaturationIndicesOf(s, c.in.ph);
        if (c.gives == Gives::LastEstimate) {
            EXPECT_EQ(s.end, SearchEnd::Settled);
            EXPECT_EQ(s.evaluations, 24);
            EXPECT_NEAR(s.x, last, 1e-12); // the last estimate, as it is
            EXPECT_LE(off, 1e-3);
        } else {
            // Closed on the lower root of the saturation equation, where calcite saturates.
            EXPECT_EQ(s.end, SearchEnd::Converged);
            EXPECT_GT(s.evaluations, 24);
            EXPECT_GT(off, 1e-3);
            const std::vector<double> roots = SaturationRoots(c.in);
            ASSERT_EQ(roots.size(), 2u);
            EXPECT_NEAR(s.x, roots.front(), 1e-9);
            EXPECT_TRUE(SaturatedWithin(c.in, s.x, 1e-9)) << s.x;
        }
        ASSERT_TRUE(r.defined);
        EXPECT_EQ(r.saturationPh, s.x);
        EXPECT_EQ(r.langelier, c.in.ph - r.saturationPh);
        EXPECT_EQ(r.ryznar, 2.0 * r.saturationPh - c.in.ph);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", r.langelier);
        EXPECT_STREQ(shown, c.langelier);
    }
}

// A water in mg/L (alkalinity as CaCO3) through a preparation and a full pass, with the
// ResultVector the full pass stores, and the inputs it hands the saturation pH search (from the
// same stages run again on a workspace).
SaturationInputs FullPassOf(double ph, double tempC, double calcium, double alkalinity,
                            ResultVector* results = nullptr) {
    prep::Water w;
    w.ph = ph;
    w.temperatureC = tempC;
    w.calcium = calcium;
    w.mAlkalinity = alkalinity;
    prep::ResetEngineGlobals();
    prep::LoadWater(w);
    EXPECT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    if (results)
        *results = EngineResults;
    const auto ws = prep::RunThrough(11);
    BeginFullPass(*ws);
    const SpeciesRecord* s = ws->species;
    return {ws->CalciumTotal,
            ws->fullPass.carbonateAlkalinity,
            s[Species::OH].molality,
            s[Species::H].molality,
            s[Species::H].gamma,
            s[Species::OH].gamma,
            ws->WorkingPh,
            ws->K2Cond,
            ws->ReactionK[Reaction::Water],
            ws->ReactionLogK[Reaction::Calcite] - std::log10(s[Species::Ca].gamma) -
                std::log10(s[Species::CO3].gamma)};
}

// Where an estimate passes the pH above which no carbonate alkalinity is left (the hydroxide
// takes it all up), from a first estimate above the roots or a step too far, the search closes on
// the lower root of the saturation equation x = pHs(x) wherever it has one, and gives none where
// it has none. The inputs are those the full pass hands over for waters recalculated as the input
// form leaves them; the roots are worked here from the equation on a grid of 0.001 pH.
TEST(CalcSaturationPh, WhereAnEstimatePassesThePhWithoutAlkalinityItClosesOnTheLowerRoot) {
    struct Case {
        const char* name;
        SaturationInputs in;
        const char* langelier; // as shown, with two decimals; nullptr: no root
    };
    const Case cases[] = {
        // Roots 8.3450 and 8.8937; the first estimate, 9.63, already lies past the pH without
        // alkalinity, 9.02.
        {"pH 9, 65 C, Ca 60, M alk 8",
         {0.0014972997059045396, 6.3583038324577443e-06, 0.00015610690797115905,
          1.0767086050142413e-09, 0.92875639271664712, 0.92053370600921869, 9.0,
          1.1340505827084175e-10, 1.4370862653880589e-13, -8.3700342451218539},
         "0.66"},
        // Roots 9.6294 and 10.0257; from the first estimate, 10.25, above both, the estimates
        // climb away from them.
        {"pH 10.2, 5 C, Ca 150, M alk 2",
         {0.0037444160363694083, 5.661332987021921e-06, 3.508221176236425e-05,
          6.9409525008594833e-11, 0.90903607467134084, 0.89389100690947665,
          static_cast<double>(10.2f), 4.2996309642574846e-11, 1.9788925289955864e-15,
          -7.8342928372859904},
         "0.57"},
        // The soft water of pH 5 at 12 C (Ca 12, Mg 3, Na 8, K 1, Cl 12, SO4 15, M alk 8, SiO2 8):
        // roots 9.9637 and 10.2828, where the iterated x - (pHs + G / 2) rises only to -0.036.
        {"soft water, pH 5, 12 C",
         {0.00029942785078022064, 0.00017020135972194738, 3.7571071447174806e-10,
          1.0459905827834966e-05, 0.95603155177448107, 0.9527955870588849, 5.0,
          4.1901853111361738e-11, 3.5801456150781844e-15, -8.0995478659783142},
         "-4.96"},
        // pH 7.5 at 77 F, Ca 43.5, M alk 3.58: the mismatch x - pHs stays below -0.12.
        {"pH 7.5, 77 F, Ca 43.5, M alk 3.58: no root",
         {0.0010854907017507035, 7.119157074442327e-05, 3.3854944471552104e-07,
          3.3637563972678787e-08, 0.94010305346036804, 0.93403335147816646, 7.5,
          6.1035849150865328e-11, 1e-14, -8.1409777499533398},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(IterationAlone(c.in), Iterated::PassesTheEdge);
        const std::vector<double> roots = SaturationRoots(c.in);
        const SearchResult s = Search(c.in);
        const SaturationIndices r = SaturationIndicesOf(s, c.in.ph);
        if (c.langelier == nullptr) {
            EXPECT_TRUE(roots.empty());
            EXPECT_EQ(s.end, SearchEnd::NoRoot);
            EXPECT_FALSE(r.defined);
            EXPECT_EQ(r.langelier, IndexMark::Langelier);
            EXPECT_EQ(r.ryznar, IndexMark::Ryznar);
            continue;
        }
        ASSERT_EQ(roots.size(), 2u);
        ASSERT_EQ(s.end, SearchEnd::Converged);
        EXPECT_NEAR(s.x, roots[0], 1e-9);
        EXPECT_TRUE(SaturatedWithin(c.in, s.x, 1e-9)) << s.x;
        ASSERT_TRUE(r.defined);
        EXPECT_EQ(r.saturationPh, s.x);
        EXPECT_EQ(r.langelier, c.in.ph - s.x);
        EXPECT_EQ(r.ryznar, 2.0 * s.x - c.in.ph);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", r.langelier);
        EXPECT_STREQ(shown, c.langelier);
    }
}

// Through the engine: where the iteration runs out within 0.001 of a root of its equation, its
// last estimate is the saturation pH; where it runs out short of one, the lower root of the
// saturation equation is; Langelier, Ryznar and Puckorius are stored from it as values the pages
// show. Where the saturation equation has no root, the marks. The roots are worked here from the
// equations.
TEST(Indices, WhereTheIterationRunsOutTheSaturationPhIsSettledOrTheEquationsLowerRoot) {
    struct Case {
        const char* name;
        double ph, tempC, calcium, alkalinity;
        SearchEnd end;
    };
    const Case cases[] = {
        {"pH 6, 5 C, Ca 25, M alk 5: settled", 6.0, 5.0, 25.0, 5.0, SearchEnd::Settled},
        {"pH 10, 5 C, Ca 2, M alk 30: 0.02 short", 10.0, 5.0, 2.0, 30.0, SearchEnd::Converged},
        {"pH 9, 65 C, Ca 2, M alk 30: 0.004 short", 9.0, 65.0, 2.0, 30.0, SearchEnd::Converged},
        {"pH 8, 65 C, Ca 80, M alk 5: 0.002 short", 8.0, 65.0, 80.0, 5.0, SearchEnd::Converged},
        {"pH 6, 25 C, Ca 1, M alk 50: 0.003 short", 6.0, 25.0, 1.0, 50.0, SearchEnd::Converged},
        // The iterated equation has no root here; the saturation equation has.
        {"pH 6, 15 C, Ca 25, M alk 5: none of its own", 6.0, 15.0, 25.0, 5.0, SearchEnd::Converged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultVector stored;
        const SaturationInputs in = FullPassOf(c.ph, c.tempC, c.calcium, c.alkalinity, &stored);
        EXPECT_EQ(IterationAlone(in), Iterated::RunsOut);
        const SearchResult r = Search(in);
        ASSERT_EQ(r.end, c.end);
        if (c.end == SearchEnd::NoRoot) {
            EXPECT_TRUE(SaturationRoots(in).empty());
            EXPECT_EQ(stored[ResultSlot::Langelier], IndexMark::Langelier);
            EXPECT_EQ(stored[ResultSlot::Ryznar], IndexMark::Ryznar);
            EXPECT_EQ(stored[ResultSlot::Puckorius], IndexMark::Puckorius);
            for (int slot : {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius})
                EXPECT_FALSE(SlotHoldsValue(stored, slot)) << slot;
            continue;
        }
        const double last = TwentyFourthEstimate(in);
        if (c.end == SearchEnd::Settled) {
            EXPECT_NEAR(r.x, last, 1e-12);
            EXPECT_LE(DistanceToConverged(in, r.x), 1e-3);
        } else {
            const std::vector<double> roots = SaturationRoots(in);
            ASSERT_FALSE(roots.empty());
            EXPECT_GT(DistanceToConverged(in, last), 1e-3);
            EXPECT_NEAR(r.x, roots[0], 1e-9);
            EXPECT_TRUE(SaturatedWithin(in, r.x, 1e-9)) << r.x;
        }
        EXPECT_EQ(stored[ResultSlot::Langelier], ClampToFloat(in.ph - r.x));
        EXPECT_EQ(stored[ResultSlot::Ryznar], ClampToFloat(2.0 * r.x - in.ph));
        const double phEq = 1.465 * std::log10(stored[ResultSlot::MAlkalinity]) + 4.54;
        EXPECT_NEAR(stored[ResultSlot::Puckorius], 2.0 * r.x - phEq, 1e-4);
        for (int slot : {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius})
            EXPECT_TRUE(SlotHoldsValue(stored, slot)) << slot;
    }
}

// Over a sweep of waters through the engine, a saturation pH is stored wherever its equation has a
// root, and the marks only where it has none. The iteration's value where it converged or settled
// (within 0.001 of a root of its own equation), and the saturation equation's lower root itself
// where the search closed on it after the iteration failed. The estimate a failed iteration tried
// last is never stored.
TEST(Indices, TheEngineStoresASaturationPhWhereverItsEquationHasARoot) {
    int converged = 0, closed = 0, marks = 0;
    for (double calcium : {1.0, 5.0, 25.0})
        for (double alkalinity : {5.0, 20.0, 50.0})
            for (double ph = 6.0; ph <= 10.5; ph += 0.5)
                for (double tempC = 5.0; tempC <= 80.0; tempC += 15.0) {
                    SCOPED_TRACE(testing::Message() << "Ca " << calcium << ", alk " << alkalinity
                                                    << ", pH " << ph << ", " << tempC << " C");
                    ResultVector stored;
                    const SaturationInputs in = FullPassOf(ph, tempC, calcium, alkalinity, &stored);
                    const SearchResult r = Search(in);
                    const Iterated alone = IterationAlone(in);
                    const float langelier = stored[ResultSlot::Langelier];
                    if (!SearchGaveValue(r.end)) {
                        // N/A only without a root.
                        ++marks;
                        EXPECT_TRUE(SaturationRoots(in).empty());
                        EXPECT_EQ(langelier, IndexMark::Langelier);
                        EXPECT_EQ(stored[ResultSlot::Ryznar], IndexMark::Ryznar);
                        EXPECT_EQ(stored[ResultSlot::Puckorius], IndexMark::Puckorius);
                        continue;
                    }
                    EXPECT_EQ(langelier, ClampToFloat(in.ph - r.x));
                    EXPECT_EQ(stored[ResultSlot::Ryznar], ClampToFloat(2 * r.x - in.ph));
                    if (alone == Iterated::Settles) {
                        // The iteration's own value: a root nearby, and none below it.
                        ++converged;
                        EXPECT_TRUE(RootWithin(in, r.x, 1e-3)) << r.x;
                        EXPECT_LT(Excess(in, r.x - 0.01), 0.0) << r.x;
                        continue;
                    }
                    if (r.end == SearchEnd::Settled) {
                        EXPECT_LE(DistanceToConverged(in, r.x), 1e-3);
                        continue;
                    }
                    // Closed on the saturation equation's lower root after the iteration failed.
                    ++closed;
                    ASSERT_EQ(r.end, SearchEnd::Converged);
                    const std::vector<double> roots = SaturationRoots(in);
                    ASSERT_FALSE(roots.empty());
                    EXPECT_NEAR(r.x, roots.front(), 1e-9);
                    EXPECT_GT(DistanceToConverged(in, TwentyFourthEstimate(in)), 1e-3);
                }
    EXPECT_GE(converged, 100);
    EXPECT_GE(closed, 3);
    EXPECT_GE(marks, 3);
}

TEST(CalcSaturationPh, CalciteIsSaturatedAtThePhItFinds) {
    // At pHs the carbonate alkalinity D = HCO3 (1 + 2 K2'/H) carries CO3 = Ks' / Ca_T, so
    // Ca_T CO3 / Ks' = 1. The half step of the search moves pHs by about K2'/H, so allow 1 %.
    const double ca = 2.5e-3, alk = 3e-3, k2 = std::pow(10.0, -10.2), kw = 1e-14;
    const double logKs = -8.3, gH = 0.9, gOH = 0.88;
    const SearchResult s = CalcSaturationPh(ca, alk, 1e-6, 1e-8, gH, gOH, k2, kw, logKs);
    EXPECT_EQ(s.end, SearchEnd::Converged);
    const SaturationIndices r = SaturationIndicesOf(s, 8.0);
    ASSERT_TRUE(r.defined);
    const double h = std::pow(10.0, -r.saturationPh) / gH;
    const double d = alk + 1e-6 - 1e-8 - kw / std::pow(10.0, -r.saturationPh) / gOH + h;
    const double co3 = d * (k2 / h) / (1.0 + 2.0 * k2 / h);
    EXPECT_NEAR(ca * co3 / std::pow(10.0, logKs), 1.0, 0.01);
    EXPECT_DOUBLE_EQ(r.langelier, 8.0 - r.saturationPh);
    EXPECT_DOUBLE_EQ(r.ryznar, 2.0 * r.saturationPh - 8.0);
}

TEST(Indices, LangelierPlusRyznarIsTheSaturationPhOverATableOfWaters) {
    struct Case {
        const char* name;
        double ph, calcium, alkalinity, tempC;
    };
    const Case cases[] = {
        {"cooling water", 8.0, 100.0, 3e-3, 35.0},       {"soft acid water", 6.5, 10.0, 3e-4, 15.0},
        {"hard alkaline water", 9.0, 300.0, 6e-3, 60.0}, {"no calcium", 8.0, 0.0, 3e-3, 25.0},
        {"no alkalinity", 8.0, 100.0, 0.0, 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Water w = fixture::CoolingWater();
        w.ph = c.ph;
        w.calciumMgL = c.calcium;
        w.alkalinity = c.alkalinity;
        w.tempC = c.tempC;
        const auto ws = IndicesOf(w);
        const FullPassWork& f = ws->fullPass;
        EXPECT_NEAR(f.langelier + f.ryznar, f.saturationPh, 1e-12);
    }
}

// --- Puckorius, Larson-Skold -----------------------------------------------------------------

TEST(Indices, PuckoriusFromTheSaturationPhAndTheMAlkalinity) {
    const auto ws = IndicesOf(fixture::CoolingWater());
    const double mAlk = ws->BicarbonateAlkalinityCaCO3 + ws->CarbonateAlkalinityCaCO3 +
                        ws->HydroxideAlkalinityCaCO3 - ws->HydrogenTermCaCO3;
    const double phEq = 1.465 * std::log10(mAlk) + 4.54;
    EXPECT_DOUBLE_EQ(ws->fullPass.puckorius, 2.0 * ws->fullPass.saturationPh - phEq);
    EXPECT_EQ(EngineResults[ResultSlot::Puckorius], static_cast<float>(ws->fullPass.puckorius));
}

TEST(Indices, PuckoriusSentinel) {
    struct Case {
        const char* name;
        void (*change)(Water&);
        bool saturationPhDefined;
    };
    const Case cases[] = {
        // Without alkalinity there is no saturation pH, so there is no Puckorius index either
        // (not 2 x 0 - 4.54).
        {"no alkalinity", [](Water& w) { w.alkalinity = 0.0; }, false},
        {"no calcium", [](Water& w) { w.calciumMgL = 0.0; }, false},
        // Low pH: the saturation pH exists but the carbonate total is below 1e-9.
        {"no carbonate ion", [](Water& w) { w.ph = 3.5; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Water w = fixture::CoolingWater();
        c.change(w);
        const auto ws = IndicesOf(w);
        EXPECT_EQ(ws->fullPass.saturationPh != 0.0, c.saturationPhDefined);
        EXPECT_EQ(ws->fullPass.puckorius, static_cast<double>(IndexMark::Puckorius));
        EXPECT_EQ(EngineResults[ResultSlot::Puckorius], IndexMark::Puckorius);
    }
}

TEST(Indices, LarsonSkold) {
    const auto ws = IndicesOf(fixture::CoolingWater());
    EXPECT_DOUBLE_EQ(ws->fullPass.larsonSkold,
                     (2.0 * ws->SulfateTotal + ws->ChlorideTotal) /
                         (2.0 * ws->CarbonateTotal + ws->BicarbonateTotal));
    Water w = fixture::CoolingWater();
    w.alkalinity = 0.0;
    EXPECT_EQ(IndicesOf(w)->fullPass.larsonSkold, static_cast<double>(IndexMark::LarsonSkold));
}

// --- Buffer capacity, D.I.C. --------------------------------------------------------------------

TEST(Indices, BufferCapacityOfACarbonateFreeWaterIsWaterAlone) {
    Water w = fixture::CoolingWater();
    w.alkalinity = 0.0;
    const auto ws = IndicesOf(w);
    const double h = ws->species[Species::H].molality;
    const double oh = ws->species[Species::OH].molality;
    EXPECT_DOUBLE_EQ(ws->fullPass.bufferCapacity, 2.303 * (h + oh));
}

TEST(Indices, BufferCapacityPeaksNearPK1) {
    // The carbonate term (a0 + a2) a1 + 4 a2 a0 is largest where H2CO3 and HCO3 are equal.
    Water w = fixture::CoolingWater();
    w.ph = 6.3;
    const double nearPk1 = IndicesOf(w)->fullPass.bufferCapacity;
    w.ph = 8.3;
    const double betweenPks = IndicesOf(w)->fullPass.bufferCapacity;
    EXPECT_GT(nearPk1, 3.0 * betweenPks);
}

TEST(Indices, DicCountsEveryCarbonateForm) {
    const auto ws = IndicesOf(fixture::CoolingWater());
    const double ct =
        ws->CarbonateTotal + ws->BicarbonateTotal + ws->species[Species::H2CO3].molality;
    EXPECT_DOUBLE_EQ(ws->fullPass.dic, ct * 12.0 * 1000.0);
    // 3 meq/kg at pH 8 holds about 3.05 mmol/kg of carbon: about 36.6 mg/L as C.
    EXPECT_NEAR(ws->fullPass.dic, 36.6, 0.3);
}

// --- C.C.P.P. ------------------------------------------------------------------------------------

// The search's constants of a full pass.
CcppConstants ConstantsOf(const EngineWorkspace& ws) {
    return {ws.K1Cond, ws.K2Cond, ws.KwT, ws.species[Species::H].gamma};
}

TEST(SolvePhFromCarbonateAlk, SignFollowsTheSaturation) {
    struct Case {
        const char* name;
        double ph, calcium;
        bool precipitates;
    };
    const Case cases[] = {
        {"scaling water", 8.5, 200.0, true},
        {"aggressive water", 6.8, 20.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Water w = fixture::CoolingWater();
        w.tempC = 25.0;
        w.ph = c.ph;
        w.calciumMgL = c.calcium;
        const auto ws = IndicesOf(w);
        EXPECT_EQ(ws->fullPass.langelier > 0.0, c.precipitates);
        EXPECT_EQ(ws->fullPass.ccpp > 0.0, c.precipitates);
        // The full pass solves with the water's own inputs.
        const CcppInputs in = CcppInputsOf(*ws, TotalAcidity);
        const SearchResult r = SolvePhFromCarbonateAlk(in.constants, in.ksCond, ws->CalciumTotal,
                                                       in.alkalinity, in.acidity, in.ph);
        EXPECT_EQ(r.end, SearchEnd::Converged);
        const double ccpp = CcppAtEquilibriumPh(in.constants, in.alkalinity, in.acidity, r.x);
        EXPECT_NEAR(ccpp, ws->fullPass.ccpp, 1e-9 * std::fabs(ccpp));
    }
}

// The search starts from the water itself: the constants of its own full pass, its pH, the
// alkalinity of its own species (2 CO3 + HCO3 with their complexes, + OH - H), and the free-ion
// conditional calcite product.
TEST(CcppInputsOf, TheSearchStartsFromTheWaterItself) {
    Water w = fixture::CoolingWater();
    w.tempC = 45.0;
    w.ph = 7.9;
    const auto ws = IndicesOf(w);
    const CcppInputs in = CcppInputsOf(*ws, TotalAcidity);
    EXPECT_EQ(in.constants.k1, ws->K1Cond);
    EXPECT_EQ(in.constants.k2, ws->K2Cond);
    EXPECT_EQ(in.constants.kw, ws->KwT);
    EXPECT_EQ(in.constants.gammaH, ws->species[Species::H].gamma);
    EXPECT_EQ(in.ph, ws->WorkingPh);
    EXPECT_EQ(in.acidity, static_cast<double>(TotalAcidity));
    const auto m = [&](int s) { return ws->species[s].molality; };
    const double carbonate = m(Species::CO3) + m(Species::MgCO3) + m(Species::CaCO3) +
                             m(Species::NaCO3) + m(Species::Na2CO3);
    const double bicarbonate =
        m(Species::HCO3) + m(Species::MgHCO3) + m(Species::CaHCO3) + m(Species::NaHCO3);
    EXPECT_NEAR(in.alkalinity, 2.0 * carbonate + bicarbonate + m(Species::OH) - m(Species::H),
                1e-12 * in.alkalinity);
    const double logKs = ws->ReactionLogK[Reaction::Calcite] -
                         std::log10(ws->species[Species::Ca].gamma) -
                         std::log10(ws->species[Species::CO3].gamma);
    EXPECT_NEAR(std::log10(in.ksCond), logKs, 1e-12);
}

// The water at calcite equilibrium at pH ph with its acidity held, worked from the carbonate
// species themselves: HCO3- from the acidity, CO3-- and H2CO3 from it by K2' and K1', the calcium
// that the free-ion product Ks' allows beside that CO3--, and the balance 2 Ca - Alk there.
struct Equilibrium {
    double calcium, alkalinity;
};
Equilibrium EquilibriumAt(const CcppConstants& k, double ks, double ph, double acy) {
    const double H = k.gammaH * std::pow(10.0, -ph);
    const double oh = k.kw / H;
    // acy = 2 H2CO3 + HCO3 + H - OH with H2CO3 = HCO3 H / K1.
    const double hco3 = (acy - H + oh) / (2.0 * H / k.k1 + 1.0);
    const double co3 = hco3 * k.k2 / H;
    return {ks / co3, hco3 + 2.0 * co3 + oh - H};
}

// A converged search ends at the pH where the water, its acidity and 2 Ca - Alk held, is at
// calcite equilibrium (worked here from the species), and its potential is the alkalinity it
// loses to get there.
TEST(SolvePhFromCarbonateAlk, EndsWhereTheWaterIsAtCalciteEquilibrium) {
    struct Case {
        const char* name;
        double ph, calcium, tempC;
    };
    const Case cases[] = {
        {"scaling water", 8.5, 200.0, 25.0},
        {"aggressive water", 6.8, 20.0, 25.0},
        {"lime-softened water", 10.3, 30.0, 25.0},
        {"hot softened water", 10.0, 20.0, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Water w = fixture::CoolingWater();
        w.tempC = c.tempC;
        w.ph = c.ph;
        w.calciumMgL = c.calcium;
        const auto ws = IndicesOf(w);
        const CcppInputs in = CcppInputsOf(*ws, TotalAcidity);
        const double target = 2.0 * ws->CalciumTotal - in.alkalinity;
        const SearchResult report = SolvePhFromCarbonateAlk(
            in.constants, in.ksCond, ws->CalciumTotal, in.alkalinity, in.acidity, in.ph);
        ASSERT_EQ(report.end, SearchEnd::Converged);
        EXPECT_LT(report.evaluations, 100);
        EXPECT_LE(std::fabs(report.fx), 0.001 * std::fabs(target));
        const double ccpp = CcppAtEquilibriumPh(in.constants, in.alkalinity, in.acidity, report.x);
        const Equilibrium e = EquilibriumAt(in.constants, in.ksCond, report.x, in.acidity);
        EXPECT_NEAR(2.0 * e.calcium - e.alkalinity, target, 0.0011 * std::fabs(target));
        EXPECT_NEAR(ccpp, (in.alkalinity - e.alkalinity) * 50000.0, 1e-9 * std::fabs(ccpp));
        EXPECT_EQ(ccpp > 0.0, report.x < c.ph); // precipitating lowers the pH
        EXPECT_NEAR(ccpp, ws->fullPass.ccpp, 1e-9 * std::fabs(ccpp));
    }
}

// A water without carbon holds none at its own pH: the search starts where the balance has no
// value and finds the equilibrium above, where the water has dissolved calcite.
TEST(SolvePhFromCarbonateAlk, AWaterWithoutCarbonDissolvesCalcite) {
    const CcppConstants k = ConstantsOf(*IndicesOf(fixture::CoolingWater()));
    const double H = k.gammaH * std::pow(10.0, -7.0);
    const double acy = H - k.kw / H; // no carbon: the acidity is H - OH
    const SearchResult r = SolvePhFromCarbonateAlk(k, 3e-9, 1e-3, 0.0, acy, 7.0);
    ASSERT_EQ(r.end, SearchEnd::Converged);
    EXPECT_GT(r.x, 7.0);
    EXPECT_LT(CcppAtEquilibriumPh(k, 0.0, acy, r.x), 0.0);
    const Equilibrium e = EquilibriumAt(k, 3e-9, r.x, acy);
    EXPECT_NEAR(2.0 * e.calcium - e.alkalinity, 2e-3, 2e-6);
}

// Where the balance does not reach 2 Ca - Alk from pH 1 to 14, or cannot be formed, the search
// says so, whatever point it tried last.
TEST(SolvePhFromCarbonateAlk, SaysWhereItFindsNoRoot) {
    const CcppConstants good = ConstantsOf(*IndicesOf(fixture::CoolingWater()));
    struct Case {
        const char* name;
        CcppConstants k;
        double ks, calcium, alkalinity, acidity, ph;
        SearchEnd end;
    };
    CcppConstants noK1 = good, noK2 = good, noGamma = good;
    noK1.k1 = 0.0;
    noK2.k2 = 0.0;
    noGamma.gammaH = 0.0;
    const Case cases[] = {
        // So much hydroxide that no pH up to 14 leaves carbonate beside it.
        {"no carbonate up to pH 14", good, 3e-9, 1e-3, 3e-3, -100.0, 8.0, SearchEnd::NoRoot},
        {"a pH not a number", good, 3e-9, 1e-3, 3e-3, 1e-3, std::nan(""), SearchEnd::NotSearched},
        {"no K1", noK1, 3e-9, 1e-3, 3e-3, 3e-3, 8.0, SearchEnd::NotSearched},
        {"no K2", noK2, 3e-9, 1e-3, 3e-3, 3e-3, 8.0, SearchEnd::NotSearched},
        {"no gamma(H)", noGamma, 3e-9, 1e-3, 3e-3, 3e-3, 8.0, SearchEnd::NotSearched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult r =
            SolvePhFromCarbonateAlk(c.k, c.ks, c.calcium, c.alkalinity, c.acidity, c.ph);
        EXPECT_EQ(r.end, c.end);
        EXPECT_FALSE(SearchGaveValue(r.end));
    }
}

// The full pass takes the potential only from a search that met its tolerance: a caustic water
// at pH 14 holds carbonate nowhere below it, its search ends without a root at the range's end,
// and its potential is not a number (stored as not computed), not the one at the pH tried last.
TEST(Indices, ACcppSearchWithoutARootGivesNoPotential) {
    Water w = fixture::CoolingWater();
    w.ph = 14.0;
    const auto ws = IndicesOf(w);
    const CcppInputs in = CcppInputsOf(*ws, TotalAcidity);
    const SearchResult r = SolvePhFromCarbonateAlk(in.constants, in.ksCond, ws->CalciumTotal,
                                                   in.alkalinity, in.acidity, in.ph);
    ASSERT_EQ(r.end, SearchEnd::NoRoot);
    EXPECT_TRUE(std::isfinite(CcppAtEquilibriumPh(in.constants, in.alkalinity, in.acidity, r.x)));
    EXPECT_TRUE(std::isnan(ws->fullPass.ccpp));
    StoreFullPassResults(*ws);
    EXPECT_EQ(EngineResults[ResultSlot::Ccpp], NotComputedResult);
}

// --- Carbonate balance pH step -----------------------------------------------------------------

double BalancePolynomial(double ph, double b, double c, double d, double e, double f, double g) {
    const double r = 1.0 / (std::pow(10.0, ph) * g);
    return r * r * r * r + (b + f) * r * r * r - (d - b * c + (e - f) * b) * r * r -
           b * (c * (2.0 * e - f) + d) * r - b * c * d;
}

TEST(StepCarbonateBalancePh, At25CTheStartPhStands) {
    for (double t : {25.0, 25.0009}) {
        SCOPED_TRACE(t);
        const SearchResult r =
            StepCarbonateBalancePh(7.3, 4e-7, 5e-11, 1e-14, 2e-3, 1e-3, 1.0, 0.0, t);
        EXPECT_EQ(r.x, 7.3);
        EXPECT_EQ(r.end, SearchEnd::NotSearched);
    }
}

TEST(StepCarbonateBalancePh, EndsNextToTheRootOfTheBalance) {
    const double b = 4.5e-7, c = 4.7e-11, d = 1e-14, e = 2e-3, f = 1e-3, g = 1.0;
    for (double t : {20.0, 30.0}) {
        SCOPED_TRACE(t);
        const SearchResult r = StepCarbonateBalancePh(6.0, b, c, d, e, f, g, 0.0, t);
        const double ph = r.x;
        // The sign of the balance changes within a few final steps of the result.
        const double below = BalancePolynomial(ph - 0.005, b, c, d, e, f, g);
        const double above = BalancePolynomial(ph + 0.005, b, c, d, e, f, g);
        EXPECT_LT(below * above, 0.0) << "pH " << ph;
        EXPECT_EQ(r.end, SearchEnd::Converged);
    }
}

TEST(StepCarbonateBalancePh, NoTurnWithinAHundredStepsGivesTheStartBack) {
    // E = r^4 only: it falls steadily as the pH rises and never changes sign.
    const SearchResult r = StepCarbonateBalancePh(7.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 20.0);
    EXPECT_EQ(r.x, 7.0);
    EXPECT_EQ(r.end, SearchEnd::StepLimit);
    EXPECT_EQ(r.evaluations, 102);
}

// One water worked by hand from fixed totals: every quantity the indices read is set here, not
// taken from the speciation, and the expected values were worked from these numbers with the
// formulas alone (saturation pH iteration, Puckorius, Larson-Skold, calcite activity product)
// in a short Python script, independent of the engine's code.
TEST(Indices, OneWaterWorkedByHandFromFixedTotals) {
    EnsureThermoDatabaseFilled();
    std::memset(ConstantsBlock, 0, sizeof ConstantsBlock);
    auto ws = std::make_unique<EngineWorkspace>();
    EngineWorkspace& s = *ws;
    auto set = [&](int species, double m, double gamma) {
        s.species[species].molality = m;
        s.species[species].gamma = gamma;
        s.species[species].activity = m * gamma;
    };
    set(Species::Ca, 1.8e-3, 0.58);
    set(Species::CO3, 2.0e-5, 0.56);
    set(Species::H, 1.1e-8, 0.89);
    set(Species::OH, 1.15e-6, 0.88);
    set(Species::H2CO3, 3.1e-5, 1.0);
    s.CalciumTotal = 2.0e-3;
    s.CarbonateTotal = 2.6e-5;
    s.BicarbonateTotal = 2.9e-3;
    s.SulfateTotal = 1.0e-3;
    s.ChlorideTotal = 2.8e-3;
    s.K1Cond = 5.0e-7;
    s.K2Cond = 6.0e-11;
    s.ReactionK[Reaction::Water] = 1.0e-14;
    s.ReactionLogK[Reaction::Calcite] = -8.48;
    s.ReactionK[Reaction::Calcite] = std::pow(10.0, -8.48);
    s.WorkingPh = 8.0;
    s.WaterActivity = 0.99;
    s.LogWaterActivity = std::log10(0.99);
    s.MolalFactor = 0.001;
    s.MgLFactor = 1000.0;
    s.fullPass.carbonateAlkalinity = 2.952e-3;
    s.BicarbonateAlkalinityCaCO3 = 145.13;
    s.CarbonateAlkalinityCaCO3 = 2.6023;
    s.HydroxideAlkalinityCaCO3 = 0.0576;
    s.HydrogenTermCaCO3 = 0.00055;

    ComputeSaturationLevels(s);
    ComputeIndices(s);
    const FullPassWork& f = s.fullPass;
    EXPECT_NEAR(f.saturation[ResultSlot::CalciteSat], 3.5311691476316733, 1e-12); // calcite
    EXPECT_NEAR(f.saturationPh, 7.511456874584905, 1e-9);
    EXPECT_NEAR(f.langelier, 0.48854312541509515, 1e-9);
    EXPECT_NEAR(f.ryznar, 7.02291374916981, 1e-9);
    EXPECT_NEAR(f.puckorius, 7.304386550467294, 1e-9);
    EXPECT_FLOAT_EQ(EngineResults[ResultSlot::Puckorius], 7.304386550467294f);
    EXPECT_NEAR(f.larsonSkold, 1.6260162601626018, 1e-12);
}

} // namespace
