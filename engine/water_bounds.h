// What a litre of water can hold: the most of a pH control's chemical a dosing may feed, the mass
// of the litre its dissolved matter must leave water in, the most carbon dioxide a water may hold,
// the least M alkalinity beside its hydroxide, the most hydroxide its cations carry; and the one
// judgement of a water that cannot be (JudgeWater), which the input form, the dosed water, the
// blend grids' cells at a pH, the multi-mix sources and the workspace's mix sources hold a water
// to. Below the speciation loop, which holds its litre to HoldsWater: nothing here runs the engine
// (engine/typed_water.h reads a typed water through it).
#pragma once

#include <cstdint>
#include <limits>

// The most of a pH control's chemical a litre of water can take [mg/L of the commercial product,
// carbon dioxide as CO2]: 200 g, a fifth of the litre's own mass. A feed brings up to twice its
// mass of ions into the water (lime and caustic soda their calcium or sodium and, as bicarbonate,
// the alkalinity they add): past the bound that is more than 400,000 mg/L, beyond the dissolved
// solids of the saltiest brine (salt saturates water at about 360 g per litre), and the two
// together come near the litre's own mass, where the engine's conversion to molality turns negative
// and so do the dissolved solids. The activity model of a dilute water means nothing long before
// (it holds to an ionic strength of about 0.5 mol/L; 200,000 mg/L of caustic soda alone is 5 mol/L
// of sodium): the bound marks where no water is left at all, not where the model ends.
constexpr float MostFeedMgL = 200000.0f;

// Whether a dosing's feeds (AcidFeed, AlkaliFeed: mg/L of the commercial products) pass what a
// litre of water can take. A feed that is not a number passes it.
bool FeedBeyondAnyWater(float acidFeed, float alkaliFeed);
// The same for the feeds of the last DoseToTargetPh (AcidFeed and AlkaliFeed as it left them): a
// water dosed so is no water, and a route that doses to a pH shows none.
bool LastFeedBeyondAnyWater();

// The mass of a litre of water [mg]. The engine takes a litre of a water to hold this mass less
// what is dissolved in it as its water (molality = mg/L / (LitreMassMg - dissolved mg/L) per gram
// of the species): a water whose dissolved matter weighs as much as the litre, or more, holds no
// water at all (HoldsWater), and no speciation settles in it.
constexpr double LitreMassMg = 1e6;

// Whether the dissolved matter of a litre [mg/L, as the engine sums the totals it converts] leaves
// the litre any water: it weighs less than the litre itself. A sum that is not a number leaves
// none.
inline bool HoldsWater(double dissolvedMgL) {
    return dissolvedMgL < LitreMassMg;
}

// The most carbon dioxide a litre of water holds [mol/L]: water dissolves at most about 1.5
// mol/kg, at the pressure at which the gas liquefies (some 64 bar at 25 C) and beyond. A pH and
// an alkalinity that imply more carbonic acid than this describe no water: below the end point of
// the alkalinity every typed unit of it needs (H+ / K1) units of carbonic acid beside it.
// Bicarbonate and carbonate are bounded by their cations, not here.
constexpr double MostCarbonDioxideMolL = 2.0;

// The two ways a water's values describe no water, one rule each for the typed water of the input
// form and the water a dosing makes:
// - carbonic acid [mg/L as H2CO3] past MostCarbonDioxideMolL;
// - an M alkalinity [mg/L as CaCO3] below what the water's hydroxide alone carries at its pH (less
//   its hydrogen ions where they count), by more than 1 mg/L as CaCO3, so that a water without
//   alkalinity near pH 7 is not taken for one: its carbonate alkalinity would be negative, and
//   the engine computes such a water with the alkalinity of its hydroxide and other bases and no
//   carbonate.
bool CarbonicAcidBeyondAnyWater(float carbonicAcidMgL);
bool AlkalinityBelowHydroxide(float mAlkalinity, float hydroxide);

