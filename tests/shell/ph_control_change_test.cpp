// A change of the pH control in Select Parameters after a mix or a blend: the mixed water's page
// text (COPY ALL of MIXED WATER CHEMISTRY) and the blend chemistry page show the water computed
// under the new control beside its own feed rows, right after OK and after the next Mix or
// Blend: the values of the same mix or blend computed afresh under that control.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "pages/column_pages.h"
#include "pages/result_page.h"
#include "platform/dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_what_if.h"
#include "scenarios/blend.h"
#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "ui/formatters.h"

#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace WhatIfId;

std::string Value7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    std::string s = text;
    return s.substr(s.find_first_not_of(' '));
}

std::string Fixed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    text[7] = '\0';
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The number after `label` on the first line of the text that holds the label: the first word
// after it that reads whole as a number. Empty without one.
std::string ValueAfter(const std::string& text, const std::string& label) {
    for (const std::string& line : Lines(text)) {
        const std::size_t at = line.find(label);
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + label.size()));
        for (std::string word; words >> word;) {
            char* end = nullptr;
            std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0')
                return word;
        }
        return "";
    }
    return "";
}

// One change of the pH control in the dialog, the boxes a blend computed under it shows (the
// blend's own target that no chemical of the control can reach), and whether it changes what
// doses the blend (the pH control's own target does not).
struct Change {
    const char* name;
    std::function<void(HWND)> act;
    int blendBoxes;
    bool dosesTheBlend = true;
};

const Change kChanges[] = {
    {"Acids NONE", [](HWND d) { TestingClickButton(d, AcidNone); }, 1},
    {"hydrochloric acid", [](HWND d) { TestingClickButton(d, AcidHydrochloric); }, 0},
    {"pH target 7.2", [](HWND d) { TestingTypeText(d, PhTarget, "7.2"); }, 0, false},
    {"caustic soda as well",
     [](HWND d) {
         TestingClickButton(d, AlkaliCausticSoda);
         TestingTypeText(d, PhTarget, "8.8");
     },
     0},
};

void AnswerBoxes(int n) {
    for (int i = 0; i < n; ++i)
        TestingAnswerMessageBoxes({IDOK});
}

class PhControlChangeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        ResetMixSources();
        window_ = Start();
        UnitSettings.choices[UnitField::Temperature] = 1;
        ConcentrationBasis = BasisMgL;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::None;
        // FILES > New: sulfuric acid to pH 7.6.
        SendMessageA(window_, WM_COMMAND, kCmdNew, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(PhControlMode, 1);
        ASSERT_EQ(TargetSettings.PhTarget, 7.6f);
    }
    void TearDown() override {
        for (OpenPageEntry& e : OpenPageRegistry)
            e = {0, nullptr};
        MainWindowTest::TearDown();
    }

    // A hard cooling water at 35 C and a soft make-up at 15 C, as the two waters.
    static void FillWaters(float* one, float* two) {
        FillCoolingWater(one, 8.3f, 96.2f, 250.0f, 250.0f);
        one[IonSlot::Magnesium] = 29.2f;
        one[IonSlot::Sodium] = 200.0f;
        one[IonSlot::Sulfate] = 300.0f;
        one[IonSlot::Silica] = 60.0f;
        one[IonSlot::Temperature] = 35.0f;
        FillCoolingWater(two, 7.6f, 10.0f, 20.0f, 60.0f);
        two[IonSlot::Magnesium] = 2.0f;
        two[IonSlot::Sodium] = 40.0f;
        two[IonSlot::Sulfate] = 15.0f;
        two[IonSlot::Silica] = 8.0f;
        two[IonSlot::Temperature] = 15.0f;
    }

    // The two waters as multi-mix sources at 60 and 40 %, each recalculated as its entry is.
    static void EnterMixSources() {
        float waters[2][IonSlot::Count];
        FillWaters(waters[0], waters[1]);
        const float weights[] = {60.0f, 40.0f};
        for (int s = 0; s < 2; ++s) {
            CopyAnalysisValues(MixSourceStore.waters[s].values, waters[s]);
            MixSourceStore.weightPercent[s] = weights[s];
            MixSourceStore.present[s] = 1;
            MixSourceStore.lastSourceIndex = s;
            MixSourceIndex = s;
            ActivateMixSource();
        }
    }

    // The two waters as water one and water two.
    static void EnterBlendWaters() {
        float waters[2][IonSlot::Count];
        FillWaters(waters[0], waters[1]);
        for (int w = 1; w <= 2; ++w) {
            CopyAnalysisValues(StoredWaters[w].analysis.values, waters[w - 1]);
            RecalcStoredWater(nullptr, w);
            StoredWaters[w].entered = 1;
        }
    }

    // Select Parameters with the change, then OK, which shows `boxes` message boxes.
    void ChangeControl(const Change& change, int boxes) {
        const std::size_t before = TestingMessageBoxesShown().size();
        AnswerBoxes(boxes);
        TestingScriptNextDialog(kDialogWhatIf, [&](HWND dialog) {
            change.act(dialog);
            TestingClickButton(dialog, IDOK);
        });
        SendMessageA(window_, WM_COMMAND, kCmdWhatIfParameters, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(TestingMessageBoxesShown().size(), before + static_cast<std::size_t>(boxes));
        for (std::size_t i = before; i < TestingMessageBoxesShown().size(); ++i)
            EXPECT_NE(TestingMessageBoxesShown()[i].text.find("cannot be reached"),
                      std::string::npos);
    }

    static std::string MixedWaterText() {
        HWND page = OpenPageRegistry[PageRole::MixedChemistry].window;
        EXPECT_NE(page, nullptr);
        TestingSetClipboardFromOtherProgram("text/plain", "held before");
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
        return TestingClipboardMimeData("text/plain");
    }

    // The mixed water's pH, sulfate and chloride and its feed rows in the text are those of the
    // mix computed afresh under the control now in effect.
    void ExpectMixOfTheControl(const std::string& text) {
        const MixResultRecord shown = MixResult;
        MixResultPresent = 0; // a full mix under the present control
        ASSERT_EQ(CalcMultiMix(window_), 1);
        const MixResultRecord& fresh = MixResult;
        const float* water = fresh.water.values;
        EXPECT_EQ(ValueAfter(text, "  pH"), Value7(water[IonSlot::Ph]));
        EXPECT_EQ(ValueAfter(text, "Sulfate"), Value7(water[IonSlot::Sulfate]));
        EXPECT_EQ(ValueAfter(text, "Chloride"), Value7(water[IonSlot::Chloride]));
        EXPECT_EQ(shown.water.values[IonSlot::Ph], water[IonSlot::Ph]);
        const bool acid = PhControlMode == 1 || PhControlMode == 3;
        const bool alkali = PhControlMode == 2 || PhControlMode == 3;
        const char* acidName = AcidFeedName(UnitSettings.acidChoice);
        const char* alkaliName = AlkaliFeedName(UnitSettings.alkaliChoice);
        for (const char* name : {"98% Sulfuric Acid", "35% Hydrochloric Acid", "Caustic Soda"}) {
            const bool row = (acid && std::strcmp(name, acidName) == 0) ||
                             (alkali && std::strcmp(name, alkaliName) == 0);
            EXPECT_EQ(text.find(name) != std::string::npos, row) << name;
        }
        if (acid) {
            EXPECT_EQ(ValueAfter(text, acidName), Value7(fresh.acidFeed));
        }
        if (alkali) {
            EXPECT_EQ(ValueAfter(text, alkaliName), Value7(fresh.alkaliFeed));
        }
        EXPECT_EQ(shown.acidFeed, fresh.acidFeed);
        EXPECT_EQ(shown.alkaliFeed, fresh.alkaliFeed);
    }

    HWND window_ = nullptr;
};

// The road: New's sulfuric acid to 7.6, MIX, a change in Select Parameters, then Mix.
TEST_F(PhControlChangeTest, TheMixedWaterTextShowsTheWaterOfTheControlWithItsFeedRows) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::None;
        PhControlMode = 1;
        TargetSettings.PhTarget = TargetSettings.TargetPh = 7.6f;
        MixResultPresent = 0;
        EnterMixSources();
        SendMessageA(window_, WM_COMMAND, kCmdMix, 0);
        TestingPumpUntilIdle();
        const std::string dosed = MixedWaterText();
        ASSERT_GT(MixResult.acidFeed, 1.0f);
        ASSERT_EQ(ValueAfter(dosed, "  pH"), "7.60");
        ASSERT_EQ(ValueAfter(dosed, "98% Sulfuric Acid"), Value7(MixResult.acidFeed));
        // The sources' sulfate as their recalculations balanced them, at their weights.
        const float undosedSulfate = 0.6f * MixSourceStore.waters[0].values[IonSlot::Sulfate] +
                                     0.4f * MixSourceStore.waters[1].values[IonSlot::Sulfate];
        ASSERT_GT(MixResult.water.values[IonSlot::Sulfate], undosedSulfate + 10.0f);

        // The dialog leaves the working water as the mix left it.
        float working[IonSlot::Count];
        CopyAnalysisValues(working, WorkingAnalysis.values);
        ChangeControl(change, 0);
        for (int j = 0; j < IonSlot::Count; ++j)
            EXPECT_EQ(WorkingAnalysis.values[j], working[j]) << j;
        {
            SCOPED_TRACE("right after OK");
            ExpectMixOfTheControl(MixedWaterText());
        }
        SendMessageA(window_, WM_COMMAND, kCmdMix, 0);
        TestingPumpUntilIdle();
        {
            SCOPED_TRACE("after Mix");
            ExpectMixOfTheControl(MixedWaterText());
        }
        if (PhControlMode == 0) {
            // Without pH control: the two waters mixed, no acid in them.
            EXPECT_EQ(ValueAfter(MixedWaterText(), "Sulfate"), Value7(undosedSulfate));
            EXPECT_NE(ValueAfter(MixedWaterText(), "  pH"), "7.60");
        }
        CloseAllResultPages();
        for (OpenPageEntry& e : OpenPageRegistry)
            e = {0, nullptr};
    }
}

