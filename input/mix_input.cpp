// The multi-mix source input. The cursor MixSourceIndex and the last source index are held to
// 0..11 before any access to the store; no move goes past the twelfth source.
//
// Sources are entered one after the other with the mouse: ADD NEW takes the source on show into
// the store (as OK does) before it opens the next, the counter counts the source on show when it
// is a new one, and ADD NEW stays offered on each new source until the twelfth.
#include "input/mix_input.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "input/date_fields.h"
#include "input/date_picker.h"
#include "input/dates.h"
#include "input/units_dialog.h"
#include "input/water_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_water_form.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"
#include "ui/number_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

std::uint8_t MixSourceEntered = 0;
std::int16_t NewMixSource = 0;
std::uint8_t MixSourceKept = 0;
// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
MixPreviewHookTable MixPreviewHooks{};

namespace {

struct ValueField {
    int edit;
    int slot;
};
constexpr ValueField kValueFields[] = {
    {1010, IonSlot::Calcium},     {1009, IonSlot::Magnesium},      {1011, IonSlot::Sodium},
    {1012, IonSlot::Potassium},   {1013, IonSlot::Iron},           {1014, IonSlot::Ammonia},
    {1015, IonSlot::Ph},          {1019, IonSlot::Aluminium},      {1246, IonSlot::Zinc},
    {1020, IonSlot::Boron},       {1266, IonSlot::Manganese},      {1245, IonSlot::Pyrophosphate},
    {1025, IonSlot::Oxalate},     {1021, IonSlot::Chloride},       {1022, IonSlot::Sulfate},
    {1023, IonSlot::MAlkalinity}, {1024, IonSlot::PAlkalinity},    {1026, IonSlot::HydrogenSulfide},
    {1027, IonSlot::Silica},      {1028, IonSlot::Orthophosphate}, {1029, IonSlot::Fluoride},
    {1030, IonSlot::Nitrate},     {1031, IonSlot::Temperature},
};
constexpr int kCyanideEdit = 1018;
constexpr int kTextEdits[5] = {kWformDescription1, kWformDescription2, kWformDescription3,
                               kWformDescription4, kWformComments};
constexpr int kTextLimit = 19;
constexpr int kLastSource = MixSources - 1;
// The weight field: its name in messages and what it takes.
constexpr const char* kWeightName = "Weight %";
constexpr NumberRange kWeightRange = kNonNegative;

// The snapshot of the source on show.
struct MixRecordSnapshot {
    std::int32_t reportDate, sampleDate;
    std::int16_t sampleTime;
    float values[IonSlot::Count];
    ResultVector results;
    float residence[5];
};
MixRecordSnapshot Snapshot{};
// The weight of the source on show when the snapshot was taken: typing only a weight into a new
// source also makes it one of the store.
float SnapshotWeight = 0.0f;

const StartValues kStartValues(RecordGroup::Program, MixSourceEntered, NewMixSource, MixSourceKept,
                               Snapshot, SnapshotWeight);

int Index() {
    MixSourceIndex = std::clamp<std::int32_t>(MixSourceIndex, 0, kLastSource);
    return MixSourceIndex;
}

int LastIndex() {
    MixSourceStore.lastSourceIndex =
        std::clamp<std::int32_t>(MixSourceStore.lastSourceIndex, 0, kLastSource);
    return MixSourceStore.lastSourceIndex;
}

WaterAnalysis& Source() {
    return MixSourceStore.waters[Index()];
}

int DateOrder() {
    return UnitSettings.choices[UnitField::SecondDateOrder];
}

void SetText(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
}

void SetValue(HWND dialog, int id, double value) {
    char text[32];
    FormatValueTrimmed(value, 2, text);
    SetText(dialog, id, text);
}

// A date of 0 becomes today; one below 130000 was stored as month, day and two-digit year.
std::int32_t ShownDate(std::int32_t date, std::int32_t today) {
    if (date == 0)
        return today;
    if (date > 0 && date < 130000)
        return (date % 100) * 10000 + (date / 10000) * 100 + (date / 100) % 100;
    return date;
}

void SetNumber(HWND dialog, int id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetText(dialog, id, text);
}

void ShowDate(HWND dialog, int id, DateCode code) {
    ShowDateField(dialog, id, code, DateOrder());
}

void ShowTime(HWND dialog, int time) {
    ShowTimeField(dialog, kWformTime, std::clamp(time, 0, 9999));
}

DateCode ReadDate(HWND dialog, int id) {
    return ReadDateField(dialog, id, DateOrder());
}

// The decimal digits of the time field in order (at most four count); 0 when there is none.
int ReadTimeDigits(HWND dialog) {
    return ReadTimeFieldDigits(dialog, kWformTime);
}

// A field that still shows the text the form gave the stored value reads as that value whole.
// The form shows two decimals, but a stored value may have more (an ion the recalculation
// balanced, a weight scaled to 100): read back from its text it would change the source, and MIX
// would recalculate and mix a rounded water. Any other text was checked as a number (blanks
// around it allowed) or is empty, which reads as 0.
float ReadKeptValue(HWND dialog, int id, float stored) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    char shown[64];
    if (id == kWformResidenceTime)
        FormatResidenceTimeField(stored, shown, sizeof shown);
    else
        FormatValueTrimmed(stored, 2, shown);
    if (std::strcmp(text, shown) == 0)
        return stored;
    const NumberText n = ReadNumberText(text);
    return n.status == NumberTextStatus::Number ? static_cast<float>(n.value) : 0.0f;
}

