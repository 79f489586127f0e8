/*
 * Draws the heads of printed reports: the title, the header lines, the logo and the ruled blocks
 * that identify the waters. Everything is placed through the shared PageLayoutState: text at a
 * column takes its y from lineCount times lineHeight, rules and header lines take theirs from
 * yPosition, and LineDown moves both. The three block printers follow one path: a rule,
 * PlaceHeaderLogo for the band that ends just below the current line, the text lines, a closing
 * rule. The report fonts and page measures must exist before any of this runs, and headerTop must
 * already hold the top of the logo band.
 */
#include "printing/page_head.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/print_resources.h"
#include "state/mix_records.h"
#include "state/report_headers.h"
#include "state/startup_defaults.h"
#include "ui/bitmap_scaling.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void DrawText(HDC dc, int x, int y, const std::string& text) {
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void DrawAtColumn(HDC dc, int column, const std::string& text) {
    DrawText(dc, ColumnX(column), PageLayoutState.lineCount * PageLayoutState.lineHeight, text);
}

// The length is bounded by the array size, so a line that fills its array without a terminator is
// still read correctly. An empty line becomes 20 spaces.
std::string SampleText(const SampleTexts& texts, int index) {
    const char* line = texts.line[index];
    std::string text(line, strnlen(line, sizeof texts.line[index]));
    return text.empty() ? std::string(20, ' ') : text;
}

void DrawMarkupAtColumn(HDC dc, int column, const std::string& text) {
    DrawMarkupText(dc, ColumnX(column), PageLayoutState.lineCount * PageLayoutState.lineHeight,
                   text.c_str(), static_cast<int>(text.size()));
}

void LineDown(int lines = 1) {
    for (int i = 0; i < lines; ++i)
        AdvancePrintLine();
}

// Fits the logo into the band between headerTop and headerBottom, leaving one line free at the top
// and keeping the bitmap's proportions. With a band from 0 to 1000 and lines of 100, height is
// 0.85 * 900 = 765 and y is 100 + (1000 - 765 - 100) / 2 = 167; a bitmap 400 wide and 510 high
// then gets the ratio 1.5 and a width of 600. An unknown bitmap height gives width 0, which
// DrawLogo takes as nothing to draw.
void LogoGeometry(int& height, int& width, int& y) {
    PageLayoutStateRecord& p = PageLayoutState;
    height = static_cast<int>(0.85 * (p.headerBottom - p.headerTop - p.lineHeight));
    float ratio = p.logoBitmapHeight ? static_cast<float>(height) / p.logoBitmapHeight : 0.0f;
    width = static_cast<int>(p.logoBitmapWidth * ratio);
    y = p.headerTop + p.lineHeight +
        (std::abs(p.headerBottom - p.headerTop) - height - p.lineHeight) / 2;
}

} // namespace

// The code holds years since 1900, month and day as decimal groups: 1050317 splits into 105 + 1900
// = 2005, month 3 and day 17, so order 0 gives 03-17-2005. Nothing is checked against the
// calendar; a code of 0 comes out as 00-00-1900.
std::string FormatReportDate(std::int32_t code, int order) {
    long year = code / 10000 + 1900;
    long month = (code - (year - 1900) * 10000) / 100;
    long day = code - (year - 1900) * 10000 - month * 100;
    char buffer[40];
    if (order == 0)
        std::snprintf(buffer, sizeof buffer, "%.2ld-%.2ld-%.4ld", month, day, year);
    else if (order == 1)
        std::snprintf(buffer, sizeof buffer, "%.2ld-%.2ld-%.4ld", day, month, year);
    else
        std::snprintf(buffer, sizeof buffer, "%.4ld-%.2ld-%.2ld", year, month, day);
    return buffer;
}

std::string FormatSampleTime(int time) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", time);
    // The format pads but does not shorten, so the cut keeps the result at four characters: 930
    // gives 0930, and 12345 gives 1234.
    return std::string(buffer).substr(0, 4);
}

