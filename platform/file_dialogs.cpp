// GetOpenFileNameA and GetSaveFileNameA over QFileDialog (DontUseNativeDialog). The layer
// itself applies the default extension and the existence and overwrite checks, so that the rules
// are the same whether a person or the test driver answers.
#include "platform/file_dialogs.h"

#include "platform/codec_p.h"
#include "platform/common_dialog_error_p.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/modal_hooks_p.h"
#include "platform/window_bridge_p.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Not reset: the common dialogs' last error, which each common dialog sets afresh when it
// starts, before anything can read it.
DWORD lastError = 0;

std::string NativePath(const std::string& programPath) {
    // An empty path stays empty instead of going to ResolvePath.
    if (programPath.empty())
        return std::string();
    return ResolvePath(programPath.c_str());
}

// The pairs of a NUL-separated filter string, which ends with an empty string.
std::vector<std::pair<std::string, std::string>> ParseFilters(LPCSTR filter) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!filter)
        return out;
    // The pointer steps over each string and its NUL, so "Work files\0*.sim\0\0" yields one pair
    // and then stops at the empty string that ends the list.
    while (*filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string patterns = filter;
        filter += patterns.size() + 1;
        out.emplace_back(description, patterns);
        // An empty pattern string means the list's terminator has just been consumed, so the
        // pointer is already past the end and must not be read again. The description is still
        // kept, paired with no patterns.
        if (patterns.empty())
            break;
    }
    return out;
}

