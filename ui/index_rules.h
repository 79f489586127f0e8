// How each result page, printout, copy and graph shows a stored result slot that holds no value.
// Whether a slot holds a value at all is decided in one place, SlotHoldsValue (engine/results.h):
// a mark the engine stores for a value it has none of, and the five simple indices of a water
// without carbonate alkalinity, are no values anywhere. One table (index_rules.cpp) says, per site
// and slot, which rule of its own the site applies beside it and what the site shows where it
// shows no value; every site reads it through the functions below.
#pragma once

#include "engine/results.h"

#include <cstdint>
#include <span>

// The places that show stored results.
enum class ResultSite : std::uint8_t {
    DepositionPage,    // the deposition indicators page of one water
    MixedWaterPage,    // the indicators page of the multi-mix's mixed water
    ProfilePage,       // the pH and temperature profiles' indicators pages
    BlendPage,         // the blend's indicators page
    MixSourcePage,     // the multi-mix sources' indicators page
    OnePageTable,      // the one-page summary's table, on screen and on paper
    IndicatorSummary,  // the indicator summary, printed and copied (the mixed water's too)
    ProfilePrintout,   // the profiles' printed indicator columns
    BlendPrintout,     // the blend's printed indicators
    MixSourcePrintout, // the multi-mix sources' printed indicators
    ProfileCopy,       // the profiles' and the blend's copied indicators
    MixSourceCopy,     // the multi-mix sources' copied indicators
    Graph,             // the 2D bars, the 3D bars and contour patches, the one-page graph panel
    GridDataFile,      // the 3D grid's data file
    Count
};

// A site's own rule beside SlotHoldsValue.
enum class SiteRule : std::uint8_t {
    None,
    CarbonateAlkalinity, // the water holds carbonate alkalinity (HoldsCarbonateAlkalinity)
    InsideMarks,         // a Langelier above -14, a Ryznar or Puckorius below 14
    Salts,               // the water holds chloride or sulfate
    LarsonSkoldMarks,    // carbonate (slot 29) above the floor, or a Larson-Skold other than +-99
};

// What a site shows where it shows no value.
enum class NoValueShows : std::uint8_t {
    NotAvailable, // the cell reads "    N/A"
    Blank,        // the cell stays empty
    NoMark,       // no bar, cell or contour patch; the axis scales by the other values
    EmptyField,   // the data file's field stays empty
};

// Slot of a row that holds for every slot of its site that no other row names.
constexpr int kAnySlot = -1;

struct ResultSiteRow {
    ResultSite site;
    int slot; // a ResultVector slot, or kAnySlot
    SiteRule rule;
    NoValueShows shows;
};

// The rows, grouped by site, each site's kAnySlot row first.
std::span<const ResultSiteRow> ResultSiteRows();

// The row of `slot` at `site`.
const ResultSiteRow& ResultSiteRowOf(ResultSite site, int slot);

// Whether `site` shows the value of `slot`: the slot holds a value and the site's rule for it
// holds. `analysis` is the water's analysis values, which the salts rule reads; null where the
// site's rules read none.
bool SlotShown(ResultSite site, const ResultVector& r, const float* analysis, int slot);

// The text of a cell of `site` that shows no value for `slot`: "    N/A", or "" for a cell or field
// that stays empty.
const char* NoValueText(ResultSite site, int slot);

// The value a graph of `site` carries for `slot`: the slot's value where the site shows it, else
// NotComputedResult, of which it draws no mark (GraphValueShown).
float GraphSlotValue(ResultSite site, const ResultVector& r, int slot);

// Whether a graph shows the value of a point or cell: not a value not computed. A graph draws no
// bar, cell or contour patch for it and scales its axis by the other values; the grid data file
// leaves its field empty.
inline bool GraphValueShown(double value) {
    return ResultComputed(static_cast<float>(value));
}
