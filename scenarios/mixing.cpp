// MixWaters: one mixing of waters for the blend, its grids and the multi-source mix.
#include "scenarios/mixing.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/input_conversion.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/root_search.h"
#include "engine/scenario_inputs.h"
#include "engine/speciation.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "scenarios/dosed_water.h"
#include "scenarios/dosing_passes.h"
#include "scenarios/dosing_reason.h"
#include "scenarios/first_units.h"
#include "scenarios/recalc_water.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

float* const W = WorkingAnalysis.values;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pH range the search keeps to (NoPhHoldsWatersMixed names it): the range of the waters the
// program computes.
constexpr double kLowestPh = 1.0;
constexpr double kHighestPh = 14.0;
// The search carries the waters' carbon and alkalinity to these parts of them.
// The engine's speciation keeps its results to about 1e-3 of their values, so they move a
// little unevenly with the pH.
constexpr double kCarbonTolerance = 1e-5;
constexpr double kAlkalinityTolerance = 1e-5;
// Beyond this part of the waters' alkalinity the typed water does not carry it, nor beyond this
// part of their carbon their carbon.
constexpr double kAlkalinityLimit = 2e-3;
constexpr double kCarbonLimit = 2e-3;
// The first step of the typed alkalinity toward the waters' carbon, a part of the alkalinity.
constexpr double kCarbonStep = 1e-3;
// The pH search's first step and the growth of each next one, where it brackets the pH from a
// start.
constexpr double kFirstPhStep = 0.25;
constexpr double kPhStepGrowth = 1.5;
// Less carbon than this [mg/L as C] is none: a caustic water whose hydroxide exceeds its typed
// alkalinity keeps a trace that is no carbonate system.
constexpr double kNoCarbon = 1e-6;

// Slots a recalculation derives or sets for its runs: a typed water has none of them.
constexpr int kDerivedSlots[] = {
    IonSlot::RunBasis,
    IonSlot::RunCorrectedCarbonate,
    IonSlot::RunAlkalinityForm,
    IonSlot::AlkalinityLessAmmonia,
    IonSlot::CarbonDioxide,
    IonSlot::Bicarbonate,
    IonSlot::Carbonate,
    IonSlot::AlkalinitySum,
    IonSlot::IonicStrength,
    IonSlot::TotalCarbonate,
    IonSlot::DissolvedCarbonicAcid,
    IonSlot::CarbonicAcid,
    IonSlot::HydrogenIon,
    IonSlot::HydroxideIon,
};

// What a recalculation sets up and leaves for the drivers, and the unit settings, the engine's
// blend flag and the product feedback the mixing's runs change: put back when the mix is done.
// The working analysis is left holding the mixed water, the engine's results those of its last run.
constexpr EngineParts kBorrowed = EnginePart::RecalculationSetUp | EnginePart::Units |
                                  EnginePart::BlendRun | EnginePart::OrthophosphateSteps;

// The waters' entered values at their weights, as one water typed in: the derived slots empty.
void EnteredMix(const MixSource* sources, int n, AnalysisValues& typed) {
    std::memset(typed, 0, sizeof(float) * IonSlot::Count);
    for (int s = 0; s < n; ++s)
        for (int j = 1; j < IonSlot::Count; ++j)
            typed[j] += sources[s].weight * sources[s].analysis[j];
    for (int j : kDerivedSlots)
        typed[j] = 0;
}

// The waters of a mix in the first units, converted as the engine reads them in the user's, and
// the way back for a mixed water.
class FirstUnitWaters {
public:
    FirstUnitWaters(const MixSource* user, int n)
        : sources(user, user + n), values_(static_cast<std::size_t>(n) * IonSlot::Count) {
        for (int s = 0; s < n; ++s) {
            float* v = &values_[static_cast<std::size_t>(s) * IonSlot::Count];
            conversion_.ToFirstUnits(user[s].analysis, v);
            sources[s].analysis = v;
        }
        EnteredMix(user, n, userMix_);
        EnteredMix(sources.data(), n, firstMix_);
    }
    // A mixed water in the first units into the user's: what was added to the waters' values at
    // their weights (a dose's ions) converted, the rest their values as typed. Slots without a
    // unit and the alkalinity are left as they are.
    void ToUserUnits(float* water) const { conversion_.ToUserUnits(userMix_, firstMix_, water); }

    std::vector<MixSource> sources; // in the first units

private:
    FirstUnitConversion conversion_;
    std::vector<float> values_;
    float userMix_[IonSlot::Count];
    float firstMix_[IonSlot::Count];
};

// -log10 of the waters' hydrogen ions at their weights: where the search for the pH starts.
double MixedHydrogenPh(const MixSource* sources, int n) {
    double h = 0, weights = 0;
    for (int s = 0; s < n; ++s) {
        h += sources[s].weight * std::pow(10.0, -sources[s].analysis[IonSlot::Ph]);
        weights += sources[s].weight;
    }
    return h > 0 && weights > 0 ? -std::log10(h / weights) : 7.0;
}

