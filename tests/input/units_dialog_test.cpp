// The analytical units dialog: stepping rows, the epm basis, presets, OK (UNIT.CNF, the units
// warning, the temperature question) and Cancel; its openers (command 402, Change Units).
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/units_dialog.h"
#include "input/units_file.h"
#include "input/water_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_spec.h"
#include "resources/dialog_units.h"
#include "resources/dialog_what_if.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Text is read into a zeroed 64-byte buffer, so a control with no text gives an empty string and a
// caption is cut at 63 characters.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The tests share the program's global settings, waters and flags, so each one begins with
// StartClean and then drives the dialog through Run. Scripts act on the dialog while it is open;
// most results are copied into locals there and compared after it has closed.
class UnitsDialogTest : public MainWindowTest {
protected:
    // The clearing comes after Start, so whatever start-up puts into these globals is overwritten.
    // With no source, stored water or mix source marked as entered, changing a unit brings no
    // units warning unless a test enters a water itself.
    HWND StartClean() {
        HWND window = Start();
        ResetUnitSettings();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        std::memset(MixSourceStore.present, 0, sizeof MixSourceStore.present);
        AnalysisChanged = 0;
        return window;
    }
    // Runs the dialog with the script inside it.
    static void Run(HWND owner, TestingDialogScript script) {
        // The script has to be queued first, because OpenUnitsDialog returns only once the dialog
        // has closed. For the same reason every script must end with OK or Cancel. It is queued
        // under 0 and not under a template id, since any of three templates may open; the check
        // below accepts each of them.
        TestingScriptNextDialog(0, std::move(script));
        EXPECT_EQ(OpenUnitsDialog(owner), 0);
        const std::vector<int>& opened = TestingDialogsOpened();
        // Guards the call to back() on an empty list. A failed ASSERT leaves only Run, so the
        // calling test still goes on to its own checks.
        ASSERT_FALSE(opened.empty());
        EXPECT_TRUE(opened.back() == kDialogUnits || opened.back() == kDialogUnitsSmall ||
                    opened.back() == kDialogUnitsMedium);
    }
    // Counts exact matches of the whole text, so other boxes shown in the same test do not disturb
    // the number.
    static std::size_t BoxesWithText(const char* text) {
        std::size_t n = 0;
        for (const TestingMessageBox& box : TestingMessageBoxesShown())
            n += box.text == text ? 1 : 0;
        return n;
    }
};

// Each caption is pushed in the order of the steps, and the whole list is compared at the end, so
// one wrong step shows up at its own position.
TEST_F(UnitsDialogTest, ArrowsStepAndWrapEachRow) {
    HWND window = StartClean();
    // Choice 5 is the last entry of the sodium row: one step down has to wrap round to "(as Na)".
    UnitSettings.choices[UnitField::Sodium] = 5;
    std::vector<std::string> seen;
    Run(window, [&](HWND dialog) {
        seen.push_back(Text(dialog, 1203)); // sodium on its epm entry
        TestingScroll(dialog, 1011, SB_LINEDOWN);
        seen.push_back(Text(dialog, 1203));
        // The row runs F, C, K and starts at choice 0, so one step up wraps to K.
        TestingScroll(dialog, 1236, SB_LINEUP); // temperature up from F
        seen.push_back(Text(dialog, 1220));
        // The alkalinity form has two captions, 1212 and 1213; joining them checks both in one
        // string.
        TestingScroll(dialog, 1023, SB_LINEDOWN); // alkalinity form 1 -> 2
        seen.push_back(Text(dialog, 1212) + Text(dialog, 1213));
        for (int i = 0; i < 7; ++i)
            TestingScroll(dialog, 1024, SB_LINEUP); // seven steps bring form 2 back
        seen.push_back(Text(dialog, 1212) + Text(dialog, 1213));
        TestingScroll(dialog, 1018, SB_LINEDOWN); // cyanide steps nothing
        seen.push_back(Text(dialog, 1050));
        // A thumb position of 3 would move calcium off "(as Ca)" if the dialog took the position
        // as a choice.
        TestingScroll(dialog, 1010, SB_THUMBPOSITION, 3); // only the arrows step
        seen.push_back(Text(dialog, 1200));
        TestingClickButton(dialog, IDCANCEL);
    });
    // The degree sign is written as a hex escape in a literal of its own, so that the escape ends
    // there and cannot take in the characters after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"(as epm)", "(as Na)",
                                              "(as \xB0"
                                              "K)",
                                              "(as HCO3)(as CO3)", "(as HCO3)(as CO3)", "(as CN)",
                                              "(as Ca)"}));
    // Cancel gave everything back.
    EXPECT_EQ(UnitSettings.choices[UnitField::Sodium], 5);
    // Temperature and the alkalinity form were both stepped above, so 0 and 1 here are restored
    // values and not merely untouched ones.
    EXPECT_EQ(UnitSettings.choices[UnitField::Temperature], 0);
    EXPECT_EQ(UnitSettings.alkalinityForm, 1);
    EXPECT_EQ(UnitSettings.choices[UnitField::MAlkalinity], 0);
}

