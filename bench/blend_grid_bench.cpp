// Speed of the blend 3D grids: one 7 x 7 grid of each layout computed anew on two unlike
// recalculated waters with the scale and corrosion inhibitor SCALECOR.PRD as product one, so that
// every cell mixes its two waters, runs its full pass, product one's dose model and the product's
// orthophosphate and zinc fed back with a full pass each; with the blend's pH control off and on
// (acid and alkali: the pH and temperature grid to each cell's pH, the others to pH 7.5).
#include "bench_support.h"
#include "engine/dosage_model.h"
#include "engine/engine.h"
#include "engine/results.h"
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

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float kTarget = 7.5f;

// One grid as a user waits for it after a change: neither the grid nor product one's doses kept.
void GridFromScratch(std::int16_t request, int kind) {
    ComputedFlags.blendGrid[kind] = 0;
    BlendGridDoseMark = 0;
    CalcBlendGrid(request, nullptr);
}

// Whether a grid computed after another gives 49 real cells: cells cleared first, so that a grid
// that skips its computation fails. A finite pH in range and a calcite level at every cell, and
// product one's dose at every cell that has a Langelier index; with the pH control each cell at its
// target with a feed; without it the pH grids' cells at their axis pH.
bool GridComputes(std::int16_t request, int kind, bool control) {
    GridFromScratch(request, kind);
    for (int c = 0; c < GridCells; ++c) {
        GridCellWaters[c].values[IonSlot::Ph] = std::numeric_limits<float>::quiet_NaN();
        SingleWaterGrid.results[c] = ResultVector{};
        SingleWaterGrid.productOneDose[c] = SingleWaterGrid.acidFeed[c] =
            SingleWaterGrid.alkaliFeed[c] = 0;
    }
    GridFromScratch(request, kind);
    const bool phAxis = kind != 1;
    for (int c = 0; c < GridCells; ++c) {
        const float ph = GridCellWaters[c].values[IonSlot::Ph];
        const ResultVector& r = BlendGridResults[phAxis ? 0 : 1][c];
        if (!(ph >= 5.0f && ph <= 10.0f) || !(r[ResultSlot::CalciteSat] > 0.0f))
            return false;
        // The product's dose reads the Langelier index: where the water has none (too little
        // alkalinity at the lowest pH), neither is there a dose (it is not computed).
        const bool langelier = SlotHoldsValue(r, ResultSlot::Langelier);
        const float dose = SingleWaterGrid.productOneDose[c];
        if (langelier != (ModelOutputComputed(dose) && dose > 0) ||
            (langelier && !std::isfinite(r[ResultSlot::Langelier])))
            return false;
        const float axisPh = SingleWaterGrid.xAxis[c / GridSide];
        const float target = kind == 0 ? axisPh : kTarget;
        if (control && (std::fabs(ph - target) > 0.01f ||
                        !(SingleWaterGrid.acidFeed[c] + SingleWaterGrid.alkaliFeed[c] > 0)))
            return false;
        if (!control && phAxis && std::fabs(ph - axisPh) > 0.01f)
            return false;
    }
    return true;
}

// state.range(0): the CalcBlendGrid request (0: pH x temperature at 50 % Water One, 3: percent x
// temperature, 4: pH x percent); state.range(1): the blend's pH control on (1) or off (0).
void BM_BlendGridFromScratch(benchmark::State& state) {
    const auto request = static_cast<std::int16_t>(state.range(0));
    const int kind = request == 3 ? 1 : request == 4 ? 2 : 0;
    const bool control = state.range(1) != 0;
    StartApplication();
    ResetBenchUnits();
    LoadSample("SCALECOR.PRD", ProductOne);
    WorkingProduct = ProductOne;
    SlotFlags = {1, 0, 0, 0};
    AnyProductSelected = 1;
    AnyMetalSelected = 0;
    SetBlendPhControl(false, kTarget);
    PrepareUnlikeBlendWaters();
    SetBlendPhControl(control, kTarget);
    GraphChoice = {0, 1, {89, -1, -1, -1}}; // the dose of product one
    if (!GridComputes(request, kind, control)) {
        state.SkipWithError("the grid gave no real cells");
        return;
    }
    for (auto _ : state)
        GridFromScratch(request, kind);
    benchmark::DoNotOptimize(SingleWaterGrid.productOneDose[24]);
}
BENCHMARK(BM_BlendGridFromScratch)
    ->ArgNames({"request", "ph_control"})
    ->ArgsProduct({{0, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
