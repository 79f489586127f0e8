// Alkalinity forms, dissolved solids, the cation/anion ratio and the ion balance (stage 11), and
// the end of a preparation pass (stage 12): the carbonate state written back into the working
// analysis, the ConstantsBlock, the blend carbonate state and the side values for the drivers.
// Also RunEngineAndCopy.
#include "engine/alkalinity_balance.h"
#include "engine/start_values.h"

#include "engine/engine.h"
#include "engine/input_conversion.h"
#include "engine/molar_masses.h"
#include "engine/speciation.h"

#include <cmath>
#include <limits>

int EngineCopyDone;
const StartValues kStartValues(RecordGroup::Engine, EngineCopyDone);

namespace {

// Containers and placeholders that stay out of the charge and solids sums.
bool OutsideChargeSums(int s) {
    return s == 16 || s == 34 || s == 69 || s == 70 || s == 71 || s == 83 || s == 86;
}

// A plain float store; a value that is not finite or beyond the float range goes through
// ClampToFloat instead, so that no stored value is infinite or not a number.
float StoreFloat(double x) {
    if (std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max())
        return static_cast<float>(x);
    return ClampToFloat(x);
}

// A balancing ion: its formula weight as the amount uses it and the UnitField of its unit.
struct BalancingIon {
    double weight;
    int field;
};

bool AnionBalancingIon(BalancingIon& ion) {
    switch (UnitSettings.balancing.anionBalanceIon) {
    case 0:
        ion = {SulfateGPerMol / 2, UnitField::Sulfate}; // divalent
        return true;
    case 1:
        ion = {ChlorideGPerMol, UnitField::Chloride};
        return true;
    case 2:
        ion = {NitrateGPerMol, UnitField::Nitrate};
        return true;
    default:
        return false;
    }
}

bool CationBalancingIon(BalancingIon& ion) {
    switch (UnitSettings.balancing.cationBalanceIon) {
    case 0:
        ion = {SodiumGPerMol, UnitField::Sodium};
        return true;
    case 1:
        ion = {PotassiumGPerMol, UnitField::Potassium};
        return true;
    default:
        return false;
    }
}

// The amount of the balancing ion that closes a gap of G molal equivalents, in the user's unit
// of that ion: mg/L divided by the unit factor, or milliequivalents per litre in an epm analysis
// and when the ion's own unit is its epm choice.
float BalancingAmount(const EngineWorkspace& ws, double gap, const BalancingIon& ion) {
    const bool epmBasis = RoundSmallInt(WorkingAnalysis.values[IonSlot::RunBasis]) == BasisEpm;
    if (epmBasis || IsEquivalentUnit(static_cast<unsigned>(ion.field)))
        return StoreFloat(gap / ws.MolalFactor);
    float amount = static_cast<float>(gap * ion.weight / ws.MolalFactor);
    const int choice = UnitSettings.choices[ion.field];
    if (choice >= 1 && choice <= 6)
        amount = static_cast<float>(amount / EngineUnitFactor[choice - 1][ion.field]);
    return amount;
}

void IonBalance(const EngineWorkspace& ws) {
    const double cations = ws.CationSum;
    const double anions = ws.AnionSum;
    float& amount = EngineResults[ResultSlot::BalancingAmount];
    BalancingIon ion{};
    if (cations > 1.05 * anions || anions == 0) {
        UnitSettings.balancing.anionBalanced = 1;
        if (AnionBalancingIon(ion))
            amount = BalancingAmount(ws, cations - anions, ion);
    }
    if (anions > 1.05 * cations || cations == 0) {
        if (UnitSettings.balancing.cationBalanceIon != -1)
            UnitSettings.balancing.cationBalanced = 1;
        if (CationBalancingIon(ion))
            amount = BalancingAmount(ws, anions - cations, ion);
    }
}

} // namespace

