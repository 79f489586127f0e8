// The carbon an acid-fed water keeps: its preparation holding the carbon, the secant that finds its
// feed, and the rounds that aim the carbon lower again where its full pass holds more.
#include "scenarios/kept_carbon.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/start_values.h"
#include "scenarios/dosing_passes.h"

#include <cmath>

namespace {

float* const W = WorkingAnalysis.values;

} // namespace

int KeptCarbonFeedRounds = 6;
const StartValues kStartValues(RecordGroup::Program, KeptCarbonFeedRounds);

namespace {

// The carbon is aimed a part in ten thousand below the water's, so that a water fed an acid never
// holds more than it had. The full pass that follows the preparation closes its carbonate balance
// only within the speciation's tolerance (a part in a thousand), from the preparation's species:
// in the modes that keep the alkalinity it has raised the carbon by up to four parts in ten
// thousand, past the water's own. The carbon that pass holds is looked at, and where it is above
// the water's the preparation aims that much lower again, for a few rounds at most.
constexpr double kCarbonShortfall = 1e-4;
constexpr int kFullPassRounds = 3;
// The feed of the water holding the carbon: found where the M alkalinity the water shows and the
// alkalinity it was dosed from agree within this part of it, and of a milligram as CaCO3.
constexpr double kFeedAgrees = 1e-5;

// Whether the prepared water holds more than `carbon` [mol/L]: its preparation does, or, where
// that comes within the full pass's drift of it, the full pass does (one whose speciation did
// not settle finds no carbon, and the preparation's decides).
bool HoldsMoreCarbon(double carbon) {
    const double prepared = PreparedCarbon();
    if (prepared > carbon)
        return true;
    return prepared > carbon * (1.0 - FullPassDrift) && FullPassCarbon() > carbon;
}

} // namespace

void DoseAgainFromAlkalinity(DosedBaseWater& d, float ph, double a) {
    DosingEntryRecord again = d.entry;
    again.keptCarbonAlkalinity = static_cast<float>(a);
    again.keptGiven = 1;
    BaseWaterReadyToDose(d.temperature);
    d.constants.PutBack();
    DosingEntry = again;
    DoseBaseWaterToPh(ph, &d.reachedPh, &d.alkalinity);
}

// Which of the two waters it is (the relation's, or the one that keeps its carbon), is told by the
// engine's own passes, so that the feed is continuous where they meet: the relation's water holds
// more carbon than the water's own exactly where the relation's alkalinity is above the M
// alkalinity of the water that holds its carbon (or where its full pass would hold more). The feed
// is the M alkalinity of the preparation holding the carbon (bisulfate and the other bases
// counted), found again with the feed it implies (the sulfate of a sulfuric acid feed takes up some
// of the hydrogen ions) by the secant until the two agree. The dosing's estimate from the base
// water's constants (LastDosing.carbonKept) leaves out the other bases and the carbonate's
// complexes: it kept the carbon of a silica water just below its own pH, where the relation's water
// already holds less (the acid feed jumped fivefold across 0.01 pH there). The water kept is held
// to no more carbon than its own in the full pass too (kFullPassRounds).
SearchResult KeepCarbonOfAcidFedWater(DosedBaseWater& d, float ph) {
    const DosingEntryRecord entry = d.entry;
    const SearchResult none{d.alkalinity, 0.0, SearchEnd::NotSearched, 0};
    if (entry.given == 0 || !(AcidFeed > 0) || LastDosing.path != DosingPath::Acid)
        return none;
    const double carbon = entry.dic / DicCarbonMgPerMol;
    const bool estimated = LastDosing.carbonKept;
    if (!(carbon > 0) || (!estimated && !HoldsMoreCarbon(carbon)))
        return none;
    // The base water at the temperature, dosed again from the alkalinity `a` at the pH.
    auto doseFrom = [&](double a) {
        DoseAgainFromAlkalinity(d, ph, a);
        // Its end is not read: what follows reads the carbon it holds, and the constants the
        // carbon is spread by where it is held again, whose own preparation says how it ended.
        static_cast<void>(PrepareDosedWater(ph));
    };
    const double shortOfCarbon = carbon * (1.0 - kCarbonShortfall);
    // The water prepared holding `aim`; false where it could not be, `held` then saying how.
    SearchResult held{};
    auto holdAim = [&](double aim) {
        held = PrepareHoldingCarbon(ph, aim);
        return SearchGaveValue(held.end);
    };
    const auto notHeld = [&]() -> SearchResult {
        return {d.alkalinity, NAN, held.end, held.evaluations};
    };
    if (!holdAim(shortOfCarbon))
        return notHeld();
    if (estimated) {
        float relation = 0;
        if (AlkalinityAtPh(ph, &relation) && !(relation > EngineResults[ResultSlot::MAlkalinity])) {
            // The relation's water, as the dosing gives it where it does not keep the carbon.
            doseFrom(relation);
            if (!HoldsMoreCarbon(carbon))
                return none;
            if (!holdAim(shortOfCarbon))
                return notHeld();
        }
    }
    // The feed of the water holding `aim`, from the water dosed from d.alkalinity and prepared
    // holding it: r(a) = M(a) - a, the M alkalinity the water shows, fed from the alkalinity a,
    // less a. The water left is the one fed from the alkalinity returned.
    // A water whose preparation could not hold the aim ends the search with that preparation's
    // end.
    auto settleFeed = [&](double aim) -> SearchResult {
        SearchEnd notHeldEnd = SearchEnd::NotANumber;
        auto mismatch = [&](double a) {
            doseFrom(a);
            const SearchResult h = PrepareHoldingCarbon(ph, aim);
            if (!SearchGaveValue(h.end)) {
                notHeldEnd = h.end;
                return static_cast<double>(NAN);
            }
            return static_cast<double>(EngineResults[ResultSlot::MAlkalinity]) - a;
        };
        const double a0 = d.alkalinity;
        SearchResult fed =
            SecantFromFixedPointStep(mismatch, a0, EngineResults[ResultSlot::MAlkalinity] - a0,
                                     SearchLimits{.evaluations = KeptCarbonFeedRounds},
                                     [](double a) { return kFeedAgrees * (std::fabs(a) + 1.0); });
        if (fed.end == SearchEnd::NotANumber)
            fed.end = notHeldEnd;
        return fed;
    };
    // The water holding `aim` with its feed: where its full pass holds more carbon than the water
    // had, aimed that much lower again.
    auto feedHolding = [&](double aim) -> SearchResult {
        if (!holdAim(aim))
            return notHeld();
        return settleFeed(aim);
    };
    return AimAgainUntilAtMost(feedHolding, shortOfCarbon, settleFeed(shortOfCarbon),
                               FullPassCarbon, shortOfCarbon, carbon, kFullPassRounds);
}
