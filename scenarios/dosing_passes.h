// The steps of dosing the base water to a pH that the dosed water (dosed_water.h), the waters its
// dosing starts from (starting_water.h) and the carbon an acid-fed water keeps (kept_carbon.h)
// share: the base water made ready to dose, the dosing to a pH (DoseBaseWaterToPh) in the first
// units, the preparation pass of the dosed water and the carbon it holds, the base water left as it
// is, and a look at the full pass the routes make next. The bottom of the dosing's layers: it calls
// no other dosing file, only the first units (first_units.h).
#pragma once

#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "scenarios/first_units.h"
#include "state/water_steps.h"

#include <cstdint>
#include <optional>

// How far the full pass of a prepared water may hold more carbon than its preparation, as a part
// of it: twice the speciation's tolerance.
constexpr double FullPassDrift = 2e-3;

// The base water with the carbonate species of its recalculation's preparation pass, in the
// working analysis.
void BaseWaterWithItsCarbonate();

// Whether the base water is at its own pH `ph` and, in the working analysis, its own temperature,
// within SameConditionTolerance.
bool AtOwnPhAndTemperature(float ph);

// The base water left as it is, ready for the full pass its recalculation made: the working
// analysis from the base water with the carbonate species of its preparation (LastCarbonate) as
// corrected carbonate, the preparation counted as done.
void PrepareBaseWaterAsItIs();

// The base water at `temperature` with the carbonate state of its recalculation, nothing fed:
// what the dosing starts from.
void BaseWaterReadyToDose(float temperature);

// While it lives, the base water and the unit settings are in the first units, in which a water is
// dosed and prepared: in them the dosing adds a feed's ions, takes its alkalinity and predicts the
// pH by one rule, which reads a water the same whatever units it was typed in. In the user's
// units it wrote its total alkalinity in epm on the epm basis, which the preparation pass reads as
// mg/L as CaCO3 (a water typed in epm dosed to pH 7.5 showed an M alkalinity of 2.50 instead of
// 125), added a sulfuric acid feed's sulfate on the epm basis by 49 where the engine reads it by
// 48.03 (2 % short), a hydrochloric acid feed's chloride at half the mg/L rule, wrote back an M
// alkalinity in French degrees by 10.1 where the engine reads it by 10 and the bicarbonate and
// carbonate form by 1.219 for 1.2191 (1 % and 0.01 % short of the alkalinity the feed left), and
// took the logarithm of 50.05 times the total carbon for the curves' carbon prediction on the epm
// basis (2.5 pH units apart, so that a control fed the other chemical or none). At its end the
// working analysis goes back into the user's units: the dose's ions converted, the other values
// the base water's own.
class DosingInFirstUnits {
public:
    DosingInFirstUnits();
    ~DosingInFirstUnits();
    DosingInFirstUnits(const DosingInFirstUnits&) = delete;
    DosingInFirstUnits& operator=(const DosingInFirstUnits&) = delete;

private:
    const FirstUnitConversion conversion_;
    const std::int16_t basis_;
    // The base water in the user's units, borrowed while the first units hold it.
    const BorrowedEngineState base_;
    std::optional<FirstUnits> units_;
    float user_[IonSlot::Count];
    float first_[IonSlot::Count];
};

// The base water in the working analysis dosed to a pH by DoseToTargetPh, at the temperature the
// caller has set in the working analysis. At the base water's own pH and temperature nothing is
// fed and its carbonate stays: that point is the base water itself, whatever pH the pH prediction
// would give it. True at that point.
bool DoseBaseWaterToPh(float targetPh, float* phOut, float* alkalinityOut);

// The preparation pass of the dosed water at pH `ph`: its carbonate from the alkalinity the
// dosing wrote back, in the alkalinity form; its M and P the bicarbonate and carbonate of the
// pass. Returns how the pass ended. A dosed water's route reads no end of it: the full pass the
// route makes next is the water's run, and a dosed water is held to the bound of its feed rather
// than to its speciation (JudgeDosedWater); only a bound drawn from the preparation itself reads
// it.
SearchResult PrepareDosedWater(float ph);

// The carbon [mol/L] the preparation pass left in the working analysis.
double PreparedCarbon();

// The preparation pass of the water in the working analysis at pH `ph` holding `carbon` [mol/L]:
// its carbonate read as species (the corrected form), bicarbonate and carbonate spread by the
// conditional constants of the last pass at that pH and scaled until the pass holds the carbon.
// Through the alkalinity the carbon of an acid water is the small remainder of its mineral
// acidity less its hydrogen ions and bisulfate (at pH 2, a hundred-thousandth of it), and that of
// a caustic water the small remainder of its alkalinity less its hydroxide, which neither the
// float alkalinity nor an estimate of the hydrogen ions can carry; as species it is carried whole.
// Its M and P are left the bicarbonate and carbonate of the pass. Returns how ScaleUntilHeld
// ended, with the scale of the species last tried (x) and the part its carbon lies off `carbon`
// (fx): Converged within a part in a million, Settled within a hundred-thousandth after four
// rounds, StepLimit beyond it; NotSearched where the constants give no spread (no pass made),
// NoRoot where a pass held no carbon at all and NotANumber where one found none (its speciation
// did not settle).
SearchResult PrepareHoldingCarbon(float ph, double carbon);

// What the preparation of a dosed water writes: put back before a water it starts from, or is held
// to, is looked at, which is then looked up under the records the dosing read.
constexpr EngineParts PreparationWrites =
    EnginePart::WorkingWater | EnginePart::LiveResults | EnginePart::Units |
    EnginePart::AllConstants | EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
    EnginePart::SideValues | EnginePart::OrthophosphateSteps | EnginePart::SavedSpecies |
    EnginePart::SavedCarbonicAcid | EnginePart::BaseAnalysis | EnginePart::ModelWater;

// A look at the full pass the routes make next on the prepared water: `read` takes what it needs
// of the pass's results, given how the pass ended, and every record the pass writes is put back.
template <class Read> auto LookAtFullPass(Read read) {
    const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                   EnginePart::Units | EnginePart::AllConstants |
                                   EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
                                   EnginePart::SideValues | EnginePart::OrthophosphateSteps);
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    return read(RunChemistryEngine()); // full pass
}

// The carbon [mol/L] the full pass of the prepared water holds, counted as the page counts its
// D.I.C.; none (NaN) where its speciation did not settle, and no carbon is found so.
double FullPassCarbon();
