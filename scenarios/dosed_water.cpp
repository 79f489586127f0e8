// Dosing the base water to a pH and preparing it there: DosedBaseWater and its halves, the first
// units it is dosed in, the water the control feeds nothing where it turns (StartingDic), the
// kept carbon of an acid-fed water, the dosed water's judgement (JudgeDosedWater), and the refusal
// of a water that cannot be (RefusedFeed) with its reason.
#include "scenarios/dosed_water.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/scenario_inputs.h"
#include "engine/speciation.h"
#include "engine/start_values.h"
#include "engine/water_bounds.h"
#include "scenarios/first_units.h"
#include "state/engine_snapshot.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

float* const W = WorkingAnalysis.values;

} // namespace

int KeptCarbonFeedRounds = 6;
const StartValues kKeptCarbonStartValues(RecordGroup::Program, KeptCarbonFeedRounds);

namespace {

// Rounds of the preparation that keeps an acid-fed water's carbon: of its carbonate species
// scaled to the carbon (a few settle it to float noise), and of the feed found again from the
// alkalinity the kept carbon leaves. The carbon is aimed a part in ten thousand below the water's,
// so that a water fed an acid never holds more than it had. The full pass that follows the
// preparation closes its carbonate balance only within the speciation's tolerance (a part in a
// thousand), from the preparation's species: in the modes that keep the alkalinity it has raised
// the carbon by up to four parts in ten thousand, past the water's own. The carbon that pass holds
// is looked at, and where it is above the water's the preparation aims that much lower again, for
// a few rounds at most.
constexpr int kCarbonRounds = 4;
constexpr double kCarbonShortfall = 1e-4;
constexpr int kFullPassRounds = 3;
// The preparation's carbon this close to the water's (twice the speciation's tolerance): the full
// pass may hold more than the water.
constexpr double kFullPassDrift = 2e-3;
// The carbon held: within a part in a million it is the carbon aimed at; within a tenth of the
// shortfall, after the rounds, near enough.
constexpr double kCarbonHeld = 1e-6;
constexpr double kCarbonSettled = 0.1 * kCarbonShortfall;

// The base water's own pH and, in the working analysis, its own temperature: closer than any
// point a range or target dialog can name apart, and than the float steps of a profile's points.
constexpr float kSameCondition = 5e-5f;
bool AtOwnPhAndTemperature(float ph) {
    return std::fabs(ph - BaseAnalysis[IonSlot::Ph]) <= kSameCondition &&
           std::fabs(W[IonSlot::Temperature] - BaseAnalysis[IonSlot::Temperature]) <=
               kSameCondition;
}

} // namespace

bool DoseBaseWaterToPh(float targetPh, float* phOut, float* alkalinityOut) {
    const bool ownCondition = AtOwnPhAndTemperature(targetPh);
    // The dosing's own path for a water that is left as it is.
    const WithoutPhControl unfed(ownCondition);
    DoseToTargetPh(0, 1.0f, targetPh, phOut, alkalinityOut);
    return ownCondition;
}

namespace {

// The base water with the carbonate species of its recalculation's preparation pass.
void BaseWaterWithItsCarbonate() {
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::MAlkalinity] = W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::PAlkalinity] = W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

// The base water as it is, as its page shows it: the M alkalinity of its full pass at its own pH
// and temperature (mg/L as CaCO3), the water's carbonate, hydroxide and other bases (silicate,
// borate, phosphate) less its hydrogen ions and bisulfate, and its D.I.C. (mg/L as C); whether
// the pass settled (a page shows a water whose speciation ended at its limit, but a search measures
// nothing from it); with the cations and the other anions of its ions (mg/L as CaCO3, as
// equivalents), which a water dosed from it keeps. The records the pass writes are put back.
struct ShownWater {
    float wholeAlkalinity;
    float dic;
    bool settled = true;
    float cations = 0;
    float anions = 0;
};
// Every record an engine pass of the base water reads, as a key of the values computed from it.
struct BaseWaterKey {
    float base[IonSlot::Count];
    LastCarbonateRecord carbonate;
    // The preparation's constants that a pass reads, K1' to the alkalinity, which every driver
    // puts back after a point (a pass writes the others, and none reads them).
    float constants[ConstSlot::Alkalinity + 1 - ConstSlot::K1Cond];
    UnitSettingsRecord units;
    std::int16_t basis;
};
BaseWaterKey KeyOfBaseWater() {
    BaseWaterKey key;
    std::memset(&key, 0, sizeof key);
    std::memcpy(key.base, BaseAnalysis, sizeof key.base);
    key.carbonate = LastCarbonate;
    std::memcpy(key.constants, ConstantsBlock + ConstSlot::K1Cond, sizeof key.constants);
    key.units = UnitSettings;
    key.basis = ConcentrationBasis;
    return key;
}

ShownWater BaseWaterAsShown() {
    // Not reset: a cache of the last base water's values, keyed on every record its pass reads;
    // a profile or a search prepares one base water at many points.
    static BaseWaterKey kept;
    static bool known = false;
    static ShownWater shown{};
    BaseWaterKey key = KeyOfBaseWater();
    key.units.carbonConservationMode = 0; // the pass holds its own
    if (known && std::memcmp(&key, &kept, sizeof key) == 0)
        return shown;

    {
        // A look at the water: the pass's working analysis, results, unit settings and constants
        // are put back.
        const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                       EnginePart::Units | EnginePart::AllConstants);
        PrepareBaseWaterAsItIs();
        const RecalculationConservation mode(true);
        EngineResults[ResultSlot::BalancingAmount] = 0;
        // The values the source water's page shows, whatever the run's end: its recalculation
        // ran the same pass and shows them. The end is kept for the searches.
        const SearchResult run = RunChemistryEngine(); // full pass
        shown = {EngineResults[ResultSlot::MAlkalinity], EngineResults[ResultSlot::Dic],
                 SearchGaveValue(run.end), static_cast<float>(LastSpeciationLoop.cationsCaCO3),
                 static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3)};
    }
    kept = key;
    known = true;
    return shown;
}

// The base water at `temperature` with the carbonate state of its recalculation, nothing fed:
// what the dosing starts from.
void BaseWaterReadyToDose(float temperature) {
    BaseWaterWithItsCarbonate();
    W[IonSlot::Temperature] = temperature;
    AcidFeed = 0;
    AlkaliFeed = 0;
    SavedBicarbonate = LastCarbonate.bicarbonate;
    SavedCarbonate = LastCarbonate.carbonate;
}

