// Side steps of every speciation iteration: the pH re-derivation of a blend grid cell, the redox
// potential that sets the ferric-to-ferrous balance of the iron block, and the speciation of
// oxalic acid.
#include "engine/speciation_extras.h"

#include "engine/carbonate_helpers.h"
#include "engine/carbonate_input.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/molar_masses.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

double Pow10(double x) {
    return std::pow(10.0, x);
}

// P = (ConstantsBlock alkalinity) m(H+) K1' 10^pKH: the CO2 figure of the blend step.
double Co2FigureNow(const EngineWorkspace& ws) {
    return ConstantsBlock[ConstSlot::Alkalinity] * ws.species[Species::H].molality * ws.K1Cond *
           Pow10(ws.Co2HenryPk);
}

// -log10 K1 + log10(a(HCO3) / (Hc gamma(H2CO3))) with the HCO3- term given.
double PhFromBicarbonateAndCarbonicAcid(const EngineWorkspace& ws, double bicarbonateTerm) {
    return -std::log10(ws.ReactionK[Reaction::CarbonicK1]) +
           std::log10(bicarbonateTerm /
                      (ws.species[Species::H2CO3].gamma * ws.CarbonicAcidEstimate));
}

// The blend's prediction method may replace the solved pH (step 8 of the blend step).
void ApplyBlendPredictionMethod(const EngineWorkspace& ws, double& ph) {
    const SpeciesRecord* s = ws.species;
    const double x = WorkingAnalysis.values[IonSlot::TotalAlkalinity];
    switch (BlendPhMethod()) {
    case 3:
        ph = PhFromAlkalinityCurve(PhAlkRelation, x);
        break;
    case 4:
        // Both logarithms need positive activities; an activity not yet formed counts as absent.
        if (s[Species::HCO3].molality > 0 && s[Species::CO3].molality > 0 &&
            s[Species::HCO3].activity > 0 && s[Species::CO3].activity > 0)
            ph = -std::log10(ws.ReactionK[Reaction::CarbonicK2]) -
                 std::log10(s[Species::HCO3].activity / s[Species::CO3].activity);
        else if (s[Species::HCO3].molality > 0 && ws.CarbonicAcidEstimate > 0 &&
                 s[Species::HCO3].activity > 0)
            ph = PhFromBicarbonateAndCarbonicAcid(ws, s[Species::HCO3].activity);
        else
            ph = 7.0;
        break;
    case 5:
        ph = PhFromDefaultCurve(x);
        break;
    default: // 0, 1, 2: the solved pH stands
        break;
    }
}

} // namespace

void BlendPhStep(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const BlendCarbonateRecord& blend = BlendCarbonateState;
    const double pKH = ws.Co2HenryPk;
    if (ws.Co2Figure == 0)
        ws.Co2Figure = Co2FigureNow(ws);
    double ph = 0.0;

    // Without free bicarbonate, estimate one from the carbonate input less the CO2 figure.
    if (!(s[Species::HCO3].molality > 0) && pKH > 0) {
        const double x = UnitSettings.carbonConservationMode != 0
                             ? ws.BicarbonateInMgL / (ws.MgLFactor * BicarbonateGPerMol) +
                                   2 * ws.CarbonateInMgL / (ws.MgLFactor * CarbonateGPerMol)
                             : ws.TotalCarbonTarget;
        s[Species::HCO3].molality =
            std::max(0.0, x - Pow10(-pKH) * ws.Co2Figure / s[Species::HCO3].gamma);
        s[Species::HCO3].total = s[Species::HCO3].molality * BicarbonateGPerMol * ws.MgLFactor;
    }
    // The H2CO3 estimate: from the CO2 figure, or the blend's H2CO3 (mg/L, made molal).
    if (!(s[Species::H2CO3].total > 0))
        ws.CarbonicAcidEstimate = Pow10(-pKH) * ws.Co2Figure / s[Species::H2CO3].gamma;
    else
        ws.CarbonicAcidEstimate = blend.carbonicAcid * ws.MolalFactor / CarbonicAcidGPerMol;

    WorkingAnalysis.values[IonSlot::DerivedPhMark] = -1.0f;
    SetConditionalConstants(ws);
    const double gH = s[Species::H].gamma;
    const double toMolal = ws.MgLFactor * CalciumCarbonateGPerEq;
    const double acidity = blend.acidity / toMolal;
    const double alkalinity = blend.alkalinity / toMolal;
    const float NA = blend.acidity;
    const float NL = blend.alkalinity;

    bool solve = true;
    if (std::fabs(NA + NL) < 1e-14f && blend.hydrogen > 0) {
        ph = PhFromAlkalinityAndKw(alkalinity, ws.KwT, gH);
        solve = false;
    } else if (NA > 0 && NL > 0) {
        const double hc = ws.CarbonicAcidEstimate;
        if (hc > 0 && s[Species::HCO3].molality > 0)
            ws.BlendTrialPh = PhFromBicarbonateAndCarbonicAcid(ws, s[Species::HCO3].molality *
                                                                       s[Species::HCO3].gamma);
        else if (hc > 0)
            ws.BlendTrialPh = (pKH - std::log10(hc)) / 2;
        else
            ws.BlendTrialPh = 7.0;
    } else if (ws.AlkalinityTarget == 0 || (NA > 0 && NL < 0)) {
        ws.BlendTrialPh = PhFromAlkalinityAndKw(alkalinity, ws.KwT, gH);
        ph = ws.BlendTrialPh;
    } else if (NA < 0 && NL > 0) {
        ws.BlendTrialPh = 10.0;
    } else if (NA < 0 && NL < 0) {
        ws.BlendTrialPh = 7.0;
    }

    if (solve) {
        if (ws.Co2Figure == 0)
            ws.Co2Figure = Co2FigureNow(ws);
        const float carbon = static_cast<float>((blend.carbonate / CarbonateGPerMol +
                                                 blend.bicarbonate / BicarbonateGPerMol +
                                                 blend.carbonicAcid / CarbonicAcidGPerMol) /
                                                1000.0);
        const SearchResult balance = CallSolvePhBalance(
            acidity, alkalinity, carbon, BlendBalanceResidual, ws.K1Cond, ws.K2Cond, ws.KwCond, gH);
        // Where no pH balances the cell's water (no root from pH 0 to 14), it is taken as
        // neutral: the pH the balance gives a water without acidity and alkalinity, not the last
        // pH the search tried.
        ph = SearchGaveValue(balance.end) ? balance.x : NeutralPh;
        ws.HydrogenFactor = Pow10(ph);
    }

    // H is not recomputed after a replacement by the prediction method: the rest of this
    // iteration keeps the H of the solver (or of the previous iteration).
    if (ws.Co2Figure == 0)
        ws.Co2Figure = Co2FigureNow(ws);
    else
        ApplyBlendPredictionMethod(ws, ph);

    ws.WorkingPh = ph;
    ws.InputValue[IonSlot::Ph] = ph;
    WorkingAnalysis.values[IonSlot::Ph] = static_cast<float>(ph);
    WorkingAnalysis.values[IonSlot::DerivedPhMark] = -1.0f;
}

