// The pH-alkalinity curve dialog: reading and filtering the pairs, the fit, and the boxes.
#include "input/alk_ph_dialog.h"

#include "engine/engine_inputs.h"
#include "engine/start_values.h"
#include "input/alk_graph.h"
#include "input/regression.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "resources/dialog_alk_ph.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "ui/number_entry.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Box ids are formed as a base plus the row, so each of the three columns needs ten consecutive
// control ids. The local arrays in FitPairs have this size too, so no more pairs than this may be
// fitted.
constexpr int kRows = 10;
// The one-pair curve keeps the default model's slope.
constexpr float kDefaultSlope = 1.43f;

// What the dialog opened with, for Cancel: the curve, its present flag and the blend 2D flag.
AlkPhCurveRecord OpeningCurve;
std::int16_t OpeningPresent = 0;
std::int16_t OpeningBlend2D = 0;

const StartValues kStartValues(RecordGroup::Program, OpeningCurve, OpeningPresent, OpeningBlend2D);

// Values of magnitude 1e-32 or less are stored as 0.
float Stored(double value) {
    return std::fabs(value) <= 1e-32 ? 0.0f : static_cast<float>(value);
}

// Digits are significant digits, so stepping from 4 to 5 at pH 10 keeps three decimals on both
// sides: 8.2537 shows as 8.254 and 10.2537 as 10.254.
int PredictedDigits(double ph) {
    return ph < 10.0 ? 4 : 5;
}

void Show(HWND dialog, int id, double value, int digits) {
    SetDlgItemTextA(dialog, id, FormatCurveNumber(value, digits).c_str());
}

float ReadBox(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ')
        ++p;
    return ReadDecimal(p);
}

// The predicted column repeats what ReadPairs took from the boxes; ShowFitted then overwrites it
// wherever a fitted value exists.
void ShowRow(HWND dialog, int row) {
    const AlkPhPair& pair = AlkPhCurve.pairs[row];
    Show(dialog, kAlkPhAlkalinity + row, pair.mAlkalinity, 6);
    Show(dialog, kAlkPhActual + row, pair.ph, 6);
    Show(dialog, kAlkPhPredicted + row, pair.predictedPh, 6);
}

void ShowFitted(HWND dialog, int row) {
    const float fitted = AlkPhCurve.fittedPh[row];
    Show(dialog, kAlkPhPredicted + row, fitted, PredictedDigits(fitted));
}

void OnInit(HWND dialog) {
    // The predicted boxes only show the fit.
    for (int row = 0; row < kRows; ++row)
        EnableWindow(GetDlgItem(dialog, kAlkPhPredicted + row), FALSE);
    if (AlkPhCurvePresent == 0) {
        for (int row = 0; row < kRows; ++row)
            for (int base : {kAlkPhAlkalinity, kAlkPhActual, kAlkPhPredicted})
                Show(dialog, base + row, 0.0, 6);
    } else {
        // Only the rows of kept pairs are written, which works because ReadPairs packs them at the
        // front.
        for (int row = 0; row < AlkPhCurve.validPairs && row < kRows; ++row) {
            ShowFitted(dialog, row);
            Show(dialog, kAlkPhAlkalinity + row, AlkPhCurve.pairs[row].mAlkalinity, 6);
            Show(dialog, kAlkPhActual + row, AlkPhCurve.pairs[row].ph, 6);
        }
    }
    // Taken once, at opening, so Cancel also undoes every fit made with MODEL or GRAPH in between.
    OpeningCurve = AlkPhCurve;
    OpeningPresent = AlkPhCurvePresent;
    OpeningBlend2D = ComputedFlags.blendCycled2D;
}

// Reads the ten rows and keeps, in order, those with an alkalinity above 0 and a pH above 0 and
// at most 14, each with its fitted pH and residual; the rest of the record is cleared.
void ReadPairs(HWND dialog) {
    AlkPhCurve.validPairs = 0;
    // All ten rows are read before any is moved, so the packing below works on a complete set.
    for (int row = 0; row < kRows; ++row) {
        AlkPhPair& pair = AlkPhCurve.pairs[row];
        pair.mAlkalinity = ReadBox(dialog, kAlkPhAlkalinity + row);
        pair.ph = ReadBox(dialog, kAlkPhActual + row);
        pair.predictedPh = ReadBox(dialog, kAlkPhPredicted + row);
    }
    int kept = 0;
    for (int row = 0; row < kRows; ++row) {
        const AlkPhPair pair = AlkPhCurve.pairs[row];
        // Written as a negated "all hold" test, so a NaN, which fails every comparison, is dropped
        // as well.
        if (!(pair.mAlkalinity > 0.0f && pair.ph > 0.0f && pair.ph <= 14.0f))
            continue;
        // Packing in place is sound because kept never exceeds row: a write can only land on a row
        // already examined. With rows 0 and 2 valid and row 1 zero, row 2 moves to row 1 and rows
        // 2 to 9 are cleared.
        AlkPhCurve.pairs[kept] = pair;
        AlkPhCurve.fittedPh[kept] = AlkPhCurve.fittedPh[row];
        AlkPhCurve.residual[kept] = AlkPhCurve.residual[row];
        ++kept;
    }
    for (int row = kept; row < kRows; ++row) {
        AlkPhCurve.pairs[row] = AlkPhPair{};
        AlkPhCurve.fittedPh[row] = 0.0f;
        AlkPhCurve.residual[row] = 0.0f;
    }
    AlkPhCurve.validPairs = static_cast<std::int16_t>(kept);
}

