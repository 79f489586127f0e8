// Speed of a first computation, as a user meets it after entering a water: each iteration starts
// from the program's start values (nothing kept from an earlier computation: the base water as its
// page shows it, the waters a dosing starts from, the carbon an alkali-fed water holds at least),
// the water entered and recalculated again, outside the timed part; then one computation is timed.
// The computations: a temperature profile (7 points from 10 to 90 C), a calcite saturation target
// and a 3D grid of pH and temperature (49 cells), whole and its slowest tenth of cells (the 5
// slowest of the 49, each cell dosed, prepared and run as the grid runs it), each on three waters
// that caustic soda feeds above pH 8.3, without a product, under "Default Curve" (0) and
// "Translate Source pH" (3). None says a box: a box would be a water refused or a target not met.
#include "bench_support.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "platform/testing_dialogs.h"
#include "scenarios/dosed_water.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "scenarios/water_grid.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/program_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The hot alkaline water, the pH 10.3 water and the typical cooling water.
constexpr BenchWater kWaters[] = {
    {9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60},
    {10.3f, 120, 40, 5, 60, 3, 40, 50, 10, 12},
    {7.8f, 150, 80, 20, 40, 0, 250, 120, 15, 25},
};
const char* const kWaterNames[] = {"hot alkaline water", "pH 10.3 water", "cooling water"};
// The pH of each water's temperature profile: half a pH above its own, the cooling water's 9.
constexpr float kProfilePh[] = {10.0f, 10.8f, 9.0f};
// The coldest and the warmest temperature of each water's temperature profile: the cold pH 10.3
// water's 5 to 35 C (warmer, waters at its pH hold more hydroxide than its cations carry, and
// are refused).
constexpr float kTemperatures[][2] = {{10.0f, 90.0f}, {5.0f, 35.0f}, {10.0f, 90.0f}};
// And of its grid: the hot alkaline water at 90 C and pH 10.5 holds more hydroxide than the
// alkalinity caustic soda brings it to, and is refused.
constexpr float kGridTemperatures[][2] = {{10.0f, 70.0f}, {5.0f, 35.0f}, {10.0f, 70.0f}};

// The program as it starts, then the water entered and recalculated as the input form leaves
// it, its pH predicted by `method`, controlled by sulfuric acid and caustic soda, evaluated at its
// own temperature and at `ph`, from the temperatures of kTemperatures.
void EnterFirst(int water, std::int16_t method, float ph) {
    const BenchWater& w = kWaters[water];
    ResetProgramRecords();
    StartApplication();
    TestingInstallDialogDriver();
    TestingResetDialogDriver();
    ResetBenchUnits();
    SystemSpec.ResidenceTime = 86400.0f;
    EnterBenchWater(w);
    PhPredictionMethod = method;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    ProfileRanges.Ph = {ph, ph, ph};
    ProfileRanges.Temperature = {kTemperatures[water][0], kTemperatures[water][1], w.temperature};
}

// Each iteration: `enter` untimed, then `compute` timed.
void FirstComputations(benchmark::State& state, const std::function<void()>& enter,
                       const std::function<void()>& compute) {
    for (auto _ : state) {
        state.PauseTiming();
        enter();
        state.ResumeTiming();
        compute();
    }
    if (!TestingMessageBoxesShown().empty())
        state.SkipWithError("a box was said");
    TestingResetDialogDriver();
}

void SetLabel(benchmark::State& state) {
    state.SetLabel(std::string(kWaterNames[state.range(0)]) +
                   (state.range(1) == 0 ? ", Default Curve" : ", Translate Source pH"));
}

// The temperature profile at kProfilePh.
void BM_FirstTempProfile(benchmark::State& state) {
    const int water = static_cast<int>(state.range(0));
    const auto method = static_cast<std::int16_t>(state.range(1));
    FirstComputations(
        state, [&] { EnterFirst(water, method, kProfilePh[water]); },
        [] { CalcTempProfile(nullptr); });
    float fed = 0;
    for (float feed : TempProfile.alkaliFeed)
        fed += feed;
    if (!(fed > 0.0f))
        state.SkipWithError("the profile fed no caustic soda");
    SetLabel(state);
}
BENCHMARK(BM_FirstTempProfile)->ArgsProduct({{0, 1, 2}, {0, 3}})->Unit(benchmark::kMillisecond);

