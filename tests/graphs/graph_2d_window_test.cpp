// The 2D graph window as a user meets it: opening (one graph window at a time), the x axis of
// each profile, the read-out with OK or Yes/No, the right-click copy, the focus checks, captions
// that follow the colour switches, Escape and the double click, the blend case with its hook.
#include "graphs/graph_2d_window.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "input/analysis_clipboard.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "products/product_selection.h"
#include "resources/graph_2d_menu.h"
#include "resources/register_resources.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/results_without_value.h"
#include "support/graph_window_classes.h"
#include "support/scratch_folder.h"
#include "ui/formatters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Counts the recomputes made through the blend hook. It sits at namespace scope because the hook
// lambda captures nothing, and SetUp zeroes it so that one test's count can't reach the next.
int BlendCalls = 0;

// The window, its painter and its menu work on global state, so each test gets that state written
// afresh here. Tests then change only what they examine, open the window, let it paint, and read
// the globals the paint filled.
class Graph2DWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(RegisterGraphTestClasses("Graph2DTestMain", "gx2DGraphWindow", TwoDGraphWndProc,
                                             kMenuGraph2D, RegisterGraph2DMenu));
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        MainWindow = CreateWindowExA(0, "Graph2DTestMain", "MAIN", WS_POPUP | WS_VISIBLE, 0, 0,
                                     1000, 700, nullptr, nullptr, nullptr, nullptr);
        AnalysisClipboardFormat = RegisterClipboardFormatA("hvIntermediate");
        GraphWindowSlot = {nullptr, 0};
        ResetUnitSettings();
        // Choice 0 writes temperatures with an F, as most expected texts here need; the pH axis
        // test switches to 1 and gets a C.
        UnitSettings.choices[UnitField::Temperature] = 0;
        FillUnitFactorTable();
        // Each range holds the low end, the high end and the value held fixed while the other
        // quantity varies. A temperature profile thus runs from 20 to 50 and is captioned with pH
        // 7.25.
        ProfileRanges.Temperature = {20.0f, 50.0f, 77.0f};
        ProfileRanges.Ph = {6.5f, 8.5f, 7.25f};
        TempProfile = {};
        PhProfile = {};
        BlendProfile = {};
        for (ProfileTableRecord* table : {&TempProfile, &PhProfile, &BlendProfile})
            GiveCarbonateAlkalinity(table->results);
        ComputedFlags = {};
        ComputedFlags.tempProfile = 1;
        // Kind 1 is the temperature profile; tests set 2 for pH and 3 for the blend.
        ProfileKind = 1;
        // Each point gets its own result and its own calcium, so a read-out or copy that takes the
        // wrong index shows up. Point 3, for example, has result 3.5, calcium 103 and temperature
        // 35, which is also its place on the axis.
        for (int i = 0; i < 7; ++i) {
            TempProfile.results[i][0] = 0.5f + i;
            TempProfile.waters[i][IonSlot::Calcium] = 100.0f + i;
            TempProfile.waters[i][IonSlot::Ph] = 7.25f;
            TempProfile.waters[i][IonSlot::Temperature] = 20.0f + 5 * i;
        }
        // One graph, of kind 0 (calcite saturation); -1 marks a slot without a graph. GraphChoice
        // holds the same selection as a count and a list of kinds.
        GraphSlots[0] = 0;
        GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
        GraphChoice = {0, 1, {0, -1, -1, -1}};
        ColorOutputFlags = {1, 1, 1, 1, 1, 1};
        HatchPatterns = 0;
        TreatedColorCoding = 0;
        SlotFlags = {};
        AnyProductSelected = 0;
        AnyMetalSelected = 0;
        PhControlMode = 0;
        // Cleared here and in TearDown, so that a hook set by one test isn't called in another.
        SelectionHooks.calcBlend = nullptr;
        BlendCalls = 0;
    }
    // Windows go first: Windows refuses to unregister a class while a window of it still exists.
    void TearDown() override {
        TestingDestroyAllWindows();
        UnregisterGraphTestClasses("Graph2DTestMain", "gx2DGraphWindow");
        MainWindow = nullptr;
        GraphWindowSlot = {nullptr, 0};
        SelectionHooks.calcBlend = nullptr;
        TestingResetDialogDriver();
    }
    // Opens the window and pumps messages until the paint is done. BarOutline, ProfileXValues and
    // the captions are valid only after that paint, so callers read them afterwards. The handle
    // comes from the global slot and is null if the window has closed itself meanwhile.
    HWND OpenAndPaint() {
        EXPECT_EQ(Open2DGraphWindow(), 1);
        TestingPumpUntilIdle();
        return GraphWindowSlot.window;
    }
    // Client coordinates of the middle of bar i of graph s.
    static POINT BarMiddle(HWND window, int s, int i) {
        RECT client{};
        GetClientRect(window, &client);
        // The outlines are those of the last paint, so this needs a painted window. Their heights
        // count up from the bottom of the client area while mouse coordinates count down from its
        // top: with a client height of 400, a base of 100 and a top of 200, the middle is at y =
        // 400 - 150 = 250.
        const BarOutlineRecord& b = BarOutline[s][i];
        return {(b.left + b.right) / 2, client.bottom - (b.base + b.top) / 2};
    }
};

