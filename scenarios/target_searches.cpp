// SearchTargetDic, SearchTargetIndex and their trial, EvalAtTrialPh.
#include "scenarios/target_searches.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/scenario_inputs.h"
#include "engine/root_search.h"
#include "engine/start_values.h"
#include "platform/message_box.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

TargetSearchRecord LastTargetSearch = {};

const StartValues kStartValues(RecordGroup::Program, LastTargetSearch);

namespace {

float* const W = WorkingAnalysis.values;

// pH 0 reads as a water without a pH; the acid's trials stop at pH 1.
constexpr float kLowestPh = 1.0f;
constexpr float kHighestPh = 14.0f;
constexpr float kFirstStep = 0.25f;
constexpr float kStepGrowth = 1.5f;

void Refuse(const char* text) {
    MessageBoxA(MainWindow, text, "WARNING", MB_OK | MB_ICONINFORMATION);
    LastTargetSearch.end = SearchEnd::Refused;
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
// carbon that the alkali brings.
float StartWithoutCarbonate(float alkalinity) {
    W[IonSlot::TotalAlkalinity] = alkalinity;
    LastCarbonate.bicarbonate = BicarbonatePerCalciumCarbonateRoundedF * alkalinity;
    LastCarbonate.carbonate = 0;
    float ph = BaseAnalysis[IonSlot::Ph];
    CycledWaterPh(&ph, alkalinity);
    return std::clamp(ph, kLowestPh, kHighestPh);
}

// One trial: the base water dosed to ph and computed, its value of the searched slot, and whether
// it counts: the control fed it (or it is the water as it is), and its value is one.
struct Trial {
    float ph;
    float value;
    bool counts;
    float feed; // mg/L of the commercial chemicals
};

struct Searched {
    int slot;
    float target;
    float tolerance;
    int cap;
    float startPh; // the water's own pH, where both sides start
};

bool IsValue(int slot, float value) {
    if (!std::isfinite(value) || !ResultComputed(value))
        return false;
    // Langelier -14 and Ryznar 14 are the engine's marks of a saturation pH it could not compute.
    if (slot == ResultSlot::Langelier)
        return value > -14.0f;
    if (slot == ResultSlot::Ryznar)
        return value < 14.0f;
    return true;
}

Trial TryAt(float ph, const Searched& s, float startPh) {
    TargetSearchRecord& r = LastTargetSearch;
    const DosedBaseWater dosed = EvalAtTrialPh(ph);
    ++r.trials;
    r.trialPh.push_back(ph);
    const float feed = AcidFeed + AlkaliFeed;
    const float value = EngineResults[s.slot];
    // The water at its own pH (at the evaluation temperature) is the start of both sides.
    const bool own = dosed.asItIs || ph == startPh;
    return {ph, value, (feed > 0 || own) && IsValue(s.slot, value), feed};
}

// The closest trial seen and every root found, by the pH it lies at.
struct Findings {
    Trial closest{0, 0, false, 0};
    std::vector<Trial> roots;
    float low = 0, high = 0; // the range of the values that counted on each side
    bool lowSeen = false, highSeen = false;
};

void Consider(const Trial& t, const Searched& s, Findings& f) {
    if (!t.counts)
        return;
    if (!f.closest.counts || std::fabs(t.value - s.target) < std::fabs(f.closest.value - s.target))
        f.closest = t;
}

// Steps from the water's own pH (own) in the direction dir, in growing steps to the bound, until
// the values that count pass the target; then regula falsi between the last two. A trial that
// does not count ends the side: the control does not dose the water there. So does a trial whose
// value turns back: along a side the dosed water's value moves one way, and where it turns the
// feed has grown beyond any water the dosing describes (caustic soda by the hundred grams per
// litre, whose carbon the dosing no longer keeps).
void SearchSide(const Trial& own, float dir, const Searched& s, Findings& f) {
    Trial a = own;
    float step = kFirstStep;
    int way = 0; // +1 rising, -1 falling, 0 not yet seen
    while (LastTargetSearch.trials < s.cap) {
        const float ph = std::clamp(a.ph + dir * step, kLowestPh, kHighestPh);
        if (ph == a.ph)
            return;
        const Trial b = TryAt(ph, s, s.startPh);
        if (!b.counts)
            return;
        const int now = b.value > a.value ? 1 : b.value < a.value ? -1 : 0;
        if (way != 0 && now != 0 && now != way)
            return;
        if (now != 0)
            way = now;
        Consider(b, s, f);
        if (std::fabs(b.value - s.target) <= s.tolerance) {
            f.roots.push_back(b);
            return;
        }
        if ((b.value > s.target) != (a.value > s.target)) {
            auto mismatch = [&](double x) {
                const Trial t = TryAt(static_cast<float>(x), s, s.startPh);
                Consider(t, s, f);
                return t.counts ? static_cast<double>(t.value - s.target) : NAN;
            };
            const RootResult root =
                RegulaFalsi(mismatch, a.ph, a.value - s.target, b.ph, b.value - s.target,
                            RootLimits{s.tolerance, 1e-6, 40});
            if (root.end == RootEnd::Converged && std::isfinite(root.fx)) {
                const Trial t = TryAt(static_cast<float>(root.x), s, s.startPh);
                if (t.counts && std::fabs(t.value - s.target) <= s.tolerance)
                    f.roots.push_back(t);
            }
            return;
        }
        a = b;
        step *= kStepGrowth;
    }
}

// What the box says of a target that no fed water comes closer to than the water itself: side by
// side, why.
std::string UnreachedText(const char* what, const char* unit, const Searched& s, const Trial& own,
                          bool below, bool above, bool acidFed, bool alkaliFed) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(own.ph));
    std::string why;
    auto side = [&](bool wanted, bool fed, const char* where, const char* chemical) {
        if (!wanted)
            return;
        if (!why.empty())
            why += "; ";
        why += std::string(where) + " pH " + number +
               (fed ? std::string(" its ") + chemical + " takes the water no closer to it"
                    : std::string(" it would need an ") + chemical + ", which it does not feed");
    };
    side(below, acidFed, "below", "acid");
    side(above, alkaliFed, "above", "alkali");
    char text[600];
    std::snprintf(text, sizeof text,
                  "The %s %.2f%s cannot be reached with the selected pH control (%s). Nothing is "
                  "fed, and the source water is shown at its own pH, %.2f, where it is %.2f%s.",
                  what, static_cast<double>(s.target), unit, why.c_str(),
                  static_cast<double>(own.ph), static_cast<double>(own.value), unit);
    return text;
}

