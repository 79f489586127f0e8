// One water typed in many units: the unit cases the tests of mixed and dosed waters share. Each
// case is a concentration basis (mg/L, ppm, epm), an alkalinity form and the units of the major
// ions (their first units, as CaCO3, or by their equivalent weights); a water typed in a case
// holds the same amounts as in mg/L with the alkalinity as CaCO3, and what a calculation makes of
// it is read back in units that do not depend on the case.
#pragma once

#include "engine/analysis.h"
#include "engine/input_conversion.h"
#include "engine/molar_masses.h"
#include "engine/results.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

// A water in mg/L of each ion, its alkalinity as CaCO3, pH and temperature (F).
struct WaterInMgL {
    float ca, mg, na, k, cl, so4, alkalinity, ph, temperature;
};
// A pH 8.2 water of 200 mg/L alkalinity as CaCO3 at 20 C, and an acid water of pH 2.5 without
// alkalinity.
constexpr WaterInMgL kAlkalineWater = {60, 15, 40, 4, 40, 50, 200, 8.2f, 68};
constexpr WaterInMgL kAcidWater = {20, 8, 10, 2, 20, 300, 0, 2.5f, 68};

// The ions the waters are typed with: slot and unit field.
struct TypedIon {
    int slot, field;
};
constexpr TypedIon kTypedIons[] = {
    {IonSlot::Calcium, UnitField::Calcium},   {IonSlot::Magnesium, UnitField::Magnesium},
    {IonSlot::Sodium, UnitField::Sodium},     {IonSlot::Potassium, UnitField::Potassium},
    {IonSlot::Chloride, UnitField::Chloride}, {IonSlot::Sulfate, UnitField::Sulfate},
};
constexpr std::size_t kTypedIonCount = std::size(kTypedIons);

// The ions in their first units, as CaCO3, by their equivalent weights in their epm units, and by
// them on the epm basis with the first units chosen (as a workspace may hold them).
enum class IonUnits { First, AsCaCO3, Equivalents, EquivalentsByBasis };
struct Units {
    const char* name;
    std::int16_t basis;
    std::int16_t form; // AlkalinityForm
    IonUnits ions;
    // Also run by the costlier routes (the grids), for the units that reach the engine in
    // different ways: mg/L, French degrees, ions as CaCO3, the epm basis.
    bool grid = false;
};
inline const Units kReferenceUnits = {"mg/L, alkalinity as CaCO3", BasisMgL, AlkForm::AsCaCO3,
                                      IonUnits::First, true};
inline const Units kOtherUnits[] = {
    {"mg/L, bicarbonate and carbonate", BasisMgL, AlkForm::BicarbonateCarbonate, IonUnits::First},
    {"mg/L, corrected bicarbonate and carbonate", BasisMgL, AlkForm::Corrected, IonUnits::First},
    {"mg/L, ml N/30 acid", BasisMgL, AlkForm::MlN30Acid, IonUnits::First},
    {"mg/L, alkalinity in epm", BasisMgL, AlkForm::Epm, IonUnits::First},
    {"mg/L, French degrees", BasisMgL, AlkForm::FrenchDegrees, IonUnits::First, true},
    {"mg/L, German degrees", BasisMgL, AlkForm::GermanDegrees, IonUnits::First},
    {"mg/L, ions as CaCO3", BasisMgL, AlkForm::AsCaCO3, IonUnits::AsCaCO3, true},
    {"ppm, alkalinity as CaCO3", BasisPpm, AlkForm::AsCaCO3, IonUnits::First},
    {"ppm, German degrees", BasisPpm, AlkForm::GermanDegrees, IonUnits::First},
    {"epm basis, as the units dialog sets it", BasisEpm, AlkForm::Epm, IonUnits::Equivalents, true},
    {"epm basis, alkalinity as CaCO3", BasisEpm, AlkForm::AsCaCO3, IonUnits::Equivalents},
    {"epm basis, bicarbonate and carbonate", BasisEpm, AlkForm::BicarbonateCarbonate,
     IonUnits::Equivalents},
    {"epm basis, the ions' first units chosen", BasisEpm, AlkForm::Epm,
     IonUnits::EquivalentsByBasis},
};

// mg/L of an ion per unit typed: the first unit's 1, the engine's own factor of "as CaCO3", and
// on the epm basis the equivalent weight of the ion as the engine reads it.
inline double MgLPerUnit(const Units& u, const TypedIon& ion) {
    switch (u.ions) {
    case IonUnits::AsCaCO3:
        return EngineUnitFactor[0][ion.field];
    case IonUnits::Equivalents:
    case IonUnits::EquivalentsByBasis:
        switch (ion.slot) {
        case IonSlot::Calcium:
            return CalciumGPerEq;
        case IonSlot::Magnesium:
            return MagnesiumGPerEq;
        case IonSlot::Sodium:
            return SodiumGPerMol;
        case IonSlot::Potassium:
            return PotassiumGPerMol;
        case IonSlot::Chloride:
            return ChlorideGPerMol;
        default:
            return SulfateGPerEq;
        }
    default:
        return 1.0;
    }
}

