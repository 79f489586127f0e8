// The display and print selection dialogs 73 to 76.
#include "shell/selection_dialogs.h"

#include "engine/start_values.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "resources/dialog_selections.h"
#include "state/app_state.h"
#include "state/display_config.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

// One dialog: its flag array, the items that show it, the snapshot Cancel restores and the
// water.cnf bytes its OK writes (0: none).
struct Selection {
    // Points into DisplayConfig itself, so each click changes the live configuration before OK.
    std::int32_t* flags;
    // How many entries the snapshot saves and restores; it must not exceed the 64 that snapshot
    // holds, which Indicators fills completely.
    int entries;
    std::span<const SelectionItem> (*items)();
    unsigned selectionBytes;
    std::int32_t snapshot[64];
};

// With 0 selection bytes, OK writes ZEPO.CNF only.
Selection Tower{DisplayConfig.CoolingTowerWindowFlags, 30, CoolingTowerWindowItems, 0, {}};
Selection OnceThrough{
    DisplayConfig.OnceThroughWindowFlags, 30, OnceThroughWindowItems, kSelectionBytesFull, {}};
Selection Ions{
    DisplayConfig.ChemistryPrintFlags, 36, IonsToPrintItems, kSelectionBytesChemistry, {}};
Selection Indicators{
    DisplayConfig.IndicatorPrintFlags, 64, IndicatorsToPrintItems, kSelectionBytesFull, {}};

const StartValues kStartValues(RecordGroup::Program, Tower, OnceThrough, Ions, Indicators);

// The flags are inverted against the boxes: 0 is checked, and any other value is unchecked.
void InitChecks(HWND dialog, const Selection& s) {
    for (const SelectionItem& item : s.items())
        CheckDlgButton(dialog, item.control,
                       s.flags[item.entry] == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ReportSaveFailure(HWND dialog, const char* file) {
    char text[200];
    std::snprintf(text, sizeof text, kSelectionSaveFailedText, file);
    MessageBoxA(dialog, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// ZEPO.CNF whole, so the choices survive a restart, then the dialog's part of water.cnf.
void Save(HWND dialog, const Selection& s) {
    if (!WriteDisplayConfig())
        ReportSaveFailure(dialog, "ZEPO.CNF");
    // Tried even when ZEPO.CNF failed, so one OK can bring up two warnings, each naming its file.
    if (s.selectionBytes != 0 && !WriteSelectionFile(s.selectionBytes))
        ReportSaveFailure(dialog, "water.cnf");
}

INT_PTR SelectionProc(HWND dialog, UINT message, WPARAM wParam, Selection& s) {
    if (message == WM_INITDIALOG) {
        // Taken anew at each opening, so Cancel undoes only the changes made since then.
        std::memcpy(s.snapshot, s.flags, sizeof(std::int32_t) * s.entries);
        InitChecks(dialog, s);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    for (const SelectionItem& item : s.items()) {
        if (item.control == id) {
            std::int32_t& entry = s.flags[item.entry];
            // The flag decides, not the state of the button: 0 becomes 1 and any other value
            // becomes 0. InitChecks then sets the boxes from the flags.
            entry = entry == 0 ? 1 : 0;
            InitChecks(dialog, s);
            return TRUE;
        }
    }
    // The address comparison limits this button to the Ions dialog. It selects entries 0 to 20 and
    // 27 to 31, 26 of the 36; entries 21 to 26 and 32 to 35 keep their state.
    if (id == kSelectAllItems && &s == &Ions) {
        for (int entry = 0; entry <= 20; ++entry)
            s.flags[entry] = 0;
        for (int entry = 27; entry <= 31; ++entry)
            s.flags[entry] = 0;
        InitChecks(dialog, s);
        return TRUE;
    }
    if (id == IDOK) {
        Save(dialog, s);
        // The dialog closes even after a failed save, and the flags keep the new choices.
        EndDialog(dialog, 1);
        return TRUE;
    }
    if (id == IDCANCEL) {
        // Only memory needs restoring, since the files are written on OK alone.
        std::memcpy(s.flags, s.snapshot, sizeof(std::int32_t) * s.entries);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

int Open(HWND owner, const DialogTemplate& dialogTemplate, DLGPROC procedure) {
    // Has to come first, because the dialog is then opened by its template number.
    RegisterDialogTemplate(dialogTemplate);
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(dialogTemplate.number), owner, procedure, 0);
    return 0;
}

} // namespace

int OpenCoolingTowerWindowsDialog(HWND owner) {
    return Open(owner, CoolingTowerWindowsTemplate(), CoolingTowerWindowsProc);
}
int OpenOnceThroughWindowsDialog(HWND owner) {
    return Open(owner, OnceThroughWindowsTemplate(), OnceThroughWindowsProc);
}
int OpenIonsToPrintDialog(HWND owner) {
    return Open(owner, IonsToPrintTemplate(), IonsToPrintProc);
}
int OpenIndicatorsToPrintDialog(HWND owner) {
    return Open(owner, IndicatorsToPrintTemplate(), IndicatorsToPrintProc);
}

int NullDisplayOptionHandler(HWND owner) {
    (void)owner;
    return 0;
}

// Open passes 0 as the dialog parameter, so the procedure itself has to name the Selection; each
// of the four dialogs therefore has its own thin procedure over the shared SelectionProc.
INT_PTR CALLBACK CoolingTowerWindowsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return SelectionProc(dialog, message, wParam, Tower);
}
INT_PTR CALLBACK OnceThroughWindowsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return SelectionProc(dialog, message, wParam, OnceThrough);
}
INT_PTR CALLBACK IonsToPrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return SelectionProc(dialog, message, wParam, Ions);
}
INT_PTR CALLBACK IndicatorsToPrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return SelectionProc(dialog, message, wParam, Indicators);
}

void InitCoolingTowerWindowChecks(HWND dialog) {
    InitChecks(dialog, Tower);
}
void InitOnceThroughWindowChecks(HWND dialog) {
    InitChecks(dialog, OnceThrough);
}
void InitIonsToPrintChecks(HWND dialog) {
    InitChecks(dialog, Ions);
}
void InitIndicatorsToPrintChecks(HWND dialog) {
    InitChecks(dialog, Indicators);
}
