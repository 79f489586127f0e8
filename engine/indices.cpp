// Scaling and corrosion indices of the full pass: saturation pH with Langelier and Ryznar,
// Puckorius, Larson-Skold, buffer capacity, the calcium carbonate precipitation potential and the
// dissolved inorganic carbon; with their solvers and the carbonate balance pH step.
#include "engine/full_pass.h"
#include "engine/start_values.h"

#include "engine/engine.h"
#include "engine/workspace.h"

#include <cmath>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Saturation pH search.
constexpr int kSaturationPhIterations = 24;
constexpr double kSaturationPhStepLimit = 1e-4;
constexpr double kSaturationPhChangeLimit = 1e-6;
// Below this carbonate alkalinity [eq/kg] there is no saturation pH.
constexpr double kMinAlkalinity = 1e-9;
// Sentinels of an undefined saturation pH and of the indices built on it.
constexpr double kUndefinedLangelier = -14.0;
constexpr double kUndefinedRyznar = 14.0;
constexpr double kUndefinedPuckorius = 14.0;
constexpr double kUndefinedLarsonSkold = 99.0;

// C.C.P.P. search.
constexpr double kCcppRelTolerance = 0.001;
constexpr double kCcppFirstStep = 0.5;
constexpr double kCcppLowestPh = 1.0;
// Equivalents per kg to mg/L as CaCO3 (without the molality-to-mg/L factor).
constexpr double kEquivalentsToCaCO3 = 50000.0;

// The carbonate balance pH step gives its start pH back after this many steps.
constexpr int kBalancePhStepLimit = 100;

// Carbon [g/mol] for the D.I.C.
constexpr double kCarbonWeight = 12.0;

SaturationPhResult UndefinedSaturationPh() {
    return {false, kUndefinedRyznar, kUndefinedLangelier, 0.0};
}

} // namespace

CcppSearchReport LastCcppSearch;
const StartValues kStartValues(RecordGroup::Engine, LastCcppSearch);

SaturationPhResult CalcSaturationPh(double calciumTotal, double alkalinity, double mOH, double mH,
                                    double gammaH, double gammaOH, double ph, double k2Cond,
                                    double kw, double logKsCond) {
    const double S = alkalinity + mOH - mH;
    if (calciumTotal <= 0.0 || alkalinity <= kMinAlkalinity || S <= 0.0)
        return UndefinedSaturationPh();

    // First estimate: u = -log K2' + log Ks' - log Ca_T - log Alk - log gamma(H)
    const double u = -std::log10(k2Cond) + logKsCond - std::log10(calciumTotal) -
                     std::log10(alkalinity) - std::log10(gammaH);
    const double A = u + std::log10(alkalinity);
    double uPrev = u;
    double hS = Pow10(-u) / gammaH;
    double ohS = kw / Pow10(-u) / gammaOH;

    double phS = u;
    for (int it = 0; it < kSaturationPhIterations; ++it) {
        const double D = S - ohS + hS; // carbonate alkalinity at the estimated pHs
        if (D <= 0.0)
            return UndefinedSaturationPh();
        phS = A - std::log10(D) + std::log10(2.0 * k2Cond / hS + 1.0);
        const double G = std::log10(2.0 * k2Cond / hS + 1.0) - std::log10(k2Cond / hS + 1.0);
        if (std::fabs(G) < kSaturationPhStepLimit)
            break;
        phS += 0.5 * G;
        if (std::fabs(uPrev - phS) < kSaturationPhChangeLimit)
            break;
        uPrev = phS;
        hS = Pow10(-phS) / gammaH;
        ohS = kw / Pow10(-phS) / gammaOH;
    }
    return {true, 2.0 * phS - ph, ph - phS, phS};
}

