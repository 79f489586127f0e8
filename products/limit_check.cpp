// CheckProductLimits and its pieces: the merge of the two products' limit tables, the values of
// the water by parameter code, the grades, the graph-point road and the older one-code form.
#include "products/limit_check.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "state/input_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "engine/results.h"

#include <cmath>
#include <cstring>

LimitCheckRow LimitCheckRows[LimitSlotCount];
LimitCheckSourceRecord LimitCheckSource;

namespace {

// The water and results of the last profile point loaded for a graph-point check.
float CheckWater[IonSlot::Count];
ResultVector CheckResults;

const StartValues kStartValues(RecordGroup::Program, LimitCheckRows, LimitCheckSource, CheckWater,
                               CheckResults);

bool Defined(float v) {
    return v > MissingValue;
}

// The smaller of two minima (or the larger of two maxima) where defined; -99 when neither is.
float MergeBound(float a, float b, bool smaller) {
    if (!Defined(a))
        return Defined(b) ? b : MissingValue;
    if (!Defined(b))
        return a;
    return smaller ? std::fmin(a, b) : std::fmax(a, b);
}

void ClearCombined(ProductLimits& combined) {
    for (int i = 0; i < LimitSlotCount; ++i) {
        combined.minimum[i] = MissingValue;
        combined.maximum[i] = MissingValue;
        combined.reserved240[i] = MissingValue;
        combined.reserved360[i] = MissingValue;
        combined.enabled[i] = 0;
    }
}

void ClearRows() {
    for (LimitCheckRow& row : LimitCheckRows) {
        row = {};
        row.minimum = MissingValue;
        row.limit = MissingValue;
    }
}

int EnabledSlotOf(const ProductLimits& table, int code) {
    for (int i = 0; i < LimitSlotCount; ++i)
        if (table.enabled[i] != 0 && table.code[i] == code)
            return i;
    return -1;
}

void MergeSlot(ProductLimits& combined, const ProductLimits& from, int s) {
    const std::int16_t code = from.code[s];
    int at = EnabledSlotOf(combined, code);
    if (at >= 0) {
        combined.minimum[at] = MergeBound(combined.minimum[at], from.minimum[s], true);
        combined.maximum[at] = MergeBound(combined.maximum[at], from.maximum[s], false);
        return;
    }
    at = combined.enabled[s] == 0 ? s : -1;
    for (int i = 0; at < 0 && i < LimitSlotCount; ++i)
        if (combined.enabled[i] == 0)
            at = i;
    if (at < 0)
        return; // thirty distinct codes already: no room (cannot happen with two tables' slots)
    combined.enabled[at] = 1;
    combined.code[at] = code;
    combined.minimum[at] = Defined(from.minimum[s]) ? from.minimum[s] : MissingValue;
    combined.maximum[at] = Defined(from.maximum[s]) ? from.maximum[s] : MissingValue;
}

// The temperature in kelvin by the user's temperature unit.
float KelvinOf(float t) {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return static_cast<float>((t - 32.0f) * (5.0 / 9.0) + 273.16);
    case 1:
        return t + 273.16f;
    default:
        return t;
    }
}

float CorrosionValue(float v) {
    return UnitSettings.choices[UnitField::CorrosionRate] != 0 ? v / 0.0254f : v;
}

// An analysis value (in the user's unit) of code 100..163 converted for the check.
float AnalysisValue(int code, float v, float kelvin, bool* known) {
    *known = true;
    switch (code) {
    case 100:
    case 101:
    case 142:
    case 147:
        return v;
    case 102:
        return ChlorideToMgL(v);
    case 103:
        return SulfateToMgL(v);
    case 104:
        return SilicaToMgL(v);
    case 105:
        return PhosphateToMgL(v);
    case 107:
        return CalciumToMgL(v);
    case 108:
        return MagnesiumToMgL(v);
    case 111:
        return IronToMgL(v);
    case 115:
        return kelvin / 1.987f;
    case 119:
        return ConvertAnalysisSlot19(v);
    case 135:
        return ConvertAnalysisSlot35(v);
    case 136:
        return ConvertAnalysisSlot36(v);
    case 143:
        return AcidityToMgL(v);
    default:
        break;
    }
    if (code >= 100 && code <= 141)
        return v * GetUnitFactor(static_cast<unsigned>(code - 100));
    *known = false;
    return 0.0f;
}

void MergeTakingPart() {
    MergeProductLimits(SlotFlags.productOne == 1 ? &ProductOne.limits : nullptr,
                       SlotFlags.productTwo == 1 ? &ProductTwo.limits : nullptr, LimitCheckLimits);
}

} // namespace

void MergeProductLimits(const ProductLimits* one, const ProductLimits* two,
                        ProductLimits& combined) {
    ClearCombined(combined);
    for (int s = 0; s < LimitSlotCount; ++s) {
        if (one != nullptr && one->enabled[s] != 0)
            MergeSlot(combined, *one, s);
        if (two != nullptr && two->enabled[s] != 0)
            MergeSlot(combined, *two, s);
    }
}