// Which sides of the water's own pH a search looks at.
enum class Sides {
    Both,         // the D.I.C.: least near the water's own pH, it rises on both sides
    TowardRising, // an index rising with the pH: the side toward the target
    TowardFalling // an index falling as the pH rises (Ryznar)
};

// The two-sided search. The water's own value is the first trial.
float Search(const Searched& s, const char* what, const char* unit, Sides sides) {
    TargetSearchRecord& r = LastTargetSearch;
    r = {};
    r.trialPh.reserve(64);
    const int acid = UnitSettings.acidChoice;
    const int alkali = UnitSettings.alkaliChoice;
    const bool acidSide = ControlFeedsAcid(acid);
    const bool alkaliSide = ControlFeedsAlkali(alkali);
    const Trial own = TryAt(s.startPh, s, s.startPh);
    Findings f;
    Consider(own, s, f);
    bool searchBelow = true, searchAbove = true;
    if (sides != Sides::Both) {
        // An index the engine could not compute at the water's pH (no saturation pH) may come to
        // be one above it, never below.
        const bool rises = sides == Sides::TowardRising;
        searchAbove = !own.counts || (rises ? s.target > own.value : s.target < own.value);
        searchBelow = !searchAbove;
    }
    if (own.counts && std::fabs(own.value - s.target) <= s.tolerance) {
        r.end = SearchEnd::Met;
        r.foundPh = own.ph;
        return own.ph;
    }
    if (acidSide && searchBelow)
        SearchSide(own, -1.0f, s, f);
    if (alkaliSide && searchAbove)
        SearchSide(own, 1.0f, s, f);
    if (!f.roots.empty()) {
        const Trial* best = &f.roots[0];
        for (const Trial& t : f.roots)
            if (t.feed < best->feed)
                best = &t;
        r.end = SearchEnd::Met;
        r.foundPh = best->ph;
        return best->ph;
    }
    char text[300];
    if (f.closest.counts && f.closest.ph != own.ph) {
        r.end = r.trials >= s.cap ? SearchEnd::TrialCap : SearchEnd::Closest;
        r.foundPh = f.closest.ph;
        std::snprintf(text, sizeof text,
                      "The target could not be reached with the selected pH control. The results "
                      "are shown at pH %.2f, the closest found.",
                      static_cast<double>(f.closest.ph));
        r.said = text;
        return f.closest.ph;
    }
    // Shown as it is: at its own pH, nothing fed (a water without carbonate searched from the
    // pH of the alkalinity its alkali would bring is shown without it).
    const Trial itself = s.startPh == BaseAnalysis[IonSlot::Ph]
                             ? own
                             : TryAt(BaseAnalysis[IonSlot::Ph], s, BaseAnalysis[IonSlot::Ph]);
    r.end = SearchEnd::Unreachable;
    r.foundPh = itself.ph;
    r.said = UnreachedText(what, unit, s, itself, searchBelow, searchAbove, acidSide, alkaliSide);
    return itself.ph;
}