// The preparation pass of the dosed water at pH `ph`: its carbonate from the alkalinity the
// dosing wrote back, in the alkalinity form; its M and P the bicarbonate and carbonate of the
// pass. Returns how the pass ended. A dosed water's route reads no end of it: the full pass the
// route makes next is the water's run, and a dosed water is held to the bound of its feed rather
// than to its speciation (JudgeDosedWater); only a bound drawn from the preparation itself reads
// it.
SearchResult PrepareDosedWater(float ph) {
    W[IonSlot::Ph] = ph;
    SetCarbonateFlags(CarbonateFlags::SettingsForm);
    UnitSettings.balancing.carbonateState = 0;
    const SearchResult run = RunChemistryEngine(); // preparation pass
    W[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    return run;
}

// The carbon [mol/L] the preparation pass left in the working analysis.
double PreparedCarbon() {
    return W[IonSlot::Bicarbonate] / BicarbonateMgPerMol +
           W[IonSlot::Carbonate] / CarbonateMgPerMol +
           W[IonSlot::CarbonicAcid] / CarbonicAcidMgPerMol;
}

// A look at the full pass the routes make next on the prepared water: `read` takes what it needs
// of the pass's results, given how the pass ended, and every record the pass writes is put back.
template <class Read> auto LookAtFullPass(Read read) {
    const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                   EnginePart::Units | EnginePart::AllConstants |
                                   EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
                                   EnginePart::SideValues | EnginePart::OrthophosphateSteps);
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    return read(RunChemistryEngine()); // full pass
}

// The carbon [mol/L] the full pass of the prepared water holds, counted as the page counts its
// D.I.C.; none (NaN) where its speciation did not settle, and no carbon is found so.
double FullPassCarbon() {
    return LookAtFullPass([](const SearchResult& run) {
        return SearchGaveValue(run.end) ? EngineResults[ResultSlot::Dic] / DicCarbonMgPerMol : NAN;
    });
}

// Whether the prepared water holds more than `carbon` [mol/L]: its preparation does, or, where
// that comes within the full pass's drift of it, the full pass does (one whose speciation did
// not settle finds no carbon, and the preparation's decides).
bool HoldsMoreCarbon(double carbon) {
    const double prepared = PreparedCarbon();
    if (prepared > carbon)
        return true;
    return prepared > carbon * (1.0 - kFullPassDrift) && FullPassCarbon() > carbon;
}

