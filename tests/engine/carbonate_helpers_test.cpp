// The pH balance solver and the carbonate helpers, with the ConstantsBlock set by the test.
#include "engine/carbonate_helpers.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kK1 = 4.466836e-7;  // 10^-6.35
constexpr double kK2 = 4.677351e-11; // 10^-10.33
constexpr double kKw = 1e-14;

void SetConstants(double gammaH = 1.0) {
    prep::ResetEngineGlobals();
    ConstantsBlock[ConstSlot::K1Cond] = static_cast<float>(kK1);
    ConstantsBlock[ConstSlot::K2Cond] = static_cast<float>(kK2);
    ConstantsBlock[ConstSlot::KwPrep] = static_cast<float>(kKw);
    ConstantsBlock[ConstSlot::GammaH] = static_cast<float>(gammaH);
    ConstantsBlock[ConstSlot::GammaOH] = 1.0f;
}

// The solver's residual a - r b - (r + 1)(h - Kw / h), r = (h / K1 + 1) / (K2 / h + 1).
double Residual(double p, double a, double b, double gammaH) {
    const double h = std::pow(10.0, -p) / gammaH;
    const double r = (h / kK1 + 1) / (kK2 / h + 1);
    return a - r * b - (r + 1) * (h - kKw / h);
}

// The root of the residual by bisection over 0..14 (it falls with the pH).
double ResidualRoot(double a, double b, double gammaH) {
    double low = 0.0, high = 14.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (Residual(mid, a, b, gammaH) > 0 ? high : low) = mid;
    }
    return 0.5 * (low + high);
}

// Acidity and alkalinity [eq/L] of a closed carbonate water of total carbon c at pH p.
void AcidityAlkalinity(double p, double c, double& a, double& b) {
    const double h = std::pow(10.0, -p);
    const double d = h * h + kK1 * h + kK1 * kK2;
    const double a0 = h * h / d, a1 = kK1 * h / d, a2 = kK1 * kK2 / d;
    a = c * (2 * a0 + a1) + h - kKw / h;
    b = c * (a1 + 2 * a2) + kKw / h - h;
}

