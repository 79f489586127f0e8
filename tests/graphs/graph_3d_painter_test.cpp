// Paint3DGraph on a 640 x 480 window (logical units = pixels): the cell outlines of the geometry,
// the value axes of equal cells, the colours of bars and contour patches by band, lead and copper
// thresholds and treatment status, the titles and units, the orientation flags and the resets of
// the style and index.
#include "graphs/graph_3d_painter.h"

#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/report_graph.h"
#include "graphs/graph_colour_coding.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/model_class.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class Painter3D : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = TargetProc;
            wc.lpszClassName = "Graph3DPainterTarget";
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        window_ = CreateWindowExA(0, "Graph3DPainterTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                  480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        std::memset(&SingleWaterGrid, 0, sizeof SingleWaterGrid);
        GiveCarbonateAlkalinity(SingleWaterGrid.results);
        for (auto& grid : BlendGridResults)
            GiveCarbonateAlkalinity(grid);
        GridFamily = 0;
        BlendGridKind = -1;
        ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
        ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
        GraphChoice = {0, 1, {0, 0, 0, 0}};
        Graph3DIndex = 0;
        UnitSettings.graph3DStyle = 0;
        UnitSettings.choices[UnitField::Temperature] = 1;
        ShowLabels = 0;
        WhiteBackground = 1;
        TreatedColorCoding = 0;
        AnyProductSelected = 0;
        OrientationDone = 1;
        ReverseAxis1 = ReverseAxis2 = 1;
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        RenderTarget = 0;
        SlotFlags = {};
        ProductOne = ProductSlot{};
    }
    void TearDown() override {
        DestroyWindow(window_);
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
    void Paint(int kind) {
        GraphChoice.Kinds[0] = static_cast<std::int16_t>(kind);
        HDC dc = GetDC(window_);
        Paint3DGraph(dc, window_);
        ReleaseDC(window_, dc);
    }
    static void Fill(int kind, float value) {
        for (ResultVector& r : SingleWaterGrid.results)
            r[kind] = value;
    }
    // Logical units map to pixels shifted by (320, 240).
    COLORREF Pixel(int lx, int ly) const { return TestingWindowPixel(window_, lx + 320, ly + 240); }
    // The front bar's lower-left (darker) face, just under its top edge.
    COLORREF FrontLeftFace() const {
        const int x = (CellOutlineX[6][6][2] + CellOutlineX[6][6][3]) / 2;
        const int y = (CellOutlineY[6][6][2] + CellOutlineY[6][6][3]) / 2 + 6;
        return Pixel(x, y);
    }
    // Whether some pixel near the middle of a contour patch shows colour (the hatch crosses it).
    bool PatchShows(int d, int u, COLORREF colour) const {
        int x = 0, y = 0;
        for (int m = 0; m < 4; ++m) {
            x += CellOutlineX[d][u][m];
            y += CellOutlineY[d][u][m];
        }
        x /= 4;
        y /= 4;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (Pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }
    // Whether every one of nine points along the edge from corner m to corner m + 1 of a cell's
    // outline is black (allowing one pixel above or below for the line's rounding).
    bool EdgeIsBlack(int d, int u, int m) const {
        const int x0 = CellOutlineX[d][u][m], y0 = CellOutlineY[d][u][m];
        const int x1 = CellOutlineX[d][u][m + 1], y1 = CellOutlineY[d][u][m + 1];
        for (int s = 1; s <= 9; ++s) {
            const int x = x0 + (x1 - x0) * s / 10, y = y0 + (y1 - y0) * s / 10;
            if (Pixel(x, y - 1) != 0 && Pixel(x, y) != 0 && Pixel(x, y + 1) != 0)
                return false;
        }
        return true;
    }
    // How many pixels of the 9 x 9 square around a cell's middle have the colour.
    int AroundMiddle(int d, int u, COLORREF colour) const {
        int x = 0, y = 0;
        for (int m = 0; m < 4; ++m) {
            x += CellOutlineX[d][u][m];
            y += CellOutlineY[d][u][m];
        }
        int count = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                count += Pixel(x / 4 + dx, y / 4 + dy) == colour;
        return count;
    }
    HWND window_ = nullptr;
};

constexpr COLORREF kBlue = RGB(0, 0, 165);
constexpr COLORREF kGreen = RGB(0, 171, 0);
constexpr COLORREF kBrown = RGB(191, 148, 54);
constexpr COLORREF kMagenta = RGB(181, 0, 181);
constexpr COLORREF kRed = RGB(191, 0, 0);

TEST_F(Painter3D, CellOutlineOfTheBackBarAtTheMaximum) {
    Fill(10, 0.0f);
    SingleWaterGrid.results[0][10] = 2.0f; // grid cell (0, 0), drawn at (0, 0) in grid order
    Paint(10);
    EXPECT_EQ(ValueAxisLow, 0.0);
    EXPECT_EQ(ValueAxisHigh, 2.0);
    const int xs[5] = {0, 21, 0, -21, 0};
    const int ys[5] = {-178, -169, -159, -169, -178};
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(CellOutlineX[0][0][m], xs[m]) << m;
        EXPECT_EQ(CellOutlineY[0][0][m], ys[m]) << m;
    }
    EXPECT_EQ(CellValues[0][0], 2.0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Langelier Saturation Index");
    EXPECT_STREQ(ValueAxisLabel, "LSI");
    EXPECT_STREQ(ProfileTitle, "INDEX PROFILE");
    EXPECT_STREQ(ProfileSubtitle, "");
    EXPECT_FLOAT_EQ(GridAxis1Values[6], 9.5f);
    EXPECT_FLOAT_EQ(GridAxis2Values[3], 40.0f);
}

TEST_F(Painter3D, ReversedAxesDrawGridCellsMirrored) {
    Fill(10, 0.0f);
    SingleWaterGrid.results[0 * 7 + 1][10] = 1.5f; // grid row 0, column 1
    ReverseAxis1 = ReverseAxis2 = 0;
    Paint(10);
    EXPECT_EQ(CellValues[6][5], 1.5);
    EXPECT_EQ(CellValues[0][1], 0.0);
}

TEST_F(Painter3D, ValueAxesOfEqualCells) {
    struct Case {
        int kind;
        float value;
        double low, high;
    } cases[] = {{0, 0.0f, 0, 1},
                 {6, 0.0f, -1, 1},
                 {0, 3.0f, 1.5, 4.5},
                 {10, -14.0f, -14, 14},
                 {10, -2.0f, -3, -1}};
    for (const Case& c : cases) {
        std::memset(SingleWaterGrid.results, 0, sizeof SingleWaterGrid.results);
        GiveCarbonateAlkalinity(SingleWaterGrid.results);
        Fill(c.kind, c.value);
        Paint(c.kind);
        EXPECT_EQ(ValueAxisLow, c.low) << c.kind << " " << c.value;
        EXPECT_EQ(ValueAxisHigh, c.high) << c.kind << " " << c.value;
        EXPECT_EQ(ValueAxisDivisions, 2);
    }
}

// A grid cell without a value (a C.C.P.P. not computed, the Langelier of a saturation pH not
// computed, the Larson-Skold of a water without carbonate alkalinity) has no bar and bounds no
// contour patch (their outlines stay empty, so that no click reads them out); the value axis and
// every other cell stay as they are when the cell holds one of the other values.
TEST_F(Painter3D, ACellWithoutAValueIsLeftOutInBothStyles) {
    const int row = 2, column = 3; // drawn at (2, 3): both axes in grid order
    for (const without_value::GraphCase& w : without_value::kGraphCases)
        for (int style : {0, 2}) {
            SCOPED_TRACE(testing::Message() << w.name << (style == 0 ? ", bars" : ", contours"));
            const int kind = w.kind;
            GiveCarbonateAlkalinity(SingleWaterGrid.results);
            UnitSettings.graph3DStyle = static_cast<std::int16_t>(style);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c)
                    SingleWaterGrid.results[r * 7 + c][kind] = static_cast<float>(c - 0.5 * r);
            SingleWaterGrid.results[row * 7 + column][kind] =
                1.0f; // the reference: within the others
            Paint(kind);
            const double low = ValueAxisLow, high = ValueAxisHigh;
            const int divisions = ValueAxisDivisions;
            int x[7][7][5], y[7][7][5];
            std::memcpy(x, CellOutlineX, sizeof x);
            std::memcpy(y, CellOutlineY, sizeof y);
            const COLORREF front = FrontLeftFace();

            w.apply(SingleWaterGrid.results[row * 7 + column]);
            Paint(kind);
            EXPECT_EQ(ValueAxisLow, low);
            EXPECT_EQ(ValueAxisHigh, high);
            EXPECT_EQ(ValueAxisDivisions, divisions);
            if (style == 0) {
                EXPECT_EQ(FrontLeftFace(), front);
            }
            const int n = style == 2 ? 6 : 7;
            for (int d = 0; d < n; ++d) {
                for (int u = 0; u < n; ++u) {
                    SCOPED_TRACE(testing::Message() << "cell " << d << ", " << u);
                    const bool left =
                        style == 0 ? d == row && u == column
                                   : (d == row || d + 1 == row) && (u == column || u + 1 == column);
                    for (int m = 0; m < 5; ++m) {
                        EXPECT_EQ(CellOutlineX[d][u][m], left ? 0 : x[d][u][m]);
                        EXPECT_EQ(CellOutlineY[d][u][m], left ? 0 : y[d][u][m]);
                    }
                }
            }
        }
}

