// The window procedures of the four profile pages on the ResultPage skeleton.
//
// [SECTION] Page state and recomputation
// [SECTION] Column copy
// [SECTION] Print and copy
// [SECTION] Product, metallurgy and range commands
// [SECTION] Window procedures
// [SECTION] Opening and registration
#include "pages/profile_pages.h"

#include "engine/start_values.h"

#include "resources/page_menus.h"

#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_window_common.h"
#include "input/analysis_clipboard.h"
#include "pages/column_pages.h"
#include "pages/page_choice.h"
#include "pages/page_classes.h"
#include "pages/page_print.h"
#include "pages/profile_layout.h"
#include "pages/profile_page_commands.h"
#include "pages/result_page.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_summary_page.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "textreports/report_buffer.h"
#include "textreports/report_copy_save.h"
#include "ui/formatters.h"
#include "ui/screen_fonts.h"

#include <cstring>
#include <map>
#include <string>

int (*ProfileColumnCopyAnalysis)() = CopyAnalysis;
const StartValues kStartValues(RecordGroup::Program, ProfileColumnCopyAnalysis);
// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
void (*ProfileRangeDialog)(HWND owner, int templateNumber) = nullptr; // set by InstallHooks

namespace {

// [SECTION] Page state and recomputation -------------------------------------------------------

struct PageSpec {
    bool ph;
    bool chemistry;
    int role;
    int reportType; // of COPY and the rich-text commands
};

constexpr PageSpec kPhChemistry{true, true, PageRole::PhChemistry, 3};
constexpr PageSpec kPhIndicators{true, false, PageRole::PhIndicators, 4};
constexpr PageSpec kTempChemistry{false, true, PageRole::TempChemistry, 5};
constexpr PageSpec kTempIndicators{false, false, PageRole::TempIndicators, 6};

struct KeptSettings {
    int mode = 0, dosage = 0, rate = 0, acid = 0, alkali = 0;
    static KeptSettings Now() {
        return {PhControlMode, AnyProductSelected, AnyMetalSelected, UnitSettings.acidChoice,
                UnitSettings.alkaliChoice};
    }
    bool operator==(const KeptSettings&) const = default;
};

// What a profile page keeps from its last paint.
struct ProfilePageState {
    KeptSettings kept;
    int cellWidth = 0;  // 0 until the first paint
    int lineHeight = 0; // 0 until the first paint
    int bandTop = 0;    // the column-copy band, y from bandTop to below bandBottom
    int bandBottom = 0;
    int alkalinityRow = 19;
};

std::map<HWND, ProfilePageState>& States() {
    static std::map<HWND, ProfilePageState> states;
    return states;
}

ProfilePageState& StateOf(HWND page) {
    return States()[page];
}

ProfileTableRecord& TableOf(bool ph) {
    return ph ? PhProfile : TempProfile;
}

std::int16_t& ComputedFlag(bool ph) {
    return ph ? ComputedFlags.phProfile : ComputedFlags.tempProfile;
}

// One guard for every profile page: a box of a running profile may let another page paint.
bool Recomputing = false;

const StartValues kMoreStartValues(RecordGroup::Program, Recomputing);

// False when the user ended the run at a pH-control question (or a run is under way).
bool RunDriver(bool ph, HWND owner) {
    if (Recomputing)
        return false;
    Recomputing = true;
    const bool current = ph ? CalcPhProfile(owner) : CalcTempProfile(owner);
    Recomputing = false;
    return current;
}

// While a source water exists a page shows, prints and copies no profile whose computed flag is
// clear: the profile is computed first.
void EnsureCurrent(bool ph) {
    if (ComputedFlag(ph) == 0 && EnteredWater(WaterSlot::Source))
        RunDriver(ph, MainWindow);
}

void RepaintMain() {
    RepaintPage(MainWindow, TRUE, true);
}

// Every other open result page and the 2D graph window are invalidated with erase.
void InvalidateOtherPages(HWND page) {
    for (int role = 0; role < PageRole::CloseAllCount; ++role) {
        HWND w = PageOfRole(role);
        if (w != page)
            RepaintPage(w, TRUE, false);
    }
    if (SelectionHooks.openWindow != nullptr)
        RepaintPage(SelectionHooks.openWindow(SelectionWindow::Graph2D), TRUE, false);
}

// The open pages of one profile, repainted without erase.
void RepaintProfilePages(bool ph) {
    RepaintPage(PageOfRole(ph ? PageRole::PhIndicators : PageRole::TempIndicators), FALSE, true);
    RepaintPage(PageOfRole(ph ? PageRole::PhChemistry : PageRole::TempChemistry), FALSE, true);
}

// The chemistry pages' paint: a changed pH control or output switch, or a product or metallurgy
// chosen elsewhere, recomputes the profile first.
void RecomputeBeforePaint(HWND page, const PageSpec& spec) {
    ProfilePageState& s = StateOf(page);
    // Without a source water (after New) there is nothing to compute: the page shows its table.
    if (!EnteredWater(WaterSlot::Source))
        return;
    if (!(s.kept == KeptSettings::Now())) {
        RunDriver(spec.ph, MainWindow);
        s.kept = KeptSettings::Now();
        InvalidateOtherPages(page);
    }
    int& productChanged = spec.ph ? PhProductChanged : TempProductChanged;
    int& metalChanged = spec.ph ? PhMetalChanged : TempMetalChanged;
    if (productChanged == 1) {
        RunDriver(spec.ph, MainWindow);
        productChanged = 0;
        if (!spec.ph)
            InvalidateOtherPages(page);
    }
    if (metalChanged == 1) {
        RunDriver(spec.ph, MainWindow);
        metalChanged = 0;
        if (!spec.ph)
            InvalidateOtherPages(page);
    }
    EnsureCurrent(spec.ph);
}

// No product gives dosages while the first graph slot asks for product one's dosage: the slot is
// cleared first, then the user is told; closing posts the page's own CLOSE.
bool NoDosageProfileRule(HWND page, bool close) {
    if (AnyProductSelected != 0 || GraphSlots[0] != 89)
        return false;
    ResetGraphChoice();
    WarnGraph(nullptr, kNoProductText);
    if (close)
        PostMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
    return true;
}

void NoRateProfileRule() {
    if (AnyMetalSelected != 0 || GraphSlots[0] != 94)
        return;
    ResetGraphChoice();
    WarnGraph(nullptr, kNoMetallurgyText);
}

// Focus of the indicator pages and the temperature chemistry page.
void OnFocus(HWND page, const PageSpec& spec) {
    int& productChanged = spec.ph ? PhProductChanged : TempProductChanged;
    if (EnteredWater(WaterSlot::Source) && (productChanged == 1 || ComputedFlag(spec.ph) == 0)) {
        if (!Recomputing) {
            if (RunDriver(spec.ph, MainWindow)) {
                productChanged = 0;
                ComputedFlag(spec.ph) = 1;
            }
            RepaintPage(page, TRUE, true);
            RepaintMain();
        }
    }
    NoDosageProfileRule(page, true);
}

// [SECTION] Column copy ------------------------------------------------------------------------

const char* TemperatureUnitText() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return "(Deg F)";
    case 1:
        return "(Deg C)";
    case 2:
        return "(Deg K)";
    default:
        return "";
    }
}

