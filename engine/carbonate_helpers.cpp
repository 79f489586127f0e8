// The carbonate-system routines: SolvePhBalance with its adapter CallSolvePhBalance,
// PhFromCarbonateRatio, the carbon shift between two pHs (CalcCo2ForPhShift,
// CalcAcidBaseEquivalents), CalcCarbonateSpecies and TestAgainstSeven.
#include "engine/carbonate_helpers.h"
#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/results.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<PhBalanceTrial>* PhBalanceTrials = nullptr;
const StartValues kStartValues(RecordGroup::Engine, PhBalanceTrials);

namespace {

// mg per g, for the species that CalcCarbonateSpecies writes.
constexpr double kMgPerGram = 1000.0;

// The root search behind a stepping search that did not converge: a grid of 0.1 pH over
// 0..14, each sign change bisected 60 times.
constexpr double kRootGridStep = 0.1;
constexpr SearchLimits kRootGrid{.low = 0.0, .high = 14.0, .halvings = 60};

// The constants of the last preparation pass as the routines read them.
struct CarbonateConstants {
    float k1;
    float k2;
    float kw;
    float gammaH;
    float gammaOH;
};

CarbonateConstants LastConstants() {
    return {ConstantsBlock[ConstSlot::K1Cond], ConstantsBlock[ConstSlot::K2Cond],
            ConstantsBlock[ConstSlot::KwPrep], ConstantsBlock[ConstSlot::GammaH],
            ConstantsBlock[ConstSlot::GammaOH]};
}

float& Slot(int ionSlot) {
    return WorkingAnalysis.values[ionSlot];
}

// Carbon balance C(p) = r A + (r + 1)(h - Kw / h), r = (h / K1 + 1) / (K2 / h + 1), h = 10^-p.
double CarbonBalance(const CarbonateConstants& k, double ph, double alkalinity) {
    const double h = std::pow(10.0, -ph);
    const double r = (h / k.k1 + 1.0) / (k.k2 / h + 1.0);
    return r * alkalinity + (r + 1.0) * (h - k.kw / h);
}

// C(pH1) - C(pH2) in single precision; 0 while the carbonic-acid constants are unknown.
float CarbonShift(float ph1, float ph2, double alkalinity) {
    const CarbonateConstants k = LastConstants();
    if (k.k1 <= 0.0f || k.k2 <= 0.0f)
        return 0.0f;
    return static_cast<float>(CarbonBalance(k, ph1, alkalinity) -
                              CarbonBalance(k, ph2, alkalinity));
}

// The balance residual a - r b - (r + 1)(h - Kw / h) at pH p, in double precision.
double BalanceResidual(const CarbonateConstants& k, double a, double b, double p) {
    const double h = std::pow(10.0, -p) / k.gammaH;
    const double r = (h / k.k1 + 1.0) / (k.k2 / h + 1.0);
    return a - r * b - (r + 1.0) * (h - k.kw / h);
}

// The root of the balance residual nearest the pH start: every sign change on a 0.1-pH grid over
// 0..14 is bisected. NoRoot when the residual changes sign nowhere on the grid.
SearchResult BalanceRootNearest(const CarbonateConstants& k, double a, double b, double start) {
    return NearestRootOnGrid([&](double p) { return BalanceResidual(k, a, b, p); }, kRootGridStep,
                             start, kRootGrid);
}

} // namespace

SearchResult SolvePhBalance(int mode, float a, float b) {
    const CarbonateConstants k = LastConstants();
    if (mode > 0) {
        a = static_cast<float>(Slot(IonSlot::CarbonicAcid) / CarbonicAcidMgPerEq +
                               Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                               Slot(IonSlot::HydrogenIon) / HydrogenIonMgPerMol -
                               Slot(IonSlot::HydroxideIon) / HydroxideMgPerMol);
        b = static_cast<float>(Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                               Slot(IonSlot::Carbonate) / CarbonateMgPerEq +
                               Slot(IonSlot::HydroxideIon) / HydroxideMgPerMol -
                               Slot(IonSlot::HydrogenIon) / HydrogenIonMgPerMol);
    }

    // No acidity and no alkalinity: the pH of the free H+ figure, else neutral.
    if (std::fabs(a) < 1e-8f && std::fabs(b) < 1e-8f) {
        const float hydrogenMgL = Slot(IonSlot::HydrogenIon);
        const float ph =
            hydrogenMgL > 0.001f && k.gammaH > 0.0f
                ? static_cast<float>(-std::log10(k.gammaH * hydrogenMgL / HydrogenIonMgPerMol))
                : static_cast<float>(NeutralPh);
        return {ph, 0.0, SearchEnd::Converged, 0};
    }
    // Before the first preparation pass the constants are 0 and no balance can be formed.
    if (k.k1 <= 0.0f || k.k2 <= 0.0f || k.gammaH <= 0.0f)
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                SearchEnd::NotSearched, 0};

    const float tolerance = 1e-5f * std::min(std::fabs(a), std::fabs(b));
    const float pK1 = static_cast<float>(-std::log10(k.k1));
    const float pK2 = static_cast<float>(-std::log10(k.k2));
    float p = 7.0f;
    if (a < 0 && b < 0)
        p = 7.0f;
    else if (a < 0 && b > 0)
        p = pK2;
    else if (a > 0 && b > 0)
        p = (pK1 * a + pK2 * b) / (a + b);
    else if (a > 0 && b < 0)
        p = pK1;

    const float start = p;
    float step = 0.5f;
    float previous = 0.0f;
    float residual = 0.0f;
    int lastChange = 0;
    int steps = 0;
    while (steps < PhBalanceMaxIterations) {
        const int i = steps++;
        const float h = static_cast<float>(std::pow(10.0, -static_cast<double>(p)) / k.gammaH);
        const float r = static_cast<float>((static_cast<double>(h) / k.k1 + 1.0) /
                                           (static_cast<double>(k.k2) / h + 1.0));
        residual = static_cast<float>(a - static_cast<double>(r) * b -
                                      (static_cast<double>(r) + 1.0) *
                                          (static_cast<double>(h) - k.kw / h));
        if (std::fabs(residual) < tolerance && std::fabs(step) < 5e-6f)
            return {p, residual, SearchEnd::Converged, steps};
        // Overshoot or a sign change of the residual: reverse and halve the step.
        if (i > lastChange + 1 &&
            (std::fabs(residual) > std::fabs(previous) || (previous > 0 && residual < 0) ||
             (previous < 0 && residual > 0))) {
            step = -step / 2;
            lastChange = i;
        }
        p += step;
        if (p < 0) {
            p = -0.75f * step;
            step /= 2;
            lastChange = i;
        } else if (p > 14) {
            p = 14 - 0.75f * step;
            step /= 2;
            lastChange = i;
        }
        if (PhBalanceTrials != nullptr)
            PhBalanceTrials->push_back({p, step});
        if (std::fabs(step) < 1e-7f)
            break;
        previous = residual;
    }
    // Not converged: the search can settle in a shallow minimum of |R| away from the root (a
    // water with mineral acidity). The root of a sign change nearest the start is the pH, where
    // there is one; without one, no pH balances the water.
    const SearchResult root = BalanceRootNearest(k, a, b, start);
    if (root.end != SearchEnd::Converged)
        return {p, residual, SearchEnd::NoRoot, steps};
    const float ph = static_cast<float>(root.x);
    return {ph, BalanceResidual(k, a, b, ph), SearchEnd::Settled, steps};
}

