// A source water changed through its form while pages computed from it are open: every such page
// (the three targets' pages, both profiles' pages, the one-page summary) and its COPY show the new
// water's results under the new water's head, as a session that began with the new water shows
// them; a target the new water cannot reach closes its pages.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "graphs/graph_2d_painter.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "printing/print_job.h"
#include "resources/dialog_browse.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "state/workspace_state.h"
#include "workspace/workspace_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// The water typed over the cooling water of the report: half of it and half of a softer water.
TypedWater HandWater() {
    return Water("hand 50-50", "HAND 50-50", "7.5", "50", "15", "37", "3.5", "55", "0", "105",
                 "11.5", "25");
}

const TypedWater& CoolingWater() {
    return TableOfWaters()[1];
}

std::string Fixed2(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f", static_cast<double>(value));
    text[7] = '\0';
    return text;
}

// The pages computed from the source water, by role, and the command that opens each.
struct SourcePage {
    const char* name;
    int role;
};
const SourcePage kSourcePages[] = {
    {"pH target chemistry", PageRole::PhTargetChemistry},
    {"pH target indicators", PageRole::PhTargetIndicators},
    {"D.I.C. target chemistry", PageRole::DicTargetChemistry},
    {"D.I.C. target indicators", PageRole::DicTargetIndicators},
    {"L.S.I. target chemistry", PageRole::IndexTargetChemistry},
    {"L.S.I. target indicators", PageRole::IndexTargetIndicators},
    {"pH profile chemistry", PageRole::PhChemistry},
    {"pH profile indicators", PageRole::PhIndicators},
    {"temperature profile chemistry", PageRole::TempChemistry},
    {"temperature profile indicators", PageRole::TempIndicators},
    {"source chemistry", PageRole::SourceChemistry},
    {"source indicators", PageRole::SourceIndicators},
};

class ChangedSourcePagesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
    }
    // The settings the sessions change go back as they were, for the tests that run after.
    void TearDown() override {
        UnitSettings = units_;
        ConcentrationBasis = basis_;
        ProfileRanges = ranges_;
        TargetSettings = targets_;
        PhControlMode = phControl_;
        GraphChoice = graphChoice_;
        std::copy(std::begin(graphSlots_), std::end(graphSlots_), GraphSlots);
        // The form's Copy leaves an analysis of ours on the clipboard, which Quit asks about.
        LastCopiedAnalysisBlock = nullptr;
        MainWindowTest::TearDown();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // A new workspace in the typed units without products, pH control by sulfuric acid and
    // caustic soda, fixed ranges and targets, then the source water typed in.
    void BeginSession(const TypedWater& source) {
        WorkspaceModified = 0;
        Command(kCmdNew);
        TypeSessionWater(source);
    }

    // The session's settings, then the source water typed in.
    void TypeSessionWater(const TypedWater& source) {
        UseTypedUnits();
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        ProductSelected = MetalSelected = 0;
        PrintJobState.abort = 0;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ProfileRanges.Ph = {6.8f, 8.6f, 7.7f};
        ProfileRanges.Temperature = {15.0f, 45.0f, 30.0f};
        TargetSettings.TargetPh = 7.0f;
        TargetSettings.DicTarget = dicTarget_;
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = 0.0f;
        EnterWater(window_, kCmdSourceWater, source);
    }

    // Every scenario computed from the source water, its pages left open, the one-page summary
    // of the profile onePage opens last.
    void OpenEveryScenario(int onePage) {
        for (int command : {kCmdVaryTemperature, kCmdVaryPh, kCmdPhTarget, kCmdDicTarget,
                            kCmdIndexTarget, onePage})
            Command(command);
    }

    // Each open page of the source water's scenarios, as drawn and as copied; the one-page
    // summary as drawn (its COPY is a picture).
    std::map<std::string, std::string> SourcePageTexts() {
        std::map<std::string, std::string> seen;
        for (const SourcePage& p : kSourcePages) {
            HWND page = RoleWindow(p.role);
            seen[std::string(p.name) + " page"] = PageText(page);
            if (page != nullptr)
                seen[std::string(p.name) + " copy"] = CopyText(page);
        }
        seen["one-page summary"] = PageText(TestingFindWindow("DisplayOTWaterOnePage"));
        return seen;
    }

    // The pH profile's 2D graph or the single-water grid's 3D graph of calcite saturation.
    HWND OpenGraph(int command) {
        SetGraphStartValues();
        GraphChoice = {0, 1, {0, -1, -1, -1}};
        GraphSlots[0] = 0;
        Command(command);
        return TestingFindWindow(command == kCmdGraphPh ? "gx2DGraphWindow" : "gxGraphWindow");
    }

    // No result page of any role, no one-page summary and no graph window is open.
    void ExpectNoViewOpen() {
        for (int role = 0; role < PageRole::Count; ++role) {
            EXPECT_EQ(OpenPageRegistry[role].open, 0) << role;
            EXPECT_EQ(RoleWindow(role), nullptr) << role;
        }
        for (const char* windowClass : {"DisplayOTWaterOnePage", "gx2DGraphWindow", "gxGraphWindow",
                                        "DisplayMUValues", "DisplayMUWater"})
            EXPECT_EQ(TestingFindWindow(windowClass), nullptr) << windowClass;
        EXPECT_EQ(GraphWindowSlot.open, 0);
    }

    HWND window_ = nullptr;
    float dicTarget_ = 0.0f;
    const UnitSettingsRecord units_ = UnitSettings; // AlkalinityForm lives in it
    const std::int16_t basis_ = ConcentrationBasis;
    const ProfileRangeSet ranges_ = ProfileRanges;
    const TargetSettingsRecord targets_ = TargetSettings;
    const std::int16_t phControl_ = PhControlMode;
    const GraphChoiceRecord graphChoice_ = GraphChoice;
    const std::array<std::int16_t, 4> graphSlots_ = {GraphSlots[0], GraphSlots[1], GraphSlots[2],
                                                     GraphSlots[3]};
};

