// Metal and phosphate solubilities of the full pass: orthophosphate, pyrophosphate, lead, copper
// and zinc, each the smallest positive total among the limits its solids set.
#include "engine/full_pass.h"

#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/workspace.h"

#include <algorithm>
#include <cmath>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Solid-phase constants that are not database reactions (log10).
constexpr double kLogKZincPhosphate = -36.7;
constexpr double kLogKZincHydrogenPhosphate = -15.7;
constexpr double kLogKCalciumPyrophosphate = -14.7;
constexpr double kLogKZincPyrophosphate = -11.1;

// Debye-Hueckel activity coefficient of a divalent ion with ion size a [Angstrom]:
// 10^(-4 A sqrt I / (1 + a B sqrt I)), without the clamps of the speciation.
double DivalentGamma(const EngineWorkspace& ws, double ionSize) {
    const double sqrtI = ws.SqrtIonicStrength;
    return Pow10(-4.0 * ws.DebyeA * sqrtI / (1.0 + ionSize * ws.DebyeB * sqrtI));
}

struct Activities {
    double h, oh, ca, mg, co3, hco3, po4, so4, cl, nh3, p2o7, zn, znTotal;
};

Activities ReadActivities(const EngineWorkspace& ws) {
    Activities a{};
    a.h = ws.species[Species::H].activity;
    a.oh = ws.species[Species::OH].activity;
    a.ca = ws.species[Species::Ca].activity;
    a.mg = ws.species[Species::Mg].activity;
    a.co3 = ws.species[Species::CO3].activity;
    a.hco3 = ws.species[Species::HCO3].activity;
    a.po4 = ws.species[Species::PO4].activity;
    a.so4 = ws.species[Species::SO4].activity;
    a.cl = ws.species[Species::Cl].activity;
    a.nh3 = ws.species[Species::NH3].activity;
    a.p2o7 = ws.FreePyrophosphate.activity;
    a.zn = ws.species[Species::Zn].activity;
    // Total zinc as an activity (its divalent coefficient of ion size 6).
    a.znTotal = ws.TotalZinc.activity;
    return a;
}

double Gamma(const EngineWorkspace& ws, int species) {
    return ws.species[species].gamma;
}

