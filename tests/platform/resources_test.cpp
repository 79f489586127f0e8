// Resources: the string table, bitmaps by number, system icons and cursors.
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Registers strings and images under test numbers, then loads them through the Windows resource
// calls and checks the handles, sizes and pixels that come back. The fixture registers its shared
// data once, before the first test of the suite, and tests that need a drawn image add a maker
// under a number of their own. Bitmaps are checked by selecting them into a memory context and
// reading pixels, with kBmp as the reference picture. Numbers 9199 and 9999 stay unregistered and
// stand for missing resources.
const StringResource kStrings[] = {
    {9001, "ABCDEFGHIJ"},
    {9002, ""},
    {9003, "Degree \xB0"},
};

// A 2 x 1 BMP, 24 bits per pixel, written out by hand: a 14-byte file header, a 40-byte info
// header, then one row bottom-up of blue-green-red triples padded to 4 bytes. Left pixel pure
// red, right pixel pure blue.
const unsigned char kBmp[] = {
    'B', 'M', 62,  0,   0, 0, 0, 0, 0,    0,    54, 0, 0,    0, // file header
    40,  0,   0,   0,   2, 0, 0, 0, 1,    0,    0,  0, 1,    0,
    24,  0, // size, width, height, planes, bpp
    0,   0,   0,   0,   8, 0, 0, 0, 0x13, 0x0B, 0,  0, 0x13, 0x0B,
    0,   0,                         // no compression, image size, dpi
    0,   0,   0,   0,   0, 0, 0, 0, // palette counts
    0,   0,   255, 255, 0, 0, 0, 0, // red, blue, padding
};

class ResourcesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStrings(kStrings);
        RegisterImageData(MAKEINTRESOURCEA(9100), kBmp, sizeof kBmp);
        // The same bytes go in under a name as well, so lookup by number and by name can be
        // compared.
        RegisterImageData("NAMEDLOGO", kBmp, sizeof kBmp);
    }
};