// The alkalinity the mixing keeps, mg/L as CaCO3: the M alkalinity of the water the engine last
// computed, which counts every base and acid as a proton balance does.
double CarriedAlkalinity() {
    return static_cast<double>(EngineResults[ResultSlot::MAlkalinity]);
}

// Whether the water the engine last computed holds the D.I.C. `dic` [mg/L as C] to the search's
// tolerance.
bool CarriesCarbon(double dic) {
    return std::fabs(EngineResults[ResultSlot::Dic] - dic) <= kCarbonTolerance * dic;
}

// The typed water computed at pH ph as its recalculation computes it: its D.I.C. [mg/L as C] and
// the alkalinity it carries (CarriedAlkalinity), neither a number where its full pass did not
// settle. Such a water's values are those of its speciation's last iteration: the mixing's
// searches close on none of them, as the target searches count no such trial.
struct TypedRun {
    double dic;
    double alkalinity;
};
TypedRun ComputeTyped(AnalysisValues& typed, double ph) {
    typed[IonSlot::Ph] = static_cast<float>(ph);
    SetBaseWater(typed);
    const RecalculationRuns runs = RunRecalculationPasses(-1, false);
    if (!SearchGaveValue(runs.fullPass.end))
        return {kNaN, kNaN};
    return {EngineResults[ResultSlot::Dic], CarriedAlkalinity()};
}

// Slots 13, 14 and 1 of the working analysis as the mixed water shows them in the user's
// AlkalinityForm. The total alkalinity is the waters' at their weights less what a dose took away
// (`alkalinity`, mg/L as CaCO3; negative, mineral acidity, where an acid water takes away more
// than the others bring) in every form, and so is the M alkalinity in the forms that enter an
// alkalinity. The forms that enter the species take the bicarbonate and carbonate the engine
// left; the others the P alkalinity of the carbonate of the engine's results (the inverse of the
// way the engine reads an entered P).
void ExpressAlkalinityInForm(float alkalinity) {
    const int form = UnitSettings.alkalinityForm;
    const ResultVector& r = EngineResults;
    W[IonSlot::TotalAlkalinity] = alkalinity;
    if (form == AlkForm::BicarbonateCarbonate || form == AlkForm::Corrected) {
        W[IonSlot::MAlkalinity] = r[ResultSlot::BicarbonateAll];
        W[IonSlot::PAlkalinity] = r[ResultSlot::Carbonate];
        return;
    }
    const double p = CalciumCarbonateGPerEqRounded * r[ResultSlot::Carbonate] / CarbonateGPerMol;
    W[IonSlot::MAlkalinity] = AlkalinityInForm(form, alkalinity);
    W[IonSlot::PAlkalinity] = AlkalinityInForm(form, static_cast<float>(p));
}

// The mixed water the engine last computed at pH `ph`, judged as every water a route shows
// (JudgeWater): where no water can have its ions there (its run found no water, it holds more
// carbonic acid than any water, more alkalinity and other anions than its cations carry, dissolved
// solids that weigh as much as its litre) it is none, as its full pass shows it, and the result
// says why (beyondAnyWater: it is none). One whose M alkalinity lies below its hydroxide is
// computed with the alkalinity of its hydroxide, as the input form computes such a water typed.
// `watersAlkalinity` is the alkalinity its waters bring (mg/L as CaCO3, at their weights): where
// that and its other anions pass its cations, the analyses leave out a cation of them, and the
// mixed water is taken as typed, those held beside its cations (AnionsBeyondCations).
RefusedFeed JudgeMixedWater(float ph, float watersAlkalinity) {
    WaterFacts f;
    f.holdsWater = LastSpeciationLoop.settled;
    f.dissolvedSolids = EngineResults[ResultSlot::TotalDissolvedSolids];
    f.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    f.shownAlkalinity = EngineResults[ResultSlot::MAlkalinity];
    f.hydroxide = HydroxideLessHydrogen(EngineResults.slot);
    f.anions = static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3);
    f.cations = static_cast<float>(LastSpeciationLoop.cationsCaCO3);
    f.leftOut = std::max(watersAlkalinity + f.anions - f.cations, 0.0f);
    RefusedFeed r;
    r.why = JudgeWater(f);
    r.beyondAnyWater = !ComputedAsAWater(r.why);
    r.ph = ph;
    r.alkalinity = r.shownAlkalinity = f.shownAlkalinity;
    r.hydroxide = f.hydroxide;
    r.carbonicAcid = f.carbonicAcid;
    r.cations = f.cations + f.leftOut;
    r.anions = f.anions;
    r.dissolvedSolids = f.dissolvedSolids;
    return r;
}

// The full pass of a water the pH target has prepared. The mixed water is shown as the run
// leaves it, whatever its end; a source computed as itself so is the water its own page shows.
void FullPassAfterDose() {
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    static_cast<void>(RunChemistryEngine());
}