// Orthophosphate: the smallest calcium or zinc phosphate limit, with the free forms and complexes
// of phosphate at that limit [mol/kg]. The speciation runs this in each iteration; it reads only
// values that its last iteration leaves unchanged after the metal blocks, so one evaluation on the
// final state gives the last iteration's value.
double OrthophosphateSolubility(const EngineWorkspace& ws, const Activities& a) {
    const double* K = ws.ReactionK;
    const double ph = ws.WorkingPh;
    const double gPo4 = Gamma(ws, Species::PO4);
    const double gHpo4 = Gamma(ws, Species::HPO4);
    const double gH2po4 = Gamma(ws, Species::H2PO4);

    // Phosphate fractions by the H+ activity.
    const double aH = a.h;
    const double D = 1.0 + 2.11e12 * aH + 3.4e19 * aH * aH + 4.93e21 * aH * aH * aH;
    const double alphaPo4 = 1.0 / D;
    const double alphaHpo4 = 2.11e12 * aH / D;

    // Candidate free phosphate limits; -1 marks a missing one.
    double L[6] = {0.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    if (a.ca > 0.0) {
        const double logCa = std::log10(a.ca);
        const double logKtcp = -28.7 + 11.13 * ws.VantHoffFactor;
        L[1] = Pow10(-6.6 - logCa) / gHpo4;                                    // CaHPO4
        L[2] = Pow10((-46.9 + ph - 4.0 * logCa) / 3.0) / (gPo4 * gPo4 * gPo4); // Ca4H(PO4)3
        L[3] = Pow10((logKtcp - 3.0 * logCa) / 2.0) / (gPo4 * gPo4);           // Ca3(PO4)2
    }
    const double znT = a.znTotal;
    if (znT > 0.0) {
        L[4] = std::sqrt(Pow10(kLogKZincPhosphate) / (znT * znT * znT * gPo4 * gPo4));
        L[5] = Pow10(kLogKZincHydrogenPhosphate) / (znT * gHpo4);
    }
    double P = L[1];
    int kind = 1;
    for (int j = 2; j <= 5; ++j) {
        if (P <= 0.0 || (L[j] < P && L[j] > 0.0)) {
            P = L[j];
            kind = j;
        }
    }
    if (P < 0.0)
        P = 0.0;

    const double alphaBase = (kind == 3 || kind == 4) ? alphaPo4 : alphaHpo4;
    const double B = alphaBase > 0.0 ? P / alphaBase : 0.0;

    // Free forms at the limit, as activities, then as molalities. H2PO4 follows from PO4 (its
    // fraction gamma(PO4) alpha(H2PO4) B would be replaced at once).
    const double H = Pow10(ph);
    const double hpo4Act = gPo4 * alphaHpo4 * B;
    const double po4Act = hpo4Act * H / K[Reaction::PO4];
    const double h2po4Act = po4Act * K[Reaction::H2PO4] / (H * H);
    const double po4 = po4Act / gPo4;
    const double h2po4 = h2po4Act / gH2po4;
    const double hpo4 = hpo4Act / gHpo4;

    const double complexes =
        po4 * a.mg * K[Reaction::MgPO4] / Gamma(ws, Species::MgPO4) +       // MgPO4-
        h2po4 * a.mg * K[Reaction::MgH2PO4] / Gamma(ws, Species::MgH2PO4) + // MgH2PO4+
        hpo4 * a.mg * K[Reaction::MgHPO4] / Gamma(ws, Species::MgHPO4) +    // MgHPO4
        hpo4 * a.ca * K[Reaction::CaHPO4] / Gamma(ws, Species::CaHPO4) +    // CaHPO4
        po4 * a.ca * K[Reaction::CaPO4] / Gamma(ws, Species::CaPO4) +       // CaPO4-
        h2po4 * a.ca * K[Reaction::CaH2PO4] / Gamma(ws, Species::CaH2PO4);  // CaH2PO4+
    double z1 = 0.0;
    double z2 = 0.0;
    if (znT > 0.0) {
        z2 = po4 * po4 * Pow10(kLogKZincPhosphate) / (znT * znT * znT);
        z1 = Pow10(kLogKZincHydrogenPhosphate) * po4 / znT;
    }
    return po4 + hpo4 + h2po4 + complexes + z1 + 2.0 * z2;
}

// Lead [mol/kg]: the smallest of the totals at the hydroxide, carbonate, basic carbonate,
// pyrophosphate and phosphate limits.
double LeadSolubility(const EngineWorkspace& ws, const Activities& a) {
    const double F = ws.VantHoffFactor;
    const double gPb = DivalentGamma(ws, 5.0);
    double C[6] = {};
    C[1] = Pow10(8.15 + 13.99 * F) * a.h * a.h / gPb;
    if (a.co3 > 0.0) {
        C[2] = Pow10(-13.13 - 4.86 * F) / (a.co3 * gPb);
        C[3] = std::cbrt(Pow10(-46.78) / (a.oh * a.oh * a.co3 * a.co3)) / gPb;
    }
    if (a.p2o7 > 0.0)
        C[4] = std::cbrt(Pow10(-12.0) / (a.p2o7 * a.p2o7));
    if (a.po4 > 0.0)
        C[5] = std::cbrt(Pow10(-36.7) / (a.po4 * a.po4));

    const double h = a.oh;
    const double c = a.co3;
    for (int k = 1; k <= 5; ++k) {
        if (C[k] == 0.0)
            continue;
        const double p = C[k] * gPb; // lead activity at the limit
        C[k] = p + Pow10(-6.77) * p * h + Pow10(-11.07) * p * h * h + Pow10(-13.9) * p * h * h * h +
               2.0 * Pow10(-7.63) * p * p * h +
               3.0 * Pow10(-32.1) * std::pow(p, 3) * std::pow(h, 4) +
               4.0 * Pow10(-35.09) * std::pow(p, 4) * std::pow(h, 4) +
               6.0 * Pow10(-68.31) * std::pow(p, 6) * std::pow(h, 8) + Pow10(-7.1) * p * c +
               Pow10(-10.33) * p * c * c + Pow10(2.37) * p * a.po4 * a.h + Pow10(5.48) * p * a.po4 +
               Pow10(10.49) * p * a.p2o7 * a.h + Pow10(12.72) * p * a.p2o7 * a.h * a.h;
    }
    double pb = C[1] > 0.0 ? C[1] : (C[2] > 0.0 ? C[2] : C[3]);
    for (int j = 2; j <= 5; ++j)
        if (pb > C[j] && C[j] > 0.0)
            pb = C[j];
    return pb;
}

// Copper [mol/kg]: the smallest of the totals at the oxide, basic carbonate and phosphate limits.
double CopperSolubility(const EngineWorkspace& ws, const Activities& a) {
    const double F = ws.VantHoffFactor;
    const double gCu = DivalentGamma(ws, 6.0);
    const double hH = a.h;
    const double c = a.co3;
    const double pO = a.po4;
    const double pp = a.p2o7;
    const double oh = a.oh;
    const double n = a.nh3;
    const double cl = a.cl;

    // Total dissolved copper for a Cu2+ activity u.
    auto total = [&](double u) {
        const double hydrolysis = Pow10(-7.96) * u / hH + Pow10(-16.24) * u / (hH * hH) +
                                  Pow10(-26.9) * u / (hH * hH * hH) +
                                  Pow10(-39.56) * u / (hH * hH * hH * hH) +
                                  2.0 * Pow10(-10.58) * u * u / (hH * hH) +
                                  3.0 * Pow10(-20.76) * u * u * u / (hH * hH * hH * hH);
        const double carbonate = Pow10(12.13) * u * hH * c + Pow10(6.82) * u * c +
                                 Pow10(10.6) * u * c * c + Pow10(-4.25) * u * c / hH +
                                 Pow10(-13.14) * u * c * c / (hH * hH);
        const double phosphate = Pow10(-21.09) * u * hH * hH * pO + Pow10(-16.35) * u * hH * pO;
        const double chloride = Pow10(0.4) * u * cl + Pow10(-0.12) * u * cl * cl;
        const double sulfate = Pow10(2.36) * u * a.so4;
        const double ammonia = Pow10(-4.04) * u * n + Pow10(-7.47) * u * n * n +
                               Pow10(-10.27) * u * n * n * n + Pow10(-11.75) * u * n * n * n * n;
        const double phosphateComplexes = Pow10(15.63) * u * pO * hH + Pow10(10.59) * u * pO +
                                          Pow10(-0.24) * u * pO * oh + Pow10(8.46) * u * pp +
                                          Pow10(13.74) * u * pp * hH + Pow10(-0.75) * u * pp * oh;
        return (u + hydrolysis + carbonate + phosphate + chloride + sulfate + ammonia +
                phosphateComplexes) /
               gCu;
    };

    const double t1 = total(Pow10(8.89 + 15.25 * F) * hH * hH);
    const double t2 = c > 0.0 ? total(std::sqrt(Pow10(-5.48) * hH * hH / c)) : 0.0;
    const double t3 = pO > 0.0 ? total(std::cbrt(Pow10(-36.86) / (pO * pO))) : 0.0;

    double cu = t1 > 0.0 ? t1 : (t2 > 0.0 ? t2 : t3);
    if (cu > t2 && t2 > 0.0)
        cu = t2;
    if (cu > t3 && t3 > 0.0)
        cu = t3;
    return cu;
}

// Zinc [mg/L]: the free Zn2+ at the smallest hydroxide, carbonate, phosphate or pyrophosphate
// limit with its hydroxide, chloride, sulfate and carbonate complexes.
double ZincSolubilityMgL(const EngineWorkspace& ws, const Activities& a) {
    const double* K = ws.ReactionK;
    const double* logK = ws.ReactionLogK;
    const double ph = ws.WorkingPh;
    const double aw = ws.WaterActivity;
    const double logAw = std::log10(aw);
    const double gZn = Gamma(ws, Species::Zn);

    double z = Pow10(logK[Reaction::ZincHydroxide] - 2.0 * (ph + logAw)) / gZn;
    if (a.co3 > 0.0)
        z = std::min(z, Pow10(logK[Reaction::ZincCarbonate] - std::log10(a.co3)) / gZn);
    if (a.po4 > 0.0)
        z = std::min(z, Pow10((kLogKZincPhosphate - 2.0 * std::log10(a.po4) - 4.0 * logAw) / 3.0) /
                            gZn);
    if (a.p2o7 > 0.0) {
        const double pyro = a.zn > 0.0 ? Pow10(kLogKZincPyrophosphate - std::log10(a.p2o7)) / gZn
                                       : Pow10(kLogKZincPyrophosphate / 2.0) / gZn;
        z = std::min(z, pyro);
    }

    const double w = aw * Pow10(ph);
    // The sulfate complexes are ZnSO4 (158) and Zn(SO4)2-- (159).
    const double complexes =
        K[Reaction::ZnOH] * z * w / Gamma(ws, Species::ZnOH) +                 // ZnOH+
        K[Reaction::ZnOH2] * z * w * w / Gamma(ws, Species::ZnOH2) +           // Zn(OH)2
        K[Reaction::ZnOH3] * z * w * w * w / Gamma(ws, Species::ZnOH3) +       // Zn(OH)3-
        K[Reaction::ZnOH4] * z * w * w * w * w / Gamma(ws, Species::ZnOH4) +   // Zn(OH)4--
        K[Reaction::ZnOHCl] * z * w * a.cl / Gamma(ws, Species::ZnOHCl) +      // ZnOHCl
        K[Reaction::ZnSO4] * z * a.so4 / Gamma(ws, Species::ZnSO4) +           // ZnSO4
        K[Reaction::ZnSO42] * z * a.so4 * a.so4 / Gamma(ws, Species::ZnSO42) + // Zn(SO4)2--
        K[Reaction::ZnHCO3] * z * a.hco3 / Gamma(ws, Species::ZnHCO3) +        // ZnHCO3+
        K[Reaction::ZnCO3] * z * a.co3 / Gamma(ws, Species::ZnCO3) +           // ZnCO3
        K[Reaction::ZnCO32] * z * a.co3 * a.co3 / Gamma(ws, Species::ZnCO32);  // Zn(CO3)2--
    return (z + complexes) * ZincGPerMol * ws.MgLFactor;
}

// Pyrophosphate [mol/kg as PO4 units]: free P2O7 at the calcium or zinc pyrophosphate limit with
// its protonated forms and its calcium, magnesium and zinc complexes.
double PyrophosphateSolubility(const EngineWorkspace& ws, const Activities& a) {
    const double F = ws.VantHoffFactor;
    const double ph = ws.WorkingPh;
    const double gP2o7 = ws.FreePyrophosphate.gamma;

    const double caLimit =
        a.ca > 0.0 ? Pow10(kLogKCalciumPyrophosphate - 2.0 * std::log10(a.ca)) / gP2o7 : -1.0;
    const double znLimit =
        a.zn > 0.0 ? Pow10(kLogKZincPyrophosphate - std::log10(a.zn)) / gP2o7 : -1.0;
    double q = caLimit > 0.0 ? caLimit : (znLimit > 0.0 ? znLimit : 0.0);
    if (q > znLimit && znLimit > 0.0)
        q = znLimit;
    const double ap = gP2o7 * q;

    // Protonated forms; HP2O7 3- takes its own coefficient (species 380).
    const double pK1 = 1.52 + 0.39 * F;
    const double pK2 = 2.36 + 0.13 * F;
    const double pK3 = 6.6 - F;
    const double pK4 = 9.25 - 1.5 * F;
    const double protonated = Pow10(pK1 - ph) * ap / Gamma(ws, Species::HP2O7) +
                              Pow10(pK2 - 2.0 * ph) * ap / Gamma(ws, Species::H2P2O7) +
                              Pow10(pK3 - 3.0 * ph) * ap / Gamma(ws, Species::H3P2O7) +
                              Pow10(pK4 - 4.0 * ph) * ap / Gamma(ws, Species::H4P2O7);

    const double calciumMagnesium = Pow10(6.8) * a.ca * ap / Gamma(ws, Species::CaP2O7) +
                                    Pow10(12.7) * a.ca * ap * a.h / Gamma(ws, Species::CaH2P2O7) +
                                    Pow10(-11.9) * a.ca * a.oh * ap / Gamma(ws, Species::CaOHP2O7) +
                                    Pow10(7.2 - 3.0 * F) * a.mg * ap / Gamma(ws, Species::MgP2O7) +
                                    Pow10(12.58) * a.mg * ap * a.h / Gamma(ws, Species::MgHP2O7) +
                                    Pow10(-11.9) * a.mg * a.oh * ap / Gamma(ws, Species::MgOHP2O7);

    const double znT = a.znTotal;
    const double y1 = std::min(Pow10(8.7) * znT * ap / Gamma(ws, Species::ZnP2O7), znT);
    const double y2 =
        std::min(Pow10(11.0) * znT * ap * ap / Gamma(ws, Species::ZnP2O72), 2.0 * znT);
    const double y3 = std::min(Pow10(-13.1) * znT * a.oh * ap / Gamma(ws, Species::ZnOHP2O7), znT);

    return q / gP2o7 + protonated + calciumMagnesium + y1 + 2.0 * y2 + y3;
}

} // namespace

void ComputeSolubilities(EngineWorkspace& ws) {
    FullPassWork& w = ws.fullPass;
    const Activities a = ReadActivities(ws);
    w.orthophosphateSolubility = OrthophosphateSolubility(ws, a);
    w.leadSolubility = LeadSolubility(ws, a);
    w.copperSolubility = CopperSolubility(ws, a);
    w.zincSolubilityMgL = ZincSolubilityMgL(ws, a);
    MineralSideBlock.zincSat[MineralSideEntry::ZincSolubility] = w.zincSolubilityMgL;
    w.pyrophosphateSolubility = PyrophosphateSolubility(ws, a);
}
