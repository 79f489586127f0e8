// MUWndProc: the water chemistry page of one water.
#include "pages/water_chemistry_page.h"

#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/page_print.h"
#include "pages/result_page.h"
#include "state/app_state.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "textreports/report_water_view.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"
#include "ui/screen_fonts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Paints one water's analysis as a fixed-pitch table and opens, or reuses, the window that shows
// it. OpenWaterChemistryPage turns ReportWater into a kind; the kind kept in the window's
// ResultPageState then decides the title, the water and the feeds. At WM_PAINT the window
// procedure first refreshes that water, then PaintPage reads it through PageWater and draws it.
// Rows come from the two ion tables, with labels built at every paint from the current
// UnitSettings. Messages not handled here pass to ResultPageHandleShared and then to
// DefWindowProcA.
struct IonRow {
    // Null for the two alkalinity rows, whose name RowLabel takes from the alkalinity form.
    const char* name;
    // Index into UnitSettings.choices and key into kBases, or one of the negative row markers
    // below.
    int unitField;
    // Index into WaterAnalysis::values; -1 for cyanide, which has no slot there.
    int slot;
};

// Basis texts by unit field, indexed by the unit choice; nullptr ends a list.
struct BasisList {
    int unitField;
    // Entries left out of an initializer are null. The longest list has seven texts, so a null
    // still follows it.
    const char* texts[8];
};

