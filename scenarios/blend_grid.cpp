// CalcBlendGrid, CalcBlendPhGrid, CalcBlendTempPercentGrid and RecalcGridDosage: the two-water
// blend 3D grids.
//
// [SECTION] Points, axes and progress
// [SECTION] One cell: the mixed water, its pH, the blend pH control, the full pass
// [SECTION] Product one's dose and the product feedback
// [SECTION] The run: warnings, graph choice, currency, cells, end
#include "scenarios/blend_grid.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::int16_t BlendGridOrthophosphateMark;
std::int16_t LowPredictedPhFlag;

const StartValues kStartValues(RecordGroup::Program, BlendGridOrthophosphateMark,
                               LowPredictedPhFlag);

namespace {

float* const W = WorkingAnalysis.values;

// ConstantsBlock values 1 to 8 (K1, K2, Kw, the activity coefficients, values 6 to 8).
constexpr int kFirstKept = ConstSlot::K1Cond;
constexpr int kKeptCount = 8;

// The carbonate divisors of the mixed total carbonate [mg/mol]: the pH grids use 60009.3, the
// percent-temperature grid 60009.4.
constexpr float kCarbonateDivisorPh = CarbonateMgPerMolRecalcF;
constexpr float kCarbonateDivisorPercent = CarbonateMgPerMolF;

// What a run saves at its start and restores at its end.
struct SavedState {
    LastCarbonateRecord lastCarbonate;
    float constants[kKeptCount];
    BlendCarbonateRecord carbonateBlock; // the pH grids
    float chargeSum;                     // the pH grids
    float carbonicAcid;                  // the percent-temperature grid

    static SavedState Take() {
        SavedState s{};
        s.lastCarbonate = LastCarbonate;
        std::memcpy(s.constants, ConstantsBlock + kFirstKept, sizeof s.constants);
        s.carbonateBlock = BlendCarbonateState;
        s.chargeSum = BlendBalanceResidual;
        s.carbonicAcid = CarbonicAcidMgL;
        return s;
    }
    void Restore(bool phGrid) const {
        LastCarbonate = lastCarbonate;
        std::memcpy(ConstantsBlock + kFirstKept, constants, sizeof constants);
        if (phGrid) {
            BlendCarbonateState = carbonateBlock;
            BlendBalanceResidual = chargeSum;
        } else {
            CarbonicAcidMgL = carbonicAcid;
        }
    }
};

struct Weights {
    float w1, w2;
    float Mix(float a, float b) const { return w1 * a + w2 * b; }
};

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

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, sizeof WorkingProduct.record.name) != 0;
}

void KeepName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    std::memcpy(field, name, std::min(size - 1, strnlen(name, sizeof WorkingProduct.record.name)));
}

bool ProductHasOrthophosphate() {
    for (const ComponentRecord& c : WorkingProduct.record.components)
        if (c.constants[11] > 0.01f)
            return true;
    return false;
}

int ChosenCount() {
    return GraphChoice.Count < 0 ? 0 : std::min<int>(GraphChoice.Count, 4);
}

} // namespace

// [SECTION] Points, axes and progress

void BlendGridPercents(int kind, float low, float high, float* points) {
    const float step = (high - low) / 6;
    points[0] = low;
    for (int k = 1; k < 6; ++k) {
        points[k] = points[k - 1] + step;
        if (kind == 1)
            points[k] = std::clamp(points[k], 0.0f, 100.0f);
    }
    points[6] = high;
    for (int k = 0; k < 7; ++k)
        points[k] = std::clamp(points[k], 0.0f, 100.0f);
}

void BlendGridAxis(float low, float high, bool ph, float* points) {
    const float step = (high - low) / 6;
    points[0] = low;
    for (int k = 1; k < 6; ++k) {
        points[k] = points[k - 1] + step;
        if (ph && points[k] < 0)
            points[k] = 0;
    }
    points[6] = high;
}

