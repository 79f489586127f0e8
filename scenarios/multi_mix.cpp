// ActivateMixSource and CalcMultiMix.
#include "scenarios/multi_mix.h"

#include "engine/analysis.h"
#include "engine/carbonate_helpers.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "products/product_selection.h"
#include "scenarios/product_coupling.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
MixSourceHookTable MixSourceHooks{};

namespace {

float* const W = WorkingAnalysis.values;

// ConstantsBlock values 1 to 8 (K1, K2, Kw, the two activity coefficients, values 6 to 8).
constexpr int kFirstKept = ConstSlot::K1Cond;
constexpr int kKeptCount = 8;

constexpr std::size_t kNameBytes = sizeof MixModelMemory.productName;

// What the last full mix ran with beyond the remembered product: a second product or a
// metallurgy that changed makes the next call a full mix. Kept for the run only, so the first
// mix after start-up or a workspace load is a full one.
struct MixRunMemoryRecord {
    bool valid;
    std::int16_t productTwo, metalOne, metalTwo;
    char productTwoName[kNameBytes];
    char metalOneName[kNameBytes];
    char metalTwoName[kNameBytes];
};
MixRunMemoryRecord MixRunMemory{};

const StartValues kStartValues(RecordGroup::Program, MixRunMemory);

void KeepName(char* field, const char* name) {
    std::memset(field, 0, kNameBytes);
    std::memcpy(field, name, std::min(kNameBytes - 1, sizeof WorkingProduct.record.name));
}

bool SameName(const char* name, const char* kept) {
    return std::strncmp(name, kept, std::min(kNameBytes, sizeof WorkingProduct.record.name)) == 0;
}

MixRunMemoryRecord CurrentRun() {
    MixRunMemoryRecord m{};
    m.valid = true;
    m.productTwo = SlotFlags.productTwo;
    m.metalOne = SlotFlags.metalOne;
    m.metalTwo = SlotFlags.metalTwo;
    if (m.productTwo)
        KeepName(m.productTwoName, ProductTwo.record.name);
    if (m.metalOne)
        KeepName(m.metalOneName, MetalOne.record.name);
    if (m.metalTwo)
        KeepName(m.metalTwoName, MetalTwo.record.name);
    return m;
}

bool SameRun(const MixRunMemoryRecord& a, const MixRunMemoryRecord& b) {
    return a.valid && b.valid && a.productTwo == b.productTwo && a.metalOne == b.metalOne &&
           a.metalTwo == b.metalTwo &&
           std::memcmp(a.productTwoName, b.productTwoName, kNameBytes) == 0 &&
           std::memcmp(a.metalOneName, b.metalOneName, kNameBytes) == 0 &&
           std::memcmp(a.metalTwoName, b.metalTwoName, kNameBytes) == 0;
}

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

int OrthophosphateFlag() {
    for (const ComponentRecord& c : WorkingProduct.record.components)
        if (c.constants[11] > 0.01f)
            return 1;
    return 0;
}

void StoreModelOutputs() {
    const CouplingOutputsRecord& c = CouplingOutputs;
    MixModelOutput* o = MixResult.outputs;
    o[0] = {c.productStatus[0], SlotFlags.productOne, c.productDose[0], 0.0f};
    o[1] = {c.productStatus[1], SlotFlags.productTwo, c.productDose[1], 0.0f};
    o[2] = {c.metalStatus[0], SlotFlags.metalOne, c.metalRate[0], c.finalMetalRate[0]};
    o[3] = {c.metalStatus[1], SlotFlags.metalTwo, c.metalRate[1], c.finalMetalRate[1]};
}

// A carbonate state given to the engine as species, mg/L: bicarbonate and carbonate.
struct MixCarbonate {
    float bicarbonate;
    float carbonate;
    // Carbonate alkalinity, eq/L.
    double Alkalinity() const {
        return bicarbonate / BicarbonateMgPerMol + carbonate / CarbonateMgPerEq;
    }
};

// What the sources bring at their weights: the carbonate their recalculations gave the engine
// (the bicarbonate and carbonate of the preparation pass, mg/L), and the carbonate alkalinity
// (eq/L) and dissolved inorganic carbon (mg/L as C) of their results.
struct SourceCarbonate {
    MixCarbonate given;
    double alkalinity;
    double dic;
};

SourceCarbonate WeightedSourceCarbonate(int n, float weightSum) {
    SourceCarbonate c{};
    double bicarbonate = 0, carbonate = 0;
    for (int s = 0; s < n; ++s) {
        const double w = MixSourceStore.weightPercent[s] / weightSum;
        const ResultVector& r = MixSourceStore.results[s];
        bicarbonate += w * MixSourceStore.snapshot[SnapshotField::Bicarbonate][s];
        carbonate += w * MixSourceStore.snapshot[SnapshotField::Carbonate][s];
        c.alkalinity +=
            w * MixCarbonate{r[ResultSlot::BicarbonateAll], r[ResultSlot::Carbonate]}.Alkalinity();
        c.dic += w * r[ResultSlot::Dic];
    }
    c.given = {static_cast<float>(bicarbonate), static_cast<float>(carbonate)};
    return c;
}

struct PassResult {
    double alkalinity; // eq/L, of the bicarbonate and carbonate the pass left
    double dic;        // mg/L as C
};

// One full engine pass of the mixed water in the working analysis at pH ph, its carbonate given
// as species and its total carbon held, as the recalculation of a source runs its final pass.
PassResult MixPass(float ph, const MixCarbonate& carbonate) {
    W[IonSlot::Ph] = ph;
    W[IonSlot::Bicarbonate] = W[IonSlot::MAlkalinity] = carbonate.bicarbonate;
    W[IonSlot::Carbonate] = W[IonSlot::PAlkalinity] = carbonate.carbonate;
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::Corrected);
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    UnitSettings.balancing.carbonateState = 1;
    UnitSettings.carbonConservationMode = 0;
    BlendMixingRun = 0;
    RunChemistryEngine();
    const ResultVector& r = EngineResults;
    return {MixCarbonate{r[ResultSlot::BicarbonateAll], r[ResultSlot::Carbonate]}.Alkalinity(),
            r[ResultSlot::Dic]};
}