// A typed water's M and total alkalinity := an alkalinity [mg/L as CaCO3], and no P alkalinity:
// read at its pH, the water's carbonate takes the share of it that its pH gives. (The mixing types
// its waters as CaCO3, in the first units.)
void TypeAlkalinity(AnalysisValues& typed, double asCaCO3) {
    typed[IonSlot::MAlkalinity] = static_cast<float>(asCaCO3);
    typed[IonSlot::PAlkalinity] = 0;
    typed[IonSlot::TotalAlkalinity] = static_cast<float>(asCaCO3);
}

// Adds an alkalinity [mg/L as CaCO3] to a typed water's M and total alkalinity.
void AddAlkalinity(AnalysisValues& typed, double asCaCO3) {
    typed[IonSlot::MAlkalinity] += static_cast<float>(asCaCO3);
    typed[IonSlot::TotalAlkalinity] += static_cast<float>(asCaCO3);
}

// The pH and the M alkalinity at which the typed water carries the waters' M alkalinity and
// D.I.C. as their results hold them (mg/L as CaCO3 and as C). A typed water's alkalinity is read
// at 25 C and held at its temperature with its carbon, so its results carry a little more or less
// than it was typed with. The typed M is moved (SecantTakingClosest) until it carries the waters';
// for each M, the pH is the one at which the water carries their carbon (the D.I.C. falls as the
// pH rises). The engine's results carry its speciation's tolerance: the alkalinity nearest the
// waters' is taken where it lies within kAlkalinityLimit of theirs (Settled). x the pH, fx the M
// alkalinity the water carries less the waters'; without a value (NotANumber where no pH carries
// their carbon, or a water's run did not settle) the typed water is the last one tried.
SearchResult CarryAlkalinityAndCarbon(AnalysisValues& typed, double mAlkalinity, double dic,
                                      double startPh) {
    constexpr int kRounds = 12;
    float entered[IonSlot::Count];
    CopyAnalysisValues(entered, typed);
    auto carbon = [&](double x) { return ComputeTyped(typed, x).dic - dic; };
    const SearchLimits phLimits{
        .tolerance = kCarbonTolerance * dic, .low = kLowestPh, .high = kHighestPh};
    SearchResult found{startPh, kNaN, SearchEnd::StepLimit, 0};
    // The gap between the waters' M alkalinity and the typed water's, with `added` to its M; not a
    // number where no pH carries their carbon.
    auto gap = [&](double added) {
        CopyAnalysisValues(typed, entered);
        AddAlkalinity(typed, added);
        const double start = found.x;
        found = RootFromStart(carbon, start, carbon(start) > 0 ? 0.1 : -0.1, phLimits);
        const double carried = ComputeTyped(typed, found.x).alkalinity;
        return SearchGaveValue(found.end) ? mAlkalinity - carried : kNaN;
    };
    const SearchLimits limits{.tolerance = kAlkalinityTolerance * std::fabs(mAlkalinity),
                              .evaluations = 1 + kRounds, // the first step's and the rounds'
                              .settled = kAlkalinityLimit * std::fabs(mAlkalinity)};
    const SearchResult added = SecantTakingClosest(gap, 0.0, gap(0.0), limits);
    return {found.x, -added.fx, added.end, added.evaluations + 1};
}

// The typed water with a total alkalinity of `total` [mg/L as CaCO3]: the entered water's M, P
// and total alkalinity scaled to it where they are positive (the share of its P alkalinity kept),
// else typed with it alone.
void TypeTotal(AnalysisValues& typed, const AnalysisValues& entered, double total) {
    CopyAnalysisValues(typed, entered);
    const double enteredTotal = entered[IonSlot::TotalAlkalinity];
    if (enteredTotal > 0) {
        const double f = total / enteredTotal;
        for (int slot : {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::TotalAlkalinity})
            typed[slot] = static_cast<float>(f * entered[slot]);
    } else {
        TypeAlkalinity(typed, total);
    }
}

