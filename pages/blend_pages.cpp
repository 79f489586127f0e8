// The window procedures of the two blend pages on the ResultPage skeleton.
//
// [SECTION] Drawing
// [SECTION] Column copy
// [SECTION] Commands
// [SECTION] Window procedures and registration
#include "pages/blend_pages.h"

#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "graphs/graph_window_common.h"
#include "input/analysis_clipboard.h"
#include "pages/column_pages.h"
#include "pages/page_choice.h"
#include "pages/page_classes.h"
#include "pages/profile_layout.h"
#include "pages/profile_page_commands.h"
#include "pages/result_page.h"
#include "printing/blend_report.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_summary_page.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "resources/page_menus.h"
#include "scenarios/blend.h"
#include "scenarios/mixing_zone_dialog.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "textreports/report_buffer.h"
#include "textreports/report_copy_save.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"
#include "ui/screen_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

// Draws the two result pages of a blend, mixed water chemistry and deposition indicators, and
// carries out their menu commands. Both window procedures lead into one routine with a flag for
// the page kind; painting reads the computed table BlendProfile and the percentages
// BlendPagePercents. Each paint leaves its metrics in a record kept by window, which the
// right-click column copy and the alkalinity redraw use later to find their place. Commands that
// change the range or a choice recompute first and repaint after. Printing and copying go through
// shared global flags that have to be set before the call.
int (*BlendColumnCopyAnalysis)() = CopyAnalysis;
// Called through the pointer by ChangeRange. With a null pointer no dialog appears, but the blend
// is still recomputed and the pages repainted.
void (*BlendRangeDialog)(HWND owner) = OpenMixingZoneDialog;
const StartValues kStartValues(RecordGroup::Program, BlendColumnCopyAnalysis, BlendRangeDialog);

