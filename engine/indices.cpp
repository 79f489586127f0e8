// Scaling and corrosion indices of the full pass: saturation pH with Langelier and Ryznar,
// Puckorius, Larson-Skold, buffer capacity, the calcium carbonate precipitation potential and the
// dissolved inorganic carbon; with their solvers and the carbonate balance pH step.
#include "engine/full_pass.h"
#include "engine/root_search.h"

#include "engine/engine.h"
#include "engine/results.h"
#include "engine/workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Saturation pH search.
constexpr int kSaturationPhIterations = 24;
constexpr double kSaturationPhStepLimit = 1e-4;
constexpr double kSaturationPhChangeLimit = 1e-6;
// A search that runs out of iterations gives its last estimate when the saturation pH lies within
// this of it. Langelier (pH - pHs) is then within 0.001 of the converged value, and Ryznar and
// Puckorius (2 pHs - ...) within 0.002: each below half the last of the two decimals they are
// shown with, so that a shown index differs from the converged one by at most one in its last
// digit, and only where the converged value lies that close to a rounding boundary.
constexpr double kSettledPh = 1e-3;
// Where the iteration fails, the saturation pH is bracketed between pH 0 and the pH where the
// carbonate alkalinity runs out (at most this). The maximum of the equation's mismatch is closed
// to its width; the root to 1e-12 in the mismatch or in pH.
constexpr double kSaturationPhLowest = 0.0;
constexpr double kSaturationPhHighest = 20.0;
constexpr SearchLimits kSaturationPhTopLimits{.tolerance = 0.0, .width = 1e-9, .evaluations = 100};
constexpr SearchLimits kSaturationPhRootLimits{
    .tolerance = 1e-12, .width = 1e-12, .evaluations = 100};
// Below this carbonate alkalinity [eq/kg] there is no saturation pH.
constexpr double kMinAlkalinity = 1e-9;
// The marks of an undefined saturation pH and of the indices built on it.
constexpr double kUndefinedLangelier = IndexMark::Langelier;
constexpr double kUndefinedRyznar = IndexMark::Ryznar;
constexpr double kUndefinedPuckorius = IndexMark::Puckorius;
constexpr double kUndefinedLarsonSkold = IndexMark::LarsonSkold;

// C.C.P.P. search: the balance within this part of 2 Ca - Alk is at its root.
constexpr double kCcppRelTolerance = 0.001;
constexpr double kCcppFirstStep = 0.5;
constexpr double kCcppStepGrowth = 1.5;
constexpr double kCcppLowestPh = 1.0;
constexpr double kCcppHighestPh = 14.0;
constexpr int kCcppBracketSteps = 200; // balance evaluations, the start's among them
constexpr double kCcppWidth = 1e-9;    // pH
constexpr int kCcppRefinements = 100;
// Equivalents per kg to mg/L as CaCO3 (without the molality-to-mg/L factor).
constexpr double kEquivalentsToCaCO3 = 50000.0;

// The carbonate balance pH step gives its start pH back after this many steps.
constexpr int kBalancePhStepLimit = 100;

// Carbon [g/mol] for the D.I.C.
constexpr double kCarbonWeight = 12.0;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

namespace {

// The saturation pH equation, x = pHs(x), with pHs(x) = A - log D(x) + log(2 K2'/H_s + 1): the pH
// at which the water, holding its carbonate alkalinity D(x), is saturated with calcite; S = Alk +
// OH - H of the water and A = -log K2' + log Ks' - log Ca_T - log gamma(H). The iteration steps
// to pHs(x) + G(x) / 2 instead, so that where it converges it stops where x = pHs(x) + G(x) / 2.
struct SaturationEquation {
    double S, A, k2Cond, kw, gammaH, gammaOH;

    // One step from the estimate x: D, the carbonate alkalinity at x; pHs = A - log D +
    // log(2 K2'/H_s + 1); and G, the half of which the next estimate adds to it.
    struct Step {
        double D, phS, G;
    };
    Step StepFrom(double x) const {
        const double hS = Pow10(-x) / gammaH;
        const double ohS = kw / Pow10(-x) / gammaOH;
        const double D = S - ohS + hS;
        if (D <= 0.0)
            return Step{D, 0.0, 0.0};
        return Step{D, A - std::log10(D) + std::log10(2.0 * k2Cond / hS + 1.0),
                    std::log10(2.0 * k2Cond / hS + 1.0) - std::log10(k2Cond / hS + 1.0)};
    }

