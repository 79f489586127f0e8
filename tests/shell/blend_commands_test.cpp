// The blend commands of the main window: Select Blending Parameters opens the mixing-zone dialog
// by the desktop's width and keeps what OK stored.
#include "main_window_fixture.h"

#include "platform/controls.h"
#include "platform/user.h"
#include "resources/command_ids.h"
#include "resources/dialog_mixing_zone.h"
#include "pages/result_page.h"
#include "scenarios/recalc_water.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Sends the blend commands to a running main window and reads the results from the global records.
// One test types a percentage into the scripted parameters dialog; the other sends Blend without
// waters, then fills both water slots and repeats it under different page flags. The records
// outlast each command, so the second test closes and clears the pages between its cases.
class BlendCommandsTest : public MainWindowTest {};

TEST_F(BlendCommandsTest, SelectBlendingParametersOpensTheMixingZoneDialog) {
    HWND window = Start();
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Measured at run time, so the test holds on any screen: 800 pixels wide expects 377, 1024
    // expects 71.
    const int expected = desktop.right - desktop.left <= 1000 ? 377 : 71;
    TestingScriptNextDialog(expected, [](HWND d) {
        TestingTypeText(d, MixingZoneId::HighPercent, "60");
        TestingClickButton(d, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdBlendParameters, 0);
    ASSERT_FALSE(TestingDialogsOpened().empty());
    EXPECT_EQ(TestingDialogsOpened().back(), expected);
    EXPECT_EQ(BlendSettings.HighPercent, 60.0f);
    // OK stores the typed value twice, in the settings and as the upper end of the blend range.
    EXPECT_EQ(BlendRanges.PercentWaterOne.High, 60.0f);
}

// Fills slots 1 and 2 directly, without the input dialogs. Each slot is zeroed before its ions are
// set, and recalculated only once they are all in place.
void TwoWaters() {
    for (int w = 1; w <= 2; ++w) {
        float* v = StoredWaters[w].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = w == 1 ? 7.8f : 8.3f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = w == 1 ? 150.0f : 50.0f;
        v[IonSlot::Calcium] = 60.0f;
        v[IonSlot::Chloride] = 100.0f;
        v[IonSlot::Temperature] = 25.0f;
        RecalcStoredWater(nullptr, w);
        StoredWaters[w].entered = 1;
    }
}

TEST_F(BlendCommandsTest, BlendWithoutBothWatersWarnsAndWithThemOpensThePagesByTheConfiguration) {
    HWND window = Start();
    // Answers the warning box that the refused command shows.
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdBlend, 0);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "You must input a Water One and a Water Two analysis before performing "
              "calculations!");
    EXPECT_EQ(ComputedFlags.blendTable, 0);
    EXPECT_EQ(OpenPageRegistry[PageRole::BlendChemistry].open, 0);

    TwoWaters();
    // A nonzero flag keeps its page closed: {1, 0} expects no chemistry page but still the
    // indicators.
    struct Case {
        int chemistryFlag, indicatorFlag;
        bool chemistry, indicators;
    };
    for (const Case c :
         {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false}}) {
        SCOPED_TRACE(c.chemistryFlag * 10 + c.indicatorFlag);
        // Without this, the chemistry page opened by the first case would still count as open in
        // the second, which expects it closed.
        CloseAllResultPages();
        for (OpenPageEntry& e : OpenPageRegistry)
            e = {0, nullptr};
        DisplayConfig.CoolingTowerWindowFlags[6] = c.chemistryFlag;
        DisplayConfig.CoolingTowerWindowFlags[7] = c.indicatorFlag;
        SendMessageA(window, WM_COMMAND, kCmdBlend, 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(ComputedFlags.blendTable, 1);
        EXPECT_EQ(OpenPageRegistry[PageRole::BlendChemistry].open != 0, c.chemistry);
        EXPECT_EQ(OpenPageRegistry[PageRole::BlendIndicators].open != 0, c.indicators);
        // The text is looked for only when the page should be open, since otherwise there is no
        // window to read.
        if (c.indicators) {
            EXPECT_TRUE(TestingWindowShows(OpenPageRegistry[PageRole::BlendIndicators].window,
                                           "SATURATION LEVEL"));
        }
    }
    EXPECT_EQ(ProfileKind, 3);
}

} // namespace
