// RefreshMenuState on menu 10: one row per rule, each giving the flags of the data and the
// enabled and checked states the items must end in.
#include "ui/menu_state.h"

#include "engine/analysis.h"
#include "main_window_fixture.h"
#include "platform/win.h"
#include "resources/register_resources.h"
#include "shell/main_window.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"
#include "workspace/workspace_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two independent pairs: Enabled or Grayed, and Checked or Unchecked. An item whose state matters
// in both ways is listed twice, as 355 is in the row with a computed blend.
enum class Want { Enabled, Grayed, Checked, Unchecked };

// One expected state of one menu item, found by its command id.
struct Expect {
    UINT id;
    Want want;
};

// One row of the rule table. setUp runs on cleared flags, so it sets only what differs from an
// empty workspace, and the name is what tells a failing row apart.
struct Case {
    const char* name;
    std::function<void()> setUp;
    std::vector<Expect> expects;
};

// Puts the globals these tests set back to the empty workspace, so that nothing leaks from one row
// or test into the next. A rule that reads a further flag needs that flag cleared here as well.
// TargetSettings.IndexKind is not covered, and the menu itself stays unchanged until
// RefreshMenuState runs.
void ClearFlags() {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
    MixResultPresent = 0;
    std::memset(MixSourceStore.present, 0, sizeof MixSourceStore.present);
    MixSourceStore.lastSourceIndex = 0;
    WorkspaceFileCurrent = 0;
    ComputedFlags = {};
    AlkPhCurvePresent = 0;
    OnePageSummaryFlag = 0;
    IndexMenuRename = 0;
}

// A recalculated source has both flags set. The row that sets SourceEntered alone expects 232
// unchecked and 224 grayed, so the two are not interchangeable.
void Source() {
    SourceEntered = 1;
    StoredWaters[WaterSlot::Source].entered = 1;
}
// The pair of waters a blend needs. With water one alone, 357 is expected to stay grayed.
void BothWaters() {
    StoredWaters[WaterSlot::WaterOne].entered = 1;
    StoredWaters[WaterSlot::WaterTwo].entered = 1;
}

