// The analytical units dialog: unit rows stepped by their arrows, the concentration basis, the
// balancing ions, the company presets, and OK and Cancel.
#include "input/units_dialog.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "engine/unit_captions.h"
#include "engine/units.h"
#include "input/units_file.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "resources/dialog_units.h"
#include "state/app_state.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"

#include <cstdint>
#include <cstring>

// Lets the user pick units, basis and balancing ions, writing each choice straight into the shared
// settings. OnInit takes a snapshot in Opening first; OnCancel copies it back, while OnOk compares
// against it to decide on the recalculation and the temperature conversion. Scroll bars reach
// StepUnitChoice and then ShowUnitLabel, and buttons go through OnCommand. The epm basis is a
// special state: it replaces the row choices and locks fields 0 to 17 until another basis is
// chosen. The flag below is raised once stored temperatures have been converted.
std::int16_t TemperaturesConverted = 0;

namespace {

// What the dialog opened with; Cancel restores it, OK compares against it.
struct UnitsSnapshot {
    std::int16_t choices[UnitField::Count];
    std::int16_t alkalinityForm;
    std::int16_t cationBalanceIon;
    std::int16_t anionBalanceIon;
    std::int16_t basis;
    std::int16_t analysisChanged;
};
UnitsSnapshot Opening;

const StartValues kStartValues(RecordGroup::Program, TemperaturesConverted, Opening);

// Not reset: the open Units dialog's font, made when it opens and deleted when it closes; a
// reset would lose the font, not delete it.
HFONT UnitsFont = nullptr;

// True for fields 0 to 17 without pH, which has no concentration unit, and for the later run from
// OxalateUnit to Manganese. The fields between the two runs are not concentrations and keep their
// own units under epm.
bool IsConcentrationField(int field) {
    return (field >= 0 && field <= 17 && field != UnitField::Ph) ||
           (field >= UnitField::OxalateUnit && field <= UnitField::Manganese);
}

bool IsAlkalinityField(int field) {
    return field == UnitField::MAlkalinity || field == UnitField::PAlkalinity;
}

// Control 0 or a null text is skipped, so callers can pass on the results of their lookups
// untested.
void SetCaption(HWND dialog, int control, const char* text) {
    if (control != 0 && text != nullptr)
        SetDlgItemTextA(dialog, control, text);
}

void ShowEpmMessage(HWND owner) {
    MessageBoxA(owner, kUnitsEpmText, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// Fields 0..17 at their epm entries (pH at 0, the alkalinity rows at 7).
void SetEpmChoices(int lastField) {
    for (int field = 0; field <= lastField; ++field) {
        // Skips the rows between the two concentration runs, so a call with Manganese as the last
        // field leaves their units alone.
        if (field > 17 && field < UnitField::OxalateUnit)
            continue;
        // A negative table entry cannot serve as a choice, so such a field gets choice 0.
        const int epm = UnitFieldTable[field].epmChoice;
        UnitSettings.choices[field] = static_cast<std::int16_t>(epm < 0 ? 0 : epm);
    }
}

void CheckBasis(HWND dialog) {
    // A basis that is neither ppm nor epm shows as mg/L, so one button of the three is checked in
    // every case.
    const int id = ConcentrationBasis == BasisPpm   ? kUnitsPpm
                   : ConcentrationBasis == BasisEpm ? kUnitsEpm
                                                    : kUnitsMgL;
    for (int r : {kUnitsPpm, kUnitsMgL, kUnitsEpm})
        CheckDlgButton(dialog, r, r == id ? BST_CHECKED : BST_UNCHECKED);
}

// The stored codes are 0 sodium and 1 potassium for the cation, 0 sulfate, 1 chloride and 2
// nitrate for the anion. Another code would leave its group without a checked button.
void CheckIons(HWND dialog) {
    CheckDlgButton(dialog, kUnitsSodium,
                   UnitSettings.balancing.cationBalanceIon == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kUnitsPotassium,
                   UnitSettings.balancing.cationBalanceIon == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kUnitsSulfate,
                   UnitSettings.balancing.anionBalanceIon == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kUnitsChloride,
                   UnitSettings.balancing.anionBalanceIon == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kUnitsNitrate,
                   UnitSettings.balancing.anionBalanceIon == 2 ? BST_CHECKED : BST_UNCHECKED);
}

// The caption font by the screen's lines: small screens get a smaller or bolder face.
HFONT CreateUnitsFont(HWND dialog) {
    HDC dc = GetDC(dialog);
    const int lines = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(dialog, dc);
    int height = 10;
    int weight = 400;
    // The limits are tested in rising order, so each branch covers only the heights above the one
    // before. A screen of 600 lines gets height 10 in bold, 768 lines height 11 in bold, and 1080
    // lines keeps height 10 at normal weight.
    if (lines <= 480) {
        height = 8;
    } else if (lines <= 600) {
        weight = 700;
    } else if (lines <= 768) {
        height = 11;
        weight = 700;
    }
    // The caller owns the returned font; EndUnitsDialog deletes it.
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       "MS Sans Serif");
}

void ApplyFont(HWND dialog) {
    UnitsFont = CreateUnitsFont(dialog);
    const WPARAM font = reinterpret_cast<WPARAM>(UnitsFont);
    // WM_SETFONT does not hand over ownership: the controls go on using this handle, so it has to
    // be kept while the dialog is open.
    SendMessageA(dialog, WM_SETFONT, font, TRUE);
    // Not each id in the range has to exist in the chosen template; GetDlgItem returns null for a
    // missing one, and it is skipped.
    for (int id = 1200; id <= 1258; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, WM_SETFONT, font, TRUE);
    for (int id : {1050, 1243, 1054, 1044, 1267, IDOK, IDCANCEL})
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, WM_SETFONT, font, TRUE);
}

// The common end of OK and Cancel. Both close with result 1, so the result does not tell them
// apart. Clearing the handle prevents a second delete.
void EndUnitsDialog(HWND dialog) {
    if (UnitsFont != nullptr)
        DeleteObject(UnitsFont);
    UnitsFont = nullptr;
    EndDialog(dialog, 1);
}

void OnInit(HWND dialog) {
    ApplyFont(dialog);
    // The snapshot is taken before the user can change anything; OnOk, OnCancel and OnPpmOrMgL all
    // depend on it.
    std::memcpy(Opening.choices, UnitSettings.choices, sizeof Opening.choices);
    Opening.alkalinityForm = UnitSettings.alkalinityForm;
    Opening.cationBalanceIon = UnitSettings.balancing.cationBalanceIon;
    Opening.anionBalanceIon = UnitSettings.balancing.anionBalanceIon;
    Opening.basis = ConcentrationBasis;
    Opening.analysisChanged = AnalysisChanged;
    RefreshUnitLabels(dialog);
    CheckBasis(dialog);
    CheckIons(dialog);
}

void OnScroll(HWND dialog, int code, HWND bar) {
    const int field = UnitFieldOfControl(GetDlgCtrlID(bar));
    // Only the arrows count; page and thumb codes are ignored, as is a bar that belongs to no
    // field.
    if (field < 0 || (code != SB_LINEUP && code != SB_LINEDOWN))
        return;
    // Under epm the fields 0 to 17 are fixed, so the arrow gives a message and no step. Fields
    // above 17 can still be stepped.
    if (field <= 17 && ConcentrationBasis == BasisEpm) {
        ShowEpmMessage(dialog);
        return;
    }
    StepUnitChoice(field, code == SB_LINEUP ? -1 : 1);
    ShowUnitLabel(dialog, field);
}

void OnPpmOrMgL(HWND dialog, std::int16_t basis) {
    // Leaving epm needs the former units back, because SetEpmChoices wrote over them. The whole
    // opening set is copied, which also drops the steps made on other rows since the dialog
    // opened. If it opened under epm, that set holds epm entries itself, and ResetEpmChoices then
    // turns those to 0. A switch between ppm and mg/L skips all this and keeps the row choices.
    if (ConcentrationBasis == BasisEpm) {
        std::memcpy(UnitSettings.choices, Opening.choices, sizeof Opening.choices);
        ResetEpmChoices();
        // Has to be set before the refresh, since RefreshUnitLabels would still write the epm
        // captions under the old basis.
        ConcentrationBasis = basis;
        RefreshUnitLabels(dialog);
    }
    ConcentrationBasis = basis;
    CheckBasis(dialog);
}

void OnEpm(HWND dialog) {
    ConcentrationBasis = BasisEpm;
    UnitSettings.alkalinityForm = AlkForm::Epm;
    // Only the first run of concentrations is switched here; OnOk extends it to Manganese when epm
    // is confirmed.
    SetEpmChoices(17);
    ShowEpmCaptions(dialog);
    CheckBasis(dialog);
}

// The company presets: calcium and magnesium, ammonia, the other ions of fields 2..17, the pH
// field; every preset sets the alkalinity form 1 and temperature and corrosion rate to 0.
struct Preset {
    int id;
    std::int16_t hardness;
    std::int16_t ammonia;
    std::int16_t otherIons;
    std::int16_t ph;
    bool silicaPhosphateFirst; // silica and orthophosphate at 0 whatever otherIons says
};
constexpr Preset kPresets[] = {
    {kUnitsPresetTrevale, 1, 2, 0, 1, false},  {kUnitsPresetDunmore, 1, 0, 0, 1, false},
    {kUnitsPresetVelmarsh, 1, 0, 0, 1, false}, {kUnitsPresetVelmarshCommand, 1, 0, 0, 1, false},
    {kUnitsPresetQuintrex, 1, 0, 0, 1, false}, {kUnitsPresetVespra, 0, 0, 0, 0, false},
    {kUnitsPresetBarrik, 1, 1, 1, 1, true},
};

// Null for an id that is no preset, which is how OnCommand ignores other controls.
const Preset* FindPreset(int id) {
    for (const Preset& p : kPresets)
        if (p.id == id)
            return &p;
    return nullptr;
}

void ApplyPreset(HWND dialog, const Preset& p) {
    // A preset sets rows that epm holds fixed, so it is refused until another basis is chosen.
    if (ConcentrationBasis == BasisEpm) {
        ShowEpmMessage(dialog);
        return;
    }
    std::int16_t* c = UnitSettings.choices;
    // The general value goes in first, and the lines after it overrule single fields, so the order
    // matters. The first preset writes 0 throughout, then 1 for calcium and magnesium, 2 for
    // ammonia and 1 for pH.
    for (int field = 2; field <= 17; ++field)
        c[field] = p.otherIons;
    c[UnitField::Calcium] = p.hardness;
    c[UnitField::Magnesium] = p.hardness;
    c[UnitField::Ammonia] = p.ammonia;
    c[UnitField::Ph] = p.ph;
    // Has to follow the loop: the last preset gives the other ions 1 but keeps these two at 0.
    if (p.silicaPhosphateFirst) {
        c[UnitField::Silica] = 0;
        c[UnitField::Orthophosphate] = 0;
    }
    // The form and the two alkalinity rows are set together, as StepUnitChoice also keeps them
    // equal.
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    c[UnitField::MAlkalinity] = 1;
    c[UnitField::PAlkalinity] = 1;
    c[UnitField::Temperature] = 0;
    c[UnitField::CorrosionRate] = 0;
    RefreshUnitLabels(dialog);
}

// Looks at the current source, the stored waters and the mix sources, and stops at the first one
// present. OnOk uses it to skip the warning and the recalculation when there is no water to
// recalculate.
bool AnyWaterEntered() {
    if (SourceEntered == 1)
        return true;
    for (const StoredWater& w : StoredWaters)
        if (w.entered == 1)
            return true;
    for (std::int32_t present : MixSourceStore.present)
        if (present != 0)
            return true;
    return false;
}

} // namespace