// The root of f between a and b (f(a), f(b) of opposite signs) by regula falsi with the Illinois
// step; f is evaluated at most 40 times.
template <class F>
double Bracketed(F f, double a, double fa, double b, double fb, double tolerance) {
    double x = a;
    int side = 0;
    for (int i = 0; i < 40 && std::fabs(b - a) > 1e-9; ++i) {
        x = (a * fb - b * fa) / (fb - fa);
        const double fx = f(x);
        if (std::fabs(fx) <= tolerance)
            break;
        if ((fx > 0) == (fb > 0)) {
            b = x;
            fb = fx;
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = x;
            fa = fx;
            if (side == 1)
                fb /= 2;
            side = 1;
        }
    }
    return x;
}

// The root of an increasing or decreasing f within low..high from x0 with a first step, bracketed
// by stepping on in the direction in which |f| falls (turning once); without a root, the point
// nearest to one.
template <class F>
double Root(F f, double x0, double step, double low, double high, double tolerance) {
    double a = std::clamp(x0, low, high);
    double fa = f(a);
    if (std::fabs(fa) <= tolerance)
        return a;
    bool turned = false;
    for (int i = 0; i < 200; ++i) {
        const double b = std::clamp(a + step, low, high);
        if (b == a)
            break;
        const double fb = f(b);
        if (std::fabs(fb) <= tolerance)
            return b;
        if ((fb > 0) != (fa > 0))
            return Bracketed(f, a, fa, b, fb, tolerance);
        if (std::fabs(fb) < std::fabs(fa)) {
            a = b;
            fa = fb;
        } else if (!turned) {
            step = -step;
            turned = true;
        } else {
            break;
        }
    }
    return a;
}

