// The what-if scenario dialog opened by command 256: what it shows, what OK checks, stores and
// marks stale, the index kind's scroll bar, the feed questions, Make Default, the repaint of the
// open result pages and the open target pages computed again for new values.
#include "scenarios/what_if_dialog.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_what_if.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "shell/main_commands.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"
#include "ui/menu_state.h"
#include "workspace/workspace_commands.h"

#include "main_window_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace WhatIfId;

// The six flags the dialog may clear, in the order grid, temperature profile, pH profile, pH
// target, D.I.C. target, index target.
struct Flags {
    int grid, temp, ph, phTarget, dicTarget, indexTarget;
    // Equality compares the six fields one by one, so a single expectation on a whole Flags value
    // fails when one flag alone differs. This catches a result marked stale by mistake as well as
    // one left current.
    bool operator==(const Flags&) const = default;
};

// The initialiser follows the field order of Flags, so both must change together. The values are
// copied, so a snapshot taken during a paint keeps what it saw when the dialog changes the flags
// later.
Flags CurrentFlags() {
    return {ComputedFlags.waterGrid, ComputedFlags.tempProfile, ComputedFlags.phProfile,
            ComputedFlags.phTarget,  ComputedFlags.dicTarget,   ComputedFlags.indexTarget};
}

// GoogleTest finds this operator through the type's namespace and uses it to print both sides of a
// failed comparison. Without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{grid " << f.grid << ", temp " << f.temp << ", ph " << f.ph << ", phTarget "
               << f.phTarget << ", dic " << f.dicTarget << ", index " << f.indexTarget << "}";
}

// The buffer starts zeroed, so an empty box and a missing control both give an empty string. Text
// longer than 255 characters is cut off.
std::string Text(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A button in the indeterminate state counts as not checked here, because the comparison is with
// BST_CHECKED alone.
bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// A missing control gives a null handle, for which IsWindowEnabled returns 0. A false result
// therefore means disabled or absent.
bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

// Binary mode keeps each byte at its file offset, which the configuration tests rely on when they
// compare positions. A file that cannot be opened gives an empty vector, so callers that need
// contents check the size.
std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts from the same stored settings with all six results marked computed. The tests
// then script the dialog, let command 256 run it and look at the global state it leaves behind.
class WhatIfDialogTest : public MainWindowTest {
protected:
    // The known settings go in last, so whatever the start-up steps put into the same globals is
    // overwritten. The dialog driver is reset before a test queues its own scripts and answers.
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
        TestingResetDialogDriver();
        SetKnownSettings();
    }

    // Celsius, acid control with sulfuric acid (so no alkali choice), every result computed.
    static void SetKnownSettings() {
        // Each range is given as low, high, evaluation, with pH first and temperature second. The
        // temperatures are in the unit chosen on the next line, so 20, 50 and 40 are degrees
        // Celsius.
        ProfileRanges = {{6.5f, 9.0f, 7.5f}, {20.0f, 50.0f, 40.0f}};
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.acidChoice = 0;
        UnitSettings.alkaliChoice = -1;
        // The mode must agree with the two choices above it: 1 stands for acid alone, 2 for alkali
        // alone, 3 for both and 0 for neither. An acid choice of 0 is a real acid, and -1 means
        // none.
        PhControlMode = 1;
        PhPredictionMethod = 3;
        // The order is the two pH values, the D.I.C. target, the index target and the index kind.
        // The two pH values are equal here, so a test that must tell them apart sets its own.
        TargetSettings = {7.6f, 7.6f, 20.0f, 0.2f, 0};
        DisplayConfig.OnePageSource = 0;
        AlkPhCurvePresent = 0;
        IndexMenuRename = 0;
        SetAllFlags();
    }
    // With all six flags at 1, a zero seen after OK was put there by the dialog or by what it set
    // off. Tests that run several cases set them again before each one.
    static void SetAllFlags() {
        ComputedFlags.waterGrid = ComputedFlags.tempProfile = ComputedFlags.phProfile = 1;
        ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = 1;
    }

    // Runs command 256 with a script acting on the dialog.
    static void Open(const std::function<void(HWND)>& script) {
        // The script is queued before the command because it has to act while the dialog is up.
        // The tests read their results straight after this helper returns, and their scripts
        // capture local variables by reference, so the dialog must have closed by then.
        TestingScriptNextDialog(kDialogWhatIf, script);
        // A failed fatal assertion leaves this helper but not the test that called it, so the
        // expectations after the call still run.
        ASSERT_TRUE(DispatchMainCommand(MainWindow, kCmdWhatIfParameters));
    }
    // Opens the dialog, acts, presses OK (which must close it).
    static void ActAndConfirm(const std::function<void(HWND)>& act) {
        // The script ends with a single OK and no Cancel behind it. An input that makes OK ask
        // something therefore needs its answer queued before this call, and that answer must be
        // one that lets the dialog close.
        Open([&](HWND dialog) {
            act(dialog);
            TestingClickButton(dialog, IDOK);
        });
    }
    // A cooling water at pH 7.8 and `temperature` (in the unit of the moment) as the source
    // water, recalculated as the water form leaves it, with the pH-alkalinity relation the form
    // gives a typed water, from which the dosing predicts the pH it doses from.
    static void EnterCoolingSourceWater(float temperature) {
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        // Clearing the whole record first makes each ion not named below zero, so the water does
        // not depend on what was stored before.
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.8f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
        v[IonSlot::Chloride] = 250.0f;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Calcium] = 80.0f;
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Sodium] = 40.0f;
        v[IonSlot::Temperature] = temperature;
        // The offset makes the line offset + 1.43 x log10(alkalinity) pass through this water's
        // own pH. For 150 the logarithm is about 2.176, times 1.43 is about 3.112, so the offset
        // is about 4.688 and the line gives back 7.8. Changing the pH or the alkalinity above
        // means changing this too.
        PhAlkRelation[0] = 7.8f - 1.43f * std::log10(150.0f);
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        // The recalculation comes after all the values and the relation are in place, since it
        // works on the stored water as it stands at the call.
        RecalcWaterAfterOpen(MainWindow, WaterSlot::Source);
    }
    // The cooling water at 77 F under the known settings' acid control with sulfuric acid; the
    // targets' waters dosed at 110 F: pH 7.0, Langelier 0.2 (which the acid reaches).
    static void EnterTargetsWaterAt77F() {
        // The known settings leave the unit at Celsius, so it is switched before the Fahrenheit
        // numbers below are stored and before the water is recalculated at 77.
        UnitSettings.choices[UnitField::Temperature] = 0;
        ProfileRanges.Temperature = {70.0f, 130.0f, 110.0f};
        EnterCoolingSourceWater(77.0f);
        // The target lies below the water's pH of 7.8, so acid alone can reach it and the known
        // acid control needs no alkali. Both stored pH values are set so that they agree.
        TargetSettings.TargetPh = TargetSettings.PhTarget = 7.0f;
        TargetSettings.IndexTarget = 0.2f;
        TargetSettings.IndexKind = 0;
    }
    // The texts come in the order in which the boxes were shown, so comparing the whole vector
    // also checks the order and that no further box appeared.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const TestingMessageBox& box : TestingMessageBoxesShown())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(WhatIfDialogTest, OpeningShowsTheStoredValuesOrTheirDefaults) {
    struct Row {
        const char* name;
        // The unit is 0 for Fahrenheit, 1 for Celsius and 2 for Kelvin. It decides which
        // temperature limits and which defaults apply to the row.
        int unit;
        ProfileRangeSet ranges;
        float phTarget, dicTarget, indexTarget;
        std::int16_t indexKind;
        const char* shown[9]; // 1073 1070 1071 1074 1072 1075 1086 1091 1088
    };
    // The expected text tells a stored value from a default: stored values end without padding, as
    // in "14." or "40.", while defaults have fixed decimals, as in "9.00" or "20.0". In Celsius -2
    // and 150 are still shown as stored, but -2.5 and 151 give way to 20.0 and 50.0. A low pH of
    // exactly 0 is kept while 5e-7 becomes 6.00, and a pH target of 0 becomes 7.00.
    const Row rows[] = {
        {"zero low pH keeps its point",
         1,
         {{0.0f, 14.0f, 7.25f}, {-2.0f, 150.0f, 25.0f}},
         7.6f,
         20.0f,
         0.2f,
         0,
         {"0.", "14.", "7.25", "-2.", "150.", "25.", "7.6", "20.", "0.2"}},
        {"pH outside its range",
         1,
         {{5e-7f, 14.5f, -1.0f}, {-2.5f, 151.0f, 40.0f}},
         15.0f,
         0.0f,
         -3.0f,
         0,
         {"6.00", "9.00", "7.00", "20.0", "50.0", "40.", "7.00", "0.00", "-3."}},
        {"Fahrenheit limits",
         0,
         {{6.5f, 9.0f, 7.5f}, {30.0f, 300.0f, 301.0f}},
         0.0f,
         -1.0f,
         0.2f,
         0,
         {"6.5", "9.", "7.5", "30.", "300.", "110.0", "7.00", "0.00", "0.2"}},
        {"Fahrenheit below the lowest",
         0,
         {{6.5f, 9.0f, 7.5f}, {29.9f, 120.5f, 110.0f}},
         8.0f,
         1.0f,
         0.2f,
         0,
         {"6.5", "9.", "7.5", "60.0", "120.5", "110.", "8.", "1.", "0.2"}},
        {"Kelvin",
         2,
         {{6.5f, 9.0f, 7.5f}, {269.0f, 428.0f, 313.15f}},
         8.0f,
         1.0f,
         0.2f,
         0,
         {"6.5", "9.", "7.5", "293.0", "428.", "313.15", "8.", "1.", "0.2"}},
        {"Kelvin above the highest",
         2,
         {{6.5f, 9.0f, 7.5f}, {270.0f, 428.5f, 0.0f}},
         8.0f,
         1.0f,
         0.2f,
         0,
         {"6.5", "9.", "7.5", "270.", "324.0", "313.0", "8.", "1.", "0.2"}},
        {"a Ryznar target shows as stored",
         1,
         {{6.5f, 9.0f, 7.5f}, {20.0f, 50.0f, 40.0f}},
         7.6f,
         20.0f,
         7.3f,
         1,
         {"6.5", "9.", "7.5", "20.", "50.", "40.", "7.6", "20.", "7.3"}},
    };
    // These ids stand in the same order as the nine texts of a row, because the loop below pairs
    // them by index.
    const int ids[] = {LowPh,          HighPh,          EvaluationPh,
                       LowTemperature, HighTemperature, EvaluationTemperature,
                       PhTarget,       DicTarget,       IndexTarget};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(row.unit);
        ProfileRanges = row.ranges;
        // The second pH value is fixed at 7.0 while the first varies by row, and the expected text
        // of the pH target box follows the first.
        TargetSettings = {row.phTarget, 7.0f, row.dicTarget, row.indexTarget, row.indexKind};
        Open([&](HWND dialog) {
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(Text(dialog, ids[i]), row.shown[i]) << "box " << ids[i];
            TestingClickButton(dialog, IDCANCEL);
        });
    }
}

