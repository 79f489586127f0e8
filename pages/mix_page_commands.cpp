// The menu commands of the multi-mix pages.
#include "pages/mix_page_commands.h"

#include "pages/result_page.h"
#include "printing/chemistry_input_page.h"
#include "printing/mix_reports.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "textreports/report_buffer.h"
#include "textreports/report_commands.h"

namespace {

// The page enabled and repainted again after a print, whether it printed or was cancelled.
void EndPrint(HWND page) {
    EnableWindow(page, TRUE);
    InvalidateRect(page, nullptr, FALSE);
    RenderTarget = 0;
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

// PRINT: the page's own report as a job of its own.
void PrintOwnReport(HWND page, MixPageKind kind) {
    if (kind == MixPageKind::MixedChemistry || kind == MixPageKind::MixedIndicators)
        RefreshStaleMix();
    PrintJobMode = 1;
    RenderTarget = 1;
    EnableWindow(page, FALSE);
    switch (kind) {
    case MixPageKind::SourceChemistry:
        PrintMixChemistry();
        break;
    case MixPageKind::SourceIndicators:
        PrintMixDeposition();
        break;
    case MixPageKind::MixedIndicators:
        PrintMixIndicators();
        break;
    case MixPageKind::MixedChemistry:
        PrintChemistryPage(4, &MixResult.results, &MixResult.water, &MixSourceStore.texts[0]);
        break;
    }
    EndPrint(page);
}

// PRINT ALL WINDOWS: the mix batch in one job; a cancel ends it.
void PrintAll(HWND page) {
    RefreshStaleMix();
    EnableWindow(page, FALSE);
    PrintMixReportBatch();
    EndPrint(page);
}

// The source pages close every page; the mixed-water pages leave the target pages open. Either
// list also closes the previews of the multi-mix input.
void CloseAll(MixPageKind kind) {
    using namespace PageRole;
    if (kind == MixPageKind::SourceChemistry || kind == MixPageKind::SourceIndicators)
        CloseResultPageRoles({BlendIndicators,     BlendChemistry,        PhChemistry,
                              PhIndicators,        TempChemistry,         TempIndicators,
                              SourceIndicators,    SourceChemistry,       DicTargetChemistry,
                              PhTargetChemistry,   IndexTargetChemistry,  DicTargetIndicators,
                              PhTargetIndicators,  IndexTargetIndicators, MixSourceChemistry,
                              MixSourceIndicators, MixedIndicators,       MixedChemistry,
                              MixPreviewChemistry, MixPreviewIndicators});
    else
        CloseResultPageRoles({SourceChemistry, BlendIndicators, BlendChemistry, PhChemistry,
                              PhIndicators, TempChemistry, TempIndicators, SourceIndicators,
                              MixSourceChemistry, MixSourceIndicators, MixedIndicators,
                              MixedChemistry, MixPreviewChemistry, MixPreviewIndicators});
}

} // namespace

void RunMixPageCommand(HWND page, int command, MixPageKind kind) {
    switch (command) {
    case PageCommand::CmdPrint:
        PrintOwnReport(page, kind);
        return;
    case PageCommand::CmdPrintAll:
        PrintAll(page);
        return;
    case PageCommand::CmdCopy:
        ReportBuffer.richText = 0;
        CopyReport(page, kind == MixPageKind::SourceChemistry    ? ReportType::SourcesChemistry
                         : kind == MixPageKind::SourceIndicators ? ReportType::SourcesIndicators
                         : kind == MixPageKind::MixedChemistry   ? ReportType::MixedChemistry
                                                                 : ReportType::MixedIndicators);
        return;
    case PageCommand::CmdCopyAll:
        ReportBuffer.richText = 0;
        CopyReport(page, ReportType::MixResults);
        return;
    case PageCommand::CmdCloseAllPages:
        CloseAll(kind);
        return;
    case PageCommand::CmdClose:
        CloseResultPage(page);
        return;
    default:
        return;
    }
}
