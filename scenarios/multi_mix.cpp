// ActivateMixSource and CalcMultiMix.
#include "scenarios/multi_mix.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "products/product_selection.h"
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

MixSourceHookTable MixSourceHooks{};

namespace {

float* W = WorkingAnalysis.values;

// ConstantsBlock values 1 to 8 (K1, K2, Kw, the two activity coefficients, values 6 to 8).
constexpr int kFirstKept = ConstSlot::K1Cond;
constexpr int kKeptCount = 8;

constexpr std::size_t kNameBytes = sizeof MixModelMemory.productName;

// What the last full mix ran with beyond the remembered product: a second product or a
// metallurgy that changed makes the next call a full mix. Kept for the run only, so the first
// mix after start-up or a workspace load is a full one.
struct MixRunMemoryRecord {
    bool valid;
    std::int16_t productTwo, metalOne, metalTwo;
    char productTwoName[kNameBytes];
    char metalOneName[kNameBytes];
    char metalTwoName[kNameBytes];
};
MixRunMemoryRecord MixRunMemory{};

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
    return m;
}

bool SameRun(const MixRunMemoryRecord& a, const MixRunMemoryRecord& b) {
    return a.valid && b.valid && a.productTwo == b.productTwo && a.metalOne == b.metalOne &&
           a.metalTwo == b.metalTwo &&
           std::memcmp(a.productTwoName, b.productTwoName, kNameBytes) == 0 &&
           std::memcmp(a.metalOneName, b.metalOneName, kNameBytes) == 0 &&
           std::memcmp(a.metalTwoName, b.metalTwoName, kNameBytes) == 0;
}

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

float ReferenceTemperature() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return 77.0f;
    case 2:
        return 298.16f;
    default:
        return 25.0f;
    }
}

int OrthophosphateFlag() {
    for (const ComponentRecord& c : WorkingProduct.record.components)
        if (c.constants[11] > 0.01f)
            return 1;
    return 0;
}

