// Layout rules of the one-page water report that need no device context: the column grid of the
// scale and corrosion table, the series captions and unit texts, the mineral pairs, the chemistry
// row lists and labels, the placement of the PARAMETERS group, the page backgrounds, the frame of
// the metafile copy and the size of the one-page window.
#pragma once

#include "engine/analysis.h"

#include <cstdint>
#include <string>

// Eight column pairs (first series, second series) of ResultVector slots; negative = empty.
// Pairs 0 to 6 are the table's columns, pair 7 is read by the footnote rule only.
struct OnePageColumnsRecord {
    std::int32_t series[8][2];
};
extern OnePageColumnsRecord OnePageColumns;
// The fixed column set: (0, 21), (10, 18), (47, 50), (49, 53), (51, 52), then empty pairs.
void SetFixedOnePageColumns();

// Number of profile points that the table shows.
constexpr int OnePagePointCount = 7;

// Copies the caption and the formula word of a series (taken as a signed 16-bit value) into
// caption (21 bytes) and formula (17 bytes). A series outside the table gives "UNKNOWN" and
// leaves formula as it was. Series -1 reads the corrosion-rate unit (UnitField 19).
void GetSeriesCaption(int series, char* caption, char* formula);
// 1 when (first, second) is the ordered pair (saturation level, momentary excess) of a mineral.
int IsValidReportColumn(int first, int second);
// True for the 22 saturation-level slots of the mineral pairs.
bool IsMineralSlot(int series);
// True for the slots whose caption is blank and whose formula word names them (10, 11, 18, 31,
// 47 to 53).
bool IsNamedSlot(int series);
// The unit text of a series in the table's unit row, or nullptr for a series without one.
const char* SeriesUnitText(int series);

// The column grid of the table. Sub-columns: the first column, the N series and output cells.
struct OnePageGrid {
    int subColumnCount; // N
    int tableLeft;      // L
    int columnWidth;    // w
    int halfWidth;      // h
    int edges[10];      // E0..E9; column k spans [E(k-1), Ek]
    int tableRight;     // E9
    int anchor;         // A: right edge of the last chosen column
    // Output sub-columns in the order product one, product two, metal one, metal two: left and
    // right edge, valid while the matching flag is on.
    int outputLeft[4];
    int outputRight[4];
    int bandCount; // bands over the right halves of columns 1..bandCount
};
// Lays the grid out between tableLeft and the nominal right end with the given columns and the
// four output flags (product one, product two, metal one, metal two).
OnePageGrid ComputeOnePageGrid(int tableLeft, int nominalRight, const OnePageColumnsRecord& columns,
                               const bool outputOn[4]);

// Row lists of the water chemistry block: row codes in print order, -1 after the last.
struct ChemistryRowLists {
    int cation[39];
    int anion[39];
    int cationCount;
    int anionCount;
};
extern ChemistryRowLists CationAnionRows;
// Fills the lists from the chemistry print flags (0 = the row prints).
void BuildChemistryRowLists(const std::int32_t flags[36], ChemistryRowLists& lists);
// The water the report names in its identification and shows in its water chemistry: the source
// water, whose profiles it draws, as it was entered, whatever water was computed since (a blend, a
// mix, a target leave theirs in the working analysis).
const StoredWater& OnePageWater();
// The label (name and unit qualifier) and the value of a chemistry row from the report's water
// (OnePageWater) and the unit settings; false for a code not in its table or whose print flag is
// set.
bool ChemistryRowText(bool cation, int code, std::string& label, float& value);
// "Temperature" with the qualifier of UnitField 18.
std::string TemperatureRowLabel();

// Where the PARAMETERS group stands among the chemistry rows.
enum class ParametersPlace { CationColumn, AnionColumn, Across };
struct ParametersPlacement {
    int row; // P
    ParametersPlace place;
    int extraRows; // E: rows the row loop runs past the longer list
};
ParametersPlacement PlaceParameters(int cationCount, int anionCount);

// Background resource of the one-page window or metafile by the client size (W x H pixels,
// one more than the rectangle's difference), and of the printer page by HORZRES x VERTRES.
constexpr int kOnePageTallBackground = 390;
constexpr int kOnePageWideBackground = 391;
constexpr int kOnePageTallPrintBackground = 394;
constexpr int kOnePageWidePanorama = 395;
constexpr int kOnePageTallPanorama = 396;
int WindowBackgroundFor(int width, int height);
int PrinterBackgroundFor(int width, int height);

// The frame of the one-page metafile, in hundredths of a millimetre: right and bottom, from the
// window size and the reference device's pixels and millimetres. A landscape copy takes the
// window's width across and its height down; a portrait copy exchanges the two sides (the page
// itself is laid out by the window's own rectangle either way).
struct MetafileFrame {
    int right;
    int bottom;
};
MetafileFrame OnePageMetafileFrame(int windowWidth, int windowHeight, int horzRes, int vertRes,
                                   int horzSizeMm, int vertSizeMm, bool landscape = true);

// Size of the one-page window: a landscape page of aspect 11:8.5 fitted into the main window's
// client area, taller by the difference between the desktop height and the client height.
struct OnePageWindowSize {
    int width;
    int height;
};
OnePageWindowSize FitOnePageWindow(int clientWidth, int clientHeight, int desktopHeight);