TEST_F(ChangedSourcePagesTest, EveryPageOfTheSourceShowsTheNewWaterAfterItsFormChangesIt) {
    // The D.I.C. target: within reach of both waters.
    BeginSession(HandWater());
    const float handDic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    BeginSession(CoolingWater());
    const float coolingDic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    dicTarget_ = 0.9f * std::min(handDic, coolingDic);

    // The one-page summary shows the profile computed last: versus pH, then versus temperature.
    for (int onePage : {kCmdOnePagePh, kCmdOnePageTemperature}) {
        SCOPED_TRACE(onePage == kCmdOnePagePh ? "one-page versus pH" : "versus temperature");
        // What a session that begins with the typed water shows.
        BeginSession(HandWater());
        OpenEveryScenario(onePage);
        const std::map<std::string, std::string> expected = SourcePageTexts();
        const ResultVector handAtPh = PhTargetResult.results;

        // The reported session: the scenarios of the cooling water, then the water typed over it.
        BeginSession(CoolingWater());
        OpenEveryScenario(onePage);
        const std::map<std::string, std::string> before = SourcePageTexts();
        const ResultVector coolingAtPh = PhTargetResult.results;
        ASSERT_NE(Fixed2(handAtPh[ResultSlot::Langelier]),
                  Fixed2(coolingAtPh[ResultSlot::Langelier]));
        EnterWater(window_, kCmdSourceWater, HandWater());
        const std::map<std::string, std::string> after = SourcePageTexts();

        for (const auto& [name, text] : expected) {
            SCOPED_TRACE(name);
            ASSERT_NE(text, "(no page)");
            EXPECT_NE(before.at(name), text); // the two waters' pages differ
            EXPECT_EQ(after.at(name), text);
        }
        // The pH target's indicators, value by value at their columns, and the head of its COPY.
        HWND indicators = RoleWindow(PageRole::PhTargetIndicators);
        ASSERT_NE(indicators, nullptr);
        const std::vector<std::string> lines = TestingWindowLines(indicators);
        EXPECT_EQ(CellAt(lines, 4, 34), CellAt({Fixed2(handAtPh[ResultSlot::CalciteSat])}, 0, 0));
        EXPECT_EQ(CellAt(lines, 23, 34), CellAt({Fixed2(handAtPh[ResultSlot::Langelier])}, 0, 0));
        const std::string copy = after.at("pH target indicators copy");
        EXPECT_NE(copy.find("HAND 50-50"), std::string::npos);
        EXPECT_NE(copy.find(Fixed2(handAtPh[ResultSlot::Langelier])), std::string::npos);
        EXPECT_EQ(copy.find(Fixed2(coolingAtPh[ResultSlot::Langelier])), std::string::npos);
    }
}

