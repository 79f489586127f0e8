// The 3D graph window (class gxGraphWindow, menu 14): a maximised window over the main window
// that shows one chosen quantity of the 7 x 7 grid computed last as 3D bars or a contour surface,
// steps through the chosen graphs with Page Up and Page Down, toggles labels, colour coding,
// style, background and axis directions, reads a clicked cell out, copies a right-clicked cell's
// water to the analysis clipboard, exports the grid data, and prints, copies and exports itself.
#pragma once

#include "platform/win.h"

#include <string>

void Show3DGraph();
// Returns 0 in every case.
int Open3DGraphWindow();
// The open 3D graph window, or null.
HWND Open3DGraph();
// Paints the open 3D window into PreviewBitmap (the Change Range preview). Returns 0.
int Render3DGraphBitmap(HWND window);
// A committed product choice (a metallurgy choice) marks the single-water grid and its
// orientation stale, so that the 3D graph computes them again.
void Mark3DGraphProductChosen();
void Mark3DGraphMetalChosen();

LRESULT CALLBACK GraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The read-out of grid row i and column j (" at pH 7.50 and 40 °C." ...).
std::string GridReadout(int i, int j);

// The cell under a client point (x, y) of a client area w x h: drawn row and column, false when
// none (or the area is empty).
bool Hit3DCell(int x, int y, int w, int h, int* row, int* column);

// Runs the grid driver of the grid shown (single-water or blend) after clearing its flag.
void RecomputeShownGrid(HWND window);

// What the blend grid driver of the selection hooks is asked: 0 pH x temperature, 3 % x
// temperature, 4 pH x %.
int BlendGridDriverKind();
