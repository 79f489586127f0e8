// Speed of the multi-source mix, with the scale and corrosion inhibitor SCALECOR.PRD and the mild
// steel MILDSTL.MET selected: CalcMultiMix of three unlike recalculated sources without and with
// a pH-control dose (sulfuric acid to pH 7.6); CalcMultiMix of twelve recalculated sources with
// pH control by sulfuric acid and caustic soda to pH 7.0; and twelve activations (each a full
// recalculation of its source) followed by the mix.
#include "bench_support.h"
#include "engine/dosage_model.h"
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

#include <cmath>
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
    TargetSettings.PhTarget = 7.0f;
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

// One mix as a user waits for it after a change of a source: nothing kept from the last.
void MixFromScratch() {
    MixResultPresent = 0;
    CalcMultiMix(nullptr);
    benchmark::DoNotOptimize(MixResult);
}

// Whether a mix computed after another gives a real water: the result cleared first, so that a
// mix that skips its computation fails. A finite pH in range, a calcite level, product one's dose
// and metal one's corrosion rate; dosed, the pH at the target with a feed.
bool MixComputes(bool dosed) {
    MixFromScratch();
    MixResult.water.values[IonSlot::Ph] = std::nanf("");
    MixResult.results = ResultVector{};
    MixResult.outputs[0].value = MixResult.outputs[2].value = 0;
    MixResult.acidFeed = MixResult.alkaliFeed = 0;
    MixFromScratch();
    const float ph = MixResult.water.values[IonSlot::Ph];
    if (!(ph >= 6.0f && ph <= 10.0f) || !(MixResult.results[ResultSlot::CalciteSat] > 0.0f) ||
        !std::isfinite(MixResult.results[ResultSlot::Langelier]) ||
        !(MixResult.outputs[0].value > 0.0f) || !(MixResult.outputs[2].value > 0.0f) ||
        !ModelOutputComputed(MixResult.outputs[0].value) ||
        !ModelOutputComputed(MixResult.outputs[2].value))
        return false;
    return !dosed || (std::fabs(ph - TargetSettings.PhTarget) <= 0.01f &&
                      MixResult.acidFeed + MixResult.alkaliFeed > 0.0f);
}

// The three unlike sources (degrees C, mg/L, alkalinity as CaCO3): a warm cooling water, a cold
// soft water and a well water at 50, 30 and 20 %.
void PrepareUnlikeSources() {
    struct Typed {
        float ph, calcium, magnesium, sodium, potassium, chloride, sulfate, alkalinity, silica,
            temperature, weight;
    };
    constexpr Typed kSources[3] = {
        {8.3f, 96.2f, 29.2f, 200.0f, 0.0f, 250.0f, 300.0f, 250.0f, 60.0f, 35.0f, 50.0f},
        {7.6f, 10.0f, 2.0f, 40.0f, 0.0f, 20.0f, 15.0f, 60.0f, 8.0f, 15.56f, 30.0f},
        {7.2f, 60.0f, 15.0f, 30.0f, 5.0f, 40.0f, 50.0f, 180.0f, 25.0f, 21.11f, 20.0f},
    };
    StartApplication();
    ResetBenchUnits();
    SystemSpec.ResidenceTime = 86400.0f;
    PhPredictionMethod = 0;
    PhControlMode = 0;
    TargetSettings.PhTarget = 7.6f;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    SelectSampleProductAndMetal();
    ActiveWaterSlot = WaterSlot::Source;
    ResetMixSources();
    for (int s = 0; s < 3; ++s) {
        const Typed& t = kSources[s];
        float* v = MixSourceStore.waters[s].values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = t.ph;
        v[IonSlot::Calcium] = t.calcium;
        v[IonSlot::Magnesium] = t.magnesium;
        v[IonSlot::Sodium] = t.sodium;
        v[IonSlot::Potassium] = t.potassium;
        v[IonSlot::Chloride] = t.chloride;
        v[IonSlot::Sulfate] = t.sulfate;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = t.alkalinity;
        v[IonSlot::Silica] = t.silica;
        v[IonSlot::Temperature] = t.temperature;
        MixSourceStore.weightPercent[s] = t.weight;
        MixSourceStore.present[s] = 1;
        MixSourceIndex = s;
        ActivateMixSource();
    }
    MixSourceStore.lastSourceIndex = 2;
}

// state.range(0): pH control by sulfuric acid to pH 7.6 (1) or off (0).
void BM_CalcMultiMixThreeUnlike(benchmark::State& state) {
    const bool dosed = state.range(0) != 0;
    PrepareUnlikeSources();
    PhControlMode = dosed ? 1 : 0;
    if (!MixComputes(dosed)) {
        state.SkipWithError("the mix gave no real water");
        return;
    }
    for (auto _ : state)
        MixFromScratch();
}
BENCHMARK(BM_CalcMultiMixThreeUnlike)
    ->ArgNames({"ph_control"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_CalcMultiMix(benchmark::State& state) {
    PrepareSources();
    if (!MixComputes(true)) {
        state.SkipWithError("the mix gave no real water");
        return;
    }
    for (auto _ : state)
        MixFromScratch();
}
BENCHMARK(BM_CalcMultiMix)->Unit(benchmark::kMillisecond);

void BM_ActivateTwelveAndMix(benchmark::State& state) {
    PrepareSources();
    if (!MixComputes(true)) {
        state.SkipWithError("the mix gave no real water");
        return;
    }
    for (auto _ : state) {
        ActivateAll();
        MixFromScratch();
    }
}
BENCHMARK(BM_ActivateTwelveAndMix)->Unit(benchmark::kMillisecond);

} // namespace