// On the epm basis the ion rows and the presets answer with a message box and change nothing,
// while zinc, temperature and the other rows marked in the table still step.
TEST_F(UnitsDialogTest, EpmBasisRefusesIonRowsAndPresets) {
    HWND window = StartClean();
    // The bar is the scroll bar's control id, the field is the index into UnitSettings.choices,
    // and steps tells whether an arrow may move the row on the epm basis.
    struct Row {
        int bar;
        int field;
        bool steps;
    };
    // Fields 0 and 9, calcium and chloride, stand for the ion rows. The nine others must all move
    // by one step.
    const Row rows[] = {{1010, 0, false}, {1021, 9, false}, {1025, 23, true}, {1246, 24, true},
                        {1245, 25, true}, {1266, 26, true}, {1236, 18, true}, {1058, 19, true},
                        {1235, 20, true}, {1251, 21, true}, {1252, 22, true}};
    std::int16_t before[UnitField::Count];
    std::int16_t after[UnitField::Count];
    std::string corrosion;
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kUnitsEpm);
        corrosion = Text(dialog, 1221);
        EXPECT_EQ(Text(dialog, 1200), "(epm)");
        EXPECT_EQ(Text(dialog, 1207), "(pH Units)");
        // The dialog changes UnitSettings while it is open, so the choices can be read here. The
        // copy is taken after the epm click, so that anything the click itself changes does not
        // count as a step.
        std::memcpy(before, UnitSettings.choices, sizeof before);
        for (const Row& r : rows) {
            // The answer must be waiting before the scroll, because the refusal box is modal and
            // opens inside that call. Rows that step show no box and get no answer.
            if (!r.steps)
                TestingAnswerMessageBoxes({IDOK});
            TestingScroll(dialog, r.bar, SB_LINEDOWN);
        }
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, kUnitsPresetBarrik);
        // Copied after the refused preset but before Cancel: a preset that got through would show
        // in the ion fields, and a copy taken after Cancel would show every field as unchanged.
        std::memcpy(after, UnitSettings.choices, sizeof after);
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(corrosion, "(mpy)");
    // Two refused rows and the refused preset make three boxes.
    EXPECT_EQ(BoxesWithText(kUnitsEpmText), 3u);
    for (const Row& r : rows)
        EXPECT_EQ(after[r.field] != before[r.field], r.steps) << "field " << r.field;
    // Cancel takes back the basis chosen with the epm button as well as the row choices.
    EXPECT_EQ(ConcentrationBasis, BasisMgL);
}

