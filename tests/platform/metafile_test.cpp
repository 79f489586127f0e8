// Enhanced metafiles: a recorded drawing replays pixel for pixel as drawn directly, scales into
// its rectangle, and goes on the clipboard as an image.
#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks the platform's enhanced metafile calls by recording a drawing, playing it back or handing
// it on, and reading single pixels of the result. One scene routine draws both into a memory
// bitmap and into a recording context, so the two paths can be compared exactly. Frames are
// computed from the screen's own measurements, which makes a frame of w x h pixels play back
// unscaled into a rectangle of the same size. The tests share no state except the clipboard, which
// one of them empties and fills.
constexpr int kWidth = 160;
constexpr int kHeight = 100;

// A white memory bitmap.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    Canvas(int w, int h) {
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<COLORREF> Pixels(int w, int h) const {
        std::vector<COLORREF> out;
        // Row by row, so pixel (x, y) is at index y * w + x.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
};

// What a report draws: text in two fonts, rules, shaded and hatched boxes, an ellipse, a
// polygon and a dashed line.
void DrawScene(HDC dc) {
    HFONT body = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0,
                             "Tahoma");
    HFONT fixed = CreateFontA(15, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH,
                              "Courier New");
    HGDIOBJ oldFont = SelectObject(dc, body);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 4, 2, "SCALE AND CORROSION POTENTIAL", 29);
    SelectObject(dc, fixed);
    SetTextColor(dc, RGB(0, 0, 160));
    TextOutA(dc, 4, 20, "Calcite   1.23", 14);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, 0, 40, nullptr);
    LineTo(dc, kWidth, 40);
    HBRUSH gray = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ oldBrush = SelectObject(dc, gray);
    Rectangle(dc, 10, 50, 60, 90);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
    SelectObject(dc, hatch);
    Ellipse(dc, 70, 50, 120, 95);
    POINT triangle[3] = {{130, 90}, {155, 50}, {158, 92}};
    Polygon(dc, triangle, 3);
    // Dashed styles need a pen of width 1. The solid pen it replaces was not the context's own, so
    // oldPen remains the one to restore.
    HPEN dash = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    SelectObject(dc, dash);
    MoveToEx(dc, 0, 97, nullptr);
    LineTo(dc, kWidth, 97);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(dash), static_cast<HGDIOBJ>(gray),
          static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(body), static_cast<HGDIOBJ>(fixed)})
        DeleteObject(o);
}

// A frame of w x h screen pixels in hundredths of a millimetre, as the program computes it.
RECT FrameOf(int w, int h) {
    HDC screen = GetDC(nullptr);
    // Hundredths of a millimetre per pixel: a screen of 508 mm and 1920 pixels gives about 26.458,
    // so 160 pixels become 4233 after truncation.
    double x = 100.0 * GetDeviceCaps(screen, HORZSIZE) / GetDeviceCaps(screen, HORZRES);
    double y = 100.0 * GetDeviceCaps(screen, VERTSIZE) / GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    return RECT{0, 0, static_cast<LONG>(w * x), static_cast<LONG>(h * y)};
}

HENHMETAFILE RecordScene() {
    RECT frame = FrameOf(kWidth, kHeight);
    // The description must end with two null characters: the one written out and the literal's
    // own. The null file name keeps the recording in memory.
    HDC meta = CreateEnhMetaFileA(nullptr, nullptr, &frame, "Halvane Software Keldor(tm)\0");
    if (!meta)
        return nullptr;
    DrawScene(meta);
    // Closing ends the recording context and yields the metafile, which the caller then owns.
    return CloseEnhMetaFile(meta);
}

} // namespace

TEST(Metafile, ReplaysPixelIdenticalToDirectDrawing) {
    Canvas direct(kWidth, kHeight);
    DrawScene(direct.dc);
    HENHMETAFILE metafile = RecordScene();
    ASSERT_NE(metafile, nullptr);
    Canvas played(kWidth, kHeight);
    RECT to{0, 0, kWidth, kHeight};
    ASSERT_TRUE(PlayEnhMetaFile(played.dc, metafile, &to));
    std::vector<COLORREF> expected = direct.Pixels(kWidth, kHeight);
    std::vector<COLORREF> actual = played.Pixels(kWidth, kHeight);
    // Differences are counted, so a bad replay gives one failure and not up to 16000.
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        differing += expected[i] != actual[i];
    EXPECT_EQ(differing, 0);
    // The scene is not blank: the replay really drew.
    EXPECT_EQ(GetPixel(played.dc, 30, 70), RGB(192, 192, 192));
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
}

TEST(Metafile, PlaysScaledIntoTheRectangle) {
    RECT frame = FrameOf(20, 10);
    HDC meta = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(meta, nullptr);
    // The context is the reference device's: the screen.
    EXPECT_EQ(GetDeviceCaps(meta, LOGPIXELSX), 96);
    RECT box{0, 0, 10, 10};
    FillRect(meta, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A recording context stores calls and has no pixels to read back.
    EXPECT_EQ(GetPixel(meta, 1, 1), CLR_INVALID);
    HENHMETAFILE metafile = CloseEnhMetaFile(meta);
    ASSERT_NE(metafile, nullptr);
    Canvas canvas(60, 40);
    // The 20 x 10 frame maps to 40 x 20 pixels, so the box covers x 10 to 29 and y 5 to 24. The
    // probes below sit on both sides of those edges.
    RECT to{10, 5, 50, 25}; // twice the size, moved
    ASSERT_TRUE(PlayEnhMetaFile(canvas.dc, metafile, &to));
    EXPECT_EQ(GetPixel(canvas.dc, 10, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 29, 24), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 30, 24), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 9, 5), RGB(255, 255, 255));
    EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, nullptr, &to));
    DeleteEnhMetaFile(metafile);
    // A recording into a named file is expected to be refused.
    EXPECT_EQ(CreateEnhMetaFileA(nullptr, "report.emf", nullptr, nullptr), nullptr);
}

TEST(Metafile, GoesOnTheClipboardAsAnImageOfItsFrame) {
    HENHMETAFILE metafile = RecordScene();
    ASSERT_NE(metafile, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once this succeeds the clipboard owns the metafile, so the test does not delete it.
    EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, metafile), nullptr);
    CloseClipboard();
    ASSERT_TRUE(TestingClipboardHasImage());
    // (30, 70) lies inside the gray rectangle, which spans x 10 to 60 and y 50 to 90.
    EXPECT_EQ(TestingClipboardImagePixel(30, 70), RGB(192, 192, 192));
    EXPECT_EQ(TestingClipboardImagePixel(kWidth - 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(TestingClipboardImagePixel(kWidth, 0), 0xFFFFFFFFu); // outside the frame
}