// The calcite saturation target: twice the water's own, which caustic soda reaches above pH 8.3
// (the cooling water evaluated at 35 C, twenty times its own).
void BM_FirstCalciteSaturationTarget(benchmark::State& state) {
    const int water = static_cast<int>(state.range(0));
    const BenchWater& w = kWaters[water];
    const auto method = static_cast<std::int16_t>(state.range(1));
    const float evaluation = water == 2 ? 35.0f : w.temperature;
    EnterFirst(water, method, w.ph);
    const float own = CurrentResults[ResultSlot::CalciteSat];
    SearchedTargetRun run{};
    auto enter = [&] {
        EnterFirst(water, method, w.ph);
        ProfileRanges.Temperature.Evaluation = evaluation;
        TargetSettings.IndexKind = 2;
        TargetSettings.IndexTarget = (water == 2 ? 20.0f : 2.0f) * own;
        ComputedFlags.indexTarget = 0;
    };
    FirstComputations(state, enter, [&] { run = RunAtTargetIndex(); });
    if (run.search.end != SearchEnd::Converged ||
        IndexTargetResult.water.values[IonSlot::Ph] <= 8.3f)
        state.SkipWithError("the target was not met above pH 8.3");
    state.counters["trials"] = run.search.trials;
    state.counters["pH"] = IndexTargetResult.water.values[IonSlot::Ph];
    SetLabel(state);
}
BENCHMARK(BM_FirstCalciteSaturationTarget)
    ->ArgsProduct({{0, 1, 2}, {0, 3}})
    ->Unit(benchmark::kMillisecond);

// The grid's pH from 1 below the water's own pH to 1 above it, at kGridTemperatures.
void EnterFirstForGrid(int water, std::int16_t method) {
    const BenchWater& w = kWaters[water];
    EnterFirst(water, method, w.ph);
    ProfileRanges.Ph = {w.ph - 1.0f, w.ph + 1.0f, w.ph};
    ProfileRanges.Temperature = {kGridTemperatures[water][0], kGridTemperatures[water][1],
                                 w.temperature};
    Show3DGraphHook = nullptr;
    ComputedFlags.waterGrid = 0;
}

void BM_FirstWaterGrid(benchmark::State& state) {
    const int water = static_cast<int>(state.range(0));
    const auto method = static_cast<std::int16_t>(state.range(1));
    FirstComputations(
        state, [&] { EnterFirstForGrid(water, method); }, [] { CalcWaterGrid(0, nullptr); });
    float fed = 0;
    for (float feed : SingleWaterGrid.alkaliFeed)
        fed += feed;
    if (!(fed > 0.0f))
        state.SkipWithError("the grid fed no caustic soda");
    SetLabel(state);
}
BENCHMARK(BM_FirstWaterGrid)->ArgsProduct({{0, 1, 2}, {0, 3}})->Unit(benchmark::kMillisecond);

// The grid's cells computed one by one in its order (rows of pH, temperatures across), each as
// the grid computes a cell: the engine's records it borrows put back, the base water dosed to the
// cell's pH and prepared there, and its full pass; the time of an iteration is that of the 5
// slowest of the 49.
void BM_FirstWaterGridSlowestTenth(benchmark::State& state) {
    const int water = static_cast<int>(state.range(0));
    const auto method = static_cast<std::int16_t>(state.range(1));
    constexpr int kSide = 7;
    constexpr int kSlowest = 5;
    float fed = 0;
    for (auto _ : state) {
        EnterFirstForGrid(water, method);
        RestoreSourceBase();
        float phs[kSide];
        float temperatures[kSide];
        ProfilePoints7(ProfileRanges.Ph.Low, ProfileRanges.Ph.High, phs);
        ProfilePoints7(ProfileRanges.Temperature.Low, ProfileRanges.Temperature.High, temperatures);
        const BorrowedEngineState borrowed(EnginePart::LastCarbonate | EnginePart::Constants1To9 |
                                           EnginePart::ModelWater);
        WorkingFromBase();
        WorkingAnalysis.values[IonSlot::RunBasis] = ConcentrationBasis;
        std::vector<double> seconds;
        for (const float ph : phs)
            for (const float temperature : temperatures) {
                const auto start = std::chrono::steady_clock::now();
                borrowed.PutBack();
                RefusedFeed refused;
                const DosedBaseWater dosed = PrepareBaseWaterWithinBound(ph, temperature, &refused);
                SetModelWater(WorkingAnalysis.values);
                {
                    const RecalculationConservation mode(dosed.asItIs);
                    CoupleProductsWithWater();
                }
                benchmark::DoNotOptimize(EngineResults);
                seconds.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                        .count());
                fed += AlkaliFeed;
            }
        std::sort(seconds.rbegin(), seconds.rend());
        double slowest = 0;
        for (int i = 0; i < kSlowest; ++i)
            slowest += seconds[static_cast<std::size_t>(i)];
        state.SetIterationTime(slowest);
    }
    if (!TestingMessageBoxesShown().empty())
        state.SkipWithError("a box was said");
    TestingResetDialogDriver();
    if (!(fed > 0.0f))
        state.SkipWithError("the grid fed no caustic soda");
    SetLabel(state);
}
BENCHMARK(BM_FirstWaterGridSlowestTenth)
    ->ArgsProduct({{0, 1, 2}, {0, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
