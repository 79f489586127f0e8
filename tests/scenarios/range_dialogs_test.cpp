// The Change Range members through their openers and the test driver: what each filler shows
// (stored values or the defaults by unit), what each reader takes and refuses at the ends of its
// tests, the Yes/No/Cancel rules, equal limits refused, the computed flags a change clears, the
// filler's warnings, the tab order, and the cycled-system members storing into CycleRange and
// CycledRanges.
#include "scenarios/range_dialogs.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/user.h"
#include "resources/dialog_change_range.h"
#include "state/graph_window.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace RangeId;
using Opener = INT_PTR (*)(HWND);

// Forwards each message to DefWindowProcA, which already keeps a window's text. That is enough for
// a label in these tests, since a dialog needs the class of its controls to be registered before
// the controls can be created, and the captions are read back as plain window text.
LRESULT CALLBACK PlainLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The label classes the shell registers at start-up.
void RegisterLabelClasses() {
    // Both names have to be registered before a dialog template that uses them is opened, because
    // creating a control of an unknown class fails.
    for (const char* name : {"w_static", "w_static_ctr"}) {
        WNDCLASSA existing{};
        // Window classes stay registered for the life of the process while SetUp runs before each
        // test, so from the second test on the names are found here and skipped instead of being
        // registered twice.
        if (GetClassInfoA(nullptr, name, &existing))
            continue;
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainLabel;
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
}

// Returns the control's text, cut to 63 characters plus the terminator. The buffer starts zeroed,
// so a control without text gives an empty string. The dialog must still be open, so the tests
// call this from inside their scripts.
std::string Text(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Copies the texts of the recorded message boxes in the order they were shown. Comparing the whole
// vector checks the wording, the order and the number of boxes in one step.
std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const TestingMessageBox& b : TestingMessageBoxesShown())
        texts.push_back(b.text);
    return texts;
}

// The initialiser is positional: seven single flags, three of blendGrid, two of cycledSystem and a
// last single one, thirteen in all. A member added to the record without a value here would start
// at 0 and look as if a dialog had cleared it.
void AllFlagsSet() {
    ComputedFlags = {1, 1, 1, 1, 1, 1, 1, {1, 1, 1}, {1, 1}, 1};
}

// The flags as a string of digits in record order, for compact comparisons.
std::string Flags() {
    // Positions in the string: 0 to 2 are the two profiles and the water grid, 3 to 5 the targets,
    // 6 the blend table, 7 to 9 blendGrid, 10 and 11 cycledSystem, 12 blendCycled2D. So
    // "1111111111001" says that just the two cycledSystem flags are clear. Each flag must be a
    // single digit for the positions to hold.
    const ComputedFlagsRecord& f = ComputedFlags;
    std::string s;
    for (int v : {f.phProfile, f.tempProfile, f.waterGrid, f.phTarget, f.dicTarget, f.indexTarget,
                  f.blendTable, f.blendGrid[0], f.blendGrid[1], f.blendGrid[2], f.cycledSystem[0],
                  f.cycledSystem[1], f.blendCycled2D})
        s += static_cast<char>('0' + v);
    return s;
}
// Has one digit for each flag that Flags() lists. If the list there grows, this constant and the
// literal flag strings in the tests must grow at the same place.
constexpr const char* kAllSet = "1111111111111";

// The dialogs work on global records, so the fixture puts the ones the tests depend on into a
// known state before each test and checks afterwards that no window and no preview picture is
// left. Tests can then run in any order, and a leak shows up in the test that caused it.
class RangeDialogs : public ::testing::Test {
protected:
    // The unit settings are reset before SetUnit(0), which changes just the temperature choice and
    // then loads the start values. Tests that don't pick a unit therefore run in degrees F with
    // the start values in place and all computed flags set.
    void SetUp() override {
        RegisterLabelClasses();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        ResetUnitSettings();
        SetUnit(0);
        ClearProfileRecords();
        AllFlagsSet();
        GraphWindowSlot = {nullptr, 0};
        // Mode 0 and target 7 are the baseline for the cycled-system flags.
        // CycledFlagsFollowThePhControlOnlyWhileOneIsSet departs from these two values while a
        // dialog is open.
        PhControlMode = 0;
        TargetSettings.PhTarget = 7.0f;
    }
    // A test must have closed its dialog by now. The driver is reset first, so that an unused
    // script or answer doesn't reach the next test, and then no window may remain.
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
        EXPECT_EQ(PreviewBitmap, nullptr); // the dialog released its picture
    }
    // Unit codes are 0 for F, 1 for C and 2 for K. The start values are loaded for the new unit
    // and overwrite the range records, so a test has to call this before it stores its own values,
    // not after.
    static void SetUnit(int unit) {
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(unit);
        SetScenarioStartValues(unit);
    }
    // The script is queued before the opener is called, because the opener returns when the dialog
    // has closed and the script has to run in between. Scripts may therefore capture locals by
    // reference. Each script must end in a click that closes the dialog. The result is whatever
    // the opener returns, 1 after Cancel in CancelChangesNothing.
    static INT_PTR Run(Opener open, int templateNumber, TestingDialogScript script) {
        TestingScriptNextDialog(templateNumber, std::move(script));
        return open(nullptr);
    }
};

// --- What the fillers show -----------------------------------------------------------------------

struct FillCase {
    const char* name;
    Opener open;
    int templateNumber;
    // Temperature unit code passed to SetUnit: 0 is F, 1 is C, 2 is K. It selects both the limits
    // a stored value is tested against and the default text.
    int unit;
    // Runs after SetUnit, so it needs to set just the values the case is about; the rest keep the
    // start values of the unit.
    std::function<void()> setup;
    // Pairs of a box id and the exact text expected in it. Boxes not listed are not checked.
    std::vector<std::pair<int, const char*>> shown;
};