    // x - (pHs(x) + G(x) / 2): 0 where the iteration stands still; not a number where no carbonate
    // alkalinity is left at x (D not positive).
    double IterationExcess(double x) const {
        const Step s = StepFrom(x);
        return s.D > 0.0 ? x - (s.phS + 0.5 * s.G) : kNaN;
    }

    // x - pHs(x): 0 at the saturation pH; not a number where no carbonate alkalinity is left.
    double Mismatch(double x) const {
        const Step s = StepFrom(x);
        return s.D > 0.0 ? x - s.phS : kNaN;
    }

    // The slope of Mismatch times D, which keeps it finite where D reaches 0: with r = K2'/H_s,
    // d/dx log D = -(OH_s + H_s) / D and d/dx log(2r + 1) = 2r / (2r + 1), so that
    // D Mismatch' = S - 2 OH_s - 2r D / (2r + 1) = (S - 2 K2') / (2r + 1) - OH_s (2r + 2) / (2r +
    // 1). Its first term falls with x and its second grows (OH_s tenfold a pH unit, faster than the
    // ratio, from 2 down to 1, falls), so it changes sign once: Mismatch has one maximum.
    double SlopeTimesD(double x) const {
        const double hS = Pow10(-x) / gammaH;
        const double ohS = kw / Pow10(-x) / gammaOH;
        const double r = k2Cond / hS;
        return (S - 2.0 * k2Cond) / (2.0 * r + 1.0) - ohS * (2.0 * r + 2.0) / (2.0 * r + 1.0);
    }

    // The pH above which no carbonate alkalinity is left: D = 0, the hydroxide taking up the
    // alkalinity and the hydrogen ions: (Kw / gamma(OH)) y^2 - S y - 1 / gamma(H) = 0 with
    // y = 10^x.
    double NoAlkalinityPh() const {
        const double a = kw / gammaOH;
        if (!(a > 0.0))
            return kSaturationPhHighest;
        const double y = (S + std::sqrt(S * S + 4.0 * a / gammaH)) / (2.0 * a);
        return std::min(std::log10(y), kSaturationPhHighest);
    }
};

// The saturation pH found by bracketing, where the iteration stepped into the pH where no
// carbonate alkalinity is left or ran out of its iterations short of a value (`iterations` made,
// `last` its last estimate).
//
// Where the iteration fails it is the root of the saturation equation itself, x = pHs(x): the pH
// the chemistry gives, which the iteration's half step G / 2 would shift (by up to 0.09 near pK2',
// where these waters' saturation pHs lie, and by so much that a soft water's iterated equation has
// no root at all where calcite does saturate). Where the iteration converges its value stays as it
// always was.
//
// Below the pH where the alkalinity runs out, x - pHs(x) is negative at a low pH (far below
// saturation), rises to its one maximum and falls without bound toward that pH. Where the maximum
// is positive the equation has two roots, else none. The saturation pH is the lower root: the pH
// at which the water, its pH raised, first reaches calcite saturation (above the upper one the
// hydroxide has taken up so much of the alkalinity that the carbonate falls back below
// saturation), as the iteration's value is the lower root of its own equation wherever it
// converges. The maximum is
// where the slope changes sign, bracketed between pH 0 and the pH without alkalinity; the lower
// root lies between pH 0 and the maximum. Both are closed by regula falsi.
SearchResult SaturationPhByBracket(const SaturationEquation& eq, double last, int iterations) {
    const double lo = kSaturationPhLowest;
    const double hi = eq.NoAlkalinityPh();
    const double mismatchLo = eq.Mismatch(lo);
    int evaluations = iterations + 1;
    auto slope = [&](double x) { return eq.SlopeTimesD(x); };
    const double slopeLo = slope(lo);
    const double slopeHi = slope(hi);
    evaluations += 2;
    // A water saturated at pH 0 already (no such water), or one whose alkalinity runs out below
    // pH 0: no saturation pH is bracketed.
    if (!(mismatchLo < 0.0) || !(hi > lo))
        return {last, kNaN, SearchEnd::NoRoot, evaluations};
    SearchResult top{lo, slopeLo, SearchEnd::Converged, 0};
    if (slopeLo > 0.0 && slopeHi < 0.0)
        top = RegulaFalsi(slope, lo, slopeLo, hi, slopeHi, kSaturationPhTopLimits);
    evaluations += top.evaluations;
    if (top.end == SearchEnd::NotANumber)
        return {last, kNaN, SearchEnd::NotANumber, evaluations};
    const double mismatchTop = eq.Mismatch(top.x);
    ++evaluations;
    if (mismatchTop == 0.0)
        return {top.x, mismatchTop, SearchEnd::Converged, evaluations};
    if (!(mismatchTop > 0.0)) {
        // No root where the maximum was found; where its search did not close, it is not known.
        return {last, kNaN, top.end == SearchEnd::Converged ? SearchEnd::NoRoot : top.end,
                evaluations};
    }
    auto mismatch = [&](double x) { return eq.Mismatch(x); };
    SearchResult root =
        RegulaFalsi(mismatch, lo, mismatchLo, top.x, mismatchTop, kSaturationPhRootLimits);
    root.evaluations += evaluations;
    if (!SearchGaveValue(root.end))
        return {last, kNaN, root.end, root.evaluations};
    return root;
}

} // namespace

