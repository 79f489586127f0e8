// Tests of the precipitation solvers and the mineral saturation levels of the full pass.
#include "engine/full_pass.h"

#include "full_pass_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using fixture::MakeWater;
using fixture::Water;

// --- Precipitation solvers ---------------------------------------------------------------------

TEST(PrecipitateOneToOne, SmallerRootLeavesTheProductAtK) {
    // Ion product against K: 2e-3 * 5e-4 = 1e-6 is above 1e-8, so x is positive. 1e-5 * 2e-5 =
    // 2e-10 is below it, so x is negative. With one ion at zero the product is 0 and x must be
    // negative, about -6.2e-4 for K = 1e-6.
    struct Case {
        const char* name;
        double m1, m2, logK;
    };
    const Case cases[] = {
        {"supersaturated", 2e-3, 5e-4, -8.0},
        {"undersaturated", 1e-5, 2e-5, -8.0},
        {"one ion absent", 0.0, 1e-3, -6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = PrecipitateOneToOne(c.m1, c.m2, c.logK, 1.0, 1.0);
        // The tolerance is a fraction of K, since an absolute one that suits 1e-6 would say little
        // at 1e-8.
        EXPECT_NEAR((c.m1 - x) * (c.m2 - x), std::pow(10.0, c.logK), 1e-6 * std::pow(10.0, c.logK));
        // Both roots of the quadratic satisfy the product check. The larger one exceeds both
        // molalities and leaves two negative amounts whose product is still K, so only this bound
        // tells the roots apart. The 1e-18 leaves room for rounding.
        EXPECT_LT(x, std::min(c.m1, c.m2) + 1e-18);
    }
}

TEST(PrecipitateSolvers, BothIonsAbsentGiveMinusTheRootOfK) {
    // x = -10^(logK / sum n), times weight and factor.
    EXPECT_DOUBLE_EQ(PrecipitateOneToOne(0.0, 0.0, -8.0, 100.0, 1000.0), -1e-4 * 100.0 * 1000.0);
    // -9 / (1 + 2) = -3 gives 1e-3, and weight 2 times factor 3 gives the 6.
    EXPECT_DOUBLE_EQ(PrecipitateTwoIon(0.0, 0.0, 1.0, 2.0, -9.0, 2.0, 3.0), -1e-3 * 6.0);
    // -8 / (1 + 1 + 2) = -2 gives 1e-2.
    EXPECT_DOUBLE_EQ(PrecipitateThreeIon(0.0, 0.0, 0.0, 1.0, 1.0, 2.0, -8.0, 1.0, 1.0), -1e-2);
}

TEST(PrecipitateTwoIon, ExactSaturationGivesZeroButThreeIonsSearch) {
    // log10(1e-3) is exactly -3, so SI = (-3) + 2 (-3) - (-9) = 0.
    EXPECT_EQ(PrecipitateTwoIon(1e-3, 1e-3, 1.0, 2.0, -9.0, 1.0, 1.0), 0.0);
    // SI is 0 here too: 3 * (-3) + 9. The result is a search's end point, near zero but not
    // exactly zero.
    const double x = PrecipitateThreeIon(1e-3, 1e-3, 1e-3, 1.0, 1.0, 1.0, -9.0, 1.0, 1.0);
    EXPECT_NE(x, 0.0);             // no such exit: the dissolving search runs
    EXPECT_LT(std::fabs(x), 1e-4); // and comes back to the saturated state
}

TEST(PrecipitateTwoIon, SearchEndsAtTheSolubilityProduct) {
    struct Case {
        const char* name;
        double m1, m2, n1, n2, logK;
    };
    // With SI = n1 log m1 + n2 log m2 - logK the three cases give +1, -2 and about +1.9, so the
    // search runs in both directions.
    const Case cases[] = {
        {"brucite-like supersaturated", 1e-3, 1e-3, 1.0, 2.0, -10.0},
        {"fluorite-like undersaturated", 1e-4, 1e-4, 1.0, 2.0, -10.0},
        {"tricalcium phosphate-like", 2e-3, 1e-4, 3.0, 2.0, -18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = PrecipitateTwoIon(c.m1, c.m2, c.n1, c.n2, c.logK, 1.0, 1.0);
        // The log of the ion product left after x is taken out. It need only come within 1e-4 of
        // logK, the tolerance at which the search itself stops.
        const double L = c.n1 * std::log10(c.m1 - c.n1 * x) + c.n2 * std::log10(c.m2 - c.n2 * x);
        EXPECT_NEAR(L, c.logK, 1e-4) << "x " << x;
        const double si = c.n1 * std::log10(c.m1) + c.n2 * std::log10(c.m2) - c.logK;
        // A positive x precipitates and a negative one dissolves, so its sign must follow that of
        // the saturation index.
        EXPECT_EQ(x > 0.0, si > 0.0);
    }
}

TEST(PrecipitateSolvers, StrongSupersaturationLeavesFivePercentOfEveryIon) {
    // K far below the product: the search is capped at 0.95 m_i / n_i for the limiting ion.
    const double x2 = PrecipitateTwoIon(1e-3, 4e-3, 1.0, 2.0, -40.0, 1.0, 1.0);
    // m / n is 1e-3 for the first ion and 2e-3 for the second, so the first limits and x stays at
    // or below 0.95e-3. The second then keeps at least 4e-3 - 1.9e-3.
    EXPECT_GT(x2, 0.0);
    EXPECT_LE(x2, 0.95 * 1e-3 + 1e-15);
    EXPECT_LE(2.0 * x2, 4e-3);
    // Here m / n is 1e-3, 1e-3 and 2e-3: the first two ions limit together, and the third must
    // still not be overdrawn.
    const double x3 = PrecipitateThreeIon(1e-3, 3e-3, 8e-3, 1.0, 3.0, 4.0, -60.0, 1.0, 1.0);
    EXPECT_GT(x3, 0.0);
    EXPECT_LE(3.0 * x3, 0.95 * 3e-3 + 1e-15);
    EXPECT_LE(4.0 * x3, 8e-3);
}

// How the search behind the two- and three-ion solvers ends, and what the solvers take of it:
// every end gives its x, also the last step of a search whose steps ran out (held at 95 % of the
// limiting ion, where a strongly supersaturated water keeps stepping into the cap).
TEST(SearchPrecipitate, EndsAndTheAmountTheSolversTake) {
    // Only the first n entries of m and nu count; the third is a filler for two ions.
    struct Case {
        const char* name;
        int n;
        double m[3], nu[3], logK;
        SearchEnd end;
        double x; // NaN: not checked
    };
    const double nan = std::nan("");
    // In the last case the search starts at 0.9 * 1e-35, already under the 1e-30 floor, so it
    // leaves before any step and returns that start.
    const Case cases[] = {
        {"two ions absent", 2, {0, 0, 0}, {1, 2, 0}, -9.0, SearchEnd::Converged, -1e-3},
        {"three ions absent", 3, {0, 0, 0}, {1, 1, 2}, -8.0, SearchEnd::Converged, -1e-2},
        {"two ions exactly at saturation", 2, {1e-3, 1e-3, 0}, {1, 2, 0}, -9.0,
         SearchEnd::Converged, 0.0},
        {"supersaturated: met", 2, {1e-3, 1e-3, 0}, {1, 2, 0}, -10.0, SearchEnd::Converged, nan},
        {"undersaturated: met", 2, {1e-4, 1e-4, 0}, {1, 2, 0}, -10.0, SearchEnd::Converged, nan},
        {"held at the cap until the steps run out", 2, {1e-3, 4e-3, 0}, {1, 2, 0}, -40.0,
         SearchEnd::StepLimit, 0.95e-3},
        {"three ions held at the cap", 3, {1e-3, 3e-3, 8e-3}, {1, 3, 4}, -60.0,
         SearchEnd::StepLimit, 0.95e-3},
        {"a first step below 1e-30", 2, {1e-35, 1e-35, 0}, {1, 1, 0}, -90.0,
         SearchEnd::StepLimit, 0.9e-35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResult r = SearchPrecipitate(c.n, c.m, c.nu, c.logK);
        EXPECT_EQ(r.end, c.end);
        if (!std::isnan(c.x)) {
            // The tolerance scales with the expected x, so the case at saturation, with x = 0,
            // must match exactly.
            EXPECT_NEAR(r.x, c.x, 1e-12 * std::fabs(c.x));
        }
        // Only an x found by stepping is held to the product. The exact zero and the closed form
        // for absent ions have been compared with their expected x above.
        if (r.end == SearchEnd::Converged && r.x != 0.0 && c.m[0] > 0) {
            double L = 0.0;
            for (int i = 0; i < c.n; ++i)
                L += c.nu[i] * std::log10(c.m[i] - c.nu[i] * r.x);
            EXPECT_NEAR(L, c.logK, 1e-4);
        }
        const double taken =
            c.n == 2 ? PrecipitateTwoIon(c.m[0], c.m[1], c.nu[0], c.nu[1], c.logK, 2.0, 3.0)
                     : PrecipitateThreeIon(c.m[0], c.m[1], c.m[2], c.nu[0], c.nu[1], c.nu[2],
                                           c.logK, 2.0, 3.0);
        // The amount is x times weight 2 and factor 3 for every end, StepLimit included. Doubling
        // is exact in binary, so equality holds whichever of the two is applied first.
        EXPECT_EQ(taken, r.x * 3.0 * 2.0);
    }
}

// The two- and three-ion search as the logarithms of the ion product steer it, step by step: the
// solvers must end on the same double for any molalities, stoichiometric numbers and log K.
template <int n> double SearchByLogarithms(const double* m, const double* nu, double logK) {
    bool allAbsent = true;
    bool anyAbsent = false;
    double nuSum = 0.0;
    for (int i = 0; i < n; ++i) {
        allAbsent = allAbsent && m[i] <= 0.0;
        anyAbsent = anyAbsent || m[i] <= 0.0;
        nuSum += nu[i];
    }
    // With no ion present there is no logarithm to steer by, so the answer comes in closed form.
    if (allAbsent)
        return -std::pow(10.0, logK / nuSum);
    // Only the sign of si is used. An absent ion would make its logarithm minus infinity, so -1
    // simply marks the water as undersaturated.
    double si = -1.0;
    if (!anyAbsent) {
        si = -logK;
        for (int i = 0; i < n; ++i)
            si += nu[i] * std::log10(m[i]);
    }
    // d is the direction of the next step, +1 to take out more and -1 to take out less; p is the
    // direction of the last one. p starts at +1 even when d becomes -1 below, so a dissolving
    // search whose first L is above logK takes one more full step down before it turns. Changing
    // that start changes the final double.
    double d = 1.0;
    double p = 1.0;
    double x;
    if (si > 0.0) {
        // The start ignores the stoichiometric numbers and may overdraw an ion; the cap in the
        // loop corrects it. For m = 1e-3, 1e-3 and nu = 1, 2 the start 0.9e-3 would need 1.8e-3 of
        // the second ion, so it becomes 0.95 * 1e-3 / 2 = 4.75e-4.
        x = n == 2 ? 0.9 * std::min(m[0], m[1]) : 0.99 * std::min({m[0], m[1], m[n - 1]});
    } else if (si < 0.0 || n == 3) {
        // At si = 0 three ions go on to search, while two return zero at once.
        d = -1.0;
        x = -0.9999 * std::pow(10.0, logK / nuSum);
    } else {
        return 0.0;
    }
    // The step is fixed from the uncapped start, and it shrinks only when the direction turns.
    double h = std::fabs(0.49 * x);
    double xPrev = x;
    for (int it = 0; it < 100; ++it) {
        if (std::fabs(x) < 1e-30 || std::fabs(h) < 1e-30)
            break;
        // The ions are capped in turn. Each cap can only lower x, so an ion already checked stays
        // within its own limit.
        if (d > 0.0) {
            for (int i = 0; i < n; ++i)
                if (m[i] > 0.0 && nu[i] * x > m[i])
                    x = 0.95 * m[i] / nu[i];
            if (x == 0.0)
                x = 0.95 * xPrev;
        }
        // An ion at or below zero has no usable logarithm. A positive x is thrown to the other
        // side of zero at 0.9 of its size and the direction reversed; with x negative all the
        // remaining amounts are positive, so one flip is enough.
        for (int i = 0; i < n; ++i) {
            if (m[i] - nu[i] * x <= 0.0) {
                x = -0.9 * x;
                d = -d;
                break;
            }
        }
        double L = 0.0;
        for (int i = 0; i < n; ++i)
            L += nu[i] * std::log10(m[i] - nu[i] * x);
        // 1e-4 in the logarithm is about 0.023 % of the ion product.
        if (std::fabs(L - logK) < 1e-4)
            break;
        // L below logK means too much was taken out, L above it too little. The step is halved
        // only on a turn, so the search strides until it passes the root and then closes in. For m
        // = 1e-3, 1e-3, nu = 1, 2 and logK = -10: x = 4.75e-4 gives L near -11.9, so h drops from
        // 4.41e-4 to 2.205e-4 and x to 2.545e-4; there L is near -9.7, so h halves again and x
        // rises to about 3.65e-4.
        if (logK > L) {
            if (p > 0.0) {
                h /= 2.0;
                d = -1.0;
            }
        } else if (p < 0.0) {
            h /= 2.0;
            d = 1.0;
        }
        p = d;
        x += d * h;
        xPrev = x;
    }
    // The loop may end just after a step, before the cap is applied again. With logK = -40 each
    // pass adds the full step to 0.95e-3, and this last cap brings the result back to 0.95e-3.
    if (x > 0.0)
        for (int i = 0; i < n; ++i)
            if (m[i] > 0.0 && nu[i] * x > m[i])
                x = 0.95 * m[i] / nu[i];
    return x;
}

TEST(PrecipitateSolvers, EndOnTheDoubleTheLogarithmsOfTheIonProductGive) {
    // Molalities from 1e-40 to 10 (some absent), the engine's whole-number stoichiometries and
    // some fractional ones, log K from -80 to 5; weight and factor 1 keep x itself.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    // An xorshift generator with a fixed nonzero seed, so each run sees the same cases; a zero
    // state would stay zero. The shift by 11 leaves 53 bits, and dividing by 2^53 puts the value
    // in [0, 1) without rounding.
    auto uniform = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    auto molality = [&uniform] {
        const double u = uniform();
        return u < 0.1 ? 0.0 : std::pow(10.0, -40.0 + 41.0 * uniform());
    };
    auto stoichiometry = [&uniform] {
        // Nine draws in ten give a whole number from 1 to 5, the rest a value from 0.5 up to 4.5.
        const double u = uniform();
        return u < 0.9 ? std::floor(1.0 + 5.0 * uniform()) : 0.5 + 4.0 * uniform();
    };
    int differing = 0;
    int precipitating = 0;
    int dissolving = 0;
    for (int k = 0; k < 20000; ++k) {
        // Braced lists evaluate left to right, which fixes the order of the draws. As plain
        // function arguments the calls could run in any order and the cases would differ between
        // compilers.
        const double m[3] = {molality(), molality(), molality()};
        const double nu[3] = {stoichiometry(), stoichiometry(), stoichiometry()};
        // log K near the water's own ion product for half of the cases, so that both directions
        // and short searches occur.
        double logK = -80.0 + 85.0 * uniform();
        // The offset keeps logK within 2 units of the product of the first two ions. If either is
        // absent, the wide draw stands.
        if (k % 2 == 0 && m[0] > 0 && m[1] > 0)
            logK = nu[0] * std::log10(m[0]) + nu[1] * std::log10(m[1]) + (uniform() - 0.5) * 4.0;
        const double two = PrecipitateTwoIon(m[0], m[1], nu[0], nu[1], logK, 1.0, 1.0);
        const double twoExpected = SearchByLogarithms<2>(m, nu, logK);
        const double three =
            PrecipitateThreeIon(m[0], m[1], m[2], nu[0], nu[1], nu[2], logK, 1.0, 1.0);
        const double threeExpected = SearchByLogarithms<3>(m, nu, logK);
        // Comparing bits also tells 0.0 from -0.0 and lets identical NaNs match, neither of which
        // == does.
        if (std::bit_cast<std::uint64_t>(two) != std::bit_cast<std::uint64_t>(twoExpected) ||
            std::bit_cast<std::uint64_t>(three) != std::bit_cast<std::uint64_t>(threeExpected)) {
            // Every difference is counted, but only the first five are printed.
            if (++differing <= 5)
                ADD_FAILURE() << "m " << m[0] << " " << m[1] << " " << m[2] << " nu " << nu[0]
                              << " " << nu[1] << " " << nu[2] << " logK " << logK << ": " << two
                              << " vs " << twoExpected << ", " << three << " vs "
                              << threeExpected;
        }
        precipitating += twoExpected > 0.0;
        dissolving += twoExpected < 0.0;
    }
    // The counts below guard against a pass in which nearly all cases took an early exit.
    EXPECT_EQ(differing, 0);
    // Both directions were searched many times.
    EXPECT_GT(precipitating, 2000);
    EXPECT_GT(dissolving, 2000);
}

// --- Mineral table on hand-made waters --------------------------------------------------------

Water FullWater() {
    // Adds the scale-forming ions the mineral tests need to the base water, so that a test can
    // remove one and trace the zeros to it.
    Water w = fixture::CoolingWater();
    w.phosphateMolal = 2e-5;
    w.fluorideMgL = 1.0;
    w.silicaMolal = 5e-4;
    w.ironMolal = 1e-6;
    w.zincMgL = 1.0;
    w.pyrophosphateMolal = 1e-6;
    w.oxalateMolal = 1e-6;
    return w;
}

TEST(SaturationLevels, CalciteIsTheActivityProductOverK) {
    const auto ws = MakeWater(FullWater());
    ComputeSaturationLevels(*ws);
    const SpeciesRecord* s = ws->species;
    // Calcite and aragonite share this ion product and differ only in their constant.
    const double iap = s[Species::Ca].activity * s[Species::CO3].activity;
    EXPECT_DOUBLE_EQ(ws->fullPass.saturation[ResultSlot::CalciteSat],
                     iap / ws->ReactionK[Reaction::Calcite]);
    EXPECT_DOUBLE_EQ(ws->fullPass.saturation[ResultSlot::AragoniteSat],
                     iap / ws->ReactionK[Reaction::Aragonite]);
    // Gypsum: a(Ca) a(SO4) aw^2 / K18.
    const double aw = ws->WaterActivity;
    EXPECT_DOUBLE_EQ(ws->fullPass.saturation[ResultSlot::GypsumSat],
                     s[Species::Ca].activity * s[Species::SO4].activity * aw * aw /
                         ws->ReactionK[Reaction::Gypsum]);
    // StoreFullPassResults has not been called here, so the brucite slot of EngineResults is
    // expected to be filled once the levels are computed.
    EXPECT_FLOAT_EQ(EngineResults[ResultSlot::BruciteSat],
                    static_cast<float>(ws->fullPass.saturation[ResultSlot::BruciteSat]));
}

TEST(SaturationLevels, ZeroWhereTheMineralsIonsAreAbsent) {
    struct Case {
        const char* name;
        void (*strip)(Water&);
        std::initializer_list<int> zeroSlots;
    };
    // A slot appears under each ion that can empty it: 20 under calcium and fluoride, 54 under
    // phosphate and zinc, 58 under calcium and pyrophosphate.
    const Case cases[] = {
        {"no calcium", [](Water& w) { w.calciumMgL = 0.0; }, {0, 1, 3, 4, 5, 20, 39, 58, 62}},
        {"no phosphate", [](Water& w) { w.phosphateMolal = 0.0; }, {3, 38, 39, 54}},
        {"no zinc", [](Water& w) { w.zincMgL = 0.0; }, {54, 60, 64}},
        {"no pyrophosphate", [](Water& w) { w.pyrophosphateMolal = 0.0; }, {58, 64}},
        {"no carbonate", [](Water& w) { w.alkalinity = 0.0; }, {0, 1, 37}},
        {"no fluoride", [](Water& w) { w.fluorideMgL = 0.0; }, {20}},
        {"no oxalate", [](Water& w) { w.oxalateMolal = 0.0; }, {62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh water for each case, so that the removals do not add up.
        Water w = FullWater();
        c.strip(w);
        const auto ws = MakeWater(w);
        ComputeSaturationLevels(*ws);
        for (int slot : c.zeroSlots) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(ws->fullPass.saturation[slot], 0.0);
        }
    }
}

TEST(SaturationLevels, ZincCarbonateIsAlwaysZero) {
    // A nonzero value is planted first, so that the zero read below proves the entry was written.
    MineralSideBlock.zincSat[MineralSideEntry::ZincCarbonate] = 5.0;
    const auto ws = MakeWater(FullWater());
    ComputeSaturationLevels(*ws);
    EXPECT_EQ(ws->fullPass.saturation[ResultSlot::ZincCarbonateSat], 0.0);
    EXPECT_EQ(MineralSideBlock.zincSat[MineralSideEntry::ZincCarbonate], 0.0);
    EXPECT_NE(ws->fullPass.excess[ResultSlot::ZincCarbonateExcess],
              0.0); // its excess is still computed
}

TEST(SaturationLevels, WithoutPhosphateTheExcessIsNegativeFromTheDissolvingStart) {
    Water w = FullWater();
    w.phosphateMolal = 0.0;
    const auto ws = MakeWater(w);
    ComputeSaturationLevels(*ws);
    // The saturation of these minerals is exactly 0 without phosphate, but the excess is not: it
    // is the amount that would have to dissolve to reach K.
    EXPECT_LT(ws->fullPass.excess[ResultSlot::TricalciumPhosphateExcess],
              0.0);                                                        // tricalcium phosphate
    EXPECT_LT(ws->fullPass.excess[ResultSlot::ZincPhosphateExcess], 0.0);  // zinc phosphate
    EXPECT_LT(ws->fullPass.excess[ResultSlot::HydroxyapatiteExcess], 0.0); // hydroxyapatite
}

TEST(SaturationLevels, HydroxyapatiteHeldAt1e30) {
    Water w = FullWater();
    w.ph = 13.0; // OH to the fourth power pushes the log saturation past 30
    w.calciumMgL = 2000.0;
    w.phosphateMolal = 1e-2;
    const auto ws = MakeWater(w);
    ComputeSaturationLevels(*ws);
    EXPECT_EQ(ws->fullPass.saturation[ResultSlot::HydroxyapatiteSat], 1e30);
    // 1e30 lies well within float range, so the cap survives the narrowing.
    StoreFullPassResults(*ws);
    EXPECT_EQ(EngineResults[ResultSlot::HydroxyapatiteSat], 1e30f);
}

TEST(SaturationLevels, SideBlockKeepsTheUnclampedValues) {
    const auto ws = MakeWater(FullWater());
    ComputeSaturationLevels(*ws);
    const FullPassWork& f = ws->fullPass;
    EXPECT_EQ(MineralSideBlock.zincSat[MineralSideEntry::ZincHydroxide],
              f.saturation[ResultSlot::ZincHydroxideSat]);
    EXPECT_EQ(MineralSideBlock.zincExcess[MineralSideEntry::ZincHydroxide],
              f.excess[ResultSlot::ZincHydroxideExcess]);
    EXPECT_EQ(MineralSideBlock.zincSat[MineralSideEntry::ZincPhosphate],
              f.saturation[ResultSlot::ZincPhosphateSat]);
    EXPECT_EQ(MineralSideBlock.zincExcess[MineralSideEntry::ZincPyrophosphate],
              f.excess[ResultSlot::ZincPyrophosphateExcess]);
    EXPECT_EQ(MineralSideBlock.calciumPyrophosphateSat[MineralSideEntry::CalciumPyrophosphate],
              f.saturation[ResultSlot::CalciumPyrophosphateSat]);
    EXPECT_EQ(MineralSideBlock.calciumPyrophosphateExcess[MineralSideEntry::CalciumPyrophosphate],
              f.excess[ResultSlot::CalciumPyrophosphateExcess]);
    // The oxalate pair is compared as floats: the saturation by a plain cast, the excess through
    // ClampToFloat, which keeps 0 and holds other magnitudes between 1e-37 and 1e37.
    EXPECT_EQ(MineralSideBlock.calciumOxalateSat,
              static_cast<float>(f.saturation[ResultSlot::CalciumOxalateSat]));
    EXPECT_EQ(MineralSideBlock.calciumOxalateExcess,
              ClampToFloat(f.excess[ResultSlot::CalciumOxalateExcess]));
}

TEST(SaturationLevels, CalciumOxalateUsesOneSolubilityProductAtEveryTemperature) {
    // Kco = 1.7e-9 at 10 C and at 60 C alike: the saturation is a(C2O4) a(Ca) / 1.7e-9.
    for (double t : {10.0, 60.0}) {
        SCOPED_TRACE(t);
        Water w = FullWater();
        w.tempC = t;
        const auto ws = MakeWater(w);
        ComputeSaturationLevels(*ws);
        // OxalateSpecies lies outside ws, so it must be read after this water's calculation and
        // before the next water is made.
        const double expected = static_cast<double>(OxalateSpecies[2].activity) *
                                ws->species[Species::Ca].activity / 1.7e-9;
        EXPECT_DOUBLE_EQ(ws->fullPass.saturation[ResultSlot::CalciumOxalateSat], expected);
    }
}

TEST(SaturationLevels, CalciteRisesWithPhAndTemperatureForAScalingWater) {
    // Starting from 0 also requires the first saturation to be positive.
    double previous = 0.0;
    for (double ph : {7.0, 7.5, 8.0, 8.5, 9.0}) {
        SCOPED_TRACE(ph);
        Water w = fixture::CoolingWater();
        w.ph = ph;
        const auto ws = MakeWater(w);
        ComputeSaturationLevels(*ws);
        EXPECT_GT(ws->fullPass.saturation[ResultSlot::CalciteSat], previous);
        previous = ws->fullPass.saturation[ResultSlot::CalciteSat];
    }
    // Reset, because the value left from pH 9 is no lower bound for the water at 5 C.
    previous = 0.0;
    for (double t : {5.0, 25.0, 40.0, 60.0, 80.0}) {
        SCOPED_TRACE(t);
        Water w = fixture::CoolingWater();
        w.tempC = t;
        const auto ws = MakeWater(w);
        ComputeSaturationLevels(*ws);
        EXPECT_GT(ws->fullPass.saturation[ResultSlot::CalciteSat], previous);
        previous = ws->fullPass.saturation[ResultSlot::CalciteSat];
    }
}

} // namespace
