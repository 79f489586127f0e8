// The UnitField table (largest and epm choice of each field), the program-start unit settings,
// ValidateUnitChoices and the slot of the balancing ion.
#include "engine/units.h"

#include "engine/analysis.h"
#include "engine/molar_masses.h"

// Per field 0..26: the largest choice and the epm choice (-1: the field has none).
const UnitFieldInfo UnitFieldTable[UnitField::Used] = {
    {4, 4},   // 0 calcium
    {4, 4},   // 1 magnesium
    {5, 5},   // 2 sodium
    {4, 4},   // 3 potassium
    {5, 5},   // 4 iron
    {5, 5},   // 5 ammonia
    {0, -1},  // 6 pH
    {5, 5},   // 7 aluminium
    {5, 5},   // 8 boron
    {5, 5},   // 9 chloride
    {4, 4},   // 10 sulfate
    {7, 7},   // 11 M alkalinity (AlkalinityForm)
    {7, 7},   // 12 P alkalinity (AlkalinityForm)
    {5, 5},   // 13 sulfide
    {5, 5},   // 14 silica
    {6, 6},   // 15 orthophosphate
    {4, 4},   // 16 fluoride
    {4, 4},   // 17 nitrate
    {2, -1},  // 18 temperature
    {1, -1},  // 19 corrosion rate
    {2, -1},  // 20 date order
    {11, -1}, // 21 flow rate
    {3, -1},  // 22 system volume
    {2, 2},   // 23 oxalate
    {5, 5},   // 24 zinc
    {6, 6},   // 25 pyrophosphate
    {5, 5},   // 26 manganese
};

// The whole record is replaced first and the alkalinity form set afterwards; in the other order
// the assignment would wipe the form again.
void ResetUnitSettings() {
    UnitSettings = UnitSettingsRecord{};
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    ConcentrationBasis = BasisMgL;
}

// Corrects the choices of the current settings in place, through the overload below.
void ValidateUnitChoices() {
    ValidateUnitChoices(UnitSettings.choices);
}

// Wraps rather than clamps, so a choice stepped past either end comes round to the other. For
// temperature, whose largest is 2, 3 becomes 0 and -1 becomes 2. Entries from UnitField::Used
// onward are not touched.
void ValidateUnitChoices(std::int16_t (&choices)[UnitField::Count]) {
    for (int field = 0; field < UnitField::Used; ++field) {
        // These two fields carry the AlkalinityForm, which counts from 1; wrapping to 0 would
        // leave them with no form.
        if (field == UnitField::MAlkalinity || field == UnitField::PAlkalinity)
            continue;
        // A reference, so that the correction lands in the caller's array.
        std::int16_t& choice = choices[field];
        const std::int16_t largest = UnitFieldTable[field].largest;
        if (choice > largest)
            choice = 0;
        else if (choice < 0)
            choice = largest;
    }
}

// Undoes EnteredTotalAlkalinity for the acid, epm and degree forms. The species forms and unknown
// forms get the CaCO3 value back unchanged, as one total cannot be split into bicarbonate and
// carbonate.
float AlkalinityInForm(int form, float asCaCO3) {
    switch (form) {
    case AlkForm::MlN30Acid:
        return asCaCO3 * 30.0f / MlN30AcidCaCO3F;
    case AlkForm::Epm:
        return asCaCO3 / CalciumCarbonateGPerEqF;
    case AlkForm::FrenchDegrees:
        return asCaCO3 / FrenchDegreeCaCO3F;
    case AlkForm::GermanDegrees:
        return asCaCO3 / GermanDegreeCaCO3F;
    default:
        return asCaCO3;
    }
}

// Only the species forms read `p`; in the others M alone is the total.
bool EnteredTotalAlkalinity(int form, float m, float p, float* total) {
    switch (form) {
    case AlkForm::AsCaCO3:
        *total = m;
        return true;
    // Bicarbonate and carbonate are separate species here, so each is converted to CaCO3 and the
    // two are added.
    case AlkForm::BicarbonateCarbonate:
    case AlkForm::Corrected:
        *total = CalciumCarbonatePerBicarbonateF * m + CalciumCarbonatePerCarbonateF * p;
        return true;
    case AlkForm::MlN30Acid:
        *total = m * MlN30AcidCaCO3F / 30.0f;
        return true;
    case AlkForm::Epm:
        *total = m * CalciumCarbonateGPerEqF;
        return true;
    case AlkForm::FrenchDegrees:
        *total = m * FrenchDegreeCaCO3F;
        return true;
    case AlkForm::GermanDegrees:
        *total = m * GermanDegreeCaCO3F;
        return true;
    // `*total` is left unwritten, so the caller must supply its own value, as ReadTypedWater does
    // from the TotalAlkalinity slot.
    default:
        return false;
    }
}

