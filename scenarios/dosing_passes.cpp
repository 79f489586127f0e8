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

// The rounds of the species scaled to the carbon (a few settle it to float noise), and the carbon
// held: within a part in a million it is the carbon aimed at; within a hundred-thousandth, after
// the rounds, near enough.
constexpr int kHoldingRounds = 4;
constexpr double kCarbonHeld = 1e-6;
constexpr double kCarbonSettled = 1e-5;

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

SearchResult PrepareHoldingCarbon(float ph, double carbon) {
    const double k1 = ConstantsBlock[ConstSlot::K1Cond];
    const double k2 = ConstantsBlock[ConstSlot::K2Cond];
    const double gammaH = ConstantsBlock[ConstSlot::GammaH];
    const double h = std::pow(10.0, -static_cast<double>(ph)) / gammaH;
    const double share = 1.0 / (h / k1 + 1.0 + k2 / h); // of the carbon as bicarbonate
    if (!(k1 > 0 && k2 > 0 && gammaH > 0 && share > 0 && std::isfinite(share)))
        return {0.0, NAN, SearchEnd::NotSearched, 0};
    const double bicarbonate = carbon * share * BicarbonateMgPerMol;
    const double carbonate = carbon * share * k2 / h * CarbonateMgPerMol;
    // The carbon the preparation pass holds with both species scaled by s.
    auto held = [&](double s) {
        W[IonSlot::Ph] = ph;
        W[IonSlot::MAlkalinity] = W[IonSlot::Bicarbonate] = static_cast<float>(s * bicarbonate);
        W[IonSlot::PAlkalinity] = W[IonSlot::Carbonate] = static_cast<float>(s * carbonate);
        SetCarbonateFlags(CarbonateFlags::Corrected);
        UnitSettings.balancing.carbonateState = 0;
        const SearchResult run = RunChemistryEngine(); // preparation pass
        W[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        W[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        // A pass whose speciation did not settle holds no carbon found (ScaleUntilHeld:
        // NotANumber).
        return SearchGaveValue(run.end) ? PreparedCarbon() : NAN;
    };
    return ScaleUntilHeld(held, 1.0, carbon,
                          SearchLimits{.evaluations = kHoldingRounds,
                                       .relativeTolerance = kCarbonHeld,
                                       .relativeSettled = kCarbonSettled});
}

double FullPassCarbon() {
    return LookAtFullPass([](const SearchResult& run) {
        return SearchGaveValue(run.end) ? EngineResults[ResultSlot::Dic] / DicCarbonMgPerMol : NAN;
    });
}