// Covers three visits: switching to epm and pressing OK, opening with epm already set, and
// switching to epm and back to ppm within one visit.
TEST_F(UnitsDialogTest, EpmThenOkStoresEpmEntriesAndEpmThenPpmClearsThem) {
    HWND window = StartClean();
    UnitSettings.choices[UnitField::Zinc] = 1;
    UnitSettings.choices[UnitField::Calcium] = 4; // at its epm entry before the visit
    UnitSettings.choices[UnitField::Chloride] = 2;
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kUnitsEpm);
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(ConcentrationBasis, BasisEpm);
    EXPECT_EQ(UnitSettings.alkalinityForm, 5);
    // Checks fields 0 to 17 and 23 to 26. Fields 18 to 22, which begin with temperature, are left
    // out of the epm comparison.
    for (int field = 0; field <= 26; ++field) {
        if (field > 17 && field < 23)
            continue;
        // A negative epmChoice marks a field without an epm entry, and such a field must end at 0.
        // Zinc, for example, went in at 1 and comes out at its epm entry 5.
        const int epm = UnitFieldTable[field].epmChoice;
        EXPECT_EQ(UnitSettings.choices[field], epm < 0 ? 0 : epm) << field;
    }
    // Opening in epm: OK keeps fields 23..26 as stepped.
    Run(window, [&](HWND dialog) {
        TestingScroll(dialog, 1246, SB_LINEDOWN); // zinc 5 -> 0
        TestingClickButton(dialog, IDOK);
    });
    // A 0 and not a 5 shows that OK did not write the epm entries over the user's step, as it does
    // when epm is picked during the visit.
    EXPECT_EQ(UnitSettings.choices[UnitField::Zinc], 0);

    // Calcium is put on its epm entry 4 and chloride on the ordinary entry 2, so the way back to
    // ppm has one choice to clear and one to keep.
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Calcium] = 4;
    UnitSettings.choices[UnitField::Chloride] = 2;
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kUnitsEpm);
        TestingClickButton(dialog, kUnitsPpm);
        // Chloride shows its own entry 2 again, although the epm button had been pressed in
        // between.
        EXPECT_EQ(Text(dialog, 1210), "(as NaCl)");
        EXPECT_EQ(IsDlgButtonChecked(dialog, kUnitsPpm), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kUnitsEpm), BST_UNCHECKED);
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(ConcentrationBasis, BasisPpm);
    EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 0); // its epm entry cleared
    EXPECT_EQ(UnitSettings.choices[UnitField::Chloride], 2);
    // The epm button set form 5 and the ppm button does not take it back; a reset alone would have
    // left 1.
    EXPECT_EQ(UnitSettings.alkalinityForm, 5);
}

TEST_F(UnitsDialogTest, BarrikPresetCaptions) {
    HWND window = StartClean();
    // These three start away from 0, so the preset has to change them; otherwise their captions
    // could be right by chance.
    UnitSettings.choices[UnitField::Zinc] = 1;
    UnitSettings.choices[UnitField::FlowRate] = 3;
    UnitSettings.choices[UnitField::Temperature] = 1;
    std::vector<std::string> captions;
    Run(window, [&](HWND dialog) {
        TestingClickButton(dialog, kUnitsPresetBarrik);
        // The ids are not in numeric order (1209 comes before 1208, and 1215 after 1218). The
        // expected list below is matched by position, so the two must be edited together.
        for (int id : {1200, 1201, 1203, 1204, 1205, 1206, 1209, 1208, 1210, 1211, 1216,
                       1219, 1218, 1215, 1217, 1212, 1213, 1220, 1221, 1044, 1253})
            captions.push_back(Text(dialog, id));
        // One answer is enough: no water is entered, so OK asks only about the temperature and
        // gives no units warning first.
        TestingAnswerMessageBoxes({IDNO}); // the temperature went from C to F
        TestingClickButton(dialog, IDOK);
    });
    const std::string caco3 = "(as CaCO3)";
    // The split literal matters for "F": it is a hex digit, so writing it directly after \xB0
    // would make it part of the escape.
    EXPECT_EQ(captions, (std::vector<std::string>{caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  caco3,
                                                  "(as SiO2)",
                                                  "(as PO4)",
                                                  caco3,
                                                  caco3,
                                                  "(as \xB0"
                                                  "F)",
                                                  "mpy",
                                                  "(as ZnO)",
                                                  "L/min"}));
}

