// Speed of the two-water blend: CalcBlend from scratch (seven points, each its two waters mixed
// and its pH solved through engine runs) on two unlike recalculated waters; without products and
// with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel MILDSTL.MET selected
// (every point then also runs the product and metallurgy coupling); each with the blend's pH
// control off and on (acid and alkali to pH 7.5, every point dosed).
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "scenarios/blend.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kTarget = 7.5f;

// One blend as a user waits for it after a change of its waters: nothing kept from the last.
void BlendFromScratch() {
    ComputedFlags.blendTable = 0;
    benchmark::DoNotOptimize(CalcBlend(nullptr));
}

// Whether a blend computed after another gives seven real points: points cleared first, so that a
// blend that skips its computation fails. A finite pH in range and a calcite level; with the pH
// control every point at the target with a feed; with a product and metallurgy a dose and a
// corrosion rate at every point.
bool BlendComputes(bool products, bool control) {
    BlendFromScratch();
    ProfileTableRecord& t = BlendProfile;
    for (int k = 0; k < 7; ++k) {
        t.waters[k][IonSlot::Ph] = std::numeric_limits<float>::quiet_NaN();
        t.results[k] = ResultVector{};
        t.productOneDose[k] = t.metalOneRate[k] = t.acidFeed[k] = t.alkaliFeed[k] = 0;
    }
    BlendFromScratch();
    for (int k = 0; k < 7; ++k) {
        const float ph = t.waters[k][IonSlot::Ph];
        if (!(ph >= 6.0f && ph <= 10.0f) || !(t.results[k][ResultSlot::CalciteSat] > 0.0f) ||
            !std::isfinite(t.results[k][ResultSlot::Langelier]))
            return false;
        if (control && (std::fabs(ph - kTarget) > 0.01f || !(t.acidFeed[k] + t.alkaliFeed[k] > 0)))
            return false;
        if (products && !(t.productOneDose[k] > 0.0f && t.metalOneRate[k] > 0.0f))
            return false;
    }
    return true;
}

// state.range(0): product one and a metallurgy selected (1) or nothing (0); state.range(1): the
// blend's pH control on (1) or off (0).
void BM_CalcBlendFromScratch(benchmark::State& state) {
    const bool products = state.range(0) != 0;
    const bool control = state.range(1) != 0;
    StartApplication();
    ResetBenchUnits();
    if (products) {
        SelectSampleProductAndMetal();
    } else {
        SlotFlags = {0, 0, 0, 0};
        AnyProductSelected = AnyMetalSelected = 0;
    }
    SetBlendPhControl(false, kTarget);
    PrepareUnlikeBlendWaters();
    SetBlendPhControl(control, kTarget);
    if (!BlendComputes(products, control)) {
        state.SkipWithError("the blend gave no real points");
        return;
    }
    for (auto _ : state)
        BlendFromScratch();
}
BENCHMARK(BM_CalcBlendFromScratch)
    ->ArgNames({"product_metal", "ph_control"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
