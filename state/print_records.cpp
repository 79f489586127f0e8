#include "state/print_records.h"

PrintJobStateRecord PrintJobState = {};
int PrintJobMode = 0;
PageLayoutStateRecord PageLayoutState = {};
ReportFontSetRecord ReportFontSet = {};
OnePageProfileCopyRecord OnePageProfileCopy = {};
OnePageFontSetRecord OnePageScreenFonts = {};
int ReportGraphOnPrinter = 0;
int ReportGraphPrintableHeight = 0;