// The expected text tells which path the filler took. A stored value is printed with six
// significant digits and a bare point, such as "40.", while a default is a fixed text with its own
// decimals, such as "60.0" or "7.60". A stored value of 60 would read "60." and fail the default
// cases.
TEST_F(RangeDialogs, FillersShowStoredValuesOrTheDefaultsByUnit) {
    const FillCase cases[] = {
        {"80 stored",
         ShowRangeTempPhDlg,
         80,
         0,
         [] {
             ProfileRanges = {{6.5f, 9.25f, 7.0f}, {40.0f, 120.5f, 77.0f}};
         },
         {{LowPh, "6.5"}, {HighPh, "9.25"}, {LowTemperature, "40."}, {HighTemperature, "120.5"}}},
        {"80 defaults F",
         ShowRangeTempPhDlg,
         80,
         0,
         [] {
             // All four limits lie just outside their tests: pH -1 is below 0, 14.5 above 14, 29 F
             // below 30 and 301 F above 300. Each box falls back to its own default.
             ProfileRanges = {{-1.0f, 14.5f, 7.0f}, {29.0f, 301.0f, 77.0f}};
         },
         {{LowPh, "7.60"}, {HighPh, "9.00"}, {LowTemperature, "60.0"}, {HighTemperature, "120.0"}}},
        {"80 defaults C",
         ShowRangeTempPhDlg,
         80,
         1,
         [] {
             // One degree beyond each end of the C limits, which are -2 and 150.
             ProfileRanges.Temperature = {-3.0f, 151.0f, 25.0f};
         },
         {{LowTemperature, "20.0"}, {HighTemperature, "50.0"}}},
        {"80 defaults K",
         ShowRangeTempPhDlg,
         80,
         2,
         [] {
             // One degree beyond each end of the K limits, which are 270 and 428.
             ProfileRanges.Temperature = {269.0f, 429.0f, 298.0f};
         },
         {{LowTemperature, "293.0"}, {HighTemperature, "324.0"}}},
        {"80 a long value keeps six digits",
         ShowRangeTempPhDlg,
         80,
         1,
         [] {
             ProfileRanges.Temperature = {12.3456789f, 100.0f, 25.0f};
         },
         {{LowTemperature, "12.3457"}, {HighTemperature, "100."}}},
        {"87 stored, unit caption",
         ShowRangePhAtTempDlg,
         87,
         1,
         [] {
             // The dialog has one temperature box and it must show the evaluation value, 30. The
             // low 10 and high 60 differ from it, so showing either would fail.
             ProfileRanges = {{6.0f, 9.0f, 7.0f}, {10.0f, 60.0f, 30.0f}};
         },
         {{LowPh, "6."}, {HighPh, "9."}, {EvaluationTemperature, "30."}, {UnitCaption, "Deg C"}}},
        {"87 defaults K",
         ShowRangePhAtTempDlg,
         87,
         2,
         [] { ProfileRanges.Temperature.Evaluation = 500.0f; },
         {{EvaluationTemperature, "298.0"}, {UnitCaption, "Deg K"}}},
        {"87 defaults F",
         ShowRangePhAtTempDlg,
         87,
         0,
         [] { ProfileRanges.Temperature.Evaluation = 10.0f; },
         {{EvaluationTemperature, "77.0"}, {UnitCaption, "Deg F"}}},
        {"88 stored",
         ShowRangeTempAtPhDlg,
         88,
         0,
         [] {
             ProfileRanges = {{6.0f, 9.0f, 7.25f}, {50.0f, 150.0f, 77.0f}};
         },
         {{EvaluationPh, "7.25"}, {LowTemperature, "50."}, {HighTemperature, "150."}}},
        {"88 defaults",
         ShowRangeTempAtPhDlg,
         88,
         0,
         [] { ProfileRanges.Ph.Evaluation = 15.0f; },
         {{EvaluationPh, "9.00"}}},
        {"82 stored F up to the blend limit",
         ShowRangeTempPhAtPercentDlg,
         82,
         0,
         [] {
             // 572 F is the upper end for the blend dialogs and is still shown as stored. The
             // profile dialogs stop at 300 F and would replace it with a default.
             BlendRanges = {{6.0f, 9.0f, 7.0f}, {40.0f, 572.0f, 110.0f}, {0.0f, 100.0f, 35.0f}};
         },
         {{LowPh, "6."},
          {HighPh, "9."},
          {LowTemperature, "40."},
          {HighTemperature, "572."},
          {AtValue, "35."}}},
        {"82 defaults",
         ShowRangeTempPhAtPercentDlg,
         82,
         1,
         [] {
             // The high temperature of 301 is one degree above the blend limit of 300 C, and the
             // percent of -1 is below 0, so each of the five boxes shows a default.
             BlendRanges = {{-1.0f, 15.0f, 7.0f}, {-3.0f, 301.0f, 43.0f}, {0.0f, 100.0f, -1.0f}};
         },
         {{LowPh, "7.60"},
          {HighPh, "9.00"},
          {LowTemperature, "20.0"},
          {HighTemperature, "50.0"},
          {AtValue, "16.67"}}},
        {"83 stored",
         ShowRangeTempPercentDlg,
         83,
         2,
         [] {
             BlendRanges.PercentWaterOne = {10.0f, 90.0f, 50.0f};
         },
         {{LowOfPair, "10."},
          {HighOfPair, "90."},
          {LowTemperature, "294."},
          {HighTemperature, "327."}}},
        {"83 defaults",
         ShowRangeTempPercentDlg,
         83,
         2,
         [] {
             // The high percent of 0 shows as "0.0", the default text, where a stored zero would
             // print as "0.", as the low box of the next case does. A high percent of 0 thus
             // counts as not set here.
             BlendRanges.PercentWaterOne = {-5.0f, 0.0f, 50.0f};
         },
         {{LowOfPair, "0.0"}, {HighOfPair, "0.0"}}},
        {"84 stored",
         ShowRangePhPercentDlg,
         84,
         0,
         [] {
             // Just the percents are set. The pH texts "6." and "9." come from the start values
             // that SetUnit loaded into BlendRanges, and the low percent shows that a stored 0 is
             // kept in that box.
             BlendRanges.PercentWaterOne = {0.0f, 60.0f, 50.0f};
         },
         {{LowPh, "6."}, {HighPh, "9."}, {LowOfPair, "0."}, {HighOfPair, "60."}}},
        {"85 stored",
         ShowRangePercentDlg,
         85,
         0,
         [] {
             // Dialog 85 works on BlendSettings, not on BlendRanges.PercentWaterOne, which dialogs
             // 83 and 84 show.
             BlendSettings.LowPercent = 12.5f;
             BlendSettings.HighPercent = 87.5f;
         },
         {{LowPercent, "12.5"}, {HighPercent, "87.5"}}},
        {"85 defaults",
         ShowRangePercentDlg,
         85,
         0,
         [] {
             // A high percent of 0 is treated as not set and becomes "100.0", and the negative low
             // becomes "0.0".
             BlendSettings.LowPercent = -1.0f;
             BlendSettings.HighPercent = 0.0f;
         },
         {{LowPercent, "0.0"}, {HighPercent, "100.0"}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the boxes and scripts of the case before, so the check for no message boxes at
        // the end of the loop speaks about this case alone.
        TestingResetDialogDriver();
        SetUnit(c.unit);
        c.setup();
        std::vector<std::string> shown;
        // The texts are gathered while the controls exist and compared after the dialog has
        // closed. Cancel is used so that no reader runs and the case tests the filler by itself.
        Run(c.open, c.templateNumber, [&](HWND d) {
            for (const auto& [id, text] : c.shown)
                shown.push_back(Text(d, id));
            TestingClickButton(d, IDCANCEL);
        });
        // Stops the test if the script didn't run. Without it the vector would be empty and the
        // loop below would pass without comparing anything.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], c.shown[i].second) << "box " << c.shown[i].first;
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
}

TEST_F(RangeDialogs, FillerWarnsAboutEqualLimitsInOrderAndStillOpens) {
    // Temperature and pH both have equal limits, so one filling gives two warnings. The order
    // expected is temperature first, then pH.
    ProfileRanges = {{8.0f, 8.0f, 7.0f}, {90.0f, 90.0f, 77.0f}};
    std::string low;
    // The warnings come up while the dialog is being filled, before the script gets control, so
    // the answers must be queued before Run.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    Run(ShowRangeTempPhDlg, 80, [&](HWND d) {
        low = Text(d, LowTemperature);
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kRangeSameTemperature, kRangeSamePh}));
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    // The type word combines button and icon bits. The mask leaves the icon, which is the
    // information sign here and the stop sign when a reader refuses a value.
    EXPECT_EQ(TestingMessageBoxesShown()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(low, "90.");

    // Both 0: no warning; the percent warning of the blend grids looks at both percent records.
    TestingResetDialogDriver();
    BlendRanges.Ph = {0.0f, 0.0f, 7.0f};
    // The equal percents are those of dialog 85, while the dialog opened is 83, whose boxes show
    // BlendRanges.PercentWaterOne. The warning is still expected, and the equal zeros in the pH
    // range add none, so exactly one box appears.
    BlendSettings.LowPercent = BlendSettings.HighPercent = 40.0f;
    TestingAnswerMessageBoxes({IDOK});
    Run(ShowRangeTempPercentDlg, 83, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kRangeSamePercent}));
}

// --- Every box of every member at its own field -------------------------------------------------

// The fields the members edit, in one list: the profile ranges, the blend grids' ranges, the
// blend's percents, the cycles and the cycled-system ranges.
enum RangeField {
    // The values index three parallel tables: the pointers in RangeFieldValue and the numbers in
    // DistinctRangeValue and TypedRangeValue. A field added or moved here has to be added or moved
    // in all three, since their entries are matched by position alone.
    PPhLow,
    PPhHigh,
    PPhEval,
    PTLow,
    PTHigh,
    PTEval,
    BPhLow,
    BPhHigh,
    BPhEval,
    BTLow,
    BTHigh,
    BTEval,
    BPctLow,
    BPctHigh,
    BPctTypical,
    // Each step must directly follow its low and high, or its start and final. The field test
    // works out the expected step from the entries at f - 2 and f - 1.
    SLow,
    SHigh,
    SStep,
    RStart,
    RFinal,
    RStep,
    CPhLow,
    CPhHigh,
    CPhEval,
    CTLow,
    CTHigh,
    CTEval,
    CRLow,
    CRHigh,
    CREval,
    // Must stay last: it gives the size of the three tables and the end of the loops over all
    // fields. A table with fewer entries still compiles, and the entries left out are null or 0.
    RangeFieldCount
};