// OK reads the box back from its text, so "7.3" has to return the stored number without conversion
// for the index kind. A changed value would also clear the three target flags, which the last
// expectation rules out.
TEST_F(WhatIfDialogTest, ARyznarTargetStaysAsStoredThroughOk) {
    TargetSettings.IndexKind = 1;
    TargetSettings.IndexTarget = 7.3f;
    ActAndConfirm([](HWND dialog) { EXPECT_EQ(Text(dialog, IndexKindName), "R.S.I. Target"); });
    EXPECT_FLOAT_EQ(TargetSettings.IndexTarget, 7.3f);
    EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1})) << "nothing changed";
}

TEST_F(WhatIfDialogTest, OpeningWarnsOfEqualLimitsAndShowsThemAllTheSame) {
    ProfileRanges = {{8.0f, 8.0f, 7.5f}, {25.0f, 25.0f, 40.0f}};
    // One answer is queued for each of the two warnings. They appear while the dialog opens,
    // temperature before pH, although pH comes first in the stored record.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    Open([](HWND dialog) {
        EXPECT_EQ(Text(dialog, LowPh), "8.");
        EXPECT_EQ(Text(dialog, HighTemperature), "25.");
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Minimum and Maximum Temperature cannot be the same! Please change "
                              "to a valid range!",
                              "Minimum and Maximum pH cannot be the same! Please change to a valid "
                              "range!"}));
}

// OK checks the boxes before it stores any of them. The low pH of 6.8 is valid and 151 lies just
// above the limit of 150, so a version that stored as it went would already have changed the low
// pH when the question appeared.
TEST_F(WhatIfDialogTest, RefusedTemperatureYesStoresNothingAndKeepsTheDialogOnTheBox) {
    TestingAnswerMessageBoxes({IDYES});
    Open([](HWND dialog) {
        TestingTypeText(dialog, LowPh, "6.8");
        TestingTypeText(dialog, HighTemperature, "151");
        TestingClickButton(dialog, IDOK);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, HighTemperature));
        EXPECT_FLOAT_EQ(ProfileRanges.Ph.Low, 6.5f) << "a box before the refused one is not stored";
        EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1}));
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.text, "Temperature must be in the range of -2.000000 to 150.000000 degrees C. "
                        "Please re-enter a valid value. Did you wish to re-enter (Y/N)?");
    EXPECT_EQ(box.caption, "WARNING");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO | MB_ICONSTOP));
    EXPECT_FLOAT_EQ(ProfileRanges.Ph.Low, 6.5f) << "Cancel after a re-entry changes nothing";
    EXPECT_FLOAT_EQ(ProfileRanges.Temperature.High, 50.0f);
    EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1}));
}