TEST_F(UnitsDialogTest, OkWritesUnitCnfAndWarnsOnlyWhenAWaterIsEntered) {
    HWND window = StartClean();
    // Three separate places can say that a water is entered, and each has its own case;
    // stepCalcium is the unit change that makes the warning due.
    struct Case {
        const char* name;
        int entered; // 0 none, 1 source, 2 water two, 3 a mix source
        bool stepCalcium;
        bool warned;
    };
    const Case cases[] = {
        {"no change", 1, false, false},
        {"changed, nothing entered", 0, true, false},
        {"changed, source entered", 1, true, true},
        {"changed, water two entered", 2, true, true},
        {"changed, mix source entered", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes recorded for the previous case, so the count of 0 or 1 below belongs to
        // this case alone.
        TestingResetDialogDriver();
        ResetUnitSettings();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        std::memset(MixSourceStore.present, 0, sizeof MixSourceStore.present);
        if (c.entered == 1)
            SourceEntered = 1;
        if (c.entered == 2)
            StoredWaters[WaterSlot::WaterTwo].entered = 1;
        // A mix source other than the first is marked, so a check of the first entry alone would
        // miss it.
        if (c.entered == 3)
            MixSourceStore.present[4] = 1;
        AnalysisChanged = 0;
        Run(window, [&](HWND dialog) {
            TestingClickButton(dialog, kUnitsPpm); // the basis alone never warns
            // Potassium and nitrate only select what takes up the ion balance. They are clicked in
            // the "no change" case too, so they must not warn either.
            TestingClickButton(dialog, kUnitsPotassium);
            TestingClickButton(dialog, kUnitsNitrate);
            if (c.stepCalcium)
                TestingScroll(dialog, 1010, SB_LINEDOWN);
            if (c.warned)
                TestingAnswerMessageBoxes({IDOK});
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(BoxesWithText(kUnitsChangedText), c.warned ? 1u : 0u);
        EXPECT_EQ(AnalysisChanged, c.warned ? 1 : 0);
        std::ifstream in(DataFile("UNIT.CNF"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Must hold before the fixed offsets below are read; a shorter file would put them past
        // the end of the string.
        ASSERT_EQ(bytes.size(), 100u);
        // The file is the plain memory image of the settings. They are 16-bit values, so offset 84
        // is short 42, 86 is short 43 and 94 is short 47, and the low byte comes first.
        EXPECT_EQ(std::memcmp(bytes.data(), &UnitSettings, 100), 0);
        EXPECT_EQ(bytes[0], c.stepCalcium ? 1 : 0); // calcium's choice, first short
        EXPECT_EQ(bytes[84], 1);                    // potassium balances
        EXPECT_EQ(bytes[86], 2);                    // nitrate balances
        EXPECT_EQ(bytes[94], 1);                    // AlkalinityForm
        EXPECT_EQ(ConcentrationBasis, BasisPpm);
    }
}

// Every stored temperature range in degrees Fahrenheit, as start-up sets them for that unit.
void FahrenheitRanges() {
    // Each list is low, high, evaluation. The three evaluation values differ, so a range converted
    // into the wrong record would be noticed.
    ProfileRanges.Temperature = {70.0f, 130.0f, 100.0f};
    BlendRanges.Temperature = {70.0f, 130.0f, 110.0f};
    CycledRanges.Temperature = {50.0f, 212.0f, 122.0f};
    SystemSpec.ColdTemperature = 70.0f;
    SystemSpec.HotTemperature = 90.0f;
    SystemSpec.ThirdTemperature = 140.0f;
    SystemSpec.EvaporationPercentPer10Degrees = 1.0f;
}

// A Yes converts every stored temperature range, the system data's temperatures and its
// evaporation per 10 degrees (1 % per 10 F is 1.8 % per 10 C), and makes what was computed over
// them stale; a No changes nothing.
TEST_F(UnitsDialogTest, YesToTheTemperatureQuestionConvertsEveryStoredTemperature) {
    HWND window = StartClean();
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        // Both answers must start from the same state, so the unit, the ranges and the flags are
        // all set again on each pass.
        TestingResetDialogDriver();
        UnitSettings.choices[UnitField::Temperature] = 0;
        FahrenheitRanges();
        // Every flag starts as computed; a Yes can then be seen to clear them and a No to leave
        // them alone.
        ComputedFlags.tempProfile = ComputedFlags.phProfile = ComputedFlags.waterGrid = 1;
        ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 1;
        ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = 1;
        Run(window, [&](HWND dialog) {
            TestingScroll(dialog, 1236, SB_LINEDOWN); // F -> C
            TestingAnswerMessageBoxes({answer});
            TestingClickButton(dialog, IDOK);
        });
        // No water is entered here, so the temperature question is the only box. The assertion
        // also guards the index 0 below.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, kUnitsTemperatureCaption);
        const bool yes = answer == IDYES;
        // With Yes, 50, 122 and 212 F become 10, 50 and 100 C; with No the value must come back as
        // it went in.
        auto c = [yes](float f) { return yes ? (f - 32.0f) * 5.0f / 9.0f : f; };
        struct Value {
            const char* name;
            float value, expected;
        };
        // The evaporation figure has its own expected value because it is a rate per span of
        // degrees: it scales by 9/5 and takes no offset of 32.
        const Value values[] = {
            {"profile low", ProfileRanges.Temperature.Low, c(70)},
            {"profile high", ProfileRanges.Temperature.High, c(130)},
            {"profile typical", ProfileRanges.Temperature.Evaluation, c(100)},
            {"blend low", BlendRanges.Temperature.Low, c(70)},
            {"blend high", BlendRanges.Temperature.High, c(130)},
            {"blend typical", BlendRanges.Temperature.Evaluation, c(110)},
            {"cycled low", CycledRanges.Temperature.Low, c(50)},
            {"cycled high", CycledRanges.Temperature.High, c(212)},
            {"cycled typical", CycledRanges.Temperature.Evaluation, c(122)},
            {"cold", SystemSpec.ColdTemperature, c(70)},
            {"hot", SystemSpec.HotTemperature, c(90)},
            {"third", SystemSpec.ThirdTemperature, c(140)},
            {"evaporation per 10 degrees", SystemSpec.EvaporationPercentPer10Degrees,
             yes ? 1.8f : 1.0f},
        };
        for (const Value& v : values)
            EXPECT_NEAR(v.value, v.expected, 1e-4f) << v.name;
        const std::int16_t stale = yes ? 0 : 1;
        for (std::int16_t flag :
             {ComputedFlags.tempProfile, ComputedFlags.phProfile, ComputedFlags.waterGrid,
              ComputedFlags.blendGrid[0], ComputedFlags.blendGrid[2], ComputedFlags.phTarget,
              ComputedFlags.dicTarget, ComputedFlags.indexTarget})
            EXPECT_EQ(flag, stale);
    }
    UnitSettings.choices[UnitField::Temperature] = 0;
}

// Through Input Units, a Yes opens the what-if scenarios, the source water's form (when a source
// water exists) and the once-through system data, in that order, each over the main window; a No
// opens nothing further. The Kelvin ranges are the Celsius ones plus 273.16.
TEST_F(UnitsDialogTest, YesThroughInputUnitsOpensTheScenarioFormAndSystemDialogs) {
    HWND window = StartClean();
    // The follow list holds the dialogs expected after the units dialog, in their order of
    // opening.
    struct Case {
        const char* name;
        bool source;
        int answer;
        std::vector<int> follow;
    };
    const Case cases[] = {
        {"yes with a source water",
         true,
         IDYES,
         {kDialogWhatIf, kDialogWaterForm, kDialogOnceThroughSpec}},
        {"yes without a source water", false, IDYES, {kDialogWhatIf, kDialogOnceThroughSpec}},
        {"no", true, IDNO, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        UnitSettings.choices[UnitField::Temperature] = 1;
        ProfileRanges.Temperature = {20.0f, 50.0f, 35.0f};
        SourceEntered = c.source ? 1 : 0;
        // The source water is marked in two places, the flag and its stored record, and both are
        // kept in step here.
        StoredWaters[WaterSlot::Source].entered = SourceEntered;
        TestingScriptNextDialog(0, [&](HWND dialog) {
            TestingScroll(dialog, 1236, SB_LINEDOWN); // C -> K
            // With a source entered, OK first gives the units warning and then asks the question,
            // so the answers are queued in that order. Without one, only the question comes.
            if (c.source)
                TestingAnswerMessageBoxes({IDOK, c.answer}); // units changed; the question
            else
                TestingAnswerMessageBoxes({c.answer});
            TestingClickButton(dialog, IDOK);
        });
        std::vector<HWND> owners;
        for (std::size_t i = 0; i < c.follow.size(); ++i)
            TestingScriptNextDialog(c.follow[i], [&owners](HWND dialog) {
                // For a dialog, GetParent gives its owner window, which must be the main window
                // and not the units dialog that has just closed.
                owners.push_back(GetParent(dialog));
                TestingPressEscape(dialog);
            });
        SendMessageA(window, WM_COMMAND, kCmdInputUnits, 0);
        // Lets any work the command left in the message queue finish before the list of opened
        // dialogs is read.
        TestingPumpUntilIdle();
        const std::vector<int>& opened = TestingDialogsOpened();
        // The extra one is the units dialog itself, which is skipped in the comparison that
        // follows.
        ASSERT_EQ(opened.size(), c.follow.size() + 1);
        EXPECT_EQ(std::vector<int>(opened.begin() + 1, opened.end()), c.follow);
        for (HWND owner : owners)
            EXPECT_EQ(owner, window);
        // 20 C plus 273.16 is 293.16 K; after a No the stored 20 stays, although the unit has
        // moved on.
        EXPECT_NEAR(ProfileRanges.Temperature.Low, c.answer == IDYES ? 293.16f : 20.0f, 1e-3f);
    }
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    ResetUnitSettings();
}

// A user's whole road through the dialogs that follow a Yes, each closed with OK as it opened:
// the what-if scenarios show the pH ranges as they were and keep them, the source water's form
// shows its values, the once-through data keep theirs. A temperature unit does not touch pH.
TEST_F(UnitsDialogTest, TheFollowUpsOfAYesKeepThePhRangesAndTheWater) {
    HWND window = StartClean();
    ASSERT_EQ(ProfileRanges.Ph.Low, 7.0f); // the start-up ranges
    ASSERT_EQ(ProfileRanges.Ph.High, 8.6f);
    ASSERT_EQ(ProfileRanges.Ph.Evaluation, 7.8f);
    // Copied by value before anything opens, so the byte comparison at the end finds even a
    // rounding change.
    const ProfileRange blendPh = BlendRanges.Ph;
    const ProfileRange cycledPh = CycledRanges.Ph;
    float* source = StoredWaters[WaterSlot::Source].analysis.values;
    source[IonSlot::Ph] = 7.9f;
    source[IonSlot::Calcium] = 80.0f;
    source[IonSlot::TotalAlkalinity] = source[IonSlot::MAlkalinity] = 150.0f;
    source[IonSlot::Chloride] = 200.0f;
    // 77 F is 25 C. The water is filled in far enough for its form to be closed with OK without a
    // further answer being queued.
    source[IonSlot::Temperature] = 77.0f;
    SourceEntered = 1;
    StoredWaters[WaterSlot::Source].entered = 1;

    TestingScriptNextDialog(0, [](HWND dialog) {
        TestingScroll(dialog, 1236, SB_LINEDOWN); // F -> C
        TestingAnswerMessageBoxes({IDOK, IDYES}); // units changed; update the temperatures
        TestingClickButton(dialog, IDOK);
    });
    std::vector<std::string> shown;
    TestingScriptNextDialog(kDialogWhatIf, [&shown](HWND dialog) {
        for (int id : {WhatIfId::LowPh, WhatIfId::HighPh, WhatIfId::EvaluationPh})
            shown.push_back(Text(dialog, id));
        // OK reads the boxes back into the ranges, so the short texts "7.", "8.6" and "7.8" must
        // give exactly the floats they were made from.
        TestingClickButton(dialog, IDOK);
    });
    std::string formPh;
    TestingScriptNextDialog(kDialogWaterForm, [&formPh](HWND dialog) {
        formPh = Text(dialog, 1015);
        TestingClickButton(dialog, IDOK);
    });
    TestingScriptNextDialog(kDialogOnceThroughSpec,
                            [](HWND dialog) { TestingClickButton(dialog, SpecId::Ok); });
    SendMessageA(window, WM_COMMAND, kCmdInputUnits, 0);
    TestingPumpUntilIdle();

    const std::vector<int>& opened = TestingDialogsOpened();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(std::vector<int>(opened.begin() + 1, opened.end()),
              (std::vector<int>{kDialogWhatIf, kDialogWaterForm, kDialogOnceThroughSpec}));
    EXPECT_EQ(shown, (std::vector<std::string>{"7.", "8.6", "7.8"}));
    EXPECT_EQ(formPh, "7.90");
    EXPECT_EQ(ProfileRanges.Ph.Low, 7.0f);
    EXPECT_EQ(ProfileRanges.Ph.High, 8.6f);
    EXPECT_EQ(ProfileRanges.Ph.Evaluation, 7.8f);
    EXPECT_EQ(std::memcmp(&BlendRanges.Ph, &blendPh, sizeof blendPh), 0);
    EXPECT_EQ(std::memcmp(&CycledRanges.Ph, &cycledPh, sizeof cycledPh), 0);
    // Proves that the conversion did run, so the unchanged pH ranges are no accident: 70 F becomes
    // about 21.1 C.
    EXPECT_NEAR(ProfileRanges.Temperature.Low, (70.0f - 32.0f) * 5.0f / 9.0f, 1e-3f);
    // The form showed the pH as "7.90", and OK has to store that text as the same float again.
    EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph], 7.9f);
    SourceEntered = 0;
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    ResetUnitSettings();
}

TEST_F(UnitsDialogTest, InputUnitsCommandStoresTheRunFlags) {
    HWND window = StartClean();
    WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate] = 0.0f;
    TestingScriptNextDialog(0, [](HWND dialog) {
        TestingClickButton(dialog, kUnitsEpm);
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdInputUnits, 0);
    TestingPumpUntilIdle();
    // The run flags sit in the float array of the analysis, so the epm basis is read as 3.0 and
    // the alkalinity form as 5.0.
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::RunBasis], 3.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::RunAlkalinityForm], 5.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate], 0.0f);
    ResetUnitSettings();
}

