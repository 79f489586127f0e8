// The "CALENDAR INPUT" dialog: its procedure and PickDate.
#include "input/date_picker.h"

#include "engine/start_values.h"
#include "engine/units.h"
#include "input/calendar_control.h"
#include "input/calendar_model.h"
#include "resources/dialog_calendar.h"
#include "state/app_state.h"

#include <string>

DateCode PickedDate = 0;

namespace {

// What the open dialog keeps: the date it opened with (for Cancel), the date it shows, the last
// date text it accepted, and whether OK or Cancel has ended it (the focus notices that come while
// its controls go away then change nothing).
struct PickerState {
    DateCode opening = 0;
    DateCode shown = 0;
    std::string acceptedText;
    bool ended = false;
};
PickerState Picker;

const StartValues kStartValues(RecordGroup::Program, PickedDate, Picker);

int PickerDateOrder() {
    return UnitSettings.choices[UnitField::SecondDateOrder];
}

// Shows the date in the edit (in the date order), keeps it as the accepted text and, with
// setGrid, selects its day in the grid without a notice back.
void ShowDate(HWND dialog, DateCode code, bool setGrid) {
    Picker.shown = code;
    Picker.acceptedText = DateCodeText(code, PickerDateOrder());
    SetDlgItemTextA(dialog, kCalendarDateEdit, Picker.acceptedText.c_str());
    if (setGrid) {
        SendDlgItemMessageA(dialog, kCalendarGrid, kCalendarSetDate, 0,
                            static_cast<LPARAM>(PackedDateOfCode(code)));
    }
}

std::string EditText(HWND dialog) {
    char text[256] = "";
    GetDlgItemTextA(dialog, kCalendarDateEdit, text, sizeof text);
    return text;
}

void InitDialog(HWND dialog) {
    SendDlgItemMessageA(dialog, kCalendarDateEdit, EM_LIMITTEXT, 12, 0);
    Picker = PickerState{};
    Picker.opening = PickedDate;
    ShowDate(dialog, PickerOpeningDate(PickedDate), true);
}

// A spin bar's arrow: the part beside it goes up or down by one and the date rolls over.
void Spin(HWND dialog, HWND bar, WORD code) {
    const int step = code == SB_LINEUP ? 1 : code == SB_LINEDOWN ? -1 : 0;
    const int index = GetDlgCtrlID(bar) - kCalendarSpinFirst;
    PickedDate = SpinPickerDate(Picker.shown, PickerDateOrder(), index, step);
    ShowDate(dialog, PickedDate, true);
}

// Leaving the edit: a date is rewritten in the date order and shown in the grid; any other text
// gives way to the last accepted one.
void EditLeft(HWND dialog) {
    char text[256];
    const std::string typed = EditText(dialog);
    text[typed.copy(text, sizeof text - 1)] = '\0';
    const DateCode code = ParseDateText(text, sizeof text, PickerDateOrder());
    if (code == kNotADate) {
        SetDlgItemTextA(dialog, kCalendarDateEdit, Picker.acceptedText.c_str());
        return;
    }
    ShowDate(dialog, code, true);
}

void GridChanged(HWND dialog) {
    const auto date =
        static_cast<PackedDate>(SendDlgItemMessageA(dialog, kCalendarGrid, kCalendarGetDate, 0, 0));
    if (date == 0) {
        return;
    }
    PickedDate = DateCodeOfPacked(date);
    ShowDate(dialog, PickedDate, false);
}

void Accept(HWND dialog) {
    const std::string typed = EditText(dialog);
    const DateCode code =
        PickerDateOnOk(typed.c_str(), Picker.acceptedText.c_str(), PickerDateOrder());
    if (code != kNotADate) {
        PickedDate = code;
    }
    Picker.ended = true;
    EndDialog(dialog, 1);
}

void Cancel(HWND dialog) {
    PickedDate = Picker.opening;
    Picker.ended = true;
    EndDialog(dialog, 1);
}

} // namespace

INT_PTR CalProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_VSCROLL:
        if (Picker.ended) {
            return TRUE;
        }
        Spin(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
    case WM_COMMAND:
        if (Picker.ended) {
            return TRUE;
        }
        switch (LOWORD(wParam)) {
        case kCalendarDateEdit:
            if (HIWORD(wParam) == EN_KILLFOCUS) {
                EditLeft(dialog);
            }
            return TRUE;
        case kCalendarGrid:
            // The grid's date is taken when the user changed it, not when it loses the focus.
            if (HIWORD(wParam) == kCalendarDateChanged) {
                GridChanged(dialog);
            }
            return TRUE;
        case kCalendarOk:
        case IDOK: // Enter
            Accept(dialog);
            return TRUE;
        case kCalendarCancel:
        case IDCANCEL: // Esc and the close box
            Cancel(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

DateCode PickDate(DateCode code) {
    PickedDate = code;
    if (FindDialogTemplate(kDialogCalendar) == nullptr) {
        RegisterDialogTemplate(CalendarDialogTemplate());
    }
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogCalendar), MainWindow, CalProc, 0);
    return PickedDate;
}
