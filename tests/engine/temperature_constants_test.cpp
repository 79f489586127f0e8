// Tests of the run temperature and the temperature-dependent constants: water properties and
// Debye-Hueckel terms, van 't Hoff constants, the analytic constants and their extrapolation.
// Expected values are computed here, independently, from the formulas the engine documents.
#include "engine/temperature_constants.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Density, dielectric constant and Debye-Hueckel A and B re-derived from their formulas.
WaterProperties ExpectedWaterProperties(double T, double t) {
    WaterProperties p{};
    // The density fit runs on the distance below 374.11 C: at 25 C tau is 349.11 and its cube root
    // about 7.04, which gives roughly 0.5676 / 0.5695, about 0.997.
    const double tau = 374.11 - t;
    p.density = (1 + 0.1342489 * std::cbrt(tau) - 0.003946263 * tau) /
                (3.1975 - 0.3151548 * std::cbrt(tau) - 0.001203374 * tau +
                 7.48908e-13 * tau * tau * tau * tau);
    // The lower branch is a polynomial in Celsius and the upper one a function of kelvin, so both
    // arguments must describe the same temperature. 25 C gives about 78.3 from the first, 393.16 K
    // about 50.4 from the second.
    p.dielectric = T < 373.16
                       ? 87.74 - 0.4008 * t + 9.398e-4 * t * t - 1.41e-6 * t * t * t
                       : 5321 / T + 233.76 - 0.9297 * T + 0.001417 * T * T - 8.292e-7 * T * T * T;
    const double epsT = p.dielectric * T;
    p.debyeA = 1.8246e6 * std::sqrt(p.density) / (epsT * std::sqrt(epsT));
    p.debyeB = 50.29 * std::sqrt(p.density) / std::sqrt(epsT);
    return p;
}

struct TempCase {
    const char* name;
    double tempK;
    double tempC;
};

const TempCase kTemperatures[] = {
    {"25 C", 298.16, 25.0},
    {"60 C", 333.16, 60.0},
    {"120 C, second dielectric branch", 393.16, 120.0},
};

TEST(WaterProperties, MatchTheirFormulas) {
    for (const TempCase& c : kTemperatures) {
        SCOPED_TRACE(c.name);
        const WaterProperties got = ComputeWaterProperties(c.tempK, c.tempC);
        const WaterProperties want = ExpectedWaterProperties(c.tempK, c.tempC);
        EXPECT_NEAR(got.density, want.density, 1e-12);
        EXPECT_NEAR(got.dielectric, want.dielectric, 1e-10);
        EXPECT_NEAR(got.debyeA, want.debyeA, 1e-12);
        EXPECT_NEAR(got.debyeB, want.debyeB, 1e-12);
    }
}

TEST(WaterProperties, AgreeWithTextbookValuesAt25C) {
    // Textbook values for water at 25 C: density 0.997 g/cm3, dielectric constant 78.4,
    // A = 0.511 and B = 0.329 (per Angstrom).
    const WaterProperties p = ComputeWaterProperties(298.16, 25.0);
    EXPECT_NEAR(p.density, 0.997, 0.002);
    EXPECT_NEAR(p.dielectric, 78.4, 0.2);
    EXPECT_NEAR(p.debyeA, 0.511, 0.002);
    EXPECT_NEAR(p.debyeB, 0.329, 0.002);
}

// Fixture for the temperature stage, which reads global tables. Filling them before each test
// undoes edits such as the raised calcite constant below, and the filled mark records that the
// fill is done.
class TemperatureConstants : public ::testing::Test {
protected:
    void SetUp() override {
        FillThermoDatabase();
        ThermoDatabaseFilled = ThermoDatabaseFilledMark;
        ResetUnitSettings();
    }
    void TearDown() override { ResetUnitSettings(); }

    // Stage 7 at a given temperature.
    static EngineWorkspace& At(EngineWorkspace& ws, double tempK) {
        // Both temperatures come from one kelvin value, so they cannot disagree. The caller's own
        // workspace is filled and handed back; ConstantsBlock lies outside it and has to be read
        // before the next call.
        ws.TempK = tempK;
        ws.TempC = tempK - 273.16;
        ComputeTemperatureConstants(ws);
        return ws;
    }
};

// log K(T) = log K25 - dH (298.16 - T) / (298.16 T R ln10), R = 0.00198719 kcal/(mol K).
double VantHoff(double logK25, double enthalpy, double T) {
    // At 298.16 K the second term vanishes and log K25 is returned. For water at 333.16 K it is
    // 13.35 * 35 / 454.5 = 1.028, so log Kw rises from -14 to -12.972; a positive enthalpy makes K
    // grow with temperature.
    return logK25 - enthalpy * (298.16 - T) / (298.16 * T * 0.00198719 * 2.302585093);
}

