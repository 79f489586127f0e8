// Alkalinity from carbonate species: ExpressAlkalinity, SetCarbonateFromSpecies and
// CalcAlkalinityChange, with EstimateMissingPh for a water without pH and the alkalinity curves
// of the pH prediction codes. All work in place on the working analysis with the constants of
// the last preparation pass.
#include "engine/carbonate_helpers.h"

#include "engine/analysis.h"
#include "engine/carbonate_input.h"
#include "engine/engine_inputs.h"
#include "engine/molar_masses.h"
#include "engine/results.h"
#include "engine/units.h"

#include <cmath>

namespace {

float& Slot(int ionSlot) {
    return WorkingAnalysis.values[ionSlot];
}

// x' of the curves: 50.05 x on the epm basis.
double CurveArgument(double x) {
    return ConcentrationBasis == BasisEpm ? CalciumCarbonateGPerEqRounded * x : x;
}

// The pH when the quantity a curve tests is not positive: pK1 of the last preparation pass,
// else the pH of the base water.
float CurveFallback() {
    const float k1 = ConstantsBlock[ConstSlot::K1Cond];
    return k1 > 0 ? static_cast<float>(-std::log10(k1)) : BaseWaterCopy[IonSlot::Ph];
}

// Temperature of working slot 15 in C by the temperature unit.
double AnalysisTempC() {
    const double t = Slot(IonSlot::Temperature);
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return (t - 32) * 0.5555555555555556;
    case 2:
        return t - 273.16;
    default:
        return t;
    }
}

// Prediction of a carbonate water by the scenario's code, its alkalinity curves tested on slot 1
// in every conservation mode.
void PredictCarbonateWater(float* phOut) {
    const std::int16_t code = PhPredictionCode();
    const double x = Slot(IonSlot::TotalAlkalinity);
    const float k1 = ConstantsBlock[ConstSlot::K1Cond];
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
        if (x > 0)
            AlkalinityCurvePh(code, x, phOut);
        else
            *phOut = k1 > 0 ? static_cast<float>(-std::log10(k1)) : 4.3f;
        return;
    case 4:
        PhFromCarbonateRatio(Slot(IonSlot::CarbonicAcid), Slot(IonSlot::Bicarbonate),
                             Slot(IonSlot::Carbonate), phOut);
        return;
    case 6:
        if (!(x > 0)) {
            *phOut = CurveFallback();
        } else if (UnitSettings.carbonConservationMode == 1 ||
                   UnitSettings.carbonConservationMode == 3) {
            AlkalinityCurvePh(6, x, phOut);
        } else {
            // Total-carbon curve of code 6 on slot 33 (positive on this path).
            const double c = CurveArgument(Slot(IonSlot::TotalCarbonate));
            *phOut = static_cast<float>(1.5517115 * std::log10(c) + 11.9578098);
        }
        return;
    default: // no curve: the pH stays as it was
        return;
    }
}

