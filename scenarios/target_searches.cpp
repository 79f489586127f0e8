// SearchTargetDic, SearchTargetIndex and their trial, EvalAtTrialPh.
#include "scenarios/target_searches.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/scenario_inputs.h"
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

constexpr float kLowestPh = 0.0f;
constexpr float kHighestPh = 14.0f;
constexpr float kFirstStep = 0.5f;

void Refuse(const char* text) {
    MessageBoxA(MainWindow, text, "WARNING", MB_OK | MB_ICONINFORMATION);
    LastTargetSearch.end = SearchEnd::Refused;
}

// The pH control can add carbonate (lime, soda ash or sodium bicarbonate) only with an alkali
// mode; an acid only with an acid mode.
bool NoCarbonAlkali() {
    const int alkali = UnitSettings.alkaliChoice;
    const bool carbonAlkali = alkali == AlkaliKind::Lime || alkali == AlkaliKind::SodaAsh ||
                              alkali == AlkaliKind::SodiumBicarbonate;
    return PhControlMode == 0 || PhControlMode == 1 ||
           ((PhControlMode == 2 || PhControlMode == 3) && !carbonAlkali);
}

bool NoAcid() {
    return PhControlMode == 0 || PhControlMode == 2;
}

// D.I.C. [mg/L as C] of the base carbonate: bicarbonate, carbonate and the dissolved carbonic acid
// as the driver set it.
float BaseDic() {
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
    return (W[IonSlot::Bicarbonate] / BicarbonateMgPerMolF +
            W[IonSlot::Carbonate] / CarbonateMgPerMolRecalcF +
            W[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMolF) *
           CarbonMgPerMolF;
}

bool WithoutCarbonate() {
    return LastCarbonate.bicarbonate < 1e-5f;
}

// A water without carbonate starts from the pH that the prediction curve gives for the
// alkalinity, which goes into slot 1 (mg/L as CaCO3) and, as bicarbonate, into LastCarbonate.
void StartWithoutCarbonate(float alkalinity, float* trialPh) {
    W[IonSlot::TotalAlkalinity] = alkalinity;
    LastCarbonate.bicarbonate = BicarbonatePerCalciumCarbonateRoundedF * alkalinity;
    LastCarbonate.carbonate = 0;
    CycledWaterPh(trialPh, alkalinity);
}

// The step search from startPh on ResultVector slot `slot` towards `target`.
float Search(float target, int slot, bool risesWithPh, int cap, float startPh) {
    TargetSearchRecord& r = LastTargetSearch;
    r = {};
    r.trialPh.reserve(64);
    const float tolerance = 0.001f * std::max(std::fabs(target), 0.1f);
    float trial = std::clamp(startPh, kLowestPh, kHighestPh);
    float current = 0; // a placeholder until the first trial
    float step = kFirstStep;
    int direction = 0;
    float bestPh = trial;
    float bestGap = INFINITY;
    bool met = false;
    auto evaluate = [&](float ph) {
        EvalAtTrialPh(ph);
        ++r.trials;
        r.trialPh.push_back(ph);
        current = EngineResults[slot];
        const float gap = std::fabs(target - current);
        if (gap < bestGap) {
            bestGap = gap;
            bestPh = ph;
        }
        met = gap <= tolerance;
    };
    // A target the placeholder already meets is tried at the start pH.
    if (std::fabs(target - current) <= tolerance)
        evaluate(trial);
    r.end = SearchEnd::Met;
    while (!met) {
        if (r.trials >= cap) {
            r.end = SearchEnd::TrialCap;
            break;
        }
        const bool up = risesWithPh ? target > current : current > target;
        if (up) {
            if (direction == -1)
                step /= 2;
            direction = 1;
        } else {
            if (direction == 1)
                step /= 2;
            direction = -1;
        }
        const float next = std::clamp(up ? trial + step : trial - step, kLowestPh, kHighestPh);
        if (next == trial) {
            r.end =
                trial == kLowestPh || trial == kHighestPh ? SearchEnd::Bound : SearchEnd::Stalled;
            break;
        }
        trial = next;
        evaluate(trial);
    }
    if (met) {
        r.foundPh = trial;
        return trial;
    }
    // Short of the target: the results at the closest trial, said once.
    if (bestPh != trial)
        EvalAtTrialPh(bestPh);
    r.foundPh = bestPh;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The target could not be reached with the selected pH control. The results are "
                  "shown at pH %.2f, the closest found.",
                  static_cast<double>(bestPh));
    MessageBoxA(MainWindow, text, "WARNING", MB_OK | MB_ICONINFORMATION);
    return bestPh;
}

} // namespace

void PrepareAtTrialPh(float trialPh) {
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    WarnWhenWaterEmpty();
    PrepareBaseWaterAtPh(trialPh, ProfileRanges.Temperature.Evaluation);
}

void EvalAtTrialPh(float trialPh) {
    const LastCarbonateRecord carbonate = LastCarbonate;
    float constants[8];
    std::memcpy(constants, ConstantsBlock + ConstSlot::K1Cond, sizeof constants);
    PrepareAtTrialPh(trialPh);
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    RunChemistryEngine(); // full pass

    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    LastCarbonate = carbonate;
    std::memcpy(ConstantsBlock + ConstSlot::K1Cond, constants, sizeof constants);
    W[IonSlot::Bicarbonate] = LastCarbonate.bicarbonate;
    W[IonSlot::Carbonate] = LastCarbonate.carbonate;
}

int SearchTargetDic(float* foundPh) {
    LastTargetSearch = {};
    const float target = TargetSettings.DicTarget;
    const float baseDic = BaseDic();
    if (target > baseDic && NoCarbonAlkali()) {
        Refuse("I'm sorry.  Carbon addition is required to achieve your Target D.I.C., and no CO3 "
               "or HCO3 alkali source has been selected.  You must select NaHCO3, Na2CO3 or Lime "
               "for pH control in the SELECT PARAMETERS module.");
        return -1;
    }
    if (baseDic > target && NoAcid()) {
        Refuse("I'm sorry.  Alkalinity reduction is required to achieve your Target D.I.C., and "
               "no acid has been selected.  You must select an acid for pH control in the SELECT "
               "PARAMETERS module.");
        return -1;
    }
    float trial = BaseAnalysis[IonSlot::Ph];
    if (WithoutCarbonate())
        StartWithoutCarbonate(CalciumCarbonateGPerEqCarbonTargetF * target / CarbonGPerMolF,
                              &trial);
    *foundPh = Search(target, ResultSlot::Dic, true, DicSearchTrials, trial);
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
    BaseDic(); // slots 29 and 30 from LastCarbonate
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
    if (NoAcid()) {
        // One trial at the base pH tells whether the target lies below it.
        EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
        const float atBase = EngineResults[slot];
        const float tolerance = 0.001f * std::max(std::fabs(target), 0.1f);
        const bool needsLowerPh =
            std::fabs(target - atBase) > tolerance && (rises ? target < atBase : target > atBase);
        if (needsLowerPh) {
            Refuse("I'm sorry.  Alkalinity reduction is required to achieve your Target Index, and "
                   "no acid has been selected.  You must select an acid for pH control in the "
                   "SELECT PARAMETERS module.");
            return -1;
        }
    }
    float trial = BaseAnalysis[IonSlot::Ph];
    if (WithoutCarbonate())
        StartWithoutCarbonate(100.0f, &trial);
    *foundPh = Search(target, slot, rises, IndexSearchTrials, trial);
    return 0;
}
