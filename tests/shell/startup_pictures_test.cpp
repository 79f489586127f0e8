// The pictures drawn when first loaded and the main window's kept background show exactly the
// pixels of the earlier way: every picture registered as BMP file bytes and decoded, and the
// background loaded and scaled to the window at every paint.
#include "main_window_fixture.h"

#include "platform/dib.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "support/bmp_file.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"
#include "resources/toolbar_images.h"
#include "ui/bitmap_scaling.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bytes; // bottom-up 24-bit rows
};

Pixels ReadPixels(HBITMAP bitmap) {
    Pixels p;
    BITMAP info{};
    if (!bitmap || GetObjectA(bitmap, sizeof info, &info) == 0)
        return p;
    p.width = info.bmWidth;
    p.height = info.bmHeight;
    p.bytes.assign(Dib24ImageSize(p.width, p.height), 0);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = p.width;
    header.bmiHeader.biHeight = p.height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 24;
    header.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(p.height), p.bytes.data(),
                               &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(rows, p.height);
    return p;
}

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height)
        return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    for (std::size_t i = 0; i < a.bytes.size(); ++i)
        if (a.bytes[i] != b.bytes[i]) {
            const std::size_t stride = Dib24RowStride(a.width);
            return "pixel (" + std::to_string(i % stride / 3) + ", " +
                   std::to_string(a.height - 1 - static_cast<int>(i / stride)) + ") of " +
                   std::to_string(a.width) + "x" + std::to_string(a.height) + ": " +
                   std::to_string(a.bytes[i]) + " and " + std::to_string(b.bytes[i]);
        }
    return "";
}

// The picture as it used to reach the program: BMP file bytes in the registry, decoded on load.
Pixels LoadedAsBmpFile(const PixelCanvas& canvas) {
    static std::vector<std::vector<std::uint8_t>> files; // the registry keeps pointers to them
    files.reserve(64);
    files.push_back(EncodeBmp24(canvas));
    static int spareId = 9700;
    const LPCSTR name = MAKEINTRESOURCEA(++spareId);
    RegisterImageData(name, files.back().data(), files.back().size());
    HBITMAP bitmap = LoadBitmapA(nullptr, name);
    Pixels p = ReadPixels(bitmap);
    DeleteObject(bitmap);
    return p;
}

Pixels LoadedResource(int id) {
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
    Pixels p = ReadPixels(bitmap);
    DeleteObject(bitmap);
    return p;
}

