// Bitmap scaling: weight tables and the enlarging and reducing box filters on 24-bit pixel rows.
#include "ui/bitmap_scaling.h"

#include "platform/dib.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A weight counts as present above this size.
constexpr float kWeightEpsilon = 0.0001f;

BYTE TruncateToByte(float value) {
    return static_cast<BYTE>(std::clamp(value, 0.0f, 255.0f));
}

bool Advances(const ScaleWeight& w) {
    return std::fabs(w.second) > kWeightEpsilon;
}
bool Straddles(const ScaleWeight& w) {
    return w.second > kWeightEpsilon;
}

bool ValidSides(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    return IsValidBitmapSize(srcWidth, srcHeight) && IsValidBitmapSize(dstWidth, dstHeight);
}

} // namespace

bool IsValidBitmapSize(long width, long height) {
    return width >= 1 && width <= kMaxBitmapSide && height >= 1 && height <= kMaxBitmapSide;
}

std::size_t Dib24RowStride(std::size_t width) {
    return (width * 3 + 3) & ~std::size_t{3};
}

std::size_t Dib24ImageSize(std::size_t width, std::size_t height) {
    return Dib24RowStride(width) * height;
}

// Walks the n entries with an integer accumulator a: each entry adds m; passing n is a boundary.
std::vector<ScaleWeight> BuildScaleWeights(int n, int m, bool averaging) {
    std::vector<ScaleWeight> weights;
    if (n < 1 || m < 1) {
        return weights;
    }
    const float whole = averaging ? static_cast<float>(m) / static_cast<float>(n) : 1.0f;
    const float divisor = static_cast<float>(averaging ? n : m);
    weights.resize(static_cast<std::size_t>(n));
    long a = 0;
    for (ScaleWeight& w : weights) {
        const long s = a + m;
        if (s > n) {
            w.first = static_cast<float>(n - a) / divisor;
            w.second = static_cast<float>(s - n) / divisor;
            a = s - n;
        } else {
            w.first = whole;
            if (s == n) {
                w.second = -1.0f;
                a = 0;
            } else {
                w.second = 0.0f;
                a = s;
            }
        }
    }
    return weights;
}

ScalePath ChooseScalePath(long srcWidth, long srcHeight, long dstWidth, long dstHeight) {
    if (!IsValidBitmapSize(srcWidth, srcHeight) || !IsValidBitmapSize(dstWidth, dstHeight)) {
        return ScalePath::None;
    }
    if ((dstWidth > srcWidth && dstHeight < srcHeight) ||
        (dstWidth < srcWidth && dstHeight > srcHeight)) {
        return ScalePath::Mixed;
    }
    if (srcWidth < dstWidth || srcHeight < dstHeight) {
        return ScalePath::Enlarge;
    }
    return ScalePath::Reduce;
}

namespace {

// Where one destination pixel of an enlargement reads along one axis: its source pixel, the next
// one when the pixel straddles a boundary (-1 otherwise) and the two weights.
struct EnlargeStep {
    int at;
    int next;
    float first;
    float second;
};

// The walk along one axis: stops where the source runs out, so it may hold fewer than dstSize
// steps (the pixels beyond stay as they are).
std::vector<EnlargeStep> EnlargeSteps(int dstSize, int srcSize) {
    const std::vector<ScaleWeight> weights = BuildScaleWeights(dstSize, srcSize, false);
    std::vector<EnlargeStep> steps;
    steps.reserve(weights.size());
    int s = 0;
    for (int d = 0; d < dstSize && s < srcSize; ++d) {
        const ScaleWeight w = weights[d];
        const int at = s;
        if (Advances(w)) {
            ++s;
        }
        const bool nextUsed = Straddles(w) && s < srcSize;
        steps.push_back({at, nextUsed ? s : -1, w.first, w.second});
    }
    return steps;
}

} // namespace

