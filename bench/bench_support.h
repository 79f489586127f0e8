// Set-up shared by the benchmarks of the program's drivers: a headless application for the
// progress window and the graphs, the sample products of data/INHIB, and the typical cooling water
// most drivers are measured on.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/application.h"
#include "platform/user.h"
#include "products/product_file.h"
#include "scenarios/recalc_water.h"
#include "state/install_hooks.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Loads a sample product or metallurgy into the slot; a benchmark without it means nothing, so
// a failure ends the program.
inline void LoadSample(const char* name, ProductSlot& slot) {
    const std::string path = std::string(KELDOR_SOURCE_DIR) + "/data/INHIB/" + name;
    if (!LoadProductFile(path.c_str(), slot).Ok()) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::abort();
    }
}

// The desktop layer's application, offscreen, created once.
inline void StartApplication() {
    static bool started = false;
    if (started)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "keldor_bench";
    static char* argv[] = {name, nullptr};
    InstallHooks();
    CreateApplication(argc, argv);
    started = true;
}

inline LRESULT CALLBACK BenchTargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden w x h window of the class className (registered here, once per name): the painters
// take their drawing area from a window's client rectangle.
inline HWND MakeBenchTarget(const char* className, int w, int h) {
    StartApplication();
    WNDCLASSA wc{};
    wc.lpfnWndProc = BenchTargetProc;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr,
                           nullptr);
}

// Units as a new user has them (mg/L, alkalinity as CaCO3), temperatures in degrees C, and the
// scenarios' start values.
inline void ResetBenchUnits() {
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1;
    FillUnitFactorTable();
    SetScenarioStartValues(1);
}

// The typical cooling water as analysis values (mg/L, 25 C): pH 7.8, alkalinity 150, chloride
// 250, sulfate 120, silica 15, orthophosphate 0.5, calcium 80, magnesium 20, sodium 40; every
// other value 0.
inline void FillCoolingWater(float* v) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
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
}

// A water of its major ions: mg/L, M alkalinity as CaCO3, degrees C.
struct BenchWater {
    float ph, alkalinity, calcium, magnesium, sodium, potassium, chloride, sulfate, silica,
        temperature;
};

// `w` as the source water's analysis (the base analysis and the stored source), its pH-alkalinity
// relation through its own pH and alkalinity with the slope 1.43, and recalculated as the input
// form leaves it.
inline void EnterBenchWater(const BenchWater& w) {
    float* v = BaseAnalysis;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = w.ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = w.alkalinity;
    v[IonSlot::Calcium] = w.calcium;
    v[IonSlot::Magnesium] = w.magnesium;
    v[IonSlot::Sodium] = w.sodium;
    v[IonSlot::Potassium] = w.potassium;
    v[IonSlot::Chloride] = w.chloride;
    v[IonSlot::Sulfate] = w.sulfate;
    v[IonSlot::Silica] = w.silica;
    v[IonSlot::Temperature] = w.temperature;
    CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
    StoredWaters[0].entered = 1;
    PhAlkRelation[0] = w.ph - 1.43f * std::log10(w.alkalinity);
    PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
    PhAlkRelation[3] = 1.43f;
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
}

// The scale and corrosion inhibitor SCALECOR.PRD as product one and the mild steel MILDSTL.MET as
// metallurgy one, both selected, so that dosages and corrosion rates are computed.
inline void SelectSampleProductAndMetal() {
    LoadSample("SCALECOR.PRD", ProductOne);
    LoadSample("MILDSTL.MET", MetalOne);
    WorkingProduct = ProductOne;
    WorkingMetal = MetalOne;
    SlotFlags = {1, 0, 1, 0};
    AnyProductSelected = AnyMetalSelected = 1;
}

// The cooling water as the source water, recalculated with the sample product and metallurgy as
// the input form leaves it; pH control by sulfuric acid and caustic soda; profiles and grids over
// pH 6.5 to 9.5 (evaluated at 7.5) and 10 to 70 C (evaluated at 35 C).
inline void PrepareCoolingSourceWater() {
    StartApplication();
    ResetBenchUnits();
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
    SystemSpec.ResidenceTime = 86400.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    FillCoolingWater(BaseAnalysis);
    CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
    SelectSampleProductAndMetal();
    ActiveWaterSlot = WaterSlot::Source;
    RecalcWater(0, RecalcFull, nullptr);
}

// The two unlike waters of the blend benchmarks, entered and recalculated (degrees C, mg/L,
// alkalinity as CaCO3): Water One a warm cooling water, Water Two a cold soft make-up water. The
// mixed water's pH then lies well away from a straight line between theirs, as it does for waters
// away from 25 C.
inline void PrepareUnlikeBlendWaters() {
    struct Typed {
        float ph, calcium, magnesium, sodium, chloride, sulfate, alkalinity, silica, temperature;
    };
    constexpr Typed kWaters[2] = {
        {8.3f, 96.2f, 29.2f, 200.0f, 250.0f, 300.0f, 250.0f, 60.0f, 35.0f},
        {7.6f, 10.0f, 2.0f, 40.0f, 20.0f, 15.0f, 60.0f, 8.0f, 15.56f},
    };
    for (int n = 0; n < 2; ++n) {
        const Typed& t = kWaters[n];
        const int slot = n == 0 ? WaterSlot::WaterOne : WaterSlot::WaterTwo;
        float* v = StoredWaters[slot].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = t.ph;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = t.alkalinity;
        v[IonSlot::Chloride] = t.chloride;
        v[IonSlot::Sulfate] = t.sulfate;
        v[IonSlot::Silica] = t.silica;
        v[IonSlot::Calcium] = t.calcium;
        v[IonSlot::Magnesium] = t.magnesium;
        v[IonSlot::Sodium] = t.sodium;
        v[IonSlot::Temperature] = t.temperature;
        RecalcStoredWater(nullptr, slot);
        StoredWaters[slot].entered = 1;
    }
}

// The blend's pH control as the user sets it for the blend and its grids: acid (sulfuric) and
// alkali (caustic soda) to pH `target`, or off.
inline void SetBlendPhControl(bool on, float target) {
    BlendSettings.PhControlMode = PhControlMode = on ? 3 : 0;
    BlendSettings.PhTarget = target;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
}
