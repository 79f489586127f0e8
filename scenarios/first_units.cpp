// FirstUnits and FirstUnitConversion: the one set of units the mixing and the dosing compute in.
#include "scenarios/first_units.h"

#include "engine/input_conversion.h"

namespace {

// The unit fields of the slots FirstUnitFactor converts (manganese, which the engine does not
// read, keeps its unit).
constexpr int kFields[] = {
    UnitField::Calcium,        UnitField::Magnesium, UnitField::Sodium,
    UnitField::Potassium,      UnitField::Iron,      UnitField::Ammonia,
    UnitField::Aluminium,      UnitField::Boron,     UnitField::Chloride,
    UnitField::Sulfate,        UnitField::Sulfide,   UnitField::Silica,
    UnitField::Orthophosphate, UnitField::Fluoride,  UnitField::Nitrate,
    UnitField::OxalateUnit,    UnitField::Zinc,      UnitField::Pyrophosphate,
};

} // namespace

FirstUnits::FirstUnits() : users_(EnginePart::UnitChoices) {
    ConcentrationBasis = BasisMgL;
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    for (int field : kFields)
        UnitSettings.choices[field] = 0;
    UnitSettings.choices[UnitField::MAlkalinity] = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::PAlkalinity] = AlkForm::AsCaCO3;
}

FirstUnitConversion::FirstUnitConversion() : form_(UnitSettings.alkalinityForm) {
    const bool epm = ConcentrationBasis == BasisEpm;
    // Every value in its first unit off the epm basis: each factor is 1 (the common case, which
    // every dosing of a water asks at least twice, spared the factors' look-up).
    bool first = !epm;
    for (int field : kFields)
        first = first && UnitSettings.choices[field] == 0;
    identity_ = form_ == AlkForm::AsCaCO3;
    for (int j = 0; j < IonSlot::Count; ++j) {
        factor_[j] = first ? 1.0 : FirstUnitFactor(j, epm);
        identity_ = identity_ && factor_[j] == 1.0;
    }
}

void FirstUnitConversion::ToFirstUnits(const float* user, float* first) const {
    for (int j = 0; j < IonSlot::Count; ++j)
        first[j] = factor_[j] == 1.0 ? user[j] : static_cast<float>(user[j] * factor_[j]);
    double m = 0, p = 0;
    if (form_ != AlkForm::AsCaCO3 &&
        AlkalinityInFirstForm(form_, user[IonSlot::MAlkalinity], user[IonSlot::PAlkalinity],
                              user[IonSlot::TotalAlkalinity], &m, &p)) {
        first[IonSlot::MAlkalinity] = first[IonSlot::TotalAlkalinity] = static_cast<float>(m);
        first[IonSlot::PAlkalinity] = static_cast<float>(p);
    }
}

void FirstUnitConversion::ToUserUnits(const float* user, const float* first, float* water) const {
    for (int j = 0; j < IonSlot::Count; ++j) {
        if (factor_[j] == 1.0)
            continue;
        water[j] = factor_[j] == 0
                       ? user[j]
                       : user[j] + static_cast<float>((water[j] - first[j]) / factor_[j]);
    }
}