// Answering No drops the refused text and lets OK carry on with the other boxes. The high
// temperature stays 50, so the temperature profile remains current, while the low pH going from
// 6.5 to 6.8 makes the grid and the pH profile stale.
TEST_F(WhatIfDialogTest, RefusedTemperatureNoKeepsItAndStoresTheRest) {
    TestingAnswerMessageBoxes({IDNO});
    ActAndConfirm([](HWND dialog) {
        TestingTypeText(dialog, LowPh, "6.8");
        TestingTypeText(dialog, HighTemperature, "151");
    });
    EXPECT_FLOAT_EQ(ProfileRanges.Ph.Low, 6.8f);
    EXPECT_FLOAT_EQ(ProfileRanges.Temperature.High, 50.0f);
    EXPECT_EQ(CurrentFlags(), (Flags{0, 1, 0, 1, 1, 1})) << "the low pH changed";
}

TEST_F(WhatIfDialogTest, RefusedPhTargetNoKeepsBothTargetValues) {
    // The two pH values differ here, 7.6 and 7.2, so writing the refused input to either one, or
    // copying one over the other, would show.
    TargetSettings.PhTarget = 7.6f;
    TargetSettings.TargetPh = 7.2f;
    TestingAnswerMessageBoxes({IDNO});
    ActAndConfirm([](HWND dialog) { TestingTypeText(dialog, PhTarget, "15"); });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "pH must be in the range of 0.0 to 14.0 . Please re-enter a valid "
                              "pH value. Did you wish to re-enter (Y/N)."}));
    EXPECT_FLOAT_EQ(TargetSettings.PhTarget, 7.6f);
    EXPECT_FLOAT_EQ(TargetSettings.TargetPh, 7.2f);
    EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1})) << "nothing else changed";
}

// A box is accepted as a number when its whole text is one, so "7x" is refused although it begins
// with a digit. The D.I.C. and index targets have no range in their messages and ask just for a
// number.
TEST_F(WhatIfDialogTest, EmptyAndNonNumericBoxesAreRefusedNeverReadAsZero) {
    const std::string ph = "pH must be in the range of 0.0 to 14.0 . Please re-enter a valid pH "
                           "value. Did you wish to re-enter (Y/N)?";
    struct Row {
        int id;
        const char* typed;
        std::string message;
    };
    const Row rows[] = {
        {LowPh, "", ph},
        {EvaluationPh, "abc", ph},
        {LowTemperature, "",
         "Temperature must be in the range of -2.000000 to 150.000000 "
         "degrees C. Please re-enter a valid value. Did you wish to re-enter "
         "(Y/N)?"},
        {PhTarget, "7x",
         "pH must be in the range of 0.0 to 14.0 . Please re-enter a valid pH "
         "value. Did you wish to re-enter (Y/N)."},
        {DicTarget, "",
         "The D.I.C. Target must be a number. Please re-enter a valid value. Did "
         "you wish to re-enter (Y/N)?"},
        {IndexTarget, "x",
         "The Index Target must be a number. Please re-enter a valid value. "
         "Did you wish to re-enter (Y/N)?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The boxes shown add up until the driver is reset. Each row expects exactly its own two
        // messages, so it starts with an empty list and an empty answer queue.
        TestingResetDialogDriver();
        SetKnownSettings();
        // The first OK asks and Yes returns to the box. Its text is unchanged, so the second OK
        // asks the same question again, and No closes the dialog with the old value kept.
        TestingAnswerMessageBoxes({IDYES, IDNO});
        Open([&](HWND dialog) {
            TestingTypeText(dialog, row.id, row.typed);
            TestingClickButton(dialog, IDOK);
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, row.id));
            TestingClickButton(dialog, IDOK); // No: the old value stays, the dialog closes
        });
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{row.message, row.message}));
        EXPECT_FLOAT_EQ(ProfileRanges.Ph.Low, 6.5f);
        EXPECT_FLOAT_EQ(ProfileRanges.Ph.Evaluation, 7.5f);
        EXPECT_FLOAT_EQ(ProfileRanges.Temperature.Low, 20.0f);
        EXPECT_FLOAT_EQ(TargetSettings.PhTarget, 7.6f);
        EXPECT_FLOAT_EQ(TargetSettings.DicTarget, 20.0f);
        EXPECT_FLOAT_EQ(TargetSettings.IndexTarget, 0.2f);
        EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1}));
    }
}

