// Device-independent bitmaps: round trips between bitmaps and DIBs in every depth the program
// uses, partial scan lines, row order, StretchDIBits' source origin and palettes.
#include "platform/dib.h"
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A bitmap selected into a memory context; the picture is a few coloured blocks on white.
struct Picture {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    int w, h;
    Picture(int width, int height) : w(width), h(height) {
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Picture() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(int l, int t, int r, int b, COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        RECT rect{l, t, r, b};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // Blocks of red, green, blue, a dark gray and black; the top row differs from the bottom.
    void PaintBlocks() {
        Fill(0, 0, w / 2, h / 3, RGB(255, 0, 0));
        Fill(w / 2, 0, w, h / 3, RGB(0, 128, 0));
        Fill(0, h / 3, w / 3, h, RGB(0, 0, 255));
        Fill(w / 3, h / 2, w, h, RGB(64, 64, 64));
        SetPixel(dc, w - 1, h - 1, RGB(0, 0, 0));
    }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
};

std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int w, int h) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return out;
}

// A BITMAPINFO with room for 256 colours.
struct Info {
    std::vector<BYTE> bytes = std::vector<BYTE>(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    BITMAPINFOHEADER& header() { return get()->bmiHeader; }
    RGBQUAD color(int i) {
        RGBQUAD q;
        std::memcpy(&q, bytes.data() + 40 + 4 * i, 4);
        return q;
    }
};

Info HeaderFor(int w, int h, int bits) {
    Info info;
    info.header().biSize = 40;
    info.header().biWidth = w;
    info.header().biHeight = h;
    info.header().biPlanes = 1;
    info.header().biBitCount = static_cast<WORD>(bits);
    return info;
}

} // namespace

TEST(Dib, RoundTripKeepsThePixelsInEveryDepthThatHoldsThem) {
    // The six colours fit 8 bits exactly (own colour table); 24 and 32 bits hold anything.
    for (int bits : {8, 24, 32}) {
        for (int rows : {33, -33}) { // bottom-up and top-down
            SCOPED_TRACE(testing::Message() << bits << " bits, height " << rows);
            Picture picture(37, 33);
            picture.PaintBlocks();
            Info info = HeaderFor(37, rows, bits);
            ASSERT_NE(
                GetDIBits(picture.dc, picture.bitmap, 0, 0, nullptr, info.get(), DIB_RGB_COLORS),
                0);
            std::vector<BYTE> dib(info.header().biSizeImage);
            // 37 pixels of 24 bits need 111 bytes, padded to 112.
            if (bits == 24) {
                EXPECT_EQ(info.header().biSizeImage, 112u * 33u);
            }
            ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 33, dib.data(), info.get(),
                                DIB_RGB_COLORS),
                      33);
            HBITMAP copy = CreateDIBitmap(picture.dc, &info.header(), CBM_INIT, dib.data(),
                                          info.get(), DIB_RGB_COLORS);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(PixelsOf(copy, 37, 33), picture.Pixels());
            DeleteObject(copy);
        }
    }
}

TEST(Dib, BottomUpRowsStartAtTheBottomOfThePicture) {
    Picture picture(4, 3);
    picture.Fill(0, 0, 4, 1, RGB(255, 0, 0)); // top row red
    Info info = HeaderFor(4, 3, 24);
    std::vector<BYTE> dib(12 * 3); // 4 x 3 bytes a row, already a whole number of words
    ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 3, dib.data(), info.get(), DIB_RGB_COLORS),
              3);
    // First stored row: the white bottom row; last stored row: red as blue, green, red bytes.
    EXPECT_EQ(dib[0], 255);
    EXPECT_EQ(dib[24], 0);
    EXPECT_EQ(dib[25], 0);
    EXPECT_EQ(dib[26], 255);
}

