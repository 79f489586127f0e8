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
    // Both pointers refer into the workspace's own records, so a Complex owns nothing and
    // SolveBlock writes its results straight into them.
    double* molality;
    double* activity;
    double gamma;
    double ratio;
    // Weights the complex in the mass balance only. A complex holding two metal atoms uses up two
    // of the total for each unit of its molality.
    double atoms;
};

// A complex whose ratio is numerator / gamma.
template <typename Record> Complex Pair(Record& r, double numerator, double atoms = 1.0) {
    // Mass action gives a(complex) = a(metal) * numerator, and dividing by gamma turns that into a
    // molality, which is what the mass balance adds up. The numerator is therefore K times the
    // ligand activities without any gamma, and gamma must not be zero. It is a template because
    // the pyrophosphate complexes are kept in SideRecord and the others in SpeciesRecord.
    return {&r.molality, &r.activity, r.gamma, numerator / r.gamma, atoms};
}
// A complex whose ratio is already formed (through its logarithm).
Complex Formed(SpeciesRecord& r, double ratio) {
    // The ratio must already include the division by gamma, as LogRatio does by subtracting log10
    // gamma; dividing again here would count it twice.
    return {&r.molality, &r.activity, r.gamma, ratio, 1.0};
}

// The solution is direct, without iteration, because every ratio is fixed before the call. With
// total 3, gamma 1 and one complex of ratio 1 holding 2 atoms, the sum is 2, the free metal 3 / (1
// + 2) = 1 and the complex 1, which gives back 1 + 2 * 1 = 3. The gammas are only read, so they
// must be set beforehand.
void SolveBlock(SpeciesRecord& metal, double total, std::span<const Complex> complexes) {
    double sum = 0.0;
    for (const Complex& c : complexes)
        sum += c.atoms * c.ratio;
    // The metal's gamma belongs in the denominator because the ratios are per unit activity, while
    // the unknown solved for is the free molality.
    metal.molality = total / (1.0 + metal.gamma * sum);
    metal.activity = metal.molality * metal.gamma;
    for (const Complex& c : complexes) {
        *c.molality = metal.activity * c.ratio;
        *c.activity = *c.molality * c.gamma;
    }
}

// Lets a block write its complexes as a braced list. The list's array lives only until the call
// ends, so the span over it must not be kept.
void SolveBlock(SpeciesRecord& metal, double total, std::initializer_list<Complex> complexes) {
    SolveBlock(metal, total, std::span<const Complex>(complexes.begin(), complexes.size()));
}

// Zeroes the molality and the activity together, so that no reader finds one without the other;
// gamma keeps its value.
void ClearComplexes(SpeciesRecord* s, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        s[n].molality = 0.0;
        s[n].activity = 0.0;
    }
}

// R = 10^L, L = n log10 a(ligand) + logK - log10 gamma; 0 when the ligand activity is not
// positive; 1e300 when L reaches 308.
double LogRatio(double n, double ligandActivity, double logK, double gamma) {
    // Written as a negated comparison so that a NaN activity also gives 0 and does not reach the
    // logarithm.
    if (!(ligandActivity > 0))
        return 0.0;
    // Power, constant and gamma are added as logarithms before anything is raised, so no
    // intermediate product can overflow. With n = 4, activity 1e-5, logK 22 and gamma 1, L = -20 +
    // 22 = 2 and the ratio is 100.
    const double L = n * std::log10(ligandActivity) + logK - std::log10(gamma);
    // The cap keeps the sum in SolveBlock finite. A capped complex then takes practically the
    // whole metal, since total / (1 + 1e300) * 1e300 is again the total when the metal's gamma is
    // 1. A very negative L needs no counterpart, because the power simply goes to 0.
    return L >= 308 ? 1e300 : Pow10(L);
}

