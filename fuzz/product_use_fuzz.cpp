// Product and metallurgy files carried into use: a file the reader accepts is committed as the
// selection commits a chosen file (as product one and as metallurgy one, dosage and corrosion-rate
// output on), and a typical cooling water is recalculated with it. Every result the recalculation
// stores for the water (its ResultVector and its dosages and corrosion rates) is finite.
#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "platform/testing.h"
#include "products/product_file.h"
#include "products/product_scramble.h"
#include "products/product_selection.h"
#include "scenarios/recalc_water.h"
#include "state/install_hooks.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "state/water_steps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// pH 7.8, alkalinity 150 as CaCO3, chloride 250, sulfate 120, silica 15, calcium 80,
// magnesium 20, sodium 40 mg/L, 25 C.
void EnterCoolingWater() {
    float v[IonSlot::Count] = {};
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = 25.0f;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SetBaseWater(v);
    CopyAnalysisValues(StoredWaters[0].analysis.values, v);
    StoredWaters[0].entered = 1;
    SourceEntered = 1;
    ActiveWaterSlot = WaterSlot::Source;
}

bool Finite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// The commit of a chosen file into both first slots, as the selection leaves the records: the
// working sets hold the file, the slots a copy, output on, the models stale.
void Commit(const ProductSlot& loaded) {
    WorkingProduct = loaded;
    ProductOne = loaded;
    WorkingMetal = loaded;
    MetalOne = loaded;
    std::memset(&SlotFlags, 0, sizeof SlotFlags);
    SlotFlags.productOne = 1;
    SlotFlags.metalOne = 1;
    AnyProductSelected = 1;
    AnyMetalSelected = 1;
    AnyProductSelected = 1;
    AnyMetalSelected = 1;
    ProductSelected = 1;
    MetalSelected = 1;
    ModelsCurrent = 0;
}

void Use(const std::uint8_t* data, std::size_t size, const ProductFileKey& key) {
    static auto loaded = std::make_unique<ProductSlot>();
    int encrypt = EncryptProductFiles;
    if (!ParseProductFile(data, size, key, *loaded, encrypt).Ok())
        return;
    // The selection commits a product whose first weight fraction is above 0.0001 (the others
    // are refused or switch output off).
    if (!(loaded->record.weightFraction[0] > 0.0001f))
        return;
    Commit(*loaded);
    EnterCoolingWater();
    RecalcWater(0, RecalcFull, nullptr);
    FUZZ_CHECK(Finite(StoredWaters[0].results.slot, 80));
    FUZZ_CHECK(Finite(CurrentResults.slot, 80));
    FUZZ_CHECK(Finite(&StoredWaters[0].modelOutputs.productOneDose, 4));
    FUZZ_CHECK(Finite(RecalcModelOutputs.value, 4));
    FUZZ_CHECK(Finite(&SlotModelOutputs[0].productOneDose, 4));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key as a settings file gives it (the input's last 16 bytes as its value), as the product
    // reader's harness takes it.
    std::string settings = std::string("[") + ProductKeySection + "]\r\n" + ProductKeyName + "=";
    if (size >= 16)
        settings.append(reinterpret_cast<const char*>(data) + size - 16, 16);
    Use(data, size, ProductFileKeyFromSettings(settings));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallHooks();
    // The warnings of the recalculation are answered as a person pressing Enter would.
    TestingAnswerEveryModalByDefault();
    ResetUnitSettings();
    ApplyStartupDefaults();
    return 0;
}
