// Speed of the two-water blend: CalcBlend from scratch (seven points) on two recalculated cooling
// waters with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel MILDSTL.MET
// selected, so that every point runs both engine passes and the product and metallurgy coupling.
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "platform/application.h"
#include "products/product_file.h"
#include "scenarios/blend.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

void BM_CalcBlendFromScratch(benchmark::State& state) {
    StartApplication();
    ResetBenchUnits();
    SelectSampleProductAndMetal();
    Water(WaterSlot::WaterOne, 7.8f, 150.0f, 80.0f);
    Water(WaterSlot::WaterTwo, 8.3f, 60.0f, 30.0f);
    for (auto _ : state) {
        ComputedFlags.blendTable = 0; // computed anew every time
        benchmark::DoNotOptimize(CalcBlend(nullptr));
    }
}
BENCHMARK(BM_CalcBlendFromScratch)->Unit(benchmark::kMillisecond);

} // namespace