const char* TemperatureUnitMark() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return "\xB0"
               "F";
    case 1:
        return "\xB0"
               "C";
    case 2:
        return "\xB0"
               "K";
    default:
        return "";
    }
}

void ColumnCopy(HWND page, const PageSpec& spec, LPARAM lParam) {
    const ProfilePageState& s = StateOf(page);
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    // The value cells of point k answer (columns 24 + 8k to 31 + 8k), from the band's top up to
    // just above its bottom.
    const int k =
        HitColumn({s.cellWidth, s.lineHeight, s.bandTop, s.bandBottom}, x, y, 7, 24, false);
    if (k < 0)
        return;
    EnsureCurrent(spec.ph);
    if (!SaveWorkingAnalysis()) // a copy in progress holds the backup
        return;
    const AnalysisValues& water = TableOf(spec.ph).waters[k];
    char key[kFormatBufferSize];
    FormatValueTrimmed(water[spec.ph ? IonSlot::Ph : IonSlot::Temperature], 2, key);
    std::string description = "Analysis at ";
    std::string confirmation;
    if (spec.ph) {
        description += std::string("pH ") + key;
        confirmation = std::string("pH ") + key + " Analysis Copied";
    } else {
        description += std::string(key) + TemperatureUnitMark();
        confirmation = std::string(key) + TemperatureUnitText() + " Analysis Copied";
    }
    // The clipboard record takes its carbonate results from the live results: the column's own.
    LoadColumnAnalysis(water, TableOf(spec.ph).results[k], description);
    const bool copied = ProfileColumnCopyAnalysis != nullptr && ProfileColumnCopyAnalysis() == 0;
    if (copied)
        MessageBoxA(page, confirmation.c_str(), "Analysis copied to the Windows clipboard",
                    MB_OK | MB_ICONINFORMATION);
    RestoreWorkingAnalysis();
}

