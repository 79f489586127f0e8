// The recalculation of a water (RecalcWater): its preparation pass and what it keeps for the
// drivers, the ion balance, the full pass, the product coupling and the models-only rerun; the
// recalculation of a stored water; and the source water's state the drivers start from and the
// commands give back (KeepSourceState and the like).
#include "scenarios/recalc_water.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/ion_balance_rounds.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/message_box.h"
#include "products/product_selection.h"
#include "scenarios/dosing_passes.h"
#include "scenarios/product_coupling.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/menu_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

float* const W = WorkingAnalysis.values;

bool StoredSlot(int slot) {
    return slot >= 0 && slot <= 2;
}

bool SourcePresent() {
    return SourceEntered == 1 || StoredWaters[WaterSlot::Source].entered == 1;
}

// Total alkalinity as CaCO3 from the entered M and P values of an older workspace, as the
// input form derives it.
void DeriveOldTotalAlkalinity(float* a) {
    EnteredTotalAlkalinity(UnitSettings.alkalinityForm, a[IonSlot::MAlkalinity],
                           a[IonSlot::PAlkalinity], &a[IonSlot::TotalAlkalinity]);
}

// Ammonia (slot 10) expressed as CaCO3 by its unit choice; false for an unknown choice.
bool AmmoniaAsCaCO3(float ammonia, float* out) {
    switch (UnitSettings.choices[UnitField::Ammonia]) {
    case 0:
        *out = ammonia * CalciumCarbonateGPerEqF / AmmoniaGPerMolF;
        return true;
    case 1:
        *out = ammonia;
        return true;
    case 2:
        *out = ammonia * CalciumCarbonateGPerEqF / NitrogenGPerMolF;
        return true;
    case 3:
        *out = ammonia * CalciumCarbonateGermanDegreeProductF / AmmoniaGPerMolF;
        return true;
    case 4:
        *out = ammonia * CalciumCarbonateFrenchDegreeProductF / AmmoniaGPerMolF;
        return true;
    case 5:
        *out = ammonia * CalciumCarbonateGPerEqF;
        return true;
    default:
        return false;
    }
}

void FillSnapshot(float* field, float h2co3) {
    field[0] = W[IonSlot::Bicarbonate];
    field[1] = W[IonSlot::Carbonate];
    field[2] = h2co3;
    field[3] = HydroxideMgL;
    field[4] = HydrogenIonMgL;
    field[5] = ConstantsBlock[ConstSlot::AcidityFigure];
    field[6] = ConstantsBlock[ConstSlot::Alkalinity];
    field[7] = ConstantsBlock[ConstSlot::K1Cond];
    field[8] = ConstantsBlock[ConstSlot::K2Cond];
    field[9] = ConstantsBlock[ConstSlot::KwPrep];
    field[10] = ConstantsBlock[ConstSlot::GammaH];
    field[11] = ConstantsBlock[ConstSlot::GammaOH];
    field[12] = BlendCarbonateState.carbonate;
    field[13] = BlendCarbonateState.bicarbonate;
    field[14] = BlendCarbonateState.carbonicAcid;
    field[15] = BlendCarbonateState.alkalinity;
    field[16] = BlendCarbonateState.acidity;
    field[17] = BlendBalanceResidual;
}

// ConstantsBlock values 1 to 9 (K1 to the total carbonate) of the current mix source: table 0
// after the preparation pass, table 1 after the final pass.
void KeepMixConstants(int table) {
    for (int i = 0; i < 9; ++i)
        MixSourceStore.snapshotTables[table][MixSourceIndex][i] =
            ConstantsBlock[ConstSlot::K1Cond + i];
}

