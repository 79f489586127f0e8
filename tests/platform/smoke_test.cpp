// Smoke test of the layer as the program uses it: register a class, open a captioned popup, paint
// text at character cells in WM_PAINT, read it back, close it and end the loop with an exit code.
//
// Under a real X server the window can be looked at: with KELDOR_SMOKE_HOLD_MS set the window
// stays open that long (a layer timer closes it), e.g.
//   KELDOR_SMOKE_HOLD_MS=3000 QT_QPA_PLATFORM=xcb xvfb-run -a platform_tests --gtest_filter=Smoke*
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

HFONT smokeFont = nullptr;

void PaintPage(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HGDIOBJ old = SelectObject(dc, smokeFont);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    int w = tm.tmAveCharWidth, h = tm.tmHeight + tm.tmExternalLeading;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const char* title = "SOURCE WATER ANALYSIS";
    TextOutA(dc, 8 * w, 1 * h, title, static_cast<int>(std::strlen(title)));
    TextOutA(dc, 2 * w, 3 * h, "pH", 2);
    TextOutA(dc, 25 * w, 3 * h, "   7.80", 7);
    TextOutA(dc, 2 * w, 4 * h, "Calcium (mg/L)", 14);
    TextOutA(dc, 25 * w, 4 * h, " 120.00", 7);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, blue);
    MoveToEx(dc, 2 * w, 2 * h + h / 2, nullptr);
    LineTo(dc, 34 * w, 2 * h + h / 2);
    SelectObject(dc, oldPen);
    DeleteObject(blue);
    SelectObject(dc, old);
    EndPaint(window, &ps);
}

LRESULT SmokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintPage(window);
        return 0;
    case WM_TIMER:
        KillTimer(window, 1);
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(3);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

TEST(Smoke, PageWindowPaintsCellsReadsBackAndEndsTheLoopWithItsCode) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SmokeProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "SmokePage";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The pages' screen font: no face, fixed pitch, OEM character set.
    smokeFont = CreateFontA(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, 0, 0, 0, 0x25, nullptr);

    HWND page =
        CreateWindowExA(0, "SmokePage", "SOURCE WATER ANALYSIS", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                        40, 30, 420, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    UpdateWindow(page);
    EXPECT_EQ(TestingFindWindow("smokepage"), page);
    std::vector<std::string> lines = TestingWindowLines(page);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "        SOURCE WATER ANALYSIS");
    EXPECT_EQ(lines[3], "  pH                        7.80");
    EXPECT_EQ(lines[4], "  Calcium (mg/L)          120.00");
    EXPECT_EQ(TestingWindowPixel(page, 0, 0), RGB(255, 255, 255)) << "erased with the class brush";

    const char* hold = std::getenv("KELDOR_SMOKE_HOLD_MS");
    if (hold && std::atoi(hold) > 0)
        SetTimer(page, 1, static_cast<UINT>(std::atoi(hold)), nullptr);
    else
        PostMessageA(page, WM_CLOSE, 0, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(IsWindow(page));
    DeleteObject(smokeFont);
}

} // namespace
