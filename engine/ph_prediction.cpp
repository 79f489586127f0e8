// pH prediction curves: CycledWaterPh, the working-water prediction and the inverse of a curve.
#include "engine/ph_prediction.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/engine_inputs.h"
#include "engine/molar_masses.h"
#include "engine/root_search.h"
#include "engine/results.h"
#include "engine/units.h"

#include <cmath>
#include <limits>

namespace {

float Slot(int ionSlot) {
    return WorkingAnalysis.values[ionSlot];
}

// The logarithm of the curves takes 50.05 x on the epm basis.
double CurveArgument(double x) {
    return ConcentrationBasis == BasisEpm ? CalciumCarbonateGPerEqRounded * x : x;
}

// The pH when the quantity a curve tests, or the one it uses, is not positive.
float CurveFallback() {
    const float k1 = ConstantsBlock[ConstSlot::K1Cond];
    return k1 > 0 ? static_cast<float>(-std::log10(k1)) : BaseWaterCopy[IonSlot::Ph];
}

bool AlkalinityMode() {
    return UnitSettings.carbonConservationMode == 1 || UnitSettings.carbonConservationMode == 3;
}

// The alkalinity curve at x when x > 0, else the fallback.
float AlkalinityCurveOrFallback(int code, double x) {
    float ph = 0;
    if (x > 0 && AlkalinityCurvePh(code, x, &ph) && std::isfinite(ph))
        return ph;
    return CurveFallback();
}

// A total-carbon curve a log10 c' + b when c > 0, else the fallback.
float CarbonCurveOrFallback(double slope, double intercept, double c) {
    if (!(c > 0))
        return CurveFallback();
    return static_cast<float>(slope * std::log10(CurveArgument(c)) + intercept);
}

// c0 + c1 x + c2 / x + c3 log10 x' - target, with u = log10 x'.
double FourTermResidual(const float* c, double u, double target) {
    const double xPrime = std::pow(10.0, u);
    const double x =
        ConcentrationBasis == BasisEpm ? xPrime / CalciumCarbonateGPerEqRounded : xPrime;
    return c[1] * x + c[0] + c[2] / x + c[3] * u - target;
}

// Solves the curve c0 + c1 x + c2 / x + c3 log10 x' = ph for u = log10 x' [x' mg/L as CaCO3].
// Without linear and reciprocal terms that is (ph - c0) / c3 (Converged, or NotSearched where the
// coefficients give none); otherwise the root nearest to it within x' = 1e-6 .. 1e9, bracketed on
// a grid and bisected (NoRoot where the curve reaches ph nowhere there).
SearchResult SolveFourTermCurve(const float* c, double ph) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (c[3] == 0 || !std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]) ||
        !std::isfinite(c[3]))
        return {kNaN, kNaN, SearchEnd::NotSearched, 0};
    const double u0 = (ph - c[0]) / c[3];
    if (c[1] == 0 && c[2] == 0)
        return {u0, 0.0, SearchEnd::Converged, 0};
    constexpr double kStep = 0.01;
    constexpr SearchLimits kGrid{.low = -6.0, .high = 9.0, .halvings = 80};
    return NearestRootOnGrid([&](double u) { return FourTermResidual(c, u, ph); }, kStep, u0,
                             kGrid);
}

// The alkalinity [mg/L as CaCO3] of a four-term curve at ph, where its solution gives one: a
// root found, whose alkalinity is a positive float.
bool FourTermAlkalinity(const float* c, double ph, float* out) {
    const SearchResult u = SolveFourTermCurve(c, ph);
    if (u.end != SearchEnd::Converged)
        return false;
    const float x = static_cast<float>(std::pow(10.0, u.x));
    if (!std::isfinite(x) || !(x > 0))
        return false;
    *out = x;
    return true;
}

// The working-water prediction, by the alkalinity curves (alkalinityMode) or by the code's
// total-carbon curve where it has one.
bool PredictWaterPh(bool alkalinityMode, float* phOut) {
    const double x = Slot(IonSlot::TotalAlkalinity);
    const double c = Slot(IonSlot::TotalCarbonate);
    switch (PhPredictionCode()) {
    case 0:
        if (!(x > 0))
            *phOut = CurveFallback();
        else
            *phOut = alkalinityMode ? AlkalinityCurveOrFallback(0, x)
                                    : CarbonCurveOrFallback(1.5041605, 11.3573955, c);
        return true;
    case 1:
        // Tests the alkalinity or the total carbonate by the mode; the curve takes x.
        *phOut =
            (alkalinityMode ? x > 0 : c > 0) ? AlkalinityCurveOrFallback(1, x) : CurveFallback();
        return true;
    case 2:
        if (alkalinityMode)
            *phOut = AlkalinityCurveOrFallback(2, x);
        else
            *phOut = CarbonCurveOrFallback(1.7835253, 12.331743, c);
        return true;
    case 3:
        *phOut = AlkalinityCurveOrFallback(3, x);
        return true;
    case 4:
        PhFromCarbonateRatio(Slot(IonSlot::CarbonicAcid), Slot(IonSlot::Bicarbonate),
                             Slot(IonSlot::Carbonate), phOut);
        return true;
    case 6:
        if (!(x > 0))
            *phOut = CurveFallback();
        else
            *phOut = alkalinityMode ? AlkalinityCurveOrFallback(6, x)
                                    : CarbonCurveOrFallback(1.5517115, 11.9578098, c);
        return true;
    default:
        return false;
    }
}

} // namespace

bool PredictWorkingWaterPh(float* phOut) {
    return PredictWaterPh(AlkalinityMode(), phOut);
}

bool PredictWorkingWaterPhByAlkalinity(float* phOut) {
    return PredictWaterPh(true, phOut);
}

std::int16_t CycledWaterPh(float* phOut, float alkalinity) {
    if (!(alkalinity > 0))
        return -1;
    const std::int16_t code = PhPredictionCode();
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3: {
        float ph = 0;
        if (!AlkalinityCurvePh(code, alkalinity, &ph))
            return 0;
        // An alkalinity or a curve term out of float range gives no pH: the pH stays as given.
        if (!std::isfinite(ph))
            return -1;
        *phOut = ph;
        return 0;
    }
    case 4:
    case 6:
        PredictWorkingWaterPh(phOut);
        return 0;
    default:
        return 0;
    }
}

bool AlkalinityAtPh(float ph, float* alkalinityOut) {
    double slope;
    double intercept;
    switch (PhPredictionCode()) {
    case 0:
        slope = 1.43;
        intercept = 4.5;
        break;
    case 1:
        return FourTermAlkalinity(AlkPhCurve.coefficients, ph, alkalinityOut);
    case 2:
        slope = 1.7177;
        intercept = 4.1333;
        break;
    case 3:
        return FourTermAlkalinity(PhAlkRelation, ph, alkalinityOut);
    case 6:
        slope = 1.477551;
        intercept = 5.0994143;
        break;
    default:
        return false;
    }
    const float x = static_cast<float>(std::pow(10.0, (ph - intercept) / slope));
    if (!std::isfinite(x))
        return false;
    *alkalinityOut = x;
    return true;
}

bool TranslatedPhRelation(float (&relation)[4], float ph, float totalAlkalinity) {
    relation[1] = 0.0f;
    relation[2] = 0.0f;
    relation[3] = 1.43f;
    if (totalAlkalinity > 0.0f) {
        relation[0] = ph - 1.43f * std::log10(totalAlkalinity);
        return true;
    }
    relation[0] = ph;
    return false;
}