TEST_F(Graph2DWindowTest, TemperatureAxisEndsExactlyAtItsHighEnd) {
    HWND window = OpenAndPaint();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GraphWindowSlot.open, 1);
    EXPECT_EQ(PointCount, 7);
    // Seven points make six steps, so each step is (50 - 20) / 6 = 5 degrees.
    const double expected[] = {20, 25, 30, 35, 40, 45, 50};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(ProfileXValues[i], expected[i], 1e-5) << i;
    // Compared without tolerance, unlike the loop above: a rounding error gathered over the steps
    // must not leave the last point just beside the high end.
    EXPECT_EQ(ProfileXValues[6], 50.0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisTitle], "Temperature \xB0"
                                                          "F");
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisSubtitle], "at pH    7.25");
    EXPECT_TRUE(TestingWindowShows(window, "Calcite Saturation Level"));
    // The bar carries the unrounded result of point 6: 0.5 + 6 = 6.5, which a float holds exactly.
    EXPECT_EQ(BarOutline[0][6].value, 6.5f);
}

// The subtitle names the quantity that is held fixed, here the temperature. Changing the unit
// choice changes only the letter: the stored 77.0 is shown as it stands, not converted.
TEST_F(Graph2DWindowTest, PhAxisAndTheBlendWithoutItsTable) {
    ProfileKind = 2;
    ComputedFlags.phProfile = 1;
    UnitSettings.choices[UnitField::Temperature] = 1;
    OpenAndPaint();
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisTitle], "pH");
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisSubtitle], "at    77.0 \xB0"
                                                             "C");
    EXPECT_FLOAT_EQ(static_cast<float>(ProfileXValues[6]), 8.5f);
    SendMessageA(GraphWindowSlot.window, WM_COMMAND, 227, 0);
    // With the blend flag still 0 the window must open all the same, with a single point and both
    // axis captions empty instead of the pH texts left by the previous paint.
    ProfileKind = 3; // no blend computed
    OpenAndPaint();
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(GraphCaptions[GraphCaption::XAxisTitle][0], '\0');
    EXPECT_EQ(GraphCaptions[GraphCaption::XAxisSubtitle][0], '\0');
}

TEST_F(Graph2DWindowTest, AnOpenGraphWindowIsShownInsteadOfANewOne) {
    // Created without WS_VISIBLE, so finding it visible later proves that the open call showed it.
    HWND other = CreateWindowExA(0, "Graph2DTestMain", "3D", WS_POPUP, 0, 0, 100, 100, MainWindow,
                                 nullptr, nullptr, nullptr);
    GraphWindowSlot = {other, 1};
    // The result is 1 here too, so it doesn't tell a caller whether a new window was made.
    EXPECT_EQ(Open2DGraphWindow(), 1);
    EXPECT_TRUE(TestingFindWindows("gx2DGraphWindow").empty());
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_EQ(Open2DGraph(), nullptr); // the open window is not a 2D graph
}