int GradeLimitValue(float v, float mn, float mx) {
    const bool hasMinimum = mn != MissingValue;
    const bool hasLimit = mx != MissingValue;
    if (hasMinimum && v < mn)
        return LimitOut;
    if (hasLimit) {
        if (v >= mx)
            return LimitOut;
        const float band = mx > 0.0f ? 0.9f * mx : mx - 0.1f * std::fabs(mx);
        return v >= band ? LimitBorderline : LimitOk;
    }
    if (hasMinimum && v < 1.1 * static_cast<double>(mn))
        return LimitBorderline;
    return LimitOk;
}

float LimitCheckValue(int code, float kelvin, float time, bool* known) {
    *known = true;
    // A result slot that holds no value (SlotHoldsValue) is nothing to grade: its row reads N/A,
    // graded OK.
    if (code >= 0 && code <= 79 && !SlotHoldsValue(ModelInputBlock, code)) {
        *known = false;
        return 0.0f;
    }
    if (code >= 0 && code <= 79)
        return ModelInputBlock[code];
    if (code >= 100 && code <= 163)
        return AnalysisValue(code, ModelInputBlock[ModelInputAnalysisBase + code - 100], kelvin,
                             known);
    if (code == 200)
        return time;
    if (code == 301 || code == 302)
        return CorrosionValue(CorrosionTarget);
    if (code == 401)
        return InhibitorDosageShown;
    *known = false;
    return 0.0f;
}

int CheckProductLimits(const float* /*unusedVector*/, float temperature,
                       const float* /*unusedTargets*/, float time) {
    if (WorkingProduct.record.components[0].options[3] == 2)
        return 0;
    ClearRows();
    MergeTakingPart();
    const float kelvin = KelvinOf(temperature);
    int worst = LimitOk;
    int k = 0;
    for (int s = 0; s < LimitSlotCount; ++s) {
        if (LimitCheckLimits.enabled[s] == 0)
            continue;
        LimitCheckRow& row = LimitCheckRows[k++];
        const int code = LimitCheckLimits.code[s];
        bool known = false;
        row.present = 1;
        row.minimum = LimitCheckLimits.minimum[s];
        row.limit = LimitCheckLimits.maximum[s];
        row.value = LimitCheckValue(code, kelvin, time, &known);
        row.valueKnown = known ? 1 : 0;
        GetLimitCaption(static_cast<std::int16_t>(code), row.caption);
        row.status = known ? GradeLimitValue(row.value, row.minimum, row.limit) : LimitOk;
        if (row.status > worst)
            worst = row.status;
    }
    return worst;
}

int LoadLimitCheckInputs() {
    if (SlotFlags.productOne == 0 && SlotFlags.productTwo == 0)
        return 0;
    const int k = LimitCheckSource.point;
    const ProfileTableRecord* table = nullptr;
    switch (LimitCheckSource.kind) {
    case 1:
    case 11:
        table = &TempProfile;
        break;
    case 2:
    case 12:
        table = &PhProfile;
        break;
    case 3:
        table = &BlendProfile;
        break;
    default:
        break;
    }
    if (table != nullptr && k >= 0 && k < ProfilePoints) {
        CopyAnalysisValues(CheckWater, table->waters[k]);
        CheckResults = table->results[k];
        // A blend point carries 36 analysis values; the rest of its water is empty.
        if (table == &BlendProfile)
            for (int i = 36; i < IonSlot::Count; ++i)
                CheckWater[i] = 0.0f;
    }
    if (ConstantValueSet.summary != 0 && ConstantValueSet.flags[0] != 0) {
        CheckWater[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
        WorkingAnalysis.values[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
    }
    FillModelInputBlock(CheckResults.slot, CheckWater);
    CheckProductLimits(nullptr, CheckWater[IonSlot::Temperature], nullptr, ModelTimeCopy);
    return 0;
}

int CheckProductLimitsOld(int code, double value) {
    if (WorkingProduct.record.components[0].options[3] == 2)
        return 0;
    ClearRows();
    MergeTakingPart();
    const float v = static_cast<float>(value);
    const float kelvin = code == 115 ? KelvinOf(v) : 298.16f;
    const int s = EnabledSlotOf(LimitCheckLimits, code);
    if (s < 0)
        return 0;
    bool known = true;
    float graded = v;
    if (code == 301 || code == 302)
        graded = CorrosionValue(v);
    else if (code == 142 || code == 143 || code == 147)
        graded = LimitCheckValue(code, kelvin, 0.0f, &known);
    else if (code >= 100 && code <= 141)
        graded = AnalysisValue(code, v, kelvin, &known);
    else if (code >= 0 && code <= 79)
        known = ResultComputed(v); // one value without its water: only a value not computed shows
    else if (code != 200 && code != 401)
        known = false;
    if (!known)
        return LimitOk;
    return GradeLimitValue(graded, LimitCheckLimits.minimum[s], LimitCheckLimits.maximum[s]);
}

void InstallProductLimitCheck() {
    ProductLimitCheck = CheckProductLimits;
}
