// The minerals whose saturation level and momentary excess an engine run leaves in the
// ResultVector: one row per mineral with its two result slots, the entries of the indicator print
// selection that turn its rows on, and its formula. Pages, reports, graphs and dialogs take their
// mineral rows from here and keep only their own captions and order.
#pragma once

#include "engine/results.h"

// In the order of the indicator print selection: the thirteen first minerals, then the calcium
// and zinc minerals added after them.
enum class Mineral : int {
    Calcite,
    Aragonite,
    Anhydrite,
    Gypsum,
    TricalciumPhosphate,
    Hydroxyapatite,
    Fluorite,
    Silica, // amorphous
    Brucite,
    MagnesiumSilicate,
    FerricHydroxide,
    Siderite,
    Strengite,
    CalciumOxalate,
    CalciumPyrophosphate,
    ZincHydroxide,
    ZincCarbonate,
    ZincPhosphate,
    ZincPyrophosphate,
};
inline constexpr int kMineralCount = 19;

// The size of the indicator print selection (DisplayConfig.IndicatorPrintFlags).
inline constexpr int kIndicatorFlagCount = 64;

struct MineralRow {
    Mineral mineral;
    int saturationSlot;  // ResultVector slot of the saturation level
    int excessSlot;      // ResultVector slot of the momentary excess (amount to precipitate)
    int saturationFlag;  // IndicatorPrintFlags entry of its saturation row (0 prints it)
    int excessFlag;      // IndicatorPrintFlags entry of its momentary excess row
    const char* formula; // in markup: "_" sets the next character as a subscript
};

// clang-format off
inline constexpr MineralRow kMineralTable[] = {
    {Mineral::Calcite, ResultSlot::CalciteSat, ResultSlot::CalciteExcess, 0, 13, "CaCO_3"},
    {Mineral::Aragonite, ResultSlot::AragoniteSat, ResultSlot::AragoniteExcess, 1, 14, "CaCO_3"},
    {Mineral::Anhydrite, ResultSlot::AnhydriteSat, ResultSlot::AnhydriteExcess, 2, 15, "CaSO_4"},
    {Mineral::Gypsum, ResultSlot::GypsumSat, ResultSlot::GypsumExcess, 3, 16, "CaSO_4*2H_2O"},
    {Mineral::TricalciumPhosphate, ResultSlot::TricalciumPhosphateSat,
     ResultSlot::TricalciumPhosphateExcess, 4, 17, "Ca_3(PO_4)_2"},
    {Mineral::Hydroxyapatite, ResultSlot::HydroxyapatiteSat, ResultSlot::HydroxyapatiteExcess,
     5, 18, "Ca_5(PO_4)_3(OH)"},
    {Mineral::Fluorite, ResultSlot::FluoriteSat, ResultSlot::FluoriteExcess, 6, 19, "CaF_2"},
    {Mineral::Silica, ResultSlot::SilicaSat, ResultSlot::SilicaExcess, 7, 20, "SiO_2"},
    {Mineral::Brucite, ResultSlot::BruciteSat, ResultSlot::BruciteExcess, 8, 21, "Mg(OH)_2"},
    {Mineral::MagnesiumSilicate, ResultSlot::MagnesiumSilicateSat,
     ResultSlot::MagnesiumSilicateExcess, 9, 22, "MgSiO_3"},
    {Mineral::FerricHydroxide, ResultSlot::FerricHydroxideSat, ResultSlot::FerricHydroxideExcess,
     10, 23, "Fe(OH)_3"},
    {Mineral::Siderite, ResultSlot::SideriteSat, ResultSlot::SideriteExcess, 11, 24, "FeCO_3"},
    {Mineral::Strengite, ResultSlot::StrengiteSat, ResultSlot::StrengiteExcess, 12, 25,
     "FePO_4*2H_2O"},
    {Mineral::CalciumOxalate, ResultSlot::CalciumOxalateSat, ResultSlot::CalciumOxalateExcess,
     33, 34, "CaC_2O_4"},
    {Mineral::CalciumPyrophosphate, ResultSlot::CalciumPyrophosphateSat,
     ResultSlot::CalciumPyrophosphateExcess, 35, 36, "Ca_2(P_2O_7)"},
    {Mineral::ZincHydroxide, ResultSlot::ZincHydroxideSat, ResultSlot::ZincHydroxideExcess,
     37, 38, "Zn(OH)_2"},
    {Mineral::ZincCarbonate, ResultSlot::ZincCarbonateSat, ResultSlot::ZincCarbonateExcess,
     39, 40, "ZnCO_3"},
    {Mineral::ZincPhosphate, ResultSlot::ZincPhosphateSat, ResultSlot::ZincPhosphateExcess,
     41, 42, "Zn_3(PO_4)_2"},
    {Mineral::ZincPyrophosphate, ResultSlot::ZincPyrophosphateSat,
     ResultSlot::ZincPyrophosphateExcess, 43, 44, "Zn_2(P_2O_7)"},
};
// clang-format on

static_assert(sizeof kMineralTable / sizeof kMineralTable[0] == kMineralCount);
static_assert(static_cast<int>(Mineral::ZincPyrophosphate) + 1 == kMineralCount);

constexpr const MineralRow& MineralRowOf(Mineral m) {
    return kMineralTable[static_cast<int>(m)];
}
constexpr int SaturationSlotOf(Mineral m) {
    return MineralRowOf(m).saturationSlot;
}
constexpr int ExcessSlotOf(Mineral m) {
    return MineralRowOf(m).excessSlot;
}

// Whether the ResultVector slot holds a mineral's saturation level, or its momentary excess.
constexpr bool IsMineralSaturationSlot(int slot) {
    for (const MineralRow& r : kMineralTable)
        if (r.saturationSlot == slot)
            return true;
    return false;
}
constexpr bool IsMineralExcessSlot(int slot) {
    for (const MineralRow& r : kMineralTable)
        if (r.excessSlot == slot)
            return true;
    return false;
}

namespace mineral_table_detail {
constexpr bool RowsInPlace() {
    for (int i = 0; i < kMineralCount; ++i) {
        const MineralRow& r = kMineralTable[i];
        if (static_cast<int>(r.mineral) != i || r.saturationSlot < 0 ||
            r.saturationSlot >= ResultSlot::Count || r.excessSlot < 0 ||
            r.excessSlot >= ResultSlot::Count || r.saturationFlag < 0 ||
            r.saturationFlag >= kIndicatorFlagCount || r.excessFlag < 0 ||
            r.excessFlag >= kIndicatorFlagCount)
            return false;
    }
    return true;
}
} // namespace mineral_table_detail
static_assert(mineral_table_detail::RowsInPlace(),
              "every row sits at its Mineral's index, with slots and flags in range");
