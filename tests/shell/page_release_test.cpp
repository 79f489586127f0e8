// The pages of the pH profile opened and closed again and again in the program's own loop (as
// WinMain runs it): every closed page is freed, so the live windows, widgets, desktop windows and
// backing images come back to where they were before the first opening.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "workspace/workspace_commands.h"

#include <cstring>

namespace {

// WinMain's loop until nothing is left to do: a timer's message comes only when no posted
// message and no paint waits, and it ends the loop.
void RunProgramLoopUntilIdle() {
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void EnterSourceWater(HWND window) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 25.0f;
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    RecalcWaterAfterOpen(window, WaterSlot::Source);
}

TEST_F(MainWindowTest, PhProfilePagesClosedInTheProgramLoopAreFreedEveryTime) {
    HWND window = Start();
    EnterSourceWater(window);
    RunProgramLoopUntilIdle();
    const TestingWindowCounts before = TestingLiveWindowObjects();
    const int roles[] = {PageRole::SourceChemistry, PageRole::SourceIndicators,
                         PageRole::PhChemistry, PageRole::PhIndicators};
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        PostMessageA(window, WM_COMMAND, kCmdVaryPh, 0);
        RunProgramLoopUntilIdle();
        for (int role : roles)
            ASSERT_EQ(OpenPageRegistry[role].open, 1) << role;
        const TestingWindowCounts open = TestingLiveWindowObjects();
        EXPECT_EQ(open.windows, before.windows + 4);
        EXPECT_EQ(open.desktopWindows, before.desktopWindows + 4);
        EXPECT_EQ(open.images, before.images + 4);

        // CLOSE on each page, as chosen from its menu.
        for (int role : roles)
            PostMessageA(OpenPageRegistry[role].window, WM_COMMAND, PageCommand::CmdClose, 0);
        RunProgramLoopUntilIdle();
        for (int role : roles)
            EXPECT_EQ(OpenPageRegistry[role].open, 0) << role;
        const TestingWindowCounts closed = TestingLiveWindowObjects();
        EXPECT_EQ(closed.windows, before.windows);
        EXPECT_EQ(closed.widgets, before.widgets);
        EXPECT_EQ(closed.desktopWindows, before.desktopWindows);
        EXPECT_EQ(closed.images, before.images);
    }
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
}

} // namespace
