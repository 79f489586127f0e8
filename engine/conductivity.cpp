// Conductivity of the water from its free ions, and the final stores of the full pass into the
// ResultVector and the side values.
#include "engine/full_pass.h"

#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/results.h"
#include "engine/speciation.h"
#include "engine/workspace.h"

#include <cmath>

namespace {

// Turns a solved water into reported numbers. ComputeConductivity sums the contribution of the
// table's ions from the workspace molalities and leaves the total in ws.fullPass.
// StoreFullPassResults then narrows the workspace totals, the full-pass values and the global
// MineralSideBlock into the global EngineResults, and sets TotalAcidity and CarbonicAcidMgL on the
// way. The conductivity has to be computed before the store, which only copies it.
struct ConductanceEntry {
    int species;   // database species, -1: none
    double lambda; // limiting conductance per mole of the species
};

// Limiting conductances of the conductivity table, by entry.
constexpr ConductanceEntry kConductances[] = {
    {0, 118.9},  // 0 Ca2+
    {1, 106.0},  // 1 Mg2+
    {89, 127.7}, // 2 Ba2+
    {87, 118.0}, // 3 Sr2+
    {2, 50.08},  // 4 Na+
    {3, 73.48},  // 5 K+
    {80, 38.6},  // 6 Li+
    {7, 108.0},  // 7 Fe2+
    {38, 73.0},  // 8 NH4+
    {50, 188.2}, // 9 Al3+
    {86, 100.0}, // 10 boron
    {4, 75.9},   // 11 Cl-
    {5, 160.6},  // 12 SO4 2-
    {6, 44.5},   // 13 HCO3-
    {17, 69.3},  // 14 CO3 2-
    {84, 65.0},  // 15 NO3-
    {34, 50.0},  // 16 silica
    {44, 66.0},  // 17 PO4 3-
    {61, 55.4},  // 18 F-
    // 19: 71.4 belongs to no ion the speciation forms (strontium already has entry 3), so it
    // adds nothing.
    {-1, 71.4},
    {63, 349.65}, // 20 H+
    {26, 198.0},  // 21 OH-
    {46, 66.0},   // 22 HPO4 2-
    {145, 105.6}, // 23 Zn2+
    {379, 386.0}, // 24 P2O7 4-, the free pyrophosphate
};
// The loop takes its length from the table itself; this check guards the entry numbers in the
// comments against an added or dropped row, though not against two rows changing places.
static_assert(std::size(kConductances) == 25);

constexpr double kLarsonSkoldUndefined = IndexMark::LarsonSkold;

} // namespace

// Each ion's limiting conductance is lowered in proportion to the square root of the ionic
// strength, so DebyeA, DebyeB, SqrtIonicStrength and the molalities must belong to the same solved
// water.
void ComputeConductivity(EngineWorkspace& ws) {
    const double A = ws.DebyeA;
    const double B = ws.DebyeB;
    const double sqrtI = ws.SqrtIonicStrength;
    double sum = 0.0;
    for (const ConductanceEntry& e : kConductances) {
        // Has to come before the lookups below, since -1 would index ahead of both species arrays.
        if (e.species < 0)
            continue;
        // Free pyrophosphate is kept in its own workspace member, so its molality is read there,
        // while its charge still comes from SpeciesCharge.
        const double m = e.species == Species::P2O7 ? ws.FreePyrophosphate.molality
                                                    : ws.species[e.species].molality;
        const double z = SpeciesCharge[e.species];
        // t = (lambda - (A lambda z^2 + |z| B) sqrt I) 1000 m; only positive terms count.
        const double t =
            (e.lambda - (A * e.lambda * z * z + std::fabs(z) * B) * sqrtI) * 1000.0 * m;
        // Were A 0.23 and B 60, sodium at 0.001 mol and sqrt I = 0.1 would give 50.08 - 71.52 x
        // 0.1 = 42.93. At sqrt I = 0.8 the bracket turns negative, and without this test the ion
        // would take conductance away from the others.
        if (t > 0.0)
            sum += t;
    }
    ws.fullPass.conductivity = sum;
}

