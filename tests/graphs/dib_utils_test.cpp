// The DIB utilities: both header types, the colour-table sizes, blocks too small for their
// header or table, FillDibHeader's depths and row sizes, bitmaps through a DIB and back, the
// palette of a colour table, and the error texts.
#include "graphs/dib_utils.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds a packed DIB in memory: the 40-byte header, then tail zero bytes that serve as colour
// table and pixels. The vector's size is what the tests pass as the block size, so tail alone
// decides whether a table fits.
std::vector<BYTE> WindowsDib(int width, int height, WORD bits, DWORD used, std::size_t tail) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biClrUsed = used;
    std::vector<BYTE> block(40 + tail);
    std::memcpy(block.data(), &h, 40);
    return block;
}

// Same layout with the older 12-byte header, whose width and height are unsigned 16-bit fields and
// whose colour entries take three bytes each instead of four.
std::vector<BYTE> CoreDib(WORD width, WORD height, WORD bits, std::size_t tail) {
    BITMAPCOREHEADER h{12, width, height, 1, bits};
    std::vector<BYTE> block(12 + tail);
    std::memcpy(block.data(), &h, 12);
    return block;
}

TEST(DibUtils, HeaderReadersOfBothTypes) {
    // The negative height marks a top-down DIB and must come back with its sign. A 24-bit DIB with
    // biClrUsed 0 has no table, so its bits start at byte 40.
    auto rgb = WindowsDib(300, -20, 24, 0, 16);
    EXPECT_EQ(GetDibWidth(rgb.data(), rgb.size()), 300);
    EXPECT_EQ(GetDibHeight(rgb.data(), rgb.size()), -20);
    EXPECT_EQ(CountDibColors(rgb.data(), rgb.size()), 0);
    EXPECT_EQ(GetDibPaletteBytes(rgb.data(), rgb.size()), 0);
    EXPECT_EQ(GetDibBitsPointer(rgb.data(), rgb.size()), rgb.data() + 40);

    // A nonzero biClrUsed overrides the 256 entries that 8 bits would give: 20 entries of 4 bytes
    // are 80, so the bits start at 40 + 80 = 120.
    auto used = WindowsDib(4, 4, 8, 20, 80 + 16);
    EXPECT_EQ(CountDibColors(used.data(), used.size()), 20);
    EXPECT_EQ(GetDibPaletteBytes(used.data(), used.size()), 80);
    EXPECT_EQ(GetDibBitsPointer(used.data(), used.size()), used.data() + 120);

    // With biClrUsed 0 the depth decides the count: 256 entries for 8 bits and 2 for 1 bit. The
    // 1024 bytes here hold the full table exactly.
    auto full = WindowsDib(4, 4, 8, 0, 1024);
    EXPECT_EQ(CountDibColors(full.data(), full.size()), 256);
    auto mono = WindowsDib(4, 4, 1, 0, 8);
    EXPECT_EQ(CountDibColors(mono.data(), mono.size()), 2);

    // Sixteen three-byte entries make the 48-byte table. A width of 0xFFFF would turn into -1 if
    // it were read as a signed value.
    auto core = CoreDib(0xFFFF, 600, 4, 48 + 8);
    EXPECT_EQ(GetDibWidth(core.data(), core.size()), 65535); // 16 bits, zero-extended
    EXPECT_EQ(GetDibHeight(core.data(), core.size()), 600);
    EXPECT_EQ(CountDibColors(core.data(), core.size()), 16);
    EXPECT_EQ(GetDibPaletteBytes(core.data(), core.size()), 48);
    EXPECT_EQ(GetDibBitsPointer(core.data(), core.size()), core.data() + 12 + 48);
}

