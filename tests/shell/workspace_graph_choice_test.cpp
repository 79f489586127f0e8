// A workspace file saved with a graph chosen, opened after a fresh start and opened after New
// that follows other work: WHAT-IF > 3D Profile then asks nothing and draws the same graph, and the
// graph slots are the file's choice, whatever ran before the file was read.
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
#include "state/scenario_records.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// What 3D Profile did right after the file was read.
struct Behaviour {
    std::vector<std::string> boxes; // message boxes shown
    std::vector<int> dialogs;       // dialogs opened
    bool graphShown = false;
    std::int16_t shownIndex = -1; // the chosen graph the window opened on
    std::vector<COLORREF> pixels; // the 3D window's client area
    std::array<std::int16_t, 4> slots{};
};

class WorkspaceGraphChoiceTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    void CloseGraph() {
        if (HWND graph = TestingFindWindow("gxGraphWindow"))
            SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
    }

    // A workspace with a source water, its grid computed for choice and that choice saved.
    void SaveWorkspace(const std::string& path, const GraphChoiceRecord& choice) {
        WorkspaceModified = 0;
        Command(kCmdNew);
        UseTypedUnits();
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
        GraphChoice = choice; // as the chooser leaves it
        TakeGraphChoice();
        Command(kCmd3DProfile);
        ASSERT_NE(TestingFindWindow("gxGraphWindow"), nullptr);
        CloseGraph();
        TestingAnswerFileDialog(path);
        Command(kCmdSaveAs);
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    // Other work: another water, another graph turned on its axes, a group chosen in the window.
    void OtherWork() {
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[3]);
        GraphChoice = {0, 1, {11, -1, -1, -1}}; // Ryznar index
        TakeGraphChoice();
        Command(kCmd3DProfile);
        HWND graph = TestingFindWindow("gxGraphWindow");
        ASSERT_NE(graph, nullptr);
        SendMessageA(graph, WM_COMMAND, 452, 0); // both axes reversed
        TestingPumpUntilIdle();
        CloseGraph();
        GraphSlots[0] = 5; // and a 2D graph slot of its own
    }

    Behaviour OpenAndGraph(const std::string& path) {
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
        Command(kCmdOpen);
        EXPECT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
        const std::size_t boxes = TestingMessageBoxesShown().size();
        const std::size_t dialogs = TestingDialogsOpened().size();
        Behaviour b;
        std::copy(GraphSlots, GraphSlots + 4, b.slots.begin());
        Command(kCmd3DProfile);
        for (std::size_t k = boxes; k < TestingMessageBoxesShown().size(); ++k)
            b.boxes.push_back(TestingMessageBoxesShown()[k].text);
        b.dialogs.assign(TestingDialogsOpened().begin() + static_cast<long>(dialogs),
                         TestingDialogsOpened().end());
        if (HWND graph = TestingFindWindow("gxGraphWindow")) {
            b.graphShown = true;
            b.shownIndex = Graph3DIndex;
            const std::string png = DataFile("shown.png");
            EXPECT_TRUE(TestingSaveWindowImage(graph, png));
            b.pixels = TestingReadImageFile(png).pixels;
        }
        CloseGraph();
        return b;
    }

    HWND window_ = nullptr;
};

TEST_F(WorkspaceGraphChoiceTest, AFileWithAGraphChoiceGraphsAlikeAfterAFreshStartAndAfterNew) {
    struct Case {
        const char* name;
        GraphChoiceRecord choice;
        std::int16_t shownIndex;
    };
    const Case cases[] = {
        {"calcite saturation", {0, 1, {0, -1, -1, -1}}, 0},
        {"common indices group", {0, 4, {31, 18, 10, 11}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DataFile("GC1.SIM");
        SaveWorkspace(path, c.choice);

        window_ = Restart();
        const Behaviour fresh = OpenAndGraph(path);
        OtherWork();
        WorkspaceModified = 0; // nothing to save first
        Command(kCmdNew);
        const Behaviour afterNew = OpenAndGraph(path);

        for (const Behaviour* b : {&fresh, &afterNew}) {
            SCOPED_TRACE(b == &fresh ? "after a fresh start" : "after New");
            EXPECT_TRUE(b->boxes.empty()) << (b->boxes.empty() ? "" : b->boxes.front());
            EXPECT_TRUE(b->dialogs.empty());
            EXPECT_TRUE(b->graphShown);
            EXPECT_EQ(b->shownIndex, c.shownIndex);
            const std::array<std::int16_t, 4> fileChoice = {c.choice.Kinds[0], c.choice.Kinds[1],
                                                            c.choice.Kinds[2], c.choice.Kinds[3]};
            EXPECT_EQ(b->slots, fileChoice);
        }
        ASSERT_FALSE(fresh.pixels.empty());
        EXPECT_TRUE(afterNew.pixels == fresh.pixels) << "the two graphs are drawn differently";
        std::filesystem::remove(path);
    }
}

} // namespace
