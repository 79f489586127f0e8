// The indicator summary section of the text reports: saturation levels beside the free-ion
// momentary excess, simple indices beside the bound ions, chemical properties beside the
// operating conditions, and the predicted corrosion rate beside the treatment recommendation.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// The blocks of the row writer.
namespace IndicatorSection {
constexpr int Saturation = 1;
constexpr int SimpleIndices = 2;
constexpr int CorrosionAndTreatment = 3;
constexpr int BoundIons = 4;
constexpr int MomentaryExcess = 5;
constexpr int OperatingConditions = 6;
constexpr int ChemicalProperties = 7;
} // namespace IndicatorSection

// Writes one section for the water that ReportWater names, ending with its page end.
void WriteIndicatorSummary();

// One row of a block (row code -1 the block heading, -2 the second heading of block 3) on the
// current line: label, value and, for bound ions, the free amount; no line end.
void WriteIndicatorRow(int labelColumn, int valueColumn, int thirdColumn, int section, int rowCode,
                       const ResultVector& results, const WaterAnalysis& analysis);