// The preparation pass of the dosed water at pH `ph` holding `carbon` [mol/L]: its carbonate read
// as species (the corrected form), bicarbonate and carbonate spread by the conditional constants
// of the last pass at that pH and scaled until the pass holds the carbon. Through the alkalinity
// the carbon of an acid water is the small remainder of its mineral acidity less its hydrogen
// ions and bisulfate (at pH 2, a hundred-thousandth of it), which neither the float alkalinity
// nor the dosing's estimate of the hydrogen ions can carry; as species it is carried whole.
// Returns how ScaleUntilHeld ended, with the scale of the species last tried (x) and the part its
// carbon lies off `carbon` (fx): Converged within kCarbonHeld, Settled within kCarbonSettled after
// the rounds, StepLimit beyond it; NotSearched where the constants give no spread (no pass made)
// and NoRoot where a pass held no carbon at all, or found none (its speciation did not settle).
SearchResult PrepareDosedWaterHolding(float ph, double carbon) {
    const double k1 = ConstantsBlock[ConstSlot::K1Cond];
    const double k2 = ConstantsBlock[ConstSlot::K2Cond];
    const double gammaH = ConstantsBlock[ConstSlot::GammaH];
    const double h = std::pow(10.0, -static_cast<double>(ph)) / gammaH;
    double share = 1.0 / (h / k1 + 1.0 + k2 / h); // of the carbon as bicarbonate
    if (!(k1 > 0 && k2 > 0 && gammaH > 0 && share > 0 && std::isfinite(share)))
        return {0.0, NAN, SearchEnd::NotSearched, 0};
    const double bicarbonate = carbon * share * BicarbonateMgPerMol;
    const double carbonate = carbon * share * k2 / h * CarbonateMgPerMol;
    // The carbon the preparation pass holds with both species scaled by s.
    auto held = [&](double s) {
        W[IonSlot::Ph] = ph;
        W[IonSlot::MAlkalinity] = W[IonSlot::Bicarbonate] = static_cast<float>(s * bicarbonate);
        W[IonSlot::PAlkalinity] = W[IonSlot::Carbonate] = static_cast<float>(s * carbonate);
        SetCarbonateFlags(CarbonateFlags::Corrected);
        UnitSettings.balancing.carbonateState = 0;
        const SearchResult run = RunChemistryEngine(); // preparation pass
        W[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        W[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        // A pass whose speciation did not settle holds no carbon found (ScaleUntilHeld: NoRoot).
        return SearchGaveValue(run.end) ? PreparedCarbon() : NAN;
    };
    return ScaleUntilHeld(held, 1.0, carbon, kCarbonHeld, kCarbonSettled, kCarbonRounds);
}

} // namespace

void PrepareBaseWaterAsItIs() {
    BaseWaterWithItsCarbonate();
    SetCarbonateFlags(CarbonateFlags::Corrected);
    UnitSettings.balancing.carbonateState = 1;
}

RecalculationConservation::RecalculationConservation(bool hold)
    : kept_(hold ? EnginePart::ConservationMode : EnginePart::None) {
    if (hold)
        UnitSettings.carbonConservationMode = 0;
}

WithoutPhControl::WithoutPhControl(bool hold)
    : kept_(hold ? EnginePart::PhControl : EnginePart::None) {
    if (hold)
        PhControlMode = 0;
}

namespace {

// While it lives, the base water and the unit settings are in the first units, in which a water is
// dosed and prepared: in them the dosing adds a feed's ions, takes its alkalinity and predicts the
// pH by one rule, which reads a water the same whatever units it was typed in. In the user's
// units it wrote its total alkalinity in epm on the epm basis, which the preparation pass reads as
// mg/L as CaCO3 (a water typed in epm dosed to pH 7.5 showed an M alkalinity of 2.50 instead of
// 125), added a sulfuric acid feed's sulfate on the epm basis by 49 where the engine reads it by
// 48.03 (2 % short), a hydrochloric acid feed's chloride at half the mg/L rule, wrote back an M
// alkalinity in French degrees by 10.1 where the engine reads it by 10 and the bicarbonate and
// carbonate form by 1.219 for 1.2191 (1 % and 0.01 % short of the alkalinity the feed left), and
// took the logarithm of 50.05 times the total carbon for the curves' carbon prediction on the epm
// basis (2.5 pH units apart, so that a control fed the other chemical or none). At its end the
// working analysis goes back into the user's units: the dose's ions converted, the other values
// the base water's own.
class DosingInFirstUnits {
public:
    DosingInFirstUnits() : basis_(ConcentrationBasis) {
        if (conversion_.Identity())
            return;
        CopyAnalysisValues(user_, BaseAnalysis);
        conversion_.ToFirstUnits(user_, first_);
        units_.emplace();
        first_[IonSlot::RunBasis] = ConcentrationBasis;
        SetBaseWater(first_);
    }
    ~DosingInFirstUnits() {
        if (conversion_.Identity())
            return;
        conversion_.ToUserUnits(user_, first_, W);
        units_.reset();
        W[IonSlot::RunBasis] = basis_;
        SetBaseWater(user_);
    }
    DosingInFirstUnits(const DosingInFirstUnits&) = delete;
    DosingInFirstUnits& operator=(const DosingInFirstUnits&) = delete;

private:
    const FirstUnitConversion conversion_;
    const std::int16_t basis_;
    std::optional<FirstUnits> units_;
    float user_[IonSlot::Count];
    float first_[IonSlot::Count];
};

// The pH at which the pH control turns from acid to alkali for the base water dosed at
// `temperature` (from its whole alkalinity `shown`): the pH the curve puts it at, as a dosing in
// the first units reads it. NaN for a water without carbonate, which follows no curve.
float TurningPh(const ShownWater& shown, float temperature) {
    const BorrowedEngineState look(EnginePart::WorkingWater);
    const DosingInFirstUnits first;
    BaseWaterReadyToDose(temperature);
    DosingEntry = {shown.wholeAlkalinity, shown.dic, 1, 0.0f, 0};
    float ph = 0;
    float alkalinity = 0;
    DoseToTargetPh(0, 1.0f, BaseAnalysis[IonSlot::Ph], &ph, &alkalinity);
    return LastDosing.carbonate ? LastDosing.relationPh : NAN;
}

// The D.I.C. [mg/L as C] of the water the dosing at `temperature` starts from, to which an acid
// holds a dosed water (it brings no carbon): the water the pH control feeds nothing there, at
// `turning`, where its chemical turns from acid to alkali, with the water's whole alkalinity. At
// the water's own temperature, where the curve passes through its own pH (within half a shown
// step), that is the water itself. Elsewhere a water held at its pH while cooler holds more carbon
// than the water as it is, and the "Default Curve" puts it at another pH: that carbon is the
// curve's, not the acid's, and the water fed an acid runs on from the water fed nothing as the feed
// goes to nothing (held to the water's own, its first step of acid fell to the source's
// carbon: 9.35 mg/L of acid for 0.01 pH where the caustic soda took 2.50).
// It is the carbon of that water's full pass; its preparation alone gives a bound below it
// (kStartingBelow), which is all a dosed water needs where it holds well below it: `exact` false
// takes the bound where the full pass has not been looked at (StartingWater::exact says which).
// Where a pass it needed did not settle, `settled` is false: the water as its page shows it stands
// for it (or the bound of a preparation that did not settle), which a search measures nothing
// from.
struct StartingWater {
    float dic;
    bool exact;
    bool settled;
};
// The preparation's carbon less a hundredth, five times the drift of the full pass from it
// (kFullPassDrift): at most the full pass's.
constexpr double kStartingBelow = 1e-2;
StartingWater StartingDic(const ShownWater& shown, float temperature, float turning, bool exact) {
    const bool ownTemperature =
        std::fabs(temperature - BaseAnalysis[IonSlot::Temperature]) <= kSameCondition;
    if (!std::isfinite(turning) ||
        (ownTemperature && std::fabs(turning - BaseAnalysis[IonSlot::Ph]) <= TurningPhTolerance))
        return {shown.dic, true, shown.settled};
    struct Key {
        BaseWaterKey water;
        float temperature;
        float turning;
    };
    struct Kept {
        Key key;
        float below;
        float dic;
        bool exact;
        bool preparationSettled;
        bool settled;
    };
    // Not reset: a cache of the last starting waters' carbon, each keyed on every record its
    // passes read (the curve through the turning pH it gives). A search or a pH profile doses one
    // base water at one temperature many times; a grid goes over the same temperatures in each
    // of its rows, a temperature profile or a blend grid each point once. The oldest is replaced.
    constexpr int kKept = 8;
    static Kept kept[kKept];
    static int count = 0;
    static int next = 0;
    Key key;
    std::memset(&key, 0, sizeof key);
    key.water = KeyOfBaseWater();
    key.temperature = temperature;
    key.turning = turning;
    Kept* entry = nullptr;
    for (int i = 0; i < count && entry == nullptr; ++i)
        if (std::memcmp(&key, &kept[i].key, sizeof key) == 0)
            entry = &kept[i];
    if (entry != nullptr && (entry->exact || !exact))
        return entry->exact ? StartingWater{entry->dic, true, entry->settled}
                            : StartingWater{entry->below, false, entry->preparationSettled};
    if (entry == nullptr) {
        entry = &kept[next];
        next = (next + 1) % kKept;
        count = std::min(count + 1, kKept);
    }
    float below = 0;
    float dic = 0;
    bool full = exact;
    bool preparationSettled = false;
    bool settled = false;
    {
        const BorrowedEngineState look(EnginePart::WorkingWater | EnginePart::LiveResults |
                                       EnginePart::Units | EnginePart::AllConstants |
                                       EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
                                       EnginePart::SideValues | EnginePart::OrthophosphateSteps);
        const WithoutPhControl unfed;
        {
            const DosingInFirstUnits first;
            BaseWaterReadyToDose(temperature);
            DosingEntry = {shown.wholeAlkalinity, shown.dic, 1, 0.0f, 0};
            float ph = 0;
            float alkalinity = 0;
            DoseBaseWaterToPh(turning, &ph, &alkalinity);
            // A preparation that did not settle bounds nothing: its full pass is looked at.
            preparationSettled = SearchGaveValue(PrepareDosedWater(turning).end) && shown.settled;
            full = !preparationSettled || full;
            below =
                static_cast<float>(PreparedCarbon() * DicCarbonMgPerMol * (1.0 - kStartingBelow));
            if (full)
                dic = static_cast<float>(FullPassCarbon() * DicCarbonMgPerMol);
        }
    }
    // Where no carbon was found so (its full pass did not settle), the water as its page shows it
    // stands for it.
    settled = full && dic > 0 && shown.settled;
    if (full && !(dic > 0))
        dic = shown.dic;
    *entry = {key, below, dic, full, preparationSettled, settled};
    return full ? StartingWater{dic, true, settled}
                : StartingWater{below, false, preparationSettled};
}

// An acid brings no carbon. Where the water the relation gives at the pH would hold more carbon
// than the water came with, the water is prepared again holding its own carbon, and the feed is
// the alkalinity that carbon leaves taken away: the M alkalinity of the preparation (bisulfate and
// the other bases counted), found again with the feed it implies (the sulfate of a sulfuric acid
// feed takes up some of the hydrogen ions) by the secant until the two agree. Which of the two
// waters it is, is told by the engine's own passes, so that the feed is continuous where they
// meet: the relation's water holds more carbon than the water's own exactly where the relation's
// alkalinity is above the M alkalinity of the water that holds its carbon (or where its full pass
// would hold more). The dosing's estimate from the base water's constants (LastDosing.carbonKept)
// leaves out the other bases and the carbonate's complexes: it kept the carbon of a silica water
// just below its own pH, where the relation's water already holds less (the acid feed jumped
// fivefold across 0.01 pH there). The water kept is held to no more carbon than its own in the
// full pass too (kFullPassRounds).
// Returns how the feed search ended: NotSearched where the water is the relation's (or no acid was
// fed), the end of the preparation's own search where it could not hold the carbon.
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
        DosingEntryRecord again = entry;
        again.keptCarbonAlkalinity = static_cast<float>(a);
        again.keptGiven = 1;
        BaseWaterReadyToDose(d.temperature);
        std::memcpy(ConstantsBlock, d.constants, sizeof d.constants);
        DosingEntry = again;
        DoseBaseWaterToPh(ph, &d.reachedPh, &d.alkalinity);
        static_cast<void>(PrepareDosedWater(ph));
    };
    const double shortOfCarbon = carbon * (1.0 - kCarbonShortfall);
    double aim = shortOfCarbon;
    // The water prepared holding `aim`; false where it could not be, `held` then saying how.
    SearchResult held{};
    auto holdAim = [&] {
        held = PrepareDosedWaterHolding(ph, aim);
        return SearchGaveValue(held.end);
    };
    const auto notHeld = [&]() -> SearchResult {
        return {d.alkalinity, NAN, held.end, held.evaluations};
    };
    if (!holdAim())
        return notHeld();
    if (estimated) {
        float relation = 0;
        if (AlkalinityAtPh(ph, &relation) && !(relation > EngineResults[ResultSlot::MAlkalinity])) {
            // The relation's water, as the dosing gives it where it does not keep the carbon.
            doseFrom(relation);
            if (!HoldsMoreCarbon(carbon))
                return none;
            if (!holdAim())
                return notHeld();
        }
    }
    // The feed of the water holding `aim`, from the water dosed from d.alkalinity and prepared
    // holding it: r(a) = M(a) - a, the M alkalinity the water shows, fed from the alkalinity a,
    // less a. The water left is the one fed from the alkalinity returned.
    // A water whose preparation could not hold the aim ends the search with that preparation's
    // end.
    auto settleFeed = [&]() -> SearchResult {
        SearchEnd notHeldEnd = SearchEnd::NotANumber;
        auto mismatch = [&](double a) {
            doseFrom(a);
            const SearchResult h = PrepareDosedWaterHolding(ph, aim);
            if (!SearchGaveValue(h.end)) {
                notHeldEnd = h.end;
                return static_cast<double>(NAN);
            }
            return static_cast<double>(EngineResults[ResultSlot::MAlkalinity]) - a;
        };
        const double a0 = d.alkalinity;
        SearchResult fed = SecantFromFixedPointStep(
            mismatch, a0, EngineResults[ResultSlot::MAlkalinity] - a0,
            [](double a) { return 1e-5 * (std::fabs(a) + 1.0); }, KeptCarbonFeedRounds);
        if (fed.end == SearchEnd::NotANumber)
            fed.end = notHeldEnd;
        return fed;
    };
    SearchResult fed = settleFeed();
    for (int round = 0; round < kFullPassRounds && SearchGaveValue(fed.end); ++round) {
        const double full = FullPassCarbon();
        if (!(full > carbon))
            return fed;
        aim *= shortOfCarbon / full;
        if (!holdAim())
            return notHeld();
        fed = settleFeed();
    }
    if (SearchGaveValue(fed.end) && FullPassCarbon() > carbon)
        fed.end = SearchEnd::StepLimit; // its full pass holds more carbon than the water had
    return fed;
}