// Maps an index to the live global it stands for, so a test can load and check the records in one
// loop. The entries must be in the order of RangeField, and the index must lie in 0 to
// RangeFieldCount - 1, as it is not checked.
float* RangeFieldValue(int field) {
    float* const fields[RangeFieldCount] = {&ProfileRanges.Ph.Low,
                                            &ProfileRanges.Ph.High,
                                            &ProfileRanges.Ph.Evaluation,
                                            &ProfileRanges.Temperature.Low,
                                            &ProfileRanges.Temperature.High,
                                            &ProfileRanges.Temperature.Evaluation,
                                            &BlendRanges.Ph.Low,
                                            &BlendRanges.Ph.High,
                                            &BlendRanges.Ph.Evaluation,
                                            &BlendRanges.Temperature.Low,
                                            &BlendRanges.Temperature.High,
                                            &BlendRanges.Temperature.Evaluation,
                                            &BlendRanges.PercentWaterOne.Low,
                                            &BlendRanges.PercentWaterOne.High,
                                            &BlendRanges.PercentWaterOne.Evaluation,
                                            &BlendSettings.LowPercent,
                                            &BlendSettings.HighPercent,
                                            &BlendSettings.StepPercent,
                                            &CycleRange.Start,
                                            &CycleRange.Final,
                                            &CycleRange.Step,
                                            &CycledRanges.Ph.Low,
                                            &CycledRanges.Ph.High,
                                            &CycledRanges.Ph.Evaluation,
                                            &CycledRanges.Temperature.Low,
                                            &CycledRanges.Temperature.High,
                                            &CycledRanges.Temperature.Evaluation,
                                            &CycledRanges.ConcentrationRatio.Low,
                                            &CycledRanges.ConcentrationRatio.High,
                                            &CycledRanges.ConcentrationRatio.Evaluation};
    return fields[field];
}

// A value for each field that no other field holds, within every test of every box (pH 0..14,
// temperatures in F 30..300, percents 0..100, cycles above 0).
float DistinctRangeValue(int field) {
    // Because the numbers are all different, a box wired to the wrong field gives itself away. If
    // the low pH box of dialog 82 showed the profile's value, it would read 6.1 instead of 6.2.
    // Low and high must also differ within a range, or the filler would warn about equal limits.
    static const float values[RangeFieldCount] = {
        6.1f,  9.1f,  7.1f,  41.0f, 121.0f, 77.5f,                      // profile ranges
        6.2f,  9.2f,  7.2f,  42.0f, 122.0f, 78.5f, 11.0f, 89.0f, 33.0f, // blend grid ranges
        12.0f, 88.0f, 12.5f,                                            // blend percents and step
        1.5f,  4.75f, 0.25f,                                            // cycles
        6.3f,  9.3f,  7.3f,  43.0f, 123.0f, 79.5f, 2.6f,  3.6f,  3.1f}; // cycled ranges
    return values[field];
}

// What is typed into the box of a field: again a value that no field holds and no other box
// receives.
float TypedRangeValue(int field) {
    // The numbers have at most six significant digits, so FormatRangeValue writes them without
    // loss and the value read back can be compared exactly. They must also pass the same box tests
    // as the values above.
    static const float values[RangeFieldCount] = {
        6.15f,  9.15f,  7.15f, 41.5f, 121.5f, 77.25f, 6.25f,  9.25f,  7.25f, 42.5f,
        122.5f, 78.25f, 11.5f, 89.5f, 33.5f,  12.25f, 88.25f, 12.75f, 1.75f, 4.5f,
        0.5f,   6.35f,  9.35f, 7.35f, 43.5f,  123.5f, 79.25f, 2.65f,  3.65f, 3.15f};
    return values[field];
}

// Fills all thirty fields with different numbers, opens each dialog, notes what its boxes show,
// types a new number into each box it reads and presses OK. Then all thirty fields are checked, so
// a value stored in the wrong place fails twice: once at its own field and once at the field it
// overwrote.
TEST_F(RangeDialogs, EveryMemberFillsAndReadsEachBoxAtItsOwnField) {
    struct Case {
        const char* name;
        Opener open;
        int templateNumber;
        // This can list more boxes than the read list. The cycles dialog shows its step in
        // CycleStep, but the script types nothing there, since the step is worked out from start
        // and final.
        std::vector<std::pair<int, int>> shown; // box, field it shows
        std::vector<std::pair<int, int>> read;  // box, field it stores into
        int derivedStep;                        // the step that follows low and high, or -1
    };
    // Several templates are opened by more than one member, so a box id has no fixed meaning.
    // LowPercent of template 85 is the low blend percent for ShowRangePercentDlg and the first
    // cycle for ShowRangeCyclesTempDlg.
    const Case cases[] = {
        {"80",
         ShowRangeTempPhDlg,
         80,
         {{LowPh, PPhLow}, {HighPh, PPhHigh}, {LowTemperature, PTLow}, {HighTemperature, PTHigh}},
         {{LowPh, PPhLow}, {HighPh, PPhHigh}, {LowTemperature, PTLow}, {HighTemperature, PTHigh}},
         -1},
        {"87",
         ShowRangePhAtTempDlg,
         87,
         {{LowPh, PPhLow}, {HighPh, PPhHigh}, {EvaluationTemperature, PTEval}},
         {{LowPh, PPhLow}, {HighPh, PPhHigh}, {EvaluationTemperature, PTEval}},
         -1},
        {"88",
         ShowRangeTempAtPhDlg,
         88,
         {{EvaluationPh, PPhEval}, {LowTemperature, PTLow}, {HighTemperature, PTHigh}},
         {{EvaluationPh, PPhEval}, {LowTemperature, PTLow}, {HighTemperature, PTHigh}},
         -1},
        {"82",
         ShowRangeTempPhAtPercentDlg,
         82,
         {{LowPh, BPhLow},
          {HighPh, BPhHigh},
          {LowTemperature, BTLow},
          {HighTemperature, BTHigh},
          {AtValue, BPctTypical}},
         {{LowPh, BPhLow},
          {HighPh, BPhHigh},
          {LowTemperature, BTLow},
          {HighTemperature, BTHigh},
          {AtValue, BPctTypical}},
         -1},
        {"83",
         ShowRangeTempPercentDlg,
         83,
         {{LowOfPair, BPctLow},
          {HighOfPair, BPctHigh},
          {LowTemperature, BTLow},
          {HighTemperature, BTHigh}},
         {{LowOfPair, BPctLow},
          {HighOfPair, BPctHigh},
          {LowTemperature, BTLow},
          {HighTemperature, BTHigh}},
         -1},
        {"84",
         ShowRangePhPercentDlg,
         84,
         {{LowPh, BPhLow}, {HighPh, BPhHigh}, {LowOfPair, BPctLow}, {HighOfPair, BPctHigh}},
         {{LowPh, BPhLow}, {HighPh, BPhHigh}, {LowOfPair, BPctLow}, {HighOfPair, BPctHigh}},
         -1},
        {"85",
         ShowRangePercentDlg,
         85,
         {{LowPercent, SLow}, {HighPercent, SHigh}},
         {{LowPercent, SLow}, {HighPercent, SHigh}},
         SStep},
        {"cycles and temperature",
         ShowRangeCyclesTempDlg,
         85,
         {{LowPercent, RStart}, {HighPercent, RFinal}, {CycleStep, RStep}, {AtTemperature, CTEval}},
         {{LowPercent, RStart}, {HighPercent, RFinal}, {AtTemperature, CTEval}},
         RStep},
        {"pH and cycles",
         ShowRangeCycledPhCyclesDlg,
         84,
         {{LowOfPair, RStart},
          {HighOfPair, RFinal},
          {LowPh, CPhLow},
          {HighPh, CPhHigh},
          {EvaluationTemperature, CTEval}},
         {{LowOfPair, RStart},
          {HighOfPair, RFinal},
          {LowPh, CPhLow},
          {HighPh, CPhHigh},
          {EvaluationTemperature, CTEval}},
         RStep},
        {"pH at a ratio",
         ShowRangePhAtRatioDlg,
         89,
         {{LowPh, CPhLow}, {HighPh, CPhHigh}, {AtValue, CREval}, {AtTemperature, CTEval}},
         {{LowPh, CPhLow}, {HighPh, CPhHigh}, {AtValue, CREval}, {AtTemperature, CTEval}},
         -1},
        {"temperature at a ratio",
         ShowRangeTempAtRatioDlg,
         90,
         {{AtValue, CREval}, {LowTemperature, CTLow}, {HighTemperature, CTHigh}},
         {{AtValue, CREval}, {LowTemperature, CTLow}, {HighTemperature, CTHigh}},
         -1},
        {"cycled temperature and pH",
         ShowRangeCycledTempPhDlg,
         82,
         {{LowPh, CPhLow},
          {HighPh, CPhHigh},
          {LowTemperature, CTLow},
          {HighTemperature, CTHigh},
          {AtValue, CREval}},
         {{LowPh, CPhLow},
          {HighPh, CPhHigh},
          {LowTemperature, CTLow},
          {HighTemperature, CTHigh},
          {AtValue, CREval}},
         -1},
        {"cycled temperature and ratios",
         ShowRangeCycledTempRatioDlg,
         83,
         {{LowPh, CPhLow},
          {HighPh, CPhHigh},
          {LowTemperature, CTLow},
          {HighTemperature, CTHigh},
          {LowOfPair, CRLow},
          {HighOfPair, CRHigh}},
         {{LowPh, CPhLow},
          {HighPh, CPhHigh},
          {LowTemperature, CTLow},
          {HighTemperature, CTHigh},
          {LowOfPair, CRLow},
          {HighOfPair, CRHigh}},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        SetUnit(0);
        // Has to follow SetUnit, which loads start values and would overwrite part of these
        // numbers.
        for (int f = 0; f < RangeFieldCount; ++f)
            *RangeFieldValue(f) = DistinctRangeValue(f);
        std::vector<std::string> shown;
        Run(c.open, c.templateNumber, [&](HWND d) {
            for (const auto& [id, field] : c.shown)
                shown.push_back(Text(d, id));
            // Typing starts after all boxes have been noted, so what is shown comes from the
            // filler alone.
            for (const auto& [id, field] : c.read)
                TestingTypeText(d, id, FormatRangeValue(TypedRangeValue(field)).c_str());
            TestingClickButton(d, IDOK);
        });
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], FormatRangeValue(DistinctRangeValue(c.shown[i].second)))
                << "box " << c.shown[i].first;
        // Each box's value in its own field; every other field as it was, the step following the
        // new low and high.
        for (int f = 0; f < RangeFieldCount; ++f) {
            // A field the dialog doesn't read must keep its loaded value. This is what catches a
            // store into a neighbouring field.
            float expected = DistinctRangeValue(f);
            for (const auto& [id, field] : c.read)
                if (field == f)
                    expected = TypedRangeValue(f);
            if (f == c.derivedStep) {
                // A step is a sixth of the new span. For the blend percents that is (88.25 -
                // 12.25) / 6 = 12.6667, for the cycles (4.5 - 1.75) / 6 = 0.458333. The division
                // may round in the last bits, so the comparison allows for that and skips the
                // exact one below.
                expected = (TypedRangeValue(f - 1) - TypedRangeValue(f - 2)) / 6;
                EXPECT_FLOAT_EQ(*RangeFieldValue(f), expected) << "field " << f;
                continue;
            }
            EXPECT_EQ(*RangeFieldValue(f), expected) << "field " << f;
        }
    }
}