TEST_F(Graph2DWindowTest, LeftClickReadsTheBarOut) {
    HWND window = OpenAndPaint();
    // Outside every bar: nothing.
    TestingClick(window, 5, 5);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    // Point 2 has the value 0.5 + 2 = 2.50 and the temperature 20 + 5 * 2 = 30.0, the numbers
    // expected in the text.
    const POINT p = BarMiddle(window, 0, 2);
    // The answer is queued before the click because the box opens and closes inside the click's
    // own handling.
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(window, p.x, p.y);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "YOU CLICKED ON THE VALUE 2.50");
    EXPECT_EQ(box.text, "YOU CLICKED ON THE VALUE 2.50 at a pH of 7.25, and temperature of 30.0 "
                        "\xB0"
                        "F.");
    // The low four bits of the type hold the button set; the mask drops icon and other flags.
    // Without a product the box only informs, so it has OK alone.
    EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_OK));
}

// A C.C.P.P. point that was not computed has no bar: a click where its bar would stand reads
// nothing out, and its neighbour still reads its own value.
TEST_F(Graph2DWindowTest, AClickWhereACcppBarIsNotComputedReadsNothingOut) {
    GraphSlots[0] = ResultSlot::Ccpp;
    GraphChoice = {0, 1, {ResultSlot::Ccpp, -1, -1, -1}};
    for (int i = 0; i < 7; ++i)
        TempProfile.results[i][ResultSlot::Ccpp] = 2.5f + i;
    // Must follow the loop, which would otherwise overwrite the marker with 4.5.
    TempProfile.results[2][ResultSlot::Ccpp] = NotComputedResult;
    HWND window = OpenAndPaint();
    RECT client{};
    GetClientRect(window, &client);
    // Between the outlines of bars 1 and 3, halfway up bar 3.
    const BarOutlineRecord& one = BarOutline[0][1];
    const BarOutlineRecord& three = BarOutline[0][3];
    // Bar 2 has no outline to aim at, so its place is derived from its neighbours. This makes sure
    // there is a gap between them; without one the click could land on bar 1 or bar 3 and the test
    // would prove nothing.
    ASSERT_LT(one.right, three.left);
    TestingClick(window, (one.right + three.left) / 2,
                 client.bottom - (three.base + three.top) / 2);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    // The second click shows that the silence above came from the missing bar and not from clicks
    // being ignored: bar 3 reads 2.5 + 3 = 5.50.
    const POINT p = BarMiddle(window, 0, 3);
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(window, p.x, p.y);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "YOU CLICKED ON THE VALUE 5.50");
}

TEST_F(Graph2DWindowTest, ReadOutAsksForTheLimitsWithAProduct) {
    // With a product selected the read-out becomes a Yes/No question, and Yes opens the limits
    // dialog.
    SlotFlags.productOne = 1;
    AnyProductSelected = 1;
    // Kind 0 is put in the third slot, so a click that took the first graph's results would read
    // another value than the 4.50 of calcite's point 4.
    GraphSlots[0] = 3;
    GraphSlots[1] = 4;
    GraphSlots[2] = 0;
    GraphSlots[3] = 2;
    HWND window = OpenAndPaint();
    // The third graph (calcite, top left) of four.
    const POINT p = BarMiddle(window, 2, 4);
    TestingAnswerMessageBoxes({IDYES});
    bool limits = false;
    // Scripted before the click, since box and dialog both run to their end inside it. The flag
    // proves that this script really ran, and OK closes the dialog so that the click can return.
    TestingScriptNextDialog(0, [&](HWND dialog) {
        limits = true;
        TestingClickButton(dialog, IDOK);
    });
    TestingClick(window, p.x, p.y);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "YOU CLICKED ON THE VALUE 4.50");
    EXPECT_NE(box.text.find("of 40.0 \xB0"
                            "F. DISPLAY LIMITS?"),
              std::string::npos);
    EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(limits);
    EXPECT_EQ(TestingDialogsOpened().size(), 1u);
}