// The one-page summary keeps the profile it was opened with when the source water changes under
// it, whether the other profile's pages are open or not: it draws what a summary of the new water
// opened afresh draws (title, the axis column, every value). With the other profile's pages open
// the refresh computes that profile too, which once left the summary drawing it.
TEST_F(ChangedSourcePagesTest, TheOnePageSummaryKeepsItsProfileWhenTheWaterChanges) {
    // Ca 80, Mg 15, Na 40, pH 7.8, Cl 60, SO4 80, M alk 150, 25 deg C; then Ca 150, M alk 250.
    const TypedWater first =
        Water("well water", "Well A", "7.8", "80", "15", "40", "", "60", "80", "150", "", "25");
    const TypedWater changed = Water("harder well water", "Well A", "7.8", "150", "15", "40", "",
                                     "60", "80", "250", "", "25");
    struct Case {
        const char* name;
        int onePage;
        int otherPages;   // the other profile's command, or 0
        bool temperature; // the axis column is headed "Temp."
    };
    const Case cases[] = {
        {"versus pH, temperature pages open", kCmdOnePagePh, kCmdVaryTemperature, false},
        {"versus pH alone", kCmdOnePagePh, 0, false},
        {"versus temperature, pH pages open", kCmdOnePageTemperature, kCmdVaryPh, true},
        {"versus temperature alone", kCmdOnePageTemperature, 0, true},
    };
    auto summary = [] { return TestingFindWindow("DisplayOTWaterOnePage"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A summary opened afresh for the changed water.
        BeginSession(changed);
        Command(c.onePage);
        const std::string expected = PageText(summary());
        ASSERT_NE(expected, "(no page)");
        // Its axis column: the profile's own heading and first point.
        const ProfileRange& range = c.temperature ? ProfileRanges.Temperature : ProfileRanges.Ph;
        EXPECT_EQ(expected.find("Temp.") != std::string::npos, c.temperature) << expected;
        EXPECT_NE(expected.find(Fixed2(range.Low)), std::string::npos) << expected;

        // The reported session: the first water, the other profile's pages, the summary; then the
        // water changed in its form.
        BeginSession(first);
        if (c.otherPages != 0)
            Command(c.otherPages);
        Command(c.onePage);
        HWND page = summary();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(PageText(page), expected);
        EnterWater(window_, kCmdSourceWater, changed);
        ASSERT_EQ(summary(), page);
        EXPECT_EQ(PageText(page), expected);
        // Focus and repaint draw the same profile again.
        SetFocus(page);
        TestingPumpUntilIdle();
        EXPECT_EQ(PageText(page), expected);
    }
}

// The graphs of the source water's results: the 2D graph of the pH profile and the 3D graph of
// the single-water grid, each computed for the typed water while it stays open.
TEST_F(ChangedSourcePagesTest, AnOpenGraphOfTheSourceShowsTheNewWatersResults) {
    struct Case {
        const char* name;
        int command;
        const char* windowClass;
    };
    const Case cases[] = {{"2D graph of the pH profile", kCmdGraphPh, "gx2DGraphWindow"},
                          {"3D graph of the grid", kCmd3DProfile, "gxGraphWindow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto open = [&] {
            SetGraphStartValues();
            GraphChoice = {0, 1, {0, -1, -1, -1}}; // calcite saturation
            GraphSlots[0] = 0;
            Command(c.command);
            return TestingFindWindow(c.windowClass);
        };
        BeginSession(HandWater());
        ASSERT_NE(open(), nullptr);
        const ProfileTableRecord expectedProfile = PhProfile;
        const GraphGridRecord expectedGrid = SingleWaterGrid;
        SendMessageA(GraphWindowSlot.window, WM_COMMAND, PageCommand::CmdClose, 0);

        BeginSession(CoolingWater());
        HWND graph = open();
        ASSERT_NE(graph, nullptr);
        if (c.command == kCmdGraphPh)
            ASSERT_NE(PhProfile.results[3][0], expectedProfile.results[3][0]);
        else
            ASSERT_NE(SingleWaterGrid.results[24][0], expectedGrid.results[24][0]);
        EnterWater(window_, kCmdSourceWater, HandWater());
        ASSERT_EQ(TestingFindWindow(c.windowClass), graph);
        if (c.command == kCmdGraphPh) {
            EXPECT_EQ(ComputedFlags.phProfile, 1);
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(PhProfile.results[k][0], expectedProfile.results[k][0]) << k;
                EXPECT_EQ(BarOutline[0][k].value, expectedProfile.results[k][0]) << k; // drawn
            }
        } else {
            EXPECT_EQ(ComputedFlags.waterGrid, 1);
            for (int cell = 0; cell < GridCells; ++cell)
                EXPECT_EQ(SingleWaterGrid.results[cell][0], expectedGrid.results[cell][0]) << cell;
        }
        SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
    }
}