TEST(DibUtils, BlocksTooSmallReadAsEmpty) {
    // The block really has 40 bytes, but the calls state 39, so it is the stated size that must
    // stop the readers.
    auto cutHeader = WindowsDib(10, 10, 24, 0, 0);
    EXPECT_EQ(GetDibWidth(cutHeader.data(), 39), 0);
    EXPECT_EQ(GetDibHeight(cutHeader.data(), 39), 0);
    EXPECT_EQ(GetDibBitsPointer(cutHeader.data(), 39), nullptr);
    EXPECT_EQ(GetDibWidth(nullptr, 100), 0);

    auto cutTable = WindowsDib(4, 4, 8, 0, 1023); // 256 entries need 1024 bytes
    EXPECT_EQ(GetDibPaletteBytes(cutTable.data(), cutTable.size()), 0);
    EXPECT_EQ(GetDibBitsPointer(cutTable.data(), cutTable.size()), nullptr);

    // 256 three-byte entries need 768 bytes, so this table is one byte short.
    auto core = CoreDib(4, 4, 8, 767);
    EXPECT_EQ(GetDibBitsPointer(core.data(), core.size()), nullptr);
    auto tinyCore = CoreDib(4, 4, 8, 0);
    std::uint32_t size = 8; // neither a Windows header nor room for a core header
    // Only the size field at the front changes from 12 to 8. The width of 4 is still in its place,
    // so the 0 below can only come from rejecting the size.
    std::memcpy(tinyCore.data(), &size, 4);
    EXPECT_EQ(GetDibWidth(tinyCore.data(), tinyCore.size()), 0);
}

TEST(DibUtils, FillDibHeaderDepthsAndRowSizes) {
    // bits is the depth asked for, count the depth stored, and image the expected biSizeImage with
    // rows padded to 4 bytes. For {10, 1, 2, 4, 8}, depth 2 becomes 4, 10 pixels take 40 bits, and
    // the row rounds up to 8 bytes.
    struct Case {
        int width, height, bits;
        WORD count;
        DWORD image;
    } cases[] = {
        {3, 2, 24, 24, 24}, {1, 1, 1, 1, 4},    {1, 5, 0, 1, 20},   {10, 1, 2, 4, 8},
        {9, 1, 8, 8, 12},   {2, 2, 16, 24, 16}, {1, 3, 32, 24, 12},
    };
    for (const Case& c : cases) {
        BITMAPINFOHEADER h;
        // The garbage fill exposes any field that FillDibHeader leaves unset, since the zero
        // checks below would then read 0xAB bytes.
        std::memset(&h, 0xAB, sizeof h);
        EXPECT_EQ(FillDibHeader(&h, c.width, c.height, c.bits), &h);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, c.height);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.count) << c.bits;
        EXPECT_EQ(h.biSizeImage, c.image) << c.width << "x" << c.height << "@" << c.bits;
        EXPECT_EQ(h.biCompression, 0u);
        EXPECT_EQ(h.biClrUsed, 0u);
        EXPECT_EQ(h.biXPelsPerMeter, 0);
    }
}

TEST(DibUtils, BitmapThroughDibAndBack) {
    HDC screen = GetDC(nullptr);
    // The bitmap is made from the screen DC because a fresh memory DC holds a monochrome bitmap,
    // and a compatible bitmap made from it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 3);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 5, 3, WHITENESS);
    SetPixel(memory, 1, 0, RGB(10, 200, 30)); // top row
    // The bitmap leaves the DC before the conversion, because GDI calls that read a bitmap's bits,
    // such as GetDIBits, require that it is not selected.
    SelectObject(memory, old);

    HGLOBAL dib = ConvertBitmapToDib(bitmap, nullptr);
    ASSERT_NE(dib, nullptr);
    {
        auto* block = static_cast<BYTE*>(GlobalLock(dib));
        const std::size_t size = GlobalSize(dib);
        EXPECT_EQ(GetDibWidth(block, size), 5);
        EXPECT_EQ(GetDibHeight(block, size), 3);
        BYTE* bits = GetDibBitsPointer(block, size);
        ASSERT_NE(bits, nullptr);
        const auto* h = reinterpret_cast<BITMAPINFOHEADER*>(block);
        // Row length rounded up to 4 bytes: 5 pixels take 16 bytes at 24 bits and 20 bytes at 32
        // bits.
        const int row = (5 * h->biBitCount + 31) / 32 * 4;
        const int bpp = h->biBitCount / 8;
        ASSERT_GE(bpp, 3);
        const BYTE* top = bits + 2 * row; // bottom-up
        // Pixels are stored blue, green, red, and pixel 1 starts bpp bytes into the row, so its
        // red is at bpp + 2.
        EXPECT_EQ(top[bpp + 2], 10);
        EXPECT_EQ(top[bpp + 1], 200);
        EXPECT_EQ(top[bpp + 0], 30);
        EXPECT_EQ(top[0], 255);
        GlobalUnlock(dib);
    }
    HBITMAP back = ConvertDibToBitmap(dib, nullptr);
    ASSERT_NE(back, nullptr);
    SelectObject(memory, back);
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(memory, 4, 2), RGB(255, 255, 255));
    // The old bitmap goes back in first, since GDI cannot delete a bitmap that is still selected
    // into a DC.
    SelectObject(memory, old);
    DeleteObject(back);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    GlobalFree(dib);

    EXPECT_EQ(ConvertBitmapToDib(nullptr, nullptr), nullptr);
    EXPECT_EQ(ConvertDibToBitmap(nullptr, nullptr), nullptr);
}

