// Tests of the scaling and corrosion indices: saturation pH with Langelier and Ryznar, Puckorius,
// Larson-Skold, buffer capacity, C.C.P.P., D.I.C. and the carbonate balance pH step.
#include "engine/full_pass.h"

#include "full_pass_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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
        const SaturationPhResult r =
            CalcSaturationPh(c.ca, c.alk, c.mOH, c.mH, 0.9, 0.9, 7.5, 4e-11, 1e-14, -8.0);
        EXPECT_FALSE(r.defined);
        EXPECT_EQ(r.saturationPh, 0.0);
        EXPECT_EQ(r.langelier, -14.0);
        EXPECT_EQ(r.ryznar, 14.0);
        EXPECT_EQ(r.langelier + r.ryznar, r.saturationPh); // the failure pair sums to pHs 0
    }
}

TEST(CalcSaturationPh, CalciteIsSaturatedAtThePhItFinds) {
    // At pHs the carbonate alkalinity D = HCO3 (1 + 2 K2'/H) carries CO3 = Ks' / Ca_T, so
    // Ca_T CO3 / Ks' = 1. The half step of the search moves pHs by about K2'/H, so allow 1 %.
    const double ca = 2.5e-3, alk = 3e-3, k2 = std::pow(10.0, -10.2), kw = 1e-14;
    const double logKs = -8.3, gH = 0.9, gOH = 0.88;
    const SaturationPhResult r = CalcSaturationPh(ca, alk, 1e-6, 1e-8, gH, gOH, 8.0, k2, kw, logKs);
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
        EXPECT_EQ(ws->fullPass.puckorius, 14.0);
        EXPECT_EQ(EngineResults[ResultSlot::Puckorius], 14.0f);
    }
}

TEST(Indices, LarsonSkold) {
    const auto ws = IndicesOf(fixture::CoolingWater());
    EXPECT_DOUBLE_EQ(ws->fullPass.larsonSkold,
                     (2.0 * ws->SulfateTotal + ws->ChlorideTotal) /
                         (2.0 * ws->CarbonateTotal + ws->BicarbonateTotal));
    Water w = fixture::CoolingWater();
    w.alkalinity = 0.0;
    EXPECT_EQ(IndicesOf(w)->fullPass.larsonSkold, 99.0);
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

// The equilibrium alkalinity (C / P)(Acy - W) - W of the search's balance at a pH.
double EquilibriumAlkalinity(const CcppConstants& k, double ph, double acy) {
    const double H = k.gammaH * std::pow(10.0, -ph);
    const double P = (2.0 * H + k.k1) / k.k1;
    const double W = H - k.kw / H;
    const double C = (2.0 * k.k2 + H) / H;
    return (C / P) * (acy - W) - W;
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
        double ccpp = 0.0;
        EXPECT_EQ(SolvePhFromCarbonateAlk(in.constants, in.ksCond, ws->CalciumTotal, in.alkalinity,
                                          in.acidity, in.ph, &ccpp),
                  0);
        EXPECT_NEAR(ccpp, ws->fullPass.ccpp, 1e-9 * std::fabs(ccpp));
    }
}

// The search starts from the water itself: the constants of its own full pass (not those of a
// preparation pass at 25 C), its pH, the alkalinity its acidity has there under the search's
// balance (so that a start at equilibrium reports nothing to precipitate), and the free-ion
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
    EXPECT_NE(in.constants.k1, ConstantsBlock[ConstSlot::K1Cond]); // the block is at 25 C
    EXPECT_EQ(in.ph, ws->WorkingPh);
    EXPECT_EQ(in.acidity, static_cast<double>(TotalAcidity));
    EXPECT_NEAR(in.alkalinity, EquilibriumAlkalinity(in.constants, in.ph, in.acidity),
                1e-12 * in.alkalinity);
    const double logKs = ws->ReactionLogK[Reaction::Calcite] -
                         std::log10(ws->species[Species::Ca].gamma) -
                         std::log10(ws->species[Species::CO3].gamma);
    EXPECT_NEAR(std::log10(in.ksCond), logKs, 1e-12);
}

// The search's report: a converged search ends within the tolerance, at the pH whose equilibrium
// alkalinity gives the C.C.P.P.; a search held at pH 1 runs to its limit.
TEST(SolvePhFromCarbonateAlk, ReportsHowTheSearchEnded) {
    Water w = fixture::CoolingWater();
    w.tempC = 25.0;
    w.ph = 8.5;
    w.calciumMgL = 200.0;
    const auto ws = IndicesOf(w);
    const CcppInputs in = CcppInputsOf(*ws, TotalAcidity);
    const double target = 2.0 * ws->CalciumTotal - in.alkalinity;
    double ccpp = 0.0;
    ASSERT_EQ(SolvePhFromCarbonateAlk(in.constants, in.ksCond, ws->CalciumTotal, in.alkalinity,
                                      in.acidity, in.ph, &ccpp),
              0);
    const CcppSearchReport converged = LastCcppSearch;
    EXPECT_EQ(converged.end, CcppSearchEnd::Converged);
    EXPECT_GT(converged.iterations, 1);
    EXPECT_LT(converged.iterations, CcppMaxIterations);
    EXPECT_LT(converged.lastMismatch, 0.001 * std::fabs(target));
    EXPECT_LT(converged.lastPh, w.ph); // a scaling water: the equilibrium lies below its pH
    EXPECT_NEAR(
        ccpp,
        (in.alkalinity - EquilibriumAlkalinity(in.constants, converged.lastPh, in.acidity)) *
            50000.0,
        1e-9 * std::fabs(ccpp));

    // 2 Ca - Alk far above any balance value: the search is held at pH 1 to its limit.
    const double acy = 1.0;
    ASSERT_EQ(SolvePhFromCarbonateAlk(in.constants, 1e-8, 1e9, 3e-3, acy, 8.0, &ccpp), -1);
    const CcppSearchReport limit = LastCcppSearch;
    EXPECT_EQ(limit.end, CcppSearchEnd::IterationLimit);
    EXPECT_EQ(limit.iterations, CcppMaxIterations);
    EXPECT_EQ(limit.lastPh, 1.0);
    EXPECT_GT(limit.lastMismatch, 0.001 * (2.0 * 1e9 - 3e-3));
    EXPECT_NEAR(ccpp, (3e-3 - EquilibriumAlkalinity(in.constants, 1.0, acy)) * 50000.0,
                1e-9 * std::fabs(ccpp));
}