// [SECTION] Print and copy ---------------------------------------------------------------------

void FinishPrint(HWND page) {
    PrintJobMode = 0;
    EnableWindow(page, TRUE);
    SetFocus(page);
    RepaintPage(page, FALSE, false);
    RepaintMain();
}

void PrintThisPage(HWND page, const PageSpec& spec) {
    EnsureCurrent(spec.ph);
    ReportWater = ReportWaterKind::Source;
    PrintJobMode = 1;
    EnableWindow(page, FALSE);
    const int kind = spec.ph ? 1 : 0;
    if (spec.chemistry)
        PrintChemistryProfile(static_cast<std::int16_t>(kind), TableOf(spec.ph).waters[0]);
    else
        PrintIndicatorProfile(static_cast<std::int16_t>(kind), TableOf(spec.ph).results);
    if (PrintCancelled(page)) {
        RepaintMain();
        return;
    }
    FinishPrint(page);
}

void CopyThisPage(HWND page, const PageSpec& spec, int command) {
    EnsureCurrent(spec.ph);
    const bool all = command == PageCommand::CmdCopyAll || command == PageCommand::CmdCopyAllRtf ||
                     command == PageCommand::CmdSaveAllRtf;
    // Every result of COPY ALL belongs to the source water, as PRINT ALL prints it.
    if (all)
        ReportWater = ReportWaterKind::Source;
    const int type = all ? ReportType::AllResults : spec.reportType;
    switch (command) {
    case PageCommand::CmdCopy:
    case PageCommand::CmdCopyAll:
        CopyReport(page, type);
        break;
    case PageCommand::CmdCopyRtf:
    case PageCommand::CmdCopyAllRtf:
        CopyReportAsRichText(page, type);
        break;
    default:
        SaveReportAsRichText(MainWindow, type);
        break;
    }
    RepaintMain();
}

// [SECTION] Product, metallurgy and range commands ---------------------------------------------

bool IsMetal(Choice c) {
    return c == Choice::MetalOne || c == Choice::MetalTwo || c == Choice::AnyMetal;
}

// A product or metallurgy choice: the current profiles are computed for it and their open pages
// repainted.
void RunChoice(HWND page, const PageSpec& spec, Choice c) {
    const bool made = Choose(page, c);
    RepaintPage(MainWindow, IsMetal(c) || c == Choice::AnyProduct ? TRUE : FALSE, false);
    SetFocus(page);
    if (made) {
        RepaintPage(page, FALSE, false);
        RecalcComputedProfiles(page);
        if (!spec.ph && spec.chemistry && ComputedFlags.blendTable == 1 &&
            SelectionHooks.calcBlend != nullptr) {
            HDC dc = GetDC(page);
            HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
            TEXTMETRICA tm{};
            GetTextMetricsA(dc, &tm);
            if (old != nullptr)
                SelectObject(dc, old);
            ReleaseDC(page, dc);
            SelectionHooks.calcBlend(0, page, tm);
            RepaintBlendPages();
        }
    }
    if (!spec.chemistry && c == Choice::AnyProduct)
        NoDosageProfileRule(page, false);
    if (!spec.chemistry && c == Choice::AnyMetal)
        NoRateProfileRule();
    RepaintPage(page, FALSE, true);
    RepaintMain();
}

// CHANGE RANGE: the what-if dialog, then the profile that is current computed anew; a profile
// whose range the dialog changed is computed by the pages when they next paint or get the focus.
// The runs name their profiles in ProfileKind, which the open 2D graph draws: it is put back, so
// that the graph goes on showing its profile.
void ChangeRange(HWND page, const PageSpec& spec) {
    int templateNumber = 69;
    HWND owner = MainWindow;
    if (spec.ph && spec.chemistry) {
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        if (desktop.right - desktop.left <= 1000)
            templateNumber = 70;
        owner = page;
    }
    if (ProfileRangeDialog != nullptr)
        ProfileRangeDialog(owner, templateNumber);
    const std::int16_t shown = ProfileKind;
    for (bool ph : {false, true}) {
        if (ComputedFlag(ph) == 1) {
            ComputedFlag(ph) = 0;
            RunDriver(ph, page);
            RepaintProfilePages(ph);
        }
    }
    ProfileKind = shown;
    SetFocus(page);
    RepaintPage(page, FALSE, false);
    RepaintMain();
}

