// The searched targets: a trial (TryAt, EvalAtTrialPh), the Finder that walks the range on both
// sides of the pH where the control turns from acid to alkali and closes on the least feed that
// meets the target (or on the closest value), what the boxes say of a target not met
// (UnreachedText, ClosestFoundText), and SearchTargetDic and SearchTargetIndex.
#include "scenarios/target_searches.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/root_search.h"
#include "engine/scenario_inputs.h"
#include "engine/water_bounds.h"
#include "platform/message_box.h"
#include "scenarios/dosed_water.h"
#include "scenarios/first_units.h"
#include "scenarios/target_drivers.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "ui/formatters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace {

float* const W = WorkingAnalysis.values;

// pH 0 reads as a water without a pH; the acid's trials stop at pH 1.
constexpr float kLowestPh = 1.0f;
constexpr float kHighestPh = 14.0f;
// The trials on each side of the water's own pH, from it to the end of the range.
constexpr float kGridStep = 0.25f;
// Where the control begins to feed between two trials, found to 0.25 / 2^8 = 0.001 pH by dosing
// alone; where the value begins to be none, to 0.25 / 2^4 = 0.016 pH by computed trials.
constexpr int kOnsetHalvings = 8;
constexpr int kValueHalvings = 4;
// Where no trial meets the target, the edges where the value begins to be none are closed on
// further, to 0.25 / 2^10 = 0.0002 pH (Finder::CloseOnValueEdges).
constexpr int kValueEdgeHalvings = 10;
// Where the water fed nothing at the pH at which the control turns from acid to alkali meets the
// target itself (or has no value), each side starts from the water dosed this close to that pH.
constexpr float kBesideTurning = 0.001f;
// The closest water found, where no trial meets the target, lies at least this far from it.
constexpr float kNotBesideOwn = 0.01f;
// The nearest a value comes to the target between two trials is closed on to this part of the
// step in which the page shows it (by golden sections of at most kClosings trials), and so is the
// last pH toward the lesser feed whose value is as close within one step, where no trial meets
// the target (by regula falsi).
constexpr float kClosingPart = 0.01f;
constexpr int kClosings = 16;
// Every closing between two trials (golden sections, regula falsi, the edge of the tolerance) ends
// where what is left of its bracket is narrower than this [pH].
constexpr double kClosingWidth = 1e-6;
// The limits of a closing: its tolerance (the part of a shown step to which a value is closed on,
// or 0 where the closing's own test ends it) and the trials it may make.
SearchLimits ClosingLimits(double tolerance, int trials) {
    return {.tolerance = tolerance, .width = kClosingWidth, .evaluations = trials};
}
// The edge of a target's tolerance toward the lesser feed is found to the step in which the pages
// show a feed: till the waters on either side of it, one that meets the target and one that does
// not, are fed within kFeedResolution [mg/L] of each other, by regula falsi of at most kEdgeSteps
// trials (a bound on a search that ends long before it, not a count at which it stops while the
// value still moves).
constexpr float kFeedResolution = 0.01f;
constexpr int kEdgeSteps = 40;
// Two trials on either side of the edge fed within this many kFeedResolution of each other: the
// line through them puts the edge to kFeedResolution (farther apart, to half of it).
constexpr double kNearEdgeFeeds = 5.0;
// A feed that the pages show as 0.00 mg/L is no feed.
constexpr float kLeastShownFeed = 0.005f;
// A water shown for a target it does not meet comes closer to it than the water as it is by more
// than the step in which the page shows the value, and by at least this part of the way.
constexpr float kLeastGain = 0.01f;
// The evaluation temperature is the water's own within this [degrees].
constexpr float kSameTemperature = 5e-5f;

TargetSearchRecord Refused(TargetSearchRecord r, const char* text) {
    MessageBoxA(MainWindow, text, "WARNING", MB_OK | MB_ICONINFORMATION);
    r.end = SearchEnd::Refused;
    r.said.clear();
    return r;
}

// The pH control can add carbonate (lime, soda ash or sodium bicarbonate) only with an alkali
// mode.
bool NoCarbonAlkali() {
    const int alkali = UnitSettings.alkaliChoice;
    const bool carbonAlkali = alkali == AlkaliKind::Lime || alkali == AlkaliKind::SodaAsh ||
                              alkali == AlkaliKind::SodiumBicarbonate;
    return PhControlMode == 0 || PhControlMode == 1 ||
           ((PhControlMode == 2 || PhControlMode == 3) && !carbonAlkali);
}

bool WithoutCarbonate() {
    return LastCarbonate.bicarbonate < 1e-5f;
}

// A water without carbonate starts from the pH that the prediction curve gives for the
// alkalinity, which goes into slot 1 (mg/L as CaCO3) and, as bicarbonate, into LastCarbonate: the
// carbon that the alkali brings. The curve reads it in the first units, as the dosing of every
// trial does (on the epm basis it would take the logarithm of 50 times the alkalinity, and the
// search would start 2.4 pH units higher, to end at another pH within its tolerance).
float StartWithoutCarbonate(float alkalinity) {
    W[IonSlot::TotalAlkalinity] = alkalinity;
    LastCarbonate.bicarbonate = BicarbonatePerCalciumCarbonateRoundedF * alkalinity;
    LastCarbonate.carbonate = 0;
    float ph = BaseAnalysis[IonSlot::Ph];
    {
        const FirstUnits first;
        CycledWaterPh(&ph, alkalinity);
    }
    return std::clamp(ph, kLowestPh, kHighestPh);
}

// What a trial leaves as it found it: LastCarbonate and the ConstantsBlock values K1 to the
// alkalinity.
using TrialState = EngineSnapshot;

TrialState SaveTrialState() {
    return EngineSnapshot(EnginePart::LastCarbonate | EnginePart::Constants1To8);
}

