// Bitmap scaling: ScaleBitmap returns a copy of a picture at the size of a window or page. It
// resamples with a box filter on 24-bit device-independent pixel rows (bottom-up,
// blue-green-red, rows padded to 4 bytes), weighted separately along the two axes, and leaves a
// mixed case (one side grows, the other shrinks) to the system's stretched copy. The filter, its
// weight tables and the choice of path are pure functions below the bitmap calls.
//
// Widths and heights are 16-bit: a side below 1 or above 65535 gives no image.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr long kMaxBitmapSide = 65535;

// Both sides within 1..65535.
bool IsValidBitmapSize(long width, long height);

// Bytes of one pixel row: 3 per pixel, padded to a multiple of 4 (widths 1, 2, 3 give 4, 8, 12).
std::size_t Dib24RowStride(std::size_t width);
std::size_t Dib24ImageSize(std::size_t width, std::size_t height);

// One entry per pixel of the longer of two axes being mapped (n entries onto m pixels of the
// other axis). second > 0.0001: the pixel straddles a boundary of the other axis and `second` is
// the share beyond it; -1: the pixel ends exactly on a boundary; 0: it lies inside one pixel of
// the other axis. In every case but 0 the walk moves on to the other axis's next pixel.
struct ScaleWeight {
    float first;
    float second;
};
// Averaging (reduction): shares of m / n; otherwise (enlargement) shares of 1. Empty when n or m
// is below 1.
std::vector<ScaleWeight> BuildScaleWeights(int n, int m, bool averaging);

enum class ScalePath {
    None,    // a side out of range: no image
    Mixed,   // one side grows while the other shrinks: the system's image copy
    Enlarge, // neither side shrinks
    Reduce,  // neither side grows (same size included)
};
ScalePath ChooseScalePath(long srcWidth, long srcHeight, long dstWidth, long dstHeight);

// Fill a zero-filled destination buffer from the source. Enlarge: each destination pixel averages
// the source pixels its box covers (at most 2 x 2). Reduce: each source pixel adds its share to
// the destination pixels it covers. Values are truncated toward zero. Sizes out of range write
// nothing.
void EnlargeDib24(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth,
                  int dstHeight);
void ReduceDib24(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth,
                 int dstHeight);

// A rectangle of destination pixels: columns [left, right), rows [top, bottom), top-down.
struct PixelPart {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// EnlargeDib24 on 32-bit pixels in the screen's own format (blue, green, red, then a fourth byte
// that the source may leave anything in and the result has 255), top-down rows, strides in
// pixels. Only the part of the enlarged picture is made: its pixel (x, y) goes to
// dst[(y - part.top) x dstStride + (x - part.left)]. Every colour byte is the one EnlargeDib24
// gives at that pixel; pixels that EnlargeDib24 leaves alone (past the end of the source's walk)
// are left alone here too. A part that is empty or not inside the destination writes nothing.
void EnlargeRgb32(const std::uint32_t* src, std::size_t srcStride, int srcWidth, int srcHeight,
                  std::uint32_t* dst, std::size_t dstStride, int dstWidth, int dstHeight,
                  PixelPart part);

// The source image scaled by the box filter: the destination pixel buffer, or an empty buffer
// when the path is None or Mixed. src holds Dib24ImageSize(srcWidth, srcHeight) bytes.
std::vector<BYTE> ScaleDib24(const std::vector<BYTE>& src, int srcWidth, int srcHeight,
                             int dstWidth, int dstHeight);

// A new bitmap, compatible with the screen, of the requested size: the box filter's result, or
// for a mixed case the system's stretched copy. Null when a side (of the source or the request)
// lies outside 1..65535 or the system cannot make the bitmap. The source is not changed; the
// caller deletes the result.
HBITMAP ScaleBitmap(HBITMAP bitmap, int width, int height);
// The part of ScaleBitmap's result (a rectangle within width x height) as a bitmap of the part's
// size, with the pixels ScaleBitmap would give there; an enlargement makes only those pixels and
// makes them straight in the screen's pixel format. Null as ScaleBitmap, or for an empty part.
HBITMAP ScaleBitmapPart(HBITMAP bitmap, int width, int height, PixelPart part);
// The system's copy of the bitmap stretched to the new size.
HBITMAP ScaleBitmapMixed(HBITMAP bitmap, int width, int height);
