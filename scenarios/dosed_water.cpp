// Dosing the base water to a pH and preparing it there: DosedBaseWater's two halves, the pH where
// the control turns, the dosed water's judgement (JudgeDosedWater) and the carbon a water fed an
// alkali without carbon holds at least, kept under the base water's key. The waters it starts from
// are kept in starting_water.cpp, the carbon an acid-fed water keeps is found in kept_carbon.cpp,
// and the steps all three share (the dosing to a pH in the first units, the preparation pass, the
// base water left as it is) are in dosing_passes.cpp; the refusal of a water that cannot be
// (RefusedFeedOf) is in refused_points.cpp.
#include "scenarios/dosed_water.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "engine/speciation.h"
#include "engine/start_values.h"
#include "engine/water_bounds.h"
#include "scenarios/dosing_passes.h"
#include "scenarios/kept_carbon.h"
#include "scenarios/refused_points.h"
#include "scenarios/starting_water.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int FedAlkalinityMostRounds = 16;

namespace {

float* const W = WorkingAnalysis.values;

// The last waters fed to CarbonHeldAbovePh that a water fed an alkali without carbon is held to,
// each under the base water's key, its temperature and the water its dosing made (with the
// alkalinity it reached): a search or a profile holds its points to one, a grid to one per
// temperature of its rows. The oldest is replaced.
struct LeastDicKey {
    BaseWaterKey water;
    float temperature;
    float ph;
    float dosed[IonSlot::Count];
    float alkalinity;
};
struct KeptLeastDic {
    LeastDicKey key;
    float dic;
};
constexpr int kKeptLeastDics = 8;
struct KeptLeastDics {
    KeptLeastDic entries[kKeptLeastDics];
    int count;
    int next;
};
KeptLeastDics LeastDics{};

const StartValues kStartValues(RecordGroup::Program, FedAlkalinityMostRounds, LeastDics);

// The most carbon an equivalent of alkalinity carries above CarbonHeldAbovePh (LeastDicAtMost): a
// mole as bicarbonate (carbonate and its complexes carry two equivalents a mole, hydroxide and the
// other bases none), with the carbonic acid beside it: H2CO3 / HCO3- = 10^(pK1 - pH) gamma(HCO3-),
// at most 10^(pK1 - pH), as the engine gives its neutral species an activity coefficient of 1 and
// the bicarbonate ion one below 1 (its Debye-Hueckel term has no linear part). The engine's pK1 is
// at its most in the coldest water: 6.59 at 270 K, the coldest a range takes, 6.31 at 40 C and
// less beyond (drawn straight in 1/T from there); 7 stands above it with room to spare. And the
// fewest milligrams as CaCO3 an equivalent of alkalinity is read as (the engine reads 50.04 to
// 50.1), so that the most is never short.
constexpr double kMostCarbonicPk1 = 7.0;
constexpr double kFewestAlkalinityMgPerEq = 50000.0;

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

// What the full pass of a prepared water shows of it: its M alkalinity and its carbonate
// alkalinity (its bicarbonate and carbonate with their complexes), its hydroxide less its hydrogen
// ions (all mg/L as CaCO3), its carbonic acid (mg/L as H2CO3), the cations and other anions of its
// conversion (mg/L as CaCO3, as equivalents), its Calculated T.D.S. (mg/L) and its D.I.C. (mg/L as
// C): as the page would show the water, whatever the run's end.
struct ShownByFullPass {
    float mAlkalinity;
    float carbonateAlkalinity;
    float hydroxide;
    float carbonicAcid;
    float cations;
    float anions;
    float dissolvedSolids;
    float dic;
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
                               EngineResults[ResultSlot::TotalDissolvedSolids],
                               EngineResults[ResultSlot::Dic]};
    });
}