// What the full pass of a prepared water shows of it: its M alkalinity and its carbonate
// alkalinity (its bicarbonate and carbonate with their complexes), its hydroxide less its hydrogen
// ions (all mg/L as CaCO3), its carbonic acid (mg/L as H2CO3), the cations and other anions of its
// conversion (mg/L as CaCO3, as equivalents) and its Calculated T.D.S. (mg/L): as the page would
// show the water, whatever the run's end.
struct ShownByFullPass {
    float mAlkalinity;
    float carbonateAlkalinity;
    float hydroxide;
    float carbonicAcid;
    float cations;
    float anions;
    float dissolvedSolids;
};
ShownByFullPass LookAtShownWater() {
    return LookAtFullPass([](const SearchResult&) {
        return ShownByFullPass{EngineResults[ResultSlot::MAlkalinity],
                               EngineResults[ResultSlot::BicarbonateAlkalinity] +
                                   EngineResults[ResultSlot::CarbonateAlkalinity],
                               HydroxideLessHydrogen(EngineResults.slot),
                               EngineResults[ResultSlot::CarbonicAcid],
                               static_cast<float>(LastSpeciationLoop.cationsCaCO3),
                               static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3),
                               EngineResults[ResultSlot::TotalDissolvedSolids]};
    });
}