TEST_F(Graph2DWindowTest, RightClickCopiesThePointAndKeepsTheWorkingAnalysis) {
    HWND window = OpenAndPaint();
    // Marks the working analysis and its text after the paint. The copy has to leave both as they
    // were, so that looking at a graph never changes the water being edited.
    WorkingAnalysis.values[IonSlot::Calcium] = 55.0f;
    std::strcpy(WorkingSampleTexts.line[4], "mine");
    const POINT p = BarMiddle(window, 0, 3);
    TestingAnswerMessageBoxes({IDOK});
    // The last argument makes this a right click.
    TestingClick(window, p.x, p.y, true);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "ANALYSIS COPIED ");
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "ANALYSIS COPIED  at a pH of 7.25, and temperature of 35.0 \xB0"
              "F.");
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 55.0f);
    EXPECT_STREQ(WorkingSampleTexts.line[4], "mine");
    const std::string bytes = TestingClipboardMimeData("application/x-keldor-hvIntermediate");
    // Checked before the memcpy, which would read past the end of a shorter string. Longer data is
    // accepted.
    ASSERT_GE(bytes.size(), sizeof(ClipAnalysis));
    ClipAnalysis clip{};
    std::memcpy(&clip, bytes.data(), sizeof clip);
    EXPECT_FLOAT_EQ(clip.values[IonSlot::Calcium], 103.0f); // mg/L, the point's water
    // The sample text keeps only the first 21 characters of the message. The two spaces come from
    // joining "ANALYSIS COPIED " with a point text that itself begins with a space.
    EXPECT_STREQ(clip.texts[4], "ANALYSIS COPIED  at a");
}

// Every bar of four graphs, left and then right clicked: the read-out names its own bar's value
// and its own point's temperature, and the copy puts its own point's water on the clipboard.
TEST_F(Graph2DWindowTest, EveryBarOfEveryGraphReadsOutAndCopiesItsOwnPoint) {
    const std::int16_t kinds[] = {0, 1, 4, 5};
    for (int s = 0; s < 4; ++s) {
        // Only GraphSlots is filled; GraphChoice still counts one graph, yet four must be drawn.
        GraphSlots[s] = kinds[s];
        // The factors make all 28 values different: graph 0 starts at 1.37 + 0.17 = 1.54 and graph
        // 3 ends at 5.48 + 3.66 + 0.17 = 9.31. A click credited to the wrong graph or point
        // therefore can't match by chance.
        for (int i = 0; i < 7; ++i)
            TempProfile.results[i][kinds[s]] =
                1.37f * static_cast<float>(s + 1) + 0.61f * static_cast<float>(i) + 0.17f;
    }
    HWND window = OpenAndPaint();
    ASSERT_EQ(DrawnGraphCount, 4);
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "graph " << s << ", point " << i);
            // Empties the list of shown boxes for each bar, so that index 0 is this bar's read-out
            // and index 1 its copy.
            TestingResetDialogDriver();
            TestingAnswerMessageBoxes({IDOK, IDOK});
            const POINT p = BarMiddle(window, s, i);
            TestingClick(window, p.x, p.y);
            TestingClick(window, p.x, p.y, true);
            ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
            char value[32];
            // Uses the program's own formatter, so the test checks which value is shown, not how
            // it is rounded.
            FormatValueTrimmed(TempProfile.results[i][kinds[s]], 5, value);
            char point[80];
            std::snprintf(point, sizeof point,
                          " at a pH of 7.25, and temperature of %.1f \xB0"
                          "F.",
                          20.0 + 5 * i);
            EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                      std::string("YOU CLICKED ON THE VALUE ") + value + point);
            EXPECT_EQ(TestingMessageBoxesShown()[1].text, std::string("ANALYSIS COPIED ") + point);
            const std::string bytes =
                TestingClipboardMimeData("application/x-keldor-hvIntermediate");
            ASSERT_GE(bytes.size(), sizeof(ClipAnalysis));
            ClipAnalysis clip{};
            std::memcpy(&clip, bytes.data(), sizeof clip);
            // The water belongs to the point, not to the graph: bar 3 gives 103 in each of the
            // four graphs.
            EXPECT_FLOAT_EQ(clip.values[IonSlot::Calcium], 100.0f + i);
        }
}