// Centres the title in the part of the text block to the right of the logo, so logoWidth has to be
// set beforehand, for example by SizeLogo. With a left margin of 100, a logo 200 wide, a text
// width of 1000 and a title 400 wide, x is 100 + 200 + (1000 - 200 - 400) / 2 = 500.
int PrintPageTitle(HDC dc) {
    PageLayoutStateRecord& p = PageLayoutState;
    int lineHeight = p.lineHeight;
    SelectObject(dc, ReportFontSet.title);
    const char* title = ReportHeaders.TitleLine;
    int length = static_cast<int>(std::strlen(title));
    // An empty title draws nothing and takes up no lines.
    if (length > 0) {
        int width = MeasureMarkupText(dc, title, length);
        int x = p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2;
        DrawMarkupText(dc, x, p.lineCount * p.lineHeight, title, length);
        if (!ReportHeaders.HeaderStyle)
            LineDown(2);
    }
    SelectObject(dc, ReportFontSet.body);
    if (ReportHeaders.HeaderStyle)
        PrintHeaderLines(dc);
    SelectObject(dc, ReportFontSet.normalOem);
    // PrintHeaderLines leaves its own line height behind when it prints under the title, so the
    // value saved on entry is put back here, as the normal OEM font is just above.
    p.lineHeight = lineHeight;
    return 0;
}

// Works in two ways, chosen by HeaderStyle. Under the title it returns early with the bold ANSI
// font selected and lineHeight changed, and the caller has to restore both, as PrintPageTitle
// does. Otherwise it adds space above, closes with a rule and restores both itself.
int PrintHeaderLines(HDC dc) {
    PageLayoutStateRecord& p = PageLayoutState;
    int lineHeight = p.lineHeight;
    bool underTitle = ReportHeaders.HeaderStyle != 0;
    SelectObject(dc, ReportFontSet.boldAnsi);
    // The measurement reads the font selected in the context, so the selection above has to come
    // first. LineDown then steps by this height.
    p.lineHeight = MeasureLineHeight(dc);
    // Centres across the full text width, without allowing for the logo, and draws at yPosition
    // rather than at the line count.
    auto centred = [&](const char* text) {
        int length = static_cast<int>(std::strlen(text));
        int width = MeasureMarkupText(dc, text, length);
        DrawMarkupText(dc, p.leftMargin + (p.textWidth - width) / 2, p.yPosition, text, length);
        LineDown();
    };
    const char* one = ReportHeaders.HeaderLine1;
    const char* two = ReportHeaders.HeaderLine2;
    if (*one) {
        DrawRule(dc, p.columns, 0);
        if (!underTitle) {
            p.lineCount += 1;
            // The y position moves one and a half lines while the line count moves one, so from
            // here yPosition is no longer lineCount times lineHeight. With a height of 41 the step
            // is 123 / 2 = 61. The header lines and the rules below follow yPosition.
            p.yPosition += 3 * p.lineHeight / 2;
        }
        centred(one);
    }
    if (*two)
        centred(two);
    if (underTitle) {
        LineDown();
        return 0;
    }
    // The closing rule appears if either line was printed, whereas the opening one depends on the
    // first line alone.
    if (*one || *two)
        DrawRule(dc, p.columns, 0);
    SelectObject(dc, ReportFontSet.normalOem);
    p.lineHeight = lineHeight;
    return 0;
}

// Sizes the logo from a planned number of header lines, before the band itself is known: 8 lines
// of 50 give 0.85 * 350, cut to 297. PlaceHeaderLogo later replaces both values with those of the
// real band.
void SizeLogo(int lines) {
    PageLayoutStateRecord& p = PageLayoutState;
    p.logoHeight = static_cast<int>(0.85 * (lines * p.lineHeight - p.lineHeight));
    float ratio = p.logoBitmapHeight ? static_cast<float>(p.logoHeight) / p.logoBitmapHeight : 0.0f;
    p.logoWidth = static_cast<int>(p.logoBitmapWidth * ratio);
}

// Must run while lineCount is still at the block's first rule, because the band is closed one line
// below that; advancing first would enlarge and shift the logo.
int PlaceHeaderLogo() {
    PageLayoutStateRecord& p = PageLayoutState;
    p.headerBottom = (p.lineCount + 1) * p.lineHeight;
    int y = 0;
    LogoGeometry(p.logoHeight, p.logoWidth, y);
    DrawLogo(PrintJobState.dialog.hDC, p.leftMargin + p.characterWidth, y);
    return 0;
}

