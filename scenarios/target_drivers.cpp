// The target drivers: the change test, the set-ups of the pH target and of the searched targets,
// the model cycles with the product feedback, and the end that gives the working analysis back
// its base water. A searched target is computed from the what-if menu
// (shell/what_if_menu_commands.cpp), a target page or a product choice through CalcAtTargetDic or
// CalcAtTargetIndex, RunAtTargetDic or RunAtTargetIndex, and CalcAtSearchedTarget here, which calls
// its search (SearchTargetDic or SearchTargetIndex, target_searches.cpp) and runs the model cycles
// on the water at the pH found.
#include "scenarios/target_drivers.h"

#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "platform/message_box.h"
#include "products/product_selection.h"
#include "scenarios/dosed_water.h"
#include "scenarios/dosing_reason.h"
#include "scenarios/empty_water_warning.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_searches.h"
#include "state/app_state.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

TargetRunRecord LastTargetRun = {};

namespace {

float* const W = WorkingAnalysis.values;

const StartValues kStartValues(RecordGroup::Program, LastTargetRun);

// What every run borrows and puts back at its end: LastCarbonate, the ConstantsBlock values 1 (K1)
// to 8 (the alkalinity), the base water's saved species and the base analysis (whose run basis,
// slot 22, the trials set to the ConcentrationBasis). It leaves ConstantsBlock value 9, the
// engine's results and side values as its last pass left them.
BorrowedEngineState StartRun() {
    RearmEmptyWaterWarning();
    return BorrowedEngineState(EnginePart::LastCarbonate | EnginePart::Constants1To8 |
                               EnginePart::SavedSpecies | EnginePart::BaseAnalysis);
}

// The working analysis := the base water with its run flags; LastCarbonate and the constants put
// back, the base water's species as LastCarbonate holds them.
void RestoreBaseWater(const BorrowedEngineState& borrowed) {
    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    borrowed.PutBack();
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

// Which of orthophosphate, polyphosphate and zinc the working product feeds (SpeciesFed). Only a
// product whose dosage is evaluated feeds anything back.
ProductSpecies WorkingProductFlags() {
    if (!AnyProductSelected)
        return {};
    return SpeciesFed(WorkingProduct.record);
}

bool NameEmpty(const char* name) {
    return name[0] == '\0';
}

// A kept name (80 bytes) against a record's 20-byte name field.
bool NamesDiffer(const char* kept, const char* recordName) {
    return std::strncmp(kept, recordName, sizeof ProductRecord{}.name) != 0;
}

void KeepName(char* kept, const char* recordName) {
    std::memset(kept, 0, ModelNameBytes);
    std::memcpy(kept, recordName, sizeof ProductRecord{}.name);
}

// Whether the target must be computed again although its flag is set.
bool TargetChanged(const TargetResultRecord& t, bool productChangeMark) {
    bool changed = productChangeMark;
    const char* product = WorkingProduct.record.name;
    const char* metal = WorkingMetal.record.name;
    if (AnyProductSelected && !NameEmpty(t.productName) && !NameEmpty(product))
        changed = NamesDiffer(t.productName, product);
    if (AnyMetalSelected && !NameEmpty(t.metalName) && !NameEmpty(metal) &&
        NamesDiffer(t.metalName, metal))
        changed = true;
    if (ProductsApplied == 0 || SystemSpec.ResidenceTime != t.residenceTime)
        changed = true;
    // What a page calls stale is computed, not asked for again at every paint.
    if ((AnyProductSelected && t.doseMark == 0) || (AnyMetalSelected && t.rateMark == 0))
        changed = true;
    return changed;
}

void CopyHead(TargetResultRecord& t) {
    t.water.reportDate = WorkingAnalysis.reportDate;
    t.water.sampleDate = WorkingAnalysis.sampleDate;
    t.water.sampleTime = WorkingAnalysis.sampleTime;
}

void TakeWorkingWater(TargetResultRecord& t) {
    CopyAnalysisValues(t.water.values, WorkingAnalysis.values);
}

TargetBaseSpecies BaseSpeciesMgL() {
    return {PhosphateToMgL(BaseAnalysis[IonSlot::Orthophosphate]),
            PyrophosphateToMgL(BaseAnalysis[IonSlot::Pyrophosphate]),
            ZincToMgL(BaseAnalysis[IonSlot::Zinc])};
}

// The target's water is shown as the run leaves it, whatever its end (a searched target counted
// only trials whose run settled; the pH target says so of a water whose run did not).
void FullPass() {
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    LastTargetRun.settled = SearchGaveValue(RunChemistryEngine().end);
    ++LastTargetRun.fullPasses;
}

// The models' target values of a record set for the treated water: a component beyond the set's
// count, or one without a model variable (kind 99), gets 0.
void FillModelVector(const ProductSlot& set, float* vector) {
    const int n = set.record.componentCount;
    for (int j = 0; j < MaxComponentModels; ++j) {
        const ComponentRecord& r = set.models[j].record;
        vector[j] =
            j < RecordComponents && j < n && r.modelKind != 99
                ? ModelVariableInput(r.targetCode, EngineResults.slot, W, SystemSpec.ResidenceTime)
                : 0.0f;
    }
}

// An addition [mg/L] written as base + addition in the unit of its slot.
void AddToBase(int slot, float addition) {
    W[slot] = BaseAnalysis[slot] + AdditionInUserUnit(slot, addition);
}

// Full passes with the models, each product addition followed by a new pass, then one repeat of
// the additions with the inputs of that pass. Returns false when no model is active (the target
// keeps no names then). `passMade`: the first full pass was made already, and the engine's results
// are its own.
bool RunModelCycles(TargetResultRecord& t, const TargetBaseSpecies& base,
                    const ProductSpecies& flags, bool passMade = false) {
    bool orthoFed = false, pyroFed = false, zincFed = false, repeated = false;
    CalciumPhosphateMode = 0;
    CalciumPhosphateGroupDose = 0;
    PhosphateCreditedDose = 0;
    for (bool first = true;; first = false) {
        if (!(first && passMade))
            FullPass();
        t.results = EngineResults;
        TakeWorkingWater(t);
        if (!AnyProductSelected && !AnyMetalSelected) {
            t.doseStatus = 0;
            return false;
        }
        float inputs[WaterVector::Count];
        FillModelWaterVector(W, EngineResults.slot,
                             {base.orthophosphate, base.pyrophosphate, base.zinc}, inputs);
        FillModelInputBlock(EngineResults.slot, W);
        const float temperature = W[IonSlot::Temperature];
        const float time = SystemSpec.ResidenceTime;
        float vector[MaxComponentModels];

        if (AnyMetalSelected && !orthoFed) {
            // The rate model rewrites the additions of its inputs: it gets a copy.
            float metalInputs[WaterVector::Count];
            std::memcpy(metalInputs, inputs, sizeof metalInputs);
            FillModelVector(WorkingMetal, vector);
            t.rateStatus = CalcProductDosageAlt(WorkingMetal.record, WorkingMetal.models,
                                                metalInputs, temperature, vector, time, &t.rate);
            t.rateMark = 1;
        }
        if (AnyProductSelected && !repeated) {
            FillModelVector(WorkingProduct, vector);
            t.doseStatus = CalcProductDosage(WorkingProduct.record, WorkingProduct.models, inputs,
                                             temperature, vector, time, &t.dose);
            t.doseMark = 1;
        }

        const float ortho = inputs[WaterVector::OrthophosphateAdded];
        const float pyro = inputs[WaterVector::Pyrophosphate];
        const float zinc = inputs[WaterVector::Zinc];
        if (!orthoFed && flags.orthophosphate) {
            AddToBase(IonSlot::Orthophosphate, ortho);
            orthoFed = true;
        } else if (!pyroFed && flags.pyrophosphate) {
            AddToBase(IonSlot::Pyrophosphate, pyro);
            pyroFed = true;
        } else if (!zincFed && flags.zinc) {
            AddToBase(IonSlot::Zinc, zinc);
            zincFed = true;
        } else if (!repeated && (orthoFed || pyroFed || zincFed)) {
            repeated = true;
            if (orthoFed)
                AddToBase(IonSlot::Orthophosphate, ortho);
            if (pyroFed)
                AddToBase(IonSlot::Pyrophosphate, pyro);
            if (zincFed)
                AddToBase(IonSlot::Zinc, zinc);
        } else {
            break;
        }
    }
    if (AnyProductSelected)
        KeepName(t.productName, WorkingProduct.record.name);
    if (AnyMetalSelected)
        KeepName(t.metalName, WorkingMetal.record.name);
    return true;
}

// The end of every run that was not refused; `computed` after a computation.
void FinishRun(TargetResultRecord& t, std::int16_t& flag, const BorrowedEngineState& borrowed,
               bool computed) {
    if (computed) {
        TakeWorkingWater(t);
        t.results = EngineResults;
        t.residenceTime = SystemSpec.ResidenceTime;
    }
    flag = 1;
    RestoreBaseWater(borrowed);
}

// A target whose water is none, even fed nothing (ShownWaterIsNone): its results, carbonate, dose
// and rate hold no value, as a profile's point of no water, and every page shows them so; its
// analysis, pH, temperature and feeds stay.
void StoreNoWaterTarget(TargetResultRecord& t) {
    t.results = NotComputedResults();
    ClearCarbonateOfNoWater(t.water.values);
    t.dose = t.rate = NotComputedResult;
    if (t.doseStatus != 0 || AnyProductSelected)
        t.doseStatus = ModelStatus::Failed;
    if (t.rateStatus != 0 || AnyMetalSelected)
        t.rateStatus = ModelStatus::Failed;
}

// What the box says of a target's water that is none: "The water shown is none: the water at pH
// 9.30 without a feed would have an M alkalinity of ... Its values read N/A."
std::string NoWaterShownText(const RefusedFeed& none) {
    std::string text = "The water shown is none: ";
    text += RefusedFeedReason(none);
    text += ". Its values read N/A.";
    return text;
}

// The two searched targets.
enum class SearchedTarget { Dic, Index };

// The coupled waters a met target's pH is moved through, at most, and how far from the pH found.
constexpr int kCoupledSteps = 10;
constexpr float kCoupledReach = 1.0f;

// A target a trial met (not the water shown as it is) is met by the water its page shows. Where the
// model cycles feed a product's orthophosphate, polyphosphate or zinc back into the water at the pH
// found, its value moves off the trial's (`shown`, the value of the water showAt(pH) shows there):
// a calcite saturation by some tens of the target's tolerance, an index or a D.I.C. by a little
// more than it. The pH is moved by the secant from the line through the trial and the trial nearest
// it, moved by what the product changed, till the water shown lies where the trial lay, nine tenths
// of the way from the target (on the side toward the lesser feed: its trial lay at the edge of the
// tolerance there); and where no water within a few steps meets the target, the closest is shown as
// the closest found.
template <class ShowAt>
void MeetWithProductFedBack(TargetSearchRecord& found, float shown, ShowAt&& showAt) {
    const double aim = found.target + 0.9 * (static_cast<double>(found.foundValue) - found.target);
    const double x0 = found.foundPh;
    float closestPh = found.foundPh;
    float closest = shown;
    auto at = [&](double x) {
        const float ph = static_cast<float>(x);
        ++found.trials;
        ++found.computedTrials;
        found.trialPh.push_back(ph);
        const float value = showAt(ph);
        if (std::fabs(value - found.target) < std::fabs(closest - found.target)) {
            closest = value;
            closestPh = ph;
        }
        return static_cast<double>(value);
    };
    // The trial beside it, as the product moves it; where there is none, a step of a hundredth.
    const bool line = std::isfinite(found.besidePh) && found.besidePh != found.foundPh;
    const double x1 = line ? found.besidePh : x0 + 0.01;
    const double f1 =
        line ? static_cast<double>(found.besideValue) + (shown - found.foundValue) : at(x1);
    const SearchLimits limits{.tolerance = 0.1 * found.tolerance,
                              .evaluations = kCoupledSteps,
                              .low = std::max(1.0, x0 - kCoupledReach),
                              .high = std::min(14.0, x0 + kCoupledReach)};
    // Its end is not read: the water shown is the closest of every water the secant tried (`at`
    // keeps it), wherever the secant stopped, and its own value tells below whether it meets the
    // target.
    static_cast<void>(SecantToAim(at, aim, x1, f1, x0, shown, limits, [](double next, double last) {
        return static_cast<float>(next) == static_cast<float>(last);
    }));
    found.foundPh = closestPh;
    if (!(std::fabs(closest - found.target) <= found.tolerance))
        found.end = SearchEnd::ClosestFound;
}

// A searched target (RunAtTargetDic, RunAtTargetIndex): the set-up before the search, the search
// (SearchTargetDic, or SearchTargetIndex with the index kind of the settings: target_searches.cpp,
// whose Finder walks the pH range, its waters fed nothing judged with the product fed back), the
// model cycles on the water at the pH found (moved where a product fed back takes a met target's
// value off it: MeetWithProductFedBack), and a water shown at the closest found held to the waters
// fed nothing as their pages show them (GainsAsShown). Its result record, computed flag and feeds
// are the target's own.
SearchedTargetRun CalcAtSearchedTarget(SearchedTarget target) {
    const bool dic = target == SearchedTarget::Dic;
    TargetResultRecord& t = dic ? DicTargetResult : IndexTargetResult;
    std::int16_t& flag = dic ? ComputedFlags.dicTarget : ComputedFlags.indexTarget;
    const int feedIndex = dic ? 1 : 2;
    if (!EnteredWater(WaterSlot::Source))
        return {-1, {}};
    RestoreSourceBase();
    const BorrowedEngineState borrowed = StartRun();
    LastTargetRun = {};
    const ProductSpecies flags = WorkingProductFlags();
    if (flag == 1 && !TargetChanged(t, false)) {
        FinishRun(t, flag, borrowed, false);
        return {0, {}};
    }
    LastTargetRun.computed = true;
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    CopyAllButPh(WorkingAnalysis.values, BaseAnalysis);
    WarnWhenWaterEmpty();
    const TargetBaseSpecies base = BaseSpeciesMgL();
    CopyAllButMAndP(WorkingAnalysis.values, BaseAnalysis);
    // The standard temperature until the first trial puts the evaluation temperature there.
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        W[IonSlot::Temperature] = 77.0f;
        break;
    case 1:
        W[IonSlot::Temperature] = 25.0f;
        break;
    case 2:
        W[IonSlot::Temperature] = 298.16f;
        break;
    default:
        break;
    }
    AcidFeed = 0;
    AlkaliFeed = 0;
    W[IonSlot::Ph] = BaseAnalysis[IonSlot::Ph];
    W[IonSlot::DissolvedCarbonicAcid] = CarbonicAcidMgL;

    // The waters fed nothing that the search measures its trials against are judged as their
    // pages show them: the model cycles feed the product's species back into them, into a record
    // of their own (a refused target leaves its record whole: the water its pages show stays the
    // one its results were computed for).
    TargetResultRecord fedNothing = {};
    FedBackValue fedBack;
    if (flags.Any())
        fedBack = [&](int slot) {
            RunModelCycles(fedNothing, base, flags, true);
            return fedNothing.results[slot];
        };
    TargetSearchRecord found =
        dic ? SearchTargetDic(fedBack) : SearchTargetIndex(TargetSettings.IndexKind, fedBack);
    if (found.end == SearchEnd::Refused) {
        RestoreBaseWater(borrowed);
        return {-1, found};
    }
    CopyHead(t);
    // The trials restore the base carbonate state after their full pass: the water at the pH
    // found is prepared again as its trial was, so that the model cycles compute the water that
    // met the target, as the pH target computes the water at that pH. A target that no trial met
    // is shown at the pH the search gives for it, the closest trial's; one that no fed water
    // comes closer to is shown as the box says: at the water's own pH, with nothing fed (at the
    // evaluation temperature the pH control would feed to hold that pH).
    const EngineSnapshot trialState(EnginePart::LastCarbonate | EnginePart::Constants1To8);
    float shownPh = NAN, shown = NAN;
    // Why the water last shown is none, where it is (the water as it is, at the evaluation
    // temperature, shown fed nothing where no fed water comes closer): its values then read N/A.
    RefusedFeed shownNone;
    // The water at `ph` as the target shows it, its product's species fed back; the value of the
    // result searched (also kept in `shown`), or NaN where the water cannot be.
    auto showAt = [&](float ph) {
        if (!std::isnan(shownPh)) {
            W[IonSlot::RunBasis] = ConcentrationBasis;
            SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
            trialState.PutBack();
        }
        shownPh = ph;
        const DosedBaseWater dosed = [&] {
            const WithoutPhControl unfed(found.ShownAsItIs());
            return PrepareAtTrialPh(ph);
        }();
        TargetFeeds.acid[feedIndex] = AcidFeed;
        TargetFeeds.alkali[feedIndex] = AlkaliFeed;
        shownNone = ShownWaterIsNone(dosed)
                        ? RefusedFeedOf(dosed, ph, AcidFeed > 0 || AlkaliFeed > 0)
                        : RefusedFeed{};
        {
            const RecalculationConservation mode(dosed.asItIs);
            RunModelCycles(t, base, flags);
        }
        shown = dosed.noWater == NoWater::None ? t.results[found.slot] : NAN;
        return shown;
    };
    showAt(found.foundPh);
    if (found.end == SearchEnd::Converged && !found.ShownAsItIs() && flags.Any() &&
        !(std::fabs(shown - found.target) <= found.tolerance))
        MeetWithProductFedBack(found, shown, showAt);
    if (shownPh != found.foundPh)
        showAt(found.foundPh);
    // A water shown at the closest found comes meaningfully closer to the target, as its page
    // shows it, than each water fed nothing as its page shows it; else nothing is fed.
    if (found.ClosestShown() && !GainsAsShown(found, shown)) {
        ShowAsItIs(found);
        showAt(found.foundPh);
    }
    FinishRun(t, flag, borrowed, true);
    if (shownNone.beyondAnyWater)
        StoreNoWaterTarget(t);
    // Said once the result is current, so that a page painting behind the box shows it.
    std::string said =
        found.ClosestShown() ? ClosestFoundText(found, t.results[found.slot]) : found.said;
    if (shownNone.beyondAnyWater) {
        if (!said.empty())
            said += ' ';
        said += NoWaterShownText(shownNone);
    }
    if (!said.empty())
        MessageBoxA(MainWindow, said.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
    return {0, found};
}

// The pH target's warning that the selected pH control cannot reach `target` from the source
// water at its own pH, `ownPh`, with the reason the dosing gives, in the words the mix and the
// blend use.
std::string UnreachedPhTargetText(float target, float ownPh, const std::string& reason) {
    char text[500];
    std::snprintf(text, sizeof text,
                  "The pH target %.2f cannot be reached from pH %.2f, the source water's own pH, "
                  "with the selected pH control: %s. Nothing is fed, and the source water is "
                  "shown at the target pH without a feed.",
                  static_cast<double>(target), static_cast<double>(ownPh), reason.c_str());
    return text;
}

// The pH target's word on a water shown with the values of a speciation that did not settle: its
// own full pass, or (`fromSource`) the run of the source water it was dosed from, at `sourcePh`.
// The feed that brings it to the target (mg/L of the commercial chemicals) is named where there is
// one.
std::string UnsettledPhTargetText(float target, bool fromSource, float sourcePh, float acidFeed,
                                  float alkaliFeed) {
    char feed[160] = "";
    if (acidFeed > 0 || alkaliFeed > 0)
        std::snprintf(feed, sizeof feed, " and the feed that brings it there (%.2f mg/L of %s)",
                      static_cast<double>(acidFeed > 0 ? acidFeed : alkaliFeed),
                      acidFeed > 0 ? AcidFeedName(UnitSettings.acidChoice)
                                   : AlkaliFeedName(UnitSettings.alkaliChoice));
    char text[700];
    if (fromSource)
        std::snprintf(text, sizeof text,
                      "The speciation of the source water at pH %.2f does not settle (it ends at "
                      "its iteration limit): the water shown at the pH target %.2f is dosed from "
                      "the values of its last iteration, not from a water found, and its values%s "
                      "are not those of a water found either.",
                      static_cast<double>(sourcePh), static_cast<double>(target), feed);
    else
        std::snprintf(text, sizeof text,
                      "The speciation of the water at the pH target %.2f does not settle (it ends "
                      "at its iteration limit): its values%s are those of its last iteration, not "
                      "of a water found.",
                      static_cast<double>(target), feed);
    return text;
}

// The pH target's refusal of a water that cannot be: the one the control would feed to `target`,
// or the one it leaves unfed there (it cannot move the water toward the target).
std::string RefusedPhTargetText(float target, const RefusedFeed& refused) {
    char text[700];
    if (refused.fed)
        std::snprintf(text, sizeof text,
                      "The pH target %.2f cannot be reached: %s. No water is computed at it.",
                      static_cast<double>(target), RefusedFeedReason(refused).c_str());
    else
        std::snprintf(text, sizeof text,
                      "The pH target %.2f cannot be reached from pH %.2f, the pH predicted for the "
                      "source water, with the selected pH control, and %s. No water is computed "
                      "at it.",
                      static_cast<double>(target), static_cast<double>(LastDosing.predictedPh),
                      RefusedFeedReason(refused).c_str());
    return text;
}

} // namespace

int CalcAtTargetPh() {
    if (!EnteredWater(WaterSlot::Source))
        return -1;
    TargetResultRecord& t = PhTargetResult;
    // The target treats the source water as its last recalculation left it, whatever water the
    // engine computed since.
    RestoreSourceBase();
    const BorrowedEngineState borrowed = StartRun();
    LastTargetRun = {};
    const ProductSpecies flags = WorkingProductFlags();
    if (ComputedFlags.phTarget == 1 && !TargetChanged(t, PhProductChanged != 0)) {
        FinishRun(t, ComputedFlags.phTarget, borrowed, false);
        return 0;
    }
    LastTargetRun.computed = true;
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    CopyAllButPh(WorkingAnalysis.values, BaseAnalysis);
    WarnWhenWaterEmpty();
    const TargetBaseSpecies base = BaseSpeciesMgL();
    // Computed at the target pH whatever pH the dosing reached.
    const float target = TargetSettings.TargetPh;
    RefusedFeed refused;
    const DosedBaseWater dosed =
        PrepareBaseWaterWithinBound(target, ProfileRanges.Temperature.Evaluation, &refused);
    // A water that cannot be (fed past what a litre of water can take, or, fed or left unfed, with
    // values no water has) is no target: refused as the searched targets refuse, its record left
    // as it was.
    if (!refused.beyondAnyWater && dosed.noWater != NoWater::None)
        refused = RefusedFeedOf(dosed, target, false);
    if (refused.beyondAnyWater) {
        RestoreBaseWater(borrowed);
        MessageBoxA(MainWindow, RefusedPhTargetText(target, refused).c_str(), "WARNING",
                    MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    CopyHead(t);
    TargetFeeds.acid[0] = AcidFeed;
    TargetFeeds.alkali[0] = AlkaliFeed;
    TakeWorkingWater(t);
    // The pH control does not feed the chemical the target takes: nothing was fed. (The water at
    // its own pH and temperature is left as it is without asking the control.)
    std::string unreached;
    if (PhControlMode != 0 && !dosed.asItIs && LastDosing.path == DosingPath::NoFeed)
        unreached =
            UnreachedPhTargetText(target, BaseAnalysis[IonSlot::Ph], UnfedDoseReason(LastDosing));

    {
        const RecalculationConservation mode(dosed.asItIs);
        RunModelCycles(t, base, flags);
    }
    const std::string unsettled =
        LastTargetRun.settled && dosed.startSettled
            ? std::string()
            : UnsettledPhTargetText(target, LastTargetRun.settled, BaseAnalysis[IonSlot::Ph],
                                    TargetFeeds.acid[0], TargetFeeds.alkali[0]);
    FinishRun(t, ComputedFlags.phTarget, borrowed, true);
    // Said once the result is current, so that a page painting behind the box shows it.
    if (!unreached.empty())
        MessageBoxA(MainWindow, unreached.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
    if (!unsettled.empty())
        MessageBoxA(MainWindow, unsettled.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
    return 0;
}

SearchedTargetRun RunAtTargetDic() {
    return CalcAtSearchedTarget(SearchedTarget::Dic);
}

SearchedTargetRun RunAtTargetIndex() {
    return CalcAtSearchedTarget(SearchedTarget::Index);
}

int CalcAtTargetDic() {
    return RunAtTargetDic().result;
}

int CalcAtTargetIndex() {
    return RunAtTargetIndex().result;
}

void MarkTargetsStaleAtNewEvaluation(float before) {
    if (ProfileRanges.Temperature.Evaluation == before)
        return;
    ComputedFlags.phTarget = 0;
    ComputedFlags.dicTarget = 0;
    ComputedFlags.indexTarget = 0;
}

bool RecomputeOpenTargets(const ComputedFlagsRecord& before) {
    struct Target {
        int chemistry, indicators;
        std::int16_t ComputedFlagsRecord::*flag;
        int (*driver)();
    };
    const Target targets[] = {
        {PageRole::PhTargetChemistry, PageRole::PhTargetIndicators, &ComputedFlagsRecord::phTarget,
         CalcAtTargetPh},
        {PageRole::DicTargetChemistry, PageRole::DicTargetIndicators,
         &ComputedFlagsRecord::dicTarget, CalcAtTargetDic},
        {PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators,
         &ComputedFlagsRecord::indexTarget, CalcAtTargetIndex},
    };
    bool computed = false;
    for (const Target& t : targets) {
        const bool open = OpenPageRegistry[t.chemistry].open || OpenPageRegistry[t.indicators].open;
        if (open && before.*t.flag == 1 && ComputedFlags.*t.flag == 0) {
            t.driver();
            computed = true;
        }
    }
    return computed;
}