// The product and metallurgy ids each page handles.
bool ChoiceOfCommand(const PageSpec& spec, int id, Choice* c) {
    const bool phChemistry = spec.ph && spec.chemistry;
    const bool phIndicators = spec.ph && !spec.chemistry;
    switch (id) {
    case PageCommand::CmdNewProductOne:
    case PageCommand::CmdNewProductTwo:
        if (!spec.chemistry)
            return false;
        *c = id == PageCommand::CmdNewProductOne ? Choice::ProductOne : Choice::ProductTwo;
        return true;
    case kCmdProductOne:
    case kCmdProductTwo:
        if (!spec.chemistry && !phIndicators)
            return false;
        *c = id == kCmdProductOne ? Choice::ProductOne : Choice::ProductTwo;
        return true;
    case PageCommand::CmdNewMetalOne:
    case PageCommand::CmdNewMetalTwo:
        if (!spec.chemistry && !phIndicators)
            return false;
        *c = id == PageCommand::CmdNewMetalOne ? Choice::MetalOne : Choice::MetalTwo;
        return true;
    case kCmdMetalOne:
    case kCmdMetalTwo:
        if (!phIndicators)
            return false;
        *c = id == kCmdMetalOne ? Choice::MetalOne : Choice::MetalTwo;
        return true;
    case PageCommand::CmdPickProduct:
        if (!phChemistry && spec.chemistry)
            return false;
        *c = Choice::AnyProduct;
        return true;
    case PageCommand::CmdPickMetal:
        if (!phChemistry && !(!spec.ph && !spec.chemistry))
            return false;
        *c = Choice::AnyMetal;
        return true;
    default:
        return false;
    }
}

// The alkalinity display commands redraw only the three alkalinity rows.
void RedrawAlkalinity(HWND page, const PageSpec& spec, std::int16_t mode) {
    AlkalinityDisplayMode = mode;
    const ProfilePageState& s = StateOf(page);
    HDC dc = GetDC(page);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, RGB(0, 0, 0));
    const ProfileCells out{dc, static_cast<int>(tm.tmAveCharWidth),
                           static_cast<int>(tm.tmHeight + tm.tmExternalLeading)};
    DrawProfileAlkalinityRows(out, TableOf(spec.ph), s.alkalinityRow);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(page, dc);
    if (spec.ph)
        RepaintMain();
}

// [SECTION] Window procedures ------------------------------------------------------------------

void Paint(HWND page, const PageSpec& spec) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    if (spec.chemistry)
        RecomputeBeforePaint(page, spec);
    else
        EnsureCurrent(spec.ph);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, RGB(0, 0, 0));
    ProfilePageState& s = StateOf(page);
    s.cellWidth = tm.tmAveCharWidth;
    s.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    const ProfileCells out{dc, s.cellWidth, s.lineHeight};
    const ProfileTableRecord& table = TableOf(spec.ph);
    // Sample ID: at 3 on the pH chemistry and both indicator pages, at 2 on the temperature
    // chemistry page; the number two cells further on the chemistry pages.
    const int label = spec.chemistry && !spec.ph ? 2 : 3;
    const int number = spec.chemistry ? label + 11 : (spec.ph ? 13 : 14);
    DrawProfileHeadLine(out, label, number);
    DrawProfileColumnHeading(out, spec.ph);
    if (spec.chemistry) {
        const int end = DrawProfileChemistry(out, table, spec.ph);
        s.alkalinityRow = 19;
        s.bandTop = 5 * s.lineHeight;
        s.bandBottom = end * s.lineHeight;
    } else {
        DrawProfileIndicators(out, table, spec.ph);
        s.bandTop = (spec.ph ? 5 : 4) * s.lineHeight;
        s.bandBottom = 64 * s.lineHeight;
    }
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(page, &ps);
}