int BlendGridProgressPercent(int n, bool half) {
    return half ? static_cast<int>((n - 0.5) * 100 / GridCells) : n * 100 / GridCells;
}

namespace {

void ReportProgress(int n, bool half, long start) {
    const int percent = BlendGridProgressPercent(n, half);
    const long elapsed = static_cast<long>(GetTickCount() / 1000) - start;
    const long toGo = percent == 0 ? 98 * elapsed : elapsed * 100 / percent - elapsed;
    UpdateProgress(percent, static_cast<int>(toGo));
}

// [SECTION] One cell: the mixed water, its pH, the blend pH control, the full pass

struct Run {
    int kind;         // BlendGridKind 0, 1 or 2
    bool phGrid;      // kinds 0 and 2 (CalcBlendPhGrid)
    float divisor;    // the carbonate divisor of the mixed total carbonate
    int resultsIndex; // BlendGridResults[0] for the pH grids, [1] for kind 1
    const SavedState* saved;
    long start;
};

// Slots 1 to 63 and the carbonate state of the blend at weights w into the working analysis and
// the cell water.
void MixCell(const Run& run, const Weights& w, float* cell) {
    const float* s1 = StoredWaters[WaterSlot::WaterOne].analysis.values;
    const float* s2 = StoredWaters[WaterSlot::WaterTwo].analysis.values;
    const float* c1 = CarbonateSnapshots[WaterSlot::WaterOne].field;
    const float* c2 = CarbonateSnapshots[WaterSlot::WaterTwo].field;
    for (int s = 1; s < IonSlot::Count; ++s) {
        W[s] = cell[s] = w.Mix(s1[s], s2[s]);
        if (run.phGrid)
            MixedWater.values[s] = W[s];
    }

    const float carbonicAcid =
        w.Mix(c1[SnapshotField::CarbonicAcid], c2[SnapshotField::CarbonicAcid]);
    cell[IonSlot::DissolvedCarbonicAcid] = W[IonSlot::DissolvedCarbonicAcid] = carbonicAcid;
    CarbonicAcidMgL = carbonicAcid;
    const float bicarbonate = w.Mix(c1[SnapshotField::Bicarbonate], c2[SnapshotField::Bicarbonate]);
    const float carbonate = w.Mix(c1[SnapshotField::Carbonate], c2[SnapshotField::Carbonate]);
    for (float* v : {W, cell}) {
        v[IonSlot::Bicarbonate] = v[IonSlot::MAlkalinity] = bicarbonate;
        v[IonSlot::Carbonate] = v[IonSlot::PAlkalinity] = carbonate;
    }
    // Total carbonate [mol/L] from the stored species; the alkalinity sum adds the carbonate once
    // more.
    const float d = run.divisor;
    const float total =
        w.w1 * (s1[IonSlot::Bicarbonate] / BicarbonateMgPerMolF + s1[IonSlot::Carbonate] / d) +
        w.w2 * (s2[IonSlot::Bicarbonate] / BicarbonateMgPerMolF + s2[IonSlot::Carbonate] / d);
    const float sum = total + w.w1 * s1[IonSlot::Carbonate] / d + w.w2 * s2[IonSlot::Carbonate] / d;
    W[IonSlot::TotalCarbonate] = cell[IonSlot::TotalCarbonate] = total;
    W[IonSlot::AlkalinitySum] = cell[IonSlot::AlkalinitySum] = sum;

    // The engine's carbonate block and charge-sum value: fields 13 to 18 of the snapshots.
    BlendCarbonateRecord& b = BlendCarbonateState;
    b.carbonate = w.Mix(c1[12], c2[12]);
    b.bicarbonate = w.Mix(c1[13], c2[13]);
    b.carbonicAcid = w.Mix(c1[14], c2[14]);
    b.alkalinity = w.Mix(c1[15], c2[15]);
    b.acidity = w.Mix(c1[16], c2[16]);
    BlendBalanceResidual = w.Mix(c1[17], c2[17]);
    const float h1 = std::pow(10.0f, -s1[IonSlot::Ph]);
    const float h2 = std::pow(10.0f, -s2[IonSlot::Ph]);
    b.hydrogen = w.w1 * h1 + w.w2 * h2;
    if (!run.phGrid)
        b.hydroxide = w.w1 * c1[SnapshotField::Kw] / (c1[SnapshotField::GammaOH] * h1) +
                      w.w2 * c2[SnapshotField::Kw] / (c2[SnapshotField::GammaOH] * h2);
}

// The pH of a percent-temperature cell by the proton balance of the mixed acidity and
// alkalinity; a negative balance pH lets the engine predict the pH at the reference temperature.
void BalancePh(const Weights& w, float temperature, float* cell) {
    const float* s1 = StoredWaters[WaterSlot::WaterOne].analysis.values;
    const float* s2 = StoredWaters[WaterSlot::WaterTwo].analysis.values;
    const float* c1 = CarbonateSnapshots[WaterSlot::WaterOne].field;
    const float* c2 = CarbonateSnapshots[WaterSlot::WaterTwo].field;
    ConstantsBlock[ConstSlot::K1Cond] = w.Mix(c1[SnapshotField::K1], c2[SnapshotField::K1]);
    ConstantsBlock[ConstSlot::K2Cond] = w.Mix(c1[SnapshotField::K2], c2[SnapshotField::K2]);
    ConstantsBlock[ConstSlot::KwPrep] = w.Mix(c1[SnapshotField::Kw], c2[SnapshotField::Kw]);
    // The activity coefficients the proton balance reads, as the blend mixes them, not those of
    // whichever water the engine computed last.
    ConstantsBlock[ConstSlot::GammaH] = w.Mix(c1[SnapshotField::GammaH], c2[SnapshotField::GammaH]);
    ConstantsBlock[ConstSlot::GammaOH] =
        w.Mix(c1[SnapshotField::GammaOH], c2[SnapshotField::GammaOH]);
    const float acidity = w.Mix(c1[SnapshotField::Acidity], c2[SnapshotField::Acidity]);
    const float alkalinity = w.Mix(c1[SnapshotField::Alkalinity], c2[SnapshotField::Alkalinity]);
    double ph = w.Mix(s1[IonSlot::Ph], s2[IonSlot::Ph]);
    CallSolvePhBalance(acidity, alkalinity, 0, 0, 0, 0, 0, 0, &ph);
    W[IonSlot::Ph] = cell[IonSlot::Ph] = static_cast<float>(ph);
    if (W[IonSlot::Ph] >= 0)
        return;
    W[IonSlot::Ph] = -1.0f;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    W[IonSlot::RunBasis] = ConcentrationBasis;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    W[IonSlot::Temperature] = ReferenceTemperature();
    RunChemistryEngine();
    W[IonSlot::Temperature] = temperature;
    // The cell keeps the pH its chemistry ran with, not the refused balance value.
    cell[IonSlot::Ph] = W[IonSlot::Ph];
}

// The blend pH control: the cell dosed to target by the acid or alkali of the pH control.
void ControlPh(int cellIndex, float target, float* cell) {
    GraphGridRecord& g = SingleWaterGrid;
    float phOut = 0, alkalinityOut = 0;
    DoseToTargetPh(1, 1.0f, target, &phOut, &alkalinityOut);
    g.acidFeed[cellIndex] = AcidFeed;
    g.alkaliFeed[cellIndex] = AlkaliFeed;
    if (UnitSettings.acidChoice == AcidKind::Sulfuric)
        cell[IonSlot::Sulfate] = W[IonSlot::Sulfate];
    else if (UnitSettings.acidChoice == AcidKind::Hydrochloric)
        cell[IonSlot::Chloride] = W[IonSlot::Chloride];
    for (float* v : {W, cell}) {
        v[IonSlot::Ph] = target;
        v[IonSlot::TotalAlkalinity] = alkalinityOut;
        v[IonSlot::MAlkalinity] = alkalinityOut;
        v[IonSlot::PAlkalinity] = 0;
    }
    if (AcidFeed != 0 || AlkaliFeed != 0) {
        SetCarbonateFlags(CarbonateFlags::SettingsForm);
        UnitSettings.balancing.carbonateState = 0;
        RunChemistryEngine(); // preparation pass
        SetCarbonateFlags(CarbonateFlags::Corrected);
    }
}

// The full pass of a cell, stored into the cell.
void FullPass(const Run& run, int cellIndex, float* cell) {
    GraphGridRecord& g = SingleWaterGrid;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 1;
    BlendMixingRun = 0;
    RunChemistryEngine();
    W[IonSlot::MAlkalinity] = g.bicarbonate[cellIndex] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::PAlkalinity] = g.carbonate[cellIndex] = EngineResults[ResultSlot::Carbonate];
    ReportProgress(cellIndex + 1, false, run.start);
    cell[IonSlot::MAlkalinity] = W[IonSlot::MAlkalinity];
    cell[IonSlot::PAlkalinity] = W[IonSlot::PAlkalinity];
    cell[IonSlot::RunBasis] = EngineResults[ResultSlot::FreeCalcium];
    cell[IonSlot::RunCorrectedCarbonate] = EngineResults[ResultSlot::FreeCarbonate];
    cell[IonSlot::RunAlkalinityForm] = EngineResults[ResultSlot::FreePhosphate];
    g.totalPhosphate[cellIndex] = EngineResults[ResultSlot::TotalOrthophosphate];
    BlendGridResults[run.resultsIndex][cellIndex] = EngineResults;
}

