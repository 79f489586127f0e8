// The three model pickers and their list texts.
#include "products/model_pickers.h"

#include "engine/start_values.h"
#include "resources/dialog_raw_material.h"
#include "state/app_state.h"

#include <cstdio>
#include <string>

// Runs three modal list pickers and hands back the choice as text and a number. A Pick function
// opens its dialog through Run, the dialog procedure records the outcome in Chosen, ChosenText and
// a position variable, and the Pick function reads them once the dialog has closed. Because this
// state is shared by the whole file, only one picker may be open at a time. List positions index
// the entry arrays directly, so reordering an array changes what the returned numbers mean.
const char* const ModelVariableEntries[6] = {
    "Scale Inhibitor Dosage", "Corrosion Inhibitor Dosage",
    "General Corrosion Rate", "Local Corrosion Rate",
    "Copper (as Cu)",         "Lead (as Pb)",
};

// The padding lines the formulas up at the right edge, which works only in the fixed-pitch font
// MineralProc sets. It is part of the text handed to the caller: "Calcite ... CaCO3" is 28
// characters, so a buffer under 29 bytes receives it cut short.
const char* const MineralEntries[15] = {
    "Calcite                CaCO3", "Aragonite              CaCO3", "Anhydrite              CaSO4",
    "Gypsum            CaSO4*2H2O", "Calcium PO4        Ca3(PO4)2", "Hydroxyapatite Ca5(PO4)3(OH)",
    "Ca pyrophosphate   Ca2(P2O7)", "Triczinc phosphate Ca3(PO4)2", "Zn pyrophosphate   Zn2(P2O7)",
    "Fluorite                CaF2", "Silica                  SiO2", "Brucite              Mg(OH)2",
    "Magnesium silicate    MgSiO3", "Ferric hydroxide     Fe(OH)3", "Siderite               FeCO3",
};

const char* const TransformEntries[6] = {"AS IS",    "DEACTIVATE", "LOG(X)",
                                         "LOG(X-1)", "1/X",        "1/RT"};