// SetUp leaves both product and metallurgy unselected, so each of these kinds has nothing to draw.
// The window must warn once, close, free its slot and fall back to kind 0, so that the next
// opening doesn't run into the same warning.
TEST_F(Graph2DWindowTest, FocusChecksCloseTheGraphOfAMissingProductOrMetallurgy) {
    const struct {
        int kind;
        const char* text;
    } cases[] = {
        {89, "I'm sorry - No Product is selected.  No dosage profile can be displayed."},
        {94, "I'm sorry - No Metallurgy is selected.  No Corrosion Rate profile can be displayed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TestingResetDialogDriver();
        GraphSlots[0] = static_cast<std::int16_t>(c.kind);
        GraphChoice = {0, 1, {static_cast<std::int16_t>(c.kind), -1, -1, -1}};
        TestingAnswerMessageBoxes({IDOK});
        // Called directly because OpenAndPaint would also check the return value, which isn't the
        // point here.
        Open2DGraphWindow();
        TestingPumpUntilIdle();
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text, c.text);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        EXPECT_TRUE(TestingFindWindows("gx2DGraphWindow").empty());
        EXPECT_EQ(GraphWindowSlot.open, 0);
        EXPECT_EQ(GraphSlots[0], 0);
        EXPECT_EQ(GraphChoice.Count, 1);
        EXPECT_EQ(GraphChoice.Kinds[0], 0);
    }
}

TEST_F(Graph2DWindowTest, CaptionsFollowTheColourSwitches) {
    // Set before opening, because the opening must react to it: the print item is grayed and the
    // Print switch, which SetUp put at 1, drops to 0.
    ColorOutputFlags.PrinterHasColours = 0;
    HWND window = OpenAndPaint();
    std::string menu = TestingMenuText(window);
    EXPECT_NE(menu.find(" PRINT GRAY SCALE\t(Currently Gray Scale) (grayed)"), std::string::npos)
        << menu;
    // A caption names the state that choosing the item leads to, and gives the present state in
    // brackets.
    EXPECT_NE(menu.find(" DISPLAY GRAY SCALE\t(Currently Color)"), std::string::npos);
    EXPECT_NE(menu.find(" &TREATED COLOR CODING\t(Currently Untreated)"), std::string::npos);
    EXPECT_EQ(ColorOutputFlags.Print, 0);
    // Between them these commands turn the display colours, the treated coding, the hatches and
    // the export colours. The menu text is fetched again afterwards, since the earlier string is
    // only a snapshot.
    SendMessageA(window, WM_COMMAND, 457, 0);
    SendMessageA(window, WM_COMMAND, 434, 0);
    SendMessageA(window, WM_COMMAND, 459, 0);
    SendMessageA(window, WM_COMMAND, 455, 0);
    TestingPumpUntilIdle();
    menu = TestingMenuText(window);
    EXPECT_NE(menu.find(" DISPLAY COLOR IMAGES\t(Currently Gray Scale)"), std::string::npos);
    EXPECT_NE(menu.find(" &UNTREATED COLOR CODING\t(Currently Treated)"), std::string::npos);
    EXPECT_NE(menu.find(" USE SOLID PATTERNS\t(Currently &Hatch Patterns)"), std::string::npos);
    EXPECT_NE(menu.find(" EXPORT COLOR IMAGES\t(Currently Gray Scale)"), std::string::npos);
    EXPECT_EQ(ColorOutputFlags.Display, 0);
    EXPECT_EQ(TreatedColorCoding, 1);
    EXPECT_EQ(HatchPatterns, 1);
    // Gray scale with hatches: the first bar (level 1) is white with a black outline.
    const POINT p = BarMiddle(window, 0, 0);
    EXPECT_EQ(TestingWindowPixel(window, p.x, p.y), RGB(255, 255, 255));
    // The last bar, with the highest value, is black, so the levels remain distinguishable without
    // colour.
    const POINT q = BarMiddle(window, 0, 6);
    EXPECT_EQ(TestingWindowPixel(window, q.x, q.y), RGB(0, 0, 0));
}

