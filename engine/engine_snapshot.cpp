// The records each part of the engine's state covers, and their keeping and putting back; the
// settings a route borrows to show a water.
#include "engine/engine_snapshot.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"

#include <cstring>

namespace {

// One record (or one run of a record's elements) of a part.
// Kept and put back as bytes, so a record must be a plain value.
struct Row {
    template <typename T>
    constexpr Row(EngineParts part, T* record, std::size_t size)
        : part(part), record(record), size(size) {
        static_assert(std::is_trivially_copyable_v<T>);
    }
    EngineParts part;
    void* record;
    std::size_t size;
};

// One row per record of the engine, in the order they are put back: the whole unit settings
// before the members the narrower parts cover (a snapshot of both holds the same values for them).
const Row kRows[] = {
    {EnginePart::Constants1To8, &ConstantsBlock[ConstSlot::K1Cond], 8 * sizeof(float)},
    {EnginePart::Constant9, &ConstantsBlock[ConstSlot::TotalCarbonate], sizeof(float)},
    {EnginePart::ConstantsAhead, &ConstantsBlock[ConstSlot::Kw], ConstSlot::K1Cond * sizeof(float)},
    {EnginePart::SavedSpecies, &SavedBicarbonate, sizeof SavedBicarbonate},
    {EnginePart::SavedSpecies, &SavedCarbonate, sizeof SavedCarbonate},
    {EnginePart::SavedCarbonicAcid, &SavedCarbonicAcid, sizeof SavedCarbonicAcid},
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
    {EnginePart::Units, &UnitSettings, sizeof UnitSettings},
    {EnginePart::Units, &ConcentrationBasis, sizeof ConcentrationBasis},
    {EnginePart::BalanceState, &UnitSettings.balancing.carbonateState, sizeof(std::int16_t)},
    {EnginePart::BalanceState, &UnitSettings.balancing.cationBalanced, sizeof(std::int16_t)},
    {EnginePart::BalanceState, &UnitSettings.balancing.anionBalanced, sizeof(std::int16_t)},
    {EnginePart::ConservationMode, &UnitSettings.carbonConservationMode, sizeof(std::int16_t)},
    {EnginePart::UnitChoices, &UnitSettings.choices, sizeof UnitSettings.choices},
    {EnginePart::UnitChoices, &UnitSettings.alkalinityForm, sizeof(std::int16_t)},
    {EnginePart::UnitChoices, &ConcentrationBasis, sizeof ConcentrationBasis},
    {EnginePart::PhControl, &PhControlMode, sizeof PhControlMode},
    {EnginePart::PhControl, &UnitSettings.acidChoice, sizeof(std::int16_t)},
    {EnginePart::PhControl, &UnitSettings.alkaliChoice, sizeof(std::int16_t)},
    {EnginePart::BlendRun, &BlendMixingRun, sizeof BlendMixingRun},
    {EnginePart::PhRelation, &PhAlkRelation, sizeof PhAlkRelation},
    {EnginePart::Dosing, &LastDosing, sizeof LastDosing},
    {EnginePart::Dosing, &AcidFeed, sizeof AcidFeed},
    {EnginePart::Dosing, &AlkaliFeed, sizeof AlkaliFeed},
    {EnginePart::Dosing, &DosingEntry, sizeof DosingEntry},
    {EnginePart::WorkingWater, &WorkingAnalysis, sizeof WorkingAnalysis},
    {EnginePart::WorkingWater, &WorkingSampleTexts, sizeof WorkingSampleTexts},
    {EnginePart::LiveResults, &EngineResults, sizeof EngineResults},
};

// The rows added by the files above the engine (EnginePartRecords), after the engine's own. Built
// on first use: the files that add them are initialised in no fixed order.
std::vector<Row>& AddedRows() {
    static std::vector<Row> rows;
    return rows;
}

// Calls visit(part, record, size) for every row of `parts`, in the order they are put back: the
// engine's rows, the added ones, then every record of the engine (EngineRecords).
template <class Visit> void EachRecord(EngineParts parts, Visit&& visit) {
    for (const Row& row : kRows)
        if ((row.part & parts) != 0)
            visit(row.part, row.record, row.size);
    for (const Row& row : AddedRows())
        if ((row.part & parts) != 0)
            visit(row.part, row.record, row.size);
    if ((parts & EnginePart::EngineRecords) != 0)
        for (const KeptRecord& kept : RecordsKeptByteForByte(RecordGroup::Engine))
            visit(EnginePart::EngineRecords, const_cast<void*>(kept.record), kept.size);
}

} // namespace

EngineSnapshot::EngineSnapshot(EngineParts parts) : parts_(parts) {
    EachRecord(parts, [this](EngineParts, const void* record, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    });
}

void EngineSnapshot::PutBack() const {
    PutBack(parts_);
}

void EngineSnapshot::PutBack(EngineParts parts) const {
    const EngineParts back = parts & parts_;
    // The bytes lie in the order the rows kept are visited again.
    const unsigned char* next = bytes_.data();
    EachRecord(parts_, [&](EngineParts part, void* record, std::size_t size) {
        if ((part & back) != 0)
            std::memcpy(record, next, size);
        next += size;
    });
}

EnginePartRecords::EnginePartRecords(std::initializer_list<EnginePartRecord> records) {
    for (const EnginePartRecord& r : records)
        AddedRows().push_back({r.part, static_cast<unsigned char*>(r.record), r.size});
}

RecalculationConservation::RecalculationConservation(bool hold)
    : kept_(hold ? EnginePart::ConservationMode : EnginePart::None) {
    if (hold)
        UnitSettings.carbonConservationMode = 0;
}

WithoutPhControl::WithoutPhControl(bool hold)
    : kept_(hold ? EnginePart::PhControl : EnginePart::None) {
    if (hold)
        PhControlMode = 0;
}
