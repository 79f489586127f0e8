// The dosage model on small hand-made record sets: the model kinds, groups, statuses, limits,
// the exponent clamp, the phosphate credits, the iron dose and unknown variable codes.
#include "engine/dosage_model.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int FakeLimitGrade = -1;
int FakeLimitCalls = 0;
int FakeLimitCheck(const float*, float, const float*, float) {
    ++FakeLimitCalls;
    return FakeLimitGrade;
}

// A record set whose group formula reduces to the model's own dose: fraction 1, share 1,
// weight a = 0.001, so (1000 / F) (X / S) S / Y = d.
struct RecordSet {
    ProductRecord record{};
    ComponentModel models[MaxComponentModels]{};
    float vector[WaterVector::Count] = {};
    float targets[MaxComponentModels] = {};

    RecordSet() {
        std::memset(&record, 0, sizeof record);
        std::memset(models, 0, sizeof models);
        record.molarTotal = 1.0f;
        record.productLimit = -99.0f;
    }
    ComponentRecord& Add(int targetCode, int kind) {
        ComponentModel& m = models[record.componentCount++];
        m.weightFraction = 1.0f;
        m.molarShare = 1.0f;
        ComponentRecord& r = m.record;
        r.targetCode = static_cast<std::int16_t>(targetCode);
        r.modelKind = static_cast<std::int16_t>(kind);
        r.formulaWeight = 0.001f;
        r.switches[3] = -1; // A enters unchanged
        r.targetLimit = -99.0f;
        for (TermRange& range : r.ranges)
            range = {-99.0f, -99.0f};
        return r;
    }
    // A general model giving d = P[0] (linear output), one term code with transform -1 and
    // coefficient 0 so that only its limits and validity count.
    ComponentRecord& AddGeneral(float constant, int termCode) {
        ComponentRecord& r = Add(-1, 99);
        r.constants[0] = constant;
        r.terms[0] = {static_cast<std::int16_t>(termCode), -1};
        r.terms[6].transform = 5; // linear output
        return r;
    }
    std::int16_t Dose(float* dose, float temperature = 25.0f, float time = 0.0f) {
        return CalcProductDosage(record, models, vector, temperature, targets, time, dose);
    }
    std::int16_t Rate(float* rate, float temperature = 25.0f) {
        return CalcProductDosageAlt(record, models, vector, temperature, targets, 0.0f, rate);
    }
};

class DosageModel : public ::testing::Test {
protected:
    void SetUp() override {
        prep::ResetEngineGlobals();
        FillUnitFactorTable();
        std::memset(ModelInputBlock, 0, sizeof ModelInputBlock);
        CalciumPhosphateMode = 0;
        ProductLimitCheck = nullptr;
        FakeLimitGrade = -1;
        FakeLimitCalls = 0;
        CorrosionTarget = 0.0f;
    }
    void TearDown() override { ProductLimitCheck = nullptr; }
};

TEST_F(DosageModel, EmptySetAndColdWater) {
    RecordSet set;
    float dose = 5;
    EXPECT_EQ(set.Dose(&dose), 0);
    EXPECT_EQ(dose, 0.0f);
    set.AddGeneral(3.0f, 0);
    // -30 C is 243.16 K: not modelled.
    EXPECT_EQ(set.Dose(&dose, -30.0f), 0);
    EXPECT_EQ(dose, 0.0f);
    EXPECT_EQ(set.Dose(&dose), 0);
    EXPECT_FLOAT_EQ(dose, 3.0f);
}

TEST_F(DosageModel, SaturationModelPowerOfTheTarget) {
    RecordSet set;
    ComponentRecord& r = set.Add(0, 0);
    r.intercept[0] = 1.0f;
    r.targetLogCoefficient[0] = 2.0f;
    float dose = 0;
    // Exactly 1 is not modelled; above 1 the dose is exp(1 + 2 ln v) = e v^2.
    set.targets[0] = 1.0f;
    set.Dose(&dose);
    EXPECT_EQ(dose, 0.0f);
    set.targets[0] = 3.0f;
    EXPECT_EQ(set.Dose(&dose), ModelStatus::Ok);
    EXPECT_NEAR(dose, std::exp(1.0) * 9, 1e-3);
    // Kind 2 adds -2.303 pH P[0].
    r.modelKind = 2;
    r.constants[0] = 0.1f;
    set.vector[WaterVector::Ph] = 8.0f;
    set.Dose(&dose);
    EXPECT_NEAR(dose, std::exp(1.0 + 2 * std::log(3.0) - 2.303 * 8 * 0.1), 1e-3);
}