TEST_F(Painter3D, BarColoursByThresholdBandAndStatus) {
    Fill(49, 0.012f);
    Paint(49);
    EXPECT_DOUBLE_EQ(CellValues[3][3], 0.012f * 1000.0);
    EXPECT_EQ(FrontLeftFace(), kBlue);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Maximum Lead Solubility");
    EXPECT_STREQ(ValueAxisLabel, "ug/L Pb");
    EXPECT_STREQ(ProfileTitle, "SOLUBILITY PROFILE");
    Fill(49, 0.06f);
    Paint(49);
    EXPECT_EQ(FrontLeftFace(), kRed);
    Fill(50, 2.0f);
    Paint(50);
    EXPECT_EQ(FrontLeftFace(), kMagenta);
    Fill(11, 6.0f);
    Paint(11);
    EXPECT_EQ(FrontLeftFace(), kBrown);

    // Gray scale on screen: the brown of band 3 becomes gray 120.
    ColorOutputFlags.Current = 0;
    Paint(11);
    EXPECT_EQ(FrontLeftFace(), RGB(120, 120, 120));
}

TEST_F(Painter3D, ContourPatchColours) {
    UnitSettings.graph3DStyle = 2;
    // Copper 2.0 mg/L is magenta on a patch as on a bar and in the 2D graphs.
    Fill(50, 2.0f);
    Paint(50);
    EXPECT_TRUE(PatchShows(5, 5, kMagenta));
    EXPECT_FALSE(PatchShows(5, 5, kRed));
    Fill(11, 6.0f);
    Paint(11);
    EXPECT_TRUE(PatchShows(5, 5, kGreen));
    EXPECT_FALSE(PatchShows(5, 5, kBrown));
}