// Steps shared by ExpressAlkalinity and SetCarbonateFromSpecies after slot 31: the pH to use,
// M and P in single precision, slot 1 and slots 13 and 14 in the AlkalinityForm. Returns the pH.
float ExpressMAndP(float bicarbonate, float carbonate) {
    float p = Slot(IonSlot::Ph);
    if (!(p >= 0)) {
        const std::int16_t form = UnitSettings.alkalinityForm;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        EstimateMissingPh(&p);
        UnitSettings.alkalinityForm = form;
    }
    const float kw = ConstantsBlock[ConstSlot::KwPrep];
    const float gH = ConstantsBlock[ConstSlot::GammaH];
    const float gOH = ConstantsBlock[ConstSlot::GammaOH];
    const float h = static_cast<float>(std::pow(10.0, -static_cast<double>(p)));
    // A coefficient not yet known (0) leaves its ion's term out.
    const float oh = gOH > 0 ? 50050.0f * kw / (h * gOH) : 0.0f;
    const float hydrogen = gH > 0 ? 50050.0f * h / gH : 0.0f;
    const float m = static_cast<float>((Slot(IonSlot::MAlkalinity) / BicarbonateMgPerMol +
                                        Slot(IonSlot::PAlkalinity) / CarbonateMgPerEq) *
                                           AlkalinitySpeciesMgPerEq +
                                       oh - hydrogen);
    const float pAlk = static_cast<float>((0.5 * Slot(IonSlot::PAlkalinity) / CarbonateMgPerEq) *
                                              AlkalinitySpeciesMgPerEq +
                                          oh - hydrogen);
    Slot(IonSlot::TotalAlkalinity) =
        ConcentrationBasis == BasisEpm ? m / CalciumCarbonateGPerEqRoundedF : m;

    float& m13 = Slot(IonSlot::MAlkalinity);
    float& p14 = Slot(IonSlot::PAlkalinity);
    switch (UnitSettings.alkalinityForm) {
    case AlkForm::AsCaCO3:
        m13 = m;
        p14 = pAlk;
        break;
    case AlkForm::BicarbonateCarbonate:
    case AlkForm::Corrected:
        m13 = bicarbonate < 0 ? 0.0f : bicarbonate;
        p14 = carbonate < 0 ? 0.0f : carbonate;
        break;
    case AlkForm::MlN30Acid:
        m13 = m / MlN30AcidPerMlF;
        p14 = pAlk / MlN30AcidPerMlF;
        break;
    case AlkForm::Epm:
        m13 = m / CalciumCarbonateGPerEqRoundedF;
        p14 = pAlk / CalciumCarbonateGPerEqRoundedF;
        break;
    case AlkForm::FrenchDegrees:
        m13 = m / FrenchDegreeCaCO3DoseF;
        p14 = pAlk / FrenchDegreeCaCO3DoseF;
        break;
    case AlkForm::GermanDegrees:
        m13 = m / GermanDegreeCaCO3F;
        p14 = pAlk / GermanDegreeCaCO3F;
        break;
    default:
        break;
    }
    return p;
}

// Slots 29/13 and 30/14 from the species, slot 33 from slots 29, 30 and 43.
void SetSpeciesSlots(float carbonate, float bicarbonate) {
    Slot(IonSlot::Bicarbonate) = bicarbonate;
    Slot(IonSlot::MAlkalinity) = bicarbonate;
    Slot(IonSlot::Carbonate) = carbonate;
    Slot(IonSlot::PAlkalinity) = carbonate;
}

float TotalCarbonateOfSlots() {
    return static_cast<float>(Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                              Slot(IonSlot::Carbonate) / CarbonateMgPerMol +
                              Slot(IonSlot::CarbonicAcid) / CarbonicAcidMgPerMol);
}

} // namespace

bool AlkalinityCurvePh(int code, double x, float* phOut) {
    const double logX = std::log10(CurveArgument(x));
    double ph;
    switch (code) {
    case 0: // "Default Curve"
        ph = 1.43 * logX + 4.5;
        break;
    case 1: { // "User Curve"
        const float* c = AlkPhCurve.coefficients;
        ph = c[1] * x + c[0] + c[2] / x + c[3] * logX;
        break;
    }
    case 2: // "Caplan Curve"
        ph = 1.7177 * logX + 4.1333;
        break;
    case 3: { // "Translate Source pH"
        const float* s = PhAlkRelation;
        ph = s[1] * x + s[0] + s[2] / x + s[3] * logX;
        break;
    }
    case 6:
        ph = 1.477551 * logX + 5.0994143;
        break;
    default:
        return false;
    }
    *phOut = static_cast<float>(ph);
    return true;
}

void EstimateMissingPh(float* phOut) {
    const float k1 = ConstantsBlock[ConstSlot::K1Cond];
    const float kw = ConstantsBlock[ConstSlot::KwPrep];
    const float gH = ConstantsBlock[ConstSlot::GammaH];
    const float alkalinity = Slot(IonSlot::TotalAlkalinity);

    if (alkalinity < 0) {
        // Mineral acidity: the carbonic acid's own H+ plus the acidity.
        const double c = Slot(IonSlot::Carbonate) / CarbonateMgPerMol +
                         Slot(IonSlot::Bicarbonate) / BicarbonateMgPerMol +
                         Slot(IonSlot::CarbonicAcid) / CarbonicAcidMgPerMol;
        const double root = std::sqrt(static_cast<double>(k1) * c + kw);
        const double x = c > 0 && root > 0 ? -std::log10(root) : 4.3;
        const double activity = gH *
                                (AlkalinitySpeciesMgPerEq * std::pow(10.0, -x) / gH - alkalinity) /
                                AlkalinitySpeciesMgPerEq;
        *phOut = activity > 0 && std::isfinite(activity) ? static_cast<float>(-std::log10(activity))
                                                         : 4.3f;
        return;
    }
    if (Slot(IonSlot::TotalCarbonate) > 0) {
        PredictCarbonateWater(phOut);
        return;
    }
    // No carbonate: carbonic acid alone on the CO2 Henry line, or a fallback.
    const float carbonicAcid = Slot(IonSlot::CarbonicAcid);
    if (carbonicAcid > 0) {
        const double q = Co2HenryPkAt(AnalysisTempC());
        Slot(IonSlot::TotalCarbonate) = carbonicAcid;
        CarbonicAcidMgL = carbonicAcid;
        *phOut = static_cast<float>((q - std::log10(carbonicAcid)) / 2);
        return;
    }
    *phOut = k1 > 0 ? 4.3f : BaseWaterCopy[IonSlot::Ph];
}

