// Speed of Recalculate: RecalcWater on the typical cooling water as the water form's Recalculate
// runs it (preparation pass, ion balance, full pass, product and metallurgy coupling), with no
// product and with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel MILDSTL.MET
// selected; and, as the measure the first is held to, one preparation and full pass of the same
// water alone.
#include "bench_support.h"
#include "engine/engine.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The source water recalculated once; the recalculations that follow start from its balanced
// analysis, as a second Recalculate of the same water does.
void PrepareSourceWater(bool withProductAndMetal) {
    PrepareCoolingSourceWater();
    if (!withProductAndMetal) {
        SlotFlags = {0, 0, 0, 0};
        AnyProductSelected = AnyMetalSelected = 0;
        RecalcWater(0, RecalcFull, nullptr);
    }
}

// One Recalculate of the source water.
void Recalculate() {
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
}

// What a recalculation must leave: the water's own results, and with a product and a metallurgy
// their dose and rate. Results cleared first, so that a recalculation that computes nothing fails.
bool RecalculationComputes(bool withProductAndMetal) {
    StoredWaters[WaterSlot::Source].results = ResultVector{};
    EngineResults = ResultVector{};
    RecalcModelOutputs = RecalcModelOutputsRecord{};
    Recalculate();
    const ResultVector& r = StoredWaters[WaterSlot::Source].results;
    const bool water = r[ResultSlot::CalciteSat] > 0.0f && r[ResultSlot::Conductivity] > 0.0f &&
                       std::isfinite(r[ResultSlot::Langelier]) &&
                       r[ResultSlot::Langelier] != 0.0f;
    if (!withProductAndMetal)
        return water;
    return water && RecalcModelOutputs.value[0] > 0.0f && RecalcModelOutputs.value[2] > 0.0f;
}

void RecalcLoop(benchmark::State& state, bool withProductAndMetal) {
    PrepareSourceWater(withProductAndMetal);
    if (!RecalculationComputes(withProductAndMetal)) {
        state.SkipWithError("the recalculation left no results");
        return;
    }
    for (auto _ : state) {
        Recalculate();
        benchmark::DoNotOptimize(EngineResults);
    }
}

void BM_RecalcWaterNoProduct(benchmark::State& state) {
    RecalcLoop(state, false);
}
BENCHMARK(BM_RecalcWaterNoProduct);

void BM_RecalcWaterProductOneAndMetal(benchmark::State& state) {
    RecalcLoop(state, true);
}
BENCHMARK(BM_RecalcWaterProductOneAndMetal);

// The engine alone on the same water: its balanced analysis through a preparation pass and a
// full pass, as the recalculation runs them, with nothing else.
void BM_SameWaterPreparationAndFullPass(benchmark::State& state) {
    PrepareSourceWater(false);
    float water[IonSlot::Count];
    CopyAnalysisValues(water, BaseAnalysis);
    water[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    water[IonSlot::RunBasis] = ConcentrationBasis;
    water[IonSlot::RunCorrectedCarbonate] = 0.0f;
    auto pass = [&water] {
        CopyAnalysisValues(WorkingAnalysis.values, water);
        UnitSettings.carbonConservationMode = 0;
        EngineResults[ResultSlot::BalancingAmount] = 0;
        UnitSettings.balancing.carbonateState = 0;
        // The ends are not read: the benchmark times the passes, and the water timed is held to
        // what its full pass leaves below.
        static_cast<void>(RunChemistryEngine());
        float* w = WorkingAnalysis.values;
        w[IonSlot::DissolvedCarbonicAcid] = CarbonicAcidMgL;
        SavedCarbonicAcid = CarbonicAcidMgL;
        w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = 1;
        WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = 3;
        EngineResults[ResultSlot::BalancingAmount] = 0;
        static_cast<void>(RunChemistryEngine());
    };
    EngineResults = ResultVector{};
    pass();
    if (!(EngineResults[ResultSlot::CalciteSat] > 0.0f) ||
        EngineResults[ResultSlot::CalciteSat] !=
            StoredWaters[WaterSlot::Source].results[ResultSlot::CalciteSat]) {
        state.SkipWithError("the passes do not give the recalculation's calcite saturation");
        return;
    }
    for (auto _ : state) {
        pass();
        benchmark::DoNotOptimize(EngineResults);
    }
}
BENCHMARK(BM_SameWaterPreparationAndFullPass);

} // namespace