// Step 12: the derived carbonate values and pH back into the stored water and its snapshot.
void WriteBackPreparation(int slot, float h2co3) {
    if (StoredSlot(slot)) {
        float* s = StoredWaters[slot].analysis.values;
        s[IonSlot::Bicarbonate] = W[IonSlot::Bicarbonate];
        s[IonSlot::Carbonate] = W[IonSlot::Carbonate];
        s[IonSlot::DissolvedCarbonicAcid] = h2co3;
        if (s[IonSlot::Ph] != W[IonSlot::Ph])
            s[IonSlot::Ph] = W[IonSlot::Ph];
        FillSnapshot(CarbonateSnapshots[slot].field, h2co3);
    } else if (slot == WaterSlot::MixSource && MixSourceIndex >= 0 && MixSourceIndex < MixSources) {
        float* s = MixSourceStore.waters[MixSourceIndex].values;
        s[IonSlot::Bicarbonate] = W[IonSlot::Bicarbonate];
        s[IonSlot::Carbonate] = W[IonSlot::Carbonate];
        s[IonSlot::DissolvedCarbonicAcid] = h2co3;
        if (s[IonSlot::Ph] != W[IonSlot::Ph])
            s[IonSlot::Ph] = W[IonSlot::Ph];
        float field[18];
        FillSnapshot(field, h2co3);
        for (int i = 0; i < 18; ++i)
            MixSourceStore.snapshot[i][MixSourceIndex] = field[i];
        KeepMixConstants(0);
    }
}

const char* IonName(int ion) {
    switch (ion) {
    case IonSlot::Sulfate:
        return "sulfate";
    case IonSlot::Chloride:
        return "chloride";
    case IonSlot::Nitrate:
        return "nitrate";
    case IonSlot::Sodium:
        return "sodium";
    default:
        return "potassium";
    }
}

// The chosen ion takes its balanced value in every copy of the water.
void TakeBalancedIon(int slot, int ion, float balanced) {
    W[ion] = balanced;
    BaseAnalysis[ion] = balanced;
    if (StoredSlot(slot))
        StoredWaters[slot].analysis.values[ion] = balanced;
    else if (slot == WaterSlot::MixSource && MixSourceIndex >= 0 && MixSourceIndex < MixSources)
        MixSourceStore.waters[MixSourceIndex].values[ion] = balanced;
}