// The hand water typed without alkalinity: a water without carbonate.
TypedWater HandWaterWithoutCarbonate() {
    return Water("hand 50-50 without carbonate", "HAND 50-50", "7.5", "50", "15", "37", "3.5", "55",
                 "0", "0", "11.5", "25");
}

// A D.I.C. target for a water without carbonate needs carbon, which caustic soda does not give:
// its pages close (the refusal says why); the pH target's pages show the typed water.
TEST_F(ChangedSourcePagesTest, ATargetTheNewWaterDoesNotReachClosesItsPages) {
    BeginSession(HandWater());
    const float handDic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    Command(kCmdPhTarget);
    const std::string expected = PageText(RoleWindow(PageRole::PhTargetIndicators));
    BeginSession(CoolingWater());
    const float coolingDic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    ASSERT_LT(handDic, coolingDic);
    TargetSettings.DicTarget = 0.5f * (handDic + coolingDic);
    Command(kCmdDicTarget);
    Command(kCmdPhTarget);
    ASSERT_NE(RoleWindow(PageRole::DicTargetChemistry), nullptr);
    ASSERT_NE(RoleWindow(PageRole::DicTargetIndicators), nullptr);

    // The form says that the water has no carbonate equilibrium to translate; then the refusal.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    EnterWater(window_, kCmdSourceWater, HandWaterWithoutCarbonate());
    const std::vector<TestingMessageBox>& boxes = TestingMessageBoxesShown();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.rfind("I'm sorry.  Carbon addition is required", 0), 0u)
        << boxes.back().text;
    EXPECT_EQ(RoleWindow(PageRole::DicTargetChemistry), nullptr);
    EXPECT_EQ(RoleWindow(PageRole::DicTargetIndicators), nullptr);
    EXPECT_EQ(ComputedFlags.dicTarget, 0);
    EXPECT_NE(PageText(RoleWindow(PageRole::PhTargetIndicators)), expected);
    EnterWater(window_, kCmdSourceWater, HandWater());
    EXPECT_EQ(PageText(RoleWindow(PageRole::PhTargetIndicators)), expected);
}