// The total alkalinity [mg/L as CaCO3] with which the typed water (`entered`, its alkalinity set
// by TypeTotal) carries the D.I.C. `dic` at pH ph, by the secant (SecantToAim) from `total`; the
// typed water is left at it, computed. The D.I.C. at a pH rises with the alkalinity typed, in
// proportion to what the water's hydrogen ions do not take of it: for a water typed with an
// alkalinity, in proportion to it at the pH of a carbonate system (a positive alkalinity stays
// positive); for an acid water's mineral acidity, to the little by which it falls short of its
// hydrogen ions. x the alkalinity last typed, fx the D.I.C. it carries less `dic`: Converged
// within kCarbonTolerance; Settled where the next alkalinity is the same typed value; StepLimit
// when the rounds ran out; NotANumber where the last water's run did not settle.
SearchResult CarryCarbonAtPh(AnalysisValues& typed, const AnalysisValues& entered, double ph,
                             double dic, double total) {
    constexpr int kCarbonRounds = 12;
    const bool positive = entered[IonSlot::TotalAlkalinity] > 0;
    auto carried = [&](double t) {
        TypeTotal(typed, entered, t);
        return ComputeTyped(typed, ph).dic;
    };
    double t = total;
    double d = carried(t);
    int evaluations = 1;
    // The second point: none for none where the alkalinity is positive; otherwise a step toward
    // the carbon.
    double tPrev = 0, dPrev = 0;
    if (!(t > 0) && std::fabs(d - dic) > kCarbonTolerance * dic) {
        tPrev = t;
        dPrev = d;
        t += (d < dic ? kCarbonStep : -kCarbonStep) * std::max(std::fabs(t), 1.0);
        d = carried(t);
        ++evaluations;
    }
    const SearchLimits limits{.tolerance = kCarbonTolerance * dic,
                              .evaluations = kCarbonRounds,
                              .low = positive ? 0.0 : -HUGE_VAL};
    // As near as a typed value comes.
    const auto sameTyped = [](double next, double last) {
        return static_cast<float>(next) == static_cast<float>(last);
    };
    SearchResult found = SecantToAim(carried, dic, tPrev, dPrev, t, d, limits, sameTyped);
    found.evaluations += evaluations;
    return found;
}

// The typed water computed at pH ph as its recalculation computes it, holding the D.I.C. `dic`
// [mg/L as C] as carbonate species (RunRecalculationPassesHolding): its D.I.C. and the alkalinity
// it carries, neither a number where its species could not be made to hold the carbon or its full
// pass did not settle.
TypedRun ComputeHoldingCarbon(AnalysisValues& typed, double ph, double dic) {
    typed[IonSlot::Ph] = static_cast<float>(ph);
    SetBaseWater(typed);
    const RecalculationRuns runs = RunRecalculationPassesHolding(dic / DicCarbonMgPerMol);
    if (!SearchGaveValue(runs.fullPass.end))
        return {kNaN, kNaN};
    return {EngineResults[ResultSlot::Dic], CarriedAlkalinity()};
}

// Whether the typed water that the secant of CarryCarbonAtPh left carries the waters' D.I.C.
// `dic`: where the secant met its tolerance or came as near as a typed value comes, and where
// its rounds ran out within kCarbonLimit of it (the engine's speciation keeps the D.I.C. to
// about 1e-3 of itself, so that it moves a little unevenly with the alkalinity typed). Not where
// its alkalinity ran away from a carbon the engine does not find (pH 12 and above).
bool CarriesWatersCarbon(const SearchResult& secant, double dic) {
    return SearchGaveValue(secant.end) || std::fabs(secant.fx) <= kCarbonLimit * dic;
}

// The pH at which `carried(ph)`, which rises with the pH, comes within `tolerance` of zero:
// bracketed by at most 40 growing steps from startPh, within the search's range, and closed by
// regula falsi. Where it is not found, the end and the pH last taken (the nearest found).
template <class Carried>
SearchResult RootOfRisingAlkalinity(Carried& carried, double startPh, double tolerance) {
    constexpr int kBracketSteps = 40;
    const double start = std::clamp(startPh, kLowestPh, kHighestPh);
    const double fStart = carried(start);
    // Step toward the root until it is passed.
    const GrowingSteps steps{fStart < 0 ? 1.0 : -1.0, kFirstPhStep, kPhStepGrowth};
    const SearchLimits bracketing{
        .tolerance = tolerance, .evaluations = kBracketSteps, .low = kLowestPh, .high = kHighestPh};
    const Bracket br = BracketByGrowingSteps(carried, start, fStart, steps, bracketing);
    if (br.end != SearchEnd::Converged)
        return {br.a, br.fa, br.end, 1 + br.evaluations};
    SearchResult found =
        RegulaFalsi(carried, br.a, br.fa, br.b, br.fb, SearchLimits{.tolerance = tolerance});
    found.evaluations += 1 + br.evaluations;
    return found;
}

