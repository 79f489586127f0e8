// The pH-alkalinity graph window and the curve's help window.
//
// [SECTION] Curve and axes: anchors, samples, the y axis, the drawn span
// [SECTION] Painter
// [SECTION] Output: copy, export, print
// [SECTION] Window procedures and classes
#include "input/alk_graph.h"

#include "engine/engine_inputs.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/gdi.h"
#include "platform/imaging.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "printing/print_job.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "ui/graph_helpers.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// --- [SECTION] Curve and axes ----------------------------------------------------------------

namespace {

// Twelve anchors leave eleven gaps; four samples for each gap plus the closing anchor make 11 * 4
// + 1 = 45. The sample functions take arrays of exactly this length, so the two must change
// together.
constexpr int kSamples = 45;

// Anchor rows by the alkalinity of the last pair: the upper limit and the twelve anchors. Below
// 10 and above 2000 the anchors are that alkalinity times kFactors.
constexpr float kFactors[12] = {0.005f, 0.01f, 0.05f, 0.1f, 0.15f, 0.2f,
                                0.25f,  0.4f,  0.5f,  0.6f, 0.75f, 1.1f};
// One set of anchors for alkalinities up to and including upTo.
struct AnchorRow {
    float upTo;
    float anchors[12];
};
// Rows must stay in rising order of upTo, because AlkGraphAnchors takes the first that fits. The
// last upTo must match the 2000 tested there. Each row ends in an anchor equal to its upTo, so the
// curve reaches at least as far as the alkalinity that chose the row.
constexpr AnchorRow kAnchorRows[] = {
    {300, {1, 5, 10, 25, 50, 75, 100, 125, 150, 200, 250, 300}},
    {500, {1, 5, 10, 25, 50, 75, 100, 150, 200, 300, 400, 500}},
    {1000, {1, 10, 50, 100, 150, 200, 300, 400, 500, 750, 850, 1000}},
    {1500, {1, 10, 50, 100, 150, 200, 300, 500, 750, 1000, 1250, 1500}},
    {2000, {1, 20, 100, 200, 300, 400, 500, 750, 900, 1250, 1500, 2000}},
};

} // namespace

// Fills the twelve alkalinities the curve is built on. 400 takes the row up to 500, and so does
// 500 itself, since the bound is inclusive; 5 lies outside the table and gives factors of itself,
// about 0.025 to 5.5.
void AlkGraphAnchors(float last, float anchors[12]) {
    if (last > 10.0f && last <= 2000.0f) {
        for (const AnchorRow& row : kAnchorRows)
            if (last <= row.upTo) {
                std::copy(row.anchors, row.anchors + 12, anchors);
                return;
            }
    }
    // The last factor carries the curve a tenth past the given alkalinity: 2400 gives anchors from
    // about 12 to 2640.
    for (int i = 0; i < 12; ++i)
        anchors[i] = last * kFactors[i];
}

// Places every fourth sample on an anchor and three evenly spaced ones between neighbours, then
// evaluates the fitted curve there. Anchors 1 and 5 give a step of 1 and the samples 1, 2, 3, 4,
// 5. Anchors must be above zero, because the formula divides by the alkalinity and takes its
// logarithm.
void AlkGraphSamples(const float anchors[12], float alkalinity[45], float ph[45]) {
    const float* c = AlkPhCurve.coefficients;
    float step = 0.0f;
    for (int e = 0; e < kSamples; ++e) {
        if (e % 4 == 0) {
            alkalinity[e] = anchors[e / 4];
            // The last sample, 44, sits on anchor 11, which has no successor; the test keeps the
            // step from reading past the array.
            if (e / 4 + 1 < 12)
                step = (anchors[e / 4 + 1] - anchors[e / 4]) / 4.0f;
        } else {
            // Rounding from the repeated addition cannot build up, because the next anchor is
            // copied in exactly.
            alkalinity[e] = alkalinity[e - 1] + step;
        }
        const float a = alkalinity[e];
        // pH = c[0] + c[1] * a + c[2] / a + c[3] * log10(a). The first three terms are summed in
        // float and only the logarithm is worked out in double before the result is narrowed
        // again, so regrouping the terms can change the last digits.
        const float single = c[1] * a + c[0] + c[2] / a;
        ph[e] = static_cast<float>(single + c[3] * std::log10(static_cast<double>(a)));
    }
}

