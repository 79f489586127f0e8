// Tests of the metal and phosphate solubilities of the full pass.
#include "engine/full_pass.h"

#include "full_pass_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fixture::MakeWater;
using fixture::Water;

// A sodium chloride water at 25 C (F = 0), pH 8: no ligand of lead or copper but OH-.
Water SaltWater() {
    Water w;
    w.tempC = 25.0;
    w.ph = 8.0;
    w.sodiumMgL = 100.0;
    w.chlorideMgL = 154.0;
    return w;
}

std::unique_ptr<EngineWorkspace> SolubilitiesOf(const Water& w) {
    auto ws = MakeWater(w);
    ComputeSolubilities(*ws);
    return ws;
}

double DivalentGamma(const EngineWorkspace& ws, double size) {
    const double s = ws.SqrtIonicStrength;
    return std::pow(10.0, -4.0 * ws.DebyeA * s / (1.0 + size * ws.DebyeB * s));
}

TEST(Solubilities, NoCalciumAndNoZincGiveNoPhosphateLimits) {
    Water w = SaltWater();
    w.phosphateMolal = 1e-4;
    w.pyrophosphateMolal = 1e-5;
    const auto ws = SolubilitiesOf(w);
    EXPECT_EQ(ws->fullPass.orthophosphateSolubility, 0.0);
    EXPECT_EQ(ws->fullPass.pyrophosphateSolubility, 0.0);
}

TEST(Solubilities, PhosphateLimitsFallWithCalciumAndWithZinc) {
    Water w = SaltWater();
    w.calciumMgL = 20.0;
    const double low = SolubilitiesOf(w)->fullPass.orthophosphateSolubility;
    w.calciumMgL = 200.0;
    const double high = SolubilitiesOf(w)->fullPass.orthophosphateSolubility;
    EXPECT_GT(low, high);
    EXPECT_GT(high, 0.0);
    w.zincMgL = 5.0;
    EXPECT_LT(SolubilitiesOf(w)->fullPass.orthophosphateSolubility, high);

    Water p = SaltWater();
    p.calciumMgL = 20.0;
    const double pyroLow = SolubilitiesOf(p)->fullPass.pyrophosphateSolubility;
    p.calciumMgL = 200.0;
    EXPECT_GT(pyroLow, SolubilitiesOf(p)->fullPass.pyrophosphateSolubility);
}

TEST(Solubilities, LeadWithoutCarbonateIsTheHydroxideLimit) {
    // Hand-computed from the lead hydroxide limit (log K 8.15 at 25 C) and its hydrolysis terms;
    // with no carbonate and no phosphates the other candidates are absent.
    const auto ws = SolubilitiesOf(SaltWater());
    const double aH = std::pow(10.0, -8.0);
    const double h = ws->species[Species::OH].activity;
    const double p = std::pow(10.0, 8.15) * aH * aH; // C1 gamma(Pb)
    const double total = p + std::pow(10.0, -6.77) * p * h + std::pow(10.0, -11.07) * p * h * h +
                         std::pow(10.0, -13.9) * p * h * h * h +
                         2.0 * std::pow(10.0, -7.63) * p * p * h +
                         3.0 * std::pow(10.0, -32.1) * std::pow(p, 3) * std::pow(h, 4) +
                         4.0 * std::pow(10.0, -35.09) * std::pow(p, 4) * std::pow(h, 4) +
                         6.0 * std::pow(10.0, -68.31) * std::pow(p, 6) * std::pow(h, 8);
    EXPECT_NEAR(ws->fullPass.leadSolubility, total, 1e-12 * total);
}

