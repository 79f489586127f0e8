// CHANGE RANGE (460) in the graph windows, end to end: the temperature and pH profiles recompute
// for the range typed over the 2D graph's preview and its x labels follow; the blend over % of
// water one and the blend grids go to their drivers with their flags cleared; the single-water
// grid recomputes and the 3D base plate shows the new pH range; Cancel changes nothing.
#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_painter.h"
#include "graphs/graph_colour_coding.h"
#include "graphs/graph_3d_window.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "resources/command_ids.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "products/product_selection.h"
#include "resources/dialog_change_range.h"
#include "resources/graph_2d_menu.h"
#include "resources/graph_3d_menu.h"
#include "resources/register_resources.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/profiles.h"
#include "scenarios/range_dialogs.h"
#include "scenarios/recalc_water.h"
#include "scenarios/water_grid.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace RangeId;

// Serves the main window and the two label classes alike: each message gets the Windows default
// handling, so these windows do nothing of their own.
LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Looks the class up first because registering a name a second time fails, and SetUp comes here
// once for each test. The result of RegisterClassA isn't passed on, so a failure here shows only
// when a window of the class can't be created.
void RegisterOnce(WNDCLASSA wc) {
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, wc.lpszClassName, &existing))
        RegisterClassA(&wc);
}

// The plain classes once per process; the 2D and 3D graph windows' classes for one test (taken
// back by UnregisterGraphClasses), so that another test registers those names afresh.
bool RegisterClasses() {
    // The graph classes name their menus only by resource id, so the menus have to be registered
    // before a window of those classes is created.
    RegisterResources();
    RegisterGraph2DMenu();
    RegisterGraph3DMenu();
    WNDCLASSA main{};
    main.lpfnWndProc = MainProc;
    main.lpszClassName = "ChangeRangeTestMain";
    RegisterOnce(main);
    for (const char* name : {"w_static", "w_static_ctr"}) {
        WNDCLASSA label{};
        label.lpfnWndProc = MainProc;
        label.lpszClassName = name;
        RegisterOnce(label);
    }
    // One structure is filled once and used for both graph classes. The style and the white
    // background carry over to the second; only the procedure, the name and the menu are replaced
    // between the two calls.
    WNDCLASSA graph{};
    graph.style = CS_DBLCLKS;
    graph.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    graph.lpfnWndProc = TwoDGraphWndProc;
    graph.lpszClassName = "gx2DGraphWindow";
    graph.lpszMenuName = MAKEINTRESOURCEA(kMenuGraph2D);
    // The result is kept instead of being returned at once, so the 3D class is still tried when
    // the 2D one fails. A name left registered by another test makes the call return 0, and the
    // assertion in SetUp then stops the test.
    const bool twoD = RegisterClassA(&graph) != 0;
    graph.lpfnWndProc = GraphWndProc;
    graph.lpszClassName = "gxGraphWindow";
    graph.lpszMenuName = MAKEINTRESOURCEA(kMenuGraph3D);
    const bool threeD = RegisterClassA(&graph) != 0;
    return twoD && threeD;
}

// Windows refuses to unregister a class while a window of it exists, so the caller must destroy
// the graph windows first, as TearDown does.
void UnregisterGraphClasses() {
    UnregisterClassA("gx2DGraphWindow", nullptr);
    UnregisterClassA("gxGraphWindow", nullptr);
}

// A cooling water at 25 C, mg/L, alkalinity as CaCO3.
void EnterSourceWater() {
    // The analysis is filled, copied to stored water 0 and only then recalculated, since the
    // recalculation is for that slot. SetUp zeroes StoredWaters, so this has to run after that
    // step.
    FillTypicalCoolingWater(BaseAnalysis);
    CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
    RecalcWater(0, RecalcFull, nullptr);
}

