// The 2D graph window (class gx2DGraphWindow, menu 15): a maximised window over the main window
// that shows the profile last computed as up to four bar graphs, recomputes stale profiles before
// it paints, reads a clicked bar out, copies a right-clicked point's water to the analysis
// clipboard, and lets the user choose graphs, products, metallurgies and colours.
#pragma once

#include "platform/win.h"

#include <string>

// Open the 2D graph window of a profile (252, 254) or of the blend (264); an open graph window of
// any kind is shown again instead.
void Show2DGraph();
void Show2DBlendGraph();
// 1 when the window exists afterwards, 0 when it could not be created.
int Open2DGraphWindow();
// Paints the open 2D graph window into PreviewBitmap (for the Change Range preview). Returns 0.
int Render2DGraphBitmap(HWND window);

LRESULT CALLBACK TwoDGraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The x axis of the profile shown: from the blend's percentages (a computed blend with
// ProfileKind 3; with blendByKindAlone the kind alone decides), else the temperature or pH range.
void SetUp2DAxis(bool blendByKindAlone);

// The read-out of point i ("at a pH of ..."), without the value.
std::string ProfileReadout(int point);

// The open 2D graph window, or null.
HWND Open2DGraph();

// Whether (x, y) lies inside the closed polygon by the winding rule.
bool PointInPolygonWinding(const POINT* points, int count, int x, int y);
