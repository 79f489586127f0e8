// Named moves of whole water analyses.
#include "state/water_steps.h"

#include "engine/engine_inputs.h"

#include <algorithm>
#include <cstring>

namespace {

// Slots `first` to the end of `from` into `to`.
void CopyFrom(int first, AnalysisValues& to, const AnalysisValues& from) {
    std::memcpy(to + first, from + first, sizeof(float) * (IonSlot::Count - first));
}

} // namespace

void CopyAnalysisValues(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(0, to, from);
}

void CopyAllButPh(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(IonSlot::Ph + 1, to, from);
}

void CopyRunAndDerivedSlots(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(IonSlot::RunBasis, to, from);
}

void WorkingFromBase() {
    CopyAnalysisValues(WorkingAnalysis.values, BaseAnalysis);
}

void SetBaseWater(const AnalysisValues& values) {
    CopyAnalysisValues(BaseAnalysis, values);
}

void SetModelWater(const AnalysisValues& values) {
    CopyAnalysisValues(BaseWaterCopy, values);
}

void LoadWorkingWater(const AnalysisValues& values) {
    SetBaseWater(values);
    WorkingFromBase();
}

void LoadWorkingCopy(int slot) {
    LoadWorkingWater(StoredWaters[slot].analysis.values);
}

void LoadWorkingRecord(int slot) {
    const StoredWater& s = StoredWaters[slot];
    WorkingAnalysis = s.analysis;
    WorkingSampleTexts = s.texts;
}

void StoreWorkingCopy(int slot) {
    CopyAnalysisValues(StoredWaters[slot].analysis.values, WorkingAnalysis.values);
}

void SetWorkingComments(const std::string& description) {
    char* line = WorkingSampleTexts.line[4];
    std::memset(line, 0, sizeof WorkingSampleTexts.line[4]);
    std::memcpy(line, description.data(), std::min<std::size_t>(description.size(), 21));
}

void LoadColumnAnalysis(const AnalysisValues& water, const ResultVector& results,
                        const std::string& description) {
    CopyAnalysisValues(WorkingAnalysis.values, water);
    EngineResults = results;
    SetWorkingComments(description);
}