// [SECTION] Product one's dose and the product feedback

// Product one's dose for a cell into the shared dose grid; the inputs come back with the dose's
// additions (entries 5, 8 and 9).
void CellDose(int cellIndex, const float* cell, const ResultVector& results, float* inputs) {
    FillModelInputs(cell, results.slot, inputs);
    float vector[MaxComponentModels] = {};
    const int n = WorkingProduct.record.componentCount;
    for (int j = 0; j < 7; ++j)
        vector[j] = j < n ? ModelVariableInput(WorkingProduct.models[j].record.targetCode,
                                               results.slot, cell, BlendModelTime)
                          : 0.0f;
    SingleWaterGrid.productOneStatus[cellIndex] = CalcProductDosage(
        WorkingProduct.record, WorkingProduct.models, inputs, cell[IonSlot::Temperature], vector,
        BlendModelTime, &SingleWaterGrid.productOneDose[cellIndex]);
}

// An orthophosphate or polyphosphate addition [mg/L as PO4] in the user's unit of the slot.
float PhosphateAddition(float amount, int choice, bool poly) {
    if (ConcentrationBasis == BasisEpm)
        return amount / PhosphateGPerEqF;
    switch (choice) {
    case 0:
        return amount;
    case 1:
        return amount * PhosphateAdditionPerCaCO3F;
    case 2:
        return amount * PhosphateAdditionPerP2O5F;
    case 3:
        return amount * PhosphateAdditionPerPF;
    case 4:
        return poly ? amount * PhosphateAdditionPerFrenchDegreeF : 0.0f;
    case 5:
        return poly ? amount * PhosphateAdditionPerGermanDegreeF : 0.0f;
    default:
        return 0.0f;
    }
}

