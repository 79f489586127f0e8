// An open 3D graph whose water changes through its form: the single-water grid after the source
// water, a blend grid of each layout after water one or water two. The open window then draws,
// pixel for pixel and cell value for cell value, what the window closed and opened again for the
// new water draws.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "graphs/graph_3d_painter.h"
#include "platform/testing_print.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <array>
#include <string>

using namespace scenario;

namespace {

// The water of the report and the same water with less alkalinity.
TypedWater ReportedWater(const char* alkalinity) {
    return Water("reported", "Reported well", "8.3", "96.2", "20", "40", "2", "60", "0", alkalinity,
                 "10", "25");
}

// What a 3D graph window shows: its client area's pixels and the values its cells drew.
struct DrawnGraph {
    std::vector<COLORREF> pixels;
    std::array<double, 49> cells{};
};

class ChangedWaterGraphTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        WorkspaceModified = 0;
        Command(kCmdNew);
        UseTypedUnits();
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ProfileRanges.Ph = {6.8f, 8.6f, 7.7f};
        ProfileRanges.Temperature = {15.0f, 45.0f, 30.0f};
    }
    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // The graph command with calcite saturation chosen; the 3D window it opened.
    HWND OpenGraph(int command) {
        GraphChoice = {0, 1, {0, -1, -1, -1}};
        GraphSlots[0] = 0;
        Command(command);
        return TestingFindWindow("gxGraphWindow");
    }

    DrawnGraph Drawn(HWND graph, const char* name) {
        DrawnGraph d;
        const std::string png = DataFile(name);
        EXPECT_TRUE(TestingSaveWindowImage(graph, png));
        const TestingImage image = TestingReadImageFile(png);
        EXPECT_GT(image.width, 0);
        d.pixels = image.pixels;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                d.cells[r * 7 + c] = CellValues[r][c];
        return d;
    }

    static int PixelsDiffering(const DrawnGraph& a, const DrawnGraph& b) {
        if (a.pixels.size() != b.pixels.size())
            return -1;
        int n = 0;
        for (std::size_t k = 0; k < a.pixels.size(); ++k)
            n += a.pixels[k] != b.pixels[k] ? 1 : 0;
        return n;
    }

    // The box of a grid some of whose cells no water can be at their pH: they read N/A.
    static void AnswerNoWaterCells() {
        TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
            EXPECT_EQ(box.text.rfind("No water can be at the pH of ", 0), 0u) << box.text;
            EXPECT_NE(box.text.find("Their values read N/A."), std::string::npos) << box.text;
            return IDOK;
        });
    }

    // The open graph after its water changed against the graph opened anew for that water. With
    // `noWaterCells`, the grid of each water has cells that no water can be at their pH, and says
    // so over the graph: as it is computed while the graph is open, and when the graph opens on it
    // (the graph opened anew draws the grid already computed, and says its box again).
    void ExpectOpenGraphFollowsTheWater(int graphCommand, int waterCommand,
                                        const TypedWater& changed, bool noWaterCells = false) {
        if (noWaterCells)
            AnswerNoWaterCells();
        HWND graph = OpenGraph(graphCommand);
        ASSERT_NE(graph, nullptr);
        const DrawnGraph before = Drawn(graph, "before.png");

        if (noWaterCells)
            AnswerNoWaterCells();
        EnterWater(window_, waterCommand, changed);
        ASSERT_EQ(TestingFindWindow("gxGraphWindow"), graph); // still open
        const DrawnGraph after = Drawn(graph, "after.png");

        SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(TestingFindWindow("gxGraphWindow"), nullptr);
        if (noWaterCells)
            AnswerNoWaterCells();
        HWND fresh = OpenGraph(graphCommand);
        ASSERT_NE(fresh, nullptr);
        const DrawnGraph expected = Drawn(fresh, "fresh.png");

        EXPECT_NE(before.cells, expected.cells); // the two waters' graphs differ
        EXPECT_GT(PixelsDiffering(before, expected), 0);
        EXPECT_EQ(after.cells, expected.cells);
        EXPECT_EQ(PixelsDiffering(after, expected), 0);
        SendMessageA(fresh, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
    }

    HWND window_ = nullptr;
};

TEST_F(ChangedWaterGraphTest, TheOpenSingleWaterGraphShowsTheNewSourceWater) {
    EnterWater(window_, kCmdSourceWater, ReportedWater("250"));
    ExpectOpenGraphFollowsTheWater(kCmd3DProfile, kCmdSourceWater, ReportedWater("100"));
}

TEST_F(ChangedWaterGraphTest, TheOpenBlendGraphShowsTheBlendOfTheNewWater) {
    struct Case {
        const char* name;
        int graphCommand;
        int waterCommand;
        // At pH 9 from 110 degrees the blend holds more alkalinity (its waters' carbon and its
        // hydroxide at that pH and temperature) than its cations carry beside its chloride and
        // sulfate: those cells read N/A.
        bool noWaterCells;
    };
    const Case cases[] = {
        {"pH x temperature, water one", kCmdBlend3DTemperaturePh, kCmdWaterOne, true},
        {"% x temperature, water two", kCmdBlend3DTemperaturePercent, kCmdWaterTwo, false},
        {"pH x %, water one", kCmdBlend3DPhPercent, kCmdWaterOne, false},
    };
    EnterWater(window_, kCmdSourceWater, ReportedWater("250"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWater(window_, kCmdWaterOne, ReportedWater("250"));
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        const TypedWater changed =
            c.waterCommand == kCmdWaterOne ? ReportedWater("100") : ReportedWater("150");
        ExpectOpenGraphFollowsTheWater(c.graphCommand, c.waterCommand, changed, c.noWaterCells);
    }
}

} // namespace
