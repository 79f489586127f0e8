// CalcProductDosage and CalcProductDosageAlt: groups of component models with one target
// variable combine into a group dose; the set's dose is the largest group dose, with the iron
// and manganese doses and the water's own phosphate, pyrophosphate and zinc credited.
#include "engine/dosage_model.h"
#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/model_variables.h"
#include "engine/results.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>

float ModelInputBlock[ModelInputBlockSize];
std::int16_t CalciumPhosphateMode;
float CalciumPhosphateGroupDose;
float PhosphateCreditedDose;
float InhibitorDosageShown;
ProductLimitCheckFn ProductLimitCheck;
int LimitCheckSourceMode;
const StartValues kStartValues(RecordGroup::Engine, ModelInputBlock, CalciumPhosphateMode,
                               CalciumPhosphateGroupDose, PhosphateCreditedDose,
                               InhibitorDosageShown, ProductLimitCheck, LimitCheckSourceMode);

namespace {

constexpr float kDoseCeiling = 9999999.0f;
constexpr float kUnset = -99.0f;

// P[k] of a raw material.
float P(const ComponentRecord& r, int k) {
    return r.constants[k];
}

int ModelClass(const ComponentRecord& r) {
    return r.options[3];
}

bool SameTarget(int a, int b) {
    const bool aPhosphate = a == 3 || a == 39;
    const bool bPhosphate = b == 3 || b == 39;
    return a == b || (aPhosphate && bPhosphate);
}

// The general models' aliases of ResultVector codes.
int Alias(int code, bool product) {
    switch (code) {
    case 50:
        return 58;
    case 69:
        return 51;
    case 70:
        return product ? 52 : 70;
    case 71:
        return product ? 53 : 71;
    case 66:
        return 57;
    case 67:
        return 55;
    case 68:
        return 65;
    default:
        return code;
    }
}

double Ln(double x) {
    return std::log(x);
}

// exp(sum) held to 0 below -32 and 9999999 from 32 up.
float ClampedExp(float sum) {
    if (sum <= -32)
        return 0;
    if (sum >= 32)
        return kDoseCeiling;
    return static_cast<float>(std::exp(static_cast<double>(sum)));
}

// A[k] as it enters the sum: unchanged with constant form -1, else its logarithm (nothing for a
// non-positive A[k]).
float ConstantTerm(const ComponentRecord& r, int k) {
    if (r.switches[3] == -1)
        return r.intercept[k];
    return r.intercept[k] > 0 ? static_cast<float>(Ln(r.intercept[k])) : 0.0f;
}

float Kelvin(float t) {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return static_cast<float>((t - 32) * 0.5555555555555556 + 273.16);
    case 2:
        return t;
    default:
        return t + 273.16f;
    }
}

class Evaluation {
public:
    Evaluation(const ProductRecord& record, const ComponentModel* models, float* vector,
               float kelvin, const float* targets, float time, bool product)
        : record_(record), models_(models), v_(vector), kelvin_(kelvin), targets_(targets),
          time_(time), product_(product), rt_(1.987f * kelvin) {}

    std::int16_t Run(float* dose);
    std::int16_t Fail(float* dose);

private:
    const ComponentRecord& Rec(int i) const { return models_[i].record; }
    float Increments(int j, float fe, float mn) const;
    float EvaluateSaturation(int j);
    float EvaluateFixedForm(int j);
    float EvaluateGeneral(int j);
    void TermLimits(const TermRange& range, float v);
    void TargetLimitTest(int j);
    void CloseGroup(int start, int end, bool last, int next);

    const ProductRecord& record_;
    const ComponentModel* models_;
    float* v_;
    float kelvin_;
    const float* targets_;
    float time_;
    bool product_;
    float rt_;

    int n_ = 0;
    float d_[MaxComponentModels] = {};
    float g_[MaxComponentModels] = {};
    int groupIndex_ = 0;
    int groupTarget_ = 0;
    int groupKind_ = 0;
    float shareSum_ = 0;
    // The species the group's raw materials feed (SpeciesFed).
    ProductSpecies flags_;
    bool credit_ = false;
    std::int16_t L_ = 0;
    std::int16_t S_ = 0;
    float wp_ = 0, wy_ = 0, wz_ = 0;
    int currentCode_ = 0;
    float currentValue_ = 0;
    bool phosphateGroupSeen_ = false;
    // A model of the set read a variable that holds no value for the water: the set has no dose.
    bool withoutValue_ = false;
};

