/*
 * Draws a 3D graph of one result over a 7 by 7 grid whose axes are pH, temperature or the
 * percentage of water one. Painter::Run fetches the graph kind, builds the palette, axis values
 * and texts, scales the value axis and sets up the projection, then paints from the back of the
 * box to the front. The drawing steps hand results on through globals and members: DrawValueAxis
 * leaves the text edges that DrawLabels needs, and DrawCells records the outline of each cell it
 * paints for reading clicks. Run's steps therefore have to stay in their order.
 */
#include "graphs/graph_3d_painter.h"

#include "engine/analysis.h"
#include "engine/minerals.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_tables.h"
#include "graphs/graph_3d_painter_p.h"
#include "graphs/graph_colour_coding.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/graph_helpers.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Index into GraphChoice.Kinds. Get3DGraphKind puts it back to 0 when it no longer fits the number
// of graphs chosen.
std::int16_t Graph3DIndex = 0;
std::int16_t ShowLabels = 0;
std::int16_t WhiteBackground = 1;
int Image3DExport = 0;
int PrinterPaint = 0;
// Logical x positions that DrawValueAxis works out from the fonts it uses; DrawLabels aligns the
// sample texts and the treatment note to them.
int TitleRightEdge = 0;
int LabelLeft = 0;
// Held in drawn order [d][u], counted from the back corner, so a reversed axis is already mirrored
// here. The grid records keep their own order, cell = i * 7 + j.
double CellValues[7][7];
// Five points for each cell in the painter's logical coordinates, not in pixels; the fifth repeats
// the first to close the polygon.
int CellOutlineX[7][7][5];
int CellOutlineY[7][7][5];
float GridAxis1Values[7];
float GridAxis2Values[7];
char ValueAxisLabel[GraphCaptionBytes];
char ValueUnitLabel[GraphCaptionBytes];
char ProfileTitle[GraphCaptionBytes];
char ProfileSubtitle[GraphCaptionBytes];
double ValueAxisLow = 0;
double ValueAxisHigh = 1;
int ValueAxisDivisions = 2;

const StartValues kStartValues(RecordGroup::Program, Graph3DIndex, ShowLabels, WhiteBackground,
                               Image3DExport, PrinterPaint, TitleRightEdge, LabelLeft, CellValues,
                               CellOutlineX, CellOutlineY, GridAxis1Values, GridAxis2Values,
                               ValueAxisLabel, ValueUnitLabel, ProfileTitle, ProfileSubtitle,
                               ValueAxisLow, ValueAxisHigh, ValueAxisDivisions);