void FormAlkalinityAndBalance(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    const double toCaCO3 = CalciumCarbonateGPerMolAlkalinity * ws.MgLFactor;
    ws.CarbonateAlkalinityCaCO3 = ws.CarbonateTotal * toCaCO3;
    ws.BicarbonateAlkalinityCaCO3 = ws.BicarbonateTotal * 0.5 * toCaCO3;
    ws.HydroxideAlkalinityCaCO3 = ws.HydroxideTotal * 0.5 * toCaCO3;
    ws.HydrogenTermCaCO3 = s[Species::H].molality * 0.5 * toCaCO3;
    // The M alkalinity is the water's whole alkalinity, as a titration to the carbonate end point
    // and the typed value count it: besides carbonate, hydroxide and the hydrogen ions, the other
    // bases (silicate, borate, phosphate, sulfide, oxalate) add and the bisulfate of an acid water
    // takes away. Carbonate, hydroxide and hydrogen ions alone would show a lime-softened water at
    // pH 10.3 with a fifth of its alkalinity missing, and a mix would not keep its waters' sum.
    ws.OtherBasesCaCO3 = (NonCarbonateBases(ws, false) - s[Species::HSO4].molality) * 0.5 * toCaCO3;
    ws.MAlkalinityCaCO3 = ws.BicarbonateAlkalinityCaCO3 + ws.CarbonateAlkalinityCaCO3 +
                          ws.HydroxideAlkalinityCaCO3 - ws.HydrogenTermCaCO3 + ws.OtherBasesCaCO3;
    ws.PAlkalinityCaCO3 =
        0.5 * ws.CarbonateAlkalinityCaCO3 + ws.HydroxideAlkalinityCaCO3 - ws.HydrogenTermCaCO3;

    ws.CationSum = 0.0;
    ws.AnionSum = 0.0;
    ws.AnionMgL = 0.0;
    ws.NeutralMgL = 0.0;
    ws.CationMgL = 0.0;
    for (int n = 0; n < SpeciesCount; ++n) {
        const double m = s[n].molality;
        if (!(m > 0) || OutsideChargeSums(n))
            continue;
        const double z = SpeciesCharge[n];
        const double mgL = m * ws.MgLFactor * SpeciesWeight[n];
        if (z < 0) {
            ws.AnionSum += -z * m;
            ws.AnionMgL += mgL;
        } else if (z == 0) {
            ws.NeutralMgL += mgL;
        } else {
            ws.CationSum += z * m;
            ws.CationMgL += mgL;
        }
    }
    ws.DissolvedSolidsMgL = ws.AnionMgL + ws.NeutralMgL + ws.CationMgL;

    const double ratio =
        ws.CationSum > 0 && ws.AnionSum > 0 ? std::fabs(ws.CationSum / ws.AnionSum) : 0.0;
    EngineResults[ResultSlot::CationAnionRatio] = StoreFloat(ratio);

    if (ws.preparationPass)
        IonBalance(ws);
}