// Lists are found by unitField, so their order is free, but the order inside a list is the meaning
// of the choice: choice 2 is "(as NaCl)" for field 2 and "(Fr Deg)" for field 0. The literals are
// split after \xB0 because the F of "Fr" would otherwise be read as another hex digit.
const BasisList kBases[] = {
    {0, {"(as Ca)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {1, {"(as Mg)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {2, {"(as Na)", "(as CaCO_3)", "(as NaCl)", "(Fr Deg)", "(Ger Deg)"}},
    {3, {"(as K)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {4, {"(as Fe)", "(as CaCO_3)", "(as Fe_2O_3)", "(Fr Deg)", "(Ger Deg)"}},
    {26,
     {"(as Mn)", "(as MnO)", "(as CaCO_3)",
      "(\xB0"
      "Fr)",
      "(\xB0"
      "Ger)",
      " (epm)"}},
    {5, {"(as NH_3)", "(as CaCO_3)", "(as N)", "(Fr Deg)", "(Ger Deg)"}},
    // Aluminium and boron follow the fields the water form and the reports use.
    {7, {"(as Al)", "(as CaCO_3)", "(as Al_2O_3)", "(Fr Deg)", "(Ger Deg)"}},
    {24, {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)", "(epm)"}},
    {8, {"(as B)", "(as CaCO_3)", "(as B_2O_5)", "(Fr Deg)", "(Ger Deg)"}},
    {9, {"(as Cl)", "(as CaCO_3)", "(as NaCl)", "(Fr Deg)", "(Ger Deg)"}},
    {10, {"(as SO_4)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)"}},
    {14, {"(as SiO_2)", "(as CaCO_3)", "(as Si)", "(Fr Deg)", "(Ger Deg)"}},
    {15, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(Fr Deg)", "(Ger Deg)"}},
    {25, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", "(Fr Deg)", "(Ger Deg)", "(as epm)"}},
    {13, {"(as H2S)", "(as CaCO_3)", "(as S)", "(Fr Deg)", "(Ger Deg)"}},
    {16, {"(as F)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {17, {"(as NO_3)", "(as CaCO_3)", "(Fr Deg)", "(Ger Deg)"}},
    {18, {"(^oF)", "(^oC)", "(^oK)"}},
};

const IonRow kCations[] = {
    {"Calcium", 0, 7}, {"Magnesium", 1, 8},   {"Sodium", 2, 9},   {"Potassium", 3, 17},
    {"Iron", 4, 11},   {"Manganese", 26, 35}, {"Ammonia", 5, 10}, {"Aluminum", 7, 12},
    {"Zinc", 24, 34},  {"Boron", 8, 18},
};

// The markers are negative so that they cannot equal a unit field. RowLabel must test for them
// before it uses unitField as an index.
constexpr int kCyanideRow = -1;
constexpr int kAlkalinityM = -2;
constexpr int kAlkalinityP = -3;

const IonRow kAnions[] = {
    {"Chloride", 9, 2},
    {"Sulfate", 10, 3},
    {nullptr, kAlkalinityM, 13},
    {nullptr, kAlkalinityP, 14},
    {"Oxalic acid", 23, 27},
    {"Silica", 14, 4},
    {"Phosphate", 15, 5},
    {"Pyrophosphate", 25, 16},
    {"H2S ", 13, 19},
    {"Cyanide ", kCyanideRow, -1},
    {"Fluoride", 16, 6},
    {"Nitrate", 17, 20},
};

// Forms 2 and 3 report bicarbonate and carbonate instead of M and P alkalinity, so there the basis
// depends on which of the two rows asks; the other forms give both rows the same text.
const char* AlkalinityBasis(int form, bool carbonate) {
    switch (form) {
    case 1:
        return "(as CaCO_3)";
    case 2:
    case 3:
        return carbonate ? "(as CO_3)" : "(as HCO_3)";
    case 4:
        return "(ml N/30)";
    case 5:
        return "(epm)";
    case 6:
        return "(Fr Deg)";
    case 7:
        return "(Ger Deg)";
    default:
        return "";
    }
}

// Joins name and basis without a space, as in "Calcium(as CaCO_3)" for choice 1. A label too long
// for the buffer is cut by snprintf and stays terminated.
void RowLabel(const IonRow& row, char* label, std::size_t size) {
    const int form = UnitSettings.alkalinityForm;
    const bool bicarbonateForm = form == 2 || form == 3;
    if (row.unitField == kAlkalinityM) {
        std::snprintf(label, size, "%s%s", bicarbonateForm ? "Bicarbonate" : "\"M\" Alkalinity",
                      AlkalinityBasis(form, false));
    } else if (row.unitField == kAlkalinityP) {
        std::snprintf(label, size, "%s%s", bicarbonateForm ? "Carbonate" : "\"P\" Alkalinity",
                      AlkalinityBasis(form, true));
    } else if (row.unitField == kCyanideRow) {
        std::snprintf(label, size, "%s(as HCN)", row.name);
    } else {
        // The branches above have taken the negative markers, so unitField is a valid index here.
        std::snprintf(label, size, "%s%s", row.name,
                      IonBasisText(row.unitField, UnitSettings.choices[row.unitField]));
    }
}

// The code holds years since 1900, month and day as decimal digits: 1040315 gives 104 + 1900 =
// 2004, month 3, day 15, printed as 03-15-2004 for order 0, 15-03-2004 for order 1 and 2004-03-15
// otherwise. A code of 0 prints as day and month 00 of 1900.
void FormatDate(std::int32_t code, char* text, std::size_t size) {
    const long year = code / 10000 + 1900;
    const long month = code / 100 % 100;
    const long day = code % 100;
    switch (UnitSettings.choices[UnitField::DateOrder]) {
    case 0:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", month, day, year);
        break;
    case 1:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", day, month, year);
        break;
    default:
        std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", year, month, day);
        break;
    }
}

// hhmm: the digits of the time left-padded with '0' to four and cut after four.
void FormatTime(int time, char* text) {
    // Room for any 32-bit int with its sign and terminator. The caller's buffer needs five bytes:
    // 930 becomes "0930" and 12345 becomes "1234".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", time);
    std::string padded(digits);
    if (padded.size() < 4)
        padded.insert(0, 4 - padded.size(), '0');
    // After the padding there are at least four characters, so the copy stays inside the string;
    // it brings no terminator, which the next line adds.
    std::memcpy(text, padded.data(), 4);
    text[4] = '\0';
}

// Converts column and line to pixels, so the layout below can be written in character cells. It
// borrows the device context and must not outlive it.
class CellWriter {
public:
    CellWriter(HDC dc, CellMetrics cell) : dc_(dc), cell_(cell) {}
    void Text(int column, int line, const char* text) {
        DrawMarkupText(dc_, column * cell_.width, line * cell_.height, text,
                       static_cast<int>(std::strlen(text)));
    }
    void Value(int column, int line, float value) {
        char text[kFormatBufferSize];
        FormatValue7(text, value);
        Text(column, line, text);
    }

private:
    HDC dc_;
    CellMetrics cell_;
};

// The water the page shows, chosen as the reports choose it; ReportWater is left as it was.
ReportWaterView PageWater(int kind) {
    // SelectReportWater takes no argument, so the page's kind is put into the global for the
    // length of the call. Without the restore, painting a page would change which water the rest
    // of the program reports on.
    const std::int16_t saved = ReportWater;
    ReportWater = static_cast<std::int16_t>(kind);
    ReportWaterView view = SelectReportWater();
    ReportWater = saved;
    return view;
}

// Expects the water to be up to date already, since it draws the stored values without checking
// them.
void PaintPage(HWND page, HDC dc) {
    const ResultPageState& state = ResultPageStateOf(page);
    const ReportWaterView view = PageWater(state.kind);
    // The identification is the shown water's own: a target water keeps the head it was
    // computed with.
    const WaterAnalysis& water = *view.analysis;
    const WaterAnalysis& id = water;

    // Must come before GetTextMetricsA, because the cell size is measured from the selected font.
    // With no ScreenFont, the context's own font is used and measured instead.
    HGDIOBJ oldFont = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    CellWriter out(dc, {static_cast<int>(tm.tmAveCharWidth),
                        static_cast<int>(tm.tmHeight + tm.tmExternalLeading)});
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);

    char text[64];
    out.Text(4, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", id.sampleNumber);
    out.Text(14, 1, text);
    out.Text(22, 1, "Report Date:");
    FormatDate(id.reportDate, text, sizeof text);
    out.Text(35, 1, text);
    out.Text(48, 1, "Sampled:");
    FormatDate(id.sampleDate, text, sizeof text);
    out.Text(57, 1, text);
    out.Text(68, 1, "at");
    FormatTime(id.sampleTime, text);
    out.Text(71, 1, text);

    out.Text(2, 4, "CATIONS");
    out.Text(42, 4, "ANIONS");
    int line = 5;
    for (const IonRow& row : kCations) {
        RowLabel(row, text, sizeof text);
        out.Text(4, line, text);
        out.Value(28, line, water.values[row.slot]);
        ++line;
    }
    const int lastCation = line - 1;
    line = 5;
    for (const IonRow& row : kAnions) {
        RowLabel(row, text, sizeof text);
        out.Text(44, line, text);
        // The cyanide test has to come first: that row's slot is -1 and must never index values.
        out.Value(68, line, row.unitField == kCyanideRow ? TotalCyanide : water.values[row.slot]);
        ++line;
    }
    const int lastAnion = line - 1;

    const int p = lastAnion > lastCation ? lastAnion + 1 : lastCation + 3;
    out.Text(2, p, "PARAMETERS");
    out.Text(4, p + 1, "pH");
    out.Value(28, p + 1, water.values[IonSlot::Ph]);
    std::snprintf(
        text, sizeof text, "Temperature%s",
        IonBasisText(UnitField::Temperature, UnitSettings.choices[UnitField::Temperature]));
    out.Text(4, p + 2, text);
    out.Value(28, p + 2, water.values[IonSlot::Temperature]);
    out.Text(4, p + 3, "Calculated T.D.S.");
    out.Value(28, p + 3, (*view.results)[ResultSlot::TotalDissolvedSolids]);

    // The source water, kind 0, gets no feed lines.
    if (state.kind > 0 && state.kind <= 5) {
        // The feeds that brought a target water to its target; waters one and two show 0.0.
        const bool target = state.kind <= 3;
        // Kinds 1 to 3 map to feed entries 0 to 2; the target test keeps kinds 4 and 5 from
        // indexing the feeds.
        const float acidDose = target ? TargetFeeds.acid[state.kind - 1] : 0.0f;
        const float alkaliDose = target ? TargetFeeds.alkali[state.kind - 1] : 0.0f;
        line = p + 4;
        // Mode 1 shows the acid, mode 2 the alkali and mode 3 both. As line advances only when the
        // acid is drawn, the alkali stands on p + 4 in mode 2 and on p + 5 in mode 3.
        if (PhControlMode == 1 || PhControlMode == 3) {
            out.Text(4, line, AcidFeedName(UnitSettings.acidChoice));
            out.Value(28, line, acidDose);
            ++line;
        }
        if (PhControlMode == 2 || PhControlMode == 3) {
            out.Text(4, line, AlkaliFeedName(UnitSettings.alkaliChoice));
            out.Value(28, line, alkaliDose);
        }
    }

    // The comment goes on the line below the heading so that both stay readable.
    out.Text(42, p, "COMMENTS");
    // A water without identification texts is treated as having an empty comment.
    const char* comment = view.identity.texts != nullptr ? view.identity.texts->line[4] : "";
    if (comment[0] != '\0') {
        char shown[21];
        // At most 20 characters are shown, which from column 44 end at column 63 of the 80-cell
        // page; the buffer has one more byte for the terminator.
        std::snprintf(shown, sizeof shown, "%.20s", comment);
        out.Text(44, p + 1, shown);
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

// For kind 3 the result follows the current TargetSettings.IndexKind, so the title of an open
// index page can go out of date; WM_PAINT sets it again for that reason.
const char* PageTitle(int kind) {
    switch (kind) {
    case 1:
        return "SOURCE WATER ANALYSIS AT pH TARGET";
    case 2:
        return "SOURCE WATER ANALYSIS AT D.I.C. TARGET";
    case 3:
        switch (TargetSettings.IndexKind) {
        case 1:
            return "SOURCE WATER ANALYSIS AT R.S.I. TARGET";
        case 2:
            return "SOURCE WATER ANALYSIS AT SATURATION TARGET";
        default:
            return "SOURCE WATER ANALYSIS AT L.S.I. TARGET";
        }
    case 4:
        return "WATER ONE ANALYSIS";
    case 5:
        return "WATER TWO ANALYSIS";
    default:
        return "SOURCE WATER ANALYSIS";
    }
}

// Kinds 0, 4 and 5 share one role, so opening water one or two takes over an open source water
// page instead of adding a window.
int PageRoleOf(int kind) {
    switch (kind) {
    case 1:
        return PageRole::PhTargetChemistry;
    case 2:
        return PageRole::DicTargetChemistry;
    case 3:
        return PageRole::IndexTargetChemistry;
    default:
        return PageRole::SourceChemistry;
    }
}

} // namespace

// Never returns null: an unknown field, a choice outside 0 to 7 or one past the end of a shorter
// list gives an empty text, so callers can print the result directly. Field 0 with choice 4, for
// example, gives "".
const char* IonBasisText(int unitField, int choice) {
    for (const BasisList& list : kBases) {
        if (list.unitField != unitField)
            continue;
        if (choice < 0 || choice >= 8)
            return "";
        return list.texts[choice] != nullptr ? list.texts[choice] : "";
    }
    return "";
}

LRESULT CALLBACK MUWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // The kind can be relied on this early because CreateResultPage fills the state before
        // WM_CREATE is sent.
        const ResultPageState& state = ResultPageStateOf(page);
        if (state.kind >= 1 && state.kind <= 3)
            RefreshPageWater(state); // a stale target is computed before the page shows it
        return 0;
    }
    case WM_PAINT: {
        ResultPageState& state = ResultPageStateOf(page);
        if (state.kind == 3) // the index target's title names the index kind it shows
            KeepPageTitle(page, PageTitle(state.kind));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(page, &ps);
        // Has to run before PaintPage, which would otherwise draw values from before the last
        // change of product or settings.
        RefreshPageWater(state);
        PaintPage(page, dc);
        EndPaint(page, &ps);
        return 0;
    }
    case WM_COMMAND:
        // A command that is not an output command falls through to the shared handler below, which
        // looks after closing.
        if (RunPageOutputCommand(page, LOWORD(wParam), PageReport::ChemistryInput))
            return 0;
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

HWND OpenWaterChemistryPage() {
    // A ReportWater outside the known range opens the source water page.
    const int kind =
        ReportWater >= ReportWaterKind::Source && ReportWater <= ReportWaterKind::WaterTwo
            ? ReportWater
            : ReportWaterKind::Source;
    // The pages of waters one and two are taller, 46 lines against 35.
    const int lines = kind >= 4 ? 46 : 35;
    // Tried first, so that an open page of the role keeps its place on the screen; a new window is
    // made only when there is none.
    if (HWND open = ReuseOpenPage(PageRoleOf(kind), kind, PageTitle(kind), 80, lines))
        return open;
    // The chemistry page opens first, without taking the focus from the indicator page after it.
    return CreateResultPage("DisplayMUWater", PageTitle(kind), kind, PageRoleOf(kind),
                            PageHomeId::Chemistry, 32, 80, lines, SW_SHOWNOACTIVATE);
}
