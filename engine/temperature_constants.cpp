// Temperature-dependent terms of an engine run: the run temperature, density and dielectric
// constant of water, the Debye-Hueckel A and B, the K of every reaction at the run temperature
// (van 't Hoff from the 25 C constants) and the analytic constants that replace some of them.
#include "engine/temperature_constants.h"

#include "engine/engine.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The analytic functions hold up to this temperature and are extrapolated above it with the
// constant enthalpy of their 39 C to 40 C slope.
constexpr double kAnalyticLimitK = 313.16;
constexpr double kAnalyticLowK = 312.16;

double Pow10(double x) {
    return std::pow(10.0, x);
}

// The log K (as bits) and K of every reaction from the last run of one kind; an entry never
// filled holds the bits of +0, a log K that is never looked up here.
struct KCache {
    std::uint64_t logKBits[ReactionCount];
    double k[ReactionCount];
};
// Not reset: a cache of K from log K, keyed on the bits of each log K; the same value whatever
// ran before.
KCache kCaches[2]; // one beside each entry of lastTerms

// Everything ComputeTemperatureConstants writes, as the last run of one kind left it, with what it
// was computed from: the temperatures (as bits) and the reaction table after the per-run
// replacements. A run at the same temperatures over the same table takes it over whole.
struct TemperatureTerms {
    bool filled;
    std::uint64_t tempKBits;
    std::uint64_t tempCBits;
    double logK25[ReactionCount];
    double enthalpy[ReactionCount];
    WaterProperties water;
    double sqrtDensity;
    double vantHoffFactor;
    double kwAt312;
    double kwAt313;
    double kwT;
    double logK[ReactionCount];
    double k[ReactionCount]; // after the analytic constants
};
// Not reset: a cache of the terms of the last two temperatures run at, taken over only for the
// same temperatures over the same reaction table; the same values whatever ran before.
TemperatureTerms lastTerms[2];
// Not reset: which entry the last run took; it decides only which entry a run at a third
// temperature replaces.
int lastEntry = 0;

bool SameTemperatureTerms(const TemperatureTerms& t, double tempK, double tempC) {
    return t.filled && t.tempKBits == std::bit_cast<std::uint64_t>(tempK) &&
           t.tempCBits == std::bit_cast<std::uint64_t>(tempC) &&
           std::memcmp(t.logK25, ReactionLogK25, sizeof t.logK25) == 0 &&
           std::memcmp(t.enthalpy, ReactionEnthalpy, sizeof t.enthalpy) == 0;
}

// log K(T) of the reactions with an analytic form (L = log10 T); reaction 25 adds log10 Kw.
double AnalyticLogK(int reaction, double T, double kw) {
    const double L = std::log10(T);
    switch (reaction) {
    case Reaction::H3SiO4:
        return 6.368 - 0.016346 * T - 3405.9 / T;
    case Reaction::H2SiO4:
        return 39.478 - 0.065927 * T - 12355.1 / T;
    case Reaction::H2BO3:
        return 1573.21 / T + 28.6059 + 0.012078 * T - 13.2258 * L + std::log10(kw);
    case Reaction::NH3:
        return 0.6322 - 0.001225 * T - 2835.76 / T;
    case Reaction::CarbonicK1:
        return 8.153 - 0.02194 * T - 2382.3 / T; // carbonic acid K1
    case Reaction::CarbonicK2:
        return 5.388 - 0.02199 * T - 2730.7 / T; // carbonic acid K2
    case Reaction::KSO4:
        return 3.106 - 673.6 / T;
    case Reaction::HSO4:
        return 557.2461 / T - 5.3505 + 0.0183412 * T;
    case Reaction::HS:
        return -3279.0 / T + 11.17 - 0.02386 * T;
    default:
        return 0.0;
    }
}
constexpr int kAnalyticReactions[] = {Reaction::H3SiO4, Reaction::H2SiO4,     Reaction::H2BO3,
                                      Reaction::NH3,    Reaction::CarbonicK1, Reaction::CarbonicK2,
                                      Reaction::KSO4,   Reaction::HSO4,       Reaction::HS};

// The straight line in 1/T through f1 at t1 and f2 at t2, evaluated at T.
double ExtrapolateInverseT(double f1, double t1, double f2, double t2, double T) {
    return f1 - (f2 - f1) / (1.0 / t1 - 1.0 / t2) * (1.0 / T - 1.0 / t1);
}

