// The REPORTS commands, Printer Setup and the HELP commands.
#include "shell/report_commands.h"

#include "engine/analysis.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_summary_page.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "ui/menu_state.h"

namespace {

bool Aborted() {
    return PrintJobState.abort == 1;
}

// The end every print command shares, a cancelled job included: the main window is enabled again
// and has the focus, the abort flag is clear and the menus follow what was printed.
void FinishPrintCommand(HWND window) {
    PrintJobMode = 0;
    EnableWindow(window, TRUE);
    SetFocus(window);
    InvalidateRect(window, nullptr, FALSE);
    PrintJobState.abort = 0;
    ShowWindow(window, SW_SHOWMAXIMIZED);
    RefreshMenuState();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// The chemistry and indicators of one profile (kind 0 temperature, 1 pH), the indicators closing
// the job when `last`.
void PrintProfilePair(std::int16_t kind, bool last) {
    const ProfileTableRecord& table = kind == 1 ? PhProfile : TempProfile;
    if (!Aborted())
        PrintChemistryProfile(kind, table.waters[0]);
    if (last)
        PrintJobMode = 2;
    if (!Aborted())
        PrintIndicatorProfile(kind, table.results);
}

// Every REPORTS command prints the source water or a water computed from it: without an entered
// source water (at the start, after New, after the form refused the water typed) it says so and
// prints nothing, whatever results of a former workspace the records still hold.
bool RefusedWithoutSourceWater(HWND window) {
    if (EnteredWater(WaterSlot::Source))
        return false;
    MessageBoxA(window, kPrintSourceMissingText, "WARNING", MB_OK | MB_ICONINFORMATION);
    return true;
}

void PrintImpact(HWND window, std::int16_t kind) {
    if (RefusedWithoutSourceWater(window))
        return;
    ReportWater = ReportWaterKind::Source;
    EnableWindow(window, FALSE);
    const std::int16_t computed = kind == 1 ? ComputedFlags.phProfile : ComputedFlags.tempProfile;
    if (computed == 1) {
        PrintJobMode = 0;
        PrintProfilePair(kind, true);
    }
    FinishPrintCommand(window);
}

// A target's report prints the target computed for the water entered, which its flag marks: a
// new water clears the flags, and a refused target leaves its flag clear and its record holding
// the water before. Without one the command says so and prints nothing.
bool RefusedWithoutTarget(HWND window, std::int16_t kind) {
    struct Target {
        const std::int16_t* computed;
        const char* missing;
    };
    const Target targets[] = {{&ComputedFlags.phTarget, kPrintPhTargetMissingText},
                              {&ComputedFlags.dicTarget, kPrintDicTargetMissingText},
                              {&ComputedFlags.indexTarget, kPrintIndexTargetMissingText}};
    const Target& t = targets[kind - ReportWaterKind::AtPhTarget];
    if (*t.computed == 1)
        return false;
    MessageBoxA(window, t.missing, "WARNING", MB_OK | MB_ICONINFORMATION);
    return true;
}

void PrintAtTarget(HWND window, std::int16_t kind) {
    if (RefusedWithoutSourceWater(window) || RefusedWithoutTarget(window, kind))
        return;
    EnableWindow(window, FALSE);
    PrintJobMode = 0;
    ReportWater = kind;
    PrintChemistryInput();
    if (!Aborted()) {
        PrintJobMode = 2;
        PrintIndicatorSummary();
    }
    ReportWater = ReportWaterKind::Source;
    FinishPrintCommand(window);
}

void OpenHelp(HWND window, const char* file) {
    WinHelpA(window, file, HELP_CONTENTS, 0);
}

} // namespace

void RunPrinterSetup(HWND window) {
    if (PrintSetup() != 0)
        MessageBoxA(window, kPrinterSetupFailedText, "WARNING", MB_OK | MB_ICONINFORMATION);
}

void RunPrintSource(HWND window) {
    if (RefusedWithoutSourceWater(window))
        return;
    const bool ph = ComputedFlags.phProfile == 1;
    const bool temperature = ComputedFlags.tempProfile == 1;
    ReportWater = ReportWaterKind::Source;
    EnableWindow(window, FALSE);
    PrintJobMode = 0;
    PrintChemistryInput();
    if (!Aborted()) {
        if (!ph && !temperature)
            PrintJobMode = 2;
        PrintIndicatorSummary();
        if (ph)
            PrintProfilePair(1, !temperature);
        if (temperature)
            PrintProfilePair(0, true);
    }
    FinishPrintCommand(window);
}

void RunPrintTemperatureImpact(HWND window) {
    PrintImpact(window, 0);
}

void RunPrintPhImpact(HWND window) {
    PrintImpact(window, 1);
}

void RunPrintAtPhTarget(HWND window) {
    PrintAtTarget(window, 1);
}

void RunPrintAtDicTarget(HWND window) {
    PrintAtTarget(window, 2);
}

void RunPrintAtIndexTarget(HWND window) {
    PrintAtTarget(window, 3);
}

void RunTechnicalManual(HWND window) {
    OpenHelp(window, "\\ZEPO\\kdhelp2.hlp");
}

void RunProgramUsage(HWND window) {
    OpenHelp(window, "\\ZEPO\\kdhelp.hlp");
}

void RunOrdering(HWND window) {
    OpenHelp(window, "\\ZEPO\\kdorder.hlp");
}

void RunAbout(HWND window) {
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogAbout), window, About, 0);
}
