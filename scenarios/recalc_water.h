// RecalcWater: turns the water of ActiveWaterSlot into its complete results. A full
// recalculation runs the preparation pass, balances the water on the chosen ion (and prepares the
// balanced water again), runs the full pass and couples the selected products and metallurgies;
// the changed-only mode reruns only the dosage and corrosion models unless the analysis itself
// changed.
#pragma once

#include "engine/root_search.h"
#include "platform/win.h"
#include "state/recalc_records.h"

#include <cstdint>

constexpr std::int16_t RecalcFull = 0;
constexpr std::int16_t RecalcChangedOnly = 1;

// caller: ignored; mode: RecalcFull or RecalcChangedOnly; window: not used by the calculation.
void RecalcWater(std::int16_t caller, std::int16_t mode, HWND window);

// The engine runs of a full recalculation of the base analysis: the preparation pass at the
// water's temperature, whose carbonate state it keeps as the recalculation keeps it (LastCarbonate,
// the saved species, the base analysis's derived values and model copy; stored water `slot` takes
// its derived carbonate, no water for any other slot), when `balance` the ion balance on the
// chosen ion with the preparation pass of the balanced water, then the full pass, whose results
// are left in the engine's results. A water the balance completes is so the water typed complete.
// The passes run in carbon conservation mode 0, and the mode is given back after them. A balance
// that was not met, an amount the ion cannot take (NoRoot) or rounds that ran out (StepLimit), is
// said in a box before the full pass.
struct RecalculationRuns {
    SearchResult balance;  // how the balance's rounds ended (RunIonBalanceRounds; NotSearched
                           // without `balance`)
    SearchResult fullPass; // how the full pass ended (RunChemistryEngine): a water whose
                           // speciation did not settle is left as its run leaves it
};
RecalculationRuns RunRecalculationPasses(int slot, bool balance);
// The same runs of the base analysis without the balance, holding `carbon` [mol/L]: after the
// preparation pass from its alkalinity at its pH, prepared again with its carbonate species scaled
// until the pass holds that carbon (PrepareHoldingCarbon), and kept so; then the full pass from
// those species. `balance` says how the species were held (PrepareHoldingCarbon's end); where they
// could not be, no full pass is made (`fullPass` NotSearched).
RecalculationRuns RunRecalculationPassesHolding(double carbon);

// The model-input value of a component's ModelVariable code for a water: 0..79 a slot of
// `results`, 100..163 a slot of `analysis` (chloride, sulfate, silica, orthophosphate and
// magnesium in mg/L), 200 the time, 301 and 302 the corrosion target; other codes give 0.
float ModelVariableInput(int code, const float* results, const float* analysis, float time);
// The same for the models-only rerun: the last recalculation's results, the base analysis and the
// residence time of the last model run.
float ModelVariableInput(int code);

// A full recalculation of stored water 0..2 from its own stored values (the base analysis takes
// them for the run; after water one or two the source water's state is given back, see
// RestoreSourceState). The workspace reader calls it for the waters of an older file, the result
// pages for the water they show.
void RecalcStoredWater(HWND owner, int waterSlot);

// The source water's state as its last recalculation left it: the working analysis with its
// texts, the base analysis and its model copy, the carbonate state of the preparation pass, the
// ConstantsBlock and the engine's side values, the live and current results and the model
// outputs. (The source water's treated values are written by its own recalculation only.) The
// source water's what-if drivers (profiles, the 3D grid, the targets) start from it. Every
// recalculation of the source water keeps it; computing water one, water two or a multi-mix source
// changes the records it is made of, and the commands that do so give it back afterwards.
void KeepSourceState();
// Puts the kept source state back into the records; does nothing while none is kept (no source
// water computed since the start, a new workspace).
void RestoreSourceState();
// Only what the drivers compute from (base analysis, model copy, carbonate state, ConstantsBlock,
// engine side values), not the working analysis or any results.
void RestoreSourceBase();
// After a workspace was read: keeps the source water's state from the records the file restored
// (it saves them as the source water's), with the side values it does not carry made from them
// as the recalculation makes them; forgets the kept state when the workspace has no source water.
void KeepSourceStateOfWorkspace();
// Forgets the kept state (a new workspace).
void ForgetSourceState();
// True while a source state is kept for the source water as it is stored.
bool SourceStateKept();
