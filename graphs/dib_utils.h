// Packed device-independent bitmaps in one global memory block (header, colour table, pixel
// rows): the header readers for the Windows and the OS/2 header, a Windows header for a size and
// depth, a bitmap to a packed DIB and back, a logical palette from a DIB's colour table, and the
// DIB error texts.
#pragma once

#include "platform/dib.h"
#include "platform/types.h"

#include <cstddef>

// The header readers take the header and the size of the block it starts (the header, colour
// table and pixels); a header or colour table that does not fit reads as empty (0, or null).
int GetDibWidth(const void* header, std::size_t blockSize);
int GetDibHeight(const void* header, std::size_t blockSize);
// Colour-table entries: a Windows header's colours-used field when not 0, else 2, 16 or 256 by a
// bit count of 1, 4 or 8, else 0.
WORD CountDibColors(const void* header, std::size_t blockSize);
// Colour-table bytes: 4 per entry after a Windows header, 3 after an OS/2 header.
int GetDibPaletteBytes(const void* header, std::size_t blockSize);
// The first pixel row, after the header and the colour table.
BYTE* GetDibBitsPointer(void* header, std::size_t blockSize);

// Fills a 40-byte Windows header for width x height at 1, 4, 8 or 24 bits (the smallest of these
// that holds bits), with its image size; returns header.
BITMAPINFOHEADER* FillDibHeader(BITMAPINFOHEADER* header, int width, int height, int bits);

// A new packed DIB of the bitmap at its own depth, through the screen context (with the palette
// selected and realised when one is given); null on failure.
HGLOBAL ConvertBitmapToDib(HBITMAP bitmap, HPALETTE palette);
// A device bitmap of the DIB; null (and error 8 shown) on failure.
HBITMAP ConvertDibToBitmap(HGLOBAL dib, HPALETTE palette);
// A logical palette of the DIB's colour table; null without a table (error 5 when it fails).
HPALETTE BuildDibPalette(HGLOBAL dib);

// The text of a DIB error index 0..27, "Undefined Error!" for any other.
const char* DibErrorText(int index);
// Shows the text in a stop box owned by the window with the focus.
void ReportDibError(int index);
