// Stages 5 and 9 of an engine run: carbonate input from the alkalinity form or the stored
// carbonate state, the conserved carbonate, the CO2 Henry line, the derivation of a missing pH
// and the hand-over to the speciation loop.
#include "engine/carbonate_input.h"

#include "engine/carbonate_helpers.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/molar_masses.h"

#include <cmath>

namespace {

std::int16_t CorrectedCarbonateFlag() {
    return RoundSmallInt(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate]);
}
std::int16_t AnalysisAlkalinityForm() {
    return RoundSmallInt(WorkingAnalysis.values[IonSlot::RunAlkalinityForm]);
}

bool KeepsTotalCarbon() {
    return UnitSettings.carbonConservationMode == 0 || UnitSettings.carbonConservationMode == 2;
}
bool KeepsAlkalinity() {
    return UnitSettings.carbonConservationMode == 1 || UnitSettings.carbonConservationMode == 3;
}

// Species totals of bicarbonate and carbonate from M and P by the alkalinity form. The bicarbonate
// is held at 0 where M - 2 P is negative; what it would be is kept in SignedBicarbonateMgL.
void CarbonateFromAlkalinityForm(EngineWorkspace& ws, int form) {
    double& bicarbonate = ws.species[Species::HCO3].total;
    double& carbonate = ws.species[Species::CO3].total;
    const double M = ws.InputValue[IonSlot::MAlkalinity];
    const double P = ws.InputValue[IonSlot::PAlkalinity];
    const double total = ws.InputValue[IonSlot::TotalAlkalinity]; // as CaCO3
    double& signedBicarbonate = ws.SignedBicarbonateMgL;
    signedBicarbonate = bicarbonate;
    switch (form) {
    case AlkForm::AsCaCO3:
        carbonate = CarbonateGPerMol * 2 * P / CalciumCarbonateGPerMolRounded;
        signedBicarbonate = (M - 2 * P) * BicarbonateGPerMol / CalciumCarbonateGPerEqRounded;
        break;
    case AlkForm::BicarbonateCarbonate:
        carbonate = P;
        bicarbonate = M;
        signedBicarbonate = M;
        return;
    case AlkForm::Corrected:
        carbonate = ws.StoredCarbonateMgL;
        bicarbonate = ws.StoredBicarbonateMgL;
        signedBicarbonate = bicarbonate;
        if (ws.preparationPass) {
            ws.InputValue[IonSlot::PAlkalinity] = carbonate;
            ws.InputValue[IonSlot::MAlkalinity] = bicarbonate;
        }
        return;
    case AlkForm::MlN30Acid:
        signedBicarbonate = BicarbonateGPerMol * total / CalciumCarbonateGPerEqRounded;
        break;
    case AlkForm::Epm:
        carbonate = 0.0;
        signedBicarbonate =
            total * BicarbonateGPerMol / static_cast<double>(CalciumCarbonateGPerEqRoundedF);
        break;
    case AlkForm::FrenchDegrees:
        carbonate = CarbonateGPerMol * 2 * P / FrenchDegreeCaCO3Dose;
        signedBicarbonate = (M - 2 * P) * BicarbonateGPerMol / FrenchDegreeMeq;
        break;
    case AlkForm::GermanDegrees:
        carbonate = CarbonateGPerMol * 2 * GermanDegreeCaCO3 * P / CalciumCarbonateGPerMolRounded;
        signedBicarbonate =
            BicarbonateGPerMol * GermanDegreeCaCO3 * (M - 2 * P) / CalciumCarbonateGPerEqRounded;
        break;
    default:
        return;
    }
    bicarbonate = std::max(0.0, signedBicarbonate);
}

// pH from H2CO3 and HCO3-: -log10 K1 + log10(m(HCO3) gamma(HCO3) / (gamma(H2CO3) Hc)), or from
// H2CO3 and the Henry line alone, or 7.
double PhFromCarbonicAcid(const EngineWorkspace& ws) {
    const double hc = ws.CarbonicAcidEstimate;
    const SpeciesRecord& bic = ws.species[Species::HCO3];
    if (hc > 0 && bic.molality > 0)
        return -std::log10(ws.ReactionK[Reaction::CarbonicK1]) +
               std::log10(bic.molality * bic.gamma / (ws.species[Species::H2CO3].gamma * hc));
    if (hc > 0)
        return (ws.Co2HenryPk - std::log10(hc)) / 2;
    return 7.0;
}

