// This file is not part of the layer's API. It exists purely as an implementation detail: DIB
// rows to and from QImage, shared by the DIB calls and the imaging operations.
#pragma once

#include "platform/dib.h"

#include <QImage>

#include <vector>

// Bytes of one row of pixels, padded to whole 32-bit words.
std::size_t DibStride(int width, int bitCount);
// Colour-table entries that follow a header: biClrUsed, else 2, 16 or 256 by the bit count.
int DibColorCount(const BITMAPINFOHEADER& header);
// True for a header the layer reads (40 or more bytes, a size within limits, BI_RGB, or 16 or 32
// bits with BI_BITFIELDS, and a supported bit count).
bool DibHeaderUsable(const BITMAPINFOHEADER& header);

// Rows [start, start + lines) of a DIB (DIB row order) as a top-down image of those rows.
QImage DecodeDibRows(const BITMAPINFO* info, const void* bits, int start, int lines);
// The colour table for an image written with bitCount bits (1, 4 or 8): the palette given when it
// has entries, else the image's own colours when few enough, else a fixed table.
std::vector<QRgb> DibColorTable(const QImage& image, int bitCount,
                                const std::vector<QRgb>& palette);
// Writes rows [start, start + lines) of image (top-down) as DIB rows with bitCount bits and the
// given colour table (for 1, 4 and 8 bits); the header decides the row order.
void EncodeDibRows(const QImage& image, const BITMAPINFOHEADER& header,
                   const std::vector<QRgb>& table, int start, int lines, BYTE* bits);
// The image of a device-dependent bitmap, or null.
const QImage* BitmapImage(HBITMAP bitmap);
