// The records each part of the engine's state covers, and their keeping and putting back.
#include "state/engine_snapshot.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace {

// One record (or one run of a record's elements) of a part.
// Kept and put back as bytes, so a record must be a plain value.
struct Row {
    // The constructor takes a typed pointer so that the record's type can be checked before it is
    // lost in the void pointer. The size comes separately because a row may cover a run of
    // elements: the first row passes a pointer to one float but a size of eight.
    template <typename T>
    constexpr Row(EngineParts part, T* record, std::size_t size)
        : part(part), record(record), size(size) {
        // Putting back overwrites the record with memcpy, which runs no constructor or assignment;
        // a type that owned memory would end up with stale pointers, so such a row fails to
        // compile.
        static_assert(std::is_trivially_copyable_v<T>);
    }
    // A mask, tested with &, so several rows can belong to one part and are then kept and put back
    // together.
    EngineParts part;
    void* record;
    // Counted in bytes, not elements.
    std::size_t size;
};

// One row per record, in the order they are put back: the whole unit settings before the members
// the narrower parts cover (a snapshot of both holds the same values for them).
constexpr Row kRows[] = {
    {EnginePart::Constants1To8, &ConstantsBlock[ConstSlot::K1Cond], 8 * sizeof(float)},
    {EnginePart::Constant9, &ConstantsBlock[ConstSlot::TotalCarbonate], sizeof(float)},
    {EnginePart::ConstantsAhead, &ConstantsBlock[ConstSlot::Kw], ConstSlot::K1Cond * sizeof(float)},
    {EnginePart::LastCarbonate, &LastCarbonate, sizeof LastCarbonate},
    {EnginePart::SavedSpecies, &SavedBicarbonate, sizeof SavedBicarbonate},
    {EnginePart::SavedSpecies, &SavedCarbonate, sizeof SavedCarbonate},
    {EnginePart::SavedCarbonicAcid, &SavedCarbonicAcid, sizeof SavedCarbonicAcid},
    {EnginePart::LastCarbonicAcid, &LastCarbonicAcid, sizeof LastCarbonicAcid},
    {EnginePart::CarbonicAcid, &CarbonicAcidMgL, sizeof CarbonicAcidMgL},
    {EnginePart::CarbonateBlock, &BlendCarbonateState, sizeof BlendCarbonateState},
    {EnginePart::CarbonateBlock, &BlendBalanceResidual, sizeof BlendBalanceResidual},
    {EnginePart::SideValues, &TotalAcidity, sizeof TotalAcidity},
    {EnginePart::SideValues, &HydrogenIonMgL, sizeof HydrogenIonMgL},
    {EnginePart::SideValues, &HydroxideMgL, sizeof HydroxideMgL},
    {EnginePart::SideValues, &PreparationAlkalinity, sizeof PreparationAlkalinity},
    {EnginePart::SideValues, &PreparationAcidity, sizeof PreparationAcidity},
    {EnginePart::SideValues, &PreparationCo2Figure, sizeof PreparationCo2Figure},
    {EnginePart::BaseAnalysis, &BaseAnalysis, sizeof BaseAnalysis},
    {EnginePart::ModelWater, &BaseWaterCopy, sizeof BaseWaterCopy},
    {EnginePart::RecalcSnapshot, &LastRecalcSnapshot, sizeof LastRecalcSnapshot},
    {EnginePart::Units, &UnitSettings, sizeof UnitSettings},
    {EnginePart::Units, &ConcentrationBasis, sizeof ConcentrationBasis},
    {EnginePart::BalanceState, &UnitSettings.balancing.carbonateState, sizeof(std::int16_t)},
    {EnginePart::BalanceState, &UnitSettings.balancing.cationBalanced, sizeof(std::int16_t)},
    {EnginePart::BalanceState, &UnitSettings.balancing.anionBalanced, sizeof(std::int16_t)},
    {EnginePart::ConservationMode, &UnitSettings.carbonConservationMode, sizeof(std::int16_t)},
    {EnginePart::PhControl, &PhControlMode, sizeof PhControlMode},
    {EnginePart::PhControl, &UnitSettings.acidChoice, sizeof(std::int16_t)},
    {EnginePart::PhControl, &UnitSettings.alkaliChoice, sizeof(std::int16_t)},
    {EnginePart::BlendRun, &BlendMixingRun, sizeof BlendMixingRun},
    {EnginePart::OrthophosphateSteps, &OrthophosphateStepDone, sizeof OrthophosphateStepDone},
    {EnginePart::WorkingWater, &WorkingAnalysis, sizeof WorkingAnalysis},
    {EnginePart::WorkingWater, &WorkingSampleTexts, sizeof WorkingSampleTexts},
    {EnginePart::LiveResults, &EngineResults, sizeof EngineResults},
    {EnginePart::CurrentResults, &CurrentResults, sizeof CurrentResults},
    {EnginePart::ModelOutputs, &RecalcModelOutputs, sizeof RecalcModelOutputs},
    {EnginePart::ModelOutputs, &CurrentModelOutputs, sizeof CurrentModelOutputs},
};
constexpr std::size_t kRowCount = std::size(kRows);

// Where each row's bytes lie in a snapshot: the rows one after another.
constexpr std::array<std::size_t, kRowCount + 1> Offsets() {
    // Running sums with one entry more than there are rows: entry i is where row i starts and the
    // last entry is the total. With 4-byte floats the first two rows take 32 and 4 bytes, so the
    // offsets begin 0, 32, 36.
    std::array<std::size_t, kRowCount + 1> at{};
    for (std::size_t i = 0; i < kRowCount; ++i)
        at[i + 1] = at[i] + kRows[i].size;
    return at;
}
constexpr std::array<std::size_t, kRowCount + 1> kOffsets = Offsets();
// Ties the table to the buffer size the class declares: a row added or a record that grows stops
// the build until kBytes matches, so the copies below cannot run past the buffer.
static_assert(kOffsets[kRowCount] == EngineSnapshot::kBytes);

} // namespace

// Copies the records of the chosen parts out of the live globals. Each row has a fixed place
// whatever parts are chosen, so rows left out leave their bytes unwritten here, and parts_ must
// remember which ones hold values.
EngineSnapshot::EngineSnapshot(EngineParts parts) : parts_(parts) {
    for (std::size_t i = 0; i < kRowCount; ++i)
        if ((kRows[i].part & parts) != 0)
            std::memcpy(bytes_ + kOffsets[i], kRows[i].record, kRows[i].size);
}

void EngineSnapshot::PutBack() const {
    PutBack(parts_);
}

// Puts back some of the kept parts. The snapshot is not changed, so it can be put back repeatedly,
// whole or part by part.
void EngineSnapshot::PutBack(EngineParts parts) const {
    // A part asked for but not kept drops out here; without this, bytes that were never filled
    // would overwrite live engine state.
    const EngineParts back = parts & parts_;
    // Rows with overlapping records are written in table order, so where both are put back, the
    // narrower row has the last word on its members.
    for (std::size_t i = 0; i < kRowCount; ++i)
        if ((kRows[i].part & back) != 0)
            std::memcpy(kRows[i].record, bytes_ + kOffsets[i], kRows[i].size);
}
