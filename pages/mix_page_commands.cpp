// The menu commands of the multi-mix pages.
#include "pages/mix_page_commands.h"

#include "pages/result_page.h"
#include "textreports/report_buffer.h"
#include "textreports/report_commands.h"

namespace {

// The mixed water's chemistry input and indicator summary.
constexpr int kMixReportType = 30;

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
    case PageCommand::CmdCopyAll:
        ReportBuffer.richText = 0;
        CopyReport(page, kMixReportType);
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
