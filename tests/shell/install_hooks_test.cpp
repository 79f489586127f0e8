// InstallHooks sets each single hook pointer, whatever it held before: the program's start and the
// test programs get the same wiring, and no hook depends on a static initialiser.
#include "graphs/graph_3d_window.h"
#include "graphs/graph_window_common.h"
#include "input/alk_ph_dialog.h"
#include "input/analysis_clipboard.h"
#include "input/regression.h"
#include "pages/profile_pages.h"
#include "printing/one_page_report.h"
#include "scenarios/recalc_water.h"
#include "state/graph_window.h"
#include "state/install_hooks.h"
#include "workspace/save_question.h"
#include "workspace/workspace_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(InstallHooks, SetsTheSingleHooksFromNothing) {
    ProfileRangeDialog = nullptr;
    Show3DGraphHook = nullptr;
    GraphCopyAnalysis = nullptr;
    RegressionMemoryError = nullptr;
    OnePageGraphHook = nullptr;
    RecalcWaterAfterOpen = nullptr;
    SaveWorkspaceForQuit = nullptr;
    InstallHooks();
    EXPECT_NE(ProfileRangeDialog, nullptr);
    EXPECT_NE(OnePageGraphHook, nullptr);
    EXPECT_EQ(Show3DGraphHook, &Show3DGraph);
    EXPECT_EQ(GraphCopyAnalysis, &CopyAnalysis);
    EXPECT_EQ(RegressionMemoryError, &ShowMemoryError);
    EXPECT_EQ(RecalcWaterAfterOpen, &RecalcStoredWater);
    EXPECT_EQ(SaveWorkspaceForQuit, &SaveForQuit);
}

TEST(InstallHooks, SetsTheSameProfileRangeDialogEachTime) {
    InstallHooks();
    void (*const first)(HWND, int) = ProfileRangeDialog;
    ProfileRangeDialog = [](HWND, int) {};
    InstallHooks();
    EXPECT_EQ(ProfileRangeDialog, first);
}

} // namespace