// "ADD NEW" on the last source and on a new one after it, "NEXT" before it.
void SetAddNextCaption(HWND dialog) {
    SetText(dialog, kMixAddNext, Index() >= LastIndex() ? "ADD NEW" : "NEXT");
}

// Offered up to the twelfth source, on the sources of the store and on the new one after them;
// not on a position that GO TO # reached past that.
void EnableAddNext(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, kMixAddNext),
                 Index() < kLastSource && Index() <= LastIndex() + 1);
}

// A source the recalculation has computed: it is present and has its carbonate snapshot.
bool Computed(int k) {
    return MixSourceStore.present[k] != 0 &&
           MixSourceStore.snapshot[SnapshotField::Kw][k] != 0.0f &&
           MixSourceStore.snapshot[SnapshotField::GammaH][k] != 0.0f &&
           MixSourceStore.snapshot[SnapshotField::GammaOH][k] != 0.0f;
}

void ActivateIfChanged() {
    if (IsMixRecordChanged())
        ActivateMixSource();
}

void RaiseLastIndex() {
    if (LastIndex() < Index())
        MixSourceStore.lastSourceIndex = Index();
}

void Preview() {
    const std::int16_t slot = ActiveWaterSlot;
    ActiveWaterSlot = WaterSlot::MixSource;
    ShowMixPreviewWindows();
    ActiveWaterSlot = slot;
}

void DestroyPreviews() {
    if (MixPreviewHooks.destroy != nullptr)
        MixPreviewHooks.destroy();
}

