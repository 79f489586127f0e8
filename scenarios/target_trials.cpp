// One trial of a searched target (TryAt: the dosing, then the preparation and full pass), what
// makes it count, and the trials a search has made (SearchTrials).
#include "scenarios/target_trials.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/water_bounds.h"
#include "scenarios/empty_water_warning.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cmath>

namespace {

float* const W = WorkingAnalysis.values;

// The closest water found, where no trial meets the target, lies at least this far from the
// water's own pH.
constexpr float kNotBesideOwn = 0.01f;
// A water shown for a target it does not meet comes closer to it than the water as it is by more
// than the step in which the page shows the value, and by at least this part of the way.
constexpr float kLeastGain = 0.01f;

// Whether a dosed trial may count: the control fed it, or it is the water as it is. A water the
// control fed nothing at another pH is the water at the pH the control keeps, not at the trial's.
// A water without carbonate holds the carbon its alkali would bring only where the alkali is fed:
// an acid there removes alkalinity it does not have. The one place this is decided; the trial's
// value must be one as well (IsValue).
bool FedToCount(float acid, float alkali, bool own, bool withoutCarbonate) {
    if (withoutCarbonate && acid > 0)
        return false;
    // A feed past what a litre of water can take describes no water.
    if (FeedBeyondAnyWater(acid, alkali))
        return false;
    return acid + alkali >= LeastShownFeed || own;
}

// Whether the trial's value of `slot` in `r` is one: a value the pages show (SlotHoldsValue: no
// mark of an index not computed, no index of a water without carbonate alkalinity), and finite.
// `own`: the trial of the water at its own pH, whose value its recalculation gave.
bool IsValue(const ResultVector& r, int slot, bool own) {
    const float value = r[slot];
    if (!std::isfinite(value) || !ResultComputed(value) || !SlotHoldsValue(r, slot))
        return false;
    // A saturation level of 0 is an activity product the engine could not form (a water with
    // calcium and carbonate has one), as in a water fed hundreds of grams of lime per litre.
    if (slot == ResultSlot::CalciteSat)
        return value > 0.0f;
    // So is a D.I.C. of 0 in a water the control fed: the carbon it holds is no longer found
    // (caustic soda by the half kilogram per litre).
    if (slot == ResultSlot::Dic)
        return value > 0.0f || own;
    return true;
}

} // namespace

EngineSnapshot BeforeTrial() {
    return EngineSnapshot(EnginePart::LastCarbonate | EnginePart::Constants1To8);
}

