// The sample files and the sample water many tests start from: the products and metallurgies of
// data/INHIB and a typical cooling water.
#pragma once

#include "engine/analysis.h"

#include <cstring>
#include <string>

// The path of a sample product or metallurgy of data/INHIB.
inline std::string SampleProductPath(const char* name) {
    return std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
}

// The typical cooling water as analysis values (mg/L, alkalinity as CaCO3, 25 C): pH 7.8, total
// and M alkalinity 150, chloride 250, sulfate 120, silica 15, calcium 80, magnesium 20, sodium
// 40; every other value 0.
inline void FillTypicalCoolingWater(float* v) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = 25.0f;
}

// The typical cooling water with the pH, calcium, chloride and alkalinity (total and M) given.
inline void FillCoolingWater(float* v, float ph, float calcium, float chloride, float alkalinity) {
    FillTypicalCoolingWater(v);
    v[IonSlot::Ph] = ph;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Chloride] = chloride;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
}
