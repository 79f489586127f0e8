// The start-up values of the program's global records, kept when the program starts so that a
// run can put every record back as the program found it (a test starts from them, whatever
// ran before it).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

enum class RecordGroup {
    Engine,  // the engine's records (engine/)
    Program, // the records of every other folder (state/ and the subsystems' own)
};

// Keeps a copy of the record's bytes as they stand now; RestoreStartValues writes them back.
void KeepStartValue(RecordGroup group, void* record, std::size_t size);
// Keeps a way to put back a record that is not copied byte for byte (a string, a container, an
// image): RestoreStartValues calls it, in the order the records were kept.
void KeepStartCopy(RecordGroup group, std::function<void()> restore);
// Puts every record kept in the group back to the bytes or the copy kept for it.
void RestoreStartValues(RecordGroup group);

// A record kept byte for byte: where it lies and how many bytes it has.
struct KeptRecord {
    const void* record;
    std::size_t size;
};
// Every record of the group kept byte for byte, in the order they were kept (what
// EnginePart::EngineRecords borrows of the engine's): a test compares them before and after a
// computation.
std::vector<KeptRecord> RecordsKeptByteForByte(RecordGroup group);

// Keeps the start-up values of the records named, at the dynamic initialisation of the file
// that defines them (after their constant initialisation and, for a record defined above the
// line, its construction; before main()):
//     const StartValues kStartValues(RecordGroup::Program, RecordA, RecordB);
// A trivially copyable record is put back byte for byte. Any other record keeps a copy of its
// start-up value and is assigned it back (an array element by element); a std::unique_ptr that
// starts empty is emptied, its object deleted. A record that keeps none of these ways fails to
// compile: leave it out with a reason instead (scripts/check_program_records.cmake).
// A hook that starts with a function of its own is kept like a record; the hooks that
// InstallHooks() sets are not kept (a reset leaves them; InstallHooks() sets them again).
class StartValues {
public:
    template <class... Records> explicit StartValues(RecordGroup group, Records&... records) {
        (Keep(group, records), ...);
    }

private:
    template <class Record> static void Keep(RecordGroup group, Record& record) {
        if constexpr (std::is_trivially_copyable_v<Record>) {
            KeepStartValue(group, static_cast<void*>(&record), sizeof record);
        } else if constexpr (std::is_array_v<Record>) {
            for (auto& element : record)
                Keep(group, element);
        } else {
            static_assert(std::is_copy_constructible_v<Record> && std::is_copy_assignable_v<Record>,
                          "a record that is not trivially copyable is put back by assignment");
            auto kept = std::make_shared<const Record>(record);
            KeepStartCopy(group, [&record, kept] { record = *kept; });
        }
    }
    template <class Object, class Deleter>
    static void Keep(RecordGroup group, std::unique_ptr<Object, Deleter>& record) {
        // Only an empty start is kept: the object a run made is deleted.
        if (record != nullptr)
            std::abort();
        KeepStartCopy(group, [&record] { record.reset(); });
    }
};

// Puts the engine's records back to their start-up values: the analysis records, the unit
// settings, the engine's outputs and the scenario inputs it reads (the pH prediction methods'
// sources back to none, so that the engine reads the methods' program-start values).
void ResetEngineRecords();
