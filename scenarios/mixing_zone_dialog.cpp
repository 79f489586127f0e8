// The mixing-zone dialog over a copy of BlendSettings and BlendRanges.
#include "scenarios/mixing_zone_dialog.h"

#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/user.h"
#include "resources/dialog_mixing_zone.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/profile_records.h"

#include <cstdio>
#include <cstdlib>

// Lets the user edit the percent, temperature and pH ranges and the prediction method of the
// two-water blend, and writes them to the live records at OK. Opening takes two copies of those
// records: MixingZoneSnapshot keeps the state at opening, MixingZoneEdit receives what is read
// from the controls. OK reads the controls, commits the edit copy, then compares the live records
// with the snapshot to choose which current blend results to compute again. Filling must come
// before reading, because a rejected field keeps what the edit copy holds. Both copies are
// globals, so they serve one open dialog at a time.
MixingZoneSnapshotRecord MixingZoneSnapshot;
MixingZoneEditRecord MixingZoneEdit;

const StartValues kStartValues(RecordGroup::Program, MixingZoneSnapshot, MixingZoneEdit);

namespace {

using namespace MixingZoneId;

// Both limits are inclusive and in the user's unit. The defaults are text because they go into the
// control as written when the stored temperature lies outside the limits.
struct TemperatureLimits {
    float low, high;
    const char* minimumDefault;
    const char* maximumDefault;
    char letter;
};

// The rows follow the stored unit number. A number outside 0 to 2 takes the Celsius row, so the
// index stays within the table.
const TemperatureLimits& LimitsOfUnit() {
    static const TemperatureLimits kLimits[3] = {
        {30, 572, "60.0", "120.0", 'F'},
        {-2, 300, "20.0", "50.0", 'C'},
        {270, 578, "293.0", "324.0", 'K'},
    };
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return kLimits[unit >= 0 && unit <= 2 ? unit : 1];
}

// The position in this table is the method number stored in the settings: filling goes from number
// to radio button and reading goes back, so reordering it would change what stored numbers mean.
constexpr int kMethodRadios[6] = {MethodTheoretical,      MethodUserDefined,  MethodOddoTomson,
                                  MethodLawrenceCaldwell, MethodExtrapolated, MethodDefault};

void Info(HWND dialog, const char* text) {
    MessageBoxA(dialog, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// The fallback changes the control, not the edit copy, but OK reads the control: a stored low pH
// of 20 shows as 7.60, and an untouched OK then commits 7.6 and sees a changed pH range.
void ShowNumber(HWND dialog, int id, float value, bool inRange, const char* fallback) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    SetDlgItemTextA(dialog, id, inRange ? text : fallback);
}

// atof gives 0 for text that does not start with a number, so an empty field reaches the range
// check as 0.
float ReadNumber(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return static_cast<float>(std::atof(text));
}

bool Within(float v, float low, float high) {
    return v >= low && v <= high;
}

// Takes the value of a field into *into when it lies in low..high; otherwise asks. Returns the id
// to re-enter, -1 when the old value stays, 0 when taken.
int Take(HWND dialog, int id, float low, float high, const char* question, float* into) {
    const float v = ReadNumber(dialog, id);
    if (Within(v, low, high)) {
        *into = v;
        return 0;
    }
    // On No the edit copy keeps its value, which is the one from opening or one taken by an
    // earlier OK that stopped at a later field.
    if (MessageBoxA(dialog, question, "WARNING", MB_YESNO | MB_ICONSTOP) == IDYES)
        return id;
    return -1;
}

constexpr const char* kPhQuestion = "pH must be in the range of 0.0 to 14.0 . Please re-enter a "
                                    "valid pH value. Did you wish to re-enter (Y/N)?";
constexpr const char* kPercentQuestion =
    "Percent must be in the range of 0.0 to 100.0 . Please re-enter a valid percent value. Did "
    "you wish to re-enter (Y/N)?";

bool Differs(float a, float b) {
    return a != b;
}

void OnOk(HWND dialog) {
    // Only a positive result, a control id, keeps the dialog open. With -1 the accepted values are
    // committed along with the old values of the rejected fields.
    const int read = ReadMixingZoneDlg(dialog);
    if (read > 0) {
        SetFocus(GetDlgItem(dialog, read));
        return;
    }
    // The commit comes before the comparisons below, which read the new values from the live
    // records and the old ones from the snapshot.
    BlendSettings = MixingZoneEdit.settings;
    BlendRanges = MixingZoneEdit.ranges;
    const MixingZoneSnapshotRecord& s = MixingZoneSnapshot;
    const bool method = BlendSettings.BlendPhPredictionMethod != s.method;
    // A new method marks the profiles and the water grid as not computed; unlike the blend
    // results, they are not computed again here.
    if (method)
        ComputedFlags.phProfile = ComputedFlags.tempProfile = ComputedFlags.waterGrid = 0;

    const ProfileRange& ph = BlendRanges.Ph;
    const ProfileRange& t = BlendRanges.Temperature;
    const ProfileRange& pc = BlendRanges.PercentWaterOne;
    const bool percentRange = Differs(BlendSettings.LowPercent, s.lowPercent) ||
                              Differs(BlendSettings.HighPercent, s.highPercent) ||
                              Differs(pc.Low, s.ranges.PercentWaterOne.Low) ||
                              Differs(pc.High, s.ranges.PercentWaterOne.High) ||
                              Differs(BlendSettings.StepPercent, s.stepPercent);
    const bool phRange = Differs(ph.Low, s.ranges.Ph.Low) || Differs(ph.High, s.ranges.Ph.High);
    const bool temperatureRange =
        Differs(t.Low, s.ranges.Temperature.Low) || Differs(t.High, s.ranges.Temperature.High);
    const bool gridPercent = Differs(pc.High, s.ranges.PercentWaterOne.High) ||
                             Differs(pc.Evaluation, s.ranges.PercentWaterOne.Evaluation);

    // A table that was not current is left alone. Its flag is cleared before the run, so the old
    // table does not count as current meanwhile.
    if (ComputedFlags.blendTable == 1 && (percentRange || method)) {
        ComputedFlags.blendTable = 0;
        CalcBlend(MainWindow);
    }
    // A current grid whose inputs changed is computed again at once, kind by kind.
    const bool gridChanged[3] = {phRange || method || temperatureRange || gridPercent,
                                 method || temperatureRange || gridPercent,
                                 phRange || method || gridPercent};
    // Request numbers by flag position: grid flags 0, 1 and 2 are computed by requests 0, 3 and 4.
    // A change of the pH range alone therefore sends requests 0 and 4 for those grids that were
    // current.
    constexpr std::int16_t kRequest[3] = {0, 3, 4};
    for (int k = 0; k < 3; ++k) {
        if (ComputedFlags.blendGrid[k] == 1 && gridChanged[k]) {
            ComputedFlags.blendGrid[k] = 0;
            CalcBlendGrid(kRequest[k], MainWindow);
        }
    }
    EndDialog(dialog, 1);
}

} // namespace

void FillMixingZoneDlg(HWND dialog) {
    // Runs before the copies are taken, so whatever it adjusts is in the snapshot too and does not
    // count as a user's change at OK.
    SanitizeBlendSettings();
    MixingZoneSnapshotRecord& s = MixingZoneSnapshot;
    s.ranges = BlendRanges;
    s.lowPercent = BlendSettings.LowPercent;
    s.highPercent = BlendSettings.HighPercent;
    s.stepPercent = BlendSettings.StepPercent;
    s.phTarget = BlendSettings.PhTarget;
    s.phControlMode = BlendSettings.PhControlMode;
    s.method = BlendSettings.BlendPhPredictionMethod;
    s.acidChoice = UnitSettings.acidChoice;
    s.alkaliChoice = UnitSettings.alkaliChoice;
    MixingZoneEdit = {BlendSettings, BlendRanges};

    const ProfileRange& t = s.ranges.Temperature;
    const ProfileRange& ph = s.ranges.Ph;
    const ProfileRange& pc = s.ranges.PercentWaterOne;
    // Equal limits are reported when nonzero; a pair of zeros passes without a message. The
    // warnings do not stop the dialog from opening.
    if (t.Low == t.High && t.Low != 0)
        Info(dialog, "Minimum and Maximum Temperature cannot be the same! Please change to a "
                     "valid range!");
    if (ph.Low == ph.High && ph.Low != 0)
        Info(dialog, "Minimum and Maximum pH cannot be the same! Please change to a valid range!");
    if ((pc.Low == pc.High && pc.Low != 0) || (s.lowPercent == s.highPercent && s.lowPercent != 0))
        Info(dialog, "Minimum and Maximum Percentages cannot be the same! Please change to a "
                     "valid range!");

    ShowNumber(dialog, LowPercent, pc.Low, Within(pc.Low, 0, 100), "0.0");
    ShowNumber(dialog, HighPercent, pc.High, Within(pc.High, 0, 100), "100.0");
    ShowNumber(dialog, TypicalPercent, pc.Evaluation, Within(pc.Evaluation, 0, 100), "16.66667");
    ShowNumber(dialog, LowPh, ph.Low, Within(ph.Low, 0, 14), "7.60");
    ShowNumber(dialog, HighPh, ph.High, Within(ph.High, 0, 14), "9.00");
    const TemperatureLimits& lim = LimitsOfUnit();
    ShowNumber(dialog, MinimumTemperature, t.Low, Within(t.Low, lim.low, lim.high),
               lim.minimumDefault);
    ShowNumber(dialog, MaximumTemperature, t.High, Within(t.High, lim.low, lim.high),
               lim.maximumDefault);

    // The user-defined method can be picked only while a pH-alkalinity curve is present.
    EnableWindow(GetDlgItem(dialog, MethodUserDefined), AlkPhCurvePresent != 0);
    const int method = s.method;
    CheckDlgButton(dialog,
                   method >= 0 && method <= 5 ? kMethodRadios[method] : MethodLawrenceCaldwell,
                   BST_CHECKED);
}

int ReadMixingZoneDlg(HWND dialog) {
    MixingZoneEditRecord& e = MixingZoneEdit;
    int result = 0;
    // Tells the loops whether to stop for re-entry. A kept old value does not stop them but leaves
    // -1 in result, which later accepted fields do not clear.
    auto step = [&result](int r) {
        if (r > 0)
            return true;
        if (r < 0)
            result = -1;
        return false;
    };
    // Stopping here may leave the edit copy partly updated; the live records are untouched, and
    // the next OK reads all fields again from the start. The first element names the pair type for
    // the whole list.
    for (auto [id, into] : {std::pair{LowPh, &e.ranges.Ph.Low}, {HighPh, &e.ranges.Ph.High}}) {
        const int r = Take(dialog, id, 0, 14, kPhQuestion, into);
        if (step(r))
            return r;
    }
    const TemperatureLimits& lim = LimitsOfUnit();
    char question[200];
    // The 4 in %4f is a minimum width, so six decimals are printed: in Celsius the text reads
    // -2.000000 to 300.000000 degrees C.
    std::snprintf(question, sizeof question,
                  "Temperature must be in the range of %4f to %4f degrees %c. Please re-enter a "
                  "valid value. Did you wish to re-enter (Y/N)?",
                  static_cast<double>(lim.low), static_cast<double>(lim.high), lim.letter);
    for (auto [id, into] : {std::pair{MinimumTemperature, &e.ranges.Temperature.Low},
                            {MaximumTemperature, &e.ranges.Temperature.High}}) {
        const int r = Take(dialog, id, lim.low, lim.high, question, into);
        if (step(r))
            return r;
    }

    int method = -1;
    // The loop ends at the first checked button; -1 is left when none is checked, and method 0 is
    // then taken after a message.
    for (int m = 0; m < 6 && method < 0; ++m)
        if (IsDlgButtonChecked(dialog, kMethodRadios[m]) == BST_CHECKED)
            method = m;
    if (method < 0) {
        Info(dialog, "A pH prediction curve MUST be selected! The THEOR CURVE has been selected.");
        method = 0;
    }
    e.settings.BlendPhPredictionMethod = static_cast<std::int16_t>(method);

    for (auto [id, into] : {std::pair{LowPercent, &e.ranges.PercentWaterOne.Low},
                            {HighPercent, &e.ranges.PercentWaterOne.High},
                            {TypicalPercent, &e.ranges.PercentWaterOne.Evaluation}}) {
        const int r = Take(dialog, id, 0, 100, kPercentQuestion, into);
        if (step(r))
            return r;
    }
    // The blend's own percent range follows the fields read for the grids, and the step divides it
    // into six equal parts: 10 to 70 gives a step of 10, hence seven points with both ends.
    e.settings.LowPercent = e.ranges.PercentWaterOne.Low;
    e.settings.HighPercent = e.ranges.PercentWaterOne.High;
    e.settings.StepPercent = (e.settings.HighPercent - e.settings.LowPercent) / 6;
    if (e.settings.LowPercent == e.settings.HighPercent)
        Info(dialog, "Start and Final Percentages cannot be the same!  Please correct.");
    if (e.settings.StepPercent == 0) {
        Info(dialog, "Percentage Increment Error! Adjusting");
        e.settings.StepPercent = (e.settings.HighPercent - e.settings.LowPercent) / 6;
    }
    return result;
}

// Returning 1 for WM_INITDIALOG lets the system set the first focus; 0 leaves a message to the
// default dialog handling. Escape arrives as IDCANCEL and closes without a commit.
INT_PTR CALLBACK MixingZoneDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillMixingZoneDlg(dialog);
        return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk(dialog);
            return 1;
        case IDCANCEL:
            EndDialog(dialog, 1);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

int MixingZoneTemplateFor(int desktopWidth) {
    return desktopWidth <= 1000 ? kDialogMixingZoneSmall : kDialogMixingZone;
}

void OpenMixingZoneDialog(HWND owner) {
    // The static initialiser registers both templates once, at the first opening; the comma
    // operator drops the calls' results and yields true.
    static const bool registered = (RegisterDialogTemplate(MixingZoneSmallTemplate()),
                                    RegisterDialogTemplate(MixingZoneTemplate()), true);
    (void)registered;
    // The width is measured at each opening, so a changed screen resolution can select the other
    // template: 1000 pixels takes the small one, 1001 the large one.
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    DialogBoxParamA(AppInstance,
                    MAKEINTRESOURCEA(MixingZoneTemplateFor(desktop.right - desktop.left)), owner,
                    MixingZoneDlgProc, 0);
}