void RefuseTwelfth(HWND dialog) {
    MessageBoxA(dialog, kMixTwelveLimit, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// Read, mark entered and activate when changed: the start of every move.
// A new source after the last one that was typed into (its weight included) joins the store, so
// that each source entered stays in its place and going back to look at the others loses
// nothing typed.
void ReadBeforeMove(HWND dialog) {
    ReadMixInputForm(dialog);
    MixSourceEntered = 1;
    const bool changed = IsMixRecordChanged() != 0;
    if (changed)
        ActivateMixSource();
    if ((changed || MixSourceStore.weightPercent[Index()] != SnapshotWeight) &&
        Index() == LastIndex() + 1) {
        MixSourceStore.present[Index()] = 1;
        RaiseLastIndex();
    }
    Preview();
}

enum class After { Stay, Close };

After OnOk(HWND dialog, bool* early) {
    ReadMixInputForm(dialog);
    MixSourceEntered = 1;
    MixSourceStore.present[Index()] = 1;
    ActivateIfChanged();
    RaiseLastIndex();
    SetAddNextCaption(dialog);
    if (MixSourceStore.weightPercent[Index()] <= 0.0f &&
        Source().values[40] <= 0.0f) { // slot 40, which no field sets
        *early = true;
        if (MessageBoxA(dialog, kMixWeightQuestion, "WARNING", MB_YESNO | MB_ICONINFORMATION) ==
            IDYES) {
            SetFocus(GetDlgItem(dialog, kMixWeight));
        } else {
            MessageBoxA(dialog, kMixWeightDefault, "WARNING", MB_OK | MB_ICONINFORMATION);
            SetText(dialog, kMixWeight, "100.0");
        }
        return After::Stay;
    }
    Preview();
    LoadMixRecord();
    Preview();
    SetAddNextCaption(dialog);
    return After::Close;
}

void OnGoTo(HWND dialog) {
    ReadBeforeMove(dialog);
    char text[32] = {};
    GetDlgItemTextA(dialog, kMixGoToNumber, text, sizeof text);
    const double typed = ReadDecimal(text);
    if (typed > MixSources) {
        RefuseTwelfth(dialog);
    } else {
        MixSourceIndex = typed < 1 ? 0 : static_cast<std::int32_t>(typed) - 1;
        RefreshMixInputForm(dialog);
    }
    // As NEXT and PREVIOUS do: the source reached is compared with itself, not the one left.
    LoadMixRecord();
    Preview();
    SetAddNextCaption(dialog);
    EnableAddNext(dialog);
}

void OnCopy(HWND dialog) {
    ReadMixInputForm(dialog);
    if (IsMixRecordChanged() || !MixSourceEntered)
        ActivateMixSource();
    const WaterAnalysis& s = Source();
    WorkingAnalysis.reportDate = s.reportDate;
    WorkingAnalysis.sampleDate = s.sampleDate;
    WorkingAnalysis.sampleTime = s.sampleTime;
    WorkingSampleTexts = MixSourceStore.texts[Index()];
    CopyAnalysisValues(WorkingAnalysis.values, s.values);
    CopyAnalysis();
}

void OnPaste(HWND dialog) {
    if (PasteAnalysis() != 0)
        return;
    MixSourceEntered = 1;
    WaterAnalysis& s = Source();
    s.reportDate = WorkingAnalysis.reportDate;
    s.sampleDate = WorkingAnalysis.sampleDate;
    s.sampleTime = WorkingAnalysis.sampleTime;
    MixSourceStore.texts[Index()] = WorkingSampleTexts;
    CopyAnalysisValues(s.values, WorkingAnalysis.values);
    FillMixInputForm(dialog);
}

void OnDisplayResult(HWND dialog) {
    if (MixDisplayResults) {
        MixDisplayResults = 0;
        SetText(dialog, kMixDisplayResult, "Display Result");
        DestroyPreviews();
    } else {
        MixDisplayResults = 1;
        SetText(dialog, kMixDisplayResult, " Hide Results ");
        Preview();
    }
}

// The fields are checked as the water input form checks them, with its messages and ranges: an
// ID# that is no number from 0 to 32767 ("CT-1"), a value that is no number ("9x6", "abc"),
// negative, out of its range or missing where one is needed is refused with a message naming the
// field, the cursor goes into the field, and the command is not carried out (before, "9x6" read
// as 9 and "abc" as 0 without a word). The pH may also be -1, which asks the engine for it; the
// weight is a number from 0 up.
bool FormAccepted(HWND dialog) {
    if (ReadIdNumberField(dialog) < 0) {
        MessageBoxA(dialog, kWformBadIdText, kWformErrorCaption, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kWformIdNumber));
        return false;
    }
    float weight = 0.0f;
    if (!ReadNumberField(dialog, kMixWeight, kWeightName, kWeightRange, 0.0f, &weight))
        return false;
    return CheckWaterFormValueFields(dialog, true);
}

// The commands that read the form into the source.
bool ReadsForm(int id) {
    switch (id) {
    case IDOK:
    case kMixAddNext:
    case kMixPrevious:
    case kMixGoTo:
    case kMixMix:
    case kWformRecalculate:
    case kWformCopy:
        return true;
    default:
        return false;
    }
}

void OnCommand(HWND dialog, int id, int code) {
    if (ReadsForm(id) && !FormAccepted(dialog))
        return;
    bool early = false;
    bool activated = false; // MIX activates the source itself
    After after = After::Stay;
    switch (id) {
    case IDOK:
        after = OnOk(dialog, &early);
        if (early)
            return;
        break;
    case kMixAddNext:
        ReadBeforeMove(dialog);
        // A new source nothing was typed into opens no further one: the sources stay one after
        // the other, without gaps.
        if (Index() <= LastIndex()) {
            NextMixRecord(dialog);
            // A new source starts as the form shows it, so that only what is typed into it
            // counts as a change.
            if (Index() > LastIndex())
                ReadMixInputForm(dialog);
        }
        LoadMixRecord();
        Preview();
        SetAddNextCaption(dialog);
        EnableAddNext(dialog);
        break;
    case kMixPrevious:
        ReadBeforeMove(dialog);
        PreviousMixRecord(dialog);
        LoadMixRecord();
        Preview();
        SetAddNextCaption(dialog);
        EnableAddNext(dialog);
        break;
    case kMixGoTo:
        OnGoTo(dialog);
        break;
    case kMixActivate:
    case kMixDeactivate:
        EnableWindow(GetDlgItem(dialog, kMixActivate), id == kMixDeactivate);
        EnableWindow(GetDlgItem(dialog, kMixDeactivate), id == kMixActivate);
        NewMixSource = 0;
        break;
    case kMixMix:
        SetAddNextCaption(dialog);
        ReadMixInputForm(dialog);
        // A computed source that is unchanged keeps what its recalculation gave it (after Open,
        // what the file holds): computed again from its stored analysis, whose balancing ion
        // already holds the balance, it is the same water, and keeping it spares the run. Print
        // Result needs the activation, which prints the source.
        MixSourceKept = !IsMixRecordChanged() && Computed(Index()) && !MixPrintResults ? 1 : 0;
        if (MixSourceKept)
            Preview();
        else
            ActivateMixSource();
        activated = true;
        RaiseLastIndex();
        MixSourceEntered = 1;
        MixSourceStore.present[Index()] = 1;
        MixInputLoop = 0;
        AnalysisChanged = 2;
        after = After::Close;
        break;
    case kWformRecalculate:
        ReadMixInputForm(dialog);
        AnalysisChanged = 1;
        after = After::Close;
        break;
    case IDCANCEL:
        AnalysisChanged = -1;
        DestroyPreviews();
        MixInputLoop = 0;
        after = After::Close;
        break;
    case kWformChangeUnits:
        OpenUnitsDialog(dialog);
        FillMixInputForm(dialog);
        InvalidateRect(dialog, nullptr, FALSE);
        break;
    case kMixDisplayResult:
        OnDisplayResult(dialog);
        break;
    case kMixPrintResult:
        MixPrintResults = MixPrintResults ? 0 : 1;
        CheckDlgButton(dialog, kMixPrintResult, MixPrintResults ? BST_CHECKED : BST_UNCHECKED);
        break;
    case kWformCopy:
        OnCopy(dialog);
        break;
    case kWformPaste:
        OnPaste(dialog);
        break;
    case kWformSampleCalendar:
        WorkingAnalysis.sampleDate = PickDate(WorkingAnalysis.sampleDate);
        ShowDate(dialog, kWformSampleDate, WorkingAnalysis.sampleDate);
        break;
    case kWformReportCalendar:
        WorkingAnalysis.reportDate = PickDate(WorkingAnalysis.reportDate);
        ShowDate(dialog, kWformReportDate, WorkingAnalysis.reportDate);
        break;
    case kWformSampleDate:
    case kWformReportDate:
        if (code == EN_KILLFOCUS) {
            const DateCode typed = ReadDate(dialog, id);
            const DateCode stored =
                id == kWformSampleDate ? WorkingAnalysis.sampleDate : WorkingAnalysis.reportDate;
            ShowDate(dialog, id, typed != kNotADate ? typed : stored);
        }
        return;
    case kWformTime:
        if (code == EN_KILLFOCUS) {
            WorkingAnalysis.sampleTime = static_cast<std::int16_t>(ReadTimeDigits(dialog));
            ShowTime(dialog, WorkingAnalysis.sampleTime);
        }
        return;
    default:
        return;
    }
    // A second activation of the source MIX has just activated would compute it again and, with
    // Print Result on, print it twice.
    if ((AnalysisChanged == 1 || AnalysisChanged == 2) && !activated) {
        ReadMixInputForm(dialog);
        ActivateMixSource();
        MixSourceEntered = 1;
    }
    if (after == After::Close || AnalysisChanged > 0)
        EndDialog(dialog, 1);
}

// Keys that reach the dialog itself: each moves the cursor and shows the source; none reads the
// form.
void OnKey(HWND dialog, WPARAM key) {
    switch (key) {
    case VK_PRIOR:
    case VK_UP:
        PreviousMixRecord(dialog);
        break;
    case VK_NEXT:
    case VK_DOWN:
        NextMixRecord(dialog);
        break;
    case VK_END:
        MixSourceIndex = LastIndex();
        RefreshMixInputForm(dialog);
        break;
    case VK_HOME:
    case '1':
        MixSourceIndex = 0;
        RefreshMixInputForm(dialog);
        break;
    case '3':
        MixSourceIndex = LastIndex();
        RefreshMixInputForm(dialog);
        break;
    default:
        break;
    }
    LoadMixRecord();
    Preview();
}

} // namespace

