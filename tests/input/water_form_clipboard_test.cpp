// The water form's Copy and Paste: a water copied from the form comes back converted into other
// units, and a refused paste leaves the form as it was.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "input/water_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "ui/formatters.h"

#include <cstring>
#include <string>

namespace {

// Reads the control's text as displayed, at most 63 characters. It works only while the dialog is
// open, so the scripts below copy fields into outer strings before they click Cancel.
std::string FieldText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Expected values pass through a formatter with two decimals because the tests compare field text,
// not numbers.
std::string Formatted(double value) {
    char text[32];
    FormatValueTrimmed(value, 2, text);
    return text;
}

// The script is queued first because DialogBoxParamA is modal and returns only once the form has
// closed. The script therefore has to end by closing the form, and it may capture the caller's
// locals by reference since it runs inside this call.
void OpenSourceForm(HWND window, TestingDialogScript script) {
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, std::move(script));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
}

TEST_F(MainWindowTest, WaterFormCopyThenPasteUnderOtherUnitsShowsConvertedValues) {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
    HWND window = Start();
    ResetUnitSettings();
    // Each flag starts at the opposite of its expected value, so the checks fail if the script
    // never runs.
    bool copyEnabled = false, pasteEnabled = false, constantEnabled = true;
    std::string calcium, temperature, description, date;
    OpenSourceForm(window, [&](HWND dialog) {
        copyEnabled = IsWindowEnabled(GetDlgItem(dialog, kWformCopy));
        pasteEnabled = IsWindowEnabled(GetDlgItem(dialog, kWformPaste));
        constantEnabled = IsWindowEnabled(GetDlgItem(dialog, kWformSetConstant));
        TestingTypeText(dialog, kWformSampleDate, "06-30-2016");
        TestingTypeText(dialog, kWformDescription1, "Well 3");
        TestingTypeText(dialog, 1015, "7.8");
        TestingTypeText(dialog, 1010, "40");
        TestingTypeText(dialog, 1021, "100");
        TestingTypeText(dialog, 1023, "150");
        TestingTypeText(dialog, 1031, "77");
        TestingClickButton(dialog, kWformCopy);
        // Another user's units: calcium as CaCO3, temperature in K; and another water typed.
        UnitSettings.choices[UnitField::Calcium] = 1;
        UnitSettings.choices[UnitField::Temperature] = 2;
        // Overwrites two of the copied fields, so that finding the old water afterwards proves the
        // paste wrote them.
        TestingTypeText(dialog, 1010, "1");
        TestingTypeText(dialog, kWformDescription1, "other");
        TestingRepublishClipboardAsOtherProgram();
        TestingClickButton(dialog, kWformPaste);
        calcium = FieldText(dialog, 1010);
        temperature = FieldText(dialog, 1031);
        description = FieldText(dialog, kWformDescription1);
        date = FieldText(dialog, kWformSampleDate);
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(copyEnabled);
    EXPECT_TRUE(pasteEnabled);
    EXPECT_FALSE(constantEnabled);
    // 40 mg/L of calcium divided by 0.4005 is about 99.88 as CaCO3.
    EXPECT_EQ(calcium, Formatted(40.0f / 0.4005f));
    // 77 F is 25 C, and 25 + 273.16 gives 298.16 K.
    EXPECT_EQ(temperature, Formatted(298.16f));
    EXPECT_EQ(description, "Well 3");
    EXPECT_EQ(date, "06-30-2016");
    // Copy stored and recalculated the water before it copied it.
    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 1);
    // Still the 40 that Copy stored: neither the 1 typed later nor the pasted 99.88 reaches the
    // store, because the form ends with Cancel.
    EXPECT_FLOAT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], 40.0f);
    ResetUnitSettings();
}

TEST_F(MainWindowTest, WaterFormRefusedPasteLeavesTheForm) {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
    HWND window = Start();
    std::string calcium;
    OpenSourceForm(window, [&](HWND dialog) {
        TestingTypeText(dialog, 1010, "55");
        // Offers a hundred zero bytes under the analysis format's name, so the paste finds the
        // format but no usable water in it.
        TestingSetClipboardFromOtherProgram("application/x-keldor-hvIntermediate",
                                            std::string(100, '\0'));
        // Queued before the click, because the message box opens while the click is being handled.
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, kWformPaste);
        calcium = FieldText(dialog, 1010);
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u); // the units warning at start, then ours
    EXPECT_EQ(TestingMessageBoxesShown()[1].caption, kClipEmptyCaption);
    // The 55 was typed but never stored, so it survives only if the refused paste leaves the field
    // alone.
    EXPECT_EQ(calcium, "55");
}

} // namespace