double AnhydriteLogK(double T) {
    return 197.52 - 8669.8 / T - 69.835 * std::log10(T);
}
double GypsumLogK(double T) {
    return 68.2401 - 3221.51 / T - 25.0627 * std::log10(T);
}

void ApplyAnalyticConstants(EngineWorkspace& ws) {
    const double T = ws.TempK;
    for (int n : kAnalyticReactions) {
        double logK;
        if (T <= kAnalyticLimitK) {
            logK = AnalyticLogK(n, T, ws.KwT);
        } else {
            const double f1 = AnalyticLogK(n, kAnalyticLowK, ws.KwAt312);
            const double f2 = AnalyticLogK(n, kAnalyticLimitK, ws.KwAt313);
            logK = ExtrapolateInverseT(f1, kAnalyticLowK, f2, kAnalyticLimitK, T);
        }
        ws.ReactionK[n] = KFromLogK(logK);
    }

    // Anhydrite: analytic up to 423.16 K, then the line through its 423.16 K and 424.16 K values.
    const double anhydrite = T <= 423.16 ? AnhydriteLogK(T)
                                         : ExtrapolateInverseT(AnhydriteLogK(423.16), 423.16,
                                                               AnhydriteLogK(424.16), 424.16, T);
    ws.ReactionK[Reaction::Anhydrite] = KFromLogK(anhydrite);

    // Gypsum: analytic up to 313.16 K, then the line through -4.6 at 313.16 K and -5.11 at
    // 383.16 K.
    const double gypsum = T <= kAnalyticLimitK
                              ? GypsumLogK(T)
                              : ExtrapolateInverseT(-4.6, kAnalyticLimitK, -5.11, 383.16, T);
    ws.ReactionK[Reaction::Gypsum] = KFromLogK(gypsum);
}

} // namespace

double KFromLogK(double logK) {
    if (logK >= 308.0)
        return 1e307;
    if (logK <= -308.0)
        return 1e-307;
    return Pow10(logK);
}

double VantHoffLogK(int reaction, double tempK) {
    return ReactionLogK25[reaction] - ReactionEnthalpy[reaction] * (ReferenceTempK - tempK) /
                                          (ReferenceTempK * tempK * GasConstantKcal * Ln10);
}

WaterProperties ComputeWaterProperties(double tempK, double tempC) {
    WaterProperties p{};
    const double T = tempK;
    const double t = tempC;
    // Density: tau = 374.11 - t;
    // rho = (1 + 0.1342489 tau^(1/3) - 0.003946263 tau)
    //       / (3.1975 - 0.3151548 tau^(1/3) - 0.001203374 tau + 7.48908e-13 tau^4)
    const double tau = 374.11 - t;
    const double tau13 = std::cbrt(tau);
    p.density = (1.0 + 0.1342489 * tau13 - 0.003946263 * tau) /
                (3.1975 - 0.3151548 * tau13 - 0.001203374 * tau + 7.48908e-13 * std::pow(tau, 4));
    // Dielectric constant: a polynomial in t below 373.16 K, in T from there on.
    if (T < 373.16)
        p.dielectric = 87.74 - 0.4008 * t + 9.398e-4 * t * t - 1.41e-6 * t * t * t;
    else
        p.dielectric = 5321.0 / T + 233.76 - 0.9297 * T + 0.001417 * T * T - 8.292e-7 * T * T * T;
    // A = 1.8246e6 sqrt(rho) / (eps T)^1.5; B = 50.29 sqrt(rho) / sqrt(eps T)
    const double sqrtRho = std::sqrt(p.density);
    p.debyeA = 1.8246e6 * sqrtRho / std::pow(p.dielectric * T, 1.5);
    p.debyeB = 50.29 * sqrtRho / std::sqrt(p.dielectric * T);
    return p;
}

void SetRunTemperature(EngineWorkspace& ws) {
    // Both passes run at the water's own temperature. The pH and the alkalinity typed with a
    // water are its own at the temperature typed with them, so the preparation pass that reads
    // its carbonate from them runs there too: read at 25 C, a water typed at 60 C would keep the
    // carbonate that its pH and alkalinity leave at 25 C, where hydroxide and silicate carry far
    // less of the alkalinity (at pH 9.5 and 60 C its carbon came out 30 % high).
    const double t = ws.InputValue[IonSlot::Temperature];
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0: // F
        ws.TempF = t;
        ws.TempC = (t - 32.0) * 0.5555555555555556;
        break;
    case 1: // C
        ws.TempC = t;
        ws.TempF = 1.8 * t + 32.0;
        break;
    case 2: // K
        ws.TempK = t;
        ws.TempC = t - ZeroCelsiusK;
        ws.TempF = 1.8 * ws.TempC + 32.0;
        break;
    default: // no valid unit: 0 C, as the cyanide split reads it
        ws.TempC = 0.0;
        ws.TempF = 32.0;
        break;
    }
    ws.TempK = ws.TempC + ZeroCelsiusK;
}

