// Saturation levels and amounts to precipitate of the nineteen minerals of the full pass, with the
// three precipitation solvers and the MineralSideBlock they fill.
#include "engine/full_pass.h"

#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// Limits and tolerances of the bounded searches.
constexpr int kSearchIterations = 100;
constexpr double kLogTolerance = 1e-4;
constexpr double kTinyStep = 1e-30;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Constants that are not database reactions (log10 of the solubility product).
constexpr double kLogKZincPhosphate = -36.7;
constexpr double kLogKCalciumPyrophosphate = -14.7;
constexpr double kLogKZincPyrophosphate = -11.1;
// Calcium oxalate solubility product, the same at every temperature.
constexpr double kCalciumOxalateK = 1.7e-9;

// Where the search's log10 of the ion product L = sum nu_i log10(m_i - nu_i x) lies against
// logK: within kLogTolerance of it, below it or above it.
enum class ProductSide { Within, Below, Above, Unsure };

// Decides the side from the product prod (m_i - nu_i x)^nu_i itself, without a logarithm, when
// the stoichiometric numbers are small whole numbers: with every factor within a range that keeps
// every partial product a normal double, the product carries a relative error of some 1e-15 and
// the summed logarithms of the search one of some 1e-12 in log10, so a product farther than
// kProductMargin (relative) from 10^(logK -+ kLogTolerance) decides as the logarithms would.
// Nearer the bounds, or with a factor outside the range, the side is Unsure and the logarithms
// decide.
constexpr double kProductMargin = 1e-8;

// x^p for p = 1..6.
double SmallPower(double x, int p) {
    switch (p) {
    case 1:
        return x;
    case 2:
        return x * x;
    case 3:
        return x * x * x;
    case 4: {
        const double x2 = x * x;
        return x2 * x2;
    }
    case 5: {
        const double x2 = x * x;
        return x2 * x2 * x;
    }
    default: {
        const double x3 = x * x * x;
        return x3 * x3;
    }
    }
}

template <int n> struct ProductBounds {
    bool usable = false;
    int power[n] = {};
    double smallestFactor = 0.0; // factors within these keep every partial product normal
    double largestFactor = 0.0;
    double belowUnder = 0.0;  // 10^(logK - tolerance) (1 - margin): a product under it is Below
    double withinOver = 0.0;  // 10^(logK - tolerance) (1 + margin)
    double withinUnder = 0.0; // 10^(logK + tolerance) (1 - margin)
    double aboveOver = 0.0;   // 10^(logK + tolerance) (1 + margin): a product over it is Above

    ProductBounds(const double* nu, double logK) {
        int factors = 0;
        for (int i = 0; i < n; ++i) {
            if (!(nu[i] >= 1.0 && nu[i] <= 6.0) || nu[i] != std::floor(nu[i]))
                return;
            power[i] = static_cast<int>(nu[i]);
            factors += power[i];
        }
        // 2^(+-996 / factors): every partial product stays within 2^-996..2^996.
        largestFactor = std::ldexp(1.0, 996 / factors);
        smallestFactor = std::ldexp(1.0, -(996 / factors));
        const double low = Pow10(logK - kLogTolerance);
        const double high = Pow10(logK + kLogTolerance);
        if (!(low >= 1e-290 && high <= 1e290))
            return;
        belowUnder = low * (1.0 - kProductMargin);
        withinOver = low * (1.0 + kProductMargin);
        withinUnder = high * (1.0 - kProductMargin);
        aboveOver = high * (1.0 + kProductMargin);
        usable = true;
    }

    ProductSide Side(const double* a) const {
        if (!usable)
            return ProductSide::Unsure;
        double product = 1.0;
        for (int i = 0; i < n; ++i) {
            if (!(a[i] >= smallestFactor && a[i] <= largestFactor))
                return ProductSide::Unsure;
            product *= SmallPower(a[i], power[i]);
        }
        if (product > aboveOver)
            return ProductSide::Above;
        if (product < belowUnder)
            return ProductSide::Below;
        if (product > withinOver && product < withinUnder)
            return ProductSide::Within;
        return ProductSide::Unsure;
    }
};