// Says a balance its rounds did not meet (RunIonBalanceRounds), as the balancing ion the last
// preparation pass chose stands: an amount the ion cannot take, or rounds that ran out with an
// amount still to add. Nothing for a balance met or not asked for.
void SayUnmetBalance(const SearchResult& balance) {
    const int ion = BalancingIonSlot();
    char text[320];
    if (balance.end == SearchEnd::NoRoot) {
        // A balance that would need an impossible amount (a water whose pH or values cannot be
        // balanced; the engine holds such an amount at its limit, NotComputedResult) leaves the
        // ion as entered rather than writing that amount into the water.
        const float balanced = static_cast<float>(balance.x) + static_cast<float>(balance.fx);
        std::snprintf(text, sizeof text,
                      "The ion balance of this water cannot be met by adding %s: it would need "
                      "%g. The %s is kept as entered; please check the analysis.",
                      IonName(ion), static_cast<double>(balanced), IonName(ion));
    } else if (balance.end == SearchEnd::StepLimit) {
        // Each addition left the water out of balance by more than the five per cent the balance
        // leaves (an amount that fell short, or one that overshot and turned the balance to the
        // other side): the water is the last round's.
        std::snprintf(text, sizeof text,
                      "The ion balance of this water was not met: after %d %s it would still need "
                      "%g more %s. The %s is kept at %g; please check the analysis.",
                      balance.evaluations, balance.evaluations == 1 ? "addition" : "additions",
                      balance.fx, IonName(ion), IonName(ion), balance.x);
    } else {
        return;
    }
    MessageBoxA(MainWindow, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// The per-source entries of the mix arrays take the model outputs.
void StoreMixModels(int source) {
    if (source < 0 || source >= MixSources)
        return;
    MixSourceStore.productOneDose[source] = RecalcModelOutputs.value[0];
    MixSourceStore.productTwoDose[source] = RecalcModelOutputs.value[1];
    MixSourceStore.metalOneRate[source] = RecalcModelOutputs.value[2];
    MixSourceStore.metalTwoRate[source] = RecalcModelOutputs.value[3];
    MixSourceStore.productOneStatus[source] = RecalcModelOutputs.status[0];
    MixSourceStore.productTwoStatus[source] = RecalcModelOutputs.status[1];
    MixSourceStore.metalOneStatus[source] = RecalcModelOutputs.status[2];
    MixSourceStore.metalTwoStatus[source] = RecalcModelOutputs.status[3];
}

void SetCurrentModelOutputs() {
    CurrentModelOutputs.productOneDose = RecalcModelOutputs.value[0];
    CurrentModelOutputs.metalOneRate = RecalcModelOutputs.value[2];
}

} // namespace

namespace {

// What the recalculation keeps of the preparation pass just run.
void KeepPreparedWater(int slot) {
    const float h2co3 = CarbonicAcidMgL;
    W[IonSlot::DissolvedCarbonicAcid] = h2co3;
    LastCarbonate.bicarbonate = W[IonSlot::Bicarbonate];
    LastCarbonate.carbonate = W[IonSlot::Carbonate];
    LastCarbonicAcid = W[IonSlot::CarbonDioxide];
    // The base water's carbonate species: the dosing of the what-if drivers tells from them
    // whether the water has a carbonate system.
    SavedBicarbonate = W[IonSlot::Bicarbonate];
    SavedCarbonate = W[IonSlot::Carbonate];
    SavedCarbonicAcid = h2co3;
    LastRecalcSnapshot.field[3] = HydroxideMgL;
    LastRecalcSnapshot.field[4] = HydrogenIonMgL;
    WriteBackPreparation(slot, h2co3);

    float ammonia = 0;
    if (AmmoniaAsCaCO3(W[IonSlot::Ammonia], &ammonia))
        BaseAnalysis[IonSlot::AlkalinityLessAmmonia] = W[IonSlot::TotalAlkalinity] - ammonia;
    BaseAnalysis[IonSlot::TotalCarbonate] = LastCarbonate.carbonate / CarbonateMgPerMolRecalcF +
                                            LastCarbonate.bicarbonate / BicarbonateMgPerMolF +
                                            LastCarbonicAcid / CarbonicAcidMgPerMolF;
    BaseAnalysis[IonSlot::CarbonDioxide] = LastCarbonicAcid;
    SetModelWater(BaseAnalysis);
}

// The preparation pass of the base analysis as entered, and what the recalculation keeps of it:
// the carbonate state for the drivers (LastCarbonate, the saved species), the stored water's
// derived carbonate and snapshot, the base analysis's derived values and its model copy.
void PrepareEnteredWater(int slot) {
    WorkingFromBase();
    if (UnitSettings.alkalinityForm == 3) {
        W[IonSlot::Bicarbonate] = W[IonSlot::MAlkalinity];
        W[IonSlot::Carbonate] = W[IonSlot::PAlkalinity];
    }
    SetCarbonateFlags(CarbonateFlags::AsEntered);
    W[IonSlot::RunBasis] = ConcentrationBasis;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 0;
    UnitSettings.balancing.cationBalanced = 0;
    UnitSettings.balancing.anionBalanced = 0;

    // The water as its run leaves it, whatever the end: the input form judged the typed water
    // by its own run before (ReadTypedWater), and its pages show what this run stores.
    static_cast<void>(RunChemistryEngine()); // preparation pass
    KeepPreparedWater(slot);
}

// The full pass of the water the preparation left in the working analysis, from its carbonate
// species.
SearchResult RunPreparedFullPass() {
    W[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    SetCarbonateFlags(CarbonateFlags::Corrected);
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    EngineResults[ResultSlot::BalancingAmount] = 0;

    // Shown as the run leaves it, whatever its end (as the preparation pass); its callers say what
    // they take from a water that did not settle.
    return RunChemistryEngine(); // full pass
}

} // namespace

RecalculationRuns RunRecalculationPasses(int slot, bool balance) {
    const RecalculationConservation passes(true);
    PrepareEnteredWater(slot);
    // The carbonate the preparation derives from the pH and the alkalinity depends on the whole
    // water (its ionic strength, the ion pairs its calcium and magnesium form with sulfate): a
    // water completed by the balance is prepared again as the water it now is, so that it is the
    // same water as the one typed complete. Prepared before its balance only, its carbon was that
    // of the water short of the ion, which showed another M alkalinity than the one typed (a
    // water typed with 250 showed 249.27 once balanced on 163 mg/L of sulfate, 250.12 typed
    // complete) and took another feed to a pH. A balance not met is said before the full pass of
    // the water as the rounds leave it.
    SearchResult balanced{NAN, 0.0, SearchEnd::NotSearched, 0};
    if (balance) {
        balanced = RunIonBalanceRounds(
            W, [slot](int ion, float value) { TakeBalancedIon(slot, ion, value); },
            [slot] { PrepareEnteredWater(slot); });
        SayUnmetBalance(balanced);
    }

    return {balanced, RunPreparedFullPass()};
}

RecalculationRuns RunRecalculationPassesHolding(double carbon) {
    const RecalculationConservation passes(true);
    PrepareEnteredWater(-1); // the constants at the water's pH
    const SearchResult held = PrepareHoldingCarbon(W[IonSlot::Ph], carbon);
    if (!SearchGaveValue(held.end))
        return {held, {NAN, NAN, SearchEnd::NotSearched, 0}};
    KeepPreparedWater(-1);
    return {held, RunPreparedFullPass()};
}

namespace {

void FullRecalculation(int slot) {
    // The products are coupled in the mode of the passes too.
    const RecalculationConservation recalculation(true);
    // The water is stored and shown as its runs leave it, whatever their ends: a balance not met
    // was said in a box, and a page shows the values of a run at its speciation's limit (and
    // those of no water as not computed).
    static_cast<void>(RunRecalculationPasses(slot, true));
    const float conductivity = EngineResults[ResultSlot::Conductivity];

    CoupleProductsWithWater(CouplingStart::FullPassDone);
    RecalcModelOutputs.value[0] = CouplingOutputs.productDose[0];
    RecalcModelOutputs.value[1] = CouplingOutputs.productDose[1];
    RecalcModelOutputs.value[2] = CouplingOutputs.metalRate[0];
    RecalcModelOutputs.value[3] = CouplingOutputs.metalRate[1];
    RecalcModelOutputs.status[0] = CouplingOutputs.productStatus[0];
    RecalcModelOutputs.status[1] = CouplingOutputs.productStatus[1];
    RecalcModelOutputs.status[2] = CouplingOutputs.metalStatus[0];
    RecalcModelOutputs.status[3] = CouplingOutputs.metalStatus[1];
    SetCurrentModelOutputs();
    if (slot == WaterSlot::MixSource)
        StoreMixModels(MixSourceIndex);

    CurrentResults = EngineResults;
    if (ReportWater == ReportWaterKind::Source)
        CopyAnalysisValues(ReportWaterAnalysis.values, WorkingAnalysis.values);

    if (slot == WaterSlot::MixSource && MixSourceIndex >= 0 && MixSourceIndex < MixSources) {
        float* s = MixSourceStore.waters[MixSourceIndex].values;
        s[IonSlot::Bicarbonate] = W[IonSlot::Bicarbonate];
        s[IonSlot::Carbonate] = W[IonSlot::Carbonate];
        if (s[IonSlot::Ph] != W[IonSlot::Ph])
            s[IonSlot::Ph] = W[IonSlot::Ph];
        MixSourceStore.snapshot[2][MixSourceIndex] = CarbonicAcidMgL;
        MixSourceStore.conductivity[MixSourceIndex] = conductivity;
        KeepMixConstants(1);
    }

    // The coupling ran with the working product: the models saw its name.
    std::memset(ModelRunMemory.productName, 0, sizeof ModelRunMemory.productName);
    std::memcpy(ModelRunMemory.productName, WorkingProduct.record.name,
                sizeof WorkingProduct.record.name);
    ModelRunMemory.residenceTime = SystemSpec.ResidenceTime;
    if (StoredSlot(slot)) {
        StoredWaters[slot].entered = 1;
        if (slot == WaterSlot::Source)
            SourceEntered = 1;
    }
    RefreshMenuState();
}

void ModelVector(const ProductSlot& set, float* vector) {
    const int n = set.record.componentCount;
    for (int j = 0; j < 7; ++j)
        vector[j] = j < n ? ModelVariableInput(set.models[j].record.targetCode) : 0.0f;
}

// Steps of the models-only rerun: the selected products' doses and metallurgies' rates for the
// water last computed, without running the engine.
void ModelsOnlyRerun(bool modelsChanged) {
    if (!(ProductSelected || MetalSelected || ModelsCurrent == 0 || modelsChanged ||
          SystemSpec.ResidenceTime != ModelRunMemory.residenceTime))
        return;
    if (AnyProductSelected || AnyMetalSelected) {
        float inputs[WaterVector::Count];
        FillModelInputs(BaseAnalysis, CurrentResults.slot, inputs);
        const float time = SystemSpec.ResidenceTime;
        float targets[MaxComponentModels] = {};
        const ProductSlot* products[2] = {&ProductOne, &ProductTwo};
        const std::int16_t productOn[2] = {SlotFlags.productOne, SlotFlags.productTwo};
        for (int k = 0; k < 2; ++k) {
            if (!productOn[k])
                continue;
            WorkingProduct = *products[k];
            ModelVector(WorkingProduct, targets);
            float v[WaterVector::Count];
            std::memcpy(v, inputs, sizeof v);
            RecalcModelOutputs.status[k] = CalcProductDosage(
                WorkingProduct.record, WorkingProduct.models, v, BaseAnalysis[IonSlot::Temperature],
                targets, time, &RecalcModelOutputs.value[k]);
        }
        // The metallurgies are evaluated on every rerun, whatever feedback a target run left.
        const MetalSlot* metals[2] = {&MetalOne, &MetalTwo};
        const std::int16_t metalOn[2] = {SlotFlags.metalOne, SlotFlags.metalTwo};
        for (int k = 0; k < 2; ++k) {
            if (!metalOn[k])
                continue;
            WorkingMetal = *metals[k];
            ModelVector(WorkingMetal, targets);
            float v[WaterVector::Count];
            std::memcpy(v, inputs, sizeof v);
            RecalcModelOutputs.status[2 + k] = CalcProductDosageAlt(
                WorkingMetal.record, WorkingMetal.models, v, W[IonSlot::Temperature], targets, time,
                &RecalcModelOutputs.value[2 + k]);
        }
        SetCurrentModelOutputs();
        if (ActiveWaterSlot == WaterSlot::MixSource && MixSourceIndex >= 0 &&
            MixSourceIndex < MixSources)
            MixSourceStore.modelsEvaluated[MixSourceIndex] = 1;
    }
    ModelsCurrent = 1;
    ModelRunMemory.residenceTime = SystemSpec.ResidenceTime;
    ModelRunCorrosionTarget = CorrosionTarget;
    std::memset(ModelRunMemory.productName, 0, sizeof ModelRunMemory.productName);
    std::memcpy(ModelRunMemory.productName, WorkingProduct.record.name,
                sizeof WorkingProduct.record.name);
}

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, 20) != 0;
}

bool AddsToWater(const ProductRecord& record) {
    return SpeciesCoupled(record).Any();
}

} // namespace

