// Named moves of whole water analyses.
#include "state/water_steps.h"

#include "engine/engine_inputs.h"
#include "engine/units.h"

#include <algorithm>
#include <cstring>

namespace {

// Slots `first` to the end of `from` into `to`.
void CopyFrom(int first, AnalysisValues& to, const AnalysisValues& from) {
    // `first` counts floats, not bytes. The two arrays must not overlap, as memcpy requires.
    std::memcpy(to + first, from + first, sizeof(float) * (IonSlot::Count - first));
}

} // namespace

void CopyAnalysisValues(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(0, to, from);
}

// Keeps every slot up to and including Ph, so the name holds only while Ph is the first slot.
void CopyAllButPh(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(IonSlot::Ph + 1, to, from);
}

// Two copies leave a gap for the alkalinity pair; the assertion stops the build if the two slots
// are no longer neighbours.
void CopyAllButMAndP(AnalysisValues& to, const AnalysisValues& from) {
    static_assert(IonSlot::PAlkalinity == IonSlot::MAlkalinity + 1);
    std::memcpy(to, from, sizeof(float) * IonSlot::MAlkalinity);
    CopyFrom(IonSlot::PAlkalinity + 1, to, from);
}

// Relies on the run and derived slots standing last, from RunBasis to the end.
void CopyRunAndDerivedSlots(AnalysisValues& to, const AnalysisValues& from) {
    CopyFrom(IonSlot::RunBasis, to, from);
}

void WorkingFromBase() {
    CopyAnalysisValues(WorkingAnalysis.values, BaseAnalysis);
}

void SetBaseWater(const AnalysisValues& values) {
    CopyAnalysisValues(BaseAnalysis, values);
}

// Leaves BaseAnalysis and the working water untouched.
void SetModelWater(const AnalysisValues& values) {
    CopyAnalysisValues(BaseWaterCopy, values);
}

// The base goes first because WorkingFromBase reads it; in the other order the working water would
// receive the old base.
void LoadWorkingWater(const AnalysisValues& values) {
    SetBaseWater(values);
    WorkingFromBase();
}

// Replaces the base water as well, but takes only the values: the sample texts stay. The slot is
// not checked against the array.
void LoadWorkingCopy(int slot) {
    LoadWorkingWater(StoredWaters[slot].analysis.values);
}

// Takes the whole analysis and its texts, and unlike LoadWorkingCopy leaves BaseAnalysis as it
// was.
void LoadWorkingRecord(int slot) {
    const StoredWater& s = StoredWaters[slot];
    WorkingAnalysis = s.analysis;
    WorkingSampleTexts = s.texts;
}

void StoreWorkingCopy(int slot) {
    CopyAnalysisValues(StoredWaters[slot].analysis.values, WorkingAnalysis.values);
}

// The starting values are those of SettingsFormCorrected, so that case changes nothing. AsEntered
// marks the carbonate as corrected only when the settings form is Corrected. Call it after loading
// a water, since a load overwrites both slots.
void SetCarbonateFlags(CarbonateFlags flags) {
    const std::int16_t form = UnitSettings.alkalinityForm;
    float corrected = 1.0f;
    float formValue = static_cast<float>(form);
    switch (flags) {
    case CarbonateFlags::AsEntered:
        corrected = form == AlkForm::Corrected ? 1.0f : 0.0f;
        break;
    case CarbonateFlags::SettingsForm:
        corrected = 0.0f;
        break;
    case CarbonateFlags::SettingsFormCorrected:
        break;
    case CarbonateFlags::Corrected:
        formValue = static_cast<float>(AlkForm::Corrected);
        break;
    }
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = formValue;
    WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = corrected;
}

void SetWorkingComments(const std::string& description) {
    char* line = WorkingSampleTexts.line[4];
    // Clearing first removes the tail of a longer earlier text. A description of 30 characters
    // keeps its first 21.
    std::memset(line, 0, sizeof WorkingSampleTexts.line[4]);
    std::memcpy(line, description.data(), std::min<std::size_t>(description.size(), 21));
}

// Shows results already computed: nothing is calculated here, and the base water stays.
void LoadColumnAnalysis(const AnalysisValues& water, const ResultVector& results,
                        const std::string& description) {
    CopyAnalysisValues(WorkingAnalysis.values, water);
    EngineResults = results;
    SetWorkingComments(description);
}