// Copper solubility has one scale, rising with the value, in every view that grades it: the 2D
// graph's bars, the one-page report's bars, and the 3D graph's bars and contour patches: below 1.3
// mg/L blue (level 1), from 1.3 to below 4.2 magenta (level 4), from 4.2 red (level 5).
TEST_F(Painter3D, CopperHasOneScaleInEveryView) {
    struct Case {
        float value;
        int colour; // palette entry: 1 blue, 5 magenta, 4 red
    };
    // The values are stored as floats, as the grids and profiles hold them (1.3f lies below 1.3).
    const std::vector<Case> cases = {{0.5f, 1}, {1.2f, 1},  {1.29f, 1}, {1.31f, 5},
                                     {2.0f, 5}, {4.19f, 5}, {4.21f, 4}, {5.0f, 4}, {9.0f, 4}};
    const COLORREF screen[16] = {0, kBlue, 0, 0, kRed, kMagenta};

    // The 2D graph of a temperature profile, painted on this window: the colour of each bar.
    TempProfile = {};
    ProfileKind = 1;
    PointCount = 7;
    for (int i = 0; i < 7; ++i)
        ProfileXValues[i] = 20 + 5 * i;
    GraphSlots[0] = 50;
    GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
    HatchPatterns = 0;
    ImagePaint = 0;
    for (std::size_t first = 0; first < cases.size(); first += 7) {
        // Past the table the points hold the lowest value, so that no bar of the table stands
        // on the axis's low end with no height.
        for (std::size_t i = 0; i < 7; ++i)
            TempProfile.results[i][50] = cases[first + i < cases.size() ? first + i : 0].value;
        HDC dc = GetDC(window_);
        Paint2DGraph(dc, window_);
        ReleaseDC(window_, dc);
        for (std::size_t i = 0; i < 7 && first + i < cases.size(); ++i) {
            const Case& c = cases[first + i];
            SCOPED_TRACE(testing::Message() << "2D graph, copper " << c.value);
            const BarOutlineRecord& b = BarOutline[0][i];
            EXPECT_EQ(TestingWindowPixel(window_, (b.left + b.right) / 2, 480 - (b.base + b.top) / 2),
                      screen[c.colour]);
        }
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copper " << c.value);
        // The one-page report's graph.
        const std::int16_t status[7] = {};
        const double values[7] = {c.value, c.value, c.value, c.value, c.value, c.value, c.value};
        int codes[7] = {};
        ReportBarCodes(50, false, status, values, codes);
        EXPECT_EQ(codes[0], c.colour) << "one-page graph";
        // The 3D graph: a bar of the value, and a patch whose corners all hold it, as painted.
        Fill(50, c.value);
        for (int style : {0, 2}) {
            UnitSettings.graph3DStyle = static_cast<std::int16_t>(style);
            Paint(50);
            if (style == 0)
                EXPECT_EQ(FrontLeftFace(), screen[c.colour]) << "3D bar";
            else
                EXPECT_TRUE(PatchShows(5, 5, screen[c.colour])) << "3D contour patch";
        }
    }
}