// The column walk is the same for every row, so it is worked out once; the sums keep the order and
// grouping of the per-pixel formula, so every byte comes out as that formula gives it:
// - a row whose step (source row, no neighbour, weight) is the one of the row before it is that
//   row again;
// - a destination pixel that takes one source pixel whole (weight 1, no neighbour) gets that
//   pixel's vertical blend, p x fy (+ n x gy), worked out once per row for all source pixels;
// - the pixels that straddle two source columns take all four terms.
namespace {

bool SameStep(const EnlargeStep& a, const EnlargeStep& b) {
    return a.next < 0 && b.next < 0 && a.at == b.at && a.first == b.first;
}

// The vertical blend of n source bytes: p x fy, or p x fy + n x gy for a straddling row. (p x 1 x
// fy is p x fy: the product with 1 is exact.)
void BlendRow(const BYTE* row, const BYTE* nextRow, float fy, float gy, std::size_t n, BYTE* out) {
    if (!nextRow) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = TruncateToByte(row[i] * fy);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        float value = row[i] * fy;
        value += nextRow[i] * gy;
        out[i] = TruncateToByte(value);
    }
}

} // namespace

void EnlargeDib24(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth,
                  int dstHeight) {
    if (!ValidSides(srcWidth, srcHeight, dstWidth, dstHeight)) {
        return;
    }
    const std::vector<EnlargeStep> cols = EnlargeSteps(dstWidth, srcWidth);
    const std::vector<EnlargeStep> rows = EnlargeSteps(dstHeight, srcHeight);
    const std::size_t srcStride = Dib24RowStride(srcWidth);
    const std::size_t dstStride = Dib24RowStride(dstWidth);
    const std::size_t rowBytes = 3 * cols.size();
    std::vector<BYTE> blended(3 * static_cast<std::size_t>(srcWidth));
    for (std::size_t dy = 0; dy < rows.size(); ++dy) {
        const EnlargeStep ry = rows[dy];
        BYTE* out = dst + dy * dstStride;
        if (dy > 0 && SameStep(ry, rows[dy - 1])) {
            std::memcpy(out, out - dstStride, rowBytes);
            continue;
        }
        const BYTE* row = src + ry.at * srcStride;
        const BYTE* nextRow = ry.next < 0 ? nullptr : src + ry.next * srcStride;
        BlendRow(row, nextRow, ry.first, ry.second, blended.size(), blended.data());
        for (std::size_t dx = 0; dx < cols.size(); ++dx) {
            const EnlargeStep rx = cols[dx];
            BYTE* o = out + 3 * dx;
            if (rx.next < 0 && rx.first == 1.0f) {
                const BYTE* b = blended.data() + 3 * rx.at;
                o[0] = b[0];
                o[1] = b[1];
                o[2] = b[2];
                continue;
            }
            const BYTE* p = row + 3 * rx.at;
            const BYTE* q = rx.next < 0 ? nullptr : row + 3 * rx.next;
            for (int k = 0; k < 3; ++k) {
                float value = p[k] * rx.first * ry.first;
                if (q)
                    value += q[k] * rx.second * ry.first;
                if (nextRow) {
                    value += nextRow[3 * rx.at + k] * rx.first * ry.second;
                    if (q)
                        value += nextRow[3 * rx.next + k] * rx.second * ry.second;
                }
                o[k] = TruncateToByte(value);
            }
        }
    }
}

