// Paint2DGraph on a 1000 x 600 window, a memory bitmap and a printer page: the plot area and bars
// of the layout, the y-axis cases, titles and captions, each bar's colour by level, treatment
// status, gray and hatch, and the 4:3 fit of a printed page.
#include "graphs/graph_2d_painter.h"

#include "engine/results.h"
#include "engine/units.h"
#include "graphs/graph_2d_tables.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/user.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "state/graph_settings.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "support/model_class.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pixel numbers in the tests follow from this size: the plot area runs from 0.16 to 0.9 of the
// width (160 to 900) and from 0.15 to 0.9 of the height (90 to 540).
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// Handles nothing itself, so the window shows only its class background and what the tests paint
// on it.
LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The painter takes its input from globals and leaves its results in globals too: BarOutline,
// DrawnGraphCount and GraphCaptions. SetUp therefore puts the inputs into a known state before
// each test. A test then changes what it needs, calls Paint, and reads the outlines, the captions
// or the window's pixels.
class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static initialised by a lambda runs once per process. Registering the same class name
        // a second time would fail, and SetUp runs again for each test.
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = TargetProc;
            wc.lpszClassName = "Graph2DPainterTarget";
            // White is also what a pixel reads where nothing was painted; the two-graph test
            // relies on that for the empty top half.
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // A popup without border or caption has a client area as large as the window, so the full
        // 1000 x 600 is there to paint on.
        window_ = CreateWindowExA(0, "Graph2DPainterTarget", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                  kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        TempProfile = {};
        PhProfile = {};
        BlendProfile = {};
        for (ProfileTableRecord* table : {&TempProfile, &PhProfile, &BlendProfile})
            GiveCarbonateAlkalinity(table->results);
        // 1 shows TempProfile, 2 PhProfile and 3 BlendProfile, the order that the test of every
        // kind's series walks through.
        ProfileKind = 1;
        PointCount = 7;
        for (int i = 0; i < 7; ++i)
            ProfileXValues[i] = 20 + 5 * i;
        ClearGraphCaptions();
        // The literal is split after \xB0 because a hex escape takes in every hex digit that
        // follows, and the C would become part of it.
        std::snprintf(GraphCaptions[GraphCaption::XAxisTitle],
                      sizeof GraphCaptions[GraphCaption::XAxisTitle],
                      "Temperature \xB0"
                      "C");
        // One graph of kind 0 in the first slot; -1 marks a slot as empty. Tests that want more
        // graphs fill the other slots.
        GraphSlots[0] = 0;
        GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        // 0 paints for the window and 1 for a printed page. The printing tests switch it and set
        // it back.
        RenderTarget = 0;
        ImagePaint = 0;
        HatchPatterns = 0;
        TreatedColorCoding = 0;
        SlotFlags = {};
        ProductOne = ProductSlot{};
        for (int i = 0; i < LimitSlotCount; ++i)
            ProductOne.limits.code[i] = -1;
        UnitSettings.choices[UnitField::CorrosionRate] = 0;
    }
    // The fixture's own window goes first, so the count that must be 0 covers only windows left
    // behind during the test.
    void TearDown() override {
        DestroyWindow(window_);
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
    void Paint() {
        HDC dc = GetDC(window_);
        EXPECT_EQ(Paint2DGraph(dc, window_), 0);
        ReleaseDC(window_, dc);
    }
    // The colour in the middle of bar i of graph s (device y counts down from the top).
    COLORREF BarPixel(int s, int i) const {
        // For the 0.5 bar of the first test, left 161, right 266, base 91 and top 128 give the
        // point (213, 600 - 109) = (213, 491). An outline of zeros would give (0, 600), just below
        // the window, so this is of use only for a bar that was drawn.
        const BarOutlineRecord& b = BarOutline[s][i];
        return TestingWindowPixel(window_, (b.left + b.right) / 2, kHeight - (b.base + b.top) / 2);
    }
    // Writes one value per point, from point 0 on, into the column of the given kind in
    // TempProfile. The list length is not checked against the table; the callers pass seven values
    // to match PointCount.
    static void Values(int kind, std::initializer_list<float> values) {
        int i = 0;
        for (float v : values)
            TempProfile.results[i++][kind] = v;
    }
    HWND window_ = nullptr;
};

