// Speed of the index target: CalcAtTargetIndex for a Langelier index of 0 on a typical cooling
// water recalculated with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel
// MILDSTL.MET, pH control by sulfuric acid and lime. Each iteration is a whole computation: the
// search, then the model cycles with the product's orthophosphate and zinc fed back.
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "products/product_file.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "scenarios/target_searches.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The source water as the input form and its recalculation leave it: mg/L, alkalinity as CaCO3,
// 25 C, evaluated at 35 C.
void PrepareSourceWater() {
    ResetBenchUnits();
    ProfileRanges.Temperature.Evaluation = 35.0f;
    SystemSpec.ResidenceTime = 86400.0f;
    PhControlMode = 3;
    UnitSettings.acidChoice = 0;
    UnitSettings.alkaliChoice = 0;
    FillCoolingWater(BaseAnalysis);
    CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
    PhAlkRelation[0] = 7.8f - 1.43f * std::log10(150.0f);
    PhAlkRelation[3] = 1.43f;
    SelectSampleProductAndMetal();
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = 0.0f;
}

void BM_CalcAtTargetIndexLangelierZero(benchmark::State& state) {
    PrepareSourceWater();
    SearchedTargetRun run{};
    for (auto _ : state) {
        ComputedFlags.indexTarget = 0; // computed anew every time
        run = RunAtTargetIndex();
        benchmark::DoNotOptimize(run.result);
    }
    if (run.search.end != SearchEnd::Converged || !LastTargetRun.computed) {
        state.SkipWithError("the target was not met");
        return;
    }
    state.counters["trials"] = run.search.trials;
    state.counters["computed"] = run.search.computedTrials;
    state.counters["passes"] = LastTargetRun.fullPasses;
    state.counters["LSI"] = IndexTargetResult.results[ResultSlot::Langelier];
}
BENCHMARK(BM_CalcAtTargetIndexLangelierZero)->Unit(benchmark::kMillisecond);

} // namespace
