// Paint2DGraph: palette and drawing objects, layout, and per graph its frame, texts, axes and
// bars.
//
// [SECTION] Records
// [SECTION] Palette and drawing objects
// [SECTION] Layout
// [SECTION] One graph
// [SECTION] Paint2DGraph
#include "graphs/graph_2d_painter.h"

#include "engine/results.h"
#include "engine/start_values.h"
#include "graphs/graph_2d_tables.h"
#include "graphs/graph_colour_coding.h"
#include "graphs/graph_text.h"
#include "printing/page_layout.h"
#include "state/graph_settings.h"
#include "state/profile_records.h"
#include "ui/graph_helpers.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// --- [SECTION] Records --------------------------------------------------------------------------

double ProfileXValues[7] = {};
// Paint2DGraph clamps this to 1..7 before use, because the arrays hold seven points and the plot
// width is divided by it.
int PointCount = 1;
int PointPresent[7] = {};
// Indexed by graph slot, then by point, in the logical units of the paint (y upward). A paint
// refills only the slots it draws; those from DrawnGraphCount on keep what an earlier paint left.
BarOutlineRecord BarOutline[4][7] = {};
int DrawnGraphCount = 0;
// Holds one graph at a time: DrawGraph refills it for each slot, and the colour codes, the Y scale
// and the bars are all taken from it.
double GraphValues[7] = {};
// 1 asks for hatched bars; it has an effect only when the bars are not drawn in colour.
int HatchPatterns = 0;
// 1 lets graded graphs of treated water take their bar colours from the first product's status
// instead of from the values.
std::int16_t TreatedColorCoding = 0;
// Rebuilt at the start of each paint for the target at hand, so an entry is current only until the
// next paint.
COLORREF GraphPalette[16] = {};

const StartValues kStartValues(RecordGroup::Program, ProfileXValues, PointCount, PointPresent,
                               BarOutline, DrawnGraphCount, GraphValues, HatchPatterns,
                               TreatedColorCoding, GraphPalette);

// Gives a palette index for colour mode: level 1 is dark blue, 2 green, 3 yellow, 4 magenta and 5
// red. A level outside 1..5 is shown as red, like level 5.
int LevelColourIndex(int level) {
    static const int kIndex[] = {1, 2, 14, 5, 4};
    return level >= 1 && level <= 5 ? kIndex[level - 1] : 4;
}

// The counterpart without colour. With plain fills the codes pick grays that darken as the level
// rises (224, 128, 120, 97, 64); with hatching DrawBar turns them into patterns.
int LevelPatternCode(int level) {
    static const int kCode[] = {1, 2, 6, 5, 4};
    return level >= 1 && level <= 5 ? kCode[level - 1] : 4;
}

