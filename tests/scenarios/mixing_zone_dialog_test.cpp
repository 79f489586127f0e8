// The mixing-zone dialog through the test driver: what OK stores, the re-entry boxes of pH,
// temperature and percent fields, Cancel after a re-entry changing nothing, the method radios,
// equal percentages, the defaults shown for values out of range, which results OK makes stale
// or recomputes at once, and the template by the desktop's width.
#include "scenarios/mixing_zone_dialog.h"

#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "resources/dialog_mixing_zone.h"
#include "scenarios/blend.h"
#include "scenarios/recalc_water.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace MixingZoneId;

// The buffer starts zeroed, so the result is an empty string when nothing is written into it. Text
// longer than 63 characters is cut, because the last byte is kept for the terminator.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The records, flags and unit choices these tests touch are globals, so each test begins from the
// state SetUp rebuilds. A test that needs other values sets them after SetUp and before its first
// Run.
class MixingZone : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        // Choice 1 selects degrees C, which the 21 and 54 checks and the wording of the range
        // message depend on. It is set after ResetUnitSettings so that the reset cannot overwrite
        // it.
        UnitSettings.choices[UnitField::Temperature] = 1;
        SetScenarioStartValues(1);
        ClearProfileRecords();
        // With no pH-alkalinity curve the user-defined radio is expected to be disabled, which the
        // first test checks.
        AlkPhCurvePresent = 0;
    }
    // A nonzero return from the final cleanup fails the test even if its body passed, so a test
    // must not leave a window behind.
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
    // The script has to be queued before the dialog opens, because opening is what plays it.
    // Callers capture locals by reference and check them right after Run, so the script must be
    // finished by the time OpenMixingZoneDialog returns.
    static void Run(TestingDialogScript script) {
        TestingScriptNextDialog(0, std::move(script));
        OpenMixingZoneDialog(nullptr);
    }
    // Copies only the message texts, in the order they were shown. A caption has to be read from
    // TestingMessageBoxesShown itself.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const TestingMessageBox& b : TestingMessageBoxesShown())
            texts.push_back(b.text);
        return texts;
    }
};

TEST_F(MixingZone, ShowsTheRecordsAndOkStoresEveryField) {
    std::string shown[7];
    // Both flags start at the opposite of what is expected later, so a script that never ran
    // cannot pass these checks.
    bool userDefined = true;
    bool defaultChecked = false;
    // Method 5 is stored before opening so that the default radio should come up checked. It is
    // read before the script clicks another method.
    BlendSettings.BlendPhPredictionMethod = 5;
    Run([&](HWND d) {
        const int ids[7] = {LowPercent,         HighPercent, TypicalPercent, MinimumTemperature,
                            MaximumTemperature, LowPh,       HighPh};
        for (int i = 0; i < 7; ++i)
            shown[i] = Text(d, ids[i]);
        userDefined = IsWindowEnabled(GetDlgItem(d, MethodUserDefined));
        defaultChecked = IsDlgButtonChecked(d, MethodDefault) == BST_CHECKED;
        TestingTypeText(d, LowPercent, "20");
        TestingTypeText(d, HighPercent, "80");
        TestingTypeText(d, TypicalPercent, "35");
        TestingTypeText(d, MinimumTemperature, "10");
        TestingTypeText(d, MaximumTemperature, "60");
        TestingTypeText(d, LowPh, "6.5");
        TestingTypeText(d, HighPh, "8.5");
        TestingClickButton(d, MethodOddoTomson);
        TestingClickButton(d, IDOK);
    });
    // Start-up values in degrees C: 0, 100, 50; 21 .. 54; pH 6 .. 9.
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "100");
    EXPECT_EQ(shown[2], "50");
    EXPECT_EQ(shown[3], "21");
    EXPECT_EQ(shown[4], "54");
    EXPECT_EQ(shown[5], "6");
    EXPECT_EQ(shown[6], "9");
    EXPECT_FALSE(userDefined); // no pH-alkalinity curve
    EXPECT_TRUE(defaultChecked);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    // The percent limits are kept in two records, BlendSettings and BlendRanges, and OK has to
    // update both, so each is checked.
    EXPECT_EQ(BlendSettings.LowPercent, 20.0f);
    EXPECT_EQ(BlendSettings.HighPercent, 80.0f);
    // The step is one sixth of the span: (80 - 20) / 6 = 10.
    EXPECT_FLOAT_EQ(BlendSettings.StepPercent, 10.0f);
    EXPECT_EQ(BlendRanges.PercentWaterOne.Low, 20.0f);
    EXPECT_EQ(BlendRanges.PercentWaterOne.High, 80.0f);
    EXPECT_EQ(BlendRanges.PercentWaterOne.Evaluation, 35.0f);
    EXPECT_EQ(BlendRanges.Temperature.Low, 10.0f);
    EXPECT_EQ(BlendRanges.Temperature.High, 60.0f);
    EXPECT_EQ(BlendRanges.Ph.Low, 6.5f);
    EXPECT_EQ(BlendRanges.Ph.High, 8.5f);
    // Picking the Oddo-Tomson radio is stored as method 2, replacing the 5 set before the run.
    EXPECT_EQ(BlendSettings.BlendPhPredictionMethod, 2);
}