// OK compares what it reads with what is stored and marks stale the results that depend on a
// difference. Values left as they were keep all six results current, which the first row checks.
TEST_F(WhatIfDialogTest, OkClearsTheFlagsOfTheResultsWhoseInputsChanged) {
    struct Row {
        const char* name;
        std::function<void(HWND)> act;
        Flags after;
    };
    // The returned function keeps the pointer, not a copy of the text. The text must outlive the
    // table row, as the string literals used below do.
    auto type = [](int id, const char* text) {
        return [id, text](HWND dialog) { TestingTypeText(dialog, id, text); };
    };
    // Each button clicked below differs from the known settings. The acid goes from 0 to 1, the
    // method from 3 to 0 and the one-page option from 0 to 1, so every click is a real change and
    // not a repeat of the stored choice.
    auto click = [](int id) { return [id](HWND dialog) { TestingClickButton(dialog, id); }; };
    // The expected flags show which results use an input. Temperature limits bound the grid and
    // the temperature profile, so a low limit going from 20 to 25 gives {0, 0, 1, 1, 1, 1}. The pH
    // limits do the same for the grid and the pH profile. The evaluation temperature and the pH
    // target reach everything, while the D.I.C. and index targets reach the three target results.
    const Row rows[] = {
        {"nothing", [](HWND) {}, {1, 1, 1, 1, 1, 1}},
        {"low temperature", type(LowTemperature, "25"), {0, 0, 1, 1, 1, 1}},
        {"high temperature", type(HighTemperature, "45"), {0, 0, 1, 1, 1, 1}},
        {"evaluation temperature", type(EvaluationTemperature, "30"), {0, 0, 0, 0, 0, 0}},
        {"low pH", type(LowPh, "6"), {0, 1, 0, 1, 1, 1}},
        {"high pH", type(HighPh, "9.5"), {0, 1, 0, 1, 1, 1}},
        {"evaluation pH", type(EvaluationPh, "8"), {0, 0, 0, 1, 1, 1}},
        {"pH target", type(PhTarget, "8"), {0, 0, 0, 0, 0, 0}},
        {"D.I.C. target", type(DicTarget, "25"), {1, 1, 1, 0, 0, 0}},
        {"index target", type(IndexTarget, "0.5"), {1, 1, 1, 0, 0, 0}},
        {"acid", click(AcidHydrochloric), {0, 0, 0, 0, 0, 0}},
        {"alkali", click(AlkaliCausticSoda), {0, 0, 0, 0, 0, 0}},
        {"method", click(MethodDefault), {0, 0, 0, 0, 0, 0}},
        {"one-page option", click(OnePageEvaluation), {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // OK stored the previous row's value and cleared flags, so the settings are put back
        // before each row. Otherwise a row would also show the changes of those before it.
        SetKnownSettings();
        ActAndConfirm(row.act);
        EXPECT_EQ(CurrentFlags(), row.after);
    }
}

TEST_F(WhatIfDialogTest, AcidAndAlkaliRadiosGiveTheMode) {
    struct Row {
        int acidRadio, alkaliRadio;
        int acid, alkali, mode;
    };
    // The mode adds 1 for an acid and 2 for an alkali: nitric acid with limestone gives 1 + 2 = 3,
    // and no acid with lime gives 0 + 2 = 2. The row with neither must stay last, because the
    // opening after the loop relies on the state it leaves.
    const Row rows[] = {
        {AcidSulfuric, AlkaliNone, 0, -1, 1},
        {AcidNone, AlkaliLime, -1, 0, 2},
        {AcidNitric, AlkaliLimestone, 3, 5, 3},
        {AcidCarbonDioxide, AlkaliSodaAsh, 2, 1, 3},
        {AcidHydrochloric, AlkaliCausticPotash, 1, 4, 3},
        {AcidNone, AlkaliBicarbonate, -1, 2, 2},
        {AcidNone, AlkaliNone, -1, -1, 0},
    };
    for (const Row& row : rows) {
        // The two choices combine into one number that differs for each row of the table: acid 3
        // with alkali 5 gives 35, and no acid with alkali 0 gives -10.
        SCOPED_TRACE(row.acid * 10 + row.alkali);
        SetKnownSettings();
        TargetSettings.PhTarget = 7.0f; // no feed question
        ActAndConfirm([&](HWND dialog) {
            TestingClickButton(dialog, row.acidRadio);
            TestingClickButton(dialog, row.alkaliRadio);
        });
        EXPECT_EQ(UnitSettings.acidChoice, row.acid);
        EXPECT_EQ(UnitSettings.alkaliChoice, row.alkali);
        EXPECT_EQ(PhControlMode, row.mode);
    }
    // Both NONE: the next opening shows NONE twice and disables the pH target.
    Open([](HWND dialog) {
        // With mode 0 there is nothing to dose towards a pH, so the target box cannot be typed in.
        EXPECT_FALSE(Enabled(dialog, PhTarget));
        EXPECT_TRUE(Checked(dialog, AcidNone));
        EXPECT_TRUE(Checked(dialog, AlkaliNone));
        TestingClickButton(dialog, IDCANCEL);
    });
}

TEST_F(WhatIfDialogTest, OpeningChecksTheRadiosOfTheStoredChoices) {
    // Mode 3 turns on both acid and alkali control, so both stored choices count when the radios
    // are checked. With a mode that leaves one side out, that side would show NONE instead.
    PhControlMode = 3;
    UnitSettings.acidChoice = 2;
    UnitSettings.alkaliChoice = 3;
    PhPredictionMethod = 2;
    DisplayConfig.OnePageSource = 1;
    AlkPhCurvePresent = 1;
    Open([](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, AcidCarbonDioxide));
        EXPECT_FALSE(Checked(dialog, AcidNone));
        EXPECT_TRUE(Checked(dialog, AlkaliCausticSoda));
        EXPECT_TRUE(Checked(dialog, MethodCaplan));
        EXPECT_TRUE(Checked(dialog, OnePageEvaluation));
        EXPECT_FALSE(Checked(dialog, OnePageSource));
        EXPECT_TRUE(Enabled(dialog, MethodUser));
        EXPECT_TRUE(Enabled(dialog, PhTarget));
        TestingClickButton(dialog, IDCANCEL);
    });
    // Acid control off: NONE is checked whatever the acid choice; no user curve, no user method.
    PhControlMode = 2;
    AlkPhCurvePresent = 0;
    Open([](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, AcidNone));
        EXPECT_FALSE(Checked(dialog, AcidCarbonDioxide));
        EXPECT_FALSE(Enabled(dialog, MethodUser));
        TestingClickButton(dialog, IDCANCEL);
    });
}

// Unlike a refused number, a missing method does not hold the dialog open. OK shows a message,
// stores method 0 and closes, which is why a single OK is enough here.
TEST_F(WhatIfDialogTest, NoMethodCheckedSelectsTheDefaultCurve) {
    PhPredictionMethod = 7; // no radio for it
    TestingAnswerMessageBoxes({IDOK});
    ActAndConfirm([](HWND dialog) {
        for (int id : {MethodDefault, MethodUser, MethodTranslate, MethodCaplan})
            EXPECT_FALSE(Checked(dialog, id));
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"A pH prediction curve MUST be selected! The "
                                                    "DEFAULT CURVE has been selected."}));
    EXPECT_EQ(PhPredictionMethod, 0);
}

TEST_F(WhatIfDialogTest, CarbonDioxideBelowSixPointEightAsksAndYesKeepsTheDialogOpen) {
    const std::string question = "WARNING: CO2 is not recommended for pH control to a pH below "
                                 "6.8!  Erroneous results may occur! Change(Y/N)";
    TestingAnswerMessageBoxes({IDYES});
    // The feed question comes after storing, unlike the range checks, which come before it. Yes
    // therefore leaves the dialog open over values already in effect, and a Cancel from there
    // would not bring the old ones back.
    Open([&](HWND dialog) {
        TestingClickButton(dialog, AcidCarbonDioxide);
        TestingTypeText(dialog, PhTarget, "6.5");
        TestingClickButton(dialog, IDOK);
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{question});
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING!");
        EXPECT_EQ(TestingMessageBoxesShown()[0].type,
                  static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_FLOAT_EQ(TargetSettings.PhTarget, 6.5f) << "stored before the question";
        EXPECT_EQ(UnitSettings.acidChoice, 2);
        // The limit itself is allowed: 6.5 is below 6.8 and asks, 6.8 is not and passes. One
        // answer was queued, and the count of one box after the dialog closes shows that the
        // second OK asked nothing.
        TestingTypeText(dialog, PhTarget, "6.8");
        TestingClickButton(dialog, IDOK); // no question at 6.8: the dialog closes
    });
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_FLOAT_EQ(TargetSettings.PhTarget, 6.8f);
}