// Chooses the y range and its division count in three ways: a fixed window around a single value,
// the general scale with a target of five divisions, or a widened scale with a target of two when
// the general one is too narrow to label.
void AlkGraphYAxis(double low, double high, double* axisLow, double* axisHigh,
                   std::int16_t* divisions) {
    // Equal limits would give a span of zero, and PaintAlkGraph divides by the span, so a range is
    // made up around the value.
    if (low == high) {
        *divisions = 2;
        // -14 and 0 get fixed symmetric ranges. Other values lie in the middle of a range as wide
        // as their own size: 8 gives 4 to 12. For negative values the factors swap so that the low
        // end stays below the high one: -4 gives -6 to -2.
        if (low == -14.0) {
            *axisLow = -14.0;
            *axisHigh = 14.0;
        } else if (low == 0.0) {
            *axisLow = -1.0;
            *axisHigh = 1.0;
        } else if (low > 0.0) {
            *axisLow = 0.5 * low;
            *axisHigh = 1.5 * low;
        } else {
            *axisLow = 1.5 * low;
            *axisHigh = 0.5 * low;
        }
        return;
    }
    ChooseAxisScale(low, high, 5, axisLow, axisHigh, divisions);
    const double division = (*axisHigh - *axisLow) / *divisions;
    const double span = *axisHigh - *axisLow;
    // Too narrow means a division under 0.01 or a span under one percent of the top value. An axis
    // from 8.00 to 8.05 qualifies by the second test, since 0.05 is less than 0.08.
    if (division < 0.01 || (*axisHigh != 0.0 && span < 0.01 * std::fabs(*axisHigh))) {
        // A nearly flat curve: round outwards to the decade below the division and take two.
        const double unit = std::pow(10.0, -(std::abs(DecadeExponent(division)) - 2));
        // The low end goes down and the high end up, so the rounded range still holds the whole
        // curve. With a unit of 0.1, 8.02 to 8.05 becomes 8.0 to 8.1.
        const double lowRounded = std::floor(*axisLow / unit) * unit;
        const double highRounded = std::ceil(*axisHigh / unit) * unit;
        ChooseAxisScale(lowRounded, highRounded, 2, axisLow, axisHigh, divisions);
    }
}

// Finds the run of samples to draw, as inclusive indices. Both are -1 when no sample reaches yLow;
// when just one sample fits they are equal.
void AlkGraphCurveSpan(const float alkalinity[45], const float ph[45], double xHigh, double yLow,
                       double yHigh, int* first, int* last) {
    int e = 0;
    while (e < kSamples && ph[e] < yLow)
        ++e;
    *first = e < kSamples ? e : -1;
    *last = *first;
    if (*first < 0)
        return;
    // Stops at the first sample beyond a limit instead of skipping it, so the drawn run has no
    // gaps. A later sample that comes back inside the axes is left out.
    for (int k = e + 1; k < kSamples; ++k) {
        if (ph[k] > yHigh || alkalinity[k] > xHigh)
            break;
        *last = k;
    }
}

// --- [SECTION] Painter -----------------------------------------------------------------------

namespace {

// The brushes and pens of one paint. PaintAlkGraph owns the set from CreateObjects to
// DeleteObjects; nothing is kept between paints.
struct GraphObjects {
    HBRUSH teal, cyan, white, black, red;
    HPEN whitePen, cyanPen, tealPen, redPen, blackPen;
};

GraphObjects CreateObjects() {
    GraphObjects o;
    o.teal = CreateSolidBrush(RGB(0, 60, 60));
    o.cyan = CreateSolidBrush(RGB(0, 255, 255));
    o.white = CreateSolidBrush(RGB(255, 255, 255));
    o.black = CreateSolidBrush(RGB(0, 0, 0));
    o.red = CreateSolidBrush(RGB(255, 0, 0));
    o.whitePen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    o.cyanPen = CreatePen(PS_SOLID, 2, RGB(0, 255, 255));
    o.tealPen = CreatePen(PS_SOLID, 2, RGB(0, 60, 60));
    o.redPen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    o.blackPen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    return o;
}

// Call this only when none of the objects is selected into a device context any more. A member
// added to GraphObjects must be added to this list too, or each paint leaks a GDI handle.
void DeleteObjects(const GraphObjects& o) {
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(o.teal), static_cast<HGDIOBJ>(o.cyan),
                      static_cast<HGDIOBJ>(o.white), static_cast<HGDIOBJ>(o.black),
                      static_cast<HGDIOBJ>(o.red), static_cast<HGDIOBJ>(o.whitePen),
                      static_cast<HGDIOBJ>(o.cyanPen), static_cast<HGDIOBJ>(o.tealPen),
                      static_cast<HGDIOBJ>(o.redPen), static_cast<HGDIOBJ>(o.blackPen)})
        DeleteObject(h);
}

// The frame and area of one paint, in logical units with y growing upwards.
struct Layout {
    int offset; // the centring offset on a printer page
    int width, height;
    // The outer rectangle borders the whole panel, titles and labels included; the frame is the
    // plot area that the axes map to.
    int outerLeft, outerBottom, outerRight, outerTop;
    int frameLeft, frameBottom, frameRight, frameTop;
};

