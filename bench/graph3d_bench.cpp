// Speed of the 3D graph: Paint3DGraph of calcite saturation as bars and as a contour surface on a
// 1920 x 1080 memory bitmap (a repaint of the maximised 3D window), and CalcWaterGrid on a typical
// cooling water with the scale and corrosion inhibitor SCALECOR.PRD and the mild steel
// MILDSTL.MET selected (49 cells, each dosed, run twice and coupled).
#include "bench_support.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "platform/application.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "products/product_file.h"
#include "scenarios/recalc_water.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Times the 3D graph in two separate parts: painting and computing the grid. The paint benchmarks
// share one loop, which fills the global grid and graph settings with made-up values and paints
// them into an offscreen bitmap, so no water is computed there. The grid benchmark prepares a real
// water instead and checks its results after timing. All of them work through global state, so
// each sets what it needs before its loop.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void FillGrid() {
    GridFamily = 0;
    BlendGridKind = -1;
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
    // Row i and column j share one flat index, i * 7 + j. The values form a sloping plane from 0.5
    // at index 0 to 0.5 + 2.4 + 1.2 = 4.1 at index 48, so no cell is zero.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            SingleWaterGrid.results[i * 7 + j][0] = 0.5f + 0.4f * i + 0.2f * j;
    GraphChoice = {0, 1, {0, -1, -1, -1}};
    Graph3DIndex = 0;
    ColorOutputFlags = {1, 1, 1, 1, 1, 1};
    ShowLabels = 1;
    OrientationDone = 0;
}

void PaintLoop(benchmark::State& state, int style) {
    // Static, because the library may call a benchmark several times while it settles the
    // iteration count; both styles reuse this window.
    static HWND target = MakeBenchTarget("Graph3DBenchTarget", kWidth, kHeight);
    FillGrid();
    UnitSettings.graph3DStyle = static_cast<std::int16_t>(style);
    HDC screen = GetDC(target);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RenderTarget = RenderTargetKind::Bitmap;
    for (auto _ : state) {
        Paint3DGraph(memory, target);
        benchmark::DoNotOptimize(CellOutlineX[3][3][0]);
    }
    RenderTarget = RenderTargetKind::Screen;
    // The bitmap must be out of the DC before it is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(target, screen);
    if (CellValues[6][6] == 0.0)
        state.SkipWithError("nothing was painted");
}

void BM_Paint3DBars1920x1080(benchmark::State& state) {
    PaintLoop(state, 0);
}
BENCHMARK(BM_Paint3DBars1920x1080)->Unit(benchmark::kMillisecond);

void BM_Paint3DContour1920x1080(benchmark::State& state) {
    PaintLoop(state, 2);
}
BENCHMARK(BM_Paint3DContour1920x1080)->Unit(benchmark::kMillisecond);

void BM_CalcWaterGridWithProductAndMetal(benchmark::State& state) {
    PrepareCoolingSourceWater();
    Show3DGraphHook = nullptr;
    for (auto _ : state) {
        ComputedFlags.waterGrid = 0; // computed anew every time
        CalcWaterGrid(0, nullptr);
        benchmark::DoNotOptimize(SingleWaterGrid);
    }
    // Index 24 is 3 * 7 + 3, the centre cell of the 7 x 7 grid.
    if (SingleWaterGrid.productOneDose[24] <= 0.0f || SingleWaterGrid.metalOneRate[24] <= 0.0f ||
        !ModelOutputComputed(SingleWaterGrid.productOneDose[24]) ||
        !ModelOutputComputed(SingleWaterGrid.metalOneRate[24]))
        state.SkipWithError("the grid gave no dose or no rate");
}
BENCHMARK(BM_CalcWaterGridWithProductAndMetal)->Unit(benchmark::kMillisecond);

} // namespace
