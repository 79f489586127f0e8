// The two source pages of the multi-source mix: a column per source water of the store, each
// under its weight percent. They show the sources as the store holds them; painting computes
// nothing and writes nothing shared.
//
// [SECTION] Drawing
// [SECTION] Column copy
// [SECTION] Commands and window procedures
#include "pages/mix_pages.h"

#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "input/dates.h"
#include "pages/column_pages.h"
#include "pages/mix_page_commands.h"
#include "pages/result_page.h"
#include "products/product_selection.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/screen_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

int (*MixColumnCopyAnalysis)() = CopyAnalysis;
const StartValues kStartValues(RecordGroup::Program, MixColumnCopyAnalysis);

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkBlue = RGB(0, 0, 127);

// What a source page keeps from its last paint: its metrics and the band of its table rows.
struct SourcePageState {
    int cellWidth = 0;  // 0 until the first paint
    int lineHeight = 0; // 0 until the first paint
    int bandTop = 0;
    int bandBottom = 0;
};

std::map<HWND, SourcePageState>& States() {
    static std::map<HWND, SourcePageState> states;
    return states;
}

// [SECTION] Drawing ----------------------------------------------------------------------------

// The head line: the mix's sample number and time beside its date, the same on every mix page.
void DrawHead(const ColumnCells& out, bool chemistry) {
    const WaterAnalysis& mix = MixResult.water;
    char text[32];
    SetTextColor(out.dc, kBlack);
    CellText(out, 3, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", mix.sampleNumber);
    CellText(out, 14, 1, text);
    CellText(out, 21, 1, "Report Date:");
    FormatColumnPageDate(MixDate, text, sizeof text);
    CellText(out, 34, 1, text);
    CellText(out, 47, 1, "Sampled:");
    CellText(out, 56, 1, text);
    CellText(out, 67, 1, "at");
    FormatSampleTime(mix.sampleTime, text);
    if (!chemistry)
        SetTextColor(out.dc, kDarkBlue);
    CellText(out, 72, 1, text);
    SetTextColor(out.dc, kBlack);
}

// Line 3: a rule over each column and " WEIGHT % " centred on them; line 4: the weights.
void DrawWeights(const ColumnCells& out, int count, const char* heading) {
    SetTextColor(out.dc, kDarkBlue);
    for (int k = 0; k < count; ++k)
        TextOutA(out.dc, ValueColumn(k) * out.w, 3 * out.step, "________", 8);
    CellText(out, 4 * count + 24 - 5, 3, " WEIGHT % ");
    SetTextColor(out.dc, kBlack);
    CellText(out, 2, 4, heading);
    SetTextColor(out.dc, kDarkBlue);
    for (int k = 0; k < count; ++k)
        CellFixed(out, ValueColumn(k), 4, "%7.2f", MixSourceStore.weightPercent[k]);
    SetTextColor(out.dc, kBlack);
}

// The pH-control rows name the chemicals; a source is not dosed, so its cells stay empty.
int DrawPhControl(const ColumnCells& out, int line) {
    const int mode = BlendSettings.PhControlMode;
    if (mode != 0) {
        ++line;
        CellText(out, 2, line, "pH CONTROL");
        ++line;
    }
    ++line;
    if (mode == 1 || mode == 3)
        CellText(out, 4, line++, ColumnAcidName(UnitSettings.acidChoice));
    if (mode == 2 || mode == 3)
        CellText(out, 4, line++, ColumnAlkaliName(UnitSettings.alkaliChoice));
    return line;
}

TreatmentColumns SourceTreatments(int count) {
    const MixSourceStoreRecord& m = MixSourceStore;
    TreatmentColumns t{};
    t.count = count;
    for (int k = 0; k < count; ++k) {
        t.value[0][k] = m.productOneDose[k];
        t.value[1][k] = m.productTwoDose[k];
        t.value[2][k] = m.metalOneRate[k];
        t.value[3][k] = m.metalTwoRate[k];
        t.status[0][k] = m.productOneStatus[k];
        t.status[1][k] = m.productTwoStatus[k];
        t.status[2][k] = m.metalOneStatus[k];
        t.status[3][k] = m.metalTwoStatus[k];
    }
    return t;
}

// The chemistry rows of the sources from line 5; returns the line at which drawing ended.
int DrawSourceChemistry(const ColumnCells& out, int count) {
    for (const ChemistryRow& row : ChemistryRows()) {
        if (row.mixLine == 0)
            continue;
        const std::string label = ChemistryRowLabel(row);
        CellText(out, 4, row.mixLine, label.c_str());
        for (int k = 0; k < count; ++k) {
            const int column = ValueColumn(k);
            if (row.slot < 0) {
                CellText(out, column, row.mixLine, "    N/A");
            } else if (row.format == nullptr) {
                char text[kFormatBufferSize];
                FormatValue7(text, MixSourceStore.waters[k].values[row.slot]);
                CellText(out, column, row.mixLine, text);
            } else {
                CellFixed(out, column, row.mixLine, row.format,
                          MixSourceStore.waters[k].values[row.slot]);
            }
        }
    }
    CellText(out, 2, 16, "ANIONS");
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    DrawAlkalinityRows(out, 19, count, [&](int k, int r) {
        const float* w = MixSourceStore.waters[k].values;
        const ResultVector& results = MixSourceStore.results[k];
        switch (r) {
        case 0:
            return species ? MixSourceDissolvedCo2(k) : MixSourceAcidity(k);
        case 1:
            return species ? w[IonSlot::MAlkalinity] : results[ResultSlot::MAlkalinity];
        default:
            return species ? w[IonSlot::PAlkalinity] : results[ResultSlot::PAlkalinity];
        }
    });
    CellText(out, 2, 30, "PARAMETERS");
    CellText(out, 4, 36, "Calculated T.D.S.");
    for (int k = 0; k < count; ++k)
        CellFixed(out, ValueColumn(k), 36, "%7.2f",
                  MixSourceStore.results[k][ResultSlot::TotalDissolvedSolids]);
    const int line = DrawPhControl(out, 37);
    const TreatmentColumns treatments = SourceTreatments(count);
    return DrawTreatmentRows(out, line, treatments);
}

void Paint(HWND page, bool chemistry) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SourcePageState& s = States()[page];
    s.cellWidth = tm.tmAveCharWidth;
    s.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    const ColumnCells out{dc, s.cellWidth, ColumnPageLineStep(tm, chemistry)};
    const int count = MixSourceCount();
    DrawHead(out, chemistry);
    DrawWeights(out, count, chemistry ? "CATIONS" : "");
    if (chemistry) {
        s.bandTop = 4 * out.step;
        s.bandBottom = DrawSourceChemistry(out, count) * out.step;
    } else {
        s.bandTop = 5 * out.step;
        const int last = DrawIndicatorTable(
            out, 1, count, ResultSite::MixSourcePage,
            [](int k) -> const ResultVector& { return MixSourceStore.results[k]; },
            [](int k) -> const float* { return MixSourceStore.waters[k].values; });
        s.bandBottom = last * out.step;
    }
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(page, &ps);
}