// A fed water's M alkalinity as the full pass shows it is held to the alkalinity the dosing reached
// within this part of it (a milligram as CaCO3 at least): twice the speciation's tolerance, within
// which the preparation itself meets that alkalinity.
constexpr double kFedAlkalinityHeld = 2e-3;
double FedAlkalinityTolerance(float alkalinity) {
    return std::max(kFedAlkalinityHeld * std::fabs(alkalinity), 1.0);
}
// Held to the carbon of the route's water it is fed from, a fed water's D.I.C. is read from its
// full pass where its preparation's carbon lies below that carbon times this: within a factor of 4
// of the full pass's drift above it.
constexpr double kNearLeastDic = 1.0 + 4.0 * FullPassDrift;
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
// until it lies within FedAlkalinityClosed (ScalePartUntilHeld, the carbonate alkalinity the part
// of the M alkalinity scaled); `full` is left as the last pass showed the water.
// Returns how the rounds ended (x the scale of the carbonate, fx what the M alkalinity lies off):
// Converged within FedAlkalinityClosed; NotANumber where the pass shows no M alkalinity; where the
// carbonate would have to go to nothing or below (the alkalinity lies below the hydroxide and the
// other bases the pH gives the water, and the relation gives no water there), and after
// kFedAlkalinityRoundsAtLeast rounds, or up to FedAlkalinityMostRounds while each comes nearer by
// kFedAlkalinityNearer, Settled within FedAlkalinityTolerance (twice the speciation's tolerance,
// within which a pass shows the alkalinity it is given), NoRoot and StepLimit beyond. On fine pH
// scans of seven waters (soft to brine, pH 5 to 10.3) fed caustic soda, caustic potash or lime
// from 10 C below to 50 C above their own temperature, in every carbon conservation mode under
// both curves, and the waters of the searches' and the profiles' tests: of 183,135 waters held
// (their feeds within what a litre takes), 3,988 had not closed after four rounds (fed 80 to 200
// g/L, where each round overshoots by a factor of 0.2 to 0.5; 3,156 of them were shown up to 0.5 %
// off their feed, 832 refused), and every one closed within 14; 20 stopped short within
// FedAlkalinityTolerance (a water at pH 12.26 and 12 C swings between 1.11 above and below its
// 2,817 mg/L as CaCO3 for good), and none beyond it.
// The rounds the hold makes however they close, before it goes on only while each comes nearer.
constexpr int kFedAlkalinityRoundsAtLeast = 4;
constexpr double kFedAlkalinityNearer = 0.7;
SearchResult HoldShownAlkalinityToFeed(const DosedBaseWater& d, ShownByFullPass& full) {
    // The M alkalinity (none where the pass computed none) and the carbonate's part of it.
    const auto shown = [&full] {
        const double m = ResultComputed(full.mAlkalinity) ? full.mAlkalinity : NAN;
        return PartOfWhole{m, full.carbonateAlkalinity};
    };
    const auto rescale = [&](double factor) {
        for (int slot :
             {IonSlot::MAlkalinity, IonSlot::Bicarbonate, IonSlot::PAlkalinity, IonSlot::Carbonate,
              IonSlot::CarbonicAcid, IonSlot::TotalCarbonate, IonSlot::AlkalinitySum})
            W[slot] = static_cast<float>(W[slot] * factor);
        full = LookAtShownWater();
        return shown();
    };
    return ScalePartUntilHeld(
        rescale, shown(), d.alkalinity,
        SearchLimits{.tolerance = FedAlkalinityClosed(d.alkalinity),
                     .evaluations = FedAlkalinityMostRounds,
                     .settled = FedAlkalinityTolerance(d.alkalinity)},
        WhileNearer{.after = kFedAlkalinityRoundsAtLeast, .factor = kFedAlkalinityNearer});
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
// FedAlkalinityTolerance, in kDosingsAgainWithoutCarbonate dosings at most; where they do not, it
// is judged as it stands (where the hydroxide of a pH grows faster than the feed that brings it,
// as beside a strong caustic, there is no such water).
constexpr int kDosingsAgainWithoutCarbonate = 4;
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
        DoseAgainFromAlkalinity(d, ph, a);
        CopyAnalysisValues(d.dosed, WorkingAnalysis.values);
        // Its end is not read: the M alkalinity it shows is the water's whatever it is, held to
        // the feed by the judgement, not to its speciation.
        static_cast<void>(PrepareDosedWater(ph));
        return static_cast<double>(EngineResults[ResultSlot::MAlkalinity]) - a;
    };
    // Its end is not read: where the two do not agree within the rounds, the water the last step
    // left is judged as it stands.
    static_cast<void>(SecantFromFixedPointStep(
        mismatch, d.alkalinity, shown - d.alkalinity,
        SearchLimits{.evaluations = kDosingsAgainWithoutCarbonate},
        [](double a) { return 0.5 * FedAlkalinityTolerance(static_cast<float>(a)); }));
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
// by stands beside the tolerance of its charge, not on top of it (AnionsBeyondCations).
// A water fed an alkali that brings no carbon above CarbonHeldAbovePh is held to the carbon of the
// route's water it is fed from (d.leastDic): its full pass is looked at where the preparation's
// carbon comes near it.
void JudgeDosedWater(DosedBaseWater& d) {
    const bool withCarbonate = HasCarbonateSystem();
    if (!withCarbonate && FedWithoutCarbonate(d))
        HoldFeedOfWaterWithoutCarbonate(d);
    d.hydroxide = HydroxideLessHydrogen(EngineResults.slot);
    d.carbonicAcid = CarbonicAcidMgL;
    d.shownAlkalinity = EngineResults[ResultSlot::MAlkalinity];
    d.anions = static_cast<float>(LastSpeciationLoop.otherAnionsCaCO3);
    d.dissolvedSolids = static_cast<float>(LastSpeciationLoop.dissolvedMgL);
    d.dic = static_cast<float>(PreparedCarbon() * DicCarbonMgPerMol);
    const bool fed = AcidFeed > 0 || AlkaliFeed > 0;
    const float feedCations =
        AlkaliFeed > 0
            ? static_cast<float>(AlkaliFeed / AlkaliFeedFactor(UnitSettings.alkaliChoice))
            : 0.0f;
    d.leftOut = std::max(d.entry.wholeAlkalinity + d.sourceAnions - d.sourceCations, 0.0f);
    auto held = [&](float own) { return std::max(own, d.sourceCations + feedCations) + d.leftOut; };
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
    near.cations = d.cations - d.leftOut;
    near.leftOut = d.leftOut;
    if (!fed)
        near.dissolvedSolids = kNear * d.dissolvedSolids;
    // Held to its feed, the full pass is looked at where it may show another M alkalinity than
    // the preparation, or where the preparation itself shows another than the feed brings (its
    // speciation's complexes: lime's calcium at pH 11.5, half a percent).
    const double tolerance = FedAlkalinityTolerance(d.alkalinity);
    const bool nearBound =
        (heldToFeed &&
         (shift > tolerance || std::fabs(d.shownAlkalinity - d.alkalinity) > tolerance)) ||
        JudgeWater(near) != NoWater::None;
    // Held to the carbon of the route's water it is fed from, its D.I.C. is read from the full pass
    // where its preparation's carbon lies near that carbon: that carbon is looked up after the
    // judgement, and only where the water may hold less (HoldToLeastDic), which looks at the full
    // pass then where no bound had it looked at here. A look that reads it alone leaves the water
    // as it is.
    d.preparedDic = d.dic;
    d.fullPassLooked = nearBound;
    if (nearBound) {
        ShownByFullPass full = LookAtShownWater();
        if (heldToFeed)
            d.feedHeldEnd = HoldShownAlkalinityToFeed(d, full).end;
        d.hydroxide = full.hydroxide;
        d.carbonicAcid = full.carbonicAcid;
        d.shownAlkalinity = full.mAlkalinity;
        d.cations = held(full.cations);
        d.anions = full.anions;
        d.dissolvedSolids = full.dissolvedSolids;
        d.dic = full.dic;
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
    facts.heldToFeed = d.feedHeldEnd == SearchEnd::NotSearched || SearchGaveValue(d.feedHeldEnd);
    facts.dic = d.dic;
    facts.leastDic = d.leastDic;
    facts.mAlkalinity = d.alkalinity;
    facts.hydroxide = d.hydroxide;
    facts.shownAlkalinity = d.shownAlkalinity;
    facts.anions = d.anions;
    facts.cations = d.cations - d.leftOut;
    facts.leftOut = d.leftOut;
    if (!fed)
        facts.dissolvedSolids = d.dissolvedSolids;
    d.facts = facts;
    d.noWater = JudgeWater(facts);
}

// The preparation of the dosed water `d` at `ph`, in the first units, the carbon an acid-fed water
// keeps and its judgement. Dosed from the bound below its starting carbon (`belowBound`), a water
// whose preparation holds within the full pass's drift of the bound is left unjudged (false): the
// carbon itself decides whether it keeps it. Below that, neither the bound nor the carbon is held.
bool PrepareAndJudge(DosedBaseWater& d, float ph, bool belowBound) {
    CopyAnalysisValues(WorkingAnalysis.values, d.dosed);
    // Its end is not read: a dosed water is held to the bound of its feed, not to its speciation
    // (JudgeDosedWater), and a bound drawn from its carbon holds within the full pass's drift.
    static_cast<void>(PrepareDosedWater(ph));
    if (belowBound && PreparedCarbon() > d.entry.dic / DicCarbonMgPerMol * (1.0 - FullPassDrift))
        return false;
    // Where its feed or its carbon has not settled within the rounds, the water is the last
    // round's: JudgeDosedWater says it is none.
    d.carbonKeptEnd = KeepCarbonOfAcidFedWater(d, ph).end;
    JudgeDosedWater(d);
    return true;
}

// Whether a judged water may hold less carbon than `most` [mg/L as C], the most the carbon of the
// route's water it is fed from can be: its preparation's carbon lies below it, or near it
// (kNearLeastDic, within which its full pass may hold less), or the D.I.C. it was judged by (its
// full pass's, where it came near a bound) lies below it. Elsewhere it holds more than that carbon,
// whatever the carbon is. Not a number: it is held to none.
bool MayHoldLessThan(const DosedBaseWater& d, float most) {
    return !std::isnan(most) && (d.preparedDic < most * kNearLeastDic || !(d.dic >= most));
}

// The preparation and the judgement of `d` at `ph` in the first units (PrepareAndJudge); where it
// was judged, its full pass not looked at, and it may hold less than the most the route's water can
// (LeastDicAtMost), the prepared water is kept in `prepared` (in the first units) for a look at its
// full pass.
bool PrepareAndJudgeInFirstUnits(DosedBaseWater& d, float ph, bool belowBound,
                                 EngineSnapshot* prepared) {
    const DosingInFirstUnits first;
    const bool judged = PrepareAndJudge(d, ph, belowBound);
    if (judged && !d.fullPassLooked && MayHoldLessThan(d, d.leastDicAtMost))
        *prepared = EngineSnapshot(PreparationWrites);
    return judged;
}

// A judged water fed an alkali that brings no carbon above CarbonHeldAbovePh, held to the carbon of
// the route's water it is fed from where it may hold less (MayHoldLessThan): first the most that
// carbon can be as LeastDicAtMost gives it; where the route's water is fed nothing (where the
// control turns above CarbonHeldAbovePh), then the most its preparation allows (its full pass holds
// at most FullPassDrift more carbon than its preparation, which StartingDic's bound lies
// StartingBelow below); then the carbon itself (LeastDicOfAlkaliFedWater). Each is found under the
// records the dosing read (`dosingRead`, kept before the preparation), the prepared water's put
// back after it. Held to the carbon, its D.I.C. is its full pass's where its preparation's carbon
// lies near that carbon (kNearLeastDic), looked at in the first units from the prepared water
// (`prepared`) where no bound had it looked at, and it is judged again by the same facts, with that
// carbon.
void HoldToLeastDic(DosedBaseWater& d, const EngineSnapshot& dosingRead,
                    const EngineSnapshot& prepared) {
    if (!MayHoldLessThan(d, d.leastDicAtMost))
        return;
    {
        const BorrowedEngineState kept(PreparationWrites | EnginePart::Dosing);
        dosingRead.PutBack();
        const ShownWater shown{d.entry.wholeAlkalinity, d.shownDic, d.startSettled};
        if (d.leastDicPh > CarbonHeldAbovePh) {
            const StartingWater start = StartingDic(shown, d.temperature, d.leastDicPh, false);
            const double most =
                start.exact ? start.dic : start.dic / (1.0 - StartingBelow) * (1.0 + FullPassDrift);
            if (!MayHoldLessThan(d, static_cast<float>(most)))
                return;
        }
        d.leastDic = LeastDicOfAlkaliFedWater(shown, d.temperature, d.leastDicPh);
    }
    if (d.preparedDic < d.leastDic * kNearLeastDic) {
        if (!d.fullPassLooked) {
            const DosingInFirstUnits first;
            prepared.PutBack();
            d.dic = LookAtShownWater().dic;
            d.fullPassLooked = true;
        }
    }
    d.facts.dic = d.dic;
    d.facts.leastDic = d.leastDic;
    d.noWater = JudgeWater(d.facts);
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
        d.constants = EngineSnapshot(EnginePart::AllConstants);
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
    // Fed an alkali that brings no carbon above CarbonHeldAbovePh, the water holds at least the
    // carbon of the route's water at the higher of the pH where the control turns and that pH:
    // found at its preparation (LeastDicOfAlkaliFedWater).
    if (d.entry.given != 0 && LastDosing.carbonate && LastDosing.path == DosingPath::Alkali &&
        AlkaliFeed > 0 && AlkaliBringsNoCarbon(UnitSettings.alkaliChoice) &&
        ph > CarbonHeldAbovePh) {
        d.leastDicPh = std::max(LastDosing.relationPh, CarbonHeldAbovePh);
        d.shownDic = shown.dic;
    }
    return d;
}

void PrepareDosedBaseWater(DosedBaseWater& d, float ph) {
    if (d.asItIs) {
        // Left as it is, the water is itself: what the dosing wrote back is dropped.
        PrepareBaseWaterAsItIs();
        return;
    }
    // Held to the carbon of the route's water: the most it can be, found under the records the
    // dosing read (the dosing's own are put back after it), which are kept for a look-up of that
    // carbon itself after the preparation (HoldToLeastDic).
    EngineSnapshot dosingRead;
    if (!std::isnan(d.leastDicPh)) {
        const BorrowedEngineState dosing(EnginePart::Dosing);
        const ShownWater shown{d.entry.wholeAlkalinity, d.shownDic, d.startSettled};
        d.leastDicAtMost = LeastDicAtMost(shown, d.temperature, d.leastDicPh);
        dosingRead = EngineSnapshot(PreparationWrites);
    }
    if (d.startingBelow) {
        // Dosed from the bound below the carbon it starts from: the preparation tells whether the
        // water holds near it. Where it does, the carbon itself is found at the state the dosing
        // read, and the water prepared again (dosed from either, the curve's water that holds no
        // more than the bound is one water; only the carbon an acid keeps is to be read again).
        const EngineSnapshot dosed(PreparationWrites);
        EngineSnapshot prepared;
        if (PrepareAndJudgeInFirstUnits(d, ph, true, &prepared)) {
            HoldToLeastDic(d, dosingRead, prepared);
            return;
        }
        dosed.PutBack();
        const ShownWater shown{d.entry.wholeAlkalinity, d.shownDic, d.startSettled};
        // The dosing's records (LastDosing, the feeds, DosingEntry) are put back after the look:
        // the preparation that follows reads the dosing's, not the starting water's.
        const BorrowedEngineState dosing(EnginePart::Dosing);
        const StartingWater exact = StartingDic(shown, d.temperature, d.turning, true);
        d.entry.dic = exact.dic;
        d.startSettled = exact.settled;
        d.startingBelow = false;
    }
    EngineSnapshot prepared;
    PrepareAndJudgeInFirstUnits(d, ph, false, &prepared);
    HoldToLeastDic(d, dosingRead, prepared);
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

void ClearCarbonateOfNoWater(float* water) {
    for (int slot : IonSlot::DerivedCarbonate)
        water[slot] = NotComputedResult;
    water[IonSlot::MAlkalinity] = water[IonSlot::PAlkalinity] = NotComputedResult;
    water[IonSlot::DissolvedCarbonicAcid] = NotComputedResult;
}

float LeastDicOfAlkaliFedWater(const ShownWater& shown, float temperature, float ph) {
    if (ph > CarbonHeldAbovePh)
        return StartingDic(shown, temperature, ph, true).dic;
    LeastDicKey key;
    std::memset(&key, 0, sizeof key);
    key.water = KeyOfBaseWater();
    key.temperature = temperature;
    key.ph = ph;
    const BorrowedEngineState look(PreparationWrites | EnginePart::Dosing);
    DosedBaseWater d = DoseBaseWaterAtPh(ph, temperature);
    std::memcpy(key.dosed, d.dosed, sizeof key.dosed);
    key.alkalinity = d.alkalinity;
    KeptLeastDics& kept = LeastDics;
    for (int i = 0; i < kept.count; ++i)
        if (std::memcmp(&key, &kept.entries[i].key, sizeof key) == 0)
            return kept.entries[i].dic;
    PrepareDosedBaseWater(d, ph);
    const RecalculationConservation mode(d.asItIs);
    const float dic =
        LookAtFullPass([](const SearchResult&) { return EngineResults[ResultSlot::Dic]; });
    kept.entries[kept.next] = {key, dic};
    kept.next = (kept.next + 1) % kKeptLeastDics;
    kept.count = std::min(kept.count + 1, kKeptLeastDics);
    return dic;
}

float LeastDicAtMost(const ShownWater& shown, float temperature, float ph) {
    // The alkalinity of the route's water at `ph`: the whole alkalinity of the water fed nothing
    // where the control turns, or that of the water the control feeds to CarbonHeldAbovePh, as its
    // dosing finds it (no engine pass). A water an acid is fed to there is bounded by nothing here.
    float alkalinity = shown.wholeAlkalinity;
    if (!(ph > CarbonHeldAbovePh)) {
        const BorrowedEngineState look(PreparationWrites | EnginePart::Dosing);
        alkalinity = DoseBaseWaterAtPh(ph, temperature).alkalinity;
        if (AcidFeed > 0)
            return INFINITY;
    }
    if (!(alkalinity >= 0) || !std::isfinite(alkalinity))
        return INFINITY;
    // Its full pass shows the alkalinity it was prepared with within the rounds that hold a fed
    // water's to its feed (FedAlkalinityTolerance), and its carbon within FullPassDrift of its
    // preparation's.
    const double held = (alkalinity + FedAlkalinityTolerance(alkalinity)) * (1.0 + FullPassDrift);
    const double carbon = held / kFewestAlkalinityMgPerEq * DicCarbonMgPerMol *
                          (1.0 + std::pow(10.0, kMostCarbonicPk1 - static_cast<double>(ph)));
    // A starting water whose full pass did not settle stands as the water its page shows.
    return std::max(static_cast<float>(carbon), shown.dic);
}
