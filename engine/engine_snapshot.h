// What a computation borrows of the engine's state and gives back: EngineSnapshot keeps the parts
// named (the ConstantsBlock values, the carbonate state of the last preparation pass, the engine's
// side values, the base water, the working records, the dosing's records, every record of the
// engine ...) by value and puts them back on request; BorrowedEngineState puts them back when it
// goes out of scope, and the two settings a route borrows to show a water (the recalculation's
// carbon conservation mode, RecalculationConservation; no pH control, WithoutPhControl) set theirs
// through it. Every computation that saves and restores engine records goes through it, the
// engine's own and the drivers', so that what one leaves cannot change what the next computes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

// A set of parts of the engine's state, each a bit; the records each part covers are listed in
// engine_snapshot.cpp, one row per record, and, for the records of the recalculation that lie above
// the engine (state/), in the files that define them (EnginePartRecords).
using EngineParts = std::uint32_t;

namespace EnginePart {
inline constexpr EngineParts None = 0;
// ConstantsBlock values 1 to 8: K1, K2, Kw, the activity coefficients of H+ and OH-, value 6, the
// acidity and the alkalinity of the last preparation pass (ConstSlot 4 to 11).
inline constexpr EngineParts Constants1To8 = 1u << 0;
// ConstantsBlock value 9, the total carbonate of the last preparation pass (ConstSlot 12).
inline constexpr EngineParts Constant9 = 1u << 1;
// The four floats in front of K1 (ConstSlot 0 to 3): Kw and the water activity of the last pass.
inline constexpr EngineParts ConstantsAhead = 1u << 2;
// LastCarbonate: the bicarbonate and carbonate of the last recalculation's preparation pass.
inline constexpr EngineParts LastCarbonate = 1u << 3;
// SavedBicarbonate and SavedCarbonate, the base water's species that the dosing reads.
inline constexpr EngineParts SavedSpecies = 1u << 4;
// SavedCarbonicAcid, the carbonic acid the engine's pH balance reads.
inline constexpr EngineParts SavedCarbonicAcid = 1u << 5;
// LastCarbonicAcid, the carbonic acid of the last recalculation's preparation pass.
inline constexpr EngineParts LastCarbonicAcid = 1u << 6;
// CarbonicAcidMgL, the engine's H2CO3 of its last run.
inline constexpr EngineParts CarbonicAcid = 1u << 7;
// The engine's carbonate block (BlendCarbonateState) and its charge-sum value
// (BlendBalanceResidual).
inline constexpr EngineParts CarbonateBlock = 1u << 8;
// The other side values of the last run: the total acidity, the hydrogen and hydroxide ions and
// the preparation pass's alkalinity, acidity and carbon dioxide figure.
inline constexpr EngineParts SideValues = 1u << 9;
// The base analysis.
inline constexpr EngineParts BaseAnalysis = 1u << 10;
// The model copy of the base water (BaseWaterCopy, the ModelWater).
inline constexpr EngineParts ModelWater = 1u << 11;
// The carbonate snapshot of the water recalculated last (LastRecalcSnapshot).
inline constexpr EngineParts RecalcSnapshot = 1u << 12;
// The balancing state of the unit settings: CarbonateState, CationBalanced, AnionBalanced.
inline constexpr EngineParts BalanceState = 1u << 13;
// The carbon conservation mode of the unit settings.
inline constexpr EngineParts ConservationMode = 1u << 14;
// The whole unit settings and the concentration basis.
inline constexpr EngineParts Units = 1u << 15;
// The engine's blend flag (BlendMixingRun).
inline constexpr EngineParts BlendRun = 1u << 16;
// The product coupling's orthophosphate steps done (OrthophosphateStepDone).
inline constexpr EngineParts OrthophosphateSteps = 1u << 17;
// The working analysis with its sample texts.
inline constexpr EngineParts WorkingWater = 1u << 18;
// The engine's results (EngineResults).
inline constexpr EngineParts LiveResults = 1u << 19;
// The results of the water recalculated last (CurrentResults).
inline constexpr EngineParts CurrentResults = 1u << 20;
// Its model outputs (RecalcModelOutputs, CurrentModelOutputs).
inline constexpr EngineParts ModelOutputs = 1u << 21;
// The pH control: its mode (PhControlMode) and the acid and alkali it feeds (the unit settings'
// acid and alkali choices).
inline constexpr EngineParts PhControl = 1u << 22;
// The dosing's records: its report (LastDosing), the feeds (AcidFeed, AlkaliFeed) and the water it
// starts from (DosingEntry).
inline constexpr EngineParts Dosing = 1u << 23;
// Every record of the engine that the start-up values keep byte for byte (RecordsKeptByteForByte of
// RecordGroup::Engine): a computation that must leave no trace in the engine (a look at what a
// typed water implies) borrows them all.
inline constexpr EngineParts EngineRecords = 1u << 24;
// The unit choices the concentrations are read in, the alkalinity form and the concentration
// basis: the part of the unit settings a computation in other units switches (the first units).
inline constexpr EngineParts UnitChoices = 1u << 25;
// The pH-alkalinity relation the "Translate Source pH" prediction reads (PhAlkRelation).
inline constexpr EngineParts PhRelation = 1u << 26;

// ConstantsBlock values 1 to 9 (ConstSlot 4 to 12), and the whole block.
inline constexpr EngineParts Constants1To9 = Constants1To8 | Constant9;
inline constexpr EngineParts AllConstants = Constants1To9 | ConstantsAhead;
// What a recalculation sets up for the drivers that start from it: the whole ConstantsBlock, the
// carbonate state of its preparation pass, the engine's side values, the base analysis and its
// model copy, the water's carbonate snapshot.
inline constexpr EngineParts RecalculationSetUp =
    AllConstants | LastCarbonate | SavedSpecies | SavedCarbonicAcid | LastCarbonicAcid |
    CarbonicAcid | CarbonateBlock | SideValues | BaseAnalysis | ModelWater | RecalcSnapshot;
} // namespace EnginePart

