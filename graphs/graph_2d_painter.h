// Paint2DGraph: the 2D profile bar graph (one graph, or up to four in the quadrants) of the
// profile ProfileKind names, on a window, a memory bitmap or a printer page; and the records it
// shares with the 2D graph window: the x axis the window sets and the bars the painter leaves.
#pragma once

#include "platform/win.h"
#include "state/graph_window.h"

#include <cstdint>

// The x axis of the 2D graph, set by the 2D graph window: the points' x values, how many points
// are drawn (1..7) and, for a blend, which points exist.
// Written by: graphs
extern double ProfileXValues[7];
extern int PointCount;
extern int PointPresent[7];

// One drawn bar: its rectangle in the painter's units (device pixels, y counted upward from the
// bottom of the drawing area), the plotted value and the point's x value.
struct BarOutlineRecord {
    int left;
    int top;
    int right;
    int base;
    float value;
    float x;
};
// Written by: graphs
extern BarOutlineRecord BarOutline[4][7];
extern int DrawnGraphCount;
// The values of the graph being drawn.
// Written by: graphs
extern double GraphValues[7];
// 1 hatched gray fills, 0 solid fills.
// Written by: graphs
extern int HatchPatterns;
// 1: a graph the selected products act on takes its colours from the treatment statuses.
// Written by: graphs
extern std::int16_t TreatedColorCoding;
// The 16 colours of the paint in progress.
// Written by: graphs
extern COLORREF GraphPalette[16];

// Draws the graphs of GraphSlots on dc. Screen and bitmap paints fill the window's client area;
// a printer paint (RenderTarget 1) draws in a 4:3 landscape area of the printable page
// (PageLayoutState). Returns 0. The context keeps the mapping mode the painter set.
int Paint2DGraph(HDC dc, HWND window);

// The palette entry (colour mode) or gray pattern code of a level 1..5.
int LevelColourIndex(int level);
int LevelPatternCode(int level);