// [SECTION] Column copy ------------------------------------------------------------------------

// The source's analysis goes to the analysis clipboard through the working analysis, which is
// given back afterwards.
void ColumnCopy(HWND page, LPARAM lParam) {
    // Source k answers from column 25 + 8k up to column 32 + 8k, inside the band of table rows;
    // every column the page paints answers.
    const SourcePageState& s = States()[page];
    const int k = HitColumn({s.cellWidth, s.lineHeight, s.bandTop, s.bandBottom}, LOWORD(lParam),
                            HIWORD(lParam), MixSourceCount(), 25, true);
    if (k < 0 || !SaveWorkingAnalysis())
        return;
    CopyAnalysisValues(WorkingAnalysis.values, MixSourceStore.waters[k].values);
    const bool copied = MixColumnCopyAnalysis != nullptr && MixColumnCopyAnalysis() == 0;
    RestoreWorkingAnalysis();
    if (!copied)
        return;
    char weight[kFormatBufferSize];
    FormatValueTrimmed(MixSourceStore.weightPercent[k], 5, weight);
    const std::string text = std::string("Mix Water ") + weight + " Analysis Copied";
    MessageBoxA(page, text.c_str(), "Analysis copied to the Windows clipboard",
                MB_OK | MB_ICONINFORMATION);
}

// [SECTION] Commands and window procedures -------------------------------------------------------

