// An open 2D graph of a profile follows a new evaluation value, whichever dialog stores it: Select
// Parameters (from the main window, or by a profile page's CHANGE RANGE; and its Cancel after an OK
// that a feed question kept open) and the graph's own Change Range. It draws the new points, bars
// and "at ..." line, stays on the profile it shows while the pages of the other profile compute
// theirs, and is drawn as a graph opened afresh draws it.
#include "main_window_fixture.h"
#include "water_at_59f.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "pages/result_page.h"
#include "platform/testing_print.h"
#include "resources/command_ids.h"
#include "resources/dialog_change_range.h"
#include "resources/dialog_what_if.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/direct_grid_cell.h"
#include "ui/formatters.h"
#include "workspace/workspace_commands.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class GraphFollowsEvaluationTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        main_ = Start();
    }

    void Command(HWND window, int command) {
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // The graph command (kCmdGraphPh or kCmdGraphTemperature) with calcite saturation chosen.
    HWND OpenGraph(int command) {
        SetGraphStartValues();
        Command(main_, command);
        return TestingFindWindow("gx2DGraphWindow");
    }

    // The texts written upward beside the graph: its "at ..." line among them.
    static bool DrawsTurned(HWND graph, const std::string& text) {
        const std::vector<std::string> turned = TestingWindowTurnedTexts(graph);
        return std::find(turned.begin(), turned.end(), text) != turned.end();
    }

    // The read-out of the click on bar `point` of the graph, as its box says it.
    static std::string ReadOut(HWND graph, int point) {
        RECT client{};
        GetClientRect(graph, &client);
        const BarOutlineRecord& b = BarOutline[0][point];
        TestingAnswerMessageBoxes({IDOK});
        const std::size_t before = TestingMessageBoxesShown().size();
        TestingClick(graph, (b.left + b.right) / 2, client.bottom - (b.base + b.top) / 2);
        TestingPumpUntilIdle();
        if (TestingMessageBoxesShown().size() != before + 1)
            return "";
        return TestingMessageBoxesShown().back().text;
    }

    // The client area's pixels.
    std::vector<COLORREF> Pixels(HWND graph, const char* name) {
        const std::string png = DataFile(name);
        EXPECT_TRUE(TestingSaveWindowImage(graph, png));
        return TestingReadImageFile(png).pixels;
    }

    // The graph repainted as when it is uncovered.
    static void Uncover(HWND graph) {
        InvalidateRect(graph, nullptr, TRUE);
        UpdateWindow(graph);
    }

    HWND main_ = nullptr;
};

std::string Trimmed(float value) {
    char text[32] = "";
    FormatValueTrimmed(value, 5, text);
    return text;
}