// Whether a term code names a result slot that holds no value: the variable is the water's, but
// the water has none of it (SlotHoldsValue, or a slot the engine did not compute, as in a water
// whose speciation did not settle). A code that names no variable at all is another matter: its
// term only makes its model invalid.
bool ResultWithoutValue(int code) {
    return code >= 0 && code < ResultSlot::Count &&
           !(SlotHoldsValue(ModelInputBlock, code) && ResultComputed(ModelInputBlock[code]));
}

// A saturation of the water vector (calcite, tricalcium phosphate) that a term reads with a
// coefficient other than 0 and that the engine did not compute.
bool SaturationWithoutValue(float saturation, float coefficient) {
    return coefficient != 0 && !ResultComputed(saturation);
}

float Evaluation::Increments(int j, float fe, float mn) const {
    const ComponentRecord& r = Rec(j);
    const float a = r.formulaWeight;
    float add = 0;
    if (P(r, 9) > 0 && a != 0 && fe > P(r, 10))
        add += (fe - P(r, 10)) * 0.001f * P(r, 9) / a;
    if (P(r, 5) > 0 && a != 0 && mn > P(r, 6))
        add += (mn - P(r, 6)) * 0.001f * P(r, 5) / a;
    return add;
}

// Kinds 0, 1 and 2, for a target value above 1 (kind 1: above 0): a power of the target value
// with two regimes.
float Evaluation::EvaluateSaturation(int j) {
    const ComponentRecord& r = Rec(j);
    const float v = targets_[j];
    int k = 0;
    if (r.thresholdFactor != 0 && models_[j].weightFraction != 0) {
        const double bound = 1 + r.thresholdFactor * std::exp(r.thresholdEnergy / rt_);
        k = v > bound ? 1 : 0;
    }
    if (r.targetLimit > 0) {
        if (v >= r.targetLimit)
            L_ = 2;
        else if (v > 0.9f * r.targetLimit && L_ == 0)
            L_ = 1;
    }
    float sum = ConstantTerm(r, k) + r.energyCoefficient[k] / rt_;
    if (time_ > 0)
        sum += r.inputLogCoefficient[k] * static_cast<float>(Ln(time_));
    sum += r.targetLogCoefficient[k] * static_cast<float>(Ln(v));
    if (r.modelKind == 2)
        sum += -2.303f * v_[WaterVector::Ph] * P(r, 0);
    float d = ClampedExp(sum);
    if (r.multiplier > 0)
        d *= r.multiplier;
    return d;
}

// Kind 3: a fixed form in the water's saturations, silica, index and pH.
float Evaluation::EvaluateFixedForm(int j) {
    const ComponentRecord& r = Rec(j);
    float sum = ConstantTerm(r, 0) + r.energyCoefficient[0] / rt_;
    if (time_ > 0)
        sum += r.inputLogCoefficient[0] * static_cast<float>(Ln(time_));
    const float calcite = v_[WaterVector::CalciteSat];
    if (SaturationWithoutValue(calcite, P(r, 0)))
        withoutValue_ = true;
    else if (calcite > 0)
        sum += P(r, 0) * static_cast<float>(Ln(calcite));
    const float silica = v_[WaterVector::Silica];
    if (silica > 0)
        sum += P(r, 1) * static_cast<float>(Ln(silica));
    const float index = v_[WaterVector::LarsonSkold];
    // The filled vector holds NotComputedResult for a Larson-Skold that holds no value: a model
    // with a Larson-Skold term cannot be evaluated on that water.
    if (!ResultComputed(index) && r.targetLogCoefficient[0] != 0)
        withoutValue_ = true;
    else if (index > 0 && ResultComputed(index))
        sum += r.targetLogCoefficient[0] * static_cast<float>(Ln(index));
    sum += -2.303f * v_[WaterVector::Ph] * P(r, 2);
    const float tcp = v_[WaterVector::TricalciumPhosphateSat];
    if (P(r, 11) > 0 && SaturationWithoutValue(tcp, P(r, 3)))
        withoutValue_ = true;
    else if (P(r, 11) > 0 && tcp > 0)
        sum += P(r, 3) * static_cast<float>(Ln(tcp));
    float d = ClampedExp(sum);
    if (r.multiplier > 0)
        d *= r.multiplier;
    return d;
}