// --- What the readers take --------------------------------------------------------------------

struct ReadCase {
    const char* name;
    Opener open;
    int templateNumber;
    int unit;
    int id;
    // Raw text for the box, kept as a string so that spaces, letters and an empty box can be tried
    // as well.
    const char* typed;
    // Points at the global record itself. SetUnit rewrites the records in place, so the pointer
    // stays good from one case to the next.
    float* field;
    bool taken;
    const char* refusal; // part of the message when refused
};

// Each case types into one box and leaves the others at the start values the filler put there,
// which are acceptable. Whatever is refused must therefore be the typed text. The cases come in
// pairs around an end: 300.0 F is taken and 300.1 F refused in dialog 80, while dialog 82 takes
// 572.0 F and refuses 572.5 F.
TEST_F(RangeDialogs, ReadersTakeTheEndsOfTheirTestsAndRefuseBeyond) {
    ProfileRangeSet& p = ProfileRanges;
    BlendRangesRecord& b = BlendRanges;
    const ReadCase cases[] = {
        {"pH 0.0", ShowRangeTempPhDlg, 80, 0, LowPh, "0.0", &p.Ph.Low, true, ""},
        {"pH 14.0", ShowRangeTempPhDlg, 80, 0, HighPh, "14.0", &p.Ph.High, true, ""},
        {"pH 14.01", ShowRangeTempPhDlg, 80, 0, HighPh, "14.01", &p.Ph.High, false,
         kRangePhRefusal},
        {"pH -0.1", ShowRangePhAtTempDlg, 87, 0, LowPh, "-0.1", &p.Ph.Low, false, kRangePhRefusal},
        {"evaluation pH 14", ShowRangeTempAtPhDlg, 88, 0, EvaluationPh, " 14 ", &p.Ph.Evaluation,
         true, ""},
        {"empty pH", ShowRangeTempPhDlg, 80, 0, LowPh, "", &p.Ph.Low, false, kRangePhRefusal},
        {"letters", ShowRangeTempPhDlg, 80, 0, HighPh, "eight", &p.Ph.High, false, kRangePhRefusal},
        {"number then text", ShowRangeTempPhDlg, 80, 0, HighPh, "8.5x", &p.Ph.High, false,
         kRangePhRefusal},
        {"a comma is no decimal point", ShowRangeTempPhDlg, 80, 0, HighPh, "8,5", &p.Ph.High, false,
         kRangePhRefusal},
        {"80 300 F", ShowRangeTempPhDlg, 80, 0, HighTemperature, "300.0", &p.Temperature.High, true,
         ""},
        {"80 300.1 F", ShowRangeTempPhDlg, 80, 0, HighTemperature, "300.1", &p.Temperature.High,
         false, "30.000000 to 300.000000 degrees F"},
        {"80 30 F", ShowRangeTempPhDlg, 80, 0, LowTemperature, "30", &p.Temperature.Low, true, ""},
        {"80 29.9 F", ShowRangeTempPhDlg, 80, 0, LowTemperature, "29.9", &p.Temperature.Low, false,
         "30.000000 to 300.000000 degrees F"},
        {"87 300 F", ShowRangePhAtTempDlg, 87, 0, EvaluationTemperature, "300",
         &p.Temperature.Evaluation, true, ""},
        {"88 300 F", ShowRangeTempAtPhDlg, 88, 0, HighTemperature, "300", &p.Temperature.High, true,
         ""},
        {"88 301 F", ShowRangeTempAtPhDlg, 88, 0, HighTemperature, "301", &p.Temperature.High,
         false, "30.000000 to 300.000000 degrees F"},
        {"80 150 C", ShowRangeTempPhDlg, 80, 1, HighTemperature, "150", &p.Temperature.High, true,
         ""},
        {"80 -2 C", ShowRangeTempPhDlg, 80, 1, LowTemperature, "-2", &p.Temperature.Low, true, ""},
        {"80 150.5 C", ShowRangeTempPhDlg, 80, 1, HighTemperature, "150.5", &p.Temperature.High,
         false, "-2.000000 to 150.000000 degrees C"},
        {"an empty temperature in C", ShowRangeTempPhDlg, 80, 1, LowTemperature, "",
         &p.Temperature.Low, false, "-2.000000 to 150.000000 degrees C"},
        {"80 428 K", ShowRangeTempPhDlg, 80, 2, HighTemperature, "428", &p.Temperature.High, true,
         ""},
        {"80 269.9 K", ShowRangeTempPhDlg, 80, 2, LowTemperature, "269.9", &p.Temperature.Low,
         false, "270.000000 to 428.000000 degrees K"},
        {"82 572 F", ShowRangeTempPhAtPercentDlg, 82, 0, HighTemperature, "572.0",
         &b.Temperature.High, true, ""},
        {"82 572.5 F", ShowRangeTempPhAtPercentDlg, 82, 0, HighTemperature, "572.5",
         &b.Temperature.High, false, "30.000000 to 572.000000 degrees F"},
        {"83 572 F", ShowRangeTempPercentDlg, 83, 0, HighTemperature, "572", &b.Temperature.High,
         true, ""},
        {"82 300 C", ShowRangeTempPhAtPercentDlg, 82, 1, HighTemperature, "300",
         &b.Temperature.High, true, ""},
        {"83 301 C", ShowRangeTempPercentDlg, 83, 1, HighTemperature, "301", &b.Temperature.High,
         false, "-2.000000 to 300.000000 degrees C"},
        {"83 578 K", ShowRangeTempPercentDlg, 83, 2, HighTemperature, "578", &b.Temperature.High,
         true, ""},
        {"84 high % 100", ShowRangePhPercentDlg, 84, 0, HighOfPair, "100", &b.PercentWaterOne.High,
         true, ""},
        {"84 high % 100.5", ShowRangePhPercentDlg, 84, 0, HighOfPair, "100.5",
         &b.PercentWaterOne.High, false, kRangePercentRefusal},
        {"83 low % -1", ShowRangeTempPercentDlg, 83, 0, LowOfPair, "-1", &b.PercentWaterOne.Low,
         false, kRangePercentRefusal},
        {"82 typical % 45", ShowRangeTempPhAtPercentDlg, 82, 0, AtValue, "45",
         &b.PercentWaterOne.Evaluation, true, ""},
        {"82 typical % 101", ShowRangeTempPhAtPercentDlg, 82, 0, AtValue, "101",
         &b.PercentWaterOne.Evaluation, false, kRangePercentRefusal},
        {"85 low % 0", ShowRangePercentDlg, 85, 0, LowPercent, "0", &BlendSettings.LowPercent, true,
         ""},
        {"85 high % empty", ShowRangePercentDlg, 85, 0, HighPercent, "", &BlendSettings.HighPercent,
         false, kRangePercentRefusal},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        SetUnit(c.unit);
        // Read after SetUnit, because that call reloads the start values. Taken earlier, it would
        // hold what the previous case stored.
        const float before = *c.field;
        // Just a refused case brings up a box to be answered. No makes the reader keep the old
        // field value and lets the dialog close, so the script needs no second click.
        if (!c.taken)
            TestingAnswerMessageBoxes({IDNO});
        Run(c.open, c.templateNumber, [&](HWND d) {
            TestingTypeText(d, c.id, c.typed);
            TestingClickButton(d, IDOK);
        });
        if (c.taken) {
            EXPECT_TRUE(TestingMessageBoxesShown().empty());
            // atof skips leading blanks and stops at the first character that doesn't belong to
            // the number, so " 14 " gives 14. The cast to float gives the rounding of the stored
            // field, which allows an exact comparison.
            EXPECT_EQ(*c.field, static_cast<float>(std::atof(c.typed)));
        } else {
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            const TestingMessageBox& box = TestingMessageBoxesShown()[0];
            // Looks for a part of the message, because for temperatures the table names just the
            // range and unit, not the whole sentence.
            EXPECT_NE(box.text.find(c.refusal), std::string::npos) << box.text;
            EXPECT_EQ(box.caption, "WARNING");
            EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONSTOP);
            EXPECT_EQ(box.type & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(*c.field, before); // No: the field keeps its value
        }
    }
}