void PutBackAfterTrial(const EngineSnapshot& before) {
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    before.PutBack();
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

DosedBaseWater DoseAtTrialPh(float trialPh) {
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    WarnWhenWaterEmpty();
    return DoseBaseWaterAtPh(trialPh, ProfileRanges.Temperature.Evaluation);
}

SearchResult ComputeDosedTrial(DosedBaseWater& dosed, float trialPh) {
    PrepareDosedBaseWater(dosed, trialPh);
    const RecalculationConservation mode(dosed.asItIs);
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    return RunChemistryEngine(); // full pass
}

float ShownStep(int slot, float value) {
    return slot == ResultSlot::Dic ? CellStep7(value) : 0.01f;
}

bool GainsOn(int slot, float target, float reference, float value) {
    const float shortfall = std::fabs(reference - target);
    const float gain = shortfall - std::fabs(value - target);
    return gain > ShownStep(slot, reference) && gain >= kLeastGain * shortfall;
}

Trial TryAt(TargetSearchRecord& r, float ph, const Searched& s, const TrialOptions& options) {
    ++r.trials;
    r.trialPh.push_back(ph);
    const EngineSnapshot before = BeforeTrial();
    DosedBaseWater dosed = DoseAtTrialPh(ph);
    Trial t;
    t.ph = ph;
    t.feed = AcidFeed + AlkaliFeed;
    const bool own = dosed.asItIs || ph == s.startPh || options.reference;
    t.fed = FedToCount(AcidFeed, AlkaliFeed, own, s.withoutCarbonate);
    if (t.fed && options.compute) {
        ++r.computedTrials;
        const SearchResult run = ComputeDosedTrial(dosed, ph);
        t.value = EngineResults[s.slot];
        // The feed the water is shown with: the preparation of an acid-fed water that keeps its
        // carbon finds it again, from the alkalinity that carbon leaves (the dosing's is the
        // relation's).
        t.feed = AcidFeed + AlkaliFeed;
        t.fed = FedToCount(AcidFeed, AlkaliFeed, own, s.withoutCarbonate);
        // A water that cannot be (its M alkalinity below its hydroxide, more carbonic acid than
        // any water holds, its carbon not kept) has no value to meet a target with; nor has a
        // water whose speciation did not settle, or that was dosed from a water whose speciation
        // did not (its page shows the values of the loop's last iteration, but no target is met
        // with them).
        t.unsettled = !SearchGaveValue(run.end) || !dosed.startSettled;
        t.isValue = IsValue(EngineResults, s.slot, own);
        t.noWater = dosed.noWater != NoWater::None;
        t.counts = t.fed && !t.unsettled && t.isValue && !t.noWater;
        t.keptCarbon = dosed.carbonKeptEnd != SearchEnd::NotSearched;
        t.shown = t.value;
        t.shownIsValue = t.isValue;
        const bool fedNothing = options.reference
                                    ? t.feed < LeastShownFeed
                                    : t.feed == 0.0f && ph == BaseAnalysis[IonSlot::Ph];
        if (options.asShown && fedNothing && s.fedBack != nullptr && *s.fedBack) {
            const RecalculationConservation mode(dosed.asItIs);
            t.shown = (*s.fedBack)(s.slot);
            t.shownIsValue = IsValue(EngineResults, s.slot, own);
        }
    }
    PutBackAfterTrial(before);
    return t;
}

Trial SearchTrials::Try(float ph, bool asShown) {
    for (auto made = made_.rbegin(); made != made_.rend(); ++made)
        if (made->ph == ph)
            return *made;
    const Trial t = TryAt(r_, ph, s_, {.asShown = asShown});
    made_.push_back(t);
    if (!t.counts)
        return t;
    keptCarbon_ = keptCarbon_ || t.keptCarbon;
    lowest_ = anyCounted_ ? std::min(lowest_, t.value) : t.value;
    highest_ = anyCounted_ ? std::max(highest_, t.value) : t.value;
    anyCounted_ = true;
    // A water dosed to within a hair of the water's own pH is not shown for it: it is the
    // water itself but for what the dosing makes of it, and would be shown at its pH.
    const bool besideOwn = ownKnown_ && std::fabs(t.ph - own_.ph) < kNotBesideOwn;
    if (!besideOwn)
        counted_.push_back(t);
    if (Meets(t) && (!haveBest_ || t.feed < best_.feed)) {
        best_ = t;
        haveBest_ = true;
    }
    return t;
}

void SearchTrials::Closed(TargetClosing::Kind what, double from, double to,
                          const SearchResult& end) {
    r_.closings.push_back(
        {what, end.end, static_cast<float>(from), static_cast<float>(to), end.evaluations});
}

bool SearchTrials::Beside(float ph, float dir, Trial* beside) const {
    bool found = false;
    for (const Trial& t : made_)
        if ((t.ph - ph) * dir > 0 && (!found || (t.ph - beside->ph) * dir < 0)) {
            *beside = t;
            found = true;
        }
    return found;
}

const Trial* SearchTrials::MadeAt(float ph, const Trial& fallback) const {
    for (auto t = made_.rbegin(); t != made_.rend(); ++t)
        if (t->ph == ph)
            return &*t;
    return &fallback;
}

const Trial* SearchTrials::Nearest() const {
    const Trial* nearest = nullptr;
    for (const Trial& t : counted_)
        if (nearest == nullptr || Distance(t) < Distance(*nearest))
            nearest = &t;
    return nearest;
}

const Trial* SearchTrials::NearestMade(const Trial& t) const {
    const Trial* nearest = nullptr;
    for (const Trial& m : made_)
        if (m.counts && m.ph != t.ph &&
            (nearest == nullptr || std::fabs(m.ph - t.ph) < std::fabs(nearest->ph - t.ph)))
            nearest = &m;
    return nearest;
}

const Trial* SearchTrials::Closest() const {
    const Trial* nearest = Nearest();
    if (nearest == nullptr || !Gains(*nearest))
        return nullptr;
    const float within = Distance(*nearest) + ShownStep(s_.slot, nearest->value);
    const Trial* least = nearest;
    for (const Trial& t : counted_)
        if (Distance(t) <= within && Gains(t) &&
            (t.feed < least->feed || (t.feed == least->feed && Distance(t) < Distance(*least))))
            least = &t;
    return least;
}

bool SearchTrials::Gains(const Trial& t) const {
    for (const Trial* reference : {&itself_, &unfed_}) {
        if (reference->unsettled || reference->noWater)
            return false;
        if (!reference->counts)
            continue;
        if (!GainsOn(s_.slot, s_.target, reference->value, t.value))
            return false;
    }
    return true;
}
