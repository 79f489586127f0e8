// The sample files and the sample water many tests start from: the products and metallurgies of
// data/INHIB and a typical cooling water.
#pragma once

#include "engine/analysis.h"
#include "products/product_file.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The path of a sample product or metallurgy of data/INHIB.
inline std::string SampleProductPath(const char* name) {
    return std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
}

// The scale and corrosion inhibitor SCALECOR.PRD as product one and the mild steel MILDSTL.MET as
// metallurgy one, loaded, working and selected, so that doses and corrosion rates are computed.
inline void SelectSampleProductAndMetal() {
    ASSERT_TRUE(LoadProductFile(SampleProductPath("SCALECOR.PRD").c_str(), ProductOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    WorkingProduct = ProductOne;
    WorkingMetal = MetalOne;
    SlotFlags.productOne = SlotFlags.metalOne = 1;
    AnyProductSelected = AnyMetalSelected = 1;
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