void RestoreTrialState(const TrialState& t) {
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    t.PutBack();
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

// The first half of a trial: the base water at the evaluation temperature dosed to the trial pH.
DosedBaseWater DoseAtTrialPh(float trialPh) {
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    WarnWhenWaterEmpty();
    return DoseBaseWaterAtPh(trialPh, ProfileRanges.Temperature.Evaluation);
}

// The second half, right after the first: the preparation pass and the full pass at the trial
// pH, as the pH target computes the water at a pH: in the user's carbon conservation mode, the
// water left as it is in its recalculation's. Returns how the full pass ended.
SearchResult ComputeDosedTrial(DosedBaseWater& dosed, float trialPh) {
    PrepareDosedBaseWater(dosed, trialPh);
    const RecalculationConservation mode(dosed.asItIs);
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    return RunChemistryEngine(); // full pass
}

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
    return acid + alkali >= kLeastShownFeed || own;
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

// The step in which a page shows a value of `slot`: a D.I.C. in the seven-character cell of the
// indicator page (CellStep7), an index with the two decimals the pages print it with.
float ShownStep(int slot, float value) {
    return slot == ResultSlot::Dic ? CellStep7(value) : 0.01f;
}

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

// Whether a water of `value` comes closer to the target than one of `reference` by more than the
// step in which the page shows the value and by at least kLeastGain of the way: a gain an engineer
// would feed a chemical for.
bool GainsOn(int slot, float target, float reference, float value) {
    const float shortfall = std::fabs(reference - target);
    const float gain = shortfall - std::fabs(value - target);
    return gain > ShownStep(slot, reference) && gain >= kLeastGain * shortfall;
}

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

// A trial at ph; with `compute` false only the dosing is made (what it feeds is known, the
// value is not). A trial that the dosing tells will not count is not computed: its value is no
// matter. A `reference` trial (a water the control feeds nothing, to compare the fed ones with)
// counts as the water's own does. `asShown`: where the trial is a water fed nothing (a reference
// whose feed does not show, or the water at its own pH fed nothing), its value as its page shows
// it is found too, the model cycles feeding the product's species back from its full pass.
Trial TryAt(TargetSearchRecord& r, float ph, const Searched& s, bool compute = true,
            bool reference = false, bool asShown = false) {
    ++r.trials;
    r.trialPh.push_back(ph);
    const TrialState state = SaveTrialState();
    DosedBaseWater dosed = DoseAtTrialPh(ph);
    Trial t;
    t.ph = ph;
    t.feed = AcidFeed + AlkaliFeed;
    const bool own = dosed.asItIs || ph == s.startPh || reference;
    t.fed = FedToCount(AcidFeed, AlkaliFeed, own, s.withoutCarbonate);
    if (t.fed && compute) {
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
        const bool fedNothing = reference ? t.feed < kLeastShownFeed
                                          : t.feed == 0.0f && ph == BaseAnalysis[IonSlot::Ph];
        if (asShown && fedNothing && s.fedBack != nullptr && *s.fedBack) {
            const RecalculationConservation mode(dosed.asItIs);
            t.shown = (*s.fedBack)(s.slot);
            t.shownIsValue = IsValue(EngineResults, s.slot, own);
        }
    }
    RestoreTrialState(state);
    return t;
}

bool SignChange(const Trial& a, const Trial& b, float target) {
    return (a.value > target) != (b.value > target);
}

// The search over the whole range from the pH at which the control turns from acid to alkali
// (Finder::Start: the pH the curve puts the water at, as fed nothing it holds it): a trial beside
// it on each side, then one every kGridStep on to pH 1 and 14; first of all, the water fed
// nothing there and the water as it is (Run). The feed grows with the distance
// from that pH on each side (the curve's alkalinity moves one way with the pH, and so does the
// alkalinity that holds a kept carbon), so the root on a side nearest it is the one fed least
// there: the side whose last trial was fed less goes on first, and a side ends once its last trial
// is fed more than a root found. Between two neighbouring trials the search looks for the root
// nearest the turning pH: where the target's mismatch changes sign it is closed by regula falsi;
// where the value comes nearer the target at a trial than at both its neighbours, the nearest it
// comes between them is closed on by golden sections (a target the value crosses twice between
// two trials); and of a root so found, the edge of the tolerance nearest the turning pH is found,
// where the least feed that meets the target lies. Where the control begins to feed between two
// trials, that pH is found by dosing alone and tried; where a trial's value is none, the last one
// that has a value is looked for.
// Where each step lives: Run (the references, TryReferences, then the walk on both sides);
// Between (two neighbouring trials of a side) with Settle and LeastFeedEdge (a root, and the edge
// of the tolerance toward the lesser feed), Dip (a target crossed twice) and Edge (where the
// control begins to feed, or the value to be none); CloseOnClosest (no trial met the target:
// CloseOnValueEdges, CloseBesideTurning, the nearest value by golden sections, the least feed as
// close); Best, Closest and Gains (what the search answers, Search below); Try and TryAt (one
// trial). Each closing's end is kept in the record (Closed).
class Finder {
public:
    Finder(const Searched& s, TargetSearchRecord& record) : s_(s), r_(record) {}

    // The trial that counted closest to the target (the water's own among them, those beside it
    // left out), the first made of those equally close; null where none counted.
    const Trial* Nearest() const {
        const Trial* nearest = nullptr;
        for (const Trial& t : counted_)
            if (nearest == nullptr || Distance(t) < Distance(*nearest))
                nearest = &t;
        return nearest;
    }

    const Trial* Best() const { return haveBest_ ? &best_ : nullptr; }
    // The trial that counted nearest `t` in pH, other than at its pH; null where none did.
    const Trial* NearestMade(const Trial& t) const {
        const Trial* nearest = nullptr;
        for (const Trial& m : made_)
            if (m.counts && m.ph != t.ph &&
                (nearest == nullptr || std::fabs(m.ph - t.ph) < std::fabs(nearest->ph - t.ph)))
                nearest = &m;
        return nearest;
    }
    // Whether the target is met by the water as it is, at its own pH with nothing fed, where the
    // control would feed the water to hold that pH at the evaluation temperature: it is shown
    // without the control.
    bool MetAsItIs() const { return metAsItIs_; }
    // The waters a trial shown for a target it does not meet must come meaningfully closer to it
    // than (Gains), as Run() computed them: the water as it is, at its own pH with nothing fed (at
    // the evaluation temperature), and the water the control feeds nothing at the turning pH at
    // that temperature, to which the fed waters run on as their feed goes to nothing (it counts
    // only where the water follows a curve). Either is met with nothing fed where it meets the
    // target.
    const Trial& Itself() const { return itself_; }
    const Trial& Unfed() const { return unfed_; }
    // Whether a reference was computed from an engine run that did not settle: no water can then
    // be measured against it.
    bool ReferenceUnsettled() const { return itself_.unsettled || unfed_.unsettled; }

    // Of the trials that counted (the water's own among them, those beside it left out), the one
    // with the least feed among those closest to the target: a trial is closer than another only
    // by more than the step in which its value is shown, so that a value that drifts by less
    // (the kept carbon of an acid-fed water along its flat stretch) does not take the water to the
    // far end of that stretch. Only a trial that gains on the references counts for it (Gains).
    // Null where none counted or gained.
    const Trial* Closest() const {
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
    // Whether `t` comes closer to the target than each reference that counts by more than the
    // step in which the page shows the value and by at least kLeastGain of the way (GainsOn): a
    // gain an engineer would feed a chemical for. Nothing gains on a reference whose speciation did
    // not settle or that cannot be.
    bool Gains(const Trial& t) const {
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
    // Whether a trial that counted kept the water's carbon (an acid-fed water the curve would give
    // more).
    bool KeptCarbon() const { return keptCarbon_; }

    // Where no trial met the target: first up to the edges where the value begins to be none
    // (CloseOnValueEdges), and between the turning pH and the grid's first trials
    // (CloseBesideTurning). Where the one closest to it is not the water's own: between the
    // trials beside it in pH (the grid's neighbours), the closest value is closed on by golden
    // sections (where the values cross the target there, the root nearest the turning pH is
    // closed, and the search has met it); then, where that gains on the references, from the
    // trial of the least feed as close within one shown step, toward the trial beside it fed less,
    // the pH where the value is no longer as close, by regula falsi (by halvings where that trial
    // does not count). Kept as any other trial: Closest() ranks them.
    void CloseOnClosest() {
        CloseOnValueEdges();
        if (!haveBest_)
            CloseBesideTurning();
        if (haveBest_)
            return;
        const Trial* nearest = Nearest();
        if (nearest == nullptr || nearest->ph == own_.ph)
            return;
        const Trial g = *nearest;
        Trial a, b;
        if (!Beside(g.ph, -1.0f, &a) || !Beside(g.ph, 1.0f, &b) || !MayGainBetween(a, g, b))
            return;
        const float part = kClosingPart * ShownStep(s_.slot, g.value);
        const int left = std::min(kClosings, s_.cap - r_.computedTrials);
        if (left > 0 && !haveBest_) {
            Closed(TargetClosing::NearestValue, a.ph, b.ph,
                   GoldenSectionMinimum([&](double x) { return Off(Try(static_cast<float>(x))); },
                                        a.ph, Off(a), g.ph, Distance(g), b.ph, Off(b),
                                        ClosingLimits(part, left)));
            // The values cross the target between the grid's trials: the root nearest the
            // turning pH.
            SettleFirstCrossing(a.ph, b.ph);
        }
        const Trial* least = haveBest_ ? nullptr : Closest();
        if (least == nullptr)
            return;
        // The feed falls toward the pH where the control turns from acid to alkali.
        Trial out;
        if (!Beside(least->ph, least->ph < start_ ? 1.0f : -1.0f, &out))
            return;
        const Trial in = *least;
        const float edge = Distance(*Nearest()) + ShownStep(s_.slot, Nearest()->value);
        // Found a little inside the edge, so that the trial that meets it lies within.
        const double aim = static_cast<double>(edge) - 2.0 * part;
        const int steps = std::min(kEdgeSteps, s_.cap - r_.computedTrials);
        if (steps <= 0 || (out.counts && !(Distance(out) > aim)))
            return;
        if (out.counts) {
            auto beyond = [&](double x) {
                const Trial t = Try(static_cast<float>(x));
                return t.counts ? static_cast<double>(Distance(t)) - aim : NAN;
            };
            Closed(TargetClosing::LeastFeedAsClose, in.ph, out.ph,
                   RegulaFalsi(beyond, in.ph, Distance(in) - aim, out.ph, Distance(out) - aim,
                               ClosingLimits(part, steps)));
            return;
        }
        // Where the trial beside it does not count (the control feeds nothing there, or its value
        // is none), by halvings.
        Closed(TargetClosing::LeastFeedAsClose, in.ph, out.ph,
               LastWhereHolds(
                   [&](double x) {
                       const Trial t = Try(static_cast<float>(x));
                       return t.counts && Distance(t) <= aim;
                   },
                   in.ph, out.ph, steps));
    }
    // The pH at which the control turns from acid to alkali (DosingTurningPh): the pH the curve
    // puts the water at as the dosing reads it. NaN for a water without carbonate.
    float Turning() const { return turning_; }
    // The least and the greatest value of the trials that counted (with Closest()).
    float Lowest() const { return lowest_; }
    float Highest() const { return highest_; }

    void Run() {
        {
            const TrialState state = SaveTrialState();
            turning_ = DosingTurningPh(ProfileRanges.Temperature.Evaluation);
            RestoreTrialState(state);
        }
        own_ = Try(s_.startPh, true);
        ownKnown_ = true;
        start_ = Start();
        TryReferences();
        // A water fed nothing that meets the target as its page shows it meets it with the least
        // feed there is: the closer of the two, the water as it is where they are as close.
        const Trial* fedNothing = nullptr;
        for (const Trial* t : {&itself_, &unfed_})
            if (MeetsAsShown(*t) &&
                (fedNothing == nullptr || DistanceAsShown(*t) < DistanceAsShown(*fedNothing)))
                fedNothing = t;
        if (fedNothing == &unfed_ && !unfedShown_)
            fedNothing = nullptr; // not the water the control gives at that pH
        if (fedNothing != nullptr) {
            best_ = *fedNothing;
            haveBest_ = true;
            metAsItIs_ = fedNothing == &itself_ && !ownIsItself_;
            return;
        }
        if (haveBest_ && best_.feed < kLeastShownFeed)
            return;
        // The water fed nothing where the control turns: the value the fed waters on both sides
        // run on to, from which each side starts. Where it has no value, each side starts from
        // the water dosed beside it instead.
        const bool fromUnfed = unfed_.counts && !Meets(unfed_);
        struct Side {
            float dir;
            Trial prev, last;
            bool hasPrev = false;
            int k = 0;
            bool done = false;
        };
        // Both sides run on from the turning pH (the water as it is stands for the water fed
        // nothing there at the water's own temperature, its pH within half a shown step of it:
        // between the two the control feeds nothing).
        Trial origin = unfed_;
        origin.ph = start_;
        Side sides[2] = {{-1.0f, {}, origin}, {1.0f, {}, origin}};
        for (Side& sd : sides) {
            const float ph = std::clamp(start_ + sd.dir * kBesideTurning, kLowestPh, kHighestPh);
            if (ph == start_)
                sd.done = true; // the end of the range
            else if (!fromUnfed)
                sd.last = Try(ph);
        }
        while (r_.computedTrials < s_.cap) {
            // The side whose last trial was fed less goes on first.
            Side* side = nullptr;
            for (Side& sd : sides)
                if (!sd.done && (side == nullptr || sd.last.feed < side->last.feed))
                    side = &sd;
            if (side == nullptr)
                break;
            if (haveBest_ && side->last.feed > best_.feed) {
                side->done = true; // every root further on is fed more
                continue;
            }
            ++side->k;
            const float ph =
                std::clamp(start_ + side->dir * kGridStep * side->k, kLowestPh, kHighestPh);
            if (ph == side->last.ph) {
                side->done = true;
                continue;
            }
            const Trial t = Try(ph);
            Between(side->hasPrev ? &side->prev : nullptr, side->last, t);
            side->prev = side->last;
            side->hasPrev = true;
            side->last = t;
        }
    }

private:
    // The references (Itself, Unfed), each with its value as its page shows it. At the water's own
    // temperature, where the turning pH is its own to the digit the pages show, the water fed
    // nothing there is the water as it is. Else it is the water the control doses to the turning
    // pH, where it feeds nothing: the water the pH target shows there (where the control would
    // feed it a feed that shows, the water without the control stands for it, and is not shown).
    // The water as it is, at the evaluation temperature: the water's own trial where that fed
    // nothing, else the water at its own pH without the control.
    void TryReferences() {
        const bool ownTemperature =
            std::fabs(ProfileRanges.Temperature.Evaluation - BaseAnalysis[IonSlot::Temperature]) <=
            kSameTemperature;
        ownIsItself_ = own_.ph == BaseAnalysis[IonSlot::Ph] && own_.feed == 0.0f;
        if (ownIsItself_) {
            itself_ = own_;
        } else {
            const WithoutPhControl unfed;
            itself_ = TryAt(r_, BaseAnalysis[IonSlot::Ph], s_, true, false, true);
        }
        if (ownTemperature && std::fabs(start_ - own_.ph) <= TurningPhTolerance) {
            unfed_ = own_;
            unfedShown_ = true;
        } else if (std::isfinite(turning_) && !s_.withoutCarbonate) {
            unfed_ = TryAt(r_, start_, s_, true, true, true);
            unfedShown_ = unfed_.feed < kLeastShownFeed;
            if (!unfedShown_) {
                const WithoutPhControl unfed;
                unfed_ = TryAt(r_, start_, s_, true, true, true);
            }
        }
    }

    bool Meets(const Trial& t) const {
        return t.counts && std::fabs(t.value - s_.target) <= s_.tolerance;
    }
    bool MeetsAsShown(const Trial& t) const {
        return t.counts && t.shownIsValue && DistanceAsShown(t) <= s_.tolerance;
    }
    float DistanceAsShown(const Trial& t) const { return std::fabs(t.shown - s_.target); }

    float Distance(const Trial& t) const { return std::fabs(t.value - s_.target); }
    // The distance of a trial that counts; none (NaN) for one that does not.
    double Off(const Trial& t) const { return t.counts ? static_cast<double>(Distance(t)) : NAN; }

    // Where both sides start: the pH at which the control turns from acid to alkali (within the
    // range); for a water without carbonate, which follows no curve, the start of the search.
    float Start() const {
        if (s_.withoutCarbonate || !std::isfinite(turning_))
            return s_.startPh;
        return std::clamp(turning_, kLowestPh, kHighestPh);
    }

    // The trial made nearest to `ph` on the side `dir` (-1 below, 1 above), counted or not.
    bool Beside(float ph, float dir, Trial* beside) const {
        bool found = false;
        for (const Trial& t : made_)
            if ((t.ph - ph) * dir > 0 && (!found || (t.ph - beside->ph) * dir < 0)) {
                *beside = t;
                found = true;
            }
        return found;
    }

    // A trial made: the trials that count and the roots kept. A pH tried already is not tried
    // again. `asShown`: TryAt's.
    Trial Try(float ph, bool asShown = false) {
        for (auto made = made_.rbegin(); made != made_.rend(); ++made)
            if (made->ph == ph)
                return *made;
        const Trial t = TryAt(r_, ph, s_, true, false, asShown);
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

    // Two neighbouring trials of a side, `a` the nearer the turning pH, and the one before `a`
    // (`before`, null for none). Where one of them does not count, the search looks for the last
    // trial that counts next to it, and for the target up to there.
    void Between(const Trial* before, const Trial& a, const Trial& b) {
        if (a.counts && b.counts) {
            if (Meets(b) || SignChange(a, b, s_.target)) {
                Settle(a, b);
                return;
            }
            // `a` comes nearer the target than both its neighbours: between them the value may
            // cross it twice.
            if (before != nullptr && before->counts && !Meets(a) &&
                !SignChange(*before, a, s_.target) && MayDipTo(*before, a, b))
                Dip(*before, a, b);
            return;
        }
        if (!a.counts && !b.counts)
            return;
        const Trial& in = a.counts ? a : b;
        const Trial edge = Edge(in, a.counts ? b : a);
        if (!edge.counts || edge.ph == in.ph)
            return;
        if (a.counts)
            Settle(in, edge);
        else
            Settle(edge, in);
    }

    // Between two trials that count, `near` the nearer the turning pH: where `far` meets the
    // target or the target lies between them, the edge of the tolerance nearest `near`, where the
    // least feed meets it.
    void Settle(const Trial& near, const Trial& far) {
        if (!near.counts || !far.counts || Meets(near))
            return;
        if (Meets(far) || SignChange(near, far, s_.target))
            LeastFeedEdge(near, far);
    }

    // Between the pH where the control turns and the grid's first trial on each side, the kind of
    // water the control makes may change (the relation's water giving way to the carbon an acid
    // keeps), and the value come closer than at either: where both count, the middle is tried,
    // and where it comes nearer the target than both and may gain on the references, the nearest
    // the value comes between them is closed on by golden sections, a crossing of the target
    // there settled (Dip).
    void CloseBesideTurning() {
        if (!unfed_.counts)
            return;
        Trial origin = unfed_; // at the turning pH, as the sides start (Run)
        origin.ph = start_;
        for (const float dir : {-1.0f, 1.0f}) {
            const float firstPh = std::clamp(start_ + dir * kGridStep, kLowestPh, kHighestPh);
            const Trial* first = nullptr;
            for (const Trial& t : made_)
                if (t.ph == firstPh)
                    first = &t;
            if (first == nullptr || !first->counts || s_.cap - r_.computedTrials <= 0)
                continue;
            const Trial grid = *first;
            const Trial middle =
                Try(std::clamp(start_ + dir * 0.5f * kGridStep, kLowestPh, kHighestPh));
            if (!middle.counts ||
                !(Distance(middle) < std::min(Distance(origin), Distance(grid))) ||
                !MayGainBetween(origin, middle, grid))
                continue;
            Dip(origin, middle, grid);
            if (haveBest_)
                return;
        }
    }

    // Where the values that count end beside a trial computed without one (an index whose
    // saturation pH is not computed, a water that cannot be), the value may come closest right at
    // that edge (an index runs steeply on to it): each such edge between two neighbouring trials
    // is closed on by halvings, every one computed, to the grid's step / 2^kValueEdgeHalvings, and
    // where the value reaches the target up to it, the root is settled.
    void CloseOnValueEdges() {
        std::vector<Trial> trials(made_);
        std::sort(trials.begin(), trials.end(),
                  [](const Trial& x, const Trial& y) { return x.ph < y.ph; });
        constexpr float kEdgeWidth = kGridStep / (1 << kValueEdgeHalvings);
        for (std::size_t i = 1; i < trials.size() && !haveBest_; ++i) {
            const Trial& x = trials[i - 1];
            const Trial& y = trials[i];
            if (x.counts == y.counts)
                continue;
            const Trial& in = x.counts ? x : y;
            const Trial& out = x.counts ? y : x;
            const float width = std::fabs(out.ph - in.ph);
            if (!out.fed || !(width > kEdgeWidth))
                continue;
            const int halvings =
                std::min(static_cast<int>(std::ceil(std::log2(width / kEdgeWidth))),
                         s_.cap - r_.computedTrials);
            if (halvings <= 0)
                return;
            Closed(TargetClosing::ValueEdge, in.ph, out.ph,
                   LastWhereHolds([&](double ph) { return Try(static_cast<float>(ph)).counts; },
                                  in.ph, out.ph, halvings));
            SettleFirstCrossing(in.ph, out.ph);
        }
    }

    // The trials made between pH `from` and `to` that count, in their order from `from` (and
    // `start`, a trial at `from` not kept among them, as the water the control feeds nothing where
    // it turns): the first two neighbours across which the value reaches the target are settled
    // (Settle).
    void SettleFirstCrossing(float from, float to, const Trial* start = nullptr) {
        std::vector<Trial> between;
        if (start != nullptr && start->counts)
            between.push_back(*start);
        for (const Trial& t : made_)
            if (t.counts && (t.ph - from) * (t.ph - to) <= 0 &&
                (start == nullptr || t.ph != start->ph))
                between.push_back(t);
        const float dir = to > from ? 1.0f : -1.0f;
        std::sort(between.begin(), between.end(),
                  [dir](const Trial& x, const Trial& y) { return (x.ph - y.ph) * dir < 0; });
        for (std::size_t i = 1; i < between.size(); ++i)
            if (Meets(between[i]) || SignChange(between[i - 1], between[i], s_.target)) {
                Settle(between[i - 1], between[i]);
                return;
            }
    }

    // Whether closing on the nearest value between `a` and `b`, about `g` between them (the
    // nearest trial), may find one that gains on the references (Gains) or meets the target: not
    // where a value as far again below g as the parabola through the three comes, or as g lies
    // below the nearer of its neighbours, would not. Where `a` or `b` has no value, it may.
    bool MayGainBetween(const Trial& a, const Trial& g, const Trial& b) const {
        if (!a.counts || !b.counts || Gains(g))
            return true;
        const double x0 = a.ph, x1 = g.ph, x2 = b.ph;
        const double y0 = a.value, y1 = g.value, y2 = b.value;
        const double denominator = (x1 - x0) * (y1 - y2) - (x1 - x2) * (y1 - y0);
        if (denominator == 0)
            return true;
        const double vertex = std::clamp(
            x1 - 0.5 * ((x1 - x0) * (x1 - x0) * (y1 - y2) - (x1 - x2) * (x1 - x2) * (y1 - y0)) /
                     denominator,
            std::min(x0, x2), std::max(x0, x2));
        // The parabola's value at its vertex (Lagrange's form through the three).
        const double at = y0 * (vertex - x1) * (vertex - x2) / ((x0 - x1) * (x0 - x2)) +
                          y1 * (vertex - x0) * (vertex - x2) / ((x1 - x0) * (x1 - x2)) +
                          y2 * (vertex - x0) * (vertex - x1) / ((x2 - x0) * (x2 - x1));
        const double side = g.value > s_.target ? 1.0 : -1.0;
        const double reach = side * (at - s_.target);
        if (!(reach > 0))
            return true; // it may cross the target
        // At most as far again below g as the parabola comes, or as g lies below the nearer of
        // its neighbours, whichever is more.
        const double dg = Distance(g);
        const double below = std::max(2.0 * (dg - reach), std::min(Distance(a), Distance(b)) - dg);
        Trial likely = g;
        likely.value =
            static_cast<float>(s_.target + side * std::max(0.0, dg - std::max(0.0, below)));
        return Gains(likely);
    }

    // Whether between `x` and `z` the value may reach the target where `y`, between them, comes
    // nearer it than both: it comes nearer by more than the step in which the page shows it, and
    // the parabola through the three comes at least half the way from `y` to the target (a value
    // that drifts by its last digits along a flat stretch, as the kept carbon of an acid-fed
    // water, is not looked into).
    bool MayDipTo(const Trial& x, const Trial& y, const Trial& z) const {
        const double dy = Distance(y);
        if (!(std::min(Distance(x), Distance(z)) - dy > ShownStep(s_.slot, y.value)))
            return false;
        const double x0 = x.ph, x1 = y.ph, x2 = z.ph;
        const double y0 = x.value, y1 = y.value, y2 = z.value;
        const double denominator = (x1 - x0) * (y1 - y2) - (x1 - x2) * (y1 - y0);
        if (denominator == 0)
            return false;
        const double vertex =
            x1 - 0.5 * ((x1 - x0) * (x1 - x0) * (y1 - y2) - (x1 - x2) * (x1 - x2) * (y1 - y0)) /
                     denominator;
        // The parabola's value at its vertex (Lagrange's form through the three).
        const double at = y0 * (vertex - x1) * (vertex - x2) / ((x0 - x1) * (x0 - x2)) +
                          y1 * (vertex - x0) * (vertex - x2) / ((x1 - x0) * (x1 - x2)) +
                          y2 * (vertex - x0) * (vertex - x1) / ((x2 - x0) * (x2 - x1));
        const double side = y.value > s_.target ? 1.0 : -1.0;
        return side * (at - s_.target) <= 0.5 * dy;
    }

    // `a` comes nearer the target than its neighbours `before` (the nearer the turning pH) and
    // `b`: the nearest the value comes between them, by golden sections, and where it reaches the
    // target there, the crossing nearest `before`.
    void Dip(const Trial& before, const Trial& a, const Trial& b) {
        const int left = std::min(kClosings, s_.cap - r_.computedTrials);
        if (left <= 0)
            return;
        const bool up = b.ph > before.ph;
        const Trial& low = up ? before : b;
        const Trial& high = up ? b : before;
        const float part = kClosingPart * ShownStep(s_.slot, a.value);
        Closed(TargetClosing::NearestValue, before.ph, b.ph,
               GoldenSectionMinimum([&](double x) { return Off(Try(static_cast<float>(x))); },
                                    low.ph, Distance(low), a.ph, Distance(a), high.ph,
                                    Distance(high), ClosingLimits(part, left)));
        SettleFirstCrossing(before.ph, b.ph, &before);
    }

    // From `out`, which counts and does not meet the target, toward `in`, which meets it or lies
    // beyond it: a trial that meets the target, by regula falsi on the mismatch (which lands well
    // inside the tolerance), then the edge of the tolerance on `out`'s side, by regula falsi,
    // until the trial that meets nearest it is fed within kFeedResolution of the edge (as the
    // line through it and the last trial that does not meet puts the edge). A trial inside that
    // does not count ends it (where the control feeds nothing between its acid and its alkali,
    // the values jump across: no water there has the target's value). Every trial made is kept
    // (Try): the one that meets with the least feed is the best.
    void LeastFeedEdge(const Trial& out, const Trial& in) {
        const double side = out.value > s_.target ? 1.0 : -1.0;
        // The mismatch on `out`'s side of the target, less `inset`.
        auto mismatch = [&](double inset) {
            return [&, inset](double x) {
                const Trial t = Try(static_cast<float>(x));
                return t.counts ? side * (t.value - s_.target) - inset : NAN;
            };
        };
        auto at = [&](const Trial& t, double inset) {
            return side * (t.value - s_.target) - inset;
        };
        auto steps = [&] { return std::min(kEdgeSteps, s_.cap - r_.computedTrials); };
        if (steps() <= 0)
            return;
        // Copies: every trial made is kept in made_, which grows.
        Trial met = in;
        if (!Meets(in)) {
            Closed(TargetClosing::Root, out.ph, in.ph,
                   EdgeByRegulaFalsi(
                       mismatch(0.0), out.ph, at(out, 0.0), in.ph, at(in, 0.0),
                       [&](double outPh, double inPh) {
                           return Meets(*MadeAt(static_cast<float>(outPh), out)) ||
                                  Meets(*MadeAt(static_cast<float>(inPh), in));
                       },
                       ClosingLimits(0.0, steps())));
            // The trial that met nearest `out` (the search ends on either side of the root).
            bool found = false;
            for (const Trial& t : made_)
                if (Meets(t) && (t.ph - out.ph) * (in.ph - t.ph) >= 0 &&
                    (!found || std::fabs(t.ph - out.ph) < std::fabs(met.ph - out.ph))) {
                    met = t;
                    found = true;
                }
            if (!found)
                return;
        }
        // The last trial on `out`'s side that does not meet, nearest the one that meets.
        Trial beside = out;
        for (const Trial& t : made_)
            if (t.counts && at(t, s_.tolerance) > 0 && (t.ph - out.ph) * (met.ph - t.ph) > 0 &&
                std::fabs(met.ph - t.ph) < std::fabs(met.ph - beside.ph))
                beside = t;
        // Whether the trial that meets at `inPh` is fed within kFeedResolution of the edge: the
        // trial at `outPh` is; or the line through the two puts the edge within it, where they are
        // fed within a few times it of each other, else within half of it (the line, not the
        // value, which may bend between them).
        auto known = [&](double outPh, double inPh) {
            const Trial& o = *MadeAt(static_cast<float>(outPh), beside);
            const Trial& i = *MadeAt(static_cast<float>(inPh), met);
            const double gOut = at(o, s_.tolerance);
            const double gIn = at(i, s_.tolerance);
            if (!Meets(i) || !(gOut > 0))
                return false;
            const double edgeFeed = o.feed + gOut / (gOut - gIn) * (i.feed - o.feed);
            const double apart = std::fabs(i.feed - o.feed);
            const double off = std::fabs(i.feed - edgeFeed);
            return apart <= kFeedResolution || off <= 0.5 * kFeedResolution ||
                   (apart <= kNearEdgeFeeds * kFeedResolution && off <= kFeedResolution);
        };
        if (steps() <= 0)
            return;
        Closed(TargetClosing::ToleranceEdge, beside.ph, met.ph,
               EdgeByRegulaFalsi(mismatch(s_.tolerance), beside.ph, at(beside, s_.tolerance),
                                 met.ph, at(met, s_.tolerance), known,
                                 ClosingLimits(0.0, steps())));
    }

    // How a closing between trials `from` and `to` ended, kept in the record (a closing that ran
    // out of trials or met a value that is not a number is shown there, not dropped): its trials
    // are kept as any other, and the record's end is the search's.
    void Closed(TargetClosing::Kind what, double from, double to, const SearchResult& end) {
        r_.closings.push_back(
            {what, end.end, static_cast<float>(from), static_cast<float>(to), end.evaluations});
    }

    // The trial made last at ph, or `fallback` (a trial at ph not kept, as the water fed nothing).
    const Trial* MadeAt(float ph, const Trial& fallback) const {
        for (auto t = made_.rbegin(); t != made_.rend(); ++t)
            if (t->ph == ph)
                return &*t;
        return &fallback;
    }

    // From `in`, which counts, toward `out`, which does not: the trial that counts nearest to
    // where `out`'s kind begins. Where the control feeds nothing at `out`, the dosing alone tells
    // where it begins to feed (kOnsetHalvings), and only that pH is computed; where `out`'s value
    // is none, each halving is computed (kValueHalvings).
    Trial Edge(const Trial& in, const Trial& out) {
        Trial last = in;
        const bool byDosing = !out.fed;
        const SearchResult found = LastWhereHolds(
            [&](double x) {
                if (byDosing)
                    return TryAt(r_, static_cast<float>(x), s_, false).fed;
                const Trial t = Try(static_cast<float>(x));
                if (t.counts)
                    last = t;
                return t.counts;
            },
            in.ph, out.ph, byDosing ? kOnsetHalvings : kValueHalvings);
        Closed(byDosing ? TargetClosing::FeedOnset : TargetClosing::ValueEdge, in.ph, out.ph,
               found);
        const float inPh = static_cast<float>(found.x);
        return byDosing && inPh != in.ph ? Try(inPh) : last;
    }

    Searched s_;
    TargetSearchRecord& r_;
    Trial own_;
    Trial itself_; // the water as it is at the evaluation temperature
    Trial unfed_;  // the water fed nothing at the turning pH (counts only where it was computed)
    Trial best_;
    bool ownIsItself_ = false, unfedShown_ = false, metAsItIs_ = false;
    float turning_ = NAN;
    float start_ = 0;
    std::vector<Trial> counted_; // that may be shown for a target not met
    std::vector<Trial> made_;    // every trial of Try, computed or found not to count
    bool ownKnown_ = false, haveBest_ = false, anyCounted_ = false, keptCarbon_ = false;
    float lowest_ = 0, highest_ = 0;
};

// What the boxes say of the water as it is shown at its own pH: "it is 28.74 mg/L", or, where it
// cannot be, that its values are not computed, or, where its value is none, that its index is not
// computed.
std::string WhereItIs(bool hasValue, float value, const char* unit, bool noWater = false) {
    char where[64];
    if (noWater)
        std::snprintf(where, sizeof where, "it cannot be: its values are not computed");
    else if (hasValue)
        std::snprintf(where, sizeof where, "it is %.2f%s", static_cast<double>(value), unit);
    else
        std::snprintf(where, sizeof where, "its index is not computed");
    return where;
}

// What the box says of a target that no fed water comes meaningfully closer to than the water
// itself (Finder::Gains): on each side of the pH where the control turns from acid to alkali (the
// pH the pH prediction curve puts the source water at, which need not be its own), what it feeds
// there or what it would need; for a D.I.C. target whose acid-fed waters keep the water's carbon
// (`keptCarbon`), that they do.
std::string UnreachedText(const char* what, const char* unit, const Searched& s, const Trial& own,
                          float prediction, bool keptCarbon) {
    const bool acidFed = ControlFeedsAcid(UnitSettings.acidChoice);
    const bool alkaliFed = ControlFeedsAlkali(UnitSettings.alkaliChoice);
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(prediction));
    std::string why;
    auto side = [&](bool there, bool fed, const char* where, const char* chemical) {
        if (!there)
            return;
        why += why.empty() ? std::string(where) + " pH " + number +
                                 ", the pH the pH prediction curve predicts for the source water,"
                           : std::string("; ") + where + " pH " + number;
        if (!fed) {
            why += std::string(" it would need an ") + chemical + ", which it does not feed";
            return;
        }
        why += std::string(" its ") + chemical + " takes the water no meaningfully closer to it";
        if (keptCarbon && std::strcmp(chemical, "acid") == 0)
            why += ", an acid bringing no carbon: it keeps the unfed water's where the curve would "
                   "give it more";
    };
    side(prediction > kLowestPh, acidFed, "below", "acid");
    side(prediction < kHighestPh, alkaliFed, "above", "alkali");
    const std::string where =
        WhereItIs(own.counts && own.shownIsValue, own.shown, unit, own.noWater);
    char text[800];
    std::snprintf(text, sizeof text,
                  "The %s %.2f%s cannot be reached with the selected pH control (%s). Nothing is "
                  "fed, and the source water is shown at its own pH, %.2f, where %s.",
                  what, static_cast<double>(s.target), unit, why.c_str(),
                  static_cast<double>(own.ph), where.c_str());
    return text;
}

// What the box says of a target not met where a water the fed ones are measured against did not
// settle (Finder::ReferenceUnsettled): the water as it is, or the water the control feeds nothing
// at the pH where it turns (`turning`), whose speciation ended at its loop's limit.
std::string UnsettledText(const char* what, const char* unit, const Searched& s,
                          const Trial& itself, const Trial& unfed, float turning) {
    char which[160];
    if (itself.unsettled || !unfed.unsettled)
        std::snprintf(which, sizeof which, "the source water at pH %.2f",
                      static_cast<double>(itself.ph));
    else
        std::snprintf(which, sizeof which, "the water the pH control feeds nothing at pH %.2f",
                      static_cast<double>(turning));
    const std::string where = WhereItIs(itself.shownIsValue, itself.shown, unit);
    char text[800];
    std::snprintf(text, sizeof text,
                  "The %s %.2f%s cannot be reached with the selected pH control: the speciation of "
                  "%s does not settle (it ends at its iteration limit), so no water can be shown "
                  "to come closer to it than the source water. Nothing is fed, and the source "
                  "water is shown at its own pH, %.2f, where %s.",
                  what, static_cast<double>(s.target), unit, which, static_cast<double>(itself.ph),
                  where.c_str());
    return text;
}

// Without a root, whether every trial that counted lies above the target, or below it.
struct Sides {
    bool allAbove, allBelow;
};

// A target met by `best`: its pH and value, and the trial that counted nearest it.
void Met(TargetSearchRecord& r, const Finder& finder, const Trial& best) {
    r.foundPh = best.ph;
    r.foundValue = best.value;
    if (const Trial* beside = finder.NearestMade(best)) {
        r.besidePh = beside->ph;
        r.besideValue = beside->value;
    }
}

// The search and what it ends with: the pH the results are shown at in the record's foundPh. The
// water's own value is the first trial.
TargetSearchRecord Search(const Searched& s, const char* what, const char* unit, Sides* sides) {
    TargetSearchRecord r;
    r.what = what;
    r.unit = unit;
    r.target = s.target;
    r.slot = s.slot;
    r.tolerance = s.tolerance;
    r.trialPh.reserve(128);
    Finder finder(s, r);
    finder.Run();
    *sides = {false, false};
    // The water as it is, as it would be shown: at its own pH, nothing fed (at the evaluation
    // temperature the control may feed to hold that pH; a water without carbonate is searched from
    // the pH of the alkalinity its alkali would bring). It and the water the control feeds
    // nothing at the pH where it turns from acid to alkali, to which every fed water runs on as
    // its feed goes to nothing: a chemical earns a closest found only for a change it makes. What
    // the box says where the water is shown as it is (here, or by the driver after all).
    const Trial& itself = finder.Itself();
    const Trial* references[] = {&itself, &finder.Unfed()};
    for (int i = 0; i < 2; ++i) {
        const Trial& t = *references[i];
        r.references[i] = {t.counts && t.shownIsValue, t.unsettled || t.noWater, t.shown};
    }
    r.itselfPh = itself.ph;
    // A water without carbonate turns from acid to alkali where its own pH lies on no curve.
    const float turning =
        std::isfinite(finder.Turning()) ? finder.Turning() : BaseAnalysis[IonSlot::Ph];
    r.asItIsSaid = finder.ReferenceUnsettled()
                       ? UnsettledText(what, unit, s, itself, finder.Unfed(), turning)
                       : UnreachedText(what, unit, s, itself, turning,
                                       s.slot == ResultSlot::Dic && finder.KeptCarbon());
    if (const Trial* best = finder.Best()) {
        r.end = SearchEnd::Converged;
        r.metAsItIs = finder.MetAsItIs();
        Met(r, finder, *best);
        return r;
    }
    // Whether the trial cap ended the walk over the range before it was done.
    const bool capped = r.computedTrials >= s.cap;
    finder.CloseOnClosest();
    if (const Trial* best = finder.Best()) {
        r.end = SearchEnd::Converged;
        Met(r, finder, *best);
        return r;
    }
    const Trial* closest = finder.Closest();
    sides->allAbove = finder.Nearest() != nullptr && finder.Lowest() > s.target;
    sides->allBelow = finder.Nearest() != nullptr && finder.Highest() < s.target;
    // The closest, where it is not the water as it is (the water's own trial, fed to hold its pH
    // at the evaluation temperature, may be).
    if (closest != nullptr && (closest->ph != itself.ph || closest->feed > 0)) {
        r.end = capped ? SearchEnd::StepLimit : SearchEnd::ClosestFound;
        r.foundPh = closest->ph;
        return r;
    }
    ShowAsItIs(r);
    return r;
}

// Whether an acid would meet the target that the waters of a control without one all lie beyond:
// the search again with the control's acid (98% sulfuric acid where it has no mineral acid) beside
// its alkali. Where the acid's waters end short of the target too (a control that turns from acid
// to alkali between two waters apart, or a value an acid never reaches), an acid is not what the
// target requires.
bool AnAcidMeets(const Searched& s) {
    const BorrowedEngineState control(EnginePart::PhControl);
    PhControlMode = static_cast<std::int16_t>(PhControlMode == 2 ? 3 : 1);
    const int acid = UnitSettings.acidChoice;
    if (acid != AcidKind::Sulfuric && acid != AcidKind::Hydrochloric && acid != AcidKind::Nitric)
        UnitSettings.acidChoice = AcidKind::Sulfuric;
    TargetSearchRecord record;
    Finder finder(s, record);
    finder.Run();
    return finder.Best() != nullptr;
}

// The tolerance of a target, a thousandth of it (of 0.1 at least), as the searches hold their
// trials to it: a hundredth of it inside, so that the edge of the tolerance they close on lies
// within it in the value the pages show, not on it to the last digits of a float.
float Tolerance(float target) {
    constexpr float kInside = 0.99f;
    return kInside * 0.001f * std::max(std::fabs(target), 0.1f);
}

} // namespace

bool GainsAsShown(const TargetSearchRecord& r, float value) {
    if (!std::isfinite(value))
        return false;
    for (const TargetSearchRecord::Reference& reference : r.references) {
        if (reference.measuresNothing)
            return false;
        if (reference.counts && !GainsOn(r.slot, r.target, reference.value, value))
            return false;
    }
    return true;
}

void ShowAsItIs(TargetSearchRecord& r) {
    r.end = SearchEnd::NoRoot;
    r.metAsItIs = false;
    r.foundPh = r.itselfPh;
    r.said = r.asItIsSaid;
}

std::string ClosestFoundText(const TargetSearchRecord& r, float reached) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "The %s %.2f%s could not be reached with the selected pH control. The results "
                  "are shown at pH %.2f, the closest found, where it is %.2f%s.",
                  r.what, static_cast<double>(r.target), r.unit, static_cast<double>(r.foundPh),
                  static_cast<double>(reached), r.unit);
    return text;
}

