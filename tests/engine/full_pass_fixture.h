// A hand-made speciated water for the full-pass tests: every ion free (no complexes), activity
// coefficients by the extended Debye-Hueckel law with the database's charges and ion sizes, the
// carbonate alkalinity split into HCO3 and CO3 by K2 at the pH, and the constants of the run at
// its temperature. It stands in for the speciation loop so the full-pass stages can be tested
// alone, on states whose every input is known.
#pragma once

#include "engine/engine.h"
#include "engine/full_pass.h"
#include "engine/temperature_constants.h"
#include "engine/workspace.h"

#include <cmath>
#include <memory>

namespace fixture {

struct Water {
    double tempC = 25.0;
    double ph = 8.0;
    double calciumMgL = 0.0;
    double magnesiumMgL = 0.0;
    double sodiumMgL = 0.0;
    double chlorideMgL = 0.0;
    double sulfateMgL = 0.0;
    double alkalinity = 0.0;     // carbonate alkalinity 2 CO3 + HCO3 [eq/kg]
    double phosphateMolal = 0.0; // orthophosphate, carried as free HPO4 (PO4 from K15)
    double fluorideMgL = 0.0;
    double silicaMolal = 0.0; // H4SiO4
    double ironMolal = 0.0;   // Fe2+, with Fe3+ at 1e-6 of it
    double zincMgL = 0.0;
    double pyrophosphateMolal = 0.0; // free P2O7
    double oxalateMolal = 0.0;       // free C2O4
};

inline double Pow10(double x) {
    return std::pow(10.0, x);
}

inline void SetMolal(EngineWorkspace& ws, int s, double m) {
    ws.species[s].molality = m;
    ws.species[s].total = SpeciesWeight[s] > 0.0 ? m * SpeciesWeight[s] / ws.MolalFactor : 0.0;
}

// Extended Debye-Hueckel with the database's charge and ion size; 1 for neutral species.
inline double DhGamma(const EngineWorkspace& ws, int s) {
    const double z = SpeciesCharge[s];
    if (z == 0.0)
        return 1.0;
    const double sqrtI = ws.SqrtIonicStrength;
    return Pow10(-ws.DebyeA * z * z * sqrtI / (1.0 + SpeciesIonSize[s] * ws.DebyeB * sqrtI));
}

inline std::unique_ptr<EngineWorkspace> MakeWater(const Water& w) {
    EnsureThermoDatabaseFilled();
    auto ws = std::make_unique<EngineWorkspace>();
    ws->TempC = w.tempC;
    ws->TempK = w.tempC + ZeroCelsiusK;
    ComputeTemperatureConstants(*ws);
    ws->MolalFactor = 0.001;
    ws->MgLFactor = 1000.0;
    ws->WorkingPh = w.ph;
    ws->ZincMgL = w.zincMgL;

    EngineWorkspace& s = *ws;
    SetMolal(s, Species::Ca, w.calciumMgL * 0.001 / SpeciesWeight[Species::Ca]);
    SetMolal(s, Species::Mg, w.magnesiumMgL * 0.001 / SpeciesWeight[Species::Mg]);
    SetMolal(s, Species::Na, w.sodiumMgL * 0.001 / SpeciesWeight[Species::Na]);
    SetMolal(s, Species::Cl, w.chlorideMgL * 0.001 / SpeciesWeight[Species::Cl]);
    SetMolal(s, Species::SO4, w.sulfateMgL * 0.001 / SpeciesWeight[Species::SO4]);
    SetMolal(s, Species::F, w.fluorideMgL * 0.001 / SpeciesWeight[Species::F]);
    SetMolal(s, Species::Zn, w.zincMgL * 0.001 / SpeciesWeight[Species::Zn]);
    SetMolal(s, Species::HPO4, w.phosphateMolal);
    SetMolal(s, Species::H4SiO4, w.silicaMolal);
    SetMolal(s, Species::Fe, w.ironMolal);
    SetMolal(s, Species::Fe3, 1e-6 * w.ironMolal);
    // Ionic strength first with the alkalinity as bicarbonate.
    SetMolal(s, Species::HCO3, w.alkalinity);

    auto ionicSums = [&] {
        double I = 0.0, sum = 0.0;
        for (int k = 0; k < SpeciesCount; ++k) {
            const double m = s.species[k].molality;
            I += 0.5 * m * SpeciesCharge[k] * SpeciesCharge[k];
            sum += m;
        }
        I += 0.5 * 16.0 * w.pyrophosphateMolal + 2.0 * w.oxalateMolal;
        s.IonicStrength = I;
        s.SqrtIonicStrength = I > 0.0 ? std::sqrt(I) : 1e-5;
        s.MolalSum = sum;
    };
    ionicSums();
    for (int k = 0; k < SpeciesCount; ++k)
        s.species[k].gamma = DhGamma(s, k);

    // Carbonate split: a(CO3) / a(HCO3) = K2 / a(H).
    const double aH = Pow10(-w.ph);
    const double rho = s.ReactionK[Reaction::CarbonicK2] / aH * s.species[Species::HCO3].gamma /
                       s.species[Species::CO3].gamma;
    const double hco3 = w.alkalinity / (1.0 + 2.0 * rho);
    SetMolal(s, Species::HCO3, hco3);
    SetMolal(s, Species::CO3, rho * hco3);
    ionicSums();
    for (int k = 0; k < SpeciesCount; ++k)
        s.species[k].gamma = DhGamma(s, k);

    s.WaterActivity = 1.0 - 0.017 * s.MolalSum;
    s.LogWaterActivity = std::log10(s.WaterActivity);
    const double H = Pow10(w.ph);
    s.species[Species::H].molality = aH / s.species[Species::H].gamma;
    s.species[Species::OH].molality = s.WaterActivity * s.KwT * H / s.species[Species::OH].gamma;
    s.species[Species::H2CO3].molality =
        hco3 * s.species[Species::HCO3].gamma /
        (s.ReactionK[Reaction::CarbonicK1] * H * s.species[Species::H2CO3].gamma);
    // PO4 from HPO4 as the speciation forms it: a(PO4) = a(HPO4) H / K15.
    const double aHpo4 = w.phosphateMolal * s.species[Species::HPO4].gamma;
    s.species[Species::PO4].molality =
        aHpo4 * H / s.ReactionK[Reaction::PO4] / s.species[Species::PO4].gamma;
    for (int k = 0; k < SpeciesCount; ++k)
        s.species[k].activity = s.species[k].molality * s.species[k].gamma;

    const SpeciesRecord* sp = s.species;
    s.K1Cond = s.ReactionK[Reaction::CarbonicK1] * sp[Species::H2CO3].gamma /
               (sp[Species::H].gamma * sp[Species::HCO3].gamma);
    s.K2Cond = s.ReactionK[Reaction::CarbonicK2] * sp[Species::HCO3].gamma /
               (sp[Species::H].gamma * sp[Species::CO3].gamma);
    s.CarbonateTotal = sp[Species::CO3].molality;
    s.BicarbonateTotal = sp[Species::HCO3].molality;
    s.HydroxideTotal = sp[Species::OH].molality;
    s.CalciumTotal = sp[Species::Ca].molality;
    s.MagnesiumTotal = sp[Species::Mg].molality;
    s.SulfateTotal = sp[Species::SO4].molality;
    s.ChlorideTotal = sp[Species::Cl].molality;
    s.OrthophosphateTotal = w.phosphateMolal;
    s.ZincTotal = sp[Species::Zn].molality;

    const double toCaCO3 = 100.0894 * s.MgLFactor;
    s.CarbonateAlkalinityCaCO3 = s.CarbonateTotal * toCaCO3;
    s.BicarbonateAlkalinityCaCO3 = s.BicarbonateTotal * 0.5 * toCaCO3;
    s.HydroxideAlkalinityCaCO3 = s.HydroxideTotal * 0.5 * toCaCO3;
    s.HydrogenTermCaCO3 = sp[Species::H].molality * 0.5 * toCaCO3;

    s.FreePyrophosphate.molality = w.pyrophosphateMolal;
    s.FreePyrophosphate.gamma = sp[Species::P2O7].gamma;
    s.FreePyrophosphate.activity = w.pyrophosphateMolal * s.FreePyrophosphate.gamma;
    s.TotalZinc.molality = s.ZincTotal;
    s.TotalZinc.gamma =
        Pow10(-4.0 * s.DebyeA * s.SqrtIonicStrength / (1.0 + 6.0 * s.DebyeB * s.SqrtIonicStrength));
    s.TotalZinc.activity = s.ZincTotal * s.TotalZinc.gamma;

    OxalateSpecies[2].molality = static_cast<float>(w.oxalateMolal);
    OxalateSpecies[2].gamma = static_cast<float>(sp[Species::CO3].gamma);
    OxalateSpecies[2].activity = OxalateSpecies[2].molality * OxalateSpecies[2].gamma;
    return ws;
}

// The constants a preparation pass of this water at 25 C would leave in the ConstantsBlock
// (read by the C.C.P.P. search).
inline void SetPreparationConstants(const Water& w) {
    Water at25 = w;
    at25.tempC = 25.0;
    const auto ws = MakeWater(at25);
    ConstantsBlock[ConstSlot::K1Cond] = ClampToFloat(ws->K1Cond);
    ConstantsBlock[ConstSlot::K2Cond] = ClampToFloat(ws->K2Cond);
    ConstantsBlock[ConstSlot::KwPrep] = static_cast<float>(ws->KwT);
    ConstantsBlock[ConstSlot::GammaH] = ClampToFloat(ws->species[Species::H].gamma);
    ConstantsBlock[ConstSlot::GammaOH] = ClampToFloat(ws->species[Species::OH].gamma);
    WorkingAnalysis.values[IonSlot::Ph] = static_cast<float>(w.ph);
}

// A cooling water: 100 mg/L Ca, 30 Mg, 50 Na, 100 Cl, 100 SO4, 3 meq/kg alkalinity, pH 8.
inline Water CoolingWater() {
    Water w;
    w.tempC = 35.0;
    w.ph = 8.0;
    w.calciumMgL = 100.0;
    w.magnesiumMgL = 30.0;
    w.sodiumMgL = 50.0;
    w.chlorideMgL = 100.0;
    w.sulfateMgL = 100.0;
    w.alkalinity = 3e-3;
    return w;
}

} // namespace fixture