TEST(StartupPictures, EveryPictureLoadsAsItsBmpFileDid) {
    RegisterResources();
    struct Case {
        int id;
        std::function<PixelCanvas()> draw;
    };
    const Case cases[] = {
        {kBitmapToolbar64, [] { return BuildToolbarStrip(64, false); }},
        {kBitmapToolbar64Disabled, [] { return BuildToolbarStrip(64, true); }},
        {kBitmapToolbar48, [] { return BuildToolbarStrip(48, false); }},
        {kBitmapToolbar48Disabled, [] { return BuildToolbarStrip(48, true); }},
        {kBitmapToolbar32, [] { return BuildToolbarStrip(32, false); }},
        {kBitmapToolbar32Disabled, [] { return BuildToolbarStrip(32, true); }},
        {kBitmapToolbar24, [] { return BuildToolbarStrip(24, false); }},
        {kBitmapToolbar24Disabled, [] { return BuildToolbarStrip(24, true); }},
        {kBitmapBackground1920x1200, [] { return BuildBackgroundPicture(960, 600); }},
        {kBitmapBackground1680x1050, [] { return BuildBackgroundPicture(960, 600); }},
        {kBitmapBackground1280x800, [] { return BuildBackgroundPicture(960, 600); }},
        {kBitmapBackground1600x1200, [] { return BuildBackgroundPicture(800, 600); }},
        {kBitmapBackground1024x768, [] { return BuildBackgroundPicture(800, 600); }},
        {kBitmapBackground800x600, [] { return BuildBackgroundPicture(800, 600); }},
        {kBitmapBackground640x480, [] { return BuildBackgroundPicture(800, 600); }},
        {kBitmapBackground1280x1024, [] { return BuildBackgroundPicture(800, 640); }},
        {kBitmapAboutLogo, BuildAboutLogo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Pixels loaded = LoadedResource(c.id);
        ASSERT_GT(loaded.width, 0);
        EXPECT_EQ(FirstDifference(loaded, LoadedAsBmpFile(c.draw())), "");
    }
}

// The main window's client area, and the background as the main window used to paint it: the
// picture loaded and scaled to the window's lower-right corner, copied at its upper-left corner.
class KeptBackgroundTest : public MainWindowTest {
protected:
    Pixels ClientPixels(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        HDC dc = GetDC(window);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP copy = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(window, dc);
        Pixels p = ReadPixels(copy);
        DeleteObject(copy);
        return p;
    }

    Pixels PaintedTheEarlierWay(HWND window) {
        RECT client{}, rect{}, desktop{};
        GetClientRect(window, &client);
        GetWindowRect(window, &rect);
        GetWindowRect(GetDesktopWindow(), &desktop);
        // The picture covers the whole client area, so nothing else shows.
        EXPECT_LE(rect.left, 0);
        EXPECT_LE(rect.top, 0);
        EXPECT_GE(rect.left + rect.right, client.right);
        EXPECT_GE(rect.top + rect.bottom, client.bottom);
        const int id =
            ChooseBackgroundBitmap(desktop.right - desktop.left, desktop.bottom - desktop.top);
        HBITMAP picture = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
        HBITMAP scaled =
            ScaleBitmap(picture, static_cast<WORD>(rect.right), static_cast<WORD>(rect.bottom));
        HDC screen = GetDC(nullptr);
        HDC source = CreateCompatibleDC(screen);
        HDC target = CreateCompatibleDC(screen);
        HBITMAP expected = CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ oldSource = SelectObject(source, scaled);
        HGDIOBJ oldTarget = SelectObject(target, expected);
        BitBlt(target, rect.left, rect.top, rect.right, rect.bottom, source, 0, 0, SRCCOPY);
        SelectObject(source, oldSource);
        SelectObject(target, oldTarget);
        DeleteDC(source);
        DeleteDC(target);
        ReleaseDC(nullptr, screen);
        Pixels p = ReadPixels(expected);
        for (HBITMAP b : {picture, scaled, expected})
            DeleteObject(b);
        return p;
    }

    // Black over a part of the window, then that part invalidated and repainted, as when a page
    // was moved away from it.
    void UncoverAndRepaint(HWND window, RECT part) {
        HDC dc = GetDC(window);
        PatBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, BLACKNESS);
        ReleaseDC(window, dc);
        InvalidateRect(window, &part, TRUE);
        UpdateWindow(window);
    }
};

TEST_F(KeptBackgroundTest, PaintsShowThePixelsOfAFullLoadAndScale) {
    HWND window = Start();
    TestingPumpUntilIdle();
    RECT client{};
    GetClientRect(window, &client);
    // The whole window painted again first: what the start leaves at the window's edge depends on
    // the sizes the window went through.
    UncoverAndRepaint(window, client);
    EXPECT_EQ(FirstDifference(ClientPixels(window), PaintedTheEarlierWay(window)), "");
    const RECT parts[] = {
        {client.right / 3, client.bottom / 4, client.right / 3 + 211, client.bottom / 4 + 157},
        {client.right - 50, client.bottom - 40, client.right + 30, client.bottom + 30},
        {0, 0, 17, 13},
    };
    for (const RECT& part : parts) {
        SCOPED_TRACE(std::to_string(part.left) + "," + std::to_string(part.top));
        UncoverAndRepaint(window, part);
        EXPECT_EQ(FirstDifference(ClientPixels(window), PaintedTheEarlierWay(window)), "");
    }
}

TEST_F(KeptBackgroundTest, ANewSizeScalesThePictureAgain) {
    HWND window = Start();
    TestingPumpUntilIdle();
    RECT before{};
    GetWindowRect(window, &before);
    ShowWindow(window, SW_RESTORE);
    SetWindowPos(window, nullptr, 0, 0, 500, 380, SWP_NOZORDER | SWP_NOMOVE);
    TestingPumpUntilIdle();
    RECT after{};
    GetWindowRect(window, &after);
    ASSERT_NE(after.right, before.right) << "the window's size changed";
    RECT client{};
    GetClientRect(window, &client);
    UncoverAndRepaint(window, RECT{0, 0, client.right, client.bottom});
    EXPECT_EQ(FirstDifference(ClientPixels(window), PaintedTheEarlierWay(window)), "");
}

} // namespace