// The same two conditions taken the other way round, for the waters the search above cannot
// follow: those whose alkalinity is mineral acidity (an acid water mixed in, whose hydrogen ions
// carry the acidity and leave its carbon only the little of its typed alkalinity they do not
// take) and those without carbon. For each pH tried, the alkalinity the typed water is typed with
// is the one at which it carries the waters' carbon (none without carbon); the alkalinity it then
// carries rises with the pH, and the pH is the one at which it carries the waters'. The root is
// bracketed by growing steps from startPh and closed by regula falsi.
SearchResult CarryCarbonThenAlkalinity(AnalysisValues& typed, double mAlkalinity, double dic,
                                       double startPh) {
    float entered[IonSlot::Count];
    CopyAnalysisValues(entered, typed);
    const double enteredTotal = entered[IonSlot::TotalAlkalinity];
    double total = enteredTotal != 0 ? enteredTotal : 1.0;
    // What the typed water carries at pH ph, its alkalinity set to carry the carbon. Where the
    // secant does not carry it, the water it left is still on the side of the waters' alkalinity
    // that the pH lies on (ever more alkalinity typed where the engine finds no carbon), which is
    // all the bracket asks of it; it is no root (below).
    SearchResult carbon{total, 0.0, SearchEnd::Converged, 0};
    // Not a number where the water's run did not settle.
    auto carried = [&](double ph) {
        if (!(dic > 0)) {
            TypeTotal(typed, entered, 0);
            return ComputeTyped(typed, ph).alkalinity - mAlkalinity;
        }
        carbon = CarryCarbonAtPh(typed, entered, ph, dic, total);
        total = carbon.x;
        return carbon.end == SearchEnd::NotANumber ? kNaN : CarriedAlkalinity() - mAlkalinity;
    };
    const double tolerance = kAlkalinityTolerance * std::max(std::fabs(mAlkalinity), 1.0);
    SearchResult found = RootOfRisingAlkalinity(carried, startPh, tolerance);
    if (found.end != SearchEnd::Converged) {
        carried(found.x); // the typed water of the end taken (the nearest found)
    } else if (dic > 0 && !CarriesWatersCarbon(carbon, dic)) {
        // Met at the pH last tried (regula falsi ends on it), by a water that does not carry the
        // waters' carbon: no pH of theirs.
        found.end = SearchEnd::StepLimit;
    }
    return found;
}

// The pH at which the typed water, holding the waters' D.I.C. `dic` as carbonate species at each pH
// (ComputeHoldingCarbon), carries their M alkalinity `mAlkalinity` (mg/L as CaCO3): for the waters
// whose carbon the typed alkalinity cannot carry, the small remainder of a mineral acidity beside
// the hydrogen ions of a pH near 2, or of an alkalinity beside the hydroxide of a pH above 13 (the
// float alkalinity and pH move it by whole milligrams there). The alkalinity carried rises with the
// pH: the root is bracketed by growing steps from startPh and closed by regula falsi; the typed
// water is left at the end taken. NotANumber where a water tried could not be computed so.
SearchResult CarryAlkalinityHoldingCarbon(AnalysisValues& typed, double mAlkalinity, double dic,
                                          double startPh) {
    auto carried = [&](double ph) {
        return ComputeHoldingCarbon(typed, ph, dic).alkalinity - mAlkalinity;
    };
    const double tolerance = kAlkalinityTolerance * std::max(std::fabs(mAlkalinity), 1.0);
    return RootOfRisingAlkalinity(carried, startPh, tolerance);
}

// The one source that carries the whole weight, at its own temperature and pH, with the carbonate
// of its preparation known; -1 when there is none.
int SourceAlone(const MixSource* sources, int n, const MixRequest& request) {
    int alone = -1;
    for (int s = 0; s < n; ++s) {
        if (sources[s].weight == 0)
            continue;
        if (sources[s].weight != 1 || alone >= 0)
            return -1;
        alone = s;
    }
    if (alone < 0 || sources[alone].prepared == nullptr)
        return -1;
    const float* a = sources[alone].analysis;
    if ((request.atTemperature && request.temperature != a[IonSlot::Temperature]) ||
        (request.atPh && request.ph != a[IonSlot::Ph]))
        return -1;
    return alone;
}

// A water mixed alone is that water: the full pass its recalculation made, at its own pH, from
// the carbonate species of its preparation. The base analysis and the carbonate state become
// its own, from which a dose prepares it as the pH target prepares that water.
void ComputeSourceItself(const MixSource& source, AnalysisValues& typed) {
    typed[IonSlot::Ph] = source.analysis[IonSlot::Ph];
    SetBaseWater(typed);
    // In the carbon conservation mode its recalculation ran in.
    const RecalculationConservation asRecalculated(true);
    LastCarbonate.bicarbonate = source.prepared[0];
    LastCarbonate.carbonate = source.prepared[1];
    PrepareBaseWaterAsItIs();
    FullPassAfterDose();
}

