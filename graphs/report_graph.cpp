// The one-page report graph: the same value, title and level tables as the 2D profile graph, with
// the report's own palette, layouts, mapping, fonts and label positions.
//
// [SECTION] Layout and scales
// [SECTION] Palette and drawing objects
// [SECTION] One graph
// [SECTION] Draw2DReportGraph, Paint2DReportGraph
#include "graphs/report_graph.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_tables.h"
#include "graphs/graph_colour_coding.h"
#include "graphs/graph_text.h"
#include "printing/one_page_report.h"
#include "printing/page_layout.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/one_page_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/graph_helpers.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Filled by Draw2DReportGraph and read while the graphs are painted. A direct call of
// Paint2DReportGraph uses the x values and axis texts it holds at that moment.
ReportGraphAxisRecord ReportGraphAxis = {};

const StartValues kStartValues(RecordGroup::Program, ReportGraphAxis);

// --- [SECTION] Layout and scales ----------------------------------------------------------------

int ReportGraphCount(const std::int16_t kinds[6]) {
    // The first kind is not examined, so the count is at least 1. The first -1 after it ends the
    // list: 10, 11, -1, 18 counts as 2.
    int n = 1;
    while (n < 6 && kinds[n] != -1)
        ++n;
    return n;
}

// Heights are measured upward from the area's bottom. With four graphs on 1010 by 810, graph 3 has
// a cell of 505 by 405 with its lower left corner at (506, 405), and its plot area starts at (586,
// 465).
ReportGraphBox ReportGraphRect(int count, int g, int W, int H, int* cellHeight) {
    int w = W, h = H, x = 0, y = 0;
    double f1 = 0.012, f2 = 0.988;
    if (count >= 2) {
        // Two to four graphs in a 2 x 2 grid, five and six in a 3 x 2 grid; the lower row first.
        const int columns = count <= 4 ? 2 : 3;
        w = static_cast<int>(W / columns);
        h = static_cast<int>(H / 2);
        // The row is chosen by columns - 2. The third entry of the first row is a filler, as g % 2
        // never reaches it.
        static constexpr double kColumnAt[2][3] = {{0.001, 0.501, 0.0}, {0.001, 0.334, 0.669}};
        x = static_cast<int>(kColumnAt[columns - 2][g % columns] * W);
        y = static_cast<int>((g < columns ? 0.001 : 0.501) * H);
        f1 = 0.005;
        f2 = 0.995;
    }
    // The height is optional, for callers that need just the box.
    if (cellHeight)
        *cellHeight = h;
    // The values go to the members by position: first the plot area, then the frame, each as left,
    // bottom, right, top.
    return {x + static_cast<int>(0.16 * w), y + static_cast<int>(0.15 * h),
            x + static_cast<int>(0.9 * w),  y + static_cast<int>(0.9 * h),
            x + static_cast<int>(f1 * w),   y + static_cast<int>(f1 * h),
            x + static_cast<int>(f2 * w),   y + static_cast<int>(f2 * h)};
}

ReportYScale ChooseReportYScale(const double values[7]) {
    double ymin = 0, ymax = 0;
    ShownValueRange(values, 7, &ymin, &ymax);
    ReportYScale s{ymin, ymax, 2};
    // Equal values would leave a span of zero, by which DrawGraph divides, so the range is opened
    // around them. Seven values of 4 give 2 to 6 in two steps, with ticks at 2, 4 and 6 and bars
    // of half height.
    if (ymin == ymax) {
        // The mark of a missing Langelier value is tested before the signs, which would otherwise
        // treat it as an ordinary number. For a negative value 1.5 v is the lower end: -4 gives -6
        // to -2.
        const double v = ymin;
        // A Langelier index without a value throughout: an axis even about 0 that holds it.
        if (v == IndexMark::Langelier)
            s.low = IndexMark::Langelier, s.high = -IndexMark::Langelier;
        else if (v == 0)
            s.low = -1, s.high = 1;
        else if (v > 0)
            s.low = 0.5 * v, s.high = 1.5 * v;
        else
            s.low = 1.5 * v, s.high = 0.5 * v;
    } else {
        ChooseAxisScale(ymin, ymax, 5, &s.low, &s.high, &s.count);
    }
    // Steps under 0.01 are refined: 7.200 to 7.208 in four steps has a step of 0.002.
    if (std::fabs(s.high - s.low) / s.count < 0.01)
        RefineAxisScale(&s.low, &s.high, &s.count);
    // This test works on the result of the one above. It catches a span that is small beside its
    // upper end, such as 1000 to 1005 with 0.005; an upper end of 0 is left out because it is the
    // divisor.
    if (s.high != 0 && std::fabs((s.high - s.low) / s.high) < 0.01)
        RefineAxisScale(&s.low, &s.high, &s.count);
    return s;
}

