// A cell of the single-water grid computed directly, as the grid driver computes it, for tests to
// compare the driver's cells with.
#pragma once

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "scenarios/product_coupling.h"
#include "state/water_steps.h"

#include <cstring>

struct DirectGridCell {
    ResultVector results;
    float water[IonSlot::Count];
    float acidFeed, alkaliFeed, dose, rate;
};

// The source water dosed to pH at the temperature, one preparation pass and the coupling with
// the selected product and metallurgy, written out step by step; the engine state is put back
// afterwards.
inline DirectGridCell ComputeGridCellDirectly(float ph, float temperature) {
    const LastCarbonateRecord lc = LastCarbonate;
    float constants[13];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    float* w = WorkingAnalysis.values;
    WorkingFromBase();
    w[IonSlot::RunBasis] = ConcentrationBasis;
    w[IonSlot::Temperature] = temperature;
    w[IonSlot::MAlkalinity] = w[IonSlot::Bicarbonate] = lc.bicarbonate;
    w[IonSlot::PAlkalinity] = w[IonSlot::Carbonate] = lc.carbonate;
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = 3;
    UnitSettings.balancing.carbonateState = 0;
    AcidFeed = AlkaliFeed = 0;
    float p, a;
    DoseToTargetPh(0, 1.0f, ph, &p, &a);
    DirectGridCell d{};
    d.acidFeed = AcidFeed;
    d.alkaliFeed = AlkaliFeed;
    w[IonSlot::Ph] = ph;
    RunChemistryEngine();
    SetModelWater(WorkingAnalysis.values);
    CoupleProductsWithWater();
    d.results = EngineResults;
    CopyAnalysisValues(d.water, WorkingAnalysis.values);
    d.dose = CouplingOutputs.productDose[0];
    d.rate = CouplingOutputs.metalRate[0];
    LastCarbonate = lc;
    std::memcpy(ConstantsBlock, constants, sizeof constants);
    WorkingFromBase();
    return d;
}
