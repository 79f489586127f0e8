// The constant values dialog over ConstantValueSet.
#include "input/constant_values.h"

#include "engine/start_values.h"
#include "engine/unit_captions.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "resources/dialog_constant_values.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "ui/number_entry.h"

#include <cmath>
#include <cstdio>

namespace {

// The record as the dialog opened: Cancel restores it, OK compares against it.
ConstantValueSetRecord Snapshot;

const StartValues kStartValues(RecordGroup::Program, Snapshot);

// The input form's relative test: a and b differ when unequal by more than one part in 10000.
bool Differs(float a, float b) {
    // The tolerance scales with the larger magnitude: 100 and 100.005 count as equal, 100 and
    // 100.02 do not. Against 0, a nonzero value differs however small it is, because the tolerance
    // is then a fraction of that value itself.
    return a != b &&
           std::fabs(std::fabs(a) - std::fabs(b)) > 0.0001f * std::fmax(std::fabs(a), std::fabs(b));
}

// Five significant digits move a value by at most one part in 20000, which is below the tolerance
// of Differs. Rounding for display therefore does not count as an edit when OK reads the text
// back.
void ShowValue(HWND dialog, int id, float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    SetDlgItemTextA(dialog, id, text);
}

// The zeroed buffer leaves an empty string if the control gives no text. Leading blanks are
// skipped before ReadDecimal sees the text.
float ReadValue(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ')
        ++p;
    return ReadDecimal(p);
}

void OnInit(HWND dialog) {
    CheckDlgButton(dialog, kConstantPhosphateCheck,
                   ConstantValueSet.flags[0] != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kConstantSilicaCheck,
                   ConstantValueSet.flags[1] != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Taken before the user can edit. The edits stay in the controls until OnOk, which needs this
    // copy to find out what changed.
    Snapshot = ConstantValueSet;
    // Without a caption for the chosen unit, the label keeps the text from the dialog template.
    if (const char* silica =
            UnitChoiceCaption(UnitField::Silica, UnitSettings.choices[UnitField::Silica]))
        SetDlgItemTextA(dialog, kConstantSilicaUnit, silica);
    if (const char* phosphate = UnitChoiceCaption(UnitField::Orthophosphate,
                                                  UnitSettings.choices[UnitField::Orthophosphate]))
        SetDlgItemTextA(dialog, kConstantPhosphateUnit, phosphate);
    ShowValue(dialog, kConstantPhosphateValue, ConstantValueSet.values[0]);
    ShowValue(dialog, kConstantSilicaValue, ConstantValueSet.values[1]);
}

void OnOk(HWND dialog) {
    ConstantValueSet.values[0] = ReadValue(dialog, kConstantPhosphateValue);
    ConstantValueSet.flags[0] =
        IsDlgButtonChecked(dialog, kConstantPhosphateCheck) == BST_CHECKED ? 1 : 0;
    ConstantValueSet.values[1] = ReadValue(dialog, kConstantSilicaValue);
    ConstantValueSet.flags[1] =
        IsDlgButtonChecked(dialog, kConstantSilicaCheck) == BST_CHECKED ? 1 : 0;
    // Set when either option is on; with both off, summary keeps its earlier value.
    if (ConstantValueSet.flags[0] != 0 || ConstantValueSet.flags[1] != 0)
        ConstantValueSet.summary = 1;
    // The dialog edits entries 0 and 1, and the rest still equal the snapshot. One difference is
    // enough to reset both state fields, so the loop stops there; an OK without changes leaves
    // them alone.
    for (int i = 0; i < 10; ++i) {
        if (ConstantValueSet.flags[i] != Snapshot.flags[i] ||
            Differs(ConstantValueSet.values[i], Snapshot.values[i])) {
            ComputedFlags.blendCycled2D = 0;
            UnitSettings.balancing.carbonateState = 0;
            break;
        }
    }
    EndDialog(dialog, 1);
}

void ShowHelp(HWND dialog) {
    MessageBoxA(dialog, kConstantValuesHelpText, "WARNING", MB_OK | MB_ICONINFORMATION);
}

} // namespace

INT_PTR ConstantValues(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            // Esc and the close box arrive here as well. Both endings return 1, so the dialog's
            // result does not tell OK from Cancel.
            ConstantValueSet = Snapshot;
            EndDialog(dialog, 1);
            return TRUE;
        case kConstantHelp:
        case kCmdConstantValuesHelp:
            ShowHelp(dialog);
            return FALSE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void OpenConstantValuesDialog(HWND window) {
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogConstantValues), window, ConstantValues,
                    0);
}