TEST_F(TemperatureConstants, KwFollowsVantHoffAndReachesConstantsBlock) {
    for (double T : {298.16, 333.16}) {
        SCOPED_TRACE(T);
        EngineWorkspace ws{};
        At(ws, T);
        const double logKw = VantHoff(-14.0, 13.35, T);
        EXPECT_NEAR(ws.ReactionLogK[Reaction::Water], logKw, 1e-12);
        EXPECT_NEAR(std::log10(ws.KwT), logKw, 1e-12);
        EXPECT_FLOAT_EQ(ConstantsBlock[0], static_cast<float>(std::pow(10.0, logKw)));
    }
}

TEST_F(TemperatureConstants, ZeroEnthalpyKeepsTheSameKAtEveryTemperature) {
    EngineWorkspace cold{};
    EngineWorkspace hot{};
    At(cold, 283.16);
    At(hot, 353.16);
    // Reactions 6, 30 and 257 are listed with enthalpy 0 and 600 is not listed at all. The
    // temperature term is then multiplied by zero, so the two runs must agree exactly, without a
    // tolerance.
    for (int r : {6, 30, 257, 600}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cold.ReactionK[r], hot.ReactionK[r]);
    }
    EXPECT_EQ(cold.ReactionK[600], 1.0); // unlisted: log K 0
}

TEST_F(TemperatureConstants, PerRunReplacementsFeedTheConstants) {
    EngineWorkspace ws{};
    At(ws, 333.16);
    // SetUp leaves the filled values in the table: -59.42 for hydroxyapatite, -3.02 for amorphous
    // silica and 1.51 for Na2SO4. The expected numbers start from others, so the stage itself must
    // put the replacements in before it uses them.
    EXPECT_NEAR(ws.ReactionLogK[Reaction::Hydroxyapatite], VantHoff(-52.76, 17.23, 333.16), 1e-12);
    EXPECT_NEAR(ws.ReactionLogK[Reaction::AmorphousSilica], VantHoff(-2.71, 4.44, 333.16), 1e-12);
    EXPECT_NEAR(ws.ReactionLogK[Reaction::Na2SO4], VantHoff(-1.512, -2.64, 333.16), 1e-12);
}

// A run at the temperature of the run before it gives every constant as that run did, and follows
// what changed since: the reaction table, and the Celsius temperature behind the same kelvin.
TEST_F(TemperatureConstants, RepeatedTemperatureGivesTheSameConstantsAndFollowsTheTable) {
    for (bool preparation : {true, false}) {
        SCOPED_TRACE(preparation ? "preparation" : "full");
        // Takes Celsius apart from kelvin, unlike At, so that one can change while the other
        // stays.
        auto run = [preparation](EngineWorkspace& ws, double tempK, double tempC) {
            ws.preparationPass = preparation;
            ws.TempK = tempK;
            ws.TempC = tempC;
            ComputeTemperatureConstants(ws);
        };
        EngineWorkspace first{};
        EngineWorkspace again{};
        run(first, 333.16, 60.0);
        run(again, 333.16, 60.0);
        EXPECT_EQ(std::memcmp(first.ReactionLogK, again.ReactionLogK, sizeof first.ReactionLogK),
                  0);
        EXPECT_EQ(std::memcmp(first.ReactionK, again.ReactionK, sizeof first.ReactionK), 0);
        for (auto member :
             {&EngineWorkspace::Density, &EngineWorkspace::SqrtDensity,
              &EngineWorkspace::DielectricConstant, &EngineWorkspace::DebyeA,
              &EngineWorkspace::DebyeB, &EngineWorkspace::VantHoffFactor, &EngineWorkspace::KwAt312,
              &EngineWorkspace::KwAt313, &EngineWorkspace::KwT})
            EXPECT_EQ(first.*member, again.*member);

        // A changed log K at 25 C at the same temperature.
        ReactionLogK25[Reaction::Calcite] += 0.5;
        EngineWorkspace changedLogK{};
        run(changedLogK, 333.16, 60.0);
        // Log K at 25 C enters the van 't Hoff formula as a plain summand, so raising it by 0.5
        // raises the result by 0.5 at any temperature.
        EXPECT_NEAR(changedLogK.ReactionLogK[Reaction::Calcite],
                    first.ReactionLogK[Reaction::Calcite] + 0.5, 1e-12);
        EXPECT_NEAR(std::log10(changedLogK.ReactionK[Reaction::Calcite]),
                    changedLogK.ReactionLogK[Reaction::Calcite], 1e-12);
        // The edit was made in the global table. Refilling takes the 0.5 back, and the next run
        // must drop the changed constant although the temperature has not moved.
        FillThermoDatabase();
        run(again, 333.16, 60.0);
        EXPECT_EQ(again.ReactionK[Reaction::Calcite], first.ReactionK[Reaction::Calcite]);

        // A changed enthalpy of water at the same temperature.
        ReactionEnthalpy[Reaction::Water] = 14.0;
        EngineWorkspace changedEnthalpy{};
        run(changedEnthalpy, 333.16, 60.0);
        EXPECT_NEAR(std::log10(changedEnthalpy.KwT), VantHoff(-14.0, 14.0, 333.16), 1e-12);
        EXPECT_EQ(ConstantsBlock[0], static_cast<float>(changedEnthalpy.KwT));
        // Boric acid above 313.16 K is extrapolated through Kw at 312.16 K and 313.16 K.
        EXPECT_NE(changedEnthalpy.KwAt313, first.KwAt313);
        // Only the row of water was edited, so this constant can change solely through Kw.
        EXPECT_NE(changedEnthalpy.ReactionK[Reaction::H2BO3], first.ReactionK[Reaction::H2BO3]);
        FillThermoDatabase();
        run(again, 333.16, 60.0);
        EXPECT_EQ(again.KwT, first.KwT);

        // The same kelvin with another Celsius value: the water properties follow the Celsius.
        EngineWorkspace celsius{};
        // 59.5 C does not belong to 333.16 K; the mismatch shows that a new Celsius value alone is
        // enough to change the water properties.
        run(celsius, 333.16, 59.5);
        const WaterProperties p = ComputeWaterProperties(333.16, 59.5);
        EXPECT_EQ(celsius.Density, p.density);
        EXPECT_EQ(celsius.DebyeA, p.debyeA);
        EXPECT_NE(celsius.Density, first.Density);
    }
}

