// The browse-and-delete dialogs: listing a directory of their own, previewing the header of the
// file double-clicked, loading a work file and deleting a file after confirmation.
#include "workspace/work_file_browser.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "products/product_file.h"
#include "resources/dialog_browse.h"
#include "state/app_state.h"
#include "state/product_slots.h"
#include "state/startup_defaults.h"
#include "workspace/save_question.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Chooses the state, pattern, preview and Load behaviour of the one dialog procedure the three
// browsers share. Control runs from BrowseProc() to TakeSpec(), which fills the list, and from
// there to Preview(), LoadWorkFile() or DeleteSelected(), which act on the selected line. The
// default branches treat a kind not named as WorkFiles.
enum class BrowseKind { WorkFiles, RawData, RawMaterials };

// The directory a dialog lists (native, absolute) and the pattern it lists with.
struct BrowseState {
    // Set by TakeSpec() after the directory was found to exist; empty until then.
    std::string directory;
    std::string pattern;
    std::string anchor; // the directory at opening: relative typed paths start here
};
// These outlive their dialogs. The work file browser keeps its directory between openings, while
// the two raw browsers clear theirs when they open.
BrowseState WorkFileState;
BrowseState RawDataState;
BrowseState RawMaterialState;

const StartValues kStartValues(RecordGroup::Program, WorkFileState, RawDataState, RawMaterialState);

// Returns a reference, so what a caller changes is still there when the dialog has closed.
BrowseState& StateOf(BrowseKind kind) {
    switch (kind) {
    case BrowseKind::RawData:
        return RawDataState;
    case BrowseKind::RawMaterials:
        return RawMaterialState;
    default:
        return WorkFileState;
    }
}

// Used for the text put in the path box at opening. The list itself is filtered by the pattern
// that TakeSpec() split off.
const char* AppendedPattern(BrowseKind kind) {
    switch (kind) {
    case BrowseKind::RawData:
        return "*.cor";
    case BrowseKind::RawMaterials:
        return "*.inh";
    default:
        return "*.sim";
    }
}

// The last resort as a base for relative paths, when neither an anchor nor a listed directory is
// known.
std::string ProcessDirectory() {
    char buffer[1024] = "";
    GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

// Splits a typed path into an absolute directory and a file pattern. A rooted or
// drive-lettered program path resolves under the drive root, a native absolute path stays, any
// other path is relative to base.
void SplitSpec(const std::string& spec, const std::string& base, std::string& directory,
               std::string& pattern) {
    // Whatever follows the last separator is the pattern: "\ZEPO\COR\*.COR" splits into
    // "\ZEPO\COR\" and "*.COR". A directory typed without a closing separator therefore counts as
    // a pattern in its parent.
    const std::size_t sep = spec.find_last_of("\\/");
    std::string dirPart = sep == std::string::npos ? std::string() : spec.substr(0, sep + 1);
    pattern = sep == std::string::npos ? spec : spec.substr(sep + 1);
    // A path that ends in a separator names a directory alone, so all its files are wanted.
    if (pattern.empty())
        pattern = "*.*";
    std::string resolved;
    if (dirPart.empty()) {
        resolved = base;
    } else if (dirPart[0] == '/') {
        resolved = dirPart;
    } else if (dirPart[0] == '\\' || (dirPart.size() >= 2 && dirPart[1] == ':')) {
        resolved = ResolvePath(dirPart.c_str());
    } else {
        // The base uses forward slashes and the normalizing below should see one kind of
        // separator. With base "/a", "sub\..\x\" becomes "/a/sub/../x/" and then "/a/x".
        for (char& c : dirPart)
            if (c == '\\')
                c = '/';
        resolved = base + "/" + dirPart;
    }
    // Works on the text alone, without looking at the disk. A trailing slash survives it and is
    // stripped next; the size test keeps the root "/" from becoming empty.
    std::string normal = std::filesystem::path(resolved).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    directory = normal;
}

// Lists the files of the state's directory that match its pattern; shows the directory.
void ListFiles(HWND dialog, const BrowseState& state) {
    // Cleared before the directory test, so a directory that has disappeared leaves an empty list
    // and not stale names.
    SendDlgItemMessageA(dialog, kBrowseList, LB_RESETCONTENT, 0, 0);
    std::error_code error;
    // The overload with an error code reports failure as false where the other would throw.
    if (!std::filesystem::is_directory(state.directory, error))
        return;
    const std::string pattern = state.directory + "/" + state.pattern;
    for (const DirEntry& entry : ListDirectory(pattern.c_str())) {
        // Subdirectories and names starting with a dot are left out, since the dialog offers files
        // to act on.
        if (entry.isDirectory || entry.name.empty() || entry.name[0] == '.')
            continue;
        SendDlgItemMessageA(dialog, kBrowseList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.name.c_str()));
    }
    SetDlgItemTextA(dialog, kBrowseDirectory, state.directory.c_str());
}

