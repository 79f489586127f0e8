// The kept start-up values of the global records and their restoring.
#include "engine/start_values.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

struct KeptValue {
    RecordGroup group;
    void* record;
    std::vector<unsigned char> bytes;
    std::function<void()> restore; // set for a record put back by assignment
};

// Built on first use: the files that keep values are initialised in no fixed order.
std::vector<KeptValue>& KeptValues() {
    static std::vector<KeptValue> kept;
    return kept;
}

} // namespace

void KeepStartValue(RecordGroup group, void* record, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    KeptValues().push_back({group, record, std::vector<unsigned char>(bytes, bytes + size), {}});
}

void KeepStartCopy(RecordGroup group, std::function<void()> restore) {
    KeptValues().push_back({group, nullptr, {}, std::move(restore)});
}

void RestoreStartValues(RecordGroup group) {
    for (const KeptValue& kept : KeptValues()) {
        if (kept.group != group)
            continue;
        if (kept.restore)
            kept.restore();
        else
            std::memcpy(kept.record, kept.bytes.data(), kept.bytes.size());
    }
}

std::vector<KeptRecord> RecordsKeptByteForByte(RecordGroup group) {
    std::vector<KeptRecord> records;
    for (const KeptValue& kept : KeptValues())
        if (kept.group == group && !kept.restore)
            records.push_back({kept.record, kept.bytes.size()});
    return records;
}

void ResetEngineRecords() {
    RestoreStartValues(RecordGroup::Engine);
}