DosedBaseWater PrepareAtTrialPh(float trialPh) {
    DosedBaseWater dosed = DoseAtTrialPh(trialPh);
    PrepareDosedBaseWater(dosed, trialPh);
    return dosed;
}

DosedBaseWater EvalAtTrialPh(float trialPh) {
    const TrialState state = SaveTrialState();
    DosedBaseWater dosed = DoseAtTrialPh(trialPh);
    // The caller reads the results as the pH target's page shows them, whatever the run's end.
    static_cast<void>(ComputeDosedTrial(dosed, trialPh));
    RestoreTrialState(state);
    return dosed;
}

TargetSearchRecord SearchTargetDic(const FedBackValue& fedBack) {
    const float target = TargetSettings.DicTarget;
    if (WithoutCarbonate() && target > 0 && NoCarbonAlkali())
        return Refused({},
                       "I'm sorry.  Carbon addition is required to achieve your Target D.I.C., and "
                       "no CO3 or HCO3 alkali source has been selected.  You must select NaHCO3, "
                       "Na2CO3 or Lime for pH control in the SELECT PARAMETERS module.");
    const bool without = WithoutCarbonate();
    const float start =
        without
            ? StartWithoutCarbonate(CalciumCarbonateGPerEqCarbonTargetF * target / CarbonGPerMolF)
            : BaseAnalysis[IonSlot::Ph];
    const Searched s{.slot = ResultSlot::Dic,
                     .target = target,
                     .tolerance = Tolerance(target),
                     .cap = DicSearchTrials,
                     .startPh = start,
                     .withoutCarbonate = without,
                     .fedBack = &fedBack};
    Sides sides;
    return Search(s, "Target D.I.C.", " mg/L", &sides);
}