// The searches of PrecipitateTwoIon and PrecipitateThreeIon, for n ions (2 or 3).
template <int n> SearchResult PrecipitateSearch(const double* m, const double* nu, double logK) {
    bool allAbsent = true;
    bool anyAbsent = false;
    double nuSum = 0.0;
    for (int i = 0; i < n; ++i) {
        allAbsent = allAbsent && m[i] <= 0.0;
        anyAbsent = anyAbsent || m[i] <= 0.0;
        nuSum += nu[i];
    }
    if (allAbsent)
        return {-Pow10(logK / nuSum), kNaN, SearchEnd::Converged, 0};

    double si = -1.0;
    if (!anyAbsent) {
        si = -logK;
        for (int i = 0; i < n; ++i)
            si += nu[i] * std::log10(m[i]);
    }

    double d = 1.0; // direction: +1 precipitating, -1 dissolving
    double p = 1.0; // direction of the previous move
    double x;
    if (si > 0.0) {
        if constexpr (n == 2)
            x = 0.9 * std::min(m[0], m[1]);
        else
            x = 0.99 * std::min({m[0], m[1], m[2]});
    } else if (si < 0.0 || n == 3) {
        d = -1.0;
        x = -0.9999 * Pow10(logK / nuSum);
    } else {
        return {0.0, kNaN, SearchEnd::Converged, 0}; // two ions exactly at saturation
    }
    double h = std::fabs(0.49 * x);
    double xPrev = x;
    const ProductBounds<n> bounds(nu, logK);

    SearchEnd end = SearchEnd::StepLimit;
    int it = 0;
    for (; it < kSearchIterations; ++it) {
        if (std::fabs(x) < kTinyStep || std::fabs(h) < kTinyStep)
            break;
        if (d > 0.0) {
            // Leave at least 5 % of every ion.
            for (int i = 0; i < n; ++i)
                if (m[i] > 0.0 && nu[i] * x > m[i])
                    x = 0.95 * m[i] / nu[i];
            if (x == 0.0)
                x = 0.95 * xPrev;
        }
        for (int i = 0; i < n; ++i) {
            if (m[i] - nu[i] * x <= 0.0) { // an ion exhausted: turn back
                x = -0.9 * x;
                d = -d;
                break;
            }
        }
        double left[n];
        for (int i = 0; i < n; ++i)
            left[i] = m[i] - nu[i] * x;
        ProductSide side = bounds.Side(left);
        if (side == ProductSide::Unsure) {
            double L = 0.0;
            for (int i = 0; i < n; ++i)
                L += nu[i] * std::log10(left[i]);
            side = std::fabs(L - logK) < kLogTolerance ? ProductSide::Within
                   : logK > L                          ? ProductSide::Below
                                                       : ProductSide::Above;
        }
        if (side == ProductSide::Within) {
            end = SearchEnd::Converged;
            ++it; // this step counted
            break;
        }
        if (side == ProductSide::Below) { // too much removed
            if (p > 0.0) {
                h /= 2.0;
                d = -1.0;
            }
        } else if (p < 0.0) { // still supersaturated
            h /= 2.0;
            d = 1.0;
        }
        p = d;
        x += d * h;
        xPrev = x;
    }
    // A search that ran out while still precipitating has just stepped past its caps: never
    // report more than 95 % of the limiting ion.
    if (x > 0.0)
        for (int i = 0; i < n; ++i)
            if (m[i] > 0.0 && nu[i] * x > m[i])
                x = 0.95 * m[i] / nu[i];
    return {x, kNaN, end, it};
}

// log10 of a positive activity-coefficient product.
double Lg(double x) {
    return std::log10(x);
}

} // namespace