// The given carbonate at pH ph with bicarbonate added (or taken away) until the pass carries
// `dic`; the pass is left in the engine's results.
MixCarbonate Carrying(float ph, const MixCarbonate& given, double dic, PassResult* pass) {
    // mg/L of bicarbonate per mg/L of carbon.
    const double perCarbon = BicarbonateGPerMol / 12.0;
    auto with = [&](double added) {
        return MixCarbonate{static_cast<float>(std::max(0.0, given.bicarbonate + added)),
                            given.carbonate};
    };
    auto f = [&](double added) { return MixPass(ph, with(added)).dic - dic; };
    const double f0 = f(0);
    const double added = std::fabs(f0) <= 1e-7 * dic
                             ? 0.0
                             : Root(f, 0.0, -f0 * perCarbon, -given.bicarbonate, 1e7, 1e-7 * dic);
    const MixCarbonate c = with(added);
    *pass = MixPass(ph, c);
    return c;
}

// The pH at which the mixed water carries both the sources' carbonate alkalinity and their
// carbon; the carbonate given at that pH in *given. Starts from `start`, within pH 1 to 13.
float EquilibriumPh(float start, const SourceCarbonate& sources, MixCarbonate* given) {
    PassResult pass{};
    auto f = [&](double ph) {
        Carrying(static_cast<float>(ph), sources.given, sources.dic, &pass);
        return pass.alkalinity - sources.alkalinity;
    };
    // At a held carbon the alkalinity grows with the pH.
    const double ph =
        Root(f, start, f(start) > 0 ? -0.1 : 0.1, 1.0, 13.0, 1e-7 * sources.alkalinity);
    *given = Carrying(static_cast<float>(ph), sources.given, sources.dic, &pass);
    return static_cast<float>(ph);
}

// Doses the mixed water at its pH `ph` to the pH control's target when the control allows that
// direction and a chemical is chosen: a strong acid or an alkali takes away or adds alkalinity
// and keeps the carbon; carbon dioxide adds carbon and keeps the alkalinity. Sets AcidFeed or
// AlkaliFeed, adds the chemical's ion to the working analysis, gives the carbonate at the target
// in *dosed and the alkalinity it took away (eq/L, negative for an alkali) in *taken; false when
// nothing is fed.
bool DoseMixToTarget(float ph, float target, const SourceCarbonate& sources,
                     const MixCarbonate& given, MixCarbonate* dosed, double* taken) {
    const int mode = PhControlMode;
    const int acid = UnitSettings.acidChoice;
    const int alkali = UnitSettings.alkaliChoice;
    const bool lower = ph > target && (mode == 1 || mode == 3) && acid >= 0;
    const bool raise = ph < target && (mode == 2 || mode == 3) && alkali >= 0;
    if (!lower && !raise)
        return false;
    PassResult pass{};
    if (lower && acid == AcidKind::CarbonDioxide) {
        // The carbon that holds the alkalinity at the target.
        auto f = [&](double added) {
            const MixCarbonate c{static_cast<float>(given.bicarbonate + added), given.carbonate};
            return MixPass(target, c).alkalinity - sources.alkalinity;
        };
        const double added =
            Root(f, 0.0, given.bicarbonate * 0.05, 0.0, 1e7, 1e-7 * sources.alkalinity);
        *dosed = {static_cast<float>(given.bicarbonate + added), given.carbonate};
        pass = MixPass(target, *dosed);
        const double carbon = pass.dic - sources.dic; // mg/L as C
        if (!(carbon > 0))
            return false;
        AcidFeed = static_cast<float>(carbon * CarbonDioxideMgPerMolF / 12000.0);
        *taken = 0;
        return true;
    }
    *dosed = Carrying(target, given, sources.dic, &pass);
    const double change = sources.alkalinity - pass.alkalinity;
    const float asCaCO3 = static_cast<float>(change * AlkalinityMgPerEq);
    if (lower && change > 0) {
        AddAcidIon(acid, asCaCO3);
        AcidFeed = static_cast<float>(asCaCO3 * AcidFeedFactor(acid));
    } else if (raise && change < 0) {
        AddAlkaliIon(alkali, -asCaCO3);
        AlkaliFeed = static_cast<float>(-asCaCO3 * AlkaliFeedFactor(alkali));
    } else {
        return false;
    }
    *taken = change;
    return true;
}

