// SelectRawMaterial and SelectInhibDlgProc over the raw-material files of the INHIB folder.
#include "products/raw_material_selection.h"

#include "engine/start_values.h"
#include "products/product_file.h"
#include "resources/dialog_raw_material.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/product_slots.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

// Lets the user pick a raw-material file from a modal list and loads it into CurrentRawMaterial.
// SelectRawMaterial clears the result and opens the dialog, whose initialisation scans the folder
// and turns each readable file into a row. OK or a double click uses the row number as an index
// into the vector behind the list, so the two must keep the same order. The outcome returns
// through a file-level result, while the index declared here remembers the row for the next
// opening.
int RawMaterialListIndex = 0;

namespace {

int RawMaterialResult = 0;
std::vector<FileListEntry> ListedRawMaterials;

const StartValues kStartValues(RecordGroup::Program, RawMaterialListIndex, RawMaterialResult,
                               ListedRawMaterials);

constexpr const char* kOpenError =
    "Error opening the file. Please select a new name, check available disk space.";

// Ignores the case of the extension and needs at least one character before it: "a.inh" passes,
// ".inh" does not. The cast to unsigned char matters because toupper is undefined for negative
// values.
bool IsRawMaterialName(const std::string& name) {
    if (name.size() <= 4 || name[0] == '.')
        return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == ".INH";
}

// Built anew from DataDirectory on each call, unlike the raw-material editor, which works in a
// fixed folder.
std::string InhibFolder() {
    return std::string(DataDirectory) + "/INHIB";
}

void Inform(HWND dialog, const char* text) {
    MessageBoxA(dialog, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// With no files the dialog stays open on an empty list; OK then finds no selection, and Cancel is
// the way out.
void FillList(HWND dialog) {
    ListedRawMaterials = ListRawMaterialFiles(InhibFolder());
    if (ListedRawMaterials.empty()) {
        Inform(dialog, "I'm sorry. No valid Inhibitor files were found!");
        RawMaterialResult = 0;
        return;
    }
    // LB_ADDSTRING appends in this order only if the list box lacks the LBS_SORT style; a sorting
    // list would break the row-to-file match that TakeChosen relies on.
    for (const FileListEntry& entry : ListedRawMaterials)
        SendDlgItemMessageA(dialog, kRawMaterialList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.text.c_str()));
    const int count = static_cast<int>(ListedRawMaterials.size());
    // The folder may have shrunk since the last choice: a remembered row 7 with 5 files left falls
    // back to row 0.
    const int index =
        RawMaterialListIndex >= 0 && RawMaterialListIndex < count ? RawMaterialListIndex : 0;
    SendDlgItemMessageA(dialog, kRawMaterialList, LB_SETCURSEL, index, 0);
}

// OK or a double click: reads the chosen file. False when nothing is selected.
bool TakeChosen(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kRawMaterialList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL returns LB_ERR, which is -1, when no row is selected.
    if (index < 0 || index >= static_cast<LRESULT>(ListedRawMaterials.size()))
        return false;
    RawMaterialListIndex = static_cast<int>(index);
    const std::string path =
        InhibFolder() + "/" + ListedRawMaterials[static_cast<std::size_t>(index)].fileName;
    // A failed read still ends in true, so the dialog closes after the message and the result
    // stays 0.
    if (ReadRawMaterialFile(path.c_str(), CurrentRawMaterial).Ok())
        RawMaterialResult = 1;
    else
        Inform(dialog, kOpenError);
    return true;
}

} // namespace

std::vector<FileListEntry> ListRawMaterialFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop simply ends
    // with the names gathered so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A separate error code, so that one file whose type cannot be determined is skipped
        // without ending the scan, which tests the other one.
        std::error_code kindError;
        if (IsRawMaterialName(name) && it->is_regular_file(kindError) && !kindError)
            names.push_back(name);
    }
    std::vector<FileListEntry> entries;
    for (const std::string& name : names) {
        // Counts accepted entries, so unreadable files use up no places. The limit applies before
        // sorting, so which files make it into an overfull list depends on directory order.
        if (entries.size() >= kMaxListedFiles)
            break;
        if (name.size() > 79)
            continue; // does not fit the file-name field
        ComponentRecord raw{};
        if (!ReadRawMaterialFile((folder + "/" + name).c_str(), raw).Ok())
            continue;
        // The first name is cut to 19 characters and padded to 25, leaving at least six blanks
        // before the tab: "ABC" gets 22.
        std::string text = FieldText(raw.name).substr(0, 19);
        text.resize(25, ' ');
        text += '\t';
        text += FieldText(raw.secondName).substr(0, 19);
        entries.push_back({text, name});
    }
    if (entries.size() > 2)
        std::sort(entries.begin(), entries.end(), CompareFileEntries);
    return entries;
}

// Returns 1 only when a file was read into CurrentRawMaterial, and 0 after Cancel, a failed read
// or a dialog that did not open.
int SelectRawMaterial(HWND owner) {
    RawMaterialResult = 0;
    RegisterDialogTemplate(*RawMaterialTemplate(kDialogRawMaterialList));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogRawMaterialList), owner,
                    SelectInhibDlgProc, 0);
    return RawMaterialResult;
}

INT_PTR CALLBACK SelectInhibDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillList(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The list also reports other events under the same id, so the notification code in the
        // high word has to be tested as well.
        const bool doubleClick = id == kRawMaterialList && HIWORD(wParam) == LBN_DBLCLK;
        if (id == IDOK || doubleClick) {
            if (TakeChosen(dialog))
                EndDialog(dialog, 0);
            return TRUE; // nothing selected: the dialog stays open
        }
        if (id == IDCANCEL) {
            RawMaterialResult = 0;
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}