// A third, for every water a route shows at a pH: its anions beyond what its cations carry. Its
// M alkalinity [mg/L as CaCO3, as the engine computes the water: a water below its hydroxide with
// the alkalinity of its hydroxide, its hydrogen ions and bisulfate taken away] and its other anions
// [chloride, sulfate, nitrate and the rest its M alkalinity does not count, mg/L as CaCO3 as
// equivalents] pass its cations [mg/L as CaCO3, as equivalents, without the hydrogen ions its M
// alkalinity counts] by more than ChargeTolerance of them: 1 mg/L as CaCO3 at least, so that a
// water without ions near pH 7 is not taken for none, and a part in a thousand of its anions (the
// M alkalinity and its other anions, of either sign), the speciation's tolerance, within which an
// acid water's mineral acidity and the sulfate that brought it are one (a sulfuric acid feed adds
// 0.96 mg/L of sulfate per mg/L as CaCO3 it takes away, 96.06 / 100.09 of it by weight). Each
// equivalent of anion needs one of cation: no water is so. (The cooling
// water of M alkalinity 250 and 1,086 mg/L as CaCO3 of cations, left at pH 12 and 110 C, would
// hold 141,554 of hydroxide beside its chloride and sulfate.) A value that is not a number passes
// no bound. An analysis that leaves out a cation of its own anions (`leftOut`, mg/L as CaCO3: what
// its typed alkalinity and other anions pass its cations by) is taken as typed: it stands beside
// the tolerance, not on top of it. Within the tolerance the two are one, an analysis a little off
// its balance; beyond it the water may hold no more anions than its analysis left out, within the
// milligram and the speciation's part. (The brine of 40,000 mg/L of sodium, 0.8 % short of its
// cations as typed, shown at pH 12.33 without a feed with the alkalinity of its hydroxide, 1,696
// mg/L as CaCO3, passes its cations by 2.5 %: counted on top of the tolerance, its analysis's 725
// mg/L as CaCO3 let it hold 1,800 more of hydroxide than its cations carry.)
constexpr float ChargeTolerance = 0.02f;
bool AnionsBeyondCations(float mAlkalinity, float anions, float cations, float leftOut = 0);

// A fourth, for a water fed a chemical: the water its feed makes holds the alkalinity the feed
// brings it to [mg/L as CaCO3: the feed is that alkalinity's change times the chemical's factor].
// Shown with another M alkalinity [mg/L as CaCO3] by more than FeedAlkalinityTolerance of it (1
// mg/L as CaCO3 at least), it is not the water its feed makes. A value that is not a number passes
// no bound.
constexpr float FeedAlkalinityTolerance = 5e-3f;
bool NotItsFeedsWater(float shownAlkalinity, float feedAlkalinity);

// A fifth, for a water fed an alkali that brings no carbon (caustic soda, caustic potash, lime):
// above CarbonHeldAbovePh (the end point of the P alkalinity, above which a water holds no free
// carbon dioxide) its carbon is bicarbonate and carbonate, and none of it leaves for the air, so
// that such a water holds at least the carbon of the water it is fed from at that pH or above [its
// D.I.C. and that water's, mg/L as C]. One that holds less by more than CarbonKeptPart of it (the
// rounding of the carbon through the passes: a water fed 0.001 pH above the one it is fed from
// holds a part in a thousand more) is none: the dosing's relation takes its alkalinity so near the
// hydroxide of its pH that the carbonate left beside it cannot carry that carbon. Below
// CarbonHeldAbovePh the relation's water gives carbon dioxide to the air, and is not held to it. A
// value that is not a number passes no bound.
constexpr float CarbonHeldAbovePh = 8.3f;
constexpr float CarbonKeptPart = 1e-4f;
bool CarbonLostBelow(float dic, float leastDic);

// Why a water is none, in the order JudgeWater looks: the first that holds is the answer.
enum class NoWater {
    None,                     // it is one
    DissolvedBeyond,          // its dissolved matter leaves its litre no water (HoldsWater)
    FeedBeyond,               // its feed passes what a litre of water can take
    CarbonNotKept,            // fed an acid, it could not be made to keep its carbon
    CarbonBeyond,             // it holds more carbonic acid than any water can
    CarbonLost,               // fed an alkali without carbon, it holds less than it was fed from
    NotItsFeedsWater,         // fed, it shows another M alkalinity than its feed brings
    AnionsBeyondCations,      // its alkalinity and other anions pass what its cations carry
    SolidsBeyond,             // its dissolved solids weigh as much as its litre (HoldsWater)
    AlkalinityBelowHydroxide, // its M alkalinity lies below what its hydroxide alone carries
};