// The target of 8.5 lies above the 8.3 limit for bicarbonate. No means that the user does not want
// to change it, so the dialog closes and 8.5 stays stored.
TEST_F(WhatIfDialogTest, BicarbonateAboveEightPointThreeAsksAndNoCloses) {
    TestingAnswerMessageBoxes({IDNO});
    ActAndConfirm([](HWND dialog) {
        TestingClickButton(dialog, AlkaliBicarbonate);
        TestingTypeText(dialog, PhTarget, "8.5");
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "WARNING: NaHCO3 is not recommended for pH control to a pH above "
                              "8.3!   Erroneous results may occur! Change(Y/N)"});
    EXPECT_FLOAT_EQ(TargetSettings.PhTarget, 8.5f);
}

TEST_F(WhatIfDialogTest, IndexKindStepsAndCancelRestoresIt) {
    Open([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IndexKindName), "L.S.I. Target");
        // The kinds form a ring: 0 is L.S.I., 1 is R.S.I. and 2 is Calcite x SAT. One step up from
        // 0 wraps round to 2, and the two steps down that follow go from 2 to 0 and then to 1.
        TestingScroll(dialog, IndexKindScroll, SB_LINEUP);
        EXPECT_EQ(Text(dialog, IndexKindName), "Calcite x SAT");
        EXPECT_EQ(TargetSettings.IndexKind, 2) << "the kind changes at once";
        TestingScroll(dialog, IndexKindScroll, SB_LINEDOWN);
        TestingScroll(dialog, IndexKindScroll, SB_LINEDOWN);
        EXPECT_EQ(Text(dialog, IndexKindName), "R.S.I. Target");
        TestingScroll(dialog, IndexKindScroll, SB_PAGEDOWN);
        EXPECT_EQ(TargetSettings.IndexKind, 1) << "other codes change nothing";
        TestingClickButton(dialog, IDCANCEL);
    });
    // Scrolling wrote to the stored kind while the dialog was open, so Cancel has to put back the
    // kind it opened with. The flags and the menu stay untouched because OK was not pressed.
    EXPECT_EQ(TargetSettings.IndexKind, 0);
    EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(IndexMenuRename, 0);
}