SearchResult CalcSaturationPh(double calciumTotal, double alkalinity, double mOH, double mH,
                              double gammaH, double gammaOH, double k2Cond, double kw,
                              double logKsCond) {
    const double S = alkalinity + mOH - mH;
    if (calciumTotal <= 0.0 || alkalinity <= kMinAlkalinity || S <= 0.0)
        return {kNaN, kNaN, SearchEnd::NotSearched, 0};

    // First estimate: u = -log K2' + log Ks' - log Ca_T - log Alk - log gamma(H)
    const double u = -std::log10(k2Cond) + logKsCond - std::log10(calciumTotal) -
                     std::log10(alkalinity) - std::log10(gammaH);
    const SaturationEquation eq{S, u + std::log10(alkalinity), k2Cond, kw, gammaH, gammaOH};
    auto ended = [](double phS, SearchEnd end, int iterations) {
        return SearchResult{phS, kNaN, end, iterations};
    };

    double uPrev = u;
    double phS = u;
    for (int it = 0; it < kSaturationPhIterations; ++it) {
        const SaturationEquation::Step s = eq.StepFrom(uPrev);
        // The estimate has passed the pH where the carbonate alkalinity runs out (from a start
        // above the roots, or one step too far): the root, where there is one, lies below.
        if (s.D <= 0.0)
            return SaturationPhByBracket(eq, uPrev, it + 1);
        phS = s.phS;
        if (std::fabs(s.G) < kSaturationPhStepLimit)
            return ended(phS, SearchEnd::Converged, it + 1);
        phS += 0.5 * s.G;
        if (std::fabs(uPrev - phS) < kSaturationPhChangeLimit)
            return ended(phS, SearchEnd::Converged, it + 1);
        uPrev = phS;
    }

    // The iterations ran out. Where the saturation pH lies near pK2', or the hydroxide at it takes
    // up most of the alkalinity (a hot water), each step moves the estimate nearly as far as the
    // last: it creeps, toward a saturation pH still some way off or on with none to reach. The
    // last estimate is the saturation pH when the equation the search iterates, x = pHs(x) +
    // G(x) / 2, has a root within kSettledPh of it: when x - (pHs + G / 2) changes sign across
    // [last - kSettledPh, last + kSettledPh]. Farther off the root is bracketed.
    const double below = eq.IterationExcess(phS - kSettledPh);
    const double above = eq.IterationExcess(phS + kSettledPh);
    if ((below <= 0.0 && above >= 0.0) || (below >= 0.0 && above <= 0.0))
        return ended(phS, SearchEnd::Settled, kSaturationPhIterations);
    return SaturationPhByBracket(eq, phS, kSaturationPhIterations);
}

