// CTSpec and OTSpec: reading and checking the fields, showing the records, the captions by unit,
// the schematic, and the buttons.
#include "scenarios/spec_dialogs.h"

#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "resources/dialog_spec.h"
#include "scenarios/current_tower_balance.h"
#include "scenarios/spec_file.h"
#include "state/app_state.h"
#include "state/graph_window.h"
#include "state/print_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "ui/number_entry.h"
#include "ui/spec_schematics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
SpecOutputHookTable SpecOutputHooks = {};

namespace {

using namespace SpecId;

// One numeric input: where its value lives, and whether it must be 0 or more.
struct Field {
    // Serves both to read the control's text and to recognise its notifications in Command.
    int id;
    const char* name;
    bool nonNegative;
    // Plain function pointers, so the table lambdas capture nothing and reach the global records
    // directly. `get` also supplies the value that is kept when the user declines to re-enter a
    // refused one.
    float (*get)();
    void (*set)(float);
};

// The tower's inputs in the order they are read.
const Field kTowerFields[] = {
    {Evaporation, "Evaporation %", true, [] { return SystemSpec.EvaporationPercentPer10Degrees; },
     [](float v) { SystemSpec.EvaporationPercentPer10Degrees = v; }},
    {Leaks, "Leaks", true, [] { return SystemSpec.Leaks; }, [](float v) { SystemSpec.Leaks = v; }},
    {Drift, "Drift %", true, [] { return SystemSpec.DriftPercent; },
     [](float v) { SystemSpec.DriftPercent = v; }},
    {Recirculation, "Recirculation Rate", true, [] { return SystemSpec.RecirculationRate; },
     [](float v) { SystemSpec.RecirculationRate = v; }},
    {HotTemperature, "Return Line Temperature", false, [] { return SystemSpec.HotTemperature; },
     [](float v) { SystemSpec.HotTemperature = v; }},
    {ColdTemperature, "Cold Well Temperature", false, [] { return SystemSpec.ColdTemperature; },
     [](float v) { SystemSpec.ColdTemperature = v; }},
    {Capacity, "Holding Capacity", true, [] { return SystemSpec.HoldingCapacity; },
     [](float v) { SystemSpec.HoldingCapacity = v; }},
    {Cycles, "Cycles of Concentration", true, [] { return TowerCycles(); },
     [](float v) { CycledRanges.ConcentrationRatio.Evaluation = v; }},
};

// Read and stored by position like the tower's table, but no code picks single values out of it by
// index.
const Field kOnceThroughFields[] = {
    {Recirculation, "Recirculation Rate", true, [] { return SystemSpec.RecirculationRate; },
     [](float v) { SystemSpec.RecirculationRate = v; }},
    {HotTemperature, "Outlet Temperature", false, [] { return SystemSpec.HotTemperature; },
     [](float v) { SystemSpec.HotTemperature = v; }},
    {ColdTemperature, "Inlet Temperature", false, [] { return SystemSpec.ColdTemperature; },
     [](float v) { SystemSpec.ColdTemperature = v; }},
    {ResidenceTime, "Residence Time", true, [] { return SystemSpec.ResidenceTime; },
     [](float v) { SystemSpec.ResidenceTime = v; }},
};

// Entry k belongs to row k of WorkingSampleTexts.line.
constexpr int kLineIds[4] = {Line1, Line2, Line3, Line4};

// What the open dialog keeps from opening to closing.
struct DialogState {
    bool tower = true;
    // SystemSpec as it was at opening: Cancel puts it back, and TowerDataChanged compares against
    // it.
    SystemSpecRecord openedSpec{};
    // Copied whole to and from WorkingSampleTexts.line, so both arrays need the same shape.
    char openedLines[4][22]{};
    // The input that last had the focus, or Recalculate after that button was used, which is no
    // entry of the field tables.
    int currentField = HotTemperature;
    // True while ShowValues writes the controls, so that the EN_CHANGE messages this causes are
    // not taken for typing.
    bool filling = false;
    // Ids of the fields whose typed text has not been stored yet; ShowValues leaves these alone.
    std::vector<int> modified;
    // Empty until a file was loaded in this dialog; later loads keep the first snapshot.
    std::unique_ptr<SpecSnapshot> beforeLoad;
};
// Not reset: the open plant dialog's own state, set whole when it opens (its snapshot for
// Cancel held by a pointer the dialog frees).
DialogState State;

// All reading, storing and searching of fields goes through here, so State.tower has to be set
// before any of it.
std::span<const Field> Fields() {
    if (State.tower)
        return kTowerFields;
    return kOnceThroughFields;
}

const Field* FindField(int id) {
    for (const Field& f : Fields())
        if (f.id == id)
            return &f;
    // Null also for an input of the other dialog, such as Leaks while the once-through dialog is
    // open.
    return nullptr;
}

bool IsModified(int id) {
    return std::find(State.modified.begin(), State.modified.end(), id) != State.modified.end();
}

std::string Format(float value, int digits) {
    char text[48];
    // The digits are significant digits, not decimals: 123456 shows as 123456 with 8 of them, but
    // as 1.2346e+05 with 5.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    return text;
}

void Show(HWND dialog, int id, float value, int digits) {
    SetDlgItemTextA(dialog, id, Format(value, digits).c_str());
}

std::string FieldText(HWND dialog, int id) {
    // Starts empty, so a control that cannot be read gives an empty text; longer texts are cut at
    // 63 characters.
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A field's text as its value: a number, and 0 or more where the field needs it.
bool Valid(const Field& f, const std::string& text, float* value) {
    const NumberText t = ReadNumberText(text.c_str());
    // The sign is tested per field: -5 is refused for Leaks but accepted for the Cold Well
    // Temperature. On refusal `value` is left untouched.
    if (t.status != NumberTextStatus::Number || (f.nonNegative && t.value < 0.0))
        return false;
    *value = static_cast<float>(t.value);
    return true;
}

// The re-entry question of a refused field: true when the user re-enters it.
bool AskReenter(HWND dialog, const Field& f, const std::string& text) {
    const std::string message = std::string(f.name) + ": \"" + text + "\" is not " +
                                (f.nonNegative ? "a number of 0 or more" : "a number") +
                                ". Please re-enter a valid value. Did you wish to re-enter (Y/N)?";
    return MessageBoxA(dialog, message.c_str(), "WARNING", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The values the fields hold, checked; false (nothing read) when the user re-enters one.
struct Reading {
    std::vector<float> values;
    char lines[4][22]{};
};

bool ReadFields(HWND dialog, Reading& r) {
    // Nothing is written to the records here, so a caller can drop the reading. When false comes
    // back, `r` may be partly filled and is not to be stored.
    for (const Field& f : Fields()) {
        const std::string text = FieldText(dialog, f.id);
        float value = 0.0f;
        if (!Valid(f, text, &value)) {
            if (AskReenter(dialog, f, text)) {
                HWND edit = GetDlgItem(dialog, f.id);
                // The focus change reports EN_SETFOCUS, through which Command makes this the
                // current field; the selection then lets typing replace the refused text.
                SetFocus(edit);
                SendMessageA(edit, EM_SETSEL, 0, -1);
                return false;
            }
            value = f.get(); // No: the field keeps its former value
        }
        // One value is added for every field, a kept former value included, because Store and
        // BalanceOf find the values by position.
        r.values.push_back(value);
    }
    for (int k = 0; k < 4; ++k)
        GetDlgItemTextA(dialog, kLineIds[k], r.lines[k], 20); // at most 19 characters
    return true;
}

void Store(const Reading& r) {
    // Walks the same table as ReadFields, so the n-th value goes to the n-th field.
    std::size_t i = 0;
    for (const Field& f : Fields())
        f.set(r.values[i++]);
    for (int k = 0; k < 4; ++k) {
        // The row is cleared first so that nothing of an older text remains behind the 20 bytes
        // copied, which are 19 characters and the terminator.
        std::memset(WorkingSampleTexts.line[k], 0, sizeof WorkingSampleTexts.line[k]);
        std::memcpy(WorkingSampleTexts.line[k], r.lines[k], 20);
    }
    // Everything typed is now in the records, so the next ShowValues may rewrite every field.
    State.modified.clear();
}

// The balance of the tower the reading describes, without storing it.
TowerBalanceRecord BalanceOf(const Reading& r) {
    // Starts from the stored tower, so whatever the dialog has no field for keeps its current
    // value.
    TowerData t = CurrentTowerData();
    const std::vector<float>& v = r.values;
    // The indices are the positions in kTowerFields; a field inserted or moved there has to be
    // followed here.
    t.evaporationPercent = v[0];
    t.leaks = v[1];
    t.driftPercent = v[2];
    t.recirculationRate = v[3];
    t.hotTemperature = v[4];
    t.coldTemperature = v[5];
    t.holdingCapacity = v[6];
    t.cycles = v[7];
    return BalanceTower(t);
}

bool TowerDataChanged() {
    // The comparison is with the values at opening, not with the last store. A change therefore
    // counts at every later store until the opening values are back.
    const SystemSpecRecord& a = SystemSpec;
    const SystemSpecRecord& b = State.openedSpec;
    return a.ColdTemperature != b.ColdTemperature || a.HotTemperature != b.HotTemperature ||
           a.DriftPercent != b.DriftPercent || a.Leaks != b.Leaks ||
           a.EvaporationPercentPer10Degrees != b.EvaporationPercentPer10Degrees ||
           a.HoldingCapacity != b.HoldingCapacity;
}

// After values were stored: the tower balance again; a new residence time makes every result
// whose models use it stale.
void AfterStore(float residenceBefore) {
    // The balance runs before the residence time is compared, so a change made by the balance is
    // noticed as well as one typed by the user.
    if (State.tower) {
        CalcTowerBalance();
        if (TowerDataChanged())
            BlendGridDoseMark = 0;
    }
    if (SystemSpec.ResidenceTime != residenceBefore)
        ClearModelResults();
}

// Reads, checks and stores every field; false when the user re-enters one.
bool ReadAndStore(HWND dialog) {
    Reading r;
    if (!ReadFields(dialog, r))
        return false;
    // Has to be taken before Store, which may overwrite the residence time; afterwards there would
    // be nothing to compare with.
    const float before = SystemSpec.ResidenceTime;
    Store(r);
    AfterStore(before);
    return true;
}

const char* TemperatureUnitText() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        // The literal is split because a hex escape takes in every hex digit that follows: in one
        // piece, the F or C would become part of the number. K is written the same way.
        return "\xB0"
               "F";
    case 1:
        return "\xB0"
               "C";
    case 2:
        return "\xB0"
               "K";
    default:
        // An unknown choice leaves the captions as the template has them.
        return nullptr;
    }
}

// The flow unit texts of the tower dialog and the once-through dialog's recirculation caption.
struct FlowCaption {
    const char* unit;
    const char* onceThrough;
};
// Indexed by the flow rate choice, 0 to 11. Choice 7 gives "M^3/hr" for the tower and
// "Recirculation Rate (M^3/Hr)" for the once-through dialog; the spellings differ, so one cannot
// be built from the other.
const FlowCaption kFlowCaptions[] = {
    {"GPM", "Recirculation Rate (GPM)"},         {"GPH", "Recirculation Rate (GPH)"},
    {"GPD", "Recirculation Rate (GPD)"},         {"L/min", "Recirculation Rate (L/min)"},
    {"L/hr", "Recirculation Rate (L/hr)"},       {"L/day", "Recirculation Rate (L/day)"},
    {"M^3/min", "Recirculation Rate (M^3/min)"}, {"M^3/hr", "Recirculation Rate (M^3/Hr)"},
    {"M^3/day", "Recirculation Rate (M^3/day)"}, {"Imp gpm", "Recirculation Rate (IMP GPM)"},
    {"Imp gph", "Recirculation Rate (IMP GPH)"}, {"Imp gpd", "Recirculation Rate (IMP GPD)"},
};

void SetCaptions(HWND dialog) {
    if (const char* t = TemperatureUnitText()) {
        SetDlgItemTextA(dialog, ColdUnit, t);
        SetDlgItemTextA(dialog, HotUnit, t);
        if (State.tower)
            SetDlgItemTextA(dialog, EvaporationUnit, (std::string("per 10 ") + t).c_str());
    }
    const int flow = UnitSettings.choices[UnitField::FlowRate];
    if (!State.tower) {
        // Outside 0 to 11 this dialog falls back to GPM, while the tower dialog below leaves its
        // captions unchanged.
        SetDlgItemTextA(dialog, RecirculationCaption,
                        flow >= 0 && flow <= 11 ? kFlowCaptions[flow].onceThrough
                                                : "Recirculation Rate (GPM)");
        return;
    }
    if (flow >= 0 && flow <= 11) {
        const std::string unit = std::string("(") + kFlowCaptions[flow].unit + ")";
        SetDlgItemTextA(dialog, LeaksCaption, ("Leaks " + unit).c_str());
        for (int id = FlowUnit1; id <= FlowUnit5; ++id)
            SetDlgItemTextA(dialog, id, unit.c_str());
        SetDlgItemTextA(dialog, RecirculationCaption, ("Recirculation Rate " + unit).c_str());
    }
    static const char* const kCapacity[] = {"Holding Capacity (Gals)", "Holding Capacity (L)",
                                            "Holding Capacity (M^3)",
                                            "Holding Capacity (Imp Gals)"};
    // Indexes the four captions above; any other choice leaves the caption alone.
    const int volume = UnitSettings.choices[UnitField::SystemVolume];
    if (volume >= 0 && volume <= 3)
        SetDlgItemTextA(dialog, CapacityCaption, kCapacity[volume]);
}

// Every field from the records (the tower balance computed first); a field typed and not yet
// taken (its value was refused) is left as typed.
void ShowValues(HWND dialog) {
    // Stays set until the last control is written; otherwise each text set below would mark its
    // field as typed.
    State.filling = true;
    auto show = [&](int id, float value, int digits) {
        if (!IsModified(id))
            Show(dialog, id, value, digits);
    };
    if (State.tower) {
        // Remembered because the balance may set a new residence time, which makes the model
        // results stale even when this is only a redisplay.
        const float before = SystemSpec.ResidenceTime;
        CalcTowerBalance();
        if (SystemSpec.ResidenceTime != before)
            ClearModelResults();
        const TowerBalanceRecord& b = TowerBalance;
        show(Cycles, TowerCycles(), 5);
        show(Makeup, b.makeup, 5);
        show(Blowdown, b.blowdown, 5);
        show(EvaporationFlow, b.evaporation, 5);
        show(DriftFlow, b.drift, 5);
        show(HalfLife, b.halfLife, 5);
        show(ColdTemperature, SystemSpec.ColdTemperature, 5);
        show(HotTemperature, SystemSpec.HotTemperature, 5);
        show(Evaporation, SystemSpec.EvaporationPercentPer10Degrees, 5);
        show(Drift, SystemSpec.DriftPercent, 5);
        show(Leaks, SystemSpec.Leaks, 5);
        // The leaks are entered as a flow, so the same value fills the input and the output.
        show(LeaksFlow, SystemSpec.Leaks, 5);
        show(Recirculation, SystemSpec.RecirculationRate, 8);
        // More digits than elsewhere, as a large capacity would otherwise turn into exponent form:
        // with 5 digits 1234567 would read 1.2346e+06.
        show(Capacity, SystemSpec.HoldingCapacity, 11);
    } else {
        show(ResidenceTime, SystemSpec.ResidenceTime, 8);
        show(Recirculation, SystemSpec.RecirculationRate, 8);
        show(ColdTemperature, SystemSpec.ColdTemperature, 5);
        show(HotTemperature, SystemSpec.HotTemperature, 5);
    }
    for (int k = 0; k < 4; ++k) {
        // One zeroed byte longer than the 22 of a saved row, so a row filled to its end is still
        // terminated.
        char line[23] = {};
        std::memcpy(line, WorkingSampleTexts.line[k], sizeof WorkingSampleTexts.line[k]);
        SetDlgItemTextA(dialog, kLineIds[k], line);
    }
    State.filling = false;
    // No erase is asked for, since DrawSchematic paints the whole client area white itself.
    InvalidateRect(dialog, nullptr, FALSE);
}

void DrawSchematic(HWND dialog, HDC dc) {
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT area = State.tower
                    ? RECT{kTowerPictureX, kTowerPictureY, kTowerPictureX + kTowerPictureWidth,
                           kTowerPictureY + kTowerPictureHeight}
                    : RECT{kOnceThroughPictureX, kOnceThroughPictureY,
                           kOnceThroughPictureX + kOnceThroughPictureWidth,
                           kOnceThroughPictureY + kOnceThroughPictureHeight};
    // The picture constants are dialog units; converting them to pixels keeps the schematic in
    // step with the controls at any dialog font.
    MapDialogRect(dialog, &area);
    StretchSchematic(dc, State.tower ? kBitmapTowerSchematic : kBitmapOnceThroughSchematic,
                     area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void Open(HWND dialog, bool tower) {
    // Clears the list of typed fields left by an earlier dialog, so that ShowValues below fills
    // every control.
    State = DialogState{};
    State.tower = tower;
    // A zero rate is replaced by a default: 1.0 % per 10 degrees Fahrenheit, otherwise 1.8 %, as
    // 10 degrees Celsius or Kelvin span 18 Fahrenheit degrees. It is set before openedSpec is
    // taken, so Cancel keeps it.
    float& evaporation = SystemSpec.EvaporationPercentPer10Degrees;
    if (evaporation == 0.0f)
        evaporation = UnitSettings.choices[UnitField::Temperature] == 0 ? 1.0f : 1.8f;
    State.openedSpec = SystemSpec;
    std::memcpy(State.openedLines, WorkingSampleTexts.line, sizeof State.openedLines);
    SetCaptions(dialog);
    ShowValues(dialog);
    State.currentField = HotTemperature;
}

void Close(HWND dialog) {
    State.beforeLoad.reset();
    // OK and Cancel both end with 1, so the dialog's result does not tell them apart.
    EndDialog(dialog, 1);
}

void OnCancel(HWND dialog) {
    // The snapshot goes back first. It dates from the first load and may hold values stored
    // earlier in this dialog, so the opening values have to be written over it.
    if (State.beforeLoad)
        RestoreSpecSnapshot(*State.beforeLoad);
    SystemSpec = State.openedSpec;
    std::memcpy(WorkingSampleTexts.line, State.openedLines, sizeof State.openedLines);
    Close(dialog);
}

void OnOk(HWND dialog) {
    Reading r;
    if (!ReadFields(dialog, r))
        return;
    // Tested on the reading before anything is stored, so a refused tower leaves the records as
    // they were. A blowdown of exactly 0 is accepted.
    if (State.tower && BalanceOf(r).blowdown < 0.0f) {
        MessageBoxA(dialog,
                    "The drift and the leaks exceed the water that the cycles of concentration "
                    "leave for blowdown. Please lower the drift or the leaks, or raise the cycles.",
                    "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const float before = SystemSpec.ResidenceTime;
    Store(r);
    AfterStore(before);
    Close(dialog);
}

void OnPrint(HWND dialog) {
    if (!ReadAndStore(dialog))
        return;
    // Print mode, and for the once-through system the printer as target, hold only around the hook
    // and are set back before the fields are shown again.
    PrintJobMode = 1;
    if (!State.tower)
        RenderTarget = RenderTargetKind::Printer;
    if (SpecOutputHooks.print != nullptr)
        SpecOutputHooks.print(State.tower ? 101 : 100);
    if (!State.tower)
        RenderTarget = RenderTargetKind::Screen;
    PrintJobMode = 0;
    ShowValues(dialog);
}

void OnCopy(HWND dialog) {
    if (!ReadAndStore(dialog))
        return;
    // The hook is told 1 for the tower and 0 for the once-through system; without a hook the
    // values are still stored and shown again.
    if (SpecOutputHooks.copy != nullptr)
        SpecOutputHooks.copy(State.tower ? 1 : 0);
    ShowValues(dialog);
}

void OnSave(HWND dialog) {
    // Stored first, so that the records agree with the fields when the file is saved.
    if (!ReadAndStore(dialog))
        return;
    SaveSpecFile(dialog);
    ShowValues(dialog);
}

void OnLoad(HWND dialog) {
    // The records as they were before the first load, for Cancel to put back. A file not loaded
    // changes nothing: no snapshot is kept for it (putting one back would mark every result
    // stale), and the fields keep what they show, typed values too.
    std::unique_ptr<SpecSnapshot> before = State.beforeLoad ? nullptr : TakeSpecSnapshot();
    if (OpenSpecFile(dialog) != 0)
        return;
    if (before)
        State.beforeLoad = std::move(before);
    // Once a file is loaded, pending typed text is given up; left in the list, those fields would
    // keep it instead of showing the loaded values.
    State.modified.clear();
    SetCaptions(dialog);
    ShowValues(dialog);
}

// The current field's modified value, read on its own when the focus moves on. A value that is
// refused stays as typed; OK asks about it.
void ReadCurrentField(HWND dialog) {
    // Null when the current control is the Recalculate button, which has no value to read.
    const Field* f = FindField(State.currentField);
    if (!f || !IsModified(f->id))
        return;
    float value = 0.0f;
    const float before = SystemSpec.ResidenceTime;
    if (!Valid(*f, FieldText(dialog, f->id), &value))
        return;
    // IsModified above ensures that the id is found, as erasing at the end would be undefined. It
    // has to leave the list before ShowValues, or the field would not be rewritten from the
    // record.
    State.modified.erase(std::find(State.modified.begin(), State.modified.end(), f->id));
    f->set(value);
    AfterStore(before);
    ShowValues(dialog);
}

void FocusCurrentField(HWND dialog) {
    if (HWND field = GetDlgItem(dialog, State.currentField))
        SetFocus(field);
}

// The labels and outputs that send the focus back to the current field when clicked.
bool IsLabelOrOutput(int id) {
    // Relies on the numbering of the ids: a control given an id inside these ranges joins the
    // group.
    if (State.tower)
        return (id >= CapacityCaption && id <= Blowdown) ||
               (id >= EvaporationUnit && id <= HotUnit);
    return id == RecirculationCaption || id == ColdUnit || id == HotUnit;
}

void Command(HWND dialog, int id, int code) {
    if (FindField(id)) {
        if (code == EN_SETFOCUS) {
            // On a move between fields Windows reports the loss of focus first, so EN_KILLFOCUS
            // below still finds the field being left as the current one.
            State.currentField = id;
        } else if (code == EN_CHANGE && !State.filling && !IsModified(id)) {
            State.modified.push_back(id);
        } else if (code == EN_KILLFOCUS && id == State.currentField) {
            ReadCurrentField(dialog);
        }
        return;
    }
    // STN_CLICKED has the same value as a button's click code, so the id test is what keeps the
    // buttons out of this branch.
    if (code == STN_CLICKED && IsLabelOrOutput(id)) {
        FocusCurrentField(dialog);
        return;
    }
    switch (id) {
    // The dialog's own button and the standard id, which the Enter key can send, lead to the same
    // place; Cancel does likewise with Escape.
    case Ok:
    case IDOK:
        OnOk(dialog);
        break;
    case Recalculate:
        if (State.tower && ReadAndStore(dialog)) {
            ShowValues(dialog);
            // Not a field id, so when the dialog gets the focus back it goes to the button and no
            // field is read.
            State.currentField = Recalculate;
        }
        break;
    case Cancel:
    case IDCANCEL:
        OnCancel(dialog);
        break;
    case Print:
        OnPrint(dialog);
        break;
    case Copy:
        OnCopy(dialog);
        break;
    case Save:
        OnSave(dialog);
        break;
    case Load:
        OnLoad(dialog);
        break;
    default:
        break;
    }
}

INT_PTR SpecProc(HWND dialog, UINT message, WPARAM wParam, bool tower) {
    switch (message) {
    case WM_INITDIALOG:
        Open(dialog, tower);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint mark the area as painted; without them Windows would keep
        // sending WM_PAINT.
        HDC dc = BeginPaint(dialog, &paint);
        DrawSchematic(dialog, dc);
        EndPaint(dialog, &paint);
        return 1;
    }
    case WM_SETFOCUS:
        if (FindField(State.currentField))
            ReadCurrentField(dialog);
        else
            FocusCurrentField(dialog);
        return 1;
    case WM_COMMAND:
        Command(dialog, LOWORD(wParam), HIWORD(wParam));
        return 1;
    default:
        return 0;
    }
}

void RegisterTemplates() {
    // The initialiser of a static local runs once, so both templates and the schematics are
    // registered at the first opening of either dialog.
    static const bool registered = [] {
        RegisterDialogTemplate(TowerSpecTemplate());
        RegisterDialogTemplate(OnceThroughSpecTemplate());
        RegisterSpecSchematics();
        return true;
    }();
    (void)registered;
}

} // namespace

INT_PTR CALLBACK CTSpec(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // The flag is all that separates the two procedures; Open stores it in State.tower for the
    // rest of the code.
    return SpecProc(dialog, message, wParam, true);
}

INT_PTR CALLBACK OTSpec(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return SpecProc(dialog, message, wParam, false);
}

INT_PTR ShowCTSpec(HWND owner) {
    // Comes before DialogBoxParamA, which looks the template up by its id.
    RegisterTemplates();
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogTowerSpec), owner, CTSpec, 0);
}

INT_PTR ShowOTSpec(HWND owner) {
    RegisterTemplates();
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogOnceThroughSpec), owner, OTSpec, 0);
}