namespace {

// The positions chosen last; the transform picker's start and kind for its dialog.
int VariablePosition = 0;
int MineralPosition = 0;
int TransformPosition = 0;
int TransformKind = 0;
// What the dialog chose: its text, and whether OK took one.
std::string ChosenText;
bool Chosen = false;

const StartValues kStartValues(RecordGroup::Program, VariablePosition, MineralPosition,
                               TransformPosition, TransformKind, ChosenText, Chosen);

// The selection is set after the strings because a list box can only select an entry it already
// holds. A selected of -1 leaves nothing highlighted.
void Fill(HWND dialog, int list, const char* const* entries, int count, int selected) {
    for (int i = 0; i < count; ++i)
        SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
    SendDlgItemMessageA(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// With nothing selected LB_GETCURSEL gives LB_ERR, which is -1, so callers must test the result
// before indexing an array with it.
int Selected(HWND dialog, int list) {
    return static_cast<int>(SendDlgItemMessageA(dialog, list, LB_GETCURSEL, 0, 0));
}

// A double click on an entry counts as OK. The low word of wParam is the control's id and the high
// word its notification code.
bool Accepting(WPARAM wParam, int list) {
    return LOWORD(wParam) == IDOK || (LOWORD(wParam) == list && HIWORD(wParam) == LBN_DBLCLK);
}

// A null text or zero size is skipped, so a caller may ask for the number alone. Longer texts are
// cut to fit and still end in a zero.
void CopyOut(char* text, std::size_t size) {
    if (text != nullptr && size > 0)
        std::snprintf(text, size, "%s", ChosenText.c_str());
}

INT_PTR CALLBACK VariableProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // Cancel, or OK without a selection, leaves -1 here, so the next opening falls back to the
        // first entry.
        if (VariablePosition < 0 || VariablePosition > 5)
            VariablePosition = 0;
        Fill(dialog, kVariableList, ModelVariableEntries, 6, VariablePosition);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == kVariableList && HIWORD(wParam) == LBN_SELCHANGE) {
        VariablePosition = Selected(dialog, kVariableList);
        return TRUE;
    }
    if (Accepting(wParam, kVariableList)) {
        const int at = Selected(dialog, kVariableList);
        // OK with nothing selected closes the dialog but leaves Chosen false, so the caller gets
        // the same answer as after Cancel.
        Chosen = at >= 0 && at < 6;
        VariablePosition = Chosen ? at : -1;
        if (Chosen)
            ChosenText = ModelVariableEntries[at];
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        VariablePosition = -1;
        Chosen = false;
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK MineralProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // The font is a stock object, so nobody has to delete it.
        SendDlgItemMessageA(dialog, kMineralList, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(OEM_FIXED_FONT)), FALSE);
        Fill(dialog, kMineralList, MineralEntries, 15, MineralPosition);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == kMineralList && HIWORD(wParam) == LBN_SELCHANGE) {
        MineralPosition = Selected(dialog, kMineralList);
        return TRUE;
    }
    if (Accepting(wParam, kMineralList)) {
        const int at = Selected(dialog, kMineralList);
        Chosen = at >= 0 && at < 15;
        if (Chosen)
            ChosenText = MineralEntries[at];
        MineralPosition = Chosen ? 0 : -1;
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        MineralPosition = -1;
        Chosen = false;
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK TransformProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        Fill(dialog, kTransformList, TransformEntries, 6, TransformPosition);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == kTransformList && HIWORD(wParam) == LBN_SELCHANGE) {
        // The kind may move the click to another entry, so the list is set again to show what will
        // really be taken. Setting it by message sends no LBN_SELCHANGE, so this does not call
        // itself again.
        TransformPosition = TransformPositionFor(Selected(dialog, kTransformList), TransformKind);
        SendDlgItemMessageA(dialog, kTransformList, LB_SETCURSEL,
                            static_cast<WPARAM>(TransformPosition), 0);
        return TRUE;
    }
    if (Accepting(wParam, kTransformList)) {
        // OK reads the highlighted entry from the list itself, so an adjusted selection counts
        // only because it was written back there.
        const int at = Selected(dialog, kTransformList);
        Chosen = at >= 0 && at < 6;
        TransformPosition = at;
        if (Chosen)
            ChosenText = TransformEntries[at];
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        Chosen = false;
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

void Run(HWND owner, int number, DLGPROC proc) {
    // Clearing the last outcome first keeps an earlier picker's choice from being reported if this
    // dialog fails to open.
    Chosen = false;
    ChosenText.clear();
    RegisterDialogTemplate(*RawMaterialTemplate(number));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(number), owner, proc, 0);
}

// The three openers.
void OpenModelVariablePicker(HWND owner) {
    Run(owner, kDialogVariablePicker, VariableProc);
}
void OpenMineralPicker(HWND owner) {
    Run(owner, kDialogMineralPicker, MineralProc);
}
void OpenTransformPicker(HWND owner) {
    Run(owner, kDialogTransformPicker, TransformProc);
}

} // namespace

int TransformPositionFor(int position, int variableKind) {
    switch (variableKind) {
    case 0:
        // "1/RT" goes back to "AS IS" for this kind; the others stand.
        return position == 5 ? 0 : position;
    case 1:
        // "LOG(X-1)" moves on to "1/X".
        return position == 3 ? 4 : position;
    case 2:
        // Positions 1 and 3 move to 2 and 4. Position 5 would become 6, so it gives -1, which
        // clears the list's selection; OK then finds nothing chosen and PickTransform returns -99.
        if (position == 1 || position == 3 || position == 5)
            return position + 1 <= 5 ? position + 1 : -1;
        return position;
    default:
        return position;
    }
}

int PickModelVariable(HWND owner, int /*unused*/, char* text, std::size_t size) {
    OpenModelVariablePicker(owner);
    if (!Chosen)
        return -1;
    CopyOut(text, size);
    return VariablePosition;
}

int PickMineral(HWND owner, int /*mineralCode*/, char* text, std::size_t size) {
    OpenMineralPicker(owner);
    if (!Chosen)
        return -1;
    CopyOut(text, size);
    return 0;
}

int PickTransform(HWND owner, int start, int variableKind, char* text, std::size_t size) {
    // Both values must be set before the dialog opens: its start-up selects TransformPosition, and
    // each selection change uses TransformKind.
    TransformPosition = start;
    TransformKind = variableKind;
    OpenTransformPicker(owner);
    if (!Chosen)
        return -99;
    CopyOut(text, size);
    return TransformPosition - 1;
}
