// The printout size dialog and the Output Size on Screen command.
#include "shell/printout_size.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "pages/result_page.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "resources/dialog_printout_size.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/menu_state.h"
#include "ui/number_entry.h"
#include "ui/screen_fonts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Lets the user choose how many lines a result page has per screen, makes the screen font to match
// and lays the open result pages out again. The dialog works straight on
// DisplayConfig.LinesPerScreen as the scroll bar and edit are used, so Cancel has to put
// OpeningLines back. OK writes the configuration and derives the font height from the desktop
// height. RunOutputSize runs the dialog first and measures the character cell afterwards, because
// every page position is counted in cells. It takes no notice of how the dialog ended, so the
// pages are laid out again after Cancel too.
constexpr double kFewestLines = 25.0;
constexpr double kMostLines = 55.0;

double OpeningLines = 0.0; // what Cancel restores

const StartValues kStartValues(RecordGroup::Program, OpeningLines);

// The value truncated to a whole number, in the edit and at the scroll bar.
void ShowLines(HWND dialog) {
    // Only the display is truncated: 40.7 shows as 40 while LinesPerScreen keeps its fraction.
    const int lines = static_cast<int>(DisplayConfig.LinesPerScreen);
    char text[16];
    std::snprintf(text, sizeof text, "%d", lines);
    SetDlgItemTextA(dialog, kPrintoutSizeEdit, text);
    SetScrollPos(GetDlgItem(dialog, kPrintoutSizeScroll), SB_CTL, lines, TRUE);
}

// 60 gives 55, 10 gives 25, and 30.5 comes back unchanged.
double Clamp(double lines) {
    return lines > kMostLines ? kMostLines : lines < kFewestLines ? kFewestLines : lines;
}

void OnScroll(HWND dialog, int code, int position) {
    double& lines = DisplayConfig.LinesPerScreen;
    if (code == SB_LINELEFT || code == SB_LINERIGHT) {
        // The arrows wrap round instead of stopping: one step up from 55 gives 56 and so 25, one
        // step down from 25 gives 24 and so 55.
        lines += code == SB_LINELEFT ? -1.0 : 1.0;
        if (lines > kMostLines)
            lines = kFewestLines;
        else if (lines < kFewestLines)
            lines = kMostLines;
    } else if (code == SB_THUMBPOSITION) {
        // Needs no clamp, because WM_INITDIALOG limits the scroll bar to 25 to 55.
        lines = position;
    } else {
        // Other codes, such as clicks in the shaft or the thumb still being dragged, leave the
        // value and the edit alone.
        return;
    }
    ShowLines(dialog);
}

// A typed value is taken as it is inside the range, fraction included; outside it is clamped and
// shown.
void OnEditDone(HWND dialog) {
    char text[255] = {};
    GetDlgItemTextA(dialog, kPrintoutSizeEdit, text, sizeof text);
    const double typed = ReadDecimal(text);
    const double lines = Clamp(typed);
    DisplayConfig.LinesPerScreen = lines;
    // The two differ only when Clamp changed the value: 60 is replaced by 55 in the edit, while
    // 40.5 stays as typed and is not cut to 40 by ShowLines.
    if (lines != typed)
        ShowLines(dialog);
}

// A failed write only warns; the font is still made and the dialog still closes, so the new size
// holds for this session.
void OnOk(HWND dialog) {
    if (!WriteDisplayConfig())
        MessageBoxA(dialog, kDisplayConfigWriteFailedText, "WARNING", MB_OK | MB_ICONINFORMATION);
    GetWindowRect(GetDesktopWindow(), &ScreenRect);
    // The font height is the pixels available to one line, truncated: a desktop 1080 high gives 27
    // at 40 lines and 43 at 25.
    const int height = std::abs(
        static_cast<int>((ScreenRect.bottom - ScreenRect.top) / DisplayConfig.LinesPerScreen));
    HDC dc = GetDC(dialog);
    CreateSizedScreenFont(dc, height);
    ReleaseDC(dialog, dc);
    EndDialog(dialog, 1);
}

// Makes an open page of the role again at (x, y) in its size, keeping its class, title and the
// water it shows. False when the role has no open page.
bool RemakePage(int role, int x, int y, int cells, int lines, int showCommand) {
    OpenPageEntry& entry = OpenPageRegistry[role];
    if (!entry.open || entry.window == nullptr)
        return false;
    // State, class name and title are all copied from the existing window before CreateResultPage
    // is called for the same role.
    const ResultPageState state = ResultPageStateOf(entry.window);
    char className[64] = {};
    char title[128] = {};
    GetClassNameA(entry.window, className, sizeof className);
    GetWindowTextA(entry.window, title, sizeof title);
    // CreateResultPage is given the home index but no coordinates, so the new position has to be
    // in PageHome before the call.
    PageHome[state.home] = {x, y};
    CreateResultPage(className, title, state.kind, role, state.home, state.endOffset, cells, lines,
                     showCommand);
    return true;
}

void Maximise(HWND window) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
}

} // namespace

int OpenPrintoutSizeDialog(HWND owner) {
    // The static initialiser registers the template on the first call only; the comma expression
    // discards the call's result and yields true.
    static const bool registered = (RegisterDialogTemplate(PrintoutSizeDialogTemplate()), true);
    (void)registered;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogPrintoutSize), owner, PrintoutSizeProc, 0);
    return 0;
}