// Works out the drawing area and its rectangles, and sets GraphPrintingDirectly to match the
// target. On a printer the area is the largest 4:3 rectangle that fits the page: 3000 x 2000 dots
// gives a width of 2666 and an offset of 166 on the left.
Layout MakeLayout(HDC dc, HWND window) {
    Layout l{};
    double w = 0, h = 0;
    if (RenderTarget == RenderTargetKind::Printer) {
        w = GetDeviceCaps(dc, HORZRES);
        h = GetDeviceCaps(dc, VERTRES);
        // A page taller than 4:3 keeps its full width and loses height: 2000 x 3000 dots becomes
        // 2000 x 1500 with offset 0, placed at the top of the page.
        if (h > 0.75 * w) {
            h = 0.75 * w;
        } else if (w > h / 0.75) {
            l.offset = static_cast<int>((w - h / 0.75) / 2);
            w = h / 0.75;
        }
        GraphPrintingDirectly = 1;
    } else {
        // The bitmap target also takes this branch, because CaptureGraph paints into the window
        // and copies its pixels.
        RECT client{};
        GetClientRect(window, &client);
        w = client.right;
        h = client.bottom;
        GraphPrintingDirectly = 0;
    }
    l.width = static_cast<int>(w);
    l.height = static_cast<int>(h);
    // The offset is added after scaling, and to x only; y values count up from the bottom of the
    // area.
    auto x = [&](double f) { return static_cast<int>(f * w) + l.offset; };
    auto y = [&](double f) { return static_cast<int>(f * h); };
    l.outerLeft = x(0.012);
    l.outerRight = x(0.988);
    l.outerBottom = y(0.012);
    l.outerTop = y(0.988);
    l.frameLeft = x(0.16);
    l.frameRight = x(0.9);
    l.frameBottom = y(0.15);
    l.frameTop = y(0.9);
    return l;
}

struct TextCell {
    int height; // tmHeight + tmExternalLeading
    int averageWidth;
};

// The result belongs to the font selected at the time, so measure again after each font change.
TextCell Measure(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return {tm.tmHeight + tm.tmExternalLeading, tm.tmAveCharWidth};
}

void DrawText(HDC dc, int x, int y, const std::string& text) {
    DrawMarkupText(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Measures with the same markup rules that DrawText draws with, so centring and right alignment
// fit the visible text and not the raw characters.
int TextWidth(HDC dc, const std::string& text) {
    return MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size()));
}

// A tick label by the step (x axis, left-aligned) or the value (y axis), cut to 5 characters.
std::string AxisLabel(double value, double by, bool leftAligned) {
    char text[64];
    const double m = std::fabs(by);
    const char* format = nullptr;
    // Decimals shrink as the size of `by` grows: 0.5 prints as 0.500, 7.5 as 7.50, 75 as 75.0 and
    // 750 as 750. Zero is tested first so that it prints without decimals.
    if (by == 0.0)
        format = leftAligned ? "%-4.0f" : "%4.0f";
    else if (m < 1)
        format = leftAligned ? "%-4.3f" : "%4.3f";
    else if (m < 10)
        format = leftAligned ? "%-4.2f" : "%4.2f";
    else if (m < 100)
        format = leftAligned ? "%-4.1f" : "%4.1f";
    else if (m < 1000)
        format = leftAligned ? "%-4.0f" : "%4.0f";
    else
        format = leftAligned ? "%-4g" : "%4g";
    std::snprintf(text, sizeof text, format, value);
    // The cut drops characters without rounding: 12.25 with a step of 0.25 prints as 12.250 and
    // becomes 12.25.
    return std::string(text).substr(0, 5);
}

// PaintAlkGraph calls this twice: filled before anything else is drawn, and unfilled at the end,
// so that the outlines lie over whatever the curve and markers covered.
void DrawFrames(HDC dc, const Layout& l, const GraphObjects& o, bool screen, bool filled) {
    SelectObject(dc, screen ? o.cyanPen : o.blackPen);
    SelectObject(dc, filled ? (screen ? o.teal : o.white) : GetStockObject(NULL_BRUSH));
    Rectangle(dc, l.outerLeft, l.outerBottom, l.outerRight, l.outerTop);
    // The plot area stays white on the screen as well, since the red curve and the black markers
    // are drawn on it for every target.
    SelectObject(dc, filled ? o.white : GetStockObject(NULL_BRUSH));
    Rectangle(dc, l.frameLeft, l.frameBottom, l.frameRight, l.frameTop);
}

} // namespace

