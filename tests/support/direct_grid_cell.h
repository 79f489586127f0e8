// A cell of the single-water grid and a point of the pH and temperature profiles computed
// directly, as their drivers compute them, for tests to compare the drivers' results with.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "scenarios/product_coupling.h"
#include "state/recalc_records.h"
#include "state/water_steps.h"
#include "support/major_ions.h"

#include <cmath>
#include <cstring>

struct DirectGridCell {
    ResultVector results;
    float water[IonSlot::Count];
    float acidFeed, alkaliFeed, dose, rate;
};

// The source water from the carbonate state `lc` of its recalculation, dosed to pH at the
// temperature and prepared as the drivers prepare a water at a pH, written out step by step. At
// its own pH and temperature it is left as it is: the carbonate species of its preparation as
// corrected carbonate, ready for the full pass, nothing fed. Elsewhere it is dosed and run
// from the whole alkalinity of the water as it is (its own full pass) and run through a
// preparation pass that reads the alkalinity the dosing wrote back in the alkalinity form, and
// takes the bicarbonate and carbonate of that pass as its M and P.
inline void PrepareDirectly(float ph, float temperature, const LastCarbonateRecord& lc) {
    float* w = WorkingAnalysis.values;
    const auto withItsCarbonate = [w, &lc] {
        WorkingFromBase();
        w[IonSlot::RunBasis] = ConcentrationBasis;
        w[IonSlot::MAlkalinity] = w[IonSlot::Bicarbonate] = lc.bicarbonate;
        w[IonSlot::PAlkalinity] = w[IonSlot::Carbonate] = lc.carbonate;
    };
    const bool own =
        std::fabs(ph - BaseAnalysis[IonSlot::Ph]) <= SameConditionTolerance &&
        std::fabs(temperature - BaseAnalysis[IonSlot::Temperature]) <= SameConditionTolerance;
    if (!own) {
        // The dosing starts from the whole alkalinity of the water as it is, from its own full
        // pass.
        const UnitSettingsRecord units = UnitSettings;
        withItsCarbonate();
        w[IonSlot::RunCorrectedCarbonate] = 1;
        w[IonSlot::RunAlkalinityForm] = 3;
        UnitSettings.balancing.carbonateState = 1;
        UnitSettings.carbonConservationMode = 0;
        EngineResults[ResultSlot::BalancingAmount] = 0;
        // The ends are not read here: the drivers take the water as its page shows it, and the
        // prepared water, whatever their runs' ends, and so does this reference of them.
        static_cast<void>(RunChemistryEngine());
        DosingEntry = {EngineResults[ResultSlot::MAlkalinity], EngineResults[ResultSlot::Dic], 1,
                       0.0f, 0};
        UnitSettings = units;
    }
    withItsCarbonate();
    w[IonSlot::Temperature] = temperature;
    SavedBicarbonate = lc.bicarbonate;
    SavedCarbonate = lc.carbonate;
    AcidFeed = AlkaliFeed = 0;
    const std::int16_t mode = PhControlMode;
    if (own)
        PhControlMode = 0;
    float p, a;
    DoseToTargetPh(0, 1.0f, ph, &p, &a);
    PhControlMode = mode;
    if (own) {
        withItsCarbonate();
        w[IonSlot::RunCorrectedCarbonate] = 1;
        w[IonSlot::RunAlkalinityForm] = 3;
        UnitSettings.balancing.carbonateState = 1;
        return;
    }
    w[IonSlot::Ph] = ph;
    w[IonSlot::RunCorrectedCarbonate] = 0;
    w[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    UnitSettings.balancing.carbonateState = 0;
    static_cast<void>(RunChemistryEngine()); // read whatever its end, as the drivers read it
    w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
}

// The engine state a driver puts back after a cell or a point: the carbonate state of the
// recalculation, its constants, and the working analysis from the base water.
class KeptEngineState {
public:
    KeptEngineState() : lc_(LastCarbonate), hco3_(SavedBicarbonate), co3_(SavedCarbonate) {
        std::memcpy(constants_, ConstantsBlock, sizeof constants_);
    }
    ~KeptEngineState() {
        LastCarbonate = lc_;
        std::memcpy(ConstantsBlock, constants_, sizeof constants_);
        SavedBicarbonate = hco3_;
        SavedCarbonate = co3_;
        WorkingFromBase();
    }
    KeptEngineState(const KeptEngineState&) = delete;
    KeptEngineState& operator=(const KeptEngineState&) = delete;
    const LastCarbonateRecord& carbonate() const { return lc_; }

private:
    LastCarbonateRecord lc_;
    float hco3_, co3_;
    float constants_[ConstSlot::Count];
};

// The results of the coupling's run, with the feeds of the preparation.
inline DirectGridCell CoupledCell(const DirectGridCell& fed) {
    SetModelWater(WorkingAnalysis.values);
    CoupleProductsWithWater();
    DirectGridCell d = fed;
    d.results = EngineResults;
    CopyAnalysisValues(d.water, WorkingAnalysis.values);
    d.dose = CouplingOutputs.productDose[0];
    d.rate = CouplingOutputs.metalRate[0];
    return d;
}

// A grid cell: the water prepared at pH and the temperature, and the coupling with the selected
// product and metallurgy, whose engine run is its full pass; the engine state is put back
// afterwards.
inline DirectGridCell ComputeGridCellDirectly(float ph, float temperature) {
    const KeptEngineState kept;
    PrepareDirectly(ph, temperature, kept.carbonate());
    DirectGridCell fed{};
    fed.acidFeed = AcidFeed;
    fed.alkaliFeed = AlkaliFeed;
    return CoupledCell(fed);
}

// A point of the pH or temperature profile: the water prepared at pH and the temperature, its own
// engine pass on the corrected carbonate, then the coupling with the selected product and
// metallurgy; the engine state is put back afterwards, as the profile drivers put it back.
inline DirectGridCell ComputeProfilePointDirectly(float ph, float temperature) {
    const KeptEngineState kept;
    float* w = WorkingAnalysis.values;
    PrepareDirectly(ph, temperature, kept.carbonate());
    DirectGridCell fed{};
    fed.acidFeed = AcidFeed;
    fed.alkaliFeed = AlkaliFeed;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = 3;
    static_cast<void>(RunChemistryEngine()); // the point's run, shown whatever its end
    w[IonSlot::DissolvedCarbonicAcid] = CarbonicAcidMgL;
    return CoupledCell(fed);
}
