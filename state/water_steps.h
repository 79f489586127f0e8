// Named moves of whole water analyses: between the working analysis, the base analysis, the model
// copy of the base water and the three stored waters, and from one table of waters into another.
// The values go by reference to an array of IonSlot::Count floats, so a copy of any other size
// does not compile.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

#include <cstddef>
#include <string>

// The records each move below writes: a call of a move counts as a write of these records by the
// folder that calls it (scripts/check_record_writers.cmake reads these lines and checks them
// against the moves' bodies). The copiers, which take their destination first, need no line.
// Move WorkingFromBase writes WorkingAnalysis
// Move SetBaseWater writes BaseAnalysis
// Move SetModelWater writes BaseWaterCopy
// Move LoadWorkingWater writes BaseAnalysis WorkingAnalysis
// Move LoadWorkingCopy writes BaseAnalysis WorkingAnalysis
// Move LoadWorkingRecord writes WorkingAnalysis WorkingSampleTexts
// Move StoreWorkingCopy writes StoredWaters
// Move SetWorkingComments writes WorkingSampleTexts
// Move LoadColumnAnalysis writes WorkingAnalysis EngineResults WorkingSampleTexts
// Move SetCarbonateFlags writes WorkingAnalysis

// The values of one analysis, by IonSlot.
using AnalysisValues = float[IonSlot::Count];

// All values of `from` into `to`.
void CopyAnalysisValues(AnalysisValues& to, const AnalysisValues& from);
// Every value but the pH (slots 1 to the end): the drivers keep the pH they set.
void CopyAllButPh(AnalysisValues& to, const AnalysisValues& from);
// Every value but the M and P alkalinity (slots MAlkalinity and PAlkalinity): the drivers that
// take the base water this way put a carbonate of their own there.
void CopyAllButMAndP(AnalysisValues& to, const AnalysisValues& from);
// The run flags and the values the recalculation derives (slots RunBasis to the end), not the
// entered ions: an older workspace's stored water takes them from the working analysis.
void CopyRunAndDerivedSlots(AnalysisValues& to, const AnalysisValues& from);

// Every water of a table (a profile's points) into a table of the same length.
template <std::size_t N>
void CopyAnalysisTable(AnalysisValues (&to)[N], const AnalysisValues (&from)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        CopyAnalysisValues(to[i], from[i]);
}

// The working analysis's values := the base analysis.
void WorkingFromBase();
// The base analysis := `values` (the water the next recalculation or driver starts from).
void SetBaseWater(const AnalysisValues& values);
// The model copy of the base water (BaseWaterCopy) := `values`.
void SetModelWater(const AnalysisValues& values);
// The base analysis and the working analysis's values := `values` (a water made the active one).
void LoadWorkingWater(const AnalysisValues& values);
// Stored water `slot` (WaterSlot 0..2) into the base analysis and the working analysis's values.
void LoadWorkingCopy(int slot);

// Stored water `slot` (WaterSlot 0..2) whole into the working records: its head and values into
// the working analysis, its texts into the working sample texts.
void LoadWorkingRecord(int slot);

// The working analysis's values into stored water `slot` (WaterSlot 0..2).
void StoreWorkingCopy(int slot);

// How the next engine run reads the carbonate of the working analysis: the pair of run flags
// RunAlkalinityForm and RunCorrectedCarbonate.
enum class CarbonateFlags {
    // The form of the unit settings, corrected 1 only when that form is the corrected one: an
    // entered water's first pass.
    AsEntered,
    // The form of the unit settings, corrected 0: the carbonate from the M and P alkalinity by
    // that form (the preparation pass after a dose).
    SettingsForm,
    // The form of the unit settings, corrected 1: the carbonate state of an earlier pass (the run
    // flags the drivers leave with the base water).
    SettingsFormCorrected,
    // The corrected form (3), corrected 1: M and P as bicarbonate and carbonate (the full passes).
    Corrected,
};
// The working analysis's two carbonate run flags := those of `flags`.
void SetCarbonateFlags(CarbonateFlags flags);

// The analysis clipboard copies the working records: a water shown in a column of a page, a point
// of a graph or a grid cell goes into them first. The caller saves the working records before and
// restores them after.
// The working sample texts' fifth line (the comments) := `description`, cut to 21 characters.
void SetWorkingComments(const std::string& description);
// The working analysis's values := `water`, the live results := `results`, and the comments :=
// `description`.
void LoadColumnAnalysis(const AnalysisValues& water, const ResultVector& results,
                        const std::string& description);
