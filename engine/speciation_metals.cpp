// Step 14 of a speciation iteration: the metal blocks. Each block forms the ratio R of every
// complex (its molality per unit activity of the free metal) from the ligand activities as they
// stand, solves the metal's mass balance m(free) = T / (1 + gamma(free) sum nu R) and then sets
// each complex to m = a(free) R, a = m gamma.
#include "engine/speciation.h"

#include <cmath>
#include <initializer_list>
#include <span>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// One complex of a block: where it is kept, its activity coefficient, its ratio and the number
// of metal atoms it holds.
struct Complex {
    double* molality;
    double* activity;
    double gamma;
    double ratio;
    double atoms;
};

// A complex whose ratio is numerator / gamma.
template <typename Record> Complex Pair(Record& r, double numerator, double atoms = 1.0) {
    return {&r.molality, &r.activity, r.gamma, numerator / r.gamma, atoms};
}
// A complex whose ratio is already formed (through its logarithm).
Complex Formed(SpeciesRecord& r, double ratio) {
    return {&r.molality, &r.activity, r.gamma, ratio, 1.0};
}

void SolveBlock(SpeciesRecord& metal, double total, std::span<const Complex> complexes) {
    double sum = 0.0;
    for (const Complex& c : complexes)
        sum += c.atoms * c.ratio;
    metal.molality = total / (1.0 + metal.gamma * sum);
    metal.activity = metal.molality * metal.gamma;
    for (const Complex& c : complexes) {
        *c.molality = metal.activity * c.ratio;
        *c.activity = *c.molality * c.gamma;
    }
}

void SolveBlock(SpeciesRecord& metal, double total, std::initializer_list<Complex> complexes) {
    SolveBlock(metal, total, std::span<const Complex>(complexes.begin(), complexes.size()));
}

void ClearComplexes(SpeciesRecord* s, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        s[n].molality = 0.0;
        s[n].activity = 0.0;
    }
}

// R = 10^L, L = n log10 a(ligand) + logK - log10 gamma; 0 when the ligand activity is not
// positive; 1e300 when L reaches 308.
double LogRatio(double n, double ligandActivity, double logK, double gamma) {
    if (!(ligandActivity > 0))
        return 0.0;
    const double L = n * std::log10(ligandActivity) + logK - std::log10(gamma);
    return L >= 308 ? 1e300 : Pow10(L);
}

void MagnesiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double aP2O7 = ws.FreePyrophosphate.activity;
    const double F = ws.VantHoffFactor;
    SideRecord* side = ws.MagnesiumPyrophosphate;
    SolveBlock(s[Species::Mg], ws.MagnesiumTotal,
               {
                   Pair(s[Species::MgOH], s[Species::OH].activity * K[24]),
                   Pair(s[Species::MgF], s[Species::F].activity * K[22]),
                   Pair(s[Species::MgCO3], s[Species::CO3].activity * K[73]),
                   Pair(s[Species::MgHCO3], s[Species::HCO3].activity * K[74]),
                   Pair(s[Species::MgSO4], s[Species::SO4].activity * K[75]),
                   Pair(s[Species::MgPO4], s[Species::PO4].activity * K[123]),
                   Pair(s[Species::MgH2PO4], s[Species::H2PO4].activity * K[124]),
                   Pair(s[Species::MgHPO4], s[Species::HPO4].activity * K[33]),
                   Pair(side[0], aP2O7 * Pow10(7.2 - 3 * F)),                     // MgP2O7
                   Pair(side[1], aP2O7 * s[Species::H].activity * Pow10(12.58)),  // MgHP2O7
                   Pair(side[2], s[Species::OH].activity * aP2O7 * Pow10(-11.9)), // MgOHP2O7
               });
}

void CalciumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double aP2O7 = ws.FreePyrophosphate.activity;
    const double aHP2O7 = ws.ProtonatedPyrophosphate[0].activity;
    const double previousCa = s[Species::Ca].activity;
    SideRecord* side = ws.CalciumPyrophosphate;
    SolveBlock(s[Species::Ca], ws.CalciumTotal,
               {
                   Pair(s[Species::CaOH], s[Species::OH].activity * K[76]),
                   Pair(s[Species::CaHCO3], s[Species::HCO3].activity * K[77]),
                   Pair(s[Species::CaCO3], s[Species::CO3].activity * K[78]),
                   Pair(s[Species::CaSO4], s[Species::SO4].activity * K[23]),
                   Pair(s[Species::CaHPO4], s[Species::HPO4].activity * K[34]),
                   Pair(s[Species::CaPO4], s[Species::PO4].activity * K[121]),
                   Pair(s[Species::CaH2PO4], s[Species::H2PO4].activity * K[122]),
                   Pair(side[0], aP2O7 * Pow10(6.8)),                             // CaP2O7
                   Pair(side[1], aHP2O7 * s[Species::H].activity * Pow10(12.7)),  // CaH2P2O7
                   Pair(side[2], s[Species::OH].activity * aP2O7 * Pow10(-11.9)), // CaOHP2O7
                   Pair(side[3], previousCa * aP2O7 * Pow10(2.8), 2.0),           // Ca2P2O7
               });
}

void SodiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double previousNa = s[Species::Na].activity;
    SolveBlock(s[Species::Na], ws.SodiumTotal,
               {
                   Pair(s[Species::NaCO3], s[Species::CO3].activity * K[69]),
                   Pair(s[Species::NaHCO3], s[Species::HCO3].activity * K[70]),
                   Pair(s[Species::NaSO4], s[Species::SO4].activity * K[71]),
                   Pair(s[Species::Na2CO3], previousNa * s[Species::CO3].activity * K[79], 2.0),
                   Pair(s[Species::NaHPO4], s[Species::HPO4].activity * K[30]),
                   Pair(s[Species::Na2SO4], previousNa * s[Species::SO4].activity * K[148], 2.0),
                   Pair(s[Species::NaCl], s[Species::Cl].activity * K[133]),
               });
}

void PotassiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    SolveBlock(s[Species::K], ws.PotassiumTotal,
               {
                   Pair(s[Species::KSO4], s[Species::SO4].activity * K[72]),
                   Pair(s[Species::KHPO4], s[Species::HPO4].activity * K[32]),
                   Pair(s[Species::KCl], s[Species::Cl].activity * K[134]),
               });
}

void AluminiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double* logK = ws.ReactionLogK;
    const double aOH = s[Species::OH].activity;
    const double aF = s[Species::F].activity;
    // Al(SO4)2-: an overflowing logarithm drops the complex and the sulfate activity with it.
    double ratio59 = 0.0;
    if (s[Species::SO4].activity > 0) {
        const double L = 2 * std::log10(s[Species::SO4].activity) + logK[88] -
                         std::log10(s[Species::AlSO42].gamma);
        if (std::fabs(L) >= 308)
            s[Species::SO4].activity = 0.0;
        else
            ratio59 = Pow10(L);
    }
    const Complex complexes[] = {
        Pair(s[Species::AlOH], aOH * K[80]),
        Pair(s[Species::AlOH2], aOH * aOH * K[81]),
        Formed(s[Species::AlOH4], LogRatio(4, aOH, logK[82], s[Species::AlOH4].gamma)),
        Pair(s[Species::AlF], aF * K[83]),
        Pair(s[Species::AlF2], aF * aF * K[84]),
        Formed(s[Species::AlF3], LogRatio(3, aF, logK[85], s[Species::AlF3].gamma)),
        Formed(s[Species::AlF4], LogRatio(4, aF, logK[86], s[Species::AlF4].gamma)),
        Pair(s[Species::AlSO4], s[Species::SO4].activity * K[87]),
        Formed(s[Species::AlSO42], ratio59),
    };
    SolveBlock(s[Species::Al], ws.AluminiumTotal, complexes);
}

void IronBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double E = ws.ElectronActivity;
    const double W = ws.WaterActivity * ws.HydrogenFactor; // hydrolysis factor
    const double aHPO4 = s[Species::HPO4].activity;
    const double aH2PO4 = s[Species::H2PO4].activity;
    const double aSO4 = s[Species::SO4].activity;
    const double aCl = s[Species::Cl].activity;
    // FeCl3 through its logarithm; an overflow drops it and the chloride activity.
    double ratio32 = 0.0;
    if (aCl > 0) {
        const double L = 3 * std::log10(aCl) + ws.ReactionLogK[7] - std::log10(E) -
                         std::log10(s[Species::FeCl3].gamma);
        if (std::fabs(L) >= 308)
            s[Species::Cl].activity = 0.0;
        else
            ratio32 = Pow10(L);
    }
    // Ferric species carry 1 / E.
    const Complex complexes[] = {
        Pair(s[Species::Fe3], K[0] / E),
        Pair(s[Species::FeOHpp], K[1] * W / E),
        Pair(s[Species::FeOHp], K[2] * W),
        Pair(s[Species::FeOH3m], K[3] * W * W * W),
        Pair(s[Species::FeHPO4p], K[139] * aHPO4 / E),
        Pair(s[Species::FeSO4p], K[4] * aSO4 / E),
        Pair(s[Species::FeClpp], K[5] * aCl / E),
        Pair(s[Species::FeCl2p], K[6] * aCl * aCl / E),
        Formed(s[Species::FeCl3], ratio32),
        Pair(s[Species::FeSO4], K[8] * aSO4),
        Pair(s[Species::FeH2PO4p], K[120] * aH2PO4),
        Pair(s[Species::FeOH2p], K[102] * W * W / E),
        Pair(s[Species::FeOH3], K[103] * W * W * W / E),
        Pair(s[Species::FeOH4m], K[104] * W * W * W * W / E),
        Pair(s[Species::FeOH2], K[105] * W * W),
        Pair(s[Species::FeH2PO4pp], K[156] * aH2PO4 / E),
        Pair(s[Species::FeHPO4], K[138] * aHPO4),
    };
    SolveBlock(s[Species::Fe], ws.IronTotal, complexes);
}

void ZincBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double W = ws.WaterActivity * ws.HydrogenFactor;
    const double aCl = s[Species::Cl].activity;
    const double aSO4 = s[Species::SO4].activity;
    const double aHS = s[Species::HS].activity;
    const double aCO3 = s[Species::CO3].activity;
    SolveBlock(s[Species::Zn], ws.ZincTotal,
               {
                   Pair(s[Species::ZnCl], K[251] * aCl),
                   Pair(s[Species::ZnCl2], K[252] * aCl * aCl),
                   Pair(s[Species::ZnCl3], K[253] * aCl * aCl * aCl),
                   Pair(s[Species::ZnCl4], K[254] * aCl * aCl * aCl * aCl),
                   Pair(s[Species::ZnF], K[255] * s[Species::F].activity),
                   Pair(s[Species::ZnOH], K[256] * W),
                   Pair(s[Species::ZnOH2], K[257] * W * W),
                   Pair(s[Species::ZnOH3], K[258] * W * W * W),
                   Pair(s[Species::ZnOH4], K[259] * W * W * W * W),
                   Pair(s[Species::ZnOHCl], K[260] * W * aCl),
                   Pair(s[Species::ZnHS2], K[261] * aHS * aHS),
                   Pair(s[Species::ZnHS3], K[262] * aHS * aHS * aHS),
                   Pair(s[Species::ZnSO4], K[263] * aSO4),
                   Pair(s[Species::ZnSO42], K[264] * aSO4 * aSO4),
                   Pair(s[Species::ZnHCO3], K[511] * s[Species::HCO3].activity),
                   Pair(s[Species::ZnCO3], K[512] * aCO3),
                   Pair(s[Species::ZnCO32], K[513] * aCO3 * aCO3),
               });
}

} // namespace

void RunMetalBlocks(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    if (ws.MagnesiumTotal > 0)
        MagnesiumBlock(ws);
    if (ws.CalciumTotal > 0)
        CalciumBlock(ws);
    if (ws.SodiumTotal > 0)
        SodiumBlock(ws);
    if (ws.PotassiumTotal > 0)
        PotassiumBlock(ws);
    if (ws.AluminiumTotal > 0)
        AluminiumBlock(ws);
    else
        ClearComplexes(s,
                       {Species::AlOH, Species::AlOH2, Species::AlOH4, Species::AlF, Species::AlF2,
                        Species::AlF3, Species::AlF4, Species::AlSO4, Species::AlSO42});
    if (ws.IronTotal > 0)
        IronBlock(ws);
    if (ws.ZincTotal > 0)
        ZincBlock(ws);
    else
        ClearComplexes(s,
                       {Species::ZnCl, Species::ZnCl2, Species::ZnCl3, Species::ZnCl4, Species::ZnF,
                        Species::ZnOH, Species::ZnOH2, Species::ZnOH3, Species::ZnOH4,
                        Species::ZnOHCl, Species::ZnHS2, Species::ZnHS3, Species::ZnSO4,
                        Species::ZnSO42, Species::ZnHCO3, Species::ZnCO3, Species::ZnCO32});
}