// The mixing in the first units: the sources' values converted, the mixed water computed and, with
// a dose, dosed. Leaves the mixed water in the working analysis in the first units, its
// alkalinity for ExpressAlkalinityInForm in `shown`.
MixOutcome MixInFirstUnits(const MixSource* sources, int n, const MixRequest& request,
                           float* shown) {
    // The waters mixed are computed in their recalculations' carbon conservation mode
    // (ComputeSourceItself, RunRecalculationPasses), the dose in the user's.
    MixOutcome out{};
    out.phEnd = SearchEnd::Converged;

    float typed[IonSlot::Count];
    EnteredMix(sources, n, typed);
    if (request.atTemperature)
        typed[IonSlot::Temperature] = request.temperature;
    for (int s = 0; s < n; ++s)
        out.dic += sources[s].weight * (*sources[s].results)[ResultSlot::Dic];

    const int alone = SourceAlone(sources, n, request);
    // A water mixed that is none (its results hold no value: its litre holds no water) brings the
    // mix no alkalinity or carbon to carry: the mixed water is none, its pH not searched.
    for (int s = 0; s < n && alone < 0 && out.noneSource < 0; ++s) {
        const ResultVector& r = *sources[s].results;
        if (sources[s].weight != 0 &&
            (!ResultComputed(r[ResultSlot::MAlkalinity]) || !ResultComputed(r[ResultSlot::Dic])))
            out.noneSource = s;
    }
    // The alkalinity the waters carry at their weights (mg/L as CaCO3), each water computed as
    // itself for what its acid-base pairs beside carbonate add; and the alkalinity the mixed water
    // is typed with: each water's own as typed where it has carbon (a water typed in carries the
    // alkalinity it is typed with, to its speciation's tolerance, so that a water mixed with
    // itself is itself), and as it carries it where it has none (an acid water's mineral acidity,
    // typed as no alkalinity at all).
    double mAlkalinity = 0;
    double typedAlkalinity = 0;
    if (alone < 0) {
        for (int s = 0; s < n; ++s) {
            if (sources[s].weight == 0)
                continue;
            double alkalinity = (*sources[s].results)[ResultSlot::MAlkalinity];
            if (sources[s].prepared != nullptr) {
                float itself[IonSlot::Count];
                std::copy_n(sources[s].analysis, IonSlot::Count, itself);
                for (int j : kDerivedSlots)
                    itself[j] = 0;
                ComputeSourceItself(sources[s], itself);
                alkalinity = CarriedAlkalinity();
            }
            mAlkalinity += sources[s].weight * alkalinity;
            const bool carbon = (*sources[s].results)[ResultSlot::Dic] > kNoCarbon;
            typedAlkalinity +=
                sources[s].weight *
                (carbon ? static_cast<double>(sources[s].analysis[IonSlot::TotalAlkalinity])
                        : alkalinity);
        }
    }

    // The mixed water without a dose.
    // Shown as its run leaves it, whatever the run's end, as a recalculation shows a water: the
    // search for its pH has said whether the runs it closed on settled (phEnd).
    bool holdingCarbon = false; // the waters' carbon held as carbonate species
    auto computeMixed = [&](double atPh) {
        if (alone >= 0)
            ComputeSourceItself(sources[alone], typed);
        else if (holdingCarbon)
            static_cast<void>(ComputeHoldingCarbon(typed, atPh, out.dic));
        else
            static_cast<void>(ComputeTyped(typed, atPh));
    };
    // A mixed water is shown, and with carbon typed, with the alkalinity of its waters, an acid
    // water's mineral acidity taking its share away; a water mixed alone with its own.
    float mixedTotal = typed[IonSlot::TotalAlkalinity];
    if (alone < 0) {
        float withMixed[IonSlot::Count];
        CopyAnalysisValues(withMixed, typed);
        TypeAlkalinity(withMixed, typedAlkalinity);
        mixedTotal = withMixed[IonSlot::TotalAlkalinity];
    }
    // Without carbon the water is typed with none: its hydroxide and other bases carry its
    // alkalinity, and the pH is the one at which they carry the waters'.
    if (alone < 0 && out.dic > kNoCarbon)
        TypeAlkalinity(typed, typedAlkalinity);
    double ph = request.ph;
    if (alone >= 0) {
        ph = sources[alone].analysis[IonSlot::Ph];
    } else if (out.noneSource >= 0) {
        ph = MixedHydrogenPh(sources, n);
        out.phEnd = SearchEnd::NotSearched;
    } else if (!request.atPh) {
        const double startPh = MixedHydrogenPh(sources, n);
        SearchResult found{};
        if (out.dic > kNoCarbon) {
            float entered[IonSlot::Count];
            CopyAnalysisValues(entered, typed);
            found = CarryAlkalinityAndCarbon(typed, mAlkalinity, out.dic, startPh);
            // Where the mixed water's alkalinity is mineral acidity, or nearly none, the carbon it
            // carries at a pH is the little of its alkalinity its hydrogen ions do not take, and
            // moves by much with a step of its typed pH: the search by the pH closes on one at
            // which it carries the carbon only roughly. Its alkalinity is set to carry it there.
            // Where the secant does not carry the carbon either, the water the search closed on
            // stays.
            if (SearchGaveValue(found.end) && !CarriesCarbon(out.dic)) {
                float atPh[IonSlot::Count];
                CopyAnalysisValues(atPh, typed);
                const SearchResult secant =
                    CarryCarbonAtPh(typed, atPh, found.x, out.dic, atPh[IonSlot::TotalAlkalinity]);
                if (!CarriesWatersCarbon(secant, out.dic))
                    CopyAnalysisValues(typed, atPh);
            }
            if (!SearchGaveValue(found.end)) {
                CopyAnalysisValues(typed, entered);
                found = CarryCarbonThenAlkalinity(typed, mAlkalinity, out.dic, startPh);
            }
            // Where the typed alkalinity cannot carry the waters' carbon (an acid or a caustic
            // water's, which lies in the last digits of its alkalinity), the carbon is held as
            // carbonate species at each pH tried.
            if (!SearchGaveValue(found.end)) {
                CopyAnalysisValues(typed, entered);
                const SearchResult held =
                    CarryAlkalinityHoldingCarbon(typed, mAlkalinity, out.dic, startPh);
                holdingCarbon = SearchGaveValue(held.end);
                found = held;
            }
            // Not found: the water mixed is the waters at their weights with their alkalinity,
            // not whatever alkalinity a search tried last, so that its run says what it is.
            if (!SearchGaveValue(found.end))
                CopyAnalysisValues(typed, entered);
        } else {
            found = CarryCarbonThenAlkalinity(typed, mAlkalinity, 0, startPh);
        }
        ph = found.x;
        out.phEnd = found.end;
    }
    computeMixed(ph);
    out.ownPh = W[IonSlot::Ph];
    // Where the pH was not found, how the run of the water mixed ended at the pH the search ended
    // at: it found no water in its litre, or did not settle, or is a water that does not carry the
    // waters' alkalinity.
    out.unfoundRun = !LastSpeciationLoop.settled         ? SearchEnd::NoRoot
                     : LastSpeciationLoop.settledAt == 0 ? SearchEnd::StepLimit
                                                         : SearchEnd::Converged;
    CopyAnalysisValues(out.typed, typed);
    float taken = 0; // mg/L as CaCO3

    const bool phFound = SearchGaveValue(out.phEnd);
    if (request.dose && !phFound) {
        // No feed is worked out from a pH that was not found.
        out.dose = MixDose::NotFound;
    } else if (request.dose) {
        // The dosing translates the pH-alkalinity relation of the water it doses: the mixed
        // water's own, as the input form takes it from a water typed in. The user's is given back
        // before the dosed water's full pass.
        const EngineSnapshot relation(EnginePart::PhRelation);
        // (A water without carbon is dosed by its hydroxide, whatever the relation.)
        out.relationNotTranslated = !TranslatedPhRelation(PhAlkRelation, typed[IonSlot::Ph],
                                                          typed[IonSlot::TotalAlkalinity]) &&
                                    PhPredictionMethod == 3 && out.dic > kNoCarbon;
        // Dosed and computed as the pH target doses and computes a water: in the user's carbon
        // conservation mode (the mixed water itself was computed in its recalculation's).
        const DosedBaseWater dosed =
            PrepareBaseWaterWithinBound(request.target, typed[IonSlot::Temperature], &out.refused);
        const RecalculationConservation asItIs(dosed.asItIs);
        relation.PutBack();
        out.acidFeed = AcidFeed;
        out.alkaliFeed = AlkaliFeed;
        out.predictedPh = LastDosing.predictedPh;
        out.dosing = LastDosing;
        if (AcidFeed > 0 || AlkaliFeed > 0) {
            out.dose = MixDose::Fed;
            FullPassAfterDose();
            if (LastDosing.path != DosingPath::CarbonDioxide)
                taken = mixedTotal - dosed.alkalinity;
        } else {
            // Nothing fed: the target is the water's own pH, or the pH control does not move the
            // water toward it. The water without a dose.
            const bool own = std::fabs(request.target - out.ownPh) <= SameConditionTolerance ||
                             LastDosing.path == DosingPath::AtPrediction;
            out.dose = own ? MixDose::AtTarget : MixDose::Unreachable;
            computeMixed(ph);
        }
    }
    *shown = mixedTotal - taken;
    // The water shown, where it is neither fed (judged as it was dosed) nor a water mixed alone
    // (the water as typed); where its pH was not found, it is none whatever it is at the pH tried.
    if (alone < 0 && out.dose != MixDose::Fed)
        out.none = JudgeMixedWater(W[IonSlot::Ph], static_cast<float>(mAlkalinity));
    if (!out.PhFound())
        out.none.beyondAnyWater = true;
    return out;
}

} // namespace

