/*
 * Searches a product or metallurgy for the first number that is out of range or not finite, and
 * returns a result that says which raw material and which value it was. CheckProductValues is the
 * widest check: it runs the record check, then goes through the component models in use, then the
 * limit table. Raw materials in the record and in the models pass through the same
 * CheckRawMaterialValues. A default-constructed result means accepted, so each check returns early
 * on a refusal and falls through to an empty result. The checks only read the records and share no
 * state.
 */
#include "state/product_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// %g rounds to six significant digits, so the single-precision 0.0001 prints as "0.0001" and not
// with its binary remainder.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The field has a fixed size and may lack a terminator, so the scan stops at size as well. Padding
// is dropped: "AMP   " gives "AMP", and a field of blanks gives an empty name.
std::string FieldName(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0')
        ++n;
    std::string name(field, n);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Whether a name is text a message can show: no control character and no byte that the
// program's character set (Windows-1252) leaves undefined. A damaged file's name field may hold
// any bytes.
bool PrintableName(const std::string& name) {
    for (const char ch : name) {
        // Where char is signed, a byte such as 0xE9 would be negative and fall below 0x20, so
        // accented letters would be refused without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return false;
    }
    return true;
}

// "Raw material 2 (AMP)", or "The raw material (AMP)" for a file of its own; the number alone when
// the name is empty or not text.
std::string RawMaterialName(const ComponentRecord& raw, int component) {
    const std::string name = FieldName(raw.name, sizeof raw.name);
    std::string text =
        component < 0 ? "The raw material" : "Raw material " + std::to_string(component + 1);
    if (!name.empty() && PrintableName(name))
        text += " (" + name + ")";
    return text;
}

ProductValueCheck Refused(int component, std::string message) {
    return {false, component, std::move(message)};
}

// Holds the float by value, so a member of a packed record is copied at the call and no reference
// to a misaligned float is formed.
struct NamedValue {
    const char* name;
    float value;
};

// Infinities are refused as well as NaN, with the same wording. The order of the list decides
// which value is named when several are bad.
ProductValueCheck FirstNotFinite(std::initializer_list<NamedValue> values, const std::string& who,
                                 int component) {
    for (const NamedValue& v : values)
        if (!std::isfinite(v.value))
            return Refused(component, who + ": its " + v.name + " is not a number.");
    return {};
}

// The records are byte-packed: their float arrays are read value by value, unaligned.
ProductValueCheck FirstNotFinite(const void* values, int count, const char* name,
                                 const std::string& who, int component) {
    for (int i = 0; i < count; ++i) {
        float value = 0;
        std::memcpy(&value, static_cast<const unsigned char*>(values) + i * sizeof value,
                    sizeof value);
        if (!std::isfinite(value))
            return Refused(component, who + ": its " + name + " " + std::to_string(i + 1) +
                                          " is not a number.");
    }
    return {};
}

// A row's weight fraction the form would not take, named with its raw material.
std::string FractionRefusal(const ProductRecord& record, int row) {
    // A fraction of 1.5 in row 1 reads "Raw material 2 (AMP): its weight fraction 1.5 lies outside
    // 0.0001 to 1.01 (0.01 to 101 %)." The percentages are fixed text and must be changed together
    // with the two constants.
    return RawMaterialName(record.components[row], row) + ": its weight fraction " +
           Number(record.weightFraction[row]) + " lies outside " + Number(FormFractionMinimum) +
           " to " + Number(FormFractionMaximum) + " (0.01 to 101 %).";
}

} // namespace

std::string FirstFractionRefusal(const ProductRecord& record) {
    const float f = record.weightFraction[0];
    const std::string who = RawMaterialName(record.components[0], 0) + ": its weight fraction ";
    if (std::isnan(f))
        return who + "is not a number.";
    // "Not above" rather than "outside the range": a value that prints as the minimum itself
    // (0.0001 in single precision lies just below it) must not read as if it were inside.
    return who + Number(f) + " is not above " + Number(FormFractionMinimum) + " (0.01 %).";
}

// Both bounds are inclusive. NaN fails every comparison here and is therefore refused.
bool FractionAsFormTakesIt(float fraction) {
    return fraction == 0.0f || (fraction >= FormFractionMinimum && fraction <= FormFractionMaximum);
}