TEST_F(UnitsDialogTest, ChangeUnitsRefillsTheFormWithNewCaptions) {
    HWND window = StartClean();
    std::string before, after, calcium;
    // The form works on the water named by ActiveWaterSlot, so this and the form mode are set
    // before it opens.
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND form) {
        TestingTypeText(form, 1010, "40");
        before = Text(form, 1037);
        TestingAnswerMessageBoxes({IDOK}); // no alkalinity typed: the pH-alkalinity warning
        // The units dialog opens from inside the form's own script. Its script must be queued
        // before the Change Units click, which returns only when that dialog has closed.
        TestingScriptNextDialog(0, [](HWND dialog) {
            TestingScroll(dialog, 1010, SB_LINEDOWN);
            TestingClickButton(dialog, IDOK);
        });
        TestingClickButton(form, kWformChangeUnits);
        after = Text(form, 1037);
        calcium = Text(form, 1010);
        TestingClickButton(form, IDCANCEL);
    });
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    EXPECT_EQ(before, "(as Ca)");
    EXPECT_EQ(after, "(as CaCO3)");
    EXPECT_EQ(calcium, "40.00"); // the value stays as typed: no conversion
    ResetUnitSettings();
}

} // namespace

namespace {

TEST_F(UnitsDialogTest, AFailedWriteOfUnitCnfIsReportedAndTheChoicesStay) {
    HWND window = StartClean();
    // A directory that bears the file's name makes the write fail without any change to file
    // permissions.
    std::filesystem::create_directories(DataFile("UNIT.CNF")); // a folder cannot be written
    Run(window, [&](HWND dialog) {
        TestingScroll(dialog, 1021, SB_LINEDOWN); // chloride as CaCO3
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, IDOK);
    });
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u); // the start's units warning, then ours
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, kUnitsFileWriteErrorText);
    // The chosen entry stays in use for the session, although it never reached the file.
    EXPECT_EQ(UnitSettings.choices[UnitField::Chloride], 1);
    ResetUnitSettings();
}

} // namespace

namespace {

// A change typed in the form before Change Units survives a Cancel of the units dialog: OK then
// reports it, so the main window recalculates the stored water.
TEST_F(UnitsDialogTest, CancelKeepsAChangeTheFormAlreadyRead) {
    HWND window = StartClean();
    StoredWaters[WaterSlot::Source].entered = 1;
    SourceEntered = 1;
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium] = 40.0f;
    // With alkalinity and pH both present, the pH-alkalinity warning is not expected, so no answer
    // is queued for it.
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::TotalAlkalinity] = 100.0f;
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::MAlkalinity] = 100.0f;
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph] = 7.5f;
    StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Temperature] = 77.0f;
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND form) {
        // Replaces the stored 40, so the form holds a real difference when Change Units is
        // pressed.
        TestingTypeText(form, 1010, "55");
        TestingScriptNextDialog(0, [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
        TestingClickButton(form, kWformChangeUnits);
        TestingClickButton(form, IDOK);
    });
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
    // A Cancel that set the flag back to 0 would lose the edit's notice, even with 55 already
    // stored.
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_FLOAT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], 55.0f);
}

} // namespace