// Takes a typed path: lists its directory when it exists, else empties the list.
void TakeSpec(HWND dialog, BrowseKind kind, const std::string& spec) {
    BrowseState& state = StateOf(kind);
    const std::string base = !state.anchor.empty()      ? state.anchor
                             : !state.directory.empty() ? state.directory
                                                        : ProcessDirectory();
    std::string directory, pattern;
    SplitSpec(spec, base, directory, pattern);
    std::error_code error;
    // The state keeps its last valid directory while the list is emptied. With no lines left to
    // select, no name can be combined with the wrong directory.
    if (!std::filesystem::is_directory(directory, error)) {
        SendDlgItemMessageA(dialog, kBrowseList, LB_RESETCONTENT, 0, 0);
        return;
    }
    state.directory = directory;
    state.pattern = pattern;
    ListFiles(dialog, state);
    // Remembers the absolute path for the next opening of the work file browser, which starts from
    // BrowsePathSpec. The raw browsers start from fixed paths.
    if (kind == BrowseKind::WorkFiles)
        std::snprintf(BrowsePathSpec, sizeof BrowsePathSpec, "%s/%s", directory.c_str(),
                      pattern.c_str());
}

// The absolute path and the name of the selected file; false without a selection.
bool SelectedFile(HWND dialog, BrowseKind kind, std::string& path, std::string& name) {
    // LB_ERR means that nothing is selected; callers then return without a message.
    const LRESULT index = SendDlgItemMessageA(dialog, kBrowseList, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return false;
    char buffer[261] = "";
    // LB_GETTEXT takes no buffer size, so the length is checked first. The buffer holds 260
    // characters and the closing zero.
    if (SendDlgItemMessageA(dialog, kBrowseList, LB_GETTEXTLEN, index, 0) >= 261)
        return false;
    SendDlgItemMessageA(dialog, kBrowseList, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    name = buffer;
    // Correct because TakeSpec() changes the directory and the list together.
    path = StateOf(kind).directory + "/" + name;
    return true;
}

void ShowOpenFailure(const std::string& name) {
    MessageBoxA(nullptr, "Error: Cannot open file", name.c_str(), MB_OK | MB_ICONINFORMATION);
}

// The first bytes of a file, at most limit; false when it cannot be opened.
bool ReadHead(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return false;
    // Sized for the full limit and cut to the bytes received at the end. A short file yields a
    // short vector, not zero padding, so callers must check the size.
    bytes.assign(limit, 0);
    std::size_t got = 0;
    // A read may deliver less than asked, so it is repeated until the limit, the end of the file
    // or an error. After an error the bytes read so far are kept and the result is still true.
    while (got < limit) {
        const UINT n = _lread(file, bytes.data() + got, static_cast<UINT>(limit - got));
        if (n == 0 || n == static_cast<UINT>(HFILE_ERROR))
            break;
        got += n;
    }
    _lclose(file);
    bytes.resize(got);
    return true;
}

// Writes each field of the preview, blank ones included, so nothing of the file shown before
// remains.
void ShowPreview(HWND dialog, const WorkFilePreview& p) {
    SetDlgItemTextA(dialog, kBrowseDate, p.date.c_str());
    SetDlgItemTextA(dialog, kBrowseTime, p.time.c_str());
    SetDlgItemTextA(dialog, kBrowseId, p.id.c_str());
    const int lineIds[4] = {kBrowseLine1, kBrowseLine2, kBrowseLine3, kBrowseLine4};
    for (int k = 0; k < 4; ++k)
        SetDlgItemTextA(dialog, lineIds[k], p.lines[k].c_str());
    SetDlgItemTextA(dialog, kBrowseSystemType, p.systemType.c_str());
    SetDlgItemTextA(dialog, kBrowseVersion, p.version.c_str());
}

// A text of the record at offset, cut at width - 1 characters; empty beyond the end.
std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width) {
    std::string text;
    // The last byte of the field is never taken: offset 4 and width 20 read bytes 4 to 22, at most
    // 19 characters. A zero byte or the end of the data stops earlier.
    for (std::size_t i = offset; i < bytes.size() && i + 1 < offset + width && bytes[i]; ++i)
        text += static_cast<char>(bytes[i]);
    return text;
}

void PreviewRawData(HWND dialog, const std::string& path, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!ReadHead(path, 251, bytes)) {
        ShowOpenFailure(name);
        return;
    }
    // Three adjoining fields of 20 bytes, after the first 4 bytes. A file too short for one of
    // them shows an empty text, not an error.
    SetDlgItemTextA(dialog, kBrowseText1, TextAt(bytes, 4, 20).c_str());
    SetDlgItemTextA(dialog, kBrowseText2, TextAt(bytes, 24, 20).c_str());
    SetDlgItemTextA(dialog, kBrowseText3, TextAt(bytes, 44, 20).c_str());
}

