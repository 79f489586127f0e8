// What the profile pages and the blend pages share in their commands: repainting the pages by
// their role, the end of a cancelled print job, and the profiles computed anew after a product or
// metallurgy choice.
#pragma once

#include "platform/win.h"

// A window that exists.
bool IsPageOpen(HWND window);
// Invalidates an open window (erased or not) and, with update, paints it at once.
void RepaintPage(HWND window, BOOL erase, bool update);
// The window of an open page of the role; null when none is open.
HWND PageOfRole(int role);
// After a report: a cancelled job enables the page again, repaints it and resets the abort flag
// and the job mode. True when cancelled.
bool PrintCancelled(HWND page);
// The open blend pages repainted at once, indicators before chemistry.
void RepaintBlendPages();
// After a product or metallurgy choice: each computed profile (temperature, then pH) is computed
// anew and its open pages repainted at once, indicators before chemistry.
void RecalcComputedProfiles(HWND page);