SearchResult CallSolvePhBalance(double acidity, double alkalinity, double, double, double, double,
                                double, double) {
    return SolvePhBalance(0, static_cast<float>(acidity), static_cast<float>(alkalinity));
}

void PhFromCarbonateRatio(float carbonicAcid, float bicarbonate, float carbonate, float* phOut) {
    const CarbonateConstants k = LastConstants();
    const double h = bicarbonate / BicarbonateMgPerMol;
    const double c = carbonate / CarbonateMgPerMol;
    const double a = carbonicAcid / CarbonicAcidMgPerMol;
    if (bicarbonate == 0.0f) {
        *phOut = 0.0f;
        return;
    }
    // The quotient must be positive for its logarithm; otherwise the no-bicarbonate answer.
    const double quotient = c / 2 > h ? k.k2 * h / c : k.k1 * a / h;
    *phOut = quotient > 0.0 && std::isfinite(quotient) ? static_cast<float>(-std::log10(quotient))
                                                       : 0.0f;
}

int CalcCo2ForPhShift(float* co2Out, float ph1, float alkalinity, float ph2) {
    const float shift = CarbonShift(ph1, ph2, alkalinity / CarbonShiftAlkalinityMgPerEq);
    Slot(IonSlot::AlkalinitySum) += shift;
    *co2Out = CarbonDioxideMgPerMolF * shift;
    return 0;
}

int CalcAcidBaseEquivalents(float* out, float ph1, float* alkalinity, float ph2) {
    *alkalinity = static_cast<float>(*alkalinity / AlkalinityMgPerEq);
    const float equivalents = *alkalinity;
    const float shift = CarbonShift(ph1, ph2, equivalents);
    Slot(IonSlot::AlkalinitySum) -= shift;
    *out = static_cast<float>(AlkalinityMgPerEq * shift);
    *alkalinity = static_cast<float>(AlkalinityMgPerEq * equivalents - *out);
    return 0;
}

int CalcCarbonateSpecies(int, float ph, float carbonate, float bicarbonate, float carbonicAcid,
                         float* carbonateOut, float* bicarbonateOut, float* carbonicAcidOut) {
    const CarbonateConstants k = LastConstants();
    const double total = bicarbonate / BicarbonateMgPerMol + carbonate / CarbonateMgPerMol +
                         carbonicAcid / CarbonicAcidMgPerMol;
    Slot(IonSlot::Ph) = ph;
    const double H = std::pow(10.0, -static_cast<double>(ph)) / k.gammaH;
    const double k1 = k.k1;
    const double k2 = k.k2;
    // Fractions of H2CO3, HCO3- and CO3 2-.
    const double alpha0 = 1.0 / (1.0 + k1 / H + k1 * k2 / (H * H));
    const double alpha1 = 1.0 / (H / k1 + 1.0 + k2 / H);
    const double alpha2 = 1.0 / (H * H / (k1 * k2) + H / k2 + 1.0);
    *carbonicAcidOut = static_cast<float>(alpha0 * total * CarbonicAcidGPerMol * kMgPerGram);
    *bicarbonateOut = static_cast<float>(alpha1 * total * BicarbonateGPerMol * kMgPerGram);
    *carbonateOut = static_cast<float>(alpha2 * total * CarbonateGPerMol * kMgPerGram);
    Slot(IonSlot::CarbonicAcid) = *carbonicAcidOut;
    Slot(IonSlot::Bicarbonate) = *bicarbonateOut;
    Slot(IonSlot::Carbonate) = *carbonateOut;
    return 0;
}

int TestAgainstSeven(float, float, float, float) {
    return 0;
}
