// BuildProductLimits and ResetLimits.
#include "products/product_limits.h"

namespace {

// Leaves code and enabled to the callers, which treat them differently.
void ClearValues(ProductLimits& limits, int slot) {
    limits.minimum[slot] = MissingValue;
    limits.maximum[slot] = MissingValue;
    limits.reserved240[slot] = MissingValue;
    limits.reserved360[slot] = MissingValue;
}

// Ryznar and Puckorius indices scale the other way: the stated limit is a minimum.
bool LimitIsMinimum(int code) {
    return code == 11 || code == 31;
}

// Merges in two ways: the raw material's own limit overwrites, so the last one wins, while a
// term's range only widens what is there.
void MergeRawMaterial(ProductLimits& limits, const ComponentRecord& raw) {
    if (raw.modelKind != 0 && raw.modelKind != 99 && raw.modelKind != 101)
        return;
    // The raw material's own limit replaces what earlier raw materials merged.
    int own = FixedLimitSlot(raw.targetCode);
    if (own >= 0) {
        if (LimitIsMinimum(raw.targetCode))
            limits.minimum[own] = raw.targetLimit;
        else
            limits.maximum[own] = raw.targetLimit;
        limits.code[own] = raw.targetCode;
        limits.enabled[own] = 1;
    }
    // The first term the layout lists merges its range; an empty term (code 0) counts as calcite.
    for (int j = 0; j < 6; ++j) {
        int slot = FixedLimitSlot(raw.terms[j].code);
        if (slot < 0)
            continue;
        limits.enabled[slot] = 1;
        limits.code[slot] = raw.terms[j].code;
        if (raw.ranges[j].maximum > limits.maximum[slot])
            limits.maximum[slot] = raw.ranges[j].maximum;
        // The first real minimum replaces MissingValue, later ones only if smaller: 2.0, then 1.5,
        // then 3.0 leaves 1.5.
        if (raw.ranges[j].minimum > MissingValue &&
            (limits.minimum[slot] == MissingValue || limits.minimum[slot] > raw.ranges[j].minimum))
            limits.minimum[slot] = raw.ranges[j].minimum;
        break;
    }
}

} // namespace

int FixedLimitSlot(int code) {
    for (int slot = 0; slot < FixedLimitCodeCount; ++slot)
        if (FixedLimitCodes[slot] == code)
            return slot;
    return -1;
}

void BuildProductLimits(ProductSlot& slot) {
    ProductLimits& limits = slot.limits;
    // Everything is cleared first because merging compares with the values already in the table. A
    // count of zero leaves every slot disabled.
    for (int i = 0; i < LimitSlotCount; ++i) {
        ClearValues(limits, i);
        limits.enabled[i] = 0;
    }
    for (int i = 0; i < FixedLimitCodeCount; ++i)
        limits.code[i] = FixedLimitCodes[i];

    int count = slot.record.componentCount;
    if (count > MaxComponentModels)
        count = MaxComponentModels;
    for (int i = 0; i < count; ++i) {
        // The whole count picks the source: with 8, all eight come from the models, the first
        // seven included; with 7, all come from the record.
        if (count > RecordComponents)
            MergeRawMaterial(limits, slot.models[i].record);
        else
            MergeRawMaterial(limits, slot.record.components[i]);
    }
}

void BuildProductLimits() {
    BuildProductLimits(WorkingProduct);
}

int ResetLimits(int /*unused*/, ProductLimits* limits) {
    static constexpr std::int16_t DefaultCodes[9] = {0, 5, 73, 72, 2, 20, 111, 112, 47};
    for (int i = 0; i < LimitSlotCount; ++i) {
        ClearValues(*limits, i);
        limits->code[i] = 0;
    }
    for (int i = 0; i < 9; ++i)
        limits->code[i] = DefaultCodes[i];
    // Slots 0 to 8 hold the defaults, 9 to 19 hold -1, and the rest keep the 0 set above.
    for (int i = 9; i <= 19; ++i)
        limits->code[i] = -1;
    // If limits is the working product's own table, this replaces the codes of slots 0 to 22
    // again.
    BuildProductLimits();
    return 0;
}