void PreviewRawMaterial(HWND dialog, const std::string& path, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!ReadHead(path, sizeof(ComponentRecord), bytes)) {
        ShowOpenFailure(name);
        return;
    }
    // Parses into the shared CurrentRawMaterial, so previewing a raw material also changes the
    // record that other code sees.
    if (ParseRawMaterial(bytes.data(), bytes.size(), CurrentRawMaterial).status !=
        ProductFileStatus::Ok) {
        MessageBoxA(nullptr, "Error: Cannot read the raw material in this file", name.c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    const ComponentRecord& raw = CurrentRawMaterial;
    char name19[20];
    // The precision stops after 19 characters, which fits the buffer with its zero and does not
    // depend on a terminator within those 19.
    std::snprintf(name19, sizeof name19, "%.19s", raw.name);
    SetDlgItemTextA(dialog, kBrowseText1, name19);
    std::snprintf(name19, sizeof name19, "%.19s", raw.secondName);
    SetDlgItemTextA(dialog, kBrowseText2, name19);
    // TRUE makes the number signed, so a negative kind shows its minus sign.
    SetDlgItemInt(dialog, kBrowseId, static_cast<UINT>(raw.kind), TRUE);
    SetDlgItemTextA(dialog, kBrowseRawFile, FieldText(raw.fileName).c_str());
}

// Reached by a double-click and, in the two raw browsers, by the Load button as well.
void Preview(HWND dialog, BrowseKind kind) {
    std::string path, name;
    if (!SelectedFile(dialog, kind, path, name))
        return;
    if (kind == BrowseKind::RawData) {
        PreviewRawData(dialog, path, name);
    } else if (kind == BrowseKind::RawMaterials) {
        PreviewRawMaterial(dialog, path, name);
    } else {
        std::vector<std::uint8_t> bytes;
        // 512 bytes are ample: in the longest layout the texts start at 22, the analysis at 132,
        // and the time, the last value read, ends at 144.
        if (!ReadHead(path, 512, bytes)) {
            ShowOpenFailure(name);
            return;
        }
        ShowPreview(dialog, PreviewWorkFile(bytes.data(), bytes.size()));
    }
}

void LoadWorkFile(HWND dialog) {
    std::string path, name;
    if (!SelectedFile(dialog, BrowseKind::WorkFiles, path, name))
        return;
    // Asked before the file is read, since loading replaces the workspace. Cancel or a failed save
    // leaves both the data and the dialog as they were.
    if (!AskToSaveChangedWork(dialog))
        return;
    HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) {
        ShowOpenFailure(name);
        return;
    }
    const int result = ReadWorkspace(MainWindow, file, name.c_str());
    // Runs before the result is tested, so the menus are refreshed after a failed read too. The
    // hook may be unset.
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    if (result != 0)
        return; // the failure was reported; the user may choose another file
    // As after Open: the views of the workspace before show no results of the loaded one.
    CloseViewsOfReplacedWorkspace();
    // Save now writes to the file that was loaded.
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
    // The workspace now matches its file. Answering No to the save question leaves the flag set,
    // so it is cleared here after a successful load, not before.
    WorkspaceModified = 0;
    EndDialog(dialog, 0);
}