TEST_F(DosageModel, StatusesFromTheTargetLimit) {
    struct Case {
        float limit;
        std::int16_t status;
    };
    // Target value 3: above 90 % of 3.3 (2.97) is borderline, not of 3.4 (3.06); 3 reaches 3.
    const Case cases[] = {{4.0f, 0}, {3.4f, 0}, {3.3f, 1}, {3.0f, 2}, {2.0f, 2}};
    for (const Case& c : cases) {
        RecordSet set;
        ComponentRecord& r = set.Add(0, 0);
        r.intercept[0] = 1.0f;
        r.targetLimit = c.limit;
        set.targets[0] = 3.0f;
        float dose = 0;
        EXPECT_EQ(set.Dose(&dose), c.status) << "limit " << c.limit;
        // The limit grades the dose and leaves it as it is: exp(A) with A = 1.
        EXPECT_NEAR(dose, std::exp(1.0), 1e-5);
    }
}

TEST_F(DosageModel, TermLimitsAtNinetyPercent) {
    struct Case {
        float minimum;
        float maximum;
        float value;
        std::int16_t status;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 8.9f, 0},    {0.0f, 10.0f, 9.0f, 1},    {0.0f, 10.0f, 10.0f, 2},
        {-99.0f, 10.0f, 9.0f, 1},  {-99.0f, 10.0f, 10.0f, 0}, {-99.0f, 10.0f, 10.5f, 2},
        {5.0f, -99.0f, 4.0f, 2},   {5.0f, -99.0f, 6.0f, 0},   {-1.0f, -99.0f, 0.5f, 0},
        {-99.0f, -99.0f, 1e6f, 0}, {5.0f, 10.0f, 4.0f, 0}, // below the minimum: not flagged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " v " << c.value);
        RecordSet set;
        ComponentRecord& r = set.AddGeneral(2.0f, 0);
        r.ranges[0] = {c.minimum, c.maximum};
        ModelInputBlock[0] = c.value;
        float dose = 0;
        EXPECT_EQ(set.Dose(&dose), c.status);
        EXPECT_FLOAT_EQ(dose, 2.0f);
    }
}

TEST_F(DosageModel, ExponentClampedAtThirtyTwo) {
    struct Case {
        float sum;
        double dose;
    };
    const Case cases[] = {
        {31.5f, std::exp(31.5)},   {32.0f, 9999999.0}, {40.0f, 9999999.0},
        {-31.5f, std::exp(-31.5)}, {-32.0f, 0.0},      {-100.0f, 0.0},
    };
    for (const Case& c : cases) {
        RecordSet set;
        ComponentRecord& r = set.AddGeneral(c.sum, 0);
        r.terms[6].transform = 0; // exponential output
        float dose = -1;
        set.Dose(&dose);
        EXPECT_NEAR(dose, c.dose, c.dose * 1e-5) << "sum " << c.sum;
    }
}

TEST_F(DosageModel, GeneralTermsAndValidity) {
    RecordSet set;
    ComponentRecord& r = set.AddGeneral(1.0f, 0);
    r.targetCode = 0;
    r.terms[0] = {0, 1}; // c ln(v)
    r.constants[1] = 2.0f;
    ModelInputBlock[0] = 5.0f;
    float dose = 0;
    set.Dose(&dose);
    EXPECT_NEAR(dose, 1 + 2 * std::log(5.0), 1e-5);
    // The logarithm of its own target variable refused: the model is invalid.
    ModelInputBlock[0] = 0.0f;
    set.Dose(&dose);
    EXPECT_EQ(dose, 0.0f);
    // A minimum of -1 and a value of 0: invalid too, whatever the transform.
    r.terms[0] = {0, -1};
    r.ranges[0].minimum = -1.0f;
    set.Dose(&dose);
    EXPECT_EQ(dose, 0.0f);
}

