#include "scenarios/water_grid.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "products/product_selection.h"
#include "scenarios/dosed_water.h"
#include "scenarios/refused_points.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cstring>

namespace {

float* const W = WorkingAnalysis.values;

// What the grid borrows and puts back at each cell and at its end: LastCarbonate, the
// ConstantsBlock values 1 to 9 and the ModelWater (each cell's water while its products are
// coupled). It leaves the working analysis holding the base water, the engine's results and side
// values those of its last cell.
constexpr EngineParts kBorrowed =
    EnginePart::LastCarbonate | EnginePart::Constants1To9 | EnginePart::ModelWater;

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, sizeof WorkingProduct.record.name) != 0;
}

void KeepName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    std::memcpy(field, name, std::min(size - 1, strnlen(name, sizeof WorkingProduct.record.name)));
}

bool Changed() {
    if (AnyProductSelected && NameDiffers(WorkingProduct.record.name, SingleWaterGrid.productName))
        return true;
    return AnyMetalSelected && NameDiffers(WorkingMetal.record.name, SingleWaterGrid.metalName);
}

// The CO2 and NaHCO3 boxes of the pH points; true when one is answered Yes (abort).
bool AbortAtPhWarnings(HWND owner, const float* phPoints) {
    const int mode = PhControlMode;
    for (int i = 0; i < GridSide; ++i) {
        const float ph = phPoints[i];
        if ((mode == 1 || mode == 3) && ph < 6.8f &&
            UnitSettings.acidChoice == AcidKind::CarbonDioxide &&
            MessageBoxA(owner, kCo2Warning, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            return true;
        if ((mode == 2 || mode == 3) && ph > 8.3f &&
            UnitSettings.alkaliChoice == AlkaliKind::SodiumBicarbonate &&
            MessageBoxA(owner, kBicarbonateWarning, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) ==
                IDYES)
            return true;
    }
    return false;
}

// A cell that no water can be, even without a feed (ShownWaterIsNone): its results, carbonate,
// doses and rates hold no value, as the engine keeps those of no water, so that the 3D graph draws
// no bar or patch for it, reads nothing out and its data file leaves its fields empty; its water's
// analysis, pH, temperature and feeds stay.
void StoreNoWaterCell(int cell) {
    GraphGridRecord& g = SingleWaterGrid;
    g.results[cell] = NotComputedResults();
    g.bicarbonate[cell] = g.carbonate[cell] = g.totalPhosphate[cell] = NotComputedResult;
    // The record is packed: its members are written in place, never through a pointer.
    g.productOneDose[cell] = g.productOneDoseSecond[cell] = NotComputedResult;
    g.productTwoDose[cell] = NotComputedResult;
    g.metalOneRate[cell] = g.metalOneRateSecond[cell] = g.metalTwoRate[cell] = NotComputedResult;
    g.productOneStatus[cell] = g.productOneStatusSecond[cell] = ModelStatus::Failed;
    g.productTwoStatus[cell] = ModelStatus::Failed;
    g.metalStatus[cell] = g.metalStatusSecond[cell] = g.metalTwoStatus[cell] = ModelStatus::Failed;
    ClearCarbonateOfNoWater(GridCellWaters[cell].values);
}

// One cell: the dosing to pH at the temperature, the preparation pass, the coupling with its full
// pass, stored at cell. A cell whose feed no water can take is shown at its pH without a feed; a
// cell that no water can be even so holds no values.
void ComputeCell(int cell, float ph, float temperature, const BorrowedEngineState& borrowed,
                 RefusedPoints* refusedCells) {
    GraphGridRecord& g = SingleWaterGrid;
    borrowed.PutBack();
    // Dosed and prepared as every route prepares a water at a pH (PrepareBaseWaterAtPh).
    RefusedFeed refused;
    const DosedBaseWater dosed = PrepareBaseWaterWithinBound(ph, temperature, &refused);
    const bool noWater = refusedCells->Note(refused, dosed, ph, temperature);
    g.acidFeed[cell] = AcidFeed;
    g.alkaliFeed[cell] = AlkaliFeed;
    SetModelWater(WorkingAnalysis.values);
    {
        const RecalculationConservation mode(dosed.asItIs);
        CoupleProductsWithWater(); // its engine run is the cell's full pass
    }

    g.productOneStatus[cell] = g.productOneStatusSecond[cell] = CouplingOutputs.productStatus[0];
    g.productTwoStatus[cell] = CouplingOutputs.productStatus[1];
    g.productOneDose[cell] = g.productOneDoseSecond[cell] = CouplingOutputs.productDose[0];
    g.productTwoDose[cell] = CouplingOutputs.productDose[1];
    g.metalStatus[cell] = g.metalStatusSecond[cell] = CouplingOutputs.metalStatus[0];
    g.metalTwoStatus[cell] = CouplingOutputs.metalStatus[1];
    g.metalOneRate[cell] = g.metalOneRateSecond[cell] = CouplingOutputs.metalRate[0];
    g.metalTwoRate[cell] = CouplingOutputs.metalRate[1];
    g.bicarbonate[cell] = EngineResults[ResultSlot::BicarbonateAll];
    g.carbonate[cell] = EngineResults[ResultSlot::Carbonate];
    g.totalPhosphate[cell] = EngineResults[ResultSlot::TotalOrthophosphate];
    g.results[cell] = EngineResults;
    // The whole dosed water, with its carbonate as species, so that a copied cell is a water.
    CopyAnalysisValues(GridCellWaters[cell].values, WorkingAnalysis.values);
    GridCellWaters[cell].values[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    GridCellWaters[cell].values[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    if (noWater)
        StoreNoWaterCell(cell);
}

} // namespace

int GridProgressPercent(int n) {
    return 100 * n / GridCells;
}

bool CalcWaterGrid(std::int16_t kind, HWND owner) {
    // Only an entered source water is computed; the grid stays as it was.
    if (!EnteredWater(WaterSlot::Source))
        return false;
    RestoreSourceBase(); // the source water, whatever water the engine computed since
    const int mode = PhControlMode;
    if (kind == 90 && (mode == 0 || mode == 2))
        MessageBoxA(owner, kNoAcidControl, "WARNING", MB_OK | MB_ICONEXCLAMATION);
    if (kind == 91 && (mode == 0 || mode == 1))
        MessageBoxA(owner, kNoAlkaliControl, "WARNING", MB_OK | MB_ICONEXCLAMATION);

    float phPoints[GridSide];
    float temperatures[GridSide];
    ProfilePoints7(ProfileRanges.Ph.Low, ProfileRanges.Ph.High, phPoints);
    ProfilePoints7(ProfileRanges.Temperature.Low, ProfileRanges.Temperature.High, temperatures);

    const bool compute = ComputedFlags.waterGrid != 1 || Changed();
    // The boxes come only from a run that computes; Yes keeps the previous grid.
    if (compute && AbortAtPhWarnings(owner, phPoints))
        return false;

    const BorrowedEngineState borrowed(kBorrowed);
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    std::memcpy(SingleWaterGrid.xAxis, phPoints, sizeof phPoints);
    std::memcpy(SingleWaterGrid.yAxis, temperatures, sizeof temperatures);

    if (compute) {
        // The names the change test compares, as they stand before the coupling runs.
        char productName[sizeof SingleWaterGrid.productName];
        char metalName[sizeof SingleWaterGrid.metalName];
        KeepName(productName, sizeof productName,
                 AnyProductSelected ? WorkingProduct.record.name : "");
        KeepName(metalName, sizeof metalName, AnyMetalSelected ? WorkingMetal.record.name : "");
        const long start = static_cast<long>(GetTickCount() / 1000);
        OpenProgressWindow();
        W[IonSlot::MAlkalinity] = CurrentResults[ResultSlot::BicarbonateAll];
        W[IonSlot::PAlkalinity] = CurrentResults[ResultSlot::Carbonate];
        RefusedPoints refused;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                ComputeCell(i * GridSide + j, phPoints[i], temperatures[j], borrowed, &refused);
                const int n = i * GridSide + j + 1;
                const int percent = GridProgressPercent(n);
                const long elapsed = static_cast<long>(GetTickCount() / 1000) - start;
                UpdateProgress(percent, static_cast<int>(elapsed * 100 / percent - elapsed));
            }
        }
        std::memcpy(SingleWaterGrid.productName, productName, sizeof productName);
        std::memcpy(SingleWaterGrid.metalName, metalName, sizeof metalName);
        ComputedFlags.waterGrid = 1;
        // The arrays it shares with the blend grids now hold this grid.
        ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 0;
        CloseProgressWindow();
        // Said once the grid is current.
        if (refused.count > 0)
            MessageBoxA(owner, RefusedPointsText(refused, "cell(s) of the grid", "cell").c_str(),
                        "WARNING", MB_OK | MB_ICONINFORMATION);
    }

    if (Show3DGraphHook != nullptr)
        Show3DGraphHook();
    ComputedFlags.waterGrid = 1;
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    return true;
}