int ExpressAlkalinity(float carbonate, float bicarbonate) {
    SetSpeciesSlots(carbonate, bicarbonate);
    Slot(IonSlot::TotalCarbonate) = TotalCarbonateOfSlots();
    Slot(IonSlot::AlkalinitySum) =
        static_cast<float>(bicarbonate / BicarbonateMgPerMol + carbonate / CarbonateMgPerEq);
    ExpressMAndP(bicarbonate, carbonate);
    return 0;
}

int SetCarbonateFromSpecies(float carbonate, float bicarbonate, float carbonicAcid) {
    SetSpeciesSlots(carbonate, bicarbonate);
    Slot(IonSlot::CarbonicAcid) = carbonicAcid;
    const float total = TotalCarbonateOfSlots();
    Slot(IonSlot::TotalCarbonate) = total;

    // Slot 31 from the pH as found (p0), even a negative one.
    const float p0 = Slot(IonSlot::Ph);
    const float kw = ConstantsBlock[ConstSlot::KwPrep];
    const float gH = ConstantsBlock[ConstSlot::GammaH];
    const float gOH = ConstantsBlock[ConstSlot::GammaOH];
    const double h0 = std::pow(10.0, -static_cast<double>(p0));
    const double hydroxide = gOH > 0 ? kw / (h0 * gOH) : 0.0;
    const double hydrogen = gH > 0 ? h0 / gH : 0.0;
    Slot(IonSlot::AlkalinitySum) =
        static_cast<float>(total + carbonate / CarbonateMgPerMol + hydroxide - hydrogen);

    const float p = ExpressMAndP(bicarbonate, carbonate);

    // Re-speciate the total carbonate at p, in single precision; slot 0 stays.
    const float k1 = ConstantsBlock[ConstSlot::K1Cond];
    const float k2 = ConstantsBlock[ConstSlot::K2Cond];
    if (!(k1 > 0 && k2 > 0 && gH > 0))
        return 0; // no constants of a preparation pass yet: the species stand
    const float H = static_cast<float>(std::pow(10.0, -static_cast<double>(p)) / gH);
    const float alpha0 = 1.0f / (1.0f + k1 / H + k1 * k2 / (H * H));
    const float alpha1 = 1.0f / (H / k1 + 1.0f + k2 / H);
    const float alpha2 = 1.0f / (H * H / (k1 * k2) + H / k2 + 1.0f);
    Slot(IonSlot::CarbonicAcid) = alpha0 * total * CarbonicAcidGPerMolF * 1000.0f;
    Slot(IonSlot::Bicarbonate) = alpha1 * total * BicarbonateGPerMolF * 1000.0f;
    Slot(IonSlot::Carbonate) = alpha2 * total * CarbonateGPerMolF * 1000.0f;
    return 0;
}

int CalcAlkalinityChange(int, float ph, float carbonate, float bicarbonate, float carbonicAcid,
                         float, float, float, float* out) {
    const float saved = Slot(IonSlot::Ph);
    Slot(IonSlot::Ph) = ph;
    SetCarbonateFromSpecies(carbonate, bicarbonate, carbonicAcid);
    Slot(IonSlot::Ph) = saved;
    *out = static_cast<float>((bicarbonate - Slot(IonSlot::Bicarbonate)) * CalciumCarbonateGPerEq /
                              BicarbonateGPerMol);
    return 0;
}