INT_PTR CALLBACK PrintoutSizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Clamped before it is remembered, so Cancel too leaves a value from 25 to 55.
        DisplayConfig.LinesPerScreen = Clamp(DisplayConfig.LinesPerScreen);
        OpeningLines = DisplayConfig.LinesPerScreen;
        ShowLines(dialog);
        SetScrollRange(GetDlgItem(dialog, kPrintoutSizeScroll), SB_CTL, 25, 55, FALSE);
        // A scroll bar keeps its position inside its current range, so the position is set again
        // now that 25 to 55 applies.
        ShowLines(dialog);
        return TRUE;
    case WM_HSCROLL:
        OnScroll(dialog, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kPrintoutSizeEdit:
            // The typed value is taken when the edit loses the focus, which a mouse click on OK
            // causes before IDOK arrives.
            if (HIWORD(wParam) == EN_KILLFOCUS)
                OnEditDone(dialog);
            return FALSE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            DisplayConfig.LinesPerScreen = OpeningLines;
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        (void)lParam;
        return FALSE;
    }
}

void RunOutputSize(HWND window) {
    OpenPrintoutSizeDialog(window);
    // Read only after the modal dialog has closed, when OK has already made its font.
    const CellMetrics cell = ReadCellMetrics(window);
    if (EnteredWater(WaterSlot::Source)) {
        RECT screen{};
        GetWindowRect(GetDesktopWindow(), &screen);
        int x = 8 * cell.width;
        int y = 5 * cell.height;
        RemakePage(PageRole::SourceChemistry, x, y, 80, 35, SW_SHOWNOACTIVATE);
        // The step is taken whether or not the chemistry page was open, so the source indicators
        // always go to 16 cells across and 10 lines down.
        x += 8 * cell.width;
        y += 5 * cell.height;
        if (RemakePage(PageRole::SourceIndicators, x, y, 80, 52, SW_SHOWNORMAL))
            Maximise(window);
        // The profile pages, each 4 cells and 3 lines on from the one before, kept on the screen.
        struct Profile {
            int role;
            bool chemistry;
        };
        for (const Profile p :
             {Profile{PageRole::TempChemistry, true}, Profile{PageRole::TempIndicators, false},
              Profile{PageRole::PhChemistry, true}, Profile{PageRole::PhIndicators, false}}) {
            // A closed profile page takes no step, so the cascade has no gaps: if only the pH
            // chemistry is open, it goes to 20 cells across and 13 lines down, before the screen
            // limit.
            if (!OpenPageRegistry[p.role].open)
                continue;
            x += 4 * cell.width;
            y += 3 * cell.height;
            // The height that must fit above the screen bottom. With cells 16 high and a bottom of
            // 1080, chemistry needs 720 and starts at 360 at the lowest, indicators need 928 and
            // start at 152. A y moved up here is also where the next page steps on from.
            const int reach = (p.chemistry ? 45 : 58) * cell.height;
            if (y + reach > screen.bottom)
                y = screen.bottom - reach;
            // 58 lines can be taller than the screen: with cells 20 high, 1080 less 1160 puts y at
            // -80, and the page goes just below the top edge instead.
            if (!p.chemistry && y < screen.top)
                y = screen.top + 1;
            if (p.chemistry) {
                RemakePage(p.role, x, y, 82, 55, SW_SHOWNOACTIVATE);
            } else {
                RemakePage(p.role, x, y, 82, 64, SW_SHOWNORMAL);
                Maximise(window);
            }
        }
        // The targets whose result is computed: the index target first, then pH and D.I.C.
        struct Target {
            int kind;
            std::int16_t computed;
            int chemistryRole;
            int indicatorRole;
            int indicatorLines;
        };
        for (const Target t : {Target{3, ComputedFlags.indexTarget, PageRole::IndexTargetChemistry,
                                      PageRole::IndexTargetIndicators, 52},
                               Target{1, ComputedFlags.phTarget, PageRole::PhTargetChemistry,
                                      PageRole::PhTargetIndicators, 42},
                               Target{2, ComputedFlags.dicTarget, PageRole::DicTargetChemistry,
                                      PageRole::DicTargetIndicators, 42}}) {
            if (t.computed != 1)
                continue;
            // Set before the two pages are made, so it already holds this target's kind while they
            // are created.
            ReportWater = static_cast<std::int16_t>(t.kind);
            // Each target starts again from the first place, so the pages of different targets lie
            // over one another and do not continue the cascade.
            const int tx = 8 * cell.width;
            const int ty = 5 * cell.height;
            const bool remade = RemakePage(t.chemistryRole, tx, ty, 80, 35, SW_SHOWNOACTIVATE);
            // The index target's indicators always go one step on, to 16 cells and 10 lines. Those
            // of pH and D.I.C. do so only if their chemistry page was made again; otherwise they
            // take its place at 8 cells and 5 lines.
            const bool step = t.kind == 3 || remade;
            if (RemakePage(t.indicatorRole, step ? tx + 8 * cell.width : tx,
                           step ? ty + 5 * cell.height : ty, 80, t.indicatorLines, SW_SHOWNORMAL))
                Maximise(window);
        }
    }
    // Reached without an entered source water as well, when no page is touched.
    RefreshMenuState();
    InvalidateRect(window, nullptr, TRUE);
}
