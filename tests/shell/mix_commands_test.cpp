// The Mix command (345) and the pages of the multi-mix input (344): one source is refused with the
// two-waters message, the weights are scaled to 100, the mix is made and stamped with its date,
// exactly the pages that display entries 8 to 11 (4 and 5 after the input) allow are opened in
// their cascade, and ActiveWaterSlot is left as it was; the mixed water's time is the same after
// a start and after a source water was entered.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/dates.h"
#include "input/mix_input.h"
#include "pages/result_page.h"
#include "platform/dialog_template.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_water_form.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class MixCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        ResetMixSources();
        MixResultPresent = 0;
        MixDisplayResults = MixPrintResults = 0;
        for (OpenPageEntry& e : OpenPageRegistry)
            e = {0, nullptr};
    }
    void TearDown() override {
        for (OpenPageEntry& e : OpenPageRegistry)
            e = {0, nullptr};
        MainWindowTest::TearDown();
    }
    void Sources(int n, float weight) {
        for (int k = 0; k < n; ++k) {
            float* v = MixSourceStore.waters[k].values;
            v[IonSlot::Ph] = 7.5f;
            v[IonSlot::Calcium] = 30.0f * static_cast<float>(k + 1);
            v[IonSlot::MAlkalinity] = v[IonSlot::TotalAlkalinity] = 120.0f;
            v[IonSlot::Chloride] = 100.0f;
            // 25 deg C in the temperature unit of the moment: the mix input refuses 25 deg F.
            const int unit = UnitSettings.choices[UnitField::Temperature];
            v[IonSlot::Temperature] = unit == 0 ? 77.0f : unit == 1 ? 25.0f : 298.15f;
            MixSourceStore.weightPercent[k] = weight;
            MixSourceStore.present[k] = 1;
            MixSourceIndex = k;
            MixSourceStore.lastSourceIndex = k;
            ActivateMixSource();
        }
    }
    static bool Open(int role) {
        return OpenPageRegistry[role].open != 0 && IsWindow(OpenPageRegistry[role].window);
    }
    static POINT TopLeft(int role) {
        RECT r{};
        GetWindowRect(OpenPageRegistry[role].window, &r);
        return {r.left, r.top};
    }
};

TEST_F(MixCommandsTest, OneSourceIsRefusedWithTheTwoWatersMessage) {
    HWND window = Start();
    Sources(1, 100.0f);
    ActiveWaterSlot = WaterSlot::WaterOne;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdMix, 0);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "I'm sorry.  You must enter at least two (2) water analyses to Multi-Mix!");
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
    EXPECT_EQ(MixResultPresent, 0);
    EXPECT_FALSE(Open(PageRole::MixSourceChemistry));
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterOne);
}

TEST_F(MixCommandsTest, MixScalesTheWeightsMixesAndOpensThePagesTheConfigurationAllows) {
    HWND window = Start();
    Sources(3, 30.0f);
    ActiveWaterSlot = WaterSlot::WaterTwo;
    struct Case {
        int flags[4];  // entries 8, 9, 10, 11
        bool pages[4]; // sources chemistry, sources indicators, mixed indicators, mixed chemistry
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {true, true, true, true}},
        {{1, 0, 0, 0}, {false, true, true, true}},
        {{0, 1, 0, 1}, {true, false, false, true}},
        {{0, 0, 1, 0}, {true, true, true, false}}, // entry 10 stops the command there
    };
    const int roles[] = {PageRole::MixSourceChemistry, PageRole::MixSourceIndicators,
                         PageRole::MixedIndicators, PageRole::MixedChemistry};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags[0] * 1000 + c.flags[1] * 100 + c.flags[2] * 10 + c.flags[3]);
        CloseResultPageRoles({roles[0], roles[1], roles[2], roles[3]});
        for (int i = 0; i < 4; ++i)
            DisplayConfig.CoolingTowerWindowFlags[8 + i] = c.flags[i];
        SendMessageA(window, WM_COMMAND, kCmdMix, 0);
        TestingPumpUntilIdle();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Open(roles[i]), c.pages[i]) << i;
        EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterTwo);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(MixSourceStore.weightPercent[k], 100.0f / 3, 1e-4f) << k;
    EXPECT_NEAR(MixResult.water.values[IonSlot::Calcium], 60.0f, 1e-3f);
    EXPECT_EQ(MixResultPresent, 2);
    EXPECT_EQ(MixDate, CurrentDateCode());
    const std::int32_t report = MixResult.water.reportDate;
    const std::int32_t sampled = MixResult.water.sampleDate;
    EXPECT_EQ(report, MixDate);
    EXPECT_EQ(sampled, MixDate);

    // All four: each page a cascade step of 4 cells and 3 lines after the one before.
    CloseResultPageRoles({roles[0], roles[1], roles[2], roles[3]});
    for (int i = 0; i < 4; ++i)
        DisplayConfig.CoolingTowerWindowFlags[8 + i] = 0;
    SendMessageA(window, WM_COMMAND, kCmdMix, 0);
    TestingPumpUntilIdle();
    const CellMetrics cell = ReadCellMetrics(window);
    for (int i = 0; i < 4; ++i) {
        const POINT p = TopLeft(roles[i]);
        EXPECT_EQ(p.x, (3 + 4 * i) * cell.width) << i;
        EXPECT_EQ(p.y, (3 + 3 * i) * cell.height) << i;
    }
    EXPECT_TRUE(TestingWindowShows(OpenPageRegistry[PageRole::MixedChemistry].window, "CATIONS"));
}