TEST_F(WhatIfDialogTest, OkWithANewIndexKindClearsItsFlagAndRenamesTheMenuItem) {
    // One step down goes from kind 0 to kind 1. The target's number is unchanged, so the pH and
    // D.I.C. targets stay current and just the index target becomes stale.
    ActAndConfirm([](HWND dialog) { TestingScroll(dialog, IndexKindScroll, SB_LINEDOWN); });
    EXPECT_EQ(TargetSettings.IndexKind, 1);
    EXPECT_EQ(CurrentFlags(), (Flags{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(IndexMenuRename, 1);
    // The ampersand is part of the menu text and marks the letter used as the keyboard shortcut,
    // so the search has to include it.
    EXPECT_NE(TestingMenuText(MainWindow).find("at R&yznar Index Target"), std::string::npos);
}

TEST_F(WhatIfDialogTest, AnIndexKindOutsideTheListShowsAsLangelierAndStepsFromIt) {
    // The stray value counts as kind 0 both for the name and for stepping. One step down therefore
    // gives 1, not 8 or a value wrapped from 7.
    TargetSettings.IndexKind = 7;
    ActAndConfirm([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IndexKindName), "L.S.I. Target");
        TestingScroll(dialog, IndexKindScroll, SB_LINEDOWN);
        EXPECT_EQ(Text(dialog, IndexKindName), "R.S.I. Target");
    });
    EXPECT_EQ(TargetSettings.IndexKind, 1);
}

TEST_F(WhatIfDialogTest, GraphButtonsChangeOnlyTheOnePageKindNotTheGraphWindowsChoice) {
    const std::int16_t kinds[6] = {10, 11, 0, 21, 3, 4};
    std::memcpy(DisplayConfig.OnePageGraphKinds, kinds, sizeof kinds);
    // The 2D graph window shows the common indices group.
    GraphChoice = {0, 4, {31, 18, 10, 11}};
    const std::int16_t slots[4] = {31, 18, 10, 11};
    std::memcpy(GraphSlots, slots, sizeof slots);

    Open([](HWND dialog) {
        // Graph 1 shows the third one-page kind, graph 3 the first.
        EXPECT_EQ(Text(dialog, GraphCaption1), "Calcite CaCO3 (x SAT)");
        EXPECT_EQ(Text(dialog, GraphCaption2), "Calcite CaCO3 (mg/L)");
        EXPECT_EQ(Text(dialog, GraphCaption3), "Langelier Saturation Index");
        EXPECT_EQ(Text(dialog, GraphCaption4), "Ryznar Stability Index");
        EXPECT_FALSE(Enabled(dialog, GraphCaption1));
        // The chooser opens from inside the first dialog's script, so its own script is queued
        // just before the button click that brings it up. Its parent is the main window, not the
        // dialog that holds the button.
        TestingScriptNextDialog(kDialogChooseGraphs, [](HWND chooser) {
            EXPECT_EQ(GetParent(chooser), MainWindow);
            TestingSelectItem(chooser, kChooseGraphsList, 22); // "  C.C.P.P."
            TestingClickButton(chooser, IDOK);
        });
        TestingClickButton(dialog, GraphButton1);
        EXPECT_EQ(Text(dialog, GraphCaption1), "C.C.P.P.");
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(TestingDialogsOpened(), (std::vector<int>{kDialogWhatIf, kDialogChooseGraphs}));
    // Graph button 1 changes the third entry, in line with its caption. The stored number is the
    // kind of graph, 47, and not the list position 22 that was selected in the chooser.
    EXPECT_EQ(DisplayConfig.OnePageGraphKinds[2], 47) << "Cancel does not restore it";
    EXPECT_EQ(DisplayConfig.OnePageGraphKinds[0], 10);
    EXPECT_EQ(GraphChoice.Count, 4);
    EXPECT_EQ(GraphChoice.Kinds[0], 31);
    EXPECT_EQ(std::memcmp(GraphSlots, slots, sizeof slots), 0);
    // The chooser's remembered selection is a global, so it is put back to 0 for whatever runs
    // next.
    ChooserSelection = 0;
}

TEST_F(WhatIfDialogTest, MakeDefaultRewritesOnlyTheOnePageBytesOfZepoCnf) {
    // The user's own toolbar, print and reserved values, as the file holds them.
    DisplayConfig.Reserved[0] = 7;
    DisplayConfig.GraphPrintMode = 1;
    DisplayConfig.ToolbarIconSize = 0;
    DisplayConfig.ShowIconLabels = 1;
    DisplayConfig.ShowToolbars = 0;
    DisplayConfig.ReservedFlag = 5;
    // This writes a file that holds the values set above, which gives the later comparison known
    // contents to start from.
    ASSERT_TRUE(WriteDisplayConfig());
    const std::string path = data_ + "/ZEPO.CNF";
    const std::vector<char> before = ReadFile(path);
    ASSERT_EQ(before.size(), 702u);
    // These two entries change in memory after the file was written, so memory and file now
    // differ. The file must end up with -1 in both places, not with 12 and 13.
    DisplayConfig.OnePageGraphKinds[4] = 12;
    DisplayConfig.OnePageGraphKinds[5] = 13;

    ActAndConfirm([](HWND dialog) {
        TestingClickButton(dialog, MakeDefault);
        EXPECT_TRUE(Checked(dialog, MakeDefault));
        // The option is chosen after the Make Default click, and the file is expected to hold it.
        // The click therefore just records the wish, and the writing waits until OK has read the
        // final choices.
        TestingClickButton(dialog, OnePageEvaluation);
    });
    const std::vector<char> after = ReadFile(path);
    ASSERT_EQ(after.size(), 702u);
    // The file is 702 bytes long: 686 bytes of other settings, then six 16-bit graph kinds in 12
    // bytes, then a 32-bit option in the last 4. Everything before offset 686 must come through
    // unchanged, byte for byte.
    for (std::size_t i = 0; i < 686; ++i)
        ASSERT_EQ(after[i], before[i]) << "offset " << i;
    std::int16_t kinds[6];
    // The values are copied out with memcpy because a position inside a byte vector need not be
    // aligned for wider integers.
    std::memcpy(kinds, after.data() + 686, sizeof kinds);
    EXPECT_EQ(kinds[4], -1);
    EXPECT_EQ(kinds[5], -1);
    std::int32_t option = 0;
    std::memcpy(&option, after.data() + 698, sizeof option);
    EXPECT_EQ(option, 1);
}

TEST_F(WhatIfDialogTest, MakeDefaultClickedTwiceWritesNothing) {
    const std::string path = data_ + "/ZEPO.CNF";
    const std::vector<char> before = ReadFile(path);
    // Make Default acts as a toggle, so the second click takes the wish back. The one-page option
    // still changes on OK, but the file must keep its old bytes.
    ActAndConfirm([](HWND dialog) {
        TestingClickButton(dialog, MakeDefault);
        TestingClickButton(dialog, MakeDefault);
        EXPECT_FALSE(Checked(dialog, MakeDefault));
        TestingClickButton(dialog, OnePageEvaluation);
    });
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(DisplayConfig.OnePageGraphKinds[4], -1);
}

TEST_F(WhatIfDialogTest, MakeDefaultReportsAFileThatCannotBeWritten) {
    // A folder in the file's place: it can be neither opened nor created as a file.
    const std::string path = data_ + "/ZEPO.CNF";
    // The existing file has to go first, because a folder cannot be created under a name that a
    // file already uses.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // The inner folder makes the outer one non-empty, so a plain delete of the path fails as well.
    // The last expectation checks that saving did not clear the path away by force.
    std::filesystem::create_directory(path + "/kept");
    TestingAnswerMessageBoxes({IDOK});
    ActAndConfirm([](HWND dialog) { TestingClickButton(dialog, MakeDefault); });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "The one-page summary choices could not be saved in ZEPO.CNF. They "
                              "are in effect for this session only."});
    EXPECT_TRUE(std::filesystem::is_directory(path + "/kept"));
}

// A stand-in for an open result page: counts its paints and notes the flags it would recompute.
std::map<HWND, int> PaintCount;
std::map<HWND, Flags> FlagsAtPaint;

LRESULT CALLBACK CountingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        // BeginPaint marks the window as up to date. Without it Windows would keep sending
        // WM_PAINT, and the count would no longer stand for the number of repaints asked for.
        BeginPaint(window, &paint);
        ++PaintCount[window];
        // The flags are copied at the moment of painting, so the test can tell whether the dialog
        // cleared them before or after it had the pages redrawn.
        FlagsAtPaint[window] = CurrentFlags();
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WhatIfDialogTest, OkRepaintsTheOpenSourceTargetAndProfilePagesOnceEach) {
    // The static makes the registration run once per process. Registering the same class name a
    // second time would fail, for example when the test is repeated in one run.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CountingPageProc;
        wc.lpszClassName = "WhatIfCountingPage";
        return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const int repainted[] = {PageRole::SourceChemistry,      PageRole::SourceIndicators,
                             PageRole::PhChemistry,          PageRole::PhIndicators,
                             PageRole::TempChemistry,        PageRole::TempIndicators,
                             PageRole::BlendChemistry,       PageRole::PhTargetChemistry,
                             PageRole::PhTargetIndicators,   PageRole::DicTargetChemistry,
                             PageRole::DicTargetIndicators,  PageRole::IndexTargetChemistry,
                             PageRole::IndexTargetIndicators};
    // Every role gets a window, including those not in the list above, so that a page repainted
    // without need can be noticed too.
    for (int role = 0; role < PageRole::Count; ++role) {
        HWND page = CreateWindowA("WhatIfCountingPage", "page", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                  100, nullptr, nullptr, nullptr, nullptr);
        OpenPageRegistry[role] = {1, page};
    }
    TestingPumpUntilIdle();
    // Creating visible windows causes a first paint for each. Those are let through by the pump
    // above and then forgotten, so a count of 1 later comes from OK alone.
    PaintCount.clear();
    FlagsAtPaint.clear();

    // Nothing pumps messages after this call, so the pages must have painted by the time the
    // dialog has closed. The low pH going from 6.5 to 6 is what gives the expected flags {0, 1, 0,
    // 1, 1, 1}.
    ActAndConfirm([](HWND dialog) { TestingTypeText(dialog, LowPh, "6"); });
    for (int role : repainted) {
        SCOPED_TRACE(role);
        HWND page = OpenPageRegistry[role].window;
        EXPECT_EQ(PaintCount[page], 1);
        EXPECT_EQ(FlagsAtPaint[page], (Flags{0, 1, 0, 1, 1, 1}))
            << "the pages see the stale results when they paint";
    }
    EXPECT_EQ(PaintCount[OpenPageRegistry[PageRole::BlendIndicators].window], 0);
    // The registry is global, so its entries are emptied to keep these windows from being taken
    // for open pages afterwards.
    for (OpenPageEntry& entry : OpenPageRegistry)
        entry = {};
}

