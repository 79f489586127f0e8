// Speed of the one-page summary's paint: the whole report (identification, chemistry, table with
// both products' dosage columns, background, the panel of four graphs) drawn on a window whose
// client area is 1600 x 1236, once at an unchanged size (the scaled background kept) and once
// after every resize. Each checks first that the report is drawn (paper background, ink).
#include "bench_support.h"
#include "graphs/report_graph.h"
#include "platform/win.h"
#include "printing/one_page_layout.h"
#include "printing/one_page_report.h"
#include "state/display_config.h"
#include "state/one_page_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

HWND MakeWindow() {
    static HWND window = nullptr;
    if (window)
        return window;
    StartApplication();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "OnePageBench";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "OnePageBench", "SYSTEM CHEMISTRY AT", WS_POPUP | WS_VISIBLE, 0, 0,
                             1600, 1236, nullptr, nullptr, nullptr, nullptr);
    OnePageWindow = window;
    OnePageGraphHook = [](HDC dc, HWND w, int x1, int y1, int x2, int y2) {
        Draw2DReportGraph(dc, w, x1, y1, x2, y2);
    };
    SetFixedOnePageColumns();
    std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
    const std::int16_t kinds[6] = {49, 50, 0, 10, -1, -1};
    std::memcpy(DisplayConfig.OnePageGraphKinds, kinds, sizeof kinds);
    SlotFlags = {};
    SlotFlags.productOne = 1;
    SlotFlags.productTwo = 1;
    std::strcpy(ProductOne.record.name, "SCALE INHIBITOR 20");
    std::strcpy(ProductTwo.record.name, "CORROSION INHIB 7");
    ProfileKind = 2;
    for (int k = 0; k < 7; ++k) {
        PhProfile.waters[k][0] = 6.5f + 0.5f * static_cast<float>(k);
        PhProfile.productOneStatus[k] = static_cast<std::int16_t>(k % 4);
        for (int s = 0; s < 80; ++s)
            PhProfile.results[k][s] = 0.1f * static_cast<float>(s + k);
        PhProfile.productOneDose[k] = 12.5f;
        PhProfile.productTwoDose[k] = 3.25f;
    }
    return window;
}

// True when the window shows a drawn report: the page background in its top-left corner (paper,
// bluish) and a good deal of dark ink.
bool ShowsReport(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    const COLORREF corner = GetPixel(dc, 1, 1);
    int ink = 0;
    for (int y = 0; y < client.bottom; y += 2)
        for (int x = 0; x < client.right; x += 2) {
            const COLORREF c = GetPixel(dc, x, y);
            ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200 ? 1 : 0;
        }
    ReleaseDC(window, dc);
    return GetBValue(corner) > GetRValue(corner) && corner != RGB(255, 255, 255) && ink > 2000;
}

// Draws the report once on a blacked-out window and checks it before anything is timed.
bool DrawsReport(HWND window) {
    HDC dc = GetDC(window);
    RECT client{};
    GetClientRect(window, &client);
    PatBlt(dc, 0, 0, client.right, client.bottom, WHITENESS);
    DrawOnePageReport(dc, 0);
    ReleaseDC(window, dc);
    return ShowsReport(window);
}

void BM_OnePagePaintSameSize(benchmark::State& state) {
    HWND window = MakeWindow();
    SetWindowPos(window, nullptr, 0, 0, 1600, 1236, SWP_NOMOVE | SWP_NOZORDER);
    if (!DrawsReport(window)) {
        state.SkipWithError("the one-page report drew nothing");
        return;
    }
    for (auto _ : state) {
        HDC dc = GetDC(window);
        DrawOnePageReport(dc, 0);
        ReleaseDC(window, dc);
    }
}
BENCHMARK(BM_OnePagePaintSameSize)->Unit(benchmark::kMillisecond);

void BM_OnePagePaintAfterResize(benchmark::State& state) {
    HWND window = MakeWindow();
    SetWindowPos(window, nullptr, 0, 0, 1601, 1236, SWP_NOMOVE | SWP_NOZORDER);
    if (!DrawsReport(window)) {
        state.SkipWithError("the one-page report drew nothing after a resize");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        SetWindowPos(window, nullptr, 0, 0, 1600 + (step++ & 1), 1236, SWP_NOMOVE | SWP_NOZORDER);
        HDC dc = GetDC(window);
        DrawOnePageReport(dc, 0);
        ReleaseDC(window, dc);
    }
}
BENCHMARK(BM_OnePagePaintAfterResize)->Unit(benchmark::kMillisecond);

} // namespace