// A fed water's M alkalinity as the full pass shows it is held to the alkalinity the dosing reached
// within this part of it (a milligram as CaCO3 at least), in as many full passes at most: twice the
// speciation's tolerance, within which the preparation itself meets that alkalinity.
constexpr double kFedAlkalinityHeld = 2e-3;
constexpr int kFedAlkalinityRounds = 4;
double FedAlkalinityTolerance(float alkalinity) {
    return std::max(kFedAlkalinityHeld * std::fabs(alkalinity), 1.0);
}
// Where its full pass is looked at, it is held closely: to this part of it (a hundredth of a
// milligram as CaCO3 at least), within which a full pass gives back the carbonate it is given, so
// that the water held is one smooth function of its pH. Held only to the tolerance, a pass that
// came within it by chance was left up to that far off, and one held in a round ten times farther
// than its neighbours: the calcite saturation of a soft water fed caustic soda at 60 C jumped by
// up to five steps of the two decimals a page shows it with between pH 10.9 and 11.7, and rose by
// a step over 0.005 pH at 11.43.
constexpr double kFedAlkalinityClosed = 5e-5;
double FedAlkalinityClosed(float alkalinity) {
    return std::max(kFedAlkalinityClosed * std::fabs(alkalinity), 1e-2);
}

// How far the full pass may show the M alkalinity of the prepared water from the preparation's,
// at most (mg/L as CaCO3, `hydroxide` the preparation's hydroxide less its hydrogen ions): the
// preparation reads the alkalinity at the pH as bicarbonate, and weighs its litre's water with it
// (61.02 mg per milliequivalent, LitreMassMg less the dissolved matter `dissolvedMgL` it
// converted); the full pass reads the carbonate species it left (30.00 mg per milliequivalent of
// carbonate) and no hydroxide. The pH and the temperature set the hydroxide's molality (Kw over its
// activity coefficient) alike in both, so that the full pass counts it in more mg/L, up to the
// part of the litre the preparation weighed, and adds that back to the carbonate the preparation
// left beside its own count. Negligible where the hydroxide is small (at 25 C and pH 12 it is
// 0.4 % of the alkalinity a caustic soda feed leaves), it is 72 % of it at 110 C, where Kw is 148
// times as large (pKw 11.83): the full pass, its litre holding a quarter more water, showed
// 26,000 mg/L as CaCO3 more alkalinity than the feed brought.
double FullPassAlkalinityShift(float hydroxide, float dissolvedMgL) {
    const double water = LitreMassMg - dissolvedMgL;
    return water > 0 ? std::fabs(hydroxide) * dissolvedMgL / water : INFINITY;
}

// A fed water is shown as the water its feed makes: the M alkalinity its full pass shows (`full`,
// looked at) is the alkalinity the dosing reached, the one whose change times the chemical's
// factor is the feed, at any temperature. Where the full pass shows another, the carbonate the
// preparation left (its bicarbonate, carbonate and carbonic acid in the working analysis, which
// the full pass reads) is scaled by what the M alkalinity lies off, and the pass looked at again,
// for a few rounds, until it lies within FedAlkalinityClosed; `full` is left as the last pass
// showed the water. Where the carbonate would have to go to nothing or below, the alkalinity lies
// below the hydroxide the pH gives the water, and the relation gives no water (JudgeWater:
// AlkalinityBelowHydroxide).
void HoldShownAlkalinityToFeed(const DosedBaseWater& d, ShownByFullPass& full) {
    const double tolerance = FedAlkalinityClosed(d.alkalinity);
    for (int round = 0; round < kFedAlkalinityRounds; ++round) {
        const double off = static_cast<double>(full.mAlkalinity) - d.alkalinity;
        if (!(std::fabs(off) > tolerance))
            return;
        const double carbonate = full.carbonateAlkalinity;
        const double scale = (carbonate - off) / carbonate;
        if (!(carbonate > 0 && scale > 0 && std::isfinite(scale)))
            return;
        for (int slot :
             {IonSlot::MAlkalinity, IonSlot::Bicarbonate, IonSlot::PAlkalinity, IonSlot::Carbonate,
              IonSlot::CarbonicAcid, IonSlot::TotalCarbonate, IonSlot::AlkalinitySum})
            W[slot] = static_cast<float>(W[slot] * scale);
        full = LookAtShownWater();
    }
}

// A fed water without carbonate is the water its feed makes: its M alkalinity (its hydroxide less
// its hydrogen ions, with its other bases) is the alkalinity the dosing brought it to, where that
// is its hydroxide's (above the end point: below it an acid water's bisulfate, which the dosing
// does not count, takes its M alkalinity lower, and grows as it warms). The dosing takes the
// hydroxide of the target pH by the constants it reads, the source water's at its own temperature
// and ionic strength: at another temperature, or beside the ions of a large feed, the water shows
// another (a water without ions fed to pH 10 at 13 C showed 2 mg/L as CaCO3 of hydroxide for the 5
// of 25 C its feed brought; to pH 11.33 at 25 C, 112 for 108). It is dosed again to the alkalinity
// its preparation shows, found again by the secant until the two agree within
// FedAlkalinityTolerance; where they do not, it is judged as it stands (where the hydroxide of a
// pH grows faster than the feed that brings it, as beside a strong caustic, there is no such
// water).
bool FedWithoutCarbonate(const DosedBaseWater& d) {
    return AlkaliFeed > 0 && LastDosing.path == DosingPath::NoCarbonate && d.alkalinity > 0;
}
void HoldFeedOfWaterWithoutCarbonate(DosedBaseWater& d) {
    const float ph = W[IonSlot::Ph];
    const double shown = EngineResults[ResultSlot::MAlkalinity];
    if (!(std::fabs(shown - d.alkalinity) > FedAlkalinityTolerance(d.alkalinity)))
        return;
    // r(a) = M(a) - a: the M alkalinity the water dosed to the alkalinity a shows, less a.
    auto mismatch = [&](double a) {
        DosingEntryRecord again = d.entry;
        again.keptCarbonAlkalinity = static_cast<float>(a);
        again.keptGiven = 1;
        BaseWaterReadyToDose(d.temperature);
        std::memcpy(ConstantsBlock, d.constants, sizeof d.constants);
        DosingEntry = again;
        DoseBaseWaterToPh(ph, &d.reachedPh, &d.alkalinity);
        CopyAnalysisValues(d.dosed, WorkingAnalysis.values);
        static_cast<void>(PrepareDosedWater(ph));
        return static_cast<double>(EngineResults[ResultSlot::MAlkalinity]) - a;
    };
    static_cast<void>(SecantFromFixedPointStep(
        mismatch, d.alkalinity, shown - d.alkalinity,
        [](double a) { return 0.5 * FedAlkalinityTolerance(static_cast<float>(a)); },
        kFedAlkalinityRounds));
}