std::int16_t OpenMixInputDialog() {
    AnalysisChanged = 0;
    InputFormMode = 1;
    const int number = ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                             kDialogMixInputMedium, kDialogMixInputLarge);
    if (DialogBoxParamA(nullptr, MAKEINTRESOURCEA(number), MainWindow, MixInputDlgProc, 0) == -1) {
        // No dialog: the main window must not reopen it forever.
        MixInputLoop = 0;
        AnalysisChanged = -1;
    }
    return AnalysisChanged;
}

void FillMixInputForm(HWND dialog) {
    const int k = Index();
    WaterAnalysis& s = Source();
    float* v = s.values;
    SetNumber(dialog, kMixRecordNumber, k + 1);
    // A new source after the last counts as one of them while it is on show.
    SetNumber(dialog, kMixRecordCount, std::max(LastIndex(), k) + 1);
    CopyAnalysisValues(WorkingAnalysis.values, s.values);

    const DateCode today = CurrentDateCode();
    SYSTEMTIME clock{};
    GetLocalTime(&clock);
    const auto now = static_cast<std::int16_t>(clock.wHour * 100 + clock.wMinute);
    EnableWindow(GetDlgItem(dialog, kMixActivate), FALSE);
    EnableWindow(GetDlgItem(dialog, kMixDeactivate), TRUE);
    // Only a source not yet confirmed counts as new: an existing one keeps its dates and time.
    const bool isNew = NewMixSource && !MixSourceStore.present[k];
    if (isNew || !MixSourceEntered) {
        s.reportDate = s.sampleDate = today;
        WorkingAnalysis.reportDate = WorkingAnalysis.sampleDate = today;
        s.sampleTime = WorkingAnalysis.sampleTime = now;
    } else {
        s.reportDate = ShownDate(s.reportDate, today);
        s.sampleDate = ShownDate(s.sampleDate, today);
        WorkingAnalysis.reportDate = s.reportDate;
        WorkingAnalysis.sampleDate = s.sampleDate;
        WorkingAnalysis.sampleTime = s.sampleTime;
    }
    ShowDate(dialog, kWformSampleDate, s.sampleDate);
    ShowDate(dialog, kWformReportDate, s.reportDate);
    ShowTime(dialog, s.sampleTime);
    // A source without an ID# shows an empty field, not the ID# of the source shown before it
    // (which the next read would have given to this source).
    if (s.sampleNumber != 0)
        SetNumber(dialog, kWformIdNumber, s.sampleNumber);
    else
        SetText(dialog, kWformIdNumber, "");
    const SampleTexts& texts = MixSourceStore.texts[k];
    for (int i = 0; i < 4; ++i) {
        char line[sizeof texts.line[i] + 1] = {};
        std::memcpy(line, texts.line[i], sizeof texts.line[i]);
        SetText(dialog, kTextEdits[i], line);
    }

    const int t = UnitSettings.choices[UnitField::Temperature];
    const float defaultTemperature = t == 0 ? 77.0f : t == 1 ? 25.0f : 298.16f;
    // No field is left empty or holding another source's value. The store keeps no corrosion
    // target, so the field always shows the default of the corrosion unit (it was empty on every
    // source shown again, after Open too). Every source shows its own residence time, as the
    // water input form shows its water's: a source not yet in the store the 180 s that a start
    // and a new workspace give it, whatever water was entered before (the current residence time,
    // which the last water opened set, made the mixed water's time depend on what ran before).
    SetValue(dialog, kMixCorrosionTarget,
             UnitSettings.choices[UnitField::CorrosionRate] == 0 ? 5.0 : 1.0);
    char residenceText[32];
    FormatResidenceTimeField(MixSourceStore.residence[k][0], residenceText, sizeof residenceText);
    SetText(dialog, kWformResidenceTime, residenceText);
    if (!isNew || MixSourceEntered) {
        if (v[IonSlot::Ph] == 0.0f)
            v[IonSlot::Ph] = 7.0f;
        if (v[IonSlot::Temperature] == 0.0f)
            v[IonSlot::Temperature] = defaultTemperature;
        for (const ValueField& f : kValueFields)
            SetValue(dialog, f.edit, v[f.slot]);
        SetValue(dialog, kCyanideEdit, TotalCyanide);
        SetValue(dialog, kMixWeight, MixSourceStore.weightPercent[k]);
        char line[sizeof texts.line[4] + 1] = {};
        std::memcpy(line, texts.line[4], sizeof texts.line[4]);
        SetText(dialog, kWformComments, line);
    } else {
        SetValue(dialog, 1015, 7.0);
        SetValue(dialog, 1031, defaultTemperature);
    }
    SetWaterFormCaptions(dialog);
    Preview();
}