// The same walk on 32-bit pixels. The rows of a device-independent image run bottom-up, so the
// row walk starts at the bottom of the picture: destination picture row y is walk entry
// dstHeight - 1 - y, and walk entry r reads picture row srcHeight - 1 - r.
//
// The three colour bytes of a pixel are worked out side by side, each with the single-precision
// products and sums of the per-pixel formula in its order (vector lanes round as scalars do).
namespace {

#if defined(__SSE2__)
using Lanes = __m128;

Lanes LanesOf(std::uint32_t pixel) {
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(pixel));
    v = _mm_unpacklo_epi8(v, _mm_setzero_si128());
    v = _mm_unpacklo_epi16(v, _mm_setzero_si128());
    return _mm_cvtepi32_ps(v);
}
Lanes Times(Lanes a, float w) {
    return _mm_mul_ps(a, _mm_set1_ps(w));
}
Lanes Plus(Lanes a, Lanes b) {
    return _mm_add_ps(a, b);
}
// Each lane clamped to 0..255 and truncated toward zero; the fourth byte 255.
std::uint32_t OpaquePixel(Lanes value) {
    value = _mm_min_ps(_mm_max_ps(value, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    __m128i v = _mm_cvttps_epi32(value);
    v = _mm_packs_epi32(v, v);
    v = _mm_packus_epi16(v, v);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v)) | 0xFF000000u;
}
#else
struct Lanes {
    float v[3];
};
Lanes LanesOf(std::uint32_t pixel) {
    return {{static_cast<float>(pixel & 0xFF), static_cast<float>((pixel >> 8) & 0xFF),
             static_cast<float>((pixel >> 16) & 0xFF)}};
}
Lanes Times(Lanes a, float w) {
    return {{a.v[0] * w, a.v[1] * w, a.v[2] * w}};
}
Lanes Plus(Lanes a, Lanes b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2]}};
}
std::uint32_t OpaquePixel(Lanes value) {
    return 0xFF000000u | static_cast<std::uint32_t>(TruncateToByte(value.v[2])) << 16 |
           static_cast<std::uint32_t>(TruncateToByte(value.v[1])) << 8 | TruncateToByte(value.v[0]);
}
#endif

} // namespace

void EnlargeRgb32(const std::uint32_t* src, std::size_t srcStride, int srcWidth, int srcHeight,
                  std::uint32_t* dst, std::size_t dstStride, int dstWidth, int dstHeight,
                  PixelPart part) {
    if (!ValidSides(srcWidth, srcHeight, dstWidth, dstHeight) || part.left < 0 || part.top < 0 ||
        part.right > dstWidth || part.bottom > dstHeight || part.left >= part.right ||
        part.top >= part.bottom) {
        return;
    }
    const std::vector<EnlargeStep> cols = EnlargeSteps(dstWidth, srcWidth);
    const std::vector<EnlargeStep> rows = EnlargeSteps(dstHeight, srcHeight);
    const int right = std::min(part.right, static_cast<int>(cols.size()));
    if (part.left >= right) {
        return;
    }
    // Per column: the source column taken whole (weight 1, no neighbour), or -1 for a column
    // that blends two.
    std::vector<int> wholeColumn(static_cast<std::size_t>(right - part.left));
    for (int x = part.left; x < right; ++x) {
        const EnlargeStep& rx = cols[x];
        wholeColumn[x - part.left] = rx.next < 0 && rx.first == 1.0f ? rx.at : -1;
    }
    const auto sourceRow = [&](int walkRow) {
        return src + static_cast<std::size_t>(srcHeight - 1 - walkRow) * srcStride;
    };
    std::vector<std::uint32_t> blended(static_cast<std::size_t>(srcWidth));
    const std::uint32_t* previous = nullptr; // the row made for the walk entry before
    for (int y = part.bottom - 1; y >= part.top; --y) {
        const int dy = dstHeight - 1 - y;
        if (dy >= static_cast<int>(rows.size())) {
            previous = nullptr;
            continue;
        }
        const EnlargeStep ry = rows[dy];
        std::uint32_t* out = dst + static_cast<std::size_t>(y - part.top) * dstStride;
        if (previous && SameStep(ry, rows[dy - 1])) {
            std::memcpy(out, previous, sizeof(std::uint32_t) * wholeColumn.size());
            previous = out;
            continue;
        }
        const std::uint32_t* row = sourceRow(ry.at);
        const std::uint32_t* nextRow = ry.next < 0 ? nullptr : sourceRow(ry.next);
        // The vertical blend of every source pixel (p x 1 is p: a whole row is the row itself).
        const std::uint32_t* whole = row;
        if (nextRow || ry.first != 1.0f) {
            for (int i = 0; i < srcWidth; ++i) {
                Lanes value = Times(LanesOf(row[i]), ry.first);
                if (nextRow)
                    value = Plus(value, Times(LanesOf(nextRow[i]), ry.second));
                blended[i] = OpaquePixel(value);
            }
            whole = blended.data();
        }
        for (std::size_t i = 0; i < wholeColumn.size(); ++i) {
            if (wholeColumn[i] >= 0) {
                out[i] = whole[wholeColumn[i]] | 0xFF000000u;
                continue;
            }
            const EnlargeStep& rx = cols[part.left + i];
            Lanes value = Times(Times(LanesOf(row[rx.at]), rx.first), ry.first);
            if (rx.next >= 0)
                value = Plus(value, Times(Times(LanesOf(row[rx.next]), rx.second), ry.first));
            if (nextRow) {
                value = Plus(value, Times(Times(LanesOf(nextRow[rx.at]), rx.first), ry.second));
                if (rx.next >= 0)
                    value =
                        Plus(value, Times(Times(LanesOf(nextRow[rx.next]), rx.second), ry.second));
            }
            out[i] = OpaquePixel(value);
        }
        previous = out;
    }
}

