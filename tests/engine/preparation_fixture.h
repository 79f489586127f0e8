// Test fixture of the preparation-pass stages: a water built from mg/L values, the engine's
// globals reset, and the stages of RunChemistryEngine up to the ion balance run on a workspace
// the test can read.
#pragma once

#include "engine/alkalinity_balance.h"
#include "engine/carbonate_input.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/input_conversion.h"
#include "engine/speciation.h"
#include "engine/temperature_constants.h"
#include "engine/workspace.h"

#include <cstring>
#include <memory>

namespace prep {

// A water in mg/L (every unit choice 0), alkalinity as CaCO3 (form 1), 25 C.
struct Water {
    double ph = 7.0;
    double mAlkalinity = 0.0; // as CaCO3
    double pAlkalinity = 0.0;
    double calcium = 0.0;
    double magnesium = 0.0;
    double sodium = 0.0;
    double potassium = 0.0;
    double chloride = 0.0;
    double sulfate = 0.0;
    double temperatureC = 25.0;
};

// Program-start engine globals: units mg/L, form 1, basis mg/L, both balancing ions 0, mode 0,
// no blend run, every output and side value cleared.
inline void ResetEngineGlobals() {
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1; // C
    ConcentrationBasis = BasisMgL;
    UnitSettings.balancing.carbonateState = 0;
    BlendMixingRun = 0;
    BlendPhMethodSource = nullptr;
    PhPredictionMethodSource = nullptr;
    std::memset(BaseWaterCopy, 0, sizeof BaseWaterCopy);
    SavedCarbonicAcid = 0.0f;
    CarbonicAcidMgL = 0.0f;
    TotalCyanide = 0.0f;
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    std::memset(&EngineResults, 0, sizeof EngineResults);
    std::memset(ConstantsBlock, 0, sizeof ConstantsBlock);
    std::memset(&BlendCarbonateState, 0, sizeof BlendCarbonateState);
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    std::memset(PhAlkRelation, 0, sizeof PhAlkRelation);
    BlendBalanceResidual = 0.0f;
}

// Puts the water into the working analysis with the run flags of form 1 and mg/L.
inline void LoadWater(const Water& w) {
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = static_cast<float>(w.ph);
    v[IonSlot::TotalAlkalinity] = static_cast<float>(w.mAlkalinity);
    v[IonSlot::MAlkalinity] = static_cast<float>(w.mAlkalinity);
    v[IonSlot::PAlkalinity] = static_cast<float>(w.pAlkalinity);
    v[IonSlot::Calcium] = static_cast<float>(w.calcium);
    v[IonSlot::Magnesium] = static_cast<float>(w.magnesium);
    v[IonSlot::Sodium] = static_cast<float>(w.sodium);
    v[IonSlot::Potassium] = static_cast<float>(w.potassium);
    v[IonSlot::Chloride] = static_cast<float>(w.chloride);
    v[IonSlot::Sulfate] = static_cast<float>(w.sulfate);
    v[IonSlot::Temperature] = static_cast<float>(w.temperatureC);
    v[IonSlot::RunBasis] = static_cast<float>(BasisMgL);
    v[IonSlot::RunCorrectedCarbonate] = 0.0f;
    v[IonSlot::RunAlkalinityForm] = static_cast<float>(AlkForm::AsCaCO3);
}

// Stages 1 to lastStage (9, 10 or 11) of RunChemistryEngine, in its order, on a workspace the
// test keeps.
inline std::unique_ptr<EngineWorkspace> RunThrough(int lastStage) {
    UnitSettings.balancing.anionBalanced = 0;
    UnitSettings.balancing.cationBalanced = 0;
    EnsureThermoDatabaseFilled();
    auto ws = std::make_unique<EngineWorkspace>();
    ws->preparationPass = UnitSettings.balancing.carbonateState < 1;
    LoadEngineInputs(*ws);
    ConvertInputUnits(*ws);
    SetRunTemperature(*ws);
    SetCarbonateInput(*ws);
    CarryAmmoniaAsAmmonium(*ws);
    ComputeMolalities(*ws);
    ComputeTemperatureConstants(*ws);
    ComputeFirstActivities(*ws);
    PrepareSpeciation(*ws);
    // The loop's end is not read: the stages after it go on with what it left, as a run does.
    if (lastStage >= 10)
        static_cast<void>(RunSpeciationLoop(*ws));
    if (lastStage >= 11)
        FormAlkalinityAndBalance(*ws);
    return ws;
}
inline std::unique_ptr<EngineWorkspace> RunThroughBalance() {
    return RunThrough(11);
}

// A fresh preparation pass of the water through the stages, for tests that read the workspace.
inline std::unique_ptr<EngineWorkspace> PrepareWater(const Water& w) {
    ResetEngineGlobals();
    LoadWater(w);
    return RunThroughBalance();
}

} // namespace prep
