/*
 * Defines the shared printing state as plain globals that start zeroed: no open job, no fonts and
 * no page measures. Print job mode 0 is also a valid batch mode, not an unset mark.
 */
#include "state/print_records.h"

#include "engine/start_values.h"

PrintJobStateRecord PrintJobState = {};
int PrintJobMode = 0;
PageLayoutStateRecord PageLayoutState = {};
ReportFontSetRecord ReportFontSet = {};
OnePageProfileCopyRecord OnePageProfileCopy = {};
OnePageFontSetRecord OnePageScreenFonts = {};
int ReportGraphOnPrinter = 0;
int ReportGraphPrintableHeight = 0;
const StartValues kStartValues(RecordGroup::Program, PrintJobState, PrintJobMode, PageLayoutState,
                               ReportFontSet, OnePageProfileCopy, OnePageScreenFonts,
                               ReportGraphOnPrinter, ReportGraphPrintableHeight);