// Whether the water the dosing made is one: its feed within what a litre of water can take, its
// carbon kept where an acid had to keep it, its carbonic acid and its M alkalinity (the
// relation's, or the water's own where nothing was fed) within what a water can have, and its M
// alkalinity and other anions within what its cations carry. A water that keeps its carbon holds
// it by its alkalinity, which the bisulfate of an acid water takes below its hydroxide less its
// hydrogen ions; a water without carbonate is dosed to the alkalinity of its hydroxide, which it
// has by itself: neither is held to its hydroxide. The bounds are those of the full pass that
// follows, as the input form reads a typed water (the preparation pass reads a water past its
// hydroxide with all its alkalinity as carbonate, and its hydroxide a few parts in a hundred off);
// that pass is looked at only where the preparation comes near a bound, or where it may show the M
// alkalinity of a fed water off the one the dosing reached (FullPassAlkalinityShift), which it is
// then held to (HoldShownAlkalinityToFeed). A water fed nothing keeps the ions of the source at a
// pH its alkalinity does not reach; its dissolved solids (the full pass's, which weigh the
// hydroxide the pH gives it; the preparation's are what it converted) are held to its litre. A fed
// water holds the alkalinity its feed's ions bring, held to its hydroxide, and the bound of its
// feed stands for its litre. Its cations are its own and its feed's: an alkali adds an equivalent
// of its cation with each of alkalinity (lime's calcium counted at 90 % of it, limestone's not at
// all, by the dosing's rule), and an acid its anion in place of one. An analysis that leaves out a
// cation of its anions is taken as typed: what its own alkalinity and other anions pass its cations
// by is counted among them.
void JudgeDosedWater(DosedBaseWater& d) {
    const bool withCarbonate = SavedBicarbonate > 1e-6f || SavedCarbonate > 1e-6f;
    if (!withCarbonate && FedWithoutCarbonate(d))
        HoldFeedOfWaterWithoutCarbonate(d);
    d.hydroxide = HydroxideLessHydrogen(EngineResults.slot);
    d.carbonicAcid = CarbonicAcidMgL;
    d.shownAlkalinity = EngineResults[ResultSlot::MAlkalinity];
    d.anions = static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3);
    d.dissolvedSolids = static_cast<float>(LastSpeciationLoop.dissolvedMgL);
    const bool fed = AcidFeed > 0 || AlkaliFeed > 0;
    const float feedCations =
        AlkaliFeed > 0
            ? static_cast<float>(AlkaliFeed / AlkaliFeedFactor(UnitSettings.alkaliChoice))
            : 0.0f;
    const float leftOut =
        std::max(d.entry.wholeAlkalinity + d.sourceAnions - d.sourceCations, 0.0f);
    auto held = [&](float own) { return std::max(own, d.sourceCations + feedCations) + leftOut; };
    d.cations = held(static_cast<float>(LastSpeciationLoop.cationsCaCO3));
    const bool heldToFeed = fed && withCarbonate && d.carbonKeptEnd == SearchEnd::NotSearched;
    // Held to the alkalinity its feed brings: a fed water with carbonate that did not have to keep
    // its carbon, and one without carbonate fed an alkali above the end point.
    const bool feedHeld = heldToFeed || (!withCarbonate && FedWithoutCarbonate(d));
    // The preparation within a factor of 4 of a bound of the water itself: the full pass decides.
    constexpr float kNear = 4.0f;
    WaterFacts near;
    near.carbonicAcid = kNear * d.carbonicAcid;
    near.alkalinityHeld = withCarbonate;
    near.fed = fed;
    near.mAlkalinity = d.alkalinity;
    near.hydroxide = kNear * d.hydroxide;
    const double shift = kNear * FullPassAlkalinityShift(d.hydroxide, d.dissolvedSolids);
    near.shownAlkalinity = static_cast<float>(d.shownAlkalinity + shift);
    near.anions = d.anions;
    near.cations = d.cations;
    if (!fed)
        near.dissolvedSolids = kNear * d.dissolvedSolids;
    // Held to its feed, the full pass is looked at where it may show another M alkalinity than
    // the preparation, or where the preparation itself shows another than the feed brings (its
    // speciation's complexes: lime's calcium at pH 11.5, half a percent).
    const double tolerance = FedAlkalinityTolerance(d.alkalinity);
    if ((heldToFeed &&
         (shift > tolerance || std::fabs(d.shownAlkalinity - d.alkalinity) > tolerance)) ||
        JudgeWater(near) != NoWater::None) {
        ShownByFullPass full = LookAtShownWater();
        if (heldToFeed)
            HoldShownAlkalinityToFeed(d, full);
        d.hydroxide = full.hydroxide;
        d.carbonicAcid = full.carbonicAcid;
        d.shownAlkalinity = full.mAlkalinity;
        d.cations = held(full.cations);
        d.anions = full.anions;
        d.dissolvedSolids = full.dissolvedSolids;
    }
    WaterFacts facts;
    facts.acidFeed = AcidFeed;
    facts.alkaliFeed = AlkaliFeed;
    facts.carbonKept =
        d.carbonKeptEnd == SearchEnd::NotSearched || SearchGaveValue(d.carbonKeptEnd);
    facts.carbonicAcid = d.carbonicAcid;
    facts.alkalinityHeld = withCarbonate && d.carbonKeptEnd == SearchEnd::NotSearched;
    facts.fed = fed;
    if (feedHeld)
        facts.feedAlkalinity = d.alkalinity;
    facts.mAlkalinity = d.alkalinity;
    facts.hydroxide = d.hydroxide;
    facts.shownAlkalinity = d.shownAlkalinity;
    facts.anions = d.anions;
    facts.cations = d.cations;
    if (!fed)
        facts.dissolvedSolids = d.dissolvedSolids;
    d.noWater = JudgeWater(facts);
}