void DeleteSelected(HWND dialog, BrowseKind kind) {
    std::string path, name;
    if (!SelectedFile(dialog, kind, path, name))
        return;
    const std::string question = "Do you really want to delete " + name + " ??";
    const int answer =
        MessageBoxA(nullptr, question.c_str(), "WARNING - VERIFY FILE DELETION REQUEST",
                    MB_YESNOCANCEL | MB_ICONINFORMATION);
    // No and Cancel are treated alike; nothing but an explicit Yes deletes.
    if (answer != IDYES) {
        MessageBoxA(nullptr, (name + " not deleted at your request!").c_str(),
                    "WARNING - FILE NOT DELETED", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason; if it is
    // still 0 after a failure, the text says "unknown error".
    errno = 0;
    if (!DeleteFileA(path.c_str())) {
        const std::string text =
            name + " could not be deleted: " + (errno ? std::strerror(errno) : "unknown error") +
            ".";
        MessageBoxA(nullptr, text.c_str(), "WARNING - FILE NOT DELETED",
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    MessageBoxA(nullptr, (name + " deleted at your request!").c_str(), "FILE DELETED",
                MB_OK | MB_ICONINFORMATION);
    // Lists again from the stored directory and pattern, which removes the deleted name and the
    // selection.
    ListFiles(dialog, StateOf(kind));
    if (kind == BrowseKind::WorkFiles) {
        // Without bytes PreviewWorkFile() returns fields of blanks, which wipe the details of the
        // deleted file.
        WorkFilePreview blank = PreviewWorkFile(nullptr, 0);
        ShowPreview(dialog, blank);
    } else if (kind == BrowseKind::RawData) {
        for (int id : {kBrowseText1, kBrowseText2, kBrowseText3})
            SetDlgItemTextA(dialog, id, std::string(19, ' ').c_str());
    }
}

// Returns TRUE for messages it has handled and FALSE for the rest, as a dialog procedure must.
INT_PTR BrowseProc(BrowseKind kind, HWND dialog, UINT message, WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        BrowseState& state = StateOf(kind);
        std::string spec = BrowsePathSpec;
        if (kind == BrowseKind::RawData)
            spec = "\\ZEPO\\COR\\*.COR";
        else if (kind == BrowseKind::RawMaterials)
            spec = "\\ZEPO\\INHIB\\*.INH";
        // The raw browsers begin afresh each time. Work files keep their directory, which serves
        // as the base if BrowsePathSpec is relative.
        if (kind != BrowseKind::WorkFiles)
            state = {};
        // The old anchor must go before TakeSpec(), which would prefer it to the directory; the
        // new one is the directory that call settled on.
        state.anchor.clear();
        TakeSpec(dialog, kind, spec);
        state.anchor = state.directory;
        // If the starting directory does not exist and none was kept, the box shows the process
        // directory instead.
        const std::string box = (state.directory.empty() ? ProcessDirectory() : state.directory) +
                                "/" + AppendedPattern(kind);
        SetDlgItemTextA(dialog, kBrowsePath, box.c_str());
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Tested before the control's id, so a double-click in the list is not passed on to the
    // switch.
    if (code == LBN_DBLCLK) {
        Preview(dialog, kind);
        return TRUE;
    }
    switch (id) {
    // The notification code is not tested here, so the box is read and the list refilled for any
    // notification that gets this far.
    case kBrowsePath: {
        char text[256] = "";
        GetDlgItemTextA(dialog, kBrowsePath, text, sizeof text);
        TakeSpec(dialog, kind, text);
        return TRUE;
    }
    case IDCANCEL:
        // Ends with 1, while a successful load ends with 0; callers of the browser can tell the
        // two apart.
        EndDialog(dialog, 1);
        return TRUE;
    case kBrowseLoad:
        // Loading exists for work files alone. For raw files the same button shows the preview and
        // leaves the dialog open.
        if (kind == BrowseKind::WorkFiles)
            LoadWorkFile(dialog);
        else
            Preview(dialog, kind);
        return TRUE;
    case kBrowseDelete:
        DeleteSelected(dialog, kind);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR RunBrowser(HWND owner, const DialogTemplate& dialogTemplate, DLGPROC proc) {
    // The template must be known before the dialog is created from its number. The call is modal
    // and returns the value given to EndDialog().
    RegisterDialogTemplate(dialogTemplate);
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(dialogTemplate.number), owner, proc, 0);
}

// Copied bytewise because the offsets may be odd. There is no bounds check here; callers test the
// size first.
std::int16_t Short(const std::uint8_t* bytes, std::size_t at) {
    std::int16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
}

} // namespace

// Maps the stored number to the one displayed, range by range: 121 stays 121, 122 and 123 give
// 210, 124 gives 211, 202 gives 200, 203 gives 111, 213 gives 200 and 214 gives 210. Different
// stored versions can show the same number, so the result cannot be mapped back. Each test relies
// on those above it having failed.
int ShownWorkFileVersion(int v) {
    if (v < 122)
        return v;
    if (v <= 123)
        return 210;
    if (v <= 199)
        return v + 87;
    if (v <= 202)
        return v - 2;
    if (v <= 212)
        return v - 92;
    if (v == 213)
        return 200;
    return v - 4;
}

// Has no failure result: each field starts as blanks of its display width and is replaced when the
// data reaches far enough. Null or empty input returns the blanks unchanged.
WorkFilePreview PreviewWorkFile(const std::uint8_t* bytes, std::size_t size) {
    WorkFilePreview p{std::string(8, ' '),  std::string(5, ' '), std::string(4, ' '), {},
                      std::string(12, ' '), std::string(10, ' ')};
    for (std::string& line : p.lines)
        line = std::string(20, ' ');
    if (!bytes || size == 0)
        return p;
    // Guards the reads at computed offsets, so a truncated file merely leaves later fields blank.
    auto has = [&](std::size_t at, std::size_t n) { return at + n <= size; };

    // A workspace file: magic 99 and its version; texts and analysis of the source water.
    bool workspace = false;
    // The layout when no header below matches: version 101, with the common part starting after
    // one byte. Otherwise a leading 16-bit 3 is followed by a 16-bit version, and a first byte of
    // 102 or more is itself the version. The 3 is tested before the single byte.
    int v = 101;
    std::size_t common = 1;
    if (has(0, 4) && Short(bytes, 0) == kWorkspaceMagic &&
        Short(bytes, 2) >= kOldestWorkspaceVersion && Short(bytes, 2) <= kNewestWorkspaceVersion) {
        workspace = true;
        v = Short(bytes, 2);
    } else if (has(0, 2) && Short(bytes, 0) == 3) {
        v = has(2, 2) ? Short(bytes, 2) : 0;
        common = v > 118 ? 5 : 4;
    } else if (bytes[0] >= 102) {
        v = bytes[0];
        common = 2;
    }
    // Version 110 in the one-byte header has common = 2, so the texts start at 2 + 6 + 1 + 6 + 4 =
    // 19; version 107 lacks the last 4 and starts at 15. Workspace files have them at 14.
    std::size_t texts = workspace ? 14 : common + 6 + 1 + 2 + 2 + 2 + (v >= 108 ? 4 : 0);
    if (!workspace) {
        const std::size_t flags = common + 6;
        const bool once = has(flags + 3, 2) && Short(bytes, flags + 3) != 0;
        const bool cycled = has(flags + 1, 2) && Short(bytes, flags + 1) != 0;
        const bool tower = has(flags, 1) && bytes[flags] != 0;
        // Several flags may be set at once, so the order decides: once-through wins over cycled,
        // and cycled over plain tower. Workspace files keep the blank type.
        if (once)
            p.systemType = "Once Through";
        else if (cycled)
            p.systemType = "Cycled Tower";
        else if (tower)
            p.systemType = "Cooling Tower";
    }
    p.version = std::to_string(workspace ? v : ShownWorkFileVersion(v));

    for (int k = 0; k < 4; ++k) {
        // Each text occupies 22 bytes, of which at most 21 are shown.
        const std::size_t at = texts + 22 * k;
        if (!has(at, 1))
            continue;
        if (bytes[at] == 0)
            continue; // shown as 20 blanks
        std::string line;
        for (std::size_t i = at; i < at + 21 && i < size && bytes[i]; ++i)
            line += static_cast<char>(bytes[i]);
        p.lines[k] = line;
    }
    // The four texts take 88 bytes and another 22 are skipped. The id is at the start of the
    // analysis, the date at 6 and the time at 10.
    const std::size_t analysis = texts + 110;
    if (has(analysis, 2))
        p.id = std::to_string(Short(bytes, analysis));
    if (has(analysis + 6, 4)) {
        std::int32_t date;
        std::memcpy(&date, bytes + analysis + 6, 4);
        // A date of 0 means none was stored, and today's is shown; it is computed first if that
        // has not happened yet.
        if (date == 0) {
            if (TodayDate == 0)
                TodayDateCode();
            date = TodayDate;
        }
        // Turns month-day-year into year-month-day: 31599 gives 990000 + 300 + 15 = 990315. The
        // largest month-first date is 123199, hence the limit of 130000. Versions 200 to 214 of
        // the older files are converted whatever the value.
        if (date < 130000 || (!workspace && v >= 200 && v <= 214))
            date = (date % 100) * 10000 + (date / 10000) * 100 + (date % 10000) / 100;
        const long y = date / 10000, m = (date % 10000) / 100, d = date % 100;
        // The year counts from 1900 and may pass 99: 1050315 has y = 105 and shows as 2005.
        const long year = y + 1900;
        char text[64];
        // 0 puts the month first, 1 the day, anything else the year. The precision of 2 is a
        // minimum, so the year prints with all four digits in each order.
        const int order = UnitSettings.choices[UnitField::DateOrder];
        if (order == 0)
            std::snprintf(text, sizeof text, "%.2ld-%.2ld-%.4ld", m, d, year);
        else if (order == 1)
            std::snprintf(text, sizeof text, "%.2ld-%.2ld-%.2ld", d, m, year);
        else
            std::snprintf(text, sizeof text, "%.2ld-%.2ld-%.2ld", year, m, d);
        p.date = text;
    }
    if (has(analysis + 10, 2)) {
        const int t = Short(bytes, analysis + 10);
        char text[16];
        // Pads to four digits: 930 becomes "0930". Negative values print unpadded, and anything
        // longer is cut to four characters.
        std::snprintf(text, sizeof text, t >= 0 && t < 1000 ? "%04d" : "%d", t);
        p.time = std::string(text).substr(0, 4);
    }
    return p;
}

// A dialog procedure has no parameter for the kind, so each browser has its own small procedure
// that supplies it.
INT_PTR CALLBACK BrowseKel(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return BrowseProc(BrowseKind::WorkFiles, dialog, message, wParam);
}

INT_PTR CALLBACK BrowseRawDataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return BrowseProc(BrowseKind::RawData, dialog, message, wParam);
}

INT_PTR CALLBACK BrowseRawMaterialProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return BrowseProc(BrowseKind::RawMaterials, dialog, message, wParam);
}

// Returns 0 when a work file was loaded and 1 when the dialog was cancelled.
INT_PTR OpenBrowseDialog(HWND owner) {
    return RunBrowser(owner, BrowseWorkFilesTemplate(), BrowseKel);
}

INT_PTR OpenRawDataBrowser(HWND owner) {
    return RunBrowser(owner, BrowseRawDataTemplate(), BrowseRawDataProc);
}

INT_PTR OpenRawMaterialBrowser(HWND owner) {
    return RunBrowser(owner, BrowseRawMaterialsTemplate(), BrowseRawMaterialProc);
}

void RunWhatsStoredCommand(HWND window) {
    OpenBrowseDialog(window);
    // Runs whatever the dialog returned, so also after a cancel.
    UpdateAfterBrowse(window);
}
