// One trial of a searched target and the trials a search has made. A trial is the base water dosed
// to a pH by the pH control and computed there (TryAt: the dosing, DoseAtTrialPh, then the
// preparation and full pass, ComputeDosedTrial), which counts only where the control fed it, its
// engine runs settled, its value is one and the water can be. SearchTrials keeps every trial a
// search made, tries a pH once, and answers from them: the trial that meets the target with the
// least feed, the closest, and whether a trial gains on the waters fed nothing it is measured
// against. Below the closings (target_closings.h) and the walk over the range
// (target_searches.cpp), which both try through it.
#pragma once

#include "engine/engine_snapshot.h"
#include "engine/results.h"
#include "engine/root_search.h"
#include "scenarios/dosed_water.h"
#include "scenarios/target_search_record.h"

#include <cmath>
#include <vector>

// The range of the trials: pH 0 reads as a water without a pH, so the acid's trials stop at pH 1.
constexpr float LowestTrialPh = 1.0f;
constexpr float HighestTrialPh = 14.0f;
// The trials on each side of the pH where the walk starts, from it to the end of the range.
constexpr float TrialGridStep = 0.25f;
// A feed that the pages show as 0.00 mg/L is no feed.
constexpr float LeastShownFeed = 0.005f;

// What a search is held to.
struct Searched {
    int slot;
    float target;
    float tolerance;
    int cap;       // of the trials computed
    float startPh; // the water's own pH, where both sides start
    // A water without carbonate, searched with the carbonate its alkali would bring.
    bool withoutCarbonate;
    // The model cycles that feed a product's species back into a water fed nothing (empty where
    // nothing is fed back).
    const FedBackValue* fedBack;
};

// One trial: the base water dosed to ph, and, when the dosing fed it, computed.
struct Trial {
    float ph = 0;
    float value = 0;
    float feed = 0;      // mg/L of the commercial chemicals
    bool fed = false;    // it may count (FedToCount)
    bool counts = false; // fed, computed, and its value is one
    // Computed, but its engine run, or a run of the waters it was dosed from (the water as its
    // page shows it, the water fed nothing where the control turns), ended at its loop's limit:
    // it counts for nothing, and a water measured against it is measured against nothing.
    bool unsettled = false;
    bool isValue = false; // computed, and its value is one, settled or not (IsValue)
    // Fed an acid, it keeps the carbon of the water fed nothing where the curve would give more.
    bool keptCarbon = false;
    // Computed, and it cannot be (DosedBaseWater::noWater): nothing is measured against it.
    bool noWater = false;
    // The value as the water's page shows it, and whether it is one: a water fed nothing with the
    // product's species fed back (TryAt's `asShown`), else the trial's own.
    float shown = 0;
    bool shownIsValue = false;
};

// What a trial borrows and leaves as it found it: LastCarbonate and the ConstantsBlock values K1 to
// the alkalinity, kept before it (BeforeTrial) and put back after it (PutBackAfterTrial), with
// the working analysis's run basis, its carbonate flags and its species as LastCarbonate holds
// them.
EngineSnapshot BeforeTrial();
void PutBackAfterTrial(const EngineSnapshot& before);

// The first half of a trial: the base water at the evaluation temperature dosed to the trial pH.
DosedBaseWater DoseAtTrialPh(float trialPh);
// The second half, right after the first: the preparation pass and the full pass at the trial
// pH, as the pH target computes the water at a pH: in the user's carbon conservation mode, the
// water left as it is in its recalculation's. Returns how the full pass ended.
SearchResult ComputeDosedTrial(DosedBaseWater& dosed, float trialPh);

// How a trial is made (TryAt), each option named where it is given: `{.reference = true}`.
struct TrialOptions {
    // False: only the dosing is made (what it feeds is known, the value is not).
    bool compute = true;
    // A water the control feeds nothing, to compare the fed ones with: it counts as the water's
    // own does.
    bool reference = false;
    // Where the trial is a water fed nothing (a reference whose feed does not show, or the water
    // at its own pH fed nothing), its value as its page shows it is found too, the model cycles
    // feeding the product's species back from its full pass.
    bool asShown = false;
};

// A trial at ph, made as `options` say. A trial that the dosing tells will not count is not
// computed: its value is no matter.
Trial TryAt(TargetSearchRecord& r, float ph, const Searched& s, const TrialOptions& options = {});

// The step in which a page shows a value of `slot`: a D.I.C. in the seven-character cell of the
// indicator page (CellStep7), an index with the two decimals the pages print it with.
float ShownStep(int slot, float value);
// Whether a water of `value` comes closer to the target than one of `reference` by more than the
// step in which the page shows the value and by at least 1 % of the way: a gain an engineer would
// feed a chemical for.
bool GainsOn(int slot, float target, float reference, float value);

// Whether the target lies between the values of `a` and `b`.
inline bool SignChange(const Trial& a, const Trial& b, float target) {
    return (a.value > target) != (b.value > target);
}

