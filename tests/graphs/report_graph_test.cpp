// The one-page report graph: the rectangles of one to six graphs, the y range cases, the x tick
// labels and axis texts, the bar codes by level, status and gray mode, and the panel painted on a
// 1000 x 600 window (bar colours at their places, hatching, empty cells) and on a printer's
// mapping anchored at the printable height.
#include "graphs/report_graph.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "printing/one_page_report.h"
#include "printing/page_layout.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/one_page_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr COLORREF kBackdrop = RGB(90, 120, 150);

TEST(ReportGraphLayout, CountStopsAtTheFirstEmptyEntryAfterEntryZero) {
    struct Case {
        const char* name;
        std::int16_t kinds[6];
        int count;
    };
    const Case cases[] = {
        {"defaults", {49, 50, 0, 10, -1, -1}, 4},
        {"gap after entry 0", {0, -1, 5, 10, -1, -1}, 1},
        {"entry 0 empty still counts", {-1, 3, -1, -1, -1, -1}, 2},
        {"three", {0, 5, 10, -1, 4, 4}, 3},
        {"five", {0, 1, 2, 3, 4, -1}, 5},
        {"six", {0, 1, 2, 3, 4, 5}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportGraphCount(c.kinds), c.count);
    }
}

TEST(ReportGraphLayout, RectanglesOfOneToSixGraphs) {
    // A 1000 x 600 area; cells of 1000 x 600, 500 x 300 or 333 x 300 (int() truncates).
    struct Case {
        const char* name;
        int count, g;
        ReportGraphBox box;
        int cellHeight;
    };
    const Case cases[] = {
        {"one graph fills the area", 1, 0, {160, 90, 900, 540, 12, 7, 988, 592}, 600},
        {"two: bottom left", 2, 0, {81, 45, 451, 270, 3, 1, 498, 298}, 300},
        {"two: bottom right", 2, 1, {581, 45, 951, 270, 503, 1, 998, 298}, 300},
        {"three: top left", 3, 2, {81, 345, 451, 570, 3, 301, 498, 598}, 300},
        {"four: top right", 4, 3, {581, 345, 951, 570, 503, 301, 998, 598}, 300},
        {"five: bottom right", 5, 2, {722, 45, 968, 270, 670, 1, 1000, 298}, 300},
        {"five: top middle", 5, 4, {387, 345, 633, 570, 335, 301, 665, 598}, 300},
        {"six: top left", 6, 3, {54, 345, 300, 570, 2, 301, 332, 598}, 300},
        {"six: top right", 6, 5, {722, 345, 968, 570, 670, 301, 1000, 598}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int h = 0;
        const ReportGraphBox b = ReportGraphRect(c.count, c.g, kWidth, kHeight, &h);
        EXPECT_EQ(h, c.cellHeight);
        EXPECT_EQ(b.plotLeft, c.box.plotLeft);
        EXPECT_EQ(b.plotBottom, c.box.plotBottom);
        EXPECT_EQ(b.plotRight, c.box.plotRight);
        EXPECT_EQ(b.plotTop, c.box.plotTop);
        EXPECT_EQ(b.frameLeft, c.box.frameLeft);
        EXPECT_EQ(b.frameBottom, c.box.frameBottom);
        EXPECT_EQ(b.frameRight, c.box.frameRight);
        EXPECT_EQ(b.frameTop, c.box.frameTop);
    }
}

// A C.C.P.P. graph's points not computed take no part in the scale: it is the scale of the
// others (or that of all 0 when none is computed).
TEST(ReportGraphScale, EqualValuesAndRefinedRanges) {
    struct Case {
        const char* name;
        double a, b; // points 0..3 a, 4..6 b
        double low, high;
        int count;
        std::vector<int> notComputed = {};
    };
    const Case cases[] = {
        {"all 0", 0, 0, -1, 1, 2},
        {"all 2", 2, 2, 1, 3, 2},
        {"all -14", -14, -14, -14, 14, 2},
        {"all -4", -4, -4, -6, -2, 2},
        {"0.5 to 6", 0.5, 6, 0, 6, 6},
        {"0.5 to 6, points 0 and 6 not computed", 0.5, 6, 0, 6, 6, {0, 6}},
        {"-4 and one not computed", -4, -4, -6, -2, 2, {3}},
        {"2 and 6 with every 6 not computed", 2, 6, 1, 3, 2, {4, 5, 6}},
        {"none computed", 2, 6, -1, 1, 2, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double v[7] = {c.a, c.a, c.a, c.a, c.b, c.b, c.b};
        for (int point : c.notComputed)
            v[point] = NotComputedResult;
        const ReportYScale s = ChooseReportYScale(v);
        EXPECT_DOUBLE_EQ(s.low, c.low);
        EXPECT_DOUBLE_EQ(s.high, c.high);
        EXPECT_EQ(s.count, c.count);
    }
    // Values within 1% of the high end: the ends rounded to the decade below the step (0.1
    // gives whole tens here) and two divisions.
    const double close[7] = {100.2, 100.2, 100.3, 100.4, 100.5, 100.6, 100.6};
    const ReportYScale s = ChooseReportYScale(close);
    EXPECT_DOUBLE_EQ(s.low, 100);
    EXPECT_DOUBLE_EQ(s.high, 110);
    EXPECT_EQ(s.count, 2);
}

TEST(ReportGraphLabels, XTickFormatsCutToFiveCharacters) {
    struct Case {
        double x, xmin, xmax;
        const char* label;
    };
    const Case cases[] = {
        {10, 10, 70, "10.0"},       {70, 10, 70, "70.0"},      {6.5, 6.5, 9.5, "6.50"},
        {0, 0, 70, "0   "},         {0.25, 0, 1, "0.250"},     {150, 100, 400, "150  "},
        {1234.6, 0, 2000, "1235 "}, {250000, 0, 3e5, "25000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        char label[8] = "", exponent[16] = "";
        EXPECT_FALSE(ReportXLabel(c.x, c.xmin, c.xmax, label, exponent));
        EXPECT_STREQ(label, c.label);
    }
    char label[8] = "", exponent[16] = "";
    EXPECT_TRUE(ReportXLabel(0.002, 0.001, 0.007, label, exponent));
    EXPECT_LE(std::strlen(label), 5u);
}

TEST(ReportGraphCodes, LevelsStatusesAndGrayCodes) {
    const std::int16_t status[7] = {0, 1, 2, 3, 9, 0, 0};
    struct Case {
        const char* name;
        int kind;
        bool gray;
        double values[7];
        int codes[7];
    };
    const Case cases[] = {
        // Calcite 1.0 is level 2 (level 1 needs below 1.0); 1.2f stored as a float is level 3.
        {"saturation", 0, false, {0.5, 1.0, 1.5, 3, 6, 0.99, 1.2f}, {1, 2, 14, 5, 4, 1, 14}},
        {"saturation in gray", 0, true, {0.5, 1.0, 1.5, 3, 6, 0.99, 1.2f}, {1, 2, 6, 5, 4, 1, 6}},
        {"silica 1.15f is level 4",
         2,
         false,
         {0.9, 1.0, 1.15f, 1.2, 1.3, 0, 0},
         {1, 2, 5, 5, 4, 1, 1}},
        {"excess 0 is level 1", 21, false, {0, 0.2f, 0.5, 1, 3, -1, 0.1}, {1, 2, 14, 5, 4, 1, 2}},
        {"Ryznar 7.0 is level 2",
         11,
         false,
         {7.5, 7.0, 6.0, 5.0, 3.0, 8, 6.5},
         {1, 2, 14, 5, 4, 1, 2}},
        {"Langelier", 10, false, {-1, 0.1, 0.5, 1.0, 2.0, 0, 0.2f}, {1, 2, 14, 5, 4, 2, 14}},
        {"lead", 49, false, {10, 15, 49, 50, 100, 0, 0}, {1, 5, 5, 4, 4, 1, 1}},
        {"copper as the 2D graph", 50, false, {1, 1.3, 4.1, 4.2, 9, 0, 0}, {1, 5, 5, 4, 4, 1, 1}},
        {"status group", 61, false, {0, 0, 0, 0, 0, 0, 0}, {1, 14, 4, 5, 5, 1, 1}},
        {"status group in gray", 61, true, {0, 0, 0, 0, 0, 0, 0}, {1, 6, 4, 5, 4, 1, 1}},
        {"feeds", 90, false, {5, 50, 500, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}},
    };
    SlotFlags = {};
    TreatedColorCoding = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int codes[7] = {7, 7, 7, 7, 7, 7, 7};
        ReportBarCodes(c.kind, c.gray, status, c.values, codes);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(codes[i], c.codes[i]) << "point " << i;
    }
    // A kind no rule grades keeps the codes it is given.
    int codes[7] = {7, 6, 5, 4, 3, 2, 1};
    const double zeros[7] = {};
    ReportBarCodes(92, false, status, zeros, codes);
    EXPECT_EQ(codes[0], 7);
    EXPECT_EQ(codes[6], 1);
}

// A graph that product one treats, with TreatedColorCoding 1, takes its codes from the treatment
// statuses whatever its values; a status outside 0..3 leaves that point's code.
TEST(ReportGraphCodes, TreatedGraphByStatus) {
    SlotFlags = {};
    SlotFlags.productOne = 1;
    ProductOne = ProductSlot{};
    for (int i = 0; i < LimitSlotCount; ++i)
        ProductOne.limits.code[i] = -1;
    ProductOne.record.componentCount = 1;
    ProductOne.record.components[0].targetCode = 0; // calcite
    TreatedColorCoding = 1;
    const std::int16_t status[7] = {0, 1, 2, 3, 9, 0, 0};
    const double values[7] = {6, 6, 6, 6, 6, 6, 6};
    int codes[7] = {7, 7, 7, 7, 7, 7, 7};
    ReportBarCodes(0, false, status, values, codes);
    const int expected[7] = {1, 14, 4, 5, 7, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(codes[i], expected[i]) << "point " << i;
    // Without the coding the values decide: 6 is level 5 everywhere.
    TreatedColorCoding = 0;
    ReportBarCodes(0, false, status, values, codes);
    EXPECT_EQ(codes[0], 4);
    SlotFlags = {};
    ProductOne = ProductSlot{};
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class ReportGraphPaint : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = TargetProc;
            wc.lpszClassName = "ReportGraphTarget";
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        window_ = CreateWindowExA(0, "ReportGraphTarget", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                  kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        OnePageWindow = window_;
        savedDisplay_ = DisplayConfig;
        savedUnits_ = UnitSettings;
        PhProfile = {};
        TempProfile = {};
        GiveCarbonateAlkalinity(PhProfile.results);
        GiveCarbonateAlkalinity(TempProfile.results);
        ProfileKind = 2;
        for (int i = 0; i < 7; ++i) {
            OnePageProfileCopy.waters[i][IonSlot::Ph] = 6.5f + 0.5f * static_cast<float>(i);
            OnePageProfileCopy.waters[i][IonSlot::Temperature] = 10.0f + 10.0f * i;
        }
        Kinds({0, -1, -1, -1, -1, -1});
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        GraphPrintingDirectly = 0;
        HatchPatterns = 0;
        TreatedColorCoding = 0;
        SlotFlags = {};
        ReportGraphOnPrinter = 0;
        PageLayoutState.lineHeight = 16;
        UnitSettings.choices[UnitField::Temperature] = 1;
        ProfileRanges.Ph.Evaluation = 7.5f;
        ProfileRanges.Temperature.Evaluation = 35.0f;
    }
    void TearDown() override {
        DisplayConfig = savedDisplay_;
        UnitSettings = savedUnits_;
        OnePageWindow = nullptr;
        ReportGraphOnPrinter = 0;
        DestroyWindow(window_);
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
    static void Kinds(std::initializer_list<std::int16_t> kinds) {
        int i = 0;
        for (std::int16_t k : kinds)
            DisplayConfig.OnePageGraphKinds[i++] = k;
    }
    static void Values(int kind, std::initializer_list<float> values) {
        int i = 0;
        for (float v : values)
            PhProfile.results[i++][kind] = v;
    }
    // Paints the panel over the whole client area on a backdrop colour; returns the context's
    // mapping mode afterwards.
    int Paint(int top = 0, int bottom = kHeight) {
        HDC dc = GetDC(window_);
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH backdrop = CreateSolidBrush(kBackdrop);
        FillRect(dc, &all, backdrop);
        DeleteObject(backdrop);
        HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
        EXPECT_EQ(Draw2DReportGraph(dc, window_, 0, bottom, kWidth, top), 0);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        const int mode = GetMapMode(dc);
        ReleaseDC(window_, dc);
        return mode;
    }
    // The pixel in the middle of bar i of graph g of count, for a y range low..high, on an area
    // whose bottom edge is at device y `bottom`.
    COLORREF BarPixel(int count, int g, int i, double value, double low, double high,
                      int areaHeight = kHeight, int bottom = kHeight) const {
        const ReportGraphBox b = ReportGraphRect(count, g, kWidth, areaHeight);
        const int sw = (b.plotRight - b.plotLeft) / 7;
        const int top = b.plotBottom + 1 +
                        static_cast<int>((value - low) * (b.plotTop - b.plotBottom) / (high - low));
        const int y = (b.plotBottom + 1 + top) / 2;
        return TestingWindowPixel(window_, b.plotLeft + i * sw + 1 + sw / 2, bottom - y);
    }
    HWND window_ = nullptr;
    DisplayConfigRecord savedDisplay_{};
    UnitSettingsRecord savedUnits_{};
};

TEST_F(ReportGraphPaint, OneGraphBarsByLevelWithItsTexts) {
    Values(0, {0.5f, 1.0f, 1.5f, 3.0f, 6.0f, 0.9f, 1.1f});
    EXPECT_EQ(Paint(), MM_TEXT);
    // y axis 0..6; levels 1, 2, 3, 4, 5, 1, 2 in the report's colours.
    const COLORREF expected[] = {RGB(0, 0, 165), RGB(0, 171, 0), RGB(255, 255, 0), RGB(181, 0, 181),
                                 RGB(191, 0, 0), RGB(0, 0, 165), RGB(0, 171, 0)};
    const double values[] = {0.5, 1.0, 1.5, 3.0, 6.0, 0.9, 1.1};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BarPixel(1, 0, i, values[i], 0, 6), expected[i]);
    }
    // The frame is filled white, outside it the backdrop stays.
    EXPECT_EQ(TestingWindowPixel(window_, 60, 300), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window_, 5, 300), kBackdrop);
    EXPECT_STREQ(ReportGraphAxis.xTitle, "pH");
    EXPECT_STREQ(ReportGraphAxis.subtitle, "at    35.0 \xB0"
                                           "C");
    EXPECT_DOUBLE_EQ(ReportGraphAxis.x[6], 9.5);
    for (const char* text : {"Calcite Saturation Level", "pH", "6.00", "3.00"})
        EXPECT_TRUE(TestingWindowShows(window_, text)) << text;
}

// A point without a value has no bar (a C.C.P.P. not computed, the Langelier of a saturation pH
// not computed, the Larson-Skold of a water without carbonate alkalinity), and the others keep the
// scale and colours they have when it holds one of their values.
TEST_F(ReportGraphPaint, APointWithoutAValueHasNoBarAndTheOthersKeepTheirScale) {
    const double values[] = {0.05, 0.5, 1.5, 3.0, 6.0, 0.1, 1.0};
    for (const without_value::GraphCase& c : without_value::kGraphCases) {
        SCOPED_TRACE(c.name);
        Kinds({static_cast<std::int16_t>(c.kind), -1, -1, -1, -1, -1});
        Values(c.kind, {0.05f, 0.5f, 1.5f, 3.0f, 6.0f, 0.1f, 1.0f});
        Paint();
        COLORREF reference[7];
        for (int i = 0; i < 7; ++i)
            reference[i] = BarPixel(1, 0, i, values[i], 0, 6);
        ASSERT_NE(reference[3], RGB(255, 255, 255));
        const ResultVector kept = PhProfile.results[3];
        c.apply(PhProfile.results[3]);
        Paint();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(BarPixel(1, 0, i, values[i], 0, 6),
                      i == 3 ? RGB(255, 255, 255) : reference[i]);
        }
        PhProfile.results[3] = kept;
    }
    // The codes of a point not computed stay as the previous graph left them.
    int codes[7] = {9, 9, 9, 9, 9, 9, 9};
    const std::int16_t status[7] = {};
    const double graded[7] = {0.05, 0.5, 1.5, NotComputedResult, 6.0, 0.1, 1.0};
    ReportBarCodes(ResultSlot::Ccpp, false, status, graded, codes);
    EXPECT_EQ(codes[3], 9);
    EXPECT_NE(codes[4], 9);
}