void DrawLogo(HDC dc, int x, int y) {
    if (!dc || !(GetDeviceCaps(dc, RASTERCAPS) & (RC_BITBLT | RC_STRETCHBLT)))
        return;
    RegisterPrintResources();
    // Windows reports -1 colours for devices with more than 8 bits per pixel, so -1 counts as
    // colour.
    int colours = GetDeviceCaps(dc, NUMCOLORS);
    int id = colours > 2 || colours == -1 ? kBitmapColourLogo : kBitmapMonoLogo;
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
    int height = 0, width = 0;
    LogoGeometry(height, width, y);
    // A header band no higher than one line gives a height of zero or less, and then no logo is
    // drawn.
    if (bitmap && width > 0 && height > 0) {
        if (HBITMAP scaled = ScaleBitmap(bitmap, width, height)) {
            HDC memory = CreateCompatibleDC(dc);
            // With the same mapping mode in both contexts, the width and height passed to BitBlt
            // mean the same size on each side.
            SetMapMode(memory, GetMapMode(dc));
            HGDIOBJ old = SelectObject(memory, scaled);
            BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
            // GDI does not delete a bitmap that is still selected into a context, so the old one
            // goes back before the clean-up.
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(scaled);
        }
    }
    if (bitmap)
        DeleteObject(bitmap);
}

WaterHeader HeaderOf(const WaterAnalysis& analysis, const SampleTexts& texts) {
    // The values are matched to the WaterHeader fields by position, so reordering the fields there
    // means reordering them here; the two dates have the same type and would swap silently.
    return {texts, analysis.sampleNumber, analysis.reportDate, analysis.sampleDate,
            analysis.sampleTime};
}

// The header is taken by value, so replacing a zero date below does not reach the caller's copy.
// The four description lines go row by row: 0 and 1 side by side, then 2 and 3.
void PrintHeaderBlock(HDC dc, WaterHeader header) {
    PageLayoutStateRecord& p = PageLayoutState;
    DrawRule(dc, p.columns, 0);
    PlaceHeaderLogo();
    SelectObject(dc, ReportFontSet.normalAnsi);
    LineDown(2);
    DrawAtColumn(dc, 18, SampleText(header.texts, 0));
    DrawAtColumn(dc, 42, SampleText(header.texts, 1));
    LineDown();
    DrawAtColumn(dc, 18, SampleText(header.texts, 2));
    DrawAtColumn(dc, 42, SampleText(header.texts, 3));
    LineDown(2);
    if (header.reportDate == 0)
        header.reportDate = TodayDate;
    if (header.sampleDate == 0)
        header.sampleDate = TodayDate;
    int order = UnitSettings.choices[UnitField::DateOrder];
    DrawAtColumn(dc, 18, "Report Date: ");
    DrawAtColumn(dc, 31, FormatReportDate(header.reportDate, order));
    DrawAtColumn(dc, 42, "Sampled:");
    DrawAtColumn(dc, 51, FormatReportDate(header.sampleDate, order));
    LineDown();
    DrawAtColumn(dc, 18,
                 UnitSettings.choices[UnitField::Temperature] == 0 ? "Sample #:" : "Sample ID:");
    DrawAtColumn(dc, 31, std::to_string(header.sampleNumber));
    DrawAtColumn(dc, 51, "at");
    DrawAtColumn(dc, 54, FormatSampleTime(header.sampleTime));
    LineDown();
    DrawRule(dc, p.columns, 0);
}

// Unlike the overload it calls, this one stores today's date in WorkingAnalysis itself, so the
// dates stay filled in after printing.
void PrintHeaderBlock(HDC dc) {
    if (WorkingAnalysis.reportDate == 0)
        WorkingAnalysis.reportDate = TodayDate;
    if (WorkingAnalysis.sampleDate == 0)
        WorkingAnalysis.sampleDate = TodayDate;
    PrintHeaderBlock(dc, HeaderOf(WorkingAnalysis, WorkingSampleTexts));
}

