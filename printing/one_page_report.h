// The one-page water report: one drawing that lays out the sample identification, the water
// chemistry, the scale and corrosion table over the seven profile points and the profile graph
// on a window, a metafile or a printer page.
#pragma once

#include "engine/results.h"
#include "platform/win.h"
#include "state/print_records.h"
#include "state/profile_records.h"

// Copies the waters and results (and with sideValues the doses and rates) of the ProfileKind
// profile; any other kind keeps the copy as it is.
void CopyOnePageProfile(bool sideValues);

// Build the screen set from the window rectangle of `window`: base height = height / rows (68
// when 0), reduced so that a bold probe's average character is at most width / columns wide
// (columns 0: no limit). Return 0.
int CreateWideScreenFonts(HDC dc, HWND window, int rows, int columns);
int CreateTallScreenFonts(HDC dc, HWND window, int rows, int columns);

// Draws the page background over the window's client area; the scaled picture is kept until the
// client size changes.
void PaintPageBackground(HWND window, HDC dc);
// Draws the printer background over the printable area (nothing on a printer that cannot blit).
void PrintPageBackground(HDC printer);

// The graph below the table, drawn into the rectangle (x1, y1)-(x2, y2) of the report context
// (y1 may be below y2). Set by the graphs; none draws no graph.
using OnePageGraphPainter = void (*)(HDC dc, HWND window, int x1, int y1, int x2, int y2);
extern OnePageGraphPainter OnePageGraphHook;

// Where the rows of the water chemistry block are drawn: the report's context, the x of the block
// (ChemistryX) and the body font's average character width. DrawOnePageReport sets it before the
// rows and clears the context at its end.
struct OnePageChemistryPlace {
    HDC dc;
    int chemistryX;
    int cw;
};
extern OnePageChemistryPlace OnePageChemistry;
// One row of the cation or anion column, by its row code, at the y position of the page layout
// (CurrentY) in the font selected: the label (name and unit qualifier) at ChemistryX + 4 (anions
// + 44) character widths and the FormatValue7 cell ending at ChemistryX + 35 (anions + 79). A code
// not in its table, or whose print flag is set, draws eight blanks at both places. Return 0;
// without a context nothing is drawn.
int BuildCationLabel(int code);
int BuildAnionLabel(int code);

// Target 0: draws on dc (the window's paint context or a metafile context), laid out by the
// one-page window's rectangle. Target 1: prints one page (dc is ignored), opening the job as
// PrintJobMode asks; a cancelled print dialog draws nothing. RenderTarget is 0 afterwards.
void DrawOnePageReport(HDC dc, int target);