// What is known of a water to judge it by. Each member left as it starts is within its bound, so
// that a caller gives only what it holds the water to.
struct WaterFacts {
    bool holdsWater = true; // its speciation settled on a water (HoldsWater of what it converted)
    // Its Calculated T.D.S. (a full pass's), mg/L, held to HoldsWater: beside what its speciation
    // converted it weighs the hydroxide or the carbonic acid the pH gives a water far from its own.
    float dissolvedSolids = 0;
    float acidFeed = 0;     // the feeds it was dosed with, mg/L of the commercial products
    float alkaliFeed = 0;   //
    bool carbonKept = true; // false: fed an acid, the feed that keeps its carbon was not found
    float carbonicAcid = 0; // mg/L as H2CO3
    // Whether its M alkalinity is held to its hydroxide: not for an alkalinity typed as
    // bicarbonate and carbonate, nor for a water without carbonate, which the engine computes with
    // the alkalinity of its hydroxide and other bases.
    bool alkalinityHeld = false;
    // Fed a chemical, its M alkalinity the one its feed leaves: one held to its hydroxide and
    // below it is no water whatever its cations, as the dosing's relation gives none there.
    bool fed = false;
    // The alkalinity its feed brings it to, mg/L as CaCO3, where its shown M alkalinity is held to
    // it (NotItsFeedsWater); not a number where it is not. `heldToFeed` false: the rounds that
    // bring its shown M alkalinity to it did not close on it, and the water shown is not the one
    // its feed makes.
    float feedAlkalinity = std::numeric_limits<float>::quiet_NaN();
    bool heldToFeed = true;
    // Fed an alkali that brings no carbon above CarbonHeldAbovePh, its D.I.C. and the least it
    // holds (CarbonLostBelow), mg/L as C; the least not a number where it is not held to one.
    float dic = 0;
    float leastDic = std::numeric_limits<float>::quiet_NaN();
    float mAlkalinity = 0; // mg/L as CaCO3
    float hydroxide = 0;   // the alkalinity its hydroxide alone carries, mg/L as CaCO3
    // Where it is held to its charge (AnionsBeyondCations): the M alkalinity the engine computes it
    // with and its other anions, and the cations that carry them, mg/L as CaCO3 as equivalents; the
    // cations infinite where it is not; and what its analysis leaves out of its cations.
    float shownAlkalinity = 0;
    float anions = 0;
    float cations = std::numeric_limits<float>::infinity();
    float leftOut = 0;
};

// The one judgement of a water that cannot be: the first of the NoWater reasons that holds
// (HoldsWater of its speciation, FeedBeyondAnyWater, the kept carbon, CarbonicAcidBeyondAnyWater,
// CarbonLostBelow, NotItsFeedsWater, AnionsBeyondCations, HoldsWater of its dissolved solids,
// AlkalinityBelowHydroxide), or NoWater::None. The carbonic acid and the hydroxide come before the
// solids they weigh down, as the cause before the sum; a water below its hydroxide is computed with
// the alkalinity of its hydroxide, so it is held to its cations and its litre first, but for a fed
// water, which the dosing's relation leaves below its hydroxide: that is the cause it is none, and
// the carbon lost on the way there the next. Each caller answers it its own way.
NoWater JudgeWater(const WaterFacts& facts);

// Whether the engine computes a water judged `why`: one that is a water, and one whose M
// alkalinity lies below its hydroxide (its cations carrying that hydroxide), which it computes with
// the alkalinity of its hydroxide and other bases and no carbonate. Any other is no water to
// compute.
constexpr bool ComputedAsAWater(NoWater why) {
    return why == NoWater::None || why == NoWater::AlkalinityBelowHydroxide;
}

// Whether a water typed in `alkalinityForm` has its M alkalinity held to its hydroxide: the forms
// in which the M alkalinity is typed, not 2 and 3 (the bicarbonate and carbonate).
bool AlkalinityHeldInForm(std::int16_t alkalinityForm);

// Whether a water was computed with another alkalinity than the one typed: its M alkalinity as
// typed (`values`, the 64 values as the input form stores them, M and P in `alkalinityForm`) lies
// below the hydroxide alone of the water computed (`results`, a ResultVector's 80 slots), as
// AlkalinityBelowHydroxide reads a typed water. The engine computes such a water with the
// alkalinity of its hydroxide and other bases. Never for the forms of bicarbonate and carbonate,
// nor for the results of no water.
bool ComputedAboveTypedAlkalinity(const float* values, const float* results,
                                  std::int16_t alkalinityForm);

// The alkalinity of a water's hydroxide less its hydrogen ions [mg/L as CaCO3], from the results
// of a preparation pass or a full pass (its P alkalinity less half its carbonate alkalinity): the
// alkalinity the water has without carbonate and other bases.
float HydroxideLessHydrogen(const float* results);