TEST(Dib, HeaderRequestAndSmallDepthsFillTheColourTable) {
    Picture picture(10, 4);
    picture.PaintBlocks();
    Info own = HeaderFor(0, 0, 0);
    ASSERT_NE(GetDIBits(picture.dc, picture.bitmap, 0, 0, nullptr, own.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(own.header().biWidth, 10);
    EXPECT_EQ(own.header().biHeight, 4);
    EXPECT_EQ(own.header().biBitCount, 32);
    EXPECT_EQ(own.header().biSizeImage, 160u);

    Info mono = HeaderFor(10, 4, 1);
    std::vector<BYTE> bits(4 * 4);
    ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 4, bits.data(), mono.get(), DIB_RGB_COLORS),
              4);
    EXPECT_EQ(mono.color(0).rgbRed, 0);
    EXPECT_EQ(mono.color(1).rgbRed, 255);

    // Six colours (the blocks, black and the white left between them) in 8 bits: a table of just
    // those colours.
    Info eight = HeaderFor(10, 4, 8);
    ASSERT_NE(GetDIBits(picture.dc, picture.bitmap, 0, 0, nullptr, eight.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(eight.header().biClrUsed, 6u);
}

TEST(Dib, SetDIBitsWritesOnlyTheGivenScanLines) {
    Picture picture(5, 4);
    Info info = HeaderFor(5, 4, 24);
    // One stored line (line 1 of a bottom-up DIB: the third picture row), all green.
    std::vector<BYTE> line(16, 0);
    for (int x = 0; x < 5; ++x)
        line[x * 3 + 1] = 200;
    ASSERT_EQ(SetDIBits(picture.dc, picture.bitmap, 1, 1, line.data(), info.get(), DIB_RGB_COLORS),
              1);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(GetPixel(picture.dc, 2, y), y == 2 ? RGB(0, 200, 0) : RGB(255, 255, 255)) << y;
    EXPECT_EQ(SetDIBits(picture.dc, picture.bitmap, 4, 1, line.data(), info.get(), DIB_RGB_COLORS),
              0);
}

// All lines at once replace the whole picture; the context that holds the bitmap draws on it as
// before.
TEST(Dib, SetDIBitsOfEveryLineReplacesThePictureAndDrawingGoesOn) {
    Picture picture(5, 4);
    Info info = HeaderFor(5, 4, 24);
    std::vector<BYTE> bits(16 * 4, 0);
    for (int line = 0; line < 4; ++line)
        for (int x = 0; x < 5; ++x) {
            bits[line * 16 + x * 3] = static_cast<BYTE>(10 * x);        // blue
            bits[line * 16 + x * 3 + 2] = static_cast<BYTE>(50 * line); // red
        }
    ASSERT_EQ(SetDIBits(picture.dc, picture.bitmap, 0, 4, bits.data(), info.get(), DIB_RGB_COLORS),
              4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPixel(picture.dc, x, y), RGB(50 * (3 - y), 0, 10 * x)) << x << "," << y;
    picture.Fill(0, 0, 2, 1, RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(picture.dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(picture.dc, 2, 0), RGB(150, 0, 20));
    EXPECT_EQ(PixelsOf(picture.bitmap, 5, 4), picture.Pixels());
}

TEST(Dib, StretchDIBitsMeasuresTheSourceFromTheLowerLeftCorner) {
    Picture source(6, 6);
    source.Fill(0, 4, 3, 6, RGB(0, 0, 255)); // lower-left 3 x 2 block blue
    Info info = HeaderFor(6, 6, 24);
    std::vector<BYTE> dib(20 * 6);
    ASSERT_EQ(GetDIBits(source.dc, source.bitmap, 0, 6, dib.data(), info.get(), DIB_RGB_COLORS), 6);
    Picture target(12, 8);
    // Source (0, 0) 3 x 2 in DIB coordinates is the blue block; doubled into (1, 1) 6 x 4.
    EXPECT_EQ(StretchDIBits(target.dc, 1, 1, 6, 4, 0, 0, 3, 2, dib.data(), info.get(),
                            DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 6, 4), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 7, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 255, 255));
}

TEST(Dib, SelectedPaletteGivesTheColourTableOfAnEightBitDib) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 4;
    PALETTEENTRY entries[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}};
    std::memcpy(log->palPalEntry, entries, sizeof entries);
    HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY back[4]{};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 4, back), 4u);
    EXPECT_EQ(back[2].peBlue, 255);

    Picture picture(8, 2);
    picture.Fill(0, 0, 4, 2, RGB(250, 10, 10)); // nearest entry: red
    HPALETTE previous = SelectPalette(picture.dc, palette, FALSE);
    EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(picture.dc), 0u);
    Info info = HeaderFor(8, 2, 8);
    std::vector<BYTE> bits(8 * 2);
    ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 2, bits.data(), info.get(), DIB_RGB_COLORS),
              2);
    EXPECT_EQ(info.header().biClrUsed, 4u);
    EXPECT_EQ(info.color(1).rgbRed, 255);
    EXPECT_EQ(bits[0], 1); // red
    EXPECT_EQ(bits[7], 3); // white
    EXPECT_EQ(SelectPalette(picture.dc, previous, FALSE), palette);
    DeleteObject(palette);
}

