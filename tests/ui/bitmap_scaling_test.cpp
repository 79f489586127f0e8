// Tests of the box-filter scaling of 24-bit pixel rows (strides, weight tables, path choice, and
// same-size, doubled, halved and in-between scaling) and of ScaleBitmap on real bitmaps.
#include "ui/bitmap_scaling.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// An image whose every byte differs from its neighbours' (padding bytes stay 0).
std::vector<BYTE> PatternImage(int width, int height) {
    // Padding starts at zero and the loops leave it alone, so tests that compare whole vectors
    // also require the scaler to leave zeros in its own padding.
    std::vector<BYTE> image(Dib24ImageSize(width, height), 0);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * 3; ++i) {
            // One channel moves by 33 between pixels and by 37 between rows, so a shifted pixel or
            // row shows up. Byte 2 of row 1 is 37 + 22 + 5 = 64.
            image[y * Dib24RowStride(width) + i] = static_cast<BYTE>((y * 37 + i * 11 + 5) % 256);
        }
    }
    return image;
}

// Reads channel k (0 to 2) of a pixel, with y counted in storage order. Nothing is range-checked,
// so callers assert the image size first where it could be wrong. For width 3, pixel (2, 1)
// channel 1 is at 12 + 6 + 1 = 19.
BYTE Pixel(const std::vector<BYTE>& image, int width, int x, int y, int k) {
    return image[y * Dib24RowStride(width) + 3 * x + k];
}

// A row is three bytes per pixel rounded up to a multiple of four: width 5 needs 15 bytes and
// takes 16, while width 4 needs exactly 12.
TEST(BitmapScaling, RowStrides) {
    EXPECT_EQ(Dib24RowStride(1), 4u);
    EXPECT_EQ(Dib24RowStride(2), 8u);
    EXPECT_EQ(Dib24RowStride(3), 12u);
    EXPECT_EQ(Dib24RowStride(4), 12u);
    EXPECT_EQ(Dib24RowStride(5), 16u);
    EXPECT_EQ(Dib24ImageSize(3, 7), 84u);
    // The widest allowed row: 3 * 65535 = 196605, rounded up to 196608.
    EXPECT_EQ(Dib24RowStride(65535), 196608u);
}

TEST(BitmapScaling, SizesOutOfRangeGiveNoImage) {
    EXPECT_TRUE(IsValidBitmapSize(1, 1));
    // The limit is inclusive: each side may run from 1 to 65535.
    EXPECT_TRUE(IsValidBitmapSize(65535, 65535));
    EXPECT_FALSE(IsValidBitmapSize(0, 10));
    EXPECT_FALSE(IsValidBitmapSize(10, 0));
    EXPECT_FALSE(IsValidBitmapSize(-5, 10));
    EXPECT_FALSE(IsValidBitmapSize(65536, 10));
    EXPECT_FALSE(IsValidBitmapSize(10, 70000));

    const std::vector<BYTE> image = PatternImage(4, 4);
    // The source is valid here, so one bad destination side is enough to give an empty vector.
    EXPECT_TRUE(ScaleDib24(image, 4, 4, 0, 4).empty());
    EXPECT_TRUE(ScaleDib24(image, 4, 4, 4, 0).empty());
    EXPECT_TRUE(ScaleDib24(image, 4, 4, 65536, 4).empty());
    EXPECT_TRUE(BuildScaleWeights(0, 4, true).empty());
    EXPECT_TRUE(BuildScaleWeights(4, 0, false).empty());
    // Direct calls with a zero side write nothing (and divide by nothing).
    std::vector<BYTE> dst(16, 7);
    ReduceDib24(image.data(), 4, 4, dst.data(), 0, 4);
    EnlargeDib24(image.data(), 4, 4, dst.data(), 4, 0);
    // The buffer was filled with 7 rather than 0 so that even a stray zero byte would be noticed.
    EXPECT_EQ(dst, std::vector<BYTE>(16, 7));
}

