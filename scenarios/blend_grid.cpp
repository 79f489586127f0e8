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
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "engine/speciation.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "platform/kernel.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/dosed_water.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/mixing.h"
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
#include <string>

std::int16_t BlendGridOrthophosphateMark;
std::int16_t LowPredictedPhFlag;

const StartValues kStartValues(RecordGroup::Program, BlendGridOrthophosphateMark,
                               LowPredictedPhFlag);

namespace {

float* const W = WorkingAnalysis.values;

// What a grid borrows and puts back at its end: LastCarbonate and the ConstantsBlock values 1 to 8,
// with the engine's carbonate block and charge-sum value (the pH grids) or its H2CO3 (the
// percent-temperature grid). It leaves the working analysis holding the base water, the engine's
// results and its other side values those of its last cell, and the product name of its models in
// ModelRunMemory.
EngineParts BorrowedBy(bool phGrid) {
    return EnginePart::LastCarbonate | EnginePart::Constants1To8 |
           (phGrid ? EnginePart::CarbonateBlock : EnginePart::CarbonicAcid);
}

struct Weights {
    float w1, w2;
    float Mix(float a, float b) const { return w1 * a + w2 * b; }
};

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, sizeof WorkingProduct.record.name) != 0;
}

void KeepName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    std::memcpy(field, name, std::min(size - 1, strnlen(name, sizeof WorkingProduct.record.name)));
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
    int resultsIndex; // BlendGridResults[0] for the pH grids, [1] for kind 1
    long start;
};

