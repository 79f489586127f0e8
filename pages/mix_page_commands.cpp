// The menu commands of the multi-mix pages.
#include "pages/mix_page_commands.h"

#include "pages/page_print.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "printing/profile_reports.h"
#include "printing/chemistry_input_page.h"
#include "printing/mix_reports.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "textreports/report_buffer.h"
#include "textreports/report_copy_save.h"

namespace {

// The report of the page's own COPY.
int PageReportType(MixPageKind kind) {
    switch (kind) {
    case MixPageKind::SourceChemistry:
        return ReportType::MixSourcesChemistryPage;
    case MixPageKind::SourceIndicators:
        return ReportType::MixSourcesIndicatorsPage;
    case MixPageKind::MixedChemistry:
        return ReportType::MixedChemistryPage;
    default:
        return ReportType::MixedIndicatorsPage;
    }
}

// The page enabled and repainted again after a print, whether it printed or was cancelled.
void EndPrint(HWND page) {
    EnableWindow(page, TRUE);
    InvalidateRect(page, nullptr, FALSE);
    RenderTarget = 0;
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

void RepaintMain() {
    if (MainWindow == nullptr)
        return;
    InvalidateRect(MainWindow, nullptr, TRUE);
    UpdateWindow(MainWindow);
}

// The source indicators page prints what it shows: the deposition indicators of the sources, as a
// job of its own.
void PrintSourceIndicators(HWND page) {
    PrintJobMode = 1;
    RenderTarget = 1;
    EnableWindow(page, FALSE);
    PrintMixDeposition();
    const bool cancelled = PrintJobState.abort == 1;
    EndPrint(page);
    if (!cancelled)
        SetFocus(page);
    RepaintMain();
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
        break; // PrintSourceIndicators
    case MixPageKind::MixedIndicators:
        PrintMixIndicators();
        break;
    case MixPageKind::MixedChemistry:
        // The last report of a batch: with no job open it opens one and closes it.
        PrintJobMode = 2;
        PrintChemistryPage(4, &MixResult.results, &MixResult.water, &MixSourceStore.texts[0]);
        break;
    }
    EndPrint(page);
}

// The source indicators page's batch: the source water's chemistry input and indicator summary
// and the current profiles, in one job, once a source water is entered.
void PrintSourceWaterBatch(HWND page) {
    if (!EnteredWater(WaterSlot::Source))
        return;
    PrintAllWithProfiles(page);
    InvalidateRect(page, nullptr, FALSE);
    RepaintMain();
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

// --- Commands that menu 12 does not offer and nothing sends -----------------------------------

void Repaint(HWND window, BOOL erase) {
    if (window == nullptr || !IsWindow(window))
        return;
    InvalidateRect(window, nullptr, erase);
    UpdateWindow(window);
}

HWND RoleWindow(int role) {
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open ? e.window : nullptr;
}

// The temperature and pH profiles that are current, computed again for a new product or
// metallurgy, and their open pages repainted.
void RecomputeCurrentProfiles(HWND owner) {
    if (ComputedFlags.tempProfile == 1) {
        CalcTempProfile(owner);
        Repaint(RoleWindow(PageRole::TempIndicators), FALSE);
        Repaint(RoleWindow(PageRole::TempChemistry), FALSE);
    }
    if (ComputedFlags.phProfile == 1) {
        CalcPhProfile(owner);
        Repaint(RoleWindow(PageRole::PhIndicators), FALSE);
        Repaint(RoleWindow(PageRole::PhChemistry), FALSE);
    }
}

// The source chemistry page: a product (284, 285, 481, 482) or metallurgy (286, 287, 483, 484)
// for a slot; a choice made recomputes the current profiles.
bool ChooseForSlot(HWND page, int command) {
    std::int16_t* target = nullptr;
    bool metal = false;
    switch (command) {
    case kCmdProductOne:
    case PageCommand::CmdNewProductOne:
        target = &ProductOneTarget;
        break;
    case kCmdProductTwo:
    case PageCommand::CmdNewProductTwo:
        target = &ProductTwoTarget;
        break;
    case kCmdMetalOne:
    case PageCommand::CmdNewMetalOne:
        target = &MetalOneTarget, metal = true;
        break;
    case kCmdMetalTwo:
    case PageCommand::CmdNewMetalTwo:
        target = &MetalTwoTarget, metal = true;
        break;
    default:
        return false;
    }
    *target = 1;
    const int chosen = metal ? ChooseMetal(page) : ChooseProduct(page);
    *target = 0;
    if (chosen != 0)
        RecomputeCurrentProfiles(page);
    return true;
}

// The source indicators page: a product (441) or metallurgy (442) without a slot; a loaded one
// recomputes the current profiles. A first graph on the missing output is reset, the page staying
// open.
void ChooseWithoutSlot(HWND page, bool metal) {
    const int loaded = metal ? ChooseMetal(page) : ChooseProduct(page);
    if (loaded != 0)
        RecomputeCurrentProfiles(page);
    const bool missing = metal ? (GraphSlots[0] == 94 && AnyMetalSelected == 0)
                               : (GraphSlots[0] == 89 && AnyProductSelected == 0);
    if (missing) {
        MessageBoxA(nullptr,
                    metal ? "I'm sorry - No Metallurgy is selected.  No Corrosion Rate profile "
                            "can be displayed."
                          : "I'm sorry - No Product is selected.  No dosage profile can be "
                            "displayed.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        GraphSlots[0] = 0;
        GraphChoice.Lead = 0;
        GraphChoice.Count = 1;
        GraphChoice.Kinds[0] = 0;
    }
    Repaint(page, FALSE);
    Repaint(MainWindow, TRUE);
}

// The source indicators page's Change Range: the what-if dialog, then every current profile
// computed again with the settings it leaves.
void ChangeRange(HWND page) {
    if (ProfileRangeDialog != nullptr)
        ProfileRangeDialog(MainWindow, 69);
    if (ComputedFlags.tempProfile == 1) {
        ComputedFlags.tempProfile = 0;
        if (CalcTempProfile(MainWindow))
            ComputedFlags.tempProfile = 1;
        Repaint(RoleWindow(PageRole::TempIndicators), FALSE);
        Repaint(RoleWindow(PageRole::TempChemistry), FALSE);
    }
    if (ComputedFlags.phProfile == 1) {
        ComputedFlags.phProfile = 0;
        if (CalcPhProfile(MainWindow))
            ComputedFlags.phProfile = 1;
        Repaint(RoleWindow(PageRole::PhIndicators), FALSE);
        Repaint(RoleWindow(PageRole::PhChemistry), FALSE);
    }
    UpdateWindow(page);
    Repaint(MainWindow, TRUE);
}

void RunUnofferedCommand(HWND page, int command, MixPageKind kind) {
    if (kind == MixPageKind::SourceChemistry) {
        if (ChooseForSlot(page, command))
            return;
        if (command == PageCommand::CmdAlkAsPM || command == PageCommand::CmdAlkAsHco3Co3) {
            AlkalinityDisplayMode = command == PageCommand::CmdAlkAsPM ? 0 : 1;
            Repaint(page, FALSE);
        }
        return;
    }
    if (kind != MixPageKind::SourceIndicators)
        return;
    switch (command) {
    case PageCommand::CmdChangeRange:
        ChangeRange(page);
        return;
    case PageCommand::CmdPickProduct:
    case PageCommand::CmdPickMetal:
        ChooseWithoutSlot(page, command == PageCommand::CmdPickMetal);
        return;
    case PageCommand::CmdCopyRtf:
    case PageCommand::CmdCopyAllRtf:
        CopyReportAsRichText(page, command == PageCommand::CmdCopyRtf ? ReportType::TempIndicators
                                                                      : ReportType::AllResults);
        return;
    case PageCommand::CmdSaveRtf:
    case PageCommand::CmdSaveAllRtf:
        SaveReportAsRichText(MainWindow,
                             command == PageCommand::CmdSaveRtf ? ReportType::TempIndicators
                                                                : ReportType::AllResults,
                             "*.rtf");
        Repaint(MainWindow, TRUE);
        return;
    default:
        return;
    }
}

} // namespace

void RunMixPageCommand(HWND page, int command, MixPageKind kind) {
    switch (command) {
    case PageCommand::CmdPrint:
        if (kind == MixPageKind::SourceIndicators)
            PrintSourceIndicators(page);
        else
            PrintOwnReport(page, kind);
        return;
    case PageCommand::CmdPrintAll:
        if (kind == MixPageKind::SourceIndicators)
            PrintSourceWaterBatch(page);
        else
            PrintAll(page);
        return;
    case PageCommand::CmdCopy:
        // The page as it shows it: the sources side by side, or the mixed water's own section of
        // COPY ALL.
        ReportBuffer.richText = 0;
        CopyReport(page, PageReportType(kind));
        if (kind == MixPageKind::SourceIndicators)
            RepaintMain();
        return;
    case PageCommand::CmdCopyAll:
        ReportBuffer.richText = 0;
        if (kind == MixPageKind::SourceIndicators) {
            // The water that ReportWater names and the current profiles; without a source water
            // there is none, and the user is told why nothing was copied.
            if (!EnteredWater(WaterSlot::Source))
                MessageBoxA(page, kNoSourceWaterToCopyText, "WARNING", MB_OK | MB_ICONINFORMATION);
            else
                CopyReport(page, ReportType::AllResults);
            RepaintMain();
            return;
        }
        CopyReport(page, ReportType::MixResults);
        return;
    case PageCommand::CmdCloseAllPages:
        CloseAll(kind);
        return;
    case PageCommand::CmdClose:
        CloseResultPage(page);
        return;
    default:
        RunUnofferedCommand(page, command, kind);
        return;
    }
}