TEST_F(WhatIfDialogTest, OpenTargetPagesShowTheTargetComputedOnceForTheNewValues) {
    // The cooling water at 25 C; acid control with sulfuric acid.
    EnterCoolingSourceWater(25.0f);
    TargetSettings.TargetPh = TargetSettings.PhTarget = 7.0f;
    // SendMessage returns once the command has been handled. The pump after it lets the new pages
    // paint, so the page text and the result are settled before they are checked.
    SendMessageA(MainWindow, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    HWND chemistry = OpenPageRegistry[PageRole::PhTargetChemistry].window;
    ASSERT_EQ(ComputedFlags.phTarget, 1);
    ASSERT_NE(chemistry, nullptr);
    ASSERT_FLOAT_EQ(PhTargetResult.water.values[IonSlot::Ph], 7.0f);

    // Clearing the record of the last run makes a later computed value of true belong to this OK
    // and not to the command that opened the pages.
    LastTargetRun = {};
    ActAndConfirm([](HWND dialog) { TestingTypeText(dialog, PhTarget, "7.4"); });
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_FLOAT_EQ(PhTargetResult.water.values[IonSlot::Ph], 7.4f);
    char shown[kFormatBufferSize];
    FormatValue7(shown, 7.4f);
    const std::vector<std::string> lines = TestingWindowLines(chemistry);
    ASSERT_GT(lines.size(), 18u);
    // The value column starts at 28 and is 7 characters wide, the width FormatValue7 fills, so the
    // comparison includes the padding.
    EXPECT_EQ(lines[18].substr(28, 7), shown) << "the page shows the new target's water";

    // Painting again computes nothing: the target is current.
    LastTargetRun = {};
    InvalidateRect(chemistry, nullptr, TRUE);
    // UpdateWindow sends the paint message directly, so the page has been redrawn when it returns
    // and no pump is needed before the check.
    UpdateWindow(chemistry);
    EXPECT_FALSE(LastTargetRun.computed);
}

// The number a page shows in the value column (28) of the row whose label (column 4) begins with
// `label`; empty without such a row.
std::string PageValue(HWND page, const std::string& label) {
    // The length test of 35 is the column start 28 plus the width 7, and it also keeps the label
    // comparison at column 4 inside the line. The label needs to match just the beginning of the
    // text, and the first such row wins.
    for (const std::string& line : TestingWindowLines(page))
        if (line.size() >= 35 && line.compare(4, label.size(), label) == 0)
            return line.substr(28, 7);
    return "";
}

// The targets' waters are dosed at the evaluation temperature: an open target page shows its
// target computed again at the temperature OK stored (110 to 68 deg F), as the target's command
// would compute it; so does Cancel after a feed question kept the dialog open over the stored
// values.
TEST_F(WhatIfDialogTest, OpenTargetPagesFollowANewEvaluationTemperature) {
    EnterTargetsWaterAt77F();
    struct Target {
        const char* name;
        int command, chemistry;
    };
    const Target targets[] = {
        {"pH target", kCmdPhTarget, PageRole::PhTargetChemistry},
        {"index target", kCmdIndexTarget, PageRole::IndexTargetChemistry},
    };
    for (const Target& t : targets) {
        // Both targets are opened before anything is checked, so the single change of temperature
        // below has to reach two sets of pages at once.
        SendMessageA(MainWindow, WM_COMMAND, t.command, 0);
        TestingPumpUntilIdle();
    }
    char shown[kFormatBufferSize];
    FormatValue7(shown, 110.0f);
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(OpenPageRegistry[t.chemistry].window, nullptr);
        ASSERT_EQ(PageValue(OpenPageRegistry[t.chemistry].window, "Temperature"), shown);
    }

    // The pH and index targets stay as they are, so the new numbers on the pages can come just
    // from the temperature going from 110 to 68.
    ActAndConfirm([](HWND dialog) { TestingTypeText(dialog, EvaluationTemperature, "68"); });
    FormatValue7(shown, 68.0f);
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(PageValue(OpenPageRegistry[t.chemistry].window, "Temperature"), shown);
    }
    EXPECT_EQ(PhTargetResult.water.values[IonSlot::Temperature], 68.0f);
    EXPECT_EQ(IndexTargetResult.water.values[IonSlot::Temperature], 68.0f);

    // OK with carbon dioxide to pH 6.5 stores the values and asks; Yes keeps the dialog open, and
    // Cancel leaves the stored values in effect.
    TestingAnswerMessageBoxes({IDYES});
    // The acid and the target of 6.5 are there to bring up the question, since 6.5 is below the
    // carbon dioxide limit of 6.8. The temperature of 95 is stored on the way, so the pages must
    // follow it although the dialog ends with Cancel.
    Open([](HWND dialog) {
        TestingTypeText(dialog, EvaluationTemperature, "95");
        TestingClickButton(dialog, AcidCarbonDioxide);
        TestingTypeText(dialog, PhTarget, "6.5");
        TestingClickButton(dialog, IDOK);
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 95.0f);
    FormatValue7(shown, 95.0f);
    HWND ph = OpenPageRegistry[PageRole::PhTargetChemistry].window;
    EXPECT_EQ(PageValue(ph, "Temperature"), shown);
    FormatValue7(shown, 6.5f);
    EXPECT_EQ(PageValue(ph, "pH"), shown);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
}