void RefreshMixInputForm(HWND dialog) {
    FillMixInputForm(dialog);
}

void ReadMixInputForm(HWND dialog) {
    const int k = Index();
    WaterAnalysis& s = Source();
    float* v = s.values;
    const DateCode sampleDate = ReadDate(dialog, kWformSampleDate);
    if (sampleDate != kNotADate)
        WorkingAnalysis.sampleDate = sampleDate;
    s.sampleDate = WorkingAnalysis.sampleDate;
    WorkingAnalysis.sampleTime = static_cast<std::int16_t>(ReadTimeDigits(dialog));
    s.sampleTime = WorkingAnalysis.sampleTime;
    // The commands that read the form refuse an ID# that is no number first (FormAccepted).
    const int id = ReadIdNumberField(dialog);
    if (id >= 0)
        s.sampleNumber = static_cast<std::int16_t>(id);
    WorkingAnalysis.sampleNumber = s.sampleNumber;
    const DateCode reportDate = ReadDate(dialog, kWformReportDate);
    if (reportDate != kNotADate)
        WorkingAnalysis.reportDate = reportDate;
    else
        ShowDate(dialog, kWformReportDate, WorkingAnalysis.reportDate);
    s.reportDate = WorkingAnalysis.reportDate;

    MixSourceStore.weightPercent[k] =
        ReadKeptValue(dialog, kMixWeight, MixSourceStore.weightPercent[k]);
    SampleTexts& texts = MixSourceStore.texts[k];
    for (int i = 0; i < 5; ++i) {
        std::memset(texts.line[i], 0, sizeof texts.line[i]);
        GetDlgItemTextA(dialog, kTextEdits[i], texts.line[i], kTextLimit + 1);
    }
    const float computedPh = v[IonSlot::DerivedPhMark];
    for (const ValueField& f : kValueFields)
        v[f.slot] = ReadKeptValue(dialog, f.edit, v[f.slot]);
    TotalCyanide = ReadKeptValue(dialog, kCyanideEdit, TotalCyanide);
    const float residence =
        ReadKeptValue(dialog, kWformResidenceTime, MixSourceStore.residence[k][0]);
    ModelRunMemory.residenceTime = residence;
    MixSourceStore.residence[k][0] = residence;
    // A typed -1 asks the engine for the pH; a 0 keeps a pH the engine computed before.
    if (v[IonSlot::Ph] == kComputedPh || (v[IonSlot::Ph] == 0.0f && computedPh == kComputedPh))
        v[IonSlot::Ph] = kComputedPh;
    EnteredTotalAlkalinity(UnitSettings.alkalinityForm, v[IonSlot::MAlkalinity],
                           v[IonSlot::PAlkalinity], &v[IonSlot::TotalAlkalinity]);
    CopyAnalysisValues(WorkingAnalysis.values, s.values);
    MixSourceEntered = 1;
}

