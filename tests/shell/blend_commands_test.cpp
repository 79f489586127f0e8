// The blend commands of the main window: Select Blending Parameters opens the mixing-zone dialog
// by the desktop's width and keeps what OK stored.
#include "main_window_fixture.h"

#include "platform/controls.h"
#include "platform/user.h"
#include "resources/command_ids.h"
#include "resources/dialog_mixing_zone.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

namespace {

class BlendCommandsTest : public MainWindowTest {};

TEST_F(BlendCommandsTest, SelectBlendingParametersOpensTheMixingZoneDialog) {
    HWND window = Start();
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int expected = desktop.right - desktop.left <= 1000 ? 377 : 71;
    TestingScriptNextDialog(expected, [](HWND d) {
        TestingTypeText(d, MixingZoneId::HighPercent, "60");
        TestingClickButton(d, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdBlendParameters, 0);
    ASSERT_FALSE(TestingDialogsOpened().empty());
    EXPECT_EQ(TestingDialogsOpened().back(), expected);
    EXPECT_EQ(BlendSettings.HighPercent, 60.0f);
    EXPECT_EQ(BlendRanges.PercentWaterOne.High, 60.0f);
}

} // namespace
