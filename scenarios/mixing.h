// One mixing of waters for the two-water blend, its 3D grids and the multi-source mix.
//
// The mixed water is the waters' entered values at their weights, computed as the same water
// typed in and recalculated would be. Mixing keeps the waters' alkalinity and carbon: its pH and
// the M alkalinity it is computed with are those at which its results carry the waters'
// alkalinity (their M alkalinity and what their other acid-base pairs add, the bisulfate of an
// acid water taking away, as a proton balance counts them) and dissolved inorganic carbon, as
// their results hold them, at its temperature. A water mixed alone is that water. A pH control
// doses the mixed water to a target by the program's one dosing rule, as the pH target doses a
// typed water; a water whose pH was not found is not dosed.
//
// The same waters mix to one water whatever units they were typed in: the mixing converts each
// water's values as the engine reads them into one set of units (the mg/L basis, the first unit
// of each ion, the M and P alkalinity as CaCO3), computes and doses the mixed water there, and
// gives it back in the user's units. Where the alkalinity typed cannot carry the waters' carbon (an
// acid water's near pH 2, a caustic water's above pH 13: it lies in the last digits of the
// alkalinity), the carbon is held as carbonate species at each pH the search tries. Its total
// alkalinity (slot 1) is mg/L as CaCO3 on every basis and in every form, below 0 (mineral acidity)
// where an acid water takes away more than the others bring.
#pragma once

#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "scenarios/dosed_water.h"

#include <string>

// One water of a mix: its entered values as its recalculation stored them (user's units), its
// results, its weight as a fraction (weights are used as given, not normalised), and the
// bicarbonate and carbonate (mg/L) of its recalculation's preparation pass, when known.
struct MixSource {
    const float* analysis;
    const ResultVector* results;
    float weight;
    const float* prepared = nullptr; // {HCO3, CO3}
};

// How a dose to a pH target went.
enum class MixDose {
    None,        // not asked for
    Fed,         // fed, the water computed at the target
    AtTarget,    // the target is the water's own pH: nothing to feed
    Unreachable, // the pH control does not move the water toward the target: nothing fed, the
                 // water shown at its own pH
    NotFound,    // the mixed water's pH was not found: nothing is dosed from it, and its values
                 // read N/A
};

struct MixRequest {
    bool atTemperature = false; // the mixed water at `temperature` (user's unit), not the
    float temperature = 0;      // weighted temperature of the waters
    bool atPh = false;          // the mixed water at pH `ph` instead of its own
    float ph = 0;
    bool dose = false; // dosed to `target` by the pH control (PhControlMode and its chemicals)
    float target = 0;
};

struct MixOutcome {
    // How the search for the mixed water's pH ended: Converged also where the pH was given (a
    // grid's pH axis) or the water is one alone; Settled where it carries the waters' alkalinity
    // to the speciation's tolerance only. Without a value (NoRoot: no pH from 1 to 14 carries the
    // waters' alkalinity and carbon; StepLimit: the search ran out of steps; NotANumber: a water
    // it tried could not be computed, and no pH is found from its values) nothing is dosed, and the
    // water shown is none (`none`): every value reads N/A, its pH included.
    SearchEnd phEnd;
    // Where the pH was not found, how the run of the water mixed (the waters' ions and alkalinity
    // at their weights) ended at the pH the search ended at: NoRoot where it finds no water in its
    // litre, StepLimit where its speciation does not settle, Converged where it is a water that
    // does not carry the waters' alkalinity (no pH of the range does).
    SearchEnd unfoundRun = SearchEnd::Converged;
    // The first water mixed (its index among the sources) that is none: its results hold no value
    // (its litre holds no water), so that it brings no alkalinity or carbon to mix, and the mixed
    // water is none, its pH not searched (phEnd NotSearched); -1 where every water mixed is one.
    int noneSource = -1;
    float ownPh;         // the mixed water's pH before any dose
    float predictedPh;   // the pH the dosing predicted for it (its pH control's starting point)
    DosingReport dosing; // how its dose went (LastDosing), where one was asked for
    MixDose dose;
    float acidFeed; // mg/L of the commercial chemicals (AcidFeed, AlkaliFeed)
    float alkaliFeed;
    double dic; // the waters' D.I.C. at their weights, mg/L as C
    // The mixed water as typed in: its entered values, its pH, and the alkalinity of its waters
    // (with carbon; without, none: its hydroxide and other bases carry theirs).
    float typed[64];
    // Dosed by the translated pH-alkalinity relation of a mixed water that holds no alkalinity:
    // the relation cannot be translated from it, as the input form says of such a water.
    bool relationNotTranslated;
    // A dose to the target that would pass what a litre of water can take: refused, nothing fed
    // (dose Unreachable), the water shown at its own pH.
    RefusedFeed refused;
    // The water shown, where it is none (beyondAnyWater, with why): one not fed (a fed water is
    // judged as it is dosed) nor mixed alone (the water as typed), judged as every water a route
    // shows (JudgeWater: its run found a water, its carbonic acid, its M alkalinity and other
    // anions within its cations and what the waters' analyses leave out of them, its dissolved
    // solids within its litre). Its values read N/A: the engine's results hold none, and neither
    // do its M and P alkalinity, its carbonate and its dissolved carbonic acid. A water whose pH
    // was not found is none as well, its pH read N/A too (`why` then says what the water at the
    // pH the search ended at is, NoWater::None where it is a water).
    RefusedFeed none;

    bool PhFound() const { return SearchGaveValue(phEnd); }
};

// Why the pH of a mixed water was or was not found, for what the blend, its grids and the
// multi-source mix say of it: found (the search gave a value); not searched where a water mixed is
// none (SourceNone, said in the words of SourceOfNoWaterMixed); not found where the water mixed
// finds no water in its litre at the pH the search ended at (NoWater), or does not settle there
// (Unsettled), or is a water there and no pH of the search's range holds the waters' alkalinity
// (NoPhHolds), which they say in the words of NoPhHoldsWatersMixed.
enum class MixedPhFound {
    Found,
    SourceNone,
    NoWater,
    Unsettled,
    NoPhHolds,
};
MixedPhFound MixedPhFoundOf(const MixOutcome& outcome);
extern const char NoPhHoldsWatersMixed[];
extern const char SourceOfNoWaterMixed[];

// Mixes the waters and computes the mixed water. Leaves it in the working analysis (at the pH
// shown, its M and P alkalinity as a typed water holds them in the AlkalinityForm, its carbonate
// species and carbonic acid as the engine left them) and its full pass in the engine's results;
// a water shown that is none (MixOutcome::none) with no value in either (nor a pH, where its pH
// was not found).
// The records a recalculation sets up and leaves for the drivers (the base analysis and its model
// copy, the carbonate state of the preparation pass, the ConstantsBlock and the engine's side
// values, the unit settings' run state) are given back as they were.
MixOutcome MixWaters(const MixSource* sources, int n, const MixRequest& request);

// The text of a warning about mixed waters whose pH was not found or whose pH target could not be
// reached; `point` names the water ("the mixed water", "the blend at 33.33 % Water One"). The pH
// it says the water is shown at is the one MixWaters left it at: its own, or the target it was fed
// to. Empty when there is nothing to say.
std::string MixOutcomeText(const MixOutcome& outcome, const char* point, float target);