TEST_F(ReportGraphPaint, DefaultGraphsTitlesInTheTwoByTwoGrid) {
    Kinds({49, 50, 0, 10, -1, -1});
    Values(49, {0.005f, 0.01f, 0.02f, 0.03f, 0.06f, 0.001f, 0.0f});
    Values(50, {0.5f, 1.0f, 1.5f, 2.0f, 5.0f, 1.2f, 1.3f});
    Values(0, {0.5f, 1.0f, 1.5f, 3.0f, 6.0f, 0.9f, 1.1f});
    Values(10, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f});
    Paint();
    for (const char* text : {"Maximum Lead Solubility", "Maximum Copper Solubility",
                             "Calcite Saturation Level", "Langelier Saturation Index"})
        EXPECT_TRUE(TestingWindowShows(window_, text)) << text;
    // Lead (bottom left) in ug/L: 60 is level 5, red.
    EXPECT_EQ(BarPixel(4, 0, 4, 60, 0, 60), RGB(191, 0, 0));
    // Calcite, top left: bar 2 (1.5) yellow.
    EXPECT_EQ(BarPixel(4, 2, 2, 1.5, 0, 6), RGB(255, 255, 0));
}

TEST_F(ReportGraphPaint, TemperatureProfileAxisTexts) {
    ProfileKind = 1;
    UnitSettings.choices[UnitField::Temperature] = 0;
    TempProfile.results[0][18] = 0.5f;
    Kinds({18, -1, -1, -1, -1, -1});
    Paint();
    EXPECT_STREQ(ReportGraphAxis.xTitle, "Temperature \xB0"
                                         "F");
    EXPECT_STREQ(ReportGraphAxis.subtitle, "at pH    7.50");
    for (const char* text : {"Larson-Skold Corrosivity Index", "Temperature"})
        EXPECT_TRUE(TestingWindowShows(window_, text)) << text;
}

