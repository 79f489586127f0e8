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

// The source water as the input form and its recalculation leave it: mg/L, alkalinity as CaCO3,
// 25 C; profiles over pH 6.5 to 9.5 at 35 C and over 10 to 70 C at pH 7.5.
void PrepareSourceWater() {
    StartApplication();
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1;
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
    SystemSpec.ResidenceTime = 86400.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    float* v = BaseAnalysis;
    std::memset(v, 0, sizeof BaseAnalysis);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Orthophosphate] = 0.5f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = 25.0f;
    std::memcpy(StoredWaters[0].analysis.values, v, sizeof BaseAnalysis);
    LoadSample("SCALECOR.PRD", ProductOne);
    LoadSample("MILDSTL.MET", MetalOne);
    WorkingProduct = ProductOne;
    WorkingMetal = MetalOne;
    SlotFlags = {1, 0, 1, 0};
    DosageActive = RateActive = 1;
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
}

void BM_CalcPhProfile(benchmark::State& state) {
    PrepareSourceWater();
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
    PrepareSourceWater();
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