TEST_F(PainterTest, OneGraphLayoutBarsAndTexts) {
    // The values are picked by level as well as height: the first five fall into levels 1 to 5 in
    // order, and the last two sit close to the thresholds at 1.0 and 1.2.
    Values(0, {0.5f, 1.1f, 1.5f, 3.0f, 6.0f, 0.99f, 1.2f});
    Paint();
    EXPECT_EQ(DrawnGraphCount, 1);
    // Plot area 160..900 x 90..540: slots of (int)(740 / 7) = 105 pixels, from the plot bottom.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Neighbouring bars share an edge: bar 0 spans 161 to 266 and bar 1 spans 266 to 371. The
        // slot width is truncated to 105, so seven slots cover 735 of the 740 pixels.
        EXPECT_EQ(BarOutline[0][i].left, 160 + i * 105 + 1);
        EXPECT_EQ(BarOutline[0][i].right, 160 + (i + 1) * 105 + 1);
        EXPECT_EQ(BarOutline[0][i].base, 91);
        EXPECT_FLOAT_EQ(BarOutline[0][i].x, static_cast<float>(20 + 5 * i));
    }
    // y axis 0..6 (ChooseAxisScale(0.5, 6, 5): step 1): 450 / 6 = 75 pixels per unit.
    EXPECT_EQ(BarOutline[0][3].top, 90 + static_cast<int>(3.0 * 75) + 1);
    EXPECT_FLOAT_EQ(BarOutline[0][4].value, 6.0f);
    EXPECT_STREQ(GraphCaptions[GraphCaption::Title], "Calcite Saturation Level");
    EXPECT_STREQ(GraphCaptions[GraphCaption::YAxisCaption], "Saturation Level");
    EXPECT_TRUE(TestingWindowShows(window_, "Calcite Saturation Level"));
    EXPECT_TRUE(TestingWindowShows(window_, "Temperature"));
    EXPECT_TRUE(TestingWindowShows(window_, "6.00"));
    // Screen look: cyan frame, white plot area, levels 1, 2, 3, 4, 5, 1 (0.99) and 3: the stored
    // float 1.2f is not below the threshold 1.2f.
    EXPECT_EQ(TestingWindowPixel(window_, 30, 300), RGB(0, 191, 191));
    // Device row 100 is 500 pixels up from the bottom. At x = 500 this is the column of bar 3,
    // which ends at 316, so the point lies in the plot area above the bar.
    EXPECT_EQ(TestingWindowPixel(window_, 500, 100), RGB(255, 255, 255));
    // One colour per level: 1 blue, 2 green, 3 yellow, 4 magenta and 5 red. The value 3.0 is level
    // 4 and 6.0 is level 5.
    const COLORREF expected[] = {RGB(0, 0, 165), RGB(0, 171, 0), RGB(255, 255, 0), RGB(181, 0, 181),
                                 RGB(191, 0, 0), RGB(0, 0, 165), RGB(255, 255, 0)};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BarPixel(0, i), expected[i]);
    }
}

TEST_F(PainterTest, FourGraphsFillTheQuadrantsBottomRowFirst) {
    // Four different kinds, so a graph drawn in the wrong slot can be told apart. Slots 0 and 1
    // take the bottom row from left to right, and slots 2 and 3 the top row.
    GraphSlots[0] = 3;
    GraphSlots[1] = 4;
    GraphSlots[2] = 0;
    GraphSlots[3] = 2;
    Paint();
    EXPECT_EQ(DrawnGraphCount, 4);
    // Quadrants of 500 x 300 from (1, 0), (501, 0), (1, 300), (501, 300).
    EXPECT_EQ(BarOutline[0][0].left, 1 + 80 + 1);
    // Inside a quadrant the same fractions apply: 0.16 of 500 is 80 and 0.15 of 300 is 45. Bases
    // count up from the window's bottom, so the slots with the larger base are the upper ones.
    EXPECT_EQ(BarOutline[0][0].base, 0 + 45 + 1);
    EXPECT_EQ(BarOutline[1][0].left, 501 + 80 + 1);
    EXPECT_EQ(BarOutline[2][0].base, 300 + 45 + 1);
    EXPECT_EQ(BarOutline[3][0].left, 501 + 80 + 1);
    EXPECT_EQ(BarOutline[3][0].base, 300 + 45 + 1);
    for (const char* title : {"Calcium Phosphate Saturation", "Anhydrite Saturation Level",
                              "Calcite Saturation Level", "Silica Saturation Level"})
        EXPECT_TRUE(TestingWindowShows(window_, title)) << title;
}

TEST_F(PainterTest, TwoGraphsTakeTheFourGraphLayout) {
    // Slot 0 keeps kind 0 from SetUp, which makes two graphs. The second starts at x = 501, so
    // both are drawn at quadrant size and not at half the window each.
    GraphSlots[1] = 10;
    Paint();
    EXPECT_EQ(DrawnGraphCount, 2);
    EXPECT_EQ(BarOutline[1][0].left, 501 + 80 + 1);
    // The top half stays the white background.
    EXPECT_EQ(TestingWindowPixel(window_, 250, 150), RGB(255, 255, 255));
}