void LoadMixRecord() {
    const int k = Index();
    const WaterAnalysis& s = Source();
    Snapshot.reportDate = s.reportDate;
    Snapshot.sampleDate = s.sampleDate;
    Snapshot.sampleTime = s.sampleTime;
    CopyAnalysisValues(Snapshot.values, s.values);
    Snapshot.results = MixSourceStore.results[k];
    std::memcpy(Snapshot.residence, MixSourceStore.residence[k], sizeof Snapshot.residence);
    SnapshotWeight = MixSourceStore.weightPercent[k];
}

int IsMixRecordChanged() {
    const int k = Index();
    const WaterAnalysis& s = Source();
    if (s.reportDate != Snapshot.reportDate || s.sampleDate != Snapshot.sampleDate ||
        s.sampleTime != Snapshot.sampleTime ||
        MixSourceStore.residence[k][0] != Snapshot.residence[0])
        return 1;
    for (int i = 0; i < IonSlot::Count; ++i)
        if (s.values[i] != Snapshot.values[i])
            return 1;
    return 0;
}

MixSourceRefusal RefusedMixSourceValue(int source) {
    const int k = std::clamp(source, 0, kLastSource);
    if (std::string text = WaterFormValueRefusal(MixSourceStore.waters[k].values, true);
        !text.empty())
        return {MixSourceRefusal::Analysis, text};
    if (std::string text =
            WaterFormFieldRefusal(kWformResidenceTime, MixSourceStore.residence[k][0]);
        !text.empty())
        return {MixSourceRefusal::Residence, text};
    return {MixSourceRefusal::Weight,
            StoredValueRefusal(kWeightName, MixSourceStore.weightPercent[k], kWeightRange)};
}

