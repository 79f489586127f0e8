// The two-water blend 3D grids: 7 x 7 blends of water one and water two in one of three layouts
// (BlendGridKind 0 pH x temperature at the typical % of water one, 1 % of water one x
// temperature, 2 pH x % of water one). Each cell is mixed from the stored waters and their
// carbonate snapshots, taken to its pH (by the axis or by proton balance), optionally dosed by the
// blend pH control, run through the engine and evaluated with product one's dose model. The
// cells go into the blend results (BlendGridResults) and the arrays and cell waters shared with
// the single-water grid (SingleWaterGrid, GridCellWaters).
//
// A cell of a pH grid without the blend's pH control is the mixed water typed at the cell's pH;
// where no water can be so (JudgeWater: its carbonic acid, its alkalinity and other anions against
// its cations, its dissolved solids) its values read N/A, and the grid's box says so.
//
// Both waters must have been recalculated. A grid whose kind is current, for an unchanged working
// product, computes nothing. Every run that passes its warnings leaves LastCarbonate, the saved
// ConstantsBlock values and the working analysis as it found them.
#pragma once

#include "platform/win.h"

#include <cstdint>

// request 0: kind 0; 3: kind 1; 4: kind 2 (any other value runs as 0). owner: the window that
// owns the boxes. The box of a run's cells (their pH not found, their pH target not reached, no
// water) is kept with the grid and said only over the 3D graph of it (mix_boxes.h).
void CalcBlendGrid(std::int16_t request, HWND owner);
// Kinds 0 (request 0) and 2 (request 4). Returns 1 when stopped at a warning, otherwise 1 for
// kind 2 or while AnyProductSelected, else 0.
std::int16_t CalcBlendPhGrid(std::int16_t request, HWND owner);
// Kind 1.
void CalcBlendTempPercentGrid(HWND owner);

// Product one's dose of every cell of the blend grid computed last, without the chemistry, when
// recompute is set, AnyProductSelected and the chosen graph at index is the dose of product one
// (89). Returns the GraphKind at index (-1 for an index outside the choice).
std::int16_t RecalcGridDosage(std::int16_t recompute, std::int16_t index);

// The box telling that the predicted pH is lower than expected; sets LowPredictedPhFlag. Returns 0.
int WarnLowPredictedPh(float ph, float temperature, float ratio, HWND owner = nullptr);

// The seven percentages of water one of a kind 1 or kind 2 grid: from low to high in steps of
// (high - low) / 6 (kind 1 holds each intermediate point to 0..100 before the next step), every
// point finally held to 0..100.
void BlendGridPercents(int kind, float low, float high, float* points);
// The seven values of a pH or temperature axis; a negative pH among points 2 to 6 becomes 0.
void BlendGridAxis(float low, float high, bool ph, float* points);
// Percent done after half (half true) or the whole of cell n (1..49).
int BlendGridProgressPercent(int n, bool half);

// Whether the working product had orthophosphate (content above 0.01) at the last grid run.
// Written by: scenarios
extern std::int16_t BlendGridOrthophosphateMark;
// Set by WarnLowPredictedPh, cleared at the start of every grid run.
// Written by: scenarios
extern std::int16_t LowPredictedPhFlag;

inline constexpr const char* kNoGraphSelected =
    "You must select a graph before performing calculations!";
