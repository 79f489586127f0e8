// EditRawMaterialDlgProc and its field helpers.
#include "products/raw_material_editor.h"

#include "engine/start_values.h"
#include "platform/file_dialogs.h"
#include "products/product_file.h"
#include "resources/dialog_raw_material.h"
#include "state/app_state.h"
#include "state/product_slots.h"
#include "ui/file_request.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The path of the messages' captions and the file OK writes back into.
std::string PathBuffer;
// Names the file that the last successful open read. OnOk writes nothing while it is empty, and a
// failed open leaves it on the earlier file.
std::string OpenedPath;

// Has to stay below both strings, because objects at file scope are constructed in order of
// declaration and this constructor is handed the two.
const StartValues kStartValues(RecordGroup::Program, PathBuffer, OpenedPath);

// One byte of the record's field is kept back for the terminating zero.
constexpr std::size_t kNameWidth = sizeof(ComponentRecord::fileName) - 1;

// One row ties a dialog control to one number of the record, so that reading and filling the form
// walk the same table and cannot disagree.
struct NumberField {
    int id;
    int constant; // -1: the result multiplier
};
// The controls for constants 5 to 8 are addressed as kRawConstant5 plus 0 to 3, so their ids have
// to stay consecutive in the dialog resource.
constexpr NumberField kNumbers[] = {
    {kRawMultiplier, -1},   {kRawConstant9, 9},     {kRawConstant10, 10},
    {kRawConstant5, 5},     {kRawConstant5 + 1, 6}, {kRawConstant5 + 2, 7},
    {kRawConstant5 + 3, 8}, {kRawConstant11, 11},   {kRawConstant12, 12},
};

// The record is packed: its floats are read and written by value.
float GetNumber(const ComponentRecord& raw, int constant) {
    return constant < 0 ? raw.multiplier : raw.constants[constant];
}

// Counterpart of GetNumber with the same convention: the row holding -1 reaches the multiplier,
// while the row holding 9 reaches constants[9]. Other values must be valid indexes, since nothing
// checks them here.
void SetNumber(ComponentRecord& raw, int constant, float value) {
    if (constant < 0)
        raw.multiplier = value;
    else
        raw.constants[constant] = value;
}

// Uses PathBuffer as the caption, so a caller that wants the right path shown sets it first.
void Fail(const char* text) {
    MessageBoxA(nullptr, text, PathBuffer.c_str(), MB_OK | MB_ICONINFORMATION);
}

// Reads "\ZEPO\INHIB\" + name part + ".INH" into the current raw material; false when the name
// part is not allowed or the file cannot be read.
bool OpenByNamePart(const std::string& namePart) {
    if (!RawMaterialNameAllowed(namePart + ".INH"))
        return false;
    const std::string path = std::string(RawMaterialFolder) + namePart + ".INH";
    // _lopen opens only a file that exists, and the read-write mode makes a write-protected one
    // fail here rather than when OK writes it back. The handle serves only as this test; the
    // reading below goes by path.
    HFILE file = _lopen(path.c_str(), OF_READWRITE);
    if (file == HFILE_ERROR)
        return false;
    _lclose(file);
    // Reads into a local record so that a failed read leaves both CurrentRawMaterial and
    // OpenedPath describing the earlier file.
    ComponentRecord read{};
    if (!ReadRawMaterialFile(path.c_str(), read).Ok())
        return false;
    CurrentRawMaterial = read;
    OpenedPath = path;
    return true;
}

// The buffer goes in as the starting pattern and comes back as the chosen path. Cancelling returns
// before anything has changed.
void OnOpenDialog(HWND dialog, const char* filter) {
    char file[256] = "\\ZEPO\\INHIB\\*.INH";
    char title[256] = "";
    OPENFILENAMEA ofn = FileDialogRecord(dialog, filter, file, title, "OPEN INHIBITOR FILE");
    ofn.lpstrDefExt = "inh";
    // Only the path must exist, so a mistyped file name gets through the system dialog and is
    // caught by the _lopen below.
    ofn.Flags = OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameA(&ofn))
        return;
    PathBuffer = file;
    HFILE chosen = _lopen(file, OF_READWRITE);
    if (chosen == HFILE_ERROR) {
        Fail("Error: Cannot open file. Try again!");
        return;
    }
    _lclose(chosen);
    // Only the name part counts: the file is read from the editor's own folder.
    const std::string namePart = FileNamePart(file);
    if (!OpenByNamePart(namePart)) {
        Fail("Error: Cannot open file. Try again!");
        return;
    }
    SetDlgItemTextA(dialog, kRawFileName, (namePart + ".INH").c_str());
    FillRawMaterialFields(dialog);
}