int SolvePhFromCarbonateAlk(const CcppConstants& constants, double ksCond, double calciumTotal,
                            double alkalinity, double acidity, double startPh, double* ccpp) {
    const double k1 = constants.k1;
    const double k2 = constants.k2;
    const double kw = constants.kw;
    const double gammaH = constants.gammaH;
    LastCcppSearch = {CcppSearchEnd::NoConstants, 0, startPh, 0.0};
    // Without carbonate constants nothing can be evaluated.
    if (!(k1 > 0.0 && k2 > 0.0 && gammaH > 0.0)) {
        *ccpp = 0.0;
        return -1;
    }

    double ph = startPh;
    double step = kCcppFirstStep;
    int lastMove = 0; // +1 up, -1 down, 0 none yet
    const double T = 2.0 * calciumTotal - alkalinity;
    const double acy = acidity;

    // The equilibrium alkalinity at pH: Alk_eq = (C / P)(Acy - W) - W.
    auto equilibriumAlkalinity = [&](double pHValue) {
        const double H = gammaH * Pow10(-pHValue);
        const double P = (2.0 * H + k1) / k1;
        const double W = H - kw / H;
        const double C = (2.0 * k2 + H) / H;
        return (C / P) * (acy - W) - W;
    };

    CcppSearchReport& report = LastCcppSearch;
    report.end = CcppSearchEnd::IterationLimit;
    report.iterations = CcppMaxIterations;
    for (int it = 0; it < CcppMaxIterations; ++it) {
        const double H = gammaH * Pow10(-ph);
        const double P = (2.0 * H + k1) / k1;
        const double Q = (2.0 * k2 + H) / k2;
        const double W = H - kw / H;
        const double C = (2.0 * k2 + H) / H;
        const double denominator = C * acy - W;
        if (denominator == 0.0) {
            // The balance has no value here: ends as no convergence.
            report.end = CcppSearchEnd::ZeroDenominator;
            report.iterations = it + 1;
            break;
        }
        const double R = 2.0 * ksCond * Q * P / denominator - (acy - W) * C / P + W;
        report.lastMismatch = std::fabs(R - T);
        if (std::fabs(R - T) < kCcppRelTolerance * std::fabs(T)) {
            report.end = CcppSearchEnd::Converged;
            report.iterations = it + 1;
            report.lastPh = ph;
            *ccpp = (alkalinity - equilibriumAlkalinity(ph)) * kEquivalentsToCaCO3;
            return 0;
        }
        if (R > T) {
            if (lastMove < 0)
                step /= 2.0;
            ph += step;
            lastMove = 1;
        } else {
            if (lastMove > 0)
                step /= 2.0;
            ph -= step;
            lastMove = -1;
        }
        if (ph < kCcppLowestPh) {
            ph = kCcppLowestPh;
            lastMove = -lastMove;
        }
    }
    report.lastPh = ph;
    *ccpp = (alkalinity - equilibriumAlkalinity(ph)) * kEquivalentsToCaCO3;
    return -1;
}

CcppInputs CcppInputsOf(const EngineWorkspace& ws, double acidity) {
    const SpeciesRecord& ca = ws.species[Species::Ca];
    const SpeciesRecord& co3 = ws.species[Species::CO3];
    const double gammaH = ws.species[Species::H].gamma;
    CcppInputs in{
        {ws.K1Cond, ws.K2Cond, ws.KwT, gammaH},
        Pow10(ws.ReactionLogK[Reaction::Calcite] - std::log10(ca.gamma) - std::log10(co3.gamma)),
        ws.fullPass.carbonateAlkalinity,
        acidity,
        ws.WorkingPh};
    const CcppConstants& k = in.constants;
    if (!(k.k1 > 0.0 && k.k2 > 0.0 && gammaH > 0.0))
        return in;
    // The alkalinity the search's balance gives the acidity at the water's pH.
    const double H = gammaH * Pow10(-in.ph);
    const double P = (2.0 * H + k.k1) / k.k1;
    const double W = H - k.kw / H;
    const double C = (2.0 * k.k2 + H) / H;
    in.alkalinity = (C / P) * (acidity - W) - W;
    return in;
}

double StepCarbonateBalancePh(double startPh, double b, double c, double d, double e, double f,
                              double g, double /*unused*/, double tempC) {
    if (tempC > 24.999 && tempC < 25.001)
        return startPh;
    double direction = tempC > 25.0 ? -1.0 : 1.0;
    double step = 0.1;
    double x = startPh;
    double ePrev = 0.0;
    for (int i = 0; step > 1e-4; ++i) {
        if (i > 0)
            x += direction * step;
        const double r = 1.0 / (Pow10(x) * g);
        // E = r^4 + (b + f) r^3 - (d - b c + (e - f) b) r^2 - b (c (2e - f) + d) r - b c d
        const double E = r * r * r * r + (b + f) * r * r * r - (d - b * c + (e - f) * b) * r * r -
                         b * (c * (2.0 * e - f) + d) * r - b * c * d;
        if (i > 0 &&
            ((E > 0.0 && ePrev < 0.0) || (E < 0.0 && ePrev > 0.0) ||
             (E > 0.0 && ePrev > 0.0 && E > ePrev) || (E < 0.0 && ePrev < 0.0 && E < ePrev))) {
            direction = -direction;
            step /= 2.303;
        }
        ePrev = E;
        if (i > kBalancePhStepLimit)
            return startPh;
    }
    return x;
}

