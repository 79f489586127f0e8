// The steps the dosing of the base water shares: the base water made ready to dose, the dosing to a
// pH in the first units, the preparation pass of the dosed water and the carbon it holds, the base
// water left as it is, the carbon of the full pass that follows.
#include "scenarios/dosing_passes.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "state/profile_records.h"

#include <cmath>

namespace {

float* const W = WorkingAnalysis.values;

} // namespace

void BaseWaterWithItsCarbonate() {
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::MAlkalinity] = W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::PAlkalinity] = W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

bool AtOwnPhAndTemperature(float ph) {
    return std::fabs(ph - BaseAnalysis[IonSlot::Ph]) <= SameConditionTolerance &&
           std::fabs(W[IonSlot::Temperature] - BaseAnalysis[IonSlot::Temperature]) <=
               SameConditionTolerance;
}

void PrepareBaseWaterAsItIs() {
    BaseWaterWithItsCarbonate();
    SetCarbonateFlags(CarbonateFlags::Corrected);
    UnitSettings.balancing.carbonateState = 1;
}

void BaseWaterReadyToDose(float temperature) {
    BaseWaterWithItsCarbonate();
    W[IonSlot::Temperature] = temperature;
    AcidFeed = 0;
    AlkaliFeed = 0;
    SavedBicarbonate = LastCarbonate.bicarbonate;
    SavedCarbonate = LastCarbonate.carbonate;
}

DosingInFirstUnits::DosingInFirstUnits()
    : basis_(ConcentrationBasis),
      base_(conversion_.Identity() ? EnginePart::None : EnginePart::BaseAnalysis) {
    if (conversion_.Identity())
        return;
    CopyAnalysisValues(user_, BaseAnalysis);
    conversion_.ToFirstUnits(user_, first_);
    units_.emplace();
    first_[IonSlot::RunBasis] = ConcentrationBasis;
    SetBaseWater(first_);
}

DosingInFirstUnits::~DosingInFirstUnits() {
    if (conversion_.Identity())
        return;
    conversion_.ToUserUnits(user_, first_, W);
    units_.reset();
    W[IonSlot::RunBasis] = basis_;
}

bool DoseBaseWaterToPh(float targetPh, float* phOut, float* alkalinityOut) {
    const bool ownCondition = AtOwnPhAndTemperature(targetPh);
    // The dosing's own path for a water that is left as it is.
    const WithoutPhControl unfed(ownCondition);
    DoseToTargetPh(0, 1.0f, targetPh, phOut, alkalinityOut);
    return ownCondition;
}

SearchResult PrepareDosedWater(float ph) {
    W[IonSlot::Ph] = ph;
    SetCarbonateFlags(CarbonateFlags::SettingsForm);
    UnitSettings.balancing.carbonateState = 0;
    const SearchResult run = RunChemistryEngine(); // preparation pass
    W[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    return run;
}

double PreparedCarbon() {
    return W[IonSlot::Bicarbonate] / BicarbonateMgPerMol +
           W[IonSlot::Carbonate] / CarbonateMgPerMol +
           W[IonSlot::CarbonicAcid] / CarbonicAcidMgPerMol;
}

double FullPassCarbon() {
    return LookAtFullPass([](const SearchResult& run) {
        return SearchGaveValue(run.end) ? EngineResults[ResultSlot::Dic] / DicCarbonMgPerMol : NAN;
    });
}
