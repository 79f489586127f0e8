// CalcBlend, the two-water blend.
#include "scenarios/blend.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "products/product_selection.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float* const W = WorkingAnalysis.values;

// ConstantsBlock values 1 to 8 (K1, K2, Kw, the two activity coefficients, values 6 to 8).
constexpr int kFirstKept = ConstSlot::K1Cond;
constexpr int kKeptCount = 8;

constexpr int kPoints = 7;

float Clamp100(float p) {
    return std::clamp(p, 0.0f, 100.0f);
}

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, sizeof WorkingProduct.record.name) != 0;
}

void KeepName(char* field, const char* name) {
    std::memset(field, 0, ModelNameBytes);
    std::memcpy(field, name,
                std::min<std::size_t>(ModelNameBytes - 1, sizeof WorkingProduct.record.name));
}

bool ProductHasOrthophosphate() {
    for (const ComponentRecord& c : WorkingProduct.record.components)
        if (c.constants[11] > 1e-6f)
            return true;
    return false;
}

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The weighted mix of a value of water one and water two.
struct Weights {
    float w1, w2;
    float Mix(float a, float b) const { return w1 * a + w2 * b; }
};

// Alkalinity (eq/L) of a stored water from its carbonate species, pH and snapshot constants.
float StoredAlkalinity(const float* s, const float* snap) {
    const float h = std::pow(10.0f, -s[IonSlot::Ph]);
    return s[IonSlot::Bicarbonate] / BicarbonateMgPerMolF +
           s[IonSlot::Carbonate] / CarbonateMgPerEqF +
           snap[SnapshotField::Kw] / (snap[SnapshotField::GammaOH] * h) -
           h / snap[SnapshotField::GammaH];
}

float StoredTotalCarbonate(const float* s) {
    return s[IonSlot::Bicarbonate] / BicarbonateMgPerMolF +
           s[IonSlot::Carbonate] / CarbonateMgPerMolF +
           s[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMolF;
}

float ReferenceTemperature() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return 77.0f;
    case 2:
        return 298.16f;
    default:
        return 25.0f;
    }
}

