// CheckProductLimits and its pieces: the merge of the two products' limit tables, the values of
// the water by parameter code, the grades, the graph-point road and the older one-code form.
#include "products/limit_check.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/model_variables.h"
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

// Grades a water against the limits of up to two products. The products' tables are merged into
// LimitCheckLimits. Each enabled code's value is then read and graded into a row, and the worst
// grade is returned. The graph-point path loads a stored profile point into the model input block
// before it runs the same check. The one-code form grades a supplied value against a fresh merge
// and leaves the rows cleared. The rows, the source record and the merged table are shared globals
// that the next run overwrites.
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
    // The undefined cases go first because fmin would let the -99 marker win over a real minimum:
    // -99 and 5 must give 5. With both defined the wider range is kept, so minima 5 and 7 give 5
    // and maxima 5 and 7 give 7.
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
        // The codes keep their old contents, so a code may only be trusted where its slot is
        // enabled.
        combined.enabled[i] = 0;
    }
}

void ClearRows() {
    for (LimitCheckRow& row : LimitCheckRows) {
        row = {};
        // Zero would be a real bound, so the cleared rows need the marker in both bounds.
        row.minimum = MissingValue;
        row.limit = MissingValue;
    }
}

// Returns the first enabled slot holding code, or -1. The enabled test matters because disabled
// slots can still hold stale codes.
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
    // A new code keeps its own index if it can. If both products use slot 0 for different codes,
    // product one's takes 0 and product two's goes to 1; a new code from product one's slot 1 then
    // finds 1 taken and moves to 2.
    at = combined.enabled[s] == 0 ? s : -1;
    for (int i = 0; at < 0 && i < LimitSlotCount; ++i)
        if (combined.enabled[i] == 0)
            at = i;
    if (at < 0)
        return; // thirty distinct codes already: no room (cannot happen with two tables' slots)
    combined.enabled[at] = 1;
    combined.code[at] = code;
    // Undefined bounds become exactly MissingValue here, as in MergeBound, because GradeLimitValue
    // recognises an absent bound by equality alone. A raw -150 would be graded as a real bound.
    combined.minimum[at] = Defined(from.minimum[s]) ? from.minimum[s] : MissingValue;
    combined.maximum[at] = Defined(from.maximum[s]) ? from.maximum[s] : MissingValue;
}

// The temperature in kelvin by the user's temperature unit.
float KelvinOf(float t) {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        // For example 212 gives 100 + 273.16 = 373.16.
        return static_cast<float>((t - 32.0f) * (5.0 / 9.0) + 273.16);
    case 1:
        return t + 273.16f;
    default:
        return t;
    }
}

// A product takes part only when its flag is exactly 1; with neither, the merged table is left
// empty.
void MergeTakingPart() {
    MergeProductLimits(SlotFlags.productOne == 1 ? &ProductOne.limits : nullptr,
                       SlotFlags.productTwo == 1 ? &ProductTwo.limits : nullptr, LimitCheckLimits);
}

} // namespace

// The result is cleared before the inputs are read, so combined must not be one of the two input
// tables.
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
        // The band lies below the limit for either sign. A limit of 10 starts it at 9, so 9.5 is
        // borderline and 8 is OK. A limit of -2 starts it at -2.2, where 0.9 x limit would give
        // -1.8, above the limit itself. A limit of 0 has no band.
        const float band = mx > 0.0f ? 0.9f * mx : mx - 0.1f * std::fabs(mx);
        return v >= band ? LimitBorderline : LimitOk;
    }
    // Reached only without a limit; when both bounds exist, a value just above the minimum is OK.
    // With a minimum of 100 alone, 105 is borderline and 115 is OK.
    if (hasMinimum && v < 1.1 * static_cast<double>(mn))
        return LimitBorderline;
    return LimitOk;
}

float LimitCheckValue(int code, float kelvin, float time, bool* known) {
    return ReadModelVariable(VariableReader::LimitCheck, code, ModelBlockWater(kelvin, time),
                             known);
}