// Reduce takes every valid case where neither side grows, including equal sizes. Enlarge needs at
// least one side to grow and none to shrink, Mixed has one of each, and None marks a size out of
// range.
TEST(BitmapScaling, PathChoice) {
    struct Case {
        const char* name;
        long w1, h1, w2, h2;
        ScalePath path;
    };
    const Case kCases[] = {
        {"same size", 10, 10, 10, 10, ScalePath::Reduce},
        {"both smaller", 10, 10, 5, 8, ScalePath::Reduce},
        {"width smaller only", 10, 10, 5, 10, ScalePath::Reduce},
        {"both larger", 10, 10, 20, 15, ScalePath::Enlarge},
        {"height larger only", 10, 10, 10, 15, ScalePath::Enlarge},
        {"width grows, height shrinks", 10, 10, 20, 5, ScalePath::Mixed},
        {"width shrinks, height grows", 10, 10, 5, 20, ScalePath::Mixed},
        {"empty source", 0, 10, 10, 10, ScalePath::None},
        {"too wide a destination", 10, 10, 65536, 10, ScalePath::None},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseScalePath(c.w1, c.h1, c.w2, c.h2), c.path);
    }
}

// A weight's first value is the share given to the current pixel. The second is 0 to stay on that
// pixel, -1 when the boundary falls exactly at the end of the entry, or a positive share for the
// next pixel when the entry straddles the boundary.
TEST(BitmapScaling, WeightTables) {
    struct Case {
        const char* name;
        // n is the larger side and the number of entries, m the smaller side. In "three from two"
        // the accumulator goes 2, then 4, which passes 3 by 1, so that entry splits 0.5 and 0.5;
        // the remaining 1 plus 2 lands on 3 exactly and gives -1.
        int n, m;
        // Averaging scales the shares by m / n so that those reaching one destination pixel add up
        // to one: in "two thirds" the first pixel gets 2/3 + 1/3.
        bool averaging;
        std::vector<ScaleWeight> weights;
    };
    // Hand-walked with the accumulator: each entry adds m, passing n is a boundary.
    const Case kCases[] = {
        {"same size", 3, 3, true, {{1, -1}, {1, -1}, {1, -1}}},
        {"double", 4, 2, false, {{1, 0}, {1, -1}, {1, 0}, {1, -1}}},
        {"three from two", 3, 2, false, {{1, 0}, {0.5f, 0.5f}, {1, -1}}},
        {"halve", 4, 2, true, {{0.5f, 0}, {0.5f, -1}, {0.5f, 0}, {0.5f, -1}}},
        {"two thirds", 3, 2, true, {{2.0f / 3, 0}, {1.0f / 3, 1.0f / 3}, {2.0f / 3, -1}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScaleWeight> weights = BuildScaleWeights(c.n, c.m, c.averaging);
        // Must stop the test on a mismatch, because the loop below indexes both tables with the
        // same i.
        ASSERT_EQ(weights.size(), c.weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // Thirds have no exact float form, so the comparison allows a few units in the last
            // place.
            EXPECT_FLOAT_EQ(weights[i].first, c.weights[i].first) << i;
            EXPECT_FLOAT_EQ(weights[i].second, c.weights[i].second) << i;
        }
    }
}

TEST(BitmapScaling, SameSizeIsAnExactCopy) {
    // These widths leave 1, 2, 3 and 1 padding bytes per row, so every possible padding length is
    // compared along with the pixels.
    for (int width : {1, 2, 3, 5}) {
        SCOPED_TRACE(width);
        const std::vector<BYTE> image = PatternImage(width, 3);
        EXPECT_EQ(ScaleDib24(image, width, 3, width, 3), image);
    }
}

TEST(BitmapScaling, DoublingRepeatsEachPixelInABlock) {
    const int w = 3, h = 2;
    const std::vector<BYTE> image = PatternImage(w, h);
    const std::vector<BYTE> big = ScaleDib24(image, w, h, 2 * w, 2 * h);
    // Pixel does no range check, so a wrong size has to end the test before the loops read.
    ASSERT_EQ(big.size(), Dib24ImageSize(2 * w, 2 * h));
    for (int y = 0; y < 2 * h; ++y) {
        for (int x = 0; x < 2 * w; ++x) {
            for (int k = 0; k < 3; ++k) {
                // Integer division maps destination columns 0 and 1 to source column 0, 2 and 3 to
                // column 1, and rows likewise.
                EXPECT_EQ(Pixel(big, 2 * w, x, y, k), Pixel(image, w, x / 2, y / 2, k))
                    << x << "," << y << "," << k;
            }
        }
    }
}

TEST(BitmapScaling, HalvingTakesTheTruncatedMeanOfEachBlock) {
    const int w = 4, h = 2;
    const std::vector<BYTE> image = PatternImage(w, h);
    const std::vector<BYTE> small = ScaleDib24(image, w, h, w / 2, h / 2);
    ASSERT_EQ(small.size(), Dib24ImageSize(w / 2, h / 2));
    for (int x = 0; x < w / 2; ++x) {
        for (int k = 0; k < 3; ++k) {
            // For x = 0, k = 0 the block holds 5, 38, 42 and 75, which add up to 160 and give 40.
            // Two source rows make one destination row, hence the fixed rows 0 and 1.
            const int sum = Pixel(image, w, 2 * x, 0, k) + Pixel(image, w, 2 * x + 1, 0, k) +
                            Pixel(image, w, 2 * x, 1, k) + Pixel(image, w, 2 * x + 1, 1, k);
            EXPECT_EQ(Pixel(small, w / 2, x, 0, k), sum / 4) << x << "," << k;
        }
    }
}

// Three pixels from two: the middle one is half of each neighbour (1 + 100) / 2 = 50.5 -> 50.
TEST(BitmapScaling, EnlargingBlendsStraddlingPixels) {
    std::vector<BYTE> image(Dib24ImageSize(2, 1), 0);
    for (int k = 0; k < 3; ++k) {
        image[k] = 1;
        image[3 + k] = 100;
    }
    const std::vector<BYTE> wide = ScaleDib24(image, 2, 1, 3, 1);
    for (int k = 0; k < 3; ++k) {
        // The outer pixels each lie wholly inside one source pixel, so they take it with weight 1
        // and come through unchanged.
        EXPECT_EQ(wide[k], 1);
        EXPECT_EQ(wide[3 + k], 50);
        EXPECT_EQ(wide[6 + k], 100);
    }
}

// The enlargement as a per-pixel walk of both weight tables, written plainly: each destination
// byte is the truncated sum of up to four weighted source bytes, in this order.
std::vector<BYTE> EnlargeByThePixelWalk(const std::vector<BYTE>& src, int sw, int sh, int dw,
                                        int dh) {
    std::vector<BYTE> dst(Dib24ImageSize(dw, dh), 0);
    // When enlarging, the tables have one entry per destination column or row, so dw and dh come
    // first and the source sides second.
    const std::vector<ScaleWeight> cols = BuildScaleWeights(dw, sw, false);
    const std::vector<ScaleWeight> rows = BuildScaleWeights(dh, sh, false);
    // Both -1 and a positive share mean the source moves on after this entry; only 0 stays. The
    // tolerance keeps a tiny float remainder from counting as a step.
    const auto advances = [](ScaleWeight w) { return std::fabs(w.second) > 0.0001f; };
    // Only a positive second value has a share for the next pixel; -1 is a marker and must not be
    // used as a weight.
    const auto straddles = [](ScaleWeight w) { return w.second > 0.0001f; };
    // The source row that the current destination row starts in. It moves on only after a whole
    // destination row is done, so the row below is sy + 1 throughout the inner loops.
    int sy = 0;
    for (int dy = 0; dy < dh && sy < sh; ++dy) {
        // The range test keeps the last source row from blending with a row past the end of the
        // image.
        const bool nextRow = straddles(rows[dy]) && sy + 1 < sh;
        int sx = 0;
        for (int dx = 0; dx < dw && sx < sw; ++dx) {
            // x keeps the pixel before the step, since it owns the first share. After the step sx
            // is already the neighbour, which is why nextCol tests sx itself and not sx + 1. For
            // three from two, the middle pixel reads x = 0 and sx = 1.
            const int x = sx;
            sx += advances(cols[dx]) ? 1 : 0;
            const bool nextCol = straddles(cols[dx]) && sx < sw;
            for (int k = 0; k < 3; ++k) {
                const float fx = cols[dx].first, gx = cols[dx].second;
                const float fy = rows[dy].first, gy = rows[dy].second;
                // The order of the products and sums matters: float rounding depends on it, and
                // the result is truncated to a byte and compared exactly. With both directions
                // straddling at 0.5, each of the four source bytes weighs 0.25.
                float v = Pixel(src, sw, x, sy, k) * fx * fy;
                if (nextCol)
                    v += Pixel(src, sw, sx, sy, k) * gx * fy;
                if (nextRow)
                    v += Pixel(src, sw, x, sy + 1, k) * fx * gy;
                if (nextCol && nextRow)
                    v += Pixel(src, sw, sx, sy + 1, k) * gx * gy;
                // Clamping comes before the cast because converting an out-of-range float to a
                // byte is undefined. The cast drops the fraction, so 50.5 becomes 50.
                dst[dy * Dib24RowStride(dw) + 3 * dx + k] =
                    static_cast<BYTE>(std::clamp(v, 0.0f, 255.0f));
            }
        }
        sy += advances(rows[dy]) ? 1 : 0;
    }
    return dst;
}

// The sizes cover a single source pixel, one side kept while the other grows, whole-number factors
// such as 4x3 to 12x9, and uneven ones such as 13x11 to 40x29.
TEST(BitmapScaling, EnlargingGivesEveryByteOfThePixelWalk) {
    struct Case {
        int w1, h1, w2, h2;
    };
    const Case cases[] = {{1, 1, 5, 3},       {2, 1, 3, 1},          {3, 2, 7, 5},
                          {7, 5, 7, 9},       {5, 7, 13, 7},         {13, 11, 40, 29},
                          {96, 60, 193, 109}, {960, 600, 1924, 1084}, {960, 600, 1920, 1080},
                          {800, 600, 1600, 1236}, {4, 3, 12, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w1) + "x" + std::to_string(c.h1) + " to " +
                     std::to_string(c.w2) + "x" + std::to_string(c.h2));
        const std::vector<BYTE> image = PatternImage(c.w1, c.h1);
        // Whole vectors are compared, so row padding has to match too.
        ASSERT_EQ(ScaleDib24(image, c.w1, c.h1, c.w2, c.h2),
                  EnlargeByThePixelWalk(image, c.w1, c.h1, c.w2, c.h2));
    }
}

// The 32-bit enlargement against the 24-bit one: the same picture held top-down in 32-bit pixels
// (with a fourth byte the enlargement must ignore), each part of the result byte for byte at the
// picture's place, 255 in every fourth byte, and the destination around the part untouched.
TEST(BitmapScaling, ThirtyTwoBitEnlargementGivesEveryByteOfTheTwentyFourBitOne) {
    struct Case {
        int w1, h1, w2, h2;
    };
    const Case cases[] = {{1, 1, 5, 3},        {3, 2, 7, 5},          {7, 5, 7, 9},
                          {5, 7, 13, 7},       {13, 11, 40, 29},      {96, 60, 193, 109},
                          {960, 600, 1924, 1084}, {960, 600, 1920, 1080}, {330, 255, 1601, 1237},
                          {255, 330, 1237, 1601}, {4, 3, 12, 9}};
    // Written pixels carry 255 in the top byte and this value does not, so an untouched pixel can
    // never pass for a written one.
    constexpr std::uint32_t kUntouched = 0x12345678u;
    constexpr int kMargin = 3; // spare pixels right of each destination row
    for (const Case& c : cases) {
        const std::vector<BYTE> image = PatternImage(c.w1, c.h1);
        const std::vector<BYTE> expected = ScaleDib24(image, c.w1, c.h1, c.w2, c.h2);
        // Ties the 24-bit result to the plain walk first, so that a later mismatch points at the
        // 32-bit code.
        ASSERT_EQ(expected, EnlargeByThePixelWalk(image, c.w1, c.h1, c.w2, c.h2));
        std::vector<std::uint32_t> source(static_cast<std::size_t>(c.w1) * c.h1);
        for (int y = 0; y < c.h1; ++y)
            for (int x = 0; x < c.w1; ++x) {
                const int row = c.h1 - 1 - y; // bottom-up rows of the 24-bit image
                // Channel 0 goes to the low byte and channel 2 to bits 16 to 23. The 0x5A on top
                // would show in the result if the fourth byte were copied or blended.
                source[y * c.w1 + x] = 0x5A000000u | Pixel(image, c.w1, x, row, 2) << 16 |
                                       Pixel(image, c.w1, x, row, 1) << 8 |
                                       Pixel(image, c.w1, x, row, 0);
            }
        // The whole picture, an inner rectangle, the top row alone and the bottom right pixel
        // alone. Right and bottom are exclusive; rounding the half size up still keeps the inner
        // rectangle inside, as 5x3 gives 1,0 - 4,2.
        const PixelPart parts[] = {
            {0, 0, c.w2, c.h2},
            {c.w2 / 3, c.h2 / 4, c.w2 / 3 + (c.w2 + 1) / 2, c.h2 / 4 + (c.h2 + 1) / 2},
            {0, 0, c.w2, 1},
            {c.w2 - 1, c.h2 - 1, c.w2, c.h2},
        };
        for (const PixelPart& part : parts) {
            SCOPED_TRACE(testing::Message() << c.w1 << "x" << c.h1 << " to " << c.w2 << "x" << c.h2
                                            << ", part " << part.left << "," << part.top << " - "
                                            << part.right << "," << part.bottom);
            const int w = part.right - part.left, h = part.bottom - part.top;
            const std::size_t stride = static_cast<std::size_t>(w) + kMargin;
            std::vector<std::uint32_t> dst(stride * h, kUntouched);
            // Both strides count pixels, not bytes. The destination pointer is where the part's
            // own top left pixel goes, not that of the whole picture.
            EnlargeRgb32(source.data(), c.w1, c.w1, c.h1, dst.data(), stride, c.w2, c.h2, part);
            // Stops after five bad pixels per part; the largest picture has over two million, and
            // each would otherwise log a failure.
            int wrong = 0;
            for (int y = 0; y < h && wrong < 5; ++y) {
                for (std::size_t x = 0; x < stride && wrong < 5; ++x) {
                    const std::uint32_t got = dst[y * stride + x];
                    std::uint32_t want = kUntouched;
                    // Columns from w on are the margin and must still hold kUntouched, which
                    // catches writes past the end of a row.
                    if (x < static_cast<std::size_t>(w)) {
                        const int px = part.left + static_cast<int>(x);
                        // Turns the part's top-down row into a row of the bottom-up image: with h2
                        // = 5 and part.top = 1, row 0 of the part is stored row 3.
                        const int row = c.h2 - 1 - (part.top + y);
                        want = 0xFF000000u | Pixel(expected, c.w2, px, row, 2) << 16 |
                               Pixel(expected, c.w2, px, row, 1) << 8 |
                               Pixel(expected, c.w2, px, row, 0);
                    }
                    if (got != want) {
                        ++wrong;
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got
                                      << " instead of " << want;
                    }
                }
            }
        }
    }
    // A part not inside the destination writes nothing.
    const std::vector<std::uint32_t> source(4, 0x00FFFFFFu);
    std::vector<std::uint32_t> dst(16, kUntouched);
    // In a 4x4 result, the first part ends one column too far right, the second starts left of the
    // picture, and the third is empty because left equals right.
    for (const PixelPart& part :
         {PixelPart{0, 0, 5, 4}, PixelPart{-1, 0, 2, 2}, PixelPart{2, 2, 2, 3}}) {
        EnlargeRgb32(source.data(), 2, 2, 2, dst.data(), 4, 4, 4, part);
    }
    EXPECT_EQ(dst, std::vector<std::uint32_t>(16, kUntouched));
}

// Scaling a plain image between sizes that do not divide keeps it plain: the shares of each
// destination pixel add up to one (less a float rounding truncated away).
TEST(BitmapScaling, PlainImageStaysPlain) {
    struct Case {
        int w1, h1, w2, h2;
    };
    for (const Case& c : {Case{7, 5, 3, 2}, Case{3, 2, 7, 5}, Case{10, 10, 9, 9},
                          Case{9, 9, 10, 10}, Case{5, 1, 5, 3}, Case{1, 1, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << c.w1 << "x" << c.h1 << " -> " << c.w2 << "x" << c.h2);
        std::vector<BYTE> image(Dib24ImageSize(c.w1, c.h1), 0);
        for (int y = 0; y < c.h1; ++y) {
            for (int i = 0; i < 3 * c.w1; ++i) {
                // Padding stays 0, so a scaler that took padding for pixels would darken the
                // result well below 199.
                image[y * Dib24RowStride(c.w1) + i] = 200;
            }
        }
        const std::vector<BYTE> scaled = ScaleDib24(image, c.w1, c.h1, c.w2, c.h2);
        ASSERT_EQ(scaled.size(), Dib24ImageSize(c.w2, c.h2));
        for (int y = 0; y < c.h2; ++y) {
            for (int x = 0; x < c.w2; ++x) {
                for (int k = 0; k < 3; ++k) {
                    const int value = Pixel(scaled, c.w2, x, y, k);
                    // A sum such as 199.99998 is cut to 199; anything further off means that
                    // shares are missing or counted twice.
                    EXPECT_TRUE(value == 200 || value == 199) << x << "," << y << ": " << value;
                }
            }
        }
    }
}

} // namespace

namespace {

// A bitmap from top-down rows of colours.
HBITMAP BitmapOf(int width, int height, const std::vector<COLORREF>& colors) {
    // The vector must hold width * height colours, as CreateBitmap reads that many without knowing
    // its length. Rows of 32-bit pixels need no padding. The caller deletes the returned bitmap.
    std::vector<DWORD> rows(colors.size());
    // COLORREF keeps red in the low byte, so red and blue change places: RGB(10, 20, 30) becomes
    // 0x000A141E.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // 32-bit device rows hold blue in the low byte.
        rows[i] = GetBValue(colors[i]) | (GetGValue(colors[i]) << 8) | (GetRValue(colors[i]) << 16);
    }
    return CreateBitmap(width, height, 1, 32, rows.data());
}

// Reads the pixels back through GDI in top-down order, matching BitmapOf. The bitmap must not be
// selected into another device context at the time, since GDI allows only one.
std::vector<COLORREF> ColorsOf(HBITMAP bitmap, int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    std::vector<COLORREF> colors;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            colors.push_back(GetPixel(memory, x, y));
        }
    }
    // The bitmap has to be out of the device context before the caller can delete it or select it
    // elsewhere.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colors;
}

