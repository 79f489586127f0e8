// The labelled rows of the printed blend and profile indicator reports: each row's label, the
// indicator print-selection entry that hides it and the ResultVector slot of its values.
#pragma once

#include <span>

struct IndicatorReportRow {
    const char* label;
    int flag; // DisplayConfig.IndicatorPrintFlags entry; 0 prints the row
    int slot; // ResultVector slot of each point (bound ions: the total, the free amount after it)
};

enum class IndicatorReportSection { Saturation, SimpleIndices, FreeIons, Properties, Excess };

// The two reports spell the phosphate solubilities differently: "PPO_4"/"PO_4" on the blend
// report, "PPO4"/"PO4" on the profiles.
enum class SolubilitySpelling { Blend, Profile };

// The rows of one section in the order they print.
std::span<const IndicatorReportRow> IndicatorReportRows(IndicatorReportSection section,
                                                        SolubilitySpelling spelling);