// Water one and water two for the blend and its grids, recalculated as their forms leave them.
void EnterBlendWaters() {
    // Each row is a slot number and its value. The slot number is held as a float to fit the array
    // and is cast back to int when used as an index, which is exact for such small whole numbers.
    const float one[][2] = {{IonSlot::Ph, 7.8f},
                            {IonSlot::Calcium, 80.0f},
                            {IonSlot::TotalAlkalinity, 150.0f},
                            {IonSlot::Temperature, 25.0f}};
    const float two[][2] = {{IonSlot::Ph, 8.4f},
                            {IonSlot::Calcium, 30.0f},
                            {IonSlot::TotalAlkalinity, 60.0f},
                            {IonSlot::Temperature, 15.0f}};
    // Starts at 1 because slot 0 holds the source water. Both waters get the same chloride,
    // sulfate, silica, magnesium and sodium, so they differ only in the four values of their
    // tables.
    for (int w = 1; w <= 2; ++w) {
        float* v = StoredWaters[w].analysis.values;
        // Clears all the values first, so that a slot not set below is 0 and not left from an
        // earlier use.
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Chloride] = 250.0f;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Silica] = 15.0f;
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Sodium] = 40.0f;
        // Both tables have the same array type, so the conditional yields the chosen array itself
        // and the loop can walk it. For w = 1 the second row sets calcium to 80, for w = 2 to 30.
        for (const auto& [slot, value] : w == 1 ? one : two)
            v[static_cast<int>(slot)] = value;
        // Must follow the loop, which is what sets the total alkalinity: 150 for water one and 60
        // for water two. Copied any earlier it would be the 0 from the clearing.
        v[IonSlot::MAlkalinity] = v[IonSlot::TotalAlkalinity];
        RecalcStoredWater(nullptr, w);
    }
}

