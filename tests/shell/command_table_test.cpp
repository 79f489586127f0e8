// The commands of REPORTS, PREFERENCES, HELP and Printer Setup: each has its handler, and each is
// enabled once what it needs exists (a source water, a computed profile or target).
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "resources/command_ids.h"
#include "shell/main_commands.h"
#include "state/profile_records.h"
#include "ui/menu_state.h"

#include <cstring>

namespace {

// GetMenuState returns all bits set for an id the menu lacks, so a missing command also reads as
// grayed. EXPECT_FALSE(Grayed) therefore proves the item is present as well as enabled.
bool Grayed(HMENU bar, int id) {
    return (GetMenuState(bar, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
}

TEST_F(MainWindowTest, CommandsOfThisMenuSetAreHandledAndEnabledWhenTheirDataExist) {
    HWND window = Start();
    HMENU bar = GetMenu(window);
    const int always[] = {kCmdPrinterSetup,   kCmdPrintMode,    kCmd3DGraphTypes,
                          kCmdCarbonateCalcs, kCmdOutputSize,   kCmdOutputWindows,
                          kCmdChooseIons,     kCmdChooseScales, kCmdTechnicalManual,
                          kCmdProgramUsage,   kCmdOrdering};
    for (int id : always) {
        EXPECT_TRUE(HasCommandHandler(id)) << id;
        EXPECT_FALSE(Grayed(bar, id)) << id;
    }
    // Only the handler is checked for these two; their menu state is left out.
    for (int id : {kCmdConstantValues, kCmdNullDisplayOption})
        EXPECT_TRUE(HasCommandHandler(id)) << id;

    // The reports: grayed until their water, profile or target exists.
    const int reports[] = {kCmdPrintSource,     kCmdPrintTemperatureImpact, kCmdPrintPhImpact,
                           kCmdPrintAtPhTarget, kCmdPrintAtDicTarget,       kCmdPrintAtIndexTarget};
    // The records are set directly, not through a form, so RefreshMenuState has to run before the
    // menu is read again.
    SourceEntered = 0;
    StoredWaters[WaterSlot::Source].entered = 0;
    ComputedFlags = ComputedFlagsRecord{};
    RefreshMenuState();
    for (int id : reports) {
        EXPECT_TRUE(HasCommandHandler(id)) << id;
        EXPECT_TRUE(Grayed(bar, id)) << id;
    }
    SourceEntered = 1;
    StoredWaters[WaterSlot::Source].entered = 1;
    RefreshMenuState();
    // With a source water but no profile, the two reports differ, which shows that each follows
    // its own condition.
    EXPECT_FALSE(Grayed(bar, kCmdPrintSource));
    EXPECT_TRUE(Grayed(bar, kCmdPrintPhImpact));
    ComputedFlags.tempProfile = ComputedFlags.phProfile = 1;
    ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = 1;
    RefreshMenuState();
    for (int id : reports)
        EXPECT_FALSE(Grayed(bar, id)) << id;
    // These records are globals that outlive this test, so they go back to their empty state for
    // the tests after it.
    SourceEntered = 0;
    StoredWaters[WaterSlot::Source].entered = 0;
    ComputedFlags = ComputedFlagsRecord{};
}

} // namespace