// A box is read to its first 253 characters and no further.
TEST_F(RangeDialogs, ABoxIsReadToItsFirst253Characters) {
    ProfileRanges = {{6.5f, 9.0f, 7.0f}, {50.0f, 100.0f, 77.0f}};
    // This text is exactly 253 characters, 252 zeros and then the digit, so it is read whole and
    // gives 7.
    const std::string seven = std::string(252, '0') + "7";
    // One character longer: the 8 is number 254 and is cut off. The 253 zeros left read as 0, a
    // valid pH, so there is no refusal and the high pH is stored as 0. Had the 8 been read, the
    // field would hold 8.
    const std::string eight = std::string(253, '0') + "8";
    Run(ShowRangeTempPhDlg, 80, [&](HWND d) {
        TestingTypeText(d, LowPh, seven.c_str());
        TestingTypeText(d, HighPh, eight.c_str());
        TestingClickButton(d, IDOK);
    });
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(ProfileRanges.Ph.Low, 7.0f);
    EXPECT_EQ(ProfileRanges.Ph.High, 0.0f);
}

TEST_F(RangeDialogs, TemperatureMessageInCelsiusIsFormattedWithSixDecimals) {
    EXPECT_EQ(TemperatureRefusalText(TemperatureLimitsOf(1, false)),
              "Temperature must be in the range of -2.000000 to 150.000000 degrees C. Please "
              "re-enter a valid value. Did you wish to re-enter (Y/N)?");
    // The second argument chooses the blend limits. For C it raises the upper end from 150 to 300.
    const RangeTemperatureLimits blend = TemperatureLimitsOf(1, true);
    EXPECT_EQ(blend.high, 300.0f);
    const RangeTemperatureLimits stray = TemperatureLimitsOf(7, false);
    EXPECT_EQ(stray.letter, 'C'); // an unknown unit code takes the C limits
}

// --- Yes, No, Cancel and equal limits ---------------------------------------------------------