// Reads the global MainMenu, so it works for both fixtures: the menu loaded on its own and the one
// of a started window. Lookup by command reaches items inside the popups, so no positions are
// needed.
bool IsGrayed(UINT id) {
    return (GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}
bool IsChecked(UINT id) {
    return (GetMenuState(MainMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Tests the rules without a window: menu 10 is loaded from the resources straight into MainMenu,
// the global the helpers above read.
class MenuStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before LoadMenuA, which needs the resources registered to find menu 10.
        RegisterResources();
        keptAfterRefresh_ = MenuStateAfterRefresh;
        MenuStateAfterRefresh = nullptr; // the rules alone, not the graying of unbuilt commands
        MainMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(10));
        ASSERT_NE(MainMenu, nullptr);
        ClearFlags();
    }
    void TearDown() override {
        // This menu is attached to no window, so no window's destruction frees it and the fixture
        // has to. The global is then set to null so that no later test meets the dead handle.
        DestroyMenu(MainMenu);
        MainMenu = nullptr;
        ClearFlags();
        MenuStateAfterRefresh = keptAfterRefresh_;
    }
    // The hook found at SetUp, put back at TearDown because other tests share it.
    void (*keptAfterRefresh_)() = nullptr;
};

// All rows run on one menu, in order. Each one clears the flags, presets the items, applies its
// data, refreshes once and then reads the items back.
TEST_F(MenuStateTest, EachRuleSetsItsItems) {
    const std::vector<Case> cases = {
        {"nothing entered",
         [] {},
         {{223, Want::Grayed},
          {224, Want::Grayed},
          {232, Want::Unchecked},
          {251, Want::Grayed},
          {255, Want::Grayed},
          {257, Want::Grayed},
          {259, Want::Grayed},
          {271, Want::Grayed},
          {4305, Want::Grayed},
          {355, Want::Grayed},
          {264, Want::Grayed}}},
        {"source recalculated, no file",
         [] { Source(); },
         {{232, Want::Checked},
          {251, Want::Enabled},
          {252, Want::Enabled},
          {253, Want::Enabled},
          {254, Want::Enabled},
          {255, Want::Enabled},
          {257, Want::Enabled},
          {258, Want::Enabled},
          {259, Want::Enabled},
          {271, Want::Enabled},
          {4305, Want::Enabled},
          {4306, Want::Enabled},
          {224, Want::Enabled},
          {223, Want::Grayed},
          {273, Want::Grayed},
          {274, Want::Grayed}}},
        // Save As follows the waters alone, whatever the file.
        // Recalculate on the form sets only the entered flag: Save As waits for the analysis.
        {"source entered without analysis",
         [] { SourceEntered = 1; },
         {{224, Want::Grayed}, {223, Want::Grayed}, {232, Want::Unchecked}, {251, Want::Grayed}}},
        {"workspace file current without water",
         [] { WorkspaceFileCurrent = 1; },
         {{223, Want::Enabled}, {224, Want::Grayed}}},
        {"workspace file current with water",
         [] {
             // Read with the row before: 223 is enabled by the current file in both, while 224
             // becomes enabled only when a water is added.
             WorkspaceFileCurrent = 1;
             Source();
         },
         {{223, Want::Enabled}, {224, Want::Enabled}}},
        {"water one only",
         [] { StoredWaters[WaterSlot::WaterOne].entered = 1; },
         {{333, Want::Checked}, {334, Want::Unchecked}, {224, Want::Enabled}, {357, Want::Grayed}}},
        {"both waters, blend computed",
         [] {
             // The computed table is expected to show as a check on both 355 and 264.
             BothWaters();
             ComputedFlags.blendTable = 1;
         },
         {{355, Want::Enabled},
          {355, Want::Checked},
          {264, Want::Enabled},
          {264, Want::Checked},
          {357, Want::Enabled},
          {361, Want::Enabled},
          {362, Want::Enabled}}},
        {"temperature-pH blend grid only checks 357",
         [] {
             // Elements 0 and 1 are both set, yet just 357 is checked and 361 and 362 are not.
             // Don't expect one check for each element set.
             BothWaters();
             ComputedFlags.blendGrid[0] = 1;
             ComputedFlags.blendGrid[1] = 1;
         },
         {{357, Want::Checked}, {361, Want::Unchecked}, {362, Want::Unchecked}}},
        {"pH-% grid without both waters checks nothing",
         [] {
             // The grid flag alone is not enough: with water two absent, 362 must be neither
             // checked nor enabled.
             StoredWaters[WaterSlot::WaterOne].entered = 1;
             ComputedFlags.blendGrid[2] = 1;
         },
         {{362, Want::Unchecked}, {362, Want::Grayed}}},
        {"one mix source grays the mix",
         [] {
             // One source, at index 0, is enough for the check on 344 and for Save As, though no
             // stored water is entered. The mix itself stays grayed.
             MixSourceStore.present[0] = 1;
             MixSourceStore.lastSourceIndex = 0;
         },
         {{345, Want::Grayed}, {345, Want::Unchecked}, {344, Want::Checked}, {224, Want::Enabled}}},
        {"two mix sources and a mix result",
         [] {
             // Only present[0] is set. The second source is expressed by lastSourceIndex being 1,
             // so 345 must not depend on present[1].
             MixSourceStore.present[0] = 1;
             MixSourceStore.lastSourceIndex = 1;
             MixResultPresent = 1;
         },
         {{345, Want::Enabled}, {345, Want::Checked}}},
        {"profiles computed",
         [] {
             // With a source but no profiles, 273 and 274 are grayed and 251 to 254 merely
             // enabled. The two profile flags enable the first pair and check the other four.
             Source();
             ComputedFlags.tempProfile = 1;
             ComputedFlags.phProfile = 1;
         },
         {{273, Want::Enabled},
          {274, Want::Enabled},
          {251, Want::Checked},
          {252, Want::Checked},
          {253, Want::Checked},
          {254, Want::Checked}}},
        {"targets computed",
         [] {
             // Two targets are computed and the one between them is not, so 277 stays grayed and
             // 258 unchecked between neighbours that are on. A rule that reads the wrong target
             // flag shows here.
             Source();
             ComputedFlags.phTarget = 1;
             ComputedFlags.indexTarget = 1;
         },
         {{275, Want::Enabled},
          {257, Want::Checked},
          {277, Want::Grayed},
          {258, Want::Unchecked},
          {278, Want::Enabled},
          {259, Want::Checked}}},
        {"one-page summary checks the profile kinds",
         [] {
             // The check on 4305 needs the summary flag as well as the profile: the next row has
             // both profiles but no summary flag, and expects 4305 and 4306 unchecked.
             Source();
             OnePageSummaryFlag = 1;
             ComputedFlags.phProfile = 1;
         },
         {{4305, Want::Checked}}},
        {"no one-page summary unchecks both",
         [] {
             Source();
             ComputedFlags.phProfile = 1;
             ComputedFlags.tempProfile = 1;
         },
         {{4305, Want::Unchecked}, {4306, Want::Unchecked}}},
        {"pH curve and water grid",
         [] {
             // No water is entered, so these two checks must follow the computed flags alone.
             AlkPhCurvePresent = 1;
             ComputedFlags.waterGrid = 1;
         },
         {{235, Want::Checked}, {255, Want::Checked}}},
    };
    for (const Case& c : cases) {
        ClearFlags();
        // Start from the opposite of every expectation so that a rule that is not applied shows.
        for (const Expect& e : c.expects) {
            EnableMenuItem(MainMenu, e.id,
                           MF_BYCOMMAND | (e.want == Want::Enabled ? MF_GRAYED : MF_ENABLED));
            // Only expectations about a check touch the mark. The other items keep whatever mark
            // the row before left.
            if (e.want == Want::Checked || e.want == Want::Unchecked)
                CheckMenuItem(MainMenu, e.id,
                              MF_BYCOMMAND | (e.want == Want::Checked ? MF_UNCHECKED : MF_CHECKED));
        }
        // The data is set after the menu has been preset, and nothing reaches the items until the
        // refresh on the next line.
        c.setUp();
        EXPECT_EQ(RefreshMenuState(), 0);
        for (const Expect& e : c.expects) {
            switch (e.want) {
            case Want::Enabled:
                EXPECT_FALSE(IsGrayed(e.id)) << c.name << ": " << e.id;
                break;
            case Want::Grayed:
                EXPECT_TRUE(IsGrayed(e.id)) << c.name << ": " << e.id;
                break;
            case Want::Checked:
                EXPECT_TRUE(IsChecked(e.id)) << c.name << ": " << e.id;
                break;
            case Want::Unchecked:
                EXPECT_FALSE(IsChecked(e.id)) << c.name << ": " << e.id;
                break;
            }
        }
    }
}

// The items the refresh renames: the blend item by the blend table flag and the index-target
// item by the index kind, read in the menu as the user sees it.
class MenuTitlesTest : public MainWindowTest {
protected:
    // A real window is needed because LineOf reads the menu text through MainWindow. The refresh
    // hook is taken away only after Start, and the flags are cleared last so that each test begins
    // with an empty workspace.
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        keptAfterRefresh_ = MenuStateAfterRefresh;
        MenuStateAfterRefresh = nullptr;
        ClearFlags();
    }
    void TearDown() override {
        ClearFlags();
        // ClearFlags leaves the index kind alone, so it is reset here before other tests refresh a
        // menu.
        TargetSettings.IndexKind = 0;
        MenuStateAfterRefresh = keptAfterRefresh_;
        MainWindowTest::TearDown();
    }
    // The menu line of the item that reads `text` ("[x] " for a check, " (grayed)" after).
    std::string LineOf(const std::string& text) const {
        std::istringstream in(TestingMenuText(MainWindow));
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find(text);
            if (at == std::string::npos)
                continue;
            // What follows the match must be nothing or the grayed mark, so a longer title that
            // merely begins with the same text is passed over.
            const std::string rest = line.substr(at + text.size());
            // Only the indentation is cut. A checked item keeps its mark, and the title's own
            // leading space follows it, hence the two spaces in "[x]  D&isplay Mix".
            if (rest.empty() || rest == " (grayed)")
                return line.substr(line.find_first_not_of(' '));
        }
        // An empty result means that no item reads this text, which the tests use to show that a
        // title is gone.
        return {};
    }
    void (*keptAfterRefresh_)() = nullptr;
};