// Each record is given limits outside what the dialog accepts, and a method number that matches no
// radio. The script then presses OK without typing, so whatever is stored came from the values the
// dialog filled in.
TEST_F(MixingZone, OutOfRangeValuesShowDefaultsAndAStrayMethodChecksLawrenceCaldwell) {
    BlendRanges.PercentWaterOne = {-5, 120, 300};
    BlendRanges.Ph = {-1, 15, 7};
    BlendRanges.Temperature = {-10, 400, 40};
    BlendSettings.BlendPhPredictionMethod = 7;
    std::string shown[7];
    bool lawrence = false;
    Run([&](HWND d) {
        const int ids[7] = {LowPercent,         HighPercent, TypicalPercent, MinimumTemperature,
                            MaximumTemperature, LowPh,       HighPh};
        for (int i = 0; i < 7; ++i)
            shown[i] = Text(d, ids[i]);
        lawrence = IsDlgButtonChecked(d, MethodLawrenceCaldwell) == BST_CHECKED;
        TestingClickButton(d, IDOK);
    });
    // The format shows where a value came from: these defaults carry fixed decimals, such as "0.0"
    // and "7.60", while stored values in the first test appear as "0" and "6".
    EXPECT_EQ(shown[0], "0.0");
    EXPECT_EQ(shown[1], "100.0");
    // This equals 100 / 6, a sixth of the default 0 to 100 span.
    EXPECT_EQ(shown[2], "16.66667");
    EXPECT_EQ(shown[3], "20.0");
    EXPECT_EQ(shown[4], "50.0");
    EXPECT_EQ(shown[5], "7.60");
    EXPECT_EQ(shown[6], "9.00");
    EXPECT_TRUE(lawrence);
    // The stored number comes from the checked radio, so the stray 7 is replaced by 3 although
    // nobody clicked a method.
    EXPECT_EQ(BlendSettings.BlendPhPredictionMethod, 3);
    EXPECT_EQ(BlendRanges.Ph.Low, 7.6f);
    EXPECT_EQ(BlendRanges.Temperature.High, 50.0f);
}