// OK stores the values before its feed question; Yes there keeps the dialog open, and Cancel
// then leaves the stored control in effect: the mix follows it (its own feed question answered).
TEST_F(PhControlChangeTest, CancelAfterAFeedQuestionLeavesTheMixOfTheStoredControl) {
    EnterMixSources();
    SendMessageA(window_, WM_COMMAND, kCmdMix, 0);
    TestingPumpUntilIdle();
    ASSERT_GT(MixResult.acidFeed, 1.0f);
    const std::size_t before = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDYES, IDNO}); // change? yes; abort the mix? no
    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingClickButton(dialog, AcidCarbonDioxide);
        TestingTypeText(dialog, PhTarget, "6.5");
        TestingClickButton(dialog, IDOK);
        TestingClickButton(dialog, IDCANCEL);
    });
    SendMessageA(window_, WM_COMMAND, kCmdWhatIfParameters, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingMessageBoxesShown().size(), before + 2);
    EXPECT_EQ(TestingMessageBoxesShown()[before + 1].text, kCo2Warning);
    ASSERT_EQ(UnitSettings.acidChoice, AcidKind::CarbonDioxide);
    ASSERT_EQ(TargetSettings.PhTarget, 6.5f);
    const std::string text = MixedWaterText();
    EXPECT_EQ(ValueAfter(text, "  pH"), "6.50");
    TestingAnswerMessageBoxes({IDNO});
    ExpectMixOfTheControl(text);
}

// The blend's own pH control (as a workspace file sets it) doses with the pH control's chemicals:
// its page shows the feed rows of the chemicals that dosed the waters it shows.
TEST_F(PhControlChangeTest, TheBlendPageShowsTheWatersOfTheControlWithTheirFeedRows) {
    EnterBlendWaters();
    BlendSettings.PhControlMode = 1;
    BlendSettings.PhTarget = 7.4f;
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::None;
        PhControlMode = 1;
        TargetSettings.PhTarget = TargetSettings.TargetPh = 7.6f;
        ComputedFlags.blendTable = 0;
        SendMessageA(window_, WM_COMMAND, kCmdBlend, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(ComputedFlags.blendTable, 1);
        ASSERT_GT(BlendProfile.acidFeed[3], 1.0f);
        for (std::int16_t& grid : ComputedFlags.blendGrid)
            grid = 1; // grids of the old control

        ChangeControl(change, change.blendBoxes);
        // The blend's three grids, dosed by the same control, are computed again when next shown.
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(ComputedFlags.blendGrid[g], change.dosesTheBlend ? 0 : 1) << "grid " << g;
        const ProfileTableRecord shown = BlendProfile;
        HWND page = OpenPageRegistry[PageRole::BlendChemistry].window;
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> lines = TestingWindowLines(page);
        // The blend computed afresh under the control now in effect.
        ComputedFlags.blendTable = 0;
        AnswerBoxes(change.blendBoxes);
        CalcBlend(window_);
        const ProfileTableRecord& fresh = BlendProfile;
        auto row = [&](const char* label) -> std::string {
            const std::size_t n = std::strlen(label);
            for (const std::string& line : lines)
                if (line.size() >= 4 + n && line.compare(4, n, label) == 0)
                    return line;
            return "";
        };
        const std::string ph = row("pH");
        const std::string sulfate = row("Sulfate");
        const std::string acid = row(ColumnAcidName(UnitSettings.acidChoice));
        ASSERT_FALSE(ph.empty());
        ASSERT_FALSE(sulfate.empty());
        ASSERT_FALSE(acid.empty()) << ColumnAcidName(UnitSettings.acidChoice);
        auto cell = [](const std::string& line, int k) {
            const std::size_t c = 24 + 8 * static_cast<std::size_t>(k);
            return c < line.size() ? line.substr(c, 7) : std::string();
        };
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(cell(ph, k), Fixed("%7.2f", fresh.waters[k][IonSlot::Ph]));
            EXPECT_EQ(cell(sulfate, k), Fixed("%7.1f", fresh.waters[k][IonSlot::Sulfate]));
            EXPECT_EQ(cell(acid, k), Fixed("%7.2f", fresh.acidFeed[k]));
            EXPECT_EQ(shown.acidFeed[k], fresh.acidFeed[k]);
            EXPECT_EQ(shown.waters[k][IonSlot::Chloride], fresh.waters[k][IonSlot::Chloride]);
        }
    }
}

} // namespace