void Evaluation::TermLimits(const TermRange& range, float v) {
    const float mn = range.minimum;
    const float mx = range.maximum;
    const bool hasMin = mn > kUnset;
    const bool hasMax = mx > kUnset;
    if (hasMin && hasMax) {
        if (L_ == 0 && (v >= mn || mn == -1) && v < 0.9f * mx) {
            // within range
        } else if (L_ == 0 && 0.9f * mx <= v && v < mx) {
            L_ = 1;
        } else if (L_ < 2 && v >= mx) {
            L_ = 2;
        }
    } else if (hasMin) {
        if (L_ == 0 && v < mn && mn != -1)
            L_ = 2;
    } else if (hasMax) {
        if (L_ == 0 && 0.9f * mx <= v && v < mx)
            L_ = 1;
        else if (L_ < 2 && v > mx)
            L_ = 2;
    }
}

// Kind 99: a constant and up to six transformed terms, then the output form.
float Evaluation::EvaluateGeneral(int j) {
    const ComponentRecord& r = Rec(j);
    float d = P(r, 0);
    bool invalid = false;
    for (int t = 0; t < 6; ++t) {
        const int code = r.terms[t].code;
        const int transform = r.terms[t].transform;
        currentCode_ = code;
        if (transform == 0)
            break;
        bool known = true;
        const float v =
            ModelVariableValue(code < 100 ? Alias(code, product_) : code, kelvin_, time_, &known);
        currentValue_ = v;
        if (ResultWithoutValue(code < 100 ? Alias(code, product_) : code))
            withoutValue_ = true;
        if (!known)
            invalid = true;
        const float c = P(r, 1 + t);
        bool refused = false;
        switch (transform) {
        case -1:
            d += c * v;
            break;
        case 1:
            if (v > 0)
                d += c * static_cast<float>(Ln(v));
            else
                refused = true;
            break;
        case 2:
            if (v > 1)
                d += c * static_cast<float>(Ln(v - 1));
            else
                refused = true;
            break;
        case 3:
            if (v > 0)
                d += c / v;
            else
                refused = true;
            break;
        case 4:
            if (v > 0)
                d += c / rt_;
            else
                refused = true;
            break;
        default:
            break;
        }
        if (refused && ModelClass(r) == 0 && code == r.targetCode)
            invalid = true;
        if (r.ranges[t].minimum == -1 && v == 0) {
            invalid = true;
            d = 0;
        }
        TermLimits(r.ranges[t], v);
    }
    if (invalid)
        return 0;
    const int outputForm = r.terms[6].transform;
    if (outputForm >= 0 && outputForm <= 2)
        d = ClampedExp(d);
    else if (outputForm == 3)
        d = d > 0 ? 1 / d : 0;
    else if (d < 0)
        d = 0;
    if (r.multiplier > 0)
        d *= r.multiplier;
    return d;
}

void Evaluation::TargetLimitTest(int j) {
    const ComponentRecord& r = Rec(j);
    const float limit = r.targetLimit;
    auto test = [&](float v) {
        if (L_ < 2 && limit > 0 && v > limit)
            L_ = 2;
        else if (L_ < 1 && limit > 0 && v >= 0.9f * limit)
            L_ = 1;
    };
    if (r.targetCode == currentCode_) {
        test(currentValue_);
    } else if (L_ < 2 && S_ < 2) {
        bool known = true;
        currentCode_ = r.targetCode;
        currentValue_ = ModelVariableValue(r.targetCode, kelvin_, time_, &known);
        test(currentValue_);
    }
}

