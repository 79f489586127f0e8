/*
 * Opens, pages and closes the reports that share the one printer job. A report calls BeginReport,
 * draws, and calls EndReportPage; further pages go between BeginReportPage and EndReportPage, and
 * EndReport comes last. The state is in PrintJobState: `busy` bars a second report while one
 * prints, `jobOpen` tells that a document has been started, and `abort` stops new pages.
 */
#include "printing/report_frame.h"

#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "state/app_state.h"
#include "state/report_headers.h"

namespace {

// Ends an open job at once: the document is aborted, the context freed, the flags cleared.
void AbortOpenJob() {
    if (PrintJobState.dialog.hDC || PrintJobState.jobOpen) {
        RestorePrinterFont();
        int abort = PrintJobState.abort;
        // EndPrintJob aborts the document only with this flag set, so it is forced for the call
        // and the earlier value put back.
        PrintJobState.abort = 1;
        EndPrintJob(MainWindow);
        PrintJobState.abort = abort;
    }
    PrintJobState.jobOpen = 0;
}

void FailJob() {
    // A failure the desktop layer has told already (the file or printer and the system's
    // reason) gets no second, vaguer message that names neither.
    const bool told = PrintFailureTold(PrintJobState.dialog.hDC);
    // `told` is read before this point because AbortOpenJob frees the context it asks about.
    PrintJobState.abort = 1;
    AbortOpenJob();
    if (!told)
        MessageBoxA(MainWindow, "The printer could not start the report.", "WARNING",
                    MB_OK | MB_ICONINFORMATION);
}

bool StartPageHead(HDC dc) {
    PageLayoutState.lineCount = 0;
    PageLayoutState.yPosition = 0;
    if (StartPage(dc) <= 0) {
        FailJob();
        return false;
    }
    DrawRule(dc, PageLayoutState.columns, 0);
    PageLayoutState.headerTop = PageLayoutState.yPosition;
    SizeLogo(7);
    AdvancePrintLine();
    AdvancePrintLine();
    if (ReportHeaders.TitleFlag)
        PrintPageTitle(dc);
    return true;
}

} // namespace

HDC BeginReport(ReportPageSize pageSize, ReportLineSpacing spacing) {
    PageLayoutState.lineCount = 0;
    PageLayoutState.yPosition = 0;
    if (PrintJobState.busy)
        return nullptr;
    // An open job is reused only when it is set up and PrintJobMode is not 1; otherwise any open
    // job is aborted and a new one begun.
    if (PrintJobMode == 1 || !PrintJobState.jobOpen || !PrintJobState.setUp) {
        if (PrintJobState.jobOpen)
            AbortOpenJob();
        HDC dc = BeginPrintJob();
        if (PrintJobState.abort || !dc) {
            if (PrintJobState.dialog.hDC)
                DeleteDC(PrintJobState.dialog.hDC);
            PrintJobState.dialog.hDC = nullptr;
            PrintJobState.abort = 1;
            return nullptr;
        }
        PrintJobState.documentInfo = DOCINFOA{20, " ", nullptr, nullptr, 0};
        CreateReportFonts(0, 0);
        ShowAbortDialog(MainWindow, AppInstance);
        if (StartDocA(dc, &PrintJobState.documentInfo) <= 0) {
            FailJob();
            return nullptr;
        }
        PrintJobState.jobOpen = 1;
    }
    HDC dc = PrintJobState.dialog.hDC;
    SelectObject(dc, ReportFontSet.body);
    PageLayoutState.lineHeight = MeasureLineHeight(dc);
    if (spacing == ReportLineSpacing::Tight) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        PageLayoutState.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    }
    if (pageSize == ReportPageSize::Printable) {
        PageLayoutState.physicalWidth = GetDeviceCaps(dc, HORZRES);
        PageLayoutState.physicalHeight = GetDeviceCaps(dc, VERTRES);
    }
    // Set before the page starts, and cleared again if that fails, so a failed start does not
    // block the next report.
    PrintJobState.busy = 1;
    if (!StartPageHead(dc)) {
        PrintJobState.busy = 0;
        return nullptr;
    }
    return dc;
}

bool BeginReportPage(HDC dc) {
    if (PrintJobState.abort || !PrintJobState.jobOpen)
        return false;
    return StartPageHead(dc);
}

bool EndReportPage(HDC dc) {
    DrawRule(dc, PageLayoutState.columns, 0);
    if (ReportHeaders.HeaderLinesFlag)
        PrintHeaderLines(dc);
    EndPage(dc);
    return !PrintJobState.abort;
}

void EndReport() {
    PrintJobState.busy = 0;
    if (!PrintJobState.jobOpen)
        return;
    // An abort ends the job in every mode. Otherwise mode 0 leaves the document open for the next
    // report to add its pages.
    if (PrintJobState.abort) {
        AbortOpenJob();
    } else if (PrintJobMode != 0) {
        RestorePrinterFont();
        EndPrintJob(MainWindow);
        PrintJobState.jobOpen = 0;
    }
}
