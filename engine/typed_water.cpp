// The engine's reading of a typed water: its passes on a held copy of the engine's records, and
// what JudgeWater says of it.
#include "engine/typed_water.h"

#include "engine/analysis.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/ion_balance_rounds.h"
#include "engine/results.h"
#include "engine/speciation.h"
#include "engine/units.h"

#include <algorithm>

namespace {

// The preparation pass of a typed water: its carbonate from the alkalinity as typed (the
// corrected form as species). How its speciation ended.
SearchResult PrepareTypedWater(const float* values, std::int16_t form) {
    float* w = WorkingAnalysis.values;
    std::copy_n(values, IonSlot::Count, w);
    if (form == AlkForm::Corrected) {
        w[IonSlot::Bicarbonate] = w[IonSlot::MAlkalinity];
        w[IonSlot::Carbonate] = w[IonSlot::PAlkalinity];
    }
    w[IonSlot::RunAlkalinityForm] = form;
    w[IonSlot::RunCorrectedCarbonate] = form == AlkForm::Corrected ? 1.0f : 0.0f;
    w[IonSlot::RunBasis] = ConcentrationBasis;
    UnitSettings.carbonConservationMode = 0;
    UnitSettings.balancing.carbonateState = 0;
    UnitSettings.balancing.cationBalanced = 0;
    UnitSettings.balancing.anionBalanced = 0;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    return RunChemistryEngine(); // preparation pass
}

bool FoundWater(const SearchResult& speciation) {
    return speciation.end != SearchEnd::NoRoot;
}

} // namespace

TypedWaterReading ReadTypedWater(const float* values, TypedWaterBalance balance) {
    const BorrowedEngineState held(EnginePart::EngineRecords);
    float typed[IonSlot::Count];
    std::copy_n(values, IonSlot::Count, typed);
    const std::int16_t form = UnitSettings.alkalinityForm;
    TypedWaterReading r{};
    if (!EnteredTotalAlkalinity(form, typed[IonSlot::MAlkalinity], typed[IonSlot::PAlkalinity],
                                &r.typedAlkalinityCaCO3))
        r.typedAlkalinityCaCO3 = typed[IonSlot::TotalAlkalinity];

    r.settled = FoundWater(PrepareTypedWater(typed, form));
    r.dissolvedMgL = LastSpeciationLoop.dissolvedMgL;
    // Balanced as the recalculation balances it; however its rounds end, the water is the one
    // they leave, as the recalculation's is (which says a balance it did not meet).
    if (balance == TypedWaterBalance::AsRecalculated)
        static_cast<void>(RunIonBalanceRounds(
            typed, [&typed](int ion, float balanced) { typed[ion] = balanced; },
            [&] { r.settled = FoundWater(PrepareTypedWater(typed, form)) && r.settled; }));

    // The full pass, with the species of the preparation as corrected carbonate.
    float* w = WorkingAnalysis.values;
    w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    w[IonSlot::RunAlkalinityForm] = AlkForm::Corrected;
    w[IonSlot::RunCorrectedCarbonate] = 1.0f;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    const SearchResult full = RunChemistryEngine();
    r.settled = FoundWater(full) && r.settled;
    r.fullPassSettled = SearchGaveValue(full.end);

    r.dicMgL = EngineResults[ResultSlot::Dic];
    r.carbonicAcidMgL = EngineResults[ResultSlot::CarbonicAcid];
    r.hydroxideCaCO3 = EngineResults[ResultSlot::HydroxideAlkalinity];
    r.mAlkalinityCaCO3 = EngineResults[ResultSlot::MAlkalinity];
    return r;
}

WaterFacts FactsOfReading(const TypedWaterReading& r, std::int16_t alkalinityForm) {
    WaterFacts f;
    f.holdsWater = r.settled;
    f.carbonicAcid = r.carbonicAcidMgL;
    f.alkalinityHeld = AlkalinityHeldInForm(alkalinityForm);
    f.mAlkalinity = r.typedAlkalinityCaCO3;
    f.hydroxide = r.hydroxideCaCO3;
    return f;
}

bool CarbonBeyondAnyWater(const TypedWaterReading& r) {
    // A reading of no water has no carbonic acid to weigh (NoWaterInReading says what it is).
    return JudgeWater(FactsOfReading(r, AlkForm::Corrected)) == NoWater::CarbonBeyond;
}

bool NoWaterInReading(const TypedWaterReading& r) {
    return JudgeWater(FactsOfReading(r, AlkForm::Corrected)) == NoWater::DissolvedBeyond;
}

bool AlkalinityBelowHydroxide(const TypedWaterReading& r, std::int16_t alkalinityForm) {
    // The alkalinity alone: its carbonic acid is CarbonBeyondAnyWater's to weigh.
    WaterFacts f = FactsOfReading(r, alkalinityForm);
    f.carbonicAcid = 0;
    return JudgeWater(f) == NoWater::AlkalinityBelowHydroxide;
}