// A zinc addition [mg/L] in the user's zinc unit.
float ZincAddition(float amount, int choice) {
    if (ConcentrationBasis == BasisEpm)
        return amount * 2 / ZincGPerMolF;
    switch (choice) {
    case 1:
        return amount * ZincOxideGPerMolF / ZincGPerMolF;
    case 2:
        return amount * CalciumCarbonateEntryDivisorF / ZincGPerMolF;
    case 3:
        return amount * FrenchDegreeEntryDivisorF / ZincGPerMolF;
    case 4:
        return amount * GermanDegreeEntryDivisorF / ZincGPerMolF;
    case 5:
        return amount * 2 / ZincGPerMolF;
    default:
        return amount;
    }
}

// Product one's dose, each substance the product adds fed once into the cell's water from the
// cell's own value, with a full pass after each feed.
void DoseWithFeedback(const Run& run, int cellIndex, float* cell) {
    const bool constantPhosphate = ConstantValueSet.flags[0] != 0 && ConstantValueSet.summary != 0;
    bool orthoFed = false, polyFed = false, zincFed = false;
    for (;;) {
        float inputs[WaterVector::Count];
        CellDose(cellIndex, cell, BlendGridResults[run.resultsIndex][cellIndex], inputs);
        const float ortho = inputs[WaterVector::OrthophosphateAdded];
        const float poly = inputs[WaterVector::Pyrophosphate];
        const float zinc = inputs[WaterVector::Zinc];
        if (!orthoFed && ortho > 0 && !constantPhosphate) {
            orthoFed = true;
            W[IonSlot::Orthophosphate] =
                cell[IonSlot::Orthophosphate] +
                PhosphateAddition(ortho, UnitSettings.choices[UnitField::Orthophosphate], false);
        } else if (run.phGrid && !polyFed && poly > 0) {
            polyFed = true;
            W[IonSlot::Pyrophosphate] =
                cell[IonSlot::Pyrophosphate] +
                PhosphateAddition(poly, UnitSettings.choices[UnitField::Pyrophosphate], true);
        } else if (run.phGrid && !zincFed && zinc > 0) {
            zincFed = true;
            W[IonSlot::Zinc] =
                cell[IonSlot::Zinc] + ZincAddition(zinc, UnitSettings.choices[UnitField::Zinc]);
        } else {
            return;
        }
        FullPass(run, cellIndex, cell);
    }
}

