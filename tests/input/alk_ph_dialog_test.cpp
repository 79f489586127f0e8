// The pH-alkalinity curve dialog: the display rules, reading and filtering the pairs, the fits,
// Cancel, the refusal of one shared alkalinity and command 235.
#include "../shell/main_window_fixture.h"

#include "engine/engine_inputs.h"
#include "input/alk_ph_dialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_alk_ph.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/profile_records.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads one box as a string. The buffer starts out zeroed, so an empty box gives an empty string,
// and a text longer than 63 characters is cut.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The digits are significant digits, not decimals: 7.5128 with 4 gives 7.513 and 10.2567 with 5
// gives 10.257. Trailing zeros are dropped but the point stays, as in "150.". The exponent form
// begins below 0.1 (0.05 gives 5.e-02) and above what the digits can hold: with 6 digits 999999
// stays fixed and 1234567 does not.
TEST(FormatCurveNumber, FixedOrExponentWithThePointKept) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 6, "0."},           {150.0, 6, "150."},
        {7.5128, 4, "7.513"},     {10.2567, 5, "10.257"},
        {8.2, 6, "8.2"},          {0.1, 6, "0.1"},
        {0.05, 6, "5.e-02"},      {1234567.0, 6, "1.23457e+06"},
        {999999.0, 6, "999999."}, {-2.5, 6, "-2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCurveNumber(c.value, c.digits), c.text) << c.value;
}

// Each test scripts what the user does in the dialog and afterwards checks the global curve record
// and flags. Values read from boxes must be saved by the script, since the dialog is gone when Run
// returns.
class AlkPhDialogTest : public MainWindowTest {
protected:
    // Starts with no curve, and with the two flags set opposite to what OK leaves behind. OK must
    // clear the computed flag and mark the workspace as modified, so either change, or its absence
    // after Cancel, can be seen.
    HWND StartClean() {
        HWND window = Start();
        std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
        AlkPhCurvePresent = 0;
        ComputedFlags.blendCycled2D = 1;
        WorkspaceModified = 0;
        return window;
    }
    // Queues the script, then opens the modal dialog, and returns once the script has closed it.
    // Every script must therefore end by choosing OK or Cancel with success. Any of the four
    // dialog templates is accepted, so the tests do not depend on which size is picked.
    static void Run(HWND window, TestingDialogScript script) {
        TestingScriptNextDialog(0, std::move(script));
        OpenAlkPhDialog(window);
        const int opened = TestingDialogsOpened().back();
        EXPECT_TRUE(opened == kDialogAlkPh || opened == kDialogAlkPhSmall ||
                    opened == kDialogAlkPhMedium || opened == kDialogAlkPhLarge);
    }
    // The boxes of a column have consecutive ids, so the row number is simply added to the id of
    // the column's first box.
    static void TypeRow(HWND dialog, int row, const char* alkalinity, const char* ph) {
        TestingTypeText(dialog, kAlkPhAlkalinity + row, alkalinity);
        TestingTypeText(dialog, kAlkPhActual + row, ph);
    }
    static std::vector<std::string> Row(HWND dialog, int row) {
        return {Text(dialog, kAlkPhAlkalinity + row), Text(dialog, kAlkPhActual + row),
                Text(dialog, kAlkPhPredicted + row)};
    }
};