void ReduceDib24(const BYTE* src, int srcWidth, int srcHeight, BYTE* dst, int dstWidth,
                 int dstHeight) {
    if (!ValidSides(srcWidth, srcHeight, dstWidth, dstHeight)) {
        return;
    }
    const std::vector<ScaleWeight> cols = BuildScaleWeights(srcWidth, dstWidth, true);
    const std::vector<ScaleWeight> rows = BuildScaleWeights(srcHeight, dstHeight, true);
    const std::size_t srcStride = Dib24RowStride(srcWidth);
    const std::size_t dstStride = Dib24RowStride(dstWidth);
    // The destination row being summed and the one after it.
    std::vector<float> current(static_cast<std::size_t>(dstWidth) * 3, 0.0f);
    std::vector<float> next(current.size(), 0.0f);
    int dy = 0;
    for (int sy = 0; sy < srcHeight && dy < dstHeight; ++sy) {
        const ScaleWeight ry = rows[sy];
        const bool nextRowUsed = Straddles(ry) && dy + 1 < dstHeight;
        const BYTE* row = src + sy * srcStride;
        int dx = 0;
        for (int sx = 0; sx < srcWidth && dx < dstWidth; ++sx) {
            const ScaleWeight rx = cols[sx];
            const bool nextColUsed = Straddles(rx) && dx + 1 < dstWidth;
            for (int k = 0; k < 3; ++k) {
                const float s = row[3 * sx + k];
                current[3 * dx + k] += s * rx.first * ry.first;
                if (nextColUsed) {
                    current[3 * (dx + 1) + k] += s * rx.second * ry.first;
                }
                if (nextRowUsed) {
                    next[3 * dx + k] += s * rx.first * ry.second;
                }
                if (nextColUsed && nextRowUsed) {
                    next[3 * (dx + 1) + k] += s * rx.second * ry.second;
                }
            }
            if (Advances(rx)) {
                ++dx;
            }
        }
        if (Advances(ry)) {
            BYTE* out = dst + dy * dstStride;
            for (std::size_t i = 0; i < current.size(); ++i) {
                out[i] = TruncateToByte(current[i]);
            }
            std::fill(current.begin(), current.end(), 0.0f);
            ++dy;
            std::swap(current, next);
        }
    }
}