// Slots 13, 14 and 1 of the working analysis, the M and P alkalinity and the total alkalinity in
// the AlkalinityForm, as a typed water holds them. The forms that enter the species take the
// bicarbonate and carbonate of slots 29 and 30. The others take the sources' entered M and total
// alkalinity at their weights (`enteredM`, `enteredTotal`) less the alkalinity a dose took away
// (`taken`, mg/L as CaCO3; negative for an alkali), and the P alkalinity of the carbonate of
// slot 30 (the inverse of the way the engine reads an entered P).
void ExpressAlkalinityInForm(float* w, float enteredM, float enteredTotal, float taken) {
    const int form = UnitSettings.alkalinityForm;
    if (form == AlkForm::BicarbonateCarbonate || form == AlkForm::Corrected) {
        w[IonSlot::MAlkalinity] = w[IonSlot::Bicarbonate];
        w[IonSlot::PAlkalinity] = w[IonSlot::Carbonate];
        EnteredTotalAlkalinity(form, w[IonSlot::MAlkalinity], w[IonSlot::PAlkalinity],
                               &w[IonSlot::TotalAlkalinity]);
        return;
    }
    const double p = CalciumCarbonateGPerEqRounded * w[IonSlot::Carbonate] / CarbonateGPerMol;
    w[IonSlot::MAlkalinity] = enteredM - AlkalinityInForm(form, taken);
    w[IonSlot::PAlkalinity] = AlkalinityInForm(form, static_cast<float>(p));
    w[IonSlot::TotalAlkalinity] = enteredTotal - taken;
}

// A source never recalculated in this run has no snapshot constants (the workspace file does not
// carry them): it is recalculated before it is mixed.
void EnsureSnapshots(int n) {
    const std::int32_t index = MixSourceIndex;
    const std::int16_t slot = ActiveWaterSlot;
    for (int s = 0; s < n; ++s) {
        if (MixSourceStore.snapshot[SnapshotField::Kw][s] != 0.0f &&
            MixSourceStore.snapshot[SnapshotField::GammaH][s] != 0.0f &&
            MixSourceStore.snapshot[SnapshotField::GammaOH][s] != 0.0f)
            continue;
        MixSourceIndex = s;
        ActiveWaterSlot = WaterSlot::MixSource;
        LoadWorkingWater(MixSourceStore.waters[s].values);
        RecalcWater(0, RecalcFull, MainWindow);
    }
    MixSourceIndex = index;
    ActiveWaterSlot = slot;
}