void ComputeIndices(EngineWorkspace& ws) {
    FullPassWork& w = ws.fullPass;
    const SpeciesRecord& ca = ws.species[Species::Ca];
    const SpeciesRecord& co3 = ws.species[Species::CO3];
    const SpeciesRecord& h = ws.species[Species::H];
    const SpeciesRecord& oh = ws.species[Species::OH];
    const double mH2co3 = ws.species[Species::H2CO3].molality;
    const double co3Total = ws.CarbonateTotal;
    const double hco3Total = ws.BicarbonateTotal;
    const double kw = ws.ReactionK[Reaction::Water];
    const double logKsCond =
        ws.ReactionLogK[Reaction::Calcite] - std::log10(ca.gamma) - std::log10(co3.gamma);

    // Saturation pH, Langelier, Ryznar.
    const SaturationPhResult s =
        CalcSaturationPh(ws.CalciumTotal, w.carbonateAlkalinity, oh.molality, h.molality, h.gamma,
                         oh.gamma, ws.WorkingPh, ws.K2Cond, kw, logKsCond);
    w.saturationPh = s.saturationPh;
    w.langelier = s.langelier;
    w.ryznar = s.ryznar;

    // Puckorius: 2 pHs - pHeq, pHeq = 1.465 log(M alkalinity) + 4.54. Without a saturation pH
    // there is no index either (its sentinel, not 2 x 0 - pHeq).
    const double mAlkalinity = ws.BicarbonateAlkalinityCaCO3 + ws.CarbonateAlkalinityCaCO3 +
                               ws.HydroxideAlkalinityCaCO3 - ws.HydrogenTermCaCO3;
    const double phEq = (w.carbonateAlkalinity > kMinAlkalinity && mAlkalinity > 0.0)
                            ? 1.465 * std::log10(mAlkalinity) + 4.54
                            : 4.54;
    w.puckorius = (s.defined && ws.CalciumTotal > 0.0 && co3Total > kMinAlkalinity)
                      ? 2.0 * s.saturationPh - phEq
                      : kUndefinedPuckorius;
    EngineResults[ResultSlot::Puckorius] = PlainFloat(w.puckorius);

    // Larson-Skold: (2 SO4 + Cl) / (2 CO3 + HCO3).
    w.larsonSkold = (hco3Total + co3Total > 0.0)
                        ? (2.0 * ws.SulfateTotal + ws.ChlorideTotal) / (2.0 * co3Total + hco3Total)
                        : kUndefinedLarsonSkold;

    // Buffer capacity: beta = 2.303 (H + OH + ((a0 + a2) a1 + 4 a2 a0) C_T).
    const double hm = h.molality;
    const double k1 = ws.K1Cond;
    const double k2 = ws.K2Cond;
    double alphaTerm = 0.0;
    if (hm > 0.0 && k1 > 0.0 && k2 > 0.0) {
        const double a0 = 1.0 / (1.0 + k1 / hm + k1 * k2 / (hm * hm));
        const double a1 = 1.0 / (hm / k1 + 1.0 + k2 / hm);
        const double a2 = 1.0 / (hm * hm / (k1 * k2) + hm / k2 + 1.0);
        alphaTerm = (a0 + a2) * a1 + 4.0 * a2 * a0;
    }
    const double cT = hco3Total + mH2co3 + co3Total;
    w.bufferCapacity = 2.303 * (h.molality + oh.molality + alphaTerm * cT);

    // C.C.P.P. from the acidity to the carbonate end point, kept in TotalAcidity.
    TotalAcidity = ClampToFloat(2.0 * mH2co3 + hco3Total + h.molality - oh.molality);
    const CcppInputs ccpp = CcppInputsOf(ws, TotalAcidity);
    SolvePhFromCarbonateAlk(ccpp.constants, ccpp.ksCond, ws.CalciumTotal, ccpp.alkalinity,
                            ccpp.acidity, ccpp.ph, &w.ccpp);

    // D.I.C., mg/L as C.
    w.dic = (co3Total + hco3Total + mH2co3) * kCarbonWeight * ws.MgLFactor;
}