double PrecipitateOneToOne(double m1, double m2, double logK, double weight, double factor) {
    double x;
    if (m1 <= 0.0 && m2 <= 0.0) {
        x = -Pow10(logK / 2.0);
    } else {
        // The smaller root of (m1 - x)(m2 - x) = 10^logK.
        const double s = m1 + m2;
        x = (s - std::sqrt(s * s - 4.0 * (m1 * m2 - Pow10(logK)))) / 2.0;
    }
    return x * factor * weight;
}

SearchResult SearchPrecipitate(int n, const double* m, const double* nu, double logK) {
    return n == 2 ? PrecipitateSearch<2>(m, nu, logK) : PrecipitateSearch<3>(m, nu, logK);
}

// Every end of the search gives its amount: where its steps run out, the procedure takes the
// last x it stepped to (kept to 95 % of the limiting ion), as where they shrink to nothing.
double PrecipitateTwoIon(double m1, double m2, double n1, double n2, double logK, double weight,
                         double factor) {
    const double m[2] = {m1, m2};
    const double nu[2] = {n1, n2};
    return PrecipitateSearch<2>(m, nu, logK).x * factor * weight;
}

double PrecipitateThreeIon(double m1, double m2, double m3, double n1, double n2, double n3,
                           double logK, double weight, double factor) {
    const double m[3] = {m1, m2, m3};
    const double nu[3] = {n1, n2, n3};
    return PrecipitateSearch<3>(m, nu, logK).x * factor * weight;
}