void ComputeCell(const Run& run, int i, int j, float percent, float ph, float temperature) {
    const int cellIndex = i * GridSide + j;
    float* cell = GridCellWaters[cellIndex].values;
    std::memset(cell, 0, sizeof(float) * IonSlot::Count);
    const Weights w{percent / 100.0f, (100.0f - percent) / 100.0f};
    MixCell(run, w, cell);

    if (run.kind == 2) {
        const float mixed = W[IonSlot::Temperature];
        cell[IonSlot::Temperature] = MixedWater.values[IonSlot::Temperature] = mixed;
    } else {
        W[IonSlot::Temperature] = cell[IonSlot::Temperature] = temperature;
    }
    if (run.phGrid)
        W[IonSlot::Ph] = cell[IonSlot::Ph] = ph;
    else
        BalancePh(w, temperature, cell);

    if (run.phGrid) {
        LastCarbonate = run.saved->lastCarbonate;
        BlendCarbonateState = run.saved->carbonateBlock;
        BlendBalanceResidual = run.saved->chargeSum;
    }
    W[IonSlot::RunBasis] = ConcentrationBasis;
    AcidFeed = AlkaliFeed = 0;
    SingleWaterGrid.acidFeed[cellIndex] = SingleWaterGrid.alkaliFeed[cellIndex] = 0;
    if (BlendSettings.PhControlMode > 0)
        ControlPh(cellIndex, run.kind == 0 ? ph : BlendSettings.PhTarget, cell);
    ReportProgress(cellIndex + 1, true, run.start);

    FullPass(run, cellIndex, cell);
    SingleWaterGrid.productOneDose[cellIndex] = 0;
    SingleWaterGrid.productOneStatus[cellIndex] = 0;
    if (AnyProductSelected || (run.phGrid && AnyMetalSelected))
        DoseWithFeedback(run, cellIndex, cell);
}

// [SECTION] The run: warnings, graph choice, currency, cells, end

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void Warn(HWND owner, const char* text) {
    MessageBoxA(owner, text, "WARNING", MB_OK | MB_ICONEXCLAMATION);
}

