// ChooseGraphs and ChooseGraphsDlgProc: the list of graph kinds, its heading skips and the choice.
#include "scenarios/graph_chooser.h"

#include "engine/product_record.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "products/product_selection.h"
#include "resources/dialog_choose_graphs.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

// Shows a modal list of 60 graph lines and turns the picked line into one graph kind or a group of
// four. The list index doubles as the line number, so the heading table, the line texts and the
// arithmetic that maps a line to a kind must stay in step. ChooseGraphs runs the dialog; its
// procedure fills the list, steps off headings as the selection moves, and passes OK or a double
// click to Confirm, which writes GraphChoice. Once the dialog has closed, ChooseGraphs copies
// GraphChoice into GraphSlots.
int ChooserSelection = 0;
int ChooserLastIndex = 0;

const StartValues kStartValues(RecordGroup::Program, ChooserSelection, ChooserLastIndex);

namespace {

// Lines 0..51 of the list; "\x19" is the OEM font's down arrow (momentary excess).
const char* const kFixedLines[] = {
    "SATURATION LEVEL",            // 0
    "  Calcite x Sat.",            // 1
    "  Aragonite x Sat.",          // 2
    "  Anhydrite x Sat.",          // 3
    "  Gypsum x Sat.",             // 4
    "  Calcium PO4 x Sat.",        // 5
    "  Hydroxyapatite x Sat.",     // 6
    "  Ca polyphosphate x Sat.",   // 7
    "  Zinc phosphate x Sat.",     // 8
    "  Zn ppyrophosphate x Sat.",  // 9
    "  Fluorite x Sat.",           // 10
    "  Silica x Sat.",             // 11
    "  Brucite x Sat.",            // 12
    "  Magnesium silicate x Sat.", // 13
    "  Ferric hydroxide x Sat.",   // 14
    "  Siderite x Sat.",           // 15
    "  Strengite x Sat.",          // 16
    "COMMON INDICES",              // 17
    "  Langelier Index",           // 18
    "  Ryznar Index",              // 19
    "  Puckorius Practical Index", // 20
    "  Larson-Skold Index",        // 21
    "  C.C.P.P.",                  // 22
    "FREE ION MOMENTARY EXCESS",   // 23
    "  Calcite \x19",              // 24
    "  Aragonite \x19",            // 25
    "  Anhydrite \x19",            // 26
    "  Gypsum \x19",               // 27
    "  Ca3(PO4)2 \x19",            // 28
    "  Ca5(PO4)3(OH) \x19",        // 29
    "  Ca2(P2O7) \x19",            // 30
    "  Zn3(PO4)2 \x19",            // 31
    "  Zn2(P2O7) \x19",            // 32
    "  Fluorite \x19",             // 33
    "  Silica \x19",               // 34
    "  Brucite \x19",              // 35
    "  MgSiO3 \x19",               // 36
    "  Fe(OH)3 \x19",              // 37
    "  FeCO3 \x19",                // 38
    "  FePO4*2H2O \x19",           // 39
    "CONVENIENT GROUPS",           // 40
    "  Common Foulants Group",     // 41
    "  Common Indices Group",      // 42
    "  Calcium Carbonate Group",   // 43
    "CHEMICAL PROPERTIES",         // 44
    "  Max Lead Solubility",       // 45
    "  Max Copper Solubility",     // 46
    "  Max Zinc Solubility",       // 47
    "  Max PPO4 Solubility",       // 48
    "  Max PO4 Solubility",        // 49
    "  D.I.C.",                    // 50
    "TREATMENT REQUIREMENTS",      // 51
};
// GraphChoiceLine reads lines below 52 from this table and computes 52 to 59, so an added or
// removed entry would shift the later line numbers.
static_assert(std::size(kFixedLines) == 52);

// Ascending line numbers, repeated as the thresholds in HeadingsAbove; change both together. 54
// and 57 lie past the fixed table, among the computed lines.
constexpr int kHeadings[] = {0, 17, 23, 40, 44, 51, 54, 57};

// The three groups of four (lines 41..43).
constexpr std::int16_t kGroups[3][4] = {{3, 4, 0, 2}, {31, 18, 10, 11}, {11, 31, 0, 10}};

const char* AcidLine() {
    static const char* const kAcids[] = {"  Sulfuric Acid", "  Hydrochloric Acid",
                                         "  Carbon Dioxide", "     Nitric Acid"};
    // The stored choice is range-checked before it indexes the four names; a value outside 0 to 3
    // gives the inactive text.
    const int choice = UnitSettings.acidChoice;
    if ((PhControlMode == 1 || PhControlMode == 3) && choice >= 0 && choice < 4)
        return kAcids[choice];
    return "  Acid pH Control Inactive";
}

const char* AlkaliLine() {
    static const char* const kAlkalis[] = {
        "  Lime",         "  Soda Ash",       "  Sodium Bicarbonate",
        "  Caustic Soda", "  Caustic Potash", "  Limestone"};
    const int choice = UnitSettings.alkaliChoice;
    // Mode 3 runs both controls, so it satisfies this test and the acid one; mode 1 leaves this
    // line inactive.
    if ((PhControlMode == 2 || PhControlMode == 3) && choice >= 0 && choice < 6)
        return kAlkalis[choice];
    return "  Alkali pH Control Inactive";
}

// Line 54: a heading by product one's model class; a class above 2 keeps the dosage name.
const char* DosageHeading() {
    // The product flag is tested first, so the record's model class is looked up only when a
    // product is selected.
    if (AnyProductSelected != 0 && ModelClassOf(ProductOne.record) == 2)
        return "CORROSION RATE PREDICTION";
    return "INHIBITOR DOSAGE";
}

std::string SlotLine(std::int16_t selected, const ProductRecord& record, const char* none) {
    if (selected == 0)
        return none;
    // One space is put before the record's name, which sets it in from the headings.
    std::string line(1, ' ');
    line.append(FieldText(record.name));
    return line;
}

bool AcidActive() {
    return PhControlMode == 1 || PhControlMode == 3;
}

bool AlkaliActive() {
    return PhControlMode == 2 || PhControlMode == 3;
}

int HeadingsAbove(int u) {
    return u < 17   ? 1
           : u < 23 ? 2
           : u < 40 ? 3
           : u < 44 ? 4
           : u < 51 ? 5
           : u < 54 ? 6
           : u < 57 ? 7
                    : 8;
}

// Unused places are set to -1, the empty kind, so nothing of an earlier group of four stays
// behind.
void SetSingle(std::int16_t kind) {
    GraphChoice.Lead = 0;
    GraphChoice.Count = 1;
    GraphChoice.Kinds[0] = kind;
    GraphChoice.Kinds[1] = GraphChoice.Kinds[2] = GraphChoice.Kinds[3] = -1;
}

// LB_GETCURSEL returns -1 when no line is selected; callers have to allow for that.
int SelectedLine(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, kChooseGraphsList, LB_GETCURSEL, 0, 0));
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so a move made here does not run SkipHeading.
void SelectLine(HWND dialog, int line) {
    SendDlgItemMessageA(dialog, kChooseGraphsList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

// A product or metallurgy line whose slot is empty: the slot is chosen at once.
void ChooseProductInto(HWND dialog, std::int16_t& target, int& changed) {
    // The target flag is 1 only while ChooseProduct runs, so it must be raised before the call and
    // lowered after it.
    target = 1;
    changed = ChooseProduct(dialog);
    target = 0;
}

// Works as ChooseProductInto does, but keeps no result of the call.
void ChooseMetalInto(HWND dialog, std::int16_t& target) {
    target = 1;
    ChooseMetal(dialog);
    target = 0;
}

// OK or a double click: true when the dialog ends.
bool Confirm(HWND dialog) {
    const int u = SelectedLine(dialog);
    if (u < 0 || u >= GraphChoiceLineCount)
        return false; // nothing selected: the dialog stays open
    // OK on a heading moves to the line below it and waits for another confirmation.
    if (IsGraphChoiceHeading(u)) {
        SelectLine(dialog, u + 1);
        return false;
    }
    ChooserSelection = u;
    const int c = u - HeadingsAbove(u);
    if (c < 37) {
        SetSingle(GraphChoiceCodes[c]);
    } else if (c <= 39) {
        GraphChoice.Lead = 0;
        GraphChoice.Count = 4;
        std::copy(std::begin(kGroups[c - 37]), std::end(kGroups[c - 37]), GraphChoice.Kinds);
    } else if (c <= 45) {
        SetSingle(GraphChoiceCodes[c - 3]);
    } else if (c == 46 || c == 47) {
        if (!(c == 46 ? AcidActive() : AlkaliActive())) {
            SelectLine(dialog, u + 1);
            return false;
        }
        SetSingle(c == 46 ? 90 : 91);
    } else if (c == 48) {
        // The kind is set before the slot is looked at, and the dialog ends whatever ChooseProduct
        // returns.
        SetSingle(89);
        if (SlotFlags.productOne == 0)
            ChooseProductInto(dialog, ProductOneTarget, ProductOneChanged);
    } else if (c == 49) {
        SetSingle(88);
        if (SlotFlags.productTwo == 0)
            ChooseProductInto(dialog, ProductTwoTarget, ProductTwoChanged);
    } else if (c == 50) {
        SetSingle(94);
        if (SlotFlags.metalOne == 0)
            ChooseMetalInto(dialog, MetalOneTarget);
    } else {
        SetSingle(93);
        if (SlotFlags.metalTwo == 0)
            ChooseMetalInto(dialog, MetalTwoTarget);
    }
    // Reached only by an accepted choice; the refusals above return earlier and leave this flag
    // alone.
    OrientationDone = 0;
    return true;
}

// A heading was selected: move off it, up when coming from below, else down.
void SkipHeading(HWND dialog) {
    const int u = SelectedLine(dialog);
    if (!IsGraphChoiceHeading(u))
        return;
    const int next = (ChooserLastIndex >= u && u != 0) ? u - 1 : u + 1;
    SelectLine(dialog, next);
    ChooserLastIndex = next;
}

} // namespace

// Accepts any number: -1, for no selection, is not in the table and gives false, which SkipHeading
// relies on.
bool IsGraphChoiceHeading(int line) {
    return std::find(std::begin(kHeadings), std::end(kHeadings), line) != std::end(kHeadings);
}

std::string GraphChoiceLine(int line) {
    if (line >= 0 && line < 52)
        return kFixedLines[line];
    switch (line) {
    case 52:
        return AcidLine();
    case 53:
        return AlkaliLine();
    case 54:
        return DosageHeading();
    case 55:
        return SlotLine(SlotFlags.productOne, ProductOne.record, "  Select Product 1");
    case 56:
        return SlotLine(SlotFlags.productTwo, ProductTwo.record, "  Select Product 2");
    case 57:
        return "CORROSION RATE PREDICTION";
    case 58:
        return SlotLine(SlotFlags.metalOne, MetalOne.record, "  Select Metallurgy 1");
    case 59:
        return SlotLine(SlotFlags.metalTwo, MetalTwo.record, "  Select Metallurgy 2");
    default:
        return "";
    }
}

INT_PTR CALLBACK ChooseGraphsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // The arrow character \x19 in the excess lines needs an OEM font to show as an arrow.
        SendDlgItemMessageA(dialog, kChooseGraphsList, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(OEM_FIXED_FONT)), 0);
        // Lines are added in number order because the list index is later read back as the line
        // number.
        for (int line = 0; line < GraphChoiceLineCount; ++line) {
            const std::string text = GraphChoiceLine(line);
            SendDlgItemMessageA(dialog, kChooseGraphsList, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(text.c_str()));
        }
        // The last selection survives between openings; 0 is a heading and cannot be chosen, so it
        // becomes 1.
        if (ChooserSelection <= 0 || ChooserSelection >= GraphChoiceLineCount)
            ChooserSelection = 1;
        SelectLine(dialog, ChooserSelection);
        ChooserLastIndex = ChooserSelection;
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kChooseGraphsList && code == LBN_SELCHANGE) {
            SkipHeading(dialog);
            return TRUE;
        }
        if (id == IDOK || (id == kChooseGraphsList && code == LBN_DBLCLK)) {
            // The dialog closes only if Confirm accepted the line; otherwise it stays open with
            // the selection Confirm left.
            if (Confirm(dialog))
                EndDialog(dialog, 0);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

void ChooseGraphs(HWND owner) {
    RegisterDialogTemplate(ChooseGraphsTemplate());
    // The call returns only after the dialog has ended, so GraphChoice is settled when it is
    // copied below. OK and Cancel both end with 0, and the result is not read.
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogChooseGraphs), owner, ChooseGraphsDlgProc,
                    0);
    // The clamp keeps the count within the four slots. A single kind k gives k, -1, -1, -1.
    const int count = std::clamp<int>(GraphChoice.Count, 0, 4);
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = i < count ? GraphChoice.Kinds[i] : static_cast<std::int16_t>(-1);
}