void PrintReportHeader(HDC dc, int) {
    PageLayoutStateRecord& p = PageLayoutState;
    DrawRule(dc, p.columns, 0);
    PlaceHeaderLogo();
    SelectObject(dc, ReportFontSet.normalOem);
    LineDown(2);
    // The clamp keeps the index inside the source table and also means that at least one entry is
    // printed, even for a last index of -1.
    const int last = std::clamp<int>(MixSourceStore.lastSourceIndex, 0, MixSources - 1);
    for (int i = 0; i <= last; ++i) {
        const char* line = MixSourceStore.texts[i].line[0];
        std::string name(line, strnlen(line, sizeof MixSourceStore.texts[i].line[0]));
        if (name.empty())
            name.assign(20, ' ');
        const bool left = i % 2 == 0;
        DrawMarkupAtColumn(dc, left ? 14 : 42, std::to_string(i + 1) + ")");
        DrawMarkupAtColumn(dc, left ? 18 : 46, name);
        // Only a right-hand entry ends the line. With three sources, 1) and 2) share a line and 3)
        // stands alone on the next, which is left open.
        if (!left)
            LineDown();
    }
    // Leaves one blank line before the date after an odd number of sources, and two after an even
    // number, because the last right-hand entry has already moved down.
    LineDown(2);
    DrawMarkupAtColumn(dc, 14, "Report Date: ");
    DrawMarkupAtColumn(
        dc, 27, FormatReportDate(TodayDate, UnitSettings.choices[UnitField::SecondDateOrder]));
    LineDown();
    DrawRule(dc, p.columns, 0);
}

void PrintBlendHeader(HDC dc) {
    PageLayoutStateRecord& p = PageLayoutState;
    const StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    const StoredWater& two = StoredWaters[WaterSlot::WaterTwo];
    DrawRule(dc, p.columns, 0);
    PlaceHeaderLogo();
    SelectObject(dc, ReportFontSet.normalOem);
    LineDown(2);
    // Each water fills two columns from top to bottom: texts 0 and 1 in the first, 2 and 3 in the
    // second. This differs from PrintHeaderBlock, which fills rows.
    for (int r = 0; r < 2; ++r) {
        DrawMarkupAtColumn(dc, 0, SampleText(one.texts, r));
        DrawMarkupAtColumn(dc, 22, SampleText(one.texts, r + 2));
        DrawMarkupAtColumn(dc, 42, SampleText(two.texts, r));
        DrawMarkupAtColumn(dc, 64, SampleText(two.texts, r + 2));
        LineDown();
    }
    const int order = UnitSettings.choices[UnitField::SecondDateOrder];
    const char* number =
        UnitSettings.choices[UnitField::Temperature] == 0 ? "Sample #" : "Sample ID";
    DrawMarkupAtColumn(dc, 0, "Report Date");
    // A date is ten characters long, exactly the span from column 12 to the next field at 22; the
    // right half repeats this from 54 to 64.
    DrawMarkupAtColumn(dc, 12, FormatReportDate(one.analysis.reportDate, order));
    DrawMarkupAtColumn(dc, 22, number);
    DrawMarkupAtColumn(dc, 32, std::to_string(one.analysis.sampleNumber));
    DrawMarkupAtColumn(dc, 42, "Report Date");
    DrawMarkupAtColumn(dc, 54, FormatReportDate(two.analysis.reportDate, order));
    DrawMarkupAtColumn(dc, 64, number);
    DrawMarkupAtColumn(dc, 74, std::to_string(two.analysis.sampleNumber));
    LineDown();
    DrawMarkupAtColumn(dc, 0, "Sample Date");
    DrawMarkupAtColumn(dc, 12, FormatReportDate(one.analysis.sampleDate, order));
    DrawMarkupAtColumn(dc, 22, "at");
    DrawMarkupAtColumn(dc, 26, FormatSampleTime(one.analysis.sampleTime));
    DrawMarkupAtColumn(dc, 42, "Sample Date");
    DrawMarkupAtColumn(dc, 54, FormatReportDate(two.analysis.sampleDate, order));
    DrawMarkupAtColumn(dc, 64, "at");
    DrawMarkupAtColumn(dc, 67, FormatSampleTime(two.analysis.sampleTime));
    LineDown();
    DrawRule(dc, p.columns, 0);
}