// After New no target page of the workspace that is gone is left, whether New closed it or the
// first water typed after it did, instead of computing its targets for the new water (no box
// about a D.I.C. target chosen for another water).
TEST_F(ChangedSourcePagesTest, TheFirstWaterAfterNewClosesTheTargetPagesOfTheWorkspaceBefore) {
    BeginSession(CoolingWater());
    TargetSettings.DicTarget = 1.5f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
    UnitSettings.alkaliChoice = AlkaliKind::Lime; // the cooling water reaches it with lime
    Command(kCmdDicTarget);
    Command(kCmdPhTarget);
    ASSERT_NE(RoleWindow(PageRole::DicTargetIndicators), nullptr);
    ASSERT_NE(RoleWindow(PageRole::PhTargetIndicators), nullptr);
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    const std::size_t boxes = TestingMessageBoxesShown().size();

    WorkspaceModified = 0; // nothing to save first
    Command(kCmdNew);
    ASSERT_EQ(SourceEntered, 0);
    EnterWater(window_, kCmdSourceWater, HandWater());
    EXPECT_EQ(TestingMessageBoxesShown().size(), boxes);
    for (int role : {PageRole::PhTargetChemistry, PageRole::PhTargetIndicators,
                     PageRole::DicTargetChemistry, PageRole::DicTargetIndicators})
        EXPECT_EQ(RoleWindow(role), nullptr) << role;
    EXPECT_NE(RoleWindow(PageRole::SourceIndicators), nullptr);
}

// Copy on the form stores the typed water; Cancel after it keeps it. The pH target's page then
// shows that water's target as a session that began with it does.
TEST_F(ChangedSourcePagesTest, CopyThenCancelOnTheFormLeavesNoTargetOfTheWaterItReplaced) {
    BeginSession(HandWater());
    Command(kCmdPhTarget);
    const std::string expected = PageText(RoleWindow(PageRole::PhTargetIndicators));
    BeginSession(CoolingWater());
    Command(kCmdPhTarget);
    ASSERT_NE(PageText(RoleWindow(PageRole::PhTargetIndicators)), expected);

    TestingScriptNextDialog(0, [](HWND form) {
        TypeWater(form, HandWater());
        TestingClickButton(form, kWformCopy);
        TestingClickButton(form, IDCANCEL);
    });
    Command(kCmdSourceWater);
    EXPECT_EQ(PageText(RoleWindow(PageRole::PhTargetIndicators)), expected);
}

// Water one typed anew while the blend of water one and water two is shown: the blend pages and
// their COPY show the blend of the typed water, as a session that began with it shows them.
TEST_F(ChangedSourcePagesTest, TheBlendPagesShowTheBlendOfAChangedWaterOne) {
    auto blendTexts = [] {
        std::map<std::string, std::string> seen;
        for (int role : {PageRole::BlendChemistry, PageRole::BlendIndicators}) {
            HWND page = RoleWindow(role);
            seen["page " + std::to_string(role)] = PageText(page);
            if (page != nullptr) // their COPY builds nothing: COPY ALL holds the blend
                seen["copy all " + std::to_string(role)] = CopyText(page, PageCommand::CmdCopyAll);
        }
        return seen;
    };
    BeginSession(CoolingWater());
    EnterWater(window_, kCmdWaterOne, HandWater());
    EnterWater(window_, kCmdWaterTwo, SecondWater());
    Command(kCmdBlend);
    const std::map<std::string, std::string> expected = blendTexts();

    BeginSession(CoolingWater());
    EnterWater(window_, kCmdWaterOne, CoolingWater());
    EnterWater(window_, kCmdWaterTwo, SecondWater());
    Command(kCmdBlend);
    const std::map<std::string, std::string> before = blendTexts();
    EnterWater(window_, kCmdWaterOne, HandWater());
    const std::map<std::string, std::string> after = blendTexts();
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(text.find("(no page)"), std::string::npos);
        EXPECT_NE(before.at(name), text);
        EXPECT_EQ(after.at(name), text);
    }
}

