// Speed of the chemistry engine: one water computed as the recalculation does it (a preparation
// pass and a full pass) for a typical cooling water and for seawater, and the 49 recalculations of
// a 7 x 7 grid of pH and temperature.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace {

struct Analysis {
    double ph, alkalinity, calcium, magnesium, sodium, potassium, chloride, sulfate, tempC;
};

// mg/L; alkalinity as CaCO3 (M alkalinity, no P alkalinity); temperature in C.
constexpr Analysis kCoolingWater = {8.0, 150.0, 100.0, 30.0, 50.0, 0.0, 100.0, 100.0, 35.0};
constexpr Analysis kSeawater = {8.1, 116.0, 412.0, 1290.0, 10770.0, 399.0, 19350.0, 2710.0, 25.0};

// The engine's settings of a recalculation: every unit mg/L, temperature in C, alkalinity as
// CaCO3, sulfate and sodium as the balancing ions.
void SetUpEngine() {
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1;
    ConcentrationBasis = BasisMgL;
    UnitSettings.carbonConservationMode = 0;
}

WaterAnalysis Entered(const Analysis& a) {
    WaterAnalysis w;
    std::memset(&w, 0, sizeof w);
    float* v = w.values;
    v[IonSlot::Ph] = static_cast<float>(a.ph);
    v[IonSlot::TotalAlkalinity] = static_cast<float>(a.alkalinity);
    v[IonSlot::MAlkalinity] = static_cast<float>(a.alkalinity);
    v[IonSlot::Calcium] = static_cast<float>(a.calcium);
    v[IonSlot::Magnesium] = static_cast<float>(a.magnesium);
    v[IonSlot::Sodium] = static_cast<float>(a.sodium);
    v[IonSlot::Potassium] = static_cast<float>(a.potassium);
    v[IonSlot::Chloride] = static_cast<float>(a.chloride);
    v[IonSlot::Sulfate] = static_cast<float>(a.sulfate);
    v[IonSlot::Temperature] = static_cast<float>(a.tempC);
    v[IonSlot::RunBasis] = static_cast<float>(BasisMgL);
    v[IonSlot::RunAlkalinityForm] = static_cast<float>(AlkForm::AsCaCO3);
    return w;
}

// One recalculation: the water into the working analysis, a preparation pass, a full pass.
void Recalculate(const WaterAnalysis& water) {
    WorkingAnalysis = water;
    UnitSettings.balancing.carbonateState = 0;
    // The ends are not read: the benchmark times the passes, and Computed holds each water timed to
    // what its full pass leaves.
    static_cast<void>(RunChemistryEngine());
    static_cast<void>(RunChemistryEngine());
}

// A recalculation that computed the water: the full pass ran (carbonate state 1) and left a
// calcite saturation, a conductivity and a Langelier index. A benchmark of a run that returned
// early would measure nothing.
bool Computed(const WaterAnalysis& water) {
    EngineResults = ResultVector{};
    Recalculate(water);
    return UnitSettings.balancing.carbonateState == 1 &&
           EngineResults[ResultSlot::CalciteSat] > 0.0f &&
           EngineResults[ResultSlot::Conductivity] > 0.0f &&
           std::isfinite(EngineResults[ResultSlot::Langelier]) &&
           EngineResults[ResultSlot::Langelier] != 0.0f;
}

void PreparationAndFullPass(benchmark::State& state, const Analysis& a) {
    SetUpEngine();
    const WaterAnalysis water = Entered(a);
    if (!Computed(water)) {
        state.SkipWithError("the recalculation left no results");
        return;
    }
    for (auto _ : state) {
        Recalculate(water);
        benchmark::DoNotOptimize(EngineResults);
    }
}

void BM_TypicalWaterPreparationAndFullPass(benchmark::State& state) {
    PreparationAndFullPass(state, kCoolingWater);
}
BENCHMARK(BM_TypicalWaterPreparationAndFullPass);

void BM_SeawaterPreparationAndFullPass(benchmark::State& state) {
    PreparationAndFullPass(state, kSeawater);
}
BENCHMARK(BM_SeawaterPreparationAndFullPass);

// A 3D graph's grid: pH 6.5 to 9.5 and 10 C to 70 C in 7 steps each, the typical water at every
// point.
void BM_Grid7x7PhTemperature(benchmark::State& state) {
    SetUpEngine();
    WaterAnalysis grid[49];
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            Analysis a = kCoolingWater;
            a.ph = 6.5 + 0.5 * i;
            a.tempC = 10.0 + 10.0 * j;
            grid[7 * i + j] = Entered(a);
        }
    }
    for (const WaterAnalysis& water : grid) {
        if (!Computed(water)) {
            state.SkipWithError("a recalculation of the grid left no results");
            return;
        }
    }
    for (auto _ : state) {
        for (const WaterAnalysis& water : grid) {
            Recalculate(water);
            benchmark::DoNotOptimize(EngineResults);
        }
    }
}
BENCHMARK(BM_Grid7x7PhTemperature)->Unit(benchmark::kMicrosecond);

} // namespace