// How the engine reads M and P in each form, against form 1: bicarbonate (M - 2 P) x 61.0173 /
// 50.05 and carbonate 2 P x 60.0094 / 100.1 (mg/L). The species forms enter them as they are, the
// degrees scale both, the French degrees' carbonate by 100.1 / 10.1 and its bicarbonate by 50.05 /
// 5.005.
bool AlkalinityInFirstForm(int form, double m, double p, double total, double* m1, double* p1) {
    switch (form) {
    case AlkForm::AsCaCO3:
        *m1 = m;
        *p1 = p;
        return true;
    // Solves the engine's two formulas for M and P. P comes first because M needs it: bicarbonate
    // 61.0173 and carbonate 60.0094 give P = 50.05 and M = 50.05 + 100.1 = 150.15.
    case AlkForm::BicarbonateCarbonate:
    case AlkForm::Corrected:
        *p1 = p * CalciumCarbonateGPerMolRounded / (2 * CarbonateGPerMol);
        *m1 = m * CalciumCarbonateGPerEqRounded / BicarbonateGPerMol + 2 * *p1;
        return true;
    // The only forms that use `total`: it becomes M whole, and the typed `m` and `p` are ignored.
    case AlkForm::MlN30Acid:
    case AlkForm::Epm:
        *m1 = total;
        *p1 = 0;
        return true;
    // The two parts scale by different factors, so M cannot be scaled alone: its bicarbonate part
    // m - 2p is converted and twice the new P added back. With m 10 and p 2, P is about 19.82 and
    // M is 6 x 10 + 39.64 = 99.64.
    case AlkForm::FrenchDegrees:
        *p1 = p * CalciumCarbonateGPerMolRounded / FrenchDegreeCaCO3Dose;
        *m1 = (m - 2 * p) * CalciumCarbonateGPerEqRounded / FrenchDegreeMeq + 2 * *p1;
        return true;
    case AlkForm::GermanDegrees:
        *m1 = GermanDegreeCaCO3 * m;
        *p1 = GermanDegreeCaCO3 * p;
        return true;
    default:
        return false;
    }
}

// The way back from form 1, with the same constants as AlkalinityInFirstForm. An unknown form
// returns false and writes neither output.
bool AlkalinityFromFirstForm(int form, double m1, double p1, double* m, double* p) {
    switch (form) {
    case AlkForm::AsCaCO3:
        *m = m1;
        *p = p1;
        return true;
    // M 150.15 and P 50.05 come back as bicarbonate 61.0173 and carbonate 60.0094.
    case AlkForm::BicarbonateCarbonate:
    case AlkForm::Corrected:
        *p = p1 * 2 * CarbonateGPerMol / CalciumCarbonateGPerMolRounded;
        *m = (m1 - 2 * p1) * BicarbonateGPerMol / CalciumCarbonateGPerEqRounded;
        return true;
    // Goes through single precision, unlike the other forms, and converts P as well as M.
    case AlkForm::MlN30Acid:
    case AlkForm::Epm:
        *m = AlkalinityInForm(form, static_cast<float>(m1));
        *p = AlkalinityInForm(form, static_cast<float>(p1));
        return true;
    // `*p` must be set before `*m`, which adds twice its new value.
    case AlkForm::FrenchDegrees:
        *p = p1 * FrenchDegreeCaCO3Dose / CalciumCarbonateGPerMolRounded;
        *m = (m1 - 2 * p1) * FrenchDegreeMeq / CalciumCarbonateGPerEqRounded + 2 * *p;
        return true;
    case AlkForm::GermanDegrees:
        *m = m1 / GermanDegreeCaCO3;
        *p = p1 / GermanDegreeCaCO3;
        return true;
    default:
        return false;
    }
}

// `unit` is the temperature field's choice: 0 Fahrenheit, 1 Celsius, 2 Kelvin. The limits are held
// in Celsius and converted here, so a changed limit follows in all three; another unit leaves both
// outputs unwritten.
bool WaterTemperatureRange(int unit, double* low, double* high) {
    switch (unit) {
    case 0:
        *low = kLowestWaterTempC * 1.8 + 32.0;
        *high = kHighestWaterTempC * 1.8 + 32.0;
        return true;
    case 1:
        *low = kLowestWaterTempC;
        *high = kHighestWaterTempC;
        return true;
    case 2:
        *low = kLowestWaterTempC + 273.16;
        *high = kHighestWaterTempC + 273.16;
        return true;
    default:
        return false;
    }
}

// The anion flag is looked at first and wins if both are set. An unknown ion number there gives -1
// at once, without trying the cation.
int BalancingIonSlot() {
    const BalancingBlock& b = UnitSettings.balancing;
    if (b.anionBalanced) {
        switch (b.anionBalanceIon) {
        case 0:
            return IonSlot::Sulfate;
        case 1:
            return IonSlot::Chloride;
        case 2:
            return IonSlot::Nitrate;
        default:
            return -1;
        }
    }
    if (b.cationBalanced) {
        switch (b.cationBalanceIon) {
        case 0:
            return IonSlot::Sodium;
        case 1:
            return IonSlot::Potassium;
        default:
            return -1;
        }
    }
    // No balancing is chosen. The result is the same -1 as for an unknown ion, so callers must
    // test for it before using it as a slot index.
    return -1;
}
