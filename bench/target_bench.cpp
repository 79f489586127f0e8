// Speed of the searched targets. The index target: CalcAtTargetIndex for a Langelier index of 0 on
// a typical cooling water recalculated with the scale and corrosion inhibitor SCALECOR.PRD and the
// mild steel MILDSTL.MET, pH control by sulfuric acid and lime. Each iteration is a whole
// computation: the search (its two waters fed nothing judged with the product's orthophosphate and
// zinc fed back), then the model cycles with them fed back into the water found. The D.I.C.
// target, without a product, on the three ways a search ends: met (a soft water whose D.I.C. rises
// steeply next to the pH where the control turns), shown at the closest found (a pH 6 water whose
// D.I.C. no water of the acid comes down to), and shown as it is (that water evaluated at 110 F,
// which the acid takes no meaningfully closer): the last two look over the whole range, pH 1 to 14.
#include "bench_support.h"
#include "engine/dosing.h"
#include "platform/testing_dialogs.h"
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
#include <cstring>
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

// A water of its major ions (mg/L, M alkalinity as CaCO3, C) entered and recalculated, without a
// product, its pH predicted by `method` (0 "Default Curve", 3 "Translate Source pH"), pH control
// `mode` (1 sulfuric acid, 3 with caustic soda), evaluated at `evaluation` C.
void PrepareWater(const BenchWater& w, std::int16_t method, std::int16_t mode, float evaluation) {
    ResetBenchUnits();
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    EnterBenchWater(w);
    PhPredictionMethod = method;
    PhControlMode = mode;
    UnitSettings.acidChoice = 0;
    UnitSettings.alkaliChoice = mode == 3 ? 3 : -1;
    ProfileRanges.Temperature.Evaluation = evaluation;
}

// The D.I.C. target, computed anew each iteration; its box (a target not met) is answered. A met
// target says nothing, and is given no answer.
void RunDicTarget(benchmark::State& state, float target, SearchEnd expected, bool asItIs) {
    SearchedTargetRun run{};
    TargetSettings.DicTarget = target;
    for (auto _ : state) {
        ComputedFlags.dicTarget = 0;
        TestingResetDialogDriver();
        if (expected != SearchEnd::Converged)
            TestingAnswerMessageBoxes({IDOK});
        run = RunAtTargetDic();
        benchmark::DoNotOptimize(run.result);
    }
    TestingResetDialogDriver();
    if (run.search.end != expected || run.search.ShownAsItIs() != asItIs) {
        state.SkipWithError("the search did not end as it should");
        return;
    }
    state.counters["trials"] = run.search.trials;
    state.counters["computed"] = run.search.computedTrials;
    state.counters["DIC"] = DicTargetResult.results[ResultSlot::Dic];
}

constexpr BenchWater kSoftWater{6.0f, 6, 8, 0, 0, 0, 0, 0, 0, 10};
constexpr BenchWater kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};

void BM_DicTargetMet(benchmark::State& state) {
    StartApplication();
    TestingInstallDialogDriver();
    PrepareWater(kSoftWater, 0, 3, 10.0f);
    RunDicTarget(state, 11.41f, SearchEnd::Converged, false);
}
BENCHMARK(BM_DicTargetMet)->Unit(benchmark::kMillisecond);

void BM_DicTargetClosestFound(benchmark::State& state) {
    StartApplication();
    TestingInstallDialogDriver();
    PrepareWater(kPh6Water, 3, 1, 60.0f);
    RunDicTarget(state, 14.51f, SearchEnd::ClosestFound, false);
}
BENCHMARK(BM_DicTargetClosestFound)->Unit(benchmark::kMillisecond);

void BM_DicTargetShownAsItIs(benchmark::State& state) {
    StartApplication();
    TestingInstallDialogDriver();
    PrepareWater(kPh6Water, 3, 1, (110.0f - 32.0f) / 1.8f);
    RunDicTarget(state, 10.0f, SearchEnd::NoRoot, true);
}
BENCHMARK(BM_DicTargetShownAsItIs)->Unit(benchmark::kMillisecond);

} // namespace