TEST_F(ReportGraphPaint, GrayHatchedBars) {
    ColorOutputFlags.Current = 0;
    HatchPatterns = 1;
    // Levels 1 (white), 5 (black), 2 (rising lines), 3 (falling lines), 4 (cross-hatched).
    Values(0, {0.5f, 6.0f, 1.0f, 1.5f, 3.0f, 0.5f, 0.5f});
    Paint();
    EXPECT_EQ(BarPixel(1, 0, 0, 0.5, 0, 6), RGB(255, 255, 255));
    EXPECT_EQ(BarPixel(1, 0, 1, 6.0, 0, 6), RGB(0, 0, 0));
    // Hatched bars: white with black lines inside. Count the black pixels along a row in the
    // middle of bars 2 to 4: lines 1/8 of the bar apart give about 8 per row, crossed ones 16.
    const ReportGraphBox b = ReportGraphRect(1, 0, kWidth, kHeight);
    const int sw = (b.plotRight - b.plotLeft) / 7;
    const int y = kHeight - (b.plotBottom + 20);
    int black[3] = {};
    for (int bar = 2; bar <= 4; ++bar)
        for (int x = b.plotLeft + bar * sw + 4; x < b.plotLeft + (bar + 1) * sw - 3; ++x)
            black[bar - 2] += TestingWindowPixel(window_, x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GE(black[0], 5);
    EXPECT_LE(black[0], 12);
    EXPECT_GE(black[1], 5);
    EXPECT_LE(black[1], 12);
    EXPECT_GE(black[2], 12);
    // The two directions differ: a rising line moves right going up, a falling one left.
    const auto firstBlack = [&](int bar, int row) {
        for (int x = b.plotLeft + bar * sw + 4; x < b.plotLeft + (bar + 1) * sw - 3; ++x)
            if (TestingWindowPixel(window_, x, row) == RGB(0, 0, 0))
                return x;
        return -1;
    };
    const int rising = firstBlack(2, y - 3) - firstBlack(2, y);
    const int falling = firstBlack(3, y - 3) - firstBlack(3, y);
    EXPECT_NE(rising, falling);
}

TEST_F(ReportGraphPaint, ThreeGraphsLeaveTheTopRightCellEmptyAndUnknownKindsTheirs) {
    Kinds({0, 200, 10, -1, -1, -1});
    Values(0, {0.5f, 1.0f, 1.5f, 3.0f, 6.0f, 0.9f, 1.1f});
    Values(10, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f});
    Paint();
    // Graph 0 bottom left and graph 2 top left are drawn (white frames) ...
    // (points between the plot's top and the frame's top, left of the titles).
    EXPECT_EQ(TestingWindowPixel(window_, 100, 315), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window_, 100, 15), RGB(255, 255, 255));
    // ... the unknown kind 200 (bottom right) and the fourth cell (top right) stay empty.
    EXPECT_EQ(TestingWindowPixel(window_, 600, 315), kBackdrop);
    EXPECT_EQ(TestingWindowPixel(window_, 600, 15), kBackdrop);
    EXPECT_EQ(TestingWindowPixel(window_, 800, 15), kBackdrop);
}

