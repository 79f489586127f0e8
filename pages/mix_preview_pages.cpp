// The previews of the multi-mix input: the one-water pages showing the source on show.
#include "pages/mix_pages.h"

#include "pages/result_page.h"
#include "state/app_state.h"
#include "state/report_water.h"

void ShowMixPreviewPages() {}

void DestroyMixPreviewPages() {
    CloseResultPageRoles({PageRole::MixPreviewChemistry, PageRole::MixPreviewIndicators});
}