// The pyrophosphate constants are written here as powers of ten instead of coming from the
// reaction table. Only that of MgP2O7 follows the temperature: 3 stands where the table's formula
// logK25 - enthalpy * F has the enthalpy, so at 298.16 K, where F is 0, the exponent is exactly
// 7.2.
void MagnesiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    const double aP2O7 = ws.FreePyrophosphate.activity;
    const double F = ws.VantHoffFactor;
    SideRecord* side = ws.MagnesiumPyrophosphate;
    SolveBlock(s[Species::Mg], ws.MagnesiumTotal,
               {
                   Pair(s[Species::MgOH], s[Species::OH].activity * K[Reaction::MgOH]),
                   Pair(s[Species::MgF], s[Species::F].activity * K[Reaction::MgF]),
                   Pair(s[Species::MgCO3], s[Species::CO3].activity * K[Reaction::MgCO3]),
                   Pair(s[Species::MgHCO3], s[Species::HCO3].activity * K[Reaction::MgHCO3]),
                   Pair(s[Species::MgSO4], s[Species::SO4].activity * K[Reaction::MgSO4]),
                   Pair(s[Species::MgPO4], s[Species::PO4].activity * K[Reaction::MgPO4]),
                   Pair(s[Species::MgH2PO4], s[Species::H2PO4].activity * K[Reaction::MgH2PO4]),
                   Pair(s[Species::MgHPO4], s[Species::HPO4].activity * K[Reaction::MgHPO4]),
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
    // Ca2P2O7 depends on the square of the calcium activity, which would make the balance
    // quadratic. One factor is taken from the activity standing before this solve, which keeps the
    // balance linear. The total is met in each pass, but the mass action of this complex holds
    // only once the calcium activity stops changing between iterations.
    const double previousCa = s[Species::Ca].activity;
    SideRecord* side = ws.CalciumPyrophosphate;
    SolveBlock(s[Species::Ca], ws.CalciumTotal,
               {
                   Pair(s[Species::CaOH], s[Species::OH].activity * K[Reaction::CaOH]),
                   Pair(s[Species::CaHCO3], s[Species::HCO3].activity * K[Reaction::CaHCO3]),
                   Pair(s[Species::CaCO3], s[Species::CO3].activity * K[Reaction::CaCO3]),
                   Pair(s[Species::CaSO4], s[Species::SO4].activity * K[Reaction::CaSO4]),
                   Pair(s[Species::CaHPO4], s[Species::HPO4].activity * K[Reaction::CaHPO4]),
                   Pair(s[Species::CaPO4], s[Species::PO4].activity * K[Reaction::CaPO4]),
                   Pair(s[Species::CaH2PO4], s[Species::H2PO4].activity * K[Reaction::CaH2PO4]),
                   Pair(side[0], aP2O7 * Pow10(6.8)),                             // CaP2O7
                   Pair(side[1], aHP2O7 * s[Species::H].activity * Pow10(12.7)),  // CaH2P2O7
                   Pair(side[2], s[Species::OH].activity * aP2O7 * Pow10(-11.9)), // CaOHP2O7
                   Pair(side[3], previousCa * aP2O7 * Pow10(2.8), 2.0),           // Ca2P2O7
               });
}

void SodiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    // Serves Na2CO3 and Na2SO4 as previousCa serves Ca2P2O7: one sodium factor lags by a pass, and
    // the atom count of 2 keeps the sodium total exact. If the standing activity is 0, both
    // complexes come out 0 in this pass.
    const double previousNa = s[Species::Na].activity;
    SolveBlock(s[Species::Na], ws.SodiumTotal,
               {
                   Pair(s[Species::NaCO3], s[Species::CO3].activity * K[Reaction::NaCO3]),
                   Pair(s[Species::NaHCO3], s[Species::HCO3].activity * K[Reaction::NaHCO3]),
                   Pair(s[Species::NaSO4], s[Species::SO4].activity * K[Reaction::NaSO4]),
                   Pair(s[Species::Na2CO3],
                        previousNa * s[Species::CO3].activity * K[Reaction::Na2CO3], 2.0),
                   Pair(s[Species::NaHPO4], s[Species::HPO4].activity * K[Reaction::NaHPO4]),
                   Pair(s[Species::Na2SO4],
                        previousNa * s[Species::SO4].activity * K[Reaction::Na2SO4], 2.0),
                   Pair(s[Species::NaCl], s[Species::Cl].activity * K[Reaction::NaCl]),
               });
}

void PotassiumBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    // KSO4 has an analytic constant, which ApplyAnalyticConstants stores in ReactionK only, while
    // ReactionLogK keeps the van 't Hoff value. Forming this ratio through LogRatio would
    // therefore use a different constant.
    SolveBlock(s[Species::K], ws.PotassiumTotal,
               {
                   Pair(s[Species::KSO4], s[Species::SO4].activity * K[Reaction::KSO4]),
                   Pair(s[Species::KHPO4], s[Species::HPO4].activity * K[Reaction::KHPO4]),
                   Pair(s[Species::KCl], s[Species::Cl].activity * K[Reaction::KCl]),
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
    // This must run before the array below is built: AlSO4 reads the sulfate activity again there,
    // so it also becomes 0 when the activity is cleared. The cleared value stays in the workspace,
    // where IronBlock and ZincBlock read it later in the same pass.
    if (s[Species::SO4].activity > 0) {
        const double L = 2 * std::log10(s[Species::SO4].activity) + logK[Reaction::AlSO42] -
                         std::log10(s[Species::AlSO42].gamma);
        // The test covers both ends of the range, so a tiny sulfate activity clears it too: at
        // 1e-160 the first term of L alone is -320.
        if (std::fabs(L) >= 308)
            s[Species::SO4].activity = 0.0;
        else
            ratio59 = Pow10(L);
    }
    const Complex complexes[] = {
        Pair(s[Species::AlOH], aOH * K[Reaction::AlOH]),
        Pair(s[Species::AlOH2], aOH * aOH * K[Reaction::AlOH2]),
        Formed(s[Species::AlOH4], LogRatio(4, aOH, logK[Reaction::AlOH4], s[Species::AlOH4].gamma)),
        Pair(s[Species::AlF], aF * K[Reaction::AlF]),
        Pair(s[Species::AlF2], aF * aF * K[Reaction::AlF2]),
        Formed(s[Species::AlF3], LogRatio(3, aF, logK[Reaction::AlF3], s[Species::AlF3].gamma)),
        Formed(s[Species::AlF4], LogRatio(4, aF, logK[Reaction::AlF4], s[Species::AlF4].gamma)),
        Pair(s[Species::AlSO4], s[Species::SO4].activity * K[Reaction::AlSO4]),
        Formed(s[Species::AlSO42], ratio59),
    };
    SolveBlock(s[Species::Al], ws.AluminiumTotal, complexes);
}

void IronBlock(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const double* K = ws.ReactionK;
    // Must be positive, as it is a divisor and goes through log10 below. RedoxStep sets it earlier
    // in the iteration.
    const double E = ws.ElectronActivity;
    // Enters once for each hydroxide of a complex, so FeOH4m carries W to the fourth power. The
    // magnesium, calcium and aluminium blocks use the OH activity instead, so constants cannot be
    // moved between the two forms unchanged.
    const double W = ws.WaterActivity * ws.HydrogenFactor; // hydrolysis factor
    const double aHPO4 = s[Species::HPO4].activity;
    const double aH2PO4 = s[Species::H2PO4].activity;
    const double aSO4 = s[Species::SO4].activity;
    // Copied before the FeCl3 test, so FeClpp and FeCl2p keep using this value even when the test
    // clears the record. The cleared activity is what ZincBlock reads.
    const double aCl = s[Species::Cl].activity;
    // FeCl3 through its logarithm; an overflow drops it and the chloride activity.
    double ratio32 = 0.0;
    if (aCl > 0) {
        // Subtracting log10 E is the division by E that the other ferric ratios do directly. With
        // chloride activity 0.1, logK 0, E = 1e-4 and gamma 1, L = -3 + 0 + 4 = 1 and the ratio is
        // 10.
        const double L = 3 * std::log10(aCl) + ws.ReactionLogK[Reaction::FeCl3] - std::log10(E) -
                         std::log10(s[Species::FeCl3].gamma);
        if (std::fabs(L) >= 308)
            s[Species::Cl].activity = 0.0;
        else
            ratio32 = Pow10(L);
    }
    // Ferric species carry 1 / E.
    const Complex complexes[] = {
        Pair(s[Species::Fe3], K[Reaction::Fe3] / E),
        Pair(s[Species::FeOHpp], K[Reaction::FeOHpp] * W / E),
        Pair(s[Species::FeOHp], K[Reaction::FeOHp] * W),
        Pair(s[Species::FeOH3m], K[Reaction::FeOH3m] * W * W * W),
        Pair(s[Species::FeHPO4p], K[Reaction::FeHPO4p] * aHPO4 / E),
        Pair(s[Species::FeSO4p], K[Reaction::FeSO4p] * aSO4 / E),
        Pair(s[Species::FeClpp], K[Reaction::FeClpp] * aCl / E),
        Pair(s[Species::FeCl2p], K[Reaction::FeCl2p] * aCl * aCl / E),
        Formed(s[Species::FeCl3], ratio32),
        Pair(s[Species::FeSO4], K[Reaction::FeSO4] * aSO4),
        Pair(s[Species::FeH2PO4p], K[Reaction::FeH2PO4p] * aH2PO4),
        Pair(s[Species::FeOH2p], K[Reaction::FeOH2p] * W * W / E),
        Pair(s[Species::FeOH3], K[Reaction::FeOH3] * W * W * W / E),
        Pair(s[Species::FeOH4m], K[Reaction::FeOH4m] * W * W * W * W / E),
        Pair(s[Species::FeOH2], K[Reaction::FeOH2] * W * W),
        Pair(s[Species::FeH2PO4pp], K[Reaction::FeH2PO4pp] * aH2PO4 / E),
        Pair(s[Species::FeHPO4], K[Reaction::FeHPO4] * aHPO4),
    };
    SolveBlock(s[Species::Fe], ws.IronTotal, complexes);
}

// Each ligand activity appears as often as the complex holds that ligand, and ZnOHCl mixes one W
// with one chloride. Every complex has a single zinc atom, so the balance needs no value from the
// previous pass.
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
                   Pair(s[Species::ZnCl], K[Reaction::ZnCl] * aCl),
                   Pair(s[Species::ZnCl2], K[Reaction::ZnCl2] * aCl * aCl),
                   Pair(s[Species::ZnCl3], K[Reaction::ZnCl3] * aCl * aCl * aCl),
                   Pair(s[Species::ZnCl4], K[Reaction::ZnCl4] * aCl * aCl * aCl * aCl),
                   Pair(s[Species::ZnF], K[Reaction::ZnF] * s[Species::F].activity),
                   Pair(s[Species::ZnOH], K[Reaction::ZnOH] * W),
                   Pair(s[Species::ZnOH2], K[Reaction::ZnOH2] * W * W),
                   Pair(s[Species::ZnOH3], K[Reaction::ZnOH3] * W * W * W),
                   Pair(s[Species::ZnOH4], K[Reaction::ZnOH4] * W * W * W * W),
                   Pair(s[Species::ZnOHCl], K[Reaction::ZnOHCl] * W * aCl),
                   Pair(s[Species::ZnHS2], K[Reaction::ZnHS2] * aHS * aHS),
                   Pair(s[Species::ZnHS3], K[Reaction::ZnHS3] * aHS * aHS * aHS),
                   Pair(s[Species::ZnSO4], K[Reaction::ZnSO4] * aSO4),
                   Pair(s[Species::ZnSO42], K[Reaction::ZnSO42] * aSO4 * aSO4),
                   Pair(s[Species::ZnHCO3], K[Reaction::ZnHCO3] * s[Species::HCO3].activity),
                   Pair(s[Species::ZnCO3], K[Reaction::ZnCO3] * aCO3),
                   Pair(s[Species::ZnCO32], K[Reaction::ZnCO32] * aCO3 * aCO3),
               });
}

} // namespace

// The order matters because AluminiumBlock may clear the sulfate activity and IronBlock the
// chloride activity, and only the blocks after them see that. Apart from those two cases the
// ligand activities are left alone: what the metals bind is not subtracted from the ligands here.
// A total that is zero, negative or NaN skips its block.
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
    // Without the else branch the complexes would keep the values of an earlier solve. Only the
    // complexes are zeroed; the record of the free metal is not touched here.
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