TEST_F(DosageModel, UnknownVariableCodesReadZeroAndInvalidate) {
    for (int code : {-5, -1, 201, 250, 300, 303, 400, 402, 32000}) {
        RecordSet set;
        set.AddGeneral(3.0f, code);
        float dose = -1;
        set.Dose(&dose);
        EXPECT_EQ(dose, 0.0f) << "code " << code;
        bool known = true;
        EXPECT_EQ(ModelVariableValue(code, 300.0f, 10.0f, &known), 0.0f);
        EXPECT_FALSE(known);
    }
    // Known codes: 164..199 read 0, 200 the time, 115 the kelvin, 401 the shown dosage, 301
    // the water's corrosion rate (in mpy: mm/yr / 0.0254).
    bool known = false;
    EXPECT_EQ(ModelVariableValue(170, 300.0f, 10.0f, &known), 0.0f);
    EXPECT_TRUE(known);
    EXPECT_EQ(ModelVariableValue(200, 300.0f, 10.0f, &known), 10.0f);
    EXPECT_EQ(ModelVariableValue(115, 300.0f, 10.0f, &known), 300.0f);
    InhibitorDosageShown = 12.5f;
    EXPECT_EQ(ModelVariableValue(401, 300.0f, 10.0f, &known), 12.5f);
    CorrosionTarget = 0.254f;
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    EXPECT_NEAR(ModelVariableValue(302, 300.0f, 10.0f, &known), 10.0f, 1e-5);
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
    RecordSet set;
    set.AddGeneral(3.0f, 170);
    float dose = 0;
    set.Dose(&dose);
    EXPECT_FLOAT_EQ(dose, 3.0f);
}