TEST_F(MenuTitlesTest, IndexTargetItemTakesTheNameOfTheIndexKind) {
    // The first row has rename 0, so kind 1 is ignored and the loaded title stays. Once rename is
    // 1, kinds 0, 1 and 2 select Langelier, Ryznar and Calcite. A row without a source expects the
    // grayed mark as part of its line.
    struct Row {
        std::int16_t rename;
        std::int16_t kind;
        bool source;
        const char* line;
    };
    // Rows run in this order on one menu: an unknown kind leaves the name of the row before.
    const Row rows[] = {
        {0, 1, true, " at &Langelier Index Target"},
        {1, 3, true, " at &Langelier Index Target"},
        {1, 1, false, " at R&yznar Index Target (grayed)"},
        {1, 1, true, " at R&yznar Index Target"},
        {1, 2, true, " at &Calcite Saturation Target"},
        {1, 7, false, " at &Calcite Saturation Target (grayed)"},
        {1, 0, true, " at &Langelier Index Target"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Clears the rename flag too, so it has to come before the row's values are set. The title
        // in the menu is untouched, which lets an unknown kind show the name of the row before.
        ClearFlags();
        IndexMenuRename = row.rename;
        TargetSettings.IndexKind = row.kind;
        if (row.source)
            Source();
        RefreshMenuState();
        // LineOf trims leading spaces, so the expected text drops its first character. If the item
        // were grayed when it should not be, the returned line would end in " (grayed)" and the
        // comparison would fail.
        EXPECT_EQ(LineOf(row.line), std::string(row.line).substr(1));
    }
}

TEST_F(MenuTitlesTest, BlendItemReadsDisplayMixWhileTheBlendIsComputed) {
    BothWaters();
    ComputedFlags.blendTable = 1;
    RefreshMenuState();
    EXPECT_EQ(LineOf(" D&isplay Mix"), "[x]  D&isplay Mix");
    EXPECT_EQ(LineOf(" &Blend"), "");

    // After a new workspace the flags are clear: the item reads " Mix", unchecked and grayed,
    // with a letter of its own beside the multi-mix item's " &Mix".
    ClearFlags();
    // The cleared flags do not show in the menu until this second refresh, which has to undo the
    // title, the check and the enabling of the first.
    RefreshMenuState();
    EXPECT_EQ(LineOf(" D&isplay Mix"), "");
    std::istringstream in(TestingMenuText(MainWindow));
    int blendLines = 0, mixLines = 0;
    for (std::string line; std::getline(in, line);) {
        // Whole lines are compared and counted, so a check mark, a different letter or a second
        // item with the same title fails. The multi-mix item below may be grayed or not, as its
        // state is not the point here.
        blendLines += line == "   M&ix (grayed)" ? 1 : 0;
        mixLines += line == "   &Mix (grayed)" || line == "   &Mix" ? 1 : 0;
    }
    EXPECT_EQ(blendLines, 1) << "the blend item";
    EXPECT_EQ(mixLines, 1) << "the multi-mix item";
    // The text lines carry no ids, so the state of item 355 is asked for separately.
    EXPECT_TRUE(IsGrayed(355));
    EXPECT_FALSE(IsChecked(355));
}

} // namespace