// A target with only one of its two pages open follows a new evaluation temperature as one with
// both open does: the page left open shows the target computed again at the temperature OK stored
// (110 to 68 deg F), its chemistry page in its Temperature row, its indicators page in its
// operating conditions (line 30, ending in column 76), and what it shows of the water is the
// target's new water.
TEST_F(WhatIfDialogTest, ATargetWithOnlyOneOfItsPagesOpenFollowsANewEvaluationTemperature) {
    struct Case {
        const char* name;
        int command, open, closed;
        // A pointer is kept and not a copy, because the record is computed again during the case
        // and the checks must read its new contents.
        const TargetResultRecord* result;
    };
    const Case cases[] = {
        {"pH target, chemistry page", kCmdPhTarget, PageRole::PhTargetChemistry,
         PageRole::PhTargetIndicators, &PhTargetResult},
        {"pH target, indicators page", kCmdPhTarget, PageRole::PhTargetIndicators,
         PageRole::PhTargetChemistry, &PhTargetResult},
        {"index target, chemistry page", kCmdIndexTarget, PageRole::IndexTargetChemistry,
         PageRole::IndexTargetIndicators, &IndexTargetResult},
        {"index target, indicators page", kCmdIndexTarget, PageRole::IndexTargetIndicators,
         PageRole::IndexTargetChemistry, &IndexTargetResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are put back first because the water helper then overrides some of them,
        // such as the unit and the temperature range. In the other order Celsius would return
        // under Fahrenheit values.
        SetKnownSettings();
        EnterTargetsWaterAt77F();
        SendMessageA(MainWindow, WM_COMMAND, c.command, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(c.result->water.values[IonSlot::Temperature], 110.0f);
        HWND closing = OpenPageRegistry[c.closed].window;
        ASSERT_NE(closing, nullptr);
        // Command 227 closes the page it is sent to, which the check of the registry entry below
        // confirms. The target's command opened both pages, so one has to be closed to get the
        // case wanted.
        SendMessageA(closing, WM_COMMAND, 227, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(OpenPageRegistry[c.closed].open, 0);
        HWND page = OpenPageRegistry[c.open].window;
        ASSERT_NE(page, nullptr);
        const bool chemistry =
            c.open == PageRole::PhTargetChemistry || c.open == PageRole::IndexTargetChemistry;
        // The temperature the page shows: the chemistry page's row, or the indicators page's
        // operating conditions ("%7.1f", right-aligned to end in column 76).
        auto shownTemperature = [&] {
            if (chemistry)
                return PageValue(page, "Temperature");
            const std::vector<std::string> lines = TestingWindowLines(page);
            // Seven characters from column 70 end in column 76, so the line needs at least 77. A
            // page with too few or too short lines gives an empty string, which fails the
            // comparison instead of throwing.
            return lines.size() > 30 && lines[30].size() >= 77 ? lines[30].substr(70, 7)
                                                               : std::string();
        };
        char shown[kFormatBufferSize];
        FormatValue7(shown, 110.0f);
        ASSERT_EQ(shownTemperature(), chemistry ? shown : "  110.0");
        // The number is copied now because the record it comes from is overwritten when the target
        // is computed again.
        const float langelierAt110 = c.result->results[ResultSlot::Langelier];

        LastTargetRun = {};
        ActAndConfirm([](HWND dialog) { TestingTypeText(dialog, EvaluationTemperature, "68"); });
        EXPECT_TRUE(LastTargetRun.computed);
        EXPECT_EQ(c.result->water.values[IonSlot::Temperature], 68.0f);
        FormatValue7(shown, 68.0f);
        EXPECT_EQ(shownTemperature(), chemistry ? shown : "   68.0");
        // The Langelier index depends on temperature, so a different value shows that the
        // chemistry was worked out again and that the new temperature was not merely written into
        // the old result.
        EXPECT_NE(c.result->results[ResultSlot::Langelier], langelierAt110)
            << "the water was computed again at 68 F";
        if (!chemistry) {
            // The indices shown are those of the new water.
            const std::vector<std::string> lines = TestingWindowLines(page);
            char langelier[16];
            // The page shows the index with two decimals in a field of seven. The cast spells out
            // the double that a variadic call passes for "%f".
            std::snprintf(langelier, sizeof langelier, "%7.2f",
                          static_cast<double>(c.result->results[ResultSlot::Langelier]));
            ASSERT_GT(lines.size(), 23u);
            EXPECT_EQ(lines[23].substr(34, 7), std::string(langelier).substr(0, 7));
        }
        // The next case opens the same kind of pages again, so the windows are destroyed, the
        // registry is emptied and the program is started afresh. Without this a case could find
        // the page that the previous one left open.
        TestingDestroyAllWindows();
        for (OpenPageEntry& entry : OpenPageRegistry)
            entry = {};
        Restart();
    }
}

TEST_F(WhatIfDialogTest, ChangeRangeOfAProfilePageShowsTheNewRangeOnBothPhPages) {
    float* v = StoredWaters[WaterSlot::Source].analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.8f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 80.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sodium] = 60.0f;
    v[IonSlot::Temperature] = 25.0f;
    RecalcWaterAfterOpen(MainWindow, WaterSlot::Source);
    SendMessageA(MainWindow, WM_COMMAND, kCmdVaryPh, 0);
    TestingPumpUntilIdle();
    HWND chemistry = OpenPageRegistry[PageRole::PhChemistry].window;
    HWND indicators = OpenPageRegistry[PageRole::PhIndicators].window;
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    ASSERT_EQ(ComputedFlags.phProfile, 1);

    // The dialog is reached through a page's own command here and not through the helper, so the
    // script is queued directly, again before the message that opens it.
    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingTypeText(dialog, LowPh, "6");
        TestingTypeText(dialog, HighPh, "9");
        TestingClickButton(dialog, IDOK);
    });
    // The command goes to the indicators page, but the chemistry page shows the same profile and
    // must follow as well. OK clears the profile's flag for the new limits, and the value of 1
    // found afterwards means that it was computed again before this call returned.
    SendMessageA(indicators, WM_COMMAND, PageCommand::CmdChangeRange, 0);
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{kDialogWhatIf});
    EXPECT_EQ(ComputedFlags.phProfile, 1) << "computed again for the new range";
    // The profile holds its waters from the low to the high limit, with index 0 at pH 6 and index
    // 6 at pH 9.
    EXPECT_FLOAT_EQ(PhProfile.waters[0][IonSlot::Ph], 6.0f);
    EXPECT_FLOAT_EQ(PhProfile.waters[6][IonSlot::Ph], 9.0f);
    for (HWND page : {chemistry, indicators}) {
        const std::vector<std::string> lines = TestingWindowLines(page);
        ASSERT_GT(lines.size(), 4u);
        // The last value read starts at column 72 and is 7 wide, so the line must reach 79
        // characters. The first and last values stand 48 columns apart, which is six steps of 8
        // from column 24.
        ASSERT_GE(lines[4].size(), 79u);
        EXPECT_EQ(lines[4].substr(24, 7), "   6.00");
        EXPECT_EQ(lines[4].substr(72, 7), "   9.00");
    }
}

TEST_F(WhatIfDialogTest, TheMenuCommandOpensTheDialogOverTheMainWindow) {
    HWND owner = nullptr;
    TestingScriptNextDialog(kDialogWhatIf, [&](HWND dialog) {
        // The parent is noted while the dialog exists, since its handle is of no use once it has
        // closed. For a dialog box GetParent gives the owner window.
        owner = GetParent(dialog);
        char caption[64] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Once Through 'What-if' Scenarios");
        TestingClickButton(dialog, IDCANCEL);
    });
    // This goes through the menu item and not straight to the command handler, so it also checks
    // that the menu leads to the dialog.
    ASSERT_TRUE(TestingChooseMenuItem(MainWindow, kCmdWhatIfParameters));
    EXPECT_EQ(TestingDialogsOpened(), std::vector<int>{kDialogWhatIf});
    EXPECT_EQ(owner, MainWindow);
}

} // namespace
