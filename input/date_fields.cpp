// The date and time fields of the water form and the multi-mix input dialog.
#include "input/date_fields.h"

#include "platform/dialogs.h"

void ShowDateField(HWND dialog, int id, DateCode code, int dateOrder) {
    SetDlgItemTextA(dialog, id, DateCodeText(code, dateOrder).c_str());
}

// ParseDateText may rewrite the text, but that touches this local buffer; the field itself keeps
// what was typed.
DateCode ReadDateField(HWND dialog, int id, int dateOrder) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return ParseDateText(text, sizeof text, dateOrder);
}

void ShowTimeField(HWND dialog, int id, int time) {
    char text[8];
    FormatTimeText(time, text);
    SetDlgItemTextA(dialog, id, text);
}

int ReadTimeField(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return ParseTimeText(text);
}

// Nothing is checked against the clock: "12:75" gives 1275 here, while ReadTimeField returns -1
// for it.
int ReadTimeFieldDigits(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return TimeTextDigits(text);
}