// Draws the whole graph for whichever target RenderTarget names, from the fit and the pairs in
// AlkPhCurve. The caller must set RenderTarget and ImagePaint first, as they decide layout and
// colours. Without valid pairs only the frames and titles appear. The state of dc is the same
// afterwards as before.
void PaintAlkGraph(HDC dc, HWND window) {
    const GraphObjects o = CreateObjects();
    const int saved = SaveDC(dc);
    // Screen colours need both conditions. OnCopy leaves RenderTarget alone and sets only
    // ImagePaint, which is enough to get black text on white although it paints into the window.
    const bool screen = RenderTarget == RenderTargetKind::Screen && ImagePaint == 0;
    const Layout l = MakeLayout(dc, window);
    // The mapping mode comes first because the extents have no effect in the fixed modes. Extents
    // of equal size keep one unit per device pixel, and the negative one turns y upwards. With a
    // height of 600, y = 600 lands on device row 0 and y = 0 on row 600.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtent(dc, l.width + 2 * l.offset, l.height);
    SetViewportExtent(dc, l.width + 2 * l.offset, -l.height);
    SetViewportOrigin(dc, 0, l.height);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, screen ? RGB(255, 255, 255) : RGB(0, 0, 0));

    RECT all = {l.offset, 0, l.offset + l.width, l.height};
    FillRect(dc, &all, screen ? o.teal : o.white);
    DrawFrames(dc, l, o, screen, true);

    const int frameWidth = l.frameRight - l.frameLeft;
    const int frameHeight = l.frameTop - l.frameBottom;
    const int frameMiddleX = (l.frameLeft + l.frameRight) / 2;
    const int frameMiddleY = (l.frameBottom + l.frameTop) / 2;

    // Titles.
    HFONT font = CreateGraphFont(1, 0, static_cast<int>(0.075 * frameHeight), 0, 0, 1);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TextCell cell = Measure(dc);
    DrawText(dc, frameMiddleX - TextWidth(dc, kAlkGraphTitle) / 2, l.outerTop - cell.height / 2,
             kAlkGraphTitle);
    // A font must not be deleted while it is selected, so the former one goes back first. Each
    // font below follows the same order: create, select, measure, draw, restore, delete.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    font = CreateGraphFont(1, 0, static_cast<int>(0.05 * frameHeight), 0, 0, 1);
    oldFont = SelectObject(dc, font);
    cell = Measure(dc);
    DrawText(dc, frameMiddleX - TextWidth(dc, kAlkGraphXTitle) / 2,
             l.outerBottom + 3 * cell.height / 2, kAlkGraphXTitle);
    SelectObject(dc, oldFont);
    DeleteObject(font);

    // The clamp keeps the loops below within ten pairs whatever the stored count says, and makes a
    // negative count mean none.
    const int pairs = std::clamp<int>(AlkPhCurve.validPairs, 0, 10);
    std::string yTitle = "pH";
    if (pairs > 0) {
        // Samples, ranges and scales.
        float anchors[12], alkalinity[kSamples], ph[kSamples];
        // The last valid pair alone picks the anchors, not the largest alkalinity among the pairs.
        AlkGraphAnchors(AlkPhCurve.pairs[pairs - 1].mAlkalinity, anchors);
        AlkGraphSamples(anchors, alkalinity, ph);
        double xLow = alkalinity[0], xHigh = alkalinity[0], yLow = ph[0], yHigh = ph[0];
        for (int e = 0; e < kSamples; ++e) {
            xLow = std::min<double>(xLow, alkalinity[e]);
            xHigh = std::max<double>(xHigh, alkalinity[e]);
            yLow = std::min<double>(yLow, ph[e]);
            yHigh = std::max<double>(yHigh, ph[e]);
        }
        // Measured pairs can lie off the fitted curve, so they widen the ranges as well; otherwise
        // their markers could fall outside the frame.
        for (int i = 0; i < pairs; ++i) {
            xLow = std::min<double>(xLow, AlkPhCurve.pairs[i].mAlkalinity);
            xHigh = std::max<double>(xHigh, AlkPhCurve.pairs[i].mAlkalinity);
            yLow = std::min<double>(yLow, AlkPhCurve.pairs[i].ph);
            yHigh = std::max<double>(yHigh, AlkPhCurve.pairs[i].ph);
        }
        double yAxisLow = 0, yAxisHigh = 0, xAxisLow = 0, xAxisHigh = 0;
        std::int16_t yDivisions = 2, xDivisions = 2;
        AlkGraphYAxis(yLow, yHigh, &yAxisLow, &yAxisHigh, &yDivisions);
        ChooseAxisScale(xLow, xHigh, 5, &xAxisLow, &xAxisHigh, &xDivisions);
        xDivisions = std::min<std::int16_t>(xDivisions, 9);
        const double xSpan = xAxisHigh - xAxisLow;
        const double ySpan = yAxisHigh - yAxisLow;
        const double xScale = frameWidth / xSpan;
        const double yScale = frameHeight / ySpan;
        // Scale and origin are fixed here. Changing xAxisHigh further down limits the curve but
        // does not move points already mapped. With the frame at 160, 740 wide, and an axis from 0
        // to 500, an alkalinity of 250 maps to 160 + 250 * 1.48 + 1 = 531.
        auto mapX = [&](double a) {
            return static_cast<int>(l.frameLeft + (a - xAxisLow) * xScale + 1);
        };
        auto mapY = [&](double p) {
            return static_cast<int>(l.frameBottom + (p - yAxisLow) * yScale + 1);
        };

        // x labels.
        font = CreateGraphFont(1, 0, static_cast<int>(0.0375 * l.height), 0, 0, 1);
        oldFont = SelectObject(dc, font);
        cell = Measure(dc);
        const double xStep = xSpan / xDivisions;
        // The right end of the axis gets no label; with small steps the power of ten is drawn
        // there instead.
        for (int i = 0; i < xDivisions; ++i) {
            const double v = xAxisLow + i * xStep;
            std::string label;
            // Steps under 0.01 would lose their digits in the five characters of AxisLabel, so
            // FormatAxisLabel makes the text and may move a power of ten into exponent, which is
            // drawn once, with the first label.
            if (xStep < 0.01) {
                char text[32] = "", exponent[8] = "";
                FormatAxisLabel(v, xAxisLow, xAxisHigh, xStep, 0, text, exponent);
                label = std::string(text).substr(0, 5);
                if (exponent[0] != 0 && i == 0)
                    DrawText(dc, l.frameRight, l.frameBottom - cell.height / 4, exponent);
            } else {
                // Formatting by the step gives all x labels the same number of decimals.
                label = AxisLabel(v, xStep, true);
            }
            // Multiplying before dividing keeps integer rounding from adding up: 8 * 740 / 9 is
            // 657, while 8 * (740 / 9) would be 656.
            DrawText(dc, l.frameLeft + cell.height / 2 + i * frameWidth / xDivisions,
                     l.frameBottom - cell.height / 4, label);
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);

        // The curve, clipped to the axes; its last anchor is the x maximum.
        if (anchors[11] != xAxisHigh)
            xAxisHigh = anchors[11];
        SelectObject(dc, o.redPen);
        SelectObject(dc, o.red);
        int first = -1, last = -1;
        // xAxisHigh now equals the last anchor. The last sample is a copy of that anchor and the x
        // test is strict, so the x limit does not cut it off.
        AlkGraphCurveSpan(alkalinity, ph, xAxisHigh, yAxisLow, yAxisHigh, &first, &last);
        if (first >= 0) {
            MovePenTo(dc, mapX(alkalinity[first]), mapY(ph[first]));
            for (int e = first + 1; e <= last; ++e)
                LineTo(dc, mapX(alkalinity[e]), mapY(ph[e]));
        }

        // The pairs as triangles.
        SelectObject(dc, o.blackPen);
        SelectObject(dc, o.black);
        // Scales the marker with the frame but keeps it visible in a small window: a width of 740
        // gives 3, a width of 300 gives 2.
        const int d = std::max(frameWidth / 200, 2);
        for (int i = 0; i < pairs; ++i) {
            const int x = mapX(AlkPhCurve.pairs[i].mAlkalinity);
            const int y = mapY(AlkPhCurve.pairs[i].ph);
            // The corner heights -d, -d and 2d add up to zero, so the centre of gravity of the
            // triangle lies on the measured point.
            const POINT corners[3] = {{x - d, y - d}, {x + d, y - d}, {x, y + 2 * d}};
            Polygon(dc, corners, 3);
        }

        // y labels and ticks.
        font = CreateGraphFont(1, 0, static_cast<int>(0.0425 * l.height), 0, 0, 1);
        oldFont = SelectObject(dc, font);
        cell = Measure(dc);
        SelectObject(dc, screen ? o.whitePen : o.blackPen);
        // One end under 0.01 is enough, so an axis that starts at zero or below also takes its
        // labels from FormatAxisLabel.
        const bool small = yAxisLow < 0.01 || yAxisHigh < 0.01;
        std::string yExponent;
        // Unlike the x axis, both ends get a label, hence one more pass than there are divisions.
        for (int i = 0; i <= yDivisions; ++i) {
            const double v = yAxisLow + i * ySpan / yDivisions;
            // Takes back the 1 that mapY adds, so the lowest tick meets the bottom edge of the
            // frame.
            const int y = mapY(v) - 1;
            MovePenTo(dc, l.frameLeft - 2 * cell.averageWidth / 3, y);
            LineTo(dc, l.frameLeft, y);
            std::string label;
            if (small) {
                char text[32] = "", exponent[8] = "";
                FormatAxisLabel(v, yAxisLow, yAxisHigh, ySpan / yDivisions, 0, text, exponent);
                label = std::string(text).substr(0, 5);
                if (exponent[0] != 0)
                    yExponent = exponent;
            } else {
                // Here the value itself sets the decimals, so they can differ along the axis: 7.5
                // prints as 7.50 and 10.5 as 10.5.
                label = AxisLabel(v, v, false);
            }
            // Subtracting the measured width aligns the labels on the right, one average character
            // away from the frame.
            DrawText(dc, l.frameLeft - cell.averageWidth - TextWidth(dc, label),
                     y + cell.height / 2, label);
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
        // The exponent is known only after the labels are made, which is why the y title is drawn
        // after them.
        if (!yExponent.empty())
            yTitle += " (" + yExponent + ")";
    }

    // The y title, turned three quarters.
    font = CreateGraphFont(1, 0, static_cast<int>(0.048 * l.height), 0, 3, 1);
    oldFont = SelectObject(dc, font);
    cell = Measure(dc);
    // The turned text runs along y, so half its width is applied to y, not x, to centre it on the
    // frame.
    DrawText(dc, l.outerLeft + cell.height, frameMiddleY + TextWidth(dc, yTitle) / 2, yTitle);
    SelectObject(dc, oldFont);
    DeleteObject(font);

    DrawFrames(dc, l, o, screen, false);
    // Restoring the context deselects the pens and brushes, which has to happen before they are
    // deleted.
    RestoreDC(dc, saved);
    DeleteObjects(o);
}