void Evaluation::CloseGroup(int start, int end, bool last, int next) {
    float& g = g_[groupIndex_];
    g = 0;
    if (shareSum_ <= 0 || (!last && record_.molarTotal <= 0))
        return; // the next group's content flags add to these
    float x = 0, y = 0, f = 0;
    for (int i = start; i < end; ++i) {
        if (!(d_[i] > 0))
            continue;
        const ComponentModel& m = models_[i];
        x += m.molarShare * m.record.formulaWeight;
        y += m.molarShare / d_[i];
        f += m.weightFraction;
    }
    if (y > 0 && f > 0) {
        if (ModelClass(Rec(0)) == 2)
            g = (1 / f) * shareSum_ / y;
        else
            g = (1000 / f) * (x / shareSum_) * shareSum_ / y;
        if (groupTarget_ == 3 || groupTarget_ == 39) {
            if (CalciumPhosphateMode) {
                CalciumPhosphateGroupDose = g;
                phosphateGroupSeen_ = true;
            }
        } else if (flags_.orthophosphate && (groupKind_ == 3 || credit_)) {
            g -= wp_ / f;
            PhosphateCreditedDose = g;
            if (g < 0) {
                g = 0;
                PhosphateCreditedDose = 0;
                S_ = ModelStatus::NegativeOrPhosphateRisk;
            }
        } else if (flags_.pyrophosphate && (groupKind_ == 3 || credit_)) {
            g -= wy_ / f;
            if (g < 0) {
                g = 0;
                S_ = ModelStatus::NegativeOrPhosphateRisk;
            }
        } else if (flags_.zinc && (groupKind_ == 3 || credit_)) {
            g -= wz_ / f;
            if (g < 0) {
                g = 0;
                S_ = ModelStatus::NegativeOrPhosphateRisk;
            }
        }
    }
    if (!last)
        flags_ = SpeciesFed(Rec(next));
}