// The 2D graph of the pH profile follows a new evaluation temperature (59 to 86 F): its bar at pH
// 7.2 plots the calcite saturation of that point computed directly at 86 F, its line under the x
// axis and its read-out say 86 F, and it is drawn pixel for pixel as a graph opened afresh at
// 86 F. With the pages of the temperature profile open, which compute that profile when they
// repaint after the dialog, the graph stays on the pH profile.
TEST_F(GraphFollowsEvaluationTest, AnOpenPhProfileGraphFollowsANewEvaluationTemperature) {
    enum class Dialog {
        SelectParameters,
        SelectParametersKeptOpen,
        PageChangeRange,
        GraphChangeRange
    };
    struct Case {
        const char* name;
        Dialog dialog;
        bool pages; // the pH and temperature profile pages open under the graph
    };
    const Case cases[] = {
        {"Select Parameters, the graph alone", Dialog::SelectParameters, false},
        {"Select Parameters, the profile pages open", Dialog::SelectParameters, true},
        {"Select Parameters' Cancel after its OK stored the values",
         Dialog::SelectParametersKeptOpen, false},
        {"CHANGE RANGE of the pH indicators page", Dialog::PageChangeRange, true},
        {"Change Range of the graph, the profile pages open", Dialog::GraphChangeRange, true},
    };
    float points[7];
    ProfilePoints7(6.6f, 8.4f, points);
    ASSERT_FLOAT_EQ(points[2], 7.2f);
    const std::string at59 = "at    59.0 \xB0"
                             "F";
    const std::string at86 = "at    86.0 \xB0"
                             "F";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWaterAt59F(main_);
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        if (c.pages) {
            Command(main_, kCmdVaryPh);
            Command(main_, kCmdVaryTemperature);
            ASSERT_NE(OpenPageRegistry[PageRole::TempChemistry].window, nullptr);
        }
        HWND graph = OpenGraph(kCmdGraphPh);
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(ProfileKind, 2);
        ASSERT_TRUE(DrawsTurned(graph, at59));
        const float calciteAt59 = ComputeProfilePointDirectly(points[2], 59.0f).results[0];
        ASSERT_EQ(BarOutline[0][2].value, calciteAt59);

        switch (c.dialog) {
        case Dialog::SelectParameters:
            TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
                TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
                TestingClickButton(dialog, IDOK);
            });
            SendMessageA(main_, WM_COMMAND, kCmdWhatIfParameters, 0);
            break;
        case Dialog::SelectParametersKeptOpen:
            // OK with carbon dioxide to pH 6.5 stores the values and asks; Yes keeps the dialog
            // open, and Cancel leaves the stored values in effect. The profile then asks about its
            // point below pH 6.8 dosed by carbon dioxide, and goes on.
            TestingAnswerMessageBoxes({IDYES, IDNO});
            TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
                TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
                TestingClickButton(dialog, WhatIfId::AcidCarbonDioxide);
                TestingTypeText(dialog, WhatIfId::PhTarget, "6.5");
                TestingClickButton(dialog, IDOK);
                TestingClickButton(dialog, IDCANCEL);
            });
            SendMessageA(main_, WM_COMMAND, kCmdWhatIfParameters, 0);
            ASSERT_EQ(UnitSettings.acidChoice, AcidKind::CarbonDioxide);
            EXPECT_EQ(TestingMessageBoxesShown().back().text, kCo2Warning);
            break;
        case Dialog::PageChangeRange:
            TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
                TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
                TestingClickButton(dialog, IDOK);
            });
            SendMessageA(OpenPageRegistry[PageRole::PhIndicators].window, WM_COMMAND,
                         PageCommand::CmdChangeRange, 0);
            break;
        case Dialog::GraphChangeRange:
            TestingScriptNextDialog(kDialogRangePhAtTemp, [](HWND dialog) {
                TestingTypeText(dialog, RangeId::EvaluationTemperature, "86");
                TestingClickButton(dialog, IDOK);
            });
            SendMessageA(graph, WM_COMMAND, PageCommand::CmdChangeRange, 0);
            break;
        }
        TestingPumpUntilIdle();
        ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 86.0f);
        ASSERT_EQ(TestingFindWindow("gx2DGraphWindow"), graph);
        if (c.pages) {
            ASSERT_EQ(ComputedFlags.tempProfile, 1) << "the temperature pages computed theirs";
        }

        // As drawn after the dialog, then after the graph is uncovered.
        for (bool uncovered : {false, true}) {
            SCOPED_TRACE(uncovered ? "uncovered" : "as the dialog left it");
            if (uncovered)
                Uncover(graph);
            EXPECT_EQ(ProfileKind, 2);
            EXPECT_TRUE(DrawsTurned(graph, at86));
            EXPECT_FALSE(DrawsTurned(graph, at59));
            const DirectGridCell at86Point = ComputeProfilePointDirectly(points[2], 86.0f);
            EXPECT_EQ(BarOutline[0][2].value, at86Point.results[0]);
            EXPECT_NE(BarOutline[0][2].value, calciteAt59);
        }
        const std::string readOut = ReadOut(graph, 2);
        EXPECT_EQ(readOut, "YOU CLICKED ON THE VALUE " + Trimmed(BarOutline[0][2].value) +
                               " at a pH of 7.20, and temperature of 86.0 \xB0"
                               "F.");
        const std::vector<COLORREF> followed = Pixels(graph, "followed.png");

        // A graph opened afresh for the same profile draws the same picture.
        Command(graph, PageCommand::CmdClose);
        ASSERT_EQ(TestingFindWindow("gx2DGraphWindow"), nullptr);
        if (c.dialog == Dialog::SelectParametersKeptOpen)
            TestingAnswerMessageBoxes({IDNO}); // the graph command asks about pH 6.6 again
        HWND fresh = OpenGraph(kCmdGraphPh);
        ASSERT_NE(fresh, nullptr);
        const std::vector<COLORREF> expected = Pixels(fresh, "fresh.png");
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(followed == expected) << "the open graph differs from one opened afresh";
        Command(fresh, PageCommand::CmdClose);
        CloseResultPageRoles({PageRole::SourceChemistry, PageRole::SourceIndicators,
                              PageRole::PhChemistry, PageRole::PhIndicators,
                              PageRole::TempChemistry, PageRole::TempIndicators});
        TestingPumpUntilIdle();
    }
}