// --- [SECTION] Output --------------------------------------------------------------------------

namespace {

// Leaves RenderTarget alone; whoever changed that must set it back.
void ClearOutputFlags() {
    ImagePaint = 0;
    GraphPrintingDirectly = 0;
}

// UpdateWindow sends the paint message at once, so the output flags must already be cleared or the
// window is repainted in the image colours.
void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Paints the graph into the window and captures its client area (plus `extra` pixels each way)
// as an image. 0 on success.
int CaptureGraph(HWND window, int extra, ImageDescriptor* image) {
    HDC windowDc = GetDC(window);
    // The graph really appears in the window in the colours of the output, and stays there until
    // the caller repaints.
    PaintAlkGraph(windowDc, window);
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right + extra;
    const int h = client.bottom + extra;
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, w, h};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    BitBlt(memory, 0, 0, w, h, windowDc, 0, 0, SRCCOPY);
    // The bitmap leaves the memory context before its bits are read and before it is deleted. The
    // cleanup below runs whether or not the conversion succeeded.
    SelectObject(memory, old);
    const int result = BitmapToImage(memory, bitmap, image);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(window, windowDc);
    return result;
}

// An 8-bit copy of 256 colours of an image of more bits; `which` tells what failed.
enum class Reduce { Done, NoMemory, Failed };
// The caller frees `reduced` whatever the result, since after Failed it still holds the allocated
// image. The height is taken without its sign because a negative biHeight marks a bitmap stored
// from the top down.
Reduce ReduceTo8Bit(const ImageDescriptor& image, ImageDescriptor* reduced) {
    if (AllocateImage(reduced, image.bmh->biWidth, std::abs(image.bmh->biHeight), 8) != 0)
        return Reduce::NoMemory;
    if (ReduceImageColors(256, &image, reduced) != 0)
        return Reduce::Failed;
    return Reduce::Done;
}