int CheckProductLimits(const float* /*unusedVector*/, float temperature,
                       const float* /*unusedTargets*/, float time) {
    if (ModelClassOf(WorkingProduct.record) == 2)
        return 0;
    ClearRows();
    MergeTakingPart();
    const float kelvin = KelvinOf(temperature);
    int worst = LimitOk;
    int k = 0;
    for (int s = 0; s < LimitSlotCount; ++s) {
        if (LimitCheckLimits.enabled[s] == 0)
            continue;
        // Rows are packed from the front: enabled slots 0, 4 and 7 fill rows 0, 1 and 2.
        // ShowLimitCheck counts rows up to the first empty one, so there must be no gaps, and a
        // row number is not a slot number.
        LimitCheckRow& row = LimitCheckRows[k++];
        const int code = LimitCheckLimits.code[s];
        bool known = false;
        row.present = 1;
        row.minimum = LimitCheckLimits.minimum[s];
        row.limit = LimitCheckLimits.maximum[s];
        row.value = LimitCheckValue(code, kelvin, time, &known);
        row.valueKnown = known ? 1 : 0;
        GetLimitCaption(static_cast<std::int16_t>(code), row.caption);
        // An unknown value comes back as 0, which would fall below any positive minimum, so it is
        // not graded and cannot raise the worst grade.
        row.status = known ? GradeLimitValue(row.value, row.minimum, row.limit) : LimitOk;
        // This relies on the grade constants rising with severity.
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
    // If the kind names no profile or the point is out of range, CheckWater and CheckResults keep
    // the point loaded before, and that one is checked again.
    if (table != nullptr && k >= 0 && k < ProfilePoints) {
        CopyAnalysisValues(CheckWater, table->waters[k]);
        CheckResults = table->results[k];
        // A blend point carries 36 analysis values; the rest of its water is empty.
        if (table == &BlendProfile)
            for (int i = 36; i < IonSlot::Count; ++i)
                CheckWater[i] = 0.0f;
    }
    // The constant orthophosphate replaces the profile's value before the input block is filled,
    // so the check sees it. WorkingAnalysis keeps the replacement after the check.
    if (ConstantValueSet.summary != 0 && ConstantValueSet.flags[0] != 0) {
        CheckWater[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
        WorkingAnalysis.values[IonSlot::Orthophosphate] = ConstantValueSet.values[0];
    }
    // The check reads its values from the input block, not from CheckWater, so the block must be
    // filled first.
    FillModelInputBlock(CheckResults.slot, CheckWater);
    // The worst grade is dropped here; callers of this path read LimitCheckRows.
    CheckProductLimits(nullptr, CheckWater[IonSlot::Temperature], nullptr, ModelTimeCopy);
    return 0;
}

int CheckProductLimitsOld(int code, double value) {
    if (ModelClassOf(WorkingProduct.record) == 2)
        return 0;
    ClearRows();
    MergeTakingPart();
    const float v = static_cast<float>(value);
    const int s = EnabledSlotOf(LimitCheckLimits, code);
    // A code that neither product limits gets 0, the same number as LimitOk.
    if (s < 0)
        return 0;
    bool known = true;
    float graded = v;
    if (code >= 0 && code <= 79) {
        known = ResultComputed(v); // one value without its water: only a value not computed shows
    } else {
        // The argument stands in for what the code reads, but for the analysis slots 42, 43 and
        // 47, which are read from the input block.
        ModelVariableWater water = ModelBlockWater(code == 115 ? KelvinOf(v) : 298.16f, v);
        water.corrosionRate = v;
        water.inhibitorDosage = v;
        float analysis[IonSlot::Count];
        // The substitution is made in a local copy so that it does not write into the array
        // water.analysis pointed to. Code 105, for instance, puts v in slot 5. The copy must stay
        // alive until ReadModelVariable has run.
        std::memcpy(analysis, water.analysis, sizeof analysis);
        if (code >= 100 && code <= 141)
            analysis[code - 100] = v;
        water.analysis = analysis;
        graded = ReadModelVariable(VariableReader::LimitCheck, code, water, &known);
    }
    if (!known)
        return LimitOk;
    return GradeLimitValue(graded, LimitCheckLimits.minimum[s], LimitCheckLimits.maximum[s]);
}

void InstallProductLimitCheck() {
    ProductLimitCheck = CheckProductLimits;
}
