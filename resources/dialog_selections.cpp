/*
 * Describes four dialogs in which the user ticks result windows to open or report rows to print,
 * and hands out for each a template and the list of its selectable items. Constant tables tie a
 * control to a flag entry and a caption; one pass of Build turns groups of them into both the item
 * list and the controls, so the two match. Each dialog is a function-local static, made at the
 * first request for either half, after which its template is pointed at its controls. The
 * accessors can be called in any order. No selection state is kept here.
 */
#include "resources/dialog_selections.h"

#include "engine/minerals.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

#include <vector>

namespace {

// A group of items in one column: a group box (when it has a caption) around its items, one
// item every 10 dialog units.
struct Group {
    // Null for a group without a frame; the items then start exactly at x, y.
    const char* caption;
    // The control id of the group box itself, -1 where nothing needs to address it. Unused when
    // there is no caption.
    int id;
    short x, y, width;
    // Only a view of one of the constant tables below. Build copies the items out, so the Group
    // may be a temporary.
    std::span<const SelectionItem> items;
};

constexpr short kItemPitch = 10;
// Not BS_AUTORADIOBUTTON: that style would clear the other items of the group at each click, and
// several must be able to stay checked.
constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON;

// --- 73 -------------------------------------------------------------------------------------
constexpr SelectionItem kTowerMakeup[] = {
    {600, 0, "Display Makeup Water Analysis Window "},
    {601, 1, "Display Makeup Water Deposition Potential Window"},
};
// The flag entries do not follow the order on screen: this second group holds 10 to 13, while the
// groups after it hold 2 to 9. Always go by the entry, not by an item's position.
constexpr SelectionItem kTowerCycle[] = {
    {643, 10, "Display Makeup Water Analysis Window "},
    {644, 11, "Display Makeup Water Deposition Potential Window"},
    {645, 12, "Display Recirculating Water Analysis versus Cycles (C.R.) Window "},
    {646, 13, "Display Recirculating Water Deposition Potential vs Cycles (C.R.) "},
};
// Control 604 is skipped because it is the group box around these items; 607 and 642 are likewise
// the boxes of the pH and cycle groups.
constexpr SelectionItem kTowerTemperature[] = {
    {602, 2, "Display Makeup Water Analysis Window "},
    {603, 3, "Display Makeup Water Deposition Potential Window"},
    {605, 4, "Display Recirculating Water Analysis versus Temperature Window "},
    {606, 5, "Display Recirculating Water Deposition Potential vs Temperature "},
};
constexpr SelectionItem kTowerPh[] = {
    {608, 6, "Display Makeup Water Analysis Window "},
    {609, 7, "Display Makeup Water Deposition Potential Window"},
    {610, 8, "Display Recirculating Water Analysis versus pH Window "},
    {611, 9, "Display Recirculating Water Deposition Potential versus pH Window"},
};

// --- 74 -------------------------------------------------------------------------------------
constexpr SelectionItem kOnceSource[] = {
    {600, 0, "Display Source Water Analysis Window "},
    {601, 1, "Display Source Water Deposition Potential Window"},
};
// The control numbers repeat those of the cooling tower dialog. That works because an id has to be
// unique only within its own dialog.
constexpr SelectionItem kOnceTemperature[] = {
    {602, 2, "Display Source Water Analysis Window "},
    {603, 3, "Display Source Water Deposition Potential Window"},
    {605, 4, "Display Water Analysis versus Temperature Window "},
    {606, 5, "Display Water Deposition Potential versus Temperature Window"},
};
constexpr SelectionItem kOncePh[] = {
    {608, 6, "Display Source Water Analysis Window "},
    {609, 7, "Display Source Water Deposition Potential Window"},
    {610, 8, "Display Water Analysis versus pH Window "},
    {611, 9, "Display Water Deposition Potential versus pH Window"},
};

// --- 75 -------------------------------------------------------------------------------------
constexpr SelectionItem kIonsLeft[] = {
    {660, 0, "Calcium"},         {661, 1, "Magnesium"}, {662, 2, "Sodium"},
    {663, 3, "Potassium"},       {664, 4, "Ammonia"},   {665, 5, "Aluminum"},
    {666, 29, "Zinc"},           {667, 6, "Iron"},      {668, 31, "Manganese"},
    {669, 7, "Boron"},           {684, 19, "Dosage"},   {683, 18, "Calculated T.D.S."},
    {685, 20, "Corrosion Rate"},
};
// Together the two columns use entries 0 to 20 and 27 to 31, so the flag array behind this dialog
// needs at least 32 entries. The table's order is the order on screen, which is why 682 may stand
// before 681.
constexpr SelectionItem kIonsRight[] = {
    {670, 8, "Chloride"},
    {671, 9, "Sulfate"},
    {672, 10, "Acidity (or CO2)"},
    {673, 11, "M Alkalinity (or HCO3)"},
    {674, 12, "P Alkalinity (or CO3)"},
    {675, 27, "Oxalate"},
    {676, 28, "Cyanide"},
    {677, 13, "Silica"},
    {678, 14, "Sulfide"},
    {679, 15, "Phosphate"},
    {680, 30, "Pyrophosphate"},
    {682, 17, "Fluoride"},
    {681, 16, "Nitrate"},
};

// --- 76 -------------------------------------------------------------------------------------
// A mineral's item shows the print-selection entry of its saturation or momentary excess rows.
constexpr SelectionItem SaturationItem(int control, Mineral m, const char* caption) {
    // The entry is read from the engine's mineral row at compile time, so a renumbered flag
    // carries over to the dialog without a change here.
    return {control, MineralRowOf(m).saturationFlag, caption};
}
constexpr SelectionItem ExcessItem(int control, Mineral m, const char* caption) {
    return {control, MineralRowOf(m).excessFlag, caption};
}

constexpr SelectionItem kSaturation[] = {
    SaturationItem(690, Mineral::Calcite, "Calcite"),
    SaturationItem(691, Mineral::Aragonite, "Aragonite"),
    SaturationItem(693, Mineral::CalciumOxalate, "Calcium oxalate"),
    SaturationItem(694, Mineral::Anhydrite, "Anhydrite"),
    SaturationItem(695, Mineral::Gypsum, "Gypsum"),
    SaturationItem(724, Mineral::Fluorite, "Fluorite"),
    SaturationItem(699, Mineral::TricalciumPhosphate, "Tricalcium phosphate"),
    SaturationItem(700, Mineral::Hydroxyapatite, "Hydroxyapatite"),
    SaturationItem(701, Mineral::CalciumPyrophosphate, "Ca pyrohposphate"),
    SaturationItem(706, Mineral::ZincPhosphate, "Trizinc phosphate"),
    SaturationItem(696, Mineral::Silica, "Amorphous Silica"),
    SaturationItem(697, Mineral::Brucite, "Brucite"),
    SaturationItem(698, Mineral::MagnesiumSilicate, "Magnesium Silicate"),
    SaturationItem(702, Mineral::FerricHydroxide, "Iron hydroxide"),
    SaturationItem(703, Mineral::Strengite, "Strengite"),
    SaturationItem(722, Mineral::Siderite, "Siderite"),
};
// Lists the same sixteen minerals in the same order as kSaturation, so that each mineral stands on
// one line across both columns. Keep them in step when adding one. The control ids have no fixed
// offset between the two: Calcite is 690 and 708, Fluorite 724 and 725.
constexpr SelectionItem kExcess[] = {
    ExcessItem(708, Mineral::Calcite, "Calcite"),
    ExcessItem(709, Mineral::Aragonite, "Aragonite"),
    ExcessItem(711, Mineral::CalciumOxalate, "Calcium oxalate"),
    ExcessItem(712, Mineral::Anhydrite, "Anhydrite"),
    ExcessItem(713, Mineral::Gypsum, "Gypsum"),
    ExcessItem(725, Mineral::Fluorite, "Fluorite"),
    ExcessItem(717, Mineral::TricalciumPhosphate, "Tricalcium phosphate"),
    ExcessItem(718, Mineral::Hydroxyapatite, "Hydroxyapatite"),
    ExcessItem(719, Mineral::CalciumPyrophosphate, "Ca pyrohposphate"),
    ExcessItem(728, Mineral::ZincPhosphate, "Trizinc phosphate"),
    ExcessItem(714, Mineral::Silica, "Amorphous Silica"),
    ExcessItem(715, Mineral::Brucite, "Brucite"),
    ExcessItem(716, Mineral::MagnesiumSilicate, "Magnesium Silicate"),
    ExcessItem(720, Mineral::FerricHydroxide, "Iron hydroxide"),
    ExcessItem(721, Mineral::Strengite, "Strengite"),
    ExcessItem(723, Mineral::Siderite, "Siderite"),
};
// The entries jump from 32 to 48; 45 to 47, 50 and 51 belong to the solubilities in the next
// table.
constexpr SelectionItem kIndices[] = {
    {730, 26, "Langelier Saturation "},
    {731, 27, "Ryznar Stability Index"},
    {732, 28, "Puckorius (Practical)"},
    {733, 29, "Larson-Skold Index"},
    {734, 30, "Free vs Total Calcium"},
    {735, 31, "Free vs Total Carbonate"},
    {736, 32, "Free vs Total PO4"},
    {737, 48, "C.C.P.P."},
    {738, 49, "D.I.C."},
};
constexpr SelectionItem kSolubilities[] = {
    {740, 46, "Copper solubility"}, {741, 47, "Lead solubility"}, {739, 45, "Zinc solubility"},
    {744, 50, "PPO4 solubility"},   {743, 51, "PO4 solubility"},
};

// One dialog's items in group order, and its template built from its groups.
struct SelectionDialog {
    // Just the selectable items, so an index here is not an index into controls, which also holds
    // the group boxes and the buttons.
    std::vector<SelectionItem> items;
    std::vector<DialogItemTemplate> controls;
    DialogTemplate dialogTemplate;
};

// Lays out the groups at their given places and adds the button row at the bottom. Nothing checks
// for overlap, so the caller must choose positions that leave room. The controls keep the caption
// pointers, not copies, so captions must outlive the dialog; the string literals used here do.
SelectionDialog Build(int number, const char* caption, short cx, short cy,
                      std::initializer_list<Group> groups, bool selectAll = false) {
    SelectionDialog d;
    for (const Group& g : groups) {
        // Frame height for the items plus 14 units: 11 above the first and 3 below the last. Four
        // items give 54, so a box at y = 40 ends at 94.
        const short boxHeight = static_cast<short>(14 + kItemPitch * g.items.size());
        short x = g.x;
        short y = g.y;
        if (g.caption != nullptr) {
            d.controls.push_back({"BUTTON", g.caption, g.id, g.x, g.y, g.width, boxHeight,
                                  WS_CHILD | WS_VISIBLE | BS_GROUPBOX});
            // Moves the items inside the frame, clear of its caption.
            x = static_cast<short>(g.x + 6);
            y = static_cast<short>(g.y + 11);
        }
        for (const SelectionItem& item : g.items) {
            d.items.push_back(item);
            // Ten units less than the group: with the inset of 6, a framed item ends 4 units short
            // of the frame's right edge.
            d.controls.push_back({"BUTTON", item.caption, item.control, x, y,
                                  static_cast<short>(g.width - 10), 10, kItemStyle});
            y = static_cast<short>(y + kItemPitch);
        }
    }
    // Buttons are 14 high, which leaves 6 units below them. A dialog 233 high has them at 213.
    const short buttonY = static_cast<short>(cy - 20);
    d.controls.push_back({"BUTTON", "OK", 1, 8, buttonY, 50, 14,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
    // Centred between the other two. At a width of 194 it starts at 72, with OK ending at 58 and
    // Cancel starting at 136.
    if (selectAll)
        d.controls.push_back({"BUTTON", "SELECT ALL", kSelectAllItems,
                              static_cast<short>((cx - 50) / 2), buttonY, 50, 14,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON});
    d.controls.push_back({"BUTTON", "Cancel", 2, static_cast<short>(cx - 58), buttonY, 50, 14,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON});
    // The item range stays empty here, because the controls still belong to a local object. The
    // function that keeps the dialog sets it once the vector has its final place.
    d.dialogTemplate = {number,
                        caption,
                        8,
                        "MS Sans Serif",
                        0,
                        0,
                        cx,
                        cy,
                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {}};
    return d;
}

// The templates point into their own control tables, so each dialog is built once and kept.
SelectionDialog& Tower() {
    static SelectionDialog d = [] {
        SelectionDialog b =
            Build(kDialogCoolingTowerWindows,
                  "Select Windows To Display For Cooling Tower Evaluations", 257, 233,
                  {{"After Makeup Water Input", 1680, 5, 4, 247, kTowerMakeup},
                   {"After Cycle Water", 642, 5, 40, 247, kTowerCycle},
                   {"After Vary Cycled Water Temperature", 604, 5, 96, 247, kTowerTemperature},
                   {"After Vary Cycled Water pH", 607, 5, 152, 247, kTowerPh}});
        return b;
    }();
    // Runs at each call but stores the same range every time, since the controls do not change
    // after Build.
    d.dialogTemplate.items = d.controls;
    return d;
}

SelectionDialog& OnceThrough() {
    static SelectionDialog d = Build(kDialogOnceThroughWindows,
                                     "Select Windows To Display For Once Through Waters", 245, 213,
                                     {{"After Source Water Input", -1, 5, 6, 235, kOnceSource},
                                      {"After Vary Temperature", 604, 5, 48, 235, kOnceTemperature},
                                      {"After Vary pH", 607, 5, 110, 235, kOncePh}});
    d.dialogTemplate.items = d.controls;
    return d;
}

// Both groups are unframed, so their thirteen items run from y = 8 to 138, well above the buttons
// at 166. This is the one dialog that asks for SELECT ALL.
SelectionDialog& Ions() {
    static SelectionDialog d =
        Build(kDialogIonsToPrint, "Select Chemistry Items To Print", 194, 186,
              // The right column's alkalinity labels are the longest.
              {{nullptr, -1, 8, 8, 84, kIonsLeft}, {nullptr, -1, 92, 8, 100, kIonsRight}}, true);
    d.dialogTemplate.items = d.controls;
    return d;
}

// The upper frames hold sixteen items each and end at 4 + 174 = 178, so the lower ones start at
// 184. Another mineral adds 10 units, and the lower groups and the dialog's height must then move
// with it.
SelectionDialog& Indicators() {
    static SelectionDialog d =
        Build(kDialogIndicatorsToPrint, "Deposition Indicators To Print", 197, 334,
              {{"Saturation Levels", -1, 4, 4, 93, kSaturation},
               {"Momentary Excess", -1, 100, 4, 93, kExcess},
               // The indices' labels and caption are the longest: their column takes the width
               // the short solubility labels leave.
               {"Simple Indices and Indicators", -1, 4, 184, 107, kIndices},
               {"Maximum Solubilities", -1, 114, 184, 79, kSolubilities}});
    d.dialogTemplate.items = d.controls;
    return d;
}

} // namespace

// The span views the kept dialog and stays valid until the program ends. Its order is that of the
// groups: index 2 is control 643 with flag entry 10.
std::span<const SelectionItem> CoolingTowerWindowItems() {
    return Tower().items;
}
std::span<const SelectionItem> OnceThroughWindowItems() {
    return OnceThrough().items;
}
std::span<const SelectionItem> IonsToPrintItems() {
    return Ions().items;
}
std::span<const SelectionItem> IndicatorsToPrintItems() {
    return Indicators().items;
}

// Comes from the same object as the item list, so each item's control is found in this template.
const DialogTemplate& CoolingTowerWindowsTemplate() {
    return Tower().dialogTemplate;
}
const DialogTemplate& OnceThroughWindowsTemplate() {
    return OnceThrough().dialogTemplate;
}
const DialogTemplate& IonsToPrintTemplate() {
    return Ions().dialogTemplate;
}
const DialogTemplate& IndicatorsToPrintTemplate() {
    return Indicators().dialogTemplate;
}