// Alt+H turns the hatch switch, then opens "C&HOOSE GRAPH" (H is its letter too), each time.
TEST_F(Graph2DWindowTest, TypedAltHTurnsTheHatchSwitchAndOpensChooseGraph) {
    HWND window = OpenAndPaint();
    ASSERT_NE(window, nullptr);
    const int hatch = HatchPatterns;
    // Two presses, because the switch must turn and turn back: with hatch at 0 it reads 1 after
    // the first and 0 after the second. The popup has to open both times.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        TestingAltKey(window, 'H');
        EXPECT_EQ(HatchPatterns, press == 1 ? 1 - hatch : hatch);
        EXPECT_EQ(TestingOpenMenuPopup(), "C&HOOSE GRAPH");
        EXPECT_EQ(TestingOpenMenuItem(), " Choose &Graphs");
        TestingCloseMenuPopups();
        EXPECT_TRUE(IsWindow(window));
    }
    // The counter-check: another Alt letter opens its own menu and leaves the hatch switch alone.
    TestingAltKey(window, 'O');
    EXPECT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    TestingCloseMenuPopups();
    EXPECT_EQ(HatchPatterns, hatch);
}

// OUTPUT's items by their letters, as a person types them: Alt+O, then C copies the graph and the
// menu closes; Alt+O, then O closes the window.
TEST_F(Graph2DWindowTest, TypedAltOThenALetterChoosesThatOutputItem) {
    HWND window = OpenAndPaint();
    ASSERT_NE(window, nullptr);
    // Replaces an image an earlier test may have left, so that the one found below can only come
    // from this copy.
    TestingSetClipboardFromOtherProgram("text/plain", "before");
    ASSERT_FALSE(TestingClipboardHasImage());
    TestingAltKey(window, 'O');
    ASSERT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    TestingDesktopKey(window, 'C');
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    EXPECT_TRUE(IsWindow(window));

    TestingAltKey(window, 'O');
    ASSERT_EQ(TestingOpenMenuPopup(), "&OUTPUT");
    // The same letter has two meanings: with Alt it opens the menu, and inside the open menu it
    // picks the closing item.
    TestingDesktopKey(window, 'O');
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingOpenMenuPopup(), "");
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GraphWindowSlot.open, 0);
}

TEST_F(Graph2DWindowTest, EscapeAndDoubleClickClose) {
    HWND window = OpenAndPaint();
    TestingKey(window, VK_ESCAPE);
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GraphWindowSlot.open, 0);
    // Opening again also proves that Escape freed the slot; otherwise no new window would be made.
    window = OpenAndPaint();
    ASSERT_NE(window, nullptr);
    // This corner lies outside every bar, so the clicks of the double click raise no read-out box
    // that would need an answer.
    TestingDoubleClick(window, 5, 5);
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GraphWindowSlot.open, 0);
    EXPECT_TRUE(IsWindowVisible(MainWindow));
}

TEST_F(Graph2DWindowTest, SelectionHookFindsTheOpenWindow) {
    // Asserted rather than expected, because the next line calls through this pointer. The hook
    // must be in place before any graph window has been opened.
    ASSERT_NE(SelectionHooks.openWindow, nullptr);
    EXPECT_EQ(SelectionHooks.openWindow(SelectionWindow::Graph2D), nullptr);
    HWND window = OpenAndPaint();
    EXPECT_EQ(SelectionHooks.openWindow(SelectionWindow::Graph2D), window);
}

