// ParameterListDlgProc and PickParameter: the parameter list, its heading skips and the choice.
#include "graphs/parameter_list.h"

#include "engine/minerals.h"
#include "engine/start_values.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "resources/dialog_parameter_list.h"
#include "state/app_state.h"

#include <algorithm>
#include <iterator>

namespace {

// A line's place in kLines is also its index in the list box, and the sign of code alone tells a
// heading from a parameter.
struct ParameterLine {
    const char* text;
    int code; // GraphKind: a ResultVector slot; -1 for a heading
};

// The list, line by line, each parameter with the ResultVector slot it plots.
constexpr ParameterLine kLines[] = {
    {"SATURATION LEVEL", -1},                                                     // 0
    {"Calcite x Sat.", SaturationSlotOf(Mineral::Calcite)},                       // 1
    {"Aragonite x Sat.", SaturationSlotOf(Mineral::Aragonite)},                   // 2
    {"Anhydrite x Sat.", SaturationSlotOf(Mineral::Anhydrite)},                   // 3
    {"Gypsum x Sat.", SaturationSlotOf(Mineral::Gypsum)},                         // 4
    {"Calcium PO4 x Sat.", SaturationSlotOf(Mineral::TricalciumPhosphate)},       // 5
    {"Hydroxyapatite x Sat.", SaturationSlotOf(Mineral::Hydroxyapatite)},         // 6
    {"Ca pyrophosphate x Sat.", SaturationSlotOf(Mineral::CalciumPyrophosphate)}, // 7
    {"Zinc phosphate x Sat.", SaturationSlotOf(Mineral::ZincPhosphate)},          // 8
    {"Fluorite x Sat.", SaturationSlotOf(Mineral::Fluorite)},                     // 9
    {"Silica x Sat.", SaturationSlotOf(Mineral::Silica)},                         // 10
    {"Brucite x Sat.", SaturationSlotOf(Mineral::Brucite)},                       // 11
    {"Magnesium silicate x Sat.", SaturationSlotOf(Mineral::MagnesiumSilicate)},  // 12
    {"Ferric hydroxide x Sat.", SaturationSlotOf(Mineral::FerricHydroxide)},      // 13
    {"Siderite x Sat.", SaturationSlotOf(Mineral::Siderite)},                     // 14
    {"Strengite x Sat.", SaturationSlotOf(Mineral::Strengite)},                   // 15
    {"COMMON INDICES", -1},                                                       // 16
    {"Langelier Index", 10},                                                      // 17
    {"Ryznar Index", 11},                                                         // 18
    {"Puckorius Practical Index", 31},                                            // 19
    {"Larson-Skold Index", 18},                                                   // 20
    {"C.C.P.P.", 47},                                                             // 21
    {"FREE ION MOMENTARY EXCESS", -1},                                            // 22
    {"Calcite excess", ExcessSlotOf(Mineral::Calcite)},                           // 23
    {"Aragonite excess", ExcessSlotOf(Mineral::Aragonite)},                       // 24
    {"Anhydrite excess", ExcessSlotOf(Mineral::Anhydrite)},                       // 25
    {"Gypsum excess", ExcessSlotOf(Mineral::Gypsum)},                             // 26
    {"Ca3(PO4)2 excess", ExcessSlotOf(Mineral::TricalciumPhosphate)},             // 27
    {"Ca5(PO4)3(OH) excess", ExcessSlotOf(Mineral::Hydroxyapatite)},              // 28
    {"Ca2(P2O7) excess", ExcessSlotOf(Mineral::CalciumPyrophosphate)},            // 29
    {"Zn3(PO4)2 excess", ExcessSlotOf(Mineral::ZincPhosphate)},                   // 30
    {"Fluorite excess", ExcessSlotOf(Mineral::Fluorite)},                         // 31
    {"Silica excess", ExcessSlotOf(Mineral::Silica)},                             // 32
    {"Brucite excess", ExcessSlotOf(Mineral::Brucite)},                           // 33
    {"MgSiO3 excess", ExcessSlotOf(Mineral::MagnesiumSilicate)},                  // 34
    {"Fe(OH)3 excess", ExcessSlotOf(Mineral::FerricHydroxide)},                   // 35
    {"FeCO3 excess", ExcessSlotOf(Mineral::Siderite)},                            // 36
    {"FePO4*2H2O excess", ExcessSlotOf(Mineral::Strengite)},                      // 37
    {"OTHER PARAMETERS", -1},                                                     // 38
    {"Zn pyrophosphate x Sat.", SaturationSlotOf(Mineral::ZincPyrophosphate)},    // 39
    {"Zn2(P2O7) excess", ExcessSlotOf(Mineral::ZincPyrophosphate)},               // 40
    {"Calcium oxalate x Sat.", SaturationSlotOf(Mineral::CalciumOxalate)},        // 41
    {"Calcium oxalate excess", ExcessSlotOf(Mineral::CalciumOxalate)},            // 42
    {"Zinc hydroxide x Sat.", SaturationSlotOf(Mineral::ZincHydroxide)},          // 43
    {"Zinc hydroxide excess", ExcessSlotOf(Mineral::ZincHydroxide)},              // 44
    {"Zinc carbonate x Sat.", SaturationSlotOf(Mineral::ZincCarbonate)},          // 45
    {"Zinc carbonate excess", ExcessSlotOf(Mineral::ZincCarbonate)},              // 46
    {"Max Lead Solubility", 49},                                                  // 47
    {"Max Copper Solubility", 50},                                                // 48
    {"Max Zinc Solubility", 51},                                                  // 49
    {"Max PPO4 Solubility", 52},                                                  // 50
    {"Max PO4 Solubility", 53},                                                   // 51
    {"D.I.C.", 48},                                                               // 52
    {"Total Calcium", 6},                                                         // 53
    {"Free Calcium", 7},                                                          // 54
    {"Total Carbonate", 8},                                                       // 55
    {"Free Carbonate", 9},                                                        // 56
    {"Total Phosphate", 16},                                                      // 57
    {"Free Phosphate", 17},                                                       // 58
    {"Bicarbonate", 27},                                                          // 59
    {"M Alkalinity", 28},                                                         // 60
    {"Carbonate", 29},                                                            // 61
    {"P Alkalinity", 30},                                                         // 62
    {"Calculated T.D.S.", 35},                                                    // 63
    {"Conductivity", 32},                                                         // 64
    {"Alkalinity from the charge sum", 69},                                       // 65
};
// The range checks use ParameterListLineCount, so a line added to the table without raising the
// count stops the build.
static_assert(std::size(kLines) == ParameterListLineCount);

// The line selected when the list opens and the line against which the skip direction over a
// heading is decided.
int ParameterSelection = 1;
// Both positions outlive the dialog, as do the two answers below, because the dialog procedure
// keeps no state of its own.
int ParameterLastIndex = 1;
// Where PickParameter's dialog puts its answer.
int PickedCode = -1;
// PickParameter reads the answer from these two after the modal dialog has ended; the value given
// to EndDialog is not used.
std::string PickedText;

// Objects of one file are initialised in the order of their declaration, so this stands below the
// variables it is given.
const StartValues kStartValues(RecordGroup::Program, ParameterSelection, ParameterLastIndex,
                               PickedCode, PickedText);

// LB_GETCURSEL gives -1 when nothing is selected. Both callers cope with it: it is no heading, and
// Confirm refuses it.
int SelectedLine(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, kParameterListBox, LB_GETCURSEL, 0, 0));
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so moving the selection from SkipHeading does not call
// SkipHeading again.
void SelectLine(HWND dialog, int line) {
    SendDlgItemMessageA(dialog, kParameterListBox, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

// A heading was selected: move off it, up when coming from below, else down.
void SkipHeading(HWND dialog) {
    const int u = SelectedLine(dialog);
    // An empty selection leaves here too, as -1 is outside the list and so not a heading.
    if (!IsParameterListHeading(u))
        return;
    const int next = (ParameterLastIndex >= u && u != 0) ? u - 1 : u + 1;
    SelectLine(dialog, next);
    ParameterLastIndex = next;
}

// True when a parameter was taken (the dialog then ends).
bool Confirm(HWND dialog) {
    const int u = SelectedLine(dialog);
    // Without a selection nothing is taken and the dialog stays open.
    if (u < 0 || u >= ParameterListLineCount)
        return false;
    if (IsParameterListHeading(u)) {
        SelectLine(dialog, u + 1);
        return false;
    }
    // Remembered beyond this dialog: WM_INITDIALOG selects this line again at the next opening.
    ParameterSelection = u;
    PickedCode = kLines[u].code;
    PickedText = kLines[u].text;
    return true;
}

} // namespace

std::string ParameterListLine(int line) {
    if (line < 0 || line >= ParameterListLineCount)
        return "";
    return IsParameterListHeading(line) ? kLines[line].text : std::string("  ") + kLines[line].text;
}

bool IsParameterListHeading(int line) {
    // The range is tested before the table is read, so a caller may pass any number, the -1 of an
    // empty selection included.
    return line >= 0 && line < ParameterListLineCount && kLines[line].code < 0;
}

int ParameterListCode(int line) {
    // -1 covers both a heading and a line outside the list; a caller that must tell them apart
    // asks IsParameterListHeading.
    return line >= 0 && line < ParameterListLineCount ? kLines[line].code : -1;
}

INT_PTR CALLBACK ParameterListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // The font is a stock object, so nothing has to delete it when the dialog closes. The
        // final 0 asks for no immediate redraw, as the list is still empty.
        SendDlgItemMessageA(dialog, kParameterListBox, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(OEM_FIXED_FONT)), 0);
        // SkipHeading and Confirm use the list box index directly in kLines, so the lines go in by
        // table order and the box must not sort them.
        for (int line = 0; line < ParameterListLineCount; ++line) {
            const std::string text = ParameterListLine(line);
            SendDlgItemMessageA(dialog, kParameterListBox, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(text.c_str()));
        }
        if (IsParameterListHeading(ParameterSelection) || ParameterSelection < 0 ||
            ParameterSelection >= ParameterListLineCount)
            ParameterSelection = 1;
        SelectLine(dialog, ParameterSelection);
        // The skip direction is first judged from the line the list opens on.
        ParameterLastIndex = ParameterSelection;
        // TRUE lets Windows give the focus to the first control that can take it.
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // The list box reports other events under the same id, so the notification code has to
        // match as well.
        if (id == kParameterListBox && code == LBN_SELCHANGE) {
            SkipHeading(dialog);
            return TRUE;
        }
        if (id == IDOK || (id == kParameterListBox && code == LBN_DBLCLK)) {
            // A refused confirmation still counts as handled: the dialog stays open, with the
            // selection perhaps moved off a heading.
            if (Confirm(dialog))
                EndDialog(dialog, 1);
            return TRUE;
        }
        if (id == IDCANCEL) {
            // ParameterSelection is left alone, so a cancelled list opens on the same line next
            // time.
            PickedCode = -1;
            PickedText.clear();
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

int PickParameter(HWND owner, std::string* text) {
    // DialogBoxParamA asks for the template by its id, so the template has to be registered first.
    RegisterDialogTemplate(ParameterListTemplate());
    // Clearing the answer beforehand makes a dialog that fails to open look like a cancelled one:
    // -1 and an empty text.
    PickedCode = -1;
    PickedText.clear();
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogParameterList), owner,
                    ParameterListDlgProc, 0);
    // A caller that wants just the code passes null. Otherwise text is overwritten even after
    // Cancel.
    if (text != nullptr)
        *text = PickedText;
    return PickedCode;
}