namespace {

// --- [SECTION] Palette and drawing objects ------------------------------------------------------

struct Rgb {
    // Plain colour parts in two of the tables, but positions in the gamma table in the printer's;
    // int holds both.
    int r, g, b;
};

// Red, green, blue per palette entry: on screen and in bitmaps, and in gray scale.
constexpr Rgb kColourColumn[16] = {{0, 0, 0},    {0, 0, 165},   {0, 171, 0},    {0, 191, 191},
                                   {191, 0, 0},  {181, 0, 181}, {191, 148, 54}, {178, 178, 178},
                                   {76, 76, 76}, {0, 0, 255},   {0, 255, 0},    {0, 255, 255},
                                   {255, 0, 0},  {255, 0, 255}, {255, 255, 0},  {255, 255, 255}};
constexpr Rgb kGrayColumn[16] = {
    {0, 0, 0},       {224, 224, 224}, {128, 128, 128}, {178, 178, 178},
    {64, 64, 64},    {97, 97, 97},    {120, 120, 120}, {178, 178, 178},
    {24, 24, 24},    {224, 224, 224}, {200, 200, 200}, {240, 240, 240},
    {128, 128, 128}, {145, 145, 145}, {170, 170, 170}, {255, 255, 255}};
// The printer column: gamma-table indices of red, green and blue (gamma 0.33).
constexpr Rgb kPrinterIndices[16] = {{0, 0, 0},    {0, 0, 64},    {0, 64, 0},    {0, 64, 64},
                                     {64, 0, 0},   {64, 0, 64},   {128, 96, 24}, {178, 178, 178},
                                     {24, 24, 24}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                     {255, 0, 0},  {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

enum class Column { Colour, Printer, Gray };

// Must run before DrawingObjects::Create, which takes its colours from GraphPalette.
void BuildPalette(Column column) {
    unsigned char gamma[256];
    FillGammaTable(gamma, 0.33);
    for (int i = 0; i < 16; ++i) {
        Rgb c = column == Column::Colour ? kColourColumn[i] : kGrayColumn[i];
        // The gray entry chosen above is only a placeholder here; all three parts are replaced
        // through the gamma table.
        if (column == Column::Printer) {
            const Rgb& t = kPrinterIndices[i];
            c = {gamma[t.r], gamma[t.g], gamma[t.b]};
        }
        GraphPalette[i] = RGB(c.r, c.g, c.b);
    }
}

// Owns its pens and brushes but has no destructor: each Create needs one Delete, and a copy would
// hold the same handles.
struct DrawingObjects {
    HPEN thin = nullptr;
    HBRUSH brushes[16] = {};
    HPEN pens[16] = {};

    void Create(bool hatchSet) {
        thin = CreatePen(PS_SOLID, 1, GraphPalette[0]);
        for (int i = 0; i < 16; ++i) {
            if (hatchSet) {
                // In the hatched set only brush 4 is black, which gives the top level a solid bar;
                // the other fills start white and get lines where their code asks for them.
                brushes[i] = CreateSolidBrush(i == 4 ? RGB(0, 0, 0) : RGB(255, 255, 255));
                pens[i] = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
            } else {
                brushes[i] = CreateSolidBrush(GraphPalette[i]);
                pens[i] = CreatePen(PS_SOLID, 2, GraphPalette[i]);
            }
        }
    }
    // Call this only after the context has its former objects back, since Windows does not delete
    // a pen or brush that is still selected.
    void Delete() {
        DeleteObject(thin);
        for (int i = 0; i < 16; ++i) {
            DeleteObject(brushes[i]);
            DeleteObject(pens[i]);
        }
    }
};

// What one paint draws with and where.
struct PaintSetup {
    HDC dc;
    DrawingObjects objects;
    bool colourMode; // bars by colour index, else by gray pattern code
    bool hatch;      // gray mode with hatched fills
    bool screenLook; // cyan frames and white texts on the screen
    int W, H;        // drawing area
    int d;           // centring offset of a printer page, added to every x
};

// --- [SECTION] Layout ---------------------------------------------------------------------------

struct GraphBox {
    // In logical units with y upward, so a top value is larger than its bottom value. The x values
    // already contain the page offset d.
    int plotLeft, plotBottom, plotRight, plotTop;
    int frameLeft, frameBottom, frameRight, frameTop;
};

// For 1000 x 600 the plot spans 160 to 900 across and 90 to 540 up, inside a frame from 12 to 988
// and 7 to 592. The margins between them take the title, the captions and the tick labels.
GraphBox OneGraphBox(const PaintSetup& s) {
    const double W = s.W, H = s.H;
    return {static_cast<int>(0.16 * W) + s.d,  static_cast<int>(0.15 * H),
            static_cast<int>(0.9 * W) + s.d,   static_cast<int>(0.9 * H),
            static_cast<int>(0.012 * W) + s.d, static_cast<int>(0.012 * H),
            static_cast<int>(0.988 * W) + s.d, static_cast<int>(0.988 * H)};
}

// Slot 0 bottom left, 1 bottom right, 2 top left, 3 top right (y counts upward).
GraphBox QuadrantBox(const PaintSetup& s, int slot) {
    // Sizes come from half the area and are then moved to the slot's corner. At W = 800 slot 1
    // starts at x = 400 (400.8 cut down), and its plot runs from 400 + 64 = 464 to 400 + 360 =
    // 760.
    const double w = static_cast<int>(s.W / 2), h = static_cast<int>(s.H / 2);
    const int ox = (slot % 2 == 0 ? static_cast<int>(0.001 * s.W) : static_cast<int>(0.501 * s.W));
    const int oy = (slot < 2 ? static_cast<int>(0.001 * s.H) : static_cast<int>(0.501 * s.H));
    const int x = ox + s.d;
    return {x + static_cast<int>(0.16 * w),  oy + static_cast<int>(0.15 * h),
            x + static_cast<int>(0.9 * w),   oy + static_cast<int>(0.9 * h),
            x + static_cast<int>(0.005 * w), oy + static_cast<int>(0.005 * h),
            x + static_cast<int>(0.995 * w), oy + static_cast<int>(0.995 * h)};
}

// --- [SECTION] One graph ------------------------------------------------------------------------

// The table of the profile ProfileKind names; null for any other value.
const ProfileTableRecord* ShownProfile() {
    switch (ProfileKind) {
    case 1:
        return &TempProfile;
    case 2:
        return &PhProfile;
    case 3:
        return &BlendProfile;
    default:
        return nullptr;
    }
}

// Label of a tick value t on an axis with ends a, b; exponent gets FormatAxisLabel's power text.
// Returns true when FormatAxisLabel made it.
bool TickLabel(double t, double a, double b, double step, char* text, char* exponent) {
    // The choice depends on the axis ends, not on t, so all labels of an axis are made the same
    // way. This branch leaves exponent untouched; the caller must have set it to an empty text.
    if (a >= 0.01 && b >= 0.01) {
        std::snprintf(text, 32, YTickFormat(t), t);
    } else {
        FormatAxisLabel(t, a, b, step, 0, text, exponent);
    }
    text[5] = '\0'; // the first 5 characters
    return !(a >= 0.01 && b >= 0.01);
}

struct YScale {
    // count is the number of steps between low and high, so the axis has count + 1 ticks.
    double low, high;
    std::int16_t count;
};

// The scale of the first `points` values of a graph, from the values it shows.
YScale ChooseYScale(int points) {
    double ymin = 0, ymax = 0;
    ShownValueRange(GraphValues, points, &ymin, &ymax);
    YScale s{};
    // Equal ends would leave an axis without height and make DrawGraph divide by zero, so a flat
    // graph gets a range around its value in two steps.
    if (ymin == ymax) {
        const double v = ymin;
        s.count = 2;
        if (v == IndexMark::Langelier) {
            // A Langelier index without a value throughout: an axis even about 0 that holds it.
            s.low = IndexMark::Langelier;
            s.high = -IndexMark::Langelier;
        } else if (v == 0) {
            s.low = -1;
            s.high = 1;
        } else if (v > 0) {
            // A flat 4 gets an axis from 2 to 6, which puts the bars at half height.
            s.low = 0.5 * v;
            s.high = 1.5 * v;
        } else {
            // The factors are swapped for a negative value so that low stays below high: -4 gives
            // -6 to -2.
            s.low = 1.5 * v;
            s.high = 0.5 * v;
        }
    } else {
        ChooseAxisScale(ymin, ymax, 5, &s.low, &s.high, &s.count);
    }
    const double step = std::fabs(s.high - s.low) / s.count;
    // Also covers the flat cases above. A range of 100 to 100.5 is refined because its span is
    // about 0.5 percent of the upper end; the test against 0 protects the division.
    if (step < 0.01 || (s.high != 0 && std::fabs((s.high - s.low) / s.high) < 0.01)) {
        RefineAxisScale(&s.low, &s.high, &s.count);
    }
    return s;
}

// 45-degree lines 'spacing' apart inside the bar, rising (bottom-left to top-right) or falling.
void HatchBar(HDC dc, int left, int base, int right, int top, int spacing, bool rising) {
    const int w = right - left, h = top - base;
    // A spacing of 0 would never end the loop below. DrawBar passes an eighth of the bar's width,
    // so a bar narrower than 8 units gets no lines.
    if (spacing <= 0 || w <= 0 || h <= 0)
        return;
    // c is where a line meets the base, counted from the left edge; negative values start on the
    // side instead. With w = 40, h = 20 and spacing 5 it runs from -15 to 35, and c = -15 gives
    // the short line from (0, 15) to (5, 20) across the top corner.
    for (int c = -h + spacing; c < w; c += spacing) {
        // Along x - base-relative y = c (rising), measured from the left edge.
        const int x0 = std::max(0, c), x1 = std::min(w, c + h);
        if (x0 >= x1)
            continue;
        const int y0 = x0 - c, y1 = x1 - c;
        if (rising) {
            MovePenTo(dc, left + x0, base + y0);
            LineTo(dc, left + x1, base + y1);
        } else {
            // The falling lines are the same ones mirrored, with x measured from the right edge.
            MovePenTo(dc, right - x0, base + y0);
            LineTo(dc, right - x1, base + y1);
        }
    }
}

// code indexes the pens and brushes and must be in 0..15. Outside colour mode each bar has the
// outline of pen 0, so that light fills still stand out.
void DrawBar(const PaintSetup& s, int code, int left, int base, int right, int top) {
    HDC dc = s.dc;
    const DrawingObjects& o = s.objects;
    if (s.colourMode || !s.hatch) {
        SelectObject(dc, s.colourMode ? o.pens[code] : o.pens[0]);
        SelectObject(dc, o.brushes[code]);
        Rectangle(dc, left, base, right, top);
        return;
    }
    SelectObject(dc, o.pens[0]);
    // The lowest and the highest level need no lines: code 1 stays white and code 4 is solid
    // black.
    if (code == 1 || code == 4) {
        SelectObject(dc, o.brushes[code]);
        Rectangle(dc, left, base, right, top);
        return;
    }
    // The white box comes first because its fill would cover the lines. Code 2 then gets rising
    // lines, 6 and 14 falling ones, and 5 both, crossed.
    SelectObject(dc, o.brushes[15]);
    Rectangle(dc, left, base, right, top);
    SelectObject(dc, o.thin);
    const int spacing = (right - left) / 8;
    if (code == 2 || code == 5)
        HatchBar(dc, left, base, right, top, spacing, true);
    if (code == 6 || code == 14 || code == 5)
        HatchBar(dc, left, base, right, top, spacing, false);
}

// The colour index or pattern code of each point of kind k.
void PointCodes(const PaintSetup& s, const ProfileTableRecord& table, int kind, int codes[7]) {
    // Needs GraphValues filled for this graph. It also sets the shared TreatedGraph for the kind
    // being drawn.
    const LevelGroup group = GraphLevelGroup(kind);
    const bool graded = group == LevelGroup::Saturation || group == LevelGroup::Langelier ||
                        group == LevelGroup::RyznarPuckorius || group == LevelGroup::LarsonSkold ||
                        group == LevelGroup::Excess;
    TreatedGraph = IsTreatedGraph(static_cast<std::int16_t>(kind));
    // Status graphs always go by the product status. The graded groups do so only for treated
    // water with the setting on; everything else is judged by its value.
    const bool byStatus =
        group == LevelGroup::Status || (graded && TreatedGraph != 0 && TreatedColorCoding == 1);
    for (int i = 0; i < 7; ++i) {
        const int level = byStatus ? StatusLevel(table.productOneStatus[i])
                                   : GraphValueLevel(kind, GraphValues[i]);
        // Caught before the lookup, which would show level 0 as red, like level 5; in colour mode
        // it becomes magenta instead.
        if (level == 0) // a status outside 0..3
            codes[i] = s.colourMode ? 5 : 4;
        else
            codes[i] = s.colourMode ? LevelColourIndex(level) : LevelPatternCode(level);
    }
}

// The frame goes first because its fill covers the plot area. Both fills erase what lies below, so
// this runs before any text or bar.
void DrawFrameAndPlot(const PaintSetup& s, const GraphBox& b) {
    HDC dc = s.dc;
    const DrawingObjects& o = s.objects;
    SelectObject(dc, s.screenLook ? o.brushes[3] : o.brushes[15]);
    SelectObject(dc, s.screenLook ? o.pens[11] : o.pens[0]);
    Rectangle(dc, b.frameLeft, b.frameBottom, b.frameRight, b.frameTop);
    SelectObject(dc, s.screenLook ? o.pens[11] : o.pens[0]);
    SelectObject(dc, o.brushes[15]);
    Rectangle(dc, b.plotLeft, b.plotBottom, b.plotRight, b.plotTop);
}

// Repeats both rectangles with a hollow brush: the bars run along the plot's edge and may cover
// its lines, and an ordinary brush would wipe out the finished graph.
void DrawOutlines(const PaintSetup& s, const GraphBox& b) {
    HDC dc = s.dc;
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    SelectObject(dc, s.screenLook ? s.objects.pens[11] : s.objects.pens[0]);
    Rectangle(dc, b.frameLeft, b.frameBottom, b.frameRight, b.frameTop);
    Rectangle(dc, b.plotLeft, b.plotBottom, b.plotRight, b.plotTop);
}

void DrawTitle(const PaintSetup& s, const GraphBox& b, int cx) {
    const int band = b.frameTop - b.plotTop;
    TurnedGraphFont font(s.dc, static_cast<int>(band / 1.2), 0, true);
    if (GraphCaptions[GraphCaption::Title][0] == '\0')
        return;
    const TEXTMETRICA& tm = font.tm;
    const int full = tm.tmHeight + tm.tmExternalLeading + tm.tmInternalLeading;
    const int x = cx - GraphTextWidth(s.dc, GraphCaptions[GraphCaption::Title]) / 2;
    // Centres the text in the band between plot and frame. With a band of 100 and a text height of
    // 120 the text would reach 10 units into the plot, so the next test moves it up to stand on
    // the plot's top edge.
    int y = b.frameTop - static_cast<int>((band - full) * 0.5);
    if (y - full < b.plotTop)
        y = b.plotTop + tm.tmHeight + tm.tmExternalLeading;
    if (y - full > b.frameTop)
        y = b.frameTop - static_cast<int>(band / 5);
    DrawGraphText(s.dc, x, y, GraphCaptions[GraphCaption::Title]);
}

void DrawXAxis(const PaintSetup& s, const GraphBox& b, int slot, int sw, double f) {
    HDC dc = s.dc;
    const int n = PointCount;
    double xmin = std::min(ProfileXValues[0], ProfileXValues[n - 1]);
    double xmax = std::max(ProfileXValues[0], ProfileXValues[n - 1]);
    // Looks at each point in use, so the X values may come in any order.
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, ProfileXValues[i]);
        xmax = std::max(xmax, ProfileXValues[i]);
    }
    const double xstep = (xmax - xmin) / n;
    // DrawGraph has just cleared these records, so the X values are stored after that. They are
    // kept for points without a bar too.
    for (int i = 0; i < 7; ++i)
        BarOutline[slot][i].x = static_cast<float>(ProfileXValues[i]);
    TurnedGraphFont font(dc, static_cast<int>(0.0375 * s.H * f), 1, false);
    const int y = b.plotBottom - static_cast<int>(font.Cell() * 0.25);
    char exponent[16] = "";
    bool formatted = false;
    for (int i = 0; i < n; ++i) {
        char label[32];
        exponent[0] = '\0';
        // The |= matters: it calls TickLabel for each point, where a short-circuit || would skip
        // the remaining labels after the first true.
        formatted |= TickLabel(ProfileXValues[i], xmin, xmax, xstep, label, exponent);
        // Labels stand at the middle of equally wide columns, whatever the distance between their
        // values. With the plot at 160 and sw = 105 the first two are at 212 and 317.
        DrawGraphText(dc, b.plotLeft + static_cast<int>(sw * 0.5) + i * sw, y, label);
    }
    // One power text at the right end serves the whole axis; it is the one the last label left.
    if (formatted)
        DrawGraphText(dc, b.plotRight, y, exponent);
}

void DrawYAxis(const PaintSetup& s, const GraphBox& b, const YScale& scale, double yScale,
               double f) {
    HDC dc = s.dc;
    TurnedGraphFont font(dc, static_cast<int>(0.0375 * s.H * f), 0, false);
    SelectObject(dc, s.screenLook ? s.objects.pens[15] : s.objects.pens[0]);
    const double step = (scale.high - scale.low) / scale.count;
    char exponent[16] = "";
    bool formatted = false;
    double t = scale.low;
    // Counting steps rather than comparing t with high keeps rounding in the repeated sum from
    // dropping the last tick.
    for (int i = 0; i <= scale.count; ++i, t += step) {
        char label[32];
        formatted |= TickLabel(t, scale.low, scale.high, step, label, exponent);
        // Uses the same mapping as the bar tops in DrawGraph; change both together, or the bars no
        // longer match the scale.
        const int yt = b.plotBottom + static_cast<int>((t - scale.low) * yScale);
        MovePenTo(dc, b.plotLeft - (2 * font.tm.tmAveCharWidth) / 3, yt);
        LineTo(dc, b.plotLeft, yt);
        DrawGraphText(dc, b.plotLeft - font.tm.tmAveCharWidth - GraphTextWidth(dc, label),
                      yt + static_cast<int>(font.Cell() * 0.5) + 1, label);
    }
    // The power text is appended to the caption, limited to the room left in it. The caption must
    // therefore be drawn after this call, and DrawGraph rebuilds it for each graph so that the
    // text does not pile up.
    if (formatted && exponent[0] != '\0') {
        const std::size_t n = std::strlen(GraphCaptions[GraphCaption::YAxisCaption]);
        std::snprintf(GraphCaptions[GraphCaption::YAxisCaption] + n, GraphCaptionBytes - n, " (%s)",
                      exponent);
    }
}

// Fills the shared values and captions for one slot and then draws from back to front. Font sizes
// come from the height of the whole area, so f halves them when the graph has only a quadrant.
void DrawGraph(PaintSetup& s, int slot, const GraphBox& b, double f) {
    HDC dc = s.dc;
    const int kind = GraphSlots[slot];
    const ProfileTableRecord* table = ShownProfile();
    const bool drawable = table != nullptr && IsDrawableGraphKind(kind);
    const int plotW = b.plotRight - b.plotLeft, plotH = b.plotTop - b.plotBottom;

    // 1. Values. 2. Title and caption.
    for (int i = 0; i < 7; ++i) {
        GraphValues[i] = drawable ? GraphPointValue(*table, kind, i) : 0.0;
        // The bar's edges stay 0 until step 11 gives it a place; the value is stored even if no
        // bar follows.
        BarOutline[slot][i] = {0, 0, 0, 0, static_cast<float>(GraphValues[i]), 0.0f};
    }
    // Only these two texts are rebuilt here. The X title and subtitle are read as they stand, so
    // all graphs of a paint share them.
    GraphCaptions[GraphCaption::Title][0] = GraphCaptions[GraphCaption::YAxisCaption][0] = '\0';
    if (drawable)
        GraphTitleAndCaption(kind, GraphCaptions[GraphCaption::Title],
                             GraphCaptions[GraphCaption::YAxisCaption]);
    // 3. Levels.
    int codes[7] = {};
    if (drawable)
        PointCodes(s, *table, kind, codes);
    // 4., 5. Centre, frame and plot area.
    const int cx = b.plotLeft + static_cast<int>(plotW * 0.5);
    const int cy = b.plotBottom + static_cast<int>(plotH * 0.5);
    DrawFrameAndPlot(s, b);
    // 6. Title and text colours.
    SelectObject(dc, s.screenLook ? s.objects.pens[15] : s.objects.pens[0]);
    SetTextColor(dc, s.screenLook ? GraphPalette[15] : GraphPalette[0]);
    SetBkColor(dc, s.screenLook ? GraphPalette[0] : GraphPalette[15]);
    SetBkMode(dc, TRANSPARENT);
    if (!drawable) {
        // An unknown kind or profile: an empty frame, no values read.
        DrawOutlines(s, b);
        return;
    }
    DrawTitle(s, b, cx);
    // 7. X-axis title. 8. X-axis subtitle.
    if (GraphCaptions[GraphCaption::XAxisTitle][0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.0375 * s.H * f), 0, true);
        DrawGraphText(dc, cx - GraphTextWidth(dc, GraphCaptions[GraphCaption::XAxisTitle]) / 2,
                      b.frameBottom + static_cast<int>(font.Cell() * 1.5),
                      GraphCaptions[GraphCaption::XAxisTitle]);
    }
    // This text runs downward along the right edge, so it is centred by starting half its width
    // above the middle. The Y caption runs upward and starts half its width below.
    if (GraphCaptions[GraphCaption::XAxisSubtitle][0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.0425 * s.H * f), 1, true);
        DrawGraphText(dc, b.frameRight - static_cast<int>(font.Cell() * 1.5),
                      cy + GraphTextWidth(dc, GraphCaptions[GraphCaption::XAxisSubtitle]) / 2,
                      GraphCaptions[GraphCaption::XAxisSubtitle]);
    }
    // 9. X axis.
    const int sw = static_cast<int>(plotW / PointCount);
    DrawXAxis(s, b, slot, sw, f);
    // 10. Y scale. 11. Bars: a value not computed has none, and its outline stays empty, so
    // that no click reads it out.
    const YScale scale = ChooseYScale(PointCount);
    // The divisor is not 0 for a flat graph, because ChooseYScale spreads equal ends apart.
    const double yScale = plotH / (scale.high - scale.low);
    for (int i = 0; i < PointCount; ++i) {
        if (!GraphValueShown(GraphValues[i]))
            continue;
        // The whole-number column width can leave a few units free on the right: 740 / 7 gives 105
        // and a rest of 5. Each bar's right edge is the next one's left edge.
        const int left = b.plotLeft + i * sw + 1;
        // Bars rise from the low end of the scale, not from zero, so negative values also point
        // upward: -1 on an axis from -2 to 2 is a quarter of the plot high.
        const int base = b.plotBottom + 1;
        const int right = b.plotLeft + (i + 1) * sw + 1;
        // With the plot bottom at 90, a height of 450 and a scale of 0 to 10, a value of 4 gives
        // 90 + 4 * 45 + 1 = 271.
        const int top = b.plotBottom + static_cast<int>((GraphValues[i] - scale.low) * yScale) + 1;
        BarOutline[slot][i].left = left;
        BarOutline[slot][i].top = top;
        BarOutline[slot][i].right = right;
        BarOutline[slot][i].base = base;
        DrawBar(s, codes[i], left, base, right, top);
    }
    // 12. Y labels. 13. Y caption.
    DrawYAxis(s, b, scale, yScale, f);
    if (GraphCaptions[GraphCaption::YAxisCaption][0] != '\0') {
        TurnedGraphFont font(dc, static_cast<int>(0.0425 * s.H * f), 3, true);
        DrawGraphText(dc, b.frameLeft + static_cast<int>(font.Cell() / 3),
                      cy - GraphTextWidth(dc, GraphCaptions[GraphCaption::YAxisCaption]) / 2,
                      GraphCaptions[GraphCaption::YAxisCaption]);
    }
    // 14. Outlines.
    DrawOutlines(s, b);
}

} // namespace