TEST_F(ResourcesTest, LoadStringCopiesWhatFitsAndTerminates) {
    struct Case {
        const char* name;
        UINT id;
        int size;
        int count;
        const char* text;
    };
    // The expected count is the smaller of the text length and size - 1. With size 5, "ABCDEFGHIJ"
    // gives 4 characters and a NUL; with size 11 all 10 fit.
    const Case cases[] = {
        {"fits", 9001, 40, 10, "ABCDEFGHIJ"},
        {"exact room for the NUL", 9001, 11, 10, "ABCDEFGHIJ"},
        {"truncated", 9001, 5, 4, "ABCD"},
        {"room for the NUL only", 9001, 1, 0, ""},
        {"empty string", 9002, 10, 0, ""},
        {"missing id", 9999, 10, 0, ""},
        {"Windows-1252 bytes kept", 9003, 40, 8, "Degree \xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[48];
        // The filler shows whether the call writes too far. The buffer is larger than the greatest
        // size used, 40, so buffer[c.size] is a valid element in every case.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadStringA(nullptr, c.id, buffer, c.size), c.count);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer";
    }
}

TEST_F(ResourcesTest, LoadBitmapByNumberOrNameGivesANewBitmapEachTime) {
    HBITMAP a = LoadBitmapA(nullptr, MAKEINTRESOURCEA(9100));
    // Registered as NAMEDLOGO, so this also checks that names ignore case.
    HBITMAP b = LoadBitmapA(nullptr, "namedlogo");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each load hands out its own handle, which is why both are deleted separately below.
    EXPECT_NE(a, b);
    BITMAP bm;
    ASSERT_NE(GetObjectA(a, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, a);
    // The file stores blue first, so its bytes 0, 0, 255 have to come back as pure red.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    // The bitmap is taken out of the context before it is deleted, because GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(9199)), nullptr);
}

// The pixels of a bitmap, row by row.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap) {
    // Zeroed so that a failed GetObjectA leaves a height of 0 and the result is empty.
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixels;
}

TEST_F(ResourcesTest, DrawnImageIsMadeOnFirstLoadOnlyAndLoadsAsTheSameBmpWould) {
    int draws = 0;
    // The picture of kBmp: red, then blue.
    RegisterImageMaker(MAKEINTRESOURCEA(9101), [&draws] {
        ++draws;
        // These bytes run red, green, blue, the reverse of the BMP order, yet both pictures must
        // load with equal pixels.
        return RgbPixels{2, 1, {255, 0, 0, 0, 0, 255}};
    });
    EXPECT_EQ(draws, 0) << "nothing is drawn until the image is loaded";
    HBITMAP drawn = LoadBitmapA(nullptr, MAKEINTRESOURCEA(9101));
    HBITMAP again = LoadBitmapA(nullptr, MAKEINTRESOURCEA(9101));
    HBITMAP file = LoadBitmapA(nullptr, MAKEINTRESOURCEA(9100));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(again, nullptr);
    // Two loads and one draw: the second load reuses the first picture.
    EXPECT_EQ(draws, 1);
    BITMAP a{}, b{};
    GetObjectA(drawn, sizeof a, &a);
    GetObjectA(file, sizeof b, &b);
    EXPECT_EQ(a.bmWidth, b.bmWidth);
    EXPECT_EQ(a.bmHeight, b.bmHeight);
    EXPECT_EQ(a.bmBitsPixel, b.bmBitsPixel);
    EXPECT_EQ(PixelsOf(drawn), PixelsOf(file));
    EXPECT_EQ(PixelsOf(again), PixelsOf(file));
    // A drawn image can serve as an icon too, just as registered image data can.
    EXPECT_NE(LoadIconA(nullptr, MAKEINTRESOURCEA(9101)), nullptr);
    for (HBITMAP bitmap : {drawn, again, file})
        DeleteObject(bitmap);
}

// A picture of more than 1 MB as 32-bit pixels is drawn again at each load instead of kept; every
// pixel keeps its place and channels.
TEST_F(ResourcesTest, LargeDrawnImageIsDrawnAtEachLoad) {
    int draws = 0;
    constexpr int kWidth = 600, kHeight = 500; // 1.2 MB as 32-bit pixels
    // The first two channels wrap at 256, and the third changes more slowly, so columns 0 and 256
    // still differ (0 against 85). At (299, 250) the colour is 43, 250, 224.
    const auto colour = [](int x, int y) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x),
                                           static_cast<std::uint8_t>(y),
                                           static_cast<std::uint8_t>(x / 3 + y / 2)};
    };
    // The pixels in the result's own bytes on the first load, held by another owner on the second.
    RegisterImageMaker(MAKEINTRESOURCEA(9104), [&draws, &colour] {
        ++draws;
        RgbPixels p{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3)};
        // Rows run top-down without padding: pixel (x, y) starts at byte (y * 600 + x) * 3. Pixel
        // (0, 1) therefore starts at byte 1800.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    p.bytes[(static_cast<std::size_t>(y) * kWidth + x) * 3 + c] = colour(x, y)[c];
        // On the second draw the pixels move to a shared vector. The data pointer is taken while
        // held still refers to it, and owner then keeps the vector alive after the maker returns.
        if (draws == 2) {
            auto held = std::make_shared<std::vector<std::uint8_t>>(std::move(p.bytes));
            p.bytes.clear();
            p.data = held->data();
            p.owner = std::move(held);
        }
        return p;
    });
    for (int load = 1; load <= 2; ++load) {
        HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(9104));
        ASSERT_NE(bitmap, nullptr);
        // The count follows the loads, which shows that the large picture wasn't kept.
        EXPECT_EQ(draws, load);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The corners and the start of the second row would show a flipped picture or a wrong row
        // length; (299, 250) checks the inside.
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, 1}, std::pair{299, 250},
              std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight - 1}}) {
            const auto [r, g, b] = colour(x, y);
            EXPECT_EQ(GetPixel(dc, x, y), RGB(r, g, b)) << x << ", " << y;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST_F(ResourcesTest, DrawnImageOfTheWrongSizeLoadsAsNone) {
    // A 2 x 2 picture needs 12 bytes and this one has 3, so the load must give null. The next
    // maker returns no picture at all.
    RegisterImageMaker(MAKEINTRESOURCEA(9102), [] { return RgbPixels{2, 2, {1, 2, 3}}; });
    RegisterImageMaker(MAKEINTRESOURCEA(9103), [] { return RgbPixels{}; });
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(9102)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(9103)), nullptr);
}

TEST_F(ResourcesTest, SystemIconsAndCursorsLoadAndUnknownOnesDoNot) {
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadIconA(nullptr, MAKEINTRESOURCEA(9100)), nullptr) << "an image resource";
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(9199)), nullptr);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    EXPECT_NE(LoadCursorA(nullptr, IDC_CROSS), nullptr);
    SetCursor(wait);
    // SetCursor returns the cursor it replaces, so the second call reports what the first one set.
    EXPECT_EQ(SetCursor(arrow), wait);
}

} // namespace