float Tolerance(float target) {
    return 0.001f * std::max(std::fabs(target), 0.1f);
}

} // namespace

DosedBaseWater PrepareAtTrialPh(float trialPh) {
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    WarnWhenWaterEmpty();
    return PrepareBaseWaterAtPh(trialPh, ProfileRanges.Temperature.Evaluation);
}

DosedBaseWater EvalAtTrialPh(float trialPh) {
    const LastCarbonateRecord carbonate = LastCarbonate;
    float constants[8];
    std::memcpy(constants, ConstantsBlock + ConstSlot::K1Cond, sizeof constants);
    const DosedBaseWater dosed = PrepareAtTrialPh(trialPh);
    {
        // As the pH target computes the water at a pH: in the user's carbon conservation mode,
        // the water left as it is in its recalculation's.
        const RecalculationConservation mode(dosed.asItIs);
        SetCarbonateFlags(CarbonateFlags::Corrected);
        EngineResults[ResultSlot::BalancingAmount] = 0;
        RunChemistryEngine(); // full pass
    }

    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    LastCarbonate = carbonate;
    std::memcpy(ConstantsBlock + ConstSlot::K1Cond, constants, sizeof constants);
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
    return dosed;
}

int SearchTargetDic(float* foundPh) {
    LastTargetSearch = {};
    const float target = TargetSettings.DicTarget;
    if (WithoutCarbonate() && target > 0 && NoCarbonAlkali()) {
        Refuse("I'm sorry.  Carbon addition is required to achieve your Target D.I.C., and no CO3 "
               "or HCO3 alkali source has been selected.  You must select NaHCO3, Na2CO3 or Lime "
               "for pH control in the SELECT PARAMETERS module.");
        return -1;
    }
    const float start =
        WithoutCarbonate()
            ? StartWithoutCarbonate(CalciumCarbonateGPerEqCarbonTargetF * target / CarbonGPerMolF)
            : BaseAnalysis[IonSlot::Ph];
    const Searched s{ResultSlot::Dic, target, Tolerance(target), DicSearchTrials, start};
    *foundPh = Search(s, "Target D.I.C.", " mg/L", Sides::Both);
    return 0;
}

int SearchTargetIndex(int indexKind, float* foundPh) {
    LastTargetSearch = {};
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
    if (W[IonSlot::Calcium] < 1e-7f && (PhControlMode == 0 || PhControlMode == 1 ||
                                        UnitSettings.alkaliChoice != AlkaliKind::Lime)) {
        Refuse("I'm sorry.  Calcium addition is required to achieve your Target Index, and no Ca "
               "alkali source has been selected.  You must select Lime for pH control in the "
               "SELECT PARAMETERS module.");
        return -1;
    }
    if (WithoutCarbonate() && NoCarbonAlkali()) {
        Refuse("I'm sorry.  Carbon addition is required to achieve your Target Index., and no CO3 "
               "or HCO3 alkali source has been selected.  You must select NaHCO3, Na2CO3 or Lime "
               "for pH control in the SELECT PARAMETERS module.");
        return -1;
    }
    if (PhControlMode == 0 || PhControlMode == 2) {
        // One trial at the base pH tells whether the target lies below it.
        EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
        const float atBase = EngineResults[slot];
        const bool needsLowerPh = IsValue(slot, atBase) &&
                                  std::fabs(target - atBase) > Tolerance(target) &&
                                  (rises ? target < atBase : target > atBase);
        if (needsLowerPh) {
            Refuse("I'm sorry.  Alkalinity reduction is required to achieve your Target Index, and "
                   "no acid has been selected.  You must select an acid for pH control in the "
                   "SELECT PARAMETERS module.");
            return -1;
        }
    }
    // An index moves one way with the pH: the side that moves it toward the target is searched.
    const float start =
        WithoutCarbonate() ? StartWithoutCarbonate(100.0f) : BaseAnalysis[IonSlot::Ph];
    const Searched s{slot, target, Tolerance(target), IndexSearchTrials, start};
    *foundPh = Search(s, "Target Index", "", rises ? Sides::TowardRising : Sides::TowardFalling);
    return 0;
}
