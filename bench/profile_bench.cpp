// Speed of the pH and temperature profiles: CalcPhProfile and CalcTempProfile on a typical cooling
// water recalculated with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel
// MILDSTL.MET, pH control by sulfuric acid and caustic soda. Each iteration computes all seven
// points: the dosing, both engine passes and the coupling of each point.
#include "bench_support.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "platform/application.h"
#include "products/product_file.h"
#include "scenarios/profiles.h"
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

void BM_CalcPhProfile(benchmark::State& state) {
    PrepareCoolingSourceWater();
    for (auto _ : state) {
        ComputedFlags.phProfile = 0; // computed anew every time
        CalcPhProfile(nullptr);
        benchmark::DoNotOptimize(PhProfile);
    }
    if (PhProfile.alkaliFeed[6] <= 0.0f || PhProfile.productOneDose[3] <= 0.0f)
        state.SkipWithError("the profile gave no feed or no dose");
}
BENCHMARK(BM_CalcPhProfile)->Unit(benchmark::kMillisecond);

void BM_CalcTempProfile(benchmark::State& state) {
    PrepareCoolingSourceWater();
    for (auto _ : state) {
        ComputedFlags.tempProfile = 0;
        CalcTempProfile(nullptr);
        benchmark::DoNotOptimize(TempProfile);
    }
    if (TempProfile.metalOneRate[3] <= 0.0f)
        state.SkipWithError("the profile gave no corrosion rate");
}
BENCHMARK(BM_CalcTempProfile)->Unit(benchmark::kMillisecond);

} // namespace