namespace {

// The carbonate terms of the C.C.P.P. balance at pH ph: P = (2 H + K1) / K1, Q = (2 K2 + H) / K2,
// W = H - Kw / H and C = (2 K2 + H) / H, H = gamma(H) 10^-pH.
struct CcppTerms {
    double P, Q, W, C;
};

CcppTerms CcppTermsAt(const CcppConstants& k, double ph) {
    const double H = k.gammaH * Pow10(-ph);
    return {(2.0 * H + k.k1) / k.k1, (2.0 * k.k2 + H) / k.k2, H - k.kw / H, (2.0 * k.k2 + H) / H};
}

} // namespace

SearchResult SolvePhFromCarbonateAlk(const CcppConstants& constants, double ksCond,
                                     double calciumTotal, double alkalinity, double acidity,
                                     double startPh) {
    // Without carbonate constants nothing can be evaluated.
    if (!(constants.k1 > 0.0 && constants.k2 > 0.0 && constants.gammaH > 0.0) ||
        !std::isfinite(startPh))
        return {startPh, kNaN, SearchEnd::NotSearched, 0};

    const double T = 2.0 * calciumTotal - alkalinity;
    const double acy = acidity;
    // The balance 2 Ca - Alk of the water at calcite equilibrium at pH ph, less T. The bicarbonate
    // the acidity holds there is (Acy - W) / P; below the pH where it is 0 the water holds no
    // carbonate at equilibrium, and the balance stands above any T. Above it the balance falls
    // steadily with the pH, so the root is one.
    auto mismatch = [&](double ph) {
        const CcppTerms t = CcppTermsAt(constants, ph);
        const double held = acy - t.W;
        if (!(held > 0.0))
            return std::numeric_limits<double>::infinity();
        return 2.0 * ksCond * t.Q * t.P / (t.C * held) - held * t.C / t.P + t.W - T;
    };
    const SearchLimits limits{.tolerance = kCcppRelTolerance * std::fabs(T),
                              .width = kCcppWidth,
                              .evaluations = kCcppRefinements};

    // Bracket the root from the start: upward while the balance stands above T (the water holds
    // more carbonate as the pH rises), downward while below, in growing steps between pH 1 and
    // pH 14. Downward, a step that lands where the water holds no carbonate is halved back.
    const double start = std::clamp(startPh, kCcppLowestPh, kCcppHighestPh);
    const double fStart = mismatch(start);
    const bool upward = fStart > 0.0;
    const GrowingSteps steps{upward ? 1.0 : -1.0, kCcppFirstStep, kCcppStepGrowth};
    const SearchLimits bracketing{.tolerance = limits.tolerance,
                                  .evaluations = kCcppBracketSteps - 1,
                                  .low = kCcppLowestPh,
                                  .high = kCcppHighestPh};
    Bracket br = BracketByGrowingSteps(mismatch, start, fStart, steps, bracketing,
                                       [&](double fb) { return !upward && std::isinf(fb); });
    if (br.end != SearchEnd::Converged)
        return {br.a, br.fa, br.end, 1 + br.evaluations};
    // A start where the water holds no carbonate at equilibrium has no balance value to
    // interpolate from: halved toward the other end until it has.
    br = BracketByHalving(mismatch, br, SearchLimits{.halvings = kCcppRefinements});
    const int evaluations = 1 + br.evaluations;
    if (br.end != SearchEnd::Converged)
        return {br.a, br.fa, br.end, evaluations};
    SearchResult root = RegulaFalsi(mismatch, br.a, br.fa, br.b, br.fb, limits);
    root.evaluations += evaluations;
    return root;
}

double CcppAtEquilibriumPh(const CcppConstants& constants, double alkalinity, double acidity,
                           double equilibriumPh) {
    // The equilibrium alkalinity there: Alk_eq = (C / P)(Acy - W) - W.
    const CcppTerms t = CcppTermsAt(constants, equilibriumPh);
    const double equilibrium = (t.C / t.P) * (acidity - t.W) - t.W;
    return (alkalinity - equilibrium) * kEquivalentsToCaCO3;
}

