// The printed blend report.
//
// [SECTION] Row tables
// [SECTION] Drawing helpers
// [SECTION] Page heading
// [SECTION] Sections
// [SECTION] The report
#include "printing/blend_report.h"

#include "engine/results.h"
#include "engine/units.h"
#include "printing/indicator_report_rows.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/graph_helpers.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

namespace {

// The blend table's points: the report always prints the blend's own seven. A column count
// shared with the other multi-column pages would let a multi-mix page opened last (three
// sources, say) cut the printed blend to its first three points.
constexpr int kPoints = 7;

// [SECTION] Row tables -------------------------------------------------------------------------

using BlendRow = IndicatorReportRow;

std::span<const BlendRow> RowsOf(IndicatorReportSection section) {
    return IndicatorReportRows(section, SolubilitySpelling::Blend);
}

bool Shown(int flag) {
    return DisplayConfig.IndicatorPrintFlags[flag] == 0;
}

// A section prints while one of the flags it tests is 0: the sums of its flags below their count,
// for the 0 and 1 that the selection dialog stores. A flag may open a section without a row of its
// own in it (C.C.P.P. the chemical properties), and a row's flag alone opens none (50, 51).
bool AnyShown(std::initializer_list<int> flags) {
    for (int flag : flags)
        if (Shown(flag))
            return true;
    return false;
}

bool AnyShownFrom(int first, int last) {
    for (int flag = first; flag <= last; ++flag)
        if (Shown(flag))
            return true;
    return false;
}

// [SECTION] Drawing helpers --------------------------------------------------------------------

std::string Percent7(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f", static_cast<double>(value));
    return Cut7(text);
}

void Markup(HDC dc, int x, const std::string& text) {
    DrawMarkupText(dc, x, PageLayoutState.yPosition, text.c_str(), static_cast<int>(text.size()));
}

void Label(HDC dc, int column, const std::string& text) {
    Markup(dc, ColumnX(column), text);
}

// Right-aligned so that the text ends at the column.
void RightAt(HDC dc, int column, const std::string& text) {
    const int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    Markup(dc, ColumnX(column) - width, text);
}

// Point p's cell ends at column 8p + 31.
int CellColumn(int point) {
    return 8 * point + 31;
}

template <class Cell> void Cells(HDC dc, Cell cell) {
    for (int p = 0; p < kPoints; ++p)
        RightAt(dc, CellColumn(p), cell(p));
}

void PercentCells(HDC dc) {
    Cells(dc, [](int p) { return Percent7(BlendPointPercents[p]); });
}

float Result(int point, int slot) {
    return BlendProfile.results[point][slot];
}

// [SECTION] Page heading -----------------------------------------------------------------------

bool OperatingRangeForm() {
    return OperatingRangeFlag != 0;
}

void CentredTitle(HDC dc, const std::string& title) {
    const PageLayoutStateRecord& p = PageLayoutState;
    const int width = MeasureMarkupText(dc, title.c_str(), static_cast<int>(title.size()));
    Markup(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2, title);
}

std::string OperatingRangeTitle() {
    char value[64];
    std::snprintf(value, sizeof value, "%5.2f",
                  static_cast<double>(ProfileRanges.Temperature.Evaluation));
    static const char* const kUnits[] = {"F", "C", "K"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    std::string title = std::string(" OPERATING RANGE DEPOSITION POTENTIAL PROFILE AT ") + value;
    if (unit >= 0 && unit <= 2)
        title += std::string("(\xF8") + kUnits[unit] + ") ";
    return title;
}

// The titles, the blend header block and the column heading row, below the frame's top rule.
void PageHeading(HDC dc, bool firstPage) {
    SelectObject(dc, ReportFontSet.body);
    if (OperatingRangeForm()) {
        CentredTitle(dc, OperatingRangeTitle());
    } else {
        CentredTitle(dc, "MIXED WATER");
        AdvancePrintLine();
        CentredTitle(dc, "DEPOSITION POTENTIAL INDICATORS");
    }
    SelectObject(dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    PrintBlendHeader(dc);
    AdvancePrintLine();
    AdvancePrintLine();

    SelectObject(dc, ReportFontSet.body);
    std::string caption = firstPage ? "% WATER ONE" : " % WATER ONE ";
    if (OperatingRangeForm())
        caption = std::string(21, '_');
    const std::string run(20, '_');
    const std::string row = run + caption + run;
    const int count = static_cast<int>(row.size());
    const int width = static_cast<int>(MeasureText(dc, row.c_str(), count) & 0xFFFF);
    TextOutA(dc, ColumnX(78) - width, PageLayoutState.yPosition - (firstPage ? 1 : 3), row.c_str(),
             count);
    AdvancePrintLine();
}

// [SECTION] Sections ---------------------------------------------------------------------------

void Heading(HDC dc, const char* text, bool percents) {
    SelectObject(dc, ReportFontSet.body);
    Label(dc, 0, text);
    if (percents)
        PercentCells(dc);
    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.normalOem);
}

// The rows whose flag is 0; a blank line follows when the section's last row printed.
template <class Cell> void Rows(HDC dc, std::span<const BlendRow> rows, Cell cell) {
    for (const BlendRow& r : rows) {
        if (!Shown(r.flag))
            continue;
        Label(dc, 2, r.label);
        Cells(dc, [&](int p) { return cell(r, p); });
        AdvancePrintLine();
    }
    if (Shown(rows.back().flag))
        AdvancePrintLine();
}

std::string PlainCell(const BlendRow& r, int p) {
    return Value7(Result(p, r.slot));
}

void Saturation(HDC dc) {
    if (!AnyShownFrom(0, 12)) {
        SelectObject(dc, ReportFontSet.normalOem);
        return;
    }
    Heading(dc, "SATURATION LEVEL", !OperatingRangeForm());
    Rows(dc, RowsOf(IndicatorReportSection::Saturation), PlainCell);
}

void SimpleIndices(HDC dc) {
    if (!AnyShown({26, 27, 28, 29, 48}))
        return;
    // An index without a value (a point without carbonate alkalinity has none) reads N/A.
    Heading(dc, "SIMPLE INDICES", false);
    Rows(dc, RowsOf(IndicatorReportSection::SimpleIndices), [&](const BlendRow& r, int p) {
        return SlotShown(ResultSite::BlendPrintout, BlendProfile.results[p], BlendProfile.waters[p],
                         r.slot)
                   ? PlainCell(r, p)
                   : std::string(NoValueText(ResultSite::BlendPrintout, r.slot));
    });
}

void FreeIons(HDC dc) {
    if (!AnyShown({30, 31, 32}))
        return;
    Heading(dc, "TOTAL VERSUS FREE IONS", false);
    const std::span<const BlendRow> rows = RowsOf(IndicatorReportSection::FreeIons);
    for (const BlendRow& r : rows) {
        if (!Shown(r.flag))
            continue;
        Label(dc, 2, r.label);
        RightAt(dc, 12, "Total");
        Cells(dc, [&](int p) { return Value7(Result(p, r.slot)); });
        AdvancePrintLine();
        RightAt(dc, 12, "Free");
        Cells(dc, [&](int p) { return Value7(Result(p, r.slot + 1)); });
        AdvancePrintLine();
    }
    if (Shown(rows.back().flag))
        AdvancePrintLine();
}

void Properties(HDC dc) {
    if (!AnyShown({45, 46, 47, 48, 49}))
        return;
    Heading(dc, "CHEMICAL PROPERTIES", false);
    Rows(dc, RowsOf(IndicatorReportSection::Properties), [](const BlendRow& r, int p) {
        const float scale = r.slot == ResultSlot::LeadSolubility ? 1000.0f : 1.0f;
        return Value7(ScaledCellValue(Result(p, r.slot), scale));
    });
}

void MomentaryExcess(HDC dc) {
    Heading(dc, "MOMENTARY EXCESS", true);
    Rows(dc, RowsOf(IndicatorReportSection::Excess), PlainCell);
}

int HiddenUpTo46() {
    int hidden = 0;
    for (int flag = 0; flag <= 46; ++flag)
        hidden += DisplayConfig.IndicatorPrintFlags[flag] != 0;
    return hidden;
}

} // namespace

// [SECTION] The report -------------------------------------------------------------------------

void PrintBlendReport() {
    HDC dc = BeginReport(ReportPageSize::Physical, ReportLineSpacing::Tight);
    if (!dc) {
        EndReport();
        return;
    }
    PageHeading(dc, true);
    Saturation(dc);
    SimpleIndices(dc);
    FreeIons(dc);
    Properties(dc);
    if (AnyShownFrom(13, 25)) {
        if (HiddenUpTo46() < 10) {
            EndReportPage(dc);
            if (!BeginReportPage(dc)) {
                EndReport();
                return;
            }
            PageHeading(dc, false);
        }
        MomentaryExcess(dc);
    }
    EndReportPage(dc);
    EndReport();
    if (PrintJobMode != 0)
        RenderTarget = 0;
}
