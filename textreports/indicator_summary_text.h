// The indicator summary section of the text reports: saturation levels beside the free-ion
// momentary excess, simple indices beside the bound ions, chemical properties beside the
// operating conditions, and the predicted corrosion rate beside the treatment recommendation.
#pragma once

#include "engine/analysis.h"
#include "engine/minerals.h"
#include "engine/results.h"

#include <array>
#include <cstddef>
#include <iterator>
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

// A mineral's rows carry its saturation entry of the print selection as their code; the
// momentary excess rows of the later minerals (from calcium oxalate on) their excess entry.
constexpr int SaturationRowCode(Mineral m) {
    return MineralRowOf(m).saturationFlag;
}
constexpr int ExcessRowCode(Mineral m) {
    return m < Mineral::CalciumOxalate ? MineralRowOf(m).saturationFlag
                                       : MineralRowOf(m).excessFlag;
}

// The minerals of the summaries in the order they print.
// clang-format off
inline constexpr Mineral kIndicatorMinerals[] = {
    Mineral::Calcite,         Mineral::Aragonite,         Mineral::Anhydrite,
    Mineral::Gypsum,          Mineral::TricalciumPhosphate, Mineral::Hydroxyapatite,
    Mineral::Fluorite,        Mineral::Silica,            Mineral::Brucite,
    Mineral::MagnesiumSilicate, Mineral::FerricHydroxide, Mineral::Siderite,
    Mineral::Strengite,       Mineral::CalciumOxalate,    Mineral::CalciumPyrophosphate,
    Mineral::ZincPhosphate};
// clang-format on
inline constexpr std::size_t kIndicatorMineralCount = std::size(kIndicatorMinerals);

constexpr std::array<IndicatorFlagRow, kIndicatorMineralCount> IndicatorMineralRows(bool excess) {
    std::array<IndicatorFlagRow, kIndicatorMineralCount> rows{};
    for (std::size_t i = 0; i < kIndicatorMineralCount; ++i) {
        const Mineral m = kIndicatorMinerals[i];
        rows[i] = excess ? IndicatorFlagRow{MineralRowOf(m).excessFlag, ExcessRowCode(m)}
                         : IndicatorFlagRow{MineralRowOf(m).saturationFlag, SaturationRowCode(m)};
    }
    return rows;
}
inline constexpr auto kIndicatorSaturationRows = IndicatorMineralRows(false);
inline constexpr auto kIndicatorExcessRows = IndicatorMineralRows(true);

// A row code with its label and ResultVector slot, and one mineral's own captions on a summary
// (saturation and momentary excess): the row writers' labelled rows of their minerals.
struct IndicatorLabelledSlot {
    int rowCode;
    const char* label;
    int slot;
};
struct IndicatorMineralCaption {
    Mineral mineral;
    const char* saturation;
    const char* excess;
};
template <std::size_t N>
constexpr std::array<IndicatorLabelledSlot, N>
IndicatorMineralLabels(const IndicatorMineralCaption (&captions)[N], bool excess) {
    std::array<IndicatorLabelledSlot, N> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        const IndicatorMineralCaption& c = captions[i];
        const MineralRow& m = MineralRowOf(c.mineral);
        rows[i] = excess ? IndicatorLabelledSlot{ExcessRowCode(c.mineral), c.excess, m.excessSlot}
                         : IndicatorLabelledSlot{SaturationRowCode(c.mineral), c.saturation,
                                                 m.saturationSlot};
    }
    return rows;
}

// clang-format off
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