// New over a workspace whose scenarios and blend are open: every page, the one-page summary and
// the graph close (they would show the old water's results under the emptied head), and a water
// typed after New shows its own results only, as a session that began with it does.
TEST_F(ChangedSourcePagesTest, NewClosesEveryViewOfTheWorkspaceBefore) {
    dicTarget_ = 0.0f; // no D.I.C. target is opened here
    BeginSession(HandWater());
    const std::map<std::string, std::string> expected = SourcePageTexts();
    ASSERT_EQ(expected.at("pH target chemistry page"), "(no page)");
    ASSERT_NE(expected.at("source indicators page"), "(no page)");
    for (int graph : {kCmdGraphPh, kCmd3DProfile}) {
        SCOPED_TRACE(graph == kCmdGraphPh ? "2D graph" : "3D graph");
        BeginSession(CoolingWater());
        for (int command : {kCmdVaryTemperature, kCmdPhTarget, kCmdOnePagePh})
            Command(command);
        EnterWater(window_, kCmdWaterOne, HandWater());
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        Command(kCmdBlend);
        ASSERT_NE(RoleWindow(PageRole::BlendIndicators), nullptr);
        ASSERT_NE(OpenGraph(graph), nullptr);
        ASSERT_NE(RoleWindow(PageRole::PhTargetIndicators), nullptr);
        ASSERT_NE(RoleWindow(PageRole::TempChemistry), nullptr);
        ASSERT_NE(TestingFindWindow("DisplayOTWaterOnePage"), nullptr);

        WorkspaceModified = 0;
        Command(kCmdNew);
        ExpectNoViewOpen();

        TypeSessionWater(HandWater());
        EXPECT_EQ(SourcePageTexts(), expected);
    }
}

// A workspace read over open views, by Open and by the work-file browser: its pH target was never
// computed, so no page may keep the pH target of the workspace before under the file's water;
// the pages, the one-page summary and the graph of the workspace before close.
TEST_F(ChangedSourcePagesTest, AWorkspaceReadOverOpenViewsClosesThem) {
    BeginSession(HandWater());
    ASSERT_EQ(ComputedFlags.phTarget, 0);
    const std::string path = DataFile("HAND.SIM");
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
    _lclose(_lcreat(WorkspacePath, 0));
    ASSERT_EQ(WriteWorkspace(window_), 0);
    const float handCalcium = StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium];

    for (bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "work-file browser" : "FILES > Open");
        BeginSession(CoolingWater());
        Command(kCmdPhTarget);
        Command(kCmdOnePagePh);
        ASSERT_NE(OpenGraph(kCmdGraphPh), nullptr);
        ASSERT_NE(RoleWindow(PageRole::PhTargetChemistry), nullptr);
        ASSERT_NE(RoleWindow(PageRole::PhTargetIndicators), nullptr);
        ASSERT_NE(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], handCalcium);

        WorkspaceModified = 0;
        TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
        if (browser) {
            TestingScriptNextDialog(kDialogBrowseWorkFiles, [](HWND dialog) {
                TestingSelectItem(dialog, kBrowseList, 0);
                TestingClickButton(dialog, kBrowseLoad);
            });
            Command(kCmdWhatsStored);
        } else {
            TestingAnswerFileDialog(path);
            Command(kCmdOpen);
        }
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
        ASSERT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], handCalcium);
        EXPECT_EQ(ComputedFlags.phTarget, 0);
        ExpectNoViewOpen();
    }
}

} // namespace
namespace {

// The other profile computed by its own page (its focus, after a product choice raised its flag)
// while the one-page summary is open: the summary, focused and painted after it, still draws its
// own profile, as it drew it before.
TEST_F(ChangedSourcePagesTest, TheOnePageSummaryKeepsItsProfileWhenAPageComputesTheOther) {
    struct Case {
        const char* name;
        int onePage;
        int otherPages;
        int otherPage;
        int* otherFlag;
    };
    const Case cases[] = {
        {"versus pH", kCmdOnePagePh, kCmdVaryTemperature, PageRole::TempIndicators,
         &TempProductChanged},
        {"versus temperature", kCmdOnePageTemperature, kCmdVaryPh, PageRole::PhIndicators,
         &PhProductChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginSession(CoolingWater());
        Command(c.otherPages);
        Command(c.onePage);
        HWND summary = TestingFindWindow("DisplayOTWaterOnePage");
        ASSERT_NE(summary, nullptr);
        const std::string before = PageText(summary);
        *c.otherFlag = 1;
        SetFocus(RoleWindow(c.otherPage));
        TestingPumpUntilIdle();
        ASSERT_EQ(*c.otherFlag, 0); // the page computed its profile
        SetFocus(summary);
        TestingPumpUntilIdle();
        EXPECT_EQ(PageText(summary), before);
    }
}

} // namespace