// A failed ASSERT here returns from this helper only; the calling test carries on.
void ExpectSize(HBITMAP bitmap, int width, int height) {
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
}

TEST(ScaleBitmap, SameSizeDoubleAndHalf) {
    const std::vector<COLORREF> colors = {RGB(10, 20, 30),  RGB(50, 60, 70), RGB(1, 2, 3),
                                          RGB(200, 100, 0), RGB(11, 13, 17), RGB(90, 80, 70),
                                          RGB(255, 0, 255), RGB(3, 5, 7)};
    HBITMAP source = BitmapOf(4, 2, colors);
    ASSERT_NE(source, nullptr);

    HBITMAP same = ScaleBitmap(source, 4, 2);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(ColorsOf(same, 4, 2), colors);

    HBITMAP doubled = ScaleBitmap(source, 8, 4);
    ASSERT_NE(doubled, nullptr);
    const std::vector<COLORREF> big = ColorsOf(doubled, 8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(big[y * 8 + x], colors[(y / 2) * 4 + x / 2]) << x << "," << y;
        }
    }

    // Each 2 x 2 block's truncated mean, hand-computed: red (10 + 50 + 11 + 90) / 4 = 40, ...
    HBITMAP halved = ScaleBitmap(source, 2, 1);
    ASSERT_NE(halved, nullptr);
    const std::vector<COLORREF> small = ColorsOf(halved, 2, 1);
    EXPECT_EQ(small[0], RGB(40, 43, 46));
    // Red is (1 + 200 + 255 + 3) / 4 = 114.75, green 107 / 4 = 26.75 and blue 265 / 4 = 66.25, all
    // cut down rather than rounded.
    EXPECT_EQ(small[1], RGB(114, 26, 66));

    // Every result is a bitmap of its own that the caller must delete, the same-size one included.
    for (HBITMAP b : {source, same, doubled, halved}) {
        DeleteObject(b);
    }
}

