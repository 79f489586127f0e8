// Paint3DGraph: one chosen quantity of the 7 x 7 3D grid as 3D bars or as a hatched contour
// surface, on a window, a memory bitmap or a printer page, in a logical space of 640 x 480 units
// centred on the drawing area; and the records it shares with the 3D graph window and the grid
// data export: the values and outlines of the drawn cells, the axis values and the texts.
#pragma once

#include "platform/win.h"
#include "state/graph_window.h"

#include <cstdint>

// The GraphChoice entry shown (0..3).
// Written by: graphs
extern std::int16_t Graph3DIndex;
// 1 shows the identification label block; 1 white background, 0 black.
// Written by: graphs
extern std::int16_t ShowLabels;
extern std::int16_t WhiteBackground;
// Set when a 3D image export starts; the zero line then has no lower shadow.
// Written by: graphs
extern int Image3DExport;
// 1 while painting on a printer.
// Written by: graphs
extern int PrinterPaint;
// Text positions of the paint in progress.
// Written by: graphs
extern int TitleRightEdge;
extern int LabelLeft;

// Written by every paint: the value drawn per cell by drawn row and column, each cell's outline
// (its top face or patch, the fifth point equal to the first) in the logical space, the axis
// values in grid order and the texts of the value axis and the right side. The value axis's
// caption (ValueAxisLabel) ends in the power of ten its labels are scaled by, as " (E-01)", where
// they are; ValueUnitLabel is the caption without it, the unit of the values the cells hold.
// Written by: graphs
extern double CellValues[7][7];
extern int CellOutlineX[7][7][5];
extern int CellOutlineY[7][7][5];
extern float GridAxis1Values[7];
extern float GridAxis2Values[7];
extern char ValueAxisLabel[GraphCaptionBytes];
extern char ValueUnitLabel[GraphCaptionBytes];
extern char ProfileTitle[GraphCaptionBytes];
extern char ProfileSubtitle[GraphCaptionBytes];
// The value axis of the last paint: its ends and the number of divisions.
// Written by: graphs
extern double ValueAxisLow;
extern double ValueAxisHigh;
extern int ValueAxisDivisions;

// The kind shown: GraphChoice kind Graph3DIndex (Graph3DIndex outside 0..3, or beyond the
// choice's count, first becomes 0).
std::int16_t Get3DGraphKind(std::int16_t* kind);

// Draws the whole graph on dc (window: the 3D graph window, whose client area is the drawing
// area on screen and in a bitmap; a printer paint uses the page's 4:3 area, centred).
void Paint3DGraph(HDC dc, HWND window);

// The colour index (1, 2, 6, 5, 4) of a bar or contour patch of kind with its value and status
// (for a patch the smallest corner value and status).
int Cell3DColour(int kind, double value, int status, bool contour);
