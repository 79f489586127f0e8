// Speed of the multi-source mix: CalcMultiMix of twelve recalculated sources with the scale and
// corrosion inhibitor SCALECOR.PRD and the mild steel MILDSTL.MET, pH control by sulfuric acid
// and caustic soda to pH 7.5; and twelve activations (each a full recalculation of its source)
// followed by the mix.
#include "bench_support.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "platform/application.h"
#include "products/product_file.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void ActivateAll() {
    for (int s = 0; s < MixSources; ++s) {
        MixSourceIndex = s;
        ActivateMixSource();
    }
}

// Twelve cooling waters from 40 to 150 mg/L calcium, pH 7.2 to 8.3, weights 100 / 12 each.
void PrepareSources() {
    StartApplication();
    ResetBenchUnits();
    SystemSpec.ResidenceTime = 86400.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    TargetSettings.PhTarget = 7.5f;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    SelectSampleProductAndMetal();
    ActiveWaterSlot = WaterSlot::Source;
    ResetMixSources();
    for (int s = 0; s < MixSources; ++s) {
        float* v = MixSourceStore.waters[s].values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.2f + 0.1f * s;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 100.0f + 5.0f * s;
        v[IonSlot::Chloride] = 150.0f + 10.0f * s;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Silica] = 15.0f;
        v[IonSlot::Calcium] = 40.0f + 10.0f * s;
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Sodium] = 40.0f;
        v[IonSlot::Temperature] = 20.0f + s;
        MixSourceStore.weightPercent[s] = 100.0f / 12;
        MixSourceStore.present[s] = 1;
    }
    MixSourceStore.lastSourceIndex = MixSources - 1;
    ActivateAll();
}

void BM_CalcMultiMix(benchmark::State& state) {
    PrepareSources();
    for (auto _ : state) {
        MixResultPresent = 0; // a full mix every time
        CalcMultiMix(nullptr);
        benchmark::DoNotOptimize(MixResult);
    }
    if (MixResult.outputs[0].value <= 0.0f || MixResult.outputs[2].value <= 0.0f)
        state.SkipWithError("the mix gave no dose or no corrosion rate");
}
BENCHMARK(BM_CalcMultiMix)->Unit(benchmark::kMillisecond);

void BM_ActivateTwelveAndMix(benchmark::State& state) {
    PrepareSources();
    for (auto _ : state) {
        ActivateAll();
        MixResultPresent = 0;
        CalcMultiMix(nullptr);
        benchmark::DoNotOptimize(MixResult);
    }
    if (MixResult.outputs[0].value <= 0.0f)
        state.SkipWithError("the mix gave no dose");
}
BENCHMARK(BM_ActivateTwelveAndMix)->Unit(benchmark::kMillisecond);

} // namespace