void FullMix(int n, float weightSum) {
    OpenProgressWindow();
    float* mix = MixResult.water.values;
    for (int k = 0; k < kKeptCount; ++k)
        if (k != 5) // value 6 is not part of a source's snapshot: it stays as it is
            ConstantsBlock[kFirstKept + k] = 0;
    std::memset(mix, 0, sizeof(float) * IonSlot::Count);
    double startPh = 0, acidity = 0, alkalinity = 0;
    const int snapOf[kKeptCount] = {SnapshotField::K1,      SnapshotField::K2,
                                    SnapshotField::Kw,      SnapshotField::GammaH,
                                    SnapshotField::GammaOH, -1,
                                    SnapshotField::Acidity, SnapshotField::Alkalinity};

    for (int s = 0; s < n; ++s) {
        const float w = MixSourceStore.weightPercent[s] / weightSum;
        const float* src = MixSourceStore.waters[s].values;
        auto snap = [s](int field) { return MixSourceStore.snapshot[field][s]; };
        for (int j = 1; j < IonSlot::Count; ++j)
            if (j != IonSlot::Bicarbonate && j != IonSlot::Carbonate &&
                j != IonSlot::DissolvedCarbonicAcid)
                mix[j] += w * src[j];
        mix[IonSlot::RunBasis] = W[IonSlot::RunBasis] = ConcentrationBasis;
        mix[IonSlot::Bicarbonate] += w * snap(SnapshotField::Bicarbonate);
        mix[IonSlot::Carbonate] += w * snap(SnapshotField::Carbonate);
        mix[IonSlot::DissolvedCarbonicAcid] += w * snap(SnapshotField::CarbonicAcid);
        for (int k = 0; k < kKeptCount; ++k)
            if (snapOf[k] >= 0)
                ConstantsBlock[kFirstKept + k] += w * snap(snapOf[k]);
        startPh += w * src[IonSlot::Ph];
        acidity += w * snap(SnapshotField::Acidity);
        alkalinity += w * snap(SnapshotField::Alkalinity);
    }

    // What the sources bring, and their alkalinity as entered, at their weights.
    const SourceCarbonate sources = WeightedSourceCarbonate(n, weightSum);
    const float enteredM = mix[IonSlot::MAlkalinity];
    const float enteredTotal = mix[IonSlot::TotalAlkalinity];
    for (int j = 1; j < IonSlot::Count; ++j)
        W[j] = mix[j];
    W[IonSlot::MAlkalinity] = mix[IonSlot::MAlkalinity] = mix[IonSlot::Bicarbonate];
    W[IonSlot::PAlkalinity] = mix[IonSlot::PAlkalinity] = mix[IonSlot::Carbonate];
    W[IonSlot::TotalCarbonate] = mix[IonSlot::TotalCarbonate] =
        mix[IonSlot::Bicarbonate] / BicarbonateMgPerMolF +
        mix[IonSlot::Carbonate] / CarbonateMgPerMolF +
        mix[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMolF;
    const double h = std::pow(10.0, -startPh);
    const double kw = ConstantsBlock[ConstSlot::KwPrep];
    const double gH = ConstantsBlock[ConstSlot::GammaH];
    const double gOH = ConstantsBlock[ConstSlot::GammaOH];
    mix[IonSlot::AlkalinitySum] =
        static_cast<float>(mix[IonSlot::Bicarbonate] / BicarbonateMgPerMol +
                           mix[IonSlot::Carbonate] / CarbonateMgPerEq + kw / (gOH * h) - h / gH);
    W[IonSlot::AlkalinitySum] = 0;

    W[IonSlot::Ph] = mix[IonSlot::Ph] = -1.0f;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    W[IonSlot::RunBasis] = ConcentrationBasis;

    // The first estimate of the pH: the proton balance of the mixed acidity and alkalinity with
    // the mixed constants of the sources.
    double ph = startPh;
    CallSolvePhBalance(acidity, alkalinity, 0, 0, 0, 0, 0, 0, &ph);

    // Mixing keeps the sources' carbonate alkalinity and their dissolved inorganic carbon; the
    // mixed water's pH is the one at which the engine, at the mixed temperature, holds both.
    const std::int16_t conservation = UnitSettings.carbonConservationMode;
    MixCarbonate given = sources.given;
    float mixPh = static_cast<float>(ph);
    const bool carbonate = sources.alkalinity > 0 && sources.dic > 0;
    if (carbonate)
        mixPh = EquilibriumPh(mixPh, sources, &given);

    // pH control: the feed that brings the mixed water to the target.
    AcidFeed = AlkaliFeed = 0;
    MixCarbonate dosed = given;
    double taken = 0;
    float finalPh = mixPh;
    if (PhControlMode != 0 && carbonate &&
        DoseMixToTarget(mixPh, TargetSettings.PhTarget, sources, given, &dosed, &taken))
        finalPh = TargetSettings.PhTarget;
    MixResult.acidFeed = AcidFeed;
    MixResult.alkaliFeed = AlkaliFeed;

    // The mixed water as it stands.
    MixPass(finalPh, dosed);
    UnitSettings.carbonConservationMode = conservation;
    MixResult.zinc = W[IonSlot::Zinc];
    UpdateProgress(100, 0);

    // The mixed water holds its carbonate as its pH leaves it, and its alkalinity in the form the
    // user enters it, as a typed water does.
    W[IonSlot::Bicarbonate] = EngineResults[ResultSlot::BicarbonateAll];
    W[IonSlot::Carbonate] = EngineResults[ResultSlot::Carbonate];
    W[IonSlot::DissolvedCarbonicAcid] = EngineResults[ResultSlot::CarbonicAcid];
    W[IonSlot::TotalCarbonate] = static_cast<float>(
        W[IonSlot::Bicarbonate] / BicarbonateMgPerMol + W[IonSlot::Carbonate] / CarbonateMgPerMol +
        W[IonSlot::DissolvedCarbonicAcid] / CarbonicAcidMgPerMol);
    ExpressAlkalinityInForm(W, enteredM, enteredTotal,
                            static_cast<float>(taken * AlkalinityMgPerEq));
    CopyAnalysisValues(MixResult.water.values, WorkingAnalysis.values);
    MixResult.acidity = static_cast<float>(acidity);
    MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    MixResult.results = EngineResults;
    SetModelWater(MixResult.water.values);

    CoupleProductsWithWater(CouplingStart::FullPassDone);
    StoreModelOutputs();
    MixResult.acidity = static_cast<float>(acidity);
    MixResult.carbonicAcid = EngineResults[ResultSlot::CarbonicAcid];
    MixResult.results = EngineResults;
    CopyAnalysisValues(MixResult.water.values, WorkingAnalysis.values);

    if (SameName(WorkingProduct.record.name, MixModelMemory.productName))
        BlendGridDoseMark = 0;
    KeepName(MixModelMemory.productName, WorkingProduct.record.name);
    MixModelMemory.modelsCurrent = 1;
    MixModelMemory.orthophosphate = OrthophosphateFlag();
    MixRunMemory = CurrentRun();
    CloseProgressWindow();
}

// Product one's dose on the kept mix, without running the engine.
void ModelsOnlyRerun() {
    float* mix = MixResult.water.values;
    if (ConstantValueSet.summary != 0 && ConstantValueSet.flags[0] != 0)
        W[IonSlot::Orthophosphate] = mix[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
    const float* results = MixResult.results.slot;
    float targets[MaxComponentModels] = {};
    const int count = WorkingProduct.record.componentCount;
    for (int j = 0; j < 7; ++j)
        targets[j] = j < count ? ModelVariableInput(WorkingProduct.models[j].record.targetCode,
                                                    results, mix, BlendModelTime)
                               : 0.0f;
    float inputs[WaterVector::Count];
    FillModelInputs(mix, results, inputs);
    MixModelOutput& one = MixResult.outputs[0];
    one.status = CalcProductDosage(WorkingProduct.record, WorkingProduct.models, inputs,
                                   mix[IonSlot::Temperature], targets, BlendModelTime, &one.value);

    if (!SameName(WorkingProduct.record.name, MixModelMemory.productName))
        BlendGridDoseMark = 0;
    KeepName(MixModelMemory.productName, WorkingProduct.record.name);
    MixModelMemory.orthophosphate = OrthophosphateFlag();
    MixModelMemory.modelsCurrent = 1;
}

} // namespace

void ActivateMixSource() {
    const std::int16_t slot = ActiveWaterSlot;
    MixSourceIndex = std::clamp<std::int32_t>(MixSourceIndex, 0, MixSources - 1);
    ActiveWaterSlot = WaterSlot::MixSource;
    LoadWorkingWater(MixSourceStore.waters[MixSourceIndex].values);
    RecalcWater(0, RecalcFull, MainWindow);
    MixSourceStore.present[MixSourceIndex] = 1; // a recalculated source is present
    if (MixDisplayResults && MixSourceHooks.showPreview != nullptr)
        MixSourceHooks.showPreview();
    if (MixPrintResults && MixSourceHooks.printSource != nullptr)
        MixSourceHooks.printSource();
    ActiveWaterSlot = slot;
}

int MixSourceCount() {
    return std::clamp<std::int32_t>(MixSourceStore.lastSourceIndex, 0, MixSources - 1) + 1;
}

void NormaliseMixWeights() {
    const int n = MixSourceCount();
    double sum = 0;
    for (int s = 0; s < n; ++s)
        sum += MixSourceStore.weightPercent[s];
    if (sum == 0 || !std::isfinite(sum) || (sum >= 99.999999 && sum <= 100.00001))
        return;
    for (int s = 0; s < n; ++s)
        MixSourceStore.weightPercent[s] =
            static_cast<float>(100.0 * MixSourceStore.weightPercent[s] / sum);
}

int CalcMultiMix(HWND owner) {
    const int n = MixSourceCount();
    double sum = 0;
    for (int s = 0; s < n; ++s)
        sum += MixSourceStore.weightPercent[s];
    if (sum == 0 || !std::isfinite(sum)) {
        MessageBoxA(owner, kMixWeightsZero, "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }

    const int mode = PhControlMode;
    const float target = TargetSettings.PhTarget;
    if ((mode == 1 || mode == 3) && target < 6.8f &&
        UnitSettings.acidChoice == AcidKind::CarbonDioxide && AskAbort(owner, kCo2Warning))
        return 6;
    if ((mode == 2 || mode == 3) && target > 8.3f &&
        UnitSettings.alkaliChoice == AlkaliKind::SodiumBicarbonate &&
        AskAbort(owner, kBicarbonateWarning))
        return 6;

    float constants[kKeptCount];
    std::memcpy(constants, ConstantsBlock + kFirstKept, sizeof constants);
    const LastCarbonateRecord lastCarbonate = LastCarbonate;

    const int ortho = OrthophosphateFlag();
    const bool sameProduct = SameName(WorkingProduct.record.name, MixModelMemory.productName);
    const bool current = MixModelMemory.modelsCurrent != 0 && sameProduct;
    const bool keep = MixResultPresent != 0 && ortho == MixModelMemory.orthophosphate &&
                      ((ortho == 0 && MixModelMemory.orthophosphate == 0) || current) &&
                      SameRun(MixRunMemory, CurrentRun());
    if (!keep) {
        EnsureSnapshots(n);
        FullMix(n, static_cast<float>(sum));
    } else if (!current) {
        ModelsOnlyRerun();
    }

    MixResultPresent = 1;
    AlkalinityDisplayMode = 1;
    // The mix ran in the records the source water's pages, summary, profiles, targets and reports
    // read (the working analysis, the results, the carbonate state, the constants): a computed
    // source water gets its own back. Without one, the working analysis keeps the mixed water's
    // alkalinity, pH and temperature.
    if (SourceStateKept()) {
        RestoreSourceState();
        return 1;
    }
    const float* mix = MixResult.water.values;
    for (int j : {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::TotalAlkalinity, IonSlot::Ph,
                  IonSlot::Temperature})
        W[j] = mix[j];
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);

    std::memcpy(ConstantsBlock + kFirstKept, constants, sizeof constants);
    LastCarbonate = lastCarbonate;
    return 1;
}