std::vector<BYTE> ScaleDib24(const std::vector<BYTE>& src, int srcWidth, int srcHeight,
                             int dstWidth, int dstHeight) {
    const ScalePath path = ChooseScalePath(srcWidth, srcHeight, dstWidth, dstHeight);
    if (path == ScalePath::None || path == ScalePath::Mixed ||
        src.size() < Dib24ImageSize(srcWidth, srcHeight)) {
        return {};
    }
    std::vector<BYTE> dst(Dib24ImageSize(dstWidth, dstHeight), 0);
    if (path == ScalePath::Enlarge) {
        EnlargeDib24(src.data(), srcWidth, srcHeight, dst.data(), dstWidth, dstHeight);
    } else {
        ReduceDib24(src.data(), srcWidth, srcHeight, dst.data(), dstWidth, dstHeight);
    }
    return dst;
}

// --- Bitmaps ------------------------------------------------------------------------------------

namespace {

bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
        return false;
    }
    *width = info.bmWidth;
    *height = info.bmHeight;
    return true;
}

// The header of a bottom-up 24-bit image of that size: no compression, no colour table (the
// one colour entry of BITMAPINFO stays 0).
BITMAPINFO InitDib24Header(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(Dib24ImageSize(width, height));
    return info;
}

// The bitmap's pixels as a bottom-up 24-bit image (blue, green, red); empty when they cannot be
// read.
std::vector<BYTE> ReadDib24(HDC screen, HBITMAP bitmap, int width, int height) {
    std::vector<BYTE> pixels(Dib24ImageSize(width, height), 0);
    BITMAPINFO info = InitDib24Header(width, height);
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                  DIB_RGB_COLORS) != height) {
        return {};
    }
    return pixels;
}

// A bitmap compatible with the screen holding a bottom-up 24-bit image; null on failure.
HBITMAP MakeBitmap(HDC screen, const std::vector<BYTE>& pixels, int width, int height) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    if (bitmap == nullptr) {
        return nullptr;
    }
    const BITMAPINFO info = InitDib24Header(width, height);
    if (SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                  DIB_RGB_COLORS) != height) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace

HBITMAP ScaleBitmapMixed(HBITMAP bitmap, int width, int height) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (!BitmapSize(bitmap, &sourceWidth, &sourceHeight) ||
        !ValidSides(sourceWidth, sourceHeight, width, height)) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    HBITMAP result = CreateCompatibleBitmap(screen, width, height);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    if (result != nullptr && source != nullptr && target != nullptr) {
        HGDIOBJ oldSource = SelectObject(source, bitmap);
        HGDIOBJ oldTarget = SelectObject(target, result);
        SetStretchBltMode(target, COLORONCOLOR);
        StretchBlt(target, 0, 0, width, height, source, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
        SelectObject(source, oldSource);
        SelectObject(target, oldTarget);
    }
    if (source != nullptr) {
        DeleteDC(source);
    }
    if (target != nullptr) {
        DeleteDC(target);
    }
    ReleaseDC(nullptr, screen);
    return result;
}

namespace {

// The header of top-down 32-bit rows of width x height pixels.
BITMAPINFO TopDownRgb32Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A bitmap whose 32-bit pixels are written in place (black until then); null on failure.
HBITMAP MakePixelBitmap(HDC screen, int width, int height, std::uint32_t** pixels) {
    BITMAPINFO info = TopDownRgb32Info(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

// The bitmap's pixels as top-down 32-bit rows, in a section of their own (its memory comes ready
// at once, where a vector of a picture's size is zeroed and then faulted in page by page); null
// when they cannot be read.
HBITMAP ReadRgb32(HDC screen, HBITMAP bitmap, int width, int height, std::uint32_t** pixels) {
    HBITMAP copy = MakePixelBitmap(screen, width, height, pixels);
    if (!copy)
        return nullptr;
    BITMAPINFO info = TopDownRgb32Info(width, height);
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), *pixels, &info, DIB_RGB_COLORS) !=
        height) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}

