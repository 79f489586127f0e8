// The grid data file of the 3D graph ("DATA files (*.dat)"): the working analysis's
// identification lines, the graph's unit label, title and subtitle as quoted lines, then the
// second-axis values as drawn and one row per first-axis value with its seven cells in the drawn
// column order; numbers in "%f", lines ended by LF, texts as the program's Windows-1252 bytes. A
// cell whose value is not computed is an empty field (",,"): a spreadsheet reads it as an empty
// cell, which its charts and sums leave out, where any number would stand for a value (the -99
// that marks a missing limit is a C.C.P.P. a water can have).
#pragma once

#include "platform/types.h"

#include <string>

struct GridDataInput {
    const float* axis1;       // GridAxis1Values, grid order
    const float* axis2;       // GridAxis2Values, grid order
    const double (*cells)[7]; // CellValues, by drawn row and drawn column
    const char* unitLabel;    // the unit of the cells' values; each of these three at most 80 bytes
    const char* title;
    const char* subtitle;
    int reverse1; // ReverseAxis1, ReverseAxis2: 1 drawn in grid order
    int reverse2;
};

// The file's text. A quote inside a text is doubled.
std::string GridDataText(const GridDataInput& input);

// Asks for a file ("Select DAT File") and writes the text to it through a temporary file beside
// it, which replaces the file only when complete. Returns 0 when written or cancelled, 1 when the
// file could not be written (a warning is shown and an older file is left as it was).
int ExportGridData(HWND owner, const GridDataInput& input);
