// The plant data sheet: a one-page picture of the cooling-tower or once-through plant data laid
// out in the 80 columns of a printed report (title, header block, the schematic with the values
// around it and, for a cooling tower, the tower balance), put on the clipboard as an image. The
// sheet is drawn into a memory bitmap of its size; nothing shows on the screen.
#pragma once

#include "platform/win.h"

#include <cstdint>

// The sheet surface: a memory context with a white bitmap of the sheet's size selected.
struct SpecSheetRecord {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ formerBitmap = nullptr;
    int width = 0;
    int height = 0;
    int open = 0; // 1 while the surface exists
};
extern SpecSheetRecord SpecSheet;

// Makes the sheet surface when it does not exist: 78 lines of the OEM fixed font high, wide
// enough for 90 columns of the sheet font. 1, or 0 when it cannot be made.
int CreateSpecSheetWindow();

// Draws the sheet of kind 0 (once-through) or 1 (cooling tower) on dc, whose drawing area is
// width x height pixels.
void DrawSpecSheetOn(HDC dc, std::int16_t kind, int width, int height);

// Draws the sheet and puts it on the clipboard as a bitmap of the sheet's size. A sheet that
// cannot be made, or a clipboard another program holds, is told in a message box.
void DrawSpecSheet(std::int16_t kind);