bool ReportXLabel(double x, double xmin, double xmax, char* label, char* exponent) {
    char text[40] = "";
    // The decision rests on the two ends alone, so all points of one axis are labelled the same
    // way. An end of exactly 0 does not count: 0 to 50 stays plain, while 0.001 to 50 is scaled. A
    // negative end counts as below 0.01.
    const bool scaled = (xmin < 0.01 && xmin != 0) || (xmax < 0.01 && xmax != 0);
    if (scaled) {
        FormatAxisLabel(x, xmin, xmax, (xmax - xmin) / 7, 0, text, exponent);
    } else {
        // More decimals for smaller values: 7.5 gives 7.50 and 25 gives 25.0. The minus sign in
        // the formats pads on the right, so the text begins at its first digit.
        const char* format = x == 0       ? "%-4.0f"
                             : x < 1      ? "%-4.3f"
                             : x < 10     ? "%-4.2f"
                             : x < 100    ? "%-4.1f"
                             : x < 1000   ? "%-5.0f"
                             : x < 100000 ? "%-6.0f"
                                          : "%-7.0f";
        std::snprintf(text, sizeof text, format, x);
    }
    text[5] = '\0';
    // Five characters and the terminator are copied, so label needs room for at least six bytes.
    // The buffer starts zeroed, so a shorter text is terminated too.
    std::memcpy(label, text, 6);
    return scaled;
}

// codes is both input and output: an entry for which no level is found keeps its former code. That
// does no harm for a value that is not shown, as DrawGraph draws no bar for it.
void ReportBarCodes(int kind, bool grayMode, const std::int16_t status[7], const double values[7],
                    int codes[7]) {
    // DrawBar uses the result as an index into the pens and brushes, so either lookup must stay
    // within 0 to 15.
    const auto code = [grayMode](int level) {
        return grayMode ? LevelPatternCode(level) : LevelColourIndex(level);
    };
    const LevelGroup group = GraphLevelGroup(kind);
    switch (group) {
    case LevelGroup::None:
        return; // no rule: the previous graph's codes stay
    case LevelGroup::Status:
        for (int i = 0; i < 7; ++i) {
            const int level = StatusLevel(status[i]);
            // A status without a level gets a fixed code here, 4 in gray mode and 5 in colour; the
            // treated case below leaves the former code instead.
            codes[i] = level != 0 ? code(level) : grayMode ? 4 : 5;
        }
        return;
    case LevelGroup::Saturation:
    case LevelGroup::Langelier:
    case LevelGroup::RyznarPuckorius:
    case LevelGroup::LarsonSkold:
    case LevelGroup::Excess:
        // TreatedGraph is shared state and is written for these five groups only; a Status graph
        // leaves it as it was.
        TreatedGraph = IsTreatedGraph(static_cast<std::int16_t>(kind));
        // With treated colour coding on, a treated graph is coded by the status of each point and
        // its values are not graded at all.
        if (TreatedGraph != 0 && TreatedColorCoding == 1) {
            for (int i = 0; i < 7; ++i)
                if (const int level = StatusLevel(status[i]); level != 0)
                    codes[i] = code(level);
            return;
        }
        break;
    default:
        break;
    }
    for (int i = 0; i < 7; ++i)
        if (GraphValueShown(values[i]))
            codes[i] = code(GraphValueLevel(kind, values[i]));
}

