/*
 * Builds the fixed row tables of the printed indicator reports and hands one out by section. A
 * single mineral list feeds both the saturation and the excess table, so the two hold the same
 * minerals in the same order; the other sections are written out row by row. The tables are
 * compile-time constants, so the returned spans stay valid for the whole run. Nothing here tests
 * the print selection: each row only carries its flag index, for the caller to apply.
 */
#include "printing/indicator_report_rows.h"

#include "engine/minerals.h"
#include "engine/results.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

// Input for two rows, one per table. The two labels are kept apart because many differ in trailing
// blanks, as "Calcite " and "Calcite" do.
struct ReportMineral {
    Mineral mineral;
    const char* saturationLabel;
    const char* excessLabel;
    Mineral selectedBy; // whose print-selection entries hide the rows
};

// Zinc pyrophosphate has no entry of its own in the selection dialog: the zinc phosphate entries
// hide it on these reports.
// clang-format off
constexpr ReportMineral kReportMinerals[] = {
    {Mineral::Calcite, "Calcite ", "Calcite", Mineral::Calcite},
    {Mineral::Aragonite, "Aragonite ", "Aragonite", Mineral::Aragonite},
    {Mineral::CalciumOxalate, "Calcium oxalate", "Calcium oxalate", Mineral::CalciumOxalate},
    {Mineral::Anhydrite, "Anhydrite ", "Anhydrite", Mineral::Anhydrite},
    {Mineral::Gypsum, "Gypsum ", "Gypsum", Mineral::Gypsum},
    {Mineral::TricalciumPhosphate, "Calcium phosphate ", "Calcium phosphate", Mineral::TricalciumPhosphate},
    {Mineral::Hydroxyapatite, "Hydroxyapatite ", "Hydroxyapatite", Mineral::Hydroxyapatite},
    {Mineral::CalciumPyrophosphate, "Ca pyrophosphate ", "Ca pyrophosphate ", Mineral::CalciumPyrophosphate},
    {Mineral::ZincPhosphate, "Zinc phosphate ", "Zinc phosphate ", Mineral::ZincPhosphate},
    {Mineral::ZincPyrophosphate, "Zinc pyrophosphate ", "Zinc pyrophosphate ", Mineral::ZincPhosphate},
    {Mineral::Fluorite, "Fluorite ", "Fluorite", Mineral::Fluorite},
    {Mineral::Silica, "Silica ", "Silica", Mineral::Silica},
    {Mineral::Brucite, "Brucite ", "Brucite", Mineral::Brucite},
    {Mineral::MagnesiumSilicate, "Magnesium silicate ", "Magnesium silicate", Mineral::MagnesiumSilicate},
    {Mineral::FerricHydroxide, "Ferric hydroxide ", "Ferric hydroxide", Mineral::FerricHydroxide},
    {Mineral::Siderite, "Siderite ", "Siderite", Mineral::Siderite},
    {Mineral::Strengite, "Strengite ", "Strengite", Mineral::Strengite},
};
// clang-format on
constexpr std::size_t kMineralRows = std::size(kReportMinerals);

// Turns the mineral list into one table, with flag and slot looked up through MineralRowOf instead
// of being repeated here.
constexpr std::array<IndicatorReportRow, kMineralRows> MineralRows(bool excess) {
    std::array<IndicatorReportRow, kMineralRows> rows{};
    for (std::size_t i = 0; i < kMineralRows; ++i) {
        const ReportMineral& m = kReportMinerals[i];
        const MineralRow& shown = MineralRowOf(m.mineral);
        const MineralRow& selection = MineralRowOf(m.selectedBy);
        // The flag comes from the selectedBy mineral and the slot from the mineral itself. For
        // zinc pyrophosphate this gives the zinc phosphate flag with the zinc pyrophosphate slot,
        // so the row is hidden along with zinc phosphate but still prints its own value.
        rows[i] = excess ? IndicatorReportRow{m.excessLabel, selection.excessFlag, shown.excessSlot}
                         : IndicatorReportRow{m.saturationLabel, selection.saturationFlag,
                                              shown.saturationSlot};
    }
    return rows;
}

constexpr auto kSaturation = MineralRows(false);
constexpr auto kExcess = MineralRows(true);

// The order here is the print order, and the flag numbers need not follow it: C.C.P.P. comes last
// with flag 48.
constexpr IndicatorReportRow kIndices[] = {
    {"Langelier  ", 26, ResultSlot::Langelier}, {"Ryznar  ", 27, ResultSlot::Ryznar},
    {"Puckorius  ", 28, ResultSlot::Puckorius}, {"Larson-Skold  ", 29, ResultSlot::LarsonSkold},
    {"C.C.P.P.  ", 48, ResultSlot::Ccpp},
};
constexpr IndicatorReportRow kFreeIons[] = {{"Ca", 30, ResultSlot::TotalCalcium},
                                            {"CO3", 31, ResultSlot::CarbonateAll},
                                            {"PO4", 32, ResultSlot::TotalOrthophosphate}};
// Lead solubility is kept in mg/L and printed in ug/L.
constexpr IndicatorReportRow kBlendProperties[] = {
    {"Pb Solubility(ug/L)", 47, ResultSlot::LeadSolubility},
    {"Cu Solubility(mg/L)", 46, ResultSlot::CopperSolubility},
    {"Zn Solubility(mg/L)", 45, ResultSlot::ZincSolubility},
    {"PPO_4 Solubility(mg/L)", 50, ResultSlot::PyrophosphateSolubility},
    {"PO_4 Solubility(mg/L)", 51, ResultSlot::OrthophosphateSolubility},
    {"D.I.C.", 49, ResultSlot::Dic},
};
// Same flags, slots and order as kBlendProperties; only the two phosphate labels differ. A row
// added or moved in one table has to be changed in the other too.
constexpr IndicatorReportRow kProfileProperties[] = {
    {"Pb Solubility(ug/L)", 47, ResultSlot::LeadSolubility},
    {"Cu Solubility(mg/L)", 46, ResultSlot::CopperSolubility},
    {"Zn Solubility(mg/L)", 45, ResultSlot::ZincSolubility},
    {"PPO4 Solubility(mg/L)", 50, ResultSlot::PyrophosphateSolubility},
    {"PO4 Solubility(mg/L)", 51, ResultSlot::OrthophosphateSolubility},
    {"D.I.C.", 49, ResultSlot::Dic},
};

} // namespace

// The spelling matters for Properties alone; the other sections ignore it.
std::span<const IndicatorReportRow> IndicatorReportRows(IndicatorReportSection section,
                                                        SolubilitySpelling spelling) {
    switch (section) {
    case IndicatorReportSection::Saturation:
        return kSaturation;
    case IndicatorReportSection::SimpleIndices:
        return kIndices;
    case IndicatorReportSection::FreeIons:
        return kFreeIons;
    case IndicatorReportSection::Properties:
        if (spelling == SolubilitySpelling::Blend)
            return kBlendProperties;
        return kProfileProperties;
    case IndicatorReportSection::Excess:
        return kExcess;
    }
    // Reached only with a value outside the enumeration; the empty span makes a loop over the rows
    // do nothing.
    return {};
}