TEST_F(PainterTest, YAxisCases) {
    // low and high are the axis ends that the painter is expected to choose for the values. The
    // test never reads the axis itself; it works them back from the height of bar 0.
    struct Case {
        const char* name;
        float a, b; // the values: points 0..3 a, 4..6 b
        double low, high;
        int count;
    };
    // Equal values have no range of their own, so the axis is opened around them: all 3 gives 1.5
    // to 4.5 and all -2 gives -3 to -1. Zero gets -1 to 1, and -14 gets an axis from -14 to 14 on
    // which the bar has no height.
    const Case cases[] = {
        {"all 0", 0, 0, -1, 1, 2},
        {"all -14", -14, -14, -14, 14, 2},
        {"all 3", 3, 3, 1.5, 4.5, 2},
        {"all -2", -2, -2, -3, -1, 2},
        {"under 1% of the high end", 100.2f, 100.6f, 100, 110, 2},
        {"small values", 0.001f, 0.005f, 0, 0.1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind 10 is an index that may be negative, which the cases with -2 and -14 need. Each
        // case overwrites all seven points, so nothing carries over from the case before.
        Values(10, {c.a, c.a, c.a, c.a, c.b, c.b, c.b});
        GraphSlots[0] = 10;
        Paint();
        // Bar 0 reaches (a - low) / (high - low) of the 450-pixel plot height.
        const int top =
            90 + static_cast<int>((static_cast<double>(c.a) - c.low) * 450 / (c.high - c.low)) + 1;
        // For all 3, 1.5 of 3 units is half of 450, so the top is 90 + 225 + 1 = 316. The cast
        // truncates: 100.2f is stored slightly below 100.2, its height comes to 8.9999 pixels, and
        // the top is 99 and not 100.
        EXPECT_EQ(BarOutline[0][0].top, top);
    }
    // The small values' labels carry their power of ten in the caption.
    EXPECT_STREQ(GraphCaptions[GraphCaption::YAxisCaption], "LSI (E-01)");
    EXPECT_TRUE(TestingWindowShows(window_, "0.50"));
    EXPECT_TRUE(TestingWindowShows(window_, "1.00"));
}

// Points whose value is not computed or that hold no value (a C.C.P.P. not computed, the indices
// of a saturation pH not computed, a Puckorius of 14, the indices of a water without carbonate
// alkalinity) have no bar and an empty outline (no read-out), and the other bars keep the scale and
// colours they have when those points hold one of their values.
TEST_F(PainterTest, PointsWithoutAValueHaveNoBarAndTheOthersKeepTheirScale) {
    using Change = void (*)(ResultVector&);
    using namespace without_value;
    // without lists the points that lose their value, and change is the function that alters the
    // result vector of such a point. Each case paints twice, before and after the change, and
    // compares the two.
    struct Case {
        const char* name;
        int kind;
        std::vector<int> without;
        Change change;
    };
    const Case cases[] = {
        {"C.C.P.P. point 3", ResultSlot::Ccpp, {3}, CcppNotComputed},
        {"C.C.P.P., the highest, point 4", ResultSlot::Ccpp, {4}, CcppNotComputed},
        {"C.C.P.P. points 0 and 6", ResultSlot::Ccpp, {0, 6}, CcppNotComputed},
        {"Langelier of a saturation pH not computed, points 5 and 6",
         ResultSlot::Langelier,
         {5, 6},
         SaturationPhNotComputed},
        {"Ryznar of a saturation pH not computed, point 4",
         ResultSlot::Ryznar,
         {4},
         SaturationPhNotComputed},
        {"Puckorius 14, point 2", ResultSlot::Puckorius, {2}, PuckoriusMark},
        {"Larson-Skold without carbonate alkalinity, points 5 and 6",
         ResultSlot::LarsonSkold,
         {5, 6},
         NoCarbonateAlkalinity},
        {"C.C.P.P. without carbonate alkalinity, point 0",
         ResultSlot::Ccpp,
         {0},
         NoCarbonateAlkalinity},
    };
    // Point 4 is the highest and point 3 the lowest, and cases below take away each of them. Point
    // 1 lies between the two, so putting its 0.5 in place of a missing value cannot stretch the
    // reference axis.
    const float values[7] = {0.05f, 0.5f, 1.5f, -0.4f, 9.0f, 0.1f, 3.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphSlots[0] = static_cast<std::int16_t>(c.kind);
        // The reference: each point without a value holds the value of point 1.
        for (int i = 0; i < 7; ++i) {
            // Clearing the vector also wipes the alkalinity given in SetUp, so the bicarbonate is
            // set again. Without it the reference points would count as having no carbonate
            // alkalinity.
            TempProfile.results[i] = ResultVector{};
            TempProfile.results[i][ResultSlot::BicarbonateAll] = 150.0f;
            TempProfile.results[i][c.kind] = values[i];
        }
        for (int i : c.without)
            TempProfile.results[i][c.kind] = values[1];
        Paint();
        // The outlines and pixels are copied here because the second paint overwrites both
        // BarOutline and the window.
        BarOutlineRecord reference[7];
        COLORREF referencePixel[7];
        for (int i = 0; i < 7; ++i) {
            reference[i] = BarOutline[0][i];
            referencePixel[i] = BarPixel(0, i);
        }
        // Only the listed points change. All else stays as in the reference paint, so a difference
        // in another bar means that a missing value got into the scale or the colours.
        for (int i : c.without)
            c.change(TempProfile.results[i]);
        Paint();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const BarOutlineRecord& b = BarOutline[0][i];
            const bool shown = std::find(c.without.begin(), c.without.end(), i) == c.without.end();
            if (shown) {
                EXPECT_EQ(b.top, reference[i].top);
                EXPECT_EQ(b.base, reference[i].base);
                EXPECT_EQ(b.left, reference[i].left);
                EXPECT_EQ(b.right, reference[i].right);
                EXPECT_EQ(BarPixel(0, i), referencePixel[i]);
                continue;
            }
            // The four zeros are the mark of a point without a bar, and code that looks up a bar
            // by position finds no area there.
            EXPECT_EQ(b.left, 0);
            EXPECT_EQ(b.right, 0);
            EXPECT_EQ(b.top, 0);
            EXPECT_EQ(b.base, 0);
            // Where the reference drew its bar the plot area stays white.
            const BarOutlineRecord& r = reference[i];
            // The reference pixel must not be white, or the white pixel found next would not prove
            // that the bar is gone.
            ASSERT_NE(referencePixel[i], RGB(255, 255, 255));
            EXPECT_EQ(
                TestingWindowPixel(window_, (r.left + r.right) / 2, kHeight - (r.base + r.top) / 2),
                RGB(255, 255, 255));
        }
    }
}