namespace {

// --- [SECTION] Palette and drawing objects ------------------------------------------------------

struct Rgb {
    int r, g, b;
};

// Red, green, blue per palette entry: in colour (also on a printer) and in gray scale.
constexpr Rgb kColourColumn[16] = {{0, 0, 0},    {0, 0, 165},   {0, 171, 0},   {0, 191, 191},
                                   {191, 0, 0},  {181, 0, 181}, {191, 191, 0}, {178, 178, 178},
                                   {76, 76, 76}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},  {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
// Entries 0 and 15 are black and white in both columns. Text, frames and backgrounds rely on that
// and use them without asking which column is in force.
constexpr Rgb kGrayColumn[16] = {
    {0, 0, 0},       {255, 255, 255}, {200, 200, 200}, {178, 178, 178},
    {64, 64, 64},    {97, 97, 97},    {120, 120, 120}, {178, 178, 178},
    {24, 24, 24},    {224, 224, 224}, {200, 200, 200}, {240, 240, 240},
    {128, 128, 128}, {145, 145, 145}, {170, 170, 170}, {255, 255, 255}};

// Owns its GDI objects but has no destructor: every Create needs one Delete, called when none of
// the objects is selected any more.
struct Tools {
    COLORREF palette[16] = {};
    HBRUSH brushes[16] = {};
    HPEN pens[16] = {};
    HPEN thin = nullptr;

    void Create(bool colour, bool hatchSet) {
        for (int i = 0; i < 16; ++i) {
            const Rgb& c = colour ? kColourColumn[i] : kGrayColumn[i];
            palette[i] = RGB(c.r, c.g, c.b);
        }
        // The hatched gray set: pattern code -> brush.
        static constexpr int kHatch[16] = {
            -1, -1, HS_BDIAGONAL, HS_FDIAGONAL, -1, HS_DIAGCROSS, HS_FDIAGONAL, -1,
            -1, -1, -1,           -1,           -1, -1,           HS_FDIAGONAL, -1};
        // Read only where kHatch holds -1; the zeros under the hatched codes 2, 3, 5, 6 and 14 are
        // fillers.
        static constexpr int kGray[16] = {0,  255, 0,  0,  0,   0,   0, 178,
                                          24, 12,  48, 60, 255, 196, 0, 255};
        for (int i = 0; i < 16; ++i) {
            if (hatchSet) {
                brushes[i] = kHatch[i] >= 0 ? CreateHatchBrush(kHatch[i], RGB(0, 0, 0))
                                            : CreateSolidBrush(RGB(kGray[i], kGray[i], kGray[i]));
                // In the hatched set all pens are black, so a bar's outline does not depend on its
                // code.
                pens[i] = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
            } else {
                brushes[i] = CreateSolidBrush(palette[i]);
                pens[i] = CreatePen(PS_SOLID, 2, palette[i]);
            }
        }
        thin = CreatePen(PS_SOLID, 1, palette[0]);
    }
    void Delete() {
        for (int i = 0; i < 16; ++i) {
            DeleteObject(brushes[i]);
            DeleteObject(pens[i]);
        }
        DeleteObject(thin);
    }
};

// What every graph of one paint shares.
struct Panel {
    HDC dc = nullptr;
    Tools tools;
    bool colourFlag = true; // ColorOutputFlags.Current
    bool grayMode = false;  // bars coded by gray patterns
    int count = 1;
    int W = 0, H = 0;
    // Taken from graph 0 and used for all graphs, so that their fonts and bars come out in one
    // size.
    int plotWidth = 0, plotHeight = 0, cellHeight = 0;
    int lineHeight = 0; // the report's line height L
};

// --- [SECTION] One graph ------------------------------------------------------------------------

// A 45-degree line through (x0, y0) clipped to the bar; rising: slope +1, else -1.
void ClippedDiagonal(HDC dc, int left, int base, int right, int top, int x0, int y0, bool rising) {
    // The y axis points up, so base is below top and a slope of +1 rises on the page.
    const int s = rising ? 1 : -1;
    // The line: y = y0 + s (x - x0). Clip x to the bar, then by y.
    int xa = left, xb = right;
    // Both functions have the same form because the slope is +1 or -1 and so is its own inverse.
    const auto yAt = [&](int x) { return y0 + s * (x - x0); };
    const auto xAt = [&](int y) { return x0 + s * (y - y0); };
    if (rising) {
        // A rising line enters at the bottom and leaves at the top; a falling one does the
        // reverse, hence the swapped limits below. In a bar from (0, 0) to (80, 100), the rising
        // line through (60, 0) is cut to x 60 to 80 and ends at (80, 20).
        xa = std::max(xa, xAt(base));
        xb = std::min(xb, xAt(top));
    } else {
        xa = std::max(xa, xAt(top));
        xb = std::min(xb, xAt(base));
    }
    // Nothing of the line is left inside the bar.
    if (xa >= xb)
        return;
    MovePenTo(dc, xa, yAt(xa));
    LineTo(dc, xb, yAt(xb));
}

// Lines d apart: rising ones from the bottom edge at right - d leftward, falling ones from the
// right edge at top - d downward; code 5 gets both.
void HatchBar(HDC dc, int code, int left, int base, int right, int top) {
    const double d = (right - left) / 8.0;
    // The loops below have no end condition of their own, so d must be positive for them to reach
    // their break. A bar narrower than 8 units, or without height, stays without lines.
    if (d < 1 || top <= base)
        return;
    if (code == 2 || code == 5)
        for (int k = 1;; ++k) {
            const int x0 = static_cast<int>(right - k * d);
            // A rising line that starts left of the bar can still cross it, up to a distance equal
            // to the bar's height. With left 0, right 80 and a height of 30, the starts run from
            // 70 down to -20 and stop at -30.
            if (x0 <= left - (top - base))
                break;
            ClippedDiagonal(dc, left, base, right, top, x0, base, true);
        }
    if (code == 6 || code == 5)
        for (int k = 1;; ++k) {
            const int y0 = static_cast<int>(top - k * d);
            // The same limit turned round: a falling line that meets the right edge below the base
            // still crosses the bar until it lies a full bar width lower.
            if (y0 <= base - (right - left))
                break;
            ClippedDiagonal(dc, left, base, right, top, right, y0, false);
        }
}

void DrawBar(const Panel& p, int code, int left, int base, int right, int top) {
    const Tools& t = p.tools;
    HDC dc = p.dc;
    SelectObject(dc, p.colourFlag ? t.pens[code] : t.pens[0]);
    // Hatch lines are drawn in gray scale with patterns on. Codes 1 and 4 are plain white and
    // plain black in the hatched set, so their brushes suffice.
    if (p.colourFlag || HatchPatterns == 0 || code == 1 || code == 4) {
        SelectObject(dc, t.brushes[code]);
        Rectangle(dc, left, base, right, top);
        return;
    }
    // The white body with its outline comes first; filling it after the lines would wipe them out.
    SelectObject(dc, t.brushes[15]);
    Rectangle(dc, left, base, right, top);
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    // HatchBar draws with whatever pen is selected, so the thin one is chosen before the call.
    SelectObject(dc, t.thin);
    HatchBar(dc, code, left, base, right, top);
}

// The profile that ProfileKind names for the graph's values; null for any other kind.
const ProfileTableRecord* ValueProfile() {
    return ProfileKind == 1 ? &TempProfile : ProfileKind == 2 ? &PhProfile : nullptr;
}

void DrawXAxis(const Panel& p, const ReportGraphBox& b, int sw) {
    HDC dc = p.dc;
    const double* xs = ReportGraphAxis.x;
    // The smallest and largest values are searched for, so the seven points need not be in rising
    // order.
    const double xmin = *std::min_element(xs, xs + 7);
    const double xmax = *std::max_element(xs, xs + 7);
    TurnedGraphFont font(dc, static_cast<int>(0.0375 * p.cellHeight), 1, true);
    const int y = b.plotBottom - static_cast<int>(0.25 * p.lineHeight);
    char exponent[16] = "";
    bool scaled = false;
    for (int i = 0; i < 7; ++i) {
        char label[8];
        // Cleared for each point, so what is drawn after the loop comes from the last one. The
        // scaled flag depends on the two ends alone and is the same for all points.
        exponent[0] = '\0';
        scaled = ReportXLabel(xs[i], xmin, xmax, label, exponent);
        // Half a bar width in from the bar's left edge: bars 50 wide put the labels at 25, 75, 125
        // and so on.
        DrawGraphText(dc, b.plotLeft + static_cast<int>(0.5 * sw) + i * sw, y, label);
    }
    if (scaled)
        DrawGraphText(dc, b.plotRight, y, exponent);
}

// Ticks and labels; returns FormatAxisLabel's last exponent text (empty when it made none).
void DrawYAxis(const Panel& p, const ReportGraphBox& b, const ReportYScale& scale, double s,
               char* exponent) {
    HDC dc = p.dc;
    TurnedGraphFont font(dc, static_cast<int>(0.0425 * p.cellHeight), 0, false);
    SelectObject(dc, p.colourFlag ? p.tools.pens[15] : p.tools.pens[0]);
    const double step = (scale.high - scale.low) / scale.count;
    // Unlike on the x axis, an end of 0 counts as scaled here, so an axis from 0 to 5 goes through
    // FormatAxisLabel.
    const bool scaled = scale.low < 0.01 || scale.high < 0.01;
    exponent[0] = '\0';
    double t = scale.low;
    // One tick more than there are steps, so both ends are labelled: 2 to 6 with count 2 gives 2,
    // 4 and 6.
    for (int j = 0; j <= scale.count; ++j, t += step) {
        char text[40] = "";
        if (scaled) {
            FormatAxisLabel(t, scale.low, scale.high, step, 0, text, exponent);
        } else {
            std::snprintf(text, sizeof text, YTickFormat(t), t);
        }
        text[5] = '\0';
        const int yj = b.plotBottom + static_cast<int>((t - scale.low) * s);
        MovePenTo(dc, b.plotLeft - (2 * font.tm.tmAveCharWidth) / 3, yj);
        LineTo(dc, b.plotLeft, yj);
        // Subtracting the text width lines the labels up on the right, one average character left
        // of the axis. Text hangs down from its y, so half a cell is added to centre it on the
        // tick.
        DrawGraphText(dc, b.plotLeft - font.tm.tmAveCharWidth - GraphTextWidth(dc, text),
                      b.plotBottom + static_cast<int>(0.5 * font.Cell()) +
                          static_cast<int>((t - scale.low) * s) + 1,
                      text);
    }
    if (!scaled)
        exponent[0] = '\0';
}

void DrawGraph(const Panel& p, int g, int kind, int codes[7]) {
    HDC dc = p.dc;
    const ReportGraphBox b = ReportGraphRect(p.count, g, p.W, p.H);
    const ProfileTableRecord* table = ValueProfile();
    // An unknown kind (or a profile the report does not show) leaves its cell empty: no slot
    // beyond the result vector is ever read.
    if (table == nullptr || !IsDrawableGraphKind(kind))
        return;
    // 1. Values. 2. Title and caption.
    double values[7];
    for (int i = 0; i < 7; ++i)
        values[i] = GraphPointValue(*table, kind, i);
    char title[GraphCaptionBytes] = "", caption[GraphCaptionBytes] = "";
    // title and caption start empty, and a text that stays empty is not drawn further down.
    GraphTitleAndCaption(kind, title, caption);
    if (kind == 18)
        std::snprintf(caption, sizeof caption, "Index");
    // 3., 4. Treated flag and bar codes.
    ReportBarCodes(kind, p.grayMode, table->productOneStatus, values, codes);
    // 5. Centre. 6. Frame and plot area.
    const int cx = b.plotLeft + static_cast<int>(0.5 * p.plotWidth);
    // The position comes from this graph's own box, the size from the shared panel.
    const int cy = b.plotBottom + static_cast<int>(0.5 * p.plotHeight);
    // The white brush makes both rectangles opaque, so they must come before any text or bar of
    // this graph.
    SelectObject(dc, p.tools.brushes[15]);
    SelectObject(dc, p.tools.pens[0]);
    Rectangle(dc, b.frameLeft, b.frameBottom, b.frameRight, b.frameTop);
    Rectangle(dc, b.plotLeft, b.plotBottom, b.plotRight, b.plotTop);
    // 7. Text colours.
    SetTextColor(dc, p.tools.palette[0]);
    // Without this, each text would paint a filled box over the lines beneath it.
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, p.tools.palette[15]);
    // 8. Title. 9. X-axis title. 10. Subtitle.
    if (title[0] != '\0') {
        // Each text has its own block, so its font is deselected and deleted before the next one
        // is made. The width has to be measured while the font is selected.
        TurnedGraphFont font(dc, static_cast<int>(0.075 * p.plotHeight), 0, true);
        DrawGraphText(dc, cx - GraphTextWidth(dc, title) / 2,
                      b.frameTop - static_cast<int>(font.Cell() / 3.0), title);
    }
    if (ReportGraphAxis.xTitle[0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.05 * p.plotHeight), 0, true);
        DrawGraphText(dc, cx - GraphTextWidth(dc, ReportGraphAxis.xTitle) / 2,
                      b.frameBottom + static_cast<int>(font.Cell() * 3.0 / 2.0),
                      ReportGraphAxis.xTitle);
    }
    if (ReportGraphAxis.subtitle[0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.0375 * p.cellHeight), 1, true);
        // Centred on the plot's height: this text begins half its width above the centre, the
        // caption half its width below, as the two are turned in opposite directions.
        DrawGraphText(dc, b.frameRight - static_cast<int>(font.Cell() * 3.0 / 2.0),
                      cy + GraphTextWidth(dc, ReportGraphAxis.subtitle) / 2,
                      ReportGraphAxis.subtitle);
    }
    // 11. X tick labels.
    const int sw = static_cast<int>(p.plotWidth / 7);
    // The bar width is a whole number: a plot 300 wide gives bars of 42, which fill 294 and leave
    // 6 units free on the right.
    DrawXAxis(p, b, sw);
    // 12. Y range. 13. Bars: a value not computed has none.
    const ReportYScale scale = ChooseReportYScale(values);
    // Device units per unit of value; the scale never comes from a flat range, so the divisor is
    // not zero.
    const double s = p.plotHeight / (scale.high - scale.low);
    for (int i = 0; i < 7; ++i) {
        if (!GraphValueShown(values[i]))
            continue;
        // The added 1 keeps the bar off the plot's left and bottom border, and one bar's right
        // edge is the next one's left. On a scale from 2 to 6 and a plot 400 high, s is 100 and a
        // value of 4 rises 200 units.
        DrawBar(p, codes[i], b.plotLeft + i * sw + 1, b.plotBottom + 1,
                b.plotLeft + (i + 1) * sw + 1,
                b.plotBottom + 1 + static_cast<int>((values[i] - scale.low) * s));
    }
    // 14. Y ticks and labels. 15. Exponent.
    char exponent[16] = "";
    DrawYAxis(p, b, scale, s, exponent);
    if (exponent[0] != '\0') {
        // The caption is drawn this late because the exponent is known only after the y labels
        // have been made. It follows the caption in brackets, or stands alone when there is no
        // caption; the remaining size bounds the text.
        const std::size_t n = std::strlen(caption);
        std::snprintf(caption + n, sizeof caption - n, n ? " (%s)" : "%s", exponent);
    }
    // 16. Caption.
    if (caption[0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.048 * p.cellHeight), 3, true);
        DrawGraphText(dc, b.frameLeft + p.lineHeight / 3, cy - GraphTextWidth(dc, caption) / 2,
                      caption);
    }
    // 17. The frame once more over everything.
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    // With the hollow brush just the outline is drawn; a filled rectangle would cover the finished
    // graph.
    SelectObject(dc, p.tools.pens[0]);
    Rectangle(dc, b.frameLeft, b.frameBottom, b.frameRight, b.frameTop);
}

} // namespace