TEST(SolvePhBalance, FindsTheRootOfItsBalance) {
    struct Case {
        double ph, carbon, gammaH;
    };
    // Carbonate waters (a > 0 and b > 0) and a caustic one (a < 0 and b > 0, start at pK2).
    const Case cases[] = {
        {6.0, 3e-3, 1.0}, {7.5, 3e-3, 1.0}, {9.0, 3e-3, 0.9}, {10.5, 1e-3, 1.0}, {11.8, 1e-4, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pH " << c.ph);
        SetConstants(c.gammaH);
        double a = 0, b = 0;
        AcidityAlkalinity(c.ph, c.carbon, a, b);
        const SearchResult r = SolvePhBalance(0, static_cast<float>(a), static_cast<float>(b));
        EXPECT_EQ(r.end, SearchEnd::Converged);
        const float ph = static_cast<float>(r.x);
        EXPECT_EQ(static_cast<double>(ph), r.x); // a float pH
        EXPECT_NEAR(ph, ResidualRoot(a, b, c.gammaH), 2e-3);
        EXPECT_GE(ph, 0.0f);
        EXPECT_LE(ph, 14.0f);

        const SearchResult viaAdapter = CallSolvePhBalance(a, b, 1, 2, 3, 4, 5, 6);
        EXPECT_EQ(viaAdapter.x, r.x);
        EXPECT_EQ(viaAdapter.end, r.end);
    }
}

// Waters with mineral acidity: without carbonate (a = -b = h - Kw / h) and with a little. The
// stepping search settles short of these roots (3.5 came back near 8.8, 2.0 near 11.1); the
// solver then takes the root of the residual's sign change.
TEST(SolvePhBalance, AcidWatersKeepTheirPh) {
    struct Case {
        double ph, carbon, gammaH;
    };
    const Case cases[] = {
        {2.0, 0.0, 1.0}, {3.5, 0.0, 1.0}, {4.5, 0.0, 0.9}, {3.0, 2e-3, 1.0}, {4.2, 5e-4, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pH " << c.ph << " carbon " << c.carbon);
        SetConstants(c.gammaH);
        double a = 0, b = 0;
        AcidityAlkalinity(c.ph, c.carbon, a, b);
        ASSERT_LT(b, 0.0); // mineral acidity
        const SearchResult r = SolvePhBalance(0, static_cast<float>(a), static_cast<float>(b));
        EXPECT_TRUE(SearchGaveValue(r.end)) << static_cast<int>(r.end);
        const float ph = static_cast<float>(r.x);
        EXPECT_NEAR(ph, ResidualRoot(a, b, c.gammaH), 1e-4);
        // Without carbonate and with gamma(H+) = 1 the root is the pH the water was built at.
        if (c.gammaH == 1.0 && c.carbon == 0.0) {
            EXPECT_NEAR(ph, c.ph, 1e-4);
        }
        const SearchResult viaAdapter = CallSolvePhBalance(a, b, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(viaAdapter.x, r.x);
    }
}

// Mode 1 forms a and b from the working analysis.
TEST(SolvePhBalance, ModeOneReadsTheWorkingAnalysis) {
    SetConstants();
    float* v = WorkingAnalysis.values;
    v[IonSlot::CarbonicAcid] = 12.0f;
    v[IonSlot::Bicarbonate] = 180.0f;
    v[IonSlot::Carbonate] = 2.0f;
    const double a = 12.0 / 31017.7 + 180.0 / 61017.3;
    const double b = 180.0 / 61017.3 + 2.0 / 30004.7;
    const SearchResult fromSlots = SolvePhBalance(1, 0.0f, 0.0f);
    const SearchResult fromArguments =
        SolvePhBalance(0, static_cast<float>(a), static_cast<float>(b));
    EXPECT_EQ(fromSlots.end, SearchEnd::Converged);
    EXPECT_EQ(fromSlots.x, fromArguments.x);
    EXPECT_NEAR(fromSlots.x, ResidualRoot(a, b, 1.0), 2e-3);
}

// No acidity and no alkalinity: the pH of the H+ figure, or neutral without one; no search runs.
TEST(SolvePhBalance, NoAcidityNorAlkalinity) {
    SetConstants(0.9);
    const SearchResult neutral = SolvePhBalance(0, 0.0f, 0.0f);
    EXPECT_EQ(neutral.end, SearchEnd::Converged);
    EXPECT_EQ(neutral.evaluations, 0);
    EXPECT_EQ(neutral.x, 7.0);
    WorkingAnalysis.values[IonSlot::HydrogenIon] = 0.002f;
    const SearchResult acid = SolvePhBalance(0, 0.0f, 0.0f);
    EXPECT_EQ(acid.end, SearchEnd::Converged);
    EXPECT_NEAR(acid.x, -std::log10(0.9 * 0.002 / 1008.0), 1e-5);
}

// Before any preparation pass the constants are 0: nothing to search, and no pH given (not a
// number), which no caller may take for one.
TEST(SolvePhBalance, UnknownConstantsGiveNoPh) {
    prep::ResetEngineGlobals();
    const SearchResult r = SolvePhBalance(0, 1e-3f, 2e-3f);
    EXPECT_EQ(r.end, SearchEnd::NotSearched);
    EXPECT_EQ(r.evaluations, 0);
    EXPECT_TRUE(std::isnan(r.x));
}

TEST(PhFromCarbonateRatio, BranchesByTheCarbonateToBicarbonateRatio) {
    SetConstants();
    float ph = -1.0f;
    PhFromCarbonateRatio(10.0f, 0.0f, 5.0f, &ph);
    EXPECT_EQ(ph, 0.0f); // no bicarbonate

    // Carbonate exactly twice the bicarbonate in moles takes the K1 branch (strictly greater).
    const float bicarbonate = 61.0173f;
    const float carbonate = 2 * 60.0094f;
    PhFromCarbonateRatio(62.0253f, bicarbonate, carbonate, &ph);
    EXPECT_NEAR(ph, -std::log10(static_cast<float>(kK1)), 1e-4);

    // More carbonate: K2 branch, -log10(K2 h / c).
    PhFromCarbonateRatio(62.0253f, 61.0173f, 4 * 60.0094f, &ph);
    EXPECT_NEAR(ph, -std::log10(static_cast<float>(kK2) / 4), 1e-4);

    // No carbonic acid in the K1 branch: its failure value instead of an infinite pH.
    PhFromCarbonateRatio(0.0f, 61.0173f, 0.0f, &ph);
    EXPECT_EQ(ph, 0.0f);
}

TEST(CarbonShift, EqualPhsShiftNothing) {
    SetConstants();
    WorkingAnalysis.values[IonSlot::AlkalinitySum] = 0.004f;
    float co2 = -1.0f;
    EXPECT_EQ(CalcCo2ForPhShift(&co2, 7.5f, 150.0f, 7.5f), 0);
    EXPECT_EQ(co2, 0.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::AlkalinitySum], 0.004f);

    float equivalents = -1.0f;
    float alkalinity = 150.0f;
    EXPECT_EQ(CalcAcidBaseEquivalents(&equivalents, 7.5f, &alkalinity, 7.5f), 0);
    EXPECT_EQ(equivalents, 0.0f);
    EXPECT_NEAR(alkalinity, 150.0f, 1e-4);
}

// C(p) = r A + (r + 1)(h - Kw / h) at both pHs, hand-computed here in double precision.
TEST(CarbonShift, CarbonDioxideAndEquivalentsBetweenTwoPhs) {
    auto C = [](double p, double A) {
        const double h = std::pow(10.0, -p);
        const double r = (h / static_cast<float>(kK1) + 1) / (static_cast<float>(kK2) / h + 1);
        return r * A + (r + 1) * (h - static_cast<float>(kKw) / h);
    };
    SetConstants();
    WorkingAnalysis.values[IonSlot::AlkalinitySum] = 0.004f;
    float co2 = 0.0f;
    CalcCo2ForPhShift(&co2, 7.0f, 150.0f, 8.0f);
    const double shift = C(7.0, 150.0 / 50000) - C(8.0, 150.0 / 50000);
    EXPECT_NEAR(co2, 44000 * shift, 1e-3);
    EXPECT_GT(co2, 0.0f); // lowering the pH takes carbon dioxide
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::AlkalinitySum], 0.004 + shift, 1e-7);

    float equivalents = 0.0f;
    float alkalinity = 150.0f;
    CalcAcidBaseEquivalents(&equivalents, 7.0f, &alkalinity, 8.0f);
    const double shift2 = C(7.0, 150.0 / 50044.5) - C(8.0, 150.0 / 50044.5);
    EXPECT_NEAR(equivalents, 50044.5 * shift2, 1e-3);
    EXPECT_NEAR(alkalinity, 150.0 - 50044.5 * shift2, 1e-3);
}