// A result slot that holds no value (SlotHoldsValue) is a variable without a value: a term of it
// leaves the set without a dose (the failed status and NotComputedResult, shown as N/A), never the
// 0 of a water that needs no treatment, and as a target it reads NotComputedResult. A value enters
// as any result does. The water has carbonate alkalinity unless the case says otherwise.
TEST_F(DosageModel, AResultWithoutAValueIsAVariableWithoutAValue) {
    struct Case {
        const char* name;
        int code;
        float value;
        bool pair;      // Langelier -14 and Ryznar 14: a saturation pH not computed
        bool carbonate; // bicarbonate 150 mg/L, else none
        bool known;
        float termDose; // d = 3 + 0.5 v, or NotComputedResult for a term without a value
        float target;
    };
    const int ccpp = ResultSlot::Ccpp;
    const float none = NotComputedResult;
    const Case cases[] = {
        {"C.C.P.P.", ccpp, 2.0f, false, true, true, 4.0f, 2.0f},
        {"C.C.P.P., negative", ccpp, -2.0f, false, true, true, 2.0f, -2.0f},
        {"C.C.P.P. not computed", ccpp, NotComputedResult, false, true, false, none, none},
        {"C.C.P.P. not computed, negative", ccpp, -NotComputedResult, false, true, false, none,
         none},
        {"Langelier", ResultSlot::Langelier, 0.8f, false, true, true, 3.4f, 0.8f},
        {"Langelier of a saturation pH not computed", ResultSlot::Langelier, IndexMark::Langelier,
         true, true, false, none, none},
        {"Ryznar of a saturation pH not computed", ResultSlot::Ryznar, IndexMark::Ryznar, true,
         true, false, none, none},
        {"Puckorius 14", ResultSlot::Puckorius, IndexMark::Puckorius, false, true, false, none,
         none},
        {"Larson-Skold", ResultSlot::LarsonSkold, 0.4f, false, true, true, 3.2f, 0.4f},
        {"Larson-Skold without carbonate alkalinity", ResultSlot::LarsonSkold, 2.7e11f, false,
         false, false, none, none},
        {"calcite saturation without carbonate alkalinity", ResultSlot::CalciteSat, 2.0f, false,
         false, true, 4.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float results[ResultSlot::Count] = {};
        results[ResultSlot::BicarbonateAll] = c.carbonate ? 150.0f : 0.0f;
        results[ResultSlot::Langelier] = c.pair ? IndexMark::Langelier : 0.8f;
        results[ResultSlot::Ryznar] = c.pair ? IndexMark::Ryznar : 6.2f;
        results[c.code] = c.value;
        std::copy(results, results + ResultSlot::Count, ModelInputBlock);
        bool known = !c.known;
        EXPECT_EQ(ModelVariableValue(c.code, 300.0f, 10.0f, &known), c.known ? c.value : 0.0f);
        EXPECT_EQ(known, c.known);
        RecordSet general;
        general.AddGeneral(3.0f, c.code).constants[1] = 0.5f;
        float dose = -1;
        EXPECT_EQ(general.Dose(&dose), c.known ? ModelStatus::Ok : ModelStatus::Failed);
        EXPECT_FLOAT_EQ(dose, c.termDose);
        // The metallurgy's twin the same: a rate without a value is no rate.
        float rate = -1;
        EXPECT_EQ(general.Rate(&rate), c.known ? ModelStatus::Ok : ModelStatus::Failed);
        EXPECT_FLOAT_EQ(rate, c.termDose);

        const float analysis[IonSlot::Count] = {};
        EXPECT_EQ(ModelTargetValue(c.code, results, analysis, 0.0f, true), c.target);
    }
    // As a saturation model's target: no dose, neither the dose ceiling that a huge number would
    // give nor the 0 of a target at or below saturation.
    float results[ResultSlot::Count] = {};
    results[ResultSlot::BicarbonateAll] = 150.0f;
    const float analysis[IonSlot::Count] = {};
    results[ccpp] = NotComputedResult;
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        RecordSet saturation;
        ComponentRecord& r = saturation.Add(ccpp, kind);
        r.intercept[0] = 2.0f;
        r.targetLogCoefficient[0] = 1.0f;
        saturation.targets[0] = ModelTargetValue(ccpp, results, analysis, 0.0f, false);
        float dose = -1;
        EXPECT_EQ(saturation.Dose(&dose), ModelStatus::Failed);
        EXPECT_EQ(dose, NotComputedResult);
        // With a value the same model doses: exp(2 + ln 3) = 3 e^2.
        saturation.targets[0] = 3.0f;
        EXPECT_EQ(saturation.Dose(&dose), ModelStatus::Ok);
        EXPECT_NEAR(dose, 3.0 * std::exp(2.0), 1e-4);
    }
}

// One model of the set that reads a variable without a value leaves the whole set without a dose:
// the set's dose is the largest of its groups', which is unknown when one group's is. Nothing is
// added to the water and no limit is checked. The sample scale and corrosion inhibitor is such a
// set: a calcite model beside a general model of the Langelier index, which a water without
// carbonate alkalinity does not have.
TEST_F(DosageModel, OneModelWithoutAValueLeavesTheSetWithoutADose) {
    ProductLimitCheck = FakeLimitCheck;
    FakeLimitGrade = 0;
    RecordSet set;
    ComponentRecord& calcite = set.Add(ResultSlot::CalciteSat, 0);
    calcite.intercept[0] = 2.0f;
    calcite.targetLogCoefficient[0] = 1.0f;
    calcite.constants[11] = 20.0f; // 20 % orthophosphate
    set.targets[0] = 3.0f;
    ComponentRecord& index = set.AddGeneral(1.0f, ResultSlot::Langelier);
    index.targetCode = 301;
    index.constants[1] = 0.5f;
    ModelInputBlock[ResultSlot::BicarbonateAll] = 150.0f;
    ModelInputBlock[ResultSlot::Langelier] = 0.8f;
    ModelInputBlock[ResultSlot::Ryznar] = 6.2f;
    // With a Langelier index: the larger group dose, 3 e^2 of the calcite model against 1.4.
    float dose = -1;
    EXPECT_EQ(set.Dose(&dose), ModelStatus::Ok);
    EXPECT_NEAR(dose, 3.0 * std::exp(2.0), 1e-4);
    EXPECT_NEAR(set.vector[WaterVector::OrthophosphateAdded], dose * 0.2f, 1e-4);
    EXPECT_EQ(FakeLimitCalls, 1);
    // Without carbonate alkalinity there is no Langelier index: no dose at all.
    ModelInputBlock[ResultSlot::BicarbonateAll] = 0.0f;
    set.vector[WaterVector::OrthophosphateAdded] = 0.0f;
    EXPECT_EQ(set.Dose(&dose), ModelStatus::Failed);
    EXPECT_EQ(dose, NotComputedResult);
    EXPECT_EQ(set.vector[WaterVector::OrthophosphateAdded], 0.0f);
    EXPECT_EQ(FakeLimitCalls, 1);
    // The models' own order does not matter.
    std::swap(set.models[0], set.models[1]);
    std::swap(set.targets[0], set.targets[1]);
    EXPECT_EQ(set.Dose(&dose), ModelStatus::Failed);
    EXPECT_EQ(dose, NotComputedResult);
}