TEST_F(Graph2DWindowTest, BlendGraphReadsTheBlendTableAndRecomputesOnceThroughItsHook) {
    // With the temperature profile marked as not computed, the graph has to draw on the blend
    // table.
    ComputedFlags.tempProfile = 0;
    ComputedFlags.blendTable = 1;
    ProfileKind = 3;
    for (int i = 0; i < 7; ++i) {
        // Dividing as double avoids integer division. Point 3 lies at 100 * 3 / 6 = 50 percent,
        // with index -0.5 + 0.75 = 0.25 and calcium 40 + 30 = 70, the numbers expected below.
        BlendPointPercents[i] = static_cast<float>(100.0 * i / 6);
        BlendProfile.results[i][10] = -0.5f + 0.25f * i;
        BlendProfile.waters[i][IonSlot::Calcium] = 40.0f + 10 * i;
        BlendProfile.acidFeed[i] = 2.0f * i;
    }
    GraphSlots[0] = 10;
    // Stands in for the blend calculation. UpdateWindow delivers the paint at once, while the
    // recompute is still running; if that nested paint started another one, the count would pass 1
    // or the calls would never end.
    SelectionHooks.calcBlend = [](int, HWND owner, TEXTMETRICA) {
        ++BlendCalls;
        ComputedFlags.blendTable = 1;
        // A warning box of the driver lets paints through: they must not recompute again.
        InvalidateRect(owner, nullptr, TRUE);
        UpdateWindow(owner);
    };
    HWND window = OpenAndPaint();
    // The table was already marked as computed, so the first paint must use it and not call the
    // hook.
    EXPECT_EQ(BlendCalls, 0);
    EXPECT_STREQ(GraphCaptions[GraphCaption::XAxisTitle], "% Water One");
    EXPECT_TRUE(TestingWindowShows(window, "Langelier Saturation Index"));
    AnyProductSelected = 1; // a changed setting: the next paint recomputes the blend
    InvalidateRect(window, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(BlendCalls, 1);

    const POINT p = BarMiddle(window, 0, 3);
    TestingAnswerMessageBoxes({IDOK, IDOK});
    TestingClick(window, p.x, p.y);
    TestingClick(window, p.x, p.y, true);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    // No limits question is added here, although AnyProductSelected is now 1.
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "YOU CLICKED ON THE VALUE 0.250 at 50.0 percent water one.");
    const std::string bytes = TestingClipboardMimeData("application/x-keldor-hvIntermediate");
    ASSERT_GE(bytes.size(), sizeof(ClipAnalysis));
    ClipAnalysis clip{};
    std::memcpy(&clip, bytes.data(), sizeof clip);
    EXPECT_FLOAT_EQ(clip.values[IonSlot::Calcium], 70.0f);
    // The feed graph of the blend plots the blend table's acid feed.
    GraphSlots[0] = 90;
    // Writing to GraphSlots doesn't repaint by itself, and the outlines keep the old graph until a
    // paint has run.
    InvalidateRect(window, nullptr, TRUE);
    TestingPumpUntilIdle();
    // Acid feed of point 5: 2.0 * 5 = 10.
    EXPECT_EQ(BarOutline[0][5].value, 10.0f);
}

TEST_F(Graph2DWindowTest, PreviewBitmapHoldsTheGraphAndHasOneOwner) {
    HWND window = OpenAndPaint();
    Render2DGraphBitmap(window);
    ASSERT_NE(PreviewBitmap, nullptr);
    EXPECT_EQ(PreviewKind, 0);
    // Both switches must be back at 0 after rendering, or later screen paints would still be
    // treated as image output.
    EXPECT_EQ(RenderTarget, 0);
    EXPECT_EQ(ImagePaint, 0);
    RECT client{};
    GetClientRect(window, &client);
    BITMAP header{};
    ASSERT_NE(GetObjectA(PreviewBitmap, sizeof header, &header), 0);
    EXPECT_EQ(header.bmWidth, client.right);
    EXPECT_EQ(header.bmHeight, client.bottom);
    // The image paint draws black on white: the frame is white, the first bar (level 1) blue.
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, PreviewBitmap);
    // A point in the margin beside the bars. The bitmap has the size of the client area, so client
    // coordinates, BarMiddle's included, serve for it unchanged.
    EXPECT_EQ(GetPixel(memory, 5, client.bottom / 2), RGB(255, 255, 255));
    const POINT p = BarMiddle(window, 0, 0);
    EXPECT_EQ(GetPixel(memory, p.x, p.y), RGB(0, 0, 165));
    // The bitmap must leave the device context before the context is deleted: GDI won't delete a
    // bitmap that is still selected, and the second rendering below has to delete this one.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    // A second preview replaces the first: the old bitmap is deleted, the handle is the new one.
    const HBITMAP first = PreviewBitmap;
    Render2DGraphBitmap(window);
    EXPECT_NE(PreviewBitmap, nullptr);
    BITMAP gone{};
    // Windows may give the new bitmap the handle value just freed. In that case the old handle
    // names a living bitmap and the check would fail wrongly.
    if (PreviewBitmap != first) {
        EXPECT_EQ(GetObjectA(first, sizeof gone, &gone), 0);
    }
    // The global owns the last preview, so it is deleted and cleared here to leave no stale handle
    // for the next test.
    DeleteObject(PreviewBitmap);
    PreviewBitmap = nullptr;
}

