// The toolbar half of the menu state: which buttons the refresh shows or hides in the single
// and in the two-toolbar layout, and the what-if group's expand and collapse.
#include "ui/menu_state.h"

#include "engine/analysis.h"
#include "main_window_fixture.h"
#include "resources/command_ids.h"
#include "workspace/workspace_file.h"

#include <cstring>

namespace {

constexpr int kWhatIfGroup[] = {251, 252, 253, 254, 255, 257, 258, 259};

// A button counts as shown when it is neither hidden nor disabled, as hidden when it is both.
enum class Button { Shown, Hidden };

void ExpectButton(HWND bar, int id, Button want) {
    const bool hidden = SendMessageA(bar, TB_ISBUTTONHIDDEN, id, 0) != 0;
    const bool enabled = SendMessageA(bar, TB_ISBUTTONENABLED, id, 0) != 0;
    if (want == Button::Shown)
        EXPECT_TRUE(!hidden && enabled) << id << " hidden " << hidden << " enabled " << enabled;
    else
        EXPECT_TRUE(hidden && !enabled) << id << " hidden " << hidden << " enabled " << enabled;
}

class ToolbarStateTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        SetFlags(false, false);
    }
    void TearDown() override {
        SetFlags(false, false);
        MainWindowTest::TearDown();
    }
    // The source water's present flag and the workspace file flag; the group starts collapsed.
    static void SetFlags(bool source, bool fileCurrent) {
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        StoredWaters[WaterSlot::Source].entered = source ? 1 : 0;
        WorkspaceFileCurrent = fileCurrent ? 1 : 0;
        WhatIfExpanded = 0;
    }
    // Builds the toolbars of a layout afresh: every button in the state it is created in.
    void Build(int layout) {
        DestroyMainToolbar(nullptr);
        DestroyWhatIfToolbar(nullptr);
        DisplayConfig.ToolbarLayout = layout;
        CreateMainToolbar(MainWindow);
        CreateWhatIfToolbar(MainWindow);
        ASSERT_NE(MainToolbar, nullptr);
    }
    // Turns every what-if button the other way, so that a refresh that does not act shows.
    static void Invert(HWND bar, Button now) {
        for (int id : kWhatIfGroup) {
            SendMessageA(bar, TB_HIDEBUTTON, id, now == Button::Shown ? 1 : 0);
            SendMessageA(bar, TB_ENABLEBUTTON, id, now == Button::Shown ? 0 : 1);
        }
    }
};

TEST_F(ToolbarStateTest, SingleToolbarFollowsTheSourceWaterAndTheWorkspaceFile) {
    struct Row {
        const char* name;
        bool source;
        bool fileCurrent;
    };
    const Row rows[] = {{"nothing entered", false, false},
                        {"source water present", true, false},
                        {"file current, no water", false, true},
                        {"both", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(1);
        Invert(MainToolbar, row.source ? Button::Hidden : Button::Shown);
        SetFlags(row.source, row.fileCurrent);
        RefreshToolbarState();
        const Button water = row.source ? Button::Shown : Button::Hidden;
        ExpectButton(MainToolbar, kCmdSave, row.fileCurrent ? Button::Shown : Button::Hidden);
        ExpectButton(MainToolbar, kCmdSaveAs, water);
        ExpectButton(MainToolbar, kCmdProduct, Button::Shown);
        ExpectButton(MainToolbar, kCmdMetal, Button::Shown);
        for (int id : kWhatIfGroup)
            ExpectButton(MainToolbar, id, water);
        if (row.source) {
            // The group is expanded and the expand button takes the collapse picture.
            ExpectButton(MainToolbar, kCmdWhatIfParameters, Button::Shown);
            EXPECT_EQ(WhatIfExpanded, 1);
            EXPECT_EQ(SendMessageA(MainToolbar, TB_GETBITMAP, kCmdExpandToolbar, 0), 24);
        } else {
            EXPECT_EQ(WhatIfExpanded, 0);
            EXPECT_NE(SendMessageA(MainToolbar, TB_GETBITMAP, kCmdExpandToolbar, 0), 24);
        }
    }
}

TEST_F(ToolbarStateTest, TwoToolbarsPutTheWhatIfGroupOnTheSecond) {
    for (bool source : {false, true}) {
        SCOPED_TRACE(source);
        Build(3);
        ASSERT_NE(WhatIfToolbar, nullptr);
        Invert(WhatIfToolbar, source ? Button::Hidden : Button::Shown);
        SetFlags(source, !source);
        RefreshToolbarState();
        const Button water = source ? Button::Shown : Button::Hidden;
        ExpectButton(MainToolbar, kCmdSaveAs, water);
        ExpectButton(MainToolbar, kCmdSave, source ? Button::Hidden : Button::Shown);
        ExpectButton(MainToolbar, kCmdProduct, Button::Shown);
        for (int id : kWhatIfGroup)
            ExpectButton(WhatIfToolbar, id, water);
        EXPECT_EQ(WhatIfExpanded, 0) << "the expanded state belongs to the single toolbar";
    }
}

TEST_F(ToolbarStateTest, CollapseHidesTheGroupAndExpandShowsItOnlyWithASourceWater) {
    Build(1);
    SetFlags(true, false);
    RefreshToolbarState();
    HideWhatIfButtons();
    ExpectButton(MainToolbar, kCmdWhatIfParameters, Button::Hidden);
    for (int id : kWhatIfGroup)
        ExpectButton(MainToolbar, id, Button::Hidden);
    ExpectButton(MainToolbar, kCmdSourceWater, Button::Shown);

    ShowWhatIfButtons();
    ExpectButton(MainToolbar, kCmdWhatIfParameters, Button::Shown);
    for (int id : kWhatIfGroup)
        ExpectButton(MainToolbar, id, Button::Shown);

    // Without a source water the parameters button comes back, the group stays away.
    HideWhatIfButtons();
    SetFlags(false, false);
    ShowWhatIfButtons();
    ExpectButton(MainToolbar, kCmdWhatIfParameters, Button::Shown);
    ExpectButton(MainToolbar, kCmdSourceWater, Button::Shown);
    for (int id : kWhatIfGroup)
        ExpectButton(MainToolbar, id, Button::Hidden);
}

// The OT TOOLBAR / EXPAND command: it expands the group, and collapses it again only while no
// source water exists.
TEST_F(ToolbarStateTest, ExpandCommandTogglesTheGroupUnlessASourceWaterExists) {
    Build(1);
    RefreshToolbarState();
    // The parameters button stays grayed while its command is not built: only hiding counts.
    auto hidden = [] {
        return SendMessageA(MainToolbar, TB_ISBUTTONHIDDEN, kCmdWhatIfParameters, 0) != 0;
    };
    EXPECT_TRUE(hidden());
    SendMessageA(MainWindow, WM_COMMAND, kCmdExpandToolbar, 0);
    EXPECT_EQ(WhatIfExpanded, 1);
    EXPECT_FALSE(hidden());
    SendMessageA(MainWindow, WM_COMMAND, kCmdExpandToolbar, 0);
    EXPECT_EQ(WhatIfExpanded, 0);
    EXPECT_TRUE(hidden());

    SendMessageA(MainWindow, WM_COMMAND, kCmdExpandToolbar, 0);
    SetFlags(true, false);
    WhatIfExpanded = 1;
    SendMessageA(MainWindow, WM_COMMAND, kCmdExpandToolbar, 0);
    EXPECT_EQ(WhatIfExpanded, 1) << "a source water keeps the group";
    EXPECT_FALSE(hidden());
}

} // namespace
