// ShowLimitCheck and ProductLimitsDlgProc.
#include "products/limit_check_dialog.h"

#include "products/limit_check.h"
#include "resources/dialog_limit_check.h"
#include "state/app_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"

#include <cstdio>

namespace {

// Shows the limit check of one profile point in a modal dialog. ShowLimitCheck records the source
// and point, runs the check, counts the filled rows and opens the smallest template that holds
// them. The dialog procedure then writes the caption and rows, finding each control by adding the
// row number to a base id. The text helpers read the global rows and product slots directly, so
// the check has to run before them.
bool Shown(float bound) {
    return bound > MissingValue;
}

std::string NameAndDescription(const ProductRecord& record) {
    return FieldText(record.name) + " (" + FieldText(record.description) + ")";
}

void SetText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextA(dialog, id, text.c_str());
}

void FillRows(HWND dialog) {
    for (int k = 0; k < LimitSlotCount; ++k) {
        const LimitCheckRow& row = LimitCheckRows[k];
        // Empty rows are skipped, so no text is sent to row controls that a smaller template may
        // not have.
        if (!row.present)
            continue;
        SetText(dialog, kLimitRowCaption + k, row.caption);
        SetText(dialog, kLimitRowValue + k, row.valueKnown ? FormatLimitNumber(row.value) : "N/A");
        SetText(dialog, kLimitRowMinimum + k,
                Shown(row.minimum) ? FormatLimitNumber(row.minimum) : "N/A");
        SetText(dialog, kLimitRowLimit + k,
                Shown(row.limit) ? FormatLimitNumber(row.limit)
                : k == 1         ? "NONE DEFINED"
                                 : "N/A");
        // A row shown as "N/A" still gets "OK" here, because the check grades an unknown value as
        // LimitOk.
        const std::string status = LimitStatusText(k);
        if (!status.empty())
            SetText(dialog, kLimitRowStatus + k, status);
    }
}

} // namespace

// Five significant digits with trailing zeros dropped: 7 gives "7", 0.1234567 gives "0.12346" and
// 1234567 gives "1.2346e+06".
std::string FormatLimitNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", static_cast<double>(value));
    return text;
}

// k indexes the rows unchecked and must lie in 0..LimitSlotCount - 1.
std::string LimitStatusText(int k) {
    const LimitCheckRow& row = LimitCheckRows[k];
    switch (row.status) {
    case LimitOk:
        return "OK";
    case LimitBorderline:
        return "BORDERLINE";
    case LimitOut:
        // Out of limits at the limit too: the check grades a value that reaches it as out.
        if (Shown(row.limit) && row.value >= row.limit)
            return "ABOVE LIMIT";
        if (Shown(row.minimum) && row.value < row.minimum)
            return "BELOW MINIMUM";
        return "";
    default:
        return "";
    }
}

std::string LimitCaptionLine() {
    // The same test for exactly 1 as in the merge, so the caption names just the products whose
    // limits were merged.
    const bool one = SlotFlags.productOne == 1;
    const bool two = SlotFlags.productTwo == 1;
    if (one && two)
        return "Combined " + NameAndDescription(ProductOne.record) + " and " +
               NameAndDescription(ProductTwo.record);
    if (one)
        return NameAndDescription(ProductOne.record);
    if (two)
        return NameAndDescription(ProductTwo.record);
    return "";
}

int ShowLimitCheck(int source, int point, int /*unused*/) {
    // Kinds 4 and 5 match no profile in LoadLimitCheckInputs, which is how the other sources end
    // up checking the point loaded last.
    LimitCheckSource.kind = source == 0 ? ProfileKind : source == 5 ? 5 : 4;
    LimitCheckSource.point = point;
    LoadLimitCheckInputs();
    int rows = 0;
    // Counting may stop at the first empty row because the check packs its rows. The template
    // follows from the count: 10 rows or fewer, even none, take the first, 11 the second and 21
    // the third.
    while (rows < LimitSlotCount && LimitCheckRows[rows].present)
        ++rows;
    const int number = rows <= 10   ? kDialogLimitCheck10
                       : rows <= 20 ? kDialogLimitCheck20
                                    : kDialogLimitCheck30;
    RegisterDialogTemplate(*LimitCheckTemplate(number));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(number), MainWindow, ProductLimitsDlgProc, 0);
    return 0;
}

INT_PTR CALLBACK ProductLimitsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const std::string caption = LimitCaptionLine();
        // With no product taking part, the template's own caption text is left alone.
        if (!caption.empty())
            SetText(dialog, kLimitCaptionLine, caption);
        FillRows(dialog);
        // FALSE tells Windows not to set the default keyboard focus itself.
        return FALSE;
    }
    case WM_COMMAND:
        // Esc and the close box arrive as IDCANCEL. Both ways out end with the same result, which
        // ShowLimitCheck ignores.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