// A contour patch and a bar's top: their colour under black hatch lines, and a black outline on
// every side.
TEST_F(Painter3D, PatchesAndBarTopsAreFilledHatchedAndOutlined) {
    UnitSettings.graph3DStyle = 2;
    Fill(11, 6.0f);
    Paint(11);
    for (int m = 0; m < 4; ++m)
        EXPECT_TRUE(EdgeIsBlack(2, 3, m)) << "patch edge " << m;
    EXPECT_GT(AroundMiddle(2, 3, kGreen), 20);
    EXPECT_GT(AroundMiddle(2, 3, RGB(0, 0, 0)), 4);

    // The back bar stands alone above the others: behind its top there is only the box's walls.
    UnitSettings.graph3DStyle = 0;
    Fill(10, 0.0f);
    SingleWaterGrid.results[0][10] = 2.0f;
    Paint(10);
    const COLORREF light = GraphPalette[Cell3DColour(10, 2.0, 0, false) + 8];
    for (int m = 0; m < 4; ++m)
        EXPECT_TRUE(EdgeIsBlack(0, 0, m)) << "top edge " << m;
    EXPECT_GT(AroundMiddle(0, 0, light), 20);
    EXPECT_GT(AroundMiddle(0, 0, RGB(0, 0, 0)), 4);
}

TEST_F(Painter3D, ColourTable) {
    struct Case {
        int kind;
        double value;
        int status;
        bool contour;
        int treatedCoding, treated;
        int colour;
    } cases[] = {
        {48, 99, 3, false, 0, 0, 1},  {49, 14.9, 0, false, 0, 0, 1}, {49, 15, 0, true, 0, 0, 5},
        {49, 50, 0, false, 0, 0, 4},  {50, 1.2, 0, true, 0, 0, 1},   {50, 1.2, 0, false, 0, 0, 1},
        {52, 9, 2, false, 0, 0, 1},   {11, 6.0, 0, false, 0, 0, 6},  {11, 6.0, 0, true, 0, 0, 2},
        {10, 0.2, 0, false, 0, 0, 6}, {10, 0.2, 0, true, 0, 0, 6},   {0, 0.1, 1, false, 1, 1, 6},
        {0, 50.0, 0, false, 1, 1, 1}, {0, 50.0, 0, true, 1, 1, 1},   {60, 1.0, 2, false, 0, 0, 4},
        {94, 99, 3, false, 0, 0, 1},  {94, 99, 3, true, 0, 0, 5},    {89, 1, 1, false, 0, 0, 6},
    };
    for (const Case& c : cases) {
        TreatedColorCoding = static_cast<std::int16_t>(c.treatedCoding);
        TreatedGraph = static_cast<std::int16_t>(c.treated);
        EXPECT_EQ(Cell3DColour(c.kind, c.value, c.status, c.contour), c.colour)
            << c.kind << " " << c.value << " " << c.status << " " << c.contour;
    }
}