namespace {

// The number of mixing points, one value column each. The columns are 8 characters wide, so the 56
// underscores of the rule in DrawHead are 7 * 8 and have to change together with this number.
constexpr int kPoints = 7;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWaterOne = RGB(0, 0, 127);
constexpr COLORREF kWaterTwo = RGB(127, 0, 0);

// What a blend page keeps from its last paint: each page its own metrics, hit band and
// alkalinity row top.
struct BlendPageState {
    int cellWidth = 0;  // 0 until the first paint
    int lineHeight = 0; // 0 until the first paint
    int bandTop = 0;
    int bandBottom = 0;
    // In pixels, set by DrawChemistry alone; on the indicator page it stays 0.
    int alkalinityRowTop = 0;
    // The line distance of the last paint in pixels. A 0 means not painted yet, which
    // RedrawAlkalinity tests before it divides by it.
    int lineStep = 0;
};

// The first lookup of a window creates its record with all zeros. A reference to a record stays
// valid while records of other windows come and go, because a std::map does not move its elements;
// it ends with the erase on WM_DESTROY.
std::map<HWND, BlendPageState>& States() {
    static std::map<HWND, BlendPageState> states;
    return states;
}

// [SECTION] Drawing ----------------------------------------------------------------------------

using Cells = ColumnCells;

void Text(const Cells& out, int column, int line, const char* text) {
    CellText(out, column, line, text);
}

void Fixed(const Cells& out, int column, int line, const char* format, float value) {
    CellFixed(out, column, line, format, value);
}

void FormatDate(std::int32_t code, char* text, std::size_t size) {
    FormatColumnPageDate(code, text, size);
}

// Lines 1 to 5: the head line, the rule with its two captions, the percentages of water one and
// of water two.
void DrawHead(const Cells& out) {
    // The identification comes from the working analysis, not from the blend table, so whatever is
    // loaded there at the time of a paint appears in the head. ColumnCopy therefore has to put the
    // working analysis back after borrowing it.
    const WaterAnalysis& a = WorkingAnalysis;
    char text[32];
    SetTextColor(out.dc, kBlack);
    Text(out, 2, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", a.sampleNumber);
    Text(out, 13, 1, text);
    Text(out, 26, 1, "Report Date:");
    FormatDate(a.reportDate, text, sizeof text);
    Text(out, 38, 1, text);
    Text(out, 50, 1, "Sampled:");
    FormatDate(a.sampleDate, text, sizeof text);
    Text(out, 58, 1, text);
    Text(out, 69, 1, "at");
    // Padded with zeros to four digits, so that 905 shows as 0905; the terminator after it cuts a
    // longer number to its first four characters.
    std::snprintf(text, sizeof text, "%04d", a.sampleTime);
    text[4] = '\0';
    Text(out, 72, 1, text);

    // The rule starts at column 24 and covers the seven value columns, up to column 80.
    const std::string rule(56, '_');
    TextOutA(out.dc, 24 * out.w, 3 * out.step, rule.c_str(), static_cast<int>(rule.size()));
    SetTextColor(out.dc, kWaterOne);
    // Each caption is 14 characters long. The first starts at column 24 + 28 - 14 = 38 and ends
    // where the second starts, at column 52, the middle of the rule.
    Text(out, 24 + 4 * kPoints - 14, 3, " % WATER ONE -");
    SetTextColor(out.dc, kWaterTwo);
    Text(out, 24 + 4 * kPoints, 3, "- % WATER TWO ");
    for (int k = 0; k < kPoints; ++k) {
        SetTextColor(out.dc, kWaterOne);
        Fixed(out, ValueColumn(k), 4, "%7.2f", BlendPagePercents[k]);
        SetTextColor(out.dc, kWaterTwo);
        // Water two's share is not stored but is the rest to 100: a point with 25.00 % of water
        // one shows 75.00 here.
        Fixed(out, ValueColumn(k), 5, "%7.2f", 100.0f - BlendPagePercents[k]);
    }
    SetTextColor(out.dc, kBlack);
}

// Hands the shared drawing routine of the same name (hence the leading ::) a function that gives
// the value of point k in row r: 0 the acid row, 1 the M row and 2 the P row. Display modes 1 and
// 2 take carbonic acid and the values of the mixed water itself; other modes take the acidity and
// the computed results.
void DrawAlkalinityRows(const Cells& out, int line) {
    const ProfileTableRecord& t = BlendProfile;
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    ::DrawAlkalinityRows(out, line, kPoints, [&](int k, int r) {
        if (r == 0)
            return species ? t.carbonicAcid[k] : t.acidity[k];
        const int slot = r == 1 ? IonSlot::MAlkalinity : IonSlot::PAlkalinity;
        const int result = r == 1 ? ResultSlot::MAlkalinity : ResultSlot::PAlkalinity;
        return species ? t.waters[k][slot] : t.results[k][result];
    });
}

// The treatment rows from `line`; returns the line after the last one drawn.
int DrawTreatmentRows(const Cells& out, int line) {
    const ProfileTableRecord& t = BlendProfile;
    // The first index must mean the same in value and status: 0 and 1 are the two products, 2 and
    // 3 the two metals. A mismatch would show a dose with the status of another treatment.
    TreatmentColumns columns{};
    columns.count = kPoints;
    for (int k = 0; k < kPoints; ++k) {
        columns.value[0][k] = t.productOneDose[k];
        columns.value[1][k] = t.productTwoDose[k];
        columns.value[2][k] = t.metalOneRate[k];
        columns.value[3][k] = t.metalTwoRate[k];
        columns.status[0][k] = t.productOneStatus[k];
        columns.status[1][k] = t.productTwoStatus[k];
        columns.status[2][k] = t.metalOneStatus[k];
        columns.status[3][k] = t.metalTwoStatus[k];
    }
    return ::DrawTreatmentRows(out, line, columns);
}

// The chemistry page from line 5 on. Returns the line at which drawing ended.
int DrawChemistry(const Cells& out, BlendPageState& s) {
    const ProfileTableRecord& t = BlendProfile;
    Text(out, 2, 5, "CATIONS");
    s.bandTop = 6 * out.step;
    for (const ChemistryRow& row : ChemistryRows()) {
        // A blendLine of 0 marks a row that has no place on this page.
        if (row.blendLine == 0)
            continue;
        const std::string label = ChemistryRowLabel(row);
        Text(out, 4, row.blendLine, label.c_str());
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), row.blendLine, row.format, t.waters[k][row.slot]);
    }
    Text(out, 2, 17, "ANIONS");
    s.alkalinityRowTop = 20 * out.step;
    DrawAlkalinityRows(out, 20);
    Text(out, 2, 31, "PARAMETERS");
    Text(out, 4, 34, "Calculated T.D.S.");
    for (int k = 0; k < kPoints; ++k)
        Fixed(out, ValueColumn(k), 34, "%7.2f", t.results[k][ResultSlot::TotalDissolvedSolids]);