// The trials one search has made and what they answer. Every trial made is kept (Try), and a pH
// tried already is not tried again; a closing between trials is kept in the record (Closed). The
// walk over the range (Finder, target_searches.cpp) sets the references and the pH where both
// sides start, and takes the best where a water fed nothing meets the target.
class SearchTrials {
public:
    SearchTrials(const Searched& s, TargetSearchRecord& record) : s_(s), r_(record) {}

    const Searched& Sought() const { return s_; }
    // The trials computed that the cap leaves.
    int TrialsLeft() const { return s_.cap - r_.computedTrials; }

    // A trial made: the trials that count and the roots kept. A pH tried already is not tried
    // again. `asShown`: TryAt's (TrialOptions).
    Trial Try(float ph, bool asShown = false);
    // Whether the control feeds the base water at ph: its dosing alone, the trial not kept.
    bool Feeds(float ph) { return TryAt(r_, ph, s_, {.compute = false}).fed; }
    // How a closing between trials `from` and `to` ended, kept in the record (a closing that ran
    // out of trials or met a value that is not a number is shown there, not dropped): its trials
    // are kept as any other, and the record's end is the search's.
    void Closed(TargetClosing::Kind what, double from, double to, const SearchResult& end);

    bool Meets(const Trial& t) const {
        return t.counts && std::fabs(t.value - s_.target) <= s_.tolerance;
    }
    bool MeetsAsShown(const Trial& t) const {
        return t.counts && t.shownIsValue && DistanceAsShown(t) <= s_.tolerance;
    }
    float Distance(const Trial& t) const { return std::fabs(t.value - s_.target); }
    float DistanceAsShown(const Trial& t) const { return std::fabs(t.shown - s_.target); }
    // The distance of a trial that counts; none (NaN) for one that does not.
    double Off(const Trial& t) const { return t.counts ? static_cast<double>(Distance(t)) : NAN; }

    // Every trial of Try, computed or found not to count, in the order made.
    const std::vector<Trial>& Made() const { return made_; }
    // The trial made nearest to `ph` on the side `dir` (-1 below, 1 above), counted or not.
    bool Beside(float ph, float dir, Trial* beside) const;
    // The trial made last at ph, or `fallback` (a trial at ph not kept, as the water fed nothing).
    const Trial* MadeAt(float ph, const Trial& fallback) const;

    // The trial that met the target with the least feed; null where none did.
    const Trial* Best() const { return haveBest_ ? &best_ : nullptr; }
    // The trial that counted closest to the target (the water's own among them, those beside it
    // left out), the first made of those equally close; null where none counted.
    const Trial* Nearest() const;
    // The trial that counted nearest `t` in pH, other than at its pH; null where none did.
    const Trial* NearestMade(const Trial& t) const;
    // Of the trials that counted (the water's own among them, those beside it left out), the one
    // with the least feed among those closest to the target: a trial is closer than another only
    // by more than the step in which its value is shown, so that a value that drifts by less
    // (the kept carbon of an acid-fed water along its flat stretch) does not take the water to the
    // far end of that stretch. Only a trial that gains on the references counts for it (Gains).
    // Null where none counted or gained.
    const Trial* Closest() const;
    // Whether `t` comes closer to the target than each reference that counts by more than the
    // step in which the page shows the value and by at least 1 % of the way (GainsOn): a gain an
    // engineer would feed a chemical for. Nothing gains on a reference whose speciation did not
    // settle or that cannot be.
    bool Gains(const Trial& t) const;

    // The water's own trial, at its pH (the walk's first).
    const Trial& Own() const { return own_; }
    // The waters a trial shown for a target it does not meet must come meaningfully closer to it
    // than (Gains), as the walk computed them: the water as it is, at its own pH with nothing fed
    // (at the evaluation temperature), and the water the control feeds nothing at the turning pH
    // at that temperature, to which the fed waters run on as their feed goes to nothing (it
    // counts only where the water follows a curve). Either is met with nothing fed where it meets
    // the target.
    const Trial& Itself() const { return itself_; }
    const Trial& Unfed() const { return unfed_; }
    // Whether a reference was computed from an engine run that did not settle: no water can then
    // be measured against it.
    bool ReferenceUnsettled() const { return itself_.unsettled || unfed_.unsettled; }
    // The pH where both sides of the walk start: where the control turns from acid to alkali.
    float StartPh() const { return start_; }

    // Whether a trial that counted kept the water's carbon (an acid-fed water the curve would give
    // more).
    bool KeptCarbon() const { return keptCarbon_; }
    // The least and the greatest value of the trials that counted (with Closest()).
    float Lowest() const { return lowest_; }
    float Highest() const { return highest_; }

protected:
    Searched s_;
    TargetSearchRecord& r_;
    Trial own_;
    bool ownKnown_ = false;
    Trial itself_; // the water as it is at the evaluation temperature
    Trial unfed_;  // the water fed nothing at the turning pH (counts only where it was computed)
    float start_ = 0;
    Trial best_;
    bool haveBest_ = false;

private:
    std::vector<Trial> counted_; // that may be shown for a target not met
    std::vector<Trial> made_;    // every trial of Try, computed or found not to count
    bool anyCounted_ = false, keptCarbon_ = false;
    float lowest_ = 0, highest_ = 0;
};