// The pH of a water entered without one, by the blend balance or the blend's prediction method.
// Returns false when the method derives none (the pH then stays 0 or less).
bool DeriveMissingPh(EngineWorkspace& ws, double& ph) {
    const std::int16_t method = BlendPhMethod();
    const SpeciesRecord* s = ws.species;
    const double gH = s[Species::H].gamma;
    if (BlendMixingRun != 0 || method == 3) {
        const BlendCarbonateRecord& blend = BlendCarbonateState;
        const double toMolal = ws.MgLFactor * CalciumCarbonateGPerEq;
        const double acidity = blend.acidity / toMolal;
        const double alkalinity = blend.alkalinity / toMolal;
        if (std::fabs(blend.acidity + blend.alkalinity) < 1e-14f && blend.hydrogen > 0) {
            ph = PhFromAlkalinityAndKw(alkalinity, ws.KwT, gH);
            return true;
        }
        const double carbon =
            (blend.carbonate / CarbonateGPerMol + blend.bicarbonate / BicarbonateGPerMol +
             blend.carbonicAcid / CarbonicAcidGPerMol) /
            1000.0;
        const SearchResult balance = CallSolvePhBalance(
            acidity, alkalinity, carbon, BlendBalanceResidual, ws.K1Cond, ws.K2Cond, ws.KwCond, gH);
        // Where no pH balances the water (no root from pH 0 to 14, or no carbonate constants
        // yet), it is taken as neutral: the pH the balance gives a water without acidity and
        // alkalinity, not the last pH the search tried.
        ph = SearchGaveValue(balance.end) ? balance.x : NeutralPh;
        return true;
    }
    const SpeciesRecord& bic = s[Species::HCO3];
    const SpeciesRecord& car = s[Species::CO3];
    const double x = ws.InputValue[IonSlot::TotalAlkalinity];
    switch (method) {
    case 0:
        ph = PhFromCarbonicAcid(ws);
        return true;
    case 1:
        ph = PhFromAlkalinityCurve(AlkPhCurve.coefficients, x);
        return true;
    case 4:
        if (bic.molality > 0 && car.molality > 0)
            ph = -std::log10(ws.ReactionK[Reaction::CarbonicK2]) -
                 std::log10(bic.molality * bic.gamma / (car.molality * car.gamma));
        else if (bic.molality > 0 && ws.CarbonicAcidEstimate > 0)
            ph = PhFromCarbonicAcid(ws);
        else
            ph = 7.0;
        return true;
    case 5:
        ph = PhFromDefaultCurve(x);
        return true;
    default: // 2 and any other value: the pH is left to the speciation
        return false;
    }
}

} // namespace

void SetConditionalConstants(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    const double gH = s[Species::H].gamma;
    ws.K1Cond = ws.ReactionK[Reaction::CarbonicK1] * s[Species::H2CO3].gamma /
                (gH * s[Species::HCO3].gamma);
    ws.K2Cond =
        ws.ReactionK[Reaction::CarbonicK2] * s[Species::HCO3].gamma / (gH * s[Species::CO3].gamma);
    ws.KwCond = ws.WaterActivity * ws.KwT / (gH * s[Species::OH].gamma);
}

double Co2HenryPkAt(double tempC) {
    const double t = tempC;
    if (t < 35)
        return 0.0138 * t + 1.12;
    if (t <= 80)
        return 0.0069 * t + 1.36;
    if (t <= 150)
        return 0.00257 * t + 1.704;
    return 2.445 - 0.0025 * t;
}

double PhFromAlkalinityCurve(const float c[4], double x) {
    if (!(x > 0))
        return 7.0;
    const double y = ConcentrationBasis == BasisEpm ? CalciumCarbonateGPerEqRounded * x : x;
    return c[1] * x + c[0] + c[2] / x + c[3] * std::log10(y);
}

double PhFromDefaultCurve(double x) {
    if (!(x > 0))
        return 7.0;
    const double y = ConcentrationBasis == BasisEpm ? CalciumCarbonateGPerEqRounded * x : x;
    return 1.43 * std::log10(y) + 4.5;
}

double PhFromAlkalinityAndKw(double alkalinity, double kw, double gammaH) {
    const double root = -alkalinity + std::sqrt(alkalinity * alkalinity + 4 * kw / gammaH);
    const double activity = gammaH * 0.5 * root;
    return activity > 0 && std::isfinite(activity) ? -std::log10(activity) : 7.0;
}

void SetCarbonateInput(EngineWorkspace& ws) {
    const std::int16_t flag = CorrectedCarbonateFlag();
    const std::int16_t form = AnalysisAlkalinityForm();
    ws.BicarbonateInMgL = ws.StoredBicarbonateMgL;
    ws.CarbonateInMgL = ws.StoredCarbonateMgL;
    ws.CarbonicAcidEstimate = 0.0;

    if (flag == 1 && form != AlkForm::Corrected) {
        // The carbonate is given as species: the stored state of an earlier pass.
        ws.species[Species::HCO3].total = ws.BicarbonateInMgL;
        ws.species[Species::CO3].total = ws.CarbonateInMgL;
        if (ws.preparationPass) {
            WorkingAnalysis.values[IonSlot::Bicarbonate] = static_cast<float>(ws.BicarbonateInMgL);
            WorkingAnalysis.values[IonSlot::Carbonate] = static_cast<float>(ws.CarbonateInMgL);
            ws.InputValue[IonSlot::MAlkalinity] = ws.BicarbonateInMgL;
            ws.InputValue[IonSlot::PAlkalinity] = ws.CarbonateInMgL;
            // The H2CO3 of the previous run in mg/L; made molal once MolalFactor is known.
            ws.CarbonicAcidEstimate = CarbonicAcidMgL;
        }
        ws.species[Species::H2CO3].total = SavedCarbonicAcid;
        return;
    }
    CarbonateFromAlkalinityForm(ws, form);
}