// The cell's results and the values the grids keep of its last full pass.
void StoreCell(const Run& run, int cellIndex, float* cell) {
    GraphGridRecord& g = SingleWaterGrid;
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

// A cell of no water: its results, carbonate and dose hold no value, so that the 3D graph draws no
// cell for it and its data file leaves its field empty; its water's ions, pH and temperature stay.
void StoreNoWaterCell(const Run& run, int cellIndex, float* cell) {
    GraphGridRecord& g = SingleWaterGrid;
    BlendGridResults[run.resultsIndex][cellIndex] = NotComputedResults();
    g.bicarbonate[cellIndex] = g.carbonate[cellIndex] = NotComputedResult;
    g.totalPhosphate[cellIndex] = NotComputedResult;
    g.productOneDose[cellIndex] = NotComputedResult;
    g.productOneStatus[cellIndex] = ModelStatus::Failed;
    ClearCarbonateOfNoWater(cell);
}

// The full pass of a cell again, after a product added to its water, stored into the cell.
void FullPass(const Run& run, int cellIndex, float* cell) {
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 1;
    BlendMixingRun = 0;
    // The cell shows the water as the run leaves it, whatever its end.
    static_cast<void>(RunChemistryEngine());
    StoreCell(run, cellIndex, cell);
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

// What the cells' mixing says: how many cells, and the first one named.
struct CellWarnings {
    int unfound = 0, unreachable = 0;
    std::string firstUnfound, firstUnreachable;
    int unsettled = 0; // of the pH not found: the water mixed does not settle where it ended
    std::string firstUnsettled;
    int sourceNone = 0; // of the pH not found: a water mixed is none
    std::string firstSourceNone;
    int unfoundNoWater = 0; // of the pH not found: the water mixed finds no water where it ended
    std::string firstUnfoundNoWater;
    RefusedFeed firstUnfoundNone;
    int beyondAnyWater = 0; // of the unreachable: the feed no water can take
    std::string firstBeyond;
    RefusedFeed firstRefused;
    int noWater = 0; // the water shown at the pH found is none (MixOutcome::none)
    std::string firstNoWater;
    RefusedFeed firstNone;
};

std::string CellName(float percent, float ph, float temperature, bool withPh) {
    char text[120];
    if (withPh)
        std::snprintf(text, sizeof text, "the blend at %.2f %% Water One, pH %.2f, %.2f degrees",
                      static_cast<double>(percent), static_cast<double>(ph),
                      static_cast<double>(temperature));
    else
        std::snprintf(text, sizeof text, "the blend at %.2f %% Water One, %.2f degrees",
                      static_cast<double>(percent), static_cast<double>(temperature));
    return text;
}

void ComputeCell(const Run& run, int i, int j, float percent, float ph, float temperature,
                 CellWarnings* warnings) {
    const int cellIndex = i * GridSide + j;
    float* cell = GridCellWaters[cellIndex].values;
    const Weights w{percent / 100.0f, (100.0f - percent) / 100.0f};
    const MixSource sources[2] = {
        {StoredWaters[WaterSlot::WaterOne].analysis.values,
         &StoredWaters[WaterSlot::WaterOne].results, w.w1,
         CarbonateSnapshots[WaterSlot::WaterOne].field},
        {StoredWaters[WaterSlot::WaterTwo].analysis.values,
         &StoredWaters[WaterSlot::WaterTwo].results, w.w2,
         CarbonateSnapshots[WaterSlot::WaterTwo].field},
    };
    // Kinds 0 and 1 at the cell's temperature, kind 2 at the blend's own. The pH axes give the
    // cell its pH; with the blend's pH control the cell is dosed instead, kind 0 to its pH and the
    // others to the blend's pH target.
    MixRequest request;
    request.atTemperature = run.kind != 2;
    request.temperature = temperature;
    const bool control = BlendSettings.PhControlMode > 0;
    request.atPh = run.phGrid && !control;
    request.ph = ph;
    request.dose = control;
    request.target = run.kind == 0 ? ph : BlendSettings.PhTarget;
    // A pH grid's cell without the blend's pH control is the mixed water typed at the cell's pH,
    // any other the mixed water at its own pH or dosed: where the water shown is none, its values
    // read N/A (MixOutcome::none).
    const MixOutcome outcome = MixWaters(sources, 2, request);
    const RefusedFeed& none = outcome.none;
    ReportProgress(cellIndex + 1, true, run.start);
    if (none.beyondAnyWater && outcome.PhFound() && warnings->noWater++ == 0) {
        warnings->firstNoWater = CellName(percent, W[IonSlot::Ph], W[IonSlot::Temperature], true);
        warnings->firstNone = none;
    }

    switch (MixedPhFoundOf(outcome)) {
    case MixedPhFound::Found:
        break;
    case MixedPhFound::SourceNone:
        if (warnings->sourceNone++ == 0)
            warnings->firstSourceNone = CellName(percent, ph, W[IonSlot::Temperature], false);
        break;
    case MixedPhFound::NoWater:
        if (warnings->unfoundNoWater++ == 0) {
            warnings->firstUnfoundNoWater = CellName(percent, ph, W[IonSlot::Temperature], false);
            warnings->firstUnfoundNone = none;
        }
        break;
    case MixedPhFound::Unsettled:
        if (warnings->unsettled++ == 0)
            warnings->firstUnsettled = CellName(percent, ph, W[IonSlot::Temperature], false);
        break;
    case MixedPhFound::NoPhHolds:
        if (warnings->unfound++ == 0)
            warnings->firstUnfound = CellName(percent, ph, W[IonSlot::Temperature], false);
        break;
    }
    if (outcome.dose == MixDose::Unreachable && outcome.refused.beyondAnyWater) {
        if (warnings->beyondAnyWater++ == 0) {
            warnings->firstBeyond =
                CellName(percent, request.target, W[IonSlot::Temperature], run.kind == 0);
            warnings->firstRefused = outcome.refused;
        }
    } else if (outcome.dose == MixDose::Unreachable) {
        if (warnings->unreachable++ == 0)
            warnings->firstUnreachable =
                CellName(percent, request.target, W[IonSlot::Temperature], run.kind == 0);
    }

    CopyAnalysisValues(GridCellWaters[cellIndex].values, WorkingAnalysis.values);
    if (run.phGrid)
        CopyAnalysisValues(MixedWater.values, WorkingAnalysis.values);
    SingleWaterGrid.acidFeed[cellIndex] = outcome.acidFeed;
    SingleWaterGrid.alkaliFeed[cellIndex] = outcome.alkaliFeed;
    StoreCell(run, cellIndex, cell);
    SingleWaterGrid.productOneDose[cellIndex] = 0;
    SingleWaterGrid.productOneStatus[cellIndex] = 0;
    if (none.beyondAnyWater) {
        StoreNoWaterCell(run, cellIndex, cell);
        return;
    }
    if (AnyProductSelected || (run.phGrid && AnyMetalSelected))
        DoseWithFeedback(run, cellIndex, cell);
}

// The grid's box: one message for the cells whose pH was not found (no pH holds the waters'
// alkalinity, or the water mixed does not settle or finds no water where the search ended), whose
// pH target was out of the pH control's reach, or that no water can be; empty when there are none.
std::string CellsText(const CellWarnings& w) {
    std::string text;
    char line[700];
    auto unfound = [&](int cells, const std::string& first, const std::string& why) {
        if (cells <= 0)
            return;
        std::snprintf(line, sizeof line,
                      "The pH of %d cell(s) of the grid could not be found (the first: %s): %s. "
                      "Their values read N/A, their pH included.\n",
                      cells, first.c_str(), why.c_str());
        text += line;
    };
    unfound(w.unfound, w.firstUnfound, NoPhHoldsWatersMixed);
    unfound(w.unsettled, w.firstUnsettled,
            "the speciation of the waters mixed does not settle at the pH where the search for it "
            "ended (it ends at its iteration limit, and run on past it does not settle either)");
    unfound(w.sourceNone, w.firstSourceNone, SourceOfNoWaterMixed);
    unfound(w.unfoundNoWater, w.firstUnfoundNoWater, RefusedFeedReason(w.firstUnfoundNone));
    if (w.unreachable > 0) {
        std::snprintf(line, sizeof line,
                      "The pH target cannot be reached with the selected pH control in %d cell(s) "
                      "of the grid (the first: %s, target pH %.2f): nothing is fed there, and "
                      "they are shown at their own pH.\n",
                      w.unreachable, w.firstUnreachable.c_str(),
                      static_cast<double>(BlendSettings.PhTarget));
        text += line;
    }
    if (w.beyondAnyWater > 0) {
        std::snprintf(line, sizeof line,
                      "The pH target cannot be reached in %d cell(s) of the grid (the first: %s, "
                      "target pH %.2f): %s. Nothing is fed there, and they are shown at their own "
                      "pH.\n",
                      w.beyondAnyWater, w.firstBeyond.c_str(),
                      static_cast<double>(BlendSettings.PhTarget),
                      RefusedFeedReason(w.firstRefused).c_str());
        text += line;
    }
    if (w.noWater > 0) {
        std::snprintf(line, sizeof line,
                      "No water can be at the pH of %d cell(s) of the grid (the first: %s): %s. "
                      "Their values read N/A.\n",
                      w.noWater, w.firstNoWater.c_str(), RefusedFeedReason(w.firstNone).c_str());
        text += line;
    }
    return text;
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
    // Whether the 3D graph showed this grid as the run started.
    const bool shown = MixShown(BlendGridBoxOf(kind));
    SanitizeBlendSettings();
    if (AbortAtPhWarnings(owner))
        return false;
    const bool phGrid = kind != 1;
    const BorrowedEngineState borrowed(BorrowedBy(phGrid));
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
    const bool orthoNow = WorkingProductFeedsOrthophosphate();
    const bool remembered = BlendGridOrthophosphateMark != 0;
    const bool doseMarkClear = BlendGridDoseMark == 0;
    if (GridNeedsComputing(kind, changed, orthoNow)) {
        Run run{kind, phGrid, phGrid ? 0 : 1, static_cast<long>(GetTickCount() / 1000)};
        OpenProgressWindow();
        CellWarnings warnings;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                const float percent = kind == 0   ? BlendRanges.PercentWaterOne.Evaluation
                                      : kind == 1 ? percents[i]
                                                  : percents[j];
                ComputeCell(run, i, j, percent, phs[i], temperatures[j], &warnings);
            }
        }
        if (AnyProductSelected) {
            BlendGridDoseMark = 1;
            BlendModelMemory.productNameKept = 0;
        }
        // The grid arrays it shares with the single-water grid now hold this grid.
        ComputedFlags.waterGrid = 0;
        CloseProgressWindow();
        KeepMixBox(BlendGridBoxOf(kind), CellsText(warnings), shown, owner);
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
        // A cell of no water has no dose (its results hold no value).
        if (!ResultComputed(grid[cell][ResultSlot::TotalDissolvedSolids]))
            continue;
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
