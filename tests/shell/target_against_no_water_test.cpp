// A D.I.C. target of a water that, heated to the evaluation temperature fed nothing, cannot be
// (its M alkalinity and other anions pass its cations), asked for through the menus as a user asks
// for it: the water typed into the source water's form in mg/L and F, SELECT PARAMETERS with
// "Translate Source pH", 98 % sulfuric acid and caustic soda, the D.I.C. target 60 and the
// evaluation at 230 F, then the D.I.C. target's command. No chemical is sold as the closest found
// against such a water: the box says none takes it closer, and the pages show it with nothing fed.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "resources/dialog_what_if.h"
#include "scenarios/target_drivers.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"

#include <cstring>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// The number a page shows in the value column (28) of the row whose label (column 4) begins with
// `label`, repainted first; empty without such a row.
std::string RowValue(HWND page, const std::string& label) {
    InvalidateRect(page, nullptr, TRUE);
    UpdateWindow(page);
    TestingPumpUntilIdle();
    for (const std::string& line : TestingWindowLines(page))
        if (line.size() >= 35 && line.compare(4, label.size(), label) == 0)
            return line.substr(28, 7);
    return "";
}

class TargetAgainstNoWater : public MainWindowTest {
protected:
    void TearDown() override {
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        MainWindowTest::TearDown();
    }
};

TEST_F(TargetAgainstNoWater, TheDicTargetIsShownAsItIsWithNothingFed) {
    HWND window = Start();
    UseTypedUnits();
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    EnterWater(window, kCmdSourceWater,
               Water("hot water", "Boiler feed", "9.3", "40", "10", "300", "0", "150", "150", "300",
                     "150", "120"));
    TestingResetDialogDriver();
    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingClickButton(dialog, WhatIfId::MethodTranslate);
        TestingClickButton(dialog, WhatIfId::AcidSulfuric);
        TestingClickButton(dialog, WhatIfId::AlkaliCausticSoda);
        TestingTypeText(dialog, WhatIfId::DicTarget, "60");
        TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "230");
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdWhatIfParameters, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 230.0f);
    ASSERT_EQ(TargetSettings.DicTarget, 60.0f);

    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdDicTarget, 0);
    TestingPumpUntilIdle();
    const std::vector<TestingMessageBox> boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& box = boxes[0].text;
    EXPECT_EQ(box.rfind("The Target D.I.C. 60.00 mg/L cannot be reached with the selected pH "
                        "control (below pH 9.30",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("its acid takes the water no meaningfully closer to it"), std::string::npos)
        << box;
    EXPECT_NE(box.find("Nothing is fed, and the source water is shown at its own pH, 9.30"),
              std::string::npos)
        << box;
    HWND chemistry = RoleWindow(PageRole::DicTargetChemistry);
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(RoleWindow(PageRole::DicTargetIndicators), nullptr);
    EXPECT_EQ(RowValue(chemistry, "pH"), "   9.30");
    EXPECT_EQ(RowValue(chemistry, "98% Sulfuric Acid"), "   0.00");
    EXPECT_EQ(RowValue(chemistry, "Caustic Soda"), "   0.00");
    EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);
}

} // namespace