// Loads whatever name the field now holds. On failure the other fields, the current record and
// OpenedPath keep the earlier file.
void OnFileNameLeft(HWND dialog) {
    char text[255] = "";
    GetDlgItemTextA(dialog, kRawFileName, text, sizeof text);
    if (!OpenByNamePart(FileNamePart(text))) {
        Fail("Error: Cannot open file. Try a different file name!");
        return;
    }
    FillRawMaterialFields(dialog);
}

// Writes the numbers back into the file this editor opened. A file-name field that would lead out
// of the folder is refused, and without an opened file nothing is written either.
void OnOk(HWND dialog) {
    ReadRawMaterialFields(dialog);
    const std::string field = FieldText(CurrentRawMaterial.fileName);
    const bool allowed = RawMaterialNameAllowed(field);
    // This path serves both as the target of the write and as the caption of a failure. The two
    // fallbacks are only ever captions, because the condition below skips the write when
    // OpenedPath is empty.
    PathBuffer = !OpenedPath.empty() ? OpenedPath
                 : allowed           ? std::string(RawMaterialFolder) + field
                                     : std::string(RawMaterialFolder);
    if (!allowed || OpenedPath.empty() ||
        !WriteRawMaterialFile(PathBuffer.c_str(), CurrentRawMaterial, true).Ok())
        Fail("Error: Cannot create file");
    // Reached after a failed write as well: the dialog closes and the numbers read from the form
    // remain in CurrentRawMaterial.
    EndDialog(dialog, 0);
}

} // namespace

bool RawMaterialNameAllowed(const std::string& name) {
    // The ".." test matches anywhere in the name, so "A..INH" is refused too.
    if (name.empty() || name.size() > kNameWidth || name == "." ||
        name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        // Where char is signed, a byte such as 0xE9 would compare as -23 and be taken for a
        // control character; as unsigned it is 233 and passes.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

// Returns a reference to the live string, which changes with the next successful open and is
// emptied when the dialog starts again; copy it to keep the value.
const std::string& RawMaterialOpenedPath() {
    return OpenedPath;
}

void ReadRawMaterialFields(HWND dialog) {
    for (const NumberField& f : kNumbers) {
        char text[20] = "";
        GetDlgItemTextA(dialog, f.id, text, sizeof text);
        // atof gives 0 for an empty or non-numeric field and stops at the first character that
        // does not fit, so "12abc" is stored as 12.
        SetNumber(CurrentRawMaterial, f.constant, static_cast<float>(std::atof(text)));
    }
}

void FillRawMaterialFields(HWND dialog) {
    SetDlgItemTextA(dialog, kRawName, FieldText(CurrentRawMaterial.name).c_str());
    SetDlgItemTextA(dialog, kRawSecondName, FieldText(CurrentRawMaterial.secondName).c_str());
    SetDlgItemTextA(dialog, kRawFileName, FieldText(CurrentRawMaterial.fileName).c_str());
    for (const NumberField& f : kNumbers) {
        char text[64];
        // Shows six decimals, so 1.5 appears as "1.500000". OK reads this text back, which rounds
        // even untouched numbers to six decimals.
        std::snprintf(text, sizeof text, "%6f",
                      static_cast<double>(GetNumber(CurrentRawMaterial, f.constant)));
        SetDlgItemTextA(dialog, f.id, text);
    }
}

// OK and Cancel both end the dialog with 0, so the return value does not tell them apart.
INT_PTR EditRawMaterial(HWND owner) {
    RegisterDialogTemplate(*RawMaterialTemplate(kDialogRawMaterialEditor));
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogRawMaterialEditor), owner,
                           EditRawMaterialDlgProc, 0);
}

INT_PTR CALLBACK EditRawMaterialDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // The open-file filter, cut into its parts.
    static char filter[64] = "";
    switch (message) {
    case WM_INITDIALOG: {
        std::snprintf(filter, sizeof filter, "%s",
                      " Inhibitor files (*.inh)|\\ZEPO\\INHIB\\*.inh||");
        // The system dialog expects pairs of zero-terminated strings closed by an extra zero. Each
        // bar becomes a terminator: the first ends the label, the second ends the pattern and the
        // third closes the list. The buffer is static because the open button uses it in a later
        // message.
        for (char* p = filter; *p; ++p)
            if (*p == '|')
                *p = '\0';
        // Forgets the file of an earlier session, so that OK cannot write to it before a file is
        // opened in this one.
        OpenedPath.clear();
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kRawOpen:
            if (HIWORD(wParam) == BN_CLICKED)
                OnOpenDialog(dialog, filter);
            return TRUE;
        case kRawFileName:
            // Fires whenever focus leaves the field, even with its text unchanged. The file is
            // then read again and the form refilled, replacing numbers typed but not yet saved.
            if (HIWORD(wParam) == EN_KILLFOCUS)
                OnFileNameLeft(dialog);
            return TRUE;
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