void ComputePoint(int k, float percent, long start) {
    ProfileTableRecord& t = BlendProfile;
    const float* s1 = StoredWaters[WaterSlot::WaterOne].analysis.values;
    const float* s2 = StoredWaters[WaterSlot::WaterTwo].analysis.values;
    const float* c1 = CarbonateSnapshots[WaterSlot::WaterOne].field;
    const float* c2 = CarbonateSnapshots[WaterSlot::WaterTwo].field;
    const Weights w{percent / 100.0f, (100.0f - percent) / 100.0f};
    float* row = t.waters[k];
    float* mixed = MixedWater.values;

    for (int s = 1; s < IonSlot::Count; ++s)
        mixed[s] = W[s] = row[s] = w.Mix(s1[s], s2[s]);
    W[IonSlot::RunBasis] = ConcentrationBasis;
    W[IonSlot::Bicarbonate] = w.Mix(c1[SnapshotField::Bicarbonate], c2[SnapshotField::Bicarbonate]);
    W[IonSlot::Carbonate] = w.Mix(c1[SnapshotField::Carbonate], c2[SnapshotField::Carbonate]);
    W[IonSlot::DissolvedCarbonicAcid] = mixed[IonSlot::DissolvedCarbonicAcid] =
        w.Mix(c1[SnapshotField::CarbonicAcid], c2[SnapshotField::CarbonicAcid]);
    W[IonSlot::TotalCarbonate] = mixed[IonSlot::TotalCarbonate] =
        w.Mix(StoredTotalCarbonate(s1), StoredTotalCarbonate(s2));
    W[IonSlot::AlkalinitySum] = mixed[IonSlot::AlkalinitySum] =
        w.Mix(StoredAlkalinity(s1, c1), StoredAlkalinity(s2, c2));
    W[IonSlot::Ph] = row[IonSlot::Ph] = mixed[IonSlot::Ph] = -1.0f;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    ConstantsBlock[ConstSlot::K1Cond] = w.Mix(c1[SnapshotField::K1], c2[SnapshotField::K1]);
    ConstantsBlock[ConstSlot::K2Cond] = w.Mix(c1[SnapshotField::K2], c2[SnapshotField::K2]);
    ConstantsBlock[ConstSlot::KwPrep] = w.Mix(c1[SnapshotField::Kw], c2[SnapshotField::Kw]);
    // The activity coefficients of H+ and OH- too, which the proton balance reads with them:
    // otherwise it took those of whichever water the engine computed last, and a blend of 100 %
    // water one was not water one.
    ConstantsBlock[ConstSlot::GammaH] = w.Mix(c1[SnapshotField::GammaH], c2[SnapshotField::GammaH]);
    ConstantsBlock[ConstSlot::GammaOH] =
        w.Mix(c1[SnapshotField::GammaOH], c2[SnapshotField::GammaOH]);
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    W[IonSlot::Temperature] = ReferenceTemperature();

    // The blend's pH by proton balance from the mixed acidity and alkalinity.
    const float acidity = w.Mix(c1[SnapshotField::Acidity], c2[SnapshotField::Acidity]);
    const float alkalinity = w.Mix(c1[SnapshotField::Alkalinity], c2[SnapshotField::Alkalinity]);
    const double startPh = -std::log10(w.w1 * std::pow(10.0, -s1[IonSlot::Ph]) +
                                       w.w2 * std::pow(10.0, -s2[IonSlot::Ph]));
    double ph = startPh;
    CallSolvePhBalance(acidity, alkalinity, 0, 0, 0, 0, 0, 0, &ph);
    W[IonSlot::Ph] = static_cast<float>(ph);
    BlendMixingRun = 0;
    RunChemistryEngine();
    W[IonSlot::Temperature] = row[IonSlot::Temperature];
    row[IonSlot::Ph] = mixed[IonSlot::Ph] = W[IonSlot::Ph];

    AcidFeed = AlkaliFeed = 0;
    if (BlendSettings.PhControlMode != 0) {
        float phOut = 0, alkalinityOut = 0;
        DoseToTargetPh(0, 1.0f, BlendSettings.PhTarget, &phOut, &alkalinityOut);
        W[IonSlot::Ph] = row[IonSlot::Ph] = BlendSettings.PhTarget;
    }
    t.acidFeed[k] = AcidFeed;
    t.alkaliFeed[k] = AlkaliFeed;

    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    SetCarbonateFlags(CarbonateFlags::Corrected);
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 1;
    BlendMixingRun = 0;
    RunChemistryEngine();
    t.zinc[k] = W[IonSlot::Zinc];
    row[IonSlot::Ph] = mixed[IonSlot::Ph] = W[IonSlot::Ph];

    const int percentDone = (k + 1) * 10000 / (kPoints * 100);
    const long elapsed = static_cast<long>(GetTickCount() / 1000) - start;
    const long total = static_cast<long>(elapsed / (percentDone * 0.01));
    UpdateProgress(percentDone, static_cast<int>(total - elapsed));

    row[IonSlot::MAlkalinity] = mixed[IonSlot::MAlkalinity] =
        EngineResults[ResultSlot::BicarbonateAll];
    row[IonSlot::PAlkalinity] = mixed[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    t.acidity[k] = acidity * AlkalinityMgPerEqF;
    t.carbonicAcid[k] = EngineResults[ResultSlot::CarbonicAcid];
    t.results[k] = EngineResults;
    t.bicarbonate[k] = EngineResults[ResultSlot::BicarbonateAll];
    t.carbonate[k] = EngineResults[ResultSlot::Carbonate];

    t.productOneDose[k] = t.productTwoDose[k] = t.metalOneRate[k] = t.metalTwoRate[k] = 0;
    t.productOneStatus[k] = t.productTwoStatus[k] = t.metalOneStatus[k] = t.metalTwoStatus[k] = 0;
    if (!AnyProductSelected && !AnyMetalSelected)
        return;
    SetModelWater(t.waters[k]);
    CoupleProductsWithWater(CouplingStart::FullPassDone);
    t.acidity[k] = acidity * AlkalinityMgPerEqF;
    t.carbonicAcid[k] = EngineResults[ResultSlot::CarbonicAcid];
    t.results[k] = EngineResults;
    CopyAnalysisValues(t.waters[k], WorkingAnalysis.values);
    StoreCouplingOutputs(t, k);
    row[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    row[IonSlot::PAlkalinity] = EngineResults[ResultSlot::CarbonateAll];
    t.bicarbonate[k] = EngineResults[ResultSlot::BicarbonateAll];
    t.carbonate[k] = EngineResults[ResultSlot::Carbonate];
}

// A point of 100 % water one is water one, and one of 0 % water two, when the blend's pH is not
// controlled: it takes that water's results, dosages and corrosion rates as its recalculation left
// them. (Mixed, such a point is computed again from the water's preparation-pass carbonate at the
// solved pH, a few tenths of a percent from the water's own results.)
void TakePureWaterAtAnEnd(int k, float percent) {
    if (BlendSettings.PhControlMode != 0 || (percent != 100.0f && percent != 0.0f))
        return;
    const int slot = percent == 100.0f ? WaterSlot::WaterOne : WaterSlot::WaterTwo;
    const StoredWater& pure = StoredWaters[slot];
    const ResultVector& r = pure.results;
    ProfileTableRecord& t = BlendProfile;
    t.results[k] = r;
    t.bicarbonate[k] = r[ResultSlot::BicarbonateAll];
    t.carbonate[k] = r[ResultSlot::Carbonate];
    t.carbonicAcid[k] = r[ResultSlot::CarbonicAcid];
    float* row = t.waters[k];
    row[IonSlot::Ph] = pure.analysis.values[IonSlot::Ph];
    row[IonSlot::MAlkalinity] = r[ResultSlot::BicarbonateAll];
    row[IonSlot::PAlkalinity] = AnyProductSelected || AnyMetalSelected ? r[ResultSlot::CarbonateAll]
                                                                       : r[ResultSlot::Carbonate];
    StoreProfileModels(t, k, pure.modelOutputs, SlotModelStatuses[slot].status);
    if (k == kPoints - 1) {
        MixedWater.values[IonSlot::Ph] = row[IonSlot::Ph];
        MixedWater.values[IonSlot::MAlkalinity] = r[ResultSlot::BicarbonateAll];
        MixedWater.values[IonSlot::PAlkalinity] = r[ResultSlot::Carbonate];
    }
}

bool BlendChanged() {
    const BlendModelMemoryRecord& m = BlendModelMemory;
    return NameDiffers(WorkingProduct.record.name, m.productName) ||
           (AnyMetalSelected && NameDiffers(WorkingMetal.record.name, m.metalName)) ||
           m.productNameKept == 0 || m.metalNameKept == 0 ||
           SystemSpec.ResidenceTime != m.residenceTime;
}

} // namespace

void BlendPoints7(float low, float high, float* points) {
    const float step = (high - low) / 6;
    const float last = Clamp100(high);
    points[0] = Clamp100(low);
    for (int k = 1; k < 6; ++k) {
        const float next = Clamp100(points[k - 1] + step);
        points[k] = step >= 0 ? std::min(next, last) : std::max(next, last);
    }
    points[6] = last;
}

void SanitizeBlendSettings() {
    if (!std::isfinite(BlendSettings.LowPercent))
        BlendSettings.LowPercent = 0.0f;
    if (!std::isfinite(BlendSettings.HighPercent))
        BlendSettings.HighPercent = 100.0f;
    if (BlendSettings.PhControlMode < 0 || BlendSettings.PhControlMode > 3)
        BlendSettings.PhControlMode = 0;
}

int CalcBlend(HWND owner) {
    ProfileKind = 3;
    SanitizeBlendSettings();
    const int mode = BlendSettings.PhControlMode;
    const float target = BlendSettings.PhTarget;
    if ((mode == 1 || mode == 3) && target < 6.8f &&
        UnitSettings.acidChoice == AcidKind::CarbonDioxide && AskAbort(owner, kCo2Warning))
        return 6;
    if ((mode == 2 || mode == 3) && target > 8.3f &&
        UnitSettings.alkaliChoice == AlkaliKind::SodiumBicarbonate &&
        AskAbort(owner, kBicarbonateWarning))
        return 6;

    const LastCarbonateRecord lastCarbonate = LastCarbonate;
    float constants[kKeptCount];
    std::memcpy(constants, ConstantsBlock + kFirstKept, sizeof constants);

    float points[kPoints];
    BlendPoints7(BlendSettings.LowPercent, BlendSettings.HighPercent, points);
    BlendSettings.StepPercent = (BlendSettings.HighPercent - BlendSettings.LowPercent) / 6;
    std::fill(std::begin(BlendPointPercents), std::end(BlendPointPercents), 0.0f);
    std::fill(std::begin(BlendPagePercents), std::end(BlendPagePercents), 0.0f);
    std::copy(points, points + kPoints, BlendPointPercents);
    std::copy(points, points + kPoints, BlendPagePercents);

    const bool orthophosphate = ProductHasOrthophosphate();
    const bool current = !BlendChanged() && ComputedFlags.blendTable == 1 &&
                         BlendModelMemory.orthophosphate == (orthophosphate ? 1 : 0);
    if (!current) {
        OpenProgressWindow();
        const long start = static_cast<long>(GetTickCount() / 1000);
        for (int k = 0; k < kPoints; ++k) {
            ComputePoint(k, points[k], start);
            TakePureWaterAtAnEnd(k, points[k]);
        }

        BlendModelMemoryRecord& m = BlendModelMemory;
        if (!NameDiffers(WorkingProduct.record.name, m.productName))
            BlendGridDoseMark = 0;
        if (AnyProductSelected) {
            KeepName(m.productName, WorkingProduct.record.name);
            m.productNameKept = 1;
        }
        if (AnyMetalSelected) {
            m.metalNameKept = 1;
            KeepName(m.metalName, WorkingMetal.record.name);
        }
        m.orthophosphate = orthophosphate ? 1 : 0;
        m.residenceTime = SystemSpec.ResidenceTime;
        CloseProgressWindow();
    }

    ComputedFlags.blendTable = 1;
    AlkalinityDisplayMode = 1;
    W[IonSlot::MAlkalinity] = MixedWater.values[IonSlot::MAlkalinity];
    W[IonSlot::PAlkalinity] = MixedWater.values[IonSlot::PAlkalinity];
    W[IonSlot::TotalAlkalinity] = MixedWater.values[IonSlot::TotalAlkalinity];
    W[IonSlot::Ph] = MixedWater.values[IonSlot::Ph];
    W[IonSlot::Temperature] = MixedWater.values[IonSlot::Temperature];
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);

    LastCarbonate = lastCarbonate;
    std::memcpy(ConstantsBlock + kFirstKept, constants, sizeof constants);
    return 0;
}