    int line = 36;
    const int mode = BlendSettings.PhControlMode;
    if (mode == 1 || mode == 3) {
        Text(out, 4, line, ColumnAcidName(UnitSettings.acidChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.acidFeed[k]);
        ++line;
    }
    if (mode == 2 || mode == 3) {
        Text(out, 4, line, ColumnAlkaliName(UnitSettings.alkaliChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.alkaliFeed[k]);
        ++line;
    }
    return DrawTreatmentRows(out, line);
}

void DrawIndicators(const Cells& out, BlendPageState& s) {
    const ProfileTableRecord& t = BlendProfile;
    s.bandTop = 6 * out.step;
    // Both functions are asked with the same point number, so results and water of a column belong
    // to the same mixture. The returned line closes the band for the column copy.
    const int last = DrawIndicatorTable(
        out, 0, kPoints, ResultSite::BlendPage,
        [&](int k) -> const ResultVector& { return t.results[k]; },
        [&](int k) -> const float* { return t.waters[k]; });
    s.bandBottom = last * out.step;
}

void Paint(HWND page, bool chemistry) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    // The font has to be selected before the metrics are read, since cell width and line step
    // derive from them. With no ScreenFont the context's own font is measured and used.
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    BlendPageState& s = States()[page];
    s.cellWidth = tm.tmAveCharWidth;
    s.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    s.lineStep = ColumnPageLineStep(tm, chemistry);
    const Cells out{dc, s.cellWidth, s.lineStep};
    DrawHead(out);
    if (chemistry)
        s.bandBottom = DrawChemistry(out, s) * out.step;
    else
        DrawIndicators(out, s);
    // The former font goes back before EndPaint releases the context.
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(page, &ps);
}

// [SECTION] Column copy ------------------------------------------------------------------------

void ColumnCopy(HWND page, LPARAM lParam) {
    // Point k answers from column 25 + 8k up to column 32 + 8k, inside the band of table rows.
    const BlendPageState& s = States()[page];
    // Point 2, for example, answers in columns 41 to 48. A click outside the columns or the band
    // gives a negative number and copies nothing.
    const int k = HitColumn({s.cellWidth, s.lineHeight, s.bandTop, s.bandBottom}, LOWORD(lParam),
                            HIWORD(lParam), kPoints, 25, true);
    if (k < 0)
        return;
    // The copy function takes no arguments and works on global state, so the column's water is
    // loaded in place of the user's analysis for the length of the call. Saving must come before
    // loading, and restoring follows whether or not the copy succeeded.
    SaveWorkingAnalysis();
    char percent[kFormatBufferSize];
    FormatValueTrimmed(BlendPagePercents[k], 5, percent);
    const std::string description = std::string("Analysis at ") + percent + " %";
    LoadColumnAnalysis(BlendProfile.waters[k], BlendProfile.results[k], description);
    // A return of 0 counts as success; any other value, or a null pointer, leaves out the message.
    const bool copied = BlendColumnCopyAnalysis != nullptr && BlendColumnCopyAnalysis() == 0;
    RestoreWorkingAnalysis();
    if (copied)
        MessageBoxA(page, (std::string("Analysis at ") + percent + "% Copied").c_str(),
                    "Analysis copied to the Windows clipboard", MB_OK | MB_ICONINFORMATION);
}

// [SECTION] Commands ---------------------------------------------------------------------------

void RedrawAlkalinity(HWND page, std::int16_t mode) {
    // The mode is stored before the check below, so a page that has not been painted yet shows the
    // new choice with its first paint.
    AlkalinityDisplayMode = mode;
    const BlendPageState& s = States()[page];
    if (s.lineStep == 0)
        return;
    // Drawn at once, outside WM_PAINT, so BeginPaint cannot be used, and the context must be given
    // back with ReleaseDC after the old font is restored.
    HDC dc = GetDC(page);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    SetTextColor(dc, kBlack);
    const Cells out{dc, s.cellWidth, s.lineStep};
    DrawAlkalinityRows(out, s.alkalinityRowTop / s.lineStep);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(page, dc);
}

void PrintThisPage(HWND page) {
    PrintJobMode = 1;
    RenderTarget = 1;
    // The page is disabled while printing, which keeps the user from starting another of its
    // commands in the middle of the job.
    EnableWindow(page, FALSE);
    PrintBlendProfile();
    RenderTarget = 0;
    EnableWindow(page, TRUE);
    RepaintPage(page, FALSE, false);
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

// PRINT ALL: water one's and water two's chemistry and indicator pages, then the blend report and
// the blend's chemistry table, as one job while the blend is current; a cancelled report ends the
// batch.
void PrintAll(HWND page) {
    // Mode 0 starts a batch that goes on to the blend, and mode 2 is set before its last part,
    // PrintBlendProfile. Without a current blend, mode 1 stays for the whole run.
    PrintJobMode = ComputedFlags.blendTable == 1 ? 0 : 1;
    EnableWindow(page, FALSE);
    // ReportWater is global and changes with each pass of the loop, so the value found here is put
    // back after the loop and also on both cancelled exits inside it.
    const std::int16_t reportWater = ReportWater;
    for (int w : {WaterSlot::WaterOne, WaterSlot::WaterTwo}) {
        const auto water = static_cast<std::int16_t>(ReportWaterOfSlot(w));
        const StoredWater& stored = StoredWaters[w];
        ReportWater = water;
        PrintChemistryPage(static_cast<std::int16_t>(w), &stored.results, &stored.analysis,
                           &stored.texts);
        if (PrintCancelled(page)) {
            ReportWater = reportWater;
            return;
        }
        // Set again so that the indicator page reports on the same water even if printing the
        // chemistry page has changed it.
        ReportWater = water;
        PrintIndicatorSummary();
        if (PrintCancelled(page)) {
            ReportWater = reportWater;
            return;
        }
    }
    ReportWater = reportWater;
    if (ComputedFlags.blendTable == 1) {
        OperatingRangeFlag = 0;
        PrintBlendReport();
        if (PrintCancelled(page))
            return;
        PrintJobMode = 2;
        PrintBlendProfile();
    }
    RenderTarget = 0;
    EnableWindow(page, TRUE);
    RepaintPage(page, FALSE, false);
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

void CopyPage(HWND page, int type) {
    ReportBuffer.richText = 0;
    CopyReport(page, type);
}

void ChangeRange(HWND page) {
    if (BlendRangeDialog != nullptr)
        BlendRangeDialog(page);
    // The dialog returns nothing that tells whether the range changed, so the table is marked as
    // not current and computed anew in either case.
    ComputedFlags.blendTable = 0;
    CalcBlend(page);
    SetFocus(page);
    RepaintPage(page, FALSE, false);
    RepaintPage(MainWindow, FALSE, false);
}

// Warns and resets the graph choice only when no product (or metal) is selected while the first
// graph slot holds 89 (or 94). If either condition fails, nothing happens.
void NoModelRule(Choice c) {
    const bool product = c == Choice::AnyProduct;
    if (product ? (AnyProductSelected != 0 || GraphSlots[0] != 89)
                : (AnyMetalSelected != 0 || GraphSlots[0] != 94))
        return;
    WarnGraph(nullptr, product ? kNoProductText : kNoMetallurgyText);
    ResetGraphChoice();
}

// A product or metallurgy choice: the current profiles and blend are computed for it.
void RunChoice(HWND page, Choice c) {
    const bool made = Choose(page, c);
    RepaintPage(MainWindow, TRUE, false);
    SetFocus(page);
    if (made) {
        RepaintPage(page, FALSE, false);
        // The profiles are recomputed before the product change marks are cleared, and the blend
        // follows only if it was current; a blend that has not been computed is not started by a
        // choice.
        RecalcComputedProfiles(page);
        if (c == Choice::AnyProduct)
            PhProductChanged = TempProductChanged = 0;
        if (ComputedFlags.blendTable == 1) {
            CalcBlend(page);
            RepaintBlendPages();
        }
    }
    // Runs even when the choice was not made, because a cancelled choice can leave no product or
    // metal selected.
    if (c == Choice::AnyProduct || c == Choice::AnyMetal)
        NoModelRule(c);
    RepaintPage(page, FALSE, true);
    RepaintPage(MainWindow, TRUE, true);
}

// Two command numbers lead to the same choice for each product. On false the target is left
// untouched, so the caller may read it only after true.
bool ChoiceOfCommand(int id, Choice* c) {
    switch (id) {
    case PageCommand::CmdNewProductOne:
    case kCmdProductOne:
        *c = Choice::ProductOne;
        return true;
    case PageCommand::CmdNewProductTwo:
    case kCmdProductTwo:
        *c = Choice::ProductTwo;
        return true;
    case PageCommand::CmdNewMetalOne:
        *c = Choice::MetalOne;
        return true;
    case PageCommand::CmdNewMetalTwo:
        *c = Choice::MetalTwo;
        return true;
    case PageCommand::CmdPickProduct:
        *c = Choice::AnyProduct;
        return true;
    case PageCommand::CmdPickMetal:
        *c = Choice::AnyMetal;
        return true;
    default:
        return false;
    }
}

void HandleCommand(HWND page, bool chemistry, int id) {
    switch (id) {
    case PageCommand::CmdPrint:
        if (chemistry) {
            PrintThisPage(page);
        } else {
            EnableWindow(page, FALSE);
            PrintJobMode = 1;
            PrintBlendReport();
            PrintJobMode = 0;
            RenderTarget = 0;
            EnableWindow(page, TRUE);
            RepaintPage(page, FALSE, false);
            PrintJobState.abort = 0;
        }
        return;
    case PageCommand::CmdPrintAll:
        PrintAll(page);
        return;
    case PageCommand::CmdCopy:
        CopyPage(page,
                 chemistry ? ReportType::BlendChemistryPage : ReportType::BlendIndicatorsPage);
        return;
    case PageCommand::CmdCopyAll:
        CopyPage(page, ReportType::BlendResults);
        return;
    case PageCommand::CmdAlkAsPM:
    case PageCommand::CmdAlkAsHco3Co3:
        // Both pages carry the same menu, so the indicator page can receive these commands too; it
        // has no alkalinity rows from this table and ignores them.
        if (chemistry)
            RedrawAlkalinity(page, id == PageCommand::CmdAlkAsPM ? 0 : 1);
        return;
    case PageCommand::CmdChangeRange:
        ChangeRange(page);
        return;
    default:
        break;
    }
    Choice c;
    if (ChoiceOfCommand(id, &c))
        RunChoice(page, c);
}

// [SECTION] Window procedures and registration ---------------------------------------------------

LRESULT BlendPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool chemistry) {
    switch (message) {
    case WM_PAINT:
        Paint(page, chemistry);
        return 0;
    case WM_RBUTTONDOWN:
        ColumnCopy(page, lParam);
        return 0;
    case WM_MOVE:
        // The indicator page is repainted whole after a move, without erasing the background, and
        // the message ends here; the chemistry page leaves it to the shared handling.
        if (!chemistry) {
            InvalidateRect(page, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Windows may give the same handle to a later window, which would otherwise start with the
        // metrics of this one. The message then goes on to the shared handling.
        States().erase(page);
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The two close commands go on to the shared handling. Other commands end here with 0,
        // including numbers that HandleCommand does not know.
        if (id == PageCommand::CmdClose || id == PageCommand::CmdCloseAllPages)
            break;
        HandleCommand(page, chemistry, id);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // Goes straight to the default procedure, past the shared handling.
        return DefWindowProcA(page, message, wParam, lParam);
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

HWND OpenPage(bool chemistry) {
    const int role = chemistry ? PageRole::BlendChemistry : PageRole::BlendIndicators;
    // Keeps one window per page kind: an open page is repainted and returned instead of a second
    // one being made. Otherwise the window classes must already be registered.
    if (HWND open = PageOfRole(role); IsPageOpen(open)) {
        RepaintPage(open, FALSE, true);
        return open;
    }
    // The chemistry page appears without taking the activation, while the indicator page is shown
    // and activated.
    return CreateResultPage(
        chemistry ? "DisplayCycledWater" : "DisplayCycledValues",
        chemistry ? "MIXED WATER CHEMISTRY" : "MIXED WATER DEPOSITION POTENTIAL INDICATORS", 0,
        role, chemistry ? PageHomeId::Chemistry : PageHomeId::Indicators, chemistry ? 40 : 54, 82,
        74, chemistry ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
}

} // namespace

// Windows passes a window procedure just the four standard arguments, so each class has its own
// procedure to supply the page kind.
LRESULT CALLBACK CycledWaterWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BlendPageProc(page, message, wParam, lParam, true);
}

LRESULT CALLBACK CycledValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BlendPageProc(page, message, wParam, lParam, false);
}

HWND OpenBlendChemistryPage() {
    return OpenPage(true);
}

HWND OpenBlendIndicatorPage() {
    return OpenPage(false);
}

int RegisterBlendPageClasses(HINSTANCE instance) {
    const PageClassRow rows[] = {{177, CycledWaterWndProc, kMenuProfileChemistry},
                                 {174, CycledValuesWndProc, kMenuProfileChemistry}};
    return RegisterPageClasses(instance, rows);
}