namespace {

// Rounded to six decimals, so the cosine of the 90 degree direction comes out near 3e-7 instead of
// 0, far too small to move a point.
constexpr double kPi = 3.141592;

struct Rgb {
    unsigned char r, g, b;
};

// Entries 1 to 7 have their lighter partner 8 places on, for example 1 is dark blue and 9 full
// blue. DrawBar relies on this when it adds 8 for the lit faces, so keep the pairing in every
// table.
constexpr Rgb kScreenColour[16] = {
    {0, 0, 0},      {0, 0, 165},     {0, 171, 0},   {0, 191, 191},   {191, 0, 0}, {181, 0, 181},
    {191, 148, 54}, {178, 178, 178}, {76, 76, 76},  {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},    {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};
// Gamma-table levels of the printer colours.
constexpr Rgb kPrinterColour[16] = {
    {0, 0, 0},     {0, 0, 64},      {0, 64, 0},    {0, 64, 64},     {64, 0, 0},  {64, 0, 64},
    {128, 96, 24}, {178, 178, 178}, {24, 24, 24},  {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};
// These are indices into the gamma table, whereas the screen grays below are used as levels
// directly.
constexpr unsigned char kPrinterGray[16] = {0,  160, 128, 178, 64,  97,  120, 178,
                                            24, 224, 224, 200, 128, 145, 170, 255};
constexpr unsigned char kScreenGray[16] = {0,  160, 128, 178, 64,  97,  120, 178,
                                           24, 224, 200, 240, 128, 145, 170, 255};

// Fills GraphPalette from the output flag: above 0 gives colours, 0 gives grays, and a negative
// flag leaves the palette as it was. Run creates its pens and brushes from the result, so this has
// to come first.
void BuildPalette() {
    const int flag = ColorOutputFlags.Current;
    if (flag < 0)
        return;
    const bool screen =
        RenderTarget == RenderTargetKind::Screen || RenderTarget == RenderTargetKind::Bitmap;
    unsigned char gamma[256];
    if (!screen)
        FillGammaTable(gamma, 0.33);
    for (int i = 0; i < 16; ++i) {
        if (flag > 0 && screen) {
            GraphPalette[i] = RGB(kScreenColour[i].r, kScreenColour[i].g, kScreenColour[i].b);
        } else if (flag > 0) {
            const Rgb c = kPrinterColour[i];
            GraphPalette[i] = RGB(gamma[c.r], gamma[c.g], gamma[c.b]);
        } else if (!screen) {
            const unsigned char n = gamma[kPrinterGray[i]];
            GraphPalette[i] = RGB(n, n, n);
        } else {
            GraphPalette[i] = RGB(kScreenGray[i], kScreenGray[i], kScreenGray[i]);
        }
    }
    // Black is forced because on the printer path entry 0 has gone through the gamma table, and
    // outlines and text depend on it.
    GraphPalette[0] = RGB(0, 0, 0);
}

// Cuts the text to the field's size and always terminates it. The field must hold
// GraphCaptionBytes, and the text must not point into that same field, since snprintf does not
// allow overlap; DrawValueAxis therefore joins its caption in a std::string first.
void CopyText(char* field, const char* text) {
    std::snprintf(field, GraphCaptionBytes, "%s", text);
}

// The length is bounded by the array, so a name that fills it without a terminating zero is still
// read correctly.
std::string NameOf(const ProductRecord& record) {
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// The model suffix and unit of a product or metallurgy by its model class.
void ModelTexts(const ProductRecord& record) {
    std::string title = NameOf(record);
    // A class above 2 adds no suffix and sets no unit; the label then stays empty, as BuildTexts
    // cleared it.
    const int model = ModelClassOf(record);
    if (model < 2) {
        title += " Dosage Profile";
        CopyText(ValueAxisLabel, "mg/L");
    } else if (model == 2) {
        title += " Corrosion Profile";
        CopyText(ValueAxisLabel,
                 UnitSettings.choices[UnitField::CorrosionRate] != 0 ? "mm/yr" : "mpy");
    }
    CopyText(GraphCaptions[GraphCaption::Title], title.c_str());
}

// Finds the texts in steps: the side title by kind, then the main title and unit from the mineral
// names, the fixed table or the product and metallurgy records. The labels are emptied first
// because several paths set no unit, and the previous graph's unit would otherwise remain.
void BuildTexts(int kind) {
    ValueAxisLabel[0] = ValueUnitLabel[0] = ProfileTitle[0] = ProfileSubtitle[0] = '\0';
    if (kind == 40 || kind == 41)
        CopyText(ProfileTitle, "PARAMETER PROFILE");
    else if (kind == 89)
        CopyText(ProfileTitle, "DOSAGE PROFILE");
    else if (kind >= 49 && kind <= 53)
        CopyText(ProfileTitle, "SOLUBILITY PROFILE");
    else if (kind == 94)
        CopyText(ProfileTitle,
                 ModelClassOf(MetalOne.record) == 2 ? "RATE PROFILE" : "INDEX PROFILE");
    else if (kind == 93)
        CopyText(ProfileTitle,
                 ModelClassOf(MetalTwo.record) == 2 ? "RATE PROFILE" : "INDEX PROFILE");
    else
        CopyText(ProfileTitle, "INDEX PROFILE");
    // BlendGridKind 1 and 2 put the percentage on an axis; with 0 it is one fixed value for the
    // whole grid, so it is stated beside the graph.
    if (GridFamily != 0 && BlendGridKind == 0)
        std::snprintf(ProfileSubtitle, GraphCaptionBytes, "at %5.2f percent water one",
                      BlendRanges.PercentWaterOne.Evaluation);

    if (const char* mineral = MineralGroupName(kind); mineral != nullptr) {
        std::string title = mineral;
        // The suffix is shortened for names of 12 characters or more. A mineral kind that is
        // neither a saturation nor an excess keeps its bare name and has no unit.
        if (IsMineralSaturationSlot(kind)) {
            title += title.size() < 12 ? " Saturation Level" : " Saturation";
            CopyText(ValueAxisLabel, "Saturation Level");
        } else if (IsMineralExcessSlot(kind)) {
            title += " Momentary Excess";
            CopyText(ValueAxisLabel, "mg/L to Equil.");
        }
        CopyText(GraphCaptions[GraphCaption::Title], title.c_str());
        return;
    }
    struct Fixed {
        int kind;
        const char* title;
        const char* unit;
    };
    static constexpr Fixed kFixed[] = {
        {10, "Langelier Saturation Index", "LSI"},
        {11, "Ryznar Stability Index", "RSI"},
        {31, "Puckorius Equilibrium Index", "PSI"},
        {18, "Larson-Skold Corrosivity Index", "Larson's Ratio"},
        {47, "C.C.P.P.", "mg/L to Equil."},
        {48, "D.I.C.", "mg/L"},
        {49, "Maximum Lead Solubility", "ug/L Pb"},
        {50, "Maximum Copper Solubility", "mg/L Cu"},
        {51, "Maximum Zinc Solubility", "mg/L Zn"},
        {52, "Maximum PPO4 Solubility", "mg/L PO4"},
        {53, "Maximum PO4 Solubility", "mg/L PO4"},
    };
    for (const Fixed& f : kFixed) {
        if (f.kind == kind) {
            CopyText(GraphCaptions[GraphCaption::Title], f.title);
            CopyText(ValueAxisLabel, f.unit);
            return;
        }
    }
    switch (kind) {
    case 90:
        CopyText(GraphCaptions[GraphCaption::Title],
                 (std::string(AcidFeedName(UnitSettings.acidChoice)) + " Dosage Profile").c_str());
        CopyText(ValueAxisLabel, "mg/L");
        return;
    case 91:
        CopyText(
            GraphCaptions[GraphCaption::Title],
            (std::string(AlkaliFeedName(UnitSettings.alkaliChoice)) + " Dosage Profile").c_str());
        CopyText(ValueAxisLabel, "mg/L");
        return;
    case 89:
        ModelTexts(ProductOne.record);
        return;
    case 88:
        ModelTexts(ProductTwo.record);
        return;
    case 94:
        ModelTexts(MetalOne.record);
        return;
    case 93:
        ModelTexts(MetalTwo.record);
        return;
    default:
        CopyText(GraphCaptions[GraphCaption::Title], NameOf(WorkingMetal.record).c_str());
    }
}

// Seven axis values from low to high; the last recomputed from the steps when asked.
void AxisValues(float* out, float low, float high, bool lastFromSteps) {
    // Six steps make seven values: 6 to 9 gives a step of 0.5 and the values 6, 6.5, 7, 7.5, 8,
    // 8.5 and 9.
    const float step = (high - low) / 6.0f;
    out[0] = low;
    out[6] = high;
    double value = low;
    for (int k = 1; k < 6; ++k) {
        value = static_cast<double>(out[k - 1]) + step;
        out[k] = static_cast<float>(value);
    }
    // The float sum can differ from the given high end in its last digits, which is why the caller
    // chooses between the two.
    if (lastFromSteps)
        out[6] = static_cast<float>(static_cast<double>(out[5]) + step);
    // Negative values are raised to 0 after the stepping, not before, so the step keeps its size:
    // -2 to 4 becomes 0, 0, 0, 1, 2, 3, 4.
    for (int k = 0; k < 7; ++k)
        if (out[k] < 0)
            out[k] = 0;
}

// Axis 1 is pH and axis 2 temperature, unless the blend grid replaces one of them by the
// percentage: kind 1 replaces axis 1, kind 2 axis 2. The percentage keeps its exact high end,
// while a pH axis takes its last value from the steps.
void BuildAxes() {
    const bool single = GridFamily == 0;
    const ProfileRange& ph = single ? ProfileRanges.Ph : BlendRanges.Ph;
    const ProfileRange& t = single ? ProfileRanges.Temperature : BlendRanges.Temperature;
    const ProfileRange& pct = BlendRanges.PercentWaterOne;
    const int grid = single ? -1 : BlendGridKind;
    const ProfileRange& a1 = grid == 1 ? pct : ph;
    const ProfileRange& a2 = grid == 2 ? pct : t;
    AxisValues(GridAxis1Values, a1.Low, a1.High, grid != 1);
    AxisValues(GridAxis2Values, a2.Low, a2.High, false);
}

// These kinds have no slot in the result vectors; GridValue reads them from arrays of their own in
// the grid record.
bool IsModelKind(int kind) {
    return kind == 88 || kind == 89 || kind == 90 || kind == 91 || kind == 93 || kind == 94;
}

// Guards the lookups by kind: Run asks for no range and DrawCells reads no cell for a kind that
// fails this test.
bool IsDrawnKind(int kind) {
    return (kind >= 0 && kind < ResultSlot::Count) || IsModelKind(kind);
}

// The result is indexed with i * 7 + j, up to 48, so each grid must hold at least 49 entries.
// Blend kinds other than 1 share grid 0.
const ResultVector* ResultGrid() {
    if (GridFamily == 0)
        return SingleWaterGrid.results;
    return BlendGridResults[BlendGridKind == 1 ? 1 : 0];
}

// Doses, feeds and rates come from SingleWaterGrid whatever GridFamily is; the family matters just
// for the results read through ResultGrid.
double GridValue(int kind, int cell) {
    const GraphGridRecord& g = SingleWaterGrid;
    switch (kind) {
    case 89:
        return g.productOneDose[cell];
    case 88:
        return g.productTwoDose[cell];
    case 90:
        return g.acidFeed[cell];
    case 91:
        return g.alkaliFeed[cell];
    case 94:
        return g.metalOneRateSecond[cell];
    case 93:
        return g.metalTwoRate[cell];
    default:
        break;
    }
    const double v = GraphSlotValue(ResultSite::Graph, ResultGrid()[cell], kind);
    // Kind 49 is shown in ug/L, so a stored 0.015 becomes 15. The unit in BuildTexts and the
    // limits 15 and 50 in Cell3DColour depend on this factor.
    return kind == 49 ? v * 1000.0 : v;
}

// Acid and alkali feeds have no status of their own and count as 0, which StatusColour turns into
// colour 1. Plain results take the status of product one.
int GridStatus(int kind, int cell) {
    const GraphGridRecord& g = SingleWaterGrid;
    switch (kind) {
    case 88:
        return g.productTwoStatus[cell];
    case 93:
        return g.metalTwoStatus[cell];
    case 94:
        return g.metalStatusSecond[cell];
    case 90:
    case 91:
        return 0;
    default:
        return g.productOneStatus[cell];
    }
}

// Status codes to palette indices; an unknown code gets the same colour as status 2.
int StatusColour(int status) {
    switch (status) {
    case 0:
        return 1;
    case 1:
        return 6;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return 4;
    }
}

// Bands 1 to 5 run blue, green, ochre, magenta, red in the colour palette. The clamp keeps the
// table access in range for a band outside 1 to 5.
int BandColour(int band) {
    static constexpr int kColour[] = {1, 2, 6, 5, 4};
    return kColour[std::clamp(band, 1, 5) - 1];
}

// Counts from 1 to the first limit that the value passes, or returns 5 when it passes none. With
// ascending limits 1, 2, 3, 4 a value of 2 lies in band 3, since it is not below 2. With
// descending limits 4, 3, 2, 1 a value of 3 is in band 3 for a bar but in band 2 for a contour
// patch, where equality counts as well.
int ValueBand(int kind, double v, bool contour) {
    std::int16_t ascending = 1;
    double b[4] = {};
    GetColorBands(static_cast<std::int16_t>(kind), &ascending, b);
    if (ascending) {
        for (int i = 0; i < 4; ++i)
            if (v < b[i])
                return i + 1;
        return 5;
    }
    for (int i = 0; i < 4; ++i)
        if (contour ? v >= b[i] : v > b[i])
            return i + 1;
    return 5;
}

} // namespace

namespace graph3d {

// Fraction of drawn index u along an axis; equal ends give equal steps.
double Fraction(const float* axis, int u) {
    // The difference is taken in double. The axis arrays are not mirrored when an axis is
    // reversed; mirroring happens in the cell values and tick labels, while positions follow the
    // drawn index.
    const double span = static_cast<double>(axis[6]) - axis[0];
    if (span == 0.0)
        return u / 6.0;
    return (static_cast<double>(axis[u]) - axis[0]) / span;
}

// The new font is selected before the old one is deleted, because GDI does not delete an object
// still selected into a device context. Size is a share of S_: 0.05 at S_ = 540 gives 0.05 * 0.8 *
// 540 = 21.6, cut to 21.
HFONT Painter::Font(double size, int quarterTurns, int face) {
    HFONT font = CreateGraphFont(face, 0, static_cast<int>(size * 0.8 * S_), 0, quarterTurns, 1);
    SelectObject(dc_, font);
    if (font_)
        DeleteObject(font_);
    font_ = font;
    return font;
}

// Leaves the pen selected and the current position at b; DrawZeroLine continues its line from
// there.
void Painter::Line(POINT a, POINT b, HPEN pen) {
    SelectObject(dc_, pen);
    MovePenTo(dc_, a.x, a.y);
    LineTo(dc_, b.x, b.y);
}

// Measures the font selected at the moment, in logical units, so it has to be called after Font
// and again after each change of size.
int Painter::LineHeight() {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

void Painter::DrawValueAxis(int kind) {
    (void)kind;
    char text[64] = "";
    // Starts as a single blank, so a length above 1 further down means that FormatAxisLabel wrote
    // a power of ten.
    char exponent[64] = " ";
    FormatAxisLabel(g_.low, g_.low, g_.high, step_, 0, text, exponent);
    // The values as the cells hold them are in the unit alone; the axis labels them scaled by the
    // power of ten its caption then names.
    CopyText(ValueUnitLabel, ValueAxisLabel);
    if (std::strlen(exponent) > 1) {
        const std::string suffix = std::string(" (") + exponent + ")";
        if (ValueAxisLabel[0] == '\0')
            CopyText(ValueAxisLabel, suffix.c_str());
        else
            CopyText(ValueAxisLabel, (std::string(ValueAxisLabel) + suffix).c_str());
    }
    SetTextColor(dc_, white_ ? RGB(0, 0, 0) : RGB(255, 255, 255));
    SetBkMode(dc_, TRANSPARENT);
    const int yMid = (RT_.y + R_.y) / 2;

    const bool longLabel = std::strlen(ValueAxisLabel) > 11;
    Font(longLabel ? 0.021 : 0.025, 1);
    int lh = LineHeight();
    // Long captions use a smaller font but stand further out, to clear the tick labels. The next
    // line keeps them at least 1.1 line heights inside the left edge at -320.
    int x = static_cast<int>(L_.x - lh * (longLabel ? 6.5 : 4.5) * areaW_ / 1024.0);
    x = std::max(x, -320 + static_cast<int>(1.1 * lh));
    // Text turned by one quarter reads upwards, and y grows downwards, so it starts half its width
    // below the middle. The titles on the right, turned by three quarters, start above it.
    Text(x, yMid + Width(ValueAxisLabel) / 2, ValueAxisLabel);
    LabelLeft = x;

    Font(0.021, 3);
    const int lt = LineHeight();
    const int x1 = static_cast<int>(R_.x + 5.0 * lt * 1024 / areaW_);
    if (ProfileTitle[0])
        Text(x1, yMid - Width(ProfileTitle) / 2, ProfileTitle);
    // Set even when the title is empty, because DrawLabels right-aligns the sample texts to it.
    TitleRightEdge = x1 + lt;
    if (ProfileSubtitle[0]) {
        Font(std::strlen(ProfileSubtitle) > 15 ? 0.021 : 0.025, 3);
        const int xs = static_cast<int>(R_.x + 3.75 * lt * 1024 / areaW_);
        Text(xs, yMid - Width(ProfileSubtitle) / 2, ProfileSubtitle);
    }

    Font(0.025, 0);
    // The label lambda below captures lh by reference, so it must be measured again here for the
    // upright font before the first label is drawn.
    lh = LineHeight();
    auto label = [&](double value, int y) {
        char t[64] = "";
        char e[64] = " ";
        FormatAxisLabel(value, g_.low, g_.high, step_, 0, t, e);
        Line(POINT{L_.x, y}, POINT{static_cast<LONG>(L_.x - 0.9 * lh), y}, pen_[white_ ? 0 : 15]);
        const int w = Width(t);
        Text(static_cast<int>(L_.x - 1.25 * lh) - w, y - lh / 2, t);
    };
    label(g_.low, L_.y);
    // Starts at 1, as the floor's own outline marks the lowest value. Each further value is a line
    // along both back walls, meeting at the back corner; a range 0 to 10 in 5 divisions gives
    // lines at 2, 4, 6, 8 and 10.
    for (int d = 1; d <= divisions_; ++d) {
        const double v = g_.low + d * step_;
        const POINT r = g_.At(1 + c_, 0, v);
        const POINT b = g_.At(0, 0, v);
        const POINT l = g_.At(0, 1 + c_, v);
        // On a dark background each wall's lines take the colour of the other wall, so that they
        // stand out from their own.
        Line(r, b, pen_[white_ ? 0 : 3]);
        Line(b, l, pen_[white_ ? 0 : 11]);
        label(v, l.y);
    }
}

// First copies the whole grid into drawn order, then paints. Index 0 lies at the back corner and
// both loops run towards the viewer, so nearer bars cover those behind them; turning a loop round
// would break the hiding. Contours have 6 by 6 patches because each spans four neighbouring grid
// points.
void Painter::DrawCells(int kind) {
    const int n = style_ == 2 ? 6 : 7;
    int status[7][7] = {};
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            // Any flag other than 1 mirrors the axis, so grid row 0 is drawn as row 6. DrawBase
            // picks its tick labels by the same test, and the two must agree.
            const int d = ReverseAxis1 == 1 ? i : 6 - i;
            const int u = ReverseAxis2 == 1 ? j : 6 - j;
            const bool drawn = IsDrawnKind(kind);
            CellValues[d][u] = drawn ? GridValue(kind, i * 7 + j) : 0.0;
            status[d][u] = drawn ? GridStatus(kind, i * 7 + j) : 0;
        }
    }
    if (!IsDrawnKind(kind))
        return;
    // A cell whose value is not computed has no bar, and the patches it bounds are not drawn;
    // their outlines stay empty, so that no click reads them out.
    const auto shown = [&](int d, int u) { return GraphValueShown(CellValues[d][u]); };
    SetBkMode(dc_, TRANSPARENT);
    for (int d = 0; d < n; ++d) {
        for (int u = 0; u < n; ++u) {
            const double p = Fraction(GridAxis2Values, u);
            const double q = Fraction(GridAxis1Values, d);
            POINT top[5] = {};
            if (style_ != 2) {
                if (shown(d, u))
                    DrawBar(kind, d, u, p, q, status, top);
            } else if (shown(d, u) && shown(d, u + 1) && shown(d + 1, u + 1) && shown(d + 1, u)) {
                DrawContourPatch(kind, d, u, p, q, status, top);
            }
            for (int m = 0; m < 5; ++m) {
                CellOutlineX[d][u][m] = top[m].x;
                CellOutlineY[d][u][m] = top[m].y;
            }
        }
    }
}

void Painter::DrawBase() {
    Font(0.025, 0);
    const int lh = LineHeight();
    // The front faces hang 1.75 line heights below the floor to make room for their captions, 35
    // units for a line height of 20.
    const int lh2 = static_cast<int>(1.75 * lh);
    const POINT Lb{L_.x, L_.y + lh2}, Fb{F_.x, F_.y + lh2}, Rb{R_.x, R_.y + lh2};
    const POINT faceLF[4] = {L_, F_, Fb, Lb};
    const POINT faceRF[4] = {F_, R_, Rb, Fb};
    // Printing needs its own colour flag as well as the current one; otherwise the faces are drawn
    // in black and white.
    const bool colour =
        !(ColorOutputFlags.Current < 1 || (PrinterPaint && ColorOutputFlags.Print == 0));
    if (colour) {
        Poly(faceLF, 4, brush_[8], nullPen_);
        Poly(faceRF, 4, brush_[7], nullPen_);
        // With the null brush Polygon draws just the outline and leaves the faces painted above as
        // they are.
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        SelectObject(dc_, pen_[3]);
        Polygon(dc_, faceLF, 4);
        Polygon(dc_, faceRF, 4);
    } else {
        Poly(faceLF, 4, brush_[0], pen_[0]);
        Poly(faceRF, 4, brush_[15], pen_[0]);
    }
    SetBkMode(dc_, TRANSPARENT);
    // Captions centred on their faces.
    const int unit = UnitSettings.choices[UnitField::Temperature];
    const int midLFx = (L_.x + F_.x) / 2, midLFy = (L_.y + F_.y) / 2 + lh2 / 2;
    SetTextColor(dc_, RGB(255, 255, 255));
    // The left face belongs to axis 2 and the right face to axis 1, matching the choice made in
    // BuildAxes.
    if (GridFamily != 0 && BlendGridKind == 2) {
        Text(midLFx - Width("%") / 2, midLFy - lh / 2, "%");
    } else {
        static const char* const kUnits[] = {"F", "C", "K"};
        const int wF = Width("F");
        const int xUnit = midLFx - wF / 2;
        // The degree sign is a letter o raised by a quarter line. A unit outside 0 to 2 gets no
        // letter, which keeps the array access in range.
        Text(xUnit - Width("o"), midLFy - lh / 2 - lh / 4, "o");
        if (unit >= 0 && unit <= 2)
            Text(xUnit, midLFy - lh / 2, kUnits[unit]);
    }
    SetTextColor(dc_, RGB(0, 0, 0));
    const char* first = GridFamily != 0 && BlendGridKind == 1 ? "%" : "pH";
    const int midRFx = (R_.x + F_.x) / 2, midRFy = (R_.y + F_.y) / 2 + lh2 / 2;
    Text(midRFx - Width(first) / 2, midRFy - lh / 2, first);

    // Tick labels along the lower edges.
    SetTextColor(dc_, white_ ? RGB(0, 0, 0) : GraphPalette[7]);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    const double acw = tm.tmAveCharWidth;
    // Bars divide each edge into seven slots, one to a bar; contours divide it into six intervals
    // whose ends are the seven grid points.
    const int n = style_ == 2 ? 6 : 7;
    const double sx2 = std::abs(Lb.x - Fb.x) / static_cast<double>(n);
    const double sy2 = std::abs(Lb.y - Fb.y) / static_cast<double>(n);
    const double sx1 = std::abs(Rb.x - Fb.x) / static_cast<double>(n);
    const double sy1 = std::abs(Rb.y - Fb.y) / static_cast<double>(n);
    const bool bars = style_ != 2;
    Font(0.025, 1);
    for (int d = 0; d < 7; ++d) {
        char t[32];
        std::snprintf(t, sizeof t, "%4.0f", GridAxis2Values[ReverseAxis2 == 1 ? d : 6 - d]);
        // Bar labels sit in the middle of their slot. Contour labels are shifted one interval
        // outwards and joined to their grid point by a short line.
        const double px = Lb.x + (bars ? d + 0.5 : d - 1.0) * sx2;
        const double py = Lb.y + (bars ? d + 0.5 : d) * sy2;
        Text(static_cast<int>(px - 0.5 * lh),
             static_cast<int>(py + 0.33 * acw + Width(t) + (bars ? 1 : 0)), t);
        if (!bars)
            Line(POINT{static_cast<LONG>(px + 0.5 * lh), static_cast<LONG>(py + 0.75 * 0.33 * lh)},
                 POINT{static_cast<LONG>(Lb.x + d * sx2), static_cast<LONG>(Lb.y + d * sy2)},
                 pen_[white_ ? 0 : 7]);
    }
    Font(0.025, 3);
    for (int d = 0; d < 7; ++d) {
        char t[32];
        // Axis 1 starts at the right corner and runs towards the front, so x falls while y grows
        // with d.
        std::snprintf(t, sizeof t, "%4.2f", GridAxis1Values[ReverseAxis1 == 1 ? d : 6 - d]);
        const double px = Rb.x - (bars ? d : d - 1.0) * sx1;
        const double py = Rb.y + d * sy1;
        if (bars) {
            Text(static_cast<int>(px), static_cast<int>(py + 0.33 * lh + 1), t);
        } else {
            Text(static_cast<int>(px + 0.5 * lh), static_cast<int>(py + 0.33 * lh), t);
            Line(POINT{static_cast<LONG>(px - 0.5 * lh), static_cast<LONG>(py + 0.33 * lh)},
                 POINT{static_cast<LONG>(Rb.x - d * sx1), static_cast<LONG>(Rb.y + d * sy1)},
                 pen_[white_ ? 0 : 7]);
        }
    }
}

// Drawn over the finished bars, and just when the scale goes below 0 and the data above it;
// contours do not get the line.
void Painter::DrawZeroLine() {
    if (style_ == 2 || !(g_.low < 0 && rangeMax_ > 0))
        return;
    const POINT r = g_.At(1 + c_, 0, 0), f = g_.At(1 + c_, 1 + c_, 0), l = g_.At(0, 1 + c_, 0);
    auto draw = [&](int dy, HPEN pen) {
        Line(POINT{r.x, r.y + dy}, POINT{f.x, f.y + dy}, pen);
        // Continues from the front corner where Line stopped, still with its pen.
        LineTo(dc_, l.x, l.y + dy);
    };
    // Integer division: a height of 240 gives a shift of 2, one of 400 gives 1, and above 480 it
    // is 0, so the lines coincide.
    const int shift = areaH_ > 0 ? 480 / areaH_ : 0;
    draw(0, pen_[0]);
    draw(-shift, pen_[8]);
    if (!Image3DExport && !PrinterPaint)
        draw(shift, pen_[8]);
}

// Needs LabelLeft and TitleRightEdge from this paint, so DrawValueAxis has to run earlier.
void Painter::DrawLabels(int kind) {
    if (ShowLabels != 1)
        return;
    Font(0.014, 0, 0);
    const int lh = LineHeight();
    SetTextColor(dc_, white_ ? RGB(0, 0, 0) : RGB(255, 255, 255));
    SetBkMode(dc_, TRANSPARENT);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    const int right = TitleRightEdge - tm.tmAveCharWidth - 1;
    for (int k = 0; k < 4; ++k) {
        const char* line = WorkingSampleTexts.line[k];
        const std::string text(line, strnlen(line, sizeof WorkingSampleTexts.line[k]));
        if (text.empty())
            continue;
        // Counts up from the bottom edge, each line with one extra unit of spacing: at a line
        // height of 12 the first line is at 186 and the last at 225. Empty lines are skipped but
        // keep their place.
        const int y = 239 - (4 - k) * lh - (4 - k) - 1;
        Text(right - Width(text.c_str()), y, text.c_str());
    }
    if (kind >= 50)
        return;
    if (TreatedColorCoding && AnyProductSelected) {
        Text(LabelLeft, 239 - 2 * lh - 3, "TREATED WITH");
        Text(LabelLeft, 239 - lh - 2, NameOf(WorkingProduct.record).c_str());
    } else {
        Text(LabelLeft, 239 - lh - 2, "UNTREATED");
    }
}

// Runs the whole paint. The settings a step reads must be in place before it: the palette before
// the pens, the area before the fonts, the scale before the corners, and the mapping before
// anything is drawn.
void Painter::Run() {
    std::int16_t kind = 0;
    Get3DGraphKind(&kind);

    // 1. Palette and working objects.
    BuildPalette();
    for (int i = 0; i < 16; ++i) {
        brush_[i] = CreateSolidBrush(GraphPalette[i]);
        pen_[i] = CreatePen(PS_SOLID, 1, GraphPalette[i]);
    }
    hatch_ = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    nullPen_ = static_cast<HPEN>(GetStockObject(NULL_PEN));
    // The previous objects are kept so that they can be put back before this paint's own pens,
    // brushes and font are deleted.
    HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldFont = SelectObject(dc_, GetStockObject(SYSTEM_FONT));

    // 2. Drawing area.
    const bool printer =
        RenderTarget != RenderTargetKind::Screen && RenderTarget != RenderTargetKind::Bitmap;
    if (printer) {
        const int wp = GetDeviceCaps(dc_, HORZRES);
        const int hp = GetDeviceCaps(dc_, VERTRES);
        // Fits the largest 4:3 area on the page and centres it. A page of 3000 by 2000 gives 2666
        // by 2000 with 167 at each side; one of 2400 by 3300 gives 2400 by 1800 with 750 above and
        // below.
        if (3 * wp / 4 < hp) {
            areaW_ = wp;
            areaH_ = static_cast<int>(0.75 * wp);
        } else {
            areaW_ = 4 * hp / 3;
            areaH_ = hp;
        }
        offsetX_ = (wp - areaW_) / 2;
        offsetY_ = (hp - areaH_) / 2;
        S_ = 768;
        PrinterPaint = 1;
    } else {
        RECT r{};
        GetClientRect(window_, &r);
        areaW_ = r.right - r.left;
        areaH_ = r.bottom - r.top;
        offsetX_ = offsetY_ = 0;
        S_ = 0.9 * areaH_;
        PrinterPaint = 0;
    }
    // A minimised or tiny window can report 0; at least 2 keeps the viewport extents and the
    // divisions by areaW_ valid.
    areaW_ = std::max(areaW_, 2);
    areaH_ = std::max(areaH_, 2);

    // 3. to 6. Axis values, texts, style, range and bands.
    BuildAxes();
    BuildTexts(kind);
    // Style 1 is drawn as style 0, and the setting itself is changed to match.
    if (UnitSettings.graph3DStyle == 1)
        UnitSettings.graph3DStyle = 0;
    style_ = UnitSettings.graph3DStyle == 2 ? 2 : 0;
    // The width of a bar as a share of the axis. Bars start at fractions up to 1, so floor and
    // walls reach to 1 + c_ to hold the last one; patches end at 1 and need no extra room.
    c_ = style_ == 2 ? 0.0 : 1.0 / 7.0;
    double range[2] = {0.0, 0.0};
    // The reversal flags are passed by address, so this call belongs before DrawCells and
    // DrawBase, which read them.
    if (IsDrawnKind(kind))
        GetGridRange(range, kind, 0, &ReverseAxis1, &ReverseAxis2);
    // Other kinds leave TreatedGraph as it was; Cell3DColour makes no use of it for them.
    if (kind >= 0 && kind <= 80)
        TreatedGraph = AnyProductSelected ? IsTreatedGraph(kind) : 0;
    rangeMax_ = range[1];
    if (range[0] != range[1]) {
        ChooseAxisScale(range[0], range[1], 5, &g_.low, &g_.high, &divisions_);
    } else {
        // All values are equal, so the axis is built around that one value in two divisions: 4
        // gives 2 to 6, and -4 gives -6 to -2. Zero needs its own case, since scaling it would
        // give an axis of no height.
        const double m = range[0];
        if (m == 0) {
            g_.low = kind == 6 ? -1 : 0;
            g_.high = 1;
        } else if (m == IndexMark::Langelier) {
            // A Langelier index without a value throughout: an axis even about 0 that holds it.
            g_.low = IndexMark::Langelier;
            g_.high = -IndexMark::Langelier;
        } else if (m > 0) {
            g_.low = 0.5 * m;
            g_.high = 1.5 * m;
        } else {
            g_.low = 1.5 * m;
            g_.high = 0.5 * m;
        }
        divisions_ = 2;
    }
    // Keeps the step below from dividing by zero.
    if (divisions_ < 1)
        divisions_ = 1;
    step_ = (g_.high - g_.low) / divisions_;
    ValueAxisLow = g_.low;
    ValueAxisHigh = g_.high;
    ValueAxisDivisions = divisions_;

    // 7. Geometry.
    SetMapMode(dc_, MM_ANISOTROPIC);
    // Gives a logical area of about 640 by 480 with (0, 0) in the middle, whatever the device
    // size. The mapping mode is set before the extents because GDI ignores them in the fixed
    // modes; the anisotropic mode lets width and height scale separately.
    SetWindowOrigin(dc_, -320, -240);
    SetWindowExtent(dc_, 639, 479);
    SetViewportOrigin(dc_, offsetX_, offsetY_);
    SetViewportExtent(dc_, areaW_ - 1, areaH_ - 1);
    const bool tall = areaH_ > 200;
    // Contours have no bar width added to the floor, so their edges can be longer; areas up to 200
    // high get a smaller box.
    const double e = style_ == 2 ? (tall ? 0.59 : 0.55) : (tall ? 0.52 : 0.48);
    const double h = tall ? 0.65 : 0.6;
    // For bars in a tall area the floor edge is 0.52 * 319, cut to 165, and the height -156,
    // negative because y grows downwards.
    g_.L = static_cast<int>(e * 319);
    g_.Hb = static_cast<int>(h * -240);
    // 156 is 180 - 24, so the two floor axes run off as mirror images at the same slope.
    g_.cosA2 = std::cos(24 * kPi / 180);
    g_.sinA2 = std::sin(24 * kPi / 180);
    g_.cosA1 = std::cos(156 * kPi / 180);
    g_.sinA1 = std::sin(156 * kPi / 180);
    g_.cosV = std::cos(90 * kPi / 180);
    g_.sinV = std::sin(90 * kPi / 180);
    // The corners use the scale and c_ fixed above. B is the back corner, F the front one, and the
    // T points lie at the top of the scale.
    B_ = g_.At(0, 0, g_.low);
    R_ = g_.At(1 + c_, 0, g_.low);
    L_ = g_.At(0, 1 + c_, g_.low);
    F_ = g_.At(1 + c_, 1 + c_, g_.low);
    BT_ = g_.At(0, 0, g_.high);
    RT_ = g_.At(1 + c_, 0, g_.high);
    LT_ = g_.At(0, 1 + c_, g_.high);

    // 8. Background and box.
    white_ = WhiteBackground == 1;
    if (white_) {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, GraphPalette[15]);
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        SelectObject(dc_, RenderTarget == RenderTargetKind::Screen ? GetStockObject(WHITE_PEN)
                                                                   : GetStockObject(NULL_PEN));
    } else {
        SetBkColor(dc_, RGB(0, 0, 0));
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    }
    Rectangle(dc_, -320, -240, 320, 240);
    HPEN boxPen = pen_[white_ ? 0 : 15];
    const POINT wallR[4] = {B_, BT_, RT_, R_};
    const POINT wallL[4] = {B_, BT_, LT_, L_};
    const POINT floor[4] = {B_, L_, F_, R_};
    // Walls and floor come first, as everything drawn later stands in front of them.
    Poly(wallR, 4, brush_[11], boxPen);
    Poly(wallL, 4, brush_[3], boxPen);
    Poly(floor, 4, brush_[7], boxPen);

    // 9. Title.
    Font(0.05, 0);
    int lh = LineHeight();
    SetTextColor(dc_, white_ ? RGB(0, 0, 0) : GraphPalette[14]);
    SetBkMode(dc_, TRANSPARENT);
    // Centres the title between the top edge at -240 and the top of the box: with BT_.y = -160 and
    // a line height of 30, 25 units remain above and below, so y is -215.
    const int titleY = static_cast<int>(BT_.y - lh - static_cast<int>((BT_.y + 240 - lh) / 2));
    Text(-Width(GraphCaptions[GraphCaption::Title]) / 2, titleY,
         GraphCaptions[GraphCaption::Title]);

    // 10. to 18.
    DrawValueAxis(kind);
    DrawCells(kind);
    DrawBase();
    DrawZeroLine();
    DrawLabels(kind);

    // 19. Clean-up.
    SelectObject(dc_, oldPen);
    // All old objects go back before the deletes, as GDI keeps a selected object alive. The null
    // pen is a stock object and is not deleted.
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldFont);
    for (int i = 0; i < 16; ++i) {
        DeleteObject(brush_[i]);
        DeleteObject(pen_[i]);
    }
    DeleteObject(hatch_);
    if (font_)
        DeleteObject(font_);
}

} // namespace graph3d