// Converts by way of Celsius: code 0 is Fahrenheit, 2 is Kelvin, and other codes count as Celsius.
// The work is done in double and rounded to float once at the end. 212 from 0 to 2 becomes 180 x
// 5/9 = 100, then 373.16. Both directions use the same Kelvin offset, so it cancels on the way
// back.
float ConvertTemperature(float t, int from, int to) {
    double c = t;
    if (from == 0)
        c = (t - 32.0) * 5.0 / 9.0;
    else if (from == 2)
        c = t - 273.16;
    if (to == 0)
        return static_cast<float>(c * 9.0 / 5.0 + 32.0);
    if (to == 2)
        return static_cast<float>(c + 273.16);
    return static_cast<float>(c);
}

namespace {

// All three values of a range must change together, or the evaluation point would no longer fit
// its limits.
void ConvertRange(ProfileRange& r, int from, int to) {
    r.Low = ConvertTemperature(r.Low, from, to);
    r.High = ConvertTemperature(r.High, from, to);
    r.Evaluation = ConvertTemperature(r.Evaluation, from, to);
}

// The size of one degree of unit `unit` in kelvin.
double DegreeSize(int unit) {
    return unit == 0 ? 5.0 / 9.0 : 1.0;
}

} // namespace

// The stored numbers carry no mark of their unit, so this must run once per change, with from as
// the unit they are in now. A second call with the same arguments would convert them again.
void ConvertStoredTemperatures(int from, int to) {
    ConvertRange(ProfileRanges.Temperature, from, to);
    ConvertRange(BlendRanges.Temperature, from, to);
    ConvertRange(CycledRanges.Temperature, from, to);
    SystemSpecRecord& s = SystemSpec;
    s.ColdTemperature = ConvertTemperature(s.ColdTemperature, from, to);
    s.HotTemperature = ConvertTemperature(s.HotTemperature, from, to);
    s.ThirdTemperature = ConvertTemperature(s.ThirdTemperature, from, to);
    // A percentage per 10 degrees grows with the degree: 1 % per 10 F is 1.8 % per 10 C.
    s.EvaporationPercentPer10Degrees =
        static_cast<float>(s.EvaporationPercentPer10Degrees * DegreeSize(to) / DegreeSize(from));
    // Everything computed at or over the former temperatures is computed again.
    ComputedFlags.tempProfile = 0;
    ComputedFlags.phProfile = 0;
    ComputedFlags.waterGrid = 0;
    ComputedFlags.blendTable = 0;
    for (std::int16_t& grid : ComputedFlags.blendGrid)
        grid = 0;
    for (std::int16_t& cycled : ComputedFlags.cycledSystem)
        cycled = 0;
    ComputedFlags.blendCycled2D = 0;
    ComputedFlags.phTarget = 0;
    ComputedFlags.dicTarget = 0;
    ComputedFlags.indexTarget = 0;
    // Tells the rest of the program that stored temperatures were rewritten; neither OnOk nor
    // OnCancel clears it.
    TemperaturesConverted = 1;
}

