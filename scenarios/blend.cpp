// CalcBlend, the two-water blend.
#include "scenarios/blend.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "products/product_selection.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/mixing.h"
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
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

float* const W = WorkingAnalysis.values;

// What the blend borrows and puts back at its end: LastCarbonate, the ConstantsBlock values 1 to 8
// and the ModelWater (each point's water while its products are coupled). It leaves the working
// analysis holding the last blend for the pages (its alkalinity, pH and temperature those of
// MixedWater), the engine's results and side values those of its last point.
constexpr EngineParts kBorrowed =
    EnginePart::LastCarbonate | EnginePart::Constants1To8 | EnginePart::ModelWater;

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

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The weighted mix of a value of water one and water two.
struct Weights {
    float w1, w2;
    float Mix(float a, float b) const { return w1 * a + w2 * b; }
};

// The point's label in a warning: "the blend at 33.33 % Water One".
std::string PointName(float percent) {
    char text[64];
    std::snprintf(text, sizeof text, "the blend at %.2f %% Water One",
                  static_cast<double>(percent));
    return text;
}

// Point k of the blend at `percent` of water one. Returns what its mixing says.
std::string ComputePoint(int k, float percent, long start) {
    ProfileTableRecord& t = BlendProfile;
    const float* c1 = CarbonateSnapshots[WaterSlot::WaterOne].field;
    const float* c2 = CarbonateSnapshots[WaterSlot::WaterTwo].field;
    const Weights w{percent / 100.0f, (100.0f - percent) / 100.0f};
    float* row = t.waters[k];

    const MixSource sources[2] = {
        {StoredWaters[WaterSlot::WaterOne].analysis.values,
         &StoredWaters[WaterSlot::WaterOne].results, w.w1, c1},
        {StoredWaters[WaterSlot::WaterTwo].analysis.values,
         &StoredWaters[WaterSlot::WaterTwo].results, w.w2, c2},
    };
    MixRequest request;
    request.dose = BlendSettings.PhControlMode != 0;
    request.target = BlendSettings.PhTarget;
    const MixOutcome outcome = MixWaters(sources, 2, request);
    const std::string said = MixOutcomeText(outcome, PointName(percent).c_str(), request.target);
    t.acidFeed[k] = outcome.acidFeed;
    t.alkaliFeed[k] = outcome.alkaliFeed;
    t.zinc[k] = W[IonSlot::Zinc];

    const int percentDone = (k + 1) * 10000 / (kPoints * 100);
    const long elapsed = static_cast<long>(GetTickCount() / 1000) - start;
    const long total = static_cast<long>(elapsed / (percentDone * 0.01));
    UpdateProgress(percentDone, static_cast<int>(total - elapsed));

    // The blend's rows hold the bicarbonate and carbonate of its pH.
    CopyAnalysisValues(t.waters[k], WorkingAnalysis.values);
    row[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    row[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    CopyAnalysisValues(MixedWater.values, t.waters[k]);
    MixedWater.values[IonSlot::TotalAlkalinity] = W[IonSlot::TotalAlkalinity];
    const float acidity = w.Mix(c1[SnapshotField::Acidity], c2[SnapshotField::Acidity]);
    t.acidity[k] = acidity * AlkalinityMgPerEqF;
    t.carbonicAcid[k] = EngineResults[ResultSlot::CarbonicAcid];
    t.results[k] = EngineResults;
    t.bicarbonate[k] = EngineResults[ResultSlot::BicarbonateAll];
    t.carbonate[k] = EngineResults[ResultSlot::Carbonate];

    t.productOneDose[k] = t.productTwoDose[k] = t.metalOneRate[k] = t.metalTwoRate[k] = 0;
    t.productOneStatus[k] = t.productTwoStatus[k] = t.metalOneStatus[k] = t.metalTwoStatus[k] = 0;
    if (outcome.none.beyondAnyWater) {
        // A point of no water (its mixing's results and carbonate hold no value): no dose or rate
        // either.
        t.acidity[k] = NotComputedResult;
        const std::int16_t failed[4] = {ModelStatus::Failed, ModelStatus::Failed,
                                        ModelStatus::Failed, ModelStatus::Failed};
        StoreProfileModels(
            t, k, {NotComputedResult, NotComputedResult, NotComputedResult, NotComputedResult},
            failed);
        return said;
    }
    if (!AnyProductSelected && !AnyMetalSelected)
        return said;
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
    return said;
}

// A point of 100 % water one is water one, and one of 0 % water two, when the blend's pH is not
// controlled: it takes that water's results, dosages and corrosion rates as its recalculation left
// them (the mixing of a water alone gives its results too, but not its dosages and rates). True
// when it took it.
bool TakePureWaterAtAnEnd(int k, float percent) {
    if (BlendSettings.PhControlMode != 0 || (percent != 100.0f && percent != 0.0f))
        return false;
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
    return true;
}

// Adds each sentence (a line) of `said` that `sentences` does not hold yet: points of the same
// percent say the same, and the box says it once.
void SayOnce(std::vector<std::string>* sentences, const std::string& said) {
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (std::find(sentences->begin(), sentences->end(), line) == sentences->end())
            sentences->push_back(line);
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
    // Whether a window showed the blend as the run started (the 2D graph shows the profile
    // ProfileKind names, which the run sets).
    const bool shown = MixShown(MixBoxOf::Blend);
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

    const BorrowedEngineState borrowed(kBorrowed);

    float points[kPoints];
    BlendPoints7(BlendSettings.LowPercent, BlendSettings.HighPercent, points);
    BlendSettings.StepPercent = (BlendSettings.HighPercent - BlendSettings.LowPercent) / 6;
    std::fill(std::begin(BlendPointPercents), std::end(BlendPointPercents), 0.0f);
    std::fill(std::begin(BlendPagePercents), std::end(BlendPagePercents), 0.0f);
    std::copy(points, points + kPoints, BlendPointPercents);
    std::copy(points, points + kPoints, BlendPagePercents);

    const bool orthophosphate = WorkingProductFeedsOrthophosphate();
    const bool current = !BlendChanged() && ComputedFlags.blendTable == 1 &&
                         BlendModelMemory.orthophosphate == (orthophosphate ? 1 : 0);
    if (!current) {
        OpenProgressWindow();
        const long start = static_cast<long>(GetTickCount() / 1000);
        std::vector<std::string> sentences;
        for (int k = 0; k < kPoints; ++k) {
            const std::string said = ComputePoint(k, points[k], start);
            // A point that is one of the waters is shown as that water: its mixing has nothing
            // to say of the pH the page shows.
            if (!TakePureWaterAtAnEnd(k, points[k]))
                SayOnce(&sentences, said);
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
        std::string warning;
        for (const std::string& sentence : sentences)
            warning += sentence + "\n";
        KeepMixBox(MixBoxOf::Blend, warning, shown, owner);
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
    return 0;
}
