// DlgDirListA and DlgDirSelectExA: directory listings in a dialog's list box, through the drive
// root mapping of the kernel part (platform/kernel.h).
#include "platform/controls.h"

#include "platform/dialogs.h"
#include "platform/kernel.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The error code overload reports a missing or unreadable path as false instead of throwing.
bool IsDirectory(const std::string& native) {
    std::error_code ec;
    return std::filesystem::is_directory(native, ec);
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

} // namespace

// Splits the specification into a directory and a pattern, makes the directory current, then fills
// the controls. The order matters, because both the list and the static text are produced from the
// new current directory.
int DlgDirListA(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT fileType) {
    std::string spec = pathSpec && *pathSpec ? pathSpec : "*.*";
    std::string directory, pattern;
    std::size_t slash = spec.find_last_of("\\/");
    if (slash != std::string::npos) {
        // "data\*.txt" gives "data" and "*.txt". A slash in first place is kept, as otherwise the
        // root would become an empty name and no change of directory.
        directory = spec.substr(0, slash == 0 ? 1 : slash);
        pattern = spec.substr(slash + 1);
    } else if (spec.size() == 2 && spec[1] == ':') {
        directory = spec + "\\"; // a bare drive: its root
    } else if (!HasWildcard(spec) && IsDirectory(ResolvePath(spec.c_str()))) {
        // A name without wildcards counts as a directory only if it exists as one; otherwise it is
        // a file pattern.
        directory = spec;
    } else {
        pattern = spec;
    }
    if (pattern.empty())
        pattern = "*.*";
    if (!directory.empty()) {
        std::string native = ResolvePath(directory.c_str());
        // Fails before pathSpec or either control has been changed.
        if (!IsDirectory(native) || !SetCurrentDirectoryA(native.c_str()))
            return FALSE;
    }
    if (pathSpec)
        std::memcpy(pathSpec, pattern.c_str(), pattern.size() + 1); // never longer than spec
    if (listId) {
        SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
        // Drives are masked out of the request, so the list shows only files and directories.
        SendDlgItemMessageA(dialog, listId, LB_DIR, fileType & ~DDL_DRIVES,
                            reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (staticId) {
        char current[4096] = {};
        GetCurrentDirectoryA(sizeof current, current);
        SetDlgItemTextA(dialog, staticId, current);
    }
    return TRUE;
}

// The result tells a directory from a file, so FALSE with a filled buffer means a file was
// selected. With no selection the buffer is left untouched.
BOOL DlgDirSelectExA(HWND dialog, LPSTR buffer, int size, int listId) {
    LRESULT index = SendDlgItemMessageA(dialog, listId, LB_GETCURSEL, 0, 0);
    if (index < 0 || !buffer || size <= 0)
        return FALSE;
    LRESULT length =
        SendDlgItemMessageA(dialog, listId, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendDlgItemMessageA(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    // Directories are listed in brackets: "[src]" is returned as "src\", ready for a pattern to be
    // added.
    bool directory = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    if (directory)
        text = text.substr(1, text.size() - 2) + "\\";
    // Leaves one byte for the terminator, so a long name is cut short but always ends in a null.
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return directory ? TRUE : FALSE;
}