TEST_F(PainterTest, TreatedGraphTakesItsColoursFromTheStatuses) {
    // All values are level 1, which is blue, so any other colour must come from the treatment
    // statuses.
    Values(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    const std::int16_t statuses[] = {0, 1, 2, 3, 0, 0, 7};
    for (int i = 0; i < 7; ++i)
        TempProfile.productOneStatus[i] = statuses[i];
    // The statuses count for this graph because product one is in use and its only component
    // targets code 0, the kind shown in slot 0.
    SlotFlags.productOne = 1;
    ProductOne.record.componentCount = 1;
    ProductOne.record.components[0].targetCode = 0; // calcite
    TreatedColorCoding = 1;
    Paint();
    // Status 0 gives blue, 1 yellow, 2 red and 3 magenta. The 7 at the last point is coloured like
    // 3.
    const COLORREF expected[] = {RGB(0, 0, 165),   RGB(255, 255, 0), RGB(191, 0, 0),
                                 RGB(181, 0, 181), RGB(0, 0, 165),   RGB(0, 0, 165),
                                 RGB(181, 0, 181)};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BarPixel(0, i), expected[i]);
    }
    // Untreated colour coding: every bar follows its value (level 1).
    TreatedColorCoding = 0;
    Paint();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BarPixel(0, i), RGB(0, 0, 165));
}

TEST_F(PainterTest, GrayAndHatchFills) {
    // The first five bars run through levels 1 to 5 in order, so the loop index below stands for
    // level minus one.
    Values(0, {0.5f, 1.1f, 1.5f, 3.0f, 6.0f, 0.5f, 0.5f});
    ColorOutputFlags.Current = 0;
    Paint();
    // The grays darken with the level, from 224 for level 1 down to 64 for level 5.
    const int grays[] = {224, 128, 120, 97, 64};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(BarPixel(0, i), RGB(grays[i], grays[i], grays[i])) << i;
    // Gray frame and plot area are white.
    EXPECT_EQ(TestingWindowPixel(window_, 30, 300), RGB(255, 255, 255));

    HatchPatterns = 1;
    Paint();
    // Dark pixels per bar: level 1 none, level 5 solid, 2 and 3 one set of lines, 4 both.
    auto darkCount = [&](int i) {
        const BarOutlineRecord& b = BarOutline[0][i];
        int n = 0;
        // Counts along one row 20 pixels above the base, which even the lowest bar reaches with
        // its 37 pixels. The 4 pixels left out at each side keep the bar's outline out of the
        // count.
        for (int x = b.left + 4; x < b.right - 4; ++x)
            if (TestingWindowPixel(window_, x, kHeight - (b.base + 20)) == RGB(0, 0, 0))
                ++n;
        return n;
    };
    EXPECT_EQ(darkCount(0), 0);
    // A solid bar is dark at every sampled pixel: its width less the 4 skipped at each side, 105 -
    // 8 = 97.
    EXPECT_EQ(darkCount(4), BarOutline[0][4].right - BarOutline[0][4].left - 8);
    for (int i : {1, 2, 3})
        EXPECT_GT(darkCount(i), 0) << i;
    // Bar 3 carries both sets of lines, so a row across it must meet more dark pixels than one
    // across bar 1 with a single set.
    EXPECT_GT(darkCount(3), darkCount(1));
}

TEST_F(PainterTest, UnknownKindsAndProfilesDrawAnEmptyFrame) {
    // Numbers without a series, one of them negative. The paint must still succeed and leave an
    // empty title and a bar of no width, even though an earlier pass used the same window.
    for (int kind : {70, 92, 95, -5}) {
        SCOPED_TRACE(kind);
        GraphSlots[0] = static_cast<std::int16_t>(kind);
        Paint();
        EXPECT_EQ(GraphCaptions[GraphCaption::Title][0], '\0');
        EXPECT_EQ(BarOutline[0][0].right, BarOutline[0][0].left);
    }
    GraphSlots[0] = 0;
    // Here the kind is valid and the profile is not; the result must be the same empty frame.
    ProfileKind = 9;
    Paint();
    EXPECT_EQ(GraphCaptions[GraphCaption::Title][0], '\0');
    EXPECT_EQ(BarOutline[0][3].right, 0);
}