ProductValueCheck CheckRawMaterialValues(const ComponentRecord& raw, int component) {
    const std::string who = RawMaterialName(raw, component);
    if (ProductValueCheck c = FirstNotFinite({{"formula weight", raw.formulaWeight},
                                              {"threshold factor", raw.thresholdFactor},
                                              {"threshold energy", raw.thresholdEnergy},
                                              {"target limit", raw.targetLimit},
                                              {"result multiplier", raw.multiplier}},
                                             who, component);
        !c.ok)
        return c;
    // An untyped address carries no length, so each count must match the length of its array in
    // the record.
    const struct {
        const void* values;
        int count;
        const char* name;
    } arrays[] = {
        {raw.intercept, 2, "intercept"},
        {raw.energyCoefficient, 2, "energy coefficient"},
        {raw.targetLogCoefficient, 2, "target coefficient"},
        {raw.inputLogCoefficient, 2, "time coefficient"},
        {raw.constants, 13, "model constant"},
    };
    for (const auto& a : arrays)
        if (ProductValueCheck c = FirstNotFinite(a.values, a.count, a.name, who, component); !c.ok)
            return c;
    // Only finiteness is tested: the MissingValue pair that a reset stores passes, and so does a
    // minimum above its maximum.
    for (int t = 0; t < ModelTermCount; ++t) {
        const TermRange& r = raw.ranges[t];
        if (!std::isfinite(r.minimum) || !std::isfinite(r.maximum))
            return Refused(component, who + ": the range of its term " + std::to_string(t + 1) +
                                          " is not a number.");
    }
    return {};
}

ProductValueCheck CheckLimitValues(const ProductLimits& limits) {
    // The minimum is tested first, so a row with both values bad is reported for its minimum.
    // Component is -1 because a limit row belongs to no raw material.
    for (int row = 0; row < LimitSlotCount; ++row) {
        const bool low = !std::isfinite(limits.minimum[row]);
        if (low || !std::isfinite(limits.maximum[row]))
            return Refused(-1, "Limit row " + std::to_string(row + 1) + ": the " +
                                   (low ? "minimum" : "maximum") + " is not a number.");
    }
    return {};
}

// The weight fractions of all rows are checked, including those beyond the component count; the
// factors, shares and raw materials only for the rows in use.
ProductValueCheck CheckProductRecordValues(const ProductRecord& record, FirstFraction first) {
    for (int i = 0; i < RecordComponents; ++i) {
        const float f = record.weightFraction[i];
        // The negated comparison also catches NaN. With JudgedBySelection a first fraction of
        // 0.00005 or NaN is left to the selection, while 1.5 is above the minimum and is still
        // refused below.
        if (i == 0 && first == FirstFraction::JudgedBySelection && !(f > FormFractionMinimum))
            continue;
        if (!FractionAsFormTakesIt(f))
            return Refused(i, FractionRefusal(record, i));
    }
    if (ProductValueCheck c = FirstNotFinite(
            {{"molar total", record.molarTotal}, {"product limit", record.productLimit}},
            "The product", -1);
        !c.ok)
        return c;
    // The count comes from the record and may be anything: 12 becomes 7 and -3 becomes 0, which
    // keeps the row index inside the arrays.
    const int used = std::clamp<int>(record.componentCount, 0, RecordComponents);
    for (int i = 0; i < used; ++i) {
        const std::string who = RawMaterialName(record.components[i], i);
        if (ProductValueCheck c = FirstNotFinite(
                {{"factor", record.factor[i]}, {"molar share", record.molarShare[i]}}, who, i);
            !c.ok)
            return c;
        if (ProductValueCheck c = CheckRawMaterialValues(record.components[i], i); !c.ok)
            return c;
    }
    return {};
}

// The models hold their own copies of fraction, share, factor and raw material, which may differ
// from the record's, so a good record does not vouch for them.
ProductValueCheck CheckProductValues(const ProductSlot& slot, FirstFraction first) {
    if (ProductValueCheck c = CheckProductRecordValues(slot.record, first); !c.ok)
        return c;
    const int count = std::clamp<int>(slot.record.componentCount, 0, MaxComponentModels);
    for (int i = 0; i < count; ++i) {
        const ComponentModel& m = slot.models[i];
        const std::string who = RawMaterialName(m.record, i);
        const bool judged = i == 0 && first == FirstFraction::JudgedBySelection;
        // Substituting 0, which is finite, exempts the first model's fraction just as the record
        // check exempts the first row's, so a NaN there still reaches the product selection.
        if (ProductValueCheck c =
                FirstNotFinite({{"weight fraction", judged ? 0.0f : m.weightFraction},
                                {"molar share", m.molarShare},
                                {"factor", m.factor}},
                               who, i);
            !c.ok)
            return c;
        if (ProductValueCheck c = CheckRawMaterialValues(m.record, i); !c.ok)
            return c;
    }
    return CheckLimitValues(slot.limits);
}