inline void SetUnits(const Units& u) {
    ConcentrationBasis = u.basis;
    UnitSettings.alkalinityForm = u.form;
    UnitSettings.choices[UnitField::MAlkalinity] = UnitSettings.choices[UnitField::PAlkalinity] =
        u.form;
    for (const TypedIon& ion : kTypedIons)
        UnitSettings.choices[ion.field] = u.ions == IonUnits::AsCaCO3 ? 1
                                          : u.ions == IonUnits::Equivalents
                                              ? UnitFieldTable[ion.field].epmChoice
                                              : 0;
}

// The M and P alkalinity that give the engine the bicarbonate and carbonate of `asCaCO3` typed as
// CaCO3; the corrected form the bicarbonate and carbonate of that water's recalculation.
inline void TypeAlkalinityInForm(float* v, int form, double asCaCO3, const float* corrected) {
    double m = asCaCO3;
    switch (form) {
    case AlkForm::BicarbonateCarbonate:
        m = asCaCO3 * BicarbonateGPerMol / CalciumCarbonateGPerEqRounded;
        break;
    case AlkForm::Corrected:
        v[IonSlot::MAlkalinity] = corrected[0];
        v[IonSlot::PAlkalinity] = corrected[1];
        EnteredTotalAlkalinity(form, corrected[0], corrected[1], &v[IonSlot::TotalAlkalinity]);
        return;
    case AlkForm::MlN30Acid:
        m = asCaCO3 * 30 / MlN30AcidCaCO3F;
        break;
    case AlkForm::Epm:
        m = asCaCO3 / CalciumCarbonateGPerEq;
        break;
    case AlkForm::FrenchDegrees:
        m = asCaCO3 / FrenchDegreeCaCO3;
        break;
    case AlkForm::GermanDegrees:
        m = asCaCO3 / GermanDegreeCaCO3;
        break;
    default:
        break;
    }
    v[IonSlot::MAlkalinity] = static_cast<float>(m);
    v[IonSlot::PAlkalinity] = 0;
    // Slot 1 as the water form derives it.
    EnteredTotalAlkalinity(form, v[IonSlot::MAlkalinity], 0, &v[IonSlot::TotalAlkalinity]);
}

// The water w typed in u (the corrected form typed with `corrected`, the bicarbonate and
// carbonate of its recalculation).
inline void FillTyped(float* v, const WaterInMgL& w, const Units& u, const float* corrected) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    const float mgL[] = {w.ca, w.mg, w.na, w.k, w.cl, w.so4};
    for (std::size_t i = 0; i < kTypedIonCount; ++i)
        v[kTypedIons[i].slot] = static_cast<float>(mgL[i] / MgLPerUnit(u, kTypedIons[i]));
    TypeAlkalinityInForm(v, u.form, w.alkalinity, corrected);
    v[IonSlot::Ph] = w.ph;
    v[IonSlot::Temperature] = w.temperature;
}

// What a computed water is, in units that do not depend on those it was typed in.
struct UnitFreeWater {
    float ph, dic, mAlkalinity, totalAlkalinity, acidFeed, alkaliFeed;
    float ions[kTypedIonCount]; // mg/L
    float shownM;               // its M alkalinity slot as CaCO3 (forms other than 2 and 3)
};

inline UnitFreeWater ReadUnitFree(const Units& u, const float* water, const ResultVector& r,
                                  float acid, float alkali) {
    UnitFreeWater m{water[IonSlot::Ph],
                    r[ResultSlot::Dic],
                    r[ResultSlot::MAlkalinity],
                    water[IonSlot::TotalAlkalinity],
                    acid,
                    alkali,
                    {},
                    0};
    for (std::size_t i = 0; i < kTypedIonCount; ++i)
        m.ions[i] = static_cast<float>(water[kTypedIons[i].slot] * MgLPerUnit(u, kTypedIons[i]));
    EnteredTotalAlkalinity(u.form, water[IonSlot::MAlkalinity], 0, &m.shownM);
    return m;
}

// A value agrees with the reference's to a part `relative` of its size, or `absolute`.
inline void ExpectAgrees(float value, float reference, double relative, double absolute,
                         const char* what) {
    EXPECT_NEAR(value, reference, relative * std::fabs(reference) + absolute) << what;
}
