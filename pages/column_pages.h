// What the column pages share: the blend pages (a column per blend point) and the mix source pages
// (a column per source water) draw their cells, heads, chemistry rows, indicator rows, feed rows
// and treatment rows with these helpers and tables. Column k's value cell starts at column
// 24 + 8k and is seven characters wide.
#pragma once

#include "engine/results.h"
#include "platform/win.h"
#include "ui/index_rules.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Where a column page draws: character width and pixels per line.
struct ColumnCells {
    HDC dc;
    int w;
    int step;
};

int ValueColumn(int k);

// The band of a column page that answers a right click, as kept from its last paint (cell width
// and line height 0 before the first paint, when nothing answers).
struct ColumnHitBand {
    int cellWidth;
    int lineHeight;
    int top;
    int bottom;
};
// The column a click at (x, y) falls in, -1 for none: column k below count spans x from cell
// first + 8k up to cell first + 8k + 8; y lies from the band's top to its bottom, the bottom itself
// answering when bottomIncluded.
int HitColumn(const ColumnHitBand& band, int x, int y, int count, int first, bool bottomIncluded);

// Pixels per line: chemistry pages take character height + height / 12 + both leadings,
// indicator pages character height + external leading.
int ColumnPageLineStep(const TEXTMETRICA& tm, bool chemistry);

void CellText(const ColumnCells& out, int column, int line, const char* text);
// The value in a printf format, cut to its first seven characters.
void CellFixed(const ColumnCells& out, int column, int line, const char* format, float value);
// FormatValue7, cut to seven characters.
void CellValue7(const ColumnCells& out, int column, int line, float value);

// A DateCode by the second date order (field 27: 0 month-day-year), else by the date order
// (field 20: 1 day-month-year, else year-month-day).
void FormatColumnPageDate(std::int32_t code, char* text, std::size_t size);
// hhmm as four digits: left-padded with '0' and cut after four.
void FormatSampleTime(int time, char* text);

// One row of the chemistry tables. A row stands on the blend chemistry page at blendLine and on
// the mix source chemistry page at mixLine (0: not on that page). Its label is the name followed
// by the basis text its unit field selects (none for a choice outside the list).
struct ChemistryRow {
    int blendLine;
    int mixLine;
    const char* label;
    int unitField; // -1: no basis text
    const char* basis[8];
    int slot;           // IonSlot; -1: the page has no such value ("    N/A")
    const char* format; // "%7.1f" or "%7.2f"; null: FormatValue7, not cut
};
std::span<const ChemistryRow> ChemistryRows();
// The row's label with the basis text of its unit choice, fitted to the cells between the label
// column and the first value column (20 on the blend and mix source pages).
std::string ChemistryRowLabel(const ChemistryRow& row, int cells = 20);
// The mix source page's row of an IonSlot (the mixed water's chemistry page labels its rows
// alike); null when there is none.
const ChemistryRow* MixChemistryRowOf(int slot);

// The three alkalinity rows from `line`, by AlkalinityDisplayMode: dissolved CO2, bicarbonate
// and carbonate (1 or 2) or acidity and M and P alkalinity. value(k, r) is column k's value of
// row r; each cell is blanked before it is drawn.
void DrawAlkalinityRows(const ColumnCells& out, int line, int count,
                        const std::function<float(int k, int row)>& value);

// Feed row labels by the acid and alkali choices.
const char* ColumnAcidName(int choice);
const char* ColumnAlkaliName(int choice);

// The values and statuses of the treatment rows: product one, product two, metal one, metal two.
struct TreatmentColumns {
    int count;
    float value[4][12];
    int status[4][12];
};
// The treatment rows of the selected products and metallurgies from `line`; returns the line
// after the last one drawn.
int DrawTreatmentRows(const ColumnCells& out, int line, const TreatmentColumns& t);

// The indicator table (saturation levels, simple indices, critical parameters, total and free
// ions, momentary excesses) with its headings, `shift` lines above the blend page's lines 5 to
// 64. results(k) is column k's ResultVector and water(k) its analysis values; a cell of the
// simple indices and critical parameters shows its value where `site` shows it (SlotShown), else
// what the site shows without one. Returns the line of the last row.
int DrawIndicatorTable(const ColumnCells& out, int shift, int count, ResultSite site,
                       const std::function<const ResultVector&(int k)>& results,
                       const std::function<const float*(int k)>& water);