TEST(Dib, UnusableHeadersAreRefused) {
    Picture picture(4, 4);
    Info rle = HeaderFor(4, 4, 8);
    rle.header().biCompression = BI_RLE8;
    std::vector<BYTE> bits(64);
    EXPECT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 4, bits.data(), rle.get(), DIB_RGB_COLORS),
              0);
    Info odd = HeaderFor(4, 4, 7);
    EXPECT_EQ(SetDIBits(picture.dc, picture.bitmap, 0, 4, bits.data(), odd.get(), DIB_RGB_COLORS),
              0);
    Info fine = HeaderFor(4, 4, 24);
    EXPECT_EQ(
        CreateDIBitmap(picture.dc, &fine.header(), CBM_INIT, nullptr, fine.get(), DIB_RGB_COLORS),
        nullptr);
}

TEST(Dib, ThirtyTwoBitRowsHoldBlueGreenRedAndZero) {
    Picture picture(3, 2);
    picture.Fill(0, 0, 1, 1, RGB(0x10, 0x20, 0x30));
    picture.Fill(2, 1, 3, 2, RGB(0xA0, 0xB0, 0xC0));
    Info info = HeaderFor(3, -2, 32); // top-down
    std::vector<BYTE> dib(3 * 4 * 2, 0x77);
    ASSERT_EQ(GetDIBits(picture.dc, picture.bitmap, 0, 2, dib.data(), info.get(), DIB_RGB_COLORS),
              2);
    const std::vector<BYTE> expected = {0x30, 0x20, 0x10, 0, 255, 255, 255, 0, 255, 255, 255, 0,
                                        255,  255,  255,  0, 255, 255, 255, 0, 0xC0, 0xB0, 0xA0, 0};
    EXPECT_EQ(dib, expected);
}

TEST(Dib, SectionPixelsAreWrittenInPlace) {
    Info info = HeaderFor(5, -3, 32);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelsOf(section, 5, 3), std::vector<COLORREF>(15, RGB(0, 0, 0)));
    auto* pixels = static_cast<std::uint32_t*>(bits);
    pixels[0] = 0xFF102030u;         // (0, 0): red 0x10, green 0x20, blue 0x30
    pixels[5 * 2 + 4] = 0xFF405060u; // (4, 2)
    pixels[5 + 1] = 0xFFFFFFFFu;     // (1, 1)
    std::vector<COLORREF> expected(15, RGB(0, 0, 0));
    expected[0] = RGB(0x10, 0x20, 0x30);
    expected[14] = RGB(0x40, 0x50, 0x60);
    expected[6] = RGB(255, 255, 255);
    EXPECT_EQ(PixelsOf(section, 5, 3), expected);
    DeleteObject(section);

    // Only 32-bit top-down sections, with a place for the pointer.
    Info bottomUp = HeaderFor(5, 3, 32);
    Info deep24 = HeaderFor(5, -3, 24);
    for (Info* refused : {&bottomUp, &deep24}) {
        bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, refused->get(), DIB_RGB_COLORS, &bits, nullptr, 0),
                  nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