bool HandleCommand(HWND page, const PageSpec& spec, int id) {
    switch (id) {
    case PageCommand::CmdPrint:
        PrintThisPage(page, spec);
        return true;
    case PageCommand::CmdPrintAll:
        EnsureCurrent(spec.ph);
        PrintAllWithProfiles(page);
        return true;
    case PageCommand::CmdCopy:
    case PageCommand::CmdCopyAll:
    case PageCommand::CmdCopyRtf:
    case PageCommand::CmdCopyAllRtf:
    case PageCommand::CmdSaveRtf:
    case PageCommand::CmdSaveAllRtf:
        CopyThisPage(page, spec, id);
        return true;
    case PageCommand::CmdAlkAsPM:
    case PageCommand::CmdAlkAsHco3Co3:
        if (!spec.chemistry)
            return true;
        RedrawAlkalinity(page, spec, id == PageCommand::CmdAlkAsPM ? 0 : 1);
        return true;
    case PageCommand::CmdChangeRange:
        ChangeRange(page, spec);
        return true;
    default:
        break;
    }
    Choice c;
    if (ChoiceOfCommand(spec, id, &c)) {
        RunChoice(page, spec, c);
        return true;
    }
    return false;
}

LRESULT ProfilePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                        const PageSpec& spec) {
    switch (message) {
    case WM_CREATE:
        StateOf(page).kept = KeptSettings::Now();
        if (spec.chemistry)
            ResultPageStateOf(page).moveFlags = SWP_NOSIZE;
        return 0;
    case WM_PAINT:
        Paint(page, spec);
        return 0;
    case WM_SETFOCUS:
        if (spec.chemistry && spec.ph)
            break;
        OnFocus(page, spec);
        return 0;
    case WM_RBUTTONDOWN:
        ColumnCopy(page, spec, lParam);
        return 0;
    case WM_MOVE:
        if (spec.ph && !spec.chemistry) {
            InvalidateRect(page, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        States().erase(page);
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == PageCommand::CmdClose || id == PageCommand::CmdCloseAllPages)
            break;
        HandleCommand(page, spec, id);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        return DefWindowProcA(page, message, wParam, lParam);
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

// [SECTION] Opening and registration -----------------------------------------------------------

const char* ClassName(const PageSpec& spec) {
    if (spec.chemistry)
        return spec.ph ? "DisplaypHWater" : "DisplayTempWater";
    return spec.ph ? "DisplaypHValues" : "DisplayTempValues";
}

const char* Title(const PageSpec& spec) {
    if (spec.chemistry)
        return spec.ph ? "WATER CHEMISTRY VERSUS pH" : "WATER CHEMISTRY VERSUS TEMPERATURE";
    return spec.ph ? "DEPOSITION POTENTIAL INDICATORS VERSUS pH"
                   : "DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE";
}

HWND OpenPage(const PageSpec& spec) {
    if (HWND open = PageOfRole(spec.role); IsPageOpen(open)) {
        RepaintPage(open, FALSE, true);
        return open;
    }
    const int home =
        spec.ph ? (spec.chemistry ? PageHomeId::PhChemistry : PageHomeId::PhIndicators)
                : (spec.chemistry ? PageHomeId::TempChemistry : PageHomeId::TempIndicators);
    return CreateResultPage(ClassName(spec), Title(spec), 0, spec.role, home,
                            spec.chemistry ? 40 : 54, 82, spec.chemistry ? 55 : 64);
}

} // namespace

LRESULT CALLBACK pHProfileWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProfilePageProc(page, message, wParam, lParam, kPhChemistry);
}

LRESULT CALLBACK TempProfileWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProfilePageProc(page, message, wParam, lParam, kTempChemistry);
}

LRESULT CALLBACK pHProfileValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProfilePageProc(page, message, wParam, lParam, kPhIndicators);
}

LRESULT CALLBACK TempProfileValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return ProfilePageProc(page, message, wParam, lParam, kTempIndicators);
}

HWND OpenProfileChemistryPage(bool ph) {
    return OpenPage(ph ? kPhChemistry : kTempChemistry);
}

HWND OpenProfileIndicatorPage(bool ph) {
    return OpenPage(ph ? kPhIndicators : kTempIndicators);
}

int RegisterProfilePageClasses(HINSTANCE instance) {
    const PageClassRow rows[] = {{175, pHProfileValuesWndProc, kMenuProfileValues},
                                 {176, TempProfileValuesWndProc, kMenuProfileValues},
                                 {178, pHProfileWndProc, kMenuProfileChemistry},
                                 {179, TempProfileWndProc, kMenuProfileChemistry}};
    return RegisterPageClasses(instance, rows);
}