// --- [SECTION] Draw2DReportGraph, Paint2DReportGraph --------------------------------------------

int Draw2DReportGraph(HDC dc, HWND window, int left, int edgeA, int right, int edgeB) {
    ReportGraphAxisRecord& a = ReportGraphAxis;
    // Any ProfileKind other than 1 takes the pH values and texts here, but ValueProfile knows only
    // 1 and 2, so with any other kind the cells stay empty.
    const bool temperature = ProfileKind == 1;
    const int slot = temperature ? IonSlot::Temperature : IonSlot::Ph;
    for (int i = 0; i < 7; ++i)
        a.x[i] = OnePageProfileCopy.waters[i][slot];
    static_assert(sizeof a.xTitle == sizeof a.subtitle);
    // One size is passed for both texts, which is why the assertion above demands equal arrays.
    ProfileAxisTexts(temperature ? 1 : 2, a.xTitle, a.subtitle, sizeof a.xTitle);
    return Paint2DReportGraph(dc, window, left, edgeA, right, edgeB);
}

int Paint2DReportGraph(HDC dc, HWND /*window*/, int left, int edgeA, int right, int edgeB) {
    Panel p;
    p.dc = dc;
    p.colourFlag = ColorOutputFlags.Current == 1;
    // grayMode affects the bar codes and colourFlag the pens and brushes. Direct printing with
    // Print at 0 while Current is 1 therefore uses gray codes with the colour palette.
    p.grayMode = !p.colourFlag || (GraphPrintingDirectly == 1 && ColorOutputFlags.Print == 0);
    // The edges may come in either order; only their distance counts here.
    p.W = std::abs(right - left);
    p.H = std::abs(edgeA - edgeB);
    p.lineHeight = PageLayoutState.lineHeight;
    // 2. Palette and tools.
    p.tools.Create(p.colourFlag, !p.colourFlag && HatchPatterns == 1);
    // 3. Count and mapping: logical y from 0 at the area's bottom to H at its top.
    const std::int16_t* kinds = DisplayConfig.OnePageGraphKinds;
    p.count = ReportGraphCount(kinds);
    const int formerMode = GetMapMode(dc);
    // The extents set below take effect only in a mode that allows them, so the mode comes first.
    SetMapMode(dc, MM_ANISOTROPIC);
    if (ReportGraphOnPrinter == 1) {
        const int P = ReportGraphPrintableHeight;
        // Both extents use the same h, so the scale stays one to one; the minus sign in the window
        // extent is what turns the y axis upward.
        const int h = static_cast<int>(0.95 * p.H);
        // Together with the viewport origin this puts logical y at device P - y. With P = 3000 and
        // H = 1000 the area reaches from device 3000 at its bottom to 2000 at its top; left is
        // added to x.
        SetWindowOrigin(dc, -left, P - p.H);
        SetWindowExtent(dc, p.W, -h);
        SetViewportExtent(dc, p.W, h);
        SetViewportOrigin(dc, 0, p.H);
    } else {
        RECT client{};
        if (OnePageWindow)
            GetClientRect(OnePageWindow, &client);
        // The same mapping with the client area's bottom in place of P: for a bottom of 900 and H
        // = 400, y = 0 falls on 900 and y = 400 on 500.
        SetWindowOrigin(dc, -left, client.bottom - p.H);
        SetWindowExtent(dc, p.W, -p.H);
        SetViewportExtent(dc, p.W, p.H);
        SetViewportOrigin(dc, 0, p.H);
    }
    // 4. Layout: every cell is alike; graph 0's plot gives the font sizes.
    const ReportGraphBox first = ReportGraphRect(p.count, 0, p.W, p.H, &p.cellHeight);
    // DrawGraph sizes its fonts and bars by these, so they must be set before the first graph.
    p.plotWidth = first.plotRight - first.plotLeft;
    p.plotHeight = first.plotTop - first.plotBottom;
    // Noted before a graph selects anything, so these are the caller's own objects.
    const HGDIOBJ formerFont = GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ formerPen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ formerBrush = GetCurrentObject(dc, OBJ_BRUSH);
    // 5. The graphs; bar codes start at 1 and carry over a graph that grades nothing.
    int codes[7] = {1, 1, 1, 1, 1, 1, 1};
    for (int g = 0; g < p.count; ++g)
        DrawGraph(p, g, kinds[g], codes);
    // 6. The context's own objects and mapping back; every tool deleted.
    SelectObject(dc, formerFont);
    // The last graph leaves one of the tools' pens selected, and it could not be deleted properly
    // while the context holds it.
    SelectObject(dc, formerPen);
    SelectObject(dc, formerBrush);
    SetMapMode(dc, formerMode);
    // The origins go to zero and not to their former values, so a caller with origins of its own
    // has to set them again.
    SetWindowOrigin(dc, 0, 0);
    SetViewportOrigin(dc, 0, 0);
    // Comes after the caller's pen and brush are back in the context, so none of these objects is
    // still in use.
    p.tools.Delete();
    return 0;
}
