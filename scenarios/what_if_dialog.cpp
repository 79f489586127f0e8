// The what-if scenario dialog: opening, the index-kind scroll bar, the one-page graph buttons,
// Make Default, OK and Cancel.
#include "scenarios/what_if_dialog.h"

#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "products/product_selection.h"
#include "resources/dialog_what_if.h"
#include "resources/command_ids.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/graph_caption.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/multi_mix.h"
#include "scenarios/target_drivers.h"
#include "scenarios/water_grid.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/working_backup.h"
#include "ui/menu_state.h"
#include "ui/number_entry.h"

#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>

TemperSnapshotRecord TemperSnapshot{};

namespace {

using namespace WhatIfId;

// Temperature limits (both ends accepted) and the texts shown for a stored value outside them,
// by UnitField 18.
struct TemperatureUnit {
    float low, high;
    char letter;
    const char* lowText;
    const char* highText;
    const char* evaluationText;
};
constexpr TemperatureUnit kUnits[] = {
    {30.0f, 300.0f, 'F', "60.0", "120.0", "110.0"},
    {-2.0f, 150.0f, 'C', "20.0", "50.0", "40.0"},
    {270.0f, 428.0f, 'K', "293.0", "324.0", "313.0"},
};

const TemperatureUnit& CurrentUnit() {
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return kUnits[unit >= 0 && unit <= 2 ? unit : 1];
}

// The radios of the acid choices 0..3, the alkali choices 0..5 and the methods 0..3.
constexpr int kAcidIds[] = {AcidSulfuric, AcidHydrochloric, AcidCarbonDioxide, AcidNitric};
constexpr int kAlkaliIds[] = {AlkaliLime,        AlkaliSodaAsh,       AlkaliBicarbonate,
                              AlkaliCausticSoda, AlkaliCausticPotash, AlkaliLimestone};
constexpr int kMethodIds[] = {MethodDefault, MethodUser, MethodCaplan, MethodTranslate};

// One-page graph entry (0-based) shown by each caption edit and chosen by each button.
constexpr int kGraphEntries[] = {2, 3, 0, 1};
constexpr int kCaptionIds[] = {GraphCaption1, GraphCaption2, GraphCaption3, GraphCaption4};
constexpr int kButtonIds[] = {GraphButton1, GraphButton2, GraphButton3, GraphButton4};

// The captions beside the graph buttons; they keep their texts between openings.
char GraphCaptions[4][kGraphCaptionSize] = {};
bool MakeDefaultMark = false;
// The computed flags when the dialog opened: the targets that OK made stale are those computed
// then and clear now.
ComputedFlagsRecord FlagsAtOpen{};

const StartValues kStartValues(RecordGroup::Program, TemperSnapshot, GraphCaptions, MakeDefaultMark,
                               FlagsAtOpen);

const char* const kPhRefused = "pH must be in the range of 0.0 to 14.0 . Please re-enter a valid "
                               "pH value. Did you wish to re-enter (Y/N)?";

// Six significant digits in the general form; a whole number keeps its point ("25.").
std::string DialogNumber(float value) {
    char text[32];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6);
    std::string s(text, r.ptr);
    if (s.find_first_of(".eEn") == std::string::npos)
        s += '.';
    return s;
}

void ShowNumber(HWND dialog, int id, float value) {
    SetDlgItemTextA(dialog, id, DialogNumber(value).c_str());
}

bool PhShown(float value) {
    return value == 0.0f || (value > 1e-6f && value <= 14.0f);
}

bool InUnit(float value, const TemperatureUnit& unit) {
    return value >= unit.low && value <= unit.high;
}

const char* KindName(int kind) {
    switch (kind) {
    case 1:
        return "R.S.I. Target";
    case 2:
        return "Calcite x SAT";
    default:
        return "L.S.I. Target";
    }
}