// The three species keep the total carbon and stand in the ratios of K1 and K2.
TEST(CalcCarbonateSpecies, SpreadsTheTotalAtThePh) {
    SetConstants();
    float carbonate = 0, bicarbonate = 0, carbonicAcid = 0;
    CalcCarbonateSpecies(9, 8.3f, 6.0f, 180.0f, 10.0f, &carbonate, &bicarbonate, &carbonicAcid);
    const double total = 180.0 / 61017.3 + 6.0 / 60009.4 + 10.0 / 62025.3;
    const double after = bicarbonate / 61017.3 + carbonate / 60009.4 + carbonicAcid / 62025.3;
    EXPECT_NEAR(after, total, total * 1e-6);
    const double h = std::pow(10.0, -8.3);
    EXPECT_NEAR((bicarbonate / 61.0173) / (carbonicAcid / 62.0253), static_cast<float>(kK1) / h,
                1e-3);
    EXPECT_NEAR((carbonate / 60.0094) / (bicarbonate / 61.0173), static_cast<float>(kK2) / h, 1e-6);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 8.3f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], bicarbonate);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Carbonate], carbonate);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::CarbonicAcid], carbonicAcid);
}

// Records every step of the searches run while it lives.
class TrialRecorder {
public:
    TrialRecorder() { PhBalanceTrials = &trials; }
    ~TrialRecorder() { PhBalanceTrials = nullptr; }
    TrialRecorder(const TrialRecorder&) = delete;
    TrialRecorder& operator=(const TrialRecorder&) = delete;
    std::vector<PhBalanceTrial> trials;
};

// The solver's report: a carbonate water converges within the tolerance 1e-5 min(|a|, |b|); a
// water with mineral acidity settles short of its root, runs to the step limit and takes the root
// of the residual's sign change.
TEST(SolvePhBalance, ReportsHowTheSearchEnded) {
    SetConstants();
    double a = 0, b = 0;
    AcidityAlkalinity(7.5, 3e-3, a, b);
    const SearchResult converged = SolvePhBalance(0, static_cast<float>(a), static_cast<float>(b));
    EXPECT_EQ(converged.end, SearchEnd::Converged);
    EXPECT_GT(converged.evaluations, 10);
    EXPECT_LT(converged.evaluations, PhBalanceMaxIterations);
    const double tolerance = 1e-5 * std::min(std::fabs(a), std::fabs(b));
    EXPECT_LT(std::fabs(converged.fx), tolerance);
    EXPECT_NEAR(converged.fx, Residual(converged.x, a, b, 1.0), tolerance);

    AcidityAlkalinity(3.5, 0.0, a, b);
    TrialRecorder recorder;
    const SearchResult settled = SolvePhBalance(0, static_cast<float>(a), static_cast<float>(b));
    EXPECT_EQ(settled.end, SearchEnd::Settled);
    EXPECT_EQ(settled.evaluations, PhBalanceMaxIterations);
    // The last trial pH lay far from the root: its residual is of the order of the acidity. The
    // root taken instead holds the balance.
    ASSERT_FALSE(recorder.trials.empty());
    EXPECT_GT(std::fabs(Residual(recorder.trials.back().ph, a, b, 1.0)), 0.5 * std::fabs(a));
    EXPECT_NEAR(settled.x, 3.5, 1e-4);
    // Its residual (at the root as a float pH, in the float constants of the ConstantsBlock)
    // is some thousand times smaller.
    EXPECT_LT(std::fabs(settled.fx), 1e-4 * std::fabs(a));
    EXPECT_NEAR(settled.fx, Residual(settled.x, a, b, 1.0), 1e-4 * std::fabs(a));
}