// The kept bytes of the parts a snapshot was taken of. A value: copied, stored in a record, put
// back as often as needed.
class EngineSnapshot {
public:
    // Keeps nothing.
    EngineSnapshot() = default;
    // Keeps the records of `parts` as they stand now.
    explicit EngineSnapshot(EngineParts parts);

    // Puts every kept part back.
    void PutBack() const;
    // Puts back those of `parts` that it keeps.
    void PutBack(EngineParts parts) const;

private:
    EngineParts parts_ = EnginePart::None;
    std::vector<unsigned char> bytes_;
};

// While it lives, the computation borrows `parts`: they are kept when it is made and put back when
// it ends (and by PutBack, at each point of a run that starts every point from the same state).
class BorrowedEngineState {
public:
    explicit BorrowedEngineState(EngineParts parts) : kept_(parts) {}
    ~BorrowedEngineState() { kept_.PutBack(); }
    BorrowedEngineState(const BorrowedEngineState&) = delete;
    BorrowedEngineState& operator=(const BorrowedEngineState&) = delete;

    void PutBack() const { kept_.PutBack(); }

private:
    EngineSnapshot kept_;
};

// While it lives and `hold` is true, carbon conservation mode 0, the mode of a recalculation's
// passes: a water left as it is runs the full pass its recalculation ran, whatever mode the
// what-if calculations are set to. The mode is given back at the end.
class RecalculationConservation {
public:
    explicit RecalculationConservation(bool hold);

private:
    BorrowedEngineState kept_;
};

// While it lives and `hold` is true, the pH control feeds nothing (PhControlMode 0), as when no
// control is chosen: the water a route shows without a feed. The control is given back at the
// end.
class WithoutPhControl {
public:
    explicit WithoutPhControl(bool hold = true);

private:
    BorrowedEngineState kept_;
};

// One record of a part, kept and put back as bytes (so it must be a plain value).
struct EnginePartRecord {
    template <typename T>
    EnginePartRecord(EngineParts part, T* record)
        : part(part), record(static_cast<void*>(record)), size(sizeof *record) {
        static_assert(std::is_trivially_copyable_v<T>);
    }
    EngineParts part;
    void* record;
    std::size_t size;
};

// The records of parts that lie above the engine (the recalculation's records of state/), added by
// the file that defines them at its dynamic initialisation, before main():
//     const EnginePartRecords kEngineParts{{EnginePart::CurrentResults, &CurrentResults}};
// A part whose records are not in a program (their file not linked into it) keeps nothing there:
// nothing in that program can write them.
class EnginePartRecords {
public:
    EnginePartRecords(std::initializer_list<EnginePartRecord> records);
};
