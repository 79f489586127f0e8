// Device-independent bitmaps and palettes: the documented header and colour-table layouts, DIBs
// from bitmaps and back, DIBs drawn on a device, logical palettes.
//
// Implemented: GetDIBits, SetDIBits, CreateDIBitmap, StretchDIBits (1, 4, 8, 16, 24 and 32 bits
// per pixel, BI_RGB, bottom-up or top-down, DIB_RGB_COLORS), CreateDIBSection (32-bit top-down
// only), CreatePalette, SelectPalette,
// RealizePalette, GetPaletteEntries.
// Palettes: the display has true colour, so a palette never changes what is drawn. GetDIBits of
// an 8-bit DIB takes the colour table from the palette selected into the context when there is
// one, else from the bitmap's own colours (when they are 256 or fewer) or a fixed 256-colour
// table. Left out: DIB_PAL_COLORS, run-length compressed DIBs, the OS/2 header in the calls (the
// header itself is declared for the program's readers).
#pragma once

#include "platform/types.h"

#include <cstddef>

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: bottom-up rows; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPCOREHEADER {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(offsetof(BITMAPINFOHEADER, biBitCount) == 14);
static_assert(offsetof(BITMAPINFOHEADER, biSizeImage) == 20);
static_assert(offsetof(BITMAPINFOHEADER, biClrUsed) == 32);
static_assert(sizeof(BITMAPCOREHEADER) == 12);
static_assert(offsetof(BITMAPCOREHEADER, bcBitCount) == 10);
static_assert(sizeof(RGBQUAD) == 4 && sizeof(RGBTRIPLE) == 3);
static_assert(sizeof(BITMAPINFO) == 44);
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8);

// Copies scan lines [start, start + lines) of the bitmap (DIB row order) into bits in the format
// the header asks for, and fills the colour table of 1-, 4- and 8-bit formats. With null bits and
// a bit count of 0 it only fills the header (size, planes, 32 bits, image size); with null bits
// and another bit count, the image size and the colour table. Returns the lines copied (or
// nonzero for a header request), 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage);
// Sets scan lines [start, start + lines) of the bitmap from a DIB; returns the lines set.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// A bitmap whose pixels the caller writes in place, in the screen's own format, so that nothing
// converts them: 32 bits per pixel, BI_RGB, top-down (negative height) only. *bits receives the
// first row; rows are 4 x width bytes apart, each pixel blue, green, red and a fourth byte that
// must be 255. The pixels start black. The pointer stays valid until the bitmap is deleted or
// drawn on (drawing on a bitmap moves its pixels); any other format, a file-mapping section or
// an offset gives null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A bitmap of the header's size, compatible with the context; with CBM_INIT filled from the DIB.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
// Draws the source rectangle of a DIB (its origin is the lower-left corner of a bottom-up DIB)
// scaled into the destination rectangle; returns the scan lines drawn, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);

HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette selected before (the stock palette at first), null on failure.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// The number of entries mapped into the system palette: 0 on a true-colour device.
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
