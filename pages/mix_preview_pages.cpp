// The previews of the multi-mix input: the one-water chemistry and indicators pages showing the
// source on show (ReportWater 8), in registry roles of their own, so that the source water's
// pages stay as they are.
#include "pages/mix_pages.h"

#include "pages/result_page.h"
#include "state/app_state.h"
#include "state/report_water.h"

namespace {

bool IsOpen(int role) {
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open && e.window != nullptr && IsWindow(e.window);
}

} // namespace

void ShowMixPreviewPages() {
    if (IsOpen(PageRole::MixPreviewChemistry) && IsOpen(PageRole::MixPreviewIndicators)) {
        for (int role : {PageRole::MixPreviewChemistry, PageRole::MixPreviewIndicators}) {
            // Erased first: the new source's values must not print over the last one's.
            InvalidateRect(OpenPageRegistry[role].window, nullptr, TRUE);
            UpdateWindow(OpenPageRegistry[role].window);
        }
        return;
    }
    const CellMetrics cell = ReadCellMetrics(MainWindow);
    const int kind = ReportWaterKind::MixSource;
    PageHome[PageHomeId::MixPreviewChemistry] = {8 * cell.width, 5 * cell.height};
    PageHome[PageHomeId::MixPreviewIndicators] = {16 * cell.width, 10 * cell.height};
    if (!IsOpen(PageRole::MixPreviewChemistry))
        CreateResultPage("DisplayMUWater", "WATER ANALYSIS FOR MIXING", kind,
                         PageRole::MixPreviewChemistry, PageHomeId::MixPreviewChemistry, 32, 80, 42,
                         SW_SHOWNOACTIVATE);
    if (!IsOpen(PageRole::MixPreviewIndicators))
        CreateResultPage(
            "DisplayMUValues", "DEPOSITION POTENTIAL INDICATORS OF WATER SOURCE FOR MIXING", kind,
            PageRole::MixPreviewIndicators, PageHomeId::MixPreviewIndicators, 32, 80, 42);
}

void DestroyMixPreviewPages() {
    for (int role : {PageRole::MixPreviewChemistry, PageRole::MixPreviewIndicators}) {
        OpenPageEntry& entry = OpenPageRegistry[role];
        HWND window = entry.window;
        const bool open = entry.open != 0;
        entry = {0, nullptr};
        if (open && window != nullptr && IsWindow(window))
            DestroyWindow(window);
    }
}