void OnCopy(HWND window) {
    ImagePaint = 1;
    ImageDescriptor image, reduced;
    if (CaptureGraph(window, 0, &image) == 0) {
        // Images of more than 8 bits reach the clipboard only as the reduced copy. If the
        // reduction fails, the second test is false as well and the clipboard is not touched.
        if (image.bmh->biBitCount > 8 && ReduceTo8Bit(image, &reduced) == Reduce::Done)
            CopyImageToClipboard(window, &reduced);
        else if (image.bmh->biBitCount <= 8)
            CopyImageToClipboard(window, &image);
    }
    FreeImage(&reduced);
    FreeImage(&image);
    ClearOutputFlags();
}

enum class ImageType { None, Bmp, Pcx, Tif };

// The type by the name's last three characters; a name without an extension becomes ".bmp".
// A name without an extension takes that of the file type chosen in the dialog.
ImageType ExportType(std::string& name, DWORD filterIndex) {
    // A dot counts only after the last slash, so "C:\my.files\graph" has no extension and gets one
    // appended.
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        if (filterIndex == 2) {
            name += ".pcx";
            return ImageType::Pcx;
        }
        if (filterIndex == 3) {
            name += ".tif";
            return ImageType::Tif;
        }
        name += ".bmp";
        return ImageType::Bmp;
    }
    // Takes the last three characters, not the text after the dot: "graph.bmp" gives BMP, while
    // "graph.tiff" gives IFF and ends as None.
    std::string ext = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& ch : ext)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == "BMP")
        return ImageType::Bmp;
    if (ext == "PCX")
        return ImageType::Pcx;
    if (ext == "TIF")
        return ImageType::Tif;
    return ImageType::None;
}

void ExportMessage(HWND window, const char* text, const char* caption) {
    MessageBoxA(window, text, caption, MB_OK | MB_ICONINFORMATION);
}

int WriteImage(ImageType type, const char* path, const ImageDescriptor& image) {
    switch (type) {
    case ImageType::Bmp:
        return SaveImageBmp(path, &image, 0);
    case ImageType::Pcx:
        return SaveImagePcx(path, &image);
    case ImageType::Tif:
        return SaveImageTiff(path, &image, 2);
    default:
        return IMAGE_BAD_ARGUMENT;
    }
}

