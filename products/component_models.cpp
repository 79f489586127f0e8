// BuildComponentModels and CompareComponentModels.
#include "products/component_models.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Puts a product's raw materials in a fixed order without gaps. BuildComponentModels copies the
// usable rows out, sorts them with CompareComponentModels, resets the record, writes the rows back
// from the top and mirrors them into the slot's models. The order goes by target code and lets the
// two names decide ties. A component count below 1 leaves the slot untouched.
int CompareComponentModels(const ComponentModel& a, const ComponentModel& b) {
    if (a.record.targetCode != b.record.targetCode)
        return a.record.targetCode < b.record.targetCode ? -1 : 1;
    if (int c = FieldText(a.record.name).compare(FieldText(b.record.name)); c != 0)
        return c;
    return FieldText(a.record.secondName).compare(FieldText(b.record.secondName));
}

void BuildComponentModels(ProductSlot& slot, const char* componentFileText) {
    ProductRecord& record = slot.record;
    if (record.componentCount < 1)
        return;
    // The rows are held in copies because the reset below would lose them.
    std::vector<ComponentModel> gathered;
    for (int i = 0; i < RecordComponents; ++i) {
        float f = record.weightFraction[i];
        if (record.components[i].targetCode >= 0 && f > 0.00001f && f < 1.01f)
            gathered.push_back({f, record.molarShare[i], record.factor[i], record.components[i]});
    }
    // Rows equal in code and both names keep their former order.
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const ComponentModel& a, const ComponentModel& b) {
                         return CompareComponentModels(a, b) < 0;
                     });

    ResetProductRecord(record, 0, componentFileText);
    // May become 0 when no row qualifies; the record then stays reset and every model is zeroed.
    record.componentCount = static_cast<std::int16_t>(gathered.size());
    for (std::size_t k = 0; k < gathered.size(); ++k) {
        ComponentRecord& row = record.components[k];
        const ComponentRecord& from = gathered[k].record;
        // The model fields and names (offsets 0..237) and the terms with their ranges; the file
        // name and the three texts keep their reset values.
        auto* to = reinterpret_cast<unsigned char*>(&row);
        const auto* source = reinterpret_cast<const unsigned char*>(&from);
        constexpr std::size_t terms = offsetof(ComponentRecord, terms);
        std::memcpy(to, source, offsetof(ComponentRecord, reserved238));
        std::memcpy(to + terms, source + terms, sizeof(ComponentRecord) - terms);
        record.weightFraction[k] = gathered[k].weightFraction;
        record.factor[k] = gathered[k].factor;
        record.molarShare[k] = gathered[k].molarShare;
    }
    // The models repeat the finished rows, so they carry the reset file name and texts too; those
    // past the count are zeroed.
    for (int i = 0; i < MaxComponentModels; ++i) {
        ComponentModel& model = slot.models[i];
        if (i < record.componentCount) {
            model.weightFraction = record.weightFraction[i];
            model.molarShare = record.molarShare[i];
            model.factor = record.factor[i];
            model.record = record.components[i];
        } else {
            std::memset(&model, 0, sizeof model);
        }
    }
}