const char NoPhHoldsWatersMixed[] = "no pH from 1 to 14 holds the alkalinity of the waters mixed";
const char SourceOfNoWaterMixed[] = "a water mixed into it is no water (its values read N/A), "
                                    "and brings no alkalinity or carbon to mix";

MixedPhFound MixedPhFoundOf(const MixOutcome& outcome) {
    if (outcome.PhFound())
        return MixedPhFound::Found;
    if (outcome.noneSource >= 0)
        return MixedPhFound::SourceNone;
    switch (outcome.unfoundRun) {
    case SearchEnd::NoRoot:
        return MixedPhFound::NoWater;
    case SearchEnd::StepLimit:
        return MixedPhFound::Unsettled;
    default:
        return MixedPhFound::NoPhHolds;
    }
}

MixOutcome MixWaters(const MixSource* sources, int n, const MixRequest& request) {
    const BorrowedEngineState borrowed(kBorrowed);
    const int form = UnitSettings.alkalinityForm;
    const std::int16_t basis = ConcentrationBasis;
    const FirstUnitWaters first(sources, n);
    float shown = 0; // mg/L as CaCO3
    MixOutcome out{};
    {
        const FirstUnits computing;
        out = MixInFirstUnits(first.sources.data(), n, request, &shown);
    }
    // Back in the user's units: what the dose added to the waters' values, and the alkalinity in
    // the AlkalinityForm.
    first.ToUserUnits(W);
    first.ToUserUnits(out.typed);
    W[IonSlot::RunBasis] = basis;
    const int alone = SourceAlone(sources, n, request);
    if (alone >= 0 && out.dose != MixDose::Fed) {
        // A water mixed alone and not dosed is that water, shown as it was typed.
        for (int j : {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::TotalAlkalinity})
            W[j] = sources[alone].analysis[j];
    } else {
        ExpressAlkalinityInForm(shown);
    }
    if (out.none.beyondAnyWater) {
        // No water: its ions, pH and temperature stay, nothing computed of it; where its pH was
        // not found, not its pH either.
        ClearCarbonateOfNoWater(W);
        EngineResults = NotComputedResults();
        if (!out.PhFound())
            W[IonSlot::Ph] = NotComputedResult;
    }
    double m = out.typed[IonSlot::MAlkalinity], p = out.typed[IonSlot::PAlkalinity];
    if (form != AlkForm::AsCaCO3 && AlkalinityFromFirstForm(form, m, p, &m, &p)) {
        out.typed[IonSlot::MAlkalinity] = static_cast<float>(m);
        out.typed[IonSlot::PAlkalinity] = static_cast<float>(p);
        EnteredTotalAlkalinity(form, out.typed[IonSlot::MAlkalinity],
                               out.typed[IonSlot::PAlkalinity],
                               &out.typed[IonSlot::TotalAlkalinity]);
    }
    return out;
}