// What the preparation of a dosed water writes, put back before the starting water is looked at
// again: it is then looked up under the records the dosing read.
constexpr EngineParts kPreparationWrites =
    EnginePart::WorkingWater | EnginePart::LiveResults | EnginePart::Units |
    EnginePart::AllConstants | EnginePart::CarbonicAcid | EnginePart::CarbonateBlock |
    EnginePart::SideValues | EnginePart::OrthophosphateSteps | EnginePart::SavedSpecies |
    EnginePart::SavedCarbonicAcid | EnginePart::BaseAnalysis | EnginePart::ModelWater;

// The dosing's records (LastDosing, the feeds, DosingEntry), put back when it ends: a look at
// another water between a dosing and its preparation leaves the dosing's.
class KeptDosingRecords {
public:
    KeptDosingRecords()
        : report_(LastDosing), acid_(AcidFeed), alkali_(AlkaliFeed), entry_(DosingEntry) {}
    ~KeptDosingRecords() {
        LastDosing = report_;
        AcidFeed = acid_;
        AlkaliFeed = alkali_;
        DosingEntry = entry_;
    }
    KeptDosingRecords(const KeptDosingRecords&) = delete;
    KeptDosingRecords& operator=(const KeptDosingRecords&) = delete;

private:
    const DosingReport report_;
    const float acid_;
    const float alkali_;
    const DosingEntryRecord entry_;
};

// The preparation of the dosed water `d` at `ph`, in the first units, the carbon an acid-fed water
// keeps and its judgement. Dosed from the bound below its starting carbon (`belowBound`), a water
// whose preparation holds within the full pass's drift of the bound is left unjudged (false): the
// carbon itself decides whether it keeps it. Below that, neither the bound nor the carbon is held.
bool PrepareAndJudge(DosedBaseWater& d, float ph, bool belowBound) {
    CopyAnalysisValues(WorkingAnalysis.values, d.dosed);
    static_cast<void>(PrepareDosedWater(ph));
    if (belowBound && PreparedCarbon() > d.entry.dic / DicCarbonMgPerMol * (1.0 - kFullPassDrift))
        return false;
    // Where its feed or its carbon has not settled within the rounds, the water is the last
    // round's: JudgeDosedWater says it is none.
    d.carbonKeptEnd = KeepCarbonOfAcidFedWater(d, ph).end;
    JudgeDosedWater(d);
    return true;
}

} // namespace

// Every route that brings the base water to a pH prepares it here, so that one water at one pH
// and temperature is one water whatever page shows it: the pH target, the D.I.C. and index
// searches, the pH and temperature profiles, the 3D grid and the dosed blends and mixes. The
// preparation pass reads the dosed water's carbonate from the alkalinity the dosing reached (the
// alkalinity form, corrected-carbonate flag 0), not as the base water's carbonate species
// (corrected flags 1 and 3): read as species, a water dosed to pH 7 landed 0.6 % below the
// alkalinity the dosing aimed at, and one dosed up to pH 8.8 far above it.
float DosingTurningPh(float temperature) {
    return TurningPh(BaseWaterAsShown(), temperature);
}

DosedBaseWater PrepareBaseWaterAtPh(float ph, float temperature) {
    DosedBaseWater d = DoseBaseWaterAtPh(ph, temperature);
    PrepareDosedBaseWater(d, ph);
    return d;
}

DosedBaseWater DoseBaseWaterAtPh(float ph, float temperature) {
    BaseWaterReadyToDose(temperature);
    DosedBaseWater d{};
    d.temperature = temperature;
    // The dosing starts from the water as its page shows it: its whole alkalinity, its silicate,
    // borate and phosphate with it (fed nothing, the water keeps it, a fifth of a lime-softened
    // water's alkalinity; fed, the feed is the alkalinity it takes away or adds), and the carbon
    // of the water it is fed nothing at the temperature (StartingDic), which an acid does not
    // raise. At the water's own pH and temperature it is left as it is.
    ShownWater shown{};
    if (!AtOwnPhAndTemperature(ph)) {
        shown = BaseWaterAsShown();
        d.entry = {shown.wholeAlkalinity, shown.dic, 1, 0.0f, 0};
        d.sourceCations = shown.cations;
        d.sourceAnions = shown.anions;
        d.startSettled = shown.settled;
    }
    auto dose = [&] {
        const DosingInFirstUnits first;
        BaseWaterReadyToDose(temperature);
        DosingEntry = d.entry;
        std::memcpy(d.constants, ConstantsBlock, sizeof d.constants);
        d.asItIs = DoseBaseWaterToPh(ph, &d.reachedPh, &d.alkalinity);
        CopyAnalysisValues(d.dosed, WorkingAnalysis.values);
    };
    dose();
    // The carbon of the water fed nothing bounds only what an acid leaves: it is found where the
    // dosing is on the acid's side of the pH where the control turns (or where the curve turns it
    // to an acid), and the water dosed again with it. Its preparation's bound below it serves
    // where the curve's water holds no more than that bound: the dosing is then the one the carbon
    // itself gives, and the preparation tells whether the water comes near it
    // (PrepareDosedBaseWater). A temperature profile's or a blend grid's point takes one engine
    // pass for it instead of two.
    if (d.entry.given != 0 && LastDosing.carbonate &&
        (ph < LastDosing.relationPh || LastDosing.need != DosingNeed::Alkali)) {
        d.turning = LastDosing.relationPh;
        d.shownDic = shown.dic;
        const StartingWater start = StartingDic(shown, temperature, d.turning, false);
        d.entry.dic = start.dic;
        d.startSettled = start.settled;
        dose();
        if (!start.exact && LastDosing.carbonKept) {
            const StartingWater exact = StartingDic(shown, temperature, d.turning, true);
            d.entry.dic = exact.dic;
            d.startSettled = exact.settled;
            dose();
        } else {
            d.startingBelow = !start.exact;
        }
    }
    return d;
}