// --- [SECTION] Paint2DGraph ---------------------------------------------------------------------

int Paint2DGraph(HDC dc, HWND window) {
    const bool printer = RenderTarget == RenderTargetKind::Printer;
    const bool colourFlag = ColorOutputFlags.Current == 1;
    PaintSetup s{};
    s.dc = dc;
    // 1. Palette and drawing objects.
    BuildPalette(!colourFlag ? Column::Gray : printer ? Column::Printer : Column::Colour);
    // Colour bars on the printer need both flags. With the print flag off the palette is still the
    // printer's, but the bars use the pattern codes.
    s.colourMode = colourFlag && (!printer || ColorOutputFlags.Print == 1);
    s.hatch = !s.colourMode && HatchPatterns == 1;
    // Drawing into an image is left out even when the target is the screen, so images get white
    // frames and dark texts.
    s.screenLook = RenderTarget == RenderTargetKind::Screen && ImagePaint == 0 && colourFlag;
    s.objects.Create(s.hatch);
    // 2. Graph count.
    DrawnGraphCount = 1;
    // Counting stops at the first -1, so slots of 3, 7, -1, 9 make two graphs. Slot 0 counts even
    // when it holds no drawable kind; its frame is then drawn empty.
    for (int i = 1; i < 4 && GraphSlots[i] != -1; ++i)
        ++DrawnGraphCount;
    PointCount = std::clamp(PointCount, 1, 7);
    // 3. Drawing area.
    RECT client{};
    GetClientRect(window, &client);
    if (printer) {
        s.W = PageLayoutState.printableWidth;
        s.H = PageLayoutState.printableHeight;
        // A printed page is brought to 4:3. A printable area of 1000 x 900 is too tall and gets H
        // = 750.
        if (s.H > static_cast<int>(0.75 * s.W)) {
            s.H = static_cast<int>(0.75 * s.W);
        } else if (s.W > static_cast<int>(s.H / 0.75)) {
            // A wide page is narrowed and centred: 2000 x 900 gives d = (2000 - 1200) / 2 = 400
            // and W = 1200. The offset needs the full width, so it is worked out before W changes.
            s.d = static_cast<int>((s.W - s.H / 0.75) / 2);
            s.W = static_cast<int>(s.H / 0.75);
        }
    } else {
        s.W = client.right - client.left;
        s.H = client.bottom - client.top;
    }
    GraphPrintingDirectly = printer ? 1 : 0;
    // 4. Mapping: one logical unit per device unit, y upward from the bottom edge.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrigin(dc, 0, 0);
    // Extents take effect only in a mapping mode that allows them, so the mode is set first.
    SetWindowExtent(dc, s.W, s.H);
    SetViewportExtent(dc, s.W, -s.H);
    // With the negative extent above, a logical y lands on device row H - y: 0 at the bottom edge,
    // H at the top. The mapping and the text colours stay set when the function returns.
    SetViewportOrigin(dc, 0, s.H);
    // The objects found in the context are kept for the end. The font is only asked for, since
    // none is selected yet.
    const HGDIOBJ oldBrush = SelectObject(dc, s.objects.brushes[15]);
    const HGDIOBJ oldPen = SelectObject(dc, s.objects.pens[15]);
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    if (!printer)
        Rectangle(dc, 0, 0, s.W, s.H);
    // 5., 6. Layout and graphs: one graph alone, else the four quadrants.
    const double f = DrawnGraphCount == 1 ? 1.0 : 0.5;
    // Two graphs already use quadrants: slots 0 and 1 fill the lower row and the upper one stays
    // empty.
    for (int slot = 0; slot < DrawnGraphCount; ++slot)
        DrawGraph(s, slot, DrawnGraphCount == 1 ? OneGraphBox(s) : QuadrantBox(s, slot), f);
    // 7. Back to the context's own objects.
    SelectObject(dc, oldFont);
    // Pen and brush go back before Delete, which could not remove them while the context still
    // uses them.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    s.objects.Delete();
    return 0;
}
