// The two plant data dialogs. The tower dialog: identification and the tower inputs on the
// left, the schematic in the middle, the temperatures, the recirculation rate and the balance on
// the right, the buttons along the bottom. The once-through dialog: the schematic on the left,
// the identification and inputs on the right.
#include "resources/dialog_spec.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

using namespace SpecId;

// Plain captions with id -1: they send no clicks and cannot be told apart by id, so a text that
// has to change at run time needs kNotify and an id of its own.
constexpr DWORD kText = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Labels and outputs the procedures address: a click on one sends its command.
constexpr DWORD kNotify = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY;
// Calculated values are static controls, not read-only edits: they take no focus and Tab passes
// them by. Right alignment keeps the figures' last digits in line.
constexpr DWORD kOutput = WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOTIFY | SS_SUNKEN;
// ES_AUTOHSCROLL lets the text grow longer than the visible box, so the width here sets no limit
// on the input.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// BS_PUSHBUTTON is zero, which is why the OK entries can add BS_DEFPUSHBUTTON to this style with a
// plain OR.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// Tab follows the order of this table: the left column, the right column, then the buttons. The
// degree sign and the F are separate literals because F is a hex digit and would otherwise be read
// as part of the \xB0 escape. Units and captions that name a unit have ids, so their text can be
// replaced. The first four flow units count up from FlowUnit1, while the fifth has its own
// constant. The space from about x = 108 to 334 is left free for the schematic, and the buttons
// start at 110 because the cycles field occupies the left end of their line.
constexpr DialogItemTemplate kTowerItems[] = {
    {"BUTTON", "Identification", -1, 4, 4, 102, 70, kGroup},
    {"EDIT", "", Line1, 8, 15, 94, 12, kEdit},
    {"EDIT", "", Line2, 8, 29, 94, 12, kEdit},
    {"EDIT", "", Line3, 8, 43, 94, 12, kEdit},
    {"EDIT", "", Line4, 8, 57, 94, 12, kEdit},
    {"STATIC", "Evaporation %", -1, 6, 80, 100, 8, kText},
    {"EDIT", "", Evaporation, 6, 90, 48, 12, kEdit},
    {"STATIC",
     "per 10 \xB0"
     "F",
     EvaporationUnit, 58, 92, 48, 8, kNotify},
    {"STATIC", "Drift %", -1, 6, 108, 100, 8, kText},
    {"EDIT", "", Drift, 6, 118, 48, 12, kEdit},
    {"STATIC", "Leaks (GPM)", LeaksCaption, 6, 136, 100, 8, kNotify},
    {"EDIT", "", Leaks, 6, 146, 60, 12, kEdit},
    {"STATIC", "Holding Capacity (Gals)", CapacityCaption, 6, 164, 102, 8, kNotify},
    {"EDIT", "", Capacity, 6, 174, 80, 12, kEdit},
    {"STATIC", "Cycles of Concentration", -1, 6, 192, 100, 8, kText},
    {"EDIT", "", Cycles, 6, 202, 48, 12, kEdit},

    {"STATIC", "Return Line Temperature", -1, 338, 8, 110, 8, kText},
    {"EDIT", "", HotTemperature, 338, 18, 54, 12, kEdit},
    {"STATIC",
     "\xB0"
     "F",
     HotUnit, 396, 20, 24, 8, kNotify},
    {"STATIC", "Cold Well Temperature", -1, 338, 36, 110, 8, kText},
    {"EDIT", "", ColdTemperature, 338, 46, 54, 12, kEdit},
    {"STATIC",
     "\xB0"
     "F",
     ColdUnit, 396, 48, 24, 8, kNotify},
    {"STATIC", "Recirculation Rate (GPM)", RecirculationCaption, 338, 64, 116, 8, kNotify},
    {"EDIT", "", Recirculation, 338, 74, 70, 12, kEdit},

    {"BUTTON", "Tower Balance", -1, 334, 94, 122, 104, kGroup},
    {"STATIC", "Makeup", -1, 338, 108, 44, 8, kText},
    {"STATIC", "", Makeup, 382, 107, 40, 10, kOutput},
    {"STATIC", "(GPM)", FlowUnit1, 425, 108, 30, 8, kNotify},
    {"STATIC", "Blowdown", -1, 338, 122, 44, 8, kText},
    {"STATIC", "", Blowdown, 382, 121, 40, 10, kOutput},
    {"STATIC", "(GPM)", FlowUnit1 + 1, 425, 122, 30, 8, kNotify},
    {"STATIC", "Evaporation", -1, 338, 136, 44, 8, kText},
    {"STATIC", "", EvaporationFlow, 382, 135, 40, 10, kOutput},
    {"STATIC", "(GPM)", FlowUnit1 + 2, 425, 136, 30, 8, kNotify},
    {"STATIC", "Drift", -1, 338, 150, 44, 8, kText},
    {"STATIC", "", DriftFlow, 382, 149, 40, 10, kOutput},
    {"STATIC", "(GPM)", FlowUnit1 + 3, 425, 150, 30, 8, kNotify},
    {"STATIC", "Leaks", -1, 338, 164, 44, 8, kText},
    {"STATIC", "", LeaksFlow, 382, 163, 40, 10, kOutput},
    {"STATIC", "(GPM)", FlowUnit5, 425, 164, 30, 8, kNotify},
    {"STATIC", "Half Life", -1, 338, 178, 44, 8, kText},
    {"STATIC", "", HalfLife, 382, 177, 40, 10, kOutput},
    {"STATIC", "Hrs", -1, 425, 178, 30, 8, kText},

    {"BUTTON", "OK", Ok, 110, 202, 44, 14, kButton | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Recalculate", Recalculate, 158, 202, 52, 14, kButton},
    {"BUTTON", "Cancel", Cancel, 214, 202, 44, 14, kButton},
    {"BUTTON", "&Print", Print, 262, 202, 44, 14, kButton},
    {"BUTTON", "&Copy Sheet", Copy, 310, 202, 50, 14, kButton},
    {"BUTTON", "&Save...", Save, 364, 202, 44, 14, kButton},
    {"BUTTON", "&Load...", Load, 412, 202, 44, 14, kButton},
};

// Uses the same ids as the tower dialog for the identification lines, both temperatures, the
// recirculation rate and the buttons they share, so code that goes by id can serve both. Only the
// captions differ: HotTemperature is the return line there and the outlet here. ResidenceTime
// appears in this table alone, and there is no balance to recalculate. The controls other than the
// buttons start at x = 168, which leaves the left side to the schematic. The letters marked with &
// must stay different within a dialog, or Alt with that letter no longer picks one button.
constexpr DialogItemTemplate kOnceThroughItems[] = {
    {"BUTTON", "Identification", -1, 168, 4, 110, 70, kGroup},
    {"EDIT", "", Line1, 172, 15, 102, 12, kEdit},
    {"EDIT", "", Line2, 172, 29, 102, 12, kEdit},
    {"EDIT", "", Line3, 172, 43, 102, 12, kEdit},
    {"EDIT", "", Line4, 172, 57, 102, 12, kEdit},
    {"STATIC", "Outlet (Hotter) Temperature", -1, 168, 82, 110, 8, kText},
    {"EDIT", "", HotTemperature, 168, 92, 60, 12, kEdit},
    {"STATIC",
     "\xB0"
     "F",
     HotUnit, 232, 94, 24, 8, kNotify},
    {"STATIC", "Inlet Temperature", -1, 168, 110, 110, 8, kText},
    {"EDIT", "", ColdTemperature, 168, 120, 60, 12, kEdit},
    {"STATIC",
     "\xB0"
     "F",
     ColdUnit, 232, 122, 24, 8, kNotify},
    {"STATIC", "Recirculation Rate (GPM)", RecirculationCaption, 168, 138, 112, 8, kNotify},
    {"EDIT", "", Recirculation, 168, 148, 80, 12, kEdit},
    {"STATIC", "Residence Time (Seconds)", -1, 168, 166, 110, 8, kText},
    {"EDIT", "", ResidenceTime, 168, 176, 80, 12, kEdit},

    {"BUTTON", "OK", Ok, 6, 208, 44, 14, kButton | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", Cancel, 54, 208, 44, 14, kButton},
    {"BUTTON", "&Print", Print, 102, 208, 40, 14, kButton},
    {"BUTTON", "&Copy Sheet", Copy, 146, 208, 50, 14, kButton},
    {"BUTTON", "&Save...", Save, 200, 208, 40, 14, kButton},
    {"BUTTON", "&Load...", Load, 244, 208, 40, 14, kButton},
};

// DS_CENTER places both dialogs, so the zero origins below have no bearing on where they open.
constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The size has to enclose the items: the last button ends at 412 + 44 = 456 of 460, so another
// button on that line needs a wider dialog or narrower neighbours.
const DialogTemplate kTower = {kDialogTowerSpec,
                               "Cooling Tower System Specifications",
                               8,
                               "MS Sans Serif",
                               0,
                               0,
                               460,
                               222,
                               kStyle,
                               kTowerItems};
// The button line is just as full: it ends at 244 + 40 = 284 of 290, and at 208 + 14 = 222 of the
// height of 228.
const DialogTemplate kOnceThrough = {kDialogOnceThroughSpec,
                                     "Once Through System Specifications",
                                     8,
                                     "MS Sans Serif",
                                     0,
                                     0,
                                     290,
                                     228,
                                     kStyle,
                                     kOnceThroughItems};

} // namespace

// Returns the one constant template, not a copy, so the reference stays good while the program
// runs.
const DialogTemplate& TowerSpecTemplate() {
    return kTower;
}

const DialogTemplate& OnceThroughSpecTemplate() {
    return kOnceThrough;
}
