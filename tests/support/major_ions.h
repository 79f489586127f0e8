// A water typed by its major ions, the way most test waters are written.
#pragma once

#include "engine/analysis.h"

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