void MarkFitted() {
    AlkPhCurvePresent = 1;
    ComputedFlags.blendCycled2D = 0;
}

// The regression through two or more pairs of the record.
void FitPairs(int count) {
    AlkPhCurveRecord& c = AlkPhCurve;
    double x[kRows], y[kRows], fitted[kRows], residuals[kRows];
    for (int i = 0; i < count; ++i) {
        x[i] = std::log10(static_cast<double>(c.pairs[i].mAlkalinity));
        y[i] = c.pairs[i].ph;
    }
    for (float& v : c.coefficients)
        v = 0.0f;
    for (float& v : c.coefficientErrors)
        v = 0.0f;
    // Clears all ten rows, since only the first count are refilled below and the others would keep
    // values of an earlier fit.
    for (int i = 0; i < kRows; ++i) {
        c.fittedPh[i] = 0.0f;
        c.residual[i] = 0.0f;
    }
    double b[2], errors[2], se = 0, r2 = 0, r = 0;
    std::int16_t singular = 0;
    FitLinearRegression(x, y, 1, count, b, fitted, residuals, &se, errors, &r2, &r, &singular);
    c.singular = static_cast<std::uint8_t>(singular);
    c.coefficients[0] = Stored(b[0]);
    c.coefficients[3] = Stored(b[1]); // the slope on log10(A) is c3; c1 stays 0
    c.coefficientErrors[0] = Stored(errors[0]);
    c.coefficientErrors[1] = Stored(errors[1]);
    for (int i = 0; i < count; ++i) {
        c.fittedPh[i] = Stored(fitted[i]);
        c.residual[i] = Stored(residuals[i]);
    }
    c.standardError = Stored(se);
    c.rSquared = Stored(r2);
    c.r = Stored(r);
}

// Shifts the default slope so that the curve passes exactly through the pair, which is why the
// fitted pH is simply the entered one. For (100, 8.0), c0 = 8.0 - 1.43 * 2 = 5.14, and the curve
// then predicts 9.43 at an alkalinity of 1000.
void FitOnePair() {
    AlkPhCurveRecord& c = AlkPhCurve;
    for (float& v : c.coefficients)
        v = 0.0f;
    const AlkPhPair& pair = c.pairs[0];
    c.coefficients[3] = kDefaultSlope;
    c.coefficients[0] = pair.ph - kDefaultSlope * std::log10(pair.mAlkalinity);
    c.fittedPh[0] = pair.ph;
}

// Compares exactly, and is also true for a single pair, so callers must test for two or more pairs
// before treating the result as a reason not to fit.
bool ShareOneAlkalinity(int count) {
    for (int i = 1; i < count; ++i)
        if (AlkPhCurve.pairs[i].mAlkalinity != AlkPhCurve.pairs[0].mAlkalinity)
            return false;
    return true;
}