// The fixed form (kind 3) takes the Larson-Skold of the water vector as ln(index) where it is
// positive. A Larson-Skold that holds no value enters the vector as NotComputedResult: a model with
// a Larson-Skold term gives no dose on that water (where 2.7e11, a water without carbonate
// alkalinity at pH 11.5, would have made the dose that, and leaving the term out a dose of 1); a
// model whose Larson-Skold coefficient is 0 does not read it and doses as before.
TEST_F(DosageModel, TheFixedFormGivesNoDoseOnALarsonSkoldWithoutAValue) {
    struct Case {
        const char* name;
        float bicarbonate;
        float larsonSkold;
        float coefficient; // C[0]
        float vectorValue;
        float dose; // exp(C[0] ln(index)), or NotComputedResult
    };
    const float none = NotComputedResult;
    const Case cases[] = {
        {"a Larson-Skold", 150.0f, 0.4f, 1.0f, 0.4f, 0.4f},
        {"a Larson-Skold, squared", 150.0f, 0.4f, 2.0f, 0.4f, 0.16f},
        {"without carbonate alkalinity", 0.0f, 2.7e11f, 1.0f, none, none},
        {"the mark 99 of none", 0.0f, IndexMark::LarsonSkold, 1.0f, none, none},
        {"without carbonate alkalinity, no Larson-Skold term", 0.0f, 2.7e11f, 0.0f, none, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float results[ResultSlot::Count] = {};
        results[ResultSlot::BicarbonateAll] = c.bicarbonate;
        results[ResultSlot::LarsonSkold] = c.larsonSkold;
        const float analysis[IonSlot::Count] = {};
        RecordSet set;
        FillModelWaterVector(analysis, results, ModelSpeciesOf(analysis), set.vector);
        EXPECT_EQ(set.vector[WaterVector::LarsonSkold], c.vectorValue);
        set.Add(-1, 3).targetLogCoefficient[0] = c.coefficient;
        float dose = -1;
        EXPECT_EQ(set.Dose(&dose), c.dose == none ? ModelStatus::Failed : ModelStatus::Ok);
        EXPECT_FLOAT_EQ(dose, c.dose);
    }
}

// Codes 80..99 read the input block as it lies: 80..90 its unused entries, 91..99 the copy of
// analysis slots 0..8, unconverted; 164..199 read 0. A term with such a code keeps its model
// valid and enters the dose.
TEST_F(DosageModel, BlockCodesAndZeroCodesAreKnown) {
    for (int i = 0; i < 9; ++i)
        ModelInputBlock[ModelInputAnalysisBase + i] = 10.0f + static_cast<float>(i);
    ModelInputBlock[85] = 2.5f;
    struct Case {
        int code;
        float value;
    };
    const Case cases[] = {{80, 0.0f},  {85, 2.5f},  {90, 0.0f},  {91, 10.0f},
                          {93, 12.0f}, {99, 18.0f}, {164, 0.0f}, {199, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        bool known = false;
        EXPECT_EQ(ModelVariableValue(c.code, 300.0f, 10.0f, &known), c.value);
        EXPECT_TRUE(known);
        // d = P[0] + 0.5 v with a linear term.
        RecordSet set;
        ComponentRecord& r = set.AddGeneral(3.0f, c.code);
        r.constants[1] = 0.5f;
        float dose = -1;
        set.Dose(&dose);
        EXPECT_FLOAT_EQ(dose, 3.0f + 0.5f * c.value);
    }
    // Target values of the drivers: 91..99 the analysis slot, unconverted; 80..90 nothing.
    float results[ResultSlot::Count] = {};
    float analysis[IonSlot::Count] = {};
    analysis[2] = 71.0f; // chloride as entered
    analysis[8] = 4.0f;
    EXPECT_EQ(ModelTargetValue(93, results, analysis, 0.0f, true), 71.0f);
    EXPECT_EQ(ModelTargetValue(99, results, analysis, 0.0f, true), 4.0f);
    EXPECT_EQ(ModelTargetValue(85, results, analysis, 0.0f, true), 0.0f);
    EXPECT_EQ(ModelTargetValue(170, results, analysis, 0.0f, true), 0.0f);
}

TEST_F(DosageModel, GroupsByTargetCode) {
    // Two models of dose d: in one group the formula gives d (F = 2, X = 0.002, S = 2,
    // Y = 2 / d); in two groups each gives 2 d with fraction 0.5.
    auto dose = [](int first, int second) {
        RecordSet set;
        set.AddGeneral(4.0f, 0).targetCode = static_cast<std::int16_t>(first);
        set.AddGeneral(4.0f, 0).targetCode = static_cast<std::int16_t>(second);
        set.models[0].weightFraction = 0.5f;
        set.models[1].weightFraction = 0.5f;
        float d = 0;
        set.Dose(&d);
        return d;
    };
    EXPECT_FLOAT_EQ(dose(3, 39), 4.0f);
    EXPECT_FLOAT_EQ(dose(3, 3), 4.0f);
    EXPECT_FLOAT_EQ(dose(0, 3), 8.0f);
}

TEST_F(DosageModel, WaterPhosphateCreditedAndAdditionsReported) {
    RecordSet set;
    ComponentRecord& r = set.AddGeneral(10.0f, 0);
    r.options[3] = 1;        // class 1: credits apply
    r.constants[11] = 20.0f; // 20 % orthophosphate
    set.vector[WaterVector::Orthophosphate] = 2.5f;
    float dose = 0;
    EXPECT_EQ(set.Dose(&dose), 0);
    // 10 - Wp / F, and the dose brings dose x 20 % x f of orthophosphate.
    EXPECT_FLOAT_EQ(dose, 7.5f);
    EXPECT_FLOAT_EQ(set.vector[WaterVector::OrthophosphateAdded], 7.5f * 0.2f);
    // More phosphate in the water than the dose: 0 and status 3.
    set.vector[WaterVector::Orthophosphate] = 12.0f;
    EXPECT_EQ(set.Dose(&dose), ModelStatus::NegativeOrPhosphateRisk);
    EXPECT_EQ(dose, 0.0f);
    // Zinc is credited the same way and reported in entry 9.
    RecordSet zinc;
    ComponentRecord& z = zinc.AddGeneral(10.0f, 0);
    z.options[3] = 1;
    z.constants[8] = 5.0f;
    zinc.vector[WaterVector::Zinc] = 1.0f;
    zinc.Dose(&dose);
    EXPECT_FLOAT_EQ(dose, 9.0f);
    EXPECT_FLOAT_EQ(zinc.vector[WaterVector::Zinc], 9.0f * 0.05f);
    // Without the credit flag (class 0, kind 99) nothing is credited.
    z.options[3] = 0;
    zinc.vector[WaterVector::Zinc] = 1.0f;
    zinc.Dose(&dose);
    EXPECT_FLOAT_EQ(dose, 10.0f);
}

// A record set whose dose is no finite number (a weight fraction of 1e-37, or a formula weight of
// 1e38, takes the group dose past the float range) gives no dose: NotComputedResult, the failed
// status, nothing added to the water and no limit check.
TEST_F(DosageModel, NoFiniteDoseIsAFailureThatAddsNothing) {
    ProductLimitCheck = FakeLimitCheck;
    FakeLimitGrade = 1;
    struct Case {
        const char* name;
        float fraction;
        float formulaWeight;
        bool failed;
    };
    const Case cases[] = {
        {"fraction 1", 1.0f, 0.001f, false},
        {"fraction 1e-37", 1e-37f, 0.001f, true},
        {"formula weight 1e38", 1.0f, 1e38f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool product : {true, false}) {
            RecordSet set;
            ComponentRecord& r = set.AddGeneral(10.0f, 0);
            r.constants[11] = 20.0f; // 20 % orthophosphate
            r.formulaWeight = c.formulaWeight;
            set.models[0].weightFraction = c.fraction;
            FakeLimitCalls = 0;
            float value = -1.0f;
            const std::int16_t status = product ? set.Dose(&value) : set.Rate(&value);
            if (!c.failed) {
                EXPECT_FLOAT_EQ(value, 10.0f);
                EXPECT_NE(status, ModelStatus::Failed);
                continue;
            }
            EXPECT_EQ(status, ModelStatus::Failed);
            EXPECT_EQ(value, NotComputedResult);
            EXPECT_EQ(set.vector[WaterVector::OrthophosphateAdded], 0.0f);
            EXPECT_EQ(FakeLimitCalls, 0);
        }
    }
}

// Each of the two finiteness checks guards a path the other does not. A group that is not the
// largest can give no number at all (an orthophosphate credit of infinity taken from an infinite
// group dose leaves NaN, which never compares larger): the result is still the finite dose of the
// other group, so only the check of every group's dose finds it. Finite group doses can still
// meet an iron extra past the float range (factor 1e38): only the check of the final dose finds
// that one.
TEST_F(DosageModel, EachFinitenessCheckGuardsItsOwnPath) {
    // Two groups: a dose of 10 (target -1), then a class-1 model with 20 % orthophosphate at a
    // weight fraction of 1e-37 (target 7) in water holding 100 mg/L orthophosphate.
    RecordSet credit;
    credit.AddGeneral(10.0f, 0);
    ComponentRecord& p = credit.AddGeneral(10.0f, 0);
    p.targetCode = 7;
    p.options[3] = 1;
    p.constants[11] = 20.0f;
    credit.models[1].weightFraction = 1e-37f;
    credit.vector[WaterVector::Orthophosphate] = 100.0f;
    // Two kind-66 models with an iron factor of 1e38 in water holding 2 mg/L iron: e = 2e35 each,
    // E = (1000 / 1) x 2 x 2 / 1e-35, past the float range; the group dose itself is 0.
    RecordSet iron;
    for (int i = 0; i < 2; ++i) {
        ComponentRecord& r = iron.Add(0, 66);
        r.formulaWeight = 1.0f;
        r.constants[9] = 1e38f;
        iron.models[i].weightFraction = 0.5f;
    }
    iron.vector[WaterVector::Iron] = 2.0f;
    // The same sets with their overflow taken out give finite doses: the failures are the
    // overflows', not the sets'.
    RecordSet creditFinite = credit;
    creditFinite.models[1].weightFraction = 1.0f;
    RecordSet ironFinite = iron;
    for (int i = 0; i < 2; ++i)
        ironFinite.models[i].record.constants[9] = 1000.0f;

    struct Case {
        const char* name;
        RecordSet* set;
        bool failed;
        float dose; // when not failed
    };
    const Case cases[] = {
        {"NaN in the second group", &credit, true, 0.0f},
        {"iron extra past the float range", &iron, true, 0.0f},
        // 10 - 100 / 1 is below 0: the credited group gives 0, the first group's 10 stands.
        {"finite credit", &creditFinite, false, 10.0f},
        {"finite iron extra", &ironFinite, false, 4000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float dose = -1.0f;
        const std::int16_t status = c.set->Dose(&dose);
        if (c.failed) {
            EXPECT_EQ(status, ModelStatus::Failed);
            EXPECT_EQ(dose, NotComputedResult);
            EXPECT_EQ(c.set->vector[WaterVector::OrthophosphateAdded], 0.0f);
        } else {
            EXPECT_NE(status, ModelStatus::Failed);
            EXPECT_FLOAT_EQ(dose, c.dose);
        }
    }
}

TEST_F(DosageModel, IronDoseAddedOnce) {
    // Two models without a dose of their own (kind 66), each with iron factor 1000 above a
    // threshold of 0: e = (2 - 0) x 0.001 x 1000 / 1 = 2 each; F' = 1, X' = 2, S' = 2, Y' = 1,
    // so E = (1000 / 1) x 2 x 2 / 1 = 4000.
    RecordSet set;
    for (int i = 0; i < 2; ++i) {
        ComponentRecord& r = set.Add(0, 66);
        r.formulaWeight = 1.0f;
        r.constants[9] = 1000.0f;
        set.models[i].weightFraction = 0.5f;
    }
    set.vector[WaterVector::Iron] = 2.0f;
    float dose = 0;
    set.Dose(&dose);
    EXPECT_FLOAT_EQ(dose, 4000.0f);
}

TEST_F(DosageModel, CorrosionRateLimitAndUnit) {
    RecordSet set;
    ComponentRecord& r = set.AddGeneral(5.0f, 0);
    r.options[3] = 2; // corrosion-rate model: dose = (1 / F) S / Y = d
    float rate = 0;
    EXPECT_EQ(set.Rate(&rate), 0);
    EXPECT_FLOAT_EQ(rate, 5.0f);
    set.record.productLimit = 5.0f; // reached
    EXPECT_EQ(set.Rate(&rate), ModelStatus::RateLimit);
    EXPECT_EQ(set.Dose(&rate), ModelStatus::RateLimit);
    set.record.productLimit = 6.0f;
    EXPECT_EQ(set.Rate(&rate), 0);
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    set.Rate(&rate);
    EXPECT_FLOAT_EQ(rate, 5.0f * 0.0254f);
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
}

TEST_F(DosageModel, MetallurgyReturnsItsLimitStatus) {
    // The metallurgy twin returns the limit status L even where the product would not raise it.
    RecordSet set;
    ComponentRecord& r = set.AddGeneral(2.0f, 0);
    r.options[3] = 2;
    r.ranges[0] = {-99.0f, 10.0f};
    ModelInputBlock[0] = 9.5f;
    float rate = 0;
    EXPECT_EQ(set.Rate(&rate), ModelStatus::Borderline);
    ModelInputBlock[0] = 11.0f;
    EXPECT_EQ(set.Rate(&rate), ModelStatus::BeyondLimit);
    EXPECT_FLOAT_EQ(rate, 2.0f);
}

TEST_F(DosageModel, WorseOfModelAndLimitCheck) {
    ProductLimitCheck = FakeLimitCheck;
    RecordSet set;
    ComponentRecord& r = set.AddGeneral(10.0f, 0);
    float dose = 0;
    FakeLimitGrade = 2;
    EXPECT_EQ(set.Dose(&dose), 2);
    EXPECT_EQ(LimitCheckSourceMode, 99);
    // A negative dose after the credit (3) is not hidden by a clean limit check.
    r.options[3] = 1;
    r.constants[11] = 20.0f;
    set.vector[WaterVector::Orthophosphate] = 50.0f;
    FakeLimitGrade = 0;
    EXPECT_EQ(set.Dose(&dose), ModelStatus::NegativeOrPhosphateRisk);
    // The metallurgy twin never runs the check.
    const int calls = FakeLimitCalls;
    set.Rate(&dose);
    EXPECT_EQ(FakeLimitCalls, calls);
}

TEST_F(DosageModel, CountsBeyondTheArrayAreClamped) {
    RecordSet set;
    set.AddGeneral(2.0f, 0);
    set.record.componentCount = 3000;
    float dose = 0;
    set.Dose(&dose);
    EXPECT_FLOAT_EQ(dose, 2.0f);
    set.record.componentCount = -4;
    set.Dose(&dose);
    EXPECT_EQ(dose, 0.0f);
}

} // namespace