// Reads at most 63 characters. The buffer starts zeroed, so a control that isn't in the dialog
// gives an empty string.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Whether some pixel of the dialog's preview area is not white (the graph was drawn there).
bool PreviewDrawn(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    BITMAP info{};
    RangePreviewPlace place{};
    // The tests run in this order because each needs the one before: a bitmap must exist before
    // its size can be read, and the size is needed to place the preview. The comparison with 1
    // passes on whether the preview is of the 3D graph. Any failure counts as not drawn.
    if (PreviewBitmap == nullptr || GetObjectA(PreviewBitmap, sizeof info, &info) == 0 ||
        !PlaceRangePreview(client.right, client.bottom, info.bmWidth, info.bmHeight,
                           PreviewKind == 1, &place))
        return false;
    // Looks at every third pixel in both directions, about one in nine, and stops at the first
    // that isn't white. A 300 by 200 preview takes at most 6700 reads instead of 60000, but a lone
    // thin line could fall between the samples.
    for (int y = place.y; y < place.y + place.height; y += 3)
        for (int x = place.x; x < place.x + place.width; x += 3)
            if (TestingWindowPixel(dialog, x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

// The turned texts that are numbers (axis tick labels), in drawing order.
std::vector<std::string> TurnedNumbers(HWND window) {
    std::vector<std::string> numbers;
    for (const std::string& t : TestingWindowTurnedTexts(window)) {
        // Leading blanks are skipped and cut off, so "  40.0" is returned as "40.0", while a title
        // such as "% Water One" is dropped for its first character. An all-blank text gives npos
        // and must be rejected before it is used as an index.
        const std::size_t start = t.find_first_not_of(' ');
        if (start != std::string::npos &&
            (std::isdigit(static_cast<unsigned char>(t[start])) || t[start] == '-'))
            numbers.push_back(t.substr(start));
    }
    return numbers;
}

// A copy of the state as the driver finds it. The test drivers set the flag back to 1 before they
// return, so a check made afterwards on the live flag couldn't tell whether it had been cleared.
struct DriverCall {
    int kind;
    int flag; // the grid's or the blend table's computed flag at the call
    BlendRangesRecord ranges;
    BlendSettingsRecord settings;
};
// Global because the hooks are plain function pointers: the lambdas put there can't capture, so
// they have nowhere else to leave their records. It outlives a test and must be cleared by hand.
std::vector<DriverCall> DriverCalls;

// Puts the shared program state into one known condition before each test, because the
// calculations, windows and hooks all work on globals that would otherwise carry over from the
// test before.
class GraphChangeRange : public ::testing::Test {
protected:
    void SetUp() override {
        // The classes must exist before the main window is created below. A fatal failure here
        // skips the test body, though TearDown still runs.
        ASSERT_TRUE(RegisterClasses());
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        MainWindow = CreateWindowExA(0, "ChangeRangeTestMain", "MAIN", WS_POPUP | WS_VISIBLE, 0, 0,
                                     1000, 700, nullptr, nullptr, nullptr, nullptr);
        GraphWindowSlot = {nullptr, 0};
        ResetUnitSettings();
        FillUnitFactorTable();
        // Set after the reset so that it stands. The tests rely on temperatures passing through
        // unconverted with this choice: a typed 40 is checked as a stored 40.0f.
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.graph3DStyle = 0;
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        ActiveWaterSlot = WaterSlot::Source;
        PhControlMode = 3;
        PhPredictionMethod = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        SystemSpec.ResidenceTime = 0;
        GraphSlots[0] = 0; // calcite saturation
        GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
        GraphChoice = {0, 1, {0, -1, -1, -1}};
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        HatchPatterns = 0;
        TreatedColorCoding = 0;
        ShowLabels = 0;
        WhiteBackground = 1;
        ReverseAxis1 = ReverseAxis2 = 0;
        GridFamily = 0;
        // The single-water state: family 0 and no blend grid chosen. The blend grid tests set the
        // family to 1 and the kind to a value from 0 to 2 themselves.
        BlendGridKind = -1;
        // Some tests replace these two hooks. TearDown puts the saved ones back, so that a test's
        // lambda isn't called from another test.
        savedBlend_ = SelectionHooks.calcBlend;
        savedGrid_ = SelectionHooks.calcBlendGrid;
        DriverCalls.clear();
        EnterSourceWater();
    }
    void TearDown() override {
        // Comes first because the graph classes can't be unregistered while their windows exist.
        // The handles are set to null afterwards, when they no longer refer to a window.
        TestingDestroyAllWindows();
        UnregisterGraphClasses();
        MainWindow = nullptr;
        GraphWindowSlot = {nullptr, 0};
        SelectionHooks.calcBlend = savedBlend_;
        SelectionHooks.calcBlendGrid = savedGrid_;
        TestingResetDialogDriver();
        // Checks after every test that the range dialog's preview bitmap is gone, whether the
        // dialog was closed with OK or Cancel.
        EXPECT_EQ(PreviewBitmap, nullptr);
    }
    // The kind is 1 for the temperature profile, 2 for the pH profile and 3 for the blend over
    // percent. It uses EXPECT because ASSERT can't be used in a function that returns a value, so
    // callers must check the window for null. Pumping lets the window paint before its texts are
    // read.
    static HWND Open2D(int kind) {
        ProfileKind = static_cast<std::int16_t>(kind);
        EXPECT_EQ(Open2DGraphWindow(), 1);
        TestingPumpUntilIdle();
        return GraphWindowSlot.window;
    }
    static HWND Open3D() {
        Show3DGraph();
        TestingPumpUntilIdle();
        return GraphWindowSlot.window;
    }
    // The dialog's script must be queued before this call, because the dialog opens and closes
    // within it. The pump afterwards lets the repaint finish, so the labels read next are the new
    // ones.
    static void ChangeRange(HWND window) {
        SendMessageA(window, WM_COMMAND, PageCommand::CmdChangeRange, 0);
        TestingPumpUntilIdle();
    }
    void (*savedBlend_)(int, HWND, TEXTMETRICA) = nullptr;
    void (*savedGrid_)(int, HWND) = nullptr;
};

TEST_F(GraphChangeRange, TemperatureProfileRecomputesForTheTypedRangeAndItsLabelsFollow) {
    // Low 10 and high 70 over seven points give steps of (70 - 10) / 6 = 10, hence the labels 10.0
    // to 70.0 expected before the change.
    ProfileRanges.Temperature = {10.0f, 70.0f, 25.0f};
    ComputedFlags.tempProfile = 0;
    CalcTempProfile(nullptr);
    HWND window = Open2D(1);
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> before = {"10.0", "20.0", "30.0", "40.0",
                                             "50.0", "60.0", "70.0"};
    ASSERT_EQ(TurnedNumbers(window), before);
    // Filled in while the dialog is open and checked after it has closed, when its controls and
    // the preview can no longer be read.
    std::string shown[3];
    bool previewFrom2D = false, drawn = false;
    TestingScriptNextDialog(kDialogRangeTempAtPh, [&](HWND d) {
        shown[0] = Text(d, LowTemperature);
        shown[1] = Text(d, HighTemperature);
        shown[2] = Text(d, EvaluationPh);
        previewFrom2D = PreviewBitmap != nullptr && PreviewKind == 0;
        drawn = PreviewDrawn(d);
        TestingTypeText(d, LowTemperature, "40");
        TestingTypeText(d, HighTemperature, "100");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    // Compares the whole list, so a second dialog or one from another template would fail the test
    // too.
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{kDialogRangeTempAtPh});
    // The dialog shows a whole number with a bare trailing point, unlike the axis labels.
    EXPECT_EQ(shown[0], "10.");
    EXPECT_EQ(shown[1], "70.");
    EXPECT_EQ(shown[2], "7.8");
    EXPECT_TRUE(previewFrom2D);
    EXPECT_TRUE(drawn);
    // Recomputed over 40 .. 100 C.
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    // Points 0 and 6 are the two ends of the range: 40 + 6 * 10 = 100. Whole steps are exact in
    // float, so equality can be used.
    EXPECT_EQ(TempProfile.waters[0][IonSlot::Temperature], 40.0f);
    EXPECT_EQ(TempProfile.waters[6][IonSlot::Temperature], 100.0f);
    EXPECT_EQ(ProfileXValues[0], 40.0);
    EXPECT_EQ(ProfileXValues[6], 100.0);
    // The x labels, written upward under the bars.
    const std::vector<std::string> after = {"40.0", "50.0", "60.0", "70.0", "80.0", "90.0", "100"};
    EXPECT_EQ(TurnedNumbers(window), after);
}

TEST_F(GraphChangeRange, PhProfileRecomputesAndCancelChangesNothing) {
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    ComputedFlags.phProfile = 0;
    CalcPhProfile(nullptr);
    HWND window = Open2D(2);
    ASSERT_NE(window, nullptr);
    // Taken from the computed profile, so the check after Cancel compares with what was really
    // there and not with a rounded 6.5.
    const float before = PhProfile.waters[0][IonSlot::Ph];
    // A value is typed before Cancel on purpose: the 7 must reach neither the stored range nor the
    // computed points. The second dialog then opens from the same window, showing that it still
    // takes the command.
    TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND d) {
        TestingTypeText(d, LowPh, "7");
        TestingClickButton(d, IDCANCEL);
    });
    ChangeRange(window);
    EXPECT_EQ(ProfileRanges.Ph.Low, 6.5f);
    EXPECT_EQ(PhProfile.waters[0][IonSlot::Ph], before);

    TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND d) {
        TestingTypeText(d, LowPh, "7");
        TestingTypeText(d, HighPh, "8.2");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    // Steps of (8.2 - 7) / 6 = 0.2 aren't exact in float, so the computed points are compared with
    // a tolerance.
    EXPECT_NEAR(PhProfile.waters[0][IonSlot::Ph], 7.0f, 1e-4);
    EXPECT_NEAR(PhProfile.waters[6][IonSlot::Ph], 8.2f, 1e-4);
    // 8.2f widened to double isn't the double 8.2, so the expected value has to be widened from
    // float in the same way for an exact comparison.
    EXPECT_EQ(ProfileXValues[6], static_cast<double>(8.2f));
    const std::vector<std::string> labels = TurnedNumbers(window);
    // Fatal on a wrong count, because front and back on an empty vector are undefined.
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(labels.front(), "7.00");
    EXPECT_EQ(labels.back(), "8.20");
}

TEST_F(GraphChangeRange, BlendOverPercentGoesToTheBlendWithItsTableStale) {
    // Stands in for the blend calculation. It records the flag before setting it, then fills the
    // points from the new settings: low 20 and step 10 give 20, 30 and so on to 80.
    SelectionHooks.calcBlend = [](int kind, HWND, TEXTMETRICA) {
        DriverCalls.push_back({kind, ComputedFlags.blendTable, BlendRanges, BlendSettings});
        for (int i = 0; i < 7; ++i)
            BlendPointPercents[i] = BlendSettings.LowPercent + i * BlendSettings.StepPercent;
        ComputedFlags.blendTable = 1;
    };
    // Gives the window a finished table to open with, its points running evenly from 0 to 100,
    // without running the blend calculation.
    for (int i = 0; i < 7; ++i)
        BlendPointPercents[i] = 100.0f * i / 6;
    ComputedFlags.blendTable = 1;
    HWND window = Open2D(3);
    ASSERT_NE(window, nullptr);
    // Drops any call made while the window was opening, so the count below covers the range change
    // alone.
    DriverCalls.clear();
    TestingScriptNextDialog(kDialogRangePercent, [](HWND d) {
        TestingTypeText(d, LowPercent, "20");
        TestingTypeText(d, HighPercent, "80");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    ASSERT_EQ(DriverCalls.size(), 1u);
    // The flag was 1 before the command, so 0 here shows that it was cleared before the driver was
    // called. The step of 10 is likewise ready by then, from (80 - 20) / 6.
    EXPECT_EQ(DriverCalls[0].flag, 0);
    EXPECT_EQ(DriverCalls[0].settings.LowPercent, 20.0f);
    EXPECT_EQ(DriverCalls[0].settings.HighPercent, 80.0f);
    EXPECT_EQ(DriverCalls[0].settings.StepPercent, 10.0f);
    EXPECT_EQ(ProfileXValues[0], 20.0);
    EXPECT_EQ(ProfileXValues[6], 80.0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisTitle], "% Water One");
}

TEST_F(GraphChangeRange, SingleWaterGridRecomputesAndTheBasePlateShowsTheNewPhRange) {
    ProfileRanges.Ph = {6.5f, 9.5f, 7.5f};
    ProfileRanges.Temperature = {10.0f, 70.0f, 25.0f};
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    HWND window = GraphWindowSlot.window;
    // The calculation may already have left a graph window in the slot; one is opened here only if
    // it hasn't.
    if (window == nullptr)
        window = Open3D();
    TestingPumpUntilIdle();
    ASSERT_NE(window, nullptr);
    bool previewFrom3D = false;
    TestingScriptNextDialog(kDialogRangeTempPh, [&](HWND d) {
        previewFrom3D = PreviewBitmap != nullptr && PreviewKind == 1 && PreviewDrawn(d);
        TestingTypeText(d, LowPh, "6.0");
        TestingTypeText(d, HighPh, "9.0");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    EXPECT_TRUE(previewFrom3D);
    EXPECT_EQ(ComputedFlags.waterGrid, 1);
    EXPECT_EQ(GridDirty, 0);
    // The first axis carries pH, in steps of (9 - 6) / 6 = 0.5, and the first cell's water takes
    // its lowest value.
    EXPECT_EQ(GridAxis1Values[0], 6.0f);
    EXPECT_EQ(GridAxis1Values[6], 9.0f);
    EXPECT_EQ(GridCellWaters[0].values[IonSlot::Ph], 6.0f);
    // The pH labels along the base plate's edge, written downward.
    std::vector<std::string> ph;
    // Keeps only the numbers written with a decimal point, which leaves the pH labels. They are
    // drawn from the high end to the low, so the expected list falls from 9.00 to 6.00.
    for (const std::string& t : TurnedNumbers(window))
        if (t.find('.') != std::string::npos)
            ph.push_back(t);
    EXPECT_EQ(ph,
              (std::vector<std::string>{"9.00", "8.50", "8.00", "7.50", "7.00", "6.50", "6.00"}));
}

TEST_F(GraphChangeRange, BlendGridsGoToTheirDriverWithTheirFlagCleared) {
    SelectionHooks.calcBlendGrid = [](int kind, HWND) {
        // Turns the driver's kind into the index of the grid's flag: 3 gives 1, 4 gives 2 and
        // anything else 0. This is the reverse of the gridKind and driverKind pairs in the table
        // of cases.
        const int grid = kind == 3 ? 1 : kind == 4 ? 2 : 0;
        DriverCalls.push_back({kind, ComputedFlags.blendGrid[grid], BlendRanges, BlendSettings});
        ComputedFlags.blendGrid[grid] = 1;
    };
    // One grid to try: gridKind selects both the grid and its computed flag, templateNumber the
    // dialog expected, driverKind the number its driver must get, and id the field into which the
    // text is typed.
    struct Case {
        int gridKind;
        int templateNumber;
        int driverKind;
        int id;
        const char* typed;
    };
    const Case cases[] = {
        {0, kDialogRangeTempPhAtPercent, 0, AtValue, "30"},
        {1, kDialogRangeTempPercent, 3, HighOfPair, "60"},
        {2, kDialogRangePhPercent, 4, LowPh, "6.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridKind);
        // SetUp runs once for all three cases, so the dialog driver and the ranges are reset here
        // to keep one case's typed value out of the next.
        TestingResetDialogDriver();
        SetScenarioStartValues(1);
        GridFamily = 1;
        BlendGridKind = c.gridKind;
        // All three flags start at 1, so that a wrongly cleared one can be noticed at the end of
        // the case.
        ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 1;
        GridDirty = 1;
        HWND window = Open3D();
        ASSERT_NE(window, nullptr);
        DriverCalls.clear();
        TestingScriptNextDialog(c.templateNumber, [&](HWND d) {
            TestingTypeText(d, c.id, c.typed);
            TestingClickButton(d, IDOK);
        });
        ChangeRange(window);
        ASSERT_EQ(DriverCalls.size(), 1u);
        EXPECT_EQ(DriverCalls[0].kind, c.driverKind);
        EXPECT_EQ(DriverCalls[0].flag, 0);
        EXPECT_EQ(GridDirty, 0);
        const float typed = static_cast<float>(std::atof(c.typed));
        const BlendRangesRecord& r = DriverCalls[0].ranges;
        // Picks the range field that the case typed into: the evaluation percent for grid 0, the
        // high percent for grid 1 and the low pH for grid 2. All three typed numbers are exact in
        // float, so equality holds.
        EXPECT_EQ(c.gridKind == 0   ? r.PercentWaterOne.Evaluation
                  : c.gridKind == 1 ? r.PercentWaterOne.High
                                    : r.Ph.Low,
                  typed);
        // The other two grids must keep their flags. The case's own flag is left out because the
        // test driver has set it back to 1; its clearing was checked from the record.
        for (int k = 0; k < 3; ++k) {
            if (k != c.gridKind) {
                EXPECT_EQ(ComputedFlags.blendGrid[k], 1) << k;
            }
        }
        SendMessageA(window, WM_COMMAND, 227, 0);
        TestingPumpUntilIdle();
    }
}

TEST_F(GraphChangeRange, BlendAndItsPercentGridRecomputeThroughTheirDrivers) {
    EnterBlendWaters();
    PhControlMode = 0;
    // These hooks run the real calculations. The lambdas only fit the signatures: the blend needs
    // just the owner window, and the grid takes its kind as a 16-bit number.
    SelectionHooks.calcBlend = [](int, HWND owner, TEXTMETRICA) { CalcBlend(owner); };
    SelectionHooks.calcBlendGrid = [](int kind, HWND owner) {
        CalcBlendGrid(static_cast<std::int16_t>(kind), owner);
    };
    // The blend over % of water one in the 2D window.
    CalcBlend(nullptr);
    ASSERT_EQ(ComputedFlags.blendTable, 1);
    HWND window = Open2D(3);
    ASSERT_NE(window, nullptr);
    TestingScriptNextDialog(kDialogRangePercent, [](HWND d) {
        TestingTypeText(d, LowPercent, "20");
        TestingTypeText(d, HighPercent, "80");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_EQ(BlendPointPercents[0], 20.0f);
    EXPECT_EQ(BlendPointPercents[6], 80.0f);
    EXPECT_EQ(TurnedNumbers(window),
              (std::vector<std::string>{"20.0", "30.0", "40.0", "50.0", "60.0", "70.0", "80.0"}));
    SendMessageA(window, WM_COMMAND, 227, 0);
    TestingPumpUntilIdle();

    // The % x temperature grid in the 3D window.
    GridFamily = 1;
    BlendGridKind = 1;
    // Starts with percents 0 to 60, so the 10 and 70 typed later change both ends.
    BlendRanges.PercentWaterOne = {0.0f, 60.0f, 30.0f};
    // Driver kind 3 is the grid with flag index 1, the same pairing as in the table of cases
    // above.
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
    window = Open3D();
    ASSERT_NE(window, nullptr);
    TestingScriptNextDialog(kDialogRangeTempPercent, [](HWND d) {
        TestingTypeText(d, LowOfPair, "10");
        TestingTypeText(d, HighOfPair, "70");
        TestingClickButton(d, IDOK);
    });
    ChangeRange(window);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    EXPECT_EQ(GridAxis1Values[0], 10.0f);
    EXPECT_EQ(GridAxis1Values[6], 70.0f);
    std::vector<std::string> percents;
    // The same filter as for the pH labels: the percents on the base plate have two decimals and
    // run from high to low, while the 2D window wrote its percents with one decimal, rising.
    for (const std::string& t : TurnedNumbers(window))
        if (t.find('.') != std::string::npos)
            percents.push_back(t);
    EXPECT_EQ(percents, (std::vector<std::string>{"70.00", "60.00", "50.00", "40.00", "30.00",
                                                  "20.00", "10.00"}));
}

} // namespace