std::int16_t Evaluation::Run(float* dose) {
    wp_ = v_[WaterVector::Orthophosphate];
    wy_ = v_[WaterVector::Pyrophosphate];
    wz_ = v_[WaterVector::Zinc];
    v_[WaterVector::OrthophosphateAdded] = 0;
    v_[WaterVector::Pyrophosphate] = 0;
    v_[WaterVector::Zinc] = 0;

    n_ = std::clamp<int>(record_.componentCount, 0, MaxComponentModels);
    float fe = 0;
    float mn = 0;
    int groupStart = 0;
    if (n_ > 0) {
        groupTarget_ = Rec(0).targetCode;
        groupKind_ = Rec(0).modelKind;
        flags_ |= SpeciesFed(Rec(0));
        credit_ = ModelClass(Rec(0)) == 1 || Rec(0).modelKind == 3;
    }
    for (int j = 0; j < n_; ++j) {
        const ComponentRecord& r = Rec(j);
        const float a = r.formulaWeight;
        fe = (P(r, 9) > 0 && a != 0) ? IronToMgL(v_[WaterVector::Iron]) : 0.0f;
        mn = (P(r, 5) > 0 && a != 0)
                 ? ManganeseToMgL(ModelInputBlock[ModelInputAnalysisBase + IonSlot::Manganese])
                 : 0.0f;
        if (!SameTarget(r.targetCode, groupTarget_)) {
            const int closedKind = groupKind_;
            CloseGroup(groupStart, j, false, j);
            if (ModelClass(r) == 1 || closedKind == 3)
                credit_ = true;
            ++groupIndex_;
            shareSum_ = 0;
            groupTarget_ = r.targetCode;
            groupKind_ = r.modelKind;
            groupStart = j;
        }
        flags_ |= SpeciesFed(r);

        float d = 0;
        switch (r.modelKind) {
        case 0:
        case 1:
        case 2:
            // A target without a value (NotComputedResult, as the drivers fill it) is no target.
            if (!ResultComputed(targets_[j]))
                withoutValue_ = true;
            else if (targets_[j] > (r.modelKind == 1 ? 0.0f : 1.0f))
                d = EvaluateSaturation(j) + Increments(j, fe, mn);
            break;
        case 3:
            d = EvaluateFixedForm(j) + Increments(j, fe, mn);
            break;
        case 99:
            d = EvaluateGeneral(j) + Increments(j, fe, mn);
            break;
        default: // 66 and unknown kinds give no dose
            break;
        }
        d_[j] = d;
        if (d > 0)
            shareSum_ += models_[j].molarShare;
        TargetLimitTest(j);
        if (d > 0 && S_ < L_)
            S_ = L_;
        if (j == n_ - 1)
            CloseGroup(groupStart, n_, true, j);
    }

    // A model that read a variable without a value has no dose, and the set's dose, the largest of
    // its groups', is then no number either: N/A, never the 0 of "no treatment needed".
    if (withoutValue_)
        return Fail(dose);

    float result = n_ > 0 ? g_[0] : 0.0f;
    bool finite = n_ == 0 || std::isfinite(g_[0]);
    for (int k = 1; k <= groupIndex_ && n_ > 0; ++k) {
        finite = finite && std::isfinite(g_[k]);
        if (g_[k] > result)
            result = g_[k];
    }
    // A group dose that is no finite number leaves the model without a result: nothing is added
    // to the water and the dose is reported as failed rather than stored.
    if (!finite || !std::isfinite(result))
        return Fail(dose);

    // Manganese and iron: the extra dose E, added once.
    float m[MaxComponentModels] = {};
    float shareSum2 = 0;
    if (mn > 0) {
        for (int i = 0; i < n_; ++i) {
            const ComponentRecord& r = Rec(i);
            if (P(r, 5) > 0 && r.formulaWeight != 0 && mn > P(r, 6))
                m[i] = (mn - P(r, 6)) * 0.001f * P(r, 5) / r.formulaWeight;
            if (m[i] > 0)
                shareSum2 += models_[i].molarShare;
        }
    }
    float extra = 0;
    if (fe > 0) {
        float y2 = 0, f2 = 0, x2 = 0;
        for (int i = 0; i < n_; ++i) {
            const ComponentRecord& r = Rec(i);
            float e = 0;
            if (P(r, 9) > 0 && r.formulaWeight != 0 && fe > P(r, 10))
                e = m[i] + (fe - P(r, 10)) * 0.001f * P(r, 9) / r.formulaWeight;
            if (e > 0) {
                y2 += models_[i].molarShare / e;
                f2 += models_[i].weightFraction;
                x2 += models_[i].molarShare * r.formulaWeight;
                shareSum2 += models_[i].molarShare;
            }
        }
        if (y2 > 0 && f2 > 0)
            extra = (1000 / f2) * x2 * shareSum2 / y2;
    }

    // What the dose brings to the water.
    for (int i = 0; i < n_; ++i) {
        const float f = models_[i].weightFraction;
        if (!(f > 1e-6f))
            continue;
        const ComponentRecord& r = Rec(i);
        const ProductSpecies fed = SpeciesFed(r);
        if (fed.orthophosphate)
            v_[WaterVector::OrthophosphateAdded] += result * P(r, 11) * f * 0.01f;
        if (fed.pyrophosphate)
            v_[WaterVector::Pyrophosphate] += result * P(r, 7) * f * 0.01f;
        if (fed.zinc)
            v_[WaterVector::Zinc] += result * P(r, 8) * f * 0.01f;
    }

    if (product_ && v_[WaterVector::OrthophosphateAdded] > 0 && CalciumPhosphateMode &&
        phosphateGroupSeen_ &&
        (CalciumPhosphateGroupDose > PhosphateCreditedDose || CalciumPhosphateGroupDose == 0 ||
         result > PhosphateCreditedDose) &&
        (ModelInputBlock[ResultSlot::TricalciumPhosphateSat] > 2.0f ||
         ModelInputBlock[ResultSlot::HydroxyapatiteSat] > 2.0f))
        S_ = ModelStatus::NegativeOrPhosphateRisk;

    const int modelClass = n_ > 0 ? ModelClass(Rec(0)) : 0;
    if (modelClass == 2) {
        if (product_)
            S_ = 0;
        if (record_.productLimit > kUnset) {
            L_ = record_.productLimit > result ? 0 : ModelStatus::RateLimit;
            if (product_)
                S_ = L_;
        }
    }
    if (modelClass < 2)
        result += extra;
    else if (modelClass == 2 && UnitSettings.choices[UnitField::CorrosionRate] != 0)
        result *= 0.0254f;
    if (!std::isfinite(result))
        return Fail(dose);
    *dose = result;
    return product_ ? S_ : L_;
}

std::int16_t Evaluation::Fail(float* dose) {
    v_[WaterVector::OrthophosphateAdded] = 0;
    v_[WaterVector::Pyrophosphate] = 0;
    v_[WaterVector::Zinc] = 0;
    *dose = NotComputedResult;
    return ModelStatus::Failed;
}

