// The one-page summary names the source water and shows it, whatever ran before it: after the pH
// profile and a blend under its own pH control (which leaves water one, dosed to the blend's
// target, in the working analysis), its header, its rows and its graphs read as on a fresh start,
// with either prediction method and in every carbon mode; a summary opened before the blend
// repaints the same.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "resources/command_ids.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <string>
#include <vector>

using namespace scenario;

namespace {

// A hard source water and two softer waters to blend, typed in mg/L with the alkalinity as CaCO3,
// degrees Celsius.
TypedWater SourceWater() {
    return Water("source water", "Cooling", "8.3", "200", "60", "150", "10", "250", "300", "250",
                 "40", "35");
}
TypedWater WaterOne() {
    return Water("water one", "One", "7.8", "80", "25", "60", "5", "90", "100", "150", "15", "30");
}
TypedWater WaterTwo() {
    return Water("water two", "Two", "7.2", "20", "5", "15", "2", "20", "10", "60", "8", "20");
}

// What the summary draws, as character cells: each text at its place, in drawing order.
std::vector<std::string> Drawn(HWND summary) {
    InvalidateRect(summary, nullptr, TRUE);
    UpdateWindow(summary);
    TestingPumpUntilIdle();
    std::vector<std::string> cells;
    for (const TestingDrawnText& t : TestingWindowTexts(summary))
        cells.push_back(std::to_string(t.left) + "," + std::to_string(t.top) + " " + t.text);
    return cells;
}

// The drawn text right of `label` on its line (the value cell of a chemistry row).
std::string ValueRightOf(HWND summary, const std::string& label) {
    const std::vector<TestingDrawnText> texts = TestingWindowTexts(summary);
    for (const TestingDrawnText& t : texts) {
        if (t.text != label)
            continue;
        for (const TestingDrawnText& v : texts)
            if (v.top == t.top && v.left > t.left && !v.text.empty() &&
                v.text.find_first_not_of(' ') != std::string::npos &&
                v.text.find_first_of("0123456789") != std::string::npos)
                return v.text.substr(v.text.find_first_not_of(' '));
    }
    return "";
}

class OnePageSourceWater : public MainWindowTest {
protected:
    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // A fresh program with the three waters entered under the case's settings.
    void Session(std::int16_t method, std::int16_t carbonMode) {
        window_ = window_ == nullptr ? Start() : Restart();
        UseTypedUnits();
        UnitSettings.carbonConservationMode = carbonMode;
        PhPredictionMethod = method;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ProfileRanges.Ph = {7.4f, 9.2f, 8.3f};
        ProfileRanges.Temperature = {20.0f, 50.0f, 35.0f};
        BlendSettings.LowPercent = 0.0f;
        BlendSettings.HighPercent = 100.0f;
        // A target the acid reaches from every point of the blend, which says nothing then.
        BlendSettings.PhTarget = 6.9f;
        BlendSettings.PhControlMode = 3;
        BlendSettings.BlendPhPredictionMethod = method;
        EnterWater(window_, kCmdSourceWater, SourceWater());
        EnterWater(window_, kCmdWaterOne, WaterOne());
        EnterWater(window_, kCmdWaterTwo, WaterTwo());
    }

    HWND Summary() { return TestingFindWindow("DisplayOTWaterOnePage"); }

    HWND window_ = nullptr;
};

TEST_F(OnePageSourceWater, AfterTheProfileAndABlendItReadsAsOnAFreshStart) {
    for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}}) {
        for (std::int16_t carbonMode = 0; carbonMode <= 3; ++carbonMode) {
            SCOPED_TRACE("prediction method " + std::to_string(method) + ", carbon mode " +
                         std::to_string(carbonMode));
            Session(method, carbonMode);
            Command(kCmdOnePagePh);
            ASSERT_NE(Summary(), nullptr);
            const std::vector<std::string> fresh = Drawn(Summary());
            // The header is the source water's, as typed (mg/L, degrees Celsius).
            EXPECT_TRUE(TestingWindowShows(Summary(), "Cooling"));
            EXPECT_EQ(ValueRightOf(Summary(), "Calcium(as Ca)"), "200.00");
            EXPECT_EQ(ValueRightOf(Summary(), "Magnesium(as Mg)"), "60.00");
            EXPECT_EQ(ValueRightOf(Summary(), "Sample pH"), "8.30");

            Session(method, carbonMode);
            Command(kCmdVaryPh);
            Command(kCmdOnePagePh); // opened before the blend
            ASSERT_NE(Summary(), nullptr);
            Command(kCmdBlend);
            ASSERT_EQ(ComputedFlags.blendTable, 1);
            // The blend left water one at its target in the working analysis.
            ASSERT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Ph], 6.9f);
            ASSERT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Calcium], 80.0f);
            {
                SCOPED_TRACE("the summary opened before the blend, repainted");
                EXPECT_EQ(Drawn(Summary()), fresh);
            }
            Command(kCmdOnePagePh);
            {
                SCOPED_TRACE("the summary opened after the blend");
                ASSERT_NE(Summary(), nullptr);
                EXPECT_EQ(Drawn(Summary()), fresh);
                EXPECT_EQ(ValueRightOf(Summary(), "Calcium(as Ca)"), "200.00");
            }
        }
    }
}

} // namespace