TEST_F(RangeDialogs, YesStoresNothingAndPutsTheFocusOnTheRefusedBox) {
    // The low pH of 6.0 is valid and stands before the refused temperature of 400 F. It must still
    // be 6.5 after the Yes, which shows that the reader tests all its boxes before it stores the
    // first one.
    ProfileRanges = {{6.5f, 9.0f, 7.0f}, {50.0f, 100.0f, 77.0f}};
    HWND focus = nullptr, expected = nullptr;
    bool stillOpen = false;
    float lowPhMeanwhile = 0;
    TestingAnswerMessageBoxes({IDYES});
    Run(ShowRangePhAtTempDlg, 87, [&](HWND d) {
        TestingTypeText(d, LowPh, "6.0");
        TestingTypeText(d, EvaluationTemperature, "400");
        TestingClickButton(d, IDOK);
        // Focus, visibility and stored value are taken right after the first OK, since the second
        // OK closes the dialog.
        focus = GetFocus();
        expected = GetDlgItem(d, EvaluationTemperature);
        stillOpen = IsWindowVisible(d) != 0;
        lowPhMeanwhile = ProfileRanges.Ph.Low;
        // 90 F is within the limits, so the second OK stores both values and closes. One queued
        // answer is therefore enough.
        TestingTypeText(d, EvaluationTemperature, "90");
        TestingClickButton(d, IDOK);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(lowPhMeanwhile, 6.5f); // nothing was stored before the refusal
    // Checked after the second OK has stored the values: both profiles and the water grid need to
    // be worked out again.
    EXPECT_EQ(Flags().substr(0, 3), "000");
    EXPECT_EQ(ProfileRanges.Ph.Low, 6.0f);
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 90.0f);
}

TEST_F(RangeDialogs, NoKeepsThatFieldStoresTheOthersAndCloses) {
    ProfileRanges = {{6.5f, 9.0f, 7.0f}, {50.0f, 100.0f, 77.0f}};
    TestingAnswerMessageBoxes({IDNO});
    // A starting value that differs from the expected -1, so the test can tell that the script
    // really stored a result.
    int reader = 99;
    Run(ShowRangeTempPhDlg, 80, [&](HWND d) {
        TestingTypeText(d, LowPh, "6.0");
        TestingTypeText(d, HighPh, "15");
        TestingTypeText(d, LowTemperature, "40");
        TestingTypeText(d, HighTemperature, "110");
        // The reader is called directly to see its return value. The high pH of 15 is above 14 and
        // is answered with No, so that one field stays at 9 while the other three are stored.
        // Cancel afterwards closes the dialog but takes nothing back.
        reader = ReadRangeTempPh(d); // what OK runs; the values are then stored already
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(reader, -1);
    EXPECT_EQ(ProfileRanges.Ph.Low, 6.0f);
    EXPECT_EQ(ProfileRanges.Ph.High, 9.0f);
    EXPECT_EQ(ProfileRanges.Temperature.Low, 40.0f);
    EXPECT_EQ(ProfileRanges.Temperature.High, 110.0f);
    EXPECT_EQ(Flags(), "0001111111111"); // pH and temperature profiles and the grid
}

TEST_F(RangeDialogs, CancelChangesNothing) {
    const ProfileRangeSet before = {{6.5f, 9.0f, 7.0f}, {50.0f, 100.0f, 77.0f}};
    ProfileRanges = before;
    // The typed values are valid, so just the Cancel button keeps them out. The opener reports it
    // by returning 1.
    EXPECT_EQ(Run(ShowRangeTempPhDlg, 80,
                  [](HWND d) {
                      TestingTypeText(d, LowPh, "7.0");
                      TestingTypeText(d, HighTemperature, "200");
                      TestingClickButton(d, IDCANCEL);
                  }),
              1);
    // Compares the whole record, so the evaluation values without a box in this dialog are covered
    // too.
    EXPECT_EQ(std::memcmp(&ProfileRanges, &before, sizeof before), 0);
    EXPECT_EQ(Flags(), kAllSet);
}

// Two limits with the same value describe no range and are refused with an OK box. The dialog
// stays open with the focus on the low box. Limits in reverse order pass and are stored as typed.
TEST_F(RangeDialogs, EqualLimitsAreRefusedAndReversedOnesStored) {
    struct Case {
        const char* name;
        Opener open;
        int templateNumber;
        int low, high;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"pH", ShowRangeTempPhDlg, 80, LowPh, HighPh, "8", kRangeSamePh},
        {"temperature", ShowRangeTempAtPhDlg, 88, LowTemperature, HighTemperature, "80",
         kRangeSameTemperature},
        {"blend percent", ShowRangePercentDlg, 85, LowPercent, HighPercent, "8", kRangeSamePercent},
        {"grid percent", ShowRangePhPercentDlg, 84, LowOfPair, HighOfPair, "8", kRangeSamePercent},
        {"cycles", ShowRangeCyclesTempDlg, 85, LowPercent, HighPercent, "8", kRangeSameStartFinal},
        {"concentration ratios", ShowRangeCycledTempRatioDlg, 83, LowOfPair, HighOfPair, "8",
         kRangeSameCycles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        SetScenarioStartValues(0);
        // All four records are copied, not just the one the dialog edits, so a store into a wrong
        // record would be seen as well. The copies must follow SetScenarioStartValues, which
        // changes the records.
        const ProfileRangeSet profile = ProfileRanges;
        const BlendSettingsRecord blend = BlendSettings;
        const CycleRangeRecord cycles = CycleRange;
        const CycledRangesRecord cycled = CycledRanges;
        HWND focus = nullptr, expected = nullptr;
        TestingAnswerMessageBoxes({IDOK});
        Run(c.open, c.templateNumber, [&](HWND d) {
            TestingTypeText(d, c.low, c.typed);
            // The high box gets the same number written differently, "8" against "8.0". The
            // refusal must come from comparing the numbers, not the texts.
            TestingTypeText(d, c.high, (std::string(c.typed) + ".0").c_str());
            TestingClickButton(d, IDOK);
            focus = GetFocus();
            expected = GetDlgItem(d, c.low);
            // The refusal left the dialog open, so it has to be closed here for Run to return.
            TestingClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.text});
        EXPECT_EQ(focus, expected);
        EXPECT_EQ(std::memcmp(&ProfileRanges, &profile, sizeof profile), 0);
        EXPECT_EQ(std::memcmp(&BlendSettings, &blend, sizeof blend), 0);
        EXPECT_EQ(std::memcmp(&CycleRange, &cycles, sizeof cycles), 0);
        EXPECT_EQ(std::memcmp(&CycledRanges, &cycled, sizeof cycled), 0);
    }

    TestingResetDialogDriver();
    Run(ShowRangeTempPhDlg, 80, [](HWND d) {
        TestingTypeText(d, LowPh, "9.5");
        TestingTypeText(d, HighPh, "6.5");
        TestingClickButton(d, IDOK);
    });
    // The two are not swapped: the field Low holds 9.5 and High 6.5. Code that uses a range can't
    // count on Low being the smaller one.
    EXPECT_EQ(ProfileRanges.Ph.Low, 9.5f);
    EXPECT_EQ(ProfileRanges.Ph.High, 6.5f);
}

// --- Computed flags ---------------------------------------------------------------------------

TEST_F(RangeDialogs, EachReaderClearsExactlyItsFlagsWhenAValueChanged) {
    struct Case {
        const char* name;
        Opener open;
        int templateNumber;
        int id; // 0: OK without a change
        const char* typed;
        const char* flags;
    };
    // Dialogs 82, 83 and 84 leave all flags set even when a value changes. The blend percents and
    // the cycles clear just blendCycled2D, the last digit. The cycled pH and ratio clear the two
    // cycledSystem flags, and the cycled evaluation temperature clears all three.
    const Case cases[] = {
        {"80 unchanged", ShowRangeTempPhDlg, 80, 0, "", kAllSet},
        {"80 low pH", ShowRangeTempPhDlg, 80, LowPh, "6.25", "0001111111111"},
        // The targets' waters are dosed at the evaluation temperature.
        {"87 evaluation temperature", ShowRangePhAtTempDlg, 87, EvaluationTemperature, "80",
         "0000001111111"},
        {"87 high pH", ShowRangePhAtTempDlg, 87, HighPh, "9.25", "0001111111111"},
        {"88 evaluation pH", ShowRangeTempAtPhDlg, 88, EvaluationPh, "8", "0001111111111"},
        {"88 unchanged", ShowRangeTempAtPhDlg, 88, 0, "", kAllSet},
        {"82 typical %", ShowRangeTempPhAtPercentDlg, 82, AtValue, "30", kAllSet},
        {"83 high temperature", ShowRangeTempPercentDlg, 83, HighTemperature, "200", kAllSet},
        {"84 low pH", ShowRangePhPercentDlg, 84, LowPh, "6.5", kAllSet},
        {"85 low %", ShowRangePercentDlg, 85, LowPercent, "10", "1111111111110"},
        {"85 unchanged", ShowRangePercentDlg, 85, 0, "", kAllSet},
        {"cycles start", ShowRangeCyclesTempDlg, 85, LowPercent, "1.5", "1111111111110"},
        {"cycled evaluation temperature", ShowRangeCyclesTempDlg, 85, AtTemperature, "100",
         "1111111111000"},
        {"cycled pH low", ShowRangeCycledTempPhDlg, 82, LowPh, "7", "1111111111001"},
        {"concentration ratio", ShowRangePhAtRatioDlg, 89, AtValue, "5", "1111111111001"},
        {"ratio range", ShowRangeCycledTempRatioDlg, 83, HighOfPair, "6", "1111111111001"},
        {"cycled unchanged", ShowRangeTempAtRatioDlg, 90, 0, "", kAllSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        SetScenarioStartValues(0);
        // Comes after the start values are loaded, so all flags are 1 at the moment the dialog
        // opens, whatever the case before has cleared.
        AllFlagsSet();
        Run(c.open, c.templateNumber, [&](HWND d) {
            // With nothing typed, the reader parses the texts the filler wrote. The start values
            // survive that round trip, so OK without an edit counts as no change and the flags
            // stay.
            if (c.id != 0)
                TestingTypeText(d, c.id, c.typed);
            TestingClickButton(d, IDOK);
        });
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(Flags(), c.flags);
    }
}

TEST_F(RangeDialogs, CycledFlagsFollowThePhControlOnlyWhileOneIsSet) {
    // The pH control changes while the dialog is open: the snapshot holds what it was.
    Run(ShowRangeTempAtRatioDlg, 90, [](HWND d) {
        PhControlMode = 2;
        TestingClickButton(d, IDOK);
    });
    // No box was edited. The change of mode between opening and OK is enough to clear both
    // cycledSystem flags, while blendCycled2D stays set.
    EXPECT_EQ(Flags(), "1111111111001");

    AllFlagsSet();
    // Leaves just the second of the two flags set, to show that one set flag is enough for the
    // comparison with the snapshot to count.
    ComputedFlags.cycledSystem[0] = ComputedFlags.cycledSystem[1] = 0;
    ComputedFlags.cycledSystem[1] = 1;
    Run(ShowRangeTempAtRatioDlg, 90, [](HWND d) {
        // The mode is still 2 from the part above and was so when this dialog opened. The target
        // going from 7 to 8 is the one difference from the snapshot.
        TargetSettings.PhTarget = 8.0f;
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(Flags(), "1111111111001");

    AllFlagsSet();
    // Both flags start at 0. A ratio typed into the box must still be stored, and the flag string
    // must come out as it went in.
    ComputedFlags.cycledSystem[0] = ComputedFlags.cycledSystem[1] = 0;
    Run(ShowRangeTempAtRatioDlg, 90, [](HWND d) {
        TestingTypeText(d, AtValue, "7");
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(Flags(), "1111111111001"); // none set: nothing to clear
    EXPECT_EQ(CycledRanges.ConcentrationRatio.Evaluation, 7.0f);
}

// --- Layout ---------------------------------------------------------------------------------

TEST_F(RangeDialogs, TabOrderFollowsTheTemplate) {
    std::vector<int> order;
    Run(ShowRangeTempPhDlg, 80, [&](HWND d) {
        // Starting from OK, six presses go once round the whole ring and end at OK again. The high
        // pH box comes before the low one.
        SetFocus(GetDlgItem(d, IDOK));
        for (int i = 0; i < 6; ++i)
            order.push_back(TestingPressTab(d));
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(order,
              (std::vector<int>{IDCANCEL, HighPh, LowPh, LowTemperature, HighTemperature, IDOK}));
}

// --- The cycled-system members ------------------------------------------------------------

TEST_F(RangeDialogs, CycledMembersStoreIntoCycleRangeAndCycledRanges) {
    // Checks each cycled dialog against the complete contents of CycleRange and CycledRanges, so
    // the values that were not typed must come out equal to the start values.
    struct Case {
        const char* name;
        Opener open;
        int templateNumber;
        std::vector<std::pair<int, const char*>> shown; // as filled from the start values
        std::vector<std::pair<int, const char*>> typed;
        // Start, final and step expected. The step is a sixth of the span: 2 to 5 gives 0.5, which
        // equals the start value, and 1 to 7 gives 1, so the pH and cycles case is the one that
        // shows the step being worked out again.
        CycleRangeRecord cycles;
        CycledRangesRecord cycled;
    };
    // Start values in F: cycles 1, 4, 0.5; pH 7.6, 9.2, 7.8; 70, 130, 122; ratio 2.5, 3.5, 3.
    const Case cases[] = {
        {"cycles and temperature",
         ShowRangeCyclesTempDlg,
         85,
         {{LowPercent, "1."}, {HighPercent, "4."}, {CycleStep, "0.5"}, {AtTemperature, "122."}},
         {{LowPercent, "2"}, {HighPercent, "5"}, {AtTemperature, "100"}},
         {2.0f, 5.0f, 0.5f},
         {{7.6f, 9.2f, 7.8f}, {70, 130, 100}, {2.5f, 3.5f, 3.0f}}},
        {"pH and cycles",
         ShowRangeCycledPhCyclesDlg,
         84,
         {{LowOfPair, "1."},
          {HighOfPair, "4."},
          {LowPh, "7.6"},
          {EvaluationTemperature, "122."},
          {UnitCaption, "Deg F"}},
         {{LowOfPair, "1"}, {HighOfPair, "7"}, {LowPh, "7"}, {HighPh, "9"}},
         {1.0f, 7.0f, 1.0f},
         {{7.0f, 9.0f, 7.8f}, {70, 130, 122}, {2.5f, 3.5f, 3.0f}}},
        {"pH at a ratio",
         ShowRangePhAtRatioDlg,
         89,
         {{LowPh, "7.6"}, {HighPh, "9.2"}, {AtValue, "3."}, {AtTemperature, "122."}},
         {{AtValue, "4.5"}, {AtTemperature, "110"}},
         {1.0f, 4.0f, 0.5f},
         {{7.6f, 9.2f, 7.8f}, {70, 130, 110}, {2.5f, 3.5f, 4.5f}}},
        {"temperature at a ratio",
         ShowRangeTempAtRatioDlg,
         90,
         {{AtValue, "3."}, {LowTemperature, "70."}, {HighTemperature, "130."}},
         {{LowTemperature, "60"}, {HighTemperature, "150"}},
         {1.0f, 4.0f, 0.5f},
         {{7.6f, 9.2f, 7.8f}, {60, 150, 122}, {2.5f, 3.5f, 3.0f}}},
        {"temperature and pH",
         ShowRangeCycledTempPhDlg,
         82,
         {{LowPh, "7.6"}, {LowTemperature, "70."}, {AtValue, "3."}},
         {{HighPh, "10"}, {LowTemperature, "80"}, {AtValue, "2"}},
         {1.0f, 4.0f, 0.5f},
         {{7.6f, 10.0f, 7.8f}, {80, 130, 122}, {2.5f, 3.5f, 2.0f}}},
        {"temperature and ratios",
         ShowRangeCycledTempRatioDlg,
         83,
         {{LowPh, "7.6"}, {HighTemperature, "130."}, {LowOfPair, "2.5"}, {HighOfPair, "3.5"}},
         {{LowOfPair, "2"}, {HighOfPair, "6"}, {LowPh, "6.5"}},
         {1.0f, 4.0f, 0.5f},
         {{6.5f, 9.2f, 7.8f}, {70, 130, 122}, {2.0f, 6.0f, 3.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        // The cases change the same two records, so each one begins again from the start values
        // that its expected numbers are built on.
        SetScenarioStartValues(0);
        std::vector<std::string> shown;
        Run(c.open, c.templateNumber, [&](HWND d) {
            for (const auto& [id, text] : c.shown)
                shown.push_back(Text(d, id));
            for (const auto& [id, text] : c.typed)
                TestingTypeText(d, id, text);
            TestingClickButton(d, IDOK);
        });
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], c.shown[i].second) << "box " << c.shown[i].first;
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(CycleRange.Start, c.cycles.Start);
        EXPECT_EQ(CycleRange.Final, c.cycles.Final);
        EXPECT_FLOAT_EQ(CycleRange.Step, c.cycles.Step);
        // Walks the nine floats from Ph.Low on: low, high and evaluation for pH, then temperature,
        // then ratio. A failure at index 5 thus means the evaluation temperature. This counts on
        // the record holding just these values in this order.
        const float* got = &CycledRanges.Ph.Low;
        const float* want = &c.cycled.Ph.Low;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], want[i]) << "CycledRanges value " << i;
    }
}

TEST_F(RangeDialogs, CycledDefaultsByUnitAndTheAlternateProcedure) {
    SetUnit(2);
    // 100 and 500 lie outside the K limits of 270 to 428, and the evaluation value of 20 does too,
    // so the defaults 293, 324 and 313 are shown.
    CycledRanges.Temperature = {100.0f, 500.0f, 20.0f};
    CycledRanges.ConcentrationRatio = {0.0f, -1.0f, 0.0f};
    // Start 0 and final -2 are not above 0 and a step of 0 is no step, so the boxes show the
    // defaults 1.0, 4.0 and 0.5.
    CycleRange = {0.0f, -2.0f, 0.0f};
    std::vector<std::string> shown;
    Run(ShowRangeCyclesTempDlg, 85, [&](HWND d) {
        for (int id : {LowPercent, HighPercent, CycleStep, AtTemperature})
            shown.push_back(Text(d, id));
        TestingClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"1.0", "4.0", "0.5", "313.0"}));

    // The vector is used again for the second dialog and must not keep the four texts of the
    // first.
    shown.clear();
    // Queued by hand because this dialog is started without an opener, so Run can't be used. It
    // has to come before DialogBoxParamA, which doesn't return until the dialog ends.
    TestingScriptNextDialog(90, [&](HWND d) {
        for (int id : {AtValue, LowTemperature, HighTemperature})
            shown.push_back(Text(d, id));
        TestingTypeText(d, LowTemperature, "300");
        TestingTypeText(d, HighTemperature, "320");
        TestingTypeText(d, AtValue, "3");
        TestingClickButton(d, IDOK);
    });
    // Starts the template with the alternate procedure, which must fill the same defaults and
    // store into the same fields as the usual one.
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialogRangeTempAtRatio), nullptr,
                    RangeTempAtRatioAltDlgProc, 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"4.0", "293.0", "324.0"}));
    EXPECT_EQ(CycledRanges.Temperature.Low, 300.0f);
    EXPECT_EQ(CycledRanges.Temperature.High, 320.0f);
    EXPECT_EQ(CycledRanges.ConcentrationRatio.Evaluation, 3.0f);
}

// The ratio boxes have no range test, so -3 is stored. "many" is not a number and brings the one
// refusal. After No the high ratio keeps its start value of 3.5, and the low one is stored all the
// same.
TEST_F(RangeDialogs, CyclesOfConcentrationTakeAnyNumberButNotText) {
    TestingAnswerMessageBoxes({IDNO});
    Run(ShowRangeCycledTempRatioDlg, 83, [](HWND d) {
        TestingTypeText(d, LowOfPair, "-3");
        TestingTypeText(d, HighOfPair, "many");
        TestingClickButton(d, IDOK);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{kRangeCyclesRefusal});
    EXPECT_EQ(CycledRanges.ConcentrationRatio.Low, -3.0f);
    EXPECT_EQ(CycledRanges.ConcentrationRatio.High, 3.5f);
}

// --- The preview ------------------------------------------------------------------------------

// A black picture of w x h in PreviewBitmap, as a graph window's render leaves it.
void BlackPreview(int w, int h, int kind) {
    // The global owns the bitmap, so an earlier one is deleted before the handle is replaced. The
    // new one is left for the dialog to release when it closes.
    if (PreviewBitmap != nullptr)
        DeleteObject(PreviewBitmap);
    HDC screen = GetDC(nullptr);
    // Made to match the screen, not the memory DC: a fresh memory DC holds a one-pixel monochrome
    // bitmap, and a bitmap made to match it would be monochrome.
    PreviewBitmap = CreateCompatibleBitmap(screen, w, h);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, PreviewBitmap);
    PatBlt(memory, 0, 0, w, h, BLACKNESS);
    // Takes the picture out of this DC before the DC is deleted. A bitmap can be selected into one
    // DC at a time, and the painter needs to select it into its own.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    PreviewKind = kind;
}

// Gives the dialog a client area of w x h.
void SizeClient(HWND dialog, int w, int h) {
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // SetWindowPos takes the outer size, so the frame is added: outer size minus client size. With
    // a window 416 wide around a client of 400, asking for 400 sets 416. The client rectangle
    // starts at 0, so its right and bottom are its size.
    SetWindowPos(dialog, nullptr, 0, 0, w + (window.right - window.left) - client.right,
                 h + (window.bottom - window.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Repaint(HWND dialog) {
    // The whole client area is marked for painting, with TRUE asking for the background to be
    // erased. UpdateWindow then paints at once instead of waiting for the message loop, so the
    // next line of a script can read pixels.
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
}

// Tests for the exact colour. Black and White are not each other's opposite: a grey pixel fails
// both, so a blurred edge can't pass for either.
bool Black(HWND d, int x, int y) {
    return TestingWindowPixel(d, x, y) == RGB(0, 0, 0);
}
bool White(HWND d, int x, int y) {
    return TestingWindowPixel(d, x, y) == RGB(255, 255, 255);
}

TEST_F(RangeDialogs, PreviewIsReducedCentredAndRedrawnUntilTheDialogCloses) {
    RECT client{};
    bool shown2D[6] = {}, shown3D[6] = {}, afterBox[2] = {}, withoutPicture = false;
    bool shownOld[7] = {};
    bool tooSmall = false;
    // Answers the refusal of 1000 F further down. Yes keeps the dialog open, so the script can go
    // on painting.
    TestingAnswerMessageBoxes({IDYES});
    Run(ShowRangeTempAtPhDlg, 88, [&](HWND d) {
        SizeClient(d, 400, 380);
        GetClientRect(d, &client);
        // 800 x 600 in 400 x 380: 2D 322 x 241 at (39, 57).
        BlackPreview(800, 600, 0);
        Repaint(d);
        // The probes sit on two opposite corners and just outside them. 322 pixels from x = 39 end
        // at 360, and 241 from y = 57 end at 297, so 361 and 298 must be white.
        const bool a[6] = {Black(d, 39, 57),   White(d, 38, 57),   White(d, 39, 56),
                           Black(d, 360, 297), White(d, 361, 297), White(d, 360, 298)};
        std::copy(a, a + 6, shown2D);
        // A message box over the dialog, then a paint: the picture is still there.
        TestingTypeText(d, LowTemperature, "1000");
        TestingClickButton(d, IDOK);
        Repaint(d);
        afterBox[0] = Black(d, 200, 150);
        afterBox[1] = PreviewBitmap != nullptr;
        // 3D: 392 x 294 at (4, 57).
        PreviewKind = 1;
        Repaint(d);
        const bool b[6] = {Black(d, 4, 57),    White(d, 3, 57),    White(d, 4, 56),
                           Black(d, 395, 350), White(d, 396, 350), White(d, 395, 351)};
        std::copy(b, b + 6, shown3D);
        // A picture too small to scale into leaves the area white.
        SizeClient(d, 1, 380);
        Repaint(d);
        tooSmall = White(d, 0, 100);
        // No picture: white.
        SizeClient(d, 400, 380);
        DeleteObject(PreviewBitmap);
        // Cleared along with the deletion, because a handle left behind would be painted from and
        // deleted a second time.
        PreviewBitmap = nullptr;
        Repaint(d);
        withoutPicture = White(d, 200, 150) && White(d, 39, 57);
        // Gives the older painter something to draw and leaves a picture in place when the dialog
        // closes, so the check in TearDown has something to prove.
        BlackPreview(800, 600, 0);
        // The older painter: the same 2D size, its top at 1.2 % of the height, over white.
        PaintRangePreviewOld(d);
        // The top is 1.2 % of 380, 4.56, cut to 4. With the height of 241 the last black row is
        // 244, so row 245 must be white.
        const bool c[7] = {Black(d, 39, 4),    White(d, 38, 4),    White(d, 39, 3),
                           Black(d, 360, 244), White(d, 361, 244), White(d, 360, 245),
                           White(d, 200, 300)};
        std::copy(c, c + 7, shownOld);
        TestingClickButton(d, IDCANCEL);
    });
    // The probe coordinates hold for a client area of 400 x 380 alone, so the test stops here if
    // the resize didn't give that size.
    ASSERT_EQ(client.right, 400);
    ASSERT_EQ(client.bottom, 380);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(shown2D[i]) << "2D probe " << i;
        EXPECT_TRUE(shown3D[i]) << "3D probe " << i;
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(shownOld[i]) << "older painter probe " << i;
    EXPECT_TRUE(afterBox[0]);
    EXPECT_TRUE(afterBox[1]);
    EXPECT_TRUE(tooSmall);
    EXPECT_TRUE(withoutPicture);
    // TearDown: the picture went with the dialog.
}

// --- Shared pieces ------------------------------------------------------------------------

TEST(RangeDialogValues, ShownWithSixSignificantDigitsAndAPointOnWholeNumbers) {
    // Trailing zeros are dropped but the point stays, so 9 reads "9." and a million "1.e+06". From
    // seven digits before the point on, six significant digits no longer suffice and the exponent
    // form appears.
    const std::pair<float, const char*> cases[] = {{9.0f, "9."},
                                                   {7.6f, "7.6"},
                                                   {-2.0f, "-2."},
                                                   {16.666666f, "16.6667"},
                                                   {0.0f, "0."},
                                                   {0.05f, "0.05"},
                                                   {1234567.0f, "1.23457e+06"},
                                                   {1000000.0f, "1.e+06"},
                                                   {150.25f, "150.25"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatRangeValue(value), text) << value;
}

TEST(RangeDialogValues, PreviewPlacementReducesAndCentres) {
    // Both sizes keep the picture's 800 to 600 shape: 392 * 600 / 800 = 294, and 322 * 600 / 800 =
    // 241.5, cut to 241. x is half of the spare width, (400 - 322) / 2 = 39 and (400 - 392) / 2 =
    // 4.
    RangePreviewPlace p{};
    ASSERT_TRUE(PlaceRangePreview(400, 380, 800, 600, false, &p));
    EXPECT_EQ(p.x, 39);
    EXPECT_EQ(p.y, 57);
    EXPECT_EQ(p.width, 322);
    EXPECT_EQ(p.height, 241);
    ASSERT_TRUE(PlaceRangePreview(400, 380, 800, 600, true, &p));
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 57);
    EXPECT_EQ(p.width, 392);
    EXPECT_EQ(p.height, 294);
    EXPECT_FALSE(PlaceRangePreview(1, 380, 800, 600, false, &p)); // too narrow to scale into
    // A picture without width has no shape to keep, so there is no placement.
    EXPECT_FALSE(PlaceRangePreview(400, 380, 0, 600, false, &p));
    // Scaled to fit a width of 400, a picture 800000 wide and 1 high would be less than one pixel
    // high, so it is turned down as well.
    EXPECT_FALSE(PlaceRangePreview(400, 380, 800000, 1, true, &p));
}

} // namespace
