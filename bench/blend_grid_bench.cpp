// Speed of the blend 3D grids: one 7 x 7 grid of each layout computed anew on two recalculated
// cooling waters with the scale and corrosion inhibitor SCALECOR.PRD as product one, so that every
// cell runs its full pass, product one's dose model and the product's orthophosphate and zinc
// fed back with a full pass each.
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "scenarios/blend_grid.h"
#include "scenarios/recalc_water.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

void Water(int slot, float ph, float alkalinity, float calcium) {
    float* v = StoredWaters[slot].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = 25.0f;
    RecalcStoredWater(nullptr, slot);
    StoredWaters[slot].entered = 1;
}

// state.range(0): the CalcBlendGrid request (0, 3 or 4).
void BM_BlendGridFromScratch(benchmark::State& state) {
    StartApplication();
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1;
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    LoadSample("SCALECOR.PRD", ProductOne);
    WorkingProduct = ProductOne;
    SlotFlags = {1, 0, 0, 0};
    AnyProductSelected = 1;
    AnyMetalSelected = 0;
    Water(WaterSlot::WaterOne, 7.8f, 150.0f, 80.0f);
    Water(WaterSlot::WaterTwo, 8.3f, 60.0f, 30.0f);
    GraphChoice = {0, 1, {89, -1, -1, -1}}; // the dose of product one
    const auto request = static_cast<std::int16_t>(state.range(0));
    const int kind = request == 3 ? 1 : request == 4 ? 2 : 0;
    for (auto _ : state) {
        ComputedFlags.blendGrid[kind] = 0; // computed anew every time
        CalcBlendGrid(request, nullptr);
    }
    benchmark::DoNotOptimize(SingleWaterGrid.productOneDose[24]);
}
BENCHMARK(BM_BlendGridFromScratch)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