// The part of an enlargement, made straight into a bitmap of the part's size.
HBITMAP EnlargedPart(HBITMAP bitmap, int sourceWidth, int sourceHeight, int width, int height,
                     PixelPart part) {
    HDC screen = GetDC(nullptr);
    HBITMAP result = nullptr;
    std::uint32_t* source = nullptr;
    HBITMAP sourceCopy = nullptr;
    try {
        sourceCopy = ReadRgb32(screen, bitmap, sourceWidth, sourceHeight, &source);
        std::uint32_t* pixels = nullptr;
        if (sourceCopy)
            result =
                MakePixelBitmap(screen, part.right - part.left, part.bottom - part.top, &pixels);
        if (result) {
            EnlargeRgb32(source, static_cast<std::size_t>(sourceWidth), sourceWidth, sourceHeight,
                         pixels, static_cast<std::size_t>(part.right - part.left), width, height,
                         part);
        }
    } catch (const std::bad_alloc&) {
        if (result)
            DeleteObject(result);
        result = nullptr;
    }
    if (sourceCopy)
        DeleteObject(sourceCopy);
    ReleaseDC(nullptr, screen);
    return result;
}

} // namespace

HBITMAP ScaleBitmapPart(HBITMAP bitmap, int width, int height, PixelPart part) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (!BitmapSize(bitmap, &sourceWidth, &sourceHeight) || part.left < 0 || part.top < 0 ||
        part.right > width || part.bottom > height || part.left >= part.right ||
        part.top >= part.bottom) {
        return nullptr;
    }
    const ScalePath path = ChooseScalePath(sourceWidth, sourceHeight, width, height);
    if (path == ScalePath::None) {
        return nullptr;
    }
    if (path == ScalePath::Enlarge) {
        return EnlargedPart(bitmap, sourceWidth, sourceHeight, width, height, part);
    }
    // The other paths scale the whole picture and copy the part out of it.
    HBITMAP whole = ScaleBitmap(bitmap, width, height);
    if (!whole ||
        (part.left == 0 && part.top == 0 && part.right == width && part.bottom == height)) {
        return whole;
    }
    HDC screen = GetDC(nullptr);
    HBITMAP result = CreateCompatibleBitmap(screen, part.right - part.left, part.bottom - part.top);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    if (result && from && to) {
        HGDIOBJ oldFrom = SelectObject(from, whole);
        HGDIOBJ oldTo = SelectObject(to, result);
        BitBlt(to, 0, 0, part.right - part.left, part.bottom - part.top, from, part.left, part.top,
               SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    if (from)
        DeleteDC(from);
    if (to)
        DeleteDC(to);
    ReleaseDC(nullptr, screen);
    DeleteObject(whole);
    return result;
}

HBITMAP ScaleBitmap(HBITMAP bitmap, int width, int height) {
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (!BitmapSize(bitmap, &sourceWidth, &sourceHeight)) {
        return nullptr;
    }
    switch (ChooseScalePath(sourceWidth, sourceHeight, width, height)) {
    case ScalePath::None:
        return nullptr;
    case ScalePath::Mixed:
        return ScaleBitmapMixed(bitmap, width, height);
    case ScalePath::Enlarge:
        return EnlargedPart(bitmap, sourceWidth, sourceHeight, width, height,
                            PixelPart{0, 0, width, height});
    case ScalePath::Reduce:
        break;
    }
    // A picture too large for memory gives no bitmap, as one the system cannot make.
    HDC screen = GetDC(nullptr);
    HBITMAP result = nullptr;
    try {
        const std::vector<BYTE> source = ReadDib24(screen, bitmap, sourceWidth, sourceHeight);
        const std::vector<BYTE> scaled =
            ScaleDib24(source, sourceWidth, sourceHeight, width, height);
        if (!scaled.empty()) {
            result = MakeBitmap(screen, scaled, width, height);
        }
    } catch (const std::bad_alloc&) {
        result = nullptr;
    }
    ReleaseDC(nullptr, screen);
    return result;
}