TEST(Solubilities, CopperWithoutCarbonateIsTheOxideLimit) {
    // Hand-computed from the copper oxide limit (log K 8.89 at 25 C) with its hydrolysis and
    // chloride complexes; without carbonate and phosphate the other candidates are absent.
    const auto ws = SolubilitiesOf(SaltWater());
    const double hH = std::pow(10.0, -8.0);
    const double cl = ws->species[Species::Cl].activity;
    const double u = std::pow(10.0, 8.89) * hH * hH;
    const double hydrolysis =
        std::pow(10.0, -7.96) * u / hH + std::pow(10.0, -16.24) * u / (hH * hH) +
        std::pow(10.0, -26.9) * u / std::pow(hH, 3) + std::pow(10.0, -39.56) * u / std::pow(hH, 4) +
        2.0 * std::pow(10.0, -10.58) * u * u / (hH * hH) +
        3.0 * std::pow(10.0, -20.76) * u * u * u / std::pow(hH, 4);
    const double chloride = std::pow(10.0, 0.4) * u * cl + std::pow(10.0, -0.12) * u * cl * cl;
    const double total = (u + hydrolysis + chloride) / DivalentGamma(*ws, 6.0);
    EXPECT_NEAR(ws->fullPass.copperSolubility, total, 1e-12 * total);
}

TEST(Solubilities, ZincWithoutZincTakesTheBarePyrophosphateLimit) {
    // Free Zn2+ at the pyrophosphate limit is 10^(-11.1/2)/gamma(Zn) against the hydroxide limit
    // 10^(log K282 - 2 (pH + log aw))/gamma(Zn); every complex is proportional to it, so the
    // solubilities stand in the ratio of the two limits. A trace of pyrophosphate leaves the
    // ionic strength as it was.
    Water w = SaltWater();
    const auto without = SolubilitiesOf(w);
    w.pyrophosphateMolal = 1e-12;
    const auto with = SolubilitiesOf(w);
    const double hydroxideLimit = std::pow(10.0, with->ReactionLogK[Reaction::ZincHydroxide] -
                                                     2.0 * (8.0 + with->LogWaterActivity));
    const double pyroLimit = std::pow(10.0, -11.1 / 2.0);
    ASSERT_LT(pyroLimit, hydroxideLimit);
    EXPECT_NEAR(with->fullPass.zincSolubilityMgL / without->fullPass.zincSolubilityMgL,
                pyroLimit / hydroxideLimit, 1e-6 * pyroLimit / hydroxideLimit);
    EXPECT_EQ(MineralSideBlock.zincSat[MineralSideEntry::ZincSolubility],
              with->fullPass.zincSolubilityMgL);
}

TEST(Solubilities, ZincSulfateComplexesUseTheirOwnActivityCoefficients) {
    Water w = SaltWater();
    w.sulfateMgL = 500.0;
    auto ws = MakeWater(w);
    ComputeSolubilities(*ws);
    const double base = ws->fullPass.zincSolubilityMgL;
    // Species 156 and 157 are the zinc bisulfide complexes: they play no part.
    ws->species[Species::ZnHS2].gamma = 1e-3;
    ws->species[Species::ZnHS3].gamma = 1e-3;
    ComputeSolubilities(*ws);
    EXPECT_EQ(ws->fullPass.zincSolubilityMgL, base);
    // ZnSO4 (158) counts K263 z a(SO4) / gamma(158).
    ws->species[Species::ZnSO4].gamma = 0.5;
    ComputeSolubilities(*ws);
    EXPECT_GT(ws->fullPass.zincSolubilityMgL, base);
}

TEST(Solubilities, FirstProtonatedPyrophosphateUsesItsOwnActivityCoefficient) {
    Water w = SaltWater();
    w.calciumMgL = 50.0;
    auto ws = MakeWater(w);
    ws->species[Species::HP2O7].gamma = 1.0;
    ComputeSolubilities(*ws);
    const double withOne = ws->fullPass.pyrophosphateSolubility;
    ws->species[Species::HP2O7].gamma = 0.5;
    ComputeSolubilities(*ws);
    // HP2O7 = 10^(pK1 - pH) ap / gamma(380) doubles; pK1 = 1.52 at 25 C.
    const double gP2o7 = ws->FreePyrophosphate.gamma;
    const double q =
        std::pow(10.0, -14.7 - 2.0 * std::log10(ws->species[Species::Ca].activity)) / gP2o7;
    const double hp2o7 = std::pow(10.0, 1.52 - 8.0) * gP2o7 * q;
    // The difference of two totals far larger than the term: agreement to 1e-5 of it.
    EXPECT_NEAR(ws->fullPass.pyrophosphateSolubility - withOne, hp2o7, 1e-5 * hp2o7);
}

} // namespace