// The 2D graph of the temperature profile follows a new evaluation pH stored by Select Parameters
// (from the main window, or by CHANGE RANGE of a pH profile page) with a new evaluation
// temperature and alkali, while the pH profile's pages, which compute the pH profile as they
// repaint (and, after their CHANGE RANGE, once more), stay open. The graph's paint, seeing the new
// pH control, computes every existing profile again, and then the one it shows: it stays on the
// temperature profile, says "at pH 8.00", and its bar at 76.7 F plots that point computed directly
// at pH 8 with soda ash.
TEST_F(GraphFollowsEvaluationTest, AnOpenTemperatureProfileGraphStaysOnItsProfile) {
    float points[7];
    ProfilePoints7(50.0f, 130.0f, points);
    for (bool fromPage : {false, true}) {
        SCOPED_TRACE(fromPage ? "CHANGE RANGE of the pH indicators page" : "Select Parameters");
        EnterWaterAt59F(main_);
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        Command(main_, kCmdVaryPh);
        HWND graph = OpenGraph(kCmdGraphTemperature);
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(ProfileKind, 1);
        ASSERT_TRUE(DrawsTurned(graph, "at pH    7.50"));
        const float before = ComputeProfilePointDirectly(7.5f, points[2]).results[0];
        ASSERT_EQ(BarOutline[0][2].value, before);

        TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
            TestingTypeText(dialog, WhatIfId::EvaluationPh, "8");
            TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "86");
            TestingClickButton(dialog, WhatIfId::AlkaliSodaAsh);
            TestingClickButton(dialog, IDOK);
        });
        SendMessageA(fromPage ? OpenPageRegistry[PageRole::PhIndicators].window : main_, WM_COMMAND,
                     fromPage ? PageCommand::CmdChangeRange : kCmdWhatIfParameters, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(UnitSettings.alkaliChoice, AlkaliKind::SodaAsh);
        ASSERT_EQ(ComputedFlags.phProfile, 1) << "the pH pages computed theirs";
        ASSERT_EQ(PhProfile.waters[0][IonSlot::Temperature], 86.0f);
        Uncover(graph);
        EXPECT_EQ(ProfileKind, 1);
        EXPECT_TRUE(DrawsTurned(graph, "at pH    8.00"));
        EXPECT_FALSE(DrawsTurned(graph, "at pH    7.50"));
        EXPECT_EQ(BarOutline[0][2].value, ComputeProfilePointDirectly(8.0f, points[2]).results[0]);
        EXPECT_NE(BarOutline[0][2].value, before);
        EXPECT_EQ(ReadOut(graph, 2), "YOU CLICKED ON THE VALUE " + Trimmed(BarOutline[0][2].value) +
                                         " at a pH of 8.00, and temperature of 76.7 \xB0"
                                         "F.");
        Command(graph, PageCommand::CmdClose);
        CloseResultPageRoles({PageRole::SourceChemistry, PageRole::SourceIndicators,
                              PageRole::PhChemistry, PageRole::PhIndicators});
        TestingPumpUntilIdle();
    }
}

} // namespace
