// The browse-and-delete dialogs of work files, raw-data files and raw-material files.
#include "resources/dialog_browse.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// LBS_SORT orders the entries by their text, so an entry's index need not match the order in which
// it was added. LBS_NOTIFY makes the list report clicks and double clicks to the dialog.
constexpr DWORD kList =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// There is no DS_CENTER here, so the position 40, 40 in the templates below takes effect.
constexpr DWORD kFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DialogItemTemplate kWorkFileItems[] = {
    {"EDIT", "", 1914, 8, 5, 99, 14, kEdit},
    {"LISTBOX", "", 1912, 8, 22, 99, 80, kList},
    {"STATIC", "", 1915, 8, 110, 98, 9, kLabel},
    {"STATIC", "Date", -1, 112, 9, 20, 9, kLabel},
    {"EDIT", "", 1235, 133, 7, 54, 13, kEdit},
    {"STATIC", "Time", -1, 192, 10, 18, 9, kLabel},
    {"EDIT", "", 1001, 211, 8, 38, 12, kEdit},
    {"STATIC", "ID #", -1, 255, 10, 18, 9, kLabel},
    {"EDIT", "", 1002, 274, 8, 38, 12, kEdit},
    {"BUTTON", "Sample Description", -1, 122, 26, 190, 46, kGroup},
    {"EDIT", "", 1905, 130, 38, 82, 12, kEdit},
    {"EDIT", "", 1906, 218, 38, 82, 12, kEdit},
    {"EDIT", "", 1907, 130, 54, 82, 12, kEdit},
    {"EDIT", "", 1908, 218, 55, 82, 12, kEdit},
    {"STATIC", "System Type", -1, 114, 81, 45, 9, kLabel}, // wide enough for its text
    {"EDIT", "", 1909, 159, 79, 70, 12, kEdit},
    {"STATIC", "Version #", -1, 234, 81, 34, 9, kLabel},
    {"EDIT", "", 1910, 269, 79, 42, 12, kEdit},
    {"BUTTON", "LOAD", 1901, 119, 105, 50, 14, kDefault},
    {"BUTTON", "DELETE", 1900, 190, 105, 50, 14, kButton},
    {"BUTTON", "Cancel", 2, 261, 105, 50, 14, kButton},
};

// The path box, list, directory text and three buttons repeat the ids and places of the work-file
// table, so code that addresses them by id fits each of the dialogs. A change to one of these rows
// belongs in all three tables.
constexpr DialogItemTemplate kRawDataItems[] = {
    {"EDIT", "", 1914, 8, 5, 99, 14, kEdit},
    {"LISTBOX", "", 1912, 8, 22, 99, 80, kList},
    {"STATIC", "", 1915, 8, 110, 98, 9, kLabel},
    {"STATIC", "Description", -1, 122, 8, 60, 9, kLabel},
    {"EDIT", "", 1840, 122, 20, 120, 12, kEdit},
    {"EDIT", "", 1841, 122, 38, 120, 12, kEdit},
    {"EDIT", "", 1842, 122, 56, 120, 12, kEdit},
    {"BUTTON", "LOAD", 1901, 119, 105, 50, 14, kDefault},
    {"BUTTON", "DELETE", 1900, 190, 105, 50, 14, kButton},
    {"BUTTON", "Cancel", 2, 261, 105, 50, 14, kButton},
};

// Ids need to be unique only within one dialog. 1840 and 1841 show name and second name here but
// description lines in the raw-data dialog, and 1002 shows the kind here but the ID # in the
// work-file dialog, so a fill routine must know which dialog is open.
constexpr DialogItemTemplate kRawMaterialItems[] = {
    {"EDIT", "", 1914, 8, 5, 99, 14, kEdit},
    {"LISTBOX", "", 1912, 8, 22, 99, 80, kList},
    {"STATIC", "", 1915, 8, 110, 98, 9, kLabel},
    {"STATIC", "Name", -1, 122, 9, 40, 9, kLabel},
    {"EDIT", "", 1840, 166, 7, 100, 12, kEdit},
    {"STATIC", "Second name", -1, 120, 27, 46, 9, kLabel}, // wide enough for its text
    {"EDIT", "", 1841, 166, 25, 100, 12, kEdit},
    {"STATIC", "Kind", -1, 122, 45, 40, 9, kLabel},
    {"EDIT", "", 1002, 166, 43, 38, 12, kEdit},
    {"STATIC", "File", -1, 122, 63, 40, 9, kLabel},
    {"EDIT", "", 1512, 166, 61, 146, 12, kEdit},
    {"BUTTON", "LOAD", 1901, 119, 105, 50, 14, kDefault},
    {"BUTTON", "DELETE", 1900, 190, 105, 50, 14, kButton},
    {"BUTTON", "Cancel", 2, 261, 105, 50, 14, kButton},
};

// LOAD is the default button but has id 1901, not IDOK, so Enter arrives as 1901; Cancel's id 2 is
// IDCANCEL, which Esc sends too. The three frames share one size: the widest row ends at 166 + 146
// = 312 of 325.
const DialogTemplate kWorkFiles = {
    30, "WORK FILE BROWSE & DELETE", 8, "MS Sans Serif", 40, 40, 325, 128, kFrame, kWorkFileItems};
const DialogTemplate kRawData = {
    42,           "RAW DATA FILE BROWSE & DELETE", 8, "MS Sans Serif", 40, 40, 325, 128, kFrame,
    kRawDataItems};
const DialogTemplate kRawMaterials = {43,     "RAW MATERIAL FILE BROWSE & DELETE",
                                      8,      "MS Sans Serif",
                                      40,     40,
                                      325,    128,
                                      kFrame, kRawMaterialItems};

} // namespace

// The reference points to a constant of this file that lasts as long as the program, so callers
// may keep it and must not free it.
const DialogTemplate& BrowseWorkFilesTemplate() {
    return kWorkFiles;
}
const DialogTemplate& BrowseRawDataTemplate() {
    return kRawData;
}
const DialogTemplate& BrowseRawMaterialsTemplate() {
    return kRawMaterials;
}