// Either slash separates. "\ZEPO\INHIB\*.inh" gives "\ZEPO\INHIB", "\*.inh" gives "\" because the
// root keeps its slash, and "*.inh" gives an empty string.
std::string DirectoryOfPattern(const std::string& pattern) {
    std::size_t slash = pattern.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : pattern.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOfPath(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileDialogRequest BuildRequest(const OPENFILENAMEA& ofn, bool save) {
    FileDialogRequest r;
    r.save = save;
    r.title = ofn.lpstrTitle ? ofn.lpstrTitle : (save ? "Save As" : "Open");
    r.filters = ParseFilters(ofn.lpstrFilter);
    // The index counts from 1, and 0 or a value past the list becomes 1. It is 1 even with no
    // filters at all, so check that the list is not empty before using filterIndex - 1.
    r.filterIndex = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= r.filters.size()
                        ? static_cast<int>(ofn.nFilterIndex)
                        : 1;
    r.defaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    r.flags = ofn.Flags;
    std::string initialFile = ofn.lpstrFile ? ofn.lpstrFile : "";
    // A wildcard such as "*.sim" is no file name. The whole string is dropped, including any
    // directory in it, so the choice below moves on to the filter.
    if (initialFile.find_first_of("*?") != std::string::npos)
        initialFile.clear();
    r.initialName = NameOfPath(initialFile);
    // The first directory found wins: the explicit one, then the initial file's, then that of the
    // selected filter's pattern, and last the resolved ".".
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        r.initialDirectory = NativePath(ofn.lpstrInitialDir);
    else if (!DirectoryOfPattern(initialFile).empty())
        r.initialDirectory = NativePath(DirectoryOfPattern(initialFile));
    else if (!r.filters.empty() && !DirectoryOfPattern(r.filters[r.filterIndex - 1].second).empty())
        r.initialDirectory = NativePath(DirectoryOfPattern(r.filters[r.filterIndex - 1].second));
    else
        r.initialDirectory = NativePath(".");
    return r;
}

// "Work files (*.sim)" with "*.sim" gives "Work files (*.sim)"; a pattern's directory is dropped
// and a description's own pattern list is replaced by the real one.
QString QtFilter(const std::pair<std::string, std::string>& filter) {
    QString description = DecodeAnsi(filter.first.c_str()).trimmed();
    // Only a parenthesised group at the very end is removed, so "Data (old) files" keeps its
    // middle part.
    description.remove(QRegularExpression("\\s*\\([^()]*\\)\\s*$"));
    QStringList patterns;
    // Qt wants the patterns separated by spaces inside the parentheses: "\DIR\*.sim; *.dat"
    // becomes "(*.sim *.dat)".
    for (const QString& p : DecodeAnsi(filter.second.c_str()).split(';', Qt::SkipEmptyParts))
        patterns << DecodeAnsi(NameOfPath(EncodeAnsi(p.trimmed())).c_str());
    return description + " (" + patterns.join(' ') + ")";
}

std::optional<FileDialogAnswer> ShowQtDialog(HWND owner, const FileDialogRequest& r) {
    // The title is ANSI text, but the directory is already a native path, so each has its own
    // decoding.
    QFileDialog dialog(WidgetForOwner(owner), DecodeAnsi(r.title.c_str()),
                       QFile::decodeName(r.initialDirectory.c_str()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the layer asks itself
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken; the layer applies the request's existence checks afterwards.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& f : r.filters)
        filters << QtFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.initialName.empty())
        dialog.selectFile(DecodeAnsi(r.initialName.c_str()));
    // Cancel gives an answer without a typed name, which RunFileDialog tells apart from having no
    // answer at all.
    if (RunModalWidget(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FileDialogAnswer{};
    FileDialogAnswer answer;
    answer.typedName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    // indexOf returns -1 for an unknown filter, which becomes 0 here; RunFileDialog takes 0 as no
    // change.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

// The full native path of a typed name, with the default extension added to a name without one.
std::string CompletePath(const FileDialogRequest& r, const std::string& typed) {
    // With directory "/work" and extension "sim", "../data/run" becomes "/data/run" and then
    // "/data/run.sim". Any dot in the name counts as an extension, so "run.v2" stays as typed;
    // dots in directories do not count.
    std::string path = typed;
    if (path.empty() || path[0] != '/')
        path = r.initialDirectory + "/" + path;
    path = fs::path(path).lexically_normal().string();
    std::string name = NameOfPath(path);
    if (!r.defaultExtension.empty() && name.find('.') == std::string::npos)
        path += "." + r.defaultExtension;
    return path;
}

bool Exists(const std::string& path) {
    // With an error code the query does not throw on a file system error; the answer is then
    // false.
    std::error_code ec;
    return fs::exists(path, ec);
}
bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Writes the outcome into the program's record; false when its buffer is too small.
bool StoreResult(OPENFILENAMEA& ofn, const std::string& path, int filterIndex) {
    // The extra one is for the NUL: a path of 9 characters needs a buffer of 10.
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
            // As the documented behaviour: the size needed in the first two bytes.
            WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    // For "/work/run.sim" the name starts at 6 and the extension at 6 + 3 + 1 = 10. Without a dot
    // the extension offset is the path's length, where the NUL stands.
    std::size_t nameAt = path.find_last_of('/') + 1;
    std::string name = path.substr(nameAt);
    ofn.nFileOffset = static_cast<WORD>(nameAt);
    std::size_t dot = name.find_last_of('.');
    ofn.nFileExtension =
        static_cast<WORD>(dot == std::string::npos ? path.size() : nameAt + dot + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        // A title too long for its buffer is cut to fit and does not fail the call, unlike the
        // path.
        std::size_t n = std::min<std::size_t>(name.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, name.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    if (filterIndex > 0)
        ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
    return true;
}

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
    // Cleared first, so that FALSE after a cancel reads as 0 and not as an earlier call's error.
    lastError = 0;
    if (!ofn)
        return FALSE;
    FileDialogRequest request = BuildRequest(*ofn, save);
    // Each failed check shows its message and asks again, with the request updated from the last
    // answer. Cancel, an unanswered unattended dialog, a buffer too small and success end the
    // loop.
    for (;;) {
        // The hook is asked first. Without its answer an unattended run reports the dialog and
        // fails, since nobody could close a real one.
        std::optional<FileDialogAnswer> answer = RunFileDialogHook(request);
        if (!answer) {
            if (ModalWindowsUnattended()) {
                ReportUnansweredModal("the file dialog \"" + request.title + "\"");
                return FALSE;
            }
            answer = ShowQtDialog(ofn->hwndOwner, request);
        }
        if (!answer || !answer->typedName)
            return FALSE;
        if (answer->filterIndex > 0)
            request.filterIndex = answer->filterIndex;
        std::string path = CompletePath(request, *answer->typedName);
        std::string directory = fs::path(path).parent_path().string();
        request.initialName = NameOfPath(path);
        // A directory that does not exist is not taken over, so the next relative name still
        // resolves against the last good one.
        if (IsDirectory(directory))
            request.initialDirectory = directory;
        // OFN_FILEMUSTEXIST also requires the directory, for saving too, and this is tested before
        // the file so that the message names the real cause.
        if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(directory)) {
            MessageBoxA(ofn->hwndOwner,
                        (path + "\nPath does not exist.\nCheck the path and try again.").c_str(),
                        request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
            MessageBoxA(ofn->hwndOwner,
                        (path + "\nFile not found.\nCheck the file name and try again.").c_str(),
                        request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // The question is reached only when the flag is set and the path exists. Any reply but Yes
        // returns to the dialog and does not cancel it.
        if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
            MessageBoxA(ofn->hwndOwner,
                        (path + " already exists.\nDo you want to replace it?").c_str(),
                        request.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            continue;
        // Storing comes before the directory change, so a buffer too small leaves the current
        // directory alone.
        if (!StoreResult(*ofn, path, request.filterIndex)) {
            lastError = FNERR_BUFFERTOOSMALL;
            return FALSE;
        }
        // Without the must-exist flags the directory may be missing, hence the test.
        if (!(ofn->Flags & OFN_NOCHANGEDIR) && IsDirectory(directory))
            SetCurrentDirectoryA(directory.c_str());
        return TRUE;
    }
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
    return RunFileDialog(ofn, false);
}
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
    return RunFileDialog(ofn, true);
}
DWORD CommDlgExtendedError() {
    return lastError;
}
void SetCommDlgExtendedError(DWORD error) {
    lastError = error;
}
