// The one-page report's panel of profile bar graphs: Draw2DReportGraph sets the x axis from the
// report's copy of the profile waters and Paint2DReportGraph paints up to six graphs of
// OnePageGraphKinds into an area of the report's context (the one-page window, its metafile copy
// or a printer page). Nothing is kept between calls.
#pragma once

#include "platform/win.h"

#include <cstdint>

// The x axis of the report graph (not the 2D graph window's): titles of 80 bytes and the seven
// x values.
struct ReportGraphAxisRecord {
    char xTitle[80];
    char subtitle[80];
    double x[7];
};
// Written by: graphs
extern ReportGraphAxisRecord ReportGraphAxis;

// Fills ReportGraphAxis for ProfileKind and paints the panel; returns Paint2DReportGraph's result.
int Draw2DReportGraph(HDC dc, HWND window, int left, int edgeA, int right, int edgeB);
// Paints the graphs into the area from left to right, |edgeA - edgeB| high; its bottom is the
// one-page window's client bottom, or the printable height while ReportGraphOnPrinter is 1.
// Returns 0.
int Paint2DReportGraph(HDC dc, HWND window, int left, int edgeA, int right, int edgeB);

// --- Layout (pure) ------------------------------------------------------------------------------

// 1 + the non-empty entries (not -1) that follow entry 0 without a gap.
int ReportGraphCount(const std::int16_t kinds[6]);

// A graph's plot and frame rectangles in the area's units (y upward from the bottom edge).
struct ReportGraphBox {
    int plotLeft, plotBottom, plotRight, plotTop;
    int frameLeft, frameBottom, frameRight, frameTop;
};
// Graph g of count graphs in a W x H area: one graph fills the area; two to four share a 2 x 2
// grid (graphs 0 and 1 the bottom row; with three the top-right cell stays empty); five and six
// a 3 x 2 grid (with five the top-right cell stays empty). The cell size goes to *cellHeight.
ReportGraphBox ReportGraphRect(int count, int g, int W, int H, int* cellHeight = nullptr);

// The bar code of each point of kind at ProfileKind's profile: a palette index in colour mode, a
// gray pattern code in gray mode. codes holds the previous graph's codes on entry; points that no
// rule grades keep them, as do the points whose value is not computed (they have no bar).
void ReportBarCodes(int kind, bool grayMode, const std::int16_t status[7], const double values[7],
                    int codes[7]);

// The x tick label of a value on an axis from xmin to xmax, at most 5 characters; exponent gets
// the power-of-ten text when FormatAxisLabel made the label (label holds 6 bytes). Returns true
// in that case.
bool ReportXLabel(double x, double xmin, double xmax, char* label, char* exponent);

// The y range of the seven values of a graph and its division count; a value not computed takes
// no part in it.
struct ReportYScale {
    double low, high;
    std::int16_t count;
};
ReportYScale ChooseReportYScale(const double values[7]);