namespace {

// What KeepSourceState keeps: what the recalculation set up for the drivers, its balancing state,
// the working records and the results and model outputs of the source water.
constexpr EngineParts kSourceBase = EnginePart::RecalculationSetUp | EnginePart::BalanceState;
constexpr EngineParts kSourceState = kSourceBase | EnginePart::WorkingWater |
                                     EnginePart::LiveResults | EnginePart::CurrentResults |
                                     EnginePart::ModelOutputs;
struct SourceStateRecord {
    bool kept = false;
    WaterAnalysis source{}; // the stored source water the state belongs to
    EngineSnapshot state;
};

SourceStateRecord SourceState;

const StartValues kStartValues(RecordGroup::Program, SourceState);

} // namespace

float ModelVariableInput(int code, const float* results, const float* analysis, float time) {
    return ModelTargetValue(code, results, analysis, time, false);
}

float ModelVariableInput(int code) {
    return ModelVariableInput(code, CurrentResults.slot, BaseAnalysis,
                              ModelRunMemory.residenceTime);
}

void RecalcWater(std::int16_t caller, std::int16_t mode, HWND window) {
    (void)caller;
    (void)window;
    if (UnitSettings.carbonConservationMode < 0 || UnitSettings.carbonConservationMode > 3)
        UnitSettings.carbonConservationMode = 0;
    const int slot = ActiveWaterSlot;

    if (StoredSlot(slot))
        LoadWorkingRecord(slot);
    if (mode == RecalcFull && LoadedVersion < 108) {
        CopyRunAndDerivedSlots(BaseAnalysis, WorkingAnalysis.values);
        DeriveOldTotalAlkalinity(BaseAnalysis);
        WorkingFromBase();
    }
    if (mode == RecalcChangedOnly && !SourcePresent())
        return;

    bool modelsChanged = false;
    if (AnyProductSelected)
        modelsChanged = NameDiffers(WorkingProduct.record.name, ModelRunMemory.productName) ||
                        CorrosionTarget != ModelRunCorrosionTarget;
    if (AnyMetalSelected && !modelsChanged)
        modelsChanged = NameDiffers(WorkingMetal.record.name, ModelRunMemory.metalName);
    if (mode == RecalcChangedOnly && AnyProductSelected && modelsChanged &&
        AddsToWater(WorkingProduct.record))
        AnalysisChanged = 1;

    if (mode == RecalcFull || AnalysisChanged > 0) {
        FullRecalculation(slot);
    } else {
        // The models of the source water run on its own results, not on those of whichever water
        // the engine computed last, and those results are what its slot keeps afterwards.
        if (slot == WaterSlot::Source && SourceStateKept())
            SourceState.state.PutBack(EnginePart::LiveResults | EnginePart::CurrentResults);
        ModelsOnlyRerun(modelsChanged);
    }

    if (slot == WaterSlot::MixSource && MixSourceIndex >= 0 && MixSourceIndex < MixSources) {
        MixSourceStore.results[MixSourceIndex] = EngineResults;
        StoreMixModels(MixSourceIndex);
    }
    if (StoredSlot(slot))
        StoredWaters[slot].results = EngineResults;
    const ModelOutputs outputs = {RecalcModelOutputs.value[0], RecalcModelOutputs.value[1],
                                  RecalcModelOutputs.value[2], RecalcModelOutputs.value[3]};
    if (slot >= 0 && slot <= 5) {
        SlotModelOutputs[slot] = outputs;
        for (int i = 0; i < 4; ++i) {
            SlotModelStatuses[slot].status[i] = RecalcModelOutputs.status[i];
            SlotModelStatuses[slot].value[i] = RecalcModelOutputs.value[i];
        }
    }
    if (StoredSlot(slot))
        StoredWaters[slot].modelOutputs = outputs;
    if (slot == WaterSlot::Source)
        KeepSourceState();
}