void PrepareDosedBaseWater(DosedBaseWater& d, float ph) {
    if (d.asItIs) {
        // Left as it is, the water is itself: what the dosing wrote back is dropped.
        PrepareBaseWaterAsItIs();
        return;
    }
    if (d.startingBelow) {
        // Dosed from the bound below the carbon it starts from: the preparation tells whether the
        // water holds near it. Where it does, the carbon itself is found at the state the dosing
        // read, and the water prepared again (dosed from either, the curve's water that holds no
        // more than the bound is one water; only the carbon an acid keeps is to be read again).
        const EngineSnapshot dosed(kPreparationWrites);
        {
            const DosingInFirstUnits first;
            if (PrepareAndJudge(d, ph, true))
                return;
        }
        dosed.PutBack();
        const ShownWater shown{d.entry.wholeAlkalinity, d.shownDic, d.startSettled};
        const KeptDosingRecords dosing;
        const StartingWater exact = StartingDic(shown, d.temperature, d.turning, true);
        d.entry.dic = exact.dic;
        d.startSettled = exact.settled;
        d.startingBelow = false;
    }
    const DosingInFirstUnits first;
    PrepareAndJudge(d, ph, false);
}

DosedBaseWater PrepareBaseWaterWithinBound(float ph, float temperature, RefusedFeed* refused) {
    *refused = RefusedFeed{};
    const DosedBaseWater dosed = PrepareBaseWaterAtPh(ph, temperature);
    if (dosed.noWater == NoWater::None)
        return dosed;
    // A water the control fed nothing is the water without a feed already.
    if (!(AcidFeed > 0 || AlkaliFeed > 0 || dosed.noWater == NoWater::FeedBeyond))
        return dosed;
    *refused = RefusedFeedOf(dosed, ph, true);
    const WithoutPhControl unfed;
    return PrepareBaseWaterAtPh(ph, temperature);
}

RefusedFeed RefusedFeedOf(const DosedBaseWater& dosed, float ph, bool fed) {
    return {true,
            dosed.noWater,
            fed,
            AcidFeed,
            AlkaliFeed,
            ph,
            dosed.alkalinity,
            dosed.shownAlkalinity,
            dosed.hydroxide,
            dosed.carbonicAcid,
            dosed.cations,
            dosed.anions,
            dosed.dissolvedSolids};
}

namespace {

// A whole number of mg/L, as a feed is read; the engine's limit of 1e37 in an exponent.
std::string Amount(double mgL) {
    char text[40];
    std::snprintf(text, sizeof text, std::fabs(mgL) < 1e12 ? "%.0f" : "%.3G", mgL);
    return text;
}

} // namespace

std::string RefusedFeedReason(const RefusedFeed& refused) {
    char text[400];
    char water[80];
    std::snprintf(water, sizeof water,
                  refused.fed ? "the water dosed to pH %.2f"
                              : "the water at pH %.2f without a feed",
                  static_cast<double>(refused.ph));
    switch (refused.why) {
    case NoWater::CarbonNotKept:
        std::snprintf(text, sizeof text,
                      "%s could not be made to keep its own carbon (the acid feed that leaves it "
                      "its carbon did not settle)",
                      water);
        return text;
    case NoWater::CarbonBeyond:
        std::snprintf(text, sizeof text,
                      "%s would hold %s mg/L of carbonic acid, more than any water holds (%g mol/L "
                      "of carbon dioxide, %s mg/L as H2CO3)",
                      water, Amount(refused.carbonicAcid).c_str(), MostCarbonDioxideMolL,
                      Amount(MostCarbonDioxideMolL * CarbonicAcidMgPerMol).c_str());
        return text;
    case NoWater::AnionsBeyondCations:
        std::snprintf(text, sizeof text,
                      "%s would have an M alkalinity of %s mg/L as CaCO3 beside %s mg/L as CaCO3 "
                      "of chloride, sulfate and its other anions, more than its cations carry (%s "
                      "mg/L as CaCO3): no water is so",
                      water, Amount(refused.shownAlkalinity).c_str(),
                      Amount(refused.anions).c_str(), Amount(refused.cations).c_str());
        return text;
    case NoWater::DissolvedBeyond:
        std::snprintf(text, sizeof text, "%s would leave its litre no water", water);
        return text;
    case NoWater::NotItsFeedsWater:
        std::snprintf(text, sizeof text,
                      "%s would show an M alkalinity of %s mg/L as CaCO3 where its feed brings it "
                      "to %s: its feed makes no water at that pH",
                      water, Amount(refused.shownAlkalinity).c_str(),
                      Amount(refused.alkalinity).c_str());
        return text;
    case NoWater::SolidsBeyond:
        std::snprintf(text, sizeof text,
                      "%s would hold %s mg/L of dissolved solids, as much as the litre itself "
                      "weighs or more (%s mg): no water is left in it",
                      water, Amount(refused.dissolvedSolids).c_str(), Amount(LitreMassMg).c_str());
        return text;
    case NoWater::AlkalinityBelowHydroxide:
        std::snprintf(text, sizeof text,
                      "%s would have an M alkalinity of %s mg/L as CaCO3, less than the %s mg/L as "
                      "CaCO3 its hydroxide alone carries there: no water is so",
                      water, Amount(refused.alkalinity).c_str(), Amount(refused.hydroxide).c_str());
        return text;
    default:
        break;
    }
    const bool acid = !(refused.acidFeed <= MostFeedMgL);
    const double feed = acid ? refused.acidFeed : refused.alkaliFeed;
    std::snprintf(text, sizeof text,
                  "it would take %s mg/L of %s, more than a litre of water can take (%.0f mg/L)",
                  Amount(feed).c_str(),
                  acid ? AcidFeedName(UnitSettings.acidChoice)
                       : AlkaliFeedName(UnitSettings.alkaliChoice),
                  static_cast<double>(MostFeedMgL));
    return text;
}

bool ShownWaterIsNone(const DosedBaseWater& shown) {
    return !ComputedAsAWater(shown.noWater);
}

void ClearCarbonateOfNoWater(float* water) {
    for (int slot : IonSlot::DerivedCarbonate)
        water[slot] = NotComputedResult;
    water[IonSlot::MAlkalinity] = water[IonSlot::PAlkalinity] = NotComputedResult;
    water[IonSlot::DissolvedCarbonicAcid] = NotComputedResult;
}