// Carbonic acid K1 and K2 and the other analytic functions up to 313.16 K.
double CarbonicK1(double T) {
    return 8.153 - 0.02194 * T - 2382.3 / T;
}
double CarbonicK2(double T) {
    return 5.388 - 0.02199 * T - 2730.7 / T;
}
// Straight line in 1/T through (312.16 K, f1) and (313.16 K, f2).
double Line(double f1, double f2, double T) {
    // The last factor is zero at 312.16 K and cancels the denominator at 313.16 K, so the line
    // returns f1 and f2 there. It therefore joins the analytic function at 313.16 K without a
    // step.
    return f1 - (f2 - f1) / (1 / 312.16 - 1 / 313.16) * (1 / T - 1 / 312.16);
}

TEST_F(TemperatureConstants, AnalyticCarbonateConstantsAndTheirExtrapolation) {
    struct Case {
        double T;
        double logK1;
        double logK2;
    };
    // 313.16 K is still on the analytic function and 314.16 K already on the line, so the pair
    // brackets the switch; 353.16 K checks the line far from the two points that define it.
    const Case cases[] = {
        {298.16, CarbonicK1(298.16), CarbonicK2(298.16)},
        {313.16, CarbonicK1(313.16), CarbonicK2(313.16)},
        {314.16, Line(CarbonicK1(312.16), CarbonicK1(313.16), 314.16),
         Line(CarbonicK2(312.16), CarbonicK2(313.16), 314.16)},
        {353.16, Line(CarbonicK1(312.16), CarbonicK1(313.16), 353.16),
         Line(CarbonicK2(312.16), CarbonicK2(313.16), 353.16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        EngineWorkspace ws{};
        At(ws, c.T);
        EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::CarbonicK1]), c.logK1, 1e-9);
        EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::CarbonicK2]), c.logK2, 1e-9);
    }
    // At 25 C the analytic functions agree with the tabulated constants (-6.38 and -10.33).
    EngineWorkspace ws{};
    At(ws, 298.16);
    EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::CarbonicK1]), -6.38, 0.01);
    EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::CarbonicK2]), -10.33, 0.01);
}

TEST_F(TemperatureConstants, BorateConstantCarriesLogKw) {
    // Reaction 25: 1573.21 / T + 28.6059 + 0.012078 T - 13.2258 log10 T + log10 Kw.
    const double T = 298.16;
    EngineWorkspace ws{};
    At(ws, T);
    // At 25 C the sum is 5.276 + 28.606 + 3.601 - 32.727 - 14 = -9.24, which is also the tabulated
    // log K of this reaction.
    const double expected =
        1573.21 / T + 28.6059 + 0.012078 * T - 13.2258 * std::log10(T) + VantHoff(-14.0, 13.35, T);
    EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::H2BO3]), expected, 1e-9);
    // Above 313.16 K, through the line whose ends use Kw at 312.16 K and 313.16 K.
    const auto at = [](double t) {
        return 1573.21 / t + 28.6059 + 0.012078 * t - 13.2258 * std::log10(t) +
               VantHoff(-14.0, 13.35, t);
    };
    EngineWorkspace hot{};
    At(hot, 343.16);
    EXPECT_NEAR(std::log10(hot.ReactionK[Reaction::H2BO3]), Line(at(312.16), at(313.16), 343.16),
                1e-9);
}

