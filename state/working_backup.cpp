// The backup of the working analysis.
#include "state/working_backup.h"

#include "engine/start_values.h"

#include <cstring>

// Holds one copy of the working values, the base analysis, the sample texts and the live results,
// so that a caller can overwrite them and get them back. Held pairs the two moves: a save copies
// out only while nothing is held, and a restore copies back only while something is, so a nested
// save cannot replace the outer copy.
WorkingBackupRecord WorkingBackup;

namespace {

// Each text up to and including its terminating NUL; a field without one is copied whole.
void CopyTexts(SampleTexts& to, const SampleTexts& from) {
    for (int i = 0; i < 5; ++i) {
        const std::size_t n = strnlen(from.line[i], sizeof from.line[i]);
        // When no NUL is found n equals the field size, and n + 1 would run one byte past it.
        std::memcpy(to.line[i], from.line[i], n < sizeof from.line[i] ? n + 1 : n);
    }
}

bool Held = false;
const StartValues kStartValues(RecordGroup::Program, WorkingBackup, Held);

} // namespace

bool WorkingBackupHeld() {
    return Held;
}

bool SaveWorkingAnalysis() {
    if (Held)
        return false;
    Held = true;
    std::memcpy(WorkingBackup.working, WorkingAnalysis.values, sizeof WorkingBackup.working);
    std::memcpy(WorkingBackup.base, BaseAnalysis, sizeof WorkingBackup.base);
    CopyTexts(WorkingBackup.texts, WorkingSampleTexts);
    WorkingBackup.results = EngineResults;
    return true;
}

bool RestoreWorkingAnalysis() {
    if (!Held)
        return false;
    // Only the flag is cleared; the record keeps its old contents until the next save.
    Held = false;
    std::memcpy(WorkingAnalysis.values, WorkingBackup.working, sizeof WorkingBackup.working);
    std::memcpy(BaseAnalysis, WorkingBackup.base, sizeof WorkingBackup.base);
    CopyTexts(WorkingSampleTexts, WorkingBackup.texts);
    EngineResults = WorkingBackup.results;
    return true;
}