TEST(PointInPolygon, WindingRuleOnABarOutline) {
    // Five points for four corners: the outline is closed by repeating the first point.
    const POINT bar[] = {{10, 50}, {10, 5}, {30, 5}, {30, 50}, {10, 50}};
    EXPECT_TRUE(PointInPolygonWinding(bar, 5, 20, 20));
    // The left edge counts as inside and the right edge as outside, so two bars that share an edge
    // would never both claim a click.
    EXPECT_TRUE(PointInPolygonWinding(bar, 5, 10, 20));  // left edge
    EXPECT_FALSE(PointInPolygonWinding(bar, 5, 30, 20)); // right edge
    EXPECT_FALSE(PointInPolygonWinding(bar, 5, 5, 20));
    EXPECT_FALSE(PointInPolygonWinding(bar, 5, 20, 51));
    // All points lie at one height, so there is no inside, and even a click exactly on the line
    // finds nothing.
    const POINT flat[] = {{10, 5}, {10, 5}, {30, 5}, {30, 5}, {10, 5}}; // an empty bar
    EXPECT_FALSE(PointInPolygonWinding(flat, 5, 20, 5));
}

TEST_F(Graph2DWindowTest, PrintCopyAndExportImage) {
    HWND window = OpenAndPaint();
    ASSERT_NE(window, nullptr);
    const ScratchFolder folder("keldor-graph2d-");
    const std::filesystem::path dir = folder.Path();
    // Starts the page list empty, so that the single page counted below is this test's own.
    TestingResetPrintDriver();
    const std::filesystem::path pdf = dir / "graph.pdf";
    // The target file and the dialog's answer are arranged first, because the print command asks
    // for both while it runs.
    TestingDirectPrintingTo(pdf.string());
    TestingAnswerPrintDialog(true);
    SendMessageA(window, WM_COMMAND, 220, 0);
    TestingPumpUntilIdle();
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    ASSERT_EQ(TestingPrintedPages().size(), 1u);
    EXPECT_EQ(RenderTarget, 0);
    // The window must accept input again once printing is over.
    EXPECT_TRUE(IsWindowEnabled(window));
    TestingResetPrintDriver();

    SendMessageA(window, WM_COMMAND, 430, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(ImagePaint, 0);

    // The name is given without an extension; the export has to add ".bmp" itself, as the file
    // read below shows.
    TestingAnswerFileDialog((dir / "graph").string());
    SendMessageA(window, WM_COMMAND, 439, 0);
    TestingPumpUntilIdle();
    RECT client{};
    GetClientRect(window, &client);
    const TestingImage image = TestingReadImageFile((dir / "graph.bmp").string());
    // The exported image has the size of the client area, as the preview bitmap does.
    EXPECT_EQ(image.width, client.right);
    EXPECT_EQ(image.height, client.bottom);
    EXPECT_EQ(ImagePaint, 0);
    EXPECT_EQ(RenderTarget, 0);
}

} // namespace
