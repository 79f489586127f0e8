// The indicator summary section of the text reports: saturation levels beside the free-ion
// momentary excess, simple indices beside the bound ions, chemical properties beside the
// operating conditions, and the predicted corrosion rate beside the treatment recommendation.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

#include <span>
#include <vector>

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

// The rows of the sections in the order they print, each row code with the print-selection flag
// (DisplayConfig.IndicatorPrintFlags) that leaves it out when non-zero. Shared by the text and the
// printed summaries.
struct IndicatorFlagRow {
    int flag;
    int rowCode;
};
// clang-format off
inline constexpr IndicatorFlagRow kIndicatorSaturationRows[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10},
    {11, 11}, {12, 12}, {33, 33}, {35, 35}, {41, 41}};
inline constexpr IndicatorFlagRow kIndicatorExcessRows[] = {
    {13, 0}, {14, 1}, {15, 2}, {16, 3}, {17, 4}, {18, 5}, {19, 6}, {20, 7}, {21, 8}, {22, 9},
    {23, 10}, {24, 11}, {25, 12}, {34, 34}, {36, 36}, {42, 42}};
inline constexpr IndicatorFlagRow kIndicatorIndexRows[] = {
    {26, 0}, {27, 1}, {28, 2}, {29, 3}, {48, 4}};
inline constexpr IndicatorFlagRow kIndicatorBoundIonRows[] = {{30, 0}, {31, 1}, {32, 2}};
inline constexpr IndicatorFlagRow kIndicatorPropertyRows[] = {
    {49, 0}, {47, 1}, {46, 2}, {45, 3}, {50, 4}, {51, 5}};
// clang-format on

// The row codes of a list whose print-selection flags are 0, in order.
std::vector<int> SelectedIndicatorRows(std::span<const IndicatorFlagRow> rows);

// Writes one section for the water that ReportWater names, ending with its page end.
void WriteIndicatorSummary();

// One row of a block (row code -1 the block heading, -2 the second heading of block 3) on the
// current line: label, value and, for bound ions, the free amount; no line end.
void WriteIndicatorRow(int labelColumn, int valueColumn, int thirdColumn, int section, int rowCode,
                       const ResultVector& results, const WaterAnalysis& analysis);