// A recomputation is never re-entered from a focus that one of its message boxes gives back.
bool FocusRecomputing = false;

const StartValues kMoreStartValues(RecordGroup::Program, FocusRecomputing);

// The indicators page keeps the source water's temperature profile current for its PRINT and
// COPY (only while a source water is entered: there is no profile of none), then applies the rule
// of the profile pages: with graph slot 0 on product one's dosage and no dosage product, the slot
// is reset and the page closes.
void SourceIndicatorsFocus(HWND page) {
    if (EnteredWater(WaterSlot::Source) && !FocusRecomputing &&
        (TempProductChanged == 1 || ComputedFlags.tempProfile != 1)) {
        FocusRecomputing = true;
        if (CalcTempProfile(MainWindow)) {
            TempProductChanged = 0;
            ComputedFlags.tempProfile = 1;
        }
        FocusRecomputing = false;
        InvalidateRect(page, nullptr, TRUE);
        UpdateWindow(page);
        if (MainWindow != nullptr) {
            InvalidateRect(MainWindow, nullptr, TRUE);
            UpdateWindow(MainWindow);
        }
    }
    if (AnyProductSelected == 0 && GraphSlots[0] == 89) {
        MessageBoxA(nullptr,
                    "I'm sorry - No Product is selected.  No dosage profile can be displayed.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        GraphSlots[0] = 0;
        GraphChoice.Lead = 0;
        GraphChoice.Count = 0;
        GraphChoice.Kinds[0] = 0;
        SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
    }
}

LRESULT SourcePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool chemistry) {
    switch (message) {
    case WM_CREATE:
        // A mix read without its date (an older workspace) shows today's.
        if (MixDate == 0)
            MixDate = CurrentDateCode();
        break;
    case WM_PAINT:
        Paint(page, chemistry);
        return 0;
    case WM_RBUTTONDOWN:
        ColumnCopy(page, lParam);
        return 0;
    case WM_DESTROY:
        States().erase(page);
        break;
    case WM_COMMAND:
        RunMixPageCommand(page, LOWORD(wParam),
                          chemistry ? MixPageKind::SourceChemistry : MixPageKind::SourceIndicators);
        return 0;
    case WM_SETFOCUS:
        if (chemistry)
            return DefWindowProcA(page, message, wParam, lParam);
        SourceIndicatorsFocus(page);
        return 0;
    case WM_MOVE:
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

} // namespace

LRESULT CALLBACK MixedWaterWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return SourcePageProc(page, message, wParam, lParam, true);
}

LRESULT CALLBACK MixedValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return SourcePageProc(page, message, wParam, lParam, false);
}

int MixSourcePageWidth() {
    const int last = MixSourceCount() - 1;
    const int width = last < 8 ? 82 : 82 + 11 * (last - 7);
    // Room for the last column's seven characters and a blank after them.
    return std::max(width, ValueColumn(last) + 8);
}

namespace {

HWND OpenSourcePage(bool chemistry) {
    const int role = chemistry ? PageRole::MixSourceChemistry : PageRole::MixSourceIndicators;
    const int width = MixSourcePageWidth();
    const OpenPageEntry& entry = OpenPageRegistry[role];
    if (entry.open && entry.window != nullptr && IsWindow(entry.window)) {
        // The sources may have grown since: the page takes the width its columns need.
        const CellMetrics cell = ReadCellMetrics(MainWindow);
        SetWindowPos(entry.window, nullptr, 0, 0, width * cell.width, 74 * cell.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(entry.window, chemistry ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
        InvalidateRect(entry.window, nullptr, TRUE);
        UpdateWindow(entry.window);
        return entry.window;
    }
    return CreateResultPage(
        chemistry ? "DisplayMixedWater" : "DisplayMixedValues",
        chemistry ? "CHEMISTRY OF WATER SOURCES MIXED"
                  : "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS",
        0, role, chemistry ? PageHomeId::MixSourceChemistry : PageHomeId::MixSourceIndicators,
        chemistry ? 40 : 54, width, 74, chemistry ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
}

} // namespace

HWND OpenMixSourceChemistryPage() {
    return OpenSourcePage(true);
}

HWND OpenMixSourceIndicatorPage() {
    return OpenSourcePage(false);
}