// Writes the captured graph to `name`, replacing the file whole once the image is made; nothing is
// created under its name before.
void WriteExport(HWND window, ImageType type, const std::string& name) {
    // Checked before the capture and before RenderTarget changes, so this early return has nothing
    // to undo.
    if (!CanReplaceFile(name.c_str())) {
        MessageBoxA(nullptr, "Error: Cannot open alk_image file", "WARNING",
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    RenderTarget = RenderTargetKind::Bitmap;
    ImageDescriptor image, reduced;
    // Points at whichever image is to be saved; it moves to the reduced copy when the capture has
    // more than 8 bits. After a failed reduction `ok` keeps it from being used.
    const ImageDescriptor* written = &image;
    bool ok = CaptureGraph(window, 1, &image) == 0;
    if (ok && image.bmh->biBitCount > 8) {
        const Reduce r = ReduceTo8Bit(image, &reduced);
        if (r == Reduce::NoMemory) {
            ExportMessage(window,
                          "I'm sorry. A memory error occurred while processing the image. File "
                          "not saved!",
                          "MEMORY ERROR");
            ok = false;
        } else if (r == Reduce::Failed) {
            ExportMessage(window,
                          "I'm sorry. An error occurred while processing the image. File not "
                          "saved!",
                          "IMAGE ERROR");
            ok = false;
        }
        written = &reduced;
    }
    if (ok && WriteImage(type, name.c_str(), *written) != 0) {
        ExportMessage(window,
                      "I'm sorry. An error occurred while saving the image. File not saved!",
                      "FILE SAVE ERROR");
        ok = false;
    }
    FreeImage(&reduced);
    FreeImage(&image);
    RenderTarget = RenderTargetKind::Screen;
}

void OnExport(HWND window) {
    // Set before the dialog opens, so a repaint of the window behind it already uses the image
    // colours. It is cleared again on every way out, cancel included.
    ImagePaint = 1;
    char file[256] = "*.bmp";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.lpstrFilter = ImageFileFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "SAVE IMAGE";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (GetSaveFileNameA(&ofn)) {
        std::string name = file;
        // May append an extension to `name`, so the path to write is `name` and no longer `file`.
        const ImageType type = ExportType(name, ofn.nFilterIndex);
        if (type == ImageType::None)
            ExportMessage(window, kAlkExportTypeText, "FILE SAVE ERROR");
        else
            WriteExport(window, type, name);
    }
    ClearOutputFlags();
    Repaint(window);
}

// The print-as-image route: the captured window scaled into a 4:3 area of the page.
void PrintAsImage(HWND window, HDC printer) {
    // Both globals stay changed on return, after a failed capture too; OnPrint resets them.
    RenderTarget = RenderTargetKind::Bitmap;
    ImagePaint = 1;
    ImageDescriptor image;
    if (CaptureGraph(window, 1, &image) != 0)
        return;
    // Converts millimetres to thousandths of an inch: 254 mm gives 10000.
    double width = GetDeviceCaps(printer, HORZSIZE) * 1000 / 25.4;
    double height = GetDeviceCaps(printer, VERTSIZE) * 1000 / 25.4;
    const double a = static_cast<double>(GetDeviceCaps(printer, LOGPIXELSX)) /
                     GetDeviceCaps(printer, LOGPIXELSY);
    // With equal resolution both ways the factor is 1, and a page of 8000 x 10500 is limited to
    // 8000 x 6000.
    if (height * a > 0.75 * width)
        height = 0.75 * width * a;
    else if (width > height * 4 * a / 3)
        width = height * 4 * a / 3;
    const RECT area = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    ShowAbortDialog(window, AppInstance);
    PrintImage(window, printer, 0, &image, &area, 0, 0);
    FreeImage(&image);
}

// Prints by drawing straight onto the printer context or by sending the captured window as an
// image. The window is disabled meanwhile so that it takes no further commands, and both exits
// enable it again and return the focus.
void OnPrint(HWND window) {
    RenderTarget = RenderTargetKind::Printer;
    EnableWindow(window, FALSE);
    HDC printer = BeginPrintJob();
    if (printer == nullptr) {
        PrintJobState.abort = 0;
        RenderTarget = RenderTargetKind::Screen;
        Repaint(window);
        EnableWindow(window, TRUE);
        SetFocus(window);
        return;
    }
    PrintJobState.documentInfo = DOCINFOA{20, kAlkGraphDocument, nullptr, nullptr, 0};
    // GetDeviceCaps reports -1 for devices of more than 8 bits per pixel, so that value counts as
    // colour.
    const int colours = GetDeviceCaps(printer, NUMCOLORS);
    const std::int16_t colour = colours > 2 || colours == -1 ? 1 : 0;
    ColorOutputFlags.Current = colour;
    ColorOutputFlags.Print = colour;
    const int version = GetDeviceCaps(printer, DRIVERVERSION);
    const bool direct = DisplayConfig.GraphPrintMode == 0 && (version >= 0x30a || version == 0x100);
    if (direct) {
        ShowAbortDialog(window, AppInstance);
        // StartDocA returns a value above zero only on success; jobOpen is set just then, and
        // nothing is painted otherwise.
        if (StartDocA(printer, &PrintJobState.documentInfo) > 0) {
            PrintJobState.jobOpen = 1;
            StartPage(printer);
            // RenderTarget is still Printer here, so the layout comes from the page and not from
            // the window.
            PaintAlkGraph(printer, window);
            EndPage(printer);
        }
    } else if (StartDocA(printer, &PrintJobState.documentInfo) > 0) {
        PrintJobState.jobOpen = 1;
        PrintAsImage(window, printer);
    }
    // Also undoes the Bitmap target set by PrintAsImage, and has to come before the repaint.
    RenderTarget = RenderTargetKind::Screen;
    ClearOutputFlags();
    EndPrintJob(window);
    Repaint(window);
    EnableWindow(window, TRUE);
    SetFocus(window);
}

void OnClose(HWND window) {
    // Destroys the window only if the slot still holds it. WM_DESTROY arrives during this call and
    // clears the slot itself; the lines below cover the case where nothing was destroyed.
    if (GraphWindowSlot.open != 0 && GraphWindowSlot.window == window)
        DestroyWindow(window);
    GraphWindowSlot.open = 0;
    GraphWindowSlot.window = nullptr;
    if (MainWindow != nullptr) {
        SetActiveWindow(MainWindow);
        ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
        UpdateWindow(MainWindow);
    }
}

// Menu commands and the keyboard shortcuts both end here. Closing returns at once because the
// window is gone by then.
void OnCommand(HWND window, int id) {
    switch (id) {
    case 227:
        OnClose(window);
        return;
    case 430:
        OnCopy(window);
        break;
    case 439:
        OnExport(window);
        break;
    case 220:
        OnPrint(window);
        break;
    default:
        break;
    }
    // The window may have been destroyed while a dialog was handling messages. If it still exists,
    // the repaint replaces the image colours that a capture left in it.
    if (IsWindow(window)) {
        Repaint(window);
        SetFocus(window);
    }
}

} // namespace

// --- [SECTION] Window procedures and classes
// ------------------------------------------------------

LRESULT AlkGraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // An output command may have left another target behind; a window paint is laid out from
        // the client area.
        RenderTarget = RenderTargetKind::Screen;
        PaintAlkGraph(dc, window);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SIZE:
        if (wParam == SIZE_RESTORED)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            OnCommand(window, 227);
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
        // Alt+P prints and Alt+F exports. Returning 0 keeps DefWindowProcA from treating these
        // keys as menu access.
        if (wParam == 'P' || wParam == 'F') {
            OnCommand(window, wParam == 'P' ? 220 : 439);
            return 0;
        }
        break;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        // However the window goes, the slot no longer holds it.
        if (GraphWindowSlot.window == window) {
            GraphWindowSlot.window = nullptr;
            GraphWindowSlot.open = 0;
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Shows eight lines of help text and closes on any typed character, a double-click or command 227.
LRESULT HelpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HGDIOBJ old = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        // Lines are two text heights apart, starting two heights down: a height of 12 puts them at
        // 24, 48 and so on. The text table must hold at least eight entries.
        for (int k = 0; k < 8; ++k) {
            const std::string line = kAlkHelpLines[k];
            DrawMarkupText(dc, 3 * tm.tmAveCharWidth,
                           2 * (k + 1) * (tm.tmHeight + tm.tmExternalLeading), line.c_str(),
                           static_cast<int>(line.size()));
        }
        SelectObject(dc, old);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
        DestroyWindow(window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == 227) {
            DestroyWindow(window);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns 1 only if both classes were registered. Registering a name twice in one process fails,
// so a second call returns 0. The second class reuses the structure, and any field not reassigned
// carries over from the first.
int RegisterAlkGraphClasses(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.hInstance = instance;
    // Without this style no WM_LBUTTONDBLCLK would arrive, and HelpWndProc relies on it to close
    // the window.
    wc.style = CS_DBLCLKS;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kAlkGraphClass;
    wc.lpfnWndProc = AlkGraphWndProc;
    wc.lpszMenuName = MAKEINTRESOURCEA(kMenuAlkGraph);
    if (RegisterClassA(&wc) == 0)
        return 0;
    wc.lpszClassName = kAlkHelpClass;
    wc.lpfnWndProc = HelpWndProc;
    wc.lpszMenuName = nullptr;
    return RegisterClassA(&wc) != 0 ? 1 : 0;
}

// Returns 1 with the window shown and focused, or 0 if it could not be created. A window already
// in the slot is brought back instead of making a second one.
int CreateAlkGraphWindow(HWND owner) {
    if (GraphWindowSlot.open == 0 || GraphWindowSlot.window == nullptr) {
        ClearGraphCaptions();
        RECT main{};
        GetWindowRect(MainWindow != nullptr ? MainWindow : owner, &main);
        GraphWindowSlot.window = CreateWindowExA(0, kAlkGraphClass, "", WS_VISIBLE | WS_MAXIMIZE, 0,
                                                 0, main.right - main.left, main.bottom - main.top,
                                                 owner, nullptr, AppInstance, nullptr);
    }
    if (GraphWindowSlot.window == nullptr)
        return 0;
    // Marked open only after creation succeeded, so a failed attempt leads to a new one on the
    // next call.
    GraphWindowSlot.open = 1;
    ShowWindow(GraphWindowSlot.window, SW_SHOW);
    SetFocus(GraphWindowSlot.window);
    return 1;
}

// Does nothing without a valid pair, as there would be no curve or axis to draw.
void ShowAlkGraph(HWND owner) {
    if (AlkPhCurve.validPairs >= 1)
        CreateAlkGraphWindow(owner);
}