TEST_F(MixCommandsTest, AZeroWeightSumOpensNoPage) {
    HWND window = Start();
    Sources(2, 0.0f);
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdMix, 0);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text, kMixWeightsZero);
    EXPECT_FALSE(Open(PageRole::MixSourceChemistry));
    EXPECT_FALSE(Open(PageRole::MixedChemistry));
}

TEST_F(MixCommandsTest, TheInputOpensTheSourcePagesByEntriesFourAndFive) {
    HWND window = Start();
    Sources(2, 50.0f);
    ActiveWaterSlot = WaterSlot::WaterOne;
    struct Case {
        int chemistryFlag, indicatorFlag;
        bool chemistry, indicators;
    };
    for (const Case c :
         {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false}}) {
        SCOPED_TRACE(c.chemistryFlag * 10 + c.indicatorFlag);
        CloseResultPageRoles({PageRole::MixSourceChemistry, PageRole::MixSourceIndicators});
        DisplayConfig.CoolingTowerWindowFlags[4] = c.chemistryFlag;
        DisplayConfig.CoolingTowerWindowFlags[5] = c.indicatorFlag;
        TestingScriptNextDialog(ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN),
                                                      kDialogMixInputSmall, kDialogMixInputMedium,
                                                      kDialogMixInputLarge),
                                [](HWND dialog) { TestingClickButton(dialog, kMixMix); });
        SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(Open(PageRole::MixSourceChemistry), c.chemistry);
        EXPECT_EQ(Open(PageRole::MixSourceIndicators), c.indicators);
        EXPECT_FALSE(Open(PageRole::MixedChemistry));
        EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterOne);
        // MIX stamps the mix with its date.
        const std::int32_t report = MixResult.water.reportDate;
        EXPECT_EQ(report, MixDate);
    }
}

// The mixed water's pages left open from a mix show the next one made from the input: a source's
// calcium changed and MIX, the open chemistry page reads the new mix (it went on showing the old
// one until something else repainted it).
TEST_F(MixCommandsTest, AMixFromTheInputRepaintsTheOpenMixedWaterPages) {
    HWND window = Start();
    Sources(2, 50.0f);
    for (int i = 0; i < 4; ++i)
        DisplayConfig.CoolingTowerWindowFlags[8 + i] = 0;
    SendMessageA(window, WM_COMMAND, kCmdMix, 0);
    TestingPumpUntilIdle();
    ASSERT_TRUE(Open(PageRole::MixedChemistry));
    HWND page = OpenPageRegistry[PageRole::MixedChemistry].window;
    auto calciumLine = [page] {
        for (const std::string& line : TestingWindowLines(page))
            if (line.find("Calcium(as Ca)") != std::string::npos)
                return line;
        return std::string();
    };
    EXPECT_NE(calciumLine().find("45.00"), std::string::npos) << calciumLine();

    TestingScriptNextDialog(ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN),
                                                  kDialogMixInputSmall, kDialogMixInputMedium,
                                                  kDialogMixInputLarge),
                            [](HWND dialog) {
                                TestingTypeText(dialog, 1010, "90"); // the last source's calcium
                                TestingClickButton(dialog, kMixMix);
                            });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    TestingPumpUntilIdle();
    ASSERT_NEAR(MixResult.water.values[IonSlot::Calcium], 60.0f, 1e-3f);
    ASSERT_EQ(OpenPageRegistry[PageRole::MixedChemistry].window, page);
    EXPECT_NE(calciumLine().find("60.00"), std::string::npos) << calciumLine();
}