std::string MixOutcomeText(const MixOutcome& outcome, const char* point, float target) {
    char text[800];
    std::string said;
    // A water whose pH was not found is not dosed, and every value of it reads N/A, its pH
    // included: the box says why.
    const char* fed = outcome.dose == MixDose::NotFound ? ", and nothing is fed" : "";
    std::string why;
    switch (MixedPhFoundOf(outcome)) {
    case MixedPhFound::Found:
        break;
    case MixedPhFound::SourceNone:
        why = SourceOfNoWaterMixed;
        break;
    case MixedPhFound::NoWater:
        why = RefusedFeedReason(outcome.none);
        break;
    case MixedPhFound::Unsettled:
        std::snprintf(text, sizeof text,
                      "the speciation of the water mixed does not settle at pH %.2f, where the "
                      "search for it ended (it ends at its iteration limit, and run on past it "
                      "does not settle either)",
                      static_cast<double>(outcome.ownPh));
        why = text;
        break;
    case MixedPhFound::NoPhHolds:
        why = NoPhHoldsWatersMixed;
        break;
    }
    if (!why.empty()) {
        std::snprintf(text, sizeof text,
                      "The pH of %s could not be found: %s. Its values read N/A, its pH "
                      "included%s.\n",
                      point, why.c_str(), fed);
        said += text;
    }
    if (outcome.PhFound() && outcome.none.beyondAnyWater) {
        std::snprintf(text, sizeof text, "No water can be shown for %s: %s. Its values read N/A.\n",
                      point, RefusedFeedReason(outcome.none).c_str());
        said += text;
    }
    if (outcome.relationNotTranslated) {
        std::snprintf(text, sizeof text,
                      "The pH-alkalinity relation of %s cannot be translated from its pH: it holds "
                      "no alkalinity, and the dose predicted by it is erroneous.\n",
                      point);
        said += text;
    }
    if (outcome.dose == MixDose::Unreachable && outcome.refused.beyondAnyWater) {
        std::snprintf(text, sizeof text,
                      "The pH target %.2f cannot be reached for %s: %s. Nothing is fed, and %s is "
                      "shown at its own pH, %.2f.\n",
                      static_cast<double>(target), point,
                      RefusedFeedReason(outcome.refused).c_str(), point,
                      static_cast<double>(outcome.ownPh));
        said += text;
    } else if (outcome.dose == MixDose::Unreachable) {
        std::snprintf(text, sizeof text,
                      "The pH target %.2f cannot be reached for %s with the selected pH control: "
                      "%s. Nothing is fed, and %s is shown at its own pH, %.2f.\n",
                      static_cast<double>(target), point, UnfedDoseReason(outcome.dosing).c_str(),
                      point, static_cast<double>(outcome.ownPh));
        said += text;
    }
    return said;
}