// Sections of several megabytes (a picture enlarged to a window) are laid out as small ones: rows
// of exactly the width, written in place up to the last pixel, black until written.
TEST(Dib, LargeSectionRowsAreWholeAndWrittenInPlace) {
    for (const auto& [w, h] :
         {std::pair{1601, 1236}, std::pair{2048, 1024}, std::pair{700, 3001}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Info info = HeaderFor(w, -h, 32);
        void* bits = nullptr;
        HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(section, nullptr);
        ASSERT_NE(bits, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, section);
        const std::vector<std::pair<int, int>> places = {{0, 0},         {w - 1, 0},     {0, h - 1},
                                                         {w - 1, h - 1}, {w / 2, h / 2}, {1, 1}};
        for (const auto& [x, y] : places)
            EXPECT_EQ(GetPixel(dc, x, y), RGB(0, 0, 0)) << x << ", " << y;
        auto* pixels = static_cast<std::uint32_t*>(bits);
        pixels[static_cast<std::size_t>(w) * (h - 1) + (w - 1)] = 0xFF102030u;
        pixels[static_cast<std::size_t>(w) * (h / 2) + w / 2] = 0xFF405060u;
        pixels[w - 1] = 0xFF708090u;
        pixels[w] = 0xFFA0B0C0u; // the second row's first pixel
        EXPECT_EQ(GetPixel(dc, w - 1, h - 1), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(GetPixel(dc, w / 2, h / 2), RGB(0x40, 0x50, 0x60));
        EXPECT_EQ(GetPixel(dc, w - 1, 0), RGB(0x70, 0x80, 0x90));
        EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0xA0, 0xB0, 0xC0));
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, w - 2, h - 1), RGB(0, 0, 0));
        // Drawn through the device context, read back through the pointer.
        SetPixel(dc, 3, h - 2, RGB(0x11, 0x22, 0x33));
        EXPECT_EQ(pixels[static_cast<std::size_t>(w) * (h - 2) + 3] & 0xFFFFFFu, 0x112233u);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(section);
    }
}

// A whole picture copied over a whole bitmap of its size may share its pixels: drawing on either
// afterwards must leave the other as it was.
TEST(Dib, AWholeCopyStaysApartFromItsSource) {
    Picture source(6, 4);
    source.PaintBlocks();
    Picture target(6, 4);
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 6, 4, source.dc, 0, 0, SRCCOPY));
    const std::vector<COLORREF> picture = source.Pixels();
    EXPECT_EQ(target.Pixels(), picture);

    target.Fill(0, 0, 3, 2, RGB(1, 2, 3));
    EXPECT_EQ(source.Pixels(), picture);
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(1, 2, 3));

    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 6, 4, source.dc, 0, 0, SRCCOPY));
    source.Fill(0, 0, 6, 4, RGB(9, 9, 9));
    EXPECT_EQ(target.Pixels(), picture);
}

// A clip region that leaves out part of the target keeps that part out of the copy.
TEST(Dib, AWholeCopyKeepsToTheClipRegion) {
    Picture source(6, 4);
    source.PaintBlocks();
    Picture target(6, 4);
    IntersectClipRect(target.dc, 0, 0, 3, 4);
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 6, 4, source.dc, 0, 0, SRCCOPY));
    const std::vector<COLORREF> picture = source.Pixels();
    const std::vector<COLORREF> copied = target.Pixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(copied[y * 6 + x], x < 3 ? picture[y * 6 + x] : RGB(255, 255, 255))
                << x << "," << y;
}

// Only a plain copy replaces the target: a whole picture inverted onto a whole white bitmap of its
// size gives each pixel's inverse.
TEST(Dib, AWholeInvertingTransferCombinesWithTheTarget) {
    Picture source(6, 4);
    source.PaintBlocks();
    Picture target(6, 4); // white
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 6, 4, source.dc, 0, 0, SRCINVERT));
    const std::vector<COLORREF> picture = source.Pixels();
    const std::vector<COLORREF> combined = target.Pixels();
    for (std::size_t i = 0; i < picture.size(); ++i)
        EXPECT_EQ(combined[i], RGB(255 - GetRValue(picture[i]), 255 - GetGValue(picture[i]),
                                   255 - GetBValue(picture[i])))
            << i;
}