CcppInputs CcppInputsOf(const EngineWorkspace& ws, double acidity) {
    const SpeciesRecord& ca = ws.species[Species::Ca];
    const SpeciesRecord& co3 = ws.species[Species::CO3];
    const double gammaH = ws.species[Species::H].gamma;
    // The alkalinity of the water's own species, 2 CO3 + HCO3 (with their complexes) + OH - H,
    // rather than the carbonate input's: the water moves to calcite equilibrium from what it
    // holds. From pH 6 to 10.5 and 10 to 80 C it lies nearest an independent closed-system
    // calculation, where the alkalinity that the balance gives the acidity at the water's pH (its
    // complexes not following K1' and K2') left the potential of a pH 9 to 10 water about half
    // the calculation's.
    const double alkalinity = 2.0 * ws.CarbonateTotal + ws.BicarbonateTotal +
                              ws.species[Species::OH].molality - ws.species[Species::H].molality;
    return {
        {ws.K1Cond, ws.K2Cond, ws.KwT, gammaH},
        Pow10(ws.ReactionLogK[Reaction::Calcite] - std::log10(ca.gamma) - std::log10(co3.gamma)),
        alkalinity,
        acidity,
        ws.WorkingPh};
}

SearchResult StepCarbonateBalancePh(double startPh, double b, double c, double d, double e,
                                    double f, double g, double /*unused*/, double tempC) {
    if (tempC > 24.999 && tempC < 25.001)
        return {startPh, kNaN, SearchEnd::NotSearched, 0};
    double direction = tempC > 25.0 ? -1.0 : 1.0;
    double step = 0.1;
    double x = startPh;
    double ePrev = 0.0;
    int i = 0;
    for (; step > 1e-4; ++i) {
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
            return {startPh, kNaN, SearchEnd::StepLimit, i + 1};
    }
    return {x, kNaN, SearchEnd::Converged, i};
}

SaturationIndices SaturationIndicesOf(const SearchResult& saturationPh, double ph) {
    // A search that settled at its iteration limit gives its last estimate, which lies within
    // 0.001 of the saturation pH; any other search without a value gives the marks the
    // undefined saturation pH has, not the estimate it tried last.
    if (!SearchGaveValue(saturationPh.end))
        return {false, 0.0, kUndefinedLangelier, kUndefinedRyznar};
    const double phS = saturationPh.x;
    return {true, phS, ph - phS, 2.0 * phS - ph};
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
    const SaturationIndices s = SaturationIndicesOf(
        CalcSaturationPh(ws.CalciumTotal, w.carbonateAlkalinity, oh.molality, h.molality, h.gamma,
                         oh.gamma, ws.K2Cond, kw, logKsCond),
        ws.WorkingPh);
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
    // Only a search that met its tolerance gives the potential; without one it is not a number,
    // which the store makes the mark of a result not computed.
    const CcppInputs ccpp = CcppInputsOf(ws, TotalAcidity);
    const SearchResult equilibrium = SolvePhFromCarbonateAlk(
        ccpp.constants, ccpp.ksCond, ws.CalciumTotal, ccpp.alkalinity, ccpp.acidity, ccpp.ph);
    // The balance is solved per kilogram of the water's water, as its speciation is; the potential
    // is shown per litre, as its D.I.C. is (MgLFactor / 1000, the litre's water in kg). Per
    // kilogram it passed the carbon a brine holds: a litre of 200 g/L holds some 0.8 kg of water,
    // one of 635 g/L 0.36, and the calcium carbonate their carbon can give was passed 1.26 and 2.8
    // times.
    // The search closes within a thousandth of 2 Ca - Alk, which the alkalinity of a brine fed an
    // alkali makes large beside its calcium: there it may close a little past the calcium the
    // water holds (0.2 % at pH 10.67 in a brine of 200 g/L). Calcium carbonate precipitates no more
    // than the water's calcium, nor its carbon, can give.
    const double most =
        std::min(ws.CalciumTotal, co3Total + hco3Total + mH2co3) * 2.0 * kEquivalentsToCaCO3;
    w.ccpp = equilibrium.end == SearchEnd::Converged
                 ? std::min(CcppAtEquilibriumPh(ccpp.constants, ccpp.alkalinity, ccpp.acidity,
                                                equilibrium.x),
                            most) *
                       (ws.MgLFactor / 1000.0)
                 : kNaN;

    // D.I.C., mg/L as C.
    w.dic = (co3Total + hco3Total + mH2co3) * kCarbonWeight * ws.MgLFactor;
}