// Also repairs Graph3DIndex: with two graphs chosen an index of 3 falls back to 0. The pointer
// must not be null, and the kind is returned as well as stored.
std::int16_t Get3DGraphKind(std::int16_t* kind) {
    const int count = std::clamp<int>(GraphChoice.Count, 1, 4);
    if (Graph3DIndex < 0 || Graph3DIndex > 3 || Graph3DIndex >= count)
        Graph3DIndex = 0;
    *kind = GraphChoice.Kinds[Graph3DIndex];
    return *kind;
}

// Returns a palette index from 1 to 6, so DrawBar's k + 8 stays inside the 16 brushes. The tests
// go from single kinds to ranges and their order matters, because kinds 48 to 53 would otherwise
// reach the general rules.
int Cell3DColour(int kind, double value, int status, bool contour) {
    const bool treated = TreatedColorCoding && TreatedGraph;
    if (kind == 48)
        return contour ? BandColour(ValueBand(kind, value, true)) : 1;
    // The limits apply to the value already scaled by GridValue: 14.9 gives colour 1, 15 gives 5
    // and 50 gives 4.
    if (kind == 49)
        return value < 15 ? 1 : value < 50 ? 5 : 4;
    // Copper has one scale in every view, that of the 2D graphs, bars and contour patches alike:
    // the patches' own thresholds (1.17 and 1.3) drew 2.0 mg/L red where the bars and the 2D
    // graphs draw it magenta.
    if (kind == 50)
        return BandColour(GraphValueLevel(kind, value));
    if (kind >= 51 && kind <= 53)
        return 1;
    if (kind < 48 || kind == 54 || kind == 55 || kind == 58 || kind == 59 || kind == 64 ||
        kind == 65) {
        // Status 0 on a treated graph overrides the value's own band. Status 1 does so for bars
        // alone; a contour patch goes on to its band.
        if (treated && status == 0)
            return 1;
        if (!contour && treated && status == 1)
            return 6;
        return BandColour(ValueBand(kind, value, contour));
    }
    // The remaining kinds below 80 colour bars by status alone, while patches are coloured by
    // value unless treated with status 0.
    if (kind < 80) {
        if (!contour)
            return StatusColour(status);
        if (treated && status == 0)
            return 1;
        return BandColour(ValueBand(kind, value, true));
    }
    // Metallurgy bars have one colour; their patches fall through to the status colours below.
    if (!contour && (kind == 93 || kind == 94))
        return 1;
    return StatusColour(status);
}

// The painter lives for one call, and the pens, brushes and fonts it creates are released at the
// end of Run.
void Paint3DGraph(HDC dc, HWND window) {
    graph3d::Painter(dc, window).Run();
}
