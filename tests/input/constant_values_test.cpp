// The constant values dialog: what OK stores and which change clears the blend 2D profile,
// Cancel, the unit captions and the help text; no control of the input form opens it.
#include "../shell/main_window_fixture.h"

#include "engine/units.h"
#include "input/constant_values.h"
#include "input/water_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_constant_values.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "state/input_state.h"
#include "state/profile_records.h"

#include <string>

namespace {

// Drives the constant values dialog with scripts that click and type while it is open, then checks
// what reached the global ConstantValueSet and the flags that depend on it. StartClean resets the
// shared unit and constant records, and Run queues a script and opens the dialog; the checks on
// its results follow once Run has returned. Text reads a control's text and is of use only inside
// a script, while the controls exist. The last test goes through the input form instead and
// expects no constant values dialog to open.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

class ConstantValuesTest : public MainWindowTest {
protected:
    // The records are globals, so the reset comes after Start to clear whatever an earlier test or
    // the start itself left in them.
    HWND StartClean() {
        HWND window = Start();
        ResetUnitSettings();
        ConstantValueSet = {};
        return window;
    }
    // The script has to be queued before the dialog opens, and it must end by clicking OK or
    // Cancel to close it.
    static void Run(HWND window, TestingDialogScript script) {
        TestingScriptNextDialog(kDialogConstantValues, std::move(script));
        OpenConstantValuesDialog(window);
    }
};

TEST_F(ConstantValuesTest, OkStoresFlagsValuesAndSummary) {
    HWND window = StartClean();
    UnitSettings.choices[UnitField::Silica] = 2;
    std::string silicaUnit, phosphateUnit, shown;
    // In both flags and values, entry 0 is phosphate and entry 1 is silica.
    ConstantValueSet.values[0] = 2.5f;
    Run(window, [&](HWND dialog) {
        silicaUnit = Text(dialog, kConstantSilicaUnit);
        phosphateUnit = Text(dialog, kConstantPhosphateUnit);
        shown = Text(dialog, kConstantPhosphateValue);
        TestingClickButton(dialog, kConstantSilicaCheck);
        TestingTypeText(dialog, kConstantSilicaValue, "12.5");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(silicaUnit, "(as Si)");
    EXPECT_EQ(phosphateUnit, "(as PO4)");
    EXPECT_EQ(shown, "2.5");
    EXPECT_EQ(ConstantValueSet.flags[1], 1);
    EXPECT_EQ(ConstantValueSet.flags[0], 0);
    EXPECT_FLOAT_EQ(ConstantValueSet.values[1], 12.5f);
    EXPECT_EQ(ConstantValueSet.summary, 1);
    // Both boxes cleared again: the summary stays 1.
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kConstantSilicaCheck);
        TestingClickButton(dialog, IDOK);
    });
    // The summary does not follow the flags back down: once OK has set it to 1, a later OK with no
    // box checked leaves it there.
    EXPECT_EQ(ConstantValueSet.flags[1], 0);
    EXPECT_EQ(ConstantValueSet.summary, 1);
}

TEST_F(ConstantValuesTest, OnlyAChangeAboveOnePartInTenThousandClearsTheBlendProfile) {
    HWND window = StartClean();
    struct Case {
        const char* typed;
        bool cleared;
    };
    const Case cases[] = {{"2.0001", false}, {"2.001", true}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // OK stores the typed value and may clear the flags, so each case sets them all again.
        // From 2.0, typing 2.0001 is a relative change of 0.00005, below the limit of 0.0001,
        // while 2.001 is 0.0005 and above it.
        ConstantValueSet.values[0] = 2.0f;
        ConstantValueSet.flags[0] = 1;
        ComputedFlags.blendCycled2D = 1;
        UnitSettings.balancing.carbonateState = 1;
        Run(window, [&](HWND dialog) {
            TestingTypeText(dialog, kConstantPhosphateValue, c.typed);
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(ComputedFlags.blendCycled2D, c.cleared ? 0 : 1);
        EXPECT_EQ(UnitSettings.balancing.carbonateState, c.cleared ? 0 : 1);
    }
}

TEST_F(ConstantValuesTest, CancelRestoresEveryEntryAndHelpShowsTheText) {
    HWND window = StartClean();
    ConstantValueSet.values[5] = 3.0f;
    ConstantValueSet.flags[0] = 1;
    ConstantValueSet.values[0] = 1.0f;
    const ConstantValueSetRecord before = ConstantValueSet;
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kConstantPhosphateCheck);
        TestingTypeText(dialog, kConstantPhosphateValue, "9");
        // The answer is queued before Help is clicked, so that it is ready when the message box
        // appears.
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, kConstantHelp);
        ConstantValueSet.values[5] = 7.0f; // whatever changed the record meanwhile
        ConstantValueSet.summary = 1;
        TestingClickButton(dialog, IDCANCEL);
    });
    // Cancel brings back the whole record, including entry 5 and the summary, which the script
    // changed directly and not through the dialog's controls.
    EXPECT_EQ(std::memcmp(&ConstantValueSet, &before, sizeof before), 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, kConstantValuesHelpText);
    EXPECT_EQ(TestingMessageBoxesShown()[1].caption, "WARNING");
}

TEST_F(ConstantValuesTest, TheInputFormOffersNoWayIn) {
    HWND window = StartClean();
    // Starts as true so that the test fails if the form's script never runs.
    bool enabled = true;
    ActiveWaterSlot = 0;
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND form) {
        enabled = IsWindowEnabled(GetDlgItem(form, kWformSetConstant));
        SendMessageA(form, WM_KEYDOWN, VK_F6, 0);
        // A disabled button cannot be clicked, so its command is sent to the form directly;
        // neither this nor F6 may open the dialog.
        SendMessageA(form, WM_COMMAND, kWformSetConstant, 0);
        TestingClickButton(form, IDCANCEL);
    });
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{kDialogWaterForm});
}

} // namespace
