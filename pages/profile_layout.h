// What the four profile pages draw: the head line, the column heading, the chemistry rows with
// their feeds, dosages and corrosion rates, the indicator rows (what they show without a value,
// ui/index_rules.h), and the in-place redraw of the alkalinity rows. Each function draws on a
// device context with the ScreenFont selected, in cells of w x h pixels.
#pragma once

#include "engine/minerals.h"
#include "platform/win.h"
#include "state/profile_records.h"

#include <span>

struct ProfileCells {
    HDC dc;
    int w;
    int h;
};

// Line 1: sample number at numberColumn ("Sample ID:" two cells before it), the report and
// sample dates and the sample time of the working analysis.
void DrawProfileHeadLine(const ProfileCells& out, int labelColumn, int numberColumn);
// Line 3: the eight-underscore marks over the seven columns and " pH " from column 51, or
// " TEMPERATURE (°X) " from column 44.
void DrawProfileColumnHeading(const ProfileCells& out, bool ph);

// The chemistry rows from line 4 on; returns the line after the last chemistry or feed row (the
// end of the column-copy band).
int DrawProfileChemistry(const ProfileCells& out, const ProfileTableRecord& table, bool ph);
// The three alkalinity rows at `line` by AlkalinityDisplayMode, each value cell blanked first.
void DrawProfileAlkalinityRows(const ProfileCells& out, const ProfileTableRecord& table, int line);

// The indicator rows from line 4 to line 63. Line 4 shows each point's pH or temperature.
void DrawProfileIndicators(const ProfileCells& out, const ProfileTableRecord& table, bool ph);

// The heading of a dosage or corrosion-rate block by the slot's model class (ModelClassOf):
// "DOSAGE" below 2, else "CORROSION RATE PREDICTION".
const char* ProfileModelHeading(int modelClass);

// The mineral lines of the profile and column indicator pages in the order they draw, each with
// the caption these pages give it: the saturation level on its line, the momentary excess 42
// lines below.
struct PageMineralLine {
    Mineral mineral;
    const char* caption;
};
std::span<const PageMineralLine> IndicatorPageMinerals();

// The rows of the profile and column indicator pages below the minerals (simple indices, critical
// parameters, total and free ions) on the profile pages' lines; the blend page draws each a line
// lower. A row shows its slot's value times `scale`, through `format` (null: FormatValue7).
struct IndicatorPageRow {
    int line;
    const char* label;
    int slot;
    const char* format;
    float scale;
};
std::span<const IndicatorPageRow> IndicatorPageRows();