void TakeSnapshot() {
    TemperSnapshot.ranges = ProfileRanges;
    TemperSnapshot.mode = PhControlMode;
    TemperSnapshot.acid = UnitSettings.acidChoice;
    TemperSnapshot.alkali = UnitSettings.alkaliChoice;
    TemperSnapshot.phTarget = TargetSettings.PhTarget;
    TemperSnapshot.method = PhPredictionMethod;
    TemperSnapshot.targetPh = TargetSettings.TargetPh;
    TemperSnapshot.dicTarget = TargetSettings.DicTarget;
    TemperSnapshot.indexTarget = TargetSettings.IndexTarget;
}

void ShowGraphCaption(HWND dialog, int button) {
    GetGraphCaption(DisplayConfig.OnePageGraphKinds[kGraphEntries[button]], GraphCaptions[button]);
    SetDlgItemTextA(dialog, kCaptionIds[button], GraphCaptions[button]);
}

void CheckOnly(HWND dialog, const int* ids, int count, int chosen) {
    for (int i = 0; i < count; ++i)
        CheckDlgButton(dialog, ids[i], i == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// ---------------------------------------------------------------------------------------------
// Reading: every box is checked before anything is stored.

enum class Refusal { Taken, Kept, ReEnter };

bool AskReEnter(HWND dialog, const std::string& text) {
    return MessageBoxA(dialog, text.c_str(), "WARNING", MB_YESNO | MB_ICONSTOP) == IDYES;
}

std::string BoxText(HWND dialog, int id) {
    char text[254] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Reads a box into *value when it holds a number that passes the test; otherwise asks, and on No
// leaves *value as it was.
template <typename Test>
Refusal ReadBox(HWND dialog, int id, float* value, Test test, const std::string& refusal) {
    float read = 0.0f;
    if (ReadDecimalStrict(BoxText(dialog, id).c_str(), &read) && test(read)) {
        *value = read;
        return Refusal::Taken;
    }
    return AskReEnter(dialog, refusal) ? Refusal::ReEnter : Refusal::Kept;
}

std::string TemperatureRefusal(const TemperatureUnit& unit) {
    auto fixed = [](float v) {
        char text[32];
        const std::to_chars_result r =
            std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
        return std::string(text, r.ptr);
    };
    return "Temperature must be in the range of " + fixed(unit.low) + " to " + fixed(unit.high) +
           " degrees " + unit.letter +
           ". Please re-enter a valid value. Did you wish to re-enter (Y/N)?";
}

int FirstChecked(HWND dialog, const int* ids, int count) {
    for (int i = 0; i < count; ++i)
        if (IsDlgButtonChecked(dialog, ids[i]) == BST_CHECKED)
            return i;
    return -1;
}

// The acid choices in the order they are tested: 1076 (0), 1077 (1), 1078 (2), 1079 (3).
std::int16_t ReadAcid(HWND dialog) {
    if (IsDlgButtonChecked(dialog, AcidNone) == BST_CHECKED)
        return -1;
    return static_cast<std::int16_t>(FirstChecked(dialog, kAcidIds, 4));
}

std::int16_t ReadAlkali(HWND dialog) {
    if (IsDlgButtonChecked(dialog, AlkaliNone) == BST_CHECKED)
        return -1;
    return static_cast<std::int16_t>(FirstChecked(dialog, kAlkaliIds, 6));
}

std::int16_t ModeOf(int acid, int alkali) {
    if (acid >= 0)
        return alkali >= 0 ? 3 : 1;
    return alkali >= 0 ? 2 : 0;
}

void ClearStaleFlags() {
    const TemperSnapshotRecord& s = TemperSnapshot;
    const ProfileRange& ph = ProfileRanges.Ph;
    const ProfileRange& t = ProfileRanges.Temperature;
    const bool control =
        TargetSettings.PhTarget != s.phTarget || DisplayConfig.OnePageSource != s.onePageOption ||
        UnitSettings.acidChoice != s.acid || UnitSettings.alkaliChoice != s.alkali ||
        PhControlMode != s.mode || PhPredictionMethod != s.method;
    const bool temperatureProfile =
        control || t.Low != s.ranges.Temperature.Low || t.High != s.ranges.Temperature.High ||
        t.Evaluation != s.ranges.Temperature.Evaluation || ph.Evaluation != s.ranges.Ph.Evaluation;
    const bool phProfile = control || ph.Low != s.ranges.Ph.Low || ph.High != s.ranges.Ph.High ||
                           ph.Evaluation != s.ranges.Ph.Evaluation ||
                           t.Evaluation != s.ranges.Temperature.Evaluation;
    const bool targets = control || TargetSettings.TargetPh != s.targetPh ||
                         TargetSettings.IndexTarget != s.indexTarget ||
                         TargetSettings.DicTarget != s.dicTarget;
    if (temperatureProfile) {
        ComputedFlags.waterGrid = 0;
        ComputedFlags.tempProfile = 0;
    }
    if (phProfile) {
        ComputedFlags.waterGrid = 0;
        ComputedFlags.phProfile = 0;
    }
    if (targets) {
        ComputedFlags.phTarget = 0;
        ComputedFlags.dicTarget = 0;
        ComputedFlags.indexTarget = 0;
    }
    MarkTargetsStaleAtNewEvaluation(s.ranges.Temperature.Evaluation);
}

// ---------------------------------------------------------------------------------------------
// Commands.

void StepIndexKind(HWND dialog, WPARAM code) {
    if (code != SB_LINEUP && code != SB_LINEDOWN)
        return;
    int kind = TargetSettings.IndexKind;
    if (kind < 0 || kind > 2)
        kind = 0;
    kind = code == SB_LINEUP ? (kind + 2) % 3 : (kind + 1) % 3;
    TargetSettings.IndexKind = static_cast<std::int16_t>(kind);
    SetDlgItemTextA(dialog, IndexKindName, KindName(kind));
}

void ChooseOnePageGraph(HWND dialog, int button) {
    const GraphChoiceRecord choice = GraphChoice;
    std::int16_t slots[4];
    std::memcpy(slots, GraphSlots, sizeof slots);
    ChooseGraphs(MainWindow);
    DisplayConfig.OnePageGraphKinds[kGraphEntries[button]] = GraphChoice.Kinds[0];
    GraphChoice = choice;
    std::memcpy(GraphSlots, slots, sizeof slots);
    ShowGraphCaption(dialog, button);
}

void ToggleMakeDefault(HWND dialog) {
    DisplayConfig.OnePageGraphKinds[4] = -1;
    DisplayConfig.OnePageGraphKinds[5] = -1;
    MakeDefaultMark = !MakeDefaultMark;
    CheckDlgButton(dialog, MakeDefault, MakeDefaultMark ? BST_CHECKED : BST_UNCHECKED);
}

void RepaintOpenPages(std::initializer_list<int> roles) {
    for (int role : roles) {
        const OpenPageEntry& page = OpenPageRegistry[role];
        if (page.open && page.window != nullptr) {
            InvalidateRect(page.window, nullptr, TRUE);
            UpdateWindow(page.window);
        }
    }
}

// The one-page summary, which shows a profile at the evaluation values and is no page of the
// registry: it computes its profile before it paints when the dialog made it stale.
void RepaintOnePageSummary() {
    HWND summary = SelectionHooks.openWindow != nullptr
                       ? SelectionHooks.openWindow(SelectionWindow::OnePageSummary)
                       : nullptr;
    if (summary != nullptr && IsWindow(summary)) {
        InvalidateRect(summary, nullptr, TRUE);
        UpdateWindow(summary);
    }
}

// The open 2D graph, which draws the profile ProfileKind names and computes it before it paints
// when the dialog made it stale. The profile pages that repainted before it computed their own
// profiles, and each run names its profile in ProfileKind: `shown`, the kind from before them,
// is put back first, so that the graph goes on showing the profile it showed.
void RepaintOpenGraph(std::int16_t shown) {
    ProfileKind = shown;
    HWND graph = SelectionHooks.openWindow != nullptr
                     ? SelectionHooks.openWindow(SelectionWindow::Graph2D)
                     : nullptr;
    if (graph != nullptr && IsWindow(graph)) {
        InvalidateRect(graph, nullptr, TRUE);
        UpdateWindow(graph);
    }
}

// The open 3D graph, whose grid the pH control, the prediction method and the ranges steer as they
// steer the profiles: a grid the dialog made stale is computed again at once, so that the graph,
// its read-outs and its EXPORT DATA show the grid of the new values (the graph computes nothing
// when it paints). A run ended at a pH-control question closes the graph rather than leave the
// former grid on show.
void RecomputeOpenGrid() {
    HWND graph = SelectionHooks.openWindow != nullptr
                     ? SelectionHooks.openWindow(SelectionWindow::Graph3D)
                     : nullptr;
    if (graph == nullptr || !IsWindow(graph))
        return;
    const int kind = BlendGridKind < 0 || BlendGridKind > 2 ? 0 : BlendGridKind;
    std::int16_t& computed =
        GridFamily == 0 ? ComputedFlags.waterGrid : ComputedFlags.blendGrid[kind];
    if (computed == 1)
        return;
    if (GridFamily == 0)
        CalcWaterGrid(0, graph);
    else
        CalcBlendGrid(static_cast<std::int16_t>(kind == 1 ? 3 : kind == 2 ? 4 : 0), graph);
    if (computed != 1) {
        SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
        return;
    }
    InvalidateRect(graph, nullptr, TRUE);
    UpdateWindow(graph);
}

// The open pages whose results the dialog's values steer, the one-page summary and the 2D and 3D
// graphs; each page recomputes what became stale before it paints.
void RepaintResultPages() {
    const std::int16_t shown = ProfileKind;
    RepaintOpenPages({PageRole::SourceChemistry, PageRole::SourceIndicators,
                      PageRole::BlendChemistry, PageRole::PhChemistry, PageRole::PhIndicators,
                      PageRole::TempChemistry, PageRole::TempIndicators,
                      PageRole::PhTargetChemistry, PageRole::PhTargetIndicators,
                      PageRole::DicTargetChemistry, PageRole::DicTargetIndicators,
                      PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators});
    RepaintOnePageSummary();
    RepaintOpenGraph(shown);
    RecomputeOpenGrid();
}

// Whether the stored values differ from the dialog's opening ones in what the dosing of a blend
// or a mix reads of the pH control: the mode, the chemicals and the prediction method, and, with
// `target`, the pH target (the blend doses to a target of its own).
bool DosingControlChanged(bool target) {
    const TemperSnapshotRecord& s = TemperSnapshot;
    return PhControlMode != s.mode || UnitSettings.acidChoice != s.acid ||
           UnitSettings.alkaliChoice != s.alkali || PhPredictionMethod != s.method ||
           (target && TargetSettings.PhTarget != s.phTarget);
}

// A blend or a mix dosed under the former pH control is computed again under the new one, at
// once, so that no page, report, copy or saved workspace shows a dose beside a water it did not
// make; their open pages are repainted (the blend chemistry page is repainted with the others).
// Only a blend with a pH control of its own is dosed; a mix whose pH was controlled neither
// before nor now does not depend on the control. The working water, and the profile the 2D
// graph shows, are left as they were.
void RecomputeDosedMixes() {
    // The blend's 3D grids are dosed by the same control: computed again when next shown.
    if (BlendSettings.PhControlMode != 0 && DosingControlChanged(false))
        for (std::int16_t& grid : ComputedFlags.blendGrid)
            grid = 0;
    const bool blend = ComputedFlags.blendTable == 1 && BlendSettings.PhControlMode != 0 &&
                       DosingControlChanged(false);
    const bool mix = MixResultPresent != 0 && (TemperSnapshot.mode != 0 || PhControlMode != 0) &&
                     DosingControlChanged(true);
    if (!blend && !mix)
        return;
    const bool saved = SaveWorkingAnalysis();
    if (blend) {
        const std::int16_t kind = ProfileKind;
        ComputedFlags.blendTable = 0;
        CalcBlend(MainWindow);
        ProfileKind = kind;
    }
    if (mix) {
        // The same mix of the same sources: it stays marked as the mix command left it.
        const std::int32_t present = MixResultPresent;
        if (CalcMultiMix(MainWindow) == 1)
            MixResultPresent = present;
    }
    if (saved)
        RestoreWorkingAnalysis();
    if (blend)
        RepaintOpenPages({PageRole::BlendIndicators});
    if (mix)
        RepaintOpenPages({PageRole::MixedChemistry, PageRole::MixedIndicators});
}

bool WarnAboutFeed(HWND dialog, const char* text) {
    return MessageBoxA(dialog, text, "WARNING!", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ConfirmTemper(HWND dialog) {
    const int read = ReadTemperDlg(dialog);
    if (read > 0) {
        SetFocus(GetDlgItem(dialog, read));
        return;
    }
    if (MakeDefaultMark)
        SaveTemperDefault();
    if (TargetSettings.PhTarget < 6.8f && UnitSettings.acidChoice == 2 &&
        WarnAboutFeed(dialog, "WARNING: CO2 is not recommended for pH control to a pH below 6.8!  "
                              "Erroneous results may occur! Change(Y/N)"))
        return;
    if (TargetSettings.PhTarget > 8.3f && UnitSettings.alkaliChoice == 2 &&
        WarnAboutFeed(dialog, "WARNING: NaHCO3 is not recommended for pH control to a pH above "
                              "8.3!   Erroneous results may occur! Change(Y/N)"))
        return;
    // A new index kind makes the index target's result stale before the pages repaint, so that
    // the index-target pages never paint the result of the former kind.
    if (TargetSettings.IndexKind != TemperSnapshot.indexKind) {
        ComputedFlags.indexTarget = 0;
        IndexMenuRename = 1;
    }
    // The dialog ends before the windows it changed are computed: a box they say (a target not
    // met, a profile's points) comes once it is gone, not while it takes the keys.
    EndDialog(dialog, 1);
    RecomputeOpenTargets(FlagsAtOpen);
    RecomputeDosedMixes();
    RepaintResultPages();
}

// Cancel keeps what an earlier OK of this opening stored (before a feed question kept the dialog
// open): a pH control, target or evaluation temperature changed so is in effect, and the open
// target pages, the blend and the mix follow it, once the dialog has ended.
void CancelTemper(HWND dialog) {
    EndDialog(dialog, 1);
    TargetSettings.IndexKind = TemperSnapshot.indexKind;
    if (RecomputeOpenTargets(FlagsAtOpen))
        RepaintOpenPages({PageRole::PhTargetChemistry, PageRole::PhTargetIndicators,
                          PageRole::DicTargetChemistry, PageRole::DicTargetIndicators,
                          PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators});
    if (DosingControlChanged(true)) {
        RecomputeDosedMixes();
        RepaintOpenPages({PageRole::BlendChemistry});
    }
    // A profile the earlier OK made stale: its open pages, the one-page summary and the 2D graph
    // compute and show it now.
    if ((FlagsAtOpen.phProfile == 1 && ComputedFlags.phProfile == 0) ||
        (FlagsAtOpen.tempProfile == 1 && ComputedFlags.tempProfile == 0)) {
        const std::int16_t shown = ProfileKind;
        RepaintOpenPages({PageRole::PhChemistry, PageRole::PhIndicators, PageRole::TempChemistry,
                          PageRole::TempIndicators});
        RepaintOnePageSummary();
        RepaintOpenGraph(shown);
    }
    RecomputeOpenGrid();
}

void OpenTemper(HWND dialog) {
    TemperSnapshot.onePageOption = DisplayConfig.OnePageSource;
    MakeDefaultMark = false;
    FlagsAtOpen = ComputedFlags;
    EnableWindow(GetDlgItem(dialog, PhTarget),
                 UnitSettings.acidChoice >= 0 || UnitSettings.alkaliChoice >= 0);
    FillTemperDlg(dialog);
    TemperSnapshot.indexKind = TargetSettings.IndexKind;
    SetDlgItemTextA(dialog, IndexKindName, KindName(TargetSettings.IndexKind));
}

} // namespace

void FillTemperDlg(HWND dialog) {
    TakeSnapshot();
    const TemperSnapshotRecord& s = TemperSnapshot;
    EnableWindow(GetDlgItem(dialog, MethodUser), AlkPhCurvePresent != 0);

    if (s.ranges.Temperature.Low == s.ranges.Temperature.High)
        MessageBoxA(dialog,
                    "Minimum and Maximum Temperature cannot be the same! Please change to a valid "
                    "range!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
    if (s.ranges.Ph.Low == s.ranges.Ph.High)
        MessageBoxA(dialog,
                    "Minimum and Maximum pH cannot be the same! Please change to a valid range!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);

    auto showPh = [&](int id, float value, const char* otherwise) {
        if (PhShown(value))
            ShowNumber(dialog, id, value);
        else
            SetDlgItemTextA(dialog, id, otherwise);
    };
    showPh(LowPh, s.ranges.Ph.Low, "6.00");
    showPh(HighPh, s.ranges.Ph.High, "9.00");
    showPh(EvaluationPh, s.ranges.Ph.Evaluation, "7.00");
    const TemperatureUnit& unit = CurrentUnit();
    auto showTemperature = [&](int id, float value, const char* otherwise) {
        if (InUnit(value, unit))
            ShowNumber(dialog, id, value);
        else
            SetDlgItemTextA(dialog, id, otherwise);
    };
    showTemperature(LowTemperature, s.ranges.Temperature.Low, unit.lowText);
    showTemperature(HighTemperature, s.ranges.Temperature.High, unit.highText);
    showTemperature(EvaluationTemperature, s.ranges.Temperature.Evaluation, unit.evaluationText);
    if (s.phTarget > 0.0f && s.phTarget <= 14.0f)
        ShowNumber(dialog, PhTarget, s.phTarget);
    else
        SetDlgItemTextA(dialog, PhTarget, "7.00");
    // The index target is shown as stored whatever its kind: a Ryznar or saturation target lies
    // well outside the Langelier range.
    ShowNumber(dialog, IndexTarget, s.indexTarget);
    if (s.dicTarget > 0.0f)
        ShowNumber(dialog, DicTarget, s.dicTarget);
    else
        SetDlgItemTextA(dialog, DicTarget, "0.00");

    const bool acidOn = s.mode == 1 || s.mode == 3;
    CheckOnly(dialog, kAcidIds, 4, acidOn ? s.acid : -1);
    CheckDlgButton(dialog, AcidNone, acidOn ? BST_UNCHECKED : BST_CHECKED);
    const bool alkaliOn = s.mode == 2 || s.mode == 3;
    CheckOnly(dialog, kAlkaliIds, 6, alkaliOn ? s.alkali : -1);
    CheckDlgButton(dialog, AlkaliNone, alkaliOn ? BST_UNCHECKED : BST_CHECKED);
    CheckOnly(dialog, kMethodIds, 4, s.method);
    const bool source = s.onePageOption == 0;
    CheckDlgButton(dialog, OnePageSource, source ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, OnePageEvaluation, source ? BST_UNCHECKED : BST_CHECKED);
    for (int button = 0; button < 4; ++button)
        ShowGraphCaption(dialog, button);
}

int ReadTemperDlg(HWND dialog) {
    ProfileRangeSet ranges = ProfileRanges;
    float phTarget = TargetSettings.PhTarget;
    float dicTarget = TargetSettings.DicTarget;
    float indexTarget = TargetSettings.IndexTarget;
    bool phTargetTaken = false;
    int result = 0;

    auto isPh = [](float v) { return v >= 0.0f && v <= 14.0f; };
    const TemperatureUnit& unit = CurrentUnit();
    auto inUnit = [&unit](float v) { return InUnit(v, unit); };
    auto anyNumber = [](float) { return true; };
    const std::string temperatureRefusal = TemperatureRefusal(unit);
    const std::string phTargetRefusal =
        "pH must be in the range of 0.0 to 14.0 . Please re-enter a "
        "valid pH value. Did you wish to re-enter (Y/N).";
    // Each box in the order it is checked; a re-entry stops before anything is stored.
    auto check = [&](int id, float* value, auto test, const std::string& refusal) {
        const Refusal r = ReadBox(dialog, id, value, test, refusal);
        if (r == Refusal::Kept)
            result = -1;
        return r;
    };
    if (check(LowPh, &ranges.Ph.Low, isPh, kPhRefused) == Refusal::ReEnter)
        return LowPh;
    if (check(HighPh, &ranges.Ph.High, isPh, kPhRefused) == Refusal::ReEnter)
        return HighPh;
    if (check(EvaluationPh, &ranges.Ph.Evaluation, isPh, kPhRefused) == Refusal::ReEnter)
        return EvaluationPh;
    if (check(LowTemperature, &ranges.Temperature.Low, inUnit, temperatureRefusal) ==
        Refusal::ReEnter)
        return LowTemperature;
    if (check(HighTemperature, &ranges.Temperature.High, inUnit, temperatureRefusal) ==
        Refusal::ReEnter)
        return HighTemperature;
    if (check(EvaluationTemperature, &ranges.Temperature.Evaluation, inUnit, temperatureRefusal) ==
        Refusal::ReEnter)
        return EvaluationTemperature;
    switch (check(PhTarget, &phTarget, isPh, phTargetRefusal)) {
    case Refusal::ReEnter:
        return PhTarget;
    case Refusal::Taken:
        phTargetTaken = true;
        break;
    case Refusal::Kept:
        break;
    }
    // The D.I.C. and index targets take any number, but a number it must be.
    if (check(DicTarget, &dicTarget, anyNumber,
              "The D.I.C. Target must be a number. Please re-enter a valid value. Did you wish to "
              "re-enter (Y/N)?") == Refusal::ReEnter)
        return DicTarget;
    if (check(IndexTarget, &indexTarget, anyNumber,
              "The Index Target must be a number. Please re-enter a valid value. Did you wish to "
              "re-enter (Y/N)?") == Refusal::ReEnter)
        return IndexTarget;

    const std::int16_t acid = ReadAcid(dialog);
    const std::int16_t alkali = ReadAlkali(dialog);
    int method = FirstChecked(dialog, kMethodIds, 4);
    if (method < 0) {
        MessageBoxA(dialog,
                    "A pH prediction curve MUST be selected! The DEFAULT CURVE has been selected.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        method = 0;
    }

    ProfileRanges = ranges;
    if (phTargetTaken) {
        TargetSettings.PhTarget = phTarget;
        TargetSettings.TargetPh = phTarget;
    }
    TargetSettings.DicTarget = dicTarget;
    TargetSettings.IndexTarget = indexTarget;
    UnitSettings.acidChoice = acid;
    UnitSettings.alkaliChoice = alkali;
    PhControlMode = ModeOf(acid, alkali);
    PhPredictionMethod = static_cast<std::int16_t>(method);
    DisplayConfig.OnePageSource = IsDlgButtonChecked(dialog, OnePageSource) == BST_CHECKED ? 0 : 1;
    ClearStaleFlags();
    return result;
}

void SaveTemperDefault() {
    DisplayConfig.OnePageGraphKinds[4] = -1;
    DisplayConfig.OnePageGraphKinds[5] = -1;
    if (!WriteDisplayConfig())
        MessageBoxA(nullptr,
                    "The one-page summary choices could not be saved in ZEPO.CNF. They are in "
                    "effect for this session only.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
}

INT_PTR CALLBACK Temper(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OpenTemper(dialog);
        return TRUE;
    case WM_VSCROLL:
        StepIndexKind(dialog, wParam);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ConfirmTemper(dialog);
            return TRUE;
        case IDCANCEL:
            CancelTemper(dialog);
            return TRUE;
        case MakeDefault:
            ToggleMakeDefault(dialog);
            return TRUE;
        default:
            for (int button = 0; button < 4; ++button)
                if (LOWORD(wParam) == kButtonIds[button]) {
                    ChooseOnePageGraph(dialog, button);
                    return TRUE;
                }
            return 0;
        }
    default:
        return 0;
    }
}

INT_PTR ShowTemper(HWND owner, int templateNumber) {
    static const bool registered = [] {
        RegisterDialogTemplate(WhatIfTemplate());
        RegisterDialogTemplate(WhatIfSmallTemplate());
        RegisterDialogTemplate(WhatIfLargeTemplate());
        return true;
    }();
    (void)registered;
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(templateNumber), owner, Temper, 0);
}