void StoreModelOutputs() {
    const CouplingOutputsRecord& c = CouplingOutputs;
    MixModelOutput* o = MixResult.outputs;
    o[0] = {c.productStatus[0], SlotFlags.productOne, c.productDose[0], 0.0f};
    o[1] = {c.productStatus[1], SlotFlags.productTwo, c.productDose[1], 0.0f};
    o[2] = {c.metalStatus[0], SlotFlags.metalOne, c.metalRate[0], c.finalMetalRate[0]};
    o[3] = {c.metalStatus[1], SlotFlags.metalTwo, c.metalRate[1], c.finalMetalRate[1]};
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

void FullMix(int n, float weightSum) {
    OpenProgressWindow();
    float* mix = MixResult.water.values;
    for (int k = 0; k < kKeptCount; ++k)
        if (k != 5) // value 6 is not part of a source's snapshot: it stays as it is
            ConstantsBlock[kFirstKept + k] = 0;
    std::memset(mix, 0, sizeof(float) * IonSlot::Count);
    double startPh = 0, acidity = 0, alkalinity = 0;
    const int snapOf[kKeptCount] = {SnapshotField::K1,      SnapshotField::K2,
                                    SnapshotField::Kw,      SnapshotField::GammaH,
                                    SnapshotField::GammaOH, -1,
                                    SnapshotField::Acidity, SnapshotField::Alkalinity};

    for (int s = 0; s < n; ++s) {
        const float w = MixSourceStore.weightPercent[s] / weightSum;
        const float* src = MixSourceStore.waters[s].values;
        auto snap = [s](int field) { return MixSourceStore.snapshot[field][s]; };
        for (int j = 1; j < IonSlot::Count; ++j)
            if (j != IonSlot::Bicarbonate && j != IonSlot::Carbonate &&
                j != IonSlot::DissolvedCarbonicAcid)
                mix[j] += w * src[j];
        mix[IonSlot::RunBasis] = W[IonSlot::RunBasis] = ConcentrationBasis;
        mix[IonSlot::Bicarbonate] += w * snap(SnapshotField::Bicarbonate);
        mix[IonSlot::Carbonate] += w * snap(SnapshotField::Carbonate);
        mix[IonSlot::DissolvedCarbonicAcid] += w * snap(SnapshotField::CarbonicAcid);
        for (int k = 0; k < kKeptCount; ++k)
            if (snapOf[k] >= 0)
                ConstantsBlock[kFirstKept + k] += w * snap(snapOf[k]);
        startPh += w * src[IonSlot::Ph];
        acidity += w * snap(SnapshotField::Acidity);
        alkalinity += w * snap(SnapshotField::Alkalinity);
    }

    for (int j = 1; j < IonSlot::Count; ++j)
        W[j] = mix[j];
    W[IonSlot::MAlkalinity] = mix[IonSlot::MAlkalinity] = mix[IonSlot::Bicarbonate];
    W[IonSlot::PAlkalinity] = mix[IonSlot::PAlkalinity] = mix[IonSlot::Carbonate];
    W[IonSlot::TotalCarbonate] = mix[IonSlot::TotalCarbonate] =
        mix[IonSlot::Bicarbonate] / BicarbonateMgPerMolF +
        mix[IonSlot::Carbonate] / CarbonateMgPerMolF +
        mix[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMolF;
    const double h = std::pow(10.0, -startPh);
    const double kw = ConstantsBlock[ConstSlot::KwPrep];
    const double gH = ConstantsBlock[ConstSlot::GammaH];
    const double gOH = ConstantsBlock[ConstSlot::GammaOH];
    mix[IonSlot::AlkalinitySum] =
        static_cast<float>(mix[IonSlot::Bicarbonate] / BicarbonateMgPerMol +
                           mix[IonSlot::Carbonate] / CarbonateMgPerEq + kw / (gOH * h) - h / gH);
    W[IonSlot::AlkalinitySum] = 0;

    W[IonSlot::Ph] = mix[IonSlot::Ph] = -1.0f;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    W[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunCorrectedCarbonate] = 1;
    W[IonSlot::Temperature] = ReferenceTemperature();

    double ph = startPh;
    CallSolvePhBalance(acidity, alkalinity, 0, 0, 0, 0, 0, 0, &ph);
    W[IonSlot::Ph] = static_cast<float>(ph);
    BlendMixingRun = 0;
    RunChemistryEngine();
    W[IonSlot::Temperature] = mix[IonSlot::Temperature];
    mix[IonSlot::Ph] = W[IonSlot::Ph];

    AcidFeed = AlkaliFeed = 0;
    if (PhControlMode != 0) {
        float phOut = 0, alkalinityOut = 0;
        DoseToTargetPh(0, 1.0f, TargetSettings.PhTarget, &phOut, &alkalinityOut);
        W[IonSlot::Ph] = mix[IonSlot::Ph] = TargetSettings.PhTarget;
    }
    MixResult.acidFeed = AcidFeed;
    MixResult.alkaliFeed = AlkaliFeed;

    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    W[IonSlot::RunCorrectedCarbonate] = 1;
    W[IonSlot::RunAlkalinityForm] = 3;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 1;
    BlendMixingRun = 0;
    RunChemistryEngine();
    MixResult.zinc = W[IonSlot::Zinc];
    mix[IonSlot::Ph] = W[IonSlot::Ph];
    UpdateProgress(100, 0);

    mix[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    mix[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    MixResult.acidity = static_cast<float>(acidity);
    MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    MixResult.results = EngineResults;
    SetModelWater(MixResult.water.values);

    CoupleProductsWithWater(CouplingStart::FullPassDone);
    StoreModelOutputs();
    MixResult.acidity = static_cast<float>(acidity);
    MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    MixResult.results = EngineResults;
    CopyAnalysisValues(MixResult.water.values, WorkingAnalysis.values);

    if (SameName(WorkingProduct.record.name, MixModelMemory.productName))
        BlendGridDoseMark = 0;
    KeepName(MixModelMemory.productName, WorkingProduct.record.name);
    MixModelMemory.modelsCurrent = 1;
    MixModelMemory.orthophosphate = OrthophosphateFlag();
    MixRunMemory = CurrentRun();
    CloseProgressWindow();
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

void NormaliseMixWeights() {
    const int n = MixSourceCount();
    double sum = 0;
    for (int s = 0; s < n; ++s)
        sum += MixSourceStore.weightPercent[s];
    if (sum == 0 || !std::isfinite(sum) || (sum >= 99.999999 && sum <= 100.00001))
        return;
    for (int s = 0; s < n; ++s)
        MixSourceStore.weightPercent[s] =
            static_cast<float>(100.0 * MixSourceStore.weightPercent[s] / sum);
}

int CalcMultiMix(HWND owner) {
    const int n = MixSourceCount();
    double sum = 0;
    for (int s = 0; s < n; ++s)
        sum += MixSourceStore.weightPercent[s];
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

    float constants[kKeptCount];
    std::memcpy(constants, ConstantsBlock + kFirstKept, sizeof constants);
    const LastCarbonateRecord lastCarbonate = LastCarbonate;

    const int ortho = OrthophosphateFlag();
    const bool sameProduct = SameName(WorkingProduct.record.name, MixModelMemory.productName);
    const bool current = MixModelMemory.modelsCurrent != 0 && sameProduct;
    const bool keep = MixResultPresent != 0 && ortho == MixModelMemory.orthophosphate &&
                      ((ortho == 0 && MixModelMemory.orthophosphate == 0) || current) &&
                      SameRun(MixRunMemory, CurrentRun());
    if (!keep) {
        EnsureSnapshots(n);
        FullMix(n, static_cast<float>(sum));
    } else if (!current) {
        ModelsOnlyRerun();
    }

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
    W[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    W[IonSlot::RunCorrectedCarbonate] = 1;

    std::memcpy(ConstantsBlock + kFirstKept, constants, sizeof constants);
    LastCarbonate = lastCarbonate;
    return 1;
}
