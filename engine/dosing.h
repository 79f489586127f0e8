// Dosing to a target pH: DoseToTargetPh brings the working analysis to a target pH by the acid or
// alkali of the pH control, reports the feed of the commercial chemical in AcidFeed or
// AlkaliFeed and adds the ion the chemical brings. It works on the carbonate state of the base
// water's preparation pass (working slots 29, 30, 43 and the ConstantsBlock), which the caller
// restores before the call; the caller then sets the pH to the target and runs the engine.
#pragma once

#include <cstdint>

// Acid choices (UnitSettings.acidChoice).
namespace AcidKind {
constexpr int None = -1;
constexpr int Sulfuric = 0;     // "98% Sulfuric Acid": sulfate grows
constexpr int Hydrochloric = 1; // "35% Hydrochloric Acid": chloride grows
constexpr int CarbonDioxide = 2;
constexpr int Nitric = 3; // "53% Nitric Acid": nitrate grows
} // namespace AcidKind

// Alkali choices (UnitSettings.alkaliChoice).
namespace AlkaliKind {
constexpr int None = -1;
constexpr int Lime = 0; // calcium grows
constexpr int SodaAsh = 1;
constexpr int SodiumBicarbonate = 2;
constexpr int CausticSoda = 3;
constexpr int CausticPotash = 4; // potassium grows
constexpr int Limestone = 5;
} // namespace AlkaliKind

// The feeds found by the last call, mg/L of the commercial product (carbon dioxide as CO2).
// Written by: engine scenarios
extern float AcidFeed;
extern float AlkaliFeed;

// flag and scale have no effect. *phOut receives the predicted pH, or the target when an acid
// other than carbon dioxide was fed or the water has no carbonate; *alkalinityOut the alkalinity
// at entry, or the alkalinity the curve gives at the target when a feed was computed from it.
void DoseToTargetPh(std::int16_t flag, float scale, float targetPh, float* phOut,
                    float* alkalinityOut);

// What the drivers know of the water, given before a call; every call clears it.
// - wholeAlkalinity [mg/L as CaCO3]: the water at entry as its page shows it, from the base
//   water's own pass: its M alkalinity, carbonate and hydroxide with its other bases (silicate,
//   borate, phosphate, sulfide, oxalate) less its hydrogen ions and bisulfate; dic [mg/L as C]:
//   the dissolved inorganic carbon an acid leaves the water at most, that of the water the
//   dosing starts from. Without them (`given` 0) the dosing counts the alkalinity of the
//   carbonate species and water alone, and the carbon of the carbonate species (slot 33).
// - keptCarbonAlkalinity [mg/L as CaCO3]: where an acid must leave the water its carbon, the
//   alkalinity at the target that holds it, as the preparation pass of a first dosing found it
//   (`keptGiven` 1); it replaces the dosing's estimate from the base water's constants, which
//   knows neither the bisulfate nor the other bases at the target. For a water without carbonate
//   it is the alkalinity at the target its hydroxide and other bases hold, as the preparation of
//   the water a first dosing fed found it: the estimate knows neither the temperature nor the
//   ionic strength of that water.
struct DosingEntryRecord {
    float wholeAlkalinity;
    float dic;
    std::int16_t given;
    float keptCarbonAlkalinity;
    std::int16_t keptGiven;
};
// Written by: engine scenarios
extern DosingEntryRecord DosingEntry;
void AdjustPhByDosing(std::int16_t flag, float scale, float targetPh, float* phOut,
                      float* alkalinityOut);

// The chemicals the pH control includes: an acid in the acid and both modes, an alkali in the
// alkali and both modes, each only when one is chosen (UnitSettings' acid and alkali choices).
bool ControlFeedsAcid(int acid);
bool ControlFeedsAlkali(int alkali);
// Whether an alkali brings no carbon: the hydroxides (lime, caustic soda, caustic potash); soda
// ash, sodium bicarbonate and limestone bring theirs.
bool AlkaliBringsNoCarbon(int alkali);