namespace {

void OnOk(HWND dialog) {
    // Epm chosen during this session also moves the later ions to their epm entries. This comes
    // first so that the file and the comparison below see the final choices. A dialog that opened
    // under epm skips it and keeps its rows.
    if (ConcentrationBasis == BasisEpm && Opening.basis != BasisEpm) {
        UnitSettings.alkalinityForm = AlkForm::Epm;
        SetEpmChoices(UnitField::Manganese);
    }
    // A failed write only gives a message; the new units stay in force in memory and the steps
    // below still run.
    if (WriteUnitSettings() != kUnitsFileWritten)
        MessageBoxA(nullptr, kUnitsFileWriteErrorText, "", MB_OK | MB_ICONINFORMATION);
    // Compares the row choices only. An alkalinity step is noticed because StepUnitChoice copies
    // the form into two rows; a new balancing ion, or ppm exchanged for mg/L, does not count as a
    // change here.
    const bool changed =
        std::memcmp(Opening.choices, UnitSettings.choices, sizeof Opening.choices) != 0;
    if (changed && AnyWaterEntered()) {
        MessageBoxA(dialog, kUnitsChangedText, "WARNING", MB_OK | MB_ICONINFORMATION);
        AnalysisChanged = 1;
    }
    // Asked whether or not a water was entered, since ranges and system temperatures are stored
    // apart from the waters. Answering No leaves the stored numbers as they are.
    const int from = Opening.choices[UnitField::Temperature];
    const int to = UnitSettings.choices[UnitField::Temperature];
    if (from != to && MessageBoxA(dialog, kUnitsTemperatureText, kUnitsTemperatureCaption,
                                  MB_YESNO | MB_ICONQUESTION) == IDYES)
        ConvertStoredTemperatures(from, to);
    EndUnitsDialog(dialog);
}

// Needed because the controls write to the live settings at once. The settings file is not
// touched, as only OnOk writes it.
void OnCancel(HWND dialog) {
    std::memcpy(UnitSettings.choices, Opening.choices, sizeof Opening.choices);
    UnitSettings.alkalinityForm = Opening.alkalinityForm;
    UnitSettings.balancing.cationBalanceIon = Opening.cationBalanceIon;
    UnitSettings.balancing.anionBalanceIon = Opening.anionBalanceIon;
    ConcentrationBasis = Opening.basis;
    // A change the input form read before opening the dialog still needs its recalculation.
    AnalysisChanged = Opening.analysisChanged > 0 ? Opening.analysisChanged : 0;
    EndUnitsDialog(dialog);
}

void OnCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK:
        OnOk(dialog);
        return;
    case IDCANCEL:
        OnCancel(dialog);
        return;
    case kUnitsPpm:
        OnPpmOrMgL(dialog, BasisPpm);
        return;
    case kUnitsMgL:
        OnPpmOrMgL(dialog, BasisMgL);
        return;
    case kUnitsEpm:
        OnEpm(dialog);
        return;
    case kUnitsSodium:
    case kUnitsPotassium:
        // Takes effect immediately; the buttons are then redrawn from the stored code, so they
        // cannot differ from it.
        UnitSettings.balancing.cationBalanceIon =
            static_cast<std::int16_t>(id == kUnitsSodium ? 0 : 1);
        CheckIons(dialog);
        return;
    case kUnitsSulfate:
    case kUnitsChloride:
    case kUnitsNitrate:
        UnitSettings.balancing.anionBalanceIon =
            static_cast<std::int16_t>(id == kUnitsSulfate    ? 0
                                      : id == kUnitsChloride ? 1
                                                             : 2);
        CheckIons(dialog);
        return;
    default:
        if (const Preset* p = FindPreset(id))
            ApplyPreset(dialog, *p);
        return;
    }
}

} // namespace