void PrepareSpeciation(EngineWorkspace& ws) {
    SpeciesRecord* s = ws.species;
    const std::int16_t flag = CorrectedCarbonateFlag();

    // The H2CO3 figure of stage 5 is in mg/L; the relations below read a molality.
    ws.CarbonicAcidEstimate = ws.CarbonicAcidEstimate * ws.MolalFactor / CarbonicAcidGPerMol;

    const double mCarbonate = s[Species::CO3].molality;
    const double mBicarbonate = s[Species::HCO3].molality;
    ws.ConservedCarbonate = 2 * mCarbonate + mBicarbonate;
    ws.TypedCarbonateAlkalinity =
        2 * mCarbonate + ws.SignedBicarbonateMgL * ws.MolalFactor / SpeciesWeight[Species::HCO3];
    ws.AlkalinityTarget = ws.StoredAlkalinity;
    ws.TotalCarbonTarget = ws.StoredTotalCarbonate;
    if (flag == 1) {
        ws.TotalCarbonTarget = mCarbonate + mBicarbonate;
        ws.AlkalinityTarget = 2 * mCarbonate + mBicarbonate;
        if (KeepsTotalCarbon())
            ws.ConservedCarbonate = ws.TotalCarbonTarget;
        else if (KeepsAlkalinity())
            ws.ConservedCarbonate = ws.AlkalinityTarget;
    }
    ws.CarbonateSpeciesCarbon = ws.TotalCarbonTarget;
    ws.Co2HenryPk = Co2HenryPkAt(ws.TempC);

    if (ws.WorkingPh <= 0) {
        WorkingAnalysis.values[IonSlot::DerivedPhMark] = -1.0f;
        SetConditionalConstants(ws);
        double ph = ws.WorkingPh;
        if (DeriveMissingPh(ws, ph)) {
            ws.WorkingPh = ph;
            ws.InputValue[IonSlot::Ph] = ph;
            WorkingAnalysis.values[IonSlot::Ph] = static_cast<float>(ph);
            WorkingAnalysis.values[IonSlot::DerivedPhMark] = -1.0f;
        }
    }

    // Hand-over to the speciation loop: the component totals, the starting free amounts.
    ws.SilicaTotal = s[Species::Silica].molality;
    ws.CalciumTotal = s[Species::Ca].molality;
    ws.MagnesiumTotal = s[Species::Mg].molality;
    ws.SodiumTotal = s[Species::Na].molality;
    ws.PotassiumTotal = s[Species::K].molality;
    ws.SulfateTotal = s[Species::SO4].molality;
    ws.IronTotal = s[Species::Fe].molality;
    ws.OrthophosphateTotal = s[Species::PO4].molality;
    ws.AluminiumTotal = s[Species::Al].molality;
    ws.FluorideTotal = s[Species::F].molality;
    ws.BoronTotal = s[Species::Boron].molality;
    ws.AmmoniaTotal = s[Species::NH4].molality;
    ws.ChlorideTotal = s[Species::Cl].molality;
    ws.ZincTotal = s[Species::Zn].molality;
    ws.PyrophosphateTotal = ws.PyrophosphateMolality;
    s[Species::HPO4].molality = ws.OrthophosphateTotal;
    s[Species::Silica].molality = 0.0;
    s[Species::Boron].molality = 0.0;
    ws.FreePyrophosphate.molality = ws.PyrophosphateTotal;
    ws.TotalZinc.molality = ws.ZincTotal;

    ws.HydrogenFactor = std::pow(10.0, ws.WorkingPh);
    ws.LoopIteration = 0;
    SetConditionalConstants(ws);
    ws.CarbonateDriver = ws.ConservedCarbonate;
    // A water whose alkalinity is mineral acidity holds carbon where its hydrogen ions and
    // bisulfate exceed that acidity: the driver starts from the hydrogen ions and the speciation
    // finds the carbonate alkalinity that is left.
    if (ws.TypedCarbonateAlkalinity < 0 && CorrectedCarbonateFlag() == 0 &&
        AnalysisAlkalinityForm() != AlkForm::Corrected)
        ws.CarbonateDriver = std::pow(10.0, -ws.WorkingPh);
}
