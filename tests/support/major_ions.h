// A water typed by its major ions, the way most test waters are written.
#pragma once

#include "engine/analysis.h"
#include "engine/molar_masses.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// A water of its major ions (mg/L, M alkalinity as CaCO3, temperature in the unit of the test).
struct MajorIons {
    float ph, alkalinity, calcium, magnesium, sodium, potassium, chloride, sulfate, silica,
        temperature;
};
inline void FillMajorIons(float* v, const MajorIons& w) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = w.ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = w.alkalinity;
    v[IonSlot::Calcium] = w.calcium;
    v[IonSlot::Magnesium] = w.magnesium;
    v[IonSlot::Sodium] = w.sodium;
    v[IonSlot::Potassium] = w.potassium;
    v[IonSlot::Chloride] = w.chloride;
    v[IonSlot::Sulfate] = w.sulfate;
    v[IonSlot::Silica] = w.silica;
    v[IonSlot::Temperature] = w.temperature;
}

// A hard cooling water at 95 F (pH 8.3, M alkalinity 250, calcium 200, magnesium 60, sodium 150,
// potassium 10, chloride 250, sulfate 300, silica 40) whose anions fall short of its cations: the
// ion balance on sulfate completes it with 163 mg/L, to 463.13.
constexpr MajorIons kSulfateShortCoolingWater{8.3f,  250.0f, 200.0f, 60.0f, 150.0f,
                                              10.0f, 250.0f, 300.0f, 40.0f, 95.0f};

// The cations of a water of its major ions (calcium, magnesium, sodium, potassium, mg/L) as
// equivalents, in mg/L as CaCO3 (50.0447 mg per milliequivalent, the factor of the engine's
// alkalinity forms): what can carry its anions, its hydroxide among them.
inline double CationsAsCaCO3(const float* v) {
    const double meq = v[IonSlot::Calcium] / (CalciumGPerMol / 2) +
                       v[IonSlot::Magnesium] / (MagnesiumGPerMol / 2) +
                       v[IonSlot::Sodium] / SodiumGPerMol +
                       v[IonSlot::Potassium] / PotassiumGPerMol;
    return meq * CalciumCarbonateGPerMolAlkalinity / 2;
}

// The anions of a water that its M alkalinity does not count (chloride, sulfate, nitrate,
// fluoride, mg/L, and the first equivalent of its orthophosphate, mg/L as PO4) as equivalents, in
// mg/L as CaCO3: with its M alkalinity, what its cations carry.
inline double OtherAnionsAsCaCO3(const float* v) {
    const double meq =
        v[IonSlot::Chloride] / ChlorideGPerMol + v[IonSlot::Sulfate] / (SulfateGPerMol / 2) +
        v[IonSlot::Nitrate] / NitrateGPerMol + v[IonSlot::Fluoride] / FluorideGPerMol +
        v[IonSlot::Orthophosphate] / PhosphateGPerMol;
    return meq * CalciumCarbonateGPerMolAlkalinity / 2;
}

// How far a water's M alkalinity and other anions pass its cations and what its analysis leaves
// out of them (`leftOut`, mg/L as CaCO3), as a part of those: above 0.02 no water can be so.
inline double ChargeExcess(double mAlkalinity, const float* v, double leftOut = 0) {
    const double cations = CationsAsCaCO3(v) + leftOut;
    return (mAlkalinity + OtherAnionsAsCaCO3(v)) / cations - 1.0;
}

// Whether a water's M alkalinity and other anions pass its cations by more than 2 % of them, or,
// where its analysis leaves out more of them than that (`leftOut`, mg/L as CaCO3: what the typed
// water's alkalinity and other anions pass its cations by), by more than what it leaves out; 1
// mg/L as CaCO3 and a part in a thousand of the anions (the speciation's tolerance) beside it. An
// analysis a little short of its cations is within the 2 %, which it does not widen.
inline bool BeyondItsCations(double mAlkalinity, const float* v, double leftOut = 0) {
    const double cations = CationsAsCaCO3(v);
    const double anions = OtherAnionsAsCaCO3(v);
    const double precision = std::max(1.0, 1e-3 * (std::fabs(mAlkalinity) + anions));
    const double same = std::max(0.02 * cations, std::max(leftOut, 0.0) + precision);
    return mAlkalinity + anions > cations + same;
}
