// The engine's robustness: any finite analysis (64 values) with any unit choices, basis,
// alkalinity form, balancing ions, carbon mode, pH control and target goes through the two
// passes of a recalculation, the dosing to a target pH, the cycled-water pH and the dosage model
// over a small product made here. Every value the engine writes must be finite (its sentinels,
// such as 1e37, are finite).
//
// Input: 64 floats (the analysis, a value that is not finite reads 0), then one byte each for
// the 27 unit choices, basis, alkalinity form, cation and anion balancing ion, carbon mode, acid
// choice, alkali choice, pH control mode, prediction method, the model kind and target code, then
// the target pH and the model's constant as floats. Missing bytes read 0.
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/ph_prediction.h"
#include "engine/product_record.h"
#include "engine/scenario_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : (at_++, 0); }
    float Float() {
        std::uint8_t b[4];
        for (std::uint8_t& x : b)
            x = Byte();
        float v;
        std::memcpy(&v, b, 4);
        return std::isfinite(v) ? v : 0.0f;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* Stage = "";

void Fail(const char* what, int index, float value) {
    std::fprintf(stderr, "engine wrote a value that is not finite: %s[%d] = %g (%s)\n", what, index,
                 static_cast<double>(value), Stage);
    std::abort();
}

void CheckFinite(const char* what, const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            Fail(what, i, values[i]);
}

void CheckEngineRecords(const char* stage) {
    Stage = stage;
    CheckFinite("EngineResults", EngineResults.slot, ResultSlot::Count);
    CheckFinite("ConstantsBlock", ConstantsBlock, ConstSlot::Count);
    CheckFinite("WorkingAnalysis", WorkingAnalysis.values, IonSlot::Count);
    CheckFinite("BlendCarbonateState", &BlendCarbonateState.logK1,
                sizeof BlendCarbonateState / sizeof(float));
    const float side[] = {CarbonicAcidMgL,      TotalAcidity,          HydrogenIonMgL,
                          HydroxideMgL,         PreparationAlkalinity, PreparationAcidity,
                          PreparationCo2Figure, BlendBalanceResidual};
    CheckFinite("side values", side, sizeof side / sizeof side[0]);
}

void ResetEngine() {
    ResetUnitSettings();
    ConcentrationBasis = BasisMgL;
    UnitSettings.balancing.carbonateState = 0;
    BlendMixingRun = 0;
    BlendPhMethodSource = nullptr;
    PhPredictionMethodSource = nullptr;
    std::memset(BaseWaterCopy, 0, sizeof BaseWaterCopy);
    SavedCarbonicAcid = 0.0f;
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    std::memset(&EngineResults, 0, sizeof EngineResults);
    std::memset(ConstantsBlock, 0, sizeof ConstantsBlock);
    std::memset(&BlendCarbonateState, 0, sizeof BlendCarbonateState);
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    std::memset(PhAlkRelation, 0, sizeof PhAlkRelation);
    std::memset(ModelInputBlock, 0, sizeof ModelInputBlock);
    PhControlMode = 0;
    PhPredictionMethod = 0;
    AcidFeed = AlkaliFeed = 0.0f;
    ProductLimitCheck = nullptr;
    CalciumPhosphateMode = 0;
    CorrosionTarget = 0.0f;
}

// A product of one component model, as the engine tests make them: fraction, share and weight
// so that the dose is the model's own.
std::int16_t DoseOfSmallProduct(int kind, int targetCode, float constant, float temperature,
                                float* dose) {
    static ProductRecord record;
    static ComponentModel models[MaxComponentModels];
    std::memset(&record, 0, sizeof record);
    std::memset(models, 0, sizeof models);
    record.molarTotal = 1.0f;
    record.productLimit = -99.0f;
    record.componentCount = 1;
    ComponentModel& m = models[0];
    m.weightFraction = 1.0f;
    m.molarShare = 1.0f;
    ComponentRecord& r = m.record;
    r.targetCode = static_cast<std::int16_t>(targetCode);
    r.modelKind = static_cast<std::int16_t>(kind);
    r.formulaWeight = 0.001f;
    r.switches[3] = -1;
    r.targetLimit = -99.0f;
    for (TermRange& range : r.ranges)
        range = {-99.0f, -99.0f};
    r.constants[0] = constant;
    if (kind == 99) {
        r.targetCode = -1;
        r.terms[0] = {static_cast<std::int16_t>(targetCode), -1};
        r.terms[6].transform = 5;
    }
    float vector[WaterVector::Count] = {};
    vector[WaterVector::Ph] = WorkingAnalysis.values[IonSlot::Ph];
    vector[WaterVector::CalciteSat] = EngineResults[ResultSlot::CalciteSat];
    float targets[MaxComponentModels] = {};
    targets[0] =
        ModelTargetValue(targetCode, EngineResults.slot, WorkingAnalysis.values, 1.0f, false);
    const std::int16_t status =
        CalcProductDosage(record, models, vector, temperature, targets, 1.0f, dose);
    CheckFinite("model water vector", vector, WaterVector::Count);
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetEngine();
    Bytes in(data, size);
    float analysis[IonSlot::Count];
    for (float& v : analysis)
        v = in.Float();
    for (int field = 0; field < UnitField::Used; ++field)
        UnitSettings.choices[field] = static_cast<std::int8_t>(in.Byte());
    ValidateUnitChoices();
    ConcentrationBasis = static_cast<std::int16_t>(1 + in.Byte() % 3);
    UnitSettings.alkalinityForm = static_cast<std::int16_t>(1 + in.Byte() % 7);
    UnitSettings.balancing.cationBalanceIon = static_cast<std::int16_t>(in.Byte() % 3 - 1);
    UnitSettings.balancing.anionBalanceIon = static_cast<std::int16_t>(in.Byte() % 3);
    UnitSettings.carbonConservationMode = static_cast<std::int16_t>(in.Byte() % 4);
    UnitSettings.acidChoice = static_cast<std::int16_t>(in.Byte() % 5 - 1);
    UnitSettings.alkaliChoice = static_cast<std::int16_t>(in.Byte() % 7 - 1);
    PhControlMode = static_cast<std::int16_t>(in.Byte() % 4);
    static const std::int16_t kMethods[] = {0, 1, 2, 3, 4, 6};
    PhPredictionMethod = kMethods[in.Byte() % 6];
    PhPredictionMethodSource = &PhPredictionMethod;
    static const int kKinds[] = {0, 1, 2, 3, 4, 5, 99};
    const int kind = kKinds[in.Byte() % 7];
    const int targetCode = in.Byte(); // 0..255: ResultVector, block and analysis codes
    const float targetPh = in.Float();
    const float constant = in.Float();
    FillUnitFactorTable();

    // The recalculation: the water with its run flags, a preparation pass, a full pass.
    std::ranges::copy(analysis, WorkingAnalysis.values);
    WorkingAnalysis.values[IonSlot::RunBasis] = ConcentrationBasis;
    WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] =
        UnitSettings.alkalinityForm == 3 ? 1.0f : 0.0f;
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = UnitSettings.alkalinityForm;
    UnitSettings.balancing.carbonateState = 0;
    // The runs' ends are not read: a water the fuzzer makes need not settle, and what every run
    // leaves, settled or not, must be finite.
    static_cast<void>(RunChemistryEngine());
    CheckEngineRecords("preparation pass");
    std::ranges::copy(WorkingAnalysis.values, BaseWaterCopy);
    static_cast<void>(RunChemistryEngine());
    CheckEngineRecords("full pass");

    // The dosing to the target pH on the base water's carbonate state, then both passes there.
    float ph = 0.0f;
    float alkalinity = 0.0f;
    UnitSettings.balancing.carbonateState = 0;
    DoseToTargetPh(0, 1.0f, targetPh, &ph, &alkalinity);
    const float dosing[] = {ph, alkalinity, AcidFeed, AlkaliFeed};
    CheckFinite("dosing", dosing, 4);
    CheckFinite("WorkingAnalysis after dosing", WorkingAnalysis.values, IonSlot::Count);
    WorkingAnalysis.values[IonSlot::Ph] = targetPh;
    UnitSettings.balancing.carbonateState = 0;
    static_cast<void>(RunChemistryEngine());
    static_cast<void>(RunChemistryEngine());
    CheckEngineRecords("passes at the target pH");

    // The cycled water's pH at the water's alkalinity and at a multiple of it.
    for (float factor : {1.0f, 4.0f}) {
        float cycled = 7.0f;
        CycledWaterPh(&cycled, WorkingAnalysis.values[IonSlot::TotalAlkalinity] * factor);
        CheckFinite("cycled pH", &cycled, 1);
    }

    // The dosage model over a small product, fed as the recalculation feeds it.
    for (int i = 0; i < ResultSlot::Count; ++i)
        ModelInputBlock[i] = EngineResults[i];
    for (int i = 0; i < ModelInputBlockSize - ModelInputAnalysisBase; ++i)
        ModelInputBlock[ModelInputAnalysisBase + i] = WorkingAnalysis.values[i];
    float dose = 0.0f;
    DoseOfSmallProduct(kind, targetCode, constant, WorkingAnalysis.values[IonSlot::Temperature],
                       &dose);
    CheckFinite("dose", &dose, 1);
    return 0;
}
