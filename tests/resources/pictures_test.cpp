// The program's own pictures: toolbar strips of every size, disabled forms, backgrounds, logo.
#include "resources/pictures.h"
#include "resources/toolbar_images.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Builds each picture in memory and examines its pixels, with no comparison against stored image
// files. The toolbar tests cut square cells out of a strip, count the pixels that differ from the
// face colour and compare cells with each other or with the disabled strip. The remaining tests
// check sizes and a few sample pixels of the background and logo, and the row filling of the
// canvas itself.
bool SameColour(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Cells stand side by side, so image 2 at size 32 covers columns 64 to 95. Pixels are copied row
// by row.
std::vector<Rgb> Image(const PixelCanvas& strip, int index, int size) {
    std::vector<Rgb> out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.push_back(strip.At(index * size + x, y));
    return out;
}

int InkedPixels(const std::vector<Rgb>& image) {
    int n = 0;
    for (Rgb p : image)
        n += SameColour(p, kToolbarFace) ? 0 : 1;
    return n;
}

TEST(ToolbarImages, EveryIconSizeHasAStripOfDistinctVisibleImages) {
    for (int size : {64, 48, 32, 24}) {
        SCOPED_TRACE(size);
        const PixelCanvas strip = BuildToolbarStrip(size, false);
        ASSERT_EQ(strip.Width(), size * kToolbarImageCount);
        ASSERT_EQ(strip.Height(), size);
        // The images' bytes kept as strings: GCC 12 misjudges the ordering of byte vectors in a set
        // (a false -Wstringop-overread on its memcmp).
        std::set<std::string> seen;
        for (int i = 0; i < kToolbarImageCount; ++i) {
            SCOPED_TRACE(i);
            const std::vector<Rgb> image = Image(strip, i, size);
            // Something is drawn, and the face colour still shows around it.
            const int inked = InkedPixels(image);
            // The division is integral: at size 24 the limit is 576 / 10 = 57, so at least 58
            // pixels must be inked.
            EXPECT_GT(inked, size * size / 10);
            EXPECT_LT(inked, size * size);
            if (i == 24)
                continue; // the same collapse image as 23, for the single toolbar
            // Three bytes per pixel in a fixed order, so within one size two strings match exactly
            // when the images do.
            std::string bytes;
            for (Rgb p : image)
                bytes += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
            EXPECT_TRUE(seen.insert(bytes).second) << "image " << i << " repeats another";
        }
    }
}

TEST(ToolbarImages, DisabledStripIsGrayOnTheSameFace) {
    const PixelCanvas normal = BuildToolbarStrip(32, false);
    const PixelCanvas disabled = BuildToolbarStrip(32, true);
    for (int y = 0; y < disabled.Height(); ++y)
        for (int x = 0; x < disabled.Width(); ++x) {
            const Rgb p = disabled.At(x, y);
            ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
            // Checked one way only: face pixels must stay face, while inked ones may become any
            // gray.
            if (SameColour(normal.At(x, y), kToolbarFace)) {
                ASSERT_TRUE(SameColour(p, kToolbarFace)) << x << "," << y;
            }
        }
}

TEST(Pictures, BackgroundIsMadeAtEachScreenSize) {
    const int sizes[][2] = {{1920, 1200}, {1680, 1050}, {1600, 1200}, {1280, 800},
                            {1280, 1024}, {1024, 768},  {800, 600},   {640, 480}};
    for (const auto& s : sizes) {
        const PixelCanvas picture = BuildBackgroundPicture(s[0], s[1]);
        EXPECT_EQ(picture.Width(), s[0]);
        EXPECT_EQ(picture.Height(), s[1]);
        // Sky above, deep water below.
        EXPECT_GT(picture.At(s[0] / 2, 2).b, picture.At(s[0] / 2, s[1] - 2).b);
    }
}

TEST(Pictures, FillRowPaintsExactlyThatRow) {
    PixelCanvas c(4, 3, {1, 2, 3});
    c.FillRow(1, {9, 8, 7});
    // Rows -1 and 3 lie just outside 0 to 2; the loop below shows that neither call altered the
    // canvas.
    c.FillRow(-1, {50, 50, 50}); // outside: nothing
    c.FillRow(3, {50, 50, 50});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(SameColour(c.At(x, y), y == 1 ? Rgb{9, 8, 7} : Rgb{1, 2, 3}))
                << x << "," << y;
}

TEST(Pictures, AboutLogoHasItsFixedSizeAndAWhiteBackground) {
    const PixelCanvas logo = BuildAboutLogo();
    EXPECT_EQ(logo.Width(), 750);
    EXPECT_EQ(logo.Height(), 900);
    EXPECT_TRUE(SameColour(logo.At(0, 0), {255, 255, 255}));
    // Column 375 is half the width of 750; row 430 lies a little above half the height.
    EXPECT_FALSE(SameColour(logo.At(375, 430), {255, 255, 255})) << "the drop in the middle";
}

} // namespace