TEST(SolvePhFromCarbonateAlk, ZeroDenominatorEndsAsNoConvergence) {
    const CcppConstants k = ConstantsOf(*IndicesOf(fixture::CoolingWater()));
    // The acidity that makes C Acy - W vanish at the start pH.
    const double H = k.gammaH * std::pow(10.0, -8.0);
    const double W = H - k.kw / H;
    const double C = (2.0 * k.k2 + H) / H;
    double ccpp = 12345.0;
    EXPECT_EQ(SolvePhFromCarbonateAlk(k, 1e-8, 2e-3, 3e-3, W / C, 8.0, &ccpp), -1);
    EXPECT_TRUE(std::isfinite(ccpp));
    EXPECT_NE(ccpp, 12345.0);
    EXPECT_EQ(LastCcppSearch.end, CcppSearchEnd::ZeroDenominator);
    EXPECT_EQ(LastCcppSearch.iterations, 1);
    EXPECT_EQ(LastCcppSearch.lastPh, 8.0);
}

TEST(SolvePhFromCarbonateAlk, SearchStopsAtPhOne) {
    // With 2 Ca - Alk far above any balance value the search only moves down; it is held at
    // pH 1 and ends there without converging, the C.C.P.P. taken at pH 1.
    const CcppConstants k = ConstantsOf(*IndicesOf(fixture::CoolingWater()));
    const double alk = 3e-3, acy = 1.0; // C Acy - W stays positive down to pH 1
    const double expected = (alk - EquilibriumAlkalinity(k, 1.0, acy)) * 50000.0;
    double ccpp = 0.0;
    EXPECT_EQ(SolvePhFromCarbonateAlk(k, 1e-8, 1e9, alk, acy, 8.0, &ccpp), -1);
    EXPECT_NEAR(ccpp, expected, 1e-9 * std::fabs(expected));
}

TEST(SolvePhFromCarbonateAlk, WithoutCarbonateConstantsNothingIsComputed) {
    const CcppConstants good = ConstantsOf(*IndicesOf(fixture::CoolingWater()));
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        CcppConstants k = good;
        (missing == 0 ? k.k1 : missing == 1 ? k.k2 : k.gammaH) = 0.0;
        double ccpp = 5.0;
        EXPECT_EQ(SolvePhFromCarbonateAlk(k, 1e-8, 2e-3, 3e-3, 3e-3, 8.0, &ccpp), -1);
        EXPECT_EQ(ccpp, 0.0);
        EXPECT_EQ(LastCcppSearch.end, CcppSearchEnd::NoConstants);
        EXPECT_EQ(LastCcppSearch.iterations, 0);
    }
}

// --- Carbonate balance pH step -----------------------------------------------------------------

double BalancePolynomial(double ph, double b, double c, double d, double e, double f, double g) {
    const double r = 1.0 / (std::pow(10.0, ph) * g);
    return r * r * r * r + (b + f) * r * r * r - (d - b * c + (e - f) * b) * r * r -
           b * (c * (2.0 * e - f) + d) * r - b * c * d;
}

TEST(StepCarbonateBalancePh, At25CTheStartPhStands) {
    EXPECT_EQ(StepCarbonateBalancePh(7.3, 4e-7, 5e-11, 1e-14, 2e-3, 1e-3, 1.0, 0.0, 25.0), 7.3);
    EXPECT_EQ(StepCarbonateBalancePh(7.3, 4e-7, 5e-11, 1e-14, 2e-3, 1e-3, 1.0, 0.0, 25.0009), 7.3);
}

TEST(StepCarbonateBalancePh, EndsNextToTheRootOfTheBalance) {
    const double b = 4.5e-7, c = 4.7e-11, d = 1e-14, e = 2e-3, f = 1e-3, g = 1.0;
    for (double t : {20.0, 30.0}) {
        SCOPED_TRACE(t);
        const double ph = StepCarbonateBalancePh(6.0, b, c, d, e, f, g, 0.0, t);
        // The sign of the balance changes within a few final steps of the result.
        const double below = BalancePolynomial(ph - 0.005, b, c, d, e, f, g);
        const double above = BalancePolynomial(ph + 0.005, b, c, d, e, f, g);
        EXPECT_LT(below * above, 0.0) << "pH " << ph;
    }
}

TEST(StepCarbonateBalancePh, NoTurnWithinAHundredStepsGivesTheStartBack) {
    // E = r^4 only: it falls steadily as the pH rises and never changes sign.
    EXPECT_EQ(StepCarbonateBalancePh(7.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 20.0), 7.0);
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
