// The raw-material list, editor and pickers.
#include "resources/dialog_raw_material.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

// LBS_USETABSTOPS expands tab characters, so one string can fill several aligned columns.
// LBS_NOTIFY reports selection changes and double clicks to the dialog. LBS_SORT is absent, so
// strings stay in the order in which they are added.
constexpr DWORD kList =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Read-only and without WS_TABSTOP: the text can be selected and copied, but Tab goes straight to
// the fields that take input.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_READONLY;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The default button answers Enter while no other push button has the focus, so a table should
// give this style to one button.
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// DS_CENTER places the dialog, so the 0, 0 origin in the templates below does not decide where it
// opens.
constexpr DWORD kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The buttons are centred by hand: OK starts at 60, and Cancel ends at 176, which leaves 60 of the
// width of 236. A change of width means moving both.
constexpr DialogItemTemplate kListItems[] = {
    {"LISTBOX", "", kRawMaterialList, 8, 8, 220, 100, kList},
    {"BUTTON", "OK", 1, 60, 114, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 126, 114, 50, 14, kButton},
};

// Names and file name read-only (the editor writes numbers only); the numbers in two columns.
constexpr DialogItemTemplate kEditorItems[] = {
    {"STATIC", "Name", -1, 8, 10, 60, 10, kLabel},
    {"EDIT", "", kRawName, 70, 8, 110, 12, kShown},
    {"STATIC", "Second name", -1, 8, 26, 60, 10, kLabel},
    {"EDIT", "", kRawSecondName, 70, 24, 110, 12, kShown},
    {"STATIC", "File name", -1, 8, 42, 60, 10, kLabel},
    {"EDIT", "", kRawFileName, 70, 40, 110, 12, kEdit},
    {"BUTTON", "Open...", kRawOpen, 186, 40, 50, 13, kButton},
    {"STATIC", "Result multiplier", -1, 8, 62, 70, 10, kLabel},
    {"EDIT", "", kRawMultiplier, 80, 60, 60, 12, kEdit},
    {"STATIC", "Property 5", -1, 8, 78, 70, 10, kLabel},
    {"EDIT", "", kRawConstant5, 80, 76, 60, 12, kEdit},
    {"STATIC", "Property 6", -1, 8, 94, 70, 10, kLabel},
    {"EDIT", "", kRawConstant5 + 1, 80, 92, 60, 12, kEdit},
    {"STATIC", "Property 7", -1, 8, 110, 70, 10, kLabel},
    {"EDIT", "", kRawConstant5 + 2, 80, 108, 60, 12, kEdit},
    {"STATIC", "Property 8", -1, 8, 126, 70, 10, kLabel},
    {"EDIT", "", kRawConstant5 + 3, 80, 124, 60, 12, kEdit},
    {"STATIC", "Property 9", -1, 150, 62, 50, 10, kLabel},
    {"EDIT", "", kRawConstant9, 200, 60, 60, 12, kEdit},
    {"STATIC", "Property 10", -1, 150, 78, 50, 10, kLabel},
    {"EDIT", "", kRawConstant10, 200, 76, 60, 12, kEdit},
    {"STATIC", "Property 11", -1, 150, 94, 50, 10, kLabel},
    {"EDIT", "", kRawConstant11, 200, 92, 60, 12, kEdit},
    {"STATIC", "Property 12", -1, 150, 110, 50, 10, kLabel},
    {"EDIT", "", kRawConstant12, 200, 108, 60, 12, kEdit},
    {"BUTTON", "OK", 1, 76, 148, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 142, 148, 50, 14, kButton},
};

// The three pickers share the list's pattern but each has a list box id of its own. OK and Cancel
// keep 1 and 2, that is IDOK and IDCANCEL, so Enter and Esc work in each of them.
constexpr DialogItemTemplate kMineralItems[] = {
    {"LISTBOX", "", kMineralList, 8, 8, 180, 120, kList},
    {"BUTTON", "OK", 1, 38, 134, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 104, 134, 50, 14, kButton},
};
constexpr DialogItemTemplate kVariableItems[] = {
    {"LISTBOX", "", kVariableList, 8, 8, 140, 64, kList},
    {"BUTTON", "OK", 1, 18, 78, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 84, 78, 50, 14, kButton},
};
// The narrowest picker: the two buttons take 4 to 54 and 60 to 110 of a width of 116, so longer
// button captions would need a wider dialog.
constexpr DialogItemTemplate kTransformItems[] = {
    {"LISTBOX", "", kTransformList, 8, 8, 100, 64, kList},
    {"BUTTON", "OK", 1, 4, 78, 50, 14, kDefault},
    {"BUTTON", "Cancel", 2, 60, 78, 50, 14, kButton},
};

// Each entry pairs a template number with its own item table. Width and height are written by hand
// and must enclose the items: the mineral buttons end at 134 + 14 = 148 in a height of 154.
const DialogTemplate kTemplates[] = {
    {kDialogRawMaterialList, "SELECT RAW MATERIAL", 8, "MS Sans Serif", 0, 0, 236, 134, kFrame,
     kListItems},
    {kDialogRawMaterialEditor, "EDIT RAW MATERIAL", 8, "MS Sans Serif", 0, 0, 270, 170, kFrame,
     kEditorItems},
    {kDialogMineralPicker, "SELECT MINERAL", 8, "MS Sans Serif", 0, 0, 196, 154, kFrame,
     kMineralItems},
    {kDialogVariablePicker, "SELECT DEPENDENT VARIABLE", 8, "MS Sans Serif", 0, 0, 156, 98, kFrame,
     kVariableItems},
    {kDialogTransformPicker, "SELECT TRANSFORM", 8, "MS Sans Serif", 0, 0, 116, 98, kFrame,
     kTransformItems},
};

} // namespace

// Searches the table from the front, so a number entered twice would find its first entry. The
// result points into static storage and is not the caller's to free.
const DialogTemplate* RawMaterialTemplate(int number) {
    for (const DialogTemplate& t : kTemplates)
        if (t.number == number)
            return &t;
    return nullptr;
}