TEST_F(Painter3D, TitlesOfGroupsAndModels) {
    Paint(0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcite Saturation Level");
    EXPECT_STREQ(ValueAxisLabel, "Saturation Level");
    Paint(3);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcium Phosphate Saturation");
    Paint(59);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcium polyphosphate Momentary Excess");
    EXPECT_STREQ(ValueAxisLabel, "mg/L to Equil.");
    // The treatment graphs by the model class of each slot's first raw material.
    std::strcpy(ProductOne.record.name, "KELTREAT 520");
    SetModelClass(ProductOne.record, 0);
    std::strcpy(ProductTwo.record.name, "RATE PRODUCT");
    SetModelClass(ProductTwo.record, 2);
    std::strcpy(MetalOne.record.name, "MILD STEEL");
    SetModelClass(MetalOne.record, 2);
    std::strcpy(MetalTwo.record.name, "COPPER");
    SetModelClass(MetalTwo.record, 2);
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    const struct {
        int kind;
        const char* title;
        const char* unit;
        const char* profile;
    } models[] = {
        {89, "KELTREAT 520 Dosage Profile", "mg/L", "DOSAGE PROFILE"},
        {88, "RATE PRODUCT Corrosion Profile", "mm/yr", "INDEX PROFILE"},
        {94, "MILD STEEL Corrosion Profile", "mm/yr", "RATE PROFILE"},
        {93, "COPPER Corrosion Profile", "mm/yr", "RATE PROFILE"},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.kind);
        Paint(m.kind);
        EXPECT_STREQ(GraphCaptions[GraphCaption::Title], m.title);
        EXPECT_STREQ(ValueAxisLabel, m.unit);
        EXPECT_STREQ(ProfileTitle, m.profile);
    }
    // A metallurgy of another class: its name alone, no unit, an index profile.
    SetModelClass(MetalOne.record, 3);
    Paint(94);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "MILD STEEL");
    EXPECT_STREQ(ValueAxisLabel, "");
    EXPECT_STREQ(ProfileTitle, "INDEX PROFILE");
}

TEST_F(Painter3D, StyleAndIndexResetsAndAKindOutsideTheSet) {
    UnitSettings.graph3DStyle = 1;
    GraphChoice = {0, 4, {10, 11, 0, 2}};
    Graph3DIndex = 7;
    HDC dc = GetDC(window_);
    Paint3DGraph(dc, window_);
    ReleaseDC(window_, dc);
    EXPECT_EQ(UnitSettings.graph3DStyle, 0);
    EXPECT_EQ(Graph3DIndex, 0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Langelier Saturation Index");

    CellValues[2][2] = 5.0;
    Paint(-1);
    EXPECT_EQ(CellValues[2][2], 0.0);
    Paint(200);
    EXPECT_EQ(CellValues[2][2], 0.0);
}

TEST_F(Painter3D, BlendPercentGridCaptionsAndAxes) {
    GridFamily = 1;
    BlendGridKind = 1;
    BlendRanges.PercentWaterOne = {0.0f, 60.0f, 30.0f};
    BlendRanges.Temperature = {20.0f, 80.0f, 50.0f};
    Paint(0);
    EXPECT_FLOAT_EQ(GridAxis1Values[6], 60.0f);
    EXPECT_FLOAT_EQ(GridAxis2Values[0], 20.0f);
    EXPECT_STREQ(ProfileSubtitle, "");
    BlendGridKind = 0;
    Paint(0);
    EXPECT_STREQ(ProfileSubtitle, "at 30.00 percent water one");
}

} // namespace
