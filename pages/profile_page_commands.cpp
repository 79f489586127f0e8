// IsPageOpen, RepaintPage, PageOfRole, PrintCancelled, RepaintBlendPages and
// RecalcComputedProfiles.
#include "pages/profile_page_commands.h"

#include "pages/result_page.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "scenarios/profiles.h"
#include "state/profile_records.h"

// Looks up pages by role in the open-page registry and repaints them, passing over a null or
// destroyed window so that callers need no check of their own. Recomputing a profile comes before
// the repaint of its pages, which then draw from the new table. Ending a cancelled print job also
// clears the shared print state.
bool IsPageOpen(HWND window) {
    return window != nullptr && IsWindow(window);
}

void RepaintPage(HWND window, BOOL erase, bool update) {
    if (!IsPageOpen(window))
        return;
    InvalidateRect(window, nullptr, erase);
    if (update)
        UpdateWindow(window);
}

HWND PageOfRole(int role) {
    // The role is used as an index unchecked, so it must lie within the registry.
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open ? e.window : nullptr;
}

bool PrintCancelled(HWND page) {
    if (PrintJobState.abort != 1)
        return false;
    EnableWindow(page, TRUE);
    RepaintPage(page, FALSE, false);
    // Clearing the flag means a second call for the same job returns false.
    PrintJobState.abort = 0;
    PrintJobMode = 0;
    return true;
}

void RepaintBlendPages() {
    RepaintPage(PageOfRole(PageRole::BlendIndicators), FALSE, true);
    RepaintPage(PageOfRole(PageRole::BlendChemistry), FALSE, true);
}

void RecalcComputedProfiles(HWND page) {
    if (ComputedFlags.tempProfile == 1) {
        CalcTempProfile(page);
        RepaintPage(PageOfRole(PageRole::TempIndicators), FALSE, true);
        RepaintPage(PageOfRole(PageRole::TempChemistry), FALSE, true);
    }
    if (ComputedFlags.phProfile == 1) {
        CalcPhProfile(page);
        RepaintPage(PageOfRole(PageRole::PhIndicators), FALSE, true);
        RepaintPage(PageOfRole(PageRole::PhChemistry), FALSE, true);
    }
}