void RecalcStoredWater(HWND owner, int waterSlot) {
    if (waterSlot < 0 || waterSlot > 2)
        return;
    // The base analysis stays the source water's: the drivers of the source water read it.
    const EngineSnapshot base(EnginePart::BaseAnalysis);
    ActiveWaterSlot = static_cast<std::int16_t>(waterSlot);
    SetBaseWater(StoredWaters[waterSlot].analysis.values);
    RecalcWater(1, RecalcFull, owner);
    if (waterSlot == WaterSlot::Source)
        return;
    if (SourceStateKept()) {
        RestoreSourceState();
        ActiveWaterSlot = WaterSlot::Source;
    } else {
        base.PutBack();
    }
}

void KeepSourceState() {
    SourceState.kept = true;
    SourceState.source = StoredWaters[WaterSlot::Source].analysis;
    SourceState.state = EngineSnapshot(kSourceState);
}

void RestoreSourceBase() {
    if (SourceStateKept())
        SourceState.state.PutBack(kSourceBase);
}

void RestoreSourceState() {
    if (SourceStateKept())
        SourceState.state.PutBack();
}

void KeepSourceStateOfWorkspace() {
    if (!SourcePresent()) {
        ForgetSourceState();
        return;
    }
    // As the recalculation leaves them: the saved species are those of the preparation pass,
    // its carbonic acid is the source's snapshot's and the base analysis's, the engine's last
    // carbonic acid that of the live results; the model copy takes the base analysis.
    SavedBicarbonate = LastCarbonate.bicarbonate;
    SavedCarbonate = LastCarbonate.carbonate;
    SavedCarbonicAcid = CarbonateSnapshots[WaterSlot::Source].field[SnapshotField::CarbonicAcid];
    LastCarbonicAcid = BaseAnalysis[IonSlot::CarbonDioxide];
    CarbonicAcidMgL = EngineResults[ResultSlot::CarbonicAcid];
    SetModelWater(BaseAnalysis);
    KeepSourceState();
}

void ForgetSourceState() {
    SourceState.kept = false;
}

bool SourceStateKept() {
    // Kept for the source water as it is stored: a source water entered, read or cleared since
    // by other means has no kept state.
    const StoredWater& s = StoredWaters[WaterSlot::Source];
    return SourceState.kept && s.entered == 1 &&
           std::memcmp(&s.analysis, &SourceState.source, sizeof s.analysis) == 0;
}