// Accepts the scroll bar or the caption of a row. The dialog's table is searched first, and the
// fixed ids below are tried only when it has no match: 1231 gives field 12. The result -1 means no
// field, which OnScroll tests for.
int UnitFieldOfControl(int controlId) {
    for (const UnitsDialogRow& row : kUnitsDialogRows)
        if (row.scrollBar == controlId || row.caption == controlId)
            return row.field;
    switch (controlId) {
    case 1230:
        return 11;
    case 1231:
        return 12;
    case 1232:
        return 20;
    case 1233:
        return 13;
    case 1234:
        return 19;
    case 1268:
        return 26;
    case 1031:
        return 18;
    default:
        return -1;
    }
}

// Only the sign of direction counts, and 0 steps down. Both alkalinity rows share one form that
// wraps within 1 to 7: a step up from 7 gives 1, a step down from 1 gives 7.
void StepUnitChoice(int field, int direction) {
    if (IsAlkalinityField(field)) {
        int form = UnitSettings.alkalinityForm + (direction > 0 ? 1 : -1);
        if (form > 7)
            form = 1;
        if (form < 1)
            form = 7;
        UnitSettings.alkalinityForm = static_cast<std::int16_t>(form);
        UnitSettings.choices[UnitField::MAlkalinity] = UnitSettings.alkalinityForm;
        UnitSettings.choices[UnitField::PAlkalinity] = UnitSettings.alkalinityForm;
    } else if (field >= 0 && field < UnitField::Count) {
        // The step itself has no limit and can pass either end of the list, so ValidateUnitChoices
        // has to run after it.
        UnitSettings.choices[field] =
            static_cast<std::int16_t>(UnitSettings.choices[field] + (direction > 0 ? 1 : -1));
    }
    ValidateUnitChoices();
}