TargetSearchRecord SearchTargetIndex(int indexKind, const FedBackValue& fedBack) {
    int slot = ResultSlot::Langelier;
    bool rises = true;
    if (indexKind == 1) {
        slot = ResultSlot::Ryznar;
        rises = false;
    } else if (indexKind == 2) {
        slot = ResultSlot::CalciteSat;
    }
    const float target = TargetSettings.IndexTarget;
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
    if (W[IonSlot::Calcium] < 1e-7f &&
        (PhControlMode == 0 || PhControlMode == 1 || UnitSettings.alkaliChoice != AlkaliKind::Lime))
        return Refused({}, "I'm sorry.  Calcium addition is required to achieve your Target "
                           "Index, and no Ca alkali source has been selected.  You must select "
                           "Lime for pH control in the SELECT PARAMETERS module.");
    if (WithoutCarbonate() && NoCarbonAlkali())
        return Refused({}, "I'm sorry.  Carbon addition is required to achieve your Target "
                           "Index, and no CO3 or HCO3 alkali source has been selected.  You must "
                           "select NaHCO3, Na2CO3 or Lime for pH control in the SELECT PARAMETERS "
                           "module.");
    const bool without = WithoutCarbonate();
    const float start = without ? StartWithoutCarbonate(100.0f) : BaseAnalysis[IonSlot::Ph];
    const Searched s{.slot = slot,
                     .target = target,
                     .tolerance = Tolerance(target),
                     .cap = IndexSearchTrials,
                     .startPh = start,
                     .withoutCarbonate = without,
                     .fedBack = &fedBack};
    Sides sides;
    TargetSearchRecord found = Search(s, "Target Index", "", &sides);
    // Without an acid, a target beyond every value the waters of the control have, on the side of
    // the index that a lower pH gives, calls for the acid where an acid meets it.
    const bool noAcid = PhControlMode == 0 || PhControlMode == 2;
    if (found.end != SearchEnd::Converged && noAcid && (rises ? sides.allAbove : sides.allBelow) &&
        AnAcidMeets(s))
        return Refused(std::move(found),
                       "I'm sorry.  Alkalinity reduction is required to achieve your Target "
                       "Index, and no acid has been selected.  You must select an acid for pH "
                       "control in the SELECT PARAMETERS module.");
    return found;
}