TEST_F(TemperatureConstants, AnhydriteAndGypsum) {
    const auto anhydrite = [](double T) { return 197.52 - 8669.8 / T - 69.835 * std::log10(T); };
    const auto gypsum = [](double T) { return 68.2401 - 3221.51 / T - 25.0627 * std::log10(T); };
    struct Case {
        double T;
        double logAnhydrite;
        double logGypsum;
    };
    // Above 313.16 K gypsum follows a line in 1/T through -4.6 at 313.16 K and -5.11 at 383.16 K.
    // The slope is -0.51 / 0.00058338, about -874, so 353.16 K gives -4.6 - 0.316 = -4.916.
    const double gypsumSlope = (-5.11 + 4.6) / (1 / 313.16 - 1 / 383.16);
    const double anhydriteSlope =
        (anhydrite(424.16) - anhydrite(423.16)) / (1 / 423.16 - 1 / 424.16);
    // At 313.16 K the gypsum formula gives about -4.598, not the -4.6 the line starts from, so
    // that case tells which side the boundary belongs to. Anhydrite still has its formula at
    // 383.16 K and is on its own line at 443.16 K.
    const Case cases[] = {
        {298.16, anhydrite(298.16), gypsum(298.16)},
        {313.16, anhydrite(313.16), gypsum(313.16)},
        {353.16, anhydrite(353.16), -4.6 - gypsumSlope * (1 / 353.16 - 1 / 313.16)},
        {383.16, anhydrite(383.16), -5.11},
        {443.16, anhydrite(423.16) - anhydriteSlope * (1 / 443.16 - 1 / 423.16),
         -4.6 - gypsumSlope * (1 / 443.16 - 1 / 313.16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        EngineWorkspace ws{};
        At(ws, c.T);
        EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::Anhydrite]), c.logAnhydrite, 1e-9);
        EXPECT_NEAR(std::log10(ws.ReactionK[Reaction::Gypsum]), c.logGypsum, 1e-9);
    }
}

TEST(KFromLogK, HoldsBeyondTheDoubleRange) {
    // 10^-1000 would underflow to zero in a double; holding it at 1e-307 keeps K positive, so
    // dividing by it or taking its logarithm still works. On the large side log K 308 gives 1e307.
    EXPECT_EQ(KFromLogK(308.0), 1e307);
    EXPECT_EQ(KFromLogK(-308.0), 1e-307);
    EXPECT_EQ(KFromLogK(-1000.0), 1e-307);
    EXPECT_DOUBLE_EQ(KFromLogK(-2.0), 0.01);
    EXPECT_TRUE(std::isfinite(KFromLogK(307.9)));
}

struct RunTempCase {
    const char* name;
    bool preparation;
    std::int16_t unit;
    double entered;
    double tempC;
    double tempF;
};

// Unit codes as the rows use them: 0 Fahrenheit, 1 Celsius, 2 kelvin. Each entry is checked in all
// three scales: 300 K is 26.84 C and 80.312 F.
const RunTempCase kRunTemperatures[] = {
    {"full pass, 140 F", false, 0, 140.0, 60.0, 140.0},
    {"full pass, 60 C", false, 1, 60.0, 60.0, 140.0},
    {"full pass, 300 K", false, 2, 300.0, 300.0 - 273.16, 1.8 * (300.0 - 273.16) + 32.0},
    {"preparation pass at the water's own temperature", true, 1, 60.0, 60.0, 140.0},
    {"preparation pass in F", true, 0, 140.0, 60.0, 140.0},
};

TEST(SetRunTemperature, ByPassAndTemperatureUnit) {
    for (const RunTempCase& c : kRunTemperatures) {
        SCOPED_TRACE(c.name);
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = c.unit;
        EngineWorkspace ws{};
        ws.preparationPass = c.preparation;
        ws.InputValue[IonSlot::Temperature] = c.entered;
        SetRunTemperature(ws);
        EXPECT_NEAR(ws.TempC, c.tempC, 1e-12);
        EXPECT_NEAR(ws.TempF, c.tempF, 1e-12);
        EXPECT_NEAR(ws.TempK, c.tempC + 273.16, 1e-12);
    }
    ResetUnitSettings();
}

} // namespace