namespace {

// log10 of the last argument, taken again only for another argument: the redox step asks for the
// logarithms of the temperature and of the oxygen constant, the same in every iteration of a run.
struct LastLog10 {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(1.0);
    double value = 0.0; // log10 1
    double operator()(double x) {
        if (std::bit_cast<std::uint64_t>(x) != bits) {
            bits = std::bit_cast<std::uint64_t>(x);
            value = std::log10(x);
        }
        return value;
    }
};
// Not reset: a cache of the last logarithm, keyed on its argument's bits; the same value
// whatever ran before.
LastLog10 logTemperature;
LastLog10 logOxygenConstant;

} // namespace

double SaturatedOxygenMgL(double T, double t, double I) {
    double oxygen;
    if (t <= 30) {
        const double L = logTemperature(T);
        const double Q =
            0.0024015300034977 * T - 1.0895007248806 + 207.60856513779 / T - 0.12722294542071 * L;
        oxygen = -39.66734332773 * T - 134019.63604066 + 3504760.728917 / T + 54194.060774241 * L -
                 I * 354.53 * Q;
    } else {
        oxygen = 7.6 - 0.1 * (t - 30) - I * 354.53 * 0.0075;
    }
    return std::max(oxygen, 0.001);
}

void RedoxStep(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    const double pH = ws.WorkingPh;
    const double logAw = ws.LogWaterActivity; // log10 aw of this iteration's solution terms
    double pe;
    if (s[Species::SulfideContainer].molality > 0 && s[Species::SO4].molality > 0) {
        // The sulfate/sulfide couple.
        const double a16 =
            s[Species::SulfideContainer].molality * s[Species::SulfideContainer].gamma;
        const double aSO4 = s[Species::SO4].activity;
        const double LS = aSO4 > 0 ? std::log10(aSO4) : 0.0;
        const double LH = a16 > 0 ? std::log10(a16) : 0.0;
        pe = (ws.ReactionLogK[Reaction::SulfateSulfideRedox] - 10 * pH - 4 * logAw + LS - LH) / 8;
    } else {
        // Oxygen at saturation.
        const double oxygen = SaturatedOxygenMgL(ws.TempK, ws.TempC, ws.IonicStrength);
        pe = -(logOxygenConstant(ws.ReactionK[Reaction::OxygenWaterRedox]) + pH + 0.5 * logAw -
               0.25 * std::log10(oxygen / 32000.0));
    }
    ws.ElectronActivity = Pow10(-pe);
}

void SetOxalateGammas(const EngineWorkspace& ws) {
    OxalateSpecies[0].gamma = static_cast<float>(ws.species[Species::H].gamma);
    OxalateSpecies[1].gamma = static_cast<float>(ws.species[Species::HCO3].gamma);
    OxalateSpecies[2].gamma = static_cast<float>(ws.species[Species::CO3].gamma);
}

void SpeciateOxalate(const EngineWorkspace& ws) {
    OxalateEntry& acid = OxalateSpecies[0];     // H2C2O4
    OxalateEntry& hydrogen = OxalateSpecies[1]; // HC2O4-
    OxalateEntry& oxalate = OxalateSpecies[2];  // C2O4 2-
    if (!(OxalateTotal > 0)) {
        for (OxalateEntry& e : OxalateSpecies) {
            e.molality = 0.0f;
            e.activity = 0.0f;
        }
        return;
    }
    // Fixed constants 0.056 and 5.42e-5 at every temperature, made conditional as the engine
    // always has (C2O4's coefficient in the first, C2O4 over HC2O4 in the second).
    const double gH = ws.species[Species::H].gamma;
    const double k1 = 0.056 * acid.gamma / (oxalate.gamma * gH);
    const double k2 = 5.42e-5 * oxalate.gamma / (hydrogen.gamma * gH);
    const double h = ws.species[Species::H].molality;
    const double denominator = h * h + k1 * h + k1 * k2;
    acid.molality = static_cast<float>(OxalateTotal * h * h / denominator);
    hydrogen.molality = static_cast<float>(OxalateTotal * k1 * h / denominator);
    oxalate.molality = static_cast<float>(OxalateTotal * k1 * k2 / denominator);
    for (OxalateEntry& e : OxalateSpecies)
        e.activity = static_cast<float>(static_cast<double>(e.molality) * e.gamma);
}