// How the last DoseToTargetPh (AdjustPhByDosing) ended; written by every call, read by the mixing
// of waters, the drivers' warnings and by tests.
enum class DosingPath {
    NoCarbonate,   // no carbonate system: straight to the target by the pH control
    NoFeed,        // the pH control does not feed the chemical the target takes: the predicted pH
    AtPrediction,  // the feed path with the target where the curve puts the water: nothing fed
    CarbonDioxide, // acid as carbon dioxide, by the carbon shift
    Acid,          // any other acid, by the curve's alkalinity at the target
    Alkali,        // by the curve's alkalinity at the target
};
// The chemical a target takes, whether or not the pH control feeds it: the one that makes the
// alkalinity change the curve asks (acid where the alkalinity falls, alkali where it rises).
enum class DosingNeed {
    Nothing, // the target is where the curve puts the water (or no pH control)
    Acid,
    Alkali,
};
struct DosingReport {
    DosingPath path;
    float predictedPh; // the working-water prediction; the entry pH on the no-carbonate path
    // The pH the curve whose inverse gives the feeds puts the water at, its alkalinity curve in
    // every carbon conservation mode: the chemical turns from acid below it to alkali above it.
    // Equal to predictedPh but where a total-carbon curve predicts; the entry pH on the
    // no-carbonate path.
    float relationPh;
    DosingNeed need;
    bool carbonate; // the water has a carbonate system: the curve's path
    // Whether the alkalinity at the target is known (the curve's inverse gave it, or the water
    // has no carbonate), and the alkalinity at entry and the one the needed chemical leaves at the
    // target [mg/L as CaCO3]; without it both are the alkalinity at entry.
    bool alkalinityChangeKnown;
    float entryAlkalinity;
    float neededAlkalinity;
    // Acid and alkali paths: whether the curve's inverse gave the alkalinity at the target
    // (without it the alkalinity stays and nothing is fed); false on every other path.
    bool targetAlkalinityFound;
    // Acid path: the curve's alkalinity at the target would hold more carbon than the water has,
    // so the water keeps its carbon, keptCarbon [mol/L], and the feed is taken from the
    // alkalinity that carbon leaves at the target. False (and 0) on every other path.
    bool carbonKept;
    float keptCarbon;
};
// Written by: engine
extern DosingReport LastDosing;

// The chemical that takes a water with a carbonate system to a target pH, and whether the pH
// control feeds it: the choice DoseToTargetPh makes from the water's prediction and the curve's
// alkalinity at the target. It reads its input alone.
struct DosingChoiceInput {
    float relationPh;  // the pH the alkalinity curve puts the water at (DosingReport::relationPh)
    float predictedPh; // the working-water prediction, from which carbon dioxide shifts the pH
    float targetPh;
    // Whether the curve's inverse gave the alkalinity at the target, and the alkalinity an acid
    // would take away there and an alkali add [mg/L as CaCO3]; without it both are 0.
    bool inverseFound;
    float acidRemoves;
    float alkaliAdds;
    int controlMode; // PhControlMode
    int acid;        // UnitSettings.acidChoice
    int alkali;      // UnitSettings.alkaliChoice
};
struct DosingChoice {
    DosingNeed need;
    // DosingPath::NoFeed: no pH control, or one that cannot move the water toward the target
    // (it lacks the chemical the need takes, or its acid is carbon dioxide and the prediction
    // lies at or below the target). Otherwise the feed path, which feeds nothing where the need
    // is nothing.
    bool noFeed;
};
// Half the step in which the pages show a pH: a target this close to the pH at which the control
// turns from acid to alkali (the relation pH) is that pH to the digit shown. Looser than the rule
// of a water's own pH (SameConditionTolerance, engine/analysis.h): the relation pH is drawn through
// an alkalinity, and meets the water's own pH only to the digit shown.
constexpr float TurningPhTolerance = 0.005f;

// The need follows the side of the target the relation pH lies on; it turns to the other
// chemical where the preferred one would not move the water (a curve that turns, or a negative
// alkalinity the curve gives no pH) and that one would, and to nothing where neither would.
// Without an inverse the relation pH alone decides. A control that cannot move the water toward a
// target within TurningPhTolerance of the relation pH meets it with nothing fed: the curve's
// alkalinity there and the water's differ in their last digits ("Translate Source pH" draws its
// relation through the alkalinity as typed, the dosing starts from the one the page computes), and
// a target at the water's own pH is not refused for them.
DosingChoice ChooseDosingChemical(const DosingChoiceInput& in);

// The older form of the dosing, which keeps the water's total carbonate (slot 33) instead of
// following a prediction curve. With a pH control mode other than 0 it feeds the difference
// between the alkalinity at entry and the alkalinity of that carbonate at the target: acid when
// positive (carbon dioxide through the carbon shift from the incoming *phOut, outside the epm
// basis only), alkali when negative; a control without that chemical feeds nothing. With a
// feed, slot 0 and *phOut become the target, slots 29, 30 and 43 the carbonate species there and
// *alkalinityOut the alkalinity there; without one *alkalinityOut is the alkalinity at entry.
// Nothing calls it.
void AdjustPhByDosingOld(std::int16_t flag, float scale, float targetPh, float* phOut,
                         float* alkalinityOut);

// The ion additions of the feeds, in the user's unit of the ion's slot. amount is the
// alkalinity removed (acid) or added (alkali), mg/L as CaCO3; nothing is added for an amount of
// 0 or less. Exposed for the drivers' older dosing form.
void AddAcidIon(int acidChoice, float amount);
void AddAlkaliIon(int alkaliChoice, float amount);
// The commercial-product factor of a feed.
double AcidFeedFactor(int acidChoice);
double AlkaliFeedFactor(int alkaliChoice);