TEST_F(ReportGraphPaint, AcidOutsideItsListAndFiveGraphs) {
    UnitSettings.acidChoice = 9;
    Kinds({90, 0, 11, 31, 47, -1});
    PhProfile.acidFeed[3] = 12.0f;
    Paint();
    for (const char* text : {"None Selected Dosage Profile", "Calcite Saturation Level",
                             "Ryznar Stability Index", "Puckorius Equilibrium Index", "C.C.P.P."})
        EXPECT_TRUE(TestingWindowShows(window_, text)) << text;
    // 3 x 2 cells: the top-right one stays empty.
    EXPECT_EQ(TestingWindowPixel(window_, 900, 15), kBackdrop);
    EXPECT_EQ(TestingWindowPixel(window_, 400, 15), RGB(255, 255, 255));
}

TEST_F(ReportGraphPaint, OnThePrinterThePanelStandsOnThePrintableHeight) {
    Values(0, {0.5f, 1.0f, 1.5f, 3.0f, 6.0f, 0.9f, 1.1f});
    ReportGraphOnPrinter = 1;
    ReportGraphPrintableHeight = 500;
    // The area from y 200 to the printable height 500: 300 high, drawn 0.95 as high.
    Paint(200, 500);
    const ReportGraphBox b = ReportGraphRect(1, 0, kWidth, 300);
    const int sw = (b.plotRight - b.plotLeft) / 7;
    const int x = b.plotLeft + 4 * sw + 6; // away from the tick label at the bar's middle
    // Bar 4 (6.0, level 5) spans the plot height from the plot bottom up: below the plot's
    // bottom edge (counted from 500) is the white frame, above it the red bar.
    EXPECT_EQ(TestingWindowPixel(window_, x, 500 - b.plotBottom - 5), RGB(191, 0, 0));
    EXPECT_EQ(TestingWindowPixel(window_, x, 500 - b.plotBottom + 5), RGB(255, 255, 255));
    EXPECT_EQ(TestingWindowPixel(window_, 500, 520), kBackdrop);
}

} // namespace