TEST_F(PainterTest, TitlesOfTreatmentAndUnlistedKinds) {
    struct Case {
        int kind;
        int acid, alkali;
        const char* title;
        const char* caption;
    };
    // Each record gets a different name, so a title shows which one it was taken from: kind 89
    // uses product one, 88 product two and 94 metal one.
    SetFieldText(WorkingProduct.record.name, "WORKING");
    SetFieldText(ProductOne.record.name, "KELTREAT 310");
    SetFieldText(ProductTwo.record.name, "KELTREAT 520");
    SetFieldText(MetalOne.record.name, "Admiralty");
    SetModelClass(ProductOne.record, 2);
    SetModelClass(ProductTwo.record, 0);
    // An acid choice of 7 and an alkali choice of -1 find no chemical and read as None Selected.
    // Kinds 7 and 62 have no title of their own, so they take the working product's name and an
    // empty caption.
    const Case cases[] = {
        {1, 0, 0, "Aragonite Saturation Level", "Saturation Level"},
        {40, 0, 0, "Magnesium Silicate Saturation", "Saturation Level"},
        {21, 0, 0, "Calcite Momentary Excess", "mg/L above Equil."},
        {47, 0, 0, "C.C.P.P.", "mg/L above Equil."},
        {49, 0, 0, "Maximum Lead Solubility", "ug/L Pb"},
        {90, 1, 0, "35% Hydrochloric Acid Dosage Profile", "mg/L"},
        {90, 7, 0, "None Selected Dosage Profile", "mg/L"},
        {91, 0, -1, "None Selected Dosage Profile", "mg/L"},
        {89, 0, 0, "KELTREAT 310 Corrosion Profile", "mpy"},
        {88, 0, 0, "KELTREAT 520 Dosage Profile", "mg/L"},
        {94, 0, 0, "Admiralty Corrosion Profile", "mpy"},
        {7, 0, 0, "WORKING", ""},
        {62, 0, 0, "WORKING", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        char title[80], caption[80];
        // Called directly, without painting, so the title and caption land in the local buffers
        // and GraphCaptions plays no part.
        GraphTitleAndCaption(c.kind, title, caption);
        EXPECT_STREQ(title, c.title);
        EXPECT_STREQ(caption, c.caption);
    }
}

// Every kind a graph can show, four to a paint, from each profile: bar i of graph slot s plots
// point i of the kind's own series from the shown profile's table. Every value of every table is
// its own, so a kind read from another slot, table, point or graph slot fails.
TEST_F(PainterTest, EveryKindPlotsItsOwnSeriesOfTheShownProfile) {
    // The order matches ProfileKind, so profile p is tables[p - 1] further down.
    ProfileTableRecord* tables[] = {&TempProfile, &PhProfile, &BlendProfile};
    for (int t = 0; t < 3; ++t) {
        ProfileTableRecord& table = *tables[t];
        // Each number spells out its origin: thousands for the table, units for the slot,
        // hundredths for the point. Slot 5 of point 2 in PhProfile holds 2000 + 5 + 0.03 =
        // 2005.03, so a wrong value in a failure tells where it was read.
        const float base = 1000.0f * static_cast<float>(t + 1);
        for (int i = 0; i < 7; ++i) {
            const float point = 0.01f * static_cast<float>(i + 1);
            for (int slot = 0; slot < ResultSlot::Count; ++slot)
                table.results[i][slot] = base + static_cast<float>(slot) + point;
            // The feeds, doses and rates use 101 to 106 in place of a slot number, above the
            // result kinds 0 to 66 plotted below, so they cannot be mistaken for one of those.
            table.productOneDose[i] = base + 101.0f + point;
            table.productTwoDose[i] = base + 102.0f + point;
            table.metalOneRate[i] = base + 103.0f + point;
            table.metalTwoRate[i] = base + 104.0f + point;
            table.acidFeed[i] = base + 105.0f + point;
            table.alkaliFeed[i] = base + 106.0f + point;
        }
    }
    // States the mapping independently of the painter. Most kinds are simply the index into the
    // results. Kind 49 is plotted at 1000 times its stored value, and the numbers from 88 up read
    // the separate arrays, where 88 is product two and 89 product one.
    auto expected = [](const ProfileTableRecord& table, int kind, int i) -> float {
        switch (kind) {
        case 49:
            return 1000.0f * table.results[i][49];
        case 88:
            return table.productTwoDose[i];
        case 89:
            return table.productOneDose[i];
        case 90:
            return table.acidFeed[i];
        case 91:
            return table.alkaliFeed[i];
        case 93:
            return table.metalTwoRate[i];
        case 94:
            return table.metalOneRate[i];
        default:
            return table.results[i][kind];
        }
    };
    std::vector<int> kinds;
    for (int k = 0; k <= 66; ++k)
        kinds.push_back(k);
    for (int k : {88, 89, 90, 91, 93, 94})
        kinds.push_back(k);
    // The 67 result kinds and 6 others make 73, and three more of kind 0 bring them to 76. That
    // gives 19 full paints per profile, keeps kinds[first + 3] in range, and lets the count of
    // four graphs hold for each paint.
    while (kinds.size() % 4 != 0)
        kinds.push_back(0);
    for (int profile = 1; profile <= 3; ++profile) {
        ProfileKind = static_cast<std::int16_t>(profile);
        const ProfileTableRecord& table = *tables[profile - 1];
        for (std::size_t first = 0; first < kinds.size(); first += 4) {
            for (int s = 0; s < 4; ++s)
                GraphSlots[s] = static_cast<std::int16_t>(kinds[first + s]);
            Paint();
            ASSERT_EQ(DrawnGraphCount, 4);
            for (int s = 0; s < 4; ++s)
                for (int i = 0; i < 7; ++i)
                    EXPECT_FLOAT_EQ(BarOutline[s][i].value, expected(table, kinds[first + s], i))
                        << "profile " << profile << ", graph slot " << s << ", kind "
                        << kinds[first + s] << ", point " << i;
        }
    }
}

// The title and y-axis caption of every kind of the title table, as the painter leaves them.
TEST_F(PainterTest, EveryKindGetsItsTitleAndCaption) {
    // Every slot gets the same 100 to 106, so whichever kind is shown has bars and an axis to
    // draw, and the title and caption depend on the kind alone.
    for (int i = 0; i < 7; ++i)
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            TempProfile.results[i][slot] = 100.0f + static_cast<float>(i);
    struct Case {
        int kind;
        const char* title;
        const char* caption;
    };
    const char* sat = "Saturation Level";
    const char* exc = "mg/L above Equil.";
    const Case cases[] = {
        {0, "Calcite Saturation Level", sat},
        {21, "Calcite Momentary Excess", exc},
        {1, "Aragonite Saturation Level", sat},
        {22, "Aragonite Momentary Excess", exc},
        {2, "Silica Saturation Level", sat},
        {19, "Silica Momentary Excess", exc},
        {3, "Calcium Phosphate Saturation", sat},
        {25, "Calcium Phosphate Momentary Excess", exc},
        {4, "Anhydrite Saturation Level", sat},
        {23, "Anhydrite Momentary Excess", exc},
        {5, "Gypsum Saturation Level", sat},
        {24, "Gypsum Momentary Excess", exc},
        {12, "Brucite Saturation Level", sat},
        {46, "Brucite Momentary Excess", exc},
        {20, "Fluorite Saturation Level", sat},
        {26, "Fluorite Momentary Excess", exc},
        {36, "Ferric Hydroxide Saturation", sat},
        {41, "Ferric Hydroxide Momentary Excess", exc},
        {37, "Siderite Saturation Level", sat},
        {42, "Siderite Momentary Excess", exc},
        {38, "Strengite Saturation Level", sat},
        {43, "Strengite Momentary Excess", exc},
        {39, "Hydroxyapatite Saturation", sat},
        {44, "Hydroxyapatite Momentary Excess", exc},
        {40, "Magnesium Silicate Saturation", sat},
        {45, "Magnesium Silicate Momentary Excess", exc},
        {54, "Zinc Phosphate Saturation", sat},
        {55, "Zinc Phosphate Momentary Excess", exc},
        {58, "Calcium polyphosphate Saturation", sat},
        {59, "Calcium polyphosphate Momentary Excess", exc},
        {64, "Zinc pyrophosphate Saturation", sat},
        {65, "Zinc pyrophosphate Momentary Excess", exc},
        {10, "Langelier Saturation Index", "LSI"},
        {11, "Ryznar Stability Index", "RSI"},
        {31, "Puckorius Equilibrium Index", "PSI"},
        {18, "Larson-Skold Corrosivity Index", "Larson-Skold"},
        {47, "C.C.P.P.", exc},
        {48, "D.I.C.", "mg/L"},
        {49, "Maximum Lead Solubility", "ug/L Pb"},
        {50, "Maximum Copper Solubility", "mg/L Cu"},
        {51, "Maximum Zinc Solubility", "mg/L Zn"},
        {52, "Maximum Poly PO4 Solubility", "mg/L PO4"},
        {53, "Maximum PO4 Solubility", "mg/L PO4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphSlots[0] = static_cast<std::int16_t>(c.kind);
        // One graph per paint, so the captions left behind belong to this kind. The comparison is
        // exact: none of these values may add a power of ten to the caption, as the small values
        // of the y-axis test do.
        Paint();
        EXPECT_STREQ(GraphCaptions[GraphCaption::Title], c.title);
        EXPECT_STREQ(GraphCaptions[GraphCaption::YAxisCaption], c.caption);
        EXPECT_TRUE(TestingWindowShows(window_, c.title));
    }
}

// The axis labels at their places, for one graph and for four: each x label stands at the centre
// of its own bar, inside that bar's span, at the bottom edge of the plot area; each y label ends
// left of its graph's plot area with its middle within half a step of its own tick.
TEST_F(PainterTest, AxisLabelsStandAtTheirTicks) {
    GraphCaptions[GraphCaption::XAxisSubtitle][0] = '\0';
    const float values[] = {0.5f, 1.1f, 1.5f, 3.0f, 6.0f, 0.99f, 1.2f}; // y axis 0..6, step 1
    // The four kinds share the same values, so each graph has the same 0 to 6 axis and one set of
    // expected labels serves them all.
    for (int kind : {0, 1, 4, 5})
        for (int i = 0; i < 7; ++i)
            TempProfile.results[i][kind] = values[i];
    for (int graphs : {1, 4}) {
        SCOPED_TRACE(testing::Message() << graphs << " graphs");
        const std::int16_t kinds[] = {0, 1, 4, 5};
        for (int s = 0; s < 4; ++s)
            GraphSlots[s] = s < graphs ? kinds[s] : static_cast<std::int16_t>(-1);
        Paint();
        ASSERT_EQ(DrawnGraphCount, graphs);
        const std::vector<TestingDrawnText> texts = TestingWindowTexts(window_);
        // The plot height of the layout: 0.15 to 0.9 of the graph's height.
        const int graphHeight = graphs == 1 ? kHeight : kHeight / 2;
        const int plotH =
            static_cast<int>(0.9 * graphHeight) - static_cast<int>(0.15 * graphHeight);
        // For one graph the plot height is 540 - 90 = 450 and the step 75 pixels. For four it is
        // 270 - 45 = 225 and the step 37.5.
        const double step = plotH / 6.0; // pixels per unit of the 0..6 axis
        for (int s = 0; s < graphs; ++s) {
            SCOPED_TRACE(testing::Message() << "graph " << s);
            // An outline starts one pixel inside the plot area on both axes, so taking 1 off gives
            // the plot area's own left and bottom edges.
            const int plotLeft = BarOutline[s][0].left - 1;
            const int plotBottom = BarOutline[s][0].base - 1; // counted up from the bottom
            for (int i = 0; i < 7; ++i) {
                SCOPED_TRACE(testing::Message() << "x label " << i);
                const BarOutlineRecord& bar = BarOutline[s][i];
                char label[16];
                std::snprintf(label, sizeof label, "%4.1f", 20.0 + 5 * i);
                const int centre = (bar.left + bar.right) / 2;
                int found = 0;
                // Turned a quarter, from just below the bottom edge of this graph's plot area.
                const int edge = kHeight - plotBottom;
                // With four graphs each label text appears four times. Lying inside the bar's span
                // picks the column, and an end close to the bottom edge picks the row. The
                // tolerance is the label's own thickness, which for turned text is right minus
                // left.
                for (const TestingDrawnText& t : texts)
                    if (t.angle != 0.0 && t.text == label && t.left >= bar.left &&
                        t.right <= bar.right &&
                        std::min(std::abs(t.top - edge), std::abs(t.bottom - edge)) <=
                            t.right - t.left) {
                        ++found;
                        EXPECT_LE(std::abs((t.left + t.right) / 2 - centre),
                                  (bar.right - bar.left) / 2);
                    }
                // Exactly one match: 0 means the label is missing or misplaced, and 2 that it was
                // drawn twice or that another graph's label was taken in.
                EXPECT_EQ(found, 1);
            }
            for (int k = 0; k <= 6; ++k) {
                SCOPED_TRACE(testing::Message() << "y label " << k);
                char label[16];
                std::snprintf(label, sizeof label, "%d.00", k);
                // Ticks count up from the plot bottom and device rows count down: with one graph,
                // label 2 belongs at 600 - (90 + 150) = 360.
                const double tick = kHeight - (plotBottom + static_cast<int>(k * step));
                int found = 0;
                // Among the labels beside this graph's plot area, from its bottom to its top.
                const double low = kHeight - plotBottom + step;
                // The search reaches one step beyond each end of the axis. With four graphs, the
                // upper and the lower row's ranges both end at 292.5, so they meet without
                // overlapping and a label cannot match in both.
                const double high = kHeight - (plotBottom + plotH) - step;
                for (const TestingDrawnText& t : texts)
                    if (t.angle == 0.0 && t.text == label && t.right <= plotLeft &&
                        t.right > plotLeft - 30 && t.top > high && t.bottom < low) {
                        ++found;
                        EXPECT_LE(std::abs((t.top + t.bottom) / 2.0 - tick), step / 2);
                    }
                EXPECT_EQ(found, 1);
            }
        }
    }
}

// Runs without the fixture, as the two level functions need neither a window nor the profile
// tables.
TEST(GraphLevels, ThresholdsByGroup) {
    struct Case {
        int kind;
        double v;
        int level;
    };
    // The values sit on the edges of the levels. As a double, 1.2 is still level 2 for kind 0,
    // while the stored float 1.2f is slightly larger and reads as level 3. Kind 11 runs the other
    // way: 6 is level 3 and 7.5 is level 1. Kinds 7 and 90 stay at level 1 however large the value
    // is.
    const Case cases[] = {
        {0, 1.2, 2},   {0, 1.0, 2},  {0, 0.99, 1},  {2, 1.2, 4},  {11, 6, 3},    {11, 7.5, 1},
        {21, 0, 1},    {21, 0.8, 3}, {19, 10, 2},   {49, 12, 1},  {49, 20, 4},   {49, 60, 5},
        {50, 1.29, 1}, {50, 1.3, 4}, {50, 4.19, 4}, {50, 4.2, 5}, {10, -0.1, 1}, {10, 0.2, 2},
        {10, 0.21, 3}, {18, 0.8, 4}, {18, 0.81, 5}, {7, 99, 1},   {90, 50, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphValueLevel(c.kind, c.v), c.level) << c.kind << " " << c.v;
    // The levels do not follow the order of the statuses: 2 gives the top level 5, and 3 gives
    // level 4. The colours of the treated graph rest on this mapping.
    EXPECT_EQ(StatusLevel(0), 1);
    EXPECT_EQ(StatusLevel(1), 3);
    EXPECT_EQ(StatusLevel(2), 5);
    EXPECT_EQ(StatusLevel(3), 4);
}

TEST_F(PainterTest, ValuesOfTheShownProfile) {
    // The table is passed in, so ProfileKind has no say here. 0.012f times 1000 is compared as a
    // float because 0.012 has no exact binary form, while 7.5 and 3.25 do and can be compared
    // exactly.
    TempProfile.results[2][49] = 0.012f;
    PhProfile.productOneDose[2] = 7.5f;
    BlendProfile.acidFeed[2] = 3.25f;
    EXPECT_FLOAT_EQ(static_cast<float>(GraphPointValue(TempProfile, 49, 2)), 12.0f);
    EXPECT_EQ(GraphPointValue(PhProfile, 89, 2), 7.5);
    EXPECT_EQ(GraphPointValue(BlendProfile, 90, 2), 3.25);
    // A kind without a series gives 0.
    EXPECT_EQ(GraphPointValue(TempProfile, 70, 2), 0.0);
}

TEST_F(PainterTest, PrinterAreaIsFittedToFourByThree) {
    // A memory context stands in for the page: only the layout is read back.
    HDC screen = GetDC(window_);
    HDC dc = CreateCompatibleDC(screen);
    RenderTarget = 1;
    // A tall page, where the width sets the limit: 4800 x 3/4 gives an area 3600 high. The left
    // edge is then 768 + 1 and the base 540 + 1.
    PageLayoutState.printableWidth = 4800;
    PageLayoutState.printableHeight = 6400;
    Paint2DGraph(dc, window_);
    EXPECT_EQ(GraphPrintingDirectly, 1);
    EXPECT_EQ(BarOutline[0][0].left, static_cast<int>(0.16 * 4800) + 1);
    EXPECT_EQ(BarOutline[0][0].base, static_cast<int>(0.15 * 3600) + 1);
    // A wide page, where the height sets the limit: 3000 x 4/3 gives an area 4000 wide. The 3000
    // units left over are split evenly, which moves the graph 1500 to the right.
    PageLayoutState.printableWidth = 7000;
    PageLayoutState.printableHeight = 3000;
    Paint2DGraph(dc, window_);
    EXPECT_EQ(BarOutline[0][0].left, static_cast<int>(0.16 * 4000) + 1500 + 1);
    // Slots of (int)((3600 - 640) / 7) = 422 units.
    EXPECT_EQ(BarOutline[0][6].right, static_cast<int>(0.16 * 4000) + 1500 + 7 * 422 + 1);
    DeleteDC(dc);
    ReleaseDC(window_, screen);
    // Painting to the window once more shows that GraphPrintingDirectly follows RenderTarget at
    // each paint and does not stay set after printing.
    RenderTarget = 0;
    Paint();
    EXPECT_EQ(GraphPrintingDirectly, 0);
}

TEST_F(PainterTest, PrintedPageCarriesTitleAndLabelsInTheFittedArea) {
    // The process id in the name keeps test runs that share the temporary directory from writing
    // to the same file.
    const std::string pdf =
        (fs::temp_directory_path() / ("keldor-graph2d-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf);
    Values(0, {0.5f, 1.1f, 1.5f, 3.0f, 6.0f, 0.99f, 1.2f});
    HDC dc = CreateDefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Printing Gorvex(R) Graph";
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    // The page size comes from the driver, so the checks below use fractions of W and of the
    // fitted area and not fixed numbers.
    const int W = GetDeviceCaps(dc, HORZRES), H = GetDeviceCaps(dc, VERTRES);
    PageLayoutState.printableWidth = W;
    PageLayoutState.printableHeight = H;
    // Set only around the drawing call, so nothing after it paints as if to a printer.
    RenderTarget = 1;
    Paint2DGraph(dc, window_);
    RenderTarget = 0;
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    // Read after EndDoc, once the job is complete. The pointers taken below point into this
    // vector, so it has to outlive them.
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    // A portrait page: the graph fills the top W x 0.75 W.
    ASSERT_GT(H, W);
    const int area = static_cast<int>(0.75 * W);
    const TestingPrintedText* title = nullptr;
    const TestingPrintedText* xTitle = nullptr;
    for (const TestingPrintedText& t : pages[0]) {
        if (t.text == "Calcite Saturation Level")
            title = &t;
        // rfind from position 0 is a test for a prefix. It leaves the degree sign out of the
        // comparison, so the match does not depend on how that character comes back from the page.
        if (t.text.rfind("Temperature", 0) == 0)
            xTitle = &t;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(xTitle, nullptr);
    // The title lies between the frame top (0.012 of the area) and the plot top (0.1).
    EXPECT_GT(title->y, static_cast<int>(0.012 * area) - 5);
    EXPECT_LT(title->y, static_cast<int>(0.1 * area));
    // Centred on the plot area's middle (0.53 W): it starts left of it.
    EXPECT_LT(title->x, static_cast<int>(0.53 * W));
    EXPECT_GT(title->x, static_cast<int>(0.16 * W));
    // The x-axis title sits above the bottom of the fitted area, far above the page's bottom.
    EXPECT_GT(xTitle->y, static_cast<int>(0.85 * area));
    EXPECT_LT(xTitle->y, area);
    // It is enough that one text reading 6.00, the top of the axis, stands left of the plot area's
    // edge at 0.16 W.
    bool yLabel = false;
    for (const TestingPrintedText& t : pages[0])
        yLabel |= t.text == "6.00" && t.x < static_cast<int>(0.16 * W);
    EXPECT_TRUE(yLabel);
    // The driver is reset before the file is removed, so later tests do not go on printing to this
    // path.
    TestingResetPrintDriver();
    fs::remove(pdf);
}

} // namespace