// The pH-control warnings on the grid's pH range; true when one is answered Yes.
bool AbortAtPhWarnings(HWND owner) {
    const int mode = PhControlMode;
    const float low = BlendRanges.Ph.Low, high = BlendRanges.Ph.High;
    if ((mode == 1 || mode == 3) && UnitSettings.acidChoice == AcidKind::CarbonDioxide &&
        (low < 6.8f || high < 6.8f) && AskAbort(owner, kCo2Warning))
        return true;
    return (mode == 2 || mode == 3) && UnitSettings.alkaliChoice == AlkaliKind::SodiumBicarbonate &&
           (low > 8.3f || high > 8.3f) && AskAbort(owner, kBicarbonateWarning);
}

// The graph choice: ChooseGraphs when nothing is chosen, then the checks of the first chosen
// kind. False when the run must end.
bool GraphChoiceAllowsRun(HWND owner) {
    if (GraphChoice.Count < 0)
        ChooseGraphs(owner);
    if (GraphChoice.Count < 0) {
        Warn(owner, kNoGraphSelected);
        return false;
    }
    const int mode = PhControlMode;
    const int first = GraphChoice.Kinds[0];
    if (first == 90 && (mode == 0 || mode == 2)) {
        Warn(owner, kNoAcidControl);
        return false;
    }
    if (first == 91 && (mode == 0 || mode == 1)) {
        Warn(owner, kNoAlkaliControl);
        return false;
    }
    return true;
}

// Whether the grid of the kind must be computed (the chemistry, not only the dose).
bool GridNeedsComputing(int kind, bool changed, bool orthoNow) {
    const bool remembered = BlendGridOrthophosphateMark != 0;
    const bool doseMarkClear = BlendGridDoseMark == 0;
    if (AnyProductSelected && !changed && doseMarkClear)
        return true;
    if (AnyProductSelected && (changed || doseMarkClear) && (orthoNow || remembered))
        return true;
    if (AnyProductSelected && orthoNow != remembered)
        return true;
    return ComputedFlags.blendGrid[kind] == 0;
}

// The frame of both drivers. Returns false when stopped at a warning or the graph choice.
bool RunGrid(int kind, HWND owner) {
    SanitizeBlendSettings();
    if (AbortAtPhWarnings(owner))
        return false;
    const bool phGrid = kind != 1;
    const SavedState saved = SavedState::Take();
    LowPredictedPhFlag = 0;
    if (!AnyProductSelected)
        BlendGridDoseMark = 0;
    if (!GraphChoiceAllowsRun(owner))
        return false;

    // Axes: x then y, each kind by its own quantities.
    float phs[GridSide], temperatures[GridSide], percents[GridSide];
    BlendGridAxis(BlendRanges.Ph.Low, BlendRanges.Ph.High, true, phs);
    BlendGridAxis(BlendRanges.Temperature.Low, BlendRanges.Temperature.High, false, temperatures);
    BlendGridPercents(kind == 1 ? 1 : 2, BlendRanges.PercentWaterOne.Low,
                      BlendRanges.PercentWaterOne.High, percents);
    const float* x = kind == 1 ? percents : phs;
    const float* y = kind == 2 ? percents : temperatures;
    std::memcpy(SingleWaterGrid.xAxis, x, sizeof(float) * GridSide);
    std::memcpy(SingleWaterGrid.yAxis, y, sizeof(float) * GridSide);

    const bool changed =
        AnyProductSelected && NameDiffers(WorkingProduct.record.name, ModelRunMemory.productName);
    const bool orthoNow = ProductHasOrthophosphate();
    const bool remembered = BlendGridOrthophosphateMark != 0;
    const bool doseMarkClear = BlendGridDoseMark == 0;
    if (GridNeedsComputing(kind, changed, orthoNow)) {
        Run run{kind,           phGrid, phGrid ? kCarbonateDivisorPh : kCarbonateDivisorPercent,
                phGrid ? 0 : 1, &saved, static_cast<long>(GetTickCount() / 1000)};
        OpenProgressWindow();
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                const float percent = kind == 0   ? BlendRanges.PercentWaterOne.Evaluation
                                      : kind == 1 ? percents[i]
                                                  : percents[j];
                ComputeCell(run, i, j, percent, phs[i], temperatures[j]);
            }
        }
        if (AnyProductSelected) {
            BlendGridDoseMark = 1;
            BlendModelMemory.productNameKept = 0;
        }
        // The grid arrays it shares with the single-water grid now hold this grid.
        ComputedFlags.waterGrid = 0;
        CloseProgressWindow();
    }

    if (AnyProductSelected) {
        if (NameDiffers(WorkingProduct.record.name, ModelRunMemory.productName))
            BlendModelMemory.productNameKept = 0;
        KeepName(ModelRunMemory.productName, sizeof ModelRunMemory.productName,
                 WorkingProduct.record.name);
    }
    const bool recompute =
        AnyProductSelected && (doseMarkClear || (changed && !orthoNow && !remembered));
    for (int n = 0; n < ChosenCount(); ++n)
        RecalcGridDosage(recompute ? 1 : 0, static_cast<std::int16_t>(n));

    OrthophosphateProductMark = BlendGridOrthophosphateMark = orthoNow ? 1 : 0;
    ComputedFlags.phProfile = 0;
    for (int k = 0; k < 3; ++k)
        ComputedFlags.blendGrid[k] = k == kind ? 1 : 0;
    ComputedFlags.tempProfile = 0;
    if (AnyProductSelected)
        BlendGridDoseMark = 1;
    saved.Restore(phGrid);
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    return true;
}

} // namespace