TEST_F(MixingZone, ATemperatureOutOfRangeAnsweredNoKeepsTheOldValueAndYesStaysOnTheField) {
    TestingAnswerMessageBoxes({IDNO});
    Run([&](HWND d) {
        // -3 lies just below the lower limit of -2 degrees C, so it is refused, while the pH typed
        // next is valid.
        TestingTypeText(d, MinimumTemperature, "-3");
        TestingTypeText(d, LowPh, "6.8");
        TestingClickButton(d, IDOK);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Temperature must be in the range of -2.000000 to 300.000000 degrees C. "
                          "Please re-enter a valid value. Did you wish to re-enter (Y/N)?");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    // No drops only the refused entry: the minimum stays at its start value of 21, and the valid
    // pH of 6.8 is still stored by the same OK.
    EXPECT_EQ(BlendRanges.Temperature.Low, 21.0f);
    EXPECT_EQ(BlendRanges.Ph.Low, 6.8f);

    // Yes: the dialog stays open on the field; Cancel then changes nothing at all.
    TestingResetDialogDriver();
    TestingInstallDialogDriver();
    TestingAnswerMessageBoxes({IDYES});
    // The snapshots are taken after the first run, so they already hold the 6.8. Comparing whole
    // records later catches a change in any field, not just the ones typed here.
    const BlendSettingsRecord settings = BlendSettings;
    const BlendRangesRecord ranges = BlendRanges;
    HWND focus = nullptr;
    bool open = false;
    Run([&](HWND d) {
        // A valid pH is typed beside the bad temperature so that a partial store would show up as
        // 6.2 in the ranges.
        TestingTypeText(d, LowPh, "6.2");
        TestingTypeText(d, MinimumTemperature, "-3");
        TestingClickButton(d, IDOK);
        // Window and focus are examined inside the script, while the dialog still exists. Cancel
        // then ends it so that Run can return.
        open = IsWindow(d);
        focus = GetFocus();
        EXPECT_EQ(focus, GetDlgItem(d, MinimumTemperature));
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(std::memcmp(&settings, &BlendSettings, sizeof settings), 0);
    EXPECT_EQ(std::memcmp(&ranges, &BlendRanges, sizeof ranges), 0);
}

TEST_F(MixingZone, APhOrPercentOutOfRangeAnsweredYesReadsNothingAfterIt) {
    struct Case {
        int field;
        const char* typed;
        const char* box;
    };
    const Case cases[] = {
        {LowPh, "15",
         "pH must be in the range of 0.0 to 14.0 . Please re-enter a valid pH value. Did you wish "
         "to re-enter (Y/N)?"},
        {HighPercent, "130",
         "Percent must be in the range of 0.0 to 100.0 . Please re-enter a valid percent value. "
         "Did you wish to re-enter (Y/N)?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with a cleared driver; otherwise the box from the previous case would
        // still be counted and the size check of 1 would fail.
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        TestingAnswerMessageBoxes({IDYES});
        const BlendRangesRecord ranges = BlendRanges;
        int read = 0;
        Run([&](HWND d) {
            TestingTypeText(d, c.field, c.typed);
            TestingTypeText(d, TypicalPercent, "40");
            // The read function is called directly instead of through OK, so its return value can
            // be seen: the id of the field to re-enter.
            read = ReadMixingZoneDlg(d);
            TestingClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(read, c.field);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], c.box);
        // MixingZoneEdit is the dialog's working copy. It still holds the start value of 50 rather
        // than the typed 40, which shows that reading stopped at the refused field.
        EXPECT_EQ(MixingZoneEdit.ranges.PercentWaterOne.Evaluation, 50.0f); // not read
        EXPECT_EQ(std::memcmp(&ranges, &BlendRanges, sizeof ranges), 0);
    }
}

TEST_F(MixingZone, EqualPercentagesAndNoMethodAreToldAndTheDialogCloses) {
    // One answer is queued for each of the three messages expected below, whose order is part of
    // the check.
    TestingAnswerMessageBoxes({IDOK, IDOK, IDOK});
    Run([&](HWND d) {
        TestingTypeText(d, LowPercent, "50");
        TestingTypeText(d, HighPercent, "50");
        for (int id : {MethodTheoretical, MethodUserDefined, MethodOddoTomson,
                       MethodLawrenceCaldwell, MethodExtrapolated, MethodDefault})
            CheckDlgButton(d, id, BST_UNCHECKED);
        TestingClickButton(d, IDOK);
    });
    const std::vector<std::string> expected = {
        "A pH prediction curve MUST be selected! The THEOR CURVE has been selected.",
        "Start and Final Percentages cannot be the same!  Please correct.",
        "Percentage Increment Error! Adjusting"};
    EXPECT_EQ(Boxes(), expected);
    // The theoretical curve that the first message announces is stored as method 0.
    EXPECT_EQ(BlendSettings.BlendPhPredictionMethod, 0);
    // With both limits at 50 the span is 0, and so is the step.
    EXPECT_EQ(BlendSettings.StepPercent, 0.0f);
    // Opened again: the equal percentages are told before the fill.
    TestingResetDialogDriver();
    TestingInstallDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    Run([&](HWND d) { TestingClickButton(d, IDCANCEL); });
    // Only the first box is pinned down; further ones may follow while the dialog fills its
    // fields.
    ASSERT_GE(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Minimum and Maximum Percentages cannot be the same! Please change to a "
                          "valid range!");
}

TEST_F(MixingZone, OkRecomputesOnlyWhatItsChangesTouch) {
    for (int w = 1; w <= 2; ++w) {
        float* v = StoredWaters[w].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = w == 1 ? 7.8f : 8.3f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 100.0f;
        // Both waters get the same calcium, so a blend in any proportion also holds 60. The grid
        // check below can therefore expect 60 without knowing the mixing percent of that cell.
        v[IonSlot::Calcium] = 60.0f;
        v[IonSlot::Chloride] = 100.0f;
        v[IonSlot::Temperature] = 25.0f;
        // Runs after all inputs are set, since the recalculation works from the values stored for
        // that water.
        RecalcStoredWater(nullptr, w);
    }
    GraphChoice = {0, 1, {0, -1, -1, -1}};
    // Only the typical percent: the blend table stays current, the current grid is computed
    // again at once.
    ComputedFlags.blendTable = 1;
    ComputedFlags.blendGrid[0] = 1;
    ComputedFlags.phProfile = 1;
    // A current flag reads 1 both when a result was left alone and when it was recomputed. The
    // marker -5 tells them apart: it survives in an untouched result and is overwritten by a new
    // calculation.
    BlendGridResults[0][3][0] = -5.0f;
    BlendProfile.results[1][0] = -5.0f;
    Run([&](HWND d) {
        TestingTypeText(d, TypicalPercent, "30");
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_EQ(BlendProfile.results[1][0], -5.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 1);
    EXPECT_NE(BlendGridResults[0][3][0], -5.0f);
    EXPECT_NEAR(GridCellWaters[3].values[IonSlot::Calcium], 60.0f, 1e-3f);
    // Only the low pH: the percent-temperature grid has no pH range and stays as it was.
    ComputedFlags.blendGrid[0] = 0;
    ComputedFlags.blendGrid[1] = 1;
    BlendGridResults[1][3][0] = -5.0f;
    Run([&](HWND d) {
        TestingTypeText(d, LowPh, "6.4");
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    EXPECT_EQ(BlendGridResults[1][3][0], -5.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 0); // not current: left for its window
    // The method: the profiles and the single-water grid go stale, the blend and the current
    // grid are recomputed.
    ComputedFlags.tempProfile = ComputedFlags.waterGrid = 1;
    Run([&](HWND d) {
        TestingClickButton(d, MethodExtrapolated);
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
    EXPECT_EQ(ComputedFlags.blendTable, 1); // recomputed at once
    EXPECT_NE(BlendProfile.results[1][0], -5.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    EXPECT_NE(BlendGridResults[1][3][0], -5.0f);
    EXPECT_EQ(ProfileKind, 3);
}

// Needs no fixture because no dialog is opened. The limit is inclusive: a width of 1000 still gets
// the small template and 1001 the normal one. The literal numbers also pin the resource ids, so
// renumbering a template fails here.
TEST(MixingZoneTemplate, ChosenByTheDesktopWidth) {
    EXPECT_EQ(MixingZoneTemplateFor(1000), kDialogMixingZoneSmall);
    EXPECT_EQ(MixingZoneTemplateFor(800), 377);
    EXPECT_EQ(MixingZoneTemplateFor(1001), kDialogMixingZone);
    EXPECT_EQ(MixingZoneTemplateFor(1001), 71);
}

} // namespace