// Reads, filters and shows the pairs, then fits them. False (after a message, with the curve as
// it was before the read) when nothing was fitted.
bool ReadAndFit(HWND dialog) {
    // Must be copied before ReadPairs, which overwrites the record.
    const AlkPhCurveRecord before = AlkPhCurve;
    ReadPairs(dialog);
    // Rewrites all ten rows, so the form shows the packed pairs and the emptied rows read "0.".
    for (int row = 0; row < kRows; ++row)
        ShowRow(dialog, row);
    const int count = AlkPhCurve.validPairs;
    if (AlkPhCurvePresent == 1)
        for (int row = 0; row < count; ++row)
            ShowFitted(dialog, row);
    if (count == 0) {
        MessageBoxA(dialog, kAlkPhNoPairText, "WARNING", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Only the record is put back; the boxes keep the entered pairs, so the user can correct them.
    if (count >= 2 && ShareOneAlkalinity(count)) {
        // One alkalinity leaves the regression's normal matrix singular: keep the old curve.
        AlkPhCurve = before;
        MessageBoxA(dialog, kAlkPhOneAlkalinityText, "WARNING", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (count >= 2)
        FitPairs(count);
    else
        FitOnePair();
    MarkFitted();
    for (int row = 0; row < count; ++row)
        ShowFitted(dialog, row);
    return true;
}

void OpenHelp(HWND dialog) {
    HWND help = CreateWindowExA(0, kAlkHelpClass, "ALkalinity - pH Curve Help Screen",
                                WS_VISIBLE | WS_BORDER | WS_POPUP | WS_CAPTION, 0, 0, CW_USEDEFAULT,
                                CW_USEDEFAULT, dialog, nullptr, AppInstance, nullptr);
    if (help == nullptr)
        return;
    // A popup window gets no usable size from CW_USEDEFAULT, so maximizing is what makes it fill
    // the screen.
    ShowWindow(help, SW_SHOWMAXIMIZED);
    UpdateWindow(help);
}

void OnCommand(HWND dialog, int id) {
    switch (id) {
    case kAlkPhModel:
        ReadAndFit(dialog);
        return;
    case kAlkPhGraph:
        // The result is ignored: after a refusal for one shared alkalinity, the graph works from
        // the restored earlier curve.
        ReadAndFit(dialog);
        ShowAlkGraph(dialog);
        return;
    case IDOK:
        // A refused fit leaves the dialog open, and the workspace counts as modified only once a
        // fit succeeded.
        if (ReadAndFit(dialog)) {
            WorkspaceModified = 1;
            EndDialog(dialog, 1);
        }
        return;
    case IDCANCEL:
        // The curve, its present flag and the blend 2D flag as the dialog found them.
        AlkPhCurve = OpeningCurve;
        AlkPhCurvePresent = OpeningPresent;
        ComputedFlags.blendCycled2D = OpeningBlend2D;
        EndDialog(dialog, 1);
        return;
    case kAlkPhHelp:
        OpenHelp(dialog);
        return;
    default:
        return;
    }
}

} // namespace

void ShowMemoryError() {
    MessageBoxA(nullptr, "A MEMORY ERROR HAS OCCURRED - CONTACT TECH SUPPORT", "FATAL ERROR",
                MB_OK | MB_ICONINFORMATION);
}

// Formats to a number of significant digits, drops trailing zeros and keeps the decimal point.
// With 6 digits, 8.25 gives "8.25", 12 gives "12." and 0.05 gives "5.e-02".
std::string FormatCurveNumber(double value, int digits) {
    if (value == 0.0)
        return "0.";
    char text[48];
    const double magnitude = std::fabs(value);
    if (magnitude >= 0.1 && magnitude < std::pow(10.0, digits)) {
        const int decade = static_cast<int>(std::floor(std::log10(magnitude)));
        int decimals = digits - 1 - decade;
        // log10 can round up to the next whole number just below a power of ten, giving -1 here,
        // and printf treats a negative precision as if none were given.
        if (decimals < 0)
            decimals = 0;
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        std::string s = text;
        if (s.find('.') == std::string::npos)
            return s + ".";
        // The point ends the trimming, so zeros of the whole part survive: "100.000" becomes
        // "100.".
        while (s.back() == '0')
            s.pop_back();
        return s;
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    std::string s = text;
    const std::size_t e = s.find('e');
    // The exponent is split off first, so trimming cannot eat its zeros, as in "e+10".
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') == std::string::npos)
        mantissa += ".";
    while (mantissa.back() == '0')
        mantissa.pop_back();
    return mantissa + s.substr(e);
}

// Fits the stored pairs without the dialog. They are not filtered here, so their alkalinities must
// already be above 0. With no pair, or several sharing one alkalinity, the curve and its flags
// stay as they are and no message appears.
void FitAlkPhCurve() {
    const int count = AlkPhCurve.validPairs;
    if (count >= 2 && !ShareOneAlkalinity(count)) {
        FitPairs(count);
        MarkFitted();
    } else if (count == 1) {
        FitOnePair();
        MarkFitted();
    }
    WorkspaceModified = 1;
}

INT_PTR AlkpH(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_COMMAND: {
        // Only the control id is looked at. The Escape key also arrives as IDCANCEL and so
        // restores the opening curve.
        const int id = LOWORD(wParam);
        OnCommand(dialog, id);
        return id == IDOK || id == IDCANCEL ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

void OpenAlkPhDialog(HWND owner) {
    RECT client{};
    GetClientRect(MainWindow != nullptr ? MainWindow : owner, &client);
    // The form follows the window height: up to 800 pixels small, up to 1000 medium, 1001 to 1199
    // the standard one, and from 1200 large.
    const int h = client.bottom - client.top;
    const int form = h <= 800    ? kDialogAlkPhSmall
                     : h <= 1000 ? kDialogAlkPhMedium
                     : h < 1200  ? kDialogAlkPh
                                 : kDialogAlkPhLarge;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(form), owner, AlkpH, 0);
}
