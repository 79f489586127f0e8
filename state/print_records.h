// The records of printing that the calculations, graphs, pages and commands share: the print
// job with its dialog record, the report batch mode, the page layout and report fonts, and the
// one-page report's profile copy, screen fonts and graph placement.
#pragma once

#include "engine/results.h"
#include "platform/win.h"
#include "state/profile_records.h"

struct PrintJobStateRecord {
    PRINTDLGA dialog;      // shared by every print dialog; lStructSize 66
    int setUp;             // 1 once BeginPrintJob or PrintSetup set the record up
    DWORD savedFlags;      // the record's Flags before a dialog, put back after it
    int abort;             // 1 after a cancelled dialog, a Cancel press, or no printer context
    HWND abortDialog;      // the open cancel dialog, or null
    int jobOpen;           // 1 while a document is open on the record's context
    DOCINFOA documentInfo; // cbSize 20, name " "
    HGLOBAL savedDevMode;  // copy of the last chosen DEVMODE (156 + dmDriverExtra bytes)
    HGLOBAL savedDevNames; // copy of the last chosen DEVNAMES block
    int busy;              // 1 while a report is being printed: no second print starts
};

// Written by: printing graphs input pages shell
extern PrintJobStateRecord PrintJobState;

// 0 a report of a batch but the last, 1 a single report, 2 the last report of a batch.
// Written by: scenarios printing pages shell
extern int PrintJobMode;

struct PageLayoutStateRecord {
    int yPosition; // top of the current line
    int lineCount; // current line on the page, from 0
    int lineHeight;
    int characterWidth; // text width / 80
    int leftMargin;     // x of column 0
    int textWidth;      // width of the 80-character rule
    int columns;        // characters in a full-width rule
    int physicalWidth;
    int physicalHeight;
    int physicalOffsetX;
    int physicalOffsetY;
    int printableWidth;  // HORZRES
    int printableHeight; // VERTRES
    int logoBitmapWidth;
    int logoBitmapHeight;
    int logoWidth;
    int logoHeight;
    int headerTop;
    int headerBottom;
};

struct ReportFontSetRecord {
    HFONT job;        // first font put into the printer context
    HFONT body;       // rules, titles, table text (bold, OEM)
    HFONT title;      // the report title (h / 0.65, bold, ANSI)
    HFONT normalOem;  // header blocks of blend and mix reports
    HFONT normalAnsi; // header block of the single-water reports
    HFONT boldAnsi;   // the two header lines
    HFONT formerFont; // the context's font before the job font
    HFONT large;      // one-page report: h / 0.8 (bold, ANSI)
    HFONT largest;    // one-page report: h / 0.55 (bold, ANSI)
};

// Written by: printing graphs
extern PageLayoutStateRecord PageLayoutState;
// Written by: printing
extern ReportFontSetRecord ReportFontSet;

// The profile the report shows, copied from the temperature or pH profile at every drawing.
struct OnePageProfileCopyRecord {
    float waters[ProfilePoints][IonSlot::Count];
    ResultVector results[ProfilePoints];
    float productOneDose[ProfilePoints];
    float productTwoDose[ProfilePoints];
    float metalOneRate[ProfilePoints];
    float metalTwoRate[ProfilePoints];
};
// Written by: printing
extern OnePageProfileCopyRecord OnePageProfileCopy;

// The four fonts the report draws with, by role.
struct OnePageFontSetRecord {
    HFONT body;       // normal OEM, base height h
    HFONT boldBody;   // bold OEM, h
    HFONT heading;    // bold ANSI, h / 0.65
    HFONT subheading; // bold ANSI, h / 0.8
};
// The screen set (window and metafile); it lives until the next screen drawing.
// Written by: printing
extern OnePageFontSetRecord OnePageScreenFonts;

// 1 while the graph is drawn on the printer; the printable height of that page.
// Written by: printing
extern int ReportGraphOnPrinter;
extern int ReportGraphPrintableHeight;