void ComputeTemperatureConstants(EngineWorkspace& ws) {
    ApplyPerRunDatabaseReplacements();
    // The two passes of a water run at one temperature, and a driver's points alternate between
    // the water's and another: two entries, the one used less recently replaced.
    int entry = 1 - lastEntry;
    for (int i = 0; i < 2; ++i)
        if (SameTemperatureTerms(lastTerms[i], ws.TempK, ws.TempC))
            entry = i;
    lastEntry = entry;
    TemperatureTerms& last = lastTerms[entry];
    if (SameTemperatureTerms(last, ws.TempK, ws.TempC)) {
        ws.Density = last.water.density;
        ws.SqrtDensity = last.sqrtDensity;
        ws.DielectricConstant = last.water.dielectric;
        ws.DebyeA = last.water.debyeA;
        ws.DebyeB = last.water.debyeB;
        ws.VantHoffFactor = last.vantHoffFactor;
        ws.KwAt312 = last.kwAt312;
        ws.KwAt313 = last.kwAt313;
        std::memcpy(ws.ReactionLogK, last.logK, sizeof ws.ReactionLogK);
        std::memcpy(ws.ReactionK, last.k, sizeof ws.ReactionK);
        ws.KwT = last.kwT;
        ConstantsBlock[ConstSlot::Kw] = static_cast<float>(ws.KwT);
        return;
    }

    const WaterProperties p = ComputeWaterProperties(ws.TempK, ws.TempC);
    ws.Density = p.density;
    ws.SqrtDensity = std::sqrt(p.density);
    ws.DielectricConstant = p.dielectric;
    ws.DebyeA = p.debyeA;
    ws.DebyeB = p.debyeB;

    const double T = ws.TempK;
    // F = (298.16 - T) / (298.16 T ln10 R)
    ws.VantHoffFactor = (ReferenceTempK - T) / (ReferenceTempK * T * Ln10 * GasConstantKcal);

    ws.KwAt312 = KFromLogK(VantHoffLogK(Reaction::Water, kAnalyticLowK));
    ws.KwAt313 = KFromLogK(VantHoffLogK(Reaction::Water, kAnalyticLimitK));
    // 10^logK is the costly part: a K is taken over from the last run at the entry's temperature
    // when its log K is the same double, and most reactions' log K is 0, whose K is exactly 1.
    KCache& cache = kCaches[entry];
    for (int n = 0; n < ReactionCount; ++n) {
        const double logK = ReactionLogK25[n] - ReactionEnthalpy[n] * ws.VantHoffFactor;
        ws.ReactionLogK[n] = logK;
        if (logK == 0.0) {
            ws.ReactionK[n] = 1.0;
        } else if (std::bit_cast<std::uint64_t>(logK) == cache.logKBits[n]) {
            ws.ReactionK[n] = cache.k[n];
        } else {
            ws.ReactionK[n] = KFromLogK(logK);
            cache.logKBits[n] = std::bit_cast<std::uint64_t>(logK);
            cache.k[n] = ws.ReactionK[n];
        }
    }
    ws.KwT = ws.ReactionK[Reaction::Water];
    ConstantsBlock[ConstSlot::Kw] = static_cast<float>(ws.KwT);

    ApplyAnalyticConstants(ws);

    last.filled = true;
    last.tempKBits = std::bit_cast<std::uint64_t>(ws.TempK);
    last.tempCBits = std::bit_cast<std::uint64_t>(ws.TempC);
    std::memcpy(last.logK25, ReactionLogK25, sizeof last.logK25);
    std::memcpy(last.enthalpy, ReactionEnthalpy, sizeof last.enthalpy);
    last.water = p;
    last.sqrtDensity = ws.SqrtDensity;
    last.vantHoffFactor = ws.VantHoffFactor;
    last.kwAt312 = ws.KwAt312;
    last.kwAt313 = ws.KwAt313;
    last.kwT = ws.KwT;
    std::memcpy(last.logK, ws.ReactionLogK, sizeof last.logK);
    std::memcpy(last.k, ws.ReactionK, sizeof last.k);
}