void ShowUnitLabel(HWND dialog, int field) {
    if (field < 0 || field >= UnitField::Used)
        return;
    // Under epm these rows have fixed captions, so a request for one of them ends in the message.
    // RefreshUnitLabels branches off earlier, or its loop would show the message row after row.
    if (field <= 17 && ConcentrationBasis == BasisEpm) {
        ShowEpmMessage(MainWindow);
        return;
    }
    if (IsAlkalinityField(field)) {
        // Both captions are rewritten whichever of the two rows was stepped, because they share
        // the form.
        SetCaption(dialog, 1212, AlkalinityCaption(UnitSettings.alkalinityForm, false));
        SetCaption(dialog, 1213, AlkalinityCaption(UnitSettings.alkalinityForm, true));
        return;
    }
    SetCaption(dialog, UnitCaptionControl(field),
               UnitChoiceCaption(field, UnitSettings.choices[field]));
}

// Writes the captions without looking at the concentration choices, so it is right even for rows
// whose choice is not the epm entry.
void ShowEpmCaptions(HWND dialog) {
    for (int field = 0; field < UnitField::Used; ++field) {
        if (IsConcentrationField(field) || IsAlkalinityField(field))
            SetCaption(dialog, UnitCaptionControl(field), "(epm)");
    }
    SetCaption(dialog, 1207, "(pH Units)");
    // These rows have units of their own under epm too, so their captions still follow the choice,
    // with separate wording for the corrosion rate and for system volume at choice 0.
    for (int field = UnitField::Temperature; field <= UnitField::SystemVolume; ++field) {
        const int choice = UnitSettings.choices[field];
        const char* text = UnitChoiceCaption(field, choice);
        if (field == UnitField::CorrosionRate)
            text = choice == 0 ? "(mpy)" : "(mm/year)";
        else if (field == UnitField::SystemVolume && choice == 0)
            text = "gal";
        SetCaption(dialog, UnitCaptionControl(field), text);
    }
}