std::int16_t Evaluate(const ProductRecord& record, const ComponentModel* models, float* vector,
                      float temperature, const float* targets, float time, float* dose,
                      bool product) {
    if (!CalciumPhosphateMode) {
        CalciumPhosphateGroupDose = 0;
        PhosphateCreditedDose = 0;
    }
    *dose = 0;
    const float kelvin = Kelvin(temperature);
    if (kelvin <= 250)
        return 0;
    Evaluation evaluation(record, models, vector, kelvin, targets, time, product);
    std::int16_t status = evaluation.Run(dose);
    // A product evaluated on a water makes the model the limit check's source, whether or not a
    // dose comes out for the check to grade.
    if (product)
        LimitCheckSourceMode = 99;
    if (status == ModelStatus::Failed)
        return status;
    if (product) {
        const int r = ProductLimitCheck != nullptr
                          ? ProductLimitCheck(vector, temperature, targets, time)
                          : -1;
        // The worse of the model's own status and the limit check's reaches the user.
        if (r > status)
            status = static_cast<std::int16_t>(r);
    }
    return status;
}

} // namespace

ModelWaterSpecies ModelSpeciesOf(const float* analysis) {
    return {PhosphateToMgL(analysis[IonSlot::Orthophosphate]),
            PyrophosphateToMgL(analysis[IonSlot::Pyrophosphate]),
            ZincToMgL(analysis[IonSlot::Zinc])};
}

void FillModelInputBlock(const float* results, const float* analysis) {
    std::copy(results, results + ResultSlot::Count, ModelInputBlock);
    std::copy(analysis, analysis + IonSlot::Count, ModelInputBlock + ModelInputAnalysisBase);
}

void FillModelWaterVector(const float* analysis, const float* results,
                          const ModelWaterSpecies& species, float* vector) {
    std::fill(vector, vector + WaterVector::Count, 0.0f);
    vector[WaterVector::Ph] = analysis[IonSlot::Ph];
    // The Larson-Skold as a target reads it: one that holds no value gives NotComputedResult, on
    // which the fixed form gives no dose.
    vector[WaterVector::LarsonSkold] =
        ModelTargetValue(ResultSlot::LarsonSkold, results, analysis, 0.0f, false);
    vector[WaterVector::CalciteSat] = results[ResultSlot::CalciteSat];
    vector[WaterVector::Silica] = analysis[IonSlot::Silica];
    vector[WaterVector::Iron] = analysis[IonSlot::Iron];
    vector[WaterVector::Orthophosphate] = species.orthophosphate;
    vector[WaterVector::TricalciumPhosphateSat] = results[ResultSlot::TricalciumPhosphateSat];
    vector[WaterVector::Pyrophosphate] = species.pyrophosphate;
    vector[WaterVector::Zinc] = species.zinc;
}

void FillModelInputs(const float* analysis, const float* results, float* vector) {
    FillModelWaterVector(analysis, results, ModelSpeciesOf(analysis), vector);
    FillModelInputBlock(results, analysis);
}

float ModelVariableValue(int code, float kelvin, float time, bool* known) {
    return ReadModelVariable(VariableReader::Models, code, ModelBlockWater(kelvin, time), known);
}

float ModelTargetValue(int code, const float* results, const float* analysis, float time,
                       bool ironInMgL) {
    const ModelVariableWater water{.results = results,
                                   .analysis = analysis,
                                   .kelvin = 0.0f,
                                   .time = time,
                                   .corrosionRate = CorrosionTarget,
                                   .inhibitorDosage = 0.0f};
    const VariableReader reader =
        ironInMgL ? VariableReader::CouplingTargets : VariableReader::DriverTargets;
    bool known = false;
    const float value = ReadModelVariable(reader, code, water, &known);
    if (!known && ModelVariableReading(reader, code).source == VariableSource::Result)
        return NotComputedResult;
    return value;
}

std::int16_t CalcProductDosage(const ProductRecord& record, const ComponentModel* models,
                               float* vector, float temperature, const float* targetValues,
                               float time, float* dose) {
    return Evaluate(record, models, vector, temperature, targetValues, time, dose, true);
}

std::int16_t CalcProductDosageAlt(const ProductRecord& record, const ComponentModel* models,
                                  float* vector, float temperature, const float* targetValues,
                                  float time, float* dose) {
    return Evaluate(record, models, vector, temperature, targetValues, time, dose, false);
}