TEST_F(AlkPhDialogTest, ModelDropsInvalidRowsAndMovesTheOthersUp) {
    HWND window = StartClean();
    std::vector<std::vector<std::string>> rows;
    // Starts true and is combined with every box, so a single box that does not show "0." leaves
    // it false until the check after the dialog has closed.
    bool allZero = true;
    Run(window, [&](HWND dialog) {
        for (int row = 0; row < 10; ++row)
            for (int base : {kAlkPhAlkalinity, kAlkPhActual, kAlkPhPredicted})
                allZero = allZero && Text(dialog, base + row) == "0.";
        // Five rows are typed, of which the first and third are valid. The limits differ at the
        // two ends: pH 14 itself is kept, while pH 0 and alkalinity 0 are treated as not entered.
        TypeRow(dialog, 0, "100", "8.2");
        TypeRow(dialog, 1, "0", "8.5");     // no alkalinity: dropped
        TypeRow(dialog, 2, "400", "14");    // pH 14 is accepted
        TypeRow(dialog, 3, "500", "14.01"); // above 14: dropped
        TypeRow(dialog, 4, "50", "0");      // pH 0: dropped
        // Model filters the rows, fits the curve and refreshes the boxes but leaves the dialog
        // open, so the result can be read before Cancel.
        TestingClickButton(dialog, kAlkPhModel);
        for (int row = 0; row < 4; ++row)
            rows.push_back(Row(dialog, row));
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(allZero);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "100.");
    EXPECT_EQ(rows[1][0], "400."); // row 3 moved up
    EXPECT_EQ(rows[1][1], "14.");
    // The rows freed by moving the others up are reset to zero, so none of the dropped entries
    // remains on the screen.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"0.", "0.", "0."}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"0.", "0.", "0."}));
    // The predicted boxes show the line through both points.
    EXPECT_EQ(rows[0][2], "8.2");
    EXPECT_EQ(rows[1][2], "14.");
}

// A single point cannot give a slope, so a default of 1.43 is used and the intercept is chosen to
// make the line pass through the point. That is why the fitted pH equals the typed 8.2.
TEST_F(AlkPhDialogTest, OnePairTakesTheDefaultSlope) {
    HWND window = StartClean();
    std::string predicted;
    Run(window, [&](HWND dialog) {
        TypeRow(dialog, 0, "100", "8.2");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(AlkPhCurve.validPairs, 1);
    EXPECT_FLOAT_EQ(AlkPhCurve.coefficients[3], 1.43f);
    EXPECT_NEAR(AlkPhCurve.coefficients[0], 5.34f, 1e-5f); // 8.2 - 1.43 x 2
    EXPECT_FLOAT_EQ(AlkPhCurve.coefficients[1], 0.0f);
    EXPECT_FLOAT_EQ(AlkPhCurve.fittedPh[0], 8.2f);
    EXPECT_EQ(AlkPhCurvePresent, 1);
    EXPECT_EQ(ComputedFlags.blendCycled2D, 0);
    EXPECT_EQ(WorkspaceModified, 1);
}

TEST_F(AlkPhDialogTest, PairsAreFittedByRegressionAndShownOnReopening) {
    HWND window = StartClean();
    Run(window, [&](HWND dialog) {
        TypeRow(dialog, 0, "10", "7.0");
        TypeRow(dialog, 1, "100", "8.0");
        TypeRow(dialog, 2, "1000", "9.1");
        TypeRow(dialog, 3, "300", "8.4");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(AlkPhCurve.validPairs, 4);
    EXPECT_EQ(AlkPhCurve.singular, 0);
    // Reference: least squares of pH on log10(A) for (1, 7.0), (2, 8.0), (3, 9.1),
    // (log10 300, 8.4), computed independently below.
    const double x[4] = {1, 2, 3, std::log10(300.0)}, y[4] = {7.0, 8.0, 9.1, 8.4};
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < 4; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    // The usual least squares formulas for four points. Here the slope comes to about 1.028 and
    // the intercept to about 5.947.
    const double slope = (4 * sxy - sx * sy) / (4 * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / 4;
    EXPECT_NEAR(AlkPhCurve.coefficients[3], slope, 1e-5);
    EXPECT_NEAR(AlkPhCurve.coefficients[0], intercept, 1e-5);
    EXPECT_FLOAT_EQ(AlkPhCurve.coefficients[1], 0.0f);
    // A residual is the fitted pH minus the typed one. For the first pair log10(10) is 1, so it is
    // about 5.947 + 1.028 - 7.0 = -0.025; swapping the two would turn the sign.
    EXPECT_NEAR(AlkPhCurve.residual[0], intercept + slope - 7.0, 1e-5);
    EXPECT_GT(AlkPhCurve.rSquared, 0.9f);
    EXPECT_NEAR(AlkPhCurve.r, std::sqrt(AlkPhCurve.rSquared), 1e-6);

    // Opening the dialog again must show the stored curve. Only the values kept in the record can
    // supply these boxes, because the first dialog is gone.
    std::vector<std::string> row0, row4;
    Run(window, [&](HWND dialog) {
        row0 = Row(dialog, 0);
        row4 = Row(dialog, 4);
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(row0[0], "10.");
    EXPECT_EQ(row0[1], "7.");
    EXPECT_EQ(row0[2], FormatCurveNumber(AlkPhCurve.fittedPh[0], 4));
    // With a curve present, rows beyond its four pairs are blank, unlike the "0." shown when there
    // is no curve yet.
    EXPECT_EQ(row4, (std::vector<std::string>{"", "", ""}));
}

// Two points leave nothing to average: the slope is (9.5 - 8.0) / (3 - 2) = 1.5, both fitted
// values equal the typed ones and R squared is 1.
TEST_F(AlkPhDialogTest, TwoPairsGiveTheLineThroughBoth) {
    HWND window = StartClean();
    Run(window, [&](HWND dialog) {
        TypeRow(dialog, 0, "100", "8.0");
        TypeRow(dialog, 1, "1000", "9.5");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_NEAR(AlkPhCurve.fittedPh[0], 8.0f, 1e-5f);
    EXPECT_NEAR(AlkPhCurve.fittedPh[1], 9.5f, 1e-5f);
    EXPECT_NEAR(AlkPhCurve.rSquared, 1.0f, 1e-6f);
    EXPECT_NEAR(AlkPhCurve.coefficients[3], 1.5f, 1e-5f);
}

// Model writes to the global curve while the dialog is still open, so Cancel has to restore a
// saved copy. It is tried with no earlier curve and with one, because the present flag must return
// to 0 in the first case and to 1 in the second.
TEST_F(AlkPhDialogTest, CancelAfterModelRestoresCurveAndFlags) {
    HWND window = StartClean();
    struct Case {
        const char* name;
        bool earlierCurve;
    };
    for (const Case& c : {Case{"first curve", false}, Case{"earlier curve", true}}) {
        SCOPED_TRACE(c.name);
        std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
        AlkPhCurvePresent = 0;
        if (c.earlierCurve) {
            AlkPhCurve.validPairs = 1;
            AlkPhCurve.pairs[0] = {7.5f, 200.0f, 7.5f};
            AlkPhCurve.coefficients[3] = 1.43f;
            AlkPhCurvePresent = 1;
        }
        const AlkPhCurveRecord before = AlkPhCurve;
        ComputedFlags.blendCycled2D = 1;
        float modelled = 0.0f;
        Run(window, [&](HWND dialog) {
            TypeRow(dialog, 0, "100", "8.0");
            TypeRow(dialog, 1, "1000", "9.5");
            TestingClickButton(dialog, kAlkPhModel);
            // Read inside the script, between Model and Cancel. Without it, a Model that did
            // nothing would look the same as a Cancel that restored everything.
            modelled = AlkPhCurve.coefficients[3];
            TestingClickButton(dialog, IDCANCEL);
        });
        EXPECT_NEAR(modelled, 1.5f, 1e-5f); // Model changed the curve at once
        // Compares the whole record byte by byte, so a field added later is covered without
        // changing the test.
        EXPECT_EQ(std::memcmp(&AlkPhCurve, &before, sizeof before), 0);
        EXPECT_EQ(AlkPhCurvePresent, c.earlierCurve ? 1 : 0);
        EXPECT_EQ(ComputedFlags.blendCycled2D, 1);
    }
}

// Both points have log10 equal to 2, so the slope's denominator is 2 x 8 - 4 x 4 = 0 and no line
// can be fitted. OK must then warn, stay open and keep the earlier curve.
TEST_F(AlkPhDialogTest, OneSharedAlkalinityIsRefusedAndTheOldCurveStays) {
    HWND window = StartClean();
    AlkPhCurve.validPairs = 1;
    AlkPhCurve.pairs[0] = {7.5f, 200.0f, 7.5f};
    AlkPhCurve.coefficients[3] = 1.43f;
    AlkPhCurvePresent = 1;
    const AlkPhCurveRecord before = AlkPhCurve;
    bool stillOpen = false;
    Run(window, [&](HWND dialog) {
        TypeRow(dialog, 0, "100", "8.0");
        TypeRow(dialog, 1, "100", "8.4");
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, IDOK);
        // Recorded before Cancel, while the refusal is the only thing that could have closed the
        // dialog.
        stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text, kAlkPhOneAlkalinityText);
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
    EXPECT_EQ(std::memcmp(&AlkPhCurve, &before, sizeof before), 0);
    EXPECT_EQ(WorkspaceModified, 0);
}

// No box is filled in, so no row survives the filter. The dialog must survive OK, because the
// script still has to press Cancel.
TEST_F(AlkPhDialogTest, NoValidPairKeepsTheDialogOpen) {
    HWND window = StartClean();
    Run(window, [&](HWND dialog) {
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, IDOK);
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text, kAlkPhNoPairText);
    EXPECT_EQ(AlkPhCurvePresent, 0);
}

TEST_F(AlkPhDialogTest, CommandChecksThePhCurveItem) {
    HWND window = StartClean();
    // This test queues its own script instead of using Run, since the dialog has to be opened by
    // the menu command and not by a direct call.
    TestingScriptNextDialog(0, [](HWND dialog) {
        TestingTypeText(dialog, kAlkPhAlkalinity, "100");
        TestingTypeText(dialog, kAlkPhActual, "8.2");
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdPhCurve, 0);
    TestingPumpUntilIdle();
    // GetMenuState returns several bits together, so the check mark is masked out before it is
    // compared.
    EXPECT_EQ(GetMenuState(MainMenu, kCmdPhCurve, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(AlkPhCurvePresent, 1);
}

// Fits pairs already in the record, with no dialog or main window. The third member of each pair
// starts at zero and is not an input. The slope is 1.5 and the intercept 8.0 - 1.5 x 2 = 5.0. The
// call also marks the curve present and the workspace modified.
TEST(FitAlkPhCurve, FitsTheStoredPairs) {
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    AlkPhCurvePresent = 0;
    WorkspaceModified = 0;
    AlkPhCurve.validPairs = 2;
    AlkPhCurve.pairs[0] = {8.0f, 100.0f, 0.0f};
    AlkPhCurve.pairs[1] = {9.5f, 1000.0f, 0.0f};
    FitAlkPhCurve();
    EXPECT_NEAR(AlkPhCurve.coefficients[3], 1.5f, 1e-5f);
    EXPECT_NEAR(AlkPhCurve.coefficients[0], 5.0f, 1e-5f);
    EXPECT_EQ(AlkPhCurvePresent, 1);
    EXPECT_EQ(WorkspaceModified, 1);
    // No fixture cleans up after this test, so it empties the global curve itself.
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    AlkPhCurvePresent = 0;
}

} // namespace