void RefreshUnitLabels(HWND dialog) {
    if (ConcentrationBasis == BasisEpm) {
        ShowEpmCaptions(dialog);
        return;
    }
    for (int field = 0; field < UnitField::Used; ++field)
        ShowUnitLabel(dialog, field);
}

// Only a row that stands at its epm entry goes back to 0; other choices are kept. With an epm
// entry of 4, a choice of 4 becomes 0 and a choice of 2 stays.
void ResetEpmChoices() {
    for (int field = 0; field < UnitField::Used; ++field) {
        if (!IsConcentrationField(field) && !IsAlkalinityField(field))
            continue;
        if (UnitSettings.choices[field] == UnitFieldTable[field].epmChoice)
            UnitSettings.choices[field] = 0;
    }
}

// TRUE for WM_INITDIALOG lets Windows set the initial focus, and FALSE leaves a message to the
// default dialog handling. For commands only the control id is passed on, not the notification
// code.
INT_PTR Units(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_VSCROLL:
        OnScroll(dialog, LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// Modal: it returns once the dialog has closed, with 0 after OK and Cancel alike. Callers find the
// outcome in the shared settings, AnalysisChanged and TemperaturesConverted.
int OpenUnitsDialog(HWND owner) {
    RECT desktop{};
    // The width of the desktop window decides which of the three template sizes is used.
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int form = ChooseTemplateByWidth(desktop.right - desktop.left, kDialogUnitsSmall,
                                           kDialogUnitsMedium, kDialogUnits);
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(form), owner, Units, 0);
    return 0;
}