// A part of the scaled picture is that rectangle of the whole, whichever way the picture goes.
TEST(ScaleBitmap, APartIsThatRectangleOfTheWhole) {
    // The cases cover enlarging, reducing and the mixed direction, where 6x4 to 11x3 grows in
    // width and shrinks in height.
    struct Case {
        const char* name;
        int w1, h1, w2, h2;
        PixelPart part;
    };
    const Case cases[] = {
        {"enlarged", 13, 11, 40, 29, {5, 3, 31, 20}},
        {"enlarged, whole", 13, 11, 40, 29, {0, 0, 40, 29}},
        {"reduced", 40, 29, 13, 11, {2, 1, 13, 9}},
        {"mixed", 6, 4, 11, 3, {1, 1, 9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<COLORREF> colors;
        for (int i = 0; i < c.w1 * c.h1; ++i)
            colors.push_back(RGB((i * 37) % 256, (i * 11 + 90) % 256, (i * 5 + 7) % 256));
        HBITMAP source = BitmapOf(c.w1, c.h1, colors);
        HBITMAP whole = ScaleBitmap(source, c.w2, c.h2);
        HBITMAP part = ScaleBitmapPart(source, c.w2, c.h2, c.part);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(part, nullptr);
        const int w = c.part.right - c.part.left, h = c.part.bottom - c.part.top;
        ExpectSize(part, w, h);
        const std::vector<COLORREF> all = ColorsOf(whole, c.w2, c.h2);
        const std::vector<COLORREF> got = ColorsOf(part, w, h);
        // Pixel 0,0 of the part 5,3 - 31,20 is pixel 5,3 of the 40-wide whole, at index 3 * 40 + 5
        // = 125.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(got[y * w + x], all[(c.part.top + y) * c.w2 + c.part.left + x])
                    << x << "," << y;
        for (HBITMAP b : {source, whole, part})
            DeleteObject(b);
    }
    HBITMAP source = BitmapOf(2, 2, {RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9)});
    // No width, a right edge past the 4-pixel side, a negative left edge, and left beyond right:
    // each gives null instead of a clipped bitmap.
    for (const PixelPart& bad :
         {PixelPart{0, 0, 0, 4}, PixelPart{0, 0, 5, 4}, PixelPart{-1, 0, 2, 2},
          PixelPart{3, 0, 2, 2}}) {
        EXPECT_EQ(ScaleBitmapPart(source, 4, 4, bad), nullptr);
    }
    // Here the scaled size itself is out of range, which also gives null.
    EXPECT_EQ(ScaleBitmapPart(source, 0, 4, PixelPart{0, 0, 1, 1}), nullptr);
    DeleteObject(source);
}

TEST(ScaleBitmap, MixedCaseStretchesAndBadSizesGiveNothing) {
    // One colour throughout keeps the mixed check independent of how the stretch picks or blends
    // pixels.
    HBITMAP source = BitmapOf(2, 2, {RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9)});
    ASSERT_NE(source, nullptr);
    HBITMAP mixed = ScaleBitmap(source, 4, 1);
    ASSERT_NE(mixed, nullptr);
    ExpectSize(mixed, 4, 1);
    EXPECT_EQ(ColorsOf(mixed, 4, 1), std::vector<COLORREF>(4, RGB(9, 9, 9)));
    DeleteObject(mixed);

    EXPECT_EQ(ScaleBitmap(source, 0, 2), nullptr);
    EXPECT_EQ(ScaleBitmap(source, 2, -1), nullptr);
    EXPECT_EQ(ScaleBitmap(source, 65536, 2), nullptr);
    EXPECT_EQ(ScaleBitmap(nullptr, 2, 2), nullptr);
    // The mixed scaler is called directly here, and it turns down a zero size as well.
    EXPECT_EQ(ScaleBitmapMixed(source, 0, 0), nullptr);
    DeleteObject(source);
}

} // namespace