TEST(DibUtils, PaletteOfBothTableTypes) {
    TestingInstallDialogDriver();
    TestingResetDialogDriver();
    auto windows = WindowsDib(2, 2, 1, 0, 8 + 8);
    // Four-byte entries in the order blue, green, red, reserved: the first is red 3, green 2, blue
    // 1. A reader that kept the file order would swap red and blue.
    const BYTE table[8] = {1, 2, 3, 0, 40, 50, 60, 0};
    std::memcpy(windows.data() + 40, table, 8);
    HGLOBAL dib = GlobalAlloc(GHND, windows.size());
    std::memcpy(GlobalLock(dib), windows.data(), windows.size());
    GlobalUnlock(dib);
    HPALETTE palette = BuildDibPalette(dib);
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY e[2];
    ASSERT_EQ(GetPaletteEntries(palette, 0, 2, e), 2u);
    EXPECT_EQ(e[0].peRed, 3);
    EXPECT_EQ(e[0].peBlue, 1);
    EXPECT_EQ(e[1].peRed, 60);
    EXPECT_EQ(e[1].peGreen, 50);
    DeleteObject(palette);
    GlobalFree(dib);

    auto core = CoreDib(2, 2, 1, 6 + 4);
    // Three-byte entries, so the second starts at 70 and has red 90. Stepping by four bytes would
    // start it at 80.
    const BYTE triples[6] = {7, 8, 9, 70, 80, 90};
    std::memcpy(core.data() + 12, triples, 6);
    dib = GlobalAlloc(GHND, core.size());
    std::memcpy(GlobalLock(dib), core.data(), core.size());
    GlobalUnlock(dib);
    palette = BuildDibPalette(dib);
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 2, e), 2u);
    EXPECT_EQ(e[1].peRed, 90);
    EXPECT_EQ(e[1].peBlue, 70);
    DeleteObject(palette);
    GlobalFree(dib);

    auto rgb = WindowsDib(2, 2, 24, 0, 16);
    dib = GlobalAlloc(GHND, rgb.size());
    std::memcpy(GlobalLock(dib), rgb.data(), rgb.size());
    GlobalUnlock(dib);
    EXPECT_EQ(BuildDibPalette(dib), nullptr); // no colour table, no message
    GlobalFree(dib);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST(DibUtils, ErrorTexts) {
    TestingInstallDialogDriver();
    TestingResetDialogDriver();
    // 0 and 27 have texts of their own, while 28 and -1, just outside them, fall back to the
    // undefined text.
    EXPECT_STREQ(DibErrorText(0), "Not a DIB file!");
    EXPECT_STREQ(DibErrorText(5), "Error creating palette!");
    EXPECT_STREQ(DibErrorText(8), "Error creating Device Dependent Bitmap");
    EXPECT_STREQ(DibErrorText(27), "Error writing DIB file!");
    EXPECT_STREQ(DibErrorText(28), "Undefined Error!");
    EXPECT_STREQ(DibErrorText(-1), "Undefined Error!");
    // One answer is queued for each of the two reports below.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    ReportDibError(8);
    ReportDibError(-1);
    const auto& shown = TestingMessageBoxesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Error creating Device Dependent Bitmap");
    EXPECT_EQ(shown[0].type, MB_ICONERROR | MB_OK);
    EXPECT_EQ(shown[1].text, "Undefined Error!");
}

} // namespace
