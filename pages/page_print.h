// Output from the one-water pages: PRINT prints the page's own report as a single job, PRINT ALL
// WINDOWS the batch of the one-water reports in one job, COPY and COPY ALL put the page's report
// or every report on the clipboard.
#pragma once

#include "platform/win.h"

enum class PageReport { ChemistryInput, IndicatorSummary };

// Brings the page's water up to date, prints the report as its own job and enables the page again
// (also after a cancel, which resets the abort flag).
void PrintPageReport(HWND page, PageReport report);
// The chemistry input and the indicator summary of the page's water in one job; a cancel ends
// the batch.
void PrintAllPageReports(HWND page);

// PRINT ALL WINDOWS of the source water's pages and the profile pages: the source water's
// chemistry input and indicator summary, then the chemistry and indicator profiles versus pH and
// versus temperature that are current, in one job; a cancel ends the batch and enables the page.
void PrintAllWithProfiles(HWND page);

// PRINT, PRINT ALL WINDOWS, COPY and COPY ALL for a page whose own report is `report` (the
// chemistry page also repaints the main window after COPY). False for any other command.
bool RunPageOutputCommand(HWND page, int command, PageReport report);
