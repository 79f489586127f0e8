// The searched targets: the Finder that walks the range on both sides of the pH where the control
// turns from acid to alkali, trying and closing between its trials (one trial and the trials made
// in target_trials.cpp, the closings in target_closings.cpp) till it meets the target with the
// least feed (or finds the closest value); the record of what the search ends with (Search),
// what the boxes say of a target not met (UnreachedText, ClosestFoundText), a trial computed for
// the driver (EvalAtTrialPh, PrepareAtTrialPh), and SearchTargetDic and SearchTargetIndex.
#include "scenarios/target_searches.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine_snapshot.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/root_search.h"
#include "engine/scenario_inputs.h"
#include "platform/message_box.h"
#include "scenarios/dosed_water.h"
#include "scenarios/first_units.h"
#include "scenarios/target_closings.h"
#include "scenarios/target_trials.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

float* const W = WorkingAnalysis.values;

// Where the water fed nothing at the pH at which the control turns from acid to alkali meets the
// target itself (or has no value), each side starts from the water dosed this close to that pH.
constexpr float kBesideTurning = 0.001f;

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
    return std::clamp(ph, LowestTrialPh, HighestTrialPh);
}

// The search over the whole range from the pH at which the control turns from acid to alkali
// (Finder::Start: the pH the curve puts the water at, as fed nothing it holds it): a trial beside
// it on each side, then one every TrialGridStep on to pH 1 and 14; first of all, the water fed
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
// Where each step lives. Here, the walk: Run (the references, TryReferences, then the walk on both
// sides) and Between (two neighbouring trials of a side), and what the search answers (Search
// below). In target_closings.cpp, the closings between trials: SettleBetween with its
// LeastFeedEdge (a root, and the edge of the tolerance toward the lesser feed), MayDipTo and
// DipBetween (a target crossed twice), EdgeBetween (where the control begins to feed, or the value
// to be none) and CloseOnClosest (no trial met the target: the edges where the value begins to be
// none, beside the turning pH, the nearest value by golden sections, the least feed as close). In
// target_trials.cpp, one trial (TryAt) and the trials made (SearchTrials: Try, Best, Closest,
// Gains), each closing's end kept in the record (Closed).
class Finder : public SearchTrials {
public:
    using SearchTrials::SearchTrials;

    // Whether the target is met by the water as it is, at its own pH with nothing fed, where the
    // control would feed the water to hold that pH at the evaluation temperature: it is shown
    // without the control.
    bool MetAsItIs() const { return metAsItIs_; }
    // The pH at which the control turns from acid to alkali (DosingTurningPh): the pH the curve
    // puts the water at as the dosing reads it. NaN for a water without carbonate.
    float Turning() const { return turning_; }

    void Run() {
        {
            const EngineSnapshot before = BeforeTrial();
            turning_ = DosingTurningPh(ProfileRanges.Temperature.Evaluation);
            PutBackAfterTrial(before);
        }
        own_ = Try(s_.startPh, /*asShown=*/true);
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
        if (haveBest_ && best_.feed < LeastShownFeed)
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
            const float ph =
                std::clamp(start_ + sd.dir * kBesideTurning, LowestTrialPh, HighestTrialPh);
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
            const float ph = std::clamp(start_ + side->dir * TrialGridStep * side->k, LowestTrialPh,
                                        HighestTrialPh);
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
            SameConditionTolerance;
        ownIsItself_ = own_.ph == BaseAnalysis[IonSlot::Ph] && own_.feed == 0.0f;
        if (ownIsItself_) {
            itself_ = own_;
        } else {
            const WithoutPhControl unfed;
            itself_ = TryAt(r_, BaseAnalysis[IonSlot::Ph], s_, {.asShown = true});
        }
        if (ownTemperature && std::fabs(start_ - own_.ph) <= TurningPhTolerance) {
            unfed_ = own_;
            unfedShown_ = true;
        } else if (std::isfinite(turning_) && !s_.withoutCarbonate) {
            unfed_ = TryAt(r_, start_, s_, {.reference = true, .asShown = true});
            unfedShown_ = unfed_.feed < LeastShownFeed;
            if (!unfedShown_) {
                const WithoutPhControl unfed;
                unfed_ = TryAt(r_, start_, s_, {.reference = true, .asShown = true});
            }
        }
    }

    // Where both sides start: the pH at which the control turns from acid to alkali (within the
    // range); for a water without carbonate, which follows no curve, the start of the search.
    float Start() const {
        if (s_.withoutCarbonate || !std::isfinite(turning_))
            return s_.startPh;
        return std::clamp(turning_, LowestTrialPh, HighestTrialPh);
    }

    // Two neighbouring trials of a side, `a` the nearer the turning pH, and the one before `a`
    // (`before`, null for none). Where one of them does not count, the search looks for the last
    // trial that counts next to it, and for the target up to there.
    void Between(const Trial* before, const Trial& a, const Trial& b) {
        if (a.counts && b.counts) {
            if (Meets(b) || SignChange(a, b, s_.target)) {
                SettleBetween(*this, a, b);
                return;
            }
            // `a` comes nearer the target than both its neighbours: between them the value may
            // cross it twice.
            if (before != nullptr && before->counts && !Meets(a) &&
                !SignChange(*before, a, s_.target) && MayDipTo(*this, *before, a, b))
                DipBetween(*this, *before, a, b);
            return;
        }
        if (!a.counts && !b.counts)
            return;
        const Trial& in = a.counts ? a : b;
        const Trial edge = EdgeBetween(*this, in, a.counts ? b : a);
        if (!edge.counts || edge.ph == in.ph)
            return;
        if (a.counts)
            SettleBetween(*this, in, edge);
        else
            SettleBetween(*this, edge, in);
    }

    bool ownIsItself_ = false, unfedShown_ = false, metAsItIs_ = false;
    float turning_ = NAN;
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
// itself (SearchTrials::Gains): on each side of the pH where the control turns from acid to alkali
// (the pH the pH prediction curve puts the source water at, which need not be its own), what it
// feeds there or what it would need; for a D.I.C. target whose acid-fed waters keep the water's
// carbon (`keptCarbon`), that they do.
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
    side(prediction > LowestTrialPh, acidFed, "below", "acid");
    side(prediction < HighestTrialPh, alkaliFed, "above", "alkali");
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
// settle (SearchTrials::ReferenceUnsettled): the water as it is, or the water the control feeds
// nothing at the pH where it turns (`turning`), whose speciation ended at its loop's limit.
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
    CloseOnClosest(finder);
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
    const EngineSnapshot before = BeforeTrial();
    DosedBaseWater dosed = DoseAtTrialPh(trialPh);
    // The caller reads the results as the pH target's page shows them, whatever the run's end.
    static_cast<void>(ComputeDosedTrial(dosed, trialPh));
    PutBackAfterTrial(before);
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