void NextMixRecord(HWND dialog) {
    const int k = Index();
    if (k >= kLastSource) {
        RefuseTwelfth(dialog);
    } else {
        MixSourceIndex = k + 1;
        if (MixSourceIndex > LastIndex()) {
            if (MessageBoxA(dialog, kMixLastQuestion, kMixLastCaption,
                            MB_YESNO | MB_ICONINFORMATION) == IDYES) {
                SetNumber(dialog, kMixRecordNumber, MixSourceIndex + 1);
                NewMixSource = 1;
            } else {
                MixSourceIndex = k;
            }
        }
    }
    FillMixInputForm(dialog);
}

void PreviousMixRecord(HWND dialog) {
    MixSourceIndex = std::max(0, Index() - 1);
    FillMixInputForm(dialog);
}

void ShowMixPreviewWindows() {
    if (MixDisplayResults && MixPreviewHooks.show != nullptr)
        MixPreviewHooks.show();
}

INT_PTR CALLBACK MixInputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (int id : kTextEdits)
            SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kTextLimit, 0);
        MixSourceEntered = MixSourceStore.present[Index()] ? 1 : 0;
        NewMixSource = LastIndex() == 0 && !MixSourceEntered ? 1 : 0;
        SetAddNextCaption(dialog);
        EnableAddNext(dialog);
        SetText(dialog, kMixDisplayResult, MixDisplayResults ? " Hide Results " : "Display Result");
        CheckDlgButton(dialog, kMixPrintResult, MixPrintResults ? BST_CHECKED : BST_UNCHECKED);
        FillMixInputForm(dialog);
        LoadMixRecord();
        SetFocus(GetDlgItem(dialog, kWformSampleDate));
        return FALSE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_KEYDOWN:
        OnKey(dialog, wParam);
        return FALSE;
    default:
        return FALSE;
    }
}