// Molal quantities become mg/L through molar mass times fm; values already held as CaCO3 or mg/L
// are stored without that factor.
void StoreFullPassResults(EngineWorkspace& ws) {
    const FullPassWork& w = ws.fullPass;
    const double* sat = w.saturation;
    const double* ex = w.excess;
    const double fm = ws.MgLFactor;
    ResultVector& r = EngineResults;
    namespace S = ResultSlot;

    // The saturation and excess arrays use the same slot numbers as the ResultVector, so one index
    // serves both sides.
    r[S::CalciteSat] = ClampToFloat(sat[S::CalciteSat]);
    r[S::AragoniteSat] = ClampToFloat(sat[S::AragoniteSat]);
    r[S::SilicaSat] = ClampToFloat(sat[S::SilicaSat]);
    r[S::TricalciumPhosphateSat] = ClampToFloat(sat[S::TricalciumPhosphateSat]);
    r[S::AnhydriteSat] = ClampToFloat(sat[S::AnhydriteSat]);
    r[S::GypsumSat] = ClampToFloat(sat[S::GypsumSat]);
    r[S::TotalCalcium] = ClampToFloat(ws.CalciumTotal * CalciumGPerMol * fm);
    r[S::FreeCalcium] = ClampToFloat(ws.species[Species::Ca].molality * CalciumGPerMol * fm);
    // Slots 8 and 29 hold one value.
    const float carbonateMgL = ClampToFloat(CarbonateGPerMol * ws.CarbonateTotal * fm);
    r[S::CarbonateAll] = carbonateMgL;
    r[S::FreeCarbonate] = ClampToFloat(CarbonateGPerMol * ws.species[Species::CO3].molality * fm);
    r[S::Langelier] = ClampToFloat(w.langelier);
    r[S::Ryznar] = ClampToFloat(w.ryznar);
    r[S::BicarbonateAlkalinity] = ClampToFloat(ws.BicarbonateAlkalinityCaCO3);
    r[S::CarbonateAlkalinity] = ClampToFloat(ws.CarbonateAlkalinityCaCO3);
    r[S::HydroxideAlkalinity] = ClampToFloat(ws.HydroxideAlkalinityCaCO3);
    r[S::TotalOrthophosphate] = ClampToFloat(ws.OrthophosphateTotal * PhosphateGPerMol * fm);
    r[S::FreePhosphate] = ClampToFloat(fm * PhosphateGPerMol * ws.species[Species::PO4].molality);
    // Keeps the reported total from falling below its free part: free 2.01 against total 2.00
    // stores 2.01 for both. Both slots must already be filled.
    if (r[S::FreePhosphate] > r[S::TotalOrthophosphate])
        r[S::TotalOrthophosphate] = r[S::FreePhosphate];
    // The undefined mark bypasses the clamp so that it arrives as exactly the float form of the
    // constant and can still be recognised by comparison.
    r[S::LarsonSkold] = w.larsonSkold == kLarsonSkoldUndefined
                            ? static_cast<float>(kLarsonSkoldUndefined)
                            : ClampToFloat(w.larsonSkold);
    r[S::SilicaExcess] = ClampToFloat(ex[S::SilicaExcess]);
    r[S::FluoriteSat] = ClampToFloat(sat[S::FluoriteSat]);
    // Copies every slot number between the two ends, so a slot inserted in this range is filled
    // from the excess array too.
    for (int slot = S::CalciteExcess; slot <= S::FluoriteExcess; ++slot)
        r[slot] = ClampToFloat(ex[slot]);
    r[S::BicarbonateAll] = ClampToFloat(ws.BicarbonateTotal * BicarbonateGPerMol * fm);
    r[S::MAlkalinity] = ClampToFloat(ws.MAlkalinityCaCO3);
    r[S::Carbonate] = carbonateMgL;
    // With carbonate 40, hydroxide 5 and hydrogen 1 this gives 20 + 5 - 1 = 24. Nothing holds it
    // at zero, so a large hydrogen term makes it negative.
    r[S::PAlkalinity] = ClampToFloat(0.5 * ws.CarbonateAlkalinityCaCO3 +
                                     ws.HydroxideAlkalinityCaCO3 - ws.HydrogenTermCaCO3);
    r[S::BufferCapacity] = ClampToFloat(w.bufferCapacity);
    r[S::TotalDissolvedSolids] = ClampToFloat(ws.DissolvedSolidsMgL);

    // Acidity to the carbonate end point in mg/L as CaCO3, through single-precision factors.
    const double mH2co3 = ws.species[Species::H2CO3].molality;
    // Rounded to float on purpose of the arithmetic below: dividing by g instead of multiplying by
    // fm can change the last digits of both acidity results.
    const float g = static_cast<float>(1.0 / fm);
    // Holds moles only until it is scaled by f below. H2CO3 counts twice because it gives up two
    // protons on the way to carbonate: 0.0001 H2CO3 and 0.002 bicarbonate make 0.0022, or about
    // 110 mg/L as CaCO3 when fm is 1000.
    TotalAcidity = ClampToFloat(2.0 * mH2co3 + ws.BicarbonateTotal +
                                ws.species[Species::H].molality - ws.species[Species::OH].molality);
    const float f = ClampToFloat(0.5 * CalciumCarbonateGPerMol / g);
    // f A in single precision (the exact double product rounds to the same float), held within
    // the float range.
    TotalAcidity = PlainFloat(static_cast<double>(f) * TotalAcidity);
    r[S::Acidity] = TotalAcidity;
    CarbonicAcidMgL = ClampToFloat(CarbonicAcidGPerMol * mH2co3 / g);
    r[S::CarbonicAcid] = CarbonicAcidMgL;

    for (int slot = S::FerricHydroxideSat; slot <= S::MagnesiumSilicateSat; ++slot)
        r[slot] = ClampToFloat(sat[slot]);
    for (int slot = S::FerricHydroxideExcess; slot <= S::BruciteExcess; ++slot)
        r[slot] = ClampToFloat(ex[slot]);
    r[S::Ccpp] = ClampToFloat(w.ccpp);
    r[S::Dic] = ClampToFloat(w.dic);
    r[S::LeadSolubility] = ClampToFloat(w.leadSolubility * LeadGPerMol * fm);
    r[S::CopperSolubility] = ClampToFloat(w.copperSolubility * CopperGPerMol * fm);
    // Already in mg/L, unlike the neighbouring solubilities, so neither molar mass nor fm is
    // applied.
    r[S::ZincSolubility] = ClampToFloat(w.zincSolubilityMgL);
    r[S::PyrophosphateSolubility] = ClampToFloat(w.pyrophosphateSolubility * PhosphateGPerMol * fm);
    r[S::OrthophosphateSolubility] =
        ClampToFloat(w.orthophosphateSolubility * PhosphateGPerMol * fm);

    // This record is global rather than part of ws, so it must have been filled for the same water
    // before this call. Its arrays are indexed by MineralSideEntry, not by result slot, hence the
    // pairing one by one.
    const MineralSideRecord& block = MineralSideBlock;
    r[S::ZincPhosphateSat] = ClampToFloat(block.zincSat[MineralSideEntry::ZincPhosphate]);
    r[S::ZincPhosphateExcess] = ClampToFloat(block.zincExcess[MineralSideEntry::ZincPhosphate]);
    r[S::ZincCarbonateSat] = ClampToFloat(block.zincSat[MineralSideEntry::ZincCarbonate]);
    r[S::ZincCarbonateExcess] = ClampToFloat(block.zincExcess[MineralSideEntry::ZincCarbonate]);
    r[S::CalciumPyrophosphateSat] =
        ClampToFloat(block.calciumPyrophosphateSat[MineralSideEntry::CalciumPyrophosphate]);
    r[S::CalciumPyrophosphateExcess] =
        ClampToFloat(block.calciumPyrophosphateExcess[MineralSideEntry::CalciumPyrophosphate]);
    r[S::ZincHydroxideSat] = ClampToFloat(block.zincSat[MineralSideEntry::ZincHydroxide]);
    r[S::ZincHydroxideExcess] = ClampToFloat(block.zincExcess[MineralSideEntry::ZincHydroxide]);
    // The two oxalate values are copied as they stand, without ClampToFloat.
    r[S::CalciumOxalateSat] = block.calciumOxalateSat;
    r[S::CalciumOxalateExcess] = block.calciumOxalateExcess;
    r[S::ZincPyrophosphateSat] = ClampToFloat(block.zincSat[MineralSideEntry::ZincPyrophosphate]);
    r[S::ZincPyrophosphateExcess] =
        ClampToFloat(block.zincExcess[MineralSideEntry::ZincPyrophosphate]);

    r[S::Conductivity] = ClampToFloat(w.conductivity);
}
