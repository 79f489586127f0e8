// The parameter forms' procedures and helpers.
#include "products/product_params.h"

#include "products/limit_captions.h"
#include "products/product_form.h"
#include "products/product_limits.h"
#include "resources/dialog_product_params.h"
#include "state/app_state.h"
#include "state/output_flags.h"
#include "state/product_slots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads at most 63 characters and a terminator; longer text is cut. The buffer starts empty, so a
// control that gives no text reads as an empty one.
std::string ItemText(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Strips blanks and tabs at both ends. Text made only of them becomes empty, which ParseValue
// takes as a missing value and not as an error.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number in a control: -99 when empty; false when the text is no (finite) number.
bool ParseValue(const std::string& raw, float& value) {
    const std::string text = Trimmed(raw);
    if (text.empty()) {
        value = MissingValue;
        return true;
    }
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // Three cases are refused: no number at the start ("abc"), anything left after it ("12x"), and
    // results that are not finite, which strtof yields for "inf", "nan" or an overflowing "1e50".
    // The value is left untouched then.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Rows count from 0 in the code but from 1 in messages: slot 0 is announced as "Row 1", followed
// by the caption of its limit code.
std::string RowName(int row) {
    char caption[LimitCaptionBytes];
    GetLimitCaption(WorkingProduct.limits.code[row], caption);
    return "Row " + std::to_string(row + 1) + " (" + caption + ")";
}

bool ReadRows(HWND dialog, int rows) {
    // All rows are parsed into these arrays before the table is touched, so an error in a late row
    // cannot leave earlier rows half stored. The arrays hold kParamRows values, so rows must not
    // exceed that.
    float minimum[kParamRows];
    float maximum[kParamRows];
    for (int row = 0; row < rows; ++row) {
        const std::string low = ItemText(dialog, kParamRowIds[row].minimum);
        const std::string high = ItemText(dialog, kParamRowIds[row].maximum);
        const bool lowOk = ParseValue(low, minimum[row]);
        // The maximum is parsed only when the minimum was good, so lowOk alone tells which control
        // the message and the focus refer to. If both are bad, the minimum is reported first.
        if (!lowOk || !ParseValue(high, maximum[row])) {
            const std::string text = RowName(row) + ": the " +
                                     (lowOk ? "maximum \"" + high : "minimum \"" + low) +
                                     "\" is not a number. Please correct it.";
            MessageBoxA(dialog, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
            SetFocus(
                GetDlgItem(dialog, lowOk ? kParamRowIds[row].maximum : kParamRowIds[row].minimum));
            // The false result keeps the form open: ParamsProc ends the dialog on OK only when the
            // reading succeeded.
            return false;
        }
    }
    for (int row = 0; row < rows; ++row) {
        WorkingProduct.limits.minimum[row] = minimum[row];
        WorkingProduct.limits.maximum[row] = maximum[row];
    }
    return true;
}

void FillRows(HWND dialog, int rows) {
    const ProductRecord& r = WorkingProduct.record;
    SetDlgItemTextA(dialog, kParamName, FieldText(r.name).c_str());
    SetDlgItemTextA(dialog, kParamDescription, FieldText(r.description).c_str());
    SetDlgItemTextA(dialog, kParamFileName, FieldText(r.fileName).c_str());
    const ProductLimits& l = WorkingProduct.limits;
    for (int row = 0; row < rows; ++row) {
        SetDlgItemTextA(dialog, kParamRowIds[row].minimum, ParamValueText(l.minimum[row]).c_str());
        SetDlgItemTextA(dialog, kParamRowIds[row].maximum, ParamValueText(l.maximum[row]).c_str());
    }
}

void ShowCaptions(HWND dialog, int rows) {
    for (int row = 0; row < rows; ++row) {
        char caption[LimitCaptionBytes];
        GetLimitCaption(WorkingProduct.limits.code[row], caption);
        SetDlgItemTextA(dialog, ParamRowCaption(row), caption);
    }
}

void Fill(HWND dialog, bool full) {
    if (full) {
        FillProductParams(dialog);
        RefreshParamOption(dialog, -1);
    } else {
        FillProductParamsShort(dialog);
    }
    // Captions follow the slot codes of the current table, so they are set again on every fill and
    // not just when the form opens.
    ShowCaptions(dialog, full ? kParamRows : kParamShortRows);
}

void Init(HWND dialog, bool full) {
    // Cleared together with the Delete button: deleting becomes possible only after an Open
    // command in this form leaves ProductOpened set.
    ProductOpened = 0;
    EnableWindow(GetDlgItem(dialog, kParamDelete), FALSE);
    ProductFieldPosition = 0;
    const int rows = full ? kParamRows : kParamShortRows;
    if (AnyProductSelected) {
        Fill(dialog, full);
        return;
    }
    // With no product selected the controls get the missing-value text and the table itself is not
    // shown. Pressing OK unchanged therefore stores -99 in these rows.
    for (int row = 0; row < rows; ++row) {
        SetDlgItemTextA(dialog, kParamRowIds[row].minimum, "-99.0");
        SetDlgItemTextA(dialog, kParamRowIds[row].maximum, "-99.0");
    }
    ShowCaptions(dialog, rows);
}

// Finds the row whose check box has this control id; -1 tells ParamsProc that the command is not a
// box and stays unhandled.
int BoxRow(int id) {
    for (int row = 0; row < kParamRows; ++row)
        if (kParamRowIds[row].box == id)
            return row;
    return -1;
}

INT_PTR ParamsProc(HWND dialog, UINT message, WPARAM wParam, bool full) {
    switch (message) {
    case WM_INITDIALOG:
        Init(dialog, full);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        switch (id) {
        case IDOK:
            if (full ? ReadProductParams(dialog) : ReadProductParamsShort(dialog))
                EndDialog(dialog, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case kParamRebuild:
            BuildProductLimits();
            // Writes the table over the controls, so numbers typed but not yet confirmed with OK
            // are lost here.
            Fill(dialog, full);
            if (full)
                InvalidateRect(dialog, nullptr, TRUE);
            return TRUE;
        case kParamOpen:
            ProductFieldPosition = 2;
            // The opened product's own table is shown, so that OK does not write the one shown
            // before over it.
            if (OpenProductForEdit(dialog) == 0)
                Fill(dialog, full);
            // Set after the attempt whether or not it succeeded, so the button follows
            // ProductOpened and not the return value.
            EnableWindow(GetDlgItem(dialog, kParamDelete), ProductOpened ? TRUE : FALSE);
            return TRUE;
        case kParamDelete:
            DeleteProduct(dialog);
            return TRUE;
        default:
            break;
        }
        // Box ids are looked up for the full form only; in the short form such a command falls
        // through as unhandled.
        const int row = full ? BoxRow(id) : -1;
        if (row >= 0 && HIWORD(wParam) == BN_CLICKED) {
            std::int16_t enabled = WorkingProduct.limits.enabled[row];
            // The flag changes in the working table at once, unlike the minimum and maximum, which
            // wait for OK; Cancel does not take it back. Any nonzero flag turns to 0, and 0 turns
            // to 1.
            WorkingProduct.limits.enabled[row] = enabled != 0 ? 0 : 1;
            // The check marks are redrawn from the flags, so the form shows what the table holds.
            SetParamOptionBoxes(dialog, row);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

bool DesktopNarrow() {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    // A width of exactly 800 counts as narrow, 801 does not. If the rectangle cannot be read it
    // stays zero, which also selects the narrow form.
    return screen.right - screen.left <= 800;
}

INT_PTR Open(HWND owner, int number, DLGPROC proc) {
    // The template is registered first because the dialog is then opened by number alone. OK and
    // Cancel both end it with 0, so the result does not tell a caller which was pressed.
    RegisterDialogTemplate(*ProductParamsTemplate(number));
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(number), owner, proc, 0);
}

} // namespace

std::string ParamValueText(float value) {
    // Tested first because the whole-number branch would print -99 without its ".0".
    if (value == MissingValue)
        return "-99.0";
    char text[32];
    // Whole numbers as they are typed, not in exponent form.
    if (value == std::trunc(value) && std::fabs(value) < 1e7f) {
        // The loop below would settle for "1e+02" for 100, since that reads back equal; this gives
        // "100". Whole numbers from 1e7 on do take the loop, so 2e7 shows as "2e+07".
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    // Tries one more significant digit until the text reads back to the same float: 7.4 gives "7",
    // which fails, then "7.4", which stops the loop. Nine digits are enough to tell any two floats
    // apart, so a finite value always finds its match.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

INT_PTR OpenProductParams(HWND owner) {
    return Open(owner, DesktopNarrow() ? kDialogParamsNarrow : kDialogParams, ProductParamsDlgProc);
}

INT_PTR OpenProductParamsShort(HWND owner) {
    return Open(owner, DesktopNarrow() ? kDialogParamsShortNarrow : kDialogParamsShort,
                ProductParamsShortDlgProc);
}

INT_PTR CALLBACK ProductParamsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return ParamsProc(dialog, message, wParam, true);
}

INT_PTR CALLBACK ProductParamsShortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return ParamsProc(dialog, message, wParam, false);
}

bool ReadProductParams(HWND dialog) {
    return ReadRows(dialog, kParamRows);
}

bool ReadProductParamsShort(HWND dialog) {
    return ReadRows(dialog, kParamShortRows);
}

void FillProductParams(HWND dialog) {
    FillRows(dialog, kParamRows);
    for (int row = 0; row < kParamRows; ++row)
        CheckDlgButton(dialog, kParamRowIds[row].box,
                       WorkingProduct.limits.enabled[row] != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void FillProductParamsShort(HWND dialog) {
    FillRows(dialog, kParamShortRows);
}

void SetParamOptionBoxes(HWND dialog, int /*row*/) {
    for (int row = 0; row < kParamRows; ++row)
        CheckDlgButton(dialog, kParamRowIds[row].box,
                       WorkingProduct.limits.enabled[row] != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void RefreshParamOption(HWND dialog, int row) {
    const int times = row >= 0 ? 1 : kParamRows;
    for (int i = 0; i < times; ++i)
        SetParamOptionBoxes(dialog, row);
}

void InitLimitList(ProductLimits& limits) {
    // The position in this list is the slot number: slot 2 gets 73 and slot 8 gets 47. The forms
    // take their row captions from these codes, so reordering the list changes which limit a row
    // stands for. The last two, 71 and 70, lie beyond the 21 rows of the full form.
    static constexpr std::int16_t Codes[FixedLimitCodeCount] = {
        0, 5, 73, 72, 2, 20, 111, 112, 47, 10, 11, 31, 43, 3, 39, 4, 25, 37, 38, 36, 1, 71, 70};
    for (int i = 0; i < LimitSlotCount; ++i) {
        limits.minimum[i] = limits.maximum[i] = MissingValue;
        limits.reserved240[i] = limits.reserved360[i] = MissingValue;
        limits.enabled[i] = 0;
    }
    for (int i = 0; i < FixedLimitCodeCount; ++i)
        limits.code[i] = Codes[i];
}