// A step that takes the trial below pH 0 puts it at 0.75 x the step's size instead, one above 14 at
// 14 - 0.75 x the step, and the step halves; the search then keeps stepping against the bound.
// Above: a caustic water of 2 mol/L OH- (root at pH 14.3), searched up from pK2. Below: constants
// that hold r at 1 (K1 of 1000, K2 of 1e-30), so the balance a - b - 2 (h - Kw / h) falls steadily
// with the pH down to its root near pH -0.18; a = 4, b = 1 start the search at pH 3.6, its first
// steps up raise |R| and it turns down in steps of 0.25 until one goes below 0.
TEST(SolvePhBalance, ATrialBeyondTheRangeComesBackByThreeQuartersOfItsStep) {
    struct Case {
        const char* name;
        float k1, k2, a, b;
        bool below;                  // the first clamp is at pH 0, else at 14
        PhBalanceTrial fromClamp[6]; // the clamped trial and the five after it
    };
    double causticA = 0, causticB = 0;
    AcidityAlkalinity(14.3, 0.0, causticA, causticB);
    const Case cases[] = {
        {"below 0",
         1000.0f,
         1e-30f,
         4.0f,
         1.0f,
         true,
         {{0.1875f, -0.125f},
          {0.0625f, -0.125f},
          {0.09375f, -0.0625f},
          {0.03125f, -0.0625f},
          {0.046875f, -0.03125f},
          {0.015625f, -0.03125f}}},
        {"above 14",
         static_cast<float>(kK1),
         static_cast<float>(kK2),
         static_cast<float>(causticA),
         static_cast<float>(causticB),
         false,
         {{13.625f, 0.25f},
          {13.875f, 0.25f},
          {13.8125f, 0.125f},
          {13.9375f, 0.125f},
          {13.90625f, 0.0625f},
          {13.96875f, 0.0625f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConstants();
        ConstantsBlock[ConstSlot::K1Cond] = c.k1;
        ConstantsBlock[ConstSlot::K2Cond] = c.k2;
        TrialRecorder recorder;
        const SearchResult r = SolvePhBalance(0, c.a, c.b);
        const std::vector<PhBalanceTrial>& t = recorder.trials;
        ASSERT_GT(t.size(), 10u);
        for (const PhBalanceTrial& trial : t) {
            EXPECT_GE(trial.ph, 0.0f);
            EXPECT_LE(trial.ph, 14.0f);
        }
        // The first clamp: the first trial that is not the one before it plus its step.
        std::size_t k = 1;
        while (k < t.size() && t[k].ph == t[k - 1].ph + t[k].step)
            ++k;
        ASSERT_LT(k + 6, t.size());
        // The step it halved would have gone past the bound.
        const float overshot = t[k - 1].ph + 2 * t[k].step;
        if (c.below)
            EXPECT_LT(overshot, 0.0f);
        else
            EXPECT_GT(overshot, 14.0f);
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(testing::Message() << "trial " << n << " from the clamp");
            EXPECT_EQ(t[k + n].ph, c.fromClamp[n].ph);
            EXPECT_EQ(t[k + n].step, c.fromClamp[n].step);
        }
        // No root within the range: the last trial is no pH of the water.
        EXPECT_EQ(r.end, SearchEnd::NoRoot);
        EXPECT_EQ(r.x, t.back().ph);
    }
}

// A balance that no pH from 0 to 14 meets: the trials head for 14 and stay there or below, and
// the search says it found no pH; its last trial is no pH of the water.
TEST(SolvePhBalance, WithoutARootTrialsStayAtMost14AndNoPhIsFound) {
    SetConstants();
    TrialRecorder recorder;
    const SearchResult r = SolvePhBalance(0, -10.0f, 10.0f);
    ASSERT_FALSE(recorder.trials.empty());
    for (const PhBalanceTrial& trial : recorder.trials)
        EXPECT_LE(trial.ph, 14.0f);
    EXPECT_GT(recorder.trials.back().ph, 13.5f);
    EXPECT_EQ(r.end, SearchEnd::NoRoot);
    EXPECT_FALSE(SearchGaveValue(r.end));
    EXPECT_EQ(r.x, recorder.trials.back().ph);
}

} // namespace