// The records as a start leaves them: the mix store is not reset first.
class MixedWaterTimeTest : public MainWindowTest {
protected:
    // The multi-mix input as a user fills it, leaving each source's residence time as the form
    // offers it: the first water at 60 %, ADD NEW and the second at 40 %, then MIX.
    void EnterMix(HWND window, const TypedWater& first, const TypedWater& second) {
        const int form = ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                               kDialogMixInputMedium, kDialogMixInputLarge);
        TestingScriptNextDialog(form, [first](HWND dialog) {
            scenario::TypeWater(dialog, first);
            TestingTypeText(dialog, kMixWeight, "60");
            TestingClickButton(dialog, IDOK);
        });
        TestingAnswerMessageBoxes({IDYES}); // a new source after the last one
        TestingScriptNextDialog(form, [second](HWND dialog) {
            TestingClickButton(dialog, kMixAddNext);
            scenario::TypeWater(dialog, second);
            TestingTypeText(dialog, kMixWeight, "40");
            TestingClickButton(dialog, kMixMix);
        });
        SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
        TestingPumpUntilIdle();
    }
};

// The mixed water's time is its first source's residence time, and a source left at the time its
// form offers has its own, the 180 s of a start and of a new workspace, whatever ran before the
// mix: a start (whose current residence time is a day), or a source water entered with a residence
// time of an hour (which becomes the current one). Its page and its COPY read 3 minutes.
TEST_F(MixedWaterTimeTest, TheMixedWatersTimeIsTheSameWhateverRanBefore) {
    struct History {
        const char* name;
        const char* sourceResidence; // typed into the source water's form first; none when null
    };
    const History histories[] = {
        {"after a start", nullptr},
        {"after a source water was entered", "3600"},
    };
    for (const History& h : histories) {
        SCOPED_TRACE(h.name);
        HWND window = Restart();
        scenario::UseTypedUnits();
        if (h.sourceResidence != nullptr) {
            TypedWater water = scenario::TableOfWaters()[1];
            water.fields.push_back({kWformResidenceTime, h.sourceResidence});
            scenario::EnterWater(window, kCmdSourceWater, water);
            ASSERT_EQ(SystemSpec.ResidenceTime, 3600.0f);
        }
        EnterMix(window, scenario::TableOfWaters()[1], scenario::SecondWater());
        SendMessageA(window, WM_COMMAND, kCmdMix, 0);
        TestingPumpUntilIdle();
        HWND page = scenario::RoleWindow(PageRole::MixedIndicators);
        ASSERT_NE(page, nullptr);
        // Without a product the operating conditions stand at column 22: the unit inside the
        // label's parentheses, the number ending at column 57.
        const std::vector<std::string> lines = TestingWindowLines(page);
        const int row = scenario::LineOf(lines, "Time(", 22);
        ASSERT_GE(row, 0);
        EXPECT_EQ(lines[row].substr(22, 11), "Time(mins):");
        EXPECT_EQ(scenario::CellAt(lines, row, 50), "3.00");
        const std::string copy = scenario::CopyText(page);
        const std::size_t at = copy.find("Time(");
        ASSERT_NE(at, std::string::npos) << copy;
        const std::string line = copy.substr(at, copy.find('\n', at) - at);
        EXPECT_EQ(line.substr(0, 10), "Time(mins)") << line;
        const std::vector<double> numbers = scenario::NumbersIn(line.substr(10));
        ASSERT_EQ(numbers.size(), 1u) << line;
        EXPECT_EQ(numbers[0], 3.0) << line;
    }
}

} // namespace
