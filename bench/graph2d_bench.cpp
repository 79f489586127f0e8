// Speed of the 2D graph painter: four graphs (the common foulants group) of a temperature profile
// painted on a 1920 x 1080 memory bitmap, offscreen, as a resize of the maximised 2D graph window
// repaints them.
#include "bench_support.h"
#include "graphs/graph_2d_painter.h"
#include "platform/application.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/profile_records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Writes the profile's globals directly, so no chemistry engine runs and every paint gets the same
// data: seven points from 20 to 50, calcite rising from 0.5 to 7.1.
void FillProfile() {
    ProfileKind = 1;
    PointCount = 7;
    for (int i = 0; i < 7; ++i) {
        ProfileXValues[i] = 20 + 5 * i;
        TempProfile.results[i][0] = 0.5f + 1.1f * i;  // calcite
        TempProfile.results[i][2] = 0.9f + 0.06f * i; // silica
        TempProfile.results[i][3] = 0.002f * (i + 1); // calcium phosphate
        TempProfile.results[i][4] = 0.3f + 0.2f * i;  // anhydrite
    }
    ClearGraphCaptions();
    // The literal is split because C is a hex digit: unsplit, the escape would read as \xB0C.
    std::snprintf(GraphCaptions[GraphCaption::XAxisTitle], GraphCaptionBytes,
                  "Temperature \xB0"
                  "C");
    std::snprintf(GraphCaptions[GraphCaption::XAxisSubtitle], GraphCaptionBytes, "at pH    7.50");
    // The same four numbers as the result columns filled above.
    const std::int16_t group[4] = {3, 4, 0, 2};
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = group[i];
    ColorOutputFlags = {1, 1, 1, 1, 1, 1};
}

void BM_Paint2DGraphFourGraphs1920x1080(benchmark::State& state) {
    // Static, so that the repeated calls the benchmark library makes to settle its iteration count
    // reuse one window.
    static HWND target = MakeBenchTarget("Graph2DBenchTarget", kWidth, kHeight);
    FillProfile();
    HDC screen = GetDC(target);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RenderTarget = RenderTargetKind::Bitmap;
    for (auto _ : state) {
        Paint2DGraph(memory, target);
        benchmark::DoNotOptimize(BarOutline[3][6].top);
    }
    RenderTarget = RenderTargetKind::Screen;
    // The bitmap must leave the DC before it is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(target, screen);
    // Checks the count after the last paint, outside the timed loop.
    if (DrawnGraphCount != 4)
        state.SkipWithError("four graphs were not drawn");
}
BENCHMARK(BM_Paint2DGraphFourGraphs1920x1080)->Unit(benchmark::kMillisecond);

} // namespace
