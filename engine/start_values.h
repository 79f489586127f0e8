// The start-up values of the program's global records, kept when the program starts so that a
// run can put every record back as the program found it (a test starts from them, whatever
// ran before it).
#pragma once

#include <cstddef>
#include <type_traits>

enum class RecordGroup {
    Engine,  // the engine's records (engine/)
    Program, // the records of every other folder (state/ and the subsystems' own)
};

// Keeps a copy of the record's bytes as they stand now; RestoreStartValues writes them back.
void KeepStartValue(RecordGroup group, void* record, std::size_t size);
// Puts every record kept in the group back to the bytes kept for it.
void RestoreStartValues(RecordGroup group);

// Keeps the start-up values of the records named, at the dynamic initialisation of the file
// that defines them (after their constant initialisation, before main()):
//     const StartValues kStartValues(RecordGroup::Program, RecordA, RecordB);
// A hook that starts with a function of its own is kept like a record; the hooks that
// InstallHooks() sets are not kept (a reset leaves them; InstallHooks() sets them again).
class StartValues {
public:
    template <class... Records> explicit StartValues(RecordGroup group, Records&... records) {
        static_assert((std::is_trivially_copyable_v<Records> && ...),
                      "a record is put back byte for byte");
        (KeepStartValue(group, static_cast<void*>(&records), sizeof records), ...);
    }
};

// Puts the engine's records back to their start-up values: the analysis records, the unit
// settings, the engine's outputs and the scenario inputs it reads (the pH prediction methods'
// sources back to none, so that the engine reads the methods' program-start values).
void ResetEngineRecords();
