// Printing from the one-water pages: the print frame shared by the water chemistry and the
// deposition indicators pages.
#include "pages/page_print.h"

#include "pages/result_page.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_summary_page.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "textreports/report_buffer.h"
#include "textreports/report_copy_save.h"

namespace {

// Recomputes what is stale for the page's water and names that water for the reports.
void PreparePrint(HWND page) {
    const ResultPageState& state = ResultPageStateOf(page);
    RefreshPageWater(state);
    ReportWater = static_cast<decltype(ReportWater)>(state.kind);
}

void PrintReport(PageReport report) {
    if (report == PageReport::ChemistryInput)
        PrintChemistryInput();
    else
        PrintIndicatorSummary();
}

// After a cancelled job: the page is enabled again and the abort flag reset. True when cancelled.
bool EndedByCancel(HWND page) {
    // Runs after each report and tests abort for exactly 1. Clearing the flag below keeps this
    // cancel from being taken for one of the next job. On true the caller returns at once, since
    // the mode and the page are already restored.
    if (PrintJobState.abort != 1)
        return false;
    PrintJobMode = 0;
    EnableWindow(page, TRUE);
    PrintJobState.abort = 0;
    return true;
}

void FinishPrint(HWND page) {
    PrintJobMode = 0;
    EnableWindow(page, TRUE);
    // A disabled window cannot take the keyboard focus, so this follows EnableWindow.
    SetFocus(page);
    InvalidateRect(page, nullptr, FALSE);
}

} // namespace

void PrintPageReport(HWND page, PageReport report) {
    PreparePrint(page);
    PrintJobMode = 1;
    // While the report runs, mouse and keyboard input to the page cannot start a second print.
    EnableWindow(page, FALSE);
    PrintReport(report);
    if (EndedByCancel(page))
        return;
    FinishPrint(page);
}

void PrintAllPageReports(HWND page) {
    PreparePrint(page);
    // PreparePrint has just set ReportWater from the page. Source water takes the longer run,
    // which sets the mode and disables the page itself; other water gets two reports, in modes 0
    // and 2.
    if (ReportWater == ReportWaterKind::Source) {
        PrintAllWithProfiles(page);
        return;
    }
    PrintJobMode = 0;
    EnableWindow(page, FALSE);
    PrintChemistryInput();
    if (EndedByCancel(page))
        return;
    PrintJobMode = 2;
    PrintIndicatorSummary();
    if (EndedByCancel(page))
        return;
    FinishPrint(page);
}

// Both flags are read once up front, so the reports printed and the point where mode 2 is set
// agree to the end. Mode 2 is set before the last report: with neither profile computed the modes
// run 0, 2; with pH alone 0, 0, 0, 2; with both 0, 0, 0, 0, 0, 2.
void PrintAllWithProfiles(HWND page) {
    const bool ph = ComputedFlags.phProfile == 1;
    const bool temperature = ComputedFlags.tempProfile == 1;
    ReportWater = ReportWaterKind::Source;
    PrintJobMode = 0;
    EnableWindow(page, FALSE);
    PrintChemistryInput();
    if (EndedByCancel(page))
        return;
    if (!ph && !temperature)
        PrintJobMode = 2;
    PrintIndicatorSummary();
    if (EndedByCancel(page))
        return;
    if (ph) {
        PrintChemistryProfile(1, PhProfile.waters[0]);
        if (EndedByCancel(page))
            return;
        if (!temperature)
            PrintJobMode = 2;
        PrintIndicatorProfile(1, PhProfile.results);
        if (EndedByCancel(page))
            return;
    }
    if (temperature) {
        PrintChemistryProfile(0, TempProfile.waters[0]);
        if (EndedByCancel(page))
            return;
        // The temperature pair ends the run whenever it is printed, so this needs no test.
        PrintJobMode = 2;
        PrintIndicatorProfile(0, TempProfile.results);
        if (EndedByCancel(page))
            return;
    }
    FinishPrint(page);
    if (MainWindow != nullptr) {
        InvalidateRect(MainWindow, nullptr, TRUE);
        UpdateWindow(MainWindow);
    }
}

// True means that the command was handled here, not that it succeeded: a cancelled print also
// returns true.
bool RunPageOutputCommand(HWND page, int command, PageReport report) {
    const bool chemistry = report == PageReport::ChemistryInput;
    switch (command) {
    case PageCommand::CmdPrint:
        PrintPageReport(page, report);
        return true;
    case PageCommand::CmdPrintAll:
        PrintAllPageReports(page);
        return true;
    case PageCommand::CmdCopy:
    case PageCommand::CmdCopyAll:
        // CopyReport takes no water argument, so the page's water is named before either copy.
        ReportWater = static_cast<decltype(ReportWater)>(ResultPageStateOf(page).kind);
        if (command == PageCommand::CmdCopyAll) {
            CopyReport(page, ReportType::AllResults);
            return true;
        }
        CopyReport(page, chemistry ? ReportType::Chemistry : ReportType::Indicators);
        if (chemistry && MainWindow != nullptr) {
            InvalidateRect(MainWindow, nullptr, TRUE);
            UpdateWindow(MainWindow);
        }
        return true;
    default:
        return false;
    }
}
