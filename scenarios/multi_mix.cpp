// ActivateMixSource and CalcMultiMix.
#include "scenarios/multi_mix.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "products/product_selection.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/mixing.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
MixSourceHookTable MixSourceHooks{};

namespace {

float* const W = WorkingAnalysis.values;

constexpr std::size_t kNameBytes = sizeof MixModelMemory.productName;

// What the last full mix ran with beyond the remembered product: a second product, a
// metallurgy or a pH control that changed makes the next call a full mix, so that a mix is never
// kept with a dose of another pH control. Kept for the run only, so the first mix after start-up
// or a workspace load is a full one.
struct MixRunMemoryRecord {
    bool valid;
    std::int16_t productTwo, metalOne, metalTwo;
    char productTwoName[kNameBytes];
    char metalOneName[kNameBytes];
    char metalTwoName[kNameBytes];
    // The pH control the mix was dosed by; all 0 for a mix without pH control, which the
    // chemicals, target and prediction method do not touch.
    std::int16_t phControlMode, acid, alkali, method;
    float phTarget;
};
MixRunMemoryRecord MixRunMemory{};

const StartValues kStartValues(RecordGroup::Program, MixRunMemory);

void KeepName(char* field, const char* name) {
    std::memset(field, 0, kNameBytes);
    std::memcpy(field, name, std::min(kNameBytes - 1, sizeof WorkingProduct.record.name));
}

bool SameName(const char* name, const char* kept) {
    return std::strncmp(name, kept, std::min(kNameBytes, sizeof WorkingProduct.record.name)) == 0;
}

MixRunMemoryRecord CurrentRun() {
    MixRunMemoryRecord m{};
    m.valid = true;
    m.productTwo = SlotFlags.productTwo;
    m.metalOne = SlotFlags.metalOne;
    m.metalTwo = SlotFlags.metalTwo;
    if (m.productTwo)
        KeepName(m.productTwoName, ProductTwo.record.name);
    if (m.metalOne)
        KeepName(m.metalOneName, MetalOne.record.name);
    if (m.metalTwo)
        KeepName(m.metalTwoName, MetalTwo.record.name);
    if (PhControlMode != 0) {
        m.phControlMode = PhControlMode;
        m.acid = UnitSettings.acidChoice;
        m.alkali = UnitSettings.alkaliChoice;
        m.method = PhPredictionMethod;
        m.phTarget = TargetSettings.PhTarget;
    }
    return m;
}

bool SameRun(const MixRunMemoryRecord& a, const MixRunMemoryRecord& b) {
    return a.valid && b.valid && a.productTwo == b.productTwo && a.metalOne == b.metalOne &&
           a.metalTwo == b.metalTwo &&
           std::memcmp(a.productTwoName, b.productTwoName, kNameBytes) == 0 &&
           std::memcmp(a.metalOneName, b.metalOneName, kNameBytes) == 0 &&
           std::memcmp(a.metalTwoName, b.metalTwoName, kNameBytes) == 0 &&
           a.phControlMode == b.phControlMode && a.acid == b.acid && a.alkali == b.alkali &&
           a.method == b.method && a.phTarget == b.phTarget;
}

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

int OrthophosphateFlag() {
    return SpeciesCoupled(WorkingProduct.record).orthophosphate ? 1 : 0;
}

void StoreModelOutputs() {
    const CouplingOutputsRecord& c = CouplingOutputs;
    MixModelOutput* o = MixResult.outputs;
    o[0] = {c.productStatus[0], SlotFlags.productOne, c.productDose[0], 0.0f};
    o[1] = {c.productStatus[1], SlotFlags.productTwo, c.productDose[1], 0.0f};
    o[2] = {c.metalStatus[0], SlotFlags.metalOne, c.metalRate[0], c.finalMetalRate[0]};
    o[3] = {c.metalStatus[1], SlotFlags.metalTwo, c.metalRate[1], c.finalMetalRate[1]};
}

// A mixed water that is none has no dose or rate.
void StoreModelOutputsOfNoWater() {
    MixModelOutput* o = MixResult.outputs;
    const std::int16_t marks[4] = {SlotFlags.productOne, SlotFlags.productTwo, SlotFlags.metalOne,
                                   SlotFlags.metalTwo};
    for (int k = 0; k < 4; ++k)
        o[k] = {ModelStatus::Failed, marks[k], NotComputedResult, NotComputedResult};
}

// A source never recalculated in this run has no snapshot constants (the workspace file does not
// carry them): it is recalculated before it is mixed.
void EnsureSnapshots(int n) {
    const std::int32_t index = MixSourceIndex;
    const std::int16_t slot = ActiveWaterSlot;
    for (int s = 0; s < n; ++s) {
        if (MixSourceStore.snapshot[SnapshotField::Kw][s] != 0.0f &&
            MixSourceStore.snapshot[SnapshotField::GammaH][s] != 0.0f &&
            MixSourceStore.snapshot[SnapshotField::GammaOH][s] != 0.0f)
            continue;
        MixSourceIndex = s;
        ActiveWaterSlot = WaterSlot::MixSource;
        LoadWorkingWater(MixSourceStore.waters[s].values);
        RecalcWater(0, RecalcFull, MainWindow);
    }
    MixSourceIndex = index;
    ActiveWaterSlot = slot;
}

// The mix computed anew; returns what it says of its pH and its dose.
std::string FullMix(int n, float weightSum) {
    OpenProgressWindow();
    MixSource sources[MixSources];
    float prepared[MixSources][2];
    double acidity = 0;
    for (int s = 0; s < n; ++s) {
        const float w = MixSourceStore.weightPercent[s] / weightSum;
        prepared[s][0] = MixSourceStore.snapshot[SnapshotField::Bicarbonate][s];
        prepared[s][1] = MixSourceStore.snapshot[SnapshotField::Carbonate][s];
        sources[s] = {MixSourceStore.waters[s].values, &MixSourceStore.results[s], w, prepared[s]};
        acidity += w * MixSourceStore.snapshot[SnapshotField::Acidity][s];
    }
    MixRequest request;
    request.dose = PhControlMode != 0;
    request.target = TargetSettings.PhTarget;
    const MixOutcome outcome = MixWaters(sources, n, request);
    std::string said = MixOutcomeText(outcome, "the mixed water", request.target);
    MixResult.acidFeed = outcome.acidFeed;
    MixResult.alkaliFeed = outcome.alkaliFeed;
    MixResult.zinc = W[IonSlot::Zinc];
    UpdateProgress(100, 0);

    // The mixed water holds its carbonate as its pH leaves it; a water that is none holds none.
    const bool none = outcome.none.beyondAnyWater;
    W[IonSlot::Bicarbonate] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::Carbonate] = EngineResults[ResultSlot::Carbonate];
    W[IonSlot::DissolvedCarbonicAcid] = EngineResults[ResultSlot::CarbonicAcid];
    W[IonSlot::TotalCarbonate] =
        none ? NotComputedResult
             : static_cast<float>(W[IonSlot::Bicarbonate] / BicarbonateMgPerMol +
                                  W[IonSlot::Carbonate] / CarbonateMgPerMol +
                                  W[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMol);
    CopyAnalysisValues(MixResult.water.values, WorkingAnalysis.values);
    MixResult.acidity = none ? NotComputedResult : static_cast<float>(acidity);
    MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    MixResult.results = EngineResults;
    if (none) {
        StoreModelOutputsOfNoWater();
    } else {
        {
            // The products are coupled with the mixed water as the model copy, given back after.
            const BorrowedEngineState model(EnginePart::ModelWater);
            SetModelWater(MixResult.water.values);
            CoupleProductsWithWater(CouplingStart::FullPassDone);
        }
        StoreModelOutputs();
        MixResult.acidity = static_cast<float>(acidity);
        MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
        MixResult.results = EngineResults;
        CopyAnalysisValues(MixResult.water.values, WorkingAnalysis.values);
    }

    if (SameName(WorkingProduct.record.name, MixModelMemory.productName))
        BlendGridDoseMark = 0;
    KeepName(MixModelMemory.productName, WorkingProduct.record.name);
    MixModelMemory.modelsCurrent = 1;
    MixModelMemory.orthophosphate = OrthophosphateFlag();
    MixRunMemory = CurrentRun();
    CloseProgressWindow();
    return said;
}

// Product one's dose on the kept mix, without running the engine.
void ModelsOnlyRerun() {
    float* mix = MixResult.water.values;
    if (ConstantValueSet.summary != 0 && ConstantValueSet.flags[0] != 0)
        W[IonSlot::Orthophosphate] = mix[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
    const float* results = MixResult.results.slot;
    float targets[MaxComponentModels] = {};
    const int count = WorkingProduct.record.componentCount;
    for (int j = 0; j < 7; ++j)
        targets[j] = j < count ? ModelVariableInput(WorkingProduct.models[j].record.targetCode,
                                                    results, mix, BlendModelTime)
                               : 0.0f;
    float inputs[WaterVector::Count];
    FillModelInputs(mix, results, inputs);
    MixModelOutput& one = MixResult.outputs[0];
    one.status = CalcProductDosage(WorkingProduct.record, WorkingProduct.models, inputs,
                                   mix[IonSlot::Temperature], targets, BlendModelTime, &one.value);

    if (!SameName(WorkingProduct.record.name, MixModelMemory.productName))
        BlendGridDoseMark = 0;
    KeepName(MixModelMemory.productName, WorkingProduct.record.name);
    MixModelMemory.orthophosphate = OrthophosphateFlag();
    MixModelMemory.modelsCurrent = 1;
}

// The full mix, the models-only rerun or nothing, as the kept mix allows; the full mix keeps its
// box with the mixed water (said where a window showed the mix as it started). It borrows
// LastCarbonate and the ConstantsBlock values 1 to 8 and puts them back; the engine's results and
// side values are left as its last run left them (the caller gives a computed source water its own
// back).
void ComputeMix(int n, double sum, HWND owner) {
    const BorrowedEngineState borrowed(EnginePart::LastCarbonate | EnginePart::Constants1To8);
    const int ortho = OrthophosphateFlag();
    const bool sameProduct = SameName(WorkingProduct.record.name, MixModelMemory.productName);
    const bool current = MixModelMemory.modelsCurrent != 0 && sameProduct;
    const bool keep = MixResultPresent != 0 && ortho == MixModelMemory.orthophosphate &&
                      ((ortho == 0 && MixModelMemory.orthophosphate == 0) || current) &&
                      SameRun(MixRunMemory, CurrentRun());
    if (!keep) {
        const bool shown = MixShown(MixBoxOf::MultiMix);
        EnsureSnapshots(n);
        KeepMixBox(MixBoxOf::MultiMix, FullMix(n, static_cast<float>(sum)), shown, owner);
    } else if (!current) {
        ModelsOnlyRerun();
    }
}

} // namespace

void ActivateMixSource() {
    const std::int16_t slot = ActiveWaterSlot;
    MixSourceIndex = std::clamp<std::int32_t>(MixSourceIndex, 0, MixSources - 1);
    ActiveWaterSlot = WaterSlot::MixSource;
    LoadWorkingWater(MixSourceStore.waters[MixSourceIndex].values);
    RecalcWater(0, RecalcFull, MainWindow);
    MixSourceStore.present[MixSourceIndex] = 1; // a recalculated source is present
    if (MixDisplayResults && MixSourceHooks.showPreview != nullptr)
        MixSourceHooks.showPreview();
    if (MixPrintResults && MixSourceHooks.printSource != nullptr)
        MixSourceHooks.printSource();
    ActiveWaterSlot = slot;
}

int MixSourceCount() {
    return std::clamp<std::int32_t>(MixSourceStore.lastSourceIndex, 0, MixSources - 1) + 1;
}

double MixWeightSum() {
    const int n = MixSourceCount();
    double sum = 0;
    for (int s = 0; s < n; ++s)
        sum += MixSourceStore.weightPercent[s];
    return sum;
}

void NormaliseMixWeights() {
    const int n = MixSourceCount();
    const double sum = MixWeightSum();
    if (sum == 0 || !std::isfinite(sum) || (sum >= 99.999999 && sum <= 100.00001))
        return;
    for (int s = 0; s < n; ++s)
        MixSourceStore.weightPercent[s] =
            static_cast<float>(100.0 * MixSourceStore.weightPercent[s] / sum);
}

int CalcMultiMix(HWND owner) {
    const int n = MixSourceCount();
    const double sum = MixWeightSum();
    if (sum == 0 || !std::isfinite(sum)) {
        MessageBoxA(owner, kMixWeightsZero, "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }

    const int mode = PhControlMode;
    const float target = TargetSettings.PhTarget;
    if ((mode == 1 || mode == 3) && target < 6.8f &&
        UnitSettings.acidChoice == AcidKind::CarbonDioxide && AskAbort(owner, kCo2Warning))
        return 6;
    if ((mode == 2 || mode == 3) && target > 8.3f &&
        UnitSettings.alkaliChoice == AlkaliKind::SodiumBicarbonate &&
        AskAbort(owner, kBicarbonateWarning))
        return 6;

    ComputeMix(n, sum, owner);

    MixResultPresent = 1;
    AlkalinityDisplayMode = 1;
    // The mix ran in the records the source water's pages, summary, profiles, targets and reports
    // read (the working analysis, the results, the carbonate state, the constants): a computed
    // source water gets its own back. Without one, the working analysis keeps the mixed water's
    // alkalinity, pH and temperature.
    if (SourceStateKept()) {
        RestoreSourceState();
        return 1;
    }
    const float* mix = MixResult.water.values;
    for (int j : {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::TotalAlkalinity, IonSlot::Ph,
                  IonSlot::Temperature})
        W[j] = mix[j];
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    return 1;
}
