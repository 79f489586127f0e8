// The page model of the report being printed (lines and character columns) and the Tahoma
// report fonts sized to the printer page.
#pragma once

#include "platform/win.h"
#include "state/print_records.h"

// Reads the page size, offsets and printable area of the printer context.
void ReadPageGeometry(HDC dc);
// Sizes the report fonts for `lines` lines (0: 75) of `columns` columns (0: 80) on the job's
// printer context, lays out the text block and reads the logo size. -1 with the abort flag set.
int CreateReportFonts(int lines, int columns);
// The same for the one-page report on a landscape (wide) or portrait (tall) page: lines 0 means
// 70, columns 0 means no width limit; the set adds the large and largest fonts, and the tall set
// makes the title, large and largest fonts 17/22 as high. The height shrinks further until the
// report's layout (214 normal body characters across a landscape page, 182 across a portrait one,
// two more for the last cells) fits the printable width.
int CreateWidePageFonts(int lines, int columns);
int CreateTallPageFonts(int lines, int columns);
// Puts the context's former font back and deletes the job font.
void RestorePrinterFont();
// A rule of n underscores (at most 254) in the body font at the left margin and the y position;
// returns its width. The third argument is not used.
int DrawRule(HDC dc, int n, int unused);
// The same rule at the current line: y = line count x line height.
int DrawRuleAtLine(HDC dc, int n, int unused);
int MeasureRule(HDC dc, int n, int unused);
// How many underscores of the body font fit in width: width / the width of one, integer division
// (0 when the font gives the underscore no width). Nothing in the program calls it.
int CountRuleChars(HDC dc, int width);
// One line down: line count + 1, y position + line height; returns the new line count.
int AdvancePrintLine();
// x of column c.
int ColumnX(int column);
// Line height of the font selected in dc: tmHeight + tmInternalLeading + tmExternalLeading.
int MeasureLineHeight(HDC dc);