void EndPreparationPass(EngineWorkspace& ws) {
    const SpeciesRecord* s = ws.species;
    const double mgL = ws.MgLFactor;
    const double mH = s[Species::H].molality;
    const double mOH = s[Species::OH].molality;
    const double mH2CO3 = s[Species::H2CO3].molality;
    const double Ccar = ws.CarbonateTotal;
    const double Cbic = ws.BicarbonateTotal;
    float* slot = WorkingAnalysis.values;

    // The carbonate state, back into the working analysis.
    const double bicarbonateMgL = Cbic * BicarbonateGPerMol * mgL;
    const double carbonateMgL = Ccar * CarbonateGPerMol * mgL;
    const double carbonicAcidMgL = mH2CO3 * CarbonicAcidGPerMol * mgL;
    const std::int16_t flag = RoundSmallInt(slot[IonSlot::RunCorrectedCarbonate]);
    const std::int16_t form = RoundSmallInt(slot[IonSlot::RunAlkalinityForm]);
    // The conserved carbonate as CaCO3; for an alkalinity-derived carbonate, the carbonate
    // alkalinity of the analytical totals.
    const double conserved = (flag != 0 || form == AlkForm::Corrected)
                                 ? ws.ConservedCarbonate
                                 : ws.AnalyticalCarbonateAlkalinity;
    slot[IonSlot::AlkalinityLessAmmonia] = StoreFloat(
        static_cast<float>(mgL) * CalciumCarbonateGPerEqConservedF * static_cast<float>(conserved));
    slot[IonSlot::CarbonDioxide] = StoreFloat(carbonicAcidMgL);
    slot[IonSlot::Bicarbonate] = StoreFloat(bicarbonateMgL);
    slot[IonSlot::Carbonate] = StoreFloat(carbonateMgL);
    slot[IonSlot::AlkalinitySum] = StoreFloat(2 * Ccar + Cbic);
    slot[IonSlot::IonicStrength] = StoreFloat(ws.IonicStrength);
    CarbonicAcidMgL = StoreFloat(CarbonicAcidGPerMol * mH2CO3 / ws.MolalFactor);
    slot[IonSlot::CarbonicAcid] = CarbonicAcidMgL;
    // The loop added H2CO3 to the total-carbon target of a corrected-carbonate water.
    slot[IonSlot::TotalCarbonate] = StoreFloat(
        form == AlkForm::Corrected ? ws.TotalCarbonTarget - mH2CO3 : Cbic + mH2CO3 + Ccar);

    EngineResults[ResultSlot::Carbonate] = StoreFloat(carbonateMgL);
    EngineResults[ResultSlot::CarbonateAll] = EngineResults[ResultSlot::Carbonate];
    EngineResults[ResultSlot::BicarbonateAll] = StoreFloat(bicarbonateMgL);
    EngineResults[ResultSlot::MAlkalinity] = StoreFloat(ws.MAlkalinityCaCO3);
    EngineResults[ResultSlot::PAlkalinity] = StoreFloat(ws.PAlkalinityCaCO3);

    HydrogenIonMgL = StoreFloat(mH * HydrogenGPerMol / ws.MolalFactor);
    HydroxideMgL = StoreFloat(mOH * HydroxideGPerMol / ws.MolalFactor);

    // The blend carbonate state, molal first, converted to mg/L at the end.
    BlendCarbonateRecord& blend = BlendCarbonateState;
    blend.logK2 = StoreFloat(std::log10(ws.ReactionK[Reaction::CarbonicK2]));
    blend.logK1 = StoreFloat(std::log10(ws.ReactionK[Reaction::CarbonicK1]));
    blend.alkalinity = ClampToFloat(2 * Ccar + Cbic + mOH - mH);
    blend.acidity = ClampToFloat(2 * mH2CO3 + Cbic + mH - mOH);
    blend.hydrogen = ClampToFloat(mH);
    blend.hydroxide = ClampToFloat(mOH);
    const bool carbonatePresent = ClampToFloat(blend.alkalinity - mOH + mH) > 0;
    blend.carbonate = carbonatePresent ? StoreFloat(Ccar) : 0.0f;
    blend.bicarbonate = carbonatePresent ? StoreFloat(Cbic) : 0.0f;
    blend.carbonicAcid = carbonatePresent ? StoreFloat(mH2CO3) : 0.0f;
    const double gH = s[Species::H].gamma;
    const double gOH = s[Species::OH].gamma;
    ws.K1Cond = ws.ReactionK[Reaction::CarbonicK1] * s[Species::H2CO3].gamma /
                (gH * s[Species::HCO3].gamma);
    ws.K2Cond =
        ws.ReactionK[Reaction::CarbonicK2] * s[Species::HCO3].gamma / (gH * s[Species::CO3].gamma);
    ws.KwCond = ws.WaterActivity * ws.KwT / (gH * gOH);
    const float R = static_cast<float>((mH / ws.K1Cond + 1) / (ws.K2Cond / mH + 1));
    BlendBalanceResidual = ClampToFloat(static_cast<double>(R) * blend.alkalinity +
                                        (R + 1.0) * (mH - ws.KwCond / mH) - blend.acidity);
    const float toCaCO3 = static_cast<float>(mgL * CalciumCarbonateGPerEq);
    blend.alkalinity = StoreFloat(static_cast<double>(blend.alkalinity) * toCaCO3);
    blend.acidity = StoreFloat(static_cast<double>(blend.acidity) * toCaCO3);
    blend.carbonate = StoreFloat(blend.carbonate * CarbonateGPerMol * mgL);
    blend.bicarbonate = StoreFloat(blend.bicarbonate * BicarbonateGPerMol * mgL);
    blend.carbonicAcid = StoreFloat(blend.carbonicAcid * CarbonicAcidGPerMol * mgL);

    // The constants of this pass, for the carbonate routines and the drivers.
    float* k = ConstantsBlock;
    k[ConstSlot::K1Cond] = ClampToFloat(ws.K1Cond);
    k[ConstSlot::K2Cond] = ClampToFloat(ws.K2Cond);
    k[ConstSlot::KwPrep] = StoreFloat(ws.KwT);
    k[ConstSlot::GammaH] = ClampToFloat(gH);
    k[ConstSlot::GammaOH] = ClampToFloat(gOH);
    k[ConstSlot::WaterActivityPrep] = ClampToFloat(std::pow(10.0, ws.LogWaterActivity));
    k[ConstSlot::Alkalinity] = ClampToFloat(2 * Ccar + Cbic + mOH - mH);
    PreparationAlkalinity = k[ConstSlot::Alkalinity];
    k[ConstSlot::TotalCarbonate] = ClampToFloat(Cbic + Ccar + mH2CO3);
    k[ConstSlot::AcidityFigure] = ClampToFloat(Cbic + mH + 2 * mH2CO3 - mOH);
    PreparationAcidity = k[ConstSlot::AcidityFigure];
    PreparationCo2Figure = StoreFloat(static_cast<double>(k[ConstSlot::Alkalinity]) * mH *
                                      ws.K1Cond * std::pow(10.0, ws.Co2HenryPk));

    // The acidity figure in the form of the balance solver, from the stored float constants.
    const double k1 = k[ConstSlot::K1Cond];
    const double k2 = k[ConstSlot::K2Cond];
    const double kw = k[ConstSlot::KwPrep];
    const float R2 = ClampToFloat((mH / k1 + 1) / (k2 / mH + 1));
    k[ConstSlot::AcidityFigure] = StoreFloat(static_cast<double>(R2) * k[ConstSlot::Alkalinity] +
                                             ClampToFloat((R2 + 1.0) * (mH - kw / mH)));

    UnitSettings.balancing.carbonateState = 1;
}

void RunEngineAndCopy(double zinc, double pyrophosphate, double, double* zincSat,
                      double* zincExcess, double* pyrophosphateSat, double* pyrophosphateExcess) {
    WorkingAnalysis.values[IonSlot::Zinc] = static_cast<float>(zinc);
    WorkingAnalysis.values[IonSlot::Pyrophosphate] = static_cast<float>(pyrophosphate);
    // The saturations are copied as the run leaves them, whatever its end, as its page would
    // show them.
    static_cast<void>(RunChemistryEngine());
    for (int i = 0; i < 6; ++i) {
        zincSat[i] = MineralSideBlock.zincSat[i];
        zincExcess[i] = MineralSideBlock.zincExcess[i];
        pyrophosphateSat[i] = MineralSideBlock.calciumPyrophosphateSat[i];
        pyrophosphateExcess[i] = MineralSideBlock.calciumPyrophosphateExcess[i];
    }
    EngineCopyDone = 1;
}