void ComputeSaturationLevels(EngineWorkspace& ws) {
    FullPassWork& w = ws.fullPass;
    double* sat = w.saturation;
    double* ex = w.excess;
    namespace S = ResultSlot;
    const SpeciesRecord& ca = ws.species[Species::Ca];
    const SpeciesRecord& mg = ws.species[Species::Mg];
    const SpeciesRecord& so4 = ws.species[Species::SO4];
    const SpeciesRecord& fe2 = ws.species[Species::Fe];
    const SpeciesRecord& fe3 = ws.species[Species::Fe3];
    const SpeciesRecord& co3 = ws.species[Species::CO3];
    const SpeciesRecord& si = ws.species[Species::H4SiO4];
    const SpeciesRecord& oh = ws.species[Species::OH];
    const SpeciesRecord& po4 = ws.species[Species::PO4];
    const SpeciesRecord& hpo4 = ws.species[Species::HPO4];
    const SpeciesRecord& f = ws.species[Species::F];
    const SpeciesRecord& h = ws.species[Species::H];
    const SpeciesRecord& zn = ws.species[Species::Zn];
    const double gammaP2o7 = ws.FreePyrophosphate.gamma;
    const double mP2o7 = ws.FreePyrophosphate.molality;
    const double aP2o7 = ws.FreePyrophosphate.activity;
    const OxalateEntry& c2o4 = OxalateSpecies[2];

    const double* K = ws.ReactionK;
    const double* logK = ws.ReactionLogK;
    const double aw = ws.WaterActivity;
    const double logAw = Lg(aw);
    const double aw2 = aw * aw;
    const double aw3 = aw2 * aw;
    const double ph = ws.WorkingPh;
    const double fm = ws.MgLFactor;
    const double logKw = Lg(K[Reaction::Water]);
    const double logKtcp = -28.7 + 11.13 * ws.VantHoffFactor;

    // Calcite and aragonite share their ion activity product.
    const double iapCaCo3 = ca.activity * co3.activity;
    sat[S::CalciteSat] = iapCaCo3 > 0.0 ? iapCaCo3 / K[Reaction::Calcite] : 0.0;
    ex[S::CalciteExcess] = PrecipitateOneToOne(
        ca.molality, co3.molality, logK[Reaction::Calcite] - Lg(ca.gamma) - Lg(co3.gamma),
        MineralGPerMol::CalciumCarbonate, fm);
    sat[S::AragoniteSat] = iapCaCo3 > 0.0 ? iapCaCo3 / K[Reaction::Aragonite] : 0.0;
    ex[S::AragoniteExcess] = PrecipitateOneToOne(
        ca.molality, co3.molality, Lg(K[Reaction::Aragonite] / (ca.gamma * co3.gamma)),
        MineralGPerMol::CalciumCarbonate, fm);

    // Amorphous silica: closed form, mg/L as SiO2.
    sat[S::SilicaSat] = si.activity / (K[Reaction::AmorphousSilica] * aw2);
    ex[S::SilicaExcess] =
        (si.molality - K[Reaction::AmorphousSilica] * aw2 / si.gamma) * MineralGPerMol::Silica * fm;

    // Tricalcium phosphate Ca3(PO4)2.
    sat[S::TricalciumPhosphateSat] =
        (ca.activity > 0.0 && po4.activity > 0.0)
            ? Pow10(3.0 * Lg(ca.activity) + 2.0 * Lg(po4.activity) - logKtcp)
            : 0.0;
    ex[S::TricalciumPhosphateExcess] = PrecipitateTwoIon(
        ca.molality, po4.molality, 3.0, 2.0, logKtcp - 3.0 * Lg(ca.gamma) - 2.0 * Lg(po4.gamma),
        MineralGPerMol::TricalciumPhosphate, fm);

    // Anhydrite and gypsum.
    sat[S::AnhydriteSat] = (ca.activity > 0.0 && so4.activity > 0.0)
                               ? ca.activity * so4.activity / K[Reaction::Anhydrite]
                               : 0.0;
    ex[S::AnhydriteExcess] = PrecipitateOneToOne(
        ca.molality, so4.molality, Lg(K[Reaction::Anhydrite] / (ca.gamma * so4.gamma)),
        MineralGPerMol::Anhydrite, fm);
    sat[S::GypsumSat] = ca.activity * so4.activity * aw2 / K[Reaction::Gypsum];
    ex[S::GypsumExcess] = PrecipitateOneToOne(
        ca.molality, so4.molality, Lg(K[Reaction::Gypsum] / (ca.gamma * so4.gamma * aw2)),
        MineralGPerMol::Gypsum, fm);

    // Brucite Mg(OH)2: its saturation level is stored at once.
    sat[S::BruciteSat] = mg.activity * oh.activity * oh.activity / K[Reaction::Brucite];
    EngineResults[ResultSlot::BruciteSat] = ClampToFloat(sat[S::BruciteSat]);
    ex[S::BruciteExcess] = PrecipitateTwoIon(
        mg.molality, oh.molality, 1.0, 2.0,
        Lg(K[Reaction::Brucite] / (mg.gamma * oh.gamma * oh.gamma)), MineralGPerMol::Brucite, fm);

    // Fluorite CaF2.
    sat[S::FluoriteSat] =
        (ca.activity > 0.0 && f.activity > 0.0)
            ? Pow10(Lg(ca.activity) + 2.0 * Lg(f.activity) - logK[Reaction::Fluorite])
            : 0.0;
    ex[S::FluoriteExcess] = PrecipitateTwoIon(
        ca.molality, f.molality, 1.0, 2.0,
        logK[Reaction::Fluorite] - Lg(ca.gamma) - 2.0 * Lg(f.gamma), MineralGPerMol::Fluorite, fm);

    // Ferric hydroxide Fe(OH)3, through the hydrolysis constant and Kw.
    sat[S::FerricHydroxideSat] =
        Pow10(3.0 * (ph + logAw)) * fe3.activity / K[Reaction::FerricHydroxide];
    ex[S::FerricHydroxideExcess] = PrecipitateTwoIon(
        fe3.molality, oh.molality, 1.0, 3.0,
        Lg(K[Reaction::FerricHydroxide] * h.gamma * h.gamma * h.gamma / (fe3.gamma * aw3)) +
            3.0 * logKw,
        MineralGPerMol::FerricHydroxide, fm);

    // Siderite FeCO3 and strengite FePO4.2H2O.
    sat[S::SideriteSat] = fe2.activity * co3.activity / K[Reaction::Siderite];
    ex[S::SideriteExcess] = PrecipitateOneToOne(fe2.molality, co3.molality,
                                                Lg(K[Reaction::Siderite] / (fe2.gamma * co3.gamma)),
                                                MineralGPerMol::Siderite, fm);
    sat[S::StrengiteSat] = fe3.activity * po4.activity * aw2 / K[Reaction::Strengite];
    ex[S::StrengiteExcess] = PrecipitateOneToOne(
        fe3.molality, po4.molality, Lg(K[Reaction::Strengite] / (fe3.gamma * po4.gamma * aw2)),
        MineralGPerMol::Strengite, fm);

    // Hydroxyapatite: log saturation R, held at 1e30 from R = 30 on.
    if (ca.activity > 0.0 && hpo4.activity > 0.0) {
        const double R = 5.0 * Lg(ca.activity) + 3.0 * (Lg(hpo4.activity) - logAw) +
                         4.0 * Lg(oh.activity) - logK[Reaction::Hydroxyapatite];
        sat[S::HydroxyapatiteSat] = R >= 30.0 ? 1e30 : Pow10(R);
    } else {
        sat[S::HydroxyapatiteSat] = 0.0;
    }
    ex[S::HydroxyapatiteExcess] =
        PrecipitateThreeIon(ca.molality, hpo4.molality / aw, oh.molality, 5.0, 3.0, 4.0,
                            logK[Reaction::Hydroxyapatite] - 5.0 * Lg(ca.gamma) -
                                3.0 * (Lg(hpo4.gamma) - logAw) - 4.0 * Lg(oh.gamma),
                            MineralGPerMol::Hydroxyapatite, fm);

    // Magnesium silicate MgSiO3.
    sat[S::MagnesiumSilicateSat] = mg.activity * si.activity * oh.activity * oh.activity /
                                   (aw3 * K[Reaction::MagnesiumSilicate]);
    ex[S::MagnesiumSilicateExcess] = PrecipitateThreeIon(
        mg.molality, si.molality, oh.molality, 1.0, 1.0, 2.0,
        Lg(K[Reaction::MagnesiumSilicate] / (mg.gamma * si.gamma * oh.gamma * oh.gamma)) -
            3.0 * logAw,
        MineralGPerMol::MagnesiumSilicate, fm);

    // Zinc phosphate Zn3(PO4)2.
    sat[S::ZincPhosphateSat] = (zn.activity > 0.0 && po4.activity > 0.0)
                                   ? Pow10(3.0 * Lg(zn.activity) + 2.0 * Lg(po4.activity) +
                                           4.0 * logAw - kLogKZincPhosphate)
                                   : 0.0;
    ex[S::ZincPhosphateExcess] = PrecipitateTwoIon(zn.molality, po4.molality, 3.0, 2.0,
                                                   kLogKZincPhosphate - 3.0 * Lg(zn.gamma) -
                                                       2.0 * Lg(po4.gamma) - 4.0 * logAw,
                                                   MineralGPerMol::ZincPhosphate, fm);

    // Zinc carbonate has no saturation level; its product serves the zinc solubility only.
    sat[S::ZincCarbonateSat] = 0.0;
    ex[S::ZincCarbonateExcess] = PrecipitateOneToOne(
        zn.molality, co3.molality, logK[Reaction::ZincCarbonate] - Lg(zn.gamma * co3.gamma),
        MineralGPerMol::ZincCarbonate, fm);

    // Calcium pyrophosphate Ca2P2O7.
    sat[S::CalciumPyrophosphateSat] =
        (ca.activity > 0.0 && aP2o7 > 0.0)
            ? Pow10(2.0 * Lg(ca.activity) + Lg(aP2o7) - kLogKCalciumPyrophosphate)
            : 0.0;
    ex[S::CalciumPyrophosphateExcess] =
        PrecipitateTwoIon(ca.molality, mP2o7, 2.0, 1.0,
                          kLogKCalciumPyrophosphate - 2.0 * Lg(ca.gamma) - Lg(gammaP2o7),
                          MineralGPerMol::CalciumPyrophosphate, fm);

    // Zinc hydroxide Zn(OH)2, through the hydrolysis constant and Kw.
    sat[S::ZincHydroxideSat] =
        zn.activity != 0.0 ? Pow10(2.0 * (ph + logAw)) * zn.activity / K[Reaction::ZincHydroxide]
                           : 0.0;
    ex[S::ZincHydroxideExcess] = PrecipitateTwoIon(
        zn.molality, oh.molality, 1.0, 2.0,
        Lg(K[Reaction::ZincHydroxide] * h.gamma * h.gamma / (zn.gamma * aw2)) + 2.0 * logKw,
        MineralGPerMol::ZincHydroxide, fm);

    // Calcium oxalate CaC2O4, from the single-precision oxalate species.
    const double mC2o4 = c2o4.molality;
    const double gammaC2o4 = c2o4.gamma;
    sat[S::CalciumOxalateSat] = static_cast<double>(c2o4.activity) * ca.activity / kCalciumOxalateK;
    ex[S::CalciumOxalateExcess] =
        PrecipitateOneToOne(ca.molality, mC2o4, Lg(kCalciumOxalateK / (gammaC2o4 * ca.gamma)),
                            MineralGPerMol::CalciumOxalate, fm);

    // Zinc pyrophosphate.
    sat[S::ZincPyrophosphateSat] = (zn.activity > 0.0 && aP2o7 > 0.0)
                                       ? Pow10(Lg(zn.activity) + Lg(aP2o7) - kLogKZincPyrophosphate)
                                       : 0.0;
    ex[S::ZincPyrophosphateExcess] = PrecipitateOneToOne(
        zn.molality, mP2o7, kLogKZincPyrophosphate - Lg(zn.gamma) - Lg(gammaP2o7),
        MineralGPerMol::ZincPyrophosphate, fm);

    // The side block keeps the unclamped doubles (calcium oxalate aside).
    MineralSideRecord& block = MineralSideBlock;
    block.zincSat[MineralSideEntry::ZincHydroxide] = sat[S::ZincHydroxideSat];
    block.zincExcess[MineralSideEntry::ZincHydroxide] = ex[S::ZincHydroxideExcess];
    block.zincSat[MineralSideEntry::ZincCarbonate] = 0.0;
    block.zincExcess[MineralSideEntry::ZincCarbonate] = ex[S::ZincCarbonateExcess];
    block.zincSat[MineralSideEntry::ZincPhosphate] = sat[S::ZincPhosphateSat];
    block.zincExcess[MineralSideEntry::ZincPhosphate] = ex[S::ZincPhosphateExcess];
    block.zincSat[MineralSideEntry::ZincPyrophosphate] = sat[S::ZincPyrophosphateSat];
    block.zincExcess[MineralSideEntry::ZincPyrophosphate] = ex[S::ZincPyrophosphateExcess];
    block.calciumPyrophosphateSat[MineralSideEntry::CalciumPyrophosphate] =
        sat[S::CalciumPyrophosphateSat];
    block.calciumPyrophosphateExcess[MineralSideEntry::CalciumPyrophosphate] =
        ex[S::CalciumPyrophosphateExcess];
    block.calciumOxalateSat = PlainFloat(sat[S::CalciumOxalateSat]);
    block.calciumOxalateExcess = ClampToFloat(ex[S::CalciumOxalateExcess]);
}