std::int16_t CalcBlendPhGrid(std::int16_t request, HWND owner) {
    const int kind = request == 4 ? 2 : 0;
    BlendGridKind = kind;
    if (!RunGrid(kind, owner))
        return 1;
    return kind == 2 || AnyProductSelected ? 1 : 0;
}

void CalcBlendTempPercentGrid(HWND owner) {
    RunGrid(1, owner);
}

void CalcBlendGrid(std::int16_t request, HWND owner) {
    if (request == 3) {
        BlendGridKind = 1;
        CalcBlendTempPercentGrid(owner);
        return;
    }
    CalcBlendPhGrid(request, owner);
}

std::int16_t RecalcGridDosage(std::int16_t recompute, std::int16_t index) {
    if (index < 0 || index >= 4)
        return -1;
    const std::int16_t kind = GraphChoice.Kinds[index];
    if (recompute == 0 || !AnyProductSelected || kind != 89)
        return kind;
    const ResultVector* grid = BlendGridResults[BlendGridKind == 1 ? 1 : 0];
    for (int cell = 0; cell < GridCells; ++cell) {
        ResultVector results = grid[cell];
        results[ResultSlot::BicarbonateAll] = SingleWaterGrid.bicarbonate[cell];
        results[ResultSlot::CarbonateAll] = SingleWaterGrid.carbonate[cell];
        results[ResultSlot::Carbonate] = SingleWaterGrid.carbonate[cell];
        float inputs[WaterVector::Count];
        CellDose(cell, GridCellWaters[cell].values, results, inputs);
    }
    return kind;
}

int WarnLowPredictedPh(float ph, float temperature, float ratio, HWND owner) {
    char text[300];
    std::snprintf(text, sizeof text,
                  "The predicted pH is lower than expected at:\nTemperature: %5.2f  pH: %5.2f  "
                  "Concentration ratio: %5.2f\n  Alkalinity adjusted upward based\nupon "
                  "pH-Alkalinity curve to increase pH!",
                  static_cast<double>(temperature), static_cast<double>(ph),
                  static_cast<double>(ratio));
    MessageBoxA(owner, text, "WARNING", MB_OK | MB_ICONEXCLAMATION);
    LowPredictedPhFlag = 1;
    return 0;
}
